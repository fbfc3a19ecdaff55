// The last step of a sentence's word analysis: every analysed word gets its tag,
// its function-word flag, its phones and one origin letter per phone byte, read by
// one of the roads of the pronunciation (lexicon, English detection and English
// reading, letter names, the fixed reading of a one-letter function word, or the
// Portuguese letter-to-sound rules).
#pragma once

#include "analysis/analysis_workspace.h"
#include "analysis/word_pron_state.h"

// Results of SentenceToPhones.
constexpr int kSentencePhonesOk = 1;
constexpr int kSentencePhonesFailed = -1;  // a spelling or foreign-word step failed

// 1 when the word is one of the Portuguese function words, compared whole and
// without regard to case; 0 otherwise (also for NULL and the empty word).
int IsFunctionWord(const char* word);

// Pronounces words 0 .. count-1, word i with candidate list i. Words of kind 24 bring
// their own phones and are left untouched. 1 when every word was handled (also for a
// count of 0 or less); -1 when a spelling or foreign-word step failed, the words after
// that one keeping what they had.
int SentenceToPhones(const CandidateList* candidates, WordRecord* words, int count);

// The lexicon road: appends the lexicon pronunciation of word (the token text as
// written), of the state's lower-cased and folded text, or of a possessive's stem
// ("'s" at the end of the state's text) with S or Z added, to the state's phones,
// never beyond 64 codes. 1 when a pronunciation was appended, else 0. *SpellRequest
// gets 1 when the written form's entry asks to be spelled and 0 when it has no such
// mark; it is left alone when the written form is not in the lexicon. A lexicon class
// that applies may set the state's ForeignFlag.
int LexiconPronunciation(WordPronState* state, const char* word, WordRecord* words, int index, int* SpellRequest);
