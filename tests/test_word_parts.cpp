// English phone conversion and the English readings of a word (trees or letter
// names), and the roads of a hyphen part.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "analysis/word_parts.h"
#include "english_support.h"
#include "phone_text.h"
#include "writer/pron_test_lexicon.h"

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

// Every entry of the test lexicon is one the encoder accepts, and the lexicon builds.
TEST(PronunciationTestLexicon, EveryEntryEncodes) {
    for (const auto& [word, entry] : qxdata::PronunciationTestEntries()) {
        SCOPED_TRACE(word);
        std::vector<uint8_t> content;
        std::string error;
        EXPECT_TRUE(qxdata::EncodeDicEntry(entry, content, &error)) << error;
    }
    qxdata::LexiconFiles files;
    std::string error;
    EXPECT_TRUE(qxdata::BuildLexicon(qxdata::PronunciationTestLexicon(), {}, files, &error)) << error;
}

struct PartCase {
    const char* label;
    const char* word;        // the word's token text
    int kind;
    int wordTag;
    const char* before;      // the word's phones before the part (phone text)
    const char* part;
    int partTag;
    int foreign;             // the part's ForeignFlag
    int result;
    const char* partPhones;  // left in the part, for the caller to join
    const char* partOrigin;
    const char* after;       // the word's phones afterwards
    char appended;           // origin letter of the codes appended to the word
    int foreignAfter;
};

std::string Repeat(const char* phones, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) text += std::string(phones) + " ";
    return text;
}

TEST(HyphenPartToPhones, RoadsOfAPart) {
    qxtest::PronunciationData data;
    ASSERT_TRUE(data.loaded());
    const std::string casa = "K A1 . Z AH0";
    const std::string long60 = Repeat("P", 60);
    const std::string long63 = Repeat("P", 63);
    const std::string long60Spelled = long60 + "P E1 # T";
    const std::string long63English = long63 + "B";
    const PartCase cases[] = {
        // A part to be spelled follows the word's codes directly, without a joiner.
        {"casa-pt", "casa-pt", 10, kTagUK, casa.c_str(), "pt", kTagUK, 0, 1, "", "",
         "K A1 . Z AH0 P E1 # T E1", 'S', 0},
        // A one-letter clitic that the lexicon knows still goes on, and is spelled.
        {"casa-o", "casa-o", 10, kTagUK, casa.c_str(), "o", kTagUK, 0, 1, "", "", "K A1 . Z AH0 O1", 'S', 0},
        // The whole word is marked to be spelled: the part's letter names are left
        // in the part, English ones only for a foreign part of a '*' entry.
        {"pt-br", "pt-br", 10, kTagR, "", "pt", kTagR, 0, 1, "P E1 # T E1", "SSSSS", "", 0, 0},
        {"cd-rom foreign", "cd-rom", 10, kTagN, "", "cd", kTagN, 1, 1, "S I1 # D I1", "PPPPP", "", 0, 1},
        {"cd-rom", "cd-rom", 10, kTagN, "", "cd", kTagN, 0, 1, "S E1 # D E1", "SSSSS", "", 0, 0},
        {"pt-br foreign", "pt-br", 10, kTagR, "", "pt", kTagR, 1, 1, "P E1 # T E1", "SSSSS", "", 0, 1},
        // A token of kind 23, and an unknown word of one character, are spelled.
        {"kind 23", "ab-cd", 23, kTagN, "", "ab", kTagN, 0, 1, "A1 # B E1", "SSSS", "", 0, 0},
        {"short unknown", "x", 10, kTagUK, "", "x", kTagUK, 0, 1, "SH I1 S", "SSS", "", 0, 0},
        // The part's own lexicon pronunciation, for its tag, or tag 12 when foreign;
        // 'X' for an English entry (class 1), 'E' for any other.
        {"sede verb", "guarda-sede", 10, kTagV, "", "sede", kTagV, 0, 1, "S EH1 . JH IH0", "EEEEE", "", 0, 0},
        {"sede noun", "guarda-sede", 10, kTagN, "", "sede", kTagN, 0, 1, "S E1 . JH IH0", "EEEEE", "", 0, 0},
        {"mac", "mac-book", 10, kTagUK, "", "mac", kTagUK, 1, 1, "M EH1 K", "XXX", "", 0, 1},
        {"silva", "maria-silva", 10, kTagR, "", "silva", kTagR, 1, 1, "S I1 W . V AH0", "EEEEEE", "", 0, 1},
        // No pronunciation for the tag: a class without attribute makes the part
        // foreign, and a foreign name or unknown part is read as English straight
        // into the word; an attribute keeps the part Portuguese.
        {"hello noun", "casa-hello", 10, kTagN, casa.c_str(), "hello", kTagN, 0, 0, "", "", casa.c_str(), 0, 1},
        {"hello org", "casa-hello", 10, kTagORG, casa.c_str(), "hello", kTagORG, 0, 1, "", "",
         "K A1 . Z AH0 HH EH1 L OH1 W", 'F', 1},
        {"apple", "casa-apple", 10, kTagN, casa.c_str(), "apple", kTagN, 0, 0, "", "", casa.c_str(), 0, 0},
        {"bang", "big-bang", 10, kTagR, "B I1 G", "bang", kTagR, 1, 1, "", "", "B I1 G B EN1", 'F', 1},
        {"foreign noun", "big-bang", 10, kTagN, "B I1 G", "bang", kTagN, 1, 0, "", "", "B I1 G", 0, 1},
        // A clitic that no road takes is left to the rules, with empty phones.
        {"clitic", "dar-lhe", 10, kTagV, "D A1 R", "lhe", kTagV, 0, 0, "", "", "D A1 R", 0, 0},
        // Straight into the word, cut where it reaches 64 codes.
        {"spelled, cut", "x-pt", 10, kTagUK, long60.c_str(), "pt", kTagUK, 0, 1, "", "", long60Spelled.c_str(),
         'S', 0},
        {"English, cut", "x-bang", 10, kTagR, long63.c_str(), "bang", kTagR, 1, 1, "", "", long63English.c_str(), 'F', 1},
    };
    for (const PartCase& c : cases) {
        SCOPED_TRACE(c.label);
        WordRecord words[3] = {};
        std::strncpy(words[1].text, c.word, sizeof words[1].text - 1);
        words[1].kind = c.kind;
        words[1].tag = static_cast<uint8_t>(c.wordTag);
        const std::string before = PhoneBytes(c.before);
        std::memcpy(words[1].phones, before.c_str(), before.size() + 1);
        std::memset(words[1].origin, 'A', before.size());
        WordPronState part = StateWith(c.part);
        part.tag = static_cast<uint8_t>(c.partTag);
        part.ForeignFlag = static_cast<uint8_t>(c.foreign);
        std::strcpy(part.phones, "\x55\x55");  // cleared first
        std::strcpy(part.origin, "QQ");

        EXPECT_EQ(HyphenPartToPhones(words, 1, 3, &part), c.result);
        EXPECT_EQ(std::string(part.phones), PhoneBytes(c.partPhones));
        EXPECT_EQ(std::string(part.origin), c.partOrigin);
        EXPECT_EQ(part.ForeignFlag, c.foreignAfter);
        const std::string after = PhoneBytes(c.after);
        EXPECT_EQ(std::string(words[1].phones), after);
        // The word's earlier letters stay; appended codes carry the road's letter.
        const std::string origin = words[1].origin;
        ASSERT_EQ(origin.size(), after.size());
        EXPECT_EQ(origin.substr(0, before.size()), std::string(before.size(), 'A'));
        EXPECT_EQ(origin.substr(before.size()), std::string(after.size() - before.size(), c.appended));
        EXPECT_EQ(words[0].phones[0], 0);
        EXPECT_EQ(words[2].phones[0], 0);
    }
}

// The lexicon pronunciation is cut where the part's phones reach 64 codes.
TEST(LookupDictForm, AppendsWithinSixtyFourCodes) {
    qxtest::PronunciationData data;
    ASSERT_TRUE(data.loaded());
    WordRecord words[1] = {};
    WordPronState part = StateWith("sede");
    part.tag = kTagN;
    const std::string filled = PhoneBytes(Repeat("P", 62));
    std::memcpy(part.phones, filled.c_str(), filled.size() + 1);
    std::memset(part.origin, 'A', filled.size());
    EXPECT_EQ(LookupDictForm(&part, words, 0), 1);
    EXPECT_EQ(std::string(part.phones), filled + PhoneBytes("S E1"));
    EXPECT_EQ(std::string(part.origin), std::string(62, 'A') + "EE");

    WordPronState absent = StateWith("lhe");
    EXPECT_EQ(LookupDictForm(&absent, words, 0), 0);
    EXPECT_EQ(absent.phones[0], 0);
}

}  // namespace
