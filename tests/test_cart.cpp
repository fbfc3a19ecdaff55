// The CART learner on functions whose tree is known: step functions, set questions,
// several target columns, the minimum leaf size, the depth limit, the gain limit,
// determinism, and its trees read back by the engine's tree loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "backend/decision_tree.h"
#include "test_support.h"
#include "voice/cart.h"
#include "writer/tree_writer.h"

namespace {

using qxdata::TreeDesc;
using qxdata::TreeLeaf;
using qxvoice::CartFeature;
using qxvoice::CartFit;
using qxvoice::CartOptions;
using qxvoice::CartTable;

// Small deterministic generator for the tables.
struct Lcg {
    // The whole state of the generator. Unsigned arithmetic wraps modulo 2^32, so one seed gives
    // the same sequence on every platform.
    uint32_t state;
    explicit Lcg(uint32_t seed) : state(seed) {}
    // Both ends are included: Range(0, 1) gives 0 or 1. Needs low <= high, since high == low - 1
    // would make the divisor zero. One call advances the state by one step, so the order of the
    // calls decides what a table holds.
    int Range(int low, int high) {
        state = state * 1664525u + 1013904223u;
        // The low 8 bits are dropped because the low bits of a generator modulo a power of two
        // repeat with short periods.
        return low + static_cast<int>((state >> 8) % static_cast<uint32_t>(high - low + 1));
    }
};

using Function = std::function<int16_t(const std::vector<int16_t>&)>;

// rows random vectors of `features` features, each in [low, high], with the target f.
CartTable RandomTable(int rows, int features, int low, int high, const Function& f, uint32_t seed = 7) {
    CartTable t(features, 1);
    Lcg rng(seed);
    for (int r = 0; r < rows; ++r) {
        std::vector<int16_t> x(static_cast<size_t>(features));
        // Cells are drawn row by row and, within a row, by feature. The target is computed
        // afterwards from the full vector.
        for (int16_t& v : x) v = static_cast<int16_t>(rng.Range(low, high));
        t.Add(x.data(), f(x));
    }
    return t;
}

// Reads the value through the leaf recorded in training, without walking the tree. It looks at
// column 0 only, so it suits tables with a single target column.
int16_t Predicted(const CartFit& fit, size_t row) { return fit.tree.leaves[static_cast<size_t>(fit.leafOfRow[row])][0]; }

// Questions on the longest path from the root.
int Depth(const TreeDesc& tree, int16_t child = 0) {
    // A negative child is a leaf, leaf i being stored as -i - 1. A tree that is one lone leaf has
    // no nodes at all, and without the second test the default child 0 would index an empty
    // vector.
    if (child < 0 || tree.nodes.empty()) return 0;
    const qxdata::TreeNodeDesc& n = tree.nodes[static_cast<size_t>(child)];
    // A root with two leaves gives 1 + max(0, 0) = 1.
    return 1 + std::max(Depth(tree, n.yes), Depth(tree, n.no));
}

// The learner's own walk reaches the leaf it recorded for every training row.
void ExpectWalkMatchesFit(const CartTable& t, const CartFit& fit) {
    std::string why;
    // CheckTree comes first, so the walk below only follows child indices of a tree that passed
    // it. A failed ASSERT leaves this helper but not the calling test.
    ASSERT_TRUE(qxdata::CheckTree(fit.tree, &why)) << why;
    ASSERT_EQ(fit.leafOfRow.size(), t.rows());
    // Compares leaf indices, not values, so two leaves that hold the same value are still told
    // apart.
    for (size_t r = 0; r < t.rows(); ++r) ASSERT_EQ(qxvoice::TreeLeafRow(fit.tree, t.features(r)), fit.leafOfRow[r]) << r;
}

TEST(CartRegression, OneStepIsOneThresholdQuestion) {
    // Feature 1 is noise; the step sits between 5 and 6 of feature 0.
    const CartTable t = RandomTable(200, 2, 0, 12, [](const std::vector<int16_t>& x) -> int16_t {
        return x[0] <= 5 ? 100 : 300;
    });
    CartFit fit;
    ASSERT_TRUE(qxvoice::LearnRegressionTree(t, CartOptions(), fit));
    ASSERT_EQ(fit.tree.nodes.size(), 1u);
    const qxdata::TreeNodeDesc& n = fit.tree.nodes[0];
    EXPECT_EQ(n.feature, 0);
    EXPECT_EQ(n.question, qxdata::kTreeThresholdQuestion);
    // The yes side takes values up to and including the threshold, so the threshold is 5, the last
    // value of the lower step, and not a midpoint such as 5.5.
    EXPECT_EQ(n.threshold, 5);
    // Leaves are numbered with the yes side first: leaf 0 is the step at 100, leaf 1 the step at
    // 300.
    EXPECT_EQ(n.yes, TreeLeaf(0));
    EXPECT_EQ(n.no, TreeLeaf(1));
    EXPECT_EQ(fit.tree.leaves, (std::vector<std::vector<int16_t>>{{100}, {300}}));
    // Every row of a leaf has the same target, so no error remains. The root impurity above zero
    // shows that the split removed it and that the targets were not simply constant.
    EXPECT_DOUBLE_EQ(fit.leafImpurity, 0.0);
    EXPECT_GT(fit.rootImpurity, 0.0);
    ExpectWalkMatchesFit(t, fit);
}

TEST(CartRegression, RecoversStepFunctionsExactly) {
    struct Case {
        const char* name;
        int features;
        int low, high;
        Function f;
        size_t leaves;  // the fewest leaves the function needs
    };
    // The two-feature case has the four levels 10, 40, 1010 and 1040. The step inside a step needs
    // three leaves and not four, because x[1] matters only where x[3] is above 1.
    const Case cases[] = {
        {"two features", 3, -4, 9,
         [](const std::vector<int16_t>& x) -> int16_t { return static_cast<int16_t>((x[0] <= 2 ? 10 : 40) + (x[2] > 6 ? 1000 : 0)); },
         4},
        {"negative values and a threshold below zero", 2, -20, 20,
         [](const std::vector<int16_t>& x) -> int16_t { return x[1] <= -3 ? -500 : 700; }, 2},
        {"three steps of one feature", 2, 0, 30,
         [](const std::vector<int16_t>& x) -> int16_t { return x[0] <= 9 ? 1 : x[0] <= 19 ? 2 : 3; }, 3},
        {"a step inside a step", 4, 0, 5,
         [](const std::vector<int16_t>& x) -> int16_t { return x[3] <= 1 ? 0 : x[1] <= 3 ? 200 : 400; }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CartTable t = RandomTable(600, c.features, c.low, c.high, c.f);
        CartFit fit;
        ASSERT_TRUE(qxvoice::LearnRegressionTree(t, CartOptions(), fit));
        for (size_t r = 0; r < t.rows(); ++r) ASSERT_EQ(Predicted(fit, r), t.targets(r)[0]) << r;
        // An exact fit alone would also pass with a tree cut into many leaves of equal value; the
        // count demands the smallest tree.
        EXPECT_EQ(fit.tree.leaves.size(), c.leaves);
        ExpectWalkMatchesFit(t, fit);
    }
}

TEST(CartRegression, LeafIsTheRoundedMean) {
    struct Case {
        std::vector<int16_t> targets;
        int16_t leaf;
    };
    // The last two cases sit at the ends of the 16-bit range: 98300 / 3 is about 32766.67 and
    // rounds to 32767, and the sum of the targets does not fit in 16 bits.
    const Case cases[] = {
        {{1, 2}, 2},      // 1.5 rounds up
        {{1, 2, 2}, 2},   // 1.67
        {{1, 1, 2}, 1},   // 1.33
        {{-1, -2}, -2},   // -1.5 rounds away from zero
        {{-1, -1, -2}, -1},
        {{32767, 32767, 32766}, 32767},
        {{-32768, -32768}, -32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.targets.size() << " rows, leaf " << c.leaf);
        CartTable t(1, 1);
        // The only feature is constant, so no question can separate the rows and the single leaf
        // averages all the targets.
        const int16_t x = 0;
        for (int16_t v : c.targets) t.Add(&x, v);
        CartFit fit;
        ASSERT_TRUE(qxvoice::LearnRegressionTree(t, CartOptions(), fit));
        ASSERT_TRUE(fit.tree.nodes.empty());
        EXPECT_EQ(fit.tree.leaves, (std::vector<std::vector<int16_t>>{{c.leaf}}));
    }
}

TEST(CartRegression, CategoricalFeatureIsAskedWithTheBestSet) {
    // Values 1, 4 and 6 share one level and 2, 3 and 5 another: one set question
    // separates them, where thresholds would need several.
    const std::map<int16_t, int16_t> level = {{1, 10}, {2, 50}, {3, 50}, {4, 10}, {5, 50}, {6, 10}};
    CartTable t(2, 1);
    Lcg rng(3);
    for (int r = 0; r < 300; ++r) {
        // A braced list is evaluated from left to right, so the two draws always happen in this
        // order and the table is reproducible. Feature 0 is noise.
        const int16_t x[2] = {static_cast<int16_t>(rng.Range(0, 3)), static_cast<int16_t>(rng.Range(1, 6))};
        t.Add(x, level.at(x[1]));
    }
    CartOptions o;
    // One kind per feature, in column order; a list of another length is refused by the learner.
    o.features = {CartFeature::kOrdinal, CartFeature::kCategorical};
    CartFit fit;
    ASSERT_TRUE(qxvoice::LearnRegressionTree(t, o, fit));
    ASSERT_EQ(fit.tree.nodes.size(), 1u);
    const qxdata::TreeNodeDesc& n = fit.tree.nodes[0];
    EXPECT_EQ(n.feature, 1);
    EXPECT_EQ(n.question, qxdata::kTreeSetQuestion);
    // Three values each side: the set is the side of the lower mean, ascending.
    EXPECT_EQ(n.values, (std::vector<int16_t>{1, 4, 6}));
    // The children are leaves here, and -child - 1 turns -1 into leaf 0 and -2 into leaf 1.
    // Members of the set go to the yes side.
    EXPECT_EQ(fit.tree.leaves[static_cast<size_t>(-n.yes - 1)], std::vector<int16_t>{10});
    EXPECT_EQ(fit.tree.leaves[static_cast<size_t>(-n.no - 1)], std::vector<int16_t>{50});

    // As an ordinal feature the same function takes more than one question.
    CartFit ordinal;
    // The default options list no kinds, and the features are then treated as ordinal.
    ASSERT_TRUE(qxvoice::LearnRegressionTree(t, CartOptions(), ordinal));
    // In ascending order the levels run 10, 50, 50, 10, 50, 10. They change four times, so
    // thresholds need at least four questions.
    EXPECT_GT(ordinal.tree.nodes.size(), 1u);
    for (size_t r = 0; r < t.rows(); ++r) ASSERT_EQ(Predicted(ordinal, r), t.targets(r)[0]);
}

TEST(CartRegression, SetIsTheSideWithFewerValues) {
    // One value against four: the set holds the one value, whichever mean is lower,
    // so values never seen go with the larger side.
    struct Case {
        int16_t odd;       // the value whose level differs
        int16_t oddLevel;
    };
    // The odd value lies in the middle or at either end, and its level is above or below the
    // others, so neither its position nor the sign can explain the chosen set.
    const Case cases[] = {{3, 900}, {3, -900}, {1, 900}, {5, -900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.odd << " " << c.oddLevel);
        CartTable t(1, 1);
        for (int r = 0; r < 100; ++r) {
            // Each of the values 1 to 5 gets 20 rows, so the sides differ in the number of values
            // and rows alike.
            const int16_t x = static_cast<int16_t>(1 + r % 5);
            t.Add(&x, x == c.odd ? c.oddLevel : 0);
        }
        CartOptions o;
        o.features = {CartFeature::kCategorical};
        CartFit fit;
        ASSERT_TRUE(qxvoice::LearnRegressionTree(t, o, fit));
        ASSERT_EQ(fit.tree.nodes.size(), 1u);
        EXPECT_EQ(fit.tree.nodes[0].values, std::vector<int16_t>{c.odd});
        // The yes side is the one named by the set, so it must carry the odd level even where that
        // is the higher mean.
        EXPECT_EQ(fit.tree.leaves[static_cast<size_t>(-fit.tree.nodes[0].yes - 1)], std::vector<int16_t>{c.oddLevel});
    }
}

TEST(CartRegression, SetsStayWithinTheFileLimit) {
    // 600 values of alternating level: the even split would need a set of 300.
    CartTable t(1, 1);
    // Two rows for each value, 1200 in all. Odd values have level 100 and even ones 0, so there
    // are 300 values on either side.
    for (int v = 0; v < 600; ++v) {
        const int16_t x = static_cast<int16_t>(v);
        for (int k = 0; k < 2; ++k) t.Add(&x, static_cast<int16_t>(v % 2 ? 100 : 0));
    }
    CartOptions o;
    o.features = {CartFeature::kCategorical};
    CartFit fit;
    ASSERT_TRUE(qxvoice::LearnRegressionTree(t, o, fit));
    // With no nodes the loop below would check nothing and pass.
    ASSERT_FALSE(fit.tree.nodes.empty());
    for (const qxdata::TreeNodeDesc& n : fit.tree.nodes) EXPECT_LE(n.values.size(), qxvoice::kCartMaxSetValues);
    // The cap on a set must cost only more questions, not accuracy.
    for (size_t r = 0; r < t.rows(); ++r) ASSERT_EQ(Predicted(fit, r), t.targets(r)[0]);
    ExpectWalkMatchesFit(t, fit);
}

TEST(CartRegression, SeveralTargetColumnsShareTheSplits) {
    // A 3-value row that rises or falls by feature 0 and is offset by feature 1.
    CartTable t(3, 3);
    Lcg rng(11);
    for (int r = 0; r < 400; ++r) {
        const int16_t x[3] = {static_cast<int16_t>(rng.Range(0, 1)), static_cast<int16_t>(rng.Range(0, 9)),
                              static_cast<int16_t>(rng.Range(0, 9))};
        const int16_t base = x[1] <= 4 ? 100 : 160;
        // Feature 0 moves columns 0 and 2 in opposite directions, so the row sum stays the same:
        // for base 100 the rows are {120, 100, 100} and {100, 100, 120}, both 320. A learner that
        // judged splits by the sum of the columns would see no gain in feature 0.
        const int16_t y[3] = {static_cast<int16_t>(base + (x[0] ? 20 : 0)), base,
                              static_cast<int16_t>(base + (x[0] ? 0 : 20))};
        t.Add(x, y);
    }
    CartFit fit;
    ASSERT_TRUE(qxvoice::LearnRegressionTree(t, CartOptions(), fit));
    EXPECT_EQ(fit.tree.leafWidth, 3);
    // Two values of feature 0 times two bases give four distinct rows.
    EXPECT_EQ(fit.tree.leaves.size(), 4u);
    for (size_t r = 0; r < t.rows(); ++r) {
        const std::vector<int16_t>& leaf = fit.tree.leaves[static_cast<size_t>(fit.leafOfRow[r])];
        ASSERT_EQ(leaf, std::vector<int16_t>(t.targets(r), t.targets(r) + 3)) << r;
    }
    for (const qxdata::TreeNodeDesc& n : fit.tree.nodes) EXPECT_NE(n.feature, 2) << "noise feature asked";
    ExpectWalkMatchesFit(t, fit);
}

TEST(CartRegression, MinimumLeafSizeHoldsEverywhere) {
    // A staircase in feature 0 with a rare value: small leaves are what an exact fit
    // needs, so the limit decides.
    const CartTable t = RandomTable(500, 3, 0, 40, [](const std::vector<int16_t>& x) -> int16_t {
        return static_cast<int16_t>(10 * x[0] + (x[1] % 3));
    });
    // 250 is the largest limit that 500 rows can still meet with two leaves, and only by an even
    // split.
    for (int minLeaf : {1, 2, 5, 17, 60, 250, 251}) {
        SCOPED_TRACE(minLeaf);
        CartOptions o;
        o.minLeafSize = minLeaf;
        CartFit fit;
        ASSERT_TRUE(qxvoice::LearnRegressionTree(t, o, fit));
        std::vector<int> rowsOfLeaf(fit.tree.leaves.size(), 0);
        // Counted from the rows themselves. A leaf that no row reaches would count 0 and fail the
        // check below too.
        for (int32_t leaf : fit.leafOfRow) ++rowsOfLeaf[static_cast<size_t>(leaf)];
        for (size_t leaf = 0; leaf < rowsOfLeaf.size(); ++leaf) EXPECT_GE(rowsOfLeaf[leaf], minLeaf) << leaf;
        // 500 rows cannot make two leaves of 251.
        if (minLeaf == 251) {
            EXPECT_TRUE(fit.tree.nodes.empty());
        }
        // The target depends on the features alone, so with no effective size limit the leaves can
        // be split until their rows agree.
        if (minLeaf == 1) {
            EXPECT_DOUBLE_EQ(fit.leafImpurity, 0.0);
        }
        ExpectWalkMatchesFit(t, fit);
    }
}

TEST(CartRegression, DepthLimitBoundsEveryPath) {
    // y = x over 16 values: an exact fit needs 16 leaves, 4 questions deep.
    CartTable t(1, 1);
    for (int v = 0; v < 16; ++v)
        for (int k = 0; k < 3; ++k) {
            const int16_t x = static_cast<int16_t>(v);
            t.Add(&x, static_cast<int16_t>(v * 100));
        }
    for (int depth = 0; depth <= 6; ++depth) {
        SCOPED_TRACE(depth);
        CartOptions o;
        o.maxDepth = depth;
        CartFit fit;
        ASSERT_TRUE(qxvoice::LearnRegressionTree(t, o, fit));
        const int reached = Depth(fit.tree);
        EXPECT_LE(reached, depth);
        // Depth d allows at most 2^d leaves, and 16 distinct rows allow no more than 16: depth 3
        // gives 8, depths 4 to 6 give 16.
        EXPECT_LE(fit.tree.leaves.size(), static_cast<size_t>(1) << std::min(depth, 4));
        const bool exact = fit.leafImpurity == 0.0;
        // At depth 3 there are at most 8 leaves for 16 levels, so some leaf must mix levels and
        // keep an error above zero.
        EXPECT_EQ(exact, depth >= 4);
        if (depth >= 4) {
            // The levels are evenly spaced and equally frequent, so the best split halves the
            // range: 16, 8, 4, 2, 1. Depths 5 and 6 therefore add no questions.
            EXPECT_EQ(reached, 4);
        }
        ExpectWalkMatchesFit(t, fit);
    }
}

TEST(CartRegression, SplitsBelowTheGainLimitAreNotMade) {
    // Two steps: feature 0 lowers the squared error by about 100 x 100 x n / 4,
    // feature 1 by about n / 4 (50 in each half of 200 rows).
    const CartTable t = RandomTable(400, 2, 0, 1, [](const std::vector<int16_t>& x) -> int16_t {
        return static_cast<int16_t>(x[0] * 100 + x[1]);
    });
    CartOptions o;
    CartFit all;
    ASSERT_TRUE(qxvoice::LearnRegressionTree(t, o, all));
    // The default gain limit lets the small step through, which gives the levels 0, 1, 100 and
    // 101.
    EXPECT_EQ(all.tree.leaves.size(), 4u);
    o.minGain = 1000.0;  // far above the small step's gain, far below the large one's
    CartFit coarse;
    ASSERT_TRUE(qxvoice::LearnRegressionTree(t, o, coarse));
    ASSERT_EQ(coarse.tree.nodes.size(), 1u);
    EXPECT_EQ(coarse.tree.nodes[0].feature, 0);
    // More than the whole squared error of the table, which is about 1,000,000, so not even the
    // first split is made.
    o.minGain = 1e12;
    CartFit none;
    ASSERT_TRUE(qxvoice::LearnRegressionTree(t, o, none));
    EXPECT_TRUE(none.tree.nodes.empty());
}

TEST(CartRegression, UnusedFeaturesAreNeverAsked) {
    const CartTable t = RandomTable(300, 3, 0, 9, [](const std::vector<int16_t>& x) -> int16_t {
        return static_cast<int16_t>(x[1] <= 4 ? 0 : 100);
    });
    CartOptions o;
    // Feature 1 alone decides the target, so a learner that overlooked its kind would ask it at
    // the root. An unused feature keeps its column, and the others keep their numbers.
    o.features = {CartFeature::kOrdinal, CartFeature::kUnused, CartFeature::kOrdinal};
    CartFit fit;
    ASSERT_TRUE(qxvoice::LearnRegressionTree(t, o, fit));
    for (const qxdata::TreeNodeDesc& n : fit.tree.nodes) EXPECT_NE(n.feature, 1);
}

TEST(CartRegression, EqualSplitsGoToTheLowerFeatureAndThreshold) {
    // Three copies of one feature whose two thresholds have equal gain (values 0, 1
    // and 2 with levels 0, 50 and 100, equally often): feature 0 and the smaller
    // threshold win.
    CartTable t(3, 1);
    // The total squared error is 30 x (2500 + 0 + 2500) = 150000. Cutting after 0 or after 1
    // leaves 60 x 625 = 37500 either way, so all six candidates, two thresholds on three features,
    // gain 112500.
    for (int r = 0; r < 90; ++r) {
        const int16_t v = static_cast<int16_t>(r % 3);
        const int16_t x[3] = {v, v, v};
        t.Add(x, static_cast<int16_t>(50 * v));
    }
    CartOptions o;
    // One question only, so the test sees just the choice made at the root.
    o.maxDepth = 1;
    CartFit fit;
    ASSERT_TRUE(qxvoice::LearnRegressionTree(t, o, fit));
    ASSERT_EQ(fit.tree.nodes.size(), 1u);
    EXPECT_EQ(fit.tree.nodes[0].feature, 0);
    EXPECT_EQ(fit.tree.nodes[0].threshold, 0);
}

TEST(CartClassification, RecoversAClassRule) {
    // Class 1000 where feature 0 is above 3 and feature 1 is one of 2 and 5.
    CartTable t(3, 1);
    Lcg rng(5);
    for (int r = 0; r < 800; ++r) {
        const int16_t x[3] = {static_cast<int16_t>(rng.Range(0, 7)), static_cast<int16_t>(rng.Range(0, 6)),
                              static_cast<int16_t>(rng.Range(0, 3))};
        t.Add(x, static_cast<int16_t>(x[0] > 3 && (x[1] == 2 || x[1] == 5) ? 1000 : 0));
    }
    CartOptions o;
    o.features = {CartFeature::kOrdinal, CartFeature::kCategorical, CartFeature::kCategorical};
    CartFit fit;
    ASSERT_TRUE(qxvoice::LearnClassificationTree(t, o, fit));
    for (size_t r = 0; r < t.rows(); ++r) ASSERT_EQ(Predicted(fit, r), t.targets(r)[0]) << r;
    // One threshold on feature 0 and one set on feature 1 are enough, since class 1000 needs both
    // answers. Feature 2 is noise.
    EXPECT_EQ(fit.tree.nodes.size(), 2u);
    EXPECT_DOUBLE_EQ(fit.leafImpurity, 0.0);
    ExpectWalkMatchesFit(t, fit);
}

TEST(CartClassification, ManyClassesAndTheMajorityLeaf) {
    // Three classes by ranges of feature 0; with a depth of one the leaf that keeps
    // two classes holds the more frequent one.
    CartTable t(1, 1);
    // Captures t by reference and adds the same row several times, which sets the class
    // frequencies directly.
    auto add = [&](int16_t x, int16_t y, int times) {
        for (int k = 0; k < times; ++k) t.Add(&x, y);
    };
    add(0, 7, 30);
    add(1, -4, 20);
    add(2, 55, 25);
    CartOptions o;
    CartFit full;
    ASSERT_TRUE(qxvoice::LearnClassificationTree(t, o, full));
    EXPECT_EQ(full.tree.leaves.size(), 3u);
    for (size_t r = 0; r < t.rows(); ++r) ASSERT_EQ(Predicted(full, r), t.targets(r)[0]);
    o.maxDepth = 1;
    CartFit one;
    ASSERT_TRUE(qxvoice::LearnClassificationTree(t, o, one));
    ASSERT_EQ(one.tree.nodes.size(), 1u);
    std::vector<int16_t> values;
    for (const auto& leaf : one.tree.leaves) values.push_back(leaf[0]);
    // Sorted so that the expectation does not depend on how the leaves are numbered.
    std::sort(values.begin(), values.end());
    // Splitting off class 7 (x = 0) leaves 20 x -4 against 25 x 55.
    EXPECT_EQ(values, (std::vector<int16_t>{7, 55}));
}

TEST(CartClassification, TiedMajorityTakesTheSmallestValue) {
    CartTable t(1, 1);
    const int16_t x = 0;
    // 30 and -2 both occur twice. The smaller value wins although 30 comes first in the table, so
    // the result does not depend on row order.
    for (int16_t y : {30, -2, 30, -2, 9}) t.Add(&x, y);
    CartFit fit;
    ASSERT_TRUE(qxvoice::LearnClassificationTree(t, CartOptions(), fit));
    EXPECT_EQ(fit.tree.leaves, (std::vector<std::vector<int16_t>>{{-2}}));
}

TEST(Cart, SameRowsGiveTheSameBytesInAnyOrder) {
    const CartTable t = RandomTable(700, 5, -3, 12, [](const std::vector<int16_t>& x) -> int16_t {
        // The remainder takes the sign of the dividend, so -3 % 2 is -1. The target is still a
        // fixed function of the row.
        return static_cast<int16_t>(x[0] * 7 + (x[2] % 4) * 30 + (x[4] > 5 ? 200 : 0) + x[1] % 2);
    });
    // The rows of t in reversed and in scrambled order.
    CartTable reversed(5, 1), scrambled(5, 1);
    // The test runs before the decrement, so r goes from rows() - 1 down to 0. A condition r >= 0
    // would always hold for an unsigned type.
    for (size_t r = t.rows(); r-- > 0;) reversed.Add(t.features(r), t.targets(r));
    for (size_t k = 0; k < t.rows(); ++k) {
        // Having no common factor with 700, the step visits every row exactly once: 0, 389, 78,
        // 467 and so on.
        const size_t r = (k * 389) % t.rows();  // 389 is prime to 700
        scrambled.Add(t.features(r), t.targets(r));
    }
    for (bool classify : {false, true}) {
        SCOPED_TRACE(classify ? "classification" : "regression");
        CartOptions o;
        o.minLeafSize = 3;
        o.maxDepth = 7;
        o.features = {CartFeature::kOrdinal, CartFeature::kCategorical, CartFeature::kCategorical,
                      CartFeature::kOrdinal, CartFeature::kOrdinal};
        auto learn = [&](const CartTable& table) {
            CartFit fit;
            // EXPECT and not ASSERT, because a failing ASSERT returns void and this lambda returns
            // bytes.
            EXPECT_TRUE(classify ? qxvoice::LearnClassificationTree(table, o, fit)
                                 : qxvoice::LearnRegressionTree(table, o, fit));
            return qxdata::SerializeTree(fit.tree);
        };
        const std::vector<uint8_t> first = learn(t);
        // Equality says little about a trivial tree, so the tree must have some size first.
        EXPECT_GT(first.size(), 100u);
        EXPECT_EQ(learn(t), first);
        // The serialized tree is compared and not the whole fit, since leafOfRow follows the order
        // of the rows and differs between these tables.
        EXPECT_EQ(learn(reversed), first);
        EXPECT_EQ(learn(scrambled), first);
    }
}

TEST(Cart, EmptyTableGivesOneLeaf) {
    CartTable t(4, 2);
    CartFit fit;
    ASSERT_TRUE(qxvoice::LearnRegressionTree(t, CartOptions(), fit));
    EXPECT_TRUE(fit.tree.nodes.empty());
    // Without an emptyLeaf the single leaf is zero in each of the two target columns.
    EXPECT_EQ(fit.tree.leaves, (std::vector<std::vector<int16_t>>{{0, 0}}));
    CartOptions o;
    o.emptyLeaf = {1400, -3};
    // The same fit is used again, so the learner must replace the earlier result and not add to
    // it.
    ASSERT_TRUE(qxvoice::LearnRegressionTree(t, o, fit));
    EXPECT_EQ(fit.tree.leaves, (std::vector<std::vector<int16_t>>{{1400, -3}}));
    EXPECT_TRUE(fit.leafOfRow.empty());
}

TEST(Cart, RefusesTablesAndOptionsThatCannotMakeATree) {
    struct Case {
        const char* name;
        int features, width;
        bool classify;
        // Changes one thing in otherwise default options, so a refusal can be traced to the case's
        // name.
        std::function<void(CartOptions&)> set;
    };
    const Case cases[] = {
        {"no features", 0, 1, false, [](CartOptions&) {}},
        {"257 features", 257, 1, false, [](CartOptions&) {}},
        {"no target", 2, 0, false, [](CartOptions&) {}},
        {"256 targets", 2, 256, false, [](CartOptions&) {}},
        {"two class columns", 2, 2, true, [](CartOptions&) {}},
        {"kinds of another length", 2, 1, false, [](CartOptions& o) { o.features = {CartFeature::kOrdinal}; }},
        {"leaf size 0", 2, 1, false, [](CartOptions& o) { o.minLeafSize = 0; }},
        {"negative depth", 2, 1, true, [](CartOptions& o) { o.maxDepth = -1; }},
        {"negative gain", 2, 1, false, [](CartOptions& o) { o.minGain = -1.0; }},
        {"empty leaf of another width", 2, 1, false, [](CartOptions& o) { o.emptyLeaf = {1, 2}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tables stay empty, although an empty table normally yields a one-leaf tree. The
        // limits must therefore be checked before that result is given.
        CartTable t(c.features, c.width);
        CartOptions o;
        c.set(o);
        CartFit fit;
        std::string why;
        const bool ok = c.classify ? qxvoice::LearnClassificationTree(t, o, fit, &why)
                                   : qxvoice::LearnRegressionTree(t, o, fit, &why);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(why.empty());
    }
    // 256 features is the limit, not past it.
    CartTable wide(256, 1);
    CartFit fit;
    // This table has no rows either, so success here means the one-leaf tree.
    EXPECT_TRUE(qxvoice::LearnRegressionTree(wide, CartOptions(), fit));
}

// Learned trees written by the tree writer, read by the engine's loader from a
// container and evaluated by the engine: every training row gets the learner's value.
TEST(CartRoundTrip, EngineLoaderPredictsWhatTheLearnerFitted) {
    struct Case {
        const char* file;
        bool classify;
        int width;
    };
    const Case cases[] = {
        {"scalar.tree3", false, 1},
        {"classes.tree3", true, 1},
        {"contour.tree3", false, 12},
    };
    constexpr int kFeatures = 9;
    std::vector<CartTable> tables;
    // Sized up front and filled by index, so fits[i], tables[i] and cases[i] belong together in
    // both loops.
    std::vector<CartFit> fits(std::size(cases));
    qxtest::FileSet files;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        CartTable t(kFeatures, c.width);
        Lcg rng(static_cast<uint32_t>(40 + i));
        for (int r = 0; r < 1500; ++r) {
            std::vector<int16_t> x(kFeatures);
            for (int16_t& v : x) v = static_cast<int16_t>(rng.Range(-6, 60));
            std::vector<int16_t> y(static_cast<size_t>(c.width));
            for (int k = 0; k < c.width; ++k) {
                // The x[7] term grows with the column number k and vanishes in column 0, so only
                // the 12-wide table depends on feature 7. The last term is noise drawn anew for
                // each column.
                const int level = (x[0] % 5) * 40 + (x[3] > 20 ? 300 : -300) + (x[7] % 3) * k + rng.Range(0, 60);
                // Integer division truncates toward zero and groups the levels into classes: 449 /
                // 150 is 2 and gives class 200, while anything from -149 to 149 gives class 0.
                y[static_cast<size_t>(k)] = static_cast<int16_t>(c.classify ? level / 150 * 100 : level);
            }
            t.Add(x.data(), y.data());
        }
        CartOptions o;
        o.minLeafSize = 4;
        o.maxDepth = 12;
        o.features.assign(kFeatures, CartFeature::kOrdinal);
        // The target uses remainders of these two features, which scatter equal levels over the
        // range. Sets can gather such values, and the check for set questions below relies on
        // that.
        o.features[0] = o.features[7] = CartFeature::kCategorical;
        ASSERT_TRUE(c.classify ? qxvoice::LearnClassificationTree(t, o, fits[i]) : qxvoice::LearnRegressionTree(t, o, fits[i]));
        // Keeps the round trip from passing on a tree too small to exercise the loader.
        ASSERT_GT(fits[i].tree.nodes.size(), 20u) << c.file;
        files[c.file] = qxdata::SerializeTree(fits[i].tree);
        tables.push_back(std::move(t));
    }
    qxtest::TempDir dir;
    // All three trees are written and mounted together before the first one is loaded.
    ASSERT_TRUE(qxtest::MountFiles(dir, files));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.file);
        DecisionTree tree{};
        std::string path = dir.path() + c.file;
        path.back() = '2';  // opened as ".tree3", as the engine asks for its trees
        ASSERT_EQ(Load_Tree(&tree, path.c_str(), kFeatures, c.width), kTreeOk);
        bool sets = false;
        for (int k = 0; k < tree.nodeCount; ++k) sets |= tree.nodes[k].question == kSetQuestion;
        // Makes sure the comparison below also covers the engine's set questions and not just its
        // thresholds.
        EXPECT_TRUE(sets);
        const CartTable& t = tables[i];
        std::vector<int16_t> out(static_cast<size_t>(c.width));
        for (size_t r = 0; r < t.rows(); ++r) {
            // The expected row comes from the leaf recorded in training, not from the table's
            // target, since the noise and the size limit keep the fit from being exact.
            const std::vector<int16_t>& want = fits[i].tree.leaves[static_cast<size_t>(fits[i].leafOfRow[r])];
            if (c.width == 1) {
                ASSERT_EQ(Eval_Tree(&tree, t.features(r)), want[0]) << r;
            } else {
                // The result is written into out, which was sized to the leaf width before the
                // loop and is reused for every row.
                Eval_Tree_Vector(&tree, t.features(r), out.data());
                ASSERT_EQ(out, want) << r;
            }
        }
        // Each pass loads its own tree and releases it before the next file is opened.
        Free_Tree(&tree);
    }
}

}  // namespace
