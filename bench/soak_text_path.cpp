// Soak of the whole text path: two host threads run mixed requests against one loaded
// voice for a bounded time: frames through the buffer interface (all four formats)
// and its sync variant (formats 0-2), whole files in every file format, and aborts
// after a random frame. Every distinct request is first run alone, and its result
// code, frame lengths and bytes are kept as its reference; while the two threads run,
// every request that runs to its end must give exactly those, and an aborted one the
// reference's first frames, byte for byte.
//
// Memory must stay flat once every request has run several times (the warm-up, the
// first fifth of the time). Both measurements are taken with the two threads joined,
// so no request is running: every request after the warm-up repeats one that ran
// before it, and a request frees its channel, so the heap in use should come back to
// the same level; it moves by a few KB between runs. The heap bound (64 KB by default)
// leaves room for that and for allocator bookkeeping, while a leak of a hundred bytes
// per request over the thousand requests of a short run exceeds it (the growth per
// request is printed as well). Resident memory (VmRSS) also
// follows how much freed memory the two threads' malloc arenas keep mapped, which is
// settled by the end of the warm-up; its bound (2 MB by default) is a few times the
// arenas' trim thresholds.
//
//   soak_text_path [--seconds N] [--seed S] [--demo DIR | --no-demo] [--no-test-voice]
//                  [--rss-growth-kb N] [--heap-growth-kb N] [--no-memory-check]
//
// (--no-memory-check for sanitizer builds, whose allocators keep freed memory.)
//
// The test voice is built with the data writer; the demo voice is read from DIR (by
// default the demo data of this checkout's build) and skipped with a message when it
// is absent. With both, each gets half of the time. Exit status: 0 when every output
// matched and memory stayed within the bounds; 1 on a mismatch, a failed call or
// growth; 2 on bad arguments or a voice that does not load.
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "qxtts.h"
#include "test_support.h"
#include "text_bench_support.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMaxFrameBytes = 8268;
constexpr int kThreads = 2;
// A request alone that gives more frames than this (about 70 minutes of speech) is
// taken as never ending.
constexpr size_t kMaxReferenceFrames = 100000;
// Share of the buffer requests that are aborted after a random frame.
constexpr double kAbortShare = 0.25;

// The texts of the requests, Windows-1252: numbers, money, dates and times,
// abbreviations, a telephone number and addresses, a question, a whole paragraph,
// markup (marks among them, which the sync variant reports) and broken markup, a text
// without words and one with control bytes.
const char* const kTexts[] = {
    "Bom dia! O engenho fala portugu\xEAs.",
    "Choveu 1,5 metro em 3 dias, e 12.345 fam\xEDlias ficaram sem luz.",
    "No caixa havia R$ 1.250,75 em notas; a conta de luz chegou a R$ 320,50.",
    "Ligue para (11) 5555-1234 ou escreva para fulano@site.com.br, etc.",
    "O Dr. Silva e a Sra. Marta moram na Av. Paulista, perto do art. 5 da lei.",
    "Na segunda 10/11/2012, \xE0s 10:30, a ponte fechou outra vez.",
    "Ser\xE1 que algum dia v\xE3o consertar aquilo? perguntou ele, sem esperar resposta.",
    "A cidade acordou devagar naquela manh\xE3 de inverno. O nevoeiro cobria as ruas estreitas do centro, "
    "e os primeiros \xF4nibus passavam quase vazios, com as janelas emba\xE7" "adas. Na padaria da esquina, "
    "dona Marta arrumava os p\xE3" "es quentes no balc\xE3o enquanto o r\xE1" "dio anunciava chuva para a tarde.",
    "<speak>Bom <emphasis>dia</emphasis>. <break time=\"300ms\"/> <mark name=\"meio\"/><prosody rate=\"slow\">"
    "Tudo bem?</prosody> <say-as interpret-as=\"date\">10/11/2012</say-as>, <sub alias=\"doutor\">Dr.</sub> "
    "Silva.<mark name=\"fim\"/></speak>",
    "Texto <sem fim e <a><b>aninhado</a> <mark name=\"x\"> at\xE9 o fim.",
    "... !!! ---",
    "\x01\x02 O n\xFAmero 123456789012345678901234567890 \x7F chegou ao fim.",
};
constexpr int kTextCount = static_cast<int>(sizeof(kTexts) / sizeof(kTexts[0]));

// Per-request settings: pitch, speed, volume (percent), sentence pause (ms); -1 leaves
// the speaker's value.
struct Setting {
    int pitch, speed, volume, pause;
};
const Setting kSettings[] = {{-1, -1, -1, -1}, {150, 80, 60, 300}, {70, 200, 120, 0}};
constexpr int kSettingCount = static_cast<int>(sizeof(kSettings) / sizeof(kSettings[0]));

enum class Kind { kBuffer, kBufferSync, kFile };
const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::kBuffer: return "buffer";
        case Kind::kBufferSync: return "buffer-sync";
        case Kind::kFile: return "file";
    }
    return "?";
}

struct Request {
    Kind kind;
    int format;
    int text;
    int setting;
};

// What a request gave when it ran alone: for the buffer kinds the result of the last
// call and the length of every delivered frame, for the sync variant also a digest of
// the sync positions and marks handed out with each frame; for files the call's result
// and the file's bytes (exists false when no file was made).
struct Reference {
    int result = 0;
    std::vector<int> frames;
    std::vector<uint64_t> syncDigests;  // per frame, the sync variant only
    std::vector<uint8_t> bytes;
    bool exists = false;
};

// Every buffer format of both buffer exports with every text; the nine file formats
// three to a text in turn, so each file format meets several texts while the
// references, which run alone before the soak, take a third of the time they would for
// every pair. The settings rotate over the requests, so each text meets each setting.
std::vector<Request> AllRequests() {
    struct KindFormat {
        Kind kind;
        int format;
    };
    const KindFormat kBuffers[] = {
        {Kind::kBuffer, 0},     {Kind::kBuffer, 1},     {Kind::kBuffer, 2}, {Kind::kBuffer, 3},
        {Kind::kBufferSync, 0}, {Kind::kBufferSync, 1}, {Kind::kBufferSync, 2},
    };
    const int kFileFormats[] = {0, 1, 2, 3, 4, 5, 7, 8, 9};
    constexpr int kFileFormatCount = static_cast<int>(sizeof(kFileFormats) / sizeof(kFileFormats[0]));
    constexpr int kFilesPerText = 3;
    std::vector<Request> out;
    int serial = 0;
    for (int text = 0; text < kTextCount; ++text) {
        for (const KindFormat& k : kBuffers) out.push_back({k.kind, k.format, text, serial++ % kSettingCount});
        for (int f = 0; f < kFilesPerText; ++f)
            out.push_back({Kind::kFile, kFileFormats[(text * kFilesPerText + f) % kFileFormatCount], text,
                           serial++ % kSettingCount});
    }
    return out;
}

std::string Describe(const Request& r) {
    return std::string(KindName(r.kind)) + " format " + std::to_string(r.format) + ", text " +
           std::to_string(r.text) + ", setting " + std::to_string(r.setting);
}

// FNV-1a over the bytes of value.
template <typename T>
void Mix(uint64_t& digest, const T& value) {
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof(T); ++i) digest = (digest ^ p[i]) * 1099511628211ull;
}

// What the sync variant handed out with a frame: where the frame starts and ends in
// the sync ring, and every mark reported with it (position, offset, text position,
// name). 0 when it handed out neither record.
uint64_t SyncDigest(const SyncInfo_New* sync, const MarkList* marks) {
    if (!sync && !marks) return 0;
    uint64_t digest = 14695981039346656037ull;
    if (sync) {
        for (const int32_t v : {sync->writeIndex, sync->frameFirstSample, sync->frameFirstEntry,
                                sync->frameFirstWordOffset, sync->frameFirstItem, sync->frameFirstItemOffset,
                                sync->frameLastSample, sync->frameLastEntry, sync->frameLastWordOffset,
                                sync->frameLastItem, sync->frameLastItemOffset})
            Mix(digest, v);
    }
    if (marks && marks->records && marks->firstPending >= 0) {
        for (int32_t i = marks->firstPending; i <= marks->lastPending && i < marks->count; ++i) {
            const MarkRecord& m = marks->records[i];
            Mix(digest, m.outputPosition);
            Mix(digest, m.frameOffset);
            Mix(digest, m.textPosition);
            for (const char* c = m.name; *c && c < m.name + sizeof m.name; ++c) Mix(digest, *c);
        }
    }
    return digest;
}

// One call of the buffer interface for request r on thread id tid; the sync variant
// puts its digest of the frame into *digest.
int BufferCall(const Request& r, int tid, int flag, uint8_t* out, int* length, uint64_t* digest) {
    const Setting& s = kSettings[r.setting];
    const char* text = flag == 0 ? kTexts[r.text] : nullptr;
    *digest = 0;
    if (r.kind == Kind::kBufferSync) {
        SyncInfo_New* sync = nullptr;
        MarkList* marks = nullptr;
        const int rc = QX_TextToBufferEX_XLU(r.format, text, out, length, flag, tid, 0, &sync, &marks, s.pitch,
                                             s.speed, s.volume, s.pause, 0, 0);
        *digest = SyncDigest(sync, marks);
        return rc;
    }
    return QX_TextToBuffer_XLU(r.format, text, out, length, flag, tid, 0, s.pitch, s.speed, s.volume, s.pause, 0, 0);
}

// Offset in bytes[0, n) of the first byte that differs from expected from at on (n
// when expected ends first or none differs).
size_t FirstDifference(const std::vector<uint8_t>& expected, size_t at, const uint8_t* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (at + i >= expected.size() || expected[at + i] != bytes[i]) return i;
    return n;
}

// Receives the frames of a buffer request: records them into a reference, or compares
// them with one as they come, without allocating.
class FrameSink {
public:
    explicit FrameSink(Reference* record) : record_(record) {}
    explicit FrameSink(const Reference* expected) : expected_(expected) {}

    void Take(const uint8_t* bytes, int length, uint64_t digest) {
        if (record_) {
            record_->frames.push_back(length);
            record_->syncDigests.push_back(digest);
            record_->bytes.insert(record_->bytes.end(), bytes, bytes + length);
        } else if (same_) {
            const size_t n = static_cast<size_t>(length);
            same_ = frame_ < expected_->frames.size() && expected_->frames[frame_] == length &&
                    at_ + n <= expected_->bytes.size() &&
                    (n == 0 || std::memcmp(expected_->bytes.data() + at_, bytes, n) == 0);
            if (!same_) firstDifference_ = at_ + FirstDifference(expected_->bytes, at_, bytes, n);
            if (same_ && expected_->syncDigests[frame_] != digest) {
                same_ = false;
                syncDiffers_ = true;
                firstDifference_ = at_;
            }
        }
        at_ += static_cast<size_t>(length);
        ++frame_;
    }
    size_t frames() const { return frame_; }
    size_t bytes() const { return at_; }
    bool same() const { return same_; }
    size_t firstDifference() const { return firstDifference_; }
    // Where the outputs first differ, for a report.
    std::string Difference() const {
        return (syncDiffers_ ? "the sync positions or marks differ from the frame at byte "
                             : "the bytes differ from byte ") +
               std::to_string(firstDifference_);
    }

private:
    Reference* record_ = nullptr;
    const Reference* expected_ = nullptr;
    size_t frame_ = 0, at_ = 0;
    bool same_ = true;
    size_t firstDifference_ = 0;
    bool syncDiffers_ = false;
};

// Runs a buffer request to its end, or aborts it after abortAfter frames (0: never).
// The result of the last call goes to *result; false when the abort was not answered
// with 1 and length 0, or the request ran past maxCalls calls.
bool RunBuffer(const Request& r, int tid, size_t abortAfter, size_t maxCalls, FrameSink& sink, int* result) {
    uint8_t frame[kMaxFrameBytes];
    int length = 0;
    uint64_t digest = 0;
    int rc = BufferCall(r, tid, 0, frame, &length, &digest);
    for (size_t calls = 1;; ++calls) {
        if (rc != 0 && rc != 1) break;
        sink.Take(frame, length, digest);
        if (rc == 1) break;
        if (abortAfter > 0 && sink.frames() == abortAfter) {
            length = -1;
            rc = BufferCall(r, tid, 2, frame, &length, &digest);
            *result = rc;
            return rc == 1 && length == 0;
        }
        if (calls >= maxCalls) {
            BufferCall(r, tid, 2, frame, &length, &digest);
            *result = rc;
            return false;
        }
        rc = BufferCall(r, tid, 1, frame, &length, &digest);
    }
    *result = rc;
    return true;
}

int RunFile(const Request& r, const std::string& path) {
    const Setting& s = kSettings[r.setting];
    unlink(path.c_str());
    return QX_TextToFile_XLU(r.format, kTexts[r.text], path.c_str(), 0, s.pitch, s.speed, s.volume, s.pause, 0, 0);
}

// Compares the file at path with the reference's bytes in blocks; the offset of the
// first difference goes to *difference.
bool FileMatches(const std::string& path, const Reference& ref, size_t* difference) {
    *difference = 0;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return !ref.exists;
    if (!ref.exists) {
        std::fclose(f);
        return false;
    }
    uint8_t block[8192];
    size_t at = 0;
    bool same = true;
    for (;;) {
        const size_t n = std::fread(block, 1, sizeof block, f);
        if (n == 0) break;
        if (at + n > ref.bytes.size() || std::memcmp(ref.bytes.data() + at, block, n) != 0) {
            same = false;
            at += FirstDifference(ref.bytes, at, block, n);
            break;
        }
        at += n;
    }
    std::fclose(f);
    *difference = at;
    return same && at == ref.bytes.size();
}

// ---------------------------------------------------------------------------
// Memory figures

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 6, "VmRSS:") == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Bytes handed out by malloc in every arena, small blocks and mapped ones.
long HeapInUseBytes() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long>(m.uordblks + m.hblkhd);
}

struct Memory {
    long residentKb, heapKb, heapBytes;
};
Memory Measure() {
    const long heap = HeapInUseBytes();
    return {ResidentKb(), heap / 1024, heap};
}

// ---------------------------------------------------------------------------
// The two threads

struct Counts {
    std::atomic<long> requests{0}, completed{0}, aborted{0}, files{0}, mismatches{0};
};

std::mutex reportMutex;

void Report(int tid, const Request& r, const std::string& what) {
    std::lock_guard<std::mutex> lock(reportMutex);
    std::fprintf(stderr, "soak: thread %d, %s: %s\n", tid, Describe(r).c_str(), what.c_str());
}

// Runs random requests on thread id tid until the deadline.
void Worker(int tid, uint64_t seed, Clock::time_point deadline, const std::vector<Request>& requests,
            const std::vector<Reference>& refs, const std::string& filePath, Counts& counts) {
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<size_t> pick(0, requests.size() - 1);
    std::uniform_real_distribution<double> chance(0, 1);
    while (Clock::now() < deadline) {
        const size_t index = pick(random);
        const Request& r = requests[index];
        const Reference& ref = refs[index];
        ++counts.requests;
        if (r.kind == Kind::kFile) {
            ++counts.files;
            const int rc = RunFile(r, filePath);
            size_t difference = 0;
            if (rc != ref.result) {
                ++counts.mismatches;
                Report(tid, r, "result " + std::to_string(rc) + ", alone " + std::to_string(ref.result));
            } else if (!FileMatches(filePath, ref, &difference)) {
                ++counts.mismatches;
                Report(tid, r, "file differs from the file made alone at byte " + std::to_string(difference));
            } else {
                ++counts.completed;
            }
            continue;
        }
        // An abort needs a frame after which the request is still running.
        size_t abortAfter = 0;
        if (ref.frames.size() >= 2 && chance(random) < kAbortShare)
            abortAfter = std::uniform_int_distribution<size_t>(1, ref.frames.size() - 1)(random);
        FrameSink sink(&ref);
        int rc = 0;
        const bool protocol = RunBuffer(r, tid, abortAfter, ref.frames.size() + 1, sink, &rc);
        if (abortAfter > 0) {
            ++counts.aborted;
            if (!protocol || !sink.same() || sink.frames() != abortAfter) {
                ++counts.mismatches;
                Report(tid, r,
                       "aborted after frame " + std::to_string(abortAfter) + ": abort result " + std::to_string(rc) +
                           (sink.same() ? "" : ", " + sink.Difference()));
            }
            continue;
        }
        if (!protocol || rc != ref.result || !sink.same() || sink.frames() != ref.frames.size() ||
            sink.bytes() != ref.bytes.size()) {
            ++counts.mismatches;
            Report(tid, r,
                   "result " + std::to_string(rc) + " after " + std::to_string(sink.frames()) + " frames of " +
                       std::to_string(sink.bytes()) + " bytes; alone " + std::to_string(ref.result) + " after " +
                       std::to_string(ref.frames.size()) + " frames of " + std::to_string(ref.bytes.size()) +
                       " bytes" +
                       (sink.same() ? "" : "; " + sink.Difference()));
            continue;
        }
        ++counts.completed;
    }
}

// ---------------------------------------------------------------------------
// One voice

struct Options {
    double seconds = 30;
    uint64_t seed = 1;
    bool testVoice = true;
    bool demoVoice = true;
    std::string demoPath = std::string(QX_SOURCE_DIR) + "/build/demo-data/";
    long rssGrowthKb = 2048;
    long heapGrowthKb = 64;
    bool memoryCheck = true;
};

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void RunPhase(double seconds, uint64_t seed, const std::vector<Request>& requests,
              const std::vector<Reference>& refs, const qxtest::TempDir& dir, Counts& counts) {
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<std::thread> threads;
    for (int tid = 0; tid < kThreads; ++tid)
        threads.emplace_back(Worker, tid, seed * 7919 + static_cast<uint64_t>(tid), deadline, std::cref(requests),
                             std::cref(refs), dir.file("thread" + std::to_string(tid) + ".out"), std::ref(counts));
    for (std::thread& t : threads) t.join();
}

// Soaks the voice loaded as speaker 0 for the given time; false on a mismatch or growth.
bool SoakVoice(const char* name, double seconds, const Options& options) {
    const Memory loaded = Measure();
    const std::vector<Request> requests = AllRequests();
    qxtest::TempDir dir;

    // The references, each request alone on thread id 0.
    const Clock::time_point start = Clock::now();
    std::vector<Reference> refs(requests.size());
    bool ok = true;
    for (size_t i = 0; i < requests.size(); ++i) {
        const Request& r = requests[i];
        Reference& ref = refs[i];
        if (r.kind == Kind::kFile) {
            const std::string path = dir.file("alone.out");
            ref.result = RunFile(r, path);
            struct stat st{};
            ref.exists = stat(path.c_str(), &st) == 0;
            if (ref.exists) ref.bytes = qxtest::ReadFile(path);
        } else {
            FrameSink sink(&ref);
            if (!RunBuffer(r, 0, 0, kMaxReferenceFrames, sink, &ref.result)) ok = false;
        }
    }
    if (!ok) {
        std::fprintf(stderr, "soak: a request alone broke the buffer protocol\n");
        return false;
    }
    const double referenceSeconds = Since(start);
    size_t speechBytes = 0;
    for (size_t i = 0; i < requests.size(); ++i)
        if (requests[i].kind == Kind::kBuffer && requests[i].format == 0) speechBytes += refs[i].bytes.size();
    const Memory before = Measure();

    // The warm-up: a fifth of the time, at least one second.
    const double remaining = seconds - referenceSeconds;
    const double warmUp = std::max(1.0, remaining / 5);
    Counts warm, soak;
    RunPhase(warmUp, options.seed, requests, refs, dir, warm);
    const Memory settled = Measure();
    const Clock::time_point soakStart = Clock::now();
    RunPhase(std::max(1.0, remaining - warmUp), options.seed + 1, requests, refs, dir, soak);
    const double soakSeconds = Since(soakStart);
    const Memory after = Measure();

    const long requestsRun = warm.requests + soak.requests;
    const long mismatches = warm.mismatches + soak.mismatches;
    std::printf("%s voice: %zu distinct requests (%.1f s of 16-bit speech) run alone in %.2f s\n", name,
                requests.size(), static_cast<double>(speechBytes) / 2 / 22050, referenceSeconds);
    std::printf("%s voice: %ld requests in %.1f s on %d threads (%ld after the warm-up in %.1f s: %ld to the end, "
                "%ld aborted, %ld files), %ld mismatches\n",
                name, requestsRun, warmUp + soakSeconds, kThreads, soak.requests.load(), soakSeconds,
                soak.completed.load(), soak.aborted.load(), soak.files.load(), mismatches);
    std::printf("%s voice: resident %ld KB loaded, %ld KB with the references, %ld KB after the warm-up, %ld KB at "
                "the end (growth %+ld KB, bound %ld KB)\n",
                name, loaded.residentKb, before.residentKb, settled.residentKb, after.residentKb,
                after.residentKb - settled.residentKb, options.rssGrowthKb);
    std::printf("%s voice: heap in use %ld KB with the references, %ld KB after the warm-up, %ld KB at the end "
                "(growth %+ld KB, %+.1f bytes per request, bound %ld KB)\n",
                name, before.heapKb, settled.heapKb, after.heapKb, after.heapKb - settled.heapKb,
                soak.requests > 0 ? static_cast<double>(after.heapBytes - settled.heapBytes) /
                                        static_cast<double>(soak.requests.load())
                                  : 0.0,
                options.heapGrowthKb);
    ok = mismatches == 0;
    if (options.memoryCheck) {
        if (after.residentKb - settled.residentKb > options.rssGrowthKb) {
            std::fprintf(stderr, "soak: %s voice: resident memory grew by %ld KB after the warm-up\n", name,
                         after.residentKb - settled.residentKb);
            ok = false;
        }
        if (after.heapKb - settled.heapKb > options.heapGrowthKb) {
            std::fprintf(stderr, "soak: %s voice: the heap in use grew by %ld KB after the warm-up\n", name,
                         after.heapKb - settled.heapKb);
            ok = false;
        }
    }
    if (soak.requests == 0) {
        std::fprintf(stderr, "soak: %s voice: no time was left after the references\n", name);
        ok = false;
    }
    return ok;
}

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--seconds" && hasValue) {
            o.seconds = std::atof(argv[++i]);
        } else if (a == "--seed" && hasValue) {
            o.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (a == "--demo" && hasValue) {
            o.demoPath = argv[++i];
            if (!o.demoPath.empty() && o.demoPath.back() != '/') o.demoPath += '/';
        } else if (a == "--no-demo") {
            o.demoVoice = false;
        } else if (a == "--no-test-voice") {
            o.testVoice = false;
        } else if (a == "--rss-growth-kb" && hasValue) {
            o.rssGrowthKb = std::atol(argv[++i]);
        } else if (a == "--heap-growth-kb" && hasValue) {
            o.heapGrowthKb = std::atol(argv[++i]);
        } else if (a == "--no-memory-check") {
            o.memoryCheck = false;
        } else {
            std::fprintf(stderr,
                         "usage: soak_text_path [--seconds N] [--seed S] [--demo DIR | --no-demo] "
                         "[--no-test-voice] [--rss-growth-kb N] [--heap-growth-kb N] [--no-memory-check]\n");
            return false;
        }
    }
    return o.seconds > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArgs(argc, argv, options)) return 2;
    struct stat st{};
    const bool demoPresent = options.demoVoice && stat((options.demoPath + "tts_single_db.qxdb2").c_str(), &st) == 0;
    if (options.demoVoice && !demoPresent)
        std::printf("soak: no demo voice in %s (scripts/demo.sh makes it); the test voice only\n",
                    options.demoPath.c_str());
    const int voices = (options.testVoice ? 1 : 0) + (demoPresent ? 1 : 0);
    if (voices == 0) {
        std::fprintf(stderr, "soak: no voice to soak\n");
        return 2;
    }
    const double share = options.seconds / voices;
    bool ok = true;
    if (options.testVoice) {
        if (!qxbench::LoadVoiceWith(qxbench::BenchLexicon::kTest)) {
            std::fprintf(stderr, "soak: the test voice did not load\n");
            return 2;
        }
        ok = SoakVoice("test", share, options) && ok;
    }
    if (demoPresent) {
        const int code = qxbench::LoadVoiceFrom(options.demoPath);
        if (code != 0) {
            std::fprintf(stderr, "soak: the demo voice in %s did not load (code %d)\n", options.demoPath.c_str(),
                         code);
            return 2;
        }
        ok = SoakVoice("demo", share, options) && ok;
        qxtest::UnloadAll();
    }
    if (!ok)
        std::printf("soak: FAILED\n");
    else
        std::printf("soak: every output matched its request run alone; %s\n",
                    options.memoryCheck ? "memory stayed flat" : "memory not checked");
    return ok ? 0 : 1;
}
