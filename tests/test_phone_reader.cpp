// Telephone numbers in running text: the groupings that are read as telephone
// numbers, with and without a context word before them, service prefixes read as
// numbers, the "+" of international numbers, extension words and the limits.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "english_support.h"
#include "tpp/readers/phone_reader.h"
#include "tpp/recogniser_chain.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"
#include "tpp_test_support.h"

namespace {

using qxtest::Tpp;
using qxtest::Words;

// The offset is not zero, so a reader that stored positions relative to its own text would fail
// the checks on start and end.
constexpr int32_t kOffset = 20;

struct ReadCase {
    const char* text;
    const char* before;  // the last token of the list before the number, or nullptr
    int consumed;        // -1: not a telephone number
    const char* words;
};

// Runs one case on a fresh structure: it appends the context word if there is one, calls the
// reader, then compares the return value, the words and the position of each new token. A refusal
// must also leave the list as it was.
void CheckRead(const ReadCase& c) {
    SCOPED_TRACE(std::string(c.text) + (c.before ? std::string(" after ") + c.before : std::string()));
    Tpp tpp(CreateTppStruct());
    ASSERT_TRUE(tpp);
    if (c.before) {
        ASSERT_EQ(AppendToken(tpp.get(), c.before, 0, 5, kTokenClassPlainWord), kAppendOk);
    }
    // Taken after the context word is appended, so the comparisons below cover only the tokens
    // that the reader adds.
    const int first = tpp->tokenCount;
    TokenSpan span{};
    ASSERT_EQ(ReadPhoneNumber(tpp.get(), &span, c.text, kOffset), c.consumed);
    if (c.consumed < 0) {
        EXPECT_EQ(tpp->tokenCount, first);
        return;
    }
    EXPECT_EQ(Words(*tpp, first), c.words);
    for (int i = first; i < tpp->tokenCount; ++i) {
        EXPECT_EQ(tpp->tokens[i].classCode, kTokenClassTelephone);
        EXPECT_EQ(tpp->tokens[i].start, kOffset);
        // All words of one number carry the span of the whole expression, not of their own digit.
        // For "5555-1234" each of the eight tokens runs from 20 to 29.
        EXPECT_EQ(tpp->tokens[i].end, kOffset + c.consumed);
    }
}

const char* const kDigits5555 = "cinco cinco cinco cinco um dois tr\xEAs quatro";

TEST(ReadPhoneNumber, GroupingsReadDigitByDigit) {
    // The cases keep only a pointer into this string, so it has to stay alive and unchanged until
    // the loop has ended.
    const std::string area = std::string("um um ") + kDigits5555;
    // The consumed length takes in brackets and separators but not a closing full stop: "(11)
    // 5555-1234" gives 14, while "5555-1234." gives 9. With no context word, seven digits as
    // "555-1234" are refused, yet "12 34 56 7" is accepted.
    const ReadCase cases[] = {
        {"5555-1234", nullptr, 9, kDigits5555},
        {"5555-1234.", nullptr, 9, kDigits5555},
        {"555-1234", nullptr, -1, ""},
        {"(11) 5555-1234", nullptr, 14, area.c_str()},
        {"(11)5555-1234", nullptr, 13, area.c_str()},
        {"11 5555-1234", nullptr, 12, area.c_str()},
        {"11.5555.1234", nullptr, 12, area.c_str()},
        {"1 234 5678", nullptr, 10, "um dois tr\xEAs quatro cinco seis sete oito"},
        {"12 34 56 7", nullptr, 10, "um dois tr\xEAs quatro cinco seis sete"},
        {"1234 5678 90123", nullptr, 15,
         "um dois tr\xEAs quatro cinco seis sete oito nove zero um dois tr\xEAs"},
        {"0800 123 4567", nullptr, 13, "zero oito zero zero um dois tr\xEAs quatro cinco seis sete"},
    };
    for (const ReadCase& c : cases) CheckRead(c);
}

TEST(ReadPhoneNumber, ServicePrefixesReadAsNumbers) {
    // Only the group that equals a prefix is read as a number, wherever it stands: in "1234 808
    // 5678" the middle group becomes "oitocentos e oito" and its neighbours stay single digits.
    const ReadCase cases[] = {
        {"21 2222 3333", nullptr, 12, "vinte e um dois dois dois dois tr\xEAs tr\xEAs tr\xEAs tr\xEAs"},
        {"800 555 1234", nullptr, 12, "oitocentos cinco cinco cinco um dois tr\xEAs quatro"},
        {"1234 808 5678", nullptr, 13, "um dois tr\xEAs quatro oitocentos e oito cinco seis sete oito"},
        // Only the exact bytes of a prefix count.
        {"0800 555 1234", nullptr, 13, "zero oito zero zero cinco cinco cinco um dois tr\xEAs quatro"},
    };
    for (const ReadCase& c : cases) CheckRead(c);
}

TEST(ReadPhoneNumber, ContextWordAllowsShorterGroupings) {
    // The same digits appear with and without a word before them, so each pair isolates the effect
    // of the context. The word matches in either case, accented letters included, and it does not
    // rescue a number as short as "555".
    const ReadCase cases[] = {
        {"55551234", nullptr, -1, ""},
        {"55551234", "tel", 8, "cinco cinco cinco cinco um dois tr\xEAs quatro"},
        {"55551234", "TEL", 8, "cinco cinco cinco cinco um dois tr\xEAs quatro"},
        {"55551234", "telem\xF3vel", 8, "cinco cinco cinco cinco um dois tr\xEAs quatro"},
        {"55551234", "TELEM\xD3VEL", 8, "cinco cinco cinco cinco um dois tr\xEAs quatro"},
        {"55551234", "casa", -1, ""},
        {"555", "ligue", -1, ""},
        {"12 34 56", nullptr, -1, ""},
        {"12 34 56", "fax", 8, "um dois tr\xEAs quatro cinco seis"},
        // Two groups need eight digits whatever stands before them.
        {"555-1234", "telefone", -1, ""},
        // A thousands grouping is never a telephone number.
        {"1 234 567", nullptr, -1, ""},
        {"1 234 567", "tel", -1, ""},
        // 1234 5678/9 belongs to another expression unless a context word says so.
        {"1234 5678/9", nullptr, -1, ""},
        {"1234 5678/9", "tel", 9, "um dois tr\xEAs quatro cinco seis sete oito"},
        {"1234-5678/9", nullptr, 9, "um dois tr\xEAs quatro cinco seis sete oito"},
    };
    for (const ReadCase& c : cases) CheckRead(c);
}

TEST(ReadPhoneNumber, InternationalNumbers) {
    const std::string brazil = std::string("mais cinco cinco um um ") + kDigits5555;
    // The sign is spoken as "mais" and counted in the length, so "+5 1234" gives 7. Six groups are
    // still accepted after it, while five digits directly behind the sign are refused.
    const ReadCase cases[] = {
        {"+55 11 5555-1234", nullptr, 16, brazil.c_str()},
        {"+5 1234", nullptr, 7, "mais cinco um dois tr\xEAs quatro"},
        {"+12345 1234", nullptr, -1, ""},
        {"+55 21 2222 3333 44 55", nullptr, -1, ""},
        {"+1 2 3 4 5 6", nullptr, 12, "mais um dois tr\xEAs quatro cinco seis"},
        // Seven groups are too many for an international number as well.
        {"+1 2 3 4 5 6 7", nullptr, -1, ""},
        {"+1 2 3 4 5 6 7", "tel", -1, ""},
        // More groups than the reader has room for.
        {"1 2 3 4 5 6 7 8", "tel", -1, ""},
    };
    for (const ReadCase& c : cases) CheckRead(c);
}

TEST(ReadPhoneNumber, RefusedShapes) {
    // A context word does not help five single digits or one run of 14 digits. A hyphen with
    // blanks around it does not join two groups, and a number cannot begin with a hyphen.
    const ReadCase cases[] = {
        {"1234 56 78", nullptr, -1, ""},
        {"12345 12 34", nullptr, -1, ""},
        {"5555 - 1234", nullptr, -1, ""},
        {"1 2 3 4 5", nullptr, -1, ""},
        {"1 2 3 4 5", "tel", -1, ""},
        {"12345678901234", "tel", -1, ""},
        {"(abc)", nullptr, -1, ""},
        {"casa", nullptr, -1, ""},
        {"-5555", nullptr, -1, ""},
    };
    for (const ReadCase& c : cases) CheckRead(c);
}

TEST(ReadPhoneNumber, ExtensionWordEndsTheNumber) {
    const std::string ramal = std::string(kDigits5555) + " ramal";
    // The length ends after the extension word: nine characters, a blank and "ext" make 13, and
    // the dot makes 14. One blank, a no-break blank or nothing may stand before the word. With two
    // blanks, a capital or a longer word such as "extra", the number is still read but ends at 9.
    // The literal with \xA0 is split because the e of "ext" would otherwise be taken as another
    // hex digit.
    const ReadCase cases[] = {
        // The digits of the extension are left to the next reader.
        {"5555-1234 ext 5", nullptr, 13, ramal.c_str()},
        {"5555-1234 ext. 5", nullptr, 14, ramal.c_str()},
        {"5555-1234ext", nullptr, 12, ramal.c_str()},
        {"5555-1234 extension 21", nullptr, 19, ramal.c_str()},
        {"5555-1234\xA0" "ext", nullptr, 13, ramal.c_str()},
        {"5555-1234 ramal 5", nullptr, 9, kDigits5555},
        {"5555-1234 Ext 5", nullptr, 9, kDigits5555},
        {"5555-1234 extra", nullptr, 9, kDigits5555},
        {"5555-1234  ext", nullptr, 9, kDigits5555},
    };
    for (const ReadCase& c : cases) CheckRead(c);
}

TEST(ReadPhoneNumber, FullListStops) {
    // The number needs eight tokens. A full list has no room for the first, and with three places
    // left the list fills in the middle of the number; both must end the same way.
    for (const int filled : {kTppTokenCapacity, kTppTokenCapacity - 3}) {
        SCOPED_TRACE(filled);
        Tpp tpp(CreateTppStruct());
        for (int i = 0; i < filled; ++i) ASSERT_EQ(AppendToken(tpp.get(), "x", 0, 1, kTokenClassPlainWord), kAppendOk);
        TokenSpan span{};
        EXPECT_EQ(ReadPhoneNumber(tpp.get(), &span, "5555-1234", 0), kRecogniserStop);
        // The overflow is recorded in the structure as well as returned, so it can still be seen
        // after the call.
        EXPECT_EQ(tpp->tokenOverflow, 1);
    }
}

TEST(PhoneChain, ContextWordAndExtensionInRunningText) {
    qxtest::PronunciationData data;
    // The chain test needs the pronunciation data, so it ends here if the data did not load.
    ASSERT_TRUE(data.loaded());
    Tpp tpp(CreateTppStruct());
    const char* text = "Disque 55551234 ou 5555-1234 ext 5, nunca 55551234.";
    // The text holds the same eight digits twice without a separator. After "Disque" they are a
    // telephone number, after "nunca" they are not.
    ASSERT_EQ(ProcessTppText(text, tpp.get(), 0, 0), 1);
    EXPECT_EQ(tpp->consumedLength, static_cast<int32_t>(std::strlen(text)));
    std::vector<std::string> words;
    for (int i = 0; i < tpp->tokenCount; ++i) words.push_back(tpp->tokens[i].text);
    const std::vector<std::string> expected = {
        "Disque", "cinco", "cinco", "cinco", "cinco", "um",     "dois",  "tr\xEAs", "quatro",
        "ou",     "cinco", "cinco", "cinco", "cinco", "um",     "dois",  "tr\xEAs", "quatro",
        "ramal",  "cinco", "nunca", "cinquenta"};
    // More words follow "cinquenta", so only the beginning of the list is compared. The assertion
    // keeps the range below, and the fixed indexes after it, inside the list.
    ASSERT_GE(words.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(words.begin(), words.begin() + static_cast<long>(expected.size())), expected);
    // The number after "ext" is its own expression; the number after "nunca" is no
    // telephone number.
    EXPECT_EQ(tpp->tokens[18].classCode, kTokenClassTelephone);
    // Token 0 is "Disque", 1 to 8 are the first number, 9 is "ou", 10 to 17 are the second number
    // and 18 is "ramal". That makes 19 the digit after "ext" and 21 the first word after "nunca".
    EXPECT_NE(tpp->tokens[19].classCode, kTokenClassTelephone);
    EXPECT_NE(tpp->tokens[21].classCode, kTokenClassTelephone);
}

TEST(NormReadAsPhoneGroups, Decisions) {
    struct Case {
        std::vector<const char*> groups;
        int international;
        int context;
        int expected;
    };
    // Neighbouring rows change one input to show where the answer turns. A single group of four
    // digits needs a context word and three digits fail even with one; four groups of four digits
    // also need it, while "12 34 5 6" does not.
    const Case cases[] = {
        {{"12"}, 1, 1, 0},
        {{"123"}, 0, 1, 0},
        {{"1234"}, 0, 0, 0},
        {{"1234"}, 0, 1, 1},
        {{"123", "456"}, 1, 1, 0},
        {{"1", "2", "3", "4", "5", "6", "7"}, 1, 1, 0},
        {{"1", "2", "3", "4", "5", "6"}, 1, 0, 1},
        {{"55", "1234"}, 1, 0, 1},
        {{"1234", "12", "3456"}, 0, 1, 0},
        {{"1234", "1234", "1234", "12", "12"}, 0, 1, 0},
        {{"123456", "1234", "1234"}, 0, 0, 1},
        {{"1234567", "12345", "12345"}, 0, 0, 0},
        {{"1234567", "12345", "12345"}, 0, 1, 1},
        {{"1234", "5678", "1234", "5678"}, 0, 0, 0},
        {{"1234", "5678", "1234", "5678"}, 0, 1, 1},
        {{"12", "34", "5", "6"}, 0, 0, 1},
        {{"1234", "567"}, 0, 1, 0},
        {{"1234", "5678"}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const char* g : c.groups) trace += std::string(g) + " ";
        SCOPED_TRACE(trace + (c.international ? "+" : "") + (c.context ? "ctx" : ""));
        // The last argument is a blank in all rows, so the answers depend only on the groups, the
        // sign and the context.
        EXPECT_EQ(NormReadAsPhoneGroups(static_cast<int>(c.groups.size()), c.groups.data(), c.international,
                                        c.context, ' '),
                  c.expected);
    }
}

TEST(NormPhoneGroupLength, ServicePrefixesAsNumbers) {
    struct Case {
        const char* group;
        int mode;
    };
    const Case cases[] = {{"21", kPhoneGroupAsNumber},  {"800", kPhoneGroupAsNumber}, {"808", kPhoneGroupAsNumber},
                          {"0800", kPhoneGroupAsDigits}, {"2", kPhoneGroupAsDigits},  {"8000", kPhoneGroupAsDigits},
                          {"", kPhoneGroupAsDigits}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        int mode = 0;
        // The function answers in two ways: it returns the length of the group, 0 for an empty
        // one, and writes the reading mode through the pointer. "0800" and "8000" contain a prefix
        // but do not equal one, so they stay digits.
        EXPECT_EQ(NormPhoneGroupLength(c.group, 5, &mode), static_cast<int>(std::strlen(c.group)));
        EXPECT_EQ(mode, c.mode);
    }
    // Looping over the table itself means that a prefix added there is covered without a new case.
    for (const char* prefix : PhoneServicePrefixes) {
        int mode = 0;
        NormPhoneGroupLength(prefix, 0, &mode);
        EXPECT_EQ(mode, kPhoneGroupAsNumber) << prefix;
    }
}

TEST(NormExtensionWord, OnlyTheExactWords) {
    struct Case {
        const char* word;
        const char* out;
    };
    const Case cases[] = {{"ext", "ramal "},   {"ext.", "ramal "}, {"extension", "ramal "},
                          {"Ext", "antes"},    {"EXT", "antes"},   {"ramal", "antes"},
                          {"extensions", "antes"}, {"", "antes"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // The buffer starts with a known text, so an unchanged "antes" proves that nothing was
        // written for a word that does not match. The return value is 1 either way and cannot tell
        // the two outcomes apart; a caller has to look at the buffer.
        char out[16] = "antes";
        EXPECT_EQ(NormExtensionWord(c.word, out), 1);
        EXPECT_STREQ(out, c.out);
    }
}

}  // namespace
