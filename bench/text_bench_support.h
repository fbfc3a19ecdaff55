// Shared by the benchmarks of written text: the running Portuguese text kept beside
// them, the synthetic voice loaded with one of three main lexicons, and the sentences
// of the text cut into tokens as the sentence step cuts them.
#pragma once
#include <string>
#include <vector>

#include "tpp/tpp_record.h"
#include "writer/lexicon_writer.h"

namespace qxbench {

// The main lexicon under test.
enum class BenchLexicon {
    kEmpty,        // every word read by the rules
    kTest,         // the pronunciation test lexicon: function words and a few others
    kGenerated,    // about kGeneratedLexiconSize entries, most words of the text among them
};
constexpr size_t kGeneratedLexiconSize = 100000;

const char* LexiconName(BenchLexicon lexicon);

// bench/running_text_pt.txt, Windows-1252; empty when it cannot be read.
const std::string& RunningText();

// Loads the synthetic voice as speaker 0 with the lexicon (after unloading whatever
// another call loaded); false when the data could not be built or loaded.
bool LoadVoiceWith(BenchLexicon lexicon);

// Loads the voice in the folder dataPath (which holds tts_single_db.qxdb2) as speaker
// 0 after unloading whatever another call loaded; the load code. When this call loaded
// the same folder last, returns 0 at once unless again is set.
int LoadVoiceFrom(const std::string& dataPath, bool again = false);

// The entries of the generated lexicon: the pronunciation test lexicon; the words of
// the running text but every eighth (left unknown, as a real lexicon misses some),
// each with the pronunciation the rules give it and the analysis of a noun or a verb;
// and generated words of the same shapes as the test lexicon's (tagged
// pronunciations, two readings by tag, English and name classes, spelled words) up to
// kGeneratedLexiconSize. Built once; loads the voice with the empty lexicon to read
// the text's words.
const std::vector<qxdata::LexiconEntry>& GeneratedLexicon();

// Share of the tokens whose lower-cased text is a key of the lexicon, and the number
// of its entries.
double KnownShare(BenchLexicon lexicon, const std::vector<std::vector<TppToken>>& sentences);
size_t LexiconEntryCount(BenchLexicon lexicon);

// The sentences of text as token lists, as the sentence step cuts them (with their
// analysis results of the lexicon loaded at the time).
std::vector<std::vector<TppToken>> SentenceTokens(const std::string& text);

}  // namespace qxbench
