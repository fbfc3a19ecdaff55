// Say-as interpretation: the dispatcher over the interpret-as names, and the
// date, clock-time and duration handlers with their field checks.
#include "markup/sayas/say_as_interpret.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "markup/sayas/say_as_block.h"
#include "markup/sayas/say_as_datetime.h"

namespace {

// Results are compared with this as std::string values, so the text counts and not the pointer. A
// real block begins with "<say-as type=", so it cannot be mistaken for this marker.
const char* const kFailed = "FAILED";

// The format travels with the result because a handler may write its default into the caller's
// buffer, and it does so even on a call that then fails.
struct Outcome {
    std::string out;     // the block, or kFailed when the call answered -1
    std::string format;  // the format buffer after the call
};

// Runs InterpretSayAs as the tag handler would, with writable copies of the text,
// format and detail. A failure must leave exactly the (trimmed) element text in the
// area; nothing may be written past the area either way.
Outcome Interpret(const char* name, const std::string& text, const char* format = "", const char* detail = "",
                  const char* pause = "", size_t area = kSayAsOutputSize) {
    std::vector<char> element(text.begin(), text.end());
    // At least kSayAsFieldSize bytes are provided even for a short text, and a text of that size
    // or longer still gets one zero after it. The handler trims this buffer in place, so a string
    // literal could not be passed instead.
    element.resize(std::max<size_t>(text.size() + 1, kSayAsFieldSize), '\0');
    char formatBuffer[kSayAsFieldSize] = {};
    char detailBuffer[kSayAsFieldSize] = {};
    // The buffer starts zeroed and the copy stops one byte short, so the last byte stays a
    // terminator even when the format is as long as the field. The detail below relies on the
    // same.
    std::strncpy(formatBuffer, format, kSayAsFieldSize - 1);
    std::strncpy(detailBuffer, detail, kSayAsFieldSize - 1);
    // The 16 extra bytes are a guard zone filled with a known value. The call is told only about
    // the first `area` bytes, so a changed byte behind them shows an overrun. They also keep
    // out.data() usable when the area is 0.
    std::vector<char> out(area + 16, '\x55');
    const int32_t result = InterpretSayAs(element.data(), out.data(), static_cast<int32_t>(area), name, formatBuffer,
                                          detailBuffer, pause, nullptr);
    for (size_t i = area; i < out.size(); ++i) EXPECT_EQ(out[i], '\x55') << "written past the area at " << i;
    Outcome outcome{std::string(), formatBuffer};
    if (result == 1) {
        outcome.out = out.data();
        return outcome;
    }
    EXPECT_EQ(result, -1);
    // With an area of 0 there is no room even for a terminator, so the output cannot be read as a
    // string. The subtraction in the comparison would also wrap round, because area is unsigned.
    if (area > 0) {
        // Read after the call, so the expected copy is the text as the handler left it. With
        // "32/01/2000" and an area of 5 the area must hold "32/0", four characters and the
        // terminator.
        const std::string kept(element.data());
        EXPECT_EQ(std::string(out.data()), kept.substr(0, area - 1));
    }
    outcome.out = kFailed;
    return outcome;
}

// Builds the expected block by hand, so the tests do not depend on the code that writes it. An
// empty pause leaves out both 0x0F marks; a pause of "0" keeps them, since 0 is a value of its
// own.
std::string Block(const char* type, const std::string& body, const std::string& pause = "") {
    std::string block = std::string("<say-as type=") + type + ">";
    if (!pause.empty()) block += "\x0F" + pause + "\x0F";
    return block + body + "</say-as>";
}

// The body of a block of the type, or kFailed.
std::string Body(const Outcome& outcome, const char* type) {
    // A failure is passed through unchanged, so a table row can name kFailed where another row
    // names a body.
    if (outcome.out == kFailed) return kFailed;
    const std::string head = std::string("<say-as type=") + type + ">";
    const std::string tail = "</say-as>";
    // The order of these checks matters. The size is tested before the closing part is compared,
    // because outcome.out.size() - tail.size() would wrap round for a text shorter than the tail.
    // The size check also stops head and tail from sharing characters. A block of another type
    // comes back as a message, which shows up in the failed comparison.
    if (outcome.out.compare(0, head.size(), head) != 0 || outcome.out.size() < head.size() + tail.size() ||
        outcome.out.compare(outcome.out.size() - tail.size(), tail.size(), tail) != 0)
        return "not a " + std::string(type) + " block: " + outcome.out;
    return outcome.out.substr(head.size(), outcome.out.size() - head.size() - tail.size());
}

struct Case {
    const char* name;
    const char* text;
    const char* format;
    const char* detail;
    const char* body;  // kFailed for a failure
};

// A row that fails does not end the loop, since EXPECT_EQ lets the test go on; the trace names the
// row. The handlers are called without a pause, so the body found by Body holds the fields alone.
void RunCases(const char* type, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " [" + c.text + "] format [" + c.format + "] detail [" + c.detail + "]");
        EXPECT_EQ(Body(Interpret(c.name, c.text, c.format, c.detail), type), c.body);
    }
}

// The position counts, not just the presence of a name. Names and handlers sit in two parallel
// arrays, so a row inserted in one of them would pair later names with the wrong handlers. The
// order goes by prefix and is not alphabetical overall: the qxml name stands after the ssml names.
TEST(SayAsDispatch, NamesAreTheTwentyTwoOfTheTable) {
    const char* const expected[] = {
        "sapi:address",   "sapi:currency", "sapi:date",    "sapi:email",   "sapi:number",    "sapi:phone",
        "sapi:time",      "sapi:web",      "ssml:cardinal", "ssml:characters", "ssml:date", "ssml:ordinal",
        "ssml:telephone", "ssml:time",     "qxml:duration", "vxml:boolean", "vxml:currency", "vxml:date",
        "vxml:digits",    "vxml:number",   "vxml:phone",   "vxml:time",
    };
    static_assert(sizeof(expected) / sizeof(expected[0]) == kSayAsInterpretCount, "22 names");
    for (int i = 0; i < kSayAsInterpretCount; ++i) {
        EXPECT_STREQ(SayAsInterpretNames[i], expected[i]);
        EXPECT_NE(SayAsInterpretHandlers[i], nullptr);
    }
    // The rows this file owns call their own handlers.
    struct Row {
        const char* name;
        SayAsHandler handler;
    };
    const Row rows[] = {
        {"sapi:date", InterpretSapiDate},       {"sapi:time", InterpretSapiTime},
        {"ssml:date", InterpretSayAsDate},      {"ssml:time", InterpretSayAsTime},
        {"qxml:duration", InterpretSayAsDuration}, {"vxml:date", InterpretVxmlDate},
        {"vxml:time", InterpretVxmlTime},       {"ssml:characters", InterpretSayAsCharacters},
        {"sapi:number", InterpretSapiNumber},   {"vxml:number", InterpretSayAsNumber},
        {"vxml:phone", InterpretVxmlPhone},     {"sapi:phone", InterpretSapiPhone},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The row is looked up by name, so this part holds even if the table is reordered. The -1
        // must be caught by an ASSERT, because it would otherwise be used as an index just below.
        int found = -1;
        for (int i = 0; i < kSayAsInterpretCount; ++i)
            if (std::strcmp(SayAsInterpretNames[i], row.name) == 0) found = i;
        ASSERT_GE(found, 0);
        EXPECT_EQ(SayAsInterpretHandlers[found], row.handler);
    }
}

TEST(SayAsDispatch, UnknownOrEmptyNameKeepsTheText) {
    // A name has to match as a whole: "ssml:dat" is too short, "ssml:datex" too long, and the
    // blank in front of " ssml:date" is not trimmed away. A bare "date" does not stand for a
    // prefixed one.
    const char* const names[] = {"", "ssml:spell", "ssml:dat", "ssml:datex", "date", " ssml:date"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Interpret(name, "05/12/2010").out, kFailed);
    }
    // A missing name is an empty one.
    char text[] = "05/12/2010";
    char out[64];
    char format[kSayAsFieldSize] = "";
    char detail[kSayAsFieldSize] = "";
    EXPECT_EQ(InterpretSayAs(text, out, sizeof out, nullptr, format, detail, "", nullptr), -1);
    EXPECT_STREQ(out, "05/12/2010");
}

TEST(SayAsDispatch, NamesIgnoreCase) {
    const char* const names[] = {"ssml:date", "SSML:DATE", "Ssml:Date", "sSmL:dAtE"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The type written to the block stays lower case whatever the case of the name.
        EXPECT_EQ(Interpret(name, "05/12/2010").out, Block("date", "05 12 2010"));
    }
}

TEST(SayAsDispatch, PauseField) {
    struct PauseCase {
        const char* pause;
        std::string block;
    };
    // The pause has to be a plain decimal number from 0 to 65535 or the whole call fails, even
    // with a good date. An empty field means no pause and writes no marks, while "0" is written
    // out. This is stricter than the reader of finished blocks, which takes 65536 as 65535 and
    // reads "12ab" as 12.
    const PauseCase cases[] = {
        {"300", Block("date", "05 12 2010", "300")},
        {"0", Block("date", "05 12 2010", "0")},
        {"", Block("date", "05 12 2010")},
        {"65535", Block("date", "05 12 2010", "65535")},
        {"65536", kFailed},
        {"99999", kFailed},
        {"-1", kFailed},
        {"3 0", kFailed},
    };
    for (const PauseCase& c : cases) {
        SCOPED_TRACE(c.pause);
        EXPECT_EQ(Interpret("ssml:date", "05/12/2010", "", "", c.pause).out, c.block);
    }
    // The example block of the format: date, pause 300, DMY.
    EXPECT_EQ(Interpret("ssml:date", "05/12/2010", "DMY", "", "300").out,
              "<say-as type=date>\x0F" "300\x0F" "05 12 2010</say-as>");
    // A missing pause is an empty one.
    char text[] = "10:30";
    char out[64];
    char format[kSayAsFieldSize] = "";
    char detail[kSayAsFieldSize] = "";
    EXPECT_EQ(InterpretSayAs(text, out, sizeof out, "ssml:time", format, detail, nullptr, nullptr), 1);
    EXPECT_EQ(std::string(out), Block("time", "10 30 N"));
}

TEST(SayAsDispatch, FailureCopiesTheTrimmedTextCutToTheArea) {
    // The handler trims in place; the copy is of what is left, cut to the area.
    EXPECT_EQ(Interpret("ssml:date", "  32/01/2000  ").out, kFailed);
    // The text kept on failure is cut to four characters here, "32/0", because the fifth byte of
    // the area holds the terminator.
    EXPECT_EQ(Interpret("ssml:date", "32/01/2000", "", "", "", 5).out, kFailed);
    // One byte of area leaves room for the terminator alone, so the kept text is empty.
    EXPECT_EQ(Interpret("ssml:spell", "abcdef", "", "", "", 1).out, kFailed);
    // With no area nothing may be written. The guard zone then starts at the first byte of the
    // buffer, so even a lone terminator would be noticed.
    EXPECT_EQ(Interpret("ssml:spell", "abcdef", "", "", "", 0).out, kFailed);
}

TEST(SayAsDispatch, BlockThatDoesNotFitFails) {
    // This block has 42 characters: 18 for the opening with its type, 5 for the pause and its
    // marks, 10 for the body and 9 for the closing. It needs an area of 43 with the terminator. At
    // 42 the call must fail and leave the date text, not a shortened block.
    const std::string block = Block("date", "05 12 2010", "300");
    EXPECT_EQ(Interpret("ssml:date", "05/12/2010", "", "", "300", block.size() + 1).out, block);
    EXPECT_EQ(Interpret("ssml:date", "05/12/2010", "", "", "300", block.size()).out, kFailed);
}

// The body is written as day, month, year whatever order the format reads them in, with N for a
// part that was not given. "05/12/2010" read as MDY has month 05 and day 12, so it becomes "12 05
// 2010". The digits are kept as typed: "5" stays "5" and "05" stays "05".
TEST(SayAsDate, Interpretation) {
    RunCases("date", {
        {"ssml:date", "05/12/2010", "", "", "05 12 2010"},
        {"ssml:date", "05/12/2010", "DMY", "", "05 12 2010"},
        {"ssml:date", "05/12/2010", "dmy", "", "05 12 2010"},
        {"ssml:date", "05/12/2010", "MDY", "", "12 05 2010"},
        {"ssml:date", "05/12/2010", "DM", "", "05 12 N"},
        {"ssml:date", "2010-12-05", "YMD", "", "05 12 2010"},
        {"ssml:date", "12.2010", "MY", "", "N 12 2010"},
        {"ssml:date", "2010", "Y", "", "N N 2010"},
        {"ssml:date", "5", "D", "", "5 N N"},
        {"ssml:date", "05/12", "", "", "05 12 N"},
        {"ssml:date", "05/12/2010.", "", "", "05 12 2010"},
        {"ssml:date", "5 12 2010", "", "", "5 12 2010"},
        {"ssml:date", "05 /12/2010", "", "", "05 12 2010"},
        {"ssml:date", "\t05/12/2010\xA0", "", "", "05 12 2010"},
        {"ssml:date", "05/12/99", "", "", "05 12 99"},
        {"ssml:date", "05/12/999", "", "", "05 12 999"},
        {"ssml:date", "05/12/999", "", "SAPI", kFailed},
        {"ssml:date", "05/12/1999", "", "SAPI", "05 12 1999"},
        {"ssml:date", "05/12/99", "", "SAPI", "05 12 99"},
        {"ssml:date", "32/01/2000", "", "", kFailed},
        {"ssml:date", "00/01/2000", "", "", kFailed},
        {"ssml:date", "05/13/2000", "", "", kFailed},
        {"ssml:date", "05/12/20100", "", "", kFailed},
        {"ssml:date", "05/12/5", "", "", kFailed},
        {"ssml:date", "005/12/2010", "", "", kFailed},
        {"ssml:date", "05 / 12 / 2010", "", "", kFailed},
        {"ssml:date", "05//12/2010", "", "", kFailed},
        {"ssml:date", "05/12/2010/", "", "", "05 12 2010"},
        {"ssml:date", "05/12/2010//", "", "", kFailed},
        {"ssml:date", "05/12/2010 x", "", "", kFailed},
        {"ssml:date", "05/12/2010/7", "", "", kFailed},
        {"ssml:date", "/05/12", "", "", kFailed},
        {"ssml:date", "dia 5", "", "", kFailed},
        {"ssml:date", "   ", "", "", kFailed},
        {"ssml:date", "05/12/2010", "DMYD", "", kFailed},
        {"ssml:date", "05/12/2010", "X", "", kFailed},
        {"ssml:date", "05/12/2010", "", "sapi", kFailed},
        {"ssml:date", "05/12/2010", "", "x", kFailed},
        // A number beyond the format's letters is dropped unchecked, however long.
        {"ssml:date", "05/123456789012345", "D", "", "05 N N"},
        {"sapi:date", "05/12/2010", "", "", "05 12 2010"},
        {"sapi:date", "05/12/2010", "MDY", "", "12 05 2010"},
        {"sapi:date", "05/12/999", "", "", kFailed},
        {"sapi:date", "05/12/2010", "", "SAPI", kFailed},
        {"vxml:date", "2010????", "", "", "N N 2010"},
        {"vxml:date", "20101231", "", "", "31 12 2010"},
        {"vxml:date", "????12??", "", "", "N 12 N"},
        {"vxml:date", "2010?9??", "", "", "N N 2010"},
        {"vxml:date", "20109???", "", "", kFailed},
        {"vxml:date", "20?01231", "", "", kFailed},
        {"vxml:date", "0999??05", "", "", "05 N 0999"},
        {"vxml:date", " 20101231 ", "", "", "31 12 2010"},
        {"vxml:date", "2010123", "", "", kFailed},
        {"vxml:date", "201012310", "", "", kFailed},
        {"vxml:date", "20101232", "", "", kFailed},
        {"vxml:date", "20101301", "", "", kFailed},
        {"vxml:date", "2010-231", "", "", kFailed},
        {"vxml:date", "20101231", "YMD", "", kFailed},
        {"vxml:date", "20101231", "", "x", kFailed},
    });
}

TEST(SayAsDate, EmptyFormatBecomesTheDefault) {
    // The default is written into the caller's format buffer, so that buffer has to be writable
    // and large enough. Code that reads the format after the call sees "DMY" and not the empty
    // string it passed.
    EXPECT_EQ(Interpret("ssml:date", "05/12/2010").format, "DMY");
    EXPECT_EQ(Interpret("sapi:date", "05/12/2010").format, "DMY");
    EXPECT_EQ(Interpret("qxml:duration", "1:30:15").format, "HMS");
    // The default is written even when the interpretation then fails.
    EXPECT_EQ(Interpret("ssml:date", "32/01/2000").format, "DMY");
    // A format that was given is left as it is.
    EXPECT_EQ(Interpret("ssml:date", "05/12/2010", "MDY").format, "MDY");
}

// The body is hour, minute, second, with N for an absent part, followed by A or P if a half of the
// day was named. Hours go to 12 unless the format is "hms24", which allows 0 to 23 and is matched
// in lower case. A second of 60 is accepted, a minute of 60 is not.
TEST(SayAsTime, Interpretation) {
    // A run of three to six digits without separators is split into pairs from the right: "930" is
    // 9 and 30, "93015" is 9, 30 and 15. A three-digit part cannot be a minute and is taken as the
    // second, so "10:045" gives "10 N 045". For vxml:time the last character picks the clock:
    // "2130h" and "2130?" pass as 24-hour times, while "2130" and "2130a" fail the 12-hour limit.
    RunCases("time", {
        {"ssml:time", "10:30", "", "", "10 30 N"},
        {"ssml:time", "10.30", "", "", "10 30 N"},
        {"ssml:time", "10:30:15", "", "", "10 30 15"},
        {"ssml:time", "10:30 pm", "", "", "10 30 N P"},
        {"ssml:time", "10:30pm", "", "", "10 30 N P"},
        {"ssml:time", "10:30 A.M.", "", "", "10 30 N A"},
        {"ssml:time", "10:30 a.m", "", "", "10 30 N A"},
        {"ssml:time", "10 am", "", "", "10 N N A"},
        {"ssml:time", "10:30:15 P", "", "", "10 30 15 P"},
        {"ssml:time", "10:30 pmx", "", "", kFailed},
        {"ssml:time", "10:30 h", "", "", kFailed},
        {"ssml:time", "1030", "", "", "10 30 N"},
        {"ssml:time", "930", "", "", "9 30 N"},
        {"ssml:time", "93015", "", "", "9 30 15"},
        {"ssml:time", "103015", "", "", "10 30 15"},
        {"ssml:time", "1030 pm", "", "", "10 30 N P"},
        {"ssml:time", "1075", "", "", kFailed},
        {"ssml:time", "1234567", "", "", kFailed},
        {"ssml:time", "0000045", "", "", "N N 0000045"},
        {"ssml:time", "10:045", "", "", "10 N 045"},
        {"ssml:time", "10:30:045", "", "", "10 30 045"},
        {"ssml:time", "10:30:0000000045", "", "", kFailed},
        {"ssml:time", "10:30:61", "", "", kFailed},
        {"ssml:time", "10:30:60", "", "", "10 30 60"},
        {"ssml:time", "10:60", "", "", kFailed},
        {"ssml:time", "NN:30", "", "", "N 30 N"},
        {"ssml:time", "NN:30:15", "", "", "N 30 15"},
        {"ssml:time", "NN", "", "", kFailed},
        {"ssml:time", "13:00", "", "", kFailed},
        {"ssml:time", "13:00", "hms12", "", kFailed},
        {"ssml:time", "13:00", "HMS12", "", kFailed},
        {"ssml:time", "13:00", "hms24", "", "13 00 N"},
        {"ssml:time", "23:59", "hms24", "", "23 59 N"},
        {"ssml:time", "24:00", "hms24", "", kFailed},
        {"ssml:time", "12:00", "", "", "12 00 N"},
        {"ssml:time", "10:30", "hms", "", kFailed},
        {"ssml:time", "10:30", "", "x", kFailed},
        // Reading ends once the second is filled; what follows is not looked at.
        {"ssml:time", "10:30:15:99", "", "", "10 30 15"},
        {"ssml:time", "10:", "", "", "10 N N"},
        {"ssml:time", "10:x", "", "", kFailed},
        {"ssml:time", "10 30", "", "", kFailed},
        {"ssml:time", "pm", "", "", kFailed},
        {"ssml:time", "", "", "", kFailed},
        {"vxml:time", "0930a", "", "", "09 30 N A"},
        {"vxml:time", "0930p", "", "", "09 30 N P"},
        {"vxml:time", "0930", "", "", "09 30 N"},
        {"vxml:time", "2130h", "", "", "21 30 N"},
        {"vxml:time", "2130?", "", "", "21 30 N"},
        {"vxml:time", "2130", "", "", kFailed},
        {"vxml:time", "2130a", "", "", kFailed},
        {"vxml:time", "2430h", "", "", kFailed},
        {"vxml:time", "0960", "", "", kFailed},
        {"vxml:time", "093", "", "", kFailed},
        {"vxml:time", "0930ap", "", "", kFailed},
        {"vxml:time", "9:30", "", "", kFailed},
        {"vxml:time", "0930", "hms24", "", kFailed},
        {"sapi:time", "10:30", "", "", "10 30 N"},
        {"sapi:time", "13:00", "hms24", "", "13 00 N"},
        {"sapi:time", "13:00", "", "", kFailed},
        {"sapi:time", "\"10:30", "", "", kFailed},
    });
}

TEST(SayAsDuration, Interpretation) {
    // The letters of the format say which parts the numbers fill, so "5:30" is "N 5 30" under MS.
    // Two-digit parts go up to 99 and the second up to the value 100, leading zeros allowed. The
    // bytes 0x92 and 0x94 count as minute and second marks, like ' and ". The literal is split
    // after \x92 because the digits 30 would otherwise join the escape. With such marks sapi:time
    // gives a "dur" block and not a "time" block.
    RunCases("dur", {
        {"qxml:duration", "1:30:15", "", "", "1 30 15"},
        {"qxml:duration", "1:30:15", "hms", "", "1 30 15"},
        {"qxml:duration", "5:30", "MS", "", "N 5 30"},
        {"qxml:duration", "5", "S", "", "N N 5"},
        {"qxml:duration", "2:45", "HM", "", "2 45 N"},
        {"qxml:duration", "99:99:99", "", "", "99 99 99"},
        {"qxml:duration", "1:30:100", "", "", "1 30 100"},
        {"qxml:duration", "1:30:0100", "", "", "1 30 0100"},
        {"qxml:duration", "1:30:101", "", "", kFailed},
        {"qxml:duration", "120:00", "", "", kFailed},
        {"qxml:duration", "1:130", "", "", kFailed},
        {"qxml:duration", "1'30\"", "MS", "", "N 1 30"},
        {"qxml:duration", "1\x92" "30\x94", "MS", "", "N 1 30"},
        {"qxml:duration", "1 :30", "", "", "1 30 N"},
        {"qxml:duration", "1 30", "", "", "1 30 N"},
        {"qxml:duration", "1: 30", "", "", kFailed},
        {"qxml:duration", "1::30", "", "", kFailed},
        {"qxml:duration", "1:30x", "", "", kFailed},
        // Nothing after the third number is looked at; a number beyond the
        // format's letters is dropped.
        {"qxml:duration", "1:30:15 horas", "", "", "1 30 15"},
        {"qxml:duration", "1:30", "H", "", "1 N N"},
        {"qxml:duration", "1:30", "HMSX", "", kFailed},
        {"qxml:duration", "1:30", "", "x", kFailed},
        {"sapi:time", "5'30\"", "", "", "N 5 30"},
        {"sapi:time", "5'", "", "", "N 5 N"},
        {"sapi:time", "5'30\"", "hms24", "", "N 5 30"},
        {"sapi:time", "5'30\"", "", "x", kFailed},
        {"sapi:time", "5'130", "", "", kFailed},
    });
}

TEST(SayAsTimeAndDuration, SapiTimeKeepsTheElementText) {
    // The minute and second marks are changed in a copy only.
    EXPECT_EQ(Interpret("sapi:time", "5'3x\"").out, kFailed);
}

TEST(SayAsTimeFields, CheckTimeField) {
    struct FieldCase {
        const char* field;
        char kind;
        // The mode sets the upper limits: hours end at 12, 23 or 99 for the three modes used here.
        int16_t mode;
        int valid;
    };
    // Hours and minutes take one or two digits, so "045" fails as a minute. A second is judged by
    // its value: "045" is 45 and passes, "061" fails. It may have a fraction, which counts against
    // the limit: "60.0" passes, "60.5" does not, and a point needs a digit after it. A number of
    // twenty digits is refused and must not wrap into the range. The kind letter has to be upper
    // case.
    const FieldCase cases[] = {
        {"0", 'H', kTimeFieldTwelveHour, 1},
        {"9", 'M', kTimeFieldTwelveHour, 1},
        {"x", 'S', kTimeFieldTwelveHour, 0},
        {"12", 'H', kTimeFieldTwelveHour, 1},
        {"13", 'H', kTimeFieldTwelveHour, 0},
        {"13", 'H', kTimeFieldTwentyFourHour, 1},
        {"23", 'H', kTimeFieldTwentyFourHour, 1},
        {"24", 'H', kTimeFieldTwentyFourHour, 0},
        {"99", 'H', kTimeFieldDuration, 1},
        {"59", 'M', kTimeFieldTwelveHour, 1},
        {"60", 'M', kTimeFieldTwentyFourHour, 0},
        {"99", 'M', kTimeFieldDuration, 1},
        {"60", 'S', kTimeFieldTwelveHour, 1},
        {"61", 'S', kTimeFieldTwelveHour, 0},
        {"99", 'S', kTimeFieldDuration, 1},
        {"100", 'H', kTimeFieldDuration, 0},
        {"045", 'M', kTimeFieldTwelveHour, 0},
        {"045", 'S', kTimeFieldTwelveHour, 1},
        {"060", 'S', kTimeFieldTwelveHour, 1},
        {"061", 'S', kTimeFieldTwelveHour, 0},
        {"59.9", 'S', kTimeFieldTwelveHour, 1},
        {"60.0", 'S', kTimeFieldTwelveHour, 1},
        {"60.5", 'S', kTimeFieldTwelveHour, 0},
        {"100", 'S', kTimeFieldDuration, 1},
        {"100.01", 'S', kTimeFieldDuration, 0},
        {"101", 'S', kTimeFieldDuration, 0},
        {"5.", 'S', kTimeFieldTwelveHour, 0},
        {"5a", 'S', kTimeFieldTwelveHour, 0},
        {"99999999999999999999", 'S', kTimeFieldDuration, 0},
        {"", 'S', kTimeFieldTwelveHour, 0},
        {"5", 'X', kTimeFieldTwelveHour, 0},
        {"5", 'h', kTimeFieldTwelveHour, 0},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.kind + " " + std::to_string(c.mode));
        EXPECT_EQ(CheckTimeField(c.field, c.kind, c.mode), c.valid);
    }
}

TEST(SayAsWordTables, Contents) {
    // Entry 2 of both format tables is the string written when a caller passes an empty format, as
    // EmptyFormatBecomesTheDefault shows. Moving the entries breaks that match.
    EXPECT_STREQ(SayAsDateFormats[2], "DMY");
    EXPECT_STREQ(SayAsDurationFormats[2], "HMS");
    // The word list is split by position: morning words come first and afternoon words start at
    // kSayAsFirstAfternoonWord. A word added on the wrong side of that index would belong to the
    // wrong half of the day.
    for (int i = 0; i < kSayAsAmPmWordCount; ++i)
        EXPECT_EQ(SayAsAmPmWords[i][0], i < kSayAsFirstAfternoonWord ? 'A' : 'P') << i;
}

}  // namespace
