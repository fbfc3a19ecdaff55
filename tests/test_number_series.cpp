// Two numbers joined by ':' or '-': each read as a masculine cardinal, "e" after a
// hyphen, class 21 tokens; anything but exactly two plain numbers is left alone.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "english_support.h"
#include "tpp/numbers/number_series.h"
#include "tpp/recogniser_chain.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"
#include "tpp_test_support.h"

namespace {

using qxtest::Tpp;
using qxtest::Words;

TEST(ReadNumberSeries, ReadsTwoNumbers) {
    struct Case {
        const char* text;
        int consumed;
        const char* words;
    };
    // A colon adds no word, a hyphen adds "e". The second number has no fixed width, as "1:23456"
    // shows, and reading stops where its digits stop: "2:1,5" consumes 3 and leaves ",5", and
    // "1-2." leaves the dot.
    const Case cases[] = {
        {"2:1", 3, "dois um"},
        {"1:2 x", 3, "um dois"},
        {"0:0", 3, "zero zero"},
        {"10-20", 5, "dez e vinte"},
        {"3-2", 3, "tr\xEAs e dois"},
        {"0-1", 3, "zero e um"},
        {"100-200 km", 7, "cem e duzentos"},
        {"10-20 anos", 5, "dez e vinte"},
        {"1:23456", 7, "um vinte e tr\xEAs mil quatrocentos e cinquenta e seis"},
        {"2:1,5", 3, "dois um"},
        {"1-2.", 3, "um e dois"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Tpp tpp(CreateTppStruct());
        TokenSpan span{};
        ASSERT_EQ(ReadNumberSeries(tpp.get(), &span, c.text, 40), c.consumed);
        EXPECT_EQ(Words(*tpp), c.words);
        for (int i = 0; i < tpp->tokenCount; ++i) {
            EXPECT_EQ(tpp->tokens[i].classCode, kTokenClassNumberSeries);
            EXPECT_EQ(tpp->tokens[i].start, 40);
            EXPECT_EQ(tpp->tokens[i].end, 40 + c.consumed);
        }
    }
}

// A third number refuses the whole text instead of reading the first two. A leading zero is
// refused in a longer number, as in "007-008" and "00:11", while a single "0" is accepted above.
// "1.000-2.000" is refused here because of its dots; ReadNumber reads it as a range.
TEST(ReadNumberSeries, LeavesEverythingElse) {
    const char* const texts[] = {"1:2:3", "10-20-30", "12", "-5",    "5-",         "5:",      "007-008", "00:11",
                                 "1:-2",  "10--20",   "",   "abc",   "1.000-2.000", "10/20",  "3 - 2",   ":1"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Tpp tpp(CreateTppStruct());
        TokenSpan span{};
        EXPECT_EQ(ReadNumberSeries(tpp.get(), &span, text, 0), -1);
        EXPECT_EQ(tpp->tokenCount, 0);
    }
}

TEST(ReadNumberSeries, FullListStops) {
    Tpp tpp(CreateTppStruct());
    for (int i = 0; i < kTppTokenCapacity - 1; ++i) ASSERT_EQ(AppendToken(tpp.get(), "x", 0, 1, 10), kAppendOk);
    TokenSpan span{};
    // The answer is 0 and not -1: the text was recognised, but its three words have no room.
    EXPECT_EQ(ReadNumberSeries(tpp.get(), &span, "10-20", 2), 0);
}

// Adds nothing to its base, whose tpp the test uses; the separate name keeps the chain test apart
// from the plain TEST cases above, since one GoogleTest suite can't mix two fixture classes.
class NumberSeriesChainTest : public qxtest::PronunciationChainTest {};

TEST_F(NumberSeriesChainTest, ARangeInRunningText) {
    ProcessTppText("de 15-20 casas.", tpp.get(), 0, 0);
    // At least four tokens are needed for the indexes 1 to 3 below; how the text after the range
    // is split is left open.
    ASSERT_GE(tpp->tokenCount, 4);
    EXPECT_STREQ(tpp->tokens[1].text, "quinze");
    EXPECT_STREQ(tpp->tokens[2].text, "e");
    EXPECT_STREQ(tpp->tokens[3].text, "vinte");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(tpp->tokens[i].classCode, kTokenClassNumberSeries);
        // "de " takes bytes 0 to 2, so the range starts at 3 and its five characters end at 8.
        EXPECT_EQ(tpp->tokens[i].start, 3);
        EXPECT_EQ(tpp->tokens[i].end, 8);
    }
}

}  // namespace
