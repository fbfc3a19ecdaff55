/*
 * Runs single words through the lattice, candidate and sort steps and turns the outcome into
 * strings and index lists that tests can compare or print. The workspace is the shared state:
 * AnalyseWord fills one word slot and its candidate list, and the views read from there. The nodes
 * are not kept per word, so read them before analysing the next one.
 */
#include "lattice_support.h"

#include <cstring>

#include "analysis/morph_lattice.h"
#include "analysis/morph_tags.h"
#include "analysis/string_utils.h"
#include "analysis/word_candidates.h"

namespace qxtest {

Workspace NewWorkspace() { return Workspace(AllocAnalysisBuf()); }

int MorphTagOf(const std::string& name) {
    if (name.empty()) return 0;
    // The search starts at 1 because index 0 is already taken by the empty name.
    for (int i = 1; i < kMorphTagCount; ++i)
        if (name == MorphTagName(i)) return i;
    return -1;
}

int AnalyseWord(AnalysisWorkspace* w, int index, const std::string& text, int tokenValue, int* collected) {
    WordRecord& word = w->words[index];
    std::memset(word.text, 0, sizeof word.text);
    // Copying one byte less than the field, after clearing it, keeps the text terminated; longer
    // text is cut.
    std::strncpy(word.text, text.c_str(), sizeof word.text - 1);
    std::memset(&w->candidates[index], 0, sizeof w->candidates[index]);
    char lower[kWordTextSize + 16] = {};
    if (text.size() < sizeof lower) ToLowerCopy(lower, text.c_str());
    // Text too long for the buffer goes in whole and in its own case, so the lattice still sees
    // its real length rather than a cut copy.
    const int built = BuildMorphLattice(text.size() < sizeof lower ? lower : text.c_str(), w, tokenValue);
    // Candidates are collected and sorted even when the lattice reports failure, so callers should
    // check both results.
    const int got = CollectWordCandidates(w, index);
    if (collected) *collected = got;
    SortWordCandidates(w, index);
    return built;
}

std::vector<std::string> CandidateTags(const AnalysisWorkspace* w, int index, bool withLemma) {
    std::vector<std::string> tags;
    const CandidateList& list = w->candidates[index];
    for (int i = 0; i < list.count; ++i) {
        const WordCandidate& c = list.items[i];
        // An index outside the name table becomes "?", which keeps one string per candidate.
        std::string tag = c.tag >= 0 && c.tag < kPosTagCount ? PosTagNames[c.tag] : "?";
        if (withLemma) tag += "/" + std::string(c.lexicalForm);
        tags.push_back(tag);
    }
    return tags;
}

std::vector<std::vector<int>> NodePaths(const MorphNode& node) {
    std::vector<std::vector<int>> paths;
    // A path starting with -1 ends the list, and -1 inside a path ends that path: {0, 2, -1}, {-1}
    // gives one path, 0 and 2. The capacity tests stop the loops when no -1 is found.
    for (int k = 0; k < kNodePathCapacity && node.paths[k][0] != -1; ++k) {
        std::vector<int> path;
        for (int i = 0; i < kNodePathLength && node.paths[k][i] != -1; ++i) path.push_back(node.paths[k][i]);
        paths.push_back(path);
    }
    return paths;
}

std::string DescribeLattice(const AnalysisWorkspace* w) {
    std::string out;
    for (int i = 0; i < w->nodeCount; ++i) {
        const MorphNode& n = w->nodes[i];
        out += std::to_string(i) + ": " + std::to_string(n.start) + "-" + std::to_string(n.end) + " " +
               (n.tag >= 0 && n.tag < kPosTagCount ? PosTagNames[n.tag] : "?") + " type " +
               std::to_string(n.morphType) + " class " + std::to_string(n.connClass) + "\n";
    }
    return out;
}

}  // namespace qxtest
