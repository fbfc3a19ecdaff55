#include "tpp/string_table.h"

#include <cstring>

#include "runtime/text.h"

namespace {

int Compare(const char* key, const char* entry, bool ignoreCase) {
    if (ignoreCase) return Str_CaseCmp(key, entry);
    return std::strcmp(key, entry);  // unsigned bytes, as the sort order of such tables
}

}  // namespace

int SearchStringTable(const char* const* table, const char* key, int count, int mode) {
    if (!key || key[0] == '\0' || !table || count <= 0) return -1;
    const bool ignoreCase = mode == kStringTableIgnoreCase;
    if (count < kStringTableBinaryFrom) {
        for (int i = 0; i < count; ++i)
            if (table[i] && Compare(key, table[i], ignoreCase) == 0) return i;
        return -1;
    }
    int lo = 0;
    int hi = count - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        if (!table[mid]) return -1;  // a sorted table has no holes
        const int c = Compare(key, table[mid], ignoreCase);
        if (c == 0) return mid;
        if (c > 0) lo = mid + 1;
        else hi = mid - 1;
    }
    return -1;
}
