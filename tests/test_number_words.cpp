// Portuguese cardinal, digit-by-digit and dotted number words: the words written for
// each form row, gender and mode, where the number-word mark and the blanks stand,
// the append functions, the word tables, and the refusals at the end of a work text.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cp1252_text.h"
#include "number_words_support.h"
#include "tpp/numbers/agreement.h"
#include "tpp/numbers/number_words.h"
#include "tpp/numbers/ordinal_words.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/tpp_record.h"

namespace {

using qxtest::Cp1252;
using qxtest::FilledWorkText;
using qxtest::MakeRecord;
using qxtest::SpokenWords;

// Masculine: form row 0 with a masculine record; feminine: form row 2 with a
// feminine record.
enum Call { kMasculine, kFeminine, kOrdinalReading, kRow1, kRow3, kRow4, kBadRow };

struct CardinalCase {
    const char* number;
    Call call;
    int mode;
    const char* ending;  // nullptr: a cardinal
    const char* words;   // UTF-8
};

// Turns the call kind into a gender, a form row and a reading. The ordinal reading stays in row 0
// and changes only the record; row 3 goes with a feminine record, rows 1 and 4 with a masculine
// one; -7 tests a row outside the table.
std::string Cardinal(const CardinalCase& c) {
    AgreementRecord record = MakeRecord(c.call == kFeminine || c.call == kRow3 ? kGenderFeminine : kGenderMasculine);
    int row = kFormRowMasculine;
    switch (c.call) {
        case kFeminine: row = kFormRowFeminine; break;
        case kOrdinalReading: record.reading = kReadingOrdinal; break;
        case kRow1: row = kFormRowMasculinePlural; break;
        case kRow3: row = kFormRowFemininePlural; break;
        case kRow4: row = kFormRowOrdinal; break;
        case kBadRow: row = -7; break;
        default: break;
    }
    std::vector<char> work = FilledWorkText(0);
    // The answer says that the words fitted, not that there were any: "abc" and "" also give 1 and
    // write nothing.
    EXPECT_EQ(NumberToWords(work.data(), c.number, row, &record, c.mode, c.ending), 1);
    // Compares the words as spoken. The raw bytes for "21" are "vinte  e \x90um ", with a mark and
    // a double blank, and MarksAndBlanks checks those.
    return SpokenWords(work.data());
}

TEST(NumberWords, CardinalsByRowGenderAndMode) {
    // Mode 0 drops leading zeros, so "007" is "sete" and "00" is nothing at all, while a lone "0"
    // is still "zero". Mode 1 speaks them: "0005" falls into the groups "0" and "005" and becomes
    // "zero mil e cinco". A thousands group of one writes no "um", so 1000 is "mil". The sign of
    // "-5" is skipped here; "menos" comes from NormAppendSign.
    const CardinalCase cases[] = {
        {"0", kMasculine, 0, nullptr, "zero"},
        {"00", kMasculine, 0, nullptr, ""},
        {"007", kMasculine, 0, nullptr, "sete"},
        {"05", kMasculine, 1, nullptr, "zero cinco"},
        {"005", kMasculine, 1, nullptr, "zero zero cinco"},
        {"00", kMasculine, 1, nullptr, "zero"},
        {"0005", kMasculine, 1, nullptr, "zero mil e cinco"},
        {"1", kMasculine, 0, nullptr, "um"},
        {"2", kMasculine, 0, nullptr, "dois"},
        {"21", kMasculine, 0, nullptr, "vinte e um"},
        {"1", kFeminine, 0, nullptr, "uma"},
        {"2", kFeminine, 0, nullptr, "duas"},
        {"21", kFeminine, 0, nullptr, "vinte e uma"},
        {"12", kMasculine, 0, nullptr, "doze"},
        {"12", kFeminine, 0, nullptr, "doze"},
        {"19", kMasculine, 0, nullptr, "dezenove"},
        {"30", kMasculine, 0, nullptr, "trinta"},
        {"100", kMasculine, 0, nullptr, "cem"},
        {"101", kMasculine, 0, nullptr, "cento e um"},
        {"110", kMasculine, 0, nullptr, "cento e dez"},
        {"200", kMasculine, 0, nullptr, "duzentos"},
        {"222", kMasculine, 0, nullptr, "duzentos e vinte e dois"},
        {"222", kFeminine, 0, nullptr, "duzentas e vinte e duas"},
        {"1000", kMasculine, 0, nullptr, "mil"},
        {"1001", kMasculine, 0, nullptr, "mil e um"},
        {"1020", kMasculine, 0, nullptr, "mil e vinte"},
        {"1250", kMasculine, 0, nullptr, "mil duzentos e cinquenta"},
        {"2000", kMasculine, 0, nullptr, "dois mil"},
        {"2000", kFeminine, 0, nullptr, "duas mil"},
        {"21000", kMasculine, 0, nullptr, "vinte e um mil"},
        {"101000", kMasculine, 0, nullptr, "cento e um mil"},
        {"201000", kFeminine, 0, nullptr, "duzentas e uma mil"},
        {"1000000", kMasculine, 0, nullptr, "um milhão"},
        {"1000000", kOrdinalReading, 0, nullptr, "milhão"},
        {"1000000000", kOrdinalReading, 0, nullptr, "bilhão"},
        {"2000000", kMasculine, 0, nullptr, "dois milhões"},
        {"2000000000", kMasculine, 0, nullptr, "dois bilhões"},
        {"1000000000000", kMasculine, 0, nullptr, "um trilhão"},
        {"1001000", kMasculine, 0, nullptr, "um milhão e mil"},
        {"9999999999999", kMasculine, 0, nullptr,
         "nove trilhões novecentos e noventa e nove bilhões novecentos e noventa e nove milhões novecentos e "
         "noventa e nove mil novecentos e noventa e nove"},
        {"1.234.567", kMasculine, 0, nullptr,
         "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete"},
        {"1 234 567", kMasculine, 0, nullptr,
         "um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete"},
        {"-5", kMasculine, 0, nullptr, "cinco"},
        {"abc", kMasculine, 0, nullptr, ""},
        {"", kMasculine, 0, nullptr, ""},
        // More than 13 digits, decimal part included, are read digit by digit.
        {"12345678901234", kMasculine, 0, nullptr, "um dois três quatro cinco seis sete oito nove zero um dois três quatro"},
        {"12345678901234,5", kMasculine, 0, nullptr,
         "um dois três quatro cinco seis sete oito nove zero um dois três quatro cinco"},
        // Rows 1 and 3 read like 0 and 2, taking the plural scale words only above one;
        // row 4 and rows out of range read like row 0.
        {"1000000", kRow1, 0, nullptr, "um milhão"},
        {"2000000", kRow1, 0, nullptr, "dois milhões"},
        {"222", kRow3, 0, nullptr, "duzentas e vinte e duas"},
        {"1000000", kRow3, 0, nullptr, "um milhão"},
        {"215", kRow4, 0, nullptr, "duzentos e quinze"},
        {"2000000", kRow4, 0, nullptr, "dois milhões"},
        {"215", kBadRow, 0, nullptr, "duzentos e quinze"},
    };
    for (const CardinalCase& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " call " + std::to_string(c.call) + " mode " + std::to_string(c.mode));
        // The table is written in UTF-8, but the writers put out one byte per letter in
        // Windows-1252, so the expected text is converted before comparing.
        EXPECT_EQ(Cardinal(c), Cp1252(c.words));
    }
}

// "e" after a scale word when the next group reads 1-99, and also when all that
// follows is one group reading 1-99 or a whole hundred; the groups before
// "milhão", "bilhão" and "trilhão" are masculine in every row.
TEST(NumberWords, ConnectorAfterScaleWordsAndMasculineMillions) {
    // Traced for "1250": the rest after "mil" is 250, neither below 100 nor a whole hundred, so
    // there is no "e"; for "1200" the rest is 200 and gives "mil e duzentos". In "1000001001" the
    // group after "bilh\xE3o" is 000 and two more groups follow, so "mil" comes without "e", and
    // the last group, 001, brings "e um". In "222000222" the first group stays "duzentos" and the
    // last turns to "duzentas".
    const CardinalCase cases[] = {
        {"1100", kMasculine, 0, nullptr, "mil e cem"},
        {"1200", kMasculine, 0, nullptr, "mil e duzentos"},
        {"100100", kMasculine, 0, nullptr, "cem mil e cem"},
        {"1000001", kMasculine, 0, nullptr, "um milhão e um"},
        {"1000100", kMasculine, 0, nullptr, "um milhão e cem"},
        {"1100000", kMasculine, 0, nullptr, "um milhão e cem mil"},
        {"2200000", kMasculine, 0, nullptr, "dois milhões e duzentos mil"},
        {"2250000", kMasculine, 0, nullptr, "dois milhões duzentos e cinquenta mil"},
        {"1001001", kMasculine, 0, nullptr, "um milhão e mil e um"},
        {"1000101", kMasculine, 0, nullptr, "um milhão cento e um"},
        {"1000000099", kMasculine, 0, nullptr, "um bilhão e noventa e nove"},
        {"1000001001", kMasculine, 0, nullptr, "um bilhão mil e um"},
        {"1000900000", kMasculine, 0, nullptr, "um bilhão e novecentos mil"},
        {"1000000", kFeminine, 0, nullptr, "um milhão"},
        {"2000000", kFeminine, 0, nullptr, "dois milhões"},
        {"222000222", kFeminine, 0, nullptr, "duzentos e vinte e dois milhões duzentas e vinte e duas"},
        {"2002002", kFeminine, 0, nullptr, "dois milhões e duas mil e duas"},
    };
    for (const CardinalCase& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " call " + std::to_string(c.call));
        EXPECT_EQ(Cardinal(c), Cp1252(c.words));
    }
}

TEST(NumberWords, DecimalParts) {
    // Zeros at the front of the decimal part are spoken one by one and the rest is read as a
    // number: "3,05" gives "zero cinco". A part made of zeros alone is dropped with its comma, so
    // "3,00" is "tr\xEAs". Five decimals still read as a number, as in "1,12345", but the six of
    // "12,345678" are read digit by digit. A second comma turns the whole text into single digits,
    // and a number with nothing before its comma writes nothing.
    const CardinalCase cases[] = {
        {"1,5", kMasculine, 0, nullptr, "um vírgula cinco"},
        {"0,5", kMasculine, 0, nullptr, "zero vírgula cinco"},
        {"3,00", kMasculine, 0, nullptr, "três"},
        {"3,05", kMasculine, 0, nullptr, "três vírgula zero cinco"},
        {"2,22", kMasculine, 0, nullptr, "dois vírgula vinte e dois"},
        {"2,", kMasculine, 0, nullptr, "dois vírgula"},
        {",5", kMasculine, 0, nullptr, ""},
        {"1,12345", kMasculine, 0, nullptr, "um vírgula doze mil trezentos e quarenta e cinco"},
        {"12,345678", kMasculine, 0, nullptr, "doze vírgula três quatro cinco seis sete oito"},
        {"1,00005", kMasculine, 0, nullptr, "um vírgula zero zero zero zero cinco"},
        {"1,0001", kMasculine, 0, nullptr, "um vírgula zero zero zero um"},
        // No letter "e" is added after a decimal part ending in one.
        {"1,1001", kMasculine, 0, nullptr, "um vírgula mil e um"},
        {"1,2,3", kMasculine, 0, nullptr, "um dois três"},
        {"1,,3", kMasculine, 0, nullptr, "um três"},
        {"1,2", kFeminine, 0, nullptr, "uma vírgula duas"},
        {"1,200", kFeminine, 0, nullptr, "uma vírgula duzentos"},
        {"1,05", kMasculine, 1, nullptr, "um vírgula zero cinco"},
    };
    for (const CardinalCase& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " call " + std::to_string(c.call));
        EXPECT_EQ(Cardinal(c), Cp1252(c.words));
    }
}

// With an ordinal ending the scale words are ordinal: plural after a multiplier
// above one, and every group takes the ending's gender.
TEST(NumberWords, OrdinalScaleWords) {
    // The ending overrides the record's gender: "2000" with a feminine record and "o" is "dois
    // mil\xE9simos". Singular or plural comes from the multiplier and not from the ending, so "o"
    // after 2000 still gives the plural. An empty ending counts as none, and "1000" is then the
    // cardinal "mil".
    const CardinalCase cases[] = {
        {"1000", kMasculine, 0, "o", "milésimo"},
        {"2000", kMasculine, 0, "o", "dois milésimos"},
        {"2000", kFeminine, 0, "as", "duas milésimas"},
        {"2000", kFeminine, 0, "o", "dois milésimos"},
        {"200000", kMasculine, 0, "a", "duzentas milésimas"},
        {"12000", kMasculine, 0, "os", "doze milésimos"},
        {"1000000", kMasculine, 0, "o", "um milionésimo"},
        {"1000000", kOrdinalReading, 0, "a", "milionésima"},
        {"2000000", kMasculine, 0, "a", "duas milionésimas"},
        {"1000", kMasculine, 0, "", "mil"},
    };
    for (const CardinalCase& c : cases) {
        // Each ending in this table is a real string. A row with nullptr, which means a cardinal
        // elsewhere, could not be added to the trace text here.
        SCOPED_TRACE(std::string(c.number) + " ending " + c.ending);
        EXPECT_EQ(Cardinal(c), Cp1252(c.words));
    }
}

// The bytes as the token list receives them: marks before table words, "cem" and
// scale words; none before "vinte", "e", "vírgula", "ponto", "menos" and the zeros
// of a decimal part; two blanks after the tens words.
TEST(NumberWords, MarksAndBlanks) {
    const AgreementRecord masculine = MakeRecord(kGenderMasculine);
    // The writers take different arguments, so each case wraps its call in a function that needs
    // only the work text. The lambdas capture the record by reference, so it must stay alive until
    // the loop is done.
    struct Case {
        std::function<int(char*)> write;
        const char* bytes;
    };
    // "\x90" is cut off from "cem", "dois" and "cinco" because c and d are hex digits and would be
    // taken into the escape; "\x90um" and "\x90mil" need no cut.
    const Case cases[] = {
        {[&](char* w) { return NumberToWords(w, "21", 0, &masculine, 0, nullptr); }, "vinte  e \x90um "},
        {[&](char* w) { return NumberToWords(w, "31", 0, &masculine, 0, nullptr); }, "\x90trinta  e \x90um "},
        {[&](char* w) { return NumberToWords(w, "100", 0, &masculine, 0, nullptr); }, "\x90" "cem "},
        {[&](char* w) { return NumberToWords(w, "1100", 0, &masculine, 0, nullptr); }, "\x90mil e \x90" "cem "},
        {[&](char* w) { return NumberToWords(w, "2000000", 0, &masculine, 0, nullptr); },
         "\x90" "dois \x90milh\xF5" "es "},
        {[&](char* w) { return NumberToWords(w, "1,05", 0, &masculine, 0, nullptr); },
         "\x90um v\xEDrgula zero \x90" "cinco "},
        {[&](char* w) { return NumberToWords(w, "2000", 0, &masculine, 0, "o"); }, "\x90" "dois \x90mil\xE9simos "},
        {[&](char* w) { return DigitsToWords(w, "1a2", nullptr); }, "\x90um \x90" "dois "},
        {[&](char* w) { return DottedNumberToWords(w, "1.2", 0, &masculine, 0); }, "\x90um ponto \x90" "dois "},
        {[&](char* w) { return NormAppendSign(w, '-'); }, "menos "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::vector<char> work = FilledWorkText(0);
        EXPECT_EQ(c.write(work.data()), 1);
        // Compares raw bytes, since SpokenWords would hide the marks and the double blanks tested
        // here.
        EXPECT_STREQ(work.data(), c.bytes);
    }
}

// Words are appended after what the caller wrote, and the token list flags the
// marked ones as number words.
TEST(NumberWords, AppendedWordsBecomeNumberWordTokens) {
    std::vector<char> work = FilledWorkText(0);
    // The writers add at the end of the text they find, so a work text must be terminated before
    // the first call. They write a blank after each word but none in front, so the blank after
    // "casa" has to come from the caller.
    std::strcpy(work.data(), "casa ");
    const AgreementRecord masculine = MakeRecord(kGenderMasculine);
    ASSERT_EQ(NumberToWords(work.data(), "1021", 0, &masculine, 0, nullptr), 1);
    TPP* tpp = CreateTppStruct();
    ASSERT_NE(tpp, nullptr);
    ASSERT_EQ(AppendTokens(tpp, work.data(), 0, 4, kTokenClassCardinal), kAppendOk);
    struct Expected {
        const char* text;
        int numberWord;
    };
    const Expected expected[] = {{"casa", 0}, {"mil", 1}, {"e", 0}, {"vinte", 0}, {"e", 0}, {"um", 1}};
    // 1021 is written as "mil", "e", "vinte", "e", "um", which makes six tokens with "casa". The
    // double blank after "vinte" must not produce an empty token between them.
    ASSERT_EQ(tpp->tokenCount, 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(tpp->tokens[i].text, expected[i].text);
        EXPECT_EQ(tpp->tokens[i].numberWord, expected[i].numberWord);
    }
    FreeTppStruct(tpp);
}

TEST(NumberWords, DigitByDigit) {
    const struct {
        const char* text;
        const char* words;
    } cases[] = {
        {"", ""},
        {"abc", ""},
        {"0", "zero"},
        {"09", "zero nove"},
        {"12a3", "um dois três"},
        {"2,5", "dois cinco"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<char> work = FilledWorkText(0);
        // The feminine record must have no effect: digits read singly keep their masculine form,
        // so the 2 of "2,5" is "dois" and not "duas".
        const AgreementRecord feminine = MakeRecord(kGenderFeminine);
        EXPECT_EQ(DigitsToWords(work.data(), c.text, &feminine), 1);
        EXPECT_EQ(SpokenWords(work.data()), Cp1252(c.words));
    }
}

TEST(NumberWords, DottedNumbers) {
    const struct {
        const char* text;
        bool feminine;
        int reading;
        const char* words;
    } cases[] = {
        {"1.2.3", false, 0, "um ponto dois ponto três"},
        {"10.05", false, 0, "dez ponto zero cinco"},
        {"12.345", false, kReadingDigits, "um dois três quatro cinco"},
        {"1.", false, 0, "um ponto"},
        {".5", false, 0, "ponto cinco"},
        {"1..2", false, 0, "um ponto ponto dois"},
        {"1.2a", false, 0, "um dois"},
        {"1,2", false, 0, "um dois"},
        {"2.1", true, 0, "duas ponto uma"},
        {"1.000", false, 0, "um ponto zero zero zero"},
        {"3.21000", false, 0, "três ponto vinte e um mil"},
        {"", false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<char> work = FilledWorkText(0);
        AgreementRecord record = MakeRecord(c.feminine ? kGenderFeminine : kGenderMasculine, 0, c.reading);
        EXPECT_EQ(DottedNumberToWords(work.data(), c.text, c.feminine ? 2 : 0, &record, 0), 1);
        EXPECT_EQ(SpokenWords(work.data()), Cp1252(c.words));
    }
}

TEST(NumberWords, TwoDigits) {
    const struct {
        const char* digits;
        int row;
        bool feminine;
        int flag;
        const char* words;
    } cases[] = {
        {"05", 0, false, 1, "zero cinco"},
        {"05", 0, false, 0, "cinco"},
        {"00", 0, false, 0, ""},
        {"00", 0, false, 1, "zero zero"},
        {"7", 0, false, 0, "sete"},
        {"7", 0, false, 1, "zero sete"},
        {"13", 0, false, 0, "treze"},
        {"20", 0, false, 0, "vinte"},
        {"22", 0, true, 0, "vinte e dois"},
        {"95", 2, false, 0, "noventa e cinco"},
        {"123", 0, false, 0, "doze"},
        // The placeholder of two in rows 1, 3 and 4 is written by gender.
        {"22", 1, true, 0, "vinte e duas"},
        {"32", 4, false, 0, "trinta e dois"},
        {"17", 4, false, 0, "dezessete"},
        {"x5", 0, false, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.digits) + " row " + std::to_string(c.row));
        std::vector<char> work = FilledWorkText(0);
        const AgreementRecord record = MakeRecord(c.feminine ? kGenderFeminine : kGenderMasculine);
        EXPECT_EQ(TwoDigitsToWords(work.data(), c.digits, c.row, &record, c.flag), 1);
        EXPECT_EQ(SpokenWords(work.data()), Cp1252(c.words));
        // The tables for rows 1, 3 and 4 hold a bare "d" in place of two. It must be replaced by
        // "dois" or "duas" before it reaches the work text, where it would be spoken as a letter.
        EXPECT_EQ(std::string(work.data()).find("\x90" "d "), std::string::npos);
    }
}

TEST(NumberWords, NumberWordTest) {
    const struct {
        const char* word;
        int answer;
    } cases[] = {
        {"Dezenove", 1}, {"duas", 1}, {"ZERO", 1}, {"dois", 1}, {"TRÊS", 1}, {"doze", 1}, {"um", 1},
        {"vinte", 0},    {"d", 0},    {"D", 0},    {"", 0},     {"uma", 0},  {"mil", 0},  {"um ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // Starts with the digits reading so that a change is visible: a hit sets the reading to
        // cardinal, a miss leaves it, and the gender is kept in both cases.
        AgreementRecord record = MakeRecord(kGenderFeminine, kNumberPlural, kReadingDigits);
        EXPECT_EQ(NormIsNumberWord(nullptr, Cp1252(c.word).c_str(), &record, 0), c.answer);
        EXPECT_EQ(record.reading, c.answer ? kReadingCardinal : kReadingDigits);
        EXPECT_EQ(record.gender, kGenderFeminine);
        // The record is optional; without it the function only answers.
        EXPECT_EQ(NormIsNumberWord(nullptr, Cp1252(c.word).c_str(), nullptr, 0), c.answer);
    }
    // A null word is answered with 0, like a word that is not in the tables.
    EXPECT_EQ(NormIsNumberWord(nullptr, nullptr, nullptr, 0), 0);
}

TEST(NumberWords, AppendFunctions) {
    const AgreementRecord feminine = MakeRecord(kGenderFeminine);
    const AgreementRecord masculine = MakeRecord(kGenderMasculine);
    struct Case {
        const char* name;
        std::function<int(char*)> write;
        int result;
        const char* bytes;
    };
    // Writing nothing is no failure: a character that is no digit, a tens digit of one and an
    // index of 20 all answer 1 and leave the text empty. A tens digit of one has no word because
    // ten to nineteen come from the unit table. NormAppendLeadingZeros is different: it returns
    // how many zeros it wrote, 2 for "0050", so its 0 means that there were none.
    const Case cases[] = {
        {"digit word ignores gender", [&](char* w) { return NormAppendDigitWord(w, '2', &feminine); }, 1,
         "\x90" "dois "},
        {"digit word of no digit", [&](char* w) { return NormAppendDigitWord(w, 'x', nullptr); }, 1, ""},
        {"row word teen", [&](char* w) { return NormAppendRowWord(w, '1', 2, &feminine, 15); }, 1, "\x90quinze "},
        {"row word past the short table", [&](char* w) { return NormAppendRowWord(w, '1', 4, nullptr, 19); }, 1,
         "\x90" "dezenove "},
        {"row word placeholder feminine", [&](char* w) { return NormAppendRowWord(w, '2', 3, &feminine, 2); }, 1,
         "\x90" "duas "},
        {"row word placeholder masculine", [&](char* w) { return NormAppendRowWord(w, '2', 1, nullptr, 2); }, 1,
         "\x90" "dois "},
        {"row word out of range", [&](char* w) { return NormAppendRowWord(w, '2', 0, nullptr, 20); }, 1, ""},
        {"tens word vinte", [&](char* w) { return NormAppendTensWord(w, '2', 2, nullptr); }, 1, "vinte  "},
        {"tens word noventa", [&](char* w) { return NormAppendTensWord(w, '9', 0, nullptr); }, 1, "\x90noventa  "},
        {"tens word of one", [&](char* w) { return NormAppendTensWord(w, '1', 0, nullptr); }, 1, ""},
        {"unit word feminine one", [&](char* w) { return NormAppendUnitWord(w, '1', 0, &feminine); }, 1,
         "\x90uma "},
        {"unit word masculine two", [&](char* w) { return NormAppendUnitWord(w, '2', 2, &masculine); }, 1,
         "\x90" "dois "},
        {"unit word three", [&](char* w) { return NormAppendUnitWord(w, '3', 2, &feminine); }, 1, "\x90tr\xEAs "},
        {"append unchanged", [&](char* w) { return NormAppend(w, "abc", 0); }, 1, "abc"},
        {"sign minus", [&](char* w) { return NormAppendSign(w, '-'); }, 1, "menos "},
        {"sign plus", [&](char* w) { return NormAppendSign(w, '+'); }, 1, " "},
        {"decimal comma", [&](char* w) { return NormAppendDecimalComma(w, 0); }, 1, "v\xEDrgula "},
        {"leading zeros", [&](char* w) { return NormAppendLeadingZeros(w, "0050"); }, 2, "zero zero "},
        {"no leading zeros", [&](char* w) { return NormAppendLeadingZeros(w, "50"); }, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char> work = FilledWorkText(0);
        EXPECT_EQ(c.write(work.data()), c.result);
        EXPECT_STREQ(work.data(), c.bytes);
    }
}

// The answer is 1 when the three characters right after the index are zeros. "12000" at 1 looks at
// "000" and gives 1, at 0 it looks at "200" and gives 0. An index of -1 starts at the first
// character, and what comes after the three is not looked at, so "0001" at -1 is also 1.
TEST(NumberWords, ThousandGroupTest) {
    const struct {
        const char* digits;
        int index;
        int answer;
    } cases[] = {
        {"1000", 0, 1}, {"12000", 1, 1}, {"12000", 0, 0}, {"1000", 1, 0},
        {"100", -1, 0}, {"0001", -1, 1}, {"0001", 0, 0}, {"", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.digits) + " at " + std::to_string(c.index));
        EXPECT_EQ(NormIsThousandGroup(0, 0, c.digits, c.index), c.answer);
    }
}

// The tables read by eye against the words they must hold: the index conventions
// the writers rely on.
TEST(NumberWords, WordTables) {
    // Tens and hundreds share one table: the tens digit d stands at d - 2, so twenty is at 0 and
    // ninety at 7, and the hundreds digit d at d + 7, so one hundred is at 8 and nine hundred at
    // 16. Inserting or moving an entry would shift both readings.
    EXPECT_STREQ(NumberTensHundredsWords[9 - 2], "noventa");
    EXPECT_STREQ(NumberTensHundredsWords[1 + 7], "cento");
    EXPECT_STREQ(NumberTensHundredsWordsFeminine[9 + 7], "novecentas");
    for (int i = 0; i < kNumberUnitWordCount; ++i) {
        SCOPED_TRACE(i);
        // Two is the entry where the unit tables differ. One does not differ, so "uma" can't come
        // from the feminine table; NormAppendUnitWord writes it according to the record's gender.
        if (i == 2) continue;
        EXPECT_STREQ(NumberUnitWordsFeminine[i], NumberUnitWords[i]);
        if (i < kNumberUnitWordShortCount) {
            EXPECT_STREQ(NumberUnitWordsShort[i], NumberUnitWords[i]);
        }
    }
    // Only the eight tens are the same in both genders; the hundreds from index 8 on are not
    // compared.
    for (int i = 0; i < 8; ++i) EXPECT_STREQ(NumberTensHundredsWords[i], NumberTensHundredsWordsFeminine[i]);
    const ScaleWordEntry* lists[] = {ScaleWordsSingular, ScaleWordsPlural, ScaleWordsOrdinal};
    for (const ScaleWordEntry* list : lists) {
        // The first position is the greatest digit count that still has a scale word, and the
        // positions must fall strictly from there. The last entry has an empty word, so the group
        // without a scale word ends each list.
        EXPECT_EQ(list[0].position, kMaxCardinalDigits);
        for (int i = 1; i < kScaleWordCount; ++i) EXPECT_LT(list[i].position, list[i - 1].position);
        EXPECT_STREQ(list[kScaleWordCount - 1].word, "");
    }
    EXPECT_EQ(NumberFormRows[kFormRowMasculine].scaleWords, ScaleWordsSingular);
    EXPECT_EQ(NumberFormRows[kFormRowFemininePlural].scaleWords, ScaleWordsPlural);
    EXPECT_EQ(NumberFormRows[kFormRowOrdinal].scaleWords, ScaleWordsOrdinal);
    // The ordinal row has no tens and hundreds of its own, so a writer must not read that table
    // without a check. "215" in row 4 still gives "duzentos e quinze", as in row 0.
    EXPECT_EQ(NumberFormRows[kFormRowOrdinal].tensHundredsWords, nullptr);
}

// Every writer on a work text of exactly kWorkTextSize bytes filled to each length
// from where its words stop fitting to the last byte: it answers 1 only when all its
// words fit, never passes 2899 bytes, and leaves whole words of its reading.
TEST(NumberWords, WorkTextEnd) {
    const AgreementRecord masculine = MakeRecord(kGenderMasculine);
    AgreementRecord ordinal = MakeRecord(kGenderFeminine, kNumberPlural);
    struct Case {
        const char* name;
        std::function<int(char*)> write;
    };
    // The cases are chosen to run out of room in different places: inside a chain of scale words,
    // at the connector "e", among the zeros of a decimal part, between single digits, between the
    // parts of a dotted number, and in the ordinal and fraction words.
    const Case cases[] = {
        {"cardinal", [&](char* w) { return NumberToWords(w, "9999999999999", 2, &masculine, 0, nullptr); }},
        {"tens", [&](char* w) { return NumberToWords(w, "33", 0, &masculine, 0, nullptr); }},
        {"hundred", [&](char* w) { return NumberToWords(w, "100100", 0, &masculine, 0, nullptr); }},
        {"decimal", [&](char* w) { return NumberToWords(w, "1,0005", 0, &masculine, 0, nullptr); }},
        {"decimal digits", [&](char* w) { return NumberToWords(w, "1,234567", 0, &masculine, 0, nullptr); }},
        {"pieces", [&](char* w) { return NumberToWords(w, "1,2,3", 0, &masculine, 0, nullptr); }},
        {"leading zeros", [&](char* w) { return NumberToWords(w, "0005", 0, &masculine, 1, nullptr); }},
        {"ordinal scale", [&](char* w) { return NumberToWords(w, "2000000", 0, &masculine, 0, "as"); }},
        {"long", [&](char* w) { return NumberToWords(w, "123456789012345", 0, &masculine, 0, nullptr); }},
        {"digits", [&](char* w) { return DigitsToWords(w, "9087", nullptr); }},
        {"dotted", [&](char* w) { return DottedNumberToWords(w, "1.05.300", 0, &masculine, 0); }},
        {"two digits", [&](char* w) { return TwoDigitsToWords(w, "42", 0, &masculine, 0); }},
        {"sign", [&](char* w) { return NormAppendSign(w, '-'); }},
        {"comma", [&](char* w) { return NormAppendDecimalComma(w, 0); }},
        {"tens word", [&](char* w) { return NormAppendTensWord(w, '7', 0, nullptr); }},
        {"ordinal", [&](char* w) { return OrdinalToWords(w, "1234", nullptr, 0, &ordinal, 0, 7); }},
        {"ordinal thousands", [&](char* w) { return OrdinalToWords(w, "21000", nullptr, 0, &ordinal, 0, 7); }},
        {"fraction", [&](char* w) { return OrdinalToWords(w, "3", nullptr, 0, &ordinal, 0, 8); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char> alone = FilledWorkText(0);
        // A first call on an empty work text gives the full reading and its length; the filled
        // runs below are measured against it.
        ASSERT_EQ(c.write(alone.data()), 1);
        const std::string words = alone.data();
        ASSERT_FALSE(words.empty());
        // One byte is kept for the terminator.
        const size_t limit = kWorkTextSize - 1;
        // Runs from two bytes to spare up to a full text. For "menos ", six bytes long, the
        // filling goes from 2891 to 2899: 2891, 2892 and 2893 still leave room, and from 2894 on
        // the answer must be 0. The subtraction is unsigned, so the reading of a new case must be
        // shorter than the limit by at least two bytes.
        for (size_t fill = limit - words.size() - 2; fill <= limit; ++fill) {
            SCOPED_TRACE(fill);
            std::vector<char> work = FilledWorkText(fill);
            const int result = c.write(work.data());
            // The search stops at the end of the buffer, so a lost terminator shows up as a length
            // above the limit and not as a read past the vector.
            const size_t length = strnlen(work.data(), work.size());
            ASSERT_LE(length, limit);
            // What the caller had written must survive, also when the call is refused.
            EXPECT_EQ(std::string(work.data(), fill), std::string(fill, 'x'));
            const std::string added(work.data() + fill, length - fill);
            EXPECT_EQ(result, fill + words.size() <= limit ? 1 : 0);
            if (result) {
                EXPECT_EQ(added, words);
            } else {
                // A refused call may leave the words that did fit, but just as the beginning of
                // the full reading and cut after a blank, so no half word remains. A caller that
                // gets 0 must therefore not take the text as complete.
                EXPECT_EQ(words.compare(0, added.size(), added), 0) << added;
                EXPECT_TRUE(added.empty() || added.back() == ' ') << added;
            }
        }
    }
}

// No target answers 0, but a missing number answers 1 and writes nothing, like an empty one. The
// second call goes to the same work text and the result is "vinte e um" alone, which shows that
// the first left it empty. A missing record reads as masculine.
TEST(NumberWords, NoTextToWriteTo) {
    const AgreementRecord masculine = MakeRecord(kGenderMasculine);
    EXPECT_EQ(NumberToWords(nullptr, "12", 0, &masculine, 0, nullptr), 0);
    EXPECT_EQ(DigitsToWords(nullptr, "12", nullptr), 0);
    EXPECT_EQ(DottedNumberToWords(nullptr, "1.2", 0, nullptr, 0), 0);
    EXPECT_EQ(TwoDigitsToWords(nullptr, "12", 0, nullptr, 0), 0);
    std::vector<char> work = FilledWorkText(0);
    EXPECT_EQ(NumberToWords(work.data(), nullptr, 0, nullptr, 0, nullptr), 1);
    EXPECT_EQ(NumberToWords(work.data(), "21", 0, nullptr, 0, nullptr), 1);
    EXPECT_EQ(SpokenWords(work.data()), "vinte e um");
}

}  // namespace
