// The generic matcher of the disambiguation rules: most rules are one row of data
// (the words a rule looks at, the readings it requires or forbids in each, the fixed
// words they must be, and the words it chooses in), run by one matcher over the four
// rule shapes. The few rules with branches of their own use the shared helpers below.
#pragma once
#include <cstdint>

#include "analysis/analysis_workspace.h"

enum class RuleShape : uint8_t {
    kOwnCode,     // the rule is written out and has no row
    kWindow,      // every window of consecutive words, left to right
    kStartWindow, // the window that begins at word 0 only
    kEndPair,     // the last two words only
    kEveryWord,   // each word on its own
    kFirstWord,   // word 0 on its own
};

enum class Need : uint8_t {
    kUnused,  // past the last word of the rule
    kHas,     // the reading must be found (and is chosen when the word is chosen)
    kHasNot,  // the reading must not be found
};

constexpr int16_t kNoFeature = -1;
constexpr int kRuleMaxWords = 4;

// A tag with at most one feature code.
struct Reading {
    int16_t tag;      // 0 accepts any tag
    int16_t feature;  // kNoFeature for none
};

// What a rule asks of one word of its window. For the first word a candidate passes
// when it is the reading or the alternative (the first such candidate in list order
// is taken); for the other words the reading is looked up first and the alternative
// only when the reading is missing.
struct WordTest {
    const char* const* texts;  // fixed words, nullptr-terminated; nullptr for any text
    Need need;
    Reading reading;
    Reading orElse;  // tag 0 when there is no alternative
    bool chosen;     // the found candidate gets decision 1
};

struct DisambRuleRow {
    RuleShape shape;
    WordTest words[kRuleMaxWords];
};

// Row builders, so a rule reads as one line.
constexpr WordTest Has(int tag, int feature = kNoFeature) {
    return WordTest{nullptr, Need::kHas, Reading{int16_t(tag), int16_t(feature)}, Reading{0, kNoFeature}, true};
}
constexpr WordTest HasOr(int tag, int feature, int elseTag, int elseFeature) {
    return WordTest{nullptr, Need::kHas, Reading{int16_t(tag), int16_t(feature)},
                    Reading{int16_t(elseTag), int16_t(elseFeature)}, true};
}
constexpr WordTest HasNot(int tag, int feature = kNoFeature) {
    return WordTest{nullptr, Need::kHasNot, Reading{int16_t(tag), int16_t(feature)}, Reading{0, kNoFeature}, false};
}
constexpr WordTest Text(const char* const* texts, WordTest test) {
    test.texts = texts;
    return test;
}

// Runs one row over the workspace's sentence; returns the number of matches.
int RunDisambRow(AnalysisWorkspace* workspace, const DisambRuleRow& row);

// Shared helpers of the written-out rules.

// Number of words the rules look at: wordCount kept within the record's capacity.
int RuleWordCount(const AnalysisWorkspace* workspace);
// Candidate count of a list kept within its capacity.
int RuleCandidateCount(const CandidateList* list);
// True when none of the words first .. first + width - 1 is decided.
bool WindowUndecided(const AnalysisWorkspace* workspace, int first, int width);
// The word's text; "" for a text without its terminator inside the record.
const char* RuleWordText(const AnalysisWorkspace* workspace, int word);
// True when the word's text equals one of the fixed words, case folded.
bool TextIsOneOf(const AnalysisWorkspace* workspace, int word, const char* const* texts);
// True when the candidate has the reading's tag (0: any) and feature.
bool CandidateIs(const WordCandidate& candidate, Reading reading);
// FindMatchingCandidate with the reading's tag and a pattern of its feature.
int FindReading(const CandidateList* list, Reading reading);
void ChooseCandidate(AnalysisWorkspace* workspace, int word, int index);

// Scans every window of width words left to right: match(workspace, i) tests the
// window at i (all its words undecided) and chooses its readings when it matches,
// and the scan then goes on after the window. Returns the number of matches.
using WindowMatchFn = bool (*)(AnalysisWorkspace* workspace, int first);
int ScanWindows(AnalysisWorkspace* workspace, int width, WindowMatchFn match);

// A pair rule whose second word needs one reading (and, where texts is not nullptr,
// one of the fixed words) and whose first word takes the first candidate that
// passes firstTest; chooses both.
using CandidateTestFn = bool (*)(const AnalysisWorkspace* workspace, int word, const WordCandidate& candidate);
bool MatchPairWithFirstTest(AnalysisWorkspace* workspace, int first, const char* const* secondTexts,
                            Reading second, CandidateTestFn firstTest);
