// The start shared by every request export: a channel for the request, its
// settings, and the prepared text.
#pragma once

struct TIB_fixed;
struct TIB_variable;

struct RequestSettings {
    int pitch, speed, volume, pause;
    int commaPause;  // applied only when setComma is true
    bool setComma;
    int textType;
    // The channel also fills a SyncInfo_Internal record (the corpus output).
    bool corpusSync = false;
};

enum RequestStart { kRequestStarted = 1, kNoChannelForRequest = -2, kTextNotPrepared = -3 };

// Creates the channel, applies the settings and prepares the text (kept in the
// channel's preparedText). kTextNotPrepared frees the channel again. A channel made
// with corpusSync is freed with DestroyVariableTIBWithSync(channel, 1).
int StartRequestChannel(TIB_fixed* speaker, int speakerNumber, int dictIndex, const RequestSettings& settings,
                        const char* text, TIB_variable** out);
