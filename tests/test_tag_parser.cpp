// The markup tag table, the tag parser, the tag-body step and the attribute readers.
// The parser is driven through tables of recording handlers: a copy of the real
// table whose handlers only note the row they were handed, and small tables made
// to show the longest-prefix rule.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "markup/tag_parser.h"
#include "markup/tag_table.h"

namespace {

// What the recording handler saw on its last call, and how it answers.
struct Recorder {
    int calls = 0;
    const MarkupTagRow* row = nullptr;
    const char* text = nullptr;
    int32_t* position = nullptr;
    char* output = nullptr;
    int32_t* outputPosition = nullptr;
    int32_t filling = -1;
    TIB_variable* channel = nullptr;
    std::string body;
    bool bodyRead = false;
    bool accept = true;  // accepting needs a readable body
    int outputBytes = 3;
};
Recorder g_recorder;

// Reads the body like every handler does; on acceptance moves the position past
// the tag and the output position by a few bytes. On rejection it still moves
// both, so the parser has to put them back.
int32_t RecordingHandler(const char* text, int32_t* position, char* output, int32_t* outputPosition,
                         int32_t filling, const MarkupTagRow* row, TIB_variable* channel) {
    Recorder& r = g_recorder;
    ++r.calls;
    r.row = row;
    r.text = text;
    r.position = position;
    r.output = output;
    r.outputPosition = outputPosition;
    r.filling = filling;
    r.channel = channel;
    MarkupTagBody body;
    r.bodyRead = ReadMarkupTagBody(text, *position, row, &body) == 1;
    r.body = r.bodyRead ? body.text : "";
    if (r.accept && r.bodyRead) {
        *position += body.tagLength;
        *outputPosition += r.outputBytes;
        return 1;
    }
    *position += 1;
    *outputPosition += 7;
    return 0;
}

// The real table with every handler replaced by the recording one.
std::vector<MarkupTagRow> RecordingCopyOfTable() {
    std::vector<MarkupTagRow> rows(MarkupTagTable, MarkupTagTable + kMarkupTagRowCount + 1);
    for (int i = 0; i < kMarkupTagRowCount; ++i) rows[i].handler = RecordingHandler;
    return rows;
}

int RowIndex(const std::vector<MarkupTagRow>& rows, const MarkupTagRow* row) {
    if (row == nullptr) return -1;
    return static_cast<int>(row - rows.data());
}

void ResetRecorder() { g_recorder = Recorder(); }

TEST(MarkupTagTable, RowsAreConsistent) {
    std::set<std::string> prefixes;
    for (int i = 0; i < kMarkupTagRowCount; ++i) {
        const MarkupTagRow& row = MarkupTagTable[i];
        SCOPED_TRACE(i);
        ASSERT_NE(row.prefix, nullptr);
        EXPECT_EQ(row.prefixLength, static_cast<int32_t>(std::strlen(row.prefix)));
        EXPECT_GE(row.prefixLength, 7);
        EXPECT_LE(row.prefixLength, 15);
        EXPECT_EQ(row.prefix[0], '<');
        EXPECT_TRUE(prefixes.insert(row.prefix).second) << row.prefix;
        ASSERT_NE(row.endString, nullptr);
        EXPECT_EQ(row.endLength, static_cast<int32_t>(std::strlen(row.endString)));
        EXPECT_TRUE(std::strcmp(row.endString, ">") == 0 || std::strcmp(row.endString, "/>") == 0);
        EXPECT_NE(row.handler, nullptr);
        ASSERT_NE(row.delimiters, nullptr);
        // A closing tag has no attributes, so it never splits at "=" or quotes.
        if (row.prefix[1] == '/') {
            EXPECT_EQ(std::strpbrk(row.delimiters, "=\""), nullptr) << row.prefix;
            EXPECT_STREQ(row.endString, ">");
        }
    }
    EXPECT_EQ(MarkupTagTable[kMarkupTagRowCount].prefixLength, 0);
}

// An opening and its closing row share the handler that tells them apart.
TEST(MarkupTagTable, ClosingRowsShareTheOpeningHandler) {
    int closings = 0;
    for (int i = 0; i < kMarkupTagRowCount; ++i) {
        const MarkupTagRow& closing = MarkupTagTable[i];
        if (closing.prefix[1] != '/') continue;
        ++closings;
        const std::string opening = std::string("<") + (closing.prefix + 2);
        const MarkupTagRow* match = nullptr;
        for (int k = 0; k < kMarkupTagRowCount; ++k)
            if (opening == MarkupTagTable[k].prefix) match = &MarkupTagTable[k];
        ASSERT_NE(match, nullptr) << closing.prefix;
        EXPECT_EQ(match->handler, closing.handler) << closing.prefix;
    }
    EXPECT_EQ(closings, 13);
}

TEST(MarkupTagTable, DelimiterSets) {
    EXPECT_EQ(std::string(MarkupDelimitersA), std::string(" \f\n\r\t\v=\""));
    EXPECT_EQ(MarkupDelimitersA[std::strlen(MarkupDelimitersA) - 1], '"');
    EXPECT_EQ(std::string(MarkupDelimitersW), std::string(MarkupDelimitersA, 6));
    EXPECT_EQ(std::string(MarkupDelimitersS), std::string(MarkupDelimitersA, 6) + "=");
    EXPECT_STREQ(MarkupDelimitersE, "");
}

// Until their handlers land, every tag of the real table stays text.
TEST(MarkupTagTable, PendingHandlersRejectEveryRow) {
    for (int i = 0; i < kMarkupTagRowCount; ++i) {
        const MarkupTagRow& row = MarkupTagTable[i];
        const std::string text = std::string(row.prefix) + " value=\"1\"" + row.endString + " x";
        SCOPED_TRACE(text);
        int32_t position = 0, outputPosition = 5;
        char output[64] = "";
        EXPECT_EQ(ParseMarkupTag(MarkupTagTable, text.c_str(), &position, output, &outputPosition, 1, nullptr), 0);
        EXPECT_EQ(position, 0);
        EXPECT_EQ(outputPosition, 5);
        EXPECT_STREQ(output, "");
    }
}

// Which row of the real table a text at position 0 is handed to; -1 for none.
TEST(ParseMarkupTag, ChoosesTheRowByItsPrefix) {
    const std::vector<MarkupTagRow> rows = RecordingCopyOfTable();
    struct Case {
        const char* text;
        int row;
        const char* body;
    };
    const Case cases[] = {
        {"<qxml_pitch value=\"50\">", 9, " value=\"50\""},
        {"<QXML_PITCH VALUE=\"50\">", 9, " VALUE=\"50\""},
        {"<qXmL_PiTcH>", 9, ""},
        {"<qxml_pitchfork>", 9, "fork"},  // a longer name reaches the row of its prefix
        {"</qxml_pitch>", 10, ""},
        {"<qxml_pause time=\"200\"/>", 6, " time=\"200\""},
        {"<qxml_break level=\"3\"/>", 0, " level=\"3\""},
        {"<qxml_partofsp part=\"noun\">", 4, " part=\"noun\""},
        {"</qxml_partofsp>", 5, ""},
        {"<qxml_sub alias=\"dois\">", 17, " alias=\"dois\""},
        {"<qxml_sayas interpret-as=\"date\">", 11, " interpret-as=\"date\""},
        {"<qxml_skip>", 13, ""},
        {"</qxml_skip >", 14, " "},
        {"<qx_pitch=+5>", 21, "=+5"},
        {"</qx_volume>", 26, ""},
        {"<qx_break=2>", 28, "=2"},
        {"<say-as sub=\"x\">", 29, " sub=\"x\""},
        {"</SAY-AS>", 30, ""},
        {"<qxml_emotion category=\"anger\">", 1, " category=\"anger\""},
        {"<qxml_mark name=\"a\" id=\"b\"/>", 3, " name=\"a\" id=\"b\""},
        // No prefix matches.
        {"<qxml_pau", -1, ""},  // fewer bytes left than the row's prefix
        {"<qxml_", -1, ""},
        {"<", -1, ""},
        {"", -1, ""},
        {"<<qxml_pause time=\"5\"/>", -1, ""},
        {"qxml_pitch>", -1, ""},
        {"<qx pitch=5>", -1, ""},
        {"<qxml-pitch>", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ResetRecorder();
        int32_t position = 0, outputPosition = 0;
        const int32_t result = ParseMarkupTag(rows.data(), c.text, &position, nullptr, &outputPosition, 0, nullptr);
        if (c.row < 0) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(g_recorder.calls, 0);
            EXPECT_EQ(position, 0);
            continue;
        }
        EXPECT_EQ(result, 1);
        ASSERT_EQ(g_recorder.calls, 1);
        EXPECT_EQ(RowIndex(rows, g_recorder.row), c.row);
        EXPECT_EQ(g_recorder.body, c.body);
        EXPECT_EQ(position, static_cast<int32_t>(std::strlen(c.text)));
    }
}

// The pause tag that the markup pass appends to every text.
TEST(ParseMarkupTag, AppendedPauseTagIsRowSix) {
    const std::vector<MarkupTagRow> rows = RecordingCopyOfTable();
    const std::string text = "Bom dia.<qxml_pause time=\"200\"/>";
    ResetRecorder();
    int32_t position = 8, outputPosition = 10;
    EXPECT_EQ(ParseMarkupTag(rows.data(), text.c_str(), &position, nullptr, &outputPosition, 0, nullptr), 1);
    EXPECT_EQ(RowIndex(rows, g_recorder.row), 6);
    EXPECT_EQ(g_recorder.body, " time=\"200\"");
    EXPECT_EQ(position, static_cast<int32_t>(text.size()));
    EXPECT_EQ(outputPosition, 13);
}

// A stray "<" stays text, and the tag right behind it is still consumed when the
// markup pass offers the next byte.
TEST(ParseMarkupTag, TagBehindAStrayOpenerIsFound) {
    const std::vector<MarkupTagRow> rows = RecordingCopyOfTable();
    const char* text = "<<qxml_pause time=\"5\"/>";
    ResetRecorder();
    int32_t position = 0, outputPosition = 0;
    EXPECT_EQ(ParseMarkupTag(rows.data(), text, &position, nullptr, &outputPosition, 0, nullptr), 0);
    EXPECT_EQ(position, 0);
    position = 1;
    EXPECT_EQ(ParseMarkupTag(rows.data(), text, &position, nullptr, &outputPosition, 0, nullptr), 1);
    EXPECT_EQ(RowIndex(rows, g_recorder.row), 6);
    EXPECT_EQ(g_recorder.body, " time=\"5\"");
    EXPECT_EQ(position, static_cast<int32_t>(std::strlen(text)));
}

// The longest matching prefix wins; of equal lengths the first row.
TEST(ParseMarkupTag, LongestPrefixFirstOfEqualLength) {
    const MarkupTagRow rows[] = {
        {"<ab", 3, ">", 1, RecordingHandler, MarkupDelimitersA},
        {"<abc", 4, ">", 1, RecordingHandler, MarkupDelimitersA},
        {"<ABC", 4, ">", 1, RecordingHandler, MarkupDelimitersW},
        {"<abcd", 5, ">", 1, RecordingHandler, MarkupDelimitersA},
        {"<abx", 4, ">", 1, RecordingHandler, MarkupDelimitersA},
        {nullptr, 0, nullptr, 0, nullptr, nullptr},
    };
    struct Case {
        const char* text;
        int row;
    };
    const Case cases[] = {
        {"<abcde>", 3}, {"<abcd>", 3}, {"<abc>", 1}, {"<aBcX>", 1}, {"<abx>", 4},
        {"<ab>", 0},    {"<abd>", 0},  {"<a>", -1},  {"<ab", -1},   {"<abc", -1},  // no end string: rejected
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ResetRecorder();
        int32_t position = 0, outputPosition = 0;
        const int32_t result = ParseMarkupTag(rows, c.text, &position, nullptr, &outputPosition, 0, nullptr);
        EXPECT_EQ(result, c.row >= 0 ? 1 : 0);
        if (c.row >= 0) {
            EXPECT_EQ(g_recorder.row, &rows[c.row]);
        }
    }
    // A row the text cannot fill is passed over, a shorter one that matches is kept.
    ResetRecorder();
    int32_t position = 0, outputPosition = 0;
    EXPECT_EQ(ParseMarkupTag(rows, "<abc", &position, nullptr, &outputPosition, 0, nullptr), 0);
    EXPECT_EQ(g_recorder.row, &rows[1]);
}

// The handler gets the parser's own arguments, and a rejection leaves both
// positions as they were even when the handler moved them.
TEST(ParseMarkupTag, HandsItsArgumentsOnAndRestoresOnRejection) {
    const std::vector<MarkupTagRow> rows = RecordingCopyOfTable();
    const char* text = "ab <qxml_speed value=\"120\">cd";
    char output[16] = "";
    int channelStandIn = 0;
    auto* channel = reinterpret_cast<TIB_variable*>(&channelStandIn);
    for (int32_t filling : {0, 1}) {
        for (bool accept : {true, false}) {
            SCOPED_TRACE(filling * 10 + accept);
            ResetRecorder();
            g_recorder.accept = accept;
            int32_t position = 3, outputPosition = 2;
            const int32_t result =
                ParseMarkupTag(rows.data(), text, &position, output, &outputPosition, filling, channel);
            EXPECT_EQ(g_recorder.text, text);
            EXPECT_EQ(g_recorder.position, &position);
            EXPECT_EQ(g_recorder.output, output);
            EXPECT_EQ(g_recorder.outputPosition, &outputPosition);
            EXPECT_EQ(g_recorder.filling, filling);
            EXPECT_EQ(g_recorder.channel, channel);
            EXPECT_EQ(RowIndex(rows, g_recorder.row), 15);
            EXPECT_EQ(result, accept ? 1 : 0);
            EXPECT_EQ(position, accept ? 27 : 3);
            EXPECT_EQ(outputPosition, accept ? 5 : 2);
        }
    }
}

TEST(ParseMarkupTag, RefusesMissingArguments) {
    const std::vector<MarkupTagRow> rows = RecordingCopyOfTable();
    const char* text = "<qxml_skip>";
    int32_t position = 0, outputPosition = 0;
    ResetRecorder();
    EXPECT_EQ(ParseMarkupTag(nullptr, text, &position, nullptr, &outputPosition, 0, nullptr), 0);
    EXPECT_EQ(ParseMarkupTag(rows.data(), nullptr, &position, nullptr, &outputPosition, 0, nullptr), 0);
    EXPECT_EQ(ParseMarkupTag(rows.data(), text, nullptr, nullptr, &outputPosition, 0, nullptr), 0);
    EXPECT_EQ(ParseMarkupTag(rows.data(), text, &position, nullptr, nullptr, 0, nullptr), 0);
    position = -1;
    EXPECT_EQ(ParseMarkupTag(rows.data(), text, &position, nullptr, &outputPosition, 0, nullptr), 0);
    EXPECT_EQ(position, -1);
    EXPECT_EQ(g_recorder.calls, 0);
    const MarkupTagRow empty[] = {{nullptr, 0, nullptr, 0, nullptr, nullptr}};
    position = 0;
    EXPECT_EQ(ParseMarkupTag(empty, text, &position, nullptr, &outputPosition, 0, nullptr), 0);
}

// The body limit, the first end string and a missing end string.
TEST(ReadMarkupTagBody, BodyLimitsAndTheFirstEndString) {
    const MarkupTagRow& pitch = MarkupTagTable[9];  // "<qxml_pitch" ... ">"
    const MarkupTagRow& mark = MarkupTagTable[3];   // "<qxml_mark" ... "/>"
    struct Case {
        const MarkupTagRow* row;
        std::string text;
        int result;
        std::string body;
    };
    const std::string b1535(1535, 'x'), b1536(1536, 'x');
    const Case cases[] = {
        {&pitch, "<qxml_pitch" + b1535 + ">", 1, b1535},
        {&pitch, "<qxml_pitch" + b1535 + ">>", 1, b1535},
        {&pitch, "<qxml_pitch" + b1536 + ">", 0, ""},
        {&pitch, "<qxml_pitch" + b1536, 0, ""},
        {&pitch, "<qxml_pitch>", 1, ""},
        {&pitch, "<qxml_pitch value=\"1>2\">", 1, " value=\"1"},  // a ">" in a value ends the tag early
        {&pitch, "<qxml_pitch value=\"1\"", 0, ""},
        {&pitch, "<qxml_pitch", 0, ""},
        {&pitch, "<qxml_pit", 0, ""},
        {&mark, "<qxml_mark name=\"a>b\"/>", 1, " name=\"a>b\""},  // ">" alone does not end a "/>" tag
        {&mark, "<qxml_mark name=\"a\"/ >/>", 1, " name=\"a\"/ >"},
        {&mark, "<qxml_mark name=\"a\">", 0, ""},
        {&mark, "<qxml_mark name=\"a\"/", 0, ""},
        {&mark, "<qxml_mark/>", 1, ""},
        {&mark, "<qxml_mark" + std::string(1534, ' ') + "//>", 1, std::string(1534, ' ') + "/"},
        {&mark, "<qxml_mark" + std::string(1535, ' ') + "/>", 1, std::string(1535, ' ')},
        {&mark, "<qxml_mark" + std::string(1535, ' ') + " />", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40) + " (" + std::to_string(c.text.size()) + ")");
        MarkupTagBody body;
        ASSERT_EQ(ReadMarkupTagBody(c.text.c_str(), 0, c.row, &body), c.result);
        if (!c.result) continue;
        EXPECT_EQ(std::string(body.text), c.body);
        EXPECT_EQ(body.length, static_cast<int32_t>(c.body.size()));
        EXPECT_EQ(body.tagLength, c.row->prefixLength + body.length + c.row->endLength);
    }
}

// The end-string search reads no further than the largest tag could reach: a
// text that stops there (no NUL behind it) is still decided without a read past.
TEST(ReadMarkupTagBody, ReadsNoFurtherThanTheLargestTag) {
    const MarkupTagRow& mark = MarkupTagTable[3];
    const size_t reach = static_cast<size_t>(mark.prefixLength) + 1535 + mark.endLength;
    for (bool closed : {true, false}) {
        SCOPED_TRACE(closed);
        std::vector<char> block(reach);  // exactly the bytes that may be read
        std::memcpy(block.data(), mark.prefix, static_cast<size_t>(mark.prefixLength));
        std::memset(block.data() + mark.prefixLength, 'n', 1535);
        std::memcpy(block.data() + reach - 2, closed ? "/>" : "//", 2);
        MarkupTagBody body;
        EXPECT_EQ(ReadMarkupTagBody(block.data(), 0, &mark, &body), closed ? 1 : 0);
        if (closed) {
            EXPECT_EQ(body.length, 1535);
        }
    }
}

// Every position of a megabyte of unclosed tags is decided, each after a bounded
// look: a search to the end of the text at every position would take hours here.
TEST(ParseMarkupTag, LongTextOfUnclosedTagsInLinearTime) {
    std::string text;
    while (text.size() < 1000000) text += "<qxml_pitch";
    const std::vector<MarkupTagRow> rows = RecordingCopyOfTable();
    const auto start = std::chrono::steady_clock::now();
    int calls = 0;
    for (const MarkupTagRow* table : {rows.data(), static_cast<const MarkupTagRow*>(MarkupTagTable)}) {
        ResetRecorder();
        for (int32_t i = 0; i < static_cast<int32_t>(text.size()); ++i) {
            int32_t position = i, outputPosition = 0;
            ASSERT_EQ(ParseMarkupTag(table, text.c_str(), &position, nullptr, &outputPosition, 0, nullptr), 0);
            ASSERT_EQ(position, i);
        }
        calls += g_recorder.calls;
    }
    EXPECT_EQ(calls, static_cast<int>(text.size() / 11));  // only the recording table reads bodies
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

// Offsets of the word that FindTagAttrName gives, -1 for none.
TEST(FindTagAttrName, FirstWordOutsideQuotedValues) {
    struct Case {
        const char* body;
        const char* name;
        const char* delimiters;
        int offset;
    };
    const Case cases[] = {
        {" time=\"200\"", "time", MarkupDelimitersA, 1},
        {" TiMe=\"200\"", "time", MarkupDelimitersA, 1},
        {"level=\" 3 \"", "level", MarkupDelimitersA, 0},
        {"\tlevel\f=\v\"3\"", "level", MarkupDelimitersA, 1},
        {"pos=\"alias\" alias=\"dois\"", "alias", MarkupDelimitersA, 12},  // the value is passed over
        {"a=\"name\"", "name", MarkupDelimitersA, -1},
        {"a=\"x name\" name=\"y\"", "name", MarkupDelimitersA, 11},
        {"alias=\"\" pos=\"noun\"", "pos", MarkupDelimitersA, 9},
        {"name=\"x\"", "nam", MarkupDelimitersA, -1},  // whole words only
        {"xname=\"x\"", "name", MarkupDelimitersA, -1},
        {"names=\"x\"", "name", MarkupDelimitersA, -1},
        {"", "name", MarkupDelimitersA, -1},
        {"name", "", MarkupDelimitersA, -1},
        {" =5", "=5", MarkupDelimitersW, 1},
        {" =5", "5", MarkupDelimitersS, 2},
        {" name", "name", MarkupDelimitersE, -1},  // no delimiter: the body is one word
        {"name", "name", MarkupDelimitersE, 0},
        {"a b name", "name", MarkupDelimitersW, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.body) + " / " + c.name);
        const char* found = FindTagAttrName(c.body, c.name, c.delimiters);
        EXPECT_EQ(found == nullptr ? -1 : static_cast<int>(found - c.body), c.offset);
    }
    EXPECT_EQ(FindTagAttrName(nullptr, "name", MarkupDelimitersA), nullptr);
    EXPECT_EQ(FindTagAttrName("name", nullptr, MarkupDelimitersA), nullptr);
    const char* body = "name";
    EXPECT_EQ(FindTagAttrName(body, "name", nullptr), body);
}

// Only the first 1535 bytes of a body are words.
TEST(FindTagAttrName, ReadsOneBodyAtMost) {
    const std::string inside = std::string(1531, ' ') + "name=\"x\"";  // bytes 1531-1534
    const std::string beyond = std::string(1532, ' ') + "name=\"x\"";  // cut after "nam"
    const char* found = FindTagAttrName(inside.c_str(), "name", MarkupDelimitersA);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found - inside.c_str(), 1531);
    EXPECT_EQ(FindTagAttrName(beyond.c_str(), "name", MarkupDelimitersA), nullptr);
}

TEST(GetTagAttrValue, ReadsTheQuotedValue) {
    struct Case {
        const char* body;
        const char* name;
        const char* delimiters;
        int result;
        const char* value;
    };
    const Case cases[] = {
        {" time=\"200\"", "time", MarkupDelimitersA, 1, "200"},
        {"level=\" 3 \"", "level", MarkupDelimitersA, 1, " 3 "},  // blanks inside the quotes are kept
        {" LEVEL = \"2\" ", "level", MarkupDelimitersA, 1, "2"},
        {"\tname\r\n=\f\v\"a b\" id=\"c\"", "name", MarkupDelimitersA, 1, "a b"},
        {"name=\"a\" id=\"b\"", "id", MarkupDelimitersA, 1, "b"},
        {"alias=\"a\xE7\xE3o\"", "alias", MarkupDelimitersA, 1, "a\xE7\xE3o"},
        {"pos=\"alias\" alias=\"dois\"", "alias", MarkupDelimitersA, 1, "dois"},
        {"alias=\"\" pos=\"noun\"", "alias", MarkupDelimitersA, 0, ""},  // an empty value is no value
        {"alias=\"\" pos=\"noun\"", "pos", MarkupDelimitersA, 1, "noun"},
        {"level=\"\"", "level", MarkupDelimitersA, 0, ""},
        {"level= \"\" ", "level", MarkupDelimitersA, 0, ""},
        {"name=\"abc", "name", MarkupDelimitersA, 1, "abc"},   // runs to the end of the body
        {"name=abc def", "name", MarkupDelimitersA, 1, "abc def"},
        {"name=abc id=\"x\"", "name", MarkupDelimitersA, 1, "abc id="},
        {"time", "time", MarkupDelimitersA, 0, ""},     // nothing follows the name
        {"time=", "time", MarkupDelimitersA, 0, ""},
        {"time=  \t", "time", MarkupDelimitersA, 0, ""},  // the body ends before a value
        {"time=\"", "time", MarkupDelimitersA, 0, ""},
        {"time=\"\"\"", "time", MarkupDelimitersA, 0, ""},
        {"id=\"1\"", "time", MarkupDelimitersA, 0, ""},
        {"a=\"time=\"", "time", MarkupDelimitersA, 0, ""},
        {"name =x", "name", MarkupDelimitersS, 1, "=x"},  // set S does not step over its last byte, "="
        {"name  x", "name", MarkupDelimitersS, 1, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.body) + " / " + c.name);
        char out[kTagBodyCapacity];
        std::memset(out, 'Z', sizeof out);
        EXPECT_EQ(GetTagAttrValue(out, sizeof out, c.body, c.name, c.delimiters), c.result);
        EXPECT_STREQ(out, c.value);
    }
}

// The out buffer's size bounds every write: a value that does not fit with its
// NUL is refused and nothing lands past the buffer.
TEST(GetTagAttrValue, KeepsInsideItsOutBuffer) {
    const char* body = " time=\"200\"";
    struct Case {
        int32_t size;
        int result;
    };
    const Case cases[] = {{4, 1}, {5, 1}, {3, 0}, {1, 0}, {0, 0}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        char buffer[16];
        std::memset(buffer, 'Z', sizeof buffer);
        EXPECT_EQ(GetTagAttrValue(buffer, c.size, body, "time", MarkupDelimitersA), c.result);
        if (c.result) {
            EXPECT_STREQ(buffer, "200");
        }
        if (c.size > 0 && !c.result) {
            EXPECT_EQ(buffer[0], '\0');
        }
        for (int i = c.size > 0 ? c.size : 0; i < 16; ++i) EXPECT_EQ(buffer[i], 'Z') << i;
    }
    EXPECT_EQ(GetTagAttrValue(nullptr, 16, body, "time", MarkupDelimitersA), 0);
    char out[16];
    EXPECT_EQ(GetTagAttrValue(out, sizeof out, nullptr, "time", MarkupDelimitersA), 0);
    EXPECT_EQ(GetTagAttrValue(out, sizeof out, body, nullptr, MarkupDelimitersA), 0);
}

// Bodies at the limit: the attribute read is the last one, after 511-byte values
// and runs of blanks, and its value ends with the body's last byte.
TEST(GetTagAttrValue, LastAttributeOfAFullBody) {
    struct Case {
        const char* name;
        std::string lead;
    };
    const std::string value511(511, 'v');
    const Case cases[] = {
        {"alias", " pos=\"" + value511 + "\"" + std::string(400, ' ') + "a=\"" + value511 + "\"\t\t"},
        {"name", std::string(20, ' ')},
        {"level", std::string(1000, '\n') + "x=\"level\" "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string prefix = c.lead + c.name + "=\"";
        const std::string value(1535 - prefix.size() - 1, 'w');
        const std::string body = prefix + value + "\"";
        ASSERT_EQ(body.size(), 1535u);
        std::vector<char> out(body.size() + 1);
        ASSERT_EQ(GetTagAttrValue(out.data(), static_cast<int32_t>(out.size()), body.c_str(), c.name,
                                  MarkupDelimitersA),
                  1);
        EXPECT_EQ(std::string(out.data()), value);
    }
    // A 1500-byte mark name in a full tag read through the tag-body step.
    const std::string name(1500, 'm');
    const std::string tag = std::string("<qxml_mark") + std::string(23, ' ') + "name=\"" + name + "\"" + "/>";
    MarkupTagBody body;
    ASSERT_EQ(ReadMarkupTagBody(tag.c_str(), 0, &MarkupTagTable[3], &body), 1);
    EXPECT_EQ(body.length, 1530);
    char out[kTagBodyCapacity];
    ASSERT_EQ(GetTagAttrValue(out, sizeof out, body.text, "name", MarkupTagTable[3].delimiters), 1);
    EXPECT_EQ(std::string(out), name);
}

}  // namespace
