/*
 * Checks pointer, record and integer sorts against the standard library's sorts, and pins the
 * order they leave among equal keys. Test keys become records tagged with their starting position,
 * a vector of pointers to them is sorted, and the tags are read back as the permutation the sort
 * produced. One enum picks among the pointer sorts, so the same expectations run over the record
 * sort and both comparator styles; integer arrays are checked by value alone. Tag order also
 * reveals which algorithm ran, which is how the later tests tell insertion sort, partitioning and
 * heapsort apart.
 */
#include "runtime/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The sort key is the second 32-bit field; the first one tells the records apart.
struct Rec {
    int32_t tag;
    int32_t key;
};

// The tag is the record's starting index, so tags read after a sort spell out the permutation: {2,
// 0, 1} means the record that began third now comes first.
std::vector<Rec> MakeRecords(const std::vector<int32_t>& keys) {
    std::vector<Rec> records(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) records[i] = {static_cast<int32_t>(i), keys[i]};
    return records;
}

// The pointers lead into the vector's own storage, so records must outlive them and must not be
// resized while they are in use. The parameter is non-const because void* cannot point at const
// records.
std::vector<void*> PointersTo(std::vector<Rec>& records) {
    std::vector<void*> pointers;
    for (Rec& r : records) pointers.push_back(&r);
    return pointers;
}

const Rec& At(void* p) { return *static_cast<const Rec*>(p); }

std::vector<int32_t> Tags(const std::vector<void*>& pointers) {
    std::vector<int32_t> tags;
    for (void* p : pointers) tags.push_back(At(p).tag);
    return tags;
}

std::vector<int32_t> Keys(const std::vector<void*>& pointers) {
    std::vector<int32_t> keys;
    for (void* p : pointers) keys.push_back(At(p).key);
    return keys;
}

// Comparators: positive when a must come after b. The first never returns a negative
// value, which the sort must treat like 0.
int CompareKeysPositiveOnly(const void* a, const void* b) {
    return static_cast<const Rec*>(a)->key > static_cast<const Rec*>(b)->key ? 1 : 0;
}
int CompareKeysThreeWay(const void* a, const void* b) {
    int32_t ka = static_cast<const Rec*>(a)->key;
    int32_t kb = static_cast<const Rec*>(b)->key;
    // Subtracting one comparison from the other yields 1, 0 or -1. A plain ka - kb would overflow
    // for pairs such as INT_MAX and -1, which the extreme keys below do produce.
    return (ka > kb) - (ka < kb);
}

enum class Kind { Records, PointersPositiveOnly, PointersThreeWay };
// The tests loop over this array, so a new Kind has to be added here as well as to the switches
// below, or it is never exercised.
const Kind kPointerKinds[] = {Kind::Records, Kind::PointersPositiveOnly, Kind::PointersThreeWay};

const char* Name(Kind kind) {
    switch (kind) {
        case Kind::Records: return "records";
        case Kind::PointersPositiveOnly: return "pointers, 0/1 comparator";
        case Kind::PointersThreeWay: return "pointers, three-way comparator";
    }
    return "?";
}

// Integer sorting has no Kind: it moves the values themselves rather than pointers, so there are
// no tags to follow and the tests call it separately.
void SortAs(Kind kind, std::vector<void*>& pointers) {
    int count = static_cast<int>(pointers.size());
    switch (kind) {
        case Kind::Records: Sort_Records_By_Key(count, pointers.data()); break;
        case Kind::PointersPositiveOnly: Sort_Pointers(count, pointers.data(), CompareKeysPositiveOnly); break;
        case Kind::PointersThreeWay: Sort_Pointers(count, pointers.data(), CompareKeysThreeWay); break;
    }
}

// The last argument is a length, not an end index: the call covers positions first to first + n -
// 1.
void HeapSortAs(Kind kind, std::vector<void*>& pointers, int first, int n) {
    switch (kind) {
        case Kind::Records: HeapSort_Records_By_Key(pointers.data(), first, n); break;
        case Kind::PointersPositiveOnly: HeapSort_Pointers(pointers.data(), CompareKeysPositiveOnly, first, n); break;
        case Kind::PointersThreeWay: HeapSort_Pointers(pointers.data(), CompareKeysThreeWay, first, n); break;
    }
}

// Sorted by key and holding every record exactly once.
void ExpectSortedPermutation(const std::vector<Rec>& records, const std::vector<void*>& sorted) {
    // A failed ASSERT leaves only this helper; the calling test goes on unless it looks at
    // HasFailure itself.
    ASSERT_EQ(sorted.size(), records.size());
    std::vector<int32_t> keys = Keys(sorted);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // With equal sizes and no pointer met twice, none can be missing. Sorted keys alone would not
    // show this: for keys {1, 1}, the same pointer stored twice still looks sorted.
    std::vector<bool> seen(records.size(), false);
    for (void* p : sorted) {
        const Rec* r = static_cast<const Rec*>(p);
        // The bounds come before the subtraction because the index is used on seen, where a stray
        // pointer would reach outside the vector.
        ASSERT_GE(r, records.data());
        ASSERT_LT(r, records.data() + records.size());
        size_t index = static_cast<size_t>(r - records.data());
        EXPECT_FALSE(seen[index]);
        seen[index] = true;
    }
}

void ExpectAllKindsSort(const std::vector<int32_t>& keys) {
    for (Kind kind : kPointerKinds) {
        SCOPED_TRACE(Name(kind));
        // Records and pointers are rebuilt for each kind, so every sort starts from the same
        // unsorted order.
        std::vector<Rec> records = MakeRecords(keys);
        std::vector<void*> pointers = PointersTo(records);
        SortAs(kind, pointers);
        ExpectSortedPermutation(records, pointers);
    }
    std::vector<int32_t> values = keys;
    std::vector<int32_t> expected = keys;
    std::sort(expected.begin(), expected.end());
    // Sort_Ints returns -1 instead of 1 for counts below 2, so empty and one-element inputs are
    // skipped here; CountsBelowTwoChangeNothing covers that result.
    if (values.size() >= 2) {
        EXPECT_EQ(Sort_Ints(static_cast<int>(values.size()), values.data()), 1);
        EXPECT_EQ(values, expected);
    }
}

// Both bounds are inclusive: 0 and 3 give four possible keys. The generator is passed by reference
// so that successive calls continue one sequence instead of repeating the same keys.
std::vector<int32_t> RandomKeys(std::mt19937& rng, int n, int32_t low, int32_t high) {
    std::uniform_int_distribution<int32_t> dist(low, high);
    std::vector<int32_t> keys(n);
    for (auto& k : keys) k = dist(rng);
    return keys;
}

// --- Counts below 2 ---------------------------------------------------------------------

TEST(Sort, CountsBelowTwoChangeNothing) {
    const int counts[] = {0, 1, -1, -100};
    for (int count : counts) {
        SCOPED_TRACE(count);
        // The array holds three elements in descending order whatever the count says, so a sort
        // that ignored a count of 0, 1 or less would visibly change it.
        std::vector<Rec> records = MakeRecords({9, 3, 1});
        std::vector<void*> pointers = PointersTo(records);
        const std::vector<void*> before = pointers;
        Sort_Records_By_Key(count, pointers.data());
        EXPECT_EQ(pointers, before);
        Sort_Pointers(count, pointers.data(), CompareKeysThreeWay);
        EXPECT_EQ(pointers, before);

        std::vector<int32_t> values = {9, 3, 1};
        EXPECT_EQ(Sort_Ints(count, values.data()), -1);
        EXPECT_EQ(values, (std::vector<int32_t>{9, 3, 1}));
    }
}

TEST(Sort, CountTwoSorts) {
    // The third value is the smallest and lies outside the count of 2. Reading one element too far
    // would pull -7 to the front.
    std::vector<int32_t> values = {5, -3, -7};
    EXPECT_EQ(Sort_Ints(2, values.data()), 1);
    EXPECT_EQ(values, (std::vector<int32_t>{-3, 5, -7}));

    for (Kind kind : kPointerKinds) {
        SCOPED_TRACE(Name(kind));
        std::vector<Rec> records = MakeRecords({5, -3});
        std::vector<void*> pointers = PointersTo(records);
        SortAs(kind, pointers);
        EXPECT_EQ(Keys(pointers), (std::vector<int32_t>{-3, 5}));
    }
}

// --- Signed keys ------------------------------------------------------------------------

TEST(Sort, KeysCompareAsSignedValues) {
    struct Case {
        const char* name;
        std::vector<int32_t> keys;
    };
    std::vector<int32_t> mixed;
    // Odd positions become negative: i = 1, 2, 3 give -919, 838, -757. With the two extremes this
    // makes 102 keys, well past the 17 elements that are merely insertion sorted. An unsigned
    // comparison would place -919 after 838.
    for (int i = 0; i < 100; ++i) mixed.push_back((i % 2 ? -1 : 1) * (i * 7919 % 1000));
    mixed.push_back(INT_MIN);
    mixed.push_back(INT_MAX);
    const Case cases[] = {
        {"-1 before 0", {0, -1}},
        {"extremes", {INT_MAX, 0, INT_MIN, -1, 1}},
        {"negatives among positives (quicksort path)", mixed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectAllKindsSort(c.keys);
    }
}

// --- Agreement with std::sort -----------------------------------------------------------

TEST(Sort, RandomArraysOfEverySizeUpTo2000) {
    std::mt19937 rng(20240517);
    struct Range {
        const char* name;
        int32_t low, high;
    };
    const Range ranges[] = {
        {"few distinct keys", 0, 7},
        {"keys up to the size", 0, 2000},
        {"full int32 range", INT_MIN, INT_MAX},
    };
    for (const auto& range : ranges) {
        for (int n = 0; n <= 2000; ++n) {
            SCOPED_TRACE(std::string(range.name) + ", n=" + std::to_string(n));
            ExpectAllKindsSort(RandomKeys(rng, n, range.low, range.high));
            // Stops at the first failing size; otherwise a single defect could be reported for
            // thousands of arrays.
            if (HasFailure()) return;
        }
    }
}

TEST(Sort, PatternedArrays) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to this pointer type; i is the position and n the array
        // size. For n = 5 the organ pipe gives 0 1 2 1 0 and the inverted one 4 3 2 3 4.
        int32_t (*key)(int i, int n);
    };
    const Case cases[] = {
        {"sorted", [](int i, int) { return static_cast<int32_t>(i); }},
        {"reversed", [](int i, int n) { return static_cast<int32_t>(n - i); }},
        {"all equal", [](int, int) { return static_cast<int32_t>(42); }},
        {"organ pipe", [](int i, int n) { return static_cast<int32_t>(std::min(i, n - 1 - i)); }},
        {"inverted organ pipe", [](int i, int n) { return static_cast<int32_t>(std::max(i, n - 1 - i)); }},
        {"sawtooth", [](int i, int) { return static_cast<int32_t>(i % 17); }},
        {"two values", [](int i, int) { return static_cast<int32_t>(i % 2); }},
        {"sorted with last smallest", [](int i, int n) { return static_cast<int32_t>(i == n - 1 ? -1 : i); }},
    };
    // 18 and 19 lie just above the largest size that keeps equal keys in order, so they are the
    // smallest arrays here to be partitioned, one even and one odd.
    const int sizes[] = {18, 19, 200, 300, 511, 1000, 4096};
    for (const auto& c : cases) {
        for (int n : sizes) {
            SCOPED_TRACE(std::string(c.name) + ", n=" + std::to_string(n));
            std::vector<int32_t> keys(n);
            for (int i = 0; i < n; ++i) keys[i] = c.key(i, n);
            ExpectAllKindsSort(keys);
        }
    }
}

TEST(Sort, LargeArrays) {
    std::mt19937 rng(7);
    struct Case {
        const char* name;
        int n;
        int32_t low, high;
    };
    // With only three distinct keys, tens of thousands of elements tie. A partition that handled
    // ties badly would approach 200000 squared, or 4 * 10^10, steps; no time limit is checked, so
    // that would show only as a very slow run.
    const Case cases[] = {
        {"random", 200000, INT_MIN, INT_MAX},
        {"three keys", 200000, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectAllKindsSort(RandomKeys(rng, c.n, c.low, c.high));
    }
}

// --- Order among equal keys -------------------------------------------------------------

TEST(Sort, UpTo17ElementsKeepTheOrderOfEqualKeys) {
    std::mt19937 rng(99);
    for (int n = 2; n <= 17; ++n) {
        for (int trial = 0; trial < 20; ++trial) {
            SCOPED_TRACE("n=" + std::to_string(n) + " trial " + std::to_string(trial));
            // Four possible keys guarantee a tie from n = 5 on; smaller arrays may have none,
            // which is one use of the repeated trials.
            std::vector<Rec> records = MakeRecords(RandomKeys(rng, n, 0, 3));
            std::vector<Rec> stable = records;
            std::stable_sort(stable.begin(), stable.end(), [](const Rec& a, const Rec& b) { return a.key < b.key; });
            std::vector<int32_t> expected;
            for (const Rec& r : stable) expected.push_back(r.tag);
            for (Kind kind : kPointerKinds) {
                SCOPED_TRACE(Name(kind));
                // The records are shared by the kinds here, which works because the sorts
                // rearrange the pointers and leave the records in place.
                std::vector<void*> pointers = PointersTo(records);
                SortAs(kind, pointers);
                EXPECT_EQ(Tags(pointers), expected);
            }
        }
    }
}

TEST(Sort, EighteenEqualKeysFollowOnePartition) {
    // One partition of 0..17 around the element at 8: i and j stop at every element, so
    // 1..8 are exchanged with 16..9; the halves 0..8 and 9..17 are then insertion sorted
    // without change.
    const std::vector<int32_t> expected = {0, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 17};
    // A stable sort would leave 0 to 17 in order, so this list also pins the cutoff: raising it to
    // 18 elements would make the test fail.
    for (Kind kind : kPointerKinds) {
        SCOPED_TRACE(Name(kind));
        std::vector<Rec> records = MakeRecords(std::vector<int32_t>(18, 5));
        std::vector<void*> pointers = PointersTo(records);
        SortAs(kind, pointers);
        EXPECT_EQ(Tags(pointers), expected);
    }
}

// --- Heapsort ---------------------------------------------------------------------------

TEST(HeapSort, OrderOfEqualKeysFollowsTheBottomUpSift) {
    // Traced by hand: the sift walks to a leaf through left children on ties and stops
    // climbing at the first element that is not below the sifted one.
    struct Case {
        int n;
        std::vector<int32_t> tags;
    };
    // For n = 3, building the heap turns 0 1 2 into 1 0 2. Moving the root to the end and sifting
    // 2 gives 0 2 | 1, and the last exchange gives 2 | 0 1, hence the tags {2, 0, 1}.
    const Case cases[] = {
        {2, {0, 1}},
        {3, {2, 0, 1}},
        {4, {2, 0, 1, 3}},
    };
    for (const auto& c : cases) {
        for (Kind kind : kPointerKinds) {
            SCOPED_TRACE("n=" + std::to_string(c.n) + ", " + Name(kind));
            std::vector<Rec> records = MakeRecords(std::vector<int32_t>(c.n, 1));
            std::vector<void*> pointers = PointersTo(records);
            HeapSortAs(kind, pointers, 0, c.n);
            EXPECT_EQ(Tags(pointers), c.tags);
        }
    }
}

TEST(HeapSort, SortsOnlyTheGivenSegment) {
    std::mt19937 rng(3);
    struct Case {
        int size, first, n;
    };
    // The cases include a whole array, a single element at the very end, an empty segment, and one
    // that leaves exactly one element untouched on either side.
    const Case cases[] = {{10, 0, 10}, {10, 3, 5}, {10, 9, 1}, {10, 4, 0}, {50, 1, 48}, {1000, 17, 900}};
    for (const auto& c : cases) {
        SCOPED_TRACE("first " + std::to_string(c.first) + " n " + std::to_string(c.n));
        const std::vector<int32_t> keys = RandomKeys(rng, c.size, -50, 50);

        std::vector<int32_t> values = keys;
        std::vector<int32_t> expected = keys;
        // Only the segment of the reference is sorted, so comparing whole arrays also catches
        // values changed outside it.
        std::sort(expected.begin() + c.first, expected.begin() + c.first + c.n);
        HeapSort_Ints(values.data(), c.first, c.n);
        EXPECT_EQ(values, expected);

        for (Kind kind : kPointerKinds) {
            SCOPED_TRACE(Name(kind));
            std::vector<Rec> records = MakeRecords(keys);
            std::vector<void*> pointers = PointersTo(records);
            const std::vector<void*> before = pointers;
            HeapSortAs(kind, pointers, c.first, c.n);
            EXPECT_EQ(Keys(pointers), expected);
            for (int i = 0; i < c.size; ++i) {
                if (i < c.first || i >= c.first + c.n) {
                    // Compares pointers rather than keys, since swapping two outside records with
                    // equal keys would go unnoticed by the key check above.
                    EXPECT_EQ(pointers[i], before[i]);
                }
            }
            std::vector<void*> segment(pointers.begin() + c.first, pointers.begin() + c.first + c.n);
            std::vector<void*> original(before.begin() + c.first, before.begin() + c.first + c.n);
            // Sorting both segments by address removes the order and leaves a comparison of
            // contents: the same pointers must be there, none lost or doubled. The addresses all
            // lie in one records vector, so comparing them is well defined.
            std::sort(segment.begin(), segment.end());
            std::sort(original.begin(), original.end());
            EXPECT_EQ(segment, original);
        }
    }
}

TEST(HeapSort, RandomSegmentsAgreeWithStdSort) {
    std::mt19937 rng(11);
    for (int n = 0; n <= 300; ++n) {
        SCOPED_TRACE(n);
        // The key range grows with n so that each value occurs about three times: n = 300 draws
        // from 0 to 101. The + 1 keeps the range valid for n = 0.
        std::vector<int32_t> values = RandomKeys(rng, n, 0, n / 3 + 1);
        std::vector<int32_t> expected = values;
        std::sort(expected.begin(), expected.end());
        HeapSort_Ints(values.data(), 0, n);
        EXPECT_EQ(values, expected);
    }
}

// Arrays whose first partition splits off just two elements. The median of three makes
// the pivot either the smallest key (0 at lo and mid, larger keys elsewhere) or the largest
// (9 at mid and hi, smaller keys elsewhere). With pivot 0 the scans exchange positions 1
// and mid and stop with lo..lo+1 against the rest; with pivot 9 they exchange mid and
// hi-1 and stop with the rest against hi-1..hi. The two-element part is finished by
// insertion sort without change.
struct UnbalancedShape {
    const char* name;
    // Decides both the pivot's value and the side of the two-element part: true means pivot 9 with
    // the small part on the right, false means pivot 0 with it on the left.
    bool pivotIsLargest;
};
const UnbalancedShape kUnbalancedShapes[] = {{"small part on the left", false}, {"small part on the right", true}};

// The keys passed in must lie strictly between 0 and 9. A further 0 or 9 among them would stop the
// scans elsewhere or change the split, and the replay below would no longer match.
std::vector<int32_t> UnbalancedKeys(const UnbalancedShape& shape, std::vector<int32_t> keys) {
    const int n = static_cast<int>(keys.size());
    const int mid = (n - 1) / 2;
    if (shape.pivotIsLargest) {
        keys[mid] = 9;
        keys[n - 1] = 9;
    } else {
        keys[0] = 0;
        keys[mid] = 0;
    }
    return keys;
}

// The order the sort leaves when the large part is heapsorted right after the partition.
std::vector<void*> HeapsortedAfterPartition(const UnbalancedShape& shape, Kind kind, std::vector<void*> pointers) {
    // The vector was taken by value, so the caller's pointers stay unsorted for the real sort.
    const int n = static_cast<int>(pointers.size());
    const int mid = (n - 1) / 2;
    if (shape.pivotIsLargest) {
        // The exchange must come before the heapsort, whose order among equal keys depends on
        // where they start. For n = 98 this swaps positions 48 and 96, then heapsorts 0 to 95 and
        // leaves 96 and 97 alone.
        std::swap(pointers[mid], pointers[n - 2]);
        HeapSortAs(kind, pointers, 0, n - 2);
    } else {
        // The mirror case: for n = 98, positions 1 and 48 are swapped and the 96 elements from 2
        // to 97 are heapsorted.
        std::swap(pointers[1], pointers[mid]);
        HeapSortAs(kind, pointers, 2, n - 2);
    }
    return pointers;
}

TEST(Sort, VeryUnbalancedPartitionHeapsortsTheLargerPart) {
    // n - 2 elements against 2: below a 32nd from n = 98 on.
    std::mt19937 rng(5);
    // 98 is the first size that qualifies: (98 - 2) >> 5 is 3 and 2 is below it, while 97 still
    // gives 95 >> 5 = 2.
    const int sizes[] = {98, 100, 1000, 5000};
    for (const auto& shape : kUnbalancedShapes) {
        for (int n : sizes) {
            // Keys from 1 to 6 stay clear of the pivots 0 and 9, and six values over at least 96
            // elements force many ties, without which the tag order could not reveal the
            // algorithm.
            const std::vector<int32_t> keys = UnbalancedKeys(shape, RandomKeys(rng, n, 1, 6));
            for (Kind kind : kPointerKinds) {
                SCOPED_TRACE(std::string(shape.name) + ", n=" + std::to_string(n) + ", " + Name(kind));
                std::vector<Rec> records = MakeRecords(keys);
                std::vector<void*> pointers = PointersTo(records);
                // Has to be computed before the sort below, which rearranges the same pointers.
                const std::vector<void*> expected = HeapsortedAfterPartition(shape, kind, pointers);

                SortAs(kind, pointers);
                ExpectSortedPermutation(records, pointers);
                EXPECT_EQ(Tags(pointers), Tags(expected));
            }
            std::vector<int32_t> values = keys;
            std::vector<int32_t> sorted = keys;
            std::sort(sorted.begin(), sorted.end());
            // Equal integers cannot be told apart, so here only the sorted result is checked, not
            // which algorithm produced it.
            EXPECT_EQ(Sort_Ints(n, values.data()), 1);
            EXPECT_EQ(values, sorted);
        }
    }
}

TEST(Sort, PartsNotBelow1Of32ArePartitionedNotHeapsorted) {
    // At n = 96, 2 is not below (96 - 2) >> 5 == 2: the large part is pushed and
    // partitioned, which orders its equal keys differently from a heapsort.
    const int n = 96;
    for (const auto& shape : kUnbalancedShapes) {
        // Making the other keys all 1 gives the large part 94 ties, so its final order depends
        // entirely on the algorithm used. No random keys are involved, so the inequality below
        // gives the same outcome on every run.
        const std::vector<int32_t> keys = UnbalancedKeys(shape, std::vector<int32_t>(n, 1));
        for (Kind kind : kPointerKinds) {
            SCOPED_TRACE(std::string(shape.name) + ", " + Name(kind));
            std::vector<Rec> records = MakeRecords(keys);
            std::vector<void*> pointers = PointersTo(records);
            const std::vector<void*> heapsorted = HeapsortedAfterPartition(shape, kind, pointers);

            SortAs(kind, pointers);
            // The inequality that follows would accept a wrongly sorted array too, so correctness
            // is established first.
            ExpectSortedPermutation(records, pointers);
            EXPECT_NE(Tags(pointers), Tags(heapsorted));
        }
    }
}

}  // namespace
