/*
 * Checks the two readers that take the wrapping off an image, one from a file and one from memory,
 * and that both hand back unwrapped data unchanged. One table of stored and expected bytes drives
 * both, each case with flag 0 and flag 1, and ExpectPlain checks and then frees each result. The
 * file tests work in a temporary directory that the fixture makes and removes for each test. The
 * other tests cover missing and empty input, the longest path accepted, and null or negative
 * arguments.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "runtime/memory.h"
#include "runtime/wrapped_file.h"

namespace {

// Taking the array by reference keeps its length N, so zero bytes inside the literal survive; N -
// 1 drops only the terminator. Bytes("A\0B") has 3 bytes, where a plain conversion would stop
// after "A".
template <size_t N>
std::string Bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

// A wrapped image: tag, every plain byte plus key (mod 256), key, tag.
std::string Wrap(const std::string& tag, const std::string& plain, unsigned char key) {
    std::string out = tag;
    // The sum is an int and the cast cuts it to a byte: 0xF0 with key 0x20 gives 0x110, stored as
    // 0x10.
    for (unsigned char c : plain) out += static_cast<char>(static_cast<unsigned char>(c + key));
    out += static_cast<char>(key);
    out += tag;
    return out;
}

// The smallest wrapped image has 7 bytes: two tags of three and the key. "abcabc" has equal ends
// but no room for a key, so it is plain. Where the tags differ, plain equals stored, key byte
// included. Tags holding zero bytes must be compared over all three bytes, since a string
// comparison would take "A\0B" and "A\0C" for equal.
struct UnwrapCase {
    const char* name;
    std::string stored;
    std::string plain;
};

// Shared by the file and the buffer reader: both must decide alike.
const UnwrapCase kUnwrapCases[] = {
    {"10 bytes with equal tags", Wrap("QXW", "abc", 5), "abc"},
    {"10 bytes, tags differ", Bytes("QXW\x66\x67\x68\x05QXV"), Bytes("QXW\x66\x67\x68\x05QXV")},
    {"6 bytes with equal halves", "abcabc", "abcabc"},
    {"7 bytes: empty payload", Wrap("TAG", "", 9), ""},
    {"key wraps round 256", Wrap("k\x01k", Bytes("\xF0\xFF\x00\x10"), 0x20), Bytes("\xF0\xFF\x00\x10")},
    {"key zero", Wrap("zzz", "plain text", 0), "plain text"},
    {"payload holds the tag", Wrap("abc", "abcabc", 1), "abcabc"},
    {"equal tags with a zero byte", Wrap(Bytes("A\0B"), "x y", 3), "x y"},
    {"tags differ after a zero byte", Bytes("A\0Bpayload\x01" "A\0C"), Bytes("A\0Bpayload\x01" "A\0C")},
    {"tags differ after a leading zero byte", Bytes("\0xypayload\x01\0qr"), Bytes("\0xypayload\x01\0qr")},
    {"short plain text", "hi", "hi"},
    {"one byte", "x", "x"},
};

// Checks a reader's result against the expected plain bytes; with flag 1 the
// byte after the data must exist (the sanitizer catches it otherwise) and be zero.
void ExpectPlain(char* got, int length, const std::string& plain, int flag) {
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(std::string(got, static_cast<size_t>(length)), plain);
    if (flag == 1) {
        EXPECT_EQ(got[length], '\0');
        // Writing there shows that the extra byte belongs to the block and can be changed.
        got[length] = 'T';
    }
    // The caller owns the result, so this helper must be the last to use it.
    Mem_Free(got);
}

class WrappedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X's, so the pattern must be a writable array.
        char pattern[] = "/tmp/qx_wrapped_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // A directory can be removed only when empty. Parents are recorded before their contents,
        // so going backwards empties each one first.
        for (auto it = created_.rbegin(); it != created_.rend(); ++it) std::remove(it->c_str());
        rmdir(dir_.c_str());
    }

    std::string WriteFile(const std::string& name, const std::string& bytes) {
        std::string path = dir_ + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        EXPECT_NE(f, nullptr);
        // Returning before the push keeps a file that was never opened out of the clean-up list.
        if (f == nullptr) return path;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        created_.push_back(path);
        return path;
    }

    // Takes a full path, whereas WriteFile takes a name below dir_.
    std::string MakeDirectory(const std::string& path) {
        EXPECT_EQ(mkdir(path.c_str(), 0700), 0);
        created_.push_back(path);
        return path;
    }

    std::string dir_;
    std::vector<std::string> created_;  // removed in reverse order
};

TEST_F(WrappedFileTest, FileReaderUnwrapsOrReturnsPlainBytes) {
    int index = 0;
    for (const auto& c : kUnwrapCases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteFile("case" + std::to_string(index++), c.stored);
        for (int flag : {0, 1}) {
            SCOPED_TRACE(flag);
            // Starts at -1, so a reader that never sets the length fails even on the empty
            // payload, where 0 is expected.
            int length = -1;
            char* got = LoadWrappedFile(path.c_str(), &length, flag);
            ExpectPlain(got, length, c.plain, flag);
        }
    }
}

TEST_F(WrappedFileTest, MissingOrEmptyFileGivesNull) {
    const std::string empty = WriteFile("empty", "");
    const std::string missing = dir_ + "/missing";
    for (const std::string& path : {empty, missing}) {
        SCOPED_TRACE(path);
        int length = 1234;
        EXPECT_EQ(LoadWrappedFile(path.c_str(), &length, 1), nullptr);
    }
    EXPECT_EQ(LoadWrappedFile(nullptr, nullptr, 0), nullptr);
}

TEST_F(WrappedFileTest, PathsAbove514CharactersAreRefused) {
    // Nest directories until a file name can bring the path to the exact lengths.
    std::string folder = dir_;
    while (folder.size() + 1 + 100 + 1 + 20 < 514) folder = MakeDirectory(folder + "/" + std::string(100, 'd'));
    // Each pass adds 101 characters and the loop stops at 392 to 492, so the file names below come
    // to between 21 and 122 characters, short enough for one path component.
    const std::string stem = folder + "/";
    const std::string at514 = stem + std::string(514 - stem.size(), 'f');
    const std::string at515 = stem + std::string(515 - stem.size(), 'f');
    ASSERT_EQ(at514.size(), 514u);
    ASSERT_EQ(at515.size(), 515u);
    // WriteFile puts dir_ and a slash in front again, so both are cut off here.
    WriteFile(at514.substr(dir_.size() + 1), "payload");
    WriteFile(at515.substr(dir_.size() + 1), "payload");

    int length = 0;
    char* accepted = LoadWrappedFile(at514.c_str(), &length, 0);
    ASSERT_NE(accepted, nullptr);
    EXPECT_EQ(std::string(accepted, static_cast<size_t>(length)), "payload");
    Mem_Free(accepted);
    // This file exists too, so the null comes from the length of the path.
    EXPECT_EQ(LoadWrappedFile(at515.c_str(), &length, 0), nullptr);
}

TEST(UnwrapDataBuffer, UnwrapsOrCopiesAndLeavesTheInputAlone) {
    for (const auto& c : kUnwrapCases) {
        SCOPED_TRACE(c.name);
        for (int flag : {0, 1}) {
            SCOPED_TRACE(flag);
            // Exactly the stored bytes: a read past them is caught by the sanitizer.
            std::unique_ptr<char[]> input(new char[c.stored.size()]);
            c.stored.copy(input.get(), c.stored.size());
            int length = -1;
            char* got = UnwrapDataBuffer(input.get(), static_cast<int>(c.stored.size()), &length, flag);
            // The result is a new block even when there is nothing to unwrap, so freeing it leaves
            // the input valid.
            EXPECT_NE(got, input.get());
            ExpectPlain(got, length, c.plain, flag);
            EXPECT_EQ(std::string(input.get(), c.stored.size()), c.stored);
        }
    }
}

// A null buffer or negative size is refused and length keeps its 77. A size of zero is valid: it
// gives a block that must be freed, with length 0, unlike an empty file, for which LoadWrappedFile
// returns null.
TEST(UnwrapDataBuffer, EdgeArguments) {
    const char text[] = "abc";
    int length = 77;
    EXPECT_EQ(UnwrapDataBuffer(nullptr, 3, &length, 0), nullptr);
    EXPECT_EQ(UnwrapDataBuffer(text, -1, &length, 0), nullptr);
    EXPECT_EQ(length, 77);

    for (int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        char* empty = UnwrapDataBuffer(text, 0, &length, flag);
        ExpectPlain(empty, length, "", flag);
        EXPECT_EQ(length, 0);
    }
}

}  // namespace
