// Pitch analysis of a recording: the fundamental frequency track (aubio's YIN
// estimator), pitch marks at the peak of every period of the voiced parts and at
// fixed periods in the unvoiced parts, and the cut of one unit along those marks.
//
// The pitch-mark files hold every period as its length divided by 4, from 4 to 1020
// samples, and a unit's periods cover its samples exactly. So marks lie on multiples
// of 4 of the recording, every period is 4 to 1020 samples long, and a unit starts
// and ends on a mark: cut anywhere along the marks, its periods are exact.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "writer/opus_units.h"

namespace qxvoice {

struct PitchOptions {
    int frameSize = 1024;        // analysis window of the estimator: two periods of 43 Hz
    int hopSize = 128;           // one estimate every 5.8 ms
    double minF0 = 60;           // estimates outside [minF0, maxF0] are unvoiced
    double maxF0 = 400;
    double minConfidence = 0.4;  // the estimator's confidence that a frame is periodic
    double silenceDb = -50;      // frames quieter than this (dB of full scale) are unvoiced
    int minVoicedFrames = 3;     // shorter voiced runs are taken as unvoiced
    int unvoicedPeriod = 176;    // about 8 ms, the length of a period at 125 Hz
};

// One estimate: the sample at the centre of its window and its frequency (0 when
// the frame is unvoiced).
struct PitchFrame {
    int center = 0;
    double f0 = 0;
};

// The estimates of a recording, one per hop, after a median over five frames has
// removed single-frame octave jumps.
bool TrackPitch(const int16_t* samples, size_t count, const PitchOptions& options, std::vector<PitchFrame>& track,
                std::string* error = nullptr);

struct PitchMarks {
    // Ascending sample positions, multiples of 4; the first is 0 and the last the
    // recording's length rounded down to a multiple of 4.
    std::vector<int> positions;
    // Per period (positions[i] to positions[i + 1]): 1 when it is a voiced period
    // between two peaks, 0 for a fixed period.
    std::vector<uint8_t> voiced;
};

// Marks of a recording from its pitch track. In every voiced run the first mark is
// the highest sample of the run's first period and each next one the highest sample
// between 0.7 and 1.3 periods after the one before, the period taken from the track
// there; where that stretch reaches past the run, its highest sample inside must be a
// peak of the signal at least half as high as the one before, or the run ends. The stretches between voiced runs (and before the first and after the last)
// are divided into equal periods as near to options.unvoicedPeriod as whole periods
// allow. False for a recording shorter than 8 samples.
bool PlacePitchMarks(const int16_t* samples, size_t count, const std::vector<PitchFrame>& track,
                     const PitchOptions& options, PitchMarks& marks, std::string* error = nullptr);

// A unit cut along the marks: its first and last sample + 1, its periods and the
// index of its middle period, which is shared by its two halves.
struct UnitCut {
    int start = 0;
    int end = 0;
    std::vector<int> periods;
    int middlePeriod = 0;
};

// The unit of a phone recorded in [start, end) with its halves parted at middle:
// start and end move to their nearest marks (the earlier one of two as near), and
// the middle period is the one that holds middle. False, with a message, when the
// cut holds fewer than two periods or middle lies outside [start, end).
bool CutUnit(const PitchMarks& marks, int start, int middle, int end, UnitCut& cut, std::string* error = nullptr);

// The unit's speech for the writer: its samples, periods and first-half period count.
qxdata::UnitSpeech UnitSpeechOf(const int16_t* samples, const UnitCut& cut);

}  // namespace qxvoice
