// The plain-word reader, the last link of the recogniser chain: a written word is
// cut where its case changes (unless it has a known name shape) and at hyphens and
// apostrophes that a context test accepts, and its pieces become tokens.
#pragma once
#include <cstdint>

struct TPP;
struct TokenSpan;

// Reads the word at the position: its length, 0 stop (the list is full), -1 no word
// here. A single letter right behind a number, or a capital right before a digit,
// is one spelled token. Otherwise each piece of the word becomes plain-word tokens,
// every piece but the last ending in a word-piece token, all with the word's
// offsets; a word of the word list "wab.txt2" gives its last token 1 + its row.
int32_t ReadPlainWord(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);

// Writes the next piece of word into piece (a work text; possibly empty) and returns
// the number of bytes of word it used. Leading non-letters are used up without
// producing anything. A piece ends before a capital that follows a lower-case letter
// unless the word has a name shape there, at a hyphen or apostrophe that its test
// accepts, and before a non-letter that no letter follows; any other non-letter
// stays in the piece with the letter after it.
int SplitMixedWord(const char* word, char* piece, TPP* tpp);

// Whether a word is cut at a hyphen after its first n bytes (the piece so far):
// 1 when it starts in upper case (flag set) and those bytes are capitals (CD-ROM),
// or else when the piece holds no vowel; 0 when it holds one (guarda-chuva). Where
// the answer would be 1 for a one-byte piece, only the "t" of "t-shirts" stays.
int NormUpperPrefixContext(int flag, const char* word, const char* piece, int n);
