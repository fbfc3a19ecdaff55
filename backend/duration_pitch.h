// Phone durations and syllable pitch from the speaker's trees. The predictions only
// guide unit selection (its target cost compares them with the units' levels); they
// never change the signal.
#pragma once
#include <cstdint>

struct SentenceRecord;
struct SentenceWord;
struct TIB_fixed;
struct TIB_variable;

// Feature values that stand for a neighbour phone outside the word: 50 at a
// phrase-type break (sentence start, comma or sentence end), 51 otherwise.
constexpr int16_t kNeighbourAtBreak = 50;
constexpr int16_t kNeighbourInPhrase = 51;

// Fills durations[] of every phone of every word of the channel's sentence: each
// duration class 0-5 has its own tree; a phone of no class repeats the duration of
// the sentence's previous phone (0 at the start). Returns 1.
int Predict_Duration(TIB_fixed* speaker, TIB_variable* channel);

// Fills pitchType and contour[] of every syllable from the type and contour trees of
// the syllable's boundary kind, then smooths the contours of every phrase. Returns 1.
int Predict_Pitch(TIB_fixed* speaker, TIB_variable* channel);

// Duration features (kDurationFeatureCount values) of phone phoneInSyllable of
// syllable `syllable` of word `word`, phoneInWord its index in the word. Returns 1,
// or 0 without writing anything when the indexes name no phone of the sentence.
int Make_Duration_Features(int16_t* out, const SentenceRecord* sentence, int word, int syllable,
                           int phoneInSyllable, int phoneInWord);

// Pitch features (kPitchFeatureCount values) of syllable `syllable` of word `word`.
// Feature 11 is the pitch type stored in the sentence's previous syllable (0 for the
// sentence's first), which is what the type tree sees while the syllable's own type
// is not yet known. A syllable without phones gives feature 0 the duration class of
// no phone (-1) and feature 1 the group of no phone (0). Returns 1, or 0 without
// writing anything when the indexes name no syllable of the sentence.
int Make_Pitch_Features(int16_t* out, const SentenceRecord* sentence, int word, int syllable);

// The boundary kind (kBoundaryKindN, B, S or Q) whose pitch trees serve syllable
// `syllable` of word w: the word's last syllable takes the kind of its boundary
// type ('G' b, 'F' s, 'J' q), every other syllable the non-final kind n.
int PitchBoundaryKind(const SentenceWord& w, int syllable);

// Smooths the contours across every joint between consecutive syllables of phrase
// `phrase` of the channel's sentence (word boundaries inside the phrase included):
// the last three values of the left syllable and the first three of the right one
// become 7-value means of the unsmoothed values around them. Returns 1, or 0 for a
// phrase index outside the sentence.
int Smooth_Pitch_Contour(int phrase, TIB_variable* channel);
