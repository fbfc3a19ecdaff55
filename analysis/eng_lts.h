// English letter-to-sound: the 27 trees of the lexicon's English tree set (one per
// letter A-Z and one for every other byte) predict one output code per letter,
// from the last letter to the first, each prediction seeing the three letters on
// either side and the outputs already predicted for the three letters to its right.
// The outputs become English phone codes (EngLtsOutputMap) and those the engine's
// phone codes (ConvertPhoneCodes).
#pragma once
#include <cstdint>

#include "analysis/eng_lts_tables.h"
#include "analysis/lexicon.h"
#include "analysis/phone_inventory.h"

static_assert(kEngLtsFeatureCount == kLtsLetterFeatures + kLtsOutputFeatures, "seven letters and three outputs");
// The tree of every byte outside A-Z.
constexpr int kEngLtsDefaultTree = 26;

// The longest word the trees read: the letters, their outputs and the English codes
// stay in fixed buffers. Longer words fail the conversion.
constexpr int kEngLtsMaxLetters = 64;
// English phone codes kept by the mapping.
constexpr int kEngLtsMaxEnglishCodes = 65;

// English phone codes of count tree outputs, 0-terminated in english (room for
// kEngLtsMaxEnglishCodes + 1 bytes), with the code-65 rule applied. 0 when an output
// is 0 or above 112 (english then ends after the codes written before it) or when
// every letter is silent.
int MapLtsPhones(uint8_t* english, const uint8_t* outputs, int count);

// Engine phone codes of one word without hyphens, into a 65-byte phone string.
// 1 on success; 0 when the trees give an output that is no phone, every letter is
// silent, or the word is longer than kEngLtsMaxLetters (phones is then unusable).
int EngLetterToSound(char* phones, const char* word);

// The same for a word that may hold hyphens: the parts between hyphens are converted
// one by one and joined with the separator. 1 with a non-empty phone string, else 0
// with an empty one. The result keeps within 64 codes: a separator is written only
// with room for it and one code after it, and a part is cut where the room ends.
int EngWordToPhones(char* phones, const char* word, PhoneCode separator);
