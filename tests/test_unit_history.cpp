// Usage history: counters read at load in history mode, written at unload as plain
// files in the speaker's index folder, read back at the next load.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "analysis/phone_inventory.h"
#include "backend/unit_history.h"
#include "backend/unit_index.h"
#include "engine/load_sequence.h"
#include "engine/records.h"
#include "qxtts.h"
#include "runtime/text.h"
#include "test_support.h"
#include "writer/voice_builder.h"

using namespace qxtest;
namespace fs = std::filesystem;

namespace {

// Follows usage counters through their whole cycle: from the voice container or plain files into
// atomic arrays at load, through counting, and back to plain files at unload. The fixture turns
// history mode on before a load and keeps the voice one folder below its temporary root, so a file
// written in the wrong place is seen too. The engine state is global, so tests unload before they
// change the mode, rewrite the voice or compare files. The last tests call the file functions and
// the counting directly, without a voice.
const std::string kBase = "data-lunara/P22/";
const std::string kIndexFolder = kBase + "mc_idx_tbl/";

std::vector<qxdata::RecordedUnit> Phrase(const std::vector<uint8_t>& phones, int serial) {
    std::vector<qxdata::RecordedUnit> units;
    const int n = static_cast<int>(phones.size());
    // Positions outside the phrase read as the boundary marker. The first unit of the phrase M A1
    // R K A0 therefore gets marker, marker, M, A1, R as its context.
    auto at = [&](int i) -> uint8_t { return i < 0 || i >= n ? static_cast<uint8_t>(kMarkerF) : phones[i]; };
    for (int i = 0; i < n; ++i, ++serial) {
        qxdata::RecordedUnit u;
        u.phoneContext = {at(i - 2), at(i - 1), phones[i], at(i + 1), at(i + 2), static_cast<uint8_t>(i), 0};
        u.pitchMarks = {40, 41, 42};
        u.firstHalfMarks = 2;
        u.codedBytes = {static_cast<uint8_t>(serial)};
        // Starting at 1000 and 2000 keeps the two kinds of counter apart, and the serial keeps
        // units apart, so a swapped or shifted counter shows in its value.
        u.candidateCount = 1000 + serial;
        u.chosenCount = 2000 + serial;
        units.push_back(u);
    }
    return units;
}

// Databases of 5 and 3 units.
qxdata::VoiceRecording HistoryVoice(bool withHistory) {
    // Serials 0 and 10 give candidate counts 1000 to 1004 in hist_a and 1010 to 1012 in hist_b.
    // The withHistory flag decides whether the built voice carries history files of its own.
    qxdata::VoiceRecording voice;
    qxdata::RecordedDatabase a;
    a.name = "hist_a";
    a.dataFiles = {"hist_a"};
    a.units = Phrase({kPhoneM, kPhoneA1, kPhoneR, kPhoneK, kPhoneA0}, 0);
    a.writeHistory = withHistory;
    qxdata::RecordedDatabase b;
    b.name = "hist_b";
    b.dataFiles = {"hist_b"};
    b.units = Phrase({kPhoneS, kPhoneI1, kPhoneM}, 10);
    b.writeHistory = withHistory;
    voice.databases = {a, b};
    return voice;
}

FileSet Build(const qxdata::VoiceRecording& voice) {
    qxdata::VoiceFiles files;
    std::string error;
    EXPECT_TRUE(qxdata::BuildVoiceDatabase(voice, kBase, files, &error)) << error;
    return files;
}

// The history layout is the unit count followed by a candidate and a chosen counter for each unit,
// each number four bytes with the low byte first. Shifting as unsigned keeps negative values well
// defined: -5 becomes FB FF FF FF.
std::vector<uint8_t> HistoryBytes(std::vector<int32_t> numbers) {
    std::vector<uint8_t> bytes;
    for (int32_t v : numbers)
        for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF));
    return bytes;
}

// Every file below root, relative to it.
std::set<std::string> FilesBelow(const std::string& root) {
    // Folders are left out, so an empty folder does not show in a comparison. generic_string gives
    // forward slashes on each platform, as the expected names have.
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory()) names.insert(fs::relative(entry.path(), root).generic_string());
    return names;
}

class UnitHistoryTest : public ::testing::Test {
protected:
    // Unloading comes before the mode is switched on, so a speaker left by an earlier test is not
    // carried into history mode.
    void SetUp() override {
        UnloadAll();
        QX_SetUnitSelectHistoryMode_XLU(1);
        // The extra folder level lets FilesBelow(outer.path()) find a file that was written above
        // the voice folder.
        dataPath = outer.path() + "voice/";
        fs::create_directories(dataPath);
    }
    void TearDown() override {
        // Unloading writes the counters to disk, so it has to happen here, while the temporary
        // folder still exists. The fixture's members are destroyed after TearDown.
        UnloadAll();
        QX_SetUnitSelectHistoryMode_XLU(0);
    }
    bool WriteVoice(const FileSet& unitFiles) {
        return WriteVoiceContainer(dataPath, VoiceWithUnitFiles(unitFiles));
    }
    int Load() { return QX_LOADTTS_XLU(nullptr, 0, dataPath.c_str(), 0); }
    // Where unload puts a database's counters and where the next load looks for them before
    // turning to the container.
    std::string Plain(const std::string& db) const { return dataPath + kIndexFolder + db + ".his"; }
    // Needs speaker 0 loaded in history mode, because the counters are null otherwise. The values
    // are copied out, so the result stays usable after an unload.
    std::vector<int32_t> Candidates(int db) const {
        const UnitDbInfo& info = SpeakerSlot(0)->unitIndex.databases[db];
        std::vector<int32_t> v;
        for (int32_t u = 0; u < info.unitCount; ++u) v.push_back(info.candidateCount[u].load());
        return v;
    }
    std::vector<int32_t> Chosen(int db) const {
        const UnitDbInfo& info = SpeakerSlot(0)->unitIndex.databases[db];
        std::vector<int32_t> v;
        for (int32_t u = 0; u < info.unitCount; ++u) v.push_back(info.chosenCount[u].load());
        return v;
    }
    TempDir outer;
    std::string dataPath;
};

TEST_F(UnitHistoryTest, WithoutHistoryFilesEveryCounterIsZero) {
    ASSERT_TRUE(WriteVoice(Build(HistoryVoice(false))));
    ASSERT_EQ(Load(), kLoadOk);
    const UnitIndex& index = SpeakerSlot(0)->unitIndex;
    ASSERT_NE(index.candidateCount, nullptr);
    ASSERT_NE(index.chosenCount, nullptr);
    // The databases share one speaker-wide array. The first has 5 units, so the second one's
    // counters start at element 5.
    EXPECT_EQ(index.databases[1].candidateCount, index.candidateCount + 5);
    for (int32_t u = 0; u < index.unitTotal; ++u) {
        EXPECT_EQ(index.candidateCount[u].load(), 0);
        EXPECT_EQ(index.chosenCount[u].load(), 0);
    }
}

TEST_F(UnitHistoryTest, HistoryModeOffKeepsNoCountersAndWritesNothing) {
    // The mode has its effect at load, so it is switched off while nothing is loaded.
    UnloadAll();
    QX_SetUnitSelectHistoryMode_XLU(0);
    FileSet files = Build(HistoryVoice(true));
    // A history file that would fail a load in history mode is not even read.
    files[qxdata::HistoryFileName(kBase, "hist_a")] = HistoryBytes({99});
    ASSERT_TRUE(WriteVoice(files));
    ASSERT_EQ(Load(), kLoadOk);
    EXPECT_EQ(SpeakerSlot(0)->unitIndex.candidateCount, nullptr);
    EXPECT_EQ(SpeakerSlot(0)->unitIndex.databases[0].chosenCount, nullptr);
    UnloadAll();
    // Without counters the unload leaves no history file behind, so only the container itself is
    // found.
    EXPECT_EQ(FilesBelow(outer.path()), (std::set<std::string>{"voice/tts_single_db.qxdb2"}));
}

TEST_F(UnitHistoryTest, HistoryInTheContainerIsRead) {
    ASSERT_TRUE(WriteVoice(Build(HistoryVoice(true))));
    ASSERT_EQ(Load(), kLoadOk);
    EXPECT_EQ(Candidates(0), (std::vector<int32_t>{1000, 1001, 1002, 1003, 1004}));
    EXPECT_EQ(Chosen(0), (std::vector<int32_t>{2000, 2001, 2002, 2003, 2004}));
    EXPECT_EQ(Candidates(1), (std::vector<int32_t>{1010, 1011, 1012}));
    EXPECT_EQ(Chosen(1), (std::vector<int32_t>{2010, 2011, 2012}));
}

// A history file that does not match its database fails the load with code 7.
TEST_F(UnitHistoryTest, MismatchedHistoryFailsTheLoad) {
    struct Case {
        const char* label;
        const char* db;
        std::vector<uint8_t> bytes;
        int code;
    };
    // A file for n units needs 1 + 2n numbers: 44 bytes for 5 units and 28 for 3. The files
    // written for 4 and 6 units hold enough counters, so it is the stated count that refuses them.
    // The file cut inside a counter ends after 25 of its 28 bytes. Extra bytes behind the last
    // counter do no harm.
    const Case cases[] = {
        {"matching", "hist_a", HistoryBytes({5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), kLoadOk},
        {"bytes after the counters", "hist_a", HistoryBytes({5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), kLoadOk},
        {"written for 4 units", "hist_a", HistoryBytes({4, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), kLoadUnitIndex},
        {"written for 6 units", "hist_a", HistoryBytes({6, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), kLoadUnitIndex},
        {"last counter missing", "hist_a", HistoryBytes({5, 1, 2, 3, 4, 5, 6, 7, 8, 9}), kLoadUnitIndex},
        {"cut inside a counter", "hist_b", {3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 6},
         kLoadUnitIndex},
        {"only the unit count", "hist_b", HistoryBytes({3}), kLoadUnitIndex},
        {"empty", "hist_b", {}, kLoadUnitIndex},
        {"second database written for 101 units", "hist_b", HistoryBytes({101, 1, 2, 3, 4, 5, 6}), kLoadUnitIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UnloadAll();
        FileSet files = Build(HistoryVoice(true));
        // Replaces one of two matching files, so the other database cannot be what fails the load.
        files[qxdata::HistoryFileName(kBase, c.db)] = c.bytes;
        ASSERT_TRUE(WriteVoice(files));
        EXPECT_EQ(Load(), c.code);
        EXPECT_EQ(SpeakerSlot(0) != nullptr, c.code == kLoadOk);
        UnloadAll();
        // A failed load writes no history; a good one writes both files.
        EXPECT_EQ(fs::exists(Plain("hist_a")), c.code == kLoadOk);
        // A plain file wins over the container's, so one left here would hide the next case's
        // bytes.
        fs::remove_all(dataPath + "data-lunara");
    }
}

TEST_F(UnitHistoryTest, CountsWrittenAtUnloadAreReadAtTheNextLoad) {
    ASSERT_TRUE(WriteVoice(Build(HistoryVoice(true))));
    ASSERT_EQ(Load(), kLoadOk);
    UnitIndex& index = SpeakerSlot(0)->unitIndex;
    // hist_a's first unit goes from 1000 to 1002. Element 6 is speaker-wide and means unit 1 of
    // hist_b, whose chosen count goes from 2011 to 2012.
    Count_Unit_Usage(index.candidateCount, 0);
    Count_Unit_Usage(index.candidateCount, 0);
    Count_Unit_Usage(index.chosenCount, 6);
    // A negative count has to come back unchanged, so the file keeps the full signed 32 bits.
    index.databases[1].candidateCount[2].store(-5);
    UnloadAll();
    // Plain files in the speaker's index folder, which did not exist before.
    EXPECT_EQ(qxtest::ReadFile(Plain("hist_a")),
              HistoryBytes({5, 1002, 2000, 1001, 2001, 1002, 2002, 1003, 2003, 1004, 2004}));
    EXPECT_EQ(qxtest::ReadFile(Plain("hist_b")), HistoryBytes({3, 1010, 2010, 1011, 2012, -5, 2012}));
    // The temporary name beside the target must be gone once the write has succeeded.
    EXPECT_FALSE(fs::exists(Plain("hist_a") + ".tmp"));
    // The plain files win over the container's.
    ASSERT_EQ(Load(), kLoadOk);
    EXPECT_EQ(Candidates(0), (std::vector<int32_t>{1002, 1001, 1002, 1003, 1004}));
    EXPECT_EQ(Chosen(1), (std::vector<int32_t>{2010, 2012, 2012}));
    EXPECT_EQ(Candidates(1), (std::vector<int32_t>{1010, 1011, -5}));
    UnloadAll();
    // Without a plain file the container's is read again.
    fs::remove(Plain("hist_a"));
    ASSERT_EQ(Load(), kLoadOk);
    EXPECT_EQ(Candidates(0), (std::vector<int32_t>{1000, 1001, 1002, 1003, 1004}));
    // The source is chosen for each database separately: hist_a falls back to the container while
    // hist_b keeps its plain file.
    EXPECT_EQ(Candidates(1), (std::vector<int32_t>{1010, 1011, -5}));
}

TEST_F(UnitHistoryTest, UnloadWritesOnlyIntoTheIndexFolder) {
    struct Case {
        const char* label;
        std::string list;  // "" keeps the writer's list
        bool breakClasses;
        std::set<std::string> expected;
    };
    const std::string container = "voice/tts_single_db.qxdb2";
    // The name with four steps up leads from mc_idx_tbl, P22, data-lunara and voice to the
    // temporary root, where FilesBelow would list it. In the refused cases the unload must write
    // no history, not even for hist_b, whose name is good.
    const Case cases[] = {
        {"good voice", "", false,
         {container, "voice/" + kIndexFolder + "hist_a.his", "voice/" + kIndexFolder + "hist_b.his"}},
        {"load failed after the index", "", true, {container}},
        {"name climbing out", "2 ../../../../escape GEN hist_b GEN", false, {container}},
        {"name with a folder", "2 sub/hist_a GEN hist_b GEN", false, {container}},
        {"name with a backslash", "2 ..\\hist_a GEN hist_b GEN", false, {container}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UnloadAll();
        // Removes the histories of the case before, which would otherwise count as files of this
        // one.
        fs::remove_all(dataPath + "data-lunara");
        FileSet files = Build(HistoryVoice(false));
        // Index files under the odd names exist, so only the name check refuses them.
        for (const char* odd : {"../../../../escape", "sub/hist_a", "..\\hist_a"})
            files[kIndexFolder + odd + ".idx"] = files[qxdata::IndexFileName(kBase, "hist_a")];
        if (!c.list.empty()) files[qxdata::DatabaseListName(kBase)] = Bytes(c.list);
        // One missing byte in the half-phone class file fails the load after the unit index was
        // built, so counters had already been set up when the load gave up.
        if (c.breakClasses) files[qxdata::HalfPhoneClassFileName(kBase)].pop_back();
        ASSERT_TRUE(WriteVoice(files));
        EXPECT_EQ(Load(), c.list.empty() && !c.breakClasses ? kLoadOk : kLoadUnitIndex);
        UnloadAll();
        EXPECT_EQ(FilesBelow(outer.path()), c.expected);
    }
}

TEST_F(UnitHistoryTest, WriteFailureLeavesEarlierFilesAndUnloadGoesOn) {
    ASSERT_TRUE(WriteVoice(Build(HistoryVoice(false))));
    // An earlier history of hist_a, and a folder where its new file would be written.
    const std::vector<uint8_t> earlier = HistoryBytes({5, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7});
    ASSERT_TRUE(WriteFile(Plain("hist_a"), earlier));
    // A folder under the temporary name keeps that file from being opened for writing, so the
    // finished history is never touched.
    fs::create_directories(Plain("hist_a") + ".tmp");
    ASSERT_EQ(Load(), kLoadOk);
    EXPECT_EQ(Candidates(0), (std::vector<int32_t>{7, 7, 7, 7, 7}));
    // Elements 0 and 5 are the first units of hist_a and hist_b. The first count is lost with the
    // failed write, while the second must still reach its file.
    Count_Unit_Usage(SpeakerSlot(0)->unitIndex.candidateCount, 0);
    Count_Unit_Usage(SpeakerSlot(0)->unitIndex.candidateCount, 5);
    // Calls the engine function itself instead of UnloadAll, because its result matters: a history
    // that cannot be written must not fail the unload.
    EXPECT_EQ(QX_UNLOADTTS_XLU(0, 0), 1);
    EXPECT_EQ(qxtest::ReadFile(Plain("hist_a")), earlier);
    EXPECT_EQ(qxtest::ReadFile(Plain("hist_b")), HistoryBytes({3, 1, 0, 0, 0, 0, 0}));

    // An index folder that cannot be created: nothing is written, the unload completes.
    fs::remove_all(dataPath + "data-lunara");
    // A plain file takes the place of the top folder, so no folder can be made below it. The load
    // still works, as the voice comes from the container beside it.
    ASSERT_TRUE(WriteFile(dataPath + "data-lunara", {1}));
    ASSERT_EQ(Load(), kLoadOk);
    EXPECT_EQ(QX_UNLOADTTS_XLU(0, 0), 1);
    EXPECT_FALSE(EngineInitialised);
    EXPECT_TRUE(fs::is_regular_file(dataPath + "data-lunara"));
}

TEST(UnitHistoryFile, ReadAndWriteOneDatabase) {
    // Data files are read as stored once a load call has set the byte order.
    ByteOrderFlag = 0;
    // UnitDbInfo only points at these arrays, so they have to outlive db.
    UsageCounter candidates[4];
    UsageCounter chosen[4];
    UnitDbInfo db{};
    db.unitCount = 4;
    db.candidateCount = candidates;
    db.chosenCount = chosen;
    for (int u = 0; u < 4; ++u) {
        candidates[u].store(10 * u);
        chosen[u].store(u);
    }
    TempDir dir;
    // None of the folders a, b and c exists yet, so the write has to create them.
    const std::string path = dir.path() + "a/b/c/db.his";
    ASSERT_EQ(Write_Unit_History(&db, path.c_str()), 1);
    EXPECT_EQ(qxtest::ReadFile(path), HistoryBytes({4, 0, 0, 10, 1, 20, 2, 30, 3}));
    // Overwrites the candidate counts, so the 30 checked below can only come from the file.
    for (int u = 0; u < 4; ++u) candidates[u].store(-1);
    EXPECT_EQ(Read_Unit_History(&db, path.c_str()), 1);
    EXPECT_EQ(candidates[3].load(), 30);
    // A file written for fewer units: the counters read stay, the read fails.
    ASSERT_TRUE(WriteFile(path, HistoryBytes({3, 5, 6, 7, 8, 9, 10, 11, 12})));
    EXPECT_EQ(Read_Unit_History(&db, path.c_str()), 0);
    EXPECT_EQ(candidates[0].load(), 5);
    // The file states 3 units but holds eight counters. They are read as the pairs 5 6, 7 8, 9 10
    // and 11 12 for all four units, although the call returns 0.
    EXPECT_EQ(chosen[3].load(), 12);
    // A missing file: zero counts.
    EXPECT_EQ(Read_Unit_History(&db, (dir.path() + "none.his").c_str()), 1);
    // A missing file counts as success and clears the counters, so the 9 left by the failed read
    // is gone.
    EXPECT_EQ(candidates[2].load(), 0);
    // Cannot be created below a plain file.
    ASSERT_TRUE(WriteFile(dir.path() + "plain", {1}));
    EXPECT_EQ(Write_Unit_History(&db, (dir.path() + "plain/db.his").c_str()), 0);
}

TEST(UnitHistoryFile, TwoChannelsCountWithoutLosingIncrements) {
    constexpr int kIncrements = 200000;
    UsageCounter counters[2];
    counters[0].store(0);
    counters[1].store(0);
    // Both threads raise the same element through a reference. An increment made of a separate
    // read and write could lose steps and end below 400000. The untouched neighbour shows that
    // only the named element changes.
    auto count = [&] {
        for (int i = 0; i < kIncrements; ++i) Count_Unit_Usage(counters, 1);
    };
    std::thread first(count), second(count);
    first.join();
    second.join();
    EXPECT_EQ(counters[1].load(), 2 * kIncrements);
    EXPECT_EQ(counters[0].load(), 0);
}

}  // namespace
