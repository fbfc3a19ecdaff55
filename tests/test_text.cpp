/*
 * Table-driven GoogleTest cases pin down Windows-1252 byte classes and case folding, string
 * comparison and copying, integer scanning, record search, element copying and bounded formatting.
 * Most tests declare a local Case struct, walk an array of inputs with expected results, and open
 * a SCOPED_TRACE so that a failure names its row. Some state lives in globals: the installed heap
 * request function and its recorded size, the comparator's call counter and the byte order flag.
 * Tests that depend on one set it just before the call, and the heap function and the flag are
 * replaced again afterwards. Output buffers are often prefilled with a marker byte, so that a
 * write past the permitted end becomes visible.
 */
#include "runtime/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/memory.h"

namespace {

// Gives trace messages at least two hex digits, so 10 prints as 0x0A. Sixteen bytes hold the
// longest result for a 32-bit unsigned: two for the prefix, eight digits and the terminator.
std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// Reduces a comparison result to -1, 0 or 1, so that a test can check the order without fixing the
// size of the difference.
int Sign(int v) { return (v > 0) - (v < 0); }

// --- Character class and case tables ---------------------------------------------------

TEST(CharTables, BoundaryBytes) {
    struct Case {
        unsigned byte;
        // The class is compared as a whole value, so one extra or missing bit in a table entry
        // fails the row.
        uint8_t cls;
        int lower;
        int upper;
    };
    // Rows sit on both sides of the points where the class changes. 0x39 and 0x3A are '9' and ':',
    // and 0x46 and 0x47 are 'F', the last hex letter, and 'G'.
    const Case cases[] = {
        {0x00, 0x01, 0x00, 0x00}, {0x08, 0x01, 0x08, 0x08}, {0x09, 0x02, 0x09, 0x09},
        {0x0D, 0x02, 0x0D, 0x0D}, {0x0E, 0x01, 0x0E, 0x0E}, {0x1F, 0x01, 0x1F, 0x1F},
        {0x20, 0x04, 0x20, 0x20}, {0x21, 0x08, 0x21, 0x21}, {0x2F, 0x08, 0x2F, 0x2F},
        {0x30, 0x30, 0x30, 0x30}, {0x39, 0x30, 0x39, 0x39}, {0x3A, 0x08, 0x3A, 0x3A},
        {0x40, 0x08, 0x40, 0x40}, {0x41, 0xA0, 0x61, 0x41}, {0x46, 0xA0, 0x66, 0x46},
        {0x47, 0x80, 0x67, 0x47}, {0x5A, 0x80, 0x7A, 0x5A}, {0x5B, 0x08, 0x5B, 0x5B},
        {0x60, 0x08, 0x60, 0x60}, {0x61, 0x60, 0x61, 0x41}, {0x66, 0x60, 0x66, 0x46},
        {0x67, 0x40, 0x67, 0x47}, {0x7A, 0x40, 0x7A, 0x5A}, {0x7B, 0x08, 0x7B, 0x7B},
        {0x7E, 0x08, 0x7E, 0x7E}, {0x7F, 0x01, 0x7F, 0x7F},
        // Windows-1252 upper half.
        {0x80, 0x08, 0x80, 0x80}, {0x81, 0x00, 0x81, 0x81}, {0x82, 0x08, 0x82, 0x82},
        {0x83, 0x40, 0x83, 0x83},  // ƒ: lower case without an upper-case partner
        {0x84, 0x08, 0x84, 0x84}, {0x89, 0x08, 0x89, 0x89}, {0x8A, 0x80, 0x9A, 0x8A},
        {0x8B, 0x08, 0x8B, 0x8B}, {0x8C, 0x80, 0x9C, 0x8C}, {0x8D, 0x00, 0x8D, 0x8D},
        {0x8E, 0x80, 0x9E, 0x8E}, {0x8F, 0x00, 0x8F, 0x8F}, {0x90, 0x00, 0x90, 0x90},
        {0x91, 0x08, 0x91, 0x91}, {0x99, 0x08, 0x99, 0x99}, {0x9A, 0x40, 0x9A, 0x8A},
        {0x9B, 0x08, 0x9B, 0x9B}, {0x9C, 0x40, 0x9C, 0x8C}, {0x9D, 0x00, 0x9D, 0x9D},
        {0x9E, 0x40, 0x9E, 0x8E}, {0x9F, 0x80, 0xFF, 0x9F},
        {0xA0, 0x08, 0xA0, 0xA0},  // no-break space is punctuation, not space
        {0xAA, 0x08, 0xAA, 0xAA},  // ordinal indicators are punctuation, not letters
        {0xBA, 0x08, 0xBA, 0xBA}, {0xB5, 0x08, 0xB5, 0xB5}, {0xBF, 0x08, 0xBF, 0xBF},
        {0xC0, 0x80, 0xE0, 0xC0}, {0xC7, 0x80, 0xE7, 0xC7}, {0xD6, 0x80, 0xF6, 0xD6},
        {0xD7, 0x08, 0xD7, 0xD7}, {0xD8, 0x80, 0xF8, 0xD8}, {0xDE, 0x80, 0xFE, 0xDE},
        {0xDF, 0x40, 0xDF, 0xDF},  // ß: lower case without an upper-case partner
        {0xE0, 0x40, 0xE0, 0xC0}, {0xE7, 0x40, 0xE7, 0xC7}, {0xF6, 0x40, 0xF6, 0xD6},
        {0xF7, 0x08, 0xF7, 0xF7}, {0xF8, 0x40, 0xF8, 0xD8}, {0xFE, 0x40, 0xFE, 0xDE},
        {0xFF, 0x40, 0xFF, 0x9F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Hex(c.byte));
        unsigned char byte = static_cast<unsigned char>(c.byte);
        // The tables are offset by 128 so that a negative signed char can index them too. Byte
        // 0x41 is therefore read at index 65 + 128 = 193, and the bytes 0 to 255 use indexes 128
        // to 383.
        EXPECT_EQ(CharClassTable[c.byte + 128], c.cls);
        // The accessors must agree with the direct table reads; they take an unsigned char, so
        // bytes above 0x7F do not turn negative on the way.
        EXPECT_EQ(CharClassOf(byte), c.cls);
        EXPECT_EQ(LowerCaseTable[c.byte + 128], c.lower);
        EXPECT_EQ(UpperCaseTable[c.byte + 128], c.upper);
        EXPECT_EQ(FoldLower(byte), c.lower);
        EXPECT_EQ(FoldUpper(byte), c.upper);
    }
}

// Indexes 0 to 127 serve signed values below zero. The byte 0xE7 held in a signed char is -25 and
// lands on index 103, which has class 0, although CharClassOf gives the same byte a letter class.
// Callers that want high letters recognised must therefore go through unsigned char.
TEST(CharTables, SignedLookupOfHighBytesHasNoClassAndMapsToItself) {
    for (int value = -128; value < 0; ++value) {
        SCOPED_TRACE(value);
        char c = static_cast<char>(value);
        EXPECT_EQ(CharClassTable[value + 128], 0);
        EXPECT_EQ(CharClassSigned(c), 0);
        EXPECT_EQ(LowerCaseTable[value + 128], value);
        EXPECT_EQ(UpperCaseTable[value + 128], value);
    }
    // ASCII looks the same whichever way it is indexed.
    for (int value = 0; value < 0x80; ++value) {
        SCOPED_TRACE(value);
        EXPECT_EQ(CharClassSigned(static_cast<char>(value)), CharClassOf(static_cast<unsigned char>(value)));
    }
}

// Walks through all 256 bytes and checks that folding there and back returns to the start: 0x41
// folds to 0x61, which folds up to 0x41 again. An edit to one table without its counterpart in the
// other breaks this.
TEST(CharTables, CaseMappingsPairLettersOfOppositeCase) {
    for (unsigned byte = 0; byte <= 0xFF; ++byte) {
        SCOPED_TRACE(Hex(byte));
        unsigned char c = static_cast<unsigned char>(byte);
        uint8_t cls = CharClassOf(c);
        int lower = FoldLower(c);
        int upper = FoldUpper(c);
        // The range is asserted first because both values are cast to unsigned char below. Without
        // the check, a value such as 0x161 would be truncated to 0x61 and might pass by chance.
        ASSERT_GE(lower, 0);
        ASSERT_LE(lower, 0xFF);
        ASSERT_GE(upper, 0);
        ASSERT_LE(upper, 0xFF);
        EXPECT_FALSE((cls & kClassLower) && (cls & kClassUpper));
        if (cls & kClassUpper) {
            EXPECT_NE(lower, static_cast<int>(byte));
            EXPECT_TRUE(CharClassOf(static_cast<unsigned char>(lower)) & kClassLower);
            EXPECT_EQ(FoldUpper(static_cast<unsigned char>(lower)), static_cast<int>(byte));
            EXPECT_EQ(upper, static_cast<int>(byte));
        } else if (cls & kClassLower) {
            EXPECT_EQ(lower, static_cast<int>(byte));
            // Both bytes fold up to themselves, so the pairing check in the other branch would
            // fail on them: the byte found at upper would still be lower case.
            if (byte == 0x83 || byte == 0xDF) {
                EXPECT_EQ(upper, static_cast<int>(byte));
            } else {
                EXPECT_TRUE(CharClassOf(static_cast<unsigned char>(upper)) & kClassUpper);
                EXPECT_EQ(FoldLower(static_cast<unsigned char>(upper)), static_cast<int>(byte));
            }
        } else {
            // Bytes that are no letters must come through both foldings unchanged.
            EXPECT_EQ(lower, static_cast<int>(byte));
            EXPECT_EQ(upper, static_cast<int>(byte));
        }
    }
}

// Each bit is compared for being set and for being clear, so the loop also proves that no other
// byte, high ones included, carries the digit or hex digit bit. A decimal digit must have both.
TEST(CharTables, DigitsAndHexDigits) {
    for (unsigned byte = 0; byte <= 0xFF; ++byte) {
        SCOPED_TRACE(Hex(byte));
        uint8_t cls = CharClassOf(static_cast<unsigned char>(byte));
        bool digit = byte >= '0' && byte <= '9';
        bool hex = digit || (byte >= 'a' && byte <= 'f') || (byte >= 'A' && byte <= 'F');
        EXPECT_EQ((cls & kClassDigit) != 0, digit);
        EXPECT_EQ((cls & kClassHexDigit) != 0, hex);
    }
}

// --- Case-insensitive comparison -------------------------------------------------------

TEST(StrCaseCmp, FoldsWindows1252Letters) {
    struct Case {
        const char* name;
        const char* a;
        const char* b;
        int sign;
    };
    // The name is used only for the trace. The operands spell high bytes as escapes, so they do
    // not depend on how this source is encoded.
    const Case cases[] = {
        {"Ação / AÇÃO", "A\xE7\xE3o", "A\xC7\xC3O", 0},
        {"SÃO / são", "S\xC3O", "s\xE3o", 0},
        {"Œ / œ", "\x8C", "\x9C", 0},
        {"Š / š", "\x8A", "\x9A", 0},
        {"Ž / ž", "\x8E", "\x9E", 0},
        {"Ÿ / ÿ", "\x9F", "\xFF", 0},
        {"Ø / ø", "\xD8", "\xF8", 0},
        {"Þ / þ", "\xDE", "\xFE", 0},
        {"× / ÷", "\xD7", "\xF7", -1},
        {"ß / SS", "\xDF", "SS", 1},
        {"Á after z", "\xC1", "z", 1},
        {"abc / ABC", "abc", "ABC", 0},
        {"empty / empty", "", "", 0},
        {"empty / a", "", "a", -1},
        {"[ / { are not letters", "[", "{", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Sign(Str_CaseCmp(c.a, c.b)), c.sign);
        // Swapping the operands must negate the sign. A comparison that folds only one side, or
        // treats one side as signed, would fail here even where the first order passes.
        EXPECT_EQ(Sign(Str_CaseCmp(c.b, c.a)), -c.sign);
    }
}

TEST(StrCaseCmp, ReturnsDifferenceOfFoldedBytes) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Multiplication and division signs differ by 0xD7 - 0xF7 = -32, the same distance as many
    // letter pairs, yet must not fold together. Sharp s is compared as one byte: 0xDF against 's'
    // gives 223 - 115 = 108.
    const Case cases[] = {
        {"abc", "abcd", -'d'},             // terminator against 'd'
        {"abcd", "ABC", 'd'},
        {"\xD7", "\xF7", 0xD7 - 0xF7},     // × / ÷
        {"\xDF", "SS", 0xDF - 's'},        // ß / SS
        {"\xC1", "z", 0xE1 - 'z'},         // Á folds to á, above z
        {"xA", "xb", 'a' - 'b'},
        {"\x81", "\x8D", 0x81 - 0x8D},     // unfolded high bytes compare as unsigned
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        // Here the exact number is part of the contract: the first differing pair is folded to
        // lower case and subtracted as unsigned bytes. When one text ends first, its terminator
        // counts as 0, so "abcd" against "ABC" returns 'd', which is 100.
        EXPECT_EQ(Str_CaseCmp(c.a, c.b), c.expected);
    }
}

TEST(StrNCaseCmp, StopsAfterNBytesOrAtTheTerminator) {
    struct Case {
        const char* a;
        const char* b;
        size_t n;
        int expected;
    };
    // The limit decides whether a difference is seen. With n = 4 the two accented words are equal;
    // with n = 5 the terminator of the first meets '!' and gives -33. With n = 0 nothing is
    // compared, so even "abc" and "xyz" are equal, and a limit beyond both ends stops at the
    // common terminator.
    const Case cases[] = {
        {"abcX", "ABCY", 3, 0},
        {"abcX", "ABCY", 4, 'x' - 'y'},
        {"abc", "xyz", 0, 0},
        {"", "anything", 0, 0},
        {"ab", "AB", 10, 0},
        {"ab", "abc", 10, -'c'},
        {"A\xE7\xE3o", "A\xC7\xC3O!", 4, 0},
        {"A\xE7\xE3o", "A\xC7\xC3O!", 5, -'!'},
        {"\xD7", "\xF7", 1, 0xD7 - 0xF7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b + " n=" + std::to_string(c.n));
        EXPECT_EQ(Str_NCaseCmp(c.a, c.b, c.n), c.expected);
    }
}

// --- Copies and lengths ----------------------------------------------------------------

size_t g_lastRequest = 0;
// Takes the block from malloc and leaves its size in g_lastRequest, where the duplication test
// reads it.
void* RecordingHeap(size_t size) {
    g_lastRequest = size;
    return std::malloc(size);
}

TEST(StrDup, CopiesIntoABlockOfLengthPlusOne) {
    const char* texts[] = {"", "a", "S\xE3o Paulo", "a longer text with spaces\tand tabs"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // The function is installed only around the one call, so that requests made elsewhere do
        // not replace the recorded size before it is checked.
        SetHeapRequestFunction(RecordingHeap);
        char* copy = Str_Dup(text);
        SetHeapRequestFunction(nullptr);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, text);
        EXPECT_STREQ(copy, text);
        // The request must include the terminator: "S\xE3o Paulo" has 9 bytes and asks for 10, and
        // the empty string still asks for 1.
        EXPECT_EQ(g_lastRequest, std::strlen(text) + 1);
        // The copy belongs to the caller and is released through Mem_Free, not through free or
        // delete.
        Mem_Free(copy);
    }
}

TEST(StrCat, AppendsWithTerminatorAndReturnsDestination) {
    struct Case {
        const char* dst;
        const char* src;
        const char* expected;
    };
    const Case cases[] = {
        {"", "", ""},
        {"abc", "", "abc"},
        {"", "xyz", "xyz"},
        {"data-", "common/", "data-common/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dst) + " + " + c.src);
        char buffer[32];
        // The marker fill makes an overlong write visible, and it also means that the terminator
        // seen below was written by the copy or the append, not left there by chance.
        std::memset(buffer, '#', sizeof buffer);
        std::strcpy(buffer, c.dst);
        EXPECT_EQ(Str_Cat(buffer, c.src), buffer);
        EXPECT_STREQ(buffer, c.expected);
        // For "data-common/" the length is 12, the terminator sits at index 12, and index 13 must
        // still hold the marker.
        size_t length = std::strlen(c.expected);
        EXPECT_EQ(buffer[length + 1], '#');  // nothing written past the terminator
    }
}

TEST(StrLen, CountsBytesBeforeTheTerminator) {
    struct Case {
        const char* text;
        int length;
    };
    // The last literal has a zero byte in its middle, and counting stops there at 2 although more
    // bytes follow.
    const Case cases[] = {{"", 0}, {"a", 1}, {"A\xE7\xE3o", 4}, {"ab\0cd", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Str_Len(c.text), c.length);
    }
}

// --- Integer scanner -------------------------------------------------------------------

TEST(ScanInt, ReadsOneIntegerAndStopsAtTheFirstUnusedByte) {
    struct Case {
        const char* text;
        // Overflow wraps to 32 bits instead of clamping, and all digits are still consumed.
        // 4294967297 is 2^32 + 1 and gives 1; 99999999999 minus 23 times 2^32 gives 1215752191.
        int value;
        int consumed;
    };
    // The literal "\xA0" "5" is written in two pieces because a hex escape takes in every hex
    // digit that follows, so the 5 would otherwise become part of it.
    const Case cases[] = {
        {"  -42x", -42, 5},
        {"010", 8, 3},
        {"08", 0, 1},
        {"0X1f", 31, 4},
        {"0x1F", 1, 3},  // upper-case hex letters end the number
        {"abc", 0, 0},
        {"+", 0, 1},
        {"-  5", 0, 1},  // blanks are skipped only before the sign
        {"0xg", 0, 2},
        {"4294967297", 1, 10},
        {"", 0, 0},
        {"0", 0, 1},
        {"7", 7, 1},
        {"+17 ", 17, 3},
        {"\t\n\v\f\r 9", 9, 7},
        {"\xA0" "5", 0, 0},  // no-break space is not white space
        {"12\xE9", 12, 2},   // a byte above 0x7F ends the number
        {"0777", 511, 4},
        {"0xff", 255, 4},
        {"-0x10", -16, 5},
        {"0x", 0, 2},
        {"+-5", 0, 1},
        {"ff", 0, 0},
        {"123abc", 123, 3},
        {"2147483647", INT_MAX, 10},
        {"2147483648", INT_MIN, 10},
        {"-2147483648", INT_MIN, 11},
        {"-4294967297", -1, 11},
        {"99999999999", 1215752191, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // No row expects 12345, so a scan that finds no number and leaves the variable alone would
        // be noticed: "abc" must store 0.
        int value = 12345;
        const char* end = Scan_Int(c.text, &value);
        EXPECT_EQ(value, c.value);
        // The returned pointer is where a caller would go on reading, so its distance from the
        // start is checked as strictly as the value.
        EXPECT_EQ(end - c.text, c.consumed);
    }
}

// --- Binary search over records --------------------------------------------------------

struct CodeRecord {
    // The code stands at offset 0, and with the 14 payload bytes fills the record without padding.
    uint16_t code;
    uint8_t payload[14];
};
// The searches pass a literal 16 as the record size, so a change in the layout must stop the build
// here rather than make them step wrongly.
static_assert(sizeof(CodeRecord) == 16, "records of 16 bytes");

int g_compareCalls = 0;
// The key is a bare uint16_t and the second argument is a whole record, so the two parameters
// cannot be exchanged freely. Both codes are widened to int before subtracting, which keeps the
// difference within -65535 to 65535 with the right sign.
int CompareCode(const void* key, const void* record) {
    ++g_compareCalls;
    uint16_t a = *static_cast<const uint16_t*>(key);
    uint16_t b = static_cast<const CodeRecord*>(record)->code;
    return static_cast<int>(a) - static_cast<int>(b);
}

// Builds 73 records in ascending order, from 0x100 up to 0x1D8 (256 + 3 * 72 = 472). The step of 3
// leaves two unused codes between neighbours for the tests of missing keys.
std::vector<CodeRecord> SortedCodes() {
    std::vector<CodeRecord> records(73);
    for (int i = 0; i < 73; ++i) {
        records[i].code = static_cast<uint16_t>(0x100 + 3 * i);
        // Payload bytes that would look like codes if the stride were wrong.
        std::memset(records[i].payload, 0xA5, sizeof records[i].payload);
    }
    return records;
}

TEST(SearchRecordIndex, FindsRecordsAndRejectsMissingKeys) {
    const std::vector<CodeRecord> records = SortedCodes();
    struct Case {
        const char* name;
        uint16_t key;
        int index;
    };
    // Missing keys are tried below, above and between the records. The last row is 256 + 213 + 2 =
    // 471, which lies between 469 at index 71 and 472 at index 72.
    const Case cases[] = {
        {"first", 0x100, 0},
        {"last", 0x100 + 3 * 72, 72},
        {"middle", 0x100 + 3 * 36, 36},
        {"second", 0x103, 1},
        {"second to last", 0x100 + 3 * 71, 71},
        {"below the first", 0x0FF, -1},
        {"zero", 0, -1},
        {"above the last", 0x100 + 3 * 72 + 1, -1},
        {"between two records", 0x101, -1},
        {"between the last two", 0x100 + 3 * 71 + 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Search_Record_Index(&c.key, records.data(), 73, 16, CompareCode), c.index);
    }
}

// Mistakes at the bounds of a binary search often show only at certain lengths, so each count from
// 1 to 73 is tried with each index inside it. Length 0 has its own test.
TEST(SearchRecordIndex, FindsEveryRecordOfEveryLength) {
    const std::vector<CodeRecord> records = SortedCodes();
    for (int count = 1; count <= 73; ++count) {
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE("count " + std::to_string(count) + " index " + std::to_string(i));
            EXPECT_EQ(Search_Record_Index(&records[i].code, records.data(), count, 16, CompareCode), i);
        }
        // A key present in the table but beyond count is not found.
        if (count < 73) {
            // This record lies directly behind the searched range, so a search that looks one
            // record too far would find it and return count instead of -1.
            EXPECT_EQ(Search_Record_Index(&records[count].code, records.data(), count, 16, CompareCode), -1);
        }
    }
}

TEST(SearchRecordIndex, EmptyRangeNeverCallsTheComparator) {
    const std::vector<CodeRecord> records = SortedCodes();
    // The key equals the first record's code, so a search that looked at even one record would
    // report a match at index 0.
    uint16_t key = records[0].code;
    // The other searches in this suite also increment the counter, so it has to start from zero
    // here.
    g_compareCalls = 0;
    EXPECT_EQ(Search_Record_Index(&key, records.data(), 0, 16, CompareCode), -1);
    EXPECT_EQ(g_compareCalls, 0);
}

// --- Element copy with byte order -------------------------------------------------------

class ByteOrderFlagGuard {
public:
    // The old flag is saved in the initialiser list, before the body overwrites it. The destructor
    // puts it back when the scope ends, also when a failed assertion leaves the test early, so one
    // row cannot affect the next.
    explicit ByteOrderFlagGuard(int32_t value) : saved_(ByteOrderFlag) { ByteOrderFlag = value; }
    ~ByteOrderFlagGuard() { ByteOrderFlag = saved_; }

private:
    int32_t saved_;
};

// The bytes rise by one, so no two are equal up to n = 256 and a wrong order cannot go unnoticed.
// The longest use is 12 * 5 = 60 bytes, ending at 0x4B, well clear of the 0xEE marker.
std::vector<uint8_t> Bytes(int n) {
    std::vector<uint8_t> bytes(n);
    for (int i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(0x10 + i);
    return bytes;
}

// The expected result of a copy: each element reversed or kept as it is.
std::vector<uint8_t> Expected(const std::vector<uint8_t>& src, int size, bool reverse) {
    // Starting from a copy covers the case without reversal. The loop then reads from src and not
    // from out, so it never picks up bytes already replaced: with size 2, 10 11 12 13 becomes 11
    // 10 13 12.
    std::vector<uint8_t> out = src;
    if (reverse)
        for (size_t e = 0; e + size <= out.size(); e += size)
            for (int b = 0; b < size; ++b) out[e + b] = src[e + size - 1 - b];
    return out;
}

TEST(CopyByteOrder, ReversesEvenElementsUpTo8BytesWhenTheFlagIsSet) {
    struct Case {
        int32_t flag;
        int size;
        bool reversed;
    };
    // A flag of -1 reverses like 1, so the value counts as set when it is not zero. Sizes 10 and
    // 12 are even but above 8, and 1 and 3 are odd; these stay in order even with the flag set.
    const Case cases[] = {
        {1, 1, false}, {1, 2, true},  {1, 3, false}, {1, 4, true},  {1, 6, true},
        {1, 8, true},  {1, 12, false}, {1, 10, false}, {-1, 4, true},
        {0, 1, false}, {0, 2, false}, {0, 4, false}, {0, 8, false}, {0, 12, false},
    };
    const int count = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE("flag " + std::to_string(c.flag) + " size " + std::to_string(c.size));
        ByteOrderFlagGuard guard(c.flag);
        const std::vector<uint8_t> src = Bytes(c.size * count);
        const std::vector<uint8_t> expected = Expected(src, c.size, c.reversed);

        // Four marker bytes follow the room for the elements, and the loop below checks that none
        // of them was touched.
        std::vector<uint8_t> dst(src.size() + 4, 0xEE);
        EXPECT_EQ(Copy_Byte_Order(dst.data(), src.data(), c.size, count), 1);
        EXPECT_EQ(std::vector<uint8_t>(dst.begin(), dst.begin() + src.size()), expected);
        for (size_t i = src.size(); i < dst.size(); ++i) EXPECT_EQ(dst[i], 0xEE);

        // Source and destination are the same here. A reversal that wrote each byte straight
        // across would overwrite the half it still has to read.
        std::vector<uint8_t> inPlace = src;
        EXPECT_EQ(Copy_Byte_Order(inPlace.data(), inPlace.data(), c.size, count), 1);
        EXPECT_EQ(inPlace, expected);
    }
}

TEST(CopyByteOrder, PlainMoveAllowsOverlap) {
    struct Case {
        int32_t flag;
        int size;
        int shift;  // destination offset from the source, in bytes
    };
    // Only combinations without reversal are used, so the result must equal a memmove. Positive
    // and negative shifts make the destination overlap the source from either side, which a copy
    // in one fixed direction would not survive.
    const Case cases[] = {{0, 4, 2}, {0, 4, -2}, {0, 1, 3}, {1, 3, 1}, {1, 12, -5}};
    for (const auto& c : cases) {
        SCOPED_TRACE("flag " + std::to_string(c.flag) + " size " + std::to_string(c.size) + " shift " +
                     std::to_string(c.shift));
        ByteOrderFlagGuard guard(c.flag);
        const int count = 4;
        const int bytes = c.size * count;
        // The data starts at index 8 with 8 spare bytes behind it, so shifts from -5 to 3 stay
        // inside the buffer.
        std::vector<uint8_t> buffer(bytes + 16, 0);
        for (int i = 0; i < bytes; ++i) buffer[8 + i] = static_cast<uint8_t>(0x40 + i);
        std::vector<uint8_t> expected = buffer;
        // The reference result is computed before the call, while buffer still holds the original
        // bytes. Comparing whole buffers also exposes stray writes outside the moved range.
        std::memmove(expected.data() + 8 + c.shift, buffer.data() + 8, bytes);
        EXPECT_EQ(Copy_Byte_Order(buffer.data() + 8 + c.shift, buffer.data() + 8, c.size, count), 1);
        EXPECT_EQ(buffer, expected);
    }
}

// --- Bounded formatting -----------------------------------------------------------------

TEST(StrFormat, ReportsWhetherTheTextFitted) {
    struct Case {
        // The size includes the terminator. Nine characters need 10 bytes, so size 10 fits, while
        // size 9 stores the first 8 and reports false.
        size_t size;
        bool fits;
        const char* stored;
    };
    // The formatted text is "data-12/x" (9 bytes).
    const Case cases[] = {
        {32, true, "data-12/x"},
        {10, true, "data-12/x"},
        {9, false, "data-12/"},
        {5, false, "data"},
        {1, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // Forty bytes leave room for the marker check at index c.size, which is at most 32.
        char buffer[40];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(Str_Format(buffer, c.size, "%s-%d/%c", "data", 12, 'x'), c.fits);
        EXPECT_STREQ(buffer, c.stored);
        EXPECT_EQ(buffer[c.size], '#');  // nothing written past size
    }
}

TEST(StrFormat, SizeZeroWritesNothing) {
    char buffer[4] = {'#', '#', '#', '#'};
    // With no room even for a terminator, the call reports failure and leaves the buffer alone.
    // One byte is enough for an empty text, as the next call shows.
    EXPECT_FALSE(Str_Format(buffer, 0, "%s", "abc"));
    EXPECT_EQ(buffer[0], '#');
    EXPECT_TRUE(Str_Format(buffer, 1, "%s", ""));
    EXPECT_EQ(buffer[0], '\0');
}

TEST(StrCopy, ReportsWhetherTheTextFitted) {
    struct Case {
        const char* src;
        size_t size;
        bool fits;
        const char* stored;
    };
    // The rule is the same as for Str_Format: "abcde" fills 6 bytes exactly, and "abcdef" is cut
    // to "abcde" and reported as not fitting. A cut text is still terminated.
    const Case cases[] = {
        {"rb+", 6, true, "rb+"},  {"abcde", 6, true, "abcde"}, {"abcdef", 6, false, "abcde"},
        {"abcdef", 2, false, "a"}, {"abc", 1, false, ""},       {"", 1, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.src) + " size " + std::to_string(c.size));
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(Str_Copy(buffer, c.size, c.src), c.fits);
        EXPECT_STREQ(buffer, c.stored);
        EXPECT_EQ(buffer[c.size], '#');
    }
    // A size of zero must not store even the terminator, so the marker has to survive.
    char untouched[2] = {'#', '#'};
    EXPECT_FALSE(Str_Copy(untouched, 0, "x"));
    EXPECT_EQ(untouched[0], '#');
}

}  // namespace
