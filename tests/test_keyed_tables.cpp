// Searches of the keyed and string tables, and the order check their large tables
// go through.
#include "tpp/keyed_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cp1252_text.h"
#include "runtime/text.h"
#include "table_order.h"
#include "tpp/string_table.h"

namespace {

using qxtest::Cp1252;

KeyRow120 Row120(const std::string& key, const std::string& text) {
    KeyRow120 row{};
    std::strncpy(row.key, key.c_str(), sizeof row.key - 1);
    std::strncpy(row.text, text.c_str(), sizeof row.text - 1);
    return row;
}

KeyRow300 Row300(const std::string& key, const std::string& a, const std::string& b = "", const std::string& c = "") {
    KeyRow300 row{};
    std::strncpy(row.key, key.c_str(), sizeof row.key - 1);
    const std::string* texts[] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) std::strncpy(row.text[i], texts[i]->c_str(), sizeof row.text[i] - 1);
    return row;
}

SymbolNameRow SymbolRow(unsigned char symbol, const char* name) {
    SymbolNameRow row{};
    row.symbol = symbol;
    std::strncpy(row.name, name, sizeof row.name - 1);
    return row;
}

// One table in every row layout, built from the same keys in the same order.
struct Tables {
    std::vector<std::string> keys;
    std::vector<const char*> strings;
    std::vector<KeyRow120> rows120;
    std::vector<KeyRow300> rows300;

    explicit Tables(std::vector<std::string> k) : keys(std::move(k)) {
        for (const std::string& key : keys) {
            strings.push_back(key.c_str());
            rows120.push_back(Row120(key, "t-" + key));
            rows300.push_back(Row300(key, "a-" + key, "b-" + key, "c-" + key));
        }
    }
    int count() const { return static_cast<int>(keys.size()); }
};

// Three-letter keys "k" + two letters, distinct and in a scrambled order.
std::vector<std::string> ScrambledKeys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) {
        const int j = (i * 37 + 11) % 97;  // 37 is prime to 97: distinct values
        keys.push_back(std::string("k") + static_cast<char>('a' + j / 26) + static_cast<char>('a' + j % 26));
    }
    return keys;
}

// The searches that find a row by its own key, each called in one mode.
std::vector<int> Missed(const Tables& t, int mode) {
    const int n = t.count();
    std::vector<int> missed;
    for (int i = 0; i < n; ++i) {
        const char* key = t.keys[i].c_str();
        const std::string longer = t.keys[i] + "zz";
        const int found[] = {
            SearchStringTable(t.strings.data(), key, n, mode),
            SearchStringTableN(t.strings.data(), key, n, mode, 3),
            SearchPrefixTable(t.strings.data(), longer.c_str(), n, mode),
            SearchKeyTable120(t.rows120.data(), key, n, mode),
            SearchKeyTable300(t.rows300.data(), key, n, mode),
            SearchPrefixTable300(t.rows300.data(), longer.c_str(), n, mode),
        };
        for (int f : found)
            if (f != i) {
                missed.push_back(i);
                break;
            }
    }
    return missed;
}

TEST(KeyedTables, RowLayoutsKeepTheirWidths) {
    EXPECT_EQ(offsetof(KeyRow120, text), 30u);
    EXPECT_EQ(offsetof(KeyRow300, text[1]), 120u);
    EXPECT_EQ(offsetof(KeyRow300, text[2]), 210u);
    EXPECT_EQ(offsetof(SymbolNameRow, name), 1u);
    EXPECT_EQ(offsetof(SymbolNameRow, readingClass), 92u);
}

TEST(KeyedTables, BelowFiftyRowsAnyOrderFindsEveryRow) {
    const Tables t(ScrambledKeys(49));
    ASSERT_FALSE(std::is_sorted(t.keys.begin(), t.keys.end()));
    EXPECT_TRUE(Missed(t, 'I').empty());
    EXPECT_TRUE(Missed(t, 0).empty());
    EXPECT_TRUE(qxtest::SortedForSearch(t.strings.data(), t.count(), 'I'));
}

TEST(KeyedTables, FromFiftyRowsTheSearchIsBinaryAndNeedsTheOrder) {
    const Tables scrambled(ScrambledKeys(50));
    EXPECT_FALSE(Missed(scrambled, 'I').empty());
    EXPECT_FALSE(qxtest::SortedForSearch(scrambled.strings.data(), scrambled.count(), 'I'));
    EXPECT_FALSE(qxtest::SortedForSearch(scrambled.rows120.data(), scrambled.count(), 'I'));
    EXPECT_FALSE(qxtest::SortedForSearch(scrambled.rows300.data(), scrambled.count(), 0));

    std::vector<std::string> keys = ScrambledKeys(50);
    std::sort(keys.begin(), keys.end());
    const Tables sorted(keys);
    EXPECT_TRUE(qxtest::SortedForSearch(sorted.strings.data(), sorted.count(), 'I'));
    EXPECT_TRUE(qxtest::SortedForSearch(sorted.rows120.data(), sorted.count(), 'I'));
    EXPECT_TRUE(qxtest::SortedForSearch(sorted.rows300.data(), sorted.count(), 0));
    EXPECT_TRUE(Missed(sorted, 'I').empty());
    EXPECT_TRUE(Missed(sorted, 0).empty());
    // Keys between, before and after the rows are not found.
    for (const char* key : {"k", "kaa0", "a", "zz", "kzz"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(SearchStringTable(sorted.strings.data(), key, 50, 'I'), -1);
        EXPECT_EQ(SearchKeyTable120(sorted.rows120.data(), key, 50, 'I'), -1);
        EXPECT_EQ(SearchKeyTable300(sorted.rows300.data(), key, 50, 0), -1);
    }
}

TEST(KeyedTables, BinarySearchProbesTheMiddleRowsFirst) {
    // Rows in order but for one misplaced key: the search halves lo..hi with
    // mid = (lo + hi) / 2, so the misplaced key is found only where a probe falls.
    struct Case {
        int rows;
        int misplaced;
        const char* key;
        int found;
    };
    const Case cases[] = {
        {50, 24, "zzz", 24},  // the first probe of 50 rows
        {50, 0, "zzz", -1},
        {51, 25, "zzz", 25},  // the first probe of 51 rows
        {51, 24, "zzz", -1},
        {50, 11, "a00", 11},  // the second probe, below the first
        {50, 12, "a00", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, row " + std::to_string(c.misplaced));
        std::vector<std::string> keys;
        for (int i = 0; i < c.rows; ++i) keys.push_back("m" + std::to_string(10 + i));
        keys[c.misplaced] = c.key;
        const Tables t(keys);
        EXPECT_EQ(SearchStringTable(t.strings.data(), c.key, c.rows, 0), c.found);
        EXPECT_EQ(SearchKeyTable120(t.rows120.data(), c.key, c.rows, 'I'), c.found);
        EXPECT_EQ(SearchKeyTable300(t.rows300.data(), c.key, c.rows, 0), c.found);
    }
    // With "zzz" at the first probe every later key is sent below it and lost.
    std::vector<std::string> keys;
    for (int i = 0; i < 50; ++i) keys.push_back("m" + std::to_string(10 + i));
    keys[24] = "zzz";
    const Tables t(keys);
    std::vector<int> lost;
    for (int i = 25; i < 50; ++i) lost.push_back(i);
    EXPECT_EQ(qxtest::RowsTheSearchMisses(
                  50, [&](int i) { return SearchKeyTable120(t.rows120.data(), t.keys[i].c_str(), 50, 0); }),
              lost);
    EXPECT_FALSE(qxtest::SortedForSearch(t.rows120.data(), 50, 0));
}

TEST(KeyedTables, ModeIIgnoresCaseAndAnyOtherModeComparesBytes) {
    const Tables t({"abc", Cp1252("água"), "ok"});
    struct Case {
        std::string key;
        int mode;
        int row;
    };
    const Case cases[] = {
        {"ABC", 'I', 0},           {"ABC", 0, -1},     {"abc", 0, 0},        {"ABC", 'i', -1},
        {"ABC", 0x10000 | 'I', 0},  // only the low 16 bits choose the comparison
        {Cp1252("ÁGUA"), 'I', 1},  {Cp1252("ÁGUA"), 'B', -1}, {"OK", 'I', 2}, {"ab", 'I', -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " mode " + std::to_string(c.mode));
        EXPECT_EQ(SearchStringTable(t.strings.data(), c.key.c_str(), 3, c.mode), c.row);
        EXPECT_EQ(ScanStringTable(t.strings.data(), c.key.c_str(), 3, c.mode), c.row);
        EXPECT_EQ(SearchKeyTable120(t.rows120.data(), c.key.c_str(), 3, c.mode), c.row);
        EXPECT_EQ(SearchKeyTable300(t.rows300.data(), c.key.c_str(), 3, c.mode), c.row);
        const std::string text = c.key + "!";
        EXPECT_EQ(SearchPrefixTable(t.strings.data(), text.c_str(), 3, c.mode), c.row);
        EXPECT_EQ(SearchPrefixTable300(t.rows300.data(), text.c_str(), 3, c.mode), c.row);
    }
}

TEST(KeyedTables, EmptyKeysAndTablesFindNothing) {
    const Tables t({"a", "b"});
    const SymbolNameRow symbols[] = {SymbolRow('!', "exclamação")};
    for (const char* key : {static_cast<const char*>(nullptr), ""}) {
        EXPECT_EQ(SearchStringTable(t.strings.data(), key, 2, 'I'), -1);
        EXPECT_EQ(ScanStringTable(t.strings.data(), key, 2, 'I'), -1);
        EXPECT_EQ(SearchStringTableN(t.strings.data(), key, 2, 'I', 1), -1);
        EXPECT_EQ(SearchPrefixTable(t.strings.data(), key, 2, 'I'), -1);
        EXPECT_EQ(SearchKeyTable120(t.rows120.data(), key, 2, 'I'), -1);
        EXPECT_EQ(SearchKeyTable300(t.rows300.data(), key, 2, 'I'), -1);
        EXPECT_EQ(SearchPrefixTable300(t.rows300.data(), key, 2, 'I'), -1);
        EXPECT_EQ(SearchKeyTable300Any(t.rows300.data(), key, 2, 'I'), -1);
    }
    EXPECT_EQ(ScanStringTable(t.strings.data(), "a", 0, 'I'), -1);
    EXPECT_EQ(SearchKeyTable120(nullptr, "a", 2, 'I'), -1);
    EXPECT_EQ(SearchKeyTable300(t.rows300.data(), "a", -1, 'I'), -1);
    EXPECT_EQ(SearchSymbolName(symbols, 0, 1), -1);
    EXPECT_EQ(SearchSymbolName(symbols, '!', 0), -1);
    EXPECT_EQ(SearchSymbolName(symbols, '!', 1), 0);
}

TEST(KeyedTables, PrefixSearchOfASmallTablePrefersTheEarlierRow) {
    const char* const strings[] = {"", "dr", "dra", "sr"};
    const KeyRow300 rows[] = {Row300("", "nada"), Row300("dr", "doutor"), Row300("dra", "doutora"),
                              Row300("sr", "senhor")};
    struct Case {
        const char* text;
        int row;
    };
    // An empty row is no prefix of anything; "dr" wins over the longer "dra".
    const Case cases[] = {{"dra. Maria", 1}, {"DR. x", 1}, {"d", -1}, {"sra", 3}, {"x", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SearchPrefixTable(strings, c.text, 4, 'I'), c.row);
        EXPECT_EQ(SearchPrefixTable300(rows, c.text, 4, 'I'), c.row);
    }
}

TEST(KeyedTables, LengthBoundedSearchComparesTheFirstBytes) {
    const char* const strings[] = {"vxml:date", "vxml:time", "ssml"};
    struct Case {
        const char* key;
        int n;
        int row;
    };
    const Case cases[] = {
        {"vxml:dmy", 6, 0},   {"VXML:TIME", 9, 1}, {"vxml:t", 6, 1}, {"vxml:", 5, 0},  // the first of two
        {"vxml", 9, -1},       // the key ends before n bytes, the entry does not
        {"ssml", 20, 2},       // both end together within n
        {"vxml:date", 0, -1},  {"vxml:date", -3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " n " + std::to_string(c.n));
        EXPECT_EQ(SearchStringTableN(strings, c.key, 3, 'I', c.n), c.row);
    }
}

TEST(KeyedTables, AnyTextSearchFindsEveryFormOfARow) {
    // A unit table: symbol, singular, plural, a further form; scanned in order.
    std::vector<KeyRow300> rows = {
        Row300("km", Cp1252("quilômetro"), Cp1252("quilômetros")),
        Row300("g", "grama", "gramas", "N"),
        Row300("kg", "quilograma", "quilogramas", "N"),
        Row300("ml", "mililitro", "mililitros"),
    };
    struct Case {
        std::string key;
        int mode;
        int row;
    };
    const Case cases[] = {
        {Cp1252("quilômetros"), 0, 0},  // a plural, though the key column holds the symbol
        {"km", 0, -1},                  // the key column is not compared
        {"N", 0, 1},                    // the first row with the form wins
        {"GRAMAS", 'I', 1},   {"GRAMAS", 0, -1}, {"mililitro", 0, 3}, {"", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(SearchKeyTable300Any(rows.data(), c.key.c_str(), static_cast<int>(rows.size()), c.mode), c.row);
    }
    // The scan is linear whatever the size of the table: a scrambled table of sixty
    // rows finds the last row's form.
    for (int i = 0; i < 56; ++i) rows.insert(rows.begin(), Row300("z" + std::to_string(i), "zz" + std::to_string(i)));
    EXPECT_EQ(SearchKeyTable300Any(rows.data(), "mililitros", 60, 0), 59);
    EXPECT_EQ(SearchKeyTable300Any(rows.data(), "zz0", 60, 0), 55);
}

TEST(KeyedTables, ScanStringTableIsLinearAtAnySize) {
    // Phone names: row 0 is the empty name, and the table is in code order, not sorted.
    std::vector<std::string> names = {"", "A0", "A1", "AH0", "B", "CH"};
    for (int i = 0; i < 50; ++i) names.push_back("Q" + std::to_string(99 - i));
    std::vector<const char*> table;
    for (const std::string& n : names) table.push_back(n.c_str());
    const int count = static_cast<int>(table.size());
    EXPECT_EQ(ScanStringTable(table.data(), "ch", count, 'I'), 5);
    EXPECT_EQ(ScanStringTable(table.data(), "Q50", count, 'I'), 55);
    EXPECT_EQ(ScanStringTable(table.data(), "Q50", count, 0), 55);
    EXPECT_EQ(ScanStringTable(table.data(), "q50", count, 0), -1);
}

TEST(KeyedTables, SymbolNamesAreFoundInUnsignedByteOrder) {
    // Sixty symbol bytes in ascending unsigned order, half of them above 0x7F.
    std::vector<SymbolNameRow> rows;
    for (int b = 0x21; b < 0x21 + 30; ++b) rows.push_back(SymbolRow(static_cast<unsigned char>(b), "ascii"));
    for (int b = 0xA1; b < 0xA1 + 30; ++b) rows.push_back(SymbolRow(static_cast<unsigned char>(b), "high"));
    const int n = static_cast<int>(rows.size());
    ASSERT_TRUE(qxtest::SortedForSearch(rows.data(), n));
    for (int i = 0; i < n; ++i) EXPECT_EQ(SearchSymbolName(rows.data(), rows[i].symbol, n), i);
    EXPECT_EQ(SearchSymbolName(rows.data(), 0x20, n), -1);
    EXPECT_EQ(SearchSymbolName(rows.data(), 0x80, n), -1);
    EXPECT_EQ(SearchSymbolName(rows.data(), 0xFF, n), -1);
    EXPECT_EQ(SearchSymbolName(rows.data(), 0, n), -1);
    std::swap(rows[0], rows[59]);
    EXPECT_FALSE(qxtest::SortedForSearch(rows.data(), n));
}

TEST(KeyedTables, OrderCheckFollowsTheComparisonOfTheMode) {
    struct Case {
        std::vector<std::string> head;
        bool bytes;   // sorted in byte order
        bool folded;  // sorted without regard to case
    };
    const Case cases[] = {
        {{"ABC", "abc"}, true, false},                    // a tie when case is ignored
        {{Cp1252("Áz"), Cp1252("áb")}, true, false},      // 0xC1 < 0xE1, but "áz" > "áb"
        {{"abc", "ABD"}, false, true},
        {{"a", "a"}, false, false},                       // a repeated key is never in order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head[0] + " " + c.head[1]);
        std::vector<std::string> keys = c.head;
        for (int i = 0; i < 48; ++i) keys.push_back(Cp1252("é") + std::to_string(10 + i));
        const Tables t(keys);
        EXPECT_EQ(static_cast<bool>(qxtest::SortedForSearch(t.strings.data(), 50, 0)), c.bytes);
        EXPECT_EQ(static_cast<bool>(qxtest::SortedForSearch(t.rows120.data(), 50, 'B')), c.bytes);
        EXPECT_EQ(static_cast<bool>(qxtest::SortedForSearch(t.rows300.data(), 50, 'I')), c.folded);
        EXPECT_EQ(static_cast<bool>(qxtest::SortedForSearch(t.strings.data(), 50, 'I')), c.folded);
        // Below fifty rows any order passes: those tables are scanned.
        EXPECT_TRUE(qxtest::SortedForSearch(t.strings.data(), 49, 'I'));
    }
}

}  // namespace
