// Lines of any bytes through the held-out evaluation, on a voice built once from two
// sentences: every line is evaluated, left out as seen by the builder or refused by
// its name; the served phones add up over the lines; a measured distortion is a
// finite figure along a path at least as long as the longer side.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fuzz/fuzz_harness.h"
#include "voice/demo_voice.h"
#include "voice/voice_evaluation.h"
#include "writer/test_voice_data.h"

namespace qxfuzz {

namespace {

constexpr size_t kMaxLines = 3;
constexpr size_t kMaxLineBytes = 160;

const std::vector<std::string>& BuiltSentences() {
    static const std::vector<std::string> sentences = {"O gato comeu o peixe na cozinha.",
                                                       "Quem deixou a torneira aberta?"};
    return sentences;
}

// The folder of the voice's container; empty when it could not be built.
const std::string& VoiceDir() {
    static const std::string dir = [] {
        const std::string work = ScratchDir() + "voice-evaluation-build/";
        const std::string data = ScratchDir() + "voice-evaluation-data/";
        mkdir(work.c_str(), 0700);
        qxvoice::DemoVoiceOptions options;
        options.workDir = work;
        qxdata::VoiceFiles files;
        qxvoice::DemoVoiceStats stats;
        if (!qxvoice::BuildDemoVoice(BuiltSentences(), options, files, stats) ||
            !qxdata::WriteDataContainer(data, files))
            return std::string();
        return data;
    }();
    return dir;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

bool FuzzVoiceEvaluation(const uint8_t* data, size_t size) {
    if (VoiceDir().empty()) return false;
    std::vector<std::string> lines = FuzzInputLines(data, size, kMaxLines, kMaxLineBytes);
    qxvoice::EvaluationOptions options;
    options.workDir = ScratchDir() + "voice-evaluation-work/";
    qxvoice::EvaluationStats stats;
    if (!qxvoice::EvaluateVoice(lines, BuiltSentences(), VoiceDir(), options, stats)) return false;
    if (stats.lines > lines.size() || stats.evaluated.size() + stats.excluded.size() > stats.lines) return false;
    for (const std::string& e : stats.excluded)
        if (!StartsWith(e, "line ")) return false;
    for (const std::string& r : stats.refused)
        if (!StartsWith(r, "line ")) return false;
    qxvoice::ServedPhones sum;
    size_t measured = 0;
    for (const qxvoice::LineEvaluation& e : stats.evaluated) {
        if (e.served.whole < 0 || e.served.half < 0 || e.served.removed < 0 || e.served.halvesJoined > e.served.half ||
            e.served.failedPhones > e.served.whole + e.served.half)
            return false;
        sum.whole += e.served.whole;
        sum.half += e.served.half;
        sum.removed += e.served.removed;
        if (!e.measured) continue;
        ++measured;
        if (!std::isfinite(e.distortion) || e.distortion < 0) return false;
        if (e.pathLength < std::max(e.engineFrames, e.referenceFrames) ||
            e.pathLength > e.engineFrames + e.referenceFrames)
            return false;
    }
    if (sum.whole != stats.served.whole || sum.half != stats.served.half || sum.removed != stats.served.removed)
        return false;
    return measured == stats.measured && (measured > 0 || stats.distortion == 0);
}

}  // namespace qxfuzz
