#include "backend/unit_index.h"

#include <cstring>
#include <new>

#include "engine/records.h"
#include "runtime/db_file.h"
#include "runtime/memory.h"
#include "runtime/text.h"
#include "runtime/tokenizer.h"
#include "runtime/wrapped_file.h"

namespace {

constexpr char kVersionPrefix[] = "ver.";
constexpr char kVersion2013[] = "ver.2013";
constexpr char kIndexEnding[] = ".idx";

struct DbClassName {
    const char* name;
    uint8_t code;
};

constexpr DbClassName kDbClassNames[] = {
    {"GEN", kDbClassGeneral},
    {"DOMAIN", kDbClassDomain},
    {"ABC", kDbClassSpelling},
    {"NUM", kDbClassNumber},
    {"SYL", kDbClassSyllable},
    {"NUM_SPLIT", kDbClassNumberSplit},
    {"ENG", kDbClassEnglish},
    {"EXP", kDbClassExpressive},
};

// Byte positions of the old layout's records, which hold the columns as well.
constexpr int kOldContext = 0;
constexpr int kOldDataFile = 7;
constexpr int kOldCodedOffset = 9;
constexpr int kOldHalfSizes = 13;
constexpr int kOldCodedSize = 17;
constexpr int kOldPitchMarkOffset = 19;
constexpr int kOldPitchMarkCounts = 23;
constexpr int kOldDurationLevel = 24;
// Spectral code, join level and pitch level of the start, middle and end; the first
// byte of each spectral code doubles as the record's pitch byte of that point.
constexpr int kOldPointFields[kUnitPoints] = {26, 31, 36};

int16_t Int16At(const uint8_t* bytes) {
    int16_t value;
    Copy_Byte_Order(&value, bytes, 2, 1);
    return value;
}

int32_t Int32At(const uint8_t* bytes) {
    int32_t value;
    Copy_Byte_Order(&value, bytes, 4, 1);
    return value;
}

// The count token of "dblist.idx": decimal digits only.
bool ParseDatabaseCount(const char* token, int* count) {
    int value = 0;
    if (!*token) return false;
    for (const char* p = token; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        value = value * 10 + (*p - '0');
        if (value > kMaxUnitDatabases) return false;
    }
    *count = value;
    return true;
}

// The name becomes part of the paths of the index file and of the history file
// written at unload, so it must stay a plain name inside the index folder.
bool IsPlainDatabaseName(const char* name) {
    if (!*name) return false;
    if (std::strchr(name, '/') || std::strchr(name, '\\')) return false;
    return std::strstr(name, "..") == nullptr;
}

// "dblist.idx": the database count (1-30), then a name and a class-name token per
// database; a name ending in ".idx" loses the ending.
bool ReadDatabaseList(UnitIndex& index, const char* path) {
    int length = 0;
    char* text = LoadWrappedDBFile(path, &length, 1);
    if (!text) return false;
    char* cursor = text;
    const char* end = text + length;
    int count = 0;
    char* countToken = GetNextWordToken(&cursor, end);
    bool ok = countToken && ParseDatabaseCount(countToken, &count) && count >= 1;
    for (int i = 0; ok && i < count; ++i) {
        char* name = GetNextWordToken(&cursor, end);
        char* className = GetNextWordToken(&cursor, end);
        ok = name && className && std::strlen(name) < kUnitDbNameSize &&
             std::strlen(className) < kUnitDbClassNameSize;
        if (!ok) break;
        size_t n = std::strlen(name);
        const size_t ending = sizeof kIndexEnding - 1;
        if (n >= ending && std::strcmp(name + n - ending, kIndexEnding) == 0) name[n - ending] = 0;
        ok = IsPlainDatabaseName(name);
        std::strcpy(index.dbNames[i], name);
        std::strcpy(index.dbClassNames[i], className);
    }
    if (ok) index.dbCount = static_cast<int16_t>(count);
    Mem_Free(text);
    return ok;
}

// Header of an index file: a length byte and a text starting with "ver." mark the
// "ver.2013" layout; anything else is the old layout without a header.
int Read_Idx_Header(DbFile* file, UnitDbInfo* db) {
    uint8_t length = 0;
    if (ReadDbFileAt(file, 0, kFromStart, &length, 1, 1) != 1) return 0;
    char text[256] = {0};
    int available = file->size - 1 < length ? file->size - 1 : length;
    int got = available > 0 ? ReadDbFileAt(file, 1, kFromStart, text, 1, available) : 0;
    if (got < 0) got = 0;
    text[got] = 0;
    if (std::strncmp(text, kVersionPrefix, sizeof kVersionPrefix - 1) != 0) {
        db->headerSize = 0;
        db->layout2013 = 0;
        return 1;
    }
    db->layout2013 = 1;
    db->headerSize = static_cast<int16_t>(length + 1);
    // A header that starts with "ver." must be whole and read exactly "ver.2013".
    return got == length && std::strcmp(text, kVersion2013) == 0;
}

// Name list of an index file: the int16 count, then per name an int16 length, the
// name bytes and one byte. Returns the bytes read, or -1 for a negative count or
// length or a list that runs past the end of the file.
int Read_Data_File_Names(UnitDbInfo* db, BufferedReader* reader) {
    int16_t count = 0;
    if (!Read_Buffered(&count, reader, 2, 1) || count < 0) return -1;
    // Every name takes at least its length and its byte.
    if (count > (reader->fileSize - reader->position) / 3) return -1;
    db->dataFileNames = static_cast<char**>(Mem_Calloc(count > 0 ? count : 1, sizeof(char*)));
    db->nameBytes = static_cast<uint8_t*>(Mem_Calloc(count > 0 ? count : 1, 1));
    db->nameCount = count;
    int bytes = 2;
    for (int i = 0; i < count; ++i) {
        int16_t n = 0;
        if (!Read_Buffered(&n, reader, 2, 1) || n < 0 || n > reader->fileSize - reader->position - 1) return -1;
        db->dataFileNames[i] = static_cast<char*>(Mem_Alloc(static_cast<size_t>(n) + 1));
        if (n > 0 && !Read_Buffered(db->dataFileNames[i], reader, 1, n)) return -1;
        db->dataFileNames[i][n] = 0;
        if (!Read_Buffered(&db->nameBytes[i], reader, 1, 1)) return -1;
        bytes += n + 3;
    }
    return bytes;
}

DbFile* OpenIndexFile(const TIB_fixed* speaker, const char* dbName) {
    char path[1024];
    if (!Str_Format(path, sizeof path, "%s%s%s", speaker->indexFolder, dbName, kIndexEnding)) return nullptr;
    return OpenDbFile(path, "rb");
}

// Opens a database's index file and reads everything before its records: header,
// name list, unit count and record size. Every size is checked against the bytes
// of the file, so the columns can be allocated for the counts read here.
bool Read_Index_Head(const TIB_fixed* speaker, int database, UnitDbInfo* db, BufferedReader* reader) {
    db->indexFile = OpenIndexFile(speaker, speaker->unitIndex.dbNames[database]);
    if (!db->indexFile || !Read_Idx_Header(db->indexFile, db)) return false;
    Init_Buffered_Reader(reader, db->indexFile, kIndexReadBufferSize);
    reader->position = db->headerSize;
    int nameBytes = Read_Data_File_Names(db, reader);
    int32_t units = 0;
    if (nameBytes < 0 || !Read_Buffered(&units, reader, 4, 1) || units < 0) return false;
    int64_t recordsStart = static_cast<int64_t>(db->headerSize) + nameBytes + 4;
    int64_t recordSize;
    if (db->layout2013) {
        int16_t size = 0;
        if (!Read_Buffered(&size, reader, 2, 1)) return false;
        recordsStart += 2;
        recordSize = size;
        if (recordSize < kUnitRecord2013Size || recordSize > kUnitRecordBufferSize) return false;
        int64_t needed = static_cast<int64_t>(units) * (recordSize + kUnitColumnBytes2013);
        if (recordsStart + needed > reader->fileSize) return false;
    } else {
        // The record size comes from the file size, so it needs at least one unit.
        if (units == 0) return false;
        recordSize = (reader->fileSize - recordsStart) / units;
        if (recordSize < kOldUnitRecordMinSize || recordSize > kUnitRecordBufferSize) return false;
    }
    if (recordsStart > INT16_MAX) return false;
    db->unitCount = units;
    db->recordsStart = static_cast<int16_t>(recordsStart);
    db->recordSize = static_cast<int16_t>(recordSize);
    return true;
}

template <typename T>
T* AllocColumn(int32_t units) {
    return static_cast<T*>(Mem_Calloc(units > 0 ? static_cast<size_t>(units) : 1, sizeof(T)));
}

UsageCounter* AllocCounters(int32_t units) {
    auto* column = AllocColumn<UsageCounter>(units);
    for (int32_t u = 0; u < units; ++u) new (&column[u]) UsageCounter(0);
    return column;
}

void Alloc_Unit_Columns(UnitIndex& index, int32_t units, bool history) {
    index.classOfUnit = AllocColumn<int32_t>(units);
    if (history) {
        index.candidateCount = AllocCounters(units);
        index.chosenCount = AllocCounters(units);
    }
    for (int p = 0; p < kUnitPoints; ++p) {
        index.spectralCode[p] = AllocColumn<int16_t>(units);
        index.joinLevel[p] = AllocColumn<uint8_t>(units);
        index.pitchLevel[p] = AllocColumn<uint8_t>(units);
    }
    index.durationLevel = AllocColumn<uint8_t>(units);
    index.phoneContext = static_cast<uint8_t*>(
        Mem_Calloc(units > 0 ? static_cast<size_t>(units) : 1, kPhoneContextBytes));
    index.dataFileIndex = AllocColumn<uint8_t>(units);
}

void Point_Column_Views(const UnitIndex& index, UnitDbInfo* db, int32_t offset) {
    db->classOfUnit = index.classOfUnit + offset;
    db->candidateCount = index.candidateCount ? index.candidateCount + offset : nullptr;
    db->chosenCount = index.chosenCount ? index.chosenCount + offset : nullptr;
    for (int p = 0; p < kUnitPoints; ++p) {
        db->spectralCode[p] = index.spectralCode[p] + offset;
        db->joinLevel[p] = index.joinLevel[p] + offset;
        db->pitchLevel[p] = index.pitchLevel[p] + offset;
    }
    db->durationLevel = index.durationLevel + offset;
    db->phoneContext = index.phoneContext + static_cast<size_t>(offset) * kPhoneContextBytes;
    db->dataFileIndex = index.dataFileIndex + offset;
}

int Read_Unit_Columns_2013(UnitDbInfo* db, BufferedReader* reader) {
    const int32_t units = db->unitCount;
    if (units == 0) return 1;
    reader->position = db->recordsStart + db->recordSize * units;
    bool ok = Read_Buffered(db->dataFileIndex, reader, 1, units) &&
              Read_Buffered(db->phoneContext, reader, kPhoneContextBytes, units) &&
              Read_Buffered(db->durationLevel, reader, 1, units);
    for (int p = 0; ok && p < kUnitPoints; ++p)
        ok = Read_Buffered(db->spectralCode[p], reader, 2, units) && Read_Buffered(db->joinLevel[p], reader, 1, units) &&
             Read_Buffered(db->pitchLevel[p], reader, 1, units);
    return ok ? 1 : 0;
}

int Read_Unit_Columns_Old(UnitDbInfo* db, BufferedReader* reader) {
    reader->position = db->recordsStart;
    uint8_t record[kUnitRecordBufferSize];
    for (int32_t u = 0; u < db->unitCount; ++u) {
        // Records follow each other at the record size, the columns in the first 40 bytes.
        if (!Read_Buffered(record, reader, 1, db->recordSize)) return 0;
        std::memcpy(db->phoneContext + static_cast<size_t>(u) * kPhoneContextBytes, record + kOldContext,
                    kPhoneContextBytes);
        db->dataFileIndex[u] = record[kOldDataFile];
        db->durationLevel[u] = record[kOldDurationLevel];
        for (int p = 0; p < kUnitPoints; ++p) {
            db->spectralCode[p][u] = Int16At(record + kOldPointFields[p]);
            db->joinLevel[p][u] = record[kOldPointFields[p] + 2];
            db->pitchLevel[p][u] = record[kOldPointFields[p] + 3];
        }
    }
    return 1;
}

// Every spectral code must name a row of the cepstral table and a spectral class 0-2.
bool SpectralCodesFit(const UnitDbInfo& db, int order) {
    for (int p = 0; p < kUnitPoints; ++p)
        for (int32_t u = 0; u < db.unitCount; ++u) {
            const uint16_t code = static_cast<uint16_t>(db.spectralCode[p][u]);
            if ((code & kSpectralRowMask) >= order || (code >> 14) > kMaxSpectralClass) return false;
        }
    return true;
}

// Makes the database's data-file numbers speaker-wide; each unit must name one of
// the database's own data files.
bool Number_Data_Files(UnitDbInfo* db, int firstDataFile) {
    for (int32_t u = 0; u < db->unitCount; ++u) {
        int local = db->dataFileIndex[u];
        if (local >= db->nameCount || local + firstDataFile > UINT8_MAX) return false;
        db->dataFileIndex[u] = static_cast<uint8_t>(local + firstDataFile);
    }
    db->firstDataFile = static_cast<int16_t>(firstDataFile);
    return true;
}

// Moves every database's data-file names into the speaker-wide list and leaves the
// databases views into it. Nothing in here can fail, so the names have exactly one
// owner at every point: the databases before, the speaker-wide list after.
void Build_Data_File_List(UnitIndex& index, int total) {
    char** names = static_cast<char**>(Mem_Calloc(total > 0 ? total : 1, sizeof(char*)));
    uint8_t* codes = static_cast<uint8_t*>(Mem_Calloc(total > 0 ? total : 1, 1));
    int next = 0;
    for (int d = 0; d < index.dbCount; ++d) {
        UnitDbInfo& db = index.databases[d];
        const uint8_t code = Get_DB_Class_Code(index.dbClassNames[d]);
        for (int i = 0; i < db.nameCount; ++i) {
            names[next + i] = db.dataFileNames[i];
            codes[next + i] = code;
        }
        Mem_Free(db.dataFileNames);
        Mem_Free(db.nameBytes);
        db.dataFileNames = names + next;
        db.nameBytes = codes + next;
        next += db.nameCount;
    }
    index.dataFileNames = names;
    index.dataFileClassCodes = codes;
    index.dataFileCount = static_cast<int16_t>(total);
}

bool Read_All_Units(TIB_fixed* speaker) {
    UnitIndex& index = speaker->unitIndex;
    index.databases = static_cast<UnitDbInfo*>(Mem_Calloc(index.dbCount, sizeof(UnitDbInfo)));
    auto* reader = static_cast<BufferedReader*>(Mem_Alloc(sizeof(BufferedReader)));
    bool ok = true;
    int64_t units = 0;
    int64_t dataFiles = 0;
    for (int d = 0; ok && d < index.dbCount; ++d) {
        UnitDbInfo& db = index.databases[d];
        ok = Read_Index_Head(speaker, d, &db, reader);
        if (!ok) break;
        db.firstUnit = static_cast<int32_t>(units);
        units += db.unitCount;
        dataFiles += db.nameCount;
        ok = units <= INT32_MAX && dataFiles <= INT16_MAX;
        // One layout and one record size serve the record reads of every database.
        if (ok && d > 0)
            ok = db.layout2013 == index.databases[0].layout2013 && db.recordSize == index.databases[0].recordSize;
    }
    // A speaker without units has nothing to select from.
    ok = ok && units > 0;
    if (ok) {
        index.unitTotal = static_cast<int32_t>(units);
        Alloc_Unit_Columns(index, index.unitTotal, UnitHistoryMode != 0);
    }
    int firstDataFile = 0;
    for (int d = 0; ok && d < index.dbCount; ++d) {
        UnitDbInfo& db = index.databases[d];
        Point_Column_Views(index, &db, db.firstUnit);
        Init_Buffered_Reader(reader, db.indexFile, kIndexReadBufferSize);
        ok = (db.layout2013 ? Read_Unit_Columns_2013(&db, reader) : Read_Unit_Columns_Old(&db, reader)) &&
             Number_Data_Files(&db, firstDataFile) && SpectralCodesFit(db, speaker->cepstralTable.order);
        firstDataFile += db.nameCount;
    }
    Mem_Free(reader);
    if (!ok) return false;
    Build_Data_File_List(index, firstDataFile);
    index.layout2013 = index.databases[0].layout2013;
    if (!index.layout2013) {
        index.oldFieldPositions[0] = 8;
        index.oldFieldPositions[1] = 4;
    }
    index.recordSize = index.databases[0].recordSize;
    // Units of the expressive class carry a class bit in their context, so that a
    // target of that class matches them.
    for (int32_t u = 0; u < index.unitTotal; ++u) {
        if (index.dataFileClassCodes[index.dataFileIndex[u]] != kDbClassExpressive) continue;
        uint8_t& flags = index.phoneContext[static_cast<size_t>(u) * kPhoneContextBytes + 6];
        if ((flags & 0x3F) == 0) flags |= 1;
    }
    return true;
}

}  // namespace

void Init_Buffered_Reader(BufferedReader* reader, DbFile* file, int capacity) {
    reader->file = file;
    reader->held = 0;
    reader->capacity = capacity < 1 ? 1 : capacity > kIndexReadBufferSize ? kIndexReadBufferSize : capacity;
    reader->bufferPosition = 0;
    reader->position = 0;
    reader->fileSize = file ? file->size : 0;
}

int Read_Buffered(void* destination, BufferedReader* reader, int elementSize, int count) {
    if (elementSize <= 0 || count <= 0) return 0;
    const int64_t wanted = static_cast<int64_t>(elementSize) * count;
    if (wanted > INT32_MAX || reader->position < 0 || reader->position + wanted > reader->fileSize) return 0;
    auto* out = static_cast<uint8_t*>(destination);
    int32_t position = reader->position;
    int64_t copied = 0;
    while (copied < wanted) {
        if (position < reader->bufferPosition || position >= reader->bufferPosition + reader->held) {
            int32_t room = reader->fileSize - position;
            int32_t n = room < reader->capacity ? room : reader->capacity;
            reader->held = 0;
            if (ReadDbFileAt(reader->file, position, kFromStart, reader->buffer, 1, n) != n) return 0;
            reader->bufferPosition = position;
            reader->held = n;
        }
        int32_t offset = position - reader->bufferPosition;
        int64_t take = reader->held - offset;
        if (take > wanted - copied) take = wanted - copied;
        std::memcpy(out + copied, reader->buffer + offset, static_cast<size_t>(take));
        copied += take;
        position += static_cast<int32_t>(take);
    }
    Copy_Byte_Order(destination, destination, elementSize, count);
    reader->position = position;
    return static_cast<int>(wanted);
}

uint8_t Get_DB_Class_Code(const char* className) {
    for (const DbClassName& entry : kDbClassNames)
        if (std::strcmp(className, entry.name) == 0) return entry.code;
    return kDbClassOther;
}

int Read_Total_Unit_List(TIB_fixed* speaker, const char* path) {
    Free_Unit_Index(speaker);
    if (!ReadDatabaseList(speaker->unitIndex, path) || !Read_All_Units(speaker)) {
        Free_Unit_Index(speaker);
        return 0;
    }
    return 1;
}

int Read_Unit_Record(UnitRecord* out, int32_t unit, TIB_variable* /*channel*/, const TIB_fixed* speaker) {
    const UnitIndex& index = speaker->unitIndex;
    if (!index.databases || unit < 0 || unit >= index.unitTotal) return 0;
    // The database whose unit range holds the unit.
    int d = 0;
    if (unit >= index.databases[0].unitCount) {
        d = index.dbCount - 1;
        for (int i = 1; i < index.dbCount - 1; ++i)
            if (unit >= index.databases[i].firstUnit && unit < index.databases[i + 1].firstUnit) {
                d = i;
                break;
            }
    }
    const UnitDbInfo& db = index.databases[d];
    const int size = index.recordSize;
    const int64_t position = static_cast<int64_t>(unit - db.firstUnit) * size + db.recordsStart;
    if (position + size > db.indexFile->size) return 0;
    // The channel thread's own record buffer; the read itself is atomic per file.
    uint8_t record[kUnitRecordBufferSize];
    if (ReadDbFileAt(db.indexFile, static_cast<int32_t>(position), kFromStart, record, 1, size) != size) return 0;
    if (index.layout2013) {
        out->codedPcmOffset = Int32At(record + 0);
        out->halfSizes[0] = Int16At(record + 4);
        out->halfSizes[1] = Int16At(record + 6);
        out->codedSize = Int16At(record + 8);
        out->pitchMarkOffset = Int32At(record + 10);
        out->pitchMarkCounts[0] = record[14];
        out->pitchMarkCounts[1] = record[15];
        for (int p = 0; p < kUnitPoints; ++p) out->pitchBytes[p] = record[16 + p];
    } else {
        out->codedPcmOffset = Int32At(record + kOldCodedOffset);
        out->halfSizes[0] = Int16At(record + kOldHalfSizes);
        out->halfSizes[1] = Int16At(record + kOldHalfSizes + 2);
        out->codedSize = Int16At(record + kOldCodedSize);
        out->pitchMarkOffset = Int32At(record + kOldPitchMarkOffset);
        out->pitchMarkCounts[0] = record[kOldPitchMarkCounts];
        out->pitchMarkCounts[1] = record[kOldPitchMarkCounts + 1];
        for (int p = 0; p < kUnitPoints; ++p) out->pitchBytes[p] = record[kOldPointFields[p]];
    }
    out->dataFile = index.dataFileIndex[unit];
    return 1;
}

void Free_Unit_Index(TIB_fixed* speaker) {
    UnitIndex& index = speaker->unitIndex;
    if (index.databases) {
        for (int d = 0; d < index.dbCount; ++d) {
            UnitDbInfo& db = index.databases[d];
            if (db.indexFile) CloseDbFile(db.indexFile);
            // Until the speaker-wide list exists, each database owns its names.
            if (!index.dataFileNames && db.dataFileNames) {
                for (int i = 0; i < db.nameCount; ++i) Mem_Free(db.dataFileNames[i]);
                Mem_Free(db.dataFileNames);
                Mem_Free(db.nameBytes);
            }
        }
        Mem_Free(index.databases);
        index.databases = nullptr;
    }
    if (index.dataFileNames) {
        for (int i = 0; i < index.dataFileCount; ++i) Mem_Free(index.dataFileNames[i]);
        Mem_Free(index.dataFileNames);
        index.dataFileNames = nullptr;
    }
    Mem_Free(index.dataFileClassCodes);
    index.dataFileClassCodes = nullptr;
    index.dataFileCount = 0;
    Mem_Free(index.classOfUnit);
    Mem_Free(index.candidateCount);
    Mem_Free(index.chosenCount);
    index.classOfUnit = nullptr;
    index.candidateCount = nullptr;
    index.chosenCount = nullptr;
    for (int p = 0; p < kUnitPoints; ++p) {
        Mem_Free(index.spectralCode[p]);
        Mem_Free(index.joinLevel[p]);
        Mem_Free(index.pitchLevel[p]);
        index.spectralCode[p] = nullptr;
        index.joinLevel[p] = nullptr;
        index.pitchLevel[p] = nullptr;
    }
    Mem_Free(index.durationLevel);
    Mem_Free(index.phoneContext);
    Mem_Free(index.dataFileIndex);
    index.durationLevel = nullptr;
    index.phoneContext = nullptr;
    index.dataFileIndex = nullptr;
    index.unitTotal = 0;
    index.recordSize = 0;
    index.layout2013 = 0;
    index.oldFieldPositions[0] = index.oldFieldPositions[1] = 0;
    Free_PhoneClass(speaker);
    Free_HalfPhoneClass(speaker);
    index.dbCount = 0;
}
