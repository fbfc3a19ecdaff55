// Written text to speech: the running Portuguese text through QX_TextToBuffer_XLU to
// 16-bit PCM at 22050 Hz, on one thread. The real-time factor is seconds of speech per
// second of the thread's CPU time (as in bench_waveform: above 1 is faster than real
// time); the first-frame time is the wall time of the start call, which prepares the
// text, analyses the first sentence, predicts its prosody, selects its first phrase's
// units and returns the first 8268 bytes of speech.
//
// On the synthetic voice with two lexicons, and on the demo voice when its data is
// present (QX_DEMO_DATA, or build/demo-data of this checkout, which scripts/demo.sh
// makes): there also the time of the first load (common data and speaker) and the
// first-frame time of each paragraph's start call. Beside it, in the same run, Debian's
// eSpeak NG library speaks the same text at 22050 Hz through its synchronous callback
// as a timed peer; after the benchmarks the program prints both real-time factors and
// their ratio.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "qxtts.h"
#include "text_bench_support.h"

#ifdef QX_HAVE_ESPEAK_NG
#include <espeak-ng/speak_lib.h>
#endif

namespace {

constexpr double kSampleRate = 22050.0;
constexpr int kFrameBytes = 8268;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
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

// Figures of the last run of each benchmark, for the summary after the run.
struct Summary {
    double demoRtf = 0, demoWallRtf = 0, demoLoadMs = 0, demoLoadCpuMs = 0;
    double demoFirstFrameMs = 0, demoFirstFrameCpuMs = 0;
    double paragraphFirstFrameMeanMs = 0, paragraphFirstFrameMaxMs = 0;
    double paragraphFirstFrameCpuMeanMs = 0, paragraphFirstFrameCpuMaxMs = 0;
    double peerRtf = 0, peerWallRtf = 0, peerFirstBufferMs = 0;
    std::string demoSkipped, peerSkipped;
};
Summary& Figures() {
    static Summary summary;
    return summary;
}

bool Ready(benchmark::State& state, qxbench::BenchLexicon lexicon) {
    if (qxbench::RunningText().empty() || !qxbench::LoadVoiceWith(lexicon)) {
        state.SkipWithError("the running text or the voice did not load");
        return false;
    }
    state.SetLabel(qxbench::LexiconName(lexicon));
    return true;
}

// Speaks the running text on the voice loaded now; the real-time factor by CPU time.
void MeasureRealTimeFactor(benchmark::State& state, double* rtfOut, double* wallRtfOut) {
    const std::string& text = qxbench::RunningText();
    double cpu = 0, wall = 0, speech = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds(), wallStart = WallSeconds();
        const size_t samples = Speak(text);
        cpu += ThreadSeconds() - start;
        wall += WallSeconds() - wallStart;
        if (samples == 0) {
            state.SkipWithError("no speech");
            return;
        }
        speech += static_cast<double>(samples) / kSampleRate;
    }
    const double rtf = cpu > 0 ? speech / cpu : 0;
    state.counters["speech_s"] = speech / static_cast<double>(state.iterations());
    state.counters["rtf"] = rtf;
    state.counters["cpu_s_per_speech_s"] = speech > 0 ? cpu / speech : 0;
    if (rtfOut) *rtfOut = rtf;
    if (wallRtfOut) *wallRtfOut = wall > 0 ? speech / wall : 0;
}

void BM_RealTimeFactor(benchmark::State& state) {
    const auto lexicon = static_cast<qxbench::BenchLexicon>(state.range(0));
    if (!Ready(state, lexicon)) return;
    MeasureRealTimeFactor(state, nullptr, nullptr);
}
BENCHMARK(BM_RealTimeFactor)
    ->ArgName("lexicon")
    ->Arg(static_cast<int>(qxbench::BenchLexicon::kTest))
    ->Arg(static_cast<int>(qxbench::BenchLexicon::kGenerated))
    ->Unit(benchmark::kMillisecond);

// Milliseconds of wall time and of the thread's CPU time; on a shared machine the
// second shows the work alone.
struct Took {
    double wallMs = -1, cpuMs = -1;
};

// The start call of text on the voice loaded now; negative times when it gave no full
// first frame. The request is aborted afterwards.
Took FirstFrame(const std::string& text) {
    std::vector<uint8_t> frame(kFrameBytes);
    int length = 0;
    const double wall = WallSeconds(), cpu = ThreadSeconds();
    const int r = QX_TextToBuffer_XLU(0, text.c_str(), frame.data(), &length, 0, 0, 0, -1, -1, -1, -1, 0, 0);
    const Took took{(WallSeconds() - wall) * 1e3, (ThreadSeconds() - cpu) * 1e3};
    const bool full = r == 0 && length == kFrameBytes;
    if (r == 0) QX_TextToBuffer_XLU(0, nullptr, frame.data(), &length, 2, 0, 0, -1, -1, -1, -1, 0, 0);
    return full ? took : Took{};
}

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

// ---------------------------------------------------------------------------
// The demo voice

std::string DemoFolder() {
    const char* given = std::getenv("QX_DEMO_DATA");
    std::string folder = given && *given ? given : std::string(QX_SOURCE_DIR) + "/build/demo-data/";
    if (folder.back() != '/') folder += '/';
    return folder;
}

bool DemoPresent() {
    struct stat st{};
    return stat((DemoFolder() + "tts_single_db.qxdb2").c_str(), &st) == 0;
}

// Loads the demo voice unless it is loaded; false (and the benchmark skipped) when it
// is absent or does not load.
bool DemoReady(benchmark::State& state) {
    if (!DemoPresent()) {
        Figures().demoSkipped = "no demo voice in " + DemoFolder() + " (scripts/demo.sh makes it)";
        state.SkipWithError(Figures().demoSkipped.c_str());
        return false;
    }
    const int code = qxbench::LoadVoiceFrom(DemoFolder());
    if (code != 0 || qxbench::RunningText().empty()) {
        Figures().demoSkipped = "the demo voice did not load (code " + std::to_string(code) + ")";
        state.SkipWithError(Figures().demoSkipped.c_str());
        return false;
    }
    return true;
}

// The first load of the process's engine: the common data (lexicons, trees, break
// tree, user dictionary) and the speaker (trees, distance table, unit index, data
// files), from a container already in the page cache.
void BM_DemoLoad(benchmark::State& state) {
    if (!DemoReady(state)) return;
    double total = 0, cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QX_UNLOADTTS_XLU(0, 0);
        state.ResumeTiming();
        const double start = WallSeconds(), cpuStart = ThreadSeconds();
        const int code = QX_LOADTTS_XLU(nullptr, 0, DemoFolder().c_str(), 0);
        total += WallSeconds() - start;
        cpu += ThreadSeconds() - cpuStart;
        if (code != 0) {
            qxbench::LoadVoiceFrom(DemoFolder(), true);
            state.SkipWithError("the demo voice did not load again");
            return;
        }
    }
    Figures().demoLoadMs = total * 1e3 / static_cast<double>(state.iterations());
    Figures().demoLoadCpuMs = cpu * 1e3 / static_cast<double>(state.iterations());
    state.counters["load_ms"] = Figures().demoLoadMs;
    state.counters["load_cpu_ms"] = Figures().demoLoadCpuMs;
}
BENCHMARK(BM_DemoLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DemoRealTimeFactor(benchmark::State& state) {
    if (!DemoReady(state)) return;
    MeasureRealTimeFactor(state, &Figures().demoRtf, &Figures().demoWallRtf);
}
BENCHMARK(BM_DemoRealTimeFactor)->Unit(benchmark::kMillisecond);

void BM_DemoFirstFrame(benchmark::State& state) {
    if (!DemoReady(state)) return;
    double total = 0, cpu = 0;
    for (auto _ : state) {
        const Took took = FirstFrame(qxbench::RunningText());
        if (took.wallMs < 0) {
            state.SkipWithError("no first frame");
            return;
        }
        total += took.wallMs;
        cpu += took.cpuMs;
    }
    Figures().demoFirstFrameMs = total / static_cast<double>(state.iterations());
    Figures().demoFirstFrameCpuMs = cpu / static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = Figures().demoFirstFrameMs;
    state.counters["first_frame_cpu_ms"] = Figures().demoFirstFrameCpuMs;
}
BENCHMARK(BM_DemoFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The paragraphs of the running text (split at blank lines), each its own request.
std::vector<std::string> Paragraphs() {
    std::vector<std::string> out;
    const std::string& text = qxbench::RunningText();
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find("\n\n", at);
        if (end == std::string::npos) end = text.size();
        const std::string p = text.substr(at, end - at);
        if (p.find_first_not_of(" \r\n\t") != std::string::npos) out.push_back(p);
        at = end + 2;
    }
    return out;
}

// The start call of every paragraph: its first frame holds the beginning of the
// paragraph's first sentence.
void BM_DemoParagraphFirstFrame(benchmark::State& state) {
    if (!DemoReady(state)) return;
    const std::vector<std::string> paragraphs = Paragraphs();
    double total = 0, worst = 0, cpu = 0, worstCpu = 0;
    size_t calls = 0, slowest = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < paragraphs.size(); ++i) {
            const Took took = FirstFrame(paragraphs[i]);
            if (took.wallMs < 0) continue;  // a paragraph shorter than one frame
            total += took.wallMs;
            cpu += took.cpuMs;
            worst = std::max(worst, took.wallMs);
            if (took.cpuMs > worstCpu) {
                worstCpu = took.cpuMs;
                slowest = i;
            }
            ++calls;
        }
    }
    Summary& f = Figures();
    f.paragraphFirstFrameMeanMs = calls ? total / static_cast<double>(calls) : 0;
    f.paragraphFirstFrameMaxMs = worst;
    f.paragraphFirstFrameCpuMeanMs = calls ? cpu / static_cast<double>(calls) : 0;
    f.paragraphFirstFrameCpuMaxMs = worstCpu;
    state.counters["paragraphs"] = static_cast<double>(paragraphs.size());
    state.counters["mean_ms"] = f.paragraphFirstFrameMeanMs;
    state.counters["max_ms"] = worst;
    state.counters["cpu_mean_ms"] = f.paragraphFirstFrameCpuMeanMs;
    state.counters["cpu_max_ms"] = worstCpu;
    state.counters["cpu_max_paragraph"] = static_cast<double>(slowest + 1);
}
BENCHMARK(BM_DemoParagraphFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---------------------------------------------------------------------------
// The peer: eSpeak NG through its public library interface

#ifdef QX_HAVE_ESPEAK_NG

// The running text is Windows-1252; eSpeak NG is given UTF-8.
std::string Utf8FromCp1252(const std::string& text) {
    // Windows-1252 0x80-0x9F; 0 where the byte is undefined.
    static const uint16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    std::string out;
    for (const unsigned char c : text) {
        uint32_t code = c;
        if (c >= 0x80 && c < 0xA0) code = kHigh[c - 0x80] ? kHigh[c - 0x80] : ' ';
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

struct PeerRun {
    size_t samples = 0;
    double start = 0, firstBuffer = -1;
};
PeerRun* peerRun = nullptr;
bool peerInitialised = false;

int PeerCallback(short* wav, int count, espeak_EVENT*) {
    if (wav && count > 0 && peerRun) {
        if (peerRun->firstBuffer < 0) peerRun->firstBuffer = WallSeconds() - peerRun->start;
        peerRun->samples += static_cast<size_t>(count);
    }
    return 0;
}

// Initialises eSpeak NG once: synchronous output to the callback, Brazilian Portuguese.
// Empty on success, else why it cannot run.
const std::string& PeerProblem() {
    static const std::string problem = []() -> std::string {
        const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (rate <= 0) return "espeak_Initialize failed";
        peerInitialised = true;
        if (rate != static_cast<int>(kSampleRate))
            return "eSpeak NG speaks at " + std::to_string(rate) + " Hz, not 22050 Hz";
        espeak_SetSynthCallback(PeerCallback);
        if (espeak_SetVoiceByName("pt-br") != EE_OK && espeak_SetVoiceByName("pt") != EE_OK)
            return "eSpeak NG has no Portuguese voice";
        return "";
    }();
    return problem;
}

void BM_PeerRealTimeFactor(benchmark::State& state) {
    if (!PeerProblem().empty()) {
        Figures().peerSkipped = PeerProblem();
        state.SkipWithError(Figures().peerSkipped.c_str());
        return;
    }
    const std::string text = Utf8FromCp1252(qxbench::RunningText());
    double cpu = 0, wall = 0, speech = 0, first = 0;
    for (auto _ : state) {
        PeerRun run;
        peerRun = &run;
        const double start = ThreadSeconds();
        run.start = WallSeconds();
        const espeak_ERROR e =
            espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
        espeak_Synchronize();
        cpu += ThreadSeconds() - start;
        wall += WallSeconds() - run.start;
        peerRun = nullptr;
        if (e != EE_OK || run.samples == 0) {
            state.SkipWithError("eSpeak NG made no speech");
            return;
        }
        speech += static_cast<double>(run.samples) / kSampleRate;
        first += run.firstBuffer;
    }
    const double n = static_cast<double>(state.iterations());
    Figures().peerRtf = cpu > 0 ? speech / cpu : 0;
    Figures().peerWallRtf = wall > 0 ? speech / wall : 0;
    Figures().peerFirstBufferMs = first * 1e3 / n;
    state.SetLabel("espeak-ng pt-br");
    state.counters["speech_s"] = speech / n;
    state.counters["rtf"] = Figures().peerRtf;
    state.counters["first_buffer_ms"] = Figures().peerFirstBufferMs;
}
BENCHMARK(BM_PeerRealTimeFactor)->Unit(benchmark::kMillisecond);

#endif

// A figure of the summary, or "not run" when its benchmark did not run (a filter).
std::string Figure(double value, const char* format) {
    if (value <= 0) return "not run";
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void PrintSummary() {
    const Summary& f = Figures();
    std::printf("\nend to end, running text (%zu bytes) to 22050 Hz PCM on one thread:\n", qxbench::RunningText().size());
    if (!f.demoSkipped.empty()) {
        std::printf("  qxtts demo voice: skipped: %s\n", f.demoSkipped.c_str());
    } else {
        std::printf("  qxtts demo voice: real-time factor %s (by wall time %s)\n", Figure(f.demoRtf, "%.1f").c_str(),
                    Figure(f.demoWallRtf, "%.1f").c_str());
        std::printf("    first frame of the text %s (CPU %s); of each paragraph: mean %s (CPU %s), max %s (CPU %s)\n",
                    Figure(f.demoFirstFrameMs, "%.2f ms").c_str(), Figure(f.demoFirstFrameCpuMs, "%.2f ms").c_str(),
                    Figure(f.paragraphFirstFrameMeanMs, "%.2f ms").c_str(),
                    Figure(f.paragraphFirstFrameCpuMeanMs, "%.2f ms").c_str(),
                    Figure(f.paragraphFirstFrameMaxMs, "%.2f ms").c_str(),
                    Figure(f.paragraphFirstFrameCpuMaxMs, "%.2f ms").c_str());
        std::printf("    load of the common data and the speaker %s (CPU %s)\n", Figure(f.demoLoadMs, "%.1f ms").c_str(),
                    Figure(f.demoLoadCpuMs, "%.1f ms").c_str());
    }
#ifdef QX_HAVE_ESPEAK_NG
    if (!f.peerSkipped.empty())
        std::printf("  espeak-ng: skipped: %s\n", f.peerSkipped.c_str());
    else
        std::printf("  espeak-ng pt-br: real-time factor %s (by wall time %s); first buffer %s\n",
                    Figure(f.peerRtf, "%.1f").c_str(), Figure(f.peerWallRtf, "%.1f").c_str(),
                    Figure(f.peerFirstBufferMs, "%.2f ms").c_str());
#else
    std::printf("  espeak-ng: skipped: the library was not found when this program was built\n");
#endif
    if (f.demoRtf > 0 && f.peerRtf > 0)
        std::printf("  ratio of the real-time factors (qxtts / espeak-ng): %.2f\n", f.demoRtf / f.peerRtf);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
#ifdef QX_HAVE_ESPEAK_NG
    if (peerInitialised) espeak_Terminate();
#endif
    return 0;
}
