/*
 * Answers the questions that the text readers put at their language-dependent points: first a
 * block of constant answers, then agreement presets, number-reading decisions, character and word
 * tests, and writers that extend a caller's text. Nothing is kept between calls; an answer comes
 * from the arguments and constant tables and goes out through the return value or through a record
 * or buffer the caller owns. The two writers that append a word share one bounded helper, which
 * checks the room before it stores a byte. What 0 means differs from hook to hook, so a return
 * value has to be read by its own hook's rule.
 */
#include "tpp/norm_hooks.h"

#include <cstring>
#include <initializer_list>

#include "runtime/text.h"
#include "tpp/norm_tables.h"
#include "tpp/string_table.h"
#include "tpp/text_helpers.h"
#include "tpp/tpp_record.h"

namespace {

bool IsDigitByte(char c) { return (CharClassOf(static_cast<unsigned char>(c)) & kClassDigit) != 0; }

bool IsLetterByte(char c) {
    return (CharClassOf(static_cast<unsigned char>(c)) & (kClassLower | kClassUpper)) != 0;
}

// Whitespace of the text stage: TAB, LF, CR, blank and 0xA0.
bool IsStageSpace(char c) {
    // The cast matters for 0xA0: where char is signed that byte is -96 and would never equal 160.
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || static_cast<unsigned char>(c) == 0xA0;
}

// Appends a word to a work text when the text stays below kWorkTextSize bytes with
// its terminator; a text without a terminator inside the buffer is refused too.
bool AppendToWorkText(char* text, const char* word) {
    if (!text) return false;
    // An unterminated text gives a length of kWorkTextSize, which the test below refuses even for
    // an empty word. For "de " (3 bytes) the longest text accepted is kWorkTextSize - 4 bytes,
    // leaving exactly the room for the word and its NUL.
    const size_t length = strnlen(text, kWorkTextSize);
    const size_t add = std::strlen(word);
    if (length + add >= static_cast<size_t>(kWorkTextSize)) return false;
    std::memcpy(text + length, word, add + 1);
    return true;
}

// The month table holds full names and abbreviations, so both "janeiro" and "jan" count.
bool IsMonthTableEntry(const char* word) {
    return SearchStringTable(MonthNameTable, word, kMonthNameTableSize, kStringTableIgnoreCase) >= 0;
}

}  // namespace

// Fixed answers.

int NormDayNumberForm(TPP*, const char*, const char*, AgreementRecord*) { return kFormRowMasculine; }
int NormMonthNumberForm(int, AgreementRecord*) { return kFormRowMasculine; }
int NormYearNumberForm(TPP*, const char*, const char*, AgreementRecord*) { return kFormRowMasculine; }
void NormDateConnectorHook(TPP*, AgreementRecord*, const char*, char*) {}
int NormDateWordHook(const char*, AgreementRecord*) { return 0; }
int NormYearSplitHook(const char*, char*, int) { return 0; }
int NormDateStartHook(const char*, int) { return 0; }
int NormDateElementWordHook(const char*) { return 0; }
int NormDateElementRejectHook(int, const char*) { return 0; }
int NormDateElementExtraHook(const char*, const void*, int*) { return 0; }

void NormTimeTextHook(const char*, char*) {}
int NormTimeWordsHook(char*, char*) { return 1; }
int NormTimePrefixHook(char*, TPP*, int) { return 1; }
// The last argument is not written, so a caller that reads its flag afterwards must have set it
// before the call.
int NormTimeContextHook(TPP*, const char*, char*, const char*, const char*, int*) { return -1; }
int NormTimeStopHook(TPP*, int, const char*) { return 0; }
int NormTimeNumberMode(int) { return 0; }
void NormTimeSuffixHook(TPP*, char*, int) {}

int NormCurrencyDecimalHook(const void*, char*, const char*) { return 1; }
int NormCurrencyPerUnitHook(const char*, const char*) { return 0; }
int NormCurrencyAmountHook(const char*) { return 1; }

int NormUnitWeekdayHook(const char*) { return 0; }
int NormUnitResetHook(const char*) { return 0; }
int NormUnitSuffixHook(char) { return 0; }
int NormFractionWholeHook(const char*, const char*) { return 0; }

int NormFourDigitGroupHook(const char*, const AgreementRecord*) { return 0; }
int NormGroupReadHook(char*, const char*, int, int) { return 1; }
int NormScaleWordHook(char*, const char*, int, int, int) { return 1; }
int NormDecimalWordHook(int, char*, const char*) { return 0; }
void NormNumberJoinHook(const char*, char*, const char*) {}
int NormOrdinalPrefixHook(char*, TPP*, const char*, AgreementRecord*) { return 1; }

int NormLongWordSplitHook(const char*) { return 0; }
int NormLongWordHook() { return 0; }
int NormWordReplacementHook(const char*, char*) { return 0; }
int NormSymbolClassHook(int) { return 0; }
int NormSymbolSpeakHook() { return 0; }
int NormSymbolNoBoundaryHook() { return 0; }
int NormUrlWordHook(const char*) { return 0; }

int NormInitialExtraHook() { return 0; }
int NormInitialsEndHook(const char*) { return 0; }
int NormInitialsGroupHook(const char*) { return 0; }
int NormAbbrevLeadingWordHook(const TokenSpan*, const char*, int) { return 0; }
void NormAbbrevFoundHook(TPP*, const char*) {}
int NormAbbrevNumberSuffixHook(TPP*, const char*, const char*, char*, int) { return 0; }
int NormRomanOneHook(TPP*) { return 0; }

int NormPhonemeInputEnabled() { return 1; }

// Agreement presets.

int NormPhoneAgreement(TPP*, const char*, const char*, AgreementRecord* record) {
    if (record) {
        record->gender = kGenderMasculine;
        record->noun_follows = 0;
        record->reading = kReadingCardinal;
        record->denominator = 0;
    }
    return kFormRowMasculine;
}

int NormDefaultAgreement(TPP*, const char*, const char*, AgreementRecord* record) {
    // Unlike the telephone preset, this one leaves the reading as the caller set it; neither of
    // them touches the number field.
    if (record) {
        record->gender = kGenderMasculine;
        record->noun_follows = 0;
        record->denominator = 0;
    }
    return kFormRowMasculine;
}

int NormFractionAgreement(TPP*, const char*, const char*, AgreementRecord* record) {
    // Gender, number and the other fields keep what the caller put there.
    if (record) record->reading = kReadingCardinal;
    return kFormRowMasculine;
}

int NormHyphenAgreement(TPP*, const char*, const char*, const AgreementRecord* record) {
    return record && record->gender == kGenderFeminine ? kFormRowFeminine : kFormRowMasculine;
}

int NormUnitAgreementCheck(TPP*, const char*, const char*, const AgreementRecord* record) {
    return record && record->number == kNumberSingular ? 0 : -1;
}

int NormCopyAgreement(AgreementRecord* destination, const AgreementRecord* source) {
    // The destination is cleared before the source is read, so the two must be different records;
    // with the same one passed twice, gender and noun_follows would be lost. The reading is
    // deliberately not carried over: it ends up zero, whereas NormOrdinalAgreement keeps it and
    // drops noun_follows instead.
    if (destination) {
        *destination = AgreementRecord{};
        if (source) {
            destination->gender = source->gender;
            destination->noun_follows = source->noun_follows;
        }
    }
    return 0;
}

int NormOrdinalAgreement(int, const AgreementRecord* source, AgreementRecord* destination) {
    if (destination) {
        *destination = AgreementRecord{};
        if (source) {
            destination->gender = source->gender;
            destination->reading = source->reading;
        }
    }
    return 0;
}

// Number-reading decisions.

int NormIsNotLoneOne(int flag, int position, char digit) {
    // The conditional binds last, so the three tests are joined before 1 or 0 is chosen. With flag
    // 0, a '1' at position 3 gives 0, while the same digit at position 4, a tens digit, gives 1.
    return flag || position % 3 != 0 || digit != '1' ? 1 : 0;
}

int NormGroupFeminine(int position, const AgreementRecord* record) {
    // At position 3 the record is not consulted, so 1000 loses its one ("mil") even with no
    // record. At position 6 a missing or non-ordinal record gives 0 and the one stays, as in "um
    // milhão".
    switch (position) {
        case 3:
            return 1;
        case 6:
        case 9:
        case 12:
        case 13:
            return record && record->reading == kReadingOrdinal ? 1 : 0;
        default:
            return 0;
    }
}

// Character and word tests.

int NormPunctClass(char c) {
    // Switching on the unsigned value lets the labels from 0x82 up match; a signed char would hold
    // those bytes as negative numbers and they would fall to the default.
    switch (static_cast<unsigned char>(c)) {
        case '.':
            return kPunctFullStop;
        case '?':
            return kPunctQuestion;
        case '!':
            return kPunctExclamation;
        case '(':
        case ')':
            return kPunctParenthesis;
        case ':':
        case ';':
            return kPunctColon;
        case '-':
        case 0x96:
        case 0x97:
            return kPunctDash;
        case '/':
            return kPunctSlash;
        case '"':
        case '\'':
        case 0x82:
        case 0x84:
        case 0x8B:
        case 0x91:
        case 0x92:
        case 0x93:
        case 0x94:
        case 0x9B:
        case 0xAB:
        case 0xBB:
            return kPunctQuote;
        case '[':
        case ']':
        case '{':
        case '}':
            return kPunctBracket;
        case '~':
            return kPunctTilde;
        case 0x85:
            return kPunctEllipsis;
        case 0x95:
        case 0xB7:
            return kPunctBullet;
        case '|':
        case 0xA6:
            return kPunctBar;
        default:
            return kPunctOther;
    }
}

char NormQuoteDash(char c) {
    // The set folded here is not the set that NormPunctClass groups: the grave accent and the soft
    // hyphen are folded here but are kPunctOther there, while 0x82, 0x84, 0x8B and 0x9B are quotes
    // there and pass through here unchanged. Whether a byte is folded before it is classified
    // therefore changes the result.
    switch (static_cast<unsigned char>(c)) {
        case 0x60:
        case 0x91:
        case 0x92:
            return '\'';
        case 0x93:
        case 0x94:
        case 0xAB:
        case 0xBB:
            return '"';
        case 0x96:
        case 0x97:
        case 0xAD:
            return '-';
        default:
            return c;
    }
}

int NormIsDash(char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    // The soft hyphen 0xAD is not a dash here unless NormQuoteDash has turned it into '-' first.
    return b == '-' || b == 0x96 || b == 0x97 ? 1 : 0;
}

int NormIsSlash(const char* text) { return text && text[0] == '/' ? 1 : 0; }

int NormIsArithmeticSign(char c) { return c == '*' || c == '+' || c == '=' ? 1 : 0; }

int NormUrlSeparatorBoundary(char separator) { return separator == '@' ? kUrlAtBoundary : 0; }

int NormIsBlankText(const TPP* tpp, const char* text) {
    if (!tpp || tpp->tokenCount < 1) return 0;
    // A missing text skips the scan and counts as blank, but only after the token list has been
    // found to hold a token.
    if (text)
        for (const char* p = text; *p; ++p)
            if (!IsStageSpace(*p)) return 0;
    return 1;
}

int NormEndsWithNonLetter(const char* word) {
    // An empty word answers 0 as well, so 0 does not prove that the word ends in a letter. This
    // test also keeps the index below from running to -1.
    if (!word || word[0] == '\0') return 0;
    return IsLetterByte(word[std::strlen(word) - 1]) ? 0 : 1;
}

int NormIsDeOrDi(TPP*, const char*, int, const char* word) {
    if (!word || word[0] == '\0') return 0;
    return Str_CaseCmp(word, "de") == 0 || Str_CaseCmp(word, "di") == 0 ? 1 : 0;
}

int NormHasApostrophe(int, const char* word, const char*, int) {
    if (!word) return 0;
    // The plain apostrophe is looked for first; only a word without one is searched
    // for the typographic forms, in this order.
    const char* found = std::strchr(word, '\'');
    // The order of the marks decides, not their place in the word: with 0x92 at index 1 and 0x60
    // at index 4, the one at index 4 is examined by the tests below.
    for (const char mark : {'\x60', '\x91', '\x92', '\xB4'}) {
        if (found) break;
        found = std::strchr(word, mark);
    }
    if (!found || *found == '\'') return 0;
    if (found == word && found[1] == '\0') return 0;  // the word is the apostrophe alone
    // Only the 29 bytes that a token can hold are looked at for a split.
    if (found - word >= kTppTokenTextSize - 1) return 0;
    // English contractions keep their apostrophe: it's, don't.
    if ((found[1] == 's' || found[1] == 't') && found[2] == '\0') return 0;
    // With 0x92 as the mark, "d'agua" has it at index 1 followed by more than one letter and gets
    // here, while "it's" has already been answered with 0. The ending test is for lower case only,
    // so "IT'S" gets here too.
    return 1;
}

char NormTimeUnitLetter(const char* word) {
    if (!word) return 0;
    struct Unit {
        const char* word;
        char letter;
    };
    static constexpr Unit kUnits[] = {
        {"h", 'H'},   {"hora", 'H'}, {"horas", 'H'}, {"min", 'M'}, {"m", 'M'},
        {"s", 'S'},   {"sec", 'S'},  {"hrs", 'A'},
    };
    for (const Unit& u : kUnits)
        if (Str_CaseCmp(word, u.word) == 0) return u.letter;
    return 0;
}

int NormIsWeekdayName(const char* word) {
    return SearchStringTable(WeekdayNameTable, word, kWeekdayNameTableSize, kStringTableIgnoreCase) >= 0 ? 1 : 0;
}

int NormWeekdayOrDayWord(TPP*, const char* previous, const char* next, int flag, int* out) {
    // A non-zero flag skips the previous word altogether. *out is written on this path only, so a
    // result of 1 from the next word leaves it as it was.
    if (flag == 0 && NormIsWeekdayName(previous)) {
        if (out) *out = 1;
        return 1;
    }
    return SearchStringTable(DayContextWords, next, kDayContextWordsSize, kStringTableIgnoreCase) >= 0 ? 1 : 0;
}

// Text writers.

const char* NormMonthName(TPP*, int month, int, int) {
    if (month < 1 || month > 12) return "";
    // The range test above keeps the index inside the table: month 3 gives 6, "março", and month
    // 12 gives 33, "dezembro". The result points into constant data and must not be written to.
    return MonthNameTable[(month - 1) * 3];
}

int NormYearPrefix(const TPP* tpp, char* output, char kind) {
    if (kind != 'Y' || !tpp || tpp->tokenCount < 1 || !tpp->tokens) return 1;
    // An answer of 1 here means only that the reader may go on; it does not tell whether "de " was
    // written. After the token "maio" or "mai" the prefix is added, after any word outside the
    // table it is not.
    if (!IsMonthTableEntry(tpp->tokens[tpp->tokenCount - 1].text)) return 1;
    return AppendToWorkText(output, "de ") ? 1 : 0;
}

int NormRangeConnector(char* output, char previous, char next) {
    if (previous == '\0' && next == '\0') return 0;
    // A pair without a hyphen but with at least one non-zero byte succeeds without adding
    // anything; typographic dashes count as such other bytes, since only '-' is compared.
    if (previous != '-' && next != '-') return 1;
    return AppendToWorkText(output, " e ") ? 1 : 0;
}

int NormInsertColon(TPP*, char* hour, int* count, const char* text, int) {
    if (!hour || hour[0] == '\0' || !count || !text) return 0;
    const int n = *count;
    // The colon and the terminator after it must fit in the work text.
    if (n < 0 || n + 1 >= kWorkTextSize) return 0;
    int stepped = 0;
    if (n >= 1) {
        const size_t length = strnlen(hour, kWorkTextSize);
        // The hour is not empty, so length is at least 1 and the index is valid. A full buffer
        // without a terminator is turned down first.
        if (length == static_cast<size_t>(kWorkTextSize) || !IsDigitByte(hour[length - 1])) return 0;
        if (text[0] != 'h') return 0;
        stepped = 1;
    }
    const char* next = text + stepped;
    // The second byte is read only when the first is not the NUL, so the test stays inside the
    // text. One byte may stand before the minutes: "h 30" passes, "h  30" with two blanks does
    // not.
    if (!IsDigitByte(next[0]) && (next[0] == '\0' || !IsDigitByte(next[1]))) return 0;
    // For hour "10", count 2 and text "h30", ':' goes to index 2 and the NUL to index 3, the count
    // becomes 3 and the answer is 1, the 'h' to skip.
    hour[n] = ':';
    hour[n + 1] = '\0';
    *count = n + 1;
    // With a starting count of 0 this is 0 although a colon was written, so a caller that needs to
    // know whether one was added must compare the count.
    return stepped;
}

int NormVulgarFraction(char c, char* output) {
    const char* text = nullptr;
    switch (static_cast<unsigned char>(c)) {
        case 0xBC:
            text = "1/4";
            break;
        case 0xBD:
            text = "1/2";
            break;
        case 0xBE:
            text = "3/4";
            break;
        default:
            return 0;
    }
    // Four bytes take in the NUL, so the output needs room for four. Without an output the answer
    // is still 1, which lets the function serve as a plain test.
    if (output) std::memcpy(output, text, 4);
    return 1;
}
