// Heap allocation of the whole engine. Allocation never fails for lack of memory:
// a refused request is retried every 10 ms until the heap can serve it.
#pragma once
#include <cstddef>

void* Mem_Alloc(size_t size);
// count x size zeroed bytes; NULL only when count x size does not fit in size_t
// (a caller fault, which waiting cannot cure).
void* Mem_Calloc(size_t count, size_t size);
void Mem_Free(void* block);

// Test seam: the function that asks the system heap for a block. NULL restores malloc.
using HeapRequestFn = void* (*)(size_t);
void SetHeapRequestFunction(HeapRequestFn fn);
