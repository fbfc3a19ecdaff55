// English letter-to-sound trees for the tests: a tree set parsed into the engine's
// EngLtsTrees for the life of an object, as the lexicon load would leave it.
#pragma once
#include <vector>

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

// The test trees with the rules of one tree (0-25 for A-Z, 26 the default tree)
// replaced.
std::vector<qxdata::TreeDesc> EnglishTreesWith(int tree, const std::vector<qxdata::EngLtsRule>& rules);

}  // namespace qxtest
