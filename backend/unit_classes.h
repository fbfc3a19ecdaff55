// Phone classes and half-phone classes of a speaker's units: groups of units that
// share one 5-byte class key, and the searches unit selection runs over them.
#pragma once
#include <cstdint>

struct TIB_fixed;

// Class tables read from "class.idx".
struct PhoneClassTable {
    int32_t classCount;      // NC
    uint16_t* unitsPerClass; // NC counts, each at least 1
    uint8_t* keys;           // NC class keys of 5 bytes, strictly ascending
    int32_t** unitLists;     // NC pointers into units
    int32_t* units;          // every unit number once, grouped by class, class 0 first
};

// One side of "classhp.idx": the class numbers ordered by their half-phone key.
struct HalfPhoneClassList {
    int32_t* classes;
    int32_t count;
    uint8_t* keys;  // the 11-byte half-phone key of each entry, made once at load
};

// Result of a half-phone search. keyLength is set by the caller before the search.
struct HalfPhoneClassRange {
    const int32_t* first;  // first matching entry of a half-phone class list
    int32_t count;
    int8_t keyLength;      // leading key bytes that must match, 0-11
};

// "class.idx": reads and checks the class tables and fills the ClassOfUnit column.
// 1 on success; 0 on a file that cannot be opened or does not fit the unit index
// (the tables read so far are freed).
int Make_PhoneClass(TIB_fixed* speaker, const char* path);
// "classhp.idx": reads and checks both half-phone class lists. 1 or 0 as above.
int Make_HalfPhoneClass(TIB_fixed* speaker, const char* path);

// Number of consecutive classes whose key equals key5 over its first n bytes, the
// first of them in *firstClass; 0 when there is none.
int Find_Key_Range(const PhoneClassTable* table, const uint8_t* key5, int n, int32_t* firstClass);
// Half-phone search of one side (1 first half, 2 second half) for a 7-byte phone
// context, over range->keyLength key bytes. 1 with first and count set, else 0
// with count 0.
int Find_HalfPhone_Classes(HalfPhoneClassRange* range, const uint8_t* phoneContext, int side,
                           const TIB_fixed* speaker);
// The same for an 11-byte half-phone key; its byte 0 picks the side.
int Search_HalfPhoneClass_List(HalfPhoneClassRange* range, const uint8_t* key11, const TIB_fixed* speaker);

// Release the class tables and both half-phone class lists; safe to call again.
void Free_PhoneClass(TIB_fixed* speaker);
void Free_HalfPhoneClass(TIB_fixed* speaker);
