#include "engine/sample_coders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// --- Reference decoders (ITU-T G.711 and Dialogic ADPCM), independent of the coders ---

int AlawToLinear(uint8_t byte) {
    int a = byte ^ 0x55;
    int t = (a & 0x0F) << 4;
    int segment = (a & 0x70) >> 4;
    if (segment == 0)
        t += 8;
    else
        t = (t + 0x108) << (segment - 1);
    return (a & 0x80) ? t : -t;
}

int UlawToLinear(uint8_t byte) {
    int u = ~byte & 0xFF;
    int t = (((u & 0x0F) << 3) + 132) << ((u & 0x70) >> 4);
    return (u & 0x80) ? 132 - t : t - 132;
}

// Step table and index changes written out independently of the coder's copy, so a
// wrong entry on either side makes the decoder lose track of the coder.
const int kSteps[49] = {16,  17,  19,  21,  23,  25,  28,  31,  34,  37,  41,  45,  50,  55,  60,   66,   73,
                        80,  88,  97,  107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279,  307,  337,
                        371, 408, 449, 494, 544, 598, 658, 724, 796, 876, 963, 1060, 1166, 1282, 1408, 1552};
const int kIndexChange[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

struct AdpcmDecoder {
    int predictor = 0;
    int index = 0;
    bool fullStepAt[49] = {};  // a code with the full-step bit was decoded at this index

    int Nibble(int code) {
        int step = kSteps[index];
        if (code & 4) fullStepAt[index] = true;
        int dq = step / 8;
        if (code & 1) dq += step / 4;
        if (code & 2) dq += step / 2;
        if (code & 4) dq += step;
        predictor += (code & 8) ? -dq : dq;
        if (predictor > 2048) predictor = 2048;
        if (predictor < -2048) predictor = -2048;
        index += kIndexChange[code & 7];
        if (index < 0) index = 0;
        if (index > 48) index = 48;
        return predictor * 16;  // back to the 16-bit scale
    }

    std::vector<int> Decode(const std::vector<uint8_t>& bytes) {
        std::vector<int> samples;
        for (uint8_t b : bytes) {
            samples.push_back(Nibble(b >> 4));
            samples.push_back(Nibble(b & 0x0F));
        }
        return samples;
    }
};

AdpcmState FreshState() {
    AdpcmState s;
    s.predictor = 1234;  // garbage that a continue flag of 0 must clear
    s.stepIndex = 17;
    s.hasCarry = true;
    s.carry = -999;
    return s;
}

// Codes the samples in chunks of the given sizes (continue flag 0 for the first
// chunk, as a request does) and flushes at the end.
std::vector<uint8_t> EncodeChunked(const std::vector<int16_t>& samples, const std::vector<int>& chunks,
                                   AdpcmState* state) {
    std::vector<uint8_t> out(samples.size() / 2 + 2, 0);
    size_t at = 0;
    int written = 0;
    for (size_t k = 0; k < chunks.size(); ++k) {
        written += EncodeAdpcm4Bit(samples.data() + at, out.data() + written, chunks[k], k == 0 ? 0 : 1, state);
        at += static_cast<size_t>(chunks[k]);
    }
    written += FlushAdpcm4Bit(out.data() + written, state);
    out.resize(static_cast<size_t>(written));
    return out;
}

std::vector<int16_t> Sine(int count, double amplitude, double period) {
    std::vector<int16_t> v;
    for (int i = 0; i < count; ++i)
        v.push_back(static_cast<int16_t>(std::lround(amplitude * std::sin(2 * M_PI * i / period))));
    return v;
}

// --- G.711 ---------------------------------------------------------------------------

TEST(G711, KnownCodes) {
    struct Case {
        int16_t sample;
        uint8_t alaw;
        uint8_t ulaw;
    };
    const Case cases[] = {
        {0, 0xD5, 0xFF},      {1, 0xD5, 0xFF},      {-1, 0x55, 0x7F},     {8, 0xD5, 0xFE},
        {16, 0xD4, 0xFD},     {-16, 0x55, 0x7D},    {-17, 0x54, 0x7D},    {255, 0xDA, 0xE7},
        {256, 0xC5, 0xE7},    {-256, 0x5A, 0x67},   {-257, 0x45, 0x67},   {1000, 0xFA, 0xCE},
        {-1000, 0x7A, 0x4E},  {16384, 0xA5, 0x8F},  {32635, 0xAA, 0x80},  {32767, 0xAA, 0x80},
        {-32767, 0x2A, 0x00}, {-32768, 0x2A, 0x00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sample);
        EXPECT_EQ(LinearToAlaw(c.sample), c.alaw);
        EXPECT_EQ(LinearToUlaw(c.sample), c.ulaw);
    }
}

TEST(G711, EveryCodeSurvivesDecodeAndRecode) {
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        auto byte = static_cast<uint8_t>(b);
        EXPECT_EQ(LinearToAlaw(static_cast<int16_t>(AlawToLinear(byte))), byte);
        // 0x7F is mu-law's negative zero; it decodes to 0, which is coded as 0xFF.
        uint8_t ulawBack = byte == 0x7F ? 0xFF : byte;
        EXPECT_EQ(LinearToUlaw(static_cast<int16_t>(UlawToLinear(byte))), ulawBack);
    }
}

// Over all inputs the quantisers are monotonic and stay within their step size, which
// pins down the segment boundaries and the mantissa bits.
TEST(G711, MonotonicWithBoundedError) {
    struct Coder {
        const char* name;
        uint8_t (*encode)(int16_t);
        int (*decode)(uint8_t);
    };
    const Coder coders[] = {
        {"A-law", LinearToAlaw, AlawToLinear},
        {"mu-law", LinearToUlaw, UlawToLinear},
    };
    for (const auto& coder : coders) {
        SCOPED_TRACE(coder.name);
        int previous = -40000;
        int failures = 0;
        for (int s = -32768; s <= 32767 && failures < 5; ++s) {
            int decoded = coder.decode(coder.encode(static_cast<int16_t>(s)));
            // mu-law clips magnitudes above 32635, which adds up to 132 of error.
            int bound = 8 + std::abs(s) / 16 + (std::abs(s) > 32635 ? 132 : 0);
            if (decoded < previous || std::abs(decoded - s) > bound) {
                ADD_FAILURE() << "sample " << s << " decodes to " << decoded << " after " << previous;
                ++failures;
            }
            previous = decoded;
        }
    }
}

// --- 8-bit WAVE samples --------------------------------------------------------------

TEST(Wave8Bit, TruncatesTowardZero) {
    struct Case {
        int16_t sample;
        uint8_t byte;
    };
    const Case cases[] = {
        {0, 128},   {255, 128},   {256, 129},    {-255, 128},   {-256, 127},  {-257, 127},
        {32766, 255}, {32767, 255}, {-32767, 1}, {-32768, 0},   {12800, 178}, {-12800, 78},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sample);
        EXPECT_EQ(LinearToWave8Bit(c.sample), c.byte);
    }
}

// --- ADPCM ---------------------------------------------------------------------------

// The reference decoder, built on its own copy of the tables, must land on the coder's
// predictor and step index after every byte. The signal uses every step size in full:
// noise bursts at amplitudes from near silence to full scale, then a full-scale square
// wave whose step index falls back through silence.
TEST(Adpcm, DecoderTracksTheCoder) {
    std::vector<int16_t> signal;
    uint32_t seed = 12345;
    for (double amplitude = 20; amplitude < 33000; amplitude *= 1.15) {
        for (int i = 0; i < 300; ++i) {
            seed = seed * 1103515245u + 12345u;
            double unit = static_cast<double>(seed >> 8) / (1u << 24) * 2 - 1;
            signal.push_back(static_cast<int16_t>(std::lround(std::min(32767.0, amplitude) * unit)));
        }
    }
    for (int i = 0; i < 400; ++i) signal.push_back((i / 8) % 2 ? -32768 : 32767);
    signal.insert(signal.end(), 200, 0);
    AdpcmState state;
    ResetAdpcm(&state);
    AdpcmDecoder decoder;
    bool visited[49] = {};
    for (size_t i = 0; i + 1 < signal.size(); i += 2) {
        uint8_t byte;
        ASSERT_EQ(EncodeAdpcm4Bit(&signal[i], &byte, 2, 1, &state), 1);
        decoder.Nibble(byte >> 4);
        decoder.Nibble(byte & 0x0F);
        ASSERT_EQ(decoder.predictor, state.predictor) << "byte " << i / 2;
        ASSERT_EQ(decoder.index, state.stepIndex) << "byte " << i / 2;
        visited[state.stepIndex] = true;
    }
    for (int i = 0; i < 49; ++i) {
        EXPECT_TRUE(visited[i]) << "step index " << i << " never reached";
        EXPECT_TRUE(decoder.fullStepAt[i]) << "no full step at index " << i;
    }
}

TEST(Adpcm, BitExactCodes) {
    struct Case {
        const char* name;
        std::vector<int16_t> samples;
        std::vector<uint8_t> bytes;
        int predictor;
        int stepIndex;
    };
    const Case cases[] = {
        // Codes alternate 0 and 8 while the predictor moves between 2 and 0.
        {"silence", {0, 0, 0, 0, 0, 0}, {0x08, 0x08, 0x08}, 0, 0},
        // -1 shifted right by 4 stays -1, so the codes start below the predictor.
        {"minus one", {-1, -1, -1, -1}, {0x80, 0x80}, 0, 0},
        {"constant", {16000, 16000, 16000, 16000}, {0x77, 0x77}, 522, 32},
        {"sign change", {16000, -16000, 800, -800}, {0x7F, 0x4C}, -50, 20},
        // The predictor overshoots to 2076, stays at 2048, then steps down by 99.
        {"positive full scale", {32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767},
         {0x77, 0x77, 0x74, 0x08}, 1949, 40},
        {"negative full scale", {-32768, -32768, -32768, -32768, -32768, -32768, -32768, -32768},
         {0xFF, 0xFF, 0xFC, 0x80}, -1949, 40},
        {"mixed", {100, -100, 5000, 20000, -30000, 7, -7, 0}, {0x1B, 0x77, 0xF1, 0x80}, 6, 21},
        {"ramp", {1000, 2000, 3000, 4000, 3000, 2000, 1000, 0}, {0x77, 0x52, 0xBA, 0xAB}, 7, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdpcmState state = FreshState();
        std::vector<uint8_t> out(c.samples.size() / 2, 0xEE);
        int n = EncodeAdpcm4Bit(c.samples.data(), out.data(), static_cast<int>(c.samples.size()), 0, &state);
        EXPECT_EQ(n, static_cast<int>(c.bytes.size()));
        EXPECT_EQ(out, c.bytes);
        EXPECT_EQ(state.predictor, c.predictor);
        EXPECT_EQ(state.stepIndex, c.stepIndex);
        EXPECT_FALSE(state.hasCarry);
    }
}

TEST(Adpcm, PredictorAndStepIndexStayInRange) {
    struct Case {
        const char* name;
        std::vector<int16_t> pattern;
        int extreme;  // the predictor limit that this pattern reaches
    };
    const Case cases[] = {
        {"positive", {32767}, 2048},
        {"negative", {-32768}, -2048},
        {"square", {32767, 32767, 32767, -32768, -32768, -32768}, 2048},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdpcmState state;
        ResetAdpcm(&state);
        int lo = 0, hi = 0, maxIndex = 0;
        for (int i = 0; i < 600; ++i) {
            int16_t pair[2] = {c.pattern[(2 * i) % c.pattern.size()], c.pattern[(2 * i + 1) % c.pattern.size()]};
            uint8_t byte;
            ASSERT_EQ(EncodeAdpcm4Bit(pair, &byte, 2, 1, &state), 1);
            lo = std::min<int>(lo, state.predictor);
            hi = std::max<int>(hi, state.predictor);
            maxIndex = std::max<int>(maxIndex, state.stepIndex);
            ASSERT_GE(state.stepIndex, 0);
        }
        EXPECT_GE(lo, -2048);
        EXPECT_LE(hi, 2048);
        EXPECT_TRUE(lo == c.extreme || hi == c.extreme);
        EXPECT_LE(maxIndex, 48);
    }
    // A square wave of full amplitude drives the step index to its top.
    AdpcmState state;
    ResetAdpcm(&state);
    std::vector<int16_t> square;
    for (int i = 0; i < 400; ++i) square.push_back((i / 8) % 2 ? -32768 : 32767);
    std::vector<uint8_t> out(square.size() / 2);
    int maxIndex = 0;
    for (size_t i = 0; i < square.size(); i += 2) {
        EncodeAdpcm4Bit(&square[i], &out[i / 2], 2, 1, &state);
        maxIndex = std::max<int>(maxIndex, state.stepIndex);
    }
    EXPECT_EQ(maxIndex, 48);
}

TEST(Adpcm, UnpairedSampleWaitsWithoutTouchingTheCoder) {
    const int16_t samples[3] = {1000, 2000, 3000};
    AdpcmState three = FreshState();
    AdpcmState two = FreshState();
    uint8_t outThree[2] = {0xEE, 0xEE};
    uint8_t outTwo[2] = {0xEE, 0xEE};
    EXPECT_EQ(EncodeAdpcm4Bit(samples, outThree, 3, 0, &three), 1);
    EXPECT_EQ(EncodeAdpcm4Bit(samples, outTwo, 2, 0, &two), 1);
    EXPECT_EQ(outThree[0], outTwo[0]);
    EXPECT_EQ(outThree[1], 0xEE);
    EXPECT_EQ(three.predictor, two.predictor);
    EXPECT_EQ(three.stepIndex, two.stepIndex);
    EXPECT_TRUE(three.hasCarry);
    EXPECT_EQ(three.carry, 3000);
    EXPECT_FALSE(two.hasCarry);
}

TEST(Adpcm, ContinueFlagZeroDropsTheCarry) {
    const int16_t first[3] = {5000, -5000, 9000};
    const int16_t second[4] = {100, 200, 300, 400};
    AdpcmState state = FreshState();
    uint8_t scratch[2];
    EncodeAdpcm4Bit(first, scratch, 3, 0, &state);
    ASSERT_TRUE(state.hasCarry);
    uint8_t restarted[2], fresh[2];
    EXPECT_EQ(EncodeAdpcm4Bit(second, restarted, 4, 0, &state), 2);
    AdpcmState other = FreshState();
    EXPECT_EQ(EncodeAdpcm4Bit(second, fresh, 4, 0, &other), 2);
    EXPECT_EQ(restarted[0], fresh[0]);
    EXPECT_EQ(restarted[1], fresh[1]);
    EXPECT_EQ(state.predictor, other.predictor);
    EXPECT_EQ(state.stepIndex, other.stepIndex);
}

// However a request's samples are cut into chunks, the stream is the one a single
// call over all samples gives, plus the flushed last sample, and no sample is lost.
TEST(Adpcm, ChunkedStreamKeepsEverySample) {
    struct Case {
        const char* name;
        std::vector<int> chunks;
    };
    const Case cases[] = {
        {"one even chunk", {200}},
        {"one odd chunk", {201}},
        {"even chunks", {100, 50, 50}},
        {"odd then odd", {101, 99}},
        {"odd then even", {101, 100}},
        {"many odd", {1, 3, 5, 7, 9, 11, 13, 151}},
        {"single samples", std::vector<int>(31, 1)},
        {"empty chunks between", {0, 7, 0, 0, 4, 0, 1}},
        {"odd total in pieces", {33, 34, 35, 36, 37}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int total = 0;
        for (int n : c.chunks) total += n;
        std::vector<int16_t> samples = Sine(total, 12000, 37.3);

        AdpcmState chunked = FreshState();
        std::vector<uint8_t> bytes = EncodeChunked(samples, c.chunks, &chunked);
        EXPECT_EQ(static_cast<int>(bytes.size()), (total + 1) / 2);
        EXPECT_FALSE(chunked.hasCarry);

        // The same samples with the padding zero appended, in one call.
        std::vector<int16_t> padded = samples;
        if (total % 2) padded.push_back(0);
        AdpcmState whole = FreshState();
        std::vector<uint8_t> reference(padded.size() / 2);
        EncodeAdpcm4Bit(padded.data(), reference.data(), static_cast<int>(padded.size()), 0, &whole);
        EXPECT_EQ(bytes, reference);
        EXPECT_EQ(chunked.predictor, whole.predictor);
        EXPECT_EQ(chunked.stepIndex, whole.stepIndex);

        AdpcmDecoder decoder;
        std::vector<int> decoded = decoder.Decode(bytes);
        ASSERT_EQ(static_cast<int>(decoded.size()), total + total % 2);
        EXPECT_EQ(decoder.predictor, chunked.predictor);
        EXPECT_EQ(decoder.index, chunked.stepIndex);
        // After the coder has adapted its step, the decoded stream follows the input.
        for (int i = 40; i < total; ++i) {
            if (std::abs(decoded[i] - samples[i]) > 2500) {
                ADD_FAILURE() << "sample " << i << ": " << decoded[i] << " vs " << samples[i];
                break;
            }
        }
    }
}

TEST(Adpcm, FlushWritesOnlyAWaitingSample) {
    AdpcmState state;
    ResetAdpcm(&state);
    uint8_t out[2] = {0xEE, 0xEE};
    EXPECT_EQ(FlushAdpcm4Bit(out, &state), 0);
    EXPECT_EQ(out[0], 0xEE);

    const int16_t one = 16000;
    EXPECT_EQ(EncodeAdpcm4Bit(&one, out, 1, 0, &state), 0);
    EXPECT_EQ(out[0], 0xEE);
    EXPECT_EQ(FlushAdpcm4Bit(out, &state), 1);
    // 16000 codes as 7 (predictor 30); the padding zero then codes as 0xB.
    EXPECT_EQ(out[0], 0x7B);
    EXPECT_FALSE(state.hasCarry);
    EXPECT_EQ(FlushAdpcm4Bit(out + 1, &state), 0);
    EXPECT_EQ(out[1], 0xEE);
}

}  // namespace
