// Phone durations and syllable pitch from the speaker's trees.
#pragma once

struct TIB_fixed;
struct TIB_variable;

int Predict_Duration(TIB_fixed* speaker, TIB_variable* channel);
int Predict_Pitch(TIB_fixed* speaker, TIB_variable* channel);
