// Sentence lines of any bytes through the demo voice builder: each line is read by
// the engine, recorded and cut into units, or left out with a message naming it; a
// build either fails for want of a usable sentence or gives a complete data set whose
// units and minutes agree with what was recorded.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "fuzz/fuzz_harness.h"
#include "voice/demo_voice.h"
#include "writer/container_writer.h"

namespace qxfuzz {

namespace {

constexpr size_t kMaxLines = 3;
constexpr size_t kMaxLineBytes = 160;

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

bool FuzzVoiceBuild(const uint8_t* data, size_t size) {
    std::vector<std::string> lines = FuzzInputLines(data, size, kMaxLines, kMaxLineBytes);
    const std::string work = ScratchDir() + "voice-build/";
    mkdir(work.c_str(), 0700);
    qxvoice::DemoVoiceOptions options;
    options.workDir = work;
    qxdata::VoiceFiles files;
    qxvoice::DemoVoiceStats stats;
    std::string error;
    const bool ok = qxvoice::BuildDemoVoice(lines, options, files, stats, &error);
    for (const std::string& r : stats.refused)
        if (!StartsWith(r, "sentence ") && !StartsWith(r, "prosody training: ")) return false;
    if (stats.used > stats.sentences || stats.lines > lines.size()) return false;
    if (!ok) return stats.used == 0 || !error.empty();
    if (stats.used == 0 || stats.units == 0 || stats.samples <= 0) return false;
    if (stats.phonesCovered + static_cast<int>(stats.phonesMissing.size()) != 55) return false;
    if (stats.spectralCodes < 1 || stats.spectralCodes > options.maxSpectralCodes) return false;
    std::vector<qxdata::ContainerEntry> entries;
    for (const auto& [name, bytes] : files) entries.push_back({name, bytes});
    return !qxdata::BuildContainerImage(entries).empty();
}

}  // namespace qxfuzz
