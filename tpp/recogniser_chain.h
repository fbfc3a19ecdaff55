// The text-preprocessing step over one sentence: the recogniser chain that cuts the
// next sentence off the prepared text and turns it into tokens, the delimiter reader
// that decides where a sentence ends, and the plain tokeniser that stands in for the
// chain while a user dictionary is being loaded.
#pragma once
#include <cstdint>

struct TPP;
struct TokenSpan;

// What a recogniser answers: a positive value is the number of bytes it consumed
// (its tokens are in the list), kRecogniserStop means that an append found the list
// full or the expression did not fit a work text, kRecogniserDeclines that it does
// not apply at this position and appended nothing.
constexpr int32_t kRecogniserStop = 0;
constexpr int32_t kRecogniserDeclines = -1;

// Every recogniser of the chain: (record, the span it may fill, the text at the
// position, the offset of the position in the text of the call).
using TppRecogniser = int32_t (*)(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);

// One link of the chain. The URL reader keeps the URL mode that every other link
// clears when it answers; in URL mode it is also tried before the delimiters.
struct TppChainLink {
    TppRecogniser read;
    bool urlReader;
};

// Clears the record for the call, cuts the next sentence into tokens (the recogniser
// chain, or the plain tokeniser while the record's dictionary is not ready) and
// analyses every token. The result is that of the word analysis: 1 done or nothing
// to analyse, -1 the analysis failed. The record then holds the consumed length (0
// only for an empty text), the overflow flag and the tokens. The caller's absolute
// position is not needed: offsets count from text.
int16_t ProcessTppText(const char* text, TPP* tpp, int urlMode, int offset);

// The chain from the start of text: 1 when text remains behind the consumed part
// (the sentence ended or an expression did not fit), 0 when the end was reached.
// Sets the consumed length. A recogniser that stops at the first position of the
// call counts as declining there, so a non-empty text always consumes a byte.
int RunTppRecognisers(const char* text, TPP* tpp, int urlMode);
// The same over the given links instead of the engine's chain.
int RunTppRecognisersWith(const char* text, TPP* tpp, int urlMode, const TppChainLink* links, int count);

// Reads the run of delimiters (. ! ? ; LF CR blank TAB) at the position: the run's
// length, or -1 when none starts there. Sets *sentenceEnd when the run ends the
// sentence and gives the last token the boundary code the run stands for. A run
// with only whitespace and in-band marks behind it ends the text: the result then
// covers the rest of the text.
int32_t ReadDelimiters(TPP* tpp, TokenSpan* span, const char* text, int32_t offset, int32_t* sentenceEnd);

// Plain words only: class-10 tokens of the letter runs, a word in angle brackets as
// one class-23 token, a word in square brackets dropped. 1 tokens made (the text
// after the last word, digits included, is ignored); 0 the list became full or no
// word followed an opening bracket; -1 nothing made or another symbol met. Leaves
// the consumed length 0.
int SplitTppPlainTokens(const char* text, TPP* tpp);
