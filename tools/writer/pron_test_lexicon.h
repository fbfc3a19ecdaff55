// The pronunciation test lexicon: a few dozen words whose entries exercise every road
// of the pronunciation: pronunciations tied to a part-of-speech tag, spelling marks
// with and without English letter names (and a cancelled one), name and foreign-word
// classes with and without a class attribute, English words (hello, mac, mouse, and
// the stems of gadgets, e-mail and mini-golf), possessive stems, and the Portuguese
// function words with their analyses.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "writer/dic_entry_writer.h"
#include "writer/lexicon_writer.h"

namespace qxdata {

// The words and their entries, in the order written.
std::vector<std::pair<std::string, EntryDesc>> PronunciationTestEntries();
// The same, encoded for the lexicon writer.
std::vector<LexiconEntry> PronunciationTestLexicon();

}  // namespace qxdata
