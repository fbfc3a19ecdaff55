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

// The tool's "U" (the reduced final o and u) at the end of a word turns into its glide
// "w" when the next word starts with a vowel (its "I" included), stressed or not;
// its unstressed "u" stays a vowel there. Its "l" is vocalised before anything but a
// vowel: before a pause or a glide it gets no samples of its own, before a consonant
// its span is the consonant's closure; its "l/" stays a lateral everywhere and its
// event is named "l".
constexpr RecorderContextRow kRecorderContextRows[kRecorderContextRowCount] = {
    {kPhoneUH0, RecorderContext::kEndOfWordBeforeVowel, "u", "u"},
    {kPhoneL, RecorderContext::kBeforeNonVowel, "l/", "l"},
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

// One word of the tool: its phones (indices into the sentence's spoken phones) and
// whether one of them is stressed.
struct ToolWord {
    std::vector<size_t> phones;
    bool stressed = false;
    bool empty() const { return phones.empty(); }
};

void Join(ToolWord& into, const ToolWord& next) {
    into.phones.insert(into.phones.end(), next.phones.begin(), next.phones.end());
    into.stressed = into.stressed || next.stressed;
}

// The tool's vowels: the engine's, and the tool's "I" that stands for the nasal front
// glide.
bool IsToolVowel(int code) { return IsVowelPhone(code) || code == kPhoneJN; }

bool Applies(RecorderContext context, bool lastOfWord, int next) {
    switch (context) {
        case RecorderContext::kEndOfWordBeforeVowel: return lastOfWord && IsToolVowel(next);
        case RecorderContext::kBeforeNonVowel: return !IsVowelPhone(next);
    }
    return false;
}

struct Written {
    const char* phoneme;
    const char* event;
};

// How a phone is written: by its context row where one applies, else by its own row.
// next is the code of the phone after it in the phrase, 0 at the phrase's end.
Written WrittenAs(PhoneCode code, bool lastOfWord, int next) {
    for (const RecorderContextRow& row : kRecorderContextRows)
        if (row.code == code && Applies(row.context, lastOfWord, next)) return {row.phoneme, row.event};
    return {RecorderPhoneme(code), RecorderPhoneme(code)};
}

// A phrase's parts as the tool's words: each clitic goes with the part after it, a
// phrase-final clitic with the part before it. Writes each phone's phoneme and the
// event name it comes back as.
std::string PhraseBlock(const std::vector<ToolWord>& parts, std::vector<SentencePhone>& spoken) {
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
    for (size_t w = 0; w < words.size(); ++w) {
        if (w > 0) block += ' ';
        const std::vector<size_t>& phones = words[w].phones;
        for (size_t i = 0; i < phones.size(); ++i) {
            SentencePhone& phone = spoken[phones[i]];
            const bool last = i + 1 == phones.size();
            int next = 0;
            if (!last) next = spoken[phones[i + 1]].code;
            else if (w + 1 < words.size()) next = spoken[words[w + 1].phones.front()].code;
            const Written written = WrittenAs(phone.code, last, next);
            if (i > 0) block += kPhonemeSeparator;
            if (IsStressedVowel(phone.code)) block += kStressMark;
            block += written.phoneme;
            phone.event = written.event;
        }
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
                part.phones.push_back(spoken.size());
                part.stressed = part.stressed || IsStressedVowel(code);
                spoken.push_back({code, static_cast<int>(w), RecorderPhoneme(code)});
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
            text += PhraseBlock(parts, spoken);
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
