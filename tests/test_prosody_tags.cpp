// The pitch, speed, volume, pause, break and emotion tags as the markup pass reads
// them: the bytes they leave in the prepared text and the entries of their lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/records.h"
#include "markup/initial_text.h"
#include "markup/prosody_tags.h"
#include "markup/tag_table.h"
#include "runtime/memory.h"
#include "test_support.h"

namespace {

using Entries = std::vector<std::pair<int32_t, int32_t>>;

class TagTest : public ::testing::Test {
protected:
    void SetUp() override {
        int16_t status = 0;
        channel = CreateVariableTIB(&status, 0, 0);
        ASSERT_NE(channel, nullptr);
        channel->requestTextType = 4;  // no appended pause: the lists hold the tags' entries alone
    }
    void TearDown() override { DestroyVariableTIB(channel); }
    std::string Prepare(const std::string& text) {
        char* out = InitialTextProcess(channel, text.c_str(), 0, 0);
        if (out == nullptr) return "<none>";
        std::string prepared = out;
        Mem_Free(out);
        return prepared;
    }
    Entries List(int kind) const {
        const ProsodyMarkList& list = channel->prosodyMarks[kind];
        Entries entries;
        for (int32_t i = 0; i < list.count; ++i) entries.push_back({list.positions[i], list.values[i]});
        return entries;
    }

    qxtest::MarkupCommon common;
    TIB_variable* channel = nullptr;
};

TEST_F(TagTest, SpanValuesAreClamped) {
    struct Case {
        const char* opening;
        const char* closing;
        int kind;
        int32_t value;
    };
    const Case cases[] = {
        {"<qxml_pitch value=\"250\">", "</qxml_pitch>", kMarkPitch, 200},
        {"<qxml_pitch value=\"120\">", "</qxml_pitch>", kMarkPitch, 120},
        {"<qx_pitch=-20>", "</qx_pitch>", kMarkPitch, 50},
        {"<qx_volume=+600>", "</qx_volume>", kMarkVolume, 500},
        {"<qxml_volume value=\"0\">", "</qxml_volume>", kMarkVolume, 0},
        {"<qxml_speed value=\"0\">", "</qxml_speed>", kMarkSpeed, 50},
        {"<qx_speed=401>", "</qx_speed>", kMarkSpeed, 400},
        {"<qxml_pitch value=\" 80 \">", "</qxml_pitch>", kMarkPitch, 80},
        {"<QXML_Pitch VALUE = \"90\">", "</qxml_PITCH>", kMarkPitch, 90},
        {"<qxml_pitch value=\"4294967446\">", "</qxml_pitch>", kMarkPitch, 200},
        {"<qx_pitch=-4294967446>", "</qx_pitch>", kMarkPitch, 50},
        {"<qx_volume=99999999999999999999>", "</qx_volume>", kMarkVolume, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opening);
        EXPECT_EQ(Prepare(std::string(c.opening) + "a" + c.closing), "\x8D\x8F" "a\x9D\x8F");
        EXPECT_EQ(List(c.kind), (Entries{{2, c.value}, {5, -1}}));
    }
}

TEST_F(TagTest, MalformedTagsStayText) {
    const char* cases[] = {
        "<qxml_pitch value=\"100\" rate=\"1\">a",  // a second attribute
        "<qxml_pitch>a",                          // no value
        "<qxml_pitch value=\"\">a",
        "<qxml_pitch value=\"-5\">a",             // the long form takes digits only
        "<qx_pitch= 20>a",                        // a blank before the number
        "<qx_pitch=20 >a",
        "<qx_pitch>a",
        "<qxml_pause/>",
        "<qxml_pause time=\"x\"/>",
        "<qxml_pause time=\"10\">",               // the long pause ends with "/>"
        "<qx_pause=>",
        "<qx_pause=1//>",
        "<qxml_break/>",
        "<qxml_break level=\"4\"/>",
        "<qx_break=4>",
        "<qx_break=-1>",
        "<qxml_emotion category=\"anger\">a",     // no level
        "<qxml_emotion category=\"neutral\" level=\"2\">a",
        "<qxml_emotion category=\" anger \" level=\"2\">a",
        "<qxml_emotion category=\"anger\" level=\"5\">a",
        "<qxml_emotion>a",
        "<qxml_pitched value=\"100\">a",          // a longer name on a table prefix
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Prepare(text), text);
        for (int kind = 0; kind < kProsodyMarkListCount; ++kind) EXPECT_EQ(channel->prosodyMarks[kind].count, 0);
    }
}

TEST_F(TagTest, PausesAndBreaksArePointMarkers) {
    struct Case {
        const char* text;
        const char* prepared;
        int kind;
        int32_t value;
    };
    const Case cases[] = {
        {"a<qxml_pause time=\"70000\"/>b", "a\x9D\x8F" "b", kMarkPause, 65535},
        {"a<qxml_pause time=\" 250 \"/>b", "a\x9D\x8F" "b", kMarkPause, 250},
        {"a<qxml_pause time=\"99999999999\"/>b", "a\x9D\x8F" "b", kMarkPause, 65535},
        {"a<qx_pause=300/>b", "a\x9D\x8F" "b", kMarkPause, 300},
        {"a<qx_pause=300>b", "a\x9D\x8F" "b", kMarkPause, 300},
        {"a<qx_pause=-7>b", "a\x9D\x8F" "b", kMarkPause, 0},
        {"a<qxml_break level=\"3\"/>b", "a\x9D\x8D" "b", kMarkBreak, 3},
        {"a<qxml_break level=\"2\"/>b", "a\x9D\x8F" "b", kMarkBreak, 2},
        {"a<qxml_break level=\" 0 \"/>b", "a\x9D\x8F" "b", kMarkBreak, 0},
        {"a<qx_break=3>b", "a\x9D\x8D" "b", kMarkBreak, 3},
        {"a<qx_break=1/>b", "a\x9D\x8F" "b", kMarkBreak, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Prepare(c.text), c.prepared);
        EXPECT_EQ(List(c.kind), (Entries{{2, c.value}})) << "at the pair's second byte";
    }
}

TEST_F(TagTest, EmotionSpans) {
    struct Case {
        const char* opening;
        int32_t value;
    };
    const Case cases[] = {
        {"<qxml_emotion category=\"ANGER\" level=\"3\">", 301},
        {"<qxml_emotion level=\"1\" category=\"happiness\">", 100},
        {"<qxml_emotion category=\"support\" level=\" 4 \">", 416},
        {"<qxml_emotion category=\"Suspicion\" level=\"2\">", 215},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opening);
        EXPECT_EQ(Prepare(std::string(c.opening) + "a</qxml_emotion>"), "\x9D\x8F\x8D\x8F" "a\x9D\x8F");
        EXPECT_EQ(List(kMarkEmotion), (Entries{{4, c.value}, {7, -1}}));
    }
}

TEST_F(TagTest, EveryCategoryHasItsNumber) {
    for (int k = 0; k < kEmotionCategoryCount; ++k) {
        SCOPED_TRACE(EmotionCategoryNames[k]);
        Prepare(std::string("<qxml_emotion category=\"") + EmotionCategoryNames[k] + "\" level=\"2\">a</qxml_emotion>");
        EXPECT_EQ(List(kMarkEmotion), (Entries{{4, 200 + k}, {7, -1}}));
    }
}

TEST_F(TagTest, ClosingTagsCloseTheirRowsKind) {
    // A closing pitch tag ends the open pitch span, not the speed span.
    EXPECT_EQ(Prepare("<qx_pitch=70><qx_speed=80>a</qx_pitch>b</qxml_speed>"),
              "\x8D\x8F\x8D\x8F" "a\x9D\x8F" "b\x9D\x8F");
    EXPECT_EQ(List(kMarkPitch), (Entries{{2, 70}, {7, -1}}));
    EXPECT_EQ(List(kMarkSpeed), (Entries{{4, 80}, {10, -1}}));
    // A closing tag needs a blank body.
    EXPECT_EQ(Prepare("</qxml_pitch x>"), "</qxml_pitch x>");
}

TEST_F(TagTest, MarkerBytesMapToTheWholeTag) {
    Prepare("ab<qx_break=2>cd");
    const TextPositionMaps& m = channel->positionMaps;
    ASSERT_EQ(m.mappedLength, 6);
    EXPECT_EQ(std::vector<int32_t>(m.firstSource, m.firstSource + 6), (std::vector<int32_t>{0, 1, 2, 2, 14, 15}));
    EXPECT_EQ(std::vector<int32_t>(m.lastSource, m.lastSource + 6), (std::vector<int32_t>{0, 1, 13, 13, 14, 15}));
}

TEST_F(TagTest, AStrayOpenerBeforeATagStaysText) {
    EXPECT_EQ(Prepare("<<qx_break=1>"), "<\x9D\x8F");
    EXPECT_EQ(List(kMarkBreak), (Entries{{2, 1}}));
}

TEST_F(TagTest, NumbersSaturate) {
    struct Case {
        const char* word;
        int32_t value;
    };
    const Case cases[] = {
        {"0", 0},
        {"  42", 42},
        {"+7", 7},
        {"-13x", -13},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"4294967446", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-99999999999999999999", -2147483647 - 1},
        {"x", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(ReadTagNumber(c.word), c.value);
    }
}

TEST_F(TagTest, HandlersWithoutAChannelReject) {
    const char text[] = "<qx_pitch=70>";
    int32_t position = 0;
    int32_t out = 0;
    EXPECT_EQ(Tag_ShortPitch(text, &position, nullptr, &out, 0, &MarkupTagTable[21], nullptr), 0);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(out, 0);
}

}  // namespace
