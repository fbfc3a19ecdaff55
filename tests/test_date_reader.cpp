// The date reader at one text position: which numbers make a date, how day, month
// and year are told apart and joined by "de", ranges, month words, the year after a
// date, the refusals and the context of the token before; and the date validators
// and helpers that other readers share.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tpp/readers/date_reader.h"
#include "tpp/readers/date_tables.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"
#include "tpp_test_support.h"

namespace {

using qxtest::Before;
using qxtest::kNone;
using qxtest::Tpp;

// A refusal gives consumed -1 and empty words; 0 is a third outcome, seen when the token list has
// no room.
struct Result {
    int consumed;
    std::string words;  // the texts of the tokens the reader appended, joined by blanks
};

// Runs the reader on the whole text with one chosen token in front of it. The text starts at
// position 0, so consumed counts bytes from its first character.
Result Read(TPP* tpp, const std::string& text, const Before& before) {
    EXPECT_TRUE(qxtest::PlaceBefore(tpp, before));
    // Taken after the context token is placed and before the reader runs, so that words holds what
    // the reader appended and not the context itself.
    const int first = tpp->tokenCount;
    TokenSpan span{};
    const int consumed = ReadDate(tpp, &span, text.c_str(), 0);
    return {consumed, qxtest::Words(*tpp, first)};
}

class DateReaderTest : public qxtest::TppTest {};

struct Case {
    const char* text;
    Before before;
    int consumed;       // -1: no date
    const char* words;  // nullptr: not checked
};

// Runs each row as a fresh placement, so the rows of a table do not depend on each other's order.
void RunCases(TPP* tpp, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // The context text may be null, and adding a null pointer to a std::string is undefined,
        // hence the fallback word.
        SCOPED_TRACE(std::string(c.text) + " after " + (c.before.text ? c.before.text : "nothing"));
        const Result r = Read(tpp, c.text, c.before);
        EXPECT_EQ(r.consumed, c.consumed);
        // A refused text must also leave no tokens behind, because another reader may then try the
        // same position. This is checked for every row with -1, which is why those rows can leave
        // words at nullptr.
        if (c.consumed < 0) {
            EXPECT_EQ(r.words, "");
        } else if (c.words) {
            EXPECT_EQ(r.words, c.words);
        }
    }
}

// The spoken order is day, month, year whatever the written order: a four-digit first number is
// the year, so "2012/11/5" gives "cinco de novembro de dois mil e doze". Day one becomes
// "primeiro", and a two-digit year keeps its zero, "01" giving "zero um". The count excludes what
// follows the digits: "10/11/2012km" consumes 10 of its 12 bytes.
TEST_F(DateReaderTest, NumericDatesInEveryOrder) {
    RunCases(tpp.get(), {
        {"10/11/2012", kNone, 10, "dez de novembro de dois mil e doze"},
        {"10.11.12", kNone, 8, "dez de novembro de doze"},
        {"01/01/01", kNone, 8, "primeiro de janeiro de zero um"},
        {"1/1/2000", kNone, 8, "primeiro de janeiro de dois mil"},
        {"2012/11/10", kNone, 10, "dez de novembro de dois mil e doze"},
        {"2012/11/5", kNone, 9, "cinco de novembro de dois mil e doze"},
        {"11/2012", kNone, 7, "novembro de dois mil e doze"},
        {"05/11", kNone, 5, "cinco de novembro"},
        {"10/05", kNone, 5, "dez de maio"},
        // No calendar check: the day is read as written.
        {"31/04/2012", kNone, 10, "trinta e um de abril de dois mil e doze"},
        {"29/02/2011", kNone, 10, "vinte e nove de fevereiro de dois mil e onze"},
        // The date ends where its digits end.
        {"10/11/2012km", kNone, 10, "dez de novembro de dois mil e doze"},
        {"10/11/2012.", kNone, 10, "dez de novembro de dois mil e doze"},
    });
}

// Two bare numbers are ambiguous. "05/11" and "10/05" pass in the test above, each having a number
// with a leading zero, while "10/11", "5/11" and "10/5" are refused here. A full date is refused
// too when its digits run on, as in "10/11/12/13" or "10/11/2012:30". "10 de janeiro" is no date
// for this reader, yet the chain still speaks it as "dez de janeiro".
TEST_F(DateReaderTest, NumbersThatAreNoDate) {
    RunCases(tpp.get(), {
        {"12/99", kNone, -1, nullptr},   {"10/11", kNone, -1, nullptr},      {"1/2", kNone, -1, nullptr},
        {"5/11", kNone, -1, nullptr},    {"10/5", kNone, -1, nullptr},       {"10.05", kNone, -1, nullptr},
        {"32/11/2012", kNone, -1, nullptr}, {"10/13/2012", kNone, -1, nullptr}, {"0/11/2012", kNone, -1, nullptr},
        {"10/11/012", kNone, -1, nullptr},  {"10/11/12/13", kNone, -1, nullptr}, {"10/11/20125", kNone, -1, nullptr},
        {"10/11/2012:30", kNone, -1, nullptr}, {"10/11/2012=5", kNone, -1, nullptr},
        {"10/11 12:30", kNone, -1, nullptr},
        {"2010", kNone, -1, nullptr},    {"10", kNone, -1, nullptr},         {"5", kNone, -1, nullptr},
        {"10 de janeiro", kNone, -1, nullptr},
        {"10/jan/2010", kNone, -1, nullptr}, {"10.jan.2010", kNone, -1, nullptr},
        // Roman months are not read.
        {"10/XI/2012", kNone, -1, nullptr},
        {"abc", kNone, -1, nullptr},     {"", kNone, -1, nullptr},
    });
}

// The same digits change their reading with the token before. "10/11" alone is refused, but after
// "segunda" with boundary 0 it is a date; boundary 2 cuts that link. "10/11/2012" alone is a date,
// so the refusals here come from the token alone. After "janeiro" the year starts with "de", since
// the month is already spoken. The accented literals are split because a hex escape would
// otherwise take the following "ba" as more hex digits.
TEST_F(DateReaderTest, TheTokenBeforeGivesContextOrRefuses) {
    RunCases(tpp.get(), {
        {"10/11", {"segunda", kTokenClassPlainWord, 0}, 5, "dez de novembro"},
        {"10/11", {"segunda", kTokenClassPlainWord, 2}, -1, nullptr},
        {"10/11/2012", {"domingo", kTokenClassPlainWord, 0}, -1, nullptr},
        {"10/11/2012", {"s\xE1" "bado", kTokenClassPlainWord, 0}, -1, nullptr},
        {"10/11/2012", {"\xE0s", kTokenClassPlainWord, 0}, -1, nullptr},
        {"10/11/2012", {"\xC0S", kTokenClassPlainWord, 0}, -1, nullptr},
        {"10/11/2012", {"hrs", kTokenClassPlainWord, 0}, -1, nullptr},
        {"10/11/2012", {"dez", kTokenClassCardinal, 0}, -1, nullptr},
        // A lone year after a month word, with or without the separator.
        {"2010", {"janeiro", kTokenClassPlainWord, 0}, 4, "de dois mil e dez"},
        {"/2010", {"janeiro", kTokenClassPlainWord, 0}, 5, "de dois mil e dez"},
        {"2010 horas", {"janeiro", kTokenClassPlainWord, 0}, -1, nullptr},
        // A day word after two numbers.
        {"10/11 dia", kNone, 5, "dez de novembro"},
        {"10/2012 dia", kNone, 7, "outubro de dois mil e doze"},
    });
}

// The reader also edits a token it did not append: the weekday already in the list is rewritten in
// place.
TEST_F(DateReaderTest, AWeekdayBeforeTheDateTakesItsFullSpelling) {
    const Result r = Read(tpp.get(), "10/11", {"SEGUNDA", kTokenClassPlainWord, 0});
    EXPECT_EQ(r.consumed, 5);
    // Index 0 is the placed weekday. The words checked below start at index 1, so this change
    // would not show there.
    EXPECT_STREQ(tpp->tokens[0].text, "segunda");
    EXPECT_EQ(r.words, "dez de novembro");
}

// A hyphen can join a range or separate day from month, and what follows decides. "10-12 jan" is a
// range of days because a month comes next, "10-11 2012" is day and month because a year does, and
// "10-11" alone is refused. Two years form a range only without a unit after them: "2010-2012"
// passes, "2010-2012 km" does not. "3010-3012" and "98-99" are not accepted as years.
TEST_F(DateReaderTest, RangesOfDaysAndYears) {
    RunCases(tpp.get(), {
        {"10-12 jan", kNone, 9, "dez a doze de janeiro"},
        {"1-12 jan", kNone, 8, "primeiro a doze de janeiro"},
        {"10-12/11/2012", kNone, 13, "dez a doze de novembro de dois mil e doze"},
        {"2010-2012", kNone, 9, "dois mil e dez a dois mil e doze"},
        {"1990/2010", kNone, 9, "mil novecentos e noventa a dois mil e dez"},
        {"2010-2012 km", kNone, -1, nullptr},
        {"1990/2010 km", kNone, -1, nullptr},
        {"3010-3012", kNone, -1, nullptr},
        {"98-99", kNone, -1, nullptr},
        {"10-11", kNone, -1, nullptr},
        {"10-11 2012", kNone, 10, "dez de novembro de dois mil e doze"},
    });
}

// A number after a month is a year until another follows: "janeiro 10" gives "janeiro de dez", but
// in "janeiro 10 2012" the 10 becomes the day. The dot of an abbreviation is consumed in "10 jan."
// (7 bytes) and left in place before "Ele" (6 bytes), where it can end the sentence. "10-jan-2010"
// stops after 6 bytes; the remaining "-2010" is read in a second call, as a continuation.
TEST_F(DateReaderTest, MonthWords) {
    RunCases(tpp.get(), {
        {"dezembro 2010", kNone, 13, "dezembro de dois mil e dez"},
        {"dez. 2010", kNone, 9, "dezembro de dois mil e dez"},
        {"dez.2010", kNone, 8, "dezembro de dois mil e dez"},
        {"Dezembro 2010", kNone, 13, "dezembro de dois mil e dez"},
        {"jan-fev 2010", kNone, 12, "janeiro a fevereiro de dois mil e dez"},
        {"janeiro", kNone, -1, nullptr},
        {"jan", kNone, -1, nullptr},
        {"janeiro de 2010", kNone, -1, nullptr},
        {"dez/2010", kNone, -1, nullptr},
        {"jan. Ele", kNone, -1, nullptr},
        {"jan-fev2010", kNone, -1, nullptr},
        {"janeiro 10", kNone, 10, "janeiro de dez"},
        {"janeiro 10 2012", kNone, 15, "dez de janeiro de dois mil e doze"},
        {"10 janeiro 2010", kNone, 15, "dez de janeiro de dois mil e dez"},
        {"10 jan.", kNone, 7, "dez de janeiro"},
        {"10 jan. 2010", kNone, 12, "dez de janeiro de dois mil e dez"},
        {"10 jan. Ele", kNone, 6, "dez de janeiro"},
        {"10-jan-2010", kNone, 6, "dez de janeiro"},
        {"5 maio", kNone, 6, "cinco de maio"},
        {"12 maio", kNone, 7, "doze de maio"},
        {"12 dia", kNone, 2, "doze"},
        {"jan '12", kNone, 7, "janeiro de doze"},
    });
}

// A year after a blank is enough to make "10/11" a date, which it is not alone. The blank counts
// as consumed: 5 + 1 + 4 = 10 bytes. When the number is rejected, the outcome depends on the part
// before it: "10/11" falls with it, while "10 jan." stands and consumes 7 bytes.
TEST_F(DateReaderTest, AYearOrNumberAfterTheDate) {
    RunCases(tpp.get(), {
        {"10/11 2012", kNone, 10, "dez de novembro de dois mil e doze"},
        {"10/11 12", kNone, 8, "dez de novembro de doze"},
        {"10/11 2012.", kNone, 10, "dez de novembro de dois mil e doze"},
        // A number that does not end there is no year.
        {"10/11 2012x", kNone, -1, nullptr},
        // Three digits are no year: the date ends before them.
        {"10 jan. 201", kNone, 7, "dez de janeiro"},
    });
}

// A leading hyphen is accepted only because the token before has the date class; the same "-12"
// after a plain word is refused. The hyphen and a blank after it are part of the consumed length
// but add no word, so "- 12/11/2012" takes 12 bytes.
TEST_F(DateReaderTest, ContinuationAfterADate) {
    const Before date{"doze", kTokenClassDate, 0};
    RunCases(tpp.get(), {
        {"-12/11/2012", date, 11, "doze de novembro de dois mil e doze"},
        {"- 12/11/2012", date, 12, "doze de novembro de dois mil e doze"},
        {"-12", date, 3, "doze"},
        {"-12", {"doze", kTokenClassPlainWord, 0}, -1, nullptr},
        {"-2010", {"janeiro", kTokenClassDate, 0}, 5, "de dois mil e dez"},
    });
}

// Offsets are relative to the whole text, not to the string passed in: with 40 as the position of
// its first byte, the date covers 40 to 45 and the year 46 to 50. The blank at 45 belongs to
// neither. The return value stays a length, 10, and is not an end offset.
TEST_F(DateReaderTest, TheTokensCoverTheDateAndTheYearAfterIt) {
    // Starting from an empty list makes index 0 the first token of the date, which the index
    // checks below rely on.
    tpp->tokenCount = 0;
    ASSERT_EQ(ReadDate(tpp.get(), &span, "10/11 2012", 40), 10);
    EXPECT_STREQ(span.text, "10/11");
    // Three tokens for the date and five for the year. A failed count stops the test before the
    // loops look at entries that were never filled.
    ASSERT_EQ(tpp->tokenCount, 8);  // dez de novembro, de dois mil e doze
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tpp->tokens[i].start, 40);
        EXPECT_EQ(tpp->tokens[i].end, 45);
        EXPECT_EQ(tpp->tokens[i].classCode, kTokenClassDate);
    }
    for (int i = 3; i < 8; ++i) {
        EXPECT_EQ(tpp->tokens[i].start, 46);
        EXPECT_EQ(tpp->tokens[i].end, 50);
        EXPECT_EQ(tpp->tokens[i].classCode, kTokenClassDate);
    }
    EXPECT_STREQ(tpp->tokens[0].text, "dez");
    // Only the words that come from a number carry the mark; the month name does not.
    EXPECT_EQ(tpp->tokens[0].numberWord, 1);
    EXPECT_STREQ(tpp->tokens[2].text, "novembro");
    EXPECT_EQ(tpp->tokens[2].numberWord, 0);
}

// Two free slots cannot hold the eight tokens of this date. The reader then returns 0, which
// differs from the -1 of a text that is no date, and raises the overflow flag.
TEST_F(DateReaderTest, AFullTokenListStopsTheChainWithoutAHalfDate) {
    tpp->tokenCount = kTppTokenCapacity - 2;
    EXPECT_EQ(ReadDate(tpp.get(), &span, "10/11/2012", 0), 0);
    EXPECT_EQ(tpp->tokenOverflow, 1);
}

// A number such as "12" is valid as day and as month, "13" only as day. Both checks go by length
// as well as value: "001" is refused though it equals 1. Empty text, blanks, letters and null give
// -1 too.
TEST(DateValidators, DayAndMonthNumbers) {
    struct Case {
        const char* digits;
        int day;
        int month;
    };
    const Case cases[] = {
        {"01", 1, 1}, {"1", 1, 1},   {"12", 12, 12}, {"13", 13, -1}, {"31", 31, -1}, {"32", -1, -1},
        {"0", -1, -1}, {"00", -1, -1}, {"001", -1, -1}, {"", -1, -1},  {"1a", -1, -1}, {" 1", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(CheckDayNumber(c.digits), c.day);
        EXPECT_EQ(CheckMonthNumber(c.digits), c.month);
    }
    EXPECT_EQ(CheckDayNumber(nullptr), -1);
    EXPECT_EQ(CheckMonthNumber(nullptr), -1);
}

// The mode decides which lengths count as a year. "999" is refused in mode 2 only, "0999" in mode
// 0 only, and "20121" passes in mode 0 only. In that mode a value too large for an int stops at
// 2147483647 instead of wrapping. "05" returns plain 5, so the result no longer shows a leading
// zero.
TEST(DateValidators, YearNumbersByMode) {
    struct Case {
        const char* digits;
        int saysAs;  // mode 1
        int shortMode;  // mode 2
        int other;   // mode 0
    };
    const Case cases[] = {
        {"12", 12, 12, 12},
        {"05", 5, 5, 5},
        {"099", -1, -1, -1},
        {"999", 999, -1, 999},
        {"0999", 999, 999, -1},
        {"2012", 2012, 2012, 2012},
        {"20121", -1, -1, 20121},
        {"02012", -1, -1, -1},
        {"99999999999", -1, -1, 2147483647},
        {"1", -1, -1, -1},
        {"", -1, -1, -1},
        {"20a2", -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        EXPECT_EQ(CheckYearNumber(c.digits, kYearModeSayAs), c.saysAs);
        EXPECT_EQ(CheckYearNumber(c.digits, kYearModeShort), c.shortMode);
        EXPECT_EQ(CheckYearNumber(c.digits, 0), c.other);
    }
}

// The month table has three entries for each month, so an index divided by three gives the month:
// 7 / 3 = 2, the third month, and 34 / 3 = 11, the twelfth. Outside 0 to 35 the name is emptied,
// not left with its former text.
TEST(DateHelpers, DayOneAndMonthNames) {
    EXPECT_EQ(NormIsDayOne("1"), 1);
    EXPECT_EQ(NormIsDayOne("01"), 1);
    EXPECT_EQ(NormIsDayOne("001"), 0);
    EXPECT_EQ(NormIsDayOne("11"), 0);
    EXPECT_EQ(NormIsDayOne(nullptr), 0);
    char name[kWorkTextSize] = "x";
    NormMonthNameByIndex(2, name);  // the abbreviation of January
    EXPECT_STREQ(name, "janeiro");
    NormMonthNameByIndex(34, name);  // the dotted abbreviation of December
    EXPECT_STREQ(name, "dezembro");
    NormMonthNameByIndex(7, name);
    EXPECT_STREQ(name, "mar\xE7o");
    NormMonthNameByIndex(36, name);
    EXPECT_STREQ(name, "");
    NormMonthNameByIndex(-1, name);
    EXPECT_STREQ(name, "");
    // Every dotted entry sits in the row of its month.
    for (int i = 0; i < kMonthDotTableSize; ++i) {
        // An empty entry would fail the three-letter comparison with its month, so it is passed
        // over.
        if (MonthDotTable[i][0] == '\0') continue;
        // The dotted table runs one entry behind the name table, hence i + 1.
        EXPECT_EQ(std::strncmp(MonthDotTable[i], MonthNameTable[i + 1], 3), 0) << i;
    }
}

// Trailing blanks and tabs of the output are replaced, so "novembro \t" becomes "novembro de "
// with one blank. With no word in the output nothing is added for 'D' or 'M'; for 'Y' the last
// token can stand in for it, such as "Janeiro", or "casa" when its boundary is 1 and a number
// follows. The result is 1 even when nothing was added.
TEST(DateHelpers, DeBeforeADateElement) {
    Tpp tpp{CreateTppStruct()};
    struct Case {
        const char* output;
        char kind;
        int numberFollows;
        int context;
        int position;
        const char* lastToken;  // nullptr: empty list
        int lastBoundary;
        const char* result;
    };
    const Case cases[] = {
        {"dez ", 'D', 0, 0, 0, nullptr, 0, "dez de "},
        {"", 'D', 0, 0, 0, nullptr, 0, ""},
        {" ", 'D', 0, 0, 0, nullptr, 0, " "},
        {"dez ", 'M', 0, 0, 1, nullptr, 0, "dez de "},
        {"", 'M', 1, 1, 1, nullptr, 0, ""},
        {"novembro \t", 'Y', 0, 0, 2, nullptr, 0, "novembro de "},
        {"novembro ", 'Y', 0, 1, 2, nullptr, 0, "novembro de "},
        {"novembro ", 'Y', 1, 0, 2, nullptr, 0, "novembro de "},
        {"", 'Y', 0, 0, 2, nullptr, 0, ""},
        {"", 'Y', 0, 0, 2, "Janeiro", 0, " de "},
        {"", 'Y', 1, 0, 0, "casa", 1, " de "},
        {"", 'Y', 1, 0, 0, "casa", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.output) + c.kind);
        // The call below looks at the last token, so a failed placement would judge this row by
        // the context of the one before.
        ASSERT_TRUE(qxtest::PlaceBefore(tpp.get(), {c.lastToken, kTokenClassPlainWord, c.lastBoundary}));
        char output[kWorkTextSize];
        // The function edits its buffer in place, so each row needs a writable copy of the
        // literal.
        std::strcpy(output, c.output);
        EXPECT_EQ(NormAppendDe(tpp.get(), output, c.kind, c.numberFollows, c.context, c.position), 1);
        EXPECT_STREQ(output, c.result);
    }
    // " de " that does not fit is refused and the output kept.
    char full[kWorkTextSize];
    // With the terminator this leaves two bytes free, while " de " needs four.
    std::memset(full, 'a', kWorkTextSize - 3);
    full[kWorkTextSize - 3] = '\0';
    tpp->tokenCount = 0;
    EXPECT_EQ(NormAppendDe(tpp.get(), full, 'D', 0, 0, 0), 0);
    EXPECT_EQ(std::strlen(full), static_cast<size_t>(kWorkTextSize - 3));
}

// The match ignores case, accented letters included, and must cover the whole token: "Segundas"
// stays as it is. A token with boundary 2 is not touched even though its text matches.
TEST(DateHelpers, WeekdayTokenRewrite) {
    Tpp tpp{CreateTppStruct()};
    struct Case {
        const char* text;
        int boundary;
        const char* result;
    };
    const Case cases[] = {
        {"SEGUNDA", 0, "segunda"}, {"S\xC1" "BADO", 0, "s\xE1" "bado"}, {"Segunda", 2, "Segunda"},
        {"Segundas", 0, "Segundas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(qxtest::PlaceBefore(tpp.get(), {c.text, kTokenClassPlainWord, c.boundary}));
        NormWeekdayFullName(tpp.get());
        EXPECT_STREQ(tpp->tokens[0].text, c.result);
    }
    tpp->tokenCount = 0;
    NormWeekdayFullName(tpp.get());  // an empty list is left alone
    NormWeekdayFullName(nullptr);
}

}  // namespace
