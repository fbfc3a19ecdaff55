// The plain-word reader: words cut at case changes, hyphens and apostrophes unless a
// name shape or a context test keeps them whole, single letters beside numbers, and
// the word-list row of a known word.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "analysis/word_list.h"
#include "cp1252_text.h"
#include "runtime/db_directory.h"
#include "test_support.h"
#include "tpp/plain_words.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"
#include "tpp_test_support.h"
#include "writer/word_list_writer.h"

namespace {

using qxtest::Cp1252;

using qxtest::ExpectTokens;
using qxtest::Token;

std::vector<Token> Tokens(const TPP* tpp, int from = 0) { return qxtest::TokensFrom(*tpp, from); }

class PlainWordTest : public qxtest::TppTest {};

TEST_F(PlainWordTest, WordsAreCutIntoPiecesWhereTheirShapeSays) {
    struct Case {
        std::string text;
        int32_t result;
        std::vector<Token> tokens;
    };
    const Case cases[] = {
        {"casa", 4, {{"casa", 10}}},
        // A case change cuts the word; every piece but the last is a word piece.
        {"aBc", 3, {{"a", 22}, {"Bc", 10}}},
        {"abcDEF gato", 6, {{"abc", 22}, {"DEF", 10}}},
        {"ABCdef", 6, {{"ABCdef", 10}}},
        // Name shapes stay whole.
        {"iPhone", 6, {{"iPhone", 10}}},
        {"McDonald", 8, {{"McDonald", 10}}},
        {"YouTube", 7, {{"YouTube", 10}}},
        {"eBay", 4, {{"eBay", 10}}},
        // Hyphens: a piece with a vowel keeps the word whole, capitals or a piece
        // without a vowel cut it.
        {"guarda-chuva", 12, {{"guarda-chuva", 10}}},
        {"CD-ROM", 6, {{"CD", 22}, {"ROM", 10}}},
        {"b-b-b", 5, {{"b", 22}, {"b", 22}, {"b", 10}}},
        {"X-Men", 5, {{"X", 22}, {"Men", 10}}},
        {"T-shirts", 8, {{"T-shirts", 10}}},
        {"e-mail", 6, {{"e-mail", 10}}},
        // Apostrophes: the plain one and the typographic ones the matcher folds to it
        // belong to the word; an acute accent cuts it, except in an English ending.
        {Cp1252("d'água"), 6, {{Cp1252("d'água"), 10}}},
        {Cp1252("d’água"), 6, {{Cp1252("d'água"), 10}}},
        {"O'Brien", 7, {{"O'Brien", 10}}},
        {"d\xB4" "agua", 6, {{"d", 22}, {"agua", 10}}},
        {"john\xB4s", 6, {{"john\xB4s", 10}}},
        // A hyphen or a doubled hyphen at the end is no part of the word.
        {"casa-", 4, {{"casa", 10}}},
        {"a--b", 4, {{"a", 22}, {"b", 10}}},
        // A lone letter that no number touches is a word.
        {"a", 1, {{"a", 10}}},
        {"a4", 1, {{"a", 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BeginTppCall(tpp.get());
        EXPECT_EQ(ReadPlainWord(tpp.get(), &span, c.text.c_str(), 7), c.result);
        ExpectTokens(Tokens(tpp.get()), c.tokens);
        for (int i = 0; i < tpp->tokenCount; ++i) {
            EXPECT_EQ(tpp->tokens[i].start, 7);
            EXPECT_EQ(tpp->tokens[i].end, 7 + c.result);
        }
    }
}

TEST_F(PlainWordTest, NoWordAtThePositionDeclines) {
    for (const char* text : {"", "123", ",casa", " casa", "-"}) {
        SCOPED_TRACE(text);
        BeginTppCall(tpp.get());
        EXPECT_EQ(ReadPlainWord(tpp.get(), &span, text, 0), -1);
        EXPECT_EQ(tpp->tokenCount, 0);
    }
}

TEST_F(PlainWordTest, ALetterTouchingANumberIsSpelled) {
    struct Case {
        const char* text;       // the text at the letter
        int32_t offset;         // of the letter
        int32_t numberEnd;      // end of the token before it, -1 for none
        int32_t numberClass;
        Token expected;
    };
    const Case cases[] = {
        // 5x: the number's token ends where the letter starts.
        {"x", 1, 1, 2, {"x", 23}},
        {"x+1", 1, 1, 2, {"x", 23}},
        // Not glued to the number, or after another kind of token: a word.
        {"x", 2, 1, 2, {"x", 10}},
        {"x", 1, 1, 10, {"x", 10}},
        // A capital right before a digit (A4), with or without a token before it.
        {"A4", 0, -1, 0, {"A", 23}},
        {"a4", 0, -1, 0, {"a", 10}},
        {"A", 0, -1, 0, {"A", 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.offset));
        BeginTppCall(tpp.get());
        if (c.numberEnd >= 0) {
            ASSERT_EQ(AppendToken(tpp.get(), "cinco", 0, c.numberEnd, c.numberClass), kAppendOk);
        }
        const int before = tpp->tokenCount;
        EXPECT_EQ(ReadPlainWord(tpp.get(), &span, c.text, c.offset), 1);
        ExpectTokens(Tokens(tpp.get(), before), {c.expected});
    }
}

TEST_F(PlainWordTest, AFullListStopsTheWord) {
    for (int i = 0; i < kTppTokenCapacity - 1; ++i) ASSERT_EQ(AppendToken(tpp.get(), "casa", 0, 4, 10), kAppendOk);
    // The first piece fits, the second does not.
    EXPECT_EQ(ReadPlainWord(tpp.get(), &span, "aBc", 500), 0);
    EXPECT_EQ(tpp->tokenOverflow, 1);
    BeginTppCall(tpp.get());
    for (int i = 0; i < kTppTokenCapacity; ++i) ASSERT_EQ(AppendToken(tpp.get(), "casa", 0, 4, 10), kAppendOk);
    EXPECT_EQ(ReadPlainWord(tpp.get(), &span, "x", 4), 0);
}

// The words of a writer-made "wab.txt2" loaded as the engine's list for the test.
class WordListRowTest : public PlainWordTest {
protected:
    const std::vector<std::string> words{"Brasil", "guarda-chuva", "Lisboa", Cp1252("São"), "aBc", "Ana"};
    qxtest::TempDir dir;
    WordList* saved = nullptr;
    void SetUp() override {
        PlainWordTest::SetUp();
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(qxdata::WordListFile(words, bytes));
        ASSERT_TRUE(qxtest::MountFiles(dir, {{"data-common/dict-xlu/wab.txt2", bytes}}));
        saved = WabWordList;
        WabWordList = LoadWordListFile((dir.path() + "data-common/dict-xlu").c_str(), "wab.txt2", 'L', 'I');
        ASSERT_NE(WabWordList, nullptr);
    }
    void TearDown() override {
        FreeWordList(WabWordList);
        WabWordList = saved;
        ClearDbDirectory();
    }
    // 1 + the word's row in the list's order.
    int Row(const std::string& word) const {
        std::vector<std::string> sorted = words;
        qxdata::SortWordList(sorted);
        return static_cast<int>(std::find(sorted.begin(), sorted.end(), word) - sorted.begin()) + 1;
    }
};

TEST_F(WordListRowTest, AWordOfTheListGivesItsLastTokenItsRow) {
    struct Case {
        std::string text;
        std::string listed;  // the list's item, "" for none
        size_t tokens;
    };
    const Case cases[] = {
        {"Brasil", "Brasil", 1},
        // The list is searched without regard to case.
        {"LISBOA", "Lisboa", 1},
        {Cp1252("São"), Cp1252("São"), 1},
        {"guarda-chuva", "guarda-chuva", 1},
        // The whole word is looked up; the row goes on its last piece.
        {"aBc", "aBc", 2},
        {"casa", "", 1},
        {"Bras", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BeginTppCall(tpp.get());
        ASSERT_GT(ReadPlainWord(tpp.get(), &span, c.text.c_str(), 0), 0);
        ASSERT_EQ(static_cast<size_t>(tpp->tokenCount), c.tokens);
        for (size_t i = 0; i + 1 < c.tokens; ++i) EXPECT_EQ(tpp->tokens[i].wordListRow, 0);
        EXPECT_EQ(tpp->tokens[c.tokens - 1].wordListRow, c.listed.empty() ? 0 : Row(c.listed));
    }
}

TEST(SplitMixedWord, EachCallGivesTheNextPieceAndTheBytesItUsed) {
    struct Case {
        const char* word;
        std::vector<std::pair<std::string, int>> pieces;
    };
    const Case cases[] = {
        {"aBc", {{"a", 1}, {"Bc", 2}}},
        {"abcDEF", {{"abc", 3}, {"DEF", 3}}},
        {"iPhone", {{"iPhone", 6}}},
        // Leading non-letters are used up; a word without letters gives nothing.
        {"--ab", {{"ab", 4}}},
        {"'-", {{"", 2}}},
        {"a--b", {{"a", 1}, {"b", 3}}},
        {"a-", {{"a", 1}, {"", 1}}},
        {"1a", {{"a", 2}}},
        // A non-letter goes with the letter after it, which is not tested for a case
        // change.
        {"ab.Cd", {{"ab.Cd", 5}}},
        {"CD-ROM", {{"CD", 2}, {"ROM", 4}}},
        {"guarda-chuva", {{"guarda-chuva", 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        std::vector<std::pair<std::string, int>> got;
        char piece[kWorkTextSize];
        for (const char* w = c.word; *w;) {
            const int used = SplitMixedWord(w, piece, nullptr);
            ASSERT_GT(used, 0);
            got.push_back({piece, used});
            w += used;
        }
        EXPECT_EQ(got, c.pieces);
    }
    char piece[kWorkTextSize] = "x";
    EXPECT_EQ(SplitMixedWord("", piece, nullptr), 0);
    EXPECT_STREQ(piece, "");
}

TEST(SplitMixedWord, AWorkTextLongWordIsOnePiece) {
    const std::string word = "guarda-" + std::string(kWorkTextSize - 9, 'a');
    char piece[kWorkTextSize];
    EXPECT_EQ(SplitMixedWord(word.c_str(), piece, nullptr), static_cast<int>(word.size()));
    EXPECT_EQ(std::string(piece), word);
}

TEST(NormUpperPrefixContext, AHyphenCutsAfterCapitalsOrAPieceWithoutVowel) {
    struct Case {
        int flag;
        const char* word;
        const char* piece;
        int n;
        int result;
    };
    const Case cases[] = {
        {1, "CD-ROM", "CD", 2, 1},
        {1, "Rio-Grande", "Rio", 3, 0},
        {0, "guarda-chuva", "guarda", 6, 0},
        {0, "pst-x", "pst", 3, 1},
        // The flag alone does not make capitals of the word.
        {1, "cd-rom", "cd", 2, 1},
        {1, "ca-rom", "ca", 2, 0},
        // One byte: cut, but for the "t" of "t-shirts"; a lower-case vowel keeps it.
        {0, "b-b", "b", 1, 1},
        {1, "X-Men", "X", 1, 1},
        {1, "E-mail", "E", 1, 1},
        {0, "e-mail", "e", 1, 0},
        {1, "T-shirts", "T", 1, 0},
        {0, "t-SHIRTS", "t", 1, 0},
        {0, "t-shirt", "t", 1, 1},
        {0, "t-", "t", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(NormUpperPrefixContext(c.flag, c.word, c.piece, c.n), c.result);
    }
}

}  // namespace
