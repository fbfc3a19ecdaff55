// The container file's directory: data-file names mapped to slices of the container.
#pragma once
#include <cstdint>

constexpr int kDbDirectoryCapacity = 128;
constexpr int kDbNameLength = 512;
constexpr const char* kDefaultContainerName = "tts_single_db.qxdb2";

struct DbDirectoryRow {
    char name[kDbNameLength];  // data file path, rebased on the data path
    char file[kDbNameLength];  // path of the container file holding the slice
    int32_t offset;
    int32_t size;
};

extern DbDirectoryRow DbDirectory[kDbDirectoryCapacity];
extern int32_t DbDirectoryCount;

// Reads the directory of the container dataPath + containerName (the default name
// when containerName is empty) and rebases every row for the speaker. A container
// that cannot be opened leaves the directory as it was; a malformed one empties it.
// Returns false only when a rebased name does not fit (the directory is then empty).
bool ReadDbDirectory(const char* dataPath, const char* containerName, int speaker);
// Position in row's name where its rebased part begins.
int FindDbEntryPrefix(int row, int speaker);
void ClearDbDirectory();
// Index of the row for a read-mode open of path, or -1: a row whose name equals
// path (ignoring case), else the first row with the same base name.
int FindDbDirectoryRow(const char* path);
