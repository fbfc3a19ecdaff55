// Writer of a speaker's recorded speech: units coded as runs of Opus packets for the
// ".dat" files and pitch periods as the bytes of the ".upm" files.
//
// A unit's run is a sequence of items (uint8 length L, L bytes of one Opus packet).
// The engine decodes a run with a freshly reset decoder, 960 samples at most per
// packet and no forward error correction, and takes the unit as the LAST
// half1 + half2 - m decoded samples; what comes before is the decoder's lead-in. The
// codec runs at its nominal 24000 Hz on the 22050 Hz samples taken one for one, so
// the encoder places the unit at the end of its stream, shifted by its look-ahead,
// and the decoded samples line up with the unit's without resampling.
//
// Pitch marks: one byte per pitch period, the period in samples divided by 4, so
// periods are multiples of 4 from 4 to 1020 samples.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "writer/voice_builder.h"

struct OpusEncoder;

namespace qxdata {

constexpr int kOpusNominalRate = 24000;
constexpr int kOpusPacketSamples = 480;   // 20 ms packets at the nominal rate
constexpr int kOpusBitrate = 64000;       // constant bitrate: 160 bytes a packet
constexpr int kMaxPacketBytes = 255;      // a length byte holds the packet size
constexpr int kOpusDecodeLimit = 960;     // samples the engine accepts per packet
constexpr int kMaxUnitSamples = 34453;    // the engine's unit sample buffer
constexpr int kMaxDecodedSamples = 36373; // the engine's decoded-sample buffer
constexpr int kMaxCodedRunBytes = 32767;
constexpr int kMinPeriodSamples = 4;
constexpr int kMaxPeriodSamples = 1020;

// Encodes units one after the other; each run is independent of the ones before.
class OpusUnitEncoder {
public:
    OpusUnitEncoder();
    ~OpusUnitEncoder();
    OpusUnitEncoder(const OpusUnitEncoder&) = delete;
    OpusUnitEncoder& operator=(const OpusUnitEncoder&) = delete;

    // False when libopus could not make the encoder.
    bool ok() const { return encoder_ != nullptr; }
    // Samples the codec delays its output by.
    int lookahead() const { return lookahead_; }

    // The run of count samples: decoding it as the engine does yields them as its
    // last count samples (within the codec's accuracy). False (with a message) for an
    // empty unit, one longer than the engine's unit buffer, one whose decoded run
    // would not fit its decoded buffer, or an encoder failure.
    bool Encode(const int16_t* samples, size_t count, std::vector<uint8_t>& run, std::string* error = nullptr);

private:
    OpusEncoder* encoder_ = nullptr;
    int lookahead_ = 0;
    std::vector<int16_t> stream_;
};

// Decodes a run as the engine does: a reset decoder, at most 960 samples per packet,
// no FEC. False (with a message) when a packet runs past the run or is rejected.
bool DecodeUnitRun(const std::vector<uint8_t>& run, std::vector<int16_t>& samples, std::string* error = nullptr);

// The ".upm" bytes of pitch periods; false when a period is not a multiple of 4 in
// 4..1020.
bool PitchMarkBytes(const std::vector<int>& periods, std::vector<uint8_t>& marks, std::string* error = nullptr);

// A unit's recorded speech: its samples and its pitch periods, which together cover
// the samples exactly; the first firstHalfPeriods periods make its first half, whose
// last period (the middle one) is also the first of the second half.
struct UnitSpeech {
    std::vector<int16_t> samples;
    std::vector<int> periods;
    int firstHalfPeriods = 1;
};

// Sets unit's halfSizes, pitchMarks, firstHalfMarks and codedBytes from speech.
// False (unit unchanged) when the periods do not cover the samples, a half would be
// empty or longer than 32767 samples, the marks do not fit the index fields, or the
// run cannot be encoded.
bool SetUnitSpeech(RecordedUnit& unit, const UnitSpeech& speech, OpusUnitEncoder& encoder,
                   std::string* error = nullptr);

// Similarity of a decoded unit to its original: the normalised correlation of the two
// sample runs (1 for identical runs, 0 when either is silent).
double SampleCorrelation(const int16_t* a, const int16_t* b, size_t count);
// Signal-to-noise ratio of decoded against original, in dB (a large value for equal runs).
double SignalToNoiseDb(const int16_t* original, const int16_t* decoded, size_t count);

}  // namespace qxdata
