/*
 * Cuts a line of text into the engine's sentences and turns each into words with phones and
 * boundaries. Split converts the line to Windows-1252 and runs the preprocessing repeatedly over
 * what is left of it; Analyse takes one resulting token list through the sentence analysis. Both
 * reuse engine structures owned by the reader, so a call overwrites the working state of the one
 * before.
 */
#include "voice/sentence_reader.h"

#include <algorithm>

#include "analysis/phone_inventory.h"
#include "engine/records.h"
#include "runtime/memory.h"
#include "tpp/recogniser_chain.h"
#include "voice/cp1252.h"

namespace qxvoice {
namespace {

bool Refuse(std::string* why, const std::string& message) {
    if (why) *why = message;
    return false;
}

bool HasPhone(const std::string& phones) {
    // The cast matters where char is signed: codes from 128 up would otherwise compare as
    // negative.
    return std::any_of(phones.begin(), phones.end(), [](char c) {
        return static_cast<uint8_t>(c) >= 1 && static_cast<uint8_t>(c) <= kPhoneUnnamed;
    });
}

}  // namespace

SentenceReader::SentenceReader() {
    // A zeroed channel with its sentence record and token list, for the sentence
    // analysis; a second token list for the text preprocessing.
    channel_ = static_cast<TIB_variable*>(Mem_Calloc(1, sizeof(TIB_variable)));
    // Points into the channel's own allocation, so the record is released with the channel.
    channel_->sentence = &channel_->sentenceRecord;
    channel_->tpp = CreateTppStruct();
    tpp_ = CreateTppStruct();
}

SentenceReader::~SentenceReader() {
    FreeTppStruct(tpp_);
    // The token list hangs off the channel and must go before it.
    FreeTppStruct(channel_->tpp);
    Mem_Free(channel_);
}

const SentenceRecord& SentenceReader::sentence() const { return *channel_->sentence; }

bool SentenceReader::Split(const std::string& utf8Line, std::vector<std::vector<TppToken>>& sentences,
                           std::string* why) {
    sentences.clear();
    std::string text;
    if (!Utf8ToCp1252(utf8Line, text)) return Refuse(why, "not UTF-8 text of Windows-1252 characters");
    size_t offset = 0;
    while (offset < text.size()) {
        ProcessTppText(text.c_str() + offset, tpp_, 0, static_cast<int>(offset));
        // Without progress the offset would stay put and the loop would not end.
        if (tpp_->consumedLength <= 0) break;
        // The tokens are copied out because the next pass refills tpp_.
        if (tpp_->tokenCount > 0) sentences.emplace_back(tpp_->tokens, tpp_->tokens + tpp_->tokenCount);
        offset += static_cast<size_t>(tpp_->consumedLength);
    }
    return true;
}

bool SentenceReader::Analyse(const std::vector<TppToken>& tokens, const std::string& name, TIB_fixed* speaker,
                             MeasuredSentence& measured, PhoneSentence& phones, std::string* why) {
    measured = MeasuredSentence{};
    measured.name = name;
    for (MeasuredWord& w : WordsOfTokens(tokens.data(), static_cast<int>(tokens.size()))) {
        if (!HasPhone(w.phones)) {
            // The boundary is only ever raised: a word with 1 followed by a phoneless token with 3
            // ends with 3, while a token with 0 changes nothing. Before the first kept word there
            // is nothing to raise.
            if (!measured.words.empty() && w.boundary > measured.words.back().boundary)
                measured.words.back().boundary = w.boundary;
            continue;
        }
        measured.words.push_back(std::move(w));
    }
    if (!AnalyseMeasuredSentence(measured, speaker, channel_, why)) return false;
    const SentenceRecord& s = *channel_->sentence;
    phones = PhoneSentence{};
    phones.name = name;
    // Pairs by index, so the analysis must keep the words in the order and number given to it.
    for (int i = 0; i < s.wordCount; ++i)
        phones.words.push_back({measured.words[static_cast<size_t>(i)].phones, s.words[i].boundary});
    return true;
}

}  // namespace qxvoice
