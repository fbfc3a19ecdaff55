// Unit selection for one phrase: targets, candidates, costs and the Viterbi search.
// The results (targets, chosen units, record references, target count) stay valid
// until the next phrase is selected; the unit list and waveform steps read them.
// Every work area lives in the channel's SelectionWork and candidate slots, so a
// selection allocates nothing.
#pragma once
#include <cstdint>

#include "backend/unit_index.h"

struct TIB_fixed;
struct TIB_variable;

constexpr int kMaxUnitTargets = 1000;       // a phrase has at most 500 phones, two halves each
constexpr int kMaxPositionClasses = 60;     // whole phone: 30 must-keep + 30 ranked classes
constexpr int kMaxHalfPositionClasses = 30; // half phone: 30 classes in all
constexpr int kMaxPositionUnits = 30;       // candidates that enter the search per target
constexpr int kClassWorkListSize = 300;
constexpr int kHalfPhoneWorkLimit = 290;    // a half-phone search writes up to 10 classes
constexpr int kMustKeepListSize = 30;
constexpr int kSavedListSize = 30;
constexpr int kMaxUnitCandidates = 10000;   // candidate records per channel

// Phone modes of a target.
enum : uint8_t { kWholePhone = 0, kFirstHalf = 1, kSecondHalf = 2 };

// One selection target (6 bytes).
struct UnitTarget {
    uint8_t word;       // word index in the sentence
    uint8_t syllable;   // syllable index in the word (the syllable count when none covers the phone)
    uint8_t phone;      // phone index in the word
    uint8_t ordinal;    // ordinal of the target within its word
    uint8_t phoneMode;  // kWholePhone, kFirstHalf, kSecondHalf
    uint8_t voiceless;  // 1 when the phone is voiceless
};
static_assert(sizeof(UnitTarget) == 6, "targets are 6 bytes");

// The classes and candidate units of one target.
struct LatticePosition {
    int16_t classCount;
    int16_t mustKeepCount;
    int32_t classes[kMaxPositionClasses];  // must-keep classes first, then the ranked ones
    int32_t units[kMaxPositionUnits];      // candidate units, filled by the search
    int16_t unitCount;
};

// Why the last selection ended as it did.
enum SelectionStatus : uint8_t {
    kSelectionNoTarget = 0,    // the phrase has no target (nothing to say)
    kSelectionDone = 1,        // units selected
    kSelectionRecordFault = 2, // a chosen unit's record could not be read: the phrase fails
    kSelectionNoCandidate = 3, // a target kept no candidate after scoring: the phrase fails
};

// How the last selection served the phrase's phones (phones with a target): by a
// whole-phone unit, or by two half-phone targets after the whole-phone search fell
// back (of them, those whose halves chose one unit and were joined again), or not at
// all, because a target of the phone found no class and was removed. A phrase that
// failed after this count (status) is not spoken at all.
struct SelectionTally {
    int32_t wholePhones;
    int32_t halfPhones;
    int32_t halvesJoined;
    int32_t removedPhones;
};

// Selection work areas and results of a channel.
struct SelectionWork {
    // Results, read by the unit list and the waveform steps.
    UnitTarget targets[kMaxUnitTargets];
    LatticePosition positions[kMaxUnitTargets];
    int32_t chosenUnits[kMaxUnitTargets];
    const UnitRecord* records[kMaxUnitTargets];  // chosen record of each target
    UnitRecord recordSlots[kMaxUnitTargets];
    int32_t targetCount;
    // Class search of one target, cleared per target. classWritten is how far the
    // work list holds classes of the current phone (a failed search resets the count
    // but leaves its classes for the hand-over to the half-phone search).
    int32_t classWork[kClassWorkListSize];
    int16_t classWorkCount;
    int16_t classWritten;
    int32_t mustKeep[kMustKeepListSize];
    int16_t mustKeepCount;
    int32_t saved[kSavedListSize];
    int16_t savedCount;
    // Search. Path costs are 64-bit: a long phrase of costly joins cannot wrap.
    int64_t pathCosts[kMaxUnitTargets][kMaxPositionUnits];
    int16_t backPointers[kMaxUnitTargets][kMaxPositionUnits];  // into the previous target's units
    int64_t scratch[kMaxPositionUnits];
    int16_t bestPath[kMaxUnitTargets];  // into each target's units
    uint8_t levels[3];                  // prosody levels of the target being scored
    int32_t candidatesMade;             // candidate records of the target being scored
    uint8_t status;                     // SelectionStatus of the last selection
    SelectionTally tally;               // of the last selection
};

// 1 when units were selected, 0 when the phrase has no target or failed (status says
// which; a failed phrase has a target count of 0, so nothing of it is spoken).
int Select_Units(TIB_variable* channel, TIB_fixed* speaker);

// Measuring seam: called with the channel at the end of every selection, on the
// thread that ran it, when its status and tally are final. Does nothing unless a
// measuring tool or a test installs an observer; NULL removes it. Install it while no
// request runs.
using SelectionObserver = void (*)(const TIB_variable* channel);
void SetSelectionObserver(SelectionObserver observer);

// Expands the classes of target t into candidates, matches, costs and keeps at most
// 30 of them as the position's units. Returns the number kept.
int Score_Unit_Candidates(int target, TIB_variable* channel, TIB_fixed* speaker);
// Links every candidate of target t (t >= 1) to its cheapest predecessor. Returns 1.
int Viterbi_Step(int target, TIB_variable* channel, TIB_fixed* speaker);
// Drops the weak candidates of target t (from 11 candidates on). Returns the count kept.
int Prune_Unit_Candidates(int target, TIB_variable* channel, int factor);
// Index of the smallest of values[first..last], the lowest on ties; first when first >= last.
int Find_Min_Index(int first, int last, const int64_t* values);
