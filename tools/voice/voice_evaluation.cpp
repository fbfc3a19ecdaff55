/*
 * Measures how far a voice's synthesised speech lies from a reference recording of the same
 * phones. For each line, EvaluateVoice has the engine write raw samples, then has SentenceReader
 * and RecordPhoneSentence produce the reference from the same text. Both signals become mel
 * cepstra of their speech frames, which AlignedDistortion compares along a time-warped path.
 * Meanwhile a selection observer collects in a shared tally how the phones were served, and the
 * tally is emptied around each synthesis so that the counts belong to one line.
 */
#include "voice/voice_evaluation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <set>

#include "backend/unit_selection.h"
#include "engine/records.h"
#include "qxtts.h"
#include "voice/cp1252.h"
#include "voice/sentence_reader.h"
#include "writer/file_util.h"

namespace qxvoice {
namespace {

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

constexpr int kFileWritten = 1;  // QX_TextToFile_XLU wrote the file
constexpr int kRawPcm16 = 0;     // its format number of raw 16-bit samples

// The selection observer has no context argument: the tallies of the phrases go
// here while EvaluateVoice runs.
std::mutex tallyMutex;
ServedPhones tallied;

void ObserveSelection(const TIB_variable* channel) {
    const SelectionWork& w = channel->selection;
    std::lock_guard<std::mutex> lock(tallyMutex);
    ++tallied.phrases;
    tallied.whole += w.tally.wholePhones;
    tallied.half += w.tally.halfPhones;
    tallied.halvesJoined += w.tally.halvesJoined;
    tallied.removed += w.tally.removedPhones;
    // The phones of a failed phrase were already added to whole and half above, so failedPhones is
    // a part of those totals and not an addition to them.
    if (w.status == kSelectionNoCandidate || w.status == kSelectionRecordFault) {
        ++tallied.failedPhrases;
        tallied.failedPhones += w.tally.wholePhones + w.tally.halfPhones;
    }
}

// Reads and clears under one lock, so a phrase observed from another thread cannot fall between
// the two steps.
ServedPhones TakeTally() {
    std::lock_guard<std::mutex> lock(tallyMutex);
    const ServedPhones t = tallied;
    tallied = ServedPhones{};
    return t;
}

void Add(ServedPhones& to, const ServedPhones& p) {
    to.whole += p.whole;
    to.half += p.half;
    to.halvesJoined += p.halvesJoined;
    to.removed += p.removed;
    to.failedPhrases += p.failedPhrases;
    to.failedPhones += p.failedPhones;
    to.phrases += p.phrases;
}

// Speaker 0 loaded from the data set, with the tallies observed, for the life of
// the evaluation.
class LoadedVoice {
public:
    ~LoadedVoice() {
        // A failed Load leaves nothing to undo. Otherwise the observer is removed first, so that
        // it is not called during the unloading.
        if (!loaded_) return;
        SetSelectionObserver(nullptr);
        QX_UNLOADTTS_XLU(0, 0);
    }
    bool Load(const std::string& dir, std::string* error) {
        const int code = QX_LOADTTS_XLU(nullptr, 0, dir.c_str(), 0);
        if (code != 0)
            return Fail(error, "the data set in " + dir + " does not load (code " + std::to_string(code) + ")");
        loaded_ = true;
        // Drops counts left from an earlier evaluation before observing starts.
        TakeTally();
        SetSelectionObserver(ObserveSelection);
        return true;
    }

private:
    bool loaded_ = false;
};

bool ReadRawSamples(const std::string& path, std::vector<int16_t>& samples, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!qxdata::ReadWholeFile(path, bytes, error)) return false;
    // Samples are read low byte first; an odd last byte is ignored.
    samples.resize(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return true;
}

// The hop is at least one sample, so that the frame loop advances, and at most one second.
bool OptionsUsable(const EvaluationOptions& o) {
    return o.hop >= 1 && o.hop <= kRecordingRate && o.silenceDb > 0 && !o.workDir.empty();
}

}  // namespace

// Makes lines comparable whatever their spacing: "  a \t b " becomes "a b". A blank is held back
// until another character follows, which drops trailing blanks, and it is not noted while out is
// empty, which drops leading ones.
std::string NormalisedLine(const std::string& line) {
    std::string out;
    bool blank = false;
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// Works in two passes, since the speech threshold depends on the loudest frame of the whole
// signal. No samples, or none loud enough, gives success with no frames; the caller has to handle
// that.
bool SpeechFrameCepstra(const int16_t* samples, size_t count, const EvaluationOptions& o,
                        std::vector<std::vector<double>>& frames, std::string* error) {
    frames.clear();
    if (o.hop < 1 || !(o.silenceDb > 0)) return Fail(error, "frame options out of range");
    if (count == 0) return true;
    // Energy of the analysis window around each frame centre, from running sums.
    std::vector<double> sums(count + 1, 0.0);
    // Each window's energy is then a difference of two sums, whatever its length. Squares are
    // whole numbers up to 2^30, which a double adds exactly for over eight million samples.
    for (size_t i = 0; i < count; ++i) sums[i + 1] = sums[i] + static_cast<double>(samples[i]) * samples[i];
    const long half = o.cepstrum.frameLength / 2;
    std::vector<long> centers;
    std::vector<double> energy;
    double loudest = 0;
    for (long center = 0; center < static_cast<long>(count); center += o.hop) {
        const long from = std::max(0L, center - half);
        const long to = std::min(static_cast<long>(count), center + half);
        // Windows cut off at the ends are still divided by the full length, as if padded with
        // zeros, so a steady tone has half its energy in the frame at sample 0.
        const double e = (sums[static_cast<size_t>(to)] - sums[static_cast<size_t>(from)]) / (2.0 * half);
        centers.push_back(center);
        energy.push_back(e);
        loudest = std::max(loudest, e);
    }
    // A mean square below 1 is digital silence; the rest is speech when it is within
    // silenceDb of the loudest frame.
    const double floor = std::max(1.0, loudest * std::pow(10.0, -o.silenceDb / 10.0));
    for (size_t k = 0; k < centers.size(); ++k) {
        // With a loudest mean square of 1,000,000 and silenceDb 40, the threshold is 100 and
        // quieter frames are left out.
        if (energy[k] < floor) continue;
        std::vector<double> c;
        if (!MelCepstrumAt(samples, count, static_cast<int>(centers[k]), o.cepstrum, c, error)) return false;
        frames.push_back(std::move(c));
    }
    return true;
}

// Dynamic time warping: finds the cheapest monotonic pairing of all frames from first to last and
// returns its mean cost per pair. One frame against two at distances 2 and 4 costs 6 over a path
// of 2, giving 3. An empty side gives 0 with path length 0, which must not be read as a perfect
// match.
double AlignedDistortion(const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b,
                         size_t* pathLength) {
    if (pathLength) *pathLength = 0;
    if (a.empty() || b.empty()) return 0;
    const size_t n = a.size(), m = b.size();
    // Two rows of the accumulated cost and of the length of the path that reached it.
    std::vector<double> cost[2] = {std::vector<double>(m), std::vector<double>(m)};
    std::vector<size_t> length[2] = {std::vector<size_t>(m), std::vector<size_t>(m)};
    for (size_t i = 0; i < n; ++i) {
        // The rows swap roles by parity: c is being filled from left to right while pc still holds
        // the row of frame i - 1.
        std::vector<double>& c = cost[i % 2];
        std::vector<size_t>& l = length[i % 2];
        const std::vector<double>& pc = cost[(i + 1) % 2];
        const std::vector<size_t>& pl = length[(i + 1) % 2];
        for (size_t j = 0; j < m; ++j) {
            const double d = MelCepstralDistortion(a[i], b[j]);
            if (i == 0 && j == 0) {
                c[j] = d;
                l[j] = 1;
                continue;
            }
            // Predecessors in a fixed order (diagonal, then a's, then b's step), the
            // first of equal costs taken, so the path does not depend on rounding.
            double best = std::numeric_limits<double>::infinity();
            size_t bestLength = 0;
            // The strict comparisons keep the earlier candidate on a tie. The third one reads the
            // current row, whose entry j - 1 is already final.
            if (i > 0 && j > 0 && pc[j - 1] < best) best = pc[j - 1], bestLength = pl[j - 1];
            if (i > 0 && pc[j] < best) best = pc[j], bestLength = pl[j];
            if (j > 0 && c[j - 1] < best) best = c[j - 1], bestLength = l[j - 1];
            c[j] = best + d;
            l[j] = bestLength + 1;
        }
    }
    // The row written last: with 3 frames in a, i ended at 2, so row 0.
    const size_t last = (n - 1) % 2;
    if (pathLength) *pathLength = length[last][m - 1];
    return cost[last][m - 1] / static_cast<double>(length[last][m - 1]);
}

// False is for faults that stop the whole run, such as bad options, a data set that does not load
// or an unreadable output file. A line that cannot be compared is noted in stats.refused and the
// run goes on.
bool EvaluateVoice(const std::vector<std::string>& lines, const std::vector<std::string>& excludedLines,
                   const std::string& dataDir, const EvaluationOptions& o, EvaluationStats& stats,
                   std::string* error) {
    stats = EvaluationStats{};
    if (!OptionsUsable(o)) return Fail(error, "evaluation options out of range (or no scratch folder)");
    if (!qxdata::MakeDirectories(o.workDir, error)) return false;
    std::set<std::string> excluded;
    // Normalised like the lines themselves, so that spacing alone cannot hide a match.
    for (const std::string& line : excludedLines) excluded.insert(NormalisedLine(line));
    LoadedVoice voice;
    if (!voice.Load(dataDir, error)) return false;
    TIB_fixed* speaker = SpeakerSlot(0);
    // Declared after voice and therefore destroyed before it, while the engine is still loaded.
    SentenceReader reader;
    const std::string raw = o.workDir + "/evaluation.raw";
    double pathSum = 0;
    size_t pathTotal = 0;
    double lineSum = 0;

    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string text = NormalisedLine(lines[n]);
        if (text.empty() || text[0] == '#') continue;
        ++stats.lines;
        LineEvaluation e;
        e.name = "line " + std::to_string(n + 1);
        e.text = text;
        const std::string label = e.name + " (\"" + text + "\")";
        if (excluded.count(text)) {
            stats.excluded.push_back(label);
            continue;
        }
        std::string cp1252;
        // The engine receives a C string, so a zero byte inside would silently cut the line short.
        if (!Utf8ToCp1252(text, cp1252) || cp1252.find('\0') != std::string::npos) {
            stats.refused.push_back(label + ": not UTF-8 text of Windows-1252 characters");
            continue;
        }

        // The engine's output, and how its phones were served.
        TakeTally();
        const int code = QX_TextToFile_XLU(kRawPcm16, cp1252.c_str(), raw.c_str(), 0, -1, -1, -1, -1, 0, 0);
        e.served = TakeTally();
        // Added before the outcome is known, so the totals also cover lines that end up refused.
        Add(stats.served, e.served);
        if (code != kFileWritten) {
            stats.refused.push_back(label + ": the engine says nothing for it (code " + std::to_string(code) + ")");
            // Kept with measured unset, so the line's served counts remain available although it
            // has no distortion.
            stats.evaluated.push_back(std::move(e));
            continue;
        }
        std::vector<int16_t> engine;
        if (!ReadRawSamples(raw, engine, error)) return false;

        // The reference: the recording tool speaking the phones of the engine's
        // sentences of the line, phrased by the voice's break tree, one after another.
        std::vector<std::vector<TppToken>> parts;
        std::vector<int16_t> reference;
        std::string why;
        bool recorded = reader.Split(text, parts, &why);
        // One failed sentence ends the loop and refuses the line, as a partial reference would be
        // compared with the engine's complete output.
        for (size_t part = 0; recorded && part < parts.size(); ++part) {
            const std::string name = parts.size() > 1 ? e.name + "." + std::to_string(part + 1) : e.name;
            MeasuredSentence measured;
            PhoneSentence phones;
            PhoneRecording rec;
            recorded = reader.Analyse(parts[part], name, speaker, measured, phones, &why) &&
                       RecordPhoneSentence(phones, o.recorder, rec, &why);
            if (recorded) reference.insert(reference.end(), rec.samples.begin(), rec.samples.end());
        }
        if (recorded && parts.empty()) {
            recorded = false;
            why = "the engine reads no sentence in it";
        }
        if (!recorded) {
            stats.refused.push_back(label + ": no reference: " + why);
            stats.evaluated.push_back(std::move(e));
            continue;
        }

        std::vector<std::vector<double>> a, b;
        if (!SpeechFrameCepstra(engine.data(), engine.size(), o, a, error) ||
            !SpeechFrameCepstra(reference.data(), reference.size(), o, b, error))
            return false;
        e.engineFrames = a.size();
        e.referenceFrames = b.size();
        if (a.empty() || b.empty()) {
            stats.refused.push_back(label + (a.empty() ? ": the engine's output" : ": the reference") +
                                    " holds no speech");
            stats.evaluated.push_back(std::move(e));
            continue;
        }
        e.distortion = AlignedDistortion(a, b, &e.pathLength);
        e.measured = true;
        // Multiplying by the path length restores the summed cost, so longer lines weigh more in
        // stats.distortion. Lines of 4 over 100 pairs and 6 over 300 give 2200 / 400 = 5.5 there,
        // but 5 in meanLineDistortion.
        pathSum += e.distortion * static_cast<double>(e.pathLength);
        pathTotal += e.pathLength;
        lineSum += e.distortion;
        ++stats.measured;
        stats.engineSamples += static_cast<int64_t>(engine.size());
        stats.referenceSamples += static_cast<int64_t>(reference.size());
        stats.evaluated.push_back(std::move(e));
    }
    std::remove(raw.c_str());
    // Both means are left at their initial values when no line could be measured, which avoids a
    // division by zero.
    if (pathTotal > 0) stats.distortion = pathSum / static_cast<double>(pathTotal);
    if (stats.measured > 0) stats.meanLineDistortion = lineSum / static_cast<double>(stats.measured);
    return true;
}

}  // namespace qxvoice
