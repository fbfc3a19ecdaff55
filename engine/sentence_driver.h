// Carries a channel's prepared text sentence by sentence through the text
// preprocessing and the prosody model, and pulls chunks of speech from the back end.
#pragma once
#include <cstdint>

struct TIB_fixed;
struct TIB_variable;

int32_t PrepareSentence(TIB_fixed* speaker, TIB_variable* channel);
int ApplyProsodyMarks(TIB_variable* channel);
int ProcessSentence(TIB_fixed* speaker, TIB_variable* channel);
int BeginTextProcess(TIB_fixed* speaker, TIB_variable* channel, char* preparedText);
int SynthesizeChunk(TIB_fixed* speaker, TIB_variable* channel, int16_t* out);

// The speaker's emphasis filter over n samples, in place; last carries the filter
// state from chunk to chunk. work holds at least n samples.
void ApplyEmphasisFilter(int16_t* samples, int n, int factor, int16_t* last, int16_t* work);
