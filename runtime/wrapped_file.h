// Readers of data files that may be stored plainly or wrapped: a 3-byte tag,
// the payload shifted by a key byte, the key, and the tag again.
#pragma once

// Each reader hands back a new buffer of the plain bytes (freed with Mem_Free) and
// their count in *length, or NULL for a missing or empty file or a short read.
// With flag 1 the buffer has one byte more than *length, set to zero, for a terminator.

// Plain file; paths longer than 514 characters are refused.
char* LoadWrappedFile(const char* path, int* length, int flag);
// Data file found through the container directory.
char* LoadWrappedDBFile(const char* path, int* length, int flag);
// Bytes already in memory: NULL for a NULL buffer or a negative length; an empty
// buffer gives an empty copy.
char* UnwrapDataBuffer(const char* buffer, int length, int* outLength, int flag);
