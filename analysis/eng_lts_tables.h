// The code tables and the feature vector of the English letter-to-sound trees: how a
// tree's output code becomes English phone codes, how each English phone code
// becomes engine phone codes, and what a tree sees of a letter. The engine's
// conversion reads them, and the data writer inverts them to write English trees
// from engine phones (or learns trees on the same features), so the two always agree.
#pragma once
#include <cstdint>

#include "analysis/phone_inventory.h"

// Tree output codes 1-112; 1 is a silent letter, 113 and above are no output.
constexpr int kEngLtsOutputCodeCount = 113;
constexpr int16_t kEngLtsSilent = 1;
constexpr int16_t kEngLtsLastOutput = 112;

struct EngLtsOutput {
    uint8_t count;     // English phone codes written: 0 (silent), 1 or 2
    uint8_t codes[2];
};
// Indexed by output code.
extern const EngLtsOutput EngLtsOutputMap[kEngLtsOutputCodeCount];

// English phone codes 1-85, 106 and 107.
constexpr int kEnglishPhoneCodeCount = 108;
// Writes nothing itself: it nasalises the engine code written just before it.
constexpr uint8_t kEnglishNasalCode = 51;

struct EnglishPhoneConversion {
    uint8_t count;          // engine codes written; 0 for 51 and for unknown codes
    PhoneCode codes[3];
};
// Indexed by English phone code.
extern const EnglishPhoneConversion EnglishPhoneTable[kEnglishPhoneCodeCount];

// True for the English codes the conversion knows (1-85, 106, 107).
constexpr bool IsEnglishPhoneCode(int code) { return (code >= 1 && code <= 85) || code == 106 || code == 107; }

// The feature vector of one letter position, shared by the engine's walk and the
// learner of the trees so that both see exactly the same values:
//   0-6  letter codes at i-3 .. i+3 (0 outside the word),
//   7-9  the outputs already predicted for i+1, i+2, i+3 (0 outside the word).
constexpr int kLtsLetterFeatures = 7;
constexpr int kLtsOutputFeatures = 3;
// Letter codes: 1-26 for A-Z and a-z, 28 for the apostrophe, 0 for every other byte.
constexpr int kLtsApostropheCode = 28;

// Letter code of one byte.
int LtsLetterCode(unsigned char c);

// Fills the ten features of position i of the upper-cased word of length n; outputs
// holds the outputs of positions i+1 .. n-1.
void MakeLtsFeatures(int16_t* features, const char* word, int length, int position, const uint8_t* outputs);
