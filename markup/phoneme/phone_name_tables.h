// The SAPI phone names and the IPA code points that phoneme input converts, with
// the codes they give.
#pragma once
#include <cstdint>

#include "analysis/phone_inventory.h"
#include "markup/phoneme/phoneme_input.h"

// kind 1: the row writes code. kind 2: a special row; code says what it does.
enum : PhoneCode {
    kSapiReducedAX = kPhoneAX0,  // the reduced vowels, refused under any mark
    kSapiReducedIH = kPhoneIH0,
    kSapiReducedUH = kPhoneUH0,
    kSapiNasal = 100,            // turns the vowel before it nasal
    kSapiWordBoundary = 101,     // a word boundary, written only between codes
    kSapiPrimary = 102,          // S1
    kSapiSecondary = 103,        // S2
    kSapiKeepPrimary = 104,      // T1: keeps a pending primary mark
    kSapiDoublePrimary = 105,    // T2: turns a pending primary mark into a double one
};

struct SapiNameRow {
    const char* name;
    uint8_t kind;
    PhoneCode code;
};

// The names of the SAPI universal phone set that convert, sorted by unsigned byte
// value; every other name of the set is refused, as is any name outside it.
inline constexpr SapiNameRow SapiPhoneNames[] = {
    {".", 1, kMarkerI},
    {"A", 1, kPhoneA0},
    {"AEX", 1, kPhoneAH0},
    {"AN", 1, kPhoneAN0},
    {"AO", 1, kPhoneOH0},
    {"AX", 2, kSapiReducedAX},
    {"B", 1, kPhoneB},
    {"CH", 1, kPhoneCH},
    {"CH2", 1, kPhoneCH},
    {"D", 1, kPhoneD},
    {"DX", 1, kPhoneR},
    {"E", 1, kPhoneE0},
    {"EH", 1, kPhoneEH0},
    {"EN", 1, kPhoneEN0},
    {"F", 1, kPhoneF},
    {"G", 1, kPhoneG},
    {"I", 1, kPhoneI0},
    {"IH", 2, kSapiReducedIH},
    {"J", 1, kPhoneJ},
    {"JH", 1, kPhoneJH},
    {"JH2", 1, kPhoneJH},
    {"K", 1, kPhoneK},
    {"L", 1, kPhoneL},
    {"LJ", 1, kPhoneLY},
    {"M", 1, kPhoneM},
    {"N", 1, kPhoneN},
    {"NJ", 1, kPhoneNY},
    {"O", 1, kPhoneO0},
    {"ON", 1, kPhoneON0},
    {"P", 1, kPhoneP},
    {"S", 1, kPhoneS},
    {"S1", 2, kSapiPrimary},
    {"S2", 2, kSapiSecondary},
    {"SH", 1, kPhoneSH},
    {"T", 1, kPhoneT},
    {"T1", 2, kSapiKeepPrimary},
    {"T2", 2, kSapiDoublePrimary},
    {"TH", 1, kPhoneTH},
    {"U", 1, kPhoneU0},
    {"UH", 2, kSapiReducedUH},
    {"V", 1, kPhoneV},
    {"W", 1, kPhoneW},
    {"X", 1, kPhoneHH},
    {"Z", 1, kPhoneZ},
    {"ZH", 1, kPhoneZH},
    {"_!", 1, kPhonePunctExclamation},
    {"_&", 2, kSapiWordBoundary},
    {"_,", 1, kPhonePunctComma},
    {"_.", 1, kPhonePunctPeriod},
    {"_?", 1, kPhonePunctQuestion},
    {"_s", 2, kSapiWordBoundary},
    {"nas", 2, kSapiNasal},
};
constexpr int kSapiNameCount = 52;
static_assert(sizeof(SapiPhoneNames) / sizeof(SapiPhoneNames[0]) == kSapiNameCount, "52 converting names");
// A longer name is refused before any search.
constexpr int kSapiNameMaxBytes = 10;

// kind 1: the row writes code; kind 2: a special code point (IpaPhoneToCode), code
// giving the reduced vowel it writes, or kIpaPrimary / kIpaNasal.
struct IpaSymbolRow {
    uint16_t codePoint;
    uint8_t kind;
    PhoneCode code;
};

enum : PhoneCode {
    kIpaPrimary = 100,
    kIpaNasal = 101,
};

inline constexpr IpaSymbolRow IpaSymbolTable[] = {
    {97, 1, kPhoneA0},
    {98, 1, kPhoneB},
    {100, 1, kPhoneD},
    {101, 1, kPhoneE0},
    {102, 1, kPhoneF},
    {103, 1, kPhoneG},
    {105, 1, kPhoneI0},
    {106, 1, kPhoneJ},
    {107, 1, kPhoneK},
    {108, 1, kPhoneL},
    {109, 1, kPhoneM},
    {110, 1, kPhoneN},
    {111, 1, kPhoneO0},
    {112, 1, kPhoneP},
    {115, 1, kPhoneS},
    {116, 1, kPhoneT},
    {117, 1, kPhoneU0},
    {118, 1, kPhoneV},
    {119, 1, kPhoneW},
    {120, 1, kPhoneHH},
    {122, 1, kPhoneZ},
    {592, 1, kPhoneAH0},
    {596, 1, kPhoneOH0},
    {601, 2, kPhoneAX0},
    {603, 1, kPhoneEH0},
    {618, 2, kPhoneIH0},
    {626, 1, kPhoneNY},
    {638, 1, kPhoneR},
    {643, 1, kPhoneSH},
    {650, 2, kPhoneUH0},
    {654, 1, kPhoneLY},
    {658, 1, kPhoneZH},
    {676, 1, kPhoneJH},
    {679, 1, kPhoneCH},
    {712, 2, kIpaPrimary},
    {771, 2, kIpaNasal},
    {952, 1, kPhoneTH},
};
constexpr int kIpaSymbolCount = 37;
static_assert(sizeof(IpaSymbolTable) / sizeof(IpaSymbolTable[0]) == kIpaSymbolCount, "37 IPA rows");

// Code points outside the table.
constexpr int kIpaSecondary = 716;
constexpr int kIpaDouble = 96;
constexpr int kIpaBlank = 32;
constexpr int kIpaHash = 35;
constexpr int kIpaPeriod = 46;
