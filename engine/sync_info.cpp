// Sync-information records: allocation, initialisation, copy and release, and the
// per-frame walk of the read position and the marks.
#include "engine/sync_info.h"

#include <algorithm>
#include <cstring>

#include "runtime/memory.h"

namespace {

// One position in the ring: the sample counted from the start of the request, the word
// entry and phone item holding it and its offsets within the word and the item.
struct SyncPosition {
    int64_t sample;
    int32_t entry;
    int64_t wordOffset;
    int32_t item;
    int64_t itemOffset;
};

void ResetPositionWords(SyncInfo_New* r) {
    r->frameFirstSample = -1;
    r->frameFirstEntry = 0;
    r->frameFirstWordOffset = -1;
    r->frameFirstItem = 0;
    r->frameFirstItemOffset = -1;
    r->frameLastSample = -1;
    r->frameLastEntry = 0;
    r->frameLastWordOffset = -1;
    r->frameLastItem = 0;
    r->frameLastItemOffset = -1;
}

// Position arithmetic runs in 64 bits and is stored back truncated, so position words
// near the int32 limits wrap instead of overflowing.
int32_t Store(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

// Index into the ring for any entry number: entry 599 is followed by entry 0.
int32_t RingIndex(int64_t entry) {
    int64_t r = entry % kSyncCapacity;
    return static_cast<int32_t>(r < 0 ? r + kSyncCapacity : r);
}

// Phone items of an entry that the walk may visit; a count outside 0..65 is bounded,
// so the walk never reads past an entry's item array.
int32_t ItemsInUse(const SyncWordEntry& e) { return std::clamp<int32_t>(e.itemCount, 0, kSyncItemsPerEntry); }

// Steps 1 and 2 of the move: the frame starts at the sample after the previous end.
SyncPosition FrameStart(const SyncInfo_New* r) {
    SyncPosition p{int64_t{r->frameLastSample} + 1, RingIndex(r->frameLastEntry), int64_t{r->frameLastWordOffset} + 1,
                   r->frameLastItem, int64_t{r->frameLastItemOffset} + 1};
    if (p.item < 0 || p.item >= kSyncItemsPerEntry) return p;  // the walk skips an item that does not exist
    const SyncWordEntry& e = r->entries[p.entry];
    if (p.itemOffset != e.items[p.item].samples) return p;
    // The previous frame ended with the item's last sample.
    if (p.item + 1 >= ItemsInUse(e)) {
        p.entry = RingIndex(p.entry + 1);
        p.item = 0;
        p.wordOffset = 0;
    } else {
        ++p.item;
    }
    p.itemOffset = 0;
    return p;
}

// Step 3: the position of the frame's last sample, s samples (s > 0) on from the start.
// The walk visits each of the 600 entries at most once and each entry's items only up to
// its bounded item count, so it always ends. When the ring runs out before s samples
// are counted, the end is the last sample of the last item the walk reached (or, when it
// reached none, the sample just before the start), so the next frame resumes at the
// first sample not yet walked; frameLastSample still counts all s samples, because it
// numbers the audio actually delivered.
SyncPosition FrameEnd(const SyncInfo_New* r, const SyncPosition& start, int64_t s) {
    SyncPosition end{start.sample + s - 1, start.entry, start.wordOffset - 1, start.item, start.itemOffset - 1};
    int32_t entry = start.entry;
    int32_t item = std::max<int32_t>(start.item, 0);
    int64_t itemOffset = std::max<int64_t>(start.itemOffset, 0);
    int64_t wordOffset = std::max<int64_t>(start.wordOffset, 0);
    int64_t remaining = s;
    for (int32_t visited = 0; visited < kSyncCapacity; ++visited) {
        const SyncWordEntry& e = r->entries[entry];
        for (const int32_t used = ItemsInUse(e); item < used; ++item, itemOffset = 0) {
            // An item of no (or a negative count of) samples, or one whose start offset is
            // already past its end, holds nothing for this frame.
            const int64_t available = e.items[item].samples - itemOffset;
            if (available <= 0) continue;
            const int64_t taken = std::min(available, remaining);
            wordOffset += taken;
            remaining -= taken;
            end.entry = entry;
            end.item = item;
            end.itemOffset = itemOffset + taken - 1;
            end.wordOffset = wordOffset - 1;
            if (remaining == 0) return end;
        }
        entry = RingIndex(entry + 1);
        item = 0;
        itemOffset = 0;
        wordOffset = 0;
    }
    return end;
}

// The samples from the frame's start to the end of word `last`, counting the rest of
// the frame's first word and every whole word after it up to `last` (ring order).
int64_t SamplesToWordEnd(const SyncInfo_New* r, int32_t first, int32_t last) {
    int64_t samples = int64_t{r->entries[first].wordSamples} - r->frameFirstWordOffset;
    for (int32_t k = first; k != last;) {
        k = RingIndex(k + 1);
        samples += r->entries[k].wordSamples;
    }
    return samples;
}

// frameOffset of a mark that follows the frame's first word n, for a frame whose last
// word entry is n + c. A mark between words l and l+1 (l from n to n+c-1) is placed at
// the end of word l. A mark inside one of those words, which lies between no two words,
// is placed at the end of the word holding it: that is the first word boundary after
// the mark's text. A mark the words cannot place (their text positions out of order)
// is placed at the frame's start.
int64_t OffsetAfterFirstWord(const SyncInfo_New* r, int32_t n, int32_t c, int32_t textPosition) {
    const SyncWordEntry* entries = r->entries;
    for (int32_t k = 0; k < c; ++k) {
        const int32_t l = RingIndex(n + k);
        if (entries[l].textEnd < textPosition && textPosition < entries[RingIndex(l + 1)].textStart)
            return SamplesToWordEnd(r, n, l);
    }
    for (int32_t k = 0; k < c; ++k) {
        const int32_t l = RingIndex(n + k);
        if (entries[l].textStart <= textPosition && textPosition <= entries[l].textEnd)
            return SamplesToWordEnd(r, n, l);
    }
    return 0;
}

}  // namespace

int AdvanceSyncPosition(SyncInfo_New* record, int bytesDelivered, int format) {
    if (!record || !record->entries) return kSyncNoRecord;
    const int64_t samples = format == 0 ? bytesDelivered / 2 : bytesDelivered;
    if (samples <= 0) return kSyncAdvanced;
    const SyncPosition start = FrameStart(record);
    const SyncPosition end = FrameEnd(record, start, samples);
    record->frameFirstSample = Store(start.sample);
    record->frameFirstEntry = start.entry;
    record->frameFirstWordOffset = Store(start.wordOffset);
    record->frameFirstItem = start.item;
    record->frameFirstItemOffset = Store(start.itemOffset);
    record->frameLastSample = Store(end.sample);
    record->frameLastEntry = end.entry;
    record->frameLastWordOffset = Store(end.wordOffset);
    record->frameLastItem = end.item;
    record->frameLastItemOffset = Store(end.itemOffset);
    return kSyncAdvanced;
}

int ResolveFrameMarks(MarkList* marks, SyncInfo_New* record, int requestFlag) {
    if (!marks) return kNoMarksReported;
    marks->firstPending = -1;
    marks->lastPending = -1;
    if (!record || !record->entries || !marks->records || marks->count <= 0) return kNoMarksReported;

    const int32_t n = RingIndex(record->frameFirstEntry);
    const int32_t b = RingIndex(record->frameLastEntry);
    const int32_t c = RingIndex(int64_t{b} - n);
    const bool startsWord = record->frameFirstWordOffset == 0;
    if (c == 0 && !startsWord) return kNoMarksReported;

    const SyncWordEntry* entries = record->entries;
    MarkRecord* m = marks->records;
    const int32_t count = marks->count;
    int32_t first = -1;
    int32_t last = -1;
    auto select = [&](int32_t i) {
        if (first < 0) first = i;
        last = i;
    };

    // Marks before the frame's first word, when the frame starts with that word.
    int32_t i = 0;
    if (startsWord) {
        const int32_t wordStart = entries[n].textStart;
        const int32_t previousEnd = entries[RingIndex(int64_t{n} - 1)].textEnd;
        for (; i < count && m[i].textPosition < wordStart; ++i)
            if (requestFlag == 0 || m[i].textPosition > previousEnd) select(i);
    }
    const int32_t beforeFirstWordEnd = i;

    // Marks between the frame's first and last word.
    for (; i < count && m[i].textPosition < entries[b].textStart; ++i)
        if (m[i].textPosition > entries[n].textEnd) select(i);

    if (first < 0) return kNoMarksReported;
    marks->firstPending = first;
    marks->lastPending = last;

    // Every mark of the reported range gets a position, including one the scans passed
    // over inside it (a mark inside the frame's first word lying between two reported
    // marks): the range moves lastMarkReported past it, so no later frame could.
    for (int32_t k = first; k <= last; ++k) {
        int64_t offset = 0;
        int64_t position;
        if (k < beforeFirstWordEnd) {
            position = requestFlag == 0 ? 0 : int64_t{record->frameFirstSample};
        } else {
            offset = OffsetAfterFirstWord(record, n, c, m[k].textPosition);
            position = int64_t{record->frameFirstSample} + offset;
        }
        m[k].frameOffset = Store(offset);
        m[k].outputPosition = Store(position);
    }
    return kMarksReported;
}

extern "C" {

QX_API SyncInfo_New* QX_AllocSyncInfo_New_XLU(void) {
    auto* record = static_cast<SyncInfo_New*>(Mem_Calloc(1, sizeof(SyncInfo_New)));
    if (!record) return nullptr;
    record->entries = static_cast<SyncWordEntry*>(Mem_Calloc(kSyncCapacity, sizeof(SyncWordEntry)));
    if (!record->entries) {
        Mem_Free(record);
        return nullptr;
    }
    for (int i = 0; i < kSyncCapacity; ++i) {
        record->entries[i].items = static_cast<SyncPhoneItem*>(Mem_Calloc(kSyncItemsPerEntry, sizeof(SyncPhoneItem)));
        if (!record->entries[i].items) {
            // Entries not reached yet hold NULL item pointers, which the release skips.
            QX_FreeSyncInfo_New_XLU(record);
            return nullptr;
        }
    }
    QX_InitSyncInfo_New_XLU(record);
    return record;
}

QX_API void QX_InitSyncInfo_New_XLU(SyncInfo_New* record) {
    if (!record || !record->entries) return;
    record->capacity = kSyncCapacity;
    record->itemsPerEntry = kSyncItemsPerEntry;
    record->writeIndex = 0;
    for (int i = 0; i < kSyncCapacity; ++i) {
        SyncWordEntry& e = record->entries[i];
        e.itemCount = 0;
        e.wordSamples = e.textStart = e.textEnd = 0;
        e.sentenceTextStart = e.sentenceTextEnd = e.sentenceWordCount = e.wordIndex = 0;
        if (!e.items) continue;
        for (int k = 0; k < kSyncItemsPerEntry; ++k) e.items[k] = SyncPhoneItem{0, 0, 0, 0};
    }
    ResetPositionWords(record);
}

QX_API void QX_CopySyncInfo_New_XLU(SyncInfo_New* destination, const SyncInfo_New* source) {
    if (!destination || !source || !destination->entries || !source->entries) return;
    destination->capacity = source->capacity;
    destination->writeIndex = source->writeIndex;
    destination->itemsPerEntry = source->itemsPerEntry;
    // Both records come from the allocation export, so both hold the same fixed sizes;
    // every item is copied whole, whatever the source's itemsPerEntry word says.
    for (int i = 0; i < kSyncCapacity; ++i) {
        SyncWordEntry& d = destination->entries[i];
        const SyncWordEntry& s = source->entries[i];
        d.itemCount = s.itemCount;
        d.wordSamples = s.wordSamples;
        d.textStart = s.textStart;
        d.textEnd = s.textEnd;
        d.sentenceTextStart = s.sentenceTextStart;
        d.sentenceTextEnd = s.sentenceTextEnd;
        d.sentenceWordCount = s.sentenceWordCount;
        d.wordIndex = s.wordIndex;
        if (d.items && s.items && d.items != s.items)
            std::memcpy(d.items, s.items, sizeof(SyncPhoneItem) * kSyncItemsPerEntry);
    }
    destination->frameFirstSample = source->frameFirstSample;
    destination->frameFirstEntry = source->frameFirstEntry;
    destination->frameFirstWordOffset = source->frameFirstWordOffset;
    destination->frameFirstItem = source->frameFirstItem;
    destination->frameFirstItemOffset = source->frameFirstItemOffset;
    destination->frameLastSample = source->frameLastSample;
    destination->frameLastEntry = source->frameLastEntry;
    destination->frameLastWordOffset = source->frameLastWordOffset;
    destination->frameLastItem = source->frameLastItem;
    destination->frameLastItemOffset = source->frameLastItemOffset;
}

QX_API void QX_FreeSyncInfo_New_XLU(SyncInfo_New* record) {
    if (!record) return;
    if (record->entries) {
        for (int i = 0; i < kSyncCapacity; ++i) Mem_Free(record->entries[i].items);
        Mem_Free(record->entries);
    }
    Mem_Free(record);
}

QX_API SyncInfo_Internal* QX_AllocSyncInfo_Internal_XLU(void) {
    auto* record = static_cast<SyncInfo_Internal*>(Mem_Calloc(1, sizeof(SyncInfo_Internal)));
    if (!record) return nullptr;
    record->entries = static_cast<SyncInternalEntry*>(Mem_Calloc(kSyncCapacity, sizeof(SyncInternalEntry)));
    if (!record->entries) {
        Mem_Free(record);
        return nullptr;
    }
    for (int i = 0; i < kSyncCapacity; ++i) {
        record->entries[i].items =
            static_cast<SyncInternalItem*>(Mem_Calloc(kSyncItemsPerEntry, sizeof(SyncInternalItem)));
        if (!record->entries[i].items) {
            QX_FreeSyncInfo_Internal_XLU(record);
            return nullptr;
        }
    }
    QX_InitSyncInfo_Internal_XLU(record);
    return record;
}

QX_API void QX_InitSyncInfo_Internal_XLU(SyncInfo_Internal* record) {
    if (!record || !record->entries) return;
    record->capacity = kSyncCapacity;
    record->itemsPerEntry = kSyncItemsPerEntry;
    record->count = 0;
    for (int i = 0; i < kSyncCapacity; ++i) {
        record->entries[i].boundaryType = 0;
        if (record->entries[i].items)
            std::memset(record->entries[i].items, 0, sizeof(SyncInternalItem) * kSyncItemsPerEntry);
    }
}

QX_API void QX_FreeSyncInfo_Internal_XLU(SyncInfo_Internal* record) {
    if (!record) return;
    if (record->entries) {
        for (int i = 0; i < kSyncCapacity; ++i) Mem_Free(record->entries[i].items);
        Mem_Free(record->entries);
    }
    Mem_Free(record);
}

}  // extern "C"
