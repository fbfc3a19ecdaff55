// Coded numbers of the lexicon's entry contents: small numbers in one or two bytes
// that are never 0 (the record terminator) or 255 (the field terminator).
//   128             stands for 0
//   1 .. 127        stand for themselves
//   b >= 129, n     stand for (b AND 127) x 128 + (n AND 127)
// Shared by the engine's entry decoder and the data writer's entry encoder.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint8_t kCodedZeroByte = 128;
// The largest number two bytes can hold without a first byte of 255.
constexpr int32_t kCodedNumberMax = 126 * 128 + 127;

// Writes the bytes of value into out (room for 2) and returns their count; 0 for a
// value outside 0 .. kCodedNumberMax.
int EncodeCodedNumber(int32_t value, uint8_t out[2]);

// Reads one coded number from the available bytes and returns the bytes it took
// (1 or 2); 0 when the first byte is 0 or 255, or when a two-byte number lacks its
// second byte. *value is set only on success.
int DecodeCodedNumber(const uint8_t* bytes, size_t available, int32_t* value);
