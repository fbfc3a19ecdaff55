// The English letter-to-sound trees of the test data, written from rules in engine
// phones: each letter's tree is a list of rules (conditions on the letters around it
// and on the outputs already predicted to its right), the first rule that holds
// giving the letter's reading. A reading in engine phones is turned into the tree
// output whose English phone codes convert to exactly those phones, through the
// engine's own conversion tables, so the trees read as they were written.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "writer/tree_writer.h"

namespace qxdata {

// Features of a letter position (the engine's feature vector): letters at i-3 .. i+3
// and the outputs already predicted for i+1 .. i+3.
enum EngLtsFeature : uint8_t {
    kLtsLetterMinus3 = 0,
    kLtsLetterMinus2 = 1,
    kLtsPrevious = 2,
    kLtsLetter = 3,
    kLtsNext = 4,
    kLtsLetterPlus2 = 5,
    kLtsLetterPlus3 = 6,
    kLtsOutputNext = 7,
    kLtsOutputPlus2 = 8,
    kLtsOutputPlus3 = 9,
};

// Letter codes of the features: 1-26 for A-Z, 28 for the apostrophe, 0 for every
// other byte and outside the word.
constexpr int16_t LtsLetter(char upper) { return static_cast<int16_t>(upper - 'A' + 1); }
constexpr int16_t kLtsNoLetter = 0;
constexpr int16_t kLtsApostrophe = 28;

struct EngLtsCondition {
    uint8_t feature;
    std::vector<int16_t> values;  // the feature is one of them
};

// One rule: when every condition holds, the letter reads phones: engine phone names
// separated by blanks, "." for the syllable marker I and "#" for the marker K; ""
// for a silent letter; "~" for the nasalisation of the phone before. A rule with a
// raw leaf value (any value but -1) writes that value into the tree instead, so a
// tree can give outputs that are no phone.
struct EngLtsRule {
    std::vector<EngLtsCondition> when;  // empty: always (the last rule of a tree)
    std::string phones;
    int32_t raw = -1;
};

// The smallest tree output whose English codes convert to exactly the given phones
// (text as above); -1 when no output reads so.
int EngLtsOutputFor(const std::string& phones);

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
