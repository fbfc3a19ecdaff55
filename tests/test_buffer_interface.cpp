// The streaming buffer interface and the audio files, driven by the stub back end.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio_headers.h"
#include "engine/buffer_interface.h"
#include "engine/pipeline_stages.h"
#include "engine/records.h"
#include "engine/sample_coders.h"
#include "qxtts.h"
#include "runtime/memory.h"
#include "test_backend_stub.h"
#include "test_support.h"

using namespace qxtest;

namespace {

// Bytes of a full frame, indexed by buffer format. Each one holds 4134 samples: two bytes per
// sample in format 0, one in formats 1 and 2, half a byte in format 3.
constexpr int kFrameBytes[] = {8268, 4134, 4134, 2067};

const char* const kText =
    "Bom dia. Hoje falamos de muitas coisas diferentes e interessantes. Sim! "
    "Quatro cinco seis sete oito nove dez onze doze treze catorze quinze.";

// The expected stream of a request in a buffer format.
std::vector<uint8_t> Encode(const std::vector<int16_t>& samples, int format) {
    std::vector<uint8_t> out;
    if (format == 3) {
        // One coder state runs over the whole stream, since each ADPCM code depends on the samples
        // before it. Restarting it per phrase or frame would give other bytes than the engine's.
        AdpcmState state{};
        ResetAdpcm(&state);
        // Two samples share a byte, and the extra byte leaves room for the flush: 5 samples
        // reserve 3 bytes. The vector is cut to the bytes really written afterwards.
        out.resize(samples.size() / 2 + 1);
        int n = EncodeAdpcm4Bit(samples.data(), out.data(), static_cast<int>(samples.size()), 1, &state);
        // An odd last sample is still waiting in the state and comes out here.
        n += FlushAdpcm4Bit(out.data() + n, &state);
        out.resize(static_cast<size_t>(n));
        return out;
    }
    for (int16_t s : samples) {
        if (format == 0) {
            // Low byte first. The sample goes through uint16_t so that a negative value splits by
            // its bit pattern: -2 is 0xFFFE and gives 0xFE, 0xFF.
            out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) & 0xFF));
            out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
        } else {
            out.push_back(format == 1 ? LinearToAlaw(s) : LinearToUlaw(s));
        }
    }
    return out;
}

// Collects one request. The lengths are kept beside the joined bytes so a test can check how the
// stream was cut as well as what it holds.
struct Pulled {
    std::vector<uint8_t> bytes;
    std::vector<int> frames;  // length of every frame delivered
    int lastResult = 0;
};

// Runs a whole request on one thread id, frame by frame.
Pulled PullAll(int format, const char* text, int threadId, bool withSync = false, int speaker = 0) {
    Pulled p;
    // The size of a format 0 frame, the largest, so it serves each format.
    std::vector<uint8_t> frame(8268);
    int length = 0;
    int flag = 0;
    // The bound turns a request that never ends into a failure instead of a hang.
    for (int calls = 0; calls < 10000; ++calls) {
        SyncInfo_New* sync = nullptr;
        MarkList* marks = nullptr;
        int r = withSync ? QX_TextToBufferEX_XLU(format, text, frame.data(), &length, flag, threadId, speaker, &sync,
                                                  &marks, -1, -1, -1, -1, 0, 0)
                         : QX_TextToBuffer_XLU(format, text, frame.data(), &length, flag, threadId, speaker, -1, -1,
                                               -1, -1, 0, 0);
        // Flag 0 starts the request and 1 asks for the next frame, so the switch must follow the
        // first call.
        flag = 1;
        p.lastResult = r;
        // An error delivers no frame, so length is not used after it.
        if (r < 0) return p;
        p.frames.push_back(length);
        // Appended before the test for 1, because the plain export hands out its last partial
        // frame together with that result.
        p.bytes.insert(p.bytes.end(), frame.begin(), frame.begin() + length);
        if (r == 1) return p;
    }
    ADD_FAILURE() << "request did not finish";
    return p;
}

// Gives each test a loaded voice in a folder of its own and the stub as back end. TearDown runs
// before the members are destroyed, so requests are ended and the engine is unloaded while the
// stub and the folder still exist.
class BufferTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears whatever an earlier test left loaded; the load below must start from an empty
        // engine.
        UnloadAll();
        ASSERT_TRUE(WriteVoiceContainer(dir.path(), CompleteVoice()));
        ASSERT_EQ(QX_LOADTTS_XLU(nullptr, 0, dir.path().c_str(), 0), 0);
    }
    void TearDown() override {
        // Ends a request a test left open on either thread id. The result is ignored, because a
        // thread id without a request answers -2. The tiny frame is enough, as an abort delivers
        // no bytes.
        for (int t = 0; t < 2; ++t) {
            int length = 0;
            char frame[8];
            QX_TextToBuffer_XLU(0, nullptr, frame, &length, 2, t, 0, -1, -1, -1, -1, 0, 0);
        }
        UnloadAll();
    }
    StubBackEnd stub;
    TempDir dir;
};

TEST_F(BufferTest, ArgumentChecks) {
    std::vector<uint8_t> frame(8268);
    int length = 5;
    for (int format = 0; format < 4; ++format) {
        // Flag -1 asks for the frame size. The thread id 9, the speaker 77 and the null text and
        // buffer would each be refused in a start call, but the query answers before any of them
        // matters.
        EXPECT_EQ(QX_TextToBuffer_XLU(format, nullptr, nullptr, &length, -1, 9, 77, 0, 0, 0, 0, 0, 0),
                  kFrameBytes[format]);
        EXPECT_EQ(length, kFrameBytes[format]);
    }
    EXPECT_EQ(QX_TextToBufferEX_XLU(2, nullptr, nullptr, &length, -1, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0), 4134);
    struct Case {
        const char* label;
        int format;
        const char* text;
        bool buffer;
        bool lengthGiven;
        int flag, threadId, speaker;
        int expected;
    };
    // Each start row has one fault, so its code belongs to that fault. The last two rows have no
    // text either, yet answer -2 and not -3: a call that continues or aborts looks for the running
    // request and needs no text.
    const Case cases[] = {
        {"format 4", 4, "Oi.", true, true, 0, 0, 0, -1},
        {"negative format", -1, "Oi.", true, true, 0, 0, 0, -1},
        {"speaker not loaded", 0, "Oi.", true, true, 0, 0, 5, -6},
        {"thread id 2", 0, "Oi.", true, true, 0, 2, 0, -2},
        {"no buffer", 0, "Oi.", false, true, 0, 0, 0, -5},
        {"no text", 0, nullptr, true, true, 0, 0, 0, -3},
        {"empty text", 0, "", true, true, 0, 0, 0, -4},
        {"no length", 0, "Oi.", true, false, 0, 0, 0, -1},
        {"next without start", 0, nullptr, true, true, 1, 0, 0, -2},
        {"abort without start", 0, nullptr, true, true, 7, 1, 0, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        length = 99;
        EXPECT_EQ(QX_TextToBuffer_XLU(c.format, c.text, c.buffer ? frame.data() : nullptr,
                                      c.lengthGiven ? &length : nullptr, c.flag, c.threadId, c.speaker, -1, -1, -1,
                                      -1, 0, 0),
                  c.expected);
        // A refused call must not keep a channel, or later requests would run out of them.
        EXPECT_EQ(EngineSlotTable[kChannelSlot0], nullptr);
    }
    // The sync export stops at format 2, so ADPCM is refused here though the plain export takes
    // it.
    EXPECT_EQ(QX_TextToBufferEX_XLU(3, "Oi.", frame.data(), &length, 0, 0, 0, nullptr, nullptr, -1, -1, -1, -1, 0, 0),
              -1);
}

TEST_F(BufferTest, FramesCarryTheWholeStreamInEveryFormat) {
    std::vector<int16_t> samples = StubStream(kText);
    // Keeps the test meaningful: more than 20000 samples fill at least four frames of 4134 and
    // leave a rest, so chunk and frame seams are crossed.
    ASSERT_GT(samples.size(), 20000u);
    for (int format = 0; format < 4; ++format) {
        SCOPED_TRACE(format);
        Pulled p = PullAll(format, kText, 0);
        EXPECT_EQ(p.lastResult, 1);
        EXPECT_EQ(p.bytes, Encode(samples, format));
        ASSERT_GE(p.frames.size(), 2u);
        // Every frame but the last must be full, even where a phrase ends in the middle of one.
        for (size_t i = 0; i + 1 < p.frames.size(); ++i) EXPECT_EQ(p.frames[i], kFrameBytes[format]);
        EXPECT_LT(p.frames.back(), kFrameBytes[format]);
        EXPECT_EQ(EngineSlotTable[kChannelSlot0], nullptr) << "the finished request freed its channel";
    }
}

TEST_F(BufferTest, AdpcmKeepsEverySample) {
    // Odd sample counts per phrase: the coder carries the odd sample over chunk seams.
    for (const char* text : {"Um.", "Um dois.", "Um. Dois. Tres. Quatro."}) {
        SCOPED_TRACE(text);
        Pulled p = PullAll(3, text, 1);
        size_t samples = StubStream(text).size();
        // Rounds up once for the whole request. Four phrases of 1733 samples make 6932, or 3466
        // bytes; rounding each phrase by itself would give 4 * 867 = 3468.
        EXPECT_EQ(p.bytes.size(), (samples + 1) / 2);
    }
}

TEST_F(BufferTest, TextWithoutWordsFinishesAtTheStart) {
    Pulled p = PullAll(0, " ... !", 0);
    EXPECT_EQ(p.lastResult, 1);
    // The start call itself returns 1 with length 0, so a host must be ready for a request that
    // ends before any frame.
    EXPECT_EQ(p.frames, std::vector<int>{0});
}

TEST_F(BufferTest, SecondStartAndFormatChangeLeaveTheRequestUnharmed) {
    // The undisturbed run gives the reference. The refused calls below must neither drop nor
    // repeat a sample of the second run.
    std::vector<uint8_t> expected = PullAll(0, kText, 0).bytes;
    std::vector<uint8_t> frame(8268), got;
    int length = 0;
    ASSERT_EQ(QX_TextToBuffer_XLU(0, kText, frame.data(), &length, 0, 0, 0, -1, -1, -1, -1, 0, 0), 0);
    got.insert(got.end(), frame.begin(), frame.begin() + length);
    // A start on a thread id whose request still runs is refused with -7 and does not replace that
    // request.
    EXPECT_EQ(QX_TextToBuffer_XLU(0, "Outro.", frame.data(), &length, 0, 0, 0, -1, -1, -1, -1, 0, 0), -7);
    // The format belongs to the request from its start, since a stream cannot change its coding
    // midway.
    EXPECT_EQ(QX_TextToBuffer_XLU(1, nullptr, frame.data(), &length, 1, 0, 0, -1, -1, -1, -1, 0, 0), -1);
    SyncInfo_New* sync = nullptr;
    EXPECT_EQ(QX_TextToBufferEX_XLU(0, nullptr, frame.data(), &length, 1, 0, 0, &sync, nullptr, -1, -1, -1, -1, 0, 0),
              -1) << "the export is fixed at the start too";
    int r = 0;
    // The call that returns 1 may still carry bytes, so they are appended before the loop
    // condition is looked at.
    do {
        r = QX_TextToBuffer_XLU(0, nullptr, frame.data(), &length, 1, 0, 0, -1, -1, -1, -1, 0, 0);
        ASSERT_GE(r, 0);
        got.insert(got.end(), frame.begin(), frame.begin() + length);
    } while (r == 0);
    EXPECT_EQ(got, expected);
}

TEST_F(BufferTest, AbortFreesTheChannelEvenAfterTheSpeakerIsGone) {
    std::vector<uint8_t> frame(8268);
    int length = 0;
    ASSERT_EQ(QX_TextToBuffer_XLU(0, kText, frame.data(), &length, 0, 0, 0, -1, -1, -1, -1, 0, 0), 0);
    // Speaker 3 is not loaded. The abort still succeeds, because the thread id alone picks the
    // request to end.
    EXPECT_EQ(QX_TextToBuffer_XLU(0, nullptr, frame.data(), &length, 5, 0, 3, -1, -1, -1, -1, 0, 0), 1)
        << "an abort names another speaker";
    EXPECT_EQ(length, 0);
    EXPECT_EQ(BufferThreadChannel[0], nullptr);
    EXPECT_EQ(EngineSlotTable[kChannelSlot0], nullptr);
    // Starting again on the same thread id shows that the abort left it free, and provides the
    // request that loses its speaker below.
    ASSERT_EQ(QX_TextToBuffer_XLU(0, kText, frame.data(), &length, 0, 0, 0, -1, -1, -1, -1, 0, 0), 0);
    TempDir other;
    ASSERT_TRUE(WriteVoiceContainer(other.path(), CompleteVoice()));
    // The host should not do this, but the request must still be endable.
    QX_UNLOADTTS_XLU(0, 0);
    // Speaker 0 is loaded from another folder and unloaded again, so the slot is empty once more
    // while the request still dates from the first load.
    ASSERT_EQ(QX_LOADTTS_XLU(nullptr, 0, other.path().c_str(), 0), 0);
    QX_UNLOADTTS_XLU(0, 0);
    // The answer is -6, and the request is ended by the same call. Otherwise the thread id would
    // stay taken with no speaker left to finish it.
    EXPECT_EQ(QX_TextToBuffer_XLU(0, nullptr, frame.data(), &length, 1, 0, 0, -1, -1, -1, -1, 0, 0), -6);
    EXPECT_EQ(BufferThreadChannel[0], nullptr) << "a next call without its speaker ends the request";
}

TEST_F(BufferTest, TwoThreadsGetTheirOwnStreams) {
    const char* other = "Outra frase com palavras. E mais uma.";
    // Both streams are first pulled one after the other. Any state shared between the two channels
    // would make the concurrent runs differ from these.
    std::vector<uint8_t> alone0 = PullAll(0, kText, 0).bytes;
    std::vector<uint8_t> alone1 = PullAll(2, other, 1).bytes;
    Pulled together0, together1;
    // Each thread writes its own Pulled, and both are read after the joins, so the test needs no
    // lock.
    std::thread t0([&] { together0 = PullAll(0, kText, 0); });
    std::thread t1([&] { together1 = PullAll(2, other, 1); });
    t0.join();
    t1.join();
    EXPECT_EQ(together0.bytes, alone0);
    EXPECT_EQ(together1.bytes, alone1);
}

// ---------------------------------------------------------------------------
// Abort from another host thread

std::string LongText() {
    // Eight copies give the gate enough calls to count: the abort tests let up to 36 frames or 27
    // sentences pass before they hold the thread.
    std::string text;
    for (int i = 0; i < 8; ++i) text += std::string(kText) + " ";
    return text;
}

// Where a gated call is held: in the text preparation of the start call, at the
// n-th sentence, or at the n-th phrase frame of the request.
enum class GatePoint { kTextPreparation, kSentence, kFrame };

// Holds the pulling thread inside a call at one chosen point until the aborting
// thread lets it go; calls from other threads pass freely.
class CallGate {
public:
    // Called before the pulling thread starts.
    static void Arm(GatePoint point, int skip) {
        // Resets all the state of a round under the lock. The default thread id matches no running
        // thread, so nothing is held until BecomePuller names the new one, even if the system
        // reuses the id of a finished thread.
        std::lock_guard<std::mutex> lock(mutex_);
        point_ = point;
        skip_ = skip;
        armed_ = true;
        reached_ = released_ = false;
        puller_ = std::thread::id();
    }
    // Called by the pulling thread before its first call.
    static void BecomePuller() {
        // Apart from Arm, since a thread's id is known only once it runs. A test can also call
        // this late, to let the first calls of the thread pass uncounted.
        std::lock_guard<std::mutex> lock(mutex_);
        puller_ = std::this_thread::get_id();
    }
    // false when the pulling thread did not get there in time.
    static bool WaitReached() {
        std::unique_lock<std::mutex> lock(mutex_);
        // Gives up after 20 seconds. The predicate also covers a thread that arrived before the
        // wait began.
        return changed_.wait_for(lock, std::chrono::seconds(20), [] { return reached_; });
    }
    static void Release() {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    static void Install() {
        // Keeps the stages now in force, which are the stub's in this fixture, and copies them so
        // that stages without a gate go on unchanged. This must run before any pulling thread
        // starts, as both tables are read without the lock.
        inner_ = Stages();
        gated_ = inner_;
        // The wrappers capture nothing and reach the inner stage through the static table. Each
        // one passes the gate first, so a held thread has not yet begun the work of that stage.
        gated_.initialTextProcess = [](TIB_variable* c, const char* text, int inPlace, int unused) {
            Pass(GatePoint::kTextPreparation);
            return inner_.initialTextProcess(c, text, inPlace, unused);
        };
        gated_.processTppText = [](const char* text, TPP* tpp, int urlMode, int offset) {
            Pass(GatePoint::kSentence);
            return inner_.processTppText(text, tpp, urlMode, offset);
        };
        gated_.synthesizeFrame = [](TIB_fixed* speaker, TIB_variable* c) {
            Pass(GatePoint::kFrame);
            inner_.synthesizeFrame(speaker, c);
        };
        SetPipelineStages(&gated_);
    }
    // Puts the saved stages back. The table is static, so the pointer stays valid until the
    // fixture's stub resets it.
    static void Uninstall() { SetPipelineStages(&inner_); }

private:
    static void Pass(GatePoint point) {
        std::unique_lock<std::mutex> lock(mutex_);
        // The order of the tests matters: skip_ is counted down only for the pulling thread at the
        // chosen point. With skip_ at 2, two such calls pass and the third is held.
        if (!armed_ || point != point_ || std::this_thread::get_id() != puller_ || skip_-- > 0) return;
        // Disarmed at once, so the thread is held one time per Arm and runs through the gate
        // freely afterwards.
        armed_ = false;
        reached_ = true;
        changed_.notify_all();
        // Bounded, so a failing test ends instead of hanging.
        changed_.wait_for(lock, std::chrono::seconds(20), [] { return released_; });
    }

    // One gate for the whole program, as the stage functions have no argument to carry one. The
    // mutex guards the flags, the counter and the thread id.
    static inline std::mutex mutex_;
    static inline std::condition_variable changed_;
    static inline GatePoint point_ = GatePoint::kFrame;
    static inline int skip_ = 0;
    static inline bool armed_ = false, reached_ = false, released_ = false;
    static inline std::thread::id puller_;
    static inline PipelineStages inner_, gated_;
};

// Ends the request of a thread id, with any flag above 1. Format 0 and speaker 0 are passed
// whatever the request uses, since an abort does not compare them.
int Abort(int threadId, int flag, int* length) {
    char frame[8];
    return QX_TextToBuffer_XLU(0, nullptr, frame, length, flag, threadId, 0, -1, -1, -1, -1, 0, 0);
}

// One call of a pulled request; the sync export when sync is given.
int PullCall(int format, const char* text, std::vector<uint8_t>& frame, int* length, int flag, int threadId,
             SyncInfo_New** sync, MarkList** marks) {
    if (sync)
        return QX_TextToBufferEX_XLU(format, text, frame.data(), length, flag, threadId, 0, sync, marks, -1, -1, -1,
                                     -1, 0, 0);
    return QX_TextToBuffer_XLU(format, text, frame.data(), length, flag, threadId, 0, -1, -1, -1, -1, 0, 0);
}

TEST_F(BufferTest, AbortFromAnotherThreadStopsTheRunningCall) {
    const std::string text = LongText();
    CallGate::Install();
    for (int round = 0; round < 100; ++round) {
        // The remainders mix thread ids, formats, exports and gate points without random numbers,
        // so a failing round can be repeated. Round 9, for example, uses thread id 1, format 0 and
        // the sync export, and is held at its tenth sentence.
        const int threadId = round % 2;
        const int format = round % 3;  // the sync export takes formats 0 to 2
        const bool withSync = round % 4 == 1;
        const GatePoint point = round % 10 == 0 ? GatePoint::kTextPreparation
                                : round % 3 == 0 ? GatePoint::kSentence
                                                 : GatePoint::kFrame;
        // The text preparation comes in the start call alone, so skipping one would leave the gate
        // waiting for a second that never comes.
        const int skip = point == GatePoint::kTextPreparation ? 0 : point == GatePoint::kSentence ? round % 30 : round % 37;
        SCOPED_TRACE("round " + std::to_string(round));

        std::vector<int> results;
        int lastLength = -1;
        SyncInfo_New* sync = nullptr;
        MarkList* marks = nullptr;
        // Must come before the thread starts, because Arm clears the thread id that BecomePuller
        // sets.
        CallGate::Arm(point, skip);
        std::thread puller([&] {
            CallGate::BecomePuller();
            std::vector<uint8_t> frame(8268);
            int flag = 0;
            for (int calls = 0; calls < 10000; ++calls) {
                int r = PullCall(format, text.c_str(), frame, &lastLength, flag, threadId, withSync ? &sync : nullptr,
                                 &marks);
                flag = 1;
                results.push_back(r);
                // Any result but 0 ends the loop: 1 is the expected end after the abort, and a
                // negative one fails the check on the last result.
                if (r != 0) return;
            }
        });
        ASSERT_TRUE(CallGate::WaitReached()) << "the request ended before the chosen moment";
        // The pulling thread is held inside its call: the abort does not wait for it.
        int length = 99;
        // The flag runs from 2 to 6 over the rounds, so no single value is the abort flag.
        EXPECT_EQ(Abort(threadId, 2 + round % 5, &length), 1);
        EXPECT_EQ(length, 0);
        CallGate::Release();

        // The thread id can start again as soon as the abort returned.
        std::vector<uint8_t> frame(8268);
        // Started before the join, while the old call may still be on its way out. The two
        // requests must not touch each other.
        EXPECT_EQ(QX_TextToBuffer_XLU(0, kText, frame.data(), &length, 0, threadId, 0, -1, -1, -1, -1, 0, 0),
                  0);
        puller.join();
        ASSERT_FALSE(results.empty());
        // For the pulling thread the aborted request looks finished: result 1 and no bytes, not an
        // error code.
        EXPECT_EQ(results.back(), 1);
        EXPECT_EQ(lastLength, 0);
        for (size_t i = 0; i + 1 < results.size(); ++i) EXPECT_EQ(results[i], 0) << "call " << i;
        if (withSync) {
            // The lists belong to the ended request, so the host's pointers are cleared and cannot
            // be used any longer.
            EXPECT_EQ(sync, nullptr);
            EXPECT_EQ(marks, nullptr);
        }
        // The new request is the only one left, and it ends normally.
        EXPECT_NE(BufferThreadChannel[threadId], nullptr);
        // Checked after the join, when the old call must have given back its channel. A leak would
        // show in the second slot.
        EXPECT_EQ(EngineSlotTable[kChannelSlot0 + 1], nullptr);
        int r = 0;
        // Pulls the new request to its end, which shows that the abort meant for the old one did
        // not stop it.
        do r = QX_TextToBuffer_XLU(0, nullptr, frame.data(), &length, 1, threadId, 0, -1, -1, -1, -1, 0, 0);
        while (r == 0);
        EXPECT_EQ(r, 1);
        EXPECT_EQ(BufferThreadChannel[threadId], nullptr);
        EXPECT_EQ(EngineSlotTable[kChannelSlot0], nullptr);
    }
    CallGate::Uninstall();
}

// What a request's channel held when the request was finished: the samples it had
// delivered and its marks. Written by the finishing thread, read after it is joined.
struct FinishedRequest {
    // The start values differ from anything the test expects, so an observer that was not called,
    // or a request without marks, cannot pass for a good result.
    int calls = 0;
    int32_t samplesDelivered = -1;
    int32_t firstPending = -2;
    int32_t lastPending = -2;
    std::vector<MarkRecord> marks;
};
// Global because the observer's arguments leave no place for a pointer to the test's own data.
FinishedRequest g_finished;

void RecordFinishedRequest(int, const TIB_variable* c) {
    // Counts calls as well, so a request finished by both the aborting and the pulling thread
    // would be noticed.
    ++g_finished.calls;
    g_finished.samplesDelivered = c->samplesDelivered;
    if (!c->markList) return;
    g_finished.firstPending = c->markList->firstPending;
    g_finished.lastPending = c->markList->lastPending;
    // Copies the records, because the request is about to end and its list cannot be read
    // afterwards.
    g_finished.marks.assign(c->markList->records, c->markList->records + c->markList->count);
}

// Gives a running sync-export request marks that no frame reaches (they lie past
// the end of its text), with positions no report would write.
void GiveUnreachedMarks(MarkList* marks, int count) {
    // Comes from the engine's allocator, and nothing here frees it: the records now hang on the
    // request's own mark list.
    marks->records = static_cast<MarkRecord*>(Mem_Calloc(static_cast<size_t>(count), sizeof(MarkRecord)));
    marks->count = count;
    for (int i = 0; i < count; ++i) {
        marks->records[i].textPosition = 1 << 30;
        // No real position is negative, so a -7 left over proves that the mark was not written at
        // the end.
        marks->records[i].outputPosition = -7;
        marks->records[i].frameOffset = -7;
    }
}

// An abort ends a sync-export request as the end of its text would for its marks:
// every mark not yet reported gets the position of the last sample delivered, both
// when the abort stops a call running on another thread and when it comes between
// calls on the pulling thread.
TEST_F(BufferTest, AnAbortGivesPendingMarksTheirFinalPositions) {
    const std::string text = LongText();
    constexpr int kMarks = 3;
    CallGate::Install();
    SetRequestEndObserver(RecordFinishedRequest);
    for (int round = 0; round < 40; ++round) {
        // Three rounds of four abort from the main thread, with the pulling thread held inside a
        // call. In the fourth the pulling thread aborts its own request between two calls.
        const bool fromAnotherThread = round % 4 != 3;
        const int threadId = round % 2;
        const int format = round % 3;  // the sync export takes formats 0 to 2
        const GatePoint point = round % 5 == 0 ? GatePoint::kSentence : GatePoint::kFrame;
        const int frames = 1 + round % 7;  // frames pulled after the marks exist, before the abort
        SCOPED_TRACE("round " + std::to_string(round) + (fromAnotherThread ? ", abort from another thread" : ""));
        // Cleared before the thread starts, as the observer may write it from there.
        g_finished = FinishedRequest();

        std::vector<int> results;
        int lastLength = -1;
        int64_t samples = 0;  // as the host counts them
        SyncInfo_New* sync = nullptr;
        MarkList* marks = nullptr;
        // The gate holds the pulling thread only once it has made itself the puller.
        if (fromAnotherThread) CallGate::Arm(point, frames);
        std::thread puller([&] {
            std::vector<uint8_t> frame(8268);
            for (int calls = 0; calls < 10000; ++calls) {
                const int r = PullCall(format, text.c_str(), frame, &lastLength, calls == 0 ? 0 : 1, threadId, &sync,
                                       &marks);
                results.push_back(r);
                if (r != 0) return;
                // Counts what the host really received: two bytes per sample in format 0, one in
                // formats 1 and 2.
                samples += format == 0 ? lastLength / 2 : lastLength;
                if (calls == 0) {
                    if (!marks) return;
                    // Done between two calls, when no engine code is working on the list. The
                    // start call has to come first, because it creates the list.
                    GiveUnreachedMarks(marks, kMarks);
                    // Named as the puller after the start call, so the gate counts the stages of
                    // the later calls alone, when the marks exist.
                    if (fromAnotherThread) CallGate::BecomePuller();
                }
                if (!fromAnotherThread && calls == frames) {
                    int length = 99;
                    // The abort's result and length go where those of a call would go, so the
                    // checks after the join serve both kinds of round.
                    results.push_back(Abort(threadId, 2 + round % 5, &length));
                    lastLength = length;
                    return;
                }
            }
        });
        if (fromAnotherThread) {
            ASSERT_TRUE(CallGate::WaitReached()) << "the request ended before the chosen moment";
            int length = 99;
            EXPECT_EQ(Abort(threadId, 2 + round % 5, &length), 1);
            EXPECT_EQ(length, 0);
            CallGate::Release();
        }
        puller.join();

        ASSERT_FALSE(results.empty());
        EXPECT_EQ(results.back(), 1);
        EXPECT_EQ(lastLength, 0);
        for (size_t i = 0; i + 1 < results.size(); ++i) EXPECT_EQ(results[i], 0) << "call " << i;
        EXPECT_EQ(BufferThreadChannel[threadId], nullptr);
        ASSERT_EQ(g_finished.calls, 1);
        EXPECT_GT(samples, 0);
        // The two counts must agree. Samples already made in the stopped call but never handed to
        // the host must not be counted as delivered.
        EXPECT_EQ(g_finished.samplesDelivered, samples);
        // All marks are reported as pending in one range, from the first to the last, as none was
        // reached by a frame.
        EXPECT_EQ(g_finished.firstPending, 0);
        EXPECT_EQ(g_finished.lastPending, kMarks - 1);
        ASSERT_EQ(g_finished.marks.size(), static_cast<size_t>(kMarks));
        for (const MarkRecord& m : g_finished.marks) {
            // The position is the end of the delivered stream, and the offset is 0 because the
            // closing call has no frame to point into.
            EXPECT_EQ(m.outputPosition, samples);
            EXPECT_EQ(m.frameOffset, 0);
        }
    }
    // The observer is taken out so that requests of later tests do not write into g_finished.
    SetRequestEndObserver(nullptr);
    CallGate::Uninstall();
}

TEST_F(BufferTest, AbortAtFreeMomentsWhileAnotherThreadPulls) {
    // No gate: the abort lands inside a call or between two, as a real host's does.
    // The pulling thread waits once, after a varied number of frames, until the
    // abort is on its way, so the request cannot end before the abort comes.
    std::string text;
    for (int i = 0; i < 3; ++i) text += LongText();
    for (int round = 0; round < 100; ++round) {
        const int threadId = round % 2;
        // From 1 to 23 frames before the abort. The text is three times the long one, so the
        // request is still running at that point.
        const int target = 1 + round % 23;
        SCOPED_TRACE("round " + std::to_string(round));
        // Atomic because both threads use these two without a lock: one reports its progress, the
        // other says that the abort is coming.
        std::atomic<int> frames{0};
        std::atomic<bool> aborting{false};
        std::vector<int> results;
        int lastLength = -1;
        std::thread puller([&] {
            std::vector<uint8_t> frame(8268);
            int flag = 0;
            for (int calls = 0; calls < 10000; ++calls) {
                // The plain export, so all four formats can take part, ADPCM included.
                int r = PullCall(round % 4, text.c_str(), frame, &lastLength, flag, threadId, nullptr, nullptr);
                flag = 1;
                results.push_back(r);
                if (r != 0) return;
                if (++frames == target)
                    while (!aborting) std::this_thread::yield();
            }
        });
        while (frames < target) std::this_thread::yield();
        aborting = true;
        // Delays the abort by up to 12000 steps, varied by round, to move it across the other
        // thread's call. The volatile counter keeps the loop from being optimised away.
        for (volatile int spin = 0; spin < round % 7 * 2000; spin = spin + 1) {
        }
        int length = 99;
        EXPECT_EQ(Abort(threadId, 9, &length), 1);
        EXPECT_EQ(length, 0);
        puller.join();
        ASSERT_FALSE(results.empty());
        // Inside a call the call itself ends the request; between two calls the
        // abort ended it and the next call finds none.
        const int last = results.back();
        EXPECT_TRUE(last == 1 || last == -2) << last;
        // With -2 there was no request to answer for, so the length is checked only when the call
        // ended the request itself.
        if (last == 1) {
            EXPECT_EQ(lastLength, 0);
        }
        EXPECT_EQ(BufferThreadChannel[threadId], nullptr);
        std::vector<uint8_t> frame(8268);
        // A fresh start and abort show that the thread id is usable whichever thread ended the old
        // request.
        EXPECT_EQ(QX_TextToBuffer_XLU(0, kText, frame.data(), &length, 0, threadId, 0, -1, -1, -1, -1, 0, 0), 0);
        EXPECT_EQ(Abort(threadId, 2, &length), 1);
        EXPECT_EQ(EngineSlotTable[kChannelSlot0], nullptr);
    }
}

TEST_F(BufferTest, ThirdConcurrentRequestIsRefused) {
    std::vector<uint8_t> frame(8268);
    int length = 0;
    ASSERT_EQ(QX_TextToBuffer_XLU(0, kText, frame.data(), &length, 0, 0, 0, -1, -1, -1, -1, 0, 0), 0);
    ASSERT_EQ(QX_TextToBuffer_XLU(0, kText, frame.data(), &length, 0, 1, 0, -1, -1, -1, -1, 0, 0), 0);
    // Buffer and file requests share the two channels, so the file call gets -2 while both are
    // taken. The open requests are ended by TearDown.
    EXPECT_EQ(QX_TextToFile_XLU(0, kText, dir.file("third.raw").c_str(), 0, -1, -1, -1, -1, 0, 0), -2);
}

TEST_F(BufferTest, SyncExportDeliversTheLastFrameThenMarksThenFinishes) {
    std::vector<uint8_t> frame(8268);
    int length = 0;
    SyncInfo_New* sync = nullptr;
    MarkList* marks = nullptr;
    // A phrase of two words has 3467 samples, 6934 bytes, and so fits in one frame of 8268.
    ASSERT_EQ(QX_TextToBufferEX_XLU(0, "Um dois.", frame.data(), &length, 0, 0, 0, &sync, &marks, -1, -1, -1, -1, 0, 0),
              0);
    ASSERT_NE(sync, nullptr);
    ASSERT_NE(marks, nullptr);
    EXPECT_EQ(length, static_cast<int>(StubStream("Um dois.").size() * 2)) << "the last partial frame returns 0";
    // Give the request two marks that no frame reached.
    marks->records = static_cast<MarkRecord*>(Mem_Calloc(2, sizeof(MarkRecord)));
    marks->count = 2;
    // This extra call carries no samples. It returns 0 so that the host can read the final
    // positions of the marks before the lists go away.
    EXPECT_EQ(QX_TextToBufferEX_XLU(0, nullptr, frame.data(), &length, 1, 0, 0, &sync, &marks, -1, -1, -1, -1, 0, 0), 0);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(marks->firstPending, 0);
    EXPECT_EQ(marks->lastPending, 1);
    EXPECT_EQ(marks->records[1].outputPosition, static_cast<int>(StubStream("Um dois.").size()));
    // Only now is the request finished, and both pointers are cleared with the result 1.
    EXPECT_EQ(QX_TextToBufferEX_XLU(0, nullptr, frame.data(), &length, 1, 0, 0, &sync, &marks, -1, -1, -1, -1, 0, 0), 1);
    EXPECT_EQ(sync, nullptr);
    EXPECT_EQ(marks, nullptr);
    EXPECT_EQ(BufferThreadChannel[0], nullptr);
}

TEST_F(BufferTest, SyncExportStreamEqualsThePlainOne) {
    for (int format = 0; format < 3; ++format) {
        SCOPED_TRACE(format);
        Pulled plain = PullAll(format, kText, 0);
        Pulled synced = PullAll(format, kText, 1, true);
        // Compares bytes and not frame lengths, since the sync export may end with calls that
        // deliver nothing.
        EXPECT_EQ(synced.bytes, plain.bytes);
        EXPECT_EQ(synced.lastResult, 1);
    }
}

// ---------------------------------------------------------------------------
// Audio files

std::vector<uint8_t> LittleEndianSamples(const std::vector<int16_t>& samples) { return Encode(samples, 0); }

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    // Only the top byte needs the cast: the others, shifted by 16 at most, still fit an int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

TEST_F(BufferTest, RawFilesEqualTheBufferStream) {
    for (int format = 0; format < 4; ++format) {
        SCOPED_TRACE(format);
        std::string path = dir.file("out" + std::to_string(format) + ".raw");
        ASSERT_EQ(QX_TextToFile_XLU(format, kText, path.c_str(), 0, -1, -1, -1, -1, 0, 0), 1);
        // Formats 0 to 3 write no header, so the file must equal the pulled frames joined
        // together.
        EXPECT_EQ(ReadFile(path), PullAll(format, kText, 0).bytes);
    }
}

TEST_F(BufferTest, WaveAndAuFiles) {
    std::vector<int16_t> samples = StubStream(kText);
    const uint32_t n = static_cast<uint32_t>(samples.size());
    struct Case {
        int format;
        size_t header;
        uint32_t riffSize;  // 0 for AU
        std::vector<uint8_t> data;
    };
    std::vector<uint8_t> pcm8;
    for (int16_t s : samples) pcm8.push_back(LinearToWave8Bit(s));
    // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36 and 58 - 8 = 50, plus
    // the data. Only format 4 has two bytes per sample.
    const Case cases[] = {
        {4, 44, 36 + 2 * n, LittleEndianSamples(samples)},
        {5, 44, 36 + n, pcm8},
        {7, 58, 50 + n, Encode(samples, 1)},
        {8, 58, 50 + n, Encode(samples, 2)},
        {9, 28, 0, Encode(samples, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        std::string path = dir.file("out" + std::to_string(c.format));
        ASSERT_EQ(QX_TextToFile_XLU(c.format, kText, path.c_str(), 0, -1, -1, -1, -1, 0, 0), 1);
        std::vector<uint8_t> file = ReadFile(path);
        // Stops on a wrong size, because the header fields and the data are read at fixed places
        // below.
        ASSERT_EQ(file.size(), c.header + c.data.size());
        EXPECT_EQ(std::vector<uint8_t>(file.begin() + static_cast<long>(c.header), file.end()), c.data);
        if (c.format == 9) {
            // The AU size field is big-endian and lies at byte 8. It equals n because mu-law takes
            // one byte per sample.
            EXPECT_EQ(Be32(file, 8), n);
            continue;
        }
        EXPECT_EQ(Le32(file, 4), c.riffSize);
        // The data size is the last header field in the 44-byte and the 58-byte form alike.
        EXPECT_EQ(Le32(file, c.header - 4), c.data.size());
        if (c.header == 58) {
            EXPECT_EQ(Le32(file, 46), n) << "fact sample count";
        }
    }
}

TEST_F(BufferTest, FileErrors) {
    std::string existing = dir.file("keep.wav");
    // A file with known content shows whether a refused call opened its target: the bad format,
    // speaker or text must be found before the file is emptied.
    ASSERT_TRUE(WriteFile(existing, Bytes("precious")));
    EXPECT_EQ(QX_TextToFile_XLU(6, kText, existing.c_str(), 0, -1, -1, -1, -1, 0, 0), -1);
    // An unloaded speaker is -5 here, while the buffer exports answer -6. For files, -6 means that
    // the path could not be opened or written.
    EXPECT_EQ(QX_TextToFile_XLU(4, kText, existing.c_str(), 7, -1, -1, -1, -1, 0, 0), -5);
    EXPECT_EQ(QX_TextToFile_XLU(4, nullptr, existing.c_str(), 0, -1, -1, -1, -1, 0, 0), -3);
    EXPECT_EQ(QX_TextToFile_XLU(4, "", existing.c_str(), 0, -1, -1, -1, -1, 0, 0), -4);
    EXPECT_EQ(ReadFile(existing), Bytes("precious"));
    EXPECT_EQ(QX_TextToFile_XLU(4, kText, (dir.path() + "no/such/folder/x.wav").c_str(), 0, -1, -1, -1, -1, 0, 0), -6);
    EXPECT_EQ(QX_TextToFile_XLU(4, kText, nullptr, 0, -1, -1, -1, -1, 0, 0), -6);
    // A device that refuses every write: the failure is reported, not hidden.
    EXPECT_EQ(QX_TextToFile_XLU(0, kText, "/dev/full", 0, -1, -1, -1, -1, 0, 0), -6);
    // The failures after the start of a request must also give the channel back.
    EXPECT_EQ(EngineSlotTable[kChannelSlot0], nullptr);
    std::string none = dir.file("none.wav");
    EXPECT_EQ(QX_TextToFile_XLU(6, kText, none.c_str(), 0, -1, -1, -1, -1, 0, 0), -1);
    EXPECT_TRUE(ReadFile(none).empty());
}

}  // namespace
