// Phone and half-phone classes: the classes the writer builds are the classes the
// engine loads and finds, and malformed class files are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "backend/unit_classes.h"
#include "backend/unit_index.h"
#include "backend/unit_keys.h"
#include "engine/load_sequence.h"
#include "engine/records.h"
#include "qxtts.h"
#include "test_support.h"
#include "writer/voice_builder.h"

using namespace qxtest;

namespace {

// The builder and the file name functions get the same prefix, so the tests can find a built file
// in the set by its name and edit it.
const std::string kBase = "data-lunara/P22/";

// Makes one recorded unit per phone. All units get the same pitch marks and coded bytes, so only
// their contexts, made of neighbours, position and flags, can put them in different classes.
std::vector<qxdata::RecordedUnit> Phrase(const std::vector<uint8_t>& phones, uint8_t flags = 0) {
    std::vector<qxdata::RecordedUnit> units;
    const int n = static_cast<int>(phones.size());
    // Neighbours beyond either end of the phrase are kMarkerF, so a phrase never sees the phones
    // of the one appended before or after it.
    auto at = [&](int i) -> uint8_t { return i < 0 || i >= n ? static_cast<uint8_t>(kMarkerF) : phones[i]; };
    for (int i = 0; i < n; ++i) {
        qxdata::RecordedUnit u;
        // The first phone gets 0xA0, the last one 0x45 and those between 0. A phrase of one phone
        // is both first and last and gets 0xE5.
        uint8_t position = static_cast<uint8_t>((i == 0 ? 0xA0 : 0) | (i == n - 1 ? 0x45 : 0));
        // Seven bytes: two left neighbours, the phone, two right neighbours, the position and the
        // flags. Bit 0x80 of the flags says that the next unit continues this one, so the last
        // phone does not have it.
        u.phoneContext = {at(i - 2), at(i - 1), phones[i], at(i + 1), at(i + 2), position,
                          static_cast<uint8_t>(flags | (i + 1 < n ? 0x80 : 0))};
        u.pitchMarks = {50, 50, 50};
        u.firstHalfMarks = 2;
        u.codedBytes = {1, 2, 3};
        units.push_back(u);
    }
    return units;
}

void Append(std::vector<qxdata::RecordedUnit>& to, const std::vector<qxdata::RecordedUnit>& units) {
    to.insert(to.end(), units.begin(), units.end());
}

// Two databases. "M A1 R" is recorded twice (one class per phone holds two units);
// "N A1 R" differs from it only in a left neighbour of the same manner, so its A1
// has the second-half key of the first phrase's A1; "S I1 M" is in both databases,
// and the expressive one's class bit gives its units classes of their own.
qxdata::VoiceRecording ClassVoice() {
    qxdata::VoiceRecording voice;
    qxdata::RecordedDatabase general;
    general.name = "alfa";
    general.dataFiles = {"alfa"};
    Append(general.units, Phrase({kPhoneM, kPhoneA1, kPhoneR}));
    Append(general.units, Phrase({kPhoneN, kPhoneA1, kPhoneR}));
    Append(general.units, Phrase({kPhoneS, kPhoneI1, kPhoneM}));
    Append(general.units, Phrase({kPhoneM, kPhoneA1, kPhoneR}));
    Append(general.units, Phrase({kPhoneK, kPhoneA0, kPhoneZ, kPhoneA0, kPhoneS}));
    qxdata::RecordedDatabase expressive;
    expressive.name = "beta";
    expressive.className = "EXP";
    expressive.dataFiles = {"beta"};
    Append(expressive.units, Phrase({kPhoneS, kPhoneI1, kPhoneM}));
    Append(expressive.units, Phrase({kPhoneT, kPhoneU1, kPhoneD, kPhoneO0}));
    // Units are numbered through both databases in this order. The general phrases take 0-2, 3-5,
    // 6-8, 9-11 and 12-16, the expressive ones 17-19 and 20-23. The tests below use these numbers
    // directly, so a phrase added before the end shifts them.
    voice.databases = {general, expressive};
    return voice;
}

// One database, two units, two classes.
qxdata::VoiceRecording TwoClassVoice() {
    qxdata::VoiceRecording voice;
    qxdata::RecordedDatabase db;
    db.name = "dois";
    db.dataFiles = {"dois"};
    Append(db.units, Phrase({kPhoneA1}));
    Append(db.units, Phrase({kPhoneM}));
    voice.databases = {db};
    return voice;
}

FileSet Build(const qxdata::VoiceRecording& voice) {
    qxdata::VoiceFiles files;
    std::string error;
    EXPECT_TRUE(qxdata::BuildVoiceDatabase(voice, kBase, files, &error)) << error;
    return files;
}

// Writes the low 32 bits with the lowest byte first, so -1 becomes four bytes of 0xFF. The wide
// parameter takes counts computed from size_t as well as negative values. The vector does not
// grow: all four bytes must already exist.
void Set32(std::vector<uint8_t>& b, size_t at, int64_t v) {
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<uint8_t>((v >> (8 * k)) & 0xFF);
}
void Set16(std::vector<uint8_t>& b, size_t at, int v) {
    b[at] = static_cast<uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}
int32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    // The bytes are joined in an unsigned value, because shifting a high byte into the sign bit of
    // an int is to be avoided. Four bytes of 0xFF come back as -1.
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= static_cast<uint32_t>(b[at + k]) << (8 * k);
    return static_cast<int32_t>(v);
}

// Side is 1 or 2 here, while halfPhoneOrder and halfPhoneClasses are indexed from 0, so side 2
// goes with index 1.
std::array<uint8_t, kHalfPhoneKeyBytes> HalfKey(const std::array<uint8_t, 5>& key, int side) {
    std::array<uint8_t, kHalfPhoneKeyBytes> half{};
    Make_HalfPhone_Key(key.data(), half.data(), side);
    return half;
}

class UnitClassTest : public ::testing::Test {
protected:
    void SetUp() override { UnloadAll(); }
    void TearDown() override { UnloadAll(); }
    int Load(const FileSet& unitFiles) {
        // The old voice is unloaded before the directory it was loaded from is replaced. Pointers
        // got from SpeakerSlot(0) before this call must not be used after it.
        UnloadAll();
        dir = std::make_unique<TempDir>();
        EXPECT_TRUE(WriteVoiceContainer(dir->path(), VoiceWithUnitFiles(unitFiles)));
        return QX_LOADTTS_XLU(nullptr, 0, dir->path().c_str(), 0);
    }
    std::unique_ptr<TempDir> dir;
};

TEST_F(UnitClassTest, LoadedClassesAreTheWrittenOnes) {
    const qxdata::VoiceRecording voice = ClassVoice();
    // The plan is computed from the recording itself, so it serves as the expectation for what
    // comes back through the written files.
    const qxdata::ClassPlan plan = qxdata::PlanPhoneClasses(voice);
    ASSERT_EQ(Load(Build(voice)), kLoadOk);
    const UnitIndex& index = SpeakerSlot(0)->unitIndex;
    const PhoneClassTable& table = index.classes;
    // The sizes are asserted, not just expected, because the loops below index the plan with the
    // table's numbers.
    ASSERT_EQ(table.classCount, static_cast<int32_t>(plan.keys.size()));
    // 24 units; the repeated phrase shares its three classes, and the final R of
    // "N A1 R" has the class key of the final R of "M A1 R".
    EXPECT_EQ(index.unitTotal, 24);
    EXPECT_EQ(table.classCount, 20);
    for (int32_t c = 0; c < table.classCount; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(0, std::memcmp(table.keys + c * kClassKeyBytes, plan.keys[c].data(), kClassKeyBytes));
        ASSERT_EQ(table.unitsPerClass[c], plan.units[c].size());
        for (size_t k = 0; k < plan.units[c].size(); ++k) {
            EXPECT_EQ(table.unitLists[c][k], plan.units[c][k]);
            // classOfUnit must be the inverse of the unit lists: each unit listed under class c
            // leads back to c.
            EXPECT_EQ(index.classOfUnit[plan.units[c][k]], c);
        }
        uint8_t key[kClassKeyBytes];
        // The key is derived again from the context of the class's first unit, which ties the
        // class file to the separately stored phone contexts.
        Make_Class_Key(index.phoneContext + static_cast<size_t>(table.unitLists[c][0]) * kPhoneContextBytes, key);
        EXPECT_EQ(0, std::memcmp(key, table.keys + c * kClassKeyBytes, kClassKeyBytes));
    }
    for (int s = 0; s < 2; ++s) {
        ASSERT_EQ(index.halfPhoneClasses[s].count, table.classCount);
        EXPECT_EQ(std::vector<int32_t>(index.halfPhoneClasses[s].classes,
                                       index.halfPhoneClasses[s].classes + table.classCount),
                  plan.halfPhoneOrder[s]);
    }
    // The same phrase in the general and the expressive database: different classes.
    EXPECT_NE(index.classOfUnit[6], index.classOfUnit[17]);
    EXPECT_EQ(index.classOfUnit[0], index.classOfUnit[9]);
}

TEST_F(UnitClassTest, WholePhoneSearchFindsEachClassAndItsPrefixRuns) {
    const qxdata::ClassPlan plan = qxdata::PlanPhoneClasses(ClassVoice());
    ASSERT_EQ(Load(Build(ClassVoice())), kLoadOk);
    const PhoneClassTable& table = SpeakerSlot(0)->unitIndex.classes;
    const int32_t count = table.classCount;
    for (int32_t c = 0; c < count; ++c) {
        // With n = 0 every key matches, so the answer is the whole table starting at class 0; with
        // the full length only the class itself is left.
        for (int n = 0; n <= kClassKeyBytes; ++n) {
            SCOPED_TRACE(testing::Message() << "class " << c << ", " << n << " bytes");
            int32_t expectedFirst = -1, expectedCount = 0;
            // The expectation is counted over the whole table without relying on its order. A
            // first index and a count can describe it only if keys with a common prefix stand next
            // to each other, which the sorting of the keys provides.
            for (int32_t k = 0; k < count; ++k)
                if (std::equal(plan.keys[k].begin(), plan.keys[k].begin() + n, plan.keys[c].begin())) {
                    if (expectedFirst < 0) expectedFirst = k;
                    ++expectedCount;
                }
            int32_t first = -1;
            EXPECT_EQ(Find_Key_Range(&table, plan.keys[c].data(), n, &first), expectedCount);
            EXPECT_EQ(first, expectedFirst);
        }
    }
    struct Absent {
        const char* label;
        std::array<uint8_t, 5> key;
    };
    // The last key shares four bytes with class 0 and differs in the fifth, so a search that
    // stopped comparing early would wrongly find it.
    const Absent absent[] = {
        {"below every key", {0, 0, 0, 0, 0}},
        {"above every key", {255, 255, 255, 255, 255}},
        {"between keys", {plan.keys[0][0], plan.keys[0][1], plan.keys[0][2], plan.keys[0][3], 63}},
    };
    for (const Absent& a : absent) {
        SCOPED_TRACE(a.label);
        // The start value shows that a search without a match leaves the output as it was.
        int32_t first = -7;
        EXPECT_EQ(Find_Key_Range(&table, a.key.data(), kClassKeyBytes, &first), 0);
        EXPECT_EQ(first, -7);
    }
}

TEST_F(UnitClassTest, HalfPhoneSearchFindsExactlyTheMatchingClasses) {
    const qxdata::VoiceRecording voice = ClassVoice();
    const qxdata::ClassPlan plan = qxdata::PlanPhoneClasses(voice);
    ASSERT_EQ(Load(Build(voice)), kLoadOk);
    const TIB_fixed* speaker = SpeakerSlot(0);
    const UnitIndex& index = speaker->unitIndex;
    // The search takes a phone context and not a class key, so it is run for every unit, including
    // units that share a class.
    for (int32_t u = 0; u < index.unitTotal; ++u) {
        const uint8_t* context = index.phoneContext + static_cast<size_t>(u) * kPhoneContextBytes;
        uint8_t key5[kClassKeyBytes];
        Make_Class_Key(context, key5);
        for (int side = 1; side <= 2; ++side) {
            std::array<uint8_t, 5> own;
            std::copy(key5, key5 + 5, own.begin());
            const auto wanted = HalfKey(own, side);
            for (int n = kHalfPhoneKeyBytes; n >= 0; --n) {
                SCOPED_TRACE(testing::Message() << "unit " << u << ", side " << side << ", " << n << " bytes");
                std::set<int32_t> expected;
                for (int32_t c = 0; c < index.classes.classCount; ++c) {
                    const auto half = HalfKey(plan.keys[c], side);
                    if (std::equal(half.begin(), half.begin() + n, wanted.begin())) expected.insert(c);
                }
                // keyLength is the input, saying how many leading key bytes have to match; first
                // and count are the result.
                HalfPhoneClassRange range{};
                range.keyLength = static_cast<int8_t>(n);
                ASSERT_EQ(Find_HalfPhone_Classes(&range, context, side, speaker), 1);
                std::set<int32_t> found(range.first, range.first + range.count);
                // The set removes repeated classes, so equal sizes prove that the range lists no
                // class twice.
                EXPECT_EQ(static_cast<size_t>(range.count), found.size());
                EXPECT_EQ(found, expected);
                EXPECT_TRUE(found.count(index.classOfUnit[u]));
                if (n == 0) {
                    EXPECT_EQ(range.count, index.classes.classCount);
                }
            }
        }
    }
    // The two A1 units of "M A1 R" and "N A1 R" share their second-half key.
    HalfPhoneClassRange range{};
    range.keyLength = kHalfPhoneKeyBytes;
    // Unit 1 is the A1 of "M A1 R" and unit 4 that of "N A1 R". They are in different classes,
    // since the whole key sees the left neighbour, but the second half does not, so side 2 finds
    // both classes.
    ASSERT_EQ(Find_HalfPhone_Classes(&range, index.phoneContext + 1 * kPhoneContextBytes, 2, speaker), 1);
    EXPECT_EQ(range.count, 2);
    // Starting from 9 shows that a side other than 1 or 2 not only returns 0 but also clears the
    // count.
    range.count = 9;
    EXPECT_EQ(Find_HalfPhone_Classes(&range, index.phoneContext, 3, speaker), 0);
    EXPECT_EQ(range.count, 0);
    // A key of the other side's byte 0 that no class has.
    uint8_t key11[kHalfPhoneKeyBytes];
    std::memset(key11, 0xFF, sizeof key11);
    key11[0] = 1;
    range.keyLength = kHalfPhoneKeyBytes;
    EXPECT_EQ(Search_HalfPhoneClass_List(&range, key11, speaker), 0);
    EXPECT_EQ(range.count, 0);
}

// "class.idx": 0 unit total, 4 NC, 8 key length, 9 units per class, then the keys
// and the unit numbers.
TEST_F(UnitClassTest, MalformedClassFilesAreRefused) {
    const qxdata::ClassPlan plan = qxdata::PlanPhoneClasses(ClassVoice());
    const size_t nc = plan.keys.size();
    // With the 20 classes of this voice the counts start at byte 9, the keys at 9 + 40 = 49 and
    // the unit numbers at 9 + 140 = 149, as a class takes two bytes of count and five of key.
    const size_t counts = 9, keys = 9 + 2 * nc, units = 9 + 7 * nc;
    const int32_t total = 24;
    // A class of two units (the repeated phrase's first phone) and a class of one.
    size_t pairClass = 0, single = 0;
    while (plan.units[pairClass].size() < 2) ++pairClass;
    while (plan.units[single].size() != 1) ++single;
    const std::string cls = qxdata::ClassFileName(kBase);
    // This file holds, for side 1 and then side 2, a count and that many class numbers of four
    // bytes each. With 20 classes the side-2 count is at byte 84 and its first class number at 88.
    const std::string hp = qxdata::HalfPhoneClassFileName(kBase);
    struct Case {
        const char* label;
        std::function<void(FileSet&)> edit;
        int code;
    };
    // The edits capture the offsets by reference and run in the loop below, while these locals
    // still exist.
    const Case cases[] = {
        {"well formed", [](FileSet&) {}, kLoadOk},
        {"bytes after the unit list", [&](FileSet& f) { f[cls].push_back(0x77); }, kLoadOk},
        {"key length 4", [&](FileSet& f) { f[cls][8] = 4; }, kLoadUnitIndex},
        {"unit total one short", [&](FileSet& f) { Set32(f[cls], 0, total - 1); }, kLoadUnitIndex},
        {"no class", [&](FileSet& f) { Set32(f[cls], 4, 0); }, kLoadUnitIndex},
        {"negative class count", [&](FileSet& f) { Set32(f[cls], 4, -1); }, kLoadUnitIndex},
        {"more classes than units", [&](FileSet& f) { Set32(f[cls], 4, total + 1); }, kLoadUnitIndex},
        {"class count of 2^31 - 1", [&](FileSet& f) { Set32(f[cls], 4, INT32_MAX); }, kLoadUnitIndex},
        {"file cut inside the unit list", [&](FileSet& f) { f[cls].pop_back(); }, kLoadUnitIndex},
        {"empty class, counts still summing up",
         [&](FileSet& f) {
             // The single class goes from 1 to 0 and the pair from 2 to 3. The sum stays 24, so
             // comparing it with the unit total would not reveal the empty class.
             Set16(f[cls], counts + 2 * single, 0);
             Set16(f[cls], counts + 2 * pairClass, 3);
         },
         kLoadUnitIndex},
        {"counts above the unit total", [&](FileSet& f) { Set16(f[cls], counts + 2 * single, 2); }, kLoadUnitIndex},
        {"unit number -1", [&](FileSet& f) { Set32(f[cls], units, -1); }, kLoadUnitIndex},
        {"unit number equal to the unit total", [&](FileSet& f) { Set32(f[cls], units, total); }, kLoadUnitIndex},
        {"a unit listed twice, another never",
         [&](FileSet& f) {
             // Both members of the pair class become the first one.
             size_t at = units;
             // The unit lists follow one another in class order without gaps, so the pair's list
             // starts after four bytes for each unit of the classes before it.
             for (size_t c = 0; c < pairClass; ++c) at += 4 * plan.units[c].size();
             Set32(f[cls], at + 4, Get32(f[cls], at));
         },
         kLoadUnitIndex},
        {"two classes with one key",
         [&](FileSet& f) { std::copy_n(f[cls].begin() + keys, 5, f[cls].begin() + keys + 5); }, kLoadUnitIndex},
        {"a key that is not its units' key", [&](FileSet& f) { f[cls][keys + 5 * single + 4] ^= 0x20; },
         kLoadUnitIndex},
        {"classhp.idx: side-1 count one short", [&](FileSet& f) { Set32(f[hp], 0, static_cast<int64_t>(nc) - 1); },
         kLoadUnitIndex},
        {"classhp.idx: side-2 count one above",
         [&](FileSet& f) { Set32(f[hp], 4 + 4 * nc, static_cast<int64_t>(nc) + 1); }, kLoadUnitIndex},
        {"classhp.idx: class number -1", [&](FileSet& f) { Set32(f[hp], 4, -1); }, kLoadUnitIndex},
        {"classhp.idx: class number NC", [&](FileSet& f) { Set32(f[hp], 8 + 4 * nc, static_cast<int64_t>(nc)); },
         kLoadUnitIndex},
        {"classhp.idx: cut inside side 2", [&](FileSet& f) { f[hp].resize(f[hp].size() - 4); }, kLoadUnitIndex},
        {"classhp.idx: empty", [&](FileSet& f) { f[hp].clear(); }, kLoadUnitIndex},
        {"classhp.idx: side-2 neighbours in descending key order",
         [&](FileSet& f) {
             // The first two side-2 entries whose keys differ.
             for (size_t j = 0; j + 1 < nc; ++j) {
                 // The written order ascends by key, so exchanging two neighbours with different
                 // keys makes it descend at that point. Entries with equal keys are passed over,
                 // because their exchange would break nothing.
                 const auto a = HalfKey(plan.keys[plan.halfPhoneOrder[1][j]], 2);
                 const auto b = HalfKey(plan.keys[plan.halfPhoneOrder[1][j + 1]], 2);
                 if (a == b) continue;
                 Set32(f[hp], 8 + 4 * nc + 4 * j, plan.halfPhoneOrder[1][j + 1]);
                 Set32(f[hp], 8 + 4 * nc + 4 * (j + 1), plan.halfPhoneOrder[1][j]);
                 return;
             }
         },
         kLoadUnitIndex},
        {"classhp.idx: equal side-2 neighbours swapped",
         [&](FileSet& f) {
             for (size_t j = 0; j + 1 < nc; ++j) {
                 const auto a = HalfKey(plan.keys[plan.halfPhoneOrder[1][j]], 2);
                 const auto b = HalfKey(plan.keys[plan.halfPhoneOrder[1][j + 1]], 2);
                 if (a != b) continue;
                 // Only the keys have to ascend, so the order among classes with the same key is
                 // free and the file still loads. The A1 classes of "M A1 R" and "N A1 R" provide
                 // such a pair.
                 Set32(f[hp], 8 + 4 * nc + 4 * j, plan.halfPhoneOrder[1][j + 1]);
                 Set32(f[hp], 8 + 4 * nc + 4 * (j + 1), plan.halfPhoneOrder[1][j]);
                 return;
             }
             // Without an equal pair the file would stay as built, load, and let the case pass
             // without having tested anything.
             ADD_FAILURE() << "the voice has no equal side-2 neighbours";
         },
         kLoadOk},
        {"classhp.idx: a class listed twice beside its equal neighbour",
         [&](FileSet& f) {
             for (size_t j = 0; j + 1 < nc; ++j) {
                 const auto a = HalfKey(plan.keys[plan.halfPhoneOrder[1][j]], 2);
                 const auto b = HalfKey(plan.keys[plan.halfPhoneOrder[1][j + 1]], 2);
                 if (a != b) continue;
                 // Entry j + 1 now repeats the class of entry j. Count, number range and key order
                 // are all still right, so only noticing the repeated class, or the one now
                 // absent, can refuse the file.
                 Set32(f[hp], 8 + 4 * nc + 4 * (j + 1), plan.halfPhoneOrder[1][j]);
                 return;
             }
             ADD_FAILURE() << "the voice has no equal side-2 neighbours";
         },
         kLoadUnitIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The files are built anew for each case, so the damage of one does not reach the next.
        FileSet files = Build(ClassVoice());
        c.edit(files);
        EXPECT_EQ(Load(files), c.code);
        // A refused load must also leave slot 0 empty.
        EXPECT_EQ(SpeakerSlot(0) != nullptr, c.code == kLoadOk);
    }
}

// With two classes the lookup check finds a swapped pair at their own places; only
// the order check refuses the descending keys.
TEST_F(UnitClassTest, ClassKeysOutOfOrderAreRefused) {
    FileSet files = Build(TwoClassVoice());
    std::vector<uint8_t>& cls = files[qxdata::ClassFileName(kBase)];
    std::vector<uint8_t>& hp = files[qxdata::HalfPhoneClassFileName(kBase)];
    ASSERT_EQ(Get32(cls, 4), 2);
    // Swap the two classes whole: keys and their one-unit lists; renumber classhp.idx.
    std::swap_ranges(cls.begin() + 13, cls.begin() + 18, cls.begin() + 18);
    std::swap_ranges(cls.begin() + 23, cls.begin() + 27, cls.begin() + 27);
    // Bytes 4 and 8 are the class numbers of side 1, 16 and 20 those of side 2; 0 and 12 hold the
    // counts. 1 - x turns class 0 into 1 and 1 into 0, so the half-phone order still names the
    // same keys after the swap.
    for (size_t at : {4, 8, 16, 20}) Set32(hp, at, 1 - Get32(hp, at));
    // The unedited voice must load, so the refusal that follows can come only from the swap.
    EXPECT_EQ(Load(Build(TwoClassVoice())), kLoadOk);
    EXPECT_EQ(Load(files), kLoadUnitIndex);
}

}  // namespace
