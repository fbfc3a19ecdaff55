// The outputs for voice makers: the unit dump ".bin.dtt", the corpus sample file,
// the lip-sync timing logs and the preprocessing information, on the synthetic voice
// with a text step that gives every word the phones of a recorded word.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analysis/phone_inventory.h"
#include "backend/chunk_output.h"
#include "backend/unit_list.h"
#include "engine/diagnostic_logs.h"
#include "engine/pipeline_stages.h"
#include "engine/records.h"
#include "engine/sync_info.h"
#include "qxtts.h"
#include "test_support.h"
#include "waveform_support.h"
#include "writer/test_voice_data.h"
#include "writer/unit_dump_reader.h"

using namespace qxtest;

namespace {

// The comma and the first full stop cut this text into three phrases in two sentences, and the
// counts and pause lengths expected below rest on that.
const char* const kText = "Um dois tres quatro, cinco seis sete. Oito nove.";

// What the stages saw during one call.
struct Seen {
    int sentences = 0;       // text-preprocessing steps
    int prosody = 0;         // duration predictions
    int selections = 0;      // phrases with selected units
    int syncEntries = 0;     // highest sync write index
    int stagedBytes = 0;     // samples staged by the waveform step
    int64_t chunkBytes = 0;  // bytes the back end put into chunks
    // Turns true once a frame ends with the channel's corpus flag set and entries present in its
    // internal sync record. Nothing sets it back but a fresh Seen.
    bool corpusRecord = false;
    std::vector<std::vector<UnitListEntry>> lists;  // each phrase's unit list
};
// The stage hooks are plain functions with no argument for test data, so they report through this
// global. A test that makes several calls must assign a fresh Seen before the one it measures, or
// the counts add up across calls.
Seen g_seen;
PipelineStages g_stages;
PipelineStages g_inner_stages;  // the stages the counters call on to
const PipelineStages* g_inner = nullptr;

int16_t CountSentences(const char* text, TPP* tpp, int urlMode, int offset) {
    ++g_seen.sentences;
    return g_inner->processTppText(text, tpp, urlMode, offset);
}

int CountProsody(TIB_fixed* speaker, TIB_variable* c) {
    ++g_seen.prosody;
    return g_inner->predictDuration(speaker, c);
}

// Wraps Synthesize_Frame and records what it changed on the channel. A phrase is counted only on
// its first frame, so one that takes several frames still adds one selection and one list.
void WatchFrame(TIB_fixed* speaker, TIB_variable* c) {
    // Has to be read before the frame runs, because synthesis moves both the list position and the
    // back-end status.
    const bool fresh = c->sentence->unitListPos == 0 && c->backEndStatus == 0;
    const int before = c->chunkBytes;
    Synthesize_Frame(speaker, c);
    // Only growth is added up: going from 100 to 300 bytes adds 200, while a chunk that was
    // emptied and starts again lower subtracts nothing.
    if (c->chunkBytes > before) g_seen.chunkBytes += c->chunkBytes - before;
    if (c->syncInfo->writeIndex > g_seen.syncEntries) g_seen.syncEntries = c->syncInfo->writeIndex;
    if (c->stagedBytes > g_seen.stagedBytes) g_seen.stagedBytes = c->stagedBytes;
    if (c->corpusSync && c->syncInternal && c->syncInternal->entries) g_seen.corpusRecord = true;
    // Below depth 3 no units are selected, so there is nothing to count. At depth 3 the selection
    // is counted, but a list is kept only at depth 4.
    if (!fresh || c->processingDepth < 3 || c->selection.targetCount <= 0) return;
    ++g_seen.selections;
    if (c->processingDepth == 4)
        g_seen.lists.emplace_back(c->unitList.entries, c->unitList.entries + c->unitList.count);
}

std::vector<uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

// Runs the test in dir as its working directory.
class WorkingDirectory {
public:
    // Remembers the current folder and enters dir. A constructor cannot return a failure, so the
    // caller has to assert ok(); otherwise files with relative names such as "test.pcm" would land
    // in the old folder.
    explicit WorkingDirectory(const std::string& dir) {
        char buffer[PATH_MAX];
        if (getcwd(buffer, sizeof buffer)) old_ = buffer;
        ok_ = chdir(dir.c_str()) == 0;
    }
    ~WorkingDirectory() {
        // If getcwd failed, old_ is empty and there is no folder to return to. A failed return is
        // reported because the tests that follow would run in the wrong place.
        if (!old_.empty() && chdir(old_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_;
    }
    bool ok() const { return ok_; }

private:
    std::string old_;
    bool ok_ = false;
};

// The texts are spoken either by the engine's own stages on the test data set (the
// pronunciation test lexicon and the synthetic voice), or with a text step that
// gives every word the phones of a recorded word (the common test data).
enum class Words { kAnalysed, kRecorded };

class DiagnosticTest : public ::testing::TestWithParam<Words> {
protected:
    // Builds and loads the container, takes one channel, then installs the counting stages. A
    // failed ASSERT leaves this function early but TearDown still runs, which is why TearDown
    // tests held before destroying it.
    void SetUp() override {
        UnloadAll();
        FileSet files;
        if (GetParam() == Words::kAnalysed) {
            std::string error;
            ASSERT_TRUE(qxdata::BuildTestCommonData(qxdata::TestVoiceDataOptions{}, files, &error)) << error;
        } else {
            files = CommonFiles();
        }
        // Assigning by name lets the synthetic voice replace a common file of the same name, so
        // this has to follow the filling of the base set.
        for (const auto& [name, bytes] : SyntheticTestVoice().files) files[name] = bytes;
        ASSERT_TRUE(WriteVoiceContainer(voiceDir.path(), files));
        ASSERT_EQ(QX_LOADTTS_XLU(nullptr, 0, voiceDir.path().c_str(), 0), 0);
        int16_t status = 0;
        // Holding a channel makes the call under test use the next slot, so ChannelsFree can see
        // whether that slot was given back. It also means one more channel is enough to use up the
        // supply.
        held = CreateVariableTIB(&status, 0, 0);
        ASSERT_NE(held, nullptr);
        if (GetParam() == Words::kRecorded) {
            const auto sentences = qxdata::CorpusSentences(SyntheticTestVoice().corpus);
            std::vector<std::vector<uint8_t>> words;
            // The limit of 12 is tested between sentences only. A sentence once begun is added
            // whole, so there may be more than 12 words.
            for (size_t s = 0; s < sentences.size() && words.size() < 12; ++s)
                for (const auto& w : sentences[s].words) words.push_back(w.phones);
            phones = std::make_unique<PhoneTextStage>(words, WatchFrame);
            g_stages = Stages();
        } else {
            g_stages = EngineStages();
            g_stages.synthesizeFrame = WatchFrame;
        }
        // The copy must be made before the two entries below are replaced. If the counters called
        // on through g_stages itself, they would call themselves without end.
        g_inner_stages = g_stages;
        g_inner = &g_inner_stages;
        g_stages.processTppText = CountSentences;
        g_stages.predictDuration = CountProsody;
        SetPipelineStages(&g_stages);
        g_seen = Seen{};
    }
    // Undoes SetUp in reverse: the stage table goes first, then the text step whose functions it
    // may hold, then the channel, and the loaded voice last.
    void TearDown() override {
        SetPipelineStages(nullptr);
        phones.reset();
        if (held) DestroyVariableTIB(held);
        UnloadAll();
    }
    // The raw 16-bit speech of the text through the file interface.
    std::vector<uint8_t> FileSpeech(const char* text, int pitch, int speed, int volume) {
        const std::string path = dir.file("speech.raw");
        // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a
        // value. After a failure the caller still gets whatever the file holds.
        EXPECT_EQ(QX_TextToFile_XLU(0, text, path.c_str(), 0, pitch, speed, volume, -1, 0, 0), 1);
        return ReadFile(path);
    }
    // The call left only the channel the test holds.
    bool ChannelsFree() const { return EngineSlotTable[kChannelSlot0] == held && !EngineSlotTable[kChannelSlot0 + 1]; }
    TempDir voiceDir;
    TIB_variable* held = nullptr;  // takes the first channel slot
    // Stays null when the engine analyses the words itself.
    std::unique_ptr<PhoneTextStage> phones;
    TempDir dir;
};

// Runs each TEST_P of this fixture twice, once per way of getting phones. The names given here
// become part of the test names, where gtest allows only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Texts, DiagnosticTest, ::testing::Values(Words::kAnalysed, Words::kRecorded),
                         [](const ::testing::TestParamInfo<Words>& info) {
                             return info.param == Words::kAnalysed ? std::string("AnalysedWords")
                                                                   : std::string("RecordedWords");
                         });

// The unit that a dump record names, found in the voice as the writer recorded it.
struct WrittenUnit {
    const qxdata::RecordedUnit* unit;
    int32_t pitchMarkOffset;
};
// Maps a data file number and a byte position in that file to the unit starting there. Positions
// are running sums over the units in recorded order: if the first unit of file 0 has 500 coded
// bytes and 12 marks, the second is found under {0, 500} with mark offset 12. The values point
// into voice, which must outlive the map.
std::map<std::pair<int, int32_t>, WrittenUnit> WrittenUnits(const qxdata::VoiceRecording& voice) {
    std::map<std::pair<int, int32_t>, WrittenUnit> units;
    int firstFile = 0;
    for (const auto& db : voice.databases) {
        std::vector<int32_t> coded(db.dataFiles.size()), marks(db.dataFiles.size());
        for (const auto& u : db.units) {
            units[{firstFile + u.dataFile, coded[u.dataFile]}] = {&u, marks[u.dataFile]};
            coded[u.dataFile] += static_cast<int32_t>(u.codedBytes.size());
            marks[u.dataFile] += static_cast<int32_t>(u.pitchMarks.size());
        }
        // File numbers run on across databases: after a database with two files, the next one's
        // file 0 has number 2.
        firstFile += static_cast<int>(db.dataFiles.size());
    }
    return units;
}

// A phone name without its stress digit.
std::string Unstressed(std::string name) {
    // "AH1" becomes "AH". A name ending in any other character, another digit included, is
    // returned unchanged.
    if (!name.empty() && (name.back() == '0' || name.back() == '1')) name.pop_back();
    return name;
}

TEST_P(DiagnosticTest, TheUnitDumpHoldsTheHeaderAndEveryPhrasesUnits) {
    struct Case {
        int speed;
        int durationRate;
        // the comma's 200 ms, the sentence pause of 687 ms and the 200 ms pause
        // appended to every text
        std::vector<int32_t> pauses;
    };
    // The pauses count 22 samples per millisecond: 200 ms give 4400 and 687 ms give 15114. Speed
    // 200 halves the duration rate to 50, and with it each pause, to 2200 and 7557.
    const Case cases[] = {{-1, 100, {4400, 15114, 4400}}, {200, 50, {2200, 7557, 2200}}};
    const qxdata::VoiceRecording& recording = SyntheticTestVoice().recording;
    const auto units = WrittenUnits(recording);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.speed);
        g_seen = Seen{};
        const std::string base = dir.file("units");
        ASSERT_EQ(QXDTTS_MakeInfo_XLU(kText, base.c_str(), 0, -1, k.speed, -1, -1, 0, 0), 1);
        EXPECT_TRUE(ChannelsFree());
        const std::vector<uint8_t> bytes = ReadFile(base + ".bin.dtt");

        // Header: magic with its zero byte, line feed, the data-file count, the names.
        std::vector<uint8_t> header(qxdata::kUnitDumpMagic, qxdata::kUnitDumpMagic + 14);
        header.push_back(0x0A);
        header.push_back(2);
        for (const std::string& name : recording.databases.at(0).dataFiles) {
            header.insert(header.end(), name.begin(), name.end());
            header.push_back(0);
        }
        // Must stop the test on a short file, since the range built on the next line would
        // otherwise run past the end of bytes.
        ASSERT_GE(bytes.size(), header.size());
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + header.size()), header);

        qxdata::UnitDump dump;
        std::string error;
        ASSERT_TRUE(qxdata::ParseUnitDump(bytes, dump, &error)) << error;
        // Encoding the parsed dump again must give the same file, so a byte the reader skipped or
        // put in the wrong field does not go unnoticed.
        EXPECT_EQ(qxdata::EncodeUnitDump(dump), bytes);

        // No audio: nothing staged, no sync entry, each phrase two bytes of chunk.
        EXPECT_EQ(g_seen.stagedBytes, 0);
        EXPECT_EQ(g_seen.syncEntries, 0);
        EXPECT_EQ(g_seen.chunkBytes, 2 * static_cast<int64_t>(g_seen.lists.size()));
        ASSERT_EQ(g_seen.lists.size(), 3u) << "three phrases";

        // One record per list entry with samples, phrase after phrase.
        std::vector<const UnitListEntry*> spoken;
        // Entries without samples leave no record. With them dropped, spoken[i] and
        // dump.records[i] describe the same thing. The pointers lead into g_seen.lists and hold
        // only until g_seen is reset.
        for (const auto& list : g_seen.lists)
            for (const UnitListEntry& e : list)
                if (e.pcmSize != 0) spoken.push_back(&e);
        ASSERT_EQ(dump.records.size(), spoken.size());
        std::vector<int32_t> pauses;
        for (size_t i = 0; i < spoken.size(); ++i) {
            SCOPED_TRACE(i);
            const qxdata::UnitDumpRecord& r = dump.records[i];
            EXPECT_EQ(r.typeFlag, spoken[i]->typeFlag);
            if (r.typeFlag == qxdata::kDumpPause) {
                // One type byte and a four-byte sample count.
                EXPECT_EQ(r.length, 5u);
                pauses.push_back(r.pauseSamples);
                continue;
            }
            // The unit's own values, as the writer recorded them.
            const auto found = units.find({r.fileIndex, r.pcmPos});
            ASSERT_NE(found, units.end()) << "no unit at " << r.pcmPos << " of file " << int(r.fileIndex);
            const qxdata::RecordedUnit& u = *found->second.unit;
            const int marks = static_cast<int>(u.pitchMarks.size());
            // The last mark of the first half also opens the second half. With 10 marks and
            // firstHalfMarks 6, the shared mark has index 5: the first half owns marks 0 to 5, six
            // of them, and the second owns 5 to 9, which is 10 - 6 + 1 = 5.
            const int middleMark = u.firstHalfMarks - 1;
            // A recorded mark is a quarter of the value in the dump: a mark of 25 stands for 100
            // there. Multiplied by 4 it can be subtracted from the half sizes.
            const int m = 4 * u.pitchMarks[middleMark];
            // The record names the phone it speaks; the unit may be of its other stress.
            EXPECT_EQ(Unstressed(r.phoneName), Unstressed(PhoneName(u.phoneContext[2])));
            EXPECT_EQ(r.phoneName, PhoneName(spoken[i]->phoneCode));
            EXPECT_EQ(r.codedSize, static_cast<int>(u.codedBytes.size()));
            // Type byte, name with its zero byte, 26 bytes of fixed fields, and two more for the
            // shift in mode 2. "AH1" therefore takes 33 bytes as a second half and 31 otherwise.
            EXPECT_EQ(r.length, 1 + r.phoneName.size() + 1 + 26 + (r.phoneMode == 2 ? 2u : 0u));
            switch (r.phoneMode) {
                case 0:
                    // The halves overlap by m samples, which must count once: halves of 900 and
                    // 800 with m = 100 make a whole unit of 1600.
                    EXPECT_EQ(r.pcmSize, u.halfSizes[0] + u.halfSizes[1] - m);
                    EXPECT_EQ(r.pitchFirst, 4 * u.pitchMarks.front());
                    EXPECT_EQ(r.pitchLast, 4 * u.pitchMarks.back());
                    EXPECT_EQ(r.pmPos, found->second.pitchMarkOffset);
                    EXPECT_EQ(r.pmSize, marks);
                    break;
                case 1:
                    EXPECT_EQ(r.pcmSize, u.halfSizes[0]);
                    EXPECT_EQ(r.pitchFirst, 4 * u.pitchMarks.front());
                    EXPECT_EQ(r.pitchLast, m);
                    EXPECT_EQ(r.pmPos, found->second.pitchMarkOffset);
                    EXPECT_EQ(r.pmSize, u.firstHalfMarks);
                    break;
                case 2:
                    EXPECT_EQ(r.pcmSize, u.halfSizes[1]);
                    // The second half begins where the overlap does. With a first half of 900 and
                    // m = 100 the shift is 800, and 800 more samples reach the unit's end at 1600.
                    EXPECT_EQ(r.shiftSize, u.halfSizes[0] - m);
                    EXPECT_EQ(r.pitchFirst, m);
                    EXPECT_EQ(r.pitchLast, 4 * u.pitchMarks.back());
                    EXPECT_EQ(r.pmPos, found->second.pitchMarkOffset + middleMark);
                    EXPECT_EQ(r.pmSize, marks - u.firstHalfMarks + 1);
                    break;
                default:
                    ADD_FAILURE() << "phone mode " << int(r.phoneMode);
            }
            EXPECT_EQ(r.pitchRate, 100);
            EXPECT_EQ(r.durationRate, k.durationRate);
            EXPECT_EQ(r.volumeRate, 100);
        }
        EXPECT_EQ(pauses, k.pauses);
        std::map<int, int> modes;
        for (const qxdata::UnitDumpRecord& r : dump.records)
            if (r.typeFlag == qxdata::kDumpUnit) ++modes[r.phoneMode];
        // Any mode but 0, 1 and 2 has already failed in the switch, so three different modes mean
        // that each of them occurred.
        EXPECT_EQ(modes.size(), 3u) << "whole units and both halves are dumped";
    }
}

TEST_P(DiagnosticTest, ATextWithoutSpeechDumpsTheHeaderAlone) {
    const std::string base = dir.file("silent");
    // Punctuation alone still counts as success: the file is created and gets its header, but not
    // even a pause record follows.
    ASSERT_EQ(QXDTTS_MakeInfo_XLU(" ... !", base.c_str(), 0, -1, -1, -1, -1, 0, 0), 1);
    qxdata::UnitDump dump;
    ASSERT_TRUE(qxdata::ReadUnitDump(base + ".bin.dtt", dump));
    EXPECT_EQ(dump.fileCountByte, 2);
    EXPECT_EQ(dump.dataFiles, SyntheticTestVoice().recording.databases.at(0).dataFiles);
    EXPECT_TRUE(dump.records.empty());
    EXPECT_FALSE(std::ifstream(base + ".asc.dtt").good()) << "the text companion goes to the inert hook";
}

TEST_P(DiagnosticTest, TheCorpusFileIsTheRawSpeechOfTheText) {
    struct Case {
        const char* text;
        const char* logName;
        int pitch, speed, volume;
    };
    const Case cases[] = {
        {kText, nullptr, -1, -1, -1},
        {kText, "corpus.log", 120, 150, 80},
        {"Um.", "corpus.log", -1, -1, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.text) + " / " + (k.logName ? k.logName : "no log"));
        const std::vector<uint8_t> expected = FileSpeech(k.text, k.pitch, k.speed, k.volume);
        // Guards the comparison below, which two empty files would pass as well.
        ASSERT_GT(expected.size(), 1000u);
        // The reference speech above also ran through the watched stages. Resetting after it makes
        // sure corpusRecord can come only from the corpus call.
        g_seen = Seen{};
        const std::string path = dir.file("corpus.raw");
        ASSERT_EQ(QX_TextToCorpus_XLU(k.text, k.logName, path.c_str(), 0, k.pitch, k.speed, k.volume, -1, 0, 0), 1);
        EXPECT_TRUE(g_seen.corpusRecord) << "the channel fills its internal sync record";
        EXPECT_EQ(ReadFile(path), expected);
        EXPECT_TRUE(ChannelsFree());
    }
}

TEST_P(DiagnosticTest, PreprocessInformationRunsEachTypeToItsDepth) {
    struct Case {
        int type;
        int depth;
    };
    // Depth 0 or 1 ends before prosody, 2 after it, 3 after unit selection, and 4 makes speech.
    // Only the low byte of the type counts, read as signed: 262 is 0x106 and acts as 6, 0x103 acts
    // as 3. The types outside 1 to 13 tried here, 90, -1 and -128, run to full depth. The counters
    // do not tell depth 0 from depth 1.
    const Case cases[] = {{1, 1},  {2, 0},  {3, 2},  {4, 2},  {5, 2},  {6, 4},  {7, 2},   {8, 4},   {9, 3},
                          {10, 2}, {11, 2}, {12, 2}, {13, 4}, {90, 4}, {-1, 4}, {-128, 4}, {262, 4}, {0x103, 2}};
    const std::vector<uint8_t> speech = FileSpeech(kText, -1, -1, -1);
    WorkingDirectory cwd(dir.path());
    ASSERT_TRUE(cwd.ok());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        // A file left by type 6 would make the next type appear to keep its speech. In the first
        // round there is nothing to remove, so the result is ignored.
        std::remove("test.pcm");
        g_seen = Seen{};
        ASSERT_EQ(QX_TextToPreprocessInfoFile_XLU(kText, "info.log", k.type, 0, -1, -1, -1, -1, 0, 0), 1);
        EXPECT_TRUE(ChannelsFree());
        EXPECT_GE(g_seen.sentences, 2) << "every type prepares the whole text";
        EXPECT_EQ(g_seen.prosody > 0, k.depth >= 2);
        EXPECT_EQ(g_seen.selections > 0, k.depth >= 3);
        EXPECT_EQ(g_seen.chunkBytes > 0, k.depth == 4);
        // Only type 6 (the signed byte of 262 as well) keeps its speech.
        const bool keeps = static_cast<int8_t>(k.type) == 6;
        EXPECT_EQ(ReadFile("test.pcm"), keeps ? speech : std::vector<uint8_t>{});
        // Reading a missing file gives no bytes, just as an empty one does, so whether the file
        // exists needs a check of its own.
        EXPECT_EQ(std::ifstream("test.pcm").good(), keeps);
        EXPECT_FALSE(std::ifstream("info.log").good());
        EXPECT_FALSE(std::ifstream("info.log.0").good());
    }
}

TEST_P(DiagnosticTest, TheLipSyncLogsSpeakAndCreateNoFile) {
    WorkingDirectory cwd(dir.path());
    ASSERT_TRUE(cwd.ok());
    g_seen = Seen{};
    EXPECT_EQ(QX_TextToLipSyncLog_XLU(kText, "lip.log", 0, -1, -1, -1, -1, 0, 0), 1);
    // Saved before the reset, because the second export must produce exactly as many bytes as the
    // first.
    const int64_t spoken = g_seen.chunkBytes;
    EXPECT_GT(spoken, 10000);
    g_seen = Seen{};
    EXPECT_EQ(QX_TextToSampaLipSyncLog_XLU(kText, "sampa.log", 7, 0, -1, -1, -1, -1, 0, 0), 1);
    EXPECT_EQ(g_seen.chunkBytes, spoken);
    EXPECT_EQ(QX_TextToLipSyncLog_XLU(kText, nullptr, 0, -1, -1, -1, -1, 0, 0), 1);
    EXPECT_TRUE(ChannelsFree());
    EXPECT_FALSE(std::ifstream("lip.log").good());
    EXPECT_FALSE(std::ifstream("sampa.log").good());
}

// A text step that fails to prepare any text.
char* NoPreparedText(TIB_variable*, const char*, int, int) { return nullptr; }

TEST_P(DiagnosticTest, ResultCodesLeaveAnExistingOutputAsItWas) {
    enum Fault { kNone, kSpeaker, kNullText, kEmptyText, kNoChannel, kNotPrepared };
    struct Export {
        const char* name;
        // A plain function pointer, which only lambdas without captures convert to. That is why
        // the folder and the speaker are passed as arguments.
        int (*call)(const char* text, const std::string& dir, int speaker);
        const char* output;  // the file it writes, in dir
    };
    const Export exports[] = {
        {"unit dump",
         [](const char* t, const std::string& d, int s) {
             return QXDTTS_MakeInfo_XLU(t, (d + "out").c_str(), s, -1, -1, -1, -1, 0, 0);
         },
         "out.bin.dtt"},
        {"corpus",
         [](const char* t, const std::string& d, int s) {
             return QX_TextToCorpus_XLU(t, "log", (d + "out.raw").c_str(), s, -1, -1, -1, -1, 0, 0);
         },
         "out.raw"},
        {"lip sync",
         [](const char* t, const std::string&, int s) {
             return QX_TextToLipSyncLog_XLU(t, "log", s, -1, -1, -1, -1, 0, 0);
         },
         nullptr},
        {"SAMPA lip sync",
         [](const char* t, const std::string&, int s) {
             return QX_TextToSampaLipSyncLog_XLU(t, "log", 0, s, -1, -1, -1, -1, 0, 0);
         },
         nullptr},
        {"information type 6",
         [](const char* t, const std::string&, int s) {
             return QX_TextToPreprocessInfoFile_XLU(t, "log", 6, s, -1, -1, -1, -1, 0, 0);
         },
         "test.pcm"},
        {"information type 3",
         [](const char* t, const std::string&, int s) {
             return QX_TextToPreprocessInfoFile_XLU(t, "log", 3, s, -1, -1, -1, -1, 0, 0);
         },
         nullptr},
    };
    struct Case {
        const char* label;
        Fault fault;
        int expected;
    };
    // A null text and a failed text step share the code -3. The last case is the control: it
    // succeeds and must replace the kept bytes, which shows that the failing calls were aimed at a
    // file the export really writes.
    const Case cases[] = {
        {"speaker not loaded", kSpeaker, -5},  {"no text", kNullText, -3},  {"empty text", kEmptyText, -4},
        {"no free channel", kNoChannel, -2},   {"text not prepared", kNotPrepared, -3}, {"speaker 100 is 0", kNone, 1},
    };
    WorkingDirectory cwd(dir.path());
    ASSERT_TRUE(cwd.ok());
    const std::vector<uint8_t> kept = Text("kept as it was");
    for (const Export& e : exports) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(e.name) + ": " + k.label);
            if (e.output) {
                // Written anew for each case, so that no result depends on what an earlier case
                // did to the file.
                ASSERT_TRUE(WriteFile(dir.file(e.output), kept));
            }
            TIB_variable* other = nullptr;
            // Starts as a copy of the installed table, so that only the text step differs and the
            // other stages keep working.
            PipelineStages failing = Stages();
            const PipelineStages* before = &Stages();
            if (k.fault == kNoChannel) {
                int16_t status = 0;
                // Together with the channel the fixture holds, this one leaves none for the call.
                other = CreateVariableTIB(&status, 0, 0);
                ASSERT_NE(other, nullptr);
            }
            if (k.fault == kNotPrepared) {
                failing.initialTextProcess = NoPreparedText;
                SetPipelineStages(&failing);
            }
            const char* text = k.fault == kNullText ? nullptr : k.fault == kEmptyText ? "" : "Um dois.";
            EXPECT_EQ(e.call(text, dir.path(), k.fault == kSpeaker ? 5 : k.fault == kNone ? 100 : 0), k.expected);
            // The working table has to be back before failing goes out of scope at the end of this
            // round.
            SetPipelineStages(before);
            // Must come before ChannelsFree, which expects the second slot to be empty.
            if (other) DestroyVariableTIB(other);
            EXPECT_TRUE(ChannelsFree());
            if (e.output) {
                const std::vector<uint8_t> now = ReadFile(dir.file(e.output));
                // An existing file has to survive each of these failures, so an export must not
                // truncate its output until speaker, text, channel and text preparation have all
                // succeeded.
                if (k.expected < 0) EXPECT_EQ(now, kept);
                else EXPECT_NE(now, kept);
            }
        }
    }
}

TEST_P(DiagnosticTest, AnOutputThatCannotBeOpenedIsTheFileCode) {
    WorkingDirectory cwd(dir.path());
    ASSERT_TRUE(cwd.ok());
    // Opening a folder for writing fails for every user, root included, whereas a file without
    // write permission would not stop root.
    ASSERT_EQ(mkdir("test.pcm", 0700), 0) << "a folder cannot be opened as the sample file";
    EXPECT_EQ(QX_TextToPreprocessInfoFile_XLU(kText, "log", 6, 0, -1, -1, -1, -1, 0, 0), -6);
    EXPECT_EQ(QX_TextToPreprocessInfoFile_XLU(kText, "log", 5, 0, -1, -1, -1, -1, 0, 0), 1) << "only type 6 opens it";
    EXPECT_EQ(QXDTTS_MakeInfo_XLU(kText, nullptr, 0, -1, -1, -1, -1, 0, 0), -6);
    EXPECT_EQ(QXDTTS_MakeInfo_XLU(kText, (dir.path() + "missing/out").c_str(), 0, -1, -1, -1, -1, 0, 0), -6);
    EXPECT_EQ(QX_TextToCorpus_XLU(kText, nullptr, nullptr, 0, -1, -1, -1, -1, 0, 0), -6);
    EXPECT_EQ(QX_TextToCorpus_XLU(kText, nullptr, dir.path().c_str(), 0, -1, -1, -1, -1, 0, 0), -6);
    EXPECT_TRUE(ChannelsFree());
}

TEST_P(DiagnosticTest, AFullDeviceIsTheFileCode) {
    // Short outputs fail at the close, where the buffered bytes meet the device; the
    // long text fails at a write. A text without speech writes no sample, so only
    // the dump, with its header, meets the full device.
    std::string longText;
    // Repeated until the output no longer fits the buffer, so that a write fails while synthesis
    // is still running.
    for (int i = 0; i < 6; ++i) longText += "Um dois tres quatro, cinco seis sete. ";
    WorkingDirectory cwd(dir.path());
    ASSERT_TRUE(cwd.ok());
    // On Linux each write to /dev/full fails for lack of space. The dump export adds ".bin.dtt" to
    // its base name and type 6 has a fixed file name, so links lead both there; the corpus export
    // takes the device path directly.
    ASSERT_EQ(symlink("/dev/full", "full.bin.dtt"), 0);
    ASSERT_EQ(symlink("/dev/full", "test.pcm"), 0);
    struct Case {
        std::string text;
        int samples;  // result of the two sample files
    };
    const Case cases[] = {{"Um.", -6}, {longText, -6}, {" ... !", 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(QXDTTS_MakeInfo_XLU(k.text.c_str(), "full", 0, -1, -1, -1, -1, 0, 0), -6);
        EXPECT_EQ(QX_TextToCorpus_XLU(k.text.c_str(), "log", "/dev/full", 0, -1, -1, -1, -1, 0, 0), k.samples);
        EXPECT_EQ(QX_TextToPreprocessInfoFile_XLU(k.text.c_str(), "log", 6, 0, -1, -1, -1, -1, 0, 0), k.samples);
        EXPECT_TRUE(ChannelsFree());
    }
    EXPECT_EQ(QX_TextToPreprocessInfoFile_XLU("Um.", "log", 8, 0, -1, -1, -1, -1, 0, 0), 1) << "type 8 keeps nothing";
}

// Type 0 succeeds before text or speaker is looked at, even with null pointers and no voice
// loaded. Type 1 gives -5 in the same state, so the speaker check is passed over for type 0 alone.
TEST(DiagnosticWithoutSpeaker, InformationType0ReturnsAtOnce) {
    UnloadAll();
    EXPECT_EQ(QX_TextToPreprocessInfoFile_XLU(nullptr, nullptr, 0, 0, -1, -1, -1, -1, 0, 0), 1);
    EXPECT_EQ(QX_TextToPreprocessInfoFile_XLU(nullptr, nullptr, 256, 0, -1, -1, -1, -1, 0, 0), 1)
        << "the type is a signed byte";
    EXPECT_EQ(QX_TextToPreprocessInfoFile_XLU("Um.", nullptr, 1, 0, -1, -1, -1, -1, 0, 0), -5);
    EXPECT_EQ(QXDTTS_MakeInfo_XLU("Um.", "x", 0, -1, -1, -1, -1, 0, 0), -5);
}

TEST_P(DiagnosticTest, TheTimingLogWalksEachWordEntryOnceAroundTheRing) {
    EXPECT_EQ(CreateLengthSyncLog(nullptr, 0), nullptr);
    EXPECT_EQ(CreateLengthSyncLog("", 0), nullptr);
    TIB_variable* c = held;
    SyncInfo_New* sync = c->syncInfo;
    // The ring has 600 entries, so reading from 598 up to write index 2 visits 598, 599, 0 and 1.
    const int written[] = {598, 599, 0, 1};
    for (int k : written) {
        SyncWordEntry& w = sync->entries[k];
        w.wordSamples = 1000 + k;
        w.itemCount = 2;
        // The two items add up to 1000 + k, the same as the word, so the word and phone totals
        // must agree. Over the four entries both come to 4000 + 1198 = 5198.
        w.items[0].samples = 400 + k;
        w.items[1].samples = 600;
        w.textStart = 0;
        w.textEnd = k == 0 ? 200 : 1;  // a word outside the text is not quoted
    }
    c->syncInternal = QX_AllocSyncInfo_Internal_XLU();
    c->corpusSync = 1;
    for (auto step : {WriteLengthSyncLog, WriteCorpusLog, WriteSampaLipSyncLog}) {
        c->lengthSyncLog = CreateLengthSyncLog("timing", 0);
        ASSERT_NE(c->lengthSyncLog, nullptr);
        // Each step gets a new log, so the read position is set by hand, and the write index goes
        // back to 2 because the round before left it at 3.
        c->lengthSyncLog->readPosition = 598;
        sync->writeIndex = 2;
        step(c, "Um dois");
        EXPECT_EQ(c->lengthSyncLog->wordsLogged, 4);
        EXPECT_EQ(c->lengthSyncLog->wordSamples, 4000 + 598 + 599 + 0 + 1);
        EXPECT_EQ(c->lengthSyncLog->phoneSamples, 4 * 1000 + 598 + 599 + 0 + 1);
        step(c, "Um dois");
        EXPECT_EQ(c->lengthSyncLog->wordsLogged, 4) << "nothing new since the last step";
        // Makes entry 2 readable. The test never filled it, so only the number of words is checked
        // after this step, which also shows that a null text is accepted.
        sync->writeIndex = 3;
        step(c, nullptr);
        EXPECT_EQ(c->lengthSyncLog->wordsLogged, 5);
        FreeLengthSyncLog(c->lengthSyncLog);
        c->lengthSyncLog = nullptr;
        step(c, "Um dois");  // without a record: nothing
    }
    QX_FreeSyncInfo_Internal_XLU(c->syncInternal);
    // TearDown destroys this channel later and must not find the freed record still attached.
    c->syncInternal = nullptr;
    c->corpusSync = 0;
}

// The reader refuses every cut or malformed dump, and reads back what it encodes.
TEST(UnitDumpReader, ReadsWhatItEncodesAndRefusesMalformedDumps) {
    qxdata::UnitDump dump;
    dump.fileCountByte = 2;
    dump.dataFiles = {"fala_a", "fala_b"};
    qxdata::UnitDumpRecord pause;
    pause.typeFlag = qxdata::kDumpPause;
    pause.pauseSamples = 15114;
    qxdata::UnitDumpRecord unit;
    unit.typeFlag = qxdata::kDumpUnit;
    unit.phoneName = "AH1";
    unit.fileIndex = 1;
    // Too large for 16 bits, while the size below is negative, so a field read too narrow or
    // without its sign would not come back the same.
    unit.pcmPos = 70000;
    unit.pcmSize = -2;
    unit.phoneMode = 2;
    unit.shiftSize = 300;
    unit.durationRate = 50;
    // Keeps the shift of 300, but a record of mode 0 has no place for it. It is therefore two
    // bytes shorter: 31 against 33.
    qxdata::UnitDumpRecord whole = unit;
    whole.phoneMode = 0;
    dump.records = {pause, unit, whole};
    const std::vector<uint8_t> bytes = qxdata::EncodeUnitDump(dump);
    qxdata::UnitDump back;
    ASSERT_TRUE(qxdata::ParseUnitDump(bytes, back));
    EXPECT_EQ(qxdata::EncodeUnitDump(back), bytes);
    ASSERT_EQ(back.records.size(), 3u);
    EXPECT_EQ(back.records[0].length, 5u);
    EXPECT_EQ(back.records[1].length, back.records[2].length + 2);
    EXPECT_EQ(back.records[1].shiftSize, 300);
    EXPECT_EQ(back.records[1].pcmSize, -2);
    EXPECT_EQ(back.records[2].offset, back.records[1].offset + back.records[1].length);

    // 14 bytes of magic with its zero byte, a line feed, the count, and two names of six letters
    // with their zero bytes: 30 in all. The pause takes bytes 30 to 34, so the first unit starts
    // at 35 and its phone mode lies at 49.
    const size_t header = 14 + 2 + 7 + 7;
    struct Case {
        const char* label;
        size_t at;  // byte changed, or the length cut to
        int value;  // -1: cut there
    };
    const Case cases[] = {
        {"magic", 3, 'x'},           {"magic's zero byte", 13, 'Y'}, {"line feed", 14, 0x0D},
        {"cut header", 15, -1},      {"cut name", header - 3, -1},   {"cut pause", header + 3, -1},
        {"type 3", header, 3},       {"type 0", header + 5, 0},      {"phone mode 3", header + 5 + 1 + 4 + 1 + 4 + 4, 3},
        {"cut unit", bytes.size() - 1, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        std::vector<uint8_t> bad = bytes;
        if (k.value < 0) bad.resize(k.at);
        else bad.at(k.at) = static_cast<uint8_t>(k.value);
        std::string error;
        EXPECT_FALSE(qxdata::ParseUnitDump(bad, back, &error));
        EXPECT_FALSE(error.empty());
        // Before the first case, back still holds the good dump, so finding it empty shows that a
        // refused parse clears its output.
        EXPECT_TRUE(back.dataFiles.empty() && back.records.empty());
    }
    // A count of more names than its byte: the speaker's real count reads them all.
    std::vector<uint8_t> more = bytes;
    // Byte 15 is the name count, right after the magic and the line feed. It now says one although
    // two names follow, and the last argument of the call supplies the true number.
    more[15] = 1;
    ASSERT_TRUE(qxdata::ParseUnitDump(more, back, nullptr, 2));
    EXPECT_EQ(back.dataFiles.size(), 2u);
    EXPECT_EQ(back.records.size(), 3u);
}

}  // namespace
