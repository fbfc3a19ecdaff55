// The file layer over the container directory and over plain files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/records.h"
#include "qxtts.h"
#include "runtime/db_directory.h"
#include "runtime/db_file.h"
#include "runtime/wrapped_file.h"
#include "test_support.h"
#include "writer/container_writer.h"
#include "writer/wrapped_writer.h"

using namespace qxtest;

namespace {

// A container with a few named slices, its directory read for speaker 0.
class ContainerFileTest : public ::testing::Test {
protected:
    // The directory is global, so state from earlier tests is dropped first. Rows keep the order
    // of the entries, which makes cepdist.tbl row 0 and puts the lunara dblist.idx ahead of the
    // tovami one. Lookups below depend on that order.
    void SetUp() override {
        UnloadAll();
        std::vector<uint8_t> hundred(100);
        // Each byte equals its own offset, so the first byte of a read tells where the read
        // started.
        for (int i = 0; i < 100; ++i) hundred[i] = static_cast<uint8_t>(i);
        std::vector<qxdata::ContainerEntry> entries = {
            {"/build/data-lunara/P22/ttsdata/dist_tbl/cepdist.tbl", hundred},
            {"/build/data-common/dict-xlu/neighbour", Bytes("NEIGHBOUR BYTES")},
            {"/build/data-lunara/P22/dblist.idx", Bytes("lunara list")},
            {"/build/data-tovami/P22/dblist.idx", Bytes("tovami list")},
            {"/build/data-common/dict-xlu/wrapped.txt", qxdata::WrapBytes(Bytes("plain text"), kTag, 5)},
        };
        ASSERT_TRUE(qxdata::WriteContainer(dir.file("tts_single_db.qxdb2"), entries, 0x42,
                                           "/build/tts_single_db.qxdb2"));
        // Speaker 0 rebases the lunara rows on the data path, while the tovami row keeps its whole
        // stored name behind it.
        ASSERT_TRUE(ReadDbDirectory(dir.path().c_str(), "", 0));
        ASSERT_EQ(DbDirectoryCount, 5);
    }
    // The rows are global and would otherwise stay visible to later tests.
    void TearDown() override { ClearDbDirectory(); }

    // Returns exactly the bytes that were read, so a short read shows as a shorter string; a
    // negative result counts as none. Elements of one byte make the element count equal to the
    // byte count.
    std::string Read(DbFile* f, int32_t offset, int whence, int count) {
        std::string out(static_cast<size_t>(count), '\0');
        int got = ReadDbFileAt(f, offset, whence, out.data(), 1, count);
        out.resize(static_cast<size_t>(got < 0 ? 0 : got));
        return out;
    }

    static constexpr uint8_t kTag[3] = {'Q', 'X', 'W'};
    TempDir dir;
};

// The folders of the requested path play no part when only one row has that base name. The size is
// that of the slice, not of the container file. A path without a separator finds nothing, in
// keeping with GetBaseName, which returns an empty name for it.
TEST_F(ContainerFileTest, BaseNameLookupIgnoresCaseAndFolders) {
    DbFile* f = OpenDbFile("/anywhere/else/Cepdist.TBL", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->size, 100);
    EXPECT_EQ(f->inContainer, 1);
    EXPECT_EQ(f->directoryRow, 0);
    CloseDbFile(f);
    EXPECT_EQ(OpenDbFile("/x/missing.tbl", "rb"), nullptr);
    EXPECT_EQ(OpenDbFile("no-separator", "rb"), nullptr);
}

// Two rows share the name dblist.idx. A row whose full path matches wins, and that comparison
// ignores case as well; without one, the first stored row is taken, here the lunara list.
TEST_F(ContainerFileTest, SharedBaseNamePrefersTheExactPath) {
    // Rebased for speaker 1, the tovami rows carry the data path; lunara rows keep their stored path.
    ASSERT_TRUE(ReadDbDirectory(dir.path().c_str(), "", 1));
    struct Case {
        std::string path;
        const char* content;
    };
    const Case cases[] = {
        {dir.path() + "data-tovami/P22/dblist.idx", "tovami list"},
        {dir.path() + "DATA-TOVAMI/p22/DBLIST.IDX", "tovami list"},
        {"/somewhere/dblist.idx", "lunara list"},  // no exact row: the first with the base name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        DbFile* f = OpenDbFile(c.path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        // Asking for 64 bytes of an 11-byte slice also shows that the read ends with the slice and
        // does not run into the next entry.
        EXPECT_EQ(Read(f, 0, kFromStart, 64), c.content);
        CloseDbFile(f);
    }
}

// The steps share one open file and must run in this order, since some continue from the position
// the last one left. The second step reads 90 to 93, so the third starts at 94 and ends at 96,
// where the fourth begins. The read from 95 stops at 100, leaving nothing for the step after it.
TEST_F(ContainerFileTest, ReadsStayInsideTheSlice) {
    DbFile* f = OpenDbFile("cepdist/cepdist.tbl", "rb");
    ASSERT_NE(f, nullptr);
    struct Step {
        int32_t offset;
        int whence;
        int count;
        int firstByte;  // -1: nothing read
        int bytes;
    };
    const Step steps[] = {
        {10, kFromEnd, 4, 90, 4},     // counts back from the end
        {-10, kFromEnd, 4, 90, 4},    // so does a negative offset
        {0, kFromCurrent, 2, 94, 2},  // continues where the last read ended
        {96, kFromStart, 2, 96, 2},   // equal to the current position: no seek, same result
        {95, kFromStart, 50, 95, 5},  // a read past the end is short: no neighbour bytes
        {0, kFromCurrent, 4, -1, 0},  // at the end nothing is left
        {101, kFromStart, 1, -1, 0},  // past the end
        {-1, kFromStart, 1, -1, 0},   // before the start
        {7, 9, 1, 7, 1},              // any other whence counts from the start
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "offset " << s.offset << " whence " << s.whence);
        std::string got = Read(f, s.offset, s.whence, s.count);
        ASSERT_EQ(static_cast<int>(got.size()), s.bytes);
        if (s.bytes) {
            EXPECT_EQ(static_cast<uint8_t>(got[0]), s.firstByte);
        }
        // The neighbour entry is stored right after this one, so a read that crossed the end would
        // bring its text in.
        EXPECT_EQ(got.find("NEIGHBOUR"), std::string::npos);
    }
    // Elements that do not fit whole are not read.
    int32_t words[30];
    // From offset 90 ten bytes are left: two elements of four bytes fit, and the last two bytes
    // are not delivered as part of a third.
    EXPECT_EQ(ReadDbFileAt(f, 90, kFromStart, words, 4, 30), 2);
    CloseDbFile(f);
}

// An open file has to hold its own slice position and size. If reads went back to the directory
// row, they would fail once the rows are cleared.
TEST_F(ContainerFileTest, OpenFilesKeepTheirSliceWhenTheDirectoryChanges) {
    DbFile* f = OpenDbFile("x/cepdist.tbl", "rb");
    ASSERT_NE(f, nullptr);
    ClearDbDirectory();
    EXPECT_EQ(Read(f, 3, kFromStart, 2), std::string("\x03\x04", 2));
    CloseDbFile(f);
}

// A mode that allows writing still opens the entry, so the refusal comes from the write, which
// reports 0 elements. Byte 0 holds 0 and the junk is 9, so a write that got through would show in
// the read that follows.
TEST_F(ContainerFileTest, ContainerEntriesAreNeverWritten) {
    const uint8_t before = 0;
    DbFile* f = OpenDbFile("x/cepdist.tbl", "rb+");
    ASSERT_NE(f, nullptr);
    uint8_t junk[4] = {9, 9, 9, 9};
    EXPECT_EQ(WriteDbFileAt(f, 0, kFromStart, junk, 1, 4), 0);
    EXPECT_EQ(static_cast<uint8_t>(Read(f, 0, kFromStart, 1)[0]), before);
    CloseDbFile(f);
}

TEST_F(ContainerFileTest, DistinctSizesCountOnce) {
    // The totals are global and add up over files opened earlier, so they start from zero here.
    ResetRunningDbSize();
    for (const char* name : {"a/cepdist.tbl", "b/cepdist.tbl", "a/neighbour", "a/dblist.idx"}) {
        DbFile* f = OpenDbFile(name, "rb");
        ASSERT_NE(f, nullptr) << name;
        CloseDbFile(f);
    }
    // cepdist twice counts once; both dblist files have 11 bytes, and only one was opened.
    EXPECT_EQ(DbSizeTable.distinctCount, 3);
    // The three distinct sizes add up to 126; the second opening of the 100-byte file adds
    // nothing.
    EXPECT_EQ(DbSizeTable.runningTotal, 100 + 15 + 11);
    // Read for speaker 0, the tovami row keeps its whole stored name after the data path.
    std::string tovami = dir.path() + "/build/data-tovami/P22/dblist.idx";
    // The table knows files by size alone, so this second 11-byte file leaves the total at 126.
    DbFile* f = OpenDbFile(tovami.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    CloseDbFile(f);
    EXPECT_EQ(DbSizeTable.runningTotal, 100 + 15 + 11) << "a different file of an equal size counts once";
}

// The length comes back through the pointer, and the text is built from it rather than from a
// terminator. The caller owns the returned buffer and releases it with free.
TEST_F(ContainerFileTest, WrappedDataFileIsUnwrapped) {
    int length = 0;
    char* text = LoadWrappedDBFile("q/wrapped.txt", &length, 1);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text, static_cast<size_t>(length)), "plain text");
    free(text);
}

// Each accepted mode has a 'b' in it; text modes, an unknown letter and an empty mode yield no
// file.
TEST(DbFileModes, OnlyBinaryModesAreAccepted) {
    TempDir d;
    struct Case {
        const char* mode;
        bool opens;
    };
    const Case cases[] = {
        {"r", false}, {"rt", false}, {"r+", false}, {"w", false}, {"wt", false}, {"w+", false},
        {"a", false}, {"a+", false}, {"x", false},  {"", false},  {"wb", true},  {"wb+", true},
        {"ab", true}, {"ab+", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        DbFile* f = OpenDbFile(d.file("out.bin").c_str(), c.mode);
        EXPECT_EQ(f != nullptr, c.opens);
        // All rows use the same path, so the file is closed before the next mode opens it.
        if (f) CloseDbFile(f);
    }
    // An accepted mode does not help when the path is empty or null.
    EXPECT_EQ(OpenDbFile("", "wb"), nullptr);
    EXPECT_EQ(OpenDbFile(nullptr, "wb"), nullptr);
}

// A file opened for writing is an ordinary file on disk, outside the container, and can be written
// and read through one handle when the mode has a '+'.
TEST(DbFileModes, WrittenFileIsAPlainFile) {
    TempDir d;
    DbFile* f = OpenDbFile(d.file("plain.bin").c_str(), "wb+");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->inContainer, 0);
    EXPECT_EQ(WriteDbFileAt(f, 0, kFromStart, "abcdef", 1, 6), 6);
    // Four zeroed bytes for a read of three leave a terminator in place for the string comparison.
    char back[4] = {0};
    EXPECT_EQ(ReadDbFileAt(f, 2, kFromStart, back, 1, 3), 3);
    EXPECT_STREQ(back, "cde");
    CloseDbFile(f);
    // Compared after closing, because written data may still sit in a buffer while the file is
    // open.
    EXPECT_EQ(ReadFile(d.file("plain.bin")), Bytes("abcdef"));
}

// The name is what follows the last separator, and both kinds of slash count, even mixed in one
// path. Without a separator the result is empty, not the whole path, so a bare file name has no
// base name here.
TEST(DbFilePaths, BaseNames) {
    struct Case {
        const char* path;
        const char* base;
    };
    const Case cases[] = {
        {"abc", ""}, {"a\\b/c.idx", "c.idx"}, {"a/b\\c.idx", "c.idx"}, {"/x/", ""}, {"", ""}, {"\\y", "y"},
    };
    for (const Case& c : cases) EXPECT_STREQ(GetBaseName(c.path), c.base) << c.path;
}

// Four-byte integers end up with their highest byte first: 1 is stored as 0, 0, 0, 1. Single bytes
// have nothing to swap, and the 12-byte element keeps its order. The return value counts elements,
// so the three calls give 2, 3 and 1 for 8, 3 and 12 bytes.
TEST(DbFilePlain, SwappedWritesReverseEachElement) {
    TempDir d;
    DbFile* f = OpenPlainFile(d.file("swapped.bin").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    int32_t words[2] = {1, 2};
    EXPECT_EQ(WriteSwappedFile(words, 4, 2, f), 2);
    EXPECT_EQ(WriteSwappedFile("xyz", 1, 3, f), 3);
    uint8_t twelve[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(WriteSwappedFile(twelve, 12, 1, f), 1);
    ClosePlainFile(f);
    std::vector<uint8_t> expected = {0, 0, 0, 1, 0, 0, 0, 2, 'x', 'y', 'z', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(ReadFile(d.file("swapped.bin")), expected);
}

// Whatever stands before the data folder is cut off, so "/build/tree/data-common/dict-xlu/hashidx"
// becomes "data-common/dict-xlu/hashidx" behind the data path. The speaker decides whether a
// lunara row is cut: for speaker 1 it keeps "/build/" in its name. "loose/name.bin" has no folder
// to cut at and is appended whole.
TEST(DbDirectoryRebase, NamesAreRebasedOnTheDataPath) {
    TempDir d;
    std::vector<qxdata::ContainerEntry> entries = {
        {"/build/data-lunara/P22/dat/x.dat", Bytes("x")},
        {"/build/tree/data-common/dict-xlu/hashidx", Bytes("h")},
        {"/old/db_build.date", Bytes("d")},
        {"loose/name.bin", Bytes("n")},
    };
    ASSERT_TRUE(qxdata::WriteContainer(d.file("tts_single_db.qxdb2"), entries, 1, "/build/tts_single_db.qxdb2"));
    struct Case {
        int speaker;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {0, {"data-lunara/P22/dat/x.dat", "data-common/dict-xlu/hashidx", "db_build.date", "loose/name.bin"}},
        {1, {"/build/data-lunara/P22/dat/x.dat", "data-common/dict-xlu/hashidx", "db_build.date", "loose/name.bin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speaker);
        ASSERT_TRUE(ReadDbDirectory(d.path().c_str(), "", c.speaker));
        ASSERT_EQ(DbDirectoryCount, 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(DbDirectory[i].name, d.path() + c.names[static_cast<size_t>(i)]);
            EXPECT_EQ(DbDirectory[i].file, d.path() + "tts_single_db.qxdb2");
        }
    }
    // A missing container keeps the rows; a host-named container file replaces the file field.
    ASSERT_TRUE(ReadDbDirectory(d.path().c_str(), "other.qxdb2", 0));
    EXPECT_EQ(DbDirectoryCount, 4);
    EXPECT_EQ(DbDirectory[0].file, d.path() + "other.qxdb2");
    ClearDbDirectory();
}

// The stored name has 490 characters and the writer takes it; the data path in front makes it too
// long. The read then fails and leaves no rows, rather than keeping a shortened name.
TEST(DbDirectoryRebase, NameThatNoLongerFitsEmptiesTheDirectory) {
    TempDir d;
    std::string longName = "/" + std::string(480, 'n') + "/file.bin";
    ASSERT_TRUE(qxdata::WriteContainer(d.file("tts_single_db.qxdb2"), {{longName, Bytes("x")}}, 0));
    EXPECT_FALSE(ReadDbDirectory(d.path().c_str(), "", 0));
    EXPECT_EQ(DbDirectoryCount, 0);
}

}  // namespace

// Positioned reads of a slice many pages long, after one another in an order that
// reuses, evicts and straddles cached pages, return the slice's own bytes.
TEST(DbFileLongSlice, ScatteredReadsReturnTheSliceBytes) {
    UnloadAll();
    TempDir dir;
    constexpr int kSize = 300000;
    std::vector<uint8_t> data(kSize);
    // The pattern does not repeat with the page size, so a page served from the wrong place is
    // noticed: byte 0 is 0, while byte 65536, sixteen pages on, is 185.
    for (int i = 0; i < kSize; ++i) data[i] = static_cast<uint8_t>((i * 7 + i / 251) % 251);
    std::vector<qxdata::ContainerEntry> entries = {
        {"/build/data-common/dict-xlu/before", Bytes("ODD LENGTH HEAD")},  // the slice starts off a page
        {"/build/data-common/dict-xlu/long.tbl", data},
        {"/build/data-common/dict-xlu/after", Bytes("TAIL")},
    };
    ASSERT_TRUE(qxdata::WriteContainer(dir.file("tts_single_db.qxdb2"), entries, 0x42, "/build/tts_single_db.qxdb2"));
    ASSERT_TRUE(ReadDbDirectory(dir.path().c_str(), "", 0));
    DbFile* f = OpenDbFile("x/long.tbl", "rb");
    // A second handle on the same slice checks that the two files do not disturb each other's
    // position or data.
    DbFile* g = OpenDbFile("x/long.tbl", "rb");
    ASSERT_NE(f, nullptr);
    ASSERT_NE(g, nullptr);
    struct Step {
        int32_t offset;
        int count;
    };
    const Step steps[] = {
        {0, 16},        {4090, 12},          {4096 * 16, 40},   {0, 16},          // same slot, other page
        {4000, 9000},   {100000, 20000},     {4096 * 17 - 3, 6}, {kSize - 5, 20},  // long, straddling, end
        {kSize - 9000, 9000}, {12345, 1},    {4096 * 33, 4096}, {4096 * 16 + 1, 40},
    };
    // Each step runs on both handles in turn, so the second read may find pages the first has just
    // brought in and must return the same bytes.
    for (const Step& s : steps) {
        for (DbFile* file : {f, g}) {
            SCOPED_TRACE(testing::Message() << "offset " << s.offset << " count " << s.count);
            std::vector<uint8_t> got(static_cast<size_t>(s.count), 0xEE);
            const int n = ReadDbFileAt(file, s.offset, kFromStart, got.data(), 1, s.count);
            // Near the end fewer bytes are left than asked for: the step at kSize - 5 wants 20 and
            // gets 5.
            const int expected = std::min(s.count, kSize - s.offset);
            ASSERT_EQ(n, expected);
            EXPECT_TRUE(std::equal(got.begin(), got.begin() + n, data.begin() + s.offset));
            // The position counts from the start of the container file, so the slice offset is
            // taken off first. After 12 bytes from 4090 the difference is 4102.
            EXPECT_EQ(file->position - file->sliceOffset, s.offset + n);
        }
    }
    // Reading on from the current position continues the slice.
    uint8_t next[3];
    // Reading one byte at 100 moves the position to 101, where the next read must begin.
    ASSERT_EQ(ReadDbFileAt(f, 100, kFromStart, next, 1, 1), 1);
    ASSERT_EQ(ReadDbFileAt(f, 0, kFromCurrent, next, 1, 3), 3);
    EXPECT_TRUE(std::equal(next, next + 3, data.begin() + 101));
    CloseDbFile(f);
    CloseDbFile(g);
    // This test has no fixture to clear the global rows for it.
    ClearDbDirectory();
}
