// Decision trees of the prosody model and of the English letter-to-sound rules.
#pragma once
#include <cstdint>

// PLACEHOLDER (replaced by the decision-tree reader): a tree records only that its
// file was found in the container; no nodes are parsed or evaluated yet.
struct DecisionTree {
    int32_t loaded;
};
