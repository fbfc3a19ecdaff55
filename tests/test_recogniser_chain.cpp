// The recogniser chain over running text: sentences, plain-word tokens with their
// offsets and boundary codes, the token limits, and the analysis of every token at
// the end.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "english_support.h"
#include "phone_text.h"
#include "tpp/recogniser_chain.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"
#include "tpp/userdict/user_dict.h"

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
    void SetUp() override {
        ASSERT_TRUE(data.loaded());
        // A channel's record carries the engine's default setting, under which no
        // parenthesised group is skipped; a bare record's 0 would skip every one.
        SetTppParenthesisCharNumber(tpp.get(), 1);
    }
};

TEST_F(RecogniserChainTest, PlainWordsWithPhonesOriginsAndBoundaries) {
    const char* text = "Bom dia, casa. Vai?";
    ASSERT_EQ(ProcessTppText(text, tpp.get(), 0, 0), 1);
    // The sentence takes its full stop and the blank behind it.
    EXPECT_EQ(tpp->consumedLength, 15);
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

    ASSERT_EQ(ProcessTppText(text + 15, tpp.get(), 0, 15), 1);
    EXPECT_EQ(tpp->consumedLength, 4);
    ASSERT_EQ(tpp->tokenCount, 1);
    EXPECT_STREQ(tpp->tokens[0].text, "Vai");
    EXPECT_EQ(tpp->tokens[0].start, 0);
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
        // A hyphen or apostrophe not between two letters is no part of a word; a
        // dash after a word marks it.
        {"-casa- 'gato' x-", {{{"casa", 7}, {"gato", 0}, {"x", 7}}}},
        {"Vai?! Sim...", {{{"Vai", 17}}, {{"Sim", 2}}}},
        {" ,.;  ", {}},
        // The control bytes of the prepared text separate words; the strongest break
        // ends the sentence.
        {"casa\x8D\x8Fgato\x9D\x8F", {{{"casa", 0}, {"gato", 0}}}},
        {"um\x9D\x8D" "dois", {{{"um", 0}}, {{"dois", 0}}}},
        {"um\x9D\x8F" "dois", {{{"um", 0}, {"dois", 0}}}},
        {"\x9D\x8D\x9D\x8D", {}},
        {"um\x9D" "dois\x90", {{{"um", 0}, {"dois", 0}}}},
        // Question, exclamation, semicolon, and a run holding both marks.
        {"Vai? Sim! N\xE3o.", {{{"Vai", 3}}, {{"Sim", 4}}, {{"N\xE3o", 2}}}},
        {"Sim!? N\xE3o", {{{"Sim", 17}}, {{"N\xE3o", 0}}}},
        {"S\xE9rio?!", {{{"S\xE9rio", 17}}}},
        {"S\xE9rio ? !", {{{"S\xE9rio", 3}}}},
        {"N\xE3o!!!", {{{"N\xE3o", 4}}}},
        {"sim; n\xE3o", {{{"sim", 6}}, {{"n\xE3o", 0}}}},
        // Line feeds: one marks the word, two end the sentence; a question mark
        // right after a line feed goes with it.
        {"um\ndois", {{{"um", 16}, {"dois", 0}}}},
        {"sim\n?n\xE3o", {{{"sim", 16}, {"n\xE3o", 0}}}},
        {"um\n\ndois", {{{"um", 2}}, {{"dois", 0}}}},
        {"um \n\t\r\ndois", {{{"um", 2}}, {{"dois", 0}}}},
        {"um,\n\ndois", {{{"um", 1}}, {{"dois", 0}}}},
        // Full stops: before whitespace, as an ellipsis, not inside a word.
        {"casa.gato", {{{"casa", 0}, {"gato", 0}}}},
        {"casa\t.\tgato", {{{"casa", 2}}, {{"gato", 0}}}},
        {"a.\xA0" "b", {{{"a", 2}}, {{"b", 0}}}},
        {"Sim... n\xE3o", {{{"Sim", 2}}, {{"n\xE3o", 0}}}},
        {"Sim...n\xE3o", {{{"Sim", 2}}, {{"n\xE3o", 0}}}},
        {"Sim..x", {{{"Sim", 0}, {"x", 0}}}},
        {"casa   ", {{{"casa", 1}}}},
        // Unspoken punctuation marks the word before it; a quotation mark or a
        // parenthesis gives way to the comma or full stop after it.
        {"sim, n\xE3o", {{{"sim", 1}, {"n\xE3o", 0}}}},
        {"\"sim\", disse", {{{"sim", 1}, {"disse", 0}}}},
        {"(sim) n\xE3o", {{{"sim", 5}, {"n\xE3o", 0}}}},
        {"(sim). N\xE3o", {{{"sim", 2}}, {{"N\xE3o", 0}}}},
        {"casa --- gato", {{{"casa", 7}, {"gato", 0}}}},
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


TEST_F(RecogniserChainTest, DigitRunsAreReadAsCardinals) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
        std::vector<int> classes;
    };
    const Case cases[] = {
        {"21 casas", {"vinte", "e", "um", "casas"}, {2, 2, 2, 10}},
        {"5x", {"cinco", "x"}, {2, 23}},
        {"007", {"zero", "zero", "sete"}, {2, 2, 2}},
        // A run longer than the longest number is read in pieces, none lost: 29
        // digits digit by digit, then the rest.
        {"1234567890123456789012345678912", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(ProcessTppText(c.text, tpp.get(), 0, 0), 1);
        EXPECT_EQ(tpp->consumedLength, static_cast<int>(std::strlen(c.text)));
        if (c.words.empty()) {
            ASSERT_EQ(tpp->tokenCount, 30);
            EXPECT_STREQ(tpp->tokens[0].text, "um");
            EXPECT_STREQ(tpp->tokens[28].text, "nove");  // the 29th digit
            EXPECT_EQ(tpp->tokens[28].end, 29);
            EXPECT_STREQ(tpp->tokens[29].text, "doze");
            EXPECT_EQ(tpp->tokens[29].start, 29);
            continue;
        }
        ASSERT_EQ(tpp->tokenCount, static_cast<int>(c.words.size()));
        for (int i = 0; i < tpp->tokenCount; ++i) {
            EXPECT_EQ(tpp->tokens[i].text, c.words[i]) << i;
            EXPECT_EQ(tpp->tokens[i].classCode, c.classes[i]) << i;
            EXPECT_EQ(tpp->tokens[i].numberWord, c.classes[i] == 2 && c.words[i] != "e" && c.words[i] != "vinte") << i;
        }
    }
}

TEST_F(RecogniserChainTest, WordsKeepTheClassesOfTheirPieces) {
    const char* text = "aBc iPhone, McDonald guarda-chuva A4 CD-ROM.";
    ASSERT_EQ(ProcessTppText(text, tpp.get(), 0, 0), 1);
    struct Expected {
        const char* text;
        int classCode;
        int start;
        int end;
        int boundary;
    };
    const Expected expected[] = {
        {"a", 22, 0, 3, 0},         {"Bc", 10, 0, 3, 0},   {"iPhone", 10, 4, 10, 1},
        {"McDonald", 10, 12, 20, 0}, {"guarda-chuva", 10, 21, 33, 0},
        // The capital before a digit is spelled; the digit is read as a number.
        {"A", 23, 34, 35, 0},       {"quatro", 2, 35, 36, 0},
        {"CD", 22, 37, 43, 0},      {"ROM", 10, 37, 43, 2},
    };
    ASSERT_EQ(tpp->tokenCount, static_cast<int>(std::size(expected)));
    for (int i = 0; i < tpp->tokenCount; ++i) {
        SCOPED_TRACE(i);
        const TppToken& t = tpp->tokens[i];
        EXPECT_STREQ(t.text, expected[i].text);
        EXPECT_EQ(t.classCode, expected[i].classCode);
        EXPECT_EQ(t.start, expected[i].start);
        EXPECT_EQ(t.end, expected[i].end);
        EXPECT_EQ(t.boundary, expected[i].boundary);
        EXPECT_GT(std::strlen(t.phones), 0u);
    }
}

TEST_F(RecogniserChainTest, EachCallConsumesItsSentenceWithTheDelimitersBehindIt) {
    struct Case {
        const char* text;
        std::vector<int> consumed;  // per call, up to the call that finds the text used up
    };
    const Case cases[] = {
        {"Ol\xE1. Tudo bem?", {5, 9, 0}},
        {"sim; n\xE3o", {5, 3, 0}},
        {"um\n\n  dois", {6, 4, 0}},
        {"Vai?! Sim", {6, 3, 0}},
        {"um\x9D\x8D" "dois", {4, 4, 0}},
        {"", {0}},
        {"   ", {3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<int> consumed;
        size_t start = 0;
        const std::string text = c.text;
        for (int guard = 0; guard < 10; ++guard) {
            EXPECT_EQ(ProcessTppText(text.c_str() + start, tpp.get(), 0, static_cast<int>(start)), 1);
            consumed.push_back(tpp->consumedLength);
            if (tpp->consumedLength == 0) break;
            start += static_cast<size_t>(tpp->consumedLength);
        }
        EXPECT_EQ(consumed, c.consumed);
        EXPECT_EQ(tpp->tokenCount, 0);
    }
}

TEST_F(RecogniserChainTest, AnExpressionThatFillsTheListIsReadAgainByTheNextCall) {
    std::string text;
    for (int i = 0; i < 99; ++i) text += "casa ";
    text += "aBc.";
    // The hundredth token is the first piece of aBc; its second piece does not fit.
    ProcessTppText(text.c_str(), tpp.get(), 0, 0);
    EXPECT_EQ(tpp->tokenCount, 99);
    EXPECT_EQ(tpp->tokenOverflow, 1);
    EXPECT_EQ(tpp->consumedLength, 495);
    EXPECT_STREQ(tpp->tokens[98].text, "casa");
    EXPECT_EQ(tpp->tokens[98].classCode, 10);
    ProcessTppText(text.c_str() + 495, tpp.get(), 0, 495);
    ASSERT_EQ(tpp->tokenCount, 2);
    EXPECT_EQ(tpp->tokenOverflow, 0);
    EXPECT_EQ(tpp->consumedLength, 4);
    EXPECT_STREQ(tpp->tokens[0].text, "a");
    EXPECT_EQ(tpp->tokens[0].classCode, 22);
    EXPECT_STREQ(tpp->tokens[1].text, "Bc");
    EXPECT_EQ(tpp->tokens[1].boundary, 2);
}

TEST_F(RecogniserChainTest, AnExpressionTooLongForAnyCallDoesNotEndTheText) {
    // 150 pieces of one word: more than a list holds even at the start of a call.
    // The pieces have two letters: single letters joined by hyphens are initials,
    // spelled as one expression.
    std::string text = "bb";
    for (int i = 1; i < 150; ++i) text += "-bb";
    text += " fim.";
    std::vector<std::string> last;
    size_t start = 0;
    int calls = 0;
    for (; calls < 1000; ++calls) {
        ProcessTppText(text.c_str() + start, tpp.get(), 0, static_cast<int>(start));
        if (start < text.size()) {
            ASSERT_GT(tpp->consumedLength, 0) << "at " << start;
        }
        if (tpp->consumedLength == 0) break;
        if (tpp->tokenCount > 0) {
            last.clear();
            for (int i = 0; i < tpp->tokenCount; ++i) last.push_back(tpp->tokens[i].text);
        }
        EXPECT_LE(tpp->tokenCount, kTppTokenCapacity);
        start += static_cast<size_t>(tpp->consumedLength);
    }
    EXPECT_LT(calls, 1000);
    EXPECT_EQ(start, text.size());
    EXPECT_EQ(last, std::vector<std::string>{"fim"});
}

TEST_F(RecogniserChainTest, AWordLongerThanASpanIsReadInParts) {
    // A span holds 2899 bytes: exactly 100 tokens of at most 29 bytes. The rest of
    // the word finds the list full.
    const std::string text(3000, 'a');
    ProcessTppText(text.c_str(), tpp.get(), 0, 0);
    EXPECT_EQ(tpp->consumedLength, 2899);
    EXPECT_EQ(tpp->tokenCount, kTppTokenCapacity);
    EXPECT_EQ(tpp->tokenOverflow, 1);
    EXPECT_EQ(tpp->tokens[99].end, 2899);
    ProcessTppText(text.c_str() + 2899, tpp.get(), 0, 2899);
    EXPECT_EQ(tpp->consumedLength, 101);
    EXPECT_EQ(tpp->tokenCount, 4);
}

// Stand-in recognisers for the stop and retry rules of the chain.
int32_t StopsAtA(TPP* tpp, TokenSpan*, const char* text, int32_t offset) {
    if (text[0] != 'a') return -1;
    // As a recogniser that met a full list halfway through its expression.
    AppendToken(tpp, "half", offset, offset + 1, 10);
    tpp->tokenOverflow = 1;
    return 0;
}
int32_t ReadsALetter(TPP* tpp, TokenSpan*, const char* text, int32_t offset) {
    if (!std::isalpha(static_cast<unsigned char>(text[0]))) return -1;
    const char word[2] = {text[0], '\0'};
    return AppendToken(tpp, word, offset, offset + 1, 10) == kAppendOk ? 1 : 0;
}

TEST(RecogniserChainContract, AStopAtTheFirstPositionDeclinesAndALaterStopEndsTheCall) {
    Tpp tpp{CreateTppStruct()};
    const TppChainLink both[] = {{StopsAtA, false}, {ReadsALetter, false}};
    const TppChainLink stopOnly[] = {{StopsAtA, false}};
    struct Case {
        const char* text;
        const TppChainLink* links;
        int count;
        int result;
        int consumed;
        int overflow;
        std::vector<std::string> tokens;
    };
    const Case cases[] = {
        // At the first position the stopping link counts as declining: the next link
        // reads the byte, or it is skipped.
        {"ab", both, 2, 0, 2, 0, {"a", "b"}},
        {"a", stopOnly, 1, 0, 1, 0, {}},
        {"aa", stopOnly, 1, 1, 1, 1, {}},
        // Later, the stop ends the call before the expression, whose tokens go.
        {"ba", both, 2, 1, 1, 1, {"b"}},
        {"b a", both, 2, 1, 2, 1, {"b"}},
        // Bytes no link takes are skipped.
        {"1b2", both, 2, 0, 3, 0, {"b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BeginTppCall(tpp.get());
        EXPECT_EQ(RunTppRecognisersWith(c.text, tpp.get(), 0, c.links, c.count), c.result);
        EXPECT_EQ(tpp->consumedLength, c.consumed);
        EXPECT_EQ(tpp->tokenOverflow, c.overflow);
        std::vector<std::string> tokens;
        for (int i = 0; i < tpp->tokenCount; ++i) tokens.push_back(tpp->tokens[i].text);
        EXPECT_EQ(tokens, c.tokens);
    }
}

// A URL reader that reads a "/" and notes the URL mode it found at each call.
std::vector<std::pair<int32_t, int32_t>> urlCalls;
int32_t ReadsASlash(TPP* tpp, TokenSpan*, const char* text, int32_t offset) {
    urlCalls.push_back({offset, tpp->urlMode});
    if (text[0] != '/') return -1;
    return AppendToken(tpp, "barra", offset, offset + 1, 11) == kAppendOk ? 1 : 0;
}

TEST(RecogniserChainContract, InUrlModeTheUrlReaderGoesFirstUntilAnotherReaderAnswers) {
    Tpp tpp{CreateTppStruct()};
    const TppChainLink links[] = {{ReadsALetter, false}, {ReadsASlash, true}};
    struct Case {
        const char* text;
        int urlMode;
        std::vector<std::pair<int32_t, int32_t>> calls;  // offset and URL mode at each call
    };
    const Case cases[] = {
        // Tried before the delimiters while the mode lasts; a word ends the mode.
        {"/a/", 1, {{0, 1}, {1, 1}, {2, 0}}},
        {" /", 1, {{0, 1}, {1, 0}}},
        // Without the mode it is one link among the others.
        {"/a", 0, {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        urlCalls.clear();
        BeginTppCall(tpp.get());
        RunTppRecognisersWith(c.text, tpp.get(), c.urlMode, links, 2);
        EXPECT_EQ(urlCalls, c.calls);
        EXPECT_EQ(tpp->consumedLength, static_cast<int>(std::strlen(c.text)));
    }
}

TEST(ReadDelimiters, TheRunEndsTheSentenceAndMarksTheWordBeforeIt) {
    Tpp tpp{CreateTppStruct()};
    TokenSpan span;
    struct Case {
        const char* text;
        int lastClass;     // of the token before the run; 0 for an empty list
        int boundaryBefore;
        int result;
        int sentenceEnd;
        int boundary;
    };
    const Case cases[] = {
        {"x", 10, 0, -1, 0, 0},
        {" x", 10, 0, 1, 0, 0},
        // A run that reaches the end of the text.
        {"  ", 10, 0, 2, 1, 1},
        {". ", 10, 5, 2, 1, 2},
        {"?! ", 10, 0, 3, 1, 17},
        {"\n\n", 10, 0, 2, 1, 1},
        // Only in-band marks and whitespace behind the run: it ends the text, and the
        // result covers the marks.
        {".\x9D\x8F", 10, 0, 3, 1, 2},
        {"?\x9D\x8F", 10, 0, 3, 1, 3},
        {"!?\x9D\x8F", 10, 0, 4, 1, 17},
        {" \x9D\x8F", 10, 0, 3, 1, 1},
        {". \x9D\x8F \x9D\x8D\n", 10, 5, 8, 1, 2},
        {".\x9D\x8F x", 10, 0, 1, 0, 0},
        {".\x9D", 10, 0, 1, 0, 0},
        // Question, exclamation and semicolon after blanks, with the run's length.
        {"? x", 10, 0, 2, 1, 3},
        {"  !x", 10, 0, 3, 1, 4},
        {"; x", 10, 0, 2, 1, 6},
        {"?!x", 10, 7, 2, 1, 17},
        // Line feeds.
        {"\n?x", 10, 0, 2, 0, 16},
        {"\nx", 10, 0, 1, 0, 16},
        {"\n x", 10, 1, 2, 0, 1},
        {"\n\nx", 10, 0, 2, 1, 2},
        {" \r\n \n x", 10, 0, 6, 1, 2},
        {"\n\nx", 10, 1, 2, 1, 1},
        {"\n. x", 10, 0, 3, 1, 2},
        // Full stops.
        {".x", 10, 0, 1, 0, 0},
        {". x", 10, 6, 2, 1, 2},
        {".\tx", 10, 0, 2, 1, 2},
        {".\rx", 10, 0, 2, 1, 2},
        {".\xA0x", 10, 0, 1, 1, 2},
        {"... x", 10, 0, 4, 1, 2},
        {"...x", 10, 0, 3, 1, 2},
        {"..x", 10, 0, 2, 0, 0},
        {".!x", 10, 0, 2, 0, 0},
        // After an abbreviation only a capital behind one blank ends the sentence.
        {". Silva", 14, 0, 2, 1, 2},
        {". silva", 14, 0, 2, 0, 0},
        {".  Silva", 14, 0, 3, 0, 0},
        {".\nSilva", 14, 0, 2, 1, 2},
        // With no token a full stop and a blank end nothing; a full stop and a TAB
        // do.
        {". x", 0, 0, 2, 0, 0},
        {".\tx", 0, 0, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" after class " << c.lastClass);
        BeginTppCall(tpp.get());
        if (c.lastClass) {
            ASSERT_EQ(AppendToken(tpp.get(), "Sr", 0, 2, c.lastClass), kAppendOk);
            tpp->tokens[0].boundary = c.boundaryBefore;
        }
        int32_t sentenceEnd = 0;
        EXPECT_EQ(ReadDelimiters(tpp.get(), &span, c.text, 2, &sentenceEnd), c.result);
        EXPECT_EQ(sentenceEnd, c.sentenceEnd);
        if (c.lastClass) {
            EXPECT_EQ(tpp->tokens[0].boundary, c.boundary);
        }
    }
}

TEST(SplitTppPlainTokens, WordsOnlyWithSpelledAndDroppedBracketWords) {
    Tpp tpp{CreateTppStruct()};
    struct Case {
        const char* text;
        int result;
        std::vector<std::pair<std::string, int>> tokens;
    };
    const Case cases[] = {
        {"<abc>", 1, {{"abc", 23}}},
        {"[abc] d", 1, {{"d", 10}}},
        {"  casa\tgato ", 1, {{"casa", 10}, {"gato", 10}}},
        {"guarda-chuva d'\xE1gua", 1, {{"guarda-chuva", 10}, {"d'\xE1gua", 10}}},
        // Digits end the reading.
        {"casa 12 gato", 1, {{"casa", 10}}},
        // A word in angle brackets that is not closed is dropped.
        {"<abc d", 1, {{"d", 10}}},
        {"[abc", -1, {}},
        // No word after an opening bracket, another symbol, nothing to read.
        {"< a", 0, {}},
        {"<>", -1, {}},
        {"casa [", 0, {{"casa", 10}}},
        {"casa (x)", -1, {{"casa", 10}}},
        {"<<a>", -1, {}},
        {"", -1, {}},
        {"12", -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BeginTppCall(tpp.get());
        EXPECT_EQ(SplitTppPlainTokens(c.text, tpp.get()), c.result);
        EXPECT_EQ(tpp->consumedLength, 0);
        std::vector<std::pair<std::string, int>> tokens;
        for (int i = 0; i < tpp->tokenCount; ++i) tokens.push_back({tpp->tokens[i].text, tpp->tokens[i].classCode});
        EXPECT_EQ(tokens, c.tokens);
    }
    std::string many;
    for (int i = 0; i < 101; ++i) many += "casa ";
    BeginTppCall(tpp.get());
    EXPECT_EQ(SplitTppPlainTokens(many.c_str(), tpp.get()), 0);
    EXPECT_EQ(tpp->tokenCount, kTppTokenCapacity);
}

TEST_F(RecogniserChainTest, ADictionaryBeingLoadedGetsThePlainTokeniser) {
    struct Case {
        uint8_t ready;
        int consumed;
        int classCode;
    };
    // Ready byte 0 only while the dictionary is loading; the byte a new dictionary
    // starts with and the one a channel sets both run the chain.
    const Case cases[] = {{0, 0, 23}, {255, 8, 10}, {1, 8, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ready));
        UserDict dict{};
        dict.ready = c.ready;
        tpp->userDict = &dict;
        EXPECT_EQ(ProcessTppText("<abc> 12", tpp.get(), 0, 0), 1);
        tpp->userDict = nullptr;
        EXPECT_EQ(tpp->consumedLength, c.consumed);
        // The plain tokeniser leaves the number for later; the chain reads it.
        ASSERT_EQ(tpp->tokenCount, c.ready == 0 ? 1 : 2);
        if (c.ready != 0) {
            EXPECT_STREQ(tpp->tokens[1].text, "doze");
            EXPECT_EQ(tpp->tokens[1].classCode, 2);
        }
        EXPECT_STREQ(tpp->tokens[0].text, "abc");
        EXPECT_EQ(tpp->tokens[0].classCode, c.classCode);
        // The analysis gives every token its phones.
        EXPECT_GT(std::strlen(tpp->tokens[0].phones), 0u);
    }
}

}  // namespace
