// Fetching and decoding the recorded samples of a unit: its Opus-coded run from
// the ".dat" file, the part of the run the unit entry uses, its volume, and its
// pitch periods from the ".upm" file.
#pragma once
#include <cstdint>

#include "backend/unit_index.h"
#include "backend/unit_list.h"

struct TIB_fixed;
struct TIB_variable;

// Result of Decode_Unit_Opus for a run that is refused.
constexpr int kDecodeRefused = -1;

// Decodes the run of codedBytes bytes (length byte, packet, ...) held in the
// channel's coded buffer with its freshly reset decoder into the decoded buffer.
// Returns the number of samples, or kDecodeRefused when the decoder rejects a
// packet, a packet runs past the end of the run, or the samples would not fit
// the decoded buffer.
int Decode_Unit_Opus(int codedBytes, TIB_variable* channel);

// Scales samples by volume percent, limiting each to -32767..32766.
void Apply_Unit_Volume(int16_t* samples, int count, int volume);

// Reads, decodes, cuts and scales the pcmSize samples of a unit entry into out
// (kUnitSampleBufferSize samples). 1; 0 when the unit cannot be read (no record or
// data file, a refused run, fewer decoded samples than its halves state, or a used
// part longer than the unit), with out holding pcmSize zeros instead.
int Read_Unit_PCM(int16_t* out, const UnitListEntry* entry, TIB_variable* channel, const TIB_fixed* speaker);

// Reads the pmSize pitch periods of a unit entry (one byte each, times 4) into
// periods (kMaxUnitPeriods). Returns their number; 0 when they cannot be read or a
// period is 0. Periods that add up to more than the entry's samples are cut so
// that they end with its last sample.
int Read_Unit_Periods(int16_t* periods, const UnitListEntry* entry, const TIB_fixed* speaker);

// Reads database unit unitNumber of the speaker into record, fills entry from it for
// the entry's phoneMode exactly as the unit list does (keeping the entry's rates),
// and reads its samples into out and its periods into periods. Returns the number
// of periods, or 0 when the unit does not exist or cannot be read.
int Read_Neighbour_Unit(UnitListEntry* entry, UnitRecord* record, int16_t* out, int16_t* periods,
                        int32_t unitNumber, TIB_variable* channel, const TIB_fixed* speaker);
