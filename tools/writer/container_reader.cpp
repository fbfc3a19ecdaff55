/*
 * Parses and checks a container's directory, from a file or from an image in memory, and fetches
 * single slices. Both sources are wrapped in a ReadAt callback and passed with their total size to
 * ParseDirectory, so the same checks hold for either. The parse goes from header to counts to
 * rows, each step relying on the limits the one before has proved. Slice bytes are not loaded with
 * the directory: ReadContainerSlice takes the path again and uses a row's offset and size.
 */
#include "writer/container_reader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "writer/container_writer.h"
#include "writer/file_util.h"

namespace qxdata {

namespace {

// Reads n bytes at pos into out; false when they are not all there.
using ReadAt = std::function<bool(uint64_t pos, size_t n, uint8_t* out)>;

// The bytes are joined unsigned, least significant first, so a top byte of 128 or more is not
// shifted into a sign bit; FF FF FF FF gives -1, which the callers' range checks then refuse.
int32_t Int32At(const uint8_t* p) {
    uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return static_cast<int32_t>(v);
}

// Unscrambles a name field; false when no terminator lies within it.
bool FieldText(const uint8_t* field, size_t length, uint8_t key, std::string& text) {
    text.clear();
    for (size_t i = 0; i < length; ++i) {
        // The cast wraps modulo 256, undoing the writer's addition: with key 200 a stored 41 gives
        // 97, 'a'. A stored byte equal to the key is the terminator.
        uint8_t plain = static_cast<uint8_t>(field[i] - key);
        if (plain == 0) return true;
        text.push_back(static_cast<char>(plain));
    }
    return false;
}

bool ParseDirectory(uint64_t totalSize, const ReadAt& read, std::vector<ContainerRow>& rows, std::string* error,
                    int32_t* keyOut) {
    rows.clear();
    // Empties rows as well, so a fault in row 5 does not leave rows 0 to 4 with the caller.
    auto fail = [&](const std::string& message) {
        rows.clear();
        if (error) *error = message;
        return false;
    };
    uint8_t header[kContainerHeaderSize];
    if (totalSize < kContainerHeaderSize || !read(0, kContainerHeaderSize, header))
        return fail("container of " + std::to_string(totalSize) + " bytes is shorter than its 12-byte header");
    const int32_t rowCount = Int32At(header);
    const int32_t nameLength = Int32At(header + 4);
    const int32_t keyField = Int32At(header + 8);
    if (nameLength != kContainerNameLength)
        return fail("name length " + std::to_string(nameLength) + " is not 512");
    if (rowCount < 0 || rowCount > kContainerMaxRows)
        return fail("row count " + std::to_string(rowCount) + " is outside 0.." + std::to_string(kContainerMaxRows));
    // Both counts are bounded by now, so this is at most 12 + 512 + 128 * 1032 = 132620 and the
    // sum cannot overflow.
    const uint64_t directoryEnd = ContainerDirectoryEnd(nameLength, static_cast<size_t>(rowCount));
    if (directoryEnd > totalSize)
        return fail("directory of " + std::to_string(rowCount) + " rows needs " + std::to_string(directoryEnd) +
                    " bytes, the container has " + std::to_string(totalSize));
    // Only the low byte scrambles names: a key field of 258 unscrambles with 2, while keyOut
    // receives the full 258.
    const uint8_t key = static_cast<uint8_t>(keyField & 0xFF);
    const size_t rowBytes = 2 * static_cast<size_t>(nameLength) + 8;
    std::vector<uint8_t> row(rowBytes);
    for (int32_t i = 0; i < rowCount; ++i) {
        const std::string where = "row " + std::to_string(i);
        // Rows follow the header and the reserved block, so row 0 starts at 524 and row 2 at 524 +
        // 2 * 1032 = 2588.
        if (!read(kContainerHeaderSize + nameLength + uint64_t(i) * rowBytes, rowBytes, row.data()))
            return fail(where + " cannot be read");
        ContainerRow parsed;
        if (!FieldText(row.data(), nameLength, key, parsed.name))
            return fail(where + ": name field has no terminator");
        if (!FieldText(row.data() + nameLength, nameLength, key, parsed.file))
            return fail(where + " (" + parsed.name + "): file field has no terminator");
        parsed.offset = Int32At(row.data() + 2 * nameLength);
        parsed.size = Int32At(row.data() + 2 * nameLength + 4);
        // The signs are tested first because a negative value would turn huge when cast, and the
        // sum could wrap back into range. The sum is taken in 64 bits, since two large int32
        // values overflow 32. An empty slice at exactly totalSize passes.
        if (parsed.offset < 0 || parsed.size < 0 || uint64_t(parsed.offset) + uint64_t(parsed.size) > totalSize)
            return fail(where + " (" + parsed.name + "): slice at " + std::to_string(parsed.offset) + " of " +
                        std::to_string(parsed.size) + " bytes lies outside the container of " +
                        std::to_string(totalSize) + " bytes");
        rows.push_back(std::move(parsed));
    }
    if (keyOut) *keyOut = keyField;
    return true;
}

}  // namespace

bool ParseContainerImage(const std::vector<uint8_t>& image, std::vector<ContainerRow>& rows, std::string* error,
                         int32_t* key) {
    ReadAt read = [&](uint64_t pos, size_t n, uint8_t* out) {
        // Compares by subtraction, as pos + n could wrap; the first test keeps image.size() - pos
        // from going below zero.
        if (pos > image.size() || n > image.size() - pos) return false;
        if (n > 0) std::memcpy(out, image.data() + pos, n);
        return true;
    };
    return ParseDirectory(image.size(), read, rows, error, key);
}

bool ReadContainer(const std::string& path, std::vector<ContainerRow>& rows, std::string* error, int32_t* key) {
    rows.clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = false;
    // Stays -1 when either the seek or the tell fails, so one test below covers both.
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    if (size < 0) {
        if (error) *error = "cannot find the size of " + path;
    } else {
        // Seeks before each read, because finding the size left the position at the end of the
        // file.
        ReadAt read = [&](uint64_t pos, size_t n, uint8_t* out) {
            return std::fseek(f, static_cast<long>(pos), SEEK_SET) == 0 && std::fread(out, 1, n, f) == n;
        };
        ok = ParseDirectory(static_cast<uint64_t>(size), read, rows, error, key);
        // Puts the path in front of the parser's message; a failed parse has set *error through
        // fail.
        if (!ok && error) *error = path + ": " + *error;
    }
    std::fclose(f);
    return ok;
}

bool ReadContainerSlice(const std::string& path, const ContainerRow& row, std::vector<uint8_t>& bytes,
                        std::string* error) {
    // A row can also be filled in by hand, and a negative size cast to size_t would ask for an
    // enormous read.
    if (row.offset < 0 || row.size < 0) {
        bytes.clear();
        if (error) *error = "row " + row.name + " has a negative offset or size";
        return false;
    }
    return ReadFileRange(path, row.offset, static_cast<size_t>(row.size), bytes, error);
}

}  // namespace qxdata
