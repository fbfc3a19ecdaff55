// The attribute patterns of the markup tags: they all compile, they accept and
// refuse the bodies the tags are written with, and the longest valid bodies are
// decided inside the step budget.
#include "markup/regex/attribute_patterns.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "markup/regex/regex_engine.h"
#include "regex_support.h"

namespace {

struct ListDeleter {
    // A list made by CompileRegexList has to be released with FreeRegexList, not with delete.
    // unique_ptr calls this only for a pointer that is not null.
    void operator()(RegexList* list) const { FreeRegexList(list); }
};
using ListPtr = std::unique_ptr<RegexList, ListDeleter>;

const RegexList* Patterns() {
    // Compiled at the first call and then shared by every test in this program, so no test may
    // change the list. If compiling fails the pointer stays null for all of them, and
    // AllTwentySixCompile is the test that says so directly.
    static ListPtr list(CompileRegexList(MarkupAttributePatterns));
    return list.get();
}

// The longest body a tag may have.
constexpr size_t kLongestBody = 1535;

TEST(AttributePatterns, AllTwentySixCompile) {
    const RegexList* list = Patterns();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count, kMarkupAttributePatternCount);
    for (int i = 0; i < list->count; ++i) {
        SCOPED_TRACE(i);
        // One pattern can fail to compile while the list itself is still made, so each slot is
        // checked as well as the list.
        ASSERT_NE(list->programs[i], nullptr);
        EXPECT_TRUE(qxtest::ProgramIsWellFormed(list->programs[i]));
    }
    // The array ends with an empty string just behind the last pattern. CompileRegexList is given
    // no count, so a pattern added after that string would not belong to the list.
    EXPECT_STREQ(MarkupAttributePatterns[kMarkupAttributePatternCount], "");
}

TEST(AttributePatterns, WhiteSpaceIsSixRawBytes) {
    const RegexList* list = Patterns();
    struct Case {
        const char* body;
        bool passes;
    };
    // The letters "t" and "f" and the backslash are refused to prove that the pattern holds the
    // real control bytes and not the two characters of an escape. The no-break space 0xA0 is not
    // white space here, and one other byte between blanks is enough to refuse the body.
    const Case cases[] = {
        {"\t", true}, {" ", true}, {"\f", true}, {"\n", true}, {"\r", true}, {"\v", true}, {" \t\r\n\v\f ", true},
        {"t", false}, {"f", false}, {"\\", false}, {"\xA0", false}, {" x ", false},
    };
    for (const Case& c : cases) {
        // The cast through uint8_t shows 0xA0 as 160 even where char is signed. The number is
        // traced because most of these bodies are invisible when printed.
        SCOPED_TRACE(static_cast<int>(static_cast<uint8_t>(c.body[0])));
        EXPECT_EQ(MatchRegexInList(c.body, list, kPatternBlankBody), c.passes ? 1 : 0);
        EXPECT_EQ(AttributePatternPasses(list, kPatternBlankBody, c.body), c.passes);
    }
}

TEST(AttributePatterns, EmptyBodyPassesOnlyTheBlankBodyPattern) {
    const RegexList* list = Patterns();
    for (int i = 0; i < kMarkupAttributePatternCount; ++i) {
        SCOPED_TRACE(i);
        // For an empty text the engine gives its own code whatever the pattern, not a match or a
        // refusal. AttributePatternPasses turns that code into a pass for the blank body pattern
        // alone, so code that calls the engine directly has to handle it.
        EXPECT_EQ(MatchRegexInList("", list, i), kRegexEmptyText);
        EXPECT_EQ(AttributePatternPasses(list, i, ""), i == kPatternBlankBody);
    }
}

TEST(AttributePatterns, CheckFailsWithoutACompiledPattern) {
    const RegexList* list = Patterns();
    EXPECT_FALSE(AttributePatternPasses(nullptr, kPatternBlankBody, " "));
    // Even the one pattern that accepts an empty body must fail when there is no list, so the
    // exception for empty text cannot hide a failed compile.
    EXPECT_FALSE(AttributePatternPasses(nullptr, kPatternBlankBody, ""));
    EXPECT_FALSE(AttributePatternPasses(list, -1, " "));
    EXPECT_FALSE(AttributePatternPasses(list, kMarkupAttributePatternCount, " "));
    EXPECT_FALSE(AttributePatternPasses(list, kPatternBlankBody, nullptr));
    // The second pattern has an open bracket and cannot compile. The list is still built, slot 1
    // reports kRegexNotCompiled, and slot 0 goes on working, so one bad pattern does not disable
    // the others.
    const char* broken[] = {"^[ ]*$", "(", ""};
    ListPtr partial(CompileRegexList(broken));
    ASSERT_TRUE(partial);
    EXPECT_EQ(MatchRegexInList(" ", partial.get(), 1), kRegexNotCompiled);
    EXPECT_FALSE(AttributePatternPasses(partial.get(), 1, " "));
    EXPECT_FALSE(AttributePatternPasses(partial.get(), 1, ""));
    EXPECT_TRUE(AttributePatternPasses(partial.get(), 0, " "));
}

TEST(AttributePatterns, BodiesOfTheTags) {
    struct Case {
        int32_t pattern;
        const char* body;
        bool passes;
    };
    // Attribute names match in either case, and blanks may stand inside the quotes of a level. The
    // break level must stand alone and takes 0 and 3 but not 4; the emotion level may follow
    // another attribute and takes 3 and 4 but not 0. The short forms accept no blank after "=", so
    // "=2" passes and "= 2" does not.
    const Case cases[] = {
        {kPatternBreakLevel, " level=\" 3 \"", true},
        {kPatternBreakLevel, "\tLEVEL\t=\t\"0\"\t", true},
        {kPatternBreakLevel, " level=\"4\"", false},
        {kPatternBreakLevel, " level=\"3\" x", false},
        {kPatternBreakLevel, " level=3", false},
        {kPatternEmotionLevel, " level=\" 3 \"", true},
        {kPatternEmotionLevel, " category=\"fear\" level=\"4\" ", true},
        {kPatternEmotionLevel, " level=\"0\"", false},
        {kPatternEmotionCategory, " category=\"HAPPINESS\"", true},
        {kPatternEmotionCategory, " level=\"1\" category=\" support \"", true},
        {kPatternEmotionCategory, " category=\"boredom\"", false},
        {kPatternMarkName, " name=\"a\" id=\"b\"", true},  // the value runs to the last quote
        {kPatternMarkName, " id=\"b\" name=\"a\"", false},
        {kPatternMarkName, " name=\"\"", true},
        {kPatternMarkName, " name=\"a", false},
        {kPatternPartOfSpeech, " part=\"noun\"", true},
        {kPatternPartOfSpeech, " part=\" Interjection \"", true},
        {kPatternPartOfSpeech, " part=\"nouns\"", false},
        {kPatternPauseTime, " time=\"200\"", true},
        {kPatternPauseTime, " time=\"-5\"", false},
        {kPatternPauseTime, " time=\"\"", false},
        {kPatternProsodyValue, " value=\" 120 \"", true},
        {kPatternProsodyValue, " value=\"1.5\"", false},
        {kPatternPhonemeString, " alphabet=\"ipa\" ph=\"a b\"", true},
        {kPatternPhonemeAlphabet, " ph=\"a\" alphabet=\"x-sampa\"", true},
        {kPatternPhonemeLanguage, " lang=\"pt\"", true},
        {kPatternPhonemeLanguage, " language", false},
        {kPatternSayAsKind, " interpret-as=\"date\" format=\"dmy\"", true},
        {kPatternSayAsFormat, " interpret-as=\"date\" format=\"dmy\"", true},
        {kPatternSayAsDetail, " detail=\"2\"", true},
        {kPatternSayAsPauseTime, " pausetime=\"300\"", true},
        {kPatternSayAsPauseTime, " pausetime=\"x\"", false},
        {kPatternSubAlias, " alias=\"dois\" pos=\"noun\"", true},
        {kPatternSubPartOfSpeech, " alias=\"dois\" pos=\"noun\"", true},
        {kPatternSubAlias, " pos=\"alias\"", false},
        {kPatternShortValue, "=+7", true},
        {kPatternShortValue, "=12", true},
        {kPatternShortValue, "= 7", false},
        {kPatternShortValue, "=", false},
        {kPatternShortBreakLevel, "=2", true},
        {kPatternShortBreakLevel, "=4", false},
        {kPatternShortBreakLevel, "= 2", false},
        {kPatternSayAsSub, " sub=\"x\"", true},
        {kPatternSayAsSub, " sub=\"\"", false},  // ".+" needs a byte before the closing quote
        {23, " level=\"9\"", true},
        {10, " pitch=\"50\"", true},
        {1, " src=\"a.wav\"", true},
    };
    const RegexList* list = Patterns();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pattern) + ":" + c.body);
        EXPECT_EQ(AttributePatternPasses(list, c.pattern, c.body), c.passes);
    }
}

std::string Repeat(const std::string& unit, size_t bytes) {
    // Whole units are added until the length is reached, and the surplus is cut off. For " level="
    // and 510 bytes, 73 units make 511, so the last "=" is dropped. The unit must not be empty, or
    // the loop would never end.
    std::string s;
    while (s.size() < bytes) s += unit;
    return s.substr(0, bytes);
}

// A body of exactly 1535 bytes: attributes with 511-byte values made of `unit`
// (never ending in "="), then a run of blanks, then `last`.
std::string LongBody(const std::string& unit, const std::string& last) {
    // The closing "x" keeps "=" from standing right before the closing quote, where a unit such as
    // " level=" would look like the start of a real attribute value. The value is 511 bytes, and
    // with the blank, the name, "=" and two quotes each attribute takes 516.
    const std::string value = Repeat(unit, 510) + "x";
    std::string body;
    while (body.size() + value.size() + 6 + last.size() + 20 <= kLongestBody) body += " f=\"" + value + "\"";
    // The loop keeps 20 spare bytes, so the subtraction cannot go below zero and a run of blanks
    // is always left before the last attribute. With ph="a" as the last part, two attributes fill
    // 1032 bytes and 1535 - 1032 - 6 = 497 blanks follow.
    body += std::string(kLongestBody - body.size() - last.size(), ' ');
    return body + last;
}

TEST(AttributePatterns, LongestBodiesAreDecidedInsideTheBudget) {
    struct Case {
        int32_t pattern;
        std::string body;
        bool passes;
    };
    const std::string blanks(700, ' ');
    // Many bodies come in pairs that differ only near the end, such as "category" and "categor".
    // The refused one is the harder case, because every earlier start has to be tried and given up
    // before the answer is no.
    const Case cases[] = {
        // Attributes that may stand anywhere, tested last after long values that
        // spell their own name again and again.
        {kPatternEmotionCategory, LongBody(" category= ", "category=\"anger\""), true},
        {kPatternEmotionCategory, LongBody(" category= ", "categor=\"anger\""), false},
        {kPatternEmotionLevel, LongBody(" level=", "level=\" 3 \""), true},
        {kPatternEmotionLevel, LongBody(" level=", "level=\" 5 \""), false},
        {kPatternPhonemeString, LongBody(" ph=", "ph=\"a\""), true},
        {kPatternPhonemeString, LongBody(" ph=", "p=\"a\""), false},
        {kPatternPhonemeString, LongBody("ph=ph=", "ph=\"a\""), true},
        {kPatternPhonemeAlphabet, LongBody(" alphabet= ", "alphabet=\"ipa\""), true},
        {kPatternPhonemeLanguage, LongBody(" lang=", "lang=\"pt\""), true},
        {kPatternSayAsKind, LongBody(" interpret-as=", "interpret-as=\"date\""), true},
        {kPatternSayAsKind, LongBody(" interpret-as=", "interpret-a=\"date\""), false},
        {kPatternSayAsFormat, LongBody(" format=", "format=\"dmy\""), true},
        {kPatternSayAsDetail, LongBody(" detail=", "detail=\"1\""), true},
        {kPatternSayAsPauseTime, LongBody(" pausetime= ", "pausetime=\"20\""), true},
        {kPatternSayAsPauseTime, LongBody(" pausetime= ", "pausetime=\"2a\""), false},
        {kPatternSubAlias, LongBody(" alias=", "alias=\"dois\""), true},
        {kPatternSubAlias, LongBody(" alias=", "alia=\"dois\""), false},
        {kPatternSubPartOfSpeech, LongBody(" pos=", "pos=\"noun\""), true},
        {kPatternSubPartOfSpeech, LongBody("p p p ", "pos=\"noun\""), true},
        // Long blank runs before attributes that almost pass.
        {kPatternEmotionLevel, std::string(700, ' ') + "level=\" 5\"" + std::string(700, ' ') + "level=\"3\"", true},
        {kPatternEmotionLevel, std::string(700, ' ') + "level=\" 5\"" + std::string(700, ' ') + "level=\"6\"", false},
        {kPatternSayAsPauseTime, Repeat(" \t pausetime=\"1x\"", 1500) + " pausetime=\"1\"", true},
        // Attributes that must stand alone, with blanks around every part.
        {kPatternBreakLevel, blanks + "level" + std::string(200, ' ') + "=  \"" + std::string(300, ' ') + "2" +
                                 std::string(300, ' ') + "\"" + std::string(24, ' '),
         true},
        {kPatternMarkName, " name=\"" + std::string(1500, 'n') + "\"" + std::string(27, ' '), true},
        {kPatternMarkName, " name=\"" + Repeat("\" ", 1500) + "\"" + std::string(27, ' '), true},
        {kPatternMarkName, " name=\"" + std::string(1500, 'n') + "\"" + std::string(26, ' ') + "x", false},
        {kPatternPartOfSpeech, blanks + "part=\"" + std::string(400, ' ') + "modifier" + std::string(400, ' ') +
                                   "\"" + std::string(6, ' '),
         true},
        {kPatternPauseTime, blanks + "time=\"" + std::string(800, '9') + "\"" + std::string(8, ' '), true},
        {kPatternProsodyValue, blanks + "value=\"" + std::string(400, ' ') + std::string(400, '1') + "\"", true},
        {kPatternSayAsSub, " sub=\"" + Repeat(" \"", 1500) + "\"" + std::string(27, ' '), true},
        {kPatternSayAsSub, " sub=\"" + Repeat(" \"", 1500) + "\"" + std::string(26, ' ') + "x", false},
        {kPatternShortValue, "=-" + std::string(1533, '4'), true},
        {kPatternShortValue, "=-" + std::string(1532, '4') + "x", false},
    };
    const RegexList* list = Patterns();
    for (const Case& c : cases) {
        // Many bodies begin with the same long filling, so the trace shows the last 30 bytes,
        // where they differ. Every body must be longer than 30 bytes for this start position to be
        // valid.
        SCOPED_TRACE(std::to_string(c.pattern) + ":" + c.body.substr(c.body.size() - 30));
        // The bodies put together by hand are counted here. For example, the mark name body is 7 +
        // 1500 + 1 + 27 = 1535 bytes, exactly the limit.
        EXPECT_LE(c.body.size(), kLongestBody);
        RegexMatchReport report{};
        EXPECT_EQ(MatchRegexInListReport(c.body.c_str(), list, c.pattern, &report), c.passes ? 1 : 0);
        // The result alone does not show whether the engine reached its answer or ran out of
        // steps, so this flag is checked for accepted and refused bodies alike. The step count is
        // printed when it fails.
        EXPECT_FALSE(report.exhausted) << report.steps;
    }
}

}  // namespace
