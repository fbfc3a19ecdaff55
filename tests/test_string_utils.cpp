/*
 * Checks the small string helpers on single-byte Windows-1252 text, along with the choice of a
 * symbol from a dictionary entry. Most tests walk a table of cases and put the current one in a
 * trace, so a failure names its row. Accented letters are written as hex escapes, which keeps the
 * bytes independent of the source encoding. Several output buffers are filled with 'q' beforehand,
 * so that a missing terminator or an unwanted write shows. The tests share no state and can run in
 * any order.
 */
#include "analysis/string_utils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "analysis/dic_entry.h"

namespace {

TEST(StringUtils, IsAllUpper) {
    struct Case {
        const char* text;
        int expected;
    };
    // The literal with × is split in two because a hex escape takes in every hex digit that
    // follows: unsplit, the B would become part of the escape.
    const Case cases[] = {
        {"\xC1GUA", 1},           // ÁGUA
        {"CAS\xC3O", 1},          // CASÃO
        {"\x8A\x8C\x8E\x9F", 1},  // Š Œ Ž Ÿ
        {"CaSA", 0},
        {"", 0},
        {"A\xD7" "B", 0},  // × between capitals
        {"AB1", 0},
        {"A B", 0},
        {"\xC1gua", 0},
        {"\xDF", 0},  // ß has no upper case
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsAllUpper(c.text), c.expected);
    }
    EXPECT_EQ(IsAllUpper(nullptr), 0);
}

TEST(StringUtils, IsAllUpperN) {
    struct Case {
        const char* text;
        int n;
        int expected;
    };
    // With n of 0 or less no byte is left to fail, so a non-empty text gives 1. A text that ends
    // before n gives 0 even when the letters it has are capitals.
    const Case cases[] = {
        {"AB", 3, 0},   // shorter than n
        {"ABc", 2, 1},  // only the first n bytes count
        {"ABc", 3, 0},
        {"a", 0, 1},
        {"a", -4, 1},
        {"", 0, 0},  // empty is 0 whatever n
        {"", 2, 0},
        {"\xC7\xC3O", 3, 1},  // ÇÃO
        {"A\xD7", 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " n=" + std::to_string(c.n));
        EXPECT_EQ(IsAllUpperN(c.text, c.n), c.expected);
    }
    // Null gives 0 even for n = 0, where a non-empty text gives 1.
    EXPECT_EQ(IsAllUpperN(nullptr, 0), 0);
}

TEST(StringUtils, CountsVowelsOnTheLowerCaseForm) {
    struct Case {
        const char* text;
        int n;          // for CountVowelsN
        int all;        // CountVowels
        int firstN;     // CountVowelsN
        int hasVowel;
    };
    // In the first row the lower-case form is a ç ã o, which holds three vowels. The rows with n
    // of 0 or -1 show that n limits CountVowelsN alone: "aei" still counts 3 in full and still has
    // a vowel.
    const Case cases[] = {
        {"A\xE7\xE3o", 4, 3, 3, 1},  // A ç ã o: ç is no vowel
        {"aei", 2, 3, 2, 1},
        {"aei", 10, 3, 3, 1},  // n beyond the end
        {"aei", 0, 3, 0, 1},
        {"aei", -1, 3, 0, 1},
        {"\xC1\xC9\xCD\xD3\xDA\xDC\xC2\xCA\xD4\xC0\xD5", 11, 11, 11, 1},  // Á É Í Ó Ú Ü Â Ê Ô À Õ
        {"\xE8\xEC\xF2\xF9\xEF\xF6", 6, 0, 0, 0},  // è ì ò ù ï ö are not vowels here
        {"rtsp", 4, 0, 0, 0},
        {"", 3, 0, 0, 0},
        {"y", 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CountVowels(c.text), c.all);
        EXPECT_EQ(CountVowelsN(c.text, c.n), c.firstN);
        EXPECT_EQ(HasVowel(c.text), c.hasVowel);
    }
    EXPECT_EQ(CountVowels(nullptr), 0);
    EXPECT_EQ(CountVowelsN(nullptr, 3), 0);
    EXPECT_EQ(HasVowel(nullptr), 0);
}

TEST(StringUtils, CountChar) {
    EXPECT_EQ(CountChar("banana", 'a'), 3);
    EXPECT_EQ(CountChar("banana", 'A'), 0);
    EXPECT_EQ(CountChar("a-b-c", '-'), 2);
    // Where char is signed, '\xE3' is negative. The text byte and the wanted character must be
    // compared in the same signedness, or an accented letter would not match.
    EXPECT_EQ(CountChar("\xE3\xE3x", '\xE3'), 2);
    EXPECT_EQ(CountChar("", 'a'), 0);
    EXPECT_EQ(CountChar(nullptr, 'a'), 0);
}

TEST(StringUtils, ToLowerCopy) {
    struct Case {
        const char* text;
        const char* lower;
    };
    // The distance between the cases is not constant: \xC7 to \xE7 is 0x20, \x8A to \x9A is 0x10,
    // and \x9F goes to \xFF. × must be left out, since adding 0x20 would turn it into ÷ (\xF7).
    const Case cases[] = {
        {"\xC7\xC3O", "\xE7\xE3o"},          // ÇÃO -> ção
        {"A\xD7Z", "a\xD7z"},                // × stays
        {"\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF"},
        {"\xDF\xFFx1", "\xDF\xFFx1"},        // lower-case and other bytes unchanged
        {"\x8D\x8F\x90\x9D", "\x8D\x8F\x90\x9D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        char out[16];
        std::memset(out, 'q', sizeof out);
        EXPECT_EQ(ToLowerCopy(out, c.text), out);
        EXPECT_STREQ(out, c.lower);
    }
    // An empty or missing source returns NULL and leaves the destination as it was.
    char out[4] = {'k', 'e', 'p', '\0'};
    EXPECT_EQ(ToLowerCopy(out, ""), nullptr);
    EXPECT_STREQ(out, "kep");
    EXPECT_EQ(ToLowerCopy(out, nullptr), nullptr);
    EXPECT_STREQ(out, "kep");
    // A null destination also returns null, so a non-null result means that the copy was made.
    EXPECT_EQ(ToLowerCopy(nullptr, "ABC"), nullptr);
}

TEST(StringUtils, ToUpperCopyChangesOnlyAsciiLetters) {
    struct Case {
        const char* text;
        const char* upper;
    };
    // Unlike ToLowerCopy, an empty source does write to the destination: the 'q' filling must give
    // way to an empty string.
    const Case cases[] = {
        {"ao", "AO"},
        {"a\xE7\xE3o", "A\xE7\xE3O"},  // ç and ã unchanged
        {"Az09-z", "AZ09-Z"},
        {"\xFF\x9A", "\xFF\x9A"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        char out[16];
        std::memset(out, 'q', sizeof out);
        ToUpperCopy(out, c.text);
        EXPECT_STREQ(out, c.upper);
    }
}

TEST(StringUtils, FillChars) {
    struct Case {
        const char* before;
        int offset;
        int n;
        const char* after;
    };
    // The terminator goes to offset + n. For "abcdef" at 1 with n = 2, E fills positions 1 and 2
    // and the text ends at 3, which drops "def". With n of 0 or less the text is still cut at
    // offset.
    const Case cases[] = {
        {"ab", 2, 3, "abEEE"},  // appends
        {"abcdef", 1, 2, "aEE"},  // terminates after the copies
        {"abc", 1, 0, "a"},
        {"abc", 1, -2, "a"},
        {"", 0, 1, "E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " at " + std::to_string(c.offset));
        char buf[16];
        std::memset(buf, 'q', sizeof buf);
        std::strcpy(buf, c.before);
        FillChars(buf, c.offset, c.n, 'E');
        EXPECT_STREQ(buf, c.after);
    }
}

TEST(StringUtils, ClearString) {
    char out[] = "texto";
    // The second argument is the one cleared; the first plays no part and may be null.
    ClearString(nullptr, out);
    EXPECT_STREQ(out, "");
    ClearString("ignored", nullptr);
}

TEST(StringUtils, ReverseRange) {
    struct Case {
        const char* before;
        int from;
        int to;
        int result;
        const char* after;
    };
    // Both ends are inclusive, so the highest valid index is the length minus 1, which is 3 for
    // "abcd". A start past the end still returns 1, while an index outside the text returns 0 and
    // leaves it as it was. An empty text has no valid index, not even 0.
    const Case cases[] = {
        {"abcd", 1, 2, 1, "acbd"},  // the two middle letters
        {"abcd", 0, 3, 1, "dcba"},
        {"abcde", 0, 4, 1, "edcba"},
        {"abcd", 2, 2, 1, "abcd"},
        {"abcd", 3, 1, 1, "abcd"},   // an empty range changes nothing
        {"abcd", -1, 2, 0, "abcd"},
        {"abcd", 1, 4, 0, "abcd"},   // the terminator is not part of the range
        {"abcd", 1, 9, 0, "abcd"},
        {"", 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " " + std::to_string(c.from) + ".." + std::to_string(c.to));
        char buf[16];
        // The reversal works in place, so it needs a writable copy; a string literal must not be
        // modified.
        std::strcpy(buf, c.before);
        EXPECT_EQ(ReverseRange(buf, c.from, c.to), c.result);
        EXPECT_STREQ(buf, c.after);
    }
    EXPECT_EQ(ReverseRange(nullptr, 0, 0), 0);
}

TEST(StringUtils, PickRuleSymbol) {
    struct Case {
        const char* name;
        uint8_t value;
        int attrCount;
        uint8_t attributes[2];
        int tag;
        int result;
        // The byte expected in the output afterwards; 'q' means that it was not written.
        char out;
    };
    // A result of -1 comes in two forms: a tag that matches none of the attributes sets the output
    // to 0, while class 0 leaves it untouched. With attributes 6 and 11, tag 11 matches the second
    // and gives the value 1, but tag 12 gives -1. A 0 on either side, as the tag or as the first
    // attribute, matches anything.
    const Case cases[] = {
        {"no attribute applies to any tag", 2, 0, {}, 11, 1, 2},
        {"first attribute", 1, 2, {6, 11}, 6, 1, 1},
        {"a later attribute", 1, 2, {6, 11}, 11, 1, 1},
        {"tag among none of them", 1, 2, {6, 11}, 12, -1, 0},
        {"tag 0 always applies", 3, 1, {6}, 0, 1, 3},
        {"first attribute 0 applies to all", 3, 2, {0, 6}, 12, 1, 3},
        {"class 0", 0, 0, {}, 6, -1, 'q'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DicEntry entry{};
        entry.oValue = c.value;
        // The count starts at 0 in the zeroed entry and grows with each attribute stored, so it
        // agrees with the filled part of the array.
        for (int i = 0; i < c.attrCount; ++i) entry.oAttributes[entry.oAttrCount++] = c.attributes[i];
        char out = 'q';
        EXPECT_EQ(PickRuleSymbol(&out, &entry, c.tag), c.result);
        EXPECT_EQ(out, c.out);
    }
    DicEntry entry{};
    entry.oValue = 1;
    EXPECT_EQ(PickRuleSymbol(nullptr, &entry, 0), -1);
    char out = 'q';
    EXPECT_EQ(PickRuleSymbol(&out, nullptr, 0), -1);
}

}  // namespace
