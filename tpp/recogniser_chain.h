// The text-preprocessing step over one sentence.
#pragma once
#include <cstdint>

struct TPP;

// Cuts the next sentence of text into the record's token list and analyses its
// words; sets the consumed length (0 when no text is left) and the overflow flag.
int16_t ProcessTppText(const char* text, TPP* tpp, int urlMode, int offset);
