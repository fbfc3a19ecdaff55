/*
 * Compares the WAVE and AU headers the engine builds with expected bytes. The exact-byte tests
 * hold whole headers written out by hand. The size test reads back just the length fields, with
 * numbers whose four bytes all matter. Where a buffer is first filled with 0xEE, the bytes a
 * builder should leave alone are checked for that value, so a write past the header or on a
 * refused code shows up.
 */
#include "engine/audio_headers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Reads four bytes lowest first, whatever the host's byte order. The cast to uint32_t comes before
// the shift, since a byte of 0x80 or more shifted by 24 would not fit a signed int.
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

TEST(WaveHeader, ExactBytesOfFiveSamples) {
    struct Case {
        const char* name;
        int code;
        uint32_t dataBytes;
        std::vector<uint8_t> bytes;
    };
    // The RIFF size is header plus data minus the first 8 bytes: 44 + 10 - 8 = 46 (0x2E) for
    // 16-bit, 44 + 5 - 8 = 41 (0x29) for 8-bit, 58 + 5 - 8 = 55 (0x37) for the two companded
    // forms. The odd data length of 5 is stored as it is, without a pad byte.
    const Case cases[] = {
        {"16-bit PCM",
         kWavePcm16,
         10,
         {'R',  'I',  'F',  'F',  0x2E, 0x00, 0x00, 0x00, 'W',  'A',  'V',  'E',  'f',  'm',  't',
          ' ',  0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x22, 0x56, 0x00, 0x00, 0x44, 0xAC,
          0x00, 0x00, 0x02, 0x00, 0x10, 0x00, 'd',  'a',  't',  'a',  0x0A, 0x00, 0x00, 0x00}},
        {"8-bit PCM",
         kWavePcm8,
         5,
         {'R',  'I',  'F',  'F',  0x29, 0x00, 0x00, 0x00, 'W',  'A',  'V',  'E',  'f',  'm',  't',
          ' ',  0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x22, 0x56, 0x00, 0x00, 0x22, 0x56,
          0x00, 0x00, 0x01, 0x00, 0x08, 0x00, 'd',  'a',  't',  'a',  0x05, 0x00, 0x00, 0x00}},
        {"A-law",
         kWaveAlaw,
         5,
         {'R',  'I',  'F',  'F',  0x37, 0x00, 0x00, 0x00, 'W',  'A',  'V',  'E',  'f',  'm',  't',
          ' ',  0x12, 0x00, 0x00, 0x00, 0x06, 0x00, 0x01, 0x00, 0x22, 0x56, 0x00, 0x00, 0x22, 0x56,
          0x00, 0x00, 0x01, 0x00, 0x08, 0x00, 0x00, 0x00, 'f',  'a',  'c',  't',  0x04, 0x00, 0x00,
          0x00, 0x05, 0x00, 0x00, 0x00, 'd',  'a',  't',  'a',  0x05, 0x00, 0x00, 0x00}},
        {"mu-law",
         kWaveUlaw,
         5,
         {'R',  'I',  'F',  'F',  0x37, 0x00, 0x00, 0x00, 'W',  'A',  'V',  'E',  'f',  'm',  't',
          ' ',  0x12, 0x00, 0x00, 0x00, 0x07, 0x00, 0x01, 0x00, 0x22, 0x56, 0x00, 0x00, 0x22, 0x56,
          0x00, 0x00, 0x01, 0x00, 0x08, 0x00, 0x00, 0x00, 'f',  'a',  'c',  't',  0x04, 0x00, 0x00,
          0x00, 0x05, 0x00, 0x00, 0x00, 'd',  'a',  't',  'a',  0x05, 0x00, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Four bytes more than the longest header, so an overrun stays inside the array and can be
        // seen.
        uint8_t out[kWaveHeaderMaxBytes + 4];
        std::memset(out, 0xEE, sizeof out);
        int n = BuildWaveHeader(c.code, c.dataBytes, 5, out);
        // Must stop the test on a mismatch, because n bounds the ranges read below.
        ASSERT_EQ(n, static_cast<int>(c.bytes.size()));
        EXPECT_EQ(WaveHeaderBytes(c.code), n);
        EXPECT_EQ(std::vector<uint8_t>(out, out + n), c.bytes);
        for (size_t i = static_cast<size_t>(n); i < sizeof out; ++i) EXPECT_EQ(out[i], 0xEE) << "byte " << i;
    }
}

// The size fields of a file of n samples, at the header start (zero sizes) and at the
// end of a long file, where every byte of a field is significant.
TEST(WaveHeader, SizeFieldsFollowTheData) {
    struct Case {
        int code;
        uint32_t samples;
        uint32_t dataBytes;
        uint32_t riffSize;
        int factOffset;  // -1: no fact chunk
    };
    // riffSize is dataBytes plus 36, or plus 50 with a fact chunk: 0x0A0B0C0D + 0x32 = 0x0A0B0C3F.
    const Case cases[] = {
        {kWavePcm16, 0, 0, 36, -1},
        {kWavePcm16, 0x00812345, 0x01024680, 0x010246A4, -1},
        {kWavePcm8, 0, 0, 36, -1},
        {kWavePcm8, 0x01020304, 0x01020304, 0x01020328, -1},
        {kWaveAlaw, 0, 0, 50, 46},
        {kWaveAlaw, 0x0A0B0C0D, 0x0A0B0C0D, 0x0A0B0C3F, 46},
        {kWaveUlaw, 0, 0, 50, 46},
        {kWaveUlaw, 0x7F00FF01, 0x7F00FF01, 0x7F00FF33, 46},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << ", samples " << c.samples);
        uint8_t out[kWaveHeaderMaxBytes];
        int n = BuildWaveHeader(c.code, c.dataBytes, c.samples, out);
        ASSERT_EQ(n, c.factOffset < 0 ? 44 : 58);
        EXPECT_EQ(Le32(out + 4), c.riffSize);
        // The data size is the last field of both layouts, so counting back from n finds it at 40
        // or at 54.
        EXPECT_EQ(Le32(out + n - 4), c.dataBytes);
        if (c.factOffset >= 0) {
            EXPECT_EQ(Le32(out + c.factOffset), c.samples);
        }
    }
}

TEST(WaveHeader, UnknownCodeWritesNothing) {
    // 0x10001 equals 1 in its low 16 bits, so it catches a code narrowed to 16 bits before the
    // check.
    const int codes[] = {0, 2, 3, 4, 5, 8, 9, 152, 154, -1, 0x10001};
    for (int code : codes) {
        SCOPED_TRACE(code);
        uint8_t out[kWaveHeaderMaxBytes];
        std::memset(out, 0xEE, sizeof out);
        EXPECT_EQ(BuildWaveHeader(code, 100, 100, out), 0);
        EXPECT_EQ(WaveHeaderBytes(code), 0);
        for (uint8_t b : out) ASSERT_EQ(b, 0xEE);
    }
}

TEST(AuHeader, ExactBytes) {
    struct Case {
        uint32_t dataBytes;
        std::vector<uint8_t> bytes;
    };
    // AU fields are big-endian: 0x01020304 appears as 1, 2, 3, 4. The rows differ just in that
    // size field; the 0x1C before it is the header length, 28.
    const Case cases[] = {
        {0, {'.', 's', 'n', 'd', 0, 0, 0, 0x1C, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0x56, 0x22, 0, 0, 0, 1, 0, 0, 0, 0}},
        {5, {'.', 's', 'n', 'd', 0, 0, 0, 0x1C, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0x56, 0x22, 0, 0, 0, 1, 0, 0, 0, 0}},
        {0x01020304,
         {'.', 's', 'n', 'd', 0, 0, 0, 0x1C, 1, 2, 3, 4, 0, 0, 0, 1, 0, 0, 0x56, 0x22, 0, 0, 0, 1, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataBytes);
        uint8_t out[kAuHeaderBytes + 4];
        std::memset(out, 0xEE, sizeof out);
        BuildAuHeader(c.dataBytes, out);
        EXPECT_EQ(std::vector<uint8_t>(out, out + kAuHeaderBytes), c.bytes);
        for (size_t i = kAuHeaderBytes; i < sizeof out; ++i) EXPECT_EQ(out[i], 0xEE) << "byte " << i;
    }
}

}  // namespace
