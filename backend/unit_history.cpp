/*
 * Saves and restores the two usage counters of every unit in a database. Both directions move the
 * counters in blocks through a small stack buffer, with candidate and chosen counts alternating.
 * Writing goes to a temporary file that is renamed over the target, and reading prefers that plain
 * file to the container's copy.
 */
#include "backend/unit_history.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "backend/unit_index.h"
#include "runtime/db_file.h"
#include "runtime/text.h"

namespace {

// Counter pairs moved per read or write.
constexpr int kPairsPerBlock = 512;
constexpr int kPathSize = 1100;

bool IsPlainFile(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

// Creates every missing folder of the folder part of path.
bool MakeParentFolders(const char* path) {
    char folder[kPathSize];
    if (!Str_Copy(folder, sizeof folder, path)) return false;
    char* base = const_cast<char*>(GetBaseName(folder));
    if (base == folder) return true;
    *base = 0;
    // For "/a/b/x.his" folder is now "/a/b/", so "/a" and "/a/b" are made in turn. Starting at the
    // second character avoids a mkdir on an empty name.
    for (char* p = folder + 1; *p; ++p) {
        if (*p != '/' && *p != '\\') continue;
        const char separator = *p;
        *p = 0;
        if (mkdir(folder, 0777) != 0 && errno != EEXIST) return false;
        *p = separator;
    }
    // EEXIST is also reported for a plain file of that name, so the result is checked to be a
    // folder.
    struct stat info;
    return stat(folder, &info) == 0 && S_ISDIR(info.st_mode);
}

bool WriteCounters(DbFile* file, const UnitDbInfo* db) {
    int32_t count = db->unitCount;
    Copy_Byte_Order(&count, &count, 4, 1);
    if (WritePlainFile(&count, 4, 1, file) != 1) return false;
    int32_t block[2 * kPairsPerBlock];
    // 1200 units go out as blocks of 512, 512 and 176 pairs.
    for (int32_t first = 0; first < db->unitCount; first += kPairsPerBlock) {
        const int n = db->unitCount - first < kPairsPerBlock ? db->unitCount - first : kPairsPerBlock;
        for (int i = 0; i < n; ++i) {
            block[2 * i] = db->candidateCount[first + i].load(std::memory_order_relaxed);
            block[2 * i + 1] = db->chosenCount[first + i].load(std::memory_order_relaxed);
        }
        Copy_Byte_Order(block, block, 4, 2 * n);
        if (WritePlainFile(block, 4, 2 * n, file) != 2 * n) return false;
    }
    return true;
}

}  // namespace

int Read_Unit_History(UnitDbInfo* db, const char* path) {
    // Without counter columns there is nothing to restore, which counts as success;
    // Write_Unit_History returns 0 in the same case.
    if (!db->candidateCount || !db->chosenCount) return 1;
    DbFile* file = IsPlainFile(path) ? OpenPlainFile(path, "rb") : nullptr;
    if (!file) file = OpenDbFile(path, "rb");
    if (!file) {
        for (int32_t u = 0; u < db->unitCount; ++u) {
            db->candidateCount[u].store(0, std::memory_order_relaxed);
            db->chosenCount[u].store(0, std::memory_order_relaxed);
        }
        return 1;
    }
    int32_t stored = 0;
    bool ok = ReadDbFileAt(file, 0, kFromStart, &stored, 4, 1) == 1;
    int32_t block[2 * kPairsPerBlock];
    for (int32_t first = 0; ok && first < db->unitCount; first += kPairsPerBlock) {
        const int n = db->unitCount - first < kPairsPerBlock ? db->unitCount - first : kPairsPerBlock;
        // Each unit takes 8 bytes after the 4-byte count, so the block of unit 512 starts at 4100.
        const int got = ReadDbFileAt(file, 4 + 8 * first, kFromStart, block, 4, 2 * n);
        const int done = got > 0 ? got : 0;
        for (int i = 0; i < done; ++i)
            (i % 2 == 0 ? db->candidateCount : db->chosenCount)[first + i / 2].store(block[i],
                                                                                    std::memory_order_relaxed);
        ok = done == 2 * n;
    }
    CloseDbFile(file);
    // The stored count is judged last, so on a result of 0 the counters may already hold values
    // from the file.
    return ok && stored == db->unitCount ? 1 : 0;
}

int Write_Unit_History(const UnitDbInfo* db, const char* path) {
    if (!db->candidateCount || !db->chosenCount) return 0;
    char partial[kPathSize];
    if (!Str_Format(partial, sizeof partial, "%s.tmp", path) || !MakeParentFolders(path)) return 0;
    DbFile* file = OpenDbFile(partial, "wb");
    if (!file) return 0;
    bool ok = WriteCounters(file, db);
    // The close stands first so that it runs even after a failed write; its own failure also keeps
    // the old file in place.
    ok = CloseDbFile(file) == 0 && ok;
    if (ok) ok = std::rename(partial, path) == 0;
    if (!ok) std::remove(partial);
    return ok ? 1 : 0;
}
