// The break tree and the speakers' prosody trees, loaded from voice containers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "backend/decision_tree.h"
#include "backend/prosody_files.h"
#include "engine/load_sequence.h"
#include "engine/records.h"
#include "qxtts.h"
#include "runtime/db_directory.h"
#include "runtime/db_file.h"
#include "runtime/memory.h"
#include "test_support.h"
#include "writer/tree_writer.h"

using namespace qxtest;

namespace {

const std::string kLunaraTrees = "data-lunara/P22/ttsdata/tree3/";
const std::string kTovamiTrees = "data-tovami/P22/ttsdata/tree3/";
const char kBreakTreeFile[] = "data-common/dict-xlu/xlubi.tree3";

// The speaker's fourteen tree files in load order, with the record each belongs to.
struct TreeSlot {
    const char* file;
    DecisionTree* (*record)(TIB_fixed*);
};
const TreeSlot kSpeakerTrees[] = {
    {"pitch/nbt.tree3", [](TIB_fixed* s) { return &s->pitchTypeTrees[kBoundaryKindN]; }},
    {"pitch/nbf.tree3", [](TIB_fixed* s) { return &s->pitchContourTrees[kBoundaryKindN]; }},
    {"pitch/bt.tree3", [](TIB_fixed* s) { return &s->pitchTypeTrees[kBoundaryKindB]; }},
    {"pitch/bf.tree3", [](TIB_fixed* s) { return &s->pitchContourTrees[kBoundaryKindB]; }},
    {"pitch/qbt.tree3", [](TIB_fixed* s) { return &s->pitchTypeTrees[kBoundaryKindQ]; }},
    {"pitch/qbf.tree3", [](TIB_fixed* s) { return &s->pitchContourTrees[kBoundaryKindQ]; }},
    {"pitch/sbt.tree3", [](TIB_fixed* s) { return &s->pitchTypeTrees[kBoundaryKindS]; }},
    {"pitch/sbf.tree3", [](TIB_fixed* s) { return &s->pitchContourTrees[kBoundaryKindS]; }},
    {"duration/vmono.tree3", [](TIB_fixed* s) { return &s->durationTrees[0]; }},
    {"duration/cstop.tree3", [](TIB_fixed* s) { return &s->durationTrees[1]; }},
    {"duration/cfri.tree3", [](TIB_fixed* s) { return &s->durationTrees[2]; }},
    {"duration/caff.tree3", [](TIB_fixed* s) { return &s->durationTrees[3]; }},
    {"duration/cnas.tree3", [](TIB_fixed* s) { return &s->durationTrees[4]; }},
    {"duration/capp.tree3", [](TIB_fixed* s) { return &s->durationTrees[5]; }},
};

int16_t Int16At(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int16_t>(b[at] | (b[at + 1] << 8));
}

// Compares a loaded tree with its file, read here byte by byte: node count, width,
// set total and the whole leaf table at the end of the file.
void ExpectTreeFromFile(const DecisionTree& tree, const std::vector<uint8_t>& file) {
    ASSERT_GE(file.size(), 7u);
    const int16_t nodes = Int16At(file, 0);
    const uint8_t width = file[2];
    int32_t total = 0;
    std::memcpy(&total, file.data() + 3, 4);
    EXPECT_EQ(tree.nodeCount, nodes);
    EXPECT_EQ(tree.leafWidth, width);
    EXPECT_EQ(tree.totalSetValues, total);
    const size_t leafValues = static_cast<size_t>(nodes + 1) * width;
    ASSERT_NE(tree.leaves, nullptr);
    const size_t start = file.size() - 2 * leafValues;
    for (size_t i = 0; i < leafValues; ++i) ASSERT_EQ(tree.leaves[i], Int16At(file, start + 2 * i)) << "leaf " << i;
}

class ProsodyFilesTest : public ::testing::Test {
protected:
    void SetUp() override { UnloadAll(); }
    void TearDown() override { UnloadAll(); }
    int Load(int speaker = 0) { return QX_LOADTTS_XLU(nullptr, speaker, dir.path().c_str(), 0); }
    TempDir dir;
};

TEST_F(ProsodyFilesTest, SpeakerLoadReadsEveryTreeIntoItsRecord) {
    FileSet files = CompleteVoice();
    FileSet second = SpeakerFiles("tovami", "other");
    files.insert(second.begin(), second.end());
    ASSERT_TRUE(WriteVoiceContainer(dir.path(), files, 0x21, "/build/"));
    ASSERT_EQ(Load(0), kLoadOk);
    ASSERT_EQ(Load(1), kLoadOk);
    {
        SCOPED_TRACE("break tree");
        ExpectTreeFromFile(CommonTIB->breakTree, files[kBreakTreeFile]);
    }
    struct Speaker {
        int number;
        const std::string& folder;
    };
    for (const Speaker& s : {Speaker{0, kLunaraTrees}, Speaker{1, kTovamiTrees}}) {
        for (const TreeSlot& slot : kSpeakerTrees) {
            SCOPED_TRACE(s.folder + slot.file);
            ExpectTreeFromFile(*slot.record(SpeakerSlot(s.number)), files[s.folder + slot.file]);
        }
    }
    // The two speakers' trees differ, so each read its own files.
    const std::vector<int16_t> zeros(kPitchFeatureCount, 0);
    EXPECT_NE(Eval_Tree(&SpeakerSlot(0)->durationTrees[0], zeros.data()),
              Eval_Tree(&SpeakerSlot(1)->durationTrees[0], zeros.data()));
    int16_t contour[kPitchContourLength] = {};
    Eval_Tree_Vector(&SpeakerSlot(1)->pitchContourTrees[kBoundaryKindQ], zeros.data(), contour);
    EXPECT_NE(contour[0], 0);
}

// Rewrites one byte of a tree file.
FileSet WithByte(const std::string& file, size_t offset, uint8_t value) {
    FileSet files = CompleteVoice();
    files[file][offset] = value;
    return files;
}

FileSet Without(const std::string& file) {
    FileSet files = CompleteVoice();
    files.erase(file);
    return files;
}

FileSet Truncated(const std::string& file) {
    FileSet files = CompleteVoice();
    files[file].pop_back();
    return files;
}

TEST_F(ProsodyFilesTest, MissingOrMalformedTreesGiveTheirLoadCode) {
    const size_t firstFeature = qxdata::TreeNodeOffset(qxdata::TreeDesc{}, 0) + qxdata::kNodeFeatureOffset;
    struct Case {
        const char* label;
        FileSet files;
        int code;
    };
    const Case cases[] = {
        {"break tree missing", Without(kBreakTreeFile), kLoadBreakTree},
        {"break tree asks feature 14", WithByte(kBreakTreeFile, firstFeature, 14), kLoadBreakTree},
        {"break tree with a negative node count", WithByte(kBreakTreeFile, qxdata::kTreeNodeCountOffset + 1, 0x80),
         kLoadBreakTree},
        {"break tree cut short", Truncated(kBreakTreeFile), kLoadBreakTree},
        {"break tree asks feature 13", WithByte(kBreakTreeFile, firstFeature, 13), kLoadOk},
        {"qbf missing", Without(kLunaraTrees + "pitch/qbf.tree3"), kLoadProsodyTrees},
        {"nbf with scalar leaves", WithByte(kLunaraTrees + "pitch/nbf.tree3", qxdata::kTreeLeafWidthOffset, 1),
         kLoadProsodyTrees},
        {"nbt with contour leaves", WithByte(kLunaraTrees + "pitch/nbt.tree3", qxdata::kTreeLeafWidthOffset, 12),
         kLoadProsodyTrees},
        {"sbt asks the pitch type (feature 11)", WithByte(kLunaraTrees + "pitch/sbt.tree3", firstFeature, 11), kLoadOk},
        {"bf asks feature 12", WithByte(kLunaraTrees + "pitch/bf.tree3", firstFeature, 12), kLoadProsodyTrees},
        {"cnas asks feature 11", WithByte(kLunaraTrees + "duration/cnas.tree3", firstFeature, 11), kLoadProsodyTrees},
        {"cnas asks feature 10", WithByte(kLunaraTrees + "duration/cnas.tree3", firstFeature, 10), kLoadOk},
        {"vmono total one higher", WithByte(kLunaraTrees + "duration/vmono.tree3", qxdata::kTreeTotalOffset,
                                            CompleteVoice()[kLunaraTrees + "duration/vmono.tree3"][3] + 1),
         kLoadProsodyTrees},
        {"capp cut short", Truncated(kLunaraTrees + "duration/capp.tree3"), kLoadProsodyTrees},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir d;
        ASSERT_TRUE(WriteVoiceContainer(d.path(), c.files));
        EXPECT_EQ(QX_LOADTTS_XLU(nullptr, 0, d.path().c_str(), 0), c.code);
        EXPECT_EQ(SpeakerSlot(0) != nullptr, c.code == kLoadOk);
        // A failed first load leaves the engine uninitialised, whatever step failed.
        EXPECT_EQ(EngineInitialised != 0, c.code == kLoadOk);
        UnloadAll();
    }
}

TEST_F(ProsodyFilesTest, MissingSbfFailsAfterTheTreesBeforeIt) {
    const std::string sbf = kLunaraTrees + "pitch/sbf.tree3";
    const FileSet files = Without(sbf);
    ASSERT_TRUE(WriteVoiceContainer(dir.path(), files));
    ASSERT_EQ(Load(), kLoadProsodyTrees);
    EXPECT_FALSE(EngineInitialised) << "a failed first load starts over";
    // The speaker load counts every file it opens: exactly nbt .. sbt were read.
    int64_t readBefore = 0;
    for (const TreeSlot& slot : kSpeakerTrees) {
        if (kLunaraTrees + slot.file == sbf) break;
        readBefore += static_cast<int64_t>(files.at(kLunaraTrees + slot.file).size());
    }
    EXPECT_EQ(DbSizeTable.runningTotal, readBefore);

    // The same reader on a fresh record keeps what it read and frees it once. The
    // failed first load released the container directory, so it is read again.
    ASSERT_TRUE(ReadDbDirectory(dir.path().c_str(), "", 0));
    auto* speaker = static_cast<TIB_fixed*>(Mem_Calloc(1, sizeof(TIB_fixed)));
    const std::string folder = dir.path() + kLunaraTrees;
    EXPECT_EQ(Read_Pitch_Duration_Trees(folder.c_str(), speaker), -1);
    bool before = true;
    for (const TreeSlot& slot : kSpeakerTrees) {
        SCOPED_TRACE(slot.file);
        if (kLunaraTrees + slot.file == sbf) before = false;
        EXPECT_EQ(slot.record(speaker)->leaves != nullptr, before);
    }
    EXPECT_EQ(Free_Pitch_Duration_Trees(speaker), 1);
    EXPECT_EQ(Free_Pitch_Duration_Trees(speaker), 1);
    for (const TreeSlot& slot : kSpeakerTrees) EXPECT_EQ(slot.record(speaker)->leaves, nullptr);
    Mem_Free(speaker);
}

TEST_F(ProsodyFilesTest, FreeingEmptyRecordsDoesNothing) {
    auto* speaker = static_cast<TIB_fixed*>(Mem_Calloc(1, sizeof(TIB_fixed)));
    auto* common = static_cast<TIB_Mcommon*>(Mem_Calloc(1, sizeof(TIB_Mcommon)));
    EXPECT_EQ(Free_Pitch_Duration_Trees(speaker), 1);
    EXPECT_EQ(Free_Break_Tree(common), 1);
    EXPECT_EQ(common->breakTree.leaves, nullptr);
    Mem_Free(speaker);
    Mem_Free(common);
}

}  // namespace
