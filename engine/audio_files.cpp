// Whole texts written as raw, WAVE or Sun AU audio files.
#include <cstring>

#include "engine/audio_headers.h"
#include "engine/records.h"
#include "engine/request_start.h"
#include "engine/sample_coders.h"
#include "engine/sentence_driver.h"
#include "engine/speaker_table.h"
#include "qxtts.h"
#include "runtime/db_file.h"

namespace {

// kNoText also covers a text that could not be prepared, and kFileError covers opening, writing
// and closing alike.
enum FileResult {
    kFileWritten = 1,
    kBadFormat = -1,
    kNoChannel = -2,
    kNoText = -3,
    kEmptyText = -4,
    kSpeakerNotLoaded = -5,
    kFileError = -6,
};

enum class Container { kRaw, kWave, kAu };

// One row of the format table: the wrapper around the samples and how they are coded. waveCode is
// read only for kWave and stays 0 elsewhere.
struct FileFormat {
    Container container;
    SampleCoding coding;
    int waveCode;
};

// By format number; format 6 is refused.
constexpr FileFormat kFileFormats[] = {
    {Container::kRaw, SampleCoding::kPcm16, 0},        {Container::kRaw, SampleCoding::kAlaw, 0},
    {Container::kRaw, SampleCoding::kUlaw, 0},         {Container::kRaw, SampleCoding::kAdpcm, 0},
    {Container::kWave, SampleCoding::kPcm16, kWavePcm16}, {Container::kWave, SampleCoding::kPcm8, kWavePcm8},
    {Container::kRaw, SampleCoding::kPcm16, 0},        {Container::kWave, SampleCoding::kAlaw, kWaveAlaw},
    {Container::kWave, SampleCoding::kUlaw, kWaveUlaw}, {Container::kAu, SampleCoding::kUlaw, 0},
};

// Writes the header at the start of the file and leaves the position just behind it. For raw
// output bytes stays 0, so the file is not touched and the call succeeds.
bool WriteHeader(DbFile* file, const FileFormat& f, uint32_t dataBytes, uint32_t samples) {
    uint8_t header[kWaveHeaderMaxBytes];
    int bytes = 0;
    if (f.container == Container::kWave) {
        bytes = BuildWaveHeader(f.waveCode, dataBytes, samples, header);
    } else if (f.container == Container::kAu) {
        BuildAuHeader(dataBytes, header);
        bytes = kAuHeaderBytes;
    }
    return bytes == 0 || (SeekPlainFile(file, 0, SEEK_SET) == 0 && WritePlainFile(header, 1, bytes, file) == bytes);
}

// Runs the whole text into the open file; false when a write failed.
bool WriteSpeech(TIB_fixed* speaker, TIB_variable* c, DbFile* file, const FileFormat& f) {
    uint32_t dataBytes = 0, samples = 0;
    // Reserves the header's space, since the sizes are known only once the whole text has been
    // spoken. The samples then follow directly behind it.
    if (!WriteHeader(file, f, 0, 0)) return false;
    ResetAdpcm(&c->adpcm);
    // Two neighbouring buffers of the channel's output queue serve as work space: one takes the
    // 16-bit samples, the next their encoded form.
    auto* chunk = reinterpret_cast<int16_t*>(c->pOutputQueue->data);
    uint8_t* converted = c->pOutputQueue->next->data;
    while (!c->textDone) {
        int bytes = SynthesizeChunk(speaker, c, chunk);
        if (bytes <= 0) break;
        int n = bytes / 2;
        int out = EncodeSamples(f.coding, chunk, n, converted, &c->adpcm);
        // A chunk may encode to no bytes, which is not an error; only a short write is.
        if (out > 0 && WritePlainFile(converted, 1, out, file) != out) return false;
        dataBytes += static_cast<uint32_t>(out);
        // Samples are counted before encoding, two bytes each, so a chunk of 400 bytes adds 200
        // here whatever dataBytes gains.
        samples += static_cast<uint32_t>(n);
    }
    // The coder's held-back sample closes the stream.
    if (f.coding == SampleCoding::kAdpcm) {
        int out = FlushAdpcm4Bit(converted, &c->adpcm);
        if (out > 0 && WritePlainFile(converted, 1, out, file) != out) return false;
        dataBytes += static_cast<uint32_t>(out);
    }
    // Goes back over the reserved header with the final totals, so it must come after the last
    // data write, including the coder's flush.
    return WriteHeader(file, f, dataBytes, samples);
}

// Checks the arguments, prepares a channel, writes the file and frees the channel again. Once the
// channel has started, each way out destroys it, and a file that failed midway is not removed
// here.
int FileRequest(int format, const char* text, const char* fileName, int speakerNumber, int pitch, int speed,
                int volume, int pause, int commaPause, int dictIndex, int textType) {
    // Must precede the table lookup below, because format is used there as an index. The row for 6
    // exists only to keep the later rows in place.
    if (format < 0 || format > 9 || format == 6) return kBadFormat;
    TIB_fixed* speaker = SpeakerSlot(ClampSpeaker(speakerNumber));
    if (!speaker) return kSpeakerNotLoaded;
    if (!text) return kNoText;
    if (!*text) return kEmptyText;
    const FileFormat& f = kFileFormats[format];
    // The text is prepared before the file is opened, so a failing call leaves an
    // existing file untouched.
    TIB_variable* c = nullptr;
    // The true makes the comma pause part of the settings, whichever export was called.
    const RequestSettings settings{pitch, speed, volume, pause, commaPause, true, textType};
    int started = StartRequestChannel(speaker, speakerNumber, dictIndex, settings, text, &c);
    if (started == kNoChannelForRequest) return kNoChannel;
    if (started == kTextNotPrepared) return kNoText;
    // Both modes empty an existing file, so from here on its old content is lost.
    DbFile* file = OpenPlainFile(fileName, f.container == Container::kWave ? "wb+" : "wb");
    if (!file) {
        DestroyVariableTIB(c);
        return kFileError;
    }
    // Has to run before WriteSpeech, whose loop pulls chunks from the text begun here until
    // textDone is set.
    BeginTextProcess(speaker, c, c->preparedText);
    bool written = WriteSpeech(speaker, c, file, f);
    // Closed in a statement of its own so that the file is closed even after a failed write, and a
    // failure while closing still turns the result into kFileError.
    bool closed = ClosePlainFile(file) == 0;
    DestroyVariableTIB(c);
    return written && closed ? kFileWritten : kFileError;
}

}  // namespace

extern "C" {

// Same request as the Ext export, with -1 handed on in place of a comma pause chosen by the
// caller.
QX_API int QX_TextToFile_XLU(int format, const char* text, const char* fileName, int speaker, int pitch, int speed,
                             int volume, int pause, int dictIndex, int textType) {
    return FileRequest(format, text, fileName, speaker, pitch, speed, volume, pause, -1, dictIndex, textType);
}

QX_API int QX_TextToFileExt_XLU(int format, const char* text, const char* fileName, int speaker, int pitch, int speed,
                                int volume, int pause, int commaPause, int dictIndex, int textType) {
    return FileRequest(format, text, fileName, speaker, pitch, speed, volume, pause, commaPause, dictIndex,
                       textType);
}

}  // extern "C"
