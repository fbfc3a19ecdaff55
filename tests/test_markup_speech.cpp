// Marked-up text through the whole engine on the synthetic voice with the
// linguistic-analysis test data: marks reported with the frame that reaches them,
// word timing that points back at the caller's own bytes, a pitch span that raises
// the voice, a pause tag that leaves silence, a say-as date read as words, and
// malformed markup that is spoken as text to the end of the request.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "backend/chunk_output.h"
#include "engine/audio_headers.h"
#include "qxtts.h"
#include "test_support.h"
#include "waveform_support.h"
#include "writer/test_voice_data.h"

using namespace qxtest;

namespace {

constexpr int kPcmFrameBytes = 8268;
constexpr int16_t kPauseSyncId = 50;
// A pause of n ms lasts n x 22 samples.
constexpr int64_t kSamplesPerMs = 22;

const std::string kMarkedUp =
    "Bom dia<qxml_mark name=\"m1\"/> Silva. <qxml_pitch value=\"150\">Tudo bem</qxml_pitch><qxml_pause "
    "time=\"500\"/> <qxml_sayas interpret-as=\"ssml:date\">05/12/2010</qxml_sayas>.";
// The same words without their markup.
const std::string kPlain = "Bom dia Silva. Tudo bem 05/12/2010.";

struct Item {
    int32_t samples;
    int16_t phoneId;
};
struct Entry {
    int32_t samples;
    int32_t textStart;
    int32_t textEnd;
    int32_t sentenceStart;
    int32_t sentenceEnd;
    int64_t firstSample;  // where the entry starts in the audio
    std::vector<Item> items;
    bool pause() const {
        for (const Item& i : items)
            if (i.phoneId != kPauseSyncId) return false;
        return !items.empty();
    }
};
struct Mark {
    std::string name;
    int32_t textPosition;
    int32_t outputPosition;
    int64_t samplesBefore;  // samples of the frames handed out before its frame
    int64_t samplesAfter;   // ... and with it
};
struct Spoken {
    int result = 0;
    std::vector<int16_t> samples;
    std::vector<Entry> entries;
    std::vector<Mark> marks;
};

void TakeSync(const SyncInfo_New* s, Spoken& out) {
    out.entries.clear();
    int64_t at = 0;
    for (int32_t e = 0; e < s->writeIndex && e < s->capacity; ++e) {
        const SyncWordEntry& w = s->entries[e];
        Entry entry{w.wordSamples, w.textStart, w.textEnd, w.sentenceTextStart, w.sentenceTextEnd, at, {}};
        for (int k = 0; k < w.itemCount && k < s->itemsPerEntry; ++k)
            entry.items.push_back({w.items[k].samples, w.items[k].phoneId});
        at += w.wordSamples;
        out.entries.push_back(entry);
    }
}

// A whole buffer request in 16-bit PCM; with sync through the export that hands out
// the sync information and the marks with every frame.
Spoken Speak(const std::string& text, bool withSync) {
    Spoken out;
    std::vector<uint8_t> frame(kPcmFrameBytes);
    int length = 0;
    for (int flag = 0, calls = 0; calls < 100000; flag = 1, ++calls) {
        SyncInfo_New* sync = nullptr;
        MarkList* marks = nullptr;
        const int r = withSync ? QX_TextToBufferEX_XLU(0, text.c_str(), frame.data(), &length, flag, 0, 0, &sync,
                                                       &marks, -1, -1, -1, -1, 0, 0)
                               : QX_TextToBuffer_XLU(0, text.c_str(), frame.data(), &length, flag, 0, 0, -1, -1, -1,
                                                     -1, 0, 0);
        out.result = r;
        if (r < 0) return out;
        if (length < 0 || length > kPcmFrameBytes || length % 2 != 0) {
            ADD_FAILURE() << "frame length " << length;
            return out;
        }
        const int64_t before = static_cast<int64_t>(out.samples.size());
        const std::vector<int16_t> got = Samples16(std::vector<uint8_t>(frame.begin(), frame.begin() + length));
        out.samples.insert(out.samples.end(), got.begin(), got.end());
        if (withSync && sync != nullptr) TakeSync(sync, out);
        if (withSync && marks != nullptr && marks->firstPending >= 0)
            for (int32_t k = marks->firstPending; k <= marks->lastPending && k < marks->count; ++k)
                out.marks.push_back({marks->records[k].name, marks->records[k].textPosition,
                                     marks->records[k].outputPosition, before,
                                     static_cast<int64_t>(out.samples.size())});
        if (r == 1) return out;
    }
    ADD_FAILURE() << "the request did not finish";
    return out;
}

std::string Describe(const std::string& text, const std::vector<Entry>& entries) {
    std::ostringstream o;
    for (const Entry& e : entries) {
        if (e.pause()) {
            o << "[pause " << e.samples << "] ";
            continue;
        }
        const int a = std::max(0, e.textStart), b = std::min<int>(static_cast<int>(text.size()) - 1, e.textEnd);
        o << '"' << (a <= b ? text.substr(a, b - a + 1) : std::string("?")) << "\"[" << e.textStart << "-"
          << e.textEnd << "] ";
    }
    return o.str();
}

std::vector<const Entry*> WordEntries(const Spoken& s) {
    std::vector<const Entry*> words;
    for (const Entry& e : s.entries)
        if (!e.pause()) words.push_back(&e);
    return words;
}

// The entries whose span is exactly the bytes of word at its first place from
// `from` in text.
std::vector<const Entry*> EntriesOf(const Spoken& s, const std::string& text, const std::string& word,
                                    size_t from = 0) {
    const size_t at = text.find(word, from);
    std::vector<const Entry*> found;
    if (at == std::string::npos) return found;
    for (const Entry* e : WordEntries(s))
        if (e->textStart == static_cast<int32_t>(at) && e->textEnd == static_cast<int32_t>(at + word.size() - 1))
            found.push_back(e);
    return found;
}

// The pitch period of a stretch of voiced audio: the lag of the highest normalised
// autocorrelation between 2.5 and 15 ms; 0 when the stretch is too short or not
// periodic.
double PeriodOf(const int16_t* x, int n) {
    const int lowest = kAudioSampleRate / 400, highest = kAudioSampleRate / 66;
    if (n < 2 * highest + 1) return 0;
    double best = 0.6;
    int bestLag = 0;
    for (int lag = lowest; lag <= highest; ++lag) {
        const int m = n - lag;
        double xy = 0, xx = 0, yy = 0;
        for (int i = 0; i < m; ++i) {
            xy += static_cast<double>(x[i]) * x[i + lag];
            xx += static_cast<double>(x[i]) * x[i];
            yy += static_cast<double>(x[i + lag]) * x[i + lag];
        }
        if (xx <= 0 || yy <= 0) continue;
        const double r = xy / std::sqrt(xx * yy);
        // The first clear peak: a multiple of the period correlates about as well.
        if (r > best + 0.05) {
            best = r;
            bestLag = lag;
        }
    }
    return bestLag;
}

// The mean pitch period over the voiced phones of the entries.
double MeanPeriod(const Spoken& s, const std::vector<const Entry*>& entries) {
    double sum = 0;
    int count = 0;
    for (const Entry* e : entries) {
        int64_t at = e->firstSample;
        for (const Item& i : e->items) {
            if (at + i.samples <= static_cast<int64_t>(s.samples.size())) {
                const double p = PeriodOf(s.samples.data() + at, i.samples);
                if (p > 0) {
                    sum += p;
                    ++count;
                }
            }
            at += i.samples;
        }
    }
    return count > 0 ? sum / count : 0;
}

class MarkupSpeech : public ::testing::Test {
protected:
    void SetUp() override {
        UnloadAll();
        qxdata::TestVoiceDataOptions options;
        qxdata::VoiceFiles files;
        std::string error;
        ASSERT_TRUE(qxdata::BuildTestCommonData(options, files, &error)) << error;
        for (const auto& [name, bytes] : SyntheticTestVoice().files) files[name] = bytes;
        ASSERT_TRUE(qxdata::WriteDataContainer(dir.path(), files, &error)) << error;
        ASSERT_EQ(QX_LOADTTS_XLU(nullptr, 0, dir.path().c_str(), 0), 0);
    }
    void TearDown() override {
        QX_SetTextTypeForHighlight_XLU(0);
        UnloadAll();
    }
    TempDir dir;
};

TEST_F(MarkupSpeech, MarksTimingPitchPauseAndDate) {
    // Before the mark the text has no in-band pairs, so characters and bytes agree.
    for (int highlight : {0, 1}) {
        SCOPED_TRACE(highlight);
        QX_SetTextTypeForHighlight_XLU(highlight);
        const Spoken s = Speak(kMarkedUp, true);
        ASSERT_EQ(s.result, 1);
        ASSERT_FALSE(s.samples.empty());
        SCOPED_TRACE(Describe(kMarkedUp, s.entries));

        ASSERT_EQ(s.marks.size(), 1u);
        const Mark& m = s.marks[0];
        EXPECT_EQ(m.name, "m1");
        EXPECT_EQ(m.textPosition, 7);
        EXPECT_GT(m.outputPosition, 0) << "m1 follows two words";
        EXPECT_LE(m.samplesBefore, m.outputPosition) << "reported with the frame that reaches it";
        EXPECT_LE(m.outputPosition, m.samplesAfter);

        // Every word's entry spans its own bytes of the caller's text; the words of
        // the date share the span of the date.
        for (const char* word : {"Bom", "dia", "Silva", "Tudo", "bem"}) {
            SCOPED_TRACE(word);
            EXPECT_EQ(EntriesOf(s, kMarkedUp, word).size(), 1u);
        }
        const std::vector<const Entry*> date = EntriesOf(s, kMarkedUp, "05/12/2010");
        EXPECT_EQ(date.size(), 8u) << "cinco de dezembro de dois mil e dez";
        size_t spoken = 0;
        for (const Entry* e : WordEntries(s)) {
            ASSERT_LE(0, e->textStart);
            ASSERT_LE(e->textStart, e->textEnd);
            ASSERT_LT(e->textEnd, static_cast<int32_t>(kMarkedUp.size()));
            ++spoken;
        }
        EXPECT_EQ(spoken, 5 + date.size()) << "no word of the markup itself is spoken";
        // The sentences run from their first word to their last.
        const std::vector<const Entry*> words = WordEntries(s);
        ASSERT_EQ(words.size(), 5 + date.size());
        for (size_t k = 0; k < words.size(); ++k) {
            SCOPED_TRACE(k);
            const size_t first = k < 3 ? 0 : 3, last = k < 3 ? 2 : words.size() - 1;
            EXPECT_EQ(words[k]->sentenceStart, words[first]->textStart);
            EXPECT_EQ(words[k]->sentenceEnd, words[last]->textEnd);
        }

        // At least 500 ms of silence between "bem" and the date, in the engine's
        // milliseconds of 22 samples.
        const std::vector<const Entry*> bem = EntriesOf(s, kMarkedUp, "bem");
        ASSERT_EQ(bem.size(), 1u);
        ASSERT_FALSE(date.empty());
        int64_t pause = 0;
        for (const Entry& e : s.entries)
            if (e.pause() && e.firstSample > bem[0]->firstSample && e.firstSample < date[0]->firstSample)
                pause += e.samples;
        EXPECT_GE(pause, 500 * kSamplesPerMs);
        // The audio itself is quiet over that stretch.
        int64_t quiet = 0;
        for (int64_t i = date[0]->firstSample - 1; i >= 0 && std::abs(static_cast<int>(s.samples[i])) < 64; --i)
            ++quiet;
        EXPECT_GE(quiet, 500 * kSamplesPerMs);
    }
}

TEST_F(MarkupSpeech, APitchSpanRaisesTheVoice) {
    const Spoken tagged = Speak(kMarkedUp, true);
    const Spoken plain = Speak(kPlain, true);
    ASSERT_EQ(tagged.result, 1);
    ASSERT_EQ(plain.result, 1);
    std::vector<const Entry*> inSpan, untagged, before, beforePlain;
    for (const char* word : {"Tudo", "bem"}) {
        for (const Entry* e : EntriesOf(tagged, kMarkedUp, word)) inSpan.push_back(e);
        for (const Entry* e : EntriesOf(plain, kPlain, word)) untagged.push_back(e);
    }
    for (const char* word : {"Bom", "dia", "Silva"}) {
        for (const Entry* e : EntriesOf(tagged, kMarkedUp, word)) before.push_back(e);
        for (const Entry* e : EntriesOf(plain, kPlain, word)) beforePlain.push_back(e);
    }
    ASSERT_EQ(inSpan.size(), 2u) << Describe(kMarkedUp, tagged.entries);
    ASSERT_EQ(untagged.size(), 2u) << Describe(kPlain, plain.entries);
    const double high = MeanPeriod(tagged, inSpan);
    const double normal = MeanPeriod(plain, untagged);
    ASSERT_GT(high, 0);
    ASSERT_GT(normal, 0);
    // Pitch is the inverse of the period.
    EXPECT_NEAR(normal / high, 1.5, 0.15);
    // Outside the span the pitch is the voice's own.
    const double outside = MeanPeriod(tagged, before);
    const double outsidePlain = MeanPeriod(plain, beforePlain);
    ASSERT_GT(outside, 0);
    EXPECT_NEAR(outsidePlain / outside, 1.0, 0.1);
}

// The buffer with and without sync information and the file interface give the
// same samples for marked-up text.
TEST_F(MarkupSpeech, EveryInterfaceGivesTheSameSamples) {
    const Spoken synced = Speak(kMarkedUp, true);
    const Spoken plain = Speak(kMarkedUp, false);
    ASSERT_EQ(synced.result, 1);
    ASSERT_EQ(plain.result, 1);
    EXPECT_TRUE(synced.samples == plain.samples);
    const std::string raw = dir.file("speech.raw");
    ASSERT_EQ(QX_TextToFile_XLU(0, kMarkedUp.c_str(), raw.c_str(), 0, -1, -1, -1, -1, 0, 0), 1);
    EXPECT_TRUE(Samples16(ReadFile(raw)) == plain.samples);
}

// Malformed markup stays text: every word is still spoken, no mark is reported and
// the request finishes.
TEST_F(MarkupSpeech, MalformedMarkupIsSpokenToTheEnd) {
    const std::string text = "Bom <qxml_pitch value=\"x\">dia <qxml_sub alias=\"a\">sem fim <qxml_mark name=\"m";
    const Spoken s = Speak(text, true);
    EXPECT_EQ(s.result, 1);
    EXPECT_FALSE(s.samples.empty());
    EXPECT_TRUE(s.marks.empty());
    for (const char* word : {"Bom", "dia", "sem", "fim"}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(EntriesOf(s, text, word, 0).size(), 1u) << Describe(text, s.entries);
    }
    for (const Entry* e : WordEntries(s)) {
        EXPECT_LE(0, e->textStart);
        EXPECT_LE(e->textStart, e->textEnd);
        EXPECT_LT(e->textEnd, static_cast<int32_t>(text.size()));
    }
}

}  // namespace
