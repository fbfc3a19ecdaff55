// The unit list of a phrase: the chosen units and the pauses between them.
#pragma once
#include <cstdint>

#include "backend/unit_index.h"
#include "backend/unit_selection.h"  // the phone modes kWholePhone, kFirstHalf, kSecondHalf

struct TIB_fixed;
struct TIB_variable;

constexpr int kUnitListCapacity = 1100;

// Entry kinds and the phone code a pause carries.
constexpr uint8_t kEntryPause = 1;
constexpr uint8_t kEntryUnit = 2;
constexpr uint8_t kPausePhoneCode = 70;
// Samples per millisecond of pause (22, not 22.05), and the pause at a statement
// end and at a sentence start, whatever the speaker's sentence-pause setting.
constexpr int kPauseSamplesPerMs = 22;
constexpr int kSentencePauseSamples = 15159;
// Comma pause in samples when the channel has no speaker record.
constexpr int kDefaultCommaPauseSamples = 4410;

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

// The percent factor of a duration rate d: (d / 2 + 10000) / d, 100 for d = 100,
// 50 for 200, 200 for 50. A rate of 0 or less counts as 100.
int Speed_Factor(int durationRate);

// Sets the fields of entry that come from the unit's record for the phone mode:
// unit, fileIndex, pitchFirst, pitchLast, pcmSize, pcmPos, pmPos, pmSize.
void Fill_Unit_Fields(UnitListEntry* entry, const UnitRecord* record, uint8_t phoneMode);

// Builds the channel's unit list for the current phrase from the selection results:
// the pauses before its words and, after the sentence's last phrase, the final pause.
// 1, or 0 when the list became full.
int Make_Unit_List(UnitList* list, TIB_variable* channel, int firstWord, TIB_fixed* speaker);
// Sets the sentence's pauseSamples to the pause before word, in samples.
void Get_Pause_Length(TIB_variable* channel, int word);
// Appends the records of every entry with samples to the channel's unit-dump file.
void Dump_Unit_List(TIB_variable* channel, TIB_fixed* speaker);
