// Syllables and stress of one written Portuguese word part, from its letters alone.
#pragma once

struct WordPronState;

// Skeleton letters: one per letter group of the part, with '-' after the last group
// of every syllable but the last.
enum SkeletonMark : char {
    kSkeletonVowel = 'V',          // one vowel letter
    kSkeletonPair = 'D',           // two-letter vowel group (three for a final "õem")
    kSkeletonTriple = 'T',         // u or ü after g or q with two more letters
    kSkeletonConsonant = 'C',      // one consonant letter
    kSkeletonCluster = 'B',        // two-letter consonant group
    kSkeletonTch = 'G',            // the letters "tch"
    kSkeletonDivision = '-',
};

constexpr bool IsVowelGroupMark(char mark) {
    return mark == kSkeletonVowel || mark == kSkeletonPair || mark == kSkeletonTriple;
}

// Divides the part (lower-cased and folded, at most 29 letters; later letters are
// not read) into letter groups and syllables and finds its stressed syllable:
// writes the state's skeleton, syllableCount and stressedSyllable (1-based, -1 for an
// unstressed part) and returns 1. Returns -1, leaving the state as it was, when a
// byte that is not a lower-case letter comes before the first accented letter.
// Reads the state's tag (a numeral keeps "um" and "em" stressed).
int SyllabifyAndStress(WordPronState* state, const char* part);
