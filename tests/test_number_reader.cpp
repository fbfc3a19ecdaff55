// The readers of cardinals and ordinals in running text: groups, signs, decimals,
// dotted numbers and scale abbreviations read in words that agree with the noun
// after them; ordinals by their indicator; what the readers leave to others; and
// the stop on a full token list or work text. The nouns come from the small
// agreement lexicon written with the data writer.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "analysis/lexicon.h"
#include "morph_lexicon.h"
#include "runtime/db_directory.h"
#include "tpp/numbers/agreement.h"
#include "tpp/numbers/number_reader.h"
#include "tpp/recogniser_chain.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

namespace {

// Hands the record back to FreeTppStruct, the partner of CreateTppStruct, so a record held in a
// Tpp is released on every way out of a test, a failed ASSERT included.
struct TppDeleter {
    void operator()(TPP* tpp) const { FreeTppStruct(tpp); }
};
using Tpp = std::unique_ptr<TPP, TppDeleter>;

// Joins the token texts from index from on with one blank between them and none at the end. A from
// equal to tokenCount gives an empty string, which is how the dash cases below check that a
// refused number added nothing after the token placed before it.
std::string Words(const TPP& tpp, int from = 0) {
    std::string s;
    for (int i = from; i < tpp.tokenCount; ++i) {
        if (i > from) s += ' ';
        s += tpp.tokens[i].text;
    }
    return s;
}

using Reader = int32_t (*)(TPP*, TokenSpan*, const char*, int32_t);

// One reading: consumed counts bytes of text from its start, and words holds the expected tokens
// joined by blanks. In "2.000 casas" the reader consumes 5, so the blank and the noun stay for the
// next call although the noun has already decided the gender.
struct ReadCase {
    const char* text;
    int32_t consumed;
    const char* words;
};

// Runs the reader at offset 40 of an empty list and checks the consumed length,
// the words, their class and that every token spans the whole expression.
void ExpectReads(TPP* tpp, Reader read, const ReadCase& c, int32_t tokenClass) {
    SCOPED_TRACE(c.text);
    // One record serves a whole table of cases, so the tokens of the last case must go first: the
    // loop below and Words both start at token 0.
    ClearTppTokenList(tpp);
    TokenSpan span{};
    // A wrong length ends only this helper, not the calling test, so the remaining cases of the
    // table still run. The checks below depend on the length, hence ASSERT here and EXPECT there.
    ASSERT_EQ(read(tpp, &span, c.text, 40), c.consumed);
    EXPECT_EQ(Words(*tpp), c.words);
    for (int i = 0; i < tpp->tokenCount; ++i) {
        EXPECT_EQ(tpp->tokens[i].classCode, tokenClass) << i;
        EXPECT_EQ(tpp->tokens[i].start, 40) << i;
        // The end comes from the source text and not from the spoken words: "21 casas" gives three
        // tokens, "vinte", "e" and "uma", and all three run from 40 to 42.
        EXPECT_EQ(tpp->tokens[i].end, 40 + c.consumed) << i;
    }
}

// Loads the agreement lexicon anew for each test, since the gender of a cardinal depends on the
// noun found after it. GoogleTest builds a new fixture object per test, so the directory and the
// token record are not shared between tests either.
class NumberReaderTest : public ::testing::Test {
protected:
    qxtest::TempDir dir;
    Tpp tpp{CreateTppStruct()};
    void SetUp() override {
        // The loaded dictionaries are reached without any handle, so they outlive a fixture
        // object. Unloading first keeps data left by an earlier test of the same process out of
        // this one.
        qxtest::UnloadAll();
        ASSERT_TRUE(qxtest::LoadAgreementLexicon(dir.path()));
    }
    // Runs before the members are destroyed, so the dictionary and the database directory are let
    // go while dir still exists.
    void TearDown() override {
        FreeFtaTextAnalDic();
        ClearDbDirectory();
    }
};

TEST_F(NumberReaderTest, ReadsCardinalsInWords) {
    // The noun sets the gender across the whole number: "12 345 casas" gives "trezentas", while
    // "12.345" with nothing after it gives "trezentos". What does not belong to the number is not
    // consumed: "12," stops at 2 before a comma with no digit after it, and "3 mil" stops at 1 and
    // leaves "mil" as a word. Fifteen digits are too many for scale words and are read one by one.
    const ReadCase cases[] = {
        {"12 casas", 2, "doze"},
        {"2 casas", 1, "duas"},
        {"200 casas", 3, "duzentas"},
        {"21 casas", 2, "vinte e uma"},
        {"2 carros", 1, "dois"},
        {"1 casa", 1, "uma"},
        {"2.000 casas", 5, "duas mil"},
        {"12 345 casas", 6, "doze mil trezentas e quarenta e cinco"},
        {"1.000.000", 9, "um milh\xE3o"},
        {"1 234 567", 9, "um milh\xE3o duzentos e trinta e quatro mil quinhentos e sessenta e sete"},
        {"1.234.567,89", 12,
         "um milh\xE3o duzentos e trinta e quatro mil quinhentos e sessenta e sete v\xEDrgula oitenta e nove"},
        {"12.345", 6, "doze mil trezentos e quarenta e cinco"},
        {"1,5", 3, "um v\xEDrgula cinco"},
        {"1,05", 4, "um v\xEDrgula zero cinco"},
        {"-5", 2, "menos cinco"},
        {"-1.000", 6, "menos mil"},
        {"12,", 2, "doze"},
        {"3 mil", 1, "tr\xEAs"},
        {"0", 1, "zero"},
        {"123456789012345", 15, "um dois tr\xEAs quatro cinco seis sete oito nove zero um dois tr\xEAs quatro cinco"},
    };
    for (const ReadCase& c : cases) ExpectReads(tpp.get(), ReadNumber, c, kTokenClassCardinal);
}

TEST_F(NumberReaderTest, ReadsNumbersNoGroupingRuleTakesPieceByPiece) {
    // A dot groups only when exactly three digits follow it and the number does not start with a
    // zero, so "1.05" keeps its dot as "ponto" and "007" is read digit by digit. A blank groups
    // under the same kind of rule: "2020 100" has four digits before the blank, which cannot be a
    // first group, so 4 bytes are consumed and "100" is left. In "2.5 per" the word "per" changes
    // the reading but is not consumed.
    const ReadCase cases[] = {
        {"007", 3, "zero zero sete"},
        {"00,5", 4, "zero zero v\xEDrgula cinco"},
        {"2.0", 3, "dois ponto zero"},
        {"1.05", 4, "um ponto zero cinco"},
        {"2.5", 3, "dois ponto cinco"},
        {"1.2.3", 5, "um ponto dois ponto tr\xEAs"},
        {"10.20.30", 8, "dez ponto vinte ponto trinta"},
        // A decimal point is taken only before "per".
        {"2.5 per", 3, "dois v\xEDrgula cinco"},
        // A number that does not group with the one after the blank is read alone.
        {"0 123", 1, "zero"},
        {"2020 100 pessoas", 4, "dois mil e vinte"},
        {"1234 567", 4, "mil duzentos e trinta e quatro"},
    };
    for (const ReadCase& c : cases) ExpectReads(tpp.get(), ReadNumber, c, kTokenClassCardinal);
}

TEST_F(NumberReaderTest, ReadsScaleAbbreviationsWithTheirNumber) {
    // The length takes in the separator and the abbreviation: "10 mi" is 5 bytes and "2bi" is 3.
    // One blank or one no-break space (\xA0) may stand between them, but two blanks cut the
    // abbreviation off and only the digit is read. The literals are split after \xF5 because a hex
    // escape in C++ swallows every hex digit that follows, and the "e" of "es" is one.
    const ReadCase cases[] = {
        {"2 bi", 4, "dois bilh\xF5" "es"},
        {"10 mi", 5, "dez milh\xF5" "es"},
        {"1 tri", 5, "um trilh\xE3o"},
        {"1 mi de casas", 4, "um milh\xE3o"},
        {"2bi", 3, "dois bilh\xF5" "es"},
        {"3\xA0tri", 5, "tr\xEAs trilh\xF5" "es"},
        {"2 BI", 4, "dois bilh\xF5" "es"},
        // The integer part decides the plural: 1,5 milhão.
        {"1,5 mi", 6, "um v\xEDrgula cinco milh\xE3o"},
        {"2,5 bi", 6, "dois v\xEDrgula cinco bilh\xF5" "es"},
        // Only the whole word is an abbreviation.
        {"2 bis", 1, "dois"},
        {"2 mil", 1, "dois"},
        {"2 bi3", 1, "dois"},
        {"2  bi", 1, "dois"},
    };
    for (const ReadCase& c : cases) ExpectReads(tpp.get(), ReadNumber, c, kTokenClassCardinal);
}

TEST_F(NumberReaderTest, ReadsARangeOfTwoNumbers) {
    // The hyphen becomes "e", and the tokens of both numbers span the whole range: 5 + 1 + 5 = 11
    // bytes for "1.000-2.000". These numbers hold a dot or a comma; the plain range "15-20" comes
    // out of the chain test below with class 21 and not with the cardinal class.
    const ReadCase cases[] = {
        {"1.000-2.000", 11, "mil e dois mil"},
        {"1,5-2,5", 7, "um v\xEDrgula cinco e dois v\xEDrgula cinco"},
        // Three numbers are no range: the first is read alone, the others by the
        // next calls.
        {"1-5-7", 1, "um"},
    };
    for (const ReadCase& c : cases) ExpectReads(tpp.get(), ReadNumber, c, kTokenClassCardinal);
}

// An answer of -1 with an untouched token list is what lets another reader try the same text, so
// both are checked. A sign needs a digit right behind it, which rules out "- 5", and "5--3" is
// refused as a whole although it starts with a digit. The byte \xAA is negative where char is
// signed, so it also tries the digit test with such a value.
TEST_F(NumberReaderTest, LeavesWhatIsNoNumber) {
    const char* const texts[] = {"", "abc", ",5", "-", "- 5", ".5", "\xAA", "5--3"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ClearTppTokenList(tpp.get());
        TokenSpan span{};
        EXPECT_EQ(ReadNumber(tpp.get(), &span, text, 0), -1);
        EXPECT_EQ(tpp->tokenCount, 0);
    }
}

// Decides between minus sign, hyphen and range from the end offset and the class of the last
// token. The number starts at 5, so an earlier token ending at 5 touches the dash and one ending
// at 4 has a blank before it. A touching dash is consumed without a word after a plain word or a
// cardinal, and refused after a date or a clock time; with the blank it is "menos" whatever the
// class.
TEST_F(NumberReaderTest, ADashReadsByTheTokenItIsGluedTo) {
    struct Case {
        const char* before;
        int32_t classCode;
        int32_t beforeEnd;  // the number is read at offset 5
        int32_t consumed;
        const char* words;
    };
    const Case cases[] = {
        {"x", kTokenClassPlainWord, 5, 2, "cinco"},           // a hyphen: x-5
        {"dez", kTokenClassCardinal, 5, 2, "cinco"},
        {"dez", kTokenClassCardinal, 4, 2, "menos cinco"},    // a blank between: a minus sign
        {"doze", kTokenClassDate, 5, -1, ""},                 // a range after a date
        {"dez", kTokenClassTime, 5, -1, ""},                  // a range after a clock time
        {"doze", kTokenClassDate, 4, 2, "menos cinco"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " " + std::to_string(c.classCode) + " " + std::to_string(c.beforeEnd));
        ClearTppTokenList(tpp.get());
        // The earlier token is put in directly with the class and end under test, so the outcome
        // depends on no other reader.
        ASSERT_EQ(AppendToken(tpp.get(), c.before, 0, c.beforeEnd, c.classCode), kAppendOk);
        TokenSpan span{};
        ASSERT_EQ(ReadNumber(tpp.get(), &span, "-5", 5), c.consumed);
        // Starts at token 1 to skip the token placed above. For the refused cases this gives an
        // empty string, matching their empty words.
        EXPECT_EQ(Words(*tpp, 1), c.words);
        if (c.consumed < 0) {
            // A refusal must also leave the earlier token in place, not merely add none of its
            // own.
            EXPECT_EQ(tpp->tokenCount, 1);
        }
    }
}

// The word before the number decides how "1.2,5" is read: after "office" the separators fall away
// and the groups follow each other, after "casa" the comma is a decimal comma and the dot is
// spoken. "5.0" holds just digits and a dot and keeps its "ponto" after "Bluetooth".
TEST_F(NumberReaderTest, ReadsAVersionNumberAfterAVersionWord) {
    struct Case {
        const char* before;
        const char* text;
        const char* words;
    };
    const Case cases[] = {
        // Read group by group: the comma is no decimal comma in a version.
        {"office", "1.2,5", "um dois cinco"},
        {"casa", "1.2,5", "um ponto dois v\xEDrgula cinco"},
        {"Bluetooth", "5.0", "cinco ponto zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " " + c.text);
        ClearTppTokenList(tpp.get());
        ASSERT_EQ(AppendToken(tpp.get(), c.before, 0, 6, kTokenClassPlainWord), kAppendOk);
        TokenSpan span{};
        // The whole text must be consumed in either reading. The earlier token ends at 6 and the
        // number starts at 7, so one blank lies between them.
        ASSERT_EQ(ReadNumber(tpp.get(), &span, c.text, 7), static_cast<int32_t>(std::strlen(c.text)));
        EXPECT_EQ(Words(*tpp, 1), c.words);
    }
}

TEST_F(NumberReaderTest, ReadsOrdinalsByTheirIndicator) {
    // The indicator gives the gender: \xAA is feminine, \xBA masculine, and the degree sign \xB0
    // counts as masculine. It also reaches the multiplier, so "2000\xAA" is "duas mil\xE9simas"
    // and not "dois". A dot before the indicator is part of the expression, which makes "10.\xBA"
    // 4 bytes long, while the dot inside "1.000\xBA" groups the digits.
    const ReadCase cases[] = {
        {"1\xBA", 2, "primeiro"},
        {"2\xAA", 2, "segunda"},
        {"3\xB0", 2, "terceiro"},
        {"10.\xBA", 4, "d\xE9\x63imo"},
        {"21\xBA", 3, "vig\xE9simo primeiro"},
        {"2000\xAA", 5, "duas mil\xE9simas"},
        {"2000\xBA", 5, "dois mil\xE9simos"},
        {"1.000\xBA", 6, "mil\xE9simo"},
        // The indicator wins over the noun after it.
        {"1\xAA casa", 2, "primeira"},
        {"3\xBA casas", 2, "terceiro"},
        {"2\xAA carro", 2, "segunda"},
    };
    for (const ReadCase& c : cases) ExpectReads(tpp.get(), ReadOrdinal, c, kTokenClassOrdinal);
}

TEST_F(NumberReaderTest, LeavesWhatIsNoOrdinal) {
    // Plain letters are no indicator; a number without one, or an ordinal of zero,
    // is the cardinal reader's.
    const char* const texts[] = {"1a", "2o", "12", "1.", "0\xBA", "00\xAA", "abc", "", "\xBA" "1"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        ClearTppTokenList(tpp.get());
        TokenSpan span{};
        // The refusal leaves no token behind, so a text such as "12" can still be read by
        // ReadNumber from the same offset.
        EXPECT_EQ(ReadOrdinal(tpp.get(), &span, text, 0), -1);
        EXPECT_EQ(tpp->tokenCount, 0);
    }
}

// A number after "\xE2ngulo de" is refused although its indicator is one ReadOrdinal takes
// elsewhere. The word is found past the "de" between them, and in both cases of its first letter,
// \xE2 and \xC2 in Windows-1252.
TEST_F(NumberReaderTest, AnAngleTakesNoOrdinal) {
    const char* const angles[] = {"\xE2ngulo", "\xC2NGULO"};
    for (const char* angle : angles) {
        SCOPED_TRACE(angle);
        ClearTppTokenList(tpp.get());
        ASSERT_EQ(AppendToken(tpp.get(), angle, 0, 6, kTokenClassPlainWord), kAppendOk);
        ASSERT_EQ(AppendToken(tpp.get(), "de", 7, 9, kTokenClassPlainWord), kAppendOk);
        TokenSpan span{};
        EXPECT_EQ(ReadOrdinal(tpp.get(), &span, "90\xBA", 10), -1);
        // The two tokens of the context stay as they were, with nothing added.
        EXPECT_EQ(tpp->tokenCount, 2);
    }
}

// A list with no room must give kRecogniserStop and not -1, because -1 would offer the same text
// to the next reader. Each text needs at least two tokens ("21" three, "2 bi" and "21\xBA" two),
// so a single free place would not be enough for any of them.
TEST_F(NumberReaderTest, AFullTokenListStopsBothReaders) {
    struct Case {
        Reader read;
        const char* text;
    };
    const Case cases[] = {{ReadNumber, "21"}, {ReadNumber, "2 bi"}, {ReadOrdinal, "21\xBA"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ClearTppTokenList(tpp.get());
        // Reset by hand so that the 1 checked below comes from this case and not from the one
        // before.
        tpp->tokenOverflow = 0;
        for (int i = 0; i < kTppTokenCapacity - 1; ++i) ASSERT_EQ(AppendToken(tpp.get(), "x", 0, 1, 10), kAppendOk);
        TokenSpan span{};
        EXPECT_EQ(c.read(tpp.get(), &span, c.text, 2), kRecogniserStop);
        EXPECT_EQ(tpp->tokenOverflow, 1);
    }
}

// Covers the other limit: here the token list is empty and it is the work text that runs out.
TEST_F(NumberReaderTest, ANumberPastTheWorkTextStops) {
    // Far more than thirteen digits are read digit by digit, and these words do
    // not fit in a work text.
    std::string number = "1";
    // Adds 2100 zeros. At five bytes for each "zero" with its blank this is 10500 bytes, far
    // beyond the 2899 a work text can hold.
    for (int i = 0; i < 700; ++i) number += ".000";
    TokenSpan span{};
    EXPECT_EQ(ReadNumber(tpp.get(), &span, number.c_str(), 0), kRecogniserStop);
    // No token is made from the words that did fit: the reading is either complete or absent from
    // the list.
    EXPECT_EQ(tpp->tokenCount, 0);
}

// Answers 1 when the group ends in an indicator and -1 when it does not; in the second case the
// whole group goes to digits and suffix is emptied. Only a dot right before the indicator is
// dropped: "10.\xBA" gives "10", but "1.000\xAA" keeps its inner dot. An indicator alone also
// answers 1 with empty digits, so a caller can't take 1 as proof that there is a number.
TEST(NormSplitOrdinalSuffix, SplitsTheIndicatorOffTheDigits) {
    struct Case {
        const char* group;
        int result;
        const char* digits;
        const char* suffix;
    };
    const Case cases[] = {
        {"1\xBA", 1, "1", "\xBA"},      {"2\xAA", 1, "2", "\xAA"},   {"3\xB0", 1, "3", "\xB0"},
        {"10.\xBA", 1, "10", "\xBA"},   {"1.000\xAA", 1, "1.000", "\xAA"},
        {"1a", -1, "1a", ""},           {"12", -1, "12", ""},        {"", -1, "", ""},
        {"\xBA", 1, "", "\xBA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        char digits[32];
        char suffix[32];
        // With the buffer full of 'Z', an empty suffix can be seen only if the function writes the
        // terminator itself, also when it answers -1.
        std::memset(suffix, 'Z', sizeof suffix);
        EXPECT_EQ(NormSplitOrdinalSuffix(c.group, digits, suffix), c.result);
        EXPECT_STREQ(digits, c.digits);
        EXPECT_STREQ(suffix, c.suffix);
    }
}

// Accepts a suffix of exactly one character next to at least one digit, so a doubled indicator and
// empty digits are refused. Of the accepted suffixes only \xAA gives the feminine; the plain
// letters "a" and "o" both give the ending "o" and the masculine, though ReadOrdinal itself
// refuses "1a" and "2o".
TEST(NormAngleOrdinal, AcceptsTheIndicatorsWithTheirEndingAndGender) {
    struct Case {
        const char* digits;
        const char* suffix;
        int result;
        const char* ending;
        int gender;
    };
    const Case cases[] = {
        {"2", "\xAA", 1, "a", kGenderFeminine}, {"2", "\xBA", 1, "o", kGenderMasculine},
        {"2", "\xB0", 1, "o", kGenderMasculine}, {"2", "a", 1, "o", kGenderMasculine},
        {"2", "o", 1, "o", kGenderMasculine},    {"2", "", 0, "", 0},
        {"2", "x", 0, "", 0},                    {"2", "\xBA\xBA", 0, "", 0},
        {"", "\xBA", 0, "", 0},
    };
    Tpp tpp(CreateTppStruct());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.digits) + "/" + c.suffix);
        // Starts as "Z" to show that a refusal writes an empty ending and does not just leave the
        // caller's text alone.
        char ending[2] = "Z";
        int gender = 0;
        EXPECT_EQ(NormAngleOrdinal(tpp.get(), "", c.digits, c.suffix, ending, &gender), c.result);
        EXPECT_STREQ(ending, c.ending);
        EXPECT_EQ(gender, c.gender);
    }
    // The record has been empty so far. With the angle word as its last token, digits and suffix
    // that would otherwise be accepted are refused.
    ASSERT_EQ(AppendToken(tpp.get(), "\xE2ngulo", 0, 6, kTokenClassPlainWord), kAppendOk);
    char ending[2];
    int gender = 0;
    EXPECT_EQ(NormAngleOrdinal(tpp.get(), "", "90", "\xBA", ending, &gender), 0);
}

// Compares the last token as a whole word and without regard to case: "VERSION" counts, "boxe"
// does not count as "box". For "web" the number matters too: "2.0" and "10.0" are versions, while
// "2.1", "1.2.0" and "20" are not.
TEST(NormVersionContext, NamesTheWordsBeforeAVersion) {
    struct Case {
        const char* last;  // nullptr: empty list
        const char* number;
        int result;
    };
    const Case cases[] = {
        {nullptr, "2.0", 0},       {"box", "1.1", 1},     {"VERSION", "3", 1}, {"seris", "7.2", 1},
        {"Bluetooth", "5.0", 1},   {"office", "2.10", 1}, {"web", "2.0", 1},   {"web", "2.1", 0},
        {"web", "1.2.0", 0},       {"web", "20", 0},      {"Web", "10.0", 1},  {"casa", "2.0", 0},
        {"boxe", "2.0", 0},
    };
    for (const Case& c : cases) {
        // A std::string must not be built from a null pointer, so the empty-list case gets a name
        // for the trace.
        SCOPED_TRACE(std::string(c.last ? c.last : "(none)") + " " + c.number);
        Tpp tpp(CreateTppStruct());
        if (c.last) {
            // "casa" goes in front so that the list has two tokens and the answer has to come from
            // the last one.
            ASSERT_EQ(AppendToken(tpp.get(), "casa", 0, 4, kTokenClassPlainWord), kAppendOk);
            ASSERT_EQ(AppendToken(tpp.get(), c.last, 5, 9, kTokenClassPlainWord), kAppendOk);
        }
        EXPECT_EQ(NormVersionContext(tpp.get(), c.number), c.result);
    }
}

// The number must be one or two digits, then a lower-case "e", then a single indicator. On success
// the form row is set to 1; on a refusal it keeps the caller's value, here -1, while the suffix is
// emptied. The suffix is emptied on success as well for 20, 30 and so on up to 90, so an empty
// suffix alone does not mean a refusal.
TEST(NormSplitNumberE, TakesANumberBelowAHundredBeforeEAndAnIndicator) {
    struct Case {
        const char* group;
        int result;
        int formRow;
        const char* suffix;
    };
    const Case cases[] = {
        {"1e\xAA", 1, kFormRowMasculinePlural, "\xAA"},
        {"12e\xBA", 1, kFormRowMasculinePlural, "\xBA"},
        {"13e\xB0", 1, kFormRowMasculinePlural, "\xB0"},
        {"10e\xBA", 1, kFormRowMasculinePlural, "\xBA"},   // below 13
        {"20e\xBA", 1, kFormRowMasculinePlural, ""},       // a multiple of ten from 13 on
        {"90e\xAA", 1, kFormRowMasculinePlural, ""},
        {"99e\xAA", 1, kFormRowMasculinePlural, "\xAA"},
        {"100e\xBA", 0, -1, ""},
        {"1e", 0, -1, ""},
        {"1e\xBA\xBA", 0, -1, ""},
        {"1ea", 0, -1, ""},
        {"e\xBA", 0, -1, ""},
        {"1E\xBA", 0, -1, ""},
        {"1\xBA", 0, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        int formRow = -1;
        char suffix[2] = "Z";
        EXPECT_EQ(NormSplitNumberE(nullptr, c.group, &formRow, suffix), c.result);
        EXPECT_EQ(formRow, c.formRow);
        EXPECT_STREQ(suffix, c.suffix);
    }
}

// The digit run is copied to span.text and the offset to span.start even when the answer is 0, so
// a filled span does not mean success. Just a blank counts after the digits: a tab, a letter or
// the end of the text gives 0.
TEST(IsNumberFollowedByBlank, NeedsDigitsAndThenABlank) {
    struct Case {
        const char* text;
        int result;
        const char* run;
    };
    const Case cases[] = {
        {"12 casas", 1, "12"}, {"0 123", 1, "0"},  {"12casas", 0, "12"}, {"12", 0, "12"},
        {"12\t3", 0, "12"},    {" 12", 0, ""},     {"casa 12", 0, ""},   {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TokenSpan span{};
        EXPECT_EQ(IsNumberFollowedByBlank(c.text, 7, &span), c.result);
        EXPECT_STREQ(span.text, c.run);
        EXPECT_EQ(span.start, 7);
    }
}

// Numbers through the whole chain: the first reader that applies wins, and the
// words the writers took from their tables are flagged as number words.
TEST_F(NumberReaderTest, NumbersThroughTheChain) {
    // numberWord is 1 for words that were written with the \x90 mark. "vinte", "e", "v\xEDrgula",
    // "menos" and the zeros of a decimal part are written without it and stay 0.
    struct Token {
        const char* text;
        int16_t numberWord;
        int32_t classCode;
    };
    struct Case {
        const char* text;
        std::vector<Token> tokens;
    };
    // Shows which reader wins: "15-20" gets the series class 21, "1\xBA" the ordinal class 7, and
    // the dash in "x-5" is a hyphen because it touches the "x". The abbreviation in "2 bi." gives
    // a "bilh\xF5es" with no flag, and the dot after it adds no token.
    const Case cases[] = {
        {"21", {{"vinte", 0, 2}, {"e", 0, 2}, {"um", 1, 2}}},
        {"1,05", {{"um", 1, 2}, {"v\xEDrgula", 0, 2}, {"zero", 0, 2}, {"cinco", 1, 2}}},
        {"15-20", {{"quinze", 1, 21}, {"e", 0, 21}, {"vinte", 0, 21}}},
        {"2 casas", {{"duas", 1, 2}, {"casas", 0, 10}}},
        {"o 1\xBA lugar", {{"o", 0, 10}, {"primeiro", 1, 7}, {"lugar", 0, 10}}},
        {"x-5", {{"x", 0, 10}, {"cinco", 1, 2}}},
        {"2 bi.", {{"dois", 1, 2}, {"bilh\xF5" "es", 0, 2}}},
        {"-5", {{"menos", 0, 2}, {"cinco", 1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ProcessTppText(c.text, tpp.get(), 0, 0);
        // Must stop the test on a mismatch, because the loop below indexes c.tokens by the count
        // found in the record.
        ASSERT_EQ(tpp->tokenCount, static_cast<int32_t>(c.tokens.size())) << Words(*tpp);
        for (int i = 0; i < tpp->tokenCount; ++i) {
            EXPECT_STREQ(tpp->tokens[i].text, c.tokens[i].text) << i;
            EXPECT_EQ(tpp->tokens[i].numberWord, c.tokens[i].numberWord) << i;
            EXPECT_EQ(tpp->tokens[i].classCode, c.tokens[i].classCode) << i;
        }
    }
}

}  // namespace
