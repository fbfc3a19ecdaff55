/*
 * Grows binary decision trees top down from rows of int16 features and targets, and looks up the
 * leaf a feature row falls in. Learn checks the inputs first, because the growing code relies on
 * those limits without testing them again; then Grow splits groups of rows taken from a stack
 * until BestSplit finds nothing worth splitting. Regression and classification share this path: a
 * group is reduced to column sums or class counts, and both are scored by the same formula.
 * TreeLeafRow later walks the finished tree with the same yes and no tests.
 */
#include "voice/cart.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace qxvoice {

// Negative sizes become 0 here, and CheckInputs then refuses such a table, so a bad size shows up
// as an error when learning and not here.
CartTable::CartTable(int featureCount, int targetWidth)
    : featureCount_(featureCount < 0 ? 0 : featureCount), targetWidth_(targetWidth < 0 ? 0 : targetWidth) {}

// Copies one row to the end of two flat arrays. The caller's arrays must hold at least
// featureCount_ and targetWidth_ values, since no length is passed to check against.
void CartTable::Add(const int16_t* features, const int16_t* targets) {
    features_.insert(features_.end(), features, features + featureCount_);
    targets_.insert(targets_.end(), targets, targets + targetWidth_);
    ++rows_;
}

namespace {

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// Statistics of a group of rows: its row count and, per column, the sum of the
// targets (regression) or the count of each class (classification). Both kinds
// score a group by the same sum of squares over n, so one split search serves both.
struct Group {
    int64_t n = 0;
    std::vector<int64_t> v;
};

// Exact sums of squares: a column sum stays below 2^47 (at most 2^32 rows of int16
// values), so the squares of 255 columns fit in 128 bits.
using Wide = __int128;

// Splitting never lowers the total of this score, and the rise is exactly the drop in squared
// error. Targets 1 and 3 in one group give 4 * 4 / 2 = 8; apart they give 1 + 9 = 10. The gain of
// 2 is the squared error around the mean 2 that the split removes.
long double Score(int64_t n, const int64_t* v, size_t columns) {
    if (n <= 0) return 0.0L;
    Wide q = 0;
    for (size_t k = 0; k < columns; ++k) q += static_cast<Wide>(v[k]) * v[k];
    return static_cast<long double>(q) / static_cast<long double>(n);
}

// a / na < b / nb, exactly.
bool RatioLess(int64_t a, int64_t na, int64_t b, int64_t nb) {
    // Cross-multiplying keeps the direction of the comparison only while both row counts are
    // positive. For 1/3 < 2/5 it compares 1 * 5 with 2 * 3.
    return static_cast<Wide>(a) * nb < static_cast<Wide>(b) * na;
}

// A question on one feature. A threshold sends values up to and including it to the yes side; a
// set sends its members there. Only the field that matches `set` has a meaning.
struct Split {
    bool found = false;
    long double score = 0.0L;
    int feature = 0;
    bool set = false;
    int16_t threshold = 0;
    std::vector<int16_t> values;  // the set, ascending
};

// A group of rows still to become a node or a leaf. The parent is kept as an index because the
// node vector may reallocate as the tree grows.
struct Task {
    std::vector<uint32_t> rows;
    int depth = 0;
    int parent = -1;   // node whose child this task becomes; -1 for the root
    bool yesSide = false;
};

class Grower {
public:
    Grower(const CartTable& table, const CartOptions& options, bool classify)
        : table_(table), options_(options), classify_(classify) {}

    void Grow(CartFit& fit);

private:
    // For classification the width is known only after Grow has collected the distinct targets, so
    // no Group may be sized before that.
    size_t Columns() const { return classify_ ? classValues_.size() : static_cast<size_t>(table_.targetWidth()); }
    CartFeature KindOf(int f) const {
        return options_.features.empty() ? CartFeature::kOrdinal : options_.features[static_cast<size_t>(f)];
    }
    void AddRow(Group& g, uint32_t row) const;
    Group GroupOf(const std::vector<uint32_t>& rows) const;
    double Impurity(const std::vector<uint32_t>& rows, const Group& g) const;
    Split BestSplit(const std::vector<uint32_t>& rows, const Group& all) const;
    bool GoesYes(const Split& s, uint32_t row) const;
    std::vector<int16_t> LeafValue(const Group& g) const;

    const CartTable& table_;
    const CartOptions& options_;
    const bool classify_;
    std::vector<int16_t> classValues_;  // classification: the distinct targets, ascending
    std::vector<uint32_t> classOf_;     // classification: class index of every row
};

// The group's v must already have Columns() entries: the regression loop runs over that size, and
// the classification branch indexes into it.
void Grower::AddRow(Group& g, uint32_t row) const {
    ++g.n;
    if (classify_) {
        ++g.v[classOf_[row]];
    } else {
        const int16_t* t = table_.targets(row);
        for (size_t k = 0; k < g.v.size(); ++k) g.v[k] += t[k];
    }
}

Group Grower::GroupOf(const std::vector<uint32_t>& rows) const {
    Group g;
    g.v.assign(Columns(), 0);
    for (uint32_t r : rows) AddRow(g, r);
    return g;
}

// A total over the rows, not an average, so the values of the leaves can simply be added up.
// Classification gives n minus the score: counts 3 and 1 give 4 - 10/4 = 1.5. Regression gives the
// squared deviations from the column means: targets 1 and 3 give 10 - 8 = 2. A pure group comes to
// 0.
double Grower::Impurity(const std::vector<uint32_t>& rows, const Group& g) const {
    const long double q = Score(g.n, g.v.data(), g.v.size());
    if (classify_) return static_cast<double>(static_cast<long double>(g.n) - q);
    long double squares = 0.0L;
    for (uint32_t r : rows) {
        const int16_t* t = table_.targets(r);
        for (int k = 0; k < table_.targetWidth(); ++k) squares += static_cast<long double>(t[k]) * t[k];
    }
    return static_cast<double>(squares - q);
}

// Groups the rows by value for each feature, then sweeps a dividing point along the ordered
// groups, so the cost of a sweep depends on the distinct values and not on the rows. The result
// has found == false when no split gains enough.
Split Grower::BestSplit(const std::vector<uint32_t>& rows, const Group& all) const {
    const size_t columns = Columns();
    const long double parent = Score(all.n, all.v.data(), columns);
    // Tolerance for rounding in the divisions, relative to the parent's score but never below
    // 1e-12, so that it does not vanish when the score is near zero.
    const long double margin = 1e-12L * std::max(1.0L, std::fabs(parent));
    const int64_t minLeaf = options_.minLeafSize;
    Wide allSquares = 0;
    for (int64_t v : all.v) allSquares += static_cast<Wide>(v) * v;
    Split best;

    std::vector<std::pair<int16_t, uint32_t>> sorted(rows.size());
    std::vector<int16_t> values;
    std::vector<Group> groups;
    std::vector<std::vector<size_t>> nonZero;  // the columns each group adds to
    std::vector<int64_t> left(columns);
    std::vector<size_t> order;
    for (int f = 0; f < table_.featureCount(); ++f) {
        const CartFeature kind = KindOf(f);
        if (kind == CartFeature::kUnused) continue;
        // Sorting by value puts equal values next to each other, so one pass can build a group per
        // distinct value, in ascending order.
        for (size_t i = 0; i < rows.size(); ++i) sorted[i] = {table_.features(rows[i])[f], rows[i]};
        std::sort(sorted.begin(), sorted.end());
        values.clear();
        groups.clear();
        for (const auto& [value, row] : sorted) {
            if (values.empty() || values.back() != value) {
                values.push_back(value);
                groups.emplace_back();
                groups.back().v.assign(columns, 0);
            }
            AddRow(groups.back(), row);
        }
        const size_t m = values.size();
        if (m < 2) continue;
        // A zero column leaves both sums of squares unchanged, so the sweep can skip it. This pays
        // off with many classes, where a value often occurs with only a few of them.
        nonZero.assign(m, {});
        for (size_t i = 0; i < m; ++i)
            for (size_t k = 0; k < columns; ++k)
                if (groups[i].v[k] != 0) nonZero[i].push_back(k);

        // Moves the groups of `order` one by one to the left side and offers every
        // split on the way; the sums of squares of both sides follow exactly.
        auto sweep = [&](bool set) {
            // The buffer is shared by all sweeps, so each one starts again with every row on the
            // right side.
            std::fill(left.begin(), left.end(), 0);
            int64_t leftRows = 0;
            Wide leftSquares = 0, rightSquares = allSquares;
            // Stops at m - 1 so that the right side keeps at least one group.
            for (size_t p = 1; p < m; ++p) {
                const size_t gi = order[p - 1];
                const Group& g = groups[gi];
                for (size_t k : nonZero[gi]) {
                    // Both old sums must be read before left[k] changes below. The updates are the
                    // differences of squares: with l = 3 and d = 2, 25 - 9 = 16 = 2*3*2 + 4; with
                    // r = 5, 9 - 25 = -16 = 4 - 2*5*2.
                    const Wide d = g.v[k], l = left[k], r = all.v[k] - left[k];
                    leftSquares += 2 * l * d + d * d;
                    rightSquares += d * d - 2 * r * d;
                    left[k] += g.v[k];
                }
                leftRows += g.n;
                // Checked only after the group has moved, so skipping a split never leaves the
                // running sums behind. A later position may still qualify, hence no early exit.
                if (leftRows < minLeaf || all.n - leftRows < minLeaf) continue;
                // A set question holds the side with fewer values (the prefix on a tie).
                const bool prefixIsSet = p <= m - p;
                if (set && (prefixIsSet ? p : m - p) > kCartMaxSetValues) continue;
                const long double score = static_cast<long double>(leftSquares) / static_cast<long double>(leftRows) +
                                          static_cast<long double>(rightSquares) /
                                              static_cast<long double>(all.n - leftRows);
                // The gain must be strictly above the minimum even when that is 0, so a split that
                // gains nothing but rounding noise is refused.
                if (!(score - parent > options_.minGain + margin)) continue;
                // Only a clearly larger score replaces the best so far: equal splits
                // keep the first in the search order, and rounding cannot reorder them.
                if (best.found && !(score > best.score + margin)) continue;
                best.found = true;
                best.score = score;
                best.feature = f;
                best.set = set;
                // The largest value on the left side. With values 2, 5, 9 and p = 2 it is 5, so 2
                // and 5 answer yes.
                best.threshold = set ? 0 : values[order[p - 1]];
                best.values.clear();
                if (set) {
                    // The yes side is the listed side, which may be the right one: with five
                    // values and p = 3 the set holds the last two. It is sorted because GoesYes
                    // uses a binary search.
                    for (size_t i = prefixIsSet ? 0 : p; i < (prefixIsSet ? p : m); ++i) best.values.push_back(values[order[i]]);
                    std::sort(best.values.begin(), best.values.end());
                }
            }
        };

        order.resize(m);
        std::iota(order.begin(), order.end(), 0);
        if (kind == CartFeature::kOrdinal) {
            sweep(false);
            continue;
        }
        // Categorical: the values ordered by each column's mean target (or class
        // share), ties by value. A column that is zero in every row of the node
        // orders nothing new.
        for (size_t k = 0; k < columns; ++k) {
            // Valid only for counts. A regression column can sum to zero with values such as -4
            // and 4, and still order the groups usefully.
            if (classify_ && all.v[k] == 0) continue;
            // Restoring ascending order before the stable sort is what breaks ties by value;
            // otherwise they would follow the previous column's order.
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
                return RatioLess(groups[a].v[k], groups[a].n, groups[b].v[k], groups[b].n);
            });
            // Tries at most m - 1 divisions per column instead of every possible subset of the
            // values.
            sweep(true);
        }
    }
    return best;
}

bool Grower::GoesYes(const Split& s, uint32_t row) const {
    const int16_t v = table_.features(row)[s.feature];
    if (s.set) return std::binary_search(s.values.begin(), s.values.end(), v);
    return v <= s.threshold;
}

// Needs n > 0. Sum 7 over 2 rows gives 16 / 4 = 4 and sum -7 gives -4; sum 5 over 4 gives 14 / 8 =
// 1. Negative sums are negated first because integer division truncates toward zero.
int16_t RoundedMean(int64_t sum, int64_t n) {
    // Half away from zero; the mean of int16 values stays in range.
    const int64_t q = sum >= 0 ? (2 * sum + n) / (2 * n) : -((-2 * sum + n) / (2 * n));
    return static_cast<int16_t>(std::clamp<int64_t>(q, INT16_MIN, INT16_MAX));
}

std::vector<int16_t> Grower::LeafValue(const Group& g) const {
    if (classify_) {
        size_t bestClass = 0;
        // The strict comparison gives a tie to the smallest class value, since the classes are in
        // ascending order.
        for (size_t k = 1; k < g.v.size(); ++k)
            if (g.v[k] > g.v[bestClass]) bestClass = k;
        return {classValues_[bestClass]};
    }
    std::vector<int16_t> row;
    for (int64_t sum : g.v) row.push_back(RoundedMean(sum, g.n));
    return row;
}

// Uses an explicit stack in place of recursion. Each task becomes a leaf or a node, and only then
// is its index written into the parent.
void Grower::Grow(CartFit& fit) {
    const size_t rowCount = table_.rows();
    const int width = table_.targetWidth();
    fit.tree = qxdata::TreeDesc();
    fit.tree.leafWidth = static_cast<uint8_t>(width);
    fit.leafOfRow.assign(rowCount, 0);
    fit.rootImpurity = 0.0;
    fit.leafImpurity = 0.0;

    if (rowCount == 0) {
        // A tree without nodes still has one leaf, which is the row 0 that TreeLeafRow returns for
        // it.
        fit.tree.leaves.push_back(options_.emptyLeaf.empty() ? std::vector<int16_t>(static_cast<size_t>(width), 0)
                                                             : options_.emptyLeaf);
        return;
    }
    if (classify_) {
        // Targets may be any int16 labels; they are numbered by rank to index the counts. Targets
        // 7, 3, 7 give the classes 3, 7 and the indices 1, 0, 1.
        for (size_t r = 0; r < rowCount; ++r) classValues_.push_back(table_.targets(r)[0]);
        std::sort(classValues_.begin(), classValues_.end());
        classValues_.erase(std::unique(classValues_.begin(), classValues_.end()), classValues_.end());
        classOf_.resize(rowCount);
        for (size_t r = 0; r < rowCount; ++r)
            classOf_[r] = static_cast<uint32_t>(
                std::lower_bound(classValues_.begin(), classValues_.end(), table_.targets(r)[0]) - classValues_.begin());
    }

    std::vector<Task> stack(1);
    stack[0].rows.resize(rowCount);
    std::iota(stack[0].rows.begin(), stack[0].rows.end(), 0u);
    bool root = true;
    while (!stack.empty()) {
        Task task = std::move(stack.back());
        stack.pop_back();
        const Group all = GroupOf(task.rows);
        const double impurity = Impurity(task.rows, all);
        if (root) fit.rootImpurity = impurity;
        root = false;

        Split split;
        // Cheap tests that spare the search when no split could be accepted or none is wanted.
        // Once the node limit is reached, all tasks still on the stack become leaves.
        if (task.depth < options_.maxDepth && fit.tree.nodes.size() < kCartMaxNodes &&
            all.n >= 2 * static_cast<int64_t>(options_.minLeafSize) && impurity > 0.0)
            split = BestSplit(task.rows, all);

        int16_t child;
        if (!split.found) {
            const int leaf = static_cast<int>(fit.tree.leaves.size());
            fit.tree.leaves.push_back(LeafValue(all));
            for (uint32_t r : task.rows) fit.leafOfRow[r] = leaf;
            fit.leafImpurity += impurity;
            child = qxdata::TreeLeaf(leaf);
        } else {
            const int node = static_cast<int>(fit.tree.nodes.size());
            // The zeros are placeholders for the children, filled in when the two tasks pushed
            // below are taken from the stack.
            fit.tree.nodes.push_back(split.set ? qxdata::SetNode(static_cast<uint8_t>(split.feature), split.values, 0, 0)
                                               : qxdata::ThresholdNode(static_cast<uint8_t>(split.feature),
                                                                       split.threshold, 0, 0));
            child = static_cast<int16_t>(node);
            Task yes, no;
            for (uint32_t r : task.rows) (GoesYes(split, r) ? yes : no).rows.push_back(r);
            yes.depth = no.depth = task.depth + 1;
            yes.parent = no.parent = node;
            yes.yesSide = true;
            // The yes side is grown first, so it goes on the stack last.
            stack.push_back(std::move(no));
            stack.push_back(std::move(yes));
        }
        // The reference is taken only now, after any push_back to the nodes, which could have
        // invalidated it. The root has no parent to update; if it splits, it is node 0, where
        // TreeLeafRow starts.
        if (task.parent >= 0) {
            qxdata::TreeNodeDesc& parent = fit.tree.nodes[static_cast<size_t>(task.parent)];
            (task.yesSide ? parent.yes : parent.no) = child;
        }
    }
}

// These limits back the narrowing casts in Grow: the leaf width and the feature index are stored
// as uint8_t.
bool CheckInputs(const CartTable& table, const CartOptions& options, bool classify, std::string* error) {
    if (table.featureCount() < 1 || table.featureCount() > kCartMaxFeatures)
        return Fail(error, "a tree asks 1 to 256 features, not " + std::to_string(table.featureCount()));
    if (table.targetWidth() < 1 || table.targetWidth() > 255)
        return Fail(error, "a leaf row holds 1 to 255 values, not " + std::to_string(table.targetWidth()));
    if (classify && table.targetWidth() != 1) return Fail(error, "a classification tree has one target column");
    if (!options.features.empty() && options.features.size() != static_cast<size_t>(table.featureCount()))
        return Fail(error, "the feature kinds do not match the table's " + std::to_string(table.featureCount()) +
                               " features");
    if (options.minLeafSize < 1) return Fail(error, "the minimum leaf size is at least 1");
    if (options.maxDepth < 0) return Fail(error, "the depth limit is not negative");
    // Written as a negated comparison so that NaN is refused too.
    if (!(options.minGain >= 0.0)) return Fail(error, "the minimum gain is not negative");
    if (!options.emptyLeaf.empty() && options.emptyLeaf.size() != static_cast<size_t>(table.targetWidth()))
        return Fail(error, "the empty tree's leaf does not have the table's target width");
    // Row numbers are held as uint32_t in the tasks.
    if (table.rows() > UINT32_MAX) return Fail(error, "too many rows");
    return true;
}

// When the check fails, fit is left as it was.
bool Learn(const CartTable& table, const CartOptions& options, bool classify, CartFit& fit, std::string* error) {
    if (!CheckInputs(table, options, classify, error)) return false;
    Grower(table, options, classify).Grow(fit);
    return true;
}

}  // namespace

bool LearnRegressionTree(const CartTable& table, const CartOptions& options, CartFit& fit, std::string* error) {
    return Learn(table, options, false, fit, error);
}

// The leaf holds the winning label itself, not its class index.
bool LearnClassificationTree(const CartTable& table, const CartOptions& options, CartFit& fit, std::string* error) {
    return Learn(table, options, true, fit, error);
}

// The features array must reach every feature index the tree asks about.
int TreeLeafRow(const qxdata::TreeDesc& tree, const int16_t* features) {
    if (tree.nodes.empty()) return 0;
    int16_t child = 0;
    while (child >= 0) {
        const qxdata::TreeNodeDesc& node = tree.nodes[static_cast<size_t>(child)];
        const int16_t v = features[node.feature];
        bool holds;
        // A linear search, so the set's values need no particular order here. A value that is not
        // in the set answers no, including one never seen while learning.
        if (node.question == qxdata::kTreeSetQuestion)
            holds = std::find(node.values.begin(), node.values.end(), v) != node.values.end();
        else
            holds = v <= node.threshold;
        child = holds ? node.yes : node.no;
    }
    // A negative child denotes a leaf: -1 is leaf 0, -2 is leaf 1. This leaves 0 free to be a node
    // index.
    return -child - 1;
}

}  // namespace qxvoice
