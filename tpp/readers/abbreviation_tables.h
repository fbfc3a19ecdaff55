// The abbreviation tables: keys and the full words they are read as, shared by the
// abbreviation reader and the measure reader (which must not read "5 min." or
// "5 fig." as a unit when the dotted form is an abbreviation).
#pragma once

#include "tpp/keyed_tables.h"

// Keys ending in one dot, searched case-sensitively.
inline constexpr KeyRow120 AbbrevFinalDotTable[] = {
    {"Pe.", "Padre"},
    {"abr.", "abril"},
    {"ago.", "agosto"},
    {"ca.", "circa"},
    {"esq.", "esquerdo"},
    {"feb.", "fevereiro"},
    {"fev.", "fevereiro"},
    {"jan.", "janeiro"},
    {"jul.", "julho"},
    {"jun.", "junho"},
    {"m\xE9" "d.", "m\xE9" "dico"},
    {"nov.", "novembro"},
    {"out.", "outubro"},
    {"set.", "setembro"},
};
constexpr int kAbbrevFinalDotCount = sizeof(AbbrevFinalDotTable) / sizeof(AbbrevFinalDotTable[0]);
static_assert(kAbbrevFinalDotCount == 14, "the final-dot table has 14 rows");

// PLACEHOLDER until the abbreviation reader lands: the keys ending in a dot,
// searched ignoring case, are filled there; empty, no dotted key is an abbreviation.
inline constexpr KeyRow120 AbbrevDottedTable[] = {
    {"", ""},
};
constexpr int kAbbrevDottedCount = 0;
