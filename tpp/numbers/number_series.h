// The recogniser of two numbers joined by ':' or '-' (scores, results, ranges).
#pragma once
#include <cstdint>

struct TPP;
struct TokenSpan;

// Reads "2:1" as "dois um" and "10-20" as "dez e vinte": each number a masculine
// cardinal, "e" between them after a hyphen, class 21 tokens. The bytes read; 0 to
// stop the chain (token list full or the words do not fit); -1 when no series of
// exactly two numbers without leading zeros starts here.
int32_t ReadNumberSeries(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);
