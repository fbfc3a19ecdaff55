// Sync information: the per-frame position walk, the marks a frame reports, and the
// alloc / init / copy exports of the records.
#include "engine/sync_info.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "qxtts.h"
#include "runtime/memory.h"

namespace {

using Record = std::unique_ptr<SyncInfo_New, decltype(&QX_FreeSyncInfo_New_XLU)>;

// The deleter is the matching free export, so a record is released even when a test stops at a
// failed ASSERT. ASSERT_NE needs a function returning void and can't be used here, so callers
// repeat the null check before they dereference the result.
Record NewRecord() {
    Record r(QX_AllocSyncInfo_New_XLU(), QX_FreeSyncInfo_New_XLU);
    EXPECT_NE(r, nullptr);
    return r;
}

// One word entry as the back end fills it: the samples of its phone items and its
// first and last position in the caller's text.
struct Word {
    // May be empty, which gives an entry with an itemCount of 0. More than kSyncItemsPerEntry
    // values would write past the entry's item array, because PlaceWords does not check the
    // length.
    std::vector<int32_t> items;
    // Both ends are inclusive. In kFourWords they count from 1: the "aa" of "....aa.bb" is 5 to 6.
    int32_t textStart;
    int32_t textEnd;
};

// Fills consecutive ring entries from firstEntry on (wrapping after 599).
void PlaceWords(SyncInfo_New* r, int32_t firstEntry, const std::vector<Word>& words) {
    // Entries that are not named keep what the record already held, and firstEntry must not be
    // negative. Three words placed from 598 go to entries 598, 599 and 0.
    for (size_t w = 0; w < words.size(); ++w) {
        SyncWordEntry& e = r->entries[(firstEntry + static_cast<int32_t>(w)) % kSyncCapacity];
        e.itemCount = static_cast<int16_t>(words[w].items.size());
        // Cleared first because the loop below adds to it; placing a word over an older one would
        // otherwise keep the old sum. Items of 40 and 60 samples give 100.
        e.wordSamples = 0;
        for (size_t k = 0; k < words[w].items.size(); ++k) {
            e.items[k].samples = words[w].items[k];
            // Ids run from 1, so a filled item differs from a cleared one, whose ids are 0.
            e.items[k].phoneId = e.items[k].phoneIdCopy = static_cast<int16_t>(k + 1);
            e.wordSamples += words[w].items[k];
        }
        e.textStart = words[w].textStart;
        e.textEnd = words[w].textEnd;
    }
    // One past the last word placed, taken around the ring: three words from 598 leave it at 601 %
    // 600 = 1.
    r->writeIndex = (firstEntry + static_cast<int32_t>(words.size())) % kSyncCapacity;
}

// Sets the end of the previous frame just before the first sample of `entry`.
void EndPreviousFrameBefore(SyncInfo_New* r, int32_t entry, int32_t sample) {
    // A frame starts one sample after the previous end, so the sample and both offsets are set one
    // short. For entry 598 and sample 1000 the end becomes {999, 598, -1, 0, -1} and the next
    // frame starts at {1000, 598, 0, 0, 0}. The entry and item are indices, not counters, and stay
    // as they are.
    r->frameLastSample = sample - 1;
    r->frameLastEntry = entry;
    r->frameLastWordOffset = -1;
    r->frameLastItem = 0;
    r->frameLastItemOffset = -1;
}

// The five position words of one frame boundary as a single value, so that one EXPECT_EQ compares
// them together. The same place is given three ways: in samples from the start, in the word and in
// the item. Sample 8267 of a word with items {5000, 5000} is word offset 8267, item 1, item offset
// 8267 - 5000 = 3267.
struct Pos {
    int32_t sample, entry, wordOffset, item, itemOffset;
    bool operator==(const Pos& o) const {
        return sample == o.sample && entry == o.entry && wordOffset == o.wordOffset && item == o.item &&
               itemOffset == o.itemOffset;
    }
};
// GoogleTest finds this operator by argument-dependent lookup and uses it in failure messages;
// without it a mismatch would be printed as raw bytes.
std::ostream& operator<<(std::ostream& os, const Pos& p) {
    return os << "{sample " << p.sample << ", entry " << p.entry << ", word offset " << p.wordOffset << ", item "
              << p.item << ", item offset " << p.itemOffset << "}";
}
// The order has to follow the declaration of Pos, since the braces fill its members by position.
// The members share one type, so two swapped fields would still compile.
Pos FirstOf(const SyncInfo_New* r) {
    return {r->frameFirstSample, r->frameFirstEntry, r->frameFirstWordOffset, r->frameFirstItem,
            r->frameFirstItemOffset};
}
Pos LastOf(const SyncInfo_New* r) {
    return {r->frameLastSample, r->frameLastEntry, r->frameLastWordOffset, r->frameLastItem, r->frameLastItemOffset};
}

// One sample before the start of the ring, which makes the first frame begin at sample 0 with
// offsets 0. It is the position EndPreviousFrameBefore would set for entry 0 and sample 0.
constexpr Pos kInitialPos{-1, 0, -1, 0, -1};

// ---------------------------------------------------------------------------------
// AdvanceSyncPosition on consistent records
// ---------------------------------------------------------------------------------

struct Frame {
    // The frame size goes in as bytes, while the expected positions are samples. Both positions
    // are inclusive: 4134 bytes in format 1 and 8268 bytes in format 0 each cover samples 0 to
    // 4133.
    int bytes;
    int format;
    Pos first;
    Pos last;
};
struct AdvanceCase {
    const char* name;
    int32_t startEntry;  // words are placed from here; a frame boundary is set before it when not 0
    int32_t startSample;
    std::vector<Word> words;
    std::vector<Frame> frames;
};

// The expected values follow from running sums. With words {100, 200} and {300}, frames of 100,
// 200 and 300 samples end at samples 99, 299 and 599. An end that falls on the last sample of an
// item stays in that item, and the next frame's start moves on to the following item or word with
// offset 0.
TEST(AdvanceSyncPosition, MovesTheFrameOverTheRing) {
    const AdvanceCase cases[] = {
        {"a fresh record starts at sample 0; two A-law frames over one long word",
         0, 0, {{{5000, 5000}, 0, 9}},
         {{4134, 1, {0, 0, 0, 0, 0}, {4133, 0, 4133, 0, 4133}},
          {4134, 1, {4134, 0, 4134, 0, 4134}, {8267, 0, 8267, 1, 3267}}}},
        {"format 0 counts two bytes a sample, an odd byte left out",
         0, 0, {{{5000, 5000}, 0, 9}},
         {{8268, 0, {0, 0, 0, 0, 0}, {4133, 0, 4133, 0, 4133}},
          {8268, 0, {4134, 0, 4134, 0, 4134}, {8267, 0, 8267, 1, 3267}},
          {9, 0, {8268, 0, 8268, 1, 3268}, {8271, 0, 8271, 1, 3271}}}},
        {"mu-law counts one byte a sample",
         0, 0, {{{5000}, 0, 9}},
         {{300, 2, {0, 0, 0, 0, 0}, {299, 0, 299, 0, 299}}}},
        {"frames ending exactly at an item end and at a word end",
         0, 0, {{{100, 200}, 0, 3}, {{300}, 5, 8}},
         {{100, 1, {0, 0, 0, 0, 0}, {99, 0, 99, 0, 99}},
          {200, 1, {100, 0, 100, 1, 0}, {299, 0, 299, 1, 199}},
          {300, 1, {300, 1, 0, 0, 0}, {599, 1, 299, 0, 299}}}},
        {"a frame over several words ends inside the last",
         0, 0, {{{10, 20}, 0, 1}, {{30}, 3, 4}, {{40, 50}, 6, 7}},
         {{100, 1, {0, 0, 0, 0, 0}, {99, 2, 39, 0, 39}},
          {50, 1, {100, 2, 40, 1, 0}, {149, 2, 89, 1, 49}}}},
        {"an item of no samples is passed over",
         0, 0, {{{10, 0, 10}, 0, 3}},
         {{10, 1, {0, 0, 0, 0, 0}, {9, 0, 9, 0, 9}},
          {10, 1, {10, 0, 10, 1, 0}, {19, 0, 19, 2, 9}}}},
        {"the walk wraps from entry 599 to entry 0",
         598, 1000, {{{100}, 0, 1}, {{100}, 3, 4}, {{100}, 6, 7}},
         {{250, 1, {1000, 598, 0, 0, 0}, {1249, 0, 49, 0, 49}}}},
        {"a frame ending with entry 599 is followed by one starting at entry 0",
         598, 1000, {{{100}, 0, 1}, {{100}, 3, 4}, {{100}, 6, 7}},
         {{200, 1, {1000, 598, 0, 0, 0}, {1199, 599, 99, 0, 99}},
          {100, 1, {1200, 0, 0, 0, 0}, {1299, 0, 99, 0, 99}}}},
        {"a frame of no samples moves nothing",
         0, 0, {{{100}, 0, 3}},
         {{0, 1, kInitialPos, kInitialPos},
          {1, 0, kInitialPos, kInitialPos},
          {-8, 1, kInitialPos, kInitialPos},
          {50, 1, {0, 0, 0, 0, 0}, {49, 0, 49, 0, 49}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Record r = NewRecord();
        ASSERT_NE(r, nullptr);
        PlaceWords(r.get(), c.startEntry, c.words);
        // A case starting at entry 0 and sample 0 relies on the values a new record already holds,
        // so that path is tested without setting the position by hand.
        if (c.startEntry != 0 || c.startSample != 0) EndPreviousFrameBefore(r.get(), c.startEntry, c.startSample);
        // The frames of a case share one record and must run in order, because each starts from
        // the end the one before it left. After the three frames without samples, the 50-sample
        // frame therefore still starts at sample 0.
        for (size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            // A frame too short to hold a sample also counts as advanced; that nothing moved shows
            // in the two positions.
            EXPECT_EQ(AdvanceSyncPosition(r.get(), c.frames[f].bytes, c.frames[f].format), kSyncAdvanced);
            EXPECT_EQ(FirstOf(r.get()), c.frames[f].first);
            EXPECT_EQ(LastOf(r.get()), c.frames[f].last);
        }
    }
}

// ---------------------------------------------------------------------------------
// AdvanceSyncPosition on malformed records: the walk ends inside the arrays
// ---------------------------------------------------------------------------------

struct MalformedCase {
    const char* name;
    // Builds the record's contents as well as damaging them; it is handed a freshly allocated
    // record.
    std::function<void(SyncInfo_New*)> damage;
    int samples;  // one frame in format 1
    Pos last;
};

// The sample number follows the frame size even when the ring holds less, while the entry, item
// and offsets stop at data that exists. With 150 samples in the ring and a frame of 4134, the end
// is sample 4133 but word offset 49 of entry 1.
TEST(AdvanceSyncPosition, MalformedRecordsEndInsideTheArrays) {
    const MalformedCase cases[] = {
        // Nothing is walked: the end stays just before the start, which step 2 has moved
        // past the empty first item.
        {"an empty ring", [](SyncInfo_New*) {}, 4134, {4133, 1, -1, 0, -1}},
        {"fewer samples than the frame: the end is the last sample of the last item",
         [](SyncInfo_New* r) { PlaceWords(r, 0, {{{100}, 0, 1}, {{30, 20}, 3, 4}}); }, 4134, {4133, 1, 49, 1, 19}},
        {"a negative itemCount is an empty entry",
         [](SyncInfo_New* r) {
             // The item array and wordSamples still describe 3000 samples after the count is
             // damaged. The expected end, offset 49 of entry 1, shows that none of them are used
             // once the count is negative.
             PlaceWords(r, 0, {{{1000, 1000, 1000}, 0, 1}, {{100}, 3, 4}});
             r->entries[0].itemCount = -5;
         },
         50, {49, 1, 49, 0, 49}},
        {"an itemCount above 65 counts 65 items",
         [](SyncInfo_New* r) {
             // The item array is filled completely with items of one sample. A frame of 70 takes
             // these 65 and 5 more from entry 1, so it ends at word offset 4 there; reading on to
             // item 65 would leave the array.
             PlaceWords(r, 0, {{std::vector<int32_t>(kSyncItemsPerEntry, 1), 0, 1}, {{100}, 3, 4}});
             r->entries[0].itemCount = 1000;
         },
         70, {69, 1, 4, 0, 4}},
        {"the largest itemCount counts 65 items",
         [](SyncInfo_New* r) {
             PlaceWords(r, 0, {{std::vector<int32_t>(kSyncItemsPerEntry, 1), 0, 1}, {{100}, 3, 4}});
             // The highest value a 16-bit signed count can hold, with the same expected end as for
             // 1000.
             r->entries[0].itemCount = INT16_MAX;
         },
         70, {69, 1, 4, 0, 4}},
        {"an itemCount of 0 between words is skipped",
         [](SyncInfo_New* r) { PlaceWords(r, 0, {{{10}, 0, 1}, {{}, 2, 2}, {{10}, 3, 4}}); }, 15,
         {14, 2, 4, 0, 4}},
        {"an item of negative samples holds none",
         [](SyncInfo_New* r) { PlaceWords(r, 0, {{{-50, 30}, 0, 1}}); }, 20, {19, 0, 19, 1, 19}},
        {"position words outside the ring are taken around it",
         [](SyncInfo_New* r) {
             PlaceWords(r, 200, {{{100}, 0, 1}, {{100}, 3, 4}});
             r->frameLastSample = 9;
             // 5000 - 8 * 600 = 200, the entry where the first word was placed.
             r->frameLastEntry = 5000;  // entry 200
             r->frameLastWordOffset = 5;
             // Item 300 lies beyond the single item of entry 200, so that entry gives no more
             // samples. The 50 samples come from entry 201, and the end is sample 9 + 50 = 59 at
             // offset 49.
             r->frameLastItem = 300;
             r->frameLastItemOffset = 77;
         },
         50, {59, 201, 49, 0, 49}},
        {"a negative entry number is taken around the ring",
         [](SyncInfo_New* r) {
             PlaceWords(r, 599, {{{100}, 0, 1}});
             // In C++ -1 % 600 is -1, so a plain remainder would still index before the array; the
             // expected entry is 599.
             EndPreviousFrameBefore(r, -1, 0);
         },
         40, {39, 599, 39, 0, 39}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Record r = NewRecord();
        ASSERT_NE(r, nullptr);
        c.damage(r.get());
        // In format 1 a byte is a sample, so the sample count is passed as the byte count.
        EXPECT_EQ(AdvanceSyncPosition(r.get(), c.samples, 1), kSyncAdvanced);
        EXPECT_EQ(LastOf(r.get()), c.last);
        // A second frame over the same record ends as well and stays in the arrays.
        EXPECT_EQ(AdvanceSyncPosition(r.get(), c.samples, 1), kSyncAdvanced);
        // The sample number keeps moving by a whole frame after the words have run out: 4133 +
        // 4134 = 8267 for the empty ring. For the entry just its range is checked, not the exact
        // place where the second walk stops.
        EXPECT_EQ(r->frameLastSample, c.last.sample + c.samples);
        EXPECT_GE(r->frameLastEntry, 0);
        EXPECT_LT(r->frameLastEntry, kSyncCapacity);
    }
}

// ---------------------------------------------------------------------------------
// ResolveFrameMarks
// ---------------------------------------------------------------------------------

constexpr int32_t kUntouched = -777;

// A mark list of the given text positions; every mark starts with kUntouched positions.
struct Marks {
    // Owns the record array, so a Marks object must outlive the calls that use its list.
    MarkList list{};
    explicit Marks(const std::vector<int32_t>& textPositions) {
        list.count = static_cast<int32_t>(textPositions.size());
        // One record more than needed, so an empty list does not ask for zero bytes and the "no
        // marks" case tests a count of 0, not a missing array.
        list.records = static_cast<MarkRecord*>(Mem_Calloc(textPositions.size() + 1, sizeof(MarkRecord)));
        // A value no case expects, so the checks pass only if ResolveFrameMarks has written both
        // ends of the range, including the -1 for no marks.
        list.firstPending = list.lastPending = 55;
        for (size_t i = 0; i < textPositions.size(); ++i) {
            list.records[i].textPosition = textPositions[i];
            list.records[i].outputPosition = list.records[i].frameOffset = kUntouched;
        }
    }
    ~Marks() { Mem_Free(list.records); }
    // A copy would hold the same array, and both destructors would free it.
    Marks(const Marks&) = delete;
    Marks& operator=(const Marks&) = delete;
};

// Four words of the text "....aa.bb.cc.dd": 100, 200, 300 and 400 samples.
const std::vector<Word> kFourWords = {
    {{40, 60}, 5, 6},
    {{200}, 8, 9},
    {{120, 180}, 11, 12},
    {{400}, 14, 15},
};

// Both values are in samples: outputPosition counts from the start of the output, frameOffset from
// the first sample of the frame. For a frame starting at sample 150, a mark at 300 has the offset
// 150.
struct Placed {
    int32_t outputPosition;
    int32_t frameOffset;
};
struct MarkCase {
    const char* name;
    int32_t startEntry;       // entry of the first word; the ring is entered there at sample 0
    std::vector<int> frames;  // samples of each frame delivered; marks are resolved after the last
    // It is 0 in the cases that deliver a single frame and 1 in those where another frame came
    // before.
    int requestFlag;
    std::vector<int32_t> marks;
    int result;
    // Indices into the mark list, both inclusive, and both -1 when nothing is reported. With five
    // marks of which just the third belongs to the frame, the range is 2 to 2.
    int32_t firstPending;
    int32_t lastPending;
    // Marks outside the reported range are listed too, with kUntouched, so that a write to them is
    // caught.
    std::vector<Placed> placed;  // one per mark
};

// The words of kFourWords end after 100, 300, 600 and 1000 samples, and a reported mark takes one
// of these word boundaries. With frames of 150 and 500 samples the second covers 150 to 649, from
// the second word into the fourth. Mark 10, between words two and three, gets 300 and offset 300 -
// 150; mark 13, between three and four, gets 600 and offset 450.
TEST(ResolveFrameMarks, ReportsTheMarksBetweenTheFramesWords) {
    const Placed u{kUntouched, kUntouched};
    const MarkCase cases[] = {
        {"a mark before the first word comes with the first frame at position 0",
         0, {250}, 0, {2}, kMarksReported, 0, 0, {{0, 0}}},
        {"the first frame reports every mark before the first word",
         0, {250}, 0, {0, 2, 4}, kMarksReported, 0, 2, {{0, 0}, {0, 0}, {0, 0}}},
        {"a mark between the second and third word gets the end of the second",
         0, {700}, 0, {10}, kMarksReported, 0, 0, {{300, 300}}},
        {"a frame starting inside a word measures from its start",
         0, {150, 500}, 1, {10, 13}, kMarksReported, 0, 1, {{300, 150}, {600, 450}}},
        {"a mark inside a middle word gets the end of that word",
         0, {700}, 0, {12}, kMarksReported, 0, 0, {{600, 600}}},
        {"a mark inside the first word of a frame starting in it is not reported",
         0, {150, 500}, 1, {8}, kNoMarksReported, -1, -1, {u}},
        {"a mark inside the last word of the frame is not reported",
         0, {700}, 0, {14}, kNoMarksReported, -1, -1, {u}},
        {"a mark after the frame's last word waits for a later frame",
         0, {250}, 0, {13}, kNoMarksReported, -1, -1, {u}},
        {"a frame inside one word, not at its start, reports nothing",
         0, {50, 30}, 1, {2, 7}, kNoMarksReported, -1, -1, {u, u}},
        {"a frame starting with a word reports the marks since the previous word at its start",
         0, {100, 200}, 1, {7}, kMarksReported, 0, 0, {{100, 0}}},
        {"a mark before the previous word is not reported again",
         0, {100, 200}, 1, {2}, kNoMarksReported, -1, -1, {u}},
        {"a mark inside the first word, between two reported marks, gets that word's end",
         0, {700}, 0, {2, 6, 7}, kMarksReported, 0, 2, {{0, 0}, {100, 100}, {100, 100}}},
        {"only the marks of the frame are reported from a longer list",
         0, {150, 500}, 1, {2, 7, 10, 14, 16}, kMarksReported, 2, 2, {u, u, {300, 150}, u, u}},
        {"no marks", 0, {700}, 0, {}, kNoMarksReported, -1, -1, {}},
        {"words across the ring's wrap are summed in ring order",
         599, {700}, 0, {10, 13}, kMarksReported, 0, 1, {{300, 300}, {600, 600}}},
        {"the word before entry 0 is entry 599",
         599, {100, 200}, 1, {2, 7}, kMarksReported, 1, 1, {u, {100, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Record r = NewRecord();
        ASSERT_NE(r, nullptr);
        PlaceWords(r.get(), c.startEntry, kFourWords);
        // Without this the walk would start at entry 0, which for a start at 599 holds the second
        // word.
        if (c.startEntry != 0) EndPreviousFrameBefore(r.get(), c.startEntry, 0);
        // Marks are resolved for the last frame alone; the earlier ones just move its start.
        // Frames of 100 and 200 samples put that start exactly on the second word.
        for (int samples : c.frames) ASSERT_EQ(AdvanceSyncPosition(r.get(), samples, 1), kSyncAdvanced);
        Marks marks(c.marks);
        EXPECT_EQ(ResolveFrameMarks(&marks.list, r.get(), c.requestFlag), c.result);
        EXPECT_EQ(marks.list.firstPending, c.firstPending);
        EXPECT_EQ(marks.list.lastPending, c.lastPending);
        // Stops a case whose table row is incomplete before the loop indexes past its expected
        // values.
        ASSERT_EQ(c.placed.size(), c.marks.size());
        for (size_t i = 0; i < c.marks.size(); ++i) {
            SCOPED_TRACE("mark " + std::to_string(i));
            EXPECT_EQ(marks.list.records[i].outputPosition, c.placed[i].outputPosition);
            EXPECT_EQ(marks.list.records[i].frameOffset, c.placed[i].frameOffset);
        }
    }
}

// A frame over malformed timing still resolves without leaving the arrays.
TEST(ResolveFrameMarks, MalformedPositionWordsStayInsideTheRing) {
    struct Case {
        const char* name;
        int32_t firstEntry, firstWordOffset, lastEntry;
    };
    const Case cases[] = {
        {"entries beyond the ring", 1234, 0, 1300},
        {"negative entries", -3, 0, -1},
        {"a frame over the whole ring", 1, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Record r = NewRecord();
        ASSERT_NE(r, nullptr);
        // Fills the whole ring, so whichever entry a damaged number leads to holds a word. Entry e
        // has 10 samples and covers text 10e to 10e + 5, which leaves a gap before the next word.
        for (int e = 0; e < kSyncCapacity; ++e)
            PlaceWords(r.get(), e, {{{10}, 10 * e, 10 * e + 5}});
        // The position words are written directly, because AdvanceSyncPosition would bring the
        // entry numbers back into the ring before ResolveFrameMarks saw them.
        r->frameFirstSample = 0;
        r->frameFirstEntry = c.firstEntry;
        r->frameFirstWordOffset = c.firstWordOffset;
        r->frameLastEntry = c.lastEntry;
        std::vector<int32_t> positions;
        // Steps of 3 put marks before the first word, inside words, in the gaps between them and
        // after the last word, which ends at 5995.
        for (int32_t p = -5; p < 10 * kSyncCapacity + 10; p += 3) positions.push_back(p);
        Marks marks(positions);
        const int result = ResolveFrameMarks(&marks.list, r.get(), 1);
        EXPECT_TRUE(result == kMarksReported || result == kNoMarksReported);
        // Which marks are reported is left open here. The range must be ordered and lie inside the
        // list, and the -1 to -1 of an empty result meets both conditions.
        EXPECT_LE(marks.list.firstPending, marks.list.lastPending);
        EXPECT_LT(marks.list.lastPending, marks.list.count);
    }
}

// ---------------------------------------------------------------------------------
// The record exports
// ---------------------------------------------------------------------------------

// Gives every field of the record (pointers aside) a value derived from `seed`.
void FillEveryField(SyncInfo_New* r, int32_t seed) {
    // The header gets sizes that do not match the arrays, such as 6 and 7 for seed 5. Init and
    // copy must therefore cover the full 600 entries of 65 items whatever the header says. A
    // record filled this way is not fit for a walk.
    r->capacity = seed + 1;
    r->itemsPerEntry = seed + 2;
    r->writeIndex = seed + 3;
    int32_t* positionWords[] = {&r->frameFirstSample, &r->frameFirstEntry,     &r->frameFirstWordOffset,
                                &r->frameFirstItem,   &r->frameFirstItemOffset, &r->frameLastSample,
                                &r->frameLastEntry,   &r->frameLastWordOffset,  &r->frameLastItem,
                                &r->frameLastItemOffset};
    // Ten different values, so a copy that swapped two position words would be noticed.
    for (int i = 0; i < 10; ++i) *positionWords[i] = seed + 10 + i;
    for (int i = 0; i < kSyncCapacity; ++i) {
        SyncWordEntry& e = r->entries[i];
        // Seeds must be positive and small, since the sample values below are base * 100. Seed 900
        // reaches about 713 million; above roughly 2,700 the product would overflow 32 bits.
        const int32_t base = seed * 7919 + i * 13;
        // The remainder keeps the count between 0 and 65, the range an entry can hold. Many
        // entries thus count fewer than 65 items although the loop below fills the full array.
        e.itemCount = static_cast<int16_t>(base % 66);
        e.wordSamples = base + 1;
        e.textStart = base + 2;
        e.textEnd = base + 3;
        e.sentenceTextStart = base + 4;
        e.sentenceTextEnd = base + 5;
        e.sentenceWordCount = base + 6;
        e.wordIndex = base + 7;
        for (int k = 0; k < kSyncItemsPerEntry; ++k) {
            e.items[k].samples = base * 100 + k;
            e.items[k].phoneId = static_cast<int16_t>(seed + k);
            e.items[k].phoneIdCopy = static_cast<int16_t>(seed + k + 1);
            e.items[k].viseme = static_cast<int16_t>((seed + k) % 22);
        }
    }
}

// The first field in which the two records differ, or "" when every field agrees.
std::string FirstDifference(const SyncInfo_New* a, const SyncInfo_New* b) {
    // Compared field by field because the entry and item pointers differ between two records that
    // own their arrays. The returned text names the place, so a failed EXPECT_EQ against "" shows
    // which field is wrong.
    if (a->capacity != b->capacity) return "capacity";
    if (a->itemsPerEntry != b->itemsPerEntry) return "itemsPerEntry";
    if (a->writeIndex != b->writeIndex) return "writeIndex";
    if (!(FirstOf(a) == FirstOf(b))) return "frame start";
    if (!(LastOf(a) == LastOf(b))) return "frame end";
    for (int i = 0; i < kSyncCapacity; ++i) {
        const SyncWordEntry& x = a->entries[i];
        const SyncWordEntry& y = b->entries[i];
        const std::string at = "entry " + std::to_string(i) + ": ";
        if (x.itemCount != y.itemCount) return at + "itemCount";
        if (x.wordSamples != y.wordSamples) return at + "wordSamples";
        if (x.textStart != y.textStart || x.textEnd != y.textEnd) return at + "text";
        if (x.sentenceTextStart != y.sentenceTextStart || x.sentenceTextEnd != y.sentenceTextEnd)
            return at + "sentence text";
        if (x.sentenceWordCount != y.sentenceWordCount) return at + "sentenceWordCount";
        if (x.wordIndex != y.wordIndex) return at + "wordIndex";
        for (int k = 0; k < kSyncItemsPerEntry; ++k) {
            const std::string item = at + "item " + std::to_string(k) + " ";
            if (x.items[k].samples != y.items[k].samples) return item + "samples";
            if (x.items[k].phoneId != y.items[k].phoneId) return item + "phoneId";
            if (x.items[k].phoneIdCopy != y.items[k].phoneIdCopy) return item + "phoneIdCopy";
            if (x.items[k].viseme != y.items[k].viseme) return item + "viseme";
        }
    }
    return "";
}

// The first field of the record that does not hold its initial value, or "".
std::string FirstNonInitial(const SyncInfo_New* r) {
    // The sizes are written as numbers, so a change of the kSync constants alone makes this check
    // fail.
    if (r->capacity != 600 || r->itemsPerEntry != 65 || r->writeIndex != 0) return "header";
    if (!(FirstOf(r) == kInitialPos)) return "frame start";
    if (!(LastOf(r) == kInitialPos)) return "frame end";
    for (int i = 0; i < kSyncCapacity; ++i) {
        const SyncWordEntry& e = r->entries[i];
        const std::string at = "entry " + std::to_string(i);
        // Zero is the initial value of these fields, so any non-zero one marks the entry as
        // changed.
        if (e.itemCount || e.wordSamples || e.textStart || e.textEnd || e.sentenceTextStart || e.sentenceTextEnd ||
            e.sentenceWordCount || e.wordIndex)
            return at;
        for (int k = 0; k < kSyncItemsPerEntry; ++k) {
            const SyncPhoneItem& p = e.items[k];
            if (p.samples || p.phoneId || p.phoneIdCopy || p.viseme) return at + " item " + std::to_string(k);
        }
    }
    return "";
}

TEST(SyncInfoNew, FreshAndInitialisedRecordsHoldEveryInitialValue) {
    Record fresh = NewRecord();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(FirstNonInitial(fresh.get()), "");

    Record used = NewRecord();
    ASSERT_NE(used, nullptr);
    FillEveryField(used.get(), 31);
    // Confirms that the record is really dirty; otherwise the check after the init call could pass
    // without init doing anything.
    ASSERT_NE(FirstNonInitial(used.get()), "");
    // The header holds 32 and 33 at this point, so an init that looped up to those sizes would
    // leave later entries and items filled.
    QX_InitSyncInfo_New_XLU(used.get());
    EXPECT_EQ(FirstNonInitial(used.get()), "");
}

TEST(SyncInfoNew, CopyTakesEveryFieldAndKeepsTheDestinationsArrays) {
    Record source = NewRecord();
    Record destination = NewRecord();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(destination, nullptr);
    FillEveryField(source.get(), 5);
    // Seeds 5 and 900 give different values in each field, the ones reduced by a remainder
    // included, so a field the copy skipped cannot match by chance.
    FillEveryField(destination.get(), 900);
    // Remembered to show that the copy writes into the destination's own arrays. If it took over
    // the source's pointers, both records would free the same memory at the end of the test.
    SyncWordEntry* entries = destination->entries;
    SyncPhoneItem* items0 = destination->entries[0].items;
    SyncPhoneItem* items599 = destination->entries[599].items;

    QX_CopySyncInfo_New_XLU(destination.get(), source.get());
    EXPECT_EQ(FirstDifference(destination.get(), source.get()), "");
    EXPECT_EQ(destination->entries, entries);
    EXPECT_EQ(destination->entries[0].items, items0);
    EXPECT_EQ(destination->entries[599].items, items599);

    // A copy from a freshly initialised record clears everything the copy had taken.
    Record blank = NewRecord();
    ASSERT_NE(blank, nullptr);
    // Zeros have to be copied like other values, and the header must return to 600 and 65.
    QX_CopySyncInfo_New_XLU(destination.get(), blank.get());
    EXPECT_EQ(FirstNonInitial(destination.get()), "");
}

TEST(SyncInfoNew, NullArgumentsAreRefusedOrIgnored) {
    Record r = NewRecord();
    ASSERT_NE(r, nullptr);
    FillEveryField(r.get(), 3);
    // Filled with the same seed as r, so it serves as a picture of r before the calls.
    Record reference = NewRecord();
    ASSERT_NE(reference, nullptr);
    FillEveryField(reference.get(), 3);
    // Claims two marks but has no array for them. The pending range starts at 7 and 8 so that its
    // reset to -1 can be seen below.
    MarkList noRecords{2, nullptr, 7, 8};
    Marks marks({2});

    struct Case {
        const char* name;
        // Exports without a return value are wrapped to return 0. For them the test is that the
        // call comes back and leaves r unchanged.
        std::function<int()> call;
        int result;
    };
    const Case cases[] = {
        {"advance without a record", [] { return AdvanceSyncPosition(nullptr, 8268, 0); }, kSyncNoRecord},
        {"marks without a list", [&] { return ResolveFrameMarks(nullptr, r.get(), 0); }, kNoMarksReported},
        {"marks without a record", [&] { return ResolveFrameMarks(&marks.list, nullptr, 0); }, kNoMarksReported},
        {"a list of marks without records",
         [&] { return ResolveFrameMarks(&noRecords, r.get(), 0); }, kNoMarksReported},
        {"init without a record", [] { QX_InitSyncInfo_New_XLU(nullptr); return 0; }, 0},
        {"copy without a destination", [&] { QX_CopySyncInfo_New_XLU(nullptr, r.get()); return 0; }, 0},
        {"copy without a source", [&] { QX_CopySyncInfo_New_XLU(r.get(), nullptr); return 0; }, 0},
        {"free without a record", [] { QX_FreeSyncInfo_New_XLU(nullptr); return 0; }, 0},
        {"init internal without a record", [] { QX_InitSyncInfo_Internal_XLU(nullptr); return 0; }, 0},
        {"free internal without a record", [] { QX_FreeSyncInfo_Internal_XLU(nullptr); return 0; }, 0},
    };
    // The cases share r and the two mark lists, so a change made by one call would still be there
    // for the later ones.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), c.result);
        EXPECT_EQ(FirstDifference(r.get(), reference.get()), "");
    }
    // A refused resolve still clears the pending range of the list it was given.
    EXPECT_EQ(marks.list.firstPending, -1);
    // This list was refused because the record was null, the next one because its own array was.
    EXPECT_EQ(marks.list.lastPending, -1);
    EXPECT_EQ(noRecords.firstPending, -1);
    EXPECT_EQ(noRecords.lastPending, -1);
    // The mark itself is left alone: a refusal clears the range but writes no position.
    EXPECT_EQ(marks.list.records[0].outputPosition, kUntouched);
}

TEST(SyncInfoInternal, InitClearsEveryBoundaryAndItem) {
    std::unique_ptr<SyncInfo_Internal, decltype(&QX_FreeSyncInfo_Internal_XLU)> r(QX_AllocSyncInfo_Internal_XLU(),
                                                                                  QX_FreeSyncInfo_Internal_XLU);
    ASSERT_NE(r, nullptr);
    // The sizes are set to 9 while the loop below dirties the full arrays. An init that used the
    // record's own sizes would clear 9 entries and leave the rest, which the count at the end
    // would show.
    r->capacity = r->itemsPerEntry = r->count = 9;
    for (int i = 0; i < kSyncCapacity; ++i) {
        r->entries[i].boundaryType = 3;
        for (int k = 0; k < kSyncItemsPerEntry; ++k) r->entries[i].items[k] = SyncInternalItem{77, '2'};
    }
    QX_InitSyncInfo_Internal_XLU(r.get());
    EXPECT_EQ(r->capacity, 600);
    EXPECT_EQ(r->itemsPerEntry, 65);
    EXPECT_EQ(r->count, 0);
    // Counting gives one failure with the number of fields left over, where a check per item could
    // print tens of thousands of messages.
    int dirty = 0;
    for (int i = 0; i < kSyncCapacity; ++i) {
        dirty += r->entries[i].boundaryType != 0;
        for (int k = 0; k < kSyncItemsPerEntry; ++k)
            dirty += r->entries[i].items[k].phoneCode != 0 || r->entries[i].items[k].stressMark != 0;
    }
    EXPECT_EQ(dirty, 0);
}

}  // namespace
