// A say-as block of every type with a body of any bytes, read by the block reader
// alone and by the whole text stage. The reader answers -1 with the list unchanged,
// 0 only on a list that held tokens before, or the bytes of a block ending in the
// closing; its tokens lie on the body and carry the pause on the last one only.
// Through the chain (texts up to kChainTextBytes) every call consumes bytes until
// the text ends, with tokens inside their fields and the text. The text is copied
// into a buffer of its exact size, so a read past its end is caught.
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/fuzz_harness.h"
#include "fuzz/fuzz_pron_data.h"
#include "fuzz/fuzz_tpp.h"
#include "markup/sayas/say_as_block.h"
#include "tpp/readers/say_as_reader.h"
#include "tpp/recogniser_chain.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

namespace qxfuzz {

namespace {

// Room for bodies past the longest block body, so that both sides of the limit are
// reached.
constexpr size_t kBodyBytes = 3100;
// The whole text stage reads a text that is no block as running text, whose time
// grows with the square of its length (a long run of signs and digits is measured
// again from each byte), so only texts up to this length go through it; the
// reader's own limit is checked on every text.
constexpr size_t kChainTextBytes = 2048;

// The pause fields the flags choose from: none, no digits, a value, a value past the
// largest pause, digits followed by other bytes, and a field without its second
// bracket (the body then starts at the closing).
const char* const kPauseFields[] = {nullptr, "\x0F\x0F", "\x0F" "300\x0F", "\x0F" "12345678901234567890\x0F",
                                    "\x0F" "7x\x0F", "\x0F" "250"};
constexpr int kPauseFieldCount = static_cast<int>(sizeof kPauseFields / sizeof kPauseFields[0]);

std::string TypeString(int type, bool upper) {
    std::string s = SayAsTypeStrings[type];
    if (upper)
        for (char& c : s) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return s;
}

bool TokensInside(const TPP* tpp, int from, int32_t low, int32_t high) {
    return TokensHold(tpp, from, [&](const TppToken& t) {
        return FieldsEndWithin(t) && t.start >= low && t.start <= t.end && t.end <= high;
    });
}

// The reader at the block's position, on a list that holds `before` tokens.
bool ReadAlone(const char* text, int32_t offset, int before) {
    TppOwner owner(CreateTppStruct());
    TPP* tpp = owner.get();
    if (!tpp) return false;
    for (int i = 0; i < before; ++i)
        if (AppendToken(tpp, "antes", 0, offset, kTokenClassPlainWord) != kAppendOk) return false;
    if (before > 0) tpp->tokens[before - 1].pause = 77;
    TokenSpan span{};
    const char* at = text + offset;
    const int32_t r = ReadSayAsBlock(tpp, &span, at, offset);
    const int32_t length = static_cast<int32_t>(std::strlen(at));
    if (!TokensInside(tpp, 0, 0, offset + length)) return false;
    for (int i = 0; i + 1 < before; ++i)
        if (tpp->tokens[i].pause != kNoPause) return false;
    if (r < 0) return r == -1 && tpp->tokenCount == before && (before == 0 || tpp->tokens[before - 1].pause == 77);
    // A block that does not fit an empty list is left to the other readers.
    if (r == 0) return before > 0;
    if (r > length || r < 9 || std::strncmp(at + r - 9, kSayAsClosing, 9) != 0) return false;
    if (!TokensInside(tpp, before, offset, offset + r - 9)) return false;
    // Only the block's own last token takes its pause.
    if (tpp->tokenCount > before && before > 0 && tpp->tokens[before - 1].pause != 77) return false;
    for (int i = before; i + 1 < tpp->tokenCount; ++i)
        if (tpp->tokens[i].pause != kNoPause) return false;
    return true;
}

// The text through the whole text stage, sentence by sentence.
bool ReadThroughChain(TPP* tpp, const char* text, size_t size) {
    size_t position = 0;
    for (size_t calls = 0; calls <= size; ++calls) {
        const size_t rest = size - position;
        ProcessTppText(text + position, tpp, 0, static_cast<int>(position));
        if (!TokensInside(tpp, 0, 0, static_cast<int32_t>(rest))) return false;
        const int32_t consumed = tpp->consumedLength;
        if (consumed < 0 || static_cast<size_t>(consumed) > rest) return false;
        if ((consumed == 0) != (rest == 0)) return false;
        if (consumed == 0) return true;
        position += static_cast<size_t>(consumed);
    }
    return false;
}

}  // namespace

// Byte 0: the block type (mod 14). Byte 1: bits 0-2 the pause field (mod 6), bit 3
// the type string in capitals, bit 4 words before the block, bit 5 the body
// repeated past the longest body, bit 6 a second block of the same body behind the
// first, bit 7 a list with two free places for the reader alone. The rest, NUL bytes
// left out, is the body.
bool FuzzSayAsReader(const uint8_t* data, size_t size) {
    PronunciationTestData pronunciation;
    if (!pronunciation.loaded()) return false;
    const int type = size > 0 ? data[0] % kSayAsTypeCount : 0;
    const uint8_t flags = size > 1 ? data[1] : 0;
    std::string body;
    for (size_t i = 2; i < size && body.size() < kBodyBytes; ++i)
        if (data[i] != 0) body += static_cast<char>(data[i]);
    if ((flags & 0x20) && !body.empty())
        while (body.size() <= kBodyBytes) body += body;

    const char* pause = kPauseFields[(flags & 7) % kPauseFieldCount];
    std::string block = TypeString(type, flags & 8);
    if (pause) block += pause;
    block += body + kSayAsClosing;
    std::string text = (flags & 0x10) ? "Bom dia " : "";
    const int32_t offset = static_cast<int32_t>(text.size());
    text += block;
    if (flags & 0x40) text += block;
    text += " fim.";

    // The text in a buffer of its exact size and its terminator.
    std::unique_ptr<char[]> exact(new char[text.size() + 1]);
    std::memcpy(exact.get(), text.c_str(), text.size() + 1);

    const int before = (flags & 0x80) ? kTppTokenCapacity - 2 : (flags & 0x10) ? 2 : 0;
    if (!ReadAlone(exact.get(), offset, before)) return false;
    if (text.size() > kChainTextBytes) return true;
    TppOwner owner(CreateTppStruct());
    return owner && ReadThroughChain(owner.get(), exact.get(), text.size());
}

}  // namespace qxfuzz
