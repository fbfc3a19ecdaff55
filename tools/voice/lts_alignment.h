// Alignment of a word's letters to its engine phones for learning the English
// letter-to-sound trees: every letter takes one tree output, which reads as nothing
// (a silent letter), one phone or the two or three phones of a diphthong or of a
// double reading of the output table (x as K S, u as J U1, "-ble" as AX0 L). The
// probabilities of the outputs given the letter are estimated by expectation
// maximisation over all the alignments of every word (forward-backward), starting
// from all alignments weighted alike; the best alignment of a word under them is the
// letters' outputs the trees learn.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"

namespace qxvoice {

// One reading a letter can take: the smallest tree output code whose conversion
// gives these engine phones (outputs with the same phones are one reading).
struct LtsChoice {
    int16_t code = 0;
    std::vector<PhoneCode> phones;  // empty for the silent output
};

// Every reading of the tree outputs 1-112, silent first, then by code. The output
// that nasalises the phone before it is left out: its phones depend on its
// neighbour.
std::vector<LtsChoice> MakeLtsChoices();

// A word as the trees read it (upper-case working letters) and its engine phones.
struct AlignmentWord {
    std::string letters;
    std::vector<PhoneCode> phones;
};

class LtsAligner {
public:
    LtsAligner();

    // Re-estimates the output probabilities of every letter over the words, from all
    // alignments weighted alike, in that many rounds. Words without any alignment
    // add nothing.
    void Train(const std::vector<AlignmentWord>& words, int iterations);

    // The best alignment: the output code of every letter. False when the letters
    // cannot give the phones at all. score (when given) receives the mean natural log
    // probability per letter, the word's regularity.
    bool Align(const AlignmentWord& word, std::vector<int16_t>& codes, double* score = nullptr) const;

    const std::vector<LtsChoice>& choices() const { return choices_; }
    // Probability of choice index c for a letter byte (after Train).
    double Probability(unsigned char letter, size_t c) const;

private:
    // Choices matching at each phone position: (choice index, phone count).
    struct Match {
        uint16_t choice;
        uint8_t length;
    };
    std::vector<std::vector<Match>> Matches(const std::vector<PhoneCode>& phones) const;
    double& LogProb(unsigned char letter, size_t c);
    double LogProb(unsigned char letter, size_t c) const;

    std::vector<LtsChoice> choices_;
    std::vector<double> logProb_;  // letter code x choice
};

}  // namespace qxvoice
