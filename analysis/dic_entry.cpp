/*
 * Turns the byte content of a lexicon entry into a DicEntry and answers questions about it.
 * DecodeDicEntry works on a terminated copy, skips the leading analyses and hands each later field
 * to a helper chosen by its letter; the helpers share one index and move it past what they read.
 * PickPronunciationByTag and DictEntryMark read the filled struct, so decoding has to come first,
 * while ExtractEntryField and CopyEntryField work on raw bytes. DictEntryTest runs the whole chain
 * from word lookup to mark.
 */
#include "analysis/dic_entry.h"

#include <cstring>

#include "analysis/analysis_workspace.h"
#include "analysis/coded_number.h"

namespace {

constexpr int kPronMaxBytes = kEntryPronSize - 1;
constexpr int kMStringMaxBytes = static_cast<int>(sizeof(DicEntry::mString)) - 1;

// Bytes that may stand in a pronunciation, a letter-mark string or an 'O' value.
bool IsValueByte(uint8_t b) { return b >= 1 && b < kFieldAttribute; }
// Bytes that may stand in a spelling field or start a coded number.
bool IsFieldByte(uint8_t b) { return b >= 1 && b < kFieldEnd; }

// Reads one coded number at p inside a 0-terminated buffer; returns the bytes it
// took. A two-byte number cut by the end of the content takes only its first byte.
int ReadCodedNumber(const uint8_t* p, int32_t* value) {
    // The caller has checked that the first byte is 1 to 254, so 0 taken bytes can only mean a
    // missing second byte. A lone 130 then gives 2 x 128 = 256.
    const int taken = DecodeCodedNumber(p, p[1] == 0 ? 1 : 2, value);
    if (taken > 0) return taken;
    *value = (p[0] & 127) * 128;
    return 1;
}

void SkipFieldEnd(const uint8_t* work, int& i) {
    if (work[i] == kFieldEnd) ++i;
}

void DecodePronunciation(DicEntry* entry, const uint8_t* work, int& i) {
    // A field beyond the capacity is still parsed in full but not stored, because the index must
    // reach the next field's letter.
    const bool kept = entry->pronCount < kEntryPronCapacity;
    char* dst = kept ? entry->prons[entry->pronCount] : nullptr;
    int length = 0;
    for (; IsValueByte(work[i]); ++i)
        if (dst && length < kPronMaxBytes) dst[length++] = static_cast<char>(work[i]);
    if (dst) dst[length] = '\0';
    uint8_t tag = 0;
    int32_t number = 0;
    if (work[i] == kFieldAttribute && work[i + 1] != 0) {
        i += 1;
        const uint8_t tagByte = work[i++];
        // A tag byte of 128 stands for no tag and is stored as 0. With 254, 6, 130, 44 after the
        // phones, the tag is 6 and the number 300.
        if (tagByte != kCodedZero) tag = tagByte;
        if (IsFieldByte(work[i])) i += ReadCodedNumber(work + i, &number);
    }
    if (kept) {
        entry->pronTags[entry->pronCount] = tag;
        entry->pronNumbers[entry->pronCount] = number;
        ++entry->pronCount;
    }
    SkipFieldEnd(work, i);
}

void DecodeSpelling(DicEntry* entry, const uint8_t* work, int& i) {
    // A repeated field starts again from 'E', while an englishLetters flag set earlier stays set.
    entry->spellMode = 'E';
    for (; IsFieldByte(work[i]); ++i) {
        if (work[i] == 'A') entry->spellMode = 'A';
        if (work[i] == '*') entry->englishLetters = 1;
    }
    SkipFieldEnd(work, i);
}

void DecodeLetterMarks(DicEntry* entry, const uint8_t* work, int& i) {
    int length = 0;
    for (; IsValueByte(work[i]); ++i)
        if (length < kMStringMaxBytes) entry->mString[length++] = static_cast<char>(work[i]);
    entry->mString[length] = '\0';
    SkipFieldEnd(work, i);
}

void DecodeClass(DicEntry* entry, const uint8_t* work, int& i) {
    // With several value bytes the last one wins, also across repeated fields.
    for (; IsValueByte(work[i]); ++i) entry->oValue = work[i];
    const bool room = entry->oAttrCount < kEntryAttrCapacity;
    if (room) entry->oAttributes[entry->oAttrCount] = 0;
    // An attribute is the byte after 254; a 254 that ends the content has none.
    if (work[i] == kFieldAttribute && work[i + 1] != 0) {
        if (room) entry->oAttributes[entry->oAttrCount++] = work[i + 1];
        i += 2;
    }
    SkipFieldEnd(work, i);
}

}  // namespace

int DecodeDicEntry(DicEntry* entry, const DicLookupRecord* record) {
    if (!entry) return 0;
    std::memset(entry, 0, sizeof *entry);
    if (!record || record->content[0] == '\0') return 0;

    // The extra byte guarantees a terminating 0, so reading one byte past any nonzero byte stays
    // inside the buffer. The helpers depend on this when they look at work[i + 1].
    uint8_t work[kEntryWindow + 1];
    const size_t n = strnlen(record->content, kEntryWindow);
    std::memcpy(work, record->content, n);
    work[n] = 0;

    int i = 0;
    // The analyses are read by the lattice builder; only leading 'L' fields are
    // skipped, so an 'L' field after another field is read as loose bytes.
    while (work[i] == kFieldAnalysis) {
        while (work[i] != 0 && work[i] != kFieldEnd) ++i;
        SkipFieldEnd(work, i);
    }
    while (work[i] != 0) {
        const uint8_t letter = work[i++];
        switch (letter) {
            case kFieldPronunciation: DecodePronunciation(entry, work, i); break;
            case kFieldSpelling: DecodeSpelling(entry, work, i); break;
            case kFieldLetterMarks: DecodeLetterMarks(entry, work, i); break;
            case kFieldClass: DecodeClass(entry, work, i); break;
            case kFieldEnd: break;
            default: SkipFieldEnd(work, i); break;
        }
    }
    return 1;
}

int ExtractEntryField(char* out, int outSize, const uint8_t* bytes, uint8_t letter, int* consumed) {
    if (consumed) *consumed = 0;
    if (!bytes || bytes[0] == 0) return 0;
    int length = 0;
    while (bytes[1 + length] != 0 && bytes[1 + length] != kFieldEnd) ++length;
    // The length is reported before the letter is compared, so a caller can step over a field it
    // did not ask for. Content "Mabc" plus 255 with outSize 2 copies "ab", returns 3 and consumes
    // 5.
    if (consumed) *consumed = 1 + length + (bytes[1 + length] == kFieldEnd ? 1 : 0);
    if (bytes[0] != letter) return 0;
    if (out && outSize > 0) std::memcpy(out, bytes + 1, static_cast<size_t>(length < outSize ? length : outSize));
    return length;
}

int CopyEntryField(char* dst, int dstSize, const char* src, uint8_t separator) {
    if (!dst || !src || dstSize <= 0 || src[0] == '\0') return 0;
    int length = 0;
    int written = 0;
    for (; length < kEntryWindow; ++length) {
        const uint8_t b = static_cast<uint8_t>(src[length]);
        // The stop test comes before the translation, so a 127 is stored as 255 without ending the
        // copy. The count goes on after dst is full, which is how a caller detects a cut.
        if (b == 0 || b == kFieldEnd || b == separator) break;
        if (written < dstSize - 1) dst[written++] = static_cast<char>(b == kEscapedFieldEnd ? kFieldEnd : b);
    }
    dst[written] = '\0';
    return length;
}

int PickPronunciationByTag(char* dst, const DicEntry* entry, int tag, uint8_t* outTag) {
    if (dst) dst[0] = '\0';
    if (outTag) *outTag = 0;
    if (!entry || entry->pronCount <= 0) return -1;
    const int count = entry->pronCount < kEntryPronCapacity ? entry->pronCount : kEntryPronCapacity;

    int chosen = -1;
    // Looks for the first pronunciation with exactly this tag; tag 0 goes straight to the fallback
    // below.
    if (tag != 0) {
        if (entry->pronTags[0] == tag) {
            chosen = 0;
        } else {
            for (int k = 1; k < count && chosen < 0; ++k)
                if (entry->pronTags[k] == tag) chosen = k;
            if (!dst) {
                if (chosen < 0) return -1;
                if (outTag) *outTag = entry->pronTags[chosen];
                return 0;
            }
        }
    }
    if (chosen < 0) {
        if (!dst) return -1;
        // Without an exact match, only the first pronunciation can be used, and only if it is
        // untagged or the word is unknown. With tags 6 and 11 stored, asking for 11 picks the
        // second, asking for 1 fails, and asking for kTagUK picks the first and reports 6.
        if (tag == kTagUK || entry->pronTags[0] == 0)
            chosen = 0;
        else
            return -1;
    }
    if (dst) {
        const size_t length = strnlen(entry->prons[chosen], kPronMaxBytes);
        std::memcpy(dst, entry->prons[chosen], length);
        dst[length] = '\0';
    }
    if (outTag) *outTag = entry->pronTags[chosen];
    return 0;
}

int DictEntryMark(const DicEntry* entry, int strict) {
    if (!entry) return 0;
    // In strict mode a class 1 limited by an attribute does not count, and the result falls
    // through to the letter flag.
    if (entry->oValue == 1 && (!strict || entry->oAttrCount == 0)) return 1;
    return entry->englishLetters;
}

int DictEntryTest(const char* word, int strict) {
    if (!word) return 0;
    DicLookupRecord found;
    if (SearchTextAnalDic(word, &found) != 1) return 0;
    DicEntry entry;
    DecodeDicEntry(&entry, &found);
    return DictEntryMark(&entry, strict);
}
