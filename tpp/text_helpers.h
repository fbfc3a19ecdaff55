// String and number-shape routines shared by the text-preprocessing readers.
// Texts are single-byte Windows-1252 strings; work texts are 2900-byte buffers.
#pragma once

constexpr int kWorkTextSize = 2900;  // at most 2899 bytes and a terminator

// 1 when every byte is a digit, a comma with a digit on both sides, or a blank or
// full stop that is not the last byte and has a digit on both sides (at the first
// position only a digit after it is needed). 0 for an absent or empty text.
int IsGroupedNumber(const char* text);
// IsGroupedNumber over the first n bytes, byte n-1 counting as the last; 0 when the
// text is shorter than n; n of 0 gives 1 for a non-empty text.
int IsGroupedNumberPrefix(const char* text, int n);
// 1 when, after one optional leading hyphen, the text holds the separator, the part
// before its first occurrence (trailing whitespace cut) is a grouped number that
// ends at most one byte before the separator, and the following text, after one
// optional hyphen, starts with a digit.
int IsNumberSeparatorNumber(const char* text, char separator, const char* following);
