// Writer of the perfect-hash lexicon: the parameter file, the record file, the
// offset file ("hashidx") and the check file ("hashcont") of one dictionary, built
// so that the engine's slot function sends every key to a slot of its own.
//
// Parameter file (little-endian): optional "NLP", mode (1 byte), salt, alen, shift,
// blen, range, key count (int32 each); when blen > 4095 the scramble count S and S
// int32 values; when blen > 0 the tab count T and T values: int32 for blen below
// 4096 (read as uint8 below 16 and as uint16 from 1025), single bytes above 4095.
// Offset file: int32 R (the longest record), then one int32 offset per slot.
// Check file: per slot the key length (signed byte) and the key's first byte; an
// empty slot holds length -1, which no key has.
// Record file: per key the key, a zero byte, the content and a zero byte.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "analysis/lexicon_hash.h"

namespace qxdata {

struct LexiconEntry {
    std::string key;
    std::vector<uint8_t> content;  // no zero byte
};

// The table a parameter file carries (see LexiconTab): kAuto picks none for at most
// one key, the 32-bit table for up to 2048 keys and the scrambled one above.
enum class LexiconTabWidth { kAuto, kNone, kByte, kWord, kHalfWord, kScrambled };

constexpr size_t kLexiconMaxKeyBytes = 31;  // what the engine's word lookups accept
constexpr int32_t kLexiconMaxRecordLength = 3000;
constexpr uint32_t kLexiconScrambleSize = 256;  // a byte tab value indexes it

struct LexiconOptions {
    uint8_t mode = 0;  // 0 lookup2; 1 checksum (scrambled table only)
    bool magic = false;  // start the parameter file with "NLP"
    LexiconTabWidth width = LexiconTabWidth::kAuto;
    uint32_t blen = 0;       // 0: chosen within the width; else a power of two inside it
    uint32_t slotCount = 0;  // 0: chosen (room for twice the keys); else at least the key count
    int32_t maxRecordLength = 0;  // 0: the longest record; else written as given (not below it)
    size_t maxKeyBytes = kLexiconMaxKeyBytes;  // at most 127; above 31 only for tests
    uint32_t seed = 1;  // chooses the salts tried
};

// The fields of a parameter file as written (tab values before narrowing).
struct LexiconParams {
    bool magic = false;
    uint8_t mode = 0;
    int32_t salt = 0;
    int32_t alen = 0;
    int32_t shift = 0;
    uint32_t blen = 0;
    int32_t range = 0;
    uint32_t keyCount = 0;
    std::vector<int32_t> scramble;  // written when blen > 4095
    std::vector<int32_t> tab;       // written when blen > 0
};

struct LexiconFiles {
    LexiconParams params;
    int32_t maxRecordLength = 0;
    std::vector<uint8_t> hashparams;
    std::vector<uint8_t> records;
    std::vector<uint8_t> offsets;
    std::vector<uint8_t> checks;
    std::vector<uint32_t> slots;          // slot of each entry, in entry order
    std::vector<int32_t> recordOffsets;   // offset of each entry's record
};

// The parameter file of p exactly as described, without any check, so that tests
// can write malformed parameter sets.
std::vector<uint8_t> SerializeLexiconParams(const LexiconParams& p);

// The engine's slot function over a parameter set (tab values narrowed as the
// engine narrows them). Valid() is false when a tab is shorter than blen or a
// scrambled tab value does not index the scramble array; Slot() then gives
// UINT32_MAX.
class LexiconSlotFunction {
public:
    explicit LexiconSlotFunction(const LexiconParams& p);
    bool Valid() const { return valid_; }
    uint32_t Slot(const std::string& key) const;

private:
    LexiconSlotParams params_{};
    std::vector<int32_t> scramble_;
    std::vector<int32_t> tab32_;
    std::vector<uint8_t> tab8_;
    std::vector<uint16_t> tab16_;
    bool valid_ = false;
};

// Builds the four files. Refuses empty, too long or repeated keys, keys or contents
// with a zero byte, records above 3000 bytes (or R), and widths that cannot hold the
// keys; every key's slot is checked against the engine's slot function, distinct
// and below the key count.
bool BuildLexicon(const std::vector<LexiconEntry>& entries, const LexiconOptions& options, LexiconFiles& out,
                  std::string* error = nullptr);

// True when every key has a slot of its own below the key count.
bool CheckLexiconSlots(const LexiconParams& p, const std::vector<LexiconEntry>& entries,
                       std::string* error = nullptr);

// The dictionary without keys that the engine loads: key count 0, no table.
LexiconFiles EmptyLexicon();

// The base names of the four files: "hashparams", "xluttsdict", "hashidx",
// "hashcont", each followed by "_tpp" for the text preprocessing's dictionary.
struct LexiconFileNames {
    std::string params;
    std::string records;
    std::string offsets;
    std::string checks;
};
LexiconFileNames LexiconNames(bool tpp);

// The four files by name below folder ("data-common/dict-xlu/").
std::vector<std::pair<std::string, std::vector<uint8_t>>> LexiconFileList(const LexiconFiles& files, bool tpp,
                                                                          const std::string& folder);

}  // namespace qxdata
