// Text of any bytes through the phoneme and transcription exports on a loaded voice:
// the counting call and the writing call agree, a buffer sized from the count gets
// exactly that many bytes, a buffer declared too small holds a terminated prefix and
// nothing past it, and the verification call finds a sentence exactly when there is
// something to write.
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/records.h"
#include "fuzz/fuzz_harness.h"
#include "qxtts.h"
#include "test_support.h"

namespace qxfuzz {

namespace {

// The text is cut here: a few sentences are enough to reach every path.
constexpr size_t kTextBytes = 1500;

// Loads speaker 0 from the test voice for one input, unless a speaker is loaded
// already, and unloads it again afterwards, so the engine is left as it was found.
class SpeakerForInput {
public:
    SpeakerForInput() {
        if (SpeakerSlot(0)) {
            ok_ = true;
            return;
        }
        static std::string dir;
        if (dir.empty()) {
            const std::string path = ScratchDir() + "analysis_text/";
            mkdir(path.c_str(), 0700);
            if (!qxtest::WriteVoiceContainer(path, qxtest::CompleteVoice())) return;
            dir = path;
        }
        ok_ = loaded_ = QX_LOADTTS_XLU(nullptr, 0, dir.c_str(), 0) == 0;
    }
    ~SpeakerForInput() {
        if (loaded_) QX_UNLOADTTS_XLU(0, 0);
    }
    SpeakerForInput(const SpeakerForInput&) = delete;
    SpeakerForInput& operator=(const SpeakerForInput&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
    bool loaded_ = false;
};

struct Options {
    bool transcription;
    int stress, syllable, notation;
    int shortBy;  // how much smaller than needed the declared buffer is
};

int Call(const Options& o, const char* text, char* out, int* length, int mode) {
    if (o.transcription) return QX_TextToTranscription_XLU(text, out, length, mode, -1, -1, -1, -1, 0, 0);
    return QX_TextToPhonemeExt_XLU(text, out, length, mode, o.stress, o.syllable, 0, 0, 0, 0, 0, o.notation);
}

}  // namespace

bool FuzzAnalysisText(const uint8_t* data, size_t size) {
    if (size == 0) return true;
    const SpeakerForInput speaker;
    if (!speaker.ok()) return false;
    const uint8_t control = data[0];
    const Options o{(control & 0x10) != 0, control & 1, (control >> 1) & 1, (control >> 2) & 3,
                    1 + ((control >> 5) & 7)};
    const size_t n = size - 1 < kTextBytes ? size - 1 : kTextBytes;
    std::string text(reinterpret_cast<const char*>(data + 1), n);
    text = text.c_str();  // up to the first zero byte, as a caller's string ends

    int counted = -1;
    const int r = Call(o, text.c_str(), nullptr, &counted, 0);
    if (text.empty()) return r == -4 && counted == 0;
    if (r != 1 || counted < 1) return false;

    std::vector<char> exact(static_cast<size_t>(counted));
    int length = 0;
    if (Call(o, text.c_str(), exact.data(), &length, 1) != 1 || length != counted) return false;
    if (std::strlen(exact.data()) + 1 != static_cast<size_t>(counted)) return false;
    const std::string full(exact.data());
    if (!full.empty() && full.back() != '\n') return false;

    const bool sentence = QX_VerifyTTS_XLU(text.c_str(), 0, 0, 0) == 1;
    if (sentence != !full.empty()) return false;

    // A buffer declared too small: exactly that many bytes, so the sanitizers see a
    // write past them.
    const int capacity = counted - o.shortBy;
    if (capacity < 1) return true;
    std::vector<char> small(static_cast<size_t>(capacity));
    length = capacity;
    if (Call(o, text.c_str(), small.data(), &length, 1) != -5 || length != counted) return false;
    return std::memchr(small.data(), 0, small.size()) == &small.back() &&
           full.compare(0, small.size() - 1, small.data()) == 0;
}

}  // namespace qxfuzz
