/*
 * Keeps decoded unit samples in one fixed sample buffer so that a repeated unit can be copied out
 * instead of decoded again. Entries form a ring in store order, their samples lie in the buffer in
 * that same order, and hash chains of entry indices lead from a key to its entry. A fetch finds
 * the key and copies part of the unit; a store evicts from the oldest end until both an entry and
 * the sample range are free. A hit does not renew an entry, so eviction follows store order, not
 * use. One mutex guards the shared state, and copies are made while it is held.
 */
#include "backend/unit_cache.h"

#include <pthread.h>

#include <cstring>

#include "runtime/memory.h"

namespace {

constexpr int32_t kNone = -1;

struct CacheEntry {
    UnitCacheKey key;
    int32_t start;  // first sample in the ring
    int32_t next;   // next entry of the same bucket
};

bool SameKey(const UnitCacheKey& a, const UnitCacheKey& b) {
    return a.fileIndex == b.fileIndex && a.codedOffset == b.codedOffset && a.codedSize == b.codedSize &&
           a.unitSamples == b.unitSamples;
}

// Keys may share a hash, so a lookup still compares the whole key with SameKey.
uint32_t HashKey(const UnitCacheKey& k) {
    uint64_t h = static_cast<uint32_t>(k.codedOffset);
    h = h * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(k.fileIndex);
    h = h * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(k.codedSize);
    h = h * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(k.unitSamples);
    return static_cast<uint32_t>(h >> 32);
}

}  // namespace

struct DecodedUnitCache {
    pthread_mutex_t lock;
    int16_t* samples;
    int32_t sampleCapacity;
    int32_t writeAt;  // where the next unit's samples go, unless they must wrap
    // Entries form a ring in the order they were stored: oldest first.
    CacheEntry* entries;
    int32_t entryCapacity;
    int32_t oldest;
    int32_t count;
    // Index of the newest entry in each chain, or kNone; the chain goes on through
    // CacheEntry::next.
    int32_t* buckets;
    uint32_t bucketMask;
    int64_t hits;
    int64_t misses;
    int64_t samplesHeld;
};

namespace {

int32_t* BucketOf(DecodedUnitCache* c, const UnitCacheKey& key) { return &c->buckets[HashKey(key) & c->bucketMask]; }

// The caller must hold the lock, and the index is good only until it is released, since a later
// store may reuse the slot.
int32_t Find(DecodedUnitCache* c, const UnitCacheKey& key) {
    for (int32_t i = *BucketOf(c, key); i != kNone; i = c->entries[i].next)
        if (SameKey(c->entries[i].key, key)) return i;
    return kNone;
}

// Needs count above 0. The entry's key is still needed to find its chain, so it is unlinked before
// the slot can be reused; a link left behind would lead lookups to another unit's entry.
void EvictOldest(DecodedUnitCache* c) {
    const int32_t victim = c->oldest;
    CacheEntry& e = c->entries[victim];
    for (int32_t* link = BucketOf(c, e.key); *link != kNone; link = &c->entries[*link].next) {
        if (*link == victim) {
            *link = e.next;
            break;
        }
    }
    c->samplesHeld -= e.key.unitSamples;
    c->oldest = (c->oldest + 1) % c->entryCapacity;
    --c->count;
}

// Both ranges are half-open: an entry at 100 with 50 samples does not overlap a write at 150, but
// does overlap one at 149.
bool Overlaps(const CacheEntry& e, int32_t at, int32_t n) {
    return e.start < at + n && at < e.start + e.key.unitSamples;
}

void ClearLocked(DecodedUnitCache* c) {
    // Zeroed memory would not do for an empty table, because 0 is a valid entry index. Old entries
    // need no wiping once no chain reaches them.
    for (uint32_t b = 0; b <= c->bucketMask; ++b) c->buckets[b] = kNone;
    c->writeAt = 0;
    c->oldest = 0;
    c->count = 0;
    c->hits = c->misses = c->samplesHeld = 0;
}

}  // namespace

DecodedUnitCache* Create_Unit_Cache(int32_t sampleCapacity, int32_t entryCapacity) {
    if (sampleCapacity <= 0 || entryCapacity <= 0) return nullptr;
    auto* c = static_cast<DecodedUnitCache*>(Mem_Calloc(1, sizeof(DecodedUnitCache)));
    pthread_mutex_init(&c->lock, nullptr);
    // The samples are allocated with the first unit stored, so that a speaker that
    // never speaks does not hold them.
    c->sampleCapacity = sampleCapacity;
    c->entryCapacity = entryCapacity;
    c->entries = static_cast<CacheEntry*>(Mem_Calloc(static_cast<size_t>(entryCapacity), sizeof(CacheEntry)));
    // Twice as many buckets as entries keeps the chains short.
    uint32_t buckets = 1;
    while (buckets < 2u * static_cast<uint32_t>(entryCapacity)) buckets <<= 1;
    // The bucket count is a power of two, so the mask replaces a modulo: 100 entries give 256
    // buckets and mask 255.
    c->bucketMask = buckets - 1;
    c->buckets = static_cast<int32_t*>(Mem_Calloc(buckets, sizeof(int32_t)));
    ClearLocked(c);
    return c;
}

void Free_Unit_Cache(DecodedUnitCache* cache) {
    if (!cache) return;
    pthread_mutex_destroy(&cache->lock);
    Mem_Free(cache->samples);
    Mem_Free(cache->entries);
    Mem_Free(cache->buckets);
    Mem_Free(cache);
}

int Unit_Cache_Fetch(DecodedUnitCache* cache, const UnitCacheKey& key, int first, int count, int16_t* out) {
    // Subtracting count avoids overflow in first + count. With 400 samples and count 100, first
    // may be at most 300. A refused request counts as neither hit nor miss.
    if (!cache || first < 0 || count < 0 || first > key.unitSamples - count) return 0;
    pthread_mutex_lock(&cache->lock);
    const int32_t i = Find(cache, key);
    if (i == kNone) {
        ++cache->misses;
        pthread_mutex_unlock(&cache->lock);
        return 0;
    }
    ++cache->hits;
    // Copied under the lock because a store could otherwise overwrite these samples during the
    // copy.
    std::memcpy(out, cache->samples + cache->entries[i].start + first, sizeof(int16_t) * static_cast<size_t>(count));
    pthread_mutex_unlock(&cache->lock);
    return 1;
}

// Copies the samples, so the caller keeps its buffer. A unit larger than the whole buffer is not
// stored.
void Unit_Cache_Store(DecodedUnitCache* cache, const UnitCacheKey& key, const int16_t* samples) {
    const int32_t n = key.unitSamples;
    if (!cache || n <= 0 || n > cache->sampleCapacity) return;
    pthread_mutex_lock(&cache->lock);
    // The other channel may have stored the same unit meanwhile.
    if (Find(cache, key) != kNone) {
        pthread_mutex_unlock(&cache->lock);
        return;
    }
    if (!cache->samples)
        cache->samples = static_cast<int16_t*>(Mem_Alloc(sizeof(int16_t) * static_cast<size_t>(cache->sampleCapacity)));
    // The entry limit can be reached while sample space is still free, so it is handled
    // separately.
    if (cache->count == cache->entryCapacity) EvictOldest(cache);
    int32_t at = cache->writeAt;
    // A unit is never split across the end. With capacity 1000, writeAt 900 and n 200, 900 > 800,
    // so the unit goes to 0-199 and writeAt becomes 200.
    if (at > cache->sampleCapacity - n) {
        // Wrapping to the start: the units between the write place and the end are
        // the oldest ones, and they go first, so that the ring stays in store order.
        while (cache->count > 0 && cache->entries[cache->oldest].start >= at) EvictOldest(cache);
        at = 0;
    }
    while (cache->count > 0 && Overlaps(cache->entries[cache->oldest], at, n)) EvictOldest(cache);
    // First free slot after the newest entry: with capacity 4, oldest 3 and count 2 it is slot 1.
    // It is computed after the evictions, which change both oldest and count.
    const int32_t i = (cache->oldest + cache->count) % cache->entryCapacity;
    CacheEntry& e = cache->entries[i];
    e.key = key;
    e.start = at;
    int32_t* bucket = BucketOf(cache, key);
    e.next = *bucket;
    *bucket = i;
    ++cache->count;
    std::memcpy(cache->samples + at, samples, sizeof(int16_t) * static_cast<size_t>(n));
    cache->writeAt = at + n;
    cache->samplesHeld += n;
    pthread_mutex_unlock(&cache->lock);
}

void Unit_Cache_Clear(DecodedUnitCache* cache) {
    if (!cache) return;
    pthread_mutex_lock(&cache->lock);
    // The sample buffer stays allocated for later stores; the hit and miss counts restart as well.
    ClearLocked(cache);
    pthread_mutex_unlock(&cache->lock);
}

UnitCacheStats Unit_Cache_Stats(DecodedUnitCache* cache) {
    UnitCacheStats s{};
    if (!cache) return s;
    pthread_mutex_lock(&cache->lock);
    s.hits = cache->hits;
    s.misses = cache->misses;
    s.units = cache->count;
    s.samplesHeld = cache->samplesHeld;
    pthread_mutex_unlock(&cache->lock);
    return s;
}
