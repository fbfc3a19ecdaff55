// Pitch analysis of recordings: the pitch track, marks at the period peaks of voiced
// parts and at fixed periods elsewhere, all on the 4-sample grid of the pitch-mark
// files, and units cut along the marks for the speech writer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "voice/pitch_marks.h"
#include "voice/recorder.h"
#include "voice_support.h"
#include "writer/opus_units.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Glottal pulses at the given positions, each ringing at 700 Hz and dying out within a
// few milliseconds, so every pulse is the highest sample of its period.
std::vector<int16_t> PulseTrain(size_t count, const std::vector<double>& pulses) {
    std::vector<double> x(count, 0.0);
    for (double p : pulses) {
        // Rounding up keeps n - p from going negative, so the decay factor never exceeds 1 and the
        // pulse does not sound before its position. Positions must not be negative, since the loop
        // only guards the end of the buffer.
        const long first = static_cast<long>(std::ceil(p));
        // After 400 samples the decay has brought 12000 down to about 0.02, which rounding
        // removes, so cutting the ring there changes nothing audible in the result.
        for (long n = first; n < static_cast<long>(count) && n < first + 400; ++n)
            x[static_cast<size_t>(n)] += 12000 * std::exp(-(n - p) / 30) * std::cos(2 * kPi * 700 * (n - p) / 22050);
    }
    std::vector<int16_t> out(count);
    // Rings of neighbouring pulses add up, but at 220 Hz, about 100 samples apart, the earlier one
    // has fallen to under 4 percent, so the sum stays well inside 16 bits. Much denser pulses
    // could overflow the cast.
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<int16_t>(std::lround(x[i]));
    return out;
}

// Pulses from sample from to sample to, the frequency gliding from f0 to f1.
std::vector<double> Pulses(double from, double to, double f0, double f1) {
    std::vector<double> p;
    // The end is exclusive, and the step depends on the frequency reached at t, so it is computed
    // inside the body.
    for (double t = from; t < to;) {
        // Integer positions keep every pulse on a sample.
        p.push_back(std::round(t));
        const double f = f0 + (f1 - f0) * (t - from) / (to - from);
        // Only the stored position is rounded while t keeps its fraction, so rounding errors do
        // not pile up. At 125 Hz a period is 176.4 samples and the pulses fall on 0, 176, 353 and
        // 529.
        t += 22050 / f;
    }
    return p;
}

double Rms(const std::vector<int16_t>& x, int start, int end) {
    double sum = 0;
    for (int i = start; i < end; ++i) sum += static_cast<double>(x[i]) * x[i];
    // An empty range divides by 1 and yields 0.
    return std::sqrt(sum / std::max(1, end - start));
}

// The same seed gives the same noise on every run, since unsigned arithmetic wraps in a defined
// way. The upper 16 bits are used because the low bits of such a generator repeat quickly, which
// limits the amplitude to 32767.
std::vector<int16_t> Noise(size_t count, int amplitude, uint32_t seed) {
    std::vector<int16_t> out(count);
    for (auto& s : out) {
        seed = seed * 1664525u + 1013904223u;
        // With amplitude 4000 the remainder runs from 0 to 8000 and the result from -4000 to 4000.
        // The cast to int must come before the subtraction, or negative values would wrap as
        // unsigned.
        s = static_cast<int16_t>(static_cast<int>((seed >> 16) % (2 * amplitude + 1)) - amplitude);
    }
    return out;
}

// Both steps get the same samples and options, as the track describes exactly this signal. The
// checks are EXPECT because ASSERT cannot be used in a function that returns a value, so a failure
// is recorded and the marks are returned anyway.
qxvoice::PitchMarks Marks(const std::vector<int16_t>& samples, const qxvoice::PitchOptions& o = {}) {
    std::vector<qxvoice::PitchFrame> track;
    std::string error;
    EXPECT_TRUE(qxvoice::TrackPitch(samples.data(), samples.size(), o, track, &error)) << error;
    qxvoice::PitchMarks marks;
    EXPECT_TRUE(qxvoice::PlacePitchMarks(samples.data(), samples.size(), track, o, marks, &error)) << error;
    return marks;
}

// What the pitch-mark files need of every set of marks.
void ExpectFileShape(const qxvoice::PitchMarks& m, size_t count) {
    // A failure here leaves only this helper, and the calling test goes on.
    ASSERT_GE(m.positions.size(), 2u);
    EXPECT_EQ(m.positions.front(), 0);
    // Integer division rounds down to the grid: 11025 samples end at mark 11024, and up to three
    // samples at the end stay uncovered.
    EXPECT_EQ(m.positions.back(), static_cast<int>(count / 4 * 4));
    // Flag i belongs to the period between marks i and i + 1, so there is one flag fewer than
    // marks.
    EXPECT_EQ(m.voiced.size(), m.positions.size() - 1);
    std::vector<int> periods;
    for (size_t i = 1; i < m.positions.size(); ++i) {
        EXPECT_EQ(m.positions[i] % 4, 0);
        const int period = m.positions[i] - m.positions[i - 1];
        EXPECT_GE(period, qxdata::kMinPeriodSamples);
        EXPECT_LE(period, qxdata::kMaxPeriodSamples);
        periods.push_back(period);
    }
    std::vector<uint8_t> bytes;
    // The writer takes the distances between marks, not their positions.
    EXPECT_TRUE(qxdata::PitchMarkBytes(periods, bytes));
}

TEST(PitchMarks, VoicedMarksSitOnThePeriodPeaks) {
    struct Case {
        const char* label;
        double f0, f1;
    };
    const Case cases[] = {
        {"125 Hz", 125, 125},
        {"220 Hz", 220, 220},
        {"glide from 90 to 160 Hz", 90, 160},
        {"glide from 200 to 110 Hz", 200, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const size_t count = 11025;
        const std::vector<double> pulses = Pulses(0, count, c.f0, c.f1);
        const std::vector<int16_t> x = PulseTrain(count, pulses);
        std::vector<qxvoice::PitchFrame> track;
        ASSERT_TRUE(qxvoice::TrackPitch(x.data(), x.size(), {}, track));
        for (const qxvoice::PitchFrame& f : track) {
            // Frames close to either end are left out of the frequency check.
            if (f.center < 1500 || f.center > 9500) continue;
            // This is the same linear glide that Pulses follows from 0 to count. For 90 to 160 Hz
            // it gives about 125 Hz in the middle of the signal.
            const double expected = c.f0 + (c.f1 - c.f0) * f.center / count;
            EXPECT_NEAR(f.f0, expected, 0.04 * expected) << f.center;
        }
        const qxvoice::PitchMarks m = Marks(x);
        ExpectFileShape(m, count);
        int voiced = 0;
        for (size_t i = 0; i + 1 < m.positions.size(); ++i) {
            if (!m.voiced[i]) continue;
            ++voiced;
            // A voiced period has to start and end on a pulse, so both of its marks are checked.
            for (int mark : {m.positions[i], m.positions[i + 1]}) {
                double nearest = 1e9;
                for (double p : pulses) nearest = std::min(nearest, std::fabs(p - mark));
                EXPECT_LE(nearest, 2) << mark;  // the 4-sample grid moves a mark by 2 at most
            }
        }
        // All but the edges of the signal are voiced.
        const double meanF0 = (c.f0 + c.f1) / 2;
        // At 125 Hz the signal holds 62.5 periods, so at least 50 must be voiced. Without this
        // bound a result with no voiced period would pass the loop above.
        EXPECT_GE(voiced, static_cast<int>(0.8 * count * meanF0 / 22050));
    }
}

TEST(PitchMarks, UnvoicedPartsGetFixedPeriods) {
    struct Case {
        const char* label;
        std::vector<int16_t> samples;
        int period;
    };
    const Case cases[] = {
        {"noise", Noise(8000, 4000, 7), 176},
        {"silence", std::vector<int16_t>(8000, 0), 176},
        {"noise, 100-sample periods", Noise(8000, 4000, 9), 100},
        {"noise shorter than a period", Noise(40, 4000, 11), 176},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        qxvoice::PitchOptions o;
        o.unvoicedPeriod = c.period;
        const qxvoice::PitchMarks m = Marks(c.samples, o);
        ExpectFileShape(m, c.samples.size());
        for (size_t i = 0; i + 1 < m.positions.size(); ++i) {
            EXPECT_EQ(m.voiced[i], 0);
            // Equal periods as near to the fixed one as whole periods allow.
            if (c.samples.size() > static_cast<size_t>(c.period)) {
                // The tolerance uses integer division: 21 samples for a period of 176 and 14 for
                // 100. Noise shorter than one period is exempt, as it cannot hold a period of that
                // length.
                EXPECT_NEAR(m.positions[i + 1] - m.positions[i], c.period, c.period / 10 + 4);
            }
        }
    }
}

TEST(PitchMarks, VoicedStretchBetweenSilences) {
    const size_t count = 16000;
    std::vector<int16_t> x(count, 0);
    const std::vector<double> pulses = Pulses(5000, 11000, 120, 120);
    const std::vector<int16_t> voice = PulseTrain(count, pulses);
    // Copying only this range cuts off the ring of the last pulse, so the signal is exactly zero
    // on both sides.
    for (size_t i = 5000; i < 11000; ++i) x[i] = voice[i];
    const qxvoice::PitchMarks m = Marks(x);
    ExpectFileShape(m, count);
    for (size_t i = 0; i + 1 < m.positions.size(); ++i) {
        SCOPED_TRACE(m.positions[i]);
        // A period here is about 184 samples. Marks may be voiced up to 200 samples outside the
        // voice, and must be voiced only from 600 samples inside it. The periods between these
        // limits may go either way.
        if (m.positions[i + 1] <= 4800 || m.positions[i] >= 11200) {
            EXPECT_EQ(m.voiced[i], 0);
        }
        if (m.positions[i] >= 5600 && m.positions[i + 1] <= 10400) {
            EXPECT_EQ(m.voiced[i], 1);
        }
    }
}

TEST(PitchMarks, RecordedVowelsAreVoicedAndVoicelessFricativesAreNot) {
    const qxvoice::PhoneSentence s =
        qxtest::SentenceOf("sessenta fases", {{"S E0 . S EN1 . T AH0"}, {"F A1 . Z IH0 S", 'F'}});
    const qxvoice::PhoneRecording r = qxtest::Record(s);
    const qxvoice::PitchMarks m = Marks(r.samples);
    ExpectFileShape(m, r.samples.size());
    for (const qxvoice::RecordedPhone& p : r.phones) {
        const bool vowel = IsVowelPhone(p.code);
        const bool voiceless = p.code == kPhoneS || p.code == kPhoneF;
        // Only vowels, S and F are judged; the other phones of the sentence are passed over.
        if (!vowel && !voiceless) continue;
        SCOPED_TRACE(PhoneName(p.code));
        // The middle of the phone, away from its transitions, where it sounds: the tool
        // ends a phone before a voiceless stop with the stop's closure.
        const int lo = p.start + (p.end - p.start) / 5, hi = p.end - (p.end - p.start) / 5;
        int voiced = 0, all = 0;
        for (size_t i = 0; i + 1 < m.positions.size(); ++i) {
            // Only periods lying wholly inside the middle three fifths of the phone count.
            if (m.positions[i] < lo || m.positions[i + 1] > hi) continue;
            // Quiet periods are dropped from both counts, so silence within a phone cannot tip the
            // ratio.
            if (Rms(r.samples, m.positions[i], m.positions[i + 1]) < 300) continue;
            ++all;
            voiced += m.voiced[i];
        }
        // With no periods counted, both comparisons below would hold as 0 against 0, so an empty
        // phone has to fail here.
        ASSERT_GT(all, 0);
        if (vowel) EXPECT_GE(voiced, 0.8 * all);
        else EXPECT_LE(voiced, 0.2 * all);
    }
}

TEST(PitchMarks, TooShortOrBadOptionsAreRefused) {
    std::vector<qxvoice::PitchFrame> track;
    qxvoice::PitchMarks m;
    // Seven samples round down to 4 on the grid and are refused. Eight are the shortest input
    // accepted here, giving the single period from 0 to 8. The track is still empty at that point,
    // which PlacePitchMarks accepts.
    const std::vector<int16_t> seven(7, 0), eight(8, 0);
    EXPECT_FALSE(qxvoice::PlacePitchMarks(seven.data(), seven.size(), track, {}, m));
    ASSERT_TRUE(qxvoice::PlacePitchMarks(eight.data(), eight.size(), track, {}, m));
    EXPECT_EQ(m.positions, (std::vector<int>{0, 8}));
    qxvoice::PitchOptions bad;
    bad.maxF0 = 50;
    EXPECT_FALSE(qxvoice::TrackPitch(eight.data(), eight.size(), bad, track));
    // Going back to the defaults leaves the period of 2 as the only bad option in the next check.
    bad = {};
    bad.unvoicedPeriod = 2;
    EXPECT_FALSE(qxvoice::PlacePitchMarks(eight.data(), eight.size(), track, bad, m));
}

TEST(UnitCut, SnapsToMarksAndFindsTheMiddlePeriod) {
    qxvoice::PitchMarks marks;
    marks.positions = {0, 100, 200, 300, 400, 500, 600};
    marks.voiced.assign(6, 1);
    struct Case {
        const char* label;
        int start, middle, end;
        int cutStart, cutEnd, middlePeriod;  // cutEnd 0: refused
        const char* why;
    };
    // Start and end snap to the nearest mark, and the middle becomes a period index counted from
    // the snapped start. For 151, 300, 449 the cut is 200 to 400, and 300 opens its second period,
    // index 1. The middle must first lie from start up to but not including end; if snapping then
    // leaves it outside the cut, the index is held to the first or last period. At least two
    // periods must remain: 60 to 240 snaps to 100 to 200 and is refused.
    const Case cases[] = {
        {"to the nearest marks", 10, 250, 390, 0, 400, 2, ""},
        {"a tie goes to the earlier mark", 50, 250, 450, 0, 400, 2, ""},
        {"a middle on a mark starts its period", 151, 300, 449, 200, 400, 1, ""},
        {"a middle before the snapped start takes the first period", 160, 170, 420, 200, 400, 0, ""},
        {"a middle after the snapped end takes the last period", 110, 430, 440, 100, 400, 2, ""},
        {"past the last mark", 450, 590, 700, 400, 600, 1, ""},
        {"two periods", 140, 200, 260, 100, 300, 1, ""},
        {"one period", 60, 150, 240, 0, 0, 0, "shorter than two pitch periods"},
        {"no period", 160, 200, 240, 0, 0, 0, "shorter than two pitch periods"},
        {"middle at the end", 0, 400, 400, 0, 0, 0, "middle"},
        {"middle before the start", 200, 100, 400, 0, 0, 0, "middle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        qxvoice::UnitCut cut;
        std::string error;
        const bool ok = qxvoice::CutUnit(marks, c.start, c.middle, c.end, cut, &error);
        ASSERT_EQ(ok, c.cutEnd != 0) << error;
        if (!ok) {
            EXPECT_NE(error.find(c.why), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(cut.start, c.cutStart);
        EXPECT_EQ(cut.end, c.cutEnd);
        EXPECT_EQ(cut.middlePeriod, c.middlePeriod);
        // The marks are 100 apart, so a cut from 200 to 400 has two periods of 100. The
        // parentheses matter, because braces would build a list of the two numbers instead.
        EXPECT_EQ(cut.periods, std::vector<int>(static_cast<size_t>((c.cutEnd - c.cutStart) / 100), 100));
    }
}

// Every phone of a recording, cut along its marks, is a unit the speech writer takes,
// and its decoded samples are the recorded ones.
TEST(UnitCut, RecordedPhonesBecomeUnitsOfTheSpeechWriter) {
    const qxvoice::PhoneRecording r = qxtest::Record(qxtest::ShortSentence());
    const qxvoice::PitchMarks m = Marks(r.samples);
    qxdata::OpusUnitEncoder encoder;
    ASSERT_TRUE(encoder.ok());
    int units = 0;
    for (const qxvoice::RecordedPhone& p : r.phones) {
        SCOPED_TRACE(std::string(PhoneName(p.code)) + " at " + std::to_string(p.start));
        qxvoice::UnitCut cut;
        std::string error;
        // Being too short is the only accepted reason for a refusal, and such phones are skipped.
        if (!qxvoice::CutUnit(m, p.start, (p.start + p.end) / 2, p.end, cut, &error)) {
            EXPECT_NE(error.find("shorter than two pitch periods"), std::string::npos) << error;
            continue;
        }
        ++units;
        EXPECT_LE(std::abs(cut.start - p.start), 1020);
        EXPECT_LE(std::abs(cut.end - p.end), 1020);
        // Cut positions count from the start of the recording, so the whole buffer is passed and
        // not a pointer to the phone.
        const qxdata::UnitSpeech speech = qxvoice::UnitSpeechOf(r.samples.data(), cut);
        qxdata::RecordedUnit unit;
        ASSERT_TRUE(qxdata::SetUnitSpeech(unit, speech, encoder, &error)) << error;
        int half1 = 0, half2 = 0;
        // The middle period belongs to both halves. With four periods of 100 and middle period 2,
        // the halves are 300 and 200, which together exceed the unit by that one period.
        for (int i = 0; i <= cut.middlePeriod; ++i) half1 += cut.periods[static_cast<size_t>(i)];
        for (size_t i = static_cast<size_t>(cut.middlePeriod); i < cut.periods.size(); ++i) half2 += cut.periods[i];
        EXPECT_EQ(unit.halfSizes[0], half1);
        EXPECT_EQ(unit.halfSizes[1], half2);
        std::vector<int16_t> decoded;
        ASSERT_TRUE(qxdata::DecodeUnitRun(unit.codedBytes, decoded));
        const size_t n = speech.samples.size();
        ASSERT_GE(decoded.size(), n);
        // Decoding may return more samples than the unit has, with the extra ones in front, so the
        // last n are compared. Opus is lossy, hence a correlation and not equality.
        EXPECT_GT(qxdata::SampleCorrelation(speech.samples.data(), decoded.data() + decoded.size() - n, n), 0.9);
    }
    // This keeps the test from passing when most phones were skipped as too short.
    EXPECT_GE(units, 18);
}

}  // namespace
