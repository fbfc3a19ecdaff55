// Data writer: container layout, container reader checks, wrapped files, folder
// packing and the unpack name check.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "writer/container_folder.h"
#include "writer/container_reader.h"
#include "writer/container_writer.h"
#include "writer/file_util.h"
#include "writer/wrapped_writer.h"

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using qxdata::ContainerEntry;
using qxdata::ContainerRow;

// A fresh, empty folder for the running test, removed again when it ends.
struct ScratchDir {
    fs::path path;
    ScratchDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id together keep tests that run at the same time in
        // separate folders.
        path = fs::temp_directory_path() / ("qxdata_" + std::string(info->test_suite_name()) + "_" +
                                            info->name() + "_" + std::to_string(::getpid()));
        // An earlier run that was killed may have left a folder under the same name, since process
        // ids are reused. Its files would upset the tests that list or compare whole folders.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchDir() {
        // The overload with an error code does not throw on a file system error. An exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A 512-byte name field: head, then pad up to the end.
Bytes Field(const Bytes& head, uint8_t pad) {
    // head must not be longer than 512 bytes, because the copy does not check the room. The
    // padding has to be given as stored, that is, already shifted by the key.
    Bytes field(512, pad);
    std::copy(head.begin(), head.end(), field.begin());
    return field;
}

// Copies the bytes from "from" up to, but not including, from + length. The range must lie inside
// the image, as the iterators are not checked.
Bytes Slice(const Bytes& image, size_t from, size_t length) {
    return Bytes(image.begin() + from, image.begin() + from + length);
}

Bytes ReadFile(const fs::path& path) {
    Bytes bytes;
    // EXPECT is used because ASSERT can only stand in a function that returns void. A failed read
    // is therefore recorded and the caller goes on to compare whatever bytes there are.
    EXPECT_TRUE(qxdata::ReadWholeFile(path.string(), bytes)) << path;
    return bytes;
}

TEST(ContainerImage, LayoutByteForByte) {
    // 'x' + 7 = 0x7F and 0xFA + 7 wraps to 0x01.
    const std::vector<ContainerEntry> entries = {{"ab", {1, 2, 3}}, {"x\xFA", {0xFE}}};
    const Bytes image = qxdata::BuildContainerImage(entries, 7, "c.qxdb2");

    // header 12 + reserved 512 + 2 rows of 1032, then 3 + 1 slice bytes.
    ASSERT_EQ(image.size(), 2592u);
    // Three little-endian 32-bit numbers: 2 rows, a name field length of 0x200 = 512, and the key
    // 7.
    EXPECT_EQ(Slice(image, 0, 12), (Bytes{2, 0, 0, 0, 0x00, 0x02, 0, 0, 7, 0, 0, 0}));
    // The reserved block stays zero; the key is applied to the name fields and not to this block.
    EXPECT_EQ(Slice(image, 12, 512), Bytes(512, 0));

    const Bytes storedFile = Field({'j', '5', 'x', 0x7F, 'k', 'i', '9'}, 7);  // "c.qxdb2" + 7
    // The terminator and the padding are zeros before the shift, so with key 7 they are stored as
    // 7, and the field is a run of sevens after its name.
    EXPECT_EQ(Slice(image, 524, 512), Field({'h', 'i'}, 7));
    EXPECT_EQ(Slice(image, 1036, 512), storedFile);
    // 0x0A1C is 2588 = 12 + 512 + 2 * 1032, the first byte after the directory. Each row takes
    // 1032 bytes: two fields of 512 and two numbers of 4.
    EXPECT_EQ(Slice(image, 1548, 8), (Bytes{0x1C, 0x0A, 0, 0, 3, 0, 0, 0}));  // offset 2588, size 3
    EXPECT_EQ(Slice(image, 1556, 512), Field({0x7F, 0x01}, 7));
    EXPECT_EQ(Slice(image, 2068, 512), storedFile);
    // The slices follow each other without a gap, so the second offset is 2588 + 3 = 2591.
    EXPECT_EQ(Slice(image, 2580, 8), (Bytes{0x1F, 0x0A, 0, 0, 1, 0, 0, 0}));  // offset 2591, size 1
    // File contents are stored as they are. Only the names in the directory are shifted.
    EXPECT_EQ(Slice(image, 2588, 4), (Bytes{1, 2, 3, 0xFE}));
}

TEST(ContainerImage, EmptyContainerIsHeaderAndReservedBlock) {
    const Bytes image = qxdata::BuildContainerImage({}, 0);
    ASSERT_EQ(image.size(), 524u);
    EXPECT_EQ(Slice(image, 0, 12), (Bytes{0, 0, 0, 0, 0x00, 0x02, 0, 0, 0, 0, 0, 0}));
    // Starts with a leftover row, so the parser has to clear the vector even when the container
    // has no rows.
    std::vector<ContainerRow> rows = {ContainerRow{}};
    EXPECT_TRUE(qxdata::ParseContainerImage(image, rows));
    EXPECT_TRUE(rows.empty());
}

TEST(ContainerImage, NameBytesAreShiftedByTheKeysLowByte) {
    // The shift is an addition modulo 256. With key 255, 'a' becomes 97 + 255 - 256 = 96, the
    // backquote; with key -2 the low byte is 0xFE = 254, and 97 + 254 - 256 = 95 gives the
    // underscore. The header keeps all four bytes of the key.
    struct Case {
        int32_t key;
        uint8_t plain;
        uint8_t stored;       // first name byte
        uint8_t storedPad;    // a padding byte after the terminator
        Bytes keyField;
    };
    const Case cases[] = {
        {0, 'a', 'a', 0x00, {0, 0, 0, 0}},
        {7, 'a', 'h', 0x07, {7, 0, 0, 0}},
        {7, 0xFA, 0x01, 0x07, {7, 0, 0, 0}},
        {255, 'a', '`', 0xFF, {0xFF, 0, 0, 0}},
        {0x107, 'a', 'h', 0x07, {7, 1, 0, 0}},  // only the low byte scrambles
        {-2, 'a', '_', 0xFE, {0xFE, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.key) + " byte " + std::to_string(c.plain));
        qxdata::RawContainer raw;
        ASSERT_TRUE(qxdata::BuildRawContainer({{std::string(1, char(c.plain)), {9}}}, 0, "f", raw));
        // The container is built with key 0 and the key is changed before serialising. The names
        // are thus still plain in the RawContainer, and SerializeRawContainer shifts them by the
        // key it finds there.
        raw.key = c.key;
        const Bytes image = qxdata::SerializeRawContainer(raw);
        EXPECT_EQ(Slice(image, 8, 4), c.keyField);
        // 524 = 12 + 512 is the first byte of the first row's name. The name is one byte long, so
        // 525 holds its shifted terminator and 524 + 511 the last byte of the field.
        EXPECT_EQ(image[524], c.stored);
        EXPECT_EQ(image[525], c.storedPad);
        EXPECT_EQ(image[524 + 511], c.storedPad);

        std::vector<ContainerRow> rows;
        int32_t key = 0;
        // The error text is optional and left out here. The key must come back whole, so 0x107 and
        // -2 are not cut down to their low byte.
        ASSERT_TRUE(qxdata::ParseContainerImage(image, rows, nullptr, &key));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].name, std::string(1, char(c.plain)));
        EXPECT_EQ(rows[0].file, "f");
        EXPECT_EQ(key, c.key);
    }
}

TEST(ContainerImage, RefusesWhatTheDirectoryCannotHold) {
    // Makes n entries with distinct names and one byte each, so that the number of rows is the
    // only thing that can be refused.
    auto many = [](size_t n) {
        std::vector<ContainerEntry> entries;
        for (size_t i = 0; i < n; ++i) entries.push_back({"f" + std::to_string(i), {uint8_t(i)}});
        return entries;
    };
    struct Case {
        const char* what;
        std::vector<ContainerEntry> entries;
        std::string storedPath;
        bool ok;
    };
    // The limits are 128 rows and 511 bytes for a name or path, as the 512-byte field also needs
    // its terminator. A zero byte inside a name would end it early when read back. An entry must
    // have a name, but the container path may be empty.
    const Case cases[] = {
        {"128 rows", many(128), "c", true},
        {"129 rows", many(129), "c", false},
        {"511-byte name", {{std::string(511, 'n'), {1}}}, "c", true},
        {"512-byte name", {{std::string(512, 'n'), {1}}}, "c", false},
        {"empty name", {{"", {1}}}, "c", false},
        {"zero byte inside a name", {{std::string("a\0b", 3), {1}}}, "c", false},
        {"511-byte container path", {{"a", {1}}}, std::string(511, 'p'), true},
        {"512-byte container path", {{"a", {1}}}, std::string(512, 'p'), false},
        {"empty container path", {{"a", {1}}}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const Bytes image = qxdata::BuildContainerImage(c.entries, 3, c.storedPath, &error);
        // A refusal shows as an empty image together with an error text. The two cannot be
        // confused with success, since even a container without rows has 524 bytes.
        EXPECT_EQ(!image.empty(), c.ok);
        EXPECT_EQ(error.empty(), c.ok) << error;
        if (!c.ok) continue;
        std::vector<ContainerRow> rows;
        ASSERT_TRUE(qxdata::ParseContainerImage(image, rows, &error)) << error;
        ASSERT_EQ(rows.size(), c.entries.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].name, c.entries[i].name);
            EXPECT_EQ(rows[i].file, c.storedPath);
            ASSERT_EQ(rows[i].size, int32_t(c.entries[i].bytes.size()));
            EXPECT_EQ(Slice(image, rows[i].offset, rows[i].size), c.entries[i].bytes);
        }
    }
}

TEST(ContainerFile, WriteThenReadBack) {
    const ScratchDir scratch;
    const fs::path& dir = scratch.path;
    Bytes allBytes;
    // Every byte value occurs once, so a change to any of them on the way to the file and back
    // would be seen.
    for (int b = 0; b < 256; ++b) allBytes.push_back(uint8_t(b));
    // Absolute names are fine for writing and reading a container; they are refused only when it
    // is unpacked. The empty second entry takes no room, so the third starts at the same offset.
    const std::vector<ContainerEntry> entries = {
        {"/build/data-common/dict-xlu/hashidx", allBytes},
        {"data-lunara/P22/dat/x.dat", {}},
        {"/build/db_build.date", {'2', '0', '2', '4'}},
    };
    struct Case {
        const char* what;
        std::string storedPath;  // given to WriteContainer
        bool defaultsToOut;      // file field is the output path
    };
    const Case cases[] = {
        {"default container path", "", true},
        {"given container path", "/build/tts_single_db.qxdb2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder "sub" does not exist in the first round, so WriteContainer has to create it.
        // The second round writes over the same file.
        const std::string out = (dir / "sub" / "tts_single_db.qxdb2").string();
        std::string error;
        ASSERT_TRUE(qxdata::WriteContainer(out, entries, 0x5A, c.storedPath, &error)) << error;

        std::vector<ContainerRow> rows;
        int32_t key = -1;
        ASSERT_TRUE(qxdata::ReadContainer(out, rows, &error, &key)) << error;
        EXPECT_EQ(key, 0x5A);
        ASSERT_EQ(rows.size(), entries.size());
        // The directory of three rows ends at 12 + 512 + 3096 = 3620. With sizes 256, 0 and 4 the
        // offsets are 3620, 3876 and 3876, and the sum ends at 3880.
        int32_t expectedOffset = 12 + 512 + 3 * 1032;
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(entries[i].name);
            EXPECT_EQ(rows[i].name, entries[i].name);
            // An empty path given to WriteContainer is replaced by the output path, whereas
            // BuildContainerImage stores an empty path as it is.
            EXPECT_EQ(rows[i].file, c.defaultsToOut ? out : c.storedPath);
            EXPECT_EQ(rows[i].offset, expectedOffset);
            expectedOffset += int32_t(entries[i].bytes.size());
            Bytes slice;
            ASSERT_TRUE(qxdata::ReadContainerSlice(out, rows[i], slice, &error)) << error;
            EXPECT_EQ(slice, entries[i].bytes);
        }
        // The file must end with the last slice. This also shows that nothing of the file from the
        // first round remains behind the second.
        EXPECT_EQ(fs::file_size(out), uintmax_t(expectedOffset));
    }
}

TEST(ContainerReader, RefusesMalformedContainers) {
    // Base: two rows, the second an empty file whose slice sits at the very end.
    qxdata::RawContainer base;
    // The empty file's offset is 2588 + 3 = 2591, which is also the image size. An offset equal to
    // the end is valid as long as the size is 0.
    ASSERT_TRUE(qxdata::BuildRawContainer({{"a", {1, 2, 3}}, {"b", {}}}, 7, "c", base));
    using RawEdit = std::function<void(qxdata::RawContainer&)>;
    using ImageEdit = std::function<void(Bytes&)>;
    // Edits that do nothing fill the unused column, because calling an empty std::function throws.
    const RawEdit keepRaw = [](qxdata::RawContainer&) {};
    const ImageEdit keepImage = [](Bytes&) {};
    // A case can act at two stages: editRaw changes fields before they are serialised, and
    // editImage changes or cuts the finished bytes.
    struct Case {
        const char* what;
        RawEdit editRaw;
        ImageEdit editImage;
        bool ok;
    };
    // The image has 2591 bytes. An offset of 2592 lies one past the end, and a size of 1 at offset
    // 2591 runs one byte over. In the overflow case the 32-bit sum of offset and size would wrap
    // to -2 and seem to lie before the end, so it must not be computed that way. Dropping the last
    // byte cuts into the slice of row 0, the only one with contents.
    const Case cases[] = {
        {"unchanged", keepRaw, keepImage, true},
        {"name length 256", [](auto& r) { r.nameLength = 256; }, keepImage, false},
        {"name length 0", [](auto& r) { r.nameLength = 0; }, keepImage, false},
        {"row count 129", [](auto& r) { r.rowCount = 129; }, keepImage, false},
        {"row count -1", [](auto& r) { r.rowCount = -1; }, keepImage, false},
        {"row count beyond the rows present", [](auto& r) { r.rowCount = 3; }, keepImage, false},
        {"header cut short", keepRaw, [](Bytes& b) { b.resize(11); }, false},
        {"empty file", keepRaw, [](Bytes& b) { b.clear(); }, false},
        {"reserved block cut short", keepRaw, [](Bytes& b) { b.resize(12 + 511); }, false},
        {"directory cut short", keepRaw, [](Bytes& b) { b.resize(12 + 512 + 2 * 1032 - 1); }, false},
        {"name without terminator", [](auto& r) { r.rows[0].name.assign(512, 'a'); }, keepImage, false},
        {"file field without terminator", [](auto& r) { r.rows[1].file.assign(600, 'b'); }, keepImage, false},
        {"names not scrambled under key 7", [](auto& r) { r.scrambleNames = false; }, keepImage, false},
        {"offset past the end", [](auto& r) { r.rows[0].offset = 12 + 512 + 2 * 1032 + 4; }, keepImage, false},
        {"slice runs past the end", [](auto& r) { r.rows[1].size = 1; }, keepImage, false},
        {"negative offset", [](auto& r) { r.rows[0].offset = -1; }, keepImage, false},
        {"negative size", [](auto& r) { r.rows[0].size = -3; }, keepImage, false},
        {"offset plus size overflows int32",
         [](auto& r) { r.rows[0].offset = 0x7FFFFFFF; r.rows[0].size = 0x7FFFFFFF; }, keepImage, false},
        {"last slice cut short", keepRaw, [](Bytes& b) { b.pop_back(); }, false},
    };
    const ScratchDir scratch;
    const fs::path& dir = scratch.path;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case edits its own copy, so one case's damage does not reach the next.
        qxdata::RawContainer raw = base;
        c.editRaw(raw);
        Bytes image = qxdata::SerializeRawContainer(raw);
        c.editImage(image);

        std::vector<ContainerRow> rows;
        std::string error;
        EXPECT_EQ(qxdata::ParseContainerImage(image, rows, &error), c.ok) << error;
        // A refused container leaves no rows at all, not even those before the bad one.
        EXPECT_EQ(rows.size(), c.ok ? 2u : 0u);
        EXPECT_EQ(error.empty(), c.ok) << error;

        const fs::path file = dir / "container";
        // The same bytes then go through a file, and ReadContainer must reach the same verdict as
        // the parser in memory.
        ASSERT_TRUE(qxdata::WriteWholeFile(file.string(), image));
        // Without this the message from the parser would still be there, and the check below would
        // pass even if ReadContainer set none.
        error.clear();
        EXPECT_EQ(qxdata::ReadContainer(file.string(), rows, &error), c.ok) << error;
        EXPECT_EQ(rows.size(), c.ok ? 2u : 0u);
        EXPECT_EQ(error.empty(), c.ok) << error;
    }
}

TEST(ContainerReader, MissingFileIsAnError) {
    std::vector<ContainerRow> rows;
    std::string error;
    // The temporary ScratchDir lives until the end of the full expression, so during the call the
    // folder exists and only the file is missing.
    EXPECT_FALSE(qxdata::ReadContainer((ScratchDir().path / "absent.qxdb2").string(), rows, &error));
    EXPECT_FALSE(error.empty());
}

TEST(WrapBytes, Layout) {
    // The wrapped form is the tag, the payload with the key added to each byte, the key itself and
    // the tag again: seven bytes more than the payload. With key 2, 0xFF becomes 0x01. Tag and key
    // are not shifted, and a tag may contain a zero byte, so it cannot be handled as a C string.
    struct Case {
        const char* what;
        Bytes plain;
        uint8_t tag[3];
        uint8_t key;
        Bytes wrapped;
    };
    const Case cases[] = {
        {"payload shifted with wrap-around", {0x00, 0x41, 0xFF}, {'Q', 'X', 'W'}, 2,
         {'Q', 'X', 'W', 0x02, 0x43, 0x01, 0x02, 'Q', 'X', 'W'}},
        {"empty payload", {}, {'T', 'A', 'G'}, 9, {'T', 'A', 'G', 9, 'T', 'A', 'G'}},
        {"key 0 keeps the payload", {'a', 'b'}, {1, 2, 3}, 0, {1, 2, 3, 'a', 'b', 0, 1, 2, 3}},
        {"tag with a zero byte", {0x80}, {0, 1, 2}, 0x80, {0, 1, 2, 0x00, 0x80, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qxdata::WrapBytes(c.plain, c.tag, c.key), c.wrapped);
    }
}

TEST(SafeNames, OnlyNamesBelowTheOutputFolderPass) {
    struct Case {
        const char* name;
        bool safe;
    };
    // Both slashes count as separators, whatever the platform. ".." is refused as a whole part of
    // the path, even in "a/../b", which would stay inside the folder, but "a..b" and "..." are
    // ordinary names. A colon after a drive letter is refused, and so is a name that ends without
    // a file, such as "." or "dir/".
    const Case cases[] = {
        {"db_build.date", true},
        {"data-lunara/P22/dat/x.dat", true},
        {"data-common//dict-xlu/./hashidx", true},
        {"a..b/...", true},
        {"..hidden", true},
        {"", false},
        {"/build/data-common/dict-xlu/hashidx", false},
        {"\\build\\x", false},
        {"C:/xlu/x.dat", false},
        {"c:x.dat", false},
        {"..", false},
        {"../x", false},
        {"a/../b", false},
        {"a/..", false},
        {"a\\..\\b", false},
        {"..\\x", false},
        {".", false},
        {"./.", false},
        {"dir/", false},
        {"dir\\", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_EQ(qxdata::IsSafeRelativeName(c.name, &why), c.safe);
        // The reason must be given for each refusal and stay empty for a name that passes.
        EXPECT_EQ(why.empty(), c.safe) << why;
    }
}

TEST(FileUtil, ListsRegularFilesSortedBytewise) {
    const ScratchDir scratch;
    const fs::path& dir = scratch.path;
    // WriteWholeFile also creates the folders above a file, as "a/b/c" needs here.
    for (const char* f : {"b", "a/z", "a/b/c", "a b"}) ASSERT_TRUE(qxdata::WriteWholeFile((dir / f).string(), {}));
    // Folders are not listed themselves, so an empty one leaves no trace in the result.
    fs::create_directories(dir / "empty_folder");
    std::vector<std::string> files;
    ASSERT_TRUE(qxdata::ListFilesRecursive(dir.string(), files));
    // ' ' sorts before '/', so "a b" precedes the files of folder a.
    EXPECT_EQ(files, (std::vector<std::string>{"a b", "a/b/c", "a/z", "b"}));
    std::string error;
    // The path must be a folder. Listing a regular file is an error and not a list of one.
    EXPECT_FALSE(qxdata::ListFilesRecursive((dir / "b").string(), files, &error));
    EXPECT_FALSE(error.empty());
}

TEST(ContainerFolder, PrefixedName) {
    struct Case {
        const char* prefix;
        const char* relative;
        const char* name;
    };
    // Exactly one slash joins prefix and name, whether or not the prefix ends in one. An empty
    // prefix adds no slash, which would turn the name into an absolute one that unpacking refuses.
    const Case cases[] = {
        {"", "dict-xlu/hashidx", "dict-xlu/hashidx"},
        {"/build/data-common", "dict-xlu/hashidx", "/build/data-common/dict-xlu/hashidx"},
        {"/build/data-common/", "dict-xlu/hashidx", "/build/data-common/dict-xlu/hashidx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        EXPECT_EQ(qxdata::PrefixedName(c.prefix, c.relative), c.name);
    }
}

TEST(ContainerFolder, PackThenUnpackRestoresTheTree) {
    const ScratchDir scratch;
    const fs::path& dir = scratch.path;
    // The contents include zero bytes, 0xFF and an empty file, which text handling or a skipped
    // empty slice would lose.
    const std::vector<std::pair<std::string, Bytes>> files = {
        {"P22/dat/x.dat", {0, 1, 0xFF, 0}},
        {"P22/empty", {}},
        {"top", {'t'}},
    };
    for (const auto& f : files) ASSERT_TRUE(qxdata::WriteWholeFile((dir / "src" / f.first).string(), f.second));
    // The container is written inside the packed folder; packing twice must not
    // take the first container into the second.
    const std::string out = (dir / "src" / "packed.qxdb2").string();
    std::vector<std::string> packed;
    std::string error;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(qxdata::PackFolder((dir / "src").string(), out, 0x33, "data-lunara", "", &error, &packed))
            << error;
        // packed keeps its contents from the first round, so PackFolder has to replace the list
        // rather than add to it.
        EXPECT_EQ(packed, (std::vector<std::string>{"data-lunara/P22/dat/x.dat", "data-lunara/P22/empty",
                                                    "data-lunara/top"}));
    }
    // This works because the prefix "data-lunara" is relative. Names under an absolute prefix can
    // be packed but would be refused here.
    ASSERT_TRUE(qxdata::UnpackContainer(out, (dir / "out").string(), &error)) << error;
    for (const auto& f : files) {
        SCOPED_TRACE(f.first);
        EXPECT_EQ(ReadFile(dir / "out" / "data-lunara" / f.first), f.second);
    }
    std::vector<std::string> unpacked;
    ASSERT_TRUE(qxdata::ListFilesRecursive((dir / "out").string(), unpacked));
    // Comparing the full lists shows that unpacking added no other file, which the check of each
    // file's contents cannot show.
    EXPECT_EQ(unpacked, packed);
}

TEST(ContainerFolder, UnpackRefusesEscapingNamesAndWritesNothing) {
    const ScratchDir scratch;
    const fs::path& dir = scratch.path;
    const std::string absoluteTarget = (dir / "absolute.txt").string();
    // The absolute name needs its own case: joining a folder with an absolute path by
    // std::filesystem drops the folder, so the file would go straight to that path.
    const struct {
        std::string name;
        fs::path wouldLand;
    } cases[] = {
        {"../escape.txt", dir / "escape.txt"},
        {"sub/../../escape2.txt", dir / "escape2.txt"},
        {absoluteTarget, absoluteTarget},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string container = (dir / "bad.qxdb2").string();
        // A safe row first: refusing must happen before anything is written.
        ASSERT_TRUE(qxdata::WriteContainer(container, {{"ok.txt", {'o'}}, {c.name, {'x'}}}, 9));
        const fs::path outDir = dir / "out" / "inside";
        std::string error;
        EXPECT_FALSE(qxdata::UnpackContainer(container, outDir.string(), &error));
        // The message must quote the refused name, so that a user can tell which row stopped the
        // unpacking.
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(c.wouldLand));
        // Not even the output folder may exist, so every name has to be checked before the first
        // folder or file is created, including the one for "ok.txt".
        EXPECT_FALSE(fs::exists(outDir));
    }
}

}  // namespace
