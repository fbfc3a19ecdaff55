// Text of any bytes through the abbreviation reader at every position, after a few
// tokens chosen by the first byte (number words, clock-time words, a name, a list
// one token short of full), with the pronunciation test data loaded: an answer of -1
// adds no token, a positive answer never passes the text's end, every token made
// lies inside the expression and ends its text inside its field, and the list never
// grows past 100 tokens. The table search, given the text's first word as its key,
// never grows the lengths it shortens nor overruns its output.
#include <algorithm>
#include <cstring>
#include <string>

#include "fuzz/fuzz_harness.h"
#include "fuzz/fuzz_pron_data.h"
#include "fuzz/fuzz_tpp.h"
#include "tpp/readers/abbreviation_reader.h"
#include "tpp/readers/title_reader.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

namespace qxfuzz {

namespace {

constexpr size_t kTextBytes = 384;

struct Prior {
    const char* text;
    int32_t classCode;
    int16_t numberWord;
};

// The tokens read before the text for each value of the control byte's low bits.
void AppendPrior(TPP* tpp, uint8_t control) {
    ClearTppTokenList(tpp);
    static const Prior kNone[] = {{nullptr, 0, 0}};
    static const Prior kFive[] = {{"cinco", kTokenClassCardinal, 1}, {nullptr, 0, 0}};
    static const Prior kOne[] = {{"um", kTokenClassCardinal, 1}, {nullptr, 0, 0}};
    static const Prior kHours[] = {{"horas", kTokenClassTime, 0}, {"zero", kTokenClassTime, 1}, {nullptr, 0, 0}};
    static const Prior kClock[] = {{"duas", kTokenClassTime, 0}, {"horas", kTokenClassTime, 0},
                                   {"cinco", kTokenClassTime, 0}, {nullptr, 0, 0}};
    static const Prior kBank[] = {{"Banco", kTokenClassPlainWord, 0}, {"Central", kTokenClassPlainWord, 0},
                                  {nullptr, 0, 0}};
    static const Prior kName[] = {{"Silva", kTokenClassPlainWord, 0}, {nullptr, 0, 0}};
    static const Prior* const kPriors[] = {kNone, kFive, kOne, kHours, kClock, kBank, kName, kNone};
    const Prior* prior = kPriors[control & 7];
    for (; prior->text; ++prior) {
        AppendToken(tpp, prior->text, 0, static_cast<int32_t>(std::strlen(prior->text)), prior->classCode);
        tpp->tokens[tpp->tokenCount - 1].numberWord = prior->numberWord;
    }
    // A list with room for one more token.
    if (control & 8)
        while (tpp->tokenCount < kTppTokenCapacity - 1) AppendToken(tpp, "casa", 0, 4, kTokenClassPlainWord);
}

bool NewTokensFit(const TPP* tpp, int before, int32_t start, int32_t consumed, size_t length) {
    return TokensHold(tpp, before, [&](const TppToken& t) {
        if (!EndsWithin(t.text, sizeof t.text, kTppTokenTextMax)) return false;
        if (t.classCode != kTokenClassAbbreviation && t.classCode != kTokenClassSpelled) return false;
        if (t.start != start || t.end < t.start || static_cast<size_t>(t.end) > length) return false;
        return consumed <= 0 || t.end <= start + consumed;
    });
}

}  // namespace

// Byte 0: bits 0-2 the tokens before the text, bit 3 a list with room for one token.
// The rest, NUL bytes left out, is the text.
bool FuzzAbbreviations(const uint8_t* data, size_t size) {
    const TppFuzzCase in(data, size, kTextBytes);
    if (!in.ready()) return false;
    TPP* tpp = in.tpp;
    const uint8_t control = in.control;
    const std::string& text = in.text;

    const int initials = IsInitialsGroup(text.c_str());
    if (initials != 0 && initials != 1) return false;

    TokenSpan span;
    for (size_t at = 0; at < text.size(); ++at) {
        AppendPrior(tpp, control);
        const int before = tpp->tokenCount;
        const int32_t offset = static_cast<int32_t>(at);
        const int32_t result = ReadAbbreviation(tpp, &span, text.c_str() + at, offset);
        if (result < -1 || result > static_cast<int32_t>(text.size() - at)) return false;
        if (result == -1 && tpp->tokenCount != before) return false;
        if (!NewTokensFit(tpp, before, offset, result, text.size())) return false;
    }

    // The first word of the text as a key, in an output with some room or none.
    AppendPrior(tpp, control);
    char key[kWorkTextSize];
    const size_t keyLength = std::min(text.size(), static_cast<size_t>(40));
    std::memcpy(key, text.data(), keyLength);
    key[keyLength] = '\0';
    char* blank = std::strchr(key, ' ');
    if (blank && blank[1]) blank = std::strchr(blank + 1, ' ');
    if (blank) *blank = '\0';
    const size_t used = std::strlen(key);
    char output[kWorkTextSize];
    const size_t prefill = (control & 16) ? kWorkTextSize - 12 : 0;
    std::memset(output, 'x', prefill);
    output[prefill] = '\0';
    int32_t first = static_cast<int32_t>(used);
    int32_t second = (control & 32) ? 3 : 0;
    const int32_t firstBefore = first;
    const int32_t secondBefore = second;
    const int found = SearchAbbreviationTables(tpp, output, key, &first, &second, text.c_str() + used);
    if (found < -1 || found > 1) return false;
    if (first < 0 || second < 0 || first > firstBefore || second > secondBefore) return false;
    if (!EndsWithin(output, sizeof output, kWorkTextSize - 1)) return false;
    if (found != 1 && std::strlen(output) != prefill) return false;

    // The title reader on the first word alone.
    char word[kWorkTextSize];
    std::memcpy(word, text.c_str(), std::min(text.size(), static_cast<size_t>(29)) + 1);
    word[std::min(text.size(), static_cast<size_t>(29))] = '\0';
    std::memset(output, 'x', prefill);
    output[prefill] = '\0';
    int32_t consumed = -5;
    const int title = ReadTitleBeforeName(tpp, output, &consumed, word, text.c_str(), 0);
    if (title < -1 || title > 1) return false;
    if (title == 1 && (consumed <= 0 || static_cast<size_t>(consumed) > text.size())) return false;
    if (title != 1 && (consumed != -5 || std::strlen(output) != prefill)) return false;
    return EndsWithin(output, sizeof output, kWorkTextSize - 1);
}

}  // namespace qxfuzz
