// Lexicon lookups per second on a writer-made dictionary of about 100,000 keys, for
// both hashes (lookup2 with the scrambled table, and the checksum hash): lookups of
// stored keys, of absent keys that the check file turns away, and of every
// substring of two bytes or more of running words, as the word lattice asks.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "analysis/lexicon.h"
#include "runtime/db_directory.h"
#include "test_support.h"
#include "writer/dic_entry_writer.h"
#include "writer/lexicon_writer.h"

namespace {

// Builds one set of synthetic keys into a mode 0 and a mode 1 dictionary, mounts both in a
// temporary directory and times SearchTextAnalDic on them. The set-up runs once, on the first call
// of TheLexicons, and its keys, misses and running words are shared by the benchmarks. Before its
// timed loop each benchmark calls Ready, which loads the dictionary of the requested mode, because
// the lookup takes no handle and searches whichever one is loaded. Hits and misses are counted, so
// a run with wrong answers is reported as an error and not as a speed.
constexpr size_t kKeyCount = 100000;

// Distinct word-like keys made of Portuguese syllables, 2 to 16 bytes.
std::vector<std::string> Keys() {
    // Single-byte text: the hex escapes are one byte each, and the second ends before the "o"
    // because that is no hex digit.
    static const char* const kSyllables[] = {
        "ca", "sa", "me", "ni", "no", "to", "pa", "ra", "lo", "de", "bo", "mi", "fu", "te", "la", "ve", "ta", "po",
        "ri", "gu", "so", "ma", "ne", "li", "du", "che", "lha", "nho", "qui", "gue", "\xE7\xE3o", "tr", "pr", "bl",
        "as", "es", "os", "ar", "er", "ir"};
    constexpr size_t kCount = sizeof kSyllables / sizeof kSyllables[0];
    std::vector<std::string> keys;
    std::set<std::string> seen;
    // The digits of i in base kCount (40) pick the syllables, lowest digit first. Starting at
    // kCount gives every key at least two: 40 has the digits 0 and 1, which spell "casa".
    for (size_t i = kCount; keys.size() < kKeyCount; ++i) {
        std::string key;
        for (size_t v = i; v > 0; v /= kCount) key += kSyllables[v % kCount];
        // The set keeps the keys distinct even if two syllable sequences were to spell the same
        // string.
        if (seen.insert(key).second) keys.push_back(key);
    }
    return keys;
}

// An entry of the size lexicon words have: one analysis with its lexical form and
// one pronunciation.
std::vector<uint8_t> Content(const std::string& key, size_t serial) {
    qxdata::EntryDesc entry;
    qxdata::EntryAnalysis a;
    a.tag = 6;
    a.morphType = 6;
    // Cycles through 0 to 279, so neighbouring entries differ in content.
    a.connClass = static_cast<int32_t>(serial % 280);
    a.morphTag = 87;
    a.stressPosition = 2;
    a.lexicalForm = key.substr(0, 16);
    entry.analyses.push_back(a);
    // One phone per key byte, at most 12: "casa" gets four copies of kPhoneA1.
    entry.pronunciations.push_back({std::vector<PhoneCode>(key.size() < 12 ? key.size() : 12, kPhoneA1), 6, 0});
    std::vector<uint8_t> content;
    qxdata::EncodeDicEntry(entry, content);
    return content;
}

struct Lexicons {
    qxtest::TempDir dir;
    std::vector<std::string> keys;
    std::vector<std::string> misses[2];  // absent keys the check file turns away, per mode
    std::vector<std::string> running;    // words of a running text
    bool ok = false;
    int loaded = -1;

    // An early return leaves ok false, which Ready turns into a skipped benchmark.
    Lexicons() {
        keys = Keys();
        std::vector<qxdata::LexiconEntry> entries;
        for (size_t i = 0; i < keys.size(); ++i) entries.push_back({keys[i], Content(keys[i], i)});
        qxtest::FileSet files;
        for (uint8_t mode : {0, 1}) {
            qxdata::LexiconOptions options;
            options.mode = mode;
            qxdata::LexiconFiles built;
            if (!qxdata::BuildLexicon(entries, options, built)) return;
            // Both modes go into one file set, so the folder name carries the mode; Load builds
            // the same name without the final slash.
            const std::string folder = "data-common/dict-m" + std::to_string(mode) + "/";
            for (auto& [name, bytes] : qxdata::LexiconFileList(built, false, folder)) files[name] = bytes;
            // Absent keys whose slot is empty or holds another length or first byte.
            const qxdata::LexiconSlotFunction slot(built.params);
            const std::set<std::string> stored(keys.begin(), keys.end());
            for (size_t i = 0; misses[mode].size() < 20000 && i < keys.size(); ++i) {
                const std::string k = keys[i] + (i % 2 ? "zq" : "x");
                if (stored.count(k)) continue;
                const uint32_t s = slot.Slot(k);
                // The check file holds two bytes per slot, key length and first byte. The range
                // test comes first so that checks is read only for slots below keyCount. "casax"
                // is kept unless its slot holds length 5 and "c", since such a key would get past
                // the check.
                if (s >= built.params.keyCount || static_cast<int8_t>(built.checks[2 * s]) != static_cast<int>(k.size()) ||
                    built.checks[2 * s + 1] != static_cast<uint8_t>(k[0]))
                    misses[mode].push_back(k);
            }
        }
        // Every 37th key, 2703 words in all, so every running word is itself stored.
        for (size_t i = 0; i < keys.size(); i += 37) running.push_back(keys[i]);
        ok = qxtest::MountFiles(dir, files);
    }

    bool Load(int mode) {
        if (loaded == mode) return true;
        FreeFtaTextAnalDic();
        // Cleared before loading, so that after a failure the next call tries again and does not
        // take the freed dictionary for a loaded one.
        loaded = -1;
        // Joined without a separator, so dir.path() has to end in one.
        const std::string folder = dir.path() + "data-common/dict-m" + std::to_string(mode);
        if (LoadFtaTextAnalDic(folder.c_str()) != 1) return false;
        loaded = mode;
        return true;
    }
};

Lexicons& TheLexicons() {
    static Lexicons lexicons;
    return lexicons;
}

bool Ready(benchmark::State& state, int mode) {
    Lexicons& l = TheLexicons();
    if (!l.ok || !l.Load(mode)) {
        state.SkipWithError("the lexicon was not built or did not load");
        return false;
    }
    return true;
}

void BM_LookupHits(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    if (!Ready(state, mode)) return;
    const std::vector<std::string>& keys = TheLexicons().keys;
    DicLookupRecord out;
    size_t i = 0, found = 0;
    for (auto _ : state) {
        found += SearchTextAnalDic(keys[i].c_str(), &out) == 1;
        if (++i == keys.size()) i = 0;
    }
    // Each iteration looks up one stored key, so the two counts must agree.
    if (found != static_cast<size_t>(state.iterations())) state.SkipWithError("a stored key was not found");
    state.SetItemsProcessed(state.iterations());
}

void BM_LookupMissesTurnedAwayByCheck(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    if (!Ready(state, mode)) return;
    const std::vector<std::string>& misses = TheLexicons().misses[mode];
    DicLookupRecord out;
    size_t i = 0, found = 0;
    for (auto _ : state) {
        found += SearchTextAnalDic(misses[i].c_str(), &out) == 1;
        if (++i == misses.size()) i = 0;
    }
    if (found != 0) state.SkipWithError("an absent key was found");
    state.SetItemsProcessed(state.iterations());
}

// One iteration looks up every substring of two bytes or more of one running word.
void BM_LookupEverySubstring(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    if (!Ready(state, mode)) return;
    const std::vector<std::string>& words = TheLexicons().running;
    DicLookupRecord out;
    char piece[kLexiconKeyMaxLength + 1];
    size_t w = 0;
    int64_t lookups = 0, found = 0;
    for (auto _ : state) {
        const std::string& word = words[w];
        const size_t n = word.size();
        for (size_t j = 0; j < n; ++j) {
            // A word of n bytes within the key limit gives n(n-1)/2 lookups: "casa" gives 3 + 2 +
            // 1 = 6.
            for (size_t len = 2; j + len <= n && len <= static_cast<size_t>(kLexiconKeyMaxLength); ++len) {
                word.copy(piece, len, j);
                // std::string::copy writes no terminator; piece has one byte beyond the longest
                // key for it.
                piece[len] = 0;
                found += SearchTextAnalDic(piece, &out) == 1;
                ++lookups;
            }
        }
        if (++w == words.size()) w = 0;
    }
    // Counts lookups, not iterations, so the rate compares with the other two benchmarks.
    state.SetItemsProcessed(lookups);
    state.counters["found_share"] = lookups ? static_cast<double>(found) / static_cast<double>(lookups) : 0.0;
}

// Modes alternate between runs, so Load swaps dictionaries each time, outside the timed loop.
BENCHMARK(BM_LookupHits)->ArgName("mode")->Arg(0)->Arg(1);
BENCHMARK(BM_LookupMissesTurnedAwayByCheck)->ArgName("mode")->Arg(0)->Arg(1);
BENCHMARK(BM_LookupEverySubstring)->ArgName("mode")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
