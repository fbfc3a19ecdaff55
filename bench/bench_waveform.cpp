// Back-end benchmarks on the synthetic voice: the real-time factor of speech
// generation (seconds of speech per second of CPU on one thread) at several pitch and
// speed settings, the time to the first chunk of a text, and the heap one loaded
// speaker and one channel take.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/records.h"
#include "qxtts.h"
#include "test_support.h"
#include "waveform_support.h"
#include "writer/synthetic_voice.h"

namespace {

constexpr double kSampleRate = 22050.0;
const char* const kText =
    "Um dois tres quatro, cinco seis sete. Oito nove dez onze doze. Treze catorze, quinze dezesseis dezessete "
    "dezoito. Dezenove vinte vinte e um.";

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

size_t HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The synthetic voice loaded as speaker 0, with the text step that gives the tokens
// the phones of the corpus's words.
struct Voice {
    std::unique_ptr<qxtest::TempDir> dir;
    std::unique_ptr<qxtest::PhoneTextStage> stage;
    bool ok = false;
    size_t speakerHeap = 0;

    Voice() {
        const qxdata::SyntheticVoice& v = qxtest::SyntheticTestVoice();
        qxtest::FileSet files = qxtest::CommonFiles();
        for (const auto& [name, bytes] : v.files) files[name] = bytes;
        dir = std::make_unique<qxtest::TempDir>();
        if (!qxtest::WriteVoiceContainer(dir->path(), files)) return;
        const size_t before = HeapInUse();
        if (QX_LOADTTS_XLU(nullptr, 0, dir->path().c_str(), 0) != 0) return;
        speakerHeap = HeapInUse() - before;
        std::vector<std::vector<uint8_t>> words;
        for (const auto& s : qxdata::CorpusSentences(v.corpus))
            for (const auto& w : s.words) words.push_back(w.phones);
        stage = std::make_unique<qxtest::PhoneTextStage>(words);
        ok = true;
    }
};

Voice& TheVoice() {
    static Voice voice;
    return voice;
}

// Speaks the whole text through the buffer interface; samples produced.
size_t Speak(int pitch, int speed) {
    std::vector<uint8_t> frame(8268);
    int length = 0;
    size_t samples = 0;
    for (int flag = 0;; flag = 1) {
        const int r = QX_TextToBuffer_XLU(0, kText, frame.data(), &length, flag, 0, 0, pitch, speed, -1, -1, 0, 0);
        if (r < 0) return 0;
        samples += static_cast<size_t>(length) / 2;
        if (r == 1) return samples;
    }
}

void BM_RealTimeFactor(benchmark::State& state) {
    if (!TheVoice().ok) {
        state.SkipWithError("the synthetic voice did not load");
        return;
    }
    const int pitch = static_cast<int>(state.range(0));
    const int speed = static_cast<int>(state.range(1));
    double cpu = 0, speech = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        const size_t samples = Speak(pitch, speed);
        cpu += ThreadSeconds() - start;
        speech += static_cast<double>(samples) / kSampleRate;
        benchmark::DoNotOptimize(samples);
    }
    state.counters["speech_s"] = speech / static_cast<double>(state.iterations());
    state.counters["rtf"] = cpu > 0 ? speech / cpu : 0;
}
BENCHMARK(BM_RealTimeFactor)
    ->ArgNames({"pitch", "speed"})
    ->Args({100, 100})
    ->Args({150, 100})
    ->Args({50, 100})
    ->Args({100, 200})
    ->Args({100, 50})
    ->Args({200, 400})
    ->Unit(benchmark::kMillisecond);

// The start call of a buffer request returns the first frame: text preparation, the
// first sentence's prosody, selection and the first 8268 bytes of speech.
void BM_TimeToFirstChunk(benchmark::State& state) {
    if (!TheVoice().ok) {
        state.SkipWithError("the synthetic voice did not load");
        return;
    }
    std::vector<uint8_t> frame(8268);
    int length = 0;
    for (auto _ : state) {
        const int r = QX_TextToBuffer_XLU(0, kText, frame.data(), &length, 0, 0, 0, -1, -1, -1, -1, 0, 0);
        if (r != 0 || length != 8268) {
            state.SkipWithError("no first frame");
            break;
        }
        state.PauseTiming();
        QX_TextToBuffer_XLU(0, nullptr, frame.data(), &length, 2, 0, 0, -1, -1, -1, -1, 0, 0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TimeToFirstChunk)->Unit(benchmark::kMillisecond);

// Heap of the loaded speaker and of one channel, and the process's peak resident size
// (which includes building the voice and the runs before).
void BM_Memory(benchmark::State& state) {
    if (!TheVoice().ok) {
        state.SkipWithError("the synthetic voice did not load");
        return;
    }
    size_t channelHeap = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        int16_t status = 0;
        TIB_variable* c = CreateVariableTIB(&status, 0, 0);
        channelHeap = HeapInUse() - before;
        DestroyVariableTIB(c);
    }
    state.counters["speaker_MiB"] = static_cast<double>(TheVoice().speakerHeap) / (1 << 20);
    state.counters["channel_MiB"] = static_cast<double>(channelHeap) / (1 << 20);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["process_peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_Memory)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
