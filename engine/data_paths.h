// The engine data path and the folders built from it.
#pragma once
#include <cstddef>

constexpr size_t kDataPathSize = 512;

// Always '/' separators and a trailing '/'; empty after the final unload.
extern char DataPath[kDataPathSize];
// Folder of the default user dictionary.
extern char FixedDbPath[kDataPathSize];

struct TIB_Mcommon;
struct TIB_fixed;

// Copies path into out with '\' turned into '/' and a trailing '/' added.
// False when the result does not fit into kDataPathSize with its trailing '/'.
bool NormaliseDataPath(const char* path, char* out);
// root + "data-common/"; NULL root means DataPath. False when it does not fit.
bool SetCommonDataPath(TIB_Mcommon* common, const char* root);
// The six folder paths of the speaker record. False when one does not fit.
bool SetSpeakerDataPaths(TIB_fixed* speakerRecord, int speaker);
