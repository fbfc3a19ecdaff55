// The sentence cutter of the text preprocessing: sentences, plain-word tokens with
// their offsets and boundary codes, the token limits, and the analysis of every
// token at the end.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "english_support.h"
#include "phone_text.h"
#include "tpp/recogniser_chain.h"
#include "tpp/tpp_record.h"

namespace {

using qxtest::PhoneNames;

struct TppDeleter {
    void operator()(TPP* tpp) const { FreeTppStruct(tpp); }
};
using Tpp = std::unique_ptr<TPP, TppDeleter>;

struct Token {
    std::string text;
    int boundary;
};

struct Sentence {
    std::vector<Token> tokens;
    int consumed;
};

// Cuts the whole text sentence by sentence as the sentence driver does.
std::vector<Sentence> Cut(TPP* tpp, const std::string& text) {
    std::vector<Sentence> sentences;
    size_t start = 0;
    while (start <= text.size()) {
        ProcessTppText(text.c_str() + start, tpp, 0, static_cast<int>(start));
        if (tpp->consumedLength <= 0) break;
        Sentence s{{}, tpp->consumedLength};
        for (int i = 0; i < tpp->tokenCount; ++i) s.tokens.push_back({tpp->tokens[i].text, tpp->tokens[i].boundary});
        if (!s.tokens.empty()) sentences.push_back(s);
        start += static_cast<size_t>(tpp->consumedLength);
    }
    return sentences;
}

class RecogniserChainTest : public ::testing::Test {
protected:
    qxtest::PronunciationData data;
    Tpp tpp{CreateTppStruct()};
    void SetUp() override { ASSERT_TRUE(data.loaded()); }
};

TEST_F(RecogniserChainTest, PlainWordsWithPhonesOriginsAndBoundaries) {
    const char* text = "Bom dia, casa. Vai?";
    ASSERT_EQ(ProcessTppText(text, tpp.get(), 0, 0), 1);
    EXPECT_EQ(tpp->consumedLength, 14);
    EXPECT_EQ(tpp->tokenOverflow, 0);
    ASSERT_EQ(tpp->tokenCount, 3);
    struct Expected {
        const char* text;
        int start;
        int end;
        int boundary;
        const char* phones;  // nullptr: read by the rules, not checked here
    };
    const Expected expected[] = {
        {"Bom", 0, 3, 0, nullptr},
        {"dia", 4, 7, 1, nullptr},
        {"casa", 9, 13, 2, "K A1 . Z AH0"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TppToken& t = tpp->tokens[i];
        EXPECT_STREQ(t.text, expected[i].text);
        EXPECT_EQ(t.start, expected[i].start);
        EXPECT_EQ(t.end, expected[i].end);
        EXPECT_EQ(t.classCode, 10);
        EXPECT_EQ(t.boundary, expected[i].boundary);
        EXPECT_EQ(t.pause, -1);
        const size_t n = std::strlen(t.phones);
        ASSERT_GT(n, 0u);
        for (size_t k = 0; k < n; ++k) EXPECT_TRUE(IsPhoneStringByte(static_cast<unsigned char>(t.phones[k])));
        EXPECT_EQ(std::strlen(t.origin), n);
        if (expected[i].phones) {
            EXPECT_EQ(PhoneNames(t.phones), expected[i].phones);
        }
    }
    EXPECT_STREQ(tpp->tokens[2].origin, "EEEEE");

    ASSERT_EQ(ProcessTppText(text + 14, tpp.get(), 0, 14), 1);
    EXPECT_EQ(tpp->consumedLength, 5);
    ASSERT_EQ(tpp->tokenCount, 1);
    EXPECT_STREQ(tpp->tokens[0].text, "Vai");
    EXPECT_EQ(tpp->tokens[0].start, 1);
    EXPECT_EQ(tpp->tokens[0].boundary, 3);
    EXPECT_EQ(tpp->tokens[0].functionWord, 1);
    EXPECT_GT(std::strlen(tpp->tokens[0].phones), 0u);

    ProcessTppText(text + 19, tpp.get(), 0, 19);
    EXPECT_EQ(tpp->consumedLength, 0);
    EXPECT_EQ(tpp->tokenCount, 0);
}

TEST_F(RecogniserChainTest, SentencesAndTokens) {
    struct Case {
        const char* text;
        std::vector<std::vector<Token>> sentences;
    };
    const Case cases[] = {
        {"Oi! Tudo bem?", {{{"Oi", 4}}, {{"Tudo", 0}, {"bem", 3}}}},
        {"guarda-chuva , casa", {{{"guarda-chuva", 1}, {"casa", 0}}}},
        {"d'\xE1gua e john\xB4s.", {{{"d'\xE1gua", 0}, {"e", 0}, {"john\xB4s", 2}}}},
        // A hyphen or apostrophe not between two word bytes is no part of a word.
        {"-casa- 'gato' x-", {{{"casa", 0}, {"gato", 0}, {"x", 0}}}},
        {"Vai?! Sim...", {{{"Vai", 3}}, {{"Sim", 2}}}},
        {" ,.;  ", {}},
        // The control bytes of the prepared text separate words.
        {"casa\x8D\x8Fgato\x9D\x8F", {{{"casa", 0}, {"gato", 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<Sentence> got = Cut(tpp.get(), c.text);
        ASSERT_EQ(got.size(), c.sentences.size());
        for (size_t s = 0; s < got.size(); ++s) {
            ASSERT_EQ(got[s].tokens.size(), c.sentences[s].size()) << s;
            for (size_t i = 0; i < got[s].tokens.size(); ++i) {
                EXPECT_EQ(got[s].tokens[i].text, c.sentences[s][i].text);
                EXPECT_EQ(got[s].tokens[i].boundary, c.sentences[s][i].boundary);
            }
        }
    }
}

TEST_F(RecogniserChainTest, TokenLimits) {
    // A word longer than 29 bytes is cut into pieces of at most 29 bytes; each
    // piece's offsets cover the whole word, and the boundary goes on the last piece.
    const std::string longWord = std::string(40, 'a') + ", b";
    ProcessTppText(longWord.c_str(), tpp.get(), 0, 0);
    ASSERT_EQ(tpp->tokenCount, 3);
    EXPECT_EQ(std::string(tpp->tokens[0].text), std::string(29, 'a'));
    EXPECT_EQ(std::string(tpp->tokens[1].text), std::string(11, 'a'));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tpp->tokens[i].start, 0);
        EXPECT_EQ(tpp->tokens[i].end, 40);
        EXPECT_EQ(tpp->tokens[i].classCode, 10);
        EXPECT_LE(std::strlen(tpp->tokens[i].phones), static_cast<size_t>(kPhoneStringMaxCodes));
    }
    EXPECT_EQ(tpp->tokens[0].boundary, 0);
    EXPECT_EQ(tpp->tokens[1].boundary, 1);

    // A long word whose pieces do not all fit is left whole for the next call.
    std::string nearlyFull;
    for (int i = 0; i < 99; ++i) nearlyFull += "casa ";
    nearlyFull += std::string(40, 'b') + ".";
    ProcessTppText(nearlyFull.c_str(), tpp.get(), 0, 0);
    EXPECT_EQ(tpp->tokenCount, 99);
    EXPECT_EQ(tpp->tokenOverflow, 1);
    EXPECT_EQ(tpp->consumedLength, 495);
    ProcessTppText(nearlyFull.c_str() + 495, tpp.get(), 0, 495);
    ASSERT_EQ(tpp->tokenCount, 2);
    EXPECT_EQ(tpp->tokenOverflow, 0);
    EXPECT_EQ(tpp->tokens[1].boundary, 2);

    // A sentence of more than 100 words is cut after the hundredth, with the flag
    // set, and goes on in the next call.
    std::string text;
    for (int i = 0; i < 105; ++i) text += "casa ";
    text += ".";
    ProcessTppText(text.c_str(), tpp.get(), 0, 0);
    EXPECT_EQ(tpp->tokenCount, 100);
    EXPECT_EQ(tpp->tokenOverflow, 1);
    EXPECT_EQ(tpp->consumedLength, 500);
    EXPECT_EQ(PhoneNames(tpp->tokens[99].phones), "K A1 . Z AH0");
    ProcessTppText(text.c_str() + 500, tpp.get(), 0, 500);
    EXPECT_EQ(tpp->tokenCount, 5);
    EXPECT_EQ(tpp->tokenOverflow, 0);
    EXPECT_EQ(tpp->tokens[4].boundary, 2);
}

}  // namespace
