// The demo lexicon's readers of outside text: analyser output lines, UTF-8 words
// and running text, through parsing, tag mapping, assembly and the file writers.
#include <algorithm>
#include <string>
#include <vector>

#include "analysis/dic_entry.h"
#include "analysis/lexicon.h"
#include "analysis/morph_tags.h"
#include "fuzz/fuzz_harness.h"
#include "voice/analyser_tags.h"
#include "voice/cp1252.h"
#include "voice/lexicon_builder.h"
#include "voice/morph_analyser.h"

namespace qxfuzz {

namespace {

// A reading must have at least one part, and each part a lemma or a tag. One that
// MapAnalyserReading does not map passes on that alone; a mapped one must also hold table indices
// in range.
bool ReadingIsSound(const qxvoice::AnalyserReading& reading) {
    if (reading.parts.empty()) return false;
    for (const qxvoice::AnalyserPart& part : reading.parts)
        if (part.lemma.empty() && part.tags.empty()) return false;
    qxvoice::MappedReading m;
    std::vector<std::string> unknown;
    if (qxvoice::MapAnalyserReading(reading, m, &unknown) != qxvoice::MapResult::kMapped) return true;
    // The lower bounds differ: tag 0 is refused for a mapped reading, while morphTag 0 is
    // accepted.
    if (m.tag <= 0 || m.tag >= kPosTagCount || m.morphTag < 0 || m.morphTag >= kMorphTagCount) return false;
    // A reading never gets a feature it does not have.
    return std::includes(m.wanted.begin(), m.wanted.end(), m.carried.begin(), m.carried.end()) &&
           m.carried == qxvoice::CarriedFeatures(m.morphTag, m.connClass);
}

}  // namespace

bool FuzzVoiceLexicon(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    // Every line as analyser output, and as a word.
    std::vector<std::string> forms;
    std::vector<qxvoice::AnalyserResult> results;
    size_t start = 0;
    while (start <= text.size()) {
        // With no newline left, find gives npos and min cuts it to the text's end. For "a\n" the
        // loop sees "a" and then an empty line; empty input gives one empty line.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        qxvoice::AnalyserResult r;
        if (qxvoice::ParseAnalyserLine(line, r)) {
            // The known flag must agree with the readings: set exactly when there is at least one.
            if (r.surface.empty() || r.known != !r.readings.empty()) return false;
            for (const qxvoice::AnalyserReading& reading : r.readings)
                if (!ReadingIsSound(reading)) return false;
            // forms and results grow together, so one index names a form and its analysis. For a
            // repeated surface the first analysis stays.
            if (qxvoice::UsableForm(r.surface) &&
                std::find(forms.begin(), forms.end(), r.surface) == forms.end()) {
                forms.push_back(r.surface);
                results.push_back(r);
            }
        } else if (!r.surface.empty() || r.known || !r.readings.empty()) {
            // A refused line must leave the result as it was constructed, with nothing half filled
            // in.
            return false;
        }
        std::string bytes;
        // Text without a CP1252 form passes; converted text must come back byte for byte.
        if (qxvoice::Utf8ToCp1252(line, bytes) && qxvoice::Cp1252ToUtf8(bytes) != line) return false;
        if (end == text.size()) break;
    }

    qxvoice::DemoLexicon lexicon;
    qxvoice::LexiconStats stats;
    std::string error;
    // Assembly may fail only when the word list has outgrown its row limit; any other failure is a
    // finding.
    if (!qxvoice::AssembleDemoLexicon(forms, {results}, true, lexicon, stats, &error))
        return lexicon.wordList.size() > qxvoice::kWordListMaxRows;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    if (!qxvoice::DemoLexiconFiles(lexicon, files, &error)) return lexicon.wordList.empty();
    for (const qxdata::LexiconEntry& e : lexicon.main) {
        // The size test must precede the copy below: content strictly shorter than the record's
        // field cannot overrun it.
        if (e.key.size() < 2 || e.content.size() >= sizeof(DicLookupRecord::content)) return false;
        DicLookupRecord record{};
        std::copy(e.content.begin(), e.content.end(), record.content);
        record.length = static_cast<int32_t>(e.content.size());
        DicEntry entry{};
        if (!e.content.empty() && DecodeDicEntry(&entry, &record) != 1) return false;
    }

    // Coverage is measured on the whole raw input, including lines the parser refused, so only its
    // bounds can be checked.
    const qxvoice::TextCoverage c = qxvoice::MeasureCoverage(lexicon, text);
    return c.known <= c.tokens && c.oneLetter <= c.tokens;
}

}  // namespace qxfuzz
