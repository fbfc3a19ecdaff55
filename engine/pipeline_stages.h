// The later stages of the pipeline as the sentence driver calls them. The engine
// holds one table of them; tests may plug in stages of their own to drive the
// request machinery with known text cuts and known audio.
#pragma once
#include <cstdint>

struct TIB_fixed;
struct TIB_variable;
struct TPP;

struct PipelineStages {
    char* (*initialTextProcess)(TIB_variable* channel, const char* text, int inPlace, int unused);
    int16_t (*processTppText)(const char* text, TPP* tpp, int urlMode, int offset);
    int (*makeWordPhoneList)(TIB_variable* channel);
    int (*predictPhraseBreak)(TIB_fixed* speaker, TIB_variable* channel);
    int (*makePhoneContext)(TIB_variable* channel);
    int (*predictDuration)(TIB_fixed* speaker, TIB_variable* channel);
    int (*predictPitch)(TIB_fixed* speaker, TIB_variable* channel);
    void (*synthesizeFrame)(TIB_fixed* speaker, TIB_variable* channel);
};

// The stages in use.
const PipelineStages& Stages();
// The engine's own stages.
const PipelineStages& EngineStages();
// Replaces the stages in use; NULL restores the engine's own.
void SetPipelineStages(const PipelineStages* stages);
