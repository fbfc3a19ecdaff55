// The streaming buffer interface: a request is started, pulled frame by frame and
// finished or aborted, per caller thread id.
#include <pthread.h>

#include <cstring>

#include "engine/buffer_interface.h"
#include "engine/records.h"
#include "engine/request_start.h"
#include "engine/sample_coders.h"
#include "engine/sentence_driver.h"
#include "engine/speaker_table.h"
#include "engine/sync_info.h"
#include "qxtts.h"

namespace {

enum BufferResult {
    kFrameDelivered = 0,
    kRequestFinished = 1,
    kArgumentError = -1,
    kNoRequest = -2,
    kNoText = -3,
    kEmptyText = -4,
    kNoBuffer = -5,
    kSpeakerNotLoaded = -6,
    kRequestRunning = -7,
};

// FillFrame's answer when an abort from another host thread asked the call to
// stop; the call then ends the request and the host sees kRequestFinished.
constexpr int kCallStopped = 2;

enum Format { kPcm16 = 0, kAlaw = 1, kUlaw = 2, kAdpcm = 3 };
constexpr int kFrameBytes[] = {8268, 4134, 4134, 2067};

struct RequestArgs {
    int format;
    const char* text;
    void* out;
    int* length;
    int flag;
    int threadId;
    int speaker;
    SyncInfo_New** sync;
    MarkList** marks;
    int pitch, speed, volume, pause, commaPause;
    bool setComma;
    bool withSync;
    int dictIndex;
    int textType;
};

// Calls of each thread id, under EngineMutex. The calls of one thread id run one at
// a time; only an abort may arrive from another host thread while one runs, and it
// merely asks the running call to stop, since the channel is in use under it.
struct ThreadIdCalls {
    bool running;
    bool stopRequested;
};
ThreadIdCalls g_calls[2];
pthread_cond_t g_callEnded = PTHREAD_COND_INITIALIZER;

enum CallEntry { kCallEntered, kRunningCallStopped, kAbortWithoutBuffer };

// Waits until no call of the thread id runs and marks one running, except for an
// abort that finds a call running: that one marks the call stopped and returns.
CallEntry EnterCall(int threadId, bool abort, bool haveBuffer) {
    pthread_mutex_lock(&EngineMutex);
    ThreadIdCalls& calls = g_calls[threadId];
    if (abort && calls.running) {
        if (haveBuffer) calls.stopRequested = true;
        pthread_mutex_unlock(&EngineMutex);
        return haveBuffer ? kRunningCallStopped : kAbortWithoutBuffer;
    }
    while (calls.running) pthread_cond_wait(&g_callEnded, &EngineMutex);
    calls.running = true;
    pthread_mutex_unlock(&EngineMutex);
    return kCallEntered;
}

bool StopRequested(int threadId) {
    pthread_mutex_lock(&EngineMutex);
    const bool stop = g_calls[threadId].stopRequested;
    pthread_mutex_unlock(&EngineMutex);
    return stop;
}

RequestEndObserver g_requestEndObserver = nullptr;

void FinishRequest(int threadId) {
    if (g_requestEndObserver && BufferThreadChannel[threadId])
        g_requestEndObserver(threadId, BufferThreadChannel[threadId]);
    DestroyVariableTIB(BufferThreadChannel[threadId]);
    BufferThreadChannel[threadId] = nullptr;
    BufferThreadPending[threadId] = 0;
}

// Every mark not yet reported gets the final output position.
bool ReportRemainingMarks(TIB_variable* c) {
    MarkList* marks = c->markList;
    if (!marks || marks->count <= c->lastMarkReported + 1) return false;
    for (int i = c->lastMarkReported + 1; i < marks->count; ++i) {
        marks->records[i].outputPosition = c->samplesDelivered;
        marks->records[i].frameOffset = 0;
    }
    marks->firstPending = c->lastMarkReported + 1;
    marks->lastPending = marks->count - 1;
    c->lastMarkReported = marks->count - 1;
    return true;
}

// The coding of each buffer format.
constexpr SampleCoding kFormatCoding[] = {SampleCoding::kPcm16, SampleCoding::kAlaw, SampleCoding::kUlaw,
                                          SampleCoding::kAdpcm};

// Fills the caller's frame from m bytes on. Returns kFrameDelivered with a full
// frame (bytes that do not fit are carried to the next call), or kRequestFinished
// when the text ended (the channel is then freed, except for the sync export).
int FillFrame(const RequestArgs& a, TIB_variable* c, TIB_fixed* speaker, int m, bool* textEnded) {
    const int frame = kFrameBytes[c->requestFormat];
    auto* out = static_cast<uint8_t*>(a.out);
    OutputBuffer* chunkNode = c->pOutputQueue;
    OutputBuffer* carryNode = c->pOutputQueue->next;
    *textEnded = false;
    for (;;) {
        if (StopRequested(a.threadId)) return kCallStopped;
        int bytes = c->textDone ? 0 : SynthesizeChunk(speaker, c, reinterpret_cast<int16_t*>(chunkNode->data));
        if (bytes <= 0) {
            // The coder's held-back sample closes the stream.
            if (c->requestFormat == kAdpcm && m < frame) m += FlushAdpcm4Bit(out + m, &c->adpcm);
            *textEnded = true;
            *a.length = m;
            return kRequestFinished;
        }
        int converted = EncodeSamples(kFormatCoding[c->requestFormat], reinterpret_cast<const int16_t*>(chunkNode->data),
                                      bytes / 2, carryNode->data, &c->adpcm);
        if (m + converted < frame) {
            std::memcpy(out + m, carryNode->data, static_cast<size_t>(converted));
            m += converted;
            continue;
        }
        int fits = frame - m;
        std::memcpy(out + m, carryNode->data, static_cast<size_t>(fits));
        int carried = converted - fits;
        std::memmove(carryNode->data, carryNode->data + fits, static_cast<size_t>(carried));
        BufferThreadPending[a.threadId] = carried;
        *a.length = frame;
        return kFrameDelivered;
    }
}

int StartRequest(const RequestArgs& a, TIB_fixed* speaker) {
    if (!a.text) return kNoText;
    if (!*a.text) return kEmptyText;
    if (BufferThreadChannel[a.threadId]) return kRequestRunning;
    TIB_variable* c = nullptr;
    const RequestSettings settings{a.pitch, a.speed, a.volume, a.pause, a.commaPause, a.setComma, a.textType};
    int started = StartRequestChannel(speaker, a.speaker, a.dictIndex, settings, a.text, &c);
    if (started == kNoChannelForRequest) return kNoRequest;
    if (started == kTextNotPrepared) {
        *a.length = 0;
        return kNoText;
    }
    BufferThreadChannel[a.threadId] = c;
    c->requestFormat = static_cast<int8_t>(a.format);
    c->requestWithSync = a.withSync;
    ResetAdpcm(&c->adpcm);
    BeginTextProcess(speaker, c, c->preparedText);
    BufferThreadPending[a.threadId] = 0;
    return 1;
}

// The sync export's bookkeeping after a frame with bytes.
void AfterSyncFrame(TIB_variable* c, int bytes, int requestFlag) {
    AdvanceSyncPosition(c->syncInfo, bytes, c->requestFormat);
    ResolveFrameMarks(c->markList, c->syncInfo, requestFlag);
    if (c->markList && c->markList->lastPending >= 0) c->lastMarkReported = c->markList->lastPending;
    c->samplesDelivered += c->requestFormat == kPcm16 ? bytes / 2 : bytes;
}

// One call with a valid length pointer, while no other call of its thread id runs.
int RunCall(const RequestArgs& a) {
    bool validThread = a.threadId == 0 || a.threadId == 1;
    TIB_variable* c = validThread ? BufferThreadChannel[a.threadId] : nullptr;
    // Next and abort calls follow the running request's own speaker, so a request
    // can always be ended.
    TIB_fixed* speaker = SpeakerSlot(a.flag != 0 && c ? c->speaker : ClampSpeaker(a.speaker));
    bool abort = a.flag > 1;
    if (!speaker && !(abort && c)) {
        *a.length = 0;
        if (a.flag == 1 && c) FinishRequest(a.threadId);
        return kSpeakerNotLoaded;
    }
    if (!validThread) return kNoRequest;
    if (!a.out) return kNoBuffer;
    if (abort) {
        if (!c) return kNoRequest;
        if (c->requestWithSync) ReportRemainingMarks(c);
        FinishRequest(a.threadId);
        *a.length = 0;
        return kRequestFinished;
    }
    int m = 0;
    if (a.flag == 0) {
        int started = StartRequest(a, speaker);
        if (started != 1) return started;
        c = BufferThreadChannel[a.threadId];
    } else {
        if (!c) return kNoRequest;
        // The format and the export are fixed at the start call.
        if (c->requestFormat != a.format || c->requestWithSync != a.withSync) return kArgumentError;
        m = BufferThreadPending[a.threadId];
        std::memcpy(a.out, c->pOutputQueue->next->data, static_cast<size_t>(m));
        BufferThreadPending[a.threadId] = 0;
    }
    if (a.withSync) {
        if (a.sync) *a.sync = c->syncInfo;
        if (a.marks) *a.marks = c->markList;
    }
    bool textEnded = false;
    int result = FillFrame(a, c, speaker, m, &textEnded);
    if (result == kCallStopped) return result;
    if (!a.withSync) {
        if (result == kRequestFinished) FinishRequest(a.threadId);
        return result;
    }
    int requestFlag = a.flag == 0 ? 0 : 1;
    if (textEnded) {
        if (*a.length > 0) {
            AfterSyncFrame(c, *a.length, requestFlag);
            return kFrameDelivered;
        }
        // The text is finished: marks still pending get one empty frame of their own.
        if (ReportRemainingMarks(c)) return kFrameDelivered;
        if (a.sync) *a.sync = nullptr;
        if (a.marks) *a.marks = nullptr;
        FinishRequest(a.threadId);
        return kRequestFinished;
    }
    AfterSyncFrame(c, *a.length, requestFlag);
    return result;
}

// How far a request's sync export had come when a call began.
struct DeliveredSoFar {
    int32_t samples;
    int32_t lastMarkReported;
};

// Read once the call is entered, so no other thread touches the channel. A start
// call begins a new request from nothing.
DeliveredSoFar DeliveredBefore(const RequestArgs& a) {
    const TIB_variable* c = BufferThreadChannel[a.threadId];
    if (a.flag == 0 || !c) return DeliveredSoFar{0, -1};
    return DeliveredSoFar{c->samplesDelivered, c->lastMarkReported};
}

// The end of a call that an abort asked to stop: the request ends as an abort ends
// it. A call that failed before any request existed keeps its own result.
int EndStoppedRequest(const RequestArgs& a, int result, const DeliveredSoFar& before) {
    if (TIB_variable* c = BufferThreadChannel[a.threadId]) {
        if (c->requestWithSync) {
            // A frame the stopped call completed is not handed out: the marks end
            // where the samples the host received end.
            c->samplesDelivered = before.samples;
            c->lastMarkReported = before.lastMarkReported;
            ReportRemainingMarks(c);
        }
        FinishRequest(a.threadId);
    } else if (result < 0) {
        return result;
    }
    if (a.withSync) {
        if (a.sync) *a.sync = nullptr;
        if (a.marks) *a.marks = nullptr;
    }
    *a.length = 0;
    return kRequestFinished;
}

// Ends a call: a stop asked for meanwhile is carried out before the thread id is
// free again, so an abort that returned has always been done.
int LeaveCall(const RequestArgs& a, int result, const DeliveredSoFar& before) {
    pthread_mutex_lock(&EngineMutex);
    if (g_calls[a.threadId].stopRequested) {
        pthread_mutex_unlock(&EngineMutex);
        result = EndStoppedRequest(a, result, before);
        pthread_mutex_lock(&EngineMutex);
    }
    g_calls[a.threadId] = ThreadIdCalls{false, false};
    pthread_cond_broadcast(&g_callEnded);
    pthread_mutex_unlock(&EngineMutex);
    return result;
}

int BufferRequest(const RequestArgs& a) {
    if (a.flag < 0) {
        if (a.length) *a.length = kFrameBytes[a.format];
        return kFrameBytes[a.format];
    }
    if (a.withSync) {
        if (a.sync) *a.sync = nullptr;
        if (a.marks) *a.marks = nullptr;
    }
    if (!a.length) return kArgumentError;
    // A bad thread id has no state to guard; the checks of the call refuse it.
    if (a.threadId != 0 && a.threadId != 1) return RunCall(a);
    switch (EnterCall(a.threadId, a.flag > 1, a.out != nullptr)) {
        case kRunningCallStopped:
            *a.length = 0;
            return kRequestFinished;
        case kAbortWithoutBuffer:
            return kNoBuffer;
        case kCallEntered:
            break;
    }
    const DeliveredSoFar before = DeliveredBefore(a);
    return LeaveCall(a, RunCall(a), before);
}

}  // namespace

void SetRequestEndObserver(RequestEndObserver observer) { g_requestEndObserver = observer; }

extern "C" {

QX_API int QX_TextToBuffer_XLU(int format, const char* text, void* out, int* length, int flag, int threadId,
                               int speaker, int pitch, int speed, int volume, int pause, int dictIndex, int textType) {
    if (format < 0 || format > 3) return kArgumentError;
    RequestArgs a{format, text, out, length, flag, threadId, speaker, nullptr, nullptr, pitch, speed, volume, pause,
                  -1,     true, false, dictIndex, textType};
    return BufferRequest(a);
}

QX_API int QX_TextToBufferExt_XLU(int format, const char* text, void* out, int* length, int flag, int threadId,
                                  int speaker, int pitch, int speed, int volume, int pause, int commaPause,
                                  int dictIndex, int textType) {
    if (format < 0 || format > 3) return kArgumentError;
    RequestArgs a{format, text, out, length, flag, threadId, speaker, nullptr, nullptr, pitch, speed, volume, pause,
                  commaPause, true, false, dictIndex, textType};
    return BufferRequest(a);
}

QX_API int QX_TextToBufferEX_XLU(int format, const char* text, void* out, int* length, int flag, int threadId,
                                 int speaker, SyncInfo_New** sync, MarkList** marks, int pitch, int speed, int volume,
                                 int pause, int dictIndex, int textType) {
    if (format < 0 || format > 2) return kArgumentError;
    RequestArgs a{format, text, out, length, flag, threadId, speaker, sync, marks, pitch, speed, volume, pause,
                  -1,     false, true, dictIndex, textType};
    return BufferRequest(a);
}

}  // extern "C"
