// Part-of-speech tag names, morph-tag names and the morphological feature codes
// with their places in a MorphFeatureSet.
#pragma once
#include <cstdint>

#include "analysis/analysis_workspace.h"

struct MorphFeatureName {
    const char* name;
    int16_t code;
};
constexpr int kMorphFeatureNameCount = 134;
constexpr int kMorphTagCount = 214;

// Form codes of the ending rows named "INF" and "INFLO".
constexpr int kFormCodeInf = 50;
constexpr int kFormCodeInflo = 51;

extern const char* const PosTagNames[kPosTagCount];
// Sorted by byte value of the name.
extern const MorphFeatureName MorphFeatureNames[kMorphFeatureNameCount];

// Morph-tag name by index 0-213 ("" for index 0 and outside the table). A morph tag
// is feature names joined by '_'; parts that are no feature name set no bit.
const char* MorphTagName(int index);

// The place of a feature code: the group of ten selects a field, the units digit
// (the offset from 210 or 240 in the two 20-code groups) the bit.
struct FeatureBit {
    int byte;
    int bit;  // 0-15; 16-bit fields are little-endian at byte, byte + 1
    bool wide;
};
// False for a code without a place (no group, or a bit beyond its field).
bool FeatureCodePlace(int code, FeatureBit* place);
// Sets or tests the code's bit; a code without a place sets nothing and tests false.
void SetFeatureCode(MorphFeatureSet* set, int code);
bool TestFeatureCode(const MorphFeatureSet* set, int code);

// Index of the first tag name equal to name (exact bytes), 0 when none matches.
int PosTagIndex(const char* name);
// 50 for "INF", 51 for "INFLO", else 0 (exact bytes).
int InfFormCode(const char* name);
