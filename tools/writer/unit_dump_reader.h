// Reader of the unit dump files ".bin.dtt" that the engine writes for voice makers,
// and the matching encoder, for tools and tests. Every field is checked against the
// bytes that are there, so a cut or malformed dump gives an error message, never an
// out-of-bounds read.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qxdata {

// The header: the 14 bytes of "QXDTTS BINARY" with its zero byte, then 0x0A.
constexpr char kUnitDumpMagic[] = "QXDTTS BINARY";
constexpr size_t kUnitDumpMagicSize = sizeof kUnitDumpMagic;  // 14
constexpr uint8_t kUnitDumpLineFeed = 0x0A;

enum : uint8_t { kDumpPause = 1, kDumpUnit = 2 };
constexpr uint8_t kDumpSecondHalf = 2;  // the phone mode whose record carries a shift

// One record, little-endian and packed in the file: a pause is its type byte and an
// int32 sample count (5 bytes); a unit its type byte, its phone name with a zero
// byte and the fields below in this order, the shift only in phone mode 2.
struct UnitDumpRecord {
    uint8_t typeFlag = 0;
    int32_t pauseSamples = 0;  // pause
    std::string phoneName;     // unit fields from here on
    uint8_t fileIndex = 0;
    int32_t pcmPos = 0;
    int16_t pcmSize = 0;
    int16_t codedSize = 0;
    uint8_t phoneMode = 0;
    int16_t shiftSize = 0;  // phone mode 2 only
    int16_t pitchFirst = 0;
    int16_t pitchLast = 0;
    int32_t pmPos = 0;
    int16_t pmSize = 0;
    int16_t pitchRate = 0;
    int16_t durationRate = 0;
    int16_t volumeRate = 0;
    // Where the record lies in the file it was read from.
    size_t offset = 0;
    size_t length = 0;
};

struct UnitDump {
    uint8_t fileCountByte = 0;           // low byte of the speaker's data-file count
    std::vector<std::string> dataFiles;  // the data-file names of the header
    std::vector<UnitDumpRecord> records;
};

// Parses a whole dump. The header names as many data files as its count byte says,
// unless dataFileCount (the speaker's real count, which may pass 255) is given.
// Fails on a wrong magic or line feed, a name or record cut by the end of the
// bytes, a type other than 1 and 2, or a phone mode above 2; dump is then empty.
bool ParseUnitDump(const std::vector<uint8_t>& bytes, UnitDump& dump, std::string* error = nullptr,
                   int dataFileCount = -1);
bool ReadUnitDump(const std::string& path, UnitDump& dump, std::string* error = nullptr, int dataFileCount = -1);

// The bytes of one record, and of a whole dump (its count byte as stored).
std::vector<uint8_t> EncodeUnitDumpRecord(const UnitDumpRecord& record);
std::vector<uint8_t> EncodeUnitDump(const UnitDump& dump);

}  // namespace qxdata
