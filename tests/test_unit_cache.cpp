// The decoded-unit cache of a speaker: what it holds within its budgets, the order in
// which it lets units go, and that speech does not depend on what it holds: the same
// text gives the same samples without a cache, with an empty, a warm and a tiny one,
// and on two channels speaking at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "backend/unit_cache.h"
#include "engine/records.h"
#include "qxtts.h"
#include "test_support.h"
#include "waveform_support.h"
#include "writer/test_voice_data.h"

using namespace qxtest;

namespace {

// Samples that tell units apart: unit k, sample i.
std::vector<int16_t> UnitSamples(int k, int n) {
    std::vector<int16_t> s(static_cast<size_t>(n));
    // 7919 and 31 are odd, so even after the cast wraps at 16 bits two units of the test differ at
    // every sample, and a read shifted by a few samples never matches. Unit 5 starts at 39595,
    // which is stored as -25941.
    for (int i = 0; i < n; ++i) s[static_cast<size_t>(i)] = static_cast<int16_t>(k * 7919 + i * 31);
    return s;
}

// The fields are the data file, the place in it, the coded size and the unit length, so KeyOf(3,
// 500) is {0, 3000, 43, 500}. The file and the size repeat for other values of k; the offset 1000
// * k is what keeps units apart.
UnitCacheKey KeyOf(int k, int n) { return {k % 3, 1000 * k, 40 + k % 200, n}; }

// A cache made by the tests is released through the engine's own free function. unique_ptr does
// not call the deleter for a null pointer, so a refused creation needs no special case.
struct CacheDeleter {
    void operator()(DecodedUnitCache* c) const { Free_Unit_Cache(c); }
};
using CachePtr = std::unique_ptr<DecodedUnitCache, CacheDeleter>;

// Tells whether unit k is in the cache by fetching the whole of it. The length is part of the key,
// so n must be the one used for storing; another n is a miss. Wrong samples are reported as a
// failure but still count as held, because the caller is asking about presence only.
bool Holds(DecodedUnitCache* c, int k, int n) {
    std::vector<int16_t> out(static_cast<size_t>(n));
    if (!Unit_Cache_Fetch(c, KeyOf(k, n), 0, n, out.data())) return false;
    EXPECT_EQ(out, UnitSamples(k, n)) << "unit " << k << " came back with other samples";
    return true;
}

TEST(UnitCache, HeldUnitsGiveBackTheirOwnSamplesWithinTheBudgets) {
    struct Case {
        const char* label;
        int32_t samples, entries;
        int shortest, longest;
    };
    // No length exceeds its case's sample budget, the closest being 5000 of 5000, so every unit
    // must be accepted and found right after it is stored.
    const Case cases[] = {
        {"samples run out first", 20000, 1000, 100, 3000},
        {"entries run out first", 1000000, 7, 100, 3000},
        {"units of about the whole budget", 5000, 100, 2000, 5000},
        {"one entry", 100000, 1, 1, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CachePtr cache(Create_Unit_Cache(c.samples, c.entries));
        ASSERT_TRUE(cache);
        // The constant seed gives the same lengths on each run, so a failure can be repeated.
        std::mt19937 random(7);
        std::uniform_int_distribution<int> length(c.shortest, c.longest);
        std::vector<int> lengths;
        for (int k = 0; k < 400; ++k) {
            const int n = length(random);
            lengths.push_back(n);
            // This vector dies at the end of the pass, yet later passes read the unit back, so the
            // cache must hold its own copy.
            const std::vector<int16_t> s = UnitSamples(k, n);
            Unit_Cache_Store(cache.get(), KeyOf(k, n), s.data());
            ASSERT_TRUE(Holds(cache.get(), k, n)) << "the unit just stored";
            // The units held are the newest ones: once one is gone, every older one is too.
            bool gone = false;
            int held = 0;
            int64_t heldSamples = 0;
            // Probes from the newest unit to the oldest, and each probe is a real fetch. A hit
            // must therefore not renew a unit: if it did, the oldest one, probed last, would count
            // as the most recent, and the next store would drop a newer unit before it.
            for (int j = k; j >= 0; --j) {
                const bool h = Holds(cache.get(), j, lengths[static_cast<size_t>(j)]);
                ASSERT_FALSE(h && gone) << "unit " << j << " outlived a newer one";
                gone = gone || !h;
                held += h;
                heldSamples += h ? lengths[static_cast<size_t>(j)] : 0;
            }
            const UnitCacheStats stats = Unit_Cache_Stats(cache.get());
            // The walk covers every unit stored so far, so the counters must match it exactly and
            // not merely stay under the budgets.
            EXPECT_EQ(stats.units, held);
            EXPECT_EQ(stats.samplesHeld, heldSamples);
            EXPECT_LE(stats.units, c.entries);
            EXPECT_LE(stats.samplesHeld, c.samples);
        }
    }
}

TEST(UnitCache, FetchesOnlyWhatTheUnitHolds) {
    CachePtr cache(Create_Unit_Cache(10000, 16));
    const std::vector<int16_t> s = UnitSamples(3, 500);
    Unit_Cache_Store(cache.get(), KeyOf(3, 500), s.data());
    struct Case {
        const char* label;
        UnitCacheKey key;
        int first, count;
        bool found;
    };
    const UnitCacheKey key = KeyOf(3, 500);
    // The range cases sit on the edge of the 500 samples: 500 + 0 still fits, 400 + 101 is one too
    // many. Each of the last four cases changes a single key field, so the cache has to compare
    // all of them.
    const Case cases[] = {
        {"the whole unit", key, 0, 500, true},
        {"its last part", key, 380, 120, true},
        {"nothing of it", key, 500, 0, true},
        {"past its end", key, 400, 101, false},
        {"before its start", key, -1, 10, false},
        {"another data file", {key.fileIndex + 1, key.codedOffset, key.codedSize, 500}, 0, 500, false},
        {"another place in the file", {key.fileIndex, key.codedOffset + 1, key.codedSize, 500}, 0, 500, false},
        {"another run length", {key.fileIndex, key.codedOffset, key.codedSize + 1, 500}, 0, 500, false},
        {"another unit length", {key.fileIndex, key.codedOffset, key.codedSize, 499}, 0, 499, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The buffer is longer than any request and filled with a marker value, so a write past
        // the requested count shows up, on a miss as well as on a hit.
        std::vector<int16_t> out(600, 0x5A5A);
        EXPECT_EQ(Unit_Cache_Fetch(cache.get(), c.key, c.first, c.count, out.data()), c.found ? 1 : 0);
        if (c.found) {
            EXPECT_TRUE(std::equal(out.begin(), out.begin() + c.count, s.begin() + c.first));
        }
        EXPECT_TRUE(std::all_of(out.begin() + c.count, out.end(), [](int16_t v) { return v == 0x5A5A; }));
    }
    // A unit longer than the whole budget is not kept; clearing drops every unit.
    const std::vector<int16_t> huge = UnitSamples(4, 10001);
    // 10001 samples against a budget of 10000. The refusal must also leave the units already held
    // alone, which the check on unit 3 shows.
    Unit_Cache_Store(cache.get(), KeyOf(4, 10001), huge.data());
    EXPECT_FALSE(Holds(cache.get(), 4, 10001));
    EXPECT_TRUE(Holds(cache.get(), 3, 500));
    Unit_Cache_Clear(cache.get());
    EXPECT_FALSE(Holds(cache.get(), 3, 500));
    EXPECT_EQ(Unit_Cache_Stats(cache.get()).units, 0);
    // No cache at all: nothing is found and nothing is kept.
    EXPECT_EQ(Create_Unit_Cache(0, 10), nullptr);
    EXPECT_EQ(Create_Unit_Cache(10, 0), nullptr);
    // A null cache is a valid argument for store and fetch. Uncached() depends on this when it
    // takes the cache away from the speaker.
    Unit_Cache_Store(nullptr, key, s.data());
    EXPECT_EQ(Unit_Cache_Fetch(nullptr, key, 0, 500, std::vector<int16_t>(500).data()), 0);
}

// ---------------------------------------------------------------------------
// Speech through the C interface on the synthetic voice

const char* const kText =
    "Ontem, o gato de Ana comeu a casa. Voc\xEA viu o guarda-chuva? Xilofones estridentes ecoavam pelo "
    "anfiteatro. Bom dia. Tudo bem? Sim! A crian\xE7" "a do mo\xE7o comprou ling\xFCi\xE7" "a.";

// The whole text on one thread id, as 16-bit samples; empty when a call fails.
std::vector<uint8_t> SpeakAll(const char* text, int threadId) {
    std::vector<uint8_t> out;
    std::vector<uint8_t> frame(8268);
    int length = 0;
    // The first call passes flag 0 to start the text and the later ones pass 1 to go on with it.
    // The limit on calls ends the loop if the engine never reports the end; the result is then
    // empty, as after an error.
    for (int flag = 0, calls = 0; calls < 100000; flag = 1, ++calls) {
        const int r = QX_TextToBuffer_XLU(0, text, frame.data(), &length, flag, threadId, 0, -1, -1, -1, -1, 0, 0);
        if (r < 0) return {};
        // The samples are taken before the end is tested, because the call that returns 1 can
        // still deliver a last piece.
        out.insert(out.end(), frame.begin(), frame.begin() + length);
        if (r == 1) return out;
    }
    return {};
}

class UnitCacheSpeech : public ::testing::Test {
protected:
    void SetUp() override {
        UnloadAll();
        qxdata::VoiceFiles files;
        std::string error;
        ASSERT_TRUE(qxdata::BuildTestCommonData(qxdata::TestVoiceDataOptions{}, files, &error)) << error;
        // Files of the synthetic voice replace common files of the same name.
        for (const auto& [name, bytes] : SyntheticTestVoice().files) files[name] = bytes;
        ASSERT_TRUE(qxdata::WriteDataContainer(dir.path(), files, &error)) << error;
        ASSERT_EQ(QX_LOADTTS_XLU(nullptr, 0, dir.path().c_str(), 0), 0);
        speaker = SpeakerSlot(0);
        ASSERT_NE(speaker, nullptr);
        ASSERT_NE(speaker->unitCache, nullptr) << "a loaded speaker has its cache";
        // The tests swap the speaker's cache pointer, so the original is kept here to be put back.
        own = speaker->unitCache;
    }
    void TearDown() override {
        // The speaker must have its own cache again before it is unloaded, even if a test stopped
        // while another one was in place. The speaker is null when SetUp failed early.
        if (speaker) speaker->unitCache = own;
        UnloadAll();
    }
    // The samples of the text without any cache.
    std::vector<uint8_t> Uncached(const char* text) {
        speaker->unitCache = nullptr;
        std::vector<uint8_t> out = SpeakAll(text, 0);
        speaker->unitCache = own;
        return out;
    }
    TempDir dir;
    TIB_fixed* speaker = nullptr;
    DecodedUnitCache* own = nullptr;
};

TEST_F(UnitCacheSpeech, SamplesDoNotDependOnWhatTheCacheHolds) {
    const std::vector<uint8_t> reference = Uncached(kText);
    ASSERT_FALSE(reference.empty());
    CachePtr tiny(Create_Unit_Cache(3000, 2));
    struct Case {
        const char* label;
        DecodedUnitCache* cache;
        bool clearFirst;
    };
    // The order matters: the second and fourth cases use what the case before them left in the
    // same cache.
    const Case cases[] = {
        {"an empty cache", own, true},
        {"the cache the same text filled", own, false},
        {"a cache of two short units", tiny.get(), true},
        {"the two-unit cache the same text filled", tiny.get(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.clearFirst) Unit_Cache_Clear(c.cache);
        speaker->unitCache = c.cache;
        const std::vector<uint8_t> spoken = SpeakAll(kText, 0);
        const UnitCacheStats stats = Unit_Cache_Stats(c.cache);
        // The speaker gets its own cache back before the checks, so it never keeps a pointer to
        // the tiny one, which ends with the test.
        speaker->unitCache = own;
        EXPECT_EQ(spoken, reference);
        EXPECT_GT(stats.misses, 0);
        // Hits are demanded of the speaker's own cache only; one with room for two units can drop
        // a unit before the text needs it again.
        if (c.cache == own) {
            EXPECT_GT(stats.hits, 0) << "the cache is used at all";
        }
    }
    // A text spoken after others filled the cache with their units.
    Unit_Cache_Clear(own);
    ASSERT_FALSE(SpeakAll("Pedro chegou cedo e pediu um caf\xE9 com leite.", 0).empty());
    EXPECT_EQ(SpeakAll(kText, 0), reference);
}

TEST_F(UnitCacheSpeech, TwoChannelsSharingTheCacheGiveTheirSamplesAlone) {
    const char* other = "Pedro chegou cedo, como sempre, e pediu um caf\xE9 com leite. Sentou-se perto da porta.";
    // Both references are spoken one after the other on channel 0 without a cache, so neither
    // sharing nor channel 1 can have influenced them.
    const std::vector<uint8_t> alone0 = Uncached(kText);
    const std::vector<uint8_t> alone1 = Uncached(other);
    ASSERT_FALSE(alone0.empty());
    ASSERT_FALSE(alone1.empty());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "an empty cache" : "a filled cache");
        if (round == 0) Unit_Cache_Clear(own);
        std::vector<uint8_t> together0, together1;
        // Each thread writes to its own vector, which is read only after the join. A failed call
        // gives an empty vector, which then differs from the reference.
        std::thread t0([&] { together0 = SpeakAll(kText, 0); });
        std::thread t1([&] { together1 = SpeakAll(other, 1); });
        t0.join();
        t1.join();
        EXPECT_EQ(together0, alone0);
        EXPECT_EQ(together1, alone1);
    }
}

}  // namespace
