/*
 * Turns one phone sentence into speech samples with a labelled span for each phone.
 * RecordPhoneSentence makes the phoneme input, and RunChild forks a child that runs the
 * synthesiser and writes one serialised message into a pipe. The parent reads that message to its
 * end, reaps the child, decodes the bytes with Reader and passes the events to LabelPhones.
 * ChildMessage and the decoding steps must keep the same field and byte order, since nothing in
 * the message names its fields.
 */
#include "voice/recorder.h"

#include <espeak-ng/speak_lib.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qxvoice {
namespace {

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

std::string Quoted(const PhoneSentence& sentence) { return "sentence \"" + sentence.name + "\""; }

// --- The child's side ------------------------------------------------------------------

// What the tool hands to its callback during one utterance.
struct Capture {
    std::vector<int16_t> samples;
    std::vector<RecorderEvent> events;
};

// The tool's callback takes no context of its own, and the user data of its events
// is not passed with every block of samples; the capture lives in the child process
// alone, which records one sentence and exits.
Capture* childCapture = nullptr;

// Called block by block, so samples are appended; the call that ends the synthesis has a null wav,
// which the first test skips. LabelPhones later reads the event positions as indexes into the
// joined samples.
int OnSynth(short* wav, int count, espeak_EVENT* events) {
    if (wav && count > 0) childCapture->samples.insert(childCapture->samples.end(), wav, wav + count);
    for (espeak_EVENT* e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        if (e->type != espeakEVENT_PHONEME) continue;
        // The name fills 8 bytes without a terminator when it needs all of them.
        const size_t length = strnlen(e->id.string, sizeof e->id.string);
        childCapture->events.push_back({std::string(e->id.string, length), e->sample});
    }
    // Zero lets the synthesis go on; a nonzero return would abort it.
    return 0;
}

// The pipe's message: status (0 success), the error text, the samples, the events.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    // Low byte first, whatever the machine's own order: 22050 (0x5622) becomes 22 56 00 00, which
    // Reader::U32 reverses.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutText(std::vector<uint8_t>& out, const std::string& text) {
    Put32(out, static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

std::vector<uint8_t> ChildMessage(uint32_t status, const std::string& message, const Capture& capture) {
    std::vector<uint8_t> out;
    Put32(out, status);
    PutText(out, message);
    Put32(out, static_cast<uint32_t>(capture.samples.size()));
    for (int16_t s : capture.samples) {
        // The unsigned cast keeps the shift free of sign extension: -2 becomes 0xFFFE and is sent
        // as FE, FF.
        out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) & 0xFF));
        out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
    }
    Put32(out, static_cast<uint32_t>(capture.events.size()));
    for (const RecorderEvent& e : capture.events) {
        Put32(out, static_cast<uint32_t>(e.sample));
        PutText(out, e.name);
    }
    return out;
}

// Must run in the forked child, as childCapture points at a local that dies on return. A failure
// here is still a complete message, with status 1 and its text, so the parent can tell it from a
// crashed child.
std::vector<uint8_t> SpeakInChild(const std::string& input, const RecorderOptions& options) {
    Capture capture;
    childCapture = &capture;
    // Synchronous output hands the audio to the callback instead of a sound device. DONT_EXIT
    // makes missing voice data come back as a negative rate rather than end the process, so the
    // error can still be sent.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
                                       espeakINITIALIZE_PHONEME_EVENTS | espeakINITIALIZE_DONT_EXIT);
    if (rate < 0) return ChildMessage(1, "the recording tool could not be started", capture);
    if (rate != kRecordingRate)
        return ChildMessage(1, "the recording tool runs at " + std::to_string(rate) + " Hz, not 22050 Hz", capture);
    if (espeak_SetVoiceByName(options.voice.c_str()) != EE_OK)
        return ChildMessage(1, "the recording tool has no voice \"" + options.voice + "\"", capture);
    espeak_SetParameter(espeakRATE, options.wordsPerMinute, 0);
    espeak_SetParameter(espeakPITCH, options.pitch, 0);
    espeak_SetParameter(espeakRANGE, options.pitchRange, 0);
    espeak_SetSynthCallback(OnSynth);
    // The size counts the terminating zero byte. espeakPHONEMES lets the text carry phoneme
    // mnemonics between [[ and ]].
    if (espeak_Synth(input.c_str(), input.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8 | espeakPHONEMES,
                     nullptr, nullptr) != EE_OK)
        return ChildMessage(1, "the recording tool refused the phoneme input", capture);
    espeak_Synchronize();
    return ChildMessage(0, "", capture);
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // A pipe may accept fewer bytes than offered, so the next write continues from what was
        // taken.
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// --- The parent's side -----------------------------------------------------------------

struct Reader {
    const std::vector<uint8_t>& bytes;
    size_t pos = 0;
    // Cleared by a short read and not set again, so several reads can be made before one test.
    bool ok = true;

    uint32_t U32() {
        if (bytes.size() - pos < 4) {
            ok = false;
            return 0;
        }
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[pos + i]) << (8 * i);
        pos += 4;
        return v;
    }
    std::string Text() {
        const uint32_t n = U32();
        if (!ok || bytes.size() - pos < n) {
            ok = false;
            return {};
        }
        std::string text(bytes.begin() + static_cast<long>(pos), bytes.begin() + static_cast<long>(pos + n));
        pos += n;
        return text;
    }
};

// True means that the child delivered its message and exited with 0. That includes messages
// reporting a synthesis error, so the caller must still look at the status inside.
bool RunChild(const std::string& input, const RecorderOptions& options, std::vector<uint8_t>& message,
              std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) {
        why = std::string("no pipe to the recording process: ") + std::strerror(errno);
        return false;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        why = std::string("no recording process: ") + std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        const bool written = WriteAll(fds[1], SpeakInChild(input, options));
        close(fds[1]);
        // Leave without the parent's exit handlers and buffered output.
        _exit(written ? 0 : 1);
    }
    // The parent must drop its copy of the write end, or read would not report end of file when
    // the child is done.
    close(fds[1]);
    message.clear();
    uint8_t buffer[65536];
    // The pipe is drained before the wait. Three seconds of speech are 132,300 bytes, more than
    // the 65,536 a Linux pipe holds by default, so an unread child would block in write and
    // waitpid would not return.
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        message.insert(message.end(), buffer, buffer + n);
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        why = "the recording process failed";
        return false;
    }
    return true;
}

bool IsPause(const RecorderEvent& e) { return !e.name.empty() && e.name[0] == '_'; }
// The tool's glide between two vowels in hiatus.
bool IsHiatusGlide(const RecorderEvent& e) { return e.name == ";"; }

}  // namespace

// Walks the events once, with out.size() as the index of the phone due next and open telling
// whether the last phone still lacks its end. With phones a and i, 2000 samples and events a at 0,
// ; at 900, i at 1000 and _ at 1800, a gets [0, 1000) and i gets [1000, 1800).
bool LabelPhones(const PhoneSentence& sentence, const std::vector<SentencePhone>& phones,
                 const std::vector<RecorderEvent>& events, int sampleCount, std::vector<RecordedPhone>& labelled,
                 std::string* error) {
    size_t phoneEvents = 0;
    for (const RecorderEvent& e : events)
        if (!IsPause(e)) ++phoneEvents;
    if (phoneEvents < phones.size())
        return Fail(error, "the recording of " + Quoted(sentence) + " has " + std::to_string(phoneEvents) +
                               " phoneme events for " + std::to_string(phones.size()) + " phones");
    std::vector<RecordedPhone> out;
    bool open = false;
    int previous = 0;
    for (const RecorderEvent& e : events) {
        // A position equal to sampleCount passes, but a phone starting there stays empty and is
        // refused further down.
        if (e.sample < previous || e.sample > sampleCount)
            return Fail(error, "the recording of " + Quoted(sentence) + " has an event outside its samples");
        previous = e.sample;
        // The bound comes first because out.size() reaches phones.size() after the last phone. A
        // phone with a null event name matches nothing.
        const bool expected = out.size() < phones.size() && phones[out.size()].event && e.name == phones[out.size()].event;
        if (IsPause(e) || expected) {
            if (open) out.back().end = e.sample;
            open = false;
        }
        // Tested before the glide, so a phone whose own event is ";" is still taken as a phone. A
        // glide after a pause has no open phone to hold it and is an error.
        if (expected) {
            const SentencePhone& p = phones[out.size()];
            out.push_back({p.code, p.word, e.sample, e.sample});
            open = true;
        } else if (!IsPause(e) && !(open && IsHiatusGlide(e))) {
            const std::string wanted =
                out.size() < phones.size()
                    ? "phone " + std::string(PhoneName(phones[out.size()].code)) + " of word " +
                          std::to_string(phones[out.size()].word + 1)
                    : "no further phone";
            return Fail(error, "the recording of " + Quoted(sentence) + " has phoneme \"" + e.name +
                                   "\" at sample " + std::to_string(e.sample) + " where " + wanted + " was due");
        }
    }
    if (open) out.back().end = sampleCount;
    if (out.size() < phones.size())
        return Fail(error, "the recording of " + Quoted(sentence) + " lacks phone " +
                               PhoneName(phones[out.size()].code) + " of word " +
                               std::to_string(phones[out.size()].word + 1));
    // Two phones whose events share one sample leave the first with an empty span.
    for (const RecordedPhone& p : out)
        if (p.end <= p.start)
            return Fail(error, "the recording of " + Quoted(sentence) + " holds no samples of phone " +
                                   PhoneName(p.code) + " of word " + std::to_string(p.word + 1));
    labelled = std::move(out);
    return true;
}

bool RecordPhoneSentence(const PhoneSentence& sentence, const RecorderOptions& options, PhoneRecording& recording,
                         std::string* error) {
    std::string input;
    std::vector<SentencePhone> phones;
    if (!RecorderPhonemeInput(sentence, input, phones, error)) return false;
    std::vector<uint8_t> message;
    std::string why;
    if (!RunChild(input, options, message, why)) return Fail(error, Quoted(sentence) + ": " + why);
    Reader r{message};
    const uint32_t status = r.U32();
    const std::string text = r.Text();
    // A truncated message skips this test and is caught by the next one, because ok stays false.
    if (r.ok && status != 0) return Fail(error, Quoted(sentence) + ": " + text);
    PhoneRecording out;
    const uint32_t sampleCount = r.U32();
    // Checked before the resize, so a count beyond the bytes present causes no huge allocation.
    // Halving the remainder avoids doubling the count, which could overflow 32 bits.
    if (!r.ok || (message.size() - r.pos) / 2 < sampleCount)
        return Fail(error, Quoted(sentence) + ": the recording process sent a short message");
    out.samples.resize(sampleCount);
    for (uint32_t i = 0; i < sampleCount; ++i, r.pos += 2)
        out.samples[i] = static_cast<int16_t>(message[r.pos] | (message[r.pos + 1] << 8));
    const uint32_t eventCount = r.U32();
    for (uint32_t i = 0; r.ok && i < eventCount; ++i) {
        RecorderEvent e;
        e.sample = static_cast<int>(r.U32());
        e.name = r.Text();
        out.events.push_back(std::move(e));
    }
    if (!r.ok) return Fail(error, Quoted(sentence) + ": the recording process sent a short message");
    if (!LabelPhones(sentence, phones, out.events, static_cast<int>(out.samples.size()), out.phones, error))
        return false;
    out.input = std::move(input);
    recording = std::move(out);
    return true;
}

}  // namespace qxvoice
