// Decision trees: one file format and one evaluator for the phrase-break tree, the
// speaker's pitch and duration trees and the English letter-to-sound trees.
//
// Tree image (little-endian, no gaps):
//   int16 node count N, uint8 leaf width W, int32 total set values T,
//   N node records: uint8 feature, uint8 question ('D' = set membership, else
//     threshold), int16 threshold, uint8 value count n, n x int16 values,
//     int16 yes child, int16 no child                       (9 + 2n bytes)
//   leaf table: (N + 1) x W int16, row by row.
// A child c >= 0 is the next node; c < 0 ends the walk at leaf row ~c (-c - 1).
// A multi-tree file is an int32 tree count followed by that many images.
#pragma once
#include <cstdint>

constexpr uint8_t kSetQuestion = 'D';
// Bytes of a node record without its set values: the least a node takes in an image.
constexpr int kTreeNodeFixedBytes = 9;

// Results of the parsers and loaders.
enum TreeResult { kTreeFailed = 0, kTreeOk = 1 };

struct TreeNode {
    const int16_t* values;  // this node's valueCount values inside the tree's setValues
    int16_t threshold;
    int16_t yes;  // child when the question holds
    int16_t no;   // child when it does not
    uint8_t feature;
    uint8_t question;
    uint8_t valueCount;
};

// Embedded by value in its owner's record. A zeroed record is an empty tree that
// Free_Tree accepts; a failed parse or load leaves the record zeroed.
struct DecisionTree {
    TreeNode* nodes;     // nodeCount nodes; allocated when nodeCount > 0
    int16_t* setValues;  // totalSetValues values; allocated when nodeCount > 0
    int16_t* leaves;     // (nodeCount + 1) x leafWidth values
    const uint8_t* image;  // the image being parsed; only meaningful while parsing
    int32_t imageSize;     // bytes of image; no read goes past them
    int32_t cursor;        // read offset into image
    int32_t totalSetValues;
    int16_t nodeCount;
    uint8_t leafWidth;
};

// Parses one tree from tree->image at tree->cursor and advances the cursor past it.
// The tree is checked against the vector it will be evaluated on: featureCount
// features and leaf rows of exactly leafWidth values (see decision_tree.cpp for the
// rules). Returns kTreeOk, or kTreeFailed with nothing allocated and the tables zeroed.
int Parse_Tree(DecisionTree* tree, int featureCount, int leafWidth);

// Reads the tree file path, opened with its last character changed to '3' (".tree2"
// names are stored as ".tree3"; the caller's string is not changed), and parses it.
// kTreeFailed when the file cannot be opened or read or the tree is malformed.
int Load_Tree(DecisionTree* tree, const char* path, int featureCount, int leafWidth);

// Reads a multi-tree file into expectedCount consecutive records, every tree checked
// as by Parse_Tree. kTreeFailed when the file is missing, its count differs from
// expectedCount (no tree is parsed then) or any tree is malformed; on failure every
// record of the set is left empty.
int Load_Tree_Set(DecisionTree* trees, const char* path, int expectedCount, int featureCount, int leafWidth);

// Walks from node 0 and returns leaves[~child] of the final child: the reached leaf's
// value for a tree of leaf width 1 (the flat index is not multiplied by the width).
// A tree without nodes gives leaves[0]; an empty (unloaded) tree gives 0.
int16_t Eval_Tree(const DecisionTree* tree, const int16_t* features);
// Walks as Eval_Tree and copies the leafWidth values of the reached row into out
// (row 0 for a tree without nodes; nothing for an empty tree). Returns 1.
int Eval_Tree_Vector(const DecisionTree* tree, const int16_t* features, int16_t* out);

// Frees the tables and zeroes the record, so a second call does nothing.
void Free_Tree(DecisionTree* tree);
void Free_Tree_Set(DecisionTree* trees, int count);
