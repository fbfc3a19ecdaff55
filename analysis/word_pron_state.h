// The origin letters of a word's phones and the work record of the word being
// pronounced, shared by every road of the pronunciation.
#pragma once
#include <cstdint>

#include "analysis/analysis_workspace.h"
#include "analysis/phone_inventory.h"

// One letter per byte of a word's phone string, markers included, telling which road
// produced that byte. The back end marks a word foreign when its letters hold 'F',
// 'P' or 'X'.
enum OriginFlag : char {
    kOriginLexicon = 'E',          // pronunciation from the main lexicon
    kOriginLexiconEnglish = 'X',   // lexicon entry read as English (word parts only)
    kOriginForeign = 'F',          // English letter-to-sound or a fixed English reading
    kOriginSpelled = 'S',          // letter-by-letter reading (whole words, whichever names)
    kOriginEnglishLetters = 'P',   // English letter names (left only inside word parts)
    kOriginRules = 'A',            // Portuguese rules, or the fixed reading of a one-letter word
};

constexpr bool IsForeignOrigin(char letter) {
    return letter == kOriginForeign || letter == kOriginEnglishLetters || letter == kOriginLexiconEnglish;
}

constexpr int kSkeletonSize = 60;

// The work record of one word: filled by the sentence pronunciation driver (one
// instance, cleared before each word), completed by the syllabification, and read
// by the lexicon, English and Portuguese roads.
struct WordPronState {
    uint8_t tag;               // PosTag of the selected candidate
    int16_t syllableCount;     // vowel groups of the last syllabified part; 0 until then
    int16_t stressedSyllable;  // 1-based; -1 for an unstressed part; 0 until syllabified
    uint8_t ForeignFlag;       // 1 (or a lexicon class): read as English or foreign
    MorphFeatureSet features;  // of the selected candidate
    char text[kWordTextSize];  // the word lower-cased, then folded
    char phones[kPhoneStringFieldSize];
    // Copies of the selected candidate's strings.
    char lexicalForm[kWordTextSize];
    char stressMarks[kWordTextSize];  // per-letter 'u' marks
    char morphMarks[kWordTextSize];   // per-letter morph-type marks (a lexicon M string may replace them)
    char vowelMarks[kWordTextSize];   // per-letter marks: '1' closed, '2' open stressed mid vowel
    char segment[kPhoneStringFieldSize];
    // One byte more than the other mark strings: the candidate's field is that long,
    // so a copy of it always fits.
    char zeroMarks[kWordTextSize + 1];
    char skeleton[kSkeletonSize];  // syllable skeleton of the last syllabified part
    char origin[kPhoneStringFieldSize];  // origin letters beside phones
};
