// Written text to speech: the running Portuguese text through QX_TextToBuffer_XLU to
// 16-bit PCM on the synthetic voice, on one thread. The real-time factor is seconds of
// speech per second of the thread's CPU time (as in bench_waveform: above 1 is faster
// than real time); the first-frame time is the wall time of the start call, which
// prepares the text, analyses the first sentence, predicts its prosody, selects its
// first phrase's units and returns the first 8268 bytes of speech.
#include <benchmark/benchmark.h>
#include <time.h>

#include <vector>

#include "qxtts.h"
#include "text_bench_support.h"

namespace {

constexpr double kSampleRate = 22050.0;
constexpr int kFrameBytes = 8268;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The whole text through the buffer interface; samples produced, 0 on failure.
size_t Speak(const std::string& text) {
    std::vector<uint8_t> frame(kFrameBytes);
    int length = 0;
    size_t samples = 0;
    for (int flag = 0;; flag = 1) {
        const int r = QX_TextToBuffer_XLU(0, text.c_str(), frame.data(), &length, flag, 0, 0, -1, -1, -1, -1, 0, 0);
        if (r < 0) return 0;
        samples += static_cast<size_t>(length) / 2;
        if (r == 1) return samples;
    }
}

bool Ready(benchmark::State& state, qxbench::BenchLexicon lexicon) {
    if (qxbench::RunningText().empty() || !qxbench::LoadVoiceWith(lexicon)) {
        state.SkipWithError("the running text or the voice did not load");
        return false;
    }
    state.SetLabel(qxbench::LexiconName(lexicon));
    return true;
}

void BM_RealTimeFactor(benchmark::State& state) {
    const auto lexicon = static_cast<qxbench::BenchLexicon>(state.range(0));
    if (!Ready(state, lexicon)) return;
    const std::string& text = qxbench::RunningText();
    double cpu = 0, speech = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        const size_t samples = Speak(text);
        cpu += ThreadSeconds() - start;
        if (samples == 0) {
            state.SkipWithError("no speech");
            return;
        }
        speech += static_cast<double>(samples) / kSampleRate;
    }
    state.counters["speech_s"] = speech / static_cast<double>(state.iterations());
    state.counters["rtf"] = cpu > 0 ? speech / cpu : 0;
    state.counters["cpu_s_per_speech_s"] = speech > 0 ? cpu / speech : 0;
}
BENCHMARK(BM_RealTimeFactor)
    ->ArgName("lexicon")
    ->Arg(static_cast<int>(qxbench::BenchLexicon::kTest))
    ->Arg(static_cast<int>(qxbench::BenchLexicon::kGenerated))
    ->Unit(benchmark::kMillisecond);

void BM_FirstFrame(benchmark::State& state) {
    const auto lexicon = static_cast<qxbench::BenchLexicon>(state.range(0));
    if (!Ready(state, lexicon)) return;
    const std::string& text = qxbench::RunningText();
    std::vector<uint8_t> frame(kFrameBytes);
    int length = 0;
    for (auto _ : state) {
        const int r = QX_TextToBuffer_XLU(0, text.c_str(), frame.data(), &length, 0, 0, 0, -1, -1, -1, -1, 0, 0);
        if (r != 0 || length != kFrameBytes) {
            state.SkipWithError("no first frame");
            break;
        }
        state.PauseTiming();
        QX_TextToBuffer_XLU(0, nullptr, frame.data(), &length, 2, 0, 0, -1, -1, -1, -1, 0, 0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFrame)
    ->ArgName("lexicon")
    ->Arg(static_cast<int>(qxbench::BenchLexicon::kTest))
    ->Arg(static_cast<int>(qxbench::BenchLexicon::kGenerated))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
