// Windows-1252 character classes, case tables and the engine's string routines.
#pragma once
#include <cstddef>
#include <cstdint>

// Class bits of CharClassTable.
enum : uint8_t {
    kClassControl = 0x01,
    kClassWhiteControl = 0x02,  // 0x09-0x0D
    kClassSpace = 0x04,         // 0x20
    kClassPunct = 0x08,
    kClassDigit = 0x10,
    kClassHexDigit = 0x20,
    kClassLower = 0x40,
    kClassUpper = 0x80,
};

// Each table has 384 entries for the values -128..255; index with value + 128,
// so a byte may be looked up as a signed or as an unsigned value.
extern const uint8_t CharClassTable[384];
extern const int16_t LowerCaseTable[384];
extern const int16_t UpperCaseTable[384];

// Class of a byte looked up as an unsigned value.
inline uint8_t CharClassOf(unsigned char c) { return CharClassTable[c + 128]; }
// Class of a byte looked up as a signed value (bytes above 0x7F have class 0).
inline uint8_t CharClassSigned(char c) { return CharClassTable[static_cast<signed char>(c) + 128]; }
inline int FoldLower(unsigned char c) { return LowerCaseTable[c + 128]; }
inline int FoldUpper(unsigned char c) { return UpperCaseTable[c + 128]; }

// The byte-order switch of the data readers: -1 until the first load call sets
// it to 0; data files are always read as stored (little-endian).
extern int32_t ByteOrderFlag;

int Str_CaseCmp(const char* a, const char* b);
int Str_NCaseCmp(const char* a, const char* b, size_t n);
char* Str_Dup(const char* text);
char* Str_Cat(char* dst, const char* src);
int Str_Len(const char* text);
const char* Scan_Int(const char* text, int* out);
int Search_Record_Index(const void* key, const void* base, int count, int recordSize,
                        int (*compare)(const void* key, const void* record));
int Copy_Byte_Order(void* dst, const void* src, int elementSize, int count);

// Load and channel tracing hooks; they have no effect.
void Debug_Begin(int);
void Debug_Reset(int);
void Debug_Checkpoint(const char* name);
void Debug_Log(const char* label);
void Debug_End();

// Bounded formatting helpers used wherever a fixed-size buffer is filled:
// they report whether the whole text fitted, never write past size.
bool Str_Format(char* dst, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
bool Str_Copy(char* dst, size_t size, const char* src);
