// The say-as handlers for telephones, characters, numbers, truth values, money,
// URLs and addresses, called directly with the element's text, format, detail and
// pause time.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "markup/sayas/say_as_block.h"
#include "markup/sayas/say_as_interpret.h"
#include "tpp/readers/say_as_reader.h"
#include "tpp/tpp_record.h"
#include "tpp_test_support.h"

namespace {

// Runs the say-as handlers on tables of element texts and compares the code, the output area and
// the changed fields with what each row expects. Call gives a handler writable copies of its input
// and an area followed by guard bytes, and returns copies of what it left behind. Block spells out
// the expected markup, and CheckCases joins the two for the tables. The later tests send the same
// kinds of text through InterpretSayAs, and the last one feeds the resulting blocks to
// ReadSayAsBlock to count words and find the pause.
constexpr char kFill = '\x55';

// Holds copies only, so it outlives the buffers that are local to Call. For a code of 0 or less,
// out stays empty and untouched tells whether the handler wrote anything.
struct Result {
    int32_t code;
    std::string out;     // the area up to its NUL, on success
    bool untouched;      // the area still holds its fill
    std::string format;  // the format and detail after the call
    std::string detail;
    std::string text;
};

// Makes one handler call on fresh buffers. The format and detail must be shorter than
// kSayAsFieldSize, because they are copied in without a length check. An area of 0 is allowed: the
// guard bytes still give the handler a real pointer.
Result Call(SayAsHandler handler, const std::string& text, const char* format = "", const char* detail = "",
            const char* pause = "", int area = kSayAsOutputSize) {
    // The buffer is exactly the text and its NUL, with no spare bytes behind it that could hide a
    // read past the end.
    std::vector<char> textBuffer(text.begin(), text.end());
    textBuffer.push_back('\0');
    // Full-sized fields rather than buffers cut to the strings, because a handler may write into
    // them: the cardinal handler puts its default separators into two empty fields, and the
    // characters handler trims the detail in place.
    char formatBuffer[kSayAsFieldSize];
    char detailBuffer[kSayAsFieldSize];
    std::strcpy(formatBuffer, format);
    std::strcpy(detailBuffer, detail);
    // The handler is told only about the first area bytes. The 16 behind them keep the fill, so a
    // write past the limit shows up as a changed byte.
    std::vector<char> out(static_cast<size_t>(area) + 16, kFill);
    Result r;
    r.code = handler(textBuffer.data(), out.data(), area, formatBuffer, detailBuffer, pause);
    // EXPECT is used here and not ASSERT, because the fatal form returns without a value and so
    // cannot stand in a function that returns a Result.
    for (size_t i = static_cast<size_t>(area); i < out.size(); ++i) EXPECT_EQ(out[i], kFill) << "written past the area";
    r.untouched = true;
    // Looks at the area alone, since the guard bytes have their own check above. With an area of 0
    // the loop does not run and untouched stays true.
    for (int i = 0; i < area; ++i) r.untouched = r.untouched && out[static_cast<size_t>(i)] == kFill;
    if (r.code > 0) {
        // The search for the NUL is limited to the area and comes before the string is built,
        // because building it from a plain pointer reads on until a NUL is found, wherever that
        // is.
        const void* nul = std::memchr(out.data(), '\0', static_cast<size_t>(area));
        EXPECT_NE(nul, nullptr) << "no NUL inside the area";
        if (nul) r.out = std::string(out.data());
    }
    r.format = formatBuffer;
    r.detail = detailBuffer;
    r.text = textBuffer.data();
    return r;
}

// Builds the expected text of one block: the opening for the type, the pause between two 0x0F
// bytes if there is one, the body and the closing. A text that is cut into several blocks is
// expected as several of these strings joined together.
std::string Block(SayAsType type, const std::string& body, const std::string& pause = "") {
    std::string s = SayAsTypeString(type);
    // Only an empty pause leaves the marks out. A pause of "0" is still a pause and is expected
    // between its 0x0F bytes.
    if (!pause.empty()) s += "\x0F" + pause + "\x0F";
    return s + body + kSayAsClosing;
}

// One table row. The type is used only to build the expected block, so in a row with a null body
// it has no effect.
struct Case {
    const char* what;
    SayAsHandler handler;
    std::string text;
    const char* format;
    const char* detail;
    SayAsType type;
    const char* body;  // nullptr: the handler fails
};

// Runs the rows with no pause and the default area. A row with a body must return exactly 1 and
// the whole block; a row without one must return a negative code and leave the area as it was. The
// checks are not fatal, so one failing row does not hide those after it.
void CheckCases(const Case* cases, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.what) + ": " + c.text);
        const Result r = Call(c.handler, c.text, c.format, c.detail);
        if (c.body) {
            EXPECT_EQ(r.code, 1);
            EXPECT_EQ(r.out, Block(c.type, c.body));
        } else {
            // The sign alone is checked, not a particular code, so a handler may use different
            // negative values for different failures.
            EXPECT_LT(r.code, 0);
            EXPECT_TRUE(r.untouched);
        }
    }
}

// Takes the row count from the array type, so a row can be added to a table without a count to
// keep in step.
template <size_t N>
void CheckCases(const Case (&cases)[N]) {
    CheckCases(cases, N);
}

constexpr SayAsType kTel = SayAsType::kTelephone;

// The handler turns punctuation between digit runs into single blanks and letters into keypad
// digits: FLOWERS becomes 3569377, from F 3, L 5, O 6, W 9, E 3, R 7 and S 7. A star or hash
// starts a new run, so "123*45#" gets a blank before each key, while "123 *45" already has its
// blank and gets no second one.
TEST(SayAsTelephone, GroupsKeysAndLetters) {
    // In "+55 (11) 5555-1234" the blank and the bracket after it yield one blank together. A
    // closing bracket at the end still leaves its blank, hence the body "11 ". A format of digits
    // is accepted up to four long but does not appear in the body: "5555-1234" with format "55"
    // gives just "5555 1234".
    const Case cases[] = {
        {"brackets and hyphen", InterpretSayAsTelephone, "(11) 5555-1234", "", "", kTel, "11 5555 1234"},
        {"country code", InterpretSayAsTelephone, "+55 (11) 5555-1234", "", "", kTel, "+55 11 5555 1234"},
        {"letters on the keypad", InterpretSayAsTelephone, "1-800-FLOWERS", "", "", kTel, "1 800 3569377"},
        {"lower-case letters", InterpretSayAsTelephone, "1-800-flowers", "", "", kTel, "1 800 3569377"},
        {"hyphen inside letters", InterpretSayAsTelephone, "1-800-FLOW-ERS", "", "", kTel, "1 800 3569 377"},
        {"star and hash", InterpretSayAsTelephone, "123*45#", "", "", kTel, "123 *45 #"},
        {"blank before the star", InterpretSayAsTelephone, "123 *45", "", "", kTel, "123 *45"},
        {"full stops and slash", InterpretSayAsTelephone, "1.800/555", "", "", kTel, "1 800 555"},
        {"blanks collapse", InterpretSayAsTelephone, "11  \t 5555", "", "", kTel, "11 5555"},
        {"closing bracket at the end", InterpretSayAsTelephone, "(11)", "", "", kTel, "11 "},
        {"country-code format", InterpretSayAsTelephone, "5555-1234", "55", "", kTel, "5555 1234"},
        {"four-digit format", InterpretSayAsTelephone, "5555", "1234", "", kTel, "5555"},
        {"sapi wrapper", InterpretSapiPhone, "1-800-FLOWERS", "", "", kTel, "1 800 3569377"},
        {"five-digit format", InterpretSayAsTelephone, "5555-1234", "12345", "", kTel, nullptr},
        {"format not digits", InterpretSayAsTelephone, "5555-1234", "5a", "", kTel, nullptr},
        {"detail", InterpretSayAsTelephone, "5555-1234", "", "x", kTel, nullptr},
        {"plus alone", InterpretSayAsTelephone, "+", "", "", kTel, nullptr},
        {"bracket alone", InterpretSayAsTelephone, "(", "", "", kTel, nullptr},
        {"star first", InterpretSayAsTelephone, "*12", "", "", kTel, nullptr},
        {"underscore", InterpretSayAsTelephone, "12_34", "", "", kTel, nullptr},
        {"two hyphens", InterpretSayAsTelephone, "12--34", "", "", kTel, nullptr},
        {"bracket with nothing after", InterpretSayAsTelephone, "12((", "", "", kTel, nullptr},
    };
    CheckCases(cases);
}

// The x turns into a blank and a dollar sign, so "8005551212x123" becomes "8005551212 $123". The
// blank is there even with no number in front, as in " $42", and is not doubled when the text
// already has one before the x. This handler takes one digit run and one extension at most, and
// refuses the hyphens that InterpretSayAsTelephone accepts.
TEST(SayAsTelephone, Extensions) {
    const Case cases[] = {
        {"number and extension", InterpretVxmlPhone, "8005551212x123", "", "", kTel, "8005551212 $123"},
        {"extension only", InterpretVxmlPhone, "x42", "", "", kTel, " $42"},
        {"blank before the x", InterpretVxmlPhone, "123 x45", "", "", kTel, "123 $45"},
        {"number only", InterpretVxmlPhone, "8005551212", "", "", kTel, "8005551212"},
        {"two runs", InterpretVxmlPhone, "800 555", "", "", kTel, nullptr},
        {"x without digits", InterpretVxmlPhone, "123x", "", "", kTel, nullptr},
        {"blank after the x", InterpretVxmlPhone, "123x 45", "", "", kTel, nullptr},
        {"two extensions", InterpretVxmlPhone, "12x34x5", "", "", kTel, nullptr},
        {"hyphen", InterpretVxmlPhone, "800-555", "", "", kTel, nullptr},
        {"format", InterpretVxmlPhone, "800", "1", "", kTel, nullptr},
        {"detail", InterpretVxmlPhone, "800", "", "1", kTel, nullptr},
    };
    CheckCases(cases);
}

// Checks the helper functions on their own, without a block around the result.
TEST(SayAsTelephone, KeypadAndShortNumbers) {
    const struct {
        char byte;
        char digit;
    } keys[] = {{'A', '2'}, {'c', '2'}, {'D', '3'}, {'f', '3'}, {'G', '4'}, {'i', '4'}, {'J', '5'},
                {'l', '5'}, {'M', '6'}, {'o', '6'}, {'P', '7'}, {'s', '7'}, {'T', '8'}, {'v', '8'},
                {'W', '9'}, {'z', '9'}, {'1', '0'}, {'-', '0'}, {'@', '0'}, {'\xE9', '0'}, {'\0', '0'}};
    // A byte that is not an unaccented letter gives '0', and that includes the digit '1' and the
    // NUL. The failing byte is printed as a number because some of them cannot be shown as
    // characters.
    for (const auto& k : keys) EXPECT_EQ(PhoneKeypadDigit(k.byte), k.digit) << int(k.byte);

    // The two helpers differ in their upper limit: "1234" passes both, "12345" passes only
    // NormIsShortNumber, and "123456" passes neither. The empty string, a sign, a letter or an
    // inner blank makes both answer 0.
    const struct {
        const char* text;
        int shortDigits;
        int shortNumber;
    } numbers[] = {{"", 0, 0},      {"1", 1, 1},      {"1234", 1, 1}, {"12345", 0, 1},
                   {"123456", 0, 0}, {"12a", 0, 0},   {"1 2", 0, 0},  {"-12", 0, 0}};
    for (const auto& n : numbers) {
        SCOPED_TRACE(n.text);
        EXPECT_EQ(IsShortDigitString(n.text), n.shortDigits);
        EXPECT_EQ(NormIsShortNumber(n.text), n.shortNumber);
    }
    // A null pointer is valid input for both helpers and gets the same answer as an empty string.
    EXPECT_EQ(IsShortDigitString(nullptr), 0);
    EXPECT_EQ(NormIsShortNumber(nullptr), 0);
}

constexpr SayAsType kCha = SayAsType::kCharacters;

// Blanks in the text are dropped, and the detail gives group sizes counted in the bytes that
// remain. With "2 2", "a b-c" is first "ab-c" and then "ab -c ", since a blank follows each group,
// the last one included. The sizes must add up to the text exactly: "2 3" wants five bytes where
// there are four, and "2" leaves the c of "ab c" without a group.
TEST(SayAsCharacters, BytesAndGroups) {
    // Some literals are split after a hex escape because the escape takes in every hex digit that
    // follows. Written in one piece, "\x01b" would be a single byte and not a control byte
    // followed by the letter b.
    const Case cases[] = {
        {"blanks dropped", InterpretSayAsCharacters, "a b-c", "", "", kCha, "ab-c"},
        {"two groups", InterpretSayAsCharacters, "a b-c", "", "2 2", kCha, "ab -c "},
        {"format", InterpretSayAsCharacters, "A1!", "CHARACTERS", "", kCha, "A1!"},
        {"punctuation", InterpretSayAsCharacters, "#$%&'()*+,-./:;<=>?@[\\]^_`{|}~", "", "", kCha,
         "#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"},
        {"detail trimmed", InterpretSayAsCharacters, "abcd", "", " 1 3 ", kCha, "a bcd "},
        {"blank at a group end", InterpretSayAsCharacters, "a b", "", "2", kCha, "ab "},
        {"text ends inside a group", InterpretSayAsCharacters, "a b-c", "", "2 3", kCha, nullptr},
        {"written byte after the last group", InterpretSayAsCharacters, "ab c", "", "2", kCha, nullptr},
        {"accented letter", InterpretSayAsCharacters, "ca\xE7" "a", "", "", kCha, nullptr},
        {"double quote", InterpretSayAsCharacters, "a\"b", "", "", kCha, nullptr},
        {"control byte", InterpretSayAsCharacters, "a\x01" "b", "", "", kCha, nullptr},
        {"no-break space inside", InterpretSayAsCharacters, "a\xA0" "b", "", "", kCha, nullptr},
        {"closing in the text", InterpretSayAsCharacters, "a</say-as>b", "", "", kCha, nullptr},
        {"other format", InterpretSayAsCharacters, "abc", "spell", "", kCha, nullptr},
        {"detail of blanks", InterpretSayAsCharacters, "abc", "", "   ", kCha, nullptr},
        {"two blanks in the detail", InterpretSayAsCharacters, "abc", "", "1  2", kCha, nullptr},
        {"letter in the detail", InterpretSayAsCharacters, "abc", "", "1 x", kCha, nullptr},
        {"tab in the detail", InterpretSayAsCharacters, "abc", "", "1\t2", kCha, nullptr},
        {"group of size 0", InterpretSayAsCharacters, "abc", "", "3 0", kCha, nullptr},
        {"huge group", InterpretSayAsCharacters, "abc", "", "99999999999999999999", kCha, nullptr},
    };
    CheckCases(cases);
}

// The trimming happens in the caller's own buffer, so the caller sees the shortened detail after
// the call. The blank between the sizes stays.
TEST(SayAsCharacters, DetailIsTrimmedInPlace) {
    const Result r = Call(InterpretSayAsCharacters, "abcd", "", "  2 2  ");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.detail, "2 2");
}

// Long texts go out as consecutive blocks whose expansion fits an empty token list;
// only the last block carries the pause.
TEST(SayAsCharacters, LongTextsAreCutIntoBlocks) {
    // Each run uses a letter of its own, so a cut in the wrong place changes the expected bodies
    // visibly.
    const std::string a30(30, 'a'), b30(30, 'b'), c10(10, 'c');
    const std::string g10(10, 'g'), h10(10, 'h'), i10(10, 'i'), j10(10, 'j');
    const std::string k45(45, 'k');
    struct Cut {
        const char* what;
        std::string text;
        const char* detail;
        std::vector<std::string> bodies;
    };
    // A block holds up to 30 characters, and the blanks after groups do not count. With "10 25 6"
    // the group of 25 does not fit behind the 10 and starts a new block, and the 6 would make 31
    // and starts a third. With "10 25 5" the last two groups make exactly 30 and share a block.
    // The group of 45 cannot fit anywhere whole, so it is cut at 30, and only its second piece,
    // where the group ends, gets the blank.
    const Cut cuts[] = {
        {"70 letters", a30 + b30 + c10, "", {a30, b30, c10}},
        {"exactly 30", a30, "", {a30}},
        {"31", a30 + "c", "", {a30, "c"}},
        {"blanks are not counted", a30.substr(0, 15) + " " + a30.substr(15) + " c", "", {a30, "c"}},
        {"whole groups per block", g10 + h10 + i10 + j10, "10 10 10 10", {g10 + " " + h10 + " " + i10 + " ", j10 + " "}},
        {"a group that does not fit goes on",
         g10 + h10 + i10 + j10 + "k",
         "10 25 6",
         {g10 + " ", h10 + i10 + j10.substr(0, 5) + " ", j10.substr(5) + "k "}},
        {"groups fill a block exactly",
         g10 + h10 + i10 + j10,
         "10 25 5",
         {g10 + " ", h10 + i10 + j10.substr(0, 5) + " " + j10.substr(5) + " "}},
        {"a group longer than a block is cut", k45, "45", {k45.substr(0, 30), k45.substr(30) + " "}},
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.what);
        const Result r = Call(InterpretSayAsCharacters, c.text, "", c.detail, "250");
        // Fatal, because comparing the output of a refused text would only add noise to the
        // report.
        ASSERT_EQ(r.code, 1);
        std::string expected;
        for (size_t i = 0; i < c.bodies.size(); ++i)
            expected += Block(kCha, c.bodies[i], i + 1 == c.bodies.size() ? "250" : "");
        EXPECT_EQ(r.out, expected);
    }
}

TEST(SayAsCharacters, BlocksMustFitTheArea) {
    const std::string text(70, 'x');
    const std::string blocks = Block(kCha, std::string(30, 'x')) + Block(kCha, std::string(30, 'x')) +
                               Block(kCha, std::string(10, 'x'), "7");
    // The blocks share one NUL at the very end, so the smallest area that works is their joined
    // length plus one.
    const int exact = static_cast<int>(blocks.size()) + 1;
    EXPECT_EQ(Call(InterpretSayAsCharacters, text, "", "", "7", exact).out, blocks);
    // One byte less, and nothing at all may be written, although the first two blocks would still
    // fit. A caller must not find a text that stops halfway.
    const Result shortArea = Call(InterpretSayAsCharacters, text, "", "", "7", exact - 1);
    EXPECT_LT(shortArea.code, 0);
    EXPECT_TRUE(shortArea.untouched);

    // A closing that a cut would split is still refused.
    const Result straddling = Call(InterpretSayAsCharacters, std::string(27, 'z') + "</say-as>");
    // The 27 letters and the nine bytes of the closing make 36, so a cut at 30 would leave "</s"
    // in one block and the rest in the next. The search for a closing therefore has to cover the
    // whole text and not one block at a time.
    EXPECT_LT(straddling.code, 0);
    EXPECT_TRUE(straddling.untouched);

    // The longest element text the markup hands over still fits its area.
    const Result longest = Call(InterpretSayAsCharacters, std::string(511, 'y'));
    EXPECT_EQ(longest.code, 1);
    size_t count = 0;
    // Counts the openings. The closing has a slash after its bracket, so it does not match this
    // search.
    for (size_t at = longest.out.find("<say-as"); at != std::string::npos; at = longest.out.find("<say-as", at + 1))
        ++count;
    // 17 blocks of 30 hold 510 characters, and the last of the 511 needs an eighteenth.
    EXPECT_EQ(count, 18u);
}

// A digits block holds 90 characters where a characters block holds 30. The 184 digits here give
// blocks of 90, 90 and 4, and the pause of 40 goes into the last.
TEST(SayAsDigits, LongDigitStringsAreCutIntoBlocks) {
    const std::string d90(90, '7');
    const Result r = Call(InterpretSayAsDigits, d90 + d90 + "0123", "", "", "40");
    ASSERT_EQ(r.code, 1);
    EXPECT_EQ(r.out, Block(SayAsType::kDigits, d90) + Block(SayAsType::kDigits, d90) +
                         Block(SayAsType::kDigits, "0123", "40"));
    // A text of exactly 90 must end with its one full block, without an empty block after it.
    EXPECT_EQ(Call(InterpretSayAsDigits, d90).out, Block(SayAsType::kDigits, d90));
    // Through the SAPI number wrapper too.
    EXPECT_EQ(Call(InterpretSapiNumber, d90 + "1", "digit").out,
              Block(SayAsType::kDigits, d90) + Block(SayAsType::kDigits, "1"));
}

constexpr SayAsType kNumC = SayAsType::kCardinal;

// The body drops the group separators and writes the decimal separator as a comma, whatever it was
// in the text: "1,234,567.5" with format "." and detail "," gives "1234567,5". The format names
// the decimal separator and the detail the group separators.
TEST(SayAsNumbers, Cardinal) {
    // A group needs three digits only if it has a separator on both sides. So "12345.678" and
    // "1.2" pass, since a first or last group may have any size, while "1.23.456" and "1.23,5"
    // fail on the 23. With a format alone, blank and full stop still separate groups; with a
    // detail alone there is no decimal separator, and "1,5" fails.
    const Case cases[] = {
        {"groups and decimals", InterpretSayAsCardinal, "1.234.567,89", "", "", kNumC, "1234567,89"},
        {"sign", InterpretSayAsCardinal, "-12", "", "", kNumC, "-12"},
        {"plus", InterpretSayAsCardinal, "+5", "", "", kNumC, "+5"},
        {"blank groups", InterpretSayAsCardinal, "1 234 567", "", "", kNumC, "1234567"},
        {"first group of any size", InterpretSayAsCardinal, "12345.678", "", "", kNumC, "12345678"},
        {"last group of any size", InterpretSayAsCardinal, "1.2", "", "", kNumC, "12"},
        {"decimal without groups", InterpretSayAsCardinal, "12,5", "", "", kNumC, "12,5"},
        {"own separators", InterpretSayAsCardinal, "1,234,567.5", ".", ",", kNumC, "1234567,5"},
        {"format only keeps blank and full stop", InterpretSayAsCardinal, "1.234 567;5", ";", "", kNumC,
         "1234567,5"},
        {"closed middle group of 2", InterpretSayAsCardinal, "1.23.456", "", "", kNumC, nullptr},
        {"detail only: no decimal separator", InterpretSayAsCardinal, "1,5", "", ".", kNumC, nullptr},
        {"group before the decimals not 3", InterpretSayAsCardinal, "1.23,5", "", "", kNumC, nullptr},
        {"no digit after the separator", InterpretSayAsCardinal, "12,", "", "", kNumC, nullptr},
        {"no digit before the separator", InterpretSayAsCardinal, ",5", "", "", kNumC, nullptr},
        {"second decimal separator", InterpretSayAsCardinal, "1,2,3", "", "", kNumC, nullptr},
        {"group separator among the decimals", InterpretSayAsCardinal, "1,234.567", "", "", kNumC, nullptr},
        {"group separator first", InterpretSayAsCardinal, ".5", "", "", kNumC, nullptr},
        {"group separator after the sign", InterpretSayAsCardinal, "-.5", "", "", kNumC, nullptr},
        {"two group separators", InterpretSayAsCardinal, "1..234", "", "", kNumC, nullptr},
        {"sign alone", InterpretSayAsCardinal, "-", "", "", kNumC, nullptr},
        {"sign inside", InterpretSayAsCardinal, "1-2", "", "", kNumC, nullptr},
        {"letter", InterpretSayAsCardinal, "12a", "", "", kNumC, nullptr},
        {"format of two bytes", InterpretSayAsCardinal, "1,5", ",,", "", kNumC, nullptr},
    };
    CheckCases(cases);
}

// With both fields empty, the handler stores the separators it used in the caller's buffers: a
// comma as the format, and a blank and a full stop as the detail. A caller that uses the same
// fields again therefore no longer passes empty ones.
TEST(SayAsNumbers, CardinalDefaultsAreWrittenBack) {
    const Result r = Call(InterpretSayAsCardinal, "1.234,5");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.format, ",");
    EXPECT_EQ(r.detail, " .");
    // Only when both are empty.
    const Result formatOnly = Call(InterpretSayAsCardinal, "1.234,5", ",");
    // The detail stays empty here even though full stops still count as group separators when only
    // a format is given.
    EXPECT_EQ(formatOnly.detail, "");
}

// InterpretSayAsNumber keeps the separators that the cardinal handler removes, so "1.234,56" comes
// out unchanged. It drops the blank after a sign, and it refuses "1,234.56" although it accepts
// "1,234".
TEST(SayAsNumbers, NumberOrdinalDigitsFraction) {
    constexpr SayAsType kNumO = SayAsType::kOrdinal, kNumD = SayAsType::kDigits, kNumF = SayAsType::kFraction;
    // A fraction's slash becomes one blank, and the blanks in the text vanish, so "1 2/3" reads as
    // "12 3". A text without a slash passes, but a slash needs digits on both sides. The SAPI
    // wrapper sends "cardinal" the way of the plain number, keeping the full stop of "1.234,5",
    // and refuses "ordinal" although there is a handler for ordinals.
    const Case cases[] = {
        {"number as written", InterpretSayAsNumber, "1.234,56", "", "", kNumC, "1.234,56"},
        {"comma thousands", InterpretSayAsNumber, "1,234", "", "", kNumC, "1,234"},
        {"decimal point not before per", InterpretSayAsNumber, "1,234.56", "", "", kNumC, nullptr},
        {"sign and blank", InterpretSayAsNumber, "- 12", "", "", kNumC, "-12"},
        {"number sign alone", InterpretSayAsNumber, "-", "", "", kNumC, nullptr},
        {"number with a letter", InterpretSayAsNumber, "12a", "", "", kNumC, nullptr},
        {"number with a format", InterpretSayAsNumber, "12", "x", "", kNumC, nullptr},
        {"number with a detail", InterpretSayAsNumber, "12", "", "x", kNumC, nullptr},
        {"ordinal", InterpretSayAsOrdinal, "21", "", "", kNumO, "21"},
        {"ordinal with groups", InterpretSayAsOrdinal, "1.000", "", "", kNumO, "1.000"},
        {"ordinal with a letter", InterpretSayAsOrdinal, "1a", "", "", kNumO, nullptr},
        {"ordinal with a sign", InterpretSayAsOrdinal, "-1", "", "", kNumO, nullptr},
        {"ordinal with a format", InterpretSayAsOrdinal, "1", "x", "", kNumO, nullptr},
        {"digits", InterpretSayAsDigits, "0123", "", "", kNumD, "0123"},
        {"digits with a blank", InterpretSayAsDigits, "12 3", "", "", kNumD, nullptr},
        {"digits with a sign", InterpretSayAsDigits, "-123", "", "", kNumD, nullptr},
        {"digits with a detail", InterpretSayAsDigits, "1", "", "x", kNumD, nullptr},
        {"fraction", InterpretSayAsFraction, "3/4", "fraction", "", kNumF, "3 4"},
        {"fraction with blanks", InterpretSayAsFraction, "3 / 4", "FRACTION", "", kNumF, "3 4"},
        {"numbers on one side join", InterpretSayAsFraction, "1 2/3", "fraction", "", kNumF, "12 3"},
        {"no slash", InterpretSayAsFraction, "34", "fraction", "", kNumF, "34"},
        {"second slash", InterpretSayAsFraction, "3/4/5", "fraction", "", kNumF, nullptr},
        {"slash first", InterpretSayAsFraction, "/4", "fraction", "", kNumF, nullptr},
        {"no denominator", InterpretSayAsFraction, "3/", "fraction", "", kNumF, nullptr},
        {"fraction letter", InterpretSayAsFraction, "3/a", "fraction", "", kNumF, nullptr},
        {"fraction without its format", InterpretSayAsFraction, "3/4", "", "", kNumF, nullptr},
        {"sapi cardinal", InterpretSapiNumber, "1.234,5", "cardinal", "", kNumC, "1.234,5"},
        {"sapi decimal", InterpretSapiNumber, "12,5", "Decimal", "", kNumC, "12,5"},
        {"sapi default", InterpretSapiNumber, "-7", "", "", kNumC, "-7"},
        {"sapi digit", InterpretSapiNumber, "0123", "digit", "", kNumD, "0123"},
        {"sapi fraction", InterpretSapiNumber, "3/4", "fraction", "", kNumF, "3 4"},
        {"sapi ordinal", InterpretSapiNumber, "3", "ordinal", "", kNumC, nullptr},
        {"sapi with a detail", InterpretSapiNumber, "3", "", "x", kNumC, nullptr},
    };
    CheckCases(cases);
}

// The boolean body is the Portuguese word and not the text itself, and the match must cover the
// whole trimmed text, so "truest" fails.
TEST(SayAsBooleanAndMoney, Cases) {
    constexpr SayAsType kBool = SayAsType::kBoolean, kCurr = SayAsType::kCurrency;
    // A currency code must be three letters that the table knows, in either case, and it comes out
    // in capitals right before the amount. An amount with comma thousands is rewritten, from
    // "1,234.50" to "1.234,50", where InterpretSayAsNumber refuses that form. The SAPI wrapper
    // replaces a leading dollar sign by USD and passes other texts on, so "R$12" fails for want of
    // a valid code.
    const Case cases[] = {
        {"true", InterpretSayAsBoolean, "true", "", "", kBool, "verdadeiro"},
        {"false", InterpretSayAsBoolean, " FALSE ", "", "", kBool, "falso"},
        {"mixed case", InterpretSayAsBoolean, "True", "", "", kBool, "verdadeiro"},
        {"other word", InterpretSayAsBoolean, "sim", "", "", kBool, nullptr},
        {"prefix", InterpretSayAsBoolean, "truest", "", "", kBool, nullptr},
        {"boolean with a format", InterpretSayAsBoolean, "true", "x", "", kBool, nullptr},
        {"code and amount", InterpretSayAsCurrency, "USD 12,50", "", "", kCurr, "USD12,50"},
        {"code as the table holds it", InterpretSayAsCurrency, "usd12", "", "", kCurr, "USD12"},
        {"grouped amount", InterpretSayAsCurrency, "EUR 1.234,50", "", "", kCurr, "EUR1.234,50"},
        {"comma thousands rewritten", InterpretSayAsCurrency, "BRL1,234.50", "", "", kCurr, "BRL1.234,50"},
        {"unknown code", InterpretSayAsCurrency, "XYZ12", "", "", kCurr, nullptr},
        {"four letters", InterpretSayAsCurrency, "USDX12", "", "", kCurr, nullptr},
        {"two letters", InterpretSayAsCurrency, "US12", "", "", kCurr, nullptr},
        {"no amount", InterpretSayAsCurrency, "USD", "", "", kCurr, nullptr},
        {"amount first", InterpretSayAsCurrency, "12 USD", "", "", kCurr, nullptr},
        {"signed amount", InterpretSayAsCurrency, "USD-12", "", "", kCurr, nullptr},
        {"currency with a detail", InterpretSayAsCurrency, "USD12", "", "x", kCurr, nullptr},
        {"dollar sign", InterpretSapiCurrency, "$12", "", "", kCurr, "USD12"},
        {"dollar sign after blanks", InterpretSapiCurrency, "  $12,50", "", "", kCurr, "USD12,50"},
        {"code handed on", InterpretSapiCurrency, "USD12", "", "", kCurr, "USD12"},
        {"dollar sign alone", InterpretSapiCurrency, "$", "", "", kCurr, nullptr},
        {"other symbol", InterpretSapiCurrency, "R$12", "", "", kCurr, nullptr},
        {"sapi with a format", InterpretSapiCurrency, "$12", "x", "", kCurr, nullptr},
    };
    CheckCases(cases);
}

constexpr SayAsType kNet = SayAsType::kNet;

TEST(SayAsNet, AddressesAndDomains) {
    const Case cases[] = {
        {"e-mail", InterpretSapiEmail, "joao@site.com", "", "", kNet, "joao@site.com"},
        {"e-mail with a country code", InterpretSapiEmail, "joao@site.com.br", "email", "", kNet,
         "joao@site.com.br"},
        {"e-mail to an unknown domain", InterpretSapiEmail, "a@b.xyz", "", "", kNet, "a@b.xyz"},
        {"one dot, generic domain", InterpretSapiWeb, "site.com", "url", "", kNet, "site.com"},
        {"two dots, generic domain", InterpretSapiWeb, "www.site.org", "", "", kNet, "www.site.org"},
        {"country code after three dots", InterpretSapiWeb, "www.site.com.br", "", "", kNet, "www.site.com.br"},
        {"domain case", InterpretSapiWeb, "WWW.SITE.COM", "", "", kNet, "WWW.SITE.COM"},
        {"numeric address", InterpretSapiWeb, "192.168.0.1", "", "", kNet, "192.168.0.1"},
        {"port", InterpretSapiWeb, "site.com:8080", "", "", kNet, "site.com:8080"},
        {"path after two dots", InterpretSapiWeb, "www.site.com//path", "", "", kNet, "www.site.com//path"},
        {"blanks trimmed", InterpretSapiWeb, "  site.com \t", "", "", kNet, "site.com"},
        {"unknown last piece", InterpretSapiWeb, "www.site.xyz", "", "", kNet, nullptr},
        {"country code after one dot", InterpretSapiWeb, "site.br", "", "", kNet, nullptr},
        {"numeric address, short first piece", InterpretSapiWeb, "12.168.0.1", "", "", kNet, nullptr},
        {"numeric address, missing dot", InterpretSapiWeb, "192.168:0.1", "", "", kNet, nullptr},
        {"scheme", InterpretSapiWeb, "http://www.site.com", "", "", kNet, nullptr},
        {"path after one dot", InterpretSapiWeb, "site.com//path", "", "", kNet, nullptr},
        {"one piece", InterpretSapiWeb, "localhost", "", "", kNet, nullptr},
        {"blank inside", InterpretSapiWeb, "site .com", "", "", kNet, nullptr},
        {"byte outside the address pattern", InterpretSapiWeb, "site.com/x", "", "", kNet, nullptr},
        {"trailing full stop", InterpretSapiWeb, "site.com.", "", "", kNet, nullptr},
        {"format is exact", InterpretSapiWeb, "site.com", "URL", "", kNet, nullptr},
        {"other format", InterpretSapiWeb, "site.com", "web", "", kNet, nullptr},
        {"detail", InterpretSayAsNet, "site.com", "", "x", kNet, nullptr},
    };
    CheckCases(cases);
}

// Groups have one to five digits and are separated by tabs or line ends, each of which becomes one
// blank. The CR and LF in "12\t345\r\n6" therefore give two blanks before the 6. A plain blank
// between groups is refused.
TEST(SayAsAddress, DigitGroups) {
    constexpr SayAsType kAddr = SayAsType::kAddress;
    const Case cases[] = {
        {"one group", InterpretSapiAddress, "12345", "", "", kAddr, "12345"},
        {"groups on lines", InterpretSapiAddress, "12\t345\r\n6", "postal", "", kAddr, "12 345  6"},
        {"format case", InterpretSayAsAddress, "1", "POSTAL", "", kAddr, "1"},
        {"six digits", InterpretSapiAddress, "123456", "", "", kAddr, nullptr},
        {"hyphen between groups", InterpretSapiAddress, "12-34", "", "", kAddr, nullptr},
        {"blank between groups", InterpretSapiAddress, "12 34", "", "", kAddr, nullptr},
        {"letter", InterpretSapiAddress, "12a", "", "", kAddr, nullptr},
        {"other format", InterpretSapiAddress, "12", "street", "", kAddr, nullptr},
        {"detail", InterpretSapiAddress, "12", "", "x", kAddr, nullptr},
    };
    CheckCases(cases);
}

// The shared steps, for every handler: the pause field, the pause limits, an
// empty text, and a block that must fit the area with its NUL.
TEST(SayAsHandlers, SharedSteps) {
    // There is no detail in a row, because the calls below pass an empty one to each handler.
    struct Row {
        const char* name;
        SayAsHandler handler;
        const char* text;
        const char* format;
        SayAsType type;
        const char* body;
    };
    // Each row is a short text that its handler accepts, so a failure below comes from the pause,
    // the blanks or the area and not from the text. The fraction row needs its format even for
    // that.
    const Row rows[] = {
        {"sapi:address", InterpretSapiAddress, "123", "", SayAsType::kAddress, "123"},
        {"sapi:email", InterpretSapiEmail, "a@b.com", "", kNet, "a@b.com"},
        {"sapi:web", InterpretSapiWeb, "site.com", "", kNet, "site.com"},
        {"sapi:number", InterpretSapiNumber, "12", "", kNumC, "12"},
        {"sapi:currency", InterpretSapiCurrency, "$12", "", SayAsType::kCurrency, "USD12"},
        {"sapi:phone", InterpretSapiPhone, "12-34", "", kTel, "12 34"},
        {"ssml:telephone", InterpretSayAsTelephone, "12-34", "", kTel, "12 34"},
        {"vxml:phone", InterpretVxmlPhone, "12x3", "", kTel, "12 $3"},
        {"ssml:characters", InterpretSayAsCharacters, "ab", "", kCha, "ab"},
        {"ssml:cardinal", InterpretSayAsCardinal, "1.234", "", kNumC, "1234"},
        {"vxml:number", InterpretSayAsNumber, "12", "", kNumC, "12"},
        {"ssml:ordinal", InterpretSayAsOrdinal, "3", "", SayAsType::kOrdinal, "3"},
        {"vxml:digits", InterpretSayAsDigits, "12", "", SayAsType::kDigits, "12"},
        {"fraction", InterpretSayAsFraction, "1/2", "fraction", SayAsType::kFraction, "1 2"},
        {"vxml:boolean", InterpretSayAsBoolean, "true", "", SayAsType::kBoolean, "verdadeiro"},
        {"vxml:currency", InterpretSayAsCurrency, "USD12", "", SayAsType::kCurrency, "USD12"},
        {"net", InterpretSayAsNet, "a@b.com", "", kNet, "a@b.com"},
        {"address", InterpretSayAsAddress, "123", "", SayAsType::kAddress, "123"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string plain = Block(row.type, row.body);
        EXPECT_EQ(Call(row.handler, row.text, row.format).out, plain);
        // Blank, tab, line feed and the no-break space 0xA0 around the text are trimmed before the
        // handler reads it, so the block is the same as for the bare text.
        EXPECT_EQ(Call(row.handler, std::string(" \t") + row.text + "\xA0\n", row.format).out, plain);
        EXPECT_EQ(Call(row.handler, row.text, row.format, "", "300").out, Block(row.type, row.body, "300"));
        EXPECT_EQ(Call(row.handler, row.text, row.format, "", "0").out, Block(row.type, row.body, "0"));
        // The highest pause that is accepted. Together with "0" above it marks both ends of the
        // range.
        EXPECT_EQ(Call(row.handler, row.text, row.format, "", "65535").out, Block(row.type, row.body, "65535"));
        // One above the limit, a sign, a blank inside and an exponent. A bad pause fails the whole
        // call, even though the text itself is good.
        for (const char* badPause : {"65536", "-1", "3 0", "1e3"}) {
            SCOPED_TRACE(badPause);
            const Result r = Call(row.handler, row.text, row.format, "", badPause);
            EXPECT_LT(r.code, 0);
            EXPECT_TRUE(r.untouched);
        }
        // A text of blanks alone is empty after trimming and must fail like an empty one, not
        // produce a block without a body.
        for (const char* empty : {"", " \t\r\n\xA0"}) {
            const Result r = Call(row.handler, empty, row.format);
            EXPECT_LT(r.code, 0);
            EXPECT_TRUE(r.untouched);
        }
        const int exact = static_cast<int>(plain.size()) + 1;
        EXPECT_EQ(Call(row.handler, row.text, row.format, "", "", exact).out, plain);
        // One byte short, room for a NUL only, and no room at all. A refusal must not even write
        // an empty string, since that would change the first byte of the area.
        for (int area : {exact - 1, 1, 0}) {
            SCOPED_TRACE(area);
            const Result r = Call(row.handler, row.text, row.format, "", "", area);
            EXPECT_LT(r.code, 0);
            EXPECT_TRUE(r.untouched);
        }
    }
}

// Bodies that would not fit a work buffer fail instead of running past it.
TEST(SayAsHandlers, LongTextsStayInsideTheWorkBuffer) {
    const std::string digits(kSayAsWorkSize + 10, '5');
    // Each star gets a blank in front, so two bytes of text become three in the body. This text
    // already fills a work buffer and its body grows by half again, which means the limit has to
    // be kept on the bytes written and not just on the text length.
    const std::string starred = [] {
        std::string s;
        while (s.size() < static_cast<size_t>(kSayAsWorkSize)) s += "1*";
        return s;
    }();
    const struct {
        const char* name;
        SayAsHandler handler;
        std::string text;
        const char* format;
    } rows[] = {
        {"telephone", InterpretSayAsTelephone, digits, ""},
        {"telephone keys", InterpretSayAsTelephone, starred, ""},
        {"characters", InterpretSayAsCharacters, digits, ""},
        {"cardinal", InterpretSayAsCardinal, digits, ""},
        {"number", InterpretSayAsNumber, digits, ""},
        {"ordinal", InterpretSayAsOrdinal, digits, ""},
        {"digits", InterpretSayAsDigits, digits, ""},
        {"fraction", InterpretSayAsFraction, digits, "fraction"},
        {"currency", InterpretSapiCurrency, "$" + digits, ""},
        {"net", InterpretSayAsNet, digits, ""},
        {"vxml phone", InterpretVxmlPhone, digits, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The area is eight work buffers long, so that a short area does not take the place of the
        // limit being tested.
        const Result r = Call(row.handler, row.text, row.format, "", "", 8 * kSayAsWorkSize);
        EXPECT_LT(r.code, 0);
        EXPECT_TRUE(r.untouched);
    }
}

// Through the dispatcher, as the say-as tag calls it: a block, or the element text
// left in the area.
TEST(SayAsHandlers, ThroughTheDispatcher) {
    // out is the full expected content of the area, whether that is blocks or the text left after
    // a failure.
    struct Row {
        const char* name;
        std::string text;
        const char* format;
        const char* detail;
        std::string out;
    };
    const std::string a30(30, 'a'), b30(30, 'b'), c10(10, 'c');
    // The names are matched without regard to case, as "SSML:Telephone" shows. A failed text comes
    // back trimmed at its ends but otherwise as it was: " ab c " with detail "2" leaves "ab c",
    // with the inner blank that the handler would have dropped.
    const Row rows[] = {
        {"ssml:telephone", "1-800-FLOWERS", "", "", Block(kTel, "1 800 3569377")},
        {"SSML:Telephone", "1-800-FLOW-ERS", "", "", Block(kTel, "1 800 3569 377")},
        {"sapi:phone", "(11) 5555-1234", "", "", Block(kTel, "11 5555 1234")},
        {"vxml:phone", "8005551212x123", "", "", Block(kTel, "8005551212 $123")},
        {"ssml:characters", "a b-c", "", "2 2", Block(kCha, "ab -c ")},
        {"ssml:characters", a30 + b30 + c10, "", "", Block(kCha, a30) + Block(kCha, b30) + Block(kCha, c10)},
        {"ssml:cardinal", "1.234.567,89", "", "", Block(kNumC, "1234567,89")},
        {"vxml:number", "-12", "", "", Block(kNumC, "-12")},
        {"ssml:ordinal", "21", "", "", Block(SayAsType::kOrdinal, "21")},
        {"vxml:digits", "0123", "", "", Block(SayAsType::kDigits, "0123")},
        {"sapi:number", "3/4", "fraction", "", Block(SayAsType::kFraction, "3 4")},
        {"vxml:boolean", "true", "", "", Block(SayAsType::kBoolean, "verdadeiro")},
        {"sapi:currency", "$12", "", "", Block(SayAsType::kCurrency, "USD12")},
        {"sapi:currency", "USD12", "", "", Block(SayAsType::kCurrency, "USD12")},
        {"vxml:currency", "usd12", "", "", Block(SayAsType::kCurrency, "USD12")},
        {"sapi:email", "joao@site.com.br", "", "", Block(kNet, "joao@site.com.br")},
        {"sapi:web", "www.site.com", "url", "", Block(kNet, "www.site.com")},
        {"sapi:address", "12345", "", "", Block(SayAsType::kAddress, "12345")},
        // Failures leave the trimmed element text.
        {"ssml:characters", "a</say-as>b", "", "", "a</say-as>b"},
        {"ssml:characters", " ab c ", "", "2", "ab c"},
        {"sapi:web", "http://www.site.com", "", "", "http://www.site.com"},
        {"sapi:address", "12-34", "", "", "12-34"},
        {"sapi:number", "3", "ordinal", "", "3"},
        {"vxml:phone", "800 555", "", "", "800 555"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + ": " + row.text);
        std::vector<char> text(row.text.begin(), row.text.end());
        // Brings the text to the full field size and supplies its NUL, so a row's text has to be
        // shorter than kSayAsFieldSize.
        text.resize(kSayAsFieldSize, '\0');
        char format[kSayAsFieldSize] = {};
        char detail[kSayAsFieldSize] = {};
        std::strcpy(format, row.format);
        std::strcpy(detail, row.detail);
        // Not initialised, so the comparison below depends on the dispatcher writing a string with
        // a NUL on failure as well as on success.
        char out[kSayAsOutputSize];
        const int32_t result =
            InterpretSayAs(text.data(), out, sizeof out, row.name, format, detail, "", nullptr);
        // The expected code follows from the expected text: a block at the start means 1, anything
        // else -1. A new failure row must therefore not have a text that itself starts with
        // "<say-as".
        EXPECT_EQ(result, row.out.compare(0, 7, "<say-as") == 0 ? 1 : -1);
        EXPECT_EQ(std::string(out), row.out);
    }
}

// Each block of a long characters or digits text is read whole by the say-as
// reader on an empty token list, and the pause ends up after the last word only.
class SayAsHandlerBlocks : public qxtest::TppTest {};

TEST_F(SayAsHandlerBlocks, EveryBlockFitsAnEmptyTokenList) {
    // Five bytes are repeated and cut at 511, which gives 102 whole rounds and one more question
    // mark.
    std::string mixed;
    while (mixed.size() < 511) mixed += "?;!a1";
    mixed.resize(511);
    // Three sizes in a row cover 6 characters, so 20 rounds reach 120 exactly and match the 120
    // letters of the row below. A sum that missed the text length would make the handler refuse
    // it.
    std::string groups;  // sizes 1 2 3 1 2 3 ... for the first 120 characters
    int covered = 0;
    for (int i = 0; covered < 120; ++i) {
        const int size = 1 + i % 3;
        if (!groups.empty()) groups += ' ';
        groups += std::to_string(size);
        covered += size;
    }
    // The marks ? ; ! are read as three words each, a letter or digit as one. A round of the mixed
    // text gives 11 words, so the row expects 102 * 11 + 3 = 1125. A block of 30 question marks
    // and a block of 90 digits both come to 90 words, which is why the two block lengths differ.
    const struct {
        const char* name;
        std::string text;
        std::string detail;
        int words;  // words over all blocks
    } rows[] = {
        {"ssml:characters", std::string(511, '?'), "", 3 * 511},
        {"ssml:characters", mixed, "", 102 * (3 + 3 + 3 + 1 + 1) + 3},
        {"ssml:characters", std::string(120, 'k'), groups, 120},
        {"vxml:digits", std::string(511, '7'), "", 511},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<char> text(row.text.begin(), row.text.end());
        // kSayAsFieldSize has to be above 511 here, or the longest rows would lose their NUL.
        text.resize(kSayAsFieldSize, '\0');
        char format[kSayAsFieldSize] = {};
        char detail[kSayAsFieldSize] = {};
        std::strcpy(detail, row.detail.c_str());
        char out[kSayAsOutputSize];
        ASSERT_EQ(InterpretSayAs(text.data(), out, sizeof out, row.name, format, detail, "300", nullptr), 1);
        const std::string blocks(out);
        int words = 0;
        size_t at = 0;
        while (at < blocks.size()) {
            // One past the closing of the current block, which is also where the next block
            // starts.
            const size_t end = blocks.find(kSayAsClosing, at) + std::strlen(kSayAsClosing);
            // A new call for each block, so the tokens of earlier blocks neither use up room nor
            // get counted twice in the sum.
            BeginTppCall(tpp.get());
            // The reader gets all the remaining text and must stop by itself after the first
            // closing. Its return value is the number of bytes it used, and the check on it is
            // fatal because the rest of the loop relies on the block having been read.
            ASSERT_EQ(ReadSayAsBlock(tpp.get(), &span, blocks.c_str() + at, static_cast<int32_t>(at)),
                      static_cast<int32_t>(end - at))
                << blocks.substr(at, end - at);
            // Must hold before the last token is looked up below, since an index of tokenCount - 1
            // is outside the list when it is empty.
            ASSERT_GT(tpp->tokenCount, 0);
            EXPECT_EQ(tpp->tokenOverflow, 0);
            words += tpp->tokenCount;
            const int32_t lastPause = tpp->tokens[tpp->tokenCount - 1].pause;
            // Only the block that ends the text may leave 300 on its last word. An earlier block
            // must leave kNoPause, or the speech would halt at a cut that the writer of the text
            // did not make.
            EXPECT_EQ(lastPause, end == blocks.size() ? 300 : kNoPause);
            at = end;
        }
        // The sum over the blocks shows that no character was lost or read twice where the text
        // was cut.
        EXPECT_EQ(words, row.words);
    }
}

}  // namespace
