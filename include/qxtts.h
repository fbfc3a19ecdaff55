/*
 * qxtts: text-to-speech engine for Brazilian Portuguese.
 *
 * The host loads one or more speakers from a data path, hands the engine
 * Windows-1252 text (optionally with markup) and receives 16-bit mono speech
 * at 22050 Hz, either frame by frame into a caller buffer or as a whole file,
 * or the linguistic analysis of the text instead.
 *
 * Every function here is safe to call from C and C++. The engine creates no
 * threads; each call runs on the calling thread.
 */
#ifndef QXTTS_H
#define QXTTS_H

#include <stdint.h>

#if defined(__GNUC__) || defined(__clang__)
#define QX_API __attribute__((visibility("default")))
#else
#define QX_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------ */
/* Version words: 3.12.5.0                                                   */
/* ------------------------------------------------------------------------ */
QX_API extern const int32_t QX_gVersionFirst_XLU;
QX_API extern const int32_t QX_gVersionSecond_XLU;
QX_API extern const int32_t QX_gVersionThird_XLU;
QX_API extern const int32_t QX_gVersionFourth_XLU;

/* ------------------------------------------------------------------------ */
/* Sync information: word and phone timing of the audio handed out.          */
/* ------------------------------------------------------------------------ */
typedef struct SyncPhoneItem {
    int32_t samples;     /* samples output for this phone */
    int16_t phoneId;     /* sync phone id */
    int16_t phoneIdCopy; /* same value as phoneId */
    int16_t viseme;      /* 0-21 */
} SyncPhoneItem;

typedef struct SyncWordEntry {
    int16_t itemCount;      /* phone items in use, at most itemsPerEntry */
    SyncPhoneItem* items;   /* itemsPerEntry items */
    int32_t wordSamples;    /* samples output for the word so far */
    int32_t textStart;      /* first position of the word in the caller's text */
    int32_t textEnd;        /* last position of the word in the caller's text */
    int32_t sentenceTextStart;
    int32_t sentenceTextEnd;
    int32_t sentenceWordCount;
    int32_t wordIndex; /* index of the word in its sentence */
} SyncWordEntry;

typedef struct SyncInfo_New {
    SyncWordEntry* entries; /* capacity entries, used as a ring */
    int32_t capacity;       /* 600 */
    int32_t itemsPerEntry;  /* 65 */
    int32_t writeIndex;     /* next entry the engine fills */
    /* start of the last frame delivered */
    int32_t frameFirstSample;
    int32_t frameFirstEntry;
    int32_t frameFirstWordOffset;
    int32_t frameFirstItem;
    int32_t frameFirstItemOffset;
    /* end of the last frame delivered */
    int32_t frameLastSample;
    int32_t frameLastEntry;
    int32_t frameLastWordOffset;
    int32_t frameLastItem;
    int32_t frameLastItemOffset;
} SyncInfo_New;

typedef struct SyncInternalItem {
    int16_t phoneCode;
    uint8_t stressMark; /* '0', '1' or '2' */
} SyncInternalItem;

typedef struct SyncInternalEntry {
    SyncInternalItem* items; /* itemsPerEntry items */
    uint8_t boundaryType;
} SyncInternalEntry;

typedef struct SyncInfo_Internal {
    SyncInternalEntry* entries; /* capacity entries */
    int32_t capacity;           /* 600 */
    int32_t itemsPerEntry;      /* 65 */
    int32_t count;
} SyncInfo_Internal;

/* Marks of the markup, reported with the frames that reach them. */
typedef struct MarkRecord {
    int32_t outputPosition; /* sample position from the start of the request */
    int32_t frameOffset;    /* sample offset in the frame that reported it */
    int32_t textPosition;   /* position in the caller's text */
    char name[512];
    uint8_t status;
} MarkRecord;

typedef struct MarkList {
    int32_t count;
    MarkRecord* records;
    int32_t firstPending; /* marks reported with the current frame, -1 none */
    int32_t lastPending;
} MarkList;

/* CSV line parser of the user-dictionary format. */
typedef struct CsvParser CsvParser;

/* ------------------------------------------------------------------------ */
/* Load, unload and information                                              */
/* ------------------------------------------------------------------------ */
/* Load codes: 0 loaded, 1 another data path is in use for this loaded speaker,
 * 2 out of memory, 3 tagger, 4 phrase-break tree, 6 distance table,
 * 7 unit index, 8 prosody trees, 9 speech data file, 10 pitch-mark file. */
QX_API int QX_LOADTTS_XLU(void* handle, int speaker, const char* dataPath, int extra);
QX_API int QX_LOADTTS_EXT_XLU(void* handle, int speaker, const char* dataPath, int v1, int v2, int v3,
                              int v4, int v5);
QX_API int QX_LOADTTS_EMB_XLU(void* handle, int speaker, const char* containerPath, int v1, int v2,
                              int v3, int v4, int v5);
QX_API int QX_LOADTTS_COMMON(void* handle, int speaker, const char* dataPath, const char* containerName,
                             int v1, int v2, int v3, int v4, int v5);
QX_API int QX_UNLOADTTS_XLU(int speaker, int reserved);
QX_API int QX_UNLOADTTS_EXT_XLU(int speaker, int reserved);

QX_API int QX_GetTTSInfo_XLU(int request, int argument, void* out, int outSize);
QX_API char* QX_GetDefVersion_XLU(void);
QX_API int QX_GetDBSize_XLU(int* size, int speaker);
QX_API char* QX_GetSpeakerName_XLU(int speaker);
QX_API int QX_SpeakersInfo_XLU(int speaker, char* directory, char* path);
QX_API char* QX_GetPathKey_XLU(int speaker);

/* ------------------------------------------------------------------------ */
/* Synthesis to a buffer                                                     */
/* ------------------------------------------------------------------------ */
/* format: 0 16-bit PCM (8268-byte frames), 1 A-law, 2 mu-law (4134),
 * 3 4-bit ADPCM (2067). flag: 0 start, 1 next frame, >1 abort, <0 frame size.
 * Negative pitch, speed, volume, pause or comma pause: not set by the request.
 * threadId 0 or 1 names a request; its calls come from one host thread, except
 * the abort, which may come from any thread. An abort made while a call of that
 * thread id runs on another thread returns 1 with length 0 at once; the running
 * call then ends the request at its next chunk and returns 1 with length 0. Any
 * other call of a thread id made while one runs waits until it has returned, so a
 * start right after such an abort succeeds. */
QX_API int QX_TextToBuffer_XLU(int format, const char* text, void* out, int* length, int flag, int threadId,
                               int speaker, int pitch, int speed, int volume, int pause, int dictIndex,
                               int textType);
QX_API int QX_TextToBufferExt_XLU(int format, const char* text, void* out, int* length, int flag,
                                  int threadId, int speaker, int pitch, int speed, int volume, int pause,
                                  int commaPause, int dictIndex, int textType);
QX_API int QX_TextToBufferEX_XLU(int format, const char* text, void* out, int* length, int flag,
                                 int threadId, int speaker, SyncInfo_New** sync, MarkList** marks,
                                 int pitch, int speed, int volume, int pause, int dictIndex, int textType);

/* ------------------------------------------------------------------------ */
/* Synthesis to a file                                                       */
/* ------------------------------------------------------------------------ */
QX_API int QX_TextToFile_XLU(int format, const char* text, const char* fileName, int speaker, int pitch,
                             int speed, int volume, int pause, int dictIndex, int textType);
QX_API int QX_TextToFileExt_XLU(int format, const char* text, const char* fileName, int speaker, int pitch,
                                int speed, int volume, int pause, int commaPause, int dictIndex,
                                int textType);

/* ------------------------------------------------------------------------ */
/* Analysis and diagnostic outputs                                           */
/* ------------------------------------------------------------------------ */
/* Phonemes and transcriptions use the lowest-numbered loaded speaker.
 * QX_TextToPhonemeExt_XLU writes the phones of every sentence: notation 1 IPA as
 * hexadecimal character references, 2 IPA as decimal code points each followed by
 * ";", any other value SAMPA; stressOption 1 puts the primary-stress sign before each
 * stressed syllable, syllableOption 1 the syllable separator between the syllables
 * of a word. Words are separated by a blank ("32;" in IPA decimal), phrases by a
 * blank, and every sentence ends with "\n". QX_TextToPhoneme_XLU is the same with
 * both options 0. QX_TextToTranscription_XLU writes three lines per sentence: the
 * normalised words, their phone names, and each word's
 * pitch/speed/volume/pause/first/last text position.
 *
 * Length protocol: call once with bufferMode 0 (out may be NULL); *length receives
 * the bytes the result needs, its terminating zero included. Then provide a buffer
 * of that many bytes and call again with bufferMode 1 and the same text and
 * settings: exactly that many bytes are written. On a bufferMode 1 call a positive
 * *length is taken as the size of out: nothing is written past it, and a result
 * that does not fit is cut and terminated within it, *length receives the size
 * needed and the call returns -5. A *length of 0 or less on entry trusts the buffer
 * to be as large as a bufferMode 0 call reported.
 * Results: 1 done; -2 no free channel; -3 text NULL or not preparable; -4 empty
 * text; -5 length NULL, bufferMode 1 without out, or out too small; -6 no speaker
 * loaded. After a failure *length is 0, except for out too small (the size needed)
 * and length NULL.
 *
 * QX_VerifyTTS_XLU: 1 when the text holds a sentence with words; -2 text NULL, no
 * free channel, or text not preparable; -3 empty text; -4 speaker not loaded; -5 no
 * sentence with words. */
QX_API int QX_TextToPhonemeExt_XLU(const char* text, char* out, int* length, int bufferMode,
                                   int stressOption, int syllableOption, int r1, int r2, int r3, int r4,
                                   int dictIndex, int notation);
QX_API int QX_TextToPhoneme_XLU(const char* text, char* out, int* length, int bufferMode, int r1, int r2,
                                int r3, int r4, int dictIndex, int notation);
QX_API int QX_TextToTranscription_XLU(const char* text, char* out, int* length, int bufferMode, int pitch,
                                      int speed, int volume, int pause, int dictIndex, int textType);
QX_API int QX_VerifyTTS_XLU(const char* text, int speaker, int dictIndex, int textType);
/* Outputs for voice makers. Each returns 1 on success; -5 the speaker is not
 * loaded, -3 no text (or its preparation failed), -4 empty text, -2 no free
 * channel, -6 an output file cannot be opened, written or closed. Output files are
 * opened only after those checks, so a failing call leaves an existing file as it
 * was.
 * QX_TextToCorpus_XLU writes the raw 16-bit little-endian speech of the text to
 * outName. QXDTTS_MakeInfo_XLU writes the units chosen for the text to
 * "<baseName>.bin.dtt" and makes no audio. The lip-sync logs and the text logs of
 * QX_TextToPreprocessInfoFile_XLU create no file. infoType is taken as a signed
 * byte: 0 returns 1 at once; 6 writes the raw 16-bit speech to "test.pcm" in the
 * current working directory, replacing a file of that name. */
QX_API int QX_TextToCorpus_XLU(const char* text, const char* logName, const char* outName, int speaker,
                               int pitch, int speed, int volume, int pause, int dictIndex, int textType);
QX_API int QXDTTS_MakeInfo_XLU(const char* text, const char* baseName, int speaker, int pitch, int speed,
                               int volume, int pause, int dictIndex, int textType);
QX_API int QX_TextToLipSyncLog_XLU(const char* text, const char* logName, int speaker, int pitch, int speed,
                                   int volume, int pause, int dictIndex, int textType);
QX_API int QX_TextToSampaLipSyncLog_XLU(const char* text, const char* logName, int unused, int speaker,
                                        int pitch, int speed, int volume, int pause, int dictIndex,
                                        int textType);
QX_API int QX_TextToPreprocessInfoFile_XLU(const char* text, const char* outName, int infoType, int speaker,
                                           int pitch, int speed, int volume, int pause, int dictIndex,
                                           int textType);

/* ------------------------------------------------------------------------ */
/* Voice settings                                                            */
/* ------------------------------------------------------------------------ */
QX_API void QX_SetPitchSpeedVolumePause_XLU(int pitch, int speed, int volume, int pause, int speaker);
QX_API int QX_GetPitchSpeedVolumePause_XLU(int* pitch, int* speed, int* volume, int* pause, int speaker);
QX_API void QX_SetCommaPause_XLU(int ms, int speaker);
QX_API int QX_GetCommaPause_XLU(int* ms, int speaker);
QX_API void QX_SetEmphasisFactor_XLU(int factor, int speaker);
QX_API void QX_SetTextTypeForHighlight_XLU(int type);
QX_API void QX_SetParenthesisCharNumber_XLU(int n);
QX_API void QX_SetUnitSelectHistoryMode_XLU(int mode);
QX_API void QX_SetVirtualTagMode_XLU(int mode);
QX_API void QX_SetPhone0Pron_XLU(int mode);
QX_API void QX_SetDecimal0Pron_XLU(int mode);
QX_API void QX_SetDigitsNumber_XLU(int count);
QX_API void QX_DestroyWindow_XLU(void* window);
QX_API int QX_SetSpeechDbIoFunctions_XLU(void* openFn, void* readFn, void* seekFn, void* closeFn);
QX_API int QX_INIT_XLU(void);

/* ------------------------------------------------------------------------ */
/* Sync-information records                                                  */
/* ------------------------------------------------------------------------ */
QX_API SyncInfo_New* QX_AllocSyncInfo_New_XLU(void);
QX_API void QX_InitSyncInfo_New_XLU(SyncInfo_New* record);
QX_API void QX_CopySyncInfo_New_XLU(SyncInfo_New* destination, const SyncInfo_New* source);
QX_API void QX_FreeSyncInfo_New_XLU(SyncInfo_New* record);
QX_API SyncInfo_Internal* QX_AllocSyncInfo_Internal_XLU(void);
QX_API void QX_InitSyncInfo_Internal_XLU(SyncInfo_Internal* record);
QX_API void QX_FreeSyncInfo_Internal_XLU(SyncInfo_Internal* record);

/* ------------------------------------------------------------------------ */
/* User dictionaries                                                         */
/* ------------------------------------------------------------------------ */
QX_API int QX_LOAD_UserDict_XLU(int slot, const char* path);
QX_API int QX_LOAD_UserDict_EXT_XLU(int slot, const char* path, const char* buffer, int length);
QX_API int QX_UNLOAD_UserDict_XLU(int slot);
QX_API int QX_UNLOAD_UserDict_EXT_XLU(int slot);
QX_API int QX_GetUserDictLimit_XLU(int kind);
QX_API char* QX_GetDefUserDictRelativeName_XLU(void);
QX_API char* QX_GetDefUserDictAbsoluteName_XLU(void);
/* The substitution check trims blanks at both ends of text in place. */
QX_API int QX_CheckUserDict_Substitution_XLU(char* text);
QX_API int QX_CheckUserDict_TargetPhon_XLU(const char* text);
QX_API int QX_CheckUserDict_TargetNorm_XLU(const char* text);
QX_API int QX_CheckUserDict_SourceNorm_XLU(const char* text);

/* ------------------------------------------------------------------------ */
/* CSV parser                                                                */
/* ------------------------------------------------------------------------ */
QX_API CsvParser* QX_CsvParser_Init_XLU(void);
QX_API void QX_CsvParser_Exit_XLU(CsvParser* parser);
/* mode 1 parses line in place (line is changed); any other mode parses a copy. */
QX_API int QX_CsvParser_Parsing_XLU(CsvParser* parser, char* line, int mode);
QX_API int QX_CsvParser_GetNfields_XLU(CsvParser* parser);
QX_API char* QX_CsvParser_GetField_XLU(CsvParser* parser, int index);
QX_API int QX_CsvParser_MakeCsv_XLU(char** fields, int count, char* out, int size);
QX_API int QX_CsvParser_IsCsv_XLU(const char* text, int minimum, int length);

#ifdef __cplusplus
}
#endif

#endif /* QXTTS_H */
