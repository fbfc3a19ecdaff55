/*
 * Checks number text handling with tables of inputs and expected results: cutting a text into
 * groups at separators, rewriting a number to decimal commas with full stops for thousands, and
 * parting a number into integer and decimal strings. Split calls the splitter on prefilled buffers
 * and gathers its outputs, Check compares them with a row, and CheckFormat does the same for the
 * in-place format rewrite. The pattern class number decides how the same bytes are read, so "1.2"
 * is one thing in one class and another in the next. Texts are single-byte, and lengths and return
 * values count bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cp1252_text.h"
#include "tpp/number_groups.h"

namespace {

using qxtest::Cp1252;

// The outcome of one split, with the groups on the heap at exactly n * 2900 bytes.
struct SplitResult {
    // Bytes of the text consumed, or -1 when the split refuses it. It can be less than the text
    // length, because a range mark ends the split right after itself.
    int used;
    std::vector<std::string> groups;  // the groups made
    char separator;
    char dash;
    std::string word;
};

// Separator, groupCount and dash are in-out arguments of the splitter. They come in by value here,
// so a test can set the starting state, and what the splitter leaves in the copies is returned in
// the result.
SplitResult Split(const std::string& text, int n, int patternClass, char separator = '\0', int groupCount = 0,
                  char dash = '\0') {
    std::unique_ptr<NumberGroup[]> groups(new NumberGroup[n]);
    // The fill leaves no terminator in any group, so a group the split failed to clear cannot pass
    // for an empty one.
    std::memset(groups.get(), 'z', sizeof(NumberGroup) * n);  // cleared by the split
    char word[2] = {'q', 'q'};
    SplitResult r;
    r.used = SplitNumberGroups(text.c_str(), groups.get(), n, patternClass, &separator, &groupCount, &dash, word);
    // The second bound keeps the copy inside the array when a count larger than n was carried in.
    for (int i = 0; i < groupCount && i < n; ++i) r.groups.emplace_back(groups[i]);
    if (r.used >= 0) {
        // Slots past the count must read as empty after a successful split. EXPECT is used because
        // the ASSERT macros need a function that returns void.
        for (int i = groupCount; i < n; ++i) EXPECT_STREQ(groups[i], "") << "group " << i << " beyond the count";
    }
    r.separator = separator;
    r.dash = dash;
    // The buffer has no room to spare and need not be terminated, hence the bounded length. A word
    // left untouched comes back as "qq", which matches neither "" nor "a".
    r.word = std::string(word, strnlen(word, 2));
    return r;
}

// One row: the text, the array size n and the class go in, the rest is expected output. Separator
// and dash are 0 when none was found.
struct SplitCase {
    const char* note;
    std::string text;
    int n;
    int patternClass;
    int used;
    std::vector<std::string> groups;
    char separator;
    char dash;
    const char* word;
};

void Check(const SplitCase& c) {
    SCOPED_TRACE(std::string(c.note) + ": \"" + c.text + "\" class " + std::to_string(c.patternClass));
    const SplitResult r = Split(c.text, c.n, c.patternClass);
    EXPECT_EQ(r.used, c.used);
    // A refused split is judged by its return value alone, so the remaining columns of a -1 row
    // are not compared.
    if (c.used < 0) return;
    EXPECT_EQ(r.groups, c.groups);
    EXPECT_EQ(r.separator, c.separator);
    EXPECT_EQ(r.dash, c.dash);
    EXPECT_EQ(r.word, c.word);
}

TEST(SplitNumberGroupsTest, DateClassSeparators) {
    // A hyphen is a separator or a range mark depending on what follows. In "12-10-2020" hyphens
    // separate throughout and all 10 bytes are used. In "12-10/2020" the slash shows that the
    // hyphen opened a range, so the split goes back to it: 3 bytes used, one group, dash '-', and
    // no separator. An en dash (\x96) separates before a four-digit year but ends the split before
    // "12". Those literals are cut in two because a hex escape would otherwise swallow the digits
    // after it.
    const SplitCase cases[] = {
        {"slashes", "12/10/2020", 3, 3, 10, {"12", "10", "2020"}, '/', 0, ""},
        {"hyphens give the range word", "12-10-2020", 3, 3, 10, {"12", "10", "2020"}, '-', 0, "a"},
        {"full stops", "12.10.2020", 3, 3, 10, {"12", "10", "2020"}, '.', 0, ""},
        {"a final full stop", "12.10.", 3, 3, 6, {"12", "10"}, '.', 0, ""},
        {"comma separates", "1,2", 3, 3, 3, {"1", "2"}, ',', 0, ""},
        {"hyphen then another separator: range start", "12-10/2020", 3, 3, 3, {"12"}, 0, '-', "a"},
        {"en dash before a four-digit year", "10/11\x96" "2020", 3, 3, 10, {"10", "11", "2020"}, '/', 0, ""},
        {"en dash before a day: range", "10/11\x96" "12", 3, 3, 6, {"10", "11"}, '/', '\x96', ""},
        {"leading hyphen: range mark only", "-5", 3, 3, 1, {}, 0, '-', ""},
        {"apostrophe at a group start", "12/'10", 3, 3, 6, {"12", "10"}, '/', 0, ""},
        {"apostrophe inside a group", "1'2", 3, 3, -1, {}, 0, 0, ""},
        {"a fourth group", "1/2/3/4", 3, 3, -1, {}, 0, 0, ""},
        {"all groups used, then a range dash", "12/10/-", 2, 3, 7, {"12", "10"}, '/', '-', ""},
        {"Roman capitals are group bytes", "XII/IV", 3, 3, 6, {"XII", "IV"}, '/', 0, ""},
        {"a mixed separator", "12/10.2020", 3, 3, -1, {}, 0, 0, ""},
        {"empty text", "", 3, 3, -1, {}, 0, 0, ""},
    };
    for (const SplitCase& c : cases) Check(c);
}

TEST(SplitNumberGroupsTest, DateClassCarriesTheSeparatorIn) {
    // A date class split that starts after a full stop: a hyphen at the start of
    // the second group becomes the separator, and an empty text is used whole.
    SplitResult r = Split("-10", 3, 3, '.', 1);
    EXPECT_EQ(r.used, 3);
    EXPECT_EQ(r.separator, '-');
    ASSERT_EQ(r.groups.size(), 2u);
    EXPECT_EQ(r.groups[1], "10");
    // Without a carried separator the same empty text is refused, as the table above shows.
    r = Split("", 3, 3, '.');
    EXPECT_EQ(r.used, 0);
    // With '-' already the separator, the leading hyphen is consumed as one and "10" becomes the
    // first group. With no carried separator, "-5" in this class stops after 1 byte with the
    // hyphen as a range mark.
    r = Split("-10", 3, 3, '-');
    EXPECT_EQ(r.used, 3);
    EXPECT_EQ(r.groups, std::vector<std::string>{"10"});
}

TEST(SplitNumberGroupsTest, CardinalAndMeasureClassesKeepThousandsInTheGroup) {
    // Full stops, commas and blanks between digits stay in the group here, and a leading hyphen is
    // a minus sign. Blanks around a range hyphen are dropped, so "1 - 5" gives "1" and "5", while
    // class 13 keeps the blank before the 'x' in "1.500,25 ".
    const SplitCase cases[] = {
        {"decimal and thousands", "1.234,56", 2, 2, 8, {"1.234,56"}, 0, 0, ""},
        {"a range", "1-5", 2, 2, 3, {"1", "5"}, '-', 0, ""},
        {"a range with blanks", "1 - 5", 2, 2, 5, {"1", "5"}, '-', 0, ""},
        {"minus sign", "-5", 2, 2, 2, {"-5"}, 0, 0, ""},
        {"blank grouping", "1 000 000", 2, 2, 9, {"1 000 000"}, 0, 0, ""},
        {"separator at the end", "1-", 2, 2, -1, {}, 0, 0, ""},
        {"two separators", "1-2/3", 3, 2, -1, {}, 0, 0, ""},
        {"amount groups", "1.500,25 x 3", 3, 13, 12, {"1.500,25 ", "3"}, 'x', 0, ""},
    };
    for (const SplitCase& c : cases) Check(c);
}

TEST(SplitNumberGroupsTest, FractionClassHasRoomForTwoGroups) {
    // The full stop separates in this class, unlike in class 2, where it stays inside the number.
    // A separator must be followed by a group, so "1/" is refused.
    const SplitCase cases[] = {
        {"two groups", "1/2", 2, 8, 3, {"1", "2"}, '/', 0, ""},
        {"a third group", "1-2-3", 2, 8, -1, {}, 0, 0, ""},
        {"a third group after colons", "1:2:3", 2, 8, -1, {}, 0, 0, ""},
        {"full stop separates", "1.2", 2, 8, 3, {"1", "2"}, '.', 0, ""},
        {"separator at the end", "1/", 2, 8, -1, {}, 0, 0, ""},
    };
    for (const SplitCase& c : cases) Check(c);
}

TEST(SplitNumberGroupsTest, TimeClassRanges) {
    // A hyphen becomes the range mark only when a colon is present too. "10:30-11:00" stops after
    // 6 bytes, and "10-11:30" after 3 with just "10", leaving "11:30" for a further split. With
    // hyphens alone, "10-11" is two groups with '-' as separator.
    const SplitCase cases[] = {
        {"hours and minutes", "10:30", 4, 4, 5, {"10", "30"}, ':', 0, ""},
        {"comma separates", "10,5", 4, 4, 4, {"10", "5"}, ',', 0, ""},
        {"a range after a time", "10:30-11:00", 4, 4, 6, {"10", "30"}, ':', '-', ""},
        {"a range start before a time", "10-11:30", 4, 4, 3, {"10"}, 0, '-', ""},
        {"hyphens only", "10-11", 4, 4, 5, {"10", "11"}, '-', 0, ""},
    };
    for (const SplitCase& c : cases) Check(c);
}

TEST(SplitNumberGroupsTest, TelephoneClassParenthesesAndBlanks) {
    // Parentheses are consumed but not stored, so "(11) 3333-4444" uses 14 bytes and gives three
    // plain groups. They are accepted around the first or second group and refused around a third.
    // When separators differ, the last one is reported: "0 (11) 5" ends with a blank, "11
    // 3333-4444" with a hyphen.
    const SplitCase cases[] = {
        {"area code", "(11) 3333-4444", 7, 18, 14, {"11", "3333", "4444"}, '-', 0, ""},
        {"no blank after the parenthesis", "(11)3333-4444", 7, 18, 13, {"11", "3333", "4444"}, '-', 0, ""},
        {"the last separator is kept", "11 3333-4444", 7, 18, 12, {"11", "3333", "4444"}, '-', 0, ""},
        {"parenthesis in the second group", "0 (11) 5", 7, 18, 8, {"0", "11", "5"}, ' ', 0, ""},
        {"parenthesis after two groups", "1 2 (3)", 7, 18, -1, {}, 0, 0, ""},
        {"parenthesis at the end", "(11)", 7, 18, -1, {}, 0, 0, ""},
        {"comma separates", "11,22", 7, 18, 5, {"11", "22"}, ',', 0, ""},
        {"separator at the end", "11 ", 7, 18, -1, {}, 0, 0, ""},
    };
    for (const SplitCase& c : cases) Check(c);
}

TEST(SplitNumberGroupsTest, OrdinalClassIndicators) {
    // Cp1252 turns the literals into single-byte text, so an indicator counts as one byte and
    // "10.º" uses 4. Indicators stay in the group. A hyphen between two ordinals is reported as
    // the dash and not as the separator, and the split carries on past it. In "1x" the 'x' counts
    // as used but is left out of the group.
    const SplitCase cases[] = {
        {"dotted indicator", Cp1252("10.º"), 2, 7, 4, {Cp1252("10.º")}, 0, 0, ""},
        {"feminine", Cp1252("1ª"), 2, 7, 2, {Cp1252("1ª")}, 0, 0, ""},
        {"two ordinals", Cp1252("1º 2º"), 2, 7, 5, {Cp1252("1º"), Cp1252("2º")}, 0, 0, ""},
        {"an ordinal range", Cp1252("1º-2º"), 2, 7, 5, {Cp1252("1º"), Cp1252("2º")}, 0, '-', ""},
        {"letter indicator", "3o", 2, 7, 2, {"3o"}, 0, 0, ""},
        {"other bytes are skipped", "1x", 2, 7, 2, {"1"}, 0, 0, ""},
        {"one indicator for the whole text", Cp1252("1º 2º 3º"), 2, 7, -1, {}, 0, 0, ""},
    };
    for (const SplitCase& c : cases) Check(c);
}

TEST(SplitNumberGroupsTest, GroupCountCarriedIn) {
    // The carried count says where writing starts, so "7" lands in the second slot.
    const SplitResult r = Split("7", 2, 2, 0, 1);
    EXPECT_EQ(r.used, 1);
    ASSERT_EQ(r.groups.size(), 2u);
    EXPECT_EQ(r.groups[0], "");  // every group is cleared first
    EXPECT_EQ(r.groups[1], "7");
    // A carried count above n or below zero is refused.
    EXPECT_EQ(Split("7", 2, 2, 0, 3).used, -1);
    EXPECT_EQ(Split("7", 2, 2, 0, -1).used, -1);
    // The dash byte is carried too: with all groups used, a second range dash is
    // refused.
    EXPECT_EQ(Split("12/10/-", 2, 3, 0, 0, '-').used, -1);
}

TEST(SplitNumberGroupsTest, RefusesBadArguments) {
    NumberGroup group;
    char separator = 0, dash = 0;
    int count = 0;
    EXPECT_EQ(SplitNumberGroups("1", &group, 0, 2, &separator, &count, &dash, nullptr), -1);
    EXPECT_EQ(SplitNumberGroups("1", nullptr, 1, 2, &separator, &count, &dash, nullptr), -1);
    EXPECT_EQ(SplitNumberGroups(nullptr, &group, 1, 2, &separator, &count, &dash, nullptr), -1);
    // The output pointers may all be null: "12" is still split and its group written, so the
    // refusal of "1-1" with the same null pointers comes from the text and the single slot.
    EXPECT_EQ(SplitNumberGroups("1-1", &group, 1, 3, nullptr, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(SplitNumberGroups("12", &group, 1, 3, nullptr, nullptr, nullptr, nullptr), 2);
    EXPECT_STREQ(group, "12");
}

// Groups are work texts: a group never passes 2899 bytes, and an ordinal
// indicator that would not fit refuses the split.
TEST(SplitNumberGroupsTest, GroupsStayWithinTheirWorkText) {
    // One byte of the work text is kept for the terminator, so 2899 digits fit and 2900 do not.
    const std::string full(kWorkTextSize - 1, '7');
    SplitResult r = Split(full, 1, 2);
    EXPECT_EQ(r.used, kWorkTextSize - 1);
    ASSERT_EQ(r.groups.size(), 1u);
    EXPECT_EQ(r.groups[0].size(), full.size());
    EXPECT_EQ(Split(full + "7", 1, 2).used, -1);
    EXPECT_EQ(Split(full + ",5", 1, 13).used, -1);

    const std::string indicator = Cp1252("º");
    // 2898 digits and the one-byte indicator fill the group exactly. With 2899 digits the
    // indicator has no room, and the split is refused even when a second slot is free.
    r = Split(std::string(kWorkTextSize - 2, '1') + indicator, 1, 7);
    EXPECT_EQ(r.used, kWorkTextSize - 1);
    ASSERT_EQ(r.groups.size(), 1u);
    EXPECT_EQ(r.groups[0].size(), static_cast<size_t>(kWorkTextSize - 1));
    EXPECT_EQ(Split(full + indicator, 1, 7).used, -1);
    EXPECT_EQ(Split(full + indicator + " 2", 2, 7).used, -1);
}

TEST(HyphenListPrefixTest, OnlyAHyphenInTheDateClass) {
    struct Case {
        const char* text;
        int patternClass;
        int result;
    };
    const Case cases[] = {
        {"-10", 3, 1}, {"-", 3, 1}, {"/10", 3, 0}, {".10", 3, 0}, {"'10", 3, 0},
        {"10-", 3, 0}, {"-10", 2, 0}, {"", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " class " + std::to_string(c.patternClass));
        int flag = 0;
        char word[2] = {'q', '\0'};
        // On a match the result and the flag are 1 and the word becomes "a". Otherwise the word
        // keeps its 'q', which shows that it was not written.
        EXPECT_EQ(NormHyphenListPrefix(c.text, &flag, word, c.patternClass), c.result);
        EXPECT_EQ(flag, c.result);
        EXPECT_STREQ(word, c.result ? "a" : "q");
    }
    // A null text gives 0, and null outputs are simply not filled.
    EXPECT_EQ(NormHyphenListPrefix(nullptr, nullptr, nullptr, 3), 0);
    EXPECT_EQ(NormHyphenListPrefix("-", nullptr, nullptr, 3), 1);
}

// The following column is the text that comes after the number, and the after column is the buffer
// once the call is done. In rows with result 0 it equals the input, so a refusal must leave the
// number unchanged.
struct FormatCase {
    const char* text;
    int patternClass;
    const char* following;
    int result;
    const char* after;
};

void CheckFormat(const FormatCase& c) {
    SCOPED_TRACE(std::string(c.text) + " class " + std::to_string(c.patternClass) + " before \"" + c.following +
                 "\"");
    // The rewrite happens in place, so it needs a writable copy and not the literal. Marks are
    // swapped one for one, and the length stays the same.
    std::string text = c.text;
    EXPECT_EQ(NormaliseNumberFormat(text.data(), c.patternClass, c.following), c.result);
    EXPECT_STREQ(text.c_str(), c.after);
}

TEST(NormaliseNumberFormatTest, RegularPortugueseGroupingStaysAsWritten) {
    const FormatCase cases[] = {
        {"1.234", 13, "", 1, "1.234"},          {"1.234.567", 2, "", 1, "1.234.567"},
        {"1 234", 2, "", 1, "1 234"},           {"12,5", 2, "", 1, "12,5"},
        {"1.234,56", 2, "", 1, "1.234,56"},     {"1234", 2, "", 1, "1234"},
        {"0,5", 2, "", 1, "0,5"},               {"0", 2, "", 1, "0"},
        {"1 234.567", 13, "", 1, "1 234.567"},
    };
    for (const FormatCase& c : cases) CheckFormat(c);
}

TEST(NormaliseNumberFormatTest, OtherClassesRewriteCommaThousandsAndDecimalPoint) {
    // A single full stop is a decimal point unless it reads as regular grouping: "1.23" becomes
    // "1,23", while "1.234" stays as it is. After a lone zero it is decimal even before three
    // digits, so "0.500" becomes "0,500". In "1,234,567.89" both commas become full stops and the
    // full stop becomes a comma.
    const FormatCase cases[] = {
        {"1,234.5", 13, "", 1, "1.234,5"},           {"1,234.56", 7, "", 1, "1.234,56"},
        {"1,234,567.89", 5, "", 1, "1.234.567,89"},   {"1,234,567", 13, "", 1, "1.234.567"},
        {"2.5", 13, "", 1, "2,5"},
        {"2.5", 21, "", 1, "2,5"},                    {"1.23", 13, "", 1, "1,23"},
        {"0.5", 13, "", 1, "0,5"},                    {"0.500", 13, "", 1, "0,500"},
        {"12.34.56", 13, "", 0, "12.34.56"},          {"1,2.3,4", 13, "", 0, "1,2.3,4"},
        {"1.", 13, "", 0, "1."},                      {"12 34", 13, "", 0, "12 34"},
        {"1,2x", 13, "", 0, "1,2x"},                  {"2.5a", 13, "", 0, "2.5a"},
    };
    for (const FormatCase& c : cases) CheckFormat(c);
}

TEST(NormaliseNumberFormatTest, CardinalClassTakesADecimalPointOnlyBeforePer) {
    // In class 2 a decimal point counts only if the next word is exactly "per", after blanks, tabs
    // or the no-break space \xA0. " percent" therefore does not qualify, while " per mil" does.
    const FormatCase cases[] = {
        {"2.5", 2, "", 0, "2.5"},
        {"2.5", 2, " per cento", 1, "2,5"},
        {"2.5", 2, "\t\xA0per", 1, "2,5"},
        {"2.5", 2, " percent", 0, "2.5"},
        {"2.5", 2, " por", 0, "2.5"},
        {"1,234.5", 2, "", 0, "1,234.5"},
        {"1,234.5", 2, " per mil", 1, "1.234,5"},
        {"2,5", 2, "", 1, "2,5"},
        {"1,234", 2, "", 1, "1,234"},  // a decimal comma as written
    };
    for (const FormatCase& c : cases) CheckFormat(c);
    std::string text = "2.5";
    // A null following text counts as no "per" and must not be read.
    EXPECT_EQ(NormaliseNumberFormat(text.data(), 2, nullptr), 0);
}

TEST(NormaliseNumberFormatTest, RefusesMalformedNumbers) {
    // A zero may lead only when it is the whole integer part: "0,5" and "0" pass, "01" and "00" do
    // not. A number must start with a digit, and a comma needs a digit after it.
    const FormatCase cases[] = {
        {"01", 13, "", 0, "01"},   {"00", 13, "", 0, "00"},   {"01.5", 13, "", 0, "01.5"},
        {"12,", 13, "", 0, "12,"}, {"12,x", 13, "", 0, "12,x"}, {" 12", 13, "", 0, " 12"},
        {".5", 13, "", 0, ".5"},   {"", 13, "", 0, ""},
    };
    for (const FormatCase& c : cases) CheckFormat(c);
    EXPECT_EQ(NormaliseNumberFormat(nullptr, 13, ""), 0);
}

TEST(SplitDecimalPartsTest, PartsFlagAndRewrite) {
    struct Case {
        const char* text;
        int patternClass;
        const char* following;
        int result;
        const char* integerPart;
        const char* decimalPart;
        int flag;
        const char* after;
    };
    // Here commas mark thousands and the full stop marks decimals, so "1,234.56" gives "1.234" and
    // "56", with the text rewritten to "1.234,56". The flag is 1 only when there is a decimal
    // part. On refusal both parts are empty, the flag is 0 and the text is unchanged.
    const Case cases[] = {
        {"1,234.56", 13, "", 1, "1.234", "56", 1, "1.234,56"},
        {"1,234", 13, "", 1, "1.234", "", 0, "1.234"},
        {"7", 13, "", 1, "7", "", 0, "7"},
        {"1.5", 2, " per", 1, "1", "5", 1, "1,5"},
        {"1.5", 2, "", 0, "", "", 0, "1.5"},
        {"1,5", 2, "", 1, "1.5", "", 0, "1.5"},  // no decimal part, so no "per" is needed
        {",5", 13, "", 0, "", "", 0, ",5"},
        {"1.2.3", 13, "", 0, "", "", 0, "1.2.3"},
        {"1.2,3", 13, "", 0, "", "", 0, "1.2,3"},
        {"1.", 13, "", 0, "", "", 0, "1."},
        {"01.5", 13, "", 0, "", "", 0, "01.5"},
        {"1 5", 13, "", 0, "", "", 0, "1 5"},
        {"", 13, "", 0, "", "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " class " + std::to_string(c.patternClass));
        std::string text = c.text;
        // The buffers start uninitialised and the flag starts at 5, so the call has to terminate
        // both parts and set the flag even when it returns 0.
        std::unique_ptr<char[]> integerPart(new char[kWorkTextSize]);
        std::unique_ptr<char[]> decimalPart(new char[kWorkTextSize]);
        int flag = 5;
        EXPECT_EQ(SplitDecimalParts(integerPart.get(), decimalPart.get(), &flag, text.data(), c.patternClass,
                                    c.following),
                  c.result);
        EXPECT_STREQ(integerPart.get(), c.integerPart);
        EXPECT_STREQ(decimalPart.get(), c.decimalPart);
        EXPECT_EQ(flag, c.flag);
        EXPECT_STREQ(text.c_str(), c.after);
    }
}

TEST(SplitDecimalPartsTest, WorkTextSizedNumbers) {
    // 2899 bytes fill the part buffers exactly; a longer text is refused.
    std::unique_ptr<char[]> integerPart(new char[kWorkTextSize]);
    std::unique_ptr<char[]> decimalPart(new char[kWorkTextSize]);
    int flag = 0;
    std::string text = std::string(kWorkTextSize - 1, '1');
    EXPECT_EQ(SplitDecimalParts(integerPart.get(), decimalPart.get(), &flag, text.data(), 13, ""), 1);
    EXPECT_EQ(std::strlen(integerPart.get()), static_cast<size_t>(kWorkTextSize - 1));
    // One digit, the full stop and 2897 fives make 2899 bytes, and the decimal part gets the 2897.
    text = "1." + std::string(kWorkTextSize - 3, '5');
    EXPECT_EQ(SplitDecimalParts(integerPart.get(), decimalPart.get(), &flag, text.data(), 13, ""), 1);
    EXPECT_EQ(std::strlen(decimalPart.get()), static_cast<size_t>(kWorkTextSize - 3));
    EXPECT_EQ(text.size(), static_cast<size_t>(kWorkTextSize - 1));
    EXPECT_EQ(text[1], ',');
    text = std::string(kWorkTextSize, '1');
    EXPECT_EQ(SplitDecimalParts(integerPart.get(), decimalPart.get(), &flag, text.data(), 13, ""), 0);

    // The same through the format check, with the comma-thousands rewrite.
    std::string number = "1," + std::string(kWorkTextSize - 5, '0') + ".5";
    ASSERT_EQ(number.size(), static_cast<size_t>(kWorkTextSize - 1));
    EXPECT_EQ(NormaliseNumberFormat(number.data(), 13, ""), 1);
    EXPECT_EQ(number.substr(0, 2), "1.");
    EXPECT_EQ(number.substr(number.size() - 2), ",5");
}

}  // namespace
