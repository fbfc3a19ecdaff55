// Phrase breaks and syllables of a sentence: every word's phones cut into
// syllables, boundary types from the token boundary codes, minor breaks from the
// phrase-break tree, the pause and break markup, the continuation of a sentence cut
// at the token limit, and phrases small enough for unit selection.
#pragma once
#include <cstdint>

#include "backend/sentence_words.h"

struct TIB_fixed;
struct TIB_variable;

// Boundary types: the `boundary` byte of a word. A phrase ends after every word
// whose type is neither kBoundaryNone nor kBoundaryMinor, and after the last word.
constexpr char kBoundaryNone = 'I';
constexpr char kBoundaryMinor = 'H';
constexpr char kBoundaryCommaK = 'K';
constexpr char kBoundaryComma = 'G';
constexpr char kBoundaryStatement = 'F';
constexpr char kBoundaryQuestion = 'J';

// Boundary type by token boundary code 0-18.
constexpr char BoundaryTypeTable[kTokenBoundaryCodes] = {
    'I',                 // 0
    'G',                 // 1
    'F',                 // 2
    'J',                 // 3
    'G', 'G', 'G', 'G',  // 4-7
    'I', 'I', 'I', 'I', 'I', 'I', 'I', 'I', 'I',  // 8-16
    'F',                 // 17
    'H',                 // 18
};
// The type of a boundary code; a code outside 0-18 has no row and reads as
// kBoundaryNone, so a stray code neither breaks the phrase nor reads past the table.
char BoundaryTypeOf(int boundaryCode);

// A break-tree value above this inserts a minor break.
constexpr int kBreakTreeInsertAbove = 500;
// Twice a phrase's phone count stays at or below this; unit selection and the phone
// contexts work on phrases of at most 500 phones.
constexpr int kPhraseSizeLimit = 1000;
// Pause (ms) before the next word for a token pause field of kTokenPauseDefault.
constexpr int kTokenPauseDefault = -2;
constexpr int kTokenDefaultPauseMs = 100;

// 1, or 0 when a single word is too long for a phrase (the driver drops the sentence).
int Predict_Phrase_Break(TIB_fixed* speaker, TIB_variable* channel);

// Builds the syllables of every word of the sentence from its phone string: the
// markers H, I, K and L end a syllable that holds a phone (unless the marker is the
// string's last byte). The walk reads the phone string as the word builder does: at
// most 65 bytes, the codes 1-56 are phones, and any byte that is neither a phone nor
// one of the four markers ends it, so the syllables cover exactly the word's copied
// phones and never reach past its phone table.
// Sets roles, stress, shape and position. Returns 1.
int Make_Syllables(SentenceRecord* sentence);

// Evaluates the phrase-break tree of the speaker's common record at every word
// boundary inside each phrase, right to left, and marks a word kBoundaryMinor where
// the tree says so. Without a tree nothing is inserted. Returns 1.
int Predict_Break(TIB_fixed* speaker, TIB_variable* channel);

// Asked at every boundary VisitBreakBoundaries visits: x names the boundary after
// word x - 1 of the phrase, features are its break-tree features; true puts a break
// there.
using BreakDecision = bool (*)(void* context, int x, const int16_t* features);

// Visits the boundaries inside a phrase from right to left, as the break tree is
// evaluated: for x from wordCount - 1 down to 1, builds the boundary's features and
// asks decide; a break restarts the counts of features 6 and 7 (the words and
// syllables up to the nearest break to the right) from the next boundary to the left.
// The phrase's words are not changed here. Returns 1.
int VisitBreakBoundaries(const PhraseEntry* phrase, BreakDecision decide, void* context);

// Break-tree features (kBreakFeatureCount values) for the boundary after word x - 1
// of the phrase (1 <= x < phrase->wordCount); segmentWords and segmentSyllables are
// features 6 and 7: the words from word x up to the nearest break already inserted
// to the right (or the phrase end), and their syllables. Returns 1, or 0 without
// writing anything when x is not a boundary inside the phrase.
int Make_Break_Features(int16_t* out, const PhraseEntry* phrase, int x, int segmentWords,
                        int segmentSyllables);
