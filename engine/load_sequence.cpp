#include "engine/load_sequence.h"

#include <cstring>

#include "analysis/tagger_init.h"
#include "backend/dist_table.h"
#include "backend/prosody_files.h"
#include "backend/unit_cache.h"
#include "backend/unit_classes.h"
#include "backend/unit_history.h"
#include "backend/unit_index.h"
#include "engine/data_paths.h"
#include "engine/records.h"
#include "engine/speaker_table.h"
#include "engine/user_dict_slots.h"
#include "markup/regex/attribute_patterns.h"
#include "markup/regex/regex_engine.h"
#include "qxtts.h"
#include "runtime/db_directory.h"
#include "runtime/db_file.h"
#include "runtime/memory.h"
#include "runtime/text.h"
#include "tpp/userdict/user_dict.h"

char DbBuildDate[1024];

namespace {

LoadProgressObserver g_progressObserver = nullptr;

constexpr const char* kDefaultUserDictName = "userdict/userdict_xlu.csv";

int Fail(int16_t* status, LoadCode code) {
    *status = code;
    return -1;
}

// Opens one file per data file of the unit index from folder with the given extension.
bool OpenDataFiles(TIB_fixed* record, DbFile*** files, const char* folder, const char* extension) {
    UnitIndex& index = record->unitIndex;
    *files = static_cast<DbFile**>(Mem_Calloc(index.dataFileCount, sizeof(DbFile*)));
    for (int i = 0; i < index.dataFileCount; ++i) {
        char path[1024];
        if (!Str_Format(path, sizeof path, "%s%s%s", folder, index.dataFileNames[i], extension)) return false;
        (*files)[i] = OpenDbFile(path, "rb");
        if (!(*files)[i]) return false;
    }
    return true;
}

void CloseDataFiles(DbFile**& files, int count) {
    if (!files) return;
    for (int i = 0; i < count; ++i)
        if (files[i]) CloseDbFile(files[i]);
    Mem_Free(files);
    files = nullptr;
}

// Channel slots are left as they are: they are empty unless a request outlived a
// full unload, and such a request must still be endable and freed by its caller.
void EmptySpeakerSlots() {
    for (int s = 0; s < kSpeakerCapacity; ++s) {
        EngineSlotTable[s] = nullptr;
        SpeakerLoaded[s] = 0;
    }
}

bool AnySpeakerLoaded() {
    for (int s = 0; s < kSpeakerCapacity; ++s)
        if (EngineSlotTable[s]) return true;
    return false;
}

// The user-dictionary exports read the initialised flag under EngineMutex, so it
// changes under the mutex too.
void SetEngineInitialised(uint8_t value) {
    pthread_mutex_lock(&EngineMutex);
    EngineInitialised = value;
    pthread_mutex_unlock(&EngineMutex);
}

// The first load empties both dictionary slots before the default dictionary goes
// into slot 0; a dictionary load still running from before the last full unload
// then finds its reservation gone and frees what it loaded.
void EmptyUserDictSlots() {
    pthread_mutex_lock(&EngineMutex);
    EngineSlotTable[kUserDictSlot0] = nullptr;
    EngineSlotTable[kUserDictSlot0 + 1] = nullptr;
    pthread_mutex_unlock(&EngineMutex);
}

// With no speaker left: both user dictionaries, the common data, the data path
// and the container directory go, and the next load starts from scratch.
void ReleaseEngine() {
    // Cleared before the slots are released, so a dictionary load that finishes
    // meanwhile frees its result instead of storing it into an unloaded engine.
    SetEngineInitialised(0);
    QX_UNLOAD_UserDict_XLU(0);
    QX_UNLOAD_UserDict_XLU(1);
    // A dictionary still borrowed by a channel is not freed under it.
    ReleaseUserDictSlot(1);
    if (CommonTIB) {
        unload_CommonDB(CommonTIB);
        Mem_Free(CommonTIB);
        CommonTIB = nullptr;
        CommonLoaded = 0;
    }
    DataPath[0] = 0;
    ClearDbDirectory();
    Debug_End();
}

}  // namespace

void SetLoadProgressObserver(LoadProgressObserver observer) { g_progressObserver = observer; }

void NotifyLoadProgress(int kind, void* handle, int percent) {
    if (g_progressObserver) g_progressObserver(kind, handle, percent);
}

bool ReadDbBuildDate(const char* path) {
    DbFile* file = OpenDbFile(path, "rb");
    if (!file) return false;
    int wanted = file->size < 1023 ? file->size : 1023;
    int got = ReadDbFileAt(file, 0, kFromStart, DbBuildDate, 1, wanted);
    DbBuildDate[got > 0 ? got : 0] = 0;
    CloseDbFile(file);
    return true;
}

int load_CommonDB(TIB_Mcommon* common, int16_t* status, void* handle) {
    ResetRunningDbSize();
    DbSizeTable.common = 0;
    NotifyLoadProgress(1, handle, 0);
    char path[1024];
    Debug_Log("load_CommonDB[ load_tagger ]");
    if (!Str_Format(path, sizeof path, "%sdict-xlu", common->commonDataPath) || Xlu_Tagger_Init(path) < 0)
        return Fail(status, kLoadTagger);
    Debug_Checkpoint("Tagger");
    Debug_Log("load_CommonDB[ load_break_tree ]");
    if (!Str_Format(path, sizeof path, "%sdict-xlu/xlubi.tree2", common->commonDataPath) ||
        Read_Break_Tree(common, path) < 0)
        return Fail(status, kLoadBreakTree);
    Debug_Checkpoint("Break");
    NotifyLoadProgress(1, handle, 10);
    NotifyLoadProgress(1, handle, 20);
    // The default user dictionary is a plain file beside the container; it is optional.
    Debug_Log("load_CommonDB[ Userdict ]");
    if (!EngineSlotTable[kUserDictSlot0] &&
        Str_Format(path, sizeof path, "%s%s", FixedDbPath, GetBaseName(kDefaultUserDictName)))
        EngineSlotTable[kUserDictSlot0] = LoadUserDict(path, nullptr, -1, 0);
    NotifyLoadProgress(1, handle, 30);
    NotifyLoadProgress(1, handle, 35);
    Debug_Log("load_CommonDB[ attribute patterns ]");
    common->attributePatterns = CompileRegexList(MarkupAttributePatterns);
    NotifyLoadProgress(1, handle, 40);
    DbSizeTable.common = DbSizeTable.runningTotal;
    return 1;
}

int load_phone_idx(TIB_fixed* record, int16_t* status) {
    char path[1024];
    if (!Str_Format(path, sizeof path, "%sdblist.idx", record->speakerBaseFolder) ||
        !Read_Total_Unit_List(record, path))
        return Fail(status, kLoadUnitIndex);
    if (!Str_Format(path, sizeof path, "%sclass.idx", record->speakerBaseFolder) || !Make_PhoneClass(record, path))
        return Fail(status, kLoadUnitIndex);
    if (!Str_Format(path, sizeof path, "%sclasshp.idx", record->speakerBaseFolder) ||
        !Make_HalfPhoneClass(record, path))
        return Fail(status, kLoadUnitIndex);
    return 1;
}

int load_main_db(TIB_fixed* record, int16_t* status) {
    // Every ".dat" file is opened before the first ".upm" file.
    if (!OpenDataFiles(record, &record->speechDataFiles, record->speechDataFolder, ".dat"))
        return Fail(status, kLoadSpeechData);
    if (!OpenDataFiles(record, &record->pitchMarkFiles, record->pitchMarkFolder, ".upm"))
        return Fail(status, kLoadPitchMarks);
    record->unitCache = Create_Unit_Cache(kUnitCacheSamples, kUnitCacheEntries);
    return 1;
}

int load_FixedDB(TIB_fixed* record, int16_t* status, int speaker, void* handle) {
    ResetRunningDbSize();
    DbSizeTable.perSpeaker[speaker] = 0;
    NotifyLoadProgress(1, handle, 50);
    Debug_Log("load_FixedDB[ load_trees ]");
    if (Read_Pitch_Duration_Trees(record->treeFolder, record) < 0) return Fail(status, kLoadProsodyTrees);
    NotifyLoadProgress(1, handle, 60);
    Debug_Log("load_FixedDB[ load_dist_table ]");
    char path[1024];
    if (!Str_Format(path, sizeof path, "%sdist_tbl/cepdist.tbl", record->ttsdataFolder) ||
        Read_Dist_Table(&record->cepstralTable, path) < 0 || Make_Dist_Table(record) < 0)
        return Fail(status, kLoadDistTable);
    NotifyLoadProgress(1, handle, 70);
    Debug_Log("load_FixedDB[ load_phone_idx ]");
    if (load_phone_idx(record, status) < 0) return -1;
    if (UnitHistoryMode) {
        Debug_Log("load_FixedDB[ load_history ]");
        // A history file that does not match its database fails the load like the index.
        for (int i = 0; i < record->unitIndex.dbCount; ++i) {
            if (!Str_Format(path, sizeof path, "%s%s.his", record->indexFolder, record->unitIndex.dbNames[i]) ||
                !Read_Unit_History(&record->unitIndex.databases[i], path))
                return Fail(status, kLoadUnitIndex);
        }
    }
    NotifyLoadProgress(1, handle, 80);
    Debug_Log("load_FixedDB[ load_main_db ]");
    if (load_main_db(record, status) < 0) return -1;
    NotifyLoadProgress(1, handle, 100);
    DbSizeTable.perSpeaker[speaker] = DbSizeTable.runningTotal;
    return 1;
}

void unload_FixedDB(TIB_fixed* record, int /*speaker*/, bool writeHistory) {
    Free_Pitch_Duration_Trees(record);
    Free_Dist_Table(&record->cepstralTable);
    Free_Dist_Table(&record->levelTable);
    if (UnitHistoryMode && writeHistory && record->unitIndex.databases) {
        for (int i = 0; i < record->unitIndex.dbCount; ++i) {
            char path[1024];
            if (!Str_Format(path, sizeof path, "%s%s.his", record->indexFolder, record->unitIndex.dbNames[i]) ||
                !Write_Unit_History(&record->unitIndex.databases[i], path))
                Debug_Log("unload_FixedDB[ usage history not written ]");
        }
    }
    int dataFiles = record->unitIndex.dataFileCount;
    Free_Unit_Index(record);
    CloseDataFiles(record->speechDataFiles, dataFiles);
    CloseDataFiles(record->pitchMarkFiles, dataFiles);
    Free_Unit_Cache(record->unitCache);
    record->unitCache = nullptr;
}

void unload_CommonDB(TIB_Mcommon* common) {
    Xlu_Tagger_Free();
    Free_Break_Tree(common);
    ReleaseUserDictSlot(0);
    FreeRegexList(common->attributePatterns);
    common->attributePatterns = nullptr;
}

extern "C" {

QX_API int QX_LOADTTS_COMMON(void* handle, int speaker, const char* dataPath, const char* containerName, int, int,
                             int, int, int) {
    if (ByteOrderFlag < 0) ByteOrderFlag = 0;
    Debug_Begin(0);
    Debug_Reset(0);
    Debug_Checkpoint("Init");
    int s = ClampSpeaker(speaker);
    bool givenPath = dataPath && *dataPath;
    if (!givenPath) {
        std::strcpy(DataPath, "../");
    } else {
        char normalised[kDataPathSize];
        // A path that cannot hold its trailing '/' cannot name any data file.
        if (!NormaliseDataPath(dataPath, normalised)) return kLoadTagger;
        if (EngineInitialised && Str_CaseCmp(normalised, DataPath) != 0 && SpeakerLoaded[s]) return kLoadOtherPath;
        std::memcpy(DataPath, normalised, kDataPathSize);
    }
    if (givenPath) {
        ReadDbDirectory(DataPath, containerName ? containerName : "", s);
        std::memcpy(FixedDbPath, DataPath, kDataPathSize);
    } else {
        Str_Format(FixedDbPath, sizeof FixedDbPath, "%s%s", DataPath, "fixed_db/");
    }

    int16_t status = kLoadOk;
    const bool firstLoad = !EngineInitialised;
    if (!firstLoad) {
        if (SpeakerSlot(s)) return kLoadOk;
    } else {
        char path[1024];
        if (Str_Format(path, sizeof path, "%sdb_build.date", DataPath)) ReadDbBuildDate(path);
        EmptyUserDictSlots();
        if (!CreateMcommonTIB(handle, &status)) {
            if (CommonTIB) {
                unload_CommonDB(CommonTIB);
                Mem_Free(CommonTIB);
            }
            CommonTIB = nullptr;
            CommonLoaded = 0;
            return status;
        }
        SetEngineInitialised(1);
        EmptySpeakerSlots();
    }
    TIB_fixed* record = CreateFixedTIB(handle, &status, s);
    if (!record) {
        // A failed first load leaves the engine uninitialised, so a corrected load
        // reads its own common data; a failed later load leaves the others alone.
        if (firstLoad && !AnySpeakerLoaded()) ReleaseEngine();
        return status;
    }
    EngineSlotTable[s] = record;
    record->common = CommonTIB;
    record->channelCount = 2;
    Debug_Checkpoint("END of LOADTTS");
    return kLoadOk;
}

QX_API int QX_LOADTTS_EXT_XLU(void* handle, int speaker, const char* dataPath, int v1, int v2, int v3, int v4,
                              int v5) {
    return QX_LOADTTS_COMMON(handle, speaker, dataPath, "", v1, v2, v3, v4, v5);
}

QX_API int QX_LOADTTS_XLU(void* handle, int speaker, const char* dataPath, int extra) {
    return QX_LOADTTS_EXT_XLU(handle, speaker, dataPath, 0, -1, extra, 0, -1);
}

QX_API int QX_LOADTTS_EMB_XLU(void* handle, int speaker, const char* containerPath, int v1, int v2, int v3, int v4,
                              int v5) {
    if (!containerPath || !*containerPath) return QX_LOADTTS_COMMON(handle, speaker, containerPath, "", v1, v2, v3, v4, v5);
    // The working copy of the path holds 511 characters.
    size_t length = std::strlen(containerPath);
    if (length >= kDataPathSize) return kLoadTagger;
    char folder[kDataPathSize];
    char name[kDataPathSize];
    const char* base = GetBaseName(containerPath);
    std::memcpy(folder, containerPath, base - containerPath);
    folder[base - containerPath] = 0;
    std::strcpy(name, base);
    if (!*name) return QX_LOADTTS_COMMON(handle, speaker, containerPath, "", v1, v2, v3, v4, v5);
    return QX_LOADTTS_COMMON(handle, speaker, folder, name, v1, v2, v3, v4, v5);
}

QX_API int QX_UNLOADTTS_EXT_XLU(int speaker, int /*reserved*/) {
    int s = ClampSpeaker(speaker);
    if (TIB_fixed* record = SpeakerSlot(s)) {
        unload_FixedDB(record, s);
        Mem_Free(record);
        EngineSlotTable[s] = nullptr;
        SpeakerLoaded[s] = 0;
    }
    if (AnySpeakerLoaded()) return 1;
    ReleaseEngine();
    return 1;
}

QX_API int QX_UNLOADTTS_XLU(int speaker, int reserved) { return QX_UNLOADTTS_EXT_XLU(speaker, reserved); }

}  // extern "C"
