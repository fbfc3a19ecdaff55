/*
 * Replaces the synthesis stage with one that computes samples from a sentence's position, and
 * predicts the stream that results. StubBackEnd installs the stage table, StubFrame fills chunks
 * from it, and StubStream cuts the same text with the engine's own text stage. Both sides share
 * PhraseSamples and PhraseSample, so a difference points to the code that carries the samples.
 */
#include "test_backend_stub.h"

#include <cstring>
#include <string>

#include "engine/pipeline_stages.h"
#include "engine/records.h"
#include "tpp/recogniser_chain.h"
#include "tpp/tpp_record.h"

namespace qxtest {

namespace {

// A sentence's samples depend on where the next sentence starts (unique within a
// request) and on the sample's place in the phrase, so the stub keeps no state.
int16_t PhraseSample(int32_t sentenceKey, int k) { return StubSample(static_cast<int64_t>(sentenceKey) * 100003 + k); }

void StubFrame(TIB_fixed*, TIB_variable* c) {
    const SentenceRecord& s = *c->sentence;
    int total = PhraseSamples(s.phrases[s.currentPhrase].wordCount);
    // Counted in samples: a chunk holds 4134, so a phrase of 5199 needs a second call, announced
    // by status 1.
    int room = 4134 - c->chunkBytes / 2;
    int n = total - c->stagedBytes < room ? total - c->stagedBytes : room;
    for (int i = 0; i < n; ++i) c->chunkOut[c->chunkBytes / 2 + i] = PhraseSample(c->sentenceStart, c->stagedBytes + i);
    c->chunkBytes += 2 * n;
    c->stagedBytes += n;
    c->backEndStatus = c->stagedBytes < total ? 1 : 0;
}

PipelineStages MakeStubStages() {
    PipelineStages stages = EngineStages();
    stages.synthesizeFrame = StubFrame;
    return stages;
}

const PipelineStages g_stubStages = MakeStubStages();

}  // namespace

// The added 1 makes even word counts odd too: 2 words give 3467 samples.
int PhraseSamples(int words) { return words * 1733 + (words % 2 ? 0 : 1); }

int16_t StubSample(int64_t k) { return static_cast<int16_t>(static_cast<int32_t>((k * 7919) % 65535) - 32767); }

std::vector<int16_t> StubStream(const char* caller) {
    const std::string prepared = std::string(caller) + "\x9D\x8F";
    const char* text = prepared.c_str();
    std::vector<int16_t> stream;
    TPP* tpp = CreateTppStruct();
    int32_t start = 0;
    for (;;) {
        ProcessTppText(text + start, tpp, 0, start);
        if (tpp->consumedLength <= 0) break;
        // Advances first, because the key of a sentence is the start of the next.
        start += tpp->consumedLength;
        if (tpp->tokenCount == 0) continue;
        int total = PhraseSamples(tpp->tokenCount);
        for (int k = 0; k < total; ++k) stream.push_back(PhraseSample(start, k));
    }
    FreeTppStruct(tpp);
    return stream;
}

StubBackEnd::StubBackEnd() { SetPipelineStages(&g_stubStages); }
StubBackEnd::~StubBackEnd() { SetPipelineStages(nullptr); }

}  // namespace qxtest
