#include "text_bench_support.h"

#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "analysis/phone_inventory.h"
#include "analysis/string_utils.h"
#include "qxtts.h"
#include "test_support.h"
#include "tpp/recogniser_chain.h"
#include "writer/dic_entry_writer.h"
#include "writer/file_util.h"
#include "writer/pron_test_lexicon.h"
#include "writer/synthetic_voice.h"
#include "writer/test_voice_data.h"

namespace qxbench {

namespace {

// Tags and morph-tag indexes of the generated analyses, as in the test lexicon.
constexpr uint8_t kNoun = 6, kVerb = 11, kName = 12;
constexpr int32_t kMorphNoun = 87, kMorphVerb = 211, kMorphName = 186, kMorphPersonName = 187;
constexpr int32_t kNounClass = 216;

qxdata::EntryAnalysis Analysis(uint8_t tag, int32_t morphTag, int32_t connClass, int32_t stress,
                               const std::string& form) {
    qxdata::EntryAnalysis a;
    a.tag = tag;
    a.morphType = 6;
    a.connClass = connClass;
    a.morphTag = morphTag;
    a.stressPosition = stress;
    a.lexicalForm = form.substr(0, 16);
    return a;
}

// A syllable of the generated words: its spelling and phones, the vowel unstressed
// and stressed.
struct Syllable {
    std::string letters;
    const char* consonant;
    const char* vowel;
    const char* stressedVowel;
};

std::vector<Syllable> Syllables() {
    static const struct { const char* letters; const char* phone; } kConsonants[] = {
        {"p", "P"}, {"b", "B"}, {"t", "T"}, {"d", "D"}, {"c", "K"}, {"g", "G"}, {"f", "F"},
        {"v", "V"}, {"s", "S"}, {"z", "Z"}, {"m", "M"}, {"n", "N"}, {"l", "L"}, {"r", "R"},
        {"ch", "SH"}, {"lh", "LY"}, {"nh", "NY"}, {"j", "ZH"}, {"x", "SH"}, {"qu", "K"}};
    static const struct { char letter; const char* vowel; const char* stressed; } kVowels[] = {
        {'a', "AH0", "A1"}, {'e', "E0", "E1"}, {'i', "I0", "I1"}, {'o', "UH0", "O1"}, {'u', "U0", "U1"}};
    std::vector<Syllable> out;
    for (const auto& c : kConsonants)
        for (const auto& v : kVowels) {
            if (!std::strcmp(c.letters, "qu") && (v.letter == 'u' || v.letter == 'o' || v.letter == 'a')) continue;
            out.push_back({std::string(c.letters) + v.letter, c.phone, v.vowel, v.stressed});
        }
    return out;
}

void AddPhones(const char* names, std::vector<PhoneCode>& phones) {
    std::string s = names;
    for (size_t at = 0; at < s.size();) {
        size_t end = s.find(' ', at);
        if (end == std::string::npos) end = s.size();
        phones.push_back(PhoneCodeFromName(s.substr(at, end - at).c_str()));
        at = end + 1;
    }
}

// A generated word from its serial number: two to five syllables, stressed on the
// last but one; its phones have the syllable marker between syllables.
void GeneratedWord(size_t serial, const std::vector<Syllable>& syllables, std::string& key,
                   std::vector<PhoneCode>& phones, bool openStress) {
    std::vector<size_t> parts;
    size_t v = serial;
    do {
        parts.push_back(v % syllables.size());
        v /= syllables.size();
    } while (v > 0 || parts.size() < 2);
    key.clear();
    phones.clear();
    const size_t stressed = parts.size() - 2;
    for (size_t k = 0; k < parts.size(); ++k) {
        const Syllable& s = syllables[parts[k]];
        key += s.letters;
        if (k > 0) phones.push_back(kMarkerI);
        AddPhones(s.consonant, phones);
        const char* vowel = k == stressed ? s.stressedVowel : s.vowel;
        if (k == stressed && openStress && !std::strcmp(vowel, "E1")) vowel = "EH1";
        AddPhones(vowel, phones);
    }
}

qxdata::EntryDesc GeneratedEntry(size_t serial, const std::string& key, const std::vector<PhoneCode>& phones,
                                 const std::vector<PhoneCode>& openPhones) {
    qxdata::EntryDesc e;
    const int32_t stress = 2;
    if (serial % 50 == 0) {  // an English word, read by its tag-12 pronunciation
        e.analyses = {Analysis(kNoun, kMorphNoun, kNounClass, 0, "")};
        e.classes = {{1, 0}};
        e.pronunciations = {{phones, kName, 0}};
    } else if (serial % 50 == 1) {  // a name that is not English
        e.analyses = {Analysis(kName, kMorphPersonName, 0, 0, "")};
        e.classes = {{2, 0}};
        e.pronunciations = {{phones, kName, 0}};
    } else if (serial % 200 == 2) {  // spelled with Portuguese letter names
        e.analyses = {Analysis(kName, kMorphName, 0, 0, "")};
        e.spelling = qxdata::EntrySpelling{};
    } else if (serial % 200 == 102) {  // spelled with English letter names
        e.analyses = {Analysis(kNoun, kMorphNoun, kNounClass, 0, "")};
        e.pronunciations = {{phones, kNoun, 0}};
        e.spelling = qxdata::EntrySpelling{false, true};
    } else if (serial % 10 == 3) {  // a noun and a verb, each with its reading
        e.analyses = {Analysis(kNoun, kMorphNoun, kNounClass, stress, key), Analysis(kVerb, kMorphVerb, 0, stress, key)};
        e.pronunciations = {{phones, kNoun, 0}, {openPhones, kVerb, 0}};
    } else if (serial % 3 == 0) {
        e.analyses = {Analysis(kVerb, kMorphVerb, 0, stress, key)};
        e.pronunciations = {{phones, kVerb, 0}};
    } else {
        e.analyses = {Analysis(kNoun, kMorphNoun, kNounClass, stress, key)};
        e.pronunciations = {{phones, kNoun, 0}};
    }
    return e;
}

bool LooksLikeVerb(const std::string& w) {
    static const char* const kEndings[] = {"ar", "er", "ir", "ou", "am", "ava", "iam", "eu", "iu", "ia"};
    for (const char* e : kEndings) {
        const size_t n = std::strlen(e);
        if (w.size() > n + 1 && w.compare(w.size() - n, n, e) == 0) return true;
    }
    return false;
}

std::string Lower(const char* text) {
    char buffer[kTppTokenTextSize + 2];
    ToLowerCopy(buffer, text);
    return buffer;
}

const qxdata::SyntheticVoice& Voice() {
    static const qxdata::SyntheticVoice voice = [] {
        qxdata::SyntheticVoice v;
        qxdata::BuildSyntheticVoice(qxdata::SyntheticVoiceOptions{}, v);
        return v;
    }();
    return voice;
}

// What is loaded as speaker 0: -1 nothing, a BenchLexicon, or kFolderLoaded for the
// voice in folder.
constexpr int kFolderLoaded = 100;
struct Loaded {
    std::map<BenchLexicon, std::unique_ptr<qxtest::TempDir>> dirs;
    int current = -1;
    std::string folder;
};
Loaded& State() {
    static Loaded state;
    return state;
}

}  // namespace

const char* LexiconName(BenchLexicon lexicon) {
    switch (lexicon) {
        case BenchLexicon::kEmpty: return "empty";
        case BenchLexicon::kTest: return "test";
        case BenchLexicon::kGenerated: return "generated";
    }
    return "?";
}

const std::string& RunningText() {
    static const std::string text = [] {
        std::vector<uint8_t> bytes;
        qxdata::ReadWholeFile(std::string(QX_SOURCE_DIR) + "/bench/running_text_pt.txt", bytes);
        return std::string(bytes.begin(), bytes.end());
    }();
    return text;
}

bool LoadVoiceWith(BenchLexicon lexicon) {
    Loaded& state = State();
    if (state.current == static_cast<int>(lexicon)) return true;
    qxtest::UnloadAll();
    state.current = -1;
    std::unique_ptr<qxtest::TempDir>& dir = state.dirs[lexicon];
    if (!dir) {
        qxdata::TestVoiceDataOptions options;
        options.lexicon = lexicon == BenchLexicon::kEmpty  ? qxdata::TestMainLexicon::kEmpty
                          : lexicon == BenchLexicon::kTest ? qxdata::TestMainLexicon::kPronunciation
                                                           : qxdata::TestMainLexicon::kGiven;
        if (lexicon == BenchLexicon::kGenerated) {
            options.givenLexicon = GeneratedLexicon();  // may load the empty lexicon's voice
            qxtest::UnloadAll();
            state.current = -1;
        }
        qxdata::VoiceFiles files;
        if (!qxdata::BuildTestCommonData(options, files)) return false;
        for (const auto& [name, bytes] : Voice().files) files[name] = bytes;
        auto made = std::make_unique<qxtest::TempDir>();
        if (!qxdata::WriteDataContainer(made->path(), files)) return false;
        dir = std::move(made);
    }
    if (QX_LOADTTS_XLU(nullptr, 0, dir->path().c_str(), 0) != 0) return false;
    state.current = static_cast<int>(lexicon);
    return true;
}

int LoadVoiceFrom(const std::string& dataPath, bool again) {
    Loaded& state = State();
    if (!again && state.current == kFolderLoaded && state.folder == dataPath) return 0;
    qxtest::UnloadAll();
    state.current = -1;
    const int code = QX_LOADTTS_XLU(nullptr, 0, dataPath.c_str(), 0);
    if (code == 0) {
        state.current = kFolderLoaded;
        state.folder = dataPath;
    }
    return code;
}

const std::vector<qxdata::LexiconEntry>& GeneratedLexicon() {
    static const std::vector<qxdata::LexiconEntry> entries = [] {
        std::vector<qxdata::LexiconEntry> out;
        std::set<std::string> keys;
        for (qxdata::LexiconEntry& e : qxdata::PronunciationTestLexicon()) {
            keys.insert(e.key);
            out.push_back(std::move(e));
        }
        // The text's words, read by the rules.
        if (!LoadVoiceWith(BenchLexicon::kEmpty)) return std::vector<qxdata::LexiconEntry>{};
        size_t distinct = 0;
        for (const auto& sentence : SentenceTokens(RunningText())) {
            for (const TppToken& t : sentence) {
                const std::string key = Lower(t.text);
                if (key.empty() || key.size() > qxdata::kLexiconMaxKeyBytes || !keys.insert(key).second) continue;
                if (++distinct % 8 == 0) continue;
                const size_t n = std::strlen(t.phones);
                if (n == 0 || n > qxdata::kEntryMaxPhones) continue;
                const std::vector<PhoneCode> phones(t.phones, t.phones + n);
                qxdata::EntryDesc e;
                if (LooksLikeVerb(key)) {
                    e.analyses = {Analysis(kVerb, kMorphVerb, 0, 2, key)};
                    e.pronunciations = {{phones, kVerb, 0}};
                } else {
                    e.analyses = {Analysis(kNoun, kMorphNoun, kNounClass, 2, key)};
                    e.pronunciations = {{phones, kNoun, 0}};
                }
                qxdata::LexiconEntry entry{key, {}};
                if (qxdata::EncodeDicEntry(e, entry.content)) out.push_back(std::move(entry));
            }
        }
        // Generated words up to the size.
        const std::vector<Syllable> syllables = Syllables();
        std::string key;
        std::vector<PhoneCode> phones, open;
        for (size_t serial = syllables.size(); out.size() < kGeneratedLexiconSize; ++serial) {
            GeneratedWord(serial, syllables, key, phones, false);
            if (key.size() > qxdata::kLexiconMaxKeyBytes || !keys.insert(key).second) continue;
            GeneratedWord(serial, syllables, key, open, true);
            qxdata::LexiconEntry entry{key, {}};
            if (qxdata::EncodeDicEntry(GeneratedEntry(serial, key, phones, open), entry.content))
                out.push_back(std::move(entry));
        }
        return out;
    }();
    return entries;
}

size_t LexiconEntryCount(BenchLexicon lexicon) {
    switch (lexicon) {
        case BenchLexicon::kEmpty: return 0;
        case BenchLexicon::kTest: return qxdata::PronunciationTestLexicon().size();
        case BenchLexicon::kGenerated: return GeneratedLexicon().size();
    }
    return 0;
}

double KnownShare(BenchLexicon lexicon, const std::vector<std::vector<TppToken>>& sentences) {
    std::set<std::string> keys;
    if (lexicon == BenchLexicon::kTest)
        for (const auto& e : qxdata::PronunciationTestLexicon()) keys.insert(e.key);
    if (lexicon == BenchLexicon::kGenerated)
        for (const auto& e : GeneratedLexicon()) keys.insert(e.key);
    size_t known = 0, total = 0;
    for (const auto& s : sentences)
        for (const TppToken& t : s) {
            ++total;
            known += keys.count(Lower(t.text));
        }
    return total ? static_cast<double>(known) / static_cast<double>(total) : 0;
}

std::vector<std::vector<TppToken>> SentenceTokens(const std::string& text) {
    std::vector<std::vector<TppToken>> sentences;
    TPP* tpp = CreateTppStruct();
    size_t offset = 0;
    while (offset < text.size()) {
        ProcessTppText(text.c_str() + offset, tpp, 0, static_cast<int>(offset));
        if (tpp->consumedLength <= 0) break;
        if (tpp->tokenCount > 0) sentences.emplace_back(tpp->tokens, tpp->tokens + tpp->tokenCount);
        offset += static_cast<size_t>(tpp->consumedLength);
    }
    FreeTppStruct(tpp);
    return sentences;
}

}  // namespace qxbench
