// The recording device of the demo voice: Debian's eSpeak NG speaks a sentence's
// phone string as phoneme input with its Brazilian Portuguese voice at 22050 Hz, the
// engine's own rate, and its phoneme events (sample positions) give the boundaries of
// the phones. It is used through its C interface only, as a device that turns labels
// into speech.
//
// The tool keeps state from one utterance to the next (its noise source and timing
// remainders), and once shut down it cannot be started again in the same process. So
// every sentence is recorded by a child process that starts the tool, speaks that
// one sentence and hands back samples and events: a recording depends on its
// sentence alone, never on what was recorded before it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "voice/phone_map.h"

namespace qxvoice {

constexpr int kRecordingRate = 22050;

struct RecorderOptions {
    std::string voice = "pt-br";
    int wordsPerMinute = 160;  // a little slower than the tool's default, for longer units
    int pitch = 50;            // the tool's base pitch and pitch range, 0-100
    int pitchRange = 50;
};

// One phoneme event of the tool: its phoneme name and the sample it starts at.
struct RecorderEvent {
    std::string name;
    int sample = 0;
};

// A phone of the sentence and the samples [start, end) it was recorded in.
struct RecordedPhone {
    PhoneCode code = 0;
    int word = 0;  // index of the sentence word
    int start = 0;
    int end = 0;
};

struct PhoneRecording {
    std::vector<int16_t> samples;       // 16-bit, kRecordingRate
    std::vector<RecordedPhone> phones;  // in spoken order, one per phone of the sentence
    std::vector<RecorderEvent> events;  // every phoneme event, in order
    std::string input;                  // the phoneme input that was spoken
};

// Speaks the sentence and labels its phones. A phone starts at its own event and
// ends at the next phone's event; events the tool adds between two phones (its
// hiatus glide ";") stay with the phone before them, and a pause event ("_" and its
// variants) ends the phone before it, so no phone holds a pause.
//
// False, with a message naming the sentence, when the input cannot be made
// (RecorderPhonemeInput), the tool cannot be started, has no such voice or does not
// run at 22050 Hz, the recording has fewer phoneme events than the sentence has
// phones, an event names another phoneme than the phone's event name, or a phone is
// recorded with no samples.
bool RecordPhoneSentence(const PhoneSentence& sentence, const RecorderOptions& options, PhoneRecording& recording,
                         std::string* error = nullptr);

// The labelling step alone, on the tool's events and the total sample count: exposed
// so that its rules can be tested on events written by hand.
bool LabelPhones(const PhoneSentence& sentence, const std::vector<SentencePhone>& phones,
                 const std::vector<RecorderEvent>& events, int sampleCount, std::vector<RecordedPhone>& labelled,
                 std::string* error = nullptr);

}  // namespace qxvoice
