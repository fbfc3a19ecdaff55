// Phrase breaks and syllables of a sentence.
#pragma once

struct TIB_fixed;
struct TIB_variable;

// 1, or 0 when a single word is too long for a phrase.
int Predict_Phrase_Break(TIB_fixed* speaker, TIB_variable* channel);
