/*
 * Recognises a run of digit groups as a telephone number and turns it into words. A match has to
 * pass the grouping test, the country code length and the digit total, while its words are
 * collected in a local text. The token list is written once, at the very end, so a declined number
 * leaves it as it was. The list is also an input: a context word as its last token loosens the
 * grouping test.
 */
#include "tpp/readers/phone_reader.h"

#include <cstring>

#include "runtime/text.h"
#include "tpp/norm_hooks.h"
#include "tpp/number_groups.h"
#include "tpp/numbers/agreement.h"
#include "tpp/numbers/number_words.h"
#include "tpp/pattern_lists.h"
#include "tpp/recogniser_chain.h"
#include "tpp/string_table.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

namespace {

// The cast keeps bytes above 0x7F from reaching the class lookup as negative values.
bool IsDigit(char c) { return (CharClassOf(static_cast<unsigned char>(c)) & kClassDigit) != 0; }
bool IsPunctuation(char c) { return (CharClassOf(static_cast<unsigned char>(c)) & kClassPunct) != 0; }

// The count is tested first, since an empty list has no last token to index.
bool IsLastTokenContextWord(const TPP* tpp) {
    if (tpp->tokenCount <= 0) return false;
    const char* last = tpp->tokens[tpp->tokenCount - 1].text;
    return FindStringCaseless(last, PhoneContextWords, static_cast<int>(std::size(PhoneContextWords))) >= 0;
}

}  // namespace

// The result does not tell whether the word matched: the caller empties out beforehand and looks
// at it afterwards. A match copies seven bytes, the ending NUL included, so out needs that much
// room.
int NormExtensionWord(const char* word, char* out) {
    if (word && out && (std::strcmp(word, "ext.") == 0 || std::strcmp(word, "ext") == 0 ||
                        std::strcmp(word, "extension") == 0))
        std::memcpy(out, "ramal ", sizeof "ramal ");
    return 1;
}

int NormPhoneGroupLength(const char* group, int /*piece*/, int* mode) {
    if (!group) group = "";
    const bool prefix = SearchStringTable(PhoneServicePrefixes, group,
                                          static_cast<int>(std::size(PhoneServicePrefixes)), 0) >= 0;
    if (mode) *mode = prefix ? kPhoneGroupAsNumber : kPhoneGroupAsDigits;
    return static_cast<int>(std::strlen(group));
}

int NormReadAsPhoneGroups(int count, const char* const* groups, int international, int context, char /*separator*/) {
    if (count <= 0 || !groups) return 0;
    int total = 0;
    int lengths[kPhoneGroupRoom + 1] = {};
    for (int i = 0; i < count; ++i) {
        const int length = groups[i] ? static_cast<int>(std::strlen(groups[i])) : 0;
        if (i <= kPhoneGroupRoom) lengths[i] = length;
        total += length;
    }
    const int first = lengths[0];
    if (count == 1 && first < 3) return 0;
    // 1 234 567: a number written with thousands groups.
    if (first < 4 && count >= 2) {
        // This test comes before both flags are looked at, so neither a leading "+" nor a context
        // word overrides it.
        bool thousands = true;
        for (int i = 1; i < count && thousands; ++i)
            thousands = (groups[i] ? std::strlen(groups[i]) : 0) == 3;
        if (thousands) return 0;
    }
    // The group limit holds for international numbers as well, so a list of seven
    // single digits after "+" is not taken for a telephone number.
    if (count > kPhoneMaxGroups) return 0;
    if (international) return 1;
    // 2024 12 31 has the lengths 4, 2 and 2 and is refused here, even after a context word.
    if (count >= 3 && first >= 4 && lengths[1] < 3) return 0;
    if (count == 5 || count == 6) return 0;
    if (count == 3) return context || (total >= 7 && total <= 16) ? 1 : 0;
    if (count == 4) return context || (total >= 6 && total <= 15) ? 1 : 0;
    // Context does not help two groups: 2345 6789 has 8 digits and passes, 234 5678 has 7 and is
    // refused.
    if (count == 2) return total >= 8 ? 1 : 0;
    // One or two digits were refused at the top, so a lone group needs four digits or more and a
    // context word.
    if (first == 3) return 0;
    return context ? 1 : 0;
}

int32_t ReadPhoneNumber(TPP* tpp, TokenSpan* span, const char* text, int32_t offset) {
    if (!tpp || !span || !text) return kRecogniserDeclines;
    const int32_t matched = MatchTokenPattern(span, text, offset, PhonePatternList, kPatternTelephone);
    if (matched <= 0) return kRecogniserDeclines;

    // An extension word after the number and one blank.
    const int32_t passed = (text[matched] == ' ' || static_cast<unsigned char>(text[matched]) == 0xA0) ? 1 : 0;
    char extension[sizeof "ramal "] = "";
    int32_t extensionLength = 0;
    {
        // The extension word gets a span of its own because span->text still holds the number,
        // which is copied and passed on below.
        TokenSpan word;
        const int32_t length =
            MatchTokenPattern(&word, text + matched + passed, offset + matched + passed, WordPatternList, kPatternWord);
        if (length > 0) {
            NormExtensionWord(word.text, extension);
            if (extension[0]) extensionLength = length + (text[matched + passed + length] == '.' ? 1 : 0);
        }
    }

    char work[kWorkTextSize] = "";
    char number[kWorkTextSize];
    Str_Copy(number, sizeof number, span->text);
    const char* digits = number;
    const bool international = number[0] == '+';
    if (international) {
        if (!AppendWord(work, "mais")) return kRecogniserStop;
        digits = TrimLeftBlanks(number + 1);
    }

    NumberGroup groups[kPhoneGroupRoom];
    char separator = '\0';
    int count = 0;
    char dash = '\0';
    char dateWord[2] = "";
    if (SplitNumberGroups(digits, groups, kPhoneGroupRoom, kPatternTelephone, &separator, &count, &dash, dateWord) < 0)
        return kRecogniserDeclines;
    const char* groupTexts[kPhoneGroupRoom];
    for (int i = 0; i < kPhoneGroupRoom; ++i) groupTexts[i] = groups[i];

    const bool context = IsLastTokenContextWord(tpp);
    if (!NormReadAsPhoneGroups(count, groupTexts, international, context, separator)) return kRecogniserDeclines;
    // 1234 5678/9: two blank-separated groups before a sign and a digit are part of
    // some other expression.
    if (count < 3 && !context && separator == ' ' && IsPunctuation(text[matched]) && IsDigit(text[matched + 1]))
        return kRecogniserDeclines;
    // The first group after "+" is the country code, so "+" before one unbroken run of more than
    // four digits is declined.
    if (international) {
        const size_t code = std::strlen(groups[0]);
        if (code < 1 || code > static_cast<size_t>(kPhoneCountryCodeMax)) return kRecogniserDeclines;
    }

    AgreementRecord record{};
    const int formRow = NormPhoneAgreement(tpp, span->text, text + matched, &record);
    int total = 0;
    for (int i = 0; i < count; ++i) {
        int mode = kPhoneGroupAsDigits;
        total += NormPhoneGroupLength(groups[i], i, &mode);
        // The total includes the country code and is stricter than the grouping test: groups of 5,
        // 5 and 4 digits make 14, which passes there and is declined here.
        if (total > kPhoneMaxDigits) return kRecogniserDeclines;
        // 21 234 5678 gives "21" as a number and the other two groups digit by digit. A prefix is
        // recognised in whatever position it stands.
        const int written = mode == kPhoneGroupAsNumber
                                ? NumberToWords(work, groups[i], formRow, &record, kNumberModeLeadingZeros, nullptr)
                                : DigitsToWords(work, groups[i], &record);
        if (written != 1) return kRecogniserStop;
    }

    int32_t consumed = matched;
    if (extensionLength > 0) {
        if (!AppendWord(work, "ramal")) return kRecogniserStop;
        // The blank is consumed together with the extension word; without such a word it stays in
        // the text.
        consumed = matched + passed + extensionLength;
    }
    if (AppendTokens(tpp, work, offset, offset + consumed, kTokenClassTelephone) != kAppendOk) return kRecogniserStop;
    return consumed;
}
