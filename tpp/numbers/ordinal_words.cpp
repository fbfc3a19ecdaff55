#include "tpp/numbers/ordinal_words.h"

#include <cstring>

#include "tpp/norm_hooks.h"
#include "tpp/text_helpers.h"
#include "tpp/tpp_record.h"

namespace {

bool IsDigitByte(char c) { return c >= '0' && c <= '9'; }

// Whether the digits of the text, leading zeros aside, read exactly the value 2 or
// 3; gives the value or 0.
int SmallDenominator(const char* digits) {
    int value = 0;
    bool seen = false;
    for (const char* p = digits; p && *p; ++p) {
        if (!IsDigitByte(*p)) continue;
        if (!seen && *p == '0') continue;
        if (seen) return 0;  // a second significant digit: 10 or more
        seen = true;
        value = *p - '0';
    }
    return value == 2 || value == 3 ? value : 0;
}

// Appends the mark, the stem, the ending and a blank: 1, or 0 with the text
// unchanged when it would pass kWorkTextSize - 1 bytes.
int PutOrdinalWord(char* work, const char* stem, const char* ending) {
    const size_t length = strnlen(work, kWorkTextSize);
    const size_t stemLength = std::strlen(stem);
    const size_t endingLength = std::strlen(ending);
    if (length + 1 + stemLength + endingLength + 1 >= static_cast<size_t>(kWorkTextSize)) return 0;
    char* p = work + length;
    *p++ = static_cast<char>(kNumberWordMark);
    std::memcpy(p, stem, stemLength);
    p += stemLength;
    std::memcpy(p, ending, endingLength);
    p += endingLength;
    *p++ = ' ';
    *p = '\0';
    return 1;
}

}  // namespace

int NormCopy(char* destination, int destinationSize, const char* source) {
    if (!destination || destinationSize <= 0) return 0;
    int n = 0;
    for (; source && source[n] && n < destinationSize - 1; ++n) destination[n] = source[n];
    destination[n] = '\0';
    return n;
}

int NormSplitPowerOfThousand(const char* digits, char* leading, char* rest) {
    if (!leading || !rest) return 0;
    leading[0] = rest[0] = '\0';
    char all[kOrdinalPartSize];
    int count = 0;
    for (const char* p = digits; p && *p; ++p) {
        if (!IsDigitByte(*p) || (count == 0 && *p == '0')) continue;
        if (count == kOrdinalPartSize - 1) return 0;
        all[count++] = *p;
    }
    all[count] = '\0';
    if (count == 0) {
        std::strcpy(rest, "0");
        return 1;
    }
    int trailingZeros = 0;
    while (trailingZeros < count && all[count - 1 - trailingZeros] == '0') ++trailingZeros;
    if (trailingZeros >= 3) {
        std::memcpy(leading, all, count + 1);
        rest[0] = '1';
        const int groups = trailingZeros / 3;
        std::memset(rest + 1, '0', groups * 3);
        rest[1 + groups * 3] = '\0';
        return 1;
    }
    if (count < 4) {
        std::memcpy(rest, all, count + 1);
        return 1;
    }
    std::memcpy(leading, all, count - 3);
    std::memcpy(leading + count - 3, "000", 4);
    const char* last = all + count - 3;
    while (*last == '0') ++last;  // the last digit is no zero
    std::strcpy(rest, last);
    return 1;
}

void NormOrdinalIndicator(char* ending, const char* digits, AgreementRecord* record, int tokenClass) {
    if (!ending) return;
    uint8_t gender = kGenderMasculine;
    uint8_t number = kNumberSingular;
    if (record) {
        if (record->number == kNumberNone || record->number > kNumberPlural) record->number = kNumberSingular;
        if (record->gender == kGenderNone || record->gender > kGenderFeminine) record->gender = kGenderMasculine;
        gender = record->gender;
        number = record->number;
    }
    ending[0] = '\0';
    if (tokenClass == kTokenClassFraction && SmallDenominator(digits)) return;
    for (const OrdinalEndingRow& row : OrdinalEndings)
        if (row.gender == gender && row.number == number) NormCopy(ending, kOrdinalEndingSize, row.ending);
}

int NormFractionDenominator(int tokenClass, const char* rest, char* work, const char*,
                            const AgreementRecord* record) {
    if (tokenClass != kTokenClassFraction || !rest || (std::strcmp(rest, "2") != 0 && std::strcmp(rest, "3") != 0))
        return kFractionWordNone;
    const FractionWordRow& row = FractionWords[rest[0] == '2' ? 0 : 1];
    const bool feminine = record && record->gender != kGenderMasculine;
    const bool plural = record && record->number == kNumberPlural;
    const char* word = feminine ? (plural ? row.femininePlural : row.feminineSingular)
                                : (plural ? row.masculinePlural : row.masculineSingular);
    // A blank follows the word, as after every word of the writers.
    return AppendWord(work, word) ? kFractionWordWritten : kFractionWordNoRoom;
}

int OrdinalToWords(char* work, const char* digits, const char* ending, int, AgreementRecord* record, int mode,
                   int tokenClass) {
    if (!work) return 0;
    if (!digits) return 1;
    AgreementRecord working{};
    NormOrdinalAgreement(0, record, &working);
    if (std::strchr(digits, ',')) return NumberToWords(work, digits, kFormRowMasculine, &working, mode, nullptr);
    char leading[kOrdinalPartSize];
    char rest[kOrdinalPartSize];
    // Like a cardinal, a number of more than 13 digits is read digit by digit.
    if (!NormSplitPowerOfThousand(digits, leading, rest) || std::strlen(leading) > kMaxCardinalDigits)
        return DigitsToWords(work, digits, nullptr);
    // A fraction word stands only for a whole denominator of 2 or 3 (1002 is no half),
    // so the ending is chosen from the whole number.
    char chosen[kOrdinalEndingSize];
    if (ending && *ending)
        NormCopy(chosen, sizeof chosen, ending);
    else
        NormOrdinalIndicator(chosen, digits, record, tokenClass);
    // The leading part ends in whole groups of zeros, so its reading ends in the
    // ordinal scale word of the last group that is not zero: when the rest is a power
    // of a thousand, that is the rest's scale word and nothing follows it.
    if (leading[0] && !NumberToWords(work, leading, kFormRowMasculine, &working, mode, chosen)) return 0;
    const int restLength = static_cast<int>(std::strlen(rest));
    if (restLength > 3) return 1;
    for (int k = 0; k < restLength; ++k) {
        const char digit = rest[k];
        if (digit == '0') continue;
        if (!leading[0]) {
            const int fraction = NormFractionDenominator(tokenClass, rest, work, chosen, record);
            if (fraction == kFractionWordNoRoom) return 0;
            if (fraction == kFractionWordWritten) continue;
        }
        const int place = restLength - 1 - k;
        const char* stem = place == 2   ? OrdinalHundredsStems[digit - '1']
                           : place == 1 ? OrdinalTensStems[digit - '1']
                                        : OrdinalUnitStems[digit - '0'];
        if (!PutOrdinalWord(work, stem, chosen)) return 0;
    }
    return 1;
}
