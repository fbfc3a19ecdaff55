// Engine information, voice settings and the exports kept for interface compatibility.
#include <algorithm>
#include <cstring>

#include "engine/data_paths.h"
#include "engine/load_sequence.h"
#include "engine/records.h"
#include "engine/speaker_table.h"
#include "engine/voice_settings.h"
#include "qxtts.h"
#include "runtime/db_file.h"
#include "runtime/text.h"

namespace {

constexpr const char* kBuildDate = "Mar 11 2021";

struct SettingRange {
    int lower, standard, upper;
};
constexpr SettingRange kPitchRange = {50, 100, 200};
constexpr SettingRange kSpeedRange = {50, 100, 400};
constexpr SettingRange kVolumeRange = {0, 100, 500};
constexpr SettingRange kSentencePauseRange = {0, 687, 65535};
constexpr SettingRange kCommaPauseRange = {0, 200, 65535};
constexpr int kEmphasisLimit = 95;

// Integer answers of the information request table.
struct InfoValue {
    int request;
    int32_t value;
};
constexpr InfoValue kInfoValues[] = {
    {4, 0},
    {5, 100},
    {6, 0},
    {8, 0},
    {9, 1},
    {10, 22050},
    {11, kPitchRange.upper},
    {12, kPitchRange.standard},
    {13, kPitchRange.lower},
    {14, kSpeedRange.upper},
    {15, kSpeedRange.standard},
    {16, kSpeedRange.lower},
    {17, kVolumeRange.upper},
    {18, kVolumeRange.standard},
    {19, kVolumeRange.lower},
    {20, kSentencePauseRange.upper},
    {21, kSentencePauseRange.standard},
    {22, kSentencePauseRange.lower},
    {24, kCommaPauseRange.upper},
    {25, kCommaPauseRange.standard},
    {26, kCommaPauseRange.lower},
};

int CopyInfoText(const char* text, void* out, int outSize) {
    if (static_cast<int>(std::strlen(text)) >= outSize) return 4;
    std::strcpy(static_cast<char*>(out), text);
    return 0;
}


TIB_fixed* LoadedSpeaker(int speaker) { return SpeakerSlot(ClampSpeaker(speaker)); }

}  // namespace

int SetChannelCommaPause(TIB_fixed* speaker, TIB_variable* channel, int ms) {
    if (!channel) return 1;
    channel->channelCommaPause = ms < 0 ? speaker->commaPause : (ms > kCommaPauseRange.upper ? kCommaPauseRange.upper : ms);
    return 1;
}

int SetChannelProsody(TIB_fixed* /*speaker*/, TIB_variable* channel, int pitch, int speed, int volume, int pause,
                      int textType) {
    channel->requestTextType = static_cast<uint8_t>(textType < 0 ? 0 : textType);
    // These text types ignore the request's prosody values.
    if (textType == 4 || textType == 6) pitch = speed = volume = pause = -1;
    channel->requestPitch = pitch;
    channel->pitchGiven = pitch >= 0;
    channel->speedGiven = speed >= 0;
    channel->requestSpeed = speed == 0 ? 50 : speed;
    channel->requestVolume = volume;
    channel->volumeGiven = volume >= 0;
    channel->requestPause = pause;
    SentenceRecord& s = *channel->sentence;
    s.wordPause = channel->wordPause;
    s.wordSpeed = channel->wordSpeed;
    s.wordVolume = channel->wordVolume;
    s.wordPitch = channel->wordPitch;
    s.wordEmotion = channel->wordEmotion;
    return 1;
}

extern "C" {

const int32_t QX_gVersionFirst_XLU = 3;
const int32_t QX_gVersionSecond_XLU = 12;
const int32_t QX_gVersionThird_XLU = 5;
const int32_t QX_gVersionFourth_XLU = 0;

QX_API int QX_GetTTSInfo_XLU(int request, int /*argument*/, void* out, int outSize) {
    if (ByteOrderFlag < 0) ByteOrderFlag = 0;
    if (!out) return 3;
    for (const InfoValue& v : kInfoValues) {
        if (v.request != request) continue;
        if (outSize < static_cast<int>(sizeof v.value)) return 4;
        std::memcpy(out, &v.value, sizeof v.value);
        return 0;
    }
    switch (request) {
        case 0: return CopyInfoText(kBuildDate, out, outSize);
        case 3:
        case 7: return 1;
        case 101: return 0;
        case 23: {
            char path[1024];
            // Without a readable "db_build.date" the request has no value.
            if (!Str_Format(path, sizeof path, "%sdb_build.date", DataPath[0] ? DataPath : "../") ||
                !ReadDbBuildDate(path))
                return 1;
            return CopyInfoText(DbBuildDate, out, outSize);
        }
        default: return 2;
    }
}

QX_API char* QX_GetDefVersion_XLU(void) {
    static char version[128];
    Str_Format(version, sizeof version, "%s-P%s-FileIO", Find_Speaker_Info(0).displayName, "22");
    return version;
}

QX_API int QX_GetDBSize_XLU(int* size, int speaker) {
    int s = ClampSpeaker(speaker);
    if (!SpeakerSlot(s) || !CommonLoaded || !SpeakerLoaded[s] || !size) return -1;
    *size = DbSizeTable.perSpeaker[s] + DbSizeTable.common;
    return 1;
}

QX_API void QX_SetPitchSpeedVolumePause_XLU(int pitch, int speed, int volume, int pause, int speaker) {
    TIB_fixed* r = LoadedSpeaker(speaker);
    if (!r) return;
    if (pitch >= 0) r->pitch = std::clamp<int>(pitch, kPitchRange.lower, kPitchRange.upper);
    if (speed >= 0) r->speed = std::clamp<int>(speed, kSpeedRange.lower, kSpeedRange.upper);
    if (volume >= 0) r->volume = std::clamp<int>(volume, kVolumeRange.lower, kVolumeRange.upper);
    if (pause >= 0) r->sentencePause = std::clamp<int>(pause, kSentencePauseRange.lower, kSentencePauseRange.upper);
}

QX_API int QX_GetPitchSpeedVolumePause_XLU(int* pitch, int* speed, int* volume, int* pause, int speaker) {
    TIB_fixed* r = LoadedSpeaker(speaker);
    if (!r) return -1;
    if (pitch) *pitch = r->pitch;
    if (speed) *speed = r->speed;
    if (volume) *volume = r->volume;
    if (pause) *pause = r->sentencePause;
    return 1;
}

QX_API void QX_SetCommaPause_XLU(int ms, int speaker) {
    TIB_fixed* r = LoadedSpeaker(speaker);
    if (r && ms >= 0) r->commaPause = std::clamp<int>(ms, kCommaPauseRange.lower, kCommaPauseRange.upper);
}

QX_API int QX_GetCommaPause_XLU(int* ms, int speaker) {
    TIB_fixed* r = LoadedSpeaker(speaker);
    if (!r || !ms) return -1;
    *ms = r->commaPause;
    return 1;
}

QX_API void QX_SetEmphasisFactor_XLU(int factor, int speaker) {
    if (TIB_fixed* r = LoadedSpeaker(speaker)) r->emphasis = std::clamp<int>(factor, -kEmphasisLimit, kEmphasisLimit);
}

QX_API void QX_SetTextTypeForHighlight_XLU(int type) {
    if (CommonTIB) CommonTIB->highlightTextType = (type & 0xFF) ? 1 : 0;
}

QX_API void QX_SetParenthesisCharNumber_XLU(int n) {
    if (CommonTIB) CommonTIB->ParenthesisCharNumber = n < 0 ? 0 : n;
}

QX_API void QX_SetUnitSelectHistoryMode_XLU(int mode) {
    if (CommonLoaded) return;
    UnitHistoryMode = (mode & 0xFF) == 1 ? 1 : 0;
}

QX_API void QX_SetVirtualTagMode_XLU(int) {}
QX_API void QX_SetPhone0Pron_XLU(int) {}
QX_API void QX_SetDecimal0Pron_XLU(int) {}
QX_API void QX_SetDigitsNumber_XLU(int) {}
QX_API void QX_DestroyWindow_XLU(void*) {}

// File access cannot be replaced by the host.
QX_API int QX_SetSpeechDbIoFunctions_XLU(void*, void*, void*, void*) { return 0; }

// The engine is initialised by loading a speaker.
QX_API int QX_INIT_XLU(void) { return -1; }

}  // extern "C"
