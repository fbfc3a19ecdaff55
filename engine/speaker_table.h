// The built-in speaker table and the data paths derived from it.
#pragma once
#include <cstdint>

struct SpeakerInfo {
    int8_t id;
    const char* languageCode;
    const char* directoryName;    // data folder data-<directoryName>/
    const char* developmentPath;  // recording folder of the speaker's database
    const char* displayName;
};

constexpr int kSpeakerCapacity = 100;
constexpr const char* kSpeakerFolder = "P22";

// First row whose id equals speaker, else the default row (empty strings).
const SpeakerInfo& Find_Speaker_Info(int speaker);

// Speaker numbers of 100 or more mean speaker 0.
inline int ClampSpeaker(int speaker) { return static_cast<unsigned>(speaker) < kSpeakerCapacity ? speaker : 0; }
