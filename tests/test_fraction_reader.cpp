// Fractions and arithmetic: n/m read as a Portuguese fraction with a whole number
// before it and the vulgar-fraction characters, the refusals that leave n/m to
// other readers, the street form, and chains of numbers and operators.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "analysis/lexicon.h"
#include "morph_lexicon.h"
#include "runtime/db_directory.h"
#include "tpp/numbers/agreement.h"
#include "tpp/readers/fraction_reader.h"
#include "tpp/recogniser_chain.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

namespace {

// Checks how n/m and chains of numbers and operators become Portuguese words. FractionTest loads a
// lexicon for gender agreement, plants the preceding words both as tokens and as text, and calls
// ReadFraction or ReadArithmetic on the expression. Both return the bytes they took, -1 when the
// expression is not theirs, or 0 when the token list is full. The plain tests call the helper
// functions directly, with no lexicon loaded by them. The last test sends whole sentences through
// ProcessTppText, where the chain itself has to settle on the right reader.
struct TppDeleter {
    void operator()(TPP* tpp) const { FreeTppStruct(tpp); }
};
using Tpp = std::unique_ptr<TPP, TppDeleter>;

// Joins the tokens from the given index with single blanks. Passing the count from before a call
// leaves out the planted words; if nothing was added the result is empty.
std::string Words(const TPP& tpp, int from = 0) {
    std::string s;
    for (int i = from; i < tpp.tokenCount; ++i) {
        if (i > from) s += ' ';
        s += tpp.tokens[i].text;
    }
    return s;
}

// The text as a chain would hand it over: the words before the expression (as
// tokens and as text), then the expression at its offset.
struct Placed {
    std::string text;
    int32_t offset;
};

// "lei" and "10/20" become "lei 10/20" with offset 4. With no words before it the expression
// starts at 0 and gets no blank in front.
Placed Place(const std::string& before, const std::string& expression) {
    return {before.empty() ? expression : before + " " + expression,
            static_cast<int32_t>(before.empty() ? 0 : before.size() + 1)};
}

void AppendWords(TPP* tpp, const std::string& words) {
    if (words.empty()) return;
    // The planted words get a span starting at 0, which lets the tests tell them from the tokens
    // of an expression that follows them.
    ASSERT_EQ(AppendTokens(tpp, words.c_str(), 0, static_cast<int32_t>(words.size()), 10), 1);
}

// The lexicon and its directory are process-wide state, so SetUp clears what may be loaded and
// TearDown clears it again for the tests that follow.
class FractionTest : public ::testing::Test {
protected:
    qxtest::TempDir dir;
    Tpp tpp{CreateTppStruct()};
    void SetUp() override {
        qxtest::UnloadAll();
        // Agreement needs the nouns: "1/2 hora" is "meia" only because "hora" is known as
        // feminine.
        ASSERT_TRUE(qxtest::LoadAgreementLexicon(dir.path()));
        SetTppParenthesisCharNumber(tpp.get(), 1);
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the dictionary is released while the
        // temporary directory still exists.
        FreeFtaTextAnalDic();
        ClearDbDirectory();
    }
    // Reads the expression after the words; the result, with the words written
    // after those of `before` in *words.
    int32_t Read(int32_t (*reader)(TPP*, TokenSpan*, const char*, int32_t), const std::string& before,
                 const std::string& expression, std::string* words) {
        ClearTppTokenList(tpp.get());
        AppendWords(tpp.get(), before);
        // Counted after the words before the expression are in, so the tokens from here on come
        // from the reader.
        const int count = tpp->tokenCount;
        const Placed p = Place(before, expression);
        TokenSpan span{};
        // The pointer goes into the whole text, not to a copy of the expression, because
        // ReadFraction also depends on the byte just before its start.
        const int32_t result = reader(tpp.get(), &span, p.text.c_str() + p.offset, p.offset);
        *words = Words(*tpp, count);
        // Each word carries the span of the whole expression: for "2 1/2" the tokens "dois", "e"
        // and "meio" all run from 0 to 5.
        for (int i = count; i < tpp->tokenCount; ++i) {
            EXPECT_EQ(tpp->tokens[i].start, p.offset);
            EXPECT_EQ(tpp->tokens[i].end, p.offset + result);
            // Fraction words are never flagged as number words.
            if (reader == ReadFraction) {
                EXPECT_EQ(tpp->tokens[i].numberWord, 0);
            }
        }
        return result;
    }
};

TEST_F(FractionTest, ReadsFractions) {
    struct Case {
        const char* before;
        const char* text;
        int consumed;
        const char* words;
    };
    // Gender comes from the noun behind, which is looked at but not consumed: "2/3 casas" takes 3
    // bytes and gives "duas ter\xE7" "as". Denominators such as 4, 10, 100 and 1000 have a word of
    // their own, while 11, 12 and 30 are read as a number followed by "avos". A whole number in
    // front is joined with "e". A minus after the fraction does not stop the reading, unlike the
    // plus in the next test.
    const Case cases[] = {
        {"", "1/2", 3, "meio"},
        {"", "1/2 hora", 3, "meia"},
        {"", "1/3", 3, "um ter\xE7o"},
        {"", "2/3", 3, "dois ter\xE7os"},
        {"", "2/3 casas", 3, "duas ter\xE7" "as"},
        {"", "2 1/3 casas", 5, "duas e uma ter\xE7" "a"},
        {"", "21/30 casas", 5, "vinte e uma trinta avos"},
        {"", "1/4", 3, "um quarto"},
        {"", "3/4", 3, "tr\xEAs quartos"},
        {"", "7/10", 4, "sete d\xE9" "cimos"},
        {"", "5/12", 4, "cinco doze avos"},
        {"", "1/11", 4, "um onze avos"},
        {"", "1/100", 5, "um cent\xE9simo"},
        {"", "1/1000", 6, "um mil\xE9simo"},
        {"", "3/1000000", 9, "tr\xEAs milion\xE9simos"},
        {"", "2 1/2", 5, "dois e meio"},
        {"", "2\xBD", 2, "dois e meio"},
        {"", "2 \xBD", 3, "dois e meio"},
        {"", "\xBD", 1, "meio"},
        {"", "\xBC", 1, "um quarto"},
        {"", "\xBE", 1, "tr\xEAs quartos"},
        {"", "10 3/4", 6, "dez e tr\xEAs quartos"},
        {"lei", "1/2", 3, "meio"},  // a denominator of 2 or 3 is always a fraction
        {"lei", "2/3", 3, "dois ter\xE7os"},
        {"casa de", "1/4", 3, "um quarto"},
        {"", "1/2-3", 3, "meio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + "|" + c.text);
        std::string words;
        EXPECT_EQ(Read(ReadFraction, c.before, c.text, &words), c.consumed);
        EXPECT_EQ(words, c.words);
        for (int i = 0; i < tpp->tokenCount; ++i) {
            // Skips the planted words, which start at 0. Without words before it the expression
            // itself starts at 0, so then every token is checked.
            if (tpp->tokens[i].start > 0 || std::string(c.before).empty()) {
                EXPECT_EQ(tpp->tokens[i].classCode, kTokenClassFraction);
            }
        }
    }
}

TEST_F(FractionTest, LeavesWhatIsNoFraction) {
    struct Case {
        const char* before;
        const char* text;
    };
    // Refusals by size, by leading zeros, by context and by what follows. The law word is matched
    // in any case and within five tokens: in "LEI a b c d" it is the fifth from the end and still
    // counts. An arithmetic sign behind the fraction leaves the whole chain to ReadArithmetic.
    const Case cases[] = {
        {"", "5/3"},       // denominator below the numerator
        {"", "0/5"},       // a group starting with zero
        {"", "1/05"},
        {"lei", "10/20"},  // a law word among the last five tokens
        {"Decreto-Lei n", "10/20"},
        {"LEI a b c d", "10/20"},
        {"\xE1udio", "1/4"},
        {"", "1/2 + 3"},   // an arithmetic sign after it, or after one blank
        {"", "1/2+3"},
        {"", "1/2=x"},
        {"", "10/2/5"},    // more than two groups
        {"", "12"},
        {"", "2 5"},
        {"", "2 x"},
        {"", "/5"},
        {"", "1/"},
        {"", "casa"},
        {"", ""},
        {"", "1/2\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + "|" + c.text);
        std::string words;
        // A refusal must also add no tokens, since another reader may then take the same text.
        EXPECT_EQ(Read(ReadFraction, c.before, c.text, &words), -1);
        EXPECT_EQ(words, "");
    }
    // A law word five tokens back still counts, six back no longer.
    std::string words;
    EXPECT_EQ(Read(ReadFraction, "lei a b c d e", "10/20", &words), 5);
    EXPECT_EQ(words, "dez vinte avos");
}

TEST_F(FractionTest, NeedsABlankOrParenthesisBefore) {
    ClearTppTokenList(tpp.get());
    AppendWords(tpp.get(), "a");
    TokenSpan span{};
    // Written by hand because Place puts a blank before the expression, and here the byte before
    // it is the point.
    const char* glued = "a1/2";
    EXPECT_EQ(ReadFraction(tpp.get(), &span, glued + 1, 1), -1);
    const char* bracketed = "a (1/2)";
    // Starts at index 3, just behind the parenthesis. The 3 bytes are "1/2"; the closing
    // parenthesis is left.
    EXPECT_EQ(ReadFraction(tpp.get(), &span, bracketed + 3, 3), 3);
    EXPECT_EQ(Words(*tpp, 1), "meio");
}

TEST_F(FractionTest, StreetForm) {
    struct Case {
        const char* before;
        const char* text;
        const char* words;
    };
    // Both numbers are read as plain numbers around "barra", and this goes before the fraction
    // reading, even for 1/2. The street word may stand up to five words away on either side:
    // "alameda" as the fifth word behind counts, "rua" as the sixth does not, and the text falls
    // back to "doze trinta avos".
    const Case cases[] = {
        {"rua", "10/20", "dez barra vinte"},
        {"Avenida Paulista", "1/2", "um barra dois"},
        {"", "12/30 da Travessa", "doze barra trinta"},
        {"", "12/30 a b c d alameda", "doze barra trinta"},
        {"", "12/30 a b c d e rua", "doze trinta avos"},
        {"rua a b c d e", "12/30", "doze trinta avos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + "|" + c.text);
        std::string words;
        EXPECT_GT(Read(ReadFraction, c.before, c.text, &words), 0);
        EXPECT_EQ(words, c.words);
    }
}

TEST_F(FractionTest, FullListStops) {
    ClearTppTokenList(tpp.get());
    for (int i = 0; i < kTppTokenCapacity; ++i) ASSERT_EQ(AppendToken(tpp.get(), "x", 0, 1, 10), kAppendOk);
    const char* text = "x 1/2";
    TokenSpan span{};
    // Here 0 differs from the -1 of a refusal: the text is a fraction, but no token fits. The
    // blank in "x 1/2" is needed so that the reader gets as far as appending.
    EXPECT_EQ(ReadFraction(tpp.get(), &span, text + 2, 2), 0);
    EXPECT_EQ(ReadArithmetic(tpp.get(), &span, "2 + 3", 0), 0);
}

TEST(NormNumberAgreement, MasculineSingularBelowTwo) {
    struct Case {
        const char* number;
        uint8_t number_;
    };
    // Only the values zero and one, or no digits at all, are singular. The last number has 23
    // digits, more than 64 bits hold, and must still come out plural.
    const Case cases[] = {{"0", kNumberSingular}, {"1", kNumberSingular}, {"2", kNumberPlural},
                          {"10", kNumberPlural},  {"", kNumberSingular},  {"99999999999999999999999", kNumberPlural}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Starts as feminine, so masculine afterwards shows that the call wrote the field.
        AgreementRecord r{kGenderFeminine, 0, 1, kReadingOrdinal, 1};
        EXPECT_EQ(NormNumberAgreement(nullptr, c.number, "", &r), kFormRowMasculine);
        EXPECT_EQ(r.gender, kGenderMasculine);
        EXPECT_EQ(r.number, c.number_);
        EXPECT_EQ(r.denominator, 0);
    }
    // The record is optional; the form row is returned without it.
    EXPECT_EQ(NormNumberAgreement(nullptr, "1", "", nullptr), kFormRowMasculine);
}

TEST(NormAppendFraction, DenominatorWords) {
    struct Case {
        int64_t numerator;
        int64_t denominator;
        uint8_t gender;
        int result;
        const char* words;
    };
    // Only the denominator is written, with a blank behind it: 5/12 gives the words for "doze
    // avos" and no "cinco". The plural follows the numerator, as the record says singular in each
    // row: 1/3 and 2/3 differ by the s alone. A result of 0 with no text marks the denominators
    // this function does not write, among them 4, 10, 100 and 1000, and an improper 3/2.
    const Case cases[] = {
        {1, 2, kGenderMasculine, 1, "meio "},
        {1, 2, kGenderFeminine, 1, "meia "},
        {1, 3, kGenderMasculine, 1, "ter\xE7o "},
        {1, 3, kGenderFeminine, 1, "ter\xE7" "a "},
        {2, 3, kGenderMasculine, 1, "ter\xE7os "},
        {2, 3, kGenderFeminine, 1, "ter\xE7" "as "},
        {5, 12, kGenderMasculine, 1, "\x90" "doze avos "},
        {1, 22, kGenderFeminine, 1, "vinte  e \x90" "duas avos "},
        {1, 4, kGenderMasculine, 0, ""},
        {3, 2, kGenderMasculine, 0, ""},
        {1, 10, kGenderMasculine, 0, ""},
        {1, 100, kGenderMasculine, 0, ""},
        {1, 1000, kGenderMasculine, 0, ""},
        {1, 1000000, kGenderMasculine, 0, ""},
        {0, 2, kGenderMasculine, 0, ""},
        {1, 0, kGenderMasculine, 0, ""},
        {1, INT64_MAX, kGenderMasculine, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.numerator) + "/" + std::to_string(c.denominator));
        char out[kWorkTextSize] = "";
        const AgreementRecord r{c.gender, kNumberSingular, 0, kReadingOrdinal, 1};
        EXPECT_EQ(NormAppendFraction(nullptr, out, 0, c.numerator, c.denominator, 0, &r), c.result);
        EXPECT_STREQ(out, c.words);
    }
    char out[kWorkTextSize] = "";
    // Without a record there is no gender to choose "meio" or "meia" by, and nothing is written.
    EXPECT_EQ(NormAppendFraction(nullptr, out, 0, 1, 2, 0, nullptr), 0);
    // A word that does not fit leaves the text as it was.
    std::string full(kWorkTextSize - 3, 'a');
    std::strcpy(out, full.c_str());
    const AgreementRecord r{kGenderMasculine, kNumberSingular, 0, 0, 1};
    // Two characters are free before the closing zero, while "meio " needs five.
    EXPECT_EQ(NormAppendFraction(nullptr, out, 0, 1, 2, 0, &r), 0);
    EXPECT_EQ(std::string(out), full);
    // The "avos" form consists of several words, and none of them may stay behind when they do not
    // all fit.
    EXPECT_EQ(NormAppendFraction(nullptr, out, 0, 5, 12, 0, &r), 0);
    EXPECT_EQ(std::string(out), full);
}

TEST(NormSlashNotFraction, DenominatorAndLawWords) {
    Tpp tpp(CreateTppStruct());
    // A result of 1 means no fraction. The denominator has to be smaller than the numerator for
    // that: 5/3 is turned down, 3/3 is not.
    EXPECT_EQ(NormSlashNotFraction(tpp.get(), "5", "3"), 1);
    EXPECT_EQ(NormSlashNotFraction(tpp.get(), "3", "3"), 0);
    EXPECT_EQ(NormSlashNotFraction(tpp.get(), "10", "20"), 0);
    AppendWords(tpp.get(), "o \xC0udio");
    // The same 10/20 passed while the list was empty; the planted word alone changes the answer.
    EXPECT_EQ(NormSlashNotFraction(tpp.get(), "10", "20"), 1);
    // Denominators 2 and 3 are exempt from the law words, but not from the size rule: 3/2 is still
    // turned down below.
    EXPECT_EQ(NormSlashNotFraction(tpp.get(), "1", "2"), 0);
    EXPECT_EQ(NormSlashNotFraction(tpp.get(), "2", "3"), 0);
    EXPECT_EQ(NormSlashNotFraction(tpp.get(), "3", "2"), 1);
}

TEST(NormIsOneTwo, OnlyOneHalf) {
    EXPECT_EQ(NormIsOneTwo("1", "2"), 1);
    // The digits are compared as they stand, so 2/4 is not reduced to one half.
    EXPECT_EQ(NormIsOneTwo("2", "4"), 0);
    EXPECT_EQ(NormIsOneTwo("1", "3"), 0);
    EXPECT_EQ(NormIsOneTwo("", "2"), 0);
    EXPECT_EQ(NormIsOneTwo("1", "2x"), 0);
}

TEST(NormNearStreetWord, TokensBeforeAndWordsAfter) {
    Tpp tpp(CreateTppStruct());
    EXPECT_EQ(NormNearStreetWord(tpp.get(), " da rua"), 1);
    // The byte pairs here and in the next check separate words just as a blank does.
    EXPECT_EQ(NormNearStreetWord(tpp.get(), "\x9D\x8F" "RUA"), 1);
    EXPECT_EQ(NormNearStreetWord(tpp.get(), " a\x9D\x8D" "avenida"), 1);
    // Whole words only: a comma or an "s" attached to "rua" prevents the match.
    EXPECT_EQ(NormNearStreetWord(tpp.get(), " rua,"), 0);
    EXPECT_EQ(NormNearStreetWord(tpp.get(), " ruas"), 0);
    EXPECT_EQ(NormNearStreetWord(tpp.get(), " a b c d e rua"), 0);
    // A single word of 43 letters that merely ends in "rua" must not match.
    EXPECT_EQ(NormNearStreetWord(tpp.get(), (" " + std::string(40, 'x') + "rua").c_str()), 0);
    EXPECT_EQ(NormNearStreetWord(tpp.get(), nullptr), 0);
    AppendWords(tpp.get(), "na Alameda");
    // The tokens before are enough; the text behind may be empty.
    EXPECT_EQ(NormNearStreetWord(tpp.get(), ""), 1);
}

TEST(NormUnitIsSlash, OneRunOfSlashes) {
    EXPECT_EQ(NormUnitIsSlash(1, 3), 1);
    // Two operators in the chain are already too many, even if the row is that of the slash.
    EXPECT_EQ(NormUnitIsSlash(2, 3), 0);
    EXPECT_EQ(NormUnitIsSlash(1, kOperatorMinusRow), 0);
    // The rows -1 and kOperatorWordCount lie just outside the table and must give 0.
    EXPECT_EQ(NormUnitIsSlash(1, -1), 0);
    EXPECT_EQ(NormUnitIsSlash(1, kOperatorWordCount), 0);
}

TEST(OperatorWordTable, FoundByItsKeys) {
    for (int i = 0; i < kOperatorWordCount; ++i) {
        SCOPED_TRACE(OperatorWordTable[i].key);
        // Each key has to lead back to its own row. Two rows with the same key would fail, since
        // one lookup returns a single row.
        EXPECT_EQ(SearchKeyTable120(OperatorWordTable, OperatorWordTable[i].key, kOperatorWordCount, 0), i);
    }
    // Ties the constant to its row: a row inserted before it would shift "menos" and leave the
    // constant pointing elsewhere.
    EXPECT_STREQ(OperatorWordTable[kOperatorMinusRow].text, "menos");
}

TEST_F(FractionTest, ReadsArithmetic) {
    struct Case {
        const char* before;
        const char* text;
        int consumed;
        const char* words;
    };
    // Once another operator is in the chain a slash means division, as in 10/2+1. A blank may
    // group thousands, so "1 000" is "mil", and a leading zero is accepted in the decimal "0,5".
    // Two-character operators are read as one. Blanks and words behind the last number are not
    // consumed: "2 + 3 = 5  casa" still takes 9 bytes. A chain of minus signs alone needs a token
    // before it, while "5-3+1" does not.
    const Case cases[] = {
        {"", "2 + 3 = 5", 9, "dois mais tr\xEAs igual a cinco"},
        {"", "2 + 3 = 5  casa", 9, "dois mais tr\xEAs igual a cinco"},
        {"", "3 x 4", 5, "tr\xEAs vezes quatro"},
        {"", "3x4", 3, "tr\xEAs vezes quatro"},
        {"", "2*3", 3, "dois vezes tr\xEAs"},
        {"", "3 <= 5", 6, "tr\xEAs menor ou igual a cinco"},
        {"", "3>=5", 4, "tr\xEAs maior ou igual a cinco"},
        {"", "7 > 2", 5, "sete maior que dois"},
        {"", "1 < 2", 5, "um menor que dois"},
        {"", "10/2+1", 6, "dez dividido por dois mais um"},
        {"", "0,5 + 3", 7, "zero v\xEDrgula cinco mais tr\xEAs"},
        {"", "1 000 + 2", 9, "mil mais dois"},
        {"x", "5-3", 3, "cinco menos tr\xEAs"},
        {"x", "5-3  ", 3, "cinco menos tr\xEAs"},
        {"x", "5-3-1", 5, "cinco menos tr\xEAs menos um"},
        {"", "5-3+1", 5, "cinco menos tr\xEAs mais um"},
        {"", "2 + 3 xis", 5, "dois mais tr\xEAs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + "|" + c.text);
        std::string words;
        EXPECT_EQ(Read(ReadArithmetic, c.before, c.text, &words), c.consumed);
        EXPECT_EQ(words, c.words);
        for (int i = 0; i < tpp->tokenCount; ++i) {
            if (tpp->tokens[i].start > 0 || std::string(c.before).empty()) {
                EXPECT_EQ(tpp->tokens[i].classCode, kTokenClassArithmetic);
            }
        }
    }
}

TEST_F(FractionTest, LeavesWhatIsNoArithmetic) {
    struct Case {
        const char* before;
        const char* text;
    };
    // Chains of slashes alone are left to other readers. There are no signed numbers, so a chain
    // has to begin with a digit, and a blank inside "<=" breaks it into two operators. The pair
    // "5-3" and "5-3 casa" shows both conditions on a chain with only minus signs: tokens before
    // it, and nothing but whitespace behind.
    const Case cases[] = {
        {"", "10/2/5"},    // only slashes
        {"", "10/20"},
        {"", "05 + 3"},    // a leading zero that is no decimal
        {"", "3 + 05"},
        {"", "3 +"},       // an operator at the end
        {"", "+ 3"},       // an operator without a number before it
        {"", "-3 + 2"},
        {"", "3 ++ 4"},    // two operators that are no key together
        {"", "3 < = 5"},
        {"", "3 + ,5"},
        {"", "5-3"},       // a minus alone needs tokens before it
        {"x", "5-3 casa"}, // and only whitespace after it
        {"", "12"},
        {"", "1,5"},
        {"", "x 5-3"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + "|" + c.text);
        std::string words;
        EXPECT_EQ(Read(ReadArithmetic, c.before, c.text, &words), -1);
        EXPECT_EQ(words, "");
    }
}

TEST_F(FractionTest, InRunningText) {
    struct Case {
        const char* text;
        const char* words;
        int32_t classCode;  // of the expression's tokens, from the second token on
    };
    // Each sentence opens with a one-letter word, so index 1 is the first token of the expression.
    // For "x 5-3" that word also supplies the token a lone minus needs.
    const Case cases[] = {
        {"x 5-3", "x cinco menos tr\xEAs", kTokenClassArithmetic},
        {"a 2 + 3 = 5", "a dois mais tr\xEAs igual a cinco", kTokenClassArithmetic},
        {"a 10/2+1", "a dez dividido por dois mais um", kTokenClassArithmetic},
        {"a 1/2 hora", "a meia hora", kTokenClassFraction},
        {"a 2 1/2 casas", "a duas e meia casas", kTokenClassFraction},
        // A degree sign right after the digits is an ordinal indicator, not a symbol.
        {"o 3\xB0 lugar", "o terceiro lugar", kTokenClassOrdinal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The same TPP serves all rows. The comparison below starts at token 0, so it also shows
        // that no words of the previous sentence remain.
        ProcessTppText(c.text, tpp.get(), 0, 0);
        EXPECT_EQ(Words(*tpp), c.words);
        // Fatal, because the next line reads the second token.
        ASSERT_GT(tpp->tokenCount, 1);
        EXPECT_EQ(tpp->tokens[1].classCode, c.classCode);
    }
}

}  // namespace
