// Chunk output: unit entries become chunks of at most 8268 bytes phrase by phrase,
// the rest carried to the next call, every sample counted into the sync ring; the
// processing depths; and whole texts spoken through the file and buffer interfaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "backend/chunk_output.h"
#include "backend/unit_decode.h"
#include "backend/unit_joins.h"
#include "backend/unit_list.h"
#include "engine/pipeline_stages.h"
#include "engine/records.h"
#include "engine/sentence_driver.h"
#include "qxtts.h"
#include "test_support.h"
#include "waveform_support.h"

using namespace qxtest;

namespace {

// Samples are 16 bits wide, so a full chunk of 8268 bytes holds 4134 of them. Most expected sizes
// below are derived from this number.
constexpr int kChunkSamples = kChunkBytes / 2;

// The table pins single codes, among them three that are no phone to be reported (kPhoneUnnamed, 0
// and kMarkerH), which give 0 for both ids. The pause has its own id 50, outside the range of the
// phones.
TEST(SyncPhoneIds, Table) {
    struct Case {
        int code;
        int16_t id, viseme;
    };
    const Case cases[] = {
        {kPhoneA0, 25, 1},  {kPhoneAX0, 31, 8}, {kPhoneB, 2, 21},  {kPhoneJN, 23, 6},  {kPhoneLY, 19, 16},
        {kPhoneP, 1, 21},   {kPhoneUN1, 40, 7}, {kPhoneWN, 24, 7}, {kPhoneTH, 22, 17}, {kPausePhoneCode, 50, 0},
        {kPhoneUnnamed, 0, 0}, {0, 0, 0},       {kMarkerH, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const SyncPhoneIds ids = Sync_Phone_Ids(c.code);
        EXPECT_EQ(ids.phoneId, c.id);
        EXPECT_EQ(ids.viseme, c.viseme);
    }
    // Codes run from 1 to kPhoneCount inclusive. Each must map to an id from 1 to 40, so that a
    // real phone can be confused neither with the 0 of an unknown code nor with the 50 of a pause.
    for (int code = 1; code <= kPhoneCount; ++code) {
        SCOPED_TRACE(PhoneName(code));
        const SyncPhoneIds ids = Sync_Phone_Ids(code);
        EXPECT_GE(ids.phoneId, 1);
        EXPECT_LE(ids.phoneId, 40);
        EXPECT_LE(ids.viseme, 21);
    }
}

// Hand-made units: 0 is 5000 samples (50 periods of 100); 1 (followed in the
// recording by 2) 2400 samples of 20 periods of 120; 2 1600 samples of 10 periods of 160.
std::vector<HandUnit> ChunkUnits() {
    return {PulseUnit(kPhoneA0, std::vector<int>(50, 100), 25), PulseUnit(kPhoneM, std::vector<int>(20, 120), 10, 0x80),
            PulseUnit(kPhoneA1, std::vector<int>(10, 160), 5)};
}

// Fixture for driving Make_Wave_Chunk without the text stages. A test calls Select to put
// hand-picked units into the channel, then Call for a single chunk or Phrase for all chunks up to
// the phrase's end, and reads the results from the channel's unit list and sync ring.
class ChunkTest : public ::testing::Test {
protected:
    void SetUp() override {
        voice = std::make_unique<LoadedVoice>(HandMadeVoiceFiles(ChunkUnits()));
        ASSERT_TRUE(voice->ok()) << voice->status();
        c = voice->channel();
    }
    void Select(const std::vector<HandTarget>& targets, bool firstSentence) {
        ASSERT_TRUE(SelectByHand(c, voice->speaker(), targets));
        // With the flag set the phrase starts at once; without it the unit list begins with a
        // pause entry of 15159 samples. Tests that count only unit samples therefore pass true.
        c->firstSentence = firstSentence ? 1 : 0;
        // A status of 0 and no staged bytes make the next call begin a new phrase. A leftover
        // status of 1 or staged samples would belong to the phrase before.
        c->backEndStatus = 0;
        c->stagedBytes = 0;
    }
    // One call into a fresh chunk that already holds startBytes; the samples written.
    std::vector<int16_t> Call(int startBytes = 0, int* result = nullptr) {
        // The filler is not zero, so a pause that was counted but never written would fail the
        // checks for zeros instead of passing by chance.
        chunk.assign(kChunkSamples, 0x7777);
        c->chunkOut = chunk.data();
        c->chunkBytes = startBytes;
        const int r = Make_Wave_Chunk(c, voice->speaker());
        if (result) *result = r;
        // A call can also reset the byte count, as the unit dump does with a full chunk (8268
        // becomes 0). The range below would then end before it begins, so no samples are returned.
        if (c->chunkBytes < startBytes) return {};
        return std::vector<int16_t>(chunk.begin() + startBytes / 2, chunk.begin() + c->chunkBytes / 2);
    }
    // Calls until the phrase is finished; all samples.
    std::vector<int16_t> Phrase(int* calls = nullptr) {
        std::vector<int16_t> all;
        int n = 0;
        // The test stands at the end because the status is still 0 after Select and turns to 1
        // only when a call leaves samples over. The limit of 100 calls keeps a phrase that never
        // finishes from hanging the test.
        do {
            const std::vector<int16_t> part = Call();
            all.insert(all.end(), part.begin(), part.end());
            ++n;
        } while (c->backEndStatus == 1 && n < 100);
        if (calls) *calls = n;
        return all;
    }
    // Follows an entry of the unit list to the ring entry of its word. The link is set when the
    // sync info is filled, so this is meaningful only after a call has built the list. Halves and
    // phones of one word lead to the same ring entry.
    const SyncWordEntry& SyncWord(int entry) const { return c->syncInfo->entries[c->unitList.entries[entry].syncWord]; }
    std::unique_ptr<LoadedVoice> voice;
    // Borrowed from voice, which owns the channel. It has to be fetched again whenever a test
    // calls NewChannel or replaces the voice.
    TIB_variable* c = nullptr;
    std::vector<int16_t> chunk;
};

// The chunk already holds 100 bytes, or 50 samples, which leaves room for 4134 - 50 = 4084. The
// unit has 5000, so 916 samples wait for the second call.
TEST_F(ChunkTest, AUnitThatDoesNotFitContinuesAtTheNextCall) {
    Select({{0, 0, kWholePhone, 0, kPhoneA0}}, true);
    int result = -1;
    const std::vector<int16_t> first = Call(100, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(c->backEndStatus, 1);
    EXPECT_EQ(c->chunkBytes, kChunkBytes);
    EXPECT_EQ(first.size(), 4084u);
    EXPECT_EQ(c->stagedBytes, 2 * 916);
    // The position stays on the unit while part of it is still staged; it is not yet finished.
    EXPECT_EQ(c->sentence->unitListPos, 0);
    // The ring counts samples as they reach a chunk, not when the unit is decoded: 4084 now, and
    // 5000 only once the staged rest is out.
    EXPECT_EQ(SyncWord(0).wordSamples, 4084);
    const std::vector<int16_t> second = Call(0, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(c->backEndStatus, 0);
    EXPECT_EQ(second.size(), 916u);
    EXPECT_EQ(SyncWord(0).wordSamples, 5000);
    EXPECT_EQ(SyncWord(0).items[c->unitList.entries[0].syncItem].samples, 5000);

    // The unit at pitch and speed 100: its samples unchanged but for its first period,
    // faded in from silence at the phrase start, and its last, faded out at the end.
    std::vector<int16_t> whole(first);
    whole.insert(whole.end(), second.begin(), second.end());
    std::vector<int16_t> x(kUnitSampleBufferSize);
    // A copy, so that decoding the unit again for the comparison works on its own entry and leaves
    // the one in the channel's list alone.
    UnitListEntry e = c->unitList.entries[0];
    ASSERT_EQ(Read_Unit_PCM(x.data(), &e, c, voice->speaker()), 1);
    const int16_t* w = Unit_Window(&c->waveform);
    ASSERT_EQ(whole.size(), 5000u);
    for (int i = 0; i < 5000; ++i) {
        int16_t expected = x[i];
        // The period of 100 samples is stretched over the 4096 steps of the window's rising half:
        // sample 50 takes w[2048]. The last period uses the falling half in the same way, from
        // w[4096] at sample 4900 to w[8151] at sample 4999.
        if (i < 100) expected = Q14_Product(x[i], w[i * 4096 / 100]);
        if (i >= 4900) expected = Q14_Product(x[i], w[4096 + (i - 4900) * 4096 / 100]);
        ASSERT_EQ(whole[i], expected) << i;
    }
}

// The pause of 15159 samples fills three chunks (12402 samples) and puts 2757 into the fourth. The
// unit starts in the same chunk with the remaining 1377 samples, and its other 3623 fit into a
// fifth call, which ends the phrase.
TEST_F(ChunkTest, APauseSpansFourChunksKeepingItsRest) {
    Select({{0, 0, kWholePhone, 0, kPhoneA0}}, false);
    struct Step {
        int rest;       // the pause's samples still to output after the call
        int zeros;      // leading zeros of the call
        int status;
    };
    // The rest shrinks only when the pause fills the whole chunk. The call that finishes it leaves
    // pcmSize at 2757, so the last two steps expect the same value.
    const Step steps[] = {{15159 - 4134, 4134, 1}, {15159 - 2 * 4134, 4134, 1}, {15159 - 3 * 4134, 4134, 1},
                          {15159 - 3 * 4134, 2757, 1}, {15159 - 3 * 4134, 0, 0}};
    int unitSamples = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.rest);
        const std::vector<int16_t> out = Call();
        ASSERT_EQ(c->backEndStatus, s.status);
        ASSERT_EQ(c->unitList.entries[0].typeFlag, kEntryPause);
        EXPECT_EQ(c->unitList.entries[0].pcmSize, s.rest);
        EXPECT_TRUE(std::all_of(out.begin(), out.begin() + s.zeros, [](int16_t v) { return v == 0; }));
        // Whatever follows the expected zeros is counted as unit output, and the sum over all
        // calls must come to the unit's 5000 samples.
        unitSamples += static_cast<int>(out.size()) - s.zeros;
    }
    EXPECT_EQ(unitSamples, 5000);
    EXPECT_EQ(SyncWord(0).wordSamples, 15159);
    EXPECT_EQ(SyncWord(1).wordSamples, 5000);
}

TEST_F(ChunkTest, APhraseIsItsPausesAndUnitsLessTheCrossFadedPeriods) {
    // Units 1 and 2 follow each other in the recording: the join is not smoothed, and
    // the phrase is the pause, unit 1 without its last period (cross-faded into unit
    // 2's first) and unit 2.
    struct Case {
        const char* label;
        bool firstSentence;
        int pause;
    };
    const Case cases[] = {{"sentence start", false, 15159}, {"first sentence", true, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        Select({{0, 0, kWholePhone, 1, kPhoneM}, {1, 0, kWholePhone, 2, kPhoneA1}}, k.firstSentence);
        int calls = 0;
        const std::vector<int16_t> all = Phrase(&calls);
        EXPECT_EQ(static_cast<int>(all.size()), k.pause + 2400 - 120 + 1600);
        // The chunk count rounded up: with the pause 19039 samples need 5 calls, without it 3880
        // need 1. Every chunk but the last must therefore be full.
        EXPECT_EQ(calls, (static_cast<int>(all.size()) + kChunkSamples - 1) / kChunkSamples);
        EXPECT_TRUE(std::all_of(all.begin(), all.begin() + k.pause, [](int16_t v) { return v == 0; }));
        int counted = 0;
        // Neighbouring list entries of one word share a ring entry, so its count is added only
        // where the ring index changes. Otherwise a word with several entries would be counted
        // several times.
        for (int i = 0; i < c->unitList.count; ++i)
            if (i == 0 || c->unitList.entries[i].syncWord != c->unitList.entries[i - 1].syncWord)
                counted += SyncWord(i).wordSamples;
        EXPECT_EQ(counted, static_cast<int>(all.size())) << "every sample is counted once";
        // Each case starts on a new channel, so that no text position or sync state of the case
        // before carries over.
        voice->NewChannel();
        c = voice->channel();
    }
}

TEST_F(ChunkTest, ProsodyChangesThePhrasesLength) {
    struct Case {
        int pitch, speed;
        double low, high;  // of the unit samples, against 5000
    };
    // Pitch and speed of 100 must give exactly 5000 samples. Pitch alone keeps the length roughly,
    // while speed divides it: 200 gives about half, 50 about double, and 400 about a quarter (1000
    // to 1500 samples are accepted).
    const Case cases[] = {{100, 100, 1.0, 1.0}, {200, 100, 0.95, 1.05}, {50, 100, 0.95, 1.08},
                          {100, 200, 0.45, 0.55}, {100, 50, 1.9, 2.1},   {150, 400, 0.2, 0.3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.pitch) + "/" + std::to_string(k.speed));
        Select({{0, 0, kWholePhone, 0, kPhoneA0}}, true);
        // Set after Select and before the first call, because the unit list is built within that
        // call.
        c->wordPitch[0] = k.pitch;
        c->wordSpeed[0] = k.speed;
        const std::vector<int16_t> all = Phrase();
        EXPECT_GE(all.size(), static_cast<size_t>(5000 * k.low));
        EXPECT_LE(all.size(), static_cast<size_t>(5000 * k.high));
        voice->NewChannel();
        c = voice->channel();
    }
}

// The list holds a pause, two halves of one phone and a second word. The pause gets a ring entry
// of its own, made from the word spoken before, while the two halves fall together into one entry
// with one item.
TEST_F(ChunkTest, APauseBeforeTwoWordsGivesThreeSyncWordEntries) {
    Select({{0, 0, kFirstHalf, 1, kPhoneM}, {0, 0, kSecondHalf, 1, kPhoneM}, {1, 0, kWholePhone, 2, kPhoneA1}}, false);
    SyncInfo_New* sync = c->syncInfo;
    // The next free entry is 7, so entry 6 is the word spoken last. The pause entry must take over
    // its sentence range, word count and word index.
    sync->writeIndex = 7;
    sync->entries[6].sentenceTextStart = 40;
    sync->entries[6].sentenceTextEnd = 60;
    sync->entries[6].sentenceWordCount = 3;
    sync->entries[6].wordIndex = 2;
    // The text position of the word spoken before, in the previous sentence.
    c->waveform.lastTextStart = 50;
    c->waveform.lastTextEnd = 54;
    // The list is built and the ring filled directly, without making audio. That is why every
    // sample count checked below is still 0.
    ASSERT_EQ(Make_Unit_List(&c->unitList, c, 0, voice->speaker()), 1);
    ASSERT_EQ(c->unitList.count, 4);
    ASSERT_EQ(Fill_Unit_SyncInfo(c, &c->unitList), 1);
    EXPECT_EQ(sync->writeIndex, 10);
    struct Expect {
        int textStart, textEnd, sentenceStart, sentenceEnd, words, wordIndex, items;
        int16_t phoneId, viseme;
    };
    const Expect expected[] = {
        {50, 54, 40, 60, 3, 2, 1, 50, 0},
        {0, 4, 0, 14, 2, 0, 1, 15, 21},  // the two halves of M share one item
        {10, 14, 0, 14, 2, 1, 1, 25, 1},
    };
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const SyncWordEntry& e = sync->entries[7 + k];
        const Expect& x = expected[k];
        EXPECT_EQ(e.textStart, x.textStart);
        EXPECT_EQ(e.textEnd, x.textEnd);
        EXPECT_EQ(e.sentenceTextStart, x.sentenceStart);
        EXPECT_EQ(e.sentenceTextEnd, x.sentenceEnd);
        EXPECT_EQ(e.sentenceWordCount, x.words);
        EXPECT_EQ(e.wordIndex, x.wordIndex);
        EXPECT_EQ(e.wordSamples, 0);
        ASSERT_EQ(e.itemCount, x.items);
        EXPECT_EQ(e.items[0].phoneId, x.phoneId);
        EXPECT_EQ(e.items[0].phoneIdCopy, x.phoneId);
        EXPECT_EQ(e.items[0].viseme, x.viseme);
        EXPECT_EQ(e.items[0].samples, 0);
    }
    // Pause, first half, second half, second word: the halves share ring entry 8, and each ring
    // entry has just its item 0.
    const int syncWords[] = {7, 8, 8, 9};
    const int syncItems[] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c->unitList.entries[i].syncWord, syncWords[i]) << i;
        EXPECT_EQ(c->unitList.entries[i].syncItem, syncItems[i]) << i;
    }
    // The second word's text range is kept for the pause that may open the next phrase, as 50 to
    // 54 served this one.
    EXPECT_EQ(c->waveform.lastTextStart, 10);
    EXPECT_EQ(c->waveform.lastTextEnd, 14);
}

// With corpusSync set, a parallel record receives boundary types, phone codes and marks at the
// same entry and item indexes as the public ring. Word 0 has two phones here, so the marks show
// that innerBreaks is read by word and by phone.
TEST_F(ChunkTest, TheCorpusModeFillsTheInternalRecordToo) {
    Select({{0, 0, kWholePhone, 1, kPhoneM}, {0, 1, kWholePhone, 2, kPhoneA1}, {1, 0, kWholePhone, 0, kPhoneA0}},
           false);
    SentenceRecord& s = *c->sentence;
    s.words[0].boundary = 'H';
    s.words[1].boundary = 'F';
    s.words[0].innerBreaks[0] = '0';
    s.words[0].innerBreaks[1] = '1';
    s.words[1].innerBreaks[0] = '2';
    SyncInfo_Internal* internal = QX_AllocSyncInfo_Internal_XLU();
    ASSERT_NE(internal, nullptr);
    c->syncInternal = internal;
    c->corpusSync = 1;
    c->syncInfo->writeIndex = 0;
    ASSERT_EQ(Make_Unit_List(&c->unitList, c, 0, voice->speaker()), 1);
    Fill_Unit_SyncInfo(c, &c->unitList);
    struct Expect {
        int entry;
        uint8_t boundary;
        std::vector<std::pair<int16_t, uint8_t>> items;  // phone code, mark
    };
    // The pause before the first word belongs to it.
    const Expect expected[] = {
        {0, 'H', {{kPausePhoneCode, '0'}}},
        {1, 'H', {{kPhoneM, '0'}, {kPhoneA1, '1'}}},
        {2, 'F', {{kPhoneA0, '2'}}},
    };
    for (const Expect& x : expected) {
        SCOPED_TRACE(x.entry);
        EXPECT_EQ(internal->entries[x.entry].boundaryType, x.boundary);
        // The number of items is taken from the public ring; the internal entries are read up to
        // that count.
        ASSERT_EQ(c->syncInfo->entries[x.entry].itemCount, static_cast<int16_t>(x.items.size()));
        for (size_t i = 0; i < x.items.size(); ++i) {
            EXPECT_EQ(internal->entries[x.entry].items[i].phoneCode, x.items[i].first);
            EXPECT_EQ(internal->entries[x.entry].items[i].stressMark, x.items[i].second);
        }
    }
    // The record is detached from the channel before it is freed, so the channel keeps no pointer
    // to released memory.
    c->syncInternal = nullptr;
    c->corpusSync = 0;
    QX_FreeSyncInfo_Internal_XLU(internal);
}

// The ring has 600 entries, 0 to 599. The write index wraps after the last one, so unit 600 lands
// in entry 0 and the next free entry is 1.
TEST_F(ChunkTest, The601stWordEntryOverwritesEntry0) {
    UnitList& list = c->unitList;
    list.count = 601;
    SentenceRecord& s = *c->sentence;
    s.wordCount = 3;
    for (int w = 0; w < 3; ++w) {
        s.words[w].textStart = 100 + 10 * w;
        s.words[w].textEnd = 104 + 10 * w;
    }
    for (int i = 0; i < list.count; ++i) {
        UnitListEntry& e = list.entries[i];
        std::memset(&e, 0, sizeof e);
        e.typeFlag = kEntryUnit;
        // Neighbouring units belong to different words, so each of the 601 units opens a ring
        // entry of its own.
        e.word = static_cast<int16_t>(i % 3);
        e.phoneCode = kPhoneA0;
    }
    c->syncInfo->writeIndex = 0;
    // A stale count in the entry to be reused; it must be back at 0 afterwards, or new samples
    // would be added to old ones.
    c->syncInfo->entries[0].wordSamples = 777;
    Fill_Unit_SyncInfo(c, &list);
    EXPECT_EQ(c->syncInfo->writeIndex, 1);
    EXPECT_EQ(list.entries[599].syncWord, 599);
    EXPECT_EQ(list.entries[600].syncWord, 0);
    const SyncWordEntry& e = c->syncInfo->entries[0];
    EXPECT_EQ(e.wordIndex, 600 % 3);
    EXPECT_EQ(e.textStart, 100);
    EXPECT_EQ(e.wordSamples, 0);
    EXPECT_EQ(e.itemCount, 1);
}

// All 70 units belong to one word, and the alternating phone index makes each ask for a new item.
// Only the items are limited: the word still takes a single ring entry.
TEST_F(ChunkTest, AWordEntryHoldsAtMost65Items) {
    UnitList& list = c->unitList;
    list.count = 70;
    c->sentence->wordCount = 1;
    for (int i = 0; i < list.count; ++i) {
        UnitListEntry& e = list.entries[i];
        std::memset(&e, 0, sizeof e);
        e.typeFlag = kEntryUnit;
        e.phone = static_cast<int16_t>(i % 2);
        e.phoneCode = i % 2 ? kPhoneB : kPhoneA0;
    }
    c->syncInfo->writeIndex = 3;
    Fill_Unit_SyncInfo(c, &list);
    EXPECT_EQ(c->syncInfo->writeIndex, 4);
    EXPECT_EQ(c->syncInfo->entries[3].itemCount, 65);
    for (int i = 0; i < list.count; ++i) {
        EXPECT_EQ(list.entries[i].syncWord, 3);
        // Units 0 to 64 get their own items. Units 65 to 69 find the entry full and share the last
        // item, 64, so their index stays inside the array.
        EXPECT_EQ(list.entries[i].syncItem, i < 65 ? i : 64) << i;
    }
}

// In dump mode the phrase is done after one call and only the byte count moves, by one sample. The
// sync ring stays untouched although the unit list is built.
TEST_F(ChunkTest, UnitDumpModeMakesNoAudio) {
    struct Case {
        int before, after;
    };
    // An empty chunk ends at 2 bytes, one with room for a single sample ends full at 8268, and one
    // already full goes back to 0.
    const Case cases[] = {{0, 2}, {8266, 8268}, {8268, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.before);
        Select({{0, 0, kWholePhone, 0, kPhoneA0}}, false);
        c->waveform.unitDumpFlag = 1;
        c->syncInfo->writeIndex = 5;
        int result = -1;
        Call(k.before, &result);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(c->chunkBytes, k.after);
        EXPECT_EQ(c->backEndStatus, 0) << "the phrase is done";
        EXPECT_EQ(c->syncInfo->writeIndex, 5);
        EXPECT_EQ(c->unitList.count, 2) << "the list is built for the dump";
    }
}

TEST_F(ChunkTest, AnEmptyUnitListEndsTheText) {
    Select({{0, 0, kWholePhone, 0, kPhoneA0}}, true);
    // The only target loses its unit record, so nothing can enter the unit list.
    c->selection.records[0] = nullptr;
    int result = 0;
    const std::vector<int16_t> out = Call(0, &result);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(c->textDone, 1);
    // Here a status of 1 does not announce samples left over as in the tests above; textDone tells
    // the two apart.
    EXPECT_EQ(c->backEndStatus, 1);
}

TEST_F(ChunkTest, AUnitWithoutUsablePitchMarksIsConcatenated) {
    // The speed would change the unit, but a zero period stops the overlap-add: the
    // unit is output unchanged.
    FileSet files = HandMadeVoiceFiles(ChunkUnits());
    files[qxdata::PitchMarkName(qxdata::SpeakerBaseOf("lunara"), "hand")][10] = 0;
    // The old voice is released first. Assigning directly would load the new one while the old one
    // still exists.
    voice.reset();
    voice = std::make_unique<LoadedVoice>(files);
    ASSERT_TRUE(voice->ok());
    c = voice->channel();
    Select({{0, 0, kWholePhone, 0, kPhoneA0}}, true);
    c->wordSpeed[0] = 200;
    // At speed 200 a unit with usable marks would shrink to about 2500 samples; the full 5000 show
    // that it was copied instead.
    EXPECT_EQ(Phrase().size(), 5000u);
}

// The samples each phrase must give, from its finished unit list: every unit's
// samples less the period it hands to the next unit. Pauses are left out.
int64_t g_phraseUnitSamples = 0;

// Stands in for Synthesize_Frame in the stage table, runs it, and adds up a phrase's expected
// samples once the phrase is finished. The list is read after the call because the call builds it.
void CountingFrame(TIB_fixed* speaker, TIB_variable* c) {
    // Static because a phrase can take several frames: the start is seen in one call and the end
    // perhaps in a later one. Clearing it at the end makes each phrase count once.
    static bool phraseStarted = false;
    if (c->sentence->unitListPos == 0 && c->backEndStatus == 0) phraseStarted = true;
    Synthesize_Frame(speaker, c);
    if (c->backEndStatus != 0 || !phraseStarted) return;
    phraseStarted = false;
    // Without the full depth, or without selected targets, no units were spoken and the list does
    // not describe this phrase.
    if (c->processingDepth != 4 || c->selection.targetCount <= 0) return;
    const UnitList& list = c->unitList;
    for (int i = 0; i < list.count; ++i) {
        const UnitListEntry& e = list.entries[i];
        if (e.typeFlag != kEntryUnit) continue;
        // Only a unit directly followed by another unit gives up its last period to the
        // cross-fade. Before a pause or at the end of the list it counts in full: 2400 - 120 +
        // 1600 for the two units of the join test.
        const bool handsOn = i + 1 < list.count && list.entries[i + 1].typeFlag == kEntryUnit;
        g_phraseUnitSamples += e.pcmSize - (handsOn ? e.pitchLast : 0);
    }
}

// A whole text through the engine's stages on the synthetic voice, the text step
// giving the tokens the phones of a recorded sentence's words.
class SpokenTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        voice = std::make_unique<LoadedVoice>(SyntheticTestVoice().files);
        ASSERT_TRUE(voice->ok()) << voice->status();
        const auto sentences = qxdata::CorpusSentences(SyntheticTestVoice().corpus);
        std::vector<std::vector<uint8_t>> words;
        // The limit is checked between sentences, so a sentence is always taken whole and more
        // than 12 words may result. The text spoken below needs nine.
        for (size_t s = 0; s < sentences.size() && words.size() < 12; ++s)
            for (const auto& w : sentences[s].words) words.push_back(w.phones);
        stage = std::make_unique<PhoneTextStage>(words, CountingFrame);
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the stage goes while the voice still exists.
        stage.reset();
        voice.reset();
    }
    std::unique_ptr<LoadedVoice> voice;
    std::unique_ptr<PhoneTextStage> stage;
};

// Nine words in three phrases, split by one comma and one inner full stop, so both kinds of pause
// between phrases occur.
const char* const kText = "Um dois tres quatro, cinco seis sete. Oito nove.";

// Speaks a text through the buffer interface and joins the frames. The flag is 0 for the first
// call and 1 for those that continue the same text. A result of 1 marks the last frame, whose
// samples still count; a negative one gives an empty result.
std::vector<int16_t> BufferSamples(const char* text, int speed) {
    std::vector<int16_t> all;
    std::vector<uint8_t> frame(kChunkBytes);
    int length = 0;
    int flag = 0;
    for (int guard = 0; guard < 10000; ++guard) {
        const int r = QX_TextToBuffer_XLU(0, text, frame.data(), &length, flag, 0, 0, -1, speed, -1, -1, 0, 0);
        if (r < 0) return {};
        const std::vector<uint8_t> bytes(frame.begin(), frame.begin() + length);
        const std::vector<int16_t> part = Samples16(bytes);
        all.insert(all.end(), part.begin(), part.end());
        if (r == 1) break;
        flag = 1;
    }
    return all;
}

// Lengths of the runs of at least minimum zeros.
std::vector<size_t> ZeroRuns(const std::vector<int16_t>& x, size_t minimum) {
    std::vector<size_t> runs;
    size_t run = 0;
    // Runs one step past the end so that zeros at the very end are also closed and recorded; the
    // size check comes first, so x is not read there. For 0 0 0 5 0 0 and a minimum of 2 the
    // result is 3 and 2.
    for (size_t i = 0; i <= x.size(); ++i) {
        if (i < x.size() && x[i] == 0) {
            ++run;
            continue;
        }
        if (run >= minimum) runs.push_back(run);
        run = 0;
    }
    return runs;
}

// Each depth adds to the one before: from 3 on units are selected, and only 4 writes samples.
// Every case prepares the text again on a new channel.
TEST_F(SpokenTextTest, ProcessingDepths) {
    struct Case {
        int depth;
        bool selects, speaks;
    };
    const Case cases[] = {{1, false, false}, {2, false, false}, {3, true, false}, {4, true, true}};
    std::vector<int16_t> out(kChunkSamples);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.depth);
        voice->NewChannel();
        TIB_variable* c = voice->channel();
        char* prepared = Stages().initialTextProcess(c, kText, 0, 0);
        ASSERT_NE(prepared, nullptr);
        ASSERT_EQ(BeginTextProcess(voice->speaker(), c, prepared), 0);
        c->processingDepth = static_cast<uint8_t>(k.depth);
        // An impossible count, so that a positive value afterwards can only come from a selection
        // made in this frame.
        c->selection.targetCount = -5;
        c->chunkOut = out.data();
        c->chunkBytes = 0;
        c->backEndStatus = 0;
        Synthesize_Frame(voice->speaker(), c);
        EXPECT_EQ(c->selection.targetCount > 0, k.selects);
        EXPECT_EQ(c->chunkBytes > 0, k.speaks);
        // The status is checked only for the silent depths; at depth 4 the phrase may be longer
        // than one chunk and leave it at 1.
        if (!k.speaks) {
            EXPECT_EQ(c->backEndStatus, 0);
        }
    }
}

TEST_F(SpokenTextTest, ATextBecomesAWaveFileOfItsSpeech) {
    const std::string path = voice->path() + "speech.wav";
    g_phraseUnitSamples = 0;
    ASSERT_EQ(QX_TextToFile_XLU(4, kText, path.c_str(), 0, -1, -1, -1, -1, 0, 0), 1);
    // Saved before the buffer interface speaks the same text, since that passes through
    // CountingFrame again and raises the counter further.
    const int64_t unitSamples = g_phraseUnitSamples;
    const std::vector<uint8_t> file = ReadFile(path);
    ASSERT_GT(file.size(), 44u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 12), "WAVE");
    // The size of the sample data, stored with its low byte first in the last four bytes of the
    // 44-byte header.
    const uint32_t dataBytes = file[40] | (file[41] << 8) | (file[42] << 16) | (static_cast<uint32_t>(file[43]) << 24);
    EXPECT_EQ(dataBytes, file.size() - 44);
    const std::vector<int16_t> samples = Samples16(file, 44);

    // The same speech comes out of the buffer interface, frame by frame.
    const std::vector<int16_t> frames = BufferSamples(kText, -1);
    EXPECT_EQ(frames, samples);

    // The file holds exactly the units of the three phrases and the three pauses.
    const size_t sentencePause = static_cast<size_t>(voice->speaker()->sentencePause) * 22;
    EXPECT_EQ(static_cast<int64_t>(samples.size()), unitSamples + 4400 + static_cast<int64_t>(sentencePause) + 4400);
    // Nine words of 4 to 9 phones, each unit of two halves of 160..1200 samples.
    EXPECT_GT(unitSamples, 40 * 320);
    EXPECT_LT(unitSamples, 60 * 2400);
    // The pauses: the comma's 200 ms, the sentence pause of the speaker and the
    // 200 ms appended to every text, each lengthened by the few samples that round
    // to 0 where a unit fades out and the next fades in. The first sentence starts
    // at once.
    const std::vector<size_t> pauses = ZeroRuns(samples, 2000);
    ASSERT_EQ(pauses.size(), 3u);
    EXPECT_GE(pauses[0], 4400u);
    EXPECT_LT(pauses[0], 4400u + 40u);
    EXPECT_GE(pauses[1], sentencePause);
    EXPECT_LT(pauses[1], sentencePause + 40u);
    EXPECT_GE(pauses[2], 4400u);
    EXPECT_LT(pauses[2], 4400u + 40u);
    // A leading pause would leave the first 200 samples all zero; the short fade-in does not.
    EXPECT_TRUE(std::any_of(samples.begin(), samples.begin() + 200, [](int16_t v) { return v != 0; }));
    size_t loud = 0;
    // Each comparison adds 0 or 1, so this counts the samples beyond 1000 in either direction.
    for (int16_t v : samples) loud += v > 1000 || v < -1000;
    EXPECT_GT(loud, samples.size() / 10) << "speech, not silence";

    // Twice the speed: every unit and pause about half as long.
    const std::vector<int16_t> fast = BufferSamples(kText, 200);
    EXPECT_GT(fast.size(), samples.size() * 40 / 100);
    EXPECT_LT(fast.size(), samples.size() * 60 / 100);
}

}  // namespace
