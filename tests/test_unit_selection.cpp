// Unit selection on writer-made voices: the units chosen where the best one is known
// by construction, the back-off to half phones, pruning, the merge of half targets,
// usage counting, and the refusal of unreadable records and empty targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "backend/selection_costs.h"
#include "backend/unit_keys.h"
#include "backend/unit_selection.h"
#include "backend/unit_targets.h"
#include "engine/records.h"
#include "selection_fixture.h"

using namespace qxtest;

namespace {

// Builds small voices by hand or from a corpus generator, runs unit selection over phrases, and
// compares the chosen units, modes, costs and counters with values known from how the voice was
// built. A test loads the voice, sets a phrase on the channel, runs the selection or one of its
// stages, and then reads the work area inside the channel. Unit numbers follow the order in which
// units are listed, database after database, so expected numbers are worked out by counting. The
// pruning test fills the work area directly and loads no voice. The last tests also install an
// observer function, which is shared by the whole program and has to be taken out again after use.
constexpr uint8_t F = kMarkerF;

// Each TEST_F starts with its own voice and channel, but the cases looped over inside one test
// share them. Such a loop therefore loads its voice and sets its phrase again for every case that
// needs them.
class UnitSelectionTest : public ::testing::Test {
protected:
    SelectionWork& Work() { return channel->selection; }
    // Takes a voice-wide unit number, so it is only meaningful for a unit of the voice loaded
    // last.
    int32_t ClassOf(int unit) const { return voice.speaker()->unitIndex.classOfUnit[unit]; }
    // Lists the modes of the current targets in order: 0 for a whole phone, 1 for a first half, 2
    // for a second half. The list gets shorter when halves are joined or a target is removed.
    std::vector<int> Modes() {
        std::vector<int> modes;
        for (int t = 0; t < Work().targetCount; ++t) modes.push_back(Work().targets[t].phoneMode);
        return modes;
    }
    SelectionVoice voice;
    SelectionChannel channel;
};

// Phrases whose phones all have distinct class keys, so that each target has a class
// of its own.
qxdata::CorpusSentence DistinctPhrase(int phones, uint32_t seed) {
    qxdata::UnitCorpusOptions o;
    // Tries up to 50 seeds in turn, because a random phrase may well repeat a class key. The
    // result depends only on the arguments, so a test sees the same phrase on each run.
    for (uint32_t s = seed; s < seed + 50; ++s) {
        std::vector<std::vector<uint8_t>> words;
        int n = 0;
        for (const qxdata::CorpusSentence& sentence : qxdata::GenerateTestSentences(o, 20, s))
            for (const qxdata::CorpusWord& w : sentence.words)
                if (n < phones) {
                    // Whole words are taken until the count is reached, so the phrase can come out
                    // longer than asked. With 12 wanted and 11 gathered, a word of four phones
                    // gives 15.
                    words.push_back(w.phones);
                    n += static_cast<int>(w.phones.size());
                }
        // The words come from different sentences and get new neighbours here, so the keys have to
        // be made from the contexts of the joined phrase and not from those of the source
        // sentences.
        qxdata::CorpusSentence phrase = qxdata::DescribePhrase(words);
        std::set<std::vector<uint8_t>> keys;
        bool distinct = true;
        for (const qxdata::CorpusWord& w : phrase.words)
            for (const auto& c : w.contexts) {
                std::vector<uint8_t> key(5);
                Make_Class_Key(c.data(), key.data());
                // insert().second is false for a key already in the set. One repeat makes the
                // whole phrase unfit, and the next seed is tried.
                distinct = distinct && keys.insert(key).second;
            }
        if (distinct) return phrase;
    }
    // An empty sentence means that no seed worked. The caller's check that the contexts are not
    // empty turns this into a test failure.
    return {};
}

// Flattens the words into one list in phrase order. An index into it equals a target index only
// while every phone has exactly one target.
std::vector<Context> ContextsOf(const qxdata::CorpusSentence& s) {
    std::vector<Context> out;
    for (const qxdata::CorpusWord& w : s.words) out.insert(out.end(), w.contexts.begin(), w.contexts.end());
    return out;
}

// For every phone 12 units of its exact context, recorded apart; one of them (at a
// place that moves from phone to phone) has the target's predicted levels, the
// others another duration level or the same levels in a database of another class.
struct BestVoice {
    // The position of a database in this list decides its unit numbers: those of the first start
    // at 0, so an index into its list is also the voice-wide number.
    std::vector<std::pair<std::string, std::vector<UnitSpec>>> databases;
    std::vector<int32_t> best;  // unit number of the best unit of each phone
};

BestVoice MakeBestVoice(const std::vector<Context>& contexts, const std::vector<TargetLevels>& levels,
                        const std::string& mainClass) {
    BestVoice v;
    v.databases = {{mainClass, {}}, {"XYZ", {}}};
    for (size_t i = 0; i < contexts.size(); ++i) {
        const TargetLevels& l = levels[i];
        // Moves the best unit about, so that a selection that simply took the first or last unit
        // would not pass. Phone 0 has it at unit 0, phone 1 at 11 + 1 = 12, phone 2 at 22 + 2 =
        // 24.
        const int bestAt = static_cast<int>(i % 11);
        for (int k = 0; k < 11; ++k) {
            // All eleven units share the pitch levels, which leaves the duration level as the one
            // thing that sets the best apart within this database.
            UnitSpec u{contexts[i], l.duration, {l.pitchStart, l.pitchEnd, l.pitchEnd}};
            if (k == bestAt) {
                // The size is read before the unit is appended below, which makes it the number
                // that unit is about to get.
                v.best.push_back(static_cast<int32_t>(v.databases[0].second.size()));
            } else {
                // Offsets run from 1 to 5, upward for odd k and downward for even k: k = 1 gives
                // +2, k = 4 gives -5. The lower bound of 1 keeps a small level from going negative
                // and wrapping in the uint8_t.
                const int off = 1 + k % 5;
                u.duration = static_cast<uint8_t>(k % 2 ? l.duration + off : std::max(1, l.duration - off));
            }
            v.databases[0].second.push_back(u);
        }
        // Right levels, a database class that costs more (for a main class that
        // costs less itself).
        if (mainClass == "GEN") v.databases[1].second.push_back({contexts[i], l.duration, {l.pitchStart, l.pitchEnd, l.pitchEnd}});
    }
    return v;
}

// Levels every target of the phrase asks for, read with a first voice of plain copies.
std::vector<TargetLevels> PredictedLevels(SelectionVoice& voice, SelectionChannel& channel,
                                          const qxdata::CorpusSentence& phrase, const std::string& mainClass) {
    std::vector<UnitSpec> copies;
    // Twelve units of a context are enough for the phone to stay whole, while five would split it
    // into halves. Each phone thus yields one target, and one set of levels.
    for (const Context& c : ContextsOf(phrase))
        for (int k = 0; k < 12; ++k) copies.push_back({c});
    std::string error;
    // The fatal ASSERT macros return without a value and cannot be used in a function that returns
    // one. A failed load is recorded here and the function goes on.
    EXPECT_EQ(voice.Load(HandVoice({{mainClass, copies}}), false, &error), 0) << error;
    channel.SetPhrase(phrase);
    // Building the targets is enough for reading their levels; no unit has to be chosen yet.
    const int n = Build_Unit_Targets(channel.get(), voice.speaker());
    std::vector<TargetLevels> levels;
    for (int t = 0; t < n; ++t) levels.push_back(Target_Prosody_Levels(t, channel.get()));
    return levels;
}

TEST_F(UnitSelectionTest, SelectsTheBestUnitOfEveryTarget) {
    struct Case {
        const char* name;
        int phones;
        const char* mainClass;
        bool beyond32Bits;  // the path costs leave 32 bits on the way
    };
    // The phone count is a lower bound for the generated phrases. The last case needs both its
    // length and its costlier database class to push the summed path cost past the 32-bit range.
    const Case cases[] = {
        {"one target: the cheapest halved target cost", 1, "GEN", false},
        {"a short phrase", 12, "GEN", false},
        {"a long phrase of costly units", 150, "ENG", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qxdata::CorpusSentence phrase =
            c.phones == 1 ? qxdata::DescribePhrase({{kPhoneA1}}) : DistinctPhrase(c.phones, 3);
        const std::vector<Context> contexts = ContextsOf(phrase);
        ASSERT_FALSE(contexts.empty());
        const std::vector<TargetLevels> levels = PredictedLevels(voice, channel, phrase, c.mainClass);
        // One level set per context shows that no phone was split. Otherwise levels[i] and
        // contexts[i] would speak of different phones in the voice built next.
        ASSERT_EQ(levels.size(), contexts.size());
        const BestVoice v = MakeBestVoice(contexts, levels, c.mainClass);
        std::string error;
        // Replaces the voice of plain copies that the levels were read from. The phrase is then
        // set again, since the channel still holds the targets built with that first voice.
        ASSERT_EQ(voice.Load(HandVoice(v.databases), false, &error), 0) << error;
        channel.SetPhrase(phrase);
        ASSERT_EQ(Select_Units(channel.get(), voice.speaker()), 1);
        EXPECT_EQ(Work().status, kSelectionDone);
        ASSERT_EQ(Work().targetCount, static_cast<int>(contexts.size()));
        for (size_t t = 0; t < contexts.size(); ++t) {
            SCOPED_TRACE(t);
            EXPECT_EQ(Work().targets[t].phoneMode, kWholePhone);
            EXPECT_EQ(Work().chosenUnits[t], v.best[t]);
            ASSERT_NE(Work().records[t], nullptr);
            EXPECT_EQ(Work().records[t]->halfSizes[0], 500);
        }
        const int n = Work().targetCount;
        // bestPath holds a candidate index within the position, not a unit number. The entry of
        // the last target therefore picks the cost of the complete path.
        const int64_t final = Work().pathCosts[n - 1][Work().bestPath[n - 1]];
        // A sum that wrapped around could show up as negative. The next check makes sure that the
        // long case really leaves the 32-bit range and that the others stay inside it.
        EXPECT_GE(final, 0);
        EXPECT_EQ(final > INT32_MAX, c.beyond32Bits);
    }
}

// M A1 R without a unit of A1 between M and R: A1 has 12 units after M before S and
// 12 after P before R. Its first half takes the left context's units, the second
// half the right context's.
TEST_F(UnitSelectionTest, MissingExactContextBacksOffToHalves) {
    const qxdata::CorpusSentence phrase = qxdata::DescribePhrase({{kPhoneM, kPhoneA1, kPhoneR}});
    const std::vector<Context> c = ContextsOf(phrase);
    Context beforeS = c[1];
    // In a context, byte 2 is the phone itself, byte 1 its left neighbour and byte 3 its right
    // one. Each copy changes one neighbour, so neither equals the context M A1 R that the phrase
    // asks for.
    beforeS[3] = kPhoneS;
    Context afterP = c[1];
    afterP[1] = kPhoneP;
    std::vector<UnitSpec> units;
    // The listing order fixes the numbers used below: M has units 0 to 11, A1 before S 12 to 23,
    // A1 after P 24 to 35, and R 36 to 47.
    for (int k = 0; k < 12; ++k) units.push_back({c[0], static_cast<uint8_t>(10 + k)});
    for (int k = 0; k < 12; ++k) units.push_back({beforeS, static_cast<uint8_t>(10 + k)});
    for (int k = 0; k < 12; ++k) units.push_back({afterP, static_cast<uint8_t>(10 + k)});
    for (int k = 0; k < 12; ++k) units.push_back({c[2], static_cast<uint8_t>(10 + k)});
    std::string error;
    ASSERT_EQ(voice.Load(HandVoice({{"GEN", units}}), false, &error), 0) << error;
    channel.SetPhrase(phrase);

    // Three phones give four targets because A1 is split in two.
    ASSERT_EQ(Build_Unit_Targets(channel.get(), voice.speaker()), 4);
    EXPECT_EQ(Modes(), (std::vector<int>{0, 1, 2, 0}));
    // The own context's search reached each side's class first.
    EXPECT_EQ(Work().positions[1].classes[0], ClassOf(12));
    EXPECT_EQ(Work().positions[2].classes[0], ClassOf(24));

    // Select_Units must arrive at the same four targets as the separate build above, and the
    // halves must not be joined, as they come from different units.
    ASSERT_EQ(Select_Units(channel.get(), voice.speaker()), 1);
    ASSERT_EQ(Work().targetCount, 4);
    EXPECT_EQ(Modes(), (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(ClassOf(Work().chosenUnits[1]), ClassOf(12));
    EXPECT_EQ(ClassOf(Work().chosenUnits[2]), ClassOf(24));
    // Two units mean two records, so each half has to point to a record of its own.
    EXPECT_NE(Work().records[1], Work().records[2]);
}

TEST_F(UnitSelectionTest, HalvesOfOneUnitMergeIntoAWholePhone) {
    const qxdata::CorpusSentence phrase = qxdata::DescribePhrase({{kPhoneM, kPhoneA1, kPhoneR}});
    const std::vector<Context> c = ContextsOf(phrase);
    std::vector<UnitSpec> units;
    for (int k = 0; k < 12; ++k) units.push_back({c[0], static_cast<uint8_t>(10 + k)});
    // These are units 12 to 16, with M before them at 0 to 11 and R after them from 17. Both
    // halves draw on the same five units and so can settle on the same one.
    for (int k = 0; k < 5; ++k) units.push_back({c[1], static_cast<uint8_t>(20 + 5 * k)});  // too few: halves
    for (int k = 0; k < 12; ++k) units.push_back({c[2], static_cast<uint8_t>(10 + k)});
    std::string error;
    ASSERT_EQ(voice.Load(HandVoice({{"GEN", units}}), true, &error), 0) << error;
    channel.SetPhrase(phrase);
    ASSERT_EQ(Select_Units(channel.get(), voice.speaker()), 1);
    // Four targets were built, and joining the two halves of A1 leaves three.
    ASSERT_EQ(Work().targetCount, 3);
    EXPECT_EQ(Modes(), (std::vector<int>{0, 0, 0}));
    const int32_t a1 = Work().chosenUnits[1];
    EXPECT_GE(a1, 12);
    EXPECT_LT(a1, 17);
    // The joined target keeps the record slot of its first half.
    EXPECT_EQ(Work().records[1], &Work().recordSlots[1]);
    // R moved down from target 3 to target 2 when the halves were joined, and must still name the
    // third phone of the word.
    EXPECT_EQ(Work().targets[2].phone, 2);

    // History mode: both halves counted the unit as chosen; every surviving
    // candidate of the four targets was counted once per target.
    const UnitIndex& index = voice.speaker()->unitIndex;
    ASSERT_NE(index.chosenCount, nullptr);
    // The count is 2 although one target is left, so choices are counted per half and not per
    // joined phone.
    EXPECT_EQ(index.chosenCount[a1].load(), 2);
    EXPECT_EQ(index.chosenCount[Work().chosenUnits[0]].load(), 1);
    std::vector<int> expected(index.unitTotal, 0);
    // Runs over four positions and not over targetCount, which is 3 by now: the positions still
    // describe the targets as they were before the join. A unit of A1 that survives in both halves
    // is expected twice.
    for (int t = 0; t < 4; ++t)
        for (int k = 0; k < Work().positions[t].unitCount; ++k) ++expected[Work().positions[t].units[k]];
    for (int u = 0; u < index.unitTotal; ++u) {
        SCOPED_TRACE(u);
        EXPECT_EQ(index.candidateCount[u].load(), expected[u]);
    }
    // A second selection counts again.
    channel.SetPhrase(phrase);
    ASSERT_EQ(Select_Units(channel.get(), voice.speaker()), 1);
    // The counters belong to the voice and are not cleared by a new phrase, so the second
    // selection adds another 2.
    EXPECT_EQ(index.chosenCount[a1].load(), 4);
}

TEST_F(UnitSelectionTest, WithoutHistoryModeNothingIsCounted) {
    const qxdata::CorpusSentence phrase = qxdata::DescribePhrase({{kPhoneA1}});
    std::string error;
    ASSERT_EQ(voice.Load(HandVoice({{"GEN", {{ContextsOf(phrase)[0]}}}}), false, &error), 0) << error;
    // Without history mode the counters do not exist at all, and the selection below has to run
    // without touching them.
    EXPECT_EQ(voice.speaker()->unitIndex.candidateCount, nullptr);
    channel.SetPhrase(phrase);
    EXPECT_EQ(Select_Units(channel.get(), voice.speaker()), 1);
}

TEST_F(UnitSelectionTest, RecordedSentenceIsSelectedWhole) {
    qxdata::UnitCorpusOptions o;
    o.unitsPerDatabase = 3000;
    std::string error;
    ASSERT_EQ(voice.Load(qxdata::GenerateUnitCorpus(o), false, &error), 0) << error;
    // Must be called with the same options as the corpus above, or the firstUnit numbers would not
    // belong to the loaded voice.
    const std::vector<qxdata::CorpusSentence> sentences = qxdata::CorpusSentences(o);
    for (size_t i = 0; i < 10; ++i) {
        // Takes every seventh sentence, numbers 0 to 63, so the corpus has to hold at least 64.
        const qxdata::CorpusSentence& s = sentences[i * 7];
        SCOPED_TRACE(i * 7);
        channel.SetPhrase(s);
        ASSERT_EQ(Select_Units(channel.get(), voice.speaker()), 1);
        int phones = 0;
        for (const auto& w : s.words) phones += static_cast<int>(w.phones.size());
        ASSERT_EQ(Work().targetCount, phones);
        for (int t = 0; t < phones; ++t) {
            // Units of a recorded sentence are numbered in sequence. If its first unit is 40, the
            // third phone must get unit 42.
            EXPECT_EQ(Work().chosenUnits[t], s.firstUnit + t);
            EXPECT_EQ(Work().targets[t].phoneMode, kWholePhone);
        }
    }
}

TEST_F(UnitSelectionTest, CorpusPhrasesSelectDefinedUnits) {
    qxdata::UnitCorpusOptions o;
    o.unitsPerDatabase = 2000;
    o.databaseCount = 2;
    std::string error;
    ASSERT_EQ(voice.Load(qxdata::GenerateUnitCorpus(o), false, &error), 0) << error;
    const UnitIndex& index = voice.speaker()->unitIndex;
    for (const qxdata::CorpusSentence& s : qxdata::GenerateTestSentences(o, 20, 5)) {
        channel.SetPhrase(s);
        ASSERT_EQ(Select_Units(channel.get(), voice.speaker()), 1);
        int phones = 0;
        for (const auto& w : s.words) phones += static_cast<int>(w.phones.size());
        EXPECT_GE(Work().targetCount, phones);
        // A phone gives one target when it is whole or joined and two when its halves stay apart,
        // which bounds the total from both sides.
        EXPECT_LE(Work().targetCount, 2 * phones);
        for (int t = 0; t < Work().targetCount; ++t) {
            const UnitTarget& x = Work().targets[t];
            const int32_t u = Work().chosenUnits[t];
            ASSERT_GE(u, 0);
            ASSERT_LT(u, index.unitTotal);
            // The unit is of the target's phone or, for a half, of its group.
            const uint8_t phone = s.words[x.word].phones[x.phone];
            // Contexts are stored as seven bytes per unit with the phone itself at offset 2; for
            // unit 3 that is byte 23.
            const uint8_t unitPhone = index.phoneContext[u * 7 + 2];
            if (x.phoneMode == kWholePhone) {
                EXPECT_EQ(unitPhone, phone);
            }
            ASSERT_NE(Work().records[t], nullptr);
            // The data file is known both from the index and from the record read for the unit,
            // and a mismatch would mean that the record of another unit was read.
            EXPECT_EQ(Work().records[t]->dataFile, index.dataFileIndex[u]);
        }
    }
}

TEST_F(UnitSelectionTest, UnreadableRecordFailsThePhrase) {
    const qxdata::CorpusSentence phrase = qxdata::DescribePhrase({{kPhoneM, kPhoneA1}});
    const std::vector<Context> c = ContextsOf(phrase);
    std::vector<UnitSpec> units;
    for (const Context& x : c)
        for (int k = 0; k < 12; ++k) units.push_back({x});
    std::string error;
    ASSERT_EQ(voice.Load(HandVoice({{"GEN", units}}), false, &error), 0) << error;
    UnitDbInfo& db = voice.speaker()->unitIndex.databases[0];
    channel.SetPhrase(phrase);
    // A selection that succeeds first shows that the voice and phrase are good, so the failure
    // below can only come from the changed start of the records.
    ASSERT_EQ(Select_Units(channel.get(), voice.speaker()), 1);
    // Records now start past the end of the index file: no record can be read.
    const int16_t start = db.recordsStart;
    db.recordsStart = 30000;
    channel.SetPhrase(phrase);
    EXPECT_EQ(Select_Units(channel.get(), voice.speaker()), 0);
    EXPECT_EQ(Work().status, kSelectionRecordFault);
    // The targets are dropped along with the failure, so nobody who goes by targetCount meets a
    // target without a record.
    EXPECT_EQ(Work().targetCount, 0);
    db.recordsStart = start;
}

TEST_F(UnitSelectionTest, TargetWithoutClassesIsLeftOut) {
    const qxdata::CorpusSentence phrase = qxdata::DescribePhrase({{kPhoneM, kPhoneA1, kPhoneR}});
    const std::vector<Context> c = ContextsOf(phrase);
    std::vector<UnitSpec> units;
    for (int k = 0; k < 12; ++k) units.push_back({c[0]});
    // Five units are too few for a whole phone, so A1 (units 12 to 16) is split into halves and
    // the list of first-half classes comes into play.
    for (int k = 0; k < 5; ++k) units.push_back({c[1]});
    for (int k = 0; k < 12; ++k) units.push_back({c[2]});
    std::string error;
    ASSERT_EQ(voice.Load(HandVoice({{"GEN", units}}), false, &error), 0) << error;
    // No class can be found for a first half.
    HalfPhoneClassList& side1 = voice.speaker()->unitIndex.halfPhoneClasses[0];
    const int32_t count = side1.count;
    side1.count = 0;
    channel.SetPhrase(phrase);
    const int result = Select_Units(channel.get(), voice.speaker());
    // Put back before the assertion, which leaves the test at once when it fails.
    side1.count = count;
    ASSERT_EQ(result, 1);
    // Only the second half of A1 is left, so a phone may be served by a single half.
    EXPECT_EQ(Modes(), (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(Work().targets[1].phone, 1);
    EXPECT_GE(Work().chosenUnits[1], 12);
    EXPECT_LT(Work().chosenUnits[1], 17);
    // The word keeps a target count of its own, which has to agree with the list after the
    // removal.
    EXPECT_EQ(channel->sentence->words[0].targetCount, 3);
}

// More than 30 candidates: the 30 cheapest are kept, and the must-keep class (the
// context's own, here costly English units) gets five places in all, the last
// places that do not hold one already.
TEST_F(UnitSelectionTest, MustKeepUnitsTakeTheLastPlaces) {
    struct Case {
        const char* name;
        int general;  // cheaper units of the alternative context
    };
    // With 40 general units the 30 cheapest are all general, and places 25 to 29 go to English
    // ones. With 28, two English units get in by cost, and three more take places 25 to 27. Either
    // way the first 25 places stay general.
    const Case cases[] = {
        {"none kept by cost: five places replaced", 40},
        {"two kept by cost: three more places, before them", 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qxdata::CorpusSentence phrase = qxdata::DescribePhrase({{kPhoneA1}});
        const Context own = ContextsOf(phrase)[0];  // left level 4, right level 5
        // The phone starts the phrase (own left boundary): left level 3 is its alternative.
        Context level3 = own;
        // The left level sits in bits 3 to 5. The mask 0xC7 clears them, level 4 being 0x20 there,
        // and 3 << 3 puts in 0x18; the other five bits keep their values.
        level3[5] = static_cast<uint8_t>((own[5] & 0xC7) | (3 << 3));
        std::vector<UnitSpec> general, english;
        for (int k = 0; k < c.general; ++k) general.push_back({level3, static_cast<uint8_t>(10 + k % 20)});
        for (int k = 0; k < 12; ++k) english.push_back({own, static_cast<uint8_t>(10 + k)});
        std::string error;
        ASSERT_EQ(voice.Load(HandVoice({{"GEN", general}, {"ENG", english}}), false, &error), 0) << error;
        channel.SetPhrase(phrase);
        ASSERT_EQ(Build_Unit_Targets(channel.get(), voice.speaker()), 1);
        const LatticePosition& p = Work().positions[0];
        ASSERT_EQ(p.mustKeepCount, 1);
        // The English units are numbered after the general ones, so c.general is the number of the
        // first of them. Their class comes first in the list because it is the phone's own
        // context.
        EXPECT_EQ(p.classes[0], ClassOf(c.general));
        // Scoring works on the targets built above and is called on its own, so the places are
        // seen before any pruning.
        ASSERT_EQ(Score_Unit_Candidates(0, channel.get(), voice.speaker()), kMaxPositionUnits);
        std::set<int32_t> units;
        for (int k = 0; k < kMaxPositionUnits; ++k) {
            SCOPED_TRACE(k);
            const int32_t u = p.units[k];
            units.insert(u);
            if (k < 25) {
                EXPECT_LT(u, c.general);  // general units, the cheaper
            } else {
                EXPECT_GE(u, c.general);
            }
        }
        EXPECT_EQ(units.size(), static_cast<size_t>(kMaxPositionUnits));  // no unit twice
        // A replaced place keeps the costs of the candidate it held.
        EXPECT_LT(channel->candidatePointers[25]->targetCost, 1000 * 32768);
        // From place 25 on, the unit list and the candidate behind the same place can name
        // different units. The unit to use is the one in p.units.
        EXPECT_LT(channel->candidatePointers[25]->number, c.general);
    }
}

TEST(FindMinIndex, LowestIndexOfTheSmallest) {
    struct Case {
        std::vector<int64_t> values;
        int first, last, index;
    };
    // The bounds are inclusive and the result is an index into the whole array, so the range 2 to
    // 3 gives 2 and not 0. In the last case both values have zero low halves, and comparing only
    // 32 bits would see a tie and return 0.
    const Case cases[] = {
        {{5, 3, 3, 9}, 0, 3, 1},
        {{5, 3, 3, 9}, 2, 3, 2},
        {{5, 3, 3, 1}, 0, 3, 3},
        {{7}, 0, 0, 0},
        {{4, 2}, 1, 0, 1},  // first >= last: first
        {{int64_t{1} << 40, int64_t{1} << 33}, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(Find_Min_Index(c.first, c.last, c.values.data()), c.index);
    }
}

TEST_F(UnitSelectionTest, PruningWorkedValues) {
    struct Case {
        const char* name;
        std::vector<int64_t> costs;
        std::vector<int> rightMatches;  // candidates with a right match count of 1
        std::vector<int> kept;
    };
    // This is 33554433, an odd number, so any right shift loses its lowest bit. That is how a mean
    // worked out from shifted costs can fall below eleven equal costs.
    const int64_t odd = (int64_t{1} << 25) + 1;
    // One such cost is already above INT32_MAX (2147483647), and the sum of eleven is above 33
    // billion, so the sum, mean and threshold all need 64 bits.
    const int64_t big = 3000000000LL;
    std::vector<int64_t> ten100(10, 100);
    // Takes the vector by value, so ten100 keeps its ten entries for the next case.
    auto with = [](std::vector<int64_t> v, std::initializer_list<int64_t> more) {
        v.insert(v.end(), more);
        return v;
    };
    std::vector<int> all11(11), first10(10);
    for (int i = 0; i < 11; ++i) all11[i] = i;
    for (int i = 0; i < 10; ++i) first10[i] = i;
    // Pruning starts at eleven candidates. Ten costs of 100 and one of 1000 sum to 2000, and 2000
    // / 11 truncates to 181. Only the 1000 lies above the threshold of 201, and a right match
    // saves even that one.
    const Case cases[] = {
        {"ten candidates are never pruned", with(std::vector<int64_t>(9, 100), {1000}), {}, first10},
        {"mean 181, threshold 201: the 1000 goes", with(ten100, {1000}), {}, first10},
        {"unless its recording runs on", with(ten100, {1000}), {10}, all11},
        {"costs above 2^25 are summed shifted: only the cheapest stays",
         with({odd}, {odd + 2, odd + 2, odd + 2, odd + 2, odd + 2, odd + 2, odd + 2, odd + 2, odd + 2, odd + 8}), {},
         {0}},
        {"equal costs the shifted mean truncates below: all stay", std::vector<int64_t>(11, odd), {}, all11},
        {"costs beyond 32 bits", with(std::vector<int64_t>(10, big), {big + 500000000}), {}, first10},
        {"the order of the survivors is kept", {100, 1000, 100, 100, 100, 100, 100, 100, 100, 100, 100}, {},
         {0, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionWork& w = Work();
        LatticePosition& p = w.positions[1];
        const int n = static_cast<int>(c.costs.size());
        p.unitCount = static_cast<int16_t>(n);
        for (int k = 0; k < n; ++k) {
            w.pathCosts[1][k] = c.costs[k];
            // Each array gets values that reveal the original index, so the checks can tell
            // whether cost, back pointer and unit of a candidate still belong together after the
            // list has closed up.
            w.backPointers[1][k] = static_cast<int16_t>(100 + k);
            p.units[k] = 1000 + k;
            // The candidates are reused from case to case. Without this reset, the match set for
            // candidate 10 in the third case would protect it in the later ones too.
            channel->candidatePointers[k]->rightMatch = 0;
        }
        for (int k : c.rightMatches) channel->candidatePointers[k]->rightMatch = 1;
        EXPECT_EQ(Prune_Unit_Candidates(1, channel.get(), 1), static_cast<int>(c.kept.size()));
        ASSERT_EQ(p.unitCount, static_cast<int>(c.kept.size()));
        for (size_t i = 0; i < c.kept.size(); ++i) {
            // In the last case candidate 1 goes and candidate 2 moves to place 1, so units[1] must
            // be 1002 and the back pointer there 102.
            EXPECT_EQ(p.units[i], 1000 + c.kept[i]);
            EXPECT_EQ(w.pathCosts[1][i], c.costs[c.kept[i]]);
            EXPECT_EQ(w.backPointers[1][i], 100 + c.kept[i]);
        }
    }
}

TEST_F(UnitSelectionTest, PhraseWithoutTargetsSelectsNothing) {
    const qxdata::CorpusSentence phrase = qxdata::DescribePhrase({{kPhoneA1}});
    std::string error;
    ASSERT_EQ(voice.Load(HandVoice({{"GEN", {{ContextsOf(phrase)[0]}}}}), false, &error), 0) << error;
    qxdata::CorpusSentence silent = phrase;
    // A phone with a duration of zero gets no target, and this phrase has no other phone.
    silent.words[0].durations[0] = 0;
    channel.SetPhrase(silent);
    EXPECT_EQ(Select_Units(channel.get(), voice.speaker()), 0);
    EXPECT_EQ(Work().status, kSelectionNoTarget);
    EXPECT_EQ(Work().targetCount, 0);
    // A phrase number beyond the sentence's phrases has no target either.
    channel.SetPhrase(phrase);
    // The phrase is set afresh with its normal duration first, so the phrase number is the only
    // reason left for finding no target.
    channel->sentence->currentPhrase = 3;
    EXPECT_EQ(Select_Units(channel.get(), voice.speaker()), 0);
}

// What the observer saw of each selection.
struct Observed {
    // Counts the calls since the last reset; a test assigns a new Observed before it starts
    // counting.
    int calls = 0;
    uint8_t status = 0;
    SelectionTally tally{};
};
// Has to be a global, since the observer receives nothing but the channel and has no other place
// to leave its findings.
Observed observed;

void Observe(const TIB_variable* channel) {
    ++observed.calls;
    // Status and tally are copied during the call, so they stay as they were even when the channel
    // goes on to another selection.
    observed.status = channel->selection.status;
    observed.tally = channel->selection.tally;
}

// M A1 R with A1 served in each of the ways a phone can be: the tally of the
// selection counts the phones so, and the observer sees it once per selection.
TEST_F(UnitSelectionTest, TallyCountsHowEachPhoneIsServed) {
    struct Case {
        const char* name;
        int a1Units;          // units of A1's own context
        bool a1Neighbours;    // 12 units of A1 in other contexts (before S, after P)
        bool noFirstHalves;   // the first halves find no class
        SelectionTally tally;
    };
    // The tally values are whole phones, phones served by halves, halves joined again and phones
    // removed. The first, second and fourth add up to the three phones in every case. A joined
    // phone still counts as served by halves, and a phone that loses its first half counts as
    // removed, not as halved.
    const Case cases[] = {
        {"every phone whole", 12, false, false, {3, 0, 0, 0}},
        {"halves from the neighbours' contexts", 0, true, false, {2, 1, 0, 0}},
        {"halves of one unit joined again", 5, false, false, {2, 1, 1, 0}},
        {"a half without a class removed", 5, false, true, {2, 0, 0, 1}},
    };
    const qxdata::CorpusSentence phrase = qxdata::DescribePhrase({{kPhoneM, kPhoneA1, kPhoneR}});
    const std::vector<Context> c = ContextsOf(phrase);
    SetSelectionObserver(Observe);
    for (const Case& x : cases) {
        SCOPED_TRACE(x.name);
        Context beforeS = c[1];
        beforeS[3] = kPhoneS;
        Context afterP = c[1];
        afterP[1] = kPhoneP;
        std::vector<UnitSpec> units;
        for (int k = 0; k < 12; ++k) units.push_back({c[0], static_cast<uint8_t>(10 + k)});
        for (int k = 0; k < x.a1Units; ++k) units.push_back({c[1], static_cast<uint8_t>(20 + 5 * k)});
        for (int k = 0; x.a1Neighbours && k < 12; ++k) units.push_back({beforeS, static_cast<uint8_t>(10 + k)});
        for (int k = 0; x.a1Neighbours && k < 12; ++k) units.push_back({afterP, static_cast<uint8_t>(10 + k)});
        for (int k = 0; k < 12; ++k) units.push_back({c[2], static_cast<uint8_t>(10 + k)});
        std::string error;
        ASSERT_EQ(voice.Load(HandVoice({{"GEN", units}}), false, &error), 0) << error;
        // Looked up after the load, because each case brings a new voice and with it a new class
        // list.
        HalfPhoneClassList& side1 = voice.speaker()->unitIndex.halfPhoneClasses[0];
        const int32_t count = side1.count;
        if (x.noFirstHalves) side1.count = 0;
        channel.SetPhrase(phrase);
        // Cleared for every case, so that one call means exactly one observation for the selection
        // that follows.
        observed = Observed{};
        const int result = Select_Units(channel.get(), voice.speaker());
        side1.count = count;
        ASSERT_EQ(result, 1);
        const SelectionTally& t = Work().tally;
        EXPECT_EQ(t.wholePhones, x.tally.wholePhones);
        EXPECT_EQ(t.halfPhones, x.tally.halfPhones);
        EXPECT_EQ(t.halvesJoined, x.tally.halvesJoined);
        EXPECT_EQ(t.removedPhones, x.tally.removedPhones);
        EXPECT_EQ(observed.calls, 1);
        EXPECT_EQ(observed.status, kSelectionDone);
        EXPECT_EQ(observed.tally.wholePhones, t.wholePhones);
        EXPECT_EQ(observed.tally.removedPhones, t.removedPhones);
    }
    // The observer outlives the fixture, so it is taken out before other tests run selections.
    SetSelectionObserver(nullptr);
}

// A phrase that fails or has nothing to select is observed too, with its status.
TEST_F(UnitSelectionTest, ObserverSeesEveryEndOfASelection) {
    const qxdata::CorpusSentence phrase = qxdata::DescribePhrase({{kPhoneM, kPhoneA1}});
    std::vector<UnitSpec> units;
    for (const Context& x : ContextsOf(phrase))
        for (int k = 0; k < 12; ++k) units.push_back({x});
    std::string error;
    ASSERT_EQ(voice.Load(HandVoice({{"GEN", units}}), false, &error), 0) << error;
    SetSelectionObserver(Observe);
    observed = Observed{};
    qxdata::CorpusSentence silent = phrase;
    // Both phones need a zero duration, as one that is still sounding would give the phrase a
    // target.
    silent.words[0].durations = {0, 0};
    channel.SetPhrase(silent);
    EXPECT_EQ(Select_Units(channel.get(), voice.speaker()), 0);
    EXPECT_EQ(observed.calls, 1);
    EXPECT_EQ(observed.status, kSelectionNoTarget);
    UnitDbInfo& db = voice.speaker()->unitIndex.databases[0];
    const int16_t start = db.recordsStart;
    db.recordsStart = 30000;
    channel.SetPhrase(phrase);
    EXPECT_EQ(Select_Units(channel.get(), voice.speaker()), 0);
    db.recordsStart = start;
    // The counter was not reset in between: the selection without targets made the first call and
    // the unreadable record the second.
    EXPECT_EQ(observed.calls, 2);
    EXPECT_EQ(observed.status, kSelectionRecordFault);
    // The tally still says how the phones would have been served.
    EXPECT_EQ(observed.tally.wholePhones, 2);
    SetSelectionObserver(nullptr);
    channel.SetPhrase(phrase);
    EXPECT_EQ(Select_Units(channel.get(), voice.speaker()), 1);
    // This selection succeeds with no observer installed, so the count has to stay at 2.
    EXPECT_EQ(observed.calls, 2);
}

}  // namespace
