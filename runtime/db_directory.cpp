/*
 * Loads the table of named slices held in the container file and looks paths up in it.
 * ReadDbDirectory reads the rows into g_incoming through the plain-file calls, copies them over
 * the global DbDirectory and then rebases each name on the data path. FindDbDirectoryRow searches
 * that table, so it finds nothing before a load has filled it.
 */
#include "runtime/db_directory.h"

#include <cstring>

#include "engine/speaker_table.h"
#include "runtime/db_file.h"
#include "runtime/text.h"

DbDirectoryRow DbDirectory[kDbDirectoryCapacity];
int32_t DbDirectoryCount = 0;

namespace {

constexpr int kHeaderBytes = 12;

// Rows read from a container before they replace the directory.
DbDirectoryRow g_incoming[kDbDirectoryCapacity];

int32_t LittleEndian32(const unsigned char* p) {
    // Building the value from unsigned bytes gives the same result on hosts of either byte order:
    // 10 02 00 00 becomes 0x210, or 528.
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

bool ReadExactly(DbFile* file, void* buffer, int bytes) {
    return ReadPlainFile(buffer, 1, bytes, file) == bytes;
}

// Unscrambles a stored name field; false when it has no terminating zero.
bool Unscramble(char* field, uint8_t key) {
    bool terminated = false;
    for (int k = 0; k < kDbNameLength; ++k) {
        // The subtraction wraps within a byte, so a stored byte equal to key becomes the
        // terminator. Bytes after the terminator are decoded too.
        field[k] = static_cast<char>(static_cast<unsigned char>(field[k]) - key);
        if (field[k] == 0) terminated = true;
    }
    return terminated;
}

// Reads every row of an open container. Returns the row count, 0 for a container
// whose name length is not the one this engine uses, -1 for a malformed container.
int ReadRows(DbFile* container) {
    // Layout: a 12-byte header (count, name length, key in byte 8), one block of kDbNameLength
    // bytes that is skipped, then rows of 512 + 512 + 8 = 1032 bytes.
    unsigned char header[kHeaderBytes];
    if (!ReadExactly(container, header, kHeaderBytes)) return -1;
    int32_t count = LittleEndian32(header);
    int32_t nameLength = LittleEndian32(header + 4);
    uint8_t key = header[8];
    if (nameLength != kDbNameLength) return 0;
    // This bound must hold before the loop, which indexes g_incoming by row.
    if (count < 0 || count > kDbDirectoryCapacity) return -1;
    char reserved[kDbNameLength];
    if (!ReadExactly(container, reserved, kDbNameLength)) return -1;
    for (int i = 0; i < count; ++i) {
        DbDirectoryRow& row = g_incoming[i];
        unsigned char numbers[8];
        if (!ReadExactly(container, row.name, kDbNameLength) || !ReadExactly(container, row.file, kDbNameLength) ||
            !ReadExactly(container, numbers, 8))
            return -1;
        if (!Unscramble(row.name, key) || !Unscramble(row.file, key)) return -1;
        // Offset and size are stored unchecked here; OpenContainerEntry compares them with the
        // real file length.
        row.offset = LittleEndian32(numbers);
        row.size = LittleEndian32(numbers + 4);
    }
    return count;
}

}  // namespace

void ClearDbDirectory() {
    std::memset(DbDirectory, 0, sizeof DbDirectory);
    DbDirectoryCount = 0;
}

// With "/old/data-common/x.bin" the result is 5, so a data path of "/new/" gives
// "/new/data-common/x.bin". Without a marker the result is 0 and the whole stored name is kept.
int FindDbEntryPrefix(int row, int speaker) {
    const char* name = DbDirectory[row].name;
    const char* found = std::strstr(name, "db_build.date");
    if (!found) found = std::strstr(name, "data-common");
    if (!found) {
        char speakerFolder[kDbNameLength];
        Str_Format(speakerFolder, sizeof speakerFolder, "data-%s", Find_Speaker_Info(speaker).directoryName);
        found = std::strstr(name, speakerFolder);
    }
    return found ? static_cast<int>(found - name) : 0;
}

bool ReadDbDirectory(const char* dataPath, const char* containerName, int speaker) {
    bool named = containerName && *containerName;
    char containerPath[2 * kDbNameLength];
    bool fits = Str_Format(containerPath, sizeof containerPath, "%s%s", dataPath,
                           named ? containerName : kDefaultContainerName);
    if (DbFile* container = fits ? OpenPlainFile(containerPath, "rb") : nullptr) {
        int count = ReadRows(container);
        ClosePlainFile(container);
        if (count < 0) {
            ClearDbDirectory();
            return true;
        }
        std::memcpy(DbDirectory, g_incoming, sizeof(DbDirectoryRow) * count);
        DbDirectoryCount = count;
    }
    // Rebase every row on the data path, so names are looked up where the engine now lives.
    for (int i = 0; i < DbDirectoryCount; ++i) {
        DbDirectoryRow& row = DbDirectory[i];
        char name[kDbNameLength];
        char file[kDbNameLength];
        int prefix = FindDbEntryPrefix(i, speaker);
        // A stored container path without folders is its own base name.
        const char* storedBase = *GetBaseName(row.file) ? GetBaseName(row.file) : row.file;
        bool ok = Str_Format(name, sizeof name, "%s%s", dataPath, row.name + prefix) &&
                  Str_Format(file, sizeof file, "%s%s", dataPath, named ? containerName : storedBase);
        if (!ok) {
            ClearDbDirectory();
            return false;
        }
        // Both paths are built in locals first, because the old row text is an input to the
        // formatting.
        std::memcpy(row.name, name, sizeof name);
        std::memcpy(row.file, file, sizeof file);
    }
    return true;
}

// The scan goes on after a base-name match, since a later row may match the full path. A path
// without a folder separator has an empty base name here and gives -1.
int FindDbDirectoryRow(const char* path) {
    const char* base = GetBaseName(path);
    if (!*base) return -1;
    int first = -1;
    for (int i = 0; i < DbDirectoryCount; ++i) {
        if (Str_CaseCmp(GetBaseName(DbDirectory[i].name), base) != 0) continue;
        if (Str_CaseCmp(DbDirectory[i].name, path) == 0) return i;
        if (first < 0) first = i;
    }
    return first;
}
