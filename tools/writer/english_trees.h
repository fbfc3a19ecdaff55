// Writer of the English letter-to-sound tree file "atmt.eng.tree3": 27 trees (A-Z
// and the default tree for every other byte), each over the ten letter-context
// features, with leaves of one output code. The trees are described by engine
// phones; the writer picks the output code whose English phones convert to them.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "writer/tree_writer.h"

namespace qxdata {

constexpr int kEnglishTreeCount = 27;
constexpr int kEnglishDefaultTree = 26;
constexpr int kEnglishFeatureCount = 10;

// Features of letter position i: 0-6 the letter codes at i-3 .. i+3 (1-26 for A-Z,
// 28 for the apostrophe, 0 otherwise and outside the word), 7-9 the outputs
// already predicted for i+1 .. i+3.
enum EnglishFeature : uint8_t {
    kEngLetterBefore3 = 0,
    kEngLetterBefore2 = 1,
    kEngLetterBefore1 = 2,
    kEngLetterHere = 3,
    kEngLetterAfter1 = 4,
    kEngLetterAfter2 = 5,
    kEngLetterAfter3 = 6,
    kEngOutputAfter1 = 7,
    kEngOutputAfter2 = 8,
    kEngOutputAfter3 = 9,
};

constexpr int16_t kEnglishApostrophe = 28;
// The feature value of an upper-case letter A-Z.
constexpr int16_t EnglishLetterCode(char upper) { return static_cast<int16_t>(upper - 'A' + 1); }

// When the feature's value is one of values, the letter reads as phones.
struct EnglishRule {
    uint8_t feature = kEngLetterAfter1;
    std::vector<int16_t> values;
    std::vector<PhoneCode> phones;  // empty: silent
};

// A letter's reading: the rules in order, the first that holds wins, else phones.
struct EnglishLetter {
    std::vector<PhoneCode> phones;  // empty: silent
    std::vector<EnglishRule> rules;
};

using EnglishLetterTable = std::array<EnglishLetter, kEnglishTreeCount>;

// The smallest output code whose conversion gives exactly phones (the silent code 1
// for none); false when no code gives them. The nasalising English code is never
// used, so a code's phones do not depend on its neighbours.
bool EnglishOutputCode(const std::vector<PhoneCode>& phones, int16_t& code);
// The engine phones of an output code; false for a code outside 1-112 or one whose
// conversion depends on the code before it.
bool EnglishOutputPhones(int16_t code, std::vector<PhoneCode>& phones);

// One tree per letter: rule k is node k (yes: leaf k + 1, no: node k + 1 or leaf 0),
// leaf 0 holds the letter's own reading.
bool BuildEnglishTrees(const EnglishLetterTable& letters, std::vector<TreeDesc>& trees, std::string* error = nullptr);
// The multi-tree file of BuildEnglishTrees.
bool EnglishTreeFile(const EnglishLetterTable& letters, std::vector<uint8_t>& out, std::string* error = nullptr);

// The multi-tree file of 27 trees made elsewhere (learned from transcribed words):
// false with a message naming the tree when there are not 27, a tree fails
// CheckTree, asks about a feature outside the ten, has leaf rows of other than one
// value, or has a leaf that is no output code with phones of its own (1-112, not the
// nasalising one).
bool EnglishTreeSetFile(const std::vector<TreeDesc>& trees, std::vector<uint8_t>& out, std::string* error = nullptr);

// A plain reading of every letter (C before E, I or Y reads S; X reads K S) and a
// silent default tree.
EnglishLetterTable DefaultEnglishLetters();

}  // namespace qxdata
