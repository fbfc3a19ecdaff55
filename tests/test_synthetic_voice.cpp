// The speech-data writer and the synthetic test voice: Opus runs that decode to
// their units, pitch-mark bytes, and a voice with every phone in several contexts
// that the engine loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "backend/phone_properties.h"
#include "engine/records.h"
#include "qxtts.h"
#include "test_support.h"
#include "waveform_support.h"
#include "writer/opus_units.h"
#include "writer/synthetic_voice.h"

using namespace qxtest;

namespace {

std::vector<int16_t> Tone(size_t n, int period, int amplitude = 8000) {
    std::vector<int16_t> x(n);
    for (size_t i = 0; i < n; ++i) x[i] = static_cast<int16_t>(amplitude * std::sin(6.283185307 * i / period));
    return x;
}

TEST(OpusUnits, ARunDecodesToItsUnitAsItsLastSamples) {
    qxdata::OpusUnitEncoder encoder;
    ASSERT_TRUE(encoder.ok());
    struct Case {
        const char* label;
        std::vector<int16_t> samples;
        bool broadband;  // a shift of a few samples decorrelates it
    };
    const Case cases[] = {
        {"a short unit", qxdata::VoicedWaveform(std::vector<int>(3, 120), kPhoneA1, 1), true},
        {"voiced", qxdata::VoicedWaveform(std::vector<int>(17, 148), kPhoneO1, 2), true},
        {"noise", qxdata::NoiseWaveform(2211, kPhoneS, 3), true},
        {"a tone", Tone(5000, 97), false},
        {"the longest unit", qxdata::VoicedWaveform(std::vector<int>(170, 200), kPhoneE1, 4), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<uint8_t> run;
        std::string error;
        ASSERT_TRUE(encoder.Encode(c.samples.data(), c.samples.size(), run, &error)) << error;
        // Items of a length byte and a packet of at most 255 bytes.
        size_t packets = 0;
        for (size_t p = 0; p < run.size(); p += run[p] + 1u) ++packets;
        std::vector<int16_t> decoded;
        ASSERT_TRUE(qxdata::DecodeUnitRun(run, decoded, &error)) << error;
        EXPECT_EQ(decoded.size(), packets * qxdata::kOpusPacketSamples);
        ASSERT_GE(decoded.size(), c.samples.size());
        EXPECT_LE(decoded.size(), static_cast<size_t>(qxdata::kMaxDecodedSamples));
        const int16_t* tail = decoded.data() + decoded.size() - c.samples.size();
        const double r = qxdata::SampleCorrelation(c.samples.data(), tail, c.samples.size());
        EXPECT_GT(r, 0.9);
        EXPECT_GT(qxdata::SignalToNoiseDb(c.samples.data(), tail, c.samples.size()), 9.0);
        // A few samples off, the match is gone: the unit is aligned with the run's end.
        if (c.broadband) {
            const int16_t* early = tail - 3;
            EXPECT_LT(qxdata::SampleCorrelation(c.samples.data(), early, c.samples.size()), r - 0.05);
        }
    }
}

TEST(OpusUnits, RunsAreIndependentOfTheUnitsBefore) {
    qxdata::OpusUnitEncoder encoder;
    const std::vector<int16_t> a = qxdata::NoiseWaveform(3000, kPhoneS, 9);
    const std::vector<int16_t> b = qxdata::VoicedWaveform(std::vector<int>(10, 160), kPhoneA0, 9);
    std::vector<uint8_t> first, again, other;
    ASSERT_TRUE(encoder.Encode(b.data(), b.size(), first));
    ASSERT_TRUE(encoder.Encode(a.data(), a.size(), other));
    ASSERT_TRUE(encoder.Encode(b.data(), b.size(), again));
    EXPECT_EQ(first, again);
}

TEST(OpusUnits, UnitsTheEngineCannotHoldAreRefused) {
    qxdata::OpusUnitEncoder encoder;
    struct Case {
        const char* label;
        size_t samples;
        bool ok;
    };
    const Case cases[] = {
        {"empty", 0, false},
        {"the unit buffer's size", 34453, true},
        {"one sample more", 34454, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<int16_t> x = Tone(c.samples, 100);
        std::vector<uint8_t> run = {1, 2, 3};
        std::string error;
        EXPECT_EQ(encoder.Encode(x.data(), x.size(), run, &error), c.ok) << error;
        if (!c.ok) {
            EXPECT_EQ(run, (std::vector<uint8_t>{1, 2, 3}));
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(OpusUnits, MalformedRunsDoNotDecode) {
    struct Case {
        const char* label;
        std::vector<uint8_t> run;
    };
    const Case cases[] = {
        {"a packet past the end", {4, 0xF8, 1, 2}},
        {"a rejected packet", {2, 0xFB, 0}},
        {"more than 960 samples in a packet", {8, 0xFB, 0x03, 1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<int16_t> samples;
        std::string error;
        EXPECT_FALSE(qxdata::DecodeUnitRun(c.run, samples, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(OpusUnits, PitchMarkBytes) {
    struct Case {
        std::vector<int> periods;
        bool ok;
        std::vector<uint8_t> marks;
    };
    const Case cases[] = {
        {{4, 160, 1020}, true, {1, 40, 255}},
        {{}, true, {}},
        {{0}, false, {}},
        {{162}, false, {}},
        {{1024}, false, {}},
        {{-4}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.periods.empty() ? -1 : c.periods.back());
        std::vector<uint8_t> marks;
        EXPECT_EQ(qxdata::PitchMarkBytes(c.periods, marks), c.ok);
        if (c.ok) {
            EXPECT_EQ(marks, c.marks);
        }
    }
}

TEST(OpusUnits, UnitSpeechSetsTheHalvesFromThePeriods) {
    qxdata::OpusUnitEncoder encoder;
    struct Case {
        const char* label;
        std::vector<int> periods;
        int firstHalf;
        int samples;  // 0: as many as the periods cover
        bool ok;
        int16_t half1, half2;
    };
    const Case cases[] = {
        {"middle period shared", {100, 120, 140, 160}, 2, 0, true, 220, 420},
        {"one period", {200}, 1, 0, true, 200, 200},
        {"periods short of the samples", {100, 100}, 1, 300, false, 0, 0},
        {"periods past the samples", {100, 100}, 1, 150, false, 0, 0},
        {"no middle period", {100, 100}, 0, 0, false, 0, 0},
        {"middle period past the last", {100, 100}, 3, 0, false, 0, 0},
        {"a period off the grid of 4", {100, 102}, 1, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        qxdata::UnitSpeech s;
        s.periods = c.periods;
        s.firstHalfPeriods = c.firstHalf;
        int covered = 0;
        for (int p : c.periods) covered += p;
        s.samples = Tone(static_cast<size_t>(c.samples ? c.samples : covered), 100);
        qxdata::RecordedUnit unit;
        unit.halfSizes[0] = 7;
        std::string error;
        EXPECT_EQ(qxdata::SetUnitSpeech(unit, s, encoder, &error), c.ok) << error;
        if (!c.ok) {
            EXPECT_EQ(unit.halfSizes[0], 7) << "a refused unit is left as it was";
            continue;
        }
        EXPECT_EQ(unit.halfSizes[0], c.half1);
        EXPECT_EQ(unit.halfSizes[1], c.half2);
        EXPECT_EQ(unit.firstHalfMarks, c.firstHalf);
        ASSERT_EQ(unit.pitchMarks.size(), c.periods.size());
        for (size_t i = 0; i < c.periods.size(); ++i) EXPECT_EQ(unit.pitchMarks[i] * 4, c.periods[i]);
        EXPECT_FALSE(unit.codedBytes.empty());
    }
}

TEST(SyntheticWaveforms, VoicedPhonesPulseAtTheirPeriods) {
    const std::vector<int> periods = {140, 144, 148, 152, 156, 160};
    const std::vector<int16_t> x = qxdata::VoicedWaveform(periods, kPhoneA1, 3);
    ASSERT_EQ(x.size(), 900u);
    // Each period's largest sample lies in its first fifth, near its pulse.
    int start = 0;
    for (int p : periods) {
        SCOPED_TRACE(start);
        const auto begin = x.begin() + start;
        const auto peak = std::max_element(begin, begin + p, [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
        EXPECT_LT(peak - begin, p / 5);
        start += p;
    }
    // Unlike noise, one period on the waveform repeats itself.
    const std::vector<int16_t> noise = qxdata::NoiseWaveform(900, kPhoneS, 3);
    EXPECT_GT(qxdata::SampleCorrelation(x.data() + 300, x.data() + 300 + 152, 300), 0.8);
    EXPECT_LT(std::abs(qxdata::SampleCorrelation(noise.data() + 300, noise.data() + 300 + 152, 300)), 0.3);
}

TEST(SyntheticVoice, EveryPhoneInSeveralContextsWithConsistentSpeech) {
    const auto start = std::chrono::steady_clock::now();
    qxdata::SyntheticVoice v;
    std::string error;
    ASSERT_TRUE(qxdata::BuildSyntheticVoice(qxdata::SyntheticVoiceOptions{}, v, &error)) << error;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    RecordProperty("build_seconds", std::to_string(seconds));
    EXPECT_LT(seconds, 10.0) << "the voice is meant to build in a fraction of a second";

    std::map<int, std::set<std::array<uint8_t, 7>>> contexts;
    size_t u = 0;
    for (const auto& db : v.recording.databases) {
        for (const auto& unit : db.units) {
            SCOPED_TRACE(u);
            contexts[unit.phoneContext[2]].insert(unit.phoneContext);
            ASSERT_LT(u, v.speech.size());
            const qxdata::UnitSpeech& s = v.speech[u++];
            int sum = 0;
            for (int p : s.periods) sum += p;
            ASSERT_EQ(sum, static_cast<int>(s.samples.size())) << "the pitch marks cover the unit";
            const int middle = 4 * unit.pitchMarks[unit.firstHalfMarks - 1];
            EXPECT_EQ(unit.halfSizes[0] + unit.halfSizes[1] - middle, sum);
            std::vector<int16_t> decoded;
            ASSERT_TRUE(qxdata::DecodeUnitRun(unit.codedBytes, decoded, &error)) << error;
            ASSERT_GE(decoded.size(), s.samples.size());
            EXPECT_GT(qxdata::SampleCorrelation(s.samples.data(), decoded.data() + decoded.size() - s.samples.size(),
                                                s.samples.size()),
                      0.9);
        }
    }
    EXPECT_EQ(u, v.speech.size());
    for (int phone = 1; phone <= kPhoneCount; ++phone) {
        SCOPED_TRACE(PhoneName(phone));
        EXPECT_GE(contexts[phone].size(), 2u) << "several contexts";
    }
    // The speaker's files: the fourteen trees and the unit database.
    const std::string base = qxdata::SpeakerBaseOf("lunara");
    for (const auto& [name, bytes] : v.files) EXPECT_EQ(name.compare(0, base.size(), base), 0) << name;
    EXPECT_EQ(v.files.count(base + "ttsdata/tree3/duration/vmono.tree3"), 1u);
    EXPECT_EQ(v.files.count(qxdata::DatabaseListName(base)), 1u);
}

TEST(SyntheticVoice, VoicedAndVoicelessPhonesSoundAsTheirKind) {
    const qxdata::SyntheticVoice& v = SyntheticTestVoice();
    size_t u = 0;
    int voiced = 0, voiceless = 0;
    for (const auto& db : v.recording.databases) {
        for (const auto& unit : db.units) {
            const qxdata::UnitSpeech& s = v.speech[u++];
            const int phone = unit.phoneContext[2];
            if (s.periods.size() < 4) continue;
            // Correlation of the second period with the third: high for a pulse train.
            const int p1 = s.periods[1];
            const int offset = s.periods[0];
            const int n = std::min(p1, s.periods[2]);
            const double r = qxdata::SampleCorrelation(s.samples.data() + offset, s.samples.data() + offset + p1, n);
            if (PhoneProperties(phone).voiced) {
                EXPECT_GT(r, 0.5) << PhoneName(phone);
                ++voiced;
            } else {
                EXPECT_LT(r, 0.5) << PhoneName(phone);
                ++voiceless;
            }
        }
    }
    EXPECT_GT(voiced, 0);
    EXPECT_GT(voiceless, 0);
}

TEST(SyntheticVoice, SameOptionsSameVoice) {
    qxdata::SyntheticVoice a, b, c;
    qxdata::SyntheticVoiceOptions options;
    ASSERT_TRUE(qxdata::BuildSyntheticVoice(options, a));
    ASSERT_TRUE(qxdata::BuildSyntheticVoice(options, b));
    options.seed = 6;
    ASSERT_TRUE(qxdata::BuildSyntheticVoice(options, c));
    EXPECT_EQ(a.files, b.files);
    EXPECT_NE(a.files, c.files);
}

TEST(SyntheticVoice, LoadsWithTheCommonData) {
    struct Case {
        const char* label;
        qxdata::SyntheticVoiceOptions options;
    };
    qxdata::SyntheticVoiceOptions two;
    two.databaseCount = 2;
    two.dataFilesPerDatabase = 3;
    const Case cases[] = {{"default", qxdata::SyntheticVoiceOptions{}}, {"two databases of three files", two}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        qxdata::SyntheticVoice v;
        ASSERT_TRUE(qxdata::BuildSyntheticVoice(c.options, v));
        LoadedVoice voice(v.files);
        ASSERT_TRUE(voice.ok()) << voice.status();
        EXPECT_EQ(voice.speaker()->unitIndex.unitTotal, static_cast<int32_t>(v.speech.size()));
        EXPECT_EQ(voice.speaker()->unitIndex.dataFileCount, c.options.databaseCount * c.options.dataFilesPerDatabase);
    }
}

}  // namespace
