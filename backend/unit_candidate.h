// One unit candidate of unit selection (20 bytes each, 10000 per channel, reached
// through the channel's pointer array, whose order is the candidate order). While
// the classes of a target are ranked, the same records hold a class number and its
// rank.
#pragma once
#include <cstddef>
#include <cstdint>

struct UnitCandidate {
    int32_t targetCost;   // Calc_Target_Cost result
    // Context-match key, later the class-weighted target cost; the record sort reads
    // the second 32-bit field, so this must stay at byte 4.
    int32_t sortKey;
    int32_t number;       // unit number (class number while classes are ranked)
    int16_t rightMatch;   // targets to the right that the unit's recording continues into
    int16_t matchLength;  // V: targets matched by the unit's recording around it
    int16_t matchWeight;  // W: the weighted length of that match
    uint8_t mustKeep;     // 1 when the unit's class is a must-keep class of the position
};
static_assert(sizeof(UnitCandidate) == 20, "candidate slots are 20 bytes");
static_assert(offsetof(UnitCandidate, sortKey) == 4, "the record sort keys on the second 32-bit field");
