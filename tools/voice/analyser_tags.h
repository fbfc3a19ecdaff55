// The analysers' tags in the engine's terms: one table turns a reading of the
// morphological analysers (lemma and tags, see morph_analyser.h) into a lexicon
// analysis of the engine: its part-of-speech tag, the morph tag whose name carries
// the reading's features and the connection class that ends the word.
//
// The lexicon holds whole word forms (morph type 6), not stems and endings: the
// analysers give the features of every form, so each form gets its own analyses,
// and the lattice links such a node from the start node to the end node directly.
// Every substring of a word is looked up, but a complete word only follows the start
// node or a punctuation mark and is only followed by the endings of its own class,
// so forms inside longer words add no readings.
//
// A candidate's features are those of the node's morph tag joined with those of the
// morph tag that the end node's rule gives for the node's class (a class with a
// gender replaces the gender). The 214 morph-tag names do not hold every
// combination (there is no "PD_PERFLEX_M_SGL"), so a reading takes the morph tag
// and class (from EndClasses) that carry the most of its features, never one it
// does not have: first its kind (PN, ATDEF, PERFLEX, SUB, ...), then gender and
// number, then mood, tense and person. What no pair carries is lost and counted.
#pragma once
#include <string>
#include <vector>

#include "voice/morph_analyser.h"

namespace qxvoice {

// One row: the meaning of the analyser's tag `tag` in a reading whose first tag is
// `pos` ("" any) and whose lemma is `lemma` ("" any); the first matching row counts.
// Rows with a rank (1 and up) are those of a reading's first tag, its part of
// speech; the others serve the later tags. A row sets the engine's tag (a
// PosTagNames name, "" none), adds kind features and inflection features
// (MorphFeatureNames names joined by '_'). The readings of a form are stored by
// rank, and the first one is the reading the engine takes when nothing decides. A
// later-tag row with no tag, kind or inflection drops the tag on purpose.
struct AnalyserTagRow {
    const char* pos;
    const char* tag;
    const char* lemma;
    const char* engineTag;
    const char* kind;
    const char* inflection;
    int rank;
};
extern const AnalyserTagRow AnalyserTagTable[];
extern const int AnalyserTagRowCount;

// The classes a whole form may carry, in order of preference, with the morph tag
// that the end node's rule gives each (the engine's ending connection rules); all
// of them leave the stress to the pronunciation rules. The first five take no
// ending; the others take the plural "s" of the built-in ending table, which gives
// the plural of the form (a feminine "mesa" makes "mesas" analysable too).
struct EndClass {
    int connClass;
    const char* ruleMorphTag;
};
extern const EndClass EndClasses[];
extern const int EndClassCount;
constexpr int kNeutralClass = 266;  // the end rule adds only NOMORPH

struct MappedReading {
    int tag = 0;        // PosTag
    int morphTag = 0;   // index into the morph-tag names
    int connClass = kNeutralClass;
    int rank = 0;
    std::string lemma;  // UTF-8 lemma of the first part
    std::string pos;    // the analyser's first tag
    bool contraction = false;   // more than one part
    bool properName = false;    // the kind holds PN
    std::vector<int> kind;      // the kind features among them, ascending
    std::vector<int> wanted;    // feature codes of the reading, ascending
    std::vector<int> carried;   // those that the morph tag and class give, ascending
};

enum class MapResult { kMapped, kUnknownPos };

// Maps one reading, with the class and morph tag it would have as a form's only
// reading (see AssignEndClass for a form with several). Tags the table lacks are appended to unknownTags (as
// "pos:tag") and otherwise ignored; a first tag the table lacks (or one that gives
// no engine tag) leaves the reading unmapped.
MapResult MapAnalyserReading(const AnalyserReading& reading, MappedReading& out,
                             std::vector<std::string>* unknownTags = nullptr);

// Gives the readings of one form their class and morph tags. The end node of a
// word is one node for all its readings, and the morph tag its rule gives comes
// from the first reading that links to it, so all readings of a form share one
// class: the class whose end tag every reading has and that, with each reading's
// best morph tag, carries the most (kind first, then gender and number, then the
// rest; ties to the earlier class).
void AssignEndClass(std::vector<MappedReading>& readings);

// The feature codes a morph-tag index and a class give together (what the engine's
// candidate collects from the node and the end node); NOMORPH is left out.
std::vector<int> CarriedFeatures(int morphTag, int connClass);

}  // namespace qxvoice
