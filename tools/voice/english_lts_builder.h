// The English letter-to-sound trees of the demo data, learned from a word list
// (Debian's wamerican) transcribed by the recording tool's English voice:
//
// 1. Words: the list's items of ASCII letters only, lower-cased, without repeats;
//    items with other bytes (apostrophes of possessives, accented letters) are left
//    out, and so are words without a vowel letter (the engine spells those) and
//    words longer than the engine's English reading takes.
// 2. Transcription (english_transcriber.h) and its reading as English phone codes
//    and engine phones (english_phonemes.h). Refused: words the tool reads as more
//    than one clause, as letter names (more stress marks than vowel-letter groups),
//    with a phoneme the table lacks, or into more phones than a phone string holds.
// 3. The word as the engine's trees read it: upper case, "Mc" before a vowel as
//    "MAC". Every held-out-th word (counting the usable words in list order) is held
//    out of the learning to measure the trees on words they never saw.
// 4. Alignment of letters to tree outputs (lts_alignment.h), estimated on the
//    training words; a word the letters cannot read at all is refused. With a limit,
//    only that many training words are kept, the most regular first (best alignment
//    probability per letter).
// 5. One tree per letter (lts_learner.h) over exactly the features the engine's
//    walk makes (MakeLtsFeatures): the letters around and the outputs already
//    predicted to the right, which in learning are the aligned outputs. The default
//    tree, for bytes outside A-Z, holds the silent output.
// 6. Measurement: every word read with the learned trees the way the engine reads
//    it (ReadEnglishWord), against its transcription.
#pragma once
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "voice/english_transcriber.h"
#include "voice/lts_learner.h"
#include "writer/english_trees.h"

namespace qxvoice {

struct EnglishLtsOptions {
    std::string voice = kEnglishTranscriberVoice;
    int heldOutEvery = 10;  // every n-th usable word is held out; 0 holds out none
    size_t limit = 0;       // training words kept, most regular first; 0 keeps all
    int alignRounds = 6;
    ClassTreeOptions tree;
};

struct LtsAccuracy {
    size_t words = 0;
    size_t wordsRight = 0;    // the engine phones exactly as transcribed
    size_t letters = 0;
    size_t lettersRight = 0;  // the letter's output reads as its aligned output
    size_t phones = 0;        // transcribed phones
    size_t phoneErrors = 0;   // edit distance of the phones read to them
};

struct EnglishLtsStats {
    size_t listItems = 0;
    size_t notLetters = 0;     // bytes other than ASCII letters
    size_t repeats = 0;        // the same word once more after lower-casing
    size_t noVowel = 0;
    size_t tooManyLetters = 0;
    size_t transcribed = 0;
    size_t pause = 0;
    size_t letterNames = 0;
    size_t unknownPhoneme = 0;
    size_t tooManyPhones = 0;
    size_t empty = 0;
    size_t unaligned = 0;
    size_t beyondLimit = 0;
    std::map<std::string, size_t> unknownPhonemes;  // name -> words
    size_t trainingWords = 0;
    size_t heldOutWords = 0;
    std::array<int, qxdata::kEnglishTreeCount> treeNodes{};
    int deepest = 0;
    bool nodeLimitReached = false;
    LtsAccuracy training;
    LtsAccuracy heldOut;
};

// One usable word: as listed (lower case), as the trees read it, its transcription,
// and its aligned tree outputs (one per letter of letters; empty when unaligned).
struct EnglishLtsWord {
    std::string word;
    std::string letters;
    std::string phonemes;  // the tool's own transcription
    std::vector<PhoneCode> phones;
    std::vector<int16_t> outputs;
    double regularity = 0.0;
    bool heldOut = false;
};

// The word as the engine's English trees read it: upper case, and "MAC" for "Mc"
// followed by a vowel letter in a word of 3-28 letters. Empty for an empty word or
// one longer than the engine reads. Made for words of ASCII letters, the only ones
// the builder keeps; the engine also counts accented vowels after "Mc".
std::string EnglishWorkingLetters(const std::string& word);

// Steps 1-2 on the list; the words keep list order.
bool TranscribeEnglishList(const std::vector<std::string>& list, const EnglishLtsOptions& options,
                           std::vector<EnglishLtsWord>& words, EnglishLtsStats& stats, std::string* error = nullptr);

// Steps 3-6 on transcribed words: the 27 trees, with words' outputs and held-out
// marks filled in and unaligned or dropped words removed.
void LearnEnglishTrees(std::vector<EnglishLtsWord>& words, const EnglishLtsOptions& options,
                       std::vector<qxdata::TreeDesc>& trees, EnglishLtsStats& stats);

// All steps, and the tree file for the dictionary folder ("atmt.eng.tree3").
bool BuildEnglishTreeFile(const std::vector<std::string>& list, const EnglishLtsOptions& options,
                          std::vector<uint8_t>& file, EnglishLtsStats& stats, std::string* error = nullptr,
                          std::vector<EnglishLtsWord>* words = nullptr);

// Reads a word with trees as the engine's English letter-to-sound does (the same
// working letters, features, right-to-left walk and middle-E rule): the engine
// phones, and the output of each working letter. False when an output is no output
// code or every letter is silent.
bool ReadEnglishWord(const std::vector<qxdata::TreeDesc>& trees, const std::string& word,
                     std::vector<PhoneCode>& phones, std::vector<int16_t>* outputs = nullptr);

// The accuracy of the trees on words (those with outputs).
LtsAccuracy MeasureEnglishTrees(const std::vector<qxdata::TreeDesc>& trees, const std::vector<EnglishLtsWord>& words);

}  // namespace qxvoice
