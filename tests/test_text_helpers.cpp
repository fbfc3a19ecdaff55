#include <gtest/gtest.h>

#include "tpp/norm_hooks.h"
#include "tpp/text_helpers.h"

TEST(NumberShapeTest, GroupedNumbers) {
    struct Case { const char* text; int grouped; };
    const Case cases[] = {
        {"1234", 1}, {"1.234", 1}, {"1 000 000", 1}, {"1,5", 1}, {".5", 1}, {" 5", 1},
        {"", 0},     {"1.", 0},    {"1,", 0},         {",5", 0},  {"1..2", 0}, {"12a", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsGroupedNumber(c.text), c.grouped);
    }
    EXPECT_EQ(IsGroupedNumber(nullptr), 0);
}

TEST(NumberShapeTest, GroupedPrefixEndsAtItsLength) {
    EXPECT_EQ(IsGroupedNumberPrefix("12 34", 2), 1);
    EXPECT_EQ(IsGroupedNumberPrefix("12 34", 3), 0);  // the blank is now the last byte
    EXPECT_EQ(IsGroupedNumberPrefix("12 34", 5), 1);
    EXPECT_EQ(IsGroupedNumberPrefix("12", 3), 0);
    EXPECT_EQ(IsGroupedNumberPrefix("x", 0), 1);
    EXPECT_EQ(IsGroupedNumberPrefix("", 0), 0);
}

TEST(NumberShapeTest, NumberSeparatorNumber) {
    struct Case { const char* text; char sep; const char* following; int result; };
    const Case cases[] = {
        {"10-", '-', "20", 1},   {"-10 x", 'x', "-3", 1}, {"10  x", 'x', "3", 0},
        {"10x", 'x', "a", 0},    {"1a-", '-', "2", 0},    {"10", '-', "2", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsNumberSeparatorNumber(c.text, c.sep, c.following), c.result);
    }
}

TEST(NormHookTest, QuoteDashFolding) {
    EXPECT_EQ(NormQuoteDash('a'), 'a');
    EXPECT_EQ(NormQuoteDash('\xC7'), '\xC7');
    EXPECT_EQ(NormQuoteDash('\xAB'), '"');
    EXPECT_EQ(NormQuoteDash('\x92'), '\'');
    EXPECT_EQ(NormQuoteDash('`'), '\'');
    EXPECT_EQ(NormQuoteDash('\x97'), '-');
    EXPECT_EQ(NormQuoteDash('\xAD'), '-');
    EXPECT_EQ(NormLongWordSplitHook("abcdefghijabcdefghijabcdefghijabc"), 0);
}
