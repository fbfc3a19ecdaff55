// Synthesis, analysis and diagnostic exports. Each checks its arguments and creates
// its channel as the request protocol orders; the text stages behind them stop at
// the text preparation until those stages exist.
#include <cstring>

#include "engine/records.h"
#include "engine/speaker_table.h"
#include "engine/voice_settings.h"
#include "markup/initial_text.h"
#include "qxtts.h"
#include "runtime/db_file.h"

namespace {

constexpr int kFrameBytes[] = {8268, 4134, 4134, 2067};

TIB_fixed* RequestSpeaker(int speaker) { return SpeakerSlot(ClampSpeaker(speaker)); }

TIB_fixed* LowestLoadedSpeaker() {
    for (int s = 0; s < kSpeakerCapacity; ++s)
        if (TIB_fixed* r = SpeakerSlot(s)) return r;
    return nullptr;
}

// Creates the channel of a request and applies its settings; then prepares the text.
// Returns 1 with the channel prepared, -2 when no channel could be created, -3 when
// the text preparation failed (the channel is then freed).
int StartRequest(TIB_fixed* record, int speaker, int dictIndex, int commaPause, bool setComma, int pitch, int speed,
                 int volume, int pause, int textType, const char* text, TIB_variable** out) {
    int16_t status = 0;
    TIB_variable* channel = CreateVariableTIB(&status, dictIndex, ClampSpeaker(speaker));
    if (!channel) return -2;
    if (setComma) SetChannelCommaPause(record, channel, commaPause);
    SetChannelProsody(record, channel, pitch, speed, volume, pause, textType);
    channel->preparedText = InitialTextProcess(channel, text, 0, 0);
    if (!channel->preparedText) {
        DestroyVariableTIB(channel);
        return -3;
    }
    *out = channel;
    return 1;
}

int BufferRequest(int format, const char* text, void* out, int* length, int flag, int threadId, int speaker,
                  int pitch, int speed, int volume, int pause, int commaPause, bool setComma, int dictIndex,
                  int textType) {
    if (flag < 0) {
        if (length) *length = kFrameBytes[format];
        return kFrameBytes[format];
    }
    TIB_fixed* record = RequestSpeaker(speaker);
    if (!record) {
        if (length) *length = 0;
        return -6;
    }
    if (threadId != 0 && threadId != 1) return -2;
    if (!out) return -5;
    if (flag == 0) {
        if (!text) return -3;
        if (!*text) return -4;
        if (BufferThreadChannel[threadId]) return -7;
        TIB_variable* channel = nullptr;
        int started = StartRequest(record, speaker, dictIndex, commaPause, setComma, pitch, speed, volume, pause,
                                   textType, text, &channel);
        if (started < 0) {
            if (length) *length = 0;
            return started;
        }
        // PLACEHOLDER (replaced by the sentence driver and frame protocol): a
        // prepared text cannot be spoken yet.
        DestroyVariableTIB(channel);
        if (length) *length = 0;
        return -3;
    }
    TIB_variable* channel = BufferThreadChannel[threadId];
    if (!channel) return -2;
    DestroyVariableTIB(channel);
    BufferThreadChannel[threadId] = nullptr;
    if (length) *length = 0;
    return 1;
}

int FileRequest(int format, const char* text, const char* fileName, int speaker, int pitch, int speed, int volume,
                int pause, int commaPause, bool setComma, int dictIndex, int textType) {
    if (format < 0 || format > 9 || format == 6) return -1;
    TIB_fixed* record = RequestSpeaker(speaker);
    if (!record) return -5;
    if (!text) return -3;
    if (!*text) return -4;
    bool wave = format >= 4 && format <= 8;
    DbFile* file = OpenPlainFile(fileName, wave ? "wb+" : "wb");
    if (!file) return -6;
    TIB_variable* channel = nullptr;
    int started = StartRequest(record, speaker, dictIndex, commaPause, setComma, pitch, speed, volume, pause,
                               textType, text, &channel);
    if (started > 0) {
        // PLACEHOLDER (replaced by the audio file writers): nothing can be spoken yet.
        DestroyVariableTIB(channel);
        started = -3;
    }
    ClosePlainFile(file);
    return started;
}

int AnalysisRequest(const char* text, char* out, int* length, int bufferMode, int dictIndex, bool applyValues,
                    int pitch, int speed, int volume, int pause, int textType) {
    if (length) *length = 0;
    TIB_fixed* record = LowestLoadedSpeaker();
    if (!record) return -6;
    if (!text) return -3;
    if (!*text) return -4;
    if (bufferMode > 0 && !out) return -5;
    int speaker = 0;
    while (SpeakerSlot(speaker) != record) ++speaker;
    if (!applyValues) pitch = speed = volume = pause = textType = -1;
    TIB_variable* channel = nullptr;
    int started = StartRequest(record, speaker, dictIndex, -1, false, pitch, speed, volume, pause,
                               textType < 0 ? 0 : textType, text, &channel);
    if (started < 0) return started;
    // PLACEHOLDER (replaced by the phoneme and transcription outputs).
    DestroyVariableTIB(channel);
    return -3;
}

// The diagnostic outputs share one shape of checks before their own work.
int DiagnosticRequest(const char* text, int speaker, int dictIndex, int pitch, int speed, int volume, int pause,
                      int textType) {
    TIB_fixed* record = RequestSpeaker(speaker);
    if (!record) return -5;
    if (!text) return -3;
    if (!*text) return -4;
    TIB_variable* channel = nullptr;
    int started = StartRequest(record, speaker, dictIndex, -1, false, pitch, speed, volume, pause, textType, text,
                               &channel);
    if (started < 0) return started;
    // PLACEHOLDER (replaced by the diagnostic outputs).
    DestroyVariableTIB(channel);
    return -3;
}

}  // namespace

extern "C" {

QX_API int QX_TextToBuffer_XLU(int format, const char* text, void* out, int* length, int flag, int threadId,
                               int speaker, int pitch, int speed, int volume, int pause, int dictIndex, int textType) {
    if (format < 0 || format > 3) return -1;
    return BufferRequest(format, text, out, length, flag, threadId, speaker, pitch, speed, volume, pause, -1, true,
                         dictIndex, textType);
}

QX_API int QX_TextToBufferExt_XLU(int format, const char* text, void* out, int* length, int flag, int threadId,
                                  int speaker, int pitch, int speed, int volume, int pause, int commaPause,
                                  int dictIndex, int textType) {
    if (format < 0 || format > 3) return -1;
    return BufferRequest(format, text, out, length, flag, threadId, speaker, pitch, speed, volume, pause, commaPause,
                         true, dictIndex, textType);
}

QX_API int QX_TextToBufferEX_XLU(int format, const char* text, void* out, int* length, int flag, int threadId,
                                 int speaker, SyncInfo_New** sync, MarkList** marks, int pitch, int speed, int volume,
                                 int pause, int dictIndex, int textType) {
    if (format < 0 || format > 2) return -1;
    if (flag >= 0) {
        if (sync) *sync = nullptr;
        if (marks) *marks = nullptr;
    }
    return BufferRequest(format, text, out, length, flag, threadId, speaker, pitch, speed, volume, pause, -1, false,
                         dictIndex, textType);
}

QX_API int QX_TextToFile_XLU(int format, const char* text, const char* fileName, int speaker, int pitch, int speed,
                             int volume, int pause, int dictIndex, int textType) {
    return FileRequest(format, text, fileName, speaker, pitch, speed, volume, pause, -1, true, dictIndex, textType);
}

QX_API int QX_TextToFileExt_XLU(int format, const char* text, const char* fileName, int speaker, int pitch, int speed,
                                int volume, int pause, int commaPause, int dictIndex, int textType) {
    return FileRequest(format, text, fileName, speaker, pitch, speed, volume, pause, commaPause, true, dictIndex,
                       textType);
}

QX_API int QX_TextToPhonemeExt_XLU(const char* text, char* out, int* length, int bufferMode, int, int, int, int, int,
                                   int, int dictIndex, int) {
    return AnalysisRequest(text, out, length, bufferMode, dictIndex, false, -1, -1, -1, -1, 0);
}

QX_API int QX_TextToPhoneme_XLU(const char* text, char* out, int* length, int bufferMode, int, int, int, int,
                                int dictIndex, int notation) {
    return QX_TextToPhonemeExt_XLU(text, out, length, bufferMode, 0, 0, 0, 0, 0, 0, dictIndex, notation);
}

QX_API int QX_TextToTranscription_XLU(const char* text, char* out, int* length, int bufferMode, int pitch, int speed,
                                      int volume, int pause, int dictIndex, int textType) {
    return AnalysisRequest(text, out, length, bufferMode, dictIndex, true, pitch, speed, volume, pause, textType);
}

QX_API int QX_VerifyTTS_XLU(const char* text, int speaker, int dictIndex, int textType) {
    TIB_fixed* record = RequestSpeaker(speaker);
    if (!record) return -4;
    if (!text) return -2;
    if (!*text) return -3;
    TIB_variable* channel = nullptr;
    if (StartRequest(record, speaker, dictIndex, -1, false, -1, -1, -1, -1, textType, text, &channel) < 0) return -2;
    // PLACEHOLDER (replaced by the sentence driver): no sentence can be found yet.
    DestroyVariableTIB(channel);
    return -5;
}

QX_API int QXDTTS_MakeInfo_XLU(const char* text, const char*, int speaker, int pitch, int speed, int volume, int pause,
                               int dictIndex, int textType) {
    return DiagnosticRequest(text, speaker, dictIndex, pitch, speed, volume, pause, textType);
}

QX_API int QX_TextToCorpus_XLU(const char* text, const char*, const char*, int speaker, int pitch, int speed,
                               int volume, int pause, int dictIndex, int textType) {
    return DiagnosticRequest(text, speaker, dictIndex, pitch, speed, volume, pause, textType);
}

QX_API int QX_TextToLipSyncLog_XLU(const char* text, const char*, int speaker, int pitch, int speed, int volume,
                                   int pause, int dictIndex, int textType) {
    return DiagnosticRequest(text, speaker, dictIndex, pitch, speed, volume, pause, textType);
}

QX_API int QX_TextToSampaLipSyncLog_XLU(const char* text, const char*, int, int speaker, int pitch, int speed,
                                        int volume, int pause, int dictIndex, int textType) {
    return DiagnosticRequest(text, speaker, dictIndex, pitch, speed, volume, pause, textType);
}

QX_API int QX_TextToPreprocessInfoFile_XLU(const char* text, const char*, int infoType, int speaker, int pitch,
                                           int speed, int volume, int pause, int dictIndex, int textType) {
    if (infoType == 0) return 1;
    return DiagnosticRequest(text, speaker, dictIndex, pitch, speed, volume, pause, textType);
}

}  // extern "C"
