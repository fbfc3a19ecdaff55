/*
 * Turns digit strings into Portuguese words, appended to a work text that the caller hands through
 * every call and must have terminated before the first. NumberToWords goes to CardinalOver, which
 * splits at the first comma: IntegerToWords reads what stands before it and DecimalPartToWords the
 * rest, calling CardinalOver again for its pieces. Integers of more than 13 digits go to
 * DigitsOver instead. DottedNumberToWords sends each group down one of the same two paths. The
 * appends made here all end in Put, whose refusal is passed up through the callers, so a reading
 * stops at the first word that does not fit.
 */
#include "tpp/numbers/number_words.h"

#include <cstring>
#include <initializer_list>

#include "runtime/text.h"
#include "tpp/norm_hooks.h"

namespace {

bool IsDigitByte(char c) { return c >= '0' && c <= '9'; }

// Appends the mark (when asked), the pieces in order and the blanks: 1, or 0 with the
// text unchanged when the text would pass kWorkTextSize - 1 bytes. A text that is
// not terminated within kWorkTextSize bytes takes nothing.
int Put(char* text, bool marked, std::initializer_list<const char*> pieces, int blanks) {
    if (!text) return 0;
    // strnlen answers kWorkTextSize for an unterminated text, so the size test below refuses it
    // without reading past the buffer.
    const size_t length = strnlen(text, kWorkTextSize);
    size_t total = (marked ? 1 : 0) + static_cast<size_t>(blanks);
    for (const char* piece : pieces) total += piece ? std::strlen(piece) : 0;
    // Equality is refused too, because the terminator needs the last byte. The total is known
    // before a byte is written, so a word is never left half appended.
    if (length + total >= static_cast<size_t>(kWorkTextSize)) return 0;
    char* p = text + length;
    if (marked) *p++ = static_cast<char>(kNumberWordMark);
    for (const char* piece : pieces) {
        if (!piece) continue;
        const size_t n = std::strlen(piece);
        std::memcpy(p, piece, n);
        p += n;
    }
    for (int i = 0; i < blanks; ++i) *p++ = ' ';
    *p = '\0';
    return 1;
}

int PutMarked(char* text, const char* word) { return Put(text, true, {word}, 1); }
int PutPlain(char* text, const char* word) { return Put(text, false, {word}, 1); }

constexpr const char* kHundredWord = "cem";
constexpr const char* kAndWord = "e";
constexpr const char* kZeroWord = "zero";
constexpr const char* kDotWord = "ponto";
constexpr const char* kMinusWord = "menos";
constexpr const char* kDecimalCommaWord = "v\xEDrgula";
constexpr const char* kOneFeminine = "uma";
constexpr const char* kTwoMasculine = "dois";
constexpr const char* kTwoFeminine = "duas";

// Rows 0-3 read their own tables; any other row reads the masculine tables.
int CardinalRow(int formRow) { return formRow >= 0 && formRow <= kFormRowFemininePlural ? formRow : 0; }
// Unlike CardinalRow this keeps row 4, so its users must allow for a short units table and for a
// null tens table.
int TableRow(int formRow) { return formRow >= 0 && formRow < kNumberFormRowCount ? formRow : 0; }

const char* const* TensHundreds(int formRow) {
    const char* const* table = NumberFormRows[TableRow(formRow)].tensHundredsWords;
    return table ? table : NumberTensHundredsWords;
}

bool IsFeminine(const AgreementRecord* record) { return record && record->gender == kGenderFeminine; }

const char* UnitWord(char digit, bool feminine) {
    if (digit == '1' && feminine) return kOneFeminine;
    if (digit == '2') return feminine ? kTwoFeminine : kTwoMasculine;
    return NumberUnitWords[digit - '0'];
}

// The scale-list entry that is current at a digit position: the one with the
// largest position not above it. Every list has the same positions.
int ScaleIndexAt(int position) {
    // Positions fall along the list, so the first entry not above the position is the nearest:
    // position 7 gives "milhão" at 6, and its place in the group is 7 - 6 = 1, the tens. With at
    // most 13 digits the position never passes 12, so the sentinel at 13 is not chosen.
    for (int i = 0; i < kScaleWordCount; ++i)
        if (ScaleWordsSingular[i].position <= position) return i;
    return kScaleWordCount - 1;
}

// An ordinal ending of the feminine ("a", "as"); any other is masculine.
bool IsFeminineEnding(const char* ending) { return ending[0] == 'a'; }
bool IsPluralEnding(const char* ending) {
    const size_t n = std::strlen(ending);
    return n > 0 && ending[n - 1] == 's';
}

// Digits count from index 0 (the highest); the group of a position p ends at the
// scale position below or at it.
bool AllZero(const char* digits, int from, int to) {
    for (int i = from; i < to; ++i)
        if (digits[i] != '0') return false;
    return true;
}

// Whether "e" follows the scale word that ends at index `last`: when the next group
// reads 1-99, or when all that follows is one group reading 1-99 or a whole
// hundred, the other groups zero (mil e cem, um milhão e um, um milhão e cem mil).
bool AndAfterScaleWord(const char* digits, int count, int last) {
    const int next = last + 1;
    if (next + 3 > count || AllZero(digits, next, count)) return false;
    // A next group that starts with '0' but is not 000 reads 1-99 and takes "e" whatever stands
    // behind it: 1050300 has it after the million.
    if (digits[next] == '0' && !NormIsThousandGroup(0, 0, digits, last)) return true;
    // The skipping ends because a digit other than zero is known to follow. For 1000100 the group
    // moves from index 1 to 4, and "100" is a whole hundred, so "e" is written; 1000120 gets none.
    // When the group found is the last, the range after it is empty and counts as all zero.
    int group = next;
    while (AllZero(digits, group, group + 3)) group += 3;
    if (!AllZero(digits, group + 3, count)) return false;
    return digits[group] == '0' || (digits[group + 1] == '0' && digits[group + 2] == '0');
}

// The digits of [text, end) as a NUL-terminated string of at most kMaxCardinalDigits
// digits; the count of all digits, which may be larger.
int GatherDigits(const char* text, const char* end, char (&digits)[kMaxCardinalDigits + 1]) {
    // Counting goes on past the buffer so that the caller can recognise an overlong number: 15
    // digits answer 15 while only the first 13 are stored.
    int count = 0;
    for (const char* p = text; p < end; ++p) {
        if (!IsDigitByte(*p)) continue;
        if (count < kMaxCardinalDigits) digits[count] = *p;
        ++count;
    }
    digits[count < kMaxCardinalDigits ? count : kMaxCardinalDigits] = '\0';
    return count;
}

// Bytes that are not digits are passed over unspoken: "12-3" gives um dois três. A text without
// digits leaves last at -1 and succeeds with nothing written.
int DigitsOver(char* work, const char* text, size_t length) {
    int last = -1;
    for (size_t i = 0; i < length; ++i)
        if (IsDigitByte(text[i])) last = static_cast<int>(i);
    for (int i = 0; i < last; ++i)
        if (IsDigitByte(text[i]) && !PutMarked(work, NumberUnitWords[text[i] - '0'])) return 0;
    return last < 0 ? 1 : NormAppendDigitWord(work, text[last], nullptr);
}

// The integer digits (count 1-13) read as a cardinal, with the ordinal ending when
// one is given (non-empty).
int IntegerToWords(char* work, const char* digits, int count, int formRow, const AgreementRecord* record, int mode,
                   const char* ending) {
    const int row = CardinalRow(formRow);
    const bool ordinal = ending != nullptr;
    const bool ordinalFeminine = ordinal && IsFeminineEnding(ending);
    bool groupSpoken = false;
    bool numberSpoken = false;
    int plural = 0;
    bool unitConsumed = false;
    int first = 0;
    // When the hook asks for it, four digits are read in pairs: 1950 gives "dezenove" and "cem",
    // then the loop resumes at index 2 with the tens. Index 0, where the thousands end, is skipped
    // with the first pair, so no "mil" is written.
    if (count == 4 && NormFourDigitGroupHook(digits, record)) {
        if (!TwoDigitsToWords(work, digits, row, record, 0) || !PutMarked(work, kHundredWord)) return 0;
        groupSpoken = numberSpoken = true;
        first = 2;
    }
    for (int i = first; i < count; ++i) {
        const int position = count - 1 - i;
        const int scale = ScaleIndexAt(position);
        const int scalePosition = ScaleWordsSingular[scale].position;
        const int place = position - scalePosition;
        const char digit = digits[i];
        const bool spokenZero = digit == '0' && mode == kNumberModeLeadingZeros && !numberSpoken;
        // The unit was already read as part of a teen. Only its word is skipped: the scale word
        // step below must still run, or 12000 would lose its "mil".
        if (unitConsumed) {
            unitConsumed = false;
        } else if (digit != '0' || spokenZero) {
            plural = NormIsNotLoneOne(plural, position, digit);
            // The groups before "milhão", "bilhão" and "trilhão" are masculine; with an
            // ordinal ending every group takes the ending's gender.
            const bool feminine = ordinal ? ordinalFeminine : scalePosition < 6 && IsFeminine(record);
            const char* const* hundreds = ordinal            ? (ordinalFeminine ? NumberTensHundredsWordsFeminine
                                                                                : NumberTensHundredsWords)
                                          : scalePosition >= 6 ? NumberTensHundredsWords
                                                               : TensHundreds(row);
            bool wrote = true;
            if (spokenZero) {
                if (!PutMarked(work, kZeroWord)) return 0;
                // A zero in the hundreds place leaves numberSpoken unset, so that the tens zero
                // behind it is spoken as well: "007" gives zero zero sete.
                if (place != 2) groupSpoken = numberSpoken = true;
            } else if (place == 2) {
                // Place 2 means that two more digits of the group exist, so looking ahead stays
                // inside the digits. Exactly 100 is "cem"; 120 takes "cento" from index 1 + 7 = 8
                // and then "e".
                if (digit == '1' && digits[i + 1] == '0' && digits[i + 2] == '0') {
                    if (!PutMarked(work, kHundredWord)) return 0;
                } else {
                    if (!PutMarked(work, hundreds[digit - '0' + 7])) return 0;
                    if ((digits[i + 1] != '0' || digits[i + 2] != '0') && !PutPlain(work, kAndWord)) return 0;
                }
                groupSpoken = numberSpoken = true;
            } else if (place == 1) {
                // A tens digit 1 forms one value with the unit, 10 + 5 = 15 for "15", and
                // unitConsumed keeps the next pass from speaking the 5 again.
                if (digit == '1') {
                    if (!NormAppendRowWord(work, digit, row, record, 10 + (digits[i + 1] - '0'))) return 0;
                    unitConsumed = true;
                } else {
                    if (!NormAppendTensWord(work, digit, row, record)) return 0;
                    if (digits[i + 1] != '0' && !PutPlain(work, kAndWord)) return 0;
                }
                groupSpoken = numberSpoken = true;
            } else {
                // The test on count keeps the number 1 itself spoken. When the hook lets the one
                // drop out, groupSpoken is still set, so 1500 can begin with "mil" alone.
                if (digit == '1' && plural == 0 && count > 1 && NormGroupFeminine(position, record)) {
                    wrote = false;  // a lone one before the scale word stays unspoken
                } else if (!PutMarked(work, UnitWord(digit, feminine))) {
                    return 0;
                }
                groupSpoken = numberSpoken = true;
            }
            if (wrote) NormGroupReadHook(work, digits, position, i);
        }
        if (position >= 3 && position == scalePosition && groupSpoken) {
            const int blank = NormScaleWordHook(work, digits, position, i, count) ? 1 : 0;
            int written;
            if (ordinal) {
                // After a multiplier above one the ordinal scale word is plural.
                const char* plur = plural && !IsPluralEnding(ending) ? "s" : "";
                written = Put(work, true, {ScaleWordsOrdinal[scale].word, ending, plur}, blank);
            } else {
                // Bit 0 of the row picks the plural scale list, and the other bit is left as it
                // is: row 3 with a group of one becomes 2 and gives "milhão", row 0 with a larger
                // group becomes 1 and gives "milhões".
                const int listRow = plural ? (row | 1) : (row & ~1);
                written = Put(work, true, {NumberFormRows[listRow].scaleWords[scale].word}, blank);
            }
            if (!written) return 0;
            if (AndAfterScaleWord(digits, count, i) && !PutPlain(work, kAndWord)) return 0;
            // Both flags describe a single group. With groupSpoken cleared, the 000 in the middle
            // of 1000005 gets no "mil".
            plural = 0;
            groupSpoken = false;
        }
    }
    // Outside mode 1 the loop passes over zeros, so a lone "0" would have no word; in mode 1 the
    // loop has already spoken it.
    if (mode != kNumberModeLeadingZeros && count == 1 && digits[0] == '0') return PutMarked(work, kZeroWord);
    return 1;
}

// Declared ahead because this function and DecimalPartToWords call each other. The recursion ends,
// since the texts handed back to it hold no comma.
int CardinalOver(char* work, const char* text, size_t length, int formRow, const AgreementRecord* record, int mode,
                 const char* ending);

// The text after the first comma.
int DecimalPartToWords(char* work, const char* text, size_t length, int formRow, const AgreementRecord* record,
                       int mode) {
    const char* end = text + length;
    if (std::memchr(text, ',', length)) {
        // Comma-separated pieces, each a number of its own, no word between them.
        int result = 1;
        // For "1,2,3" the text here is "2,3" and gives "dois" and "três"; an empty piece writes
        // nothing and counts as success.
        const char* piece = text;
        while (true) {
            const char* comma = static_cast<const char*>(std::memchr(piece, ',', end - piece));
            const char* pieceEnd = comma ? comma : end;
            result = CardinalOver(work, piece, pieceEnd - piece, formRow, record, mode, nullptr);
            if (!result) return 0;
            if (!comma) return result;
            piece = comma + 1;
        }
    }
    bool digits = false;
    bool allZero = true;
    for (const char* p = text; p < end; ++p) {
        if (!IsDigitByte(*p)) continue;
        digits = true;
        if (*p != '0') allZero = false;
    }
    // A fraction of zeros is dropped together with its comma word: "5,00" reads like "5".
    if (digits && allZero) return 1;
    if (!NormDecimalWordHook(static_cast<int>(length), work, text) && !NormAppendDecimalComma(work, 0)) return 0;
    // Leading zeros are spoken one by one first, since a cardinal outside mode 1 would swallow
    // them: "3,05" gives zero, then cinco. The scan knows no length; it stays in range because
    // this text runs to the end of a terminated string.
    const int zeros = NormAppendLeadingZeros(work, text);
    if (zeros < 0) return 0;
    const char* rest = text + zeros;
    const size_t restLength = length - zeros;
    // Short decimal parts read as a number, longer ones digit by digit.
    if (length < 6) {
        // The length tested counts the leading zeros too: "00012" has 5 bytes and ends in "doze",
        // while "141592" has 6 and is spelled out. Row 0 is used here whatever row the caller
        // gave.
        AgreementRecord decimal{};
        NormCopyAgreement(&decimal, record);
        return CardinalOver(work, rest, restLength, 0, &decimal, mode, nullptr);
    }
    return DigitsOver(work, rest, restLength);
}

int CardinalOver(char* work, const char* text, size_t length, int formRow, const AgreementRecord* record, int mode,
                 const char* ending) {
    const char* end = text + length;
    const char* comma = static_cast<const char*>(std::memchr(text, ',', length));
    char digits[kMaxCardinalDigits + 1];
    const int count = GatherDigits(text, comma ? comma : end, digits);
    if (count == 0) return 1;
    // Only the first 13 digits were stored, so the text itself is read again.
    if (count > kMaxCardinalDigits) return DigitsOver(work, text, length);
    if (!IntegerToWords(work, digits, count, formRow, record, mode, ending)) return 0;
    if (!comma) return 1;
    return DecimalPartToWords(work, comma + 1, end - comma - 1, formRow, record, mode);
}

}  // namespace

int NumberToWords(char* work, const char* number, int formRow, const AgreementRecord* record, int mode,
                  const char* ordinalEnding) {
    if (!work) return 0;
    if (!number) return 1;
    // From here on the pointer alone tells an ordinal from a cardinal, and IntegerToWords may read
    // the first letter of the ending untested.
    if (ordinalEnding && !*ordinalEnding) ordinalEnding = nullptr;
    return CardinalOver(work, number, std::strlen(number), formRow, record, mode, ordinalEnding);
}

int DigitsToWords(char* work, const char* text, const AgreementRecord*) {
    if (!work) return 0;
    if (!text) return 1;
    return DigitsOver(work, text, std::strlen(text));
}

int DottedNumberToWords(char* work, const char* text, int formRow, const AgreementRecord* record, int mode) {
    if (!work) return 0;
    if (!text) return 1;
    const size_t length = std::strlen(text);
    bool dotted = true;
    for (size_t i = 0; i < length; ++i)
        if (!IsDigitByte(text[i]) && text[i] != '.') dotted = false;
    if (!dotted || (record && record->reading == kReadingDigits)) return DigitsOver(work, text, length);
    size_t start = 0;
    // i runs up to length itself so that the last group, which has no dot behind it, is read too;
    // the byte at length is not examined.
    for (size_t i = 0; i <= length; ++i) {
        if (i < length && text[i] != '.') continue;
        const char* group = text + start;
        const size_t groupLength = i - start;
        // A cardinal outside mode 1 would drop the leading zero: "2.05" has to give dois ponto
        // zero cinco. An empty group, as in "1..2", writes nothing and leaves two "ponto" in a
        // row.
        const int read = groupLength > 0 && group[0] == '0'
                             ? DigitsOver(work, group, groupLength)
                             : CardinalOver(work, group, groupLength, formRow, record, mode, nullptr);
        if (!read) return 0;
        if (i < length && !PutPlain(work, kDotWord)) return 0;
        start = i + 1;
    }
    return 1;
}

int TwoDigitsToWords(char* work, const char* digits, int formRow, const AgreementRecord* record, int flag) {
    if (!work) return 0;
    if (!digits || !IsDigitByte(digits[0])) return 1;
    char tens = '0';
    char units = digits[0];
    if (IsDigitByte(digits[1])) {
        tens = digits[0];
        units = digits[1];
    }
    // A single digit left tens at '0', so "7" and "07" take the same path. With the flag both give
    // zero sete; without it "00" writes nothing at all.
    if (tens == '0') {
        if (flag) return PutMarked(work, kZeroWord) && NormAppendRowWord(work, units, formRow, record, units - '0');
        return units == '0' ? 1 : NormAppendRowWord(work, units, formRow, record, units - '0');
    }
    if (tens == '1') return NormAppendRowWord(work, units, formRow, record, 10 + (units - '0'));
    if (!NormAppendTensWord(work, tens, formRow, record)) return 0;
    if (units == '0') return 1;
    return PutPlain(work, kAndWord) && NormAppendRowWord(work, units, formRow, record, units - '0');
}

int NormIsNumberWord(TPP*, const char* word, AgreementRecord* record, int) {
    if (!word || !*word) return 0;
    const int listed = FindStringCaseless(word, NumberUnitWordsFeminine, kNumberWordListCount);
    // The placeholder of two is no word of the language.
    const bool found = (listed >= 0 && std::strcmp(NumberUnitWordsFeminine[listed], kTwoPlaceholder) != 0) ||
                       FindStringCaseless(word, NumberUnitWords, kNumberUnitWordCount) >= 0 ||
                       Str_CaseCmp(word, kTwoMasculine) == 0 || Str_CaseCmp(word, kTwoFeminine) == 0 ||
                       Str_CaseCmp(word, kZeroWord) == 0;
    if (!found) return 0;
    if (record) record->reading = kReadingCardinal;
    return 1;
}

int NormAppendDigitWord(char* text, char digit, const AgreementRecord*) {
    // Having nothing to write is a success, but a null text still answers 0, as it does in Put.
    if (!IsDigitByte(digit)) return text ? 1 : 0;
    return PutMarked(text, NumberUnitWords[digit - '0']);
}

int NormAppendRowWord(char* text, char, int formRow, const AgreementRecord* record, int value) {
    if (value < 0 || value >= kNumberUnitWordCount) return text ? 1 : 0;
    const NumberFormRow& row = NumberFormRows[TableRow(formRow)];
    // Row 4's table ends at 12, so 15 comes from NumberUnitWords. Rows 0 and 2 hold "dois" itself;
    // only the placeholder in rows 1, 3 and 4 lets the record's gender decide.
    const char* word = value < row.unitWordCount ? row.unitWords[value] : NumberUnitWords[value];
    if (std::strcmp(word, kTwoPlaceholder) == 0) word = IsFeminine(record) ? kTwoFeminine : kTwoMasculine;
    return PutMarked(text, word);
}

int NormAppendTensWord(char* text, char digit, int formRow, const AgreementRecord*) {
    if (digit < '2' || digit > '9') return text ? 1 : 0;
    // "vinte" carries no mark; both blanks follow every tens word.
    return Put(text, digit != '2', {TensHundreds(formRow)[digit - '2']}, 2);
}

int NormAppendUnitWord(char* text, char digit, int, const AgreementRecord* record) {
    if (!IsDigitByte(digit)) return text ? 1 : 0;
    return PutMarked(text, UnitWord(digit, IsFeminine(record)));
}

int NormAppend(char* text, const char* word, int) { return Put(text, false, {word}, 0); }

int NormAppendSign(char* text, char sign) {
    return sign == '-' ? PutPlain(text, kMinusWord) : Put(text, false, {}, 1);
}

int NormAppendLeadingZeros(char* text, const char* digits) {
    // The failure value is -1 because 0 already means that no leading zero was found.
    if (!text) return -1;
    int zeros = 0;
    for (; digits && digits[zeros] == '0'; ++zeros)
        if (!PutPlain(text, kZeroWord)) return -1;
    return zeros;
}

int NormAppendDecimalComma(char* text, int) { return PutPlain(text, kDecimalCommaWord); }

// The index is that of the digit before the three tested; -1 is allowed and tests the first three.
// For "1000" and index 0 the length needed is 0 + 4 = 4, which is there, so the answer is 1.
int NormIsThousandGroup(int, int, const char* digits, int index) {
    if (!digits || index < -1) return 0;
    const size_t length = std::strlen(digits);
    if (length < 4 || static_cast<size_t>(index + 4) > length) return 0;
    return std::strncmp(digits + index + 1, "000", 3) == 0 ? 1 : 0;
}
