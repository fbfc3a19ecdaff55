/*
 * Finds the pitch periods of a recording and cuts speech units along them. TrackPitch estimates
 * one f0 per hop, with 0 for unvoiced, and smooths the track. PlacePitchMarks uses it to set marks
 * on waveform peaks in voiced runs and at a fixed spacing elsewhere, then moves them onto the
 * sample grid. CutUnit snaps a unit's limits to those marks, and UnitSpeechOf copies out the
 * samples and periods. The samples must be the same recording throughout, since frame centres,
 * marks and cuts are indices into it.
 */
#include "voice/pitch_marks.h"

// aubio's YIN estimator on whole windows (its pitchyin interface, which the library
// files with its unstable interfaces): its streaming pitch object judges silence on
// the newest hop rather than the window, and would call a vowel silent as soon as a
// stop's closure enters the window.
#define AUBIO_UNSTABLE 1
#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>

#include "voice/recorder.h"

namespace qxvoice {
namespace {

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

constexpr int kMarkGrid = 4;  // the pitch-mark files count periods in steps of 4 samples

// Rounds to the nearest multiple of 4, halves upwards: 5 becomes 4, and 6 becomes 8.
int RoundToGrid(double position) { return static_cast<int>(std::floor(position / kMarkGrid + 0.5)) * kMarkGrid; }

// Owns aubio's YIN estimator and its buffers for one track.
struct YinEstimator {
    aubio_pitchyin_t* yin = nullptr;
    fvec_t* in = nullptr;
    fvec_t* out = nullptr;
    explicit YinEstimator(int frameSize) {
        yin = new_aubio_pitchyin(static_cast<uint_t>(frameSize));
        in = new_fvec(static_cast<uint_t>(frameSize));
        out = new_fvec(1);
    }
    // Frees just what was made, as a constructor call may have returned null; ok() must be checked
    // before use.
    ~YinEstimator() {
        if (yin) del_aubio_pitchyin(yin);
        if (in) del_fvec(in);
        if (out) del_fvec(out);
    }
    // A copy would free the same aubio objects twice.
    YinEstimator(const YinEstimator&) = delete;
    YinEstimator& operator=(const YinEstimator&) = delete;
    bool ok() const { return yin && in && out; }
};

// Level in dB of full scale of the samples [from, to) of the recording; outside it,
// silence.
double LevelDb(const int16_t* samples, size_t count, long from, long to) {
    double sum = 0;
    for (long i = std::max(0L, from); i < to && i < static_cast<long>(count); ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    // Divides by the whole span rather than the samples found, so a span reaching past the
    // recording counts the outside as zeros. Digital silence gets -1000, as its logarithm does not
    // exist.
    const double rms = std::sqrt(sum / static_cast<double>(std::max(1L, to - from))) / 32768.0;
    return rms > 0 ? 20 * std::log10(rms) : -1000;
}

// Needs at least one value. With an even number it averages the middle two, so {100, 110} gives
// 105.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Sample index of the highest sample in [lo, hi]; the first of equal ones.
int Peak(const int16_t* samples, int lo, int hi) {
    int best = lo;
    for (int i = lo + 1; i <= hi; ++i)
        if (samples[i] > samples[best]) best = i;
    return best;
}

// Equal neighbours count as a maximum, so a flat or clipped top passes; at the recording's ends
// the absent neighbour is not asked for.
bool IsLocalMax(const int16_t* samples, int count, int at) {
    return (at == 0 || samples[at] >= samples[at - 1]) && (at + 1 == count || samples[at] >= samples[at + 1]);
}

// The position stays fractional until the grid step, so rounding does not add up over evenly
// spaced marks.
struct Mark {
    double position;
    int run;  // voiced run of the mark, -1 for a mark of a fixed period
};

// Adds the marks strictly between from and to; the caller supplies both ends. The period is
// stretched to fit: a gap of 1000 with period 300 makes 3 parts, with marks near 333 and 667.
void FillFixed(std::vector<Mark>& marks, double from, double to, int period) {
    const double gap = to - from;
    if (gap <= 0) return;
    const int parts = std::max(1, static_cast<int>(std::lround(gap / period)));
    for (int i = 1; i < parts; ++i) marks.push_back({from + gap * i / parts, -1});
}

}  // namespace

bool TrackPitch(const int16_t* samples, size_t count, const PitchOptions& o, std::vector<PitchFrame>& track,
                std::string* error) {
    // A hop below 1 would keep the frame loop from advancing, and the f0 limits must form a real
    // range.
    if (o.hopSize < 1 || o.frameSize < o.hopSize || o.minF0 <= 0 || o.maxF0 <= o.minF0)
        return Fail(error, "pitch options out of range");
    YinEstimator yin(o.frameSize);
    if (!yin.ok()) return Fail(error, "the pitch estimator could not be made");
    // One estimate per hop, of the window centred on it. A frame whose middle (one hop
    // either side of its centre) is quieter than the silence level is unvoiced.
    std::vector<PitchFrame> raw;
    // Centres run 0, hop, 2 * hop and so on below count, so a frame's centre divided by the hop is
    // its index. An empty recording gives an empty track.
    for (size_t center = 0; center < count; center += static_cast<size_t>(o.hopSize)) {
        const long first = static_cast<long>(center) - o.frameSize / 2;
        for (int i = 0; i < o.frameSize; ++i) {
            const long at = first + i;
            // Windows near the ends reach outside the recording and are padded with zeros there.
            yin.in->data[i] = at >= 0 && static_cast<size_t>(at) < count ? static_cast<smpl_t>(samples[at] / 32768.0) : 0;
        }
        aubio_pitchyin_do(yin.yin, yin.in, yin.out);
        const double period = yin.out->data[0];
        // The period is in samples. It must be positive before it divides the rate below, and both
        // confidence and level must pass for the frame to be voiced.
        const bool periodic = period > 0 && aubio_pitchyin_get_confidence(yin.yin) >= o.minConfidence &&
                              LevelDb(samples, count, static_cast<long>(center) - o.hopSize,
                                      static_cast<long>(center) + o.hopSize) >= o.silenceDb;
        raw.push_back({static_cast<int>(center), periodic ? kRecordingRate / period : 0});
    }
    // Medians are read from raw and written to smooth, so a smoothed value does not influence its
    // neighbours.
    std::vector<PitchFrame> smooth = raw;
    for (size_t k = 0; k < raw.size(); ++k) {
        if (raw[k].f0 <= 0) continue;
        std::vector<double> around;
        // Takes up to two frames on either side and skips unvoiced ones. Frame k is itself voiced,
        // so the list is not empty. An octave slip such as 100, 200, 102 comes out as 102.
        for (size_t j = k >= 2 ? k - 2 : 0; j <= k + 2 && j < raw.size(); ++j)
            if (raw[j].f0 > 0) around.push_back(raw[j].f0);
        const double f0 = Median(around);
        // A median outside the range makes the frame unvoiced instead of being clamped to a limit.
        smooth[k].f0 = f0 >= o.minF0 && f0 <= o.maxF0 ? f0 : 0;
    }
    for (size_t k = 0; k < smooth.size();) {
        if (smooth[k].f0 <= 0) {
            ++k;
            continue;
        }
        size_t end = k;
        while (end < smooth.size() && smooth[end].f0 > 0) ++end;
        // Runs are measured after the range test, since that test can break a long run into short
        // ones.
        if (static_cast<int>(end - k) < o.minVoicedFrames)
            for (size_t j = k; j < end; ++j) smooth[j].f0 = 0;
        k = end;
    }
    track = std::move(smooth);
    return true;
}

bool PlacePitchMarks(const int16_t* samples, size_t count, const std::vector<PitchFrame>& track,
                     const PitchOptions& o, PitchMarks& result, std::string* error) {
    if (count < 2 * kMarkGrid) return Fail(error, "a recording of fewer than 8 samples has no pitch marks");
    if (count > 0x7FFFFFFF / 2) return Fail(error, "recording too long for pitch marks");
    // The unvoiced period and the hop are both divisors below, and a spacing under the grid step
    // would put several marks on one grid point.
    if (o.unvoicedPeriod < kMarkGrid || o.hopSize < 1) return Fail(error, "pitch options out of range");
    const int n = static_cast<int>(count);
    // The last mark is the highest grid point within the recording: 1003 samples end at 1000,
    // leaving the final 3 outside any period.
    const int last = n / kMarkGrid * kMarkGrid;
    std::vector<Mark> marks{{0, -1}};
    int run = 0;
    for (size_t k = 0; k < track.size();) {
        if (track[k].f0 <= 0) {
            ++k;
            continue;
        }
        size_t end = k;
        while (end < track.size() && track[end].f0 > 0) ++end;
        const int a = std::max(0, track[k].center - o.hopSize / 2);
        const int b = std::min(n, track[end - 1].center + o.hopSize / 2);
        // Gives the period in samples at a position, from the frame whose centre is nearest: with
        // a hop of 100, a position 49 after the run's first centre uses that frame and 50 after
        // uses the next. The clamp keeps the index inside the run, where f0 is above 0 and can
        // divide.
        auto periodAt = [&](int position) {
            long frame = static_cast<long>(k) + (position - track[k].center + o.hopSize / 2) / o.hopSize;
            frame = std::clamp(frame, static_cast<long>(k), static_cast<long>(end - 1));
            return kRecordingRate / track[static_cast<size_t>(frame)].f0;
        };
        std::vector<int> peaks;
        if (a < b) {
            // The first mark is the highest sample within about one period of the run's start;
            // later marks are searched from it.
            int mark = Peak(samples, a, std::min(b - 1, a + static_cast<int>(periodAt(a))));
            peaks.push_back(mark);
            for (;;) {
                const double period = periodAt(mark);
                // The next peak is sought 0.7 to 1.3 periods on: for a mark at 500 and a period of
                // 100, in 570 to 630. The lower limit lies beyond the mark, so the loop advances
                // until the run has no room left.
                const int lo = mark + static_cast<int>(std::ceil(0.7 * period));
                const int reach = mark + static_cast<int>(1.3 * period);
                const int hi = std::min(b - 1, reach);
                if (lo > hi) break;
                const int next = Peak(samples, lo, hi);
                // When the run's end cuts the search short, the highest sample may be just a slope
                // or a fading remainder. It is kept if it is a local maximum and at least half as
                // high as the mark before.
                if (hi < reach && (!IsLocalMax(samples, n, next) || 2 * samples[next] < samples[mark])) break;
                mark = next;
                peaks.push_back(mark);
            }
        }
        // Keeps the marks in rising order: a run is added only if its first peak lies after the
        // last mark so far.
        if (!peaks.empty() && peaks.front() > marks.back().position) {
            FillFixed(marks, marks.back().position, peaks.front(), o.unvoicedPeriod);
            for (int p : peaks) marks.push_back({static_cast<double>(p), run});
            ++run;
        }
        k = end;
    }
    FillFixed(marks, marks.back().position, last, o.unvoicedPeriod);
    marks.push_back({static_cast<double>(last), -1});

    // Onto the grid, dropping a mark that lands on the one before it.
    PitchMarks out;
    std::vector<int> runs;
    for (const Mark& m : marks) {
        const int q = std::clamp(RoundToGrid(m.position), 0, last);
        if (!out.positions.empty() && q <= out.positions.back()) continue;
        out.positions.push_back(q);
        runs.push_back(m.run);
    }
    if (out.positions.back() != last) {
        out.positions.back() = last;
        runs.back() = -1;
    }
    // Periods longer than the files hold are split evenly.
    PitchMarks split;
    split.positions.push_back(out.positions[0]);
    for (size_t i = 1; i < out.positions.size(); ++i) {
        const int from = out.positions[i - 1];
        const int length = out.positions[i] - from;
        // A period is voiced when the marks at both its ends belong to the same run; the stretch
        // leading into or out of a run is unvoiced.
        const bool voiced = runs[i] >= 0 && runs[i] == runs[i - 1];
        // Rounds the division up, so a period one sample over the limit is split in two. Each
        // piece inherits the voicing, which keeps voiced one entry shorter than positions.
        const int parts = (length + qxdata::kMaxPeriodSamples - 1) / qxdata::kMaxPeriodSamples;
        for (int p = 1; p <= parts; ++p) {
            split.positions.push_back(p == parts ? out.positions[i] : from + RoundToGrid(1.0 * length * p / parts));
            split.voiced.push_back(voiced ? 1 : 0);
        }
    }
    result = std::move(split);
    return true;
}

bool CutUnit(const PitchMarks& marks, int start, int middle, int end, UnitCut& cut, std::string* error) {
    const std::vector<int>& m = marks.positions;
    if (m.size() < 2) return Fail(error, "no pitch marks to cut a unit along");
    if (!(start <= middle && middle < end)) return Fail(error, "a unit's middle must lie inside the unit");
    // Returns the index of the mark closest to x, the earlier one on a tie; positions beyond
    // either end get the first or last mark. The binary search relies on the marks being sorted.
    auto nearest = [&](int x) {
        const auto after = std::lower_bound(m.begin(), m.end(), x);
        if (after == m.begin()) return size_t{0};
        if (after == m.end()) return m.size() - 1;
        const auto before = after - 1;
        return static_cast<size_t>((x - *before <= *after - x ? before : after) - m.begin());
    };
    const size_t first = nearest(start);
    const size_t last = nearest(end);
    // Two periods are the least a unit may have, so that it can be divided into two halves.
    if (last < first + 2)
        return Fail(error, "a unit of samples " + std::to_string(start) + "-" + std::to_string(end) +
                               " is shorter than two pitch periods");
    UnitCut out;
    out.start = m[first];
    out.end = m[last];
    for (size_t i = first; i < last; ++i) out.periods.push_back(m[i + 1] - m[i]);
    // Finds the period holding middle, counted from the unit's first. With marks 0, 100, 200, 300
    // and a unit of 90-310, the cut is 100-300, and middle 200 falls in period 1. The clamp is
    // needed because snapping can leave middle outside the cut: for a start of 60 snapped to 100,
    // middle 80 gives -1, which becomes 0.
    const long holding = static_cast<long>(std::upper_bound(m.begin(), m.end(), middle) - m.begin()) - 1;
    out.middlePeriod = static_cast<int>(
        std::clamp(holding - static_cast<long>(first), 0L, static_cast<long>(out.periods.size()) - 1));
    cut = std::move(out);
    return true;
}

qxdata::UnitSpeech UnitSpeechOf(const int16_t* samples, const UnitCut& cut) {
    qxdata::UnitSpeech speech;
    // The end is exclusive, so the number of samples equals the sum of the periods.
    speech.samples.assign(samples + cut.start, samples + cut.end);
    speech.periods = cut.periods;
    // middlePeriod is an index, so adding 1 counts the middle period into the first half: index 1
    // means two periods.
    speech.firstHalfPeriods = cut.middlePeriod + 1;
    return speech;
}

}  // namespace qxvoice
