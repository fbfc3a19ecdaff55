#include "backend/chunk_output.h"

#include "engine/records.h"

// PLACEHOLDER (replaced by unit selection and waveform generation): a phrase
// yields no samples yet, so every phrase finishes at once.
void Synthesize_Frame(TIB_fixed* /*speaker*/, TIB_variable* channel) { channel->backEndStatus = 0; }
