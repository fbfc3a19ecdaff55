// The held-out evaluation of a voice: the time alignment and the distortion along
// it, the frames of speech, the held-out text kept apart from the builder's pool,
// and a whole evaluation of a voice built from a few sentences.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "qxtts.h"
#include "test_support.h"
#include "voice/corpus_text.h"
#include "voice/demo_voice.h"
#include "voice/voice_evaluation.h"
#include "writer/file_util.h"
#include "writer/test_voice_data.h"

namespace {

using Frames = std::vector<std::vector<double>>;

// A frame of an order-2 mel-cepstrum with the given c1 (c0 and c2 fixed).
std::vector<double> Frame(double c1) { return {5.0, c1, 0.5}; }

Frames FramesOf(const std::vector<double>& c1s) {
    Frames f;
    for (double c : c1s) f.push_back(Frame(c));
    return f;
}

TEST(AlignedDistortion, MeanAlongTheCheapestPath) {
    const double perStep = qxvoice::MelCepstralDistortion(Frame(0.0), Frame(0.1));
    struct Case {
        const char* name;
        std::vector<double> a, b;
        double distortion;
        size_t path;
    };
    const Case cases[] = {
        {"the same frames", {0, 1, 2, 3}, {0, 1, 2, 3}, 0, 4},
        {"b spoken twice as slowly: every frame of a twice", {0, 1, 2}, {0, 0, 1, 1, 2, 2}, 0, 6},
        {"b faster", {0, 0, 0, 1, 2, 2}, {0, 1, 2}, 0, 6},
        {"one frame against many", {0.1}, {0, 0, 0}, perStep, 3},
        {"every frame off by the same", {0.1, 1.1, 2.1}, {0, 1, 2}, perStep, 3},
        {"an empty side", {}, {0, 1}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t path = 99;
        EXPECT_NEAR(qxvoice::AlignedDistortion(FramesOf(c.a), FramesOf(c.b), &path), c.distortion, 1e-9);
        EXPECT_EQ(path, c.path);
    }
    // A frame that matches nothing raises the mean by its share of the path.
    size_t path = 0;
    const double d = qxvoice::AlignedDistortion(FramesOf({0, 1, 2, 9, 3}), FramesOf({0, 1, 2, 3}), &path);
    EXPECT_EQ(path, 5u);
    EXPECT_NEAR(d, qxvoice::MelCepstralDistortion(Frame(9), Frame(3)) / 5, 1e-9);
}

TEST(AlignedDistortion, GainIsNotCompared) {
    Frames a = FramesOf({0, 1}), b = FramesOf({0, 1});
    for (auto& f : b) f[0] += 3;
    EXPECT_EQ(qxvoice::AlignedDistortion(a, b), 0);
}

// A tone of amplitude a for n samples.
void Tone(std::vector<int16_t>& s, size_t n, double amplitude) {
    for (size_t i = 0; i < n; ++i)
        s.push_back(static_cast<int16_t>(std::lround(amplitude * std::sin(2 * M_PI * 200.0 * static_cast<double>(i) / 22050))));
}

TEST(SpeechFrameCepstra, PausesAreLeftOut) {
    qxvoice::EvaluationOptions o;
    struct Case {
        const char* name;
        double quiet;  // amplitude of the middle part
        bool quietIsSpeech;
    };
    const Case cases[] = {
        {"digital silence", 0, false},
        {"50 dB down", 10000 * std::pow(10.0, -50 / 20.0), false},
        {"20 dB down", 1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int16_t> s;
        Tone(s, 22050, 10000);
        Tone(s, 22050, c.quiet);
        Tone(s, 22050, 10000);
        Frames frames;
        std::string error;
        ASSERT_TRUE(qxvoice::SpeechFrameCepstra(s.data(), s.size(), o, frames, &error)) << error;
        const size_t all = (s.size() + static_cast<size_t>(o.hop) - 1) / static_cast<size_t>(o.hop);
        const size_t third = 22050 / static_cast<size_t>(o.hop);
        if (c.quietIsSpeech) {
            EXPECT_EQ(frames.size(), all);
        } else {
            // Two loud seconds, give or take the frames whose window reaches into them.
            EXPECT_GE(frames.size(), 2 * third);
            EXPECT_LE(frames.size(), 2 * third + 10);
        }
        for (const auto& f : frames) EXPECT_EQ(f.size(), static_cast<size_t>(o.cepstrum.order) + 1);
    }
    Frames frames;
    const std::vector<int16_t> silence(5000, 0);
    ASSERT_TRUE(qxvoice::SpeechFrameCepstra(silence.data(), silence.size(), o, frames));
    EXPECT_TRUE(frames.empty());
    o.hop = 0;
    EXPECT_FALSE(qxvoice::SpeechFrameCepstra(silence.data(), silence.size(), o, frames));
}

TEST(VoiceEvaluation, LinesCompareWithoutTheirBlanks) {
    struct Case {
        const char* line;
        const char* normalised;
    };
    const Case cases[] = {
        {"O gato dorme.", "O gato dorme."},
        {"  O  gato\tdorme. \r", "O gato dorme."},
        {"", ""},
        {" \t ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(qxvoice::NormalisedLine(c.line), c.normalised) << c.line;
}

// No held-out sentence is in the pool the recording script is picked from: the
// project's sentences and the fortunes, cleaned as the corpus pass cleans them.
TEST(VoiceEvaluation, HeldOutTextIsNotInTheBuildersPool) {
    std::vector<uint8_t> own, fortunes, heldOut;
    ASSERT_TRUE(qxdata::ReadWholeFile(std::string(QX_SOURCE_DIR) + "/tools/voice/demo_sentences.txt", own));
    ASSERT_TRUE(qxdata::ReadWholeFile("/usr/share/games/fortunes/brasil", fortunes));
    ASSERT_TRUE(qxdata::ReadWholeFile(std::string(QX_SOURCE_DIR) + "/tools/voice/held_out_sentences.txt", heldOut));
    std::vector<std::string> pool;
    std::set<std::string> seen;
    qxvoice::PoolStats stats;
    qxvoice::AddToPool(qxvoice::SentenceFileLines(std::string(own.begin(), own.end())), pool, seen, stats);
    qxvoice::AddToPool(qxvoice::FortuneSentences(std::string(fortunes.begin(), fortunes.end())), pool, seen, stats);
    ASSERT_FALSE(pool.empty());
    const std::vector<std::string> lines = qxvoice::SentenceFileLines(std::string(heldOut.begin(), heldOut.end()));
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        std::string cleaned;
        // A held-out line is plain text the corpus pass would take, and it did not.
        ASSERT_EQ(qxvoice::CleanSentence(line, cleaned), qxvoice::SentenceVerdict::kKept);
        EXPECT_EQ(seen.count(cleaned), 0u);
    }
}

class SmallVoiceEvaluation : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qxvoice::DemoVoiceOptions options;
        options.workDir = work_->path();
        qxdata::VoiceFiles files;
        qxvoice::DemoVoiceStats stats;
        ok_ = qxvoice::BuildDemoVoice(kBuilt, options, files, stats, &error_) &&
              qxdata::WriteDataContainer(data_->path(), files, &error_);
    }
    static qxvoice::EvaluationStats Evaluate(const std::vector<std::string>& lines) {
        qxtest::TempDir scratch;
        qxvoice::EvaluationOptions options;
        options.workDir = scratch.path();
        qxvoice::EvaluationStats stats;
        std::string error;
        EXPECT_TRUE(qxvoice::EvaluateVoice(lines, kBuilt, data_->path(), options, stats, &error)) << error;
        return stats;
    }
    static const std::vector<std::string> kBuilt;
    static std::unique_ptr<qxtest::TempDir> work_, data_;
    static bool ok_;
    static std::string error_;
};

const std::vector<std::string> SmallVoiceEvaluation::kBuilt = {
    "O gato comeu o peixe na cozinha.",
    "A filha do vizinho toca violino todas as manhãs.",
    "Vamos juntos ao mercado, depois do almoço.",
    "Quem deixou a torneira aberta?",
};
std::unique_ptr<qxtest::TempDir> SmallVoiceEvaluation::work_ = std::make_unique<qxtest::TempDir>();
std::unique_ptr<qxtest::TempDir> SmallVoiceEvaluation::data_ = std::make_unique<qxtest::TempDir>();
bool SmallVoiceEvaluation::ok_ = false;
std::string SmallVoiceEvaluation::error_;

TEST_F(SmallVoiceEvaluation, ServesEveryPhoneAndMeasuresTheDistortion) {
    ASSERT_TRUE(ok_) << error_;
    const std::vector<std::string> lines = {
        "# a comment",
        "A biblioteca da escola fica aberta até as oito da noite.",
        "",
        "  Quem deixou a torneira   aberta?",  // built from: left out
        "A orquestra ensaiou a mesma música durante horas.",
    };
    const qxvoice::EvaluationStats s = Evaluate(lines);
    EXPECT_EQ(s.lines, 3u);
    ASSERT_EQ(s.excluded.size(), 1u);
    EXPECT_NE(s.excluded[0].find("line 4"), std::string::npos) << s.excluded[0];
    ASSERT_EQ(s.evaluated.size(), 2u);
    EXPECT_TRUE(s.refused.empty()) << s.refused[0];
    // Every phone of the text has a target and is served; the few sentences leave
    // most phones to half-phone back-off, none removed.
    int64_t phones = 0;
    for (const qxvoice::LineEvaluation& e : s.evaluated) {
        SCOPED_TRACE(e.name);
        EXPECT_TRUE(e.measured);
        EXPECT_GT(e.served.Phones(), 30);
        EXPECT_GE(e.served.phrases, 1);
        EXPECT_EQ(e.served.removed, 0);
        EXPECT_EQ(e.served.failedPhrases, 0);
        EXPECT_LE(e.served.halvesJoined, e.served.half);
        phones += e.served.Phones();
        // Speech on both sides, the same words at about the same length, and a
        // distortion of speech against speech (a few dB, not tens).
        EXPECT_GT(e.engineFrames, 200u);
        EXPECT_GT(e.referenceFrames, 200u);
        EXPECT_GE(e.pathLength, std::max(e.engineFrames, e.referenceFrames));
        EXPECT_GT(e.distortion, 1.0);
        EXPECT_LT(e.distortion, 15.0);
    }
    EXPECT_EQ(s.served.Phones(), phones);
    EXPECT_GT(s.served.half, s.served.whole);
    EXPECT_EQ(s.measured, 2u);
    EXPECT_GT(s.distortion, 1.0);
    EXPECT_LT(s.distortion, 15.0);

    // The same text gives the same figures, and the engine was unloaded after.
    const qxvoice::EvaluationStats again = Evaluate(lines);
    EXPECT_EQ(again.served.whole, s.served.whole);
    EXPECT_EQ(again.served.half, s.served.half);
    EXPECT_EQ(again.distortion, s.distortion);
}

TEST_F(SmallVoiceEvaluation, RefusesWhatItCannotEvaluate) {
    ASSERT_TRUE(ok_) << error_;
    qxtest::TempDir scratch;
    qxvoice::EvaluationOptions options;
    options.workDir = scratch.path();
    qxvoice::EvaluationStats stats;
    std::string error;
    EXPECT_FALSE(qxvoice::EvaluateVoice({"O gato dorme."}, {}, scratch.path() + "none", options, stats, &error));
    EXPECT_NE(error.find("does not load"), std::string::npos) << error;
    // A line the reference cannot be made of is reported, the others evaluated.
    const qxvoice::EvaluationStats s = Evaluate({"Caf\xC3 quebrado.", "O gato dorme no sof\xC3\xA1 da sala."});
    ASSERT_EQ(s.refused.size(), 1u);
    EXPECT_NE(s.refused[0].find("line 1"), std::string::npos) << s.refused[0];
    EXPECT_NE(s.refused[0].find("not UTF-8"), std::string::npos) << s.refused[0];
    EXPECT_EQ(s.measured, 1u);
}

}  // namespace
