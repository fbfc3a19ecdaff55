// The outputs for the makers of voices and of the engine: the unit dump ".bin.dtt",
// the corpus sample file, the two lip-sync timing logs and the preprocessing
// information. Each call owns one channel from its checks to its return.
//
// Output files are opened only once the channel exists and the text is prepared, so
// a call that fails before its output leaves an existing file as it was. Every write
// and the close of an output file are checked: a failure returns the file code -6,
// with the file closed and the channel freed.
#include <cstring>

#include "engine/diagnostic_logs.h"
#include "engine/records.h"
#include "engine/request_start.h"
#include "engine/sample_coders.h"
#include "engine/sentence_driver.h"
#include "engine/speaker_table.h"
#include "qxtts.h"
#include "runtime/db_file.h"
#include "runtime/memory.h"
#include "runtime/text.h"

namespace {

enum DiagnosticResult {
    kDiagnosticDone = 1,
    kNoChannel = -2,
    kNoText = -3,
    kEmptyText = -4,
    kSpeakerNotLoaded = -5,
    kFileError = -6,
};

// The unit dump's header: the magic text with its zero byte, then a line feed.
constexpr char kUnitDumpMagic[] = "QXDTTS BINARY";
static_assert(sizeof kUnitDumpMagic == 14, "the magic is 13 letters and its zero byte");
constexpr uint8_t kUnitDumpLineFeed = 0x0A;
constexpr const char* kPreprocessSampleFile = "test.pcm";
// Text logs of preprocessing information type 4.
constexpr int kMaxTextLogs = 4;

// A request of one of these outputs: its speaker and its channel.
struct Request {
    TIB_fixed* speaker = nullptr;
    TIB_variable* channel = nullptr;
    bool corpus = false;
};

// The checks every output makes, then the channel with the request's values and
// the prepared text. The comma pause stays the speaker's.
int Start(Request& r, const char* text, int speaker, int dictIndex, int pitch, int speed, int volume, int pause,
          int textType) {
    r.speaker = SpeakerSlot(ClampSpeaker(speaker));
    if (!r.speaker) return kSpeakerNotLoaded;
    if (!text) return kNoText;
    if (!*text) return kEmptyText;
    RequestSettings settings{pitch, speed, volume, pause, -1, false, textType};
    settings.corpusSync = r.corpus;
    const int started = StartRequestChannel(r.speaker, speaker, dictIndex, settings, text, &r.channel);
    return started == kRequestStarted ? kDiagnosticDone : started == kNoChannelForRequest ? kNoChannel : kNoText;
}

void Finish(Request& r) {
    TIB_variable* c = r.channel;
    if (!c) return;
    FreeLengthSyncLog(c->lengthSyncLog);
    c->lengthSyncLog = nullptr;
    c->diagnosticLog = nullptr;
    c->waveform.unitDumpFile = nullptr;
    c->waveform.unitDumpText = nullptr;
    DestroyVariableTIBWithSync(c, r.corpus ? 1 : 0);
    r.channel = nullptr;
}

// base followed by suffix, allocated; NULL for no base.
char* JoinName(const char* base, const char* suffix) {
    if (!base) return nullptr;
    const size_t a = std::strlen(base), b = std::strlen(suffix);
    auto* name = static_cast<char*>(Mem_Alloc(a + b + 1));
    std::memcpy(name, base, a);
    std::memcpy(name + a, suffix, b + 1);
    return name;
}

DbFile* OpenJoined(const char* base, const char* suffix, bool textLog) {
    char* name = JoinName(base, suffix);
    DbFile* file = textLog ? OpenTextLog(name ? name : "", "wt") : OpenPlainFile(name, "wb");
    Mem_Free(name);
    return file;
}

// An output file whose writes are all checked: once one falls short, ok stays false.
struct OutputFile {
    DbFile* file = nullptr;
    bool ok = true;
    void Write(const void* bytes, int n) {
        if (ok && n > 0 && WritePlainFile(bytes, 1, n, file) != n) ok = false;
    }
    // Closes the file; true when every write and the close succeeded.
    bool Close() {
        const bool closed = ClosePlainFile(file) == 0;
        file = nullptr;
        return ok && closed;
    }
};

// Appends the chunk's samples as 16-bit little-endian PCM.
void WriteSamples(OutputFile& out, TIB_variable* c, const int16_t* chunk, int bytes) {
    uint8_t* converted = c->pOutputQueue->next->data;
    const int n = EncodeSamples(SampleCoding::kPcm16, chunk, bytes / 2, converted, &c->adpcm);
    out.Write(converted, n);
}

int16_t* ChunkBuffer(TIB_variable* c) { return reinterpret_cast<int16_t*>(c->pOutputQueue->data); }

// The header of the unit dump: magic, line feed, the low byte of the speaker's
// data-file count and every data-file name with its zero byte.
void WriteUnitDumpHeader(OutputFile& out, const TIB_fixed* speaker) {
    const UnitIndex& index = speaker->unitIndex;
    const int count = index.dataFileNames && index.dataFileCount > 0 ? index.dataFileCount : 0;
    uint8_t head[sizeof kUnitDumpMagic + 2];
    std::memcpy(head, kUnitDumpMagic, sizeof kUnitDumpMagic);
    head[sizeof kUnitDumpMagic] = kUnitDumpLineFeed;
    head[sizeof kUnitDumpMagic + 1] = static_cast<uint8_t>(count & 0xFF);
    out.Write(head, sizeof head);
    for (int i = 0; i < count; ++i) {
        const char* name = index.dataFileNames[i] ? index.dataFileNames[i] : "";
        out.Write(name, static_cast<int>(std::strlen(name)) + 1);
    }
}

int MakeUnitDump(const char* text, const char* baseName, int speaker, int pitch, int speed, int volume, int pause,
                 int dictIndex, int textType) {
    Request r;
    const int started = Start(r, text, speaker, dictIndex, pitch, speed, volume, pause, textType);
    if (started != kDiagnosticDone) return started;
    TIB_variable* c = r.channel;
    OutputFile out;
    out.file = OpenJoined(baseName, ".bin.dtt", false);
    if (!out.file) {
        Finish(r);
        return kFileError;
    }
    DbFile* companion = OpenJoined(baseName, ".asc.dtt", true);
    WriteUnitDumpHeader(out, r.speaker);
    // In unit-dump mode the back end makes no audio: each phrase's unit list is
    // appended to the dump as it is built.
    c->waveform.unitDumpFlag = 1;
    c->waveform.unitDumpFailed = out.ok ? 0 : 1;
    c->waveform.unitDumpFile = out.file;
    c->waveform.unitDumpText = companion;
    if (out.ok) {
        BeginTextProcess(r.speaker, c, c->preparedText);
        while (!c->textDone && !c->waveform.unitDumpFailed && SynthesizeChunk(r.speaker, c, ChunkBuffer(c)) > 0) {
        }
    }
    if (c->waveform.unitDumpFailed) out.ok = false;
    c->waveform.unitDumpFile = nullptr;
    c->waveform.unitDumpText = nullptr;
    const bool written = out.Close();
    CloseTextLog(companion);
    Finish(r);
    return written ? kDiagnosticDone : kFileError;
}

int MakeCorpus(const char* text, const char* logName, const char* outName, int speaker, int pitch, int speed,
               int volume, int pause, int dictIndex, int textType) {
    Request r;
    r.corpus = true;
    const int started = Start(r, text, speaker, dictIndex, pitch, speed, volume, pause, textType);
    if (started != kDiagnosticDone) return started;
    TIB_variable* c = r.channel;
    OutputFile out;
    out.file = OpenPlainFile(outName, "wb");
    if (!out.file) {
        Finish(r);
        return kFileError;
    }
    c->lengthSyncLog = CreateLengthSyncLog(logName, ClampSpeaker(speaker));
    BeginTextProcess(r.speaker, c, c->preparedText);
    int16_t* chunk = ChunkBuffer(c);
    while (!c->textDone && out.ok) {
        const int bytes = SynthesizeChunk(r.speaker, c, chunk);
        if (bytes <= 0) break;
        WriteCorpusLog(c, text);
        WriteSamples(out, c, chunk, bytes);
    }
    const bool written = out.Close();
    Finish(r);
    return written ? kDiagnosticDone : kFileError;
}

// Synthesises the whole text for its timing log; the audio is discarded.
int MakeLipSyncLog(void (*step)(TIB_variable*, const char*), const char* text, const char* logName, int speaker,
                   int pitch, int speed, int volume, int pause, int dictIndex, int textType) {
    Request r;
    const int started = Start(r, text, speaker, dictIndex, pitch, speed, volume, pause, textType);
    if (started != kDiagnosticDone) return started;
    TIB_variable* c = r.channel;
    c->lengthSyncLog = CreateLengthSyncLog(logName, ClampSpeaker(speaker));
    BeginTextProcess(r.speaker, c, c->preparedText);
    while (!c->textDone && SynthesizeChunk(r.speaker, c, ChunkBuffer(c)) > 0) step(c, text);
    Finish(r);
    return kDiagnosticDone;
}

// How far each preprocessing-information type takes the text, and how many text
// logs it opens. Types from 13 up and negative types run the whole synthesis.
struct InfoType {
    uint8_t processingDepth;
    int textLogs;
};
InfoType InfoTypeOf(int type) {
    switch (type) {
        case 1:
            return {1, 1};
        case 2:
            return {0, 1};
        case 4:
            return {2, kMaxTextLogs};
        case 3:
        case 5:
        case 7:
        case 10:
        case 11:
        case 12:
            return {2, 1};
        case 9:
            return {3, 1};
        default:  // 6, 8, 13 and more, negative
            return {4, 1};
    }
}

int MakePreprocessInfo(const char* text, const char* outName, int infoType, int speaker, int pitch, int speed,
                       int volume, int pause, int dictIndex, int textType) {
    // The type is a signed byte.
    const int type = static_cast<int8_t>(infoType);
    if (type == 0) return kDiagnosticDone;
    Request r;
    const int started = Start(r, text, speaker, dictIndex, pitch, speed, volume, pause, textType);
    if (started != kDiagnosticDone) return started;
    TIB_variable* c = r.channel;
    const InfoType info = InfoTypeOf(type);
    c->diagOutputType = static_cast<uint8_t>(type);
    c->processingDepth = info.processingDepth;

    DbFile* logs[kMaxTextLogs] = {};
    const char* name = outName ? outName : "";
    if (info.textLogs == 1) {
        logs[0] = OpenTextLog(name, "wt");
    } else {
        const size_t size = std::strlen(name) + 16;
        auto* numbered = static_cast<char*>(Mem_Alloc(size));
        for (int i = 0; i < info.textLogs; ++i) {
            Str_Format(numbered, size, "%s.%d", name, i);
            logs[i] = OpenTextLog(numbered, "wt");
        }
        Mem_Free(numbered);
    }
    c->diagnosticLog = logs[0];
    auto closeLogs = [&logs]() {
        for (DbFile*& log : logs) {
            CloseTextLog(log);
            log = nullptr;
        }
    };

    // Type 6 keeps the speech of the text, in the current working directory.
    OutputFile out;
    if (type == 6) {
        out.file = OpenPlainFile(kPreprocessSampleFile, "wb");
        if (!out.file) {
            closeLogs();
            Finish(r);
            return kFileError;
        }
    }
    BeginTextProcess(r.speaker, c, c->preparedText);
    int16_t* chunk = ChunkBuffer(c);
    while (!c->textDone && out.ok) {
        const int bytes = SynthesizeChunk(r.speaker, c, chunk);
        if (bytes < 1) break;
        WriteLengthSyncLog(c, text);
        if (out.file) WriteSamples(out, c, chunk, bytes);
    }
    const bool written = !out.file || out.Close();
    closeLogs();
    Finish(r);
    return written ? kDiagnosticDone : kFileError;
}

}  // namespace

extern "C" {

QX_API int QXDTTS_MakeInfo_XLU(const char* text, const char* baseName, int speaker, int pitch, int speed, int volume,
                               int pause, int dictIndex, int textType) {
    return MakeUnitDump(text, baseName, speaker, pitch, speed, volume, pause, dictIndex, textType);
}

QX_API int QX_TextToCorpus_XLU(const char* text, const char* logName, const char* outName, int speaker, int pitch,
                               int speed, int volume, int pause, int dictIndex, int textType) {
    return MakeCorpus(text, logName, outName, speaker, pitch, speed, volume, pause, dictIndex, textType);
}

QX_API int QX_TextToLipSyncLog_XLU(const char* text, const char* logName, int speaker, int pitch, int speed,
                                   int volume, int pause, int dictIndex, int textType) {
    return MakeLipSyncLog(WriteLengthSyncLog, text, logName, speaker, pitch, speed, volume, pause, dictIndex,
                          textType);
}

QX_API int QX_TextToSampaLipSyncLog_XLU(const char* text, const char* logName, int, int speaker, int pitch, int speed,
                                        int volume, int pause, int dictIndex, int textType) {
    return MakeLipSyncLog(WriteSampaLipSyncLog, text, logName, speaker, pitch, speed, volume, pause, dictIndex,
                          textType);
}

QX_API int QX_TextToPreprocessInfoFile_XLU(const char* text, const char* outName, int infoType, int speaker, int pitch,
                                           int speed, int volume, int pause, int dictIndex, int textType) {
    return MakePreprocessInfo(text, outName, infoType, speaker, pitch, speed, volume, pause, dictIndex, textType);
}

}  // extern "C"
