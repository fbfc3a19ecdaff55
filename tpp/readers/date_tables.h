// Tables of the date and clock-time readers: the dotted month abbreviations, the
// words that refuse a date or give a clock time its context, the unit words after a
// time and the pattern lists of both readers. The month, weekday and day-context
// tables are shared with the language hooks and live in tpp/norm_tables.h.
// Windows-1252 text.
#pragma once

#include "tpp/norm_tables.h"
#include "tpp/pattern_lists.h"

// The same twelve rows of three as MonthNameTable, with the dotted abbreviation in
// the middle, so an index found in either table gives the month by index / 3.
constexpr int kMonthDotTableSize = 36;
inline constexpr const char* MonthDotTable[kMonthDotTableSize] = {
    "", "jan.", "",
    "", "fev.", "",
    "", "mar.", "",
    "", "abr.", "",
    "", "mai.", "",
    "", "jun.", "",
    "", "jul.", "",
    "", "ago.", "",
    "", "set.", "",
    "", "out.", "",
    "", "nov.", "",
    "", "dez.", "",
};
static_assert(sizeof(MonthDotTable) / sizeof(MonthDotTable[0]) == kMonthDotTableSize, "12 rows of 3");
static_assert(sizeof(MonthNameTable) / sizeof(MonthNameTable[0]) == kMonthDotTableSize, "12 rows of 3");
static_assert(kWeekdayNameTableSize == 7, "seven weekdays");
static_assert(kDayContextWordsSize == 2, "two day words");

// A date is refused after a token with one of these texts (without regard to case);
// the same words give a lone number or a comma-separated time its clock-time reading.
constexpr int kDateRefusalWordsSize = 31;
inline constexpr const char* DateRefusalWords[kDateRefusalWordsSize] = {
    "abr",
    "aug",
    "dez",
    "dom",
    "domingo",
    "era",
    "feb",
    "hrs",
    "jan",
    "jornada",
    "jul",
    "jun",
    "mai",
    "manh\xE3",
    "mar",
    "nov",
    "out",
    "quarta-feira",
    "qui",
    "quinta-feira",
    "sab",
    "seg",
    "segunda-feira",
    "set",
    "sex",
    "sexta-feira",
    "s\xE1" "bado",
    "tarde",
    "ter",
    "ter\xE7" "a-feira",
    "\xE0s",
};
static_assert(sizeof(DateRefusalWords) / sizeof(DateRefusalWords[0]) == kDateRefusalWordsSize, "31 words");

// Unit words after a clock time (without regard to case); a number followed by one
// of them is no year of a date either.
constexpr int kTimeUnitWordsSize = 6;
inline constexpr const char* TimeUnitWords[kTimeUnitWordsSize] = {
    "h",
    "hora",
    "horas",
    "hrs",
    "min",
    "sec",
};
static_assert(sizeof(TimeUnitWords) / sizeof(TimeUnitWords[0]) == kTimeUnitWordsSize, "six unit words");

// The numeric part of a date is DatePatternList (class 3) and a clock time
// TimePatternList (class 4), both in tpp/pattern_lists.h. A leading month word is
// matched with MonthNameTable (class 10) and a leading dotted abbreviation with
// MonthDotTable (class 14).

// Class 10: the word after a date.
inline constexpr const char* DateWordAfterPatternList[] = {"##ALPHA##", "-"};
// Class 2: a number after a date.
inline constexpr const char* DateNumberAfterPatternList[] = {"##NUM##"};
// Class 10: the word after a clock time.
inline constexpr const char* TimeWordAfterPatternList[] = {"##ALPHA##", "'", ".", "-", "/", "\xAA", "\xB0", "\xBA"};
