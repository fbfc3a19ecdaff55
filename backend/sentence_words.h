// The channel's record of the sentence being spoken: words with their phones,
// syllables, phrase grouping, predicted prosody and phone contexts.
#pragma once
#include <cstdint>

constexpr int kSentenceMaxWords = 100;
constexpr int kSentenceMaxPhrases = 100;
constexpr int kSentenceMaxSyllables = 6500;
constexpr int kWordMaxPhones = 65;
constexpr int kPhoneContextBytes = 7;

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
    uint8_t phoneCount;
    int16_t emotionCategory;  // code % 100, -1 none
    int16_t emotionLevel;     // code / 100, -1 none
    uint8_t contexts[kWordMaxPhones][kPhoneContextBytes];
    uint8_t breakAdjust[kWordMaxPhones];
    uint8_t unitClass;  // 12 asks for the expressive unit class
    const char* text;
    const char* phoneString;
    uint8_t phones[kWordMaxPhones];
    char innerBreaks[kWordMaxPhones];
    uint8_t roles[kWordMaxPhones];  // 1 onset, 2 nucleus, 3 coda
    uint8_t english;
    int16_t breakFeature;
    int16_t boundaryCode;
    uint8_t posTag;
    uint8_t capital;
    uint8_t wordListRow;
    uint8_t markupBreak;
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
