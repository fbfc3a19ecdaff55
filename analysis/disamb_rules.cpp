/*
 * Settles which reading each word of a sentence gets by running a fixed sequence of rules over the
 * candidate lists. ApplyDisambRules calls the table's functions in order; RunDisambRow matches a
 * rule given as data, and ScanWindows drives a rule given as a match function. Both look only at
 * words without a decision and record a choice by setting the decision of one candidate. That
 * field is the state the rules share, so an earlier match closes its chosen words to later ones.
 */
#include "analysis/disamb_rules.h"

#include <cstring>

#include "analysis/disamb_matcher.h"
#include "analysis/morph_tags.h"
#include "runtime/text.h"

namespace {

// Bytes of a MorphFeatureSet that hold features; bytes 5, 11, 15, 24 and 31 are never
// set and take no part in a match. The 16-bit fields (6-7, 12-13, 16-17, 28-29,
// 32-33) are tested byte by byte, which is the same as testing them whole.
constexpr uint8_t kFeatureBytes[] = {0,  1,  2,  3,  4,  6,  7,  8,  9,  10, 12, 13, 14, 16, 17,
                                     18, 19, 20, 21, 22, 23, 25, 26, 27, 28, 29, 30, 32, 33};

// True when the features include each bit of the pattern; extra features do no harm. A pattern
// byte of 5 accepts a feature byte of 7 but not one of 4. An empty pattern accepts any candidate.
bool HoldsPattern(const MorphFeatureSet& features, const MorphFeatureSet& pattern) {
    for (uint8_t b : kFeatureBytes) {
        if ((features.bytes[b] & pattern.bytes[b]) != pattern.bytes[b]) return false;
    }
    return true;
}

// Counts the words up to the first unused one. Words left out of a row's initializer are zeroed,
// which makes their need kUnused, so short rows end by themselves.
int RowWidth(const DisambRuleRow& row) {
    int width = 0;
    while (width < kRuleMaxWords && row.words[width].need != Need::kUnused) ++width;
    return width;
}

// The first candidate of the word that passes the first word's test of a row.
int FirstPassingCandidate(const AnalysisWorkspace* workspace, int word, const WordTest& test) {
    const CandidateList& list = workspace->candidates[word];
    int count = RuleCandidateCount(&list);
    for (int c = 0; c < count; ++c) {
        const WordCandidate& candidate = list.items[c];
        if (CandidateIs(candidate, test.reading)) return c;
        // The tag check is needed because a tag of 0 would accept any candidate. List order beats
        // preference here: with candidates tagged 10 and 6, reading 6 and alternative 10, index 0
        // is returned.
        if (test.orElse.tag != 0 && CandidateIs(candidate, test.orElse)) return c;
    }
    return -1;
}

// The window of a row at first: all words undecided, the fixed words in place, the
// first word's reading found, every required reading of the others found and every
// forbidden one missing. Chooses the readings of the chosen words when it matches.
bool MatchRowAt(AnalysisWorkspace* workspace, const DisambRuleRow& row, int first, int width) {
    if (!WindowUndecided(workspace, first, width)) return false;
    for (int k = 0; k < width; ++k) {
        if (row.words[k].texts && !TextIsOneOf(workspace, first + k, row.words[k].texts)) return false;
    }
    // Indices are collected first and applied only after the last test, so a window that fails
    // halfway leaves the decisions as they were.
    int found[kRuleMaxWords];
    found[0] = FirstPassingCandidate(workspace, first, row.words[0]);
    if (found[0] < 0) return false;
    for (int k = 1; k < width; ++k) {
        const WordTest& test = row.words[k];
        const CandidateList* list = &workspace->candidates[first + k];
        int index = FindReading(list, test.reading);
        if (index < 0 && test.orElse.tag != 0) index = FindReading(list, test.orElse);
        if (test.need == Need::kHas && index < 0) return false;
        if (test.need == Need::kHasNot && index >= 0) return false;
        found[k] = index;
    }
    for (int k = 0; k < width; ++k) {
        // A forbidden reading leaves -1 in found, which must not be used as an index.
        if (row.words[k].chosen && found[k] >= 0) ChooseCandidate(workspace, first + k, found[k]);
    }
    return true;
}

int RunSingleWord(AnalysisWorkspace* workspace, const WordTest& test, int wordLimit) {
    if (test.need != Need::kHas) return 0;  // a rule that names no reading chooses nothing
    int matches = 0;
    for (int w = 0; w < wordLimit; ++w) {
        if (GetSelectedCandidate(&workspace->candidates[w])) continue;
        if (test.texts && !TextIsOneOf(workspace, w, test.texts)) continue;
        int index = FindReading(&workspace->candidates[w], test.reading);
        if (index < 0) continue;
        ChooseCandidate(workspace, w, index);
        ++matches;
    }
    return matches;
}

}  // namespace

// Returns the first fitting candidate in list order, or -1. Tag 0 and a null pattern each lift
// their condition. Decisions are not looked at, so callers check beforehand that the word is still
// open.
int FindMatchingCandidate(const CandidateList* list, int tag, const MorphFeatureSet* pattern) {
    if (!list) return -1;
    int count = RuleCandidateCount(list);
    for (int c = 0; c < count; ++c) {
        const WordCandidate& candidate = list->items[c];
        if (tag != 0 && candidate.tag != tag) continue;
        if (pattern && !HoldsPattern(candidate.features, *pattern)) continue;
        return c;
    }
    return -1;
}

// Answers yes or no, not which candidate. One rejected candidate is enough to make the word count
// as decided, even if none has been chosen.
int GetSelectedCandidate(const CandidateList* list) {
    if (!list) return 0;
    int count = RuleCandidateCount(list);
    for (int c = 0; c < count; ++c) {
        int16_t decision = list->items[c].decision;
        if (decision == kDecisionChosen || decision == kDecisionRejected) return 1;
    }
    return 0;
}

// Both count helpers clamp to the array bounds, so the loops built on them cannot index outside
// the workspace: a wordCount of 120 is treated as 100 and a negative one as 0.
int RuleWordCount(const AnalysisWorkspace* workspace) {
    if (!workspace || workspace->wordCount < 0) return 0;
    return workspace->wordCount > kAnalysisWordCapacity ? kAnalysisWordCapacity : workspace->wordCount;
}

int RuleCandidateCount(const CandidateList* list) {
    if (!list || list->count < 0) return 0;
    return list->count > kCandidateCapacity ? kCandidateCapacity : list->count;
}

bool WindowUndecided(const AnalysisWorkspace* workspace, int first, int width) {
    for (int k = 0; k < width; ++k) {
        if (GetSelectedCandidate(&workspace->candidates[first + k])) return false;
    }
    return true;
}

const char* RuleWordText(const AnalysisWorkspace* workspace, int word) {
    const char* text = workspace->words[word].text;
    // An unterminated text would let the comparison read on into the fields behind it; the empty
    // string matches only an empty fixed word.
    return std::memchr(text, '\0', kWordTextSize) ? text : "";
}

bool TextIsOneOf(const AnalysisWorkspace* workspace, int word, const char* const* texts) {
    const char* text = RuleWordText(workspace, word);
    for (; *texts; ++texts) {
        if (Str_CaseCmp(text, *texts) == 0) return true;
    }
    return false;
}

bool CandidateIs(const WordCandidate& candidate, Reading reading) {
    if (reading.tag != 0 && candidate.tag != reading.tag) return false;
    return reading.feature == kNoFeature || TestFeatureCode(&candidate.features, reading.feature);
}

int FindReading(const CandidateList* list, Reading reading) {
    MorphFeatureSet pattern;
    std::memset(&pattern, 0, sizeof pattern);
    // With no feature asked for, the pattern stays all zero and the tag alone decides.
    if (reading.feature != kNoFeature) SetFeatureCode(&pattern, reading.feature);
    return FindMatchingCandidate(list, reading.tag, &pattern);
}

void ChooseCandidate(AnalysisWorkspace* workspace, int word, int index) {
    workspace->candidates[word].items[index].decision = kDecisionChosen;
}

int ScanWindows(AnalysisWorkspace* workspace, int width, WindowMatchFn match) {
    int count = RuleWordCount(workspace);
    int matches = 0;
    for (int i = 0; i + width <= count;) {
        if (WindowUndecided(workspace, i, width) && match(workspace, i)) {
            ++matches;
            // Jumping by the full width keeps matches from overlapping. With five words and width
            // 2, a match at 0 moves on to 2; a failure there tries 3, and the scan ends at 4
            // because no full window is left.
            i += width;
        } else {
            ++i;
        }
    }
    return matches;
}

// Does not check that the two words are undecided; ScanWindows does so before calling a match
// function. The second word is tested first, and nothing is chosen until both words have passed.
bool MatchPairWithFirstTest(AnalysisWorkspace* workspace, int first, const char* const* secondTexts,
                            Reading second, CandidateTestFn firstTest) {
    if (secondTexts && !TextIsOneOf(workspace, first + 1, secondTexts)) return false;
    int secondIndex = FindReading(&workspace->candidates[first + 1], second);
    if (secondIndex < 0) return false;
    const CandidateList& list = workspace->candidates[first];
    int count = RuleCandidateCount(&list);
    for (int c = 0; c < count; ++c) {
        if (!firstTest(workspace, first, list.items[c])) continue;
        ChooseCandidate(workspace, first, c);
        ChooseCandidate(workspace, first + 1, secondIndex);
        return true;
    }
    return false;
}

int RunDisambRow(AnalysisWorkspace* workspace, const DisambRuleRow& row) {
    int count = RuleWordCount(workspace);
    int width = RowWidth(row);
    int matches = 0;
    switch (row.shape) {
    case RuleShape::kOwnCode:
        return 0;
    case RuleShape::kEveryWord:
        return RunSingleWord(workspace, row.words[0], count);
    case RuleShape::kFirstWord:
        // Limits the run to word 0, or to no word at all in an empty sentence.
        return RunSingleWord(workspace, row.words[0], count < 1 ? count : 1);
    case RuleShape::kStartWindow:
        if (width > 0 && width <= count && MatchRowAt(workspace, row, 0, width)) ++matches;
        return matches;
    case RuleShape::kEndPair:
        // The window ends on the last word: with five words and width 2 it covers words 3 and 4.
        if (width > 0 && width <= count && MatchRowAt(workspace, row, count - width, width)) ++matches;
        return matches;
    case RuleShape::kWindow:
        // A match of width 0 would not advance i, so the loop could run forever.
        if (width == 0) return 0;
        for (int i = 0; i + width <= count;) {
            if (MatchRowAt(workspace, row, i, width)) {
                ++matches;
                i += width;
            } else {
                ++i;
            }
        }
        return matches;
    }
    return 0;
}

// The order is the precedence: where two rules fit the same word, the one listed first decides it,
// so moving an entry can change readings. The list must also fill the array, since missing entries
// would become null pointers that ApplyDisambRules calls.
const DisambRuleFn DisambRuleTable[kDisambRuleCount] = {
    DisambRule00_ViceVersa,      DisambRule01_SaoPaulo,        DisambRule02_SaoTag11,
    DisambRule03_InitialSao,     DisambRule04_InitialComo,     DisambRule05_T6T11T3T6,
    DisambRule06_InitialT10,     DisambRule07_InitialT1,       DisambRule08_T11T3T6,
    DisambRule09_T11T2T9,        DisambRule10_InitialSeT10,    DisambRule11_InitialSeT4,
    DisambRule12_ChegarADireito, DisambRule13_FinalT10NotT1,   DisambRule14_T3T6,
    DisambRule15_T7T6,           DisambRule16_T8T11,           DisambRule17_QueT10T8,
    DisambRule18_T6T8,           DisambRule19_PrepQueT10,      DisambRule20_T4QueT10T11,
    DisambRule21_ContractionQue, DisambRule22_T9QueT4,         DisambRule23_DepoisDe,
    DisambRule24_SeT4,           DisambRule25_SeT10,           DisambRule26_T11T10,
    DisambRule27_QueT4,          DisambRule28_T10T10T11,       DisambRule29_T10NotT1T9,
    DisambRule30_T2T4,           DisambRule31_TQueT10,         DisambRule32_SoT2T1,
    DisambRule33_T9T6T11,        DisambRule34_T11T10T11,       DisambRule35_T11T11,
    DisambRule36_T11VaoT1,       DisambRule37_VaoT11,          DisambRule38_T6T4T10T6,
    DisambRule39_T4T6T1,         DisambRule40_T6T4T6,          DisambRule41_T6T1T1T1,
    DisambRule42_T6T1T1,         DisambRule43_T7T4T7T6,        DisambRule44_T3T6T1,
    DisambRule45_T3T1T6,         DisambRule46_T10T3T10T6,      DisambRule47_T10T1T6,
    DisambRule48_T9T3T6,         DisambRule49_T9T10T11,        DisambRule50_T9T3T10T6,
    DisambRule51_T9T10T6,        DisambRule52_T9T10,           DisambRule53_EntreT9T6,
    DisambRule54_T9T11,          DisambRule55_T9T1T2T6,        DisambRule56_T6After,
    DisambRule57_SeT10T11,       DisambRule58_T3NotT11,        DisambRule59_NotT10T6,
    DisambRule60_T10T6B,         DisambRule61_T6T1,            DisambRule62_T2T11,
    DisambRule63_T10T11T1T6,     DisambRule64_T9NotT9,         DisambRule65_TateDeLondres,
};

// Returns 1 even for a null workspace, so the result does not tell whether any rule matched.
int ApplyDisambRules(AnalysisWorkspace* workspace) {
    if (!workspace) return 1;
    // Each rule runs once: a later rule's decision is never revisited by an earlier one.
    for (DisambRuleFn rule : DisambRuleTable) rule(workspace);
    return 1;
}
