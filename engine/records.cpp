/*
 * Holds the engine-wide state and builds and frees the records that speech requests run on: one
 * common record, one record per speaker and up to two channels. The common and speaker records are
 * filled by the load functions, which report failures through the status argument. A channel
 * claims its slot and borrows a user dictionary under EngineMutex, then gets its own buffers, text
 * record and Opus decoder with the mutex released. Destroying a channel takes the mutex again and
 * empties the slot last.
 */
#include "engine/records.h"

#include <opus/opus.h>

#include <cstring>

#include "engine/load_sequence.h"
#include "engine/user_dict_slots.h"
#include "markup/mark_list.h"
#include "runtime/memory.h"
#include "runtime/text.h"
#include "tpp/tpp_record.h"
#include "tpp/userdict/user_dict.h"

// One untyped table holds speakers, user dictionaries and channels in separate index ranges, so
// the index alone tells what type a pointer has.
void* EngineSlotTable[kSlotCount];
pthread_mutex_t EngineMutex = PTHREAD_MUTEX_INITIALIZER;
TIB_Mcommon* CommonTIB = nullptr;
uint8_t EngineInitialised = 0;
uint8_t CommonLoaded = 0;
uint8_t SpeakerLoaded[100];
uint8_t UnitHistoryMode = 0;
TIB_variable* BufferThreadChannel[2];
int32_t BufferThreadPending[2];

namespace {

// Must be a rate that opus_decoder_create accepts; with any other the decoder is not created and
// no channel can be made.
constexpr int kOpusRate = 24000;

// The user dictionary a new channel borrows: the requested slot when it holds one,
// else slot 0, else none. Called under EngineMutex.
UserDict* ChooseUserDict(int dictIndex) {
    if (dictIndex == 0 || dictIndex == 1) {
        if (UserDict* d = UserDictInSlot(dictIndex)) return d;
    }
    return UserDictInSlot(0);
}

void BuildOutputQueue(TIB_variable* channel) {
    OutputBuffer* nodes[kOutputQueueNodes];
    for (int i = 0; i < kOutputQueueNodes; ++i) {
        nodes[i] = static_cast<OutputBuffer*>(Mem_Calloc(1, sizeof(OutputBuffer)));
        nodes[i]->data = static_cast<uint8_t*>(Mem_Calloc(kChunkBytes, 1));
        nodes[i]->index = static_cast<uint8_t>(i);
    }
    // The modulo links the last node back to the first, which closes the queue into a ring.
    for (int i = 0; i < kOutputQueueNodes; ++i) nodes[i]->next = nodes[(i + 1) % kOutputQueueNodes];
    channel->pOutputQueue = nodes[0];
}

void FreeOutputQueue(TIB_variable* channel) {
    OutputBuffer* node = channel->pOutputQueue;
    // A ring has no null end, so the node count stops the walk. It may therefore start at any
    // node, wherever pOutputQueue stands.
    for (int i = 0; node && i < kOutputQueueNodes; ++i) {
        OutputBuffer* next = node->next;
        Mem_Free(node->data);
        Mem_Free(node);
        node = next;
    }
    channel->pOutputQueue = nullptr;
}

// Frees everything a channel owns except the slot it sits in.
void ReleaseChannel(TIB_variable* channel) {
    FreeTppStruct(channel->tpp);
    Mem_Free(channel->preparedText);
    Mem_Free(channel->positionMaps.firstSource);
    Mem_Free(channel->positionMaps.lastSource);
    Mem_Free(channel->positionMaps.charIndex);
    Mem_Free(channel->positionMaps.previousFirstSource);
    Mem_Free(channel->positionMaps.previousLastSource);
    for (ProsodyMarkList& list : channel->prosodyMarks) FreeProsodyMarkList(&list);
    FreeMarkList(channel);
    QX_FreeSyncInfo_New_XLU(channel->syncInfo);
    if (channel->decoder) opus_decoder_destroy(channel->decoder);
    Mem_Free(channel->staging);
    FreeOutputQueue(channel);
    Mem_Free(channel);
}

}  // namespace

// On failure CommonTIB may stay set and partly loaded. The caller, QX_LOADTTS_COMMON, then unloads
// and frees it and sets it back to null.
int CreateMcommonTIB(void* handle, int16_t* status) {
    CommonTIB = static_cast<TIB_Mcommon*>(Mem_Calloc(1, sizeof(TIB_Mcommon)));
    if (!CommonTIB) {
        *status = kLoadOutOfMemory;
        return 0;
    }
    CommonTIB->highlightTextType = 0;
    CommonTIB->ParenthesisCharNumber = 1;
    if (!SetCommonDataPath(CommonTIB, nullptr)) {
        *status = kLoadTagger;
        return 0;
    }
    if (load_CommonDB(CommonTIB, status, handle) < 0) return 0;
    *status = kLoadOk;
    CommonLoaded = 1;
    return 1;
}

// Cleans up after its own failures, unlike CreateMcommonTIB, and leaves it to the caller to put
// the record into its speaker slot.
TIB_fixed* CreateFixedTIB(void* handle, int16_t* status, int speaker) {
    auto* record = static_cast<TIB_fixed*>(Mem_Calloc(1, sizeof(TIB_fixed)));
    if (!record) {
        *status = kLoadOutOfMemory;
        return nullptr;
    }
    record->speed = 100;
    record->pitch = 100;
    record->volume = 100;
    record->emphasis = 0;
    record->sentencePause = 687;
    record->commaPause = 200;
    // Folders that do not fit cannot hold the speaker's trees, the first files read.
    if (!SetSpeakerDataPaths(record, speaker)) {
        Mem_Free(record);
        *status = kLoadProsodyTrees;
        return nullptr;
    }
    if (load_FixedDB(record, status, speaker, handle) < 0) {
        // The load may have stopped at any step; fields it did not reach are still zero from
        // Mem_Calloc. Passing false keeps the history files on disk from being written out of a
        // half-loaded index. The status already holds the code of the failed step.
        unload_FixedDB(record, speaker, false);
        Mem_Free(record);
        return nullptr;
    }
    *status = kLoadOk;
    SpeakerLoaded[speaker] = 1;
    return record;
}

// Here status is 1 for success and 0 for failure, the reverse of the load codes, where kLoadOk is
// 0.
TIB_variable* CreateVariableTIB(int16_t* status, int dictIndex, int speaker) {
    pthread_mutex_lock(&EngineMutex);
    int index;
    if (!EngineSlotTable[kChannelSlot0]) {
        index = 0;
    } else if (!EngineSlotTable[kChannelSlot0 + 1]) {
        index = 1;
    } else {
        pthread_mutex_unlock(&EngineMutex);
        *status = 0;
        return nullptr;
    }
    EngineSlotTable[kChannelSlot0 + index] = BusyMarker();
    auto* channel = static_cast<TIB_variable*>(Mem_Calloc(1, sizeof(TIB_variable)));
    EngineSlotTable[kChannelSlot0 + index] = channel;
    channel->channelIndex = index;
    channel->speaker = static_cast<uint8_t>(speaker);
    // Chosen before the mutex is released, so a dictionary slot that changes under the mutex
    // cannot change between the look-up and this store.
    channel->userDict = ChooseUserDict(dictIndex);
    pthread_mutex_unlock(&EngineMutex);

    // This pointer and the candidate pointers below lead into the record itself, so a channel must
    // not be copied or moved as plain bytes.
    channel->sentence = &channel->sentenceRecord;
    // Mem_Calloc has zeroed the record; a field that must start at another value, such as -1,
    // needs its own line here.
    channel->processingDepth = 4;
    channel->firstSentence = 1;
    channel->finalPause = -1;
    channel->markSpare = -1;
    channel->markupSentencePause = -1;
    channel->requestPause = -1;
    channel->channelCommaPause = -1;
    channel->lastMarkReported = -1;
    channel->positionMaps.outputLength = -1;
    channel->positionMaps.appendedPauseStart = -1;
    for (ProsodyMarkList& list : channel->prosodyMarks) InitProsodyMarkList(&list);
    CreateMarkList(channel);
    for (int i = 0; i < kUnitCandidateSlots; ++i) channel->candidatePointers[i] = &channel->candidateSlots[i];

    channel->tpp = CreateTppStruct();
    channel->tpp->userDict = channel->userDict;
    // Without common data the value is 1, the same one CreateMcommonTIB starts with.
    SetTppParenthesisCharNumber(channel->tpp, CommonTIB ? CommonTIB->ParenthesisCharNumber : 1);
    SetTppUserDictReady(channel->tpp);

    channel->syncInfo = QX_AllocSyncInfo_New_XLU();
    QX_InitSyncInfo_New_XLU(channel->syncInfo);

    int opusError = 0;
    channel->decoder = opus_decoder_create(kOpusRate, 1, &opusError);
    BuildOutputQueue(channel);
    channel->staging = static_cast<uint8_t*>(Mem_Calloc(kStagingBytes, 1));
    // A channel without sync record or decoder could not speak: give the slot back.
    if (!channel->syncInfo || !channel->decoder || opusError != OPUS_OK) {
        // DestroyVariableTIB locks EngineMutex itself, so this call relies on the mutex having
        // been released above.
        DestroyVariableTIB(channel);
        *status = 0;
        return nullptr;
    }
    *status = 1;
    return channel;
}

int DestroyVariableTIB(TIB_variable* channel) {
    if (!channel) return 0;
    pthread_mutex_lock(&EngineMutex);
    // Read now because ReleaseChannel frees the channel, and the slot is still needed afterwards
    // to be emptied.
    int slot = kChannelSlot0 + channel->channelIndex;
    ReleaseOwnedUserDict(channel);
    ReleaseChannel(channel);
    EngineSlotTable[slot] = nullptr;
    pthread_mutex_unlock(&EngineMutex);
    return 1;
}

TIB_variable* CreateVariableTIBWithSync(int16_t* status, int dictIndex, int speaker, int flag) {
    TIB_variable* channel = CreateVariableTIB(status, dictIndex, speaker);
    if (channel && flag == 1) {
        channel->syncInternal = QX_AllocSyncInfo_Internal_XLU();
        channel->corpusSync = 1;
    }
    return channel;
}

// Pass the same flag as at creation, because ReleaseChannel does not free syncInternal. It is
// freed first, while the channel still exists. The result is 1 even for a null channel, where
// DestroyVariableTIB returns 0.
int DestroyVariableTIBWithSync(TIB_variable* channel, int flag) {
    if (channel && flag == 1) {
        QX_FreeSyncInfo_Internal_XLU(channel->syncInternal);
        channel->syncInternal = nullptr;
    }
    DestroyVariableTIB(channel);
    return 1;
}
