// The perfect-hash lexicon: the main word lexicon and the text preprocessing's twin,
// each four data files found through the container directory. Only the hash
// parameters are held in memory; records are read with positioned reads.
#pragma once
#include <cstdint>

#include "backend/decision_tree.h"

struct DbFile;

constexpr int kDicContentSize = 3000;
constexpr int32_t kMaxRecordLengthLimit = 3001;  // R must be below this
constexpr int kLexiconKeyMaxLength = 31;          // longer words are never stored
constexpr int kEngLtsTreeCount = 27;              // A-Z and the default tree
constexpr int kEngLtsFeatureCount = 10;

struct HashDicState {
    uint32_t keyCount;
    uint8_t mode;  // 1 checksum hash, anything else lookup2
    int32_t salt;
    int32_t alen;
    int32_t shift;
    uint32_t blen;
    int32_t range;
    int32_t scrambleCount;
    int32_t tabCount;
    int32_t* scramble;
    int32_t* tab32;
    uint8_t* tab8;
    uint16_t* tab16;
    int32_t maxRecordLength;
    DbFile* records;
    DbFile* offsets;   // "hashidx"
    DbFile* checks;    // "hashcont"
    uint8_t* paramsImage;
};

// As a key: the key and its length including the terminator. As a result: the
// record content and its length without terminator.
struct DicLookupRecord {
    char content[kDicContentSize];
    int32_t length;
};

extern HashDicState TextAnalDic;
extern HashDicState TppDict;
extern DecisionTree EngLtsTrees[kEngLtsTreeCount];

int loadparams(const char* folder);
int loadparams_tpp(const char* folder);
int LoadFtaTextAnalDic(const char* folder);
int LoadTppDic(const char* folder);
int LoadTextAnalDB(const char* folder);
void FreeFtaTextAnalDic();
void FreeTppDic();
void FreeTextAnalDB();

// 1 found (out filled), -1 absent (out emptied).
int SearchHashDic(const DicLookupRecord* key, DicLookupRecord* out);
int SearchTppDic(const DicLookupRecord* key, DicLookupRecord* out);
int SearchTextAnalDic(const char* word, DicLookupRecord* out);
int SearchTppDicWord(const char* word, DicLookupRecord* out);
