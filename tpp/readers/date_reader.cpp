/*
 * Reads numeric dates, with month words before or after them, and writes them as Portuguese words
 * in the order day, month, year, pushed as date tokens. ReadDate finds the extent of the date,
 * looks at the neighbouring words, then takes the numeric text chunk by chunk: it splits a chunk
 * into groups, decides which group is which element and adds the words to one output.
 * ResolveDateElement and ResolveYearElement settle a number without a numeric month from its
 * neighbours, and the first can also take in a month word that follows. Refusals return -1 and
 * must come before the tokens are appended; 0 stops the chain. A year standing apart after the
 * date is added as a second run of tokens.
 */
#include "tpp/readers/date_reader.h"

#include <climits>
#include <cstring>

#include "analysis/string_utils.h"
#include "runtime/text.h"
#include "tpp/norm_hooks.h"
#include "tpp/number_groups.h"
#include "tpp/numbers/agreement.h"
#include "tpp/numbers/number_words.h"
#include "tpp/numbers/ordinal_words.h"
#include "tpp/readers/date_tables.h"
#include "tpp/readers/measure_units.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

namespace {

// -1 leaves the text to other readers; 0 ends the chain and is used when words cannot be built or
// appended.
constexpr int kNoDate = -1;
constexpr int kStop = 0;

bool IsDigitByte(char c) { return c >= '0' && c <= '9'; }
bool IsUpperByte(char c) { return (CharClassOf(static_cast<unsigned char>(c)) & kClassUpper) != 0; }
bool IsBlankOrNbsp(char c) { return c == ' ' || static_cast<unsigned char>(c) == 0xA0; }

// The value of a digit text, saturated at the largest int32.
int DigitValue(const char* digits) {
    // The wider type lets the multiplication pass the int range before it is tested. A non-digit
    // ends the number, and an empty text reads 0.
    long long value = 0;
    for (const char* p = digits; *p; ++p) {
        if (!IsDigitByte(*p)) break;
        value = value * 10 + (*p - '0');
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

int Length(const char* text) { return static_cast<int>(std::strlen(text)); }

// Appends a text to a work text; false (text unchanged) when it would not fit.
bool Append(char* output, const char* text) {
    const size_t used = std::strlen(output);
    const size_t add = std::strlen(text);
    // Equality is refused too, because the end byte needs the last place.
    if (used + add >= static_cast<size_t>(kWorkTextSize)) return false;
    std::memcpy(output + used, text, add + 1);
    return true;
}

// The output without its trailing whitespace holds a byte.
bool HoldsWords(const char* output) {
    for (const char* p = output; *p; ++p)
        if (!IsTextStageWhitespace(*p)) return true;
    return false;
}

bool IsMonthWord(const char* word) { return FindStringCaseless(word, MonthNameTable, kMonthNameTableSize) >= 0; }
bool IsTimeUnitWord(const char* word) { return FindStringCaseless(word, TimeUnitWords, kTimeUnitWordsSize) >= 0; }
// A rough test for the years 1000 to 2999; the callers check for four digits themselves.
bool BeginsYearLike(const char* group) { return group[0] == '1' || group[0] == '2'; }

const TppToken* LastToken(const TPP* tpp) {
    if (!tpp || !tpp->tokens || tpp->tokenCount <= 0) return nullptr;
    return &tpp->tokens[tpp->tokenCount - 1];
}

// A unit symbol after numbers makes them a quantity, not a date (2010-2012 km).
bool IsUnitSymbol(const char* word) { return FindUnitSymbol(word) >= 0; }

// The end of the text, whitespace, or a sentence mark after a number.
bool EndsANumber(char c) {
    return c == '\0' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || static_cast<unsigned char>(c) == 0xA0 ||
           c == '.' || c == '?' || c == '!';
}

// The day as words: "primeiro" for one, else the cardinal.
bool DayToWords(TPP* tpp, char* words, const char* digits, const AgreementRecord& record) {
    // The words are added behind what the buffer already holds, which ReadDate relies on for the
    // second day of a range.
    if (NormIsDayOne(digits)) {
        AgreementRecord ordinal = record;
        return OrdinalToWords(words, digits, "", kFormRowMasculine, &ordinal, 0, kTokenClassDate) == 1;
    }
    // The number routines take a writable record, so they get a copy and the caller's record stays
    // usable for the next element.
    AgreementRecord copy = record;
    const int row = NormDayNumberForm(tpp, digits, "", &copy);
    return NumberToWords(words, digits, row, &copy, 0, nullptr) == 1;
}

// The year as words: a two-digit year beginning with 0 digit by digit (05: zero
// cinco), else the cardinal.
bool YearToWords(TPP* tpp, char* words, const char* digits, const AgreementRecord& record) {
    AgreementRecord copy = record;
    // The hook goes first for four digits; when it reports a result, words is taken as already
    // written.
    if (Length(digits) == 4 && NormYearSplitHook(digits, words, 0) > 0) return true;
    if (Length(digits) == 2 && digits[0] == '0') return DigitsToWords(words, digits, &copy) == 1;
    const int row = NormYearNumberForm(tpp, digits, "", &copy);
    return NumberToWords(words, digits, row, &copy, 0, nullptr) == 1;
}

// Trims the trailing whitespace and writes the range word between two elements.
bool AppendRangeWord(char* output) {
    // Each element leaves a blank behind it, so without the trim two blanks would stand before the
    // "a".
    TrimRightBlanks(output);
    return Append(output, " a ");
}

}  // namespace

int CheckDayNumber(const char* digits) {
    if (!IsDigitString(digits)) return -1;
    const int n = Length(digits);
    // Padded forms such as 005 fail by their length, 00 by its value.
    if (n < 1 || n > 2) return -1;
    const int value = DigitValue(digits);
    return value >= 1 && value <= 31 ? value : -1;
}

int CheckMonthNumber(const char* digits) {
    if (!IsDigitString(digits)) return -1;
    const int n = Length(digits);
    if (n < 1 || n > 2) return -1;
    const int value = DigitValue(digits);
    return value >= 1 && value <= 12 ? value : -1;
}

int CheckYearNumber(const char* digits, int16_t mode) {
    if (!IsDigitString(digits)) return -1;
    const int n = Length(digits);
    if (n < 2) return -1;
    const int value = DigitValue(digits);
    bool ok = false;
    switch (mode) {
        case kYearModeSayAs:
            // Four digits may begin with 0 in this mode, but three may not: 099 has the value 99
            // and fails.
            ok = n == 2 || (n == 3 && value >= 100 && value <= 999) || n == 4;
            break;
        case kYearModeShort:
            ok = n == 2 || n == 4;
            break;
        default:
            // Stricter for four digits, which must reach 1000, but open to longer years without a
            // leading 0. A year too large for an int is returned as INT_MAX.
            ok = n == 2 || (n == 3 && value >= 100 && value <= 999) || (n == 4 && value >= 1000) ||
                 (n >= 5 && digits[0] != '0');
            break;
    }
    // 0 is a valid result, as "00" gives it in all modes, so a caller must test for -1 and not for
    // 0.
    return ok ? value : -1;
}

int NormIsDayOne(const char* dayDigits) {
    if (!dayDigits) return 0;
    // The text is compared, not the value, so "001" is not day one.
    return std::strcmp(dayDigits, "1") == 0 || std::strcmp(dayDigits, "01") == 0 ? 1 : 0;
}

void NormMonthNameByIndex(int index, char* destination) {
    if (!destination) return;
    destination[0] = '\0';
    // A failed lookup passes -1, which leaves the destination empty.
    if (index < 0 || index >= kMonthNameTableSize) return;
    // The table holds three entries per month and the first is the one spoken: indices 3, 4 and 5
    // all give entry 3.
    const char* name = MonthNameTable[(index / 3) * 3];
    std::memcpy(destination, name, std::strlen(name) + 1);
}

int NormAppendDe(TPP* tpp, char* output, char kind, int numberFollows, int context, int position) {
    if (!output) return 1;
    // Whether something was already spoken decides most cases; blanks alone do not count. The
    // result is also 1 when no "de" is due, since 0 means overflow.
    const bool words = HoldsWords(output);
    const TppToken* last = LastToken(tpp);
    bool de = false;
    switch (kind) {
        case 'D':
            // Even as the first element, the day takes "de" when a number follows and at least two
            // tokens stand before it.
            de = words || (numberFollows == 1 && tpp && tpp->tokenCount >= 2);
            break;
        case 'M':
            // A month that opens the date takes no "de".
            de = words;
            break;
        case 'Y':
            // ReadDate passes the element's index as the position, which is 2 for a year, so there
            // a following number is enough. The second half of the test matters for lower
            // positions.
            if (numberFollows != 0 && (position >= 2 || (!words && last && last->boundary == 1))) {
                de = true;
            } else if (last && IsMonthWord(last->text)) {
                // The month may have been read earlier and be the last token: after "maio", 2012
                // becomes "de dois mil e doze".
                de = true;
            } else {
                // The year after a month or a day takes "de" also after a weekday or
                // a day word (10/2012 dia: outubro de dois mil e doze).
                de = words && numberFollows == 0;
            }
            (void)context;
            break;
        default:
            break;
    }
    if (!de) return 1;
    // Built in a copy so that the output is unchanged when the "de" does not fit. "outubro " is
    // trimmed first and becomes "outubro de ".
    char trimmed[kWorkTextSize];
    std::memcpy(trimmed, output, std::strlen(output) + 1);
    TrimRightBlanks(trimmed);
    if (!Append(trimmed, " de ")) return 0;
    std::memcpy(output, trimmed, std::strlen(trimmed) + 1);
    return 1;
}

void NormWeekdayFullName(TPP* tpp) {
    if (!tpp || !tpp->tokens || tpp->tokenCount <= 0) return;
    TppToken& last = tpp->tokens[tpp->tokenCount - 1];
    // Tokens with another boundary value are left as they are.
    if (last.boundary != 0) return;
    const int i = FindStringCaseless(last.text, WeekdayNameTable, kWeekdayNameTableSize);
    if (i < 0) return;
    // The index found is used in the same table, so the token takes the spelling of the entry it
    // matched.
    const char* name = WeekdayNameTable[i];
    const size_t n = std::strlen(name);
    // A name that would not fit the token with its end byte is not written.
    if (n >= sizeof last.text) return;
    std::memcpy(last.text, name, n + 1);
}

int ResolveDateElement(int value, int, const TokenSpan* wordAfter, const TokenSpan* dottedWordAfter,
                       const TokenSpan* leadingMonth, const TokenSpan* secondMonth, const char* previousWord,
                       char* monthWords, int* wordAfterLength, int* dateLength, int gap, char*, const char*) {
    // A number that cannot be a day is turned down before its neighbours are asked.
    if (value < 1 || value > 31) return 0;
    const char* after = wordAfter ? wordAfter->text : "";
    if (dottedWordAfter && dottedWordAfter->text[0]) {
        const int i = FindStringCaseless(dottedWordAfter->text, MonthDotTable, kMonthDotTableSize);
        if (i >= 0) {
            // The index comes from MonthDotTable but is used on MonthNameTable, so both must list
            // the months in the same groups of three.
            NormMonthNameByIndex(i, monthWords);
            // The match grows by the gap, the word and its full stop. Zeroing the word's length
            // afterwards tells the later steps that it is used up and makes ReadDate look for a
            // year behind it.
            if (dateLength && wordAfterLength) *dateLength += gap + *wordAfterLength + 1;
            if (wordAfterLength) *wordAfterLength = 0;
            return 1;
        }
    }
    // In a pair of months the second stands next to the number, so it is asked before the leading
    // one.
    if (secondMonth && secondMonth->text[0]) {
        NormMonthNameByIndex(FindStringCaseless(secondMonth->text, MonthNameTable, kMonthNameTableSize), monthWords);
        return 1;
    }
    if (leadingMonth && leadingMonth->text[0]) {
        NormMonthNameByIndex(FindStringCaseless(leadingMonth->text, MonthNameTable, kMonthNameTableSize), monthWords);
        return 1;
    }
    const int month = FindStringCaseless(after, MonthNameTable, kMonthNameTableSize);
    if (month >= 0) {
        NormMonthNameByIndex(month, monthWords);
        // For "12 maio" the length goes from 2 to 2 + 1 + 4 = 7.
        if (dateLength && wordAfterLength) *dateLength += gap + *wordAfterLength;
        if (wordAfterLength) *wordAfterLength = 0;
        return 1;
    }
    // A weekday or day word makes the number a day without supplying a month, so monthWords stays
    // empty.
    if (NormWeekdayOrDayWord(nullptr, previousWord, after, 0, nullptr)) return 1;
    return NormDateElementWordHook(after);
}

int ResolveYearElement(int value, int, const TokenSpan* wordAfter, const TokenSpan*, const char* previousWord,
                       char* monthWords, int numberLength, const TokenSpan* leadingMonth,
                       const TokenSpan* secondMonth, TPP* tpp) {
    const char* after = wordAfter ? wordAfter->text : "";
    const bool pair = secondMonth && secondMonth->text[0];
    // A number after a leading month is its year, except two digits with another number behind
    // them: in "maio 12 2010" the 12 is left to be the day.
    if (leadingMonth && leadingMonth->text[0] && !(numberLength == 2 && IsDigitString(after))) {
        NormMonthNameByIndex(FindStringCaseless(leadingMonth->text, MonthNameTable, kMonthNameTableSize), monthWords);
        if (pair) {
            // A month pair is a range of months: janeiro a fevereiro.
            char second[kWorkTextSize];
            NormMonthNameByIndex(FindStringCaseless(secondMonth->text, MonthNameTable, kMonthNameTableSize), second);
            Append(monthWords, " a ");
            Append(monthWords, second);
        }
        return 1;
    }
    // Here the month is the token before the date, not part of the match, so no month words are
    // written.
    if ((numberLength == 2 || numberLength == 4) && value != 0 && previousWord && IsMonthWord(previousWord)) {
        // A time unit or another month after the number claims it, so it is no year.
        if (IsTimeUnitWord(after) || IsMonthWord(after) || pair) return 0;
        return 1;
    }
    // Only the word after counts here. A month word after the number makes it a day
    // (12 maio), as for a one-digit number.
    if (IsMonthWord(after)) return 0;
    return NormWeekdayOrDayWord(tpp, previousWord, after, 1, nullptr) ? 1 : 0;
}

int32_t ReadDate(TPP* tpp, TokenSpan* span, const char* text, int32_t offset) {
    if (!tpp || !span || !text) return kNoDate;
    const TppToken* last = LastToken(tpp);

    // 1. A "-" right after a date continues it.
    int skip = 0;
    bool continuation = false;
    if (text[0] == '-' && last && last->classCode == kTokenClassDate) {
        // The dash and one blank after it are skipped for matching and added back to the length
        // later, so that they are consumed with the date.
        skip = 1;
        if (IsBlankOrNbsp(text[1])) skip = 2;
        continuation = true;
    }
    if (NormDateStartHook(text, offset) > 0) return kNoDate;

    // 2. A leading month word.
    TokenSpan spans[5];
    TokenSpan& monthSpan = spans[0];
    TokenSpan& month2Span = spans[1];
    TokenSpan& dotSpan = spans[2];
    TokenSpan& afterSpan = spans[3];
    TokenSpan& afterDotSpan = spans[4];
    // The later tests look at text[0], not at a match length, so a span that is never matched must
    // read as empty.
    for (int i = 0; i < 5; ++i) {
        spans[i].start = spans[i].end = offset;
        spans[i].text[0] = '\0';
    }
    const char* p = text + skip;
    int numericLength = 0;
    int dateLength = 0;
    // A month word decides the path: without one the numeric part must begin right here, with one
    // it is searched behind the word.
    const int monthLength = MatchTokenPattern(&monthSpan, p, offset + skip, MonthNameTable, kPatternWord);
    if (monthLength <= 0) {
        numericLength = MatchTokenPattern(span, p, offset + skip, DatePatternList, kPatternNumericDate);
        dateLength = numericLength;
    } else {
        int numericStart = -1;
        const char next = p[monthLength];
        if (next == '-') {
            const int m2 = MatchTokenPattern(&month2Span, p + monthLength + 1, offset + skip + monthLength + 1,
                                             MonthNameTable, kPatternWord);
            if (m2 <= 0 || !IsBlankOrNbsp(p[monthLength + 1 + m2])) return kNoDate;
            // Counts both names, the dash and the blank: in "janeiro-fevereiro 2012" it is 7 + 1 +
            // 9 + 1 = 18.
            numericStart = monthLength + 1 + m2 + 1;
        } else if (IsBlankOrNbsp(next)) {
            numericStart = monthLength + 1;
        } else if (next == '.') {
            // The word is matched again from its start in the table of dotted forms, so d includes
            // the full stop and replaces monthLength.
            const int d = MatchTokenPattern(&dotSpan, p, offset + skip, MonthDotTable, kPatternAbbreviation);
            if (d <= 0 || p[d - 1] != '.') return kNoDate;
            if (p[d] == ' ' && IsUpperByte(p[d + 1])) {
                numericStart = -1;  // the dot ends the sentence: no numbers belong to the month
            } else {
                numericStart = d;
                while (IsBlankOrNbsp(p[numericStart])) ++numericStart;
            }
        } else {
            return kNoDate;
        }
        if (numericStart >= 0) {
            numericLength = MatchTokenPattern(span, p + numericStart, offset + skip + numericStart, DatePatternList,
                                              kPatternNumericDate);
            // Counted from the month word, while numericLength covers the digits part alone.
            dateLength = numericLength > 0 ? numericStart + numericLength : 0;
        } else {
            // The empty text leads to the refusal below: a month word without numbers is not read
            // here.
            span->text[0] = '\0';
        }
    }
    // All lengths so far were measured behind the skipped dash; from here on they count from text.
    if (dateLength > 0) dateLength += skip;

    // 3. Refusals.
    if (dateLength <= 0 || numericLength <= 0 || span->text[0] == '\0') return kNoDate;
    // A digit after "=" or ":" means the numbers belong to something else, such as a time or a
    // ratio.
    if ((text[dateLength] == '=' || text[dateLength] == ':') && IsDigitByte(text[dateLength + 1])) return kNoDate;
    if (last && FindStringCaseless(last->text, DateRefusalWords, kDateRefusalWordsSize) >= 0) return kNoDate;

    // 4. The word (or number) after the date.
    const char* q = text + dateLength;
    // The gap counts the bytes between the date and the next word: one dash at most, then blanks.
    // It is added to the length if that word is taken.
    int gap = 0;
    if (q[gap] == '-') ++gap;
    while (IsBlankOrNbsp(q[gap])) ++gap;
    int wordAfterLength = MatchTokenPattern(&afterSpan, q + gap, offset + dateLength + gap, DateWordAfterPatternList,
                                            kPatternWord);
    if (wordAfterLength > 0) {
        const char* behind = q + gap + wordAfterLength;
        // The full stop belongs to the word if the text ends there or no capital follows;
        // otherwise it is left as the end of a sentence.
        if (behind[0] == '.' && (behind[1] == '\0' || (behind[1] == ' ' && !IsUpperByte(behind[2])))) {
            std::memcpy(afterDotSpan.text, afterSpan.text, std::strlen(afterSpan.text) + 1);
            Append(afterDotSpan.text, ".");
            afterDotSpan.start = afterSpan.start;
            afterDotSpan.end = afterSpan.end + 1;
        }
    } else {
        const unsigned char c = static_cast<unsigned char>(q[gap]);
        // An apostrophe, slash or opening quote (0x91 in Windows-1252) may introduce a short year,
        // as in '98, and becomes part of the gap.
        if (c == '\'' || c == '/' || c == 0x91) ++gap;
        wordAfterLength = MatchTokenPattern(&afterSpan, q + gap, offset + dateLength + gap,
                                            DateNumberAfterPatternList, kPatternCardinal);
        if (wordAfterLength > 0) {
            const char b = q[gap + wordAfterLength];
            if (!(b == '\0' || b == ' ' || b == '\t' || b == '\n' || b == '\r' ||
                  static_cast<unsigned char>(b) == 0xA0 || b == '.' || b == '?' || b == '!' || b == '-')) {
                // A number that runs on into other signs is no year or day. Length and text are
                // cleared together because later steps test one or the other.
                wordAfterLength = 0;
                afterSpan.text[0] = '\0';
            }
        }
    }
    if (wordAfterLength <= 0) {
        wordAfterLength = 0;
        afterSpan.text[0] = '\0';
    }
    if (wordAfterLength > 0 && NormDateWordHook(afterSpan.text, nullptr) > 0) {
        wordAfterLength = 0;
        afterSpan.text[0] = '\0';
    }
    const bool afterIsDigits = IsDigitString(afterSpan.text) == 1;
    const bool afterIsUnit = IsUnitSymbol(afterSpan.text);
    // The number-follows test: the word after is a number that ends there.
    auto numberFollowsTest = [&]() { return EndsANumber(q[gap + wordAfterLength]); };

    // 5. The previous word.
    char previous[kTppTokenTextSize + 1] = "";
    // Stays empty for other boundary values, so such a token gives no context.
    if (last && (last->boundary == 0 || last->boundary == 1)) ToLowerCopy(previous, last->text);

    // 6. The numeric part, chunk by chunk.
    const char* numeric = span->text;
    const int numericTextLength = Length(numeric);
    int pos = 0;
    // After a month token the leading separator only joins the two and is no part of the first
    // group.
    if ((numeric[0] == '-' || numeric[0] == '.' || numeric[0] == '/') && IsMonthWord(previous)) pos = 1;

    char output[kWorkTextSize];
    char dayWords[kWorkTextSize];
    char monthWords[kWorkTextSize];
    char yearWords[kWorkTextSize];
    char hookBuffer[kWorkTextSize];
    NumberGroup groups[3];
    output[0] = '\0';
    hookBuffer[0] = '\0';
    const AgreementRecord record{};
    bool daySet = false;
    bool yearPresent = false;
    bool previousRangeMark = false;
    bool previousRangeDay = false;

    // Each pass handles one chunk. A split that uses no bytes is refused, so pos always moves on.
    while (pos < numericTextLength) {
        // 6.1 Blanks between chunks.
        if (previousRangeMark || continuation) {
            // This blank alone does not count as words, so a date made of nothing else is refused
            // after the loop.
            if (!Append(output, " ")) return kStop;
        } else if (numeric[pos] == '-' && (output[0] != '\0' || (last && last->classCode == kTokenClassDate))) {
            if (!Append(output, " ")) return kStop;
            ++pos;
            if (pos >= numericTextLength) break;
        }
        // 6.2 Groups.
        dayWords[0] = monthWords[0] = yearWords[0] = '\0';
        bool numberFollows = false;
        bool context = false;
        char separator = '\0';
        int count = 0;
        char dash = '\0';
        char rangeWord[2] = "";
        const int used = SplitNumberGroups(numeric + pos, groups, 3, kPatternNumericDate, &separator, &count, &dash,
                                           rangeWord);
        if (used <= 0) return kNoDate;
        // A dash here means that the chunk is the first end of a range and another chunk belongs
        // to it.
        const bool rangeMark = dash != '\0';
        const char* g1 = groups[0];
        const char* g2 = groups[1];
        const char* g3 = groups[2];
        const int l1 = Length(g1), l2 = Length(g2), l3 = Length(g3);
        const int v1 = DigitValue(g1), v2 = DigitValue(g2), v3 = DigitValue(g3);

        const char* dayDigits = nullptr;
        const char* dayDigits2 = nullptr;
        const char* yearDigits = nullptr;
        const char* yearDigits2 = nullptr;
        int month = 0;
        bool assign = false;

        // 7. Elements.
        if (count == 1) {
            // Year comes before day, because "maio 12" would also pass as a day. Once a day is
            // set, a later single number is no longer tried as a year.
            if (!daySet && l1 >= 2 && l1 <= 4 &&
                ResolveYearElement(v1, count, &afterSpan, &afterDotSpan, previous, monthWords, l1, &monthSpan,
                                   &month2Span, tpp)) {
                yearDigits = g1;
            } else if (ResolveDateElement(v1, count, &afterSpan, &afterDotSpan, &monthSpan, &month2Span, previous,
                                          monthWords, &wordAfterLength, &dateLength, gap, hookBuffer, q)) {
                dayDigits = g1;
                daySet = true;
            } else if (!rangeMark) {
                // Without any support from the neighbours, a lone number counts as a day only when
                // it continues a date just read.
                if (!continuation) return kNoDate;
                dayDigits = g1;
            } else {
                // A range such as 10-12 km is a quantity. Otherwise the number is kept as the day
                // that opens the range.
                if (wordAfterLength > 0 && afterIsUnit) return kNoDate;
                dayDigits = g1;
            }
        } else if (count == 2 && separator == '-') {
            if (ResolveDateElement(v1, count, &afterSpan, &afterDotSpan, &monthSpan, &month2Span, previous,
                                   monthWords, &wordAfterLength, &dateLength, gap, hookBuffer, q) &&
                v2 >= 1 && v2 <= 31) {
                // Both ends are days of one month, as in 10-12 maio.
                dayDigits = g1;
                dayDigits2 = g2;
            } else if ((((l1 == 2 || l1 == 4) && (l2 == 2 || l2 == 4)) || (l1 == 3 && l2 == 3)) &&
                       ResolveYearElement(v1, count, &afterSpan, &afterDotSpan, previous, monthWords, l1, &monthSpan,
                                          &month2Span, tpp)) {
                yearDigits = g1;
                yearDigits2 = g2;
            } else if (l1 == 4 && l2 == 4 && BeginsYearLike(g1) && BeginsYearLike(g2) && !afterIsUnit) {
                yearDigits = g1;
                yearDigits2 = g2;
            } else if (wordAfterLength > 0 && afterIsDigits) {
                // With a number behind it, 10-11 2012 is taken as day and month, and 2012 is added
                // as the year at the end.
                numberFollows = numberFollowsTest();
                assign = true;
            } else {
                return kNoDate;
            }
        } else if (count == 2) {
            if (l1 == 4 && l2 == 4 && BeginsYearLike(g1) && BeginsYearLike(g2)) {
                if (wordAfterLength > 0 && afterIsUnit) return kNoDate;
                yearDigits = g1;
                yearDigits2 = g2;
            } else if (NormWeekdayOrDayWord(tpp, previous, afterSpan.text, 0, nullptr)) {
                // A weekday or day word next to the pair is evidence enough, so context switches
                // off the later test for bare pairs.
                context = true;
                assign = true;
            } else if (wordAfterLength > 0 && afterIsDigits) {
                numberFollows = numberFollowsTest();
                assign = true;
            } else {
                if (rangeMark && wordAfterLength > 0 && afterIsUnit) return kNoDate;
                // A bare pair must look like a date. With unequal lengths one side must be a year
                // beginning with 19 or 20, as in 10/2012.
                if (l1 != l2) {
                    const char* longer = l1 > l2 ? g1 : g2;
                    if (Length(longer) != 4 || !(std::strncmp(longer, "19", 2) == 0 || std::strncmp(longer, "20", 2) == 0))
                        return kNoDate;
                } else if (l1 == 2) {
                    // Two digits each need a leading zero: 05/10 passes with any separator, 10/05
                    // only with a slash, and 10/11 is refused as a possible fraction.
                    if (!(g1[0] == '0' || (separator == '/' && g2[0] == '0'))) return kNoDate;
                } else if (l1 == 1) {
                    // Single digits are considered only behind earlier output, and must still pass
                    // the test for bare pairs below.
                    if (!(separator == '/' && output[0] != '\0')) return kNoDate;
                } else {
                    return kNoDate;
                }
                assign = true;
            }
        } else {
            if (wordAfterLength > 0 && afterIsDigits) numberFollows = numberFollowsTest();
            if (rangeMark && wordAfterLength > 0 && afterIsUnit) return kNoDate;
            assign = true;
        }

        if (assign) {
            const char* monthGroup = nullptr;
            if (count == 3) {
                // The year-first form: 2012-10-05 gives day 05 and year 2012.
                if (l1 == 4 && l3 == 2) {
                    if (v3 < 1 || v3 > 31) return kNoDate;
                    dayDigits = g3;
                    yearDigits = g1;
                } else if (v1 >= 1 && v1 <= 31) {
                    // Day first is preferred when the first group can be a day: 05/10/12 is day
                    // 05, year 12.
                    dayDigits = g1;
                    yearDigits = g3;
                } else if (v3 >= 1 && v3 <= 31) {
                    // The first group is too large for a day, so the order turns round: 99/10/12
                    // is day 12, year 99.
                    dayDigits = g3;
                    yearDigits = g1;
                } else {
                    return kNoDate;
                }
                monthGroup = g2;
            } else if (count == 2) {
                // A four-digit second group makes the pair month and year. A year in first place
                // is not accepted: 2012/10 passes the length test above but fails here, since 2012
                // is no day.
                if (l2 == 4) {
                    monthGroup = g1;
                    yearDigits = g2;
                } else {
                    if (v1 < 1 || v1 > 31) return kNoDate;
                    dayDigits = g1;
                    monthGroup = g2;
                }
            } else {
                return kNoDate;
            }
            month = DigitValue(monthGroup);
            // The month stands in the middle of three groups, so a month-first date such as
            // 10/25/2012 is refused: 25 is no month.
            if (Length(monthGroup) > 2 || month < 1 || month > 12) return kNoDate;
            if (yearDigits && Length(yearDigits) != 2 && Length(yearDigits) != 4) return kNoDate;
            // The last test for pairs: without a weekday, a following number, a range or a full
            // year, one group must begin with 0.
            if (count == 2 && !context && !numberFollows && !rangeMark &&
                !(yearDigits && Length(yearDigits) == 4) && g1[0] != '0' && g2[0] != '0')
                return kNoDate;
            // Tells later chunks that a single number cannot be a year any more.
            if (dayDigits) daySet = true;
        }

        if ((dayDigits && NormDateElementRejectHook('D', dayDigits)) ||
            (yearDigits && NormDateElementRejectHook('Y', yearDigits)))
            return kNoDate;
        int extra = 0;
        if (NormDateElementExtraHook(q, nullptr, &extra) > 0 && extra > 0) dateLength += extra;

        // 8. Spoken form.
        AgreementRecord agreement = record;
        if (dayDigits) {
            if (!DayToWords(tpp, dayWords, dayDigits, agreement)) return kStop;
            if (dayDigits2) {
                if (!Append(dayWords, " ")) return kStop;
                // A day range uses the word reported by the split, which may be empty; the other
                // ranges write "a" themselves.
                if (rangeWord[0] && (!Append(dayWords, rangeWord) || !Append(dayWords, " "))) return kStop;
                if (!DayToWords(tpp, dayWords, dayDigits2, agreement)) return kStop;
            }
        }
        // A month name found by the resolvers wins over the number.
        if (monthWords[0] == '\0' && month > 0) {
            NormMonthNumberForm(month, &agreement);
            if (!Append(monthWords, NormMonthName(tpp, month, 0, 0))) return kStop;
        }
        if (yearDigits) {
            if (!YearToWords(tpp, yearWords, yearDigits, agreement)) return kStop;
            if (yearDigits2) {
                // Every year range reads "a" between its years, whatever the separator.
                if (!Append(yearWords, " a ")) return kStop;
                if (!YearToWords(tpp, yearWords, yearDigits2, agreement)) return kStop;
            }
            // Stops the search for a separate year after the loop.
            yearPresent = true;
        }
        NormDateConnectorHook(tpp, &agreement, numeric + pos, output);
        // The spoken order is fixed, whatever the written one: 2012-10-05 is read "cinco de
        // outubro de dois mil e doze".
        const char* elementWords[3] = {dayWords, monthWords, yearWords};
        const char kinds[3] = {'D', 'M', 'Y'};
        bool first = true;
        for (int k = 0; k < 3; ++k) {
            if (elementWords[k][0] == '\0') continue;
            // NormAppendDe would put "de" between the two days, so the range word takes its place.
            if (first && k == 0 && previousRangeDay) {
                // After a day that opens a range (10-12/11): dez a doze de novembro.
                if (!AppendRangeWord(output)) return kStop;
            } else if (!NormAppendDe(tpp, output, kinds[k], numberFollows ? 1 : 0, context ? 1 : 0, k)) {
                return kStop;
            }
            first = false;
            // The blank separates this element from the next and is trimmed again before "de" or
            // "a".
            if (!Append(output, elementWords[k]) || !Append(output, " ")) return kStop;
        }
        previousRangeMark = rangeMark;
        // Holds for a lone day before the dash, as the 10 of 10-12/05. In other ranges the next
        // chunk is joined by NormAppendDe.
        previousRangeDay = rangeMark && count == 1 && dayDigits != nullptr;
        pos += used;
    }
    if (!HoldsWords(output)) return kNoDate;

    // 9. Result.
    NormWeekdayFullName(tpp);
    // From here on the tokens are in the list, so the function no longer returns -1.
    if (AppendTokens(tpp, output, offset, offset + dateLength, kTokenClassDate) != kAppendOk) return kStop;
    if (yearPresent) return dateLength;
    int yearGap = gap;
    // No word is left over, perhaps because the month after the day was taken in. The date is then
    // longer, so a year is looked for behind its new end.
    if (wordAfterLength == 0) {
        q = text + dateLength;
        yearGap = IsBlankOrNbsp(q[0]) ? 1 : 0;
        wordAfterLength = MatchTokenPattern(&afterSpan, q + yearGap, offset + dateLength + yearGap,
                                            DateNumberAfterPatternList, kPatternCardinal);
        if (wordAfterLength > 0) {
            const char b = q[yearGap + wordAfterLength];
            // The set differs from the one used earlier: a closing quote, bracket or comma may
            // follow the year here.
            if (!(b == '\0' || b == ' ' || b == '"' || b == ')' || b == ',' || b == '-' || b == '.')) {
                wordAfterLength = 0;
                afterSpan.text[0] = '\0';
            }
        } else {
            wordAfterLength = 0;
            afterSpan.text[0] = '\0';
        }
    }
    const int afterBytes = Length(afterSpan.text);
    // Equal lengths mean that the match is made of plain digits alone, and two or four of them are
    // read as the year.
    if ((afterBytes == 2 || afterBytes == 4) && IsDigitString(afterSpan.text) && wordAfterLength == afterBytes) {
        char* year = yearWords;
        year[0] = '\0';
        if (NormYearPrefix(tpp, year, 'Y') != 1) return kStop;
        AgreementRecord agreement = record;
        const int row = NormYearNumberForm(tpp, afterSpan.text, "", &agreement);
        if (NumberToWords(year, afterSpan.text, row, &agreement, 0, nullptr) != 1) return kStop;
        // The year gets tokens with a source range of their own, which leaves out the gap.
        const int32_t start = offset + dateLength + yearGap;
        if (AppendTokens(tpp, year, start, start + afterBytes, kTokenClassDate) != kAppendOk) return kStop;
        // For "12 maio 2012" the result is 7 + 1 + 4 = 12.
        return dateLength + yearGap + afterBytes;
    }
    // The number or word behind is no year; it was only looked at and stays for the next reader.
    return dateLength;
}
