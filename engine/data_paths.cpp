#include "engine/data_paths.h"

#include <cstring>

#include "engine/records.h"
#include "engine/speaker_table.h"
#include "runtime/text.h"

char DataPath[kDataPathSize];
char FixedDbPath[kDataPathSize];

bool NormaliseDataPath(const char* path, char* out) {
    size_t length = std::strlen(path);
    if (length >= kDataPathSize) return false;
    for (size_t i = 0; i <= length; ++i) out[i] = path[i] == '\\' ? '/' : path[i];
    if (length == 0 || out[length - 1] != '/') {
        if (length + 1 >= kDataPathSize) return false;
        out[length] = '/';
        out[length + 1] = 0;
    }
    return true;
}

bool SetCommonDataPath(TIB_Mcommon* common, const char* root) {
    return Str_Format(common->commonDataPath, sizeof common->commonDataPath, "%sdata-common/",
                      root ? root : DataPath);
}

bool SetSpeakerDataPaths(TIB_fixed* record, int speaker) {
    const SpeakerInfo& info = Find_Speaker_Info(speaker);
    char base[kDataPathSize];
    char indexPart[64], dataPart[64], basePart[64], ttsdataPart[64];
    Str_Format(indexPart, sizeof indexPart, "%s/%s/", kSpeakerFolder, "mc_idx_tbl");
    Str_Format(dataPart, sizeof dataPart, "%s/dat/", kSpeakerFolder);
    Str_Format(basePart, sizeof basePart, "%s/", kSpeakerFolder);
    Str_Format(ttsdataPart, sizeof ttsdataPart, "%s/ttsdata/", kSpeakerFolder);
    return Str_Format(base, sizeof base, "%sdata-%s/", DataPath, info.directoryName) &&
           Str_Format(record->ttsdataFolder, kDataPathSize, "%s%s", base, ttsdataPart) &&
           Str_Format(record->treeFolder, kDataPathSize, "%s%stree3/", base, ttsdataPart) &&
           Str_Format(record->indexFolder, kDataPathSize, "%s%s", base, indexPart) &&
           Str_Format(record->speechDataFolder, kDataPathSize, "%s%s", base, dataPart) &&
           Str_Format(record->pitchMarkFolder, kDataPathSize, "%s%s", base, dataPart) &&
           Str_Format(record->speakerBaseFolder, kDataPathSize, "%s%s", base, basePart);
}
