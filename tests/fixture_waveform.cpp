// Voices with real speech for the waveform tests, and the helpers that drive the
// back end by hand.
#include <cstring>

#include "analysis/phone_inventory.h"
#include "backend/unit_index.h"
#include "engine/pipeline_stages.h"
#include "engine/records.h"
#include "qxtts.h"
#include "tpp/recogniser_chain.h"
#include "tpp/tpp_record.h"
#include "waveform_support.h"

namespace qxtest {

namespace {

std::vector<std::vector<uint8_t>> g_stageWords;
constexpr int kCommaBoundaryCode = 1;

// Runs the real text processing first, then overwrites the phones of the tokens it left in the
// list. The replacement phones come through g_stageWords because the stage signature has no room
// for them; with that list empty the tokens stay untouched.
int16_t PhoneTokens(const char* text, TPP* tpp, int urlMode, int offset) {
    const int16_t result = ProcessTppText(text, tpp, urlMode, offset);
    for (int k = 0; k < tpp->tokenCount && !g_stageWords.empty(); ++k) {
        // Phone strings are reused in turn: with two of them, tokens 0, 2 and 4 get the first and
        // tokens 1 and 3 the second.
        const std::vector<uint8_t>& phones = g_stageWords[static_cast<size_t>(k) % g_stageWords.size()];
        char* out = tpp->tokens[k].phones;
        // Longer strings are cut to leave a byte for the terminating zero.
        size_t n = phones.size() < kPhoneStringSize - 1 ? phones.size() : kPhoneStringSize - 1;
        for (size_t i = 0; i < n; ++i) out[i] = static_cast<char>(phones[i]);
        out[n] = 0;
        std::memset(tpp->tokens[k].origin, 0, sizeof tpp->tokens[k].origin);
        // A comma after the token is a comma boundary.
        if (text[tpp->tokens[k].end] == ',') tpp->tokens[k].boundary = kCommaBoundaryCode;
    }
    return result;
}

// Static storage, so the table handed to SetPipelineStages outlives the constructor that fills it.
PipelineStages g_phoneStages;

}  // namespace

const qxdata::SyntheticVoice& SyntheticTestVoice() {
    static const qxdata::SyntheticVoice voice = [] {
        qxdata::SyntheticVoice v;
        qxdata::BuildSyntheticVoice(qxdata::SyntheticVoiceOptions{}, v);
        return v;
    }();
    return voice;
}

HandUnit PulseUnit(uint8_t phone, const std::vector<int>& periods, int firstHalfPeriods, uint8_t flags) {
    HandUnit u;
    u.speech.periods = periods;
    u.speech.firstHalfPeriods = firstHalfPeriods;
    u.speech.samples = qxdata::VoicedWaveform(periods, phone, phone);
    // Slot 2 holds the unit's own phone; the two slots on either side are its neighbours, here all
    // kMarkerF, and the position byte is 0.
    u.context = {kMarkerF, kMarkerF, phone, kMarkerF, kMarkerF, 0, flags};
    return u;
}

// Units go into the database in the order given. If one cannot be encoded or the build fails, the
// result is an empty set rather than a partial voice.
FileSet HandMadeVoiceFiles(const std::vector<HandUnit>& units) {
    qxdata::VoiceRecording voice;
    qxdata::RecordedDatabase db;
    db.name = "hand";
    db.dataFiles = {"hand"};
    qxdata::OpusUnitEncoder encoder;
    for (const HandUnit& h : units) {
        qxdata::RecordedUnit unit;
        unit.phoneContext = h.context;
        if (!qxdata::SetUnitSpeech(unit, h.speech, encoder)) return {};
        db.units.push_back(unit);
    }
    voice.databases.push_back(db);
    const std::string base = qxdata::SpeakerBaseOf("lunara");
    FileSet files = qxdata::ConstantProsodyTrees(base, 1400, 120);
    if (!qxdata::BuildVoiceDatabase(voice, base, files)) return {};
    return files;
}

LoadedVoice::LoadedVoice(const FileSet& speakerFiles) {
    UnloadAll();
    FileSet files = CommonFiles();
    // Speaker files are laid over the common ones, so a file of the same name wins.
    for (const auto& [name, bytes] : speakerFiles) files[name] = bytes;
    if (!WriteVoiceContainer(dir_.path(), files)) return;
    status_ = QX_LOADTTS_XLU(nullptr, 0, dir_.path().c_str(), 0);
    if (status_ != 0) return;
    speaker_ = SpeakerSlot(0);
    NewChannel();
}

LoadedVoice::~LoadedVoice() {
    // The channel goes before the voice data is unloaded.
    if (channel_) DestroyVariableTIB(channel_);
    UnloadAll();
}

void LoadedVoice::NewChannel() {
    if (channel_) DestroyVariableTIB(channel_);
    int16_t status = 0;
    channel_ = CreateVariableTIB(&status, 0, 0);
}

// Fills in by hand the sentence and selection state for one phrase, with the unit of each target
// already chosen. Targets of one word must be adjacent, because the ordinal counts along the list.
bool SelectByHand(TIB_variable* c, TIB_fixed* speaker, const std::vector<HandTarget>& targets) {
    SentenceRecord& s = *c->sentence;
    int words = 0;
    // The highest word index sets the count: targets in words 0 and 2 give three words, word 1
    // having no target.
    for (const HandTarget& t : targets) words = t.word + 1 > words ? t.word + 1 : words;
    s.wordCount = static_cast<int16_t>(words);
    s.phraseCount = 1;
    s.phrases[0].firstWord = 0;
    s.phrases[0].wordCount = static_cast<int16_t>(words);
    s.currentPhrase = 0;
    s.unitListPos = 0;
    for (int w = 0; w < words; ++w) {
        SentenceWord& word = s.words[w];
        // Gives each word a text range of its own, so word 2 covers 20 to 24.
        word.textStart = 10 * w;
        word.textEnd = 10 * w + 4;
        word.boundary = 'I';
        c->wordPitch[w] = c->wordSpeed[w] = c->wordVolume[w] = 100;
        c->wordPause[w] = -1;
    }
    SelectionWork& sel = c->selection;
    sel.targetCount = static_cast<int32_t>(targets.size());
    int ordinal = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
        const HandTarget& t = targets[i];
        s.words[t.word].contexts[t.phone][2] = t.phoneCode;
        if (t.phone + 1 > s.words[t.word].phoneCount) s.words[t.word].phoneCount = static_cast<uint8_t>(t.phone + 1);
        // Restarts at each change of word: targets in words 0, 0, 1 get ordinals 0, 1, 0.
        ordinal = i > 0 && targets[i - 1].word == t.word ? ordinal + 1 : 0;
        sel.targets[i] = UnitTarget{static_cast<uint8_t>(t.word), 0, static_cast<uint8_t>(t.phone),
                                    static_cast<uint8_t>(ordinal), t.phoneMode, 0};
        sel.chosenUnits[i] = t.unit;
        // A failed read stops here, with the earlier targets already filled in.
        if (Read_Unit_Record(&sel.recordSlots[i], t.unit, c, speaker) != 1) return false;
        sel.records[i] = &sel.recordSlots[i];
    }
    return true;
}

PhoneTextStage::PhoneTextStage(std::vector<std::vector<uint8_t>> words, FrameStep frame) {
    g_stageWords = std::move(words);
    // Starts from the engine's own stages, so whatever is not replaced below keeps its normal
    // behaviour; a null frame keeps the engine's frame step. The table and the words are global,
    // so only one such object may live at a time.
    g_phoneStages = EngineStages();
    g_phoneStages.processTppText = PhoneTokens;
    if (frame) g_phoneStages.synthesizeFrame = frame;
    SetPipelineStages(&g_phoneStages);
}

PhoneTextStage::~PhoneTextStage() {
    // Uninstalls the table before the words that PhoneTokens reads are cleared.
    SetPipelineStages(nullptr);
    g_stageWords.clear();
}

std::vector<int16_t> Samples16(const std::vector<uint8_t>& bytes, size_t offset) {
    std::vector<int16_t> out;
    // Joins byte pairs low byte first: 0x34, 0x12 gives 0x1234, and 0xFF, 0xFF gives -1. An odd
    // last byte is dropped, and an offset at or past the end gives no samples.
    for (size_t i = offset; i + 1 < bytes.size(); i += 2)
        out.push_back(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)));
    return out;
}

}  // namespace qxtest
