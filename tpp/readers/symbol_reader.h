// The symbol recogniser: a run of punctuation and symbol bytes, each either spoken
// by its Portuguese name as a class-15 token or left unspoken, in which case it
// gives the token before it the punctuation class of the byte as its boundary code.
#pragma once
#include <cstdint>

#include "tpp/keyed_tables.h"

struct TPP;
struct TokenSpan;

// Every byte of the symbol class with its name and reading class, sorted by byte
// (binary search with SearchSymbolName). Reading class 0: not spoken; 1 and 2:
// spoken by the name.
constexpr int kSymbolNameCount = 85;
constexpr int16_t kSymbolSilent = 0;
constexpr int16_t kSymbolSpoken = 1;
constexpr int16_t kSymbolSpokenAlways = 2;
extern const SymbolNameRow SymbolNameTable[kSymbolNameCount];

// Reads the symbols at the position: the bytes read (the run's length, or through
// the ")" of a skipped parenthesised group), 0 to stop the chain (a refused token
// append), -1 when no symbol starts here. A symbol repeated in a row counts once.
// The text starts at the position; offset is that position in the chain's text.
//
// Parenthesised groups: with the record's parenthesis character number 0 every
// closed group is skipped, with n > 0 every closed group shorter than n bytes; a
// group that holds an in-band control pair is always read, so no mark, pause or
// break inside it is lost.
int32_t ReadSymbol(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);

// The reading of a symbol that depends on the words around it, for the rows of
// "&", "/" and the masculine ordinal sign; text is the text at the symbol. 1 when
// out (a work text) holds the reading to use (empty: the symbol is silent and the
// last token's boundary code becomes the slash code), 0 when the table name is
// used. The last three tokens are analysed; a failing analysis gives 0.
//  - "&": "end" before "T" (AT&T), "e" before one capital consonant (P&G), else
//    "e comercial".
//  - "/": "barra" after a word that is not a numeral and before a digit (item/5);
//    the table name with fewer than two tokens or after a numeral; otherwise
//    silent (between "sim" and its opposite), as it is after three analysed words when the last carries a
//    boundary code.
//  - the ordinal sign after three analysed words: "graus" when the last token ends
//    a number of two or more, else "grau".
int NormSymbolWord(TPP* tpp, const SymbolNameRow* row, const char* text, char* out);
