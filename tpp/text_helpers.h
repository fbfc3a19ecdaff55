// String and number-shape routines shared by the text-preprocessing readers.
// Texts are single-byte Windows-1252 strings; work texts are 2900-byte buffers.
// Letter, digit and case are the classes of CharClassTable. Unless a routine says
// otherwise, an absent (NULL) text is treated like an empty one.
#pragma once

constexpr int kWorkTextSize = 2900;  // at most 2899 bytes and a terminator

// Whitespace of the text stage: TAB, LF, CR, blank and the no-break space 0xA0.
inline bool IsTextStageWhitespace(char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || static_cast<unsigned char>(c) == 0xA0;
}

// ---- Trimming and editing; in place, each returns its text (NULL stays NULL).

// Removes leading and trailing whitespace; a text of whitespace only becomes empty.
char* TrimBlanks(char* text);
char* TrimLeftBlanks(char* text);
// Removes trailing whitespace, never going before the first byte.
char* TrimRightBlanks(char* text);
// Removes a leading and a trailing run of the byte (a NUL byte removes nothing).
char* TrimChar(char* text, char byte);
// Copies source to out without the bytes of the NUL-terminated set (NULL: none) and
// terminates out; returns the length written. The copy is bounded by out's size:
// at most outSize - 1 bytes are written, the rest of a longer source is dropped.
// out may be source itself.
int RemoveChars(const char* source, char* out, const char* set, int outSize = kWorkTextSize);
// Appends the word and one blank to a work text: 1, or 0 with the text unchanged
// when the text's length plus the word's length plus 1 would reach 2900.
int AppendWord(char* text, const char* word);
// Appends "e " to a work text: 1, or 0 with the text unchanged when its length plus
// 2 would reach 2900.
int AppendConjunctionE(char* text);
// The last byte, 0 for an empty text.
char LastChar(const char* text);

// ---- Tests: 1 or 0; an empty text gives 0.

int IsDigitString(const char* text);
// 1 when nothing but whitespace and in-band marks (a pause, a break or a prosody
// change: 0x9D or 0x8D, then 0x8F or 0x8D) follows up to the end of the text, as
// after the last word of a prepared request, which ends in the appended pause.
int OnlyWhitespaceAndMarksLeft(const char* text);
// 1 for n <= 0, or when the text has at least n bytes and the first n are digits.
int IsDigitPrefix(const char* text, int n);
int IsZeroNumber(const char* text);
// Every byte one of C D I L M V X (whether the letters form a numeral is
// RomanNumeralValue's question).
int IsRomanNumeral(const char* text);
// 1 for n <= 0, or when the text has at least n bytes.
int HasAtLeastBytes(const char* text, int n);
// A capital alone, or a capital followed (past any of . - _ & ') by a letter, after
// which every byte is one of those five or a letter of that letter's case: ABC, Abc,
// A-b. A capital followed only by those five bytes gives 0.
int IsUniformCaseWord(const char* text);
// 1 when every byte is a digit, a comma with a digit on both sides, or a blank or
// full stop that is not the last byte and has a digit on both sides (at the first
// position only a digit after it is needed).
int IsGroupedNumber(const char* text);
// IsGroupedNumber over the first n bytes, byte n-1 counting as the last; 0 when the
// text is shorter than n; n of 0 (or less) gives 1 for a non-empty text.
int IsGroupedNumberPrefix(const char* text, int n);
// 1 when, after one optional leading hyphen, the text holds the separator, the part
// before its first occurrence (trailing whitespace cut) is a grouped number that
// ends at most one byte before the separator, and the following text, after one
// optional hyphen, starts with a digit.
int IsNumberSeparatorNumber(const char* text, char separator, const char* following);
// Cuts the text's trailing whitespace in place, then 1 when it is made of "?" and
// "!" only and holds both.
int IsMixedQuestionExclamation(char* text);
// 1 when the word after leading whitespace is exactly "per". The word ends at
// whitespace, the NUL or an in-band pair 0x9D 0x8F / 0x9D 0x8D; only its first 29
// bytes are looked at.
int NormNextWordIsPer(const char* text);

// ---- Names.

// Whether the capital at the given position inside a word belongs to a known name
// shape (McDonald, eBay, DuBarry, iPhone, YouTube, or a word NormIsCapitalisedName
// takes), so that the word is not split at it.
int NormIsNameShape(const char* word, int position);
// Whether a word has the shape of a name: Mc..., De + a uniform-case word, O'Brien,
// DiCaprio, Davi, De/de + a capital, or a word ending in "a" or "o" other than
// "Aero".
int NormIsCapitalisedName(const char* word);

// ---- Lookups and numbers.

// Index of the first of count strings equal to the key ignoring case (Str_CaseCmp),
// scanning in order; -1 for none, an empty key, or no strings.
int FindStringCaseless(const char* key, const char* const* strings, int count);
// The value of the Roman numeral formed by the first length bytes: a standard
// subtractive numeral in capitals from I to MMMCMXCIX gives 1-3999, anything else
// (lower case, IIII, VV, IC, IXI, MMMM, a text shorter than length) gives 0.
int RomanNumeralValue(const char* text, int length);
