#include "backend/unit_joins.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "backend/unit_decode.h"
#include "engine/records.h"

namespace {

constexpr int kStagingSamples = kStagingBytes / 2;
constexpr int kMaxMixPeriods = 5;      // periods of a neighbour mixed into a unit
constexpr int kFarDistance = 20000;    // a mark this far from the analysis time never wins
constexpr uint8_t kFollowedBit = 0x80; // flag byte: the next unit follows in the recording

int16_t* Staging(TIB_variable* channel) { return reinterpret_cast<int16_t*>(channel->staging); }


// Window value for sample i of a fade of length n.
int Rising(const int16_t* window, int i, int n) { return window[i * kWindowHalf / n]; }
int Falling(const int16_t* window, int i, int n) { return window[kWindowHalf + i * kWindowHalf / n]; }

// The last period of a unit is faded out in place when silence follows it: at the
// list's end and before a pause.
bool SilenceFollows(const UnitList& list, int entryIndex) {
    return entryIndex + 1 >= list.count || list.entries[entryIndex + 1].typeFlag == kEntryPause;
}

// Ends a unit's output with its last part of t samples at out: faded out when silence
// follows, else held back in the carry buffer for the next unit's first period.
// Returns the samples ready for the chunk beyond out.
int FinishTail(TIB_variable* channel, int entryIndex, int16_t* out, int t) {
    WaveformWork& w = channel->waveform;
    const int16_t* window = Unit_Window(&w);
    if (SilenceFollows(channel->unitList, entryIndex)) {
        for (int i = 0; i < t; ++i) out[i] = Q14_Product(out[i], Falling(window, i, t));
        w.tailLength = 0;
        return t;
    }
    std::memcpy(w.carry, out, sizeof(int16_t) * static_cast<size_t>(t));
    w.tailLength = static_cast<int16_t>(t);
    return 0;
}

const uint8_t* ContextOf(const TIB_fixed* speaker, int32_t unit) {
    const UnitIndex& index = speaker->unitIndex;
    if (!index.phoneContext || unit < 0 || unit >= index.unitTotal) return nullptr;
    return index.phoneContext + static_cast<size_t>(unit) * kPhoneContextBytes;
}

// True when the recording continues from unit into unit + 1.
bool Followed(const TIB_fixed* speaker, int32_t unit) {
    const uint8_t* context = ContextOf(speaker, unit);
    return context && (context[6] & kFollowedBit);
}

// Adds one source period to the output period dst of length n: the source faded out
// weighted by its weight at the period's start, plus the source faded in, aligned
// to the period's end, weighted by its weight at the period's end (weights of g).
void MixPeriod(int16_t* dst, int n, const int16_t* src, int length, int32_t startWeight, int32_t endWeight,
               int32_t g, const int16_t* window) {
    const int m = length < n ? length : n;
    if (m <= 0) return;
    if (startWeight) {
        for (int j = 0; j < m; ++j) {
            const int32_t v = Q14_Product(src[j], Falling(window, j, m));
            dst[j] = Saturated_Sum(dst[j], std::clamp<int>(v * startWeight / g, -32767, 32766));
        }
    }
    if (endWeight) {
        for (int k = 0; k < m; ++k) {
            const int32_t v = Q14_Product(src[length - m + k], Rising(window, k, m));
            dst[n - m + k] = Saturated_Sum(dst[n - m + k], std::clamp<int>(v * endWeight / g, -32767, 32766));
        }
    }
}

// The segment whose mark is nearest to the analysis time f (the first of equal
// distances; none farther than kFarDistance, segment 0 then).
int NearestSegment(const PsolaSegment* segments, int count, int32_t f) {
    int best = 0;
    int32_t bestDistance = kFarDistance;
    for (int j = 0; j < count; ++j) {
        int32_t d = segments[j].start + segments[j].left - f;
        if (d < 0) d = -d;
        if (d < bestDistance) {
            bestDistance = d;
            best = j;
        }
    }
    return best;
}

}  // namespace

const int16_t* Unit_Window(WaveformWork* work) {
    if (!work->windowReady) {
        const double pi = std::acos(-1.0);
        for (int i = 0; i < kWindowHalf; ++i) {
            const double c = std::cos(pi * i / kWindowHalf);
            work->window[i] = static_cast<int16_t>(kQ14One * (1.0 - c) / 2.0);
            work->window[kWindowHalf + i] = static_cast<int16_t>(kQ14One * (1.0 + c) / 2.0);
        }
        work->windowReady = 1;
    }
    return work->window;
}

int16_t Q14_Product(int32_t sample, int32_t window) {
    // 32767 x 16384 still fits 32 bits; the quotient truncates toward zero.
    return static_cast<int16_t>(std::clamp<int>(sample * window / kQ14One, -32767, 32766));
}

int16_t Saturated_Sum(int32_t a, int32_t b) { return static_cast<int16_t>(std::clamp<int>(a + b, -32767, 32766)); }

int Build_Unit_Segments(WaveformWork* work, const UnitListEntry* entry, const int16_t* periods, int count) {
    const int32_t speed = Speed_Factor(entry->durationRate);
    int n = 0;
    if (count == 1) {
        // One mark: a single grain around it, over the unit's first period.
        const int first = entry->pitchFirst < entry->pcmSize ? entry->pitchFirst : entry->pcmSize;
        if (first >= 2) work->segments[n++] = PsolaSegment{0, first - 1, 1, speed, entry->pitchRate};
    } else {
        int32_t start = 0;
        for (int j = 0; j + 1 < count && j < kMaxUnitPeriods; ++j) {
            work->segments[n++] = PsolaSegment{start, periods[j], periods[j + 1], speed, entry->pitchRate};
            start += periods[j];
        }
    }
    work->segmentCount = static_cast<int16_t>(n);
    return n;
}

int Concat_Unit_PCM(TIB_variable* channel, int entryIndex) {
    WaveformWork& w = channel->waveform;
    const UnitListEntry& e = channel->unitList.entries[entryIndex];
    const int16_t* window = Unit_Window(&w);
    const int16_t* x = w.unitSamples;
    int16_t* out = Staging(channel);
    const int total = std::clamp<int>(e.pcmSize, 0, kUnitSampleBufferSize);
    const int n = std::clamp<int>(e.pitchFirst, 0, total);
    const int last = std::clamp<int>(e.pitchLast, 0, total - n < kCarrySamples ? total - n : kCarrySamples);
    const int c = total - n - last;
    // Head: the held-back period fades out while the unit's first period fades in.
    const int m = w.tailLength < n ? w.tailLength : n;
    for (int i = 0; i < n; ++i) {
        int32_t v = Q14_Product(x[i], Rising(window, i, n));
        if (i < m) v = Saturated_Sum(v, Q14_Product(w.carry[i], Falling(window, i, m)));
        out[i] = static_cast<int16_t>(v);
    }
    std::memcpy(out + n, x + n, sizeof(int16_t) * static_cast<size_t>(c + last));
    const int tail = FinishTail(channel, entryIndex, out + n + c, last);
    channel->stagedBytes = 2 * (n + c + tail);
    return 1;
}

int Modify_Unit_Prosody(TIB_variable* channel, int entryIndex) {
    WaveformWork& w = channel->waveform;
    const UnitListEntry& entry = channel->unitList.entries[entryIndex];
    const int32_t p = entry.pitchRate;
    const int32_t s = Speed_Factor(entry.durationRate);
    if ((p == 100 && entry.durationRate == 100) || w.segmentCount <= 0 || p <= 0) return Concat_Unit_PCM(channel, entryIndex);
    channel->stagedBytes = 0;
    const PsolaSegment* seg = w.segments;
    const int count = w.segmentCount;
    const int16_t* window = Unit_Window(&w);
    const int16_t* x = w.unitSamples;
    int16_t* out = Staging(channel);
    int32_t e = seg[0].left;
    int32_t f = e * 100 / s;
    const int32_t analysisLength = seg[count - 1].start + seg[count - 1].left + seg[count - 1].right;
    if (f >= analysisLength) return 1;

    int32_t index = 0;
    int32_t h = 0;
    // The previous grain's right part; for the unit's first grain the held-back tail
    // of the previous unit (none after a pause or at a phrase start).
    const int16_t* previous = w.carry;
    int32_t n = w.tailLength;
    for (;;) {
        const PsolaSegment& g = seg[NearestSegment(seg, count, f)];
        const int32_t L = g.left;
        int32_t q = std::clamp<int>(L * 100 / p, L / 16, L * 31 / 16);
        int32_t mark = index + q;
        if (e < mark - L) {
            // The grain would leave a gap after the previous one: it starts there.
            q = L + e - index;
            mark = e + L;
        }
        // A grain that would not fit the staging buffer ends the unit.
        if (mark + g.right > kStagingSamples) break;
        h = mark;
        // Overlap: the previous right part fades out while this grain's left part
        // fades in; a new period shorter than the grain's takes its last q samples.
        const int32_t fadeOut = q < n ? q : n;
        const int16_t* leftPart = x + g.start;
        for (int32_t i = 0; i < q; ++i) {
            int32_t v = i < fadeOut ? Q14_Product(previous[i], Falling(window, i, fadeOut)) : 0;
            if (q < L) {
                v = Saturated_Sum(v, Q14_Product(leftPart[L - q + i], Rising(window, i, q)));
            } else if (i >= q - L) {
                const int32_t k = i - (q - L);
                v = Saturated_Sum(v, Q14_Product(leftPart[k], Rising(window, k, L)));
            }
            out[index + i] = static_cast<int16_t>(v);
        }
        previous = x + g.start + L;
        n = g.right;
        std::memcpy(out + h, previous, sizeof(int16_t) * static_cast<size_t>(n));
        e = h + n;
        f = e * 100 / s;
        if (f >= analysisLength) break;
        index = h;
    }
    const int tail = FinishTail(channel, entryIndex, out + h, n < kCarrySamples ? n : kCarrySamples);
    channel->stagedBytes = 2 * (h + tail);
    return 1;
}

int Left_Join_Type(const TIB_variable* channel, const TIB_fixed* speaker, int c, uint8_t phoneMode) {
    if (c <= 0) return 0;
    const int32_t cur = channel->selection.chosenUnits[c];
    const int32_t prev = channel->selection.chosenUnits[c - 1];
    const uint8_t* context = ContextOf(speaker, cur);
    if (context && (context[5] & kPositionOwnLeft) && PositionLeftLevel(context[5]) >= 3) return 0;
    if (phoneMode == kSecondHalf && cur == prev) return 0;
    // No unit follows the speaker's last one, so nothing continues it.
    if (prev < 0 || prev >= speaker->unitIndex.unitTotal - 1) return 3;
    if (phoneMode == kSecondHalf) return 2;
    if (cur == prev + 1) return Followed(speaker, prev) ? 0 : 3;
    if (!Followed(speaker, prev)) return 3;
    return cur > 0 && Followed(speaker, cur - 1) ? 2 : 1;
}

int Right_Join_Type(const TIB_variable* channel, const TIB_fixed* speaker, int c, uint8_t phoneMode) {
    if (c + 1 >= channel->selection.targetCount) return 0;
    const int32_t cur = channel->selection.chosenUnits[c];
    const int32_t next = channel->selection.chosenUnits[c + 1];
    const uint8_t* context = ContextOf(speaker, cur);
    if (context && (context[5] & kPositionOwnRight) && PositionRightLevel(context[5]) >= 3) return 0;
    if (phoneMode == kFirstHalf && next == cur) return 0;
    // No unit precedes unit 0, so nothing leads into it.
    if (next <= 0 || next >= speaker->unitIndex.unitTotal) return 3;
    if (phoneMode == kFirstHalf) return 2;
    if (next == cur + 1 && Followed(speaker, cur)) return 0;
    if (!Followed(speaker, next - 1)) return 3;
    return Followed(speaker, cur) ? 2 : 1;
}

UnitListEntry* Smooth_Unit_Join(TIB_variable* channel, TIB_fixed* speaker, int entryIndex) {
    WaveformWork& w = channel->waveform;
    UnitListEntry& entry = channel->unitList.entries[entryIndex];
    const SelectionWork& sel = channel->selection;
    const int c = entry.unitNumber;
    if (entry.typeFlag != kEntryUnit || c < 0 || c >= sel.targetCount || c >= kMaxUnitTargets) return nullptr;
    const int leftType = Left_Join_Type(channel, speaker, c, entry.phoneMode);
    const int rightType = Right_Join_Type(channel, speaker, c, entry.phoneMode);
    if (leftType == 0 && rightType == 0) return nullptr;
    if (entry.pcmSize < 0 || entry.pcmSize > kUnitSampleBufferSize) return nullptr;
    if (Read_Unit_PCM(w.unitSamples, &entry, channel, speaker) != 1) return nullptr;
    int16_t own[kMaxUnitPeriods];
    const int K = Read_Unit_Periods(own, &entry, speaker);
    if (K == 0) return nullptr;

    // The neighbours that naturally continue the previous and lead into the next unit.
    NeighbourUnit& ln = w.leftNeighbour;
    NeighbourUnit& rn = w.rightNeighbour;
    ln.periodCount = 0;
    rn.periodCount = 0;
    int wl = 0;
    int we = 0;
    if (leftType == 1 || leftType == 2) {
        const int32_t prev = sel.chosenUnits[c - 1];
        std::memset(&ln.entry, 0, sizeof ln.entry);
        ln.entry.phoneMode = entry.phoneMode;
        ln.entry.volumeRate = entry.volumeRate;
        ln.periodCount = static_cast<int16_t>(Read_Neighbour_Unit(&ln.entry, &ln.record, ln.samples, ln.periods,
                                                                  entry.phoneMode == kSecondHalf ? prev : prev + 1,
                                                                  channel, speaker));
        wl = ln.periodCount < kMaxMixPeriods ? ln.periodCount : kMaxMixPeriods;
        if (wl > K) wl = K;
    }
    if (rightType == 1 || rightType == 2) {
        const int32_t next = sel.chosenUnits[c + 1];
        std::memset(&rn.entry, 0, sizeof rn.entry);
        rn.entry.phoneMode = entry.phoneMode;
        rn.entry.volumeRate = entry.volumeRate;
        rn.periodCount = static_cast<int16_t>(Read_Neighbour_Unit(&rn.entry, &rn.record, rn.samples, rn.periods,
                                                                  entry.phoneMode == kFirstHalf ? next : next - 1,
                                                                  channel, speaker));
        we = rn.periodCount < kMaxMixPeriods ? rn.periodCount : kMaxMixPeriods;
        if (we > K) we = K;
    }
    // A side whose neighbour could not be read is not mixed.
    const int32_t A = wl > 0 ? leftType * wl : 1;
    const int32_t D = we > 0 ? rightType * we : 1;
    const int32_t G = A * D;

    // Weights at the K + 1 period boundaries.
    int32_t left[kMaxUnitPeriods + 1], right[kMaxUnitPeriods + 1], self[kMaxUnitPeriods + 1];
    for (int i = 0; i <= K; ++i) {
        left[i] = i < wl ? D * (wl - i) : 0;
        right[K - i] = i < we ? A * (we - i) : 0;
    }
    for (int i = 0; i <= K; ++i) {
        const int32_t v = G - left[i] - right[i];
        self[i] = v < 0 ? 0 : v;
    }

    // Output periods: the weighted mean of the periods that meet at each place.
    int16_t outPeriods[kMaxUnitPeriods];
    const int rightBase = rn.periodCount - K;  // right neighbour's period aligned with period 0
    for (int i = 0; i < K; ++i) {
        const bool sides = left[i] || left[i + 1] || right[i] || right[i + 1];
        if (!sides) {
            outPeriods[i] = own[i];
            continue;
        }
        int64_t sum = static_cast<int64_t>(own[i]) * (self[i] + self[i + 1]) + G;
        if (left[i]) sum += static_cast<int64_t>(ln.periods[i]) * (left[i] + left[i + 1]);
        if (right[i + 1]) sum += static_cast<int64_t>(rn.periods[rightBase + i]) * (right[i] + right[i + 1]);
        outPeriods[i] = static_cast<int16_t>(sum / (2 * G));
    }

    // Output samples, period by period.
    const int16_t* window = Unit_Window(&w);
    int ownAt = 0, leftAt = 0, rightAt = 0, pos = 0, produced = 0;
    for (int r = 0; r < rightBase && r < rn.periodCount; ++r) rightAt += rn.periods[r];
    for (int i = 0; i < K; ++i) {
        const int n = outPeriods[i];
        if (pos + n > kUnitSampleBufferSize) break;
        const bool sides = left[i] || left[i + 1] || right[i] || right[i + 1];
        int16_t* dst = w.smoothed + pos;
        if (!sides && n == own[i]) {
            std::memcpy(dst, w.unitSamples + ownAt, sizeof(int16_t) * static_cast<size_t>(n));
        } else {
            std::memset(dst, 0, sizeof(int16_t) * static_cast<size_t>(n));
            MixPeriod(dst, n, w.unitSamples + ownAt, own[i], self[i], self[i + 1], G, window);
            if (left[i] || left[i + 1])
                MixPeriod(dst, n, ln.samples + leftAt, ln.periods[i], left[i], left[i + 1], G, window);
            if (right[i] || right[i + 1])
                MixPeriod(dst, n, rn.samples + rightAt, rn.periods[rightBase + i], right[i], right[i + 1], G, window);
        }
        ownAt += own[i];
        if (i < wl) leftAt += ln.periods[i];
        if (rightBase + i >= 0 && rightBase + i < rn.periodCount) rightAt += rn.periods[rightBase + i];
        pos += n;
        ++produced;
    }
    if (produced == 0) return nullptr;
    std::memcpy(w.unitSamples, w.smoothed, sizeof(int16_t) * static_cast<size_t>(pos));
    std::memcpy(w.periods, outPeriods, sizeof(int16_t) * static_cast<size_t>(produced));
    w.periodCount = static_cast<int16_t>(produced);
    entry.pcmSize = pos;
    entry.pmSize = static_cast<uint8_t>(produced);
    entry.pitchFirst = outPeriods[0];
    entry.pitchLast = outPeriods[produced - 1];
    return &entry;
}
