// The back-end step that hands the sentence driver chunks of speech phrase by phrase.
#pragma once

struct TIB_fixed;
struct TIB_variable;

// Sets the channel's backEndStatus: 1 a chunk is full and the phrase goes on,
// 0 the current phrase is finished.
void Synthesize_Frame(TIB_fixed* speaker, TIB_variable* channel);
