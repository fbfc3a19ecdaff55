// The format functions the engine and the data writer share: the two hashes of the
// lexicon's slot function against published reference values, and the coded numbers
// of entry contents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/coded_number.h"
#include "analysis/lexicon_hash.h"

namespace {

// Reads two hex digits per byte, so "61" becomes the single byte 0x61. The loop needs a full pair:
// an odd last digit is dropped without notice, and an empty string gives an empty vector, which is
// how the zero-length key is made.
std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

TEST(LexiconHash, BothHashesGiveTheReferenceValues) {
    struct Case {
        const char* keyHex;
        uint32_t salt;
        uint32_t lookup2;
        uint32_t s0;
        uint32_t s1;
    };
    // Each key comes with the same three salts. The key lengths are chosen around block edges: 11,
    // 12 and 13 bytes surround the 12-byte block of lookup2, and 32 and 33 sit at and just past a
    // longer one. The keys with bytes of 0x80 and above (e7 e3, e9 ff 80) would give other values
    // if a hash read its input as signed chars.
    const Case cases[] = {
        {"", 0x00000000, 0xbd49d10d, 0x00000000, 0x00000000},
        {"", 0x9e3779b9, 0xad9a0439, 0x1367df5a, 0x95d90059},
        {"", 0x00003039, 0xe690f9fe, 0x72b1966e, 0x902c5dd1},
        {"61", 0x00000000, 0x29eec818, 0x698c12b5, 0xd81f912c},
        {"61", 0x9e3779b9, 0x543af372, 0xabcaed2a, 0xc9ba2b8d},
        {"61", 0x00003039, 0x2750e94b, 0x20e00701, 0x09c0f8dc},
        {"63617361", 0x00000000, 0x34220131, 0x6ab7545d, 0x8c9ebce0},
        {"63617361", 0x9e3779b9, 0xe08ee725, 0x4da79d2d, 0xb4f9c2c9},
        {"63617361", 0x00003039, 0xfa65324e, 0x87c2c339, 0x308f85ef},
        {"6465", 0x00000000, 0x22aaa94a, 0x18397bb6, 0x9b07c2cb},
        {"6465", 0x9e3779b9, 0x6889d65e, 0xae9eb8af, 0x8d1f8427},
        {"6465", 0x00003039, 0x83584c6f, 0x0167e57b, 0x8de80a40},
        {"6162636465666768696a6b", 0x00000000, 0xe52b8e4c, 0xfb49967f, 0x525425aa},
        {"6162636465666768696a6b", 0x9e3779b9, 0x6047e341, 0xe0903a49, 0xcfcfd076},
        {"6162636465666768696a6b", 0x00003039, 0x1c958177, 0xf0ba45e3, 0x04782d7b},
        {"6162636465666768696a6b6c", 0x00000000, 0x0b1b3ea5, 0x9ffac01e, 0xc8b0030b},
        {"6162636465666768696a6b6c", 0x9e3779b9, 0x5349f8d0, 0x3d03f8af, 0x00c8967d},
        {"6162636465666768696a6b6c", 0x00003039, 0xb1dd3c37, 0x96ea17b7, 0x214f6e40},
        {"6162636465666768696a6b6c6d", 0x00000000, 0x3122b031, 0xb7b40ef9, 0x75affd3a},
        {"6162636465666768696a6b6c6d", 0x9e3779b9, 0x5c14fe51, 0xc71bf3d2, 0x5ee1abea},
        {"6162636465666768696a6b6c6d", 0x00003039, 0xb14d6050, 0x9a0b74aa, 0x17ef127c},
        {"696e666f726d61e7e36f", 0x00000000, 0xa3a147c5, 0x3e9385a2, 0x0c190cb3},
        {"696e666f726d61e7e36f", 0x9e3779b9, 0x74095ffa, 0x98339164, 0xbd7975ce},
        {"696e666f726d61e7e36f", 0x00003039, 0xa8ff4aec, 0xac7c52c1, 0x32251523},
        {"3031323334353637383961626364656630313233343536373839616263646566", 0x00000000, 0x2ef1f9e6, 0x38bbe7c2, 0xff086f30},
        {"3031323334353637383961626364656630313233343536373839616263646566", 0x9e3779b9, 0xe7dc7e62, 0x5627cea7, 0x967d3910},
        {"3031323334353637383961626364656630313233343536373839616263646566", 0x00003039, 0x0b0f88ae, 0xba41fd97, 0x810ef0d5},
        {"303132333435363738396162636465663031323334353637383961626364656658", 0x00000000, 0x3dff968c, 0xb61cf723, 0xe0117a32},
        {"303132333435363738396162636465663031323334353637383961626364656658", 0x9e3779b9, 0xc062ebd9, 0x6d9066df, 0x8940097e},
        {"303132333435363738396162636465663031323334353637383961626364656658", 0x00003039, 0x424ec480, 0xe9265467, 0x424fa77a},
        {"e9ff80", 0x00000000, 0x2f4212f6, 0x0878800e, 0x5d12a5cd},
        {"e9ff80", 0x9e3779b9, 0x90debb7f, 0x963e4672, 0x18a8e07b},
        {"e9ff80", 0x00003039, 0x0f0b55af, 0xb66f3352, 0xf0b1e6fc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keyHex) + " salt " + std::to_string(c.salt));
        const std::vector<uint8_t> key = FromHex(c.keyHex);
        // For the empty key the vector's data() may be null, so both hashes are also called with a
        // possibly null pointer and length 0.
        EXPECT_EQ(Lookup2Hash(key.data(), key.size(), c.salt), c.lookup2);
        uint32_t state[kChecksumWords];
        // ChecksumHash reads and overwrites the state, so every word must be set to the salt again
        // before each call. State left from the previous case would act as a different salt. Only
        // the first two words are compared with the table.
        for (uint32_t& w : state) w = c.salt;
        ChecksumHash(key.data(), key.size(), state);
        EXPECT_EQ(state[0], c.s0);
        EXPECT_EQ(state[1], c.s1);
    }
}

// Keys of 29-31 bytes end their checksum tail in the last word, whose low byte the
// length takes: each of those bytes still changes the hash.
TEST(LexiconHash, ChecksumTailBytesOfTheLastWordCount) {
    for (size_t length : {29u, 30u, 31u}) {
        SCOPED_TRACE(length);
        std::vector<uint8_t> key(length, 'a');
        uint32_t base[kChecksumWords] = {};
        ChecksumHash(key.data(), key.size(), base);
        // Length 29 tests byte 28 alone, length 31 tests bytes 28, 29 and 30. Each pass changes
        // one byte of a fresh copy and starts from a zeroed state like the base, so a difference
        // can only come from that byte. It has to show in word 0.
        for (size_t at = 28; at < length; ++at) {
            std::vector<uint8_t> changed = key;
            changed[at] = 'b';
            uint32_t state[kChecksumWords] = {};
            ChecksumHash(changed.data(), changed.size(), state);
            EXPECT_NE(state[0], base[0]) << "byte " << at;
        }
    }
}

TEST(LexiconHash, SlotOfARangeBelowTwoIsZero) {
    // The table is filled with mostly non-zero numbers, so a slot of 0 for every key cannot be put
    // down to a blank table. The range has to decide it.
    const int32_t tab[16] = {5, 9, 3, 7, 1, 2, 4, 6, 8, 10, 11, 12, 13, 14, 15, 0};
    for (uint32_t range : {0u, 1u}) {
        // The initialiser is positional, with the range sixth and the table eighth. A field added
        // or moved in the struct shifts these values without necessarily failing to compile.
        LexiconSlotParams p{0, 77, 16, 28, 16, range, nullptr, tab, nullptr, nullptr};
        for (const char* key : {"", "a", "casa", "informa\xE7\xE3o"})
            EXPECT_EQ(LexiconSlot(p, reinterpret_cast<const uint8_t*>(key), std::string(key).size()), 0u) << key;
    }
}

TEST(CodedNumber, BytesOfEachSize) {
    struct Case {
        int32_t value;
        std::vector<uint8_t> bytes;
    };
    // Numbers 1 to 127 are their own byte. Larger ones split into v / 128 with the top bit set,
    // then v % 128, and a zero part is written as 128. So 133 = 1 * 128 + 5 gives 0x81, 5, while
    // 256 = 2 * 128 + 0 gives 0x82, 128. The largest, 16255 = 126 * 128 + 127, gives 0xFE, 0x7F;
    // one more would need 255 as its first byte.
    const Case cases[] = {
        {0, {128}},         {1, {1}},           {127, {127}},        {128, {0x81, 128}},
        {133, {0x81, 5}},   {216, {0x81, 0x58}}, {255, {0x81, 0x7F}}, {256, {0x82, 128}},
        {16255, {0xFE, 0x7F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        uint8_t out[2] = {0, 0};
        const int n = EncodeCodedNumber(c.value, out);
        ASSERT_EQ(n, static_cast<int>(c.bytes.size()));
        EXPECT_EQ(std::vector<uint8_t>(out, out + n), c.bytes);
        // Starting from -1, which no coded number decodes to, makes a decoder that returns the
        // right length but stores nothing fail the comparison below.
        int32_t back = -1;
        EXPECT_EQ(DecodeCodedNumber(c.bytes.data(), c.bytes.size(), &back), n);
        EXPECT_EQ(back, c.value);
    }
}

TEST(CodedNumber, EveryNumberRoundTripsWithoutZeroOr255) {
    for (int32_t v = 0; v <= kCodedNumberMax; ++v) {
        uint8_t out[2] = {0, 0};
        const int n = EncodeCodedNumber(v, out);
        ASSERT_GE(n, 1) << v;
        // Coded numbers sit inside zero-terminated contents whose fields close with 255, so either
        // byte inside a number would cut the entry short when it is read.
        for (int i = 0; i < n; ++i) ASSERT_TRUE(out[i] != 0 && out[i] != 255) << v;
        int32_t back = -1;
        ASSERT_EQ(DecodeCodedNumber(out, static_cast<size_t>(n), &back), n);
        ASSERT_EQ(back, v);
    }
}

TEST(CodedNumber, RefusedValuesAndBytes) {
    uint8_t out[2];
    for (int32_t v : {-1, kCodedNumberMax + 1, 1 << 20}) EXPECT_EQ(EncodeCodedNumber(v, out), 0) << v;
    struct Case {
        std::vector<uint8_t> bytes;
        const char* why;
    };
    const Case cases[] = {
        {{}, "nothing to read"},
        {{0}, "terminator"},
        {{255}, "field end"},
        {{0x85}, "two-byte number without its second byte"},
    };
    for (const Case& c : cases) {
        // A refusal returns 0 bytes read and must also leave the caller's number alone; 99 shows
        // whether it was overwritten.
        int32_t value = 99;
        EXPECT_EQ(DecodeCodedNumber(c.bytes.data(), c.bytes.size(), &value), 0) << c.why;
        EXPECT_EQ(value, 99) << c.why;
    }
}

}  // namespace
