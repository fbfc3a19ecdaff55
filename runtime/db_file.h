// File layer: every data file and every output file of the engine is a DbFile.
// Read-mode data files are not looked up on disk but in the container
// directory, and address their slice of the container file.
#pragma once
#include <pthread.h>

#include <cstdint>
#include <cstdio>

struct DbFile {
    FILE* stream;
    int32_t position;      // cached absolute position of the stream
    int32_t size;          // file size (container entry: slice size)
    char mode[6];          // copy of the mode given at opening
    int16_t directoryRow;  // container row of an entry; 0 for plain and written files
    uint8_t inContainer;   // 1 for a container entry
    int32_t sliceOffset;   // absolute start of the slice (container entry), else 0
    pthread_mutex_t lock;  // serialises positioned reads and writes
    struct DbPageCache* pages;  // recently read pages of a container entry, made on first read
};

enum DbWhence { kFromStart = 0, kFromCurrent = 1, kFromEnd = 2 };

// Data-file family.
DbFile* OpenDbFile(const char* path, const char* mode);
int ReadDbFileAt(DbFile* file, int32_t offset, int whence, void* buffer, int elementSize, int count);
int WriteDbFileAt(DbFile* file, int32_t offset, int whence, const void* buffer, int elementSize, int count);
int CloseDbFile(DbFile* file);

// Plain-file family.
DbFile* OpenPlainFile(const char* path, const char* mode);
int ReadPlainFile(void* buffer, int elementSize, int count, DbFile* file);
int WritePlainFile(const void* buffer, int elementSize, int count, DbFile* file);
// Elements of 2 to 8 bytes are written with their bytes reversed.
int WriteSwappedFile(const void* buffer, int elementSize, int count, DbFile* file);
int SeekPlainFile(DbFile* file, long offset, int whence);
int ClosePlainFile(DbFile* file);

// Pointer just after the last '/' or '\' of path; "" when path has neither.
const char* GetBaseName(const char* path);

// Inert text-log hooks: nothing is ever written.
DbFile* OpenTextLog(const char* name, const char* mode);
int CloseTextLog(DbFile* log);
int LogPrintf(DbFile* log, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Database size counters: bytes of the distinct data files opened by a load.
struct DbSizeCounters {
    int32_t perSpeaker[100];
    int32_t runningTotal;
    int32_t distinctCount;  // at most 128
    int32_t distinctSizes[128];
    int32_t common;
};
extern DbSizeCounters DbSizeTable;
void ResetRunningDbSize();
