// Agreement of a number with the words after it: the word scan, the reading of the
// first noun's gender and number through the word analysis, the defaults when no
// noun is found, and the known-word test.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "analysis/lexicon.h"
#include "morph_lexicon.h"
#include "runtime/db_directory.h"
#include "tpp/numbers/agreement.h"
#include "tpp/numbers/context_agreement.h"
#include "tpp/token_list.h"
#include "tpp/tpp_record.h"
#include "tpp_test_support.h"

namespace {

// Blanks before the first word are skipped, including tab, CR, LF and \xA0, but between words just
// one plain space joins: a tab, a second space or a space before a digit ends the scan. The cut of
// a long word depends on the count asked for. With n = 1 the 40 letters come back as 29, with n =
// 2 the same 40 letters come back whole with " b" after them, so a caller must not count on one
// fixed limit per word.
TEST(NormNextWords, TakesLetterRunsJoinedBySingleBlanks) {
    struct Case {
        std::string text;
        int n;
        std::string words;
    };
    const Case cases[] = {
        {"  casa amarela, grande", 3, "casa amarela"},
        {"casa amarela grande azul", 3, "casa amarela grande"},
        {"casa amarela grande", 2, "casa amarela"},
        {"a b c d e", 4, "a b c d"},
        {"casa  amarela", 2, "casa"},            // a second blank ends the scan
        {"casa\tamarela", 2, "casa"},
        {"casa 12", 2, "casa"},                  // a blank not followed by a letter
        {"casa \x9D\x8Fmais", 2, "casa"},
        {"casa\x9D\x8D" "mais", 2, "casa"},
        {"\xA0\t\r\ncasas.", 1, "casas"},
        {"12 casas", 1, ""},
        {", casas", 1, ""},
        {"", 1, ""},
        {"casa", 0, ""},
        {"p\xE3" "o de queijo", 3, "p\xE3" "o de queijo"},
        {std::string(40, 'a'), 1, std::string(29, 'a')},
        {std::string(40, 'a') + " b c", 2, std::string(40, 'a').substr(0, 40) + " b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char out[128];
        // The filler leaves no zero byte in out, so the compare as a string below holds only if
        // the function writes its own terminator, also when it finds no word. The returned length
        // does not count that terminator.
        std::memset(out, 'Z', sizeof out);
        const int length = NormNextWords(c.text.c_str(), out, c.n);
        EXPECT_EQ(std::string(out), c.words);
        EXPECT_EQ(length, static_cast<int>(c.words.size()));
    }
    // out starts non-empty, so the empty string shows that a null text still resets the buffer and
    // does not leave old words in it.
    char out[32] = "x";
    EXPECT_EQ(NormNextWords(nullptr, out, 1), 0);
    EXPECT_STREQ(out, "");
}

// Adds nothing to its base; it gives these tests a suite name of their own while they work on the
// tpp object that the base fixture provides.
class ContextAgreementTest : public qxtest::AgreementLexiconTest {};

// Gender and number in the record come from the noun, while the returned row also depends on the
// kind. "200 casas" as a cardinal gives the feminine row; "3 casas" as an ordinal records feminine
// too but returns the masculine row. The reading becomes ordinal when an ordinal kind meets a
// noun, except for the number "0", whose reading stays unset although the noun's gender and number
// are still stored.
TEST_F(ContextAgreementTest, NextNounGivesGenderNumberAndRow) {
    struct Case {
        const char* number;
        const char* following;
        int kind;
        int row;
        int gender;
        // Named with a trailing underscore because number is already the digit string; this one is
        // the expected grammatical number.
        int number_;
        int reading;
    };
    const Case cases[] = {
        {"200", " casas", kReadKindCardinal, kFormRowFeminine, kGenderFeminine, kNumberPlural, kReadingUnset},
        {"3", " casas", kReadKindOrdinal, kFormRowMasculine, kGenderFeminine, kNumberPlural, kReadingOrdinal},
        {"1", " casa grande", kReadKindCardinal, kFormRowFeminine, kGenderFeminine, kNumberSingular, kReadingUnset},
        {"2", " carros", kReadKindCardinal, kFormRowMasculine, kGenderMasculine, kNumberPlural, kReadingUnset},
        {"2", " horas", kReadKindCardinal, kFormRowFeminine, kGenderFeminine, kNumberPlural, kReadingUnset},
        {"21", " s\xE9" "culos", kReadKindOrdinal, kFormRowMasculine, kGenderMasculine, kNumberPlural,
         kReadingOrdinal},
        {"1", " cap\xED" "tulo", kReadKindCardinal, kFormRowMasculine, kGenderMasculine, kNumberSingular,
         kReadingUnset},
        // Scale words are no nouns: the record keeps what it had.
        {"3", " mil", kReadKindCardinal, kFormRowMasculine, kGenderNone, kNumberNone, kReadingUnset},
        {"2", " bi", kReadKindCardinal, kFormRowMasculine, kGenderNone, kNumberNone, kReadingUnset},
        {"0", " casas", kReadKindOrdinal, kFormRowMasculine, kGenderFeminine, kNumberPlural, kReadingUnset},
        // Not a noun: the record keeps what it had.
        {"2", " verde", kReadKindCardinal, kFormRowMasculine, kGenderNone, kNumberNone, kReadingUnset},
        // No word follows: nothing is analysed.
        {"2", ", casas", kReadKindCardinal, kFormRowMasculine, kGenderNone, kNumberNone, kReadingUnset},
        {"2", "", kReadKindCardinal, kFormRowMasculine, kGenderNone, kNumberNone, kReadingUnset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.number) + c.following);
        AgreementRecord record{};
        // The function takes the kind by pointer, so each case hands over a local copy and the
        // const table stays untouched.
        int kind = c.kind;
        EXPECT_EQ(NormNextNounAgreement(tpp.get(), c.number, c.following, &record, &kind, nullptr), c.row);
        EXPECT_EQ(record.gender, c.gender);
        EXPECT_EQ(record.number, c.number_);
        EXPECT_EQ(record.reading, c.reading);
    }
}

// The period stops the word scan, so no noun is read and the gender already in the record decides.
// The same record serves both calls: the cardinal follows the feminine, the ordinal returns the
// masculine row in spite of it.
TEST_F(ContextAgreementTest, EarlierFeminineStillGivesTheFeminineRow) {
    AgreementRecord record{};
    record.gender = kGenderFeminine;
    int kind = kReadKindCardinal;
    EXPECT_EQ(NormNextNounAgreement(tpp.get(), "2", ". E", &record, &kind, nullptr), kFormRowFeminine);
    kind = kReadKindOrdinal;
    EXPECT_EQ(NormNextNounAgreement(tpp.get(), "2", ". E", &record, &kind, nullptr), kFormRowMasculine);
}

// The tokens "ano" and "de" before the number settle the agreement alone. Both the feminine noun
// after it and the feminine gender already in the record would lead to the feminine row, so the
// masculine result can only come from the token pair.
TEST_F(ContextAgreementTest, YearAfterAnoDeIsMasculineWithoutAnalysis) {
    ASSERT_EQ(AppendToken(tpp.get(), "ano", 0, 3, 10), kAppendOk);
    ASSERT_EQ(AppendToken(tpp.get(), "de", 4, 6, 10), kAppendOk);
    // A marker value: if the word analysis ran it would be expected to store its own word count
    // here, so finding 77 again afterwards shows that the shortcut returned before it.
    tpp->workspace->wordCount = 77;
    AgreementRecord record{};
    record.gender = kGenderFeminine;
    int kind = kReadKindCardinal;
    EXPECT_EQ(NormNextNounAgreement(tpp.get(), "2000", " casas", &record, &kind, nullptr), kFormRowMasculine);
    EXPECT_EQ(record.gender, kGenderMasculine);
    EXPECT_EQ(tpp->workspace->wordCount, 77);

    // A boundary after "de" breaks the pair: the noun is asked again.
    tpp->tokens[1].boundary = kTokenBoundaryComma;
    // Clears the masculine gender stored by the first call, so that the feminine row below has to
    // come from reading "casas".
    record = {};
    EXPECT_EQ(NormNextNounAgreement(tpp.get(), "2000", " casas", &record, &kind, nullptr), kFormRowFeminine);
}

// The flag is the default used when no noun is read: 1 gives masculine, 0 feminine. A noun wins
// over it, as " casas" with flag 1 is still feminine. In ". Casas" the period comes first, so the
// noun is not reached and the flag decides.
TEST_F(ContextAgreementTest, NounGenderFromNextFallsBackOnTheFlag) {
    struct Case {
        const char* following;
        int flag;
        int gender;
    };
    const Case cases[] = {
        {"", 1, kGenderMasculine},       {"", 0, kGenderFeminine},        {". Casas", 1, kGenderMasculine},
        {" verde", 0, kGenderFeminine},  {" verde", 1, kGenderMasculine}, {" casas", 1, kGenderFeminine},
        {" carros", 0, kGenderMasculine}, {" casa verde grande", 1, kGenderFeminine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.following) + " flag " + std::to_string(c.flag));
        // An earlier value is never kept.
        AgreementRecord record{};
        // Starts from the gender opposite to the flag's default, so in the cases without a noun a
        // function that left the field alone would fail.
        record.gender = c.flag ? kGenderFeminine : kGenderMasculine;
        record.noun_follows = 1;
        record.denominator = 1;
        EXPECT_EQ(NormNounGenderFromNext(tpp.get(), nullptr, nullptr, c.following, &record, c.flag), 0);
        EXPECT_EQ(record.gender, c.gender);
        EXPECT_EQ(record.reading, kReadingCardinal);
    }
    // Both marks are set to 1 before the call, so the zeros prove that they are cleared even when
    // no word follows.
    AgreementRecord record{};
    record.noun_follows = 1;
    record.denominator = 1;
    NormNounGenderFromNext(tpp.get(), nullptr, nullptr, "", &record, 1);
    EXPECT_EQ(record.noun_follows, 0);
    EXPECT_EQ(record.denominator, 0);
}

// A noun supplies gender and number, so "1,5 casa." is feminine singular. Without one the gender
// is masculine and the number comes from the digits: "1" is singular, "5" plural. A word the
// lexicon cannot place, such as the one with \xF8, counts as no noun.
TEST_F(ContextAgreementTest, FollowingNounOfAQuantity) {
    struct Case {
        const char* number;
        const char* following;
        int row;
        int gender;
        int number_;
    };
    const Case cases[] = {
        {"2", " casas", kFormRowFeminine, kGenderFeminine, kNumberPlural},
        {"1", " carro", kFormRowMasculine, kGenderMasculine, kNumberSingular},
        {"1,5", " casa.", kFormRowFeminine, kGenderFeminine, kNumberSingular},
        {"5", "", kFormRowMasculine, kGenderMasculine, kNumberPlural},
        {"1", "", kFormRowMasculine, kGenderMasculine, kNumberSingular},
        {"5", " d\xF8g", kFormRowMasculine, kGenderMasculine, kNumberPlural},
        {"5", ". Casas", kFormRowMasculine, kGenderMasculine, kNumberPlural},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.number) + c.following);
        AgreementRecord record{};
        // Feminine and the two ones are leftovers the call has to overwrite; the cases without a
        // noun expect masculine, and every case expects both marks at 0.
        record.gender = kGenderFeminine;
        record.denominator = 1;
        record.noun_follows = 1;
        EXPECT_EQ(NormFollowingNounAgreement(tpp.get(), c.number, c.following, &record), c.row);
        EXPECT_EQ(record.gender, c.gender);
        EXPECT_EQ(record.number, c.number_);
        EXPECT_EQ(record.reading, kReadingCardinal);
        EXPECT_EQ(record.denominator, 0);
        EXPECT_EQ(record.noun_follows, 0);
    }
}

// The number follows the numerator, not the noun, with one exception: denominator "2" gives plural
// even after a singular numerator. The gender comes from the noun when one follows directly and is
// masculine otherwise, as in " ,casas", where the comma blocks it.
TEST_F(ContextAgreementTest, FractionDenominator) {
    struct Case {
        int numeratorNumber;
        const char* denominator;
        const char* following;
        int number_;
        int gender;
    };
    const Case cases[] = {
        {kNumberSingular, "4", "", kNumberSingular, kGenderMasculine},
        {kNumberPlural, "4", "", kNumberPlural, kGenderMasculine},
        {kNumberSingular, "2", "", kNumberPlural, kGenderMasculine},
        {kNumberSingular, "3", " casa", kNumberSingular, kGenderFeminine},
        {kNumberPlural, "4", "\xA0" "carros", kNumberPlural, kGenderMasculine},
        {kNumberPlural, "4", " ,casas", kNumberPlural, kGenderMasculine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.denominator) + c.following);
        AgreementRecord numerator{};
        numerator.number = static_cast<uint8_t>(c.numeratorNumber);
        AgreementRecord out{};
        out.gender = kGenderFeminine;
        EXPECT_EQ(NormFractionNounAgreement(tpp.get(), c.denominator, c.following, &numerator, &out), 0);
        EXPECT_EQ(out.number, c.number_);
        EXPECT_EQ(out.gender, c.gender);
        EXPECT_EQ(out.denominator, 1);
        EXPECT_EQ(out.reading, kReadingOrdinal);
        // Stays 0 even in the case with " casa", because no text has been consumed yet; the next
        // test sets that up.
        EXPECT_EQ(out.noun_follows, 0);
    }
}

// The mark for a following noun needs both a noun and text already consumed: "casa" sets it,
// "verde" does not.
TEST_F(ContextAgreementTest, NounAfterAFractionInsideASentence) {
    AgreementRecord numerator{};
    AgreementRecord out{};
    tpp->consumedLength = 5;
    ASSERT_EQ(AppendToken(tpp.get(), "de", 0, 2, 10), kAppendOk);
    NormFractionNounAgreement(tpp.get(), "4", " casa", &numerator, &out);
    EXPECT_EQ(out.noun_follows, 1);
    out = {};
    NormFractionNounAgreement(tpp.get(), "4", " verde", &numerator, &out);
    EXPECT_EQ(out.noun_follows, 0);
    // The token list and the noun are those of the first call; with the consumed length back at 0
    // the mark is no longer set.
    tpp->consumedLength = 0;
    NormFractionNounAgreement(tpp.get(), "4", " casa", &numerator, &out);
    EXPECT_EQ(out.noun_follows, 0);
}

// Punctuation after the word is ignored, as "paulo," with its comma is still found, and lower case
// does not prevent a match. Null, empty, punctuation alone and a run of 30 letters all return 0
// without a failure.
TEST_F(ContextAgreementTest, KnownWords) {
    char gender = 0;
    EXPECT_EQ(NormWordGender(tpp.get(), nullptr, &gender, "Bragan\xE7" "a"), 1);
    EXPECT_EQ(NormWordGender(tpp.get(), nullptr, &gender, "Bragan\xE7" "a."), 1);
    EXPECT_EQ(NormWordGender(tpp.get(), nullptr, &gender, "verde"), 0);
    EXPECT_EQ(NormWordGender(tpp.get(), nullptr, &gender, "d\xF8g"), 0);
    EXPECT_EQ(NormWordGender(tpp.get(), nullptr, &gender, ""), 0);
    EXPECT_EQ(NormWordGender(tpp.get(), nullptr, &gender, "..."), 0);
    EXPECT_EQ(NormWordGender(tpp.get(), nullptr, &gender, nullptr), 0);
    EXPECT_EQ(NormWordGender(tpp.get(), nullptr, &gender, std::string(30, 'a').c_str()), 0);
    // Checked after the refused words, so none of them may leave a gender behind for the caller to
    // mistake for a result.
    EXPECT_EQ(gender, 0);
    // A common noun is not known; a proper one is, with its gender.
    EXPECT_EQ(NormWordGender(tpp.get(), nullptr, &gender, "casa"), 0);
    EXPECT_EQ(gender, 0);
    EXPECT_EQ(NormWordGender(tpp.get(), nullptr, &gender, "paulo,"), 1);
    EXPECT_EQ(gender, 1);
}

}  // namespace
