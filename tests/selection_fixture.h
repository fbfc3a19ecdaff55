// Helpers of the unit-selection tests and benchmark: a speaker loaded from a
// writer-made unit corpus, and a channel whose sentence is one phrase of given words.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "test_support.h"
#include "writer/unit_corpus.h"
#include "writer/voice_builder.h"

struct TIB_fixed;
struct TIB_variable;

namespace qxtest {

constexpr const char* kSelectionSpeakerBase = "data-lunara/P22/";

using Context = std::array<uint8_t, 7>;

// One unit of a hand-made voice: its context and levels; halves of 500 samples.
struct UnitSpec {
    Context context;
    uint8_t duration = 10;
    std::array<uint8_t, 3> pitch{100, 100, 100};
    std::array<int16_t, 3> spectral{0, 0, 0};
    std::array<uint8_t, 3> join{100, 100, 100};
};
qxdata::RecordedUnit MakeUnit(const UnitSpec& spec);

// Databases of the given class names ("d0", "d1", ...), one unit list each; unit
// numbers run over the databases in order. The cepstral table is 16 rows of
// d(i, j) = 100 x |i - j|.
qxdata::VoiceRecording HandVoice(const std::vector<std::pair<std::string, std::vector<UnitSpec>>>& databases);

// A phrase of one word of the given contexts (phones from byte 2), durations and
// syllables; contours rise by 1 per value from 100.
qxdata::CorpusSentence HandWord(const std::vector<Context>& contexts, const std::vector<int16_t>& durations,
                                const std::vector<uint8_t>& syllablePhones);

// Speaker 0 loaded from the common fixture data, the fixture prosody trees and the
// unit files of voice. Unloads everything when it goes away.
class SelectionVoice {
public:
    SelectionVoice() = default;
    ~SelectionVoice();
    SelectionVoice(const SelectionVoice&) = delete;
    SelectionVoice& operator=(const SelectionVoice&) = delete;
    // 0 on success, else the load code; history turns the usage counters on.
    int Load(const qxdata::VoiceRecording& voice, bool history = false, std::string* error = nullptr);
    TIB_fixed* speaker() const;

private:
    std::unique_ptr<TempDir> dir_;
};

// A channel (made with CreateVariableTIB) freed when it goes away.
class SelectionChannel {
public:
    SelectionChannel();
    ~SelectionChannel();
    SelectionChannel(const SelectionChannel&) = delete;
    SelectionChannel& operator=(const SelectionChannel&) = delete;
    TIB_variable* get() const { return channel_; }
    TIB_variable* operator->() const { return channel_; }
    // The sentence becomes one phrase of the sentence's words, with their contexts,
    // durations and syllable contours; every word gets unitClass.
    void SetPhrase(const qxdata::CorpusSentence& sentence, uint8_t unitClass = 0);

private:
    TIB_variable* channel_ = nullptr;
};

}  // namespace qxtest
