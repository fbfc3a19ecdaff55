// English numbers in Portuguese text: the cardinal and ordinal writers, the two
// context tests, and the reader that turns "the 22nd", "20th Century", "7-Eleven"
// and a digit after "CO" into English tokens.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "number_words_support.h"
#include "tpp/numbers/english_numbers.h"
#include "tpp/numbers/number_reader.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

namespace {

// Exercises the conversion of digits to English words at two levels. The writers share one
// signature and append to a work text of kWorkTextSize bytes, returning 1 when done, 0 when the
// words do not fit and -1 when the digits are refused. The reader and context tests run against a
// TPP token list, because the token before the numeral decides whether "1st" or "5" is read in
// English. The order there is fixed: BeginTppCall empties the list, AppendToken plants the
// context, then the reader appends its words and returns the bytes it took, 0 for none.
struct TppDeleter {
    void operator()(TPP* tpp) const { FreeTppStruct(tpp); }
};
using Tpp = std::unique_ptr<TPP, TppDeleter>;

// Gives the writer an empty work text, so the returned string holds that writer's words and
// nothing else. The status goes out through the pointer because a case checks both.
std::string Write(int (*writer)(char*, const char*), const char* digits, int* result) {
    char work[kWorkTextSize] = "";
    *result = writer(work, digits);
    return work;
}

TEST(EnglishNumberWriters, CardinalsUpToFifteenDigits) {
    struct Case {
        const char* digits;
        int result;
        const char* words;
    };
    // Digits are read in groups of three from the right, and a group of zeros stays silent:
    // "2000001" splits into 2, 000 and 001 and gives "two million one". No "and" or hyphen is
    // written. Fifteen digits fill five groups, up to trillion.
    const Case cases[] = {
        {"0", 1, "zero"},
        {"000", 1, "zero"},
        {"7", 1, "seven"},
        {"007", 1, "seven"},
        {"10", 1, "ten"},
        {"13", 1, "thirteen"},
        {"20", 1, "twenty"},
        {"45", 1, "forty five"},
        {"99", 1, "ninety nine"},
        {"100", 1, "one hundred"},
        {"101", 1, "one hundred one"},
        {"110", 1, "one hundred ten"},
        {"1001", 1, "one thousand one"},
        {"12345", 1, "twelve thousand three hundred forty five"},
        {"1000000", 1, "one million"},
        {"2000001", 1, "two million one"},
        {"1000000000", 1, "one billion"},
        {"1000000000000", 1, "one trillion"},
        {"999999999999999", 1,
         "nine hundred ninety nine trillion nine hundred ninety nine billion nine hundred ninety nine million "
         "nine hundred ninety nine thousand nine hundred ninety nine"},
        // Bytes that are no digits are dropped.
        {"1 000", 1, "one thousand"},
        {"7-", 1, "seven"},
        // Refused, nothing written.
        {"", -1, ""},
        {"1.5", -1, ""},
        {"abc", -1, ""},
        {"1234567890123456", -1, ""},
        {"12345678901234 5", -1, ""},  // 15 digits in 16 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        int result = 0;
        // The writer runs inside this check, so the comparison of result has to come after it.
        EXPECT_EQ(Write(EnglishNumberToWords, c.digits, &result), c.words);
        EXPECT_EQ(result, c.result);
    }
}

TEST(EnglishNumberWriters, OrdinalsTakeTheOrdinalFormOfTheirLastWord) {
    struct Case {
        const char* digits;
        int result;
        const char* words;
    };
    // Only the last word written turns ordinal. If the lower groups are zero that word is the
    // scale: "1001000" splits into 1, 001 and 000 and ends in "thousandth", while "1100" ends its
    // last group in "hundredth". Empty input returns 1 here, where the cardinal writer returns -1.
    const Case cases[] = {
        {"0", 1, "zeroth"},
        {"1", 1, "first"},
        {"2", 1, "second"},
        {"3", 1, "third"},
        {"4", 1, "fourth"},
        {"12", 1, "twelfth"},
        {"20", 1, "twentieth"},
        {"21", 1, "twenty first"},
        {"22nd", 1, "twenty second"},  // the suffix is not looked at
        {"21th", 1, "twenty first"},
        {"90", 1, "ninetieth"},
        {"100", 1, "one hundredth"},
        {"101", 1, "one hundred first"},
        {"111", 1, "one hundred eleventh"},
        {"1000", 1, "one thousandth"},
        {"2000", 1, "two thousandth"},
        {"1100", 1, "one thousand one hundredth"},
        {"1001000", 1, "one million one thousandth"},
        {"1000000", 1, "one millionth"},
        {"3000000000", 1, "three billionth"},
        {"1000000000000", 1, "one trillionth"},
        {"999999999999999", 1,
         "nine hundred ninety nine trillion nine hundred ninety nine billion nine hundred ninety nine million "
         "nine hundred ninety nine thousand nine hundred ninety ninth"},
        // No digits: nothing to write, and no failure.
        {"", 1, ""},
        {"th", 1, ""},
        {"1.5", -1, ""},
        {"1234567890123456", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        int result = 0;
        EXPECT_EQ(Write(EnglishOrdinalToWords, c.digits, &result), c.words);
        EXPECT_EQ(result, c.result);
    }
}

TEST(EnglishNumberWriters, OneGroupOfThreeDigits) {
    struct Case {
        const char* group;
        int result;
        const char* cardinal;
        const char* ordinal;
    };
    // A group is one to three digits and nothing else; "1a" is refused here although the
    // whole-number writers drop stray bytes. "000" succeeds in both forms, but the cardinal stays
    // empty, which lets a larger number skip the group, and the ordinal gives "zeroth".
    const Case cases[] = {
        {"000", 1, "", "zeroth"},
        {"5", 1, "five", "fifth"},
        {"019", 1, "nineteen", "nineteenth"},
        {"300", 1, "three hundred", "three hundredth"},
        {"305", 1, "three hundred five", "three hundred fifth"},
        {"340", 1, "three hundred forty", "three hundred fortieth"},
        {"999", 1, "nine hundred ninety nine", "nine hundred ninety ninth"},
        {"", -1, "", ""},
        {"1234", -1, "", ""},
        {"1a", -1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        int result = 0;
        EXPECT_EQ(Write(EnglishHundredsToWords, c.group, &result), c.cardinal);
        EXPECT_EQ(result, c.result);
        // Write starts a new work text on each call, so the ordinal does not land behind the
        // cardinal.
        EXPECT_EQ(Write(EnglishOrdinalHundredsToWords, c.group, &result), c.ordinal);
        EXPECT_EQ(result, c.result);
    }
}

// A blank is put before the words only when the text does not already end in one: "the" and "the "
// both lead to a single blank.
TEST(EnglishNumberWriters, WordsGoBehindWhatTheWorkTextHolds) {
    char work[kWorkTextSize] = "the";
    EXPECT_EQ(EnglishNumberToWords(work, "21"), 1);
    EXPECT_STREQ(work, "the twenty one");
    std::strcpy(work, "the ");
    EXPECT_EQ(EnglishOrdinalToWords(work, "2"), 1);
    EXPECT_STREQ(work, "the second");
}

TEST(EnglishNumberWriters, AFullWorkTextIsLeftAsItWas) {
    struct Case {
        int (*writer)(char*, const char*);
        const char* words;  // of "7", a blank going before them
    };
    const Case cases[] = {
        {EnglishNumberToWords, "seven"},
        {EnglishOrdinalToWords, "seventh"},
        {EnglishHundredsToWords, "seven"},
        {EnglishOrdinalHundredsToWords, "seventh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        // The added 1 is the blank before the word. For "seven" need is 6: behind kWorkTextSize -
        // 6 characters the word would take the byte of the closing zero, so the writer returns 0;
        // with one character less it fits exactly.
        const size_t need = std::strlen(c.words) + 1;
        // One byte short.
        std::vector<char> text = qxtest::FilledWorkText(kWorkTextSize - need);
        EXPECT_EQ(c.writer(text.data(), "7"), 0);
        EXPECT_EQ(std::strlen(text.data()), static_cast<size_t>(kWorkTextSize) - need);
        // Exactly the room it needs.
        text = qxtest::FilledWorkText(kWorkTextSize - 1 - need);
        EXPECT_EQ(c.writer(text.data(), "7"), 1);
        EXPECT_EQ(std::strlen(text.data()), static_cast<size_t>(kWorkTextSize - 1));
        // Compares just the tail, from the old end of the text onwards, to show that the blank and
        // the word went there.
        EXPECT_EQ(std::string(text.data() + kWorkTextSize - 1 - need), std::string(" ") + c.words);
    }
}

// Each test gets its own TPP with an empty token list. The readers look at the last tokens of that
// list for their context, so a test has to plant them before it calls a reader.
class EnglishOrdinalTest : public ::testing::Test {
protected:
    Tpp tpp{CreateTppStruct()};
    TokenSpan span{};
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests may use tpp
        // without a check of their own.
        ASSERT_NE(tpp, nullptr);
        BeginTppCall(tpp.get());
    }
    // An earlier token before the position, "" for none.
    void Before(const char* word, int32_t boundary = kTokenBoundaryNone) {
        // Drops the tokens of the previous table row; otherwise an old "the" or "CO" would still
        // serve as context.
        BeginTppCall(tpp.get());
        if (!word[0]) return;
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_EQ(AppendToken(tpp.get(), word, 0, 3, kTokenClassPlainWord), kAppendOk);
        tpp->tokens[tpp->tokenCount - 1].boundary = boundary;
    }
    std::vector<std::string> TokensFrom(int first) const {
        std::vector<std::string> out;
        for (int i = first; i < tpp->tokenCount; ++i) out.push_back(tpp->tokens[i].text);
        return out;
    }
};

TEST_F(EnglishOrdinalTest, ReadsInEnglishOnlyInItsContexts) {
    struct Case {
        const char* text;
        const char* previous;  // "" for none
        int32_t consumed;
        std::vector<std::string> tokens;
    };
    // The consumed count covers the numeral and its suffix, not the words that gave the context:
    // "20th Century" takes 4 bytes and leaves " Century" to be read later. "7-Eleven" is the
    // exception, 8 bytes for one token. "the" and "Century" match in any case, "O" and "CO" only
    // in capitals.
    const Case cases[] = {
        {"1st", "the", 3, {"first"}},
        {"2nd", "the", 3, {"second"}},
        {"3rd", "the", 3, {"third"}},
        {"4th", "the", 3, {"fourth"}},
        {"11th", "the", 4, {"eleventh"}},
        {"12th", "the", 4, {"twelfth"}},
        {"13th", "the", 4, {"thirteenth"}},
        {"21st", "the", 4, {"twenty", "first"}},
        {"22nd", "the", 4, {"twenty", "second"}},
        {"22nd floor", "The", 4, {"twenty", "second"}},
        {"1ST", "THE", 3, {"first"}},
        // Without "the" the Portuguese reading follows.
        {"1st", "", 0, {}},
        {"2nd", "a", 0, {}},
        {"1st", "theme", 0, {}},
        // A suffix the number does not take, or more than two digits.
        {"21th", "the", 0, {}},
        {"1nd", "the", 0, {}},
        {"12nd", "the", 0, {}},
        {"101st", "the", 0, {}},
        {"01st", "the", 0, {}},
        {"1", "the", 0, {}},
        {"1stly", "the", 0, {}},
        // The century, with or without anything before it.
        {"20th Century", "", 4, {"twentieth"}},
        {"20th century.", "a", 4, {"twentieth"}},
        {"20th\xA0" "CENTURY", "", 4, {"twentieth"}},
        {"20th Century's", "", 4, {"twentieth"}},
        {"20th Centuryfox", "", 0, {}},
        {"20th  Century", "", 0, {}},
        {"19th Century", "", 0, {}},
        // 7-Eleven is one word, as written.
        {"7-eleven", "", 8, {"seven-eleven"}},
        {"7-Eleven", "", 8, {"seven-Eleven"}},
        {"7-Eleven.", "a", 8, {"seven-Eleven"}},
        {"7-Eleven, hoje", "", 8, {"seven-Eleven"}},
        {"7 eleven", "", 0, {}},
        {"7-elevens", "", 0, {}},
        {"8-eleven", "", 0, {}},
        // A single digit after "O" or "CO".
        {"5", "CO", 1, {"five"}},
        {"5", "O", 1, {"five"}},
        {"9 casas", "CO", 1, {"nine"}},
        {"5", "co", 0, {}},
        {"5", "OO", 0, {}},
        {"55", "CO", 0, {}},
        {"0", "CO", 0, {}},
        {"5", "", 0, {}},
        // Nothing the pattern takes.
        {"casa", "the", 0, {}},
        {"", "the", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " after '" + c.previous + "'");
        Before(c.previous);
        // Taken after Before, which changes the count: 1 with a word planted, 0 without. Tokens
        // from here on are the reader's.
        const int first = tpp->tokenCount;
        EXPECT_EQ(ReadEnglishOrdinal(tpp.get(), &span, c.text, 10), c.consumed);
        EXPECT_EQ(TokensFrom(first), c.tokens);
        // All words of one numeral share its span: "twenty" and "second" both run from 10 to 14.
        // After a refusal there are no new tokens and the loop does nothing.
        for (int i = first; i < tpp->tokenCount; ++i) {
            EXPECT_EQ(tpp->tokens[i].classCode, kTokenClassEnglishOrdinal);
            EXPECT_EQ(tpp->tokens[i].numberWord, 0);
            EXPECT_EQ(tpp->tokens[i].start, 10);
            EXPECT_EQ(tpp->tokens[i].end, 10 + c.consumed);
        }
    }
}

TEST_F(EnglishOrdinalTest, TheArticleMustNotEndAPhrase) {
    // The same "the" without the comma boundary makes "1st" read as "first".
    Before("the", kTokenBoundaryComma);
    EXPECT_EQ(ReadEnglishOrdinal(tpp.get(), &span, "1st", 4), 0);
    EXPECT_EQ(tpp->tokenCount, 1);
}

TEST_F(EnglishOrdinalTest, AFullListLeavesTheListAsItWas) {
    // The list is full: nothing fits.
    for (int i = 0; i < kTppTokenCapacity; ++i)
        ASSERT_EQ(AppendToken(tpp.get(), "the", 0, 3, kTokenClassPlainWord), kAppendOk);
    // The return value 0 is the same as for a text that is not English; only tokenOverflow tells
    // that room ran out.
    EXPECT_EQ(ReadEnglishOrdinal(tpp.get(), &span, "1st", 4), 0);
    EXPECT_EQ(tpp->tokenCount, kTppTokenCapacity);
    EXPECT_EQ(tpp->tokenOverflow, 1);

    // One place is left: "twenty" fits, "first" does not, and "twenty" goes again.
    BeginTppCall(tpp.get());
    for (int i = 0; i < kTppTokenCapacity - 1; ++i)
        ASSERT_EQ(AppendToken(tpp.get(), "the", 0, 3, kTokenClassPlainWord), kAppendOk);
    EXPECT_EQ(ReadEnglishOrdinal(tpp.get(), &span, "21st", 4), 0);
    EXPECT_EQ(tpp->tokenCount, kTppTokenCapacity - 1);
    // The overflow mark stays set although the token that did fit has been taken back.
    EXPECT_EQ(tpp->tokenOverflow, 1);
}

// The number reader hands an English context to the English reader first; a full
// list still stops the chain through the number reader's own append.
TEST_F(EnglishOrdinalTest, TheNumberReaderAsksTheEnglishReaderFirst) {
    Before("the");
    EXPECT_EQ(ReadNumber(tpp.get(), &span, "22nd floor", 4), 4);
    EXPECT_EQ(TokensFrom(1), (std::vector<std::string>{"twenty", "second"}));
    EXPECT_EQ(tpp->tokens[1].classCode, kTokenClassEnglishOrdinal);

    // With the list empty there is no "CO" before the digit, so the English reader declines and
    // the Portuguese reading gives "cinco".
    Before("");
    EXPECT_EQ(ReadNumber(tpp.get(), &span, "5", 0), 1);
    EXPECT_EQ(TokensFrom(0), (std::vector<std::string>{"cinco"}));

    BeginTppCall(tpp.get());
    for (int i = 0; i < kTppTokenCapacity; ++i)
        ASSERT_EQ(AppendToken(tpp.get(), "the", 0, 3, kTokenClassPlainWord), kAppendOk);
    EXPECT_EQ(ReadNumber(tpp.get(), &span, "1st", 4), 0);
    EXPECT_EQ(tpp->tokenCount, kTppTokenCapacity);
}

TEST(EnglishContexts, TestsTellTheirExtraBytes) {
    Tpp tpp{CreateTppStruct()};
    ASSERT_NE(tpp, nullptr);
    BeginTppCall(tpp.get());
    ASSERT_EQ(AppendToken(tpp.get(), "CO", 0, 2, kTokenClassPlainWord), kAppendOk);

    char extraText[kEnglishExtraTextSize] = "x";
    // Starts at a value no call gives back, so the check shows that the function stored its count.
    int32_t extra = -5;
    // The hyphen form is tried ahead of "CO", which would also accept this digit but report 0
    // extra bytes. The match ignores case and stops before the "!".
    EXPECT_EQ(NormSevenElevenContext("7", extraText, &extra, "-ELEVEN!", tpp.get()), 1);
    EXPECT_STREQ(extraText, "-ELEVEN");
    EXPECT_EQ(extra, 7);
    // "CO" accepts any single digit, with nothing taken behind it.
    EXPECT_EQ(NormSevenElevenContext("7", extraText, &extra, " eleven", tpp.get()), 1);
    // Both outputs are reset, so nothing of the "-ELEVEN" from the call before remains.
    EXPECT_STREQ(extraText, "");
    EXPECT_EQ(extra, 0);
    EXPECT_EQ(NormSevenElevenContext("10", extraText, &extra, "", tpp.get()), 0);

    extra = -5;
    EXPECT_EQ(NormEnglishOrdinalContext("20th", nullptr, &extra, " Century", tpp.get()), 1);
    // The century is only looked at: it proves the context but adds no bytes to consume.
    EXPECT_EQ(extra, 0);
    EXPECT_EQ(NormEnglishOrdinalContext("20th", nullptr, &extra, " Century\x9D\x8F", tpp.get()), 1);
    // The last token is still "CO", which is no context for an ordinal.
    EXPECT_EQ(NormEnglishOrdinalContext("1st", nullptr, &extra, "", tpp.get()), 0);
    EXPECT_EQ(NormEnglishOrdinalContext(nullptr, nullptr, &extra, "", tpp.get()), 0);
    EXPECT_EQ(NormSevenElevenContext(nullptr, extraText, &extra, "", tpp.get()), 0);
}

}  // namespace
