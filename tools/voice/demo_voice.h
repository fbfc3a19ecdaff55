// The demo voice: a complete data set (the common data and speaker 0) made from
// sentences of Portuguese text. Each sentence is read by the engine itself (its text
// analysis gives the words' phone strings, its sentence analysis the phrases and the
// phone contexts), recorded by speaking exactly those phones (recorder.h), pitch
// marked, and cut into units at the phone boundaries with their halves parted in the
// middle; the units are Opus-coded, given spectral codes from mel-cepstra at their
// edges and indexed with the engine's key functions by the data writer. The prosody
// trees are learned from what the recordings measured.
//
// A sentence the builder cannot use (a phone without a recording row, a recording
// with fewer events than phones, a unit shorter than two pitch periods, ...) is left
// out whole with a message naming it: no unit is written with a made-up boundary.
// The same sentences and options give the same files, byte for byte.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "voice/mel_cepstrum.h"
#include "voice/pitch_marks.h"
#include "voice/recorder.h"
#include "writer/voice_builder.h"

namespace qxvoice {

// Where a file of the common data came from (DemoVoiceStats::commonSources), when
// not from the common-data folder (whose file path is given then).
constexpr char kFromTestSet[] = "the data writer's test set";
constexpr char kLearnedHere[] = "learned from the recordings";
constexpr char kWrittenHere[] = "written by the build";

struct DemoVoiceOptions {
    // A folder holding common data files under data-common/: what `qxvoice lexicon`
    // wrote (the lexicon, the name dictionary and the word list) and the English
    // trees of `qxvoice english-trees` (data-common/dict-xlu/atmt.eng.tree3). They
    // replace the data writer's test files of the same names, which fill in the
    // rest; empty keeps the test files. The sentences are read with these files, so
    // the recordings hold what the engine will say with them.
    std::string lexiconDir;
    // Put before the description in "db_build.date" (e.g. the day of the build);
    // the build itself reads no clock, so the same inputs give the same bytes.
    std::string buildDate;
    // Scratch folder for the data set the sentences are read with; removed after.
    std::string workDir;
    std::string speakerDir = "lunara";  // speaker files under "data-<speakerDir>/P22/"
    std::string databaseName = "demo";
    int dataFiles = 4;         // sentences are dealt out to the data files in turn
    int maxSpectralCodes = 256;  // rows of the cepstral table (a power of two)
    RecorderOptions recorder;
    PitchOptions pitch;
    MelCepstrumOptions cepstrum;
};

struct DemoVoiceStats {
    size_t lines = 0;       // text lines read
    size_t sentences = 0;   // sentences the text analysis made of them
    size_t used = 0;
    std::vector<std::string> refused;  // one message per sentence left out
    size_t units = 0;
    int64_t samples = 0;    // samples of the used recordings
    int phonesCovered = 0;  // distinct phones with at least one unit
    std::vector<int> phonesMissing;  // codes 1-55 without a unit
    size_t contextItems = 0;         // distinct (side, phone, neighbour class) items
    int spectralCodes = 0;
    size_t prosodyRefused = 0;       // sentences the prosody training could not use
    // Every common-data file of the container (and "db_build.date") with where its
    // content came from: a file of the common-data folder, kFromTestSet,
    // kLearnedHere (the break tree) or kWrittenHere (the build-date text).
    std::vector<std::pair<std::string, std::string>> commonSources;
    double Minutes() const { return static_cast<double>(samples) / kRecordingRate / 60.0; }
};

// Builds every file of the data set for sentences (UTF-8 lines; empty lines and
// lines starting with '#' are skipped) by container name. False with a message when
// the data set cannot be made at all (the scratch data does not load, no sentence
// is usable, the writer refuses the voice).
bool BuildDemoVoice(const std::vector<std::string>& lines, const DemoVoiceOptions& options, qxdata::VoiceFiles& files,
                    DemoVoiceStats& stats, std::string* error = nullptr);

// The join level of a stretch of samples: its loudness, 2.5 levels a dB above an
// RMS of 1 (full scale near 225), 0 for silence.
uint8_t JoinLevelOf(const int16_t* samples, size_t count);

// The pitch level of a frequency: the frequency in Hz, rounded, within 1-255; 0
// (no pitch) for 0.
uint8_t PitchLevelOf(double hz);

}  // namespace qxvoice
