#include "tpp/numbers/number_reader.h"

#include <cstring>
#include <iterator>

#include "analysis/string_utils.h"
#include "runtime/text.h"
#include "tpp/norm_hooks.h"
#include "tpp/number_groups.h"
#include "tpp/numbers/agreement.h"
#include "tpp/numbers/context_agreement.h"
#include "tpp/numbers/english_numbers.h"
#include "tpp/numbers/large_number_word.h"
#include "tpp/numbers/number_words.h"
#include "tpp/numbers/ordinal_words.h"
#include "tpp/pattern_lists.h"
#include "tpp/recogniser_chain.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

namespace {

// A number expression is cut into at most two groups (a range such as 1.000-2.000).
constexpr int kNumberGroupCount = 2;

// The word of a token before a number that makes the number an angle, not an
// ordinal: 90º after "ângulo" is ninety degrees.
constexpr const char* kAngleWord = "\xE2ngulo";

// Written between the pieces of a number that no grouping rule reads whole.
constexpr const char* kPointWord = "ponto";
constexpr const char* kCommaWord = "v\xEDrgula";

constexpr unsigned char kNoBreakSpace = 0xA0;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLetterOrDigit(char c) {
    return (CharClassOf(static_cast<unsigned char>(c)) & (kClassLower | kClassUpper | kClassDigit)) != 0;
}

// The indicators split off a written number.
bool IsIndicatorByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b == 0xAA || b == 0xB0 || b == 0xBA;
}

void CopyText(char* destination, const char* source) {
    const size_t n = strnlen(source, kWorkTextSize - 1);
    std::memcpy(destination, source, n);
    destination[n] = '\0';
}

// The integer part of a number text (digits before the first ','), saturated: only
// its comparison with small values matters here.
long IntegerPart(const char* number) {
    long value = 0;
    for (const char* p = number; *p && *p != ','; ++p) {
        if (!IsDigit(*p)) continue;
        value = value * 10 + (*p - '0');
        if (value > 1000000) value = 1000000;
    }
    return value;
}

// A group read as a decimal number: ',' is the decimal point, blanks and '.' are
// dropped, other bytes ignored.
long double DecimalValue(const char* group) {
    long double value = 0;
    long double scale = 0;
    for (const char* p = group; *p; ++p) {
        if (*p == ',' && scale == 0) {
            scale = 1;
        } else if (IsDigit(*p)) {
            if (scale == 0) {
                value = value * 10 + (*p - '0');
            } else {
                scale /= 10;
                value += scale * (*p - '0');
            }
        }
    }
    return value;
}

// The last token of the list when it ends where the number starts, else NULL.
const TppToken* TokenEndingAt(const TPP* tpp, int32_t offset) {
    if (!tpp || tpp->tokenCount <= 0) return nullptr;
    const TppToken& last = tpp->tokens[tpp->tokenCount - 1];
    return last.end == offset ? &last : nullptr;
}

// Whether the group starts with more than three digits before a blank (2020 100):
// two numbers side by side, not a number grouped in thousands.
bool LongRunBeforeBlank(const char* group) {
    int n = 0;
    while (IsDigit(group[n])) ++n;
    return n > 3 && group[n] == ' ';
}

// A run of digits: digit by digit when it starts with '0' (007), as an ordinal for
// the ordinal reading, else as a cardinal.
int ReadDigitRun(char* work, const char* digits, int kind, int formRow, AgreementRecord* record) {
    if (digits[0] == '0') return DigitsToWords(work, digits, record);
    if (kind == kReadKindOrdinal) return OrdinalToWords(work, digits, nullptr, formRow, record, 0, kTokenClassCardinal);
    return NumberToWords(work, digits, formRow, record, 0, nullptr);
}

// A group no grouping rule reads whole, piece by piece: each run of digits as a
// number, each '.' as "ponto", each ',' as "vírgula"; other bytes say nothing.
int ReadPieces(char* work, const char* group, int kind, int formRow, AgreementRecord* record) {
    char run[kWorkTextSize];
    for (const char* p = group; *p;) {
        if (IsDigit(*p)) {
            int n = 0;
            while (IsDigit(p[n]) && n < kWorkTextSize - 1) {
                run[n] = p[n];
                ++n;
            }
            run[n] = '\0';
            if (!ReadDigitRun(work, run, kind, formRow, record)) return 0;
            p += n;
            continue;
        }
        if (*p == '.' && !AppendWord(work, kPointWord)) return 0;
        if (*p == ',' && !AppendWord(work, kCommaWord)) return 0;
        ++p;
    }
    return 1;
}

// The connector between the two groups of a range. The splitter names a connector
// only for dates; a range of cardinals joined by a hyphen reads "e", as a number
// series does (mil e dois mil).
const char* RangeConnector(char separator, char dash) { return separator == '-' || dash == '-' ? "e" : ""; }

// Writes the word and its blank: 1, or 0 when it does not fit.
int PutConnector(char* work, const char* word) { return word[0] == '\0' ? 1 : AppendWord(work, word); }

// Appends text to the work text: 1, or 0 (nothing written) when it does not fit.
int AppendText(char* work, const char* text) {
    const size_t length = std::strlen(work);
    const size_t add = std::strlen(text);
    if (length + add >= static_cast<size_t>(kWorkTextSize)) return 0;
    std::memcpy(work + length, text, add + 1);
    return 1;
}

}  // namespace

int NormSplitOrdinalSuffix(const char* group, char* digits, char* suffix) {
    if (suffix) suffix[0] = '\0';
    if (!digits) return -1;
    digits[0] = '\0';
    if (!group) return -1;
    const size_t n = strnlen(group, kWorkTextSize - 1);
    if (n > 0 && IsIndicatorByte(group[n - 1])) {
        size_t d = n - 1;
        // 10.º: the full stop belongs to the indicator, not to the number.
        if (d > 0 && group[d - 1] == '.') --d;
        std::memcpy(digits, group, d);
        digits[d] = '\0';
        if (suffix) {
            suffix[0] = group[n - 1];
            suffix[1] = '\0';
        }
        return 1;
    }
    std::memcpy(digits, group, n);
    digits[n] = '\0';
    return -1;
}

int NormAngleOrdinal(TPP* tpp, const char*, const char* digits, const char* suffix, char* ending, int* gender) {
    if (ending) ending[0] = '\0';
    if (!digits || digits[0] == '\0') return 0;
    if (tpp) {
        for (int i = 0; i < tpp->tokenCount; ++i)
            if (Str_CaseCmp(tpp->tokens[i].text, kAngleWord) == 0) return 0;
    }
    if (!suffix) return 0;
    for (const OrdinalIndicatorRow& row : OrdinalIndicators) {
        if (std::strcmp(suffix, row.indicator) != 0) continue;
        if (ending) CopyText(ending, row.ending);
        if (gender) *gender = static_cast<unsigned char>(suffix[0]) == 0xAA ? kGenderFeminine : kGenderMasculine;
        return 1;
    }
    return 0;
}

int NormVersionContext(const TPP* tpp, const char* number) {
    if (!tpp || tpp->tokenCount <= 0) return 0;
    const char* last = tpp->tokens[tpp->tokenCount - 1].text;
    if (FindStringCaseless(last, VersionWords, static_cast<int>(std::size(VersionWords))) >= 0) return 1;
    if (!number || Str_CaseCmp(last, "web") != 0) return 0;
    const char* dot = std::strchr(number, '.');
    return dot && !std::strchr(dot + 1, '.') && std::strcmp(dot, ".0") == 0 ? 1 : 0;
}

int NormSplitNumberE(const TPP*, const char* group, int* formRow, char* suffix) {
    if (suffix) suffix[0] = '\0';
    if (!group) return 0;
    int n = 0;
    int value = 0;
    while (IsDigit(group[n])) {
        value = value * 10 + (group[n] - '0');
        if (value >= 100) return 0;
        ++n;
    }
    if (n == 0 || group[n] != 'e' || !IsIndicatorByte(group[n + 1]) || group[n + 2] != '\0') return 0;
    if (formRow) *formRow = kFormRowMasculinePlural;
    if (suffix && !(value >= 13 && value % 10 == 0)) {
        suffix[0] = group[n + 1];
        suffix[1] = '\0';
    }
    return 1;
}

int IsNumberFollowedByBlank(const char* text, int32_t offset, TokenSpan* span) {
    if (!text || !span) return 0;
    const int32_t n = MatchTokenPattern(span, text, offset, DigitPatternList, kPatternCardinal);
    return n > 0 && text[n] == ' ' ? 1 : 0;
}

int32_t ReadNumber(TPP* tpp, TokenSpan* span, const char* text, int32_t offset) {
    if (!tpp || !span || !text) return -1;
    // "1st", "22nd" after an English context are read in English; the English reader
    // answers 0 when it does not take the text, and a full token list is then met by
    // this reader's own append.
    const int32_t english = ReadEnglishOrdinal(tpp, span, text, offset);
    if (english > 0) return english;
    const int32_t matched = MatchTokenPattern(span, text, offset, CardinalPatternList, kPatternCardinal);
    if (matched <= 0) return -1;
    char expression[kWorkTextSize];
    CopyText(expression, span->text);

    // The groups: a range gives two, anything the splitter refuses is read as the
    // digits at the position with their sign.
    NumberGroup groups[kNumberGroupCount];
    char separator = '\0';
    char dash = '\0';
    char splitWord[2] = "";
    int groupCount = 0;
    int kind = kReadKindCardinal;
    int32_t consumed = matched;
    const int used = SplitNumberGroups(expression, groups, kNumberGroupCount, kPatternCardinal, &separator,
                                       &groupCount, &dash, splitWord);
    if (used < 0 || groupCount <= 0) {
        const int32_t sign = text[0] == '-' ? 1 : 0;
        TokenSpan digits;
        const int32_t n = MatchTokenPattern(&digits, text + sign, offset + sign, DigitPatternList, kPatternCardinal);
        if (n <= 0) return -1;
        groups[0][0] = '-';
        CopyText(groups[0] + sign, digits.text);
        groupCount = 1;
        separator = dash = '\0';
        splitWord[0] = '\0';
        consumed = n + sign;
    } else if (used < matched) {
        // The splitter stopped at a dash after the second number: the rest is
        // left to the next call.
        consumed = used;
    }

    const char* following = text + consumed;
    AgreementRecord record{};
    const int formRow = NormNextNounAgreement(tpp, expression, following, &record, &kind, nullptr);

    // A scale abbreviation after the number ("2 bi", "10mi") is read with it; the
    // scale word is plural after a number whose integer part is above one.
    char scale[kWorkTextSize] = "";
    int32_t scaleBytes = 0;
    {
        const int32_t gap = following[0] == ' ' || static_cast<unsigned char>(following[0]) == kNoBreakSpace;
        TokenSpan abbreviation;
        const int32_t n = MatchTokenPattern(&abbreviation, following + gap, offset + consumed + gap,
                                            ScaleAbbreviationPatternList, kPatternAbbreviation);
        if (n > 0 && !IsLetterOrDigit(following[gap + n]) &&
            FindStringCaseless(abbreviation.text, ScaleAbbreviationPatternList,
                               static_cast<int>(std::size(ScaleAbbreviationPatternList))) >= 0) {
            const int row = IntegerPart(groups[0]) > 1 ? formRow + 1 : formRow;
            if (!NormLargeNumberWord(scale, abbreviation.text, row)) return kRecogniserStop;
            scaleBytes = gap + n;
        }
    }

    char work[kWorkTextSize] = "";
    bool firstReadWhole = false;
    for (int g = 0; g < groupCount; ++g) {
        char* group = groups[g];
        const size_t beforeConnector = std::strlen(work);
        if (g > 0) {
            const char* connector = RangeConnector(separator, dash);
            if (splitWord[0] && firstReadWhole)
                connector = DecimalValue(groups[0]) < DecimalValue(group) ? splitWord : connector;
            if (!PutConnector(work, connector)) return kRecogniserStop;
        }

        // A dash glued to the word before is a hyphen (x-5), one glued to a date or
        // a clock time a range separator that this reader leaves alone; any other
        // is the minus sign. Either way the sign leaves the group.
        if (g == 0 && group[0] == '-') {
            const TppToken* before = TokenEndingAt(tpp, offset);
            if (before && (before->classCode == kTokenClassDate || before->classCode == kTokenClassTime)) return -1;
            if (!before && !NormAppendSign(work, '-')) return kRecogniserStop;
            std::memmove(group, group + 1, std::strlen(group));
        }

        int ok = 1;
        int row = formRow;
        char suffix[2] = "";
        TokenSpan leading;
        if (kind != kReadKindDigits && !LongRunBeforeBlank(group) &&
            NormaliseNumberFormat(group, kPatternCardinal, following)) {
            ok = kind == kReadKindOrdinal
                     ? OrdinalToWords(work, group, nullptr, formRow, &record, 0, kTokenClassCardinal)
                     : NumberToWords(work, group, formRow, &record, 0, nullptr);
            if (g == 0) firstReadWhole = true;
        } else if (NormSplitNumberE(tpp, group, &row, suffix)) {
            ok = NumberToWords(work, group, row, &record, 0, nullptr);
            TrimRightBlanks(work);
            NormNumberJoinHook(group, work, suffix);
            ok = ok && NormAppend(work, suffix, 0) && NormAppend(work, " ", 0);
        } else if (CountChar(group, '.') > 1 || NormVersionContext(tpp, group)) {
            ok = DottedNumberToWords(work, group, formRow, &record, 0);
        } else if (IsNumberFollowedByBlank(text, offset, &leading)) {
            // A number followed by a blank that does not group with what follows
            // (0 123): only that number is read here.
            if (g > 0) {
                work[beforeConnector] = '\0';
                consumed = static_cast<int32_t>(std::strlen(groups[0]));
                break;
            }
            // It agrees with what follows it, not with what followed the match.
            consumed = static_cast<int32_t>(std::strlen(leading.text));
            record = AgreementRecord{};
            row = NormNextNounAgreement(tpp, leading.text, text + consumed, &record, &kind, nullptr);
            ok = ReadDigitRun(work, leading.text, kind, row, &record);
            if (!ok) return kRecogniserStop;
            break;
        } else if (kind == kReadKindDigits && IsDigitString(group)) {
            ok = DigitsToWords(work, group, &record);
        } else if (group[0] == '-') {
            return -1;
        } else {
            ok = ReadPieces(work, group, kind, formRow, &record);
        }
        if (!ok) return kRecogniserStop;
    }

    int32_t end = consumed;
    int32_t tokenClass = kind == kReadKindDigits ? kTokenClassDigits : kTokenClassCardinal;
    // The abbreviation counts only while it still follows what was read.
    if (scaleBytes > 0 && text + consumed == following) {
        if (!AppendText(work, scale)) return kRecogniserStop;
        end += scaleBytes;
        tokenClass = kTokenClassCardinal;
    }
    if (AppendTokens(tpp, work, offset, offset + end, tokenClass) != kAppendOk) return kRecogniserStop;
    return end;
}

int32_t ReadOrdinal(TPP* tpp, TokenSpan* span, const char* text, int32_t offset) {
    if (!tpp || !span || !text) return -1;
    const int32_t length = MatchTokenPattern(span, text, offset, OrdinalPatternList, kPatternOrdinal);
    if (length <= 0) return -1;
    char expression[kWorkTextSize];
    CopyText(expression, span->text);

    NumberGroup groups[kNumberGroupCount];
    char separator = '\0';
    char dash = '\0';
    char splitWord[2] = "";
    int groupCount = 0;
    // A text the splitter refuses would be read as its bare digits, which carry no
    // indicator: no ordinal.
    if (SplitNumberGroups(expression, groups, kNumberGroupCount, kPatternOrdinal, &separator, &groupCount, &dash,
                          splitWord) < 0 ||
        groupCount <= 0)
        return -1;

    const char* following = text + length;
    NumberGroup digits[kNumberGroupCount];
    char suffix[kNumberGroupCount][2];
    char ending[kNumberGroupCount][2];
    int gender[kNumberGroupCount] = {kGenderMasculine, kGenderMasculine};
    for (int g = 0; g < groupCount; ++g) {
        NormSplitOrdinalSuffix(groups[g], digits[g], suffix[g]);
        if (!NormaliseNumberFormat(digits[g], kPatternOrdinal, following)) return -1;
        if (!NormAngleOrdinal(tpp, following, digits[g], suffix[g], ending[g], &gender[g])) return -1;
    }

    int kind = kReadKindOrdinal;
    AgreementRecord agreement{};
    const int formRow = NormNextNounAgreement(tpp, digits[0], following, &agreement, &kind, nullptr);

    char work[kWorkTextSize] = "";
    for (int g = 0; g < groupCount; ++g) {
        if (g > 0) {
            const char* connector = splitWord[0] ? splitWord : RangeConnector(separator, dash);
            if (!PutConnector(work, connector)) return kRecogniserStop;
        }
        // The indicator decides the gender, so the whole number agrees with it:
        // 2000ª is "duas milésimas" whatever noun follows.
        AgreementRecord record = agreement;
        record.gender = static_cast<uint8_t>(gender[g]);
        NormOrdinalPrefixHook(work, tpp, digits[g], &record);
        const int ok = record.reading == kReadingCardinal
                           ? NumberToWords(work, digits[g], formRow, &record, 0, nullptr)
                           : OrdinalToWords(work, digits[g], ending[g], formRow, &record, 0, kTokenClassOrdinal);
        if (!ok) return kRecogniserStop;
    }
    // An ordinal of zero has no words: the number is left to the cardinal reader
    // rather than dropped.
    if (work[0] == '\0') return -1;
    if (AppendTokens(tpp, work, offset, offset + length, kTokenClassOrdinal) != kAppendOk) return kRecogniserStop;
    return length;
}
