/*
 * Builds container files in two stages: BuildRawContainer checks the entries and lays them out as
 * plain fields, and SerializeRawContainer turns such fields into bytes without judging them.
 * BuildContainerImage chains the two, and WriteContainer puts the resulting image on disk. Offsets
 * are computed before the bytes are joined, so the layout stage and the serialiser must agree on
 * where the rows end; both take that from ContainerDirectoryEnd or the field sizes it adds up.
 */
#include "writer/container_writer.h"

#include <limits>

#include "writer/file_util.h"

namespace qxdata {

namespace {

void SetError(std::string* error, const std::string& message) {
    if (error) *error = message;
}

// Least significant byte first, whatever the machine's own order: 516 becomes 04 02 00 00. Going
// through unsigned keeps the bit pattern of negative values, which malformed test containers may
// hold.
void AppendInt32(std::vector<uint8_t>& out, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Field of exactly length bytes: the given bytes, zero padded or cut, each plus add.
void AppendField(std::vector<uint8_t>& out, const std::vector<uint8_t>& field, int32_t length, uint8_t add) {
    for (int32_t i = 0; i < length; ++i) {
        uint8_t plain = static_cast<size_t>(i) < field.size() ? field[i] : 0;
        // The sum wraps modulo 256, so 'a' (97) with add 200 is stored as 41. Padding is shifted
        // too: a zero is stored as the value of add.
        out.push_back(static_cast<uint8_t>(plain + add));
    }
}

std::vector<uint8_t> ToBytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A name fits when it and its terminator fit the field and no zero byte would cut it short.
bool CheckFieldText(const std::string& text, const char* what, std::string* error) {
    // The test is >= because the terminator needs a byte of its own: 511 bytes fit, 512 do not.
    if (text.size() >= static_cast<size_t>(kContainerNameLength)) {
        SetError(error, std::string(what) + " of " + std::to_string(text.size()) +
                            " bytes does not fit a 512-byte field with its terminator: " + text.substr(0, 64) +
                            "...");
        return false;
    }
    // The reader stops at the first zero, so the rest of such a name would be lost.
    if (text.find('\0') != std::string::npos) {
        SetError(error, std::string(what) + " contains a zero byte");
        return false;
    }
    return true;
}

}  // namespace

size_t ContainerDirectoryEnd(int32_t nameLength, size_t rowCount) {
    // A negative length counts as 0, matching the empty fields the serialiser writes for it. With
    // length 512 and 2 rows the result is 12 + 512 + 2 * 1032 = 2588.
    size_t length = nameLength > 0 ? static_cast<size_t>(nameLength) : 0;
    return kContainerHeaderSize + length + rowCount * (2 * length + 8);
}

std::vector<uint8_t> SerializeRawContainer(const RawContainer& raw) {
    std::vector<uint8_t> out;
    const int32_t length = raw.nameLength > 0 ? raw.nameLength : 0;
    const uint8_t add = raw.scrambleNames ? static_cast<uint8_t>(raw.key & 0xFF) : 0;
    out.reserve(ContainerDirectoryEnd(length, raw.rows.size()) + raw.tail.size());
    // Header values go out as given, even a negative nameLength or a rowCount that differs from
    // rows.size(); only the field widths use the clamped length.
    AppendInt32(out, raw.rowCount);
    AppendInt32(out, raw.nameLength);
    AppendInt32(out, raw.key);
    // The reserved block is never scrambled, hence the 0 in place of add.
    AppendField(out, raw.reserved, length, 0);
    for (const RawRow& row : raw.rows) {
        AppendField(out, row.name, length, add);
        AppendField(out, row.file, length, add);
        AppendInt32(out, row.offset);
        AppendInt32(out, row.size);
    }
    out.insert(out.end(), raw.tail.begin(), raw.tail.end());
    return out;
}

bool BuildRawContainer(const std::vector<ContainerEntry>& entries, uint8_t key,
                       const std::string& storedContainerPath, RawContainer& raw, std::string* error) {
    raw = RawContainer{};
    if (entries.size() > static_cast<size_t>(kContainerMaxRows)) {
        SetError(error, std::to_string(entries.size()) + " files exceed the directory's " +
                            std::to_string(kContainerMaxRows) + " rows");
        return false;
    }
    // Checked once, before the loop, since the same path goes into each row.
    if (!CheckFieldText(storedContainerPath, "container path", error)) return false;
    const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    // Kept in 64 bits so that the limit test below sees the true sum instead of a wrapped one.
    uint64_t position = ContainerDirectoryEnd(kContainerNameLength, entries.size());
    for (const ContainerEntry& entry : entries) {
        if (entry.name.empty()) {
            SetError(error, "empty data file name");
            return false;
        }
        if (!CheckFieldText(entry.name, "name", error)) return false;
        // Bounding the end of the slice makes both int32 casts below lossless. With entries of 10
        // and 4 bytes the offsets are 2588 and 2598, and the container ends at 2602.
        if (position + entry.bytes.size() > limit) {
            SetError(error, "container would exceed 2 GiB at " + entry.name);
            return false;
        }
        RawRow row;
        row.name = ToBytes(entry.name);
        row.file = ToBytes(storedContainerPath);
        row.offset = static_cast<int32_t>(position);
        row.size = static_cast<int32_t>(entry.bytes.size());
        raw.rows.push_back(std::move(row));
        position += entry.bytes.size();
    }
    raw.rowCount = static_cast<int32_t>(entries.size());
    raw.nameLength = kContainerNameLength;
    raw.key = key;
    raw.reserved.assign(kContainerNameLength, 0);
    raw.tail.reserve(position - ContainerDirectoryEnd(kContainerNameLength, entries.size()));
    // Must follow the order of the loop above, with nothing in between, or the offsets already
    // stored in the rows would point at the wrong bytes.
    for (const ContainerEntry& entry : entries) raw.tail.insert(raw.tail.end(), entry.bytes.begin(), entry.bytes.end());
    return true;
}

std::vector<uint8_t> BuildContainerImage(const std::vector<ContainerEntry>& entries, uint8_t key,
                                         const std::string& storedContainerPath, std::string* error) {
    RawContainer raw;
    if (!BuildRawContainer(entries, key, storedContainerPath, raw, error)) return {};
    return SerializeRawContainer(raw);
}

bool WriteContainer(const std::string& outPath, const std::vector<ContainerEntry>& entries, uint8_t key,
                    const std::string& storedContainerPath, std::string* error) {
    // An outPath standing in for the stored path must pass the same length check, so one of 512
    // bytes or more fails here, before the file is written.
    std::vector<uint8_t> image =
        BuildContainerImage(entries, key, storedContainerPath.empty() ? outPath : storedContainerPath, error);
    if (image.empty()) return false;
    return WriteWholeFile(outPath, image, error);
}

}  // namespace qxdata
