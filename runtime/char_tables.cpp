// The Windows-1252 character classes and case tables, and the case-insensitive
// comparisons built on them. They define how words are folded and sorted, so the
// data writer links them too (word lists are sorted by Str_CaseCmp).
#include "runtime/text.h"

namespace {

// Every table covers the values -128..255 at index value + 128.
constexpr int kTableSize = 384;

struct Span {
    int first = 1;  // an empty span by default
    int last = 0;
};

// One row per class: the byte spans (Windows-1252, unsigned) that carry it.
struct ClassRow {
    uint8_t cls;
    Span spans[9];
};

constexpr ClassRow kClassRows[] = {
    {0x01, {{0x00, 0x08}, {0x0E, 0x1F}, {0x7F, 0x7F}}},
    {0x02, {{0x09, 0x0D}}},
    {0x04, {{0x20, 0x20}}},
    {0x08, {{0x21, 0x2F}, {0x3A, 0x40}, {0x5B, 0x60}, {0x7B, 0x7E}}},
    {0x30, {{0x30, 0x39}}},
    {0xA0, {{0x41, 0x46}}},
    {0x80, {{0x47, 0x5A}}},
    {0x60, {{0x61, 0x66}}},
    {0x40, {{0x67, 0x7A}}},
    {0x08, {{0x80, 0x80}, {0x82, 0x82}, {0x84, 0x89}, {0x8B, 0x8B}, {0x91, 0x99}, {0x9B, 0x9B},
            {0xA0, 0xBF}, {0xD7, 0xD7}, {0xF7, 0xF7}}},
    // Undefined in Windows-1252; 0x8D, 0x8F, 0x90 and 0x9D serve as in-band control bytes.
    {0x00, {{0x81, 0x81}, {0x8D, 0x8D}, {0x8F, 0x90}, {0x9D, 0x9D}}},
    {0x40, {{0x83, 0x83}, {0x9A, 0x9A}, {0x9C, 0x9C}, {0x9E, 0x9E}, {0xDF, 0xF6}, {0xF8, 0xFF}}},
    {0x80, {{0x8A, 0x8A}, {0x8C, 0x8C}, {0x8E, 0x8E}, {0x9F, 0x9F}, {0xC0, 0xD6}, {0xD8, 0xDE}}},
};

// A case mapping moves every byte of [first, last] by delta; all other values map to themselves.
struct CaseShift {
    int first;
    int last;
    int delta;
};

constexpr CaseShift kToLower[] = {
    {0x41, 0x5A, +0x20},  // A-Z
    {0x8A, 0x8A, +0x10},  // Š
    {0x8C, 0x8C, +0x10},  // Œ
    {0x8E, 0x8E, +0x10},  // Ž
    {0x9F, 0x9F, +0x60},  // Ÿ to ÿ
    {0xC0, 0xD6, +0x20},  // À-Ö
    {0xD8, 0xDE, +0x20},  // Ø-Þ
};

constexpr CaseShift kToUpper[] = {
    {0x61, 0x7A, -0x20},  // a-z
    {0x9A, 0x9A, -0x10},  // š
    {0x9C, 0x9C, -0x10},  // œ
    {0x9E, 0x9E, -0x10},  // ž
    {0xFF, 0xFF, -0x60},  // ÿ to Ÿ
    {0xE0, 0xF6, -0x20},  // à-ö
    {0xF8, 0xFE, -0x20},  // ø-þ
};

constexpr int ClassRowsCovering(int value) {
    int rows = 0;
    for (const ClassRow& row : kClassRows)
        for (const Span& span : row.spans)
            if (value >= span.first && value <= span.last) ++rows;
    return rows;
}

constexpr bool EveryByteHasOneClass() {
    for (int value = 0; value <= 0xFF; ++value)
        if (ClassRowsCovering(value) != 1) return false;
    return true;
}
static_assert(EveryByteHasOneClass(), "each byte 0x00-0xFF must appear in exactly one class row");

// Negative values (a byte above 0x7F looked up as signed) have class 0.
constexpr uint8_t ClassOfValue(int value) {
    for (const ClassRow& row : kClassRows)
        for (const Span& span : row.spans)
            if (value >= span.first && value <= span.last) return row.cls;
    return 0;
}

template <size_t N>
constexpr int16_t MapCase(const CaseShift (&shifts)[N], int value) {
    for (const CaseShift& shift : shifts)
        if (value >= shift.first && value <= shift.last) return static_cast<int16_t>(value + shift.delta);
    return static_cast<int16_t>(value);
}

constexpr int16_t LowerOfValue(int value) { return MapCase(kToLower, value); }
constexpr int16_t UpperOfValue(int value) { return MapCase(kToUpper, value); }

}  // namespace

// The exported tables are plain arrays; each entry is computed at compile time from
// the rows above, 16 values per line.
#define QX_ROW16(F, v)                                                                             \
    F((v) + 0), F((v) + 1), F((v) + 2), F((v) + 3), F((v) + 4), F((v) + 5), F((v) + 6), F((v) + 7), \
        F((v) + 8), F((v) + 9), F((v) + 10), F((v) + 11), F((v) + 12), F((v) + 13), F((v) + 14),   \
        F((v) + 15)
#define QX_TABLE384(F)                                                                             \
    QX_ROW16(F, -128), QX_ROW16(F, -112), QX_ROW16(F, -96), QX_ROW16(F, -80), QX_ROW16(F, -64),     \
        QX_ROW16(F, -48), QX_ROW16(F, -32), QX_ROW16(F, -16), QX_ROW16(F, 0x00), QX_ROW16(F, 0x10), \
        QX_ROW16(F, 0x20), QX_ROW16(F, 0x30), QX_ROW16(F, 0x40), QX_ROW16(F, 0x50),                 \
        QX_ROW16(F, 0x60), QX_ROW16(F, 0x70), QX_ROW16(F, 0x80), QX_ROW16(F, 0x90),                 \
        QX_ROW16(F, 0xA0), QX_ROW16(F, 0xB0), QX_ROW16(F, 0xC0), QX_ROW16(F, 0xD0),                 \
        QX_ROW16(F, 0xE0), QX_ROW16(F, 0xF0)

const uint8_t CharClassTable[kTableSize] = {QX_TABLE384(ClassOfValue)};
const int16_t LowerCaseTable[kTableSize] = {QX_TABLE384(LowerOfValue)};
const int16_t UpperCaseTable[kTableSize] = {QX_TABLE384(UpperOfValue)};

#undef QX_TABLE384
#undef QX_ROW16

namespace {

int FoldByte(char c) { return FoldLower(static_cast<unsigned char>(c)); }

}  // namespace

int Str_CaseCmp(const char* a, const char* b) {
    if (a == b) return 0;
    for (;; ++a, ++b) {
        int fa = FoldByte(*a);
        int fb = FoldByte(*b);
        if (fa != fb) return fa - fb;
        if (*a == '\0') return 0;
    }
}

int Str_NCaseCmp(const char* a, const char* b, size_t n) {
    if (a == b) return 0;
    for (; n > 0; --n, ++a, ++b) {
        int fa = FoldByte(*a);
        int fb = FoldByte(*b);
        if (fa != fb) return fa - fb;
        if (*a == '\0') return 0;
    }
    return 0;
}
