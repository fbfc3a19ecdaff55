#include "voice/corpus.h"

#include <algorithm>
#include <map>
#include <queue>

#include "analysis/lexicon.h"
#include "backend/sentence_words.h"
#include "backend/unit_keys.h"
#include "engine/records.h"
#include "engine/request_start.h"
#include "engine/sentence_driver.h"
#include "qxtts.h"
#include "runtime/text.h"
#include "writer/file_util.h"
#include "writer/test_voice_data.h"

namespace qxvoice {

namespace {

// Bytes of an 11-byte half-phone key that name the phone and the neighbour class of
// the key's own side.
constexpr int kHalfKeyPhone = 5;
constexpr int kHalfKeyNeighbourClass = 8;

// Request settings that leave every value to the speaker.
constexpr int kSpeakerDefault = -1;
constexpr int kPlainText = 0;

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// The accented letters of Portuguese by the letter written in their place when the
// accents are left out (Windows-1252).
struct AccentRow {
    char plain;
    const char* accented;
};
const AccentRow kAccents[] = {
    {'a', "\xE1\xE0\xE2\xE3"}, {'e', "\xE9\xEA"}, {'i', "\xED"}, {'o', "\xF3\xF4\xF5"},
    {'u', "\xFA\xFC"},         {'c', "\xE7"},
};

// Notes a word of the text that the main lexicon lacks.
void CheckWord(const char* text, bool first, AnalysedSentence& out) {
    if (!text) return;
    std::string key;
    bool capital = false;
    for (const char* p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (CharClassOf(c) & kClassUpper) capital = true;
        key += static_cast<char>(FoldLower(c));
    }
    if (key.size() < 2 || (capital && !first)) return;
    ++out.checkedWords;
    DicLookupRecord found;
    if (SearchTextAnalDic(key.c_str(), &found) == kDicFound) return;
    out.unknownWords.push_back(key);
    for (size_t i = 0; i < key.size(); ++i) {
        for (const AccentRow& row : kAccents) {
            if (key[i] != row.plain) continue;
            for (const char* a = row.accented; *a; ++a) {
                std::string variant = key;
                variant[i] = *a;
                if (SearchTextAnalDic(variant.c_str(), &found) == kDicFound) {
                    out.unaccentedWords.push_back(key);
                    return;
                }
            }
        }
    }
}

// Copies the phones of the channel's current sentence into out.
void TakeSentence(const SentenceRecord& s, int& wordBase, AnalysedSentence& out) {
    const int words = SentenceWordCount(s);
    for (int w = 0; w < words; ++w) {
        const SentenceWord& word = s.words[w];
        CheckWord(word.text, wordBase + w == 0, out);
        const int phones = word.phoneCount > kWordMaxPhones ? kWordMaxPhones : word.phoneCount;
        if (phones == 0) continue;
        ++out.words;
        if (word.english) ++out.englishWords;
        for (int p = 0; p < phones; ++p) {
            AnalysedPhone phone;
            std::copy(word.contexts[p], word.contexts[p] + kPhoneContextBytes, phone.context.begin());
            phone.word = wordBase + w;
            out.phones.push_back(phone);
            for (ContextItem item : ContextItemsOf(word.contexts[p])) out.items.push_back(item);
        }
    }
    wordBase += words;
}

// A sentence still in the running, ordered for the lazy greedy pass: the larger gain
// per phone first, then the earlier sentence. Gains only shrink as items are filled,
// so a stored gain is an upper bound of the current one.
struct Candidate {
    int64_t gain;
    int64_t phones;
    size_t index;
};
// True when a ranks below b.
bool RanksBelow(const Candidate& a, const Candidate& b) {
    const int64_t left = a.gain * b.phones;
    const int64_t right = b.gain * a.phones;
    if (left != right) return left < right;
    return a.index > b.index;
}
struct RankOrder {
    bool operator()(const Candidate& a, const Candidate& b) const { return RanksBelow(a, b); }
};

}  // namespace

std::array<ContextItem, 2> ContextItemsOf(const uint8_t* phoneContext) {
    uint8_t key5[kClassKeyBytes];
    uint8_t left[kHalfPhoneKeyBytes];
    uint8_t right[kHalfPhoneKeyBytes];
    Make_Class_Key(phoneContext, key5);
    Make_HalfPhone_Key(key5, left, kHalfPhoneLeft);
    Make_HalfPhone_Key(key5, right, kHalfPhoneRight);
    return {MakeContextItem(kHalfPhoneLeft, left[kHalfKeyPhone], left[kHalfKeyNeighbourClass]),
            MakeContextItem(kHalfPhoneRight, right[kHalfKeyPhone], right[kHalfKeyNeighbourClass])};
}

bool WriteAnalysisDataSet(const std::string& lexiconDir, const std::string& dataDir, std::string* error) {
    qxdata::VoiceFiles files;
    if (!qxdata::BuildTestVoiceData(qxdata::TestVoiceDataOptions{}, files, error)) return false;
    if (!lexiconDir.empty()) {
        const std::string common = "data-common/";
        std::vector<std::string> names;
        if (!qxdata::ListFilesRecursive(lexiconDir + "/" + common, names, error)) return false;
        if (names.empty()) return Fail(error, "no files under " + lexiconDir + "/" + common);
        for (const std::string& name : names)
            if (!qxdata::ReadWholeFile(lexiconDir + "/" + common + name, files[common + name], error)) return false;
    }
    return qxdata::WriteDataContainer(dataDir, files, error);
}

CorpusAnalyser::~CorpusAnalyser() {
    if (loaded_) QX_UNLOADTTS_XLU(0, 0);
}

bool CorpusAnalyser::Load(const std::string& dataDir, std::string* error) {
    if (loaded_) QX_UNLOADTTS_XLU(0, 0);
    loaded_ = false;
    const int code = QX_LOADTTS_XLU(nullptr, 0, dataDir.c_str(), 0);
    if (code != 0) return Fail(error, "the data set under " + dataDir + " does not load (code " + std::to_string(code) + ")");
    loaded_ = true;
    return true;
}

bool CorpusAnalyser::Analyse(const std::string& cp1252, AnalysedSentence& out, std::string* error) {
    out = AnalysedSentence{};
    out.text = cp1252;
    if (!loaded_) return Fail(error, "no data set is loaded");
    TIB_fixed* speaker = SpeakerSlot(0);
    if (!speaker) return Fail(error, "speaker 0 is not loaded");
    RequestSettings settings{kSpeakerDefault, kSpeakerDefault, kSpeakerDefault, kSpeakerDefault,
                             kSpeakerDefault, false,           kPlainText};
    TIB_variable* channel = nullptr;
    if (StartRequestChannel(speaker, 0, 0, settings, cp1252.c_str(), &channel) != kRequestStarted)
        return Fail(error, "the engine refuses the text: " + cp1252);
    // The sentence driver carries the text sentence by sentence up to the prosody; no
    // back end runs, so nothing but the sentence record is looked at.
    const SentenceRecord& s = *channel->sentence;
    int wordBase = 0;
    BeginTextProcess(speaker, channel, channel->preparedText);
    while (!channel->textDone) {
        TakeSentence(s, wordBase, out);
        channel->firstSentence = 0;
        for (;;) {
            const int result = ProcessSentence(speaker, channel);
            if (channel->textDone || (result >= 0 && s.wordCount > 0)) break;
        }
    }
    DestroyVariableTIB(channel);
    return true;
}

Spelling SpellingOf(const AnalysedSentence& sentence) {
    if (!sentence.unaccentedWords.empty()) return Spelling::kUnaccented;
    if (2 * sentence.unknownWords.size() > static_cast<size_t>(sentence.checkedWords)) return Spelling::kForeign;
    return Spelling::kPlain;
}

std::vector<std::pair<ContextItem, int>> PoolItemCounts(const std::vector<AnalysedSentence>& pool) {
    std::map<ContextItem, int> counts;
    for (const AnalysedSentence& s : pool)
        for (ContextItem item : s.items) ++counts[item];
    return {counts.begin(), counts.end()};
}

CoverageResult SelectCoverage(const std::vector<AnalysedSentence>& pool, const CoverageOptions& options) {
    CoverageResult r;
    const int depth = options.depth < 1 ? 1 : options.depth;
    std::map<ContextItem, size_t> slot;
    for (const auto& [item, count] : PoolItemCounts(pool)) {
        if (count < options.minPoolCount) continue;
        slot[item] = r.frequent.size();
        r.frequent.push_back(item);
        r.wanted.push_back(std::min(depth, count));
    }
    r.got.assign(r.frequent.size(), 0);
    for (int w : r.wanted) r.occurrencesWanted += w;

    // Each sentence as its frequent items with their counts.
    std::vector<std::vector<std::pair<size_t, int>>> wants(pool.size());
    for (size_t i = 0; i < pool.size(); ++i) {
        std::map<size_t, int> mine;
        for (ContextItem item : pool[i].items) {
            const auto it = slot.find(item);
            if (it != slot.end()) ++mine[it->second];
        }
        wants[i].assign(mine.begin(), mine.end());
    }
    const auto gainOf = [&](size_t i) {
        int64_t gain = 0;
        for (const auto& [k, n] : wants[i]) gain += std::min(n, std::max(0, r.wanted[k] - r.got[k]));
        return gain;
    };

    std::priority_queue<Candidate, std::vector<Candidate>, RankOrder> queue;
    for (size_t i = 0; i < pool.size(); ++i) {
        const int64_t phones = static_cast<int64_t>(pool[i].phones.size());
        const int64_t gain = gainOf(i);
        if (gain > 0 && phones > 0) queue.push({gain, phones, i});
    }
    while (!queue.empty()) {
        Candidate top = queue.top();
        queue.pop();
        top.gain = gainOf(top.index);
        if (top.gain == 0) continue;
        if (!queue.empty() && RanksBelow(top, queue.top())) {
            queue.push(top);
            continue;
        }
        if (options.maxPhones > 0 && r.phones + top.phones > options.maxPhones) {
            r.budgetReached = true;
            break;
        }
        r.chosen.push_back(top.index);
        r.phones += top.phones;
        for (const auto& [k, n] : wants[top.index]) r.got[k] += n;
    }

    for (size_t k = 0; k < r.frequent.size(); ++k) {
        if (r.got[k] > 0) ++r.itemsCovered;
        if (r.got[k] >= r.wanted[k]) ++r.itemsFull;
        r.occurrencesGot += std::min(r.got[k], r.wanted[k]);
    }
    return r;
}

double SpeechMinutes(int64_t phones, double meanPhoneMs) {
    return static_cast<double>(phones) * meanPhoneMs / 60000.0;
}

}  // namespace qxvoice
