// The channel's record of the sentence being spoken: words with their phones,
// syllables, phrase grouping, predicted prosody and phone contexts.
#pragma once
#include <cstdint>

constexpr int kSentenceMaxWords = 100;
constexpr int kSentenceMaxPhrases = 100;
constexpr int kSentenceMaxSyllables = 6500;
constexpr int kWordMaxPhones = 65;
constexpr int kPhoneContextBytes = 7;
// Boundary codes of the token list run 0-18; a word keeps only codes of that range.
constexpr int kTokenBoundaryCodes = 19;

// Position byte of a phone context: the boundary levels after spreading and the
// phone's own boundaries before it.
constexpr uint8_t kPositionRightLevelMask = 0x07;  // bits 0-2
constexpr int kPositionLeftLevelShift = 3;         // bits 3-5
constexpr uint8_t kPositionOwnRight = 0x40;        // the phone itself had a right boundary
constexpr uint8_t kPositionOwnLeft = 0x80;         // the phone itself had a left boundary
inline int PositionRightLevel(uint8_t position) { return position & kPositionRightLevelMask; }
inline int PositionLeftLevel(uint8_t position) { return (position >> kPositionLeftLevelShift) & 7; }

struct UnitTarget;

struct SyllableRecord {
    uint8_t stress;     // stressed-vowel flag of the nucleus
    uint8_t shape;      // 0 nucleus only at both ends ... 3 consonant at both ends
    uint8_t position;   // 1 first, 2 inner, 3 last
    int8_t pitchType;
    int16_t contour[12];
    uint8_t* phones;  // into the word's phones at the syllable's first phone
    uint8_t* roles;
    uint8_t phoneCount;
};

struct SentenceWord {
    int32_t textStart;  // first and last byte of the word in the caller's text
    int32_t textEnd;
    SyllableRecord* firstSyllable;
    UnitTarget* targets;
    int16_t durations[kWordMaxPhones];
    int16_t targetCount;
    uint8_t syllableCount;
    uint8_t phoneCount;  // 1-65; 0 for a word whose phone string holds no phone
    int16_t emotionCategory;  // code % 100, -1 none
    int16_t emotionLevel;     // code / 100, -1 none
    uint8_t contexts[kWordMaxPhones][kPhoneContextBytes];
    uint8_t breakAdjust[kWordMaxPhones];  // 0, 1, 10 or 11: markup break at the right (1), left (10)
    uint8_t unitClass;  // 12 asks for the expressive unit class
    const char* text;
    const char* phoneString;
    uint8_t phones[kWordMaxPhones];
    char innerBreaks[kWordMaxPhones];  // '0' none, '1' after an H or K marker, '2' after L
    uint8_t roles[kWordMaxPhones];  // 1 onset, 2 nucleus, 3 coda
    uint8_t english;       // 1 when the origin letters hold 'F', 'P' or 'X'
    int16_t breakFeature;  // last break-tree feature; always 0
    int16_t boundaryCode;  // 0-18
    uint8_t posTag;
    uint8_t capital;
    uint8_t wordListRow;
    uint8_t markupBreak;  // 1 when the markup set break level 0 or 1 after the word
    char boundary;  // 'I' none, 'H' minor, 'K', 'G' comma, 'F' statement end, 'J' question end
};

struct PhraseEntry {
    int16_t firstWord;
    int16_t wordCount;
    int16_t syllableCount;
    SentenceWord* first;
    SyllableRecord* firstSyllable;
};

struct SentenceRecord {
    int16_t phraseCount;
    int16_t wordCount;
    int16_t syllableTotal;
    int32_t pauseSamples;
    PhraseEntry phrases[kSentenceMaxPhrases];
    SentenceWord words[kSentenceMaxWords];
    SyllableRecord syllables[kSentenceMaxSyllables];
    int16_t currentPhrase;
    int16_t unitListPos;
    // The channel's per-word markup arrays.
    int32_t* wordPause;
    int32_t* wordSpeed;
    int32_t* wordVolume;
    int32_t* wordPitch;
    int32_t* wordEmotion;
};

// The word and phrase counts of a sentence limited to its tables, so a count that
// went wrong can never index past them.
inline int SentenceWordCount(const SentenceRecord& s) {
    return s.wordCount < 0 ? 0 : s.wordCount > kSentenceMaxWords ? kSentenceMaxWords : s.wordCount;
}
inline int SentencePhraseCount(const SentenceRecord& s) {
    return s.phraseCount < 0 ? 0 : s.phraseCount > kSentenceMaxPhrases ? kSentenceMaxPhrases : s.phraseCount;
}
