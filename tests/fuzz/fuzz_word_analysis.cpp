// The word analysis over words from the input: lattice, candidates, their order and
// the disambiguation rules, then the token bridge (token lists of mixed kinds and
// free word strings) through the pronunciation, on the morphology test lexicon and
// the English test trees.
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "analysis/analysis_workspace.h"
#include "analysis/disamb_rules.h"
#include "analysis/lexicon.h"
#include "analysis/morph_lattice.h"
#include "analysis/phone_inventory.h"
#include "analysis/string_utils.h"
#include "analysis/token_bridge.h"
#include "analysis/word_candidates.h"
#include "english_support.h"
#include "fuzz/fuzz_harness.h"
#include "morph_lexicon.h"
#include "tpp/tpp_record.h"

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

// At most 64 bytes, each a phone or a marker.
bool ValidPhones(const char* phones, size_t field) {
    const size_t n = strnlen(phones, field);
    if (n > static_cast<size_t>(kPhoneStringMaxCodes)) return false;
    for (size_t k = 0; k < n; ++k)
        if (!IsPhoneStringByte(static_cast<uint8_t>(phones[k]))) return false;
    return true;
}

// Valid phones with one origin letter per byte.
bool PronouncedFits(const char* phones, const char* origin, size_t field) {
    return ValidPhones(phones, field) && strnlen(origin, field) == strnlen(phones, field);
}

// Class codes of the tokens: plain words and the kinds the pronunciation tells apart.
constexpr int kTokenKinds[] = {0, 10, 11, 22, 23, 24};
constexpr int kPhoneBlockKind = 24;

// One token per input word: the kind from its first byte, the boundary code from its
// last; a word of 30 bytes or more fills the text field without a terminator. A
// kind-24 token carries the word's bytes as its phones.
void FillTokens(TPP* tpp, const std::vector<InputWord>& words) {
    std::memset(tpp->tokens, 0, sizeof(TppToken) * kTppTokenCapacity);
    tpp->tokenCount = static_cast<int32_t>(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        TppToken& t = tpp->tokens[i];
        const std::string& text = words[i].text;
        std::memcpy(t.text, text.data(), text.size() < sizeof t.text ? text.size() : sizeof t.text);
        const auto first = static_cast<uint8_t>(text[0]);
        t.classCode = kTokenKinds[first % 6];
        t.boundary = static_cast<uint8_t>(text.back()) % 19;
        t.numberWord = static_cast<int16_t>(words[i].tokenValue);
        t.pause = -1;
        if (t.classCode == kPhoneBlockKind) {
            const size_t n = text.size() < static_cast<size_t>(kPhoneStringMaxCodes) ? text.size() : kPhoneStringMaxCodes;
            std::memcpy(t.phones, text.data(), n);
        }
    }
}

bool ZeroFeatures(const MorphFeatureSet& f) {
    for (uint8_t b : f.bytes)
        if (b) return false;
    return true;
}

using TokenList = std::vector<TppToken>;
TokenList Tokens(const TPP& tpp) { return {tpp.tokens, tpp.tokens + kTppTokenCapacity}; }

bool SameToken(const TppToken& a, const TppToken& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SamePhones(const TppToken& a, const TppToken& b) {
    return strnlen(a.phones, sizeof a.phones) == strnlen(b.phones, sizeof b.phones) &&
           std::memcmp(a.phones, b.phones, strnlen(a.phones, sizeof a.phones)) == 0;
}

// The tokens after TagTokenList on tokens first .. count-1, against the list before
// it: the analysed tokens have valid phones (a kind-24 token its own) with one origin
// letter per byte and keep their text and boundary code; every other token is as it
// was.
bool TokensFit(const TPP& tpp, int first, const TokenList& before) {
    for (int t = 0; t < kTppTokenCapacity; ++t) {
        const TppToken& token = tpp.tokens[t];
        const TppToken& old = before[static_cast<size_t>(t)];
        if (t < first || t >= tpp.tokenCount) {
            if (!SameToken(token, old)) return false;
            continue;
        }
        if (std::memcmp(token.text, old.text, sizeof token.text) != 0 || token.boundary != old.boundary ||
            token.classCode != old.classCode || token.tag >= kPosTagCount)
            return false;
        if (token.classCode == kPhoneBlockKind) {
            // Its own phones stay; the pronunciation gave it nothing.
            if (!SamePhones(token, old) || token.tag != 0 || token.origin[0] || token.functionWord != 0 ||
                !ZeroFeatures(token.features))
                return false;
            continue;
        }
        if (!PronouncedFits(token.phones, token.origin, sizeof token.phones)) return false;
        if (token.functionWord != 0 && token.functionWord != 1) return false;
    }
    return true;
}

// TagTokenList on the last n tokens (n from the input), TagWordString on the input as
// a string, and TagTokenList on the whole list again.
bool CheckTokenBridge(const uint8_t* data, size_t size, const std::vector<InputWord>& words) {
    static TPP* const tpp = CreateTppStruct();
    if (!tpp || !tpp->workspace) return false;
    FillTokens(tpp, words);
    const int count = tpp->tokenCount;
    const int n = size > 0 ? data[0] % 12 : 0;
    const int first = n == 0 || n >= count ? 0 : count - n;

    TokenList before = Tokens(*tpp);
    if (TagTokenList(tpp, n) != 1) return false;
    if (count > 0 && tpp->workspace->wordCount != count - first) return false;
    if (!TokensFit(*tpp, first, before)) return false;

    // The input as one string: every blank starts a word, at most 100 are taken.
    const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    before = Tokens(*tpp);
    if (TagWordString(tpp, text.c_str()) != 1) return false;
    const AnalysisWorkspace& w = *tpp->workspace;
    if (w.wordCount < 1 || w.wordCount > kAnalysisWordCapacity) return false;
    for (int i = 0; i < kTppTokenCapacity; ++i) {
        const TppToken& token = tpp->tokens[i];
        const TppToken& old = before[static_cast<size_t>(i)];
        if (i >= w.wordCount) {
            if (!SameToken(token, old)) return false;
            continue;
        }
        const WordRecord& word = w.words[i];
        if (!Terminated(word.text, kWordTextSize) || word.tag >= kPosTagCount || word.kind != 0) return false;
        if (!PronouncedFits(word.phones, word.origin, kPhoneStringSize)) return false;
        // Tag, features and origin letters go into the token; nothing else changes.
        if (token.tag != word.tag || std::strcmp(token.origin, word.origin) != 0 ||
            std::memcmp(&token.features, &word.features, sizeof word.features) != 0 || !SamePhones(token, old) ||
            token.boundary != old.boundary || token.functionWord != old.functionWord)
            return false;
    }

    before = Tokens(*tpp);
    if (TagTokenList(tpp, 0) != 1) return false;
    return TokensFit(*tpp, 0, before);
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
    const qxtest::EnglishTrees trees;
    if (!trees.loaded()) return false;
    return CheckTokenBridge(data, size, words);
}

}  // namespace qxfuzz
