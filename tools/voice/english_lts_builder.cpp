/*
 * Turns a word list into one decision tree per letter, and reads words back through such trees to
 * score them. BuildEnglishTreeFile runs the chain: TranscribeEnglishList filters and transcribes,
 * LearnEnglishTrees aligns, trains and measures, and the trees are then written as a file.
 * Learning and reading must agree on three things: the working letters, the features, and a walk
 * from the last letter to the first, since each letter's features use outputs chosen to its right.
 * The words vector carries the state from step to step, and its outputs exist only after
 * alignment. Stats are added to and never reset here, so callers pass a fresh one.
 */
#include "voice/english_lts_builder.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <set>

#include "analysis/eng_lts_tables.h"
#include "voice/english_phonemes.h"
#include "voice/lts_alignment.h"

namespace qxvoice {

namespace {

// The engine's English reading: at most this many letters, this many English codes.
constexpr size_t kMaxLetters = 64;
constexpr size_t kMaxEnglishCodes = 65;
// "Mc" is read as "MAC" only in words of this many letters.
constexpr size_t kMacMinLetters = 3;
constexpr size_t kMacMaxLetters = 28;
// The output a silent middle E of a three-letter word between two consonant letters
// takes in the engine's walk (E0).
constexpr uint8_t kMiddleEOutput = 32;
constexpr int kFeatureCount = kLtsLetterFeatures + kLtsOutputFeatures;

bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The test for 0 is needed because strchr also finds the terminating zero of its string. Y counts
// as a vowel here, unlike in HasAsciiVowel.
bool IsWalkVowel(char c) { return std::strchr("AEIOUY", c) != nullptr && c != 0; }

// The vowels after which "Mc" reads "MAC" (ASCII words only reach this).
bool HasAsciiVowel(const std::string& s, size_t from) {
    for (size_t i = from; i < s.size(); ++i)
        if (std::strchr("aeiouAEIOU", s[i]) && s[i] != 0) return true;
    return false;
}

// A gives 0 and Z gives 25, so the trees must stay in alphabetical order with the default tree
// apart from them.
int TreeOf(char upper) { return upper >= 'A' && upper <= 'Z' ? upper - 'A' : qxdata::kEnglishDefaultTree; }

// Counts the insertions, deletions and substitutions between two phone strings, keeping a single
// row of the table. For a = 1 2 3 and b = 1 3 the row goes 0 1 2, then 1 0 1, 2 1 1 and 3 2 1, so
// the distance is 1. An empty side gives the length of the other.
size_t EditDistance(const std::vector<PhoneCode>& a, const std::vector<PhoneCode>& b) {
    std::vector<size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), size_t{0});
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The old value must be saved before the overwrite: it is the diagonal neighbour of
            // the next column.
            const size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string EnglishWorkingLetters(const std::string& word) {
    const size_t n = word.size();
    if (n == 0 || n > kMaxLetters) return {};
    std::string letters;
    // The vowel may stand anywhere after the C, so mcgee becomes MACGEE, while mcfly stays MCFLY
    // because Y does not count. The result is one letter longer than the word, at most 29, which
    // is still within kMaxLetters.
    if (n >= kMacMinLetters && n <= kMacMaxLetters && (word[0] == 'M' || word[0] == 'm') &&
        (word[1] == 'C' || word[1] == 'c') && HasAsciiVowel(word, 2)) {
        letters = "MAC";
        for (size_t i = 2; i < n; ++i) letters += Upper(word[i]);
    } else {
        for (char c : word) letters += Upper(c);
    }
    return letters;
}

bool TranscribeEnglishList(const std::vector<std::string>& list, const EnglishLtsOptions& options,
                           std::vector<EnglishLtsWord>& words, EnglishLtsStats& stats, std::string* error) {
    // Cleared first, so a failed transcription leaves the caller with no words rather than old
    // ones.
    words.clear();
    std::set<std::string> seen;
    std::vector<std::string> chosen;
    for (const std::string& item : list) {
        ++stats.listItems;
        if (item.empty() || !std::all_of(item.begin(), item.end(), [](char c) { return IsAsciiLetter(static_cast<unsigned char>(c)); })) {
            ++stats.notLetters;
            continue;
        }
        std::string word = item;
        for (char& c : word)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        // A word is remembered before the vowel and length tests, so a second copy of a refused
        // word is counted as a repeat and each refusal is counted once.
        if (!seen.insert(word).second) {
            ++stats.repeats;
            continue;
        }
        if (VowelLetterGroups(word) == 0) {
            ++stats.noVowel;
            continue;
        }
        if (EnglishWorkingLetters(word).empty()) {
            ++stats.tooManyLetters;
            continue;
        }
        chosen.push_back(word);
    }
    std::vector<std::string> phonemes;
    // The whole list goes out in one call, and phonemes[k] is taken below as the answer for
    // chosen[k]; nothing may be dropped from chosen in between.
    if (!TranscribeEnglishWords(chosen, phonemes, options.voice, error)) return false;
    stats.transcribed = chosen.size();
    for (size_t k = 0; k < chosen.size(); ++k) {
        EnglishTranscription t;
        // Inside the switch, break only leaves the switch and lets the word go on, while continue
        // moves the loop to the next word.
        switch (ReadEspeakPhonemes(phonemes[k], t)) {
            case TranscriptionResult::kOk:
                break;
            case TranscriptionResult::kPause:
                ++stats.pause;
                continue;
            case TranscriptionResult::kUnknownPhoneme:
                ++stats.unknownPhoneme;
                ++stats.unknownPhonemes[t.unknown];
                continue;
            case TranscriptionResult::kTooLong:
                ++stats.tooManyPhones;
                continue;
            case TranscriptionResult::kEmpty:
                ++stats.empty;
                continue;
        }
        // Secondary stress marks count as well. A word with two vowel-letter groups passes with
        // two marks and is refused with three.
        if (t.stressMarks > VowelLetterGroups(chosen[k])) {
            ++stats.letterNames;
            continue;
        }
        EnglishLtsWord w;
        w.word = chosen[k];
        w.letters = EnglishWorkingLetters(w.word);
        w.phonemes = phonemes[k];
        w.phones = t.phones;
        words.push_back(std::move(w));
    }
    return true;
}

void LearnEnglishTrees(std::vector<EnglishLtsWord>& words, const EnglishLtsOptions& options,
                       std::vector<qxdata::TreeDesc>& trees, EnglishLtsStats& stats) {
    // Words that no alignment can read are refused before any is held out; the
    // probabilities do not matter for that, only the readings the outputs have.
    LtsAligner aligner;
    std::vector<EnglishLtsWord> usable;
    std::vector<int16_t> outputs;
    for (EnglishLtsWord& w : words) {
        if (aligner.Align({w.letters, w.phones}, outputs)) {
            usable.push_back(std::move(w));
        } else {
            ++stats.unaligned;
        }
    }
    std::vector<AlignmentWord> training;
    for (size_t k = 0; k < usable.size(); ++k) {
        // With 10, the usable words at index 9, 19, 29 and so on are held out. The test for a
        // positive value comes first because it also guards the remainder against division by
        // zero. A value of 1 holds out every word and leaves nothing to train on.
        usable[k].heldOut = options.heldOutEvery > 0 &&
                            k % static_cast<size_t>(options.heldOutEvery) == static_cast<size_t>(options.heldOutEvery - 1);
        if (!usable[k].heldOut) training.push_back({usable[k].letters, usable[k].phones});
    }
    aligner.Train(training, options.alignRounds);
    // Aligned again with the trained probabilities, replacing the trial outputs. Held-out words
    // are included because the measurement needs their aligned outputs, though they had no part in
    // the training.
    for (EnglishLtsWord& w : usable) aligner.Align({w.letters, w.phones}, w.outputs, &w.regularity);

    if (options.limit > 0) {
        std::vector<size_t> order;
        for (size_t k = 0; k < usable.size(); ++k)
            if (!usable[k].heldOut) order.push_back(k);
        if (order.size() > options.limit) {
            // Most regular first; of equal regularity the earlier word.
            std::stable_sort(order.begin(), order.end(),
                             [&](size_t a, size_t b) { return usable[a].regularity > usable[b].regularity; });
            // Everything starts as kept and only training words past the limit are struck out, so
            // held-out words survive any limit. Marking instead of taking the sorted order keeps
            // the words in list order.
            std::vector<char> keep(usable.size(), 1);
            for (size_t k = options.limit; k < order.size(); ++k) keep[order[k]] = 0;
            std::vector<EnglishLtsWord> kept;
            for (size_t k = 0; k < usable.size(); ++k) {
                if (keep[k]) {
                    kept.push_back(std::move(usable[k]));
                } else {
                    ++stats.beyondLimit;
                }
            }
            usable = std::move(kept);
        }
    }
    words = std::move(usable);

    std::vector<ClassSamples> samples(qxdata::kEnglishTreeCount, ClassSamples(kFeatureCount));
    int16_t features[kFeatureCount];
    std::vector<uint8_t> gold;
    for (const EnglishLtsWord& w : words) {
        if (w.heldOut) {
            ++stats.heldOutWords;
            continue;
        }
        ++stats.trainingWords;
        const int n = static_cast<int>(w.letters.size());
        // Copied to bytes because the feature maker takes the outputs as bytes, as it does in
        // ReadEnglishWord.
        gold.assign(w.outputs.begin(), w.outputs.end());
        for (int i = n - 1; i >= 0; --i) {
            MakeLtsFeatures(features, w.letters.c_str(), n, i, gold.data());
            samples[static_cast<size_t>(TreeOf(w.letters[static_cast<size_t>(i)]))].Add(features, w.outputs[static_cast<size_t>(i)]);
        }
    }
    trees.clear();
    for (int t = 0; t < qxdata::kEnglishTreeCount; ++t) {
        ClassTreeStats treeStats;
        // Working letters of listed words are all A-Z, so the default tree gets no samples and
        // rests on the silent output passed here.
        trees.push_back(LearnClassTree(samples[static_cast<size_t>(t)], options.tree, kEngLtsSilent, &treeStats));
        stats.treeNodes[static_cast<size_t>(t)] = treeStats.nodes;
        stats.deepest = std::max(stats.deepest, treeStats.depth);
        stats.nodeLimitReached = stats.nodeLimitReached || treeStats.nodeLimitReached;
    }

    std::vector<EnglishLtsWord> trainingWords, heldOutWords;
    // These are copies; words itself stays whole for the caller.
    for (const EnglishLtsWord& w : words) (w.heldOut ? heldOutWords : trainingWords).push_back(w);
    stats.training = MeasureEnglishTrees(trees, trainingWords);
    stats.heldOut = MeasureEnglishTrees(trees, heldOutWords);
}

bool BuildEnglishTreeFile(const std::vector<std::string>& list, const EnglishLtsOptions& options,
                          std::vector<uint8_t>& file, EnglishLtsStats& stats, std::string* error,
                          std::vector<EnglishLtsWord>* wordsOut) {
    std::vector<EnglishLtsWord> words;
    if (!TranscribeEnglishList(list, options, words, stats, error)) return false;
    std::vector<qxdata::TreeDesc> trees;
    LearnEnglishTrees(words, options, trees, stats);
    if (!qxdata::EnglishTreeSetFile(trees, file, error)) return false;
    if (wordsOut) *wordsOut = std::move(words);
    return true;
}

bool ReadEnglishWord(const std::vector<qxdata::TreeDesc>& trees, const std::string& word,
                     std::vector<PhoneCode>& phones, std::vector<int16_t>* outputsOut) {
    phones.clear();
    if (outputsOut) outputsOut->clear();
    const std::string letters = EnglishWorkingLetters(word);
    if (letters.empty() || trees.size() != static_cast<size_t>(qxdata::kEnglishTreeCount)) return false;
    const int n = static_cast<int>(letters.size());
    // Zero marks a letter not yet read, and the walk fills the array from the end.
    std::vector<uint8_t> outputs(letters.size() + 1, 0);
    int16_t features[kFeatureCount];
    for (int i = n - 1; i >= 0; --i) {
        MakeLtsFeatures(features, letters.c_str(), n, i, outputs.data());
        const char letter = letters[static_cast<size_t>(i)];
        outputs[static_cast<size_t>(i)] =
            static_cast<uint8_t>(EvalTreeDesc(trees[static_cast<size_t>(TreeOf(letter))], features) & 0xFF);
        // The change is made before the walk reaches the first letter, so that letter's features
        // already see the new output. For BED a silent E becomes 32; for YES the rule does not
        // apply, as Y counts as a vowel.
        if (n == 3 && i == 1 && letter == 'E' && outputs[1] == kEngLtsSilent && !IsWalkVowel(letters[0]) &&
            !IsWalkVowel(letters[2]))
            outputs[1] = kMiddleEOutput;
    }
    // Handed over before the checks below, so a caller gets the letter outputs even when the word
    // then fails to read.
    if (outputsOut) outputsOut->assign(outputs.begin(), outputs.begin() + n);
    // English codes, at most 65; then engine phones, a reading that no longer fits
    // ending the string.
    std::vector<uint8_t> english;
    for (int i = 0; i < n; ++i) {
        const int c = outputs[static_cast<size_t>(i)];
        if (c == 0 || c > kEngLtsLastOutput) return false;
        const EngLtsOutput& mapped = EngLtsOutputMap[c];
        for (int k = 0; k < mapped.count && english.size() < kMaxEnglishCodes; ++k) english.push_back(mapped.codes[k]);
    }
    if (english.empty()) return false;
    for (uint8_t code : english) {
        if (!IsEnglishPhoneCode(code) || code == kEnglishNasalCode) return false;
        const EnglishPhoneConversion& reading = EnglishPhoneTable[code];
        // A reading is added whole or not at all, and the shortened string still counts as a
        // successful read.
        if (phones.size() + reading.count > static_cast<size_t>(kPhoneStringMaxCodes)) break;
        phones.insert(phones.end(), reading.codes, reading.codes + reading.count);
    }
    return true;
}

LtsAccuracy MeasureEnglishTrees(const std::vector<qxdata::TreeDesc>& trees, const std::vector<EnglishLtsWord>& words) {
    LtsAccuracy a;
    std::vector<PhoneCode> phones, predicted, aligned;
    std::vector<int16_t> outputs;
    for (const EnglishLtsWord& w : words) {
        // Words without a full alignment have nothing to compare letter by letter and are left out
        // of all the totals.
        if (w.outputs.size() != w.letters.size()) continue;
        ++a.words;
        a.phones += w.phones.size();
        a.letters += w.letters.size();
        const bool read = ReadEnglishWord(trees, w.word, phones, &outputs);
        // A failed read can leave some phones behind. Clearing them makes every transcribed phone
        // of the word count as an error.
        if (!read) phones.clear();
        if (read && phones == w.phones) ++a.wordsRight;
        a.phoneErrors += EditDistance(phones, w.phones);
        for (size_t i = 0; i < outputs.size() && i < w.outputs.size(); ++i) {
            if (outputs[i] == w.outputs[i]) {
                // Different outputs can stand for the same phones, and such a letter still counts
                // as right.
                ++a.lettersRight;
            } else if (qxdata::EnglishOutputPhones(outputs[i], predicted) &&
                       qxdata::EnglishOutputPhones(w.outputs[i], aligned) && predicted == aligned) {
                ++a.lettersRight;
            }
        }
    }
    return a;
}

}  // namespace qxvoice
