// The text description of a lexicon that `qxdb lexicon` turns into the four files
// (see kLexiconTextFormat).
#pragma once
#include <string>
#include <vector>

#include "writer/lexicon_writer.h"

namespace qxdata {

struct LexiconSource {
    bool tpp = false;  // write the "_tpp" names
    LexiconOptions options;
    std::vector<LexiconEntry> entries;
};

// Parses the text; every entry is encoded (and checked) by the entry encoder, or
// taken as raw bytes. Errors name the line.
bool ParseLexiconText(const std::string& text, LexiconSource& out, std::string* error = nullptr);

// The text format, as shown in the qxdb usage text.
extern const char kLexiconTextFormat[];

}  // namespace qxdata
