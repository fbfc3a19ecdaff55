// The outputs for voice makers: texts of any bytes through the unit dump, the
// corpus, the lip-sync logs and the preprocessing information on the test data set
// (pronunciation test lexicon, synthetic voice), and dumps of any bytes through the
// ".bin.dtt" reader.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "engine/records.h"
#include "fuzz/fuzz_harness.h"
#include "qxtts.h"
#include "test_support.h"
#include "waveform_support.h"
#include "writer/file_util.h"
#include "writer/test_voice_data.h"
#include "writer/unit_dump_reader.h"

namespace qxfuzz {

namespace {

// FuzzDiagnostics turns two control bytes and a short text into one engine call on a freshly
// loaded voice, then judges the answer, the file left behind and the channel slots. FuzzUnitDump
// needs no engine: it parses the raw input as a dump and checks it against the encoder. Both
// return false for a broken rule and true otherwise. The voice container is built on first use and
// shared by later inputs, while the output files are removed before the call that writes them.
constexpr size_t kMaxTextBytes = 300;

// The container of the test data set, written once.
const std::string& VoiceDir() {
    // The static initializer runs once per process, so a failed build is not retried: the empty
    // string stays, and FuzzDiagnostics then returns true without calling the engine.
    static const std::string dir = [] {
        const std::string d = ScratchDir() + "diagnostics/";
        mkdir(d.c_str(), 0700);
        qxdata::VoiceFiles files;
        if (!qxdata::BuildTestCommonData(qxdata::TestVoiceDataOptions{}, files)) return std::string();
        for (const auto& [name, bytes] : qxtest::SyntheticTestVoice().files) files[name] = bytes;
        return qxtest::WriteVoiceContainer(d, files) ? d : std::string();
    }();
    return dir;
}

bool ChannelsFree() { return !EngineSlotTable[kChannelSlot0] && !EngineSlotTable[kChannelSlot0 + 1]; }

// A dump the engine wrote: the header names the speaker's data files, and every
// record is whole.
bool DumpIsSound(const std::string& path, const TIB_fixed* speaker) {
    std::vector<uint8_t> bytes;
    if (!qxdata::ReadWholeFile(path, bytes)) return false;
    const UnitIndex& index = speaker->unitIndex;
    qxdata::UnitDump dump;
    if (!qxdata::ParseUnitDump(bytes, dump, nullptr, index.dataFileCount)) return false;
    // The header keeps just the low byte of the count: 300 data files would be stored as 44.
    if (dump.fileCountByte != (index.dataFileCount & 0xFF)) return false;
    for (int i = 0; i < index.dataFileCount; ++i)
        if (dump.dataFiles[static_cast<size_t>(i)] != index.dataFileNames[i]) return false;
    for (const qxdata::UnitDumpRecord& r : dump.records) {
        // A pause is measured in samples and carries no audio size, so the field that must be
        // non-zero depends on the record type.
        if (r.typeFlag == qxdata::kDumpPause ? r.pauseSamples == 0 : r.pcmSize == 0) return false;
        if (r.typeFlag == qxdata::kDumpUnit && (r.phoneName.empty() || r.fileIndex >= index.dataFileCount))
            return false;
    }
    return true;
}

bool EvenSized(const std::string& path) {
    std::vector<uint8_t> bytes;
    return qxdata::ReadWholeFile(path, bytes) && bytes.size() % 2 == 0;
}

}  // namespace

bool FuzzDiagnostics(const uint8_t* data, size_t size) {
    // Two control bytes are needed; this test also keeps size - 2 below from wrapping.
    if (size < 2 || VoiceDir().empty()) return true;
    const int choice = data[0] & 7;
    const int speeds[] = {-1, 50, 200, 400};
    // Bits 3 and 4 pick the speed. A first byte of 0x1A gives choice 2, the lip-sync log, and
    // speed index 3, which is 400.
    const int speed = speeds[(data[0] >> 3) & 3];
    const int infoType = static_cast<int8_t>(data[1]);
    const size_t n = size - 2 < kMaxTextBytes ? size - 2 : kMaxTextBytes;
    const std::string text(reinterpret_cast<const char*>(data + 2), n);  // cut at a zero byte by the engine

    qxtest::UnloadAll();
    if (QX_LOADTTS_XLU(nullptr, 0, VoiceDir().c_str(), 0) != 0) return false;
    const TIB_fixed* speaker = SpeakerSlot(0);
    const std::string out = VoiceDir() + "out";
    // Leftovers of an earlier input must go, or the checks below could accept a file this call
    // never wrote.
    std::remove((out + ".bin.dtt").c_str());
    std::remove(out.c_str());
    // Looks at the first byte because a text that starts with a zero byte is empty to the engine
    // although its std::string is not.
    const bool empty = text.c_str()[0] == 0;
    int result = 0;
    bool sound = true;
    switch (choice) {
        case 0:
            result = QXDTTS_MakeInfo_XLU(text.c_str(), out.c_str(), 0, -1, speed, -1, -1, 0, 0);
            sound = result != 1 || DumpIsSound(out + ".bin.dtt", speaker);
            break;
        case 1:
            result = QX_TextToCorpus_XLU(text.c_str(), "log", out.c_str(), 0, -1, speed, -1, -1, 0, 0);
            sound = result != 1 || EvenSized(out);
            break;
        case 2:
            result = QX_TextToLipSyncLog_XLU(text.c_str(), "log", 0, -1, speed, -1, -1, 0, 0);
            break;
        case 3:
            result = QX_TextToSampaLipSyncLog_XLU(text.c_str(), "log", 0, 0, -1, speed, -1, -1, 0, 0);
            break;
        // Choices 4 to 7 all land here, so half of the choice values go to the preprocessing
        // information and its signed type byte.
        default: {
            // "test.pcm" of type 6 is written in the working directory.
            char old[PATH_MAX];
            if (!getcwd(old, sizeof old) || chdir(VoiceDir().c_str()) != 0) return false;
            std::remove("test.pcm");
            result = QX_TextToPreprocessInfoFile_XLU(text.c_str(), "log", infoType, 0, -1, speed, -1, -1, 0, 0);
            if (result == 1 && static_cast<int8_t>(infoType) == 6) sound = EvenSized("test.pcm");
            if (chdir(old) != 0) return false;
            // Type 0 has to answer 1 even for an empty text, which is stricter than the -4 allowed
            // below.
            if (infoType == 0) sound = sound && result == 1;
            break;
        }
    }
    const bool expected = result == 1 || (empty && result == -4);
    // Read before UnloadAll, so that it shows what the call itself left in the slots.
    const bool free = ChannelsFree();
    qxtest::UnloadAll();
    return expected && sound && free;
}

bool FuzzUnitDump(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    for (int count : {-1, 0, 3}) {
        qxdata::UnitDump dump;
        std::string error;
        if (!qxdata::ParseUnitDump(bytes, dump, &error, count)) {
            // A refused dump must come with a message and leave no partial result.
            if (error.empty() || !dump.records.empty() || !dump.dataFiles.empty()) return false;
            continue;
        }
        // What was read is the whole input, record after record.
        if (count < 0 && qxdata::EncodeUnitDump(dump) != bytes) return false;
        // Without records the walk starts at the end, so the final comparison holds at once.
        size_t at = dump.records.empty() ? bytes.size() : dump.records.front().offset;
        for (const qxdata::UnitDumpRecord& r : dump.records) {
            if (r.offset != at || r.length < 5 || r.phoneMode > 2) return false;
            if (qxdata::EncodeUnitDumpRecord(r).size() != r.length) return false;
            // Records must touch: one at offset 20 with length 7 requires the next at 27.
            at += r.length;
        }
        if (at != bytes.size()) return false;
    }
    return true;
}

}  // namespace qxfuzz
