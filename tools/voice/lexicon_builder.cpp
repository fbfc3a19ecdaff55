/*
 * Builds the demo dictionaries from word forms and analyser readings, encodes them as container
 * files and measures how much of a text they cover. BuildDemoLexicon filters the forms, runs the
 * analysers and hands both to AssembleDemoLexicon, which pools readings under lower-cased keys,
 * trims each entry to what EncodeDicEntry accepts, adds corrections and derives the name and word
 * lists. DemoLexiconFiles encodes the finished lexicon for WriteDemoLexicon, while MeasureCoverage
 * needs only its readings. Forms arrive as UTF-8 but are checked, keyed and stored as
 * Windows-1252, so every lookup has to go through LexiconKey. After a failure the output may be
 * partly filled.
 */
#include "voice/lexicon_builder.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "analysis/morph_tags.h"
#include "runtime/text.h"
#include "voice/cp1252.h"
#include "voice/pron_corrections.h"
#include "writer/dic_entry_writer.h"
#include "writer/file_util.h"
#include "writer/word_list_writer.h"

namespace qxvoice {

namespace {

constexpr int kWholeForm = 6;  // morph type of a complete word
constexpr int kRelativeFeature = 23;  // RELINTR

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// Takes a Windows-1252 byte. Callers cast from char first, since an accented letter would be
// negative where char is signed.
bool IsLetter(unsigned char c) { return (CharClassOf(c) & (kClassLower | kClassUpper)) != 0; }

// Letters, with hyphens and apostrophes only between letters.
bool IsPlainWord(const std::string& w) {
    if (w.empty()) return false;
    for (size_t i = 0; i < w.size(); ++i) {
        const auto c = static_cast<unsigned char>(w[i]);
        if (IsLetter(c)) continue;
        // The position tests come before the neighbour tests, so w[i - 1] and w[i + 1] exist when
        // read. "guarda-chuva" passes; "-a", "a-" and "a--b" do not.
        if ((c == '-' || c == '\'') && i > 0 && i + 1 < w.size() && IsLetter(static_cast<unsigned char>(w[i - 1])) &&
            IsLetter(static_cast<unsigned char>(w[i + 1])))
            continue;
        return false;
    }
    return true;
}

// A carriage return is stripped only at the end, which covers lines from a CRLF list. An item of
// blanks alone becomes empty and is then refused by IsPlainWord.
std::string Trimmed(const std::string& s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// The lemma as stored: Windows-1252, lower-cased unless it names a person or place,
// and left out when it is the key itself (the lattice then takes the form).
std::string StoredLemma(const MappedReading& r, const std::string& key) {
    std::string lemma;
    // An unconvertible lemma gives the same empty result as a lemma equal to the key; the reading
    // itself is still stored.
    if (!Utf8ToCp1252(r.lemma, lemma)) return "";
    if (!r.properName) lemma = LexiconKey(lemma);
    for (char c : lemma)
        if (c == '/' || static_cast<unsigned char>(c) == 127) return "";
    // The comparison is exact, so a proper name keeps its capital and is stored: "Maria" differs
    // from the key "maria", while the common noun "casa" under "casa" stores nothing.
    return lemma == key ? "" : lemma;
}

// The lemma is passed separately because r.lemma is still the analyser's UTF-8 text, and the
// caller may have decided to drop it.
qxdata::EntryAnalysis AnalysisOf(const MappedReading& r, const std::string& lemma) {
    qxdata::EntryAnalysis a;
    a.tag = static_cast<uint8_t>(r.tag);
    a.morphType = kWholeForm;
    a.connClass = r.connClass;
    a.morphTag = r.morphTag;
    a.lexicalForm = lemma;
    return a;
}

// Here lemma is the Windows-1252 text ready for storing; reading.lemma stays UTF-8 until the entry
// is assembled.
struct StoredReading {
    MappedReading reading;
    std::string lemma;
    size_t order;  // first seen
};

}  // namespace

// Length is measured after conversion, so an accented letter counts as one byte: "ação" has 4, not
// its 6 in UTF-8. The caller's string is written only on success.
bool UsableForm(const std::string& utf8, std::string* cp1252) {
    std::string form;
    if (!Utf8ToCp1252(utf8, form) || !IsPlainWord(form) || form.size() > kLexiconFormMaxBytes) return false;
    if (cp1252) *cp1252 = form;
    return true;
}

// Folds byte for byte, so the key is as long as the form and the length limit checked on the form
// holds for the key too.
std::string LexiconKey(const std::string& cp1252Form) {
    std::string key = cp1252Form;
    for (char& c : key) c = static_cast<char>(FoldLower(static_cast<unsigned char>(c)));
    return key;
}

// Apart from knownBy, the reading and pronunciation counters are added to rather than reset, so
// the caller must pass fresh stats. The order of the passes matters: the word list is derived from
// the readings that survived encoding.
bool AssembleDemoLexicon(const std::vector<std::string>& plainForms,
                         const std::vector<std::vector<AnalyserResult>>& results, bool withCorrections,
                         DemoLexicon& out, LexiconStats& stats, std::string* error) {
    out = {};
    stats.knownBy.assign(results.size(), 0);
    // The loops below index results[t][i] without a further check, so every tool's list must match
    // the forms in length first.
    for (const auto& list : results)
        if (list.size() != plainForms.size()) return Fail(error, "one analyser result per form is needed");

    // Forms that differ only in case share one entry: "Porto" and "porto" pool their readings
    // under "porto". The name set keeps the spelling as written.
    std::map<std::string, std::vector<StoredReading>> byKey;
    std::set<std::string> names;
    size_t order = 0;
    for (size_t i = 0; i < plainForms.size(); ++i) {
        std::string form;
        if (!UsableForm(plainForms[i], &form)) return Fail(error, "form " + plainForms[i] + " is no usable word");
        const std::string key = LexiconKey(form);
        bool known = false;
        for (size_t t = 0; t < results.size(); ++t) {
            const AnalyserResult& r = results[t][i];
            if (!r.known) continue;
            // A form counts as known even if none of its readings can be mapped, so knownByAny may
            // exceed the number of keys.
            ++stats.knownBy[t];
            known = true;
            for (const AnalyserReading& reading : r.readings) {
                MappedReading mapped;
                std::vector<std::string> unknown;
                if (MapAnalyserReading(reading, mapped, &unknown) != MapResult::kMapped) {
                    ++stats.unmapped;
                    for (const std::string& u : unknown) ++stats.unknownTags[u];
                    continue;
                }
                // A mapped reading can still carry tags the table does not know; they are counted
                // as well.
                for (const std::string& u : unknown) ++stats.unknownTags[u];
                if (mapped.properName) names.insert(form);
                byKey[key].push_back({mapped, StoredLemma(mapped, key), order++});
            }
        }
        if (known) ++stats.knownByAny;
    }

    std::map<std::string, qxdata::EntryDesc> entries;
    for (auto& [key, list] : byKey) {
        // A one-letter form is never looked up by the lattice.
        if (key.size() < 2) {
            ++stats.oneLetter;
            continue;
        }
        // Stability matters: readings of equal rank stay in order of arrival, by form first and
        // then by analyser.
        std::stable_sort(list.begin(), list.end(),
                         [](const StoredReading& a, const StoredReading& b) { return a.reading.rank < b.reading.rank; });
        std::vector<MappedReading> mapped;
        for (const StoredReading& r : list) mapped.push_back(r.reading);
        // The whole ranked list is handed over at once and copied back by index, so this call must
        // keep its size and order.
        AssignEndClass(mapped);
        for (size_t r = 0; r < list.size(); ++r) list[r].reading = mapped[r];
        qxdata::EntryDesc desc;
        std::vector<MappedReading> kept;
        std::set<std::tuple<int, int, int, std::string>> seen;
        for (StoredReading& s : list) {
            std::string lemma = s.lemma;
            std::vector<uint8_t> probe;
            qxdata::EntryDesc one;
            one.analyses.push_back(AnalysisOf(s.reading, lemma));
            // The lemma is tried in an entry of its own. If it cannot be encoded even there, only
            // the lemma is given up and the reading stays.
            if (!lemma.empty() && !qxdata::EncodeDicEntry(one, probe)) {
                lemma.clear();
                ++stats.lemmasLeftOut;
            }
            // Repeats are judged after the lemma may have been cleared, so two readings that
            // differed only in dropped lemmas become one. The list is sorted, so the better-ranked
            // one stays.
            if (!seen.insert({s.reading.tag, s.reading.morphTag, s.reading.connClass, lemma}).second) continue;
            desc.analyses.push_back(AnalysisOf(s.reading, lemma));
            std::vector<uint8_t> content;
            // The whole entry is encoded again after each addition. A reading that does not fit is
            // taken back, and the loop goes on because a shorter one may still fit.
            if (!qxdata::EncodeDicEntry(desc, content)) {
                desc.analyses.pop_back();
                ++stats.readingsCut;
                continue;
            }
            // The readings kept for callers show the lemma as stored, not as the analyser gave it;
            // empty means that none was stored.
            s.reading.lemma = lemma.empty() ? "" : Cp1252ToUtf8(lemma);
            kept.push_back(s.reading);
        }
        for (const MappedReading& r : kept)
            if (r.carried.size() < r.wanted.size()) ++stats.readingsWithLoss;
        stats.readings += kept.size();
        entries[key] = desc;
        out.readings[key] = kept;
    }
    // Counted before the corrections, which can add entries without analyses.
    stats.keys = entries.size();

    if (withCorrections) {
        for (int i = 0; i < PronCorrectionCount; ++i) {
            const PronCorrection& row = PronCorrections[i];
            std::string word;
            if (!Utf8ToCp1252(row.word, word)) return Fail(error, std::string(row.word) + " is not Windows-1252");
            qxdata::EntryPronunciation p;
            if (!CorrectionPhones(row, p.phones, error)) return false;
            p.tag = static_cast<uint8_t>(row.tag[0] ? PosTagIndex(row.tag) : 0);
            // Tag 0 marks a row without a tag, so a named tag that resolves to 0 is an error.
            if (row.tag[0] && p.tag == 0) return Fail(error, std::string(row.word) + ": no tag named " + row.tag);
            const std::string key = LexiconKey(word);
            // Tested before entries[key] creates the entry. A second row for the same word finds
            // it there, so words are counted, not rows.
            if (!entries.count(key)) ++stats.pronunciationOnly;
            entries[key].pronunciations.push_back(p);
            ++stats.pronunciations;
        }
    }

    // Map order gives the sorted keys. The earlier room test did not include pronunciations; if
    // they make an entry too large, the build fails instead of dropping readings.
    for (const auto& [key, desc] : entries) {
        qxdata::LexiconEntry e{key, {}};
        std::string why;
        if (!qxdata::EncodeDicEntry(desc, e.content, &why)) return Fail(error, key + ": " + why);
        out.main.push_back(e);
    }
    for (const std::string& name : names) out.names.push_back({name, {}});
    stats.names = out.names.size();

    // One qualifying reading is enough to list the word. The binary search needs carried in
    // ascending order.
    for (const auto& [key, list] : out.readings) {
        bool listed = false;
        for (const MappedReading& r : list)
            listed = listed || r.tag == kTagC || (r.tag == kTagAP && !r.contraction) ||
                     std::binary_search(r.carried.begin(), r.carried.end(), kRelativeFeature);
        if (listed) out.wordList.push_back(key);
    }
    // Map order is plain byte order; the list is put into its own search order here.
    qxdata::SortWordList(out.wordList);
    stats.wordListRows = out.wordList.size();
    if (out.wordList.size() > kWordListMaxRows)
        return Fail(error, "the word list has " + std::to_string(out.wordList.size()) + " rows, above " +
                               std::to_string(kWordListMaxRows));
    return true;
}

// Resets the stats that AssembleDemoLexicon adds to.
bool BuildDemoLexicon(const LexiconInputs& inputs, DemoLexicon& out, LexiconStats& stats, std::string* error) {
    stats = {};
    stats.listForms = inputs.forms.size();
    std::vector<std::string> plain;
    std::set<std::string> seen;
    for (const std::string& item : inputs.forms) {
        const std::string utf8 = Trimmed(item);
        std::string form;
        // UsableForm's tests are spelled out here so that unusable and overlong forms are counted
        // apart.
        if (!Utf8ToCp1252(utf8, form) || !IsPlainWord(form)) {
            ++stats.unusable;
            continue;
        }
        if (form.size() > kLexiconFormMaxBytes) {
            ++stats.tooLong;
            continue;
        }
        // Duplicates are compared as written, so both "Porto" and "porto" reach the analysers.
        if (seen.insert(utf8).second) plain.push_back(utf8);
    }
    stats.analysed = plain.size();
    std::vector<std::vector<AnalyserResult>> results;
    if (!RunAnalysers(inputs.analysers, plain, inputs.workDir, results, error)) return false;
    return AssembleDemoLexicon(plain, results, inputs.withCorrections, out, stats, error);
}

bool DemoLexiconFiles(const DemoLexicon& lexicon, std::vector<std::pair<std::string, std::vector<uint8_t>>>& files,
                      std::string* error) {
    files.clear();
    const std::string folder = "data-common/dict-xlu/";
    qxdata::LexiconOptions options;
    qxdata::LexiconFiles main;
    qxdata::LexiconFiles names;
    std::string why;
    // An empty list still yields a set of files, through EmptyLexicon.
    if (lexicon.main.empty())
        main = qxdata::EmptyLexicon();
    else if (!qxdata::BuildLexicon(lexicon.main, options, main, &why))
        return Fail(error, "main lexicon: " + why);
    if (lexicon.names.empty())
        names = qxdata::EmptyLexicon();
    else if (!qxdata::BuildLexicon(lexicon.names, options, names, &why))
        return Fail(error, "name dictionary: " + why);
    for (auto& f : qxdata::LexiconFileList(main, false, folder)) files.push_back(f);
    for (auto& f : qxdata::LexiconFileList(names, true, folder)) files.push_back(f);
    // The engine refuses an empty word list file.
    if (lexicon.wordList.empty()) return Fail(error, "no form is a conjunction, preposition or relative word");
    std::vector<uint8_t> list;
    if (!qxdata::WordListFile(lexicon.wordList, list, &why)) return Fail(error, "word list: " + why);
    files.push_back({folder + "wab.txt2", list});
    return true;
}

// All files are encoded before the first is written, so an encoding error writes nothing. A write
// error leaves the earlier files in place.
bool WriteDemoLexicon(const DemoLexicon& lexicon, const std::string& folder, std::string* error) {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    if (!DemoLexiconFiles(lexicon, files, error)) return false;
    for (const auto& [name, bytes] : files)
        if (!qxdata::WriteWholeFile(folder + "/" + name, bytes, error)) return false;
    return true;
}

TextCoverage MeasureCoverage(const DemoLexicon& lexicon, const std::string& utf8Text) {
    TextCoverage c;
    std::string text;
    // Characters outside Windows-1252 split words, as any other non-letter does.
    std::string piece;
    // Runs one step past the end to flush a last non-ASCII run. In "São" the two bytes of "ã"
    // collect in piece and are converted when "o" arrives.
    for (size_t i = 0; i <= utf8Text.size(); ++i) {
        const bool end = i == utf8Text.size() || static_cast<unsigned char>(utf8Text[i]) < 0x80;
        if (!end) {
            piece += utf8Text[i];
            continue;
        }
        if (!piece.empty()) {
            std::string bytes;
            text += Utf8ToCp1252(piece, bytes) ? bytes : std::string(" ");
            piece.clear();
        }
        if (i < utf8Text.size()) text += utf8Text[i];
    }
    size_t i = 0;
    while (i < text.size()) {
        if (!IsLetter(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < text.size()) {
            const auto c = static_cast<unsigned char>(text[j]);
            if (IsLetter(c)) {
                ++j;
            } else if ((c == '-' || c == '\'') && j + 1 < text.size() &&
                       IsLetter(static_cast<unsigned char>(text[j + 1]))) {
                // Skips the mark and the letter just checked after it.
                j += 2;
            } else {
                break;
            }
        }
        const std::string key = LexiconKey(text.substr(i, j - i));
        ++c.tokens;
        if (key.size() == 1) ++c.oneLetter;
        const auto it = lexicon.readings.find(key);
        // A key whose readings were all cut has an empty list and does not count as known.
        if (it != lexicon.readings.end() && !it->second.empty()) ++c.known;
        i = j;
    }
    return c;
}

}  // namespace qxvoice
