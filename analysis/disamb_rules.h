// Disambiguation of word readings: after every word of a sentence has its ordered
// candidate list, 66 hand-written rules, run once each in a fixed order, choose a
// candidate where the neighbouring words decide the reading. A word with a chosen or
// rejected candidate is decided, and every later rule passes over it.
#pragma once
#include <cstdint>

#include "analysis/analysis_workspace.h"

// Candidate decisions.
constexpr int16_t kDecisionOpen = 0;
constexpr int16_t kDecisionChosen = 1;
constexpr int16_t kDecisionRejected = -1;

// Feature codes that the rules test (MorphFeatureSet codes).
enum DisambFeatureCode : int {
    kFeatureCOR = 0,            // coordinating conjunction
    kFeatureSUB = 1,            // subordinating conjunction
    kFeatureDEMONSTRATIVE = 20,
    kFeatureINDEFINITE = 21,
    kFeaturePOSSESSIVE = 22,
    kFeatureRELINTR = 23,       // relative or interrogative
    kFeaturePERFLEX = 24,       // personal or reflexive (REFLX is the same bit)
    kFeatureAUX = 51,           // auxiliary verb
    kFeatureIND = 90,           // indicative
    kFeatureINF = 94,           // infinitive
    kFeaturePART = 96,          // participle
};

// A rule applies itself to the whole sentence of the workspace and returns the
// number of places (windows or words) where it matched; the driver ignores it.
using DisambRuleFn = int (*)(AnalysisWorkspace* workspace);
constexpr int kDisambRuleCount = 66;
extern const DisambRuleFn DisambRuleTable[kDisambRuleCount];

// Runs the rules of DisambRuleTable once each, in slot order; returns 1.
int ApplyDisambRules(AnalysisWorkspace* workspace);

// Index of the first candidate whose tag is tag (0: any tag) and whose features hold
// every bit of pattern (NULL: no feature condition); -1 when there is none.
// Decisions play no part.
int FindMatchingCandidate(const CandidateList* list, int tag, const MorphFeatureSet* pattern);

// 1 when a candidate of the list is chosen or rejected (the word is decided), else 0.
int GetSelectedCandidate(const CandidateList* list);

int DisambRule00_ViceVersa(AnalysisWorkspace* workspace);
int DisambRule01_SaoPaulo(AnalysisWorkspace* workspace);
int DisambRule02_SaoTag11(AnalysisWorkspace* workspace);
int DisambRule03_InitialSao(AnalysisWorkspace* workspace);
int DisambRule04_InitialComo(AnalysisWorkspace* workspace);
int DisambRule05_T6T11T3T6(AnalysisWorkspace* workspace);
int DisambRule06_InitialT10(AnalysisWorkspace* workspace);
int DisambRule07_InitialT1(AnalysisWorkspace* workspace);
int DisambRule08_T11T3T6(AnalysisWorkspace* workspace);
int DisambRule09_T11T2T9(AnalysisWorkspace* workspace);
int DisambRule10_InitialSeT10(AnalysisWorkspace* workspace);
int DisambRule11_InitialSeT4(AnalysisWorkspace* workspace);
int DisambRule12_ChegarADireito(AnalysisWorkspace* workspace);
int DisambRule13_FinalT10NotT1(AnalysisWorkspace* workspace);
int DisambRule14_T3T6(AnalysisWorkspace* workspace);
int DisambRule15_T7T6(AnalysisWorkspace* workspace);
int DisambRule16_T8T11(AnalysisWorkspace* workspace);
int DisambRule17_QueT10T8(AnalysisWorkspace* workspace);
int DisambRule18_T6T8(AnalysisWorkspace* workspace);
int DisambRule19_PrepQueT10(AnalysisWorkspace* workspace);
int DisambRule20_T4QueT10T11(AnalysisWorkspace* workspace);
int DisambRule21_ContractionQue(AnalysisWorkspace* workspace);
int DisambRule22_T9QueT4(AnalysisWorkspace* workspace);
int DisambRule23_DepoisDe(AnalysisWorkspace* workspace);
int DisambRule24_SeT4(AnalysisWorkspace* workspace);
int DisambRule25_SeT10(AnalysisWorkspace* workspace);
int DisambRule26_T11T10(AnalysisWorkspace* workspace);
int DisambRule27_QueT4(AnalysisWorkspace* workspace);
int DisambRule28_T10T10T11(AnalysisWorkspace* workspace);
int DisambRule29_T10NotT1T9(AnalysisWorkspace* workspace);
int DisambRule30_T2T4(AnalysisWorkspace* workspace);
int DisambRule31_TQueT10(AnalysisWorkspace* workspace);
int DisambRule32_SoT2T1(AnalysisWorkspace* workspace);
int DisambRule33_T9T6T11(AnalysisWorkspace* workspace);
int DisambRule34_T11T10T11(AnalysisWorkspace* workspace);
int DisambRule35_T11T11(AnalysisWorkspace* workspace);
int DisambRule36_T11VaoT1(AnalysisWorkspace* workspace);
int DisambRule37_VaoT11(AnalysisWorkspace* workspace);
int DisambRule38_T6T4T10T6(AnalysisWorkspace* workspace);
int DisambRule39_T4T6T1(AnalysisWorkspace* workspace);
int DisambRule40_T6T4T6(AnalysisWorkspace* workspace);
int DisambRule41_T6T1T1T1(AnalysisWorkspace* workspace);
int DisambRule42_T6T1T1(AnalysisWorkspace* workspace);
int DisambRule43_T7T4T7T6(AnalysisWorkspace* workspace);
int DisambRule44_T3T6T1(AnalysisWorkspace* workspace);
int DisambRule45_T3T1T6(AnalysisWorkspace* workspace);
int DisambRule46_T10T3T10T6(AnalysisWorkspace* workspace);
int DisambRule47_T10T1T6(AnalysisWorkspace* workspace);
int DisambRule48_T9T3T6(AnalysisWorkspace* workspace);
int DisambRule49_T9T10T11(AnalysisWorkspace* workspace);
int DisambRule50_T9T3T10T6(AnalysisWorkspace* workspace);
int DisambRule51_T9T10T6(AnalysisWorkspace* workspace);
int DisambRule52_T9T10(AnalysisWorkspace* workspace);
int DisambRule53_EntreT9T6(AnalysisWorkspace* workspace);
int DisambRule54_T9T11(AnalysisWorkspace* workspace);
int DisambRule55_T9T1T2T6(AnalysisWorkspace* workspace);
int DisambRule56_T6After(AnalysisWorkspace* workspace);
int DisambRule57_SeT10T11(AnalysisWorkspace* workspace);
int DisambRule58_T3NotT11(AnalysisWorkspace* workspace);
int DisambRule59_NotT10T6(AnalysisWorkspace* workspace);
int DisambRule60_T10T6B(AnalysisWorkspace* workspace);
int DisambRule61_T6T1(AnalysisWorkspace* workspace);
int DisambRule62_T2T11(AnalysisWorkspace* workspace);
int DisambRule63_T10T11T1T6(AnalysisWorkspace* workspace);
int DisambRule64_T9NotT9(AnalysisWorkspace* workspace);
int DisambRule65_TateDeLondres(AnalysisWorkspace* workspace);

// The last rule with the lexicon test it asks about neighbouring words passed in;
// DisambRule65_TateDeLondres passes DictEntryTest.
using DictEntryTestFn = int (*)(const char* word, int strict);
int TateDeLondresWith(AnalysisWorkspace* workspace, DictEntryTestFn entryTest);
