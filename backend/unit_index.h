// A speaker's unit databases: the database list and the per-database index files.
#pragma once
#include <cstdint>

struct TIB_fixed;
struct DbFile;

constexpr int kMaxUnitDatabases = 30;
constexpr int kUnitDbNameSize = 512;
constexpr int kUnitDbClassNameSize = 20;

// PLACEHOLDER (replaced by the unit index reader): holds the database list and the
// open index files; each database is taken to have one data file named like the
// database, and no unit columns are read yet.
struct UnitIndex {
    int16_t dataFileCount;
    char** dataFileNames;
    int16_t dbCount;
    DbFile* indexFiles[kMaxUnitDatabases];
    char dbNames[kMaxUnitDatabases][kUnitDbNameSize];
    char dbClassNames[kMaxUnitDatabases][kUnitDbClassNameSize];
};

// 1 on success, 0 on failure.
int Read_Total_Unit_List(TIB_fixed* speaker, const char* path);
void Free_Unit_Index(TIB_fixed* speaker);
