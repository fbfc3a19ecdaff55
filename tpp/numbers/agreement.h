// The gender, number and reading kind that a number must agree with, and the form
// rows that select the number writers' word tables. The caller keeps the record,
// zeroes it before use, and the agreement functions and language hooks fill it.
#pragma once
#include <cstdint>

struct AgreementRecord {
    uint8_t gender;        // kGender*
    uint8_t number;        // kNumber*
    int16_t noun_follows;  // 1 when the word after a fraction was analysed as a noun
    uint8_t reading;       // kReading*
    uint8_t denominator;   // 1 while the record describes a fraction's denominator
};

enum : uint8_t {
    kGenderNone = 0,
    kGenderMasculine = 1,
    kGenderFeminine = 2,
};

enum : uint8_t {
    kNumberNone = 0,
    kNumberSingular = 1,
    kNumberPlural = 2,
};

enum : uint8_t {
    kReadingUnset = 0,
    // A lone "um" before "milhão", "bilhão" or "trilhão" is left unspoken.
    kReadingOrdinal = 1,
    kReadingCardinal = 2,
    // A dotted number is read digit by digit as a whole.
    kReadingDigits = 4,
};

// Form rows: callers pass the masculine or the feminine row; the row after each is
// its plural companion, used only for the scale words; the last holds the ordinal
// scale words.
constexpr int kFormRowMasculine = 0;
constexpr int kFormRowMasculinePlural = 1;
constexpr int kFormRowFeminine = 2;
constexpr int kFormRowFemininePlural = 3;
constexpr int kFormRowOrdinal = 4;
