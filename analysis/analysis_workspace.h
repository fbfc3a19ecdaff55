// The word-analysis work area owned by each text-preprocessing record: the word
// records of one sentence, the lattice of the word analysed last and the candidate
// readings of every word. Allocated once per record; nothing is allocated per sentence.
#pragma once
#include <cstdint>

constexpr int kAnalysisWordCapacity = 100;
constexpr int kLatticeNodeCapacity = 300;
constexpr int kCandidateCapacity = 30;
constexpr int kNodePathCapacity = 30;    // paths kept per lattice node
constexpr int kNodePathLength = 31;      // node indices per path, -1 terminated
constexpr int kWordTextSize = 30;        // at most 29 bytes and a terminator
constexpr int kWordPhoneSize = 66;
constexpr int kMorphFeatureBytes = 34;

// Morphological features of a word reading: a bit set addressed by feature codes
// (see morph_tags.h for the code -> byte/bit layout).
struct MorphFeatureSet {
    uint8_t bytes[kMorphFeatureBytes];
};
static_assert(sizeof(MorphFeatureSet) == 34, "the feature group is copied into tokens whole");

// Part-of-speech tags, by index into PosTagNames.
enum PosTag : int {
    kTagNone = 0,
    kTagAJ = 1,    // adjective
    kTagAV = 2,    // adverb
    kTagAT = 3,    // article
    kTagC = 4,     // conjunction
    kTagI = 5,     // interjection
    kTagN = 6,     // noun
    kTagNU = 7,    // numeral
    kTagU = 8,     // particle
    kTagAP = 9,    // preposition
    kTagPD = 10,   // pronoun or determiner
    kTagV = 11,    // verb
    kTagR = 12,    // proper name
    kTagUK = 13,   // unknown word / stretch without analysis
    kTagS = 14,    // punctuation or hyphen node
    kTagORG = 15,
    kTagINI = 16,  // lattice start node
    kTagFIN = 17,  // lattice end node
    kTagCMP = 18,
    kTagXXX = 19,
};
constexpr int kPosTagCount = 20;

// One word of the sentence being analysed.
struct WordRecord {
    uint8_t tag;                  // PosTag chosen by the pronunciation stage
    int32_t boundary;             // boundary code after the word, handed back unchanged
    int32_t kind;                 // token class code; 24 = carries its own phones
    int16_t tokenValue;           // 1 = written by a number reader
    char text[kWordTextSize];
    char phones[kWordPhoneSize];  // phone codes with markers
    MorphFeatureSet features;     // of the selected candidate
    int16_t functionWord;
    char origin[kWordPhoneSize];  // one origin letter per phone byte
};

// One node of a word's morpheme lattice.
struct MorphNode {
    int16_t start;        // byte range of the word, end exclusive
    int16_t end;
    int16_t tag;          // PosTag; 16 start, 17 end, 14 punctuation, 13 unanalysed
    int16_t morphType;    // 0 none, 1-6 lexicon/ending morpheme types
    int16_t connClass;
    int16_t morphTag;     // index into MorphTagNames
    int16_t ruleMorphTag; // second morph tag from a connection rule, 0 none
    int16_t formCode;     // 50 "INF", 51 "INFLO", else the lexicon's value
    char lexicalForm[kWordTextSize];
    int16_t stressPosition;  // stressed vowel counted from the end, 0 none
    int16_t stressKey;
    int16_t stressKey2;
    char vowelMarks[kWordTextSize];
    char letterMarks[kWordTextSize];
    // Paths from the start node to this node: node indices ending with this node,
    // then -1. The first path starting with -1 ends the list (a full list has none).
    int16_t paths[kNodePathCapacity][kNodePathLength];
};

// One complete reading of a word.
struct WordCandidate {
    int16_t decision;  // 0 undecided, 1 chosen, -1 rejected
    int16_t tag;
    MorphFeatureSet features;
    char morphMarks[kWordTextSize];
    char stressMarks[kWordTextSize];
    char lexicalForm[kWordTextSize];
    char vowelMarks[kWordTextSize];
    int32_t firstNode;
    char zeroMarks[kWordTextSize + 1];
    int32_t morphCount;
    int32_t stemLength;
};

struct CandidateList {
    int16_t count;
    WordCandidate items[kCandidateCapacity];
};

struct AnalysisWorkspace {
    int16_t wordCount;
    WordRecord words[kAnalysisWordCapacity];
    int32_t nodeCount;
    MorphNode nodes[kLatticeNodeCapacity];
    CandidateList candidates[kAnalysisWordCapacity];
};

// Allocates a cleared workspace; NULL only when the allocator gives nothing.
AnalysisWorkspace* AllocAnalysisBuf();
void FreeAnalysisBuf(AnalysisWorkspace* workspace);
