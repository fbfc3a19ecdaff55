// Unit joins and prosody modification: the units of the unit list become output
// samples in the channel's staging buffer, cross-faded one period into each other,
// with their pitch and duration changed by pitch-synchronous overlap-add and their
// joins to neighbouring units smoothed with the units that naturally continue them.
#pragma once
#include <cstdint>

#include "backend/unit_list.h"

struct TIB_fixed;
struct TIB_variable;
struct WaveformWork;

// Q14 product of a sample and a window value, truncated toward zero and limited to
// -32767..32766.
int16_t Q14_Product(int32_t sample, int32_t window);
// A sum of two samples limited to -32767..32766 instead of wrapping.
int16_t Saturated_Sum(int32_t a, int32_t b);

// Builds the grains of a unit from its pitch periods (periods[0..count)) into the
// channel's segments: one per mark between two periods, or one for a unit with a
// single mark. Returns the number of segments; 0 when the unit has none.
int Build_Unit_Segments(WaveformWork* work, const UnitListEntry* entry, const int16_t* periods, int count);

// Concatenates the unit samples of entry entryIndex unchanged, cross-fading its first
// period with the period held back from the previous unit. Returns 1.
int Concat_Unit_PCM(TIB_variable* channel, int entryIndex);

// Outputs the unit samples of entry entryIndex at its pitch and duration rates by
// overlap-add of the channel's segments; concatenates when both rates are 100.
// Returns 1.
int Modify_Unit_Prosody(TIB_variable* channel, int entryIndex);

// Smooths the joins of entry entryIndex with its neighbours in the phrase: its
// samples (in the channel's unit samples) are mixed period by period with those of
// the database units that naturally continue its neighbours. Returns the entry, with
// pcmSize, pmSize, pitchFirst, pitchLast and the channel's periods those of the
// smoothed samples; NULL when neither join is smoothed or the unit cannot be read
// (the caller then reads the unit plainly).
UnitListEntry* Smooth_Unit_Join(TIB_variable* channel, TIB_fixed* speaker, int entryIndex);

// Join types of a target's two sides: 0 not smoothed, 1 mixed starting with the
// neighbour alone, 2 mixed starting half and half, 3 not mixed.
int Left_Join_Type(const TIB_variable* channel, const TIB_fixed* speaker, int target, uint8_t phoneMode);
int Right_Join_Type(const TIB_variable* channel, const TIB_fixed* speaker, int target, uint8_t phoneMode);
