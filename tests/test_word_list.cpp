// Word lists: files cut into items, searched by binary search; and the writer that
// makes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/word_list.h"
#include "runtime/db_directory.h"
#include "test_support.h"
#include "writer/word_list_writer.h"
#include "writer/wrapped_writer.h"

using namespace qxtest;

namespace {

// A wrapped file carries the same three tag bytes at both ends, so the tests that wrap a list all
// pass this one.
constexpr uint8_t kTag[3] = {'W', 'A', 'B'};

// The fixture owns one list at a time in list_: Load frees the one before it and the destructor
// frees the last. googletest runs TearDown before the destructor, so the directory is cleared
// while the list still exists.
class WordListTest : public ::testing::Test {
protected:
    void TearDown() override { ClearDbDirectory(); }
    // Loads bytes as "wab.txt2"; the items, or nothing when the load fails.
    bool Load(const std::vector<uint8_t>& bytes, std::vector<std::string>& items, int compareMode = 'I') {
        // Freed and set to null at once, because a failed mount returns early and the destructor
        // would otherwise free the same list a second time.
        FreeWordList(list_);
        list_ = nullptr;
        TempDir d;
        if (!MountFiles(d, {{"data-common/dict-xlu/wab.txt2", bytes}})) return false;
        // 'I' makes later searches ignore case and 'E' makes them exact. The list outlives d,
        // which goes out of scope on return, so the tests search it afterwards.
        list_ = LoadWordListFile((d.path() + "data-common/dict-xlu").c_str(), "wab.txt2", 'L', compareMode);
        // Cleared before the null test, so a list that fails to load leaves items empty instead of
        // holding those of the previous load.
        items.clear();
        if (!list_) return false;
        for (int i = 0; i < list_->count; ++i) {
            items.push_back(list_->keys[i]);
            // Each value must equal its key in these lists. EXPECT is used because the fatal
            // ASSERT macros need a function that returns void.
            EXPECT_EQ(list_->values[i], list_->keys[i]);
        }
        return true;
    }
    ~WordListTest() override { FreeWordList(list_); }
    WordList* list_ = nullptr;
};

// CR, LF and CR LF each end a line, even mixed in one file, and the last line may lack its end.
// The case with zero bytes gives its length, 10, since a string built from the bare literal would
// stop at the first zero.
TEST_F(WordListTest, LinesBecomeItems) {
    struct Case {
        const char* label;
        std::string bytes;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"LF ends", "casa\nde\n", {"casa", "de"}},
        {"no final LF", "casa\nde", {"casa", "de"}},
        {"CR LF, last line without end", "casa\r\nde", {"casa", "de"}},
        {"CR only", "ana\rbeto\rcasa\r", {"ana", "beto", "casa"}},
        {"CR only, no final CR", "ana\rbeto\rcasa", {"ana", "beto", "casa"}},
        {"mixed ends", "a\nb\r\nc\rd", {"a", "b", "c", "d"}},
        {"blanks after an item are cut", "casa  \nde\t\n", {"casa", "de"}},
        {"blanks before an item are skipped", "  casa\n\t\v\fde\n", {"casa", "de"}},
        {"blanks inside an item stay", "s\xE3o paulo\n", {"s\xE3o paulo"}},
        {"zero bytes after the text", std::string("casa\nde\n\0\0", 10), {"casa", "de"}},
        {"one item", "x", {"x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> items;
        ASSERT_TRUE(Load(Bytes(c.bytes), items));
        EXPECT_EQ(items, c.items);
        // The same lines wrapped read the same.
        ASSERT_TRUE(Load(qxdata::WrapBytes(Bytes(c.bytes), kTag, 0x5C), items));
        EXPECT_EQ(items, c.items);
    }
}

// One bad line refuses the whole file. "casa\nde\n" loads, but in "casa\nde\n\n" the second line
// feed closes an empty line. Zero bytes may pad the end of a file, yet text after one is refused:
// "casa", a zero and "de\n" make the 8 bytes given.
TEST_F(WordListTest, FaultyListsFailToLoad) {
    struct Case {
        const char* label;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"only a line end", "\n"},
        {"empty line between items", "casa\n\nde\n"},
        {"ends with an empty line", "casa\nde\n\n"},
        {"ends with an empty CR LF line", "casa\r\nde\r\n\r\n"},
        {"starts with an empty line", "\ncasa\n"},
        {"line of blanks", "casa\n   \t\nde\n"},
        {"last line of blanks", "casa\nde\n  "},
        {"bar inside an item", "ca|sa\nde\n"},
        {"bar ending a line", "casa|\nde\n"},
        {"text after a zero byte", std::string("casa\0de\n", 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> items;
        EXPECT_FALSE(Load(Bytes(c.bytes), items));
    }
}

// Another file is mounted in the same directory, so the null comes from the missing name. Load
// cannot be used here because it mounts wab.txt2 itself.
TEST_F(WordListTest, MissingFileFailsToLoad) {
    TempDir d;
    ASSERT_TRUE(MountFiles(d, {{"data-common/dict-xlu/other.txt2", Bytes("casa\n")}}));
    EXPECT_EQ(LoadWordListFile((d.path() + "data-common/dict-xlu").c_str(), "wab.txt2", 'L', 'I'), nullptr);
}

// Unlike the loader, CountLines does not split at a lone CR: "a\rb\r" is one line. Text after the
// last line feed counts as a line, and so do empty lines, so "\n\n" gives 2.
TEST(WordListLines, CountLinesCountsLineFeeds) {
    struct Case {
        const char* text;
        int lines;
    };
    const Case cases[] = {
        {nullptr, 0}, {"", 0}, {"a", 1}, {"a\n", 1}, {"a\nb", 2}, {"a\r\nb\r\n", 2}, {"a\rb\r", 1}, {"\n\n", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(CountLines(c.text), c.lines) << (c.text ? c.text : "NULL");
}

// The words go in with Água before Zeca and come out after it, so the indexes below are those of
// the sorted file. Both modes read the same file, hence a word found in both has the same index.
TEST_F(WordListTest, SearchFollowsTheCompareMode) {
    std::vector<uint8_t> file;
    ASSERT_TRUE(qxdata::WordListFile({"Ana", "beto", "casa", "\xC1gua", "Zeca"}, file));
    struct Case {
        const char* word;
        int ignoringCase;  // index, or -1
        int exact;
    };
    // Sorted by Str_CaseCmp: Ana, beto, casa, Zeca, Água (accented letters fold above z).
    const Case cases[] = {
        {"ana", 0, -1}, {"Ana", 0, 0}, {"CASA", 2, -1}, {"casa", 2, 2}, {"zeca", 3, -1},
        {"\xE1gua", 4, -1}, {"\xC1gua", 4, 4}, {"cas", -1, -1}, {"casas", -1, -1}, {"", -1, -1},
    };
    std::vector<std::string> items;
    ASSERT_TRUE(Load(file, items, 'I'));
    EXPECT_EQ(items, (std::vector<std::string>{"Ana", "beto", "casa", "Zeca", "\xC1gua"}));
    for (const Case& c : cases) EXPECT_EQ(SearchWordList(list_, c.word), c.ignoringCase) << c.word;
    ASSERT_TRUE(Load(file, items, 'E'));
    for (const Case& c : cases) EXPECT_EQ(SearchWordList(list_, c.word), c.exact) << c.word;
    EXPECT_EQ(SearchWordList(nullptr, "casa"), -1);
    EXPECT_EQ(SearchWordList(list_, nullptr), -1);
}

// With one item, "bola" sorts before it and "dado" after it, so the search must end properly on
// both sides.
TEST_F(WordListTest, OneItemListAndListsOfAnyLength) {
    std::vector<std::string> items;
    ASSERT_TRUE(Load(Bytes("casa\n"), items));
    EXPECT_EQ(SearchWordList(list_, "CASA"), 0);
    EXPECT_EQ(SearchWordList(list_, "bola"), -1);
    EXPECT_EQ(SearchWordList(list_, "dado"), -1);
    // Rows above 254 load and are found like any other.
    std::vector<std::string> words;
    // Counting from 1000 keeps four digits in each word, so text order equals number order and
    // word i lands at index i. From 0, "w10" would sort before "w2".
    for (int i = 0; i < 300; ++i) words.push_back("w" + std::to_string(1000 + i));
    std::vector<uint8_t> file;
    ASSERT_TRUE(qxdata::WordListFile(words, file));
    ASSERT_TRUE(Load(file, items));
    ASSERT_EQ(items.size(), 300u);
    for (int i = 0; i < 300; ++i) EXPECT_EQ(SearchWordList(list_, words[i].c_str()), i);
}

// Sorting ignores case, or "Bola" would come before "ana".
TEST(WordListWriter, WritesSortedLinesEndedByLineFeeds) {
    std::vector<uint8_t> file;
    ASSERT_TRUE(qxdata::WordListFile({"casa", "Bola", "ana", "\xE9gua"}, file));
    EXPECT_EQ(std::string(file.begin(), file.end()), "ana\nBola\ncasa\n\xE9gua\n");
    EXPECT_FALSE(qxdata::ReadsAsWrapped(file));
}

// A first item of two bytes and a last item ending in them would give a plain file
// whose first three bytes equal its last three.
TEST_F(WordListTest, PlainListNeverReadsAsWrapped) {
    const std::vector<std::string> words = {"ab", "cab", "xab"};
    std::vector<uint8_t> file;
    ASSERT_TRUE(qxdata::WordListFile(words, file));
    EXPECT_FALSE(qxdata::ReadsAsWrapped(file));
    // With a final line feed the file would begin and end with "ab\n" and pass for a wrapped one.
    // The writer leaves that line feed out, so the last three bytes are "xab", and the loader
    // accepts a last line without an end.
    EXPECT_EQ(std::string(file.begin(), file.end()), "ab\ncab\nxab");
    std::vector<std::string> items;
    ASSERT_TRUE(Load(file, items));
    EXPECT_EQ(items, words);
    ASSERT_TRUE(qxdata::WrappedWordListFile(words, kTag, 7, file));
    EXPECT_TRUE(qxdata::ReadsAsWrapped(file));
    ASSERT_TRUE(Load(file, items));
    EXPECT_EQ(items, words);
}

// Written out, "ca\nsa" would come back as two items and " casa" without its blank, while a bar or
// an empty item would make the load fail. "Casa" and "cASa" are equal to a search that ignores
// case. Each refusal must also give an error text.
TEST(WordListWriter, RefusesWhatTheLoaderWouldChange) {
    struct Case {
        const char* label;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"no item", {}},
        {"empty item", {"casa", ""}},
        {"line feed", {"ca\nsa"}},
        {"carriage return", {"ca\rsa"}},
        {"bar", {"ca|sa"}},
        {"zero byte", {std::string("ca\0sa", 5)}},
        {"leading blank", {" casa"}},
        {"leading tab", {"\tcasa"}},
        {"trailing blank", {"casa "}},
        {"equal ignoring case", {"Casa", "cASa"}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> file;
        std::string error;
        EXPECT_FALSE(qxdata::WordListFile(c.words, file, &error)) << c.label;
        EXPECT_FALSE(error.empty()) << c.label;
    }
}

}  // namespace
