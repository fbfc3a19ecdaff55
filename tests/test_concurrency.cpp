// The engine called from several host threads at once on the test data set: both
// thread ids speaking while further threads ask for a third request or load and
// unload another speaker. Each stream must equal the same request run alone. These
// tests also run under ThreadSanitizer (scripts/test.sh).
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/records.h"
#include "qxtts.h"
#include "test_support.h"
#include "waveform_support.h"
#include "writer/test_voice_data.h"

using namespace qxtest;

namespace {

constexpr int kFrameBytes = 8268;

const char* const kTexts[2] = {
    "Bom dia. Hoje a Ana comprou 2 casas, por R$ 10,50.",
    "Ontem, o gato de Ana comeu a casa. Voc\xEA viu o guarda-chuva?",
};

// A latch the speaking threads wait at after their start call, so that the other
// threads act while both requests are known to run.
class Gate {
public:
    explicit Gate(int parties) : waiting_(parties) {}
    void ArriveAndWait() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (--waiting_ == 0) changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    void WaitForAll() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return waiting_ == 0; });
    }
    void Open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int waiting_;
    bool open_ = false;
};

// A whole request on one thread id; gate (when given) is passed after the start call.
std::vector<uint8_t> Speak(const char* text, int threadId, Gate* gate = nullptr) {
    std::vector<uint8_t> bytes, frame(kFrameBytes);
    int length = 0;
    for (int flag = 0, calls = 0; calls < 100000; flag = 1, ++calls) {
        const int r = QX_TextToBuffer_XLU(0, text, frame.data(), &length, flag, threadId, 0, -1, -1, -1, -1, 0, 0);
        if (r < 0) {
            ADD_FAILURE() << "call " << calls << " returned " << r;
            return bytes;
        }
        bytes.insert(bytes.end(), frame.begin(), frame.begin() + length);
        if (flag == 0 && gate) gate->ArriveAndWait();
        if (r == 1) return bytes;
    }
    ADD_FAILURE() << "the request did not finish";
    return bytes;
}

class Concurrency : public ::testing::Test {
protected:
    void SetUp() override {
        UnloadAll();
        qxdata::VoiceFiles files;
        std::string error;
        ASSERT_TRUE(qxdata::BuildTestCommonData(qxdata::TestVoiceDataOptions{}, files, &error)) << error;
        for (const auto& [name, bytes] : SyntheticTestVoice().files) files[name] = bytes;
        // A second speaker to load and unload beside the one that speaks.
        for (const auto& [name, bytes] : SpeakerFiles("tovami", "other")) files[name] = bytes;
        ASSERT_TRUE(qxdata::WriteDataContainer(dir.path(), files, &error)) << error;
        ASSERT_EQ(QX_LOADTTS_XLU(nullptr, 0, dir.path().c_str(), 0), 0);
        for (int t = 0; t < 2; ++t) alone[t] = Speak(kTexts[t], t);
        ASSERT_FALSE(alone[0].empty());
        ASSERT_FALSE(alone[1].empty());
    }
    void TearDown() override { UnloadAll(); }
    TempDir dir;
    std::vector<uint8_t> alone[2];
};

TEST_F(Concurrency, ThirdRequestIsRefusedWhileTwoThreadsSpeak) {
    Gate gate(2);
    std::vector<uint8_t> together[2];
    std::thread speakers[2];
    for (int t = 0; t < 2; ++t) speakers[t] = std::thread([&, t] { together[t] = Speak(kTexts[t], t, &gate); });
    gate.WaitForAll();
    // Both channels are taken: every other request finds none.
    EXPECT_EQ(QX_TextToFile_XLU(0, kTexts[0], dir.file("third.raw").c_str(), 0, -1, -1, -1, -1, 0, 0), -2);
    int needed = 0;
    EXPECT_EQ(QX_TextToPhoneme_XLU(kTexts[0], nullptr, &needed, 0, 0, 0, 0, 0, 0, 0), -2);
    EXPECT_EQ(QX_VerifyTTS_XLU(kTexts[0], 0, 0, 0), -2);
    gate.Open();
    for (std::thread& s : speakers) s.join();
    for (int t = 0; t < 2; ++t) EXPECT_EQ(together[t], alone[t]) << "thread id " << t;
    EXPECT_EQ(QX_TextToFile_XLU(0, kTexts[0], dir.file("after.raw").c_str(), 0, -1, -1, -1, -1, 0, 0), 1)
        << "a channel is free again";
}

TEST_F(Concurrency, AnotherSpeakerIsLoadedAndUnloadedWhileBothThreadsSpeak) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Gate gate(2);
        std::atomic<int> finished{0};
        std::vector<uint8_t> together[2];
        std::thread speakers[2];
        for (int t = 0; t < 2; ++t)
            speakers[t] = std::thread([&, t] {
                together[t] = Speak(kTexts[t], t, &gate);
                ++finished;
            });
        gate.WaitForAll();
        std::thread loader([&] {
            int cycles = 0;
            // At least one whole load and unload while the requests run, and more
            // until both have finished.
            do {
                EXPECT_EQ(QX_LOADTTS_XLU(nullptr, 1, dir.path().c_str(), 0), 0);
                EXPECT_NE(SpeakerSlot(1), nullptr);
                EXPECT_EQ(QX_UNLOADTTS_XLU(1, 0), 1);
                if (++cycles == 1) gate.Open();
            } while (finished.load() < 2 && cycles < 1000);
        });
        loader.join();
        for (std::thread& s : speakers) s.join();
        for (int t = 0; t < 2; ++t) EXPECT_EQ(together[t], alone[t]) << "thread id " << t;
        EXPECT_NE(SpeakerSlot(0), nullptr);
        EXPECT_EQ(SpeakerSlot(1), nullptr);
    }
}

}  // namespace
