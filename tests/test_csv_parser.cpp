/*
 * Checks a CSV reader that splits one line into fields, a writer that quotes every field, and a
 * test of whether a text looks like CSV. A parser is created, given a line, asked for its field
 * count and fields, and then released; each parse replaces the fields of the one before. Mode 0
 * works on a copy and leaves the caller's line alone, mode 1 splits the line where it lies, so the
 * fields point into it. Many buffers are allocated at their exact size, so that a sanitizer build
 * catches an access past the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "qxtts.h"
#include "runtime/csv_parser.h"

namespace {

using Fields = std::vector<std::string>;

// Takes the literal as an array so that its length is known without looking for a terminator; zero
// bytes inside it survive. "\0\0a,b" has N = 6 and gives 5 bytes, the literal's own terminator
// being left out.
template <size_t N>
std::string Bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

// Copies the fields into strings, so the result stays usable after a later parse has replaced what
// the parser's pointers refer to.
Fields FieldsOf(const CsvParser* parser) {
    Fields fields;
    for (int i = 0; i < CsvParser_GetNfields(parser); ++i) fields.emplace_back(CsvParser_GetField(parser, i));
    return fields;
}

// n unquoted fields f0,f1,...
std::string NumberedLine(int n) {
    std::string line;
    // The comma goes before every field but the first, so n fields have n - 1 commas and the line
    // does not end in one.
    for (int i = 0; i < n; ++i) line += (i ? ",f" : "f") + std::to_string(i);
    return line;
}

// Lets the smart pointer release a parser through its own exit function, also when a failed ASSERT
// leaves the test early.
struct ParserDeleter {
    void operator()(CsvParser* parser) const { CsvParser_Exit(parser); }
};
using ParserPtr = std::unique_ptr<CsvParser, ParserDeleter>;

ParserPtr NewParser() { return ParserPtr(CsvParser_Init()); }

TEST(CsvParser, InitGivesAnEmptyParserOfHundredFields) {
    ParserPtr parser = NewParser();
    ASSERT_NE(parser.get(), nullptr);
    EXPECT_EQ(parser->capacity, 100);
    EXPECT_EQ(CsvParser_GetNfields(parser.get()), 0);
    EXPECT_STREQ(parser->delimiters, ",");
    // Index 0 is already out of range before the first parse: the bound is the number of parsed
    // fields, not the capacity of 100.
    EXPECT_EQ(CsvParser_GetField(parser.get(), 0), nullptr);
    CsvParser_Exit(nullptr);
}

// Blanks before a field are dropped, while those after an unquoted one belong to it: "  abc  "
// gives "abc  ". After a quoted field they are skipped up to the comma. A comma at the end opens
// no further field, so "a,b," has two, yet an empty line has one empty field. A quote counts as
// special only at the start of a field, and an unclosed one takes the rest of the line, commas
// included.
TEST(CsvParser, SplitsLinesIntoFields) {
    struct Case {
        const char* line;
        Fields fields;
    };
    const Case cases[] = {
        {"  abc  ,  \"x \"\"y\"\" z\"  ,d", {"abc  ", "x \"y\" z", "d"}},
        {"a,,b", {"a", "", "b"}},
        {"a,b,", {"a", "b"}},
        {",a", {"", "a"}},
        {",", {""}},
        {"", {""}},
        {" \t\r\n ", {""}},
        {" a ,\tb", {"a ", "b"}},
        {"a\n", {"a\n"}},
        {"\"a,b\",c", {"a,b", "c"}},
        {"\"a\" , b", {"a", "b"}},
        {"\"\"", {""}},
        {"\"\"\"\"", {"\""}},
        {"\"ab,c", {"ab,c"}},
        {"\"ab\"\"", {"ab\""}},
        // After a closing quote the next byte ends the field and is dropped.
        {"\"abc\"x,d", {"abc", "", "d"}},
        {"\"abc\"xy,d", {"abc", "y", "d"}},
        {"a\"b,c", {"a\"b", "c"}},
        {"a\xE7\xE3o,\xC9l\xE9", {"a\xE7\xE3o", "\xC9l\xE9"}},
        {"\"\xE7\"\"\",\xE3", {"\xE7\"", "\xE3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ParserPtr parser = NewParser();

        std::string copied = c.line;
        EXPECT_EQ(CsvParser_Parsing(parser.get(), copied.data(), 0), kCsvParsed);
        EXPECT_EQ(FieldsOf(parser.get()), c.fields);
        EXPECT_EQ(copied, c.line) << "copy mode changed the caller's line";

        // The + 1 copies the terminator too, since the parser gets no length and needs it to find
        // the end of the line.
        std::vector<char> inPlace(c.line, c.line + std::strlen(c.line) + 1);
        EXPECT_EQ(CsvParser_Parsing(parser.get(), inPlace.data(), 1), kCsvParsed);
        EXPECT_EQ(FieldsOf(parser.get()), c.fields);
        for (int i = 0; i < CsvParser_GetNfields(parser.get()); ++i) {
            const char* field = CsvParser_GetField(parser.get(), i);
            // An in-place field must lie within the caller's buffer, so the caller has to keep
            // that buffer alive as long as it reads the fields.
            EXPECT_TRUE(field >= inPlace.data() && field < inPlace.data() + inPlace.size()) << "field " << i;
        }
    }
}

// Too many fields is an error that still leaves a usable result. With 101 fields the call reports
// the excess, f0 to f99 can be read, f100 is lost and index 100 gives null.
TEST(CsvParser, FieldLimitOfHundred) {
    struct Case {
        int fields;
        int result;
        int count;
    };
    const Case cases[] = {
        {99, kCsvParsed, 99},
        {100, kCsvParsed, 100},
        {101, kCsvTooManyFields, 100},
        {150, kCsvTooManyFields, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        ParserPtr parser = NewParser();
        std::string line = NumberedLine(c.fields);
        EXPECT_EQ(CsvParser_Parsing(parser.get(), line.data(), 0), c.result);
        ASSERT_EQ(CsvParser_GetNfields(parser.get()), c.count);
        for (int i = 0; i < c.count; ++i) EXPECT_EQ(CsvParser_GetField(parser.get(), i), "f" + std::to_string(i));
        EXPECT_EQ(CsvParser_GetField(parser.get(), c.count), nullptr);
    }
}

TEST(CsvParser, NullArguments) {
    char line[] = "a,b";
    EXPECT_EQ(CsvParser_Parsing(nullptr, line, 0), kCsvNoParser);
    EXPECT_EQ(CsvParser_GetNfields(nullptr), 0);
    EXPECT_EQ(CsvParser_GetField(nullptr, 0), nullptr);

    ParserPtr parser = NewParser();
    // A good parse comes first, so the null line below meets a parser that already holds fields
    // and not just a fresh one.
    ASSERT_EQ(CsvParser_Parsing(parser.get(), line, 0), kCsvParsed);
    EXPECT_EQ(CsvParser_Parsing(parser.get(), nullptr, 0), kCsvNoLine);
}

TEST(CsvParser, GetFieldOutsideTheLastParseIsNull) {
    ParserPtr parser = NewParser();
    char line[] = "a,b,c";
    ASSERT_EQ(CsvParser_Parsing(parser.get(), line, 0), kCsvParsed);
    struct Case {
        int index;
        const char* field;
    };
    // Index 3 is the field count itself and 100 the initial capacity; both must give null, as must
    // a negative index.
    const Case cases[] = {{-1, nullptr}, {0, "a"}, {2, "c"}, {3, nullptr}, {100, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const char* got = CsvParser_GetField(parser.get(), c.index);
        if (c.field == nullptr) {
            EXPECT_EQ(got, nullptr);
        } else {
            EXPECT_STREQ(got, c.field);
        }
    }
}

// The line handed back is field 0 in the parser's own copy of the first line. The second parse
// therefore has to copy it before the old storage is released, or it would read freed memory.
TEST(CsvParser, ANewParseReplacesTheLastOne) {
    ParserPtr parser = NewParser();
    char first[] = "a b,c,d";
    ASSERT_EQ(CsvParser_Parsing(parser.get(), first, 0), kCsvParsed);
    ASSERT_EQ(CsvParser_GetNfields(parser.get()), 3);
    // A field of the previous parse may itself be parsed in copy mode.
    ASSERT_EQ(CsvParser_Parsing(parser.get(), CsvParser_GetField(parser.get(), 0), 0), kCsvParsed);
    EXPECT_EQ(FieldsOf(parser.get()), (Fields{"a b"}));
}

// Fields of a parse in copy mode lie in memory the parser owns. When one is parsed again in place,
// the new fields point into that same block, so the parser must keep it instead of freeing it at
// the start of the next parse.
TEST(CsvParser, AFieldOfTheLastParseCanBeParsedAgainInEitherMode) {
    struct Step {
        int field;  // field of the previous parse handed back as the line
        int mode;
    };
    struct Case {
        const char* line;
        int firstMode;
        std::vector<Step> steps;
        Fields fields;  // fields after the last step
    };
    // The nested line unfolds step by step: the first parse gives x,"y,z" and w; parsing field 0
    // gives x and y,z; parsing field 1 of that gives y and z. The last case goes on with field 0
    // twice, which leaves just y.
    const Case cases[] = {
        {"\"a,b\",c", 0, {{0, 1}}, {"a", "b"}},
        {"\"a,b\",c", 0, {{0, 0}}, {"a", "b"}},
        {"\"a,b\",c", 1, {{0, 1}}, {"a", "b"}},
        {"\"a,b\",c", 0, {{1, 1}}, {"c"}},
        {"k,\"a,b\"", 0, {{1, 1}}, {"a", "b"}},
        // The second line lies in the block the first in-place parse kept.
        {"\"x,\"\"y,z\"\"\",w", 0, {{0, 1}, {1, 1}}, {"y", "z"}},
        {"\"x,\"\"y,z\"\"\",w", 0, {{0, 1}, {1, 0}}, {"y", "z"}},
        {"\"x,\"\"y,z\"\"\",w", 0, {{0, 0}, {1, 1}}, {"y", "z"}},
        {"\"x,\"\"y,z\"\"\",w", 1, {{0, 1}, {1, 1}}, {"y", "z"}},
        {"\"x,\"\"y,z\"\"\",w", 0, {{0, 1}, {1, 1}, {0, 1}, {0, 1}}, {"y"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " first mode " + std::to_string(c.firstMode));
        ParserPtr parser = NewParser();
        std::string line = c.line;
        ASSERT_EQ(CsvParser_Parsing(parser.get(), line.data(), c.firstMode), kCsvParsed);
        for (const Step& step : c.steps) {
            char* field = CsvParser_GetField(parser.get(), step.field);
            ASSERT_NE(field, nullptr);
            ASSERT_EQ(CsvParser_Parsing(parser.get(), field, step.mode), kCsvParsed);
        }
        EXPECT_EQ(FieldsOf(parser.get()), c.fields);
        // The fields stay readable until the next parse, which frees what they lay in.
        EXPECT_EQ(FieldsOf(parser.get()), c.fields);
        // This line is a local array, so the parser may drop the block it kept but must not try to
        // free a line that a caller passed for in-place use.
        char other[] = "p,q";
        ASSERT_EQ(CsvParser_Parsing(parser.get(), other, 1), kCsvParsed);
        EXPECT_EQ(FieldsOf(parser.get()), (Fields{"p", "q"}));
    }
}

TEST(CsvParser, FieldsOfAnInPlaceParseOfAFieldLiveUntilExit) {
    CsvParser* parser = QX_CsvParser_Init_XLU();
    char line[] = "\"um,dois\",tr\xEAs";
    ASSERT_EQ(QX_CsvParser_Parsing_XLU(parser, line, 0), 1);
    // Field 0 lies in the parser's copy of the line, so "um" and "dois" stay readable only while
    // the parser holds on to that copy.
    ASSERT_EQ(QX_CsvParser_Parsing_XLU(parser, QX_CsvParser_GetField_XLU(parser, 0), 1), 1);
    ASSERT_EQ(QX_CsvParser_GetNfields_XLU(parser), 2);
    EXPECT_STREQ(QX_CsvParser_GetField_XLU(parser, 0), "um");
    EXPECT_STREQ(QX_CsvParser_GetField_XLU(parser, 1), "dois");
    EXPECT_STREQ(line, "\"um,dois\",tr\xEAs") << "copy mode left the caller's line alone";
    // Exit frees the kept block; the leak checker of the sanitizer build sees it.
    QX_CsvParser_Exit_XLU(parser);
}

// Every field costs two quotes, a quote inside it counts twice, commas stand between fields and a
// terminator ends the line. For ab and c"d that is 4 + 1 + 6 + 1 = 12 bytes, so 12 fits and 11
// fails. Empty and null fields are refused whatever the room, while a list without fields needs
// just the terminator.
TEST(CsvMake, WritesQuotedFieldsWithinSize) {
    struct Case {
        const char* name;
        std::vector<const char*> fields;
        int size;
        int result;
        std::string line;  // expected text of out on success
    };
    const Case cases[] = {
        {"example fits exactly", {"ab", "c\"d"}, 12, kCsvWritten, "\"ab\",\"c\"\"d\""},
        {"example one byte short", {"ab", "c\"d"}, 11, kCsvCannotWrite, ""},
        {"one field fits exactly", {"a"}, 4, kCsvWritten, "\"a\""},
        {"one field one byte short", {"a"}, 3, kCsvCannotWrite, ""},
        {"lone quote fits exactly", {"\""}, 5, kCsvWritten, "\"\"\"\""},
        {"lone quote: no room for its double", {"\""}, 4, kCsvCannotWrite, ""},
        {"quote after a high byte is doubled", {"\xE7\""}, 6, kCsvWritten, "\"\xE7\"\"\""},
        {"high byte at the field end", {"a\xE3", "b"}, 9, kCsvWritten, "\"a\xE3\",\"b\""},
        {"no room for the comma", {"a", "b"}, 4, kCsvCannotWrite, ""},
        {"empty field", {"a", ""}, 64, kCsvCannotWrite, ""},
        {"empty first field", {""}, 64, kCsvCannotWrite, ""},
        {"null field", {"a", nullptr}, 64, kCsvCannotWrite, ""},
        {"no fields", {}, 1, kCsvWritten, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char*> fields;
        for (const char* f : c.fields) fields.push_back(const_cast<char*>(f));
        // Exactly size bytes: a write past them is caught by the sanitizer.
        std::unique_ptr<char[]> out(new char[c.size]);
        // With no zero byte in the buffer beforehand, the length check below finds a terminator
        // only if the writer has put one there.
        std::memset(out.get(), 'X', static_cast<size_t>(c.size));
        const int result = CsvParser_MakeCsv(fields.data(), static_cast<int>(fields.size()), out.get(), c.size);
        EXPECT_EQ(result, c.result);
        // Even a failed line is terminated inside the buffer.
        const size_t written = strnlen(out.get(), static_cast<size_t>(c.size));
        ASSERT_LT(written, static_cast<size_t>(c.size));
        if (c.result == kCsvWritten) {
            EXPECT_EQ(std::string(out.get()), c.line);
        }
    }
}

// No fields is a success with an empty line and not an error, but the call still fails when the
// pointers are null.
TEST(CsvMake, CountBelowOneWritesTheEmptyString) {
    char* fields[] = {const_cast<char*>("a")};
    for (int count : {0, -3}) {
        SCOPED_TRACE(count);
        char out[8] = "XXXXXXX";
        EXPECT_EQ(CsvParser_MakeCsv(fields, count, out, sizeof out), kCsvWritten);
        EXPECT_STREQ(out, "");
    }
    EXPECT_EQ(CsvParser_MakeCsv(nullptr, 0, nullptr, 8), kCsvCannotWrite);
}

// A size of 0 or less leaves no room even for a terminator, so nothing may be written. This holds
// for a count of 0 as well, which succeeds when there is at least one byte.
TEST(CsvMake, SizeBelowOneWritesNothing) {
    char* fields[] = {const_cast<char*>("a")};
    for (int size : {0, -1}) {
        SCOPED_TRACE(size);
        char out[4] = {'X', 'X', 'X', 'X'};
        EXPECT_EQ(CsvParser_MakeCsv(fields, 1, out, size), kCsvCannotWrite);
        EXPECT_EQ(CsvParser_MakeCsv(fields, 0, out, size), kCsvCannotWrite);
        EXPECT_EQ(std::string(out, 4), "XXXX");
    }
}

// Quoting every field is what keeps blanks at its edges: " lead" written without quotes would lose
// its first blank when read. The other cases mix quotes with bytes from \x80 up, which must pass
// through unchanged.
TEST(CsvMake, ParsingReadsBackExactlyWhatWasWritten) {
    const std::vector<Fields> cases = {
        {"\xE7\"", "a\xE3\"\"b"},
        {"x,y", " lead", "trail ", "\t"},
        {"\"", "\"\"", "\xE9\"\xE9\"", "\xFF"},
        {"\x80\"", "\x8D\"x", "\xFF\"\"\""},
        {"p\xE3o", "ma\xE7\xE3", "S\xC3O"},
        {"single"},
    };
    for (const auto& fields : cases) {
        SCOPED_TRACE(fields.front());
        std::vector<char*> pointers;
        for (const auto& f : fields) pointers.push_back(const_cast<char*>(f.c_str()));
        const int count = static_cast<int>(pointers.size());

        char line[512];
        ASSERT_EQ(CsvParser_MakeCsv(pointers.data(), count, line, sizeof line), kCsvWritten);
        // The written line plus its terminator is exactly the size needed.
        const int needed = static_cast<int>(std::strlen(line)) + 1;
        std::vector<char> tight(static_cast<size_t>(needed));
        EXPECT_EQ(CsvParser_MakeCsv(pointers.data(), count, tight.data(), needed), kCsvWritten);
        // One byte less must fail, which fixes the limit exactly: "single" takes 8 characters with
        // its quotes, so 9 bytes are enough and 8 are not.
        EXPECT_EQ(CsvParser_MakeCsv(pointers.data(), count, tight.data(), needed - 1), kCsvCannotWrite);

        for (int mode : {0, 1}) {
            SCOPED_TRACE(mode);
            // Each mode gets a fresh copy, because the in-place parse writes terminators into its
            // line.
            std::string text = line;
            ParserPtr parser = NewParser();
            ASSERT_EQ(CsvParser_Parsing(parser.get(), text.data(), mode), kCsvParsed);
            EXPECT_EQ(FieldsOf(parser.get()), fields);
        }
    }
}

// The answer is 1 when the first line with content has at least the minimum number of fields.
// Counting follows the parser's rules, so "a,b",c has two and fails a minimum of 3, and anything
// over 100 counts as 100. A text of blanks alone has no such line and gives 0 even for a minimum
// of 0.
TEST(CsvIsCsv, CountsTheFieldsOfTheFirstLine) {
    struct Case {
        const char* name;
        std::string text;
        int minimum;
        int result;
    };
    const Case cases[] = {
        {"three fields, minimum 3", "a,b,c", 3, 1},
        {"three fields, minimum 4", "a,b,c", 4, 0},
        {"only the first line counts", "a,b,c\nd", 3, 1},
        {"a longer second line does not help", "a,b\r\nd,e,f,g", 3, 0},
        {"empty lines are skipped", "\r\n\na,b,c\n", 3, 1},
        {"blanks only", "   \n\t ", 1, 0},
        {"blanks only, minimum 0", "   \n\t ", 0, 0},
        {"last line without terminator", "a", 1, 1},
        {"quoted comma is inside a field", "\"a,b\",c", 3, 0},
        {"leading zero bytes are skipped", Bytes("\0\0a,b"), 2, 1},
        {"a zero byte ends the first line", Bytes("a\0b,c"), 2, 0},
        {"more than 100 fields count as 100", NumberedLine(120), 100, 1},
        {"more than 100 fields are not 101", NumberedLine(120), 101, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Exactly length bytes, no terminator: reading beyond is caught by the sanitizer.
        std::unique_ptr<char[]> text(new char[c.text.size()]);
        c.text.copy(text.get(), c.text.size());
        EXPECT_EQ(CsvParser_IsCsv(text.get(), c.minimum, static_cast<int>(c.text.size())), c.result);
        EXPECT_EQ(std::string(text.get(), c.text.size()), c.text) << "the caller's text changed";
    }
}

TEST(CsvIsCsv, LooksNoFurtherThanLength) {
    struct Case {
        int length;
        int result;
    };
    // "a,b,c" cut after 1, 3 and 5 bytes, asked for 3 fields.
    const Case cases[] = {{0, 0}, {1, 0}, {3, 0}, {5, 1}};
    const std::string text = "a,b,c";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // The array holds just the bytes up to the cut, without a terminator, so the function has
        // to stop by length. For length 0 one byte is allocated and left unset; the answer may not
        // depend on it.
        std::unique_ptr<char[]> prefix(new char[c.length > 0 ? c.length : 1]);
        text.copy(prefix.get(), static_cast<size_t>(c.length));
        EXPECT_EQ(CsvParser_IsCsv(prefix.get(), 3, c.length), c.result);
    }
    EXPECT_EQ(CsvParser_IsCsv(nullptr, 0, 5), 0);
}

// Uses the plain numbers a caller of the exported functions sees: 1 for success, -1 for a null
// parser or a line that cannot be written, -2 for a null line.
TEST(CsvExports, ForwardToTheParser) {
    CsvParser* parser = QX_CsvParser_Init_XLU();
    ASSERT_NE(parser, nullptr);
    char* fields[] = {const_cast<char*>("um"), const_cast<char*>("d\xF3is\"")};
    char line[32];
    ASSERT_EQ(QX_CsvParser_MakeCsv_XLU(fields, 2, line, sizeof line), 1);
    EXPECT_STREQ(line, "\"um\",\"d\xF3is\"\"\"");
    // The line has 4 + 1 + 8 = 13 characters and needs a 14th byte for its terminator, so a size
    // of 13 is one too small.
    EXPECT_EQ(QX_CsvParser_MakeCsv_XLU(fields, 2, line, 13), -1);

    EXPECT_EQ(QX_CsvParser_Parsing_XLU(parser, line, 1), 1);
    EXPECT_EQ(QX_CsvParser_GetNfields_XLU(parser), 2);
    EXPECT_STREQ(QX_CsvParser_GetField_XLU(parser, 1), "d\xF3is\"");
    EXPECT_EQ(QX_CsvParser_GetField_XLU(parser, 2), nullptr);
    EXPECT_EQ(QX_CsvParser_Parsing_XLU(parser, nullptr, 0), -2);
    EXPECT_EQ(QX_CsvParser_Parsing_XLU(nullptr, line, 0), -1);
    QX_CsvParser_Exit_XLU(parser);

    // The length of 6 passed below covers the newline but not the terminator.
    const char text[] = "a,b,c\n";
    EXPECT_EQ(QX_CsvParser_IsCsv_XLU(text, 3, 6), 1);
    EXPECT_EQ(QX_CsvParser_IsCsv_XLU(text, 4, 6), 0);
}

}  // namespace
