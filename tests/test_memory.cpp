/*
 * Checks the allocation functions by putting a fake heap behind them that logs each requested size
 * and can refuse a set number of requests. The fixture resets the fake and installs it before each
 * test, then restores the system heap. The tests compare the log with the sizes expected, which
 * shows rounding, retries and requests that were never made. The log and the refusal count sit in
 * one global, so loops over several cases clear the log before each call.
 */
#include "runtime/memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A stand-in for the system heap: refuses a number of requests, records the sizes asked
// for and hands out blocks filled with a non-zero pattern.
struct FakeHeap {
    // Each refused request lowers this by one, and at 0 requests are passed to malloc.
    int refusalsLeft = 0;
    std::vector<size_t> requests;
};
// Global because the request function receives nothing but a size.
FakeHeap g_heap;

void* FakeHeapRequest(size_t size) {
    // Logged before the refusal check, so refused requests count too.
    g_heap.requests.push_back(size);
    if (g_heap.refusalsLeft > 0) {
        --g_heap.refusalsLeft;
        return nullptr;
    }
    void* block = std::malloc(size);
    // Fresh memory from malloc may happen to be zero. The pattern makes sure that zeros seen after
    // Mem_Calloc were written by it.
    if (block) std::memset(block, 0xA5, size);
    return block;
}

class MemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_heap = FakeHeap{};
        SetHeapRequestFunction(FakeHeapRequest);
    }
    // Null selects the system heap again, so tests outside this fixture do not reach the fake.
    void TearDown() override { SetHeapRequestFunction(nullptr); }
};

TEST_F(MemoryTest, AllocAsksTheHeapForTheSizeAndTwoBytesForZero) {
    struct Case {
        size_t size;
        size_t requested;
    };
    const Case cases[] = {{0, 2}, {1, 1}, {2, 2}, {100, 100}, {1 << 20, 1 << 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        g_heap.requests.clear();
        void* block = Mem_Alloc(c.size);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(g_heap.requests, std::vector<size_t>{c.requested});
        std::memset(block, 0x5A, c.requested);  // the whole block is usable
        Mem_Free(block);
    }
}

// Both blocks are held at once, since an address could be reused after a free.
TEST_F(MemoryTest, ZeroByteBlocksAreDistinct) {
    void* a = Mem_Alloc(0);
    void* b = Mem_Alloc(0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    Mem_Free(a);
    Mem_Free(b);
}

TEST_F(MemoryTest, CallocZeroesCountTimesSizeBytes) {
    struct Case {
        size_t count;
        size_t size;
        size_t requested;
    };
    // A product of zero asks for 2 bytes, like Mem_Alloc(0). The zero check then covers count
    // times size, which is no bytes at all.
    const Case cases[] = {{4, 3, 12}, {0, 5, 2}, {5, 0, 2}, {0, 0, 2}, {1, 1, 1}, {1000, 8, 8000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " x " + std::to_string(c.size));
        g_heap.requests.clear();
        auto* block = static_cast<unsigned char*>(Mem_Calloc(c.count, c.size));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(g_heap.requests, std::vector<size_t>{c.requested});
        const size_t bytes = c.count * c.size;
        for (size_t i = 0; i < bytes; ++i) ASSERT_EQ(block[i], 0) << "byte " << i;
        Mem_Free(block);
    }
}

TEST_F(MemoryTest, CallocWithAnOverflowingProductReturnsNull) {
    struct Case {
        size_t count;
        size_t size;
    };
    const size_t max = SIZE_MAX;
    // Some products wrap to a harmless-looking size: (max / 2 + 1) * 2 becomes 0, which unchecked
    // would turn into a 2-byte request. The empty log shows that the product is tested before the
    // heap is asked.
    const Case cases[] = {{max, 2}, {2, max}, {max / 2 + 1, 2}, {max, max}, {(max >> 4) + 1, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " x " + std::to_string(c.size));
        g_heap.requests.clear();
        EXPECT_EQ(Mem_Calloc(c.count, c.size), nullptr);
        EXPECT_TRUE(g_heap.requests.empty());  // a caller fault is not retried
    }
}

TEST_F(MemoryTest, FreeOfNullDoesNothing) {
    Mem_Free(nullptr);
    EXPECT_TRUE(g_heap.requests.empty());
}

TEST_F(MemoryTest, RefusedRequestsAreRetriedUntilServed) {
    struct Case {
        const char* name;
        int refusals;
        bool zeroed;
        size_t size;
    };
    const Case cases[] = {
        {"alloc, served at once", 0, false, 64},
        {"alloc, one refusal", 1, false, 64},
        {"alloc, three refusals", 3, false, 0},
        {"calloc, three refusals", 3, true, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_heap.requests.clear();
        g_heap.refusalsLeft = c.refusals;
        // The zeroed size is split into units of 4, so it must be a multiple of 4: 48 becomes 12 x
        // 4.
        auto* block = static_cast<unsigned char*>(c.zeroed ? Mem_Calloc(c.size / 4, 4) : Mem_Alloc(c.size));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(g_heap.refusalsLeft, 0);
        const size_t requested = c.size == 0 ? 2 : c.size;
        // Three refusals make four entries, each with the same size, so a zero-size request stays
        // at 2 on every retry. The round brackets matter: they build a repeated value, where
        // braces would list two elements.
        EXPECT_EQ(g_heap.requests, std::vector<size_t>(c.refusals + 1, requested));
        if (c.zeroed) {
            for (size_t i = 0; i < c.size; ++i) ASSERT_EQ(block[i], 0) << "byte " << i;
        }
        Mem_Free(block);
    }
}

TEST(Memory, SystemHeapIsRestored) {
    SetHeapRequestFunction(FakeHeapRequest);
    SetHeapRequestFunction(nullptr);
    // Cleared after the fake is taken out, so that an entry in the log could only come from the
    // calls below.
    g_heap = FakeHeap{};
    void* block = Mem_Alloc(16);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(g_heap.requests.empty());
    Mem_Free(block);
    auto* zeroed = static_cast<unsigned char*>(Mem_Calloc(4, 3));
    ASSERT_NE(zeroed, nullptr);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(zeroed[i], 0);
    Mem_Free(zeroed);
}

}  // namespace
