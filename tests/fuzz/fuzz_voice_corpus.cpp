// The demo voice's text pool from outside text: bytes of any kind as a fortune file
// and as the project's sentence file, every candidate through the cleaning, and the
// first kept sentences (and the cleaned bytes as one text) through the engine's
// analysis on the test data set.
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "fuzz/fuzz_harness.h"
#include "runtime/text.h"
#include "voice/corpus.h"
#include "voice/corpus_text.h"
#include "voice/cp1252.h"

namespace qxfuzz {

namespace {

// Caps the kept sentences that are analysed and, further down, those given to the coverage
// selection. The raw text comes on top, so one input leads to at most five texts in the first
// analysis loop.
constexpr size_t kMaxAnalysed = 4;
constexpr size_t kMaxTextBytes = 400;

// The data set of the analysis, written once.
const std::string& CorpusDataDir() {
    // The lambda runs on the first call only, and its result holds for the whole process. A failed
    // write is remembered as an empty string and not tried again, so callers must test for empty.
    static const std::string dir = [] {
        const std::string d = ScratchDir() + "voice-corpus/";
        mkdir(d.c_str(), 0700);
        return qxvoice::WriteAnalysisDataSet("", d) ? d : std::string();
    }();
    return dir;
}

bool Letter(unsigned char c) { return (CharClassOf(c) & (kClassLower | kClassUpper)) != 0; }

// A kept sentence as the cleaning promises it, checked byte by byte.
bool SentenceIsClean(const std::string& s) {
    if (s.size() < 2 || !(CharClassOf(static_cast<unsigned char>(s[0])) & kClassUpper)) return false;
    const char stop = s.back();
    if (stop != '.' && stop != '!' && stop != '?') return false;
    int words = 0;
    // Counts letters, hyphens and apostrophes of the current word, while wordLetters counts
    // letters alone. Zero means the next letter opens a new word.
    size_t wordBytes = 0;
    bool capitalsOnly = true;
    int wordLetters = 0;
    // Stops before the final stop mark, so s[i + 1] is always a valid byte and the mark itself is
    // not judged as part of a word.
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        const auto prev = i > 0 ? static_cast<unsigned char>(s[i - 1]) : 0;
        const auto next = static_cast<unsigned char>(s[i + 1]);
        if (Letter(c)) {
            if (wordBytes == 0) {
                ++words;
                capitalsOnly = true;
                wordLetters = 0;
            }
            ++wordBytes;
            ++wordLetters;
            if (!(CharClassOf(c) & kClassUpper)) capitalsOnly = false;
            if (wordBytes > qxvoice::kSentenceWordMaxBytes) return false;
            // Judged at the last letter of a word, since a hyphen or apostrophe carries the word
            // on. "TV" fails with two capitals and "A-B" fails at the B, while a lone "A" passes.
            if (!Letter(next) && next != '-' && next != '\'' && capitalsOnly && wordLetters >= 2) return false;
            continue;
        }
        if (c == '-' || c == '\'') {
            if (!Letter(prev) || !Letter(next)) return false;
            ++wordBytes;
            continue;
        }
        // Any byte that gets here ends the word, so the length limit starts afresh with the next
        // letter.
        wordBytes = 0;
        if (c == ',') {
            if (!Letter(prev) || next != ' ') return false;
        } else if (c == ' ') {
            // Asking for a letter after the space rules out double spaces and a space before the
            // stop mark.
            if (!Letter(next) || (!Letter(prev) && prev != ',')) return false;
        } else {
            return false;
        }
    }
    if (!Letter(static_cast<unsigned char>(s[s.size() - 2]))) return false;
    return words >= qxvoice::kSentenceMinWords && words <= qxvoice::kSentenceMaxWords;
}

bool AnalysisIsSound(const qxvoice::AnalysedSentence& a) {
    // Each phone p owns two items, at 2p and 2p + 1. Checking the size first keeps the indexing
    // below in range.
    if (a.items.size() != 2 * a.phones.size()) return false;
    int lastWord = -1;
    for (size_t p = 0; p < a.phones.size(); ++p) {
        const int phone = a.phones[p].context[2];
        if (phone < 1 || phone > 56 || a.phones[p].word < lastWord) return false;
        lastWord = a.phones[p].word;
        const auto items = qxvoice::ContextItemsOf(a.phones[p].context.data());
        if (a.items[2 * p] != items[0] || a.items[2 * p + 1] != items[1]) return false;
        if (qxvoice::ItemSide(items[0]) != 1 || qxvoice::ItemSide(items[1]) != 2) return false;
        if (qxvoice::ItemPhone(items[0]) != phone || qxvoice::ItemPhone(items[1]) != phone) return false;
    }
    // Word numbers do not fall from phone to phone, so the last one is the highest. A text with
    // words must therefore have phones, and at least one with a word number of zero or more.
    return a.words == 0 ? a.phones.empty() : lastWord >= 0;
}

}  // namespace

bool FuzzVoiceCorpus(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> candidates = qxvoice::FortuneSentences(text);
    for (const std::string& c : candidates)
        if (c.empty() || c.find('\n') != std::string::npos || c.front() == ' ' || c.back() == ' ') return false;
    const std::vector<std::string> lines = qxvoice::SentenceFileLines(text);
    for (const std::string& l : lines)
        if (l.empty() || l[0] == '#' || l.find('\n') != std::string::npos) return false;
    // Both readers saw the same bytes, so a sentence can be in the list twice. The pool must count
    // the second as a duplicate.
    candidates.insert(candidates.end(), lines.begin(), lines.end());

    std::vector<std::string> kept;
    for (const std::string& c : candidates) {
        std::string out;
        if (qxvoice::CleanSentence(c, out) != qxvoice::SentenceVerdict::kKept) continue;
        if (!SentenceIsClean(out)) return false;
        // A kept sentence is already clean.
        std::string again;
        // The cleaned text is in code page 1252, so it goes back to UTF-8 before the second pass.
        if (qxvoice::CleanSentence(qxvoice::Cp1252ToUtf8(out), again) != qxvoice::SentenceVerdict::kKept ||
            again != out)
            return false;
        kept.push_back(out);
    }
    std::vector<std::string> pool;
    std::set<std::string> seen;
    qxvoice::PoolStats stats;
    qxvoice::AddToPool(candidates, pool, seen, stats);
    size_t refused = 0;
    // Each candidate must land in exactly one count: of five, three kept and one duplicate leave
    // one refused.
    for (const auto& [verdict, n] : stats.refused) refused += n;
    if (stats.candidates != candidates.size() || stats.kept + stats.duplicates + refused != candidates.size() ||
        pool.size() != stats.kept || std::set<std::string>(pool.begin(), pool.end()).size() != pool.size())
        return false;

    // Without a data set the input passes on the text checks alone, but a data set that was
    // written and does not load is a failure.
    if (CorpusDataDir().empty()) return true;
    qxvoice::CorpusAnalyser analyser;
    if (!analyser.Load(CorpusDataDir())) return false;
    std::vector<std::string> texts(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(std::min(kept.size(), kMaxAnalysed)));
    // The raw bytes as one text too, cut at the first zero byte as the engine would.
    const std::string raw = text.substr(0, std::min(text.find('\0'), kMaxTextBytes));
    if (!raw.empty()) texts.push_back(raw);
    for (const std::string& t : texts) {
        qxvoice::AnalysedSentence a;
        if (!analyser.Analyse(t, a)) return false;
        if (!AnalysisIsSound(a)) return false;
    }
    std::vector<qxvoice::AnalysedSentence> analysed;
    // Starts again from the kept sentences so that the raw text stays out of the selection. With
    // none kept, the selection runs on an empty list and the two counts below must still agree.
    for (const std::string& t : kept) {
        qxvoice::AnalysedSentence a;
        if (!analyser.Analyse(t, a)) return false;
        analysed.push_back(a);
        if (analysed.size() == kMaxAnalysed) break;
    }
    const qxvoice::CoverageResult r = qxvoice::SelectCoverage(analysed, qxvoice::CoverageOptions{1, 2, 0});
    return r.itemsFull == r.frequent.size();
}

}  // namespace qxfuzz
