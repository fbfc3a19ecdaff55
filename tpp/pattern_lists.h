// The pattern lists of the recognisers, for MatchTokenPattern with the class named
// at each list. Bytes above 0x7F are Windows-1252: 0xAA ª, 0xB0 °, 0xBA º, 0x60 the
// grave accent, 0x91 and 0x92 the typographic single quotes, 0xB4 the acute accent.
#pragma once

// Class 1: the run of sentence and word delimiters.
inline constexpr const char* DelimiterPatternList[] = {".", "!", "?", ";", "\n", "\r", " ", "\t"};
// Class 2: a cardinal number with its grouping, sign, decimal comma and ordinal signs.
inline constexpr const char* CardinalPatternList[] = {"##NUM##", ",", "-", " ", ".", "\xAA", "\xB0", "\xBA"};
// Class 2: digits only.
inline constexpr const char* DigitPatternList[] = {"##NUM##"};
// Class 7: ordinals and days.
inline constexpr const char* OrdinalPatternList[] = {"##NUM##", ".", "\xAA", "\xB0", "\xBA", "a", "o"};
// Class 3: the numeric part of a date.
inline constexpr const char* DatePatternList[] = {"##NUM##", "-", "/", ".", "'"};
// Class 4: clock times and durations.
inline constexpr const char* TimePatternList[] = {"##NUM##", "\"", "'", ":", ".", ",", "min"};
// Class 8: fractions.
inline constexpr const char* FractionPatternList[] = {"##NUM##", "/"};
// Class 16: arithmetic; the two-byte comparisons come before their one-byte starts.
inline constexpr const char* ArithmeticPatternList[] = {"##NUM##", "<=", ">=", "<", ">", "+", "-",
                                                        "*",       "x",  "/",  "=", ",", " "};
// Class 18: telephone numbers.
inline constexpr const char* PhonePatternList[] = {"##NUM##", " ", "-", "(", ")", "+", "."};
// Class 21: number series (scores, ranges).
inline constexpr const char* NumberSeriesPatternList[] = {"##NUM##", ":", "-"};
// Class 11: URLs and e-mail addresses.
inline constexpr const char* UrlPatternList[] = {"##ALPHA##", "##NUM##", ".", ":", "//", "@",
                                                 "-",         "_",       "?", "&", "~"};
// Class 10: written words with their inner apostrophes and hyphens.
inline constexpr const char* WordPatternList[] = {"##ALPHA##", "##HIGHAL##", "'",    "-",
                                                  "\x60",      "\x91",       "\x92", "\xB4"};
// Class 14: abbreviation shapes.
inline constexpr const char* AbbreviationPatternList[] = {"##ALPHA##", "'", ".", "-", "/", "\xAA", "\xB0", "\xBA"};
// Class 15: a run of symbols.
inline constexpr const char* SymbolPatternList[] = {"##SYM##"};
// Class 19: the end of a user-dictionary match.
inline constexpr const char* UserDictEndPatternList[] = {"##ALPHA##", "##NUM##", "##SYM##"};
