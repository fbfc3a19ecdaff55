// Generator of a synthetic recorded-unit corpus for BuildVoiceDatabase: sentences of
// plausible Portuguese-like words "recorded" back to back, so every phone of the
// inventory appears in several contexts, with levels and spectral codes that vary
// smoothly along a sentence and a cepstral distance table that fits the codes. The
// corpus is fully determined by its options (the seed included). Coded bytes carry no
// audio: they are filler of the requested size, or whatever a caller's filler writes
// into them (see CodedBytesFiller), so a voice with real audio can reuse the corpus.
//
// Contexts follow the engine's rules for a phrase whose words are separated by plain
// word boundaries ('I') and which ends in a statement end ('F'): left level 4 on the
// phrase's first phone, 1 at every other word start, right level 1 at every word end
// but the last, 5 there, spread over consonants up to the nearest vowel.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "writer/voice_builder.h"

namespace qxdata {

struct UnitCorpusOptions {
    uint32_t seed = 1;
    int databaseCount = 1;        // 1..30; sentences are dealt out whole
    int unitsPerDatabase = 3000;  // at least; the last sentence is kept whole
    int minSentencePhones = 8;    // phones of one recorded sentence
    int maxSentencePhones = 40;
    int dataFilesPerDatabase = 2;
    int spectralCodeCount = 64;   // rows of the cepstral table (codes 0..count-1)
    int minHalfSamples = 160;     // samples of one half of a unit
    int maxHalfSamples = 1200;
    int codedBytesPerUnit = 24;   // 0..32767
    // Every named phone (1..55) is recorded at least this often; sentences are added
    // until it is.
    int minUnitsPerPhone = 6;
    IndexLayout layout = IndexLayout::kVer2013;
    bool writeHistory = false;
    std::string databasePrefix = "db";  // databases prefix0, prefix1, ...; class "GEN"
};

// Fills the coded bytes of one unit; called once per unit after its other fields are
// set. Default: deterministic filler of codedBytesPerUnit bytes.
using CodedBytesFiller = std::function<void(const RecordedUnit& unit, std::vector<uint8_t>& bytes)>;

// One word of a generated sentence, with what the prosody steps would predict for it.
struct CorpusWord {
    std::vector<uint8_t> phones;                       // codes 1..55
    std::vector<uint8_t> syllablePhones;               // phones of each syllable, in order
    std::vector<std::array<uint8_t, 7>> contexts;      // per phone, the engine's layout
    std::vector<int16_t> durations;                    // per phone, samples
    std::vector<std::array<int16_t, 12>> contours;     // per syllable, pitch levels
};

struct CorpusSentence {
    std::vector<CorpusWord> words;
    int database = -1;     // recorded sentences: the database holding them
    int32_t firstUnit = -1;  // recorded sentences: speaker-wide number of the first phone
};

// The corpus for the options. Deterministic: the same options give the same voice.
VoiceRecording GenerateUnitCorpus(const UnitCorpusOptions& options);
VoiceRecording GenerateUnitCorpus(const UnitCorpusOptions& options, const CodedBytesFiller& filler);

// The sentences GenerateUnitCorpus records, in unit order.
std::vector<CorpusSentence> CorpusSentences(const UnitCorpusOptions& options);

// count new sentences of the same language (not recorded), deterministic from seed:
// phrases that the corpus covers phone by phone but not word by word.
std::vector<CorpusSentence> GenerateTestSentences(const UnitCorpusOptions& options, int count, uint32_t seed);

// A phrase of the given words (phone codes 1..55) as the generator describes its own:
// contexts with the level rules above, syllables of one vowel each (consonants go
// with the vowel after them, trailing ones with the last), the model's durations
// without variation and contours along the declining pitch line.
CorpusSentence DescribePhrase(const std::vector<std::vector<uint8_t>>& words);

}  // namespace qxdata
