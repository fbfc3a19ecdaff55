// Writer of the container file that holds every data file of the engine.
//
// Layout (all integers 32-bit little-endian):
//   0        row count
//   4        name length L (the engine uses the directory only when L is 512)
//   8        key (its low byte scrambles the name fields)
//   12       reserved block of L bytes (written as zeros, ignored by the engine)
//   12 + L   rows: name field (L bytes), file field (L bytes), offset, size
//   then     the slices, the data files byte for byte, at the rows' offsets
// Every byte of both name fields, the zero padding after the terminator included,
// is stored as the plain byte plus the key's low byte, modulo 256.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qxdata {

constexpr int32_t kContainerNameLength = 512;
// The engine's directory holds at most this many rows.
constexpr int32_t kContainerMaxRows = 128;
constexpr size_t kContainerHeaderSize = 12;
constexpr const char* kDefaultContainerFileName = "tts_single_db.qxdb2";

struct ContainerEntry {
    std::string name;            // stored as given, e.g. "/build/data-common/dict-xlu/hashidx"
    std::vector<uint8_t> bytes;  // the data file
};

// One directory row as raw plain bytes; the serialiser pads or cuts each field to
// the container's name length and scrambles it, so a field without a terminator
// is written by giving L or more non-zero bytes.
struct RawRow {
    std::vector<uint8_t> name;
    std::vector<uint8_t> file;
    int32_t offset = 0;
    int32_t size = 0;
};

// A container as its fields, written without any check, so that tests can build
// malformed ones (a row count that disagrees with the rows, a name length of 256,
// offsets past the end, ...). Truncation is done by cutting the serialised image.
struct RawContainer {
    int32_t rowCount = 0;
    int32_t nameLength = kContainerNameLength;
    int32_t key = 0;
    std::vector<uint8_t> reserved;  // padded or cut to nameLength
    std::vector<RawRow> rows;       // all written, whatever rowCount says
    std::vector<uint8_t> tail;      // written right after the rows (the slices)
    bool scrambleNames = true;      // false writes the name fields unscrambled
};

// Position of the first byte after the rows of a container with this name length
// and row count: where a well-formed container's first slice begins.
size_t ContainerDirectoryEnd(int32_t nameLength, size_t rowCount);

// Writes the fields in order; a negative nameLength writes the name fields and
// the reserved block as empty.
std::vector<uint8_t> SerializeRawContainer(const RawContainer& raw);

// Fills raw with the well-formed container of entries: rows in entry order, slices
// packed back to back in the same order after the rows. Fails (false, message)
// on more than kContainerMaxRows entries, an empty name, a name or stored path
// that does not fit a 512-byte field with its terminator, a zero byte inside a
// name, or a container larger than an int32 offset can address.
bool BuildRawContainer(const std::vector<ContainerEntry>& entries, uint8_t key,
                       const std::string& storedContainerPath, RawContainer& raw,
                       std::string* error = nullptr);

// The container image in memory; empty on failure (a valid image is never empty).
std::vector<uint8_t> BuildContainerImage(const std::vector<ContainerEntry>& entries, uint8_t key = 0,
                                         const std::string& storedContainerPath = kDefaultContainerFileName,
                                         std::string* error = nullptr);

// Writes the container to outPath; the file fields hold storedContainerPath, or
// outPath when it is empty.
bool WriteContainer(const std::string& outPath, const std::vector<ContainerEntry>& entries, uint8_t key = 0,
                    const std::string& storedContainerPath = "", std::string* error = nullptr);

}  // namespace qxdata
