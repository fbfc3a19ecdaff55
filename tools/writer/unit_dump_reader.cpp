/*
 * Turns the bytes of a unit dump into records and back. Parsing checks the header, reads the
 * data-file names, then takes records until the bytes run out, all through one cursor that moves
 * only when a read succeeds. The first failure empties the dump, so callers get a whole result or
 * none. The encoder writes the same fields in the same order, so a change to the layout must be
 * made on both sides.
 */
#include "writer/unit_dump_reader.h"

#include <cstring>

#include "writer/file_util.h"

namespace qxdata {

namespace {

// Little-endian reads that fail, instead of reading on, at the end of the bytes.
struct Cursor {
    const std::vector<uint8_t>& b;
    size_t at = 0;
    // Subtracting from the size cannot wrap because at never passes the end, whereas at + n could
    // overflow for a huge n.
    bool Has(size_t n) const { return b.size() - at >= n; }
    bool U8(uint8_t& v) {
        if (!Has(1)) return false;
        v = b[at++];
        return true;
    }
    bool I16(int16_t& v) {
        if (!Has(2)) return false;
        // The two bytes combine as an int and the cast restores the sign: FE FF gives 65534,
        // stored as -2.
        v = static_cast<int16_t>(b[at] | (b[at + 1] << 8));
        at += 2;
        return true;
    }
    bool I32(int32_t& v) {
        if (!Has(4)) return false;
        uint32_t u = 0;
        // Widened to unsigned before the shift, since a top byte of 0x80 or more shifted by 24
        // would reach the sign bit of an int.
        for (int k = 0; k < 4; ++k) u |= static_cast<uint32_t>(b[at + k]) << (8 * k);
        v = static_cast<int32_t>(u);
        at += 4;
        return true;
    }
    // A string up to its zero byte, which must be there.
    bool Text(std::string& s) {
        const void* end = at < b.size() ? std::memchr(b.data() + at, 0, b.size() - at) : nullptr;
        if (!end) return false;
        const size_t n = static_cast<const uint8_t*>(end) - (b.data() + at);
        s.assign(reinterpret_cast<const char*>(b.data() + at), n);
        at += n + 1;
        return true;
    }
};

bool Fail(UnitDump& dump, std::string* error, const std::string& why) {
    dump = UnitDump{};
    if (error) *error = why;
    return false;
}

// The short-circuit chain reads in file order and stops at the first field that is cut. The phone
// mode has to be known before the shift, because it decides whether those two bytes exist.
bool ReadUnitFields(Cursor& c, UnitDumpRecord& r) {
    if (!c.Text(r.phoneName) || !c.U8(r.fileIndex) || !c.I32(r.pcmPos) || !c.I16(r.pcmSize) ||
        !c.I16(r.codedSize) || !c.U8(r.phoneMode))
        return false;
    if (r.phoneMode == kDumpSecondHalf && !c.I16(r.shiftSize)) return false;
    return c.I16(r.pitchFirst) && c.I16(r.pitchLast) && c.I32(r.pmPos) && c.I16(r.pmSize) && c.I16(r.pitchRate) &&
           c.I16(r.durationRate) && c.I16(r.volumeRate);
}

void Put16(std::vector<uint8_t>& out, int v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& out, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>((u >> (8 * k)) & 0xFF));
}
// The string must hold no zero byte, or reading it back would end the name there.
void PutText(std::vector<uint8_t>& out, const std::string& s) {
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
}

}  // namespace

bool ParseUnitDump(const std::vector<uint8_t>& bytes, UnitDump& dump, std::string* error, int dataFileCount) {
    dump = UnitDump{};
    Cursor c{bytes};
    // Covers the magic, the line feed and the count byte, 16 bytes in all, which is why the two U8
    // results below can be ignored.
    if (!c.Has(kUnitDumpMagicSize + 2) || std::memcmp(bytes.data(), kUnitDumpMagic, kUnitDumpMagicSize) != 0)
        return Fail(dump, error, "no \"QXDTTS BINARY\" header");
    c.at = kUnitDumpMagicSize;
    uint8_t lineFeed = 0;
    c.U8(lineFeed);
    if (lineFeed != kUnitDumpLineFeed) return Fail(dump, error, "no line feed after the magic");
    c.U8(dump.fileCountByte);
    // With 300 data files the count byte holds 44; without the real count, the other 256 names
    // would be parsed as records.
    const int names = dataFileCount >= 0 ? dataFileCount : dump.fileCountByte;
    for (int i = 0; i < names; ++i) {
        std::string name;
        if (!c.Text(name)) return Fail(dump, error, "data-file name " + std::to_string(i) + " is cut");
        dump.dataFiles.push_back(name);
    }
    // Each pass consumes at least the type byte, so the loop ends. A dump with no records is
    // valid.
    while (c.at < bytes.size()) {
        UnitDumpRecord r;
        r.offset = c.at;
        c.U8(r.typeFlag);
        const std::string where = "record at byte " + std::to_string(r.offset);
        if (r.typeFlag == kDumpPause) {
            if (!c.I32(r.pauseSamples)) return Fail(dump, error, where + ": pause cut");
        } else if (r.typeFlag == kDumpUnit) {
            if (!ReadUnitFields(c, r)) return Fail(dump, error, where + ": unit cut");
            if (r.phoneMode > kDumpSecondHalf)
                return Fail(dump, error, where + ": phone mode " + std::to_string(r.phoneMode));
        } else {
            return Fail(dump, error, where + ": type " + std::to_string(r.typeFlag));
        }
        // A pause gives 5; a unit with a one-letter name gives 29, or 31 with the shift.
        r.length = c.at - r.offset;
        dump.records.push_back(r);
    }
    return true;
}

bool ReadUnitDump(const std::string& path, UnitDump& dump, std::string* error, int dataFileCount) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, error)) {
        dump = UnitDump{};
        return false;
    }
    return ParseUnitDump(bytes, dump, error, dataFileCount);
}

// Any type other than a pause is written as a unit; offset and length are ignored.
std::vector<uint8_t> EncodeUnitDumpRecord(const UnitDumpRecord& r) {
    std::vector<uint8_t> out = {r.typeFlag};
    if (r.typeFlag == kDumpPause) {
        Put32(out, r.pauseSamples);
        return out;
    }
    PutText(out, r.phoneName);
    out.push_back(r.fileIndex);
    Put32(out, r.pcmPos);
    Put16(out, r.pcmSize);
    Put16(out, r.codedSize);
    out.push_back(r.phoneMode);
    if (r.phoneMode == kDumpSecondHalf) Put16(out, r.shiftSize);
    Put16(out, r.pitchFirst);
    Put16(out, r.pitchLast);
    Put32(out, r.pmPos);
    Put16(out, r.pmSize);
    Put16(out, r.pitchRate);
    Put16(out, r.durationRate);
    Put16(out, r.volumeRate);
    return out;
}

std::vector<uint8_t> EncodeUnitDump(const UnitDump& dump) {
    std::vector<uint8_t> out(kUnitDumpMagic, kUnitDumpMagic + kUnitDumpMagicSize);
    out.push_back(kUnitDumpLineFeed);
    // Written as stored, not derived from the number of names that follow.
    out.push_back(dump.fileCountByte);
    for (const std::string& name : dump.dataFiles) PutText(out, name);
    for (const UnitDumpRecord& r : dump.records) {
        const std::vector<uint8_t> bytes = EncodeUnitDumpRecord(r);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

}  // namespace qxdata
