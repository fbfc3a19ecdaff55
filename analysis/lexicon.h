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
constexpr int kEngLtsLeafWidth = 1;

// Results of the loaders and lookups.
enum : int { kDicOk = 1, kDicFailed = -1, kDicFound = 1, kDicAbsent = -1 };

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
    int32_t paramsSize;  // bytes of paramsImage
    // 1 once every file is open and the parameters were found to fit them; lookups
    // answer "absent" from any other state.
    uint8_t ready;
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

// Parameter files are checked against what a lookup indexes: every declared field
// present, T at least blen, blen a power of two (0 only with range below 2), mode 1
// only with blen above 4095 and a power-of-two alen, and every tab value that
// indexes the scramble array below S. The file sizes of "hashidx" (4 + 4 x key
// count) and "hashcont" (2 x key count) are checked when they are opened. A
// parameter set that fails a check fails the load.
int loadparams(const char* folder);
int loadparams_tpp(const char* folder);
// The parameters, then the record, offset and check files of "folder/"; 1, or -1 at
// the first failure, keeping what was loaded until the release.
int LoadFtaTextAnalDic(const char* folder);
int LoadTppDic(const char* folder);
// The main lexicon, then the 27 English trees of "folder/atmt.eng.tree3".
int LoadTextAnalDB(const char* folder);
// The release routines take a partly loaded state and leave it zeroed, so a second
// release does nothing.
void FreeFtaTextAnalDic();
void FreeTppDic();
void FreeTextAnalDB();

// 1 found (out filled), -1 absent (out emptied). A record is read as the bytes the
// record file gives (at most R): a key or content without its zero byte inside them
// makes the key absent. out may be NULL for a presence test.
int SearchHashDic(const DicLookupRecord* key, DicLookupRecord* out);
int SearchTppDic(const DicLookupRecord* key, DicLookupRecord* out);
// Words over kLexiconKeyMaxLength bytes are absent.
int SearchTextAnalDic(const char* word, DicLookupRecord* out);
int SearchTppDicWord(const char* word, DicLookupRecord* out);
