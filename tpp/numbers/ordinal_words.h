// Portuguese ordinal words (primeiro, vigésima segunda, milésimos) and the fraction
// words of the denominators two and three (meio, terço), written into a work text
// like the cardinal writers: each stem or scale word after the number-word mark,
// followed by the ending and one blank. Writers answer 1, or 0 as soon as a word
// would make the text pass kWorkTextSize - 1 bytes (the words before it stay).
#pragma once

#include "tpp/numbers/agreement.h"
#include "tpp/numbers/number_words.h"

// Digit strings of the split and ordinal endings: at most 29 bytes and a NUL.
constexpr int kOrdinalPartSize = 30;
constexpr int kOrdinalEndingSize = 30;

// Written with an ending appended. Index = digit 0-9.
inline constexpr const char* OrdinalUnitStems[10] = {
    "zer",
    "primeir",
    "segund",
    "terceir",
    "quart",
    "quint",
    "sext",
    "s\xE9tim",
    "oitav",
    "non",
};

// Digits 1-9, at index digit - 1. "\x63" is the 'c' that "\xE9c" would take into
// its escape.
inline constexpr const char* OrdinalTensStems[9] = {
    "d\xE9\x63im",
    "vig\xE9sim",
    "trig\xE9sim",
    "quadrag\xE9sim",
    "quinquag\xE9sim",
    "sexag\xE9sim",
    "septuag\xE9sim",
    "octog\xE9sim",
    "nonag\xE9sim",
};

// Digits 1-9, at index digit - 1.
inline constexpr const char* OrdinalHundredsStems[9] = {
    "cent\xE9sim",
    "ducent\xE9sim",
    "trecent\xE9sim",
    "quadrigent\xE9sim",
    "quingent\xE9sim",
    "seiscent\xE9sim",
    "setingent\xE9sim",
    "octingent\xE9sim",
    "nongent\xE9sim",
};

// The ending of a gender and number.
struct OrdinalEndingRow {
    uint8_t gender;
    uint8_t number;
    const char* ending;
};
inline constexpr OrdinalEndingRow OrdinalEndings[4] = {
    {kGenderMasculine, kNumberSingular, "o"},
    {kGenderFeminine, kNumberSingular, "a"},
    {kGenderMasculine, kNumberPlural, "os"},
    {kGenderFeminine, kNumberPlural, "as"},
};

// The words of a fraction's denominator 2 or 3.
struct FractionWordRow {
    int denominator;
    const char* masculineSingular;
    const char* feminineSingular;
    const char* masculinePlural;
    const char* femininePlural;
};
inline constexpr FractionWordRow FractionWords[2] = {
    {2, "meio", "meia", "meios", "meias"},
    {3, "ter\xE7o", "ter\xE7" "a", "ter\xE7os", "ter\xE7" "as"},
};

// NormFractionDenominator's answers.
constexpr int kFractionWordWritten = 0;
constexpr int kFractionWordNone = 1;
constexpr int kFractionWordNoRoom = -1;

// The ordinal of the digits of the text with the gender and number of the record.
// The part before a power of a thousand is read as a cardinal with ordinal scale
// words (NumberToWords); the rest below a thousand by stems, every component with
// the same ending. The ending is the given one when it is not empty, else the one
// of the record (a gender or number of 0 or above 2 in the caller's record becomes
// 1). The form row is not consulted; the mode goes to the cardinal reading. For
// token class kTokenClassFraction a whole denominator of 2 or 3 is written as a
// fraction word (meio, terças). A text holding ',' is read as a cardinal; more than
// 29 digits after the leading zeros are read digit by digit; no digits, or only
// zeros, write nothing.
int OrdinalToWords(char* work, const char* digits, const char* ending, int formRow, AgreementRecord* record,
                   int mode, int tokenClass);

// Splits the digits of the text (other bytes dropped, leading zeros dropped) into a
// leading part read as a cardinal and a rest read by stems:
// - no digits or only zeros: leading empty, rest "0";
// - three or more trailing zeros: leading all the digits, rest "1" and "000" for
//   each whole group of three trailing zeros (21000: 21000 and 1000);
// - else below four digits: leading empty, rest the digits;
// - else the digits before the last three followed by "000", and the last three
//   without leading zeros (1234: 1000 and 234).
// Both outputs hold kOrdinalPartSize bytes. 1, or 0 with both empty when more than
// 29 digits remain.
int NormSplitPowerOfThousand(const char* digits, char* leading, char* rest);

// The ending for the record into `ending` (kOrdinalEndingSize bytes): first a
// number or gender of 0 or above 2 in the record becomes 1; then the empty ending
// for a fraction (kTokenClassFraction) whose digits read 2 or 3, else the ending of
// OrdinalEndings. No record reads as masculine singular.
void NormOrdinalIndicator(char* ending, const char* digits, AgreementRecord* record, int tokenClass);

// For a fraction (kTokenClassFraction) and a rest of exactly "2" or "3": appends the
// fraction word of the record's gender (1 masculine, any other feminine) and number
// (2 plural, any other singular) without a mark, and a blank, and answers
// kFractionWordWritten. No record reads as masculine singular. Any other class or
// rest: kFractionWordNone; a word that does not fit: kFractionWordNoRoom.
int NormFractionDenominator(int tokenClass, const char* rest, char* work, const char* ending,
                            const AgreementRecord* record);

// Copies the source into the destination of the given size (at most size - 1 bytes
// and a NUL; an absent source copies nothing); answers the bytes copied.
int NormCopy(char* destination, int destinationSize, const char* source);
