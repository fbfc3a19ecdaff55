// The hand-checked pronunciations of the demo lexicon: words that the engine's
// Portuguese letter-to-sound rules read wrongly. The rules give every stressed e and
// o without an accent the closed vowel, so the list holds the verb forms whose
// noun twin has the closed vowel (o gosto, eu gosto), frequent words with an open
// vowel, and loan words read the Brazilian way. Everything else is left to the
// rules, which the lexicon does not repeat.
#pragma once
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"

namespace qxvoice {

struct PronCorrection {
    const char* word;    // UTF-8, lower case
    const char* tag;     // PosTagNames name the reading belongs to; "" for every reading
    const char* phones;  // phone names separated by blanks, "." between syllables
};
extern const PronCorrection PronCorrections[];
extern const int PronCorrectionCount;

// The phone string of a row: codes with the syllable marker between syllables.
// False with a message for an unknown name or an empty or too long string.
bool CorrectionPhones(const PronCorrection& row, std::vector<PhoneCode>& phones, std::string* error = nullptr);

}  // namespace qxvoice
