// Decoded units of a speaker, kept for reuse by both channels. Decoding a unit's
// Opus run is most of the cost of waveform generation, and a phrase asks for the
// same run several times (each half of a phone, the neighbours of a smoothed join,
// the common units of every sentence). Every run is decoded from a freshly reset
// decoder, so its samples depend on the run alone and a kept copy is exactly what
// a new decoding would give.
//
// The cache holds a fixed budget of samples and entries, allocated with the speaker
// (the samples with the first unit stored) and freed at its unload: the samples go into one ring in the order they are
// stored, and the oldest units make room for new ones. A mutex guards it, so two
// channels speaking the same speaker share it safely.
#pragma once
#include <cstddef>
#include <cstdint>

struct DecodedUnitCache;

// What one decoding depends on: the data file and the place and length of the
// run in it, and how many of its last samples form the unit.
struct UnitCacheKey {
    int32_t fileIndex;
    int32_t codedOffset;
    int32_t codedSize;
    int32_t unitSamples;
};

// The budget of a speaker's cache: 8 MiB of samples, and entries for units of
// 1024 samples on average (units are longer, so the samples run out first). Beyond
// this budget the share of units found grows slowly for running text.
constexpr int32_t kUnitCacheSamples = 4 * 1024 * 1024;
constexpr int32_t kUnitCacheEntries = 4096;

// A cache of sampleCapacity samples and entryCapacity units; NULL when either is
// not positive (no cache: every unit is decoded).
DecodedUnitCache* Create_Unit_Cache(int32_t sampleCapacity, int32_t entryCapacity);
void Free_Unit_Cache(DecodedUnitCache* cache);

// Copies count samples, from sample first of the unit on, into out when the unit of
// key is held; 1 then, 0 when it is not held (out untouched) or first and count do
// not lie within it.
int Unit_Cache_Fetch(DecodedUnitCache* cache, const UnitCacheKey& key, int first, int count, int16_t* out);

// Keeps the key.unitSamples samples of a unit. Units longer than the whole budget,
// and units already held, are not stored again.
void Unit_Cache_Store(DecodedUnitCache* cache, const UnitCacheKey& key, const int16_t* samples);

// Drops every unit (the budget stays allocated).
void Unit_Cache_Clear(DecodedUnitCache* cache);

// Counters since creation or the last clear, for tests and benchmarks.
struct UnitCacheStats {
    int64_t hits;
    int64_t misses;
    int32_t units;        // units held now
    int64_t samplesHeld;  // their samples
};
UnitCacheStats Unit_Cache_Stats(DecodedUnitCache* cache);
