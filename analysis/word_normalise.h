// Bringing a word into the letters the pronunciation rules know, and reading the
// per-letter mark strings of its analysis.
#pragma once

// In place (the word never grows): every byte above 0x99 outside the Portuguese
// letters becomes the plain letter it folds to (the acute accent ´ an apostrophe),
// or is removed when it has none; apostrophes, full stops, grave accents and the
// quotation marks ‘ ’ are removed; all other bytes stay. NULL does nothing.
void FoldForeignLetters(char* word);

// Writes the word lower-cased into out (at most as long as the word; out may be the
// word itself): ASCII and Portuguese letters stay, other letters fold to a plain
// letter or go, a hyphen stays unless it leads, every other byte goes.
void NormalizeWordLetters(char* out, const char* word);

// 1 when a byte lies outside the Portuguese letters, a hyphen inside the word (not
// first, not last, not doubled) excepted; else 0 (also for NULL).
int HasForeignChars(const char* word);

// Sets the open or closed quality of the first stressed mid vowel of phones from
// the word's per-letter marks: the last letter marked '1' (closed) or '2' (open)
// whose exclusion mark is not '0' decides. 0 when no letter is marked or the vowel
// already has that quality; 1 when a code changed or the phones hold no stressed
// mid vowel.
int SwapStressMarker(const char* marks, const char* word, const char* exclusionMarks, char* phones);

// Index of the first of count entries that is a prefix of the word, compared without
// regard to case; -1 for none and for a NULL or empty word.
int MatchPrefixList(const char* const* list, const char* word, int count);

// The first occurrence of the byte ch in s, the terminator when ch is 0; NULL when
// absent or s is NULL.
const char* FindChar(const char* s, int ch);
