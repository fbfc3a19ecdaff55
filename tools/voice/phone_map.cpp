#include "voice/phone_map.h"

#include <cstdio>

namespace qxvoice {

// Stress is not a column: the stressed vowels (names ending in 1) share the phoneme of
// their unstressed twin and get the tool's stress mark in the input.
constexpr RecorderPhoneRow kRecorderPhoneRows[kPhoneCount] = {
    {kPhoneA0, "a"},
    {kPhoneA1, "a"},
    {kPhoneAH0, "&"},
    {kPhoneAH1, "&"},
    {kPhoneAN0, "&~"},
    {kPhoneAN1, "&~"},
    {kPhoneAX0, "@"},
    {kPhoneB, "b"},
    {kPhoneCH, "tS"},
    {kPhoneD, "d"},
    {kPhoneE0, "e"},
    {kPhoneE1, "e"},
    {kPhoneEH0, "E"},
    {kPhoneEH1, "E"},
    {kPhoneEN0, "e~"},
    {kPhoneEN1, "e~"},
    {kPhoneF, "f"},
    {kPhoneG, "g"},
    {kPhoneHH, "x"},
    {kPhoneI0, "i"},
    {kPhoneI1, "i"},
    {kPhoneIH0, "y"},    // the reduced final vowel, as in the tool's own "de"
    {kPhoneIN0, "i~"},
    {kPhoneIN1, "i~"},
    {kPhoneJ, "j"},
    {kPhoneJH, "dZ"},
    {kPhoneJN, "I"},     // the tool's glide after a nasal vowel, as in its own "bem"
    {kPhoneK, "k"},
    {kPhoneL, "l"},
    {kPhoneLY, "l^"},
    {kPhoneM, "m"},
    {kPhoneN, "n"},
    {kPhoneNY, "n^"},
    {kPhoneO0, "o"},
    {kPhoneO1, "o"},
    {kPhoneOH0, "O"},
    {kPhoneOH1, "O"},
    {kPhoneON0, "o~"},
    {kPhoneON1, "o~"},
    {kPhoneP, "p"},
    {kPhoneR, "*"},      // the tap
    {kPhoneS, "s"},
    {kPhoneSH, "S"},
    {kPhoneT, "t"},
    {kPhoneU0, "u"},
    {kPhoneU1, "u"},
    {kPhoneUH0, "U"},
    {kPhoneUN0, "u~"},
    {kPhoneUN1, "u~"},
    {kPhoneV, "v"},
    {kPhoneW, "w"},
    {kPhoneWN, "w"},     // the tool keeps its nasal back glide inside one diphthong phoneme
    {kPhoneZ, "z"},
    {kPhoneZH, "Z"},
    {kPhoneTH, "T"},
};

namespace {

constexpr bool RowsInCodeOrder() {
    for (int i = 0; i < kPhoneCount; ++i)
        if (kRecorderPhoneRows[i].code != i + 1 || kRecorderPhoneRows[i].phoneme == nullptr ||
            kRecorderPhoneRows[i].phoneme[0] == '\0')
            return false;
    return true;
}
static_assert(RowsInCodeOrder(), "one row per phone, in code order, each with a phoneme");

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// The tool's marks inside a phoneme block.
constexpr char kStressMark = '\'';
constexpr char kPhonemeSeparator = '|';

// One word of the tool: its phonemes and whether one of them is stressed.
struct ToolWord {
    std::string text;
    bool stressed = false;
    bool empty() const { return text.empty(); }
};

void AppendPhoneme(ToolWord& word, PhoneCode code) {
    if (!word.empty()) word.text += kPhonemeSeparator;
    if (IsStressedVowel(code)) {
        word.text += kStressMark;
        word.stressed = true;
    }
    word.text += RecorderPhoneme(code);
}

void Join(ToolWord& into, const ToolWord& next) {
    if (!into.empty() && !next.empty()) into.text += kPhonemeSeparator;
    into.text += next.text;
    into.stressed = into.stressed || next.stressed;
}

// A phrase's parts as the tool's words: each clitic goes with the part after it, a
// phrase-final clitic with the part before it.
std::string PhraseBlock(const std::vector<ToolWord>& parts) {
    std::vector<ToolWord> words;
    ToolWord pending;
    for (const ToolWord& part : parts) {
        Join(pending, part);
        if (pending.stressed) {
            words.push_back(pending);
            pending = ToolWord{};
        }
    }
    if (!pending.empty()) {
        if (words.empty()) words.push_back(pending);
        else Join(words.back(), pending);
    }
    std::string block = "[[";
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) block += ' ';
        block += words[i].text;
    }
    return block + "]]";
}

const char* Punctuation(char boundary) {
    switch (boundary) {
        case 'G': return ",";
        case 'J': return "?";
        default: return ".";
    }
}

bool EndsPhrase(char boundary) { return boundary == 'G' || boundary == 'F' || boundary == 'J'; }

}  // namespace

const char* RecorderPhoneme(int code) { return IsPhone(code) ? kRecorderPhoneRows[code - 1].phoneme : nullptr; }

bool RecorderPhonemeInput(const PhoneSentence& sentence, std::string& input, std::vector<SentencePhone>& phones,
                          std::string* error) {
    std::string text;
    std::vector<SentencePhone> spoken;
    std::vector<ToolWord> parts;
    for (size_t w = 0; w < sentence.words.size(); ++w) {
        const PhoneWord& word = sentence.words[w];
        ToolWord part;
        for (size_t b = 0; b < word.phones.size(); ++b) {
            const auto code = static_cast<uint8_t>(word.phones[b]);
            if (code == kMarkerH || code == kMarkerK || code == kMarkerL) {
                if (!part.empty()) parts.push_back(part);
                part = ToolWord{};
            } else if (code == kMarkerI) {
                continue;
            } else if (RecorderPhoneme(code)) {
                AppendPhoneme(part, code);
                spoken.push_back({code, static_cast<int>(w)});
            } else {
                char byte[8];
                std::snprintf(byte, sizeof byte, "%d", code);
                return Fail(error, "sentence \"" + sentence.name + "\": word " + std::to_string(w + 1) +
                                       " holds byte " + byte + ", which has no row in the recording tool's phone table");
            }
        }
        if (!part.empty()) parts.push_back(part);
        const bool last = w + 1 == sentence.words.size();
        if ((EndsPhrase(word.boundary) || last) && !parts.empty()) {
            if (!text.empty()) text += ' ';
            text += PhraseBlock(parts);
            text += Punctuation(last && word.boundary == 'G' ? 'F' : word.boundary);
            parts.clear();
        }
    }
    if (spoken.empty()) return Fail(error, "sentence \"" + sentence.name + "\" has no phones to record");
    input = std::move(text);
    phones = std::move(spoken);
    return true;
}

}  // namespace qxvoice
