// The engine's three kinds of record and the engine-wide state that finds them.
#pragma once
#include <pthread.h>

#include <cstdint>

#include "backend/decision_tree.h"
#include "backend/dist_table.h"
#include "backend/sentence_words.h"
#include "backend/unit_candidate.h"
#include "backend/unit_index.h"
#include "backend/unit_list.h"
#include "backend/unit_selection.h"
#include "backend/waveform.h"
#include "engine/data_paths.h"
#include "engine/sample_coders.h"
#include "markup/element_tags.h"
#include "markup/initial_text.h"
#include "markup/mark_list.h"
#include "markup/tag_parser.h"
#include "qxtts.h"

struct DbFile;
struct DecodedUnitCache;
struct LengthSyncLog;
struct RegexList;
struct TPP;
struct UserDict;
struct OpusDecoder;

constexpr int kChunkBytes = 8268;          // one output chunk / frame of 16-bit samples
constexpr int kStagingBytes = 165374;      // staging buffer of the waveform step
constexpr int kOutputQueueNodes = 10;
constexpr int kUnitCandidateSlots = 10000;
constexpr int kWordArraySize = 200;        // per-word markup values of a sentence
constexpr int kEmphasisWorkSamples = 4134;

// Boundary kinds of the pitch trees.
enum BoundaryKind { kBoundaryKindN = 0, kBoundaryKindB = 1, kBoundaryKindS = 2, kBoundaryKindQ = 3 };

struct TIB_Mcommon {
    char commonDataPath[kDataPathSize];  // data path + "data-common/"
    DecisionTree breakTree;
    int32_t ParenthesisCharNumber;       // 1 at creation
    uint8_t highlightTextType;           // 1: positions in characters, 0: in bytes
    RegexList* attributePatterns;
};

struct TIB_fixed {
    DbFile** speechDataFiles;  // one open ".dat" per data file of the unit index
    DbFile** pitchMarkFiles;   // one open ".upm" per data file
    DecodedUnitCache* unitCache;  // decoded units shared by the channels; NULL: none
    DistTable cepstralTable;
    DistTable levelTable;
    UnitIndex unitIndex;
    DecisionTree pitchTypeTrees[4];
    DecisionTree pitchContourTrees[4];
    DecisionTree durationTrees[6];
    char ttsdataFolder[kDataPathSize];
    char treeFolder[kDataPathSize];
    char indexFolder[kDataPathSize];
    char speechDataFolder[kDataPathSize];
    char pitchMarkFolder[kDataPathSize];
    char speakerBaseFolder[kDataPathSize];
    int32_t speed;          // percent, 50-400
    int32_t pitch;          // percent, 50-200
    int32_t volume;         // percent, 0-500
    int32_t emphasis;       // -95..95
    int32_t sentencePause;  // ms
    int32_t commaPause;     // ms
    TIB_Mcommon* common;
    int32_t channelCount;
};

struct OutputBuffer {
    uint8_t index;  // 0-9
    uint8_t* data;  // kChunkBytes bytes
    OutputBuffer* next;
};

struct TIB_variable {
    // prepared text
    int32_t preparedLength;
    int32_t sentenceStart;
    char* preparedText;
    // processing control
    uint8_t processingDepth;  // 4 = full synthesis
    uint8_t diagOutputType;
    LengthSyncLog* lengthSyncLog;  // NULL unless the request names a timing log
    DbFile* diagnosticLog;         // text log of the sentence dumps, NULL when none
    // chunk output
    int32_t chunkBytes;
    int16_t* chunkOut;
    uint8_t* staging;  // kStagingBytes
    int32_t stagedBytes;
    OutputBuffer* pOutputQueue;
    int16_t backEndStatus;
    uint8_t textDone;
    // sentence
    SentenceRecord* sentence;  // points at sentenceRecord
    SentenceRecord sentenceRecord;
    // sync information
    SyncInfo_New* syncInfo;
    SyncInfo_Internal* syncInternal;
    int32_t syncFields[3];
    // request identity
    uint8_t speaker;
    // text-preprocessing state
    int32_t tppMode;
    int32_t tppSpare;
    uint8_t prevCutByTokenLimit;
    uint8_t cutByTokenLimit;
    // position maps back to the caller's text
    TextPositionMaps positionMaps;
    // unit candidates: entry i points at slot i
    UnitCandidate* candidatePointers[kUnitCandidateSlots];
    UnitCandidate candidateSlots[kUnitCandidateSlots];
    // back-end work areas: unit selection, the unit list and waveform generation
    SelectionWork selection;
    UnitList unitList;
    WaveformWork waveform;
    // channel identity: 0 in slot 100, 1 in slot 101
    int32_t channelIndex;
    // request overrides
    int16_t emphasisLast;
    uint8_t requestTextType;
    uint8_t pitchGiven, speedGiven, volumeGiven;
    int32_t requestPitch, requestSpeed, requestVolume;
    int32_t effectivePitch, effectiveSpeed, effectiveVolume;
    // markup
    int32_t wordPitch[kWordArraySize];
    int32_t wordSpeed[kWordArraySize];
    int32_t wordVolume[kWordArraySize];
    int32_t wordPause[kWordArraySize];
    int32_t wordBreak[kWordArraySize];
    int32_t wordEmotion[kWordArraySize];
    ProsodyMarkList prosodyMarks[kProsodyMarkListCount];
    int32_t finalPause;
    int32_t markSpare;
    MarkList* markList;
    MarkupElementFlags elementFlags;  // open elements of the markup pass
    ClosingTagSearch closingTags;     // where the next closing tag of each element lies
    // sentence flags
    uint8_t firstSentence;
    uint8_t corpusSync;
    uint8_t sentenceSpare;
    int16_t emphasisWork[kEmphasisWorkSamples];
    // linked records
    TPP* tpp;
    UserDict* userDict;  // borrowed from its slot
    uint8_t ownsUserDict;  // 1 when the final unload handed the dictionary over
    int32_t markupSentencePause;
    int32_t requestPause;
    int32_t channelCommaPause;
    int32_t lastMarkReported;
    int32_t samplesDelivered;
    uint8_t cutAtComma;
    uint8_t prevCutAtComma;
    OpusDecoder* decoder;
    // request protocol of the buffer interface, fixed at the start call
    int8_t requestFormat;
    uint8_t requestWithSync;
    AdpcmState adpcm;
};

// Engine-wide table of record pointers.
constexpr int kSlotCount = 104;
constexpr int kChannelSlot0 = 100;
constexpr int kUserDictSlot0 = 102;
extern void* EngineSlotTable[kSlotCount];
// Reserved value of a channel or user-dictionary slot that is being filled.
inline void* BusyMarker() { return reinterpret_cast<void*>(static_cast<intptr_t>(-255)); }

extern pthread_mutex_t EngineMutex;
extern TIB_Mcommon* CommonTIB;
extern uint8_t EngineInitialised;
extern uint8_t CommonLoaded;
extern uint8_t SpeakerLoaded[100];
extern uint8_t UnitHistoryMode;

// Per-thread-id state of the buffer interface.
extern TIB_variable* BufferThreadChannel[2];
extern int32_t BufferThreadPending[2];

inline TIB_fixed* SpeakerSlot(int s) { return static_cast<TIB_fixed*>(EngineSlotTable[s]); }
// A user-dictionary slot's dictionary, NULL when empty or being loaded.
inline UserDict* UserDictInSlot(int slot) {
    void* p = EngineSlotTable[kUserDictSlot0 + slot];
    return p == BusyMarker() ? nullptr : static_cast<UserDict*>(p);
}

int CreateMcommonTIB(void* handle, int16_t* status);
TIB_fixed* CreateFixedTIB(void* handle, int16_t* status, int speaker);
TIB_variable* CreateVariableTIB(int16_t* status, int dictIndex, int speaker);
int DestroyVariableTIB(TIB_variable* channel);
TIB_variable* CreateVariableTIBWithSync(int16_t* status, int dictIndex, int speaker, int flag);
int DestroyVariableTIBWithSync(TIB_variable* channel, int flag);
