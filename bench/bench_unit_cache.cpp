// The decoded-unit cache of a speaker: the running Portuguese text through
// QX_TextToBuffer_XLU to 16-bit PCM on one thread, on the demo voice when it has been
// built (build/demo-data, or the container named by QX_DEMO_VOICE) and on the
// synthetic voice, without a cache and with caches of several sample budgets. "cold"
// empties the cache before each pass (one text spoken after the load), "warm" keeps
// it (a speaker that has been speaking for a while). The real-time factor is seconds
// of speech per second of the thread's CPU time; every pass must give the samples of
// the pass without a cache, or the benchmark fails.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "backend/unit_cache.h"
#include "engine/records.h"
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

// The whole text through the buffer interface into samples; empty on failure.
std::vector<int16_t> Speak(const std::string& text) {
    std::vector<uint8_t> frame(kFrameBytes);
    std::vector<int16_t> samples;
    int length = 0;
    for (int flag = 0;; flag = 1) {
        const int r = QX_TextToBuffer_XLU(0, text.c_str(), frame.data(), &length, flag, 0, 0, -1, -1, -1, -1, 0, 0);
        if (r < 0) return {};
        const size_t at = samples.size();
        samples.resize(at + static_cast<size_t>(length) / 2);
        std::memcpy(samples.data() + at, frame.data(), static_cast<size_t>(length / 2) * 2);
        if (r == 1) return samples;
    }
}

enum Voice { kDemoVoice = 0, kSyntheticVoice = 1 };

std::string DemoVoicePath() {
    const char* given = std::getenv("QX_DEMO_VOICE");
    return given && *given ? given : QX_BINARY_DIR "/demo-data/tts_single_db.qxdb2";
}

// Loads the voice as speaker 0 unless it is loaded already. The synthetic voice's
// loader keeps its own note of what it loaded, so the cases run the synthetic voice
// first and then the demo voice, never back.
bool LoadVoice(Voice voice) {
    static int loaded = -1;
    if (loaded == voice) return true;
    QX_UNLOADTTS_XLU(0, 0);
    loaded = -1;
    bool ok = false;
    if (voice == kDemoVoice) {
        const std::string path = DemoVoicePath();
        ok = QX_LOADTTS_EMB_XLU(nullptr, 0, path.c_str(), 0, -1, 0, 0, -1) == 0;
    } else {
        ok = qxbench::LoadVoiceWith(qxbench::BenchLexicon::kTest);
    }
    if (ok) loaded = voice;
    return ok && SpeakerSlot(0);
}

// The samples of the text without a cache, per voice.
const std::vector<int16_t>& Reference(Voice voice) {
    static std::vector<int16_t> made[2];
    static bool done[2] = {false, false};
    if (!done[voice]) {
        TIB_fixed* speaker = SpeakerSlot(0);
        DecodedUnitCache* kept = speaker->unitCache;
        speaker->unitCache = nullptr;
        made[voice] = Speak(qxbench::RunningText());
        speaker->unitCache = kept;
        done[voice] = true;
    }
    return made[voice];
}

// range(0): voice; range(1): budget in units of 2^18 samples (0: no cache); range(2):
// 1 to empty the cache before each pass.
void BM_UnitCache(benchmark::State& state) {
    const auto voice = static_cast<Voice>(state.range(0));
    const int32_t budget = static_cast<int32_t>(state.range(1)) << 18;
    const bool cold = state.range(2) != 0;
    if (qxbench::RunningText().empty() || !LoadVoice(voice)) {
        state.SkipWithError(voice == kDemoVoice ? "the demo voice is not built (or QX_DEMO_VOICE names no voice)"
                                                : "the synthetic voice did not load");
        return;
    }
    const std::vector<int16_t>& reference = Reference(voice);
    TIB_fixed* speaker = SpeakerSlot(0);
    DecodedUnitCache* kept = speaker->unitCache;
    // Entries for units of 2048 samples on average, as the budget of the speaker has.
    DecodedUnitCache* cache = Create_Unit_Cache(budget, budget / 2048);
    speaker->unitCache = cache;
    if (!cold) Speak(qxbench::RunningText());
    double cpu = 0, speech = 0;
    bool same = true;
    for (auto _ : state) {
        if (cold) Unit_Cache_Clear(cache);
        const double start = ThreadSeconds();
        const std::vector<int16_t> samples = Speak(qxbench::RunningText());
        cpu += ThreadSeconds() - start;
        same = same && samples == reference;
        speech += static_cast<double>(samples.size()) / kSampleRate;
    }
    const UnitCacheStats stats = Unit_Cache_Stats(cache);
    speaker->unitCache = kept;
    Free_Unit_Cache(cache);
    if (reference.empty() || !same) {
        state.SkipWithError(reference.empty() ? "no speech" : "the samples differ from those without a cache");
        return;
    }
    state.SetLabel(std::string(voice == kDemoVoice ? "demo" : "synthetic") + (cold ? " cold" : " warm"));
    state.counters["rtf"] = cpu > 0 ? speech / cpu : 0;
    state.counters["hit_share"] =
        stats.hits + stats.misses > 0 ? static_cast<double>(stats.hits) / static_cast<double>(stats.hits + stats.misses) : 0;
    state.counters["cache_MiB"] = static_cast<double>(budget) * 2 / (1 << 20);
}
BENCHMARK(BM_UnitCache)
    ->ArgNames({"voice", "budget", "cold"})
    ->ArgsProduct({{kSyntheticVoice}, {0, 4, 8, 16, 32}, {1, 0}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnitCache)
    ->ArgNames({"voice", "budget", "cold"})
    ->ArgsProduct({{kDemoVoice}, {0, 4, 8, 16, 32}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
