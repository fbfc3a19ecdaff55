/*
 * Finds a collision-free slot for each key and lays a dictionary out as four byte buffers.
 * BuildLexicon validates the entries, settles table width and slot count, then draws salts until
 * PlaceKeys succeeds; when it chose the slot count itself it may double it between rounds. A
 * placement is recomputed through LexiconSlotFunction, which works on narrowed tab values, before
 * WriteFiles serializes it. One Random runs through salts and searches, so the same entries and
 * options give the same files. WriteFiles reads params, slots and maxRecordLength from its output,
 * so these must be set first.
 */
#include "writer/lexicon_writer.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

namespace qxdata {

namespace {

// Appends v low byte first on any host: 0x12345678 becomes 78 56 34 12. Signed fields are cast to
// uint32_t by the callers and keep their bit pattern.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The result is always false, so callers can report and leave in one return statement; a null
// error just drops the message.
bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// Rounds up: 0 and 1 give 1, 5 gives 8, 16 stays 16. v must not exceed 2^31, or the result no
// longer fits 32 bits.
uint32_t NextPowerOfTwo(uint64_t v) {
    uint64_t p = 1;
    while (p < v) p <<= 1;
    return static_cast<uint32_t>(p);
}

// Exact for powers of two, as with 256 giving 8; the argument must be one of them, since other
// values round up.
int Log2(uint32_t powerOfTwo) {
    int k = 0;
    while ((1u << k) < powerOfTwo) ++k;
    return k;
}

bool IsPowerOfTwo(uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

// A small deterministic generator for salts, search starts and unused scramble values.
struct Random {
    uint64_t state;
    // Keeps the upper 31 bits of the state, so a result is below 2^31 and stays non-negative when
    // stored as the int32 salt.
    uint32_t Next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 33);
    }
};

// Points into the string itself, so the result lasts only as long as key is alive and unchanged.
const uint8_t* KeyBytes(const std::string& key) { return reinterpret_cast<const uint8_t*>(key.data()); }

// The blen range of each width.
bool WidthHolds(LexiconTabWidth width, uint32_t blen) {
    switch (width) {
        case LexiconTabWidth::kNone: return blen == 0;
        case LexiconTabWidth::kByte: return blen >= 1 && blen < 16;
        case LexiconTabWidth::kWord: return blen >= 16 && blen <= 1024;
        case LexiconTabWidth::kHalfWord: return blen >= 1025 && blen <= 4095;
        case LexiconTabWidth::kScrambled: return blen > 4095;
        case LexiconTabWidth::kAuto: break;
    }
    return false;
}

// The values are powers of two inside the range WidthHolds accepts: 300 keys give 512 rows for
// kWord, 10000 keys give 16384 for kScrambled. For kHalfWord 2048 is the one power of two the
// range contains.
uint32_t DefaultBlen(LexiconTabWidth width, size_t keys) {
    switch (width) {
        case LexiconTabWidth::kByte: return 8;
        case LexiconTabWidth::kWord: return std::clamp<uint32_t>(NextPowerOfTwo(keys), 16, 1024);
        case LexiconTabWidth::kHalfWord: return 2048;
        case LexiconTabWidth::kScrambled: return std::max<uint32_t>(8192, NextPowerOfTwo(keys));
        default: return 0;
    }
}

// Largest slot count (alen) a width's tab values can address.
uint64_t WidthSlotLimit(LexiconTabWidth width) {
    switch (width) {
        case LexiconTabWidth::kByte: return 256;
        case LexiconTabWidth::kHalfWord: return 65536;
        case LexiconTabWidth::kNone: return 1;
        default: return 1ull << 31;
    }
}

// index is the tab row and base the value that is XORed with the row's tab value to give the slot.
// entry remembers the position in the input, which sorting would otherwise lose.
struct KeyHash {
    uint32_t index;
    uint32_t base;
    size_t entry;
};

// One attempt at placing every key with the given salt; fills params.tab (and
// scramble) and slotOf on success.
bool PlaceKeys(const std::vector<LexiconEntry>& entries, LexiconParams& params, LexiconTabWidth width, Random& rng,
               std::vector<uint32_t>& slotOf) {
    const uint32_t slots = params.keyCount;
    const bool scrambled = width == LexiconTabWidth::kScrambled;
    // These fields must match what LexiconSlotFunction copies from the same parameters, or the
    // later comparison of slots fails. The table pointers stay null, as only the split of the hash
    // is needed here.
    LexiconSlotParams sp{};
    sp.mode = params.mode;
    sp.salt = static_cast<uint32_t>(params.salt);
    sp.alen = static_cast<uint32_t>(params.alen);
    sp.shift = static_cast<uint32_t>(params.shift);
    sp.blen = params.blen;
    sp.range = static_cast<uint32_t>(params.range);
    params.tab.assign(params.blen, 0);
    params.scramble.assign(scrambled ? kLexiconScrambleSize : 0, 0);
    slotOf.assign(entries.size(), 0);

    std::vector<KeyHash> hashes;
    hashes.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const LexiconHashSplit h = SplitLexiconHash(sp, KeyBytes(entries[i].key), entries[i].key.size());
        if (h.fixed) {
            // Range below 2: the one key there is has slot 0.
            if (entries.size() > 1) return false;
            return true;
        }
        hashes.push_back({h.index, h.base, i});
    }
    // Keys of one tab row, largest rows first; two keys with the same row and base
    // can never be told apart.
    std::sort(hashes.begin(), hashes.end(), [](const KeyHash& a, const KeyHash& b) {
        return a.index != b.index ? a.index < b.index : a.base < b.base;
    });
    std::vector<std::pair<size_t, size_t>> groups;  // first, count
    for (size_t i = 0; i < hashes.size();) {
        size_t j = i + 1;
        while (j < hashes.size() && hashes[j].index == hashes[i].index) {
            // Sorting put equal bases next to each other, so comparing neighbours is enough. It
            // also lets fits skip collisions inside a row: different bases stay different after
            // XOR with the same t.
            if (hashes[j].base == hashes[j - 1].base) return false;
            ++j;
        }
        groups.push_back({i, j - i});
        i = j;
    }
    // Large rows go first while many slots are free; single keys fit almost anywhere later. The
    // stable sort keeps rows of equal size in row order, so the sequence of searches is
    // reproducible.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });

    // -1 marks a free slot; otherwise it holds the index of the entry placed there.
    std::vector<int64_t> occupant(slots, -1);
    auto fits = [&](const std::pair<size_t, size_t>& g, uint32_t t) {
        for (size_t k = g.first; k < g.first + g.second; ++k) {
            const uint32_t s = hashes[k].base ^ t;
            // The bound matters when the slot count is no power of two: with 10 slots alen is 16,
            // and an XOR result of 10 to 15 has to be refused.
            if (s >= slots || occupant[s] >= 0) return false;
        }
        return true;
    };
    // Call only after fits has accepted the same t, since nothing is checked here.
    auto take = [&](const std::pair<size_t, size_t>& g, uint32_t t) {
        for (size_t k = g.first; k < g.first + g.second; ++k) {
            const uint32_t s = hashes[k].base ^ t;
            occupant[s] = static_cast<int64_t>(hashes[k].entry);
            slotOf[hashes[k].entry] = s;
        }
    };
    // A value t that sends the group's first key to a free slot and all others too.
    auto search = [&](const std::pair<size_t, size_t>& g, uint32_t& t) {
        // The random start spreads keys over the slots; the scan then wraps around and tries each
        // slot once, so a false result means no t suits this row.
        const uint32_t start = slots ? rng.Next() % slots : 0;
        for (uint32_t n = 0; n < slots; ++n) {
            const uint32_t s = (start + n) % slots;
            if (occupant[s] >= 0) continue;
            // XOR undoes itself, so this candidate sends the first key exactly to s: base 5 and
            // free slot 3 give 6, and 5 ^ 6 is 3.
            const uint32_t candidate = hashes[g.first].base ^ s;
            if (fits(g, candidate)) {
                t = candidate;
                return true;
            }
        }
        return false;
    };

    uint32_t scrambleUsed = 0;
    for (const auto& g : groups) {
        const uint32_t row = hashes[g.first].index;
        uint32_t t = 0;
        if (scrambled) {
            bool placed = false;
            // The scramble array has room for 256 values while there are at least 4096 rows, so
            // rows share values: those already stored are tried before a new one is spent.
            for (uint32_t j = 0; j < scrambleUsed && !placed; ++j) {
                if (fits(g, static_cast<uint32_t>(params.scramble[j]))) {
                    take(g, static_cast<uint32_t>(params.scramble[j]));
                    params.tab[row] = static_cast<int32_t>(j);
                    placed = true;
                }
            }
            if (placed) continue;
            // A full array ends the attempt even if free slots remain, because a byte in tab could
            // not index a further value.
            if (scrambleUsed == kLexiconScrambleSize || !search(g, t)) return false;
            params.scramble[scrambleUsed] = static_cast<int32_t>(t);
            // The row stores the value's position, not t itself; the increment then makes the
            // value available to later rows.
            params.tab[row] = static_cast<int32_t>(scrambleUsed++);
            take(g, t);
        } else {
            if (!search(g, t)) return false;
            params.tab[row] = static_cast<int32_t>(t);
            take(g, t);
        }
    }
    // Scramble values no row uses stay as unmatched as any other.
    for (uint32_t j = scrambleUsed; j < params.scramble.size(); ++j)
        params.scramble[j] = static_cast<int32_t>(rng.Next() & (static_cast<uint32_t>(params.alen) - 1));
    return true;
}

// Runs before any hashing, and later steps depend on it: WriteFiles reads key[0], so a key must
// not be empty, and a repeated key would hash alike under every salt.
bool CheckEntries(const std::vector<LexiconEntry>& entries, const LexiconOptions& options, std::string* error) {
    // The check file stores the length as a signed byte in which -1 means an empty slot, so 127 is
    // the largest usable length.
    if (options.maxKeyBytes > 127) return Fail(error, "keys longer than 127 bytes cannot be checked by length");
    std::set<std::string> seen;
    for (const LexiconEntry& e : entries) {
        if (e.key.empty()) return Fail(error, "empty key");
        if (e.key.size() > options.maxKeyBytes)
            return Fail(error, "key \"" + e.key + "\" is longer than " + std::to_string(options.maxKeyBytes) + " bytes");
        if (e.key.find('\0') != std::string::npos) return Fail(error, "key with a zero byte");
        if (std::find(e.content.begin(), e.content.end(), 0) != e.content.end())
            return Fail(error, "content of \"" + e.key + "\" holds a zero byte");
        // The 2 counts both terminating zero bytes: a 10-byte key leaves room for 2988 bytes of
        // content.
        if (e.key.size() + e.content.size() + 2 > static_cast<size_t>(kLexiconMaxRecordLength))
            return Fail(error, "record of \"" + e.key + "\" is longer than 3000 bytes");
        if (!seen.insert(e.key).second) return Fail(error, "key \"" + e.key + "\" given twice");
    }
    return true;
}

// Records follow entry order while offsets and checks follow slot order; out.slots links the two.
void WriteFiles(const std::vector<LexiconEntry>& entries, LexiconFiles& out) {
    const uint32_t slots = out.params.keyCount;
    out.hashparams = SerializeLexiconParams(out.params);
    out.records.clear();
    out.recordOffsets.clear();
    for (const LexiconEntry& e : entries) {
        // The offset is taken before the record is appended. Key "ab" with content "x" takes 5
        // bytes, so the next record starts at 5.
        out.recordOffsets.push_back(static_cast<int32_t>(out.records.size()));
        out.records.insert(out.records.end(), e.key.begin(), e.key.end());
        out.records.push_back(0);
        out.records.insert(out.records.end(), e.content.begin(), e.content.end());
        out.records.push_back(0);
    }
    std::vector<int32_t> offsetOfSlot(slots, 0);
    out.checks.assign(2 * static_cast<size_t>(slots), 0);
    // An empty slot keeps offset 0, which is also where the first record starts, so only this 0xFF
    // length tells the two apart.
    for (uint32_t s = 0; s < slots; ++s) out.checks[2 * s] = 0xFF;
    for (size_t i = 0; i < entries.size(); ++i) {
        const uint32_t s = out.slots[i];
        offsetOfSlot[s] = out.recordOffsets[i];
        out.checks[2 * s] = static_cast<uint8_t>(entries[i].key.size());
        out.checks[2 * s + 1] = static_cast<uint8_t>(entries[i].key[0]);
    }
    out.offsets.clear();
    Put32(out.offsets, static_cast<uint32_t>(out.maxRecordLength));
    for (int32_t offset : offsetOfSlot) Put32(out.offsets, static_cast<uint32_t>(offset));
}

}  // namespace

// The fixed part takes 25 bytes, or 28 with the magic. The counts written come from the vectors'
// sizes, not from blen, so a mismatch between them is written out as it stands.
std::vector<uint8_t> SerializeLexiconParams(const LexiconParams& p) {
    std::vector<uint8_t> out;
    if (p.magic) out = {'N', 'L', 'P'};
    out.push_back(p.mode);
    for (int32_t v : {p.salt, p.alen, p.shift}) Put32(out, static_cast<uint32_t>(v));
    Put32(out, p.blen);
    Put32(out, static_cast<uint32_t>(p.range));
    Put32(out, p.keyCount);
    const LexiconTab tab = LexiconTabOf(p.blen);
    if (tab == LexiconTab::kScrambled) {
        Put32(out, static_cast<uint32_t>(p.scramble.size()));
        for (int32_t v : p.scramble) Put32(out, static_cast<uint32_t>(v));
    }
    if (tab != LexiconTab::kNone) {
        Put32(out, static_cast<uint32_t>(p.tab.size()));
        for (int32_t v : p.tab) {
            if (tab == LexiconTab::kScrambled)
                out.push_back(static_cast<uint8_t>(v));
            else
                Put32(out, static_cast<uint32_t>(v));
        }
    }
    return out;
}

// Each early return leaves valid_ false, which makes Slot() refuse every key.
LexiconSlotFunction::LexiconSlotFunction(const LexiconParams& p) {
    params_.mode = p.mode;
    params_.salt = static_cast<uint32_t>(p.salt);
    params_.alen = static_cast<uint32_t>(p.alen);
    params_.shift = static_cast<uint32_t>(p.shift);
    params_.blen = p.blen;
    params_.range = static_cast<uint32_t>(p.range);
    const LexiconTab tab = LexiconTabOf(p.blen);
    const bool checksum = p.mode == kChecksumMode;
    if (tab == LexiconTab::kNone) {
        // With no tab to look into, only a range of 0 or 1 can be served. A negative range becomes
        // a large unsigned number and is refused too.
        valid_ = !checksum && params_.range < 2;
        return;
    }
    if (p.tab.size() < p.blen || (checksum && tab != LexiconTab::kScrambled)) return;
    switch (tab) {
        case LexiconTab::kByte:
            // Narrowing keeps the low byte, so 300 would turn into 44. A placement that relied on
            // the wider value then shows up as a differing slot in BuildLexicon.
            for (int32_t v : p.tab) tab8_.push_back(static_cast<uint8_t>(v));
            break;
        case LexiconTab::kWord: tab32_ = p.tab; break;
        case LexiconTab::kHalfWord:
            for (int32_t v : p.tab) tab16_.push_back(static_cast<uint16_t>(v));
            break;
        case LexiconTab::kScrambled:
            scramble_ = p.scramble;
            for (int32_t v : p.tab) {
                tab8_.push_back(static_cast<uint8_t>(v));
                // The test uses the narrowed value, since that is what indexes the array; with 256
                // scramble values no byte can fail it.
                if (tab8_.back() >= scramble_.size()) return;
            }
            break;
        case LexiconTab::kNone: break;
    }
    // Set after the vectors are filled, because a push_back can reallocate and leave an earlier
    // pointer dangling.
    params_.scramble = scramble_.data();
    params_.tab32 = tab32_.data();
    params_.tab8 = tab8_.data();
    params_.tab16 = tab16_.data();
    valid_ = true;
}

uint32_t LexiconSlotFunction::Slot(const std::string& key) const {
    if (!valid_) return UINT32_MAX;
    return LexiconSlot(params_, KeyBytes(key), key.size());
}

bool CheckLexiconSlots(const LexiconParams& p, const std::vector<LexiconEntry>& entries, std::string* error) {
    const LexiconSlotFunction slot(p);
    if (!slot.Valid()) return Fail(error, "the parameters leave the tables");
    // One flag per slot finds collisions in a single pass. The range test below has to come first,
    // as s indexes this vector.
    std::vector<uint8_t> taken(p.keyCount, 0);
    for (const LexiconEntry& e : entries) {
        const uint32_t s = slot.Slot(e.key);
        if (s >= p.keyCount) return Fail(error, "key \"" + e.key + "\" has no slot");
        if (taken[s]) return Fail(error, "two keys share slot " + std::to_string(s));
        taken[s] = 1;
    }
    return true;
}

// out is assigned only once a placement has passed its checks, so a failed call leaves the
// caller's value as it was.
bool BuildLexicon(const std::vector<LexiconEntry>& entries, const LexiconOptions& options, LexiconFiles& out,
                  std::string* error) {
    if (!CheckEntries(entries, options, error)) return false;
    const size_t n = entries.size();
    const bool checksum = options.mode == kChecksumMode;
    LexiconTabWidth width = options.width;
    // The checksum mode decides before the key count does: even a dictionary with no keys then
    // gets a scrambled table of 8192 rows.
    if (width == LexiconTabWidth::kAuto) {
        width = checksum ? LexiconTabWidth::kScrambled
                : n <= 1  ? LexiconTabWidth::kNone
                : n <= 2048 ? LexiconTabWidth::kWord
                            : LexiconTabWidth::kScrambled;
    }
    if (checksum && width != LexiconTabWidth::kScrambled) return Fail(error, "the checksum hash needs the scrambled table");
    const uint32_t blen = options.blen ? options.blen : DefaultBlen(width, n);
    // For kWord, 24 is refused as no power of two and 2048 as outside the width. With kNone a
    // given blen is ignored and 0 is written.
    if (width != LexiconTabWidth::kNone && (!IsPowerOfTwo(blen) || !WidthHolds(width, blen)))
        return Fail(error, "blen " + std::to_string(blen) + " is no power of two of the table's width");

    int32_t longest = 0;
    for (const LexiconEntry& e : entries)
        longest = std::max(longest, static_cast<int32_t>(e.key.size() + e.content.size() + 2));
    if (options.maxRecordLength != 0 && options.maxRecordLength < longest)
        return Fail(error, "a record is longer than the maximum record length");

    // Slots: given, or room for twice the keys (a power of two) so the search is short.
    uint64_t slots = options.slotCount;
    const bool chosenSlots = slots == 0;
    if (width == LexiconTabWidth::kNone) {
        if (n > 1) return Fail(error, "without a table a dictionary holds at most one key");
        slots = chosenSlots ? n : slots;
        if (slots > 1) return Fail(error, "without a table a dictionary has at most one slot");
    } else if (chosenSlots) {
        // 5 keys get 16 slots. The width's limit can cut the room short: 200 keys in a byte table
        // get 256 slots instead of 512.
        slots = n == 0 ? 0 : std::min<uint64_t>(NextPowerOfTwo(2 * n), WidthSlotLimit(width));
    }
    if (slots < n) return Fail(error, "fewer slots than keys");

    Random rng{0x5eed0000ull + options.seed};
    for (int growth = 0; growth < 4; ++growth) {
        const uint32_t alen = NextPowerOfTwo(std::max<uint64_t>(slots, 1));
        // Chosen counts were already capped, so this concerns a given one: 300 slots round up to
        // alen 512, beyond the 256 of a byte table.
        if (alen > WidthSlotLimit(width) && width != LexiconTabWidth::kNone)
            return Fail(error, "the table's width cannot address " + std::to_string(slots) + " slots");
        // Each attempt starts from fresh parameters, but rng carries on, so a retry sees another
        // salt and other search starts.
        for (int attempt = 0; attempt < 200; ++attempt) {
            LexiconParams p;
            p.magic = options.magic;
            p.mode = options.mode;
            p.salt = static_cast<int32_t>(rng.Next());
            p.alen = static_cast<int32_t>(alen);
            // alen 16 gives 28, and a 32-bit value shifted right by 28 is below 16. Zero or one
            // slot gives alen 1 and shift 32, which C++ does not define for a 32-bit operand.
            p.shift = 32 - Log2(alen);
            p.blen = width == LexiconTabWidth::kNone ? 0 : blen;
            p.range = static_cast<int32_t>(slots);
            p.keyCount = static_cast<uint32_t>(slots);
            std::vector<uint32_t> slotOf;
            if (!PlaceKeys(entries, p, width, rng, slotOf)) continue;
            if (!CheckLexiconSlots(p, entries, error)) return false;
            const LexiconSlotFunction slot(p);
            // Being distinct is not enough: WriteFiles places offsets and checks by slotOf, so a
            // lookup must arrive at exactly these slots.
            for (size_t i = 0; i < n; ++i)
                if (slot.Slot(entries[i].key) != slotOf[i]) return Fail(error, "slot function disagrees with placement");
            out = LexiconFiles{};
            out.params = p;
            out.slots = slotOf;
            out.maxRecordLength = options.maxRecordLength ? options.maxRecordLength : longest;
            WriteFiles(entries, out);
            return true;
        }
        // A slot count given by the caller is never changed, so it gets one round of 200 salts; a
        // chosen one doubles up to the width's limit, with at most four rounds.
        if (!chosenSlots || slots >= WidthSlotLimit(width)) break;
        slots = std::min<uint64_t>(2 * std::max<uint64_t>(slots, 1), WidthSlotLimit(width));
    }
    return Fail(error, "no perfect hash found for " + std::to_string(n) + " keys; give more slots or a larger blen");
}

// The default options lead to no table and no slots, so this build cannot fail on placement.
// Records and checks come out empty, and offsets holds just the four zero bytes of the record
// length.
LexiconFiles EmptyLexicon() {
    LexiconFiles files;
    BuildLexicon({}, LexiconOptions{}, files);
    return files;
}

LexiconFileNames LexiconNames(bool tpp) {
    const std::string suffix = tpp ? "_tpp" : "";
    return {"hashparams" + suffix, "xluttsdict" + suffix, "hashidx" + suffix, "hashcont" + suffix};
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> LexiconFileList(const LexiconFiles& files, bool tpp,
                                                                          const std::string& folder) {
    // folder is put in front of the names unchanged, so it must bring its own trailing slash. tpp
    // affects the names only; the bytes are the same either way.
    const LexiconFileNames names = LexiconNames(tpp);
    return {{folder + names.params, files.hashparams},
            {folder + names.records, files.records},
            {folder + names.offsets, files.offsets},
            {folder + names.checks, files.checks}};
}

}  // namespace qxdata
