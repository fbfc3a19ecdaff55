// Quantities with units: amounts read as number words agreeing with the unit, the
// unit's name in the singular or plural, written unit names, unit/unit pairs, kilo
// and metre units in other spellings, ranges, and two measures joined by a silent
// slash.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "table_order.h"
#include "tpp/numbers/agreement.h"
#include "tpp/readers/measure_reader.h"
#include "tpp/readers/measure_units.h"
#include "tpp/recogniser_chain.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"
#include "tpp_test_support.h"

namespace {

using qxtest::Words;

// The inherited fixture supplies tpp, the record whose token list the reader appends to. The tests
// drive that list by hand, because tokens already in it change how the next amount is read.
class MeasureTest : public qxtest::AgreementLexiconTest {};

// ReadMeasure returns the number of bytes it took, and the words go into the token list. The
// accented letters are single bytes here, so each consumed value counts one per letter: "3
// kg/m\xB3" is 7.
TEST_F(MeasureTest, ReadsAmountsWithUnits) {
    struct Case {
        const char* text;
        int consumed;
        const char* words;
    };
    // The unit's number follows the amount's value, not its first digit: "0,5" takes the singular,
    // while "1,5" and "1.000" take the plural. The dot after "kg" is taken only when a lowercase
    // word follows, so "5 kg. de" gives 5 but "5 kg. Depois" and "5 kg." give 4 and leave the full
    // stop for the sentence end. Some literals are split, as in "\xF5" "es", because a hex escape
    // runs on through every following hex digit and would swallow the "e".
    const Case cases[] = {
        {"5 km", 4, "cinco quil\xF4metros"},
        {"1 km", 4, "um quil\xF4metro"},
        {"1,5 km", 6, "um v\xEDrgula cinco quil\xF4metros"},
        {"0,5 km", 6, "zero v\xEDrgula cinco quil\xF4metro"},
        {"1.000 km", 8, "mil quil\xF4metros"},
        {"2 h", 3, "duas horas"},
        {"1 h", 3, "uma hora"},
        {"200 h", 5, "duzentas horas"},
        {"2 t", 3, "duas toneladas"},
        {"200 cal", 7, "duzentas calorias"},
        {"2 rpm", 5, "duas rota\xE7\xF5" "es por minuto"},
        {"2 g", 3, "dois gramas"},
        {"5 s", 3, "cinco segundos"},
        {"100 km/h", 8, "cem quil\xF4metros por hora"},
        {"25 m\xB2", 5, "vinte e cinco metros quadrados"},
        {"5 m2", 4, "cinco metros quadrados"},
        {"50%", 3, "cinquenta por cento"},
        {"37,5 \xB0" "C", 7, "trinta e sete v\xEDrgula cinco graus cent\xEDgrados"},
        {"25 \xB0", 4, "vinte e cinco graus"},
        {"1 \xBA", 3, "um grau"},
        {"300 K", 5, "trezentos kelvins"},
        {"10 \xB0 F", 6, "dez graus Fahrenheit"},
        {"10 \xBA R", 6, "dez graus Rankine"},
        {"10 \xB0" "F", 5, "dez graus Fahrenheit"},
        {"3 kg/m\xB3", 7, "tr\xEAs quilos por metro c\xFA" "bico"},
        {"5 kWh", 5, "cinco quilowatts-hora"},
        {"5 mAh", 5, "cinco miliamperes-hora"},
        {"3000 rpm", 8, "tr\xEAs mil rota\xE7\xF5" "es por minuto"},
        {"2 hm", 4, "dois hect\xF4metros"},
        {"7 km/s", 6, "sete quil\xF4metros por segundo"},
        {"2 mil km", 8, "dois mil quil\xF4metros"},
        {"3 mi km", 7, "tr\xEAs milh\xF5" "es quil\xF4metros"},
        {"100-200 km", 10, "cem a duzentos quil\xF4metros"},
        {"2010-2012 km", 12, "dois mil e dez a dois mil e doze quil\xF4metros"},
        {"-5 \xB0" "C", 5, "menos cinco graus cent\xEDgrados"},
        {"5 kg. de", 5, "cinco quilogramas"},
        {"5 kg. Depois", 4, "cinco quilogramas"},
        {"5 kg.", 4, "cinco quilogramas"},
        {"10\x92", 3, "dez minutos"},
        {"10\x92\x92", 4, "dez segundos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this, the measure tokens of the previous row would be context for this one.
        ClearTppTokenList(tpp.get());
        TokenSpan span{};
        // A wrong length ends the whole test here, so the rows after it are not tried.
        ASSERT_EQ(ReadMeasure(tpp.get(), &span, c.text, 0), c.consumed);
        EXPECT_EQ(Words(*tpp), c.words);
        // Every word of a measure carries the span of the whole measure, not of its own piece of
        // text: the four tokens of "100 km/h" all run from 0 to 8.
        for (int i = 0; i < tpp->tokenCount; ++i) {
            EXPECT_EQ(tpp->tokens[i].classCode, kTokenClassMeasure);
            EXPECT_EQ(tpp->tokens[i].start, 0);
            EXPECT_EQ(tpp->tokens[i].end, c.consumed);
        }
    }
}

TEST_F(MeasureTest, WrittenNamesCompoundsAndOtherSpellings) {
    struct Case {
        const char* text;
        int consumed;
        const char* words;
    };
    // The last dot of "k.m." follows the same rule as the dot after "kg": "10 k.m. de" takes 7
    // bytes, and "10 k.m." at the end or before a capital takes 6. In "5 mg/xyz" the unknown
    // second part is consumed, all 8 bytes, but adds no words. A capital "M" means metres here
    // because no hour stands before it.
    const Case cases[] = {
        // A written unit name stays as written after the number words.
        {"5 quil\xF4metros", 13, "cinco quil\xF4metros"},
        {"2 horas", 7, "duas horas"},
        // A unit/unit pair whose first part is a symbol, joined with "por".
        {"5 mg/dl", 7, "cinco miligramas por decilitro"},
        {"5 mg/xyz", 8, "cinco miligramas"},
        // Kilo and metre units in capitals or with dots.
        {"5 Km", 4, "cinco quil\xF4metros"},
        {"5 KM", 4, "cinco quil\xF4metros"},
        {"5 KM. Depois", 4, "cinco quil\xF4metros"},
        {"3 KG", 4, "tr\xEAs quilogramas"},
        {"10 k.m. de", 7, "dez quil\xF4metros"},
        {"10 k.m.", 6, "dez quil\xF4metros"},
        {"10 k.m. Depois", 6, "dez quil\xF4metros"},
        {"30 M", 4, "trinta metros"},
        {"1 M", 3, "um metro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ClearTppTokenList(tpp.get());
        TokenSpan span{};
        ASSERT_EQ(ReadMeasure(tpp.get(), &span, c.text, 0), c.consumed);
        EXPECT_EQ(Words(*tpp), c.words);
        for (int i = 0; i < tpp->tokenCount; ++i) EXPECT_EQ(tpp->tokens[i].classCode, kTokenClassMeasure);
    }
}

// A refusal is -1 with nothing appended, which differs from the 0 given when a measure was begun
// but could not be stored.
TEST_F(MeasureTest, LeavesWhatIsNoMeasure) {
    // These refusals hold for this reader alone. Through the whole chain "5s" still comes out as
    // "cinco segundos", as the running-text test below shows.
    const char* const texts[] = {
        "5s",           // a one-letter "s" right after the digits is a word
        "3\xB0",        // a degree sign right after the digits is an ordinal
        "25\xBA",
        "5 m.",         // a metre with a dot is no measure
        "5 casas",      // no unit
        "5 de",
        "5",
        "km",
        "5 m5",         // a one-letter unit before a digit
        "5 m-",         // a one-letter unit before a dash
        "",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ClearTppTokenList(tpp.get());
        TokenSpan span{};
        EXPECT_EQ(ReadMeasure(tpp.get(), &span, text, 0), -1);
        EXPECT_EQ(tpp->tokenCount, 0);
    }
}

// The same "30 M" that reads as "trinta metros" on its own becomes minutes here, so the list must
// keep the hour tokens between the two calls.
TEST_F(MeasureTest, MetresAfterAnHourAreMinutes) {
    const std::string text = "2 h 30 M";
    TokenSpan span{};
    ASSERT_EQ(ReadMeasure(tpp.get(), &span, text.c_str(), 0), 3);
    // The text pointer and the position move together: "2 h" takes bytes 0 to 3, the blank is byte
    // 3, and "30 M" starts at 4.
    ASSERT_EQ(ReadMeasure(tpp.get(), &span, text.c_str() + 4, 4), 4);
    EXPECT_EQ(Words(*tpp), "duas horas trinta minutos");

    // A clock-time token before the token before the amount counts as well.
    ClearTppTokenList(tpp.get());
    const std::string later = "10:00 e 1 M";
    // "dez horas" is stored as two tokens, so with "e" there are three before the new measure, and
    // the check below reads from index 3.
    ASSERT_EQ(AppendTokens(tpp.get(), "dez horas", 0, 5, kTokenClassTime), kAppendOk);
    ASSERT_EQ(AppendToken(tpp.get(), "e", 6, 7, kTokenClassPlainWord), kAppendOk);
    ASSERT_EQ(ReadMeasure(tpp.get(), &span, later.c_str() + 8, 8), 3);
    EXPECT_EQ(Words(*tpp, 3), "um minuto");
}

// These cases put a token in the list by hand, as if another reader had made it, and then start
// ReadMeasure at a later position in the same text.
TEST_F(MeasureTest, AnAmountFromATokenBefore) {
    TokenSpan span{};
    // A number word just before a written unit name: only the name is added.
    const std::string text = "cinco quil\xF4metros";
    ASSERT_EQ(AppendToken(tpp.get(), "cinco", 0, 5, kTokenClassPlainWord), kAppendOk);
    // The reading starts at byte 6, after "cinco ", and takes just the 11 letters of the name. The
    // number word is already a token and must not be spoken twice.
    ASSERT_EQ(ReadMeasure(tpp.get(), &span, text.c_str() + 6, 6), 11);
    EXPECT_EQ(Words(*tpp), "cinco quil\xF4metros");
    EXPECT_EQ(tpp->tokens[1].classCode, kTokenClassMeasure);

    // A unit symbol does not agree with an amount read by another reader.
    ClearTppTokenList(tpp.get());
    const std::string fraction = "1/2 km";
    ASSERT_EQ(AppendToken(tpp.get(), "meio", 0, 3, kTokenClassFraction), kAppendOk);
    // The class of the token before decides: a written name may follow a number word, but "km"
    // after a fraction token is left for others, and "meio" stays the only token.
    EXPECT_EQ(ReadMeasure(tpp.get(), &span, fraction.c_str() + 4, 4), -1);
    EXPECT_EQ(tpp->tokenCount, 1);

    // A one-letter unit right after a token that is no measure is refused; after a
    // measure it is read.
    ClearTppTokenList(tpp.get());
    const std::string glued = "ab5 m";
    // The token ends at 2, exactly where the amount begins, so "5" touches the word before it.
    ASSERT_EQ(AppendToken(tpp.get(), "ab", 0, 2, kTokenClassPlainWord), kAppendOk);
    EXPECT_EQ(ReadMeasure(tpp.get(), &span, glued.c_str() + 2, 2), -1);
    ClearTppTokenList(tpp.get());
    // Text and position are the same as in the refused case, and the token covers the same bytes,
    // so the measure class is what lets "5 m" through.
    ASSERT_EQ(AppendToken(tpp.get(), "metros", 0, 2, kTokenClassMeasure), kAppendOk);
    EXPECT_EQ(ReadMeasure(tpp.get(), &span, glued.c_str() + 2, 2), 3);

    // A dash right after a token that ends at the position joins the two and is not
    // read as a sign.
    ClearTppTokenList(tpp.get());
    const std::string dashed = "ab-5 km";
    ASSERT_EQ(AppendToken(tpp.get(), "ab", 0, 2, kTokenClassPlainWord), kAppendOk);
    // The dash is consumed, which makes 5 bytes for "-5 km", yet no "menos" is spoken. With no
    // token before it, as in "-5 \xB0" "C" above, the same dash is a minus sign.
    ASSERT_EQ(ReadMeasure(tpp.get(), &span, dashed.c_str() + 2, 2), 5);
    EXPECT_EQ(Words(*tpp, 1), "cinco quil\xF4metros");
}

// The slash has no token of its own. It is only a boundary mark on the last token of the first
// measure, and reading the second measure turns it into the word "barra".
TEST_F(MeasureTest, ASilentSlashJoinsTwoMeasuresWithBarra) {
    const std::string text = "5 m/2 s";
    ASSERT_EQ(AppendTokens(tpp.get(), "cinco metros", 0, 3, kTokenClassMeasure), kAppendOk);
    tpp->tokens[1].boundary = kTokenBoundarySlash;
    TokenSpan span{};
    // The return value still counts only the bytes from position 4, "2 s", although the tokens of
    // the first measure change as well.
    ASSERT_EQ(ReadMeasure(tpp.get(), &span, text.c_str() + 4, 4), 3);
    EXPECT_EQ(Words(*tpp), "cinco metros barra dois segundos");
    // The join makes one measure of both: the earlier tokens, which ended at 3, are widened to 7,
    // and the new ones start at 0 rather than 4.
    for (int i = 0; i < tpp->tokenCount; ++i) {
        EXPECT_EQ(tpp->tokens[i].start, 0);
        EXPECT_EQ(tpp->tokens[i].end, 7);
    }

    // A spoken "barra" (a symbol token) before the measure joins nothing.
    ClearTppTokenList(tpp.get());
    ASSERT_EQ(AppendTokens(tpp.get(), "cinco metros", 0, 3, kTokenClassMeasure), kAppendOk);
    // Here "barra" is already a token and no boundary is set, so a join would speak it twice. The
    // two measures keep their own spans, 0 to 3 and 4 to 8.
    ASSERT_EQ(AppendToken(tpp.get(), "barra", 3, 4, kTokenClassSymbol), kAppendOk);
    const std::string spoken = "5 m/2 km";
    ASSERT_EQ(ReadMeasure(tpp.get(), &span, spoken.c_str() + 4, 4), 4);
    EXPECT_EQ(Words(*tpp), "cinco metros barra dois quil\xF4metros");
    EXPECT_EQ(tpp->tokens[0].end, 3);
    EXPECT_EQ(tpp->tokens[3].start, 4);
}

// A full list gives 0, not -1: the text is a measure, but its words have no room.
TEST_F(MeasureTest, AFullTokenListStopsAndLeavesTheEarlierTokens) {
    // One slot is left free, while "cinco quil\xF4metros" needs two.
    for (int i = 0; i < kTppTokenCapacity - 1; ++i) ASSERT_EQ(AppendToken(tpp.get(), "x", 0, 1, 10), kAppendOk);
    TokenSpan span{};
    EXPECT_EQ(ReadMeasure(tpp.get(), &span, "5 km", 0), 0);

    ClearTppTokenList(tpp.get());
    // The filler and the two words of the first measure fill the list to the last slot, so the
    // join fails on its first new word.
    for (int i = 0; i < kTppTokenCapacity - 2; ++i) ASSERT_EQ(AppendToken(tpp.get(), "x", 0, 1, 10), kAppendOk);
    ASSERT_EQ(AppendTokens(tpp.get(), "cinco metros", 0, 3, kTokenClassMeasure), kAppendOk);
    tpp->tokens[kTppTokenCapacity - 1].boundary = kTokenBoundarySlash;
    EXPECT_EQ(ReadMeasure(tpp.get(), &span, "5 m/2 s" + 4, 4), 0);
    // A failed join must not leave the first measure widened to 7, or its tokens would claim text
    // that was never read.
    EXPECT_EQ(tpp->tokens[kTppTokenCapacity - 1].end, 3);
    EXPECT_EQ(tpp->tokens[kTppTokenCapacity - 2].end, 3);
}

TEST_F(MeasureTest, AnAmountWhoseWordsOverflowTheTextStops) {
    // A grouped number of 1500 digits is read digit by digit, which passes the 2900
    // bytes of the work text.
    std::string text = "7";
    for (int i = 0; i < 500; ++i) text += ".777";
    text += " km";
    TokenSpan span{};
    EXPECT_EQ(ReadMeasure(tpp.get(), &span, text.c_str(), 0), 0);
    EXPECT_EQ(tpp->tokenCount, 0);
}

// This calls the context check directly, with the number of blanks before the unit and the text
// after it. The result 1 means refused. Only some units are strict: "s" and the degree signs need
// a blank, while "h" and "km" do not.
TEST(MeasureHelpers, UnitContextRefusals) {
    struct Case {
        const char* symbol;
        int blanks;
        const char* examined;
        int refused;
    };
    const Case cases[] = {
        {"s", 0, "", 1},         {"s", 1, "", 0},      {"\xB0", 0, "", 1}, {"\xB0", 1, "", 0},
        {"\xBA", 0, " lugar", 1}, {"\xBA", 1, "", 0},  {"m", 1, ".", 1},   {"m", 1, " de", 0},
        {"km", 0, ".", 0},       {"h", 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        const int row = FindUnitSymbol(c.symbol);
        // A negative row means the symbol is not in the table, and the row must be valid before it
        // is passed on.
        ASSERT_GE(row, 0);
        EXPECT_EQ(NormUnitContext(row, c.blanks, 0, 1, nullptr, c.examined, c.symbol), c.refused);
    }
}

// One record goes through all the calls on purpose, since the result depends on the gender it
// already holds. An hour sets feminine, another known unit sets masculine only if feminine is not
// there yet, and row -1 changes nothing.
TEST(MeasureHelpers, HoursAreFeminine) {
    AgreementRecord record{};
    NormHoraGender(&record, "h", FindUnitSymbol("h"));
    EXPECT_EQ(record.gender, kGenderFeminine);
    NormHoraGender(&record, "km", FindUnitSymbol("km"));
    EXPECT_EQ(record.gender, kGenderFeminine);  // a feminine gender stays
    record.gender = kGenderNone;
    NormHoraGender(&record, "km", FindUnitSymbol("km"));
    EXPECT_EQ(record.gender, kGenderMasculine);
    record.gender = kGenderNone;
    NormHoraGender(&record, "x", -1);
    EXPECT_EQ(record.gender, kGenderNone);
}

TEST(MeasureHelpers, UnitNamesByAmount) {
    struct Case {
        const char* amount;
        const char* symbol;
        const char* written;
    };
    // "0" and "1,0" count as singular, "1,25" and "1.000" as plural, and an empty amount falls to
    // the plural. The written name ends in a blank, ready for the next word.
    const Case cases[] = {
        {"1", "km", "quil\xF4metro "},   {"0", "km", "quil\xF4metro "},      {"2", "km", "quil\xF4metros "},
        {"1,0", "km", "quil\xF4metro "}, {"1,25", "km", "quil\xF4metros "},  {"1.000", "km", "quil\xF4metros "},
        {"", "km", "quil\xF4metros "},   {"5", "%", "por cento "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " " + c.symbol);
        char out[kWorkTextSize] = "";
        ASSERT_EQ(NormAppendUnitName(out, c.amount, FindUnitSymbol(c.symbol)), 1);
        EXPECT_STREQ(out, c.written);
    }
    char out[kWorkTextSize] = "";
    // This helper puts a blank on both sides of the name, unlike the one above.
    EXPECT_EQ(NormAppendOneUnit(out, "dl"), 1);
    EXPECT_STREQ(out, " decilitro ");
    // Both helpers append to what the buffer holds, so it is emptied between the checks.
    out[0] = '\0';
    // An unknown unit counts as success and writes nothing, in line with "5 mg/xyz" being read as
    // "cinco miligramas".
    EXPECT_EQ(NormAppendOneUnit(out, "xyz"), 1);
    EXPECT_STREQ(out, "");

    // With the terminator this leaves four free bytes, too few for "quil\xF4metros ". Both helpers
    // must then return 0 and leave the text untouched, without a cut-off name.
    std::string full(kWorkTextSize - 5, 'a');
    char nearlyFull[kWorkTextSize];
    std::strcpy(nearlyFull, full.c_str());
    EXPECT_EQ(NormAppendUnitName(nearlyFull, "2", FindUnitSymbol("km")), 0);
    EXPECT_EQ(std::string(nearlyFull), full);
    EXPECT_EQ(NormAppendOneUnit(nearlyFull, "km"), 0);
    EXPECT_EQ(std::string(nearlyFull), full);
}

TEST(MeasureHelpers, SmallTests) {
    // The answer is 1 when the first character after the blanks is a capital. The last of these
    // checks shows that \xA0 counts as a blank and the accented \xC9 as a capital.
    EXPECT_EQ(NormIsKiloUnitContext("kg", "  Depois"), 1);
    EXPECT_EQ(NormIsKiloUnitContext("kg", " depois"), 0);
    EXPECT_EQ(NormIsKiloUnitContext("kg", ""), 0);
    EXPECT_EQ(NormIsKiloUnitContext("kg", "\xA0\xC9"), 1);

    TokenSpan span{};
    std::strcpy(span.text, "s");
    EXPECT_EQ(NormIsLetterS(&span), 1);
    std::strcpy(span.text, "S");
    EXPECT_EQ(NormIsLetterS(&span), 0);

    struct Case {
        const char* text;
        int length;
    };
    // The length is that of the whole word matched at the position, so "mil km" gives 3 while
    // "milhar" gives 0 although it begins with "mil". Capitals do not match, and the word is not
    // searched for further on, as "5 mil" shows.
    const Case cases[] = {{"mil km", 3}, {"milh\xF5" "es de", 7}, {"bilh\xE3o", 6}, {"mil\xE9sim", 7},
                          {"milhar", 0},  {"Mil", 0},             {"", 0},          {"5 mil", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsNumberScaleWord(&span, c.text, 0), c.length);
        if (c.length == 0) {
            // The span held "S" from the check above when the loop began, so an empty text here is
            // the work of the calls.
            EXPECT_STREQ(span.text, "");
        }
    }
}

TEST(UnitTables, EverySymbolIsFoundAtItsRow) {
    EXPECT_TRUE(qxtest::RowsTheSearchMisses(kUnitTableCount, [](int i) { return FindUnitSymbol(UnitTable[i].key); })
                    .empty());
    // The check above can only try keys that are in the table. This list names symbols that must
    // be there, several with a blank inside, so that losing a row is noticed.
    for (const char* symbol : {"K", "m2", "\xB0 F", "\xB0 R", "\xBA F", "\xBA R", "\xB0", "\xBA", "kg/m\xB3"})
        EXPECT_GE(FindUnitSymbol(symbol), 0) << symbol;
    for (int i = 0; i < kUnitTableCount; ++i) {
        SCOPED_TRACE(UnitTable[i].key);
        EXPECT_NE(UnitTable[i].text[kUnitSingular][0], '\0');
        EXPECT_NE(UnitTable[i].text[kUnitPlural][0], '\0');
    }
    // The kilo table repeats units of the main table. Each of its keys must exist there with the
    // same plural, so a change to one table has to be made in the other.
    for (int i = 0; i < kKiloUnitTableCount; ++i) {
        SCOPED_TRACE(KiloUnitTable[i].key);
        const int row = FindUnitSymbol(KiloUnitTable[i].key);
        ASSERT_GE(row, 0);
        EXPECT_STREQ(KiloUnitTable[i].text[kUnitPlural], UnitTable[row].text[kUnitPlural]);
    }
}

}  // namespace

namespace {

// The tokens of the first sentence of the text, through the whole chain.
std::string FirstSentence(TPP* tpp, const char* text) {
    // The list is not cleared between rows by the caller, so the exact comparisons hold only if
    // this call starts the list afresh.
    ProcessTppText(text, tpp, 0, 0);
    std::string s;
    for (int i = 0; i < tpp->tokenCount; ++i) {
        if (i) s += ' ';
        s += tpp->tokens[i].text;
        // A boundary other than zero is printed after its token as a slash and its number, so
        // "quilogramas/2" is one token with boundary 2.
        if (tpp->tokens[i].boundary) s += "/" + std::to_string(tpp->tokens[i].boundary);
    }
    return s;
}

TEST_F(MeasureTest, MoneyAndMeasuresInRunningText) {
    struct Case {
        const char* text;
        const char* tokens;
    };
    // The dot rule shows its effect here: before "Depois" the full stop ends the sentence and
    // "Depois" is absent, while before "de" it is absorbed and the sentence runs on. In "R$ 10/kg"
    // no number stands before "kg", which stays as written.
    const Case cases[] = {
        {"custa R$ 5,50 hoje", "custa cinco reais e cinquenta centavos hoje"},
        {"pesa 5 kg. Depois", "pesa cinco quilogramas/2"},
        {"pesa 5 kg. de", "pesa cinco quilogramas de"},
        {"anda a 100 km/h", "anda a cem quil\xF4metros por hora"},
        {"R$ 10/kg", "dez reais/8 kg"},
        {"5s", "cinco segundos"},
        {"dura 2 h e 30 M", "dura duas horas e trinta minutos"},
        // A prepared request ends in the appended pause: the last full stop still
        // ends the sentence.
        {"em 65%.\n\x9D\x8F", "em sessenta e cinco por cento/2"},
        {"em 65 km.\n\x9D\x8F", "em sessenta e cinco quil\xF4metros/2"},
        {"usd 5", "usd cinco"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FirstSentence(tpp.get(), c.text), c.tokens);
    }
}

}  // namespace
