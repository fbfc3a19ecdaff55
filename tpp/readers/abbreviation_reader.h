// The recogniser of abbreviated words: abbreviations expanded from the tables of
// tpp/readers/abbreviation_tables.h, unit letters after a number (h, m, s), titles
// before names (through the title reader), and acronyms and initials spelled letter
// by letter. Expansions become tokens of class 14, spelled words tokens of class 23.
#pragma once
#include <cstdint>

struct TPP;
struct TokenSpan;

// The link of the recogniser chain: bytes consumed, 0 to stop (token list or the
// 2900-byte output full), -1 when no abbreviation starts at text. offset is the
// position's place in the chain's text.
int32_t ReadAbbreviation(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);

// Results of SearchAbbreviationTables.
constexpr int kAbbrevFound = 1;
constexpr int kAbbrevOutputFull = 0;
constexpr int kAbbrevNotFound = -1;

// Looks the key up in the tables (weekday, final-dot, dotted, exact, caseless, in
// that order, then the unit letters) and appends the expansion and a blank to
// output. following is the text behind the key. When the key's final dots are not
// all part of the row's key, the second-word length (when above 0, else the
// first-word length) is shortened by the dots left out. 1 found, 0 output full,
// -1 not found.
int SearchAbbreviationTables(TPP* tpp, char* output, const char* key, int32_t* firstLength, int32_t* secondLength,
                             const char* following);

// The unit word that a letter after a number stands for (hora, minuto, metro,
// segundo and their plurals, numero, Rua, Aos cuidados), decided by the last token
// of the list and the words that follow. 1 when it appended a word and a blank to
// output, else 0 (also when the word does not fit).
int NormUnitAfterNumber(char* output, const char* key, const char* following, TPP* tpp);

// 1 for a run of single letters joined by one or two full stops or hyphens, ending
// in a letter or a full stop, with at least two letters (U.S., E.U.A, A-B); else 0.
int IsInitialsGroup(const char* word);

// 0: no context keeps an abbreviation from being expanded. Every expansion asks
// it first; a non-zero answer would count as found without writing anything.
int NormAbbrevBlockedHook(char* output, const char* key, const char* following, TPP* tpp);
