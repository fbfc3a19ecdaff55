#include "analysis/analysis_workspace.h"

#include "runtime/memory.h"

// PLACEHOLDER (replaced by the word analysis): an empty work area.
AnalysisWorkspace* AllocAnalysisBuf() { return static_cast<AnalysisWorkspace*>(Mem_Calloc(1, sizeof(AnalysisWorkspace))); }

void FreeAnalysisBuf(AnalysisWorkspace* workspace) { Mem_Free(workspace); }
