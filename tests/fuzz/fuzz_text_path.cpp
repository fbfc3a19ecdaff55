// Text of any bytes through the whole text path of a request: the channel start with
// the request's settings, the input preparation and markup, the sentence driver at
// every processing depth and the back end, on the test data set and, when its
// container is found, the demo voice; and the same text through the buffer exports
// (with and without sync information, aborted at a chosen frame) and the file export.
//
// Input: six bytes of choices, then the text (cut at kMaxTextBytes).
//   byte 0: bits 0-2 the road (see Road), bit 3 the demo voice, bits 4-7 the format,
//           thread id and abort frame of the exports
//   bytes 1-3: request pitch, speed and volume (an index into kSettingValues)
//   byte 4: bit 0 the highlight type, bits 1-4 the parenthesis number, bits 5-7 the
//           speaker's emphasis factor
//   byte 5: bits 0-3 the request pause, bits 4-7 the request comma pause
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/records.h"
#include "engine/request_start.h"
#include "engine/sentence_driver.h"
#include "fuzz/fuzz_harness.h"
#include "qxtts.h"
#include "runtime/db_directory.h"
#include "test_support.h"
#include "waveform_support.h"
#include "writer/file_util.h"
#include "writer/test_voice_data.h"

namespace qxfuzz {

namespace {

constexpr size_t kHeaderBytes = 6;
constexpr size_t kMaxTextBytes = 1200;
constexpr int kSampleRate = 22050;
constexpr int kChunkLimit = 8268;

// Settings at, inside and past their limits; -1 and below mean "not given".
constexpr int kSettingValues[] = {-1, 0, 1, 49, 50, 100, 150, 200, 201, 399, 400, 401, 500, 501, 65535, INT_MAX,
                                  INT_MIN, -2, 75, 250};
constexpr int kSettingCount = static_cast<int>(sizeof kSettingValues / sizeof kSettingValues[0]);
constexpr int kParenthesisValues[] = {1, 0, 2, 3, 5, 10, 50, 100, 1000, INT_MAX, -1, -5, INT_MIN, 4, 20, 1};
constexpr int kEmphasisValues[] = {0, 50, -50, 95, -95, 96, INT_MAX, INT_MIN};
// Pauses are kept below a few seconds: a long pause per sentence of a long text is
// legitimately minutes of silence, which says nothing new and costs the run.
constexpr int kPauseValues[] = {-1, 0, 1, 200, 687, 2000, -2, 3000, -1, 10, 100, 500, 1000, 1500, 2500, INT_MIN};
constexpr int kMaxRequestPauseMs = 3000;

enum class Road { kInternal, kBufferSync, kBuffer, kFile };
// Bits 0-2 of byte 0: the internal entry at depth 4 is taken most often.
constexpr Road kRoads[] = {Road::kInternal, Road::kInternal, Road::kInternal, Road::kBufferSync,
                           Road::kBuffer,   Road::kFile,     Road::kInternal, Road::kBufferSync};
// The processing depth of the internal road by bits 4-6 (road 0 always runs depth 4).
constexpr int kInternalDepths[] = {4, 0, 1, 2, 3, 4, 4, 2};

// A folder holding the test data set's container, written once.
const std::string& TestVoiceDir() {
    static const std::string dir = [] {
        const std::string d = ScratchDir() + "text_path/";
        mkdir(d.c_str(), 0700);
        qxdata::VoiceFiles files;
        if (!qxdata::BuildTestCommonData(qxdata::TestVoiceDataOptions{}, files)) return std::string();
        for (const auto& [name, bytes] : qxtest::SyntheticTestVoice().files) files[name] = bytes;
        return qxtest::WriteVoiceContainer(d, files) ? d : std::string();
    }();
    return dir;
}

bool HasContainer(const std::string& dir) {
    struct stat st;
    return !dir.empty() && stat((dir + "/" + kDefaultContainerName).c_str(), &st) == 0;
}

// The folder of the demo voice's container: $QX_DEMO_VOICE_DIR, else build/demo-data
// under the working directory or the source tree; empty when none holds it.
const std::string& DemoVoiceDir() {
    static const std::string dir = [] {
        std::vector<std::string> candidates;
        if (const char* env = std::getenv("QX_DEMO_VOICE_DIR")) candidates.emplace_back(env);
        candidates.emplace_back("build/demo-data");
#ifdef QX_SOURCE_DIR
        candidates.emplace_back(std::string(QX_SOURCE_DIR) + "/build/demo-data");
#endif
        for (const std::string& c : candidates)
            if (HasContainer(c)) return c + "/";
        return std::string();
    }();
    return dir;
}

// The voice loaded as speaker 0 by this harness; other harnesses unload everything,
// so the slot is checked on every input.
std::string g_loaded;

bool LoadVoice(const std::string& dir) {
    if (g_loaded == dir && SpeakerSlot(0)) return true;
    qxtest::UnloadAll();
    g_loaded.clear();
    if (QX_LOADTTS_XLU(nullptr, 0, dir.c_str(), 0) != 0) return false;
    g_loaded = dir;
    return true;
}

bool ChannelsFree() {
    return !EngineSlotTable[kChannelSlot0] && !EngineSlotTable[kChannelSlot0 + 1] && !BufferThreadChannel[0] &&
           !BufferThreadChannel[1];
}

struct Settings {
    int pitch, speed, volume, pause, commaPause;
    int highlight, parenthesis, emphasis;
};

Settings ReadSettings(const uint8_t* h) {
    Settings s;
    s.pitch = kSettingValues[h[1] % kSettingCount];
    s.speed = kSettingValues[h[2] % kSettingCount];
    s.volume = kSettingValues[h[3] % kSettingCount];
    s.highlight = h[4] & 1;
    s.parenthesis = kParenthesisValues[(h[4] >> 1) & 15];
    s.emphasis = kEmphasisValues[h[4] >> 5];
    s.pause = kPauseValues[h[5] & 15];
    s.commaPause = kPauseValues[h[5] >> 4];
    return s;
}

// The most audio a text may give: every byte of text read as a few seconds of
// speech at the slowest speed or as a pause tag's longest pause, each sentence end
// with its pauses, and a second more.
int64_t MaxSamples(size_t textBytes, const Settings& s) {
    const int64_t pause = std::max({s.pause, s.commaPause, kMaxRequestPauseMs});
    const int64_t perByteMs = 5000 + 2 * pause;
    return (static_cast<int64_t>(textBytes) + 1) * perByteMs * kSampleRate / 1000 + kSampleRate;
}

// Every word entry the back end wrote lies inside the text, and a phone item's count
// inside its entry.
bool SyncInsideText(const SyncInfo_New* sync, int32_t textLength) {
    if (!sync) return true;
    if (!sync->entries || sync->capacity != 600 || sync->itemsPerEntry != 65) return false;
    if (sync->writeIndex < 0 || sync->writeIndex >= sync->capacity) return false;
    for (int e = 0; e < sync->capacity; ++e) {
        const SyncWordEntry& w = sync->entries[e];
        if (w.itemCount == 0 && w.wordSamples == 0) continue;
        if (w.itemCount < 0 || w.itemCount > sync->itemsPerEntry || w.wordSamples < 0) return false;
        for (int32_t p : {w.textStart, w.textEnd, w.sentenceTextStart, w.sentenceTextEnd})
            if (p < 0 || p >= textLength) return false;
        if (w.textStart > w.textEnd || w.sentenceTextStart > w.sentenceTextEnd) return false;
        int64_t items = 0;
        for (int k = 0; k < w.itemCount; ++k) {
            if (w.items[k].samples < 0) return false;
            items += w.items[k].samples;
        }
        if (items != w.wordSamples) return false;
    }
    return true;
}

// Marks lie inside the text (a mark at its very end included), their names are ended
// inside the record and the pending range names records of the list.
bool MarksInsideText(const MarkList* marks, int32_t textLength) {
    if (!marks) return true;
    if (marks->count < 0 || (marks->count > 0 && !marks->records)) return false;
    for (int i = 0; i < marks->count; ++i) {
        const MarkRecord& m = marks->records[i];
        if (m.textPosition < 0 || m.textPosition > textLength) return false;
        if (!std::memchr(m.name, 0, sizeof m.name)) return false;
    }
    if (marks->firstPending >= 0 &&
        (marks->firstPending > marks->lastPending || marks->lastPending >= marks->count))
        return false;
    return true;
}

struct Outcome {
    bool ok = true;
    int64_t samples = 0;
    std::vector<uint8_t> bytes;  // what the road handed out
};

// The road of the buffer and file exports under them: the channel start, the
// processing depth, then chunks until the end of the text.
Outcome RunInternal(const std::string& text, const Settings& s, int depth) {
    Outcome o;
    TIB_fixed* speaker = SpeakerSlot(0);
    TIB_variable* c = nullptr;
    const RequestSettings settings{s.pitch, s.speed, s.volume, s.pause, s.commaPause, true, 0};
    const int started = StartRequestChannel(speaker, 0, 0, settings, text.c_str(), &c);
    if (started == kTextNotPrepared) return o;
    if (started != kRequestStarted || !c) {
        o.ok = false;
        return o;
    }
    const auto length = static_cast<int32_t>(text.size());
    c->processingDepth = static_cast<uint8_t>(depth);
    o.ok = MarksInsideText(c->markList, length);
    BeginTextProcess(speaker, c, c->preparedText);
    std::vector<int16_t> chunk(kChunkLimit / 2);
    const int64_t limit = MaxSamples(text.size(), s);
    while (o.ok && !c->textDone) {
        const int bytes = SynthesizeChunk(speaker, c, chunk.data());
        if (bytes < 0 || bytes > kChunkLimit || bytes % 2 != 0) o.ok = false;
        if (bytes <= 0) break;
        if (depth < 4) o.ok = false;  // no audio without the waveform step
        o.samples += bytes / 2;
        const auto* b = reinterpret_cast<const uint8_t*>(chunk.data());
        o.bytes.insert(o.bytes.end(), b, b + bytes);
        if (o.samples > limit || !SyncInsideText(c->syncInfo, length)) o.ok = false;
    }
    DestroyVariableTIB(c);
    return o;
}

// A request through a buffer export, pulled frame by frame into a frame of exactly
// the format's size on the heap, aborted after abortAfter frames (never when < 0).
Outcome RunBuffer(const std::string& text, const Settings& s, bool withSync, int format, int threadId,
                  int abortAfter) {
    Outcome o;
    int frameBytes = 0;
    QX_TextToBuffer_XLU(format, nullptr, nullptr, &frameBytes, -1, threadId, 0, -1, -1, -1, -1, 0, 0);
    if (frameBytes <= 0 || frameBytes > kChunkLimit) {
        o.ok = false;
        return o;
    }
    std::vector<uint8_t> frame(static_cast<size_t>(frameBytes));
    const auto length = static_cast<int32_t>(text.size());
    const int64_t limit = MaxSamples(text.size(), s);
    bool ended = false;  // the sync export delivered its last bytes
    for (int flag = 0, frames = 0;; flag = 1, ++frames) {
        int got = -1;
        SyncInfo_New* sync = nullptr;
        MarkList* marks = nullptr;
        const int call = frames == abortAfter ? 2 : flag;
        const int r = withSync ? QX_TextToBufferEX_XLU(format, text.c_str(), frame.data(), &got, call, threadId, 0,
                                                        &sync, &marks, s.pitch, s.speed, s.volume, s.pause, 0, 0)
                               : QX_TextToBufferExt_XLU(format, text.c_str(), frame.data(), &got, call, threadId, 0,
                                                        s.pitch, s.speed, s.volume, s.pause, s.commaPause, 0, 0);
        if (flag == 0 && r < 0) {
            // Only a text the preparation refuses or an empty one fails to start.
            o.ok = (r == -3 || (r == -4 && text.empty())) && got <= 0;
            return o;
        }
        if ((r != 0 && r != 1) || got < 0 || got > frameBytes) {
            o.ok = false;
            return o;
        }
        if (call == 2) {
            o.ok = r == 1 && got == 0;
            return o;
        }
        o.bytes.insert(o.bytes.end(), frame.begin(), frame.begin() + got);
        o.samples += format == 0 ? got / 2 : format == 3 ? 2 * got : got;
        if (o.samples > limit || !SyncInsideText(sync, length) || !MarksInsideText(marks, length)) {
            o.ok = false;
            int ignored = 0;
            QX_TextToBuffer_XLU(format, nullptr, frame.data(), &ignored, 2, threadId, 0, -1, -1, -1, -1, 0, 0);
            return o;
        }
        if (r == 1) {
            o.ok = !withSync || (!sync && !marks);
            return o;
        }
        // A frame before the last is full; the sync export hands out the last bytes
        // with 0 and then only empty frames (marks pending) before it finishes.
        if (withSync ? ended && got != 0 : got != frameBytes) {
            o.ok = false;
            int ignored = 0;
            QX_TextToBuffer_XLU(format, nullptr, frame.data(), &ignored, 2, threadId, 0, -1, -1, -1, -1, 0, 0);
            return o;
        }
        ended = ended || got != frameBytes;
    }
}

// The whole text as a file of any format number (6 and those past 9 are refused).
Outcome RunFile(const std::string& text, const Settings& s, int format) {
    Outcome o;
    const std::string path = ScratchDir() + "text_path.out";
    std::remove(path.c_str());
    const int r = QX_TextToFileExt_XLU(format, text.c_str(), path.c_str(), 0, s.pitch, s.speed, s.volume, s.pause,
                                       s.commaPause, 0, 0);
    if (format < 0 || format > 9 || format == 6) {
        o.ok = r == -1;
        return o;
    }
    if (r != 1) {
        o.ok = r == -3 || (r == -4 && text.empty());
        return o;
    }
    std::vector<uint8_t> bytes;
    if (!qxdata::ReadWholeFile(path, bytes)) {
        o.ok = false;
        return o;
    }
    // A header of at most 64 bytes, then at most two bytes per sample.
    o.ok = static_cast<int64_t>(bytes.size()) <= 64 + 2 * MaxSamples(text.size(), s);
    std::remove(path.c_str());
    return o;
}

// The speech of a short text on a channel just used: the same for every earlier input.
bool ChannelReusable(const std::string& voice) {
    static std::map<std::string, std::vector<uint8_t>> references;
    const Settings plain{-1, -1, -1, -1, -1, 0, 1, 0};
    Outcome o = RunInternal("Sim, 2.", plain, 4);
    if (!o.ok || o.bytes.empty()) return false;
    auto [at, first] = references.emplace(voice, o.bytes);
    return first || at->second == o.bytes;
}

}  // namespace

bool FuzzTextPath(const uint8_t* data, size_t size) {
    if (size < kHeaderBytes) return true;
    const bool demo = (data[0] & 8) && !DemoVoiceDir().empty();
    const std::string& voice = demo ? DemoVoiceDir() : TestVoiceDir();
    if (voice.empty()) return true;
    if (!LoadVoice(voice)) return false;
    if (!ChannelsFree()) return false;

    const Settings s = ReadSettings(data);
    size_t n = size - kHeaderBytes < kMaxTextBytes ? size - kHeaderBytes : kMaxTextBytes;
    std::string text(reinterpret_cast<const char*>(data + kHeaderBytes), n);
    text.resize(std::strlen(text.c_str()));  // the C interface ends the text at a zero byte

    const uint8_t oldHighlight = CommonTIB->highlightTextType;
    const int32_t oldParenthesis = CommonTIB->ParenthesisCharNumber;
    const int32_t oldEmphasis = SpeakerSlot(0)->emphasis;
    QX_SetTextTypeForHighlight_XLU(s.highlight);
    QX_SetParenthesisCharNumber_XLU(s.parenthesis);
    QX_SetEmphasisFactor_XLU(s.emphasis, 0);

    const int choice = data[0] & 7;
    const int more = data[0] >> 4;
    Outcome o;
    switch (kRoads[choice]) {
        case Road::kInternal:
            if (!text.empty()) o = RunInternal(text, s, choice == 0 ? 4 : kInternalDepths[more & 7]);
            break;
        case Road::kBufferSync:
            o = RunBuffer(text, s, true, more % 3, more & 1, (more & 8) ? 1 + ((more & 7) >> 1) : -1);
            break;
        case Road::kBuffer:
            o = RunBuffer(text, s, false, more & 3, (more >> 2) & 1, (more & 8) ? 1 : -1);
            break;
        case Road::kFile:
            o = RunFile(text, s, more - 2);
            break;
    }

    QX_SetTextTypeForHighlight_XLU(oldHighlight);
    QX_SetParenthesisCharNumber_XLU(oldParenthesis);
    QX_SetEmphasisFactor_XLU(oldEmphasis, 0);
    return o.ok && ChannelsFree() && ChannelReusable(voice);
}

}  // namespace qxfuzz
