// The mark tag: the point marker it leaves in the prepared text, its mark record
// (name, status, place in the caller's text) and the host being told about it when
// speech reaches it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/records.h"
#include "markup/initial_text.h"
#include "markup/mark_list.h"
#include "markup/mark_tags.h"
#include "markup/tag_table.h"
#include "qxtts.h"
#include "runtime/memory.h"
#include "test_support.h"
#include "waveform_support.h"
#include "writer/test_voice_data.h"

namespace {

struct Mark {
    int32_t textPosition;
    std::string name;
    int status;
};

bool operator==(const Mark& a, const Mark& b) {
    return a.textPosition == b.textPosition && a.name == b.name && a.status == b.status;
}

void PrintTo(const Mark& m, std::ostream* out) {
    *out << "{" << m.textPosition << ", \"" << (m.name.size() > 40 ? m.name.substr(0, 40) + "..." : m.name)
         << "\" (" << m.name.size() << " bytes), status " << m.status << "}";
}

using Entries = std::vector<std::pair<int32_t, int32_t>>;

const MarkupTagRow& MarkRow() {
    for (const MarkupTagRow& row : MarkupTagTable)
        if (row.handler == Tag_Mark) return row;
    ADD_FAILURE() << "no row for the mark tag";
    return MarkupTagTable[0];
}

class MarkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(CommonTIB, nullptr);
        savedHighlight = CommonTIB->highlightTextType;
        int16_t status = 0;
        channel = CreateVariableTIB(&status, 0, 0);
        ASSERT_NE(channel, nullptr);
    }
    void TearDown() override {
        if (channel != nullptr) DestroyVariableTIB(channel);
        if (CommonTIB != nullptr) CommonTIB->highlightTextType = savedHighlight;
    }
    // The prepared text; its marks and pause entries are left in the fields.
    std::string Prepare(const std::string& text, int textType = 0, uint8_t highlight = 0) {
        CommonTIB->highlightTextType = highlight;
        channel->requestTextType = static_cast<uint8_t>(textType);
        marks.clear();
        pauses.clear();
        char* out = InitialTextProcess(channel, text.c_str(), 0, 0);
        if (out == nullptr) return "<none>";
        std::string prepared = out;
        Mem_Free(out);
        const MarkList& list = *channel->markList;
        EXPECT_LE(list.count, channel->positionMaps.markCapacity);
        for (int32_t k = 0; k < list.count; ++k) {
            const MarkRecord& r = list.records[k];
            EXPECT_EQ(r.outputPosition, 0);
            EXPECT_EQ(r.frameOffset, 0);
            EXPECT_NE(std::memchr(r.name, '\0', sizeof r.name), nullptr) << "the name is not terminated";
            marks.push_back({r.textPosition, r.name, r.status});
        }
        const ProsodyMarkList& p = channel->prosodyMarks[kMarkPause];
        for (int32_t i = 0; i < p.count; ++i) pauses.push_back({p.positions[i], p.values[i]});
        return prepared;
    }

    qxtest::MarkupCommon common;
    TIB_variable* channel = nullptr;
    uint8_t savedHighlight = 0;
    std::vector<Mark> marks;
    Entries pauses;
};

TEST_F(MarkTest, AMarkBecomesAPointMarkerAndARecord) {
    const std::string text = "ab<qxml_mark name=\"m\"/>cd";
    ASSERT_EQ(text.size(), 25u);
    for (uint8_t highlight : {0, 1}) {
        SCOPED_TRACE(static_cast<int>(highlight));
        EXPECT_EQ(Prepare(text, 0, highlight), "ab\x9D\x8F" "cd\x9D\x8F");
        EXPECT_EQ(marks, (std::vector<Mark>{{2, "m", kMarkNameComplete}}));
        EXPECT_EQ(pauses, (Entries{{7, 200}}));
        const TextPositionMaps& m = channel->positionMaps;
        ASSERT_EQ(m.mappedLength, 8);
        // The marker maps to its whole tag, the letters to themselves, the pause
        // behind the caller's text.
        const std::vector<int32_t> first(m.firstSource, m.firstSource + 8);
        const std::vector<int32_t> last(m.lastSource, m.lastSource + 8);
        EXPECT_EQ(first, (std::vector<int32_t>{0, 1, 2, 2, 23, 24, 25, 25}));
        EXPECT_EQ(last, (std::vector<int32_t>{0, 1, 22, 22, 23, 24, 25, 25}));
    }
}

TEST_F(MarkTest, PositionsAreInTheCallersCharactersOrBytes) {
    struct Case {
        const char* text;
        uint8_t highlight;
        int32_t position;
    };
    const Case cases[] = {
        {"<qxml_mark name=\"a\"/>xy", 0, 0},
        {"<qxml_mark name=\"a\"/>xy", 1, 0},
        // A pair of the caller's in-band bytes is one character but two bytes.
        {"\x9D\x8F<qxml_mark name=\"a\"/>x", 1, 1},
        {"\x9D\x8F<qxml_mark name=\"a\"/>x", 0, 2},
        {"\x9D\x8F<qxml_mark name=\"a\"/>x", 2, 2},
        // An earlier tag takes bytes of the caller's text, not characters of it.
        {"<qx_pitch=80>ab</qx_pitch><qxml_mark name=\"a\"/>", 1, 26},
        {"\x9D\x8D" "a\x9D\x8F" "b<qxml_mark name=\"a\"/>", 1, 4},
        {"\x9D\x8D" "a\x9D\x8F" "b<qxml_mark name=\"a\"/>", 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.text << " highlight " << static_cast<int>(c.highlight));
        Prepare(c.text, 4, c.highlight);
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0].textPosition, c.position);
    }
}

TEST_F(MarkTest, NamesAndStatus) {
    struct Case {
        std::string tag;
        std::string name;
        int status;
    };
    const std::string longName(600, 'n');
    const std::string name511(511, 'k');
    const std::string name512 = name511 + "z";
    const Case cases[] = {
        {"<qxml_mark/>", "", kMarkWithoutName},
        {"<qxml_mark \t />", "", kMarkWithoutName},
        {"<qxml_mark name=\"m1\"/>", "m1", kMarkNameComplete},
        {"<QXML_MARK NAME = \" dois nomes \" />", " dois nomes ", kMarkNameComplete},
        {"<qxml_mark name=\"" + name511 + "\"/>", name511, kMarkNameComplete},
        {"<qxml_mark name=\"" + name512 + "\"/>", name511, kMarkNameCut},
        {"<qxml_mark name=\"" + longName + "\"/>", longName.substr(0, 511), kMarkNameCut},
        {"<qxml_mark name=\"" + std::string(1500, 'w') + "\"/>", std::string(511, 'w'), kMarkNameCut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag.substr(0, 40));
        EXPECT_EQ(Prepare("a" + c.tag + "b", 4), "a\x9D\x8F" "b");
        EXPECT_EQ(marks, (std::vector<Mark>{{1, c.name, c.status}}));
    }
}

TEST_F(MarkTest, MalformedMarksStayText) {
    const char* cases[] = {
        "<qxml_mark id=\"b\" name=\"a\"/>",  // another attribute first
        "<qxml_mark name=\"\"/>",            // an empty name
        "<qxml_mark name/>",
        "<qxml_mark nome=\"a\"/>",
        "<qxml_mark name=\"a\">",            // not ended by "/>"
    };
    for (const char* tag : cases) {
        SCOPED_TRACE(tag);
        const std::string text = std::string("x") + tag + "y";
        EXPECT_EQ(Prepare(text, 4), text);
        EXPECT_TRUE(marks.empty());
    }
}

TEST_F(MarkTest, AnUnterminatedFinalMarkKeepsTheAppendedPause) {
    const std::string text = "ab<qxml_mark name=\"x";
    EXPECT_EQ(Prepare(text), text + "\x9D\x8F");
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(pauses, (Entries{{static_cast<int32_t>(text.size()) + 1, 200}}));
}

TEST_F(MarkTest, ManyMarksInTextOrder) {
    std::string text;
    std::vector<Mark> expected;
    for (int k = 0; k < 40; ++k) {
        text += "w";
        expected.push_back({static_cast<int32_t>(text.size()), "m" + std::to_string(k), kMarkNameComplete});
        text += "<qxml_mark name=\"m" + std::to_string(k) + "\"/>";
    }
    text += "<qxml_mark/>.";
    expected.push_back({static_cast<int32_t>(text.size()) - 13, "", kMarkWithoutName});
    Prepare(text, 0, 0);
    EXPECT_EQ(marks, expected);
    // Characters and bytes agree in a text without in-band pairs.
    Prepare(text, 0, 1);
    EXPECT_EQ(marks, expected);
    // A second request on the channel has only its own marks.
    Prepare("<qxml_mark name=\"s\"/>z");
    EXPECT_EQ(marks, (std::vector<Mark>{{0, "s", kMarkNameComplete}}));
    Prepare("z");
    EXPECT_TRUE(marks.empty());
}

// The handler called directly by a filling run whose records are fewer than the
// marks it meets: the records stop at their capacity, and the count with them, while
// the marker and both positions still move.
TEST_F(MarkTest, AFillingRunNeverWritesPastTheRecords) {
    const std::string text = "<qxml_mark name=\"a\"/><qxml_mark name=\"b\"/><qxml_mark/>";
    MarkList& list = *channel->markList;
    Mem_Free(list.records);
    // One record inside a guarded block: the bytes after it must stay untouched.
    constexpr size_t kGuard = 2 * sizeof(MarkRecord);
    auto* block = static_cast<unsigned char*>(Mem_Calloc(1, sizeof(MarkRecord) + kGuard));
    std::memset(block + sizeof(MarkRecord), 0xA5, kGuard);
    list.records = reinterpret_cast<MarkRecord*>(block);
    list.count = 0;
    channel->positionMaps.markCapacity = 1;

    const MarkupTagRow& row = MarkRow();
    int32_t position = 0;
    int32_t out = 0;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const int32_t before = position;
        // No output text: only the records are under test here.
        ASSERT_EQ(Tag_Mark(text.c_str(), &position, nullptr, &out, 1, &row, channel), 1);
        EXPECT_GT(position, before);
        EXPECT_EQ(out, 2 * (k + 1));
    }
    EXPECT_EQ(position, static_cast<int32_t>(text.size()));
    EXPECT_EQ(list.count, 1);
    EXPECT_STREQ(list.records[0].name, "a");
    EXPECT_EQ(list.records[0].textPosition, 1);
    for (size_t i = 0; i < kGuard; ++i) ASSERT_EQ(block[sizeof(MarkRecord) + i], 0xA5) << "byte " << i;

    // A measuring run counts every mark and writes nothing.
    list.count = 0;
    position = out = 0;
    for (int k = 0; k < 3; ++k) ASSERT_EQ(Tag_Mark(text.c_str(), &position, nullptr, &out, 0, &row, channel), 1);
    EXPECT_EQ(list.count, 3);
    EXPECT_STREQ(list.records[0].name, "a");
    for (size_t i = 0; i < kGuard; ++i) ASSERT_EQ(block[sizeof(MarkRecord) + i], 0xA5) << "byte " << i;
    list.count = 1;  // what the records hold, for the channel's release
}

TEST_F(MarkTest, ARejectedMarkMovesNothing) {
    const MarkupTagRow& row = MarkRow();
    const std::string text = "<qxml_mark id=\"b\" name=\"a\"/>";
    int32_t position = 0;
    int32_t out = 5;
    const int32_t count = channel->markList->count;
    EXPECT_EQ(Tag_Mark(text.c_str(), &position, nullptr, &out, 0, &row, channel), 0);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(out, 5);
    EXPECT_EQ(channel->markList->count, count);
}

// Marks through the buffer interface with sync information on the synthetic voice:
// each mark is reported once, in text order, with the frame that reaches it, at its
// place in the caller's text.
class MarkRequest : public ::testing::Test {
protected:
    void SetUp() override {
        qxtest::UnloadAll();
        qxdata::TestVoiceDataOptions options;
        qxdata::VoiceFiles files;
        std::string error;
        ASSERT_TRUE(qxdata::BuildTestCommonData(options, files, &error)) << error;
        for (const auto& [name, bytes] : qxtest::SyntheticTestVoice().files) files[name] = bytes;
        ASSERT_TRUE(qxdata::WriteDataContainer(dir.path(), files, &error)) << error;
        ASSERT_EQ(QX_LOADTTS_XLU(nullptr, 0, dir.path().c_str(), 0), 0);
    }
    void TearDown() override { qxtest::UnloadAll(); }

    struct Reported {
        std::string name;
        int32_t textPosition;
        int32_t outputPosition;
        int64_t samplesBefore;  // samples of the frames handed out before this one
        int64_t samplesAfter;   // ... and with it
    };
    struct Result {
        int result = 0;
        int64_t samples = 0;
        std::vector<Reported> marks;
    };

    Result Speak(const std::string& text) {
        constexpr int kFrameBytes = 8268;
        Result r;
        std::vector<uint8_t> frame(kFrameBytes);
        int length = 0;
        for (int flag = 0, calls = 0; calls < 100000; flag = 1, ++calls) {
            SyncInfo_New* sync = nullptr;
            MarkList* list = nullptr;
            r.result = QX_TextToBufferEX_XLU(0, text.c_str(), frame.data(), &length, flag, 0, 0, &sync, &list, -1,
                                             -1, -1, -1, 0, 0);
            if (r.result < 0 || r.result == 1) return r;
            const int64_t before = r.samples;
            r.samples += length / 2;
            if (list != nullptr && list->firstPending >= 0)
                for (int32_t k = list->firstPending; k <= list->lastPending && k < list->count; ++k)
                    r.marks.push_back({list->records[k].name, list->records[k].textPosition,
                                       list->records[k].outputPosition, before, r.samples});
        }
        ADD_FAILURE() << "the request did not finish";
        return r;
    }

    qxtest::TempDir dir;
};

TEST_F(MarkRequest, TheHostIsToldOfEachMarkWhenSpeechReachesIt) {
    const std::string text = "Bom dia<qxml_mark name=\"m1\"/> Silva. Tudo<qxml_mark name=\"m2\"/> bem.";
    // Without in-band pairs in the text, characters and bytes give the same places.
    for (int highlight : {0, 1}) {
    SCOPED_TRACE(highlight);
    QX_SetTextTypeForHighlight_XLU(highlight);
    const Result r = Speak(text);
    ASSERT_EQ(r.result, 1);
    ASSERT_GT(r.samples, 0);
    ASSERT_EQ(r.marks.size(), 2u);
    EXPECT_EQ(r.marks[0].name, "m1");
    EXPECT_EQ(r.marks[0].textPosition, 7);
    EXPECT_EQ(r.marks[1].name, "m2");
    EXPECT_EQ(r.marks[1].textPosition, static_cast<int32_t>(text.find("<qxml_mark name=\"m2\"")));
    for (const Reported& m : r.marks) {
        SCOPED_TRACE(m.name);
        EXPECT_GE(m.outputPosition, 0);
        EXPECT_LE(m.outputPosition, r.samples);
        // Reported with the frame whose samples reach it.
        EXPECT_LE(m.samplesBefore, m.outputPosition);
        EXPECT_LE(m.outputPosition, m.samplesAfter);
    }
    EXPECT_LT(r.marks[0].outputPosition, r.marks[1].outputPosition) << "m2 follows a whole sentence";
    EXPECT_GT(r.marks[0].outputPosition, 0) << "m1 follows two words";
    }
    QX_SetTextTypeForHighlight_XLU(0);
}

TEST_F(MarkRequest, MalformedMarkupReportsNoMarkAndFinishes) {
    const Result r = Speak("Bom <qxml_pitch value=\"x\">dia <qxml_sub alias=\"a\">sem fim <qxml_mark name=\"m");
    EXPECT_EQ(r.result, 1);
    EXPECT_GT(r.samples, 0);
    EXPECT_TRUE(r.marks.empty());
}

}  // namespace
