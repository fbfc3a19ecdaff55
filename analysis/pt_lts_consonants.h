// The consonant groups of the Portuguese letter-to-sound rules, the adjustments made
// over a part's finished phone string, and the joining of the parts of a word.
#pragma once

#include "analysis/pt_lts_context.h"

struct WordRecord;

namespace pt_lts {

// Appends the phones of the consonant group (skeleton mark 'B', 'G' or 'C') that
// starts at g.pos. The first row for the group's letters whose context holds wins.
RuleResult ReadConsonantGroup(char mark, const GroupContext& g, PhoneOutput& out);

// True when the letters of the word that its morph-type marks place in 's' segments
// spell "afix" (the stem of afixar, afixo: its x reads K S).
bool StemSegmentsSpellAfix(const char* word, const char* morphMarks);

// Rewrites a part's phone string in place: the prefix "ante" (AN, boundary, T, E)
// takes CH and I; D and T before an i sound become JH and CH; Z before a voiceless
// consonant becomes S; G or K, I0, boundary, AH0 loses the boundary and the I0
// becomes J. origin, when given, holds one letter per code and loses the letter of
// a removed code.
void AdjustPartPhones(char* phones, char* origin);

// Joins a part's phones and their origin letters into the word record: the first
// part with phones becomes the word's phones; a later one follows the joiner H,
// which takes the origin letter of the part's first code. The word never holds more
// than 64 codes: a part that does not fit is cut, and the joiner is written only
// with room for it and one code. A part without phones changes nothing.
void JoinPartIntoWord(WordRecord& word, const char* phones, const char* origin);

}  // namespace pt_lts
