#include "runtime/wrapped_file.h"

#include <cstdint>
#include <cstring>

#include "runtime/db_file.h"
#include "runtime/memory.h"
#include "runtime/text.h"

namespace {

// Wrapped layout: tag (3) | payload shifted by the key | key (1) | tag (3).
constexpr int kTagSize = 3;
constexpr int kWrapOverhead = 2 * kTagSize + 1;
// Longest path LoadWrappedFile accepts (its working copy holds this plus a terminator).
constexpr size_t kMaxPathLength = 514;

// Reads exactly count bytes at offset of the source into buffer; false on a short read.
using ReadAtFn = bool (*)(void* source, int32_t offset, void* buffer, int count);

// The one place that decides whether size bytes of a source are wrapped and
// hands back their plain bytes. Wrapped means at least 7 bytes whose first and
// last three bytes are equal byte for byte (a zero byte is compared like any other).
// Every read must deliver all its bytes: a short read frees the buffer and
// gives NULL, so no uninitialised byte is handed out.
char* ReadPlainBytes(void* source, ReadAtFn readAt, int32_t size, int* length, int flag) {
    if (size < 0) return nullptr;

    bool wrapped = false;
    if (size >= kWrapOverhead) {
        unsigned char head[kTagSize];
        unsigned char tail[kTagSize];
        if (!readAt(source, 0, head, kTagSize) || !readAt(source, size - kTagSize, tail, kTagSize)) return nullptr;
        wrapped = std::memcmp(head, tail, kTagSize) == 0;
    }

    const int32_t plainLength = wrapped ? size - kWrapOverhead : size;
    const size_t room = static_cast<size_t>(plainLength) + (flag == 1 ? 1 : 0);
    auto* out = static_cast<unsigned char*>(Mem_Alloc(room));

    bool complete;
    if (wrapped) {
        unsigned char key = 0;
        complete = (plainLength == 0 || readAt(source, kTagSize, out, plainLength)) &&
                   readAt(source, size - kTagSize - 1, &key, 1);
        // Subtraction modulo 256 undoes the writer's addition of the key.
        for (int32_t i = 0; complete && i < plainLength; ++i) out[i] = static_cast<unsigned char>(out[i] - key);
    } else {
        complete = plainLength == 0 || readAt(source, 0, out, plainLength);
    }
    if (!complete) {
        Mem_Free(out);
        return nullptr;
    }

    // The terminator byte is zeroed so the room is never uninitialised.
    if (flag == 1) out[plainLength] = 0;
    if (length != nullptr) *length = plainLength;
    return reinterpret_cast<char*>(out);
}

bool ReadFromPlainFile(void* source, int32_t offset, void* buffer, int count) {
    auto* file = static_cast<DbFile*>(source);
    if (SeekPlainFile(file, offset, kFromStart) != 0) return false;
    return ReadPlainFile(buffer, 1, count, file) == count;
}

bool ReadFromDataFile(void* source, int32_t offset, void* buffer, int count) {
    return ReadDbFileAt(static_cast<DbFile*>(source), offset, kFromStart, buffer, 1, count) == count;
}

bool ReadFromMemory(void* source, int32_t offset, void* buffer, int count) {
    std::memcpy(buffer, static_cast<const char*>(source) + offset, static_cast<size_t>(count));
    return true;
}

}  // namespace

char* LoadWrappedFile(const char* path, int* length, int flag) {
    if (path == nullptr) return nullptr;
    char workingPath[kMaxPathLength + 1];
    if (!Str_Copy(workingPath, sizeof workingPath, path)) return nullptr;

    DbFile* file = OpenPlainFile(workingPath, "rb");
    if (file == nullptr) return nullptr;
    // An empty file counts as missing.
    char* out = file->size > 0 ? ReadPlainBytes(file, ReadFromPlainFile, file->size, length, flag) : nullptr;
    ClosePlainFile(file);
    return out;
}

char* LoadWrappedDBFile(const char* path, int* length, int flag) {
    if (path == nullptr) return nullptr;
    DbFile* file = OpenDbFile(path, "rb");
    if (file == nullptr) return nullptr;
    char* out = file->size > 0 ? ReadPlainBytes(file, ReadFromDataFile, file->size, length, flag) : nullptr;
    CloseDbFile(file);
    return out;
}

char* UnwrapDataBuffer(const char* buffer, int length, int* outLength, int flag) {
    if (buffer == nullptr || length < 0) return nullptr;
    // The reader only reads; the cast lets it share the file readers' signature.
    return ReadPlainBytes(const_cast<char*>(buffer), ReadFromMemory, length, outLength, flag);
}
