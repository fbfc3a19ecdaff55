/*
 * Looks up rows by key, key prefix, expansion text or symbol byte. The searches first turn down
 * unusable arguments, then hand SearchTableRows a callback that compares one row with the wanted
 * value; SearchKeyTable300Any walks its rows itself. A table long enough for the binary search
 * must therefore keep its rows sorted in the callback's order, or rows that exist are missed.
 */
#include "tpp/keyed_tables.h"

#include <cstddef>
#include <cstdint>

namespace {

bool Usable(const void* rows, const char* key, int count) { return rows && key && key[0] != '\0' && count > 0; }

// The length of a field's text: up to its NUL, or the whole field when it has none.
size_t FieldLength(const char* field, size_t size) {
    size_t n = 0;
    while (n < size && field[n] != '\0') ++n;
    return n;
}

int FieldVsKey(const char* field, size_t size, const char* key, bool ignoreCase) {
    // The row's text goes first, so a negative result means the row sorts before the key; swapping
    // the two would reverse the search direction.
    return CompareTableText(field, size, key, SIZE_MAX, ignoreCase);
}

// A row key that is a prefix of text compares 0; an empty key sorts first and never
// matches.
int PrefixVsText(const char* field, size_t size, const char* text, bool ignoreCase) {
    const size_t length = FieldLength(field, size);
    if (length == 0) return -1;
    // A row key "km" has length 2, so only the first two bytes of "km/h" take part and the row
    // matches.
    return CompareTableText(field, size, text, length, ignoreCase);
}

}  // namespace

int SearchKeyTable120(const KeyRow120* rows, const char* key, int count, int mode) {
    if (!Usable(rows, key, count)) return -1;
    const bool ignoreCase = IsIgnoreCaseMode(mode);
    return SearchTableRows(count, [&](int i) { return FieldVsKey(rows[i].key, kTableKeySize, key, ignoreCase); });
}

int SearchKeyTable300(const KeyRow300* rows, const char* key, int count, int mode) {
    if (!Usable(rows, key, count)) return -1;
    const bool ignoreCase = IsIgnoreCaseMode(mode);
    return SearchTableRows(count, [&](int i) { return FieldVsKey(rows[i].key, kTableKeySize, key, ignoreCase); });
}

int SearchPrefixTable300(const KeyRow300* rows, const char* text, int count, int mode) {
    if (!Usable(rows, text, count)) return -1;
    const bool ignoreCase = IsIgnoreCaseMode(mode);
    return SearchTableRows(count,
                           [&](int i) { return PrefixVsText(rows[i].key, kTableKeySize, text, ignoreCase); });
}

int SearchKeyTable300Any(const KeyRow300* rows, const char* key, int count, int mode) {
    if (!Usable(rows, key, count)) return -1;
    const bool ignoreCase = IsIgnoreCaseMode(mode);
    for (int i = 0; i < count; ++i)
        for (const char* text : rows[i].text)
            if (FieldVsKey(text, kTableTextSize, key, ignoreCase) == 0) return i;
    return -1;
}

int SearchSymbolName(const SymbolNameRow* rows, uint8_t symbol, int count) {
    if (!rows || symbol == 0 || count <= 0) return -1;
    // Both bytes are widened to int first, so 0xA7 against 0x24 gives 167 - 36 = 131 and high
    // bytes sort after ASCII.
    return SearchTableRows(count, [&](int i) { return static_cast<int>(rows[i].symbol) - static_cast<int>(symbol); });
}
