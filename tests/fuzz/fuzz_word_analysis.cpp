// The word analysis over words from the input: lattice, candidates, their order and
// the disambiguation rules, on the morphology test lexicon.
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "analysis/analysis_workspace.h"
#include "analysis/disamb_rules.h"
#include "analysis/lexicon.h"
#include "analysis/morph_lattice.h"
#include "analysis/string_utils.h"
#include "analysis/word_candidates.h"
#include "fuzz/fuzz_harness.h"
#include "morph_lexicon.h"

namespace qxfuzz {

namespace {

constexpr size_t kWordBytes = 40;

// The morphology lexicon as the main lexicon; loaded again when another harness of
// the process has loaded a dictionary of its own since.
bool EnsureMorphologyLexicon() {
    static const uint8_t* loadedImage = nullptr;
    if (TextAnalDic.ready && TextAnalDic.paramsImage == loadedImage) return true;
    const std::string dir = ScratchDir() + "word_analysis/";
    mkdir(dir.c_str(), 0700);
    FreeFtaTextAnalDic();
    if (!qxtest::LoadMorphologyLexicon(dir)) return false;
    loadedImage = TextAnalDic.paramsImage;
    return true;
}

struct InputWord {
    std::string text;
    int tokenValue;
};

// Words are the runs of bytes above space, at most 40 bytes (the rest of a longer run
// is dropped) and at most 100 of them; a word after a tab comes from a number reader.
std::vector<InputWord> SplitWords(const uint8_t* data, size_t size) {
    std::vector<InputWord> words;
    size_t i = 0;
    while (i < size && words.size() < static_cast<size_t>(kAnalysisWordCapacity)) {
        bool number = false;
        while (i < size && data[i] <= ' ') number = data[i++] == '\t';
        if (i >= size) break;
        InputWord w{std::string(), number ? 1 : 0};
        while (i < size && data[i] > ' ') {
            if (w.text.size() < kWordBytes) w.text.push_back(static_cast<char>(data[i]));
            ++i;
        }
        words.push_back(w);
    }
    return words;
}

bool Terminated(const char* text, size_t size) { return std::memchr(text, 0, size) != nullptr; }

// Node 0 is the start node; every node's paths are whole (a -1 within 31 entries),
// at most 30, begin at the start node, end with the node and name only nodes of the
// lattice, each after the one before it.
bool LatticeFits(const AnalysisWorkspace& w) {
    if (w.nodeCount < 1 || w.nodeCount > kLatticeNodeCapacity) return false;
    if (w.nodes[0].tag != kTagINI) return false;
    for (int n = 0; n < w.nodeCount; ++n) {
        const MorphNode& node = w.nodes[n];
        int paths = 0;
        for (; paths < kNodePathCapacity && node.paths[paths][0] != -1; ++paths) {
            const int16_t* path = node.paths[paths];
            int length = 0;
            while (length < kNodePathLength && path[length] != -1) {
                if (path[length] < 0 || path[length] >= w.nodeCount) return false;
                if (length > 0 && path[length] <= path[length - 1]) return false;
                ++length;
            }
            if (length == kNodePathLength || path[0] != 0 || path[length - 1] != n) return false;
        }
        if (!Terminated(node.lexicalForm, kWordTextSize) || !Terminated(node.vowelMarks, kWordTextSize) ||
            !Terminated(node.letterMarks, kWordTextSize))
            return false;
    }
    return true;
}

bool Before(const WordCandidate& a, const WordCandidate& b) {
    if (a.morphCount != b.morphCount) return a.morphCount < b.morphCount;
    if (a.stemLength != b.stemLength) return a.stemLength > b.stemLength;
    return a.firstNode < b.firstNode;
}

bool CandidatesFit(const CandidateList& list, int length) {
    if (list.count < 1 || list.count > kCandidateCapacity) return false;
    for (int i = 0; i < list.count; ++i) {
        const WordCandidate& c = list.items[i];
        if (c.tag < 0 || c.tag >= kPosTagCount || c.decision != 0) return false;
        for (const char* marks : {c.morphMarks, c.stressMarks, c.lexicalForm, c.vowelMarks})
            if (!Terminated(marks, kWordTextSize)) return false;
        if (!Terminated(c.zeroMarks, kWordTextSize + 1)) return false;
        if (c.tag != kTagUK && static_cast<int>(std::strlen(c.stressMarks)) != length) return false;
    }
    return true;
}

}  // namespace

bool FuzzWordAnalysis(const uint8_t* data, size_t size) {
    if (!EnsureMorphologyLexicon()) return false;
    static AnalysisWorkspace* const w = AllocAnalysisBuf();
    if (!w) return false;
    const std::vector<InputWord> words = SplitWords(data, size);
    std::memset(w->words, 0, sizeof w->words);
    std::memset(w->candidates, 0, sizeof w->candidates);
    w->wordCount = static_cast<int16_t>(words.size());
    for (size_t i = 0; i < words.size(); ++i)
        std::strncpy(w->words[i].text, words[i].text.c_str(), kWordTextSize - 1);
    for (size_t i = 0; i < words.size(); ++i) {
        const int index = static_cast<int>(i);
        char lower[kWordBytes + 1] = {};
        ToLowerCopy(lower, words[i].text.c_str());
        const int built = BuildMorphLattice(lower, w, words[i].tokenValue);
        if (!LatticeFits(*w)) return false;
        // A word of 30 bytes or more, a full lattice or a path too long ends the
        // analysis of this and every later word.
        if (built != 1) {
            if (built != -1) return false;
            break;
        }
        if (CollectWordCandidates(w, index) != 1) return false;
        if (SortWordCandidates(w, index) != 1) return false;
        if (!CandidatesFit(w->candidates[index], static_cast<int>(std::strlen(w->words[i].text)))) return false;
        for (int k = 1; k < w->candidates[index].count; ++k)
            if (Before(w->candidates[index].items[k], w->candidates[index].items[k - 1])) return false;
    }
    if (ApplyDisambRules(w) != 1) return false;
    for (int i = 0; i < w->wordCount; ++i) {
        if (w->words[i].tag >= kPosTagCount) return false;
        const CandidateList& list = w->candidates[i];
        if (list.count < 0 || list.count > kCandidateCapacity) return false;
        for (int k = 0; k < list.count; ++k)
            if (list.items[k].decision < -1 || list.items[k].decision > 1) return false;
        MorphFeatureSet features;
        char text[6][kWordTextSize + 1];
        const int tag = CopySelectedCandidate(&list, &features, text[0], text[1], text[2], text[3], text[4], text[5]);
        if (tag < 0 || tag >= kPosTagCount) return false;
    }
    return true;
}

}  // namespace qxfuzz
