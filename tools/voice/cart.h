// A small CART learner for the engine's decision trees: rows of int16 feature
// vectors (exactly as the engine's feature builders make them) with int16 targets,
// grown greedily into a tree in the data writer's description (writer/tree_writer.h),
// which the engine's tree loader reads.
//
// - Regression (duration trees, pitch contour trees): every split is the one that
//   reduces the summed squared error of the targets most; a target row may hold
//   several values (the 12 values of a contour), whose errors add up. A leaf holds
//   the rounded mean of its rows.
// - Classification (break tree, pitch type trees, letter-to-sound trees): every
//   split is the one that reduces the Gini impurity of the target classes most. A
//   leaf holds the most frequent target value of its rows, the smallest value on a
//   tie.
//
// Questions: an ordinal feature is asked "feature <= t" (threshold question), with t
// the largest value that goes to the yes side; a categorical feature is asked
// "feature in {..}" (set question 'D'), the set being the smaller side of the split
// (at most 255 values), so a value the rows never had takes the larger side. For a
// categorical feature the candidate sets are the prefixes of the values ordered by
// their mean target (for every target column) or by their share of each class, which
// finds the best set exactly for a scalar regression and for two classes.
//
// A split is made only when both sides keep at least minLeafSize rows, the node is
// above the depth limit and the impurity falls by more than minGain. The tree is grown
// depth first (yes side first); nodes and leaf rows are numbered in that order.
//
// Deterministic: the choice depends only on exact integer sums over the rows of a
// node, so the same rows in any order give the same tree, byte for byte. Among splits
// of equal gain the first in this order wins: lower feature index, then the smaller
// threshold, or for a set question the earlier ordering and the shorter prefix.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "writer/tree_writer.h"

namespace qxvoice {

// The most nodes a tree may have: the node count is an int16 in the file.
constexpr size_t kCartMaxNodes = 32767;
// The most values a set question can hold: its count is one byte in the file.
constexpr size_t kCartMaxSetValues = 255;
// The most features a node can ask: its feature index is one byte in the file.
constexpr int kCartMaxFeatures = 256;

enum class CartFeature : uint8_t {
    kOrdinal,      // asked with threshold questions
    kCategorical,  // asked with set questions
    kUnused,       // never asked
};

// Rows of featureCount features and targetWidth targets each.
class CartTable {
public:
    CartTable(int featureCount, int targetWidth);

    void Add(const int16_t* features, const int16_t* targets);
    // One target value (targetWidth 1).
    void Add(const int16_t* features, int16_t target) { Add(features, &target); }

    int featureCount() const { return featureCount_; }
    int targetWidth() const { return targetWidth_; }
    size_t rows() const { return rows_; }
    const int16_t* features(size_t row) const { return features_.data() + row * static_cast<size_t>(featureCount_); }
    int16_t* mutableFeatures(size_t row) { return features_.data() + row * static_cast<size_t>(featureCount_); }
    const int16_t* targets(size_t row) const { return targets_.data() + row * static_cast<size_t>(targetWidth_); }

private:
    int featureCount_;
    int targetWidth_;
    size_t rows_ = 0;
    std::vector<int16_t> features_;
    std::vector<int16_t> targets_;
};

struct CartOptions {
    int minLeafSize = 1;   // rows each side of a split keeps, at least
    int maxDepth = 16;     // questions on any path from the root; 0 gives a single leaf
    // A split must lower the impurity by more than this: squared target units summed
    // over the target columns for regression, rows for classification (Gini impurity
    // times the rows of the node).
    double minGain = 0.0;
    // Kind of each feature; empty: every feature is ordinal.
    std::vector<CartFeature> features;
    // The leaf of a tree learned from no rows (targetWidth values; empty: zeros).
    std::vector<int16_t> emptyLeaf;
};

struct CartFit {
    qxdata::TreeDesc tree;
    // The leaf row each training row reached, in the table's row order: the tree's
    // prediction for row r is tree.leaves[leafOfRow[r]].
    std::vector<int32_t> leafOfRow;
    // Impurity of all rows at the root and summed over the leaves (the units of
    // CartOptions::minGain).
    double rootImpurity = 0.0;
    double leafImpurity = 0.0;
};

// False with a message when the table or the options cannot make a tree (feature
// count outside 1..256, target width outside 1..255, options that do not fit the
// table, a classification table of more than one target column).
bool LearnRegressionTree(const CartTable& table, const CartOptions& options, CartFit& fit,
                         std::string* error = nullptr);
bool LearnClassificationTree(const CartTable& table, const CartOptions& options, CartFit& fit,
                             std::string* error = nullptr);

// The leaf row a feature vector reaches in a tree, walked as the engine walks it
// (set membership or "<=" compared signed). The tree must pass CheckTree; features
// must cover every feature the tree asks.
int TreeLeafRow(const qxdata::TreeDesc& tree, const int16_t* features);

}  // namespace qxvoice
