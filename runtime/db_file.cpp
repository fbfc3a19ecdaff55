/*
 * Gives the engine one file record, DbFile, for slices of the read-only container, for ordinary
 * files and for text logs. OpenDbFile sends read modes to the container directory and the write
 * and append modes to the disk; ReadDbFileAt and WriteDbFileAt then work at a given offset under
 * the record's lock. Container reads go through a page cache owned by the record, while ordinary
 * files use the stdio stream. The plain-file calls work sequentially and take no lock, so their
 * callers must not share a record between threads without their own locking.
 */
#include "runtime/db_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "runtime/db_directory.h"
#include "runtime/memory.h"
#include "runtime/text.h"

DbSizeCounters DbSizeTable;

// The container is read-only, so the pages of its file that an entry has read stay
// valid: small positioned reads (lexicon and tree nodes, unit records) are served
// from a few cached pages instead of a seek and a read of the stream each.
constexpr int kDbPageBytes = 4096;
// Pages 3 and 67 share slot 3, so loading one evicts the other.
constexpr int kDbCachedPages = 64;  // direct-mapped by page number
// Each container entry has its own cache, allocated on its first small read; the page bytes alone
// take 64 * 4096 = 262144 bytes.
struct DbPageCache {
    int64_t page[kDbCachedPages];  // page number held in each slot, -1 for none
    int32_t length[kDbCachedPages];  // bytes of the page that the file holds
    unsigned char bytes[kDbCachedPages][kDbPageBytes];
};

// The old values in distinctSizes may stay, because CountDistinctSize looks only at the first
// distinctCount of them.
void ResetRunningDbSize() {
    DbSizeTable.runningTotal = 0;
    DbSizeTable.distinctCount = 0;
}

namespace {

DbFile* NewFileRecord() {
    // The zeroed record already means no stream, no page cache, not in the container and position
    // 0; the open functions set only what differs.
    auto* file = static_cast<DbFile*>(Mem_Calloc(1, sizeof(DbFile)));
    pthread_mutex_init(&file->lock, nullptr);
    return file;
}

// Releases the record and its cache but not the stream, which CloseDbFile closes first.
void FreeFileRecord(DbFile* file) {
    Mem_Free(file->pages);
    pthread_mutex_destroy(&file->lock);
    Mem_Free(file);
}

// Only binary modes are accepted: text modes would translate bytes on some hosts.
bool IsAcceptedMode(const char* mode) {
    // The spelling must match exactly: "r+b" is refused although fopen would take it.
    static const char* const kModes[] = {"rb", "rb+", "wb", "wb+", "ab", "ab+"};
    if (!mode) return false;
    for (const char* m : kModes)
        if (std::strcmp(mode, m) == 0) return true;
    return false;
}

// On some POSIX systems fopen can open a directory for reading; this check turns such a stream
// away before its length is used.
bool IsRegularFile(FILE* stream) {
    struct stat info;
    return fstat(fileno(stream), &info) == 0 && S_ISREG(info.st_mode);
}

// Leaves the stream at its start, so callers can read straight away. The result is -1 when the
// stream cannot be measured.
long StreamLength(FILE* stream) {
    if (std::fseek(stream, 0, SEEK_END) != 0) return -1;
    long length = std::ftell(stream);
    std::fseek(stream, 0, SEEK_SET);
    return length;
}

// Counts an opened entry's size once per distinct size towards the running total.
void CountDistinctSize(int32_t size) {
    DbSizeCounters& t = DbSizeTable;
    // Once 128 distinct sizes are recorded, further ones no longer add to the total. Below that,
    // entries of 1000, 1000 and 500 bytes add 1500.
    if (t.distinctCount >= 128) return;
    for (int i = 0; i < t.distinctCount; ++i)
        if (t.distinctSizes[i] == size) return;
    t.distinctSizes[t.distinctCount++] = size;
    t.runningTotal += size;
}

DbFile* OpenContainerEntry(const char* path, const char* mode) {
    int row = FindDbDirectoryRow(path);
    // The row number is kept in an int16_t field, hence the upper bound.
    if (row < 0 || row > INT16_MAX) return nullptr;
    const DbDirectoryRow& r = DbDirectory[row];
    // The container is never written through the data-file layer, whatever the mode.
    FILE* stream = std::fopen(r.file, "rb");
    if (!stream) return nullptr;
    long length = IsRegularFile(stream) ? StreamLength(stream) : -1;
    // The sum is taken in 64 bits because two int32_t values can exceed the 32-bit range, as
    // 2000000000 + 1000000000 does. A slice that ends exactly at the end of the file is accepted.
    if (r.offset < 0 || r.size < 0 || length < 0 ||
        static_cast<int64_t>(r.offset) + r.size > static_cast<int64_t>(length) ||
        std::fseek(stream, r.offset, SEEK_SET) != 0) {
        std::fclose(stream);
        return nullptr;
    }
    DbFile* file = NewFileRecord();
    Str_Copy(file->mode, sizeof file->mode, mode);
    file->stream = stream;
    file->inContainer = 1;
    file->directoryRow = static_cast<int16_t>(row);
    file->sliceOffset = r.offset;
    // For container entries position is absolute in the container file, not relative to the slice;
    // kFromCurrent reads depend on this.
    file->position = r.offset;
    file->size = r.size;
    CountDistinctSize(r.size);
    return file;
}

DbFile* OpenWrittenFile(const char* path, const char* mode) {
    if (!path || !*path) return nullptr;
    FILE* stream = std::fopen(path, mode);
    if (!stream) return nullptr;
    DbFile* file = NewFileRecord();
    Str_Copy(file->mode, sizeof file->mode, mode);
    file->stream = stream;
    long length = StreamLength(stream);
    // The size is a snapshot taken at opening, capped at INT32_MAX; WriteDbFileAt does not update
    // it.
    file->size = length > INT32_MAX ? INT32_MAX : static_cast<int32_t>(length < 0 ? 0 : length);
    file->position = 0;
    return file;
}

// Moves the stream for a positioned transfer and returns the absolute target,
// or -1 when the target lies outside a container slice.
int64_t PositionFor(DbFile* file, int32_t offset, int whence) {
    if (file->inContainer) {
        int64_t start = file->sliceOffset;
        int64_t end = start + file->size;
        int64_t target;
        switch (whence) {
            case kFromStart:
                // An offset equal to the current relative position needs no seek.
                if (offset == file->position - file->sliceOffset) return file->position;
                target = start + offset;
                break;
            case kFromCurrent: target = static_cast<int64_t>(file->position) + offset; break;
            case kFromEnd: target = end - std::llabs(static_cast<long long>(offset)); break;
            default: target = start + offset; break;
        }
        if (target < start || target > end) return -1;
        if (std::fseek(file->stream, static_cast<long>(target), SEEK_SET) != 0) return -1;
        file->position = static_cast<int32_t>(target);
        return target;
    }
    if (whence == kFromStart) {
        if (offset != file->position) {
            if (std::fseek(file->stream, offset, SEEK_SET) != 0) return -1;
            file->position = offset;
        }
        return file->position;
    }
    // Ordinary files hand the signed offset to fseek, so a kFromEnd offset of -16 means 16 bytes
    // before the end and +16 means beyond it. The resulting place is read back with ftell.
    if (std::fseek(file->stream, offset, whence == kFromEnd ? SEEK_END : SEEK_CUR) != 0) return -1;
    file->position = static_cast<int32_t>(std::ftell(file->stream));
    return file->position;
}

// Number of whole elements that may be transferred from target without leaving the slice.
int LimitToSlice(const DbFile* file, int64_t target, int elementSize, int count) {
    // Ordinary files need no limit here, as fread stops at their end. In a slice, 10 bytes of room
    // and 4-byte elements allow 10 / 4 = 2 elements.
    if (!file->inContainer) return count;
    int64_t room = static_cast<int64_t>(file->sliceOffset) + file->size - target;
    int64_t fit = room / elementSize;
    return fit < count ? static_cast<int>(fit) : count;
}

// Copies bytes [target, target + bytes) of the container file into buffer through
// the page cache; returns the bytes copied (fewer at the end of the file or on a
// read error). Transfers of more than two pages go straight to the file.
int64_t ReadContainerBytes(DbFile* file, int64_t target, void* buffer, int64_t bytes) {
    const int fd = fileno(file->stream);
    auto* out = static_cast<unsigned char*>(buffer);
    if (bytes > 2 * kDbPageBytes) {
        int64_t done = 0;
        // pread may deliver less than asked for, so the loop goes on until the request is filled
        // or nothing more comes. It takes its own offset and leaves the stream's place alone.
        while (done < bytes) {
            const ssize_t got = pread(fd, out + done, static_cast<size_t>(bytes - done), target + done);
            if (got <= 0) break;
            done += got;
        }
        return done;
    }
    if (!file->pages) {
        file->pages = static_cast<DbPageCache*>(Mem_Calloc(1, sizeof(DbPageCache)));
        if (!file->pages) return 0;
        // Zeroed slots would claim to hold page 0, so each slot is marked empty first.
        for (int64_t& p : file->pages->page) p = -1;
    }
    DbPageCache& c = *file->pages;
    int64_t done = 0;
    while (done < bytes) {
        const int64_t at = target + done;
        const int64_t page = at / kDbPageBytes;
        const int slot = static_cast<int>(page % kDbCachedPages);
        if (c.page[slot] != page) {
            // The slot gives up its old page number before its bytes are overwritten, so it never
            // names a page it no longer holds.
            c.page[slot] = -1;
            int32_t have = 0;
            while (have < kDbPageBytes) {
                const ssize_t got = pread(fd, c.bytes[slot] + have, static_cast<size_t>(kDbPageBytes - have),
                                          page * kDbPageBytes + have);
                if (got <= 0) break;
                have += static_cast<int32_t>(got);
            }
            c.page[slot] = page;
            // The last page of the file is usually shorter than 4096 bytes; its length keeps the
            // copy below from handing out bytes beyond the file's end.
            c.length[slot] = have;
        }
        const int64_t from = at - page * kDbPageBytes;
        if (from >= c.length[slot]) break;
        int64_t take = c.length[slot] - from;
        // A request may straddle two pages: 10 bytes at offset 4090 take 6 bytes from page 0, then
        // 4 from the start of page 1.
        if (take > bytes - done) take = bytes - done;
        std::memcpy(out + done, c.bytes[slot] + from, static_cast<size_t>(take));
        done += take;
        if (c.length[slot] < kDbPageBytes) break;  // the end of the file
    }
    return done;
}

// A positioned read of a container entry, without moving the entry's stream.
int ReadContainerEntryAt(DbFile* file, int32_t offset, int whence, void* buffer, int elementSize, int count) {
    const int64_t start = file->sliceOffset;
    const int64_t end = start + file->size;
    int64_t target;
    switch (whence) {
        case kFromCurrent: target = static_cast<int64_t>(file->position) + offset; break;
        // Only the magnitude of the offset counts here: 16 and -16 both mean 16 bytes before the
        // end of the slice.
        case kFromEnd: target = end - std::llabs(static_cast<long long>(offset)); break;
        default: target = start + offset; break;
    }
    // A target equal to end is valid: it reads nothing but still moves position there. A target
    // outside the slice leaves position unchanged.
    if (target < start || target > end) return 0;
    const int wanted = LimitToSlice(file, target, elementSize, count);
    int done = 0;
    if (wanted > 0) {
        const int64_t bytes = ReadContainerBytes(file, target, buffer, static_cast<int64_t>(wanted) * elementSize);
        // A trailing partial element is not counted, so position moves by whole elements only and
        // the byte swap below touches only complete ones.
        done = static_cast<int>(bytes / elementSize);
    }
    if (ByteOrderFlag != 0) Copy_Byte_Order(buffer, buffer, elementSize, done);
    file->position = static_cast<int32_t>(target + static_cast<int64_t>(done) * elementSize);
    return done;
}

}  // namespace

DbFile* OpenDbFile(const char* path, const char* mode) {
    if (!IsAcceptedMode(mode) || !path) return nullptr;
    // Read modes, "rb+" included, are looked up only in the container; a path with no directory
    // row gives NULL even if such a file exists on disk.
    if (mode[0] == 'r') return OpenContainerEntry(path, mode);
    return OpenWrittenFile(path, mode);
}

int ReadDbFileAt(DbFile* file, int32_t offset, int whence, void* buffer, int elementSize, int count) {
    if (!file || !buffer || elementSize <= 0 || count <= 0) return 0;
    // The lock covers the choice of target, the transfer and the update of position, and for
    // container entries the page cache as well.
    pthread_mutex_lock(&file->lock);
    if (file->inContainer) {
        const int done = ReadContainerEntryAt(file, offset, whence, buffer, elementSize, count);
        pthread_mutex_unlock(&file->lock);
        return done;
    }
    int done = 0;
    int64_t target = PositionFor(file, offset, whence);
    if (target >= 0) {
        int wanted = LimitToSlice(file, target, elementSize, count);
        done = wanted > 0 ? static_cast<int>(std::fread(buffer, elementSize, wanted, file->stream)) : 0;
        if (ByteOrderFlag != 0) Copy_Byte_Order(buffer, buffer, elementSize, done);
        file->position = static_cast<int32_t>(target + static_cast<int64_t>(done) * elementSize);
        // A short read may leave part of an element consumed: keep stream and cache in step.
        if (done < wanted) std::fseek(file->stream, file->position, SEEK_SET);
    }
    pthread_mutex_unlock(&file->lock);
    return done;
}

// Returns the number of whole elements written. The bytes go out as they lie in memory; unlike the
// read side, ByteOrderFlag is not consulted.
int WriteDbFileAt(DbFile* file, int32_t offset, int whence, const void* buffer, int elementSize, int count) {
    // Container entries are read-only.
    if (!file || !buffer || file->inContainer || elementSize <= 0 || count <= 0) return 0;
    pthread_mutex_lock(&file->lock);
    int done = 0;
    int64_t target = PositionFor(file, offset, whence);
    if (target >= 0) {
        done = static_cast<int>(std::fwrite(buffer, elementSize, count, file->stream));
        file->position = static_cast<int32_t>(target + static_cast<int64_t>(done) * elementSize);
        // A failed write may have put out part of an element, so the stream is moved back to the
        // end of the last whole one.
        if (done < count) std::fseek(file->stream, file->position, SEEK_SET);
    }
    pthread_mutex_unlock(&file->lock);
    return done;
}

// The result is that of fclose, so a failure to flush buffered writes shows up here. No other
// thread may still be using the record, as its lock is destroyed with it.
int CloseDbFile(DbFile* file) {
    if (!file) return EOF;
    int result = std::fclose(file->stream);
    FreeFileRecord(file);
    return result;
}

// The mode goes to fopen unchecked, and the path is opened directly without a directory lookup.
// ReadDbDirectory relies on this to read the container itself.
DbFile* OpenPlainFile(const char* path, const char* mode) {
    if (!path || !*path || !mode) return nullptr;
    FILE* stream = std::fopen(path, mode);
    if (!stream) return nullptr;
    DbFile* file = NewFileRecord();
    file->stream = stream;
    long length = StreamLength(stream);
    file->size = length > INT32_MAX ? INT32_MAX : static_cast<int32_t>(length < 0 ? 0 : length);
    return file;
}

int ReadPlainFile(void* buffer, int elementSize, int count, DbFile* file) {
    if (!file || !buffer || elementSize <= 0 || count <= 0) return 0;
    int done = static_cast<int>(std::fread(buffer, elementSize, count, file->stream));
    if (ByteOrderFlag != 0) Copy_Byte_Order(buffer, buffer, elementSize, done);
    // Position comes from ftell, so it includes the bytes of a partly read last element that done
    // leaves out.
    file->position = static_cast<int32_t>(std::ftell(file->stream));
    return done;
}

int WritePlainFile(const void* buffer, int elementSize, int count, DbFile* file) {
    if (!file || !buffer || elementSize <= 0 || count <= 0) return 0;
    int done = static_cast<int>(std::fwrite(buffer, elementSize, count, file->stream));
    file->position = static_cast<int32_t>(std::ftell(file->stream));
    return done;
}

// Reverses the bytes of each element whatever ByteOrderFlag says: 01 02 03 04 is written as 04 03
// 02 01. Element sizes outside 2 to 8 are written unchanged, which also keeps the 8-byte buffer
// within bounds.
int WriteSwappedFile(const void* buffer, int elementSize, int count, DbFile* file) {
    if (elementSize < 2 || elementSize > 8) return WritePlainFile(buffer, elementSize, count, file);
    if (!file || !buffer || count <= 0) return 0;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    int done = 0;
    for (; done < count; ++done) {
        unsigned char element[8];
        for (int k = 0; k < elementSize; ++k) element[k] = bytes[done * elementSize + elementSize - 1 - k];
        if (std::fwrite(element, elementSize, 1, file->stream) != 1) break;
    }
    file->position = static_cast<int32_t>(std::ftell(file->stream));
    return done;
}

// Here whence goes straight to fseek. Position is refreshed even when the seek fails, so it still
// reflects the stream.
int SeekPlainFile(DbFile* file, long offset, int whence) {
    if (!file) return -1;
    int result = std::fseek(file->stream, offset, whence);
    file->position = static_cast<int32_t>(std::ftell(file->stream));
    return result;
}

int ClosePlainFile(DbFile* file) { return CloseDbFile(file); }

// Returns a pointer into path, with both slash kinds as separators. Without a separator the result
// is the empty string at the end of path, not path itself; the directory lookup tests for that.
const char* GetBaseName(const char* path) {
    const char* base = nullptr;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\') base = p + 1;
    return base ? base : path + std::strlen(path);
}

// No file is opened and the stream stays NULL, so the record must be released with CloseTextLog;
// CloseDbFile would pass that NULL to fclose.
DbFile* OpenTextLog(const char* /*name*/, const char* mode) {
    DbFile* log = NewFileRecord();
    if (mode) Str_Copy(log->mode, sizeof log->mode, mode);
    return log;
}

int CloseTextLog(DbFile* log) {
    if (log) FreeFileRecord(log);
    return 1;
}

// Log output is discarded; the arguments are still evaluated by the caller.
int LogPrintf(DbFile* /*log*/, const char* /*format*/, ...) { return 0; }
