/*
 * Keeps a pointer to the table of stage functions in use, which is the engine's own until another
 * is set.
 */
#include "engine/pipeline_stages.h"

#include "backend/chunk_output.h"
#include "backend/duration_pitch.h"
#include "backend/phrase_breaks.h"
#include "backend/sentence_context.h"
#include "markup/initial_text.h"
#include "tpp/recogniser_chain.h"

namespace {

// Filled by position: several stages share one signature, so two swapped entries would still
// compile.
constexpr PipelineStages kEngineStages = {
    InitialTextProcess, ProcessTppText,   Make_Word_PhoneList, Predict_Phrase_Break,
    Make_Phone_Context, Predict_Duration, Predict_Pitch,       Synthesize_Frame,
};

const PipelineStages* g_stages = &kEngineStages;

}  // namespace

const PipelineStages& Stages() { return *g_stages; }
const PipelineStages& EngineStages() { return kEngineStages; }
// Only the pointer is kept, so a table passed in must outlive its use.
void SetPipelineStages(const PipelineStages* stages) { g_stages = stages ? stages : &kEngineStages; }
