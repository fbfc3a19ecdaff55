// Writer of a speaker's unit database: from a list of recorded units it builds the
// database list, every database's index file, the phone and half-phone class files,
// the cepstral distance table, the usage-history files and the coded speech and
// pitch-mark files. Class and half-phone keys come from the engine's own key
// functions, so the files and the engine's searches cannot disagree.
//
// File layouts (all numbers little-endian):
//   dblist.idx       text: the database count, then "name class" per database
//   <db>.idx         ver.2013: length byte 8, "ver.2013", int16 K, K x (int16 n,
//                    n name bytes, class-code byte), int32 U, int16 R, U records of R
//                    bytes, then the columns; old: no header, K and names, int32 U,
//                    U records of R bytes holding columns and record fields
//   class.idx        int32 unit total, int32 NC, byte 5, uint16 x NC units per class,
//                    NC keys of 5 bytes ascending, int32 unit numbers class by class
//   classhp.idx      int32 NC, NC class numbers by side-1 key, int32 NC, NC by side-2 key
//   cepdist.tbl      int16 N, N*(N+1)/2 int32 values of the lower triangle
//   <db>.his         int32 unit count, then per unit int32 candidate and chosen counts
//   <file>.dat/.upm  the units' coded bytes / pitch-mark bytes, back to back
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qxdata {

enum class IndexLayout { kVer2013, kOld };

constexpr int kRecordSize2013 = 19;
constexpr int kRecordSizeOld = 40;
constexpr int kMaxRecordSize = 200;
constexpr int kMaxDatabases = 30;

// One recorded unit (a phone whose two halves can also be used apart).
struct RecordedUnit {
    // Phones two left .. two right, the position byte, the flag byte (bit 7: the unit
    // with the next number follows this one in the recording).
    std::array<uint8_t, 7> phoneContext{};
    int16_t halfSizes[2] = {0, 0};  // samples of the first and second half
    // Pitch periods / 4, one byte per mark; the middle mark ends the first half and
    // starts the second, so the halves have firstHalfMarks and
    // pitchMarks.size() - firstHalfMarks + 1 marks. The record's start, middle and
    // end pitch bytes are the first, the middle and the last mark.
    std::vector<uint8_t> pitchMarks;
    uint8_t firstHalfMarks = 1;
    int16_t spectralCode[3] = {0, 0, 0};  // start, middle, end
    uint8_t joinLevel[3] = {0, 0, 0};
    uint8_t pitchLevel[3] = {0, 0, 0};
    uint8_t durationLevel = 0;
    uint8_t dataFile = 0;              // index into the database's data files
    std::vector<uint8_t> codedBytes;   // at most 32767
    int32_t candidateCount = 0;        // usage history, written when asked for
    int32_t chosenCount = 0;
};

struct RecordedDatabase {
    std::string name;
    std::string className = "GEN";
    std::vector<std::string> dataFiles;  // base names of the ".dat" / ".upm" files
    std::vector<RecordedUnit> units;
    IndexLayout layout = IndexLayout::kVer2013;
    int recordSize = 0;                  // 0: 19 for ver.2013, 40 for the old layout
    bool writeHistory = false;
};

struct VoiceRecording {
    std::vector<RecordedDatabase> databases;
    int cepstralOrder = 16;
    // Lower triangle row by row; empty: d(i, j) = 100 x |i - j|.
    std::vector<int32_t> cepstralValues;
};

// The phone classes as the class files hold them: classes in ascending key order,
// each with its speaker-wide unit numbers in unit order, and the class numbers
// ordered by the half-phone key of side 1 and of side 2 (ties by class number).
struct ClassPlan {
    std::vector<std::array<uint8_t, 5>> keys;
    std::vector<std::vector<int32_t>> units;
    std::vector<int32_t> halfPhoneOrder[2];
};

// Byte positions of the fields of one database's index file.
struct IndexFileLayout {
    size_t nameCount = 0;
    size_t unitCount = 0;
    size_t recordSize = 0;  // ver.2013 only
    size_t records = 0;
    size_t columns = 0;     // ver.2013 only: the data-file column
    size_t end = 0;
};

using VoiceFiles = std::map<std::string, std::vector<uint8_t>>;

// Builds every file of the voice under speakerBase ("data-lunara/P22/"), adding them
// to files by container name. False (with a message) when the voice cannot be
// written: no database or more than 30, a name that is empty, too long or holds a
// separator, a data file named twice, a unit naming a missing data file, coded
// bytes over 32767, pitch-mark counts that do not fit, a spectral code without a
// row of the table, a record size out of range, or no unit at all.
bool BuildVoiceDatabase(const VoiceRecording& voice, const std::string& speakerBase, VoiceFiles& files,
                        std::string* error = nullptr);

// The classes BuildVoiceDatabase writes for voice.
ClassPlan PlanPhoneClasses(const VoiceRecording& voice);

// Where BuildVoiceDatabase puts the fields of a database's index file.
IndexFileLayout IndexLayoutOf(const RecordedDatabase& database);

// Container names of the files, for a speaker base.
std::string DatabaseListName(const std::string& speakerBase);
std::string IndexFileName(const std::string& speakerBase, const std::string& database);
std::string HistoryFileName(const std::string& speakerBase, const std::string& database);
std::string ClassFileName(const std::string& speakerBase);
std::string HalfPhoneClassFileName(const std::string& speakerBase);
std::string CepstralTableName(const std::string& speakerBase);
std::string SpeechDataName(const std::string& speakerBase, const std::string& dataFile);
std::string PitchMarkName(const std::string& speakerBase, const std::string& dataFile);

}  // namespace qxdata
