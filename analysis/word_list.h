// Sorted word lists read from text data files (plain or wrapped), searched by binary
// search; "wab.txt2" is the plain-word list of the text preprocessing.
#pragma once
#include <cstdint>

// One loaded list: the file image, zero-terminated, with the items cut out of it
// in place; keys and values point at the items in file order (for a list file each
// value is its key).
struct WordList {
    int32_t count;
    int32_t compareMode;  // 'I' case-insensitive (Str_CaseCmp), anything else exact
    char* text;
    char** keys;
    char** values;
};

constexpr int kWordListByLine = 'L';
constexpr int kCompareIgnoreCase = 'I';

// The list of "wab.txt2"; NULL while no tagger is loaded.
extern WordList* WabWordList;

// Loads "folder/name" as a list of one item per line (mode 'L', the only mode).
// A line ends at LF, CR or CR LF; blanks before an item and TAB or space after it
// are not part of it. NULL when the file cannot be read, holds no line, or holds an
// empty line, a line of blanks, a '|' (which would split a line into two items) or
// text after a zero byte.
WordList* LoadWordListFile(const char* folder, const char* name, int mode, int compareMode);
void FreeWordList(WordList* list);

// Number of LF bytes in text, plus one when the text does not end with LF; 0 for
// NULL or an empty text.
int CountLines(const char* text);

// Index of the item equal to word (by the list's compare mode), or -1.
int SearchWordList(const WordList* list, const char* word);
