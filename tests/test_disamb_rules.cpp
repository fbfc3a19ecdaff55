#include "analysis/disamb_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "analysis/analysis_workspace.h"
#include "analysis/morph_tags.h"

// Sentences are written as words separated by blanks, each "text:readings", the
// readings of the candidate list in order, separated by commas; a reading is a tag
// name with "+FEATURE" parts, and "=1" or "=x" for a candidate already chosen or
// rejected ("w:" is a word with an empty list, ":N" a word with an empty text).
// Decisions are written back one string per word: a character per candidate, '.'
// open, '1' chosen, 'x' rejected, and "_" for an empty list.

namespace {

struct Name {
    const char* name;
    int value;
};
const Name kTagNames[] = {{"AJ", kTagAJ}, {"AV", kTagAV}, {"AT", kTagAT}, {"C", kTagC},   {"I", kTagI},
                          {"N", kTagN},   {"NU", kTagNU}, {"U", kTagU},   {"AP", kTagAP}, {"PD", kTagPD},
                          {"V", kTagV},   {"R", kTagR},   {"UK", kTagUK}};
const Name kFeatureNames[] = {{"COR", kFeatureCOR},
                              {"SUB", kFeatureSUB},
                              {"DEMONSTRATIVE", kFeatureDEMONSTRATIVE},
                              {"INDEFINITE", kFeatureINDEFINITE},
                              {"POSSESSIVE", kFeaturePOSSESSIVE},
                              {"RELINTR", kFeatureRELINTR},
                              {"PERFLEX", kFeaturePERFLEX},
                              {"AUX", kFeatureAUX},
                              {"IND", kFeatureIND},
                              {"INF", kFeatureINF},
                              {"PART", kFeaturePART},
                              {"M", 60},
                              {"PLU", 71}};

int Lookup(const Name* table, size_t count, const std::string& name) {
    for (size_t i = 0; i < count; ++i) {
        if (name == table[i].name) return table[i].value;
    }
    ADD_FAILURE() << "unknown name in a test sentence: " << name;
    return 0;
}

std::string TagName(int tag) {
    for (const Name& n : kTagNames) {
        if (n.value == tag) return n.name;
    }
    return tag == 0 ? "-" : std::to_string(tag);
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

struct WorkspaceDeleter {
    void operator()(AnalysisWorkspace* workspace) const { FreeAnalysisBuf(workspace); }
};
using WorkspacePtr = std::unique_ptr<AnalysisWorkspace, WorkspaceDeleter>;

WorkspacePtr NewWorkspace() {
    WorkspacePtr workspace(AllocAnalysisBuf());
    EXPECT_NE(workspace, nullptr);
    return workspace;
}

void SetReading(WordCandidate* candidate, const std::string& text) {
    std::memset(candidate, 0, sizeof *candidate);
    std::string body = text;
    size_t mark = text.find('=');
    if (mark != std::string::npos) {
        body = text.substr(0, mark);
        candidate->decision = text.substr(mark + 1) == "1" ? kDecisionChosen : kDecisionRejected;
    }
    std::vector<std::string> parts = Split(body, '+');
    candidate->tag = static_cast<int16_t>(Lookup(kTagNames, std::size(kTagNames), parts[0]));
    for (size_t p = 1; p < parts.size(); ++p) {
        SetFeatureCode(&candidate->features, Lookup(kFeatureNames, std::size(kFeatureNames), parts[p]));
    }
}

void LoadSentence(AnalysisWorkspace* workspace, const std::string& sentence) {
    workspace->wordCount = 0;
    std::memset(workspace->words, 0, sizeof workspace->words);
    std::memset(workspace->candidates, 0, sizeof workspace->candidates);
    for (const std::string& token : Split(sentence, ' ')) {
        size_t colon = token.find(':');
        ASSERT_NE(colon, std::string::npos) << token;
        ASSERT_LT(workspace->wordCount, kAnalysisWordCapacity);
        int w = workspace->wordCount++;
        std::string text = token.substr(0, colon);
        ASSERT_LT(text.size(), sizeof workspace->words[w].text);
        std::memcpy(workspace->words[w].text, text.c_str(), text.size() + 1);
        std::string readings = token.substr(colon + 1);
        CandidateList& list = workspace->candidates[w];
        if (readings.empty()) continue;
        for (const std::string& reading : Split(readings, ',')) {
            ASSERT_LT(list.count, kCandidateCapacity);
            SetReading(&list.items[list.count++], reading);
        }
    }
}

std::string Decisions(const AnalysisWorkspace* workspace) {
    std::string out;
    for (int w = 0; w < workspace->wordCount; ++w) {
        if (w) out += ' ';
        const CandidateList& list = workspace->candidates[w];
        if (list.count == 0) out += '_';
        for (int c = 0; c < list.count; ++c) {
            int16_t d = list.items[c].decision;
            out += d == kDecisionChosen ? '1' : d == kDecisionRejected ? 'x' : d == kDecisionOpen ? '.' : '?';
        }
    }
    return out;
}

std::string RecordTags(const AnalysisWorkspace* workspace) {
    std::string out;
    for (int w = 0; w < workspace->wordCount; ++w) out += (w ? " " : "") + TagName(workspace->words[w].tag);
    return out;
}

std::string Dashes(int words) {
    std::string out;
    for (int w = 0; w < words; ++w) out += w ? " -" : "-";
    return out;
}

MorphFeatureSet Pattern(const std::vector<int>& codes) {
    MorphFeatureSet pattern;
    std::memset(&pattern, 0, sizeof pattern);
    for (int code : codes) SetFeatureCode(&pattern, code);
    return pattern;
}

// --- Candidate queries -----------------------------------------------------------------

TEST(FindMatchingCandidate, TagAndFeaturePattern) {
    struct Case {
        const char* list;
        int tag;
        std::vector<int> features;
        int expected;
    };
    const Case cases[] = {
        {"w:", 0, {}, -1},  // an empty list never supplies a reading
        {"w:N", 0, {}, 0},  // tag 0 and an empty pattern accept the first candidate
        {"w:N,V", kTagV, {}, 1},
        {"w:N,V,V", kTagV, {}, 1},  // the first of several
        {"w:N,AJ", kTagV, {}, -1},
        {"w:PD,PD+POSSESSIVE+INDEFINITE+PLU", kTagPD, {kFeaturePOSSESSIVE}, 1},  // other bits too
        {"w:PD+DEMONSTRATIVE,PD+INDEFINITE", kTagPD, {kFeaturePOSSESSIVE}, -1},
        {"w:PD+POSSESSIVE", kTagPD, {kFeaturePOSSESSIVE, kFeatureINDEFINITE}, -1},  // every bit is needed
        {"w:N+POSSESSIVE,PD+POSSESSIVE", 0, {kFeaturePOSSESSIVE}, 0},   // any tag with the feature
        {"w:V+IND,V+PART", kTagV, {kFeaturePART}, 1},                   // a 16-bit field
        {"w:V+IND=x,V+PART=1", kTagV, {kFeatureIND}, 0},                // decisions play no part
    };
    auto workspace = NewWorkspace();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        LoadSentence(workspace.get(), c.list);
        MorphFeatureSet pattern = Pattern(c.features);
        EXPECT_EQ(FindMatchingCandidate(&workspace->candidates[0], c.tag, &pattern), c.expected);
        if (c.features.empty()) {
            EXPECT_EQ(FindMatchingCandidate(&workspace->candidates[0], c.tag, nullptr), c.expected);
        }
    }
    EXPECT_EQ(FindMatchingCandidate(nullptr, 0, nullptr), -1);
}

// Every feature byte takes part in the match; the five bytes that no feature uses do not.
TEST(FindMatchingCandidate, EveryFeatureByteIsTested) {
    const std::set<int> unused = {5, 11, 15, 24, 31};
    CandidateList list;
    std::memset(&list, 0, sizeof list);
    list.count = 1;
    list.items[0].tag = kTagN;
    for (int byte = 0; byte < kMorphFeatureBytes; ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            SCOPED_TRACE("byte " + std::to_string(byte) + " bit " + std::to_string(bit));
            MorphFeatureSet pattern;
            std::memset(&pattern, 0, sizeof pattern);
            pattern.bytes[byte] = static_cast<uint8_t>(1u << bit);
            std::memset(&list.items[0].features, 0, sizeof(MorphFeatureSet));
            EXPECT_EQ(FindMatchingCandidate(&list, kTagN, &pattern), unused.count(byte) ? 0 : -1);
            list.items[0].features.bytes[byte] = 0xFF;
            EXPECT_EQ(FindMatchingCandidate(&list, kTagN, &pattern), 0);
        }
    }
}

TEST(GetSelectedCandidate, ChosenOrRejectedDecides) {
    struct Case {
        const char* list;
        int expected;
    };
    const Case cases[] = {
        {"w:", 0}, {"w:N,V", 0}, {"w:N,V=1", 1}, {"w:N=x", 1},  // a rejected candidate decides too
        {"w:N=x,V=1", 1},
    };
    auto workspace = NewWorkspace();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        LoadSentence(workspace.get(), c.list);
        EXPECT_EQ(GetSelectedCandidate(&workspace->candidates[0]), c.expected);
    }
    // Only decisions inside the list count.
    LoadSentence(workspace.get(), "w:N,V");
    workspace->candidates[0].items[2].decision = kDecisionChosen;
    EXPECT_EQ(GetSelectedCandidate(&workspace->candidates[0]), 0);
    EXPECT_EQ(GetSelectedCandidate(nullptr), 0);
}

// --- Each rule on its own --------------------------------------------------------------

struct SlotCase {
    int slot;
    const char* sentence;
    const char* decisions;
};

// One block of rows per slot: the rule run alone on hand-built candidate lists.
const SlotCase kSlotCases[] = {
    // 0: vice-versa, in any case, gets its first AV; every word on its own.
    {0, "Vice-Versa:N,AV", ".1"},
    {0, "vice-versa:AV,AV x:AV VICE-VERSA:AV", "1. . 1"},
    {0, "vice-versa:N", "."},
    {0, "vice-versa:AV,N=x", ".x"},
    // 1: são paulo, each fixed word with its own word.
    {1, "S\xE3o:V,AJ Paulo:N", ".1 1"},
    {1, "S\xC3O:AJ PAULO:V,N x:N", "1 .1 ."},
    {1, "s\xE3o:AJ paulo:V", ". ."},
    {1, "paulo:AJ s\xE3o:N", ". ."},
    // 2: every são gets its first V.
    {2, "s\xE3o:AJ,V x:V S\xC3O:V", ".1 . 1"},
    {2, "sao:V", "."},
    // 3: only word 0.
    {3, "s\xE3o:AJ,V s\xE3o:V", ".1 ."},
    {3, "x:V s\xE3o:V", ". ."},
    {3, "s\xE3o:V=x", "x"},
    // 4: an initial como gets its first AV.
    {4, "Como:V,AV como:AV", ".1 ."},
    {4, "como:V", "."},
    // 5: N V AT N at the start only, four words needed.
    {5, "x:V,N x:V x:AT x:N x:N", ".1 1 1 1 ."},
    {5, "x:AT x:N x:V x:AT x:N", ". . . . ."},
    {5, "x:N x:V x:AT", ". . ."},
    // 6: an initial relative pronoun.
    {6, "x:PD,PD+RELINTR x:PD+RELINTR", ".1 ."},
    {6, "x:PD+POSSESSIVE", "."},
    // 7: nothing, whatever the first word is.
    {7, "x:AJ x:N", ". ."},
    {7, "x:PD+RELINTR,AV,V,N,AJ", "....."},
    {7, "x:C+COR,C+SUB x:N", ".. ."},
    // 8 and 9: start windows of three.
    {8, "x:V x:AT x:N", "1 1 1"},
    {8, "x:N x:V x:AT x:N", ". . . ."},
    {9, "x:V x:AV x:AP x:N", "1 1 1 ."},
    {9, "x:V x:AV", ". ."},
    // 10: initial se as a personal pronoun before a pronoun.
    {10, "Se:C,PD+PERFLEX x:V,PD", ".1 .1"},
    {10, "se:PD x:PD", ". ."},
    {10, "te:PD+PERFLEX x:PD", ". ."},
    {10, "x:N se:PD+PERFLEX x:PD", ". . ."},
    // 11: initial se as a conjunction.
    {11, "se:PD,C x:C", ".1 ."},
    {11, "x:N se:C", ". ."},
    // 12: chegar + a and direito + a.
    {12, "chegou:N,V a:AT,AP", ".1 .1"},
    {12, "CHEGA:V A:AP", "1 1"},
    {12, "chegar:V a:AP", "1 1"},
    {12, "direito:AJ,N a:AP", ".1 1"},
    {12, "chegaram:V a:AP", ". ."},
    {12, "chegou:V de:AP", ". ."},
    {12, "direito:AJ a:AP", ". ."},
    {12, "chegou:V a:AT", ". ."},
    {12, "direito:N chegou:V a:AP", ". 1 1"},
    // 13: final possessive not followed by an AJ reading; only the possessive is chosen.
    {13, "x:N x:PD+POSSESSIVE x:N", ". 1 ."},
    {13, "x:PD+POSSESSIVE x:N,AJ", ". .."},
    {13, "x:PD+POSSESSIVE x:N x:AT", ". . ."},
    {13, "x:PD+POSSESSIVE x:", "1 _"},
    // 14 and 15: the last two words only.
    {14, "x:N x:AT x:N", ". 1 1"},
    {14, "x:AT x:N x:V", ". . ."},
    {14, "x:AT", "."},
    {15, "x:NU x:AJ,N", "1 .1"},
    {15, "x:NU x:N x:V", ". . ."},
    // 16: U V.
    {16, "x:N x:U x:V", ". 1 1"},
    // 17: a pronoun, or the conjunction que, before a particle.
    {17, "que:C x:U", "1 1"},
    {17, "como:C x:U", ". ."},
    {17, "x:C,PD x:U", ".1 1"},
    {17, "QUE:V,C,PD x:U", ".1. 1"},
    {17, "que:PD x:N", ". ."},
    // 18: N U.
    {18, "x:N x:U", "1 1"},
    // 19: com, em, na, nas, no, nos + que as a pronoun.
    {19, "com:AP que:C,PD", "1 .1"},
    {19, "em:AP Que:PD", "1 1"},
    {19, "na:AP que:PD", "1 1"},
    {19, "nas:AP que:PD", "1 1"},
    {19, "no:AP que:PD", "1 1"},
    {19, "nos:AP que:PD", "1 1"},
    {19, "a:AP que:PD", ". ."},
    {19, "de:AP que:PD", ". ."},
    {19, "com:AP quem:PD", ". ."},
    // 20: C COR + que PD + V.
    {20, "x:C+COR que:PD x:V", "1 1 1"},
    {20, "x:C que:PD x:V", ". . ."},
    // 21: contraction + N + que PD.
    {21, "das:AP x:N que:PD", "1 1 1"},
    {21, "NO:AP x:N que:C,PD", "1 1 .1"},
    {21, "de:AP x:N que:PD", ". . ."},
    // 22: AP + que C.
    {22, "x:AP que:PD,C", "1 .1"},
    {22, "x:AP quem:C", ". ."},
    // 23: depois + contraction of de + N.
    {23, "depois:AV dos:AT,AP x:N", "1 .1 1"},
    {23, "depois:AV de:AP x:N", ". . ."},
    // 24: AV + se C.
    {24, "x:AV se:PD,C", "1 .1"},
    // 25: every se gets its first PD.
    {25, "se:C,PD Se:PD x:PD", ".1 1 ."},
    // 26: participle + relative pronoun.
    {26, "x:V+IND,V+PART x:PD+RELINTR", ".1 1"},
    {26, "x:V+IND x:PD+RELINTR", ". ."},
    // 27: V + que C.
    {27, "x:V que:PD,C", "1 .1"},
    // 28: relative + personal pronoun + V.
    {28, "x:PD+RELINTR x:PD+PERFLEX x:V", "1 1 1"},
    {28, "x:PD+RELINTR x:PD x:V", ". . ."},
    // 29: relative, a word without an AJ reading (left undecided), AP.
    {29, "x:PD+RELINTR x:N x:AP", "1 . 1"},
    {29, "x:PD+RELINTR x: x:AP", "1 _ 1"},
    {29, "x:PD+RELINTR x:N,AJ x:AP", ". .. ."},
    // 30: AV or C, whichever comes first, + C SUB.
    {30, "x:C x:C+SUB", "1 1"},
    {30, "x:N,AV,C x:C+SUB", ".1. 1"},
    {30, "x:N,C,AV x:C+SUB", ".1. 1"},
    {30, "x:AV x:C+COR", ". ."},
    // 31: AJ, N or PD + que PD.
    {31, "x:V,N,AJ que:PD", ".1. 1"},
    {31, "x:V que:PD", ". ."},
    {31, "x:N quem:PD", ". ."},
    // 32: só, the first candidate whose partner exists decides.
    {32, "s\xF3:AJ,AV x:N,V", "1. 1."},
    {32, "S\xD3:AV,AJ x:N,V", "1. .1"},
    {32, "s\xF3:AV,AJ x:N", ".1 1"},
    {32, "s\xF3:AV x:N", ". ."},
    {32, "so:AV x:V", ". ."},
    // 33-35: verb groups.
    {33, "x:AP x:N x:V+PART", "1 1 1"},
    {33, "x:AP x:N x:V+IND", ". . ."},
    {34, "x:V x:PD+PERFLEX x:V+PART", "1 1 1"},
    {35, "x:V x:V+IND,V+PART", "1 .1"},
    {35, "x:V x:V+INF", ". ."},
    // 36 and 37: vão.
    {36, "x:V+AUX v\xE3o:V,AJ", "1 .1"},
    {36, "x:V v\xE3o:AJ", ". ."},
    {37, "V\xC3O:AJ,V x:V", ".1 ."},
    // 38: N or PD + C COR + possessive + N.
    {38, "x:PD x:C+COR x:PD+POSSESSIVE x:N", "1 1 1 1"},
    {38, "x:V,PD,N x:C+COR x:PD+POSSESSIVE x:N", ".1. 1 1 1"},
    {38, "x:AJ x:C+COR x:PD+POSSESSIVE x:N", ". . . ."},
    // 39: the branch of the first w0 candidate that finds its partner.
    {39, "x:AJ,C+COR x:N,C+COR x:AJ", "1. .1 1"},
    {39, "x:C+COR,AJ x:N,C+COR x:AJ", "1. 1. 1"},
    {39, "x:C+COR,AJ x:C+COR x:AJ", ".1 1 1"},
    {39, "x:C,AJ x:N x:AJ", ".. . ."},
    {39, "x:C+COR x:N x:N", ". . ."},
    // 40-49: tag sequences.
    {40, "x:N x:C+COR x:N", "1 1 1"},
    {41, "x:N x:AJ x:AJ x:AJ", "1 1 1 1"},
    {42, "x:N x:AJ x:AJ", "1 1 1"},
    {43, "x:NU x:C+COR x:NU x:N", "1 1 1 1"},
    {44, "x:AT x:N x:AJ", "1 1 1"},
    {45, "x:AT x:AJ x:N", "1 1 1"},
    {46, "x:PD+INDEFINITE x:AT x:PD+POSSESSIVE x:N", "1 1 1 1"},
    {47, "x:PD+INDEFINITE x:AJ x:N", "1 1 1"},
    {48, "x:AP x:AT x:N", "1 1 1"},
    {49, "x:AP x:PD+PERFLEX x:V", "1 1 1"},
    // A decided word blocks every window that holds it.
    {45, "x:AT x:AJ=1,N x:N", ". 1. ."},
    {45, "x:AT x:AJ x:N=x,N", ". . x."},
    {45, "x:AT=x,AT x:AJ x:N x:AT x:AJ x:N", "x. . . 1 1 1"},
    // 50 prefers the possessive, 51 the indefinite.
    {50, "x:AP x:AT x:PD+INDEFINITE,PD+POSSESSIVE x:N", "1 1 .1 1"},
    {50, "x:AP x:AT x:PD+INDEFINITE x:N", "1 1 1 1"},
    {50, "x:AP x:AT x:PD x:N", ". . . ."},
    {51, "x:AP x:PD+POSSESSIVE,PD+INDEFINITE x:N", "1 .1 1"},
    {51, "x:AP x:PD+POSSESSIVE x:N", "1 1 1"},
    {52, "x:AP x:PD+PERFLEX", "1 1"},
    {53, "Entre:AP x:N", "1 1"},
    {53, "x:AP x:N", ". ."},
    {54, "x:AP x:V+IND,V+INF", "1 .1"},
    {54, "x:AP x:V+IND", ". ."},
    // 55: AJ, else AV.
    {55, "x:AP x:AV,AJ x:N", "1 .1 1"},
    {55, "x:AP x:AV x:N", "1 1 1"},
    // 56: the first of AT, NU and AP before an N.
    {56, "x:V,NU,AT x:N", ".1. 1"},
    {56, "x:V x:N", ". ."},
    // 57: se counts as a personal pronoun; another pronoun needs the feature.
    {57, "se:C,PD x:V", ".1 1"},
    {57, "Se:PD x:V", "1 1"},
    {57, "te:PD,PD+PERFLEX x:V", ".1 1"},
    {57, "te:PD x:V", ". ."},
    {57, "se:C x:V", ". ."},
    // 58: AT before a word without an indicative verb reading; only the AT is chosen,
    // and the scan goes on after the pair.
    {58, "x:AT x:V+IND", ". ."},
    {58, "x:AT x:V+INF,V+PART", "1 .."},
    {58, "x:AT x:N", "1 ."},
    {58, "x:AT x:", "1 _"},
    {58, "x:AT x:AT x:N", "1 . ."},
    // 59: any reading but PD, without PERFLEX, before an N.
    {59, "x:PD,V+PERFLEX,AJ x:N", "..1 1"},
    {59, "x:PD x:N", ". ."},
    // 60: a demonstrative or possessive before an N.
    {60, "x:PD,PD+POSSESSIVE x:N", ".1 1"},
    {60, "x:PD+DEMONSTRATIVE x:N", "1 1"},
    {60, "x:PD+INDEFINITE x:N", ". ."},
    {61, "x:N x:AJ", "1 1"},
    // 62: the worked example (AV V), the same without the V, and the scan resuming at
    // the second word.
    {62, "x:U,AV x:N,V", ".1 .1"},
    {62, "x:U,AV x:N,AJ", ".. .."},
    {62, "x:U,AV x:N,AJ,AV x:V", ".. ..1 1"},
    {62, "x:AV x:V=x", ". x"},
    // 63: indefinite, V or AJ, whichever comes first, before an N.
    {63, "x:PD,AJ x:N", ".1 1"},
    {63, "x:PD+INDEFINITE,V x:N", "1. 1"},
    {63, "x:N x:N", ". ."},
    // 64: AP before a word without an AP reading; only the AP is chosen.
    {64, "x:AP x:AP", ". ."},
    {64, "x:AP x:N", "1 ."},
    {64, "x:AP x:", "1 _"},
    {64, "x:AP,AV x:AV,AP x:N", ".. .1 ."},
};

TEST(DisambRules, EachSlotAlone) {
    auto workspace = NewWorkspace();
    std::set<int> covered;
    for (const SlotCase& c : kSlotCases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot) + ": " + c.sentence);
        covered.insert(c.slot);
        LoadSentence(workspace.get(), c.sentence);
        DisambRuleTable[c.slot](workspace.get());
        EXPECT_EQ(Decisions(workspace.get()), c.decisions);
        // Only the last rule writes word records.
        EXPECT_EQ(RecordTags(workspace.get()), Dashes(workspace->wordCount));
    }
    EXPECT_EQ(covered.size(), 65u);  // slots 0-64; the last one has its own tests
}

// --- The rules in slot order ----------------------------------------------------------

struct SentenceCase {
    const char* what;
    const char* sentence;
    const char* decisions;
};

TEST(ApplyDisambRules, EarlierSlotsDecideFirst) {
    const SentenceCase cases[] = {
        {"são paulo: adjective and noun, so slot 2 no longer takes the verb", "S\xE3o:AJ,V Paulo:N", "1. 1"},
        {"são alone is the verb", "s\xE3o:AJ,V", ".1"},
        {"são at the start is the verb through slot 2", "s\xE3o:AJ,V x:N", ".1 ."},
        {"AT AJ N: slot 45", "x:AT x:AJ x:N", "1 1 1"},
        {"AT AJ N with N and AJ readings too: slot 44 first", "x:AT x:AJ,N x:N,AJ", "1 .1 .1"},
        {"initial se with PERFLEX before a PD: slot 10 before slot 11", "se:C,PD+PERFLEX x:PD", ".1 1"},
        {"initial se otherwise: slot 11", "se:C,PD x:V", "1. ."},
        {"depois dos N at the end: slot 14 takes AT N", "depois:AV dos:AT,AP x:N", ". 1. 1"},
        {"depois dos N inside: slot 23", "depois:AV dos:AT,AP x:N x:V", "1 .1 1 ."},
        {"se inside is the pronoun through slot 25; slot 57 finds it decided",
         "x:N se:C,PD x:V", ". .1 ."},
        {"AT N inside the sentence: slot 56 before slot 58", "x:AV x:AT x:N x:V", ". 1 1 ."},
        {"AP AT PD N: slot 50 prefers the possessive", "x:AP x:AT x:PD+INDEFINITE,PD+POSSESSIVE x:N x:V",
         "1 1 .1 1 ."},
        {"AP PD N: slot 51 prefers the indefinite", "x:AP x:PD+POSSESSIVE,PD+INDEFINITE x:N x:V", "1 .1 1 ."},
        {"a sentence of one word: only single-word rules", "como:V,AV", ".1"},
        {"a sentence of one word without a single-word rule", "x:N,V", ".."},
        {"empty lists", "x: x: x:", "_ _ _"},
    };
    auto workspace = NewWorkspace();
    for (const SentenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        LoadSentence(workspace.get(), c.sentence);
        EXPECT_EQ(ApplyDisambRules(workspace.get()), 1);
        EXPECT_EQ(Decisions(workspace.get()), c.decisions);
    }
}

TEST(ApplyDisambRules, MissingWorkspace) {
    EXPECT_EQ(ApplyDisambRules(nullptr), 1);
    for (int slot = 0; slot < kDisambRuleCount; ++slot) EXPECT_EQ(DisambRuleTable[slot](nullptr), 0) << slot;
}

// The slots that the order of the table makes unreachable still work when run alone
// (rows of EachSlotAlone); here the rule that shadows each of them runs first.
TEST(DisambRules, ShadowedBranches) {
    struct Case {
        const char* sentence;
        int first;
        int second;
        const char* afterSecondAlone;
        const char* afterBoth;
    };
    const Case cases[] = {
        // slot 2 chooses the V of every são, so slot 3 never finds word 0 undecided.
        {"s\xE3o:AJ,V x:N", 2, 3, ".1 .", ".1 ."},
        // slot 25 chooses the PD of every se, so slot 57's se branch never applies.
        {"x:N se:C,PD x:V", 25, 57, ". .1 1", ". .1 ."},
    };
    auto workspace = NewWorkspace();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        LoadSentence(workspace.get(), c.sentence);
        DisambRuleTable[c.second](workspace.get());
        EXPECT_EQ(Decisions(workspace.get()), c.afterSecondAlone);
        LoadSentence(workspace.get(), c.sentence);
        DisambRuleTable[c.first](workspace.get());
        DisambRuleTable[c.second](workspace.get());
        EXPECT_EQ(Decisions(workspace.get()), c.afterBoth);
    }
}

// --- The last rule ---------------------------------------------------------------------

const std::set<std::string>* gMarkedWords = nullptr;
size_t gLongestTextSeen = 0;

// Stands in for the lexicon: 1 for the marked words, asked strictly, as written.
int MarkedWordTest(const char* word, int strict) {
    gLongestTextSeen = std::max(gLongestTextSeen, std::strlen(word));
    return strict == 1 && gMarkedWords->count(word) ? 1 : 0;
}

TEST(TateDeLondres, NamesAndMarkedNeighbours) {
    struct Case {
        const char* what;
        const char* sentence;
        std::set<std::string> marked;
        const char* decisions;
        const char* recordTags;
        int firstCandidateTag;  // of word 0
    };
    const Case cases[] = {
        {"tate de Londres: earlier choice undone, first candidate chosen as R", "tate:N,V=1 de:AP Londres:R", {},
         "1. . .", "R - -", kTagR},
        {"tate and de in any case", "TATE:V DE:AP Londres:N", {}, "1 . .", "R - -", kTagR},
        {"the name is compared as written", "Tate:N de:AP londres:N", {}, ". . .", "- - -", kTagN},
        {"only de", "tate:N do:AP Londres:N", {}, ". . .", "- - -", kTagN},
        {"no third word", "tate:N de:AP", {}, ". .", "- -", kTagN},
        {"tate without candidates", "tate: de:AP Londres:N", {}, "_ . .", "- - -", 0},
        {"an empty word does not read as the word before it", "tate:N :N de:AP Londres:N", {}, ". . . .",
         "- - - -", kTagN},
        {"one word", "tate:N", {}, ".", "-", kTagN},
        {"a word after a marked word takes R in its record only", "Lisboa:N Pedro:N,R x:N", {"Lisboa"},
         ". .. .", "- R -", kTagN},
        {"a word before a marked word", "Pedro:R Lisboa:N", {"Lisboa"}, ". .", "R -", kTagR},
        {"decided words too", "Pedro:R=1 Lisboa:N", {"Lisboa"}, "1 .", "R -", kTagR},
        {"no R reading", "Lisboa:N Pedro:N x:N", {"Lisboa"}, ". . .", "- - -", kTagN},
        {"texts are asked about as written", "Pedro:R lisboa:N", {"Lisboa"}, ". .", "- -", kTagR},
        {"a marked neighbour comes before tate de Londres", "Lisboa:N tate:R de:AP Londres:R", {"Lisboa"},
         ". . . .", "- R - -", kTagN},
        {"after tate de Londres the name itself is examined", "tate:N de:AP Londres:N,R X:N", {"X"},
         "1 . .. .", "R - R -", kTagR},
    };
    auto workspace = NewWorkspace();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gMarkedWords = &c.marked;
        LoadSentence(workspace.get(), c.sentence);
        TateDeLondresWith(workspace.get(), MarkedWordTest);
        EXPECT_EQ(Decisions(workspace.get()), c.decisions);
        EXPECT_EQ(RecordTags(workspace.get()), c.recordTags);
        EXPECT_EQ(workspace->candidates[0].items[0].tag, c.firstCandidateTag);
    }
    gMarkedWords = nullptr;
}

// Through the table, with the lexicon test of the engine (no lexicon loaded: nothing
// is marked).
TEST(TateDeLondres, InTheTable) {
    auto workspace = NewWorkspace();
    LoadSentence(workspace.get(), "x:N tate:N,V=1 de:AP Londres:R");
    DisambRuleTable[65](workspace.get());
    EXPECT_EQ(Decisions(workspace.get()), ". 1. . .");
    EXPECT_EQ(RecordTags(workspace.get()), "- R - -");
}

// --- Records that break their limits ---------------------------------------------------

TEST(DisambRules, CountsOutsideTheRecordAreKeptInside) {
    auto workspace = NewWorkspace();
    std::string sentence;
    for (int w = 0; w < kAnalysisWordCapacity; ++w) sentence += w ? " vice-versa:AV" : "vice-versa:AV";
    LoadSentence(workspace.get(), sentence);
    workspace->wordCount = 32000;
    CandidateList& last = workspace->candidates[kAnalysisWordCapacity - 1];
    last.count = 32000;  // its candidates past the record's 30 are never read
    for (auto& candidate : last.items) candidate.tag = kTagN;
    EXPECT_EQ(FindMatchingCandidate(&last, kTagAV, nullptr), -1);
    EXPECT_EQ(GetSelectedCandidate(&last), 0);
    EXPECT_EQ(ApplyDisambRules(workspace.get()), 1);
    for (int w = 0; w + 1 < kAnalysisWordCapacity; ++w) ASSERT_EQ(workspace->candidates[w].items[0].decision, 1) << w;

    LoadSentence(workspace.get(), "vice-versa:AV vice-versa:AV");
    workspace->candidates[1].count = -4;  // an impossible count reads as an empty list
    EXPECT_EQ(FindMatchingCandidate(&workspace->candidates[1], 0, nullptr), -1);
    workspace->wordCount = -1;
    EXPECT_EQ(ApplyDisambRules(workspace.get()), 1);
    EXPECT_EQ(workspace->candidates[0].items[0].decision, 0);
}

TEST(DisambRules, TextWithoutTerminatorReadsAsEmpty) {
    auto workspace = NewWorkspace();
    LoadSentence(workspace.get(), "x:N tate:N de:AP Londres:N");
    std::memset(workspace->words[1].text, 'T', kWordTextSize);
    std::memset(workspace->words[1].phones, 'A', kWordPhoneSize);
    std::set<std::string> marked;
    gMarkedWords = &marked;
    gLongestTextSeen = 0;
    TateDeLondresWith(workspace.get(), MarkedWordTest);
    EXPECT_LT(gLongestTextSeen, static_cast<size_t>(kWordTextSize));
    EXPECT_EQ(Decisions(workspace.get()), ". . . .");
    gMarkedWords = nullptr;
    EXPECT_EQ(ApplyDisambRules(workspace.get()), 1);
}

// Random sentences through every rule: decisions stay -1, 0 or 1, a decided word keeps
// its decisions, an undecided word gains at most one choice, nothing outside the lists
// and the word count changes, and only the record tag of a word may change, to R.
TEST(DisambRules, RandomSentencesKeepTheInvariants) {
    const char* texts[] = {"x", "que", "se", "s\xE3o", "paulo", "como", "a", "chegou", "direito", "com",
                           "na", "dos", "depois", "s\xF3", "v\xE3o", "entre", "tate", "de", "Londres",
                           "vice-versa", ""};
    const int tags[] = {kTagAJ, kTagAV, kTagAT, kTagC, kTagI, kTagN, kTagNU, kTagU,
                        kTagAP, kTagPD, kTagV, kTagR, kTagUK};
    const int features[] = {kFeatureCOR, kFeatureSUB, kFeatureDEMONSTRATIVE, kFeatureINDEFINITE,
                            kFeaturePOSSESSIVE, kFeatureRELINTR, kFeaturePERFLEX, kFeatureAUX,
                            kFeatureIND, kFeatureINF, kFeaturePART};
    std::set<std::string> marked = {"paulo", "x"};
    gMarkedWords = &marked;
    std::mt19937 random(1234);
    auto workspace = NewWorkspace();
    auto before = NewWorkspace();
    for (int round = 0; round < 3000; ++round) {
        std::memset(workspace->words, 0, sizeof workspace->words);
        std::memset(workspace->candidates, 0, sizeof workspace->candidates);
        int words = static_cast<int>(random() % 9);
        if (round % 100 == 0) words = kAnalysisWordCapacity;
        workspace->wordCount = static_cast<int16_t>(words);
        for (int w = 0; w < kAnalysisWordCapacity; ++w) {
            const char* text = texts[random() % std::size(texts)];
            std::memcpy(workspace->words[w].text, text, std::strlen(text) + 1);
            workspace->words[w].kind = static_cast<int32_t>(random() % 30);
            CandidateList& list = workspace->candidates[w];
            list.count = static_cast<int16_t>(random() % 5);
            for (int c = 0; c < kCandidateCapacity; ++c) {
                WordCandidate& candidate = list.items[c];
                candidate.tag = static_cast<int16_t>(tags[random() % std::size(tags)]);
                for (int f = static_cast<int>(random() % 3); f > 0; --f) {
                    SetFeatureCode(&candidate.features, features[random() % std::size(features)]);
                }
                unsigned roll = random() % 20;
                candidate.decision = roll == 0 ? kDecisionChosen : roll == 1 ? kDecisionRejected : kDecisionOpen;
                if (c >= list.count) candidate.decision = 7;  // outside the list
            }
        }
        std::memcpy(before.get(), workspace.get(), sizeof(AnalysisWorkspace));
        for (int slot = 0; slot < 65; ++slot) DisambRuleTable[slot](workspace.get());
        TateDeLondresWith(workspace.get(), MarkedWordTest);

        for (int w = 0; w < kAnalysisWordCapacity; ++w) {
            SCOPED_TRACE("round " + std::to_string(round) + " word " + std::to_string(w));
            const WordRecord& record = workspace->words[w];
            const WordRecord& old = before->words[w];
            ASSERT_TRUE(record.tag == old.tag || (w < words && record.tag == kTagR));
            ASSERT_EQ(std::memcmp(&record.boundary, &old.boundary, sizeof record - offsetof(WordRecord, boundary)), 0);
            const CandidateList& list = workspace->candidates[w];
            const CandidateList& oldList = before->candidates[w];
            bool tateName = w + 2 < words && std::strcmp(record.text, "tate") == 0 &&
                            std::strcmp(workspace->words[w + 1].text, "de") == 0 &&
                            std::strcmp(workspace->words[w + 2].text, "Londres") == 0;
            if (w >= words) {
                ASSERT_EQ(std::memcmp(&list, &oldList, sizeof list), 0);
                continue;
            }
            if (tateName) continue;
            bool wasDecided = GetSelectedCandidate(&oldList) != 0;
            int gained = 0;
            for (int c = 0; c < kCandidateCapacity; ++c) {
                int16_t now = list.items[c].decision;
                int16_t was = oldList.items[c].decision;
                ASSERT_EQ(list.items[c].tag, oldList.items[c].tag);
                if (c >= list.count || wasDecided) {
                    ASSERT_EQ(now, was) << c;
                    continue;
                }
                ASSERT_TRUE(now == was || (was == kDecisionOpen && now == kDecisionChosen)) << c;
                if (now != was) ++gained;
            }
            ASSERT_LE(gained, 1);
        }
    }
    gMarkedWords = nullptr;
}

}  // namespace
