// English letter-to-sound trees and the pronunciation test lexicon for the tests: a
// tree set parsed into the engine's EngLtsTrees for the life of an object, as the
// lexicon load would leave it, and the test lexicon with the test trees mounted in a
// container and loaded.
#pragma once
#include <vector>

#include "test_support.h"
#include "writer/english_test_trees.h"

namespace qxtest {

class EnglishTrees {
public:
    // The test data's trees.
    EnglishTrees();
    // Any 27 trees, e.g. the test trees with one letter's rules changed.
    explicit EnglishTrees(const std::vector<qxdata::TreeDesc>& trees);
    ~EnglishTrees();
    EnglishTrees(const EnglishTrees&) = delete;
    EnglishTrees& operator=(const EnglishTrees&) = delete;
    bool loaded() const { return loaded_; }

private:
    bool loaded_ = false;
};

// The tagger files of the common data with the pronunciation test lexicon as the main
// lexicon and the English test trees.
FileSet PronunciationTaggerFiles();

// The pronunciation test lexicon and the English test trees, loaded as the main
// lexicon and the tree set for the life of the object.
class PronunciationData {
public:
    PronunciationData();
    ~PronunciationData();
    PronunciationData(const PronunciationData&) = delete;
    PronunciationData& operator=(const PronunciationData&) = delete;
    bool loaded() const { return loaded_; }

private:
    TempDir dir_;
    bool loaded_ = false;
};

// The test trees with the rules of one tree (0-25 for A-Z, 26 the default tree)
// replaced.
std::vector<qxdata::TreeDesc> EnglishTreesWith(int tree, const std::vector<qxdata::EngLtsRule>& rules);

}  // namespace qxtest
