// Fixed-width rows of the text stage's vocabulary tables (abbreviations, units,
// currencies, operator words, symbol names) and their searches. Every table is passed
// as its first row and its row count; the searches follow the discipline of
// SearchTableRows (linear below 50 rows, binary from 50 rows), and a mode whose low
// 16 bits hold 'I' compares without regard to case.
#pragma once
#include <cstdint>

#include "tpp/string_table.h"

constexpr int kTableKeySize = 30;   // a key of at most 29 bytes and a NUL
constexpr int kTableTextSize = 90;  // a text of at most 89 bytes and a NUL

// A key and the expansion or word that goes with it.
struct KeyRow120 {
    char key[kTableKeySize];
    char text[kTableTextSize];
};
static_assert(sizeof(KeyRow120) == 120, "a KeyRow120 is 120 bytes");

// A key and three texts; each table names its columns (singular, plural and a
// further form, for instance).
struct KeyRow300 {
    char key[kTableKeySize];
    char text[3][kTableTextSize];
};
static_assert(sizeof(KeyRow300) == 300, "a KeyRow300 is 300 bytes");

// A symbol byte, its spoken name and the class that tells the symbol reader whether
// the symbol is spoken.
struct SymbolNameRow {
    uint8_t symbol;
    char name[91];
    int16_t readingClass;
};
static_assert(sizeof(SymbolNameRow) == 94, "a SymbolNameRow is 94 bytes");

// Each search answers the index of the row found, or -1 (at once for a NULL or empty
// key, a NULL table or a count of 0 or less). The string-table searches are in
// tpp/string_table.h.

// The row whose key equals key.
int SearchKeyTable120(const KeyRow120* rows, const char* key, int count, int mode);
// The row whose key equals key.
int SearchKeyTable300(const KeyRow300* rows, const char* key, int count, int mode);
// The row whose key is a prefix of text; a row with an empty key is never taken.
int SearchPrefixTable300(const KeyRow300* rows, const char* text, int count, int mode);
// Always linear: the first row whose first, second or third text (tested in that
// order) equals key; the key column is not compared.
int SearchKeyTable300Any(const KeyRow300* rows, const char* key, int count, int mode);
// The row of a symbol byte (unsigned byte order); the NUL byte is never found.
int SearchSymbolName(const SymbolNameRow* rows, uint8_t symbol, int count);
