// Text of any bytes at a position of the chain through the date and clock-time
// readers, after a previous token of any text, class and boundary: a refusal leaves
// the token list as it was, an answer consumes no more than the text holds and
// appends tokens of the reader's class whose texts end inside their field and whose
// offsets cover the bytes consumed; with the list nearly full, the answer is a stop
// or a refusal and the list never grows past its capacity.
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/fuzz_harness.h"
#include "fuzz/fuzz_pron_data.h"
#include "fuzz/fuzz_tpp.h"
#include "tpp/readers/date_reader.h"
#include "tpp/readers/time_reader.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

namespace qxfuzz {

namespace {

constexpr size_t kTextBytes = 1024;
constexpr int32_t kOffset = 7;

using Reader = int32_t (*)(TPP*, TokenSpan*, const char*, int32_t);

// One reader call; false when an invariant is broken.
bool CallReader(TPP* tpp, Reader read, int32_t classCode, const std::string& text, int before) {
    tpp->tokenCount = before;
    tpp->tokenOverflow = 0;
    char previous[sizeof tpp->tokens[0].text];
    if (before > 0) std::memcpy(previous, tpp->tokens[before - 1].text, sizeof previous);
    std::unique_ptr<TokenSpan> span(new TokenSpan{});
    const int32_t n = read(tpp, span.get(), text.c_str(), kOffset);
    if (tpp->tokenCount < before || tpp->tokenCount > kTppTokenCapacity) return false;
    if (n < 0) {
        if (n != -1 || tpp->tokenCount != before) return false;
        // A refusal changes nothing, the token before included.
        return before == 0 || std::memcmp(previous, tpp->tokens[before - 1].text, sizeof previous) == 0;
    }
    if (static_cast<size_t>(n) > text.size()) return false;
    if (n == 0) return true;
    if (tpp->tokenCount == before) return false;
    const bool fit = TokensHold(tpp, before, [&](const TppToken& t) {
        return TextFilled(t) && t.classCode == classCode && t.start >= kOffset && t.start <= t.end &&
               t.end <= kOffset + n;
    });
    return fit && tpp->tokens[tpp->tokenCount - 1].end == kOffset + n;
}

}  // namespace

// Byte 0: bits 0-4 the class of the previous token (0: no token), bits 5-7 its
// boundary code (7 stands for the dash). Then the previous token's text up to the
// first line feed, and the text at the position after it; NUL bytes are left out.
bool FuzzDates(const uint8_t* data, size_t size) {
    PronunciationTestData pronunciation;
    if (!pronunciation.loaded()) return false;
    TppOwner owner(CreateTppStruct());
    TPP* tpp = owner.get();
    if (!tpp) return false;
    const uint8_t control = size > 0 ? data[0] : 0;
    std::string previous;
    std::string text;
    size_t i = 1;
    for (; i < size && data[i] != '\n'; ++i)
        if (data[i] != 0 && previous.size() < kTppTokenTextMax) previous += static_cast<char>(data[i]);
    for (++i; i < size && text.size() < kTextBytes; ++i)
        if (data[i] != 0) text += static_cast<char>(data[i]);

    const int32_t classCode = control & 0x1F;
    const int32_t boundary = (control >> 5) & 7;
    for (const bool nearlyFull : {false, true}) {
        tpp->tokenCount = nearlyFull ? kTppTokenCapacity - 2 : 0;
        for (int t = 0; t < tpp->tokenCount; ++t) std::memcpy(tpp->tokens[t].text, "casa", 5);
        int before = tpp->tokenCount;
        if (classCode != 0 && !previous.empty()) {
            if (AppendToken(tpp, previous.c_str(), 0, 1, classCode) == kAppendOk && tpp->tokenCount > 0) {
                tpp->tokens[tpp->tokenCount - 1].boundary = boundary;
                before = tpp->tokenCount;
            } else {
                tpp->tokenCount = before;
            }
        }
        // Every token the previous text made stays: the readers look at the last.
        if (!CallReader(tpp, ReadDate, kTokenClassDate, text, before)) return false;
        if (!CallReader(tpp, ReadTime, kTokenClassTime, text, before)) return false;
    }
    return true;
}

}  // namespace qxfuzz
