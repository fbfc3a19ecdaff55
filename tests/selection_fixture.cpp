/*
 * Builds small voices and sentences by hand and brings them into the engine. MakeUnit and
 * HandVoice turn unit specs into a recording, which SelectionVoice::Load builds into voice files,
 * writes to a temporary folder and loads as speaker 0. HandWord makes a one-word sentence, and
 * SelectionChannel::SetPhrase lays such a sentence out in the channel's sentence record. The
 * loaded data and the history mode belong to the whole engine, so a second SelectionVoice unloads
 * what the first one loaded.
 */
#include "selection_fixture.h"

#include <cstring>

#include "engine/records.h"
#include "qxtts.h"

namespace qxtest {

qxdata::RecordedUnit MakeUnit(const UnitSpec& s) {
    qxdata::RecordedUnit u;
    u.phoneContext = s.context;
    u.halfSizes[0] = 500;
    u.halfSizes[1] = 500;
    u.pitchMarks = {40, 40, 40};
    u.firstHalfMarks = 2;
    for (int k = 0; k < 3; ++k) {
        u.spectralCode[k] = s.spectral[k];
        u.joinLevel[k] = s.join[k];
        u.pitchLevel[k] = s.pitch[k];
    }
    u.durationLevel = s.duration;
    u.codedBytes.assign(4, 0x55);
    return u;
}

qxdata::VoiceRecording HandVoice(const std::vector<std::pair<std::string, std::vector<UnitSpec>>>& databases) {
    qxdata::VoiceRecording voice;
    voice.cepstralOrder = 16;
    int d = 0;
    for (const auto& [className, units] : databases) {
        qxdata::RecordedDatabase db;
        db.name = "d" + std::to_string(d++);
        db.className = className;
        db.dataFiles = {db.name};
        for (const UnitSpec& s : units) db.units.push_back(MakeUnit(s));
        voice.databases.push_back(db);
    }
    return voice;
}

// The caller must give one duration per context, since SetPhrase reads both by the same phone
// index, and syllable sizes that add up to the number of contexts. Five contexts, for example, go
// with five durations and the sizes 2 and 3.
qxdata::CorpusSentence HandWord(const std::vector<Context>& contexts, const std::vector<int16_t>& durations,
                                const std::vector<uint8_t>& syllablePhones) {
    qxdata::CorpusSentence s;
    qxdata::CorpusWord w;
    for (const Context& c : contexts) {
        w.phones.push_back(c[2]);
        w.contexts.push_back(c);
    }
    w.durations = durations;
    w.syllablePhones = syllablePhones;
    for (size_t y = 0; y < syllablePhones.size(); ++y) {
        std::array<int16_t, 12> c{};
        for (int i = 0; i < 12; ++i) c[i] = static_cast<int16_t>(100 + i);
        w.contours.push_back(c);
    }
    s.words.push_back(w);
    return s;
}

// The body runs before dir_ is destroyed, so the engine lets go of the voice while its folder
// object still exists. Switching the history mode off keeps it from reaching the next test.
SelectionVoice::~SelectionVoice() {
    UnloadAll();
    QX_SetUnitSelectHistoryMode_XLU(0);
}

// Unloading first allows repeated calls on one object. A failed build and a failed container write
// both return -1, but error is handed only to the build.
int SelectionVoice::Load(const qxdata::VoiceRecording& voice, bool history, std::string* error) {
    UnloadAll();
    QX_SetUnitSelectHistoryMode_XLU(history ? 1 : 0);
    qxdata::VoiceFiles built;
    if (!qxdata::BuildVoiceDatabase(voice, kSelectionSpeakerBase, built, error)) return -1;
    FileSet files = CommonFiles();
    for (auto& [name, bytes] : ProsodyTreeFiles(kSelectionSpeakerBase, 1)) files[name] = bytes;
    // The voice's own files are added last, so one that shares a name with a common or tree file
    // replaces it.
    for (auto& [name, bytes] : built) files[name] = bytes;
    dir_ = std::make_unique<TempDir>();
    if (!WriteVoiceContainer(dir_->path(), files)) return -1;
    return QX_LOADTTS_XLU(nullptr, 0, dir_->path().c_str(), 0);
}

TIB_fixed* SelectionVoice::speaker() const { return SpeakerSlot(0); }

SelectionChannel::SelectionChannel() {
    int16_t status = 0;
    channel_ = CreateVariableTIB(&status, 0, 0);
}

SelectionChannel::~SelectionChannel() {
    if (channel_) DestroyVariableTIB(channel_);
}

void SelectionChannel::SetPhrase(const qxdata::CorpusSentence& sentence, uint8_t unitClass) {
    SentenceRecord& s = *channel_->sentence;
    // Words beyond kSentenceMaxWords are dropped, and the phrase counts below cover just the words
    // kept.
    const int n = static_cast<int>(sentence.words.size()) < kSentenceMaxWords ? static_cast<int>(sentence.words.size())
                                                                              : kSentenceMaxWords;
    s.wordCount = static_cast<int16_t>(n);
    s.phraseCount = 1;
    s.currentPhrase = 0;
    int syllable = 0;
    for (int i = 0; i < n; ++i) {
        const qxdata::CorpusWord& cw = sentence.words[i];
        SentenceWord& w = s.words[i];
        const int phones = static_cast<int>(cw.phones.size()) < kWordMaxPhones ? static_cast<int>(cw.phones.size())
                                                                               : kWordMaxPhones;
        w.phoneCount = static_cast<uint8_t>(phones);
        w.unitClass = unitClass;
        // The last word kept gets 'F' and those before it 'I', so three words read I, I, F.
        w.boundary = i + 1 == n ? 'F' : 'I';
        w.targets = nullptr;
        w.targetCount = 0;
        for (int j = 0; j < phones; ++j) {
            w.phones[j] = cw.phones[j];
            std::memcpy(w.contexts[j], cw.contexts[j].data(), kPhoneContextBytes);
            // This must follow the copy of the context, which would otherwise overwrite the 63
            // with the sentence's own byte.
            if (unitClass == 12) w.contexts[j][6] = 63;
            w.durations[j] = cw.durations[j];
            w.breakAdjust[j] = 0;
            w.innerBreaks[j] = '0';
        }
        // The syllable index runs on across words: after a first word of two syllables, the second
        // word starts at s.syllables[2].
        w.firstSyllable = &s.syllables[syllable];
        w.syllableCount = static_cast<uint8_t>(cw.syllablePhones.size());
        // Start of the current syllable within the word's phones; sizes 2 and 3 give syllables
        // starting at phones 0 and 2. The records point into the word's own arrays rather than
        // holding copies.
        int at = 0;
        for (size_t y = 0; y < cw.syllablePhones.size() && syllable < kSentenceMaxSyllables; ++y, ++syllable) {
            SyllableRecord& r = s.syllables[syllable];
            r.phoneCount = cw.syllablePhones[y];
            r.phones = &w.phones[at];
            r.roles = &w.roles[at];
            for (int k = 0; k < 12; ++k) r.contour[k] = cw.contours[y][k];
            at += cw.syllablePhones[y];
        }
    }
    s.phrases[0].firstWord = 0;
    s.phrases[0].wordCount = static_cast<int16_t>(n);
    // After the loop the running index equals the number of syllable records filled for the
    // phrase.
    s.phrases[0].syllableCount = static_cast<int16_t>(syllable);
    s.phrases[0].first = &s.words[0];
    s.phrases[0].firstSyllable = &s.syllables[0];
}

}  // namespace qxtest
