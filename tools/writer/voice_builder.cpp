/*
 * Turns a list of recorded units into the bytes of a speaker's files, held in memory under their
 * container names. BuildVoiceDatabase first runs CheckVoice, on whose limits the byte writers rely
 * without testing again. It then appends each unit's coded and pitch-mark bytes to its data file,
 * keeps the start offsets as Placement entries parallel to the units, and hands these to the index
 * writer of the database's layout. PlanPhoneClasses numbers the units across all databases in list
 * order and groups them by key, and both class files are written from its plan. The caller's map
 * changes only after every step has succeeded.
 */
#include "writer/voice_builder.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <set>

#include "backend/unit_keys.h"

namespace qxdata {
namespace {

constexpr char kVersion2013[] = "ver.2013";
// 21 bytes per unit: data file 1, context 7, duration level 1, and for each of three points a
// 2-byte spectral code, a join level and a pitch level. IndexLayoutOf computes the file's end from
// this, so it must change together with the column loops of IndexFile2013.
constexpr int kColumnBytes2013 = 1 + 7 + 1 + 3 * (2 + 1 + 1);
constexpr int kMaxCodedBytes = 32767;
// The low 14 bits of a spectral code select the table row and the top two bits are a separate
// value: 0x8005 has row 5 and top value 2.
constexpr int kSpectralRowMask = 0x3FFF;
// Must stay equal to the code of "EXP" in kClassNames, because LoadedContext recognises the class
// by this number.
constexpr uint8_t kExpressiveClassCode = 12;

struct ClassName {
    const char* name;
    uint8_t code;
};

// Class codes of the database class names; any other name is 100.
constexpr ClassName kClassNames[] = {
    {"GEN", 0}, {"DOMAIN", 1}, {"ABC", 2}, {"NUM", 3}, {"SYL", 7}, {"NUM_SPLIT", 8}, {"ENG", 9}, {"EXP", 12},
};

// The comparison is exact, case included, so "gen" gets 100 and not 0.
uint8_t ClassCode(const std::string& className) {
    for (const ClassName& entry : kClassNames)
        if (className == entry.name) return entry.code;
    return 100;
}

// The message is optional, and the result is always false, so a failed check can store its message
// and return in one statement.
bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

void Put8(std::vector<uint8_t>& out, uint8_t v) { out.push_back(v); }
// Low byte first: 0x1234 is stored as 34 12. Higher bits are dropped silently, so callers must
// have made sure that the value fits.
void Put16(std::vector<uint8_t>& out, int v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
// Takes 64 bits so that counts converted from size_t and signed values share one function. Only
// the low 32 bits are stored; -1 becomes four FF bytes.
void Put32(std::vector<uint8_t>& out, int64_t v) {
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>((v >> (8 * b)) & 0xFF));
}
// Overwrites two bytes in place, for records whose size is already set; the caller guarantees that
// both bytes exist.
void Set16(uint8_t* at, int v) {
    at[0] = static_cast<uint8_t>(v & 0xFF);
    at[1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}
void Set32(uint8_t* at, int64_t v) {
    for (int b = 0; b < 4; ++b) at[b] = static_cast<uint8_t>((v >> (8 * b)) & 0xFF);
}

// A recordSize of 0 selects the layout's own size. The index writers and IndexLayoutOf both ask
// here, which keeps the computed positions in step with the bytes written.
int RecordSizeOf(const RecordedDatabase& db) {
    if (db.recordSize) return db.recordSize;
    return db.layout == IndexLayout::kVer2013 ? kRecordSize2013 : kRecordSizeOld;
}

// Names are pasted into container names, so separators and ".." are refused to keep each file in
// its own folder. A single dot is fine: "a.b" passes, "a..b" does not.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

// The context the engine sees: units of the expressive class carry a class bit when
// their flag byte has none, which the engine sets when it loads them.
std::array<uint8_t, 7> LoadedContext(const RecordedDatabase& db, const RecordedUnit& unit) {
    std::array<uint8_t, 7> context = unit.phoneContext;
    // The mask leaves bits 6 and 7 out of the test, so a flag byte of 0x80 counts as having no
    // class bit and becomes 0x81. Only the copy used for the class key changes; the index files
    // store the unit's own context.
    if (ClassCode(db.className) == kExpressiveClassCode && (context[6] & 0x3F) == 0) context[6] |= 1;
    return context;
}

// Where a unit's speech and pitch marks lie in its data files.
struct Placement {
    int32_t codedOffset = 0;
    int32_t pitchMarkOffset = 0;
};

struct PitchFields {
    uint8_t counts[2] = {0, 0};
    uint8_t bytes[3] = {0, 0, 0};
};

// Needs firstHalfMarks between 1 and the number of marks, which CheckVoice ensures. The middle
// mark counts in both halves: 5 marks with firstHalfMarks 3 give counts 3 and 3 and the bytes of
// marks 0, 2 and 4. A unit without marks gets zeros throughout.
PitchFields PitchFieldsOf(const RecordedUnit& unit) {
    PitchFields f;
    if (unit.pitchMarks.empty()) return f;
    f.counts[0] = unit.firstHalfMarks;
    f.counts[1] = static_cast<uint8_t>(unit.pitchMarks.size() - unit.firstHalfMarks + 1);
    f.bytes[0] = unit.pitchMarks.front();
    f.bytes[1] = unit.pitchMarks[unit.firstHalfMarks - 1];
    f.bytes[2] = unit.pitchMarks.back();
    return f;
}

// Shared by both layouts. The class code is the database's, repeated after each name, and the
// order of names must stay that of dataFiles because units refer to a file by its index.
void PutNameList(std::vector<uint8_t>& out, const RecordedDatabase& db) {
    Put16(out, static_cast<int>(db.dataFiles.size()));
    const uint8_t code = ClassCode(db.className);
    for (const std::string& name : db.dataFiles) {
        Put16(out, static_cast<int>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
        Put8(out, code);
    }
}

// Writes the header, then one record per unit, then the columns, each holding one field for all
// units before the next begins. The places entries must be in unit order.
std::vector<uint8_t> IndexFile2013(const RecordedDatabase& db, const std::vector<Placement>& places) {
    std::vector<uint8_t> out;
    Put8(out, static_cast<uint8_t>(std::strlen(kVersion2013)));
    out.insert(out.end(), kVersion2013, kVersion2013 + std::strlen(kVersion2013));
    PutNameList(out, db);
    const int size = RecordSizeOf(db);
    Put32(out, static_cast<int64_t>(db.units.size()));
    Put16(out, size);
    for (size_t u = 0; u < db.units.size(); ++u) {
        const RecordedUnit& unit = db.units[u];
        const PitchFields pitch = PitchFieldsOf(unit);
        // The record starts as zeros, so bytes beyond the 19 filled below stay zero when the
        // database asks for a larger record size.
        std::vector<uint8_t> record(static_cast<size_t>(size), 0);
        Set32(&record[0], places[u].codedOffset);
        Set16(&record[4], unit.halfSizes[0]);
        Set16(&record[6], unit.halfSizes[1]);
        Set16(&record[8], static_cast<int>(unit.codedBytes.size()));
        Set32(&record[10], places[u].pitchMarkOffset);
        record[14] = pitch.counts[0];
        record[15] = pitch.counts[1];
        for (int p = 0; p < 3; ++p) record[16 + p] = pitch.bytes[p];
        out.insert(out.end(), record.begin(), record.end());
    }
    // The column order is part of the format: data file, context, duration level, then spectral
    // codes, join levels and pitch levels of the start point, and the same three for middle and
    // end.
    for (const RecordedUnit& unit : db.units) Put8(out, unit.dataFile);
    for (const RecordedUnit& unit : db.units) out.insert(out.end(), unit.phoneContext.begin(), unit.phoneContext.end());
    for (const RecordedUnit& unit : db.units) Put8(out, unit.durationLevel);
    for (int p = 0; p < 3; ++p) {
        for (const RecordedUnit& unit : db.units) Put16(out, unit.spectralCode[p]);
        for (const RecordedUnit& unit : db.units) Put8(out, unit.joinLevel[p]);
        for (const RecordedUnit& unit : db.units) Put8(out, unit.pitchLevel[p]);
    }
    return out;
}

// Old layout: each record holds the columns and the record fields. Byte 24 is both
// the second half's pitch-mark count and the duration level, and the first byte of
// each spectral code is also the pitch byte of its point; the column values are
// written last, so they are what both readings see.
std::vector<uint8_t> IndexFileOld(const RecordedDatabase& db, const std::vector<Placement>& places) {
    std::vector<uint8_t> out;
    PutNameList(out, db);
    Put32(out, static_cast<int64_t>(db.units.size()));
    const int size = RecordSizeOf(db);
    for (size_t u = 0; u < db.units.size(); ++u) {
        const RecordedUnit& unit = db.units[u];
        const PitchFields pitch = PitchFieldsOf(unit);
        // The fields below reach up to byte 39 (point 36 plus 3), which is why CheckVoice refuses
        // an old-layout record under 40 bytes. Bytes that no field covers stay zero.
        std::vector<uint8_t> record(static_cast<size_t>(size), 0);
        Set32(&record[9], places[u].codedOffset);
        Set16(&record[13], unit.halfSizes[0]);
        Set16(&record[15], unit.halfSizes[1]);
        Set16(&record[17], static_cast<int>(unit.codedBytes.size()));
        Set32(&record[19], places[u].pitchMarkOffset);
        record[23] = pitch.counts[0];
        record[24] = pitch.counts[1];
        std::copy(unit.phoneContext.begin(), unit.phoneContext.end(), record.begin());
        record[7] = unit.dataFile;
        record[24] = unit.durationLevel;
        const int points[3] = {26, 31, 36};
        for (int p = 0; p < 3; ++p) {
            Set16(&record[points[p]], unit.spectralCode[p]);
            record[points[p] + 2] = unit.joinLevel[p];
            record[points[p] + 3] = unit.pitchLevel[p];
        }
        out.insert(out.end(), record.begin(), record.end());
    }
    return out;
}

std::vector<uint8_t> HistoryFile(const RecordedDatabase& db) {
    std::vector<uint8_t> out;
    Put32(out, static_cast<int64_t>(db.units.size()));
    for (const RecordedUnit& unit : db.units) {
        Put32(out, unit.candidateCount);
        Put32(out, unit.chosenCount);
    }
    return out;
}

// One database "main" of class "GEN" gives "1", LF, "main GEN", LF. A blank separates name and
// class, which is why CheckVoice allows no blank or line end in a class name.
std::vector<uint8_t> DatabaseList(const VoiceRecording& voice) {
    std::string text = std::to_string(voice.databases.size()) + "\n";
    for (const RecordedDatabase& db : voice.databases) text += db.name + " " + db.className + "\n";
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Given values are written as they stand, their number having been checked against the order.
// Otherwise the triangle is computed with the diagonal included: order 3 gives 0, then 100 0, then
// 200 100 0.
std::vector<uint8_t> CepstralTable(const VoiceRecording& voice) {
    std::vector<uint8_t> out;
    Put16(out, voice.cepstralOrder);
    if (!voice.cepstralValues.empty()) {
        for (int32_t v : voice.cepstralValues) Put32(out, v);
        return out;
    }
    for (int i = 0; i < voice.cepstralOrder; ++i)
        for (int j = 0; j <= i; ++j) Put32(out, 100 * (i - j));
    return out;
}

// The unit numbers follow without separators, so a class's share is found by adding the counts
// before it: with counts 2 and 3, the second class starts at the third number. Counts take 16
// bits, so BuildVoiceDatabase tests them before calling this.
std::vector<uint8_t> ClassFile(const ClassPlan& plan, int32_t unitTotal) {
    std::vector<uint8_t> out;
    Put32(out, unitTotal);
    Put32(out, static_cast<int64_t>(plan.keys.size()));
    Put8(out, kClassKeyBytes);
    for (const auto& units : plan.units) Put16(out, static_cast<int>(units.size()));
    for (const auto& key : plan.keys) out.insert(out.end(), key.begin(), key.end());
    for (const auto& units : plan.units)
        for (int32_t u : units) Put32(out, u);
    return out;
}

// Writes the side-1 block and then the side-2 block, each with its own count, though both hold
// every class once.
std::vector<uint8_t> HalfPhoneClassFile(const ClassPlan& plan) {
    std::vector<uint8_t> out;
    for (const auto& order : plan.halfPhoneOrder) {
        Put32(out, static_cast<int64_t>(order.size()));
        for (int32_t c : order) Put32(out, c);
    }
    return out;
}

// Stops at the first problem and stores its message. The writers index vectors and narrow numbers
// on the strength of these tests, so a limit relaxed here must be matched there.
bool CheckVoice(const VoiceRecording& voice, std::string* error) {
    if (voice.databases.empty() || voice.databases.size() > kMaxDatabases)
        return Fail(error, "a voice has 1 to 30 unit databases");
    if (voice.cepstralOrder < 1 || voice.cepstralOrder > 0x3FFF) return Fail(error, "cepstral order out of range");
    // The triangle includes the diagonal: order 16 needs 16 x 17 / 2 = 136 values.
    const size_t values = static_cast<size_t>(voice.cepstralOrder) * (voice.cepstralOrder + 1) / 2;
    if (!voice.cepstralValues.empty() && voice.cepstralValues.size() != values)
        return Fail(error, "cepstral values do not fill the triangle of the order");
    // Collected over all databases, not per database, because their data files share the "dat/"
    // folder and a repeated name would replace the earlier file's bytes.
    std::set<std::string> dataFiles;
    size_t units = 0;
    for (const RecordedDatabase& db : voice.databases) {
        if (!IsPlainName(db.name) || db.name.size() > 511) return Fail(error, "bad database name '" + db.name + "'");
        if (db.className.empty() || db.className.size() > 19 ||
            db.className.find_first_of(" \t\r\n") != std::string::npos)
            return Fail(error, "bad class name of database " + db.name);
        const int size = RecordSizeOf(db);
        const int least = db.layout == IndexLayout::kVer2013 ? kRecordSize2013 : kRecordSizeOld;
        if (size < least || size > kMaxRecordSize) return Fail(error, "record size out of range in " + db.name);
        if (db.layout == IndexLayout::kOld && db.units.empty())
            return Fail(error, "an old-layout database needs units: " + db.name);
        if (db.dataFiles.size() > 255) return Fail(error, "too many data files in " + db.name);
        for (const std::string& file : db.dataFiles) {
            if (!IsPlainName(file) || file.size() > 400) return Fail(error, "bad data-file name '" + file + "'");
            if (!dataFiles.insert(file).second) return Fail(error, "data file named twice: " + file);
        }
        for (const RecordedUnit& unit : db.units) {
            // Also refuses any unit in a database that lists no data files, since no index is
            // below zero.
            if (unit.dataFile >= db.dataFiles.size()) return Fail(error, "unit names a missing data file in " + db.name);
            if (unit.codedBytes.size() > kMaxCodedBytes) return Fail(error, "coded bytes over 32767 in " + db.name);
            // The second half's count must fit one byte: 300 marks with firstHalfMarks 46 give 255
            // and pass, with 45 they give 256 and fail. Units without marks skip the test, as
            // PitchFieldsOf writes zeros for them.
            if (!unit.pitchMarks.empty() &&
                (unit.firstHalfMarks < 1 || unit.firstHalfMarks > unit.pitchMarks.size() ||
                 unit.pitchMarks.size() - unit.firstHalfMarks + 1 > 255))
                return Fail(error, "pitch-mark counts do not fit in " + db.name);
            for (int p = 0; p < 3; ++p) {
                // Made unsigned first, so that the shift yields the top two bits as 0 to 3 even
                // for a negative code. Row numbers run from 0 to cepstralOrder - 1.
                const uint16_t code = static_cast<uint16_t>(unit.spectralCode[p]);
                if ((code & kSpectralRowMask) >= voice.cepstralOrder || (code >> 14) > 2)
                    return Fail(error, "spectral code without a table row in " + db.name);
            }
        }
        units += db.units.size();
    }
    // Tested on the sum, so a ver.2013 database may be empty as long as another one has units.
    if (units == 0) return Fail(error, "a voice needs at least one unit");
    if (units > 0x7FFFFFFF) return Fail(error, "too many units");
    return true;
}

}  // namespace

// The base is put in front as it stands, so it must bring its own trailing slash:
// "data-lunara/P22/" gives "data-lunara/P22/dblist.idx".
std::string DatabaseListName(const std::string& base) { return base + "dblist.idx"; }
std::string IndexFileName(const std::string& base, const std::string& db) { return base + "mc_idx_tbl/" + db + ".idx"; }
std::string HistoryFileName(const std::string& base, const std::string& db) { return base + "mc_idx_tbl/" + db + ".his"; }
std::string ClassFileName(const std::string& base) { return base + "class.idx"; }
std::string HalfPhoneClassFileName(const std::string& base) { return base + "classhp.idx"; }
std::string CepstralTableName(const std::string& base) { return base + "ttsdata/dist_tbl/cepdist.tbl"; }
std::string SpeechDataName(const std::string& base, const std::string& file) { return base + "dat/" + file + ".dat"; }
std::string PitchMarkName(const std::string& base, const std::string& file) { return base + "dat/" + file + ".upm"; }

// The map keeps keys in ascending byte order, and units are visited in number order, so both
// orders of the plan come without a further sort. The voice is not checked here.
ClassPlan PlanPhoneClasses(const VoiceRecording& voice) {
    std::map<std::array<uint8_t, 5>, std::vector<int32_t>> byKey;
    int32_t unit = 0;
    for (const RecordedDatabase& db : voice.databases)
        for (const RecordedUnit& u : db.units) {
            std::array<uint8_t, 7> context = LoadedContext(db, u);
            std::array<uint8_t, 5> key{};
            Make_Class_Key(context.data(), key.data());
            // The number runs on across databases: after a first database of 10 units, the second
            // one's first unit is 10.
            byKey[key].push_back(unit++);
        }
    ClassPlan plan;
    for (auto& [key, units] : byKey) {
        plan.keys.push_back(key);
        plan.units.push_back(units);
    }
    for (int side = 1; side <= 2; ++side) {
        std::vector<std::array<uint8_t, 11>> halfKeys(plan.keys.size());
        // The half-phone key is made from the class key alone, so units of one class always share
        // it.
        for (size_t c = 0; c < plan.keys.size(); ++c) Make_HalfPhone_Key(plan.keys[c].data(), halfKeys[c].data(), side);
        std::vector<int32_t>& order = plan.halfPhoneOrder[side - 1];
        order.resize(plan.keys.size());
        // Starting from ascending class numbers, the stable sort leaves equal keys in that order:
        // if classes 0 and 2 share a key and class 1 has a smaller one, the result is 1, 0, 2.
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return halfKeys[a] < halfKeys[b]; });
    }
    return plan;
}

// Walks the same sequence as the index writers without building any bytes. For ver.2013 with one
// data file "abc" and two 19-byte records, nameCount is 9, unitCount 17, recordSize 21, records
// 23, columns 61 and end 103. In the old layout columns equals end and recordSize stays 0.
IndexFileLayout IndexLayoutOf(const RecordedDatabase& db) {
    IndexFileLayout layout;
    size_t at = db.layout == IndexLayout::kVer2013 ? 1 + std::strlen(kVersion2013) : 0;
    layout.nameCount = at;
    at += 2;
    for (const std::string& name : db.dataFiles) at += 2 + name.size() + 1;
    layout.unitCount = at;
    at += 4;
    if (db.layout == IndexLayout::kVer2013) {
        layout.recordSize = at;
        at += 2;
    }
    layout.records = at;
    at += db.units.size() * static_cast<size_t>(RecordSizeOf(db));
    layout.columns = at;
    if (db.layout == IndexLayout::kVer2013) at += db.units.size() * kColumnBytes2013;
    layout.end = at;
    return layout;
}

// Everything is gathered in a local map, so a failure at any point leaves files as it was.
bool BuildVoiceDatabase(const VoiceRecording& voice, const std::string& base, VoiceFiles& files,
                        std::string* error) {
    if (!CheckVoice(voice, error)) return false;
    VoiceFiles out;
    int32_t unitTotal = 0;
    for (const RecordedDatabase& db : voice.databases) {
        // The engine keeps the position of the first record in 16 bits.
        if (IndexLayoutOf(db).records > 0x7FFF) return Fail(error, "name list too long in " + db.name);
        std::vector<std::vector<uint8_t>> speech(db.dataFiles.size()), marks(db.dataFiles.size());
        std::vector<Placement> places(db.units.size());
        for (size_t u = 0; u < db.units.size(); ++u) {
            const RecordedUnit& unit = db.units[u];
            auto& dat = speech[unit.dataFile];
            auto& upm = marks[unit.dataFile];
            // Written as a subtraction so that the test itself cannot overflow.
            if (dat.size() > 0x7FFFFFFF - unit.codedBytes.size() || upm.size() > 0x7FFFFFFF - unit.pitchMarks.size())
                return Fail(error, "data file larger than an int32 offset in " + db.name);
            // The offsets are taken before the bytes are appended: if a file's first unit has 100
            // coded bytes, its second starts at 100. They count within the unit's own data file.
            places[u].codedOffset = static_cast<int32_t>(dat.size());
            places[u].pitchMarkOffset = static_cast<int32_t>(upm.size());
            dat.insert(dat.end(), unit.codedBytes.begin(), unit.codedBytes.end());
            upm.insert(upm.end(), unit.pitchMarks.begin(), unit.pitchMarks.end());
        }
        out[IndexFileName(base, db.name)] =
            db.layout == IndexLayout::kVer2013 ? IndexFile2013(db, places) : IndexFileOld(db, places);
        for (size_t f = 0; f < db.dataFiles.size(); ++f) {
            out[SpeechDataName(base, db.dataFiles[f])] = speech[f];
            out[PitchMarkName(base, db.dataFiles[f])] = marks[f];
        }
        if (db.writeHistory) out[HistoryFileName(base, db.name)] = HistoryFile(db);
        unitTotal += static_cast<int32_t>(db.units.size());
    }
    // Classes span all databases, so their sizes are known only here. The test must precede
    // ClassFile, where a count of 65536 would be stored as 0.
    const ClassPlan plan = PlanPhoneClasses(voice);
    for (const auto& units : plan.units)
        if (units.size() > 0xFFFF) return Fail(error, "a phone class holds more than 65535 units");
    out[DatabaseListName(base)] = DatabaseList(voice);
    out[ClassFileName(base)] = ClassFile(plan, unitTotal);
    out[HalfPhoneClassFileName(base)] = HalfPhoneClassFile(plan);
    out[CepstralTableName(base)] = CepstralTable(voice);
    // Entries already in files under the same name are replaced; others stay.
    for (auto& [name, bytes] : out) files[name] = std::move(bytes);
    return true;
}

}  // namespace qxdata
