// Tree files of the test voice, written with the tree writer. Every tree is valid
// for the vector its kind is evaluated on (break 14 features, duration 11, pitch 12;
// contour leaves of 12 values). File sizes differ between all trees of a speaker and
// between the two variants: a scalar tree takes 42 + 2 S bytes and a contour tree
// 97 + 2 S bytes (odd, so never equal to a scalar one) for S set values, and every
// tree gets its own S.
#include "test_support.h"
#include "writer/tree_writer.h"

namespace qxtest {

namespace {

using qxdata::SetNode;
using qxdata::ThresholdNode;
using qxdata::TreeDesc;
using qxdata::TreeLeaf;

std::vector<int16_t> Run(int first, int count) {
    std::vector<int16_t> values;
    for (int i = 0; i < count; ++i) values.push_back(static_cast<int16_t>(first + i));
    return values;
}

// Three nodes: feature a in {1..setSize} ? (feature b <= 0 ? row 0 : row 1)
//                                         : (feature c <= 1 ? row 2 : row 3);
// row r holds base + 10 r.
TreeDesc ScalarTree(uint8_t a, uint8_t b, uint8_t c, int setSize, int base) {
    TreeDesc tree;
    tree.nodes = {SetNode(a, Run(1, setSize), 1, 2), ThresholdNode(b, 0, TreeLeaf(0), TreeLeaf(1)),
                  ThresholdNode(c, 1, TreeLeaf(2), TreeLeaf(3))};
    for (int r = 0; r < 4; ++r) tree.leaves.push_back({static_cast<int16_t>(base + 10 * r)});
    return tree;
}

// Two nodes: feature a in {1..setSize} ? (pitch type (feature 11) <= 1 ? row 0 : row 1)
//                                      : row 2;
// row r is a rising line of 12 values from base + 20 r.
TreeDesc ContourTree(uint8_t a, int setSize, int base) {
    TreeDesc tree;
    tree.leafWidth = 12;
    tree.nodes = {SetNode(a, Run(1, setSize), 1, TreeLeaf(2)), ThresholdNode(11, 1, TreeLeaf(0), TreeLeaf(1))};
    for (int r = 0; r < 3; ++r) tree.leaves.push_back(Run(base + 20 * r, 12));
    return tree;
}

}  // namespace

// The break tree inserts a minor break (a value above 500) after the fourth word of a
// phrase or later when at least three words follow and the word before the boundary
// is not tagged 1-4: x <= 3 ? 100 : (b - x <= 2 ? 200 : (tag in {1..4} ? 400 : 900)).
FileSet BreakTreeFiles() {
    TreeDesc tree;
    tree.nodes = {ThresholdNode(0, 3, TreeLeaf(0), 1), ThresholdNode(1, 2, TreeLeaf(1), 2),
                  SetNode(11, Run(1, 4), TreeLeaf(2), TreeLeaf(3))};
    tree.leaves = {{100}, {200}, {400}, {900}};
    return {{"data-common/dict-xlu/xlubi.tree3", qxdata::SerializeTree(tree)}};
}

// Variant v (1, 2, ...) shifts every leaf by 1000 v and gives the trees set sizes of
// their own: scalar trees 10 (v - 1) + 1 .. 10 v, contour trees 4 (v - 1) + 1 .. 4 v.
// Within a variant each tree's leaves start at a base of its own, so a tree read into
// the wrong record shows: type tree of kind k (n, b, s, q) 1000 v + 1 + 100 k, contour
// tree 1000 v + 100 + 100 k, duration tree of class c 1000 v + 50 + 100 c.
FileSet ProsodyTreeFiles(const std::string& base, int variant) {
    FileSet files;
    const std::string pitch = base + "ttsdata/tree3/pitch/";
    const std::string duration = base + "ttsdata/tree3/duration/";
    int scalar = 10 * (variant - 1);
    int contour = 4 * (variant - 1);
    const int shift = 1000 * variant;
    // Type trees ask the nucleus group, the stress and the position; the contour
    // trees the stress, then the pitch type.
    const char* const pitchNames[4] = {"nb", "b", "sb", "qb"};
    for (int k = 0; k < 4; ++k) {
        files[pitch + pitchNames[k] + "t.tree3"] =
            qxdata::SerializeTree(ScalarTree(1, 2, 5, ++scalar, shift + 1 + 100 * k));
        files[pitch + pitchNames[k] + "f.tree3"] = qxdata::SerializeTree(ContourTree(2, ++contour, shift + 100 + 100 * k));
    }
    // Duration trees ask the phone's group, its stress and its role.
    const char* const durationNames[6] = {"vmono", "cstop", "cfri", "caff", "cnas", "capp"};
    for (int c = 0; c < 6; ++c)
        files[duration + durationNames[c] + ".tree3"] =
            qxdata::SerializeTree(ScalarTree(0, 3, 10, ++scalar, shift + 50 + 100 * c));
    return files;
}

}  // namespace qxtest
