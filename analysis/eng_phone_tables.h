// The tables that give the English letter-to-sound trees' leaf values their meaning:
// tree output codes become English phone codes, and English phone codes become the
// engine's phone codes. They define the format of the English tree file, so the data
// writer reads the same tables when it builds trees from engine phones.
#pragma once
#include <array>
#include <cstdint>

#include "analysis/phone_inventory.h"

// --- Tree output codes -> English phone codes ------------------------------------------

// Tree outputs are 1-112; 1 is a silent letter.
constexpr int kEngLtsSilentOutput = 1;
constexpr int kEngLtsMaxOutput = 112;

// Outputs that stand for two English phone codes.
struct EngLtsTwoCodeOutput {
    uint8_t output;
    uint8_t first;
    uint8_t second;
};
constexpr EngLtsTwoCodeOutput EngLtsTwoCodeOutputs[] = {
    {15, 13, 48},
    {16, 13, 49},
    {17, 13, 50},
    {18, 13, 66},
    {20, 14, 13},
    {22, 15, 13},
    {24, 16, 13},
    {43, 34, 84},
    {49, 39, 84},
    {58, 47, 67},
    {59, 47, 68},
    {83, 69, 67},
    {96, 82, 1},
    {97, 82, 2},
    {98, 82, 3},
    {99, 82, 7},
    {100, 82, 8},
    {101, 82, 9},
    {103, 83, 13},
    {104, 83, 71},
    {105, 83, 72},
    {106, 83, 73},
    {107, 83, 77},
    {108, 83, 78},
    {109, 83, 79},
    {110, 83, 80},
};

// Every other output from 2 to 112 stands for one English phone code; the codes are
// numbered in output order, so each run of outputs maps onto a run of codes.
struct EngLtsSingleCodeRun {
    uint8_t firstOutput;
    uint8_t lastOutput;
    uint8_t firstCode;
};
constexpr EngLtsSingleCodeRun EngLtsSingleCodeRuns[] = {
    {2, 14, 1},
    {19, 19, 14},
    {21, 21, 15},
    {23, 23, 16},
    {25, 34, 17},
    {35, 42, 27},
    {44, 48, 35},
    {50, 57, 40},
    {60, 82, 48},
    {84, 95, 71},
    {102, 102, 83},
    {111, 111, 84},
    {112, 112, 85},
};

// One output code's English phone codes: count 0 for silence (output 1) and for
// every value that is no output (0, above 112).
struct EngLtsOutput {
    uint8_t count;
    uint8_t codes[2];
};

namespace eng_tables_detail {
constexpr std::array<EngLtsOutput, kEngLtsMaxOutput + 1> BuildOutputMap() {
    std::array<EngLtsOutput, kEngLtsMaxOutput + 1> map{};
    for (const EngLtsTwoCodeOutput& row : EngLtsTwoCodeOutputs) map[row.output] = {2, {row.first, row.second}};
    for (const EngLtsSingleCodeRun& run : EngLtsSingleCodeRuns)
        for (int c = run.firstOutput; c <= run.lastOutput; ++c)
            map[c] = {1, {static_cast<uint8_t>(run.firstCode + (c - run.firstOutput)), 0}};
    return map;
}
// Every output 2-112 is in exactly one table, and output 1 in none.
constexpr bool OutputTablesCoverOnce() {
    for (int c = 1; c <= kEngLtsMaxOutput; ++c) {
        int seen = 0;
        for (const EngLtsTwoCodeOutput& row : EngLtsTwoCodeOutputs) seen += row.output == c;
        for (const EngLtsSingleCodeRun& run : EngLtsSingleCodeRuns) seen += c >= run.firstOutput && c <= run.lastOutput;
        if (seen != (c == kEngLtsSilentOutput ? 0 : 1)) return false;
    }
    return true;
}
}  // namespace eng_tables_detail

static_assert(eng_tables_detail::OutputTablesCoverOnce(), "tree outputs 2-112 each have one English reading");

// Indexed by tree output code 0-112.
inline constexpr std::array<EngLtsOutput, kEngLtsMaxOutput + 1> EngLtsOutputMap =
    eng_tables_detail::BuildOutputMap();

// --- The code-65 rule ----------------------------------------------------------------

// English phone code 65 becomes 66 at the end of a word, and between a flagged code
// before it and an unflagged one after it.
constexpr int kEngCodeRewritten = 65;
constexpr int kEngCodeRewrittenTo = 66;

struct EngCodeRun {
    uint8_t first;
    uint8_t last;
};
constexpr EngCodeRun EngLtsFlaggedCodes[] = {
    {1, 16},
    {21, 32},
    {36, 45},
    {52, 63},
    {71, 80},
    {86, 99},
};

constexpr bool IsEngLtsFlaggedCode(int code) {
    for (const EngCodeRun& run : EngLtsFlaggedCodes)
        if (code >= run.first && code <= run.last) return true;
    return false;
}

// --- English phone codes -> engine phone codes ---------------------------------------

// English phone codes are 1-85, 106 and 107.
constexpr int kEngPhoneMaxCode = 107;
// Nasalises the engine code written before it and writes nothing itself.
constexpr int kEngNasalCode = 51;

// English codes that share one reading, and that reading (up to three engine codes,
// the rest 0). The nasal code 51 has a row of its own with no codes.
struct EngPhoneConversionRow {
    uint8_t english[5];  // the English codes of the row, 0 after the last
    PhoneCode engine[3];
};
constexpr EngPhoneConversionRow EngPhoneConversion[] = {
    {{1, 3}, {kPhoneA0}},
    {{2}, {kPhoneA1}},
    {{4, 6}, {kPhoneEH0}},
    {{5}, {kPhoneEH1}},
    {{7, 9, 13, 27, 29}, {kPhoneAX0}},
    {{8, 28}, {kPhoneAH1}},
    {{10, 12}, {kPhoneA0, kPhoneW}},
    {{11}, {kPhoneA1, kPhoneW}},
    {{14, 16}, {kPhoneA0, kMarkerI, kPhoneIH0}},
    {{15}, {kPhoneA1, kMarkerI, kPhoneIH0}},
    {{17}, {kPhoneB}},
    {{18}, {kPhoneCH}},
    {{19, 20}, {kPhoneD}},
    {{21, 23}, {kPhoneE0, kMarkerI, kPhoneAX0}},
    {{22}, {kPhoneE1, kMarkerI, kPhoneAX0}},
    {{24, 26}, {kPhoneE0}},
    {{25}, {kPhoneE1}},
    {{30, 32}, {kPhoneE0, kMarkerI, kPhoneIH0}},
    {{31}, {kPhoneE1, kMarkerI, kPhoneIH0}},
    {{33}, {kPhoneF}},
    {{34}, {kPhoneG}},
    {{35}, {kPhoneHH}},
    {{36, 38}, {kPhoneIH0, kMarkerI, kPhoneAX0}},
    {{37}, {kPhoneI1, kMarkerI, kPhoneAX0}},
    {{39, 41}, {kPhoneIH0}},
    {{40, 43}, {kPhoneI1}},
    {{42, 44, 45}, {kPhoneI0}},
    {{46}, {kPhoneJH}},
    {{47}, {kPhoneK}},
    {{48}, {kPhoneL}},
    {{49}, {kPhoneM}},
    {{50}, {kPhoneN}},
    {{51}, {}},
    {{52, 54, 55, 57}, {kPhoneOH0}},
    {{53, 56}, {kPhoneOH1}},
    {{58, 60}, {kPhoneOH0, kPhoneW}},
    {{59}, {kPhoneOH1, kPhoneW}},
    {{61, 63}, {kPhoneOH0, kMarkerI, kPhoneIH0}},
    {{62}, {kPhoneOH1, kMarkerI, kPhoneIH0}},
    {{64}, {kPhoneP}},
    {{65, 66}, {kPhoneR}},
    {{67}, {kPhoneS}},
    {{68}, {kPhoneSH}},
    {{69}, {kPhoneT}},
    {{70}, {kPhoneTH}},
    {{71, 73}, {kPhoneUH0, kMarkerI, kPhoneAX0}},
    {{72}, {kPhoneU1, kMarkerI, kPhoneAX0}},
    {{74, 76}, {kPhoneUH0}},
    {{75, 78}, {kPhoneU1}},
    {{77, 79, 80}, {kPhoneU0}},
    {{81}, {kPhoneV}},
    {{82}, {kPhoneW}},
    {{83}, {kPhoneJ}},
    {{84}, {kPhoneZ}},
    {{85}, {kPhoneZH}},
    {{106}, {kMarkerI}},
    {{107}, {kMarkerK}},
};

// Code 51 turns the engine code before it into its nasal vowel; other codes stay.
struct EngNasalPair {
    PhoneCode oral;
    PhoneCode nasal;
};
constexpr EngNasalPair EngNasalVowels[] = {
    {kPhoneA0, kPhoneAN0},
    {kPhoneA1, kPhoneAN1},
    {kPhoneE0, kPhoneEN0},
    {kPhoneEH0, kPhoneEN0},
    {kPhoneE1, kPhoneEN1},
    {kPhoneEH1, kPhoneEN1},
    {kPhoneI0, kPhoneIN0},
    {kPhoneIH0, kPhoneIN0},
    {kPhoneI1, kPhoneIN1},
    {kPhoneO0, kPhoneON0},
    {kPhoneOH0, kPhoneON0},
    {kPhoneO1, kPhoneON1},
    {kPhoneOH1, kPhoneON1},
    {kPhoneU0, kPhoneUN0},
    {kPhoneUH0, kPhoneUN0},
    {kPhoneU1, kPhoneUN1},
};

// The reading of one English code: known is false for a code outside the table;
// the nasal code is known and has count 0.
struct EngPhoneReading {
    bool known;
    uint8_t count;
    PhoneCode codes[3];
};

namespace eng_tables_detail {
constexpr std::array<EngPhoneReading, kEngPhoneMaxCode + 1> BuildConversion() {
    std::array<EngPhoneReading, kEngPhoneMaxCode + 1> map{};
    for (const EngPhoneConversionRow& row : EngPhoneConversion) {
        uint8_t count = 0;
        while (count < 3 && row.engine[count] != 0) ++count;
        for (uint8_t code : row.english)
            if (code != 0) map[code] = {true, count, {row.engine[0], row.engine[1], row.engine[2]}};
    }
    return map;
}
// Codes 1-85, 106 and 107 each appear in exactly one row, and no other code does.
constexpr bool ConversionCoversOnce() {
    for (int c = 0; c <= 255; ++c) {
        int seen = 0;
        for (const EngPhoneConversionRow& row : EngPhoneConversion)
            for (uint8_t code : row.english) seen += code != 0 && code == c;
        const bool english = (c >= 1 && c <= 85) || c == 106 || c == 107;
        if (seen != (english ? 1 : 0)) return false;
    }
    return true;
}
}  // namespace eng_tables_detail

static_assert(eng_tables_detail::ConversionCoversOnce(), "English codes 1-85, 106, 107 each have one reading");

// Indexed by English phone code 0-107.
inline constexpr std::array<EngPhoneReading, kEngPhoneMaxCode + 1> EngPhoneReadings =
    eng_tables_detail::BuildConversion();

constexpr PhoneCode NasalOf(PhoneCode code) {
    for (const EngNasalPair& pair : EngNasalVowels)
        if (pair.oral == code) return pair.nasal;
    return code;
}
