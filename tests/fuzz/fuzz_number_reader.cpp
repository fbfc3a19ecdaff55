// Text of any bytes at a position of the chain, through the number and ordinal
// readers after a chosen token, with the pronunciation test data loaded for the
// agreement: a reader that declines leaves the list as it was; one that reads
// consumes bytes of the text only and appends tokens of its own class that span
// exactly what it consumed, their texts ended inside their fields; a stop comes
// only from a full list or a work text that the words would overflow.
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/fuzz_harness.h"
#include "fuzz/fuzz_pron_data.h"
#include "fuzz/fuzz_tpp.h"
#include "tpp/numbers/number_reader.h"
#include "tpp/recogniser_chain.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

namespace qxfuzz {

namespace {

constexpr size_t kTextBytes = 3200;  // past the 2899 bytes of a span
constexpr int32_t kOffset = 7;
// No word of the writers is more than about twelve times the bytes it reads, so
// a shorter text cannot fill a work text.
constexpr size_t kShortestOverflow = 150;

struct Before {
    const char* text;
    int32_t classCode;
};
// The token the number follows: glued to the number unless the control byte says
// otherwise.
const Before kBefore[] = {
    {nullptr, 0},
    {"x", kTokenClassPlainWord},
    {"doze", kTokenClassDate},
    {"dez", kTokenClassTime},
    {"\xE2ngulo", kTokenClassPlainWord},
    {"office", kTokenClassPlainWord},
    {"web", kTokenClassPlainWord},
    {"de", kTokenClassPlainWord},  // after "ano": a year
};

// One reader over a fresh list; false when a result breaks the contract.
bool CheckReader(TPP* tpp, TppRecogniser read, const std::string& text, uint8_t control, int32_t readerClass) {
    ClearTppTokenList(tpp);
    tpp->tokenOverflow = 0;
    const Before& before = kBefore[control & 7];
    const bool gap = (control & 8) != 0;
    if ((control & 16) != 0) {
        for (int i = 0; i < kTppTokenCapacity - 1; ++i)
            if (AppendToken(tpp, "casa", 0, 1, kTokenClassPlainWord) != kAppendOk) return false;
    }
    if (before.text && (tpp->tokenCount == 0 || (control & 32))) {
        // The two tokens go last, the list then full.
        if (tpp->tokenCount > kTppTokenCapacity - 2) tpp->tokenCount = kTppTokenCapacity - 2;
        if (AppendToken(tpp, "ano", 0, 2, kTokenClassPlainWord) != kAppendOk) return false;
        if (AppendToken(tpp, before.text, 3, gap ? kOffset - 1 : kOffset, before.classCode) != kAppendOk) return false;
    }
    const int32_t count = tpp->tokenCount;
    TokenSpan span{};
    const int32_t r = read(tpp, &span, text.c_str(), kOffset);
    if (r < 0) return r == kRecogniserDeclines && tpp->tokenCount == count && tpp->tokenOverflow == 0;
    if (r == kRecogniserStop) return tpp->tokenOverflow == 1 || text.size() >= kShortestOverflow;
    if (static_cast<size_t>(r) > text.size() || tpp->tokenCount < count) return false;
    for (int i = count; i < tpp->tokenCount; ++i) {
        const TppToken& t = tpp->tokens[i];
        if (!EndsWithin(t.text, sizeof t.text, kTppTokenTextMax) || t.text[0] == '\0') return false;
        if (t.start != kOffset || t.end != kOffset + r) return false;
        const bool classOk = t.classCode == readerClass ||
                             (readerClass == kTokenClassCardinal && t.classCode == kTokenClassDigits);
        if (!classOk) return false;
    }
    return true;
}

}  // namespace

// Byte 0: bits 0-2 the token before the number (none, a word, a date, a clock
// time, "ângulo", two version words, "de" after "ano"), bit 3 a blank between that token and
// the number, bit 4 a list one short of full, bit 5 that token even there (it then
// fills the list). The rest, NUL bytes left out, is the text at the position.
bool FuzzNumberReader(const uint8_t* data, size_t size) {
    PronunciationTestData pronunciation;
    if (!pronunciation.loaded()) return false;
    std::unique_ptr<TPP, TppDeleter> owner(CreateTppStruct());
    TPP* tpp = owner.get();
    if (!tpp) return false;
    const uint8_t control = size > 0 ? data[0] : 0;
    std::string text;
    for (size_t i = 1; i < size && text.size() < kTextBytes; ++i)
        if (data[i] != 0) text += static_cast<char>(data[i]);
    return CheckReader(tpp, ReadNumber, text, control, kTokenClassCardinal) &&
           CheckReader(tpp, ReadOrdinal, text, control, kTokenClassOrdinal);
}

}  // namespace qxfuzz
