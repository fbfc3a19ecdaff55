// The morphology test lexicon: whole words, stems that take the one-letter endings
// of the built-in table (one or more for every class the table's endings use),
// words with several analyses, number words, the first part of a hyphenated word,
// multi-letter endings, a clitic, and the fixed words of the disambiguation rules
// with the readings the rules look for.
#pragma once
#include <string>
#include <vector>

#include "test_support.h"
#include "writer/lexicon_writer.h"

namespace qxtest {

std::vector<qxdata::LexiconEntry> MorphologyLexiconEntries();
// Its four files as the main lexicon under "data-common/dict-xlu/".
FileSet MorphologyLexiconFiles();
// Writes the files as the container of dir (a folder with a trailing '/'), reads
// its directory and loads them as the main lexicon. False when any step fails;
// FreeFtaTextAnalDic releases it.
bool LoadMorphologyLexicon(const std::string& dir);
// The same for the small lexicon of nouns and number words that the agreement of
// numbers is tried on: feminine and masculine nouns (casa, hora, the word for a
// square; carro, litro and the words for century and chapter) with their plurals,
// "mil", "bi", "mi" and "tri" as number words without a noun reading, the adjective
// "verde" and the names "paulo" and "rocky"; then the words a symbol is read
// between: the noun "item", the adverbs "sim" and "nao" (with its tilde) and the
// name "at"; the unit symbols "h", "km" and "min" as masculine nouns; and the
// feminine noun of the morning with the preposition "da" before it.
bool LoadAgreementLexicon(const std::string& dir);

}  // namespace qxtest
