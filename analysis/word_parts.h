// Pronunciation of one part of a hyphenated word by a road other than the
// Portuguese rules: the lexicon, letter-by-letter reading or English reading.
#pragma once

struct WordPronState;
struct WordRecord;

// Offers part (a copy of the word's state whose text is the current part, its
// phones and origin letters empty) of words[index] to the lexicon, the spelling and
// the English roads. 1 when one of them produced the part's phones, 0 when the part
// is left to the Portuguese rules. Codes left in part->phones carry their origin
// letters in part->origin and are joined into the word by the caller; codes that a
// road appends straight into words[index] (spelled and English-read parts) carry
// their origin letters there and are not joined again.
int HyphenPartToPhones(WordRecord* words, int index, int count, WordPronState* part);
