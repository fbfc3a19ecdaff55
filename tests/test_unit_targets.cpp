// Unit targets and their classes: whole phone or two halves, the boundary-level
// alternatives, the half-phone back-off, the hand-over of classes and the limits of
// the work areas.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "backend/unit_selection.h"
#include "backend/unit_keys.h"
#include "backend/unit_targets.h"
#include "engine/records.h"
#include "selection_fixture.h"

using namespace qxtest;

namespace {

constexpr uint8_t F = kMarkerF;
constexpr uint8_t G = kMarkerG;
constexpr uint8_t K = kMarkerK;

std::vector<UnitSpec> Copies(const Context& c, int n) {
    std::vector<UnitSpec> units;
    for (int i = 0; i < n; ++i) units.push_back({c, static_cast<uint8_t>(10 + i)});
    return units;
}

std::vector<UnitSpec> Join(std::vector<UnitSpec> a, const std::vector<UnitSpec>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class UnitTargetTest : public ::testing::Test {
protected:
    void LoadUnits(const std::vector<UnitSpec>& units, const std::vector<UnitSpec>& expressive = {}) {
        std::vector<std::pair<std::string, std::vector<UnitSpec>>> dbs = {{"GEN", units}};
        if (!expressive.empty()) dbs.push_back({"EXP", expressive});
        std::string error;
        ASSERT_EQ(voice.Load(HandVoice(dbs), false, &error), 0) << error;
    }
    int32_t ClassOf(int unit) const { return voice.speaker()->unitIndex.classOfUnit[unit]; }
    SelectionWork& Work() { return channel->selection; }
    std::vector<int32_t> Classes(int target) {
        const LatticePosition& p = Work().positions[target];
        return std::vector<int32_t>(p.classes, p.classes + p.classCount);
    }
    std::vector<int> Modes() {
        std::vector<int> modes;
        for (int t = 0; t < Work().targetCount; ++t) modes.push_back(Work().targets[t].phoneMode);
        return modes;
    }
    SelectionVoice voice;
    SelectionChannel channel;
};

// The phrase M A1 R as one word: left level 4 on M and A1, right level 5 on A1 and R.
const Context kM = {F, F, kPhoneM, kPhoneA1, kPhoneR, 0xA0, 0};
const Context kA = {F, kPhoneM, kPhoneA1, kPhoneR, F, 0x25, 0};
const Context kR = {kPhoneM, kPhoneA1, kPhoneR, F, F, 0x45, 0};

TEST_F(UnitTargetTest, ExactClassSizeDecidesWholeOrHalves) {
    struct Case {
        const char* name;
        int units;
        uint8_t wordClass;
        std::vector<int> modes;
    };
    const Case cases[] = {
        {"12 units: whole phone", 12, 0, {0, 0, 0}},
        {"10 units: whole phone", 10, 0, {0, 0, 0}},
        {"9 units: two halves", 9, 0, {0, 1, 2, 0}},
        {"5 units: two halves", 5, 0, {0, 1, 2, 0}},
        {"5 units of a split number: whole phone", 5, 8, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadUnits(Join(Join(Copies(kM, 12), Copies(kA, c.units)), Copies(kR, 12)));
        channel.SetPhrase(HandWord({kM, kA, kR}, {900, 1500, 900}, {3}), c.wordClass);
        EXPECT_EQ(Build_Unit_Targets(channel.get(), voice.speaker()), static_cast<int>(c.modes.size()));
        EXPECT_EQ(Modes(), c.modes);
        EXPECT_EQ(channel->sentence->words[0].targetCount, static_cast<int>(c.modes.size()));
        // The A1 target (or its first half) holds the exact class among the
        // must-keep classes its own context found: alone for a whole phone.
        const LatticePosition& p = Work().positions[1];
        ASSERT_GE(p.mustKeepCount, 1);
        EXPECT_NE(std::find(p.classes, p.classes + p.mustKeepCount, ClassOf(12)), p.classes + p.mustKeepCount);
        if (c.modes.size() == 3) {
            EXPECT_EQ(p.mustKeepCount, 1);
        }
    }
}

TEST_F(UnitTargetTest, TargetBytesNameWordSyllablePhoneOrdinalAndVoicing) {
    // Words "S A1" and "M A0 T": S A1 and T have 12 units, M and A0 none of their own.
    const Context s = {F, F, kPhoneS, kPhoneA1, kPhoneM, 0xA0, 0};
    const Context a1 = {F, kPhoneS, kPhoneA1, kPhoneM, kPhoneA0, 0x21, 0};
    const Context m = {kPhoneS, kPhoneA1, kPhoneM, kPhoneA0, kPhoneT, 0x88, 0};
    const Context a0 = {kPhoneA1, kPhoneM, kPhoneA0, kPhoneT, F, 0x0D, 0};
    const Context t = {kPhoneM, kPhoneA0, kPhoneT, F, F, 0x45, 0};
    LoadUnits(Join(Join(Copies(s, 12), Copies(a1, 12)), Copies(t, 12)));
    qxdata::CorpusSentence phrase = HandWord({s, a1}, {900, 1500}, {2});
    phrase.words.push_back(HandWord({m, a0, t}, {900, 1500, 900}, {1, 2}).words[0]);
    channel.SetPhrase(phrase);
    ASSERT_EQ(Build_Unit_Targets(channel.get(), voice.speaker()), 7);
    struct Expected {
        uint8_t word, syllable, phone, ordinal, mode, voiceless;
    };
    const Expected expected[] = {
        {0, 0, 0, 0, 0, 1}, {0, 0, 1, 1, 0, 0},                      // S, A1
        {1, 0, 0, 0, 1, 0}, {1, 0, 0, 1, 2, 0},                      // M in halves
        {1, 1, 1, 2, 1, 0}, {1, 1, 1, 3, 2, 0}, {1, 1, 2, 4, 0, 1},  // A0 in halves, T
    };
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const UnitTarget& x = Work().targets[i];
        EXPECT_EQ(x.word, expected[i].word);
        EXPECT_EQ(x.syllable, expected[i].syllable);
        EXPECT_EQ(x.phone, expected[i].phone);
        EXPECT_EQ(x.ordinal, expected[i].ordinal);
        EXPECT_EQ(x.phoneMode, expected[i].mode);
        EXPECT_EQ(x.voiceless, expected[i].voiceless);
    }
    EXPECT_EQ(channel->sentence->words[0].targets, &Work().targets[0]);
    EXPECT_EQ(channel->sentence->words[0].targetCount, 2);
    EXPECT_EQ(channel->sentence->words[1].targets, &Work().targets[2]);
    EXPECT_EQ(channel->sentence->words[1].targetCount, 5);
}

TEST_F(UnitTargetTest, PhoneWithoutDurationGetsNoTarget) {
    LoadUnits(Join(Join(Copies(kM, 12), Copies(kA, 12)), Copies(kR, 12)));
    channel.SetPhrase(HandWord({kM, kA, kR}, {900, 0, 900}, {3}));
    EXPECT_EQ(Build_Unit_Targets(channel.get(), voice.speaker()), 2);
    EXPECT_EQ(Work().targets[0].phone, 0);
    EXPECT_EQ(Work().targets[1].phone, 2);
    EXPECT_EQ(Work().targets[1].ordinal, 1);
    channel.SetPhrase(HandWord({kM, kA, kR}, {0, -5, 0}, {3}));
    EXPECT_EQ(Build_Unit_Targets(channel.get(), voice.speaker()), 0);
    EXPECT_EQ(Work().targetCount, 0);
}

// A1 as the first phone of a word after a 'K' boundary: left level 3. The speaker
// has 12 units of A1 in one context that only some boundary alternatives reach.
TEST_F(UnitTargetTest, BoundaryAlternativesReachRelatedLevels) {
    struct Case {
        const char* name;
        uint8_t targetPosition;
        Context unit;
        bool whole;  // found on the context's side of level 2: accepted as a whole phone
    };
    const Context kAfterK = {K, kPhoneM, kPhoneA1, kPhoneR, F, 0, 0};
    auto at = [&](uint8_t position, uint8_t left = kPhoneM, uint8_t left2 = K) {
        Context c = kAfterK;
        c[0] = left2;
        c[1] = left;
        c[5] = position;
        return c;
    };
    const Case cases[] = {
        {"bit clear: level 4 is tried", 0x18, at(0x20), true},
        {"bit clear: level 2 is tried", 0x18, at(0x10), true},
        {"bit clear: level 1 is tried but lies across level 2", 0x18, at(0x08), false},
        {"bit set: level 4 with the phone 'G' on the left", 0x98, at(0xA0, G, G), true},
        {"bit set: level 4 keeps no other left phone", 0x98, at(0xA0), false},
        {"bit set: level 2 is not an alternative", 0x98, at(0x90), false},
        {"the context itself", 0x98, at(0x98), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadUnits(Copies(c.unit, 12));
        channel.SetPhrase(HandWord({at(c.targetPosition)}, {1500}, {1}));
        ASSERT_GT(Build_Unit_Targets(channel.get(), voice.speaker()), 0);
        EXPECT_EQ(Work().targetCount, c.whole ? 1 : 2);
        // Whatever the search found is used: as the whole phone's class, or handed
        // over to the halves, which rank it first.
        EXPECT_EQ(Work().positions[0].classes[0], ClassOf(0));
    }
}

TEST_F(UnitTargetTest, MarkupBreakKeepsTheLevelOnItsSide) {
    // Left level 3 after a markup break (break adjustment 10): the alternative 1 is
    // not tried for the first half, but the second half may take it.
    const Context target = {K, kPhoneM, kPhoneA1, kPhoneR, F, 0x18, 0};
    Context unit = target;
    unit[5] = 0x08;
    LoadUnits(Copies(unit, 12));
    qxdata::CorpusSentence phrase = HandWord({target}, {1500}, {1});
    channel.SetPhrase(phrase);
    channel->sentence->words[0].breakAdjust[0] = 10;
    ASSERT_EQ(Build_Unit_Targets(channel.get(), voice.speaker()), 2);
    // Both halves get the class through the back-off, but only the second half
    // reaches it through the alternative context, which ranks it among the others.
    EXPECT_EQ(Work().savedCount, 0);
    channel->sentence->words[0].breakAdjust[0] = 0;
    ASSERT_EQ(Build_Unit_Targets(channel.get(), voice.speaker()), 2);
    EXPECT_EQ(Work().savedCount, 1);
    EXPECT_EQ(Work().saved[0], ClassOf(0));
}

TEST_F(UnitTargetTest, HalfPhoneBackoffFloorsByMode) {
    struct Case {
        const char* name;
        std::vector<UnitSpec> units;
        int mode;
        int written;
    };
    // The target: first half of A1 between M and R.
    const Context a0 = {F, kPhoneM, kPhoneA0, kPhoneR, F, 0x25, 0};  // same group, same left: 5 key bytes
    const Context s = {F, F, kPhoneS, F, F, 0, 0};
    const Context t = {F, F, kPhoneT, F, F, 0, 0};
    const Case cases[] = {
        {"own search: down to length 0, every class of the side", Join(Copies(s, 3), Copies(t, 3)), 1, 2},
        {"alternative context: nothing within 5 bytes", Join(Copies(s, 3), Copies(t, 3)), 0, 0},
        {"added search: nothing within 5 bytes", Join(Copies(s, 3), Copies(t, 3)), 2, 0},
        {"alternative context: a class agreeing on 5 bytes", Join(Copies(a0, 3), Copies(s, 3)), 0, 1},
        {"own search: relaxed until the classes hold 10 units", Join(Copies(a0, 3), Copies(s, 12)), 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadUnits(c.units);
        channel.SetPhrase(HandWord({kA}, {1500}, {1}));
        SelectionWork& w = Work();
        w.targets[0] = UnitTarget{0, 0, 0, 0, kFirstHalf, 0};
        w.classWorkCount = 0;
        w.savedCount = 0;
        int32_t out[kBackoffRankedClasses];
        EXPECT_EQ(Backoff_HalfPhone_Search(kA.data(), out, 0, channel.get(), voice.speaker(), c.mode), c.written);
    }
}

TEST_F(UnitTargetTest, ClassRankWeighsTheDifferingKeyBytes) {
    // Classes of A1 that differ from the context M A1 R (left 4, right 5) in one way.
    const Context exact = kA;
    Context otherRight = kA;
    otherRight[3] = kPhoneL;  // right class, and in the side-1 key the right manner stays
    Context otherPosition = kA;
    otherPosition[5] = 0x24;
    LoadUnits({{exact}, {otherRight}, {otherPosition}});
    uint8_t key5[5], key11[11];
    Make_Class_Key(kA.data(), key5);
    Make_HalfPhone_Key(key5, key11, 1);
    struct Case {
        const char* name;
        int unit;
        int side;
        int32_t rank;
    };
    const Case cases[] = {
        {"the context's own class", 0, 0, 0},
        {"other right phone, whole phone: byte 2", 1, 0, 40},
        {"other right phone, side 1: bytes 2 and key byte 8 is the left class", 1, 1, 40},
        {"other right level, whole phone: byte 3", 2, 0, 10},
        // Side 1 key: byte 9 (right level) differs.
        {"other right level, side 1", 2, 1, 10 + 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Class_Rank(ClassOf(c.unit), key5, c.side ? key11 : nullptr, c.side, voice.speaker()), c.rank);
    }
    EXPECT_EQ(Class_Rank(-1, key5, nullptr, 0, voice.speaker()), INT32_MAX);
    EXPECT_EQ(Class_Rank(voice.speaker()->unitIndex.classes.classCount, key5, nullptr, 0, voice.speaker()), INT32_MAX);
}

TEST_F(UnitTargetTest, RankingKeepsTheBestClassesWithinTheLimits) {
    // Twelve classes of A1 with different left phones, two units each, plus the exact class.
    const uint8_t lefts[] = {kPhoneN, kPhoneL, kPhoneP, kPhoneT, kPhoneK, kPhoneS,
                             kPhoneF, kPhoneB, kPhoneD, kPhoneG, kPhoneZ, kPhoneV};
    std::vector<UnitSpec> units = Copies(kA, 2);
    for (uint8_t l : lefts) {
        Context c = kA;
        c[1] = l;
        units = Join(units, Copies(c, 2));
    }
    LoadUnits(units);
    std::vector<int32_t> list;
    for (int u = 0; u < static_cast<int>(units.size()); u += 2) list.push_back(ClassOf(u));
    struct Case {
        const char* name;
        int limit, unitLimit, kept;
    };
    const Case cases[] = {
        {"all fit: unchanged", 30, 10000, 13},
        {"class limit", 4, 10000, 4},
        {"unit limit: the class that passes it is still taken", 30, 5, 3},
        {"the first class is always taken", 30, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int32_t> work = list;
        std::reverse(work.begin(), work.end());
        const int kept = Collect_Phone_Units(c.limit, c.unitLimit, work.data(), static_cast<int>(work.size()),
                                             kA.data(), channel.get(), voice.speaker());
        EXPECT_EQ(kept, c.kept);
        if (kept < static_cast<int>(list.size())) {
            // Ranked: the exact class first (rank 0), then classes differing in byte 0 only.
            EXPECT_EQ(work[0], ClassOf(0));
        }
    }
}

TEST_F(UnitTargetTest, FailedWholePhoneHandsItsClassesToTheHalves) {
    // The exact class has 5 units: the whole phone fails and hands it over.
    std::vector<UnitSpec> units = Copies(kA, 5);
    for (int i = 0; i < 40; ++i) {
        Context c = kA;
        c[3] = static_cast<uint8_t>(i % 2 ? kPhoneL : kPhoneN);
        c[4] = static_cast<uint8_t>(kPhoneA0 + i / 2 % 20);
        units.push_back({c});
    }
    LoadUnits(units);
    channel.SetPhrase(HandWord({kA}, {1500}, {1}));
    ASSERT_EQ(Build_Unit_Targets(channel.get(), voice.speaker()), 2);
    EXPECT_EQ(Work().savedCount, 1);
    EXPECT_EQ(Work().saved[0], ClassOf(0));
    for (int t = 0; t < 2; ++t) {
        SCOPED_TRACE(t);
        const std::vector<int32_t> classes = Classes(t);
        EXPECT_NE(std::find(classes.begin(), classes.end(), ClassOf(0)), classes.end());
        EXPECT_LE(classes.size(), static_cast<size_t>(kMaxHalfPositionClasses));
    }
}

TEST_F(UnitTargetTest, SavedClassesRankFirstAndKeepTheirPlace) {
    // Classes of A1 with other left phones; the saved one differs most from the context.
    const uint8_t lefts[] = {kPhoneM, kPhoneN, kPhoneL, kPhoneR, kPhoneP, kPhoneT};
    std::vector<UnitSpec> units;
    for (uint8_t l : lefts) {
        Context c = kA;
        c[1] = l;
        units.push_back({c});
    }
    LoadUnits(units);
    SelectionWork& w = Work();
    w.targets[0] = UnitTarget{0, 0, 0, 0, kFirstHalf, 0};
    for (int i = 0; i < 6; ++i) w.classWork[i] = ClassOf(i);
    w.classWorkCount = 6;
    w.saved[0] = ClassOf(5);  // left T: the worst rank against M A1 R
    w.savedCount = 1;
    int32_t out[1];
    ASSERT_EQ(Collect_HalfPhone_Units(1, 10000, out, kA.data(), 1, w.classWork, 6, channel.get(), voice.speaker()), 1);
    EXPECT_EQ(out[0], ClassOf(5));
    // The saved class moved to its index in the saved list.
    EXPECT_EQ(w.classWork[0], ClassOf(5));
    EXPECT_EQ(w.classWork[5], ClassOf(0));
    // Without it, the context's own class wins.
    w.savedCount = 0;
    ASSERT_EQ(Collect_HalfPhone_Units(1, 10000, out, kA.data(), 1, w.classWork, 6, channel.get(), voice.speaker()), 1);
    EXPECT_EQ(out[0], ClassOf(0));
    // A saved index beyond the work list's count moves nothing.
    w.saved[0] = ClassOf(0);
    w.saved[1] = ClassOf(1);
    w.savedCount = 2;
    w.classWork[0] = ClassOf(1);
    w.classWork[1] = ClassOf(3);  // beyond the count: another phone's leftover
    w.classWorkCount = 1;
    Collect_HalfPhone_Units(1, 10000, out, kA.data(), 1, w.classWork, 1, channel.get(), voice.speaker());
    EXPECT_EQ(w.classWork[0], ClassOf(1));
    EXPECT_EQ(w.classWork[1], ClassOf(3));
}

TEST_F(UnitTargetTest, ExpressiveWordsSearchPlainAndExpressiveClasses) {
    Context plain = kA;
    Context expressive = kA;
    expressive[6] = 63;
    LoadUnits(Copies(plain, 12), Copies(expressive, 3));
    channel.SetPhrase(HandWord({kA}, {1500}, {1}), 12);
    ASSERT_EQ(Build_Unit_Targets(channel.get(), voice.speaker()), 1);
    const std::vector<int32_t> classes = Classes(0);
    EXPECT_EQ(Work().positions[0].mustKeepCount, 1);
    ASSERT_EQ(classes.size(), 2u);
    EXPECT_EQ(classes[0], ClassOf(0));   // the plain search's own class is the must-keep one
    EXPECT_EQ(classes[1], ClassOf(12));  // the expressive class follows
}

TEST_F(UnitTargetTest, PhrasesBeyondTheTargetAreaStopAtItsEnd) {
    // 100 words of 8 phones with no unit of their own context: every phone takes two
    // halves, so the phrase asks for 1600 targets.
    LoadUnits(Copies({F, F, kPhoneS, F, F, 0, 0}, 3));
    qxdata::CorpusSentence phrase;
    for (int w = 0; w < 100; ++w) {
        std::vector<Context> contexts;
        for (int j = 0; j < 8; ++j) contexts.push_back({F, kPhoneM, static_cast<uint8_t>(j % 2 ? kPhoneA1 : kPhoneT), kPhoneR, F, 0x25, 0});
        phrase.words.push_back(HandWord(contexts, std::vector<int16_t>(8, 900), {8}).words[0]);
    }
    channel.SetPhrase(phrase);
    EXPECT_EQ(Build_Unit_Targets(channel.get(), voice.speaker()), kMaxUnitTargets);
    EXPECT_EQ(Work().targetCount, kMaxUnitTargets);
    EXPECT_EQ(Work().targets[kMaxUnitTargets - 1].phoneMode, kSecondHalf);
}

}  // namespace
