// Text of any bytes through the telephone-number and URL/e-mail readers at the
// first positions of the text, and through the piece cutter, the piece speaker and
// the pronounceability test over all of it: answers in range, nothing appended by a
// refusal, a stop only with a full list, tokens inside their fields and inside the
// bytes consumed, the URL mode as the reader promises, and pieces that never hold a
// separator and add up to the text.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_harness.h"
#include "fuzz/fuzz_tpp.h"
#include "tpp/readers/phone_reader.h"
#include "tpp/readers/url_reader.h"
#include "tpp/recogniser_chain.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

namespace qxfuzz {

namespace {

// Past the longest match a span holds, so the limits of pieces are reached.
constexpr size_t kTextBytes = 3200;
// The readers are tried at this many positions; each reads to the end of its match.
constexpr size_t kPositions = 24;

bool TokensFit(const TPP* tpp, int from, int32_t start, int32_t end) {
    return TokensHold(tpp, from, [&](const TppToken& t) {
        return EndsWithin(t.text, sizeof t.text, kTppTokenTextMax) && t.start >= start && t.end <= end &&
               t.start <= t.end;
    });
}

// Fills the list with count one-letter words, the last one the given word.
bool Prefill(TPP* tpp, int count, const char* last) {
    for (int i = 0; i < count; ++i)
        if (AppendToken(tpp, i + 1 == count ? last : "x", 0, 1, kTokenClassPlainWord) != kAppendOk) return false;
    return true;
}

bool CheckPhone(TPP* tpp, const char* text, int32_t offset) {
    const int before = tpp->tokenCount;
    TokenSpan span;
    const int32_t r = ReadPhoneNumber(tpp, &span, text, offset);
    if (r == kRecogniserDeclines) return tpp->tokenCount == before;
    if (r == kRecogniserStop) return tpp->tokenOverflow == 1;
    if (r < 0 || static_cast<size_t>(r) > std::strlen(text) || tpp->tokenCount <= before) return false;
    const bool covering = TokensHold(tpp, before, [&](const TppToken& t) {
        return t.classCode == kTokenClassTelephone && t.start == offset && t.end == offset + r;
    });
    return covering && TokensFit(tpp, before, offset, offset + r);
}

bool CheckUrl(TPP* tpp, const char* text, int32_t offset, int32_t modeIn) {
    const int before = tpp->tokenCount;
    TokenSpan span;
    int32_t mode = modeIn;
    const int32_t r = ReadUrlEmail(tpp, &span, text, offset, &mode);
    if (r == kRecogniserDeclines) return tpp->tokenCount == before && mode == 0;
    if (r == kRecogniserStop) return tpp->tokenOverflow == 1 && mode == modeIn;
    if (r < 0 || static_cast<size_t>(r) > std::strlen(text) || mode != 1) return false;
    if (modeIn == 1 && text[0] != '/') return false;
    const bool spoken = TokensHold(tpp, before, [](const TppToken& t) {
        return t.classCode == kTokenClassUrlPart || t.classCode == kTokenClassSpelled;
    });
    return spoken && TokensFit(tpp, before, offset, offset + r);
}

// Every piece of the text: no separator inside, the flag true to the bytes, the
// bytes used adding up to the text; each piece spoken onto a fresh list.
bool CheckPieces(TPP* tpp, const std::string& text) {
    std::vector<char> buffer(kUrlPieceMax + 1);
    char* piece = buffer.data();
    size_t at = 0;
    while (at < text.size()) {
        char separator = 'z';
        int allDigits = -1;
        const int used = SplitUrlPart(text.c_str() + at, piece, &separator, &allDigits);
        const size_t length = std::strlen(piece);
        if (used <= 0 || length > static_cast<size_t>(kUrlPieceMax)) return false;
        if (static_cast<size_t>(used) != length + (separator != '\0' ? 1 : 0)) return false;
        if (std::memcmp(piece, text.c_str() + at, length) != 0) return false;
        if (separator != '\0' && (text[at + length] != separator || !std::strchr(UrlSeparators, separator)))
            return false;
        bool digits = true;
        for (size_t i = 0; i < length; ++i) {
            if (std::strchr(UrlSeparators, piece[i])) return false;
            digits = digits && piece[i] >= '0' && piece[i] <= '9';
        }
        if (allDigits != (digits ? 1 : 0)) return false;
        const int pronounceable = NormIsPronounceable(piece);
        if (pronounceable != 0 && pronounceable != 1) return false;

        BeginTppCall(tpp);
        TokenSpan span;
        span.start = static_cast<int32_t>(at);
        span.end = span.start;
        span.text[0] = '\0';
        const int r = ExpandUrlPart(tpp, &span, used, piece, separator, static_cast<int>(at & 1));
        if (r != 1 && !(r == 0 && tpp->tokenOverflow == 1)) return false;
        if (!TokensFit(tpp, 0, span.start, span.start + used)) return false;
        at += static_cast<size_t>(used);
    }
    return true;
}

}  // namespace

// Byte 0: bit 0 the URL mode the reader starts in; bits 1-2 what the list holds
// before (nothing, a telephone context word, 95 words, 99 words). The rest, NUL
// bytes left out, is the text.
bool FuzzPhoneUrl(const uint8_t* data, size_t size) {
    const uint8_t control = size > 0 ? data[0] : 0;
    std::string text;
    for (size_t i = 1; i < size && text.size() < kTextBytes; ++i)
        if (data[i] != 0) text += static_cast<char>(data[i]);
    const int32_t modeIn = control & 1;
    static const int kFill[] = {0, 1, 95, 99};
    const int fill = kFill[(control >> 1) & 3];

    TppOwner owner(CreateTppStruct());
    TPP* tpp = owner.get();
    if (!tpp) return false;
    for (size_t p = 0; p < text.size() && p < kPositions; ++p) {
        for (int reader = 0; reader < 2; ++reader) {
            BeginTppCall(tpp);
            if (!Prefill(tpp, fill, "tel")) return false;
            const bool ok = reader == 0 ? CheckPhone(tpp, text.c_str() + p, static_cast<int32_t>(p))
                                        : CheckUrl(tpp, text.c_str() + p, static_cast<int32_t>(p), modeIn);
            if (!ok) return false;
        }
    }
    return CheckPieces(tpp, text);
}

}  // namespace qxfuzz
