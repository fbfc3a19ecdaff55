/*
 * Prices the candidates of unit selection. Target_Prosody_Levels turns a target's predicted
 * duration and pitch contour into levels, which Calc_Target_Cost compares with a unit's recorded
 * levels and context. Calc_Context_Match ranks the candidates by how far the recording around each
 * one also fits the neighbouring targets. Join costs depend on a setup taken from two adjacent
 * targets and on the pair of units, and Join_Step_Costs adds them to path costs. Target and join
 * costs both multiply their penalties by kPenaltyScale, which keeps them on a common scale.
 */
#include "backend/selection_costs.h"

#include <cstdint>

#include "backend/phone_properties.h"
#include "backend/unit_selection.h"
#include "engine/records.h"
#include "runtime/sort.h"

namespace {

constexpr uint8_t kFollowedByNext = 0x80;  // flag byte: the next unit follows in the recording
constexpr uint8_t kPhoneF = 70;            // statement end, the pause code
constexpr uint8_t kPhoneG = 71;            // comma
constexpr int kMaxTargetCost = INT32_MAX;
constexpr int kContourValues = 12;

// In a context row, byte 2 is the phone, bytes 1 and 3 are its left and right neighbours, byte 5
// holds the position bits and byte 6 the flags. The cast widens the product before it can overflow
// 32 bits.
const uint8_t* UnitContext(const UnitIndex& index, int32_t unit) {
    return index.phoneContext + static_cast<size_t>(unit) * kPhoneContextBytes;
}

// A file number beyond the table reads as kDbClassOther, which Calc_Target_Cost charges a small
// penalty.
uint8_t UnitClassCode(const UnitIndex& index, int32_t unit) {
    const int file = index.dataFileIndex[unit];
    return file < index.dataFileCount ? index.dataFileClassCodes[file] : static_cast<uint8_t>(kDbClassOther);
}

int ClampLevel(int64_t v) { return v < 0 ? 0 : v > 255 ? 255 : static_cast<int>(v); }

int LeftLevel(uint8_t position) { return PositionLeftLevel(position); }
int RightLevel(uint8_t position) { return PositionRightLevel(position); }
// The left-level table covers the levels 0-4 that contexts carry; a stray higher
// level of a unit's data reads as 4.
int LeftRow(uint8_t position) {
    const int l = LeftLevel(position);
    return l > 4 ? 4 : l;
}

bool UnitsHold(const LatticePosition& p, int32_t unit) {
    for (int i = 0; i < p.unitCount; ++i)
        if (p.units[i] == unit) return true;
    return false;
}

bool ClassesHold(const LatticePosition& p, int32_t cls) {
    for (int i = 0; i < p.classCount; ++i)
        if (p.classes[i] == cls) return true;
    return false;
}

// Two targets are the halves of one phone. With every target of the phrase present
// that is exactly a first half followed by its second half; a half whose other half
// was left out (it found no class) joins and matches like a target of its own.
bool HalvesOfOnePhone(const UnitTarget& first, const UnitTarget& second) {
    return first.phoneMode == kFirstHalf && second.phoneMode == kSecondHalf && first.word == second.word &&
           first.phone == second.phone;
}

// The class sits in the top two bits, so 0xC000 gives 3; the join code masks the same value for
// its cepstral table row.
int SpectralClass(int16_t code) { return (static_cast<uint16_t>(code) >> 14) & 3; }

int32_t SpectralPenalty(int16_t previous, int16_t current) {
    // A class above kMaxSpectralClass has no table entry and adds no penalty.
    const int a = SpectralClass(previous);
    const int b = SpectralClass(current);
    return a <= kMaxSpectralClass && b <= kMaxSpectralClass ? kSpectralClassPenalty[a][b] : 0;
}

}  // namespace

// Gives the smallest shift that brings x down to 32768 or less, so two shifted factors multiply to
// at most 2^30. For 100000 the result is 2, since 65536 is too small and 131072 is enough. Zero
// and negative values need no shift.
int Norm_Shift(int32_t x) {
    if (x <= 32768) return 0;
    if (x > (1 << 30)) return 16;
    int s = 1;
    while (x > (int64_t{1} << (15 + s))) ++s;
    return s;
}

TargetLevels Target_Prosody_Levels(int target, const TIB_variable* channel) {
    const SelectionWork& w = channel->selection;
    const UnitTarget& t = w.targets[target];
    const SentenceWord& word = channel->sentence->words[t.word];
    TargetLevels levels{};
    const int d = word.durations[t.phone];
    // Rounds to the nearest step of 50: 124 gives 2 and 125 gives 3.
    levels.duration = static_cast<uint8_t>(ClampLevel(d / 50 + (d % 50 > 24 ? 1 : 0)));

    // Voiced durations of the targets of the same syllable, before and up to this one.
    int64_t before = 0, upTo = 0, sum = 0;
    bool found = false;
    // The word's targets are a contiguous run inside w.targets, so pointer subtraction gives the
    // index of the first. A word without targets gets -1 and skips the loop, which leaves both
    // contour points at 0.
    const ptrdiff_t first = word.targets ? word.targets - w.targets : -1;
    if (first >= 0 && first + word.targetCount <= kMaxUnitTargets) {
        for (int i = 0; i < word.targetCount; ++i) {
            const UnitTarget& x = w.targets[first + i];
            if (x.syllable != t.syllable) continue;
            found = true;
            if (x.voiceless) continue;
            int v = word.durations[x.phone];
            // Both halves of a split phone refer to the same duration, so each counts for half of
            // it.
            if (x.phoneMode != kWholePhone) v /= 2;
            sum += v;
            if (x.ordinal < t.ordinal) before += v;
        }
    }
    // A voiceless target keeps upTo at 0. That makes b fall below a further down, and both ends
    // then read the same contour point.
    if (!t.voiceless) {
        int own = word.durations[t.phone];
        if (t.phoneMode != kWholePhone) own /= 2;
        upTo = before + own;
    }
    int a = 0, b = 0;
    if (found && sum > 0) {
        // Maps the target's share of the syllable's voiced time onto the 12 contour points. With
        // three voiced phones of 100 each, the middle one has before 100 and upTo 200 of 300, so
        // it runs from point 4 to point 7.
        a = static_cast<int>(12 * before / sum);
        b = static_cast<int>(12 * upTo / sum) - 1;
        // Happens when all voiced time lies before the target, as for a voiceless coda; it takes
        // the last point.
        if (a >= 12) {
            a = 11;
            if (b < 11) b = 11;
        } else if (b < a) {
            // A very short phone can end before it starts: before 100, own 10 and sum 300 give a =
            // 4 and b = 3, so b is raised to 4.
            b = a;
        }
    }
    a = a < 0 ? 0 : a >= kContourValues ? kContourValues - 1 : a;
    b = b < 0 ? 0 : b >= kContourValues ? kContourValues - 1 : b;
    // A phone that no syllable covers has no contour to follow.
    if (word.firstSyllable && t.syllable < word.syllableCount) {
        const SyllableRecord& y = word.firstSyllable[t.syllable];
        levels.pitchStart = static_cast<uint8_t>(ClampLevel(y.contour[a]));
        levels.pitchEnd = static_cast<uint8_t>(ClampLevel(y.contour[b]));
    }
    return levels;
}

// Measures, for each candidate, the unbroken run of recorded units that also fits the targets
// around it. The earlier positions must already hold their units and the later ones their classes,
// because the two directions test different lists.
int Calc_Context_Match(int target, TIB_variable* channel, const TIB_fixed* speaker) {
    SelectionWork& w = channel->selection;
    const UnitIndex& index = speaker->unitIndex;
    const int n = w.targetCount;
    const int count = w.candidatesMade;
    UnitCandidate** records = channel->candidatePointers;
    for (int c = 0; c < count; ++c) {
        UnitCandidate& cand = *records[c];
        const int32_t u = cand.number;
        // Back over the earlier targets while the recording ran into this unit.
        int32_t v = u;
        int leftCount = 0, leftSum = 0;
        for (int i = target - 1; i >= 0; --i) {
            const int mode = w.targets[i].phoneMode;
            // Two halves of one phone share a unit, so the walk moves to another unit only between
            // different phones.
            if (!HalvesOfOnePhone(w.targets[i], w.targets[i + 1])) {
                if (v - 1 < 0 || !(UnitContext(index, v - 1)[6] & kFollowedByNext)) break;
                --v;
            }
            if (!UnitsHold(w.positions[i], v)) break;
            ++leftCount;
            // Each matched target adds the weight of its own phone mode; the candidate's own
            // target adds nothing.
            leftSum += kMatchWeights[mode];
        }
        // Forward over the later targets while the recording goes on from this unit.
        v = u;
        int rightCount = 0, rightSum = 0;
        for (int i = target + 1; i < n; ++i) {
            const int mode = w.targets[i].phoneMode;
            if (!HalvesOfOnePhone(w.targets[i - 1], w.targets[i])) {
                // The flag belongs to the unit being left, so it is read before v advances; the
                // bound keeps v inside the index.
                if (!(UnitContext(index, v)[6] & kFollowedByNext) || v + 1 >= index.unitTotal) break;
                ++v;
            }
            if (!ClassesHold(w.positions[i], index.classOfUnit[v])) break;
            ++rightCount;
            rightSum += kMatchWeights[mode];
        }
        // With leftSum 30 and rightSum 10 the halves are 15 and 5. A run over the whole phrase
        // weighs 21, one that starts at the first target 5, one that ends at the last target 15,
        // and one inside the phrase takes the smaller side, 5.
        const int rightHalf = rightSum / 2;
        const int leftHalf = leftSum / 2;
        const int length = leftCount + rightCount + 1;
        int weight;
        if (length == n) weight = leftHalf + rightHalf + 1;
        else if (target - leftCount == 0) weight = rightHalf;
        else if (target + rightCount == n - 1) weight = leftHalf;
        else weight = leftHalf < rightHalf ? leftHalf : rightHalf;
        cand.rightMatch = static_cast<int16_t>(rightCount);
        cand.matchLength = static_cast<int16_t>(length);
        cand.matchWeight = static_cast<int16_t>(weight);
        // A better match gives a lower key: weight 5 with length 3 gives -503. The length mainly
        // separates candidates of equal weight.
        cand.sortKey = -100 * weight - length;
    }
    Sort_Records_By_Key(count, reinterpret_cast<void**>(records));
    return count;
}

// Adds a context penalty p, built from phones, position, stress and recording class, to a prosody
// distance w weighted by scale. The result is limited to 0 through INT32_MAX.
int32_t Calc_Target_Cost(int32_t unit, const TIB_variable* channel, int target, const TargetLevels& levels,
                         int32_t scale, const TIB_fixed* speaker) {
    const UnitIndex& index = speaker->unitIndex;
    const UnitTarget& t = channel->selection.targets[target];
    const SentenceWord& word = channel->sentence->words[t.word];
    const uint8_t* ct = word.contexts[t.phone];
    const uint8_t* cu = UnitContext(index, unit);
    const int mode = t.phoneMode;
    const PhonePropertyRow tp = PhoneProperties(ct[2]), up = PhoneProperties(cu[2]);
    const int uLeft = LeftLevel(cu[5]), uRight = RightLevel(cu[5]);

    int64_t p = 0;
    if (cu[2] != ct[2]) p += tp.group == up.group ? 5 : 1000;
    // A second half begins in the middle of the phone, so its left neighbour is not compared; a
    // first half skips the right neighbour likewise. The tests run from mildest to harshest and
    // the first that holds sets the price.
    if (mode != kSecondHalf && cu[1] != ct[1]) {
        const PhonePropertyRow a = PhoneProperties(ct[1]), b = PhoneProperties(cu[1]);
        if ((cu[5] & kPositionOwnLeft) && uLeft > 2) p += 1;
        else if (a.group == b.group) p += 5;
        else if (a.manner == b.manner) p += 10;
        else p += 500;
    }
    if (mode != kFirstHalf && cu[3] != ct[3]) {
        const PhonePropertyRow a = PhoneProperties(ct[3]), b = PhoneProperties(cu[3]);
        // The statement end is tested before the unit's own right edge, so a unit recorded without
        // that pause pays 100 even where the edge rule would charge 1.
        if (ct[3] == kPhoneF) p += 100;
        else if ((cu[5] & kPositionOwnRight) && uRight >= 3) p += 1;
        else if (a.group == b.group) p += ct[3] == kPhoneG ? 0 : 5;
        else if (a.manner == b.manner) p += 10;
        else p += 500;
    }
    p += kLeftLevelCost[LeftRow(ct[5])][LeftRow(cu[5])];
    p += kRightLevelCost[RightLevel(ct[5])][uRight];
    // The stress of the following vowel is looked at only when the phone's own stress already
    // agrees.
    if (tp.stressed != up.stressed) {
        p += 100;
    } else if (uRight == 0 && PhoneProperties(ct[3]).vowel) {
        const int ts = PhoneProperties(ct[3]).stressed, us = PhoneProperties(cu[3]).stressed;
        if (ts == 0 && us == 1) p += 10;
        else if (ts == 1 && us == 0) p += 5;
    }
    const uint8_t code = UnitClassCode(index, unit);
    // Expressive units are free for expressive words but cost 1000 elsewhere. A class not named
    // here adds nothing.
    if (code == kDbClassOther) p += 10;
    else if (code == kDbClassExpressive) p += word.unitClass != kDbClassExpressive ? 1000 : 0;
    else if (code == kDbClassEnglish) p += 1000;
    // Halving rounds up, 5 to 3, so a small penalty does not vanish.
    if (t.voiceless && cu[3] == ct[3]) p = (p + 1) / 2;

    const DistTable& d = speaker->levelTable;
    const int32_t dd = Dist_Lookup(d, levels.duration, index.durationLevel[unit]);
    int32_t w;
    if (t.voiceless) {
        w = dd / 5;
    } else {
        // A half target is compared only with its part of the unit: start to middle for a first
        // half, middle to end for a second half.
        const int from = mode == kSecondHalf ? kUnitMiddle : kUnitStart;
        const int to = mode == kFirstHalf ? kUnitMiddle : kUnitEnd;
        const int32_t p1 = Dist_Lookup(d, levels.pitchStart, index.pitchLevel[from][unit]);
        const int32_t p2 = Dist_Lookup(d, levels.pitchEnd, index.pitchLevel[to][unit]);
        // At higher boundary levels prosody counts far less. With dd 80 and pitch distances 40 and
        // 60, the first form gives 130 and the second 22.
        if (uLeft < 2 && uRight < 2) w = dd + (p1 + p2) / 2;
        else w = (p1 + p2) / 8 + dd / 8;
    }
    if (code == kDbClassExpressive && word.unitClass == kDbClassExpressive) w >>= 4;

    // w x scale / 32768 without leaving 32 bits: both factors are shifted down first.
    const int a = Norm_Shift(w), b = Norm_Shift(scale);
    int64_t q = static_cast<int64_t>(w >> a) * (scale >> b);
    // Only the part of the 15-bit shift not already taken by a and b remains. For w 100000 and
    // scale 32768, a is 2 and b is 0, so 25000 x 32768 is shifted by 13 and gives 100000 again.
    if (a + b < 15) q >>= 15 - a - b;
    else if (a + b > 15) q <<= a + b - 15;
    const int64_t cost = kPenaltyScale * p + q;
    return cost < 0 ? 0 : cost > kMaxTargetCost ? kMaxTargetCost : static_cast<int32_t>(cost);
}

namespace {

// What the join of two units takes from their targets: the same for every pair of
// units of the two targets, so a Viterbi step works it out once.
struct JoinSetup {
    int mode;    // the phone mode of the join: a second half joins inside its unit
    int pPoint;  // the point of the previous unit that meets
    int cPoint;  // and the point of the current unit
    const JoinWeights* weights;
};

JoinSetup Setup_Join(int target, const TIB_variable* channel) {
    const SelectionWork& w = channel->selection;
    const UnitTarget& t = w.targets[target];
    // The first target stands in as its own predecessor, which keeps the read inside the table.
    const UnitTarget& prev = w.targets[target > 0 ? target - 1 : 0];
    JoinSetup s;
    // The second half joins its first half inside the unit; any other target joins
    // the previous unit's end.
    s.mode = t.phoneMode;
    // A second half whose first half is absent has no shared unit to continue, so it is joined
    // like a whole phone.
    if (s.mode == kSecondHalf && !(target > 0 && HalvesOfOnePhone(prev, t))) s.mode = kWholePhone;
    s.pPoint = s.mode == kSecondHalf ? kUnitMiddle : kUnitEnd;
    s.cPoint = s.mode == kSecondHalf ? kUnitMiddle : kUnitStart;
    int row;
    // The word boundary matters only when both sides are voiced; the other rows depend on voicing
    // alone.
    if (!t.voiceless && !prev.voiceless) row = t.word == prev.word ? kJoinVoicedInWord : kJoinVoicedAcrossWords;
    else if (!t.voiceless) row = kJoinVoicedAfterVoiceless;
    else if (!prev.voiceless) row = kJoinVoicelessAfterVoiced;
    else row = kJoinBothVoiceless;
    s.weights = &kJoinWeights[row];
    return s;
}

inline JoinCost Join_Of(const JoinSetup& s, int32_t unit, int32_t prevUnit, const TIB_fixed* speaker) {
    const UnitIndex& index = speaker->unitIndex;
    const int mode = s.mode;
    const uint8_t* cc = UnitContext(index, unit);
    const uint8_t* pc = UnitContext(index, prevUnit);
    // The second half of the same unit, or the unit recorded right after: no join.
    if ((unit == prevUnit && mode == kSecondHalf) || (unit == prevUnit + 1 && (pc[6] & kFollowedByNext)))
        return {0, 1, 0};

    const int pPoint = s.pPoint;
    const int cPoint = s.cPoint;
    const int16_t pCode = index.spectralCode[pPoint][prevUnit];
    const int16_t cCode = index.spectralCode[cPoint][unit];
    const int64_t spectral = Dist_Lookup(speaker->cepstralTable, pCode & kSpectralRowMask, cCode & kSpectralRowMask);
    const int64_t level =
        Dist_Lookup(speaker->levelTable, index.joinLevel[pPoint][prevUnit], index.joinLevel[cPoint][unit]);
    const int64_t pitch =
        Dist_Lookup(speaker->levelTable, index.pitchLevel[pPoint][prevUnit], index.pitchLevel[cPoint][unit]);
    const JoinWeights& jw = *s.weights;

    JoinCost join;
    // The base is charged to every pair that gets this far, while a natural continuation has
    // already returned with zero distance.
    join.distance = jw.cepstral * spectral + jw.pitch * pitch + jw.level * level + kJoinDistanceBase;
    // Join_Step_Cost divides by this, so it has to stay nonzero on every path.
    join.divisor = 1;
    int32_t penalty = SpectralPenalty(pCode, cCode);
    // Inside a phone, changing units costs 5, and differing phone codes add 20 within a group or
    // 1000 across groups.
    if (mode == kSecondHalf) {
        if (unit != prevUnit) penalty += 5;
        if (cc[2] != pc[2]) penalty += PhoneProperties(cc[2]).group == PhoneProperties(pc[2]).group ? 20 : 1000;
    } else {
        const bool cLeft = (cc[5] & kPositionOwnLeft) != 0;
        const bool pRight = (pc[5] & kPositionOwnRight) != 0;
        // The left unit's right edge and the right unit's left edge must agree. If both are set,
        // the boundary levels decide the penalty; if only one is, the join costs 1000; if neither
        // is, nothing is added.
        if (cLeft == pRight) {
            if (cLeft) {
                const int cLevel = LeftLevel(cc[5]);
                penalty += kBoundaryPenalty[RightLevel(pc[5])][cLevel];
                // Acoustic mismatch matters less across a stronger boundary: a distance of 800
                // counts as 400 at level 2 and as 100 above it.
                join.divisor = cLevel > 2 ? 8 : cLevel == 2 ? 2 : 1;
            }
        } else {
            penalty += 1000;
        }
    }
    if ((UnitClassCode(index, unit) == kDbClassExpressive) != (UnitClassCode(index, prevUnit) == kDbClassExpressive))
        penalty += 2000;
    join.penalty = penalty;
    return join;
}

}  // namespace

// Prices a single pair through the same setup and formula as Join_Step_Costs, so both give equal
// join costs.
JoinCost Calc_Join_Cost(int32_t unit, int32_t prevUnit, int target, const TIB_variable* channel,
                        const TIB_fixed* speaker) {
    return Join_Of(Setup_Join(target, channel), unit, prevUnit, speaker);
}

int64_t Join_Step_Cost(const JoinCost& join) {
    // The divisor softens only the distance; penalties count in full.
    return join.distance / join.divisor + static_cast<int64_t>(kPenaltyScale) * join.penalty;
}

// Writes, for each of the count previous units, the path cost through it: the current unit's own
// cost, the join and the cost so far. Choosing the cheapest is left to the caller. The sums are
// 64-bit because path costs can outgrow 32 bits.
void Join_Step_Costs(int32_t unit, const int32_t* prevUnits, int count, int target, const TIB_variable* channel,
                     const TIB_fixed* speaker, int64_t own, const int64_t* prevCosts, int64_t* out) {
    const JoinSetup s = Setup_Join(target, channel);
    for (int j = 0; j < count; ++j) out[j] = own + Join_Step_Cost(Join_Of(s, unit, prevUnits[j], speaker)) + prevCosts[j];
}
