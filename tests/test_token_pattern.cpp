// The token pattern matcher: what each pattern class takes and what its trimming
// leaves in the span.
#include "tpp/token_pattern.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cp1252_text.h"
#include "tpp/pattern_lists.h"

namespace {

using qxtest::Cp1252;

using List = std::vector<const char*>;

// N is deduced from the array argument, so a pattern list becomes a vector that carries its own
// element count. The argument must be a real array, since a plain pointer has no N to deduce. The
// vector copies the pointers and leaves the strings where they are.
template <size_t N>
List L(const char* const (&patterns)[N]) {
    return List(patterns, patterns + N);
}

// The measure recogniser's units, and the money recogniser's currency signs.
const List kUnits = {"##ALPHA##", "/",      "%",     "'",      "2",        "3",    "\xB0 C",
                     "\xBA C",    "\xB0 F", "\xBA F", "\xB0" "C", "\xBA" "C", "\xB0R\xB0" "D", "\xBA" "D",
                     "\x92\x92",  "\x92",   "\xB0",   "\xB2",   "\xB3",     "\xB5", "\xBA"};
// Literals and ##ALPHA## overlap in this list. "us$5" could begin with the letter run "us", yet
// the case further down expects "US$", the literal in the list's own spelling. "USD 5" contains
// none of the literals at its start and comes through ##ALPHA##.
const List kCurrency = {"R$", "US$", "cnd$", "kr", "$", "\\", "\x80", "\x83", "\xA2", "\xA3", "\xA5", "##ALPHA##"};

// One matcher call with its expected result. The match has to begin at the first byte of text;
// nothing is searched for further in, so " 500" as a cardinal gives length 0.
struct Case {
    const char* name;
    List patterns;
    // Passed along separately from the list, because the class also decides which marks are
    // accepted between parts and which trailing ones are cut.
    int32_t patternClass;
    std::string text;
    // Bytes of text covered after trimming, not the bytes first taken: "5. Depois" expects 1
    // because the dot is given back.
    int32_t length;
    // Kept apart from text because the span is not a plain copy. Folding and literal spelling
    // replace bytes one for one, so "10MIN" expects "10min", still 5 bytes.
    std::string span;
};

// The span lives on the heap at its exact size, so a write past its text is caught
// by the address sanitizer.
std::unique_ptr<TokenSpan> NewSpan() {
    auto span = std::make_unique<TokenSpan>();
    // make_unique value-initializes the struct, which would hide fields the matcher forgets to
    // write. With 0x55 in every byte, a missing terminator shows up as extra text and an unset
    // start or end as a huge number. This relies on TokenSpan being plain data that memset may
    // overwrite.
    std::memset(span.get(), 0x55, sizeof(TokenSpan));
    return span;
}

// Runs one case on a fresh span. The EXPECT macros let the later checks and cases go on after a
// failure, and the trace names the case that failed.
void Check(const Case& c) {
    SCOPED_TRACE(c.name);
    auto span = NewSpan();
    // The 1000 is a position to record, not an index into text: the texts are far shorter than
    // that, and the pointer already stands at the first byte to match.
    const int32_t n = MatchTokenPattern(span.get(), c.text.c_str(), 1000, c.patterns.data(),
                                        static_cast<int32_t>(c.patterns.size()), c.patternClass);
    EXPECT_EQ(n, c.length);
    // The conversion reads up to the first zero byte, so this checks the terminator along with the
    // content.
    EXPECT_EQ(std::string(span->text), c.span);
    EXPECT_EQ(span->start, 1000);
    // The end is exclusive and must follow the trimmed length. For "5. Depois" it is 1001, not
    // 1002.
    EXPECT_EQ(span->end, 1000 + n);
}

TEST(MatchTokenPattern, RunsOfTheClassNames) {
    // Three digits longer than the longest run. In the second case "777,5" remains after the 29
    // digits taken, and the match must end there rather than start a second run on the leftover
    // digits.
    const std::string digits32(32, '7');
    const Case cases[] = {
        {"a digit run stops at 29 digits", L(DigitPatternList), 2, digits32, 29, std::string(29, '7')},
        {"and so does the match", L(CardinalPatternList), 2, digits32 + ",5", 29, std::string(29, '7')},
        {"a shorter run", L(DigitPatternList), 2, "2024abc", 4, "2024"},
        {"no digit here", L(DigitPatternList), 2, "abc", 0, ""},
        {"Roman capitals", {"##ROMAN##"}, 10, "MCMXCIV.", 7, "MCMXCIV"},
        {"Roman numerals are capitals", {"##ROMAN##"}, 10, "mcm", 0, ""},
        {"letters as written", {"##ALPHA##"}, 10, Cp1252("ÁGUA fria"), 4, Cp1252("ÁGUA")},
        {"ligatures are no run letters", {"##ALPHA##"}, 10, Cp1252("cœur"), 1, "c"},
        {"nor is the thorn", {"##ALPHA##"}, 10, Cp1252("þorn"), 0, ""},
        {"symbols folded", L(SymbolPatternList), 15, Cp1252("«x"), 1, "\""},
        {"a run of folded symbols", L(SymbolPatternList), 15, "\x93\x94\x96(", 4, "\"\"-("},
        {"letters, digits and symbols", L(UserDictEndPatternList), 19, "abc123!? x", 8, "abc123!?"},
        {"a class name that cannot start is a literal", {"##NUM##"}, 19, "##NUM##x", 7, "##NUM##"},
        {"an empty pattern is skipped", {"", "##NUM##"}, 2, "42", 2, "42"},
        {"delimiters", L(DelimiterPatternList), 1, ". \n\t!x", 5, ". \n\t!"},
    };
    for (const Case& c : cases) Check(c);
}

// Literals match without regard to case, and the span gets the pattern's spelling. A literal that
// ends in a letter is refused when another letter follows: in "10minutos" the "min" is followed by
// "u", so just the digits remain. One-byte marks such as \x92 and the grave accent are written as
// a plain apostrophe, while the acute accent is kept.
TEST(MatchTokenPattern, LiteralsTakeThePatternText) {
    const Case cases[] = {
        {"a literal in capitals is copied as the pattern writes it", L(TimePatternList), 4, "10MIN", 5, "10min"},
        {"a literal ending in a letter must end the word", L(TimePatternList), 4, "10minutos", 2, "10"},
        {"a one-byte literal is folded", L(WordPatternList), 10, "d\x92\xE1gua", 6, "d'\xE1gua"},
        {"the grave accent folds to an apostrophe", L(WordPatternList), 10, "`a", 2, "'a"},
        {"the acute accent stays", L(WordPatternList), 10, "it\xB4s", 4, "it\xB4s"},
        {"a longer literal", L(UrlPatternList), 11, "http://a.b", 10, "http://a.b"},
        {"too short a text", {"min"}, 4, "mi", 0, ""},
    };
    for (const Case& c : cases) Check(c);
}

// A blank joins two digit groups when exactly three digits follow it. "12 345 6789" therefore
// takes "12 345" and stops at the second blank, as four digits come next. An unsigned opening
// group may be longer than three digits, so "1234 567" is taken whole, but "-1234 567" ends after
// "-1234".
TEST(MatchTokenPattern, NumbersTakeBlanksAndCommasOnlyWhereTheyGroup) {
    // Used below with classes 2 and 7 on the same text. Class 2 takes all 5 bytes of "5 x 3" and
    // class 7 takes 1, so the difference comes from the class and not from the list.
    const List timesList = {"##NUM##", " ", "x"};
    const Case cases[] = {
        {"thousands groups", L(CardinalPatternList), 2, "1 000 000", 9, "1 000 000"},
        {"a blank before two digits", L(CardinalPatternList), 2, "12 34", 2, "12"},
        {"a blank before four digits", L(CardinalPatternList), 2, "12 345 6789", 6, "12 345"},
        {"the opening group may be long", L(CardinalPatternList), 2, "1234 567", 8, "1234 567"},
        {"but not after a sign", L(CardinalPatternList), 2, "-1234 567", 5, "-1234"},
        {"a later group has three digits", L(CardinalPatternList), 2, "-1 234 567", 10, "-1 234 567"},
        {"a minus sign", L(CardinalPatternList), 2, "-5", 2, "-5"},
        {"a dash before no digit", L(CardinalPatternList), 2, "- 5", 0, ""},
        {"no leading comma", L(CardinalPatternList), 2, ",5", 0, ""},
        {"no leading blank", L(CardinalPatternList), 2, " 500", 0, ""},
        {"a decimal comma", L(CardinalPatternList), 2, "3,14", 4, "3,14"},
        {"a comma before a blank", L(CardinalPatternList), 2, "5, e", 1, "5"},
        {"dots and a comma", L(CardinalPatternList), 2, "1.000.000,50", 12, "1.000.000,50"},
        {"a trailing dot is cut", L(CardinalPatternList), 2, "5. Depois", 1, "5"},
        {"a trailing ordinal sign is cut", L(CardinalPatternList), 2, "5\xAA", 1, "5"},
        {"a range", L(CardinalPatternList), 2, "10 - 20", 7, "10 - 20"},
        {"a grouped range", L(CardinalPatternList), 2, "1.000 - 2.000", 13, "1.000 - 2.000"},
        {"a trailing range dash is cut", L(CardinalPatternList), 2, "10 - x", 2, "10"},
        {"a product of cardinals", timesList, 2, "5 x 3", 5, "5 x 3"},
        {"no product for ordinals", timesList, 7, "5 x 3", 1, "5"},
        {"ordinal signs", L(OrdinalPatternList), 7, "1\xBA lugar", 2, "1\xBA"},
        {"an ordinal letter", L(OrdinalPatternList), 7, "2a.", 3, "2a."},
        {"an ordinal letter ends the word", L(OrdinalPatternList), 7, "2as", 1, "2"},
        {"ordinal trailing marks", {"##NUM##", "-", ","}, 7, "3-,", 1, "3"},
    };
    for (const Case& c : cases) Check(c);
}

// Whether a date keeps its last dot depends on the text behind it: "12.10.2020. depois" keeps 11
// bytes, while a capital or the end of the text brings it down to 10. For clock times the span
// itself decides. A closing quote is cut from "10:30'" because of the colon, but stays in
// "10'30\"" and "5'", where it marks minutes or seconds.
TEST(MatchTokenPattern, DatesAndClockTimesKeepTheirOwnMarks) {
    const Case cases[] = {
        {"a numeric date", L(DatePatternList), 3, "12/10/2020 x", 10, "12/10/2020"},
        {"a date's dot stays inside a sentence", L(DatePatternList), 3, "12.10.2020. depois", 11, "12.10.2020."},
        {"a date's dot before a capital ends the sentence", L(DatePatternList), 3, "12.10.2020. Depois", 10,
         "12.10.2020"},
        {"a date's dot at the end", L(DatePatternList), 3, "12.10.2020.", 10, "12.10.2020"},
        {"a trailing separator", L(DatePatternList), 3, "12-10-", 5, "12-10"},
        {"a year mark", L(DatePatternList), 3, "'98", 3, "'98"},
        {"minutes kept after digits", L(TimePatternList), 4, "10min.", 5, "10min"},
        {"a clock time", L(TimePatternList), 4, "10:30.", 5, "10:30"},
        {"a quote after a colon time is cut", L(TimePatternList), 4, "10:30'", 5, "10:30"},
        {"minutes and seconds marks stay", L(TimePatternList), 4, "10'30\" x", 6, "10'30\""},
        {"a minutes mark stays", L(TimePatternList), 4, "5'", 2, "5'"},
        {"number series", L(NumberSeriesPatternList), 21, "2:1", 3, "2:1"},
        {"fractions are not trimmed", L(FractionPatternList), 8, "1/", 2, "1/"},
    };
    for (const Case& c : cases) Check(c);
}

// The same trailing mark is treated differently by class. Class 10 keeps the apostrophe of
// "students'" and class 14 drops the one after "d"; class 14 keeps the dot of "Sr." and class 11
// drops the dot that ends an address. A span made of nothing but hyphens is trimmed to empty,
// which counts as no match and returns 0.
TEST(MatchTokenPattern, WordsAbbreviationsAndAddresses) {
    const Case cases[] = {
        {"a trailing hyphen is cut", L(WordPatternList), 10, "casa-", 4, "casa"},
        {"a compound word", L(WordPatternList), 10, "guarda-chuva", 12, "guarda-chuva"},
        {"a final apostrophe after a letter", L(WordPatternList), 10, "students' x", 9, "students'"},
        {"a lone apostrophe", L(WordPatternList), 10, "\x92", 1, "'"},
        {"a lone hyphen", L(WordPatternList), 10, "-", 0, ""},
        {"a hyphen run", L(WordPatternList), 10, "--", 0, ""},
        {"an abbreviation", L(AbbreviationPatternList), 14, "Sr. Silva", 3, "Sr."},
        {"an abbreviation with an ordinal sign", L(AbbreviationPatternList), 14, "Dr.\xAA", 4, "Dr.\xAA"},
        {"a trailing apostrophe of an abbreviation", L(AbbreviationPatternList), 14, "d\x92 x", 1, "d"},
        {"an address", L(UrlPatternList), 11, "www.exemplo.com.br. Fim", 18, "www.exemplo.com.br"},
        {"an e-mail address before a comma", L(UrlPatternList), 11, "a_b@c.pt,", 8, "a_b@c.pt"},
        {"scale words are whole words", {"bi", "mi", "tri"}, 14, "mil", 0, ""},
        {"a scale abbreviation", {"bi", "mi", "tri"}, 14, "mi de", 2, "mi"},
    };
    for (const Case& c : cases) Check(c);
}

// Many of these cases turn on the byte after a mark. A hyphen before a digit is left for the
// number, so "(-5" gives "(", while "(-a" keeps it. A unit's slash needs a unit after it: "km/h"
// is taken whole, but "km//h", "km/2" and "km/" stop at "km". An exponent followed by another
// exponent or a letter is refused too, so "m22" gives "m".
TEST(MatchTokenPattern, SymbolsArithmeticTelephonesAndUnits) {
    // The size is tested before a step, not after it. With 30 brackets the match stops and "a" is
    // left. With 29 it takes one more step, reaches 30 bytes with "a", and leaves the last
    // bracket.
    const std::string parens30(30, '(');
    const Case cases[] = {
        {"a hyphen before a digit is the number's sign", L(SymbolPatternList), 15, "(-5", 1, "("},
        {"a lone sign", L(SymbolPatternList), 15, "-5", 0, ""},
        {"a double dash stays", L(SymbolPatternList), 15, "--5", 2, "--"},
        {"an en dash before a digit", L(SymbolPatternList), 15, "\x96" "5", 0, ""},
        {"a trailing hyphen before a letter stays", L(SymbolPatternList), 15, "(-a", 2, "(-"},
        {"repeated marks keep the first", L(SymbolPatternList), 15, "!!!", 1, "!"},
        {"closing marks after a bracket", L(SymbolPatternList), 15, ")$.", 1, ")"},
        {"a symbol match takes no step past 30 bytes", {"##SYM##", "a"}, 15, parens30 + "a(", 30, parens30},
        {"below 30 bytes it takes one more step", {"##SYM##", "a"}, 15, parens30.substr(1) + "a(", 30,
         parens30.substr(1) + "a"},
        {"arithmetic", L(ArithmeticPatternList), 16, "3<=4", 4, "3<=4"},
        {"a leading minus", L(ArithmeticPatternList), 16, "-3+4 ", 4, "-3+4"},
        {"no leading plus", L(ArithmeticPatternList), 16, "+3", 0, ""},
        {"a times sign", L(ArithmeticPatternList), 16, "3 x 4", 5, "3 x 4"},
        {"a times letter must end its word", L(ArithmeticPatternList), 16, "3 xy", 1, "3"},
        {"a decimal comma in a sum", L(ArithmeticPatternList), 16, "3,5+1", 5, "3,5+1"},
        {"a telephone number", L(PhonePatternList), 18, "+55 (11) 3333-4444.", 18, "+55 (11) 3333-4444"},
        {"a plus only opens it", L(PhonePatternList), 18, "5+5", 1, "5"},
        {"a dash only after something", L(PhonePatternList), 18, "-5", 0, ""},
        {"trailing separators are cut", L(PhonePatternList), 18, "(11) x", 3, "(11"},
        {"a slash before a slash", kUnits, 13, "km//h", 2, "km"},
        {"a unit per unit", kUnits, 13, "km/h", 4, "km/h"},
        {"a slash at the end", kUnits, 13, "km/", 2, "km"},
        {"a slash before an exponent", kUnits, 13, "km/2", 2, "km"},
        {"an exponent", kUnits, 13, "m2 x", 2, "m2"},
        {"a superscript exponent", kUnits, 13, "m\xB2", 2, "m\xB2"},
        {"an exponent before an exponent", kUnits, 13, "m22", 1, "m"},
        {"an exponent before a letter", kUnits, 13, "m2x", 1, "m"},
        {"no leading exponent", kUnits, 13, "2m", 0, ""},
        {"degrees with a blank", kUnits, 13, "\xB0 C.", 3, "\xB0 C"},
        {"a currency code through the letters", kCurrency, 5, "USD 5", 3, "USD"},
        {"a currency sign", kCurrency, 5, "us$5", 3, "US$"},
    };
    for (const Case& c : cases) Check(c);
}

// Covers the ways to get no match: a count of 0, a null list, nothing but empty patterns, an empty
// or null text, and a null span. Unless the span itself is null, start and end must still be set
// to the given offset and the text emptied.
TEST(MatchTokenPattern, NothingMatchedLeavesAnEmptySpanAtTheOffset) {
    const char* const none[] = {"x"};
    const char* const blanks[] = {"", ""};
    // One span serves several calls whose offsets change from 77 to 5 to 9, so an end left over
    // from an earlier call cannot pass for a fresh one.
    auto span = NewSpan();
    // The list holds a usable pointer, but the count of 0 must keep it from being tried.
    EXPECT_EQ(MatchTokenPattern(span.get(), "123", 77, none, 0, 2), 0);
    EXPECT_EQ(span->start, 77);
    EXPECT_EQ(span->end, 77);
    EXPECT_STREQ(span->text, "");
    // The count claims three patterns although the list is null, so the pointer has to be tested
    // before the loop.
    EXPECT_EQ(MatchTokenPattern(span.get(), "123", 5, nullptr, 3, 2), 0);
    EXPECT_EQ(span->end, 5);
    EXPECT_EQ(MatchTokenPattern(span.get(), "123", 9, blanks, 2, 2), 0);
    EXPECT_EQ(MatchTokenPattern(span.get(), "", 9, DigitPatternList, 2), 0);
    EXPECT_EQ(MatchTokenPattern(span.get(), nullptr, 9, DigitPatternList, 2), 0);
    EXPECT_EQ(span->end, 9);
    EXPECT_STREQ(span->text, "");
    // With no span to write to, the result must be 0 although "123" would match.
    EXPECT_EQ(MatchTokenPattern(nullptr, "123", 9, DigitPatternList, 2), 0);
}

// A prefix of `length` bytes that the list takes step by step and that no trimming
// shortens: `unit` repeated after a lead that fixes the length.
std::string Prefix(size_t length, const std::string& lead, const std::string& unit) {
    std::string s = lead;
    while (s.size() < length) s += unit;
    // Cuts nothing when the lead has the right parity. For length 2895, the lead "1" plus 1447
    // times "+1" is exactly 2895 bytes. A lead of the wrong parity would be cut in the middle of a
    // unit and end in a dangling "+".
    s.resize(length);
    return s;
}

// A literal is copied whole or not at all, and one that does not fit ends the match. No shorter
// pattern gets a turn: when "US$" is too long for the space left, ##ALPHA## must not take "US"
// instead, and "\xB0" must not stand in for "\xB0 C".
TEST(MatchTokenPattern, ALiteralThatDoesNotFitEndsTheMatch) {
    struct Fill {
        const char* literal;
        List patterns;
        int32_t patternClass;
        // Two leads are needed because the units are two bytes long: the odd lead reaches odd
        // lengths and the even lead even ones.
        std::string oddLead, evenLead, unit;  // the prefix ends with the last byte of unit
    };
    const Fill fills[] = {
        {"<=", L(ArithmeticPatternList), 16, "1", "11", "+1"},
        {"min", L(TimePatternList), 4, "1", "11", ":1"},
        {"US$", kCurrency, 5, "$", "$$", "$$"},
        {"cnd$", kCurrency, 5, "$", "$$", "$$"},
        {"\xB0 C", kUnits, 13, "m", "mm", "/m"},
    };
    for (const Fill& f : fills) {
        const size_t n = std::strlen(f.literal);
        // Steps the prefix one byte at a time, so literals of 2, 3 and 4 bytes meet the limit at
        // different lengths.
        for (size_t length = 2894; length <= 2899; ++length) {
            SCOPED_TRACE(std::string(f.literal) + " after " + std::to_string(length) + " bytes");
            const std::string prefix = Prefix(length, length % 2 ? f.oddLead : f.evenLead, f.unit);
            const std::string text = prefix + f.literal;
            auto span = NewSpan();
            const int32_t got = MatchTokenPattern(span.get(), text.c_str(), 0, f.patterns.data(),
                                                  static_cast<int32_t>(f.patterns.size()), f.patternClass);
            const bool fits = length + n <= static_cast<size_t>(kSpanTextLimit);
            // Without the literal, the prefix alone is expected. The min covers a prefix that is
            // itself longer than the limit and gets cut there.
            const std::string expected = fits ? text : prefix.substr(0, std::min<size_t>(length, kSpanTextLimit));
            EXPECT_EQ(got, static_cast<int32_t>(expected.size()));
            EXPECT_EQ(std::string(span->text), expected);
        }
    }
}

// Unlike a literal, a run may be cut in the middle: it fills the span up to the limit and drops
// the rest. The patterns and bytes are chosen so that trimming takes nothing off the end; "!" is
// used with class 19 because class 15 would reduce repeated marks to one.
TEST(MatchTokenPattern, RunsStopAtTheSpanLimit) {
    struct Fill {
        List patterns;
        int32_t patternClass;
        char byte;
    };
    const Fill fills[] = {
        {L(WordPatternList), 10, 'a'},
        {L(UserDictEndPatternList), 19, '!'},
        {{"##ROMAN##"}, 10, 'X'},
    };
    for (const Fill& f : fills) {
        for (size_t length : {2897u, 2898u, 2899u, 2900u, 4000u}) {
            SCOPED_TRACE(std::string(1, f.byte) + " x " + std::to_string(length));
            const std::string text(length, f.byte);
            auto span = NewSpan();
            const int32_t got = MatchTokenPattern(span.get(), text.c_str(), 0, f.patterns.data(),
                                                  static_cast<int32_t>(f.patterns.size()), f.patternClass);
            const size_t expected = std::min<size_t>(length, kSpanTextLimit);
            EXPECT_EQ(got, static_cast<int32_t>(expected));
            // Measures the stored text separately from the returned length, so the terminator must
            // come directly after the last byte kept.
            EXPECT_EQ(std::strlen(span->text), expected);
        }
    }
    // Digit runs alternate with plus signs; the last run is cut by the limit.
    std::string text;
    while (text.size() < 3000) text += std::string(27, '1') + "+";
    // The text has grown to 3024 bytes, 108 repeats of 28. Runs of 27 digits stay under the
    // 29-digit maximum, so the span limit is what ends this match.
    auto span = NewSpan();
    const int32_t got = MatchTokenPattern(span.get(), text.c_str(), 0, ArithmeticPatternList, 16);
    EXPECT_EQ(got, kSpanTextLimit);
    EXPECT_EQ(std::strlen(span->text), static_cast<size_t>(kSpanTextLimit));
}

// Calls the trimming on its own, with spans and following texts set by hand. It shortens the
// buffer in place and returns how many bytes it removed.
TEST(TrimPatternSpan, CutsWhatThePatternClassDoesNotKeep) {
    struct Trim {
        int32_t patternClass;
        std::string span;
        // The text directly behind the span. It settles cases the span cannot: "1." in class 3
        // keeps its dot before " a" or " 5" and loses it before a lone blank.
        const char* following;
        std::string kept;
    };
    const Trim cases[] = {
        {2, "abc", "", ""},            // no digit: the whole tail goes
        {4, "min", "", "min"},         // the clock list's unit word stays after a letter
        {4, "10h'", "", "10h'"},       // a quote after the last letter or digit stays without ":"
        {3, "1.", " a", "1."},
        {3, "1.", " ", "1"},
        {3, "1.", " 5", "1."},
        {7, "1\xBA - ,", "", "1\xBA"},
        {10, "a'", "", "a'"},
        {10, "x", "", "x"},
        {10, "9", "", ""},
        {11, "a.b. ,", "", "a.b"},
        {14, "Sr' \x60\x91\x92\xB4", "", "Sr"},
        {15, "-", "5", ""},
        {15, "-", "a", "-"},
        {15, "$", "", "$"},            // never the first byte
        {15, "(\x80$.?!", "", "("},
        {16, "1+ ", "", "1+"},
        {18, "(11) ", "", "(11"},
        {19, "abc.", "", "abc."},
        {0, "a-", "", "a-"},
    };
    for (const Trim& c : cases) {
        SCOPED_TRACE(std::to_string(c.patternClass) + " " + c.span);
        // Trimming writes into its argument, so each case gets a writable copy with its own
        // terminator.
        std::vector<char> buffer(c.span.begin(), c.span.end());
        buffer.push_back('\0');
        const int32_t cut = TrimPatternSpan(buffer.data(), c.patternClass, c.following);
        EXPECT_EQ(std::string(buffer.data()), c.kept);
        // The count must agree with the shortened text: "(11) " has 5 bytes and keeps 3, so 2 is
        // expected.
        EXPECT_EQ(cut, static_cast<int32_t>(c.span.size() - c.kept.size()));
    }
    EXPECT_EQ(TrimPatternSpan(nullptr, 2, ""), 0);
    char text[] = "5,";
    // A null following text is accepted, and the trailing comma is still cut.
    EXPECT_EQ(TrimPatternSpan(text, 2, nullptr), 1);
}

}  // namespace
