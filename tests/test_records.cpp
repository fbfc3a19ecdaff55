// Channel records, speaker records and the slot table.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/records.h"
#include "engine/user_dict_slots.h"
#include "qxtts.h"
#include "runtime/memory.h"
#include "test_support.h"
#include "tpp/tpp_record.h"
#include "tpp/userdict/user_dict.h"

using namespace qxtest;

namespace {

// Fixture for tests that share the global EngineSlotTable. Every test begins after UnloadAll, and
// TearDown empties both channel slots and both dictionary slots, so a test may leave its channels
// and dictionaries in the table and need not destroy them itself.
class ChannelTest : public ::testing::Test {
protected:
    void SetUp() override { UnloadAll(); }
    void TearDown() override {
        // Channels go before dictionaries, because a channel keeps pointers to its dictionary in
        // userDict and in tpp->userDict.
        for (int i = 0; i < 2; ++i)
            if (auto* c = static_cast<TIB_variable*>(EngineSlotTable[kChannelSlot0 + i])) DestroyVariableTIB(c);
        for (int i = 0; i < 2; ++i) {
            if (UserDict* d = UserDictInSlot(i)) FreeUserDict(d);
            // Cleared even when no dictionary was freed, so a busy marker left by a test that
            // stopped early does not stay in the table.
            EngineSlotTable[kUserDictSlot0 + i] = nullptr;
        }
    }
    // The caller owns the result until it is stored in a dictionary slot; from then on TearDown
    // frees it.
    static UserDict* NewDict() { return static_cast<UserDict*>(Mem_Calloc(1, sizeof(UserDict))); }
    TIB_variable* Create(int dict = 0) {
        // Starts at -1, which is neither expected value, so a creation call that leaves the status
        // unwritten fails the check below.
        int16_t status = -1;
        TIB_variable* c = CreateVariableTIB(&status, dict, 0);
        EXPECT_EQ(status, c ? 1 : 0);
        return c;
    }
};

TEST_F(ChannelTest, NewChannelHasItsInitialState) {
    TIB_variable* c = Create();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(EngineSlotTable[kChannelSlot0], c);
    EXPECT_EQ(c->channelIndex, 0);
    EXPECT_EQ(c->processingDepth, 4);
    EXPECT_EQ(c->firstSentence, 1);
    EXPECT_EQ(c->finalPause, -1);
    EXPECT_EQ(c->requestPause, -1);
    EXPECT_EQ(c->channelCommaPause, -1);
    EXPECT_EQ(c->lastMarkReported, -1);
    EXPECT_NE(c->decoder, nullptr);
    ASSERT_NE(c->markList, nullptr);
    EXPECT_EQ(c->markList->firstPending, -1);
    ASSERT_NE(c->syncInfo, nullptr);
    EXPECT_EQ(c->syncInfo->capacity, 600);
    EXPECT_EQ(c->syncInfo->frameLastSample, -1);
    ASSERT_NE(c->tpp, nullptr);
    EXPECT_EQ(c->tpp->ParenthesisCharNumber, 1);
    // Pointer i starts out at slot i, checked here for 0 and 9999.
    EXPECT_EQ(c->candidatePointers[0], &c->candidateSlots[0]);
    EXPECT_EQ(c->candidatePointers[9999], &c->candidateSlots[9999]);
    // The output buffers form a ring, so the walk takes ten steps and must then stand on its
    // starting node again.
    OutputBuffer* node = c->pOutputQueue;
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->index, i);
        EXPECT_NE(node->data, nullptr);
        node = node->next;
    }
    EXPECT_EQ(node, c->pOutputQueue) << "node 9 leads back to node 0";
    EXPECT_EQ(DestroyVariableTIB(c), 1);
    EXPECT_EQ(EngineSlotTable[kChannelSlot0], nullptr);
}

TEST_F(ChannelTest, AtMostTwoChannelsAndSlotZeroIsPreferred) {
    TIB_variable* a = Create();
    TIB_variable* b = Create();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->channelIndex, 1);
    // Both slots are taken, so creation returns null, and Create also checks that the status is
    // then 0.
    EXPECT_EQ(Create(), nullptr);
    // Frees slot 0 while b still holds slot 1; the next channel must take index 0 again.
    DestroyVariableTIB(a);
    TIB_variable* c = Create();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->channelIndex, 0);
    EXPECT_EQ(DestroyVariableTIB(nullptr), 0);
}

TEST_F(ChannelTest, ConcurrentCreationGivesDistinctSlots) {
    std::vector<TIB_variable*> got(6, nullptr);
    std::vector<std::thread> threads;
    // Six threads compete for two slots. Each writes only its own element of a vector that is
    // never resized, so the results need no lock, and they are read only after the joins.
    for (size_t i = 0; i < got.size(); ++i)
        threads.emplace_back([&got, i] {
            int16_t status = 0;
            got[i] = CreateVariableTIB(&status, 0, 0);
        });
    for (auto& t : threads) t.join();
    int made = 0;
    for (TIB_variable* c : got) made += c != nullptr;
    EXPECT_EQ(made, 2);
}

TEST_F(ChannelTest, UserDictionaryChoice) {
    UserDict* slot0 = NewDict();
    UserDict* slot1 = NewDict();
    struct Case {
        const char* label;
        UserDict* in0;
        UserDict* in1;
        int index;
        UserDict* expected;
    };
    // A usable dictionary in the requested slot wins; otherwise slot 0 is the fallback. Index 5
    // gives slot0, and so does index 1 when slot 1 is empty or holds the busy marker. If slot 0 is
    // no use either, the channel is still created, with a null dictionary.
    const Case cases[] = {
        {"slot 1 requested", slot0, slot1, 1, slot1},
        {"slot 0 requested", slot0, slot1, 0, slot0},
        {"index out of range", slot0, slot1, 5, slot0},
        {"slot 1 empty", slot0, nullptr, 1, slot0},
        {"both empty", nullptr, nullptr, 1, nullptr},
        {"slot 1 being loaded", slot0, static_cast<UserDict*>(BusyMarker()), 1, slot0},
        {"slot 0 being loaded", static_cast<UserDict*>(BusyMarker()), nullptr, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EngineSlotTable[kUserDictSlot0] = c.in0;
        EngineSlotTable[kUserDictSlot0 + 1] = c.in1;
        TIB_variable* ch = Create(c.index);
        ASSERT_NE(ch, nullptr);
        EXPECT_EQ(ch->userDict, c.expected);
        EXPECT_EQ(ch->tpp->userDict, c.expected);
        if (c.expected) {
            EXPECT_EQ(c.expected->ready, 1);
        }
        // Only two channels can exist at once, so without this the third case would get no
        // channel.
        DestroyVariableTIB(ch);
    }
    // The last cases left null and a busy marker in the table. Putting both dictionaries back lets
    // TearDown find and free them.
    EngineSlotTable[kUserDictSlot0] = slot0;
    EngineSlotTable[kUserDictSlot0 + 1] = slot1;
}

TEST_F(ChannelTest, DictionaryBorrowedAtFinalReleaseIsFreedWithTheChannel) {
    EngineSlotTable[kUserDictSlot0 + 1] = NewDict();
    TIB_variable* a = Create(1);
    TIB_variable* b = Create(1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // With two channels borrowing the dictionary, the unload call is refused with -3.
    EXPECT_EQ(QX_UNLOAD_UserDict_XLU(1), -3);
    // Unlike the unload call, this empties the slot despite the borrowers, so TearDown can no
    // longer reach the dictionary through the table.
    ReleaseUserDictSlot(1);
    EXPECT_EQ(EngineSlotTable[kUserDictSlot0 + 1], nullptr);
    // Both channels still read it; the last one to go frees it (ASan reports a leak or a double free otherwise).
    EXPECT_EQ(a->userDict->ready, 1);
    DestroyVariableTIB(a);
    EXPECT_EQ(b->userDict->ready, 1);
    DestroyVariableTIB(b);
}

}  // namespace
