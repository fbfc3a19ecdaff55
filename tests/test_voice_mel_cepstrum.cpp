// Spectral codes of recorded units: mel-cepstra at the unit edges, the codebook that
// quantises them to the distance table's order, the table of centroid distances as
// the engine reads it, and a chain from recording to voice files that gives the same
// bytes every time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "backend/dist_table.h"
#include "runtime/db_directory.h"
#include "runtime/text.h"
#include "test_support.h"
#include "voice/mel_cepstrum.h"
#include "voice/pitch_marks.h"
#include "voice/recorder.h"
#include "voice_support.h"
#include "writer/opus_units.h"
#include "writer/voice_builder.h"

namespace {

// A refused call is only recorded as a failure, because a function that returns a value cannot use
// ASSERT. The caller then carries on with whatever mc holds.
std::vector<double> CepstrumAt(const std::vector<int16_t>& x, int center, const qxvoice::MelCepstrumOptions& o = {}) {
    std::vector<double> mc;
    std::string error;
    EXPECT_TRUE(qxvoice::MelCepstrumAt(x.data(), x.size(), center, o, mc, &error)) << error;
    return mc;
}

// The middle of the first phone with the code.
int MiddleOf(const qxvoice::PhoneRecording& r, int code, int nth = 0) {
    // The && tests the code first, so nth counts down only on matching phones. With nth 1 the
    // first match compares 1 with 0 and leaves 0, and the second match is returned.
    for (const qxvoice::RecordedPhone& p : r.phones)
        if (p.code == code && nth-- == 0) return (p.start + p.end) / 2;
    // With no such phone the test is marked failed and goes on with sample 0, so later failures in
    // the same test may only follow from this one.
    ADD_FAILURE() << "no phone " << PhoneName(code);
    return 0;
}

TEST(MelCepstrum, OptionsOutOfRangeAreRefused) {
    const std::vector<int16_t> x(2048, 100);
    struct Case {
        const char* label;
        int frameLength, order;
        double alpha;
    };
    // Each row breaks one rule and keeps the other values usable. Two rows sit right on a limit:
    // order 128 is exactly half of frame 256, and alpha is exactly 1 or -1.
    const Case cases[] = {
        {"frame not a power of two", 500, 24, 0.45}, {"frame too short", 32, 8, 0.45},
        {"order 0", 512, 0, 0.45},                   {"order of half the frame", 256, 128, 0.45},
        {"alpha 1", 512, 24, 1.0},                   {"alpha -1", 512, 24, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        qxvoice::MelCepstrumOptions o;
        o.frameLength = c.frameLength;
        o.order = c.order;
        o.alpha = c.alpha;
        // A recognisable old value: a refused call must leave the caller's vector as it was,
        // neither cleared nor half filled.
        std::vector<double> mc = {1, 2};
        EXPECT_FALSE(qxvoice::MelCepstrumAt(x.data(), x.size(), 1024, o, mc));
        EXPECT_EQ(mc, (std::vector<double>{1, 2}));
    }
}

TEST(MelCepstrum, SilenceAndTheRecordingsEdgesHaveFiniteCepstra) {
    const std::vector<int16_t> silence(4096, 0);
    // 0 and 4095 are the first and last samples, so a window around them hangs over an edge. -1000
    // and 10000 lie outside the 4096 samples altogether and must still be accepted.
    for (int center : {0, 2048, 4095, -1000, 10000}) {
        SCOPED_TRACE(center);
        const std::vector<double> mc = CepstrumAt(silence, center);
        // The default options have order 24, which gives the 25 values c0 to c24.
        ASSERT_EQ(mc.size(), 25u);
        for (double v : mc) EXPECT_TRUE(std::isfinite(v));
        // What lies beyond the recording has to look like silence too, so each centre must agree
        // with the one in the middle. A log of zero energy would show up here or in the finite
        // check.
        EXPECT_LT(qxvoice::MelCepstralDistortion(mc, CepstrumAt(silence, 2048)), 0.01);
    }
}

TEST(MelCepstrum, DistortionSeparatesVowelsAndKeepsAVowelClose) {
    const qxvoice::PhoneRecording r =
        qxtest::Record(qxtest::SentenceOf("papa pipi", {{"P A1 . P A0"}, {"P I1 . P I0", 'F'}}));
    const std::vector<double> a1 = CepstrumAt(r.samples, MiddleOf(r, kPhoneA1));
    // A second frame 300 samples past the middle of the same phone measures how much the cepstrum
    // moves within a vowel. That must stay under half the distance to the other vowel.
    const std::vector<double> a1Later = CepstrumAt(r.samples, MiddleOf(r, kPhoneA1) + 300);
    const std::vector<double> a0 = CepstrumAt(r.samples, MiddleOf(r, kPhoneA0));
    const std::vector<double> i1 = CepstrumAt(r.samples, MiddleOf(r, kPhoneI1));
    // Exact comparison is intended: equal inputs differ by exactly zero, and swapping the
    // arguments only flips the sign of differences.
    EXPECT_EQ(qxvoice::MelCepstralDistortion(a1, a1), 0);
    EXPECT_EQ(qxvoice::MelCepstralDistortion(a1, i1), qxvoice::MelCepstralDistortion(i1, a1));
    EXPECT_LT(qxvoice::MelCepstralDistortion(a1, a1Later), qxvoice::MelCepstralDistortion(a1, i1) / 2);
    EXPECT_LT(qxvoice::MelCepstralDistortion(a1, a0), qxvoice::MelCepstralDistortion(a1, i1));
    EXPECT_GT(qxvoice::MelCepstralDistortion(a1, i1), 3);
    // The gain c0 is no part of the distortion.
    std::vector<double> louder = a1;
    // Only c0 changes, so any result other than exactly 0 means that the gain has leaked into the
    // distance.
    louder[0] += 2;
    EXPECT_EQ(qxvoice::MelCepstralDistortion(a1, louder), 0);
}

TEST(MelCepstrum, EdgesAreTheStartTheMiddlePeriodAndTheEnd) {
    const qxvoice::PhoneRecording r = qxtest::Record(qxtest::ShortSentence());
    qxvoice::UnitCut cut;
    cut.start = 4000;
    // The periods add up to 520 samples, which takes the cut from 4000 to its end at 4520. Keep
    // the three in step when changing one.
    cut.periods = {100, 120, 140, 160};
    cut.end = 4520;
    cut.middlePeriod = 2;
    qxvoice::EdgeCepstra edges;
    ASSERT_TRUE(qxvoice::UnitEdgeCepstra(r.samples.data(), r.samples.size(), cut, {}, edges));
    EXPECT_EQ(edges.at[0], CepstrumAt(r.samples, 4000));
    // The middle edge is the centre of period 2: the periods before it take 100 + 120 = 220
    // samples and half of its own 140 is 70, so the window is centred on sample 4290.
    EXPECT_EQ(edges.at[1], CepstrumAt(r.samples, 4000 + 220 + 70));
    EXPECT_EQ(edges.at[2], CepstrumAt(r.samples, 4520));
    // The index counts from 0, so 4 is one past the last of the four periods and must be refused.
    cut.middlePeriod = 4;
    EXPECT_FALSE(qxvoice::UnitEdgeCepstra(r.samples.data(), r.samples.size(), cut, {}, edges));
}

// Vectors around two centres, given as mel-cepstra (c0 first).
std::vector<std::vector<double>> TwoClusters(int perCluster) {
    // The clusters alternate, even indices in one and odd in the other, and tests rely on that
    // order. The gains 5 and -3 are far apart on purpose, as they must not influence the codes.
    std::vector<std::vector<double>> v;
    for (int i = 0; i < perCluster; ++i) {
        // The offset runs from -0.03 to 0.03 over seven steps, tiny beside the gap of 2 between
        // the c1 values, so no vector is near the border between clusters.
        const double wiggle = 0.01 * (i % 7) - 0.03;
        v.push_back({5.0, 1.0 + wiggle, -0.5, 0.2 - wiggle});
        v.push_back({-3.0, -1.0 - wiggle, 0.5, 0.3 + wiggle});
    }
    return v;
}

TEST(SpectralCodebook, RefusesWhatLbgCannotTrain) {
    struct Case {
        const char* label;
        std::vector<std::vector<double>> vectors;
        int size;
        const char* why;
    };
    // 16384 is a power of two but is refused for its size under the same message. TwoClusters(2)
    // makes two vectors per centre, hence the 4 in the expected text.
    const Case cases[] = {
        {"size not a power of two", TwoClusters(10), 3, "power of two"},
        {"size 0", TwoClusters(10), 0, "power of two"},
        {"size beyond the 14-bit codes", TwoClusters(10), 16384, "power of two"},
        {"fewer vectors than codes", TwoClusters(2), 8, "4 vectors cannot train 8 codes"},
        {"no vectors", {}, 1, "0 vectors"},
        {"gain alone", {{1.0}, {2.0}}, 1, "beyond c0"},
        {"orders differ", {{1, 2, 3}, {1, 2}}, 2, "different orders"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        qxvoice::SpectralCodebook book;
        // The marker shows that a refused training leaves the caller's codebook untouched.
        book.size = 99;
        std::string error;
        EXPECT_FALSE(qxvoice::TrainSpectralCodebook(c.vectors, c.size, book, &error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(book.size, 99);
    }
}

TEST(SpectralCodebook, ClustersGetTheirOwnCodesTheSameEveryTime) {
    const std::vector<std::vector<double>> v = TwoClusters(20);
    qxvoice::SpectralCodebook book, again;
    ASSERT_TRUE(qxvoice::TrainSpectralCodebook(v, 2, book));
    ASSERT_TRUE(qxvoice::TrainSpectralCodebook(v, 2, again));
    EXPECT_EQ(book.centroids, again.centroids);
    // The vectors hold four values, but c0 is dropped before training, so each centroid has three
    // and two centroids take 6 places in the flat array.
    ASSERT_EQ(book.dimension, 3);
    ASSERT_EQ(book.centroids.size(), 6u);
    // Which cluster gets code 0 is left to the training, so the expected codes are taken from the
    // first vector of each cluster.
    const int first = qxvoice::SpectralCodeOf(book, v[0]);
    const int second = qxvoice::SpectralCodeOf(book, v[1]);
    EXPECT_NE(first, second);
    for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(qxvoice::SpectralCodeOf(book, v[i]), i % 2 ? second : first) << i;
    // Each centroid is its cluster's mean; the gain is not coded.
    EXPECT_NEAR(book.centroids[static_cast<size_t>(first) * 3 + 1], -0.5, 1e-9);
    // Place 1 of a centroid is c2, which has no wiggle, so its mean is exact. The c1 mean is not:
    // over 20 vectors the wiggles average -0.0015.
    EXPECT_NEAR(book.centroids[static_cast<size_t>(second) * 3 + 1], 0.5, 1e-9);
    // One value after c0 does not fit a codebook of dimension 3, and -1 reports that in place of a
    // code.
    EXPECT_EQ(qxvoice::SpectralCodeOf(book, {1.0, 2.0}), -1);

    qxvoice::SpectralCodebook one;
    ASSERT_TRUE(qxvoice::TrainSpectralCodebook(v, 1, one));
    // A single centroid is the mean of all vectors, and the c2 values -0.5 and 0.5 cancel out.
    EXPECT_NEAR(one.centroids[1], 0.0, 1e-9);
    EXPECT_EQ(qxvoice::SpectralCodeOf(one, v[0]), 0);
}

// Trainings of other sizes and dimensions one after the other in one process: each
// gives what it gives alone (the sanitizer build also sees no write out of bounds).
TEST(SpectralCodebook, TrainingsOfOtherSizesDoNotDisturbEachOther) {
    // The vectors come from a formula and not from a random generator, so every run trains on the
    // same data. Each has dimension + 1 values because c0 comes along and is dropped in training.
    auto vectors = [](int count, int dimension) {
        std::vector<std::vector<double>> v;
        for (int i = 0; i < count; ++i) {
            std::vector<double> c(static_cast<size_t>(dimension) + 1);
            for (int d = 0; d <= dimension; ++d) c[static_cast<size_t>(d)] = std::sin(0.7 * i * (d + 1) + d) + (i % 5) * 0.3;
            v.push_back(c);
        }
        return v;
    };
    const auto small = vectors(12, 24), large = vectors(900, 24), other = vectors(300, 8);
    qxvoice::SpectralCodebook first, big, narrow, again;
    // The order matters: the small training runs once before the larger and the narrower ones and
    // once after them, so state left behind by either would change the second result.
    ASSERT_TRUE(qxvoice::TrainSpectralCodebook(small, 4, first));
    ASSERT_TRUE(qxvoice::TrainSpectralCodebook(large, 256, big));
    ASSERT_TRUE(qxvoice::TrainSpectralCodebook(other, 64, narrow));
    ASSERT_TRUE(qxvoice::TrainSpectralCodebook(small, 4, again));
    EXPECT_EQ(first.centroids, again.centroids);
    EXPECT_EQ(big.centroids.size(), 256u * 24u);
    EXPECT_EQ(narrow.centroids.size(), 64u * 8u);
}

// Codes of real unit edges: each vector gets the centroid nearest to it.
TEST(SpectralCodebook, RecordedEdgesGoToTheirNearestCentroid) {
    const qxvoice::PhoneRecording r = qxtest::Record(qxtest::ShortSentence());
    std::vector<std::vector<double>> v;
    // Centres keep at least 600 samples from both ends. Writing at + 600 on the left avoids
    // subtracting from an unsigned size, which would wrap for a very short recording.
    for (size_t at = 600; at + 600 < r.samples.size(); at += 300) v.push_back(CepstrumAt(r.samples, static_cast<int>(at)));
    qxvoice::SpectralCodebook book;
    ASSERT_TRUE(qxvoice::TrainSpectralCodebook(v, 16, book));
    std::vector<std::vector<double>> centroids;
    for (int c = 0; c < 16; ++c) {
        // Centroids are stored without a gain, so a 0 is put in front to give them the layout of a
        // mel-cepstrum. Its value does not matter, since the distortion skips c0.
        std::vector<double> mc = {0.0};
        mc.insert(mc.end(), book.centroids.begin() + c * book.dimension,
                  book.centroids.begin() + (c + 1) * book.dimension);
        centroids.push_back(mc);
    }
    std::vector<int> used(16, 0);
    for (const std::vector<double>& x : v) {
        const int code = qxvoice::SpectralCodeOf(book, x);
        ASSERT_GE(code, 0);
        ASSERT_LT(code, 16);
        ++used[static_cast<size_t>(code)];
        // The chosen centroid is measured against all 16, itself included. The small tolerance
        // lets rounding decide between near ties.
        for (const std::vector<double>& c : centroids)
            EXPECT_LE(qxvoice::MelCepstralDistortion(x, centroids[static_cast<size_t>(code)]),
                      qxvoice::MelCepstralDistortion(x, c) + 1e-9);
    }
    int codesInUse = 0;
    for (int n : used) codesInUse += n > 0;
    // The nearest-centroid check would also pass if many centroids had collapsed onto one place,
    // so at least 12 of the 16 codes must really be used.
    EXPECT_GE(codesInUse, 12);
}

TEST(CepstralDistanceTable, CentroidDistancesAsTheEngineReadsThem) {
    const qxvoice::PhoneRecording r = qxtest::Record(qxtest::ShortSentence());
    std::vector<std::vector<double>> v;
    for (size_t at = 600; at + 600 < r.samples.size(); at += 400) v.push_back(CepstrumAt(r.samples, static_cast<int>(at)));
    qxvoice::SpectralCodebook book;
    ASSERT_TRUE(qxvoice::TrainSpectralCodebook(v, 8, book));
    const std::vector<int32_t> values = qxvoice::CentroidDistanceTable(book, qxvoice::kDefaultDistancePerDb);
    // The table is symmetric and keeps one triangle with its diagonal: 8 codes give 8 * 9 / 2 = 36
    // values.
    ASSERT_EQ(values.size(), 36u);
    auto centroid = [&](int c) {
        std::vector<double> mc = {0.0};
        mc.insert(mc.end(), book.centroids.begin() + c * book.dimension,
                  book.centroids.begin() + (c + 1) * book.dimension);
        return mc;
    };

    // Through the voice writer and the engine's reader.
    qxdata::VoiceRecording voice;
    qxdata::RecordedDatabase db;
    db.name = "main";
    db.dataFiles = {"main0"};
    // A voice with one small unit is enough here, since only the distance table is read back. Code
    // 7 is the highest that a table of order 8 can look up.
    qxdata::RecordedUnit unit;
    unit.phoneContext = {0, kMarkerF, kPhoneA1, kMarkerF, 0, 0, 0};
    unit.halfSizes[0] = unit.halfSizes[1] = 100;
    unit.pitchMarks = {25, 25};
    unit.firstHalfMarks = 1;
    unit.spectralCode[2] = 7;
    db.units.push_back(unit);
    voice.databases.push_back(db);
    voice.cepstralOrder = book.size;
    voice.cepstralValues = values;
    qxdata::VoiceFiles files;
    std::string error;
    ASSERT_TRUE(qxdata::BuildVoiceDatabase(voice, "data-lunara/P22/", files, &error)) << error;
    const std::string name = qxdata::CepstralTableName("data-lunara/P22/");
    // The engine keeps its directory and byte order for the whole process, so what an earlier test
    // loaded is dropped before this container is read.
    qxtest::UnloadAll();
    ByteOrderFlag = 0;
    qxtest::TempDir dir;
    ASSERT_TRUE(qxtest::WriteVoiceContainer(dir.path(), {{name, files.at(name)}}));
    // The directory has to be loaded first, because the table is then opened by its name inside
    // the container and not as a file of its own.
    ASSERT_TRUE(ReadDbDirectory(dir.path().c_str(), "", 0));
    DistTable table{};
    ASSERT_EQ(Read_Dist_Table(&table, (dir.path() + name).c_str()), 1);
    ASSERT_EQ(table.order, 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Dist_Lookup(table, i, i), 0);
        for (int j = 0; j < 8; ++j) {
            SCOPED_TRACE(testing::Message() << "d(" << i << ", " << j << ")");
            const double db = qxvoice::MelCepstralDistortion(centroid(i), centroid(j));
            // The table holds whole numbers, so a value may be off from the scaled distance by
            // half a unit of rounding.
            EXPECT_NEAR(Dist_Lookup(table, i, j), qxvoice::kDefaultDistancePerDb * db, 0.5);
            // Different centroids must not round down to 0, or the engine could not tell their
            // codes apart.
            if (i != j) {
                EXPECT_GT(Dist_Lookup(table, i, j), 0);
            }
        }
    }
    Free_Dist_Table(&table);
    ClearDbDirectory();

    const std::vector<int32_t> doubled = qxvoice::CentroidDistanceTable(book, 2 * qxvoice::kDefaultDistancePerDb);
    // Rounding happens after scaling, so doubling is exact only to within 1: a distance of 10.4 is
    // stored as 10, while twice that, 20.8, is stored as 21 and not 20.
    for (size_t k = 0; k < values.size(); ++k) EXPECT_NEAR(doubled[k], 2.0 * values[k], 1.0) << k;
    // At this scale every distance above zero is far beyond 32 bits and must stop at the largest
    // value instead of wrapping to a negative one. The diagonal stays 0.
    for (int32_t d : qxvoice::CentroidDistanceTable(book, 1e12)) EXPECT_TRUE(d == 0 || d == INT32_MAX);
}

// Recording, marks, unit cuts, edge cepstra, codes and the voice files: the same
// sentences give the same bytes.
qxdata::VoiceFiles VoiceOf(const std::vector<qxvoice::PhoneSentence>& sentences) {
    // Edges are kept beside their unit because codes can be given only once the codebook is
    // trained, and that needs the edges of all units from all sentences.
    struct Unit {
        qxdata::RecordedUnit unit;
        qxvoice::EdgeCepstra edges;
    };
    std::vector<Unit> units;
    qxdata::OpusUnitEncoder encoder;
    for (const qxvoice::PhoneSentence& s : sentences) {
        const qxvoice::PhoneRecording r = qxtest::Record(s);
        std::vector<qxvoice::PitchFrame> track;
        qxvoice::PitchMarks marks;
        EXPECT_TRUE(qxvoice::TrackPitch(r.samples.data(), r.samples.size(), {}, track));
        EXPECT_TRUE(qxvoice::PlacePitchMarks(r.samples.data(), r.samples.size(), track, {}, marks));
        for (size_t i = 0; i < r.phones.size(); ++i) {
            const qxvoice::RecordedPhone& p = r.phones[i];
            qxvoice::UnitCut cut;
            // A phone that cannot be cut gives no unit, but it still counts as a neighbour, since
            // the context below is taken from the recorded phones and not from the units kept.
            if (!qxvoice::CutUnit(marks, p.start, (p.start + p.end) / 2, p.end, cut)) continue;
            Unit u;
            // The phone itself is in place 2 with its neighbours on both sides. At the first or
            // last phone of a recording the marker stands in for the missing neighbour, so
            // contexts never cross sentences.
            u.unit.phoneContext = {0, i > 0 ? r.phones[i - 1].code : uint8_t{kMarkerF}, p.code,
                                   i + 1 < r.phones.size() ? r.phones[i + 1].code : uint8_t{kMarkerF}, 0, 0, 0};
            EXPECT_TRUE(qxdata::SetUnitSpeech(u.unit, qxvoice::UnitSpeechOf(r.samples.data(), cut), encoder));
            EXPECT_TRUE(qxvoice::UnitEdgeCepstra(r.samples.data(), r.samples.size(), cut, {}, u.edges));
            units.push_back(u);
        }
    }
    // Each unit gives three vectors, so 16 codes need at least six units (18 vectors). With fewer
    // the training refuses.
    std::vector<std::vector<double>> training;
    for (const Unit& u : units)
        for (const auto& c : u.edges.at) training.push_back(c);
    qxvoice::SpectralCodebook book;
    EXPECT_TRUE(qxvoice::TrainSpectralCodebook(training, 16, book));
    qxdata::VoiceRecording voice;
    qxdata::RecordedDatabase db;
    db.name = "main";
    db.dataFiles = {"main0"};
    for (Unit& u : units) {
        // Both arrays run start, middle, end, so the index carries over directly. Codes stay below
        // 16 and fit the 16-bit field.
        for (int p = 0; p < 3; ++p) u.unit.spectralCode[p] = static_cast<int16_t>(qxvoice::SpectralCodeOf(book, u.edges.at[p]));
        db.units.push_back(u.unit);
    }
    voice.databases.push_back(db);
    voice.cepstralOrder = book.size;
    voice.cepstralValues = qxvoice::CentroidDistanceTable(book, qxvoice::kDefaultDistancePerDb);
    qxdata::VoiceFiles files;
    std::string error;
    EXPECT_TRUE(qxdata::BuildVoiceDatabase(voice, "data-lunara/P22/", files, &error)) << error;
    return files;
}

TEST(DemoVoiceChain, TheSameSentencesGiveTheSameVoiceFiles) {
    const std::vector<qxvoice::PhoneSentence> sentences = {
        qxtest::ShortSentence(), qxtest::SentenceOf("sessenta fases", {{"S E0 . S EN1 . T AH0"}, {"F A1 . Z IH0 S", 'F'}})};
    const qxdata::VoiceFiles first = VoiceOf(sentences);
    // Two failed builds could both return no files and compare equal, so an empty result is ruled
    // out first.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, VoiceOf(sentences));
    // The same units in another order must give other bytes, which also shows that the comparison
    // above is able to fail.
    EXPECT_NE(first, VoiceOf({sentences[1], sentences[0]}));
}

}  // namespace
