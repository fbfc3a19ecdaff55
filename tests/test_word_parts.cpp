// English phone conversion and the English readings of a word (trees or letter
// names), and the roads of a hyphen part.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "analysis/word_parts.h"
#include "english_support.h"
#include "phone_text.h"

namespace {

using qxtest::EnglishTrees;
using qxtest::PhoneBytes;

TEST(ConvertPhoneCodes, EnglishCodesBecomeEnginePhones) {
    struct Case {
        std::vector<uint8_t> english;
        int result;
        const char* phones;
    };
    const Case cases[] = {
        {{2, 51}, 1, "AN1"},             // 51 nasalises the code before it
        {{51, 2}, 1, "A1"},              // and does nothing at the start
        {{4, 51, 5, 51, 44, 51}, 1, "EN0 EN1 IN0"},
        {{47, 51}, 1, "K"},              // a code without a nasal form stays
        {{14}, 1, "A0 . IH0"},           // a diphthong split by a syllable boundary
        {{72, 83, 22}, 1, "U1 . AX0 J E1 . AX0"},
        {{106, 107}, 1, ". #"},
        {{65, 66, 85}, 1, "R R ZH"},
        {{}, 1, ""},
        {{86}, 0, ""},                   // unknown: nothing after the codes before it
        {{2, 86, 5}, 0, "A1"},
        {{2, 100}, 0, "A1"},
        {{2, 108}, 0, "A1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.english));
        std::vector<uint8_t> english = c.english;
        english.push_back(0);
        char phones[kPhoneStringFieldSize];
        std::memset(phones, 0x55, sizeof phones);
        EXPECT_EQ(ConvertPhoneCodes(phones, english.data()), c.result);
        EXPECT_EQ(std::string(phones), PhoneBytes(c.phones));
    }
}

// 64 codes at most: a reading is written only when all of it fits, and nothing
// after it; an unknown code after the cut still fails the conversion.
TEST(ConvertPhoneCodes, KeepsWithinSixtyFourCodes) {
    std::string diphthongs;
    for (int k = 0; k < 21; ++k) diphthongs += "A0 . IH0 ";
    struct Case {
        std::vector<uint8_t> english;
        int result;
        std::string phones;
    };
    // 21 diphthongs of three codes each fill 63 codes; then what follows them.
    auto after = [](std::initializer_list<uint8_t> tail) {
        std::vector<uint8_t> codes;
        codes.reserve(21 + tail.size());
        for (int k = 0; k < 21; ++k) codes.push_back(14);
        for (uint8_t code : tail) codes.push_back(code);
        return codes;
    };
    const std::vector<uint8_t> fits = after({});
    const std::vector<uint8_t> over = after({14, 2, 51});  // no room for three; A1 would fit
    const std::vector<uint8_t> exact = after({2});         // the 64th code
    const std::vector<uint8_t> unknown = after({14, 2, 51, 86});
    const Case cases[] = {
        {fits, 1, diphthongs},
        {over, 1, diphthongs},
        {exact, 1, diphthongs + "A1"},
        {unknown, 0, diphthongs},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> english = c.english;
        english.push_back(0);
        char phones[kPhoneStringFieldSize];
        EXPECT_EQ(ConvertPhoneCodes(phones, english.data()), c.result);
        EXPECT_EQ(std::string(phones), PhoneBytes(c.phones));
    }
}

WordPronState StateWith(const char* text) {
    WordPronState state{};
    std::strncpy(state.text, text, sizeof state.text - 1);
    return state;
}

TEST(ForeignWordToPhones, TreesOrLetterNames) {
    EnglishTrees trees;
    ASSERT_TRUE(trees.loaded());
    struct Case {
        const char* text;
        const char* token;
        int spell;
        const char* phones;
    };
    const Case cases[] = {
        {"mouse", "mouse", 0, "M A1 W S"},
        {"e-mail", "e-mail", 0, "I1 ~ M E1 . IH0 L"},
        {"ibm", "Ibm", 0, "I1 B M"},
        {"gym", "gym", 0, "G I0 M"},             // y counts as a vowel here
        // Letter names: three letters all in capitals, one letter, no vowel, or asked.
        {"ibm", "IBM", 0, "A1 J # B I1 # EH1 M"},
        {"a", "a", 0, "E1 J"},
        {"xpt", "xpt", 0, "EH1 K S # P I1 # T I1"},
        {"mouse", "mouse", 1, "EH1 M # O1 # J U1 # EH1 S # I1"},
        // The trees cannot read it: English letter names.
        {"zoo", "zoo", 0, "Z I1 # O1 # O1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.token) + " " + std::to_string(c.spell));
        WordPronState state = StateWith(c.text);
        EXPECT_EQ(ForeignWordToPhones(&state, c.spell, c.token), 1);
        EXPECT_EQ(std::string(state.phones), PhoneBytes(c.phones));
    }
}

TEST(ForeignWordToPhones, KeepsAFixedReading) {
    WordPronState state = StateWith("an");
    const std::string fixed = PhoneBytes("AX0 N");
    std::memcpy(state.phones, fixed.c_str(), fixed.size() + 1);
    EXPECT_EQ(ForeignWordToPhones(&state, 1, "an"), 1);
    EXPECT_EQ(std::string(state.phones), fixed);
}

TEST(EngWordPronunciation, LetterNamesCarryOriginP) {
    EnglishTrees trees;
    ASSERT_TRUE(trees.loaded());
    WordPronState state = StateWith("zoo");
    EXPECT_EQ(EngWordPronunciation(&state), 1);
    EXPECT_EQ(std::string(state.phones), PhoneBytes("Z I1 # O1 # O1"));
    EXPECT_EQ(std::string(state.origin), "PPPPPP");

    WordPronState read = StateWith("hello");
    EXPECT_EQ(EngWordPronunciation(&read), 1);
    EXPECT_EQ(std::string(read.phones), PhoneBytes("HH EH1 L OH1 W"));
}

}  // namespace
