// Cutting a written number expression into its number groups, and the check and
// rewrite of a number's thousands and decimal separators into the Portuguese form
// (full-stop or blank thousands, decimal comma).
#pragma once

#include "tpp/text_helpers.h"

// One number group: a work text.
using NumberGroup = char[kWorkTextSize];

// The pattern class is the one of the reader's pattern list; the classes with
// rules of their own are 2 cardinal numbers, 3 numeric dates, 4 clock times,
// 7 ordinals, 13 measures and amounts and 18 telephone numbers; any other class
// (8 fractions, 21 number series, ...) follows the general rules.

// Cuts the number text into groups by the separator rules of the pattern class.
// Clears the n groups, then fills them from *groupCount on; on return *groupCount is
// the number of groups made. *separator (carried between calls, 0 for none) receives
// the separator met, *dash a hyphen (or the en dash met) when the expression ends in
// or goes on with a range dash, and word (room for 2 bytes) "a" when a date's groups
// are joined by hyphens; word is emptied first. Gives the bytes of the text used, or
// -1 when the text does not have the shape of the class, a group would pass 2899
// bytes, or more than n groups would be needed.
int SplitNumberGroups(const char* text, NumberGroup* groups, int n, int patternClass, char* separator,
                      int* groupCount, char* dash, char* word);
// 1 when the pattern class is the date class and the text begins with a hyphen
// (the first entry of the numeric-date list that begins it is "-"): *flag becomes 1
// and word (room for 2 bytes) "a". Otherwise 0 and nothing is written.
int NormHyphenListPrefix(const char* text, int* flag, char* word, int patternClass);
// Checks the number text (at most 2899 bytes) and, when needed, rewrites it in place
// from comma thousands and a decimal point to the Portuguese form: 1 accepted (as
// written or rewritten), 0 refused (the text is then unchanged). Numbers with
// regular full-stop or blank grouping (1.234.567, 1 234, 12,5) stay as written;
// 1,234.56 becomes 1.234,56 and 2.5 becomes 2,5, except that in the cardinal class
// a decimal point is taken only when the following text's next word is "per".
int NormaliseNumberFormat(char* text, int patternClass, const char* following);
// Reads the number text with comma thousands and a decimal point: the integer part
// (its commas written as full stops) and the decimal part go to the two work-text
// outputs, *decimalFlag is 1 when a decimal point was read, and the text is
// rewritten as the integer part followed by a comma and the decimal part, if any.
// 0 (text unchanged) for a byte other than digit, "." and ",", a leading comma, a
// second "." or a "," after the point, an empty decimal part after the point, an
// integer part of two or more bytes starting with "0", a text over 2899 bytes, or,
// in the cardinal class, a decimal part without "per" as the next word of the
// following text.
int SplitDecimalParts(char* integerPart, char* decimalPart, int* decimalFlag, char* text, int patternClass,
                      const char* following);
