// The user dictionary: entries that pair a written source with a pronunciation or
// a replacement text, their loader, and the searches the text stage runs on them.
#pragma once
#include <cstdint>

struct TPP;
struct TokenSpan;

// Entry kinds.
constexpr uint8_t kUserDictExactKind = 1;     // matches its source byte for byte
constexpr uint8_t kUserDictCaselessKind = 2;  // target ended with "[CI]": matches ignoring case

// A pronunciation whose phone string reaches this length is never used.
constexpr int32_t kUserDictTargetUseBound = 720;
// Room for the joined phone strings of a normal-text target, terminator included.
constexpr int kUserDictJoinSize = 726;
// The byte that joins the phone strings of the words of a normal-text target.
constexpr char kUserDictWordJoin = 'H';

struct UserDictEntry {
    uint8_t kind;            // kUserDictExactKind or kUserDictCaselessKind
    uint8_t substitution;    // 1 for a replacement ("T") entry
    int32_t sourceLength;    // 0 marks an entry dropped as a duplicate while loading
    int32_t targetLength;
    char* source;            // owned
    char* target;            // owned: replacement text, or a phone string
};

struct UserDictIndex {
    int32_t longest;         // longest source length M
    int32_t* firstRow;       // M entries: first entry whose source has length L at L-1, or -1
    int32_t* lastRow;        // M entries: last such entry, or -1
    UserDictEntry* entries;  // by source length, then source
};

struct UserDict {
    int32_t exactCount;
    int32_t caselessCount;
    // 255 when made, 0 while the loader turns normal-text targets into phones (its
    // own record then reads plain words only), 1 once a channel has attached it.
    uint8_t ready;
    UserDictIndex* exact;          // owned, none when exactCount is 0
    UserDictIndex* caseless;       // owned, none when caselessCount is 0
    UserDictEntry* exactEntries;   // borrowed: the entries of exact
};

// 1 when the dictionary exists and its ready byte is not 0, else 0.
int IsUserDictReady(const UserDict* dict);

// Reads the dictionary from buffer when it is given with a positive length, else
// from the plain file at path (either may be wrapped). None when the text cannot be
// had or is empty, its first non-empty line has fewer than three fields, or no line
// gives an entry. mode is not used.
UserDict* LoadUserDict(const char* path, const char* buffer, int length, int mode);
// None does nothing.
void FreeUserDict(UserDict* dict);

// Sorts count entries by source length, then by source (mode 'I': ignoring case,
// entries equal so ordered with the caseless kind first, exact ones then by bytes;
// mode 'S':
// unsigned bytes), equal entries keeping their order, and fills the row arrays
// (allocated here, longest entries each). 1, or 0 when count is negative.
int SortUserDictEntries(UserDictIndex* index, int32_t count, char mode);

// Phone names (checked before) into phone codes and the marks K ("#") and I ("-"),
// NUL-ended; out holds at least 65 bytes. 1, or 0 on an unknown name or too many.
int ConvertUserDictPhones(char* out, const char* names);
// "OH0" becomes "OH1" and "EH0" becomes "EH1" (any case); other names stay.
void NormStressLetterPhone(char* name);

// Entry numbers in the index searched, or -1. The longest source that starts the
// text and ends at a word boundary wins.
int SearchUserDictExact(const UserDict* dict, const char* text);
int SearchUserDictCaseless(const UserDict* dict, const char* text);
// The longest replacement entry whose source starts the text; no boundary test.
int SearchUserDictSubstitution(const UserDict* dict, const char* text);
// 1 when a match of length bytes at text ends at a word boundary: the text ends or
// a blank follows, or the word ends after one punctuation mark, or after one and a
// ".", "?" or "!". Every word of a source of several words is walked.
int IsUserDictMatchEnd(const char* text, int32_t length);

// The recogniser link: the entry whose source starts the text (after blanks) as
// tokens of class 24 carrying its phones. Bytes consumed, 0 the token list is full,
// -1 no entry applies.
int32_t ReadUserDictEntry(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);
