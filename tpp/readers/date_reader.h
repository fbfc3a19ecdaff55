// The date reader of the recogniser chain and the small date routines that the
// clock-time reader, the measure reader and say-as interpretation share.
//
// ReadDate finds a written date at the position (numbers joined by "/", "-", "." or
// "'", a month word with or without numbers, a day or year range, a lone day or
// year next to a month or weekday word) and writes it as Portuguese words in the
// order day, month, year joined by "de": 10/11/2012 is dez de novembro de dois mil e
// doze. Every word becomes a date token (class 3).
#pragma once
#include <cstdint>

struct TPP;
struct TokenSpan;

// Recogniser: bytes consumed, 0 to stop the chain (token list full or a work text
// full), -1 when no date starts here. On success the span holds the numeric part.
int32_t ReadDate(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);

// 1 when the number (value) is a day; month words (a work text) may then have been
// written from a month word after it, a leading month or a month pair. A month word
// after the date that the day takes is consumed: *dateLength grows by the gap and
// the word (and its dot), *wordAfterLength becomes 0. Else 0.
int ResolveDateElement(int value, int groupCount, const TokenSpan* wordAfter, const TokenSpan* dottedWordAfter,
                       const TokenSpan* leadingMonth, const TokenSpan* secondMonth, const char* previousWord,
                       char* monthWords, int* wordAfterLength, int* dateLength, int gap, char* hookBuffer,
                       const char* textAfter);
// 1 when the number of numberLength digits is a year; month words may then have been
// written from a leading month (and a month pair). Else 0.
int ResolveYearElement(int value, int groupCount, const TokenSpan* wordAfter, const TokenSpan* dottedWordAfter,
                       const char* previousWord, char* monthWords, int numberLength, const TokenSpan* leadingMonth,
                       const TokenSpan* secondMonth, TPP* tpp);

// One or two digits of value 1-31: the day, else -1 (01 gives 1; 0 and 001 -1).
int CheckDayNumber(const char* digits);
// One or two digits of value 1-12: the month, else -1.
int CheckMonthNumber(const char* digits);
// The year of at least two digits, by mode:
//   1: 2 digits; 3 digits 100-999; 4 digits (leading zeros included);
//   2: 2 digits; 4 digits;
//   other: 2 digits; 3 digits 100-999; 4 digits 1000-9999; 5 or more digits not
//   beginning with "0".
// The value (saturated at the largest int32), or -1.
constexpr int16_t kYearModeSayAs = 1;
constexpr int16_t kYearModeShort = 2;
int CheckYearNumber(const char* digits, int16_t mode);

// 1 for exactly "1" or "01" (the day read "primeiro"), else 0.
int NormIsDayOne(const char* dayDigits);
// Copies the full month name of row index / 3 of the month tables (an index of
// MonthNameTable or MonthDotTable) into destination (a work text); an index outside
// the tables writes the empty text.
void NormMonthNameByIndex(int index, char* destination);
// Adds " de " before a date element of kind 'D', 'M' or 'Y' at position 0-2 when
// the output (looked at without its trailing whitespace) asks for it; the trailing
// whitespace is then replaced. numberFollows: a number came after the date; context:
// a weekday before or a day word after. 1, or 0 when " de " does not fit.
int NormAppendDe(TPP* tpp, char* output, char kind, int numberFollows, int context, int position);
// When the last token has boundary 0 and is a weekday name in any case, its text
// becomes the table's spelling (SEGUNDA -> segunda).
void NormWeekdayFullName(TPP* tpp);
