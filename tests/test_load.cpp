// Loading and unloading speakers from containers written by the data writer.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/data_paths.h"
#include "engine/load_sequence.h"
#include "engine/records.h"
#include "qxtts.h"
#include "runtime/db_directory.h"
#include "runtime/db_file.h"
#include "test_support.h"
#include "writer/container_writer.h"

using namespace qxtest;

namespace {

// Fixture for loading and unloading through the exported calls. The engine keeps its state in
// globals such as DataPath, CommonTIB and the speaker slots, so each test unloads everything
// before and after itself. Without that, a speaker or data path left by one test would change the
// load codes of the next.
class LoadTest : public ::testing::Test {
protected:
    void SetUp() override { UnloadAll(); }
    void TearDown() override {
        UnloadAll();
        // The observer is global too. Left in place, it would go on recording the loads of later
        // tests.
        SetLoadProgressObserver(nullptr);
        // This has to follow UnloadAll(), because a mode change is ignored while a speaker is
        // loaded.
        QX_SetUnitSelectHistoryMode_XLU(0);
    }
    // Returns the load code unchecked, so a test can expect a failure as well as kLoadOk.
    int Load(int speaker = 0) { return QX_LOADTTS_XLU(nullptr, speaker, dir.path().c_str(), 0); }
    // Asks for the build date through the exported info call rather than reading DbBuildDate, so
    // it checks what a host would see. A failed call is recorded by EXPECT and the test goes on
    // with whatever text holds.
    std::string BuildDateInfo() {
        char text[64] = {0};
        EXPECT_EQ(QX_GetTTSInfo_XLU(23, 0, text, sizeof text), 0);
        return text;
    }
    // path() ends in '/', so tests append relative names to it directly and use pop_back() where
    // they want the form without the slash.
    TempDir dir;
};

// A container without dictionaries gets as far as reading the date and then stops at the tagger.
// After this early failure DataPath and the date stay available until the unload, whereas a
// failure at a speaker step clears DataPath at once.
TEST_F(LoadTest, ContainerWithOnlyBuildDateFailsAtTheTaggerAndStillAnswersItsDate) {
    struct Case {
        const char* label;
        uint8_t key;
        const char* storedName;
        bool backslashPath;
    };
    // The third row shows that the date file is found by its base name without regard to case: the
    // folder "/old/place/" and the capitals make no difference.
    const Case cases[] = {
        {"plain", 0, "db_build.date", false},
        {"scrambled names", 0xA7, "db_build.date", false},
        {"upper-case stored name", 3, "/old/place/DB_BUILD.DATE", false},
        {"path with backslashes, no trailing slash", 0, "db_build.date", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir d;
        std::vector<qxdata::ContainerEntry> entries = {{c.storedName, Bytes("built on a test day")}};
        ASSERT_TRUE(qxdata::WriteContainer(d.file("tts_single_db.qxdb2"), entries, c.key));
        std::string path = d.path();
        // Turns a path like "/a/b/" into "\a\b". The load must bring it back to the first form,
        // which the comparison of DataPath with d.path() checks.
        if (c.backslashPath) {
            path.pop_back();
            for (char& ch : path)
                if (ch == '/') ch = '\\';
        }
        EXPECT_EQ(QX_LOADTTS_XLU(nullptr, 0, path.c_str(), 0), kLoadTagger);
        EXPECT_STREQ(DataPath, d.path().c_str());
        char text[64] = {0};
        EXPECT_EQ(QX_GetTTSInfo_XLU(23, 0, text, sizeof text), 0);
        EXPECT_STREQ(text, "built on a test day");
        EXPECT_STREQ(DbBuildDate, "built on a test day");
        // The unload reports success although no speaker was ever loaded, and it is what clears
        // the directory and the path.
        EXPECT_EQ(QX_UNLOADTTS_XLU(0, 0), 1);
        EXPECT_EQ(DbDirectoryCount, 0);
        EXPECT_STREQ(DataPath, "");
    }
}

TEST_F(LoadTest, CompleteVoiceLoadsAndUnloads) {
    ASSERT_TRUE(WriteVoiceContainer(dir.path(), CompleteVoice(), 0x35, "/build/"));
    EXPECT_EQ(Load(), kLoadOk);
    EXPECT_TRUE(EngineInitialised);
    EXPECT_TRUE(CommonLoaded);
    EXPECT_TRUE(SpeakerLoaded[0]);
    // ASSERT rather than EXPECT, since the lines below dereference the slot.
    ASSERT_NE(SpeakerSlot(0), nullptr);
    // The speaker points at the one shared common block and has no copy of its own, so the block
    // must outlive each speaker that uses it.
    EXPECT_EQ(SpeakerSlot(0)->common, CommonTIB);
    EXPECT_EQ(SpeakerSlot(0)->channelCount, 2);
    EXPECT_EQ(SpeakerSlot(0)->unitIndex.dataFileCount, 1);
    // The folders are built from the path given to the load. Nothing of the "/build/" passed to
    // the writer shows up in them.
    EXPECT_STREQ(CommonTIB->commonDataPath, (dir.path() + "data-common/").c_str());
    EXPECT_STREQ(SpeakerSlot(0)->treeFolder, (dir.path() + "data-lunara/P22/ttsdata/tree3/").c_str());
    EXPECT_STREQ(SpeakerSlot(0)->indexFolder, (dir.path() + "data-lunara/P22/mc_idx_tbl/").c_str());
    EXPECT_STREQ(SpeakerSlot(0)->speechDataFolder, (dir.path() + "data-lunara/P22/dat/").c_str());
    EXPECT_STREQ(SpeakerSlot(0)->speakerBaseFolder, (dir.path() + "data-lunara/P22/").c_str());
    EXPECT_STREQ(DbBuildDate, "2026-12-31 test build");
    EXPECT_EQ(QX_UNLOADTTS_XLU(0, 0), 1);
    // Speaker 0 was the only user, so its unload also takes down the engine, the common data and
    // the directory.
    EXPECT_FALSE(EngineInitialised);
    EXPECT_EQ(CommonTIB, nullptr);
    EXPECT_EQ(SpeakerSlot(0), nullptr);
    EXPECT_EQ(DbDirectoryCount, 0);
}

// Takes one file at a time out of a complete voice. The code returned names the load step that
// needed the file, so a host can tell which part of its data is at fault.
TEST_F(LoadTest, EachMissingFileGivesItsLoadCode) {
    struct Case {
        const char* missing;
        int code;
    };
    const Case cases[] = {
        {"data-common/dict-xlu/hashparams", kLoadTagger},
        {"data-common/dict-xlu/hashidx", kLoadTagger},
        {"data-common/dict-xlu/atmt.eng.tree3", kLoadTagger},
        {"data-common/dict-xlu/wab.txt2", kLoadTagger},
        {"data-common/dict-xlu/hashcont_tpp", kLoadTagger},
        {"data-common/dict-xlu/xlubi.tree3", kLoadBreakTree},
        {"data-lunara/P22/ttsdata/tree3/pitch/nbt.tree3", kLoadProsodyTrees},
        {"data-lunara/P22/ttsdata/tree3/pitch/sbf.tree3", kLoadProsodyTrees},
        {"data-lunara/P22/ttsdata/tree3/duration/capp.tree3", kLoadProsodyTrees},
        {"data-lunara/P22/ttsdata/dist_tbl/cepdist.tbl", kLoadDistTable},
        {"data-lunara/P22/dblist.idx", kLoadUnitIndex},
        {"data-lunara/P22/mc_idx_tbl/main.idx", kLoadUnitIndex},
        {"data-lunara/P22/class.idx", kLoadUnitIndex},
        {"data-lunara/P22/classhp.idx", kLoadUnitIndex},
        {"data-lunara/P22/dat/main.dat", kLoadSpeechData},
        {"data-lunara/P22/dat/main.upm", kLoadPitchMarks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        TempDir d;
        FileSet files = CompleteVoice();
        // A count of 1 proves that the row names a file the complete voice really has. A misspelt
        // row stops here instead of showing up as an unexpected kLoadOk.
        ASSERT_EQ(files.erase(c.missing), 1u);
        ASSERT_TRUE(WriteVoiceContainer(d.path(), files));
        EXPECT_EQ(QX_LOADTTS_XLU(nullptr, 0, d.path().c_str(), 0), c.code);
        EXPECT_EQ(SpeakerSlot(0), nullptr);
        EXPECT_FALSE(SpeakerLoaded[0]);
        // Whatever step fails, a failed first load leaves the engine uninitialised.
        EXPECT_FALSE(EngineInitialised);
        EXPECT_EQ(CommonTIB, nullptr);
        // After a tagger failure DataPath may still be set, and the next case loads from another
        // folder, so the state is cleared in between.
        UnloadAll();
    }
}

// The missing files all belong to the speaker, so the common data has already been loaded when the
// step fails. With no other speaker present, that common data must be dropped as well, or the next
// load would mix the data of two containers.
TEST_F(LoadTest, FailedFirstLoadAtTheSpeakerStartsOverWithTheNextLoad) {
    struct Case {
        const char* missing;
        int code;
    };
    const Case cases[] = {
        {"data-lunara/P22/classhp.idx", kLoadUnitIndex},
        {"data-lunara/P22/ttsdata/dist_tbl/cepdist.tbl", kLoadDistTable},
        {"data-lunara/P22/ttsdata/tree3/pitch/nbt.tree3", kLoadProsodyTrees},
        {"data-lunara/P22/dat/main.upm", kLoadPitchMarks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        TempDir bad, good;
        FileSet badFiles = CompleteVoice();
        ASSERT_EQ(badFiles.erase(c.missing), 1u);
        // The two containers differ in folder and date. If anything of the failed load survived,
        // the checks after the second load would see "bad build" or the wrong path.
        badFiles["db_build.date"] = Bytes("bad build");
        FileSet goodFiles = CompleteVoice();
        goodFiles["db_build.date"] = Bytes("good build");
        ASSERT_TRUE(WriteVoiceContainer(bad.path(), badFiles));
        ASSERT_TRUE(WriteVoiceContainer(good.path(), goodFiles));

        EXPECT_EQ(QX_LOADTTS_XLU(nullptr, 0, bad.path().c_str(), 0), c.code);
        EXPECT_FALSE(EngineInitialised);
        EXPECT_FALSE(CommonLoaded);
        EXPECT_EQ(CommonTIB, nullptr);
        EXPECT_STREQ(DataPath, "");
        EXPECT_EQ(DbDirectoryCount, 0);
        // Nothing is loaded, so the history mode may change again.
        QX_SetUnitSelectHistoryMode_XLU(1);
        EXPECT_EQ(UnitHistoryMode, 1);
        // Put back before the next load, which would lock the mode at 1.
        QX_SetUnitSelectHistoryMode_XLU(0);

        // The corrected load reads its own common data, path and build date.
        ASSERT_EQ(QX_LOADTTS_XLU(nullptr, 0, good.path().c_str(), 0), kLoadOk);
        ASSERT_NE(CommonTIB, nullptr);
        EXPECT_STREQ(CommonTIB->commonDataPath, (good.path() + "data-common/").c_str());
        EXPECT_STREQ(DataPath, good.path().c_str());
        EXPECT_EQ(BuildDateInfo(), "good build");
        ASSERT_NE(SpeakerSlot(0), nullptr);
        EXPECT_STREQ(SpeakerSlot(0)->speakerBaseFolder, (good.path() + "data-lunara/P22/").c_str());
        UnloadAll();
    }
}

// Counterpart of the failed first load: here speaker 0 already holds the engine, so only what
// belongs to speaker 1 is undone.
TEST_F(LoadTest, FailedSpeakerLoadKeepsOtherSpeakersAndEngine) {
    FileSet files = CompleteVoice();
    // Base names are shared between speakers, so the missing file must be unique to speaker 1.
    FileSet second = SpeakerFiles("tovami", "other");
    second.erase("data-tovami/P22/mc_idx_tbl/other.idx");
    files.insert(second.begin(), second.end());
    ASSERT_TRUE(WriteVoiceContainer(dir.path(), files));
    EXPECT_EQ(Load(0), kLoadOk);
    EXPECT_EQ(Load(1), kLoadUnitIndex);
    EXPECT_EQ(SpeakerSlot(1), nullptr);
    EXPECT_TRUE(EngineInitialised);
    EXPECT_NE(SpeakerSlot(0), nullptr);
}

TEST_F(LoadTest, RepeatedLoadsAndDataPathConflicts) {
    ASSERT_TRUE(WriteVoiceContainer(dir.path(), CompleteVoice()));
    EXPECT_EQ(Load(0), kLoadOk);
    TIB_fixed* first = SpeakerSlot(0);
    // The pitch serves as a witness. An equal slot pointer alone would not reveal a reload that
    // reset the settings in the same block.
    QX_SetPitchSpeedVolumePause_XLU(150, -1, -1, -1, 0);
    EXPECT_EQ(Load(0), kLoadOk);
    EXPECT_EQ(SpeakerSlot(0), first) << "an already loaded speaker is not loaded again";
    EXPECT_EQ(first->pitch, 150) << "voice settings survive a repeated load";
    TempDir other;
    ASSERT_TRUE(WriteVoiceContainer(other.path(), CompleteVoice()));
    // The other container is complete, so the refusal can only come from its path. All loaded
    // speakers share one DataPath, and the loaded speaker is left as it was.
    EXPECT_EQ(QX_LOADTTS_XLU(nullptr, 0, other.path().c_str(), 0), kLoadOtherPath);
    EXPECT_EQ(SpeakerSlot(0), first);
    // The same path written differently is no conflict.
    std::string same = dir.path();
    same.pop_back();
    EXPECT_EQ(QX_LOADTTS_XLU(nullptr, 0, same.c_str(), 0), kLoadOk);
}

// Loading, size query and unloading must each map 150 to 0. The final check proves it for the
// unload: the engine goes down only because slot 0, its sole user, was released.
TEST_F(LoadTest, SpeakerNumbersOfHundredOrMoreMeanSpeakerZero) {
    ASSERT_TRUE(WriteVoiceContainer(dir.path(), CompleteVoice()));
    EXPECT_EQ(Load(150), kLoadOk);
    EXPECT_NE(SpeakerSlot(0), nullptr);
    int size = 0;
    EXPECT_EQ(QX_GetDBSize_XLU(&size, 150), 1);
    EXPECT_EQ(QX_UNLOADTTS_XLU(150, 0), 1);
    EXPECT_FALSE(EngineInitialised);
}

TEST_F(LoadTest, OneContainerHoldsTwoSpeakersWithSameFileNames) {
    FileSet files = CompleteVoice();
    FileSet second = SpeakerFiles("tovami", "other");
    files.insert(second.begin(), second.end());
    ASSERT_TRUE(WriteVoiceContainer(dir.path(), files, 9, "/build/"));
    EXPECT_EQ(Load(0), kLoadOk);
    EXPECT_EQ(Load(1), kLoadOk);
    ASSERT_NE(SpeakerSlot(1), nullptr);
    // The names tell whose files filled each slot. Finding "main" in slot 1 would mean the lookup
    // had returned speaker 0's files.
    EXPECT_STREQ(SpeakerSlot(0)->unitIndex.dbNames[0], "main");
    EXPECT_STREQ(SpeakerSlot(1)->unitIndex.dbNames[0], "other");
    // Speaker 0 keeps reading its own open files after the directory was rebased for speaker 1.
    DbFile* dat = SpeakerSlot(0)->speechDataFiles[0];
    // Built a second time for comparison, so this relies on CompleteVoice() giving the same bytes
    // on each call.
    std::vector<uint8_t> expected = CompleteVoice()["data-lunara/P22/dat/main.dat"];
    std::vector<uint8_t> got(expected.size());
    // Offset 0 means the start of main.dat, not of the container around it. With an item size of 1
    // the returned count equals the number of bytes.
    EXPECT_EQ(ReadDbFileAt(dat, 0, kFromStart, got.data(), 1, static_cast<int>(got.size())),
              static_cast<int>(got.size()));
    EXPECT_EQ(got, expected);
    EXPECT_EQ(QX_UNLOADTTS_XLU(0, 0), 1);
    EXPECT_TRUE(EngineInitialised) << "speaker 1 still holds the common data";
    EXPECT_EQ(QX_UNLOADTTS_XLU(1, 0), 1);
    EXPECT_FALSE(EngineInitialised);
}

TEST_F(LoadTest, LoadWithoutDataPathReadsNoContainer) {
    // Even a container at "../" relative to the working directory is not read.
    EXPECT_EQ(QX_LOADTTS_XLU(nullptr, 0, nullptr, 0), kLoadTagger);
    EXPECT_STREQ(DataPath, "../");
    EXPECT_STREQ(FixedDbPath, "../fixed_db/");
    EXPECT_EQ(DbDirectoryCount, 0);
    // Called again without an unload: an empty path is treated like a null one, and the earlier
    // failure does not turn the result into kLoadOtherPath.
    EXPECT_EQ(QX_LOADTTS_XLU(nullptr, 0, "", 0), kLoadTagger);
}

TEST_F(LoadTest, DataPathTooLongIsRefused) {
    std::string longPath(600, 'a');
    EXPECT_EQ(QX_LOADTTS_XLU(nullptr, 0, longPath.c_str(), 0), kLoadTagger);
    // 511 characters and the terminator take 512 bytes; the added '/' would need a 513th.
    std::string exact(511, 'b');  // fits, but not with its trailing '/'
    EXPECT_EQ(QX_LOADTTS_XLU(nullptr, 0, exact.c_str(), 0), kLoadTagger);
    // The embedded call gets a file path, but the folder left after splitting off "x.qxdb2" is
    // still over 600 characters long.
    EXPECT_EQ(QX_LOADTTS_EMB_XLU(nullptr, 0, (longPath + "/x.qxdb2").c_str(), 0, 0, 0, 0, 0), kLoadTagger);
}

TEST_F(LoadTest, EmbeddedLoadSplitsTheContainerPath) {
    FileSet files = CompleteVoice();
    std::vector<qxdata::ContainerEntry> entries;
    for (auto& [name, bytes] : files) entries.push_back({name, bytes});
    // The name passed as the last argument differs from the file really written, and the load must
    // succeed all the same: the data is found through the path given to the load call.
    ASSERT_TRUE(qxdata::WriteContainer(dir.file("voice.bin"), entries, 1, "somewhere/else.qxdb2"));
    EXPECT_EQ(QX_LOADTTS_EMB_XLU(nullptr, 0, dir.file("voice.bin").c_str(), 0, 0, 0, 0, 0), kLoadOk);
    EXPECT_STREQ(DataPath, dir.path().c_str());
}

TEST_F(LoadTest, DatabaseSizeSumsDistinctFiles) {
    int size = 0;
    EXPECT_EQ(QX_GetDBSize_XLU(&size, 0), -1);
    FileSet files = CompleteVoice();
    ASSERT_TRUE(WriteVoiceContainer(dir.path(), files));
    ASSERT_EQ(Load(), kLoadOk);
    int64_t common = 0, speaker = 0;
    for (auto& [name, bytes] : files) {
        // rfind(prefix, 0) == 0 tests whether the name starts with the prefix. Files outside both
        // folders, such as db_build.date, are not part of the expected size.
        if (name.rfind("data-common/", 0) == 0) common += static_cast<int64_t>(bytes.size());
        if (name.rfind("data-lunara/", 0) == 0) speaker += static_cast<int64_t>(bytes.size());
    }
    EXPECT_EQ(QX_GetDBSize_XLU(&size, 0), 1);
    EXPECT_EQ(size, common + speaker);
    // Speaker 1 is not loaded, which gives the same -1 as a null result pointer.
    EXPECT_EQ(QX_GetDBSize_XLU(&size, 1), -1);
    EXPECT_EQ(QX_GetDBSize_XLU(nullptr, 0), -1);
}

std::vector<int> g_progress;
// The observer is set as a plain function, so it has no test object to write to and collects the
// percentages in a global, which the test clears first.
void RecordProgress(int, void*, int percent) { g_progress.push_back(percent); }

TEST_F(LoadTest, ProgressCheckpointsInOrder) {
    ASSERT_TRUE(WriteVoiceContainer(dir.path(), CompleteVoice()));
    g_progress.clear();
    SetLoadProgressObserver(RecordProgress);
    ASSERT_EQ(Load(), kLoadOk);
    // Compares the whole list, so a missing, repeated or reordered checkpoint fails as well as a
    // wrong value.
    EXPECT_EQ(g_progress, (std::vector<int>{0, 10, 20, 30, 35, 40, 50, 60, 70, 80, 100}));
}

TEST_F(LoadTest, HistoryModeChangesOnlyWhileNothingIsLoaded) {
    ASSERT_TRUE(WriteVoiceContainer(dir.path(), CompleteVoice()));
    QX_SetUnitSelectHistoryMode_XLU(1);
    EXPECT_EQ(UnitHistoryMode, 1);
    ASSERT_EQ(Load(), kLoadOk);
    QX_SetUnitSelectHistoryMode_XLU(0);
    EXPECT_EQ(UnitHistoryMode, 1);
    UnloadAll();
    // 256 is 0x100 and its low byte is 0. The mode was 1 before, so reading 0 shows both that the
    // change was accepted and that the higher bits were dropped.
    QX_SetUnitSelectHistoryMode_XLU(256);  // only the low byte counts
    EXPECT_EQ(UnitHistoryMode, 0);
}

// Malformed containers: each ends in a load code, never in a crash or a stray read.
TEST_F(LoadTest, MalformedContainersAreRefused) {
    // Gives each case a fresh valid container, so that the defect added by spoil is the only one.
    // EXPECT is used because ASSERT cannot appear in a function that returns a value.
    auto wellFormed = [] {
        std::vector<qxdata::ContainerEntry> entries;
        for (auto& [name, bytes] : CompleteVoice()) entries.push_back({name, bytes});
        qxdata::RawContainer raw;
        EXPECT_TRUE(qxdata::BuildRawContainer(entries, 0x11, "tts_single_db.qxdb2", raw));
        return raw;
    };
    struct Case {
        const char* label;
        // Changes the container before it is serialised. The lambdas capture nothing, which lets
        // them convert to this plain function pointer.
        void (*spoil)(qxdata::RawContainer&);
        size_t cutBytes;  // bytes cut from the end of the image
    };
    const Case cases[] = {
        {"truncated inside the directory", [](qxdata::RawContainer& r) { r.tail.clear(); }, 700},
        {"truncated header", [](qxdata::RawContainer& r) { r.rows.clear(); r.tail.clear(); r.reserved.clear(); }, 0},
        {"129 rows",
         [](qxdata::RawContainer& r) {
             while (r.rows.size() < 129) r.rows.push_back(r.rows.back());
             // The count is a field of its own, so adding rows does not change it. Raising both
             // keeps them in agreement and leaves the excess over 128 rows as the only defect.
             r.rowCount = 129;
         },
         0},
        {"negative row count", [](qxdata::RawContainer& r) { r.rowCount = -1; }, 0},
        {"name length 256", [](qxdata::RawContainer& r) { r.nameLength = 256; }, 0},
        {"name without terminator",
         [](qxdata::RawContainer& r) { r.rows[3].name = std::vector<uint8_t>(600, 'n'); },
         0},
        {"file field without terminator",
         [](qxdata::RawContainer& r) { r.rows[0].file = std::vector<uint8_t>(512, 'f'); },
         0},
        {"slice past the end of the file",
         [](qxdata::RawContainer& r) {
             // Adds 1,048,576 bytes to each size and leaves the offsets alone, so the slices start
             // in the right place but end too late.
             for (auto& row : r.rows) row.size += 1 << 20;
         },
         0},
        {"negative offsets",
         [](qxdata::RawContainer& r) {
             for (auto& row : r.rows) row.offset = -row.offset;
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir d;
        qxdata::RawContainer raw = wellFormed();
        c.spoil(raw);
        std::vector<uint8_t> image = qxdata::SerializeRawContainer(raw);
        // The label is a char pointer; wrapping one side in std::string compares the text instead
        // of the addresses.
        if (c.label == std::string("truncated header")) image.resize(7);
        // The sizes are unsigned, so subtracting 700 from a shorter image would wrap to a huge
        // value. Such an image is emptied instead.
        if (c.cutBytes) image.resize(image.size() > c.cutBytes ? image.size() - c.cutBytes : 0);
        ASSERT_TRUE(WriteFile(d.file("tts_single_db.qxdb2"), image));
        EXPECT_EQ(QX_LOADTTS_XLU(nullptr, 0, d.path().c_str(), 0), kLoadTagger);
        // Whatever the file claims, the count must stay within the 128 rows allowed, even right
        // after a refused load.
        EXPECT_LE(DbDirectoryCount, 128);
        UnloadAll();
    }
}

}  // namespace
