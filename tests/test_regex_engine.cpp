// The regular-expression engine: argument codes, the syntax it accepts, what the
// patterns match, the compiled program and its hints, and the step budget.
#include "markup/regex/regex_engine.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <memory>
#include <string>
#include <vector>

#include "regex_support.h"

namespace {

struct ListDeleter {
    void operator()(RegexList* list) const { FreeRegexList(list); }
};
using ListPtr = std::unique_ptr<RegexList, ListDeleter>;

ListPtr CompileOne(const std::string& pattern) {
    const char* patterns[] = {pattern.c_str(), ""};
    return ListPtr(CompileRegexList(patterns));
}

int32_t Match(const std::string& pattern, const std::string& text) {
    ListPtr list = CompileOne(pattern);
    return MatchRegexInList(text.c_str(), list.get(), 0);
}

TEST(RegexEngine, ArgumentChecksComeInTheirOrder) {
    const char* patterns[] = {"a", "[z-a]", ""};
    ListPtr list(CompileRegexList(patterns));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count, 2);
    struct Case {
        const char* name;
        const char* text;
        const RegexList* list;
        int32_t index;
        int32_t expected;
    };
    const Case cases[] = {
        {"null text before everything", nullptr, nullptr, -7, kRegexNoText},
        {"empty text with no list", "", nullptr, 0, kRegexEmptyText},
        {"empty text with a bad index", "", list.get(), 9, kRegexEmptyText},
        {"empty text on a failed entry", "", list.get(), 1, kRegexEmptyText},
        {"no list", "a", nullptr, 0, kRegexNoList},
        {"no list, bad index", "a", nullptr, -1, kRegexNoList},
        {"index below 0", "a", list.get(), -1, kRegexBadIndex},
        {"index at the count", "a", list.get(), 2, kRegexBadIndex},
        {"entry that did not compile", "a", list.get(), 1, kRegexNotCompiled},
        {"a match", "xa", list.get(), 0, kRegexMatch},
        {"no match", "xb", list.get(), 0, kRegexNoMatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MatchRegexInList(c.text, c.list, c.index), c.expected);
    }
}

TEST(RegexEngine, ListNeedsAPatternBeforeTheEmptyString) {
    EXPECT_EQ(CompileRegexList(nullptr), nullptr);
    const char* none[] = {""};
    EXPECT_EQ(CompileRegexList(none), nullptr);
    const char* three[] = {"a", "(", "b", "", "c"};
    ListPtr list(CompileRegexList(three));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count, 3);  // nothing after the empty string
    EXPECT_NE(list->programs[0], nullptr);
    EXPECT_EQ(list->programs[1], nullptr);
    EXPECT_NE(list->programs[2], nullptr);
    FreeRegexList(nullptr);
}

TEST(RegexEngine, SyntaxErrorsLeaveANullEntry) {
    const char* const failing[] = {
        "[z-a]", "a**", "a*+", "a+?", "a?*", "*a", "+", "?a", "(*a)", "a|*b", "(a", "((a)", "a)", "a\\",
        "(a*)*", "(a?)+", "(^)+", "^*", "$+", "()*", "()+", "(|a)*", "[abc", "[^", "[a-", "[]", "[^]", "(a|b",
        "(a)(b))",
    };
    for (const char* pattern : failing) {
        SCOPED_TRACE(pattern);
        ListPtr list = CompileOne(pattern);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->programs[0], nullptr);
        EXPECT_EQ(MatchRegexInList("a", list.get(), 0), kRegexNotCompiled);
    }
    const char* const compiling[] = {
        "(a*)?", "()", "a|", "a||b", "|", "^?", "$?", "(^)", "()?", "[]]", "[^]]", "[a-]", "[-a]", "\\\\",
        "]", "a{2}", "(a|)", "(a)+", "[\\]",
    };
    for (const char* pattern : compiling) {
        SCOPED_TRACE(pattern);
        ListPtr list = CompileOne(pattern);
        ASSERT_TRUE(list);
        ASSERT_NE(list->programs[0], nullptr);
        EXPECT_TRUE(qxtest::ProgramIsWellFormed(list->programs[0]));
    }
}

TEST(RegexEngine, WhatPatternsMatch) {
    struct Case {
        const char* pattern;
        const char* text;
        int32_t expected;
    };
    const Case cases[] = {
        {"b", "abc", 1},  // matches are not anchored unless the pattern says so
        {"^b", "abc", 0},
        {"a$", "ba", 1},
        {"a$", "ab", 0},
        {"b^", "b", 0},  // "^" matches only at the start, wherever it stands
        {"^^a$$", "a", 1},
        {"[Ss][Rr][Cc]", "src", 1},
        {"[Ss][Rr][Cc]", "SRC", 1},
        {"[Ss][Rr][Cc]", "sRc", 1},
        {"src", "SRC", 0},  // no case folding
        {"[]a]", "]", 1},
        {"[]a]", "a", 1},
        {"[]a]", "b", 0},
        {"[a-]", "-", 1},
        {"[-a]", "-", 1},
        {"[^-]", "x", 1},
        {"[^-]", "-", 0},
        {"[^-]", "--", 0},
        {"[a-c-e]", "d", 1},
        {"[a-c-e]", "f", 0},
        {"[\\]", "\\", 1},  // a backslash is an ordinary member of a set
        {"[\\]", "]", 0},
        {"abc?", "ab", 1},  // the operator takes only the "c"
        {"abc?", "ac", 0},
        {"abc+", "abcc", 1},
        {"abc+", "ab", 0},
        {"\\*", "*", 1},
        {"\\*", "a", 0},
        {"\\.", "a", 0},
        {"a\\+b", "a+b", 1},
        {"a|", "x", 1},  // an empty alternative matches everywhere
        {"a||b", "zzz", 1},
        {"()", "q", 1},
        {"(a*)?b", "b", 1},
        {".", "\x80", 1},
        {"a.c", "a\nc", 1},
        {"a.c", "ac", 0},
        {"[^a]", "a", 0},  // a negated set does not match the terminating NUL
        {"x$", "x\n", 0},
        {"(ab)+c", "xababc", 1},
        {"(ab)+c", "xac", 0},
        {"(ab)*c", "c", 1},
        {"x(a|b)*y", "xababbay", 1},
        {"x(a|b)*y", "xabcy", 0},
        {"a+b", "aaab", 1},
        {"^a*$", "aaaa", 1},
        {"^a*$", "aaba", 0},
        {"^(a|ab)c$", "abc", 1},  // the second alternative after the first fails
        {"^(a*)b$", "aab", 1},
        {"^(.)*\"$", "abc\"", 1},
        {"^(.)*\"$", "abc", 0},
        {"^([0-9])+x$", "12x", 1},
        {"^([0-9])+x$", "x", 0},
        {"^a*ab$", "aaab", 1},  // a repetition gives back what the rest needs
        {"^[ab]*b$", "abab", 1},
        {"^=([0]|[1]|[2]|[3])$", "=2", 1},
        {"^=([0]|[1]|[2]|[3])$", "=4", 0},
        {"^=([0]|[1]|[2]|[3])$", "= 2", 0},
        {"^=([+-]?[0-9]+)$", "=12", 1},
        {"^=([+-]?[0-9]+)$", "=+7", 1},
        {"^=([+-]?[0-9]+)$", "=-0", 1},
        {"^=([+-]?[0-9]+)$", "= 7", 0},
        {"^=([+-]?[0-9]+)$", "=", 0},
        {"^=([+-]?[0-9]+)$", "=+", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " on " + c.text);
        EXPECT_EQ(Match(c.pattern, c.text), c.expected);
    }
}

TEST(RegexEngine, RangesCompareUnsignedBytes) {
    ListPtr list = CompileOne("^[\xE0-\xFA]$");
    ASSERT_TRUE(list && list->programs[0]);
    for (int b = 1; b < 256; ++b) {
        const char text[] = {static_cast<char>(b), 0};
        EXPECT_EQ(MatchRegexInList(text, list.get(), 0), b >= 0xE0 && b <= 0xFA ? 1 : 0) << b;
    }
    ListPtr wide = CompileOne("[\x01-\xFF]");
    ASSERT_TRUE(wide && wide->programs[0]);
    EXPECT_EQ(MatchRegexInList("\xFF", wide.get(), 0), 1);
}

std::string Repeat(const std::string& unit, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += unit;
    return s;
}

TEST(RegexEngine, TwentyNineGroupsAtMost) {
    ListPtr list = CompileOne(Repeat("(a)", 29));
    ASSERT_TRUE(list && list->programs[0]);
    EXPECT_EQ(MatchRegexInList(Repeat("a", 29).c_str(), list.get(), 0), 1);
    EXPECT_EQ(MatchRegexInList(Repeat("a", 28).c_str(), list.get(), 0), 0);
    // Each group has an opening and a closing kind of its own, none of them a plain kind.
    std::vector<int> seen(256, 0);
    for (int32_t n : qxtest::ProgramNodes(list->programs[0])) ++seen[list->programs[0]->program[n]];
    int groupKinds = 0;
    for (int kind = 12; kind < 256; ++kind) groupKinds += seen[kind] == 1;
    EXPECT_EQ(groupKinds, 58);
    for (int kind = 12; kind < 256; ++kind) EXPECT_LE(seen[kind], 1) << kind;

    EXPECT_EQ(CompileOne(Repeat("(a)", 30))->programs[0], nullptr);
    EXPECT_NE(CompileOne("(" + Repeat("(a)", 28) + ")")->programs[0], nullptr);
    EXPECT_EQ(CompileOne("(" + Repeat("(a)", 29) + ")")->programs[0], nullptr);
}

TEST(RegexEngine, ProgramSizeLimit) {
    // A literal of n bytes takes the magic byte, an alternative, the literal node
    // with its bytes and NUL, and the end node: n + 11 bytes.
    ListPtr fits = CompileOne(std::string(kRegexProgramLimit - 11, 'a'));
    ASSERT_TRUE(fits && fits->programs[0]);
    EXPECT_EQ(fits->programs[0]->size, kRegexProgramLimit);
    EXPECT_TRUE(qxtest::ProgramIsWellFormed(fits->programs[0]));
    EXPECT_EQ(CompileOne(std::string(kRegexProgramLimit - 10, 'a'))->programs[0], nullptr);
    // Far longer patterns fail too, whatever their nodes.
    EXPECT_EQ(CompileOne(Repeat("a?", 20000))->programs[0], nullptr);
    EXPECT_EQ(CompileOne("[" + Repeat("\x01-\xFF", 200) + "]")->programs[0], nullptr);
    // A program near the limit with links across most of it still matches.
    ListPtr wide = CompileOne("(" + std::string(32000, 'b') + "|c)d");
    ASSERT_TRUE(wide && wide->programs[0]);
    EXPECT_TRUE(qxtest::ProgramIsWellFormed(wide->programs[0]));
    EXPECT_EQ(MatchRegexInList("xcd", wide.get(), 0), 1);
}

TEST(RegexEngine, ProgramLayoutAndHints) {
    struct Case {
        const char* pattern;
        uint8_t firstByte;
        uint8_t anchored;
        const char* literal;  // required literal, or null
    };
    const Case cases[] = {
        {"abc", 'a', 0, nullptr},       // a literal first piece is not worth the search
        {"^ab*", 0, 1, nullptr},
        {"x*abc", 0, 0, "abc"},         // a repetition first is
        {"x+ab(cdef)g", 0, 0, "ab"},    // literals inside groups are not on the chain
        {"x*ab(c)de", 0, 0, "de"},      // of equally long ones the last
        {"(x*)abc", 0, 0, "abc"},       // a group whose alternative begins with one
        {"(x|y*)abc", 0, 0, "abc"},
        {"(x|y)abc", 0, 0, nullptr},
        {"a?bcd", 0, 0, nullptr},       // "?" first is not worth the search
        {"a|b", 0, 0, nullptr},         // two alternatives: no hints
        {"(ab)*cd", 0, 0, "cd"},
        {"[ab]*c?de", 0, 0, "de"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        ListPtr list = CompileOne(c.pattern);
        ASSERT_TRUE(list && list->programs[0]);
        const RegexProgram* prog = list->programs[0];
        EXPECT_TRUE(qxtest::ProgramIsWellFormed(prog));
        EXPECT_EQ(prog->firstByte, c.firstByte);
        EXPECT_EQ(prog->anchored, c.anchored);
        if (c.literal) {
            ASSERT_NE(prog->requiredLiteral, nullptr);
            EXPECT_EQ(std::string(prog->requiredLiteral, prog->requiredLength), c.literal);
        } else {
            EXPECT_EQ(prog->requiredLiteral, nullptr);
            EXPECT_EQ(prog->requiredLength, 0);
        }
    }
}

TEST(RegexEngine, NodeProgramOfEachOperator) {
    struct Case {
        const char* pattern;
        std::vector<uint8_t> kinds;  // node kinds in the order written
    };
    const uint8_t open1 = kNodeGroupOpenBase + 1, close1 = kNodeGroupCloseBase + 1;
    const Case cases[] = {
        {"a*", {NodeAlternative, NodeRepeatZero, NodeLiteral, NodeEnd}},
        {"[ab]+", {NodeAlternative, NodeRepeatOne, NodeInSet, NodeEnd}},
        {"a?", {NodeAlternative, NodeAlternative, NodeLiteral, NodeAlternative, NodeEmpty, NodeEnd}},
        {"(a)*", {NodeAlternative, NodeAlternative, open1, NodeAlternative, NodeLiteral, close1, NodeLoopBack,
                  NodeAlternative, NodeEmpty, NodeEnd}},
        {"(a)+", {NodeAlternative, open1, NodeAlternative, NodeLiteral, close1, NodeAlternative, NodeLoopBack,
                  NodeAlternative, NodeEmpty, NodeEnd}},
        {"a|", {NodeAlternative, NodeLiteral, NodeAlternative, NodeEmpty, NodeEnd}},
        {"^.$", {NodeAlternative, NodeTextStart, NodeAnyChar, NodeTextEnd, NodeEnd}},
        {"ab\\c", {NodeAlternative, NodeLiteral, NodeLiteral, NodeEnd}},
        {"[^x]", {NodeAlternative, NodeNotInSet, NodeEnd}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        ListPtr list = CompileOne(c.pattern);
        ASSERT_TRUE(list && list->programs[0]);
        std::vector<uint8_t> kinds;
        for (int32_t n : qxtest::ProgramNodes(list->programs[0])) kinds.push_back(list->programs[0]->program[n]);
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_TRUE(qxtest::ProgramIsWellFormed(list->programs[0]));
    }
    // Set members are stored in the order written, ranges expanded, repeats kept.
    ListPtr set = CompileOne("[ca-cd-e]");
    ASSERT_TRUE(set && set->programs[0]);
    EXPECT_STREQ(reinterpret_cast<const char*>(set->programs[0]->program + 7), "cabcde");
}

TEST(RegexEngine, StepBudgetRunsOutAfter5121Calls) {
    ListPtr list = CompileOne("(a)");
    ASSERT_TRUE(list && list->programs[0]);
    RegexMatchReport report{};
    EXPECT_EQ(MatchRegexInListReport((std::string(2559, 'b') + "a").c_str(), list.get(), 0, &report), 1);
    EXPECT_EQ(report.steps, kRegexStepBudget);
    EXPECT_FALSE(report.exhausted);
    EXPECT_EQ(MatchRegexInListReport((std::string(2560, 'b') + "a").c_str(), list.get(), 0, &report), 0);
    EXPECT_EQ(report.steps, kRegexStepBudget);
    EXPECT_TRUE(report.exhausted);
    // The plain recursive matcher spends the budget the same way.
    EXPECT_EQ(qxtest::PlainMatchProgram(list->programs[0], (std::string(2559, 'b') + "a").c_str()).result, 1);
    EXPECT_TRUE(qxtest::PlainMatchProgram(list->programs[0], (std::string(2560, 'b') + "a").c_str()).exhausted);
}

TEST(RegexEngine, RepeatedSingleByteGroupsRunAsSimpleRepeats) {
    // "(.)*" and "([0-9])+" over long runs finish far inside the budget, where a
    // loop through the group nodes would spend several calls per byte.
    struct Case {
        const char* pattern;
        std::string text;
        int32_t expected;
    };
    const Case cases[] = {
        {"^\"(.)*\"$", "\"" + std::string(3000, 'x') + "\"", 1},
        {"^\"(.)*\"$", "\"" + std::string(3000, 'x'), 0},
        {"^([0-9])+$", std::string(4000, '7'), 1},
        {"^([0-9])+$", std::string(4000, '7') + "x", 0},
        {"^a([^b])*b$", "a" + std::string(2000, 'c') + "b", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        ListPtr list = CompileOne(c.pattern);
        ASSERT_TRUE(list && list->programs[0]);
        RegexMatchReport report{};
        EXPECT_EQ(MatchRegexInListReport(c.text.c_str(), list.get(), 0, &report), c.expected);
        EXPECT_FALSE(report.exhausted);
        EXPECT_LT(report.steps, 10);
    }
}

TEST(RegexEngine, ShortcutsAgreeWithThePlainMatcher) {
    // Patterns whose repeats are followed by sets, groups and alternatives, on
    // texts where the plain matcher stays inside the budget.
    const char* const patterns[] = {
        "^[ \t]*([Nn][Aa][Mm][Ee])[ \t]*=[ \t]*\"(.)*\"[ \t]*$",
        "[ \t]*([Pp][Oo][Ss])[ \t]*=[ \t]*\"(.)*\"[ \t]*",
        "a*(b|c)d",
        "(ab)*(a|c)+$",
        "x([ab])*[bc]y",
        "[0-9]*$",
        "^(a|b)*c",
        "([xy])+z?w",
        ".*a.*b",
    };
    const char* const texts[] = {
        " name=\"abc\"",   "name = \" x \"  ", " pos=\"a\"b\" x", "aaacd",  "abababcc", "xabbby",
        "xaaacy",          "12a345",           "ababac",          "xyxyw",  "xxzw",     "qqaqqbq",
        "  name=\"\"\t\t", "pos=",             "aab",             "\x80\xFF", "bbbbd",
    };
    for (const char* pattern : patterns) {
        ListPtr list = CompileOne(pattern);
        ASSERT_TRUE(list && list->programs[0]) << pattern;
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(pattern) + " on " + text);
            const qxtest::PlainResult plain = qxtest::PlainMatchProgram(list->programs[0], text);
            ASSERT_FALSE(plain.exhausted);
            RegexMatchReport report{};
            EXPECT_EQ(MatchRegexInListReport(text, list.get(), 0, &report), plain.result);
            EXPECT_FALSE(report.exhausted);
        }
    }
}

struct DeepMatch {
    int32_t result = -9;
    RegexMatchReport report{};
};

void* RunDeepMatch(void* arg) {
    auto* out = static_cast<DeepMatch*>(arg);
    // Every "ab" goes through the group nodes and a pending alternative, so the
    // walk nests as deep as the budget allows.
    ListPtr list = CompileOne("^(ab)*c");
    std::string text = Repeat("ab", 1250) + "c";
    out->result = MatchRegexInListReport(text.c_str(), list.get(), 0, &out->report);
    return nullptr;
}

TEST(RegexEngine, DeepestMatchRunsOnASmallStack) {
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, 256 * 1024), 0);
    DeepMatch out;
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attr, RunDeepMatch, &out), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_EQ(out.result, 1);
    EXPECT_FALSE(out.report.exhausted);
    EXPECT_GT(out.report.steps, 3700);

    // Longer runs spend the budget and fail as if the text did not match.
    ListPtr list = CompileOne("^(ab)*c");
    RegexMatchReport report{};
    EXPECT_EQ(MatchRegexInListReport((Repeat("ab", 2000) + "c").c_str(), list.get(), 0, &report), 0);
    EXPECT_TRUE(report.exhausted);
}

TEST(RegexEngine, RepeatedMatchesGiveTheSameAnswer) {
    ListPtr list = CompileOne("x(a|b)*y");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(MatchRegexInList("zxabay", list.get(), 0), 1);
        EXPECT_EQ(MatchRegexInList("zxabaz", list.get(), 0), 0);
    }
}

}  // namespace
