// The engine's phone numbering, phone names in both notations, the marker bytes of
// a word's phone string, the shared name and word table, and the letter-name tables.
// Every pronunciation in the engine (lexicon, letter-to-sound, spelling, markup and
// user-dictionary phones, outputs, prosody, unit selection) uses these codes.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// One byte of a phone string: 1-55 a phone, 56 a phone slot without a name, 70-76 a
// marker or boundary code, 0 the end of the string.
using PhoneCode = uint8_t;

enum : PhoneCode {
    kPhoneA0 = 1,
    kPhoneA1 = 2,
    kPhoneAH0 = 3,
    kPhoneAH1 = 4,
    kPhoneAN0 = 5,
    kPhoneAN1 = 6,
    kPhoneAX0 = 7,
    kPhoneB = 8,
    kPhoneCH = 9,
    kPhoneD = 10,
    kPhoneE0 = 11,
    kPhoneE1 = 12,
    kPhoneEH0 = 13,
    kPhoneEH1 = 14,
    kPhoneEN0 = 15,
    kPhoneEN1 = 16,
    kPhoneF = 17,
    kPhoneG = 18,
    kPhoneHH = 19,
    kPhoneI0 = 20,
    kPhoneI1 = 21,
    kPhoneIH0 = 22,
    kPhoneIN0 = 23,
    kPhoneIN1 = 24,
    kPhoneJ = 25,
    kPhoneJH = 26,
    kPhoneJN = 27,
    kPhoneK = 28,
    kPhoneL = 29,
    kPhoneLY = 30,
    kPhoneM = 31,
    kPhoneN = 32,
    kPhoneNY = 33,
    kPhoneO0 = 34,
    kPhoneO1 = 35,
    kPhoneOH0 = 36,
    kPhoneOH1 = 37,
    kPhoneON0 = 38,
    kPhoneON1 = 39,
    kPhoneP = 40,
    kPhoneR = 41,
    kPhoneS = 42,
    kPhoneSH = 43,
    kPhoneT = 44,
    kPhoneU0 = 45,
    kPhoneU1 = 46,
    kPhoneUH0 = 47,
    kPhoneUN0 = 48,
    kPhoneUN1 = 49,
    kPhoneV = 50,
    kPhoneW = 51,
    kPhoneWN = 52,
    kPhoneZ = 53,
    kPhoneZH = 54,
    kPhoneTH = 55,
    kPhoneUnnamed = 56,  // a phone slot without a name in either notation
};

constexpr int kPhoneCount = 55;  // named phones, codes 1 to kPhoneCount

// Marker and boundary codes. Each code is the ASCII value of its letter, so a phone
// string prints its markers as those letters. Pronunciation writes only H, I, K and L
// into a word's phone string; F, G and J are boundary types of the back end, which
// shares this code space.
enum : PhoneCode {
    kMarkerF = 'F',  // 70
    kMarkerG = 'G',  // 71
    kMarkerH = 'H',  // 72: between two parts of a hyphenated word read by the Portuguese rules
    kMarkerI = 'I',  // 73: syllable boundary inside a word part (also "-" in user-dictionary phones)
    kMarkerJ = 'J',  // 74
    kMarkerK = 'K',  // 75: between two spelled letters (also "#" in user-dictionary phones)
    kMarkerL = 'L',  // 76: between two parts of a hyphenated word read by the English rules
};

// A phone string holds at most 64 codes and its 0 byte, in a 65-byte field.
constexpr int kPhoneStringMaxCodes = 64;
constexpr int kPhoneStringFieldSize = kPhoneStringMaxCodes + 1;

// True for the codes 1-55.
constexpr bool IsPhone(int code) { return code >= 1 && code <= kPhoneCount; }
// True for every byte that may stand before the 0 of a phone string: 1-56 and 70-76.
constexpr bool IsPhoneStringByte(int code) {
    return (code >= 1 && code <= kPhoneUnnamed) || (code >= kMarkerF && code <= kMarkerL);
}
// True for the markers pronunciation writes between the phones of one word.
constexpr bool IsWordPhoneMarker(int code) {
    return code == kMarkerH || code == kMarkerI || code == kMarkerK || code == kMarkerL;
}

// Vowels are the phones whose name ends in a stress digit; "1" marks the stressed
// variant. JN and WN are glides, not vowels.
bool IsVowelPhone(int code);
bool IsStressedVowel(int code);

// The name of a phone ("A0" ... "TH") and its X-SAMPA name; "" for 0, 56 and every
// code that is not a phone (markers included). Never null.
const char* PhoneName(int code);
const char* PhoneXSampaName(int code);

// The code of a phone name, compared without regard to case, among codes 1-55 in
// code order; 0 when the text is no phone name (the empty name included). The first
// form reads length bytes that need no terminator.
PhoneCode PhoneCodeFromName(const char* name, size_t length);
PhoneCode PhoneCodeFromName(const char* name);

// --- The shared name and word table ----------------------------------------------------

// 586 rows and a closing null pointer. Callers search the ranges below.
constexpr int kPhoneWordNameRows = 586;
extern const char* const PhoneWordNameTable[kPhoneWordNameRows + 1];

struct PhoneWordNameRange {
    int first;  // row of the range's first entry
    int count;
    const char* const* begin() const { return PhoneWordNameTable + first; }
    const char* const* end() const { return PhoneWordNameTable + first + count; }
};

// Phone names by code (row = code; row 0 empty).
constexpr PhoneWordNameRange kPhoneNameRows{0, 56};
// X-SAMPA names by code (row = 56 + code; row 56 empty).
constexpr PhoneWordNameRange kXSampaNameRows{56, 56};
// The unstressed clitic pronouns, sorted.
constexpr PhoneWordNameRange kCliticPronounRows{112, 44};
// The English prefixes "e-", "i-", "mini-", "best-", "multi-".
constexpr PhoneWordNameRange kEnglishPrefixRows{156, 5};
// Eleven rows that no caller reads; their texts are not known and they hold "".
constexpr PhoneWordNameRange kUnusedShortStringRows{161, 11};
// The morphological tag names by morph-tag index (row 172 = index 0, the empty name).
constexpr PhoneWordNameRange kMorphTagNameRows{172, 214};
// The Portuguese function words, sorted for a case-insensitive binary search.
constexpr PhoneWordNameRange kFunctionWordRows{386, 200};

// --- Letter names ------------------------------------------------------------------------

// One letter name: bytes[0] is the number of codes n (1-9), bytes[1..n] the codes,
// the rest 0.
struct LetterNameRow {
    uint8_t bytes[24];
    constexpr int count() const { return bytes[0]; }
    constexpr const PhoneCode* codes() const { return bytes + 1; }
};

constexpr int kPtLetterNameCount = 32;
constexpr int kEngLetterNameCount = 26;

// Portuguese letter names: rows 0-25 for a-z, then à á â, ã, é, ó, õ, ç; è and ê share
// the row of e, í and ï that of i, ô that of o, ú and ü that of u. The name of ç
// holds a K marker between its two words.
extern const std::array<LetterNameRow, kPtLetterNameCount> PtLetterNames;
// English letter names for a-z.
extern const std::array<LetterNameRow, kEngLetterNameCount> EngLetterNames;

// The row of PtLetterNames for a Windows-1252 byte, -1 for a byte with no row (upper
// case and other accented letters among them).
int PtLetterNameRow(unsigned char letter);
// The row of EngLetterNames for 'a'-'z', -1 for any other byte.
int EngLetterNameRow(unsigned char letter);
