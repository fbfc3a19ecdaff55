/*
 * Finds the table row of a unit from its symbol or its written name, giving a row index, or -1
 * when nothing matches.
 */
#include "tpp/readers/measure_units.h"

#include <cstring>

namespace {

// Comparison is by exact bytes, so "MHz" and "mHz" give different rows.
int FindSymbolIn(const KeyRow300* rows, int count, const char* symbol) {
    if (!symbol || !symbol[0]) return -1;
    for (int i = 0; i < count; ++i)
        if (std::strncmp(rows[i].key, symbol, kTableKeySize) == 0) return i;
    return -1;
}

}  // namespace

int FindUnitSymbol(const char* symbol) { return FindSymbolIn(UnitTable, kUnitTableCount, symbol); }

int FindKiloUnitSymbol(const char* symbol) { return FindSymbolIn(KiloUnitTable, kKiloUnitTableCount, symbol); }

int FindUnitName(const char* name) { return SearchKeyTable300Any(UnitTable, name, kUnitTableCount, 0); }
