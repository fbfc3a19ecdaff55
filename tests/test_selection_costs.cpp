// Selection costs on worked values: Norm_Shift, the target prosody levels, the
// target cost, the join cost and the context match of candidates.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "backend/phone_properties.h"
#include "backend/selection_costs.h"
#include "backend/unit_selection.h"
#include "engine/records.h"
#include "selection_fixture.h"

using namespace qxtest;

namespace {

// Short names for the two markers that fill the neighbour slots of a Context where no phone
// stands. They are distinct values: the case of a target that ends the phrase sets F against G on
// the right and expects a cost of 100 * 32768, not 0.
constexpr uint8_t F = kMarkerF;
constexpr uint8_t G = kMarkerG;

// The expected value is the smallest shift s for which x <= 32768 * 2^s, and 0 for negative input
// and zero. For 65537 a shift of 1 covers values up to 65536, one too few, so the answer is 2.
TEST(NormShift, WorkedValues) {
    struct Case {
        int32_t x;
        int shift;
    };
    // Limits come in pairs, the last value that still fits a shift and the one just above it:
    // 32768 and 32769, 65536 and 65537, 131072 and 131073. The top pair splits at 1 << 30, which
    // is 32768 * 2^15, so INT32_MAX needs 16.
    const Case cases[] = {
        {INT32_MIN, 0}, {-5, 0}, {0, 0}, {32768, 0}, {32769, 1}, {65536, 1}, {65537, 2},
        {131072, 2}, {131073, 3}, {1 << 30, 15}, {(1 << 30) + 1, 16}, {INT32_MAX, 16},
    };
    for (const Case& c : cases) {
        // Puts the input into the failure message, since the loop would otherwise report the same
        // source line for any entry.
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Norm_Shift(c.x), c.shift);
    }
}

// Twelve consecutive values make a contour whose level gives away the index it was read from: with
// Ramp(100), a level of 106 can only come from index 6.
std::array<int16_t, 12> Ramp(int from) {
    std::array<int16_t, 12> c{};
    for (int i = 0; i < 12; ++i) c[i] = static_cast<int16_t>(from + i);
    return c;
}

// Target A1 between M and R, left level 4, right level 5, no own boundary.
constexpr Context kTargetA1 = {F, kPhoneM, kPhoneA1, kPhoneR, F, 0x25, 0};

// The context is taken by value, so the shared constant stays as it is and calls can be nested to
// change several bytes. Byte 1 is the left neighbour, 2 the phone itself, 3 the right neighbour.
// Byte 5 packs the right level in its low three bits, the left level in the next three, and the
// unit's own right and left boundary in 0x40 and 0x80: 0x25 is left 4, right 5, and 0xA5 adds a
// left boundary.
Context With(Context c, int byte, uint8_t value) {
    c[byte] = value;
    return c;
}

class SelectionCostTest : public ::testing::Test {
protected:
    // Builds a phrase of one-phone words up to and including index word, so that the word the
    // target refers to exists, then fills target t by hand. It replaces the channel's phrase on
    // each call, so a case starts from its own context.
    void SetTarget(int t, const Context& context, uint8_t mode, uint8_t unitClass, int word = 0) {
        qxdata::CorpusSentence s;
        for (int i = 0; i <= word; ++i) {
            qxdata::CorpusWord w;
            w.phones = {context[2]};
            w.contexts = {context};
            w.durations = {500};
            w.syllablePhones = {1};
            // The contour and duration are fillers: the target cost test passes its target levels
            // in directly and does not derive them from these numbers.
            w.contours = {Ramp(100)};
            s.words.push_back(w);
        }
        channel.SetPhrase(s, unitClass);
        SentenceWord& sw = channel->sentence->words[word];
        // Copied after SetPhrase, so that the word holds exactly the seven bytes of the case,
        // whatever the phrase set-up put there.
        std::memcpy(sw.contexts[0], context.data(), 7);
        UnitTarget& target = channel->selection.targets[t];
        // Field order is word, syllable, phone, ordinal, mode and a voiceless flag. The flag is
        // the inverse of the phone's voiced property and has to agree with the context, because
        // the voiceless cases expect a different weighting.
        target = UnitTarget{static_cast<uint8_t>(word), 0, 0, 0, mode,
                            static_cast<uint8_t>(PhoneProperties(context[2]).voiced ? 0 : 1)};
    }
    // The test framework constructs a new fixture for each TEST_F, so a voice loaded or a channel
    // changed in one test does not reach the next.
    SelectionVoice voice;
    SelectionChannel channel;
};

// Gives each case a unit of its own, loads them together as one hand-made voice, then computes the
// cost of that unit against the case's target. A cost is a sum of table costs times 32768 plus a
// prosody part.
TEST_F(SelectionCostTest, TargetCostWorkedValues) {
    struct Case {
        const char* name;
        Context target;
        // 0 is a whole phone, 1 a first half, 2 a second half. A half has one outer neighbour that
        // counts, so a first half costs nothing for a wrong right neighbour and a second half
        // nothing for a wrong left one.
        uint8_t mode;
        uint8_t wordClass;
        int db;  // 0 GEN, 1 EXP, 2 ENG, 3 other class
        UnitSpec unit;
        TargetLevels levels;
        // Fixed-point factor with 32768 as one, applied to the prosody part: 390 at a scale of
        // 16384 becomes 390 * 16384 / 32768 = 195.
        int32_t scale;
        int32_t cost;
    };
    // Duration, pitch at the start, pitch at the end. A UnitSpec that gives no more than a context
    // is expected to match these levels exactly, so in such cases the whole cost comes from the
    // context or the database.
    const TargetLevels kLevels{10, 100, 100};
    // Voiceless counterpart of kTargetA1 with the same neighbours and levels, so that a difference
    // in cost comes from the phone alone.
    const Context kTargetS = {F, kPhoneM, kPhoneS, kPhoneR, F, 0x25, 0};
    // Used on both sides in the pitch cases, where target and unit then have equal contexts and
    // the pitch term stands alone.
    const Context kPlain = With(kTargetA1, 5, 0x09);  // left level 1, right level 1
    // Reading a row: a unit of duration level 11 against a target level of 10 has dd = 3120. The
    // boundary unit pays 3120 / 8 = 390, the plain one pays it in full on top of table costs of
    // 110. Halves of table costs are whole-number divisions, so (1000 + 1) / 2 is 500 and not
    // 500.5.
    const Case cases[] = {
        {"exact", kTargetA1, 0, 0, 0, {kTargetA1}, kLevels, 32768, 0},
        {"duration a level off, boundary unit: dd / 8", kTargetA1, 0, 0, 0, {kTargetA1, 11}, kLevels, 32768, 390},
        {"the scale halves the prosody part", kTargetA1, 0, 0, 0, {kTargetA1, 11}, kLevels, 16384, 195},
        {"unit without boundary levels: table costs and the full dd", kTargetA1, 0, 0, 0, {kPlain, 11}, kLevels,
         32768, 110 * 32768 + 3120},
        {"same vowel, other stress", kTargetA1, 0, 0, 0, {With(kTargetA1, 2, kPhoneA0)}, kLevels, 32768, 105 * 32768},
        {"other vowel", kTargetA1, 0, 0, 0, {With(kTargetA1, 2, kPhoneE1)}, kLevels, 32768, 1000 * 32768},
        {"left neighbour of the same manner", kTargetA1, 0, 0, 0, {With(kTargetA1, 1, kPhoneN)}, kLevels, 32768,
         10 * 32768},
        {"left neighbour of another manner", kTargetA1, 0, 0, 0, {With(kTargetA1, 1, kPhoneP)}, kLevels, 32768,
         500 * 32768},
        {"left neighbour differs at the unit's own boundary", kTargetA1, 0, 0, 0,
         {With(With(kTargetA1, 1, kPhoneP), 5, 0xA5)}, kLevels, 32768, 1 * 32768},
        {"a second half ignores the left neighbour", kTargetA1, 2, 0, 0, {With(kTargetA1, 1, kPhoneP)}, kLevels, 32768,
         0},
        {"right neighbour of the same manner", kTargetA1, 0, 0, 0, {With(kTargetA1, 3, kPhoneL)}, kLevels, 32768,
         10 * 32768},
        {"a first half ignores the right neighbour", kTargetA1, 1, 0, 0, {With(kTargetA1, 3, kPhoneP)}, kLevels, 32768,
         0},
        {"right neighbour differs at the unit's own boundary", kTargetA1, 0, 0, 0,
         {With(With(kTargetA1, 3, kPhoneP), 5, 0x65)}, kLevels, 32768, 1 * 32768},
        {"the target ends the phrase", With(kTargetA1, 3, F), 0, 0, 0, {With(kTargetA1, 3, G)}, kLevels, 32768,
         100 * 32768},
        {"right vowel of the same group", With(kTargetA1, 3, kPhoneA1), 0, 0, 0, {With(kTargetA1, 3, kPhoneA0)},
         kLevels, 32768, 5 * 32768},
        {"unit without right level before a stressed vowel", With(kTargetA1, 3, kPhoneA0), 0, 0, 0,
         {With(With(kTargetA1, 3, kPhoneA1), 5, 0x20)}, kLevels, 32768, (5 + 100 + 10) * 32768},
        {"database of another class", kTargetA1, 0, 0, 3, {kTargetA1}, kLevels, 32768, 10 * 32768},
        {"expressive unit for an ordinary word", kTargetA1, 0, 0, 1, {kTargetA1}, kLevels, 32768, 1000 * 32768},
        {"expressive unit for an expressive word: w / 16", With(kTargetA1, 6, 63), 0, 12, 1,
         {With(kTargetA1, 6, 63), 11}, kLevels, 32768, 390 / 16},
        {"English unit", kTargetA1, 0, 0, 2, {kTargetA1}, kLevels, 32768, 1000 * 32768},
        {"voiceless target with the same right phone: (1000 + 1) / 2", kTargetS, 0, 0, 0,
         {With(kTargetS, 2, kPhoneT)}, kLevels, 32768, 500 * 32768},
        {"voiceless: (5 + 1) / 2", With(kTargetS, 1, kPhoneA1), 0, 0, 0, {With(kTargetS, 1, kPhoneA0)}, kLevels,
         32768, 3 * 32768},
        {"voiceless: dd / 5", kTargetS, 0, 0, 0, {kTargetS, 20}, kLevels, 32768, 218452 / 5},
        {"pitch at the end, whole phone", kPlain, 0, 0, 0, {kPlain, 10, {100, 120, 100}}, {10, 100, 120}, 32768,
         119156 / 2},
        {"pitch at the end, first half reads the middle", kPlain, 1, 0, 0, {kPlain, 10, {100, 120, 100}},
         {10, 100, 120}, 32768, 0},
        {"pitch, second half reads the middle and the end", kPlain, 2, 0, 0, {kPlain, 10, {100, 120, 100}},
         {10, 100, 120}, 32768, 119156},
    };
    // The order must match the db numbers in the cases, since db is used as an index here. The
    // fourth name differs from the three others to give a database of another class.
    std::vector<std::pair<std::string, std::vector<UnitSpec>>> dbs = {{"GEN", {}}, {"EXP", {}}, {"ENG", {}}, {"XYZ", {}}};
    // Units are grouped by database but keep the order of the cases within each one. The loop that
    // computes the costs relies on this to find them again.
    for (const Case& c : cases) dbs[c.db].second.push_back(c.unit);
    std::string error;
    ASSERT_EQ(voice.Load(HandVoice(dbs), false, &error), 0) << error;
    // next counts the units already used in each database and first holds the number of its first
    // unit. Unit numbers run on from one database to the next: with 22, 2, 1 and 1 units, first
    // becomes 0, 22, 24, 25.
    int next[4] = {0, 0, 0, 0};
    int first[4] = {0};
    for (int d = 1; d < 4; ++d) first[d] = first[d - 1] + static_cast<int>(dbs[d - 1].second.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must advance for each case in the order in which the units were added. The second
        // expressive case, for instance, gets 22 + 1 = 23.
        const int32_t unit = first[c.db] + next[c.db]++;
        SetTarget(0, c.target, c.mode, c.wordClass);
        EXPECT_EQ(Calc_Target_Cost(unit, channel.get(), 0, c.levels, c.scale, voice.speaker()), c.cost);
    }
}

// Checks the parts of a join separately, then the single-step cost, then the same cost from the
// row function. Keeping distance, divisor and penalty apart shows which part went wrong when a
// total differs.
TEST_F(SelectionCostTest, JoinCostWorkedValues) {
    struct Case {
        const char* name;
        UnitSpec previous;
        UnitSpec current;
        // Free joins have two sources: units that follow one another in the recording, and the
        // second half of the unit whose first half came before. Both expect a distance of 0,
        // without the 65536 that the other rows contain.
        bool currentFollows;  // the current unit is recorded right after the previous one
        bool sameUnit;
        // Selects the current unit's database only; the previous unit is stored in GEN in every
        // case, so a 1 here means that one side of the join is expressive.
        int currentDb;        // 0 GEN, 1 EXP
        uint8_t mode;
        bool voicelessNow, voicelessBefore, otherWord;
        int64_t distance;
        int32_t divisor;
        int32_t penalty;
    };
    const Context k = kTargetA1;
    // Spectral codes 3 -> 5 (distance 200), pitch 100 -> 110 (D = 31206), equal join levels.
    const UnitSpec p{k, 10, {100, 100, 100}, {3, 3, 3}};
    // Differs from p in pitch and spectral code but not in phone or duration. With the weights 10
    // and 10 the distance is 2000 + 312060 + 65536 = 379596. The third weight in the case names
    // leaves no trace in the sums, the join levels being equal.
    const UnitSpec c{k, 10, {110, 110, 110}, {5, 5, 5}};
    // The class sits in the top two bits of the 16-bit code, above the code itself: code 3 with
    // class 1 becomes 16387. The expected distance stays the same, so the class bits must not leak
    // into the spectral difference; they act through the penalty alone.
    auto spectralClass = [](UnitSpec s, int cls) {
        for (auto& code : s.spectral) code = static_cast<int16_t>(code | (cls << 14));
        return s;
    };
    // Replaces the whole boundary byte, levels included. 0x43 is an own right boundary with right
    // level 3, while 0xA0, 0x90 and 0x88 are own left boundaries with left levels 4, 2 and 1. A
    // higher left level is expected to give a larger divisor and a smaller penalty.
    auto position = [](UnitSpec s, uint8_t pos) {
        s.context[5] = pos;
        return s;
    };
    // Changes the phone of the current unit for the second-half cases, where the join lies inside
    // a phone and the two halves may come from different ones.
    auto phone = [](UnitSpec s, uint8_t code) {
        s.context[2] = code;
        return s;
    };
    const Case cases[] = {
        {"recorded neighbours join free", p, c, true, false, 0, 0, false, false, false, 0, 1, 0},
        {"the second half of the same unit joins free", p, c, false, true, 0, 2, false, false, false, 0, 1, 0},
        {"both voiced within a word (10, 10, 5)", p, c, false, false, 0, 0, false, false, false,
         10 * 200 + 10 * 31206 + 65536, 1, 0},
        {"both voiced across words (10, 5, 2)", p, c, false, false, 0, 0, false, false, true,
         10 * 200 + 5 * 31206 + 65536, 1, 0},
        {"voiced after voiceless (10, 5, 2)", p, c, false, false, 0, 0, false, true, false,
         10 * 200 + 5 * 31206 + 65536, 1, 0},
        {"voiceless after voiced (10, 5, 2)", p, c, false, false, 0, 0, true, false, false,
         10 * 200 + 5 * 31206 + 65536, 1, 0},
        {"both voiceless (10, 2, 2)", p, c, false, false, 0, 0, true, true, false, 10 * 200 + 2 * 31206 + 65536, 1, 0},
        {"spectral classes 1 then 0", spectralClass(p, 1), c, false, false, 0, 0, false, false, false,
         10 * 200 + 10 * 31206 + 65536, 1, 100},
        {"spectral classes 0 then 1", p, spectralClass(c, 1), false, false, 0, 0, false, false, false,
         10 * 200 + 10 * 31206 + 65536, 1, 100},
        {"spectral classes 2 then 0", spectralClass(p, 2), c, false, false, 0, 0, false, false, false,
         10 * 200 + 10 * 31206 + 65536, 1, 0},
        {"a boundary on one side only", position(p, 0x43), c, false, false, 0, 0, false, false, false,
         10 * 200 + 10 * 31206 + 65536, 1, 1000},
        {"boundaries on both sides, left level 4: table and divisor 8", position(p, 0x43), position(c, 0xA0), false,
         false, 0, 0, false, false, false, 10 * 200 + 10 * 31206 + 65536, 8, 10},
        {"left level 2: divisor 2", position(p, 0x43), position(c, 0x90), false, false, 0, 0, false, false, false,
         10 * 200 + 10 * 31206 + 65536, 2, 50},
        {"left level 1: divisor 1", position(p, 0x43), position(c, 0x88), false, false, 0, 0, false, false, false,
         10 * 200 + 10 * 31206 + 65536, 1, 1000},
        {"one side expressive", p, c, false, false, 1, 0, false, false, false, 10 * 200 + 10 * 31206 + 65536, 1, 2000},
        {"second half of another unit of the same phone", p, c, false, false, 0, 2, false, false, false,
         10 * 200 + 10 * 31206 + 65536, 1, 5},
        {"second half, phones of one group", p, phone(c, kPhoneA0), false, false, 0, 2, false, false, false,
         10 * 200 + 10 * 31206 + 65536, 1, 25},
        {"second half, phones of two groups", p, phone(c, kPhoneE1), false, false, 0, 2, false, false, false,
         10 * 200 + 10 * 31206 + 65536, 1, 1005},
        {"second half ignores the boundary bits", position(p, 0x43), c, false, false, 0, 2, false, false, false,
         10 * 200 + 10 * 31206 + 65536, 1, 5},
    };
    // Per case: the previous unit, then the current one (unless it is the same).
    std::vector<std::pair<std::string, std::vector<UnitSpec>>> dbs = {{"GEN", {}}, {"EXP", {}}};
    // Positions within a database, not yet unit numbers of the voice: the number of an EXP unit
    // depends on the final size of GEN, which is known only after the loop.
    struct Numbers {
        int db0, db1;
        bool inExp;
    };
    std::vector<Numbers> at;
    for (const Case& x : cases) {
        UnitSpec prev = x.previous;
        // The flag in byte 6 says that the next unit was recorded right after this one. Adjacent
        // numbers are not enough: other cases also store the current unit directly behind the
        // previous one, and they expect a full join cost because the flag is not set.
        if (x.currentFollows) prev.context[6] |= 0x80;
        const int p0 = static_cast<int>(dbs[0].second.size());
        dbs[0].second.push_back(prev);
        int cur = p0;
        // For the same unit nothing is added and both sides share one number, which is what makes
        // the second half a continuation of the first.
        if (!x.sameUnit) {
            cur = static_cast<int>(dbs[x.currentDb].second.size());
            dbs[x.currentDb].second.push_back(x.current);
        }
        at.push_back({p0, cur, x.currentDb == 1});
    }
    std::string error;
    ASSERT_EQ(voice.Load(HandVoice(dbs), false, &error), 0) << error;
    // Can be taken only now that GEN is complete; adding a unit to GEN later would shift every EXP
    // number.
    const int expFirst = static_cast<int>(dbs[0].second.size());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& x = cases[i];
        SCOPED_TRACE(x.name);
        const int32_t prev = at[i].db0;
        const int32_t cur = at[i].inExp ? expFirst + at[i].db1 : at[i].db1;
        SelectionWork& w = channel->selection;
        // A second half follows its own first half.
        w.targets[0] = UnitTarget{0, 0, 0, 0, static_cast<uint8_t>(x.mode == 2 ? 1 : 0),
                                  static_cast<uint8_t>(x.voicelessBefore)};
        // A different word index is enough to make this a join across words. The test sets no
        // phrase; the two targets are what it fills in on the channel.
        w.targets[1] = UnitTarget{static_cast<uint8_t>(x.otherWord ? 1 : 0), 0, 0, 0, x.mode,
                                  static_cast<uint8_t>(x.voicelessNow)};
        const JoinCost join = Calc_Join_Cost(cur, prev, 1, channel.get(), voice.speaker());
        EXPECT_EQ(join.distance, x.distance);
        EXPECT_EQ(join.divisor, x.divisor);
        EXPECT_EQ(join.penalty, x.penalty);
        // The division drops the remainder before the penalty is added. With divisor 8 and penalty
        // 10 that is 379596 / 8 = 47449, plus 327680, together 375129.
        EXPECT_EQ(Join_Step_Cost(join), x.distance / x.divisor + 32768 * static_cast<int64_t>(x.penalty));
        // A Viterbi step's row of joins gives the same costs, plus the unit's own cost
        // and each path's.
        const int32_t prevUnits[] = {prev, cur};
        const int64_t paths[] = {7, 11};
        int64_t row[2] = {};
        // The 1000 is the unit's own cost, added to both entries. For a free join row[0] is
        // therefore 1000 + 0 + 7 = 1007.
        Join_Step_Costs(cur, prevUnits, 2, 1, channel.get(), voice.speaker(), 1000, paths, row);
        EXPECT_EQ(row[0], 1000 + Join_Step_Cost(join) + 7);
        EXPECT_EQ(row[1], 1000 + Join_Step_Cost(Calc_Join_Cost(cur, cur, 1, channel.get(), voice.speaker())) + 11);
    }
}

// The contour's twelve values are spread over the voiced part of a syllable by duration. Z takes
// 1000 of 4000, a quarter, so it covers indices 0 to 2 and A0 covers 3 to 11. K is voiceless and
// takes no share, which leaves the whole contour to A1.
TEST_F(SelectionCostTest, TargetProsodyLevelsFollowTheSyllable) {
    // Word K A1 Z A0: syllables (K A1) and (Z A0), contours 100..111 and 200..211.
    const std::vector<Context> contexts = {
        {F, F, kPhoneK, kPhoneA1, kPhoneZ, 0xA0, 0},
        {F, kPhoneK, kPhoneA1, kPhoneZ, kPhoneA0, 0x20, 0},
        {kPhoneK, kPhoneA1, kPhoneZ, kPhoneA0, F, 0x05, 0},
        {kPhoneA1, kPhoneZ, kPhoneA0, F, F, 0x45, 0},
    };
    // The phone comes first here, whereas UnitTarget puts the syllable before it; the loop below
    // reorders them.
    struct TargetSpec {
        uint8_t phone, syllable, ordinal, mode;
    };
    struct Case {
        const char* name;
        std::vector<int16_t> durations;
        std::vector<TargetSpec> targets;
        int which;
        TargetLevels levels;
    };
    const std::vector<TargetSpec> whole = {{0, 0, 0, 0}, {1, 0, 1, 0}, {2, 1, 2, 0}, {3, 1, 3, 0}};
    // The two halves of A1 share phone 1 but have ordinals of their own, so later ordinals move up
    // by one. They split the contour into indices 0 to 5 and 6 to 11.
    const std::vector<TargetSpec> halves = {{0, 0, 0, 0}, {1, 0, 1, 1}, {1, 0, 2, 2}, {2, 1, 3, 0}, {3, 1, 4, 0}};
    const std::vector<int16_t> d = {1000, 2000, 1000, 3000};
    // A duration level is the duration over 50, rounded to the nearest: 1024 gives 20 and 1025
    // gives 21. Both halves of A1 expect 40, the level of the full 2000. In the last case the
    // target names syllable 2 of a word that has syllables 0 and 1, so the pitch levels are 0
    // while the duration level is still found.
    const Case cases[] = {
        {"voiceless onset: start and end at the syllable's start", d, whole, 0, {20, 100, 100}},
        {"vowel after a voiceless onset spans the syllable", d, whole, 1, {40, 100, 111}},
        {"voiced onset covers its share", d, whole, 2, {20, 200, 202}},
        {"nucleus after a voiced onset", d, whole, 3, {60, 203, 211}},
        {"first half: half the duration", d, halves, 1, {40, 100, 105}},
        {"second half", d, halves, 2, {40, 106, 111}},
        {"duration remainder 24 rounds down", {1024, 2000, 1000, 3000}, whole, 0, {20, 100, 100}},
        {"duration remainder 25 rounds up", {1025, 2000, 1000, 3000}, whole, 0, {21, 100, 100}},
        {"no syllable covers the phone", d, {{0, 2, 0, 0}}, 0, {20, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qxdata::CorpusSentence s;
        qxdata::CorpusWord w;
        for (const Context& x : contexts) {
            w.phones.push_back(x[2]);
            w.contexts.push_back(x);
        }
        w.durations = c.durations;
        // Two phones for each syllable; the counts must add up to the number of phones and match
        // the number of contours.
        w.syllablePhones = {2, 2};
        w.contours = {Ramp(100), Ramp(200)};
        s.words.push_back(w);
        channel.SetPhrase(s);
        SelectionWork& sw = channel->selection;
        for (size_t i = 0; i < c.targets.size(); ++i) {
            const TargetSpec& t = c.targets[i];
            sw.targets[i] = UnitTarget{0, t.syllable, t.phone, t.ordinal, t.mode,
                                       static_cast<uint8_t>(PhoneProperties(contexts[t.phone][2]).voiced ? 0 : 1)};
        }
        sw.targetCount = static_cast<int32_t>(c.targets.size());
        SentenceWord& word = channel->sentence->words[0];
        // The word points into the channel's own target array, not at a copy, and needs its own
        // count besides the one in the selection work.
        word.targets = sw.targets;
        word.targetCount = static_cast<int16_t>(c.targets.size());
        const TargetLevels got = Target_Prosody_Levels(c.which, channel.get());
        EXPECT_EQ(got.duration, c.levels.duration);
        EXPECT_EQ(got.pitchStart, c.levels.pitchStart);
        EXPECT_EQ(got.pitchEnd, c.levels.pitchEnd);
    }
}

// Negative duration and pitch must both come out as 0. The 300s fill indices 1 to 11, so a
// pitchEnd other than 0 would show that the end was read from beyond the first contour value.
TEST_F(SelectionCostTest, ContourValuesAreClampedToLevels) {
    qxdata::CorpusSentence s = qxdata::DescribePhrase({{kPhoneA1}});
    s.words[0].contours[0].fill(300);
    s.words[0].contours[0][0] = -5;
    s.words[0].durations[0] = -40;
    channel.SetPhrase(s);
    SelectionWork& sw = channel->selection;
    sw.targets[0] = UnitTarget{0, 0, 0, 0, 0, 0};
    sw.targetCount = 1;
    channel->sentence->words[0].targets = sw.targets;
    channel->sentence->words[0].targetCount = 1;
    const TargetLevels got = Target_Prosody_Levels(0, channel.get());
    EXPECT_EQ(got.duration, 0);
    EXPECT_EQ(got.pitchStart, 0);  // -5
    EXPECT_EQ(got.pitchEnd, 0);    // no voiced duration at all: a = b = 0
}

// Context match over a recorded stretch: units 0-5 follow one another in the
// recording; unit 6 stands alone.
TEST_F(SelectionCostTest, ContextMatchCountsTheRecordedStretch) {
    std::vector<UnitSpec> units;
    const uint8_t phones[] = {kPhoneM, kPhoneA1, kPhoneR, kPhoneK, kPhoneA0, kPhoneZ, kPhoneS};
    for (int i = 0; i < 7; ++i) {
        // Units 0 to 4 are marked as having a recorded follower. Unit 5 is not, so the stretch
        // ends there even though unit 6 has the next number.
        Context c = {F, F, phones[i], F, F, 0, static_cast<uint8_t>(i < 5 ? 0x80 : 0)};
        units.push_back({c});
    }
    std::string error;
    ASSERT_EQ(voice.Load(HandVoice({{"GEN", units}}), false, &error), 0) << error;
    const TIB_fixed* speaker = voice.speaker();
    auto classOf = [&](int unit) { return speaker->unitIndex.classOfUnit[unit]; };

    // A position offers two things to match against: unit numbers for targets to the left of the
    // one examined, classes for targets to its right.
    struct PositionSpec {
        uint8_t mode;
        std::vector<int32_t> units;    // candidate units (earlier targets)
        std::vector<int32_t> classUnits;  // units whose classes the position holds (later targets)
    };
    struct Case {
        const char* name;
        std::vector<PositionSpec> targets;
        int which;
        int32_t candidate;
        int length, weight, rightMatch;
    };
    // Whole phones weigh 2 and halves 1. In the second case the left sum is 2 and the right sum is
    // 1 + 2 = 3; halved separately they give 1 and 1, plus 1 for covering the phrase. In the fifth
    // case the left walk finds unit 1 and the right walk units 3 and 4, so the length is 4 and the
    // weight the smaller of 1 and 2.
    const Case cases[] = {
        {"the whole phrase: V = n, W = left / 2 + right / 2 + 1",
         {{0, {0}, {0}}, {0, {1}, {1}}, {0, {2}, {2}}}, 1, 1, 3, 1 + 1 + 1, 1},
        {"halves weigh 1: sums taken apart",
         {{0, {0}, {0}}, {1, {1}, {1}}, {2, {1}, {1}}, {0, {2}, {2}}}, 1, 1, 4, 1 + 1 + 1, 2},
        {"first target: W = right sum / 2", {{0, {}, {}}, {0, {}, {2}}, {0, {}, {4}}}, 0, 1, 2, 1, 1},
        {"last target: W = left sum / 2", {{0, {}, {}}, {0, {1}, {}}, {0, {}, {}}}, 2, 2, 2, 1, 0},
        {"both walks stop early: the smaller half",
         {{0, {5}, {}}, {0, {1}, {}}, {0, {}, {}}, {0, {}, {3}}, {0, {}, {4}}, {0, {}, {6}}}, 2, 2, 4, 1, 2},
        {"a unit outside the stretch matches itself only", {{0, {}, {}}, {0, {}, {}}}, 0, 6, 1, 0, 0},
        {"the right walk stops at the end of the stretch", {{0, {4}, {}}, {0, {}, {}}, {0, {}, {6}}}, 1, 5, 2, 0, 0},
        {"the left walk never steps before unit 0", {{0, {}, {}}, {0, {}, {}}}, 1, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionWork& w = channel->selection;
        w.targetCount = static_cast<int32_t>(c.targets.size());
        uint8_t phone = 0;  // the two halves of a phone share its index
        for (size_t i = 0; i < c.targets.size(); ++i) {
            const PositionSpec& p = c.targets[i];
            // A second half keeps the index of the first half before it; the test on i keeps the
            // first target at index 0.
            if (i > 0 && p.mode != kSecondHalf) ++phone;
            w.targets[i] = UnitTarget{0, 0, phone, 0, p.mode, 0};
            LatticePosition& pos = w.positions[i];
            // Both counts are written even when they are zero, because the positions are reused
            // and still hold the entries of the case before.
            pos.unitCount = static_cast<int16_t>(p.units.size());
            for (size_t k = 0; k < p.units.size(); ++k) pos.units[k] = p.units[k];
            pos.classCount = static_cast<int16_t>(p.classUnits.size());
            for (size_t k = 0; k < p.classUnits.size(); ++k) pos.classes[k] = classOf(p.classUnits[k]);
        }
        channel->candidatePointers[0]->number = c.candidate;
        w.candidatesMade = 1;
        ASSERT_EQ(Calc_Context_Match(c.which, channel.get(), speaker), 1);
        const UnitCandidate& r = *channel->candidatePointers[0];
        EXPECT_EQ(r.matchLength, c.length);
        EXPECT_EQ(r.matchWeight, c.weight);
        EXPECT_EQ(r.rightMatch, c.rightMatch);
        // The key is negative so that an ascending sort puts the best match first. Weight comes
        // before length as long as lengths stay below 100: weight 3 and length 3 give -303, ahead
        // of weight 1 and length 4 with -104.
        EXPECT_EQ(r.sortKey, -100 * c.weight - c.length);
    }
}

TEST_F(SelectionCostTest, ContextMatchSortsLongerWeightedMatchesFirst) {
    std::vector<UnitSpec> units;
    // The last unit claims a follower that the speaker does not have.
    for (int i = 0; i < 6; ++i) units.push_back({{F, F, kPhoneA0, F, F, 0, 0x80}});
    std::string error;
    ASSERT_EQ(voice.Load(HandVoice({{"GEN", units}}), false, &error), 0) << error;
    const TIB_fixed* speaker = voice.speaker();
    SelectionWork& w = channel->selection;
    w.targetCount = 3;
    for (int i = 0; i < 3; ++i) {
        w.targets[i] = UnitTarget{0, 0, static_cast<uint8_t>(i), 0, 0, 0};
        // Target 0 has nothing to its left, so no position needs candidate units; the classes
        // alone decide the match.
        w.positions[i].unitCount = 0;
        w.positions[i].classCount = 1;
        w.positions[i].classes[0] = speaker->unitIndex.classOfUnit[0];  // every unit has this class
    }
    // Candidates of target 0: unit 3 runs on to unit 5 (V 3), unit 4 to unit 5 (V 2),
    // unit 5 is the speaker's last unit (V 1).
    const int32_t candidates[] = {5, 3, 4};
    for (int k = 0; k < 3; ++k) channel->candidatePointers[k]->number = candidates[k];
    w.candidatesMade = 3;
    Calc_Context_Match(0, channel.get(), speaker);
    EXPECT_EQ(channel->candidatePointers[0]->number, 3);
    EXPECT_EQ(channel->candidatePointers[1]->number, 4);
    EXPECT_EQ(channel->candidatePointers[2]->number, 5);
}

}  // namespace
