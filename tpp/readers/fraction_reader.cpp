/*
 * Writes a fraction or an arithmetic expression found at a text position as Portuguese words. Both
 * readers match a pattern, then return -1 when the text is not theirs, 0 when the words cannot be
 * written or appended, or else the bytes consumed. The words are built in a local buffer, and
 * appending them as tokens is the last step. The smaller routines choose between readings from the
 * values, the latest tokens and the text that follows, and they pass gender and number along in
 * agreement records.
 */
#include "tpp/readers/fraction_reader.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "runtime/text.h"
#include "tpp/norm_hooks.h"
#include "tpp/number_groups.h"
#include "tpp/numbers/agreement.h"
#include "tpp/numbers/context_agreement.h"
#include "tpp/numbers/number_words.h"
#include "tpp/numbers/ordinal_words.h"
#include "tpp/pattern_lists.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

// The row number matters as well as the word: ReadArithmetic compares rows to count runs of one
// operator. "*" and "x" give the same word but are different rows, so 2*3x4 has two runs.
constexpr KeyRow120 OperatorWordTable[kOperatorWordCount] = {
    {"*", "vezes"},
    {"+", "mais"},
    {"-", "menos"},
    {"/", "dividido por"},
    {"<", "menor que"},
    {"<=", "menor ou igual a"},
    {"=", "igual a"},
    {">", "maior que"},
    {">=", "maior ou igual a"},
    {"x", "vezes"},
};

namespace {

// ReadArithmetic recognises a chain of minus signs by this row number, so a row inserted above it
// must not pass unnoticed.
static_assert(OperatorWordTable[kOperatorMinusRow].key[0] == '-' && OperatorWordTable[kOperatorMinusRow].key[1] == 0,
              "the minus operator is row 2");

constexpr int kFractionGroups = 2;
constexpr int kLookBackTokens = 5;
constexpr int kLookAheadWords = 5;
constexpr int kWordBytes = 30;  // a word of at most 29 bytes and a NUL
// A value that does not fit 64 bits; every helper refuses it.
constexpr int64_t kValueTooLarge = INT64_MAX;

// Compared without regard to case. One of these among the latest tokens makes n/m something other
// than a fraction, unless the denominator is 2 or 3.
constexpr const char* kLawAndMediaWords[] = {"Decreto-Lei", "lei", "Lei", "\xE1udio", "\xE0udio"};
constexpr const char* kStreetWords[] = {"rua", "avenida", "travessa", "alameda"};

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }
bool IsDigit(char c) { return (CharClassOf(Byte(c)) & kClassDigit) != 0; }
// 0xA0 is the no-break space of Windows-1252.
bool IsBlank(char c) { return c == ' ' || Byte(c) == 0xA0; }

// The integer at the start of the text (0 without digits), kValueTooLarge when it
// does not fit.
int64_t LeadingValue(const char* text) {
    // Stops at the first byte that is no digit, so "12/5" gives 12, and null gives 0. The limit is
    // tested before the multiplication, so the sum never overflows. The largest 64-bit value
    // itself equals kValueTooLarge and counts as too large.
    int64_t value = 0;
    for (; text && IsDigit(*text); ++text) {
        const int digit = *text - '0';
        if (value > (kValueTooLarge - digit) / 10) return kValueTooLarge;
        value = value * 10 + digit;
    }
    return value;
}

bool IsOneOf(const char* word, const char* const* words, int count) {
    return FindStringCaseless(word, words, count) >= 0;
}

// Whether one of the last five tokens is one of the words.
bool RecentTokenIsOneOf(const TPP* tpp, const char* const* words, int count) {
    // With eight tokens the search covers indexes 3 to 7; with five or fewer it starts at 0.
    const int first = tpp->tokenCount > kLookBackTokens ? tpp->tokenCount - kLookBackTokens : 0;
    for (int i = first; i < tpp->tokenCount; ++i)
        if (IsOneOf(tpp->tokens[i].text, words, count)) return true;
    return false;
}

// The second byte is read only after a 0x9D, so the test never looks past the closing NUL.
bool IsWordEnd(const char* p) {
    return *p == '\0' || IsTextStageWhitespace(*p) ||
           (Byte(p[0]) == 0x9D && (Byte(p[1]) == 0x8F || Byte(p[1]) == 0x8D));
}

bool IsPairAt(const char* p) { return Byte(p[0]) == 0x9D && (Byte(p[1]) == 0x8F || Byte(p[1]) == 0x8D); }

// The value written back as decimal digits.
void ValueDigits(int64_t value, char* digits, size_t size) {
    std::snprintf(digits, size, "%lld", static_cast<long long>(value));
}

}  // namespace

// The gender is masculine whatever the number, so a caller that needs the feminine must set it
// afterwards. Only the leading digits count: 0, 1 and "1,5" are singular, 2 and above plural.
int NormNumberAgreement(TPP*, const char* number, const char*, AgreementRecord* record) {
    if (!record) return kFormRowMasculine;
    record->gender = kGenderMasculine;
    record->number = LeadingValue(number) < 2 ? kNumberSingular : kNumberPlural;
    record->denominator = 0;
    return kFormRowMasculine;
}

// Returns 1 to refuse the fraction. The values are compared first, so 5/3 is refused in any
// context while 3/3 passes. After "lei", 5/12 is refused but 1/2 is still read as a fraction.
int NormSlashNotFraction(TPP* tpp, const char* numerator, const char* denominator) {
    const int64_t n = LeadingValue(numerator);
    const int64_t m = LeadingValue(denominator);
    if (m < n) return 1;
    if (m == 2 || m == 3) return 0;
    if (!tpp) return 0;
    return RecentTokenIsOneOf(tpp, kLawAndMediaWords, static_cast<int>(std::size(kLawAndMediaWords))) ? 1 : 0;
}

// Both texts must be all digits, because LeadingValue alone would accept "1a" as 1. ReadFraction
// uses this to leave out the numerator, since the word for 1/2 stands alone.
int NormIsOneTwo(const char* numerator, const char* denominator) {
    return IsDigitString(numerator) && IsDigitString(denominator) && LeadingValue(numerator) == 1 &&
                   LeadingValue(denominator) == 2
               ? 1
               : 0;
}

// Returns 1 when the denominator's words were added. A 0 leaves the output for the caller to
// finish with an ordinal: 5/12 gets the number twelve and "avos" here, while 3/4 and 3/100 give 0.
int NormAppendFraction(TPP*, char* out, int64_t, int64_t numerator, int64_t denominator, int,
                       const AgreementRecord* record) {
    if (!out || !record || numerator <= 0 || denominator <= 0) return 0;
    if (numerator == kValueTooLarge || denominator == kValueTooLarge) return 0;
    const bool feminine = record->gender == kGenderFeminine;
    if (denominator > 10 && denominator != 100 && denominator != 1000 && denominator != 1000000) {
        char digits[24];
        ValueDigits(denominator, digits, sizeof digits);
        char work[kWorkTextSize];
        // The words are built in a copy so that a failure between the number and "avos" leaves no
        // half-written text in the output, which the caller goes on using after a 0.
        std::strcpy(work, out);
        if (NumberToWords(work, digits, feminine ? kFormRowFeminine : kFormRowMasculine, record, 0, nullptr) != 1 ||
            AppendWord(work, "avos") != 1)
            return 0;
        std::strcpy(out, work);
        return 1;
    }
    // Only 1/2, 1/3 and 2/3 have a word here, the last in the plural. 2/2 and 3/3 find none and
    // return 0.
    const FractionWordRow& half = FractionWords[0];
    const FractionWordRow& third = FractionWords[1];
    const char* word = nullptr;
    if (numerator == 1 && denominator == 2) word = feminine ? half.feminineSingular : half.masculineSingular;
    if (numerator == 1 && denominator == 3) word = feminine ? third.feminineSingular : third.masculineSingular;
    if (numerator == 2 && denominator == 3) word = feminine ? third.femininePlural : third.masculinePlural;
    if (!word) return 0;
    return AppendWord(out, word);
}

// Looks at the last five tokens and then at up to five words ahead, so the street word may stand
// on either side of the number.
int NormNearStreetWord(TPP* tpp, const char* following) {
    const int streetCount = static_cast<int>(std::size(kStreetWords));
    if (tpp && RecentTokenIsOneOf(tpp, kStreetWords, streetCount)) return 1;
    const char* p = following ? following : "";
    for (int words = 0; words < kLookAheadWords; ++words) {
        while (*p && (IsTextStageWhitespace(*p) || IsPairAt(p))) p += IsPairAt(p) ? 2 : 1;
        if (!*p) break;
        char word[kWordBytes];
        int n = 0;
        while (!IsWordEnd(p)) {
            // A longer word is cut but still passed over whole, so it counts as one word. The cut
            // text cannot equal a street word, as those are all much shorter.
            if (n < kWordBytes - 1) word[n++] = *p;
            ++p;
        }
        word[n] = '\0';
        if (IsOneOf(word, kStreetWords, streetCount)) return 1;
    }
    return 0;
}

// True for 8/2 and 8/4/2, which have a single run of "/", but not for 8/2+1, which has two runs.
// The range check also covers the row -1 of an expression without operators.
int NormUnitIsSlash(int runCount, int operatorRow) {
    if (runCount != 1 || operatorRow < 0 || operatorRow >= kOperatorWordCount) return 0;
    return std::strcmp(OperatorWordTable[operatorRow].key, "/") == 0 ? 1 : 0;
}

// Writes the whole number before a fraction and "e" with the form row and the
// gender of the fraction's reading.
static bool AppendWholeNumber(TPP* tpp, char* output, const char* whole, const char* rest, int formRow, uint8_t gender) {
    // An empty whole number, or a nonzero answer from the hook, counts as success with nothing
    // written. The gender is set after NormNumberAgreement because that call resets it to
    // masculine.
    if (!whole[0]) return true;
    AgreementRecord record{};
    NormNumberAgreement(tpp, whole, rest, &record);
    record.gender = gender;
    if (NormFractionWholeHook(whole, rest) != 0) return true;
    return NumberToWords(output, whole, formRow, &record, 0, nullptr) == 1 && AppendConjunctionE(output) == 1;
}

int32_t ReadFraction(TPP* tpp, TokenSpan* span, const char* text, int32_t offset) {
    const int32_t length = MatchTokenPattern(span, text, offset, FractionPatternList, kPatternFraction);
    // A vulgar-fraction character can start the expression even where the pattern matches nothing.
    if (length <= 0 && NormVulgarFraction(text[0], nullptr) == 0) return -1;

    char whole[kWorkTextSize] = "";
    char fraction[kWorkTextSize] = "";
    int32_t consumed = 0;

    // The expression: a vulgar-fraction character (after a whole number and at
    // most one blank), a whole number, one blank and n/m, or n/m alone.
    const bool vulgarRight = length > 0 && NormVulgarFraction(text[length], nullptr);
    const bool vulgarAfterBlank = length > 0 && IsBlank(text[length]) && NormVulgarFraction(text[length + 1], nullptr);
    if (length <= 0 || vulgarRight || vulgarAfterBlank) {
        int32_t at = 0;
        if (length > 0) {
            // Only a whole number stands before a vulgar fraction.
            if (!IsDigitString(span->text)) return -1;
            std::strcpy(whole, span->text);
            at = length + (vulgarAfterBlank ? 1 : 0);
        }
        NormVulgarFraction(text[at], fraction);
        consumed = at + 1;
    } else if (IsDigitString(span->text) && IsBlank(text[length])) {
        // The whole number is saved before the second match, which puts the fraction into the same
        // span. For "2 1/3" the lengths are 1, one blank and 3, so 5 bytes are consumed; "2 casas"
        // fails the second match.
        std::strcpy(whole, span->text);
        const int32_t next = MatchTokenPattern(span, text + length + 1, offset + length + 1, FractionPatternList,
                                               kPatternFraction);
        if (next <= 0) return -1;
        std::strcpy(fraction, span->text);
        consumed = length + 1 + next;
    } else {
        std::strcpy(fraction, span->text);
        consumed = length;
    }

    NumberGroup groups[kFractionGroups];
    char separator = 0;
    char dash = 0;
    char word[2] = "";
    int groupCount = 0;
    // All three forms meet here as n/m text. Exactly two groups are required, which drops a lone
    // number, and neither may begin with 0, so 05/10 and 1/0 are refused.
    if (SplitNumberGroups(fraction, groups, kFractionGroups, kPatternFraction, &separator, &groupCount, &dash, word) <
            0 ||
        groupCount != kFractionGroups || !groups[0][0] || !groups[1][0] || groups[0][0] == '0' || groups[1][0] == '0')
        return -1;
    const char* numerator = groups[0];
    const char* denominator = groups[1];

    const char* rest = text + consumed;
    if (NormSlashNotFraction(tpp, numerator, denominator)) return -1;
    // Once tokens exist, the fraction must follow a space or "(". The offset test keeps text[-1]
    // inside the text.
    if (tpp->tokenCount > 0 && offset > 0 && text[-1] != ' ' && text[-1] != '(') return -1;
    // A sign after the fraction, directly or after one space, means a longer expression, so 1/2+3
    // is not read as a fraction.
    if (NormIsArithmeticSign(rest[0]) || (rest[0] == ' ' && NormIsArithmeticSign(rest[1]))) return -1;

    char output[kWorkTextSize] = "";
    AgreementRecord first{};
    AgreementRecord second{};
    if (NormNearStreetWord(tpp, rest)) {
        // An address: "n barra m".
        NormFractionAgreement(tpp, fraction, rest, &first);
        if (!AppendWholeNumber(tpp, output, whole, rest, kFormRowMasculine, kGenderMasculine) ||
            NumberToWords(output, numerator, kFormRowMasculine, &first, 0, nullptr) != 1 ||
            AppendWord(output, "barra") != 1 ||
            NumberToWords(output, denominator, kFormRowMasculine, &first, 0, nullptr) != 1)
            return 0;
    } else {
        NormNumberAgreement(tpp, numerator, rest, &first);
        const int denominatorRow = NormFractionNounAgreement(tpp, denominator, rest, &first, &second);
        // The numbers before the denominator take the gender of the noun after the
        // fraction, as the denominator does: "duas terças partes".
        const uint8_t gender = second.gender == kGenderFeminine ? kGenderFeminine : kGenderMasculine;
        const int formRow = gender == kGenderFeminine ? kFormRowFeminine : kFormRowMasculine;
        // Set after both agreement calls, because NormNumberAgreement has made this record
        // masculine.
        first.gender = gender;
        if (!AppendWholeNumber(tpp, output, whole, rest, formRow, gender)) return 0;
        if (!NormIsOneTwo(numerator, denominator) &&
            NumberToWords(output, numerator, formRow, &first, 0, nullptr) != 1)
            return 0;
        if (AppendWord(output, "") != 1) return 0;
        const int written = NormAppendFraction(tpp, output, LeadingValue(whole), LeadingValue(numerator),
                                               LeadingValue(denominator), 0, &second);
        // Denominators 4 to 10, 100, 1000 and 1000000 arrive here with 0 and are written as
        // ordinals, in the form row chosen by the noun agreement.
        if (written == 0 &&
            OrdinalToWords(output, denominator, "", denominatorRow, &second, 0, kTokenClassFraction) != 1)
            return 0;
    }
    if (AppendTokens(tpp, output, offset, offset + consumed, kTokenClassFraction) != kAppendOk) return 0;
    return consumed;
}

// Walks the matched text as number, operator, number, writing words as it goes. A refusal in the
// middle is harmless to the tokens because the output is local.
int32_t ReadArithmetic(TPP* tpp, TokenSpan* span, const char* text, int32_t offset) {
    const int32_t length = MatchTokenPattern(span, text, offset, ArithmeticPatternList, kPatternArithmetic);
    if (length <= 0) return -1;
    AgreementRecord record{};
    NormDefaultAgreement(tpp, span->text, text + length, &record);
    const char* s = span->text;
    const int n = static_cast<int>(std::strlen(s));
    if (n == 0) return -1;

    char output[kWorkTextSize] = "";
    char number[kWorkTextSize];
    int operators = 0;
    int runs = 0;
    int lastRow = -1;
    int p = 0;
    while (p < n) {
        // The number: digits and commas, blanks passed over.
        int size = 0;
        int digits = 0;
        while (p < n && (IsDigit(s[p]) || s[p] == ',' || s[p] == ' ')) {
            // Blanks are dropped inside a number too, so "1 000" becomes 1000.
            if (s[p] != ' ') number[size++] = s[p];
            digits += IsDigit(s[p]);
            ++p;
        }
        number[size] = '\0';
        // Refuses a missing number, as in "2+-3", and one that begins with a comma.
        if (digits == 0 || !IsDigit(number[0])) return -1;
        // "05" is no number here; "0,5" is.
        if (size >= 2 && number[0] == '0' && number[1] != ',') return -1;
        if (p == n) {
            if (NumberToWords(output, number, kFormRowMasculine, &record, 0, nullptr) != 1) return 0;
            break;
        }
        // The operator: one byte, or two when together they are a key ("<=").
        char op[3] = {s[p], '\0', '\0'};
        ++p;
        if (p < n && !IsDigit(s[p]) && s[p] != ',' && s[p] != ' ') {
            const char pair[3] = {op[0], s[p], '\0'};
            // In "2<=3" the pair is a key and both bytes are taken. Otherwise the second byte
            // stays for the next round, where it fails as a number.
            if (SearchKeyTable120(OperatorWordTable, pair, kOperatorWordCount, 0) >= 0) {
                op[1] = s[p];
                ++p;
            }
        }
        const int row = SearchKeyTable120(OperatorWordTable, op, kOperatorWordCount, 0);
        if (row < 0) return -1;
        while (p < n && s[p] == ' ') ++p;
        // An operator with no number after it, as in "3+", ends the reading.
        if (p == n) return -1;
        if (NumberToWords(output, number, kFormRowMasculine, &record, 0, nullptr) != 1 ||
            AppendWord(output, OperatorWordTable[row].text) != 1)
            return 0;
        ++operators;
        // Counts changes of operator: 1+2+3 has two operators and one run, 1+2-3 has two runs.
        if (row != lastRow) ++runs;
        lastRow = row;
    }
    if (operators == 0) return -1;
    // A chain of minus signs alone, such as 10-5-3, is kept only when NormIsBlankText accepts the
    // text after it; 10-5+3 has two runs and skips this test.
    if (runs == 1 && lastRow == kOperatorMinusRow && NormIsBlankText(tpp, text + length) == 0) return -1;
    if (NormUnitIsSlash(runs, lastRow)) return -1;
    if (AppendTokens(tpp, output, offset, offset + length, kTokenClassArithmetic) != kAppendOk) return 0;
    return length;
}
