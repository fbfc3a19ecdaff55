// The word lattice: every substring of a lower-case word becomes the morphemes the
// lexicon (two bytes or more) or the built-in one-letter table (one byte) gives it,
// and each morpheme is joined to the earlier ones the connection rules accept as its
// predecessors. The paths from the start node to the end node are the word's analyses.
#pragma once
#include "analysis/analysis_workspace.h"

struct DicLookupRecord;

// Results of BuildMorphLattice, the node adders and LinkMorphNode.
constexpr int kLatticeOk = 1;
constexpr int kLatticeFailed = -1;  // word too long, lattice full or a path too long

// 1, or -1 when the word is 30 bytes or longer, the lattice overflows or a path
// would hold more than 30 nodes. Node 0 is always the start node afterwards.
int BuildMorphLattice(const char* word, AnalysisWorkspace* workspace, int tokenValue);

// The nodes of one substring: the one-letter table rows firstRow..lastRow, the 'L'
// analyses of a lexicon record, or a punctuation mark (with the unknown stretch before
// it when the mark cannot be linked directly).
int AddEndingNodes(AnalysisWorkspace* workspace, int firstRow, int lastRow, int start, int end, const char* s);
int AddLexiconNodes(AnalysisWorkspace* workspace, const DicLookupRecord* record, int start, int end, const char* s,
                    int tokenValue);
int AddPunctNode(AnalysisWorkspace* workspace, int start, int end, const char* s, const char* word);

// Fills node nodeCount (not yet kept) with an empty path list; 1, or -1 when every
// slot is taken. Strings are cut to the node's fields.
int SetMorphNode(AnalysisWorkspace* workspace, int start, int end, int tag, int morphType, int connClass,
                 int morphTag, int formCode, const char* lexicalForm, int stressPosition, int stressKey,
                 const char* vowelMarks);
// Fills node index from the 'L' field that starts at field (its letter byte, inside a
// zero-terminated entry content). 0 when the field's content is 30 bytes or longer
// or names a tag outside the tag table, else 1.
int SetMorphNodeFromEntry(AnalysisWorkspace* workspace, int index, int start, int end, const char* field);

// Joins node nodeCount to every earlier node the rules accept and gives it their paths
// extended by itself. linked is 1 when at least one predecessor was accepted. -1 when
// a path already holds 30 nodes; the node's path list is terminated in every case.
int LinkMorphNode(AnalysisWorkspace* workspace, int tag, int morphType, int connClass, int formCode, int start,
                  const char* text, int* linked);

// What an accepted connection hands to the new node (and, for the stress key, to
// its predecessor).
struct ConnectionOutputs {
    int tag;             // tag suggestion for a node without a tag; kept across predecessors
    int morphTag;        // second morph tag of the new node
    int stressPosition;
    int stressKey;
    char form[kWordTextSize];  // lexical form of the new node
};

// The connection rules between a predecessor and a new node of the given tag, morph
// type, class, form code, start and text; the first rule that decides wins.
bool CheckMorphConnection(const MorphNode& predecessor, int tag, int morphType, int connClass, int formCode,
                          int start, const char* text, ConnectionOutputs* out);
