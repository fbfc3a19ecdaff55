// Pronunciation of a word, or of one part of a hyphenated word, by the roads other
// than the Portuguese letter-to-sound rules: the lexicon, letter names and English
// reading; and the conversion of English phone codes into engine phone codes.
#pragma once
#include <cstdint>

#include "analysis/analysis_workspace.h"
#include "analysis/word_pron_state.h"

// Engine phone codes of a 0-terminated string of English phone codes (1-85, 106,
// 107), into a 65-byte phone string. 1 when every code is known; 0 at the first code
// outside the table, the phones then ending after the codes converted before it.
// The phones keep within 64 codes: a reading is written only when all of it fits,
// and once one does not, nothing more is written (later codes are still checked).
int ConvertPhoneCodes(char* phones, const uint8_t* english);

// The state's text read as English into its phones: the English trees, the parts of
// a hyphenated word joined by the marker L; when the trees cannot read it, its
// English letter names, with origin 'P' in the state's origin work area. Returns 1.
int EngWordPronunciation(WordPronState* state);

// English reading of the state's text, unless the state already holds phones (a
// fixed reading of the English word detection): letter names when spell is 1, when
// the text has one letter or no vowel, or has three letters and the token is all
// capitals; otherwise EngWordPronunciation. The caller writes origin 'F' over the
// result. Returns 1.
int ForeignWordToPhones(WordPronState* state, int spell, const char* token);

// One part of the hyphenated word words[index] (count words in the sentence); part
// is a copy of the word's state whose text is the current part; its phones and
// origin letters are cleared first. 1 when it produced the part's phones, 0 when the
// part is left to the Portuguese rules (the part's phones are then empty).
//
// A result of 1 comes in two forms:
//  - the part's phones hold the codes (lexicon, or the letter names of a word the
//    lexicon marks to be spelled, or of a kind-23 token), with one origin letter per
//    code in the part's origin string; the caller adjusts and joins them into the
//    word like every other part;
//  - the part's phones are empty: its letter names (a part that is to be spelled) or
//    its English reading were appended straight to the word's phones and origin
//    letters, with no joiner, and the caller neither adjusts nor joins anything.
int HyphenPartToPhones(WordRecord* words, int index, int count, WordPronState* part);

// Appends the lexicon pronunciation of the part's text, for tag 12 when the part is
// foreign and for the part's tag otherwise, to the part's phones (cut where the
// phones reach 64 codes), with origin 'X' (an English entry, class 1) or 'E' over
// the appended codes in the part's origin string. 1 when a pronunciation was added;
// otherwise 0, and an entry with a class and no class attribute makes the part
// foreign with that class. words[index] is the word being pronounced.
int LookupDictForm(WordPronState* part, WordRecord* words, int index);
