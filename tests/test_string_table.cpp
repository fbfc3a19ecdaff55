// Look-up in string tables and the clean-up of a word analysed on its own.
#include "tpp/string_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "cp1252_text.h"
#include "runtime/text.h"
#include "tpp/numbers/context_agreement.h"

namespace {

using qxtest::Cp1252;

TEST(SearchStringTable, LinearBelowFiftyEntriesInAnyOrder) {
    // Unsorted on purpose: a short table is searched from its first entry.
    const char* const table[] = {"vos", "a", "Lhe", "se-me", "a"};
    struct Case {
        const char* key;
        int mode;
        int index;
    };
    // The index is expected only where the key and the entry match over their whole length: "se"
    // and "vo" merely begin an entry, and "voss" runs one letter past one.
    const Case cases[] = {
        {"vos", 'I', 0},    {"VOS", 'I', 0},  {"a", 'I', 1},   // the first of two equal entries
        {"lhe", 'I', 2},    {"lhe", 'B', -1}, {"Lhe", 'B', 2},  // any other mode compares bytes
        {"se-me", 0, 3},    {"se", 'I', -1},  {"vo", 'I', -1},  {"voss", 'I', -1},
        {"", 'I', -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " mode " + std::to_string(c.mode));
        EXPECT_EQ(SearchStringTable(table, c.key, 5, c.mode), c.index);
    }
    // A missing key, a missing table and a count of 0 give the same -1 as a word that is not
    // there, so a caller cannot tell them apart.
    EXPECT_EQ(SearchStringTable(table, nullptr, 5, 'I'), -1);
    EXPECT_EQ(SearchStringTable(nullptr, "a", 5, 'I'), -1);
    EXPECT_EQ(SearchStringTable(table, "a", 0, 'I'), -1);
    // Only count entries are read.
    EXPECT_EQ(SearchStringTable(table, "se-me", 3, 'I'), -1);
}

TEST(SearchStringTable, BinaryFromFiftyEntriesOverTheFunctionWords) {
    // The function words are sorted for the case-insensitive search.
    const char* const* words = kFunctionWordRows.begin();
    const int n = kFunctionWordRows.count;
    // Looking up each word must lead back to its own index. A word out of order, or two words that
    // differ only in case, would make this fail.
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(words[i]);
        EXPECT_EQ(SearchStringTable(words, words[i], n, 'I'), i);
    }
    struct Case {
        std::string key;
        bool found;
    };
    // "NÃO" and "ÀS" need case folding beyond ASCII. Only found or not found is compared here, so
    // these cases do not depend on positions in the word list.
    const Case cases[] = {
        {Cp1252("NÃO"), true}, {Cp1252("Você"), true}, {"A", true},  {Cp1252("ÀS"), true},
        {"casa", false},       {"aa", false},          {"zz", false}, {Cp1252("ÿ"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(SearchStringTable(words, c.key.c_str(), n, 'I') >= 0, c.found);
    }
}

TEST(SearchStringTable, BinarySearchFollowsTheChosenComparison) {
    // Fifty entries sorted by bytes: upper-case ASCII before lower case.
    std::vector<std::string> texts;
    // "Ka" to "Ky" take indexes 0 to 24 and "ka" to "ky" 25 to 49, so "kc" is 25 + 2 = 27.
    // Ignoring case, "ka" would belong right after "Ka", so this order suits only the byte
    // comparison.
    for (int i = 0; i < 25; ++i) texts.push_back(std::string("K") + static_cast<char>('a' + i));
    for (int i = 0; i < 25; ++i) texts.push_back(std::string("k") + static_cast<char>('a' + i));
    ASSERT_TRUE(std::is_sorted(texts.begin(), texts.end()));
    std::vector<const char*> table;
    // The table holds pointers into the strings of texts, so texts must not grow or change from
    // here on.
    for (const std::string& t : texts) table.push_back(t.c_str());
    EXPECT_EQ(SearchStringTable(table.data(), "Ka", 50, 'B'), 0);
    EXPECT_EQ(SearchStringTable(table.data(), "ky", 50, 'B'), 49);
    EXPECT_EQ(SearchStringTable(table.data(), "kc", 50, 'B'), 27);
    // The two misses fall outside opposite ends: "kz" sorts after the last entry, and "KZ" before
    // "Ka" because 'Z' is a smaller byte than 'a'.
    EXPECT_EQ(SearchStringTable(table.data(), "kz", 50, 'B'), -1);
    EXPECT_EQ(SearchStringTable(table.data(), "KZ", 50, 'B'), -1);
}

TEST(NormTrimWordAfterDash, KeepsThePartAfterTheFirstDashAndCutsTrailingMarks) {
    struct Case {
        std::string word;
        std::string cleaned;
    };
    const Case cases[] = {
        {"guarda-chuva", "chuva"},
        {"guarda-chuva.", "chuva"},
        {"casa;", "casa"},
        {"a-b-c", "b-c"},
        {"-ab", "ab"},
        {"ab-", ""},
        {"fim.", "fim"},
        {"sim!?;,. \t\r\n", "sim"},
        {"x\x9D\x8F", "x"},
        {"x\x8D", "x"},
        {"a.b", "a.b"},            // only trailing marks go
        {" ab", " ab"},            // leading blanks stay
        {"...", ""},
        {"", ""},
        {Cp1252("ação"), Cp1252("ação")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        std::string buffer = c.word;
        // The word is edited in place, which may move the terminator but not the size the
        // std::string has stored. The result is therefore read back through c_str(), which stops
        // at the new terminator.
        NormTrimWordAfterDash(buffer.data());
        EXPECT_EQ(std::string(buffer.c_str()), c.cleaned);
    }
    // Nothing can be compared for a null word; the call only has to return.
    NormTrimWordAfterDash(nullptr);
}

}  // namespace
