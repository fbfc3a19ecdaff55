// Text of any bytes through the normaliser's language hooks: the character tests on
// every byte, the word tests on the text and its two halves, and the text writers on
// work texts filled close to their 2900 bytes, each writer growing its text by its
// own words or not at all and never past the buffer.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_harness.h"
#include "runtime/text.h"
#include "tpp/norm_hooks.h"
#include "tpp/norm_tables.h"
#include "tpp/text_helpers.h"
#include "tpp/tpp_record.h"

namespace qxfuzz {

namespace {

bool IsStageSpace(char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || static_cast<unsigned char>(c) == 0xA0;
}

// A token list of one token holding the first 29 bytes of a word; the hooks read
// nothing else of the channel record.
class OneToken {
public:
    explicit OneToken(const std::string& word) {
        std::snprintf(token_.text, sizeof token_.text, "%s", word.c_str());
        tpp_.tokens = &token_;
        tpp_.tokenCount = 1;
    }
    OneToken(const OneToken&) = delete;
    OneToken& operator=(const OneToken&) = delete;
    TPP* get() { return &tpp_; }

private:
    TppToken token_{};
    TPP tpp_{};
};

bool CharTestsHold(unsigned char b) {
    const char c = static_cast<char>(b);
    const int punct = NormPunctClass(c);
    if (punct < 1 || punct > 14) return false;
    if (NormIsDash(c) != (punct == kPunctDash ? 1 : 0)) return false;
    const char folded = NormQuoteDash(c);
    if (folded != c && folded != '\'' && folded != '"' && folded != '-') return false;
    char out[4] = {'z', 'z', 'z', 'z'};
    const int vulgar = NormVulgarFraction(c, out);
    if (vulgar != (b >= 0xBC && b <= 0xBE ? 1 : 0)) return false;
    return vulgar ? out[1] == '/' && out[3] == '\0' : out[0] == 'z' && out[3] == 'z';
}

bool WordTestsHold(const std::string& word) {
    const char* w = word.c_str();
    const int apostrophe = NormHasApostrophe(0, w, "", 0);
    if (apostrophe != 0 && apostrophe != 1) return false;
    if (apostrophe) {
        if (word.find('\'') != std::string::npos) return false;
        const std::string head = word.substr(0, kTppTokenTextSize - 1);
        if (head.find_first_of("\x60\x91\x92\xB4") == std::string::npos) return false;
    }
    const char unit = NormTimeUnitLetter(w);
    if (unit != 0 && (std::strchr("HMSA", unit) == nullptr || word.size() > 5)) return false;
    const int weekday = NormIsWeekdayName(w);
    if (weekday != 0 && (weekday != 1 || word.size() < 5 || word.size() > 7)) return false;
    if (NormIsDeOrDi(nullptr, nullptr, 0, w) != 0 && word.size() != 2) return false;
    const bool blank = std::all_of(word.begin(), word.end(), IsStageSpace);
    OneToken list("x");
    return NormIsBlankText(list.get(), w) == (blank ? 1 : 0) && NormIsBlankText(nullptr, w) == 0;
}

// A writer asked to append `words` appends exactly them and answers 1, or, when they
// would make the text reach the work-text size, leaves it alone and answers 0. One
// not asked leaves the text alone and answers 1.
bool AppendedOrRefused(const std::vector<char>& before, const std::vector<char>& after, int result,
                       const char* words, bool asked) {
    const size_t old = std::strlen(before.data());
    const bool room = old + std::strlen(words) < static_cast<size_t>(kWorkTextSize);
    if (!asked || !room) return after == before && result == (asked ? 0 : 1);
    return result == 1 && strnlen(after.data(), after.size()) == old + std::strlen(words) &&
           std::strcmp(after.data() + old, words) == 0 && std::equal(before.begin(), before.begin() + old, after.begin());
}

bool IsMonthEntry(const char* word) {
    for (const char* entry : MonthNameTable)
        if (entry[0] != '\0' && Str_CaseCmp(word, entry) == 0) return true;
    return false;
}

}  // namespace

bool FuzzNormHooks(const uint8_t* data, size_t size) {
    if (size < 3) return true;
    const uint8_t control = data[0];
    const char previousByte = static_cast<char>(data[1]);
    const char nextByte = static_cast<char>(data[2]);
    std::string raw(reinterpret_cast<const char*>(data + 3), std::min<size_t>(size - 3, kWorkTextSize - 1));
    const std::string text = raw.c_str();  // a caller's text ends at its first zero byte

    for (unsigned char b : text)
        if (!CharTestsHold(b)) return false;
    if (!CharTestsHold(control) || !CharTestsHold(data[1])) return false;

    const size_t blank = text.find(' ');
    const std::string previous = text.substr(0, blank);
    const std::string next = blank == std::string::npos ? std::string() : text.substr(blank + 1);
    for (const std::string* word : {&text, &previous, &next})
        if (!WordTestsHold(*word)) return false;
    int out = -5;
    const int context = NormWeekdayOrDayWord(nullptr, previous.c_str(), next.c_str(), control & 1, &out);
    if ((context != 0 && context != 1) || (out != -5 && (out != 1 || context != 1))) return false;
    if (std::strlen(NormMonthName(nullptr, static_cast<signed char>(previousByte), 0, 0)) > 9) return false;

    // Work texts of exactly kWorkTextSize bytes, filled to within 10 bytes of the end
    // or to the length of the text.
    const size_t fill = control & 0x80 ? kWorkTextSize - 10 + control % 10 : text.size();
    std::vector<char> before(kWorkTextSize, '\0');
    std::memset(before.data(), 'x', fill);
    std::vector<char> output = before;
    OneToken last(previous);
    const int prefix = NormYearPrefix(last.get(), output.data(), 'Y');
    if (!AppendedOrRefused(before, output, prefix, "de ", IsMonthEntry(last.get()->tokens[0].text))) return false;
    output = before;
    const int range = NormRangeConnector(output.data(), previousByte, nextByte);
    if (previousByte == '\0' && nextByte == '\0') {
        if (range != 0 || output != before) return false;
    } else if (!AppendedOrRefused(before, output, range, " e ", previousByte == '-' || nextByte == '-')) {
        return false;
    }

    // The hour: the text up to its first 'h', counted whole or not at all; the rest
    // follows it.
    const size_t h = std::min(text.find('h'), text.size());
    std::vector<char> hour(kWorkTextSize, '\0');
    std::memcpy(hour.data(), text.data(), h);
    const std::vector<char> hourBefore = hour;
    const int count = control & 2 ? static_cast<int>(h) : 0;
    int counted = count;
    const int joined = NormInsertColon(nullptr, hour.data(), &counted, text.c_str() + h, 0);
    if (counted == count) return joined == 0 && hour == hourBefore;
    return counted == count + 1 && hour[count] == ':' && hour[count + 1] == '\0' && joined == (count >= 1 ? 1 : 0);
}

}  // namespace qxfuzz
