// Decision trees: the writer's images parsed, loaded and evaluated; malformed images
// refused without leaving anything allocated.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "backend/decision_tree.h"
#include "qxtts.h"
#include "runtime/db_directory.h"
#include "runtime/text.h"
#include "test_support.h"
#include "writer/container_writer.h"
#include "writer/tree_writer.h"

using namespace qxtest;
using qxdata::SetNode;
using qxdata::ThresholdNode;
using qxdata::TreeDesc;
using qxdata::TreeLeaf;

namespace {

// Length of the feature vector that most cases declare to the parser. Valid question indexes run
// from 0 to 13, so feature 13 in MixedTree is the last one accepted and 14 the first one refused.
constexpr int kFeatures = 14;

// Parses image as a tree checked against featureCount features and leafWidth.
int ParseImage(DecisionTree& tree, const std::vector<uint8_t>& image, int featureCount, int leafWidth,
               int32_t cursor = 0) {
    // Overwrites the record without calling Free_Tree, so a caller that reuses a loaded tree frees
    // it first, as CorruptedImagesAreRefused does before its loop.
    tree = DecisionTree{};
    // The record only points at the caller's bytes here, so the vector has to stay alive and
    // unchanged until Parse_Tree has returned.
    tree.image = image.data();
    tree.imageSize = static_cast<int32_t>(image.size());
    // A successful parse leaves cursor just behind the tree it read, counted from the start of
    // image and not from this starting point. Passing that value to the next call reads trees
    // stored back to back.
    tree.cursor = cursor;
    return Parse_Tree(&tree, featureCount, leafWidth);
}

// The state that both Free_Tree and a failed parse must leave: no arrays and zero counts. image,
// cursor and totalSetValues are not looked at here; the file tests check image themselves.
void ExpectEmpty(const DecisionTree& tree) {
    EXPECT_EQ(tree.nodes, nullptr);
    EXPECT_EQ(tree.setValues, nullptr);
    EXPECT_EQ(tree.leaves, nullptr);
    EXPECT_EQ(tree.nodeCount, 0);
    EXPECT_EQ(tree.leafWidth, 0);
}

// Four nodes over 14 features, set and threshold questions, every leaf reachable:
//   0: f2 <= 5 ? 1 : 3
//   1: f7 in {9, -4, 9, 300} ? row 0 : 2
//   2: f13 in {} ? row 1 : row 2        (an empty set always answers no)
//   3: f13 <= -3 ? row 3 : row 4        (row 4 = child -(N + 1), the last row)
TreeDesc MixedTree() {
    TreeDesc tree;
    // A child of 0 or more is a node index; a negative child c is leaf row -c - 1. The last child
    // is the raw number -5 instead of a TreeLeaf call: -(-5) - 1 = 4, the fifth row.
    tree.nodes = {ThresholdNode(2, 5, 1, 3), SetNode(7, {9, -4, 9, 300}, TreeLeaf(0), 2),
                  SetNode(13, {}, TreeLeaf(1), TreeLeaf(2)), ThresholdNode(13, -3, TreeLeaf(3), -5)};
    // N nodes need exactly N + 1 rows, here five for four nodes. The values all differ, so the
    // result alone tells which row a walk reached.
    tree.leaves = {{11}, {22}, {33}, {44}, {55}};
    return tree;
}

// Must describe MixedTree node for node, because TextDescriptionGivesTheSameImage compares both
// images byte for byte: a change to one needs the same change to the other. The comments, the
// blank line and the raw child -5 are there to be parsed, not for decoration.
const char kMixedTreeText[] =
    "# the mixed tree\n"
    "node 2 <= 5 -> n1 n3\n"
    "node 7 in 9 -4 9 300 -> l0 n2   # a repeated value is kept\n"
    "node 13 in -> l1 l2\n"
    "\n"
    "node 13 <= -3 -> l3 -5\n"
    "leaf 11\nleaf 22\nleaf 33\nleaf 44\nleaf 55\n";

// Builds count zeros and then sets the listed features, so a case names just those its path
// depends on. Indexes are not checked against count: with count 12 the highest usable index is 11.
std::vector<int16_t> Features(std::initializer_list<std::pair<int, int16_t>> set, int count = kFeatures) {
    std::vector<int16_t> f(static_cast<size_t>(count), 0);
    for (auto& [index, value] : set) f[static_cast<size_t>(index)] = value;
    return f;
}

// ByteOrderFlag lives outside the fixture and would carry a value over from an earlier test, so it
// is cleared before each one. TreeFileTest calls this SetUp from its own.
class DecisionTreeTest : public ::testing::Test {
protected:
    // The load call clears the byte-order flag before any data is read; these tests
    // parse without one.
    void SetUp() override { ByteOrderFlag = 0; }
};

TEST_F(DecisionTreeTest, WriterImageParsesAndWalksSetAndThresholdQuestions) {
    const std::vector<uint8_t> image = qxdata::SerializeTree(MixedTree());
    DecisionTree tree;
    ASSERT_EQ(ParseImage(tree, image, kFeatures, 1), kTreeOk);
    EXPECT_EQ(tree.nodeCount, 4);
    EXPECT_EQ(tree.leafWidth, 1);
    // Node 1 holds four values and node 2 none. The repeated 9 counts twice; a parser that dropped
    // duplicates would give 3.
    EXPECT_EQ(tree.totalSetValues, 4);
    EXPECT_EQ(tree.cursor, static_cast<int32_t>(image.size()));
    struct Case {
        const char* label;
        std::vector<int16_t> features;
        int16_t value;
    };
    // Each case is one path. With f2 = 5 and f7 = 8, node 0 says yes (5 <= 5), node 1 says no (8
    // is not in the set), and node 2 says no because its set is empty, which gives row 2 = 33.
    // With f2 = 6 and f13 = -2, node 0 leads to node 3, and -2 <= -3 is false, so child -5 gives
    // row 4 = 55. The values -32768 and 32767 would swap sides if features were compared as
    // unsigned.
    const Case cases[] = {
        {"threshold equal goes to yes, set value found", Features({{2, 5}, {7, -4}}), 11},
        {"last set value found", Features({{2, 5}, {7, 300}}), 11},
        {"negative feature compares signed", Features({{2, -3}, {7, 9}}), 11},
        {"lowest int16 is below the threshold", Features({{2, -32768}, {7, 9}}), 11},
        {"value outside the set, then the empty set", Features({{2, 5}, {7, 8}}), 33},
        {"threshold plus one goes to no", Features({{2, 6}, {13, -3}}), 44},
        {"child -(N + 1) is the last row", Features({{2, 6}, {13, -2}}), 55},
        {"highest int16 is above the threshold", Features({{2, 32767}, {13, 32767}}), 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Eval_Tree(&tree, c.features.data()), c.value);
        // No leaf of MixedTree is -1, so an evaluator that returned 1 without writing the row
        // would be noticed.
        int16_t row = -1;
        EXPECT_EQ(Eval_Tree_Vector(&tree, c.features.data(), &row), 1);
        EXPECT_EQ(row, c.value);
    }
    Free_Tree(&tree);
    ExpectEmpty(tree);
}

TEST_F(DecisionTreeTest, TextDescriptionGivesTheSameImage) {
    std::vector<TreeDesc> trees;
    // Starts as the opposite of the expected answer, so the check shows that ParseTreeText writes
    // the flag for a text without a tree statement.
    bool multi = true;
    std::string error;
    ASSERT_TRUE(qxdata::ParseTreeText(kMixedTreeText, trees, multi, &error)) << error;
    EXPECT_FALSE(multi);
    ASSERT_EQ(trees.size(), 1u);
    EXPECT_EQ(qxdata::SerializeTree(trees[0]), qxdata::SerializeTree(MixedTree()));
}

TEST_F(DecisionTreeTest, VectorTreesCopyRowsAndScalarEvaluationIndexesFlat) {
    TreeDesc desc;
    desc.leafWidth = 12;
    // Yes leads to row 1 and no to row 0, the reverse of the row order, so an evaluator that
    // simply took the first row for yes would fail.
    desc.nodes = {SetNode(11, {2, 3}, TreeLeaf(1), TreeLeaf(0))};
    desc.leaves.resize(2);
    // Row 0 becomes 0 to 11 and row 1 becomes 100 to 111, so a row copied from a wrong start or
    // with a wrong width shows in the comparison.
    for (int i = 0; i < 12; ++i) {
        desc.leaves[0].push_back(static_cast<int16_t>(i));
        desc.leaves[1].push_back(static_cast<int16_t>(100 + i));
    }
    const std::vector<uint8_t> image = qxdata::SerializeTree(desc);
    DecisionTree tree;
    ASSERT_EQ(ParseImage(tree, image, 12, 12), kTreeOk);
    const std::vector<int16_t> inSet = Features({{11, 3}}, 12), outside = Features({{11, 4}}, 12);
    int16_t row[12] = {};
    // The result is 1 for a row of 12 values just as for a row of one; it is not the number of
    // values copied.
    EXPECT_EQ(Eval_Tree_Vector(&tree, inSet.data(), row), 1);
    EXPECT_EQ(std::vector<int16_t>(row, row + 12), desc.leaves[1]);
    // row still holds the 100s of the call before, so equality with row 0 shows that all 12 values
    // were replaced.
    EXPECT_EQ(Eval_Tree_Vector(&tree, outside.data(), row), 1);
    EXPECT_EQ(std::vector<int16_t>(row, row + 12), desc.leaves[0]);
    // Leaf row 1 is flat index 1 for the scalar evaluator: the second value of row 0.
    EXPECT_EQ(Eval_Tree(&tree, inSet.data()), 1);
    Free_Tree(&tree);
}

// With no nodes the rule of N + 1 rows leaves a single row, which is the answer whatever the
// features are. Both widths are run because the scalar evaluator gives the first value of that row
// and the vector evaluator all of them.
TEST_F(DecisionTreeTest, TreeWithoutNodesGivesRowZero) {
    struct Case {
        uint8_t width;
    };
    for (const Case& c : {Case{1}, Case{12}}) {
        SCOPED_TRACE(static_cast<int>(c.width));
        TreeDesc desc;
        desc.leafWidth = c.width;
        desc.leaves.push_back({});
        // Gives -7, -14 and so on, down to -84 for width 12. None of them is 0, so they differ
        // from the zeros that the output row starts with.
        for (int i = 0; i < c.width; ++i) desc.leaves[0].push_back(static_cast<int16_t>(-7 * (i + 1)));
        const std::vector<uint8_t> image = qxdata::SerializeTree(desc);
        DecisionTree tree;
        ASSERT_EQ(ParseImage(tree, image, kFeatures, c.width), kTreeOk);
        // A tree without questions has no node array and no value array, yet it parsed
        // successfully: null nodes alone do not mean that a parse failed.
        EXPECT_EQ(tree.nodes, nullptr);
        EXPECT_EQ(tree.setValues, nullptr);
        const std::vector<int16_t> f = Features({{0, 99}});
        EXPECT_EQ(Eval_Tree(&tree, f.data()), -7);
        std::vector<int16_t> row(c.width, 0);
        EXPECT_EQ(Eval_Tree_Vector(&tree, f.data(), row.data()), 1);
        EXPECT_EQ(row, desc.leaves[0]);
        Free_Tree(&tree);
    }
}

// An all-empty record is a valid argument for both evaluators and for Free_Tree. The scalar
// evaluator answers 0; the vector evaluator still returns 1, so its result does not tell a caller
// that there was nothing to copy.
TEST_F(DecisionTreeTest, EmptyRecordsEvaluateAndFreeSafely) {
    DecisionTree tree{};
    const std::vector<int16_t> f = Features({});
    // The 5 marks the buffer: it must still be there after the call, as an empty tree has no row
    // to write.
    int16_t out[12] = {5};
    EXPECT_EQ(Eval_Tree(&tree, f.data()), 0);
    EXPECT_EQ(Eval_Tree_Vector(&tree, f.data(), out), 1);
    EXPECT_EQ(out[0], 5);
    Free_Tree(&tree);
    Free_Tree(&tree);
    ExpectEmpty(tree);
    // A loaded tree freed twice is freed once.
    const std::vector<uint8_t> image = qxdata::SerializeTree(MixedTree());
    ASSERT_EQ(ParseImage(tree, image, kFeatures, 1), kTreeOk);
    Free_Tree(&tree);
    Free_Tree(&tree);
    ExpectEmpty(tree);
}

// Shapes that a stricter parser might refuse. Children may be numbered below their parent and may
// be shared, as long as no path returns to a node it has passed.
TEST_F(DecisionTreeTest, AcceptedShapes) {
    struct Case {
        const char* label;
        TreeDesc tree;
        std::vector<int16_t> features;
        int16_t value;
    };
    TreeDesc backwards;  // a child numbered below its parent, without a cycle
    // With all features 0 the walk goes from node 0 to node 2, back to node 1 and then to row 1 =
    // 2. A rule that children must have higher numbers would refuse this tree.
    backwards.nodes = {ThresholdNode(0, 0, 2, TreeLeaf(0)), ThresholdNode(1, 0, TreeLeaf(1), TreeLeaf(2)),
                       ThresholdNode(2, 0, 1, TreeLeaf(3))};
    backwards.leaves = {{1}, {2}, {3}, {4}};
    TreeDesc shared;  // two parents share a child
    // Node 2 is reached both from node 0 and from node 1. A cycle check that refused any node seen
    // twice, instead of one still on the current path, would fail here. With f13 = 1 the walk ends
    // 0, 1, 2, row 2 = 30.
    shared.nodes = {ThresholdNode(0, 0, 1, 2), ThresholdNode(1, 0, 2, TreeLeaf(0)),
                    ThresholdNode(13, 0, TreeLeaf(1), TreeLeaf(2))};
    shared.leaves = {{10}, {20}, {30}, {40}};
    TreeDesc unusedThreshold;  // 'D' with no values and a threshold that is never read
    unusedThreshold.nodes = {SetNode(0, {}, TreeLeaf(0), TreeLeaf(1))};
    // Every int16 is at most 32767, so if this number were compared the answer would be yes and
    // the value 1; the empty set must answer no and give 2.
    unusedThreshold.nodes[0].threshold = 32767;
    unusedThreshold.leaves = {{1}, {2}};
    const Case cases[] = {
        {"child below its parent", backwards, Features({{0, 0}, {1, 0}, {2, 0}}), 2},
        {"shared child, highest feature index", shared, Features({{0, 0}, {1, 0}, {13, 1}}), 30},
        {"empty set ignores the threshold", unusedThreshold, Features({}), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<uint8_t> image = qxdata::SerializeTree(c.tree);
        DecisionTree tree;
        ASSERT_EQ(ParseImage(tree, image, kFeatures, 1), kTreeOk);
        EXPECT_EQ(Eval_Tree(&tree, c.features.data()), c.value);
        Free_Tree(&tree);
    }
}

TEST_F(DecisionTreeTest, ParseStopsAtTheEndOfItsTree) {
    // Two images back to back, the second read from where the first ended.
    std::vector<uint8_t> image = qxdata::SerializeTree(MixedTree());
    const size_t first = image.size();
    TreeDesc second;
    // A tree without nodes is enough here: one row, and a value that no leaf of MixedTree has, so
    // the result shows which tree was read.
    second.leaves = {{-1234}};
    const std::vector<uint8_t> tail = qxdata::SerializeTree(second);
    image.insert(image.end(), tail.begin(), tail.end());
    image.push_back(0xEE);  // bytes after the last tree are not read
    DecisionTree tree;
    ASSERT_EQ(ParseImage(tree, image, kFeatures, 1), kTreeOk);
    EXPECT_EQ(tree.cursor, static_cast<int32_t>(first));
    DecisionTree next;
    // The same image is given again, but parsing starts where the first tree ended. The cursor
    // checked next is therefore first + tail.size(), one byte short of the image, because of the
    // extra 0xEE.
    ASSERT_EQ(ParseImage(next, image, kFeatures, 1, tree.cursor), kTreeOk);
    EXPECT_EQ(next.cursor, static_cast<int32_t>(first + tail.size()));
    EXPECT_EQ(Eval_Tree(&next, Features({}).data()), -1234);
    Free_Tree(&tree);
    Free_Tree(&next);
}

TEST_F(DecisionTreeTest, CorruptedImagesAreRefused) {
    const TreeDesc desc = MixedTree();
    const std::vector<uint8_t> good = qxdata::SerializeTree(desc);
    // Where node k starts in the image. The offsets depend on the nodes before it, since a node
    // with set values takes more room than one without.
    auto node = [&](size_t k) { return qxdata::TreeNodeOffset(desc, k); };
    // The position of the child fields within a node depends on how many set values it holds: 4
    // for node 1, and 0 for the other nodes patched below.
    const size_t set1 = desc.nodes[1].values.size();
    // bytes replace the image from offset on, low byte first: {5, 0} is 5, {0xFF, 0xFF} is -1 and
    // {0xFA, 0xFF} is -6. An empty list changes nothing, for the case that varies only the
    // arguments.
    struct Case {
        const char* label;
        size_t offset;
        std::vector<uint8_t> bytes;
        int featureCount;
        int leafWidth;
    };
    // Most patches sit right at a limit. Nodes are 0 to 3, so child 4 is one too high; rows are 0
    // to 4, so child -6, which means row 5, is one too far. The sets hold 4 values together, and a
    // total of 3 is refused just like 5: it has to match exactly. Setting node 1's no child to 0
    // closes the loop 0, 1, 0.
    const Case cases[] = {
        {"negative node count", qxdata::kTreeNodeCountOffset, {0xFF, 0xFF}, kFeatures, 1},
        {"node count one more than written", qxdata::kTreeNodeCountOffset, {5, 0}, kFeatures, 1},
        {"node count one less than written", qxdata::kTreeNodeCountOffset, {3, 0}, kFeatures, 1},
        {"leaf width 12 where 1 is expected", qxdata::kTreeLeafWidthOffset, {12}, kFeatures, 1},
        {"leaf width 0", qxdata::kTreeLeafWidthOffset, {0}, kFeatures, 1},
        {"leaf width 1 where 12 is expected", qxdata::kTreeLeafWidthOffset, {1}, kFeatures, 12},
        {"total above the sets", qxdata::kTreeTotalOffset, {5, 0, 0, 0}, kFeatures, 1},
        {"total below the sets", qxdata::kTreeTotalOffset, {3, 0, 0, 0}, kFeatures, 1},
        {"negative total", qxdata::kTreeTotalOffset, {0xFF, 0xFF, 0xFF, 0xFF}, kFeatures, 1},
        {"total beyond the image", qxdata::kTreeTotalOffset, {0xFF, 0xFF, 0xFF, 0x7F}, kFeatures, 1},
        {"feature at the vector's length", node(3) + qxdata::kNodeFeatureOffset, {kFeatures}, kFeatures, 1},
        {"feature 255", node(0) + qxdata::kNodeFeatureOffset, {0xFF}, kFeatures, 1},
        {"vector shorter than the tree asks", 0, {}, kFeatures - 1, 1},
        {"set count beyond the total", node(1) + qxdata::kNodeCountOffset, {5}, kFeatures, 1},
        {"set count on a node that has none", node(2) + qxdata::kNodeCountOffset, {1}, kFeatures, 1},
        {"yes child at the node count", node(0) + qxdata::NodeYesOffset(0), {4, 0}, kFeatures, 1},
        {"no child past the last leaf row", node(3) + qxdata::NodeNoOffset(0), {0xFA, 0xFF}, kFeatures, 1},
        {"child back to the root", node(1) + qxdata::NodeNoOffset(set1), {0, 0}, kFeatures, 1},
        {"node that is its own child", node(3) + qxdata::NodeYesOffset(0), {3, 0}, kFeatures, 1},
        {"child at the highest int16", node(2) + qxdata::NodeNoOffset(0), {0xFF, 0x7F}, kFeatures, 1},
    };
    // The unpatched image is accepted with the arguments of every case but the
    // shorter vector, so each refusal comes from its patch.
    DecisionTree tree;
    ASSERT_EQ(ParseImage(tree, good, kFeatures, 1), kTreeOk);
    Free_Tree(&tree);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh copy for each case, so patches do not add up and a refusal belongs to one
        // change.
        std::vector<uint8_t> image = good;
        // Guards the copy below: a patch reaching past the end would write outside the vector
        // instead of testing the parser.
        ASSERT_LE(c.offset + c.bytes.size(), image.size());
        std::copy(c.bytes.begin(), c.bytes.end(), image.begin() + static_cast<long>(c.offset));
        // tree is reused without Free_Tree from one case to the next. That is right only because a
        // refused parse leaves nothing allocated, which ExpectEmpty checks in part on the next
        // line.
        EXPECT_EQ(ParseImage(tree, image, c.featureCount, c.leafWidth), kTreeFailed);
        ExpectEmpty(tree);
    }
}

// SerializeTree writes these descriptions although they are malformed, which lets the same tree be
// put to the parser and to CheckTree. Both must refuse it.
TEST_F(DecisionTreeTest, MalformedDescriptionsAreRefused) {
    struct Case {
        const char* label;
        TreeDesc tree;
    };
    TreeDesc unreachableCycle;
    // Node 0 leads to leaves on both sides, while nodes 1 and 2 point at each other. A check that
    // followed children from the root alone would not meet them, so it has to start from every
    // node.
    unreachableCycle.nodes = {ThresholdNode(0, 0, TreeLeaf(0), TreeLeaf(1)), ThresholdNode(0, 0, 2, TreeLeaf(0)),
                              ThresholdNode(0, 0, TreeLeaf(0), 1)};
    unreachableCycle.leaves = {{1}, {2}, {3}, {4}};
    TreeDesc longCycle;
    // Here the loop can be reached: node 0 leads to node 1, whose no child is node 2, whose yes
    // child is node 1 again. Evaluation could go round it without end.
    longCycle.nodes = {ThresholdNode(0, 0, 1, TreeLeaf(0)), ThresholdNode(0, 0, TreeLeaf(1), 2),
                       ThresholdNode(0, 0, 1, TreeLeaf(2))};
    longCycle.leaves = {{1}, {2}, {3}, {4}};
    TreeDesc missingRow = MixedTree();
    // Leaves four rows for four nodes. The next description keeps five rows but empties the last
    // one, so the number of rows is right and the width of one is not.
    missingRow.leaves.pop_back();
    TreeDesc shortRow = MixedTree();
    shortRow.leaves[4].clear();
    const Case cases[] = {
        {"cycle among unreachable nodes", unreachableCycle},
        {"cycle through three nodes", longCycle},
        {"one leaf row missing", missingRow},
        {"last leaf row empty", shortRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<uint8_t> image = qxdata::SerializeTree(c.tree);
        DecisionTree tree;
        EXPECT_EQ(ParseImage(tree, image, kFeatures, 1), kTreeFailed);
        ExpectEmpty(tree);
        EXPECT_FALSE(qxdata::CheckTree(c.tree));
    }
}

TEST_F(DecisionTreeTest, EveryTruncationIsRefused) {
    const std::vector<uint8_t> good = qxdata::SerializeTree(MixedTree());
    // Takes every length from 0 to one byte short of the full image, so the image ends once inside
    // or after each field.
    for (size_t length = 0; length < good.size(); ++length) {
        SCOPED_TRACE(length);
        // A copy of exactly length bytes, not the full image with a smaller size, so a read past
        // the end would really leave the buffer.
        const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(length));
        DecisionTree tree;
        EXPECT_EQ(ParseImage(tree, cut, kFeatures, 1), kTreeFailed);
        ExpectEmpty(tree);
    }
}

TEST_F(DecisionTreeTest, TextErrorsNameTheirLine) {
    struct Case {
        const char* label;
        const char* text;
        const char* errorText;
    };
    const Case cases[] = {
        {"unknown statement", "leaf 1\nbranch 1\n", "line 2"},
        {"width after a leaf", "leaf 1\nwidth 2\n", "line 2"},
        {"width 0", "width 0\nleaf\n", "line 1"},
        {"width 256", "width 256\n", "line 1"},
        {"feature 256", "node 256 <= 1 -> l0 l1\nleaf 1\nleaf 2\n", "line 1"},
        {"value beyond int16", "node 1 in 32768 -> l0 l1\nleaf 1\nleaf 2\n", "line 1"},
        {"threshold question without threshold", "node 1 <= -> l0 l1\n", "line 1"},
        {"unknown question", "node 1 < 3 -> l0 l1\n", "line 1"},
        {"no arrow", "node 1 <= 3 l0 l1\n", "line 1"},
        {"bad child", "node 1 <= 3 -> x0 l1\n", "line 1"},
        {"leaf value not a number", "leaf 1.5\n", "line 1"},
        {"missing leaf row", "node 1 <= 3 -> l0 l1\nleaf 1\n", "leaf rows"},
        {"row of the wrong width", "width 2\nleaf 1\n", "leaf row 0"},
        {"child to a missing node", "node 1 <= 3 -> n5 l1\nleaf 1\nleaf 2\n", "does not exist"},
        {"child past the last row", "node 1 <= 3 -> l2 l1\nleaf 1\nleaf 2\n", "does not exist"},
        {"cycle", "node 1 <= 3 -> n0 l1\nleaf 1\nleaf 2\n", "cycle"},
        {"tree after content", "leaf 1\ntree\nleaf 2\n", "line 2"},
        {"tree with an argument", "tree 1\n", "line 1"},
        {"second tree malformed", "tree\nleaf 1\ntree\nwidth 2\nleaf 1\n", "tree 1 (line 3)"},
        {"empty text", "# nothing\n", "leaf rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<TreeDesc> trees;
        bool multi = false;
        std::string error;
        EXPECT_FALSE(qxdata::ParseTreeText(c.text, trees, multi, &error));
        EXPECT_NE(error.find(c.errorText), std::string::npos) << error;
        // Also holds when the first tree of a text was good and the second was not: a failure
        // hands back no partial list.
        EXPECT_TRUE(trees.empty());
    }
}

TEST_F(DecisionTreeTest, MultiTreeTextParsesBackToBack) {
    const std::string text = std::string("# two trees\ntree\n") + kMixedTreeText +
                             "tree\nwidth 3\nnode 0 in 1 2 3 -> l1 l0\nleaf 1 2 3\nleaf 4 5 6\n";
    std::vector<TreeDesc> trees;
    bool multi = false;
    std::string error;
    ASSERT_TRUE(qxdata::ParseTreeText(text, trees, multi, &error)) << error;
    EXPECT_TRUE(multi);
    ASSERT_EQ(trees.size(), 2u);
    // A set is a 32-bit tree count followed by the tree images one after the other, hence the
    // start at byte 4 for the first parse.
    const std::vector<uint8_t> image = qxdata::SerializeTreeSet(trees);
    int32_t count = 0;
    std::memcpy(&count, image.data(), 4);
    EXPECT_EQ(count, 2);
    DecisionTree first, second;
    ASSERT_EQ(ParseImage(first, image, kFeatures, 1, 4), kTreeOk);
    // The leaf width belongs to each tree, not to the set: this one is parsed with 3 after a tree
    // parsed with 1.
    ASSERT_EQ(ParseImage(second, image, kFeatures, 3, first.cursor), kTreeOk);
    EXPECT_EQ(second.cursor, static_cast<int32_t>(image.size()));
    int16_t row[3] = {};
    // f0 = 2 is in {1, 2, 3}, so the answer is yes, child l1, which is the row 4 5 6.
    Eval_Tree_Vector(&second, Features({{0, 2}}).data(), row);
    EXPECT_EQ(std::vector<int16_t>(row, row + 3), (std::vector<int16_t>{4, 5, 6}));
    Free_Tree(&first);
    Free_Tree(&second);
}

// Tree files read through the container directory.
class TreeFileTest : public DecisionTreeTest {
protected:
    void SetUp() override {
        DecisionTreeTest::SetUp();
        // Drops what an earlier test left loaded, so that Load_Tree sees just the container this
        // test writes.
        UnloadAll();
    }
    // TearDown runs before the fixture's members are destroyed, so the directory is cleared while
    // dir still exists.
    void TearDown() override { ClearDbDirectory(); }
    // Packs the files into one container and reads its directory, after which Load_Tree can find
    // them by the paths that Path gives. It returns void because the ASSERT macros need that.
    void WriteFiles(const std::map<std::string, std::vector<uint8_t>>& files) {
        std::vector<qxdata::ContainerEntry> entries;
        for (const auto& [name, bytes] : files) entries.push_back({"/build/data-common/dict-xlu/" + name, bytes});
        ASSERT_TRUE(qxdata::WriteContainer(dir.file("tts_single_db.qxdb2"), entries));
        ASSERT_TRUE(ReadDbDirectory(dir.path().c_str(), "", 0));
    }
    // Entries are stored under /build/ but asked for under the data directory; the part from
    // data-common on must be the same in both. No separator is added, so dir.path() has to end
    // with one.
    std::string Path(const std::string& name) { return dir.path() + "data-common/dict-xlu/" + name; }

    // Trees whose only leaf tells which one was reached: tree i of a set gives 100 + i
    // for feature 0 at most i, else 200 + i; set sizes grow so the images differ in size.
    static std::vector<TreeDesc> NumberedTrees(int count) {
        std::vector<TreeDesc> trees;
        for (int i = 0; i < count; ++i) {
            TreeDesc t;
            // Tree i gets i copies of -1, from an empty set in tree 0 to 26 values in tree 26. A
            // cursor that moved by a fixed size would lose its place.
            std::vector<int16_t> set(static_cast<size_t>(i), static_cast<int16_t>(-1));
            // The tests never set feature 9 to -1, so the second question always answers no and
            // gives row 0 = 100 + i. Row 1 holds -1 and would show a wrong yes.
            t.nodes = {ThresholdNode(0, static_cast<int16_t>(i), 1, TreeLeaf(2)), SetNode(9, set, TreeLeaf(1), TreeLeaf(0))};
            t.leaves = {{static_cast<int16_t>(100 + i)}, {-1}, {static_cast<int16_t>(200 + i)}};
            trees.push_back(t);
        }
        return trees;
    }
    TempDir dir;
};

TEST_F(TreeFileTest, LoadReadsTheTree3EntryAndLeavesThePathAlone) {
    WriteFiles({{"xlubi.tree3", qxdata::SerializeTree(MixedTree())}});
    struct Case {
        const char* name;
    };
    // Only a .tree3 entry exists, yet the name ending in .tree2 must load as well.
    for (const Case& c : {Case{"xlubi.tree2"}, Case{"xlubi.tree3"}}) {
        SCOPED_TRACE(c.name);
        const std::string given = Path(c.name);
        // A writable copy, compared with the given text after the call: a loader that changed the
        // ending in place would be caught.
        std::vector<char> path(given.begin(), given.end());
        path.push_back('\0');
        DecisionTree tree{};
        ASSERT_EQ(Load_Tree(&tree, path.data(), kFeatures, 1), kTreeOk);
        EXPECT_STREQ(path.data(), given.c_str());
        // After a load the record no longer points at the file's bytes, and the evaluation on the
        // next line works without them.
        EXPECT_EQ(tree.image, nullptr);
        EXPECT_EQ(Eval_Tree(&tree, Features({{2, 6}, {13, -2}}).data()), 55);
        Free_Tree(&tree);
    }
}

TEST_F(TreeFileTest, UnreadableOrMalformedFilesFail) {
    std::vector<uint8_t> badWidth = qxdata::SerializeTree(MixedTree());
    // The image itself says width 2 while the caller asks for 1, so the file is found and read but
    // refused by the parser.
    badWidth[qxdata::kTreeLeafWidthOffset] = 2;
    WriteFiles({{"empty.tree3", {}}, {"width.tree3", badWidth}, {"good.tree3", qxdata::SerializeTree(MixedTree())}});
    struct Case {
        const char* name;
        int featureCount;
    };
    const Case cases[] = {
        {"missing.tree2", kFeatures},
        {"empty.tree2", kFeatures},
        {"width.tree2", kFeatures},
        {"good.tree2", 11},  // a duration vector is too short for this tree
        {"", kFeatures},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecisionTree tree{};
        EXPECT_EQ(Load_Tree(&tree, Path(c.name).c_str(), c.featureCount, 1), kTreeFailed);
        ExpectEmpty(tree);
        EXPECT_EQ(tree.image, nullptr);
    }
    DecisionTree tree{};
    EXPECT_EQ(Load_Tree(&tree, "", kFeatures, 1), kTreeFailed);
    EXPECT_EQ(Load_Tree(&tree, nullptr, kFeatures, 1), kTreeFailed);
}

TEST_F(TreeFileTest, TreeSetLoadsEveryTreeInOrder) {
    const std::vector<TreeDesc> descs = NumberedTrees(27);
    WriteFiles({{"atmt.eng.tree3", qxdata::SerializeTreeSet(descs)}});
    DecisionTree trees[27] = {};
    ASSERT_EQ(Load_Tree_Set(trees, Path("atmt.eng.tree3").c_str(), 27, 10, 1), kTreeOk);
    for (int i = 0; i < 27; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(trees[i].totalSetValues, i);
        // f0 = i answers yes at the threshold, and f9 = 5 is not in the set, so tree i gives 100 +
        // i. With f0 = i + 1 it gives 200 + i. A tree stored in the wrong slot fails one of the
        // two.
        EXPECT_EQ(Eval_Tree(&trees[i], Features({{0, static_cast<int16_t>(i)}, {9, 5}}, 10).data()), 100 + i);
        EXPECT_EQ(Eval_Tree(&trees[i], Features({{0, static_cast<int16_t>(i + 1)}}, 10).data()), 200 + i);
        EXPECT_EQ(trees[i].image, nullptr);
    }
    Free_Tree_Set(trees, 27);
    for (const DecisionTree& t : trees) ExpectEmpty(t);
}

TEST_F(TreeFileTest, FailedTreeSetLeavesNothingLoaded) {
    std::vector<TreeDesc> descs = NumberedTrees(27);
    const std::vector<uint8_t> good = qxdata::SerializeTreeSet(descs);
    std::vector<uint8_t> count26 = good;
    // Byte 0 is the low byte of the leading count. 26 and 27 both fit in it, so the other three
    // bytes can stay as they are.
    count26[0] = 26;
    // Holds 26 trees while the count is then patched to 27, so the image ends where the last tree
    // should begin. It has to be written before tree 13 is spoiled below, or it would fail for
    // that reason instead.
    std::vector<uint8_t> lastMissing = qxdata::SerializeTreeSet(std::vector<TreeDesc>(descs.begin(), descs.end() - 1));
    lastMissing[0] = 27;
    // Tree 13 asks feature 10 of a 10-feature vector: trees 0-12 were parsed before it.
    descs[13].nodes[1].feature = 10;
    const std::vector<uint8_t> badMiddle = qxdata::SerializeTreeSet(descs);
    // Three bytes, one short of the count itself.
    std::vector<uint8_t> countCut(good.begin(), good.begin() + 3);
    WriteFiles({{"count26.tree3", count26},
                {"short.tree3", lastMissing},
                {"middle.tree3", badMiddle},
                {"cut.tree3", countCut},
                {"good.tree3", good}});
    struct Case {
        const char* name;
        int expected;
    };
    // The count in the file must equal the expected one: the good file with 27 trees is refused
    // when 26 are expected, although enough trees are there.
    const Case cases[] = {
        {"count26.tree2", 27}, {"short.tree2", 27}, {"middle.tree2", 27}, {"cut.tree2", 27},
        {"good.tree2", 26},    {"good.tree2", -1},  {"missing.tree2", 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecisionTree trees[27] = {};
        EXPECT_EQ(Load_Tree_Set(trees, Path(c.name).c_str(), c.expected, 10, 1), kTreeFailed);
        // Checks all 27 records, including those parsed before the failing one: a set loads whole
        // or not at all.
        for (const DecisionTree& t : trees) ExpectEmpty(t);
        // Freeing again after a failed load is allowed, as all the records are empty by then.
        Free_Tree_Set(trees, 27);
    }
}

}  // namespace
