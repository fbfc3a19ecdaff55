// Helpers of the word-lattice and candidate tests: a workspace, one word run through
// lattice, candidates and sort, and readable views of nodes and candidates.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "analysis/analysis_workspace.h"

namespace qxtest {

struct WorkspaceDeleter {
    void operator()(AnalysisWorkspace* w) const { FreeAnalysisBuf(w); }
};
using Workspace = std::unique_ptr<AnalysisWorkspace, WorkspaceDeleter>;
Workspace NewWorkspace();

// Index of a morph-tag name, 0 for the empty name, -1 for a name the table lacks.
int MorphTagOf(const std::string& name);

// Puts text into word index, clears its candidate list and runs lattice (on the
// lower-cased text), candidates and sort. Returns the lattice's result; the
// candidates' result goes to collected when given.
int AnalyseWord(AnalysisWorkspace* w, int index, const std::string& text, int tokenValue = 0,
                int* collected = nullptr);

// "TAG" or "TAG/lemma" of each candidate of a word, in list order.
std::vector<std::string> CandidateTags(const AnalysisWorkspace* w, int index, bool withLemma = false);
// The paths of a node as lists of node indices, up to the list's end.
std::vector<std::vector<int>> NodePaths(const MorphNode& node);
// Nodes of the lattice as "start-end TAG type class", for failure messages.
std::string DescribeLattice(const AnalysisWorkspace* w);

}  // namespace qxtest
