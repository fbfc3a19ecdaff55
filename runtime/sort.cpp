#include "runtime/sort.h"

#include <cstring>
#include <utility>

namespace {

// Segments of this many elements or fewer are finished by insertion sort.
constexpr int kInsertionLimit = 17;
// One stack entry per pending larger part; the smaller part is always worked on next,
// so the depth stays below log2(count) and 32 entries cover any int count.
constexpr int kStackDepth = 32;

// A heap over a segment uses positions 1..m; position p is seg[p - 1]. The children of
// p are 2p and 2p + 1.
// Bottom-up sift of x into position start: follow the larger child down to a leaf, climb
// back while the path element is below x, then shift the path above that point up by one
// level and put x there. The element at start is the hole and is overwritten.
template <typename T, typename Less>
void SiftInto(T* seg, int start, int m, T x, Less less) {
    int leaf = start;
    while (leaf <= m / 2) {
        int child = 2 * leaf;
        if (child < m && less(seg[child - 1], seg[child])) ++child;
        leaf = child;
    }
    // For a valid ordering the climb never passes start (the element there is x itself
    // or the heap maximum); the bound only guards against inconsistent comparators.
    int at = leaf;
    while (at > start && less(seg[at - 1], x)) at /= 2;
    T carry = x;
    while (at > start) {
        std::swap(carry, seg[at - 1]);
        at /= 2;
    }
    seg[start - 1] = carry;
}

template <typename T, typename Less>
void HeapSortSegment(T* array, int first, int n, Less less) {
    if (n < 2) return;
    T* seg = array + first;
    for (int p = n / 2; p >= 1; --p) SiftInto(seg, p, n, seg[p - 1], less);
    for (int size = n; size >= 2; --size) {
        T taken = seg[size - 1];
        seg[size - 1] = seg[0];
        SiftInto(seg, 1, size - 1, taken, less);
    }
}

template <typename T, typename Less>
void InsertionSort(T* a, int lo, int hi, Less less) {
    for (int k = lo + 1; k <= hi; ++k) {
        T x = a[k];
        int gap = k;
        while (gap > lo && less(x, a[gap - 1])) {
            a[gap] = a[gap - 1];
            --gap;
        }
        a[gap] = x;
    }
}

template <typename T, typename Less>
void QuickSort(T* a, int count, Less less) {
    if (count < 2) return;
    struct Range {
        int lo, hi;
    } stack[kStackDepth];
    int depth = 0;
    int lo = 0;
    int hi = count - 1;
    for (;;) {
        while (hi - lo >= kInsertionLimit) {
            if (less(a[hi], a[lo])) std::swap(a[hi], a[lo]);
            int mid = lo + (hi - lo) / 2;
            if (less(a[mid], a[lo])) std::swap(a[mid], a[lo]);
            if (less(a[hi], a[mid])) std::swap(a[hi], a[mid]);
            const T pivot = a[mid];

            // a[lo] <= pivot <= a[hi] stop both scans, so they need no bound checks.
            int i = lo;
            int j = hi;
            for (;;) {
                do ++i;
                while (less(a[i], pivot));
                do --j;
                while (less(pivot, a[j]));
                if (i >= j) break;
                std::swap(a[i], a[j]);
            }

            int left = j - lo + 1;
            int right = hi - j;
            // A part below a 32nd of the other means the pivots are going badly: the larger
            // part is heapsorted at once instead of being partitioned further.
            if (left < right) {
                if (left < (right >> 5))
                    HeapSortSegment(a, j + 1, right, less);
                else
                    stack[depth++] = {j + 1, hi};
                hi = j;
            } else {
                if (right < (left >> 5))
                    HeapSortSegment(a, lo, left, less);
                else
                    stack[depth++] = {lo, j};
                lo = j + 1;
            }
        }
        InsertionSort(a, lo, hi, less);
        if (depth == 0) return;
        --depth;
        lo = stack[depth].lo;
        hi = stack[depth].hi;
    }
}

int32_t RecordKey(const void* record) {
    int32_t key;
    std::memcpy(&key, static_cast<const unsigned char*>(record) + sizeof(int32_t), sizeof key);
    return key;
}

struct RecordKeyLess {
    bool operator()(void* a, void* b) const { return RecordKey(a) < RecordKey(b); }
};

// compare(b, a) > 0 means b must come after a; the comparator's negative and zero
// results are not distinguished.
struct ComparatorLess {
    int (*compare)(const void*, const void*);
    bool operator()(void* a, void* b) const { return compare(b, a) > 0; }
};

struct IntLess {
    bool operator()(int32_t a, int32_t b) const { return a < b; }
};

}  // namespace

void Sort_Records_By_Key(int count, void** records) { QuickSort(records, count, RecordKeyLess{}); }

void Sort_Pointers(int count, void** pointers, int (*compare)(const void* a, const void* b)) {
    QuickSort(pointers, count, ComparatorLess{compare});
}

int Sort_Ints(int count, int32_t* values) {
    if (count < 2) return -1;
    QuickSort(values, count, IntLess{});
    return 1;
}

void HeapSort_Records_By_Key(void** array, int first, int n) { HeapSortSegment(array, first, n, RecordKeyLess{}); }

void HeapSort_Pointers(void** array, int (*compare)(const void* a, const void* b), int first, int n) {
    HeapSortSegment(array, first, n, ComparatorLess{compare});
}

void HeapSort_Ints(int32_t* array, int first, int n) { HeapSortSegment(array, first, n, IntLess{}); }
