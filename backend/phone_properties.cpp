#include "backend/phone_properties.h"

namespace {

// The table as written, one row per code. The four context-class columns hold the
// same values, so a row gives them once ("cls"). Codes without a phone or boundary
// type are 0 everywhere except the duration class, which is "none" for 0 and 56-75.
struct SourceRow {
    uint8_t code;
    uint8_t group;
    uint8_t identity;
    uint8_t cls;
    uint8_t vowel;
    uint8_t voiced;
    uint8_t stressed;
    int8_t durationClass;
    uint8_t manner;
};

constexpr SourceRow kPhonePropertyRows[kPhonePropertyCodes] = {
    // code group identity class vowel voiced stressed duration manner
    { 0,   0,   0,   0, 0, 0, 0, -1, 0},
    { 1,   1,   1,   1, 1, 1, 0,  0, 1},  // A0
    { 2,   1,   2,   1, 1, 1, 1,  0, 1},  // A1
    { 3,   2,   3,   3, 1, 1, 0,  0, 1},  // AH0
    { 4,   2,   4,   3, 1, 1, 1,  0, 1},  // AH1
    { 5,   3,   5,   5, 1, 1, 0,  0, 1},  // AN0
    { 6,   3,   6,   5, 1, 1, 1,  0, 1},  // AN1
    { 7,   4,   7,   7, 1, 1, 0,  0, 1},  // AX0
    { 8,   5,   8,  50, 0, 1, 0,  1, 3},  // B
    { 9,   6,   9,   9, 0, 0, 0,  3, 4},  // CH
    {10,   7,  10,  10, 0, 1, 0,  1, 3},  // D
    {11,   8,  11,  11, 1, 1, 0,  0, 1},  // E0
    {12,   8,  12,  11, 1, 1, 1,  0, 1},  // E1
    {13,   9,  13,  13, 1, 1, 0,  0, 1},  // EH0
    {14,   9,  14,  13, 1, 1, 1,  0, 1},  // EH1
    {15,  10,  15,  15, 1, 1, 0,  0, 1},  // EN0
    {16,  10,  16,  15, 1, 1, 1,  0, 1},  // EN1
    {17,  11,  17,  17, 0, 0, 0,  2, 4},  // F
    {18,  12,  18,  18, 0, 1, 0,  1, 3},  // G
    {19,  13,  19,  19, 0, 0, 0,  2, 4},  // HH
    {20,  14,  20,  20, 1, 1, 0,  0, 1},  // I0
    {21,  14,  21,  20, 1, 1, 1,  0, 1},  // I1
    {22,  15,  22,  22, 1, 1, 0,  0, 1},  // IH0
    {23,  16,  23,  23, 1, 1, 0,  0, 1},  // IN0
    {24,  16,  24,  23, 1, 1, 1,  0, 1},  // IN1
    {25,  17,  25,  25, 0, 1, 0,  5, 3},  // J
    {26,  18,  26,  26, 0, 1, 0,  3, 3},  // JH
    {27,  19,  27,  27, 0, 1, 0,  3, 3},  // JN
    {28,  20,  28,  28, 0, 0, 0,  1, 4},  // K
    {29,  21,  29,  29, 0, 1, 0,  5, 2},  // L
    {30,  22,  30,  30, 0, 1, 0,  5, 2},  // LY
    {31,  23,  31,  31, 0, 1, 0,  4, 2},  // M
    {32,  24,  32,  32, 0, 1, 0,  4, 2},  // N
    {33,  25,  33,  33, 0, 1, 0,  4, 2},  // NY
    {34,  26,  34,  34, 1, 1, 0,  0, 1},  // O0
    {35,  26,  35,  34, 1, 1, 1,  0, 1},  // O1
    {36,  27,  36,  36, 1, 1, 0,  0, 1},  // OH0
    {37,  27,  37,  36, 1, 1, 1,  0, 1},  // OH1
    {38,  28,  38,  38, 1, 1, 0,  0, 1},  // ON0
    {39,  28,  39,  38, 1, 1, 1,  0, 1},  // ON1
    {40,  29,  40,  40, 0, 0, 0,  1, 4},  // P
    {41,  30,  41,  41, 0, 1, 0,  5, 2},  // R
    {42,  31,  42,  42, 0, 0, 0,  2, 4},  // S
    {43,  32,  43,  43, 0, 0, 0,  2, 4},  // SH
    {44,  33,  44,  44, 0, 0, 0,  1, 4},  // T
    {45,  34,  45,  45, 1, 1, 0,  0, 1},  // U0
    {46,  34,  46,  45, 1, 1, 1,  0, 1},  // U1
    {47,  35,  47,  47, 1, 1, 0,  0, 1},  // UH0
    {48,  36,  48,  48, 1, 1, 0,  0, 1},  // UN0
    {49,  36,  49,  48, 1, 1, 1,  0, 1},  // UN1
    {50,  37,  50,   8, 0, 1, 0,  2, 3},  // V
    {51,  38,  51,  51, 0, 1, 0,  5, 2},  // W
    {52,  39,  52,  52, 0, 1, 0,  5, 2},  // WN
    {53,  40,  53,  53, 0, 1, 0,  2, 3},  // Z
    {54,  41,  54,  54, 0, 1, 0,  2, 3},  // ZH
    {55,  42,  55,  55, 0, 0, 0,  2, 4},  // TH
    {56,   0,   0,   0, 0, 0, 0, -1, 0},
    {57,   0,   0,   0, 0, 0, 0, -1, 0},
    {58,   0,   0,   0, 0, 0, 0, -1, 0},
    {59,   0,   0,   0, 0, 0, 0, -1, 0},
    {60,   0,   0,   0, 0, 0, 0, -1, 0},
    {61,   0,   0,   0, 0, 0, 0, -1, 0},
    {62,   0,   0,   0, 0, 0, 0, -1, 0},
    {63,   0,   0,   0, 0, 0, 0, -1, 0},
    {64,   0,   0,   0, 0, 0, 0, -1, 0},
    {65,   0,   0,   0, 0, 0, 0, -1, 0},
    {66,   0,   0,   0, 0, 0, 0, -1, 0},
    {67,   0,   0,   0, 0, 0, 0, -1, 0},
    {68,   0,   0,   0, 0, 0, 0, -1, 0},
    {69,   0,   0,   0, 0, 0, 0, -1, 0},
    {70,  70,   0,  70, 0, 0, 0, -1, 0},  // send (F)
    {71,  71,   0,  70, 0, 0, 0, -1, 0},  // IP (G)
    {72,  72,   0,   0, 0, 0, 0, -1, 0},  // wend (H)
    {73,  73,   0,  70, 0, 0, 0, -1, 0},  // wb0 (I)
    {74,  74,   0,  70, 0, 0, 0, -1, 0},  // qend (J)
    {75,  75,   0,  70, 0, 0, 0, -1, 0},  // AP (K)
    {76,  76,   0,  70, 0, 0, 0,  0, 0},  // (L)
    {77,   0,   0,   0, 0, 0, 0,  0, 0},
    {78,   0,   0,   0, 0, 0, 0,  0, 0},
    {79,   0,   0,   0, 0, 0, 0,  0, 0},
};

constexpr bool RowsInCodeOrder() {
    for (int i = 0; i < kPhonePropertyCodes; ++i)
        if (kPhonePropertyRows[i].code != i) return false;
    return true;
}
static_assert(RowsInCodeOrder(), "one row per code, in code order");

constexpr PhonePropertyColumns BuildColumns() {
    PhonePropertyColumns t{};
    for (int i = 0; i < kPhonePropertyCodes; ++i) {
        const SourceRow& r = kPhonePropertyRows[i];
        t.group[i] = r.group;
        t.identity[i] = r.identity;
        t.leftClass[i] = r.cls;
        t.rightClass[i] = r.cls;
        t.leftHalfClass[i] = r.cls;
        t.rightHalfClass[i] = r.cls;
        t.vowel[i] = r.vowel;
        t.voiced[i] = r.voiced;
        t.stressed[i] = r.stressed;
        t.durationClass[i] = r.durationClass;
        t.manner[i] = r.manner;
    }
    return t;
}

}  // namespace

constexpr PhonePropertyColumns kPhonePropertyColumns = BuildColumns();
const PhonePropertyColumns PhonePropertyTable = kPhonePropertyColumns;
