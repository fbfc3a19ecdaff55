// The prosody trees of a voice learned from measured sentences: the six duration
// trees, the four pitch type and four pitch contour trees of the speaker, and the
// phrase-break tree of the common data.
//
// A measured sentence is what the engine made of a text (per word its token: text,
// phone string, boundary code, pause, part-of-speech tag and word-list byte) with
// what a recording of exactly those phones measured: the length of every phone and
// its pitch level at its start, middle and end. The training tables are built by the
// engine's own sentence analysis (word records, phrase breaks, syllables and phone
// contexts) and its own feature builders, so every row is the vector the engine will
// evaluate the tree on:
//
// - Duration trees: one row per phone of duration class 0-5, the phone's measured
//   length in samples as target.
// - Pitch trees, by the boundary kind that selects them: one row per syllable whose
//   voiced phones carry pitch. The contour target is the syllable's pitch sampled at
//   the middles of 12 equal stretches of its voiced phones' time, which is how unit
//   selection reads a contour (a phone's start and end levels are the values of the
//   stretches its voiced time begins and ends in). The type target is the shape of
//   that contour (PitchShape). The type trees never ask feature 11 (it holds the
//   previous syllable's predicted type, which training does not know); the contour
//   trees see there the type the learned type tree gives the row, as the engine
//   gives it.
// - Break tree: the text's punctuation shows where a break goes. Every stretch of a
//   sentence between statement or question ends is taken as one phrase without its
//   commas and minor breaks, and each boundary inside it is a row whose target says
//   whether the text had a break there (kBreakValue) or not (kNoBreakValue). The
//   features are built right to left as the engine does, the counts of features 6
//   and 7 restarting after each break of the text.
//
// A sentence the engine or the measurements cannot serve is refused whole, with a
// message naming it, and adds no row.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "voice/cart.h"
#include "writer/tree_writer.h"
#include "writer/voice_builder.h"

struct TIB_fixed;
struct TIB_variable;
struct TppToken;

namespace qxvoice {

// Break-tree values: the engine puts a minor break where the tree gives more than 500.
constexpr int16_t kNoBreakValue = 0;
constexpr int16_t kBreakValue = 1000;

// Pitch types: the shape of a syllable's contour, from the means of its first,
// middle and last four values.
enum PitchShape : int16_t {
    kPitchShapeLevel = 0,
    kPitchShapeRising = 1,    // the last third above the first
    kPitchShapeFalling = 2,   // the last third below the first
    kPitchShapePeak = 3,      // the middle third above both others
    kPitchShapeDip = 4,       // the middle third below both others
};

struct MeasuredPhone {
    int32_t samples = 0;             // length in samples (22050 Hz), 1..32767
    uint8_t pitch[3] = {0, 0, 0};    // level at the start, middle and end; 0: none measured
};

struct MeasuredWord {
    std::string text;        // the token's Windows-1252 text, at most 29 bytes
    std::string phones;      // the token's phone string: codes 1-56 and the markers H, I, K, L
    int32_t boundary = 0;    // the token's boundary code 0-18 (the punctuation after it)
    int32_t pause = -1;      // the token's pause field
    uint8_t tag = 0;         // part-of-speech tag
    uint8_t wordListByte = 0;
    std::vector<MeasuredPhone> measured;  // one per phone of the string, in order
};

struct MeasuredSentence {
    std::string name;  // names the sentence in messages
    std::vector<MeasuredWord> words;
};

// The words of an analysed token list, without measurements.
std::vector<MeasuredWord> WordsOfTokens(const TppToken* tokens, int count);

// Puts the sentence's words into the channel's token list and runs the engine's
// sentence analysis on them as the sentence driver does: word records, phrase breaks
// (with the break tree of speaker's common record; none when speaker is null) and
// phone contexts. No markup applies. False with a message when the engine or the
// sentence's own data cannot serve it: no words or more than 100, a text or phone
// string too long for a token, a byte in a phone string that is neither a phone nor
// a syllable marker, a word without phones, a boundary code outside 0-18, or a
// number of measured phones other than the word's phones (when any are given).
bool AnalyseMeasuredSentence(const MeasuredSentence& sentence, TIB_fixed* speaker, TIB_variable* channel,
                             std::string* why);

// The shape of a 12-value contour; step is the least difference (in levels) of two
// thirds' means that counts as a rise or fall.
int16_t PitchShapeOf(const int16_t contour[12], int step);

struct ProsodyTrainingOptions {
    CartOptions duration;
    CartOptions pitchType;
    CartOptions pitchContour;
    CartOptions breaks;
    int pitchShapeStep = 4;
};

// Leaf sizes and depths that suit a corpus of some thousand sentences, with the
// kind of every feature (groups, tags, shapes and roles categorical).
ProsodyTrainingOptions DefaultProsodyTrainingOptions();

constexpr int kDurationTreeCount = 6;
constexpr int kPitchKindCount = 4;  // n, b, s, q

struct ProsodyTables {
    ProsodyTables();
    std::vector<CartTable> duration;      // by duration class: 11 features, samples
    std::vector<CartTable> pitchType;     // by boundary kind: 12 features, PitchShape
    std::vector<CartTable> pitchContour;  // the same rows: 12 contour values
    CartTable breaks;                     // 14 features, kBreakValue or kNoBreakValue
};

struct ProsodyTrainingStats {
    size_t sentences = 0;
    size_t used = 0;
    std::vector<std::string> refused;  // one message per refused sentence
    size_t phones = 0;                 // duration rows
    size_t syllables = 0;              // pitch rows
    size_t syllablesWithoutPitch = 0;  // left out: no voiced phone with a measured pitch
    size_t boundaries = 0;             // break rows
    size_t breaks = 0;                 // of them with a break
};

// Appends the rows of every usable sentence to tables.
void BuildProsodyTables(const std::vector<MeasuredSentence>& sentences, const ProsodyTrainingOptions& options,
                        ProsodyTables& tables, ProsodyTrainingStats& stats);

struct ProsodyTrees {
    std::vector<CartFit> duration;      // by duration class
    std::vector<CartFit> pitchType;     // by boundary kind
    std::vector<CartFit> pitchContour;  // by boundary kind; learned with feature 11 as below
    CartFit breaks;
    // The contour tables as learned: feature 11 of every row is the learned type
    // tree's value for it.
    std::vector<CartTable> contourRows;
};

// Learns the fifteen trees. A table without rows gives a one-leaf tree: for a
// duration class the mean of every measured phone, for a contour the mean contour
// of every syllable, for a type level, for the break tree no break. False with a
// message when the learner refuses the options.
bool LearnProsodyTrees(const ProsodyTables& tables, const ProsodyTrainingOptions& options, ProsodyTrees& trees,
                       std::string* error = nullptr);

// The tree files by container name: the speaker's fourteen under speakerBase
// ("data-<dir>/P22/") + "ttsdata/tree3/" and the break tree
// "data-common/dict-xlu/xlubi.tree3".
qxdata::VoiceFiles ProsodyTreeFiles(const ProsodyTrees& trees, const std::string& speakerBase);

}  // namespace qxvoice
