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

extern const char* const PosTagNames[kPosTagCount];
// Sorted by byte value of the name.
extern const MorphFeatureName MorphFeatureNames[kMorphFeatureNameCount];

// Morph-tag name by index 0-213 ("" for index 0 and outside the table).
const char* MorphTagName(int index);

// Byte and bit of a feature code: false for a code without a place.
struct FeatureBit {
    int byte;
    int bit;  // 0-15; 16-bit fields are little-endian at byte, byte + 1
    bool wide;
};
bool FeatureCodePlace(int code, FeatureBit* place);
void SetFeatureCode(MorphFeatureSet* set, int code);
bool TestFeatureCode(const MorphFeatureSet* set, int code);

int PosTagIndex(const char* name);
int InfFormCode(const char* name);
