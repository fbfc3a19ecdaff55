// The one-letter morpheme table and the connection rule tables: letter index,
// counts, the rows the rest of the analysis depends on, and the range lookups.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "analysis/ending_table.h"
#include "analysis/morph_tags.h"

namespace {

TEST(EndingTable, LetterIndexIsSortedAndCoversTheTable) {
    struct Letter {
        uint8_t letter;
        int first;
    };
    const Letter expected[kEndingLetterCount] = {
        {'a', 0},   {'b', 116}, {'c', 120}, {'d', 129}, {'e', 138}, {'f', 215}, {'g', 220}, {'h', 224},
        {'i', 225}, {'l', 290}, {'m', 302}, {'n', 318}, {'o', 321}, {'p', 364}, {'r', 375}, {'s', 383},
        {'t', 409}, {'v', 413}, {'x', 421}, {'y', 423}, {'z', 424}, {0xE0, 431}, {0xE1, 432}, {0xE3, 463},
        {0xE9, 469}, {0xEA, 492}, {0xED, 536}, {0xF3, 568}, {0xF4, 571},
    };
    for (int i = 0; i < kEndingLetterCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(EndingLetterIndex[i].letter, expected[i].letter);
        EXPECT_EQ(EndingLetterIndex[i].firstRow, expected[i].first);
        if (i > 0) {
            EXPECT_LT(EndingLetterIndex[i - 1].letter, EndingLetterIndex[i].letter);
        }
    }
    // Every row holds its letter's byte and nothing after it.
    for (int i = 0; i < kEndingLetterCount; ++i) {
        const int end = i + 1 < kEndingLetterCount ? EndingLetterIndex[i + 1].firstRow : kEndingRowCount;
        for (int row = EndingLetterIndex[i].firstRow; row < end; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(static_cast<uint8_t>(EndingTable[row].text[0]), EndingLetterIndex[i].letter);
            EXPECT_EQ(EndingTable[row].text[1], 0);
            EXPECT_EQ(EndingTable[row].vowelMarks[0], 0);
        }
    }
}

TEST(EndingTable, CountsByTagTypeFormAndStress) {
    std::map<std::string, int> byTag, byForm;
    std::map<int, int> byType;
    int typeSixWithForm = 0;
    int minPosition = 99, maxPosition = -1, minKey = 99, maxKey = -1;
    for (const MorphTableRow& row : EndingTable) {
        ++byTag[row.tagName];
        ++byForm[row.formName];
        ++byType[row.morphType];
        if (row.morphType == 6 && row.lexicalForm[0]) ++typeSixWithForm;
        // Only complete words name a lexical form.
        if (row.morphType != 6) {
            EXPECT_EQ(row.lexicalForm[0], 0) << row.text;
        }
        minPosition = std::min(minPosition, row.stressPosition);
        maxPosition = std::max(maxPosition, row.stressPosition);
        minKey = std::min(minKey, row.stressKey);
        maxKey = std::max(maxKey, row.stressKey);
    }
    const std::map<std::string, int> tags = {{"V", 440}, {"N", 73}, {"AJ", 28}, {"PD", 12}, {"AP", 10},
                                             {"NU", 3},  {"AT", 2}, {"AV", 2},  {"I", 2},   {"C", 1}};
    EXPECT_EQ(byTag, tags);
    EXPECT_EQ(byType, (std::map<int, int>{{4, 466}, {6, 107}}));
    EXPECT_EQ(typeSixWithForm, 58);
    EXPECT_EQ(byForm, (std::map<std::string, int>{{"NULL", 384}, {"INF", 121}, {"INFLO", 68}}));
    EXPECT_EQ(minPosition, 0);
    EXPECT_EQ(maxPosition, 3);
    EXPECT_EQ(minKey, 0);
    EXPECT_EQ(maxKey, 77);
}

TEST(EndingTable, TellingRows) {
    struct Row {
        int row;
        const char* text;
        const char* tag;
        int type, connClass, morphTag;
        const char* form;
        const char* lexicalForm;
        int position, key;
    };
    const Row rows[] = {
        {0, "a", "V", 6, 100, 213, "NULL", "agir", 0, 0},
        {1, "a", "AJ", 4, 156, 20, "NULL", "", 0, 1},
        {31, "a", "V", 4, 8, 54, "INF", "", 2, 9},
        {330, "o", "V", 4, 76, 141, "NULL", "", 2, 3},
        {383, "s", "N", 6, 243, 87, "NULL", "", 0, 0},
        {571, "\xF4", "I", 6, 266, 25, "NULL", "", 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        const MorphTableRow& t = EndingTable[r.row];
        EXPECT_STREQ(t.text, r.text);
        EXPECT_STREQ(t.tagName, r.tag);
        EXPECT_EQ(t.morphType, r.type);
        EXPECT_EQ(t.connClass, r.connClass);
        EXPECT_EQ(t.morphTag, r.morphTag);
        EXPECT_STREQ(t.formName, r.form);
        EXPECT_STREQ(t.lexicalForm, r.lexicalForm);
        EXPECT_EQ(t.stressPosition, r.position);
        EXPECT_EQ(t.stressKey, r.key);
    }
    EXPECT_STREQ(MorphTagName(213), "V_MAIN");
    EXPECT_STREQ(MorphTagName(141), "PART_M_SGL");
}

TEST(EndingTable, ConnectionRuleTables) {
    // Row by row: tag, class, morph tag, lexical form, stress position, stress key.
    struct Rule {
        const char* tag;
        int connClass, morphTag;
        const char* form;
        int position, key;
    };
    const Rule stem[kStemConnectionRuleCount] = {
        {"AP", 177, 2, "", 0, 0},         {"AT", 264, 3, "", 1, 0},    {"AT", 265, 4, "", 0, 15},
        {"N", 216, 87, "", 0, 0},         {"PD", 269, 143, "", 1, 0},  {"PD", 273, 144, "", 0, 15},
        {"PD", 277, 183, "", 0, 33},      {"PD", 278, 182, "", 0, 0},  {"V", 4, 213, "aguar", 0, 0},
        {"V", 38, 212, "ir", 0, 0},       {"V", 60, 212, "ser", 0, 0},
    };
    for (int i = 0; i < kStemConnectionRuleCount; ++i) {
        SCOPED_TRACE(i);
        const MorphTableRow& r = StemConnectionRules[i];
        EXPECT_STREQ(r.tagName, stem[i].tag);
        EXPECT_EQ(r.morphType, 6);
        EXPECT_EQ(r.connClass, stem[i].connClass);
        EXPECT_EQ(r.morphTag, stem[i].morphTag);
        EXPECT_STREQ(r.formName, "NULL");
        EXPECT_STREQ(r.lexicalForm, stem[i].form);
        EXPECT_EQ(r.stressPosition, stem[i].position);
        EXPECT_EQ(r.stressKey, stem[i].key);
    }
    const char* const ending =
        "AV/1/84/0/2 V/78/54/1/9 V/78/29/1/61 V/132/54/1/9 V/132/29/1/61 AJ/135/84/0/1 AJ/136/73/1/1 "
        "AJ/137/73/0/1 AJ/138/73/0/1 AJ/157/79/0/1 AJ/176/79/0/1 N/178/15/0/1 N/179/16/0/1 N/180/20/0/1 "
        "N/181/69/0/1 N/182/70/0/1 N/183/75/0/1 N/184/79/0/1 N/185/73/1/1 N/186/73/0/1 N/194/84/0/1 "
        "N/195/20/1/1 N/196/20/0/1 N/210/84/0/1 N/211/79/0/1 N/212/79/1/1 N/213/79/0/1 N/233/79/0/1 "
        "N/235/84/0/1 N/236/79/1/1 N/237/15/0/1 N/238/70/0/1 N/248/79/0/1 N/255/79/1/1 N/259/79/0/1 "
        "NULL/266/84/0/1 PD/271/123/0/1 PD/272/125/0/1 PD/280/73/0/1";
    std::string written;
    for (const MorphTableRow& r : EndingConnectionRules) {
        EXPECT_EQ(r.morphType, 4);
        EXPECT_STREQ(r.formName, "NULL");
        EXPECT_EQ(r.lexicalForm[0], 0);
        if (!written.empty()) written += ' ';
        written += std::string(r.tagName) + "/" + std::to_string(r.connClass) + "/" + std::to_string(r.morphTag) +
                   "/" + std::to_string(r.stressPosition) + "/" + std::to_string(r.stressKey);
    }
    EXPECT_EQ(written, ending);
    const char* const final = "AV/1/84/INFLO/0/2 V/78/54/INF/1/9 V/78/29/INF/1/61 V/132/54/INF/1/9 V/132/29/INF/1/61";
    written.clear();
    for (const MorphTableRow& r : FinalConnectionRules) {
        EXPECT_EQ(r.morphType, 4);
        EXPECT_EQ(r.text[0], 0);
        if (!written.empty()) written += ' ';
        written += std::string(r.tagName) + "/" + std::to_string(r.connClass) + "/" + std::to_string(r.morphTag) +
                   "/" + r.formName + "/" + std::to_string(r.stressPosition) + "/" + std::to_string(r.stressKey);
    }
    EXPECT_EQ(written, final);
}

TEST(EndingTable, FindEndingRange) {
    struct Case {
        uint8_t byte;
        int first, last;
    };
    const Case cases[] = {
        {'a', 0, 115}, {'h', 224, 224}, {'s', 383, 408}, {'z', 424, 430},
        {0xE0, 431, 431}, {0xF4, 571, 572},
        // Letters and bytes without rows.
        {'j', -1, -7}, {'k', -1, -7}, {'q', -1, -7}, {'u', -1, -7}, {'w', -1, -7}, {0xE2, -1, -7},
        {0xE7, -1, -7}, {0xF5, -1, -7}, {0xFA, -1, -7}, {'A', -1, -7}, {'-', -1, -7}, {0, -1, -7}, {0xFF, -1, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte);
        int last = -7;
        EXPECT_EQ(FindEndingRange(c.byte, &last), c.first);
        EXPECT_EQ(last, c.last);
    }
}

TEST(EndingTable, GetEndingInfoResolvesNames) {
    EndingInfo info;
    ASSERT_EQ(GetEndingInfo(31, &info), 1);
    EXPECT_EQ(info.tag, kTagV);
    EXPECT_EQ(info.formCode, 50);
    EXPECT_EQ(info.morphType, 4);
    EXPECT_EQ(info.connClass, 8);
    EXPECT_EQ(info.morphTag, 54);
    EXPECT_EQ(info.stressPosition, 2);
    EXPECT_EQ(info.stressKey, 9);
    ASSERT_EQ(GetEndingInfo(0, &info), 1);
    EXPECT_STREQ(info.lexicalForm, "agir");
    EXPECT_EQ(info.formCode, 0);
    ASSERT_EQ(GetEndingInfo(572, &info), 1);
    EXPECT_EQ(GetEndingInfo(573, &info), -1);
    EXPECT_EQ(GetEndingInfo(-1, &info), -1);
    // Every tag and form name of the table resolves.
    for (int row = 0; row < kEndingRowCount; ++row) {
        ASSERT_EQ(GetEndingInfo(row, &info), 1);
        EXPECT_NE(info.tag, 0) << row;
        EXPECT_EQ(info.formCode == 0, std::strcmp(EndingTable[row].formName, "NULL") == 0) << row;
    }
}

}  // namespace
