// Written Portuguese through the whole engine: plain sentences on the synthetic voice,
// once with the pronunciation test lexicon and once with an empty lexicon (every word
// then read by the rules), through the buffer interface with and without sync
// information and through the file interface. The sync information must name every
// word of the text in order, each with the phones its analysis gave it, and account
// for every sample of the audio.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/phone_inventory.h"
#include "backend/chunk_output.h"
#include "qxtts.h"
#include "test_support.h"
#include "tpp/recogniser_chain.h"
#include "tpp/tpp_record.h"
#include "waveform_support.h"
#include "writer/test_voice_data.h"

using namespace qxtest;

namespace qxdata {
// Names the lexicon in the messages of the parameterised tests.
void PrintTo(TestMainLexicon lexicon, std::ostream* out) {
    *out << (lexicon == TestMainLexicon::kEmpty ? "the empty lexicon" : "the pronunciation test lexicon");
}
}  // namespace qxdata

namespace {

constexpr int kPcmFrameBytes = 8268;
constexpr int16_t kPauseSyncId = 50;
constexpr int kLastSpeechSyncId = 40;

// The sentences, Windows-1252.
struct Sentence {
    const char* label;
    const char* text;
};
const Sentence kSentences[] = {
    {"commas and lexicon words", "Ontem, o gato de Ana comeu a casa."},
    {"a question with a hyphenated word", "Voc\xEA viu o guarda-chuva?"},
    {"acronyms and an English word", "A IBM e a ONU usam o mouse."},
    {"an English greeting and a name", "Hello, Jo\xE3o, que tal um caf\xE9?"},
    {"cedilla and diaeresis", "A crian\xE7" "a do mo\xE7o comprou ling\xFCi\xE7" "a."},
    {"unknown words", "Xilofones estridentes ecoavam pelo anfiteatro."},
    {"three sentences", "Bom dia. Tudo bem? Sim!"},
    {"one word", "A."},
};

// The sentences above, then the running text of the benchmarks in requests of whole
// paragraphs, a few hundred words each: as many as the sync ring of one request
// holds without wrapping.
std::vector<std::pair<std::string, std::string>> Texts() {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const Sentence& c : kSentences) texts.emplace_back(c.label, c.text);
    const std::vector<uint8_t> running = ReadFile(std::string(QX_SOURCE_DIR) + "/bench/running_text_pt.txt");
    const std::string all(running.begin(), running.end());
    constexpr size_t kRequestBytes = 2000;
    std::string request;
    size_t at = 0;
    while (at < all.size()) {
        size_t end = all.find("\n\n", at);
        end = end == std::string::npos ? all.size() : end + 2;
        const std::string paragraph = all.substr(at, end - at);
        at = end;
        if (!request.empty() && request.size() + paragraph.size() > kRequestBytes) {
            texts.emplace_back("the running text of the benchmarks, part " + std::to_string(texts.size()), request);
            request.clear();
        }
        request += paragraph;
    }
    if (!request.empty())
        texts.emplace_back("the running text of the benchmarks, part " + std::to_string(texts.size()), request);
    return texts;
}

// A word of the text: a run of letters and digits; a hyphen between two letters
// joins the runs on each side.
bool IsLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

struct Span {
    int start;
    int end;  // inclusive
};

std::vector<Span> WordsOf(const std::string& text) {
    std::vector<Span> words;
    const auto* p = reinterpret_cast<const unsigned char*>(text.c_str());
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n;) {
        if (!IsLetter(p[i])) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < n && (IsLetter(p[i]) || (p[i] == '-' && i + 1 < n && IsLetter(p[i + 1]) && i > start))) ++i;
        words.push_back({start, i - 1});
    }
    return words;
}

// What the sync record says about a request.
struct SpokenItem {
    int32_t samples;
    int16_t phoneId;
};
struct SpokenEntry {
    int32_t wordSamples, textStart, textEnd, sentenceTextStart, sentenceTextEnd, sentenceWordCount, wordIndex;
    std::vector<SpokenItem> items;
    bool pause() const {
        for (const SpokenItem& i : items)
            if (i.phoneId != kPauseSyncId) return false;
        return !items.empty();
    }
};

struct Spoken {
    int result = 0;
    std::vector<uint8_t> pcm;
    std::vector<SpokenEntry> entries;  // in ring order from entry 0
    int32_t writeIndex = -1;
};

void TakeSync(const SyncInfo_New* s, Spoken& out) {
    out.writeIndex = s->writeIndex;
    out.entries.clear();
    for (int32_t e = 0; e < s->writeIndex && e < s->capacity; ++e) {
        const SyncWordEntry& w = s->entries[e];
        SpokenEntry entry{w.wordSamples, w.textStart,         w.textEnd, w.sentenceTextStart,
                          w.sentenceTextEnd, w.sentenceWordCount, w.wordIndex, {}};
        for (int k = 0; k < w.itemCount && k < s->itemsPerEntry; ++k)
            entry.items.push_back({w.items[k].samples, w.items[k].phoneId});
        out.entries.push_back(entry);
    }
}

// A whole buffer request in 16-bit PCM; with sync, through the export that hands out
// the sync information with every frame, whose last state is kept.
Spoken Speak(const std::string& text, bool withSync) {
    Spoken out;
    std::vector<uint8_t> frame(kPcmFrameBytes);
    int length = 0;
    for (int flag = 0, calls = 0; calls < 100000; flag = 1, ++calls) {
        SyncInfo_New* sync = nullptr;
        MarkList* marks = nullptr;
        const int r = withSync ? QX_TextToBufferEX_XLU(0, text.c_str(), frame.data(), &length, flag, 0, 0, &sync,
                                                       &marks, -1, -1, -1, -1, 0, 0)
                               : QX_TextToBuffer_XLU(0, text.c_str(), frame.data(), &length, flag, 0, 0, -1, -1, -1,
                                                     -1, 0, 0);
        out.result = r;
        if (r < 0) return out;
        if (length < 0 || length > kPcmFrameBytes) {
            ADD_FAILURE() << "frame length " << length;
            return out;
        }
        out.pcm.insert(out.pcm.end(), frame.begin(), frame.begin() + length);
        if (r == 1) return out;
        if (withSync && sync) TakeSync(sync, out);
    }
    ADD_FAILURE() << "the request did not finish";
    return out;
}

// The analysis of the text as the sentence step makes it: per sentence the tokens'
// spans (relative to the whole text) and the phone codes the back end takes from
// their phone strings (codes 1-56; the break and syllable markers skipped; any other
// byte ends the phones).
struct AnalysedWord {
    Span span;
    std::vector<int> phones;
};
std::vector<std::vector<AnalysedWord>> Analyse(const std::string& text) {
    std::vector<std::vector<AnalysedWord>> sentences;
    TPP* tpp = CreateTppStruct();
    int32_t offset = 0;
    for (int guard = 0; guard < 1000 && offset < static_cast<int32_t>(text.size()); ++guard) {
        ProcessTppText(text.c_str() + offset, tpp, 0, offset);
        if (tpp->consumedLength <= 0) break;
        std::vector<AnalysedWord> words;
        for (int t = 0; t < tpp->tokenCount; ++t) {
            const TppToken& token = tpp->tokens[t];
            AnalysedWord w{{offset + token.start, offset + (token.end > token.start ? token.end - 1 : token.start)}, {}};
            for (int k = 0; k < kPhoneStringSize - 1 && token.phones[k]; ++k) {
                const auto code = static_cast<unsigned char>(token.phones[k]);
                if (code >= 1 && code <= 56) w.phones.push_back(code);
                else if (code != kMarkerH && code != kMarkerI && code != kMarkerK && code != kMarkerL) break;
            }
            words.push_back(w);
        }
        if (!words.empty()) sentences.push_back(words);
        offset += tpp->consumedLength;
    }
    FreeTppStruct(tpp);
    return sentences;
}

std::string Describe(const std::string& text, const std::vector<SpokenEntry>& entries) {
    std::ostringstream o;
    for (const SpokenEntry& e : entries) {
        if (e.pause()) {
            o << "[pause " << e.wordSamples << "] ";
            continue;
        }
        const int a = std::max(0, e.textStart), b = std::min<int>(static_cast<int>(text.size()) - 1, e.textEnd);
        o << '"' << (a <= b ? text.substr(a, b - a + 1) : std::string("?")) << "\"(" << e.items.size() << " phones, "
          << e.wordSamples << ") ";
    }
    return o.str();
}

std::vector<int16_t> SyncIds(const std::vector<int>& phones) {
    std::vector<int16_t> ids;
    for (int p : phones) ids.push_back(Sync_Phone_Ids(p).phoneId);
    return ids;
}

std::vector<int16_t> SyncIds(const std::vector<SpokenItem>& items) {
    std::vector<int16_t> ids;
    for (const SpokenItem& i : items) ids.push_back(i.phoneId);
    return ids;
}

// Every word of the text, in order, as the text of one spoken entry, a hyphenated
// word as the entries of its parts or of expressions over whole parts, or a written
// expression (a number with its
// sign, separators, indicator or scale word) as the entries of the words read for
// it: those follow each other with the expression's span, which covers one or more
// whole words of the text and no part of another. A symbol read as a word between
// words ("/" barra, "@" arroba) has an entry of its own over bytes of no word.
void ExpectEveryWordInOrder(const std::string& text, const std::vector<Span>& spoken) {
    std::vector<Span> spans;
    for (const Span& e : spoken)
        if (spans.empty() || spans.back().start != e.start || spans.back().end != e.end) spans.push_back(e);
    const std::vector<Span> words = WordsOf(text);
    const auto symbolOnly = [&text](const Span& e) {
        for (int i = e.start; i <= e.end; ++i)
            if (IsLetter(static_cast<unsigned char>(text[i]))) return false;
        return true;
    };
    size_t s = 0;
    for (size_t k = 0; k < words.size();) {
        const Span& w = words[k];
        const std::string word = text.substr(w.start, w.end - w.start + 1);
        SCOPED_TRACE(word);
        while (s < spans.size() && spans[s].end < w.start && symbolOnly(spans[s])) ++s;
        ASSERT_LT(s, spans.size()) << "the word is not spoken";
        const Span& e = spans[s];
        if (e.start <= w.start && w.end <= e.end) {
            // The word and every further word inside the expression's span.
            while (k < words.size() && words[k].start >= e.start && words[k].end <= e.end) ++k;
            ASSERT_TRUE(k == words.size() || words[k].start > e.end) << "an expression ends inside a word";
            ++s;
            continue;
        }
        // The parts of a hyphenated word, one entry each; or expressions read inside
        // the word, each over whole parts, a continuation from the hyphen before its
        // first part (10-jan-2010: the date, then its year).
        int at = w.start;
        while (at <= w.end) {
            ASSERT_LT(s, spans.size()) << "a part is not spoken";
            const Span& entry = spans[s];
            ASSERT_TRUE(entry.start == at || (at > w.start && entry.start == at - 1))
                << "spoken entry " << s << " does not start the word or its part";
            int end = -1;
            for (int p = at; p <= w.end;) {
                const size_t dash = word.find('-', p - w.start);
                const int partEnd = dash == std::string::npos ? w.end : w.start + static_cast<int>(dash) - 1;
                if (partEnd >= entry.end) {
                    if (partEnd == entry.end) end = partEnd;
                    break;
                }
                p = partEnd + 2;
            }
            ASSERT_NE(end, -1) << "spoken entry " << s << " does not end a part of the word";
            ++s;
            at = end + 2;
        }
        ++k;
    }
    while (s < spans.size() && symbolOnly(spans[s])) ++s;
    EXPECT_EQ(s, spans.size()) << "entries beyond the text's words";
}

class EndToEnd : public ::testing::TestWithParam<qxdata::TestMainLexicon> {
protected:
    void SetUp() override {
        UnloadAll();
        qxdata::TestVoiceDataOptions options;
        options.lexicon = GetParam();
        qxdata::VoiceFiles files;
        std::string error;
        ASSERT_TRUE(qxdata::BuildTestCommonData(options, files, &error)) << error;
        for (const auto& [name, bytes] : SyntheticTestVoice().files) files[name] = bytes;
        ASSERT_TRUE(qxdata::WriteDataContainer(dir.path(), files, &error)) << error;
        ASSERT_EQ(QX_LOADTTS_XLU(nullptr, 0, dir.path().c_str(), 0), 0);
    }
    void TearDown() override { UnloadAll(); }
    TempDir dir;
};

TEST_P(EndToEnd, EveryWordIsSpokenInOrderWithItsPhonesInsideTheAudio) {
    for (const auto& [label, text] : Texts()) {
        SCOPED_TRACE(label);
        ASSERT_FALSE(text.empty());
        const Spoken plain = Speak(text, false);
        ASSERT_EQ(plain.result, 1);
        const Spoken synced = Speak(text, true);
        ASSERT_EQ(synced.result, 1);
        EXPECT_TRUE(synced.pcm == plain.pcm) << "the sync export gives other samples";
        const int64_t total = static_cast<int64_t>(plain.pcm.size() / 2);
        ASSERT_GT(total, 0);
        ASSERT_GT(synced.writeIndex, 0);
        ASSERT_LT(synced.writeIndex, 600) << "the ring wrapped";
        SCOPED_TRACE(Describe(text, synced.entries));

        // The entries account for every sample, phone by phone, in the order played.
        int64_t sum = 0;
        std::vector<Span> spokenWords;
        std::vector<const SpokenEntry*> wordEntries;
        for (const SpokenEntry& e : synced.entries) {
            ASSERT_FALSE(e.items.empty());
            int64_t itemSum = 0;
            for (const SpokenItem& i : e.items) {
                EXPECT_GT(i.samples, 0) << "a phone without audio";
                itemSum += i.samples;
            }
            EXPECT_EQ(itemSum, e.wordSamples);
            sum += e.wordSamples;
            EXPECT_LE(sum, total);
            if (e.pause()) continue;
            for (const SpokenItem& i : e.items) {
                EXPECT_GE(i.phoneId, 1);
                EXPECT_LE(i.phoneId, kLastSpeechSyncId) << "a pause inside a word";
            }
            EXPECT_LE(e.textStart, e.textEnd);
            // The words of one expression share its span; other entries follow
            // each other.
            if (!spokenWords.empty() &&
                (e.textStart != spokenWords.back().start || e.textEnd != spokenWords.back().end)) {
                EXPECT_GT(e.textStart, spokenWords.back().end) << "words out of order";
            }
            spokenWords.push_back({e.textStart, e.textEnd});
            wordEntries.push_back(&e);
        }
        EXPECT_EQ(sum, total) << "samples outside the sync entries";
        ExpectEveryWordInOrder(text, spokenWords);

        // Each word has the phones of its analysis and knows its place in its sentence.
        const std::vector<std::vector<AnalysedWord>> sentences = Analyse(text);
        size_t w = 0;
        for (const auto& words : sentences) {
            for (size_t k = 0; k < words.size(); ++k, ++w) {
                const std::string word = text.substr(words[k].span.start, words[k].span.end - words[k].span.start + 1);
                SCOPED_TRACE(word);
                ASSERT_LT(w, wordEntries.size());
                const SpokenEntry& e = *wordEntries[w];
                EXPECT_FALSE(words[k].phones.empty()) << "a word without phones";
                EXPECT_EQ(SyncIds(e.items), SyncIds(words[k].phones));
                EXPECT_EQ(e.textStart, words[k].span.start);
                EXPECT_EQ(e.textEnd, words[k].span.end);
                EXPECT_EQ(e.wordIndex, static_cast<int32_t>(k));
                EXPECT_EQ(e.sentenceWordCount, static_cast<int32_t>(words.size()));
                EXPECT_EQ(e.sentenceTextStart, words.front().span.start);
                EXPECT_EQ(e.sentenceTextEnd, words.back().span.end);
            }
        }
        EXPECT_EQ(w, wordEntries.size());
    }
}

// The file interface runs the same request to the end: raw PCM holds the buffer's
// bytes, a 16-bit WAVE file the same samples after its 44-byte header.
TEST_P(EndToEnd, FilesHoldTheBufferSamples) {
    for (const Sentence& c : kSentences) {
        SCOPED_TRACE(c.label);
        const Spoken spoken = Speak(c.text, false);
        ASSERT_EQ(spoken.result, 1);
        ASSERT_FALSE(spoken.pcm.empty());
        const std::string raw = dir.file("speech.raw"), wav = dir.file("speech.wav");
        ASSERT_EQ(QX_TextToFile_XLU(0, c.text, raw.c_str(), 0, -1, -1, -1, -1, 0, 0), 1);
        ASSERT_EQ(QX_TextToFile_XLU(4, c.text, wav.c_str(), 0, -1, -1, -1, -1, 0, 0), 1);
        EXPECT_TRUE(ReadFile(raw) == spoken.pcm) << "raw file differs from the buffer";
        const std::vector<uint8_t> wave = ReadFile(wav);
        ASSERT_EQ(wave.size(), 44 + spoken.pcm.size());
        EXPECT_EQ(std::memcmp(wave.data(), "RIFF", 4), 0);
        EXPECT_EQ(Samples16(wave, 44), Samples16(spoken.pcm, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Lexicons, EndToEnd,
                         ::testing::Values(qxdata::TestMainLexicon::kPronunciation, qxdata::TestMainLexicon::kEmpty),
                         [](const ::testing::TestParamInfo<qxdata::TestMainLexicon>& info) {
                             return info.param == qxdata::TestMainLexicon::kEmpty ? std::string("EmptyLexicon")
                                                                                  : std::string("TestLexicon");
                         });

// With the test lexicon the words it holds are spoken with its pronunciations (the
// syllable markers aside), whatever the rules would make of them.
TEST(EndToEndTestLexicon, LexiconWordsAreSpokenWithTheirEntries) {
    UnloadAll();
    TempDir dir;
    qxdata::VoiceFiles files;
    std::string error;
    ASSERT_TRUE(qxdata::BuildTestCommonData(qxdata::TestVoiceDataOptions{}, files, &error)) << error;
    for (const auto& [name, bytes] : SyntheticTestVoice().files) files[name] = bytes;
    ASSERT_TRUE(qxdata::WriteDataContainer(dir.path(), files, &error)) << error;
    ASSERT_EQ(QX_LOADTTS_XLU(nullptr, 0, dir.path().c_str(), 0), 0);
    struct Case {
        const char* text;
        const char* word;
        const char* phones;
    };
    const Case cases[] = {
        {"Ontem, o gato de Ana comeu a casa.", "casa", "K A1 Z AH0"},
        {"Ontem, o gato de Ana comeu a casa.", "gato", "G A1 T UH0"},
        {"A IBM e a ONU usam o mouse.", "mouse", "M A1 W S"},
        {"Hello, Jo\xE3o, que tal um caf\xE9?", "Hello", "HH EH0 L OH1 W"},
        {"Hello, Jo\xE3o, que tal um caf\xE9?", "que", "K IH0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const Spoken spoken = Speak(c.text, true);
        ASSERT_EQ(spoken.result, 1);
        const std::string text = c.text;
        const int at = static_cast<int>(text.find(c.word));
        const SpokenEntry* found = nullptr;
        for (const SpokenEntry& e : spoken.entries)
            if (!e.pause() && e.textStart == at) found = &e;
        ASSERT_NE(found, nullptr) << Describe(text, spoken.entries);
        std::vector<int> phones;
        std::istringstream in(c.phones);
        for (std::string name; in >> name;) phones.push_back(PhoneCodeFromName(name.c_str()));
        EXPECT_EQ(SyncIds(found->items), SyncIds(phones));
    }
    UnloadAll();
}

}  // namespace
