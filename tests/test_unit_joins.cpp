// Unit joins and prosody modification: the Q14 window and products, concatenation
// with a one-period cross-fade, pitch-synchronous overlap-add at the requested pitch
// and speed, and the smoothing of joins with the units that continue the neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "analysis/phone_inventory.h"
#include "backend/unit_decode.h"
#include "backend/unit_joins.h"
#include "backend/unit_list.h"
#include "engine/records.h"
#include "test_support.h"
#include "waveform_support.h"

using namespace qxtest;

namespace {

const int16_t* Window(TIB_variable* c) { return Unit_Window(&c->waveform); }

// The table holds two halves laid end to end: entries 0 to 4095 rise from 0 to 16383, and those
// from 4096 on fall from 16384 back to 0. The joins rely on the two halves being complementary, so
// the sampled values are checked along with the sum and the direction at every index.
TEST(UnitWindow, RaisedCosineInQ14) {
    WaveformWork* work = new WaveformWork();
    const int16_t* w = Unit_Window(work);
    struct Case {
        int index;
        int16_t value;
    };
    // The values are rounded down, so a rising and a falling entry at the same offset may sum to
    // one less than full scale: at offset 1024, 2399 + 13984 = 16383, and at offset 2048, 8191 +
    // 8192 = 16383. At offset 0 the sum is exactly 16384.
    const Case cases[] = {
        {0, 0}, {1, 0}, {1024, 2399}, {2048, 8191}, {3072, 13984}, {4095, 16383},
        {4096 + 0, 16384}, {4096 + 1024, 13984}, {4096 + 2048, 8192}, {4096 + 4095, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(w[c.index], c.value);
    }
    // A sum above kQ14One would let a cross-fade of two equal signals grow louder than either of
    // them, and a sum lower by more than one step would leave an audible dip in the middle.
    for (int i = 0; i < kWindowHalf; ++i) {
        ASSERT_LE(w[i] + w[kWindowHalf + i], kQ14One) << i;
        ASSERT_GE(w[i] + w[kWindowHalf + i], kQ14One - 1) << i;
        // Neither half may reverse direction. Equal neighbours are allowed, because near the flat
        // ends several entries round to the same value, as entries 0 and 1 both do at 0.
        if (i > 0) {
            ASSERT_GE(w[i], w[i - 1]);
            ASSERT_LE(w[kWindowHalf + i], w[kWindowHalf + i - 1]);
        }
    }
    delete work;
}

// The product is divided by 16384 and cut towards zero: 3 x 8192 gives 1.5 and becomes 1, and -3 x
// 8192 becomes -1, where an arithmetic right shift would give -2. Results are kept within -32767
// to 32766, one step inside the int16_t range at both ends.
TEST(UnitWindow, Q14ProductsTruncateAndSaturate) {
    struct Case {
        int32_t sample, window;
        int16_t out;
    };
    const Case cases[] = {
        {32767, 16384, 32766},   // 536854528 is above 536854527
        {32766, 16384, 32766},   {-32768, 16384, -32767}, {-32767, 16384, -32767},
        {3, 8192, 1},            {-3, 8192, -1},          {1, 16383, 0},
        {-1, 16383, 0},          {20000, 4096, 5000},     {0, 16384, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sample) + " x " + std::to_string(c.window));
        EXPECT_EQ(Q14_Product(c.sample, c.window), c.out);
    }
}

// Sums are held to the same -32767 to 32766 as the products. The last three rows sit on the edge:
// 16383 + 16383 = 32766 passes unchanged, 16383 + 16384 = 32767 is pulled down by one, and -16384
// - 16383 = -32767 is still in range.
TEST(UnitWindow, OverlapSumsSaturateInsteadOfWrapping) {
    struct Case {
        int32_t a, b;
        int16_t out;
    };
    const Case cases[] = {
        {30000, 30000, 32766}, {-30000, -30000, -32767}, {32766, 1, 32766}, {-32767, -1, -32767},
        {20000, -30000, -10000}, {16383, 16383, 32766},  {16383, 16384, 32766}, {-16384, -16383, -32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " + " + std::to_string(c.b));
        EXPECT_EQ(Saturated_Sum(c.a, c.b), c.out);
    }
}

class JoinTest : public ::testing::Test {
protected:
    void SetUp() override {
        UnloadAll();
        int16_t status = 0;
        c = CreateVariableTIB(&status, 0, 0);
        ASSERT_NE(c, nullptr);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when an assertion in SetUp has failed, so c may still be
        // null here.
        if (c) DestroyVariableTIB(c);
    }
    // Entry 0 a unit of samples x with the given periods at its ends; then entries of
    // the given kinds.
    void Unit(const std::vector<int16_t>& x, int pitchFirst, int pitchLast, std::vector<uint8_t> after = {}) {
        // Only the unit list and the sample buffer are written. tailLength and carry keep what the
        // previous call left in them, so a test that depends on the left side of the join has to
        // set them itself.
        UnitList& list = c->unitList;
        list.count = static_cast<int16_t>(1 + after.size());
        UnitListEntry& e = list.entries[0];
        std::memset(&e, 0, sizeof e);
        e.typeFlag = kEntryUnit;
        e.pcmSize = static_cast<int32_t>(x.size());
        e.pitchFirst = static_cast<int16_t>(pitchFirst);
        e.pitchLast = static_cast<int16_t>(pitchLast);
        // 100 in all three rates means unchanged. Tests that want another pitch or speed must set
        // it after this call, since the entry is cleared each time.
        e.pitchRate = e.durationRate = e.volumeRate = 100;
        for (size_t k = 0; k < after.size(); ++k) {
            std::memset(&list.entries[k + 1], 0, sizeof(UnitListEntry));
            list.entries[k + 1].typeFlag = after[k];
        }
        // The samples must fit unitSamples, as the copy takes its length from x alone.
        std::copy(x.begin(), x.end(), c->waveform.unitSamples);
    }
    std::vector<int16_t> Staged() const {
        // stagedBytes counts bytes and a sample takes two. The result is a copy, so it stays valid
        // for comparison after a later call has refilled the staging buffer.
        const auto* s = reinterpret_cast<const int16_t*>(c->staging);
        return std::vector<int16_t>(s, s + c->stagedBytes / 2);
    }
    TIB_variable* c = nullptr;
};

// With the default step the first 1000 values climb from -10000 to -3007 without repeating, so a
// sample copied from the wrong position shows up as a mismatch.
std::vector<int16_t> Ramp(int n, int step = 7) {
    std::vector<int16_t> x(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) x[i] = static_cast<int16_t>((i * step) % 20000 - 10000);
    return x;
}

TEST_F(JoinTest, ConcatenationKeepsTheUnitAndFadesItsFirstPeriodIn) {
    struct Case {
        const char* label;
        std::vector<uint8_t> after;  // kinds of the entries after the unit
        int tail;                    // held-back samples before the unit
        int staged;                  // samples ready
        int tailAfter;
    };
    const Case cases[] = {
        // A phrase's first unit fades in from silence; its last period waits for the next unit.
        {"first unit, a unit follows", {kEntryUnit}, 0, 1000 - 120, 120},
        {"after a unit, a unit follows", {kEntryUnit}, 60, 1000 - 120, 120},
        {"a pause follows", {kEntryPause}, 60, 1000, 0},
        {"last of the list", {}, 200, 1000, 0},
    };
    const std::vector<int16_t> x = Ramp(1000);
    std::vector<int16_t> carry(kCarrySamples);
    // The held-back samples fall by 13 per step while the unit climbs by 7, so a mix-up between
    // the two sources changes the sums.
    for (int i = 0; i < kCarrySamples; ++i) carry[i] = static_cast<int16_t>(9000 - 13 * i);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        Unit(x, 100, 120, k.after);
        // A case followed by a unit overwrites carry with its own last period, so the known
        // contents are put back before every case.
        std::copy(carry.begin(), carry.end(), c->waveform.carry);
        c->waveform.tailLength = static_cast<int16_t>(k.tail);
        ASSERT_EQ(Concat_Unit_PCM(c, 0), 1);
        const std::vector<int16_t> out = Staged();
        ASSERT_EQ(static_cast<int>(out.size()), k.staged);
        EXPECT_EQ(c->waveform.tailLength, k.tailAfter);
        const int16_t* w = Window(c);
        // The fade-out covers the shorter of the unit's first period and the held-back tail. A
        // tail of 60 fades completely within 60 samples while the unit goes on fading in over 100;
        // of a tail of 200 only the first 100 samples are used. With a tail of 0 the carry branch
        // is never entered, so the division by m is not reached.
        const int m = std::min(100, k.tail);
        for (int i = 0; i < 100; ++i) {
            // The window is stretched to the period by index: at i = 50 of 100 the unit is read at
            // entry 2048, weight 8191. The plain sum needs no saturation, since the inputs stay
            // within 10000 in magnitude and the result under 20000.
            int32_t v = Q14_Product(x[i], w[i * 4096 / 100]);
            if (i < m) v += Q14_Product(carry[i], w[4096 + i * 4096 / m]);
            ASSERT_EQ(out[i], v) << i;
        }
        // Between the first period of 100 and the last of 120, samples 100 to 879 pass through
        // untouched.
        for (int i = 100; i < 880; ++i) ASSERT_EQ(out[i], x[i]) << i;
        if (k.staged == 1000) {
            // Silence follows: the last period fades out.
            for (int i = 880; i < 1000; ++i) ASSERT_EQ(out[i], Q14_Product(x[i], w[4096 + (i - 880) * 4096 / 120])) << i;
        } else {
            EXPECT_TRUE(std::equal(x.begin() + 880, x.end(), c->waveform.carry)) << "the last period is held back";
        }
    }
}

// The opening period is served first and the held-back tail gets what is left. With 50 samples the
// fade-in takes everything and nothing is held; with 150 it takes 100 and the remaining 50 are
// held instead of 120. Periods of 0 mean no fade and no tail, so all 300 samples come out at once.
TEST_F(JoinTest, ConcatenationOfUnitsShorterThanTheirPeriods) {
    struct Case {
        int size, pitchFirst, pitchLast;
        int staged, tail;
    };
    const Case cases[] = {{50, 100, 120, 50, 0}, {150, 100, 120, 100, 50}, {300, 0, 0, 300, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.size);
        Unit(Ramp(k.size), k.pitchFirst, k.pitchLast, {kEntryUnit});
        c->waveform.tailLength = 0;
        Concat_Unit_PCM(c, 0);
        EXPECT_EQ(c->stagedBytes / 2, k.staged);
        EXPECT_EQ(c->waveform.tailLength, k.tail);
    }
}

// With both signals at 32766 the middle of the fade, i = 50, adds 16381 and 16383 to 32764, just
// under the limit. The negative carry runs the opposite way, where the two signals partly cancel.
TEST_F(JoinTest, FullScaleCrossFadesNeverWrap) {
    const std::vector<int16_t> x(400, 32766);
    for (int16_t carry : {int16_t(32766), int16_t(-32767)}) {
        SCOPED_TRACE(carry);
        Unit(x, 100, 100, {kEntryUnit});
        std::fill(c->waveform.carry, c->waveform.carry + kCarrySamples, carry);
        c->waveform.tailLength = 100;
        Concat_Unit_PCM(c, 0);
        for (int16_t s : Staged()) {
            ASSERT_LE(s, 32766);
            ASSERT_GE(s, -32767);
            if (carry > 0) {
                ASSERT_GE(s, 0) << "a wrapped sum would turn negative";
            }
        }
    }
}

// A unit of count periods of period samples: a pulse of 10000 at each period start.
std::vector<int16_t> PulseTrain(int count, int period) {
    std::vector<int16_t> x(static_cast<size_t>(count * period), 0);
    for (int k = 0; k < count; ++k) x[static_cast<size_t>(k * period)] = 10000;
    // The samples between pulses are 0 to 4, far below 10000, so they can never be mistaken for a
    // pulse when positions are searched.
    for (size_t i = 0; i < x.size(); ++i)
        if (x[i] == 0) x[i] = static_cast<int16_t>(i % 5);
    return x;
}

// Exact equality is enough because a pulse at the peak of the window, weight 16384, leaves
// Q14_Product unchanged at 10000. A pulse caught on a slope, or one with something added to it, is
// not found.
std::vector<int> PulsePositions(const std::vector<int16_t>& out) {
    std::vector<int> at;
    for (size_t i = 0; i < out.size(); ++i)
        if (out[i] == 10000) at.push_back(static_cast<int>(i));
    return at;
}

TEST_F(JoinTest, OverlapAddChangesPitchAndLengthAsAsked) {
    struct Case {
        const char* label;
        int pitch, speed;
        // The spacing is 160 x 100 / pitch, truncated: pitch 75 gives 213. It is limited on both
        // sides: pitch 50 would give 320 but stops at 160 x 31/16 = 310, and pitch 3200 would give
        // 5 but stops at 160/16 = 10.
        int spacing;  // output period
        // The length is 3200 x 100 / speed and does not depend on pitch: speed 400 gives 800
        // samples, and pitch 200 with speed 50 still gives 6400. The grains land on whole periods,
        // hence the tolerance of one source period.
        int length;   // output samples, within one period
    };
    // 20 periods of 160 samples: 19 grains, an analysis length of 3200.
    const Case cases[] = {
        {"higher pitch halves the periods", 200, 100, 80, 3200},
        {"lower pitch, at most 31/16 of the period", 50, 100, 310, 3200},
        {"pitch 75", 75, 100, 213, 3200},
        {"never below 1/16 of the period", 3200, 100, 10, 3200},
        {"faster speech is shorter", 100, 200, 160, 1600},
        {"slower speech is longer", 100, 50, 160, 6400},
        {"four times the speed", 100, 400, 160, 800},
        {"both", 200, 50, 80, 6400},
    };
    const std::vector<int16_t> x = PulseTrain(20, 160);
    const std::vector<int16_t> periods(20, 160);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        Unit(x, 160, 160);
        UnitListEntry& e = c->unitList.entries[0];
        e.pitchRate = k.pitch;
        e.durationRate = k.speed;
        c->waveform.tailLength = 0;
        // A grain spans two neighbouring periods, so 20 marks yield 19. The segments take their
        // rates from the entry, so they are built after pitchRate and durationRate are set and
        // before the prosody step uses them.
        ASSERT_EQ(Build_Unit_Segments(&c->waveform, &e, periods.data(), 20), 19);
        ASSERT_EQ(Modify_Unit_Prosody(c, 0), 1);
        const std::vector<int16_t> out = Staged();
        EXPECT_NEAR(static_cast<double>(out.size()), k.length, 160.0);
        const std::vector<int> at = PulsePositions(out);
        // With fewer than two pulses the spacing loop below would check nothing. Even the shortest
        // case, 800 samples at 160 apart, has room for more than three.
        ASSERT_GE(at.size(), 3u);
        for (size_t i = 1; i < at.size(); ++i) ASSERT_EQ(at[i] - at[i - 1], k.spacing) << i;
        EXPECT_EQ(c->waveform.tailLength, 0) << "the list's last unit fades out";
    }
}

TEST_F(JoinTest, OverlapAddLeavesNoGaps) {
    // Alternating long and short periods at the lowest pitch: a grain would start after
    // the previous one's end, so it is moved to meet it.
    std::vector<int> p;
    for (int k = 0; k < 16; ++k) p.push_back(k % 2 ? 100 : 320);
    std::vector<int16_t> x;
    for (int period : p) {
        // No source sample is 0: a period holds its pulse of 10000 and then values from 3001 up.
        // Long runs of zeros in the output can therefore come only from the placing and windowing
        // of the grains.
        for (int i = 0; i < period; ++i) x.push_back(static_cast<int16_t>(i == 0 ? 10000 : 3000 + i));
    }
    Unit(x, p.front(), p.back());
    UnitListEntry& e = c->unitList.entries[0];
    e.pitchRate = 50;
    const std::vector<int16_t> periods(p.begin(), p.end());
    Build_Unit_Segments(&c->waveform, &e, periods.data(), static_cast<int>(periods.size()));
    Modify_Unit_Prosody(c, 0);
    const std::vector<int16_t> out = Staged();
    // The source has 3360 samples, so this guarantees more than 1680 of output and keeps the scan
    // below from passing on an almost empty range.
    ASSERT_GT(out.size(), x.size() / 2);
    int run = 0, longest = 0;
    // The margins of 400 and 200 samples leave out the fade-in of the first period, 320 long, and
    // the final fade-out, where small values are expected.
    for (size_t i = 400; i + 200 < out.size(); ++i) {
        run = out[i] == 0 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    // Where a fade-out ends and the next fade-in starts a few samples round to 0; a
    // grain placed after the previous one's end would leave a hundred and more.
    EXPECT_LT(longest, 20) << "the source has no silence, so the output must not either";
}

TEST_F(JoinTest, AtPitchAndSpeed100TheUnitIsConcatenated) {
    const std::vector<int16_t> x = PulseTrain(10, 120);
    Unit(x, 120, 120, {kEntryUnit});
    std::vector<int16_t> periods(10, 120);
    Build_Unit_Segments(&c->waveform, &c->unitList.entries[0], periods.data(), 10);
    Modify_Unit_Prosody(c, 0);
    const std::vector<int16_t> viaModify = Staged();
    // The first call held back the last period of 120 samples. Left in place, it would be
    // cross-faded into the start of the second run and the two outputs would differ.
    c->waveform.tailLength = 0;
    Concat_Unit_PCM(c, 0);
    EXPECT_EQ(viaModify, Staged());
    // Ten periods of 120 make 1200 samples, of which 1080 are ready and the last period waits for
    // the unit that follows.
    EXPECT_EQ(viaModify.size(), x.size() - 120);
}

TEST_F(JoinTest, AUnitTooShortForItsFirstGrainOutputsNothing) {
    Unit(PulseTrain(2, 160), 160, 160);
    UnitListEntry& e = c->unitList.entries[0];
    e.durationRate = 400;  // analysis time 4 x 160 is past the 320 samples
    const std::vector<int16_t> periods(2, 160);
    Build_Unit_Segments(&c->waveform, &e, periods.data(), 2);
    // A nonzero starting value shows that the call itself sets the count to 0 and does not merely
    // leave it alone.
    c->stagedBytes = 77;
    Modify_Unit_Prosody(c, 0);
    EXPECT_EQ(c->stagedBytes, 0);
}

TEST_F(JoinTest, Segments) {
    struct Case {
        const char* label;
        std::vector<int16_t> periods;
        int pitchFirst, size;
        std::vector<PsolaSegment> segments;
    };
    // Each pair of neighbouring marks makes one segment: it starts where the left period starts
    // and takes both lengths, so {100, 120, 80} gives 100 + 120 at 0 and 120 + 80 at 100. A single
    // mark has no partner and is split into all but one sample plus one, limited to the unit: 99 +
    // 1, or 59 + 1 when only 60 samples exist. The speed factor is the inverse of the rate, 100 x
    // 100 / 200 = 50, while the pitch rate is copied.
    const Case cases[] = {
        {"three periods", {100, 120, 80}, 100, 300, {{0, 100, 120, 50, 130}, {100, 120, 80, 50, 130}}},
        {"one mark", {100}, 100, 100, {{0, 99, 1, 50, 130}}},
        {"one mark longer than the unit", {100}, 100, 60, {{0, 59, 1, 50, 130}}},
        {"no marks", {}, 100, 100, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        UnitListEntry e{};
        e.pitchFirst = static_cast<int16_t>(k.pitchFirst);
        e.pcmSize = k.size;
        e.durationRate = 200;
        e.pitchRate = 130;
        const int n = Build_Unit_Segments(&c->waveform, &e, k.periods.data(), static_cast<int>(k.periods.size()));
        ASSERT_EQ(n, static_cast<int>(k.segments.size()));
        for (int j = 0; j < n; ++j) {
            const PsolaSegment& s = c->waveform.segments[j];
            EXPECT_EQ(s.start, k.segments[j].start);
            EXPECT_EQ(s.left, k.segments[j].left);
            EXPECT_EQ(s.right, k.segments[j].right);
            EXPECT_EQ(s.speedFactor, k.segments[j].speedFactor);
            EXPECT_EQ(s.pitchRate, k.segments[j].pitchRate);
        }
    }
}

// Join types from the units' contexts alone: a speaker record holding only the
// context column.
class JoinTypeTest : public JoinTest {
protected:
    void SetUp() override {
        JoinTest::SetUp();
        speaker = std::make_unique<TIB_fixed>();
        contexts.assign(kUnits * kPhoneContextBytes, 0);
        // The record only borrows the bytes of the vector. The tests refill contexts in place and
        // never resize it, which keeps this pointer valid.
        speaker->unitIndex.phoneContext = contexts.data();
        speaker->unitIndex.unitTotal = kUnits;
    }
    void TearDown() override {
        // The vector owns these bytes, so the record lets go of them before anything is destroyed.
        speaker->unitIndex.phoneContext = nullptr;
        JoinTest::TearDown();
    }
    // Bit 7 of byte 6 marks a unit whose recording runs on into the unit with the next index. The
    // bit is added to what is there, so the cases clear the whole column first.
    void Followed(int unit) { contexts[unit * kPhoneContextBytes + 6] |= 0x80; }
    // Byte 5 describes the unit's own boundaries: 0x80 flags one on the left with its level from
    // bit 3 up, and 0x40 flags one on the right with its level in the low bits.
    void Position(int unit, uint8_t byte) { contexts[unit * kPhoneContextBytes + 5] = byte; }
    void Chosen(std::vector<int32_t> units) {
        c->selection.targetCount = static_cast<int32_t>(units.size());
        std::copy(units.begin(), units.end(), c->selection.chosenUnits);
    }
    // Valid units are 0 to 19. The cases use 19 as the last one, with nothing after it, and 20 as
    // an index past the end.
    static constexpr int kUnits = 20;
    std::unique_ptr<TIB_fixed> speaker;
    std::vector<uint8_t> contexts;
};

// Type 0 leaves the join alone: at a phrase edge, at an own boundary of level 3, between halves of
// one unit, or between units recorded together. Otherwise two flags decide, that of the previous
// unit and that of the unit just before the target's in the recording: both set give 2, only the
// previous unit's gives 1, and without the previous unit's the type is 3. A second half joined to
// another unit gets 2 with no flag set.
TEST_F(JoinTypeTest, LeftSide) {
    struct Case {
        const char* label;
        std::vector<int32_t> chosen;
        int target;
        uint8_t mode;
        std::vector<int> followed;
        uint8_t position;  // of the target's unit
        int type;
    };
    const Case cases[] = {
        {"phrase start", {5, 9}, 0, kWholePhone, {}, 0, 0},
        {"own left boundary of level 3", {4, 9}, 1, kWholePhone, {4}, 0x80 | (3 << 3), 0},
        {"own left boundary of level 2", {4, 9}, 1, kWholePhone, {4}, 0x80 | (2 << 3), 1},
        {"left level 3 without its own boundary", {4, 9}, 1, kWholePhone, {4}, 3 << 3, 1},
        {"the two halves of one unit", {7, 7}, 1, kSecondHalf, {}, 0, 0},
        {"after the speaker's last unit", {19, 9}, 1, kWholePhone, {19}, 0, 3},
        {"a second half of another unit", {6, 9}, 1, kSecondHalf, {}, 0, 2},
        {"consecutive units recorded together", {8, 9}, 1, kWholePhone, {8}, 0, 0},
        {"consecutive units recorded apart", {8, 9}, 1, kWholePhone, {}, 0, 3},
        {"nothing continues the previous unit", {4, 9}, 1, kWholePhone, {8}, 0, 3},
        {"both continue naturally", {4, 9}, 1, kWholePhone, {4, 8}, 0, 2},
        {"only the previous continues", {4, 9}, 1, kWholePhone, {4}, 0, 1},
        {"unit 0 has no unit before it", {4, 0}, 1, kWholePhone, {4}, 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        std::fill(contexts.begin(), contexts.end(), 0);
        for (int u : k.followed) Followed(u);
        Position(k.chosen[k.target], k.position);
        Chosen(k.chosen);
        EXPECT_EQ(Left_Join_Type(c, speaker.get(), k.target, k.mode), k.type);
    }
}

// The mirror image of the left side: what matters first is whether the unit recorded before the
// next one leads into it. For units 5 and 9, flags on 5 and 8 give 2, a flag on 8 alone gives 1,
// and a flag on 5 alone gives 3. Unit 0 has nothing before it and unit 20 does not exist, so both
// give 3 as the next unit.
TEST_F(JoinTypeTest, RightSide) {
    struct Case {
        const char* label;
        std::vector<int32_t> chosen;
        int target;
        uint8_t mode;
        std::vector<int> followed;
        uint8_t position;
        int type;
    };
    const Case cases[] = {
        {"phrase end", {5, 9}, 1, kWholePhone, {}, 0, 0},
        {"own right boundary of level 3", {5, 9}, 0, kWholePhone, {5, 8}, 0x40 | 3, 0},
        {"own right boundary of level 2", {5, 9}, 0, kWholePhone, {5, 8}, 0x40 | 2, 2},
        {"the two halves of one unit", {7, 7}, 0, kFirstHalf, {}, 0, 0},
        {"before unit 0", {5, 0}, 0, kWholePhone, {5}, 0, 3},
        {"a first half before another unit", {5, 9}, 0, kFirstHalf, {}, 0, 2},
        {"consecutive units recorded together", {8, 9}, 0, kWholePhone, {8}, 0, 0},
        {"consecutive units recorded apart", {8, 9}, 0, kWholePhone, {}, 0, 3},
        {"nothing leads into the next unit", {5, 9}, 0, kWholePhone, {5}, 0, 3},
        {"both continue naturally", {5, 9}, 0, kWholePhone, {5, 8}, 0, 2},
        {"only the next is led into", {5, 9}, 0, kWholePhone, {8}, 0, 1},
        {"a unit past the last", {5, 20}, 0, kWholePhone, {5}, 0, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        std::fill(contexts.begin(), contexts.end(), 0);
        for (int u : k.followed) Followed(u);
        Position(k.chosen[k.target], k.position);
        Chosen(k.chosen);
        EXPECT_EQ(Right_Join_Type(c, speaker.get(), k.target, k.mode), k.type);
    }
}

// Smoothing on a voice of hand-made units.
class SmoothTest : public ::testing::Test {
protected:
    void Load(const std::vector<HandUnit>& units) {
        voice = std::make_unique<LoadedVoice>(HandMadeVoiceFiles(units));
        ASSERT_TRUE(voice->ok()) << voice->status();
    }
    // The unit list of the hand-selected targets.
    void List(const std::vector<HandTarget>& targets) {
        ASSERT_TRUE(SelectByHand(voice->channel(), voice->speaker(), targets));
        voice->channel()->firstSentence = 1;
        ASSERT_EQ(Make_Unit_List(&voice->channel()->unitList, voice->channel(), 0, voice->speaker()), 1);
    }
    std::unique_ptr<LoadedVoice> voice;
};

TEST_F(SmoothTest, AUnitOfThreePeriodsMixesAllThreeWithANeighbourOfEight) {
    // Unit 0 is followed in the recording by unit 1 (8 periods of 200); unit 2 (3
    // periods of 120) follows unit 0 in the phrase but not in the recording, and nothing
    // leads naturally into it: a type-1 join, starting with the neighbour alone.
    Load({PulseUnit(kPhoneA0, std::vector<int>(6, 160), 3, 0x80), PulseUnit(kPhoneM, std::vector<int>(8, 200), 4),
          PulseUnit(kPhoneM, {120, 120, 120}, 2)});
    List({{0, 0, kWholePhone, 0, kPhoneA0}, {0, 1, kWholePhone, 2, kPhoneM}});
    TIB_variable* c = voice->channel();
    ASSERT_EQ(c->unitList.count, 2);
    EXPECT_EQ(Left_Join_Type(c, voice->speaker(), 1, kWholePhone), 1);
    EXPECT_EQ(Right_Join_Type(c, voice->speaker(), 1, kWholePhone), 0);
    UnitListEntry* e = Smooth_Unit_Join(c, voice->speaker(), 1);
    ASSERT_NE(e, nullptr);
    // Weights left 3 2 1 0, own 0 1 2 3 over G = 3: every period moves from the
    // neighbour's 200 towards the unit's own 120.
    const std::vector<int16_t> expected = {(120 * 1 + 200 * 5 + 3) / 6, (120 * 3 + 200 * 3 + 3) / 6,
                                           (120 * 5 + 200 * 1 + 3) / 6};
    // The expected periods work out to 187, 160 and 133. Each averages the weights at its two
    // ends: the first has 3 + 2 = 5 parts of the neighbour and 0 + 1 = 1 part of its own, out of
    // 6, and the added 3 rounds to nearest.
    EXPECT_EQ(std::vector<int16_t>(c->waveform.periods, c->waveform.periods + c->waveform.periodCount), expected);
    EXPECT_EQ(e->pmSize, 3);
    // The entry must describe the rebuilt samples, 187 + 160 + 133 = 480, and no longer the 360 of
    // the recorded unit.
    EXPECT_EQ(e->pcmSize, expected[0] + expected[1] + expected[2]);
    EXPECT_EQ(e->pitchFirst, expected[0]);
    EXPECT_EQ(e->pitchLast, expected[2]);
    // The first samples are the neighbour's, faded out over the output period.
    UnitListEntry n{};
    n.phoneMode = kWholePhone;
    n.volumeRate = 100;
    UnitRecord record{};
    std::vector<int16_t> samples(kUnitSampleBufferSize), periods(kMaxUnitPeriods);
    // Unit 1 is read again into separate buffers, because unitSamples already holds the smoothed
    // result. Its count of 8 periods confirms which unit was read.
    ASSERT_EQ(Read_Neighbour_Unit(&n, &record, samples.data(), periods.data(), 1, c, voice->speaker()), 8);
    // Before the unit's own period fades in (its 120 samples end the 187), the output
    // is the neighbour's period faded out at weight 3 of 3 plus its last 187 samples
    // faded in at weight 2 of 3.
    const int16_t* w = Unit_Window(&c->waveform);
    for (int j = 0; j < 187 - 120; ++j) {
        const int32_t out = Q14_Product(samples[j], w[4096 + j * 4096 / 187]) * 3 / 3;
        // The incoming grain ends with the neighbour's first period of 200, so its 187 samples
        // start at 200 - 187 = 13. The weight is applied after the Q14 product, and since both
        // steps truncate, their order matters for an exact match.
        const int32_t in = Q14_Product(samples[200 - 187 + j], w[j * 4096 / 187]) * 2 / 3;
        ASSERT_EQ(c->waveform.unitSamples[j], Saturated_Sum(out, in)) << j;
    }
}

TEST_F(SmoothTest, HalvesOfOneUnitAndRecordedNeighboursAreNotSmoothed) {
    Load({PulseUnit(kPhoneA0, std::vector<int>(6, 160), 3, 0x80), PulseUnit(kPhoneM, std::vector<int>(6, 200), 3, 0x80),
          PulseUnit(kPhoneA1, std::vector<int>(6, 140), 3)});
    struct Case {
        const char* label;
        std::vector<HandTarget> targets;
        int entry;
    };
    // In both cases entry 1 has type 0 on either side: the halves case ends the phrase on its
    // right, and the recorded case has neighbours that adjoin it in the recording. With nothing to
    // smooth, the call returns null.
    const Case cases[] = {
        {"two halves of one unit",
         {{0, 0, kFirstHalf, 1, kPhoneM}, {0, 0, kSecondHalf, 1, kPhoneM}},
         1},
        {"consecutive in the recording",
         {{0, 0, kWholePhone, 0, kPhoneA0}, {0, 1, kWholePhone, 1, kPhoneM}, {0, 2, kWholePhone, 2, kPhoneA1}},
         1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        List(k.targets);
        EXPECT_EQ(Smooth_Unit_Join(voice->channel(), voice->speaker(), k.entry), nullptr);
    }
}

TEST_F(SmoothTest, ASmoothedUnitMeetsBothNeighboursHalfway) {
    // Unit 3 after unit 0, which continues into unit 1, while unit 2 leads into
    // unit 3: a left join of type 2, starting half and half with the neighbour.
    Load({PulseUnit(kPhoneA0, std::vector<int>(6, 160), 3, 0x80), PulseUnit(kPhoneM, std::vector<int>(6, 200), 3),
          PulseUnit(kPhoneM, std::vector<int>(6, 100), 3, 0x80), PulseUnit(kPhoneM, std::vector<int>(10, 120), 5, 0x80),
          PulseUnit(kPhoneA1, std::vector<int>(6, 140), 3)});
    List({{0, 0, kWholePhone, 0, kPhoneA0}, {0, 1, kWholePhone, 3, kPhoneM}, {0, 2, kWholePhone, 4, kPhoneA1}});
    TIB_variable* c = voice->channel();
    // Left: unit 0 continues into unit 1, and unit 2 leads into unit 3. Right: unit 3
    // leads into unit 4 only through its own flag: 4 follows 3.
    EXPECT_EQ(Left_Join_Type(c, voice->speaker(), 1, kWholePhone), 2);
    EXPECT_EQ(Right_Join_Type(c, voice->speaker(), 1, kWholePhone), 0);
    UnitListEntry* e = Smooth_Unit_Join(c, voice->speaker(), 1);
    ASSERT_NE(e, nullptr);
    // w = 5, A = 10, D = 1, G = 10: left 5 4 3 2 1 0, own 5 6 7 8 9 10.
    std::vector<int16_t> expected;
    // The neighbour's share for period i is the sum of its weights at both ends, out of 20. Period
    // 0 has 5 + 4 = 9, giving (120 x 11 + 200 x 9 + 10) / 20 = 156, and period 4 has 1, giving
    // 124. From period 5 on the unit keeps its own 120, as its right join is of type 0.
    for (int i = 0; i < 10; ++i) {
        if (i < 5) {
            const int left = (5 - i) + (i + 1 < 5 ? 5 - i - 1 : 0);
            const int own = 20 - left;
            expected.push_back(static_cast<int16_t>((120 * own + 200 * left + 10) / 20));
        } else {
            expected.push_back(120);
        }
    }
    EXPECT_EQ(std::vector<int16_t>(c->waveform.periods, c->waveform.periods + c->waveform.periodCount), expected);
    int sum = 0;
    for (int16_t p : expected) sum += p;
    // The first five periods are 156, 148, 140, 132 and 124, so the unit grows from 1200 samples
    // to 700 + 600 = 1300.
    EXPECT_EQ(e->pcmSize, sum);
}

}  // namespace
