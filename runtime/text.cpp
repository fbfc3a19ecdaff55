#include "runtime/text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "runtime/memory.h"

int32_t ByteOrderFlag = -1;

namespace {

int FoldByte(char c) { return FoldLower(static_cast<unsigned char>(c)); }

}  // namespace

char* Str_Dup(const char* text) {
    size_t bytes = std::strlen(text) + 1;
    char* copy = static_cast<char*>(Mem_Alloc(bytes));
    if (copy) std::memcpy(copy, text, bytes);
    return copy;
}

char* Str_Cat(char* dst, const char* src) {
    std::strcpy(dst + std::strlen(dst), src);
    return dst;
}

int Str_Len(const char* text) { return static_cast<int>(std::strlen(text)); }

const char* Scan_Int(const char* text, int* out) {
    const char* p = text;
    while (CharClassSigned(*p) & (kClassWhiteControl | kClassSpace)) ++p;

    bool negative = false;
    if (*p == '-' || *p == '+') {
        negative = *p == '-';
        ++p;
    }

    int base = 10;
    if (*p == '0') {
        ++p;
        if (FoldByte(*p) == 'x') {
            ++p;
            base = 16;
        } else {
            base = 8;
        }
    }

    // The value wraps modulo 2^32 like the 32-bit accumulator it stands for; unsigned
    // arithmetic gives that wrap without signed overflow.
    uint32_t value = 0;
    for (;; ++p) {
        int digit;
        if (*p >= '0' && *p <= '9') {
            digit = *p - '0';
        } else if (CharClassSigned(*p) & (kClassLower | kClassUpper)) {
            // Upper-case letters come out negative, so only lower-case hex letters are digits.
            digit = *p - 0x57;
        } else {
            break;
        }
        if (digit < 0 || digit >= base) break;
        value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
    }
    if (negative) value = 0u - value;
    *out = static_cast<int>(value);
    return p;
}

int Search_Record_Index(const void* key, const void* base, int count, int recordSize,
                        int (*compare)(const void* key, const void* record)) {
    const unsigned char* records = static_cast<const unsigned char*>(base);
    int lo = 0;
    int hi = count - 1;
    while (lo <= hi) {
        int mid = lo + (hi - lo) / 2;
        int c = compare(key, records + static_cast<size_t>(mid) * static_cast<size_t>(recordSize));
        if (c == 0) return mid;
        if (c > 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

int Copy_Byte_Order(void* dst, const void* src, int elementSize, int count) {
    if (elementSize <= 0 || count <= 0) return 1;
    unsigned char* to = static_cast<unsigned char*>(dst);
    const unsigned char* from = static_cast<const unsigned char*>(src);
    size_t size = static_cast<size_t>(elementSize);
    if (ByteOrderFlag != 0 && size % 2 == 0 && size <= 8) {
        // Through a temporary, so an element may be reversed in place.
        for (int i = 0; i < count; ++i, to += size, from += size) {
            unsigned char reversed[8];
            for (size_t b = 0; b < size; ++b) reversed[b] = from[size - 1 - b];
            std::memcpy(to, reversed, size);
        }
    } else if (to != from) {
        std::memmove(to, from, size * static_cast<size_t>(count));
    }
    return 1;
}

void Debug_Begin(int) {}
void Debug_Reset(int) {}
void Debug_Checkpoint(const char*) {}
void Debug_Log(const char*) {}
void Debug_End() {}

bool Str_Format(char* dst, size_t size, const char* format, ...) {
    if (size == 0) return false;
    va_list args;
    va_start(args, format);
    int written = std::vsnprintf(dst, size, format, args);
    va_end(args);
    if (written < 0) {
        dst[0] = '\0';
        return false;
    }
    return static_cast<size_t>(written) < size;
}

bool Str_Copy(char* dst, size_t size, const char* src) {
    if (size == 0) return false;
    size_t length = std::strlen(src);
    bool fits = length < size;
    size_t kept = fits ? length : size - 1;
    std::memmove(dst, src, kept);
    dst[kept] = '\0';
    return fits;
}
