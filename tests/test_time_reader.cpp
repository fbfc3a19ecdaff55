// The clock-time reader at one text position: the clock and full forms, the
// feminine hour and masculine minutes and seconds, unit words and marks after the
// numbers, the context that lets a lone hour or a comma be read, the shapes and
// values that are no time; and the unit-word and zero writers it shares.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tpp/norm_hooks.h"
#include "tpp/numbers/agreement.h"
#include "tpp/readers/time_reader.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"
#include "tpp_test_support.h"

namespace {

using qxtest::Before;
using qxtest::kNone;

constexpr Before kAs{"\xE0s", kTokenClassPlainWord, 0};

struct Case {
    const char* text;
    Before before;
    int consumed;       // -1: no time
    const char* words;  // nullptr: not checked
};

class TimeReaderTest : public qxtest::AgreementLexiconTest {
protected:
    void Run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " after " + (c.before.text ? c.before.text : "nothing"));
            ASSERT_TRUE(qxtest::PlaceBefore(tpp.get(), c.before));
            const int first = tpp->tokenCount;
            TokenSpan span{};
            EXPECT_EQ(ReadTime(tpp.get(), &span, c.text, 0), c.consumed);
            for (int i = first; i < tpp->tokenCount; ++i) EXPECT_EQ(tpp->tokens[i].classCode, kTokenClassTime);
            const std::string words = qxtest::Words(*tpp, first);
            if (c.consumed < 0) {
                EXPECT_EQ(words, "");
            } else if (c.words) {
                EXPECT_EQ(words, c.words);
            }
        }
    }
};

TEST_F(TimeReaderTest, ClockFormWithAFeminineHour) {
    Run({
        {"10:30", kNone, 5, "dez e trinta"},
        {"10h30", kNone, 5, "dez e trinta"},
        {"10.30", kNone, 5, "dez e trinta"},
        {"10h05", kNone, 5, "dez e cinco"},
        {"12h00", kNone, 5, "doze e zero zero"},
        {"22:15", kNone, 5, "vinte e duas e quinze"},
        {"1:05", kNone, 4, "uma e cinco"},
        {"2:02", kNone, 4, "duas e dois"},
        {"21:21", kNone, 5, "vinte e uma e vinte e um"},
        {"0:30", kNone, 4, "zero e trinta"},
        {"00:00", kNone, 5, "zero zero e zero zero"},
        {"24:00", kNone, 5, "vinte e quatro e zero zero"},
        {"10:00-12:00", kNone, 5, "dez e zero zero"},
        {"10:30 hs", kNone, 5, "dez e trinta"},
        // Words after the time that hold no noun of the time leave the hour feminine
        // and the minutes masculine.
        {"10:30 da manh\xE3", kNone, 5, "dez e trinta"},
        {"1:30 da manh\xE3", kNone, 4, "uma e trinta"},
        {"10:21 da manh\xE3", kNone, 5, "dez e vinte e um"},
    });
}

TEST_F(TimeReaderTest, FullFormWithUnitWords) {
    Run({
        {"10:30:15", kNone, 8, "dez horas trinta minutos e quinze segundos"},
        {"1:01:01", kNone, 7, "uma hora um minuto e um segundo"},
        {"10:30:60", kNone, 8, "dez horas trinta minutos e sessenta segundos"},
        // A second of zero is not spoken.
        {"12:30:00", kNone, 8, "doze horas trinta minutos"},
        {"12:30:0", kNone, 7, "doze horas trinta minutos"},
        {"10:30 h", kNone, 7, "dez horas trinta"},
        {"10:30 h.", kNone, 7, "dez horas trinta"},
        {"1:30 horas", kNone, 10, "uma hora trinta"},
        {"10:30 hrs", kNone, 9, "dez horas trinta minutos"},
        {"10:30 min", kNone, 9, "dez minutos e trinta segundos"},
        {"1:01 min", kNone, 8, "um minuto e um segundo"},
        {"5'30\"", kNone, 5, "cinco minutos e trinta segundos"},
        {"10'30\"", kNone, 6, "dez minutos e trinta segundos"},
        {"1'05\"", kNone, 5, "um minuto e cinco segundos"},
    });
}

TEST_F(TimeReaderTest, NoTime) {
    Run({
        {"25:00", kNone, -1, nullptr},     {"10:60", kNone, -1, nullptr},    {"10:30:61", kNone, -1, nullptr},
        {"100:30", kNone, -1, nullptr},    {"10:300", kNone, -1, nullptr},   {"10:3", kNone, -1, nullptr},
        {"1:1", kNone, -1, nullptr},       {"10:30:15:20", kNone, -1, nullptr},
        {"10'", kNone, -1, nullptr},       {"5'", kNone, -1, nullptr},       {"30min", kNone, -1, nullptr},
        {"10h30min", kNone, -1, nullptr},  {"10\"", kNone, -1, nullptr},
        {"10", kNone, -1, nullptr},        {"10h", kNone, -1, nullptr},      {"10 h", kNone, -1, nullptr},
        {"10 horas", kNone, -1, nullptr},  {"10,30", kNone, -1, nullptr},    {"10.30.15", kNone, -1, nullptr},
        {"12", {"doze", kTokenClassTime, 0}, -1, nullptr},
        // Seconds after two or three numbers: the numbers are left to the later readers.
        {"10:30 sec", kNone, -1, nullptr}, {"10:30:15 sec", kNone, -1, nullptr},
        {"abc", kNone, -1, nullptr},       {"", kNone, -1, nullptr},
    });
}

TEST_F(TimeReaderTest, ALoneHourOrACommaAfterAContextWord) {
    Run({
        {"10", kAs, 2, "dez"},
        {"10h", kAs, 3, "dez horas"},
        {"10h 3", kAs, 3, "dez horas"},
        {"10 horas", kAs, 8, "dez horas"},
        {"2 horas", kAs, 7, "duas horas"},
        {"2 horas da tarde", kAs, 7, "duas horas"},
        {"10 min", kAs, 6, "dez minutos"},
        {"1 min", kAs, 5, "um minuto"},
        {"1 hrs", kAs, 5, "uma hora"},
        {"25", kAs, -1, nullptr},
        {"10,30", kAs, 5, "dez e trinta"},
        {"10.30.15", kAs, 8, "dez horas trinta quinze"},
        {"10", {"TARDE", kTokenClassPlainWord, 2}, 2, "dez"},
        {"12", {"doze", kTokenClassTime, kPunctDash}, 2, "doze"},
        {"12", {"doze", kTokenClassCardinal, kPunctDash}, -1, nullptr},
    });
}

TEST_F(TimeReaderTest, TheTokensCoverTheTimeAndItsUnitWord) {
    tpp->tokenCount = 0;
    ASSERT_EQ(ReadTime(tpp.get(), &span, "10h30 h e mais", 20), 7);
    EXPECT_STREQ(span.text, "10:30");
    ASSERT_EQ(tpp->tokenCount, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tpp->tokens[i].start, 20);
        EXPECT_EQ(tpp->tokens[i].end, 27);
    }
    EXPECT_EQ(tpp->tokens[0].numberWord, 1);
    EXPECT_EQ(tpp->tokens[1].numberWord, 0);  // horas

    tpp->tokenCount = kTppTokenCapacity - 1;
    EXPECT_EQ(ReadTime(tpp.get(), &span, "10:30", 0), 0);
    EXPECT_EQ(tpp->tokenOverflow, 1);
}

TEST(TimeUnits, MarksAreRewrittenAsFields) {
    struct Case {
        const char* text;
        int result;
        const char* rewritten;
        int unitForm;
    };
    const Case cases[] = {
        {"10:30", 1, "10:30", 0},
        {"5'30\"", 1, "99:05:30", 1},
        {"1h5'3\"", 1, "01:05:03", 1},
        {"10h30m", 0, nullptr, 0},
        {"10'", 0, nullptr, 0},
        {"30min", 0, nullptr, 0},
        {"10\"", 1, "10", 1},
        {"2s", 1, "02", 1},
        {"10:3'", 0, nullptr, 0},
        {"h", 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char text[kWorkTextSize];
        std::strcpy(text, c.text);
        int16_t unitForm = 0;
        EXPECT_EQ(NormaliseTimeUnits(text, &unitForm), c.result);
        EXPECT_EQ(unitForm, c.unitForm);
        EXPECT_STREQ(text, c.rewritten ? c.rewritten : c.text);
    }
}

TEST(TimeUnits, FullFormDecision) {
    EXPECT_EQ(NormTimeSuffixContext("10", 'h', nullptr, 2, ""), 1);
    EXPECT_EQ(NormTimeSuffixContext("10", 'm', nullptr, 1, ""), 0);
    EXPECT_EQ(NormTimeSuffixContext("10", '\'', nullptr, 1, ""), 1);
    EXPECT_EQ(NormTimeSuffixContext("10", '"', nullptr, 1, ""), 1);
    EXPECT_EQ(NormTimeSuffixContext("10", ':', nullptr, 3, ""), 1);
    EXPECT_EQ(NormTimeSuffixContext("10", ':', nullptr, 2, ""), 0);
    EXPECT_EQ(NormTimeSuffixContext("10", ':', nullptr, 2, "hrs"), 1);
    EXPECT_EQ(NormTimeSuffixContext("10", ':', nullptr, 2, "HRS"), 0);
}

TEST(TimeUnits, SpokenZeros) {
    struct Case {
        const char* digits;
        int position;
        const char* words;
    };
    const Case cases[] = {
        {"0", 0, "zero "}, {"0", 1, ""}, {"00", 0, "zero zero "}, {"00", 2, "zero zero "}, {"000", 0, ""},
        {"5", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.digits) + " at " + std::to_string(c.position));
        char output[kWorkTextSize] = "";
        EXPECT_EQ(NormAppendZeros(output, c.digits, c.position), 1);
        EXPECT_STREQ(output, c.words);
    }
    char full[kWorkTextSize];
    std::memset(full, 'a', kWorkTextSize - 6);
    full[kWorkTextSize - 6] = '\0';
    EXPECT_EQ(NormAppendZeros(full, "0", 0), 1);  // 2894 + 5 stays below 2900
    EXPECT_EQ(NormAppendZeros(full, "0", 0), 0);
    EXPECT_EQ(std::strlen(full), static_cast<size_t>(kWorkTextSize - 1));
}

TEST(TimeUnits, UnitWordsAfterEachField) {
    struct Case {
        int n;
        const char* hour;
        const char* minute;
        const char* second;
        int position;
        char unit;
        int fullForm;
        char separator;
        const char* wordAfter;
        const char* output;  // before
        const char* result;  // appended
    };
    const Case cases[] = {
        // Full form.
        {2, "1", "30", "", 0, 0, 1, ':', "", "", " hora "},
        {2, "10", "30", "", 0, 0, 1, ':', "", "", " horas "},
        {3, "10", "1", "0", 1, 0, 0, ':', "", "", " minuto "},
        {3, "10", "30", "15", 1, 0, 0, ':', "", "", " minutos e "},
        {3, "10", "30", "1", 2, 0, 0, ':', "", "", " segundo "},
        {3, "10", "30", "00", 2, 0, 0, ':', "", "", ""},
        // Clock form.
        {2, "10", "30", "", 0, 0, 0, ':', "", "", "e "},
        {2, "10", "0", "", 0, 0, 0, ':', "", "", ""},
        {2, "10", "N", "", 0, 0, 0, ':', "", "", ""},
        {2, "10", "30", "", 1, 0, 0, ':', "", "", ""},
        {2, "10", "30", "", 0, 'H', 0, ':', "", "", " horas "},
        {1, "10", "", "", 0, 'M', 0, ':', "", "", " minutos "},
        {1, "1", "", "", 0, 'S', 0, ':', "", "", " segundo "},
        {2, "1", "30", "", 0, 0, 0, ':', "M", "", " hora "},
        {2, "10", "30", "", 0, 'A', 0, ':', "", "", ""},
        {3, "10", "30", "15", 0, 0, 0, '.', "", "dez ", " horas "},
        {3, "10", "00", "15", 0, 0, 0, '.', "", "dez ", ""},
        {3, "10", "30", "15", 0, 0, 0, '.', "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hour) + ":" + c.minute + ":" + c.second + " at " + std::to_string(c.position));
        const char* fields[4] = {c.hour, c.minute, c.second, ""};
        char output[kWorkTextSize];
        std::strcpy(output, c.output);
        AgreementRecord record{};
        EXPECT_EQ(NormAppendTimeUnit(c.n, fields, c.position, output, c.unit, c.fullForm, c.separator, 0, &record,
                                     c.wordAfter),
                  1);
        EXPECT_EQ(std::string(output), std::string(c.output) + c.result);
    }
}

}  // namespace
