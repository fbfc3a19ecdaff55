// The slot function of the perfect-hash lexicon and the two hashes it is built on,
// Bob Jenkins' lookup2 and the 8-word checksum of his perfect-hash generator. The
// engine's lookups and the data writer's lexicon builder both call these, so a key
// always lands in the slot the writer gave it.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint32_t kGoldenRatio = 0x9e3779b9u;
constexpr int kChecksumWords = 8;

// lookup2: the key's bytes read as unsigned, little-endian words, 12-byte blocks.
uint32_t Lookup2Hash(const uint8_t* key, size_t length, uint32_t initval);
// The checksum routine: state holds eight words on entry and the result on return;
// the key is consumed in 32-byte blocks.
void ChecksumHash(const uint8_t* key, size_t length, uint32_t state[kChecksumWords]);

// Which table a parameter file carries, chosen by blen.
enum class LexiconTab {
    kNone,       // blen 0: no scramble and no tab
    kByte,       // blen below 16: int32 values narrowed to uint8
    kWord,       // blen 16-1024: int32 values
    kHalfWord,   // blen 1025-4095: int32 values narrowed to uint16
    kScrambled,  // blen above 4095: a scramble array, then single-byte tab values
};
LexiconTab LexiconTabOf(uint32_t blen);

constexpr uint8_t kChecksumMode = 1;  // any other mode byte selects lookup2

// The parameters a slot is computed from, with the table that blen selects (the
// other pointers unused). The slot function indexes the tables without checks: the
// tab must hold at least blen values and, for the scrambled table, every tab value
// must index the scramble array. The loader and the writer establish that.
struct LexiconSlotParams {
    uint8_t mode;
    uint32_t salt;
    uint32_t alen;
    uint32_t shift;
    uint32_t blen;
    uint32_t range;
    const int32_t* scramble;
    const int32_t* tab32;
    const uint8_t* tab8;
    const uint16_t* tab16;
};

// The two halves of a key's hash: `index` selects the tab value and `base` is
// XORed with the value found there (directly, or through the scramble array). A
// key with `fixed` set has slot 0 whatever the tables say (range below 2).
struct LexiconHashSplit {
    bool fixed;
    uint32_t index;
    uint32_t base;
};
LexiconHashSplit SplitLexiconHash(const LexiconSlotParams& p, const uint8_t* key, size_t length);

// The slot of a key of `length` bytes (its terminator not counted). The result may
// be any 32-bit value; a slot at or above the key count holds no key.
uint32_t LexiconSlot(const LexiconSlotParams& p, const uint8_t* key, size_t length);
