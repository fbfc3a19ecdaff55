// The tagger load step inside a whole load: the lexicons, the English trees and the
// word list of writer-made common data; every file missing or spoiled fails the
// load with the tagger code, leaves nothing loaded, and the next load succeeds.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "analysis/lexicon.h"
#include "analysis/tagger_init.h"
#include "analysis/word_list.h"
#include "engine/load_sequence.h"
#include "engine/records.h"
#include "qxtts.h"
#include "runtime/db_directory.h"
#include "test_support.h"
#include "writer/english_trees.h"
#include "writer/tree_writer.h"
#include "writer/wrapped_writer.h"

using namespace qxtest;

namespace {

const std::string kDict = "data-common/dict-xlu/";

// Compares the whole struct with a zeroed one byte by byte, so a leftover pointer or count makes
// this false even when ready is already false. A release must therefore reset every field, not
// just drop the flag.
bool DicEmpty(const HashDicState& d) {
    static const HashDicState zero{};
    return std::memcmp(&d, &zero, sizeof d) == 0;
}

// A tree may have leaves and no nodes, as the letter B has in a complete load, so the node count
// alone would not show that a tree is gone.
bool TreesEmpty() {
    for (const DecisionTree& t : EngLtsTrees)
        if (t.nodes || t.leaves || t.setValues || t.nodeCount != 0) return false;
    return true;
}

// The four globals the tagger step fills. CommonTIB is not among them, so tests of a whole load
// check it separately.
bool NothingLoaded() { return DicEmpty(TextAnalDic) && DicEmpty(TppDict) && !WabWordList && TreesEmpty(); }

// The loaded data lives in globals shared by all tests in the process, so it is released on both
// sides of each test. An assertion that ends a test early then can't pass its state on to the
// next.
class TaggerLoadTest : public ::testing::Test {
protected:
    void SetUp() override { UnloadAll(); }
    void TearDown() override { UnloadAll(); }
    // Returns the load's own code, or -100 when the container could not be written, so a failed
    // setup doesn't look like the expected kLoadTagger. The folder object ends with this call, so
    // what callers check afterwards is the state in memory.
    int LoadFrom(const FileSet& files) {
        TempDir d;
        if (!WriteVoiceContainer(d.path(), files)) return -100;
        return QX_LOADTTS_XLU(nullptr, 0, d.path().c_str(), 0);
    }
};

TEST_F(TaggerLoadTest, FullLoadReadsEveryTaggerFile) {
    ASSERT_TRUE(NothingLoaded());
    TempDir d;
    ASSERT_TRUE(WriteVoiceContainer(d.path(), CompleteVoice()));
    ASSERT_EQ(QX_LOADTTS_XLU(nullptr, 0, d.path().c_str(), 0), kLoadOk);
    EXPECT_TRUE(TextAnalDic.ready);
    EXPECT_TRUE(TppDict.ready);
    DicLookupRecord out;
    for (const qxdata::LexiconEntry& e : CommonLexiconEntries()) {
        ASSERT_EQ(SearchTextAnalDic(e.key.c_str(), &out), 1) << e.key;
        // Building a vector from content and length compares the size as well as the bytes, so a
        // record that is cut or too long fails too.
        EXPECT_EQ(std::vector<uint8_t>(out.content, out.content + out.length), e.content);
    }
    for (const qxdata::LexiconEntry& e : CommonTppEntries()) EXPECT_EQ(SearchTppDicWord(e.key.c_str(), &out), 1);
    EXPECT_EQ(SearchTppDicWord("casa", &out), -1) << "the dictionaries are kept apart";
    EXPECT_EQ(SearchTextAnalDic("senhor", &out), -1);
    ASSERT_NE(WabWordList, nullptr);
    EXPECT_EQ(WabWordList->count, static_cast<int>(CommonWordListItems().size()));
    EXPECT_GE(SearchWordList(WabWordList, "BRASIL"), 0);
    // The English set: one tree per letter and the default; C carries its rule.
    EXPECT_EQ(EngLtsTrees['C' - 'A'].nodeCount, 1);
    EXPECT_EQ(EngLtsTrees['B' - 'A'].nodeCount, 0);
    // With 26 letters before it, the default tree is the last of 27, at index 26.
    EXPECT_NE(EngLtsTrees[kEngLtsTreeCount - 1].leaves, nullptr);
    // Unloads through the public call rather than the fixture's helper, so its return value and
    // its full release are tested as well.
    EXPECT_EQ(QX_UNLOADTTS_XLU(0, 0), 1);
    EXPECT_TRUE(NothingLoaded());
}

TEST_F(TaggerLoadTest, EachMissingTaggerFileGivesCodeThree) {
    const char* const names[] = {"hashparams",     "xluttsdict",     "hashidx",     "hashcont",     "atmt.eng.tree3",
                                 "wab.txt2",       "hashparams_tpp", "xluttsdict_tpp", "hashidx_tpp", "hashcont_tpp"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        FileSet files = CompleteVoice();
        // The count of 1 proves that the name was in the set. A misspelt name would otherwise
        // leave the voice complete and test nothing.
        ASSERT_EQ(files.erase(kDict + name), 1u);
        EXPECT_EQ(LoadFrom(files), kLoadTagger);
        EXPECT_EQ(CommonTIB, nullptr);
        EXPECT_TRUE(NothingLoaded());
        EXPECT_EQ(LoadFrom(CompleteVoice()), kLoadOk) << "a correct load after the failed one";
        // SetUp runs once for the whole loop, so the good load has to be released here before the
        // next name is tried.
        UnloadAll();
    }
}

qxdata::LexiconFiles BuiltLexicon(bool tpp) {
    qxdata::LexiconFiles files;
    qxdata::LexiconOptions options;
    if (tpp) {
        options.magic = true;
        options.slotCount = 8;
    }
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(qxdata::BuildLexicon(tpp ? CommonTppEntries() : CommonLexiconEntries(), options, files));
    return files;
}

// Replaces the files of one lexicon by name and leaves the rest of the set as it was.
void PutLexicon(FileSet& files, const qxdata::LexiconFiles& lexicon, bool tpp) {
    for (auto& [name, bytes] : qxdata::LexiconFileList(lexicon, tpp, kDict)) files[name] = bytes;
}

// An English tree file of the default letters, changed by spoil before it is written.
std::vector<uint8_t> EnglishFile(const std::function<void(std::vector<qxdata::TreeDesc>&)>& spoil) {
    std::vector<qxdata::TreeDesc> trees;
    EXPECT_TRUE(qxdata::BuildEnglishTrees(qxdata::DefaultEnglishLetters(), trees));
    // The change is made to the tree descriptions and then serialized, so the fault is in what the
    // trees say and not in damaged bytes.
    spoil(trees);
    return qxdata::SerializeTreeSet(trees);
}

TEST_F(TaggerLoadTest, EachSeededFaultGivesCodeThreeAndLeavesNothingLoaded) {
    struct Case {
        const char* label;
        std::function<void(FileSet&)> spoil;
    };
    // Each case should break one rule, so that another check can't hide the one it is meant for.
    // In the case of R, the bytes B9 0B 00 00 are 0x0BB9 in little-endian order, which is 3001,
    // written over the first four bytes of hashidx.
    const Case cases[] = {
        {"main parameters: tab shorter than blen",
         [](FileSet& f) {
             qxdata::LexiconFiles l = BuiltLexicon(false);
             l.params.tab.pop_back();
             // Editing params does not touch the bytes already built, so hashparams has to be
             // serialized again or the file would still be the correct one.
             l.hashparams = qxdata::SerializeLexiconParams(l.params);
             PutLexicon(f, l, false);
         }},
        {"main parameters: blen no power of two",
         [](FileSet& f) {
             qxdata::LexiconFiles l = BuiltLexicon(false);
             l.params.blen = 24;
             // The table is resized along with blen, so the two agree and only the power-of-two
             // rule is broken: 24 is 8 times 3.
             l.params.tab.resize(24);
             l.hashparams = qxdata::SerializeLexiconParams(l.params);
             PutLexicon(f, l, false);
         }},
        {"main offsets shorter than the key count",
         [](FileSet& f) { f[kDict + "hashidx"].resize(f[kDict + "hashidx"].size() - 4); }},
        {"main R of 3001", [](FileSet& f) { std::memcpy(f[kDict + "hashidx"].data(), "\xB9\x0B\0\0", 4); }},
        {"second parameters cut", [](FileSet& f) { f[kDict + "hashparams_tpp"].resize(20); }},
        {"second checks shorter than the key count", [](FileSet& f) { f[kDict + "hashcont_tpp"].pop_back(); }},
        {"second parameters: checksum hash with a 32-bit table",
         [](FileSet& f) {
             qxdata::LexiconFiles l = BuiltLexicon(true);
             // Only the mode changes. The table stays as it was built with the magic option, so
             // the two no longer match.
             l.params.mode = 1;
             l.hashparams = qxdata::SerializeLexiconParams(l.params);
             PutLexicon(f, l, true);
         }},
        {"word list with a bar", [](FileSet& f) { f[kDict + "wab.txt2"] = Bytes("Ana\nBra|sil\n"); }},
        {"word list with an empty line", [](FileSet& f) { f[kDict + "wab.txt2"] = Bytes("Ana\n\nBrasil\n"); }},
        {"wrapped word list with a line of blanks",
         [](FileSet& f) {
             const uint8_t tag[3] = {'Q', 'X', 'W'};
             // The text is wrapped so that the blank line is met only after unwrapping. The tag is
             // a plain array without a closing zero, hence the explicit length of 3.
             f[kDict + "wab.txt2"] = qxdata::WrapBytes(Bytes("Ana\n  \nBrasil\n"), tag, 3);
         }},
        {"26 English trees",
         [](FileSet& f) { f[kDict + "atmt.eng.tree3"] = EnglishFile([](auto& t) { t.pop_back(); }); }},
        {"28 English trees",
         [](FileSet& f) { f[kDict + "atmt.eng.tree3"] = EnglishFile([](auto& t) { t.push_back(t[0]); }); }},
        {"English tree asking feature 10",
         [](FileSet& f) { f[kDict + "atmt.eng.tree3"] = EnglishFile([](auto& t) { t[2].nodes[0].feature = 10; }); }},
        {"English tree with a leaf row of two values",
         [](FileSet& f) { f[kDict + "atmt.eng.tree3"] = EnglishFile([](auto& t) { t[25].leaves[0].push_back(1); }); }},
        {"English tree file cut",
         [](FileSet& f) { f[kDict + "atmt.eng.tree3"].resize(f[kDict + "atmt.eng.tree3"].size() - 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh copy for each case, so faults don't add up.
        FileSet files = CompleteVoice();
        c.spoil(files);
        EXPECT_EQ(LoadFrom(files), kLoadTagger);
        EXPECT_EQ(CommonTIB, nullptr);
        EXPECT_TRUE(NothingLoaded());
        EXPECT_EQ(LoadFrom(CompleteVoice()), kLoadOk) << "a correct load after the failed one";
        UnloadAll();
    }
}

// The tagger step alone: a failure after the word list leaves the earlier parts
// loaded until the release; a failed word list releases the lexicon and trees at
// once; a new load starts from an empty state.
TEST_F(TaggerLoadTest, PartialStatesAreReleasedOnceAndTheNextLoadStartsEmpty) {
    TempDir good, noSecond, noList;
    FileSet files = TaggerFiles();
    ASSERT_TRUE(MountFiles(good, files));
    // The folder is passed without a closing slash, unlike kDict, which needs one to form file
    // names.
    const std::string goodFolder = good.path() + "data-common/dict-xlu";
    ASSERT_EQ(Xlu_Tagger_Init(goodFolder.c_str()), 1);

    FileSet withoutSecond = files;
    withoutSecond.erase(kDict + "hashcont_tpp");
    ASSERT_TRUE(MountFiles(noSecond, withoutSecond));
    // There is no Xlu_Tagger_Free between the loads. TppDict was ready after the first one, so
    // finding it not ready below shows that this call dropped the old state before it failed.
    EXPECT_EQ(Xlu_Tagger_Init((noSecond.path() + "data-common/dict-xlu").c_str()), -1);
    EXPECT_TRUE(TextAnalDic.ready);
    EXPECT_NE(WabWordList, nullptr);
    EXPECT_FALSE(TppDict.ready);
    EXPECT_NE(TppDict.records, nullptr) << "the second lexicon keeps what it had opened";

    FileSet withoutList = files;
    withoutList.erase(kDict + "wab.txt2");
    ASSERT_TRUE(MountFiles(noList, withoutList));
    // Starts from the partial state above. NothingLoaded also needs TppDict to be all zero, so the
    // records left open by the previous failure must be gone too.
    EXPECT_EQ(Xlu_Tagger_Init((noList.path() + "data-common/dict-xlu").c_str()), -1);
    EXPECT_TRUE(NothingLoaded()) << "the lexicon and the trees go with the failed word list";

    // The folder without the list was mounted last, so the good one is mounted again before it is
    // loaded.
    ASSERT_TRUE(MountFiles(good, files));
    EXPECT_EQ(Xlu_Tagger_Init(goodFolder.c_str()), 1);
    Xlu_Tagger_Free();
    EXPECT_TRUE(NothingLoaded());
    // A second release, now on an empty state, has to be harmless.
    Xlu_Tagger_Free();
    EXPECT_EQ(Xlu_Tagger_Init(nullptr), -1);
    ClearDbDirectory();
}

}  // namespace
