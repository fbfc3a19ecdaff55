/*
 * Loads two hashed dictionaries and the English letter-to-sound trees into global state, and looks
 * words up in the dictionaries. A load reads the parameter file into memory and leaves the record,
 * offset and check files open, because each lookup reads its few bytes from them. A lookup turns
 * the key into a slot, compares the slot's short check, follows its offset to a record and accepts
 * it only if the stored key is equal. The public functions choose the dictionary and the form of
 * the key. Loading or freeing a dictionary closes files and releases tables that lookups use, so
 * it must not overlap with a lookup in the same dictionary.
 */
#include "analysis/lexicon.h"

#include <cstring>

#include "analysis/lexicon_hash.h"
#include "runtime/db_file.h"
#include "runtime/memory.h"
#include "runtime/text.h"

// Static storage starts out zeroed, so before a load ready is 0 and each search gives kDicAbsent,
// and the FreeDic at the start of the first load finds no open files.
HashDicState TextAnalDic;
HashDicState TppDict;
DecisionTree EngLtsTrees[kEngLtsTreeCount];

namespace {

// The four files of one dictionary, and the label of the checkpoint after the
// record file is opened.
struct DicFileNames {
    const char* params;
    // Each record is the key, a zero byte, the content and a zero byte.
    const char* records;
    // Starts with the 4-byte maximum record length, followed by one 4-byte record offset for each
    // slot.
    const char* offsets;
    // Two bytes for each slot: the key's length and its first byte.
    const char* checks;
    const char* afterRecords;
};

constexpr DicFileNames kMainNames = {"hashparams", "xluttsdict", "hashidx", "hashcont", "test on[After xluttsdict]"};
constexpr DicFileNames kTppNames = {"hashparams_tpp", "xluttsdict_tpp", "hashidx_tpp", "hashcont_tpp",
                                    "test on[After xluttsdict_tpp]"};

// Fixed part of a parameter file after the optional magic: mode (1), salt, alen,
// shift, blen, range, key count (6 x 4).
constexpr int64_t kFixedParamBytes = 25;
// The array also holds a terminator, so the length to compare is kept apart in kMagicLength.
constexpr char kMagic[] = "NLP";
constexpr int kMagicLength = 3;

// v & (v - 1) clears the lowest set bit, so only a power of two leaves 0: 8 & 7 is 0, but 12 & 11
// is 8.
bool PowerOfTwo(uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

// Reads the little-endian fields of the parameter image, never past its end.
class ParamReader {
public:
    // The reader borrows the image and does not free it.
    ParamReader(const uint8_t* image, int64_t size, int64_t start) : image_(image), size_(size), pos_(start) {}
    // The sum is 64-bit, so a large count from the file cannot wrap round and pass the test.
    bool Has(int64_t bytes) const { return bytes >= 0 && pos_ + bytes <= size_; }
    bool Byte(uint8_t* out) {
        if (!Has(1)) return false;
        *out = image_[pos_++];
        return true;
    }
    // On failure neither the position nor the output changes.
    bool Int32(int32_t* out) {
        if (!Has(4)) return false;
        // The field is copied out rather than read through an int32_t pointer, because it need not
        // be aligned: without the magic, the salt starts at byte 1.
        Copy_Byte_Order(out, image_ + pos_, 4, 1);
        pos_ += 4;
        return true;
    }
    bool Uint32(uint32_t* out) {
        int32_t v = 0;
        if (!Int32(&v)) return false;
        *out = static_cast<uint32_t>(v);
        return true;
    }
    // count int32 values (count checked against the bytes left beforehand).
    void Int32s(int32_t* out, int32_t count) {
        // The result of each read is ignored, so the caller must have tested the whole block with
        // Has; otherwise the last values would stay unset.
        for (int32_t i = 0; i < count; ++i) Int32(&out[i]);
    }
    // Here and Skip serve block copies and check nothing themselves; call Has for the block first.
    const uint8_t* Here() const { return image_ + pos_; }
    void Skip(int64_t bytes) { pos_ += bytes; }

private:
    const uint8_t* image_;
    int64_t size_;
    int64_t pos_;
};

// This is the width in the file, not in memory: the byte and half-word tables are stored as 4-byte
// values and narrowed while loading.
int64_t TabValueBytes(LexiconTab tab) {
    return tab == LexiconTab::kScrambled ? 1 : 4;
}

// Fills the state's parameters and tables from its image. false when a field is
// missing or a value would let a lookup index outside a table.
bool ParseParams(HashDicState& d) {
    const int64_t size = d.paramsSize;
    // The magic is optional. When it is present the fields start at byte 3, otherwise at byte 0.
    const int64_t h = size >= kMagicLength && std::memcmp(d.paramsImage, kMagic, kMagicLength) == 0 ? kMagicLength : 0;
    ParamReader in(d.paramsImage, size, h);
    // One test covers the seven reads that follow, 1 + 6 * 4 = 25 bytes, so their results need no
    // check.
    if (!in.Has(kFixedParamBytes)) return false;
    in.Byte(&d.mode);
    in.Int32(&d.salt);
    in.Int32(&d.alen);
    in.Int32(&d.shift);
    in.Uint32(&d.blen);
    in.Int32(&d.range);
    in.Uint32(&d.keyCount);

    // The kind of table is not a field of its own; it follows from blen.
    const LexiconTab tab = LexiconTabOf(d.blen);
    const bool checksum = d.mode == kChecksumMode;
    if (tab == LexiconTab::kNone) {
        // Without a table only the fixed slot 0 of a range below 2 can be computed.
        return !checksum && static_cast<uint32_t>(d.range) < 2;
    }
    // A lookup masks the hash with blen - 1, which reaches exactly the indexes 0 to blen - 1 only
    // when blen is a power of two.
    if (!PowerOfTwo(d.blen)) return false;
    if (checksum && (tab != LexiconTab::kScrambled || !PowerOfTwo(static_cast<uint32_t>(d.alen)))) return false;

    if (tab == LexiconTab::kScrambled) {
        // The count is checked against the bytes left before anything is allocated, so a damaged
        // count cannot ask for more memory than the file could fill.
        if (!in.Int32(&d.scrambleCount) || d.scrambleCount < 0 || !in.Has(4 * static_cast<int64_t>(d.scrambleCount)))
            return false;
        // The state owns each table from here on. If a later check fails, the table stays in the
        // state until the next FreeDic.
        d.scramble = static_cast<int32_t*>(Mem_Alloc(4 * static_cast<size_t>(d.scrambleCount)));
        in.Int32s(d.scramble, d.scrambleCount);
    }
    // The table may be longer than blen but not shorter, since a masked index can be as high as
    // blen - 1.
    if (!in.Int32(&d.tabCount) || d.tabCount < 0 || static_cast<uint32_t>(d.tabCount) < d.blen ||
        !in.Has(TabValueBytes(tab) * d.tabCount))
        return false;
    const size_t count = static_cast<size_t>(d.tabCount);
    switch (tab) {
        case LexiconTab::kByte: {
            d.tab8 = static_cast<uint8_t*>(Mem_Alloc(count));
            for (size_t i = 0; i < count; ++i) {
                int32_t v = 0;
                in.Int32(&v);
                // Only the low byte is kept, so a stored 300 would become 44.
                d.tab8[i] = static_cast<uint8_t>(v);
            }
            break;
        }
        case LexiconTab::kWord:
            d.tab32 = static_cast<int32_t*>(Mem_Alloc(4 * count));
            in.Int32s(d.tab32, d.tabCount);
            break;
        case LexiconTab::kHalfWord: {
            d.tab16 = static_cast<uint16_t*>(Mem_Alloc(2 * count));
            for (size_t i = 0; i < count; ++i) {
                int32_t v = 0;
                in.Int32(&v);
                d.tab16[i] = static_cast<uint16_t>(v);
            }
            break;
        }
        case LexiconTab::kScrambled: {
            d.tab8 = static_cast<uint8_t*>(Mem_Alloc(count));
            // Each of these bytes is itself an index into scramble, which is why scramble is read
            // first and why the loop below compares them with scrambleCount.
            std::memcpy(d.tab8, in.Here(), count);
            in.Skip(d.tabCount);
            // Only the first blen values are reachable (index = hash AND (blen - 1)).
            for (uint32_t i = 0; i < d.blen; ++i)
                if (d.tab8[i] >= d.scrambleCount) return false;
            break;
        }
        // Cannot be reached, since kNone has already returned above.
        case LexiconTab::kNone: break;
    }
    return true;
}

// Reads the whole parameter file into an image the state owns, then parses it. The state must have
// been emptied with FreeDic first, because its pointers are overwritten without being released.
int LoadParams(HashDicState& d, const char* folder, const char* name) {
    char path[1024];
    if (!Str_Format(path, sizeof path, "%s/%s", folder, name)) return kDicFailed;
    DbFile* file = OpenDbFile(path, "rb");
    if (!file) return kDicFailed;
    d.paramsSize = file->size;
    d.paramsImage = static_cast<uint8_t*>(Mem_Alloc(static_cast<size_t>(file->size)));
    // An empty file is not read: got is then 0 and equals the size, and ParseParams rejects it
    // because the fixed part is missing.
    const int got = file->size > 0 ? ReadDbFileAt(file, 0, kFromStart, d.paramsImage, 1, file->size) : 0;
    // Closed before the results are checked, so that no return below leaves the file open.
    CloseDbFile(file);
    if (got != d.paramsSize) return kDicFailed;
    return ParseParams(d) ? kDicOk : kDicFailed;
}

// Releases what a full or partly failed load left behind. The final clearing sets ready to 0 and
// the pointers to null, so a second call releases nothing twice and the state can be loaded again.
void FreeDic(HashDicState& d) {
    if (d.records) CloseDbFile(d.records);
    if (d.offsets) CloseDbFile(d.offsets);
    if (d.checks) CloseDbFile(d.checks);
    Mem_Free(d.scramble);
    Mem_Free(d.tab32);
    Mem_Free(d.tab8);
    Mem_Free(d.tab16);
    Mem_Free(d.paramsImage);
    std::memset(&d, 0, sizeof d);
}

// Returns null both when the path cannot be formed and when the file does not open. The caller
// owns the handle; LoadDic stores it in the state for FreeDic to close.
DbFile* OpenDicFile(const char* folder, const char* name) {
    char path[1024];
    if (!Str_Format(path, sizeof path, "%s/%s", folder, name)) return nullptr;
    return OpenDbFile(path, "rb");
}

// The old dictionary is dropped first, so a failed load leaves neither the old nor the new one
// usable. Files and tables from a failed load stay in the state, with ready at 0, until the next
// FreeDic.
int LoadDic(HashDicState& d, const char* folder, const DicFileNames& names) {
    FreeDic(d);
    if (LoadParams(d, folder, names.params) < 0) return kDicFailed;
    Debug_Checkpoint("test on[After loadparams]");
    d.records = OpenDicFile(folder, names.records);
    if (!d.records) return kDicFailed;
    Debug_Checkpoint(names.afterRecords);
    d.offsets = OpenDicFile(folder, names.offsets);
    // This length becomes the size of each record read into the fixed buffer in LookupKey, so it
    // must be bounded here. A value of 0 passes, but then no key is ever found.
    if (!d.offsets || ReadDbFileAt(d.offsets, 0, kFromStart, &d.maxRecordLength, 4, 1) != 1 ||
        d.maxRecordLength < 0 || d.maxRecordLength >= kMaxRecordLengthLimit)
        return kDicFailed;
    // Every slot's offset must be in the file: 64-bit, so no key count wraps the sum.
    if (static_cast<int64_t>(d.offsets->size) < 4 + 4 * static_cast<int64_t>(d.keyCount)) return kDicFailed;
    Debug_Checkpoint("test on[After hashidx]");
    d.checks = OpenDicFile(folder, names.checks);
    // With 1000 keys the offset file needs at least 4004 bytes and this one 2000, so any slot
    // below keyCount can be read from both.
    if (!d.checks || static_cast<int64_t>(d.checks->size) < 2 * static_cast<int64_t>(d.keyCount)) return kDicFailed;
    Debug_Checkpoint("test on[After hashcont]");
    // Set last, because LookupKey takes it as proof that the tables, the limits and all three
    // files are in place.
    d.ready = 1;
    return kDicOk;
}

// The values are matched by position, so their order must follow the fields of LexiconSlotParams.
// The tables are passed as pointers and still belong to the state.
LexiconSlotParams SlotParams(const HashDicState& d) {
    return {d.mode,
            static_cast<uint32_t>(d.salt),
            static_cast<uint32_t>(d.alen),
            static_cast<uint32_t>(d.shift),
            d.blen,
            static_cast<uint32_t>(d.range),
            d.scramble,
            d.tab32,
            d.tab8,
            d.tab16};
}

// Null is accepted, so a caller can test whether a key exists without receiving its content.
void Empty(DicLookupRecord* out) {
    if (!out) return;
    out->length = 0;
    out->content[0] = 0;
}

// The lookup of a key of n bytes. Reads only the open files with positioned reads,
// so two channels may look words up at the same time.
int LookupKey(const HashDicState& d, const char* key, int32_t n, DicLookupRecord* out) {
    // Clearing first means that each kDicAbsent below leaves an empty result. It also means the
    // key must not lie in the same record as out, or it would be wiped before it is read.
    Empty(out);
    if (!d.ready || !key || n < 0 || n >= kDicContentSize) return kDicAbsent;
    // A key with a zero byte inside cannot equal a stored key, which ends at its first zero.
    if (std::memchr(key, 0, static_cast<size_t>(n))) return kDicAbsent;
    const auto* bytes = reinterpret_cast<const uint8_t*>(key);
    // The hash can give a slot for a key that was never stored, so the slot proves nothing until
    // the stored key has been compared.
    const uint32_t slot = LexiconSlot(SlotParams(d), bytes, static_cast<size_t>(n));
    if (slot >= d.keyCount) return kDicAbsent;
    // The 2-byte check turns most absent keys away before the offset or record is read.
    uint8_t check[2];
    if (ReadDbFileAt(d.checks, static_cast<int32_t>(2 * slot), kFromStart, check, 1, 2) != 2) return kDicAbsent;
    // An empty key has no first byte, so 0 stands in for it in the comparison.
    const uint8_t first = n > 0 ? bytes[0] : 0;
    // The stored length is read as a signed byte, so a key of more than 127 bytes never passes.
    if (static_cast<int8_t>(check[0]) != n || check[1] != first) return kDicAbsent;
    int32_t offset = 0;
    // The 4 skips the maximum length at the start of the file: slot 10 has its check at byte 20
    // and its offset at byte 44.
    if (ReadDbFileAt(d.offsets, static_cast<int32_t>(4 + 4 * slot), kFromStart, &offset, 4, 1) != 1 || offset < 0)
        return kDicAbsent;
    char record[kDicContentSize];
    // The record's own length is not known yet, so the maximum is read. Near the end of the file
    // fewer bytes may arrive, and the tests below therefore go by got.
    const int got = d.maxRecordLength > 0
                        ? ReadDbFileAt(d.records, offset, kFromStart, record, 1, d.maxRecordLength)
                        : 0;
    // The first test makes sure record[n] was read. The zero after the key matters: "cat" must not
    // match a record whose key is "cats".
    if (got <= n || std::memcmp(record, key, static_cast<size_t>(n)) != 0 || record[n] != 0) return kDicAbsent;
    const char* content = record + n + 1;
    // The search stays within the bytes read: with n = 3 and got = 20 the content starts at byte 4
    // and 16 bytes are searched. Content without a terminator there counts as absent.
    const void* end = std::memchr(content, 0, static_cast<size_t>(got - n - 1));
    if (!end) return kDicAbsent;
    if (out) {
        const int32_t length = static_cast<int32_t>(static_cast<const char*>(end) - content);
        // The terminator is copied too but not counted in length. A key record does count it, so a
        // result cannot be used as a key without adding 1 to its length.
        std::memcpy(out->content, content, static_cast<size_t>(length) + 1);
        out->length = length;
    }
    return kDicFound;
}

int LookupRecord(const HashDicState& d, const DicLookupRecord* key, DicLookupRecord* out) {
    // The length counts the terminator; one outside 1 .. kDicContentSize holds no key.
    if (!key || key->length < 1 || key->length > kDicContentSize) {
        Empty(out);
        return kDicAbsent;
    }
    // A key "casa" comes with length 5 and is looked up as 4 bytes; length 1 is the empty key.
    return LookupKey(d, key->content, key->length - 1, out);
}

int LookupWord(const HashDicState& d, const char* word, DicLookupRecord* out) {
    if (!word) {
        Empty(out);
        return kDicAbsent;
    }
    // Looking one byte past the limit is enough to tell an overlong word from one of exactly the
    // maximum length, without scanning the rest.
    const size_t n = strnlen(word, kLexiconKeyMaxLength + 1);
    if (n > static_cast<size_t>(kLexiconKeyMaxLength)) {
        Empty(out);
        return kDicAbsent;
    }
    return LookupKey(d, word, static_cast<int32_t>(n), out);
}

}  // namespace

// Replaces the whole dictionary with its parameters alone: no data file is opened and ready stays
// 0, so searches give kDicAbsent until LoadFtaTextAnalDic has run.
int loadparams(const char* folder) {
    FreeDic(TextAnalDic);
    return LoadParams(TextAnalDic, folder, kMainNames.params);
}

int loadparams_tpp(const char* folder) {
    FreeDic(TppDict);
    return LoadParams(TppDict, folder, kTppNames.params);
}

int LoadFtaTextAnalDic(const char* folder) { return LoadDic(TextAnalDic, folder, kMainNames); }

int LoadTppDic(const char* folder) { return LoadDic(TppDict, folder, kTppNames); }

// Loads the main dictionary and then the trees; TppDict is loaded separately by LoadTppDic. If the
// trees fail, the dictionary stays loaded, so the caller should still release it with
// FreeTextAnalDB.
int LoadTextAnalDB(const char* folder) {
    if (LoadFtaTextAnalDic(folder) < 0) return kDicFailed;
    Debug_Checkpoint("test on[After LoadFtaTextAnalDic]");
    char path[1024];
    if (!Str_Format(path, sizeof path, "%s/atmt.eng.tree3", folder)) return kDicFailed;
    // The old trees are released before the array is filled again.
    Free_Tree_Set(EngLtsTrees, kEngLtsTreeCount);
    if (Load_Tree_Set(EngLtsTrees, path, kEngLtsTreeCount, kEngLtsFeatureCount, kEngLtsLeafWidth) != kTreeOk)
        return kDicFailed;
    return kDicOk;
}

void FreeFtaTextAnalDic() { FreeDic(TextAnalDic); }

void FreeTppDic() { FreeDic(TppDict); }

// The counterpart of LoadTextAnalDB. It leaves TppDict alone, which needs FreeTppDic.
void FreeTextAnalDB() {
    FreeFtaTextAnalDic();
    Free_Tree_Set(EngLtsTrees, kEngLtsTreeCount);
}

int SearchHashDic(const DicLookupRecord* key, DicLookupRecord* out) { return LookupRecord(TextAnalDic, key, out); }

int SearchTppDic(const DicLookupRecord* key, DicLookupRecord* out) { return LookupRecord(TppDict, key, out); }

// Takes a zero-terminated word of at most kLexiconKeyMaxLength bytes, where SearchHashDic takes a
// record that carries its own length.
int SearchTextAnalDic(const char* word, DicLookupRecord* out) { return LookupWord(TextAnalDic, word, out); }

int SearchTppDicWord(const char* word, DicLookupRecord* out) { return LookupWord(TppDict, word, out); }
