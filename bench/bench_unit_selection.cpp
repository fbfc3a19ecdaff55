// Unit selection speed on a generated voice of some 8000 units in two databases:
// phrases of new sentences of the corpus language, selected one after another.
// Reports targets per second and microseconds per phrase.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "backend/unit_selection.h"
#include "engine/records.h"
#include "selection_fixture.h"

namespace {

// Built once and shared by the runs of the benchmark. If the voice fails to load, the constructor
// returns early, leaving channel null, phrases empty and ok false, so ok must be checked before
// either is used.
struct Setup {
    qxdata::UnitCorpusOptions options;
    qxtest::SelectionVoice voice;
    std::unique_ptr<qxtest::SelectionChannel> channel;
    std::vector<qxdata::CorpusSentence> phrases;
    bool ok = false;

    Setup() {
        options.seed = 2024;
        options.databaseCount = 2;
        options.unitsPerDatabase = 4000;
        std::string error;
        const qxdata::VoiceRecording recording = qxdata::GenerateUnitCorpus(options);
        if (voice.Load(recording, false, &error) != 0) {
            std::fprintf(stderr, "voice load failed: %s\n", error.c_str());
            return;
        }
        channel = std::make_unique<qxtest::SelectionChannel>();
        phrases = qxdata::GenerateTestSentences(options, 64, 99);
        ok = channel->get() != nullptr;
    }
};

// The local static is built on the first call, before the timed loop starts, so generating and
// loading the voice is not measured; later runs reuse it.
Setup& Shared() {
    static Setup setup;
    return setup;
}

void BM_SelectUnits(benchmark::State& state) {
    Setup& s = Shared();
    if (!s.ok) {
        state.SkipWithError("voice not loaded");
        return;
    }
    size_t next = 0;
    int64_t targets = 0, phrases = 0;
    for (auto _ : state) {
        // Setting the phrase is inside the timed loop, so its cost counts towards the time per
        // phrase.
        s.channel->SetPhrase(s.phrases[next]);
        // Wraps from phrase 63 back to 0, so the iteration count may exceed the 64 phrases.
        next = (next + 1) % s.phrases.size();
        if (Select_Units(s.channel->get(), s.voice.speaker()) != 1) {
            state.SkipWithError("selection failed");
            return;
        }
        targets += (*s.channel)->selection.targetCount;
        ++phrases;
        benchmark::DoNotOptimize((*s.channel)->selection.chosenUnits[0]);
    }
    // kIsRate divides by the measured time: 12000 targets in 0.5 s give 24000 per second. kInvert
    // below takes the reciprocal: 1000 phrases in 0.5 s give 0.0005 s each.
    state.counters["targets_per_s"] = benchmark::Counter(static_cast<double>(targets), benchmark::Counter::kIsRate);
    // Seconds per phrase, shown with a unit prefix (us or ms).
    state.counters["time_per_phrase"] =
        benchmark::Counter(static_cast<double>(phrases), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["targets_per_phrase"] =
        benchmark::Counter(phrases ? static_cast<double>(targets) / static_cast<double>(phrases) : 0.0);
    state.counters["units"] = static_cast<double>(s.voice.speaker()->unitIndex.unitTotal);
}
BENCHMARK(BM_SelectUnits)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
