// Unit database index: writer -> loader round trips in both layouts, on-demand unit
// records, and the refusal of malformed database lists and index files.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "backend/unit_index.h"
#include "engine/load_sequence.h"
#include "engine/records.h"
#include "qxtts.h"
#include "runtime/db_file.h"
#include "test_support.h"
#include "writer/voice_builder.h"

using namespace qxtest;

namespace {

// Writes small voices with recognisable values, loads them through the engine and compares each
// loaded column and on-demand record with what the writer was given. Fault tests work in two
// stages: they may alter the recording before the writer runs, then patch bytes of the finished
// files at offsets taken from the writer's layout description. The load's return code and the
// state of speaker slot 0 then tell whether the fault was caught. The engine is global, so each
// load starts by unloading the one before. The closing tests cover the writer itself: what it
// refuses and how it names its files.
const std::string kBase = "data-lunara/P22/";

// Units of one recorded phrase; serial makes every unit's values its own.
std::vector<qxdata::RecordedUnit> Phrase(const std::vector<uint8_t>& phones, int serial, uint8_t flags = 0) {
    std::vector<qxdata::RecordedUnit> units;
    const int n = static_cast<int>(phones.size());
    // Neighbours beyond either end of the phrase read as the boundary marker, so the first two and
    // last two units need no special case.
    auto at = [&](int i) -> uint8_t { return i < 0 || i >= n ? static_cast<uint8_t>(kMarkerF) : phones[i]; };
    for (int i = 0; i < n; ++i, ++serial) {
        qxdata::RecordedUnit u;
        // The first unit and the last unit get different bits, and a phrase of one unit would
        // carry both sets, 0xE5. The byte below gains 0x80 while another unit follows in the
        // phrase.
        uint8_t position = static_cast<uint8_t>((i == 0 ? 0xA0 : 0) | (i == n - 1 ? 0x45 : 0));
        u.phoneContext = {at(i - 2), at(i - 1), phones[i], at(i + 1), at(i + 2), position,
                          static_cast<uint8_t>(flags | (i + 1 < n ? 0x80 : 0))};
        u.halfSizes[0] = static_cast<int16_t>(300 + serial);
        u.halfSizes[1] = static_cast<int16_t>(350 + 2 * serial);
        // Five marks per unit, with first, middle and last depending on the serial, so a record
        // that picks up the wrong mark or the wrong unit is noticed.
        u.pitchMarks = {static_cast<uint8_t>(40 + serial), 41, static_cast<uint8_t>(60 + serial), 43,
                        static_cast<uint8_t>(80 + serial)};
        // Gives 2, 3 or 4, so there is at least one mark in the first half and never more than the
        // five of the unit.
        u.firstHalfMarks = static_cast<uint8_t>(2 + serial % 3);
        for (int p = 0; p < 3; ++p) {
            // The low bits hold a row from 0 to 15, which keeps it below the cepstral order of 16,
            // and the top two bits hold class 0, 1 or 2. Serial 5 gives 15 for point 0 and 0x4000
            // for point 1, as 16 % 16 is 0. Class 3 is left out because the loader refuses it.
            u.spectralCode[p] = static_cast<int16_t>(((serial * 3 + p) % 16) | ((p % 3) << 14));
            u.joinLevel[p] = static_cast<uint8_t>(10 * p + serial);
            u.pitchLevel[p] = static_cast<uint8_t>(200 - serial - p);
        }
        u.durationLevel = static_cast<uint8_t>(serial + 1);
        // Sizes run from 5 to 13 bytes and the fill value follows the serial, so a wrong offset or
        // size into the data file reads bytes of another unit.
        u.codedBytes.assign(static_cast<size_t>(5 + serial % 9), static_cast<uint8_t>(0x30 + serial));
        units.push_back(u);
    }
    return units;
}

void Append(std::vector<qxdata::RecordedUnit>& to, const std::vector<qxdata::RecordedUnit>& units) {
    to.insert(to.end(), units.begin(), units.end());
}

// Three databases of 5, 7 and 3 units; the first has two data files.
qxdata::VoiceRecording ThreeDatabases(qxdata::IndexLayout layout = qxdata::IndexLayout::kVer2013) {
    qxdata::VoiceRecording voice;
    qxdata::RecordedDatabase general;
    general.name = "geral";
    general.className = "GEN";
    general.dataFiles = {"geral_a", "geral_b"};
    general.units = Phrase({kPhoneM, kPhoneA1, kPhoneR, kPhoneK, kPhoneA0}, 0);
    // Units alternate between the two files: 0, 2 and 4 go to geral_a, 1 and 3 to geral_b. Offsets
    // in each file then differ from the order of the units in the database.
    for (size_t i = 0; i < general.units.size(); ++i) general.units[i].dataFile = static_cast<uint8_t>(i % 2);
    qxdata::RecordedDatabase expressive;
    expressive.name = "expr";
    expressive.className = "EXP";
    expressive.dataFiles = {"expr"};
    // The two phrases differ in their flags, 0x40 and 0x02, because only one of them makes the
    // loader change the flag byte of an expressive unit.
    Append(expressive.units, Phrase({kPhoneS, kPhoneI1, kPhoneM}, 10, 0x40));
    Append(expressive.units, Phrase({kPhoneN, kPhoneA0, kPhoneU0, kPhoneN}, 20, 0x02));
    qxdata::RecordedDatabase numbers;
    numbers.name = "nums";
    numbers.className = "NUM";
    numbers.dataFiles = {"nums"};
    numbers.units = Phrase({kPhoneD, kPhoneO1, kPhoneS}, 30);
    // Works on the local objects through pointers, so it has to run before they are copied into
    // voice.databases.
    for (auto* db : {&general, &expressive, &numbers}) db->layout = layout;
    voice.databases = {general, expressive, numbers};
    return voice;
}

FileSet Build(const qxdata::VoiceRecording& voice) {
    qxdata::VoiceFiles files;
    std::string error;
    // An unexpected refusal by the writer is reported with its own message. A test that breaks the
    // recording on purpose must therefore keep to changes the writer accepts.
    EXPECT_TRUE(qxdata::BuildVoiceDatabase(voice, kBase, files, &error)) << error;
    return files;
}

class UnitIndexTest : public ::testing::Test {
protected:
    void SetUp() override { UnloadAll(); }
    // Unloading comes before the mode is reset and while the temporary folder still exists.
    void TearDown() override {
        UnloadAll();
        QX_SetUnitSelectHistoryMode_XLU(0);
    }
    // Loads speaker 0 from the common data, its trees and the given unit files.
    int Load(const FileSet& unitFiles) {
        // The loaded speaker reads units from its voice files on demand, so it is released before
        // dir is replaced. Tests may therefore call Load repeatedly.
        UnloadAll();
        dir = std::make_unique<TempDir>();
        EXPECT_TRUE(WriteVoiceContainer(dir->path(), VoiceWithUnitFiles(unitFiles)));
        return QX_LOADTTS_XLU(nullptr, 0, dir->path().c_str(), 0);
    }
    std::unique_ptr<TempDir> dir;
};

// Stores the low 16 bits with the low byte first, so -1 becomes FF FF and 0xC001 becomes 01 C0.
// The vector must already hold both bytes.
void Set16(std::vector<uint8_t>& b, size_t at, int v) {
    b[at] = static_cast<uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}
// The wide parameter takes negative counts and INT32_MAX alike, and the low 32 bits are kept.
void Set32(std::vector<uint8_t>& b, size_t at, int64_t v) {
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<uint8_t>((v >> (8 * k)) & 0xFF);
}

// Rewrites the ver.2013 index file of db with records of newSize bytes (cut or
// zero-padded), so that the file is consistent except for the record size.
void ResizeRecords(FileSet& files, const qxdata::RecordedDatabase& db, int newSize) {
    // Everything is read through this reference, so the rebuilt file is assigned back only at the
    // end. db must describe the file as it was written, because the offsets come from its layout.
    std::vector<uint8_t>& idx = files[qxdata::IndexFileName(kBase, db.name)];
    const qxdata::IndexFileLayout at = qxdata::IndexLayoutOf(db);
    // The present record size is the span of all records divided by the number of units. Without
    // units the span is divided by 1, as a division by zero would follow otherwise.
    const size_t oldSize = (at.columns - at.records) / (db.units.empty() ? 1 : db.units.size());
    std::vector<uint8_t> out(idx.begin(), idx.begin() + at.records);
    for (size_t u = 0; u < db.units.size(); ++u) {
        std::vector<uint8_t> record(idx.begin() + at.records + u * oldSize, idx.begin() + at.records + (u + 1) * oldSize);
        record.resize(static_cast<size_t>(newSize), 0);
        out.insert(out.end(), record.begin(), record.end());
    }
    out.insert(out.end(), idx.begin() + at.columns, idx.end());
    // The size field lies in front of the records and so keeps its offset in the new file. Leaving
    // the old number there would make the file fail for a different reason than the size under
    // test.
    Set16(out, at.recordSize, newSize);
    idx = out;
}

// The loaded columns and records hold what the writer was given, the data-file
// numbers become speaker-wide and the records find the units' speech and marks.
void ExpectLoadedLike(const qxdata::VoiceRecording& voice, const TIB_fixed* speaker) {
    const UnitIndex& index = speaker->unitIndex;
    // The loop below uses d for both the index and the recording, so the counts must agree first.
    ASSERT_EQ(index.dbCount, static_cast<int>(voice.databases.size()));
    // unit and dataFile run on across the databases and stand for the speaker-wide numbers, while
    // i and f start again at 0 in each database.
    int32_t unit = 0;
    int dataFile = 0;
    for (int d = 0; d < index.dbCount; ++d) {
        const qxdata::RecordedDatabase& db = voice.databases[d];
        const UnitDbInfo& info = index.databases[d];
        SCOPED_TRACE(db.name);
        EXPECT_STREQ(index.dbNames[d], db.name.c_str());
        EXPECT_STREQ(index.dbClassNames[d], db.className.c_str());
        EXPECT_EQ(info.firstUnit, unit);
        EXPECT_EQ(info.unitCount, static_cast<int32_t>(db.units.size()));
        EXPECT_EQ(info.firstDataFile, dataFile);
        ASSERT_EQ(info.nameCount, static_cast<int>(db.dataFiles.size()));
        for (size_t f = 0; f < db.dataFiles.size(); ++f) {
            EXPECT_STREQ(index.dataFileNames[dataFile + f], db.dataFiles[f].c_str());
            // Compares addresses, not text: the database's name entry leads to the speaker-wide
            // string.
            EXPECT_EQ(info.dataFileNames[f], index.dataFileNames[dataFile + f]);
            EXPECT_EQ(index.dataFileClassCodes[dataFile + f], Get_DB_Class_Code(db.className.c_str()));
        }
        for (size_t i = 0; i < db.units.size(); ++i, ++unit) {
            SCOPED_TRACE(unit);
            const qxdata::RecordedUnit& u = db.units[i];
            const uint8_t* context = index.phoneContext + static_cast<size_t>(unit) * kPhoneContextBytes;
            // Six of the seven context bytes are compared. The load changes the last one for some
            // expressive units, which ExpressiveUnitsGetTheirClassBit covers.
            EXPECT_EQ(0, std::memcmp(context, u.phoneContext.data(), 6));
            EXPECT_EQ(info.phoneContext, index.phoneContext + static_cast<size_t>(info.firstUnit) * kPhoneContextBytes);
            // The writer stores the number within the database and the loader adds the database's
            // first data file. File 0 of expr becomes 2, after the two files of geral.
            EXPECT_EQ(index.dataFileIndex[unit], dataFile + u.dataFile);
            EXPECT_EQ(index.durationLevel[unit], u.durationLevel);
            for (int p = 0; p < kUnitPoints; ++p) {
                EXPECT_EQ(index.spectralCode[p][unit], u.spectralCode[p]);
                EXPECT_EQ(index.joinLevel[p][unit], u.joinLevel[p]);
                EXPECT_EQ(index.pitchLevel[p][unit], u.pitchLevel[p]);
                // The same value has to be reached by the speaker-wide unit number and, through
                // the database's own pointer, by the number within the database.
                EXPECT_EQ(info.spectralCode[p][i], u.spectralCode[p]);
            }
            UnitRecord record{};
            // Stops on failure, since the record's data file number is used as an array index
            // right after. The record is read here without a channel.
            ASSERT_EQ(Read_Unit_Record(&record, unit, nullptr, speaker), 1);
            EXPECT_EQ(record.dataFile, dataFile + u.dataFile);
            EXPECT_EQ(record.halfSizes[0], u.halfSizes[0]);
            EXPECT_EQ(record.halfSizes[1], u.halfSizes[1]);
            EXPECT_EQ(record.codedSize, static_cast<int>(u.codedBytes.size()));
            // Reading the unit's bytes back through the record's file and offset proves both,
            // because neighbouring units have other contents.
            std::vector<uint8_t> coded(u.codedBytes.size());
            EXPECT_EQ(ReadDbFileAt(speaker->speechDataFiles[record.dataFile], record.codedPcmOffset, kFromStart,
                                   coded.data(), 1, static_cast<int>(coded.size())),
                      static_cast<int>(coded.size()));
            EXPECT_EQ(coded, u.codedBytes);
            EXPECT_EQ(record.pitchMarkCounts[0], u.firstHalfMarks);
            if (db.layout == qxdata::IndexLayout::kVer2013) {
                // The second half counts the middle mark again. With 5 marks and 3 in the first
                // half it has 5 - 3 + 1 = 3, and the middle byte checked below is mark number 3,
                // the last one of the first half.
                EXPECT_EQ(record.pitchMarkCounts[1], u.pitchMarks.size() - u.firstHalfMarks + 1);
                EXPECT_EQ(record.pitchBytes[0], u.pitchMarks.front());
                EXPECT_EQ(record.pitchBytes[1], u.pitchMarks[u.firstHalfMarks - 1]);
                EXPECT_EQ(record.pitchBytes[2], u.pitchMarks.back());
            } else {
                // The old records share these bytes with the columns.
                EXPECT_EQ(record.pitchMarkCounts[1], u.durationLevel);
                for (int p = 0; p < kUnitPoints; ++p)
                    EXPECT_EQ(record.pitchBytes[p], static_cast<uint8_t>(u.spectralCode[p] & 0xFF));
            }
            // The marks are read whole, from the unit's first one, so the offset and the order in
            // the pitch mark file are tested together.
            std::vector<uint8_t> marks(u.pitchMarks.size());
            EXPECT_EQ(ReadDbFileAt(speaker->pitchMarkFiles[record.dataFile], record.pitchMarkOffset, kFromStart,
                                   marks.data(), 1, static_cast<int>(marks.size())),
                      static_cast<int>(marks.size()));
            EXPECT_EQ(marks, u.pitchMarks);
        }
        // Moves on only after the whole database is checked, because the units above still add
        // their local file number to this base.
        dataFile += info.nameCount;
    }
    EXPECT_EQ(index.unitTotal, unit);
    EXPECT_EQ(index.dataFileCount, dataFile);
}

// Writes the same recording in each layout and expects the same columns. What differs is the
// record size, the layout flag and the positions kept for the old records.
TEST_F(UnitIndexTest, SeveralDatabasesRoundTripInBothLayouts) {
    struct Case {
        const char* label;
        qxdata::IndexLayout layout;
        int recordSize;
        uint8_t layoutFlag;
        int16_t oldPositions[2];
    };
    const Case cases[] = {
        {"ver.2013", qxdata::IndexLayout::kVer2013, 19, 1, {0, 0}},
        {"old layout", qxdata::IndexLayout::kOld, 40, 0, {8, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const qxdata::VoiceRecording voice = ThreeDatabases(c.layout);
        ASSERT_EQ(Load(Build(voice)), kLoadOk);
        const TIB_fixed* speaker = SpeakerSlot(0);
        ASSERT_NE(speaker, nullptr);
        EXPECT_EQ(speaker->unitIndex.layout2013, c.layoutFlag);
        EXPECT_EQ(speaker->unitIndex.recordSize, c.recordSize);
        EXPECT_EQ(speaker->unitIndex.oldFieldPositions[0], c.oldPositions[0]);
        EXPECT_EQ(speaker->unitIndex.oldFieldPositions[1], c.oldPositions[1]);
        // The second database's units follow the first one's 5; its data file follows
        // the first database's two.
        EXPECT_EQ(speaker->unitIndex.databases[1].firstUnit, 5);
        EXPECT_EQ(speaker->unitIndex.databases[2].firstUnit, 12);
        EXPECT_EQ(speaker->unitIndex.databases[1].firstDataFile, 2);
        EXPECT_EQ(speaker->unitIndex.dataFileCount, 4);
        ExpectLoadedLike(voice, speaker);
        EXPECT_EQ(speaker->unitIndex.candidateCount, nullptr) << "no counters outside history mode";
        UnloadAll();
    }
}

TEST_F(UnitIndexTest, RecordsLargerThanTheirFieldsAreSteppedBySize) {
    struct Case {
        qxdata::IndexLayout layout;
        int recordSize;
    };
    // The smallest records have 19 and 40 bytes, and 200 is the largest size the loader accepts.
    // Each layout is tried with a few spare bytes and at that upper limit, where unit u must be
    // found at u times the stated size and not at u times the size of its fields.
    const Case cases[] = {{qxdata::IndexLayout::kVer2013, 24}, {qxdata::IndexLayout::kVer2013, 200},
                          {qxdata::IndexLayout::kOld, 44}, {qxdata::IndexLayout::kOld, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recordSize);
        qxdata::VoiceRecording voice = ThreeDatabases(c.layout);
        // Each database gets the same size, as the loader refuses an index whose databases
        // disagree on it.
        for (auto& db : voice.databases) db.recordSize = c.recordSize;
        ASSERT_EQ(Load(Build(voice)), kLoadOk);
        EXPECT_EQ(SpeakerSlot(0)->unitIndex.recordSize, c.recordSize);
        ExpectLoadedLike(voice, SpeakerSlot(0));
    }
}

TEST_F(UnitIndexTest, ExpressiveUnitsGetTheirClassBit) {
    ASSERT_EQ(Load(Build(ThreeDatabases())), kLoadOk);
    const UnitIndex& index = SpeakerSlot(0)->unitIndex;
    struct Case {
        int32_t unit;
        uint8_t flags;
    };
    // A unit of the EXP database with 0x40 set also gets 0x01: unit 5 goes from 0xC0 to 0xC1 and
    // unit 7 from 0x40 to 0x41. Units 8 and 11 carry 0x02 instead and stay as written. The other
    // databases never have 0x40 here and are there to show that their flags are left alone.
    const Case cases[] = {
        {0, 0x80},   // GEN: unchanged
        {4, 0x00},   // GEN, last of its phrase: unchanged
        {5, 0xC1},   // EXP, 0x40 | follows: class bit set
        {7, 0x41},   // EXP, 0x40: 0x41
        {8, 0x82},   // EXP, 0x02 | follows: stays
        {11, 0x02},  // EXP, 0x02: stays
        {12, 0x80},  // NUM: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        // Each unit owns a row of kPhoneContextBytes bytes, and the flags are the byte at position
        // 6 of that row.
        EXPECT_EQ(index.phoneContext[static_cast<size_t>(c.unit) * kPhoneContextBytes + 6], c.flags);
    }
}

TEST_F(UnitIndexTest, UnitRecordsOutsideTheIndexAreNotRead) {
    ASSERT_EQ(Load(Build(ThreeDatabases())), kLoadOk);
    const TIB_fixed* speaker = SpeakerSlot(0);
    // The three databases hold 5 + 7 + 3 = 15 units, numbered 0 to 14, so 15 is the first number
    // beyond them. Unit 14 is read at the end to show that the upper bound is not one too low.
    for (int32_t unit : {-1, -100000, 15, 16, INT32_MAX}) {
        SCOPED_TRACE(unit);
        UnitRecord record;
        // The pattern fills the whole record, so a refused read that still stores something shows
        // up as a changed byte.
        std::memset(&record, 0x5A, sizeof record);
        UnitRecord before = record;
        EXPECT_EQ(Read_Unit_Record(&record, unit, nullptr, speaker), 0);
        EXPECT_EQ(0, std::memcmp(&record, &before, sizeof record));
    }
    UnitRecord last{};
    EXPECT_EQ(Read_Unit_Record(&last, 14, nullptr, speaker), 1);
}

TEST_F(UnitIndexTest, DatabaseListTokens) {
    struct Case {
        const char* label;
        std::function<std::string(const std::string& rest)> list;  // rest: the name and class lines
        int code;
    };
    // The part of the list behind the count. Most cases put another count in front of it or write
    // a list of their own.
    const std::string lines = "geral GEN\nexpr EXP\nnums NUM\n";
    // The list is a count followed by pairs of database and class name, parted by blanks or line
    // ends. Counts from 1 to 30 are accepted, and 65539 tests that the number is not first cut to
    // 16 bits, where it would turn into 3. A class name of 20 bytes is one too long. An .idx
    // ending is taken off a database name, and a name that consists of nothing else is refused.
    const Case cases[] = {
        {"as written", [](const std::string& r) { return "3\n" + r; }, kLoadOk},
        {"names with the .idx ending",
         [](const std::string&) { return std::string("3 geral.idx GEN expr.idx EXP nums NUM"); }, kLoadOk},
        {"fewer databases than listed", [](const std::string& r) { return "2\n" + r; }, kLoadOk},
        {"count 0", [](const std::string& r) { return "0\n" + r; }, kLoadUnitIndex},
        {"count 31", [](const std::string& r) { return "31\n" + r; }, kLoadUnitIndex},
        {"count 65539 (3 as int16)", [](const std::string& r) { return "65539\n" + r; }, kLoadUnitIndex},
        {"negative count", [](const std::string& r) { return "-3\n" + r; }, kLoadUnitIndex},
        {"count not a number", [](const std::string& r) { return "3x\n" + r; }, kLoadUnitIndex},
        {"no count", [](const std::string&) { return std::string(" \n"); }, kLoadUnitIndex},
        {"a database missing", [](const std::string& r) { return "4\n" + r; }, kLoadUnitIndex},
        {"a class name missing", [](const std::string&) { return std::string("3 geral GEN expr EXP nums"); },
         kLoadUnitIndex},
        {"class name of 20 bytes",
         [](const std::string&) { return std::string("3 geral GENERALGENERALGENERA expr EXP nums NUM"); },
         kLoadUnitIndex},
        {"database name of 512 bytes",
         [](const std::string&) { return "3 " + std::string(512, 'g') + " GEN expr EXP nums NUM"; }, kLoadUnitIndex},
        {"database name with a slash", [](const std::string&) { return std::string("3 x/geral GEN expr EXP nums NUM"); },
         kLoadUnitIndex},
        {"database name with a backslash",
         [](const std::string&) { return std::string("3 x\\geral GEN expr EXP nums NUM"); }, kLoadUnitIndex},
        {"database name with ..", [](const std::string&) { return std::string("3 ..geral GEN expr EXP nums NUM"); },
         kLoadUnitIndex},
        {"database name only the ending", [](const std::string&) { return std::string("3 .idx GEN expr EXP nums NUM"); },
         kLoadUnitIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FileSet files = Build(ThreeDatabases());
        std::string text = c.list(lines);
        files[qxdata::DatabaseListName(kBase)] = std::vector<uint8_t>(text.begin(), text.end());
        // The odd name's index file exists, so only the name itself can refuse the load.
        files[qxdata::IndexFileName(kBase, "..geral")] = files[qxdata::IndexFileName(kBase, "geral")];
        // A list of two databases needs class files without the third one's units.
        if (c.label == std::string("fewer databases than listed")) {
            // Dropping the last database changes the unit total from 15 to 12, and the class files
            // have to be made for that total.
            qxdata::VoiceRecording two = ThreeDatabases();
            two.databases.pop_back();
            FileSet classes = Build(two);
            files[qxdata::ClassFileName(kBase)] = classes[qxdata::ClassFileName(kBase)];
            files[qxdata::HalfPhoneClassFileName(kBase)] = classes[qxdata::HalfPhoneClassFileName(kBase)];
        }
        EXPECT_EQ(Load(files), c.code);
        if (c.code == kLoadOk) {
            ASSERT_NE(SpeakerSlot(0), nullptr);
            // With the names written as geral.idx, this also shows that the ending is removed
            // before the name is stored.
            EXPECT_STREQ(SpeakerSlot(0)->unitIndex.dbNames[0], "geral");
        } else {
            // A refused load must leave the slot empty, not half filled.
            EXPECT_EQ(SpeakerSlot(0), nullptr);
        }
    }
}

TEST_F(UnitIndexTest, ThirtyDatabasesLoad) {
    qxdata::VoiceRecording voice = ThreeDatabases();
    voice.databases.resize(1);
    // Adds 29 databases without units to the one with 5, which reaches the limit exactly. A
    // database may be empty as long as the speaker has a unit somewhere.
    for (int d = 1; d < kMaxUnitDatabases; ++d) {
        qxdata::RecordedDatabase empty;
        empty.name = "vazio" + std::to_string(d);
        voice.databases.push_back(empty);
    }
    ASSERT_EQ(Load(Build(voice)), kLoadOk);
    EXPECT_EQ(SpeakerSlot(0)->unitIndex.dbCount, kMaxUnitDatabases);
    // Empty databases add nothing to the running unit number, so the thirtieth still starts at 5.
    EXPECT_EQ(SpeakerSlot(0)->unitIndex.databases[29].firstUnit, 5);
    ExpectLoadedLike(voice, SpeakerSlot(0));
}

// Every field read from the index files is checked; a fault fails the load with code
// 7 (6 for the cepstral table), and the partly built index is released (the
// sanitizer build reports any leak or second release).
TEST_F(UnitIndexTest, MalformedIndexFilesAreRefused) {
    using Voice = qxdata::VoiceRecording;
    const std::string geral = qxdata::IndexFileName(kBase, "geral");
    const std::string expr = qxdata::IndexFileName(kBase, "expr");
    // These offsets belong to the unchanged ver.2013 recording. A case that switches to the old
    // layout has to work out its own, since the fields lie elsewhere there.
    const qxdata::IndexFileLayout g = qxdata::IndexLayoutOf(ThreeDatabases().databases[0]);
    const qxdata::IndexFileLayout e = qxdata::IndexLayoutOf(ThreeDatabases().databases[1]);
    const int gUnits = 5;
    // Column offsets of the ver.2013 layout within "geral.idx".
    const size_t gSpectralStart = g.columns + gUnits * 9;
    struct Case {
        const char* label;
        // editVoice changes the recording before the writer runs, and editFiles changes the
        // finished bytes. A fault the writer itself would refuse has to go into the second.
        std::function<void(Voice&)> editVoice;
        std::function<void(FileSet&)> editFiles;
        int code;
    };
    auto none = [](Voice&) {};
    auto noFiles = [](FileSet&) {};
    // Several limits are tested from both sides: spectral row 15 loads and 16 does not, class 2
    // loads and class 3 does not, 200-byte records load and 201 do not. Data file numbers are
    // checked against the database's own files: geral has 0 and 1, so 3 is refused although the
    // speaker has a file 3. Sizes set in every database at once keep the databases equal, so that
    // the size itself is what fails and not a difference between them.
    const Case cases[] = {
        {"well formed", none, noFiles, kLoadOk},
        {"negative name count", none, [&](FileSet& f) { Set16(f[geral], g.nameCount, -1); }, kLoadUnitIndex},
        {"name count beyond the file", none, [&](FileSet& f) { Set16(f[geral], g.nameCount, 30000); },
         kLoadUnitIndex},
        {"negative name length", none, [&](FileSet& f) { Set16(f[geral], g.nameCount + 2, -2); }, kLoadUnitIndex},
        {"name length beyond the file", none, [&](FileSet& f) { Set16(f[geral], g.nameCount + 2, 32767); },
         kLoadUnitIndex},
        {"negative unit count", none, [&](FileSet& f) { Set32(f[geral], g.unitCount, -1); }, kLoadUnitIndex},
        {"unit count one above the units present", none,
         [&](FileSet& f) { Set32(f[geral], g.unitCount, gUnits + 1); }, kLoadUnitIndex},
        {"unit count of 2^31 - 1", none, [&](FileSet& f) { Set32(f[geral], g.unitCount, INT32_MAX); },
         kLoadUnitIndex},
        {"columns cut by one byte", none, [&](FileSet& f) { f[geral].pop_back(); }, kLoadUnitIndex},
        {"file cut inside the records", none, [&](FileSet& f) { f[geral].resize(g.records + 10); }, kLoadUnitIndex},
        {"bytes after the columns are ignored", none, [&](FileSet& f) { f[geral].resize(f[geral].size() + 5, 0xEE); },
         kLoadOk},
        {"record size 18", none, [&](FileSet& f) { Set16(f[geral], g.recordSize, 18); }, kLoadUnitIndex},
        {"negative record size", none, [&](FileSet& f) { Set16(f[geral], g.recordSize, -19); }, kLoadUnitIndex},
        {"records of 18 bytes in every database", none,
         [&](FileSet& f) { for (const auto& db : ThreeDatabases().databases) ResizeRecords(f, db, 18); },
         kLoadUnitIndex},
        {"records of 0 bytes in every database", none,
         [&](FileSet& f) { for (const auto& db : ThreeDatabases().databases) ResizeRecords(f, db, 0); },
         kLoadUnitIndex},
        {"records of 200 bytes in every database", none,
         [&](FileSet& f) { for (const auto& db : ThreeDatabases().databases) ResizeRecords(f, db, 200); }, kLoadOk},
        {"records of 201 bytes in every database", none,
         [&](FileSet& f) { for (const auto& db : ThreeDatabases().databases) ResizeRecords(f, db, 201); },
         kLoadUnitIndex},
        {"record sizes differ between databases", [](Voice& s) { s.databases[1].recordSize = 20; }, noFiles,
         kLoadUnitIndex},
        {"data file of another database",  // speaker-wide 3 exists, but is nums's, not geral's
         none, [&](FileSet& f) { f[geral][g.columns] = 3; }, kLoadUnitIndex},
        {"data file beyond every database", none, [&](FileSet& f) { f[expr][e.columns + 3] = 2; }, kLoadUnitIndex},
        {"spectral code at the cepstral order", none, [&](FileSet& f) { Set16(f[geral], gSpectralStart, 16); },
         kLoadUnitIndex},
        {"spectral code of the last row", none, [&](FileSet& f) { Set16(f[geral], gSpectralStart, 15); }, kLoadOk},
        {"spectral class 3", none, [&](FileSet& f) { Set16(f[geral], gSpectralStart, 0xC001); }, kLoadUnitIndex},
        {"spectral class 2", none, [&](FileSet& f) { Set16(f[geral], gSpectralStart, 0x8001); }, kLoadOk},
        {"header ver.2014", none, [&](FileSet& f) { f[geral][8] = '4'; }, kLoadUnitIndex},
        {"header cut short", none, [&](FileSet& f) { f[geral].resize(5); }, kLoadUnitIndex},
        {"empty index file", none, [&](FileSet& f) { f[geral].clear(); }, kLoadUnitIndex},
        {"layouts differ", [](Voice& s) { s.databases[2].layout = qxdata::IndexLayout::kOld; }, noFiles,
         kLoadUnitIndex},
        {"old layout without units",
         [](Voice& s) { for (auto& db : s.databases) db.layout = qxdata::IndexLayout::kOld; },
         [&](FileSet& f) {
             // IndexLayoutOf works from the layout set in the recording it is given, so this copy
             // is switched to the old one before its offsets are used.
             qxdata::RecordedDatabase old = ThreeDatabases().databases[0];
             old.layout = qxdata::IndexLayout::kOld;
             // The old layout stores no record size. It follows from the bytes behind the unit
             // count divided by that count, which is impossible for a count of 0.
             Set32(f[geral], qxdata::IndexLayoutOf(old).unitCount, 0);
         },
         kLoadUnitIndex},
        {"old layout records under 40 bytes",
         [](Voice& s) { for (auto& db : s.databases) db.layout = qxdata::IndexLayout::kOld; },
         [&](FileSet& f) {
             qxdata::RecordedDatabase old = ThreeDatabases().databases[0];
             old.layout = qxdata::IndexLayout::kOld;
             // The five records take 5 * 40 = 200 bytes. Claiming 10 units makes each one 20
             // bytes, half of the smallest size allowed.
             Set32(f[geral], qxdata::IndexLayoutOf(old).unitCount, 2 * gUnits);
         },
         kLoadUnitIndex},
        {"old layout records over 200 bytes",
         [](Voice& s) { for (auto& db : s.databases) db.layout = qxdata::IndexLayout::kOld; },
         [&](FileSet& f) {
             qxdata::RecordedDatabase old = ThreeDatabases().databases[0];
             old.layout = qxdata::IndexLayout::kOld;
             // One unit of all the records' bytes and one more: 201 bytes.
             Set32(f[geral], qxdata::IndexLayoutOf(old).unitCount, 1);
             // Without this byte the single record would have exactly 200 bytes, the largest size
             // that still loads.
             f[geral].push_back(0);
         },
         kLoadUnitIndex},
        {"no unit in any database", none,
         [&](FileSet& f) {
             // One empty database is accepted, but a speaker whose databases are all empty is not,
             // so the count has to be cleared in each file.
             const Voice voice = ThreeDatabases();
             for (const auto& db : voice.databases)
                 Set32(f[qxdata::IndexFileName(kBase, db.name)], qxdata::IndexLayoutOf(db).unitCount, 0);
         },
         kLoadUnitIndex},
        {"records start beyond 16 bits",
         [](Voice& s) { s.databases[0].units.clear(); },
         [&](FileSet& f) {
             // Eleven names of 3000 bytes: the records would start at byte 33047.
             std::vector<uint8_t> idx = {8, 'v', 'e', 'r', '.', '2', '0', '1', '3', 11, 0};
             // Each name is written as its length, low byte first, then 3000 letters and a closing
             // zero that the length does not include. The letter changes with k, so the names
             // differ from each other.
             for (int k = 0; k < 11; ++k) {
                 idx.push_back(0xB8);  // 3000
                 idx.push_back(0x0B);
                 idx.insert(idx.end(), 3000, static_cast<uint8_t>('a' + k));
                 idx.push_back(0);
             }
             // Ends the hand-made file with a unit count of 0 and a record size of 19. Without
             // units no records or columns need to follow.
             idx.insert(idx.end(), {0, 0, 0, 0, 19, 0});
             f[geral] = idx;
         },
         kLoadUnitIndex},
        {"cepstral order 0", none, [&](FileSet& f) { Set16(f[qxdata::CepstralTableName(kBase)], 0, 0); },
         kLoadDistTable},
        {"negative cepstral order", none, [&](FileSet& f) { Set16(f[qxdata::CepstralTableName(kBase)], 0, -16); },
         kLoadDistTable},
        {"cepstral table cut by one byte", none, [&](FileSet& f) { f[qxdata::CepstralTableName(kBase)].pop_back(); },
         kLoadDistTable},
        {"cepstral order below the spectral codes", none,
         [&](FileSet& f) { Set16(f[qxdata::CepstralTableName(kBase)], 0, 15); }, kLoadUnitIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from a fresh recording and fresh files, so no fault is carried into the
        // next one.
        Voice voice = ThreeDatabases();
        c.editVoice(voice);
        // Runs between the two edits. Databases of different layouts or record sizes pass the
        // writer, and it is the loader that has to refuse them.
        FileSet files = Build(voice);
        c.editFiles(files);
        EXPECT_EQ(Load(files), c.code);
        // The slot is filled exactly when the load reports success, so a refused index leaves no
        // speaker behind.
        EXPECT_EQ(SpeakerSlot(0) != nullptr, c.code == kLoadOk);
    }
}

TEST(VoiceBuilder, RefusesVoicesItCannotWrite) {
    using Voice = qxdata::VoiceRecording;
    struct Case {
        const char* label;
        std::function<void(Voice&)> edit;
    };
    // Many of these values lie one step outside a limit: 31 databases, a class name of 20 bytes,
    // 32768 coded bytes, 6 first-half marks out of 5, spectral row 16, and records of 18, 39 and
    // 201 bytes. For the data file number, expr has one file, number 0, so a unit asking for file
    // 1 has none.
    const Case cases[] = {
        {"no database", [](Voice& s) { s.databases.clear(); }},
        {"31 databases", [](Voice& s) { s.databases.resize(31, s.databases[0]); }},
        {"database name with a separator", [](Voice& s) { s.databases[0].name = "a/b"; }},
        {"database name with ..", [](Voice& s) { s.databases[0].name = "a..b"; }},
        {"empty database name", [](Voice& s) { s.databases[0].name = ""; }},
        {"class name of 20 bytes", [](Voice& s) { s.databases[0].className = std::string(20, 'C'); }},
        {"data file named twice", [](Voice& s) { s.databases[1].dataFiles = {"geral_a"}; }},
        {"unit without its data file", [](Voice& s) { s.databases[1].units[0].dataFile = 1; }},
        {"coded bytes over 32767", [](Voice& s) { s.databases[0].units[0].codedBytes.resize(32768); }},
        {"first half with more marks than the unit", [](Voice& s) { s.databases[0].units[0].firstHalfMarks = 6; }},
        {"first half without marks", [](Voice& s) { s.databases[0].units[0].firstHalfMarks = 0; }},
        {"spectral code without a row", [](Voice& s) { s.databases[0].units[0].spectralCode[1] = 16; }},
        {"record size 18", [](Voice& s) { s.databases[0].recordSize = 18; }},
        {"old record size 39",
         [](Voice& s) {
             s.databases[0].layout = qxdata::IndexLayout::kOld;
             s.databases[0].recordSize = 39;
         }},
        {"record size 201", [](Voice& s) { s.databases[0].recordSize = 201; }},
        {"no unit at all", [](Voice& s) { for (auto& db : s.databases) db.units.clear(); }},
        {"cepstral values of another order", [](Voice& s) { s.cepstralValues.assign(10, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Voice voice = ThreeDatabases();
        c.edit(voice);
        qxdata::VoiceFiles files;
        std::string error;
        // A refusal has three signs that callers may rely on: the result is false, a message is
        // set and no file has been added, so a partly written voice cannot be taken for a whole
        // one.
        EXPECT_FALSE(qxdata::BuildVoiceDatabase(voice, kBase, files, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(files.empty());
    }
}

TEST(VoiceBuilder, NamesFilesUnderTheSpeakerBase) {
    qxdata::VoiceFiles files;
    // The error argument is left out here, so a caller who needs no message may omit it.
    ASSERT_TRUE(qxdata::BuildVoiceDatabase(ThreeDatabases(), kBase, files));
    std::vector<std::string> names;
    // The names are collected in the order in which the set of files yields them. The expected
    // list is alphabetical and has to stay so when a file is added.
    for (auto& [name, bytes] : files) names.push_back(name);
    const std::vector<std::string> expected = {
        "data-lunara/P22/class.idx",        "data-lunara/P22/classhp.idx",
        "data-lunara/P22/dat/expr.dat",     "data-lunara/P22/dat/expr.upm",
        "data-lunara/P22/dat/geral_a.dat",  "data-lunara/P22/dat/geral_a.upm",
        "data-lunara/P22/dat/geral_b.dat",  "data-lunara/P22/dat/geral_b.upm",
        "data-lunara/P22/dat/nums.dat",     "data-lunara/P22/dat/nums.upm",
        "data-lunara/P22/dblist.idx",       "data-lunara/P22/mc_idx_tbl/expr.idx",
        "data-lunara/P22/mc_idx_tbl/geral.idx", "data-lunara/P22/mc_idx_tbl/nums.idx",
        "data-lunara/P22/ttsdata/dist_tbl/cepdist.tbl",
    };
    EXPECT_EQ(names, expected);
    const std::string list(files["data-lunara/P22/dblist.idx"].begin(), files["data-lunara/P22/dblist.idx"].end());
    // One count line, then one line for each database in recording order, which is also the order
    // that fixes the speaker-wide unit numbers.
    EXPECT_EQ(list, "3\ngeral GEN\nexpr EXP\nnums NUM\n");
    // The ver.2013 header and the first name of "geral.idx".
    const std::vector<uint8_t>& idx = files["data-lunara/P22/mc_idx_tbl/geral.idx"];
    // The header is a length of 8 with its text, then the name count 2 in two bytes, then the
    // length 7 in two bytes, the seven letters of geral_a and a closing zero outside that length.
    // That makes 1 + 8 + 2 + 2 + 7 + 1 = 21 bytes.
    const std::vector<uint8_t> head = {8, 'v', 'e', 'r', '.', '2', '0', '1', '3', 2, 0, 7, 0, 'g', 'e', 'r', 'a', 'l', '_', 'a', 0};
    // Stops the test on a shorter file, as the comparison below takes head.size() bytes from its
    // start.
    ASSERT_GE(idx.size(), head.size());
    EXPECT_EQ(std::vector<uint8_t>(idx.begin(), idx.begin() + head.size()), head);
}

}  // namespace
