// The word tables of the date, time and duration interpretations.
#pragma once

// Date formats: each letter names the field that the number in that position
// fills (D day, M month, Y year).
inline constexpr const char* SayAsDateFormats[] = {
    "D",
    "DM",
    "DMY",
    "M",
    "MD",
    "MDY",
    "MY",
    "Y",
    "YM",
    "YMD",
};
constexpr int kSayAsDateFormatCount = 10;
static_assert(sizeof(SayAsDateFormats) / sizeof(SayAsDateFormats[0]) == kSayAsDateFormatCount, "10 formats");

// Duration formats: H hours, M minutes, S seconds.
inline constexpr const char* SayAsDurationFormats[] = {
    "H",
    "HM",
    "HMS",
    "M",
    "MS",
    "S",
};
constexpr int kSayAsDurationFormatCount = 6;
static_assert(sizeof(SayAsDurationFormats) / sizeof(SayAsDurationFormats[0]) == kSayAsDurationFormatCount,
              "6 formats");

// Day-period words after a clock time: entries 0-3 morning, 4-7 afternoon.
inline constexpr const char* SayAsAmPmWords[] = {
    "A",
    "A.M",
    "A.M.",
    "AM",
    "P",
    "P.M",
    "P.M.",
    "PM",
};
constexpr int kSayAsAmPmWordCount = 8;
constexpr int kSayAsFirstAfternoonWord = 4;
static_assert(sizeof(SayAsAmPmWords) / sizeof(SayAsAmPmWords[0]) == kSayAsAmPmWordCount, "8 words");

// A seconds field may carry leading zeros, but never more than this many bytes.
constexpr int kSayAsSecondsFieldLimit = 9;
