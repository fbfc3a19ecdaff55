// The transcription of a sentence: three lines written from the channel's sentence
// record once the prosody model has given it syllables and phrases.
#pragma once

struct AnalysisText;
struct TIB_variable;

// Appends the three lines of the channel's current sentence to output:
//   "[n] " and the normalised words with their break signs, ending "." or "?";
//   "[n] " and the same layout with every word given as its phone names;
//   "[n] " and every word's pitch/speed/volume/pause/textStart/textEnd, " - " between.
// Characters are written only when bufferMode is above 0 and output has a buffer;
// they are counted either way. Returns the characters appended for the sentence.
int Make_Transcription_String(TIB_variable* channel, AnalysisText* output, int bufferMode);
