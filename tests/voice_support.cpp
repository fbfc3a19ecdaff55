/*
 * Builds the demo-voice tests' sentences from phone names and records them. SentenceOf turns each
 * word's phone text into bytes with PhoneBytes and keeps its boundary; ShortSentence gives it
 * fixed words, and Record passes a finished sentence to the recorder.
 */
#include "voice_support.h"

#include <gtest/gtest.h>

#include "phone_text.h"

namespace qxtest {

qxvoice::PhoneSentence SentenceOf(const std::string& name, const std::vector<WordText>& words) {
    qxvoice::PhoneSentence sentence;
    sentence.name = name;
    for (const WordText& w : words) sentence.words.push_back({PhoneBytes(w.phones), w.boundary});
    return sentence;
}

qxvoice::PhoneRecording Record(const qxvoice::PhoneSentence& sentence) {
    qxvoice::PhoneRecording recording;
    std::string error;
    // A refusal is a non-fatal failure: the test goes on with whatever recording holds.
    EXPECT_TRUE(qxvoice::RecordPhoneSentence(sentence, qxvoice::RecorderOptions{}, recording, &error)) << error;
    return recording;
}

qxvoice::PhoneSentence ShortSentence() {
    return SentenceOf("casa verde, muito bonita", {{"K A1 . Z AH0"},
                                                   {"V E1 R . JH IH0", 'G'},
                                                   {"M UN1 JN . T UH0"},
                                                   {"B O0 . N I1 . T AH0", 'F'}});
}

}  // namespace qxtest
