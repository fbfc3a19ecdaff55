// Unit selection for one phrase: targets, candidates, costs and the Viterbi search.
// The results (targets, chosen units, record references, target count) stay valid
// until the next phrase is selected; the unit list and waveform steps read them.
#pragma once
#include <cstdint>

#include "backend/unit_index.h"

struct TIB_fixed;
struct TIB_variable;

constexpr int kMaxUnitTargets = 1000;
constexpr int kMaxPositionClasses = 60;
constexpr int kMaxPositionUnits = 30;

// One selection target (6 bytes).
struct UnitTarget {
    uint8_t word;       // word index in the sentence
    uint8_t syllable;   // syllable index in the word
    uint8_t phone;      // phone index in the word
    uint8_t ordinal;    // ordinal of the target within its word
    uint8_t phoneMode;  // 0 whole phone, 1 first half, 2 second half
    uint8_t voiceless;  // 1 when the phone is voiceless
};
static_assert(sizeof(UnitTarget) == 6, "targets are 6 bytes");

// The classes and candidate units of one target.
struct LatticePosition {
    int16_t classCount;
    int16_t mustKeepCount;
    int32_t classes[kMaxPositionClasses];  // must-keep classes first, then the ranked ones
    int32_t units[kMaxPositionUnits];      // candidate units, filled by the search
    int16_t unitCount;
};

// Selection work areas and results of a channel.
struct SelectionWork {
    UnitTarget targets[kMaxUnitTargets];
    LatticePosition positions[kMaxUnitTargets];
    int32_t chosenUnits[kMaxUnitTargets];
    const UnitRecord* records[kMaxUnitTargets];  // chosen record of each target
    UnitRecord recordSlots[kMaxUnitTargets];
    int32_t targetCount;
};

// 1 when units were selected, 0 when the phrase has no target.
int Select_Units(TIB_variable* channel, TIB_fixed* speaker);
