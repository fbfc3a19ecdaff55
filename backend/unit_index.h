// A speaker's unit databases: the database list, the per-database index files, the
// per-unit columns that unit selection reads for every candidate, and the unit
// records read on demand for the chosen units.
#pragma once
#include <atomic>
#include <cstdint>

#include "backend/sentence_words.h"  // kPhoneContextBytes: units share the phone-context layout
#include "backend/unit_classes.h"

struct TIB_fixed;
struct TIB_variable;
struct DbFile;

constexpr int kMaxUnitDatabases = 30;
constexpr int kUnitDbNameSize = 512;       // name slot, terminator included
constexpr int kUnitDbClassNameSize = 20;   // class-name slot, terminator included
constexpr int kIndexReadBufferSize = 10000;
constexpr int kUnitRecordBufferSize = 200; // largest unit record a channel can decode
constexpr int kUnitRecord2013Size = 19;
constexpr int kOldUnitRecordMinSize = 40;  // the old layout's fields end at byte 39
// Bytes per unit of the "ver.2013" columns: data file, context, duration level and
// (spectral code, join level, pitch level) at the start, middle and end.
constexpr int kUnitColumnBytes2013 = 1 + kPhoneContextBytes + 1 + 3 * (2 + 1 + 1);
constexpr int kSpectralRowMask = 0x3FFF;   // low 14 bits: row of the cepstral table
constexpr int kMaxSpectralClass = 2;       // top 2 bits: spectral class 0-2

// The three points of a unit at which spectral codes and levels are kept.
enum UnitPoint { kUnitStart = 0, kUnitMiddle = 1, kUnitEnd = 2, kUnitPoints = 3 };

// Class codes of the databases, by the class name in "dblist.idx".
enum : uint8_t {
    kDbClassGeneral = 0,     // "GEN"
    kDbClassDomain = 1,      // "DOMAIN"
    kDbClassSpelling = 2,    // "ABC"
    kDbClassNumber = 3,      // "NUM"
    kDbClassSyllable = 7,    // "SYL"
    kDbClassNumberSplit = 8, // "NUM_SPLIT"
    kDbClassEnglish = 9,     // "ENG"
    kDbClassExpressive = 12, // "EXP"
    kDbClassOther = 100,     // any other name
};

// Usage counters of history mode; both channels count without a lock.
using UsageCounter = std::atomic<int32_t>;
static_assert(sizeof(UsageCounter) == sizeof(int32_t) && UsageCounter::is_always_lock_free,
              "usage counters are plain lock-free 32-bit cells");

inline void Count_Unit_Usage(UsageCounter* column, int32_t unit) {
    column[unit].fetch_add(1, std::memory_order_relaxed);
}

// The fixed-size record of a unit, read from its index file when the unit is chosen.
struct UnitRecord {
    int32_t codedPcmOffset;    // offset of the coded speech in the ".dat" file
    int32_t pitchMarkOffset;   // offset of the pitch marks in the ".upm" file
    uint8_t pitchBytes[3];     // pitch period / 4 at the start, middle and end
    int16_t halfSizes[2];      // samples of the first and second half
    int16_t codedSize;         // bytes of coded speech
    uint8_t pitchMarkCounts[2];
    uint8_t dataFile;          // speaker-wide data-file number
};

// One unit database, in "dblist.idx" order.
struct UnitDbInfo {
    int16_t nameCount;        // data files of the database
    char** dataFileNames;     // view into UnitIndex::dataFileNames once loaded
    uint8_t* nameBytes;       // view into UnitIndex::dataFileClassCodes once loaded
    int16_t firstDataFile;
    // Views into the per-unit columns at the database's first unit.
    int32_t* classOfUnit;
    UsageCounter* candidateCount;
    UsageCounter* chosenCount;
    int16_t* spectralCode[kUnitPoints];
    uint8_t* joinLevel[kUnitPoints];
    uint8_t* pitchLevel[kUnitPoints];
    uint8_t* durationLevel;
    uint8_t* phoneContext;    // kPhoneContextBytes per unit
    uint8_t* dataFileIndex;
    int32_t unitCount;
    int16_t recordsStart;     // position of the first unit record in the index file
    int16_t recordSize;
    DbFile* indexFile;        // open while the speaker is loaded
    int32_t firstUnit;        // speaker-wide number of the database's unit 0
    int16_t headerSize;       // 0, or the header's length byte + 1
    uint8_t layout2013;       // 1 "ver.2013", 0 old layout
};

// The unit-index section of the speaker record.
struct UnitIndex {
    int16_t dataFileCount;
    char** dataFileNames;         // every database's data files, in database order
    uint8_t* dataFileClassCodes;  // class code of each data file's database
    // Per-unit columns, indexed by the speaker-wide unit number.
    int32_t* classOfUnit;
    UsageCounter* candidateCount;  // history mode only
    UsageCounter* chosenCount;     // history mode only
    int16_t* spectralCode[kUnitPoints];
    uint8_t* joinLevel[kUnitPoints];
    uint8_t* pitchLevel[kUnitPoints];
    uint8_t* durationLevel;
    uint8_t* phoneContext;         // kPhoneContextBytes per unit
    uint8_t* dataFileIndex;
    int32_t unitTotal;
    int16_t recordSize;            // used for the record reads of every database
    int16_t oldFieldPositions[2];  // 8 and 4 in the old layout
    uint8_t layout2013;
    UnitDbInfo* databases;         // dbCount entries
    PhoneClassTable classes;
    HalfPhoneClassList halfPhoneClasses[2];  // side 1, side 2
    int16_t dbCount;
    char dbNames[kMaxUnitDatabases][kUnitDbNameSize];
    char dbClassNames[kMaxUnitDatabases][kUnitDbClassNameSize];
};

// Reader of an index or class file through a fixed buffer.
struct BufferedReader {
    DbFile* file;
    int32_t held;      // bytes in buffer
    int32_t capacity;  // at most kIndexReadBufferSize
    int32_t bufferPosition;  // file position of buffer[0]
    int32_t position;        // current file position
    int32_t fileSize;
    uint8_t buffer[kIndexReadBufferSize];
};

// Starts reading file at position 0 through a buffer of capacity bytes (clamped to 1..10000).
void Init_Buffered_Reader(BufferedReader* reader, DbFile* file, int capacity);
// Reads count elements of elementSize bytes at the current position: elementSize x
// count, or 0 when the file ends before the request is met (the position then stays).
int Read_Buffered(void* destination, BufferedReader* reader, int elementSize, int count);

// Code of a database class name ("GEN" 0 ... "EXP" 12, anything else 100).
uint8_t Get_DB_Class_Code(const char* className);

// Reads "dblist.idx" at path and every database's index file from the speaker's
// index folder into the unit index, leaving the index files open. The cepstral
// table must be read before: every spectral code must have a row in it. 1 on
// success; 0 on any fault, with everything built so far freed.
int Read_Total_Unit_List(TIB_fixed* speaker, const char* path);

// Fills *out with the record of unit number unit; 1, or 0 (out unchanged) for a
// unit number outside the index or a record that is not wholly in its index file.
int Read_Unit_Record(UnitRecord* out, int32_t unit, TIB_variable* channel, const TIB_fixed* speaker);

// Releases everything Read_Total_Unit_List, Make_PhoneClass and Make_HalfPhoneClass
// built and closes the index files; safe to call on a partly built or freed index.
void Free_Unit_Index(TIB_fixed* speaker);
