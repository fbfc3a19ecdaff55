// Fixtures of the waveform tests: voices with real Opus speech (the synthetic voice
// and voices of hand-made units), a loaded speaker with a channel, phrases selected
// by hand, and a text stage that gives every token phones.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "test_support.h"
#include "writer/synthetic_voice.h"

struct TIB_fixed;
struct TIB_variable;

namespace qxtest {

// The synthetic voice of speaker directory "lunara", built once per test run.
const qxdata::SyntheticVoice& SyntheticTestVoice();

// One hand-made unit: its speech and its phone context.
struct HandUnit {
    qxdata::UnitSpeech speech;
    std::array<uint8_t, 7> context{};
};

// A voiced unit of the given periods (multiples of 4), whose first half ends with
// period firstHalfPeriods - 1; its context names phone between pauses, with flags.
HandUnit PulseUnit(uint8_t phone, const std::vector<int>& periods, int firstHalfPeriods, uint8_t flags = 0);

// Speaker files of "lunara" (trees and one database of one data file) with the units
// in order. Empty when the voice cannot be written.
FileSet HandMadeVoiceFiles(const std::vector<HandUnit>& units);

// Common data plus speakerFiles loaded as speaker 0, with a channel of it; everything
// is unloaded and freed at the end.
class LoadedVoice {
public:
    explicit LoadedVoice(const FileSet& speakerFiles);
    ~LoadedVoice();
    LoadedVoice(const LoadedVoice&) = delete;
    LoadedVoice& operator=(const LoadedVoice&) = delete;
    bool ok() const { return speaker_ && channel_; }
    int status() const { return status_; }
    TIB_fixed* speaker() const { return speaker_; }
    TIB_variable* channel() const { return channel_; }
    const std::string& path() const { return dir_.path(); }
    // Frees the channel and makes a fresh one.
    void NewChannel();

private:
    TempDir dir_;
    int status_ = -1;
    TIB_fixed* speaker_ = nullptr;
    TIB_variable* channel_ = nullptr;
};

// One target of a phrase selected by hand.
struct HandTarget {
    int word;
    int phone;
    uint8_t phoneMode;
    int32_t unit;       // speaker-wide unit number
    uint8_t phoneCode;  // byte 2 of the phone's context
};

// Makes the channel's current sentence one phrase of the targets' words (rates 100,
// no pauses, word w at text positions 10 w .. 10 w + 4) and its selection the targets
// with their records read. False when a record cannot be read.
bool SelectByHand(TIB_variable* channel, TIB_fixed* speaker, const std::vector<HandTarget>& targets);

// Installs, while in scope, the engine's stages with a text step that gives the
// tokens of every sentence phones: token k gets the phones of words[k % size], and a
// token followed by a comma a comma boundary.
// When frame is given it replaces the back-end step (it may call the engine's own).
class PhoneTextStage {
public:
    using FrameStep = void (*)(TIB_fixed* speaker, TIB_variable* channel);
    explicit PhoneTextStage(std::vector<std::vector<uint8_t>> words, FrameStep frame = nullptr);
    ~PhoneTextStage();
    PhoneTextStage(const PhoneTextStage&) = delete;
    PhoneTextStage& operator=(const PhoneTextStage&) = delete;
};

// Samples of a 16-bit little-endian PCM byte run.
std::vector<int16_t> Samples16(const std::vector<uint8_t>& bytes, size_t offset = 0);

}  // namespace qxtest
