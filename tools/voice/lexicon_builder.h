// The demo lexicon: the main lexicon, the text preprocessing's name dictionary and
// the word list of the common data, made from a list of word forms (Debian's
// wbrazilian) and the readings of morphological analysers (Apertium's Portuguese
// analysers, see morph_analyser.h).
//
// - Main lexicon: every form that at least one analyser knows, keyed by its
//   lower-cased Windows-1252 form, with the readings of all analysers as whole-form
//   analyses (analyser_tags.h), in rank order and without repeats; a form known to
//   none is left out and read by the letter-to-sound rules. One-letter forms are
//   left out too: the lattice reads single letters from its built-in ending table
//   and never looks them up. The hand-checked pronunciations (pron_corrections.h)
//   are added to their words' entries.
// - Name dictionary ("_tpp"): the forms, as written, that an analyser reads as a
//   proper name; the normaliser only asks whether a word is there.
// - Word list ("wab.txt2"): the conjunctions, simple prepositions and relative or
//   interrogative words
//   among the forms. Its row number is a feature of the phrase-break tree, kept in
//   one byte as the row plus 1, so the list holds at most 254 words.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "voice/analyser_tags.h"
#include "voice/morph_analyser.h"
#include "writer/lexicon_writer.h"

namespace qxvoice {

constexpr size_t kWordListMaxRows = 254;
constexpr size_t kLexiconFormMaxBytes = 29;  // the lattice refuses words of 30 bytes

struct LexiconInputs {
    std::vector<std::string> forms;        // UTF-8, one form per item
    std::vector<AnalyserTool> analysers;   // their readings are kept in this order
    std::string workDir;                   // for the analysers' files
    bool withCorrections = true;           // add the hand-checked pronunciations
};

struct LexiconStats {
    size_t listForms = 0;      // items given
    size_t unusable = 0;       // not Windows-1252, or not a word of letters, '-' and '\''
    size_t tooLong = 0;        // above 29 bytes
    size_t oneLetter = 0;
    size_t analysed = 0;       // forms handed to the analysers
    std::vector<size_t> knownBy;  // per analyser
    size_t knownByAny = 0;
    size_t keys = 0;           // main-lexicon entries with analyses
    size_t readings = 0;       // analyses stored
    size_t unmapped = 0;       // readings whose part of speech the table does not map
    size_t readingsWithLoss = 0;  // stored readings that lost a feature
    size_t lemmasLeftOut = 0;  // lemmas that did not fit the analysis field
    size_t readingsCut = 0;    // analyses beyond an entry's room
    size_t pronunciations = 0;
    size_t pronunciationOnly = 0;  // corrected words the analysers do not know
    size_t names = 0;
    size_t wordListRows = 0;
    std::map<std::string, size_t> unknownTags;  // "pos:tag" -> readings
};

struct DemoLexicon {
    std::vector<qxdata::LexiconEntry> main;  // sorted by key
    std::vector<qxdata::LexiconEntry> names;
    std::vector<std::string> wordList;       // sorted as the engine searches it
    // The stored analyses of every main-lexicon key, in stored order.
    std::map<std::string, std::vector<MappedReading>> readings;
};

// Runs the analysers and builds the three dictionaries. False with a message when an
// analyser fails or the data cannot be encoded.
bool BuildDemoLexicon(const LexiconInputs& inputs, DemoLexicon& out, LexiconStats& stats,
                      std::string* error = nullptr);

// True when a UTF-8 form can be a lexicon form: Windows-1252 letters, with '-' or
// '\'' only between letters, at most 29 bytes; cp1252 (when given) receives it.
bool UsableForm(const std::string& utf8, std::string* cp1252 = nullptr);

// The same from analyser results already at hand: results[t][i] is tool t's result
// for the i-th form of plainForms (UTF-8 forms that UsableForm accepts; false for
// any other).
bool AssembleDemoLexicon(const std::vector<std::string>& plainForms,
                         const std::vector<std::vector<AnalyserResult>>& results, bool withCorrections,
                         DemoLexicon& out, LexiconStats& stats, std::string* error = nullptr);

// The dictionary files by container name: the main lexicon and its "_tpp" twin and
// "wab.txt2", all under "data-common/dict-xlu/". False when the word list would be
// empty (the engine would refuse the file).
bool DemoLexiconFiles(const DemoLexicon& lexicon, std::vector<std::pair<std::string, std::vector<uint8_t>>>& files,
                      std::string* error = nullptr);

// Writes those files below folder (created as needed).
bool WriteDemoLexicon(const DemoLexicon& lexicon, const std::string& folder, std::string* error = nullptr);

// Word tokens of a UTF-8 text (runs of letters, with '-' or '\'' between letters)
// and how many of them the main lexicon holds, lower-cased, with analyses.
struct TextCoverage {
    size_t tokens = 0;
    size_t known = 0;
    size_t oneLetter = 0;  // one-letter tokens (the built-in ending table reads them)
};
TextCoverage MeasureCoverage(const DemoLexicon& lexicon, const std::string& utf8Text);

// The key of a Windows-1252 form: lower-cased as the engine lower-cases a word.
std::string LexiconKey(const std::string& cp1252Form);

}  // namespace qxvoice
