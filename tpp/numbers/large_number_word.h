// The scale word after a number: "3 mil", "2 milhões", and the abbreviations
// "bi", "mi" (or "M") and "tri" written out, shared by the number, money and
// measure readers.
#pragma once

// Writes the scale word a reader matched after its number into the work text.
// A scale word of the singular or plural lists, or a word beginning with an
// ordinal scale stem, is copied unchanged between blanks. "tri", "bi", "mi" and
// "M" become "trilhão", "bilhão" and "milhão" from the scale list of the form
// row: rows 0 and 2 read the singular, rows 1 and 3 the plural ("dois bilhões").
// Any other word writes nothing. 1, or 0 with the work text unchanged when the
// text would reach its 2900 bytes.
int NormLargeNumberWord(char* work, const char* matched, int formRow);
