// Analysis exports: the phoneme string, the transcription and the verification of a
// text. Each checks its arguments and creates its channel as the request protocol
// orders, then runs the analysis output loop.
#include "engine/analysis_output.h"
#include "engine/records.h"
#include "engine/request_start.h"
#include "engine/sentence_driver.h"
#include "engine/speaker_table.h"
#include "qxtts.h"

namespace {

// The number is clamped before the lookup, so an out-of-range speaker selects a slot inside the
// table; the result is null when that slot holds no record.
TIB_fixed* RequestSpeaker(int speaker) { return SpeakerSlot(ClampSpeaker(speaker)); }

// The analysis exports take no speaker number, so the first filled slot from 0 upward supplies the
// data. With slots 3 and 7 filled, slot 3 is used.
TIB_fixed* LowestLoadedSpeaker() {
    for (int s = 0; s < kSpeakerCapacity; ++s)
        if (TIB_fixed* r = SpeakerSlot(s)) return r;
    return nullptr;
}

// The analysis and diagnostic outputs never set a comma pause of their own.
int StartRequest(TIB_fixed* record, int speaker, int dictIndex, int pitch, int speed, int volume, int pause,
                 int textType, const char* text, TIB_variable** out) {
    const RequestSettings settings{pitch, speed, volume, pause, -1, false, textType};
    return StartRequestChannel(record, speaker, dictIndex, settings, text, out);
}

// A positive *length on entry is the capacity of out; the string is cut to fit it.
int AnalysisRequest(const char* text, char* out, int* length, int bufferMode, int dictIndex, bool applyValues,
                    int pitch, int speed, int volume, int pause, int textType, const AnalysisOutputOptions& output) {
    // This test has to come first, because *length is read and cleared before the other arguments
    // are looked at.
    if (!length) return kAnalysisBuffer;
    // The capacity must be saved before *length is zeroed. From then on, a request that ends early
    // reports a length of 0.
    const int capacity = *length;
    *length = 0;
    TIB_fixed* record = LowestLoadedSpeaker();
    if (!record) return kAnalysisNoSpeaker;
    if (!text) return kAnalysisTextMissing;
    if (!*text) return kAnalysisTextEmpty;
    // A null out is accepted while bufferMode is 0 or less.
    if (bufferMode > 0 && !out) return kAnalysisBuffer;
    // The channel is created from a slot number, not from a record, so the number is searched for
    // again. The loop ends because the record was just taken from this table.
    int speaker = 0;
    while (SpeakerSlot(speaker) != record) ++speaker;
    // Without applyValues the caller's numbers are dropped in favour of -1, and the text type then
    // becomes 0 in the call below, as does a negative one passed in by a caller.
    if (!applyValues) pitch = speed = volume = pause = textType = -1;
    TIB_variable* channel = nullptr;
    int started = StartRequest(record, speaker, dictIndex, pitch, speed, volume, pause, textType < 0 ? 0 : textType,
                               text, &channel);
    // Failure codes of the start are negative and go to the caller unchanged; kRequestStarted is
    // 1.
    if (started < 0) return started;
    return RunAnalysisOutput(record, channel, out, length, bufferMode, capacity, output);
}

}  // namespace

extern "C" {

// The four unnamed integers are accepted and ignored: applyValues is false, so the request runs
// without settings of its own.
QX_API int QX_TextToPhonemeExt_XLU(const char* text, char* out, int* length, int bufferMode, int stressOption,
                                   int syllableOption, int, int, int, int, int dictIndex, int notation) {
    const AnalysisOutputOptions output{kAnalysisPhonemes, stressOption, syllableOption, notation};
    return AnalysisRequest(text, out, length, bufferMode, dictIndex, false, -1, -1, -1, -1, 0, output);
}

QX_API int QX_TextToPhoneme_XLU(const char* text, char* out, int* length, int bufferMode, int, int, int, int,
                                int dictIndex, int notation) {
    return QX_TextToPhonemeExt_XLU(text, out, length, bufferMode, 0, 0, 0, 0, 0, 0, dictIndex, notation);
}

// Unlike the phoneme exports, this one passes the caller's pitch, speed, volume, pause and text
// type on to the channel.
QX_API int QX_TextToTranscription_XLU(const char* text, char* out, int* length, int bufferMode, int pitch, int speed,
                                      int volume, int pause, int dictIndex, int textType) {
    const AnalysisOutputOptions output{kAnalysisTranscription, 0, 0, 0};
    return AnalysisRequest(text, out, length, bufferMode, dictIndex, true, pitch, speed, volume, pause, textType,
                           output);
}

// Returns 1 when the text yields a sentence with words and -5 when it yields none. A missing
// speaker gives -4 and an empty text -3, while -2 stands for both a null text and a request that
// could not be started.
QX_API int QX_VerifyTTS_XLU(const char* text, int speaker, int dictIndex, int textType) {
    TIB_fixed* record = RequestSpeaker(speaker);
    if (!record) return -4;
    if (!text) return -2;
    if (!*text) return -3;
    TIB_variable* channel = nullptr;
    if (StartRequest(record, speaker, dictIndex, -1, -1, -1, -1, textType, text, &channel) < 0) return -2;
    int found = BeginTextProcess(record, channel, channel->preparedText);
    // BeginTextProcess has already reduced its outcome to a number, so the channel can go before
    // the result is mapped. StartRequest leaves corpusSync false, which makes the plain destroy
    // call the matching one.
    DestroyVariableTIB(channel);
    return found == 0 ? 1 : -5;
}

}  // extern "C"
