// Harness of the English tree builder's readers of outside text: lines taken in
// pairs as a word and the recording tool's transcription of it, through the phoneme
// reading, the working letters, the alignment, the learner and the tree file; the
// learned trees parsed by the engine, which must read every word as the builder's
// own reading does.
#include <algorithm>
#include <string>
#include <vector>

#include "analysis/eng_lts.h"
#include "analysis/eng_lts_tables.h"
#include "english_support.h"
#include "fuzz/fuzz_harness.h"
#include "voice/english_lts_builder.h"
#include "voice/english_phonemes.h"
#include "voice/lts_alignment.h"
#include "voice/lts_learner.h"
#include "writer/english_trees.h"

namespace qxfuzz {

namespace {

constexpr size_t kMaxPairs = 48;

bool TranscriptionIsSound(qxvoice::TranscriptionResult result, const qxvoice::EnglishTranscription& t) {
    using R = qxvoice::TranscriptionResult;
    if (t.stressMarks < 0) return false;
    if (result == R::kTooLong) return t.phones.size() > static_cast<size_t>(kPhoneStringMaxCodes);
    if (result != R::kOk) return true;
    if (t.phones.empty() || t.phones.size() > static_cast<size_t>(kPhoneStringMaxCodes)) return false;
    for (size_t k = 0; k < t.english.size(); ++k) {
        if (!IsEnglishPhoneCode(t.english[k]) || t.english[k] == kEnglishNasalCode) return false;
        if (k > 0 && t.english[k] == qxvoice::kEnglishR && t.english[k - 1] == qxvoice::kEnglishR) return false;
    }
    std::vector<PhoneCode> again;
    return qxvoice::EnglishCodesToPhones(t.english, again) && again == t.phones;
}

// One output per letter, whose readings join into the phones.
bool AlignmentIsSound(const qxvoice::AlignmentWord& word, const std::vector<int16_t>& codes) {
    if (codes.size() != word.letters.size()) return false;
    std::vector<PhoneCode> joined, reading;
    for (int16_t c : codes) {
        if (!qxdata::EnglishOutputPhones(c, reading)) return false;
        joined.insert(joined.end(), reading.begin(), reading.end());
    }
    return joined == word.phones;
}

}  // namespace

bool FuzzVoiceEnglish(const uint8_t* data, size_t size) {
    std::vector<std::string> lines;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start <= text.size() && lines.size() < 2 * kMaxPairs;) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }

    std::vector<qxvoice::EnglishLtsWord> words;
    std::vector<qxvoice::AlignmentWord> alignable;
    const qxvoice::LtsAligner plain;
    for (size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        qxvoice::EnglishTranscription t;
        const qxvoice::TranscriptionResult result = qxvoice::ReadEspeakPhonemes(line, t);
        if (!TranscriptionIsSound(result, t)) return false;
        const std::string letters = qxvoice::EnglishWorkingLetters(line);
        if (letters.empty() != (line.empty() || line.size() > 64)) return false;
        if (!letters.empty() && letters.size() != line.size() && letters.size() != line.size() + 1) return false;
        if (k % 2 == 0 || result != qxvoice::TranscriptionResult::kOk) continue;
        const std::string& word = lines[k - 1];
        const std::string wordLetters = qxvoice::EnglishWorkingLetters(word);
        if (wordLetters.empty() ||
            !std::all_of(word.begin(), word.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }))
            continue;
        const qxvoice::AlignmentWord a{wordLetters, t.phones};
        std::vector<int16_t> codes;
        if (plain.Align(a, codes) && !AlignmentIsSound(a, codes)) return false;
        qxvoice::EnglishLtsWord w;
        w.word = word;
        w.letters = wordLetters;
        w.phones = t.phones;
        words.push_back(w);
        alignable.push_back(a);
    }

    // Alignment after training keeps its shape.
    qxvoice::LtsAligner trained;
    trained.Train(alignable, 3);
    for (const qxvoice::AlignmentWord& a : alignable) {
        std::vector<int16_t> codes;
        double score = 1.0;
        if (trained.Align(a, codes, &score) && (!AlignmentIsSound(a, codes) || score > 0.0)) return false;
    }

    // Trees learned from the words: the file is written, the engine parses the trees,
    // and it reads every word as the builder does.
    qxvoice::EnglishLtsOptions options;
    options.heldOutEvery = 3;
    options.alignRounds = 3;
    options.tree.minLeaf = size > 0 ? 1 + data[0] % 3 : 1;
    std::vector<qxdata::TreeDesc> trees;
    qxvoice::EnglishLtsStats stats;
    qxvoice::LearnEnglishTrees(words, options, trees, stats);
    std::vector<uint8_t> file;
    if (!qxdata::EnglishTreeSetFile(trees, file)) return false;
    if (stats.training.wordsRight > stats.training.words || stats.heldOut.wordsRight > stats.heldOut.words ||
        stats.training.lettersRight > stats.training.letters || stats.trainingWords + stats.heldOutWords != words.size())
        return false;
    qxtest::EnglishTrees engine(trees);
    if (!engine.loaded()) return false;
    for (const qxvoice::EnglishLtsWord& w : words) {
        std::vector<PhoneCode> own;
        const bool read = qxvoice::ReadEnglishWord(trees, w.word, own);
        char phones[kPhoneStringFieldSize];
        const int got = EngLetterToSound(phones, w.word.c_str());
        if (read != (got == 1)) return false;
        if (read && std::string(own.begin(), own.end()) != phones) return false;
    }
    return true;
}

}  // namespace qxfuzz
