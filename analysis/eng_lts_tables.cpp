#include "analysis/eng_lts_tables.h"

// Output code -> English phone codes. Codes 2-14 give 1-13, 19 gives 14, 21 gives 15,
// 23 gives 16, 25-34 give 17-26, 35-42 give 27-34, 44-48 give 35-39, 50-57 give 40-47,
// 60-82 give 48-70, 84-95 give 71-82, 102 gives 83, 111 gives 84 and 112 gives 85;
// the others expand into two codes.
const EngLtsOutput EngLtsOutputMap[kEngLtsOutputCodeCount] = {
    {0, {0, 0}},    // 0: not an output code
    {0, {0, 0}},    // 1: silent letter
    {1, {1, 0}},   // 2
    {1, {2, 0}},   // 3
    {1, {3, 0}},   // 4
    {1, {4, 0}},   // 5
    {1, {5, 0}},   // 6
    {1, {6, 0}},   // 7
    {1, {7, 0}},   // 8
    {1, {8, 0}},   // 9
    {1, {9, 0}},   // 10
    {1, {10, 0}},   // 11
    {1, {11, 0}},   // 12
    {1, {12, 0}},   // 13
    {1, {13, 0}},   // 14
    {2, {13, 48}},  // 15
    {2, {13, 49}},  // 16
    {2, {13, 50}},  // 17
    {2, {13, 66}},  // 18
    {1, {14, 0}},   // 19
    {2, {14, 13}},  // 20
    {1, {15, 0}},   // 21
    {2, {15, 13}},  // 22
    {1, {16, 0}},   // 23
    {2, {16, 13}},  // 24
    {1, {17, 0}},   // 25
    {1, {18, 0}},   // 26
    {1, {19, 0}},   // 27
    {1, {20, 0}},   // 28
    {1, {21, 0}},   // 29
    {1, {22, 0}},   // 30
    {1, {23, 0}},   // 31
    {1, {24, 0}},   // 32
    {1, {25, 0}},   // 33
    {1, {26, 0}},   // 34
    {1, {27, 0}},   // 35
    {1, {28, 0}},   // 36
    {1, {29, 0}},   // 37
    {1, {30, 0}},   // 38
    {1, {31, 0}},   // 39
    {1, {32, 0}},   // 40
    {1, {33, 0}},   // 41
    {1, {34, 0}},   // 42
    {2, {34, 84}},  // 43
    {1, {35, 0}},   // 44
    {1, {36, 0}},   // 45
    {1, {37, 0}},   // 46
    {1, {38, 0}},   // 47
    {1, {39, 0}},   // 48
    {2, {39, 84}},  // 49
    {1, {40, 0}},   // 50
    {1, {41, 0}},   // 51
    {1, {42, 0}},   // 52
    {1, {43, 0}},   // 53
    {1, {44, 0}},   // 54
    {1, {45, 0}},   // 55
    {1, {46, 0}},   // 56
    {1, {47, 0}},   // 57
    {2, {47, 67}},  // 58
    {2, {47, 68}},  // 59
    {1, {48, 0}},   // 60
    {1, {49, 0}},   // 61
    {1, {50, 0}},   // 62
    {1, {51, 0}},   // 63
    {1, {52, 0}},   // 64
    {1, {53, 0}},   // 65
    {1, {54, 0}},   // 66
    {1, {55, 0}},   // 67
    {1, {56, 0}},   // 68
    {1, {57, 0}},   // 69
    {1, {58, 0}},   // 70
    {1, {59, 0}},   // 71
    {1, {60, 0}},   // 72
    {1, {61, 0}},   // 73
    {1, {62, 0}},   // 74
    {1, {63, 0}},   // 75
    {1, {64, 0}},   // 76
    {1, {65, 0}},   // 77
    {1, {66, 0}},   // 78
    {1, {67, 0}},   // 79
    {1, {68, 0}},   // 80
    {1, {69, 0}},   // 81
    {1, {70, 0}},   // 82
    {2, {69, 67}},  // 83
    {1, {71, 0}},   // 84
    {1, {72, 0}},   // 85
    {1, {73, 0}},   // 86
    {1, {74, 0}},   // 87
    {1, {75, 0}},   // 88
    {1, {76, 0}},   // 89
    {1, {77, 0}},   // 90
    {1, {78, 0}},   // 91
    {1, {79, 0}},   // 92
    {1, {80, 0}},   // 93
    {1, {81, 0}},   // 94
    {1, {82, 0}},   // 95
    {2, {82, 1}},  // 96
    {2, {82, 2}},  // 97
    {2, {82, 3}},  // 98
    {2, {82, 7}},  // 99
    {2, {82, 8}},  // 100
    {2, {82, 9}},  // 101
    {1, {83, 0}},   // 102
    {2, {83, 13}},  // 103
    {2, {83, 71}},  // 104
    {2, {83, 72}},  // 105
    {2, {83, 73}},  // 106
    {2, {83, 77}},  // 107
    {2, {83, 78}},  // 108
    {2, {83, 79}},  // 109
    {2, {83, 80}},  // 110
    {1, {84, 0}},   // 111
    {1, {85, 0}},   // 112
};

// English phone code -> engine phone codes; a diphthong of the English reading is
// split by a syllable boundary (marker I).
const EnglishPhoneConversion EnglishPhoneTable[kEnglishPhoneCodeCount] = {
    {0, {0, 0, 0}},  // 0: not an English phone code
    {1, {kPhoneA0, 0, 0}},  // 1
    {1, {kPhoneA1, 0, 0}},  // 2
    {1, {kPhoneA0, 0, 0}},  // 3
    {1, {kPhoneEH0, 0, 0}},  // 4
    {1, {kPhoneEH1, 0, 0}},  // 5
    {1, {kPhoneEH0, 0, 0}},  // 6
    {1, {kPhoneAX0, 0, 0}},  // 7
    {1, {kPhoneAH1, 0, 0}},  // 8
    {1, {kPhoneAX0, 0, 0}},  // 9
    {2, {kPhoneA0, kPhoneW, 0}},  // 10
    {2, {kPhoneA1, kPhoneW, 0}},  // 11
    {2, {kPhoneA0, kPhoneW, 0}},  // 12
    {1, {kPhoneAX0, 0, 0}},  // 13
    {3, {kPhoneA0, kMarkerI, kPhoneIH0}},  // 14
    {3, {kPhoneA1, kMarkerI, kPhoneIH0}},  // 15
    {3, {kPhoneA0, kMarkerI, kPhoneIH0}},  // 16
    {1, {kPhoneB, 0, 0}},  // 17
    {1, {kPhoneCH, 0, 0}},  // 18
    {1, {kPhoneD, 0, 0}},  // 19
    {1, {kPhoneD, 0, 0}},  // 20
    {3, {kPhoneE0, kMarkerI, kPhoneAX0}},  // 21
    {3, {kPhoneE1, kMarkerI, kPhoneAX0}},  // 22
    {3, {kPhoneE0, kMarkerI, kPhoneAX0}},  // 23
    {1, {kPhoneE0, 0, 0}},  // 24
    {1, {kPhoneE1, 0, 0}},  // 25
    {1, {kPhoneE0, 0, 0}},  // 26
    {1, {kPhoneAX0, 0, 0}},  // 27
    {1, {kPhoneAH1, 0, 0}},  // 28
    {1, {kPhoneAX0, 0, 0}},  // 29
    {3, {kPhoneE0, kMarkerI, kPhoneIH0}},  // 30
    {3, {kPhoneE1, kMarkerI, kPhoneIH0}},  // 31
    {3, {kPhoneE0, kMarkerI, kPhoneIH0}},  // 32
    {1, {kPhoneF, 0, 0}},  // 33
    {1, {kPhoneG, 0, 0}},  // 34
    {1, {kPhoneHH, 0, 0}},  // 35
    {3, {kPhoneIH0, kMarkerI, kPhoneAX0}},  // 36
    {3, {kPhoneI1, kMarkerI, kPhoneAX0}},  // 37
    {3, {kPhoneIH0, kMarkerI, kPhoneAX0}},  // 38
    {1, {kPhoneIH0, 0, 0}},  // 39
    {1, {kPhoneI1, 0, 0}},  // 40
    {1, {kPhoneIH0, 0, 0}},  // 41
    {1, {kPhoneI0, 0, 0}},  // 42
    {1, {kPhoneI1, 0, 0}},  // 43
    {1, {kPhoneI0, 0, 0}},  // 44
    {1, {kPhoneI0, 0, 0}},  // 45
    {1, {kPhoneJH, 0, 0}},  // 46
    {1, {kPhoneK, 0, 0}},  // 47
    {1, {kPhoneL, 0, 0}},  // 48
    {1, {kPhoneM, 0, 0}},  // 49
    {1, {kPhoneN, 0, 0}},  // 50
    {0, {0, 0, 0}},  // 51: nasalises the code before it
    {1, {kPhoneOH0, 0, 0}},  // 52
    {1, {kPhoneOH1, 0, 0}},  // 53
    {1, {kPhoneOH0, 0, 0}},  // 54
    {1, {kPhoneOH0, 0, 0}},  // 55
    {1, {kPhoneOH1, 0, 0}},  // 56
    {1, {kPhoneOH0, 0, 0}},  // 57
    {2, {kPhoneOH0, kPhoneW, 0}},  // 58
    {2, {kPhoneOH1, kPhoneW, 0}},  // 59
    {2, {kPhoneOH0, kPhoneW, 0}},  // 60
    {3, {kPhoneOH0, kMarkerI, kPhoneIH0}},  // 61
    {3, {kPhoneOH1, kMarkerI, kPhoneIH0}},  // 62
    {3, {kPhoneOH0, kMarkerI, kPhoneIH0}},  // 63
    {1, {kPhoneP, 0, 0}},  // 64
    {1, {kPhoneR, 0, 0}},  // 65
    {1, {kPhoneR, 0, 0}},  // 66
    {1, {kPhoneS, 0, 0}},  // 67
    {1, {kPhoneSH, 0, 0}},  // 68
    {1, {kPhoneT, 0, 0}},  // 69
    {1, {kPhoneTH, 0, 0}},  // 70
    {3, {kPhoneUH0, kMarkerI, kPhoneAX0}},  // 71
    {3, {kPhoneU1, kMarkerI, kPhoneAX0}},  // 72
    {3, {kPhoneUH0, kMarkerI, kPhoneAX0}},  // 73
    {1, {kPhoneUH0, 0, 0}},  // 74
    {1, {kPhoneU1, 0, 0}},  // 75
    {1, {kPhoneUH0, 0, 0}},  // 76
    {1, {kPhoneU0, 0, 0}},  // 77
    {1, {kPhoneU1, 0, 0}},  // 78
    {1, {kPhoneU0, 0, 0}},  // 79
    {1, {kPhoneU0, 0, 0}},  // 80
    {1, {kPhoneV, 0, 0}},  // 81
    {1, {kPhoneW, 0, 0}},  // 82
    {1, {kPhoneJ, 0, 0}},  // 83
    {1, {kPhoneZ, 0, 0}},  // 84
    {1, {kPhoneZH, 0, 0}},  // 85
    {0, {0, 0, 0}},  // 86: not an English phone code
    {0, {0, 0, 0}},  // 87: not an English phone code
    {0, {0, 0, 0}},  // 88: not an English phone code
    {0, {0, 0, 0}},  // 89: not an English phone code
    {0, {0, 0, 0}},  // 90: not an English phone code
    {0, {0, 0, 0}},  // 91: not an English phone code
    {0, {0, 0, 0}},  // 92: not an English phone code
    {0, {0, 0, 0}},  // 93: not an English phone code
    {0, {0, 0, 0}},  // 94: not an English phone code
    {0, {0, 0, 0}},  // 95: not an English phone code
    {0, {0, 0, 0}},  // 96: not an English phone code
    {0, {0, 0, 0}},  // 97: not an English phone code
    {0, {0, 0, 0}},  // 98: not an English phone code
    {0, {0, 0, 0}},  // 99: not an English phone code
    {0, {0, 0, 0}},  // 100: not an English phone code
    {0, {0, 0, 0}},  // 101: not an English phone code
    {0, {0, 0, 0}},  // 102: not an English phone code
    {0, {0, 0, 0}},  // 103: not an English phone code
    {0, {0, 0, 0}},  // 104: not an English phone code
    {0, {0, 0, 0}},  // 105: not an English phone code
    {1, {kMarkerI, 0, 0}},  // 106
    {1, {kMarkerK, 0, 0}},  // 107
};

int LtsLetterCode(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
    if (c >= 'a' && c <= 'z') return c - 'a' + 1;
    if (c == '\'') return kLtsApostropheCode;
    return 0;
}

void MakeLtsFeatures(int16_t* features, const char* word, int length, int position, const uint8_t* outputs) {
    for (int k = 0; k < kLtsLetterFeatures; ++k) {
        const int at = position - 3 + k;
        features[k] = static_cast<int16_t>(at >= 0 && at < length ? LtsLetterCode(static_cast<unsigned char>(word[at])) : 0);
    }
    for (int k = 1; k <= kLtsOutputFeatures; ++k) {
        const int at = position + k;
        features[kLtsLetterFeatures + k - 1] = static_cast<int16_t>(at < length ? outputs[at] : 0);
    }
}
