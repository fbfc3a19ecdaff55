#include "backend/chunk_output.h"

#include <cstring>

#include "analysis/phone_inventory.h"
#include "backend/unit_decode.h"
#include "backend/unit_joins.h"
#include "backend/unit_list.h"
#include "backend/unit_selection.h"
#include "engine/records.h"
#include "engine/sync_info.h"

namespace {

struct SyncPhoneRow {
    PhoneCode code;
    int16_t phoneId;
    int16_t viseme;
};

// Sync phone ids and visemes of the phones, and of the pause.
constexpr SyncPhoneRow kSyncPhoneTable[] = {
    {kPhoneA0, 25, 1},   {kPhoneA1, 25, 1},   {kPhoneAH0, 30, 1},  {kPhoneAH1, 30, 1},  {kPhoneAN0, 36, 1},
    {kPhoneAN1, 36, 1},  {kPhoneAX0, 31, 8},  {kPhoneB, 2, 21},    {kPhoneCH, 5, 16},   {kPhoneD, 4, 19},
    {kPhoneE0, 26, 4},   {kPhoneE1, 26, 4},   {kPhoneEH0, 32, 5},  {kPhoneEH1, 32, 5},  {kPhoneEN0, 37, 4},
    {kPhoneEN1, 37, 4},  {kPhoneF, 9, 18},    {kPhoneG, 8, 20},    {kPhoneHH, 21, 20},  {kPhoneI0, 27, 6},
    {kPhoneI1, 27, 6},   {kPhoneIH0, 33, 6},  {kPhoneIN0, 38, 6},  {kPhoneIN1, 38, 6},  {kPhoneJ, 23, 6},
    {kPhoneJH, 6, 16},   {kPhoneJN, 23, 6},   {kPhoneK, 7, 20},    {kPhoneL, 18, 19},   {kPhoneLY, 19, 16},
    {kPhoneM, 15, 21},   {kPhoneN, 16, 19},   {kPhoneNY, 17, 16},  {kPhoneO0, 28, 3},   {kPhoneO1, 28, 3},
    {kPhoneOH0, 34, 3},  {kPhoneOH1, 34, 3},  {kPhoneON0, 39, 3},  {kPhoneON1, 39, 3},  {kPhoneP, 1, 21},
    {kPhoneR, 20, 19},   {kPhoneS, 11, 15},   {kPhoneSH, 13, 16},  {kPhoneT, 3, 19},    {kPhoneU0, 29, 7},
    {kPhoneU1, 29, 7},   {kPhoneUH0, 35, 7},  {kPhoneUN0, 40, 7},  {kPhoneUN1, 40, 7},  {kPhoneV, 10, 18},
    {kPhoneW, 24, 7},    {kPhoneWN, 24, 7},   {kPhoneZ, 12, 15},   {kPhoneZH, 14, 16},  {kPhoneTH, 22, 17},
    {kPausePhoneCode, 50, 0},
};

int16_t* Staging(TIB_variable* channel) { return reinterpret_cast<int16_t*>(channel->staging); }

// Counts n samples written for entry into its sync word entry and phone item.
void CountSamples(TIB_variable* channel, const UnitListEntry& entry, int n) {
    SyncInfo_New* sync = channel->syncInfo;
    if (!sync || !sync->entries || n <= 0 || entry.syncWord < 0 || entry.syncWord >= kSyncCapacity) return;
    SyncWordEntry& word = sync->entries[entry.syncWord];
    word.wordSamples += n;
    if (word.items && entry.syncItem >= 0 && entry.syncItem < kSyncItemsPerEntry)
        word.items[entry.syncItem].samples += n;
}

// Turns entry i into samples in the staging buffer: smoothed joins, or the plain
// unit, then its prosody.
void PrepareUnit(TIB_variable* channel, TIB_fixed* speaker, int i) {
    WaveformWork& w = channel->waveform;
    UnitListEntry& e = channel->unitList.entries[i];
    if (e.pcmSize < 0) e.pcmSize = 0;
    if (e.pcmSize > kUnitSampleBufferSize) e.pcmSize = kUnitSampleBufferSize;
    w.periodCount = 0;
    w.segmentCount = 0;
    const bool smoothed = Smooth_Unit_Join(channel, speaker, i) != nullptr;
    if (!smoothed) Read_Unit_PCM(w.unitSamples, &e, channel, speaker);
    if (e.pitchRate != 100 || Speed_Factor(e.durationRate) != 100) {
        const int periods = smoothed ? w.periodCount : Read_Unit_Periods(w.periods, &e, speaker);
        Build_Unit_Segments(&w, &e, w.periods, periods);
    }
    Modify_Unit_Prosody(channel, i);
}

}  // namespace

SyncPhoneIds Sync_Phone_Ids(int phoneCode) {
    for (const SyncPhoneRow& row : kSyncPhoneTable)
        if (row.code == phoneCode) return {row.phoneId, row.viseme};
    return {0, 0};
}

int Fill_Unit_SyncInfo(TIB_variable* channel, UnitList* list) {
    SyncInfo_New* sync = channel->syncInfo;
    if (!sync || !sync->entries) {
        for (int i = 0; i < list->count; ++i) list->entries[i].syncWord = list->entries[i].syncItem = -1;
        return 1;
    }
    const SentenceRecord& s = *channel->sentence;
    WaveformWork& w = channel->waveform;
    SyncInfo_Internal* internal = channel->corpusSync ? channel->syncInternal : nullptr;
    int k = sync->writeIndex >= 0 && sync->writeIndex < kSyncCapacity ? sync->writeIndex : 0;
    for (int i = 0; i < list->count; ++i) {
        UnitListEntry& e = list->entries[i];
        const UnitListEntry* before = i > 0 ? &list->entries[i - 1] : nullptr;
        const int wordIndex = e.word >= 0 && e.word < kSentenceMaxWords ? e.word : 0;
        const SentenceWord& word = s.words[wordIndex];
        if (before && before->word == e.word && before->typeFlag == e.typeFlag) {
            e.syncWord = static_cast<int16_t>(k == 0 ? kSyncCapacity - 1 : k - 1);
        } else {
            SyncWordEntry& entry = sync->entries[k];
            if (e.typeFlag == kEntryUnit) {
                entry.textStart = word.textStart;
                entry.textEnd = word.textEnd;
                w.lastTextStart = word.textStart;
                w.lastTextEnd = word.textEnd;
                const int words = s.wordCount > 0 && s.wordCount <= kSentenceMaxWords ? s.wordCount : 1;
                entry.sentenceTextStart = s.words[0].textStart;
                entry.sentenceTextEnd = s.words[words - 1].textEnd;
                entry.sentenceWordCount = s.wordCount;
                entry.wordIndex = e.word;
            } else {
                // A pause carries the text position of the word spoken before it.
                const SyncWordEntry& previous = sync->entries[k == 0 ? kSyncCapacity - 1 : k - 1];
                entry.textStart = w.lastTextStart;
                entry.textEnd = w.lastTextEnd;
                entry.sentenceTextStart = previous.sentenceTextStart;
                entry.sentenceTextEnd = previous.sentenceTextEnd;
                entry.sentenceWordCount = previous.sentenceWordCount;
                entry.wordIndex = previous.wordIndex;
            }
            entry.wordSamples = 0;
            entry.itemCount = 0;
            if (internal && internal->entries) internal->entries[k].boundaryType = static_cast<uint8_t>(word.boundary);
            e.syncWord = static_cast<int16_t>(k);
            k = k + 1 < kSyncCapacity ? k + 1 : 0;
        }
        SyncWordEntry& entry = sync->entries[e.syncWord];
        if (before && before->word == e.word && before->phone == e.phone && before->typeFlag == e.typeFlag &&
            entry.itemCount > 0) {
            e.syncItem = static_cast<int16_t>(entry.itemCount - 1);
        } else if (entry.itemCount >= kSyncItemsPerEntry) {
            // A word entry holds 65 items; further phones count into its last one.
            e.syncItem = kSyncItemsPerEntry - 1;
        } else {
            const int n = entry.itemCount++;
            const SyncPhoneIds ids = Sync_Phone_Ids(e.phoneCode);
            SyncPhoneItem& item = entry.items[n];
            item.samples = 0;
            item.phoneId = ids.phoneId;
            item.phoneIdCopy = ids.phoneId;
            item.viseme = ids.viseme;
            if (internal && internal->entries && internal->entries[e.syncWord].items) {
                SyncInternalItem& inner = internal->entries[e.syncWord].items[n];
                inner.phoneCode = e.phoneCode;
                inner.stressMark = static_cast<uint8_t>(
                    e.typeFlag == kEntryUnit && e.phone >= 0 && e.phone < kWordMaxPhones ? word.innerBreaks[e.phone]
                                                                                        : '0');
            }
            e.syncItem = static_cast<int16_t>(n);
        }
    }
    sync->writeIndex = k;
    return 1;
}

int Make_Wave_Chunk(TIB_variable* channel, TIB_fixed* speaker) {
    SentenceRecord& s = *channel->sentence;
    UnitList& list = channel->unitList;
    WaveformWork& w = channel->waveform;
    if (s.unitListPos == 0 && channel->backEndStatus == 0) {
        const int phrase = s.currentPhrase >= 0 && s.currentPhrase < kSentenceMaxPhrases ? s.currentPhrase : 0;
        Make_Unit_List(&list, channel, s.phrases[phrase].firstWord, speaker);
        if (w.unitDumpFlag) {
            // No audio in unit-dump mode: the phrase only adds two bytes to the chunk.
            const int bytes = channel->chunkBytes + 2;
            if (bytes > kChunkBytes) {
                channel->chunkBytes = 0;
            } else {
                if (channel->chunkOut) channel->chunkOut[channel->chunkBytes / 2] = 0;
                channel->chunkBytes = bytes;
            }
            channel->backEndStatus = 0;
            return 0;
        }
        w.tailLength = 0;
        Fill_Unit_SyncInfo(channel, &list);
    }
    int16_t* chunk = channel->chunkOut;
    for (; s.unitListPos < list.count; ++s.unitListPos) {
        UnitListEntry& e = list.entries[s.unitListPos];
        const int b = channel->chunkBytes;
        if (e.typeFlag == kEntryPause) {
            const int room = (kChunkBytes - b) / 2;
            const int n = e.pcmSize < room ? e.pcmSize : room;
            if (n > 0) std::memset(chunk + b / 2, 0, sizeof(int16_t) * static_cast<size_t>(n));
            channel->chunkBytes = b + 2 * n;
            CountSamples(channel, e, n);
            if (e.pcmSize > room) {
                // The rest of the pause stays in the entry for the next chunk.
                e.pcmSize -= n;
                channel->backEndStatus = 1;
                return 0;
            }
            w.tailLength = 0;
            continue;
        }
        if (channel->stagedBytes == 0) PrepareUnit(channel, speaker, s.unitListPos);
        const int staged = channel->stagedBytes;
        if (b + staged > kChunkBytes) {
            // What does not fit waits at the start of the staging buffer; the entry
            // continues there at the next call without being prepared again.
            const int fit = kChunkBytes - b;
            std::memcpy(reinterpret_cast<uint8_t*>(chunk) + b, channel->staging, static_cast<size_t>(fit));
            std::memmove(channel->staging, channel->staging + fit, static_cast<size_t>(staged - fit));
            channel->stagedBytes = staged - fit;
            channel->chunkBytes = kChunkBytes;
            CountSamples(channel, e, fit / 2);
            channel->backEndStatus = 1;
            return 0;
        }
        if (staged > 0) std::memcpy(reinterpret_cast<uint8_t*>(chunk) + b, Staging(channel), static_cast<size_t>(staged));
        channel->chunkBytes = b + staged;
        channel->stagedBytes = 0;
        CountSamples(channel, e, staged / 2);
    }
    if (list.count == 0) {
        channel->textDone = 1;
        channel->backEndStatus = 1;
    } else {
        channel->backEndStatus = 0;
    }
    return 1;
}

void Synthesize_Frame(TIB_fixed* speaker, TIB_variable* channel) {
    const int depth = channel->processingDepth;
    if (depth <= 1) return;
    if (channel->backEndStatus == 0) {
        if (depth == 2) return;
        if (!Select_Units(channel, speaker) || channel->selection.targetCount <= 0) {
            channel->backEndStatus = 0;
            return;
        }
    }
    if (depth != 3) Make_Wave_Chunk(channel, speaker);
}
