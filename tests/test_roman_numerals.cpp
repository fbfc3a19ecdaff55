// Roman numerals in running text: the context test over the tokens before and the
// words after a piece, its value, form row and reading kind, and the number words
// the plain-word reader writes for an accepted numeral.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "analysis/lexicon.h"
#include "morph_lexicon.h"
#include "runtime/db_directory.h"
#include "runtime/text.h"
#include "test_support.h"
#include "tpp/numbers/agreement.h"
#include "tpp/numbers/roman_numerals.h"
#include "tpp/plain_words.h"
#include "tpp/recogniser_chain.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

namespace {

// Runs Roman numeral reading at three levels: the context test called directly, the plain-word
// reader that appends tokens, and the whole recogniser chain. The fixture owns one TPP record that
// the cases of a test share, so each reader case first refills the token list through Before and
// then looks just at the tokens added after it. The refilled list plays the words already read,
// while the text passed to the reader holds the numeral and the words still to come. Expected
// words are single-byte strings, with accented letters written as hex escapes.
struct TppDeleter {
    void operator()(TPP* tpp) const { FreeTppStruct(tpp); }
};
using Tpp = std::unique_ptr<TPP, TppDeleter>;

// An owned copy of what a test compares, so that expected lists can be written as literals and a
// result stays valid when the token list is refilled.
struct Token {
    std::string text;
    int classCode;
};

// The literals are split because a hex escape takes in every hex digit that follows: without the
// break, the "c" after \xE9 would become part of the escape.
const std::string kSeculo = "s\xE9" "culo";
const std::string kSeculos = "s\xE9" "culos";
const std::string kCapitulo = "cap\xED" "tulo";
const std::string kPraca = "pra\xE7" "a";

class RomanContextTest : public ::testing::Test {
protected:
    qxtest::TempDir dir;
    Tpp tpp{CreateTppStruct()};
    TokenSpan span{};
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test dereferences a null
        // record. TearDown still runs.
        ASSERT_NE(tpp, nullptr);
        qxtest::UnloadAll();
        ASSERT_TRUE(qxtest::LoadAgreementLexicon(dir.path()));
        BeginTppCall(tpp.get());
    }
    // Runs before the members are destroyed, so the temporary directory still exists while the
    // lexicon and directory state are released.
    void TearDown() override {
        FreeFtaTextAnalDic();
        ClearDbDirectory();
    }
    // The list holds these words as plain-word tokens (a class 25 word for "#word").
    void Before(const std::vector<std::string>& words) {
        // Starts the list again at zero tokens; otherwise the words of the previous case would
        // still serve as context.
        BeginTppCall(tpp.get());
        // Offsets are laid out as if one blank separated the words: "Papa", "Bento" take 0 to 4
        // and 5 to 10. The "#" mark is cut off first and takes no room.
        int32_t at = 0;
        for (const std::string& w : words) {
            const bool numeral = !w.empty() && w[0] == '#';
            const std::string text = numeral ? w.substr(1) : w;
            // A failed append ends just this helper, not the calling test, which then goes on with
            // a shorter list.
            ASSERT_EQ(AppendToken(tpp.get(), text.c_str(), at, at + static_cast<int32_t>(text.size()),
                                  numeral ? kTokenClassRomanNumeral : kTokenClassPlainWord),
                      kAppendOk);
            at += static_cast<int32_t>(text.size()) + 1;
        }
    }
    // Callers pass the token count taken before the read, so the context words stay out of the
    // comparison.
    std::vector<Token> TokensFrom(int first) const {
        std::vector<Token> out;
        for (int i = first; i < tpp->tokenCount; ++i) out.push_back({tpp->tokens[i].text, tpp->tokens[i].classCode});
        return out;
    }
};

// The size check is fatal and comes first, because the loop indexes both lists by the size of one
// of them.
void ExpectTokens(const std::vector<Token>& got, const std::vector<Token>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].text, expected[i].text);
        EXPECT_EQ(got[i].classCode, expected[i].classCode);
    }
}

TEST_F(RomanContextTest, ThePlainWordReaderWritesANumeralInItsContextAsNumberWords) {
    struct Case {
        std::vector<std::string> before;
        std::string text;  // the word and what follows it
        std::vector<Token> tokens;
    };
    // Class 25 marks number words and class 10 a word kept as written, so a refused numeral comes
    // back unchanged as a single class 10 token. The pairs differ in one detail: "II Guerra" after
    // "retratos da" is read as "segundo", but with a small "guerra", or after "retrato da", it
    // stays "II".
    const Case cases[] = {
        // A title word before: an ordinal below ten, else a cardinal.
        {{kSeculo}, "XXI", {{"vinte", 25}, {"e", 25}, {"um", 25}}},
        {{kCapitulo}, "IV", {{"quarto", 25}}},
        {{"Papa", "Bento"}, "XVI", {{"dezesseis", 25}}},
        {{"Papa"}, "XVI", {{"dezesseis", 25}}},
        {{"dom", "Pedro"}, "II", {{"segundo", 25}}},
        {{"Jo\xE3" "o"}, "VI", {{"sexto", 25}}},
        {{"Lu\xEDs"}, "XIV", {{"catorze", 25}}},
        {{"EPIS\xD3" "DIO"}, "III", {{"terceiro", 25}}},
        {{"epis\xF3" "dio"}, "III", {{"terceiro", 25}}},
        {{"Forum", "Social"}, "X", {{"dez", 25}}},
        // The title word's gender chooses the hundreds; plural words stay masculine.
        {{kSeculos}, "CC", {{"duzentos", 25}}},
        {{kPraca}, "CC", {{"duzentas", 25}}},
        {{kPraca}, "XXII", {{"vinte", 25}, {"e", 25}, {"dois", 25}}},
        // After a numeral read just before.
        {{"#dezenove", "e"}, "XX", {{"vinte", 25}}},
        {{"#dezenove"}, "XX", {{"vinte", 25}}},
        {{"videogame", "part"}, "II", {{"segundo", 25}}},
        {{"videogames", "Part"}, "III", {{"terceiro", 25}}},
        {{"filme", "part"}, "II", {{"II", 10}}},
        // A proper name: a cardinal.
        {{"Rocky"}, "II", {{"dois", 25}}},
        {{"Rocky"}, "XX", {{"vinte", 25}}},
        // After "dom" and a royal name or a name shape: an ordinal.
        {{"dom", "Duarte"}, "II", {{"segundo", 25}}},
        {{"Dom", "Gon\xE7" "alo"}, "III", {{"terceiro", 25}}},
        {{"dom", "carro"}, "II", {{"segundo", 25}}},
        {{"Duarte"}, "II", {{"II", 10}}},
        {{"dom", "xyz"}, "II", {{"II", 10}}},
        // A title word among the words after it.
        {{"o"}, "II Congresso", {{"segundo", 25}}},
        {{}, "XX Semin\xE1rio", {{"XX", 10}}},
        {{}, "XX Seminario de Letras", {{"vinte", 25}}},
        {{"a"}, "III Congresso\xF1", {{"terceiro", 25}}},
        {{"a"}, "III \xF1" "Congresso", {{"III", 10}}},
        {{"retratos", "da"}, "II Guerra", {{"segundo", 25}}},
        {{"retratos", "da"}, "II guerra", {{"II", 10}}},
        {{"retrato", "da"}, "II Guerra", {{"II", 10}}},
        {{"o"}, "II Plano Municipal", {{"segundo", 25}}},
        {{"o"}, "II plano municipal", {{"II", 10}}},
        {{"o"}, "II Plano", {{"II", 10}}},
        // No context, or no numeral.
        {{}, "IV", {{"IV", 10}}},
        {{}, "IV casas", {{"IV", 10}}},
        {{kSeculo}, "IIII", {{"IIII", 10}}},
        {{kSeculo}, "IC", {{"IC", 10}}},
        {{kSeculo}, "xxi", {{"xxi", 10}}},
        {{"casa"}, "CD", {{"CD", 10}}},
        {{"casa"}, "MIX", {{"MIX", 10}}},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const std::string& w : c.before) trace += w + " ";
        SCOPED_TRACE(trace + c.text);
        Before(c.before);
        // Must be taken after Before, which changes the count.
        const int first = tpp->tokenCount;
        // The reader gets the whole text so that it can look at the words ahead, but it may
        // consume just the first one: for "II Congresso" the expected length is 2.
        const int32_t wordLength = static_cast<int32_t>(c.text.find(' ') == std::string::npos ? c.text.size()
                                                                                               : c.text.find(' '));
        // The return value counts characters read, not tokens written: "XXI" returns 3, which here
        // also happens to be its number of tokens, while "XVI" returns 3 for one token.
        EXPECT_EQ(ReadPlainWord(tpp.get(), &span, c.text.c_str(), 100), wordLength);
        ExpectTokens(TokensFrom(first), c.tokens);
        // Every word written for a numeral carries the span of the numeral itself: "vinte", "e"
        // and "um" all run from 100 to 103.
        for (int i = first; i < tpp->tokenCount; ++i) {
            EXPECT_EQ(tpp->tokens[i].start, 100);
            EXPECT_EQ(tpp->tokens[i].end, 100 + wordLength);
        }
    }
}

// Calls the context test without the reader, so value, form row and reading kind are checked
// before they are turned into words. No token is compared here.
TEST_F(RomanContextTest, TheContextGivesValueRowAndReading) {
    struct Case {
        std::vector<std::string> before;
        const char* piece;
        const char* following;
        int result;
        const char* digits;
        int32_t row;
        int reading;
    };
    // Below ten, a title word gives the ordinal row: "IX" after the chapter word is 9, ordinal.
    // From ten on the reading is cardinal and the row follows the gender of the context word:
    // "MMXXVI" is 1000 + 1000 + 10 + 10 + 5 + 1 = 2026, feminine after "praça". A name such as
    // "Rocky" keeps even "IV" cardinal.
    const Case cases[] = {
        {{kSeculo}, "XXI", "", 1, "21", kFormRowMasculine, kReadingCardinal},
        {{kPraca}, "MMXXVI", "", 1, "2026", kFormRowFeminine, kReadingCardinal},
        {{kSeculos}, "CC", "", 1, "200", kFormRowMasculine, kReadingCardinal},
        {{kCapitulo}, "IX", "", 1, "9", kFormRowOrdinal, kReadingOrdinal},
        {{"Rocky"}, "IV", "", 1, "4", kFormRowMasculine, kReadingCardinal},
        {{"dom", "Duarte"}, "I", "", 1, "1", kFormRowOrdinal, kReadingOrdinal},
        {{}, "XX", " Congresso", 1, "20", kFormRowMasculine, kReadingCardinal},
        // The last word after it is the context word.
        {{}, "XX", " casa Congresso", 1, "20", kFormRowMasculine, kReadingCardinal},
        {{}, "XX", " Congresso casa", 1, "20", kFormRowFeminine, kReadingCardinal},
        {{}, "XX", " plano Municipal", 1, "20", kFormRowMasculine, kReadingCardinal},
        {{}, "XX", " Plano Municipal casa", 1, "20", kFormRowMasculine, kReadingCardinal},
        {{}, "MMMCMXCIX", " Papa", 1, "3999", kFormRowMasculine, kReadingCardinal},
        {{kSeculo}, "VV", "", 0, "", kFormRowMasculine, kReadingUnset},
        {{kSeculo}, "XXIA", "", 0, "", kFormRowMasculine, kReadingUnset},
        {{kSeculo}, "", "", 0, "", kFormRowMasculine, kReadingUnset},
        {{}, "IV", "", 0, "", kFormRowMasculine, kReadingUnset},
        {{}, "IV", "  Papa", 1, "4", kFormRowOrdinal, kReadingOrdinal},
        {{}, "IV", ", Papa", 0, "", kFormRowMasculine, kReadingUnset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.piece) + c.following);
        Before(c.before);
        // Both buffers start with text so that a refusal has to empty the digits, and the suffix
        // has to come back empty in either case.
        char digits[kWorkTextSize] = "junk";
        char suffix[kWorkTextSize] = "junk";
        int32_t row = kFormRowMasculine;
        AgreementRecord record{};
        // Preset to a value that an accepted numeral must replace with none; a zeroed record alone
        // would not show that the field is written.
        record.gender = kGenderFeminine;
        const int result = NormRomanNumeralContext(tpp.get(), c.piece, c.following, digits, &row, &record, suffix);
        EXPECT_EQ(result, c.result);
        EXPECT_STREQ(digits, c.digits);
        EXPECT_STREQ(suffix, "");
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(record.reading, c.reading);
        // For a refused piece just the reading kind of the record is pinned down, so the other
        // fields are left open here.
        if (result == 1) {
            EXPECT_EQ(record.gender, kGenderNone);
            EXPECT_EQ(record.number, kNumberNone);
            EXPECT_EQ(record.denominator, 0);
        }
    }
}

TEST_F(RomanContextTest, ALongListIsReadFromItsLastTokens) {
    // The title word is the last of many tokens: its own gender counts, and every
    // token keeps its own boundary code.
    Before({"a", "b", "c", "de", kPraca});
    // The boundaries are set after Before, which builds the list anew, and before the read, which
    // must leave them as they are.
    tpp->tokens[0].boundary = kTokenBoundaryComma;
    tpp->tokens[3].boundary = kTokenBoundaryColon;
    const int first = tpp->tokenCount;
    EXPECT_EQ(ReadPlainWord(tpp.get(), &span, "CC", 30), 2);
    ExpectTokens(TokensFrom(first), {{"duzentas", 25}});
    EXPECT_EQ(tpp->tokens[0].boundary, kTokenBoundaryComma);
    EXPECT_EQ(tpp->tokens[3].boundary, kTokenBoundaryColon);
    EXPECT_EQ(tpp->tokens[4].boundary, kTokenBoundaryNone);

    // A title word three tokens back is out of reach.
    Before({kSeculo, "dos", "anos"});
    // The title word is token 0 and the numeral would become token 3, so the two words between
    // them hide it and "XX" is kept as text.
    EXPECT_EQ(ReadPlainWord(tpp.get(), &span, "XX", 30), 2);
    ExpectTokens(TokensFrom(3), {{"XX", 10}});
}

TEST_F(RomanContextTest, AFullListStopsTheNumeral) {
    // Together with the title word this fills all but one slot, while "XXI" needs three.
    std::vector<std::string> words(kTppTokenCapacity - 2, "a");
    words.push_back(kSeculo);
    Before(words);
    // "vinte" fits, "e" does not.
    EXPECT_EQ(ReadPlainWord(tpp.get(), &span, "XXI", 500), 0);
    EXPECT_EQ(tpp->tokenOverflow, 1);
    // The count equals the one before the call, so the "vinte" that did fit is taken back and no
    // half-read number stays in the list.
    EXPECT_EQ(tpp->tokenCount, kTppTokenCapacity - 1);
}

TEST_F(RomanContextTest, ThroughTheChainTheNumeralWordsAreNumberWords) {
    struct Case {
        std::string text;
        std::vector<Token> tokens;
        std::vector<int> numberWords;
    };
    // The number-word mark falls on the last word of a numeral alone: "vinte e um" gives 0, 0, 1.
    // The full stop after "XXI" adds no token.
    const Case cases[] = {
        {kSeculo + " XXI.", {{kSeculo, 10}, {"vinte", 25}, {"e", 25}, {"um", 25}}, {0, 0, 0, 1}},
        {"Papa Bento XVI", {{"Papa", 10}, {"Bento", 10}, {"dezesseis", 25}}, {0, 0, 1}},
        {kCapitulo + " IV", {{kCapitulo, 10}, {"quarto", 25}}, {0, 1}},
        {"IV casas", {{"IV", 10}, {"casas", 10}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No Before is needed: each call is expected to start its own list, and the comparison
        // runs from token 0.
        ProcessTppText(c.text.c_str(), tpp.get(), 0, 0);
        ExpectTokens(TokensFrom(0), c.tokens);
        // The second bound is needed because a failed size check in ExpectTokens returns from that
        // helper alone, and this loop still runs.
        for (int i = 0; i < tpp->tokenCount && i < static_cast<int>(c.numberWords.size()); ++i)
            EXPECT_EQ(tpp->tokens[i].numberWord, c.numberWords[i]) << i;
    }
}

// Compares each pair once and without regard to case, so two spellings that differ only in
// capitals count as duplicates.
TEST(RomanTitleWords, HoldNoWordTwice) {
    for (int i = 0; i < kRomanTitleWordCount; ++i)
        for (int j = i + 1; j < kRomanTitleWordCount; ++j)
            EXPECT_NE(Str_CaseCmp(RomanTitleWords[i], RomanTitleWords[j]), 0) << RomanTitleWords[i];
    // The royal-name word has its own rule and must stay out of the title table; -1 means not
    // found.
    EXPECT_EQ(FindStringCaseless(kRomanRoyalName, RomanTitleWords, kRomanTitleWordCount), -1);
}

}  // namespace
