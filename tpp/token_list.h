// Appending to the token list of a TPP record. Every recogniser writes its words
// through these routines; each token gets the start and end of the expression it
// came from, a class code, and a fresh state (boundary 0, pause kNoPause, empty
// phones) unless the routine sets a field. Texts of NULL count as empty.
#pragma once
#include <cstdint>

struct TPP;

// Results of the append routines. kAppendListFull sets the record's overflow flag;
// a recogniser that gets it stops at once so that the expression is read again in
// the next call.
constexpr int kAppendOk = 1;
constexpr int kAppendListFull = 0;

// Appends one word:
// - a full list gives kAppendListFull (also for an empty word); an empty word
//   appends nothing;
// - a word holding the pause mark goes to AppendMarkedTokens;
// - a word starting with the number-word mark loses every such mark and its tokens
//   are flagged as number words, except for fractions;
// - a word over 29 bytes is cut into pieces of at most 29 bytes. The language hook
//   may name where the first piece ends; otherwise a full piece followed by more
//   bytes ends before the last hyphen, full stop or apostrophe it holds at its third
//   byte or later, that byte is dropped and a plain word's piece becomes a word
//   piece; without such a byte the piece ends after 29 bytes and keeps the class.
//   When the list fills up between pieces, the pieces made stay and the result is
//   kAppendListFull;
// - trailing commas of the last token made are removed and give it the comma
//   boundary; a token that is only "," keeps it, and a run of commas keeps its
//   first one.
// A word that holds nothing but number-word marks appends nothing.
int AppendToken(TPP* tpp, const char* word, int32_t start, int32_t end, int32_t classCode);

// AppendToken for every word of the text cut at blanks and TABs (empty words are
// skipped); stops at the first kAppendListFull. An empty text appends nothing.
int AppendTokens(TPP* tpp, const char* text, int32_t start, int32_t end, int32_t classCode);

// Cuts the text at every mark byte into parts: blanks, TABs, line feeds, carriage
// returns and 0xA0 are dropped, a number-word mark before the first kept byte of a
// part is dropped and flags the part (not for fractions), and each part with kept
// bytes becomes one token of its first 29 bytes. A part ended by the mark gets the
// pause-mark boundary; an empty part passes its boundary to the token before it.
// At the end the last token of the list has boundary 0.
int AppendMarkedTokens(TPP* tpp, const char* text, char mark, int32_t start, int32_t end, int32_t classCode);

// One token of the text (its first 29 bytes) carrying the given phone string (its
// first 64 bytes). An empty text appends nothing.
int AppendPhonemeToken(TPP* tpp, const char* text, const char* phones, int32_t start, int32_t end,
                       int32_t classCode);

// The phone string cut at every "H" (the word separator of dictionary phone
// strings): one token per part, an empty part included, each carrying the source
// text (its first 29 bytes) and the part (its first 64 bytes) as phones. Without
// an "H" the whole phone string makes one token. An empty source text appends
// nothing; when the list fills up, the parts made stay.
int AppendPhoneTokens(TPP* tpp, const char* source, const char* phones, int32_t start, int32_t end,
                      int32_t classCode);
