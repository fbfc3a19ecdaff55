// One unit candidate of unit selection (20 bytes each, 10000 per channel).
#pragma once
#include <cstdint>

// PLACEHOLDER (replaced by unit selection): the slot's fields are not named yet.
struct UnitCandidate {
    int32_t fields[5];
};
static_assert(sizeof(UnitCandidate) == 20, "candidate slots are 20 bytes");
