// Harness of the demo voice's labelling: a sentence of any bytes turned into the
// recording tool's phoneme input, and phoneme events of any names and positions
// turned into phone spans. Either a refusal that names the sentence, or an input of
// printable text with one stress mark per stressed vowel and spans that are the
// sentence's phones, in order, each with samples, inside the recording.
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "fuzz/fuzz_harness.h"
#include "voice/phone_map.h"
#include "voice/recorder.h"

namespace qxfuzz {

namespace {

// Input layout: words separated by 0xFF, each word's first byte its boundary; a 0
// byte ends the sentence. Then events of three bytes: a name selector (the phonemes
// of codes 1-55, the pauses "_" and "_:", the hiatus glide ";", a foreign name) and
// a 16-bit step from the event before. The last two bytes, if any, are the samples
// after the last event.
constexpr uint8_t kWordSeparator = 0xFF;

std::string EventName(uint8_t selector) {
    const int k = selector % (kPhoneCount + 4);
    if (k < kPhoneCount) return qxvoice::RecorderPhoneme(k + 1);
    const char* others[] = {"_", "_:", ";", "xy"};
    return others[k - kPhoneCount];
}

}  // namespace

bool FuzzVoiceLabels(const uint8_t* data, size_t size) {
    qxvoice::PhoneSentence sentence;
    sentence.name = "fuzzed";
    size_t pos = 0;
    bool startOfWord = true;
    int phoneBytes = 0, stressed = 0;
    for (; pos < size && data[pos] != 0; ++pos) {
        if (data[pos] == kWordSeparator) {
            startOfWord = true;
            continue;
        }
        if (startOfWord) {
            sentence.words.push_back({"", static_cast<char>(data[pos])});
            startOfWord = false;
            continue;
        }
        sentence.words.back().phones += static_cast<char>(data[pos]);
        phoneBytes += IsPhone(data[pos]);
        stressed += IsStressedVowel(data[pos]);
    }
    ++pos;
    std::string input, error;
    std::vector<qxvoice::SentencePhone> phones;
    if (!qxvoice::RecorderPhonemeInput(sentence, input, phones, &error)) return error.find("\"fuzzed\"") != std::string::npos;
    if (static_cast<int>(phones.size()) != phoneBytes || input.size() < 5 || input.compare(0, 2, "[[") != 0) return false;
    int marks = 0;
    for (char c : input) {
        if (c < 0x20 || c > 0x7E) return false;
        marks += c == '\'';
    }
    if (marks != stressed) return false;
    for (size_t i = 1; i < phones.size(); ++i)
        if (phones[i].word < phones[i - 1].word) return false;

    std::vector<qxvoice::RecorderEvent> events;
    int sample = 0;
    for (; pos + 3 <= size; pos += 3) {
        sample += data[pos + 1] | (data[pos + 2] << 8);
        events.push_back({EventName(data[pos]), sample});
    }
    const int total = sample + (pos + 2 <= size ? data[pos] | (data[pos + 1] << 8) : 0);
    std::vector<qxvoice::RecordedPhone> spans;
    if (!qxvoice::LabelPhones(sentence, phones, events, total, spans, &error))
        return error.find("\"fuzzed\"") != std::string::npos;
    if (spans.size() != phones.size()) return false;
    int previousEnd = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
        const qxvoice::RecordedPhone& s = spans[i];
        if (s.code != phones[i].code || s.word != phones[i].word || s.start < previousEnd || s.end <= s.start ||
            s.end > total)
            return false;
        previousEnd = s.end;
    }
    return true;
}

}  // namespace qxfuzz
