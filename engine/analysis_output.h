// The sentence loop of the phoneme and transcription exports: the text of a
// prepared channel is taken sentence by sentence through the prosody model, and each
// sentence's string is appended to the caller's buffer, or only counted.
#pragma once

struct TIB_fixed;
struct TIB_variable;

enum AnalysisOutputKind { kAnalysisPhonemes, kAnalysisTranscription };

struct AnalysisOutputOptions {
    AnalysisOutputKind kind;
    int stressOption;    // phonemes only
    int syllableOption;  // phonemes only
    int notation;        // phonemes only
};

// Result codes of the phoneme and transcription exports.
enum AnalysisResult {
    kAnalysisDone = 1,
    kAnalysisNoChannel = -2,
    kAnalysisTextMissing = -3,  // also: the text preparation failed
    kAnalysisTextEmpty = -4,
    kAnalysisBuffer = -5,       // no buffer to write, no length, or a buffer too small
    kAnalysisNoSpeaker = -6,
};

// Runs the channel's prepared text to its end and frees the channel. With bufferMode
// above 0 the strings go into out: a capacity above 0 is the size of out in bytes
// and nothing is written past it; a capacity of 0 or less means out was sized from a
// counting call. *length gets the characters needed plus one for the terminating
// zero. Returns kAnalysisDone, or kAnalysisBuffer when the text was cut to fit.
int RunAnalysisOutput(TIB_fixed* speaker, TIB_variable* channel, char* out, int* length, int bufferMode,
                      int capacity, const AnalysisOutputOptions& options);
