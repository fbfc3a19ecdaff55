// Cost functions of unit selection: the prosody levels a target asks for, the context
// match of a candidate (how far its recording also fits the neighbouring targets),
// the target cost of a candidate and the join cost between two candidates. Every
// distance is a table look-up; sums that could leave 32 bits are formed in 64 bits
// and the results are kept at 0 or above.
#pragma once
#include <cstdint>

struct TIB_fixed;
struct TIB_variable;

// Match weight of a target by its phone mode (whole, first half, second half).
inline constexpr int kMatchWeights[3] = {2, 1, 1};

// Target cost of a boundary level: row the target's level, column the unit's.
inline constexpr int32_t kLeftLevelCost[5][5] = {
    {0, 20, 20, 50, 50},
    {20, 0, 2, 20, 50},
    {10, 2, 0, 5, 50},
    {10, 10, 2, 0, 5},
    {10, 10, 10, 2, 0},
};
inline constexpr int32_t kRightLevelCost[8][8] = {
    {0, 20, 20, 100, 500, 500, 1000, 500},
    {20, 0, 5, 100, 500, 500, 1000, 500},
    {20, 5, 0, 5, 500, 500, 1000, 500},
    {100, 100, 100, 0, 20, 50, 1000, 500},
    {100, 100, 100, 5, 0, 20, 1000, 500},
    {100, 100, 100, 50, 20, 0, 1000, 500},
    {100, 100, 100, 100, 100, 500, 0, 100},
    {100, 100, 100, 100, 100, 20, 1000, 0},
};

// Join weights by the voicing of the two sides.
struct JoinWeights {
    int32_t cepstral;
    int32_t pitch;
    int32_t level;
};
enum JoinWeightRow {
    kJoinVoicedInWord = 0,      // both voiced, within one word
    kJoinVoicedAfterVoiceless = 1,
    kJoinVoicelessAfterVoiced = 2,
    kJoinBothVoiceless = 3,
    kJoinVoicedAcrossWords = 4,  // both voiced, across a word boundary
};
inline constexpr JoinWeights kJoinWeights[5] = {
    {10, 10, 5},
    {10, 5, 2},
    {10, 5, 2},
    {10, 2, 2},
    {10, 5, 2},
};
// Spectral class of the previous unit x spectral class of the current one (0-2).
inline constexpr int32_t kSpectralClassPenalty[3][3] = {
    {0, 100, 0},
    {100, 0, 0},
    {0, 0, 0},
};
// Row: previous unit's right boundary level, column: current unit's left boundary level.
inline constexpr int32_t kBoundaryPenalty[8][8] = {
    {0, 20, 500, 1000, 1000, 1000, 5000, 1000},
    {20, 0, 500, 1000, 1000, 1000, 5000, 1000},
    {500, 500, 0, 50, 500, 1000, 5000, 1000},
    {1000, 1000, 50, 0, 10, 100, 5000, 1000},
    {1000, 1000, 500, 10, 0, 100, 5000, 1000},
    {1000, 1000, 1000, 500, 100, 0, 5000, 1000},
    {5000, 5000, 5000, 5000, 5000, 5000, 0, 1000},
    {1000, 1000, 1000, 1000, 1000, 100, 1000, 0},
};

// One penalty point outweighs any distance: costs are 32768 x penalty + distance.
constexpr int32_t kPenaltyScale = 32768;
// Every join distance has this floor, so a free join is cheaper than any real one.
constexpr int32_t kJoinDistanceBase = 65536;

// Prosody levels a target asks for.
struct TargetLevels {
    uint8_t duration;    // predicted duration / 50, rounded
    uint8_t pitchStart;  // the syllable's contour where the phone starts
    uint8_t pitchEnd;    // and where it ends
};

// 0 when x <= 32768, else the smallest s with x <= 2^(15+s); 16 above 2^30.
int Norm_Shift(int32_t x);

// Prosody levels of target t from the predicted durations and pitch contours.
TargetLevels Target_Prosody_Levels(int target, const TIB_variable* channel);

// Fills V, W, the right match count and the sort key of every candidate record of
// target t (the selection's candidatesMade records) and sorts them ascending by key.
// Returns the number of records.
int Calc_Context_Match(int target, TIB_variable* channel, const TIB_fixed* speaker);

// Target cost of unit against target t: 32768 x penalty + prosody distance x scale /
// 32768, 0 or above. The unit number must be below the unit total.
int32_t Calc_Target_Cost(int32_t unit, const TIB_variable* channel, int target, const TargetLevels& levels,
                         int32_t scale, const TIB_fixed* speaker);

// Join of unit after prevUnit (a unit of the previous target), target t being the
// current target: weighted distance, its divisor and the penalty.
struct JoinCost {
    int64_t distance;
    int32_t divisor;
    int32_t penalty;
};
JoinCost Calc_Join_Cost(int32_t unit, int32_t prevUnit, int target, const TIB_variable* channel,
                        const TIB_fixed* speaker);
// The join's share of a step cost: distance / divisor + 32768 x penalty.
int64_t Join_Step_Cost(const JoinCost& join);
// The step costs of unit, of target t, after each of the count units of the previous
// target: out[j] = own + Join_Step_Cost(Calc_Join_Cost(unit, prevUnits[j], ...)) +
// prevCosts[j]. What the join takes from the two targets is found once for them all.
void Join_Step_Costs(int32_t unit, const int32_t* prevUnits, int count, int target, const TIB_variable* channel,
                     const TIB_fixed* speaker, int64_t own, const int64_t* prevCosts, int64_t* out);
