// Sync-information records: allocation, initialisation, copy and release.
#include <cstring>

#include "qxtts.h"
#include "runtime/memory.h"

namespace {

constexpr int32_t kSyncCapacity = 600;
constexpr int32_t kSyncItemsPerEntry = 65;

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

}  // namespace

extern "C" {

QX_API SyncInfo_New* QX_AllocSyncInfo_New_XLU(void) {
    auto* record = static_cast<SyncInfo_New*>(Mem_Calloc(1, sizeof(SyncInfo_New)));
    record->entries = static_cast<SyncWordEntry*>(Mem_Calloc(kSyncCapacity, sizeof(SyncWordEntry)));
    for (int i = 0; i < kSyncCapacity; ++i)
        record->entries[i].items = static_cast<SyncPhoneItem*>(Mem_Calloc(kSyncItemsPerEntry, sizeof(SyncPhoneItem)));
    QX_InitSyncInfo_New_XLU(record);
    return record;
}

QX_API void QX_InitSyncInfo_New_XLU(SyncInfo_New* record) {
    if (!record) return;
    record->capacity = kSyncCapacity;
    record->itemsPerEntry = kSyncItemsPerEntry;
    record->writeIndex = 0;
    for (int i = 0; i < kSyncCapacity; ++i) {
        SyncWordEntry& e = record->entries[i];
        e.itemCount = 0;
        e.wordSamples = e.textStart = e.textEnd = 0;
        e.sentenceTextStart = e.sentenceTextEnd = e.sentenceWordCount = e.wordIndex = 0;
        for (int k = 0; k < kSyncItemsPerEntry; ++k) {
            e.items[k].samples = 0;
            e.items[k].phoneId = 0;
        }
    }
    ResetPositionWords(record);
}

QX_API void QX_CopySyncInfo_New_XLU(SyncInfo_New* destination, const SyncInfo_New* source) {
    if (!destination || !source) return;
    destination->capacity = source->capacity;
    destination->writeIndex = source->writeIndex;
    destination->itemsPerEntry = source->itemsPerEntry;
    // Both records come from the allocation export, so both hold the same fixed sizes.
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
        for (int k = 0; k < kSyncItemsPerEntry; ++k) {
            d.items[k].samples = s.items[k].samples;
            d.items[k].phoneId = s.items[k].phoneId;
        }
    }
    std::memcpy(&destination->frameFirstSample, &source->frameFirstSample, 10 * sizeof(int32_t));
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
    record->entries = static_cast<SyncInternalEntry*>(Mem_Calloc(kSyncCapacity, sizeof(SyncInternalEntry)));
    for (int i = 0; i < kSyncCapacity; ++i)
        record->entries[i].items =
            static_cast<SyncInternalItem*>(Mem_Calloc(kSyncItemsPerEntry, sizeof(SyncInternalItem)));
    QX_InitSyncInfo_Internal_XLU(record);
    return record;
}

QX_API void QX_InitSyncInfo_Internal_XLU(SyncInfo_Internal* record) {
    if (!record) return;
    record->capacity = kSyncCapacity;
    record->itemsPerEntry = kSyncItemsPerEntry;
    record->count = 0;
    for (int i = 0; i < kSyncCapacity; ++i) {
        record->entries[i].boundaryType = 0;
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
