/*
 * Checks that a matched scale word or abbreviation appends its written form to a work text, and
 * that a word leaving no room for the terminating zero is refused and changes nothing.
 */
#include "tpp/numbers/large_number_word.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "tpp/text_helpers.h"

TEST(LargeNumberWord, WritesScaleWordsAndAbbreviations) {
    struct Case {
        const char* matched;
        int formRow;
        const char* written;
    };
    // A word the function does not know, here "km", "Mil" or an empty one, writes nothing yet
    // still returns 1.
    const Case cases[] = {
        {"mil", 0, " mil "},
        {"milh\xF5" "es", 0, " milh\xF5" "es "},
        {"bilion\xE9sima", 0, " bilion\xE9sima "},
        {"bi", 0, "bilh\xE3o "},
        {"bi", 1, "bilh\xF5" "es "},
        {"mi", 3, "milh\xF5" "es "},
        {"M", 2, "milh\xE3o "},
        {"tri", 0, "trilh\xE3o "},
        {"km", 0, ""},
        {"", 0, ""},
        {"Mil", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.matched);
        char work[kWorkTextSize] = "";
        EXPECT_EQ(NormLargeNumberWord(work, c.matched, c.formRow), 1);
        EXPECT_EQ(std::string(work), c.written);
    }
}

TEST(LargeNumberWord, RefusesAWordThatWouldFillTheWorkText) {
    char work[kWorkTextSize];
    const std::string full(kWorkTextSize - 5, 'a');
    std::snprintf(work, sizeof work, "%s", full.c_str());
    // " mil " takes 5 bytes, so on top of kWorkTextSize - 5 it would fill the buffer and leave no
    // byte for the zero.
    EXPECT_EQ(NormLargeNumberWord(work, "mil", 0), 0);
    EXPECT_EQ(NormLargeNumberWord(work, "bilh\xE3o", 0), 0);
    EXPECT_EQ(NormLargeNumberWord(work, "bi", 0), 0);
    EXPECT_EQ(std::string(work), full);
    work[kWorkTextSize - 8] = '\0';
    EXPECT_EQ(NormLargeNumberWord(work, "mil", 0), 1);
    EXPECT_EQ(std::strlen(work), static_cast<size_t>(kWorkTextSize - 3));
}
