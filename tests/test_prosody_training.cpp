// Prosody trees learned from measured sentences: the training rows built by the
// engine's sentence analysis, contours and pitch shapes from measured pitch, break
// rows from punctuation, refused sentences, determinism, and trees that a voice load
// reads back and that recover the rules the synthetic measurements were made with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "backend/decision_tree.h"
#include "backend/duration_pitch.h"
#include "backend/phone_properties.h"
#include "backend/phrase_breaks.h"
#include "backend/prosody_files.h"
#include "engine/records.h"
#include "phone_text.h"
#include "qxtts.h"
#include "test_support.h"
#include "voice/prosody_training.h"
#include "writer/synthetic_voice.h"

namespace {

using qxtest::PhoneBytes;
using qxvoice::MeasuredPhone;
using qxvoice::MeasuredSentence;
using qxvoice::MeasuredWord;

constexpr int kComma = 1;
constexpr int kStatement = 2;
constexpr int kQuestion = 3;
constexpr uint8_t kClauseTag = 5;  // the synthetic text puts a comma before these words

struct VocabularyWord {
    const char* text;
    const char* phones;
    uint8_t tag;
};

// Every duration class, stressed and unstressed vowels, open and closed syllables.
const VocabularyWord kVocabulary[] = {
    {"casa", "K A1 . Z A0", 1},
    {"bonita", "B O0 . N I1 . T A0", 2},
    {"amor", "A0 . M O1 R", 1},
    {"menino", "M E0 . N I1 . N U0", 1},
    {"falou", "F A0 . L O1 W", 3},
    {"verde", "V E1 R . JH I0", 2},
    {"chuva", "SH U1 . V A0", 1},
    {"gato", "G A1 . T U0", 1},
    {"nhoque", "NY OH1 . K I0", 1},
    {"lhama", "LY A1 . M A0", 1},
    {"tchau", "CH A1 W", 3},
    {"jeito", "ZH E1 J . T U0", 1},
    {"rato", "HH A1 . T U0", 1},
    {"Pedro", "P EH1 . D R U0", 4},
    {"dia", "JH I1 . A0", 1},
    {"mas", "M A1 S", kClauseTag},
    {"que", "K I0", kClauseTag},
    {"pois", "P OH1 J S", kClauseTag},
};

struct Lcg {
    uint32_t state;
    explicit Lcg(uint32_t seed) : state(seed) {}
    int Range(int low, int high) {
        state = state * 1664525u + 1013904223u;
        return low + static_cast<int>((state >> 8) % static_cast<uint32_t>(high - low + 1));
    }
};

// The rules the synthetic measurements follow.
//  Durations: by duration class, longer when stressed, and longer in the rhyme of a
//  word before a comma, statement or question end (its last vowel and what follows).
//  Pitch: level syllables at 120 (stressed) or 100, and lines over the last syllable
//  of a word before a comma (100 to 130), a statement end (130 to 90) or a question
//  end (110 to 160).
int RuleDuration(uint8_t phone, bool finalRhyme) {
    static const int base[6] = {900, 600, 900, 1100, 700, 500};
    const PhonePropertyRow p = PhoneProperties(phone);
    return base[p.durationClass] + (p.stressed ? 500 : 0) + (finalRhyme ? 400 : 0);
}

struct Line {
    double from, to;
};
Line RuleLine(int boundary, bool lastSyllable, bool stressed) {
    if (lastSyllable && boundary == kComma) return {100, 130};
    if (lastSyllable && boundary == kStatement) return {130, 90};
    if (lastSyllable && boundary == kQuestion) return {110, 160};
    return stressed ? Line{120, 120} : Line{100, 100};
}

uint8_t LevelAt(const Line& l, double x) { return static_cast<uint8_t>(std::lround(l.from + (l.to - l.from) * x)); }

// Measurements of a word by the rules; boundary is the effective one (the last word
// of a sentence ends it).
std::vector<MeasuredPhone> Measure(const std::string& bytes, int boundary) {
    std::vector<uint8_t> phones;
    std::vector<int> syllableOf;
    int syllable = 0;
    for (unsigned char b : bytes) {
        if (b == kMarkerI) {
            ++syllable;
            continue;
        }
        phones.push_back(b);
        syllableOf.push_back(syllable);
    }
    int lastVowel = 0;
    for (size_t k = 0; k < phones.size(); ++k)
        if (PhoneProperties(phones[k]).vowel) lastVowel = static_cast<int>(k);
    const bool breakAfter = boundary == kComma || boundary == kStatement || boundary == kQuestion;
    std::vector<MeasuredPhone> out(phones.size());
    for (size_t k = 0; k < phones.size(); ++k)
        out[k].samples = RuleDuration(phones[k], breakAfter && static_cast<int>(k) >= lastVowel);
    // Pitch per syllable over the time of its voiced phones.
    for (int j = 0; j <= syllable; ++j) {
        double total = 0;
        bool stressed = false;
        for (size_t k = 0; k < phones.size(); ++k)
            if (syllableOf[k] == j) {
                if (PhoneProperties(phones[k]).voiced) total += out[k].samples;
                stressed |= PhoneProperties(phones[k]).stressed != 0;
            }
        const Line line = RuleLine(boundary, j == syllable, stressed);
        double t = 0;
        for (size_t k = 0; k < phones.size(); ++k) {
            if (syllableOf[k] != j || !PhoneProperties(phones[k]).voiced) continue;
            const double d = out[k].samples;
            for (int i = 0; i < 3; ++i) out[k].pitch[i] = LevelAt(line, (t + d * i / 2) / total);
            t += d;
        }
    }
    return out;
}

MeasuredWord Word(const VocabularyWord& v, int boundary) {
    MeasuredWord w;
    w.text = v.text;
    w.phones = PhoneBytes(v.phones);
    w.boundary = boundary;
    w.tag = v.tag;
    return w;
}

// A sentence of the vocabulary's words with a comma before every word of the clause
// tag (but the first), ending in a statement or question; measured when asked.
MeasuredSentence MakeSentence(Lcg& rng, int index, bool withCommas = true) {
    MeasuredSentence s;
    s.name = "synthetic " + std::to_string(index);
    const int words = rng.Range(2, 9);
    std::vector<const VocabularyWord*> chosen;
    for (int i = 0; i < words; ++i) chosen.push_back(&kVocabulary[rng.Range(0, std::size(kVocabulary) - 1)]);
    const int end = rng.Range(0, 3) == 0 ? kQuestion : kStatement;
    for (int i = 0; i < words; ++i) {
        int boundary = 0;
        if (i + 1 == words) boundary = end;
        else if (withCommas && chosen[static_cast<size_t>(i + 1)]->tag == kClauseTag) boundary = kComma;
        MeasuredWord w = Word(*chosen[static_cast<size_t>(i)], boundary);
        w.measured = Measure(w.phones, boundary);
        s.words.push_back(std::move(w));
    }
    return s;
}

std::vector<MeasuredSentence> MakeCorpus(int count, uint32_t seed) {
    Lcg rng(seed);
    std::vector<MeasuredSentence> corpus;
    for (int i = 0; i < count; ++i) corpus.push_back(MakeSentence(rng, i));
    return corpus;
}

// Small leaves: the synthetic rules are exact, so the trees may follow them closely.
qxvoice::ProsodyTrainingOptions TestOptions() {
    qxvoice::ProsodyTrainingOptions o = qxvoice::DefaultProsodyTrainingOptions();
    for (qxvoice::CartOptions* c : {&o.duration, &o.pitchType, &o.pitchContour, &o.breaks}) c->minLeafSize = 2;
    return o;
}

struct Learned {
    qxvoice::ProsodyTables tables;
    qxvoice::ProsodyTrainingStats stats;
    qxvoice::ProsodyTrees trees;
};

std::unique_ptr<Learned> LearnFrom(const std::vector<MeasuredSentence>& corpus,
                                   const qxvoice::ProsodyTrainingOptions& options = TestOptions()) {
    auto l = std::make_unique<Learned>();
    qxvoice::BuildProsodyTables(corpus, options, l->tables, l->stats);
    std::string why;
    EXPECT_TRUE(qxvoice::LearnProsodyTrees(l->tables, options, l->trees, &why)) << why;
    return l;
}

// A channel of its own for the analysis tests; the engine's records are zeroed.
class MeasuredAnalysis : public ::testing::Test {
protected:
    void SetUp() override {
        int16_t status = 0;
        channel = CreateVariableTIB(&status, 0, 0);
        ASSERT_NE(channel, nullptr);
    }
    void TearDown() override { DestroyVariableTIB(channel); }
    TIB_variable* channel = nullptr;
};

TEST(PitchShape, ByTheMeansOfTheThirds) {
    struct Case {
        std::vector<int16_t> contour;
        int16_t shape;
    };
    const Case cases[] = {
        {{100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100}, qxvoice::kPitchShapeLevel},
        {{100, 100, 100, 100, 102, 102, 102, 102, 104, 104, 104, 104}, qxvoice::kPitchShapeLevel},  // 4 is no step
        {{100, 100, 100, 100, 102, 102, 102, 102, 105, 105, 105, 105}, qxvoice::kPitchShapeRising},
        {{130, 128, 125, 120, 118, 115, 110, 105, 100, 96, 93, 90}, qxvoice::kPitchShapeFalling},
        {{100, 100, 100, 100, 120, 120, 120, 120, 110, 110, 110, 110}, qxvoice::kPitchShapePeak},
        {{120, 120, 120, 120, 100, 100, 100, 100, 110, 110, 110, 110}, qxvoice::kPitchShapeDip},
        // A middle only just above the higher end is no peak: the rise decides.
        {{100, 100, 100, 100, 113, 113, 113, 113, 110, 110, 110, 110}, qxvoice::kPitchShapeRising},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.contour[0] << ".." << c.contour[11]);
        EXPECT_EQ(qxvoice::PitchShapeOf(c.contour.data(), 4), c.shape);
    }
}

TEST(ProsodyTables, ContourOnTheVoicedTimeOfTheSyllable) {
    // S is voiceless: its pitch is not read and its time does not count. A1 rises
    // from 100 over 110 to 120 in 1200 samples; the contour samples the middles of
    // twelve stretches of 100 samples.
    MeasuredWord w;
    w.text = "sa";
    w.phones = PhoneBytes("S A1");
    w.boundary = 0;
    w.measured = {{3000, {200, 200, 200}}, {1200, {100, 110, 120}}};
    MeasuredSentence s{"rise", {w}};
    qxvoice::ProsodyTables tables;
    qxvoice::ProsodyTrainingStats stats;
    qxvoice::BuildProsodyTables({s}, TestOptions(), tables, stats);
    ASSERT_EQ(stats.used, 1u);
    // The only word is the sentence's end: its last syllable uses the statement trees.
    const qxvoice::CartTable& t = tables.pitchContour[kBoundaryKindS];
    ASSERT_EQ(t.rows(), 1u);
    const std::vector<int16_t> contour(t.targets(0), t.targets(0) + 12);
    EXPECT_EQ(contour, (std::vector<int16_t>{101, 103, 104, 106, 108, 109, 111, 113, 114, 116, 118, 119}));
    ASSERT_EQ(tables.pitchType[kBoundaryKindS].rows(), 1u);
    EXPECT_EQ(tables.pitchType[kBoundaryKindS].targets(0)[0], qxvoice::kPitchShapeRising);
}

TEST(ProsodyTables, PitchPointsThatWereNotMeasuredAreLeftOut) {
    struct Case {
        const char* name;
        std::vector<MeasuredPhone> measured;  // of "M A1"
        std::vector<int16_t> contour;         // empty: no row
    };
    const Case cases[] = {
        // M and A1 share the voiced time 1000 + 1000; A1 alone has pitch, held
        // before its start point.
        {"only the vowel", {{1000, {0, 0, 0}}, {1000, {140, 140, 100}}},
         {140, 140, 140, 140, 140, 140, 140, 140, 140, 133, 120, 107}},
        // One point: the whole contour holds it.
        {"one point", {{1000, {0, 90, 0}}, {1000, {0, 0, 0}}}, std::vector<int16_t>(12, 90)},
        {"no pitch at all", {{1000, {0, 0, 0}}, {1000, {0, 0, 0}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeasuredWord w;
        w.text = "ma";
        w.phones = PhoneBytes("M A1");
        w.measured = c.measured;
        qxvoice::ProsodyTables tables;
        qxvoice::ProsodyTrainingStats stats;
        qxvoice::BuildProsodyTables({MeasuredSentence{"ma", {w}}}, TestOptions(), tables, stats);
        ASSERT_EQ(stats.used, 1u);
        EXPECT_EQ(stats.phones, 2u);  // the durations are used either way
        const qxvoice::CartTable& t = tables.pitchContour[kBoundaryKindS];
        if (c.contour.empty()) {
            EXPECT_EQ(t.rows(), 0u);
            EXPECT_EQ(stats.syllablesWithoutPitch, 1u);
        } else {
            ASSERT_EQ(t.rows(), 1u);
            EXPECT_EQ(std::vector<int16_t>(t.targets(0), t.targets(0) + 12), c.contour);
        }
    }
}

TEST_F(MeasuredAnalysis, DurationAndPitchRowsAreTheEngineFeatureVectors) {
    Lcg rng(21);
    const MeasuredSentence m = MakeSentence(rng, 0);
    qxvoice::ProsodyTables tables;
    qxvoice::ProsodyTrainingStats stats;
    qxvoice::BuildProsodyTables({m}, TestOptions(), tables, stats);
    ASSERT_EQ(stats.used, 1u);

    // The same sentence through the analysis on a channel of the engine, and the
    // engine's feature builders called in the prediction steps' order.
    std::string why;
    ASSERT_TRUE(qxvoice::AnalyseMeasuredSentence(m, nullptr, channel, &why)) << why;
    const SentenceRecord& s = *channel->sentence;
    std::vector<size_t> next(qxvoice::kDurationTreeCount, 0), nextSyllable(qxvoice::kPitchKindCount, 0);
    size_t phones = 0, syllables = 0;
    for (int i = 0; i < s.wordCount; ++i) {
        const SentenceWord& w = s.words[i];
        int p = 0;
        for (int j = 0; j < w.syllableCount; ++j) {
            const SyllableRecord& syl = w.firstSyllable[j];
            for (int k = 0; k < syl.phoneCount; ++k, ++p) {
                int16_t f[kDurationFeatureCount];
                ASSERT_EQ(Make_Duration_Features(f, &s, i, j, k, p), 1);
                const size_t cls = static_cast<size_t>(PhoneProperties(syl.phones[k]).durationClass);
                const qxvoice::CartTable& t = tables.duration[cls];
                ASSERT_LT(next[cls], t.rows());
                EXPECT_EQ(std::vector<int16_t>(f, f + kDurationFeatureCount),
                          std::vector<int16_t>(t.features(next[cls]), t.features(next[cls]) + kDurationFeatureCount));
                EXPECT_EQ(t.targets(next[cls])[0], m.words[static_cast<size_t>(i)].measured[static_cast<size_t>(p)].samples);
                ++next[cls];
                ++phones;
            }
            int16_t f[kPitchFeatureCount];
            ASSERT_EQ(Make_Pitch_Features(f, &s, i, j), 1);
            const size_t kind = static_cast<size_t>(PitchBoundaryKind(w, j));
            const qxvoice::CartTable& t = tables.pitchType[kind];
            ASSERT_LT(nextSyllable[kind], t.rows());
            // Feature 11 is filled in by the learning.
            EXPECT_EQ(std::vector<int16_t>(f, f + 11),
                      std::vector<int16_t>(t.features(nextSyllable[kind]), t.features(nextSyllable[kind]) + 11));
            ++nextSyllable[kind];
            ++syllables;
        }
    }
    EXPECT_EQ(stats.phones, phones);
    EXPECT_EQ(stats.syllables, syllables);
}

TEST(ProsodyTables, BreakRowsFromPunctuationInsideStretchesOfTheSentence) {
    // "casa bonita, que menino falou." is one stretch of five words with a comma
    // after the second; boundaries are visited from the right, and the counts of
    // features 6 and 7 restart after the comma.
    auto word = [](const char* text, const char* phones, int boundary, uint8_t tag) {
        MeasuredWord w;
        w.text = text;
        w.phones = PhoneBytes(phones);
        w.boundary = boundary;
        w.tag = tag;
        w.measured = Measure(w.phones, boundary);
        return w;
    };
    const MeasuredSentence one{"one stretch",
                               {word("casa", "K A1 . Z A0", 0, 1), word("bonita", "B O0 . N I1 . T A0", kComma, 2),
                                word("que", "K I0", 0, 5), word("menino", "M E0 . N I1 . N U0", 0, 1),
                                word("falou", "F A0 . L O1 W", kStatement, 3)}};
    // A question end inside a sentence ends a stretch: "casa? amor bonita." gives
    // one boundary, in the second stretch.
    const MeasuredSentence two{"two stretches",
                               {word("casa", "K A1 . Z A0", kQuestion, 1), word("amor", "A0 . M O1 R", 0, 1),
                                word("bonita", "B O0 . N I1 . T A0", kStatement, 2)}};
    qxvoice::ProsodyTables tables;
    qxvoice::ProsodyTrainingStats stats;
    qxvoice::BuildProsodyTables({one, two}, TestOptions(), tables, stats);
    ASSERT_EQ(stats.used, 2u);
    struct Row {
        int x, after, words, segmentWords, segmentSyllables, tagBefore, tagAfter;
        int16_t target;
    };
    const Row rows[] = {
        {4, 1, 5, 1, 2, 1, 3, qxvoice::kNoBreakValue},
        {3, 2, 5, 2, 5, 5, 1, qxvoice::kNoBreakValue},
        {2, 3, 5, 3, 6, 2, 5, qxvoice::kBreakValue},
        {1, 4, 5, 1, 3, 1, 2, qxvoice::kNoBreakValue},
        {1, 1, 2, 1, 3, 1, 2, qxvoice::kNoBreakValue},
    };
    const qxvoice::CartTable& t = tables.breaks;
    ASSERT_EQ(t.rows(), std::size(rows));
    EXPECT_EQ(stats.boundaries, std::size(rows));
    EXPECT_EQ(stats.breaks, 1u);
    for (size_t r = 0; r < std::size(rows); ++r) {
        SCOPED_TRACE(r);
        const int16_t* f = t.features(r);
        EXPECT_EQ(f[0], rows[r].x);
        EXPECT_EQ(f[1], rows[r].after);
        EXPECT_EQ(f[2], rows[r].words);
        EXPECT_EQ(f[6], rows[r].segmentWords);
        EXPECT_EQ(f[7], rows[r].segmentSyllables);
        EXPECT_EQ(f[11], rows[r].tagBefore);
        EXPECT_EQ(f[12], rows[r].tagAfter);
        EXPECT_EQ(t.targets(r)[0], rows[r].target);
    }
}

TEST(ProsodyTables, UnusableSentencesAreRefusedWholeWithTheirName) {
    Lcg rng(3);
    const MeasuredSentence good = MakeSentence(rng, 0);
    struct Case {
        const char* name;
        std::function<void(MeasuredSentence&)> spoil;
        const char* message;  // part of the refusal
    };
    const Case cases[] = {
        {"a phone too few measured", [](MeasuredSentence& s) { s.words[0].measured.pop_back(); }, "measured"},
        {"a phone too many measured", [](MeasuredSentence& s) { s.words[1].measured.push_back({500, {0, 0, 0}}); },
         "measured"},
        {"no measurements", [](MeasuredSentence& s) { s.words[0].measured.clear(); }, "no measurements"},
        {"a phone of no length", [](MeasuredSentence& s) { s.words[0].measured[0].samples = 0; }, "samples long"},
        {"a phone too long for a leaf", [](MeasuredSentence& s) { s.words[0].measured[0].samples = 40000; },
         "samples long"},
        {"a word without phones", [](MeasuredSentence& s) { s.words[1].phones = PhoneBytes("."); }, "no phone"},
        {"a stray byte", [](MeasuredSentence& s) { s.words[0].phones += static_cast<char>(90); }, "is no phone"},
        {"a boundary code past 18", [](MeasuredSentence& s) { s.words[0].boundary = 19; }, "boundary code"},
        {"a text too long", [](MeasuredSentence& s) { s.words[0].text = std::string(30, 'a'); }, "text"},
        {"a phone string too long",
         [](MeasuredSentence& s) {
             s.words[0].phones = std::string(65, static_cast<char>(kPhoneA0));
             s.words[0].measured.assign(65, {500, {0, 0, 0}});
         },
         "phone string"},
        {"no words", [](MeasuredSentence& s) { s.words.clear(); }, "no words"},
        {"101 words", [](MeasuredSentence& s) { s.words.resize(101, s.words[0]); }, "101 words"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeasuredSentence bad = good;
        bad.name = c.name;
        c.spoil(bad);
        qxvoice::ProsodyTables alone, together;
        qxvoice::ProsodyTrainingStats aloneStats, stats;
        qxvoice::BuildProsodyTables({good}, TestOptions(), alone, aloneStats);
        qxvoice::BuildProsodyTables({good, bad, good}, TestOptions(), together, stats);
        EXPECT_EQ(stats.sentences, 3u);
        EXPECT_EQ(stats.used, 2u);
        ASSERT_EQ(stats.refused.size(), 1u);
        EXPECT_NE(stats.refused[0].find(std::string("\"") + c.name + "\""), std::string::npos) << stats.refused[0];
        EXPECT_NE(stats.refused[0].find(c.message), std::string::npos) << stats.refused[0];
        // Nothing of the refused sentence is in the tables.
        EXPECT_EQ(stats.phones, 2 * aloneStats.phones);
        EXPECT_EQ(stats.syllables, 2 * aloneStats.syllables);
        EXPECT_EQ(together.breaks.rows(), 2 * alone.breaks.rows());
    }
    // The longest text and phone string that fit are used.
    MeasuredSentence fits = good;
    fits.words[0].text = std::string(29, 'a');
    fits.words[0].phones = std::string(64, static_cast<char>(kPhoneA0));
    fits.words[0].measured.assign(64, {500, {100, 100, 100}});
    qxvoice::ProsodyTables tables;
    qxvoice::ProsodyTrainingStats stats;
    qxvoice::BuildProsodyTables({fits}, TestOptions(), tables, stats);
    EXPECT_EQ(stats.used, 1u);
    EXPECT_TRUE(stats.refused.empty());
}

TEST(LearnedProsodyTrees, SameCorpusGivesTheSameFiles) {
    const std::vector<MeasuredSentence> corpus = MakeCorpus(60, 9);
    const auto a = LearnFrom(corpus);
    const auto b = LearnFrom(corpus);
    const qxdata::VoiceFiles fa = qxvoice::ProsodyTreeFiles(a->trees, "data-lunara/P22/");
    const qxdata::VoiceFiles fb = qxvoice::ProsodyTreeFiles(b->trees, "data-lunara/P22/");
    EXPECT_EQ(fa.size(), 15u);
    EXPECT_EQ(fa, fb);
}

TEST(LearnedProsodyTrees, EmptyTablesGiveOneLeafTreesOfTheOtherMeans) {
    // Only vowels and stops measured: the other classes take the mean of every phone.
    MeasuredWord w;
    w.text = "tata";
    w.phones = PhoneBytes("T A1 . T A0");
    w.measured = {{600, {0, 0, 0}}, {1000, {120, 120, 120}}, {800, {0, 0, 0}}, {1200, {100, 100, 100}}};
    qxvoice::ProsodyTables tables;
    qxvoice::ProsodyTrainingStats stats;
    qxvoice::BuildProsodyTables({MeasuredSentence{"tata", {w}}}, TestOptions(), tables, stats);
    qxvoice::ProsodyTrees trees;
    ASSERT_TRUE(qxvoice::LearnProsodyTrees(tables, TestOptions(), trees));
    for (int cls : {kDurationFricative, kDurationAffricate, kDurationNasal, kDurationApproximant}) {
        SCOPED_TRACE(cls);
        const qxdata::TreeDesc& t = trees.duration[static_cast<size_t>(cls)].tree;
        EXPECT_TRUE(t.nodes.empty());
        EXPECT_EQ(t.leaves, (std::vector<std::vector<int16_t>>{{900}}));
    }
    // Questions and commas were never measured: level, the mean contour, no break.
    const qxdata::TreeDesc& q = trees.pitchContour[kBoundaryKindQ].tree;
    ASSERT_EQ(q.leaves.size(), 1u);
    EXPECT_EQ(q.leaves[0], std::vector<int16_t>(12, 110));
    EXPECT_EQ(trees.pitchType[kBoundaryKindQ].tree.leaves, (std::vector<std::vector<int16_t>>{{qxvoice::kPitchShapeLevel}}));
    EXPECT_EQ(trees.breaks.tree.leaves, (std::vector<std::vector<int16_t>>{{qxvoice::kNoBreakValue}}));
}

// The learned trees in a complete voice, loaded by the engine as speaker 0.
class LearnedVoice : public ::testing::Test {
protected:
    void SetUp() override {
        qxtest::UnloadAll();
        learned = LearnFrom(MakeCorpus(400, 17));
        ASSERT_TRUE(learned->stats.refused.empty());
        qxtest::FileSet files = qxtest::CompleteVoice();
        for (auto& [name, bytes] : qxvoice::ProsodyTreeFiles(learned->trees, qxdata::SpeakerBaseOf("lunara")))
            files[name] = bytes;
        ASSERT_TRUE(qxtest::WriteVoiceContainer(dir.path(), files));
        ASSERT_EQ(QX_LOADTTS_XLU(nullptr, 0, dir.path().c_str(), 0), 0);
        speaker = SpeakerSlot(0);
        ASSERT_NE(speaker, nullptr);
        int16_t status = 0;
        channel = CreateVariableTIB(&status, 0, 0);
        ASSERT_NE(channel, nullptr);
    }
    void TearDown() override {
        DestroyVariableTIB(channel);
        qxtest::UnloadAll();
    }

    qxtest::TempDir dir;
    std::unique_ptr<Learned> learned;
    TIB_fixed* speaker = nullptr;
    TIB_variable* channel = nullptr;
};

TEST_F(LearnedVoice, LoadedTreesGiveTheLearnerValuesOnEveryTrainingRow) {
    struct Tree {
        std::string name;
        const DecisionTree* loaded;
        const qxvoice::CartTable* rows;
        const qxvoice::CartFit* fit;
        bool varies;  // the rules make the target vary with the features
    };
    std::vector<Tree> trees;
    const qxvoice::ProsodyTrees& t = learned->trees;
    // Only vowels, fricatives (S) and approximants (R, W, J) end a word's rhyme.
    const char* durationNames[] = {"vmono", "cstop", "cfri", "caff", "cnas", "capp"};
    const bool durationVaries[] = {true, false, true, false, false, true};
    for (size_t c = 0; c < 6; ++c)
        trees.push_back({durationNames[c], &speaker->durationTrees[c], &learned->tables.duration[c], &t.duration[c],
                         durationVaries[c]});
    // Each kind has one shape; the n contours differ by stress.
    const char* kinds[] = {"n", "b", "s", "q"};
    for (size_t k = 0; k < 4; ++k) {
        trees.push_back({std::string(kinds[k]) + " type", &speaker->pitchTypeTrees[k], &learned->tables.pitchType[k],
                         &t.pitchType[k], false});
        trees.push_back({std::string(kinds[k]) + " contour", &speaker->pitchContourTrees[k], &t.contourRows[k],
                         &t.pitchContour[k], k == kBoundaryKindN});
    }
    trees.push_back({"break", &speaker->common->breakTree, &learned->tables.breaks, &t.breaks, true});
    for (const Tree& tree : trees) {
        SCOPED_TRACE(tree.name);
        ASSERT_GT(tree.rows->rows(), 0u);
        std::vector<int16_t> out(static_cast<size_t>(tree.rows->targetWidth()));
        for (size_t r = 0; r < tree.rows->rows(); ++r) {
            const std::vector<int16_t>& want = tree.fit->tree.leaves[static_cast<size_t>(tree.fit->leafOfRow[r])];
            Eval_Tree_Vector(tree.loaded, tree.rows->features(r), out.data());
            ASSERT_EQ(out, want) << r;
        }
        if (tree.varies) {
            EXPECT_GT(tree.loaded->nodeCount, 0);
        }
    }
}

TEST_F(LearnedVoice, RecoversTheRulesOnSentencesItNeverSaw) {
    Lcg rng(777);
    size_t phones = 0, syllables = 0;
    for (int n = 0; n < 40; ++n) {
        const MeasuredSentence m = MakeSentence(rng, 1000 + n);
        SCOPED_TRACE(m.name);
        std::string why;
        ASSERT_TRUE(qxvoice::AnalyseMeasuredSentence(m, speaker, channel, &why)) << why;
        ASSERT_EQ(Predict_Duration(speaker, channel), 1);
        ASSERT_EQ(Predict_Pitch(speaker, channel), 1);
        const SentenceRecord& s = *channel->sentence;
        for (int i = 0; i < s.wordCount; ++i) {
            const SentenceWord& w = s.words[i];
            const MeasuredWord& mw = m.words[static_cast<size_t>(i)];
            // The learned break tree keeps the commas' phrases whole.
            EXPECT_NE(w.boundary, kBoundaryMinor);
            for (int p = 0; p < w.phoneCount; ++p, ++phones)
                ASSERT_EQ(w.durations[p], mw.measured[static_cast<size_t>(p)].samples) << "word " << i << " phone " << p;
            const int boundary = i + 1 == s.wordCount && mw.boundary != kQuestion ? kStatement : mw.boundary;
            for (int j = 0; j < w.syllableCount; ++j, ++syllables) {
                const SyllableRecord& syl = w.firstSyllable[j];
                const bool last = j + 1 == w.syllableCount;
                const Line line = RuleLine(boundary, last, syl.stress != 0);
                const int16_t shape = line.to > line.from ? qxvoice::kPitchShapeRising
                                      : line.to < line.from ? qxvoice::kPitchShapeFalling
                                                            : qxvoice::kPitchShapeLevel;
                EXPECT_EQ(syl.pitchType, shape) << "word " << i << " syllable " << j;
                // Smoothing rewrites three values on each side of a joint; the
                // middle ones are the contour tree's, within the rounding of the
                // measured points.
                for (int v = 3; v < 9; ++v) {
                    const double want = line.from + (line.to - line.from) * (v + 0.5) / 12.0;
                    EXPECT_LE(std::abs(syl.contour[v] - want), 2.0) << "word " << i << " syllable " << j << " value " << v;
                }
            }
        }
    }
    EXPECT_GT(phones, 500u);
    EXPECT_GT(syllables, 200u);
}

TEST_F(LearnedVoice, BreakTreeDividesLongStretchesWhereTheCommasWere) {
    // The same sentences without their commas: the learned tree puts a minor break
    // before every word of the clause tag that is not the first.
    Lcg rng(99);
    size_t breaks = 0;
    for (int n = 0; n < 40; ++n) {
        const MeasuredSentence m = MakeSentence(rng, 2000 + n, false);
        SCOPED_TRACE(m.name);
        std::string why;
        ASSERT_TRUE(qxvoice::AnalyseMeasuredSentence(m, speaker, channel, &why)) << why;
        const SentenceRecord& s = *channel->sentence;
        for (int i = 0; i + 1 < s.wordCount; ++i) {
            const bool wanted = m.words[static_cast<size_t>(i + 1)].tag == kClauseTag;
            EXPECT_EQ(s.words[i].boundary, wanted ? kBoundaryMinor : kBoundaryNone) << "after word " << i;
            breaks += wanted;
        }
    }
    EXPECT_GT(breaks, 10u);
}

}  // namespace
