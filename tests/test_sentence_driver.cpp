// The sentence driver: markup values on words, sentence pauses, the chunk loop
// and the emphasis filter.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/records.h"
#include "engine/sentence_driver.h"
#include "engine/voice_settings.h"
#include "markup/initial_text.h"
#include "runtime/memory.h"
#include "test_backend_stub.h"
#include "test_support.h"
#include "tpp/tpp_record.h"

using namespace qxtest;

namespace {

// The factor works as a percentage and its sign picks the kind of filter. A positive one feeds
// back the previous output: with 50, 1000 is followed by 1000 + 500 = 1500, then 1000 + 750 =
// 1750. A negative one subtracts a share of the previous input, so a constant signal drops to
// about half from the second sample on.
TEST(EmphasisFilter, ConstantSignal) {
    struct Case {
        int factor;
        int16_t last;
        std::vector<int16_t> in;
        std::vector<int16_t> out;
        // Carries the filter state into the next chunk: the last output for a positive factor, the
        // last input for a negative one, and the old value unchanged for factor 0.
        int16_t lastAfter;
    };
    const Case cases[] = {
        {50, 0, {1000, 1000, 1000, 1000}, {1000, 1500, 1750, 1875}, 1875},
        {-50, 0, {1000, 1000, 1000}, {1000, 501, 501}, 1000},
        {50, 1000, {1000}, {1500}, 1500},       // the previous chunk's last output feeds the first sample
        {-50, 1000, {1000}, {501}, 1000},       // the previous chunk's last input feeds the first sample
        {95, 32000, {32000}, {32766}, 32766},   // saturates below 32767
        {95, -32000, {-32000}, {-32767}, -32767},
        {-95, -32767, {32766}, {32766}, 32766},  // 32766 + 31129 saturates
        {0, 7, {5, 6}, {5, 6}, 7},              // factor 0 leaves the chunk alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        // The filter overwrites its samples in place, so it runs on a copy of the constant case
        // data.
        std::vector<int16_t> x = c.in;
        int16_t last = c.last;
        std::vector<int16_t> work(x.size());
        ApplyEmphasisFilter(x.data(), static_cast<int>(x.size()), c.factor, &last, work.data());
        EXPECT_EQ(x, c.out);
        EXPECT_EQ(last, c.lastAfter);
    }
}

// A channel over a prepared text whose words are given by hand.
class DriverTest : public ::testing::Test {
protected:
    // Passing -1 for pitch, speed, volume and pause leaves them to the speaker record, whose
    // values are therefore filled in here. The sentence pause of 687 and the comma pause of 200
    // differ so that a test can tell which one was used.
    void SetUp() override {
        speaker = static_cast<TIB_fixed*>(Mem_Calloc(1, sizeof(TIB_fixed)));
        speaker->pitch = speaker->speed = speaker->volume = 100;
        speaker->sentencePause = 687;
        speaker->commaPause = 200;
        int16_t status = 0;
        channel = CreateVariableTIB(&status, 0, 0);
        ASSERT_NE(channel, nullptr);
        SetChannelProsody(speaker, channel, -1, -1, -1, -1, 0);
    }
    void TearDown() override {
        DestroyVariableTIB(channel);
        Mem_Free(speaker);
    }
    // Words at the given [start, end] byte ranges of a text of length textLength.
    void SetWords(const std::vector<std::pair<int, int>>& words, int textLength) {
        // Word ends are inclusive, so "aa" at the start of a text is 0 to 1. The per-word arrays
        // start neutral: 100 for pitch, speed and volume, -1 for no pause, break or emotion.
        SentenceRecord& s = *channel->sentence;
        s.wordCount = static_cast<int16_t>(words.size());
        for (size_t i = 0; i < words.size(); ++i) {
            s.words[i].textStart = words[i].first;
            s.words[i].textEnd = words[i].second;
            channel->wordPitch[i] = channel->wordSpeed[i] = channel->wordVolume[i] = 100;
            channel->wordPause[i] = channel->wordBreak[i] = channel->wordEmotion[i] = -1;
        }
        // The sentence spans the whole prepared text, which lets a mark at textLength itself count
        // as lying after the last word.
        channel->sentenceStart = 0;
        channel->preparedLength = textLength;
        channel->tpp->consumedLength = textLength;
    }
    // Replaces the list of one mark kind, freeing the old arrays first. Both vectors must have the
    // same length, since the count is taken from the positions alone.
    void SetMarks(int kind, const std::vector<int32_t>& positions, const std::vector<int32_t>& values) {
        ProsodyMarkList& list = channel->prosodyMarks[kind];
        FreeProsodyMarkList(&list);
        list.count = static_cast<int32_t>(positions.size());
        list.positions = static_cast<int32_t*>(Mem_Calloc(positions.size(), sizeof(int32_t)));
        list.values = static_cast<int32_t*>(Mem_Calloc(values.size(), sizeof(int32_t)));
        std::memcpy(list.positions, positions.data(), positions.size() * sizeof(int32_t));
        std::memcpy(list.values, values.data(), values.size() * sizeof(int32_t));
    }
    std::vector<int32_t> Words(const int32_t* array) const {
        return std::vector<int32_t>(array, array + channel->sentence->wordCount);
    }
    TIB_fixed* speaker = nullptr;
    TIB_variable* channel = nullptr;
    MarkupCommon markup;  // the appended pause is read as markup
};

// "aa bb cc dd": words at 0-1, 3-4, 6-7, 9-10.
const std::vector<std::pair<int, int>> kFourWords = {{0, 1}, {3, 4}, {6, 7}, {9, 10}};

// A mark applies from the first word starting at or after its position, and -1 restores the base
// value. Pitch 300 at byte 3 reaches the words starting at 3 and 6, limited to 200; the mark at 9
// already resets the word that starts there.
TEST_F(DriverTest, RunningValuesCoverTheWordsBetweenChangePoints) {
    SetWords(kFourWords, 11);
    SetMarks(kMarkPitch, {3, 9}, {300, -1});
    SetMarks(kMarkVolume, {2, 6}, {20, -1});
    SetMarks(kMarkEmotion, {0, 5}, {203, -1});
    ApplyProsodyMarks(channel);
    EXPECT_EQ(Words(channel->wordPitch), (std::vector<int32_t>{100, 200, 200, 100}));
    EXPECT_EQ(Words(channel->wordVolume), (std::vector<int32_t>{100, 20, 100, 100}));
    EXPECT_EQ(Words(channel->wordEmotion), (std::vector<int32_t>{203, 203, -1, -1}));
    EXPECT_EQ(Words(channel->wordSpeed), (std::vector<int32_t>{100, 100, 100, 100}));
}

// A pause belongs to the word that follows it. The two marks at 2 give the word at 3 a pause of
// 300 + 200 = 500, while 60000 + 10000 at byte 8 is held at 65535 for the word at 9.
TEST_F(DriverTest, PausesBetweenWordsAddUpAndSaturate) {
    SetWords(kFourWords, 11);
    SetMarks(kMarkPause, {2, 2, 5, 8, 8, 11}, {300, 200, 100, 60000, 10000, 40});
    ApplyProsodyMarks(channel);
    EXPECT_EQ(Words(channel->wordPause), (std::vector<int32_t>{-1, 500, 100, 65535}));
    EXPECT_EQ(channel->finalPause, 40) << "the point after the last word at the end of the text";
    // The cursor has moved past all six marks, including the one that became the final pause.
    EXPECT_EQ(channel->prosodyMarks[kMarkPause].cursor, 6);
}

// Breaks attach to the word before them, unlike pauses. The mark at 2 goes to the word ending at
// 1, and of the two marks at 8 the later value 3 replaces 2 instead of adding to it. Break 0 is a
// real value, distinct from -1 for none.
TEST_F(DriverTest, PauseBeforeTheFirstWordAndBreaksAfterWords) {
    SetWords(kFourWords, 11);
    SetMarks(kMarkPause, {0}, {250});
    SetMarks(kMarkBreak, {2, 8, 8, 10}, {1, 2, 3, 0});
    ApplyProsodyMarks(channel);
    EXPECT_EQ(channel->wordPause[0], 250);
    EXPECT_EQ(Words(channel->wordBreak), (std::vector<int32_t>{1, -1, 3, 0}));
}

TEST_F(DriverTest, SentencePauses) {
    struct Case {
        const char* label;
        int requestPause;
        uint8_t firstSentence, prevCutByTokenLimit, prevCutAtComma;
        int32_t markupPause;
        int32_t expected;
    };
    // A cut overrides the request's pause of 300: after a token-limit cut there is none, after a
    // cut at a comma the speaker's comma pause of 200 applies. A pause tag counts even before the
    // first sentence, with 70000 held at 65535.
    const Case cases[] = {
        {"first sentence", -1, 1, 0, 0, -1, 0},
        {"speaker's sentence pause", -1, 0, 0, 0, -1, 687},
        {"request pause", 300, 0, 0, 0, -1, 300},
        {"after a token-limit cut", 300, 0, 1, 0, -1, 0},
        {"after a cut at a comma", 300, 0, 0, 1, -1, 200},
        {"pause tag before the first word", 300, 1, 0, 0, 70000, 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        char* text = InitialTextProcess(channel, "Uma frase.", 0, 0);
        channel->requestPause = c.requestPause;
        BeginTextProcess(speaker, channel, text);  // the first sentence
        // These flags are set after BeginTextProcess, which has itself already worked through the
        // first sentence and could otherwise overwrite them.
        channel->firstSentence = c.firstSentence;
        channel->prevCutByTokenLimit = c.prevCutByTokenLimit;
        channel->prevCutAtComma = c.prevCutAtComma;
        // Run the sentence again with the flags in place.
        channel->sentenceStart = 0;
        channel->textDone = 0;
        if (c.markupPause >= 0) SetMarks(kMarkPause, {0}, {c.markupPause});
        ASSERT_EQ(ProcessSentence(speaker, channel), 0);
        EXPECT_EQ(channel->wordPause[0], c.expected);
        // Only the last case sets marks, so the list is emptied here to keep a tag's pause out of
        // any case that follows.
        FreeProsodyMarkList(&channel->prosodyMarks[kMarkPause]);
        channel->prosodyMarks[kMarkPause].count = 0;
        Mem_Free(channel->preparedText);
        channel->preparedText = nullptr;
    }
}

TEST_F(DriverTest, EffectiveValuesAreLimited) {
    SetChannelProsody(speaker, channel, 300, 0, -1, -1, 0);
    // Changed after SetChannelProsody and still expected as the effective volume, so the speaker's
    // value is looked up when the text begins, not when the request is stored.
    speaker->volume = 77;
    char* text = InitialTextProcess(channel, "Duas palavras.", 0, 0);
    ASSERT_EQ(BeginTextProcess(speaker, channel, text), 0);
    EXPECT_EQ(channel->effectivePitch, 200);
    EXPECT_EQ(channel->effectiveSpeed, 50) << "a requested speed of 0 means 50";
    EXPECT_EQ(channel->effectiveVolume, 77);
    // The words receive the limited pitch of 200, not the requested 300.
    EXPECT_EQ(Words(channel->wordPitch), (std::vector<int32_t>{200, 200}));
    // Text types 4 and 6 ignore the request's values.
    SetChannelProsody(speaker, channel, 150, 150, 150, 150, 6);
    EXPECT_FALSE(channel->pitchGiven);
    EXPECT_EQ(channel->requestPause, -1);
}

// Offsets count the caller's leading spaces: "Bom" is at bytes 2 to 4 and "dia" at 6 to 8, without
// the full stop. The word count is 2 because only the first sentence has been taken so far.
TEST_F(DriverTest, WordPositionsMapToTheCallersText) {
    char* text = InitialTextProcess(channel, "  Bom dia.  Tudo bem?", 0, 0);
    ASSERT_EQ(BeginTextProcess(speaker, channel, text), 0);
    const SentenceRecord& s = *channel->sentence;
    ASSERT_EQ(s.wordCount, 2);
    EXPECT_EQ(s.words[0].textStart, 2);
    EXPECT_EQ(s.words[0].textEnd, 4);
    EXPECT_EQ(s.words[1].textStart, 6);
    EXPECT_EQ(s.words[1].textEnd, 8);
}

// The last sentence of a request ends at the pause appended to every request: its
// final punctuation leaves the same boundary as inside the text, and the appended
// pause becomes the one pause after the last word, with no sentence of its own.
TEST_F(DriverTest, LastSentenceEndsAtTheAppendedPause) {
    struct Case {
        const char* text;
        std::vector<int32_t> boundaries;  // of the last token of each sentence with words
    };
    const Case cases[] = {
        {"Bom dia.", {kTokenBoundaryFullStop}},
        {"Tudo bem?", {kTokenBoundaryQuestion}},
        {"Que bom!", {kTokenBoundaryExclamation}},
        {"Que bom!?", {kTokenBoundaryMixedQuery}},
        {"Bom dia. ", {kTokenBoundaryFullStop}},
        {"Bom dia.\n", {kTokenBoundaryFullStop}},
        {"Bom dia", {kTokenBoundaryNone}},
        {"Bom dia  ", {kTokenBoundaryComma}},
        {"Bom dia. Tudo bem?", {kTokenBoundaryFullStop, kTokenBoundaryQuestion}},
        {"Tudo bem? Bom dia.", {kTokenBoundaryQuestion, kTokenBoundaryFullStop}},
        {"Tudo bem? Bom dia. ", {kTokenBoundaryQuestion, kTokenBoundaryFullStop}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char* text = InitialTextProcess(channel, c.text, 0, 0);
        ASSERT_NE(text, nullptr);
        channel->processingDepth = 1;
        ASSERT_EQ(BeginTextProcess(speaker, channel, text), 0);
        std::vector<int32_t> boundaries;
        // The guard ends the loop after eight rounds should textDone never be set.
        for (int guard = 0; guard < 8 && !channel->textDone; ++guard) {
            ASSERT_GT(channel->tpp->tokenCount, 0);
            // Read before ProcessSentence moves on, because the token list still describes the
            // sentence prepared by the previous call.
            boundaries.push_back(channel->tpp->tokens[channel->tpp->tokenCount - 1].boundary);
            // Steps over sentences without words, so the collected boundaries belong to sentences
            // that have some.
            do ProcessSentence(speaker, channel);
            while (!channel->textDone && channel->sentence->wordCount == 0);
        }
        EXPECT_EQ(boundaries, c.boundaries);
        EXPECT_EQ(channel->finalPause, 200) << "the appended pause, once, after the last word";
        Mem_Free(channel->preparedText);
        channel->preparedText = nullptr;
        // Reset so that the next case cannot pass on the 200 left by this one.
        channel->finalPause = -1;
    }
}

// With no word to speak, the start reports -1 and marks the text as done, and a later chunk
// request yields 0 bytes instead of an error.
TEST_F(DriverTest, TextWithoutWordsEndsAtOnce) {
    char* text = InitialTextProcess(channel, "  ... ,, !", 0, 0);
    EXPECT_EQ(BeginTextProcess(speaker, channel, text), -1);
    EXPECT_EQ(channel->textDone, 1);
    int16_t out[4134];
    EXPECT_EQ(SynthesizeChunk(speaker, channel, out), 0);
}

TEST_F(DriverTest, ChunksCarryTheWholeStream) {
    StubBackEnd stub;
    const char* text = "Um. Dois tres. Quatro cinco seis sete oito nove dez onze.";
    char* prepared = InitialTextProcess(channel, text, 0, 0);
    ASSERT_EQ(BeginTextProcess(speaker, channel, prepared), 0);
    std::vector<int16_t> got;
    int16_t out[4134];
    for (;;) {
        int bytes = SynthesizeChunk(speaker, channel, out);
        // 8268 bytes is exactly the 4134 samples of 16 bits that the output buffer holds.
        ASSERT_LE(bytes, 8268);
        if (bytes <= 0) break;
        got.insert(got.end(), out, out + bytes / 2);
        // Checked after the samples are appended, since the call that finishes the text can still
        // deliver audio.
        if (channel->textDone) break;
    }
    // Comparing the joined chunks with the stub's whole stream catches samples lost, repeated or
    // reordered at chunk and sentence borders.
    EXPECT_EQ(got, StubStream(text));
}

}  // namespace
