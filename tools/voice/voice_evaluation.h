// Evaluation of a built voice on text it never saw. Each line of the text is spoken
// by the engine with the voice's data set and, as a reference, by the recording tool
// speaking exactly the phones the engine's own analysis gives the line (the same
// way the voice was recorded). Two figures come out:
//
// - How unit selection served the phones: by a whole-phone unit, by two half-phone
//   targets after the whole-phone search fell back, or not at all (a target without
//   a class is removed, and a phrase whose search fails is not spoken). They are
//   read from the selection's own tally of every phrase (backend/unit_selection.h).
// - The mel-cepstral distortion (dB, over c1..cM) between the engine's output and
//   the reference: mel-cepstra (SPTK, as the builder's spectral codes) every 5 ms
//   over the frames of speech of each signal (frames far below the signal's loudest
//   are pauses, which the two place differently), aligned by dynamic time warping,
//   and averaged along the alignment path.
//
// A line the builder saw (one of the excluded lines) is not evaluated. A line the
// engine says nothing for, or whose reference cannot be recorded, is left out of the
// distortion, with its reason.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "voice/mel_cepstrum.h"
#include "voice/recorder.h"

namespace qxvoice {

struct EvaluationOptions {
    std::string workDir;        // scratch folder for the engine's output files
    RecorderOptions recorder;   // the reference's voice and rate, as the voice was recorded
    MelCepstrumOptions cepstrum;
    int hop = 110;              // frame step in samples (5 ms)
    double silenceDb = 40;      // frames this far below the loudest frame are pauses
};

// How the phones of the selected phrases were served (sums of the selection tallies).
struct ServedPhones {
    int64_t whole = 0;
    int64_t half = 0;
    int64_t halvesJoined = 0;   // of the half ones: both halves chose one unit
    int64_t removed = 0;        // a target of the phone found no class
    int64_t failedPhrases = 0;  // phrases whose search failed: not spoken at all
    int64_t failedPhones = 0;   // their phones (counted in whole and half as well)
    int64_t phrases = 0;        // phrases selected, with or without targets
    int64_t Phones() const { return whole + half + removed; }
};

struct LineEvaluation {
    std::string name;            // "line N"
    std::string text;
    ServedPhones served;
    bool measured = false;       // a distortion was measured
    double distortion = 0;       // dB, mean along the alignment path
    size_t engineFrames = 0;     // frames of speech
    size_t referenceFrames = 0;
    size_t pathLength = 0;
};

struct EvaluationStats {
    size_t lines = 0;           // lines of text read (no empty lines or '#' comments)
    std::vector<std::string> excluded;  // lines the builder saw, not evaluated
    std::vector<std::string> refused;   // lines without a distortion, with the reason
    std::vector<LineEvaluation> evaluated;
    ServedPhones served;
    // Frame-weighted mean of the lines' distortions (every alignment step counts
    // once), and the mean of the lines' figures.
    double distortion = 0;
    double meanLineDistortion = 0;
    size_t measured = 0;
    int64_t engineSamples = 0;     // of the measured lines
    int64_t referenceSamples = 0;
};

// Evaluates the lines (UTF-8) on the data set in dataDir, with speaker 0. The
// engine must not be loaded when it is called; it is unloaded again after. False
// with a message when the data set does not load, the engine's output cannot be read
// back, or the options are out of range.
bool EvaluateVoice(const std::vector<std::string>& lines, const std::vector<std::string>& excludedLines,
                   const std::string& dataDir, const EvaluationOptions& options, EvaluationStats& stats,
                   std::string* error = nullptr);

// Mel-cepstra of the frames of speech of a signal: frames every hop samples, those
// whose energy lies more than silenceDb below the loudest frame (or that are
// digitally silent) left out. False when the analysis fails.
bool SpeechFrameCepstra(const int16_t* samples, size_t count, const EvaluationOptions& options,
                        std::vector<std::vector<double>>& frames, std::string* error = nullptr);

// Dynamic time warping of two frame sequences with the mel-cepstral distortion as
// the local distance (steps: one frame of either or of both); the mean distance
// along the cheapest path, and its length in pathLength. 0 with a path of 0 when a
// sequence is empty.
double AlignedDistortion(const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b,
                         size_t* pathLength = nullptr);

// The line as the exclusion compares it: without surrounding blanks, runs of blanks
// as one space.
std::string NormalisedLine(const std::string& line);

}  // namespace qxvoice
