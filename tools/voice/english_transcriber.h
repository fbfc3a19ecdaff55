// Transcriptions of English words by the recording tool: Debian's eSpeak NG with its
// English voice, through its C interface (espeak_TextToPhonemes), giving the tool's
// ASCII phoneme names separated by blanks (english_phonemes.h reads them).
//
// The tool keeps its state in the process and cannot be started again once shut
// down, so the words are transcribed by a child process that starts the tool, reads
// every word and hands the transcriptions back through a pipe: the result depends on
// the words alone, and the calling process holds none of the tool's state.
#pragma once
#include <string>
#include <vector>

namespace qxvoice {

// American English; "en-gb" and the tool's other English voices work as well.
constexpr char kEnglishTranscriberVoice[] = "en-us";

// The transcription of each word, in order: the phoneme names of the tool's clauses,
// a clause's end written as the pause name "_", so a text the tool reads as more
// than one clause shows a pause. False with a message when the tool cannot be
// started, lacks the voice or stops before the last word.
bool TranscribeEnglishWords(const std::vector<std::string>& words, std::vector<std::string>& phonemes,
                            const std::string& voice = kEnglishTranscriberVoice, std::string* error = nullptr);

}  // namespace qxvoice
