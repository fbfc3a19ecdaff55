// The one writer of in-band say-as blocks.
#include "markup/sayas/say_as_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Checks the writer of say-as blocks: an opening tag chosen by type, an optional pause between two
// 0x0F bytes, the body and the closing tag. Write calls it on a filled buffer and reports the
// result, the text and whether any byte changed. The tests use this to compare whole blocks and to
// show that a refusal leaves no partial output.
struct Written {
    int result;
    std::string text;
    bool untouched;  // the area still holds its fill
};

Written Write(SayAsType type, const char* pause, const std::string& body, size_t area) {
    // Four bytes more than the writer is told about, so a write just past the area shows up as a
    // changed fill byte.
    std::vector<char> out(area + 4, '\x55');
    const int result = WriteSayAsBlock(out.data(), area, type, pause, body.data(), body.size());
    bool untouched = true;
    for (char c : out) untouched = untouched && c == '\x55';
    // Nothing past the area, whatever the result.
    for (size_t i = area; i < out.size(); ++i) EXPECT_EQ(out[i], '\x55');
    // The text is read only on success: a refused area is all fill without a NUL, and building a
    // string from it would run past the buffer.
    return {result, result >= 0 ? std::string(out.data()) : std::string(), untouched};
}

TEST(SayAsBlock, Layout) {
    struct Case {
        SayAsType type;
        const char* pause;
        std::string body;
        std::string block;
    };
    // A null and an empty pause both leave out the pause field, while "0" is written like any
    // other value. 65535 is the largest pause accepted. Body bytes such as 0xFF and 0x01 pass
    // through unchanged.
    const Case cases[] = {
        {SayAsType::kDate, "300", "05 12 2010", "<say-as type=date>\x0F" "300\x0F" "05 12 2010</say-as>"},
        {SayAsType::kDate, "0", "N N 2010", "<say-as type=date>\x0F" "0\x0F" "N N 2010</say-as>"},
        {SayAsType::kDate, "", "05 12 2010", "<say-as type=date>05 12 2010</say-as>"},
        {SayAsType::kTime, nullptr, "10 30 N P", "<say-as type=time>10 30 N P</say-as>"},
        {SayAsType::kTelephone, "65535", "1 800", "<say-as type=tel>\x0F" "65535\x0F" "1 800</say-as>"},
        {SayAsType::kPhoneme, nullptr, "ab\xFF\x01\x4B", "<say-as type=phoneme>ab\xFF\x01\x4B</say-as>"},
        {SayAsType::kCardinal, nullptr, "1234567,89", "<say-as type=num:c>1234567,89</say-as>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        const Written w = Write(c.type, c.pause, c.body, 1536);
        // The result is the block length without its terminating NUL.
        EXPECT_EQ(w.result, static_cast<int>(c.block.size()));
        EXPECT_EQ(w.text, c.block);
    }
}

TEST(SayAsBlock, RefusalsWriteNothing) {
    struct Case {
        const char* what;
        const char* pause;
        std::string body;
    };
    // The twenty-digit pause exceeds even 64 bits, so it must not wrap round to an accepted value.
    // The NUL body needs its explicit length 3, or the string would end after "a".
    const Case cases[] = {
        {"pause above the limit", "65536", "12"},
        {"long pause", "99999999999999999999", "12"},
        {"signed pause", "-1", "12"},
        {"pause with a blank", "3 0", "12"},
        {"empty body", "", ""},
        {"NUL in the body", "", std::string("a\0b", 3)},
        {"closing in the body", "", "a</say-as>b"},
        {"closing at the end of the body", "", "ab</say-as>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Written w = Write(SayAsType::kCharacters, c.pause, c.body, 1536);
        EXPECT_EQ(w.result, -1);
        EXPECT_TRUE(w.untouched);
    }
    // A body that only resembles the closing is kept.
    EXPECT_EQ(Write(SayAsType::kCharacters, "", "a</say-asb", 1536).text, "<say-as type=cha>a</say-asb</say-as>");
}

TEST(SayAsBlock, FitsTheAreaWithItsNul) {
    const std::string block = "<say-as type=cha>\x0F" "7\x0F" "abc</say-as>";
    // The block is 17 + 3 + 3 + 9 = 32 bytes, so an area of 33 just holds it with its NUL and 32
    // is refused.
    EXPECT_EQ(Write(SayAsType::kCharacters, "7", "abc", block.size() + 1).text, block);
    const Written shortArea = Write(SayAsType::kCharacters, "7", "abc", block.size());
    EXPECT_EQ(shortArea.result, -1);
    EXPECT_TRUE(shortArea.untouched);
    EXPECT_EQ(Write(SayAsType::kCharacters, "", "abc", 0).result, -1);
}

TEST(SayAsBlock, TypeStrings) {
    for (int i = 0; i < kSayAsTypeCount; ++i) {
        const std::string s = SayAsTypeStrings[i];
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(s.rfind("<say-as type=", 0), 0u) << s;
        EXPECT_EQ(s.back(), '>');
        // The order is the order of the expansion handlers, which is alphabetical.
        if (i > 0) {
            // Strictly less, so two equal strings fail as well as a wrong order.
            EXPECT_LT(std::strcmp(SayAsTypeStrings[i - 1], SayAsTypeStrings[i]), 0);
        }
    }
}

}  // namespace
