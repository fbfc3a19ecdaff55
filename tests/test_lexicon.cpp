// The perfect-hash lexicon: dictionaries written by the data writer, loaded from a
// container and looked up by the engine, in every table width and both hash modes;
// the parameter checks of the loader and the record reads of the lookup.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <thread>

#include "analysis/lexicon.h"
#include "runtime/db_directory.h"
#include "runtime/db_file.h"
#include "test_support.h"
#include "writer/lexicon_writer.h"

using namespace qxtest;
using qxdata::LexiconEntry;
using qxdata::LexiconFiles;
using qxdata::LexiconOptions;
using qxdata::LexiconTabWidth;

namespace {

// Prefix of the file names inside the container, so it ends in a slash; the loaders get the same
// folder without one, see Folder().
constexpr const char* kFolder = "data-common/dict-xlu/";

// Distinct Portuguese-looking keys of 1 to 31 bytes: many share their length and
// first byte, so the check file has to tell them apart by slot.
std::vector<std::string> SampleKeys(size_t n) {
    static const char* const kSyllables[] = {"a",  "ca", "sa", "me", "ni", "no", "to", "pa",  "ra",
                                             "lo", "de", "bo", "mi", "fu", "\xE7\xE3o", "vr", "z"};
    constexpr size_t kCount = sizeof kSyllables / sizeof kSyllables[0];
    std::vector<std::string> keys;
    std::set<std::string> seen;
    for (size_t i = 1; keys.size() < n; ++i) {
        std::string key;
        // Writes i in base 17, lowest digit first, one syllable per digit: 1 gives "ca", 17 gives
        // "a" then "ca", so "aca". Keys over 31 bytes or already seen are skipped, which is why
        // the loop runs on the number of keys and not on i.
        for (size_t v = i; v > 0; v /= kCount) key += kSyllables[v % kCount];
        if (key.size() <= 31 && seen.insert(key).second) keys.push_back(key);
    }
    return keys;
}

std::vector<LexiconEntry> SampleEntries(size_t n) {
    std::vector<LexiconEntry> entries;
    size_t serial = 0;
    for (const std::string& key : SampleKeys(n)) {
        // The content repeats the key and adds a serial number, so a lookup that returns another
        // key's record cannot compare equal. The first entry is "ca" with "Lca#0".
        const std::string content = "L" + key + "#" + std::to_string(serial++);
        entries.push_back({key, std::vector<uint8_t>(content.begin(), content.end())});
    }
    return entries;
}

// Builds the key form that SearchHashDic takes. Its length counts the terminating zero, so "casa"
// has length 5; the zero itself comes from clearing the record first. The key must be shorter than
// the content array.
DicLookupRecord KeyRecord(const std::string& key) {
    DicLookupRecord r{};
    std::memcpy(r.content, key.data(), key.size());
    r.length = static_cast<int32_t>(key.size()) + 1;
    return r;
}

// In a result the length leaves out the terminating zero, unlike in a key record, so it is the
// exact number of content bytes.
std::string ContentOf(const DicLookupRecord& r) { return std::string(r.content, static_cast<size_t>(r.length)); }
std::string ContentOf(const LexiconEntry& e) { return std::string(e.content.begin(), e.content.end()); }

// True after a miss, but also for a stored key whose content is empty; the return value of the
// lookup is what separates the two.
bool IsEmpty(const DicLookupRecord& r) { return r.length == 0 && r.content[0] == 0; }

// The one tab array a state holds, as bytes, with a leading byte naming its width.
std::vector<uint8_t> TabBytes(const HashDicState& d) {
    const size_t n = static_cast<size_t>(d.tabCount);
    const uint8_t* p = d.tab8 ? d.tab8 : d.tab16 ? reinterpret_cast<const uint8_t*>(d.tab16)
                                                 : reinterpret_cast<const uint8_t*>(d.tab32);
    const uint8_t width = d.tab8 ? 1 : d.tab16 ? 2 : d.tab32 ? 4 : 0;
    // The fill value is the width, and the loop below overwrites everything but byte 0. A state
    // without a table gives the single byte 0, and tables of different widths never compare equal.
    std::vector<uint8_t> bytes(1 + (p ? n * width : 0), width);
    for (size_t i = 1; i < bytes.size(); ++i) bytes[i] = p[i - 1];
    return bytes;
}

// Compares raw bytes, so a release has to clear counts, flags and pointers alike; freeing the
// memory and leaving one field set would fail here.
bool StateIsEmpty(const HashDicState& d) {
    static const HashDicState zero{};
    return std::memcmp(&d, &zero, sizeof d) == 0;
}

// The dictionaries and the container directory are global, so each test starts from an unloaded
// state and releases both dictionaries before the directory is cleared. TearDown also runs when an
// ASSERT leaves a test early, which covers the releases that the test then skips.
class LexiconTest : public ::testing::Test {
protected:
    void SetUp() override { UnloadAll(); }
    void TearDown() override {
        FreeFtaTextAnalDic();
        FreeTppDic();
        ClearDbDirectory();
    }
    // Mounts the files of a dictionary (main names, and the same files under the
    // "_tpp" names when tpp is set) in a fresh container.
    bool Mount(const LexiconFiles& files, bool tpp = false) {
        // Main and "_tpp" names are gathered in one set because one container has to serve both
        // loaders. A later Mount in the same test puts its files in the same temporary directory.
        FileSet set;
        for (auto& [name, bytes] : qxdata::LexiconFileList(files, false, kFolder)) set[name] = bytes;
        if (tpp)
            for (auto& [name, bytes] : qxdata::LexiconFileList(files, true, kFolder)) set[name] = bytes;
        return MountFiles(dir_, set);
    }
    std::string Folder() const { return dir_.path() + "data-common/dict-xlu"; }
    // Needs a successful Mount first. Gives 1 for a loaded dictionary and -1 for a refused one;
    // after a refusal the state may still hold parts that FreeFtaTextAnalDic has to release.
    int LoadMain() { return LoadFtaTextAnalDic(Folder().c_str()); }

private:
    TempDir dir_;
};

// Absent keys next to each stored one: the same length and first byte with another
// last byte, one byte more, one byte less, and another first byte.
std::vector<std::string> Neighbours(const std::vector<LexiconEntry>& entries) {
    std::set<std::string> stored;
    for (const LexiconEntry& e : entries) stored.insert(e.key);
    std::vector<std::string> absent;
    for (const LexiconEntry& e : entries) {
        std::vector<std::string> candidates;
        // A changed last byte keeps length and first byte, so such a word can pass the check file
        // and must be told apart by the key in the record. For "ca" this gives "cx", "cq" and
        // "c\xFF".
        for (char last : {'x', 'q', '\xFF'}) candidates.push_back(e.key.substr(0, e.key.size() - 1) + last);
        candidates.push_back(e.key + "s");
        // A one-byte key is left out here because cutting it would give the empty word.
        if (e.key.size() > 1) candidates.push_back(e.key.substr(0, e.key.size() - 1));
        candidates.push_back("W" + e.key.substr(1));
        // A variation can itself be a stored key: among 300 sample keys "caz" without its last
        // byte is "ca". Without this filter the tests would expect a miss for a word that is
        // present.
        for (const std::string& c : candidates)
            if (!stored.count(c)) absent.push_back(c);
    }
    return absent;
}

// Builds, mounts and loads a dictionary for every shape and size, then compares what the lookups
// return with what the writer was given. The main and the "_tpp" dictionary are loaded side by
// side from the same data, so neither may disturb the other.
TEST_F(LexiconTest, WriterLoaderLookupRoundTripsInEveryShape) {
    struct Shape {
        const char* label;
        LexiconTabWidth width;
        uint8_t mode;
        bool magic;
        size_t many;
        bool minimal;  // exactly one slot per key
    };
    const Shape shapes[] = {
        {"no table", LexiconTabWidth::kNone, 0, false, 1, false},
        {"byte table", LexiconTabWidth::kByte, 0, false, 40, false},
        {"byte table after NLP", LexiconTabWidth::kByte, 0, true, 40, false},
        {"32-bit table", LexiconTabWidth::kWord, 0, false, 300, false},
        {"32-bit table, one slot per key", LexiconTabWidth::kWord, 0, false, 300, true},
        {"16-bit table", LexiconTabWidth::kHalfWord, 0, false, 300, false},
        {"16-bit table after NLP", LexiconTabWidth::kHalfWord, 0, true, 300, true},
        {"scrambled table", LexiconTabWidth::kScrambled, 0, false, 500, false},
        {"checksum hash", LexiconTabWidth::kScrambled, 1, false, 500, false},
        {"checksum hash after NLP", LexiconTabWidth::kScrambled, 1, true, 500, false},
    };
    for (const Shape& shape : shapes) {
        // The set drops repeated sizes. For the shape without a table, many is 1, so the line
        // below skips size 2 and it runs with 0 and 1 keys: with no table all keys share one slot.
        for (size_t n : std::set<size_t>{0, 1, 2, shape.many}) {
            if (n > shape.many) continue;
            SCOPED_TRACE(std::string(shape.label) + ", " + std::to_string(n) + " keys");
            const std::vector<LexiconEntry> entries = SampleEntries(n);
            LexiconOptions options;
            options.width = shape.width;
            options.mode = shape.mode;
            options.magic = shape.magic;
            // With as many slots as keys no slot stays free, so an absent word also lands on the
            // slot of some stored key.
            if (shape.minimal) options.slotCount = static_cast<uint32_t>(n);
            LexiconFiles files;
            std::string error;
            ASSERT_TRUE(qxdata::BuildLexicon(entries, options, files, &error)) << error;
            ASSERT_TRUE(Mount(files, true));
            ASSERT_EQ(LoadMain(), 1);
            ASSERT_EQ(LoadTppDic(Folder().c_str()), 1);
            EXPECT_EQ(TextAnalDic.keyCount, files.params.keyCount);
            EXPECT_EQ(TextAnalDic.blen, files.params.blen);
            for (const LexiconEntry& e : entries) {
                DicLookupRecord out;
                ASSERT_EQ(SearchTextAnalDic(e.key.c_str(), &out), 1) << e.key;
                EXPECT_EQ(ContentOf(out), ContentOf(e));
                // The same key goes through all three entry points: as a C string, as a key record
                // whose length counts the zero, and through the separately loaded "_tpp" state.
                const DicLookupRecord key = KeyRecord(e.key);
                ASSERT_EQ(SearchHashDic(&key, &out), 1) << e.key;
                EXPECT_EQ(ContentOf(out), ContentOf(e));
                ASSERT_EQ(SearchTppDicWord(e.key.c_str(), &out), 1) << e.key;
                EXPECT_EQ(ContentOf(out), ContentOf(e));
            }
            for (const std::string& k : Neighbours(entries)) {
                DicLookupRecord out;
                // Filled with 'z' beforehand so that an empty record afterwards proves that the
                // failed lookup cleared it, and not that it was empty already.
                std::memset(&out, 'z', sizeof out);
                EXPECT_EQ(SearchTextAnalDic(k.c_str(), &out), -1) << k;
                EXPECT_TRUE(IsEmpty(out)) << k;
                // A null result pointer must be accepted, at least for a word that is absent.
                EXPECT_EQ(SearchTppDicWord(k.c_str(), nullptr), -1) << k;
            }
            // Released before the next round mounts other files and loads over the same global
            // states.
            FreeFtaTextAnalDic();
            FreeTppDic();
        }
    }
}

// A dictionary with no keys has no records and no checks, but it is still a valid one: the load
// succeeds and lookups miss, also for the empty word.
TEST_F(LexiconTest, EmptyDictionaryLoadsAndHoldsNothing) {
    const LexiconFiles empty = qxdata::EmptyLexicon();
    EXPECT_EQ(empty.params.keyCount, 0u);
    EXPECT_TRUE(empty.records.empty());
    EXPECT_TRUE(empty.checks.empty());
    ASSERT_TRUE(Mount(empty));
    ASSERT_EQ(LoadMain(), 1);
    DicLookupRecord out;
    for (const char* word : {"", "a", "casa"}) EXPECT_EQ(SearchTextAnalDic(word, &out), -1) << word;
}

// The magic option puts three bytes in front of the parameter file and changes nothing behind
// them. The loader has to skip them and arrive at the same fields, table and scramble values as
// without them.
TEST_F(LexiconTest, MagicGivesTheSameState) {
    const std::vector<LexiconEntry> entries = SampleEntries(60);
    for (LexiconTabWidth width : {LexiconTabWidth::kByte, LexiconTabWidth::kWord, LexiconTabWidth::kHalfWord,
                                  LexiconTabWidth::kScrambled}) {
        SCOPED_TRACE(static_cast<int>(width));
        LexiconOptions options;
        options.width = width;
        LexiconFiles plain, magic;
        ASSERT_TRUE(qxdata::BuildLexicon(entries, options, plain));
        options.magic = true;
        ASSERT_TRUE(qxdata::BuildLexicon(entries, options, magic));
        // The sizes must match before the next line runs, since std::equal reads as many bytes
        // from position 3 as the plain file has.
        ASSERT_EQ(magic.hashparams.size(), plain.hashparams.size() + 3);
        EXPECT_TRUE(std::equal(plain.hashparams.begin(), plain.hashparams.end(), magic.hashparams.begin() + 3));
        ASSERT_TRUE(Mount(plain));
        ASSERT_EQ(LoadMain(), 1);
        // This copies the fields but not the arrays behind the pointers, which are gone after the
        // release below. Table and scramble values are therefore copied out first, and later only
        // the plain fields of a are read.
        const HashDicState a = TextAnalDic;
        const std::vector<uint8_t> tabA = TabBytes(a);
        // Without scramble values the pointer is null, so the count is replaced by 0 and the
        // vector stays empty.
        const std::vector<int32_t> scrambleA(a.scramble, a.scramble + (a.scramble ? a.scrambleCount : 0));
        FreeFtaTextAnalDic();
        ASSERT_TRUE(Mount(magic));
        ASSERT_EQ(LoadMain(), 1);
        // A reference to the live state, so the comparisons have to come before the release at the
        // end of the loop.
        const HashDicState& b = TextAnalDic;
        EXPECT_EQ(a.keyCount, b.keyCount);
        EXPECT_EQ(a.mode, b.mode);
        EXPECT_EQ(a.salt, b.salt);
        EXPECT_EQ(a.alen, b.alen);
        EXPECT_EQ(a.shift, b.shift);
        EXPECT_EQ(a.blen, b.blen);
        EXPECT_EQ(a.range, b.range);
        EXPECT_EQ(a.scrambleCount, b.scrambleCount);
        EXPECT_EQ(a.tabCount, b.tabCount);
        EXPECT_EQ(a.maxRecordLength, b.maxRecordLength);
        EXPECT_EQ(TabBytes(b), tabA);
        EXPECT_EQ(std::vector<int32_t>(b.scramble, b.scramble + (b.scramble ? b.scrambleCount : 0)), scrambleA);
        FreeFtaTextAnalDic();
    }
}

// With a range of 1 the hash cannot separate keys: stored or not, every word goes to slot 0. This
// holds both without a table and with a 32-bit one.
TEST_F(LexiconTest, RangeOneSendsEveryKeyToSlotZero) {
    for (LexiconTabWidth width : {LexiconTabWidth::kNone, LexiconTabWidth::kWord}) {
        SCOPED_TRACE(static_cast<int>(width));
        LexiconOptions options;
        options.width = width;
        options.slotCount = 1;
        LexiconFiles files;
        ASSERT_TRUE(qxdata::BuildLexicon({{"casa", {'x'}}}, options, files));
        EXPECT_EQ(files.params.range, 1);
        // The writer's own slot function, asked directly to confirm the premise of the lookups
        // below, with an empty word and one with high bytes among the samples.
        const qxdata::LexiconSlotFunction slot(files.params);
        for (const char* key : {"casa", "cara", "gato", "", "informa\xE7\xE3o"}) EXPECT_EQ(slot.Slot(key), 0u) << key;
        ASSERT_TRUE(Mount(files));
        ASSERT_EQ(LoadMain(), 1);
        DicLookupRecord out;
        EXPECT_EQ(SearchTextAnalDic("casa", &out), 1);
        // Same slot, length and first byte: only the record itself tells them apart.
        EXPECT_EQ(SearchTextAnalDic("cara", &out), -1);
        EXPECT_EQ(SearchTextAnalDic("casas", &out), -1);
        FreeFtaTextAnalDic();
    }
}

// The 2-byte check decides before the offset file is read; a key that passes it but
// differs from the record's key (here only in its last byte) is absent after the
// record is read.
TEST_F(LexiconTest, CheckFileDecidesBeforeTheOffsetFileIsRead) {
    LexiconOptions options;
    // One slot makes every word meet the check value of "casa", so the outcome depends on the
    // check and the record and not on the hash.
    options.slotCount = 1;
    LexiconFiles files;
    ASSERT_TRUE(qxdata::BuildLexicon({{"casa", {'x'}}}, options, files));
    ASSERT_TRUE(Mount(files));
    ASSERT_EQ(LoadMain(), 1);
    DicLookupRecord out;
    ASSERT_EQ(SearchTextAnalDic("casa", &out), 1);
    struct Case {
        const char* key;
        bool offsetRead;
    };
    const Case cases[] = {
        {"casas", false},  // other length
        {"dado", false},   // other first byte
        {"casb", true},    // passes the check, differs in the record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Move both files away from where this lookup would read.
        ASSERT_EQ(SearchTextAnalDic("casa", &out), 1);
        int32_t scratch = 0;
        // The offset file starts with the 4-byte maximum record length, and slot 0 follows at byte
        // 4. Reading bytes 0 to 3 thus leaves a position that a read of slot 0 must change.
        ASSERT_EQ(ReadDbFileAt(TextAnalDic.offsets, 0, kFromStart, &scratch, 4, 1), 1);
        // Reads a single byte, so that reading a whole record from the same start ends somewhere
        // else.
        ASSERT_EQ(ReadDbFileAt(TextAnalDic.records, 0, kFromStart, &scratch, 1, 1), 1);
        const int32_t offsetsAt = TextAnalDic.offsets->position;
        const int32_t recordsAt = TextAnalDic.records->position;
        EXPECT_EQ(SearchTextAnalDic(c.key, &out), -1);
        // A moved position stands for a read: "casas" and "dado" must leave both files alone,
        // while "casb" has to read the offset and then the record.
        EXPECT_EQ(TextAnalDic.offsets->position != offsetsAt, c.offsetRead);
        EXPECT_EQ(TextAnalDic.records->position != recordsAt, c.offsetRead);
    }
}

TEST_F(LexiconTest, MaximumRecordLengthOf3000LoadsAnd3001DoesNot) {
    // A record of exactly 3000 bytes: a 31-byte key, its zero, 2967 content bytes, zero.
    const std::string key(31, 'k');
    const std::vector<LexiconEntry> entries = {{key, std::vector<uint8_t>(2967, 'c')}, {"b", {'d'}}};
    for (int32_t r : {3000, 3001}) {
        SCOPED_TRACE(r);
        LexiconOptions options;
        // The records are the same in both rounds and none is longer than 3000 bytes; only the
        // declared maximum changes. The refusal of 3001 therefore comes from the declared value
        // and not from the data.
        options.maxRecordLength = r;
        LexiconFiles files;
        ASSERT_TRUE(qxdata::BuildLexicon(entries, options, files));
        ASSERT_TRUE(Mount(files));
        if (r == 3000) {
            ASSERT_EQ(LoadMain(), 1);
            DicLookupRecord out;
            ASSERT_EQ(SearchTextAnalDic(key.c_str(), &out), 1);
            EXPECT_EQ(out.length, 2967);
            // The largest content still has its terminating zero right behind it in the result.
            EXPECT_EQ(out.content[2967], 0);
        } else {
            EXPECT_EQ(LoadMain(), -1);
            // The ready flag must stay off after a refusal; the release below is needed in this
            // case too.
            EXPECT_FALSE(TextAnalDic.ready);
        }
        FreeFtaTextAnalDic();
    }
}

TEST_F(LexiconTest, EmptyContentIsFoundWithLengthZero) {
    LexiconFiles files;
    ASSERT_TRUE(qxdata::BuildLexicon({{"vazio", {}}, {"cheio", {'x', 'y'}}}, {}, files));
    ASSERT_TRUE(Mount(files));
    ASSERT_EQ(LoadMain(), 1);
    DicLookupRecord out;
    // The 'z' fill shows that a hit with empty content writes both the length 0 and the zero byte.
    std::memset(&out, 'z', sizeof out);
    // The return value 1 carries the meaning here, because the record looks just like the one left
    // by a miss.
    ASSERT_EQ(SearchTextAnalDic("vazio", &out), 1);
    EXPECT_TRUE(IsEmpty(out));
    ASSERT_EQ(SearchTextAnalDic("cheio", &out), 1);
    EXPECT_EQ(ContentOf(out), "xy");
}

TEST_F(LexiconTest, WordLookupsRefuseWordsOverThirtyOneBytes) {
    const std::string k31(31, 'p'), k32(32, 'p');
    LexiconOptions options;
    options.maxKeyBytes = 40;  // a dictionary that holds a key the word lookups must refuse
    LexiconFiles files;
    ASSERT_TRUE(qxdata::BuildLexicon({{k31, {'a'}}, {k32, {'b'}}}, options, files));
    ASSERT_TRUE(Mount(files, true));
    ASSERT_EQ(LoadMain(), 1);
    ASSERT_EQ(LoadTppDic(Folder().c_str()), 1);
    DicLookupRecord out;
    const DicLookupRecord key32 = KeyRecord(k32);
    // Found through a key record of length 33, so the misses below come from the 31-byte limit of
    // the word lookups and not from missing data.
    EXPECT_EQ(SearchHashDic(&key32, &out), 1) << "the key is stored";
    EXPECT_EQ(SearchTextAnalDic(k31.c_str(), &out), 1);
    EXPECT_EQ(SearchTextAnalDic(k32.c_str(), &out), -1);
    EXPECT_TRUE(IsEmpty(out));
    EXPECT_EQ(SearchTppDicWord(k31.c_str(), &out), 1);
    EXPECT_EQ(SearchTppDicWord(k32.c_str(), &out), -1);
    // A word far beyond the limit has to be refused as well, before it could be copied into a
    // buffer sized for short words.
    EXPECT_EQ(SearchTextAnalDic(std::string(400, 'p').c_str(), &out), -1);
}

TEST_F(LexiconTest, KeyRecordsOfImpossibleLengthsAreAbsent) {
    LexiconFiles files;
    ASSERT_TRUE(qxdata::BuildLexicon(SampleEntries(20), {}, files));
    ASSERT_TRUE(Mount(files));
    ASSERT_EQ(LoadMain(), 1);
    DicLookupRecord out;
    // A length counts the zero, so the smallest possible one is 1. INT32_MIN is included because
    // taking 1 off it overflows; the range has to be checked before any arithmetic on the length.
    for (int32_t length : {0, -7, kDicContentSize + 1, INT32_MIN}) {
        DicLookupRecord key = KeyRecord("a");
        key.length = length;
        EXPECT_EQ(SearchHashDic(&key, &out), -1) << length;
        EXPECT_TRUE(IsEmpty(out));
    }
    EXPECT_EQ(SearchHashDic(nullptr, &out), -1);
    EXPECT_EQ(SearchTextAnalDic(nullptr, &out), -1);
    // A key with a zero byte inside cannot equal a stored key.
    DicLookupRecord withZero = KeyRecord("a");
    // Length 5 over "a" means a four-byte key made of 'a' and three zero bytes.
    withZero.length = 5;
    EXPECT_EQ(SearchHashDic(&withZero, &out), -1);
}

// No dictionary is mounted for the first two lookups: SetUp has unloaded everything, and a miss is
// the expected answer, not a failure.
TEST_F(LexiconTest, NothingIsFoundBeforeALoadOrAfterARelease) {
    DicLookupRecord out;
    EXPECT_EQ(SearchTextAnalDic("casa", &out), -1);
    EXPECT_EQ(SearchTppDicWord("casa", &out), -1);
    LexiconFiles files;
    ASSERT_TRUE(qxdata::BuildLexicon({{"casa", {'x'}}}, {}, files));
    ASSERT_TRUE(Mount(files));
    ASSERT_EQ(LoadMain(), 1);
    EXPECT_EQ(SearchTextAnalDic("casa", &out), 1);
    FreeFtaTextAnalDic();
    // After the release the state must equal a fresh one, which is also what makes the second
    // release below harmless.
    EXPECT_TRUE(StateIsEmpty(TextAnalDic));
    EXPECT_EQ(SearchTextAnalDic("casa", &out), -1);
    FreeFtaTextAnalDic();  // a second release does nothing
}

// Records are read as the bytes the file gives, at most R: a content without its
// zero byte inside them makes the key absent, whatever follows in the file.
TEST_F(LexiconTest, RecordsAreReadAsTheFileGivesThem) {
    // "longo" needs 5 + 1 + 40 + 1 = 47 bytes and sets the maximum length R. "curto" needs 8 and
    // lies last, so a read of up to 47 bytes from its start meets the end of the file.
    const std::vector<LexiconEntry> entries = {{"longo", std::vector<uint8_t>(40, 'l')}, {"curto", {'c'}}};
    struct Case {
        const char* label;
        // Damages the built files in memory before they are mounted.
        std::function<void(LexiconFiles&)> spoil;
        // The word whose record is damaged and which must then be absent.
        const char* key;
    };
    // recordOffsets is indexed by entry, 0 for "longo" and 1 for "curto", and adding 5 reaches the
    // zero behind either key. The offset file is indexed by slot instead, so the last two cases go
    // through slots to find the right value.
    const Case cases[] = {
        {"content runs past R",
         [](LexiconFiles& f) { f.records[f.recordOffsets[0] + 5 + 1 + 40] = 'x'; },
         "longo"},
        {"content runs to the end of the file",
         [](LexiconFiles& f) { f.records.back() = 'x'; },
         "curto"},
        {"key not terminated",
         [](LexiconFiles& f) { f.records[f.recordOffsets[1] + 5] = 'x'; },
         "curto"},
        {"offset beyond the file",
         [](LexiconFiles& f) {
             const int32_t past = static_cast<int32_t>(f.records.size()) + 100;
             // Slot s has its offset at byte 4 + 4 x s, since the first four bytes hold R.
             std::memcpy(&f.offsets[4 + 4 * f.slots[1]], &past, 4);
         },
         "curto"},
        {"negative offset",
         [](LexiconFiles& f) {
             const int32_t negative = -3;
             std::memcpy(&f.offsets[4 + 4 * f.slots[1]], &negative, 4);
         },
         "curto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LexiconFiles files;
        ASSERT_TRUE(qxdata::BuildLexicon(entries, {}, files));
        // Confirms that R ends exactly at the zero of "longo". Once that byte is overwritten, none
        // of the bytes read ends the content.
        ASSERT_EQ(files.maxRecordLength, 5 + 1 + 40 + 1);
        c.spoil(files);
        ASSERT_TRUE(Mount(files));
        // The damaged dictionary still loads, because the loader does not check single offsets and
        // records; the lookup has to notice them itself.
        ASSERT_EQ(LoadMain(), 1);
        DicLookupRecord out;
        EXPECT_EQ(SearchTextAnalDic(c.key, &out), -1);
        EXPECT_TRUE(IsEmpty(out));
        FreeFtaTextAnalDic();
    }
}

// Writes in the byte order of the machine and at any alignment, which position 25 of the parameter
// file needs. The four bytes must already exist.
void PutInt32(std::vector<uint8_t>& bytes, size_t at, int32_t value) { std::memcpy(&bytes[at], &value, 4); }

// Each check of a parameter set against what lookups index, seeded one at a time
// into a valid dictionary: the load fails, and the release frees what it left.
TEST_F(LexiconTest, EachParameterFaultFailsTheLoad) {
    const std::vector<LexiconEntry> entries = SampleEntries(30);
    auto build = [&](LexiconTabWidth width, uint8_t mode, bool magic) {
        LexiconOptions options;
        options.width = width;
        options.mode = mode;
        options.magic = magic;
        LexiconFiles files;
        // EXPECT and not ASSERT, because an ASSERT returns without a value and this lambda has to
        // return the files.
        EXPECT_TRUE(qxdata::BuildLexicon(entries, options, files));
        return files;
    };
    // Changes to params reach the mounted file only through this step. The cases that use it all
    // have magic off.
    auto reserialize = [](LexiconFiles& f) { f.hashparams = qxdata::SerializeLexiconParams(f.params); };
    struct Case {
        const char* label;
        LexiconTabWidth width;
        uint8_t mode;
        bool magic;
        std::function<void(LexiconFiles&)> spoil;
    };
    using W = LexiconTabWidth;
    // The fixed fields take 25 bytes, or 28 behind the three bytes of "NLP", so sizes 24 and 27
    // each cut off the last one. At byte 25 follows a count: that of the scramble values for the
    // scrambled width, that of the table for the 32-bit one.
    const Case cases[] = {
        {"fixed fields cut", W::kWord, 0, false, [](LexiconFiles& f) { f.hashparams.resize(24); }},
        {"fixed fields cut after NLP", W::kWord, 0, true, [](LexiconFiles& f) { f.hashparams.resize(27); }},
        {"empty parameter file", W::kWord, 0, false, [](LexiconFiles& f) { f.hashparams.clear(); }},
        {"no scramble count", W::kScrambled, 0, false, [](LexiconFiles& f) { f.hashparams.resize(25); }},
        {"scramble values cut", W::kScrambled, 0, false, [](LexiconFiles& f) { f.hashparams.resize(25 + 4 + 40); }},
        {"negative scramble count", W::kScrambled, 0, false, [](LexiconFiles& f) { PutInt32(f.hashparams, 25, -1); }},
        {"no tab count", W::kWord, 0, false, [](LexiconFiles& f) { f.hashparams.resize(25); }},
        {"tab values cut", W::kWord, 0, false, [](LexiconFiles& f) { f.hashparams.pop_back(); }},
        {"scrambled tab values cut", W::kScrambled, 1, false, [](LexiconFiles& f) { f.hashparams.pop_back(); }},
        {"negative tab count", W::kWord, 0, false, [](LexiconFiles& f) { PutInt32(f.hashparams, 25, -1); }},
        {"tab shorter than blen", W::kWord, 0, false,
         [&](LexiconFiles& f) {
             // Count and values still agree with each other here, but the table is one entry short
             // of the blen positions that a hash can pick.
             f.params.tab.pop_back();
             reserialize(f);
         }},
        {"blen no power of two", W::kWord, 0, false,
         [&](LexiconFiles& f) {
             f.params.blen = 24;
             // The table is resized along with blen, so its length is right and only the missing
             // power of two is left to object to.
             f.params.tab.resize(24);
             reserialize(f);
         }},
        {"blen 0 with a range of 2", W::kWord, 0, false,
         [&](LexiconFiles& f) {
             f.params.blen = 0;
             // A blen of 0 means no table, and then a single slot is all the hash can serve; a
             // range of 2 contradicts that.
             f.params.range = 2;
             reserialize(f);
         }},
        {"checksum hash with a 32-bit table", W::kWord, 0, false,
         [&](LexiconFiles& f) {
             f.params.mode = 1;
             reserialize(f);
         }},
        {"checksum hash without a table", W::kWord, 0, false,
         [&](LexiconFiles& f) {
             f.params.mode = 1;
             f.params.blen = 0;
             // Range 1 is what a dictionary without a table has to have, so the checksum mode
             // remains as the fault.
             f.params.range = 1;
             reserialize(f);
         }},
        {"checksum alen no power of two", W::kScrambled, 1, false,
         [&](LexiconFiles& f) {
             f.params.alen = 48;
             reserialize(f);
         }},
        {"checksum alen 0", W::kScrambled, 1, false,
         [&](LexiconFiles& f) {
             // Zero needs a case of its own: the usual test x & (x - 1) gives 0 for it and would
             // take it for a power of two.
             f.params.alen = 0;
             reserialize(f);
         }},
        {"tab value beyond the scramble array", W::kScrambled, 0, false,
         [&](LexiconFiles& f) {
             f.params.scramble.resize(3);
             // Three scramble values have the indexes 0 to 2, so 3 is the first one outside.
             f.params.tab[5] = 3;
             reserialize(f);
         }},
        {"empty scramble array", W::kScrambled, 1, false,
         [&](LexiconFiles& f) {
             // With no scramble values, no table entry can be a valid index, not even 0.
             f.params.scramble.clear();
             reserialize(f);
         }},
        {"key count beyond the offset file", W::kWord, 0, false,
         [&](LexiconFiles& f) {
             // One more key asks for four more bytes than the offset file has.
             f.params.keyCount += 1;
             reserialize(f);
         }},
        // 4 + 4 x 2^30 wraps to 4 in 32-bit arithmetic.
        {"key count of 2^30", W::kWord, 0, false,
         [&](LexiconFiles& f) {
             f.params.keyCount = 1u << 30;
             reserialize(f);
         }},
        {"key count of 2^31", W::kWord, 0, false,
         [&](LexiconFiles& f) {
             // 4 + 4 x 2^31 also wraps to 4, and as a signed number this count is negative, so it
             // would slip past a signed comparison with the file size.
             f.params.keyCount = 1u << 31;
             reserialize(f);
         }},
        {"offset file shorter than its slots", W::kWord, 0, false, [](LexiconFiles& f) { f.offsets.pop_back(); }},
        {"offset file without R", W::kWord, 0, false, [](LexiconFiles& f) { f.offsets.resize(3); }},
        {"check file shorter than its slots", W::kWord, 0, false, [](LexiconFiles& f) { f.checks.pop_back(); }},
        {"R of 3001", W::kWord, 0, false, [](LexiconFiles& f) { PutInt32(f.offsets, 0, 3001); }},
        {"negative R", W::kWord, 0, false, [](LexiconFiles& f) { PutInt32(f.offsets, 0, -1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LexiconFiles files = build(c.width, c.mode, c.magic);
        ASSERT_TRUE(Mount(files));
        // Loading the undamaged files first shows that the later refusal is due to the damage
        // alone.
        ASSERT_EQ(LoadMain(), 1) << "the unspoiled dictionary loads";
        FreeFtaTextAnalDic();
        c.spoil(files);
        ASSERT_TRUE(Mount(files));
        EXPECT_EQ(LoadMain(), -1);
        EXPECT_FALSE(TextAnalDic.ready);
        DicLookupRecord out;
        // A lookup on a half-loaded state must miss instead of using the parts that are there.
        EXPECT_EQ(SearchTextAnalDic(entries[0].key.c_str(), &out), -1);
        FreeFtaTextAnalDic();
        EXPECT_TRUE(StateIsEmpty(TextAnalDic));
    }
}

// The loader takes the files in the order parameters, records, offsets, checks and stops at the
// first one missing. The pointers left in the state show how far it came.
TEST_F(LexiconTest, EachMissingFileFailsTheLoadAndTheReleaseTakesWhatWasLoaded) {
    LexiconFiles files;
    ASSERT_TRUE(qxdata::BuildLexicon(SampleEntries(10), {}, files));
    const qxdata::LexiconFileNames names = qxdata::LexiconNames(false);
    struct Case {
        std::string missing;
        bool paramsLoaded;
        bool recordsOpen;
        bool offsetsOpen;
    };
    const Case cases[] = {
        {names.params, false, false, false},
        {names.records, true, false, false},
        {names.offsets, true, true, false},
        {names.checks, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        FileSet set;
        for (auto& [name, bytes] : qxdata::LexiconFileList(files, false, kFolder))
            if (name != kFolder + c.missing) set[name] = bytes;
        // A directory of its own per case; it lives until the end of the loop body, so the release
        // below still runs while the container exists.
        TempDir d;
        ASSERT_TRUE(MountFiles(d, set));
        EXPECT_EQ(LoadFtaTextAnalDic((d.path() + "data-common/dict-xlu").c_str()), -1);
        EXPECT_EQ(TextAnalDic.paramsImage != nullptr, c.paramsLoaded);
        EXPECT_EQ(TextAnalDic.records != nullptr, c.recordsOpen);
        EXPECT_EQ(TextAnalDic.offsets != nullptr, c.offsetsOpen);
        // The check file comes last, so it is not loaded in any of the four cases.
        EXPECT_EQ(TextAnalDic.checks, nullptr);
        FreeFtaTextAnalDic();
        EXPECT_TRUE(StateIsEmpty(TextAnalDic));
    }
}

// Lookups share the loaded tables and the open files with their read positions. If one thread
// could move a position between the other's seek and read, some answers would differ from those of
// a single thread.
TEST_F(LexiconTest, TwoThreadsLookingUpAtOnceGetTheAnswersOfOne) {
    const std::vector<LexiconEntry> entries = SampleEntries(400);
    LexiconOptions options;
    options.mode = 1;
    LexiconFiles files;
    ASSERT_TRUE(qxdata::BuildLexicon(entries, options, files));
    ASSERT_TRUE(Mount(files));
    ASSERT_EQ(LoadMain(), 1);
    std::vector<std::string> queries;
    for (const LexiconEntry& e : entries) queries.push_back(e.key);
    for (const std::string& k : Neighbours(entries)) queries.push_back(k);
    // Every call has its own result record and list and just reads the queries, so the dictionary
    // is the only thing the threads share that lookups might change. A miss is noted as "-", which
    // no content can equal since contents start with "L".
    auto answers = [&queries](size_t rounds) {
        std::vector<std::string> got;
        DicLookupRecord out;
        for (size_t r = 0; r < rounds; ++r)
            for (const std::string& q : queries)
                got.push_back(SearchTextAnalDic(q.c_str(), &out) == 1 ? ContentOf(out) : std::string("-"));
        return got;
    };
    // The reference answers are taken before the threads start, with nothing else running.
    const std::vector<std::string> alone = answers(1);
    std::vector<std::string> first, second;
    std::thread a([&] { first = answers(5); });
    std::thread b([&] { second = answers(5); });
    // Both joins have to come before first and second are read.
    a.join();
    b.join();
    ASSERT_EQ(first.size(), 5 * alone.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // Five rounds repeat the query list, so the remainder finds the matching query: with q
        // queries, answer q + 2 belongs to query 2.
        ASSERT_EQ(first[i], alone[i % alone.size()]) << queries[i % alone.size()];
        ASSERT_EQ(second[i], alone[i % alone.size()]) << queries[i % alone.size()];
    }
}

}  // namespace
