// The unit list of a phrase: the entry fields of each phone mode, the pauses before
// words, the final pause, the list's capacity and the unit-dump records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "backend/unit_list.h"
#include "engine/records.h"
#include "qxtts.h"
#include "runtime/db_file.h"
#include "test_support.h"
#include "waveform_support.h"

using namespace qxtest;

namespace {

UnitRecord SampleRecord() {
    UnitRecord r{};
    r.codedPcmOffset = 5000;
    r.pitchMarkOffset = 300;
    r.pitchBytes[0] = 30;  // 120 samples
    r.pitchBytes[1] = 40;  // 160
    r.pitchBytes[2] = 50;  // 200
    r.halfSizes[0] = 1000;
    r.halfSizes[1] = 800;
    r.codedSize = 900;
    r.pitchMarkCounts[0] = 6;
    r.pitchMarkCounts[1] = 5;
    r.dataFile = 1;
    return r;
}

TEST(UnitListFields, EachPhoneModeTakesItsPartOfTheUnit) {
    struct Case {
        const char* label;
        uint8_t mode;
        int pitchFirst, pitchLast, pcmSize, pcmPos, pmPos, pmSize;
    };
    const Case cases[] = {
        {"whole", kWholePhone, 120, 200, 1640, 5000, 300, 10},
        {"first half", kFirstHalf, 120, 160, 1000, 5000, 300, 6},
        // The halves overlap by the middle period and share the middle mark.
        {"second half", kSecondHalf, 160, 200, 800, 5000 + 840, 305, 5},
    };
    const UnitRecord r = SampleRecord();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        UnitListEntry e{};
        Fill_Unit_Fields(&e, &r, c.mode);
        EXPECT_EQ(e.unit, &r);
        EXPECT_EQ(e.fileIndex, 1);
        EXPECT_EQ(e.phoneMode, c.mode);
        EXPECT_EQ(e.pitchFirst, c.pitchFirst);
        EXPECT_EQ(e.pitchLast, c.pitchLast);
        EXPECT_EQ(e.pcmSize, c.pcmSize);
        EXPECT_EQ(e.pcmPos, c.pcmPos);
        EXPECT_EQ(e.pmPos, c.pmPos);
        EXPECT_EQ(e.pmSize, c.pmSize);
    }
}

TEST(UnitListFields, AWholeUnitOfMoreMarksThanAByteKeepsTheBuffersCount) {
    UnitRecord r = SampleRecord();
    r.pitchMarkCounts[0] = 200;
    r.pitchMarkCounts[1] = 100;
    UnitListEntry e{};
    Fill_Unit_Fields(&e, &r, kWholePhone);
    EXPECT_EQ(e.pmSize, 255) << "299 marks must not wrap to 43";
    Fill_Unit_Fields(&e, &r, kSecondHalf);
    EXPECT_EQ(e.pmSize, 100);
}

TEST(UnitListFields, SpeedFactor) {
    struct Case {
        int rate, factor;
    };
    const Case cases[] = {{100, 100}, {200, 50}, {50, 200}, {400, 25}, {150, 67}, {99, 101}, {101, 99}, {0, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(Speed_Factor(c.rate), c.factor);
    }
}

class UnitListTest : public ::testing::Test {
protected:
    void SetUp() override {
        UnloadAll();
        int16_t status = 0;
        channel = CreateVariableTIB(&status, 0, 0);
        ASSERT_NE(channel, nullptr);
        record = SampleRecord();
    }
    void TearDown() override {
        if (channel) DestroyVariableTIB(channel);
    }
    // A phrase of words: word w gets phones phonesPerWord[w] targets, each a whole
    // phone of the sample record; words start at firstWord.
    void Phrase(const std::vector<int>& phonesPerWord, int firstWord = 0, int phraseCount = 1, int phrase = 0) {
        SentenceRecord& s = *channel->sentence;
        SelectionWork& sel = channel->selection;
        sel.targetCount = 0;
        s.wordCount = static_cast<int16_t>(firstWord + phonesPerWord.size());
        s.phraseCount = static_cast<int16_t>(phraseCount);
        s.currentPhrase = static_cast<int16_t>(phrase);
        s.phrases[phrase].firstWord = static_cast<int16_t>(firstWord);
        for (int w = 0; w < s.wordCount; ++w) {
            s.words[w].textStart = 10 * w;
            s.words[w].textEnd = 10 * w + 3;
            s.words[w].boundary = 'I';
            channel->wordPitch[w] = channel->wordSpeed[w] = channel->wordVolume[w] = 100;
            channel->wordPause[w] = -1;
        }
        for (size_t k = 0; k < phonesPerWord.size(); ++k) {
            const int w = firstWord + static_cast<int>(k);
            for (int p = 0; p < phonesPerWord[k]; ++p) {
                s.words[w].contexts[p][2] = static_cast<uint8_t>(kPhoneA0 + p % kPhoneCount);
                const int t = sel.targetCount++;
                sel.targets[t] = UnitTarget{static_cast<uint8_t>(w), 0, static_cast<uint8_t>(p),
                                            static_cast<uint8_t>(p), kWholePhone, 0};
                sel.chosenUnits[t] = t;
                sel.records[t] = &record;
            }
        }
    }
    int Make() {
        const SentenceRecord& s = *channel->sentence;
        return Make_Unit_List(&channel->unitList, channel, s.phrases[s.currentPhrase].firstWord, nullptr);
    }
    std::vector<int> PauseSizes() const {
        std::vector<int> sizes;
        for (int i = 0; i < channel->unitList.count; ++i)
            if (channel->unitList.entries[i].typeFlag == kEntryPause) sizes.push_back(channel->unitList.entries[i].pcmSize);
        return sizes;
    }
    TIB_variable* channel = nullptr;
    UnitRecord record;
};

TEST_F(UnitListTest, PauseBeforeAWord) {
    struct Case {
        const char* label;
        int32_t pause;     // wordPause[word]
        int word;
        char boundaryBefore;  // of word - 1
        uint8_t firstSentence;
        int32_t channelComma;
        int32_t samples;
        uint8_t firstSentenceAfter;
    };
    const Case cases[] = {
        {"pause tag inside a sentence", 300, 2, 'I', 0, -1, 6600, 0},
        {"pause tag before the first word", 250, 0, 'I', 0, -1, 5500, 0},
        {"first sentence, 0 ms", 0, 0, 'I', 1, -1, 0, 0},
        {"first sentence, 100 ms", 100, 0, 'I', 1, -1, 2200, 0},
        {"first sentence without a pause", -1, 0, 'I', 1, -1, 0, 0},
        {"sentence start", -1, 0, 'I', 0, -1, 15159, 0},
        {"after a statement end", -1, 1, 'F', 0, -1, 15159, 0},
        {"after a question end", -1, 1, 'J', 0, -1, 15159, 0},
        {"after a minor break", -1, 1, 'H', 0, -1, 0, 0},
        {"after no break", -1, 1, 'I', 0, -1, 0, 0},
        {"after a spelled letter", -1, 1, 'K', 0, -1, 0, 0},
        {"after a comma, the channel's comma pause", -1, 1, 'G', 0, 200, 4400, 0},
        {"after a comma, no speaker record", -1, 1, 'G', 0, -1, 4410, 0},
        {"a pause tag wins over the boundary", 40, 1, 'F', 1, -1, 880, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Phrase({1, 1, 1});
        SentenceRecord& s = *channel->sentence;
        channel->wordPause[c.word] = c.pause;
        if (c.word > 0) s.words[c.word - 1].boundary = c.boundaryBefore;
        channel->firstSentence = c.firstSentence;
        channel->channelCommaPause = c.channelComma;
        s.pauseSamples = -7;
        Get_Pause_Length(channel, c.word);
        EXPECT_EQ(s.pauseSamples, c.samples);
        EXPECT_EQ(channel->firstSentence, c.firstSentenceAfter);
    }
}

TEST_F(UnitListTest, TheFirstSentencesPausePointsPauseEntriesAtTheFirstWord) {
    struct Case {
        int32_t pause;
        int32_t rememberedStart;
    };
    // A pause of 0 ms keeps the position the channel had.
    const Case cases[] = {{100, 40}, {0, -9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pause);
        Phrase({1, 1});
        channel->sentence->words[0].textStart = 40;
        channel->waveform.lastTextStart = -9;
        channel->firstSentence = 1;
        channel->wordPause[0] = c.pause;
        Get_Pause_Length(channel, 0);
        EXPECT_EQ(channel->waveform.lastTextStart, c.rememberedStart);
    }
}

TEST_F(UnitListTest, PausesFollowTheWordsSpeed) {
    struct Case {
        int speed;
        int samples;
    };
    const Case cases[] = {{100, 15159}, {200, 7580}, {50, 30318}, {400, 3790}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        Phrase({2});
        channel->firstSentence = 0;
        channel->wordSpeed[0] = c.speed;
        ASSERT_EQ(Make(), 1);
        EXPECT_EQ(PauseSizes(), std::vector<int>{c.samples});
    }
}

TEST_F(UnitListTest, EntriesCarryTheirWordsValues) {
    Phrase({2, 1}, 3);
    SentenceRecord& s = *channel->sentence;
    channel->firstSentence = 0;
    channel->wordPause[3] = 100;
    s.words[3].boundary = 'G';
    channel->channelCommaPause = 50;
    channel->wordPitch[3] = 120;
    channel->wordSpeed[3] = 90;
    channel->wordVolume[3] = 80;
    channel->wordPitch[4] = 70;
    channel->wordSpeed[4] = 200;
    channel->wordVolume[4] = 300;
    ASSERT_EQ(Make(), 1);
    const UnitList& list = channel->unitList;
    ASSERT_EQ(list.count, 5);
    struct Expect {
        uint8_t type;
        int word, phone, unitNumber, pitch, duration, volume, pcmSize, phoneCode;
    };
    const Expect expected[] = {
        {kEntryPause, 3, -1, -1, 100, 100, 100, (2200 * 111 + 50) / 100, kPausePhoneCode},
        {kEntryUnit, 3, 0, 0, 120, 90, 80, 1640, kPhoneA0},
        {kEntryUnit, 3, 1, 1, 120, 90, 80, 1640, kPhoneA1},
        // The comma pause of word 4 goes to the phrase's first word, at word 4's speed.
        {kEntryPause, 3, -1, -1, 100, 100, 100, (1100 * 50 + 50) / 100, kPausePhoneCode},
        {kEntryUnit, 4, 0, 2, 70, 200, 300, 1640, kPhoneA0},
    };
    for (int i = 0; i < list.count; ++i) {
        SCOPED_TRACE(i);
        const UnitListEntry& e = list.entries[i];
        const Expect& x = expected[i];
        EXPECT_EQ(e.typeFlag, x.type);
        EXPECT_EQ(e.word, x.word);
        EXPECT_EQ(e.phone, x.phone);
        EXPECT_EQ(e.unitNumber, x.unitNumber);
        EXPECT_EQ(e.pitchRate, x.pitch);
        EXPECT_EQ(e.durationRate, x.duration);
        EXPECT_EQ(e.volumeRate, x.volume);
        EXPECT_EQ(e.pcmSize, x.pcmSize);
        EXPECT_EQ(e.phoneCode, x.phoneCode);
        if (x.type == kEntryUnit) {
            EXPECT_EQ(e.unit, &record);
            EXPECT_EQ(e.fileIndex, 1);
        } else {
            EXPECT_EQ(e.unit, nullptr);
        }
    }
}

TEST_F(UnitListTest, AWordGetsOnePauseWhateverItsTargets) {
    Phrase({6});
    channel->firstSentence = 0;
    ASSERT_EQ(Make(), 1);
    EXPECT_EQ(PauseSizes(), std::vector<int>{15159});
    EXPECT_EQ(channel->unitList.count, 7);
    EXPECT_EQ(channel->unitList.entries[0].typeFlag, kEntryPause);
}

TEST_F(UnitListTest, APhraseNotStartingTheSentenceStartsWithoutAPauseOfItsOwn) {
    // The phrase's first target belongs to the phrase's first word; a phrase whose
    // first target is of another word gets no pause before that target.
    Phrase({1, 1}, 0);
    channel->firstSentence = 0;
    channel->wordPause[0] = 100;
    channel->sentence->phrases[0].firstWord = 1;
    ASSERT_EQ(Make_Unit_List(&channel->unitList, channel, 1, nullptr), 1);
    EXPECT_TRUE(PauseSizes().empty());
}

TEST_F(UnitListTest, TheListHoldsAtMost1100Entries) {
    struct Case {
        const char* label;
        int32_t firstPause;  // wordPause[0]: 0 adds no entry
        int32_t finalPause;
        int result;
        int count;
        uint8_t lastType;
    };
    const Case cases[] = {
        // 100 pauses and 1000 units fill the list with its last unit; the final
        // pause would be the 1101st entry and is not written.
        {"full with the last unit", 10, 5, 0, 1100, kEntryUnit},
        // 99 pauses, 1000 units and the final pause as the 1100th entry.
        {"full with the final pause", 0, 5, 0, 1100, kEntryPause},
        {"one entry short", 0, -1, 1, 1099, kEntryUnit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Phrase(std::vector<int>(100, 10));
        channel->firstSentence = 0;
        for (int w = 0; w < 100; ++w) channel->wordPause[w] = 10;
        channel->wordPause[0] = c.firstPause;
        channel->finalPause = c.finalPause;
        EXPECT_EQ(Make(), c.result);
        ASSERT_EQ(channel->unitList.count, c.count);
        EXPECT_EQ(channel->unitList.entries[c.count - 1].typeFlag, c.lastType);
    }
}

TEST_F(UnitListTest, TheFinalPauseIsConvertedWithoutChangingFinalPause) {
    struct Case {
        const char* label;
        int phraseCount, phrase;
        std::vector<int> pauses;
    };
    const Case cases[] = {
        {"last phrase", 2, 1, {(2200 * 50 + 50) / 100}},
        {"not the last phrase", 2, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Phrase({1, 2}, 0, c.phraseCount, c.phrase);
        channel->wordPause[0] = 0;
        channel->finalPause = 100;
        channel->wordSpeed[1] = 200;
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            ASSERT_EQ(Make(), 1);
            EXPECT_EQ(PauseSizes(), c.pauses);
            EXPECT_EQ(channel->finalPause, 100);
            if (!c.pauses.empty()) {
                const UnitListEntry& last = channel->unitList.entries[channel->unitList.count - 1];
                EXPECT_EQ(last.word, 1) << "the final pause belongs to the last entry's word";
            }
        }
    }
}

// Little-endian reader of the dump records.
struct Reader {
    const std::vector<uint8_t>& b;
    size_t at = 0;
    int U8() { return b.at(at++); }
    int I16() {
        const int v = static_cast<int16_t>(b.at(at) | (b.at(at + 1) << 8));
        at += 2;
        return v;
    }
    int32_t I32() {
        const uint32_t v = static_cast<uint32_t>(b.at(at)) | (static_cast<uint32_t>(b.at(at + 1)) << 8) |
                           (static_cast<uint32_t>(b.at(at + 2)) << 16) | (static_cast<uint32_t>(b.at(at + 3)) << 24);
        at += 4;
        return static_cast<int32_t>(v);
    }
    std::string Text() {
        std::string s;
        while (b.at(at)) s += static_cast<char>(b.at(at++));
        ++at;
        return s;
    }
};

TEST_F(UnitListTest, TheDumpHoldsARecordPerEntryWithSamples) {
    TempDir dir;
    const std::string path = dir.file("units.bin.dtt");
    DbFile* file = OpenPlainFile(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    Phrase({3});
    SelectionWork& sel = channel->selection;
    UnitRecord empty = SampleRecord();
    empty.halfSizes[0] = 0;
    empty.halfSizes[1] = 160;  // a whole unit of 0 samples
    sel.targets[1].phoneMode = kSecondHalf;
    sel.records[2] = &empty;
    channel->firstSentence = 0;
    channel->wordSpeed[0] = 200;
    channel->wordPitch[0] = 110;
    channel->wordVolume[0] = 90;
    channel->waveform.unitDumpFlag = 1;
    channel->waveform.unitDumpFile = file;
    ASSERT_EQ(Make(), 1);
    ClosePlainFile(file);
    channel->waveform.unitDumpFile = nullptr;
    const std::vector<uint8_t> bytes = ReadFile(path);

    Reader r{bytes};
    // The pause: type and sample count, 5 bytes.
    EXPECT_EQ(r.U8(), kEntryPause);
    EXPECT_EQ(r.I32(), 7580);
    EXPECT_EQ(r.at, 5u);
    struct Unit {
        const char* name;
        int mode, pcmSize, shift, pitchFirst, pitchLast, pmPos, pmSize;
    };
    const Unit units[] = {
        {"A0", kWholePhone, 1640, -1, 120, 200, 300, 10},
        {"A1", kSecondHalf, 800, 1000 - 160, 160, 200, 305, 5},
    };
    size_t sizes[2] = {};
    for (int u = 0; u < 2; ++u) {
        SCOPED_TRACE(units[u].name);
        const size_t start = r.at;
        EXPECT_EQ(r.U8(), kEntryUnit);
        EXPECT_EQ(r.Text(), units[u].name);
        EXPECT_EQ(r.U8(), 1);        // file index
        EXPECT_EQ(r.I32(), 5000);    // the unit's own offset, for either half
        EXPECT_EQ(r.I16(), units[u].pcmSize);
        EXPECT_EQ(r.I16(), 900);     // coded size
        EXPECT_EQ(r.U8(), units[u].mode);
        if (units[u].mode == kSecondHalf) {
            EXPECT_EQ(r.I16(), units[u].shift);
        }
        EXPECT_EQ(r.I16(), units[u].pitchFirst);
        EXPECT_EQ(r.I16(), units[u].pitchLast);
        EXPECT_EQ(r.I32(), units[u].pmPos);
        EXPECT_EQ(r.I16(), units[u].pmSize);
        EXPECT_EQ(r.I16(), 110);
        EXPECT_EQ(r.I16(), 50) << "duration rate 200 is written as its factor";
        EXPECT_EQ(r.I16(), 90);
        sizes[u] = r.at - start;
    }
    EXPECT_EQ(sizes[1], sizes[0] + 2) << "a second half carries its shift";
    EXPECT_EQ(r.at, bytes.size()) << "the entry of 0 samples has no record";
}

TEST_F(UnitListTest, WithoutTheDumpFlagNothingIsWritten) {
    TempDir dir;
    const std::string path = dir.file("units.bin.dtt");
    DbFile* file = OpenPlainFile(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    Phrase({2});
    channel->waveform.unitDumpFile = file;
    ASSERT_EQ(Make(), 1);
    ClosePlainFile(file);
    channel->waveform.unitDumpFile = nullptr;
    EXPECT_TRUE(ReadFile(path).empty());
}

TEST(UnitListSpeaker, TheSpeakersCommaPauseAppliesWhenTheChannelHasNone) {
    LoadedVoice voice(SyntheticTestVoice().files);
    ASSERT_TRUE(voice.ok()) << voice.status();
    TIB_variable* c = voice.channel();
    voice.speaker()->commaPause = 150;
    SentenceRecord& s = *c->sentence;
    s.wordCount = 2;
    s.words[0].boundary = 'G';
    c->wordPause[1] = -1;
    c->channelCommaPause = -1;
    Get_Pause_Length(c, 1);
    EXPECT_EQ(s.pauseSamples, 3300);
    c->channelCommaPause = 0;
    Get_Pause_Length(c, 1);
    EXPECT_EQ(s.pauseSamples, 0);
}

}  // namespace
