#include "backend/unit_selection.h"

#include <cstring>

#include "backend/selection_costs.h"
#include "backend/unit_targets.h"
#include "engine/records.h"
#include "runtime/sort.h"

static_assert(kMaxUnitCandidates == kUnitCandidateSlots, "the search expands into the channel's candidate slots");

namespace {

// Every target cost enters the search halved.
constexpr int kTargetCostDivisor = 2;
// Pruning looks at a target only from this many candidates on.
constexpr int kPruneMinCandidates = 11;
// The pruning mean is formed over path costs shifted so that a sum of 30 of them
// stays within 32 bits: the first cost decides the shift, from 2^25 up.
constexpr int kPruneShiftBase = 25;
constexpr int kPruneMaxShift = 6;
// A set of candidates this large is cut to kMaxPositionUnits after costing; the
// must-keep classes then get a share of the places.
constexpr int kMustKeepWanted = 10;
constexpr int kMustKeepPlaces = 5;

bool IsMustKeepClass(const LatticePosition& p, int32_t cls) {
    for (int i = 0; i < p.mustKeepCount; ++i)
        if (p.classes[i] == cls) return true;
    return false;
}

int32_t ClassWeightedCost(const UnitIndex& index, const UnitCandidate& c, uint8_t wordClass) {
    const int file = index.dataFileIndex[c.number];
    const uint8_t code = file < index.dataFileCount ? index.dataFileClassCodes[file] : static_cast<uint8_t>(kDbClassOther);
    int64_t key = c.targetCost;
    if (code == kDbClassOther) key *= 5;
    else if (code == kDbClassExpressive && wordClass != kDbClassExpressive) key *= 10;
    return key > INT32_MAX ? INT32_MAX : static_cast<int32_t>(key);
}

SelectionObserver selectionObserver = nullptr;

// Counts how the phones of the targets just built are served, before the empty
// targets go: a phone's targets are one whole-phone target or a first and a second
// half next to each other.
SelectionTally TallyTargets(const SelectionWork& w) {
    SelectionTally tally{};
    for (int t = 0; t < w.targetCount; ++t) {
        const bool found = w.positions[t].classCount > 0;
        if (w.targets[t].phoneMode == kFirstHalf && t + 1 < w.targetCount && w.targets[t + 1].phoneMode == kSecondHalf) {
            if (found && w.positions[t + 1].classCount > 0) ++tally.halfPhones;
            else ++tally.removedPhones;
            ++t;
        } else if (found) {
            if (w.targets[t].phoneMode == kWholePhone) ++tally.wholePhones;
            else ++tally.halfPhones;  // a half without its partner is still a half-phone back-off
        } else {
            ++tally.removedPhones;
        }
    }
    return tally;
}

// Removes the targets whose position found no class at all: the phrase is said
// without them. The words' target references follow the compaction.
int DropEmptyTargets(TIB_variable* channel) {
    SelectionWork& w = channel->selection;
    SentenceRecord& s = *channel->sentence;
    int kept = 0;
    for (int t = 0; t < w.targetCount; ++t) {
        if (w.positions[t].classCount <= 0) continue;
        if (kept != t) {
            w.targets[kept] = w.targets[t];
            w.positions[kept] = w.positions[t];
        }
        ++kept;
    }
    if (kept == w.targetCount) return kept;
    w.targetCount = kept;
    const PhraseEntry& phrase = s.phrases[s.currentPhrase];
    int next = 0;
    for (int i = phrase.firstWord; i < phrase.firstWord + phrase.wordCount && i < kSentenceMaxWords; ++i) {
        SentenceWord& word = s.words[i];
        word.targets = &w.targets[next];
        int count = 0;
        while (next < kept && w.targets[next].word == i) {
            ++count;
            ++next;
        }
        word.targetCount = static_cast<int16_t>(count);
    }
    return kept;
}

void CountUsage(TIB_variable* channel, const TIB_fixed* speaker) {
    const UnitIndex& index = speaker->unitIndex;
    if (!UnitHistoryMode || !index.candidateCount || !index.chosenCount) return;
    const SelectionWork& w = channel->selection;
    for (int t = 0; t < w.targetCount; ++t) {
        const LatticePosition& p = w.positions[t];
        for (int k = 0; k < p.unitCount; ++k) Count_Unit_Usage(index.candidateCount, p.units[k]);
        Count_Unit_Usage(index.chosenCount, w.chosenUnits[t]);
    }
}

// A second half that chose the unit of its first half joins it: one whole-phone target.
void MergeHalves(SelectionWork& w) {
    int kept = 0;
    for (int t = 0; t < w.targetCount; ++t) {
        const UnitTarget& x = w.targets[t];
        if (x.phoneMode == kSecondHalf && kept > 0 && t > 0 && w.chosenUnits[t] == w.chosenUnits[t - 1]) {
            UnitTarget& firstHalf = w.targets[kept - 1];
            if (firstHalf.phoneMode == kFirstHalf && firstHalf.word == x.word && firstHalf.phone == x.phone) {
                firstHalf.phoneMode = kWholePhone;
                continue;
            }
        }
        if (kept != t) {
            w.targets[kept] = w.targets[t];
            w.chosenUnits[kept] = w.chosenUnits[t];
            w.records[kept] = w.records[t];
            w.bestPath[kept] = w.bestPath[t];
        }
        ++kept;
    }
    w.targetCount = kept;
}

int Observed(TIB_variable* channel, int result) {
    if (selectionObserver) selectionObserver(channel);
    return result;
}

int FailPhrase(TIB_variable* channel, SelectionStatus status) {
    SelectionWork& w = channel->selection;
    w.targetCount = 0;
    w.status = status;
    return Observed(channel, 0);
}

}  // namespace

int Find_Min_Index(int first, int last, const int64_t* values) {
    int best = first;
    for (int i = first + 1; i <= last; ++i)
        if (values[i] < values[best]) best = i;
    return best;
}

int Score_Unit_Candidates(int target, TIB_variable* channel, TIB_fixed* speaker) {
    SelectionWork& w = channel->selection;
    const UnitIndex& index = speaker->unitIndex;
    const PhoneClassTable& table = index.classes;
    LatticePosition& pos = w.positions[target];
    const TargetLevels levels = Target_Prosody_Levels(target, channel);
    w.levels[0] = levels.duration;
    w.levels[1] = levels.pitchStart;
    w.levels[2] = levels.pitchEnd;

    // Every unit of every class, in class order.
    UnitCandidate** records = channel->candidatePointers;
    int made = 0;
    for (int c = 0; c < pos.classCount && made < kMaxUnitCandidates; ++c) {
        const int32_t cls = pos.classes[c];
        if (cls < 0 || cls >= table.classCount) continue;
        const int32_t* units = table.unitLists[cls];
        for (int k = 0; k < table.unitsPerClass[cls] && made < kMaxUnitCandidates; ++k) {
            if (units[k] < 0 || units[k] >= index.unitTotal) continue;
            UnitCandidate& r = *records[made++];
            r.number = units[k];
            r.mustKeep = 0;
            r.targetCost = 0;
        }
    }
    w.candidatesMade = made;
    pos.unitCount = 0;
    if (made == 0) return 0;
    Calc_Context_Match(target, channel, speaker);

    // The set of candidates to cost, and where the cost order may change it.
    SentenceWord& word = channel->sentence->words[w.targets[target].word];
    int setEnd = made;
    int reorderFrom = 0;
    if (records[0]->matchLength == w.targetCount) {
        setEnd = 1;
        while (setEnd < made && records[setEnd]->matchLength >= records[0]->matchLength) ++setEnd;
    } else {
        // No stretch of the recording covers the phrase: the word is treated as an
        // ordinary one from here on.
        if (word.unitClass == kDbClassExpressive) word.unitClass = 0;
        if (made > kMaxPositionUnits) {
            for (int k = 1; k < made; ++k) {
                if (records[k - 1]->sortKey >= records[k]->sortKey) continue;
                if (k < kMaxPositionUnits) {
                    reorderFrom = k;
                } else {
                    setEnd = k;
                    break;
                }
            }
        }
    }

    if (setEnd > kMaxPositionUnits) {
        int marked = 0;
        for (int k = 0; k < setEnd; ++k) {
            UnitCandidate& r = *records[k];
            r.mustKeep = IsMustKeepClass(pos, index.classOfUnit[r.number]) ? 1 : 0;
            marked += r.mustKeep;
        }
        int64_t mustKeepUnits = 0;
        for (int i = 0; i < pos.mustKeepCount; ++i) {
            const int32_t cls = pos.classes[i];
            if (cls >= 0 && cls < table.classCount) mustKeepUnits += table.unitsPerClass[cls];
        }
        if (marked < kMustKeepWanted && mustKeepUnits > kWholePhoneMinUnits) {
            // Bring must-keep candidates from behind the set to its end.
            bool tenthSeen = false;
            int32_t tenthKey = 0;
            for (int j = setEnd; j < made; ++j) {
                const UnitCandidate& from = *records[j];
                if (tenthSeen && from.sortKey != tenthKey) break;
                if (!IsMustKeepClass(pos, index.classOfUnit[from.number])) continue;
                const int32_t key = from.sortKey;
                UnitCandidate& to = *records[setEnd++];
                to.number = from.number;
                to.matchLength = from.matchLength;
                to.rightMatch = from.rightMatch;
                to.matchWeight = from.matchWeight;
                to.mustKeep = 1;
                if (++marked == kMustKeepWanted) {
                    tenthSeen = true;
                    tenthKey = key;
                }
            }
        }
    }

    for (int k = 0; k < setEnd; ++k) {
        UnitCandidate& r = *records[k];
        const int v = r.matchLength > 2 ? r.matchLength : 2;
        const int32_t scale = 65536 / (2 * r.matchWeight + v);
        r.targetCost = Calc_Target_Cost(r.number, channel, target, levels, scale, speaker);
    }

    int keep = setEnd;
    if (setEnd > kMaxPositionUnits) {
        for (int k = reorderFrom; k < setEnd; ++k)
            records[k]->sortKey = ClassWeightedCost(index, *records[k], word.unitClass);
        Sort_Records_By_Key(setEnd - reorderFrom, reinterpret_cast<void**>(records + reorderFrom));
        keep = kMaxPositionUnits;
    }
    for (int k = 0; k < keep; ++k) pos.units[k] = records[k]->number;
    pos.unitCount = static_cast<int16_t>(keep);

    if (setEnd > kMaxPositionUnits) {
        // The cut candidates of must-keep classes take the places of the last kept
        // candidates of other classes, up to five must-keep units in all. A slot
        // keeps the costs of the candidate it held.
        int flagged = 0;
        for (int k = 0; k < keep; ++k) flagged += records[k]->mustKeep;
        int slot = keep - 1;
        for (int j = keep; j < setEnd && flagged < kMustKeepPlaces; ++j) {
            if (!records[j]->mustKeep) continue;
            while (slot > 0 && records[slot]->mustKeep) --slot;
            pos.units[slot] = records[j]->number;
            ++flagged;
            if (slot == 0) break;
            --slot;
        }
    }
    return pos.unitCount;
}

int Viterbi_Step(int target, TIB_variable* channel, TIB_fixed* speaker) {
    SelectionWork& w = channel->selection;
    const LatticePosition& cur = w.positions[target];
    const LatticePosition& prev = w.positions[target - 1];
    UnitCandidate* const* records = channel->candidatePointers;
    const int64_t* prevCosts = w.pathCosts[target - 1];
    for (int k = 0; k < cur.unitCount; ++k) {
        const int64_t own = records[k]->targetCost / kTargetCostDivisor;
        Join_Step_Costs(cur.units[k], prev.units, prev.unitCount, target, channel, speaker, own, prevCosts, w.scratch);
        const int best = Find_Min_Index(0, prev.unitCount - 1, w.scratch);
        w.backPointers[target][k] = static_cast<int16_t>(best);
        w.pathCosts[target][k] = w.scratch[best];
    }
    return 1;
}

int Prune_Unit_Candidates(int target, TIB_variable* channel, int factor) {
    SelectionWork& w = channel->selection;
    LatticePosition& pos = w.positions[target];
    const int n = pos.unitCount;
    if (n < kPruneMinCandidates) return n;
    int64_t* cost = w.pathCosts[target];
    int16_t* back = w.backPointers[target];
    const int64_t x = cost[0];
    int shift = 0;
    while (shift < kPruneMaxShift && x > (int64_t{1} << (kPruneShiftBase + shift))) ++shift;
    int64_t sum = 0;
    int64_t least = cost[0];
    for (int k = 0; k < n; ++k) {
        sum += cost[k] >> shift;
        if (cost[k] < least) least = cost[k];
    }
    const int64_t mean = (sum / n) * (int64_t{1} << shift);
    int64_t threshold = mean + factor * ((mean - least) / 4);
    // The shifted mean can truncate below the cheapest cost; the cheapest candidates
    // always survive, so that a target never loses all its candidates.
    if (threshold < least) threshold = least;
    UnitCandidate* const* records = channel->candidatePointers;
    int kept = 0;
    for (int k = 0; k < n; ++k) {
        // A unit whose recording runs on into the next target survives regardless.
        if (cost[k] > threshold && records[k]->rightMatch == 0) continue;
        cost[kept] = cost[k];
        back[kept] = back[k];
        pos.units[kept] = pos.units[k];
        ++kept;
    }
    pos.unitCount = static_cast<int16_t>(kept);
    return kept;
}

void SetSelectionObserver(SelectionObserver observer) { selectionObserver = observer; }

int Select_Units(TIB_variable* channel, TIB_fixed* speaker) {
    SelectionWork& w = channel->selection;
    w.status = kSelectionNoTarget;
    w.tally = SelectionTally{};
    // A speaker without unit classes has nothing to select from.
    if (!speaker || speaker->unitIndex.classes.classCount <= 0 || !speaker->unitIndex.classes.keys)
        return FailPhrase(channel, kSelectionNoTarget);
    Build_Unit_Targets(channel, speaker);
    w.tally = TallyTargets(w);
    const int n = DropEmptyTargets(channel);
    if (n == 0) return FailPhrase(channel, kSelectionNoTarget);

    if (Score_Unit_Candidates(0, channel, speaker) == 0) return FailPhrase(channel, kSelectionNoCandidate);
    UnitCandidate* const* records = channel->candidatePointers;
    for (int k = 0; k < w.positions[0].unitCount; ++k)
        w.pathCosts[0][k] = records[k]->targetCost / kTargetCostDivisor;
    for (int t = 1; t < n; ++t) {
        if (Score_Unit_Candidates(t, channel, speaker) == 0) return FailPhrase(channel, kSelectionNoCandidate);
        Viterbi_Step(t, channel, speaker);
        Prune_Unit_Candidates(t, channel, 1);
    }

    const LatticePosition& last = w.positions[n - 1];
    int at = Find_Min_Index(0, last.unitCount - 1, w.pathCosts[n - 1]);
    for (int t = n - 1; t >= 0; --t) {
        w.bestPath[t] = static_cast<int16_t>(at);
        w.chosenUnits[t] = w.positions[t].units[at];
        if (t > 0) at = w.backPointers[t][at];
    }
    for (int t = 0; t < n; ++t) {
        if (t > 0 && w.chosenUnits[t] == w.chosenUnits[t - 1]) {
            w.records[t] = w.records[t - 1];
            continue;
        }
        // A record that cannot be read would leave the slot with another phrase's unit.
        if (!Read_Unit_Record(&w.recordSlots[t], w.chosenUnits[t], channel, speaker))
            return FailPhrase(channel, kSelectionRecordFault);
        w.records[t] = &w.recordSlots[t];
    }
    CountUsage(channel, speaker);
    const int before = w.targetCount;
    MergeHalves(w);
    w.tally.halvesJoined = before - w.targetCount;
    w.status = kSelectionDone;
    return Observed(channel, 1);
}
