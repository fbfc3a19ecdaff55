/*
 * Puts English letter-to-sound trees or a test lexicon into the engine's global state for as long
 * as an object lives. EnglishTrees serializes tree descriptions and parses them straight into
 * EngLtsTrees, while PronunciationData mounts a file set and runs the text analysis load on it.
 * Both destructors release that shared state, so objects of one class must not overlap. The
 * constructors report failure only through loaded().
 */
#include "english_support.h"

#include "analysis/lexicon.h"
#include "backend/decision_tree.h"
#include "runtime/db_directory.h"
#include "runtime/text.h"
#include "writer/pron_test_lexicon.h"

namespace qxtest {

EnglishTrees::EnglishTrees() : EnglishTrees(qxdata::EnglishTestTrees()) {}

EnglishTrees::EnglishTrees(const std::vector<qxdata::TreeDesc>& trees) {
    Free_Tree_Set(EngLtsTrees, kEngLtsTreeCount);
    // Data is read as stored once a load has run; the trees are parsed as it would.
    if (ByteOrderFlag < 0) ByteOrderFlag = 0;
    if (trees.size() != static_cast<size_t>(kEngLtsTreeCount)) return;
    for (int k = 0; k < kEngLtsTreeCount; ++k) {
        const std::vector<uint8_t> image = qxdata::SerializeTree(trees[static_cast<size_t>(k)]);
        DecisionTree& tree = EngLtsTrees[k];
        // The image is a local buffer of this pass, so the pointer is cleared after the parse,
        // before it would dangle.
        tree.image = image.data();
        tree.imageSize = static_cast<int32_t>(image.size());
        tree.cursor = 0;
        const int parsed = Parse_Tree(&tree, kEngLtsFeatureCount, 1);
        tree.image = nullptr;
        tree.imageSize = 0;
        tree.cursor = 0;
        if (parsed != kTreeOk) {
            // One tree that fails to parse drops the ones before it too, so no partial set stays
            // behind.
            Free_Tree_Set(EngLtsTrees, kEngLtsTreeCount);
            return;
        }
    }
    loaded_ = true;
}

EnglishTrees::~EnglishTrees() { Free_Tree_Set(EngLtsTrees, kEngLtsTreeCount); }

FileSet PronunciationTaggerFiles() {
    FileSet files = TaggerFiles();
    // Assigning by name lets a lexicon file replace a tagger file of the same name.
    for (auto& [name, bytes] : LexiconFileSet(qxdata::PronunciationTestLexicon(), {}, false)) files[name] = bytes;
    files["data-common/dict-xlu/atmt.eng.tree3"] = qxdata::EnglishTestTreeFile();
    return files;
}

PronunciationData::PronunciationData() {
    UnloadAll();
    loaded_ = MountFiles(dir_, PronunciationTaggerFiles()) &&
              LoadTextAnalDB((dir_.path() + "data-common/dict-xlu").c_str()) == kDicOk;
}

PronunciationData::~PronunciationData() {
    FreeTextAnalDB();
    ClearDbDirectory();
}

std::vector<qxdata::TreeDesc> EnglishTreesWith(int tree, const std::vector<qxdata::EngLtsRule>& rules) {
    std::vector<qxdata::TreeDesc> trees = qxdata::EnglishTestTrees();
    qxdata::TreeDesc changed;
    if (!qxdata::EngLtsRulesToTree(rules, changed)) return {};  // EnglishTrees then loads nothing
    trees[static_cast<size_t>(tree)] = changed;
    return trees;
}

}  // namespace qxtest
