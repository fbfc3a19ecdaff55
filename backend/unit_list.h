// The unit list of a phrase: the chosen units and the pauses between them.
#pragma once
#include <cstdint>

#include "backend/unit_index.h"

struct TIB_fixed;
struct TIB_variable;

constexpr int kUnitListCapacity = 1100;

struct UnitListEntry {
    int32_t pitchRate;     // percent
    int32_t durationRate;  // percent
    int32_t volumeRate;    // percent
    int32_t pcmSize;       // samples to output (a pause: samples still to output)
    int16_t unitNumber;    // position in the phrase's selection, -1 for a pause
    int16_t fileIndex;
    int32_t pcmPos;
    const UnitRecord* unit;
    int32_t pmPos;
    uint8_t pmSize;
    int16_t pitchFirst;
    int16_t pitchLast;
    uint8_t phoneMode;  // 0 whole, 1 first half, 2 second half
    uint8_t typeFlag;   // 1 pause, 2 unit
    int16_t word;
    int16_t phone;      // -1 for a pause
    int16_t syncWord;
    int16_t syncItem;
    uint8_t phoneCode;  // 70 for a pause
};

struct UnitList {
    UnitListEntry entries[kUnitListCapacity];
    int16_t count;
};

// 1, or 0 when the list became full.
int Make_Unit_List(UnitList* list, TIB_variable* channel, int firstWord, TIB_fixed* speaker);
void Get_Pause_Length(TIB_variable* channel, int word);
void Dump_Unit_List(TIB_variable* channel, TIB_fixed* speaker);
