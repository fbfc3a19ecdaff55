// Look-up of a word in a table of strings, case-insensitive or byte by byte.
#pragma once

// Compares with Str_CaseCmp; any other mode byte compares byte by byte.
constexpr int kStringTableIgnoreCase = 'I';
// From this many entries on the search is binary, and the table must be sorted in
// the order of the chosen comparison; below it the search is linear from the first.
constexpr int kStringTableBinaryFrom = 50;

// Index of an entry equal to key, or -1 (at once for a NULL or empty key, a NULL
// table or a count of 0 or less). Null entries never match.
int SearchStringTable(const char* const* table, const char* key, int count, int mode);
