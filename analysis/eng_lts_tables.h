// The code tables of the English letter-to-sound trees: how a tree's output code
// becomes English phone codes, and how each English phone code becomes engine phone
// codes. The engine's conversion reads them, and the data writer inverts them to
// write English trees from engine phones, so the two always agree.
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
