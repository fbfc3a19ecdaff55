// Waveform generation work areas of a channel: coded and decoded unit samples,
// neighbour units for smoothed joins, the grains of the overlap-add, the window
// table and the period carried to the next unit. Everything lives in the channel
// record, so no chunk allocates memory.
#pragma once
#include <cstdint>

#include "backend/unit_index.h"
#include "backend/unit_list.h"

struct DbFile;

constexpr int kCodedByteBufferSize = 32767;      // the largest coded size an int16 holds
constexpr int kDecodedSampleBufferSize = 36373;  // a whole unit and the decoder's lead-in
constexpr int kUnitSampleBufferSize = 34453;     // the samples of one unit
constexpr int kOpusFrameLimit = 960;             // samples one decode call may return
constexpr int kMaxUnitPeriods = 255;             // a pitch-mark count is one byte
// A period is stored divided by 4 in one byte, so none is longer than 1020 samples;
// the held-back tail of a unit is one period.
constexpr int kMaxPeriodSamples = 4 * 255;
constexpr int kCarrySamples = kMaxPeriodSamples;

// Raised-cosine window in Q14 (16384 = 1.0): the rising half, then the falling half.
constexpr int kWindowHalf = 4096;
constexpr int kWindowSize = 2 * kWindowHalf;
constexpr int kQ14One = 16384;

// One grain of the pitch-synchronous overlap-add: the periods left and right of a
// pitch mark that lies at start + left in the unit's samples.
struct PsolaSegment {
    int32_t start;
    int32_t left;
    int32_t right;
    int32_t speedFactor;  // (d / 2 + 10000) / d for the duration rate d
    int32_t pitchRate;
};

// A database unit read next to the current one for a smoothed join.
struct NeighbourUnit {
    UnitListEntry entry;
    UnitRecord record;
    int16_t samples[kUnitSampleBufferSize];
    int16_t periods[kMaxUnitPeriods];
    int16_t periodCount;  // 0 when the unit could not be read
};

struct WaveformWork {
    uint8_t coded[kCodedByteBufferSize];
    int16_t decoded[kDecodedSampleBufferSize];
    int16_t packetSamples[kOpusFrameLimit];  // a packet that would overrun decoded[]
    // The current unit: its samples, the smoothed samples being built, and the
    // pitch periods that go with unitSamples (periodCount 0: read them from the
    // unit's pitch-mark file).
    int16_t unitSamples[kUnitSampleBufferSize];
    int16_t smoothed[kUnitSampleBufferSize];
    int16_t periods[kMaxUnitPeriods];
    int16_t periodCount;
    NeighbourUnit leftNeighbour;
    NeighbourUnit rightNeighbour;
    PsolaSegment segments[kMaxUnitPeriods];
    int16_t segmentCount;
    // The last period of the previous unit, held back to be cross-faded into the
    // next one; tailLength is 0 after a pause and at a phrase start.
    int16_t carry[kCarrySamples];
    int16_t tailLength;
    int16_t window[kWindowSize];
    uint8_t windowReady;
    // Text position of the last word placed in the sync information; pauses get it.
    int32_t lastTextStart;
    int32_t lastTextEnd;
    // Unit-dump mode: each phrase's unit list goes to unitDumpFile (its field labels
    // to the text log unitDumpText) and no audio is made. unitDumpFailed is set when a
    // record could not be written, and no further record is written then.
    uint8_t unitDumpFlag;
    uint8_t unitDumpFailed;
    DbFile* unitDumpFile;
    DbFile* unitDumpText;
};

// The window table of the channel, filled on first use.
const int16_t* Unit_Window(WaveformWork* work);
