// A small classification-tree learner for the English letter-to-sound trees: binary
// set questions ("the feature's value is one of these"), each chosen greedily as the
// split that lowers the entropy of the classes the most, grown one value at a time;
// a minimum leaf size, a depth limit and the node limit of the tree format stop the
// growth. Leaves hold the most frequent class. Every choice breaks ties by the lower
// feature, value and class, so the same samples always give the same tree.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "writer/tree_writer.h"

namespace qxvoice {

struct ClassTreeOptions {
    int minLeaf = 1;        // samples on each side of a split at least
    int maxDepth = 40;      // questions on the way from the root to a leaf at most
    int maxNodes = 32767;   // nodes of one tree (an int16 in the file)
    double minGain = 1e-6;  // a split must lower the entropy (nats, summed) by more
};

// Samples of one tree: featureCount features each, and a class.
class ClassSamples {
public:
    explicit ClassSamples(int featureCount) : featureCount_(featureCount) {}
    void Add(const int16_t* features, int16_t label);
    size_t size() const { return labels_.size(); }
    int featureCount() const { return featureCount_; }
    int16_t feature(size_t sample, int f) const { return features_[sample * static_cast<size_t>(featureCount_) + static_cast<size_t>(f)]; }
    int16_t label(size_t sample) const { return labels_[sample]; }

private:
    int featureCount_;
    std::vector<int16_t> features_;
    std::vector<int16_t> labels_;
};

struct ClassTreeStats {
    int nodes = 0;
    int depth = 0;
    bool nodeLimitReached = false;
};

// The tree of the samples (leaf width 1); without samples a single leaf holding
// emptyLabel.
qxdata::TreeDesc LearnClassTree(const ClassSamples& samples, const ClassTreeOptions& options, int16_t emptyLabel,
                                ClassTreeStats* stats = nullptr);

// The first value of the leaf a walk from node 0 reaches, for set and threshold
// questions alike, as the engine's evaluator walks the written tree; 0 for a tree
// without leaves.
int16_t EvalTreeDesc(const qxdata::TreeDesc& tree, const int16_t* features);

}  // namespace qxvoice
