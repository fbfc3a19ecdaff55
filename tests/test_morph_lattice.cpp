// The word lattice: the connection rules one by one, the linking of nodes and their
// paths with the caps on paths, and lattices of words that need no lexicon (the
// one-letter words, punctuation, limits).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "analysis/ending_table.h"
#include "analysis/morph_lattice.h"
#include "analysis/morph_tags.h"
#include "analysis/word_candidates.h"
#include "analysis/lexicon.h"
#include "lattice_support.h"
#include "morph_lexicon.h"
#include "test_support.h"

namespace {

using qxtest::AnalyseWord;
using qxtest::CandidateTags;
using qxtest::DescribeLattice;
using qxtest::NodePaths;

MorphNode Node(int tag, int type, int connClass, int end, int formCode = 0) {
    MorphNode n;
    std::memset(&n, 0, sizeof n);
    n.tag = static_cast<int16_t>(tag);
    n.morphType = static_cast<int16_t>(type);
    n.connClass = static_cast<int16_t>(connClass);
    n.start = static_cast<int16_t>(end > 0 ? end - 1 : 0);
    n.end = static_cast<int16_t>(end);
    n.formCode = static_cast<int16_t>(formCode);
    return n;
}

TEST(CheckMorphConnection, TheTenRulesInOrder) {
    const MorphNode start = Node(kTagINI, 0, 0, 0);
    const MorphNode punct = Node(kTagS, 0, 0, 2);
    struct Case {
        const char* what;
        MorphNode p;
        int tag, type, connClass, formCode, start;
        const char* text;
        bool accept;
        int outTag, outMorphTag, outPosition, outKey;
        const char* outForm;
    };
    const Case cases[] = {
        // 1: neighbours only, before the class rule.
        {"not adjacent", Node(kTagV, 5, 8, 2), kTagV, 4, 8, 0, 3, "a", false, 0, 0, 0, 0, ""},
        {"type 1 need not be adjacent", Node(kTagAV, 6, 1, 2), kTagPD, 1, 0, 0, 5, "x", true, 0, 84, 0, 2, ""},
        // 2: type-1 morphemes.
        {"after an ending of its form", Node(kTagV, 4, 8, 3, 51), kTagPD, 1, 0, 51, 3, "-lo", true, 0, 0, 0, 0, ""},
        {"after an ending of another form", Node(kTagV, 4, 8, 3, 50), kTagPD, 1, 0, 51, 3, "-lo", false, 0, 0, 0, 0, ""},
        {"form match but not adjacent", Node(kTagV, 4, 8, 2, 51), kTagPD, 1, 0, 51, 3, "-lo", false, 0, 0, 0, 0, ""},
        {"after a word whose class may end", Node(kTagV, 6, 78, 3), kTagPD, 1, 0, 0, 3, "x", true, 0, 54, 1, 9, ""},
        {"after a word, form differs", Node(kTagV, 6, 78, 3), kTagPD, 1, 0, 51, 3, "x", false, 0, 0, 0, 0, ""},
        // 3: the same class.
        {"stem + ending", Node(kTagV, 5, 8, 3), kTagV, 4, 8, 0, 3, "a", true, 0, 0, 0, 0, ""},
        {"word + ending", Node(kTagN, 6, 180, 4), kTagN, 4, 180, 0, 4, "s", true, 0, 0, 0, 0, ""},
        {"word + word", Node(kTagN, 6, 180, 4), kTagN, 6, 180, 0, 4, "s", false, 0, 0, 0, 0, ""},
        {"ending + ending", Node(kTagN, 4, 180, 4), kTagN, 4, 180, 0, 4, "s", false, 0, 0, 0, 0, ""},
        {"ending + word", Node(kTagN, 4, 180, 4), kTagN, 6, 180, 0, 4, "s", false, 0, 0, 0, 0, ""},
        // 4: stems and words begin a word or follow punctuation.
        {"start + stem", start, kTagV, 5, 8, 0, 0, "cas", true, 0, 0, 0, 0, ""},
        {"start + word", start, kTagN, 6, 180, 0, 0, "casa", true, 0, 0, 0, 0, ""},
        {"punctuation + word", punct, kTagN, 6, 180, 0, 2, "casa", true, 0, 0, 0, 0, ""},
        // 5: a word of the stem's tag after a stem.
        {"stem + word of its tag", Node(kTagV, 5, 8, 3), kTagV, 6, 100, 0, 3, "a", true, 0, 0, 0, 0, ""},
        {"stem + word of form 55", Node(kTagV, 5, 8, 3), kTagV, 6, 100, 55, 3, "a", false, 0, 0, 0, 0, ""},
        {"stem + word of another tag", Node(kTagV, 5, 8, 3), kTagN, 6, 243, 0, 3, "a", false, 0, 0, 0, 0, ""},
        // 6: the end node or punctuation.
        {"word + end", Node(kTagN, 6, 180, 4), kTagFIN, 0, 0, 0, 4, "", true, 0, 20, 0, 1, ""},
        {"type 3 + punctuation", Node(kTagN, 3, 180, 4), kTagS, 0, 0, 0, 4, "-", true, 0, 20, 0, 1, ""},
        {"word of a class without ending rule + end", Node(kTagV, 6, 100, 1), kTagFIN, 0, 0, 0, 1, "", false, 0, 0,
         0, 0, ""},
        {"ending + end", Node(kTagAT, 4, 264, 1), kTagFIN, 0, 0, 0, 1, "", true, 0, 0, 0, 0, ""},
        {"type 1 + punctuation", Node(kTagPD, 1, 0, 3), kTagS, 0, 0, 0, 3, "-", true, 0, 0, 0, 0, ""},
        // 7: an ending at the start takes a stem rule's reading.
        {"start + article ending", start, kTagAT, 4, 264, 0, 0, "a", true, kTagAT, 3, 1, 0, ""},
        {"start + verb ending of ser", start, kTagV, 4, 60, 0, 0, "\xE9", true, kTagV, 212, 0, 0, "ser"},
        {"punctuation + preposition ending", punct, kTagAP, 4, 177, 0, 2, "a", true, kTagAP, 2, 0, 0, ""},
        {"start + ending without stem rule", start, kTagV, 4, 8, 0, 0, "a", false, 0, 0, 0, 0, ""},
        // 8: an ending of a stem rule's class after a stem of the rule's tag.
        {"verb stem + ser ending", Node(kTagV, 5, 8, 3), kTagV, 4, 60, 0, 3, "\xE9", true, 0, 212, 0, 0, "ser"},
        {"verb stem + untagged ending", Node(kTagV, 5, 8, 3), 0, 4, 60, 0, 3, "\xE9", true, 0, 212, 0, 0, "ser"},
        {"pronoun stem + demonstrative ending", Node(kTagPD, 5, 270, 3), kTagPD, 4, 269, 0, 3, "a", true, 0, 143, 1, 0,
         ""},
        {"noun stem + verb rule", Node(kTagN, 5, 240, 3), kTagN, 4, 60, 0, 3, "\xE9", false, 0, 0, 0, 0, ""},
        {"ending of another tag", Node(kTagV, 5, 8, 3), kTagN, 4, 60, 0, 3, "\xE9", false, 0, 0, 0, 0, ""},
        // 9: a stem whose class may end a word.
        {"stem + end", Node(kTagN, 5, 180, 3), kTagFIN, 0, 0, 0, 3, "", true, 0, 0, 0, 0, ""},
        {"stem of another class + end", Node(kTagV, 5, 8, 3), kTagFIN, 0, 0, 0, 3, "", false, 0, 0, 0, 0, ""},
        // 10.
        {"start + end", start, kTagFIN, 0, 0, 0, 0, "", false, 0, 0, 0, 0, ""},
        {"start + punctuation", start, kTagS, 0, 0, 0, 0, "-", false, 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectionOutputs out = {};
        EXPECT_EQ(CheckMorphConnection(c.p, c.tag, c.type, c.connClass, c.formCode, c.start, c.text, &out), c.accept);
        EXPECT_EQ(out.tag, c.outTag);
        EXPECT_EQ(out.morphTag, c.outMorphTag);
        EXPECT_EQ(out.stressPosition, c.outPosition);
        EXPECT_EQ(out.stressKey, c.outKey);
        EXPECT_STREQ(out.form, c.outForm);
    }
}

// A lattice written by hand: node 0 the start node, then nodes placed and linked one
// by one as the builder does.
struct HandLattice {
    qxtest::Workspace w = qxtest::NewWorkspace();
    HandLattice() {
        w->nodes[0].tag = kTagINI;
        w->nodes[0].paths[0][0] = 0;
        w->nodes[0].paths[0][1] = -1;
        w->nodes[0].paths[1][0] = -1;
        w->nodeCount = 1;
    }
    // Places and links a node; keeps it when linked. Returns the link's result.
    int Add(int start, int end, int tag, int type, int connClass, int stressPosition = 0, int stressKey = 0,
            int* linked = nullptr) {
        SetMorphNode(w.get(), start, end, tag, type, connClass, 0, 0, "", stressPosition, stressKey, "");
        int l = 0;
        const int r = LinkMorphNode(w.get(), tag, type, connClass, 0, start, "", &l);
        if (l) ++w->nodeCount;
        if (linked) *linked = l;
        return r;
    }
};

TEST(LinkMorphNode, StressOutputsGoToTheNodeOrItsPredecessor) {
    HandLattice h;
    // A stem's stress key moves the stress of the ending that follows it.
    ASSERT_EQ(h.Add(0, 3, kTagV, 5, 8, 0, 2), 1);
    ASSERT_EQ(h.Add(3, 4, kTagV, 4, 8, 1, 9), 1);
    EXPECT_EQ(h.w->nodes[2].stressPosition, 3);
    EXPECT_EQ(h.w->nodes[2].stressKey, 9);
    // A rule's stress position replaces the node's and keeps its key as the second key.
    ASSERT_EQ(h.Add(0, 1, kTagAT, 4, 264, 0, 5), 1);
    EXPECT_EQ(h.w->nodes[3].stressPosition, 1);
    EXPECT_EQ(h.w->nodes[3].stressKey, 0);
    EXPECT_EQ(h.w->nodes[3].stressKey2, 5);
    EXPECT_EQ(h.w->nodes[3].ruleMorphTag, 3);
    // A rule's stress key without a position goes to the predecessor: the end node
    // after a complete word of class 266.
    HandLattice e;
    ASSERT_EQ(e.Add(0, 1, kTagC, 6, 266), 1);
    ASSERT_EQ(e.Add(1, 1, kTagFIN, 0, 0), 1);
    EXPECT_EQ(e.w->nodes[1].stressKey2, 1);
    EXPECT_EQ(e.w->nodes[2].ruleMorphTag, 84);
}

TEST(LinkMorphNode, UntaggedNodeTakesTheRuleTag) {
    HandLattice h;
    SetMorphNode(h.w.get(), 0, 1, 0, 4, 264, 20, 0, "", 0, 0, "");
    int linked = 0;
    ASSERT_EQ(LinkMorphNode(h.w.get(), 0, 4, 264, 0, 0, "a", &linked), 1);
    EXPECT_EQ(linked, 1);
    EXPECT_EQ(h.w->nodes[1].tag, kTagAT);
}

TEST(LinkMorphNode, PathTooLongLeavesWholePathsOnly) {
    // Node 1 holds a short path and then one of 30 nodes, which cannot be extended.
    HandLattice h;
    ASSERT_EQ(h.Add(0, 3, kTagV, 5, 8), 1);
    int16_t* longPath = h.w->nodes[1].paths[1];
    for (int i = 0; i < 30; ++i) longPath[i] = static_cast<int16_t>(i == 29 ? 1 : 0);
    longPath[30] = -1;
    h.w->nodes[1].paths[2][0] = -1;
    int linked = 0;
    EXPECT_EQ(h.Add(3, 4, kTagV, 4, 8, 0, 0, &linked), -1);
    EXPECT_EQ(linked, 1);
    const MorphNode& n = h.w->nodes[2];
    EXPECT_EQ(NodePaths(n), (std::vector<std::vector<int>>{{0, 1, 2}}));
    EXPECT_EQ(n.paths[1][0], -1);
    // A path of 29 nodes still takes the new node and its terminator.
    HandLattice g;
    ASSERT_EQ(g.Add(0, 3, kTagV, 5, 8), 1);
    for (int i = 0; i < 29; ++i) g.w->nodes[1].paths[0][i] = static_cast<int16_t>(i == 28 ? 1 : 0);
    g.w->nodes[1].paths[0][29] = -1;
    EXPECT_EQ(g.Add(3, 4, kTagV, 4, 8), 1);
    ASSERT_EQ(NodePaths(g.w->nodes[2]).size(), 1u);
    EXPECT_EQ(NodePaths(g.w->nodes[2])[0].size(), 30u);
    EXPECT_EQ(g.w->nodes[2].paths[0][30], -1);
}

TEST(BuildMorphLattice, OneLetterWords) {
    auto w = qxtest::NewWorkspace();
    struct Reading {
        const char* tag;
        int gender, number;
        int feature;  // a feature code the reading carries, -1 none
        const char* lemma;
    };
    struct Case {
        const char* word;
        std::vector<Reading> readings;
    };
    const Case cases[] = {
        {"a", {{"AT", 2, 1, 30, ""}, {"PD", 2, 1, 20, ""}, {"AP", 0, 0, -1, ""}}},
        {"A", {{"AT", 2, 1, 30, ""}, {"PD", 2, 1, 20, ""}, {"AP", 0, 0, -1, ""}}},
        {"o", {{"AT", 1, 1, 30, ""}, {"PD", 1, 1, 20, ""}}},
        {"e", {{"C", 0, 0, 0, "e"}}},
        {"\xE9", {{"V", 0, 1, 51, "ser"}}},
        {"\xE0", {{"AP", 2, 1, -1, ""}}},
        {"\xF4", {{"I", 0, 0, -1, "\xF4"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        ASSERT_EQ(AnalyseWord(w.get(), 0, c.word), 1);
        const CandidateList& list = w->candidates[0];
        ASSERT_EQ(list.count, static_cast<int>(c.readings.size())) << DescribeLattice(w.get());
        for (int i = 0; i < list.count; ++i) {
            SCOPED_TRACE(i);
            const WordCandidate& k = list.items[i];
            const Reading& r = c.readings[i];
            EXPECT_STREQ(PosTagNames[k.tag], r.tag);
            EXPECT_EQ(k.features.bytes[8], r.gender);
            EXPECT_EQ(k.features.bytes[9], r.number);
            if (r.feature >= 0) {
                EXPECT_TRUE(TestFeatureCode(&k.features, r.feature));
            }
            EXPECT_STREQ(k.lexicalForm, r.lemma);
            // Start node, the letter, the end node; the letter ending counts twice.
            EXPECT_EQ(k.morphCount, 4);
            const MorphNode& node = w->nodes[k.firstNode];
            EXPECT_EQ(node.start, 0);
            EXPECT_EQ(node.end, 1);
        }
    }
    // "é" is the auxiliary ser in the present, third person singular.
    ASSERT_EQ(AnalyseWord(w.get(), 0, "\xE9"), 1);
    const MorphFeatureSet& f = w->candidates[0].items[0].features;
    for (int code : {51, 90, 101, 70, 82}) EXPECT_TRUE(TestFeatureCode(&f, code)) << code;
}

TEST(BuildMorphLattice, WordLimits) {
    auto w = qxtest::NewWorkspace();
    // No rule joins the start node to the end node.
    EXPECT_EQ(AnalyseWord(w.get(), 0, ""), 1);
    EXPECT_EQ(w->nodeCount, 1);
    EXPECT_EQ(CandidateTags(w.get(), 0), (std::vector<std::string>{"UK"}));
    const std::string word29 = "anticonstitucionalissimamente";
    ASSERT_EQ(word29.size(), 29u);
    EXPECT_EQ(AnalyseWord(w.get(), 0, word29), 1);
    EXPECT_GT(w->nodeCount, 1);
    EXPECT_EQ(AnalyseWord(w.get(), 0, word29 + "s"), -1);
    EXPECT_EQ(w->nodeCount, 1);
    EXPECT_EQ(w->nodes[0].tag, kTagINI);
    EXPECT_EQ(NodePaths(w->nodes[0]), (std::vector<std::vector<int>>{{0}}));
    // The nodes of the longer word before are cleared.
    for (int i = 1; i < kLatticeNodeCapacity; ++i) ASSERT_EQ(w->nodes[i].tag, 0) << i;
    EXPECT_EQ(BuildMorphLattice(nullptr, w.get(), 0), 1);
    EXPECT_EQ(w->nodeCount, 1);
}

TEST(BuildMorphLattice, LettersWithoutRowsAddNothing) {
    auto w = qxtest::NewWorkspace();
    for (const char* word : {"u", "q", "j", "\xE7", "\xFA", "k", "w", "1", "\xE2"}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(AnalyseWord(w.get(), 0, word), 1);
        EXPECT_EQ(w->nodeCount, 1);
        EXPECT_EQ(CandidateTags(w.get(), 0), (std::vector<std::string>{"UK"}));
    }
    // Only the rows of the letters around it: "u" cuts every path.
    EXPECT_EQ(AnalyseWord(w.get(), 0, "aua"), 1);
    EXPECT_EQ(CandidateTags(w.get(), 0), (std::vector<std::string>{"UK"}));
}

TEST(BuildMorphLattice, PunctuationAndUnknownStretches) {
    auto w = qxtest::NewWorkspace();
    struct Node {
        int start, end, tag;
        std::vector<std::vector<int>> paths;
    };
    struct Case {
        const char* word;
        std::vector<Node> nodes;  // the nodes from index 1
    };
    const Case cases[] = {
        // The mark cannot follow the letter noun "z": the stretch before it is placed
        // first, and the mark after it.
        {"zzz.", {{0, 1, kTagN, {{0, 1}}}, {0, 3, kTagUK, {{0, 2}}}, {3, 4, kTagS, {{0, 2, 3}}}}},
        // A stretch begins after the last hyphen at least two bytes before the mark.
        {"zz-zz.",
         {{0, 1, kTagN, {{0, 1}}},
          {0, 2, kTagUK, {{0, 2}}},
          {2, 3, kTagS, {{0, 2, 3}}},
          {3, 4, kTagN, {{0, 2, 3, 4}}},
          {3, 5, kTagUK, {{0, 2, 3, 5}}},
          {5, 6, kTagS, {{0, 2, 3, 5, 6}}}}},
        // A mark at the start links to nothing: its stretch would begin at -1.
        {".zz", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        ASSERT_EQ(AnalyseWord(w.get(), 0, c.word), 1);
        ASSERT_EQ(w->nodeCount, static_cast<int>(c.nodes.size()) + 1) << DescribeLattice(w.get());
        for (size_t i = 0; i < c.nodes.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const MorphNode& n = w->nodes[i + 1];
            EXPECT_EQ(n.start, c.nodes[i].start);
            EXPECT_EQ(n.end, c.nodes[i].end);
            EXPECT_EQ(n.tag, c.nodes[i].tag);
            EXPECT_EQ(NodePaths(n), c.nodes[i].paths);
        }
    }
    // A mark that follows an analysed part directly needs no stretch.
    ASSERT_EQ(AnalyseWord(w.get(), 0, "a,o"), 1);
    for (int i = 1; i < w->nodeCount; ++i) EXPECT_NE(w->nodes[i].tag, kTagUK) << DescribeLattice(w.get());
    EXPECT_EQ(w->candidates[0].count, 6);
}

TEST(BuildMorphLattice, ThirtyPathsAtMost) {
    auto w = qxtest::NewWorkspace();
    // Three readings of each "a" between hyphens: 81 paths would reach the end.
    ASSERT_EQ(AnalyseWord(w.get(), 0, "a-a-a-a"), 1);
    const MorphNode& end = w->nodes[w->nodeCount - 1];
    ASSERT_EQ(end.tag, kTagFIN);
    const auto paths = NodePaths(end);
    ASSERT_EQ(paths.size(), 30u);
    // The first predecessor's 27 paths, then the second's first 3; the third
    // predecessor is not examined.
    const int first = paths[0][paths[0].size() - 2];
    const int second = paths[27][paths[27].size() - 2];
    EXPECT_LT(first, second);
    for (size_t k = 0; k < paths.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(paths[k].front(), 0);
        EXPECT_EQ(paths[k].back(), w->nodeCount - 1);
        EXPECT_EQ(paths[k][paths[k].size() - 2], k < 27 ? first : second);
    }
    EXPECT_EQ(w->candidates[0].count, 30);
}

TEST(BuildMorphLattice, PathsOfThirtyNodesFailTheWord) {
    auto w = qxtest::NewWorkspace();
    // Fourteen hyphens between fifteen letters: the start node and 29 one-byte nodes
    // fill a path, and the end node cannot be added to it.
    std::string word = "a";
    for (int i = 0; i < 14; ++i) word += "-a";
    ASSERT_EQ(word.size(), 29u);
    EXPECT_EQ(AnalyseWord(w.get(), 0, word), -1);
    for (int i = 0; i <= w->nodeCount && i < kLatticeNodeCapacity; ++i) {
        for (const auto& path : NodePaths(w->nodes[i])) ASSERT_LE(path.size(), 30u) << i;
    }
    // Two letters fewer fit.
    EXPECT_EQ(AnalyseWord(w.get(), 0, word.substr(0, 27)), 1);
    EXPECT_EQ(w->nodes[w->nodeCount - 1].tag, kTagFIN);
}

}  // namespace

namespace {

class LatticeOnLexicon : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(qxtest::LoadMorphologyLexicon(dir_.path())); }
    void TearDown() override { FreeFtaTextAnalDic(); }
    qxtest::TempDir dir_;
    qxtest::Workspace w_ = qxtest::NewWorkspace();
};

TEST_F(LatticeOnLexicon, AnalysesOfOneSubstringInFieldOrder) {
    ASSERT_EQ(AnalyseWord(w_.get(), 0, "vale"), 1);
    std::vector<int> tags;
    for (int i = 1; i < w_->nodeCount; ++i)
        if (w_->nodes[i].start == 0 && w_->nodes[i].end == 4) tags.push_back(w_->nodes[i].tag);
    EXPECT_EQ(tags, (std::vector<int>{kTagN, kTagV, kTagI}));
    EXPECT_EQ(CandidateTags(w_.get(), 0, true), (std::vector<std::string>{"N/vale", "V/valer", "I/vale"}));
}

TEST_F(LatticeOnLexicon, NumberWordKeepsItsNumeralWholeWords) {
    struct Case {
        const char* word;
        int tokenValue;
        std::vector<std::string> tags;
    };
    const Case cases[] = {
        {"sete", 0, {"NU", "V"}},
        {"sete", 1, {"NU"}},
        {"um", 0, {"NU", "AT", "PD"}},
        {"um", 1, {"NU"}},
        // Only whole-word analyses are dropped: stems and endings stay.
        {"casa", 1, {"V", "V"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " " + std::to_string(c.tokenValue));
        ASSERT_EQ(AnalyseWord(w_.get(), 0, c.word, c.tokenValue), 1);
        EXPECT_EQ(CandidateTags(w_.get(), 0), c.tags);
    }
}

TEST_F(LatticeOnLexicon, LetterMarksAndTheEntryOfTheNode) {
    ASSERT_EQ(AnalyseWord(w_.get(), 0, "Vice-Versa"), 1);
    ASSERT_EQ(CandidateTags(w_.get(), 0, true), (std::vector<std::string>{"AV/vice-versa"}));
    const WordCandidate& c = w_->candidates[0].items[0];
    EXPECT_STREQ(c.morphMarks, "s000-s0000");
    EXPECT_STREQ(w_->nodes[c.firstNode].letterMarks, "s000-s0000");
    EXPECT_EQ(c.stemLength, 10);
}

// Analyses of the lexicon that break the rules of their field: each is skipped and
// the next one of the entry still counts.
TEST(LatticeEntries, FieldsThatGiveNoNode) {
    auto field = [](std::vector<uint8_t> content) {
        content.insert(content.begin(), 'L');
        content.push_back(255);
        return content;
    };
    // Noun (6), type 6, class 180, morph tag 87, then form, position and key 0.
    const std::vector<uint8_t> good = field({6, 6, 0x81, 0x34, 87, 128, 128, 128});
    std::vector<uint8_t> longForm = {6, 6, 0x81, 0x34, 87, 128, 128, 128, ' '};
    while (longForm.size() < 30) longForm.push_back('x');
    std::vector<uint8_t> nearlyLong = longForm;
    nearlyLong.pop_back();
    struct Case {
        const char* what;
        std::vector<uint8_t> first;
        int nodes;  // nodes over the whole word
    };
    const Case cases[] = {
        {"content of 30 bytes", field(longForm), 1},
        {"content of 29 bytes", field(nearlyLong), 2},
        {"tag outside the table", field({20, 6, 0x81, 0x34, 87, 128, 128, 128}), 1},
        {"numbers cut short", field({6, 6}), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> content = c.first;
        content.insert(content.end(), good.begin(), good.end());
        qxtest::TempDir dir;
        const qxtest::FileSet files = qxtest::LexiconFileSet({{"xq", content}}, {}, false);
        ASSERT_FALSE(files.empty());
        ASSERT_TRUE(qxtest::MountFiles(dir, files));
        ASSERT_EQ(LoadFtaTextAnalDic((dir.path() + "data-common/dict-xlu").c_str()), 1);
        auto w = qxtest::NewWorkspace();
        ASSERT_EQ(AnalyseWord(w.get(), 0, "xq"), 1);
        int nodes = 0;
        for (int i = 1; i < w->nodeCount; ++i) nodes += w->nodes[i].start == 0 && w->nodes[i].end == 2;
        EXPECT_EQ(nodes, c.nodes) << DescribeLattice(w.get());
        FreeFtaTextAnalDic();
    }
}

}  // namespace
