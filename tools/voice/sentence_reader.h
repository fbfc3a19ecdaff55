// Text read as the engine reads it, for the voice builder and the voice's
// evaluation: a line of UTF-8 text is cut into the engine's sentences by its text
// preprocessing (which also gives every word its phones), and each sentence goes
// through the engine's sentence analysis (word records, phrase breaks, phone
// contexts). The result is what the recording tool is to speak: the words' phone
// strings with the boundaries after them. The engine must be loaded with a data set
// while a reader is used.
#pragma once
#include <string>
#include <vector>

#include "tpp/tpp_record.h"
#include "voice/phone_map.h"
#include "voice/prosody_training.h"

struct SentenceRecord;
struct TIB_fixed;
struct TIB_variable;

namespace qxvoice {

class SentenceReader {
public:
    SentenceReader();
    ~SentenceReader();
    SentenceReader(const SentenceReader&) = delete;
    SentenceReader& operator=(const SentenceReader&) = delete;

    // The engine's sentences of a line, each as its analysed token list. False with
    // a message when the line is not UTF-8 text of Windows-1252 characters.
    bool Split(const std::string& utf8Line, std::vector<std::vector<TppToken>>& sentences, std::string* why);

    // The sentence analysis of one sentence's tokens, with the break tree of
    // speaker's common record (none when speaker is null: phrases then follow the
    // punctuation alone). measured gets the words that have phones (a token without
    // any, a stray symbol, is not spoken and hands its boundary to the word before
    // it), phones their phone strings with the boundaries the analysis gave, named
    // name. The analysis stays in sentence() until the next call. False with a
    // message when the analysis refuses the sentence.
    bool Analyse(const std::vector<TppToken>& tokens, const std::string& name, TIB_fixed* speaker,
                 MeasuredSentence& measured, PhoneSentence& phones, std::string* why);

    const SentenceRecord& sentence() const;

private:
    TIB_variable* channel_;
    TPP* tpp_;
};

}  // namespace qxvoice
