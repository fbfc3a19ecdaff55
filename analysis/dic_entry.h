// Main-lexicon entry contents: fields of analyses, pronunciations, letter marks,
// name/foreign classes and spelling flags, and the readers over them.
#pragma once
#include <cstdint>

#include "analysis/lexicon.h"

constexpr int kEntryPronCapacity = 6;
constexpr int kEntryAttrCapacity = 7;
constexpr int kEntryPronSize = 65;
constexpr int kEntryWindow = 699;  // bytes of content the decoder looks at

// Field bytes.
constexpr uint8_t kFieldEnd = 255;
constexpr uint8_t kFieldAttribute = 254;
constexpr uint8_t kCodedZero = 128;

struct DicEntry {
    uint8_t spellMode;       // 0 none, 'E' spelled out, 'A' spelling cancelled
    uint8_t englishLetters;  // 1: English letter names
    char mString[30];
    int32_t pronCount;
    char prons[kEntryPronCapacity][kEntryPronSize];
    uint8_t pronTags[kEntryPronCapacity];
    int32_t pronNumbers[kEntryPronCapacity];
    uint8_t oValue;
    uint8_t oAttributes[kEntryAttrCapacity];
    int32_t oAttrCount;
};

// 0 for a NULL or empty content (entry cleared), else 1.
int DecodeDicEntry(DicEntry* entry, const DicLookupRecord* record);
int ExtractEntryField(char* out, const uint8_t* bytes, uint8_t letter, int* consumed);
int CopyEntryField(char* dst, const char* src, uint8_t separator);
// 0 when a pronunciation was chosen, -1 otherwise; dst and outTag may be NULL.
int PickPronunciationByTag(char* dst, const DicEntry* entry, int tag, uint8_t* outTag);
int DictEntryTest(const char* word, int strict);
