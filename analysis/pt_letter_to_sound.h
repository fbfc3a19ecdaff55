// The Portuguese letter-to-sound rules for a word that neither the lexicon nor the
// spelling and English roads took.
#pragma once

struct WordPronState;
struct WordRecord;

// Pronounces words[index] from the state's text (lower-cased and folded): the word
// is cut at its hyphens; each part is offered to the word-part roads first (only in
// a hyphenated word), spelled when it has one letter or no vowel, and otherwise
// syllabified and read group by group. Writes the word record's phones and origin
// letters. 1 when every part was handled; -1 when a letter group has no rule (the
// word keeps the parts joined before it). A word left without phones is spelled.
int PortugueseLetterToSound(WordRecord* words, int index, int count, WordPronState* state);
