// Sentences of the demo-voice tests written as phone names, and their recordings.
#pragma once
#include <string>
#include <vector>

#include "voice/recorder.h"

namespace qxtest {

// A word as phone names in the notation of PhoneBytes ("." the I marker, "+" H,
// "#" K, "~" L) and the boundary after it.
struct WordText {
    const char* phones;
    char boundary = 'I';
};

qxvoice::PhoneSentence SentenceOf(const std::string& name, const std::vector<WordText>& words);

// Records the sentence with the default options; fails the test when it cannot.
qxvoice::PhoneRecording Record(const qxvoice::PhoneSentence& sentence);

// "casa verde, muito bonita": two phrases of two words, with voiced and voiceless
// consonants, oral and nasal vowels and a nasal glide.
qxvoice::PhoneSentence ShortSentence();

}  // namespace qxtest
