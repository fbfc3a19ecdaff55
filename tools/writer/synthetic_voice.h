// A synthetic test voice with real speech data: the unit corpus (every phone of the
// inventory in several contexts) given generated waveforms, voiced phones as pulse
// trains at known periods shaped by two resonances, voiceless ones as noise, coded
// with Opus and written with their exact pitch marks; plus prosody trees of constant
// durations and pitch. Small enough to build in a fraction of a second.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "writer/opus_units.h"
#include "writer/unit_corpus.h"
#include "writer/voice_builder.h"

namespace qxdata {

struct SyntheticVoiceOptions {
    uint32_t seed = 5;
    std::string speakerDir = "lunara";  // files under "data-<speakerDir>/P22/"
    int databaseCount = 1;
    int dataFilesPerDatabase = 2;
    int unitsPerDatabase = 120;  // at least; the corpus adds sentences until
    int minUnitsPerPhone = 3;    // every phone is recorded this often
    int durationSamples = 1400;  // what the duration trees predict for every phone
    int pitchLevel = 120;        // what the pitch trees predict for every syllable
};

struct SyntheticVoice {
    VoiceFiles files;               // the speaker's trees and unit database by container name
    VoiceRecording recording;       // the units as written
    std::vector<UnitSpeech> speech; // every unit's samples and periods, by speaker-wide unit number
    UnitCorpusOptions corpus;       // the corpus the units come from (CorpusSentences)
};

// Waveform of a voiced phone: one pulse at the start of each period, through two
// resonances chosen by the phone; peak about 9000.
std::vector<int16_t> VoicedWaveform(const std::vector<int>& periods, int phone, uint32_t seed);
// Waveform of a voiceless phone: shaped noise of count samples; peak about 5000.
std::vector<int16_t> NoiseWaveform(size_t count, int phone, uint32_t seed);

// Periods in multiples of 4 gliding from the first to the middle period over about
// half1 samples (the middle period last), then from the middle to the last over about
// half2 samples (the middle period first); each half has at least two periods.
UnitSpeech SyntheticUnitSpeech(int phone, int half1, int half2, const int periods[3], uint32_t seed);

// The speaker files of the voice ("data-<dir>/P22/..."): combine them with the
// common data to make a loadable container. False (with a message) when a unit
// cannot be written.
bool BuildSyntheticVoice(const SyntheticVoiceOptions& options, SyntheticVoice& voice, std::string* error = nullptr);

// The fourteen prosody trees of a speaker under speakerBase, predicting
// durationSamples for every phone and pitchLevel for every syllable.
VoiceFiles ConstantProsodyTrees(const std::string& speakerBase, int durationSamples, int pitchLevel);

std::string SpeakerBaseOf(const std::string& speakerDir);

}  // namespace qxdata
