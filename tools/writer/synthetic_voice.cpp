/*
 * Builds a complete small speaker out of generated sound, repeatable from one seed.
 * BuildSyntheticVoice takes the units of a generated corpus, uses their half sizes and pitch marks
 * as a target melody, makes periods and a waveform for each, and has SetUnitSpeech replace the
 * unit's speech fields with the exact result. Periods are fixed first and the samples are made to
 * their sum, because SetUnitSpeech rejects a unit whose periods and samples differ in length.
 * Prosody trees that give one constant answer are added, and the database is written last from the
 * updated recording.
 */
#include "writer/synthetic_voice.h"

#include <algorithm>
#include <cmath>

#include "backend/phone_properties.h"
#include "writer/tree_writer.h"

namespace qxdata {
namespace {

constexpr double kSampleRate = 22050.0;
// Must be a multiple of 4, like kMaxPeriodSamples, because RoundPeriod can return either limit as
// it stands.
constexpr int kMinSyntheticPeriod = 40;
constexpr double kVoicedPeak = 9000.0;
constexpr double kNoisePeak = 5000.0;

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// Deterministic noise source.
struct Lcg {
    uint32_t state;
    explicit Lcg(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    double Next() {  // -1 .. 1
        state = state * 1664525u + 1013904223u;
        // Drops the low 8 bits, the least random ones of such a generator. The remaining 24 bits
        // divided by 2^23 run from 0 to just under 2, so the result includes -1 but never reaches
        // 1.
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

// Two-pole resonator at frequency hz with bandwidth bw.
struct Resonator {
    double a1, a2, y1 = 0, y2 = 0;
    Resonator(double hz, double bw) {
        const double pi = std::acos(-1.0);
        // The pole radius: a positive bandwidth keeps it below 1, so the ringing dies away. For 90
        // Hz it is exp(-pi * 90 / 22050), about 0.987.
        const double r = std::exp(-pi * bw / kSampleRate);
        a1 = 2 * r * std::cos(2 * pi * hz / kSampleRate);
        a2 = -r * r;
    }
    double Step(double x) {
        const double y = x + a1 * y1 + a2 * y2;
        // The older value has to be moved on before y1 is overwritten.
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Resonance frequencies that tell the phones apart.
void Formants(int phone, double& f1, double& f2) {
    // As 13 and 17 share no factor, the pair repeats only after 221 phone numbers. Phone 20 gets
    // 300 + 37 * 7 = 559 Hz and 900 + 97 * 3 = 1191 Hz.
    f1 = 300.0 + 37.0 * (phone % 13);
    f2 = 900.0 + 97.0 * (phone % 17);
}

std::vector<int16_t> Scaled(const std::vector<double>& x, double peak) {
    double top = 0;
    for (double v : x) top = std::max(top, std::fabs(v));
    std::vector<int16_t> out(x.size(), 0);
    // An empty or silent input comes back as zeros; going on would divide by zero.
    if (top == 0) return out;
    for (size_t i = 0; i < x.size(); ++i) out[i] = static_cast<int16_t>(std::lround(x[i] * peak / top));
    return out;
}

int RoundPeriod(double p) {
    // Rounds to the nearest multiple of 4, as PitchMarkBytes demands: 163 becomes 164, and 30
    // becomes 32 and is then raised to 40.
    const int q = 4 * static_cast<int>(std::lround(p / 4.0));
    return std::max(kMinSyntheticPeriod, std::min(kMaxPeriodSamples, q));
}

// n periods gliding from a to b (both included).
std::vector<int> Glide(int a, int b, int n) {
    std::vector<int> out;
    // Each period is interpolated from the ends and rounded on its own, so rounding errors do not
    // add up: 160 to 200 in 3 steps gives 160, 180, 200. A single period is just a, which avoids
    // dividing by n - 1 = 0.
    for (int i = 0; i < n; ++i) out.push_back(RoundPeriod(n == 1 ? a : a + static_cast<double>(b - a) * i / (n - 1)));
    return out;
}

int PeriodCount(int samples, int a, int b) {
    const double mean = (a + b) / 2.0;
    // 1400 samples between periods 160 and 180 give 1400 / 170, rounded to 8. At least two periods
    // let a half hold both its ends; at most 120 per half makes 239 marks after joining, below the
    // 255 that SetUnitSpeech accepts.
    return std::max(2, std::min(120, static_cast<int>(std::lround(samples / mean))));
}

TreeDesc ConstantTree(int leafWidth, int16_t value) {
    TreeDesc tree;
    tree.leafWidth = static_cast<uint8_t>(leafWidth);
    // Both branches lead to leaves with the same values, so the answer does not depend on the
    // feature tested.
    tree.nodes = {ThresholdNode(0, 0, TreeLeaf(0), TreeLeaf(1))};
    tree.leaves.assign(2, std::vector<int16_t>(static_cast<size_t>(leafWidth), value));
    return tree;
}

}  // namespace

std::string SpeakerBaseOf(const std::string& speakerDir) { return "data-" + speakerDir + "/P22/"; }

std::vector<int16_t> VoicedWaveform(const std::vector<int>& periods, int phone, uint32_t seed) {
    double f1, f2;
    Formants(phone, f1, f2);
    Resonator r1(f1, 90.0), r2(f2, 140.0);
    const PhonePropertyRow props = PhoneProperties(phone);
    // Voiced obstruents carry some noise over their pulses.
    const double noise = props.manner == kMannerVoicedObstruent ? 0.25 : 0.0;
    Lcg rng(seed);
    std::vector<double> x;
    for (int period : periods) {
        for (int i = 0; i < period; ++i) {
            // The pulse is one sample of 1 and one of -0.4. The resonators are not reset between
            // periods, so the ringing of one pulse runs on into the next period.
            double e = i == 0 ? 1.0 : i == 1 ? -0.4 : 0.0;
            e += noise * 0.05 * rng.Next();
            x.push_back(r2.Step(r1.Step(e)));
        }
    }
    return Scaled(x, kVoicedPeak);
}

std::vector<int16_t> NoiseWaveform(size_t count, int phone, uint32_t seed) {
    Lcg rng(seed ^ static_cast<uint32_t>(phone * 7919));
    std::vector<double> x(count);
    double previous = 0;
    // Brighter noise for the sibilants: a first difference weighted by the phone.
    const double tilt = 0.3 + 0.05 * (phone % 9);
    for (size_t i = 0; i < count; ++i) {
        const double v = rng.Next();
        x[i] = v - tilt * previous;
        previous = v;
    }
    return Scaled(x, kNoisePeak);
}

UnitSpeech SyntheticUnitSpeech(int phone, int half1, int half2, const int periods[3], uint32_t seed) {
    const int first = RoundPeriod(periods[0]);
    const int middle = RoundPeriod(periods[1]);
    const int last = RoundPeriod(periods[2]);
    UnitSpeech speech;
    speech.periods = Glide(first, middle, PeriodCount(half1, first, middle));
    speech.firstHalfPeriods = static_cast<int>(speech.periods.size());
    const std::vector<int> second = Glide(middle, last, PeriodCount(half2, middle, last));
    // Skips the first period of the second glide, which is the middle period already at the end of
    // the first. With periods 160, 160, 200 and halves of 480, the glides 160, 160, 160 and 160,
    // 180, 200 join to five periods of 860 samples in all, three of them in the first half.
    speech.periods.insert(speech.periods.end(), second.begin() + 1, second.end());
    int total = 0;
    for (int p : speech.periods) total += p;
    speech.samples = PhoneProperties(phone).voiced ? VoicedWaveform(speech.periods, phone, seed)
                                                   : NoiseWaveform(static_cast<size_t>(total), phone, seed);
    return speech;
}

VoiceFiles ConstantProsodyTrees(const std::string& base, int durationSamples, int pitchLevel) {
    VoiceFiles files;
    const std::string pitch = base + "ttsdata/tree3/pitch/";
    const std::string duration = base + "ttsdata/tree3/duration/";
    for (const char* kind : {"nb", "b", "sb", "qb"}) {
        // The trees ending in t have leaves of one value, fixed at 1; those ending in f have
        // twelve values, all equal to pitchLevel.
        files[pitch + kind + "t.tree3"] = SerializeTree(ConstantTree(1, 1));
        files[pitch + kind + "f.tree3"] = SerializeTree(ConstantTree(12, static_cast<int16_t>(pitchLevel)));
    }
    for (const char* cls : {"vmono", "cstop", "cfri", "caff", "cnas", "capp"})
        files[duration + cls + ".tree3"] = SerializeTree(ConstantTree(1, static_cast<int16_t>(durationSamples)));
    return files;
}

bool BuildSyntheticVoice(const SyntheticVoiceOptions& o, SyntheticVoice& voice, std::string* error) {
    UnitCorpusOptions corpus;
    corpus.seed = o.seed;
    corpus.databaseCount = o.databaseCount;
    corpus.dataFilesPerDatabase = o.dataFilesPerDatabase;
    corpus.unitsPerDatabase = o.unitsPerDatabase;
    corpus.minUnitsPerPhone = o.minUnitsPerPhone;
    corpus.codedBytesPerUnit = 0;
    VoiceRecording recording = GenerateUnitCorpus(corpus);
    OpusUnitEncoder encoder;
    if (!encoder.ok()) return Fail(error, "no Opus encoder");
    std::vector<UnitSpeech> speech;
    // Counts on across databases, so each unit gets its own noise seed, and the number matches the
    // unit's index in speech.
    uint32_t serial = 0;
    for (RecordedDatabase& db : recording.databases) {
        for (RecordedUnit& unit : db.units) {
            // The corpus's pitch marks give the unit's melody; the waveform gets
            // periods that cover its halves exactly.
            const int phone = unit.phoneContext[2];
            // Used as it stands when the corpus unit has no marks; 160 samples are about 138 Hz at
            // 22050 Hz.
            int periods[3] = {160, 160, 160};
            if (!unit.pitchMarks.empty()) {
                periods[0] = 4 * unit.pitchMarks.front();
                periods[1] = 4 * unit.pitchMarks[std::min<size_t>(unit.firstHalfMarks, unit.pitchMarks.size()) - 1];
                periods[2] = 4 * unit.pitchMarks.back();
            }
            // The half sizes read here are still the corpus's targets. SetUnitSpeech then
            // overwrites them with the sums of the rounded periods, so the length below must be
            // taken after that call.
            UnitSpeech s = SyntheticUnitSpeech(phone, unit.halfSizes[0], unit.halfSizes[1], periods, o.seed + serial++);
            std::string why;
            if (!SetUnitSpeech(unit, s, encoder, &why)) return Fail(error, "unit " + std::to_string(serial - 1) + ": " + why);
            const int length = unit.halfSizes[0] + unit.halfSizes[1];
            // Length in steps of 50 samples, rounded to nearest and capped at 255: 1024 gives 20
            // and 1025 gives 21. The middle period counts twice in this length, as it is part of
            // both halves.
            unit.durationLevel = static_cast<uint8_t>(std::min(255, length / 50 + (length % 50 > 24 ? 1 : 0)));
            speech.push_back(std::move(s));
        }
    }
    const std::string base = SpeakerBaseOf(o.speakerDir);
    VoiceFiles files = ConstantProsodyTrees(base, o.durationSamples, o.pitchLevel);
    if (!BuildVoiceDatabase(recording, base, files, error)) return false;
    // The caller's voice is filled only from here on, so a failure in any earlier step leaves it
    // unchanged.
    voice.files = std::move(files);
    voice.recording = std::move(recording);
    voice.speech = std::move(speech);
    voice.corpus = corpus;
    return true;
}

}  // namespace qxdata
