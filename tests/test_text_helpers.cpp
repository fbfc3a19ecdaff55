/*
 * Exercises helpers that trim, edit, classify and look up Windows-1252 strings, together with
 * hooks that recognise words, names, quotes and dashes. Most tests loop over a table of rows under
 * a SCOPED_TRACE and then check null arguments separately. Helpers that change their argument get
 * a fresh writable copy for each call, while the others read the row's text directly. Accented
 * input is built with Cp1252 or written as hex escapes, so that each letter is one byte. Edits of
 * a work text are tested around a common limit of 2900 bytes, terminator included.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cp1252_text.h"
#include "tpp/norm_hooks.h"
#include "tpp/text_helpers.h"

namespace {

using qxtest::Cp1252;

// A work text on the heap of exactly 2900 bytes holding length bytes of fill, so
// that the sanitizers see any write past the buffer.
std::unique_ptr<char[]> WorkText(size_t length, char fill = 'x') {
    // The length may be at most kWorkTextSize - 1, because the terminator is written at that
    // index. Bytes behind the terminator stay uninitialised.
    std::unique_ptr<char[]> text(new char[kWorkTextSize]);
    std::memset(text.get(), fill, length);
    text[length] = '\0';
    return text;
}

TEST(TrimTest, StageWhitespaceIsCutAtEitherEnd) {
    struct Case {
        const char* text;
        const char* both;
        const char* left;
        const char* right;
    };
    // A no-break space counts as white space here, whereas Scan_Int does not skip it. Blanks
    // inside the text stay, and a text of nothing but white space becomes empty. "\xA0" is kept
    // apart from "a b" because the letter a would otherwise be read as part of the hex escape.
    const Case cases[] = {
        {"  casa  ", "casa", "casa  ", "  casa"},
        {"\t\r\n\xA0" "a b\xA0\n", "a b", "a b\xA0\n", "\t\r\n\xA0" "a b"},
        {" \t\xA0 ", "", "", ""},
        {"", "", "", ""},
        {"x", "x", "x", "x"},
        {"\vx\f", "\vx\f", "\vx\f", "\vx\f"},  // vertical tab and form feed are no whitespace here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each helper works on its own copy, so that a cut made by one cannot show up in the
        // result of another.
        std::string both = c.text, left = c.text, right = c.text;
        EXPECT_STREQ(TrimBlanks(both.data()), c.both);
        EXPECT_STREQ(TrimLeftBlanks(left.data()), c.left);
        EXPECT_STREQ(TrimRightBlanks(right.data()), c.right);
    }
    // Null comes back as null, so the trimming calls need no check before them.
    EXPECT_EQ(TrimBlanks(nullptr), nullptr);
    EXPECT_EQ(TrimLeftBlanks(nullptr), nullptr);
    EXPECT_EQ(TrimRightBlanks(nullptr), nullptr);
}

TEST(TrimTest, TrimCharRemovesOneRunAtEachEnd) {
    struct Case {
        const char* text;
        char byte;
        const char* result;
    };
    // Only the runs at the two ends go: in "KKabKcKK" the K between b and c stays. Asking for the
    // zero byte must leave the text whole, although that byte equals the terminator.
    const Case cases[] = {
        {"KKabKcKK", 'K', "abKc"}, {"KKK", 'K', ""}, {"abc", 'K', "abc"},
        {"--a", '-', "a"},         {"a--", '-', "a"}, {"", 'K', ""}, {"abc", '\0', "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        EXPECT_STREQ(TrimChar(text.data(), c.byte), c.result);
    }
}

TEST(EditTest, RemoveCharsDropsTheSetAndCountsTheRest) {
    struct Case {
        const char* source;
        const char* set;
        const char* out;
    };
    // A null set acts like an empty one and removes nothing.
    const Case cases[] = {
        {"k.m.", ".", "km"}, {"a-b c", "- ", "abc"}, {"...", ".", ""}, {"abc", "", "abc"},
        {"abc", nullptr, "abc"}, {"", ".", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // The old content makes sure that an empty result is really written: without a terminator
        // at index 0 the buffer would still read "garbage".
        char out[32] = "garbage";
        EXPECT_EQ(RemoveChars(c.source, out, c.set), static_cast<int>(std::strlen(c.out)));
        EXPECT_STREQ(out, c.out);
    }
    // Source and output may be the same buffer. The std::string still has size 9 after the call,
    // so the shorter text is compared through c_str().
    std::string inPlace = "1.000.000";
    EXPECT_EQ(RemoveChars(inPlace.c_str(), inPlace.data(), "."), 7);
    EXPECT_STREQ(inPlace.c_str(), "1000000");
}

TEST(EditTest, RemoveCharsIsBoundedByItsOutput) {
    // Nothing is removed from these 3000 digits, so only the default limit can stop the copy. It
    // keeps 2899 bytes and the terminator, which exactly fills the heap block.
    const std::string source(3000, '7');
    std::unique_ptr<char[]> out(new char[kWorkTextSize]);
    EXPECT_EQ(RemoveChars(source.c_str(), out.get(), "."), kWorkTextSize - 1);
    EXPECT_EQ(std::strlen(out.get()), static_cast<size_t>(kWorkTextSize - 1));

    char small[4];
    // Dropped bytes do not use up room: three kept letters and the terminator fill the 4 bytes,
    // although they come from the first five bytes of the source.
    EXPECT_EQ(RemoveChars("a.b.c.d", small, ".", sizeof small), 3);
    EXPECT_STREQ(small, "abc");
}

TEST(EditTest, AppendWordKeepsTheWorkTextBelow2900Bytes) {
    struct Case {
        size_t length;
        const char* word;
        int result;
    };
    // A blank is appended after the word and must fit too. 2890 + 8 + 1 = 2899 is the longest text
    // allowed, while a word of 9 letters would make 2900 and is refused. Even an empty word needs
    // its blank, so it fits at 2898 but not at 2899.
    const Case cases[] = {
        {0, "casa", 1},    {2890, "123456789", 0}, {2890, "12345678", 1},
        {2898, "", 1},     {2899, "", 0},          {2899, "a", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " + " + c.word);
        auto text = WorkText(c.length);
        // A refused word must leave the text exactly as it was, with no part of it appended, so
        // the old content is kept for comparison.
        const std::string before = text.get();
        EXPECT_EQ(AppendWord(text.get(), c.word), c.result);
        EXPECT_EQ(text.get(), c.result ? before + c.word + " " : before);
    }
    auto filled = WorkText(5);
    EXPECT_EQ(AppendWord(filled.get(), nullptr), 0);
    EXPECT_EQ(AppendWord(nullptr, "a"), 0);
}

TEST(EditTest, AppendConjunctionEAtTheLimit) {
    struct Case {
        size_t length;
        int result;
    };
    // Two bytes are added, so 2897 + 2 = 2899 still fits and 2898 + 2 = 2900 does not.
    for (const Case& c : {Case{0, 1}, Case{2897, 1}, Case{2898, 0}, Case{2899, 0}}) {
        SCOPED_TRACE(c.length);
        auto text = WorkText(c.length);
        EXPECT_EQ(AppendConjunctionE(text.get()), c.result);
        EXPECT_EQ(std::strlen(text.get()), c.length + (c.result ? 2 : 0));
        if (c.result) {
            EXPECT_STREQ(text.get() + c.length, "e ");
        }
    }
}

TEST(EditTest, LastChar) {
    EXPECT_EQ(LastChar("casa"), 'a');
    EXPECT_EQ(LastChar("x"), 'x');
    // The last byte is returned as it is, without trimming white space first.
    EXPECT_EQ(LastChar("a \xA0"), '\xA0');
    // Empty and null both give the zero byte, so a caller cannot tell them apart by the result.
    EXPECT_EQ(LastChar(""), '\0');
    EXPECT_EQ(LastChar(nullptr), '\0');
}

TEST(ByteClassTest, DigitZeroAndRomanStrings) {
    struct Case {
        const char* text;
        int digits, zero, roman;
    };
    // The Roman test looks only at the letters and not at their order: "IIII" passes here, while
    // RomanNumeralValue refuses it. Lower-case numerals fail. A number made only of zeros sets
    // both the digit and the zero result, and an empty text satisfies none of the three.
    const Case cases[] = {
        {"0123", 1, 0, 0}, {"000", 1, 1, 0},  {"0", 1, 1, 0},   {"12a", 0, 0, 0},  {"1 2", 0, 0, 0},
        {"MCMXCIV", 0, 0, 1}, {"IIII", 0, 0, 1}, {"mcm", 0, 0, 0}, {"XIVa", 0, 0, 0}, {"\xB2", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsDigitString(c.text), c.digits);
        EXPECT_EQ(IsZeroNumber(c.text), c.zero);
        EXPECT_EQ(IsRomanNumeral(c.text), c.roman);
    }
    EXPECT_EQ(IsDigitString(nullptr), 0);
    EXPECT_EQ(IsZeroNumber(nullptr), 0);
    EXPECT_EQ(IsRomanNumeral(nullptr), 0);
}

TEST(ByteClassTest, PrefixAndLengthTests) {
    struct Case {
        const char* text;
        int n;
        int digitPrefix, atLeast;
    };
    // A count of zero or less is met by any text that has at least one byte, but an empty text
    // fails even then. A count beyond the end fails both tests: "12" has digits only, yet is no
    // prefix of 3 digits.
    const Case cases[] = {
        {"12ab", 2, 1, 1}, {"12ab", 3, 0, 1}, {"12ab", 4, 0, 1}, {"12ab", 5, 0, 0}, {"12", 3, 0, 0},
        {"ab", 0, 1, 1},   {"ab", -4, 1, 1},  {"", 0, 0, 0},     {"", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " n " + std::to_string(c.n));
        EXPECT_EQ(IsDigitPrefix(c.text, c.n), c.digitPrefix);
        EXPECT_EQ(HasAtLeastBytes(c.text, c.n), c.atLeast);
    }
    EXPECT_EQ(IsDigitPrefix(nullptr, 0), 0);
    EXPECT_EQ(HasAtLeastBytes(nullptr, 0), 0);
}

TEST(ByteClassTest, UniformCaseWords) {
    struct Case {
        // The row owns its text, because the strings built by Cp1252 are temporaries and a plain
        // pointer into them would dangle.
        std::string text;
        int result;
    };
    // After the first capital the remaining letters must share one case, so "Abc" passes and "AbC"
    // does not. Signs between letters are ignored, but "A." fails where "A" alone passes. A digit
    // or a leading sign also rules a word out.
    const Case cases[] = {
        {"ABC", 1},     {"Abc", 1},      {"A-b", 1},    {"A", 1},         {"AbC", 0},
        {"A.", 0},      {"A.-_&'", 0},   {"abc", 0},    {"", 0},          {"A1", 0},
        {"A.B.C.", 1},  {"A&b_c'd", 1},  {"Ab1", 0},    {Cp1252("ÁGUA"), 1}, {Cp1252("Ângelo"), 1},
        {Cp1252("ÉpÓca"), 0}, {"-A", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsUniformCaseWord(c.text.c_str()), c.result);
    }
    EXPECT_EQ(IsUniformCaseWord(nullptr), 0);
}

TEST(NumberShapeTest, GroupedNumbers) {
    struct Case { const char* text; int grouped; };
    // A separator must have a digit after it, which rules out "1.", "1 " and "1..2". A leading dot
    // or blank is accepted but a leading comma is not. The no-break space does not count as a
    // separator, and a minus sign is refused.
    const Case cases[] = {
        {"1234", 1}, {"1.234", 1}, {"1 000 000", 1}, {"1,5", 1}, {".5", 1}, {" 5", 1},
        {"1.234,5", 1}, {"12 345", 1},
        {"", 0},     {"1.", 0},    {"1,", 0},         {",5", 0},  {"1..2", 0}, {"12a", 0},
        {"1 ", 0},   {"1,,2", 0},  {"1\xA0" "2", 0},  {"-1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsGroupedNumber(c.text), c.grouped);
    }
    EXPECT_EQ(IsGroupedNumber(nullptr), 0);
}

TEST(NumberShapeTest, GroupedPrefixEndsAtItsLength) {
    // The end at n acts like the end of the text, so the same string can pass or fail depending on
    // where it is cut.
    EXPECT_EQ(IsGroupedNumberPrefix("12 34", 2), 1);
    EXPECT_EQ(IsGroupedNumberPrefix("12 34", 3), 0);  // the blank is now the last byte
    // Group lengths are not checked: the second group has only two digits.
    EXPECT_EQ(IsGroupedNumberPrefix("12 34", 5), 1);
    EXPECT_EQ(IsGroupedNumberPrefix("1,5x", 3), 1);
    EXPECT_EQ(IsGroupedNumberPrefix("1,5", 2), 0);  // the comma has no digit after it within n
    // A length beyond the terminator is refused rather than shortened to the text.
    EXPECT_EQ(IsGroupedNumberPrefix("12", 3), 0);
    // With n = 0 no byte is looked at, so even "x" passes, but an empty text does not.
    // IsDigitPrefix treats zero in the same way.
    EXPECT_EQ(IsGroupedNumberPrefix("x", 0), 1);
    EXPECT_EQ(IsGroupedNumberPrefix("", 0), 0);
    EXPECT_EQ(IsGroupedNumberPrefix(nullptr, 0), 0);
}

TEST(NumberShapeTest, NumberSeparatorNumber) {
    struct Case { const char* text; char sep; const char* following; int result; };
    // The text must be a number, at most one blank, and the separator as its last byte. "-10 x"
    // passes, "10  x" with two blanks does not, and a no-break space serves as the blank. Either
    // number may carry a single minus sign, and the first may be grouped, as in "1.000:".
    const Case cases[] = {
        {"10-", '-', "20", 1},   {"-10 x", 'x', "-3", 1}, {"10  x", 'x', "3", 0},
        {"10x", 'x', "a", 0},    {"1a-", '-', "2", 0},    {"10", '-', "2", 0},
        {"-10-", '-', "2", 1},   {"--10-", '-', "2", 0},  {"1.000:", ':', "30", 1},
        {"1.:", ':', "30", 0},   {"10\xA0/", '/', "3", 1}, {"10/", '/', "--3", 0},
        {"/", '/', "3", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsNumberSeparatorNumber(c.text, c.sep, c.following), c.result);
    }
    EXPECT_EQ(IsNumberSeparatorNumber(nullptr, '-', "2"), 0);
    EXPECT_EQ(IsNumberSeparatorNumber("1-", '-', nullptr), 0);
}

TEST(SentenceEndTest, MixedQuestionExclamationCutsTrailingWhitespace) {
    struct Case {
        const char* text;
        int result;
        const char* after;
    };
    const Case cases[] = {
        {"?! \t", 1, "?!"}, {"!!?", 1, "!!?"}, {"??", 0, "??"}, {"!", 0, "!"},
        {"?.!", 0, "?.!"},  {" ?!", 0, " ?!"}, {"  ", 0, ""},  {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        EXPECT_EQ(IsMixedQuestionExclamation(text.data()), c.result);
        EXPECT_STREQ(text.c_str(), c.after);
    }
    EXPECT_EQ(IsMixedQuestionExclamation(nullptr), 0);
}

TEST(SentenceEndTest, NextWordIsPer) {
    struct Case {
        std::string text;
        int result;
    };
    // White space before the word is skipped, and the word must end at white space, at the end of
    // the text, or at one of the byte pairs 9D 8F and 9D 8D. A 9D followed by another byte does
    // not end it. Only the first word counts, and case matters.
    const Case cases[] = {
        {"   per ", 1},          {"per", 1},           {"\t\xA0per\n", 1},  {"per\x9D\x8F" "cento", 1},
        {"per\x9D\x8D", 1},      {"percent", 0},       {"Per", 0},          {"pe", 0},
        {"per\x9Dx", 0},         {"x per", 0},         {"", 0},             {"   ", 0},
        {"per" + std::string(40, 'x'), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NormNextWordIsPer(c.text.c_str()), c.result);
    }
    EXPECT_EQ(NormNextWordIsPer(nullptr), 0);
}

TEST(NameShapeTest, CapitalInsideAWordThatBelongsToAName) {
    struct Case {
        const char* word;
        // The position is a zero-based index and normally points at the inner capital: 1 for
        // "eBay", 3 for "YouTube".
        int position;
        int result;
    };
    // The shape alone does not decide. "iPad" passes but "iMac" does not, and "duBarry" passes but
    // "duBois" does not. Longer forms such as "iPhones" and "YouTuber" are accepted as well.
    const Case cases[] = {
        {"McDonald", 2, 1}, {"McDonald", 3, 1},  // "Mc" is a capitalised name at any position
        {"eBay", 1, 1},     {"eBay", 2, 0},     {"iPhone", 1, 1},  {"iPad", 1, 1},    {"iOS", 1, 1},
        {"iPod", 1, 1},     {"iTunes", 1, 1},   {"iPhones", 1, 1}, {"iMac", 1, 0},    {"iPhone", 2, 0},
        {"YouTube", 3, 1},  {"YouTuber", 3, 1}, {"DuBarry", 2, 1}, {"duBarry", 2, 1}, {"DuBarry", 3, 0},
        {"duBarry", 3, 0},  {"duBois", 2, 0},   {"aBc", 1, 0},     {"sEu", 1, 0},     {"", 1, 0},
        {"CasaNova", 4, 1},  // ends in "a"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " at " + std::to_string(c.position));
        EXPECT_EQ(NormIsNameShape(c.word, c.position), c.result);
    }
    EXPECT_EQ(NormIsNameShape(nullptr, 1), 0);
}

TEST(NameShapeTest, CapitalisedNames) {
    struct Case {
        std::string word;
        int result;
    };
    // Lower-case words such as "casa" and "aero" pass too, so a result of 1 does not mean that the
    // word starts with a capital. After "O'" a capital must follow and the rest must keep to one
    // case: "O'Brien" and "O'BRIEN" pass, "O'BrIEN" and "O'brien" do not.
    const Case cases[] = {
        {"McDonald", 1},  {"MCDONALD", 1}, {"Mcx", 1},
        {"DeLuca", 1},    {"DELUCA", 1},   {"DeLuCa", 1},  // not uniform, but "De" and a capital
        {"Deus", 0},      {"Dea", 1},      {"De", 0},
        {"O'Brien", 1},   {"O'BRIEN", 1},  {"O'BrIEN", 0}, {Cp1252("D'Ávila"), 1}, {"O'brien", 0},
        {"DiCaprio", 1},  {"diCaprio", 1}, {"Dicaprio", 1},  // ends in "o"
        {"DiCaprios", 1},  {"DiCapri", 0},  {"Davi", 1},    {"davidson", 1}, {"Dave", 0},
        {"deMarco", 1},   {"deMarcus", 1}, {"demais", 0},
        {"casa", 1},      {"Paulo", 1},    {"Aero", 0},    {"aero", 1},   {"Rui", 0},   {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(NormIsCapitalisedName(c.word.c_str()), c.result);
    }
    EXPECT_EQ(NormIsCapitalisedName(nullptr), 0);
}

TEST(LookupTest, FindStringCaselessTakesTheFirstMatch) {
    // The null entry in the middle must be skipped and not end the search, since "RUA" is still
    // found at index 2. The empty entry is never a match, not even for an empty key.
    const char* const strings[] = {"Casa", nullptr, "rua", "CASA", ""};
    struct Case {
        std::string key;
        int count;
        int index;
    };
    // The count limits the search: "rua" is not found among the first 2 entries. "casa" also
    // equals the entry at index 3, but index 0 comes first.
    const Case cases[] = {
        {"casa", 5, 0}, {"RUA", 5, 2}, {"rua", 2, -1}, {"ru", 5, -1}, {"", 5, -1},
        {"casa", 0, -1}, {Cp1252("ÇÃO"), 5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(FindStringCaseless(c.key.c_str(), strings, c.count), c.index);
    }
    // The array below stores a pointer into this string, so it has to stay alive and unchanged
    // until the lookup is done.
    const std::string lower = Cp1252("ação");
    const char* const accented[] = {"acao", lower.c_str()};
    // Folding joins upper and lower case but keeps accents, so "acao" at index 0 is passed over.
    EXPECT_EQ(FindStringCaseless(Cp1252("AÇÃO").c_str(), accented, 2), 1);
    EXPECT_EQ(FindStringCaseless(nullptr, strings, 5), -1);
    EXPECT_EQ(FindStringCaseless("casa", nullptr, 5), -1);
}

TEST(RomanNumeralTest, StandardFormsOnly) {
    struct Case {
        const char* text;
        int length;
        int value;
    };
    // Zero stands for refused, which is unambiguous because no numeral here is worth 0. MCMXCIV
    // adds up as 1000 + 900 + 90 + 4 = 1994. Letters that are fine on their own fail in the wrong
    // order or number, as in "IIX" or "VV", and the range ends at 3999.
    const Case cases[] = {
        {"MCMXCIV", 7, 1994}, {"MMMCMXCIX", 9, 3999}, {"I", 1, 1},    {"IV", 2, 4},    {"IX", 2, 9},
        {"XL", 2, 40},        {"CD", 2, 400},         {"MMXXIV", 6, 2024},
        {"IIII", 4, 0},       {"VV", 2, 0},           {"IC", 2, 0},   {"MMMM", 4, 0},  {"iv", 2, 0},
        {"IXI", 3, 0},        {"XCX", 3, 0},          {"VIV", 3, 0},  {"IIX", 3, 0},   {"LL", 2, 0},
        {"DM", 2, 0},         {"VX", 2, 0},           {"XM", 2, 0},   {"CMC", 3, 0},   {"", 0, 0},
        {"XIV", 2, 11},  // only the first length bytes
        {"XI", 3, 0},    // shorter than length
        {"XIV", 0, 0},        {"XIV", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.length));
        EXPECT_EQ(RomanNumeralValue(c.text, c.length), c.value);
    }
    EXPECT_EQ(RomanNumeralValue(nullptr, 3), 0);
}

// The canonical numeral of every value from 1 to 3999, written by the usual
// largest-first table, reads back as that value; one more letter at its end either
// makes another canonical numeral or is refused.
TEST(RomanNumeralTest, EveryCanonicalNumeralReadsBack) {
    struct Step {
        int value;
        const char* letters;
    };
    // The descending order, with the subtractive pairs in their places, is what makes the result
    // canonical: 4 takes "IV" before "I" is reached, so "IIII" is never written. 1994 becomes M,
    // CM, XC, IV.
    const Step steps[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                          {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    // The index is the value itself, so slot 0 stays empty.
    std::vector<std::string> canonical(4000);
    for (int v = 1; v < 4000; ++v) {
        int rest = v;
        for (const Step& s : steps)
            for (; rest >= s.value; rest -= s.value) canonical[v] += s.letters;
    }
    for (int v = 1; v < 4000; ++v) {
        const std::string& text = canonical[v];
        ASSERT_EQ(RomanNumeralValue(text.c_str(), static_cast<int>(text.size())), v) << text;
        for (char extra : {'I', 'V', 'X', 'L', 'C', 'D', 'M'}) {
            const std::string longer = text + extra;
            const int value = RomanNumeralValue(longer.c_str(), static_cast<int>(longer.size()));
            if (value != 0) {
                // The value returned is used as an index, so this relies on results staying below
                // 4000. Equality with the canonical spelling shows that no second spelling of the
                // same value is accepted.
                ASSERT_EQ(canonical[value], longer);
            }
        }
    }
}

TEST(NormHookTest, QuoteDashFolding) {
    EXPECT_EQ(NormQuoteDash('a'), 'a');
    // A high byte that is a letter must pass unchanged, so the folding cannot simply act on
    // everything above 0x7F.
    EXPECT_EQ(NormQuoteDash('\xC7'), '\xC7');
    // The guillemet becomes a double quote, the curly apostrophe and the backtick a single one,
    // and the em dash and the soft hyphen a plain hyphen.
    EXPECT_EQ(NormQuoteDash('\xAB'), '"');
    EXPECT_EQ(NormQuoteDash('\x92'), '\'');
    EXPECT_EQ(NormQuoteDash('`'), '\'');
    EXPECT_EQ(NormQuoteDash('\x97'), '-');
    EXPECT_EQ(NormQuoteDash('\xAD'), '-');
    // Even a word of 33 letters gets 0 from this hook.
    EXPECT_EQ(NormLongWordSplitHook("abcdefghijabcdefghijabcdefghijabc"), 0);
}

}  // namespace
