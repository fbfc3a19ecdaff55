// The reader of titles before names: title tables, initials, connectors, junior and
// senior, the name check, the final dot of initials, saint and via, and the items'
// limits.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tpp/keyed_tables.h"
#include "tpp/numbers/agreement.h"
#include "tpp/readers/title_reader.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/tpp_record.h"
#include "tpp_test_support.h"

namespace {

TEST(TitleTables, EveryKeyIsFoundByItsOwnSearch) {
    struct Table {
        const char* name;
        const KeyRow300* rows;
        int count;
        int mode;
    };
    const Table tables[] = {
        {"TitleExactTable", TitleExactTable, kTitleExactCount, 0},
        {"TitleCaselessTable", TitleCaselessTable, kTitleCaselessCount, 'I'},
    };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.name);
        for (int i = 0; i < t.count; ++i) {
            EXPECT_EQ(SearchKeyTable300(t.rows, t.rows[i].key, t.count, t.mode), i) << t.rows[i].key;
            EXPECT_NE(t.rows[i].text[0][0], '\0') << t.rows[i].key;
            // No feminine column in this data.
            EXPECT_EQ(t.rows[i].text[1][0], '\0') << t.rows[i].key;
        }
    }
    EXPECT_EQ(SearchKeyTable300(TitleExactTable, "dr", kTitleExactCount, 0), -1);
}

TEST(TitleTables, ExpansionsReadAsCorrectPortuguese) {
    struct Case {
        const KeyRow300* rows;
        int count;
        int mode;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {TitleExactTable, kTitleExactCount, 0, "MSc", "Mestre"},
        {TitleExactTable, kTitleExactCount, 0, "P.e", "Padre"},
        {TitleCaselessTable, kTitleCaselessCount, 'I', "capt", "capit\xE3o"},
        {TitleCaselessTable, kTitleCaselessCount, 'I', "cmd", "comandante"},
        {TitleCaselessTable, kTitleCaselessCount, 'I', "col", "coronel"},
        {TitleCaselessTable, kTitleCaselessCount, 'I', "gov", "governador"},
        {TitleCaselessTable, kTitleCaselessCount, 'I', "mgmt", "ger\xEAncia"},
        {TitleCaselessTable, kTitleCaselessCount, 'I', "mgr", "gerente"},
        {TitleCaselessTable, kTitleCaselessCount, 'I', "rep", "rep\xFA" "blica"},
        {TitleCaselessTable, kTitleCaselessCount, 'I', "sen", "senador"},
        {TitleCaselessTable, kTitleCaselessCount, 'I', "ens", "ensino"},
        {TitleCaselessTable, kTitleCaselessCount, 'I', "p.e", "padre"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const int row = SearchKeyTable300(c.rows, c.key, c.count, c.mode);
        ASSERT_GE(row, 0);
        EXPECT_STREQ(c.rows[row].text[0], c.text);
    }
}

TEST(NormJuniorSenior, FullWordsAsWrittenAndShortFormsSpelledOut) {
    struct Case {
        const char* word;
        int accepted;
        const char* item;
    };
    const Case cases[] = {
        {"junior", 1, "junior"},      {"Senior", 1, "Senior"},  {"J\xDANIOR", 1, "J\xDANIOR"},
        {"s\xEAnior", 1, "s\xEAnior"}, {"jr", 1, "junior"},    {"Sr", 1, "senior"},
        {"SR", 1, "senior"},          {"jun", 0, ""},          {"sr.", 0, ""},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        char item[kTitleItemSize] = "";
        EXPECT_EQ(NormJuniorSenior(item, c.word), c.accepted);
        EXPECT_STREQ(item, c.item);
    }
}

TEST(NormAbbrevExpansion, SecondColumnForTheFeminineOrAnEmptyFirst) {
    static constexpr KeyRow300 rows[] = {
        {"dr", {"doutor", "doutora", ""}},
        {"x", {"", "segunda", ""}},
        {"y", {"primeira", "", ""}},
    };
    struct Case {
        int row;
        uint8_t gender;
        int result;
        const char* item;
    };
    const Case cases[] = {
        {0, kGenderNone, 1, "doutor"},      {0, kGenderMasculine, 1, "doutor"},
        {0, kGenderFeminine, 1, "doutora"}, {1, kGenderNone, 1, "segunda"},
        {2, kGenderFeminine, 1, "primeira"}, {3, kGenderNone, 0, ""},
        {-1, kGenderNone, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        AgreementRecord agreement{};
        agreement.gender = c.gender;
        char item[kTitleItemSize] = "";
        EXPECT_EQ(NormAbbrevExpansion(item, &agreement, rows, c.row, 3), c.result);
        EXPECT_STREQ(item, c.item);
    }
    char item[kTitleItemSize] = "";
    EXPECT_EQ(NormAbbrevExpansion(item, nullptr, nullptr, 0, 3), 0);
    EXPECT_EQ(NormAbbrevExpansion(item, nullptr, rows, 0, 3), 1);
    EXPECT_STREQ(item, "doutor");
}

TEST(NormSaintViaAbbrev, TheWordAfterTheRunDecides) {
    struct Case {
        const char* title;
        const char* following;
        int result;
        const char* out;
        uint8_t gender;
    };
    const Case cases[] = {
        {"S", " Paulo", 1, "S\xE3o", kGenderNone},
        {"S", " PAULO, SP", 1, "S\xE3o", kGenderNone},
        {"S", "\xA0paulo\x9D\x8Fmais", 1, "S\xE3o", kGenderNone},
        {"S", " Lima", 0, "", kGenderNone},
        {"S", "  Paulo", 0, "", kGenderNone},
        {"S", "", 0, "", kGenderNone},
        {"V", " Bragan\xE7" "a", 1, "Via", kGenderFeminine},
        // The list is compared byte for byte here.
        {"V", " bragan\xE7" "a", 0, "", kGenderNone},
        {"V", " Paulo", 0, "", kGenderNone},
        {"SS", " Paulo", 0, "", kGenderNone},
        {"Doutor", " Paulo", 0, "", kGenderNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + c.following);
        TitleItem items[kTitleItemCapacity] = {};
        std::strcpy(items[1].text, c.title);
        AgreementRecord agreement{};
        char out[kTitleItemSize] = "";
        EXPECT_EQ(NormSaintViaAbbrev(out, items, 1, &agreement, nullptr, c.following), c.result);
        EXPECT_STREQ(out, c.out);
        EXPECT_EQ(agreement.gender, c.gender);
    }
}

// ---------------------------------------------------------------------------
// Runs, with the small agreement lexicon: capitalised names ending in a or o and
// the proper name paulo are known, Kennedy is not.

class TitleReaderTest : public qxtest::AgreementLexiconTest {
protected:
    // The first abbreviation-shaped word of the text, as the abbreviation reader
    // hands it over.
    static std::string FirstWord(const char* text) {
        size_t n = 0;
        while (text[n] && !IsTextStageWhitespace(text[n])) ++n;
        std::string word(text, n);
        while (!word.empty() && (word.back() == ',' || word.back() == '\'')) word.pop_back();
        return word;
    }

    struct Case {
        const char* tokenBefore;  // a plain word ending one byte before the text, or NULL
        const char* text;
        int result;
        int32_t consumed;
        const char* output;
    };

    void Check(const Case& c) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        ClearTppTokenList(tpp.get());
        int32_t offset = 0;
        if (c.tokenBefore) {
            const int32_t end = static_cast<int32_t>(std::strlen(c.tokenBefore));
            ASSERT_EQ(AppendToken(tpp.get(), c.tokenBefore, 0, end, kTokenClassPlainWord), kAppendOk);
            offset = end + 1;
        }
        char output[kWorkTextSize] = "";
        int32_t consumed = -7;
        const std::string word = FirstWord(c.text);
        EXPECT_EQ(ReadTitleBeforeName(tpp.get(), output, &consumed, word.c_str(), c.text, offset), c.result);
        EXPECT_STREQ(output, c.output);
        EXPECT_EQ(consumed, c.result == 1 ? c.consumed : -7);
    }
};

TEST_F(TitleReaderTest, TitlesConfirmedByTheNameAfterThem) {
    const Case cases[] = {
        {nullptr, "Dr. Silva", 1, 3, "Doutor "},
        {nullptr, "Dr.Silva", 1, 3, "Doutor "},
        {nullptr, "dr. Silva", 1, 3, "doutor "},
        {nullptr, "DR. Silva", 1, 3, "doutor "},
        {nullptr, "Dr. \xC1lvaro", 1, 3, "Doutor "},
        {nullptr, "Dr. \xE1lvaro", -1, 0, ""},
        {nullptr, "P.e Souza", 1, 3, "Padre "},
        {nullptr, "p.e Souza", 1, 3, "padre "},
        {nullptr, "MSc Lima", 1, 3, "Mestre "},
        {nullptr, "Prof.a Lima", 1, 6, "professora "},
        {nullptr, "capt. Costa", 1, 5, "capit\xE3o "},
        {nullptr, "Jr. Costa", 1, 3, "j\xFAnior "},
        // Titles follow titles.
        {nullptr, "Dr. Sen. Costa", 1, 8, "Doutor senador "},
        // The name must be capitalised, known, and there.
        {nullptr, "Dr. silva", -1, 0, ""},
        {nullptr, "Dr.", -1, 0, ""},
        {nullptr, "Dr. Kennedy", -1, 0, ""},
        {nullptr, "Dr.  Silva", -1, 0, ""},
        {nullptr, "Dr. X", -1, 0, ""},
        // A key ending in a dot is never reached from a run.
        {nullptr, "Prof. Silva", -1, 0, ""},
        {nullptr, "Sr. Silva", -1, 0, ""},
        {nullptr, "Silva", -1, 0, ""},
    };
    for (const Case& c : cases) Check(c);
}

TEST_F(TitleReaderTest, ConnectorsOnlyWidenTheLookAhead) {
    const Case cases[] = {
        {nullptr, "Dr. de Souza", 1, 3, "Doutor "},
        {nullptr, "Dr. di Lima", 1, 3, "Doutor "},
        {nullptr, "Dr. J. de Souza", 1, 6, "Doutor J. "},
        {nullptr, "de Souza", -1, 0, ""},
        {nullptr, "Dr. de silva", -1, 0, ""},
    };
    for (const Case& c : cases) Check(c);
}

TEST_F(TitleReaderTest, InitialsAndTheirFinalDot) {
    const Case cases[] = {
        // The dot before the name is consumed, and the item is read without it.
        {nullptr, "Dr. J. K. Silva", 1, 9, "Doutor J. K "},
        {nullptr, "Dr. J. Silva", 1, 6, "Doutor J "},
        {nullptr, "Dr. J.R.R. Silva", 1, 10, "Doutor J.R.R "},
        // At the end of the text the dot stays to end the sentence.
        {nullptr, "Dr. J.", 1, 5, "Doutor J "},
        // Before a lower-case word it stays with the item.
        {nullptr, "Dr. J. disse", 1, 6, "Doutor J. "},
        // Five initials words: four join, the run ends before the fifth.
        {nullptr, "Dr. J. A. B. C. D. Silva", 1, 15, "Doutor J. A. B. C "},
        // Lone initials, confirmed by the name after them.
        {nullptr, "J. Silva", 1, 2, "J "},
        {nullptr, "J.K. Lima", 1, 4, "J.K "},
        {nullptr, "J. silva", -1, 0, ""},
        {nullptr, "U.S.A.", -1, 0, ""},
    };
    for (const Case& c : cases) Check(c);
}

TEST_F(TitleReaderTest, InitialsWordsThatDoNotFitTheItemEndTheRun) {
    const std::string fourteen = "A.B.C.D.E.F.G.H.I.J.K.L.M.N.";  // 28 bytes
    const std::string text = "Dr. " + fourteen + " " + fourteen + " " + fourteen + " Silva";
    const std::string kept = fourteen + " " + fourteen.substr(0, fourteen.size() - 1);
    const Case c = {nullptr, text.c_str(), 1, static_cast<int32_t>(4 + 2 * fourteen.size() + 1),
                    nullptr};
    SCOPED_TRACE(text);
    char output[kWorkTextSize] = "";
    int32_t consumed = 0;
    EXPECT_EQ(ReadTitleBeforeName(tpp.get(), output, &consumed, "Dr.", c.text, 0), 1);
    EXPECT_EQ(std::string(output), "Doutor " + kept + " ");
    EXPECT_EQ(consumed, c.consumed);
}

TEST_F(TitleReaderTest, JuniorSeniorAndLoneInitialsAfterAName) {
    const Case cases[] = {
        {"Silva", "Sr.", 1, 3, "senior "},
        {"Silva", "Sr. chegou", 1, 3, "senior "},
        {"Silva", "J\xFAnior", 1, 6, "J\xFAnior "},
        // The full word leaves its dot in the text.
        {"Silva", "Junior.", 1, 6, "Junior "},
        // jr is a title of the caseless table first, and no name follows it.
        {"Silva", "jr", -1, 0, ""},
        {"Kennedy", "Sr.", -1, 0, ""},
        {nullptr, "Sr.", -1, 0, ""},
        {"Costa", "K.", 1, 1, "K "},
        {"Costa", "K. disse", 1, 2, "K. "},
        // A letter of a Roman numeral is no initial here.
        {"Costa", "I.", -1, 0, ""},
        {"Costa", "V", -1, 0, ""},
        {"Costa", "I. Lima", 1, 2, "I "},
    };
    for (const Case& c : cases) Check(c);
}

TEST_F(TitleReaderTest, TheTokenBeforeMustTouchTheRun) {
    ClearTppTokenList(tpp.get());
    ASSERT_EQ(AppendToken(tpp.get(), "Silva", 0, 5, kTokenClassPlainWord), kAppendOk);
    char output[kWorkTextSize] = "";
    int32_t consumed = 0;
    EXPECT_EQ(ReadTitleBeforeName(tpp.get(), output, &consumed, "Sr.", "Sr.", 5), 1);
    EXPECT_EQ(ReadTitleBeforeName(tpp.get(), output, &consumed, "Sr.", "Sr.", 7), -1);
    tpp->tokens[0].boundary = kTokenBoundaryComma;
    EXPECT_EQ(ReadTitleBeforeName(tpp.get(), output, &consumed, "Sr.", "Sr.", 6), -1);
}

TEST_F(TitleReaderTest, SaintAndVia) {
    const Case cases[] = {
        {nullptr, "S. Paulo", 1, 2, "S\xE3o "},
        {nullptr, "S. Lima", 1, 2, "S "},
        {nullptr, "V. Bragan\xE7" "a", 1, 2, "Via "},
        {nullptr, "V. Lima", 1, 2, "V "},
    };
    for (const Case& c : cases) Check(c);
}

TEST_F(TitleReaderTest, LongWordsAndAFullOutput) {
    const std::string longWord(30, 'D');
    char output[kWorkTextSize] = "";
    int32_t consumed = 0;
    EXPECT_EQ(ReadTitleBeforeName(tpp.get(), output, &consumed, longWord.c_str(), longWord.c_str(), 0), -1);
    const std::string longName = "Dr. " + std::string(30, 'a');
    EXPECT_EQ(ReadTitleBeforeName(tpp.get(), output, &consumed, "Dr.", longName.c_str(), 0), -1);
    EXPECT_EQ(ReadTitleBeforeName(tpp.get(), output, &consumed, "", "", 0), -1);

    const std::string full(kWorkTextSize - 6, 'x');
    std::strcpy(output, full.c_str());
    EXPECT_EQ(ReadTitleBeforeName(tpp.get(), output, &consumed, "Dr.", "Dr. Silva", 0), 0);
    EXPECT_EQ(std::string(output), full);
}

TEST_F(TitleReaderTest, NameCheckCutsTheRunBeforeItsFirstConnector) {
    TitleItem items[kTitleItemCapacity] = {};
    std::strcpy(items[0].text, "Doutor");
    items[0].end = 3;
    std::strcpy(items[1].text, "de");
    items[1].end = 6;
    int32_t count = 2;
    EXPECT_EQ(ReadRomanNumeralInTitle("TA", &count, items, tpp.get(), " Souza", nullptr, 0), 1);
    EXPECT_EQ(count, 1);
    count = 2;
    EXPECT_EQ(ReadRomanNumeralInTitle("TA", &count, items, tpp.get(), " souza", nullptr, 0), 0);
    EXPECT_EQ(count, 2);
    count = 1;
    EXPECT_EQ(ReadRomanNumeralInTitle("A", &count, items, tpp.get(), " Souza", nullptr, 0), 0);
    // A title and initials need no name.
    count = 2;
    EXPECT_EQ(ReadRomanNumeralInTitle("TI", &count, items, tpp.get(), "", nullptr, 0), 1);
    count = 2;
    EXPECT_EQ(ReadRomanNumeralInTitle("IQ", &count, items, tpp.get(), " Souza", nullptr, 0), 0);
    count = 0;
    EXPECT_EQ(ReadRomanNumeralInTitle("", &count, items, tpp.get(), " Souza", nullptr, 0), 0);
}

}  // namespace
