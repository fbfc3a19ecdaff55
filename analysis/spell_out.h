// Whether a written token is read letter by letter, and the letter-name readings:
// Portuguese names (the usual reading), English names with origin letters (words
// read as English) and English names alone (the English letter-to-sound fallback).
#pragma once

constexpr int kSpellOnsetCount = 134;
constexpr int kSpellCodaCount = 88;
// Consonant clusters that begin, and that end, ordinary words: an all-capital token
// whose first (last) two letters form one of them next to a vowel reads as a word.
extern const char* const kSpellOnsets[kSpellOnsetCount];
extern const char* const kSpellCodas[kSpellCodaCount];

// 1 when the word is to be read letter by letter, else 0. The tag is not used.
int IsSpelledWord(const char* word, int tag);

// The letter-name readings write at most 64 codes and a 0 byte into phones (65
// bytes) and, with origin letters, as many letters and a 0 into origin. A letter
// name is cut at the 64th code; the marker K goes between two letters while fewer
// than 63 codes are written. They always return 1.

// Portuguese names with origin 'S'; characters without a name are passed over. The
// source text is not used.
int SpellPortugueseLetters(char* phones, const char* word, char* origin, const char* source);
// English names of a-z with origin 'P'; another letter ends the reading.
int SpellEnglishLetters(char* phones, const char* word, char* origin);
// English names of a-z without origin letters; other characters are passed over.
int SpellLettersToNames(char* phones, const char* word);

// The offset subtracted from every copied letter-name code: 0.
int PhoneCodeOffset(int code);
