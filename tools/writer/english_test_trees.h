// The English letter-to-sound trees of the test data, written from rules in engine
// phones: each letter's tree is a list of rules (conditions on the letters around it
// and on the outputs already predicted to its right), the first rule whose
// conditions all hold giving the letter's reading. A reading is turned into the tree
// output whose English phone codes convert to exactly those phones
// (EnglishOutputCode), so the trees read as they were written.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "writer/english_trees.h"
#include "writer/tree_writer.h"

namespace qxdata {

// The feature is one of the values (features and letter codes: english_trees.h).
struct EngLtsCondition {
    uint8_t feature;
    std::vector<int16_t> values;
};

// The reading of the output whose only English code nasalises the phone before it.
constexpr char kEngLtsNasalReading[] = "(nasal)";

// One rule: when every condition holds, the letter reads phones: engine phone names
// separated by blanks, "." for the syllable marker I and "#" for the marker K; ""
// for a silent letter; kEngLtsNasalReading for the nasalisation of the phone before.
// A rule with a raw leaf value (any value but -1) writes that value into the tree
// instead, so a tree can give values that are no output.
struct EngLtsRule {
    std::vector<EngLtsCondition> when;  // empty: always (the last rule of a tree)
    std::string phones;
    int32_t raw = -1;
};

// A tree from rules (the last one without conditions); false with an error when a
// reading has no output or a rule without conditions is not the last.
bool EngLtsRulesToTree(const std::vector<EngLtsRule>& rules, TreeDesc& tree, std::string* error = nullptr);

// The rules of the test trees, by tree: 0-25 for A-Z, 26 for every other byte.
std::vector<std::vector<EngLtsRule>> EnglishTestTreeRules();
// The 27 trees of the test data.
std::vector<TreeDesc> EnglishTestTrees();
// The tree file "atmt.eng.tree3" of the test data: the tree count, then the trees.
std::vector<uint8_t> EnglishTestTreeFile();

}  // namespace qxdata
