// Word candidates: every path of a word's lattice from the start node to the end
// node becomes one reading of the word with its tag, features, morpheme marks, stress
// marks and lexical form; the list is then ordered so that the simplest reading
// comes first.
#pragma once
#include "analysis/analysis_workspace.h"

constexpr int kStressClassCount = 33;
constexpr int kStressPairCapacity = 20;

struct StressPair {
    int16_t key;
    int16_t value;  // stressed vowel counted from the end; -1 no stressed vowel
};
// Class c (1-33) is row c - 1; its pairs are sorted by key.
struct StressClass {
    int16_t count;
    StressPair pairs[kStressPairCapacity];
};
extern const StressClass StressClassTable[kStressClassCount];

// The value of a class's pair with the key; 0 for a class outside 1-33, a key not
// above 0 or a key the class lacks.
int LookupStressClass(int stressClass, int key);

// Fills word's candidate list from the lattice just built; -1 when a path names a
// node outside the lattice. Every word gets at least one candidate (tag 13 when the
// lattice holds no analysis).
int CollectWordCandidates(AnalysisWorkspace* workspace, int word);
// Readings of the part before the first hyphen; the list's count afterwards, 0 when
// nothing was added.
int CollectHyphenCandidates(AnalysisWorkspace* workspace, int word);
// Fewest morphemes first, then the longest stem, then the lowest first node; 1, or
// -1 for a word outside the workspace.
int SortWordCandidates(AnalysisWorkspace* workspace, int word);
void SwapCandidates(CandidateList* list, int i, int j);

// ORs the features named by one or two morph tags into features: -1 for a first tag
// below 0 or above 214, else 1. Index 214 names nothing; the second tag is used only
// when it is 0-213.
int SetMorphFeatureBits(int morphTag, int secondMorphTag, MorphFeatureSet* features);
// Position of a feature name in MorphFeatureNames (case-insensitive); -1 when absent,
// NULL or empty.
int FindMorphFeature(const char* name);

// Rewrites a candidate's stress marks for one node; -1 for a word of 30 bytes or more.
int MakeStressMarkString(const MorphNode* node, int classParameter, const char* word, char* out);
// Places a node's vowel marks into a candidate's; -1 when start is negative or the
// word is shorter than end.
int FillStressMarkString(const char* marks, int start, int end, const char* word, char* out);

// The candidate the pronunciation stage uses: the only one, the first chosen, or the
// first after the leading rejected ones; an empty analysis when none is left. Copies
// its fields into the outputs that are not NULL (30 bytes each, zeroMarks 31) and
// returns its tag; 0 for a NULL list.
int CopySelectedCandidate(const CandidateList* list, MorphFeatureSet* features, char* lexicalForm, char* stressMarks,
                          char* morphMarks, char* vowelMarks, char* segment, char* zeroMarks);
