// Loading a user dictionary while the engine is unloaded and loaded again.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/records.h"
#include "engine/user_dict_slots.h"
#include "qxtts.h"
#include "runtime/memory.h"
#include "test_support.h"
#include "tpp/userdict/user_dict.h"

using namespace qxtest;

namespace {

// A loader that holds every call until the test lets it finish; each call then
// gives a dictionary of its own.
class HeldLoader {
public:
    // current_ is set before the loader is installed, so a call that arrives at once already finds
    // its object. With a single static pointer, only one HeldLoader can be in use at a time.
    HeldLoader() {
        current_ = this;
        SetUserDictLoader(&HeldLoader::Load);
    }
    // Takes the loader away first and clears current_ afterwards, the reverse of the constructor,
    // so that no new call meets a null pointer.
    ~HeldLoader() {
        SetUserDictLoader(nullptr);
        current_ = nullptr;
    }
    HeldLoader(const HeldLoader&) = delete;
    HeldLoader& operator=(const HeldLoader&) = delete;

    // false when fewer calls arrived within the time limit.
    bool WaitUntilEntered(int calls) {
        std::unique_lock<std::mutex> lock(mutex_);
        // The condition is checked under the mutex before the first wait, so a call that entered
        // earlier is not missed.
        return changed_.wait_for(lock, kLimit, [&] { return entered_ >= calls; });
    }
    // Calls are numbered from 0 in order of arrival. The flag is stored, so a release that comes
    // before its call still counts.
    void Release(int call) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Release(1) before Release(0) grows the list to two flags and leaves flag 0 false, so the
        // first call stays held.
        if (released_.size() <= static_cast<size_t>(call)) released_.resize(static_cast<size_t>(call) + 1);
        released_[static_cast<size_t>(call)] = true;
        // Several held calls and the test itself may wait on the same condition, so all are woken
        // and each checks its own.
        changed_.notify_all();
    }

private:
    // Static, as it is installed as a plain function; it reaches the object through current_ and
    // ignores the path and buffer.
    static UserDict* Load(const char*, const char*, int, int) { return current_->Hold(); }
    UserDict* Hold() {
        std::unique_lock<std::mutex> lock(mutex_);
        // Taken under the mutex, so two loads arriving together get different numbers.
        const size_t call = static_cast<size_t>(entered_++);
        changed_.notify_all();
        // Bounded, so a failing test ends instead of hanging.
        changed_.wait_for(lock, kLimit, [&] { return call < released_.size() && released_[call]; });
        // The engine becomes the owner and has to free it. Everything but ready stays zero.
        auto* dict = static_cast<UserDict*>(Mem_Calloc(1, sizeof(UserDict)));
        dict->ready = 1;
        return dict;
    }

    static constexpr std::chrono::seconds kLimit{20};
    static HeldLoader* current_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int entered_ = 0;
    std::vector<bool> released_;
};

HeldLoader* HeldLoader::current_ = nullptr;

class UserDictLoadRace : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from an unloaded engine, whatever an earlier test left behind.
        UnloadAll();
        ASSERT_TRUE(WriteVoiceContainer(dir.path(), CompleteVoice()));
        ASSERT_EQ(Load(), 0);
    }
    void TearDown() override { UnloadAll(); }
    int Load() { return QX_LOADTTS_XLU(nullptr, 0, dir.path().c_str(), 0); }
    TempDir dir;
};

// What happens while the first dictionary load of the slot is held.
enum class Meanwhile {
    // The order matters: the test compares with >=, so each later value also includes the unload
    // and, from the third on, the new engine load.
    kNothing,
    kFinalUnload,
    kFinalUnloadAndNewLoad,
    kSecondDictionaryLoadFinishingFirst,  // after a final unload and a new first load
    kSecondDictionaryLoadFinishingLast,
};

// Holds a dictionary load inside the loader on its own thread, changes the engine meanwhile, then
// lets it finish. A load that outlives a final unload must give -3 and leave the slot as it finds
// it, whether empty, filled or reserved by a newer load.
TEST_F(UserDictLoadRace, ALoadOutlivedByTheFinalUnloadFreesItsDictionary) {
    struct Case {
        const char* label;
        Meanwhile meanwhile;
        int firstResult;    // of the held load
        bool slotFilled;    // the slot holds a dictionary at the end
    };
    const Case cases[] = {
        {"nothing happens meanwhile", Meanwhile::kNothing, 1, true},
        {"final unload", Meanwhile::kFinalUnload, -3, false},
        {"final unload and a new first load", Meanwhile::kFinalUnloadAndNewLoad, -3, false},
        {"a second load finishes first", Meanwhile::kSecondDictionaryLoadFinishingFirst, -3, true},
        {"a second load finishes last", Meanwhile::kSecondDictionaryLoadFinishingLast, -3, true},
    };
    for (int slot = 0; slot < 2; ++slot) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.label) + ", slot " + std::to_string(slot));
            // The case before may have ended with the engine unloaded.
            if (!EngineInitialised) {
                ASSERT_EQ(Load(), 0);
            }
            // A reference into the table, so each later use reads the current value of the slot.
            void* const& entry = EngineSlotTable[kUserDictSlot0 + slot];
            HeldLoader loader;
            int first = 0;
            std::thread held([&] { first = QX_LOAD_UserDict_XLU(slot, "held.csv"); });
            EXPECT_TRUE(loader.WaitUntilEntered(1));
            EXPECT_EQ(entry, BusyMarker());

            int second = 0;
            std::thread other;
            if (c.meanwhile != Meanwhile::kNothing) {
                // The unload succeeds without waiting for the held load.
                EXPECT_EQ(QX_UNLOADTTS_XLU(0, 0), 1);
                EXPECT_FALSE(EngineInitialised);
            }
            if (c.meanwhile >= Meanwhile::kFinalUnloadAndNewLoad) {
                ASSERT_EQ(Load(), 0);
            }
            if (c.meanwhile >= Meanwhile::kSecondDictionaryLoadFinishingFirst) {
                other = std::thread([&] { second = QX_LOAD_UserDict_XLU(slot, "other.csv"); });
                EXPECT_TRUE(loader.WaitUntilEntered(2)) << "the second load was refused";
            }
            if (c.meanwhile == Meanwhile::kSecondDictionaryLoadFinishingFirst) {
                // The second dictionary is in the slot before the first load goes on, so the first
                // must not replace it.
                loader.Release(1);
                other.join();
                EXPECT_EQ(second, 1);
            }
            loader.Release(0);
            // The result is read only after the join, when the other thread has finished writing
            // it.
            held.join();
            EXPECT_EQ(first, c.firstResult);
            if (c.meanwhile == Meanwhile::kSecondDictionaryLoadFinishingLast) {
                // The busy marker now belongs to the second load; the first must not clear it as
                // if it were its own.
                EXPECT_EQ(entry, BusyMarker()) << "the second load's reservation stays";
                loader.Release(1);
                other.join();
                EXPECT_EQ(second, 1);
            }
            // A dictionary that was not kept is freed: the leak checker of the
            // sanitizer build reports it otherwise.
            EXPECT_EQ(UserDictInSlot(slot) != nullptr, c.slotFilled);
            EXPECT_NE(entry, BusyMarker());
            if (c.slotFilled) {
                EXPECT_EQ(UserDictInSlot(slot)->ready, 1);
                // Empties the slot for the next case, as a filled slot refuses another load.
                EXPECT_EQ(QX_UNLOAD_UserDict_XLU(slot), 1);
            }
        }
    }
}

}  // namespace

namespace {

TEST_F(UserDictLoadRace, BufferLoadsFillAndEmptyASlot) {
    const std::string refused = "casa,K A1 Z A0\n";
    // The first line has two fields, so the buffer is refused with -3.
    EXPECT_EQ(QX_LOAD_UserDict_EXT_XLU(1, nullptr, refused.data(), static_cast<int>(refused.size())), -3);
    EXPECT_EQ(QX_UNLOAD_UserDict_EXT_XLU(1), -1) << "a refused load leaves the slot empty";
    const std::string file = "casa,K A1 Z A0,P\nSr,S EH1 N HH O1 R,P\n";
    EXPECT_EQ(QX_LOAD_UserDict_EXT_XLU(1, nullptr, file.data(), static_cast<int>(file.size())), 1);
    // The slot is still filled, so the same valid buffer now gives -2, and the unload below finds
    // the first dictionary.
    EXPECT_EQ(QX_LOAD_UserDict_EXT_XLU(1, nullptr, file.data(), static_cast<int>(file.size())), -2);
    EXPECT_EQ(QX_UNLOAD_UserDict_EXT_XLU(1), 1);
}

}  // namespace
