/*
 * Turns a key's bytes into its slot number in a perfect-hash table. LexiconSlot has
 * SplitLexiconHash hash the key once and cut the result into two halves, then uses one half to
 * pick a table value and XORs it into the other. The mode byte decides which of the two hashes
 * runs. No state is kept between calls, so a slot depends only on the key and the parameters
 * passed in.
 */
#include "analysis/lexicon_hash.h"

namespace {

// Building the word from single bytes gives the same value on any host byte order and needs no
// alignment.
uint32_t Word32(const uint8_t* k) {
    return static_cast<uint32_t>(k[0]) | static_cast<uint32_t>(k[1]) << 8 | static_cast<uint32_t>(k[2]) << 16 |
           static_cast<uint32_t>(k[3]) << 24;
}

// Each step uses values the previous one just changed, so reordering any of them would move keys
// to other slots.
void Mix3(uint32_t& a, uint32_t& b, uint32_t& c) {
    a -= b; a -= c; a ^= c >> 13;
    b -= c; b -= a; b ^= a << 8;
    c -= a; c -= b; c ^= b >> 13;
    a -= b; a -= c; a ^= c >> 12;
    b -= c; b -= a; b ^= a << 16;
    c -= a; c -= b; c ^= b >> 5;
    a -= b; a -= c; a ^= c >> 3;
    b -= c; b -= a; b ^= a << 10;
    c -= a; c -= b; c ^= b >> 15;
}

// The 8-word mixing step, on s[0..7] = a..h.
void Mix8(uint32_t* s) {
    uint32_t &a = s[0], &b = s[1], &c = s[2], &d = s[3], &e = s[4], &f = s[5], &g = s[6], &h = s[7];
    a ^= b << 11; d += a; b += c;
    b ^= c >> 2;  e += b; c += d;
    c ^= d << 8;  f += c; d += e;
    d ^= e >> 16; g += d; e += f;
    e ^= f << 10; h += e; f += g;
    f ^= g >> 4;  a += f; g += h;
    g ^= h << 8;  b += g; h += a;
    h ^= a >> 9;  c += h; a += b;
}

void Mix8FourTimes(uint32_t* s) {
    for (int i = 0; i < 4; ++i) Mix8(s);
}

}  // namespace

uint32_t Lookup2Hash(const uint8_t* k, size_t length, uint32_t initval) {
    uint32_t a = kGoldenRatio, b = kGoldenRatio, c = initval;
    size_t len = length;
    for (; len >= 12; k += 12, len -= 12) {
        a += Word32(k);
        b += Word32(k + 4);
        c += Word32(k + 8);
        Mix3(a, b, c);
    }
    // The low byte of c is taken by the length, so the tail's bytes 8-10 go above it.
    c += static_cast<uint32_t>(length);
    // At most 11 bytes remain here. A 14-byte key leaves two, both added to a, while c has
    // received the full 14.
    for (size_t i = 0; i < len; ++i) {
        const uint32_t byte = k[i];
        if (i < 4)
            a += byte << (8 * i);
        else if (i < 8)
            b += byte << (8 * (i - 4));
        else
            c += byte << (8 * (i - 7));
    }
    // Runs even when no tail is left, since the length added to c still has to be mixed in.
    Mix3(a, b, c);
    return c;
}

void ChecksumHash(const uint8_t* k, size_t length, uint32_t state[kChecksumWords]) {
    size_t len = length;
    for (; len >= 32; k += 32, len -= 32) {
        for (int w = 0; w < kChecksumWords; ++w) state[w] += Word32(k + 4 * w);
        Mix8FourTimes(state);
    }
    // As in lookup2, the last word's low byte is taken by the length: tail bytes
    // 28-30 go into h one byte position higher than their place in the word.
    state[7] += static_cast<uint32_t>(length);
    // The tail has at most 31 bytes, so i stops at 30, where the position is 3 and the shift 24.
    for (size_t i = 0; i < len; ++i) {
        const uint32_t byte = k[i];
        const size_t word = i / 4;
        const size_t position = word == 7 ? i % 4 + 1 : i % 4;
        state[word] += byte << (8 * position);
    }
    Mix8FourTimes(state);
}

LexiconTab LexiconTabOf(uint32_t blen) {
    if (blen == 0) return LexiconTab::kNone;
    if (blen < 16) return LexiconTab::kByte;
    if (blen <= 1024) return LexiconTab::kWord;
    if (blen <= 4095) return LexiconTab::kHalfWord;
    return LexiconTab::kScrambled;
}

LexiconHashSplit SplitLexiconHash(const LexiconSlotParams& p, const uint8_t* key, size_t length) {
    if (p.mode == kChecksumMode) {
        uint32_t state[kChecksumWords];
        for (uint32_t& word : state) word = p.salt;
        ChecksumHash(key, length, state);
        // The masks act as a remainder only for powers of two: blen 4096 keeps the low 12 bits.
        return {false, state[1] & (p.blen - 1), state[0] & (p.alen - 1)};
    }
    // Returning before the mask matters when blen is 0, because blen - 1 would wrap to all ones.
    if (p.range < 2) return {true, 0, 0};
    const uint32_t v = Lookup2Hash(key, length, p.salt);
    // Masking the shift count keeps it defined for a 32-bit value. A shift of 22 leaves a base
    // below 1024.
    return {false, v & (p.blen - 1), v >> (p.shift & 31)};
}

uint32_t LexiconSlot(const LexiconSlotParams& p, const uint8_t* key, size_t length) {
    const LexiconHashSplit h = SplitLexiconHash(p, key, length);
    if (h.fixed) return 0;
    if (p.mode == kChecksumMode) return static_cast<uint32_t>(p.scramble[p.tab8[h.index]]) ^ h.base;
    switch (LexiconTabOf(p.blen)) {
        case LexiconTab::kByte: return h.base ^ p.tab8[h.index];
        case LexiconTab::kWord: return h.base ^ static_cast<uint32_t>(p.tab32[h.index]);
        case LexiconTab::kHalfWord: return h.base ^ p.tab16[h.index];
        case LexiconTab::kScrambled: return h.base ^ static_cast<uint32_t>(p.scramble[p.tab8[h.index]]);
        case LexiconTab::kNone: break;
    }
    // blen 0 with a range of 2 or more has no table to index; the loader refuses it.
    return UINT32_MAX;
}
