/*
 * Learns which output code each letter of an English word takes, from words given only as letters
 * and phones, and then picks the best code per letter. Train sums over all alignments of each word
 * with forward and backward tables and re-estimates the probabilities, round by round; Align
 * searches the same grid for the single best path. In both, each letter takes exactly one choice,
 * which reads a run of phones starting where the previous letter stopped. The shared table is
 * indexed by position in the choice list, not by output code. Align depends on a prior Train,
 * since an untrained table scores all choices alike.
 */
#include "voice/lts_alignment.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "analysis/eng_lts_tables.h"
#include "writer/english_trees.h"

namespace qxvoice {

namespace {

// Letter codes 0-28 (eng_lts_tables.h), one row of probabilities each.
constexpr size_t kLetterClasses = 29;
// Added to every expected count, so that a reading seen nowhere for a letter stays
// possible and every word that has an alignment keeps one.
constexpr double kCountFloor = 1e-3;
// The logarithm of zero, marking grid cells that no sequence of choices reaches.
constexpr double kNoPath = -std::numeric_limits<double>::infinity();

// Computes log(e^a + e^b). Taking out the larger value keeps the exponent at or below zero, so it
// cannot overflow; LogAdd(0, 0) gives log 2, about 0.693. The early returns matter because
// subtracting two infinities would give NaN.
double LogAdd(double a, double b) {
    if (a == kNoPath) return b;
    if (b == kNoPath) return a;
    const double hi = std::max(a, b);
    return hi + std::log1p(std::exp(std::min(a, b) - hi));
}

size_t LetterClass(unsigned char letter) { return static_cast<size_t>(LtsLetterCode(letter)); }

}  // namespace

// Codes with identical phones cannot be told apart by alignment, so only the lowest one is kept.
// Codes for which EnglishOutputPhones fails are skipped, so a position in the result is not the
// code itself.
std::vector<LtsChoice> MakeLtsChoices() {
    std::vector<LtsChoice> choices;
    std::map<std::vector<PhoneCode>, bool> seen;
    for (int16_t code = kEngLtsSilent; code <= kEngLtsLastOutput; ++code) {
        std::vector<PhoneCode> phones;
        if (!qxdata::EnglishOutputPhones(code, phones) || seen.count(phones)) continue;
        seen[phones] = true;
        choices.push_back({code, phones});
    }
    return choices;
}

// The table size is read from choices_, so that member must be declared, and thus initialised,
// before logProb_.
LtsAligner::LtsAligner() : choices_(MakeLtsChoices()), logProb_(kLetterClasses * choices_.size(), 0.0) {}

double& LtsAligner::LogProb(unsigned char letter, size_t c) { return logProb_[LetterClass(letter) * choices_.size() + c]; }

double LtsAligner::LogProb(unsigned char letter, size_t c) const {
    return logProb_[LetterClass(letter) * choices_.size() + c];
}

// Before the first training round the table holds zeros and this returns 1 for every choice; the
// values of a letter sum to 1 only after Train has run a round.
double LtsAligner::Probability(unsigned char letter, size_t c) const { return std::exp(LogProb(letter, c)); }

// Entry j lists the choices whose phones begin at position j. The extra entry after the last phone
// can match only choices without phones, which lets final letters be silent.
std::vector<std::vector<LtsAligner::Match>> LtsAligner::Matches(const std::vector<PhoneCode>& phones) const {
    std::vector<std::vector<Match>> matches(phones.size() + 1);
    for (size_t j = 0; j <= phones.size(); ++j) {
        for (size_t c = 0; c < choices_.size(); ++c) {
            const std::vector<PhoneCode>& p = choices_[c].phones;
            if (j + p.size() > phones.size()) continue;
            if (std::equal(p.begin(), p.end(), phones.begin() + static_cast<std::ptrdiff_t>(j)))
                matches[j].push_back({static_cast<uint16_t>(c), static_cast<uint8_t>(p.size())});
        }
    }
    return matches;
}

// Expectation maximisation: each round computes expected counts under the current table, then
// replaces the table. Zero iterations leave all choices equal.
void LtsAligner::Train(const std::vector<AlignmentWord>& words, int iterations) {
    const size_t choiceCount = choices_.size();
    // The first round weighs every alignment alike: all log probabilities equal.
    std::fill(logProb_.begin(), logProb_.end(), 0.0);
    for (int round = 0; round < iterations; ++round) {
        std::vector<double> counts(kLetterClasses * choiceCount, 0.0);
        for (const AlignmentWord& w : words) {
            const size_t n = w.letters.size();
            const size_t m = w.phones.size();
            const auto matches = Matches(w.phones);
            const size_t width = m + 1;
            // alpha[i][j]: log weight of the first i letters reading the first j phones;
            // beta[i][j]: of the letters from i on reading the phones from j on.
            std::vector<double> alpha((n + 1) * width, kNoPath);
            std::vector<double> beta((n + 1) * width, kNoPath);
            alpha[0] = 0.0;
            for (size_t i = 0; i < n; ++i) {
                const auto letter = static_cast<unsigned char>(w.letters[i]);
                for (size_t j = 0; j <= m; ++j) {
                    const double a = alpha[i * width + j];
                    if (a == kNoPath) continue;
                    for (const Match& x : matches[j]) {
                        // Each step moves to the next letter row, even when a choice reads no
                        // phones, so a row is complete before it is expanded.
                        double& next = alpha[(i + 1) * width + j + x.length];
                        next = LogAdd(next, a + LogProb(letter, x.choice));
                    }
                }
            }
            const double total = alpha[n * width + m];
            // A word whose phones cannot be covered by one choice per letter adds nothing to the
            // counts.
            if (total == kNoPath) continue;
            beta[n * width + m] = 0.0;
            // The decrement inside the test lets the unsigned index run from n - 1 down to 0
            // without wrapping.
            for (size_t i = n; i-- > 0;) {
                const auto letter = static_cast<unsigned char>(w.letters[i]);
                for (size_t j = 0; j <= m; ++j)
                    for (const Match& x : matches[j]) {
                        const double b = beta[(i + 1) * width + j + x.length];
                        if (b != kNoPath) beta[i * width + j] = LogAdd(beta[i * width + j], b + LogProb(letter, x.choice));
                    }
            }
            for (size_t i = 0; i < n; ++i) {
                const auto letter = static_cast<unsigned char>(w.letters[i]);
                for (size_t j = 0; j <= m; ++j) {
                    const double a = alpha[i * width + j];
                    if (a == kNoPath) continue;
                    for (const Match& x : matches[j]) {
                        const double b = beta[(i + 1) * width + j + x.length];
                        if (b == kNoPath) continue;
                        // Adds the share of the word's alignments that use this choice here. In
                        // the first round, with two possible alignments, total is log 2, and a
                        // choice found in one of them adds 0.5. The shares for each letter
                        // position sum to 1.
                        counts[LetterClass(letter) * choiceCount + x.choice] +=
                            std::exp(a + LogProb(letter, x.choice) + b - total);
                    }
                }
            }
        }
        // Normalises each letter's row. A letter class absent from the words has only the floor
        // and ends up uniform.
        for (size_t l = 0; l < kLetterClasses; ++l) {
            double sum = 0.0;
            for (size_t c = 0; c < choiceCount; ++c) sum += counts[l * choiceCount + c] + kCountFloor;
            for (size_t c = 0; c < choiceCount; ++c)
                logProb_[l * choiceCount + c] = std::log((counts[l * choiceCount + c] + kCountFloor) / sum);
        }
    }
}

// Returns false, with codes empty and score untouched, if no sequence of choices covers the phones
// exactly. The score is the mean log probability per letter, so words of different lengths can be
// compared.
bool LtsAligner::Align(const AlignmentWord& word, std::vector<int16_t>& codes, double* score) const {
    codes.clear();
    const size_t n = word.letters.size();
    const size_t m = word.phones.size();
    const auto matches = Matches(word.phones);
    const size_t width = m + 1;
    std::vector<double> best((n + 1) * width, kNoPath);
    // The choice that reached each cell, and the phone count it read.
    std::vector<Match> from((n + 1) * width, Match{0, 0});
    best[0] = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const auto letter = static_cast<unsigned char>(word.letters[i]);
        for (size_t j = 0; j <= m; ++j) {
            const double a = best[i * width + j];
            if (a == kNoPath) continue;
            for (const Match& x : matches[j]) {
                const size_t to = (i + 1) * width + j + x.length;
                const double s = a + LogProb(letter, x.choice);
                // Strictly better only: of equal alignments the first found is kept.
                if (s > best[to]) {
                    best[to] = s;
                    from[to] = x;
                }
            }
        }
    }
    if (best[n * width + m] == kNoPath) return false;
    // A word without letters or phones succeeds with no codes; the test avoids dividing by zero.
    if (score) *score = n ? best[n * width + m] / static_cast<double>(n) : 0.0;
    codes.assign(n, 0);
    size_t j = m;
    for (size_t i = n; i-- > 0;) {
        // Walks back from the full word. If 4 phones are read and the last letter's choice took 1,
        // the letter before it ended at phone 3. Only reached cells are visited, so the initial
        // placeholder entries are not used.
        const Match& x = from[(i + 1) * width + j];
        codes[i] = choices_[x.choice].code;
        j -= x.length;
    }
    return true;
}

}  // namespace qxvoice
