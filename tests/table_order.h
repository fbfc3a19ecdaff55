// Order checks for the keyed and string tables. A table of 50 rows or more is
// binary-searched, so its rows must rise strictly in the order of the comparison its
// users pass (case-folded for mode 'I', unsigned bytes otherwise); a smaller table is
// scanned and may be in any order. Use them as
//     EXPECT_TRUE(qxtest::SortedForSearch(MyTable, kMyRows, 'I'));
// and, for a table whose stored order is known to be broken, list the rows the search
// cannot reach with RowsTheSearchMisses.
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tpp/keyed_tables.h"
#include "tpp/string_table.h"

namespace qxtest {

namespace table_order_detail {

inline std::string Printable(const char* text, size_t size) {
    std::string out;
    for (size_t i = 0; i < size && text[i] != '\0'; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            static const char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// keyOf(i) gives row i's key and the size of its field.
struct Key {
    const char* text;
    size_t size;
};

inline ::testing::AssertionResult CheckOrder(int count, const std::function<Key(int)>& keyOf, bool ignoreCase) {
    if (count < kStringTableBinaryFrom) return ::testing::AssertionSuccess() << "scanned linearly";
    std::vector<std::string> faults;
    for (int i = 1; i < count; ++i) {
        const Key a = keyOf(i - 1);
        const Key b = keyOf(i);
        if (!a.text || !b.text) {
            faults.push_back("row " + std::to_string(a.text ? i : i - 1) + " has no text");
            continue;
        }
        // The search compares a row's field with a NUL-ended key; bound the key the
        // same way as its field.
        const std::string key(b.text, strnlen(b.text, b.size));
        if (CompareTableText(a.text, a.size, key.c_str(), SIZE_MAX, ignoreCase) >= 0)
            faults.push_back("row " + std::to_string(i - 1) + " \"" + Printable(a.text, a.size) +
                             "\" does not sort before row " + std::to_string(i) + " \"" + Printable(b.text, b.size) +
                             "\"");
    }
    if (faults.empty()) return ::testing::AssertionSuccess();
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    result << faults.size() << " rows out of order for " << (ignoreCase ? "mode 'I'" : "byte order") << ":";
    for (const std::string& f : faults) result << "\n  " << f;
    return result;
}

}  // namespace table_order_detail

// String tables (SearchStringTable, SearchStringTableN, SearchPrefixTable).
inline ::testing::AssertionResult SortedForSearch(const char* const* table, int count, int mode) {
    return table_order_detail::CheckOrder(
        count, [&](int i) { return table_order_detail::Key{table[i], SIZE_MAX}; }, IsIgnoreCaseMode(mode));
}

// KeyRow120 tables, ordered by key (SearchKeyTable120).
inline ::testing::AssertionResult SortedForSearch(const KeyRow120* rows, int count, int mode) {
    return table_order_detail::CheckOrder(
        count, [&](int i) { return table_order_detail::Key{rows[i].key, sizeof rows[i].key}; },
        IsIgnoreCaseMode(mode));
}

// KeyRow300 tables, ordered by key (SearchKeyTable300, SearchPrefixTable300).
inline ::testing::AssertionResult SortedForSearch(const KeyRow300* rows, int count, int mode) {
    return table_order_detail::CheckOrder(
        count, [&](int i) { return table_order_detail::Key{rows[i].key, sizeof rows[i].key}; },
        IsIgnoreCaseMode(mode));
}

// SymbolNameRow tables, ordered by unsigned symbol byte (SearchSymbolName).
inline ::testing::AssertionResult SortedForSearch(const SymbolNameRow* rows, int count) {
    if (count < kStringTableBinaryFrom) return ::testing::AssertionSuccess() << "scanned linearly";
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    bool ok = true;
    for (int i = 1; i < count; ++i)
        if (rows[i - 1].symbol >= rows[i].symbol) {
            if (ok) result = ::testing::AssertionFailure() << "symbols out of order:";
            ok = false;
            result << "\n  row " << i - 1 << " 0x" << std::hex << int{rows[i - 1].symbol} << " before row " << std::dec
                   << i << " 0x" << std::hex << int{rows[i].symbol} << std::dec;
        }
    return result;
}

// The rows whose own key the search does not answer with their own index:
// searchOwnKey(i) runs the table's search with row i's key.
inline std::vector<int> RowsTheSearchMisses(int count, const std::function<int(int)>& searchOwnKey) {
    std::vector<int> missed;
    for (int i = 0; i < count; ++i)
        if (searchOwnKey(i) != i) missed.push_back(i);
    return missed;
}

}  // namespace qxtest
