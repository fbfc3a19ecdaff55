#include "runtime/memory.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

HeapRequestFn g_heapRequest = nullptr;

void* RequestBlock(size_t size) { return g_heapRequest ? g_heapRequest(size) : std::malloc(size); }

// Ask the heap until it serves the request, sleeping 10 ms between tries.
void* RequestUntilServed(size_t size) {
    for (;;) {
        void* block = RequestBlock(size);
        if (block) return block;
        timespec pause{0, 10000000};
        nanosleep(&pause, nullptr);
    }
}

}  // namespace

void SetHeapRequestFunction(HeapRequestFn fn) { g_heapRequest = fn; }

void* Mem_Alloc(size_t size) {
    // A zero-byte request still yields a distinct block that can be freed.
    return RequestUntilServed(size == 0 ? 2 : size);
}

void* Mem_Calloc(size_t count, size_t size) {
    if (size != 0 && count > static_cast<size_t>(-1) / size) return nullptr;
    size_t bytes = count * size;
    void* block = RequestUntilServed(bytes == 0 ? 2 : bytes);
    if (bytes) std::memset(block, 0, bytes);
    return block;
}

void Mem_Free(void* block) { std::free(block); }
