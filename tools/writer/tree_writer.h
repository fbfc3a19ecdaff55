// Writer of decision-tree files: one tree image, or a multi-tree file (int32 tree
// count followed by the images back to back).
//
// Image (little-endian, no gaps): int16 node count N, uint8 leaf width W, int32 total
// set values T; N node records (uint8 feature, uint8 question, int16 threshold, uint8
// value count n, n x int16 values, int16 yes child, int16 no child); the leaf table
// of (N + 1) x W int16 values. A child c >= 0 names node c, c < 0 leaf row -c - 1.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qxdata {

constexpr uint8_t kTreeSetQuestion = 'D';
// Any byte other than 'D' asks "feature <= threshold"; the writer uses this one.
constexpr uint8_t kTreeThresholdQuestion = 'T';

// The child value that ends a walk at leaf row `row`.
constexpr int16_t TreeLeaf(int row) { return static_cast<int16_t>(-row - 1); }

struct TreeNodeDesc {
    uint8_t feature = 0;
    uint8_t question = kTreeThresholdQuestion;
    int16_t threshold = 0;        // written in every record, set nodes included
    std::vector<int16_t> values;  // the set of a 'D' node
    int16_t yes = TreeLeaf(0);    // children in the file's encoding
    int16_t no = TreeLeaf(0);
};

struct TreeDesc {
    uint8_t leafWidth = 1;
    std::vector<TreeNodeDesc> nodes;               // node index = position
    std::vector<std::vector<int16_t>> leaves;      // leaf rows in order
};

TreeNodeDesc SetNode(uint8_t feature, std::vector<int16_t> values, int16_t yes, int16_t no);
TreeNodeDesc ThresholdNode(uint8_t feature, int16_t threshold, int16_t yes, int16_t no);

// The image of tree exactly as described, without any check, so that tests can write
// malformed trees: N is the number of nodes, T the sum of the nodes' set sizes, each
// node's count byte the low byte of its set size, and the leaf rows are written one
// after the other whatever their lengths.
std::vector<uint8_t> SerializeTree(const TreeDesc& tree);
// int32 count, then every image.
std::vector<uint8_t> SerializeTreeSet(const std::vector<TreeDesc>& trees);

// Byte offset, inside SerializeTree(tree), of node record `node`; node == N gives the
// offset of the leaf table. Lets tests corrupt a chosen field.
size_t TreeNodeOffset(const TreeDesc& tree, size_t node);
// Offsets of the fields inside the header and inside a node record with n set values.
constexpr size_t kTreeNodeCountOffset = 0;
constexpr size_t kTreeLeafWidthOffset = 2;
constexpr size_t kTreeTotalOffset = 3;
constexpr size_t kNodeFeatureOffset = 0;
constexpr size_t kNodeQuestionOffset = 1;
constexpr size_t kNodeThresholdOffset = 2;
constexpr size_t kNodeCountOffset = 4;
constexpr size_t kNodeValuesOffset = 5;
constexpr size_t NodeYesOffset(size_t n) { return 5 + 2 * n; }
constexpr size_t NodeNoOffset(size_t n) { return 7 + 2 * n; }

// The checks every tree kind shares: at most 32767 nodes, at least one value per
// leaf row, N + 1 leaf rows of exactly W values, at most 255 values per set, every
// child a node or leaf row that exists, and no cycle among the nodes. The feature
// range depends on the tree kind and is left to the engine's loader.
bool CheckTree(const TreeDesc& tree, std::string* error = nullptr);

// Text description of a tree or a multi-tree file (see kTreeTextFormat). Fills trees
// and multiTree (true when the text has "tree" lines); every tree is checked with
// CheckTree. Errors name the line.
bool ParseTreeText(const std::string& text, std::vector<TreeDesc>& trees, bool& multiTree,
                   std::string* error = nullptr);

// The text format, as shown in the qxdb usage text.
extern const char kTreeTextFormat[];

}  // namespace qxdata
