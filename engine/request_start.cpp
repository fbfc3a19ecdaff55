/*
 * Turns settings and text into a channel ready for processing, undoing the creation if the text
 * cannot be prepared.
 */
#include "engine/request_start.h"

#include "engine/pipeline_stages.h"
#include "engine/records.h"
#include "engine/speaker_table.h"
#include "engine/voice_settings.h"

// out is written only on success; after a failure the caller's pointer keeps its old value and
// there is no channel to free.
int StartRequestChannel(TIB_fixed* speaker, int speakerNumber, int dictIndex, const RequestSettings& s,
                        const char* text, TIB_variable** out) {
    int16_t status = 0;
    const int sync = s.corpusSync ? 1 : 0;
    TIB_variable* channel = CreateVariableTIBWithSync(&status, dictIndex, ClampSpeaker(speakerNumber), sync);
    if (!channel) return kNoChannelForRequest;
    if (s.setComma) SetChannelCommaPause(speaker, channel, s.commaPause);
    SetChannelProsody(speaker, channel, s.pitch, s.speed, s.volume, s.pause, s.textType);
    channel->preparedText = Stages().initialTextProcess(channel, text, 0, 0);
    if (!channel->preparedText) {
        DestroyVariableTIBWithSync(channel, sync);
        return kTextNotPrepared;
    }
    *out = channel;
    return kRequestStarted;
}
