// English letter-to-sound: features, output mapping, the trees' word walk, and the
// conversion of hyphenated words, on the test data's trees.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "analysis/eng_lts.h"
#include "english_support.h"
#include "phone_text.h"

namespace {

using qxtest::EnglishTrees;
using qxtest::PhoneBytes;

struct WordCase {
    const char* word;
    int result;
    const char* phones;  // phone text; "" for an empty result
};

TEST(EngLetterToSound, ReadsWordsWithTheTestTrees) {
    EnglishTrees trees;
    ASSERT_TRUE(trees.loaded());
    const std::string x33(33, 'x');
    const std::string b64(64, 'b');
    const std::string b65(65, 'b');
    const WordCase cases[] = {
        {"hello", 1, "HH EH1 L OH1 W"},
        {"mac", 1, "M EH1 K"},
        {"mouse", 1, "M A1 W S"},
        {"mail", 1, "M E1 . IH0 L"},       // a diphthong keeps its syllable marker
        {"bang", 1, "B EN1"},              // the nasal code changes the vowel before it
        {"it's", 1, "I1 T S"},             // the apostrophe is silent
        // "Mc" before a vowel is read as "Mac", in either case; not "Mc" alone, and
        // not before a y or a consonant (no vowel after the second letter).
        {"Mcmanor", 1, "M EH1 K M EH1 N OH1 R"},
        {"MCMANOR", 1, "M EH1 K M EH1 N OH1 R"},
        {"mCmanor", 1, "M EH1 K M EH1 N OH1 R"},
        {"Mc", 1, "M K"},
        {"mcq", 1, "M K K"},
        {"mcy", 1, "M K I0"},
        // The tree of E marks the middle E of both silent; between two consonants it
        // is read after all (output 32, E0), next to a vowel letter it stays silent.
        {"bed", 1, "B E0 D"},
        {"bee", 1, "B I1"},
        {"bye", 1, "B I0"},
        {"x", 1, "K S"},                   // only the low byte of the leaf is the output
        {"eh", 0, ""},                     // every letter silent
        {"zoo", 0, ""},                    // the tree of z gives 113, no output
        {"", 0, ""},
        {b64.c_str(), 1, "B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B "
                         "B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B B"},
        {b65.c_str(), 0, ""},              // longer than the trees read
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(c.word);
        char phones[kPhoneStringFieldSize];
        std::memset(phones, 0x55, sizeof phones);
        EXPECT_EQ(EngLetterToSound(phones, c.word), c.result);
        if (c.result == 1) {
            EXPECT_EQ(std::string(phones), PhoneBytes(c.phones));
        }
    }
    // 33 letters of two codes each: the English codes stop at 65, the phones at 64.
    char phones[kPhoneStringFieldSize];
    ASSERT_EQ(EngLetterToSound(phones, x33.c_str()), 1);
    std::string expected;
    for (int k = 0; k < 32; ++k) expected += PhoneBytes("K S");
    EXPECT_EQ(std::string(phones), expected);
}

TEST(EngLetterToSound, FailsWithoutTrees) {
    char phones[kPhoneStringFieldSize];
    EXPECT_EQ(EngLetterToSound(phones, "mac"), 0);
    EXPECT_EQ(phones[0], 0);
}

// The middle-E rule is applied inside the right-to-left walk, so the letter before
// the E sees output 32, not the silent 1 that its tree gave.
TEST(EngLetterToSound, LetterBeforeMiddleESeesTheChangedOutput) {
    using qxdata::EngLtsRule;
    const std::vector<EngLtsRule> b = {
        {{{qxdata::kEngOutputAfter1, {32}}}, "P"},
        {{{qxdata::kEngOutputAfter1, {1}}}, "V"},
        {{}, "B"},
    };
    EnglishTrees trees(qxtest::EnglishTreesWith('B' - 'A', b));
    ASSERT_TRUE(trees.loaded());
    char phones[kPhoneStringFieldSize];
    ASSERT_EQ(EngLetterToSound(phones, "bed"), 1);
    EXPECT_EQ(std::string(phones), PhoneBytes("P E0 D"));
    ASSERT_EQ(EngLetterToSound(phones, "bee"), 1);  // the E stays silent here
    EXPECT_EQ(std::string(phones), PhoneBytes("V I1"));
}

// A tree output 0 is no reading: the conversion fails as for one above 112.
TEST(EngLetterToSound, OutputZeroFails) {
    EnglishTrees trees(qxtest::EnglishTreesWith(kEngLtsDefaultTree, {{{}, "", 0}}));
    ASSERT_TRUE(trees.loaded());
    char phones[kPhoneStringFieldSize];
    EXPECT_EQ(EngLetterToSound(phones, "mac"), 1);
    EXPECT_EQ(EngLetterToSound(phones, "mac1"), 0);
    EXPECT_EQ(EngLetterToSound(phones, "1"), 0);
}

TEST(MakeLtsFeatures, LettersAroundAndOutputsToTheRight) {
    const uint8_t outputs[] = {0, 0, 61, 62, 63, 64};
    struct Case {
        const char* word;
        int position;
        std::vector<int16_t> features;
    };
    const Case cases[] = {
        {"HELLOS", 1, {0, 0, 8, 5, 12, 12, 15, 61, 62, 63}},
        {"HELLOS", 4, {5, 12, 12, 15, 19, 0, 0, 64, 0, 0}},
        {"IT'S", 2, {0, 9, 20, 28, 19, 0, 0, 62, 0, 0}},
        {"Ab1-", 0, {0, 0, 0, 1, 2, 0, 0, 0, 61, 62}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " at " + std::to_string(c.position));
        int16_t features[kEngLtsFeatureCount];
        MakeLtsFeatures(features, c.word, static_cast<int>(std::strlen(c.word)), c.position, outputs);
        EXPECT_EQ(std::vector<int16_t>(features, features + kEngLtsFeatureCount), c.features);
    }
}

TEST(MapLtsPhones, OutputsBecomeEnglishCodes) {
    struct Case {
        std::vector<uint8_t> outputs;
        int result;
        std::vector<uint8_t> english;
    };
    // Output 77 is English code 65; 2 gives 1 (flagged), 25 gives 17 (not flagged).
    const Case cases[] = {
        {{2, 112}, 1, {1, 85}},
        {{15}, 1, {13, 48}},               // two codes
        {{1, 19, 1}, 1, {14}},             // silent letters write nothing
        {{1, 1}, 0, {}},                   // nothing at all
        {{2, 113, 3}, 0, {1}},             // above 112: ends after what came before
        {{2, 0, 3}, 0, {1}},               // 0 is no output either
        {{77}, 1, {66}},                   // 65 at the end
        {{2, 77}, 1, {1, 66}},
        {{2, 77, 25}, 1, {1, 66, 17}},     // flagged before, not flagged after
        {{25, 77, 2}, 1, {17, 65, 1}},
        {{2, 77, 2}, 1, {1, 65, 1}},
        {{77, 25}, 1, {65, 17}},           // nothing before it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.outputs));
        uint8_t english[kEngLtsMaxEnglishCodes + 1];
        std::memset(english, 0x55, sizeof english);
        EXPECT_EQ(MapLtsPhones(english, c.outputs.data(), static_cast<int>(c.outputs.size())), c.result);
        EXPECT_EQ(std::vector<uint8_t>(english, english + std::strlen(reinterpret_cast<char*>(english))), c.english);
    }
    // 40 two-code outputs: 65 codes are kept.
    const std::vector<uint8_t> many(40, 15);
    uint8_t english[kEngLtsMaxEnglishCodes + 1];
    ASSERT_EQ(MapLtsPhones(english, many.data(), 40), 1);
    EXPECT_EQ(std::strlen(reinterpret_cast<char*>(english)), 65u);
}

TEST(EngWordToPhones, JoinsHyphenParts) {
    EnglishTrees trees;
    ASSERT_TRUE(trees.loaded());
    const std::string x31(31, 'x');
    const std::string x32(32, 'x');
    std::string ks31;
    for (int k = 0; k < 31; ++k) ks31 += "K S ";
    const std::string ks32 = ks31 + "K S";
    const struct {
        std::string word;
        int result;
        std::string phones;
    } cases[] = {
        {"e-mail", 1, "I1 ~ M E1 . IH0 L"},
        {"a-b-c", 1, "EH1 ~ B ~ K"},
        {"mac", 1, "M EH1 K"},
        // A hyphen first or last does not split: the word is read whole, hyphen and all.
        {"abc-", 1, "EH1 B K"},
        {"-mail", 1, "M E1 . IH0 L"},
        // Two hyphens in a row: the rest from the second one is the last part.
        {"ab--cd", 1, "EH1 B ~ K D"},
        {"ab--cd-e", 1, "EH1 B ~ K D I1"},
        // A part that fails or reads as nothing empties the result.
        {"e-zoo", 0, ""},
        {"e-eh", 0, ""},
        {"zoo", 0, ""},
        {"eh", 0, ""},
        // 64 codes at most: a separator only with room for it and one code.
        {x31 + "-b", 1, ks31 + "~ B"},
        {x31 + "-bb", 1, ks31 + "~ B"},
        {x31 + "-b-b", 1, ks31 + "~ B"},
        {x32 + "-b", 1, ks32},
        {x32 + "-zoo", 0, ""},             // later parts are still converted
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        char phones[kPhoneStringFieldSize];
        std::memset(phones, 0x55, sizeof phones);
        EXPECT_EQ(EngWordToPhones(phones, c.word.c_str(), kMarkerL), c.result);
        EXPECT_EQ(std::string(phones), PhoneBytes(c.phones));
    }
}

}  // namespace
