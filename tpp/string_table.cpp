#include "tpp/string_table.h"

#include <cstdint>
#include <cstring>

#include "runtime/text.h"

int CompareTableText(const char* entry, size_t entrySize, const char* key, size_t limit, bool ignoreCase) {
    for (size_t i = 0; i < limit; ++i) {
        const unsigned char e = i < entrySize ? static_cast<unsigned char>(entry[i]) : 0;
        const unsigned char k = static_cast<unsigned char>(key[i]);
        const int a = ignoreCase ? FoldLower(e) : e;
        const int b = ignoreCase ? FoldLower(k) : k;
        if (a != b) return a - b;
        if (e == '\0') return 0;
    }
    return 0;
}

namespace {

bool Usable(const char* const* table, const char* key, int count) {
    return table && key && key[0] != '\0' && count > 0;
}

// A NULL entry sorts before every key and never matches.
int EntryVsKey(const char* entry, const char* key, size_t limit, bool ignoreCase) {
    if (!entry) return -1;
    return CompareTableText(entry, SIZE_MAX, key, limit, ignoreCase);
}

}  // namespace

int SearchStringTable(const char* const* table, const char* key, int count, int mode) {
    if (!Usable(table, key, count)) return -1;
    const bool ignoreCase = IsIgnoreCaseMode(mode);
    return SearchTableRows(count, [&](int i) { return EntryVsKey(table[i], key, SIZE_MAX, ignoreCase); });
}

int ScanStringTable(const char* const* table, const char* key, int count, int mode) {
    if (!Usable(table, key, count)) return -1;
    const bool ignoreCase = IsIgnoreCaseMode(mode);
    for (int i = 0; i < count; ++i)
        if (EntryVsKey(table[i], key, SIZE_MAX, ignoreCase) == 0) return i;
    return -1;
}

int SearchStringTableN(const char* const* table, const char* key, int count, int mode, int n) {
    if (!Usable(table, key, count) || n <= 0) return -1;
    const bool ignoreCase = IsIgnoreCaseMode(mode);
    return SearchTableRows(count, [&](int i) {
        return EntryVsKey(table[i], key, static_cast<size_t>(n), ignoreCase);
    });
}

int SearchPrefixTable(const char* const* table, const char* text, int count, int mode) {
    if (!Usable(table, text, count)) return -1;
    const bool ignoreCase = IsIgnoreCaseMode(mode);
    return SearchTableRows(count, [&](int i) {
        const char* entry = table[i];
        if (!entry || entry[0] == '\0') return -1;
        return CompareTableText(entry, SIZE_MAX, text, std::strlen(entry), ignoreCase);
    });
}
