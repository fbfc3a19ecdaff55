// In-place sorts: quicksort with median-of-three pivots and an explicit stack,
// insertion sort for short segments and heapsort for badly unbalanced parts.
#pragma once
#include <cstdint>

// Records are pointers; a record's key is the signed 32-bit value in its second 32-bit field.
void Sort_Records_By_Key(int count, void** records);
// compare(a, b) > 0 when a must come after b.
void Sort_Pointers(int count, void** pointers, int (*compare)(const void* a, const void* b));
// -1 when count is below 2 (nothing done), else 1.
int Sort_Ints(int count, int32_t* values);

void HeapSort_Records_By_Key(void** array, int first, int n);
void HeapSort_Pointers(void** array, int (*compare)(const void* a, const void* b), int first, int n);
void HeapSort_Ints(int32_t* array, int first, int n);
