// Input preparation: the text passes, their position maps, the change lists and
// their pairing, and the prepared text's marks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/records.h"
#include "engine/sentence_driver.h"
#include "engine/voice_settings.h"
#include "markup/initial_text.h"
#include "markup/mark_list.h"
#include "runtime/memory.h"
#include "test_support.h"
#include "tpp/userdict/user_dict.h"

namespace {

using Entries = std::vector<std::pair<int32_t, int32_t>>;

// What a preparation left in the channel.
struct Prepared {
    // Stays false when InitialTextProcess returns null. The other fields are then empty too, so a
    // test that expects success checks this before it reads them.
    bool made = false;
    std::string text;
    // first and last hold one entry per prepared byte: the first and last caller byte it came
    // from. charIndex goes the other way, with one entry per caller byte and one more for the end.
    std::vector<int32_t> first, last, charIndex;
    // Pairs of prepared-text offset and value, one list for each mark kind.
    Entries lists[kProsodyMarkListCount];
};

// Gives each test its own channel and an optional user dictionary. Prepare runs one preparation
// and copies what it left in the channel, so a test can compare several requests made on the same
// channel.
class PrepareTest : public ::testing::Test {
protected:
    void SetUp() override {
        int16_t status = 0;
        channel = CreateVariableTIB(&status, 0, 0);
        ASSERT_NE(channel, nullptr);
    }
    void TearDown() override {
        if (channel != nullptr) {
            // The fixture owns the dictionary and frees it below, so the channel drops its pointer
            // before it is destroyed.
            channel->userDict = nullptr;
            DestroyVariableTIB(channel);
        }
        FreeUserDict(dict);
        // The ceiling is set without a channel and would outlast this test, so it goes back to 0
        // here, as does the shared highlight setting below to its saved value.
        SetPreparedTextCeiling(0);
        if (CommonTIB != nullptr) CommonTIB->highlightTextType = savedHighlight;
    }
    void UseDictionary(const std::string& csv) {
        FreeUserDict(dict);
        dict = LoadUserDict(nullptr, csv.data(), static_cast<int>(csv.size()), 0);
        ASSERT_NE(dict, nullptr);
        channel->userDict = dict;
    }
    Prepared Prepare(const std::string& text, int textType = 0) {
        // The text type is read from the channel, not passed as an argument, so it has to be set
        // before the call.
        channel->requestTextType = static_cast<uint8_t>(textType);
        Prepared p;
        char* out = InitialTextProcess(channel, text.c_str(), 0, 0);
        if (out == nullptr) return p;
        p.made = true;
        p.text = out;
        // The returned buffer belongs to the caller. The maps and lists stay in the channel and
        // change with the next request, which is why they are copied out below.
        Mem_Free(out);
        const TextPositionMaps& m = channel->positionMaps;
        EXPECT_EQ(m.mappedLength, static_cast<int32_t>(p.text.size()));
        EXPECT_EQ(m.callerLength, static_cast<int32_t>(text.size()));
        EXPECT_EQ(m.outputLength, -1);
        EXPECT_EQ(m.previousFirstSource, nullptr);
        p.first.assign(m.firstSource, m.firstSource + m.mappedLength);
        p.last.assign(m.lastSource, m.lastSource + m.mappedLength);
        // One entry more than the caller has bytes: the last one holds the number of characters in
        // the whole text.
        p.charIndex.assign(m.charIndex, m.charIndex + m.callerLength + 1);
        for (int k = 0; k < kProsodyMarkListCount; ++k) {
            const ProsodyMarkList& list = channel->prosodyMarks[k];
            EXPECT_EQ(list.cursor, 0);
            for (int32_t i = 0; i < list.count; ++i) p.lists[k].push_back({list.positions[i], list.values[i]});
        }
        return p;
    }

    TIB_variable* channel = nullptr;
    UserDict* dict = nullptr;
    // Must stay declared before savedHighlight. Members are initialised in declaration order, so
    // this object is complete when the initialiser below looks at CommonTIB.
    qxtest::MarkupCommon common;
    uint8_t savedHighlight = CommonTIB != nullptr ? CommonTIB->highlightTextType : 0;
};

TEST_F(PrepareTest, PlainTextGetsTheAppendedPause) {
    const Prepared p = Prepare("abc");
    ASSERT_TRUE(p.made);
    EXPECT_EQ(p.text, "abc\x9D\x8F");
    // The two marker bytes at prepared offsets 3 and 4 stand for no caller text, so both map to 3,
    // the caller's length.
    EXPECT_EQ(p.first, (std::vector<int32_t>{0, 1, 2, 3, 3}));
    EXPECT_EQ(p.last, (std::vector<int32_t>{0, 1, 2, 3, 3}));
    EXPECT_EQ(p.charIndex, (std::vector<int32_t>{0, 1, 2, 3})) << "the entry at the caller's length is its count";
    // A pause entry points at the second byte of its marker: the marker takes offsets 3 and 4, so
    // the entry is at 4.
    EXPECT_EQ(p.lists[kMarkPause], (Entries{{4, 200}}));
    // The indexes leave out the pause list, the one list that has an entry here.
    for (int k : {0, 1, 2, 4, 5, 6, 7}) EXPECT_TRUE(p.lists[k].empty());
}

// Many tests below pass type 4 for this reason: their expected text and lists then hold just what
// the input itself produced.
TEST_F(PrepareTest, TextTypesFourAndSixGetNoPause) {
    for (int type : {4, 6}) {
        SCOPED_TRACE(type);
        const Prepared p = Prepare("abc", type);
        EXPECT_EQ(p.text, "abc");
        EXPECT_EQ(p.first, (std::vector<int32_t>{0, 1, 2}));
        for (const Entries& list : p.lists) EXPECT_TRUE(list.empty());
    }
    // A later request of type 0 on the same channel has its pause again.
    EXPECT_EQ(Prepare("abc", 0).lists[kMarkPause], (Entries{{4, 200}}));
}

TEST_F(PrepareTest, MissingOrEmptyTextGivesNone) {
    EXPECT_EQ(InitialTextProcess(channel, nullptr, 0, 0), nullptr);
    EXPECT_EQ(InitialTextProcess(channel, "", 0, 0), nullptr);
    EXPECT_EQ(channel->positionMaps.firstSource, nullptr) << "the channel is left as it was";
}

TEST_F(PrepareTest, WhiteSpaceOnlyStillGetsThePause) {
    const Prepared p = Prepare(" \t\n");
    EXPECT_EQ(p.text, " \t\n\x9D\x8F");
    EXPECT_EQ(p.lists[kMarkPause], (Entries{{4, 200}}));
}

TEST_F(PrepareTest, NestedPitchSpansReturnToTheOuterValue) {
    const Prepared p =
        Prepare("<qxml_pitch value=\"150\">a<qxml_pitch value=\"80\">b</qxml_pitch>c</qxml_pitch>");
    // The literals are split because a hex escape takes in every hex digit that follows, and a, b
    // and c are hex digits.
    EXPECT_EQ(p.text, "\x8D\x8F" "a\x8D\x8F" "b\x9D\x8F" "c\x9D\x8F\x9D\x8F");
    // A pitch entry points at the first byte after its marker, unlike a pause entry. The inner
    // closing at 8 carries 150, the value in force before the inner opening; the outer closing has
    // nothing before it and carries -1.
    EXPECT_EQ(p.lists[kMarkPitch], (Entries{{2, 150}, {5, 80}, {8, 150}, {11, -1}}));
    EXPECT_EQ(p.lists[kMarkPause], (Entries{{12, 200}}));
    // Each marker byte maps to its whole tag; the text bytes to themselves.
    EXPECT_EQ(p.first[0], 0);
    EXPECT_EQ(p.last[1], 23);
    EXPECT_EQ(p.first[2], 24);
    EXPECT_EQ(p.last[2], 24);
    EXPECT_EQ(p.first[3], 25);
    EXPECT_EQ(p.last[4], 47);
    // The tags and letters take 24 + 1 + 23 + 1 + 13 + 1 + 13 = 76 bytes, so the appended pause
    // maps to 76.
    EXPECT_EQ(p.first[11], 76);
    EXPECT_EQ(p.last[12], 76);
}

TEST_F(PrepareTest, UnpairedEntriesLeaveTheListButKeepTheirBytes) {
    struct Case {
        const char* text;
        int kind;
        const char* prepared;
        Entries entries;
    };
    // In the third case the single closing pairs with the nearer opening, 30. The opening of 20
    // loses its entry at offset 2, and the closing gets -1 rather than 20, although all three
    // markers remain in the text.
    const Case cases[] = {
        {"<qxml_speed value=\"200\">ab", kMarkSpeed, "\x8D\x8F" "ab", {}},
        {"</qxml_volume>ab", kMarkVolume, "\x9D\x8F" "ab", {}},
        {"<qx_volume=20>a<qx_volume=30>b</qx_volume>", kMarkVolume, "\x8D\x8F" "a\x8D\x8F" "b\x9D\x8F",
         {{5, 30}, {8, -1}}},
        {"<qx_speed=60>a</qx_speed>b<qx_speed=70>c</qx_speed>", kMarkSpeed,
         "\x8D\x8F" "a\x9D\x8F" "b\x8D\x8F" "c\x9D\x8F", {{2, 60}, {5, -1}, {8, 70}, {11, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Prepared p = Prepare(c.text, 4);
        EXPECT_EQ(p.text, c.prepared);
        EXPECT_EQ(p.lists[c.kind], c.entries);
    }
}

// Feeds raw lists straight to PairProsodyMarks, where -1 is a closing and any other value an
// opening. In the case 100, 80, -1, 60, -1, -1, the first closing ends 80 and takes 100. The
// second ends 60 and takes the 100 just written before it. The last ends the first opening and
// stays -1. An unpaired opening is dropped and lends no value: in 100, -1, -1, 70, 80, -1 the
// final closing gets -1, not 70.
TEST_F(PrepareTest, PairingTakesTheValueBeforeTheOpening) {
    struct Case {
        std::vector<int32_t> values;
        std::vector<int32_t> keptPositions;
        std::vector<int32_t> pairedValues;
    };
    // Positions are 10 x the index, so the kept entries show which ones survived.
    const Case cases[] = {
        {{100, -1}, {0, 10}, {100, -1}},
        {{100, 80, -1, -1}, {0, 10, 20, 30}, {100, 80, 100, -1}},
        {{-1, 100, -1}, {10, 20}, {100, -1}},
        {{100}, {}, {}},
        {{-1, -1}, {}, {}},
        {{100, -1, 80, -1}, {0, 10, 20, 30}, {100, -1, 80, -1}},
        {{100, 80, -1}, {10, 20}, {80, -1}},
        {{100, 80, -1, 60, -1, -1}, {0, 10, 20, 30, 40, 50}, {100, 80, 100, 60, 100, -1}},
        {{100, -1, -1, 70, 80, -1}, {0, 10, 40, 50}, {100, -1, 80, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.values));
        ProsodyMarkList list{};
        list.count = static_cast<int32_t>(c.values.size());
        list.positions = static_cast<int32_t*>(Mem_Calloc(c.values.size() + 1, sizeof(int32_t)));
        list.values = static_cast<int32_t*>(Mem_Calloc(c.values.size() + 1, sizeof(int32_t)));
        for (size_t i = 0; i < c.values.size(); ++i) {
            list.positions[i] = static_cast<int32_t>(10 * i);
            list.values[i] = c.values[i];
        }
        // Works in place: the kept entries move to the front and count shrinks, so the checks read
        // the same arrays up to the new count.
        PairProsodyMarks(&list);
        EXPECT_EQ(std::vector<int32_t>(list.positions, list.positions + list.count), c.keptPositions);
        EXPECT_EQ(std::vector<int32_t>(list.values, list.values + list.count), c.pairedValues);
        FreeProsodyMarkList(&list);
    }
}

TEST_F(PrepareTest, ReplacementsMapToTheirSourceSpan) {
    UseDictionary("bc,XYZ,T\n");
    const Prepared p = Prepare("abcd");
    EXPECT_EQ(p.text, "aXYZd\x9D\x8F");
    // Each byte of XYZ maps to the whole replaced span, caller bytes 1 to 2. The "d" keeps its own
    // position 3, although it now sits at prepared offset 4.
    EXPECT_EQ(p.first, (std::vector<int32_t>{0, 1, 1, 1, 3, 4, 4}));
    EXPECT_EQ(p.last, (std::vector<int32_t>{0, 2, 2, 2, 3, 4, 4}));
}

TEST_F(PrepareTest, ReplacementsApplyInsideWordsAndAreNotSearchedAgain) {
    // The second rule is bait: the first turns "abc" into "Xc", which would become "never" if
    // replaced text were searched again.
    UseDictionary("ab,X,T\nXc,never,T\n");
    EXPECT_EQ(Prepare("cabo abc", 4).text, "cXo Xc");
    // The appended pause after a final replacement maps to the caller's length.
    const Prepared p = Prepare("ab");
    EXPECT_EQ(p.text, "X\x9D\x8F");
    EXPECT_EQ(p.first, (std::vector<int32_t>{0, 2, 2}));
    EXPECT_EQ(p.last, (std::vector<int32_t>{1, 2, 2}));
}

// The dictionary pass runs before the markup pass, so a tag written by a replacement takes effect.
// Its marker bytes map to the "!!" at caller bytes 1 to 2, since the tag itself is not in the
// caller's text.
TEST_F(PrepareTest, ReplacementsCanWriteMarkup) {
    UseDictionary("!!,<qx_pause=300>,T\n");
    const Prepared p = Prepare("a!!b", 4);
    EXPECT_EQ(p.text, "a\x9D\x8F" "b");
    EXPECT_EQ(p.lists[kMarkPause], (Entries{{2, 300}}));
    EXPECT_EQ(p.first[1], 1);
    EXPECT_EQ(p.last[2], 2);
}

TEST_F(PrepareTest, CallersMarkerPairsCountAsOneCharacter) {
    const Prepared p = Prepare("\x9D\x8F" "ab\x9D\x8D" "c", 4);
    EXPECT_EQ(p.text, "\x9D\x8F" "ab\x9D\x8D" "c") << "in-band bytes of the caller pass unescaped";
    // Both bytes of a pair share an index: 0, 0 for the first, 1 and 2 for "ab", 3, 3 for the
    // second pair, 4 for "c", then the count 5.
    EXPECT_EQ(p.charIndex, (std::vector<int32_t>{0, 0, 1, 2, 3, 3, 4, 5}));
    // A lone 0x9D is one character like any other byte.
    EXPECT_EQ(Prepare("\x9D" "a", 4).charIndex, (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(PrepareTest, MarkPositionsInCharactersOrBytes) {
    ASSERT_NE(CommonTIB, nullptr);
    struct Case {
        uint8_t highlight;
        int32_t expected;
    };
    // With setting 1 the position is in characters: the "x" at byte 2 follows one marker pair, so
    // it is character 1. The other two settings give the byte offset 2.
    for (const Case& c : {Case{1, 1}, Case{0, 2}, Case{2, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.highlight));
        CommonTIB->highlightTextType = c.highlight;
        const Prepared p = Prepare("\x9D\x8F" "x", 4);
        ASSERT_TRUE(p.made);
        // A mark that the markup pass put at prepared offset 2 (the "x").
        MarkList& marks = *channel->markList;
        Mem_Free(marks.records);
        marks.records = static_cast<MarkRecord*>(Mem_Calloc(3, sizeof(MarkRecord)));
        marks.count = 3;
        marks.records[0].textPosition = 2;
        marks.records[1].textPosition = -1;  // never placed
        marks.records[2].textPosition = 3;   // past the prepared text
        // Needs the position maps of the preparation above, so it runs after it. The text has 3
        // bytes, so offset 3 is the first one out of range and becomes -1.
        ResolveMarkTextPositions(channel);
        EXPECT_EQ(marks.records[0].textPosition, c.expected);
        EXPECT_EQ(marks.records[1].textPosition, -1);
        EXPECT_EQ(marks.records[2].textPosition, -1);
    }
}

TEST_F(PrepareTest, ThePauseMapsBehindTheCallersText) {
    const std::string text = "ab<qxml_mark name=\"m\"/>cd";
    ASSERT_EQ(text.size(), 25u);
    const Prepared p = Prepare(text);
    // Keeps the subtraction of 2 below from wrapping round. Counting from the end leaves the test
    // independent of the bytes the mark tag turns into.
    ASSERT_GE(p.text.size(), 2u);
    EXPECT_EQ(p.text.substr(p.text.size() - 2), "\x9D\x8F");
    EXPECT_EQ(p.first.back(), 25);
    EXPECT_EQ(p.last.back(), 25);
    EXPECT_EQ(p.first[p.text.size() - 2], 25);
}

TEST_F(PrepareTest, AnUnterminatedFinalTagDoesNotSwallowThePause) {
    // Unterminated, these tags would find their end inside the appended pause tag;
    // the emotion tag's patterns would then pass and the pause would be lost.
    for (const char* text : {"x<qxml_emotion category=\"anger\" level=\"3\"", "ab<qxml_mark name=\"x"}) {
        SCOPED_TRACE(text);
        const Prepared p = Prepare(text);
        EXPECT_EQ(p.text, std::string(text) + "\x9D\x8F");
        EXPECT_TRUE(p.lists[kMarkEmotion].empty());
        // The unterminated tag stays as plain text, so the pause marker starts at the text's
        // length and its entry is one further.
        EXPECT_EQ(p.lists[kMarkPause], (Entries{{static_cast<int32_t>(std::strlen(text)) + 1, 200}}));
    }
    // Terminated, the same emotion tag is read.
    const Prepared p = Prepare("x<qxml_emotion category=\"anger\" level=\"3\">y</qxml_emotion>");
    // The opening entry is at 5, not at 3 as a two-byte marker after "x" would give. The closing
    // follows "y" and two marker bytes, at 8.
    EXPECT_EQ(p.lists[kMarkEmotion], (Entries{{5, 301}, {8, -1}}));
}

TEST_F(PrepareTest, OutputOverTheCeilingFailsTheRequest) {
    SetPreparedTextCeiling(30);
    EXPECT_TRUE(Prepare("abcdef").made) << "6 + 24 bytes fit";
    EXPECT_FALSE(Prepare("abcdefg").made) << "the appended pause passes the ceiling";
    // The successful request before it had filled the maps and the pause list; the failed one
    // leaves neither behind.
    EXPECT_EQ(channel->positionMaps.firstSource, nullptr);
    EXPECT_EQ(channel->prosodyMarks[kMarkPause].count, 0);
    EXPECT_FALSE(Prepare(std::string(31, 'a'), 4).made) << "the caller's text alone is too long";
    EXPECT_TRUE(Prepare(std::string(30, 'a'), 4).made);

    // A replacement that grows the text is measured before anything is allocated.
    UseDictionary("a," + std::string(400, 'b') + ",T\n");
    // Each "a" becomes 400 bytes: 240 of them make 96000, which fits, and 260 make 104000, which
    // does not. With the ceiling at 0 the same 104000 bytes pass.
    SetPreparedTextCeiling(100000);
    EXPECT_TRUE(Prepare(std::string(240, 'a'), 4).made);
    EXPECT_FALSE(Prepare(std::string(260, 'a'), 4).made);
    SetPreparedTextCeiling(0);
    EXPECT_TRUE(Prepare(std::string(260, 'a'), 4).made);
}

TEST_F(PrepareTest, ListsAreRebuiltForEveryRequest) {
    // Fills the pitch and pause lists so that leftovers would show up in the second request, whose
    // own pause entry is at 2.
    Prepare("<qx_pitch=70>a</qx_pitch><qx_pause=5>");
    const Prepared p = Prepare("b");
    EXPECT_TRUE(p.lists[kMarkPitch].empty());
    EXPECT_EQ(p.lists[kMarkPause], (Entries{{2, 200}}));
}

TEST_F(PrepareTest, TheSentenceDriverReadsThePreparedMarkup) {
    auto* speaker = static_cast<TIB_fixed*>(Mem_Calloc(1, sizeof(TIB_fixed)));
    speaker->pitch = speaker->speed = speaker->volume = 100;
    speaker->sentencePause = 687;
    speaker->commaPause = 200;
    SetChannelProsody(speaker, channel, -1, -1, -1, -1, 0);
    const char text[] = "Bom <qx_pitch=150>dia tudo</qx_pitch> bem <qx_pause=300>hoje.";
    char* prepared = InitialTextProcess(channel, text, 0, 0);
    ASSERT_NE(prepared, nullptr);
    // Reads the lists and maps that InitialTextProcess left in this channel, so no other
    // preparation may come between the two calls.
    ASSERT_EQ(BeginTextProcess(speaker, channel, prepared), 0);
    const SentenceRecord& s = *channel->sentence;
    ASSERT_EQ(s.wordCount, 5);
    // The pitch span covers "dia" and "tudo"; the words outside it have the speaker's 100.
    EXPECT_EQ(std::vector<int32_t>(channel->wordPitch, channel->wordPitch + 5),
              (std::vector<int32_t>{100, 150, 150, 100, 100}));
    EXPECT_EQ(channel->wordPause[4], 300) << "the pause before the last word";
    // Word positions are the caller's: "dia" at 18-20, "hoje" at 56-59.
    EXPECT_EQ(s.words[1].textStart, 18);
    EXPECT_EQ(s.words[1].textEnd, 20);
    EXPECT_EQ(s.words[4].textStart, 56);
    EXPECT_EQ(s.words[4].textEnd, 59);
    Mem_Free(speaker);
}

}  // namespace
