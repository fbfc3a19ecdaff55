// Text preprocessing: bytes of the running Portuguese text per second, cut sentence
// by sentence as the sentence driver cuts it. Through ProcessTppText the figure
// includes the word analysis of every sentence (with the small test lexicon and
// with a generated lexicon of realistic size); through RunTppRecognisers alone it is
// the recogniser chain: delimiters, control pairs and the recognisers' patterns.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "text_bench_support.h"
#include "tpp/recogniser_chain.h"
#include "tpp/tpp_record.h"
#include "tpp/userdict/user_dict.h"

namespace {

struct TppDeleter {
    void operator()(TPP* tpp) const { FreeTppStruct(tpp); }
};

// One pass over the text: sentences cut (counting the calls that made tokens) and
// tokens made; false when a call consumed nothing before the end.
template <typename Step>
bool Pass(const std::string& text, TPP* tpp, Step step, size_t& sentences, size_t& tokens) {
    sentences = tokens = 0;
    size_t offset = 0;
    while (offset < text.size()) {
        step(text.c_str() + offset, static_cast<int>(offset));
        if (tpp->consumedLength <= 0) return false;
        sentences += tpp->tokenCount > 0;
        tokens += static_cast<size_t>(tpp->tokenCount);
        offset += static_cast<size_t>(tpp->consumedLength);
    }
    return true;
}

template <typename Step>
void Measure(benchmark::State& state, TPP* tpp, Step step) {
    const std::string& text = qxbench::RunningText();
    size_t sentences = 0, tokens = 0;
    for (auto _ : state) {
        if (!Pass(text, tpp, step, sentences, tokens)) {
            state.SkipWithError("a call consumed nothing before the end of the text");
            return;
        }
        benchmark::DoNotOptimize(tpp->tokens[0].boundary);
    }
    state.counters["bytes_per_s"] = benchmark::Counter(
        static_cast<double>(text.size()) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["sentences"] = static_cast<double>(sentences);
    state.counters["tokens"] = static_cast<double>(tokens);
}

void BM_ProcessTppText(benchmark::State& state) {
    const auto lexicon = static_cast<qxbench::BenchLexicon>(state.range(0));
    if (qxbench::RunningText().empty() || !qxbench::LoadVoiceWith(lexicon)) {
        state.SkipWithError("the running text or the voice did not load");
        return;
    }
    std::unique_ptr<TPP, TppDeleter> tpp(CreateTppStruct());
    TPP* t = tpp.get();
    Measure(state, t, [t](const char* text, int offset) { ProcessTppText(text, t, 0, offset); });
    state.SetLabel(qxbench::LexiconName(lexicon));
}
BENCHMARK(BM_ProcessTppText)
    ->ArgName("lexicon")
    ->Arg(static_cast<int>(qxbench::BenchLexicon::kTest))
    ->Arg(static_cast<int>(qxbench::BenchLexicon::kGenerated))
    ->Unit(benchmark::kMicrosecond);

void BM_RunTppRecognisers(benchmark::State& state) {
    if (qxbench::RunningText().empty()) {
        state.SkipWithError("the running text did not load");
        return;
    }
    std::unique_ptr<TPP, TppDeleter> tpp(CreateTppStruct());
    TPP* t = tpp.get();
    Measure(state, t, [t](const char* text, int) {
        BeginTppCall(t);
        RunTppRecognisers(text, t, 0);
    });
}
BENCHMARK(BM_RunTppRecognisers)->Unit(benchmark::kMicrosecond);

// The recogniser chain over one long run of a short unit repeated ("1.1.1.1...",
// "-6-6-6..."), at two lengths: every number reader measures the run from each
// position the chain tries, so the time per byte shows whether that work grows with
// the length of the run.
void BM_RunTppRecognisersLongRun(benchmark::State& state) {
    static const char* const kUnits[] = {"1.1", "-6"};
    const char* unit = kUnits[state.range(0)];
    std::string text;
    while (text.size() < static_cast<size_t>(state.range(1))) text += unit;
    text.resize(static_cast<size_t>(state.range(1)));
    std::unique_ptr<TPP, TppDeleter> tpp(CreateTppStruct());
    TPP* t = tpp.get();
    size_t sentences = 0, tokens = 0;
    for (auto _ : state) {
        const bool whole = Pass(text, t, [t](const char* at, int) {
            BeginTppCall(t);
            RunTppRecognisers(at, t, 0);
        }, sentences, tokens);
        if (!whole) {
            state.SkipWithError("a call consumed nothing before the end of the text");
            return;
        }
        benchmark::DoNotOptimize(t->tokens[0].boundary);
    }
    state.counters["bytes_per_s"] = benchmark::Counter(
        static_cast<double>(text.size()) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["tokens"] = static_cast<double>(tokens);
    state.SetLabel(unit);
}
BENCHMARK(BM_RunTppRecognisersLongRun)
    ->ArgNames({"unit", "bytes"})
    ->Args({0, 1024})
    ->Args({0, 4096})
    ->Args({1, 1024})
    ->Args({1, 4096})
    ->Unit(benchmark::kMillisecond);

// Loading a user dictionary of 100 000 phone entries (parse, checks, conversion
// and the sorted indexes); a host may load one at every start.
void BM_LoadUserDict(benchmark::State& state) {
    std::string file;
    for (int i = 0; i < 100000; ++i) file += "w" + std::to_string(i) + ",A1 B,P\n";
    for (auto _ : state) {
        UserDict* dict = LoadUserDict(nullptr, file.data(), static_cast<int>(file.size()), 0);
        if (dict == nullptr) {
            state.SkipWithError("the dictionary did not load");
            return;
        }
        FreeUserDict(dict);
    }
    state.counters["lines"] = 100000;
}
BENCHMARK(BM_LoadUserDict)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
