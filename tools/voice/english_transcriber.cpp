#include "voice/english_transcriber.h"

#include <espeak-ng/speak_lib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qxvoice {

namespace {

// First line of the child's answer: this, or "error: " and a message.
constexpr char kReady[] = "ready";

// Phoneme names separated by blanks: the separator sits in bits 8-23 of the mode,
// bit 1 clear chooses the tool's ASCII names.
constexpr int kPhonemeMode = ' ' << 8;

std::string OneLine(const char* text) {
    std::string line = text ? text : "";
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line;
}

// Runs in the child: starts the tool, writes the ready line and one line per word.
void TranscribeInChild(const std::vector<std::string>& words, const std::string& voice, FILE* out) {
    if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) <= 0) {
        std::fprintf(out, "error: eSpeak NG cannot be started (is espeak-ng-data installed?)\n");
        return;
    }
    if (espeak_SetVoiceByName(voice.c_str()) != EE_OK) {
        std::fprintf(out, "error: eSpeak NG has no voice \"%s\"\n", OneLine(voice.c_str()).c_str());
        return;
    }
    std::fprintf(out, "%s\n", kReady);
    for (const std::string& word : words) {
        const std::string text = OneLine(word.c_str());
        const void* at = text.c_str();
        std::string line;
        bool first = true;
        // One call per clause; the pointer is cleared after the last one.
        while (at) {
            const char* clause = espeak_TextToPhonemes(&at, espeakCHARS_UTF8, kPhonemeMode);
            if (!first) line += " _ ";
            line += OneLine(clause);
            first = false;
        }
        std::fprintf(out, "%s\n", line.c_str());
    }
    std::fflush(out);
}

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

}  // namespace

bool TranscribeEnglishWords(const std::vector<std::string>& words, std::vector<std::string>& phonemes,
                            const std::string& voice, std::string* error) {
    phonemes.clear();
    int fds[2];
    if (pipe(fds) != 0) return Fail(error, std::string("cannot make a pipe: ") + std::strerror(errno));
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return Fail(error, std::string("cannot start the transcriber: ") + std::strerror(errno));
    }
    if (child == 0) {
        close(fds[0]);
        FILE* out = fdopen(fds[1], "w");
        if (out) {
            TranscribeInChild(words, voice, out);
            std::fclose(out);
        }
        // No exit handlers: they belong to the parent.
        _exit(0);
    }
    close(fds[1]);
    FILE* in = fdopen(fds[0], "r");
    std::vector<std::string> lines;
    if (in) {
        std::string line;
        for (int c; (c = std::fgetc(in)) != EOF;) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += static_cast<char>(c);
            }
        }
        std::fclose(in);
    } else {
        close(fds[0]);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (lines.empty()) return Fail(error, "the transcriber stopped without an answer");
    if (lines[0] != kReady) return Fail(error, lines[0].rfind("error: ", 0) == 0 ? lines[0].substr(7) : lines[0]);
    if (lines.size() != words.size() + 1)
        return Fail(error, "the transcriber stopped after " + std::to_string(lines.size() - 1) + " of " +
                               std::to_string(words.size()) + " words");
    phonemes.assign(lines.begin() + 1, lines.end());
    return true;
}

}  // namespace qxvoice
