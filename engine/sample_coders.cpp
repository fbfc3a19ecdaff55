#include "engine/sample_coders.h"

#include <algorithm>

const int16_t AdpcmStepTable[kAdpcmStepCount] = {
    16,  17,  19,  21,  23,  25,  28,  31,  34,  37,  41,   45,   50,   55,   60,   66,   73,
    80,  88,  97,  107, 118, 130, 143, 157, 173, 190, 209,  230,  253,  279,  307,  337,  371,
    408, 449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1408, 1552,
};

const int8_t AdpcmIndexAdjust[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

namespace {

// Exclusive upper bounds of the A-law segments 0..6 on 13-bit magnitudes; larger
// magnitudes (up to 4095) fall into segment 7.
constexpr int kAlawSegmentEnds[7] = {32, 64, 128, 256, 512, 1024, 2048};

constexpr int kUlawClip = 32635;  // keeps magnitude + bias within 15 bits
constexpr int kUlawBias = 132;

// ADPCM code bits: sign and the three magnitude bits.
constexpr int kCodeSign = 8;
constexpr int kCodeStep = 4;
constexpr int kCodeHalf = 2;
constexpr int kCodeQuarter = 1;


// Codes one sample into a 4-bit code and moves the state as the decoder will.
uint8_t EncodeNibble(int16_t sample, AdpcmState* state) {
    int x = sample >> 4;  // 12-bit sample
    int d = static_cast<int16_t>(x - state->predictor);
    int step = AdpcmStepTable[state->stepIndex];
    int code = 0;
    if (d < 0) code = kCodeSign;
    int m = d < 0 ? -d : d;
    if (m >= step) {
        code |= kCodeStep;
        m -= step;
    }
    if (m >= step / 2) {
        code |= kCodeHalf;
        m -= step / 2;
    }
    if (m >= step / 4) code |= kCodeQuarter;

    int dq = step / 8;
    if (code & kCodeQuarter) dq += step / 4;
    if (code & kCodeHalf) dq += step / 2;
    if (code & kCodeStep) dq += step;
    int predictor = (code & kCodeSign) ? state->predictor - dq : state->predictor + dq;
    state->predictor = static_cast<int16_t>(std::clamp<int>(predictor, kAdpcmPredictorMin, kAdpcmPredictorMax));
    state->stepIndex =
        static_cast<int16_t>(std::clamp<int>(state->stepIndex + AdpcmIndexAdjust[code & 7], 0, kAdpcmMaxStepIndex));
    return static_cast<uint8_t>(code);
}

uint8_t EncodePair(int16_t first, int16_t second, AdpcmState* state) {
    uint8_t high = EncodeNibble(first, state);
    uint8_t low = EncodeNibble(second, state);
    return static_cast<uint8_t>(high << 4 | low);
}

}  // namespace

uint8_t LinearToAlaw(int16_t sample) {
    int value = sample >> 3;  // 13-bit value
    int mask = 0xD5;
    if (value < 0) {
        value = ~value;  // one's complement: -1 becomes 0, so both signs have a zero code
        mask = 0x55;
    }
    int segment = 0;
    while (segment < 7 && value >= kAlawSegmentEnds[segment]) ++segment;
    // Segments 0 and 1 share one step size; from segment 2 on the step doubles.
    int shift = segment < 2 ? 1 : segment;
    int code = segment << 4 | ((value >> shift) & 0x0F);
    return static_cast<uint8_t>(code ^ mask);
}

uint8_t LinearToUlaw(int16_t sample) {
    int value = sample;
    int sign = 0;
    if (value < 0) {
        sign = 0x80;
        value = -value;
    }
    if (value > kUlawClip) value = kUlawClip;
    value += kUlawBias;  // at least 132, so one of bits 7..14 is set
    int exponent = 7;
    while (exponent > 0 && !(value & (0x80 << exponent))) --exponent;
    int mantissa = (value >> (exponent + 3)) & 0x0F;
    return static_cast<uint8_t>(~(sign | exponent << 4 | mantissa));
}

uint8_t LinearToWave8Bit(int16_t sample) { return static_cast<uint8_t>(sample / 256 + 128); }

void ResetAdpcm(AdpcmState* state) {
    state->predictor = 0;
    state->stepIndex = 0;
    state->hasCarry = false;
    state->carry = 0;
}

int EncodeAdpcm4Bit(const int16_t* samples, uint8_t* out, int count, int continueFlag, AdpcmState* state) {
    if (continueFlag == 0) ResetAdpcm(state);
    int written = 0;
    int i = 0;
    if (state->hasCarry && count > 0) {
        out[written++] = EncodePair(state->carry, samples[0], state);
        state->hasCarry = false;
        i = 1;
    }
    for (; i + 1 < count; i += 2) out[written++] = EncodePair(samples[i], samples[i + 1], state);
    if (i < count) {
        // Coded only once its partner arrives, so the nibbles keep the stream order.
        state->carry = samples[i];
        state->hasCarry = true;
    }
    return written;
}

int FlushAdpcm4Bit(uint8_t* out, AdpcmState* state) {
    if (!state->hasCarry) return 0;
    // A zero sample completes the byte: speech ends in silence, so the one extra
    // sample a decoder produces moves toward silence instead of repeating a level.
    out[0] = EncodePair(state->carry, 0, state);
    state->hasCarry = false;
    return 1;
}

int EncodeSamples(SampleCoding coding, const int16_t* samples, int n, uint8_t* dst, AdpcmState* adpcm) {
    switch (coding) {
        case SampleCoding::kPcm16:
            for (int i = 0; i < n; ++i) {
                auto v = static_cast<uint16_t>(samples[i]);
                dst[2 * i] = static_cast<uint8_t>(v & 0xFF);
                dst[2 * i + 1] = static_cast<uint8_t>(v >> 8);
            }
            return 2 * n;
        case SampleCoding::kAlaw:
            for (int i = 0; i < n; ++i) dst[i] = LinearToAlaw(samples[i]);
            return n;
        case SampleCoding::kUlaw:
            for (int i = 0; i < n; ++i) dst[i] = LinearToUlaw(samples[i]);
            return n;
        case SampleCoding::kPcm8:
            for (int i = 0; i < n; ++i) dst[i] = LinearToWave8Bit(samples[i]);
            return n;
        case SampleCoding::kAdpcm: return EncodeAdpcm4Bit(samples, dst, n, 1, adpcm);
    }
    return 0;
}
