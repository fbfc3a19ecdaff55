// Loading and unloading of the common language data and of the speakers.
#pragma once
#include <cstdint>

struct TIB_Mcommon;
struct TIB_fixed;

// Load codes returned by the load exports.
enum LoadCode : int16_t {
    kLoadOk = 0,
    kLoadOtherPath = 1,
    kLoadOutOfMemory = 2,
    kLoadTagger = 3,
    kLoadBreakTree = 4,
    kLoadDistTable = 6,
    kLoadUnitIndex = 7,
    kLoadProsodyTrees = 8,
    kLoadSpeechData = 9,
    kLoadPitchMarks = 10,
};

// Text of "db_build.date", read at the first load.
extern char DbBuildDate[1024];

int load_CommonDB(TIB_Mcommon* common, int16_t* status, void* handle);
int load_FixedDB(TIB_fixed* record, int16_t* status, int speaker, void* handle);
int load_phone_idx(TIB_fixed* record, int16_t* status);
int load_main_db(TIB_fixed* record, int16_t* status);
// writeHistory is false when releasing a speaker whose load failed.
void unload_FixedDB(TIB_fixed* record, int speaker, bool writeHistory = true);
void unload_CommonDB(TIB_Mcommon* common);

// Reads min(size, 1023) bytes of path into DbBuildDate; false when it cannot be opened.
bool ReadDbBuildDate(const char* path);

// Load-progress hook: does nothing unless a test installs an observer.
using LoadProgressObserver = void (*)(int kind, void* handle, int percent);
void NotifyLoadProgress(int kind, void* handle, int percent);
void SetLoadProgressObserver(LoadProgressObserver observer);
