/*
 * Learns a classification tree from labelled feature rows and walks a finished tree for one row.
 * ClassSamples gathers the rows, and LearnClassTree hands them to a Learner, which recodes labels
 * and feature values to small dense numbers so that counts fit plain arrays. Build then works from
 * the root down: it asks BestOnFeature for a question on each feature, partitions the sample order
 * in place and recurses on the two ranges. The count table and scratch lists are shared by these
 * calls, so the table has to be zero again whenever BestOnFeature returns. EvalTreeDesc follows
 * the same child encoding that Build writes: node indexes from 0 up, leaves as negative numbers.
 */
#include "voice/lts_learner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qxvoice {

// Rows lie end to end, so sample i starts at i * featureCount. The caller's array must therefore
// hold at least featureCount values.
void ClassSamples::Add(const int16_t* features, int16_t label) {
    features_.insert(features_.end(), features, features + featureCount_);
    labels_.push_back(label);
}

namespace {

// A split must beat the best one so far by more than this, so that rounding noise
// never decides between two equal splits.
constexpr double kTieMargin = 1e-9;
// Values a set node holds at most (its count is one byte).
constexpr size_t kMaxSetValues = 255;

// Serves one training: it keeps a reference to the samples, which must outlive it, and Run moves
// the tree out at the end.
class Learner {
public:
    Learner(const ClassSamples& samples, const ClassTreeOptions& options) : s_(samples), o_(options) {
        const size_t n = samples.size();
        // Classes and feature values are recoded densely, in increasing order.
        for (size_t i = 0; i < n; ++i) labels_.push_back(samples.label(i));
        // The position in the sorted list of distinct labels is the dense class. Labels 7, 3, 7
        // give labels_ {3, 7} and classOf_ {1, 0, 1}. Keeping the order increasing makes a lower
        // dense number mean a lower label, which the tie rules depend on.
        std::sort(labels_.begin(), labels_.end());
        labels_.erase(std::unique(labels_.begin(), labels_.end()), labels_.end());
        classOf_.resize(n);
        for (size_t i = 0; i < n; ++i)
            classOf_[i] = static_cast<int>(std::lower_bound(labels_.begin(), labels_.end(), samples.label(i)) - labels_.begin());
        const int features = samples.featureCount();
        values_.resize(static_cast<size_t>(features));
        valueOf_.resize(static_cast<size_t>(features));
        size_t widest = 0;
        for (int f = 0; f < features; ++f) {
            std::vector<int16_t>& v = values_[static_cast<size_t>(f)];
            for (size_t i = 0; i < n; ++i) v.push_back(samples.feature(i, f));
            std::sort(v.begin(), v.end());
            v.erase(std::unique(v.begin(), v.end()), v.end());
            std::vector<int>& dense = valueOf_[static_cast<size_t>(f)];
            dense.resize(n);
            for (size_t i = 0; i < n; ++i)
                dense[i] = static_cast<int>(std::lower_bound(v.begin(), v.end(), samples.feature(i, f)) - v.begin());
            widest = std::max(widest, v.size());
        }
        classes_ = labels_.size();
        // Sized for the feature with the most distinct values, so one table serves all features.
        cells_.assign(widest * classes_, 0);
        xlogx_.resize(n + 1);
        // Counts run from 0 to n, hence n + 1 entries. Zero needs its own case because 0 * log(0)
        // is not a number in floating point, while the entropy sums need it to be 0.
        for (size_t c = 0; c <= n; ++c) xlogx_[c] = c ? static_cast<double>(c) * std::log(static_cast<double>(c)) : 0.0;
        order_.resize(n);
        for (size_t i = 0; i < n; ++i) order_[i] = i;
    }

    // Build's return value can be dropped: the first node pushed is the root, so it has index 0,
    // and a tree without nodes has its single leaf in row 0. The statistics are read before the
    // tree is moved away.
    qxdata::TreeDesc Run(ClassTreeStats* stats) {
        Build(0, order_.size(), 0);
        if (stats) {
            stats->nodes = static_cast<int>(tree_.nodes.size());
            stats->depth = depth_;
            stats->nodeLimitReached = limitReached_;
        }
        return std::move(tree_);
    }

private:
    struct Split {
        int feature = -1;
        std::vector<int> values;  // dense values answering yes
        double cost = std::numeric_limits<double>::infinity();
    };

    // c ln c from the table. The entropy of a group, summed over its samples, is F(n) minus the F
    // of each class count: two classes of 2 samples give 4 ln 4 - 2 * 2 ln 2 = 2.77 nats, a pure
    // group gives 0.
    double F(int count) const { return xlogx_[static_cast<size_t>(count)]; }

    // Adds a new row at each call, so equal labels are not shared between leaves. Tracking the
    // depth here is enough, since each path ends in a leaf.
    int16_t Leaf(int16_t label, int depth) {
        depth_ = std::max(depth_, depth);
        tree_.leaves.push_back({label});
        return qxdata::TreeLeaf(static_cast<int>(tree_.leaves.size() - 1));
    }

    // The best set question on one feature for the samples order_[begin, end), whose
    // class counts are totals; false when the feature does not split them.
    bool BestOnFeature(int f, size_t begin, size_t end, const std::vector<int>& totals, Split& split) {
        const std::vector<int>& dense = valueOf_[static_cast<size_t>(f)];
        touched_.clear();
        for (size_t k = begin; k < end; ++k) {
            const size_t i = order_[k];
            // Value and class share one number, so sorting the cells groups them by value and then
            // by class. With 3 classes, value 2 and class 1 give cell 7, and 7 / 3 and 7 % 3 give
            // them back.
            const size_t cell = static_cast<size_t>(dense[i]) * classes_ + static_cast<size_t>(classOf_[i]);
            // A cell is noted only when its count leaves zero, so it is listed once and the later
            // passes visit just the cells in use.
            if (cells_[cell]++ == 0) touched_.push_back(cell);
        }
        std::sort(touched_.begin(), touched_.end());
        // Per value present: its (class, count) pairs and its sample count.
        present_.clear();
        entries_.clear();
        for (size_t cell : touched_) {
            const int value = static_cast<int>(cell / classes_);
            if (present_.empty() || present_.back().value != value) present_.push_back({value, entries_.size(), 0, 0});
            const int count = cells_[cell];
            entries_.push_back({static_cast<int>(cell % classes_), count});
            present_.back().entryEnd = entries_.size();
            present_.back().samples += count;
            // Cleared cell by cell for the next feature or node, which avoids wiping the whole
            // table.
            cells_[cell] = 0;
        }
        if (present_.size() < 2) return false;

        const int n = static_cast<int>(end - begin);
        std::vector<int> in(classes_, 0);
        int inN = 0;
        double inSum = 0.0;   // sum of F over the classes answering yes
        double outSum = 0.0;  // and over those answering no
        // The search starts with all samples answering no, so current is at first the entropy of
        // the undivided node.
        for (int t : totals) outSum += F(t);
        double current = F(n) - outSum;
        std::vector<char> chosen(present_.size(), 0);
        std::vector<int> sequence;
        size_t bestPrefix = 0;
        double bestCost = std::numeric_limits<double>::infinity();
        // Stops one value short of them all, so the no side keeps at least one value and neither
        // child can be empty.
        while (sequence.size() + 1 < present_.size() && sequence.size() < kMaxSetValues) {
            size_t pick = present_.size();
            // A value must lower the present cost by more than the margin to be taken at all.
            // Among the candidates a strict comparison keeps the first, which is the lowest value.
            double pickCost = current - kTieMargin;
            double pickIn = 0.0, pickOut = 0.0;
            for (size_t v = 0; v < present_.size(); ++v) {
                if (chosen[v]) continue;
                const Present& p = present_[v];
                double dIn = 0.0, dOut = 0.0;
                for (size_t e = p.entryBegin; e < p.entryEnd; ++e) {
                    const int k = entries_[e].cls;
                    const int c = entries_[e].count;
                    // Only the classes this value contains change their terms, so the sums are
                    // updated by differences. Moving 2 of a class's 3 samples to an empty yes side
                    // adds F(2) - F(0) to one sum and F(1) - F(3) to the other.
                    dIn += F(in[static_cast<size_t>(k)] + c) - F(in[static_cast<size_t>(k)]);
                    const int out = totals[static_cast<size_t>(k)] - in[static_cast<size_t>(k)];
                    dOut += F(out - c) - F(out);
                }
                // The entropies of the yes side and the no side added up, each as F of its size
                // minus the sum over its classes.
                const double cost = F(inN + p.samples) - (inSum + dIn) + F(n - inN - p.samples) - (outSum + dOut);
                if (cost < pickCost) {
                    pick = v;
                    pickCost = cost;
                    pickIn = dIn;
                    pickOut = dOut;
                }
            }
            if (pick == present_.size()) break;  // no value lowers the entropy further
            const Present& p = present_[pick];
            for (size_t e = p.entryBegin; e < p.entryEnd; ++e) in[static_cast<size_t>(entries_[e].cls)] += entries_[e].count;
            inN += p.samples;
            inSum += pickIn;
            outSum += pickOut;
            current = pickCost;
            chosen[pick] = 1;
            sequence.push_back(p.value);
            // A prefix too small for minLeaf is not recorded, but growth goes on from it: with
            // minLeaf 5, values of 3 and then 4 samples first qualify together, at 7. As current
            // falls with each value taken, the longest qualifying prefix wins.
            if (inN >= o_.minLeaf && n - inN >= o_.minLeaf && current < bestCost) {
                bestCost = current;
                bestPrefix = sequence.size();
            }
        }
        if (bestPrefix == 0) return false;
        split.feature = f;
        split.values.assign(sequence.begin(), sequence.begin() + static_cast<std::ptrdiff_t>(bestPrefix));
        split.cost = bestCost;
        return true;
    }

    // Builds the subtree of order_[begin, end) and returns its child value.
    int16_t Build(size_t begin, size_t end, int depth) {
        const int n = static_cast<int>(end - begin);
        std::vector<int> totals(classes_, 0);
        for (size_t k = begin; k < end; ++k) ++totals[static_cast<size_t>(classOf_[order_[k]])];
        // The most frequent class; of equal counts the lower label.
        size_t major = 0;
        for (size_t c = 1; c < classes_; ++c)
            if (totals[c] > totals[major]) major = c;
        const int16_t label = labels_[major];
        // A pure node has nothing to gain, and one with fewer than twice minLeaf samples cannot
        // fill both sides: with minLeaf 3 a split needs 6.
        if (totals[major] == n || depth >= o_.maxDepth || n < 2 * std::max(o_.minLeaf, 1)) return Leaf(label, depth);
        // Nodes are added depth first, yes side before no side, so the branches reached after the
        // limit become majority leaves. The flag is set before any question is sought, even if
        // none would have been found.
        if (static_cast<int>(tree_.nodes.size()) >= o_.maxNodes) {
            limitReached_ = true;
            return Leaf(label, depth);
        }

        double parent = F(n);
        for (int t : totals) parent -= F(t);
        Split best;
        for (int f = 0; f < s_.featureCount(); ++f) {
            Split candidate;
            // Features are tried in increasing order and a later one must win by more than the
            // margin, so equal splits go to the lower feature.
            if (BestOnFeature(f, begin, end, totals, candidate) && candidate.cost < best.cost - kTieMargin)
                best = std::move(candidate);
        }
        if (best.feature < 0 || parent - best.cost <= o_.minGain) return Leaf(label, depth);

        const std::vector<int>& dense = valueOf_[static_cast<size_t>(best.feature)];
        std::vector<char> yes(values_[static_cast<size_t>(best.feature)].size(), 0);
        // The node stores the original feature values, because the dense numbers mean nothing
        // outside this learner.
        std::vector<int16_t> set;
        for (int v : best.values) {
            yes[static_cast<size_t>(v)] = 1;
            set.push_back(values_[static_cast<size_t>(best.feature)][static_cast<size_t>(v)]);
        }
        std::sort(set.begin(), set.end());
        const auto first = order_.begin() + static_cast<std::ptrdiff_t>(begin);
        const auto last = order_.begin() + static_cast<std::ptrdiff_t>(end);
        // Puts the yes samples first within the node's own range, so each child is again one
        // contiguous stretch of order_ and the other nodes' ranges stay untouched.
        const size_t middle = static_cast<size_t>(
            std::stable_partition(first, last, [&](size_t i) { return yes[static_cast<size_t>(dense[i])] != 0; }) -
            order_.begin());

        // The node takes its index before its children are built, which keeps the root at 0. It is
        // reached again by index because the recursion grows the vector and may move its elements.
        const size_t node = tree_.nodes.size();
        tree_.nodes.push_back(qxdata::SetNode(static_cast<uint8_t>(best.feature), set, 0, 0));
        const int16_t yesChild = Build(begin, middle, depth + 1);
        const int16_t noChild = Build(middle, end, depth + 1);
        tree_.nodes[node].yes = yesChild;
        tree_.nodes[node].no = noChild;
        return static_cast<int16_t>(node);
    }

    // One feature value seen in the node. Its class counts are entries_[entryBegin, entryEnd).
    struct Present {
        int value;
        size_t entryBegin;
        size_t entryEnd;
        int samples;
    };
    struct Entry {
        int cls;
        int count;
    };

    const ClassSamples& s_;
    ClassTreeOptions o_;
    std::vector<int16_t> labels_;              // dense class -> label
    std::vector<int> classOf_;                 // sample -> dense class
    std::vector<std::vector<int16_t>> values_; // feature -> its values in increasing order
    std::vector<std::vector<int>> valueOf_;    // feature -> sample -> dense value
    size_t classes_ = 0;
    std::vector<int> cells_;                   // value x class counts, zero between uses
    std::vector<size_t> touched_;
    std::vector<Present> present_;
    std::vector<Entry> entries_;
    std::vector<double> xlogx_;
    // A permutation of the sample indexes, in which each node under construction owns one range.
    std::vector<size_t> order_;
    qxdata::TreeDesc tree_;
    int depth_ = 0;
    bool limitReached_ = false;
};

}  // namespace

// Without samples there is no class to choose a majority from, so that case never reaches the
// Learner.
qxdata::TreeDesc LearnClassTree(const ClassSamples& samples, const ClassTreeOptions& options, int16_t emptyLabel,
                                ClassTreeStats* stats) {
    if (samples.size() == 0) {
        qxdata::TreeDesc tree;
        tree.leaves.push_back({emptyLabel});
        if (stats) *stats = ClassTreeStats{};
        return tree;
    }
    Learner learner(samples, options);
    return learner.Run(stats);
}

int16_t EvalTreeDesc(const qxdata::TreeDesc& tree, const int16_t* features) {
    // A tree without nodes is a lone leaf, so the walk starts at row 0 of the leaves and skips the
    // loop.
    int16_t child = tree.nodes.empty() ? qxdata::TreeLeaf(0) : 0;
    while (child >= 0) {
        if (static_cast<size_t>(child) >= tree.nodes.size()) return 0;
        const qxdata::TreeNodeDesc& node = tree.nodes[static_cast<size_t>(child)];
        const int16_t v = features[node.feature];
        const bool holds = node.question == qxdata::kTreeSetQuestion
                               ? std::find(node.values.begin(), node.values.end(), v) != node.values.end()
                               : v <= node.threshold;
        child = holds ? node.yes : node.no;
    }
    // Undoes the leaf encoding: child -1 is row 0 and child -4 is row 3.
    const size_t row = static_cast<size_t>(-(child + 1));
    return row < tree.leaves.size() && !tree.leaves[row].empty() ? tree.leaves[row][0] : 0;
}

}  // namespace qxvoice
