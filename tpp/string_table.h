// Look-up of a word in a table of strings, case-insensitive or byte by byte, and the
// search discipline that every keyed table of the text stage shares.
#pragma once
#include <cstddef>

// A mode whose low 16 bits hold 'I' compares with the case folding of Str_CaseCmp;
// any other mode compares unsigned bytes.
constexpr int kStringTableIgnoreCase = 'I';
// From this many entries on the search is binary, and the table must be sorted in
// the order of the chosen comparison; below it the search is linear from the first.
constexpr int kStringTableBinaryFrom = 50;

constexpr bool IsIgnoreCaseMode(int mode) { return (mode & 0xFFFF) == kStringTableIgnoreCase; }

// Compares an entry of at most entrySize bytes (it ends at a NUL or there) with a
// NUL-ended key over at most limit bytes: folded bytes for ignoreCase, unsigned bytes
// otherwise. Negative when the entry sorts before the key, 0 when they agree.
int CompareTableText(const char* entry, size_t entrySize, const char* key, size_t limit, bool ignoreCase);

// The shared discipline over count rows. compare(i) tells how row i stands to the
// key: negative when it sorts before, 0 when it is the row sought, positive after.
// Below kStringTableBinaryFrom rows the first row that compares 0 wins; from there on
// the search halves lo..hi (mid = (lo + hi) / 2), so it finds a row only when the
// rows are in the order of compare.
template <class RowCompare>
int SearchTableRows(int count, RowCompare compare) {
    if (count <= 0) return -1;
    if (count < kStringTableBinaryFrom) {
        for (int i = 0; i < count; ++i)
            if (compare(i) == 0) return i;
        return -1;
    }
    int lo = 0;
    int hi = count - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = compare(mid);
        if (c == 0) return mid;
        if (c < 0) lo = mid + 1;
        else hi = mid - 1;
    }
    return -1;
}

// Every search answers the index of the entry found, or -1 (at once for a NULL or
// empty key or text, a NULL table or a count of 0 or less). NULL entries never match
// and sort before every key.

// An entry equal to key.
int SearchStringTable(const char* const* table, const char* key, int count, int mode);
// An entry equal to key, always scanned from the first entry whatever the count.
int ScanStringTable(const char* const* table, const char* key, int count, int mode);
// An entry whose first n bytes agree with those of key (a NUL in either ends the
// comparison); n of 0 or less finds nothing.
int SearchStringTableN(const char* const* table, const char* key, int count, int mode, int n);
// An entry that is a prefix of text (compared over the entry's own length). An empty
// entry is no prefix: it would otherwise claim every text.
int SearchPrefixTable(const char* const* table, const char* text, int count, int mode);
