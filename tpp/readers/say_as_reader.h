// The link of the recogniser chain that reads the say-as blocks of the prepared
// text: the markup stage writes each say-as or phoneme element it could interpret
// as a block (markup/sayas/say_as_block.h), and this reader hands the block's body
// to the expansion handler of its type (tpp/readers/say_as_expand.h).
#pragma once
#include <cstdint>

struct TPP;
struct TokenSpan;

// The longest body a block may have: it must fit a work text.
constexpr int32_t kSayAsBodyMax = 2899;

// Recogniser, tried first at every position after the delimiters. Reads the block
// at text: a type string of SayAsTypeStrings (any case), an optional pause field,
// the body and the closing "</say-as>" (exact bytes). Answers the bytes of the
// whole block when it was read; 0 to stop the chain (the token list became full or
// a word did not fit); -1 when no block starts here or its handler refused it.
//
// - A body of more than kSayAsBodyMax bytes is no block: the closing is looked for
//   no further than that.
// - The pause field's digits are read as milliseconds and saturate at 65535; a field
//   without digits is 0. The pause goes on the last token only when the block
//   appended tokens; a block that says nothing leaves an earlier pause alone.
// - An empty body, or one the handler finds nothing to say in, consumes the block
//   without a token.
// - A block that began on an empty token list and still does not fit it takes its
//   tokens back and answers -1, so that it is read as ordinary text instead.
int32_t ReadSayAsBlock(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);
