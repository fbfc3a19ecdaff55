/*
 * Creates and releases the zero-filled block in which a sentence is analysed, so word and node
 * counts start at 0.
 */
#include "analysis/analysis_workspace.h"

#include <cstring>

#include "runtime/memory.h"

AnalysisWorkspace* AllocAnalysisBuf() {
    auto* workspace = static_cast<AnalysisWorkspace*>(Mem_Alloc(sizeof(AnalysisWorkspace)));
    if (!workspace) return nullptr;
    std::memset(workspace, 0, sizeof *workspace);
    return workspace;
}

void FreeAnalysisBuf(AnalysisWorkspace* workspace) { Mem_Free(workspace); }
