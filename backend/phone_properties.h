// Per-phone properties used by the prosody steps and unit selection: one row per
// phone code 0-79, the phone codes and the boundary types (70-76) alike. The unit
// database index files were built with these classes, so the table is fixed.
#pragma once
#include <cstdint>

constexpr int kPhonePropertyCodes = 80;

// Duration classes: which duration tree predicts a phone.
enum : int8_t {
    kDurationNone = -1,
    kDurationVowel = 0,
    kDurationStop = 1,
    kDurationFricative = 2,
    kDurationAffricate = 3,
    kDurationNasal = 4,
    kDurationApproximant = 5,
};

// Manner of articulation as the half-phone keys see it.
enum : uint8_t {
    kMannerNone = 0,
    kMannerVowel = 1,
    kMannerSonorant = 2,
    kMannerVoicedObstruent = 3,
    kMannerVoicelessObstruent = 4,
};

// One row of the table, for a single code.
struct PhonePropertyRow {
    uint8_t group;           // vowels share a group across stress
    uint8_t identity;
    uint8_t leftClass;       // context classes: stressed vowels map to their unstressed
    uint8_t rightClass;      // code, B and V exchange codes, the boundary types map to
    uint8_t leftHalfClass;   // 70 except 'H', which maps to 0
    uint8_t rightHalfClass;
    uint8_t vowel;           // 1 for vowels
    uint8_t voiced;
    uint8_t stressed;        // 1 for stressed vowels
    int8_t durationClass;    // kDuration*
    uint8_t manner;          // kManner*
};

// The table as separate columns of one entry per code, indexed by phone code.
struct PhonePropertyColumns {
    uint8_t group[kPhonePropertyCodes];
    uint8_t identity[kPhonePropertyCodes];
    uint8_t leftClass[kPhonePropertyCodes];
    uint8_t rightClass[kPhonePropertyCodes];
    uint8_t leftHalfClass[kPhonePropertyCodes];
    uint8_t rightHalfClass[kPhonePropertyCodes];
    uint8_t vowel[kPhonePropertyCodes];
    uint8_t voiced[kPhonePropertyCodes];
    uint8_t stressed[kPhonePropertyCodes];
    int8_t durationClass[kPhonePropertyCodes];
    uint8_t manner[kPhonePropertyCodes];
};

extern const PhonePropertyColumns PhonePropertyTable;

// The row of a code. A code outside 0-79 (a byte that is neither a phone nor a
// boundary type) reads as a row of zeros with durationClass kDurationNone, so that
// no caller indexes past the table with a stray byte. Inline: the selection costs
// ask for rows in their innermost loops.
inline PhonePropertyRow PhoneProperties(int code) {
    if (code < 0 || code >= kPhonePropertyCodes) {
        PhonePropertyRow none{};
        none.durationClass = kDurationNone;
        return none;
    }
    const PhonePropertyColumns& t = PhonePropertyTable;
    return PhonePropertyRow{t.group[code],         t.identity[code],       t.leftClass[code],
                            t.rightClass[code],    t.leftHalfClass[code],  t.rightHalfClass[code],
                            t.vowel[code],         t.voiced[code],         t.stressed[code],
                            t.durationClass[code], t.manner[code]};
}
