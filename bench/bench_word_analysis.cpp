// Words analysed per second: TagTokenList, the whole word analysis of a sentence
// (lattice, candidates, disambiguation rules, pronunciation), over the sentences of
// the running text, as the sentence step runs it, with three main lexicons: empty
// (every word read by the rules), the small pronunciation test lexicon, and a
// generated lexicon of realistic size that holds most of the text's words.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "analysis/token_bridge.h"
#include "text_bench_support.h"
#include "tpp/tpp_record.h"

namespace {

void BM_TagTokenList(benchmark::State& state) {
    const auto lexicon = static_cast<qxbench::BenchLexicon>(state.range(0));
    if (qxbench::RunningText().empty() || !qxbench::LoadVoiceWith(lexicon)) {
        state.SkipWithError("the running text or the voice did not load");
        return;
    }
    const std::vector<std::vector<TppToken>> sentences = qxbench::SentenceTokens(qxbench::RunningText());
    size_t words = 0;
    for (const auto& s : sentences) words += s.size();
    TPP* tpp = CreateTppStruct();
    int failures = 0;
    for (auto _ : state) {
        for (const auto& s : sentences) {
            // The tokens as the sentence cutter leaves them; the analysis rewrites
            // their results.
            std::memcpy(tpp->tokens, s.data(), s.size() * sizeof(TppToken));
            tpp->tokenCount = static_cast<int32_t>(s.size());
            failures += TagTokenList(tpp, 0) != 1;
        }
        benchmark::DoNotOptimize(tpp->tokens[0].phones[0]);
    }
    FreeTppStruct(tpp);
    if (failures) state.SkipWithError("the analysis failed");
    state.SetLabel(qxbench::LexiconName(lexicon));
    state.counters["words_per_s"] =
        benchmark::Counter(static_cast<double>(words) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    state.counters["words"] = static_cast<double>(words);
    state.counters["known_share"] = qxbench::KnownShare(lexicon, sentences);
    state.counters["lexicon_entries"] = static_cast<double>(qxbench::LexiconEntryCount(lexicon));
}
BENCHMARK(BM_TagTokenList)
    ->ArgName("lexicon")
    ->Arg(static_cast<int>(qxbench::BenchLexicon::kEmpty))
    ->Arg(static_cast<int>(qxbench::BenchLexicon::kTest))
    ->Arg(static_cast<int>(qxbench::BenchLexicon::kGenerated))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
