// Waveform generation work areas of a channel: coded and decoded unit samples,
// neighbour units for smoothed joins, and the period carried to the next unit.
#pragma once
#include <cstdint>

constexpr int kCodedByteBufferSize = 32767;
constexpr int kDecodedSampleBufferSize = 36373;

struct WaveformWork {
    uint8_t coded[kCodedByteBufferSize];
    int16_t decoded[kDecodedSampleBufferSize];
};
