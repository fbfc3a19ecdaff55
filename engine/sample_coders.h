// Sample coders: 16-bit linear samples to G.711 A-law and mu-law bytes, to 4-bit
// Dialogic (OKI) ADPCM, and to the unsigned bytes of 8-bit WAVE files.
#pragma once
#include <cstdint>

constexpr int kAdpcmStepCount = 49;
constexpr int kAdpcmMaxStepIndex = kAdpcmStepCount - 1;
// The predictor works on 12-bit samples; its upper limit is 2048, one above the
// largest 12-bit input, and the decoder side must clamp the same way.
constexpr int kAdpcmPredictorMin = -2048;
constexpr int kAdpcmPredictorMax = 2048;

// Dialogic ADPCM step sizes, indexed by the step index 0..48.
extern const int16_t AdpcmStepTable[kAdpcmStepCount];
// Step-index change by the three magnitude bits of a code.
extern const int8_t AdpcmIndexAdjust[8];

// ADPCM coder state of one channel. Bytes hold two samples, so a chunk with an odd
// number of samples leaves its last sample waiting in `carry` until the next chunk
// (or the flush at the end of the text) supplies the second nibble.
struct AdpcmState {
    int16_t predictor;  // 12-bit predicted sample, kAdpcmPredictorMin..kAdpcmPredictorMax
    int16_t stepIndex;  // 0..kAdpcmMaxStepIndex
    bool hasCarry;      // a sample waits in `carry` for its byte
    int16_t carry;
};

uint8_t LinearToAlaw(int16_t sample);
// -32768 is coded like -32767.
uint8_t LinearToUlaw(int16_t sample);
// Byte of an 8-bit unsigned WAVE sample: sample / 256 (truncated toward zero) + 128.
uint8_t LinearToWave8Bit(int16_t sample);

// Predictor and step index 0, no carried sample.
void ResetAdpcm(AdpcmState* state);

// Codes `count` samples, high nibble first, after a sample carried from the previous
// call. A continueFlag of 0 resets the state (including the carry) first. Returns the
// bytes written: (carried + count) / 2, so `out` needs room for (count + 1) / 2 bytes.
// An unpaired last sample is kept in the state and changes nothing else there.
int EncodeAdpcm4Bit(const int16_t* samples, uint8_t* out, int count, int continueFlag, AdpcmState* state);

// Ends a stream: writes the carried sample, if any, as one byte completed with a
// coded zero sample. Returns the bytes written (0 or 1).
int FlushAdpcm4Bit(uint8_t* out, AdpcmState* state);

// Codings of the output streams.
enum class SampleCoding { kPcm16, kAlaw, kUlaw, kAdpcm, kPcm8 };

// Codes n samples into dst (16-bit PCM little-endian); returns the bytes written.
// dst needs 2n bytes for 16-bit PCM, n bytes otherwise.
int EncodeSamples(SampleCoding coding, const int16_t* samples, int n, uint8_t* dst, AdpcmState* adpcm);
