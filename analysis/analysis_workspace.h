// The word-analysis work area owned by each text-preprocessing record.
#pragma once
#include <cstdint>

// Morphological features of a word reading (34 bytes).
struct MorphFeatureSet {
    uint8_t bytes[34];
};

// PLACEHOLDER (replaced by the word analysis): no word records, lattice nodes or
// candidates yet.
struct AnalysisWorkspace {
    int32_t wordCount;
};

AnalysisWorkspace* AllocAnalysisBuf();
void FreeAnalysisBuf(AnalysisWorkspace* workspace);
