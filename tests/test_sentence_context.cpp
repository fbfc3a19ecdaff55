// Sentence words from the token list, and the boundary levels, break adjustments
// and neighbour bytes of the phone contexts.
#include "backend/sentence_context.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "engine/records.h"
#include "tpp/tpp_record.h"

namespace {

// A phone string from names: phone names, "#H" "#I" "#K" "#L" (or any other marker
// letter) for marker bytes, "@n" for a raw byte n.
std::string PhoneBytes(const std::string& names) {
    std::istringstream in(names);
    std::string item, out;
    while (in >> item) {
        if (item[0] == '#') {
            out += item[1];
        } else if (item[0] == '@') {
            out += static_cast<char>(std::stoi(item.substr(1)));
        } else {
            PhoneCode code = PhoneCodeFromName(item.c_str());
            EXPECT_NE(code, 0) << item;
            out += static_cast<char>(code);
        }
    }
    return out;
}

// Phone codes of a phone-name list (no markers).
std::vector<uint8_t> Codes(const std::string& names) {
    std::string bytes = PhoneBytes(names);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

struct WordSpec {
    const char* phones;  // names as for PhoneBytes
    char boundary;
    uint8_t markupBreak = 0;
    uint8_t unitClass = 0;
};

class SentenceContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        int16_t status = 0;
        channel = CreateVariableTIB(&status, 0, 0);
        ASSERT_NE(channel, nullptr);
        s = channel->sentence;
    }
    void TearDown() override { DestroyVariableTIB(channel); }

    TppToken& Token(int i) { return channel->tpp->tokens[i]; }

    void SetToken(int i, const std::string& phoneBytes, const char* text = "w") {
        TppToken& t = Token(i);
        std::memset(t.phones, 0, sizeof t.phones);
        std::memcpy(t.phones, phoneBytes.data(), phoneBytes.size() < sizeof t.phones ? phoneBytes.size() : sizeof t.phones);
        std::snprintf(t.text, sizeof t.text, "%s", text);
    }

    // Words from tokens, one phrase per group of words: groups give the number of
    // words of each phrase in order (empty: the whole sentence is one phrase).
    void Build(const std::vector<WordSpec>& words, std::vector<int> groups = {}) {
        const int n = static_cast<int>(words.size());
        channel->tpp->tokenCount = n;
        s->wordCount = static_cast<int16_t>(n);
        for (int i = 0; i < n; ++i) SetToken(i, PhoneBytes(words[i].phones));
        Make_Word_PhoneList(channel);
        for (int i = 0; i < n; ++i) {
            s->words[i].boundary = words[i].boundary;
            s->words[i].markupBreak = words[i].markupBreak;
            s->words[i].unitClass = words[i].unitClass;
        }
        if (groups.empty()) groups = {n};
        int first = 0;
        s->phraseCount = static_cast<int16_t>(groups.size());
        for (size_t f = 0; f < groups.size(); ++f) {
            s->phrases[f].firstWord = static_cast<int16_t>(first);
            s->phrases[f].wordCount = static_cast<int16_t>(groups[f]);
            s->phrases[f].first = &s->words[first];
            first += groups[f];
        }
    }

    const uint8_t* Ctx(int word, int phone) { return s->words[word].contexts[phone]; }
    uint8_t Position(int word, int phone) { return Ctx(word, phone)[5]; }
    std::vector<uint8_t> Neighbours(int word, int phone) {
        const uint8_t* c = Ctx(word, phone);
        return {c[0], c[1], c[2], c[3], c[4]};
    }
    std::vector<int> Positions(int word) {
        std::vector<int> out;
        for (int p = 0; p < s->words[word].phoneCount; ++p) out.push_back(Position(word, p));
        return out;
    }
    std::vector<int> BreakAdjust(int word) {
        const SentenceWord& w = s->words[word];
        return std::vector<int>(w.breakAdjust, w.breakAdjust + w.phoneCount);
    }

    TIB_variable* channel = nullptr;
    SentenceRecord* s = nullptr;
};

constexpr uint8_t F = kMarkerF;

// Position bytes: left level L, right level R, own left boundary (0x80), own right (0x40).
constexpr int Pos(int left, int right, bool ownLeft = false, bool ownRight = false) {
    return (left << 3) | right | (ownLeft ? 0x80 : 0) | (ownRight ? 0x40 : 0);
}

// ---- Word records from tokens ---------------------------------------------------------

TEST_F(SentenceContextTest, PhoneWalk) {
    struct Case {
        const char* phones;
        const char* expected;  // phone names
        const char* innerBreaks;
        int result;
    };
    const Case cases[] = {
        {"M A1 R", "M A1 R", "000", 1},
        {"A0 #H M A1", "A0 M A1", "100", 1},
        {"A0 #K M", "A0 M", "10", 1},
        {"M #L A1", "M A1", "20", 1},
        {"M #I A1 #I", "M A1", "00", 1},          // I is skipped
        {"#K #H M", "M", "0", 1},                 // markers before any phone change nothing
        {"M #H #L", "M", "2", 1},                 // the later marker wins
        {"M #F A1", "M", "0", 1},                 // a boundary type ends the walk
        {"M #G A1", "M", "0", 1},
        {"M #J A1", "M", "0", 1},
        {"M @60 A1", "M", "0", 1},                // a byte that is no phone string byte
        {"M @77 A1", "M", "0", 1},
        {"M @200 A1", "M", "0", 1},
        {"TH @56", "TH @56", "00", 1},            // the unnamed phone slot is a phone
        {"", "", "", 0},
        {"#I #K", "", "", 0},
        {"@60 M", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phones);
        channel->tpp->tokenCount = 1;
        s->wordCount = 1;
        SetToken(0, PhoneBytes(c.phones));
        EXPECT_EQ(Make_Word_PhoneList(channel), c.result);
        const SentenceWord& w = s->words[0];
        const std::vector<uint8_t> expected = Codes(c.expected);
        ASSERT_EQ(static_cast<size_t>(w.phoneCount), expected.size());
        EXPECT_EQ(std::vector<uint8_t>(w.phones, w.phones + w.phoneCount), expected);
        EXPECT_EQ(std::string(w.innerBreaks, w.innerBreaks + w.phoneCount), c.innerBreaks);
    }
}

// A phone field of 65 phone bytes without a terminator: the copy stops at 65 bytes
// and does not run into the fields after it.
TEST_F(SentenceContextTest, PhoneStringCappedAt65Bytes) {
    struct Case {
        int phones;
        bool terminated;
        int expected;
    };
    const Case cases[] = {{64, true, 64}, {65, false, 65}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phones);
        channel->tpp->tokenCount = 1;
        s->wordCount = 1;
        TppToken& t = Token(0);
        std::memset(t.phones, 0, sizeof t.phones);
        std::memset(t.phones, kPhoneT, static_cast<size_t>(c.phones));
        t.tag = kPhoneA1;  // the byte after the field looks like a phone
        EXPECT_EQ(Make_Word_PhoneList(channel), 1);
        EXPECT_EQ(s->words[0].phoneCount, c.expected);
        EXPECT_EQ(s->words[0].phones[c.expected - 1], kPhoneT);
    }
}

TEST_F(SentenceContextTest, WordFieldsFromTheToken) {
    struct Case {
        const char* text;
        const char* origin;
        int32_t boundary;
        int boundaryCode;
        int english;
        int capital;
    };
    const Case cases[] = {
        {"Casa", "SSSS", 0, 0, 0, 1},
        {"casa", "SSSS", 2, 2, 0, 0},
        {"Zoo", "F", 18, 18, 1, 1},
        {"show", "SSP", 3, 3, 1, 0},
        {"xis", "XSS", 17, 17, 1, 0},
        {"\xC1gua", "SS", 1, 1, 0, 1},  // bit 7 of the character class: a capital
        {"1999", "NNNN", 8, 8, 0, 0},
        {"", "", 4, 4, 0, 0},
        {"abc", "fpx", 0, 0, 0, 0},     // lower-case origin letters are other paths
        // Codes outside 0-18 have no boundary type: the word gets code 0.
        {"a", "S", 19, 0, 0, 0},
        {"a", "S", -1, 0, 0, 0},
        {"a", "S", 65537, 0, 0, 0},     // would be 1 as a 16-bit value
        {"a", "S", 100000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        channel->tpp->tokenCount = 1;
        s->wordCount = 1;
        SetToken(0, PhoneBytes("A1"), c.text);
        TppToken& t = Token(0);
        std::memset(t.origin, 0, sizeof t.origin);
        std::snprintf(t.origin, sizeof t.origin, "%s", c.origin);
        t.boundary = c.boundary;
        t.tag = 37;
        t.wordListRow = 9;
        s->words[0].breakFeature = 77;
        EXPECT_EQ(Make_Word_PhoneList(channel), 1);
        const SentenceWord& w = s->words[0];
        EXPECT_EQ(w.boundaryCode, c.boundaryCode);
        EXPECT_EQ(w.english, c.english);
        EXPECT_EQ(w.capital, c.capital);
        EXPECT_EQ(w.posTag, 37);
        EXPECT_EQ(w.wordListRow, 9);
        EXPECT_EQ(w.breakFeature, 0);
        EXPECT_EQ(w.text, t.text);
        EXPECT_EQ(w.phoneString, t.phones);
    }
}

// An origin field of 65 letters without a terminator is read no further.
TEST_F(SentenceContextTest, OriginLettersReadWithinTheirField) {
    channel->tpp->tokenCount = 1;
    s->wordCount = 1;
    SetToken(0, PhoneBytes("A1"));
    TppToken& t = Token(0);
    std::memset(t.origin, 'S', sizeof t.origin);
    EXPECT_EQ(Make_Word_PhoneList(channel), 1);
    EXPECT_EQ(s->words[0].english, 0);
    t.origin[kPhoneStringSize - 1] = 'P';
    EXPECT_EQ(Make_Word_PhoneList(channel), 1);
    EXPECT_EQ(s->words[0].english, 1);
}

// A word without phones does not stop the words after it from being filled; the
// result tells that the sentence has such a word.
TEST_F(SentenceContextTest, WordWithoutPhonesLeavesLaterWordsFilled) {
    s->words[1].phoneCount = 5;  // left over from an earlier sentence
    channel->tpp->tokenCount = 3;
    s->wordCount = 3;
    SetToken(0, PhoneBytes("M A1"), "ma");
    SetToken(1, PhoneBytes("#I"), "x");
    SetToken(2, PhoneBytes("R E1 #K"), "Re");
    Token(2).boundary = 2;
    EXPECT_EQ(Make_Word_PhoneList(channel), 0);
    EXPECT_EQ(s->words[0].phoneCount, 2);
    EXPECT_EQ(s->words[1].phoneCount, 0);
    EXPECT_EQ(s->words[1].text, Token(1).text);
    EXPECT_EQ(s->words[2].phoneCount, 2);
    EXPECT_EQ(s->words[2].innerBreaks[1], '1');
    EXPECT_EQ(s->words[2].boundaryCode, 2);
    EXPECT_EQ(s->words[2].capital, 1);
    EXPECT_EQ(s->words[2].text, Token(2).text);
}

// The word count is kept within the words of the record and the tokens in use.
TEST_F(SentenceContextTest, WordCountWithinTokensAndRecord) {
    struct Case {
        int wordCount;
        int tokenCount;
        int expected;
    };
    const Case cases[] = {{3, 3, 3}, {5, 3, 3}, {-2, 3, 0}, {150, 100, 100}, {100, 500, 100}, {0, 0, 0}};
    for (int i = 0; i < kTppTokenCapacity; ++i) SetToken(i, PhoneBytes("A1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wordCount);
        s->wordCount = static_cast<int16_t>(c.wordCount);
        channel->tpp->tokenCount = c.tokenCount;
        EXPECT_EQ(Make_Word_PhoneList(channel), 1);
        EXPECT_EQ(s->wordCount, c.expected);
    }
    channel->tpp->tokenCount = 0;
}

// ---- Levels and neighbours ----------------------------------------------------------------

TEST_F(SentenceContextTest, OneWordPhrase) {
    Build({{"M A1 R", 'F'}});
    EXPECT_EQ(Make_Phone_Context(channel), 1);
    EXPECT_EQ(Neighbours(0, 0), (std::vector<uint8_t>{F, F, kPhoneM, kPhoneA1, kPhoneR}));
    EXPECT_EQ(Neighbours(0, 1), (std::vector<uint8_t>{F, kPhoneM, kPhoneA1, kPhoneR, F}));
    EXPECT_EQ(Neighbours(0, 2), (std::vector<uint8_t>{kPhoneM, kPhoneA1, kPhoneR, F, F}));
    // M hands its left level to A1, R its right level back to A1.
    EXPECT_EQ(Positions(0), (std::vector<int>{Pos(4, 0, true), Pos(4, 5), Pos(0, 5, false, true)}));
    for (int p = 0; p < 3; ++p) EXPECT_EQ(Ctx(0, p)[6], 0);
}

// The first phone of every phrase has left level 4; the last phone's right level
// follows the phrase's final boundary type.
TEST_F(SentenceContextTest, PhraseEdgeLevels) {
    struct Case {
        char boundary;
        int right;
    };
    const Case cases[] = {{'F', 5}, {'J', 6}, {'G', 4}, {'K', 3}, {'I', 1}, {'H', 2}, {0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.boundary));
        Build({{"E1", 'G'}, {"A1", c.boundary}}, {1, 1});
        Make_Phone_Context(channel);
        EXPECT_EQ(Position(0, 0), Pos(4, 4, true, true));
        EXPECT_EQ(Position(1, 0), Pos(4, c.right, true, true));
        EXPECT_EQ(Ctx(1, 0)[3], static_cast<uint8_t>(c.boundary));
        EXPECT_EQ(Ctx(1, 0)[4], static_cast<uint8_t>(c.boundary));
    }
}

TEST_F(SentenceContextTest, QuestionEndLastPhone) {
    Build({{"K E1", 'I'}, {"S T", 'J'}});
    Make_Phone_Context(channel);
    EXPECT_EQ(Position(0, 0), Pos(4, 0, true));
    EXPECT_EQ(Position(1, 1), Pos(1, 6, false, true));
    EXPECT_EQ(Position(1, 0), Pos(1, 6, true));
    EXPECT_EQ(Neighbours(1, 1), (std::vector<uint8_t>{kPhoneE1, kPhoneS, kPhoneT, kMarkerJ, kMarkerJ}));
    EXPECT_EQ(Neighbours(1, 0), (std::vector<uint8_t>{kPhoneK, kPhoneE1, kPhoneS, kPhoneT, kMarkerJ}));
}

// The join of two words: the left level of the second word's first phone follows
// the first word's boundary type, as does the right level of its last phone.
TEST_F(SentenceContextTest, WordJoinLevels) {
    struct Case {
        char boundary;
        int left, right;
    };
    const Case cases[] = {{'I', 1, 1}, {'K', 3, 3}, {'H', 2, 2}, {'G', 2, 4}, {'F', 2, 5}, {'J', 2, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boundary);
        Build({{"A1", c.boundary}, {"E1", 'F'}});
        Make_Phone_Context(channel);
        EXPECT_EQ(Position(0, 0), Pos(4, c.right, true, true));
        EXPECT_EQ(Position(1, 0), Pos(c.left, 5, true, true));
        EXPECT_EQ(Neighbours(0, 0), (std::vector<uint8_t>{F, F, kPhoneA1, kPhoneE1, F}));
        EXPECT_EQ(Neighbours(1, 0), (std::vector<uint8_t>{F, kPhoneA1, kPhoneE1, F, F}));
    }
}

// A consonant cluster at a word start takes the word's left level through the
// vowel; the consonants after the vowel do not. At the word's end the consonants
// hand the right level back through the last vowel.
TEST_F(SentenceContextTest, ConsonantClusterSpreading) {
    Build({{"S T R A1 N", 'I'}, {"P R A1 T S", 'F'}});
    Make_Phone_Context(channel);
    EXPECT_EQ(Positions(0),
              (std::vector<int>{Pos(4, 0, true), Pos(4, 0), Pos(4, 0), Pos(4, 1), Pos(0, 1, false, true)}));
    EXPECT_EQ(Positions(1),
              (std::vector<int>{Pos(1, 0, true), Pos(1, 0), Pos(1, 5), Pos(0, 5), Pos(0, 5, false, true)}));
}

// Inner breaks: 'H' or 'K' after a phone gives it right level 1 and the next phone
// left level 1, each spreading like a word boundary.
TEST_F(SentenceContextTest, InnerBreakLevels) {
    struct Case {
        const char* phones;
        std::vector<int> positions;
    };
    const Case cases[] = {
        {"A0 #H M A1", {Pos(4, 1, true, true), Pos(1, 0, true), Pos(1, 5, false, true)}},
        {"A0 #L M A1", {Pos(4, 1, true, true), Pos(1, 0, true), Pos(1, 5, false, true)}},
        // I is no break; a vowel at the end hands nothing back.
        {"E1 #I M A1", {Pos(4, 0, true), Pos(0, 0), Pos(0, 5, false, true)}},
        {"P A1 S #K T E1", {Pos(4, 0, true), Pos(4, 1), Pos(0, 1, false, true), Pos(1, 0, true),
                            Pos(1, 5, false, true)}},
        // The marker after the last phone leaves the boundary type alone.
        {"M A1 #K", {Pos(4, 0, true), Pos(4, 5, false, true)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phones);
        Build({{c.phones, 'F'}});
        Make_Phone_Context(channel);
        EXPECT_EQ(Positions(0), c.positions);
    }
}

// Backward spreading stops at a phone with a right level of its own and skips it:
// the vowel before a word-final consonant gets nothing from the next word.
TEST_F(SentenceContextTest, BackwardWalkStopsAtOwnRightLevel) {
    Build({{"M A1 R", 'I'}, {"S", 'F'}});
    Make_Phone_Context(channel);
    EXPECT_EQ(Positions(0), (std::vector<int>{Pos(4, 0, true), Pos(4, 0), Pos(0, 1, false, true)}));
    EXPECT_EQ(Positions(1), (std::vector<int>{Pos(1, 5, true, true)}));
}

// Phrases of consonants only: the forward copy runs to the phrase end (replacing a
// left level of the phone's own), the backward walk past the first phone.
TEST_F(SentenceContextTest, PhraseWithoutVowel) {
    Build({{"S T", 'F'}});
    Make_Phone_Context(channel);
    EXPECT_EQ(Positions(0), (std::vector<int>{Pos(4, 5, true), Pos(4, 5, false, true)}));

    Build({{"S T", 'I'}, {"R", 'F'}});
    Make_Phone_Context(channel);
    EXPECT_EQ(Positions(0), (std::vector<int>{Pos(4, 0, true), Pos(4, 1, false, true)}));
    EXPECT_EQ(Positions(1), (std::vector<int>{Pos(4, 5, true, true)}));
}

TEST_F(SentenceContextTest, NeighboursCrossWordsButNotPhrases) {
    Build({{"M A1", 'I', 0, 12}, {"R", 'G'}, {"E1", 'F', 0, 12}}, {2, 1});
    Make_Phone_Context(channel);
    EXPECT_EQ(Neighbours(0, 0), (std::vector<uint8_t>{F, F, kPhoneM, kPhoneA1, kPhoneR}));
    EXPECT_EQ(Neighbours(0, 1), (std::vector<uint8_t>{F, kPhoneM, kPhoneA1, kPhoneR, kMarkerG}));
    EXPECT_EQ(Neighbours(1, 0), (std::vector<uint8_t>{kPhoneM, kPhoneA1, kPhoneR, kMarkerG, kMarkerG}));
    EXPECT_EQ(Neighbours(2, 0), (std::vector<uint8_t>{F, F, kPhoneE1, F, F}));
    EXPECT_EQ(Ctx(0, 0)[6], 63);
    EXPECT_EQ(Ctx(0, 1)[6], 63);
    EXPECT_EQ(Ctx(1, 0)[6], 0);
    EXPECT_EQ(Ctx(2, 0)[6], 63);
}

// Only unit class 12 sets the unit-class byte.
TEST_F(SentenceContextTest, UnitClassByte) {
    for (int unitClass : {0, 1, 11, 12, 13, 63}) {
        SCOPED_TRACE(unitClass);
        Build({{"A1", 'F', 0, static_cast<uint8_t>(unitClass)}});
        Make_Phone_Context(channel);
        EXPECT_EQ(Ctx(0, 0)[6], unitClass == 12 ? 63 : 0);
    }
}

// ---- Break adjustment ------------------------------------------------------------------------

TEST_F(SentenceContextTest, BreakAdjustAroundMarkupBreak) {
    struct Case {
        const char* name;
        char boundary;
        uint8_t markupBreak;
        std::vector<int> first, second;
    };
    const Case cases[] = {
        {"break", 'I', 1, {0, 0, 0, 0, 1, 1}, {10, 10, 10, 0}},
        {"no markup", 'I', 0, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}},
        {"minor break", 'H', 1, {0, 0, 0, 0, 1, 1}, {10, 10, 10, 0}},
        {"levels of 3", 'K', 1, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build({{"P A1 R T A0 S", c.boundary, c.markupBreak}, {"T R E1 S", 'F'}});
        for (int w = 0; w < 2; ++w) std::memset(s->words[w].breakAdjust, 99, kWordMaxPhones);
        Make_Phone_Context(channel);
        EXPECT_EQ(BreakAdjust(0), c.first);
        EXPECT_EQ(BreakAdjust(1), c.second);
    }
}

// A word between two markup breaks gets both marks; the last word of a phrase gets
// none for its own markup break, and the next phrase's first word none either.
TEST_F(SentenceContextTest, BreakAdjustAccumulatesWithinPhrases) {
    Build({{"A1", 'I', 1}, {"A1", 'I', 1}, {"A1", 'G', 1}, {"E1", 'F'}}, {3, 1});
    Make_Phone_Context(channel);
    EXPECT_EQ(BreakAdjust(0), (std::vector<int>{1}));
    EXPECT_EQ(BreakAdjust(1), (std::vector<int>{11}));
    EXPECT_EQ(BreakAdjust(2), (std::vector<int>{10}));
    EXPECT_EQ(BreakAdjust(3), (std::vector<int>{0}));
}

// Every word's adjustments are cleared, also those of a word in no phrase.
TEST_F(SentenceContextTest, BreakAdjustClearedForEveryWord) {
    Build({{"A1", 'I'}, {"E1 S", 'F'}}, {1});
    std::memset(s->words[1].breakAdjust, 7, kWordMaxPhones);
    Make_Phone_Context(channel);
    EXPECT_EQ(BreakAdjust(1), (std::vector<int>{0, 0}));
}

// ---- Faulty input --------------------------------------------------------------------------------

// Words without phones are passed over: they neither move the phrase start nor
// take away the phrase-final boundary, and neighbours skip them.
TEST_F(SentenceContextTest, WordsWithoutPhones) {
    Build({{"#I", 'I'}, {"M A1", 'F'}});
    Make_Phone_Context(channel);
    EXPECT_EQ(Positions(1), (std::vector<int>{Pos(4, 0, true), Pos(4, 5, false, true)}));
    EXPECT_EQ(Neighbours(1, 0), (std::vector<uint8_t>{F, F, kPhoneM, kPhoneA1, F}));

    Build({{"M A1", 'I'}, {"", 'J'}});
    Make_Phone_Context(channel);
    EXPECT_EQ(Positions(0), (std::vector<int>{Pos(4, 0, true), Pos(4, 6, false, true)}));
    EXPECT_EQ(Neighbours(0, 1), (std::vector<uint8_t>{F, kPhoneM, kPhoneA1, kMarkerJ, kMarkerJ}));

    Build({{"A1", 'I'}, {"", 'K'}, {"E1", 'F'}});
    Make_Phone_Context(channel);
    EXPECT_EQ(Positions(0), (std::vector<int>{Pos(4, 1, true, true)}));
    EXPECT_EQ(Positions(2), (std::vector<int>{Pos(3, 5, true, true)}));
    EXPECT_EQ(Neighbours(0, 0), (std::vector<uint8_t>{F, F, kPhoneA1, kPhoneE1, F}));

    // A phrase with no phone at all is left alone.
    Build({{"", 'F'}});
    std::memset(s->words[0].contexts, 0xEE, sizeof s->words[0].contexts);
    EXPECT_EQ(Make_Phone_Context(channel), 1);
    EXPECT_EQ(s->words[0].contexts[0][2], 0xEE);
}

// A boundary type byte without a property row reads as 'H' in the contexts.
TEST_F(SentenceContextTest, UnknownFinalBoundaryByte) {
    Build({{"M A1", static_cast<char>(0xC8)}});
    Make_Phone_Context(channel);
    EXPECT_EQ(Neighbours(0, 1), (std::vector<uint8_t>{F, kPhoneM, kPhoneA1, kMarkerH, kMarkerH}));
    EXPECT_EQ(Position(0, 1), Pos(4, 2, false, true));
}

// A phrase far beyond the phone count the phrase cut allows (100 words of 65
// phones, 6500 phones) is computed whole.
TEST_F(SentenceContextTest, PhraseBeyondTheUsualPhoneLimit) {
    std::string phones;
    for (int p = 0; p < kWordMaxPhones; ++p) phones += p % 2 ? " A0" : " T";
    std::vector<WordSpec> words(kSentenceMaxWords, WordSpec{phones.c_str(), 'I'});
    words.back().boundary = 'F';
    Build(words);
    for (int w = 0; w < kSentenceMaxWords; ++w) ASSERT_EQ(s->words[w].phoneCount, kWordMaxPhones);
    EXPECT_EQ(Make_Phone_Context(channel), 1);
    EXPECT_EQ(Position(0, 0), Pos(4, 0, true));
    const int last = kWordMaxPhones - 1;  // T: word-final consonant
    EXPECT_EQ(Position(kSentenceMaxWords - 1, last), Pos(0, 5, false, true));
    EXPECT_EQ(Position(kSentenceMaxWords - 1, last - 1), Pos(0, 5));
    for (int w = 1; w < kSentenceMaxWords; ++w) {
        SCOPED_TRACE(w);
        EXPECT_EQ(Position(w, 0), Pos(1, 0, true));
        EXPECT_EQ(Position(w, 1), Pos(1, 0));
        EXPECT_EQ(Neighbours(w, 0), (std::vector<uint8_t>{kPhoneA0, kPhoneT, kPhoneT, kPhoneA0, kPhoneT}));
        EXPECT_EQ(Neighbours(w - 1, last), (std::vector<uint8_t>{kPhoneT, kPhoneA0, kPhoneT, kPhoneT, kPhoneA0}));
    }
    EXPECT_EQ(Neighbours(kSentenceMaxWords - 1, last), (std::vector<uint8_t>{kPhoneT, kPhoneA0, kPhoneT, F, F}));
}

// Phrase entries and counts out of range are kept within the sentence's words and
// each word's phone arrays.
TEST_F(SentenceContextTest, CorruptPhraseEntries) {
    struct Case {
        const char* name;
        int phraseCount;
        int firstWord;
        int wordCount;
        bool computed;
    };
    const Case cases[] = {
        {"negative first word", 1, -5, 3, true},
        {"too many words", 1, 0, 300, true},
        {"first word beyond", 1, 150, 2, false},
        {"negative word count", 1, 1, -4, false},
        {"phrase count beyond", 500, 0, 2, true},
        {"negative phrase count", -3, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build({{"M A1", 'I'}, {"R", 'F'}});
        for (auto& p : s->phrases) {
            p.firstWord = static_cast<int16_t>(c.firstWord);
            p.wordCount = static_cast<int16_t>(c.wordCount);
        }
        s->phraseCount = static_cast<int16_t>(c.phraseCount);
        s->words[0].contexts[0][2] = 0xEE;
        EXPECT_EQ(Make_Phone_Context(channel), 1);
        EXPECT_EQ(s->words[0].contexts[0][2], c.computed ? kPhoneM : 0xEE);
    }
}

// A phone count beyond the word's arrays is read as 65.
TEST_F(SentenceContextTest, PhoneCountBeyondTheArrays) {
    std::string phones;
    for (int p = 0; p < kWordMaxPhones; ++p) phones += " A1";
    Build({{phones.c_str(), 'I'}, {"E1", 'F'}});
    s->words[0].phoneCount = 200;
    EXPECT_EQ(Make_Phone_Context(channel), 1);
    EXPECT_EQ(Neighbours(1, 0), (std::vector<uint8_t>{kPhoneA1, kPhoneA1, kPhoneE1, F, F}));
    EXPECT_EQ(Ctx(0, kWordMaxPhones - 1)[3], kPhoneE1);
}

TEST_F(SentenceContextTest, ChannelWithoutTokenList) {
    TPP* tpp = channel->tpp;
    channel->tpp = nullptr;
    EXPECT_EQ(Make_Word_PhoneList(channel), 0);
    channel->tpp = tpp;
    EXPECT_EQ(Make_Word_PhoneList(nullptr), 0);
    EXPECT_EQ(Make_Phone_Context(nullptr), 1);
}

}  // namespace
