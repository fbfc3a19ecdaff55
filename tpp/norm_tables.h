// Month, weekday and day-word tables of the Portuguese edition, shared by the
// language hooks and the date and clock-time readers. Windows-1252 text.
#pragma once

// Three entries per month in calendar order: full name, an empty text and the
// abbreviation, so entry i belongs to month i / 3 + 1. A search never matches an
// empty entry.
constexpr int kMonthNameTableSize = 36;
inline constexpr const char* MonthNameTable[kMonthNameTableSize] = {
    "janeiro",   "", "jan",
    "fevereiro", "", "fev",
    "mar\xE7o",  "", "mar",
    "abril",     "", "abr",
    "maio",      "", "mai",
    "junho",     "", "jun",
    "julho",     "", "jul",
    "agosto",    "", "ago",
    "setembro",  "", "set",
    "outubro",   "", "out",
    "novembro",  "", "nov",
    "dezembro",  "", "dez",
};

// Searched without regard to case.
constexpr int kWeekdayNameTableSize = 7;
inline constexpr const char* WeekdayNameTable[kWeekdayNameTableSize] = {
    "domingo",
    "quarta",
    "quinta",
    "segunda",
    "sexta",
    "s\xE1" "bado",
    "ter\xE7" "a",
};

// A number followed by one of these words is taken as a date element.
constexpr int kDayContextWordsSize = 2;
inline constexpr const char* DayContextWords[kDayContextWordsSize] = {
    "dia",
    "maio",
};
