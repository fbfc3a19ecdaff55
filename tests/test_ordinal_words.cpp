// Portuguese ordinal words: stems, endings by gender and number, the cardinal part
// before a power of a thousand, the fraction words of the denominators 2 and 3, the
// split of the digits and the choice of the ending.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cp1252_text.h"
#include "number_words_support.h"
#include "tpp/numbers/agreement.h"
#include "tpp/numbers/ordinal_words.h"
#include "tpp/text_helpers.h"
#include "tpp/tpp_record.h"

namespace {

using qxtest::Cp1252;
using qxtest::FilledWorkText;
using qxtest::MakeRecord;
using qxtest::SpokenWords;

// One row is one call of OrdinalToWords: the raw digit text, what the agreement record holds, the
// token class, and the words expected once marks and the closing blank are taken off.
struct OrdinalCase {
    // Passed as written, so a row may carry leading zeros, grouping dots or a decimal comma: "012"
    // reads as 12 and "1.000" as 1000, while "1,5" leaves the ordinals and is read with cardinals
    // around "vírgula".
    const char* digits;
    int gender;
    int number;
    // Matters for a bare power above a thousand: with reading 0, "1000000" is "um milionésimo",
    // while the kReadingOrdinal row drops the multiplier and gives "milionésima". A bare thousand
    // has no "um" even with reading 0.
    int reading;
    int tokenClass;
    const char* ending;  // nullptr: chosen from the record
    const char* words;   // UTF-8
};

// Short names keep each table row on one line. The tests use values outside these pairs, such as 0
// or 7, for a record without a usable gender or number.
constexpr int M = kGenderMasculine;
constexpr int F = kGenderFeminine;
constexpr int S = kNumberSingular;
constexpr int P = kNumberPlural;
constexpr int kOrdinal = kTokenClassOrdinal;
constexpr int kFraction = kTokenClassFraction;

TEST(OrdinalWords, OrdinalsByGenderNumberAndClass) {
    // Below a thousand every component takes the ending, so 222 in the plural is "ducentésimos
    // vigésimos segundos". From 2000 up the multiplier is a cardinal: 12345 gives "doze", then the
    // plural "milésimos", then 345 with the record's own ending. A fraction word needs the whole
    // number to be 2 or 3, so "02" is "meio" but "1002" ends in "segundo". The 13-digit limit
    // counts digits after leading zeros, which is why the long run of zeros before a 1 still reads
    // "primeiro".
    const OrdinalCase cases[] = {
        {"1", M, S, 0, kOrdinal, nullptr, "primeiro"},
        {"2", M, S, 0, kOrdinal, nullptr, "segundo"},
        {"3", M, S, 0, kOrdinal, nullptr, "terceiro"},
        {"7", M, S, 0, kOrdinal, nullptr, "sétimo"},
        {"1", F, P, 0, kOrdinal, nullptr, "primeiras"},
        {"11", M, S, 0, kOrdinal, nullptr, "décimo primeiro"},
        {"19", M, S, 0, kOrdinal, nullptr, "décimo nono"},
        {"21", M, S, 0, kOrdinal, nullptr, "vigésimo primeiro"},
        {"22", F, S, 0, kOrdinal, nullptr, "vigésima segunda"},
        {"99", M, S, 0, kOrdinal, nullptr, "nonagésimo nono"},
        {"100", M, S, 0, kOrdinal, nullptr, "centésimo"},
        {"110", M, S, 0, kOrdinal, nullptr, "centésimo décimo"},
        {"222", M, S, 0, kOrdinal, nullptr, "ducentésimo vigésimo segundo"},
        {"222", M, P, 0, kOrdinal, nullptr, "ducentésimos vigésimos segundos"},
        {"999", F, S, 0, kOrdinal, nullptr, "nongentésima nonagésima nona"},
        {"1000", M, S, 0, kOrdinal, nullptr, "milésimo"},
        {"1001", M, S, 0, kOrdinal, nullptr, "milésimo primeiro"},
        {"1100", M, S, 0, kOrdinal, nullptr, "milésimo centésimo"},
        {"1234", M, S, 0, kOrdinal, nullptr, "milésimo ducentésimo trigésimo quarto"},
        // After a multiplier above one the ordinal scale word is plural and the
        // multiplier takes the ending's gender.
        {"2000", M, S, 0, kOrdinal, nullptr, "dois milésimos"},
        {"2001", M, S, 0, kOrdinal, nullptr, "dois milésimos primeiro"},
        {"10000", M, S, 0, kOrdinal, nullptr, "dez milésimos"},
        {"12345", M, S, 0, kOrdinal, nullptr, "doze milésimos trecentésimo quadragésimo quinto"},
        {"2000", F, P, 0, kOrdinal, nullptr, "duas milésimas"},
        {"2000", F, S, 0, kOrdinal, nullptr, "duas milésimas"},
        {"200000", F, S, 0, kOrdinal, nullptr, "duzentas milésimas"},
        {"21000", M, S, 0, kOrdinal, nullptr, "vinte e um milésimos"},
        {"5000000", M, S, 0, kOrdinal, nullptr, "cinco milionésimos"},
        {"1000000", M, S, 0, kOrdinal, nullptr, "um milionésimo"},
        {"1000000000", M, S, 0, kOrdinal, nullptr, "um bilionésimo"},
        {"1000000", F, S, kReadingOrdinal, kOrdinal, nullptr, "milionésima"},
        {"1001000", M, S, 0, kOrdinal, nullptr, "um milionésimo e milésimo"},
        {"0", M, S, 0, kOrdinal, nullptr, ""},
        {"00", M, S, 0, kOrdinal, nullptr, ""},
        {"", M, S, 0, kOrdinal, nullptr, ""},
        {"abc", M, S, 0, kOrdinal, nullptr, ""},
        {"012", M, S, 0, kOrdinal, nullptr, "décimo segundo"},
        {"1.000", M, S, 0, kOrdinal, nullptr, "milésimo"},
        {"1,5", M, S, 0, kOrdinal, nullptr, "um vírgula cinco"},
        {"1,2", F, S, 0, kOrdinal, nullptr, "uma vírgula duas"},
        // Fractions: the denominators 2 and 3 by their own words, the others by stems.
        {"2", M, S, 0, kFraction, nullptr, "meio"},
        {"3", M, S, 0, kFraction, nullptr, "terço"},
        {"4", M, S, 0, kFraction, nullptr, "quarto"},
        {"10", M, S, 0, kFraction, nullptr, "décimo"},
        {"2", F, P, 0, kFraction, nullptr, "meias"},
        {"3", F, P, 0, kFraction, nullptr, "terças"},
        {"3", F, S, 0, kFraction, nullptr, "terça"},
        {"2", M, P, 0, kFraction, nullptr, "meios"},
        {"02", M, S, 0, kFraction, nullptr, "meio"},
        {"12", M, S, 0, kFraction, nullptr, "décimo segundo"},
        {"1002", M, S, 0, kFraction, nullptr, "milésimo segundo"},
        {"2", M, S, 0, kOrdinal, nullptr, "segundo"},
        // An ending given by the caller stands for every component.
        {"1", M, S, 0, kOrdinal, "as", "primeiras"},
        {"21", M, S, 0, kOrdinal, "as", "vigésimas primeiras"},
        {"3000", M, S, 0, kOrdinal, "a", "três milésimas"},
        {"21", M, S, 0, kOrdinal, "", "vigésimo primeiro"},
        // More than 13 digits are read digit by digit, like a cardinal.
        {"12345678901234", M, S, 0, kOrdinal, nullptr,
         "um dois três quatro cinco seis sete oito nove zero um dois três quatro"},
        {"000000000000000000000000000000001", M, S, 0, kOrdinal, nullptr, "primeiro"},
    };
    for (const OrdinalCase& c : cases) {
        // Several rows share the same digits, so gender, number and class are needed to tell which
        // one failed.
        SCOPED_TRACE(std::string(c.digits) + " gender " + std::to_string(c.gender) + " number " +
                     std::to_string(c.number) + " class " + std::to_string(c.tokenClass));
        // A new record for each row, because the call writes default gender and number back into
        // it and would otherwise influence the next row.
        AgreementRecord record = MakeRecord(c.gender, c.number, c.reading);
        std::vector<char> work = FilledWorkText(0);
        // The result is 1 for "0" and "abc" too, so it does not vouch that the input was a usable
        // number.
        EXPECT_EQ(OrdinalToWords(work.data(), c.digits, c.ending, 0, &record, 0, c.tokenClass), 1);
        // The work text is in code page 1252, so the UTF-8 expectation is converted before the two
        // are compared.
        EXPECT_EQ(SpokenWords(work.data()), Cp1252(c.words));
    }
}

// The ending of a record without gender or number is the masculine singular one,
// and the caller's record is left holding it; the form row is not consulted.
TEST(OrdinalWords, RecordWithoutGenderOrNumber) {
    // Gender and number are defaulted separately: a feminine record without number keeps its
    // gender and gives "quinta", and a plural one without gender gives "quintos". Values out of
    // range, as in the 7 and 9 row, count as absent.
    const struct {
        int gender;
        int number;
        int tokenClass;
        const char* words;
        int genderAfter;
        int numberAfter;
    } cases[] = {
        {0, 0, kOrdinal, "quinto", M, S},
        {7, 9, kOrdinal, "quinto", M, S},
        {F, 0, kOrdinal, "quinta", F, S},
        {0, P, kOrdinal, "quintos", M, P},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.gender) + "/" + std::to_string(c.number));
        AgreementRecord record = MakeRecord(c.gender, c.number);
        std::vector<char> work = FilledWorkText(0);
        // The feminine form row is passed on purpose: if it had a say, the first row would read
        // "quinta" instead of "quinto".
        EXPECT_EQ(OrdinalToWords(work.data(), "5", nullptr, kFormRowFeminine, &record, 0, c.tokenClass), 1);
        EXPECT_EQ(SpokenWords(work.data()), Cp1252(c.words));
        EXPECT_EQ(record.gender, c.genderAfter);
        EXPECT_EQ(record.number, c.numberAfter);
    }
    // A null record is accepted and reads like a masculine singular one. The scale word is plural
    // all the same, because the multiplier is two.
    std::vector<char> work = FilledWorkText(0);
    EXPECT_EQ(OrdinalToWords(work.data(), "2000", nullptr, 0, nullptr, 0, kOrdinal), 1);
    EXPECT_EQ(SpokenWords(work.data()), Cp1252("dois milésimos"));
}

// Stems and scale words carry the mark, fraction words do not; a blank follows the
// fraction word, so a later word stands apart from it.
TEST(OrdinalWords, MarksAndBlanks) {
    AgreementRecord record = MakeRecord(M, S);
    std::vector<char> work = FilledWorkText(0);
    ASSERT_EQ(OrdinalToWords(work.data(), "2001", nullptr, 0, &record, 0, kOrdinal), 1);
    // The first literal is split after the mark because "d" is a hexadecimal digit and would be
    // taken into the escape. The cardinal multiplier carries the mark as well.
    EXPECT_STREQ(work.data(), "\x90" "dois \x90mil\xE9simos \x90primeiro ");

    work = FilledWorkText(0);
    ASSERT_EQ(OrdinalToWords(work.data(), "2", nullptr, 0, &record, 0, kFraction), 1);
    // AppendWord puts no blank in front of its word, so without the one written after "meio" the
    // text would run together as "meiode ".
    ASSERT_EQ(AppendWord(work.data(), "de"), 1);
    EXPECT_STREQ(work.data(), "meio de ");
}

// The leading part is the number with its last three digits set to zero, and the rest is those
// three digits without leading zeros: 1200500 gives 1200000 and 500. When the last three are all
// zero, the rest is the power of a thousand that closes the number, so 21000 gives 1000 and
// 5000000 gives 1000000. A number below a thousand goes wholly into the rest.
TEST(OrdinalWords, SplitAtAPowerOfAThousand) {
    const struct {
        const char* digits;
        int result;
        const char* leading;
        const char* rest;
    } cases[] = {
        {"", 1, "", "0"},
        {"000", 1, "", "0"},
        {"x", 1, "", "0"},
        {"12", 1, "", "12"},
        {"012", 1, "", "12"},
        {"100", 1, "", "100"},
        {"1000", 1, "1000", "1000"},
        {"1002", 1, "1000", "2"},
        {"1100", 1, "1000", "100"},
        {"1234", 1, "1000", "234"},
        {"10000", 1, "10000", "1000"},
        {"21000", 1, "21000", "1000"},
        {"1200500", 1, "1200000", "500"},
        {"5000000", 1, "5000000", "1000000"},
        {"50000000", 1, "50000000", "1000000"},
        {"1.000", 1, "1000", "1000"},
        {"0012345", 1, "12000", "345"},
        {"12345678901234567890123456789", 1, "12345678901234567890123456000", "789"},
        {"100000000000000000000000000000", 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        // Both buffers start with other text, so a call that leaves one of them untouched fails
        // the comparison, also in the row whose result is 0.
        char leading[kOrdinalPartSize] = "junk";
        char rest[kOrdinalPartSize] = "junk";
        EXPECT_EQ(NormSplitPowerOfThousand(c.digits, leading, rest), c.result);
        EXPECT_STREQ(leading, c.leading);
        EXPECT_STREQ(rest, c.rest);
    }
}

// The fraction class sets 2 and 3 apart only as whole denominators: "03" counts as 3, but "23" and
// "4" take the stem ending just as an ordinal does.
TEST(OrdinalWords, EndingFromRecordAndClass) {
    const struct {
        const char* digits;
        int gender;
        int number;
        int tokenClass;
        const char* ending;
    } cases[] = {
        {"5", M, S, kOrdinal, "o"},     {"5", F, S, kOrdinal, "a"},   {"5", M, P, kOrdinal, "os"},
        {"5", F, P, kOrdinal, "as"},    {"2", F, P, kFraction, ""},   {"3", M, S, kFraction, ""},
        {"03", M, S, kFraction, ""},    {"4", F, S, kFraction, "a"},  {"2", F, S, kOrdinal, "a"},
        {"23", M, S, kFraction, "o"},   {"0", 0, 3, kOrdinal, "o"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.digits) + " class " + std::to_string(c.tokenClass));
        AgreementRecord record = MakeRecord(c.gender, c.number);
        char ending[kOrdinalEndingSize] = "junk";
        NormOrdinalIndicator(ending, c.digits, &record, c.tokenClass);
        EXPECT_STREQ(ending, c.ending);
    }
    char ending[kOrdinalEndingSize] = "junk";
    // Without a record the ending is the masculine singular one, as for a record whose gender and
    // number are unusable.
    NormOrdinalIndicator(ending, "5", nullptr, kOrdinal);
    EXPECT_STREQ(ending, "o");
}

// The denominator is compared as exact text, so "02" is not recognised here and leading zeros must
// be gone before the call. Nor is a missing gender defaulted to masculine: gender 0 gives "meia",
// so a caller that wants "meio" has to fill in the record first. A missing number gives the
// singular.
TEST(OrdinalWords, FractionDenominatorWords) {
    const struct {
        int tokenClass;
        const char* rest;
        int gender;
        int number;
        int result;
        // The cedilla is the single byte E7. The literal for "terça" is split after it because the
        // "a" that follows would be read as part of the escape.
        const char* bytes;
    } cases[] = {
        {kFraction, "2", M, S, kFractionWordWritten, "meio "},
        {kFraction, "2", 0, S, kFractionWordWritten, "meia "},
        {kFraction, "3", M, P, kFractionWordWritten, "ter\xE7os "},
        {kFraction, "3", F, 0, kFractionWordWritten, "ter\xE7" "a "},
        {kFraction, "4", M, S, kFractionWordNone, ""},
        {kFraction, "02", M, S, kFractionWordNone, ""},
        {kFraction, "2000", M, S, kFractionWordNone, ""},
        {kOrdinal, "2", M, S, kFractionWordNone, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rest) + " class " + std::to_string(c.tokenClass));
        const AgreementRecord record = MakeRecord(c.gender, c.number);
        std::vector<char> work = FilledWorkText(0);
        EXPECT_EQ(NormFractionDenominator(c.tokenClass, c.rest, work.data(), "", &record), c.result);
        EXPECT_STREQ(work.data(), c.bytes);
    }
    std::vector<char> work = FilledWorkText(0);
    // A null record gives the masculine word, unlike a record with gender 0, which gives the
    // feminine one.
    EXPECT_EQ(NormFractionDenominator(kFraction, "2", work.data(), "", nullptr), kFractionWordWritten);
    EXPECT_STREQ(work.data(), "meio ");
    // "meio" and its blank take 5 bytes.
    work = FilledWorkText(kWorkTextSize - 1 - 5);
    // One byte is kept for the terminator, so this fill leaves exactly the 5 that are needed and
    // the word still fits.
    EXPECT_EQ(NormFractionDenominator(kFraction, "2", work.data(), "", nullptr), kFractionWordWritten);
    work = FilledWorkText(kWorkTextSize - 1 - 4);
    EXPECT_EQ(NormFractionDenominator(kFraction, "2", work.data(), "", nullptr), kFractionWordNoRoom);
    // With 4 bytes left nothing is written, not even part of the word. The bounded length check
    // stays within the buffer even if the terminator were lost.
    EXPECT_EQ(strnlen(work.data(), work.size()), static_cast<size_t>(kWorkTextSize - 1 - 4));
}

// The result is the number of characters stored, not the length of the source: "abcdef" into 4
// bytes stores 3 and a terminator. A null source clears the target.
TEST(OrdinalWords, CopyIsBounded) {
    char small[4] = "zzz";
    EXPECT_EQ(NormCopy(small, sizeof small, "os"), 2);
    EXPECT_STREQ(small, "os");
    EXPECT_EQ(NormCopy(small, sizeof small, "abcdef"), 3);
    EXPECT_STREQ(small, "abc");
    EXPECT_EQ(NormCopy(small, sizeof small, nullptr), 0);
    EXPECT_STREQ(small, "");
}

// A full work text stops every reading with 0: the comma reading and the
// digit-by-digit reading included.
TEST(OrdinalWords, FullWorkText) {
    // Each entry takes another route through the reading: a plain stem, a multiplier with scale
    // word, the comma, digit by digit, and the fraction word for 3.
    const char* digits[] = {"1", "2001", "1,5", "12345678901234", "3"};
    for (const char* d : digits) {
        // The fills leave room for 2, 1 and 0 characters beside the terminator, too little for the
        // first word of any entry.
        for (int fill = kWorkTextSize - 3; fill < kWorkTextSize; ++fill) {
            SCOPED_TRACE(std::string(d) + " filled to " + std::to_string(fill));
            AgreementRecord record = MakeRecord(F, P);
            std::vector<char> work = FilledWorkText(fill);
            EXPECT_EQ(OrdinalToWords(work.data(), d, nullptr, 0, &record, 0, kFraction), 0);
            // The length must be unchanged, so a word that does not fit leaves no fragment behind.
            EXPECT_EQ(strnlen(work.data(), work.size()), static_cast<size_t>(fill));
        }
    }
    AgreementRecord record = MakeRecord(M, S);
    // A null work text is answered with 0 as well, the same result as a full one.
    EXPECT_EQ(OrdinalToWords(nullptr, "1", nullptr, 0, &record, 0, kOrdinal), 0);
}

}  // namespace
