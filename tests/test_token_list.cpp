// The token list: the clearing of a call, and the append routines with their cut
// of long words, number-word marks, pause marks, commas, phone strings and the
// full list.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tpp/token_list.h"
#include "tpp/tpp_record.h"

namespace {

// Frees the record through FreeTppStruct when the owning Tpp goes out of scope, so a test that a
// failed ASSERT ends early still releases it.
struct TppDeleter {
    void operator()(TPP* tpp) const { FreeTppStruct(tpp); }
};
using Tpp = std::unique_ptr<TPP, TppDeleter>;

// These offsets differ from the 0 and 1 that Fill uses, so From reports a filler token read by
// mistake, and also a routine that drops or swaps its offsets.
constexpr int32_t kStart = 7;
constexpr int32_t kEnd = 19;

// The token fields that vary between table rows. From checks the offsets, pause and phones itself,
// so a row lists only text, class, boundary and number-word flag, in that order.
struct Tok {
    std::string text;
    int32_t classCode;
    int32_t boundary;
    int16_t numberWord;
    bool operator==(const Tok& o) const {
        return text == o.text && classCode == o.classCode && boundary == o.boundary && numberWord == o.numberWord;
    }
};

// Makes control bytes and accented letters readable in failure messages: the byte 0x0F comes out
// as the four characters \x0F. The loop variable must be unsigned, since a signed char of 0xEA
// would be negative and print as more than two hex digits.
std::string Visible(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            // Four characters and the terminator need five bytes of the eight.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

// Google Test finds this operator by argument-dependent lookup, as it shares a namespace with Tok,
// and uses it to print tokens when a comparison fails. The byte count comes from the raw text,
// because the escaped form is longer: one byte 0x90 shows as four characters.
std::ostream& operator<<(std::ostream& os, const Tok& t) {
    return os << "{\"" << Visible(t.text) << "\" (" << t.text.size() << " bytes), class " << t.classCode
              << ", boundary " << t.boundary << ", number word " << t.numberWord << "}";
}

std::string Repeat(char c, size_t n) { return std::string(n, c); }

// Google Test builds a new fixture for each test, so no tokens carry over between tests. Within a
// test the table loops share one record and call BeginTppCall again before each row.
class TokenListTest : public ::testing::Test {
protected:
    Tpp tpp{CreateTppStruct()};

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use tpp
        // without checking it again.
        ASSERT_NE(tpp, nullptr);
        BeginTppCall(tpp.get());
    }

    // Appends n one-letter tokens of an earlier expression.
    void Fill(int n) {
        // One-byte texts are never cut, so n calls make exactly n tokens. A failed ASSERT leaves
        // only this helper, not the calling test. The offsets 0 and 1 mean that a later From must
        // start at index n or above.
        for (int i = 0; i < n; ++i) ASSERT_EQ(AppendToken(tpp.get(), "x", 0, 1, kTokenClassPlainWord), kAppendOk);
    }

    // The tokens from index first on; each must carry the test's offsets, no pause and
    // no phones, as every token these tables make.
    std::vector<Tok> From(int first) const {
        std::vector<Tok> out;
        // Stops at tokenCount, so slots past the count, which may hold other data, are not looked
        // at.
        for (int i = first; i < tpp->tokenCount; ++i) {
            const TppToken& t = tpp->tokens[i];
            // The terminator must lie inside the text field itself, because the text is copied out
            // below as a C string.
            EXPECT_NE(std::memchr(t.text, 0, sizeof t.text), nullptr) << i;
            EXPECT_EQ(t.start, kStart) << i;
            EXPECT_EQ(t.end, kEnd) << i;
            EXPECT_EQ(t.pause, kNoPause) << i;
            EXPECT_STREQ(t.phones, "") << i;
            out.push_back({t.text, t.classCode, t.boundary, t.numberWord});
        }
        return out;
    }
};

TEST_F(TokenListTest, CreatedRecordAndTheClearingOfACall) {
    // SetUp has already run BeginTppCall, so these are the values after creation and one clearing.
    // The workspace pointer has to survive that clearing.
    EXPECT_EQ(tpp->tokenCount, 0);
    EXPECT_EQ(tpp->consumedLength, 0);
    EXPECT_EQ(tpp->tokenOverflow, 0);
    EXPECT_EQ(tpp->userDict, nullptr);
    EXPECT_NE(tpp->workspace, nullptr);

    // Every slot is used and then dirtied in several fields, so a clearing that stopped early or
    // reset only some fields would show up below.
    Fill(kTppTokenCapacity);
    for (int i = 0; i < kTppTokenCapacity; ++i) {
        TppToken& t = tpp->tokens[i];
        t.boundary = 3;
        t.pause = 200;
        t.wordListRow = 70000;
        t.tag = 6;
        std::strcpy(t.phones, "\x01\x02");
        std::strcpy(t.origin, "EE");
    }
    // The refused append raises tokenOverflow, which gives the next BeginTppCall a set flag to
    // clear.
    EXPECT_EQ(AppendToken(tpp.get(), "y", 0, 1, kTokenClassPlainWord), kAppendListFull);
    tpp->consumedLength = 12;

    BeginTppCall(tpp.get());
    EXPECT_EQ(tpp->tokenCount, 0);
    EXPECT_EQ(tpp->consumedLength, 0);
    EXPECT_EQ(tpp->tokenOverflow, 0);
    // The expected slot is built with memset rather than an initializer because memcmp also
    // compares padding bytes. Apart from pause, which holds kNoPause, each byte has to be zero, in
    // all slots and not just those below the count.
    TppToken cleared;
    std::memset(&cleared, 0, sizeof cleared);
    cleared.pause = kNoPause;
    for (int i = 0; i < kTppTokenCapacity; ++i)
        EXPECT_EQ(std::memcmp(&tpp->tokens[i], &cleared, sizeof cleared), 0) << i;
}

// A slot that an earlier use left filled (the word analysis writes into tokens past
// the count) gives a fresh token all the same.
TEST_F(TokenListTest, AppendedTokenStartsFresh) {
    // The count is still 0 here, so these three slots are the ones the next three appends take.
    for (int i = 0; i < 3; ++i) {
        TppToken& t = tpp->tokens[i];
        t.boundary = 9;
        t.pause = 300;
        t.wordListRow = 5;
        t.tag = 7;
        t.functionWord = 1;
        t.features.bytes[8] = 2;
        std::strcpy(t.text, "antigo");
        std::strcpy(t.phones, "\x05\x06");
        std::strcpy(t.origin, "FF");
    }
    // Each slot goes to a different routine, so each of the three has to reset the old fields. The
    // text "c" holds no mark and therefore makes a single token.
    ASSERT_EQ(AppendToken(tpp.get(), "a", kStart, kEnd, kTokenClassPlainWord), kAppendOk);
    ASSERT_EQ(AppendPhonemeToken(tpp.get(), "b", "\x01", kStart, kEnd, kTokenClassGivenPhones), kAppendOk);
    ASSERT_EQ(AppendMarkedTokens(tpp.get(), "c", '\x0F', kStart, kEnd, kTokenClassPlainWord), kAppendOk);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TppToken& t = tpp->tokens[i];
        EXPECT_EQ(t.boundary, 0);
        EXPECT_EQ(t.pause, kNoPause);
        EXPECT_EQ(t.wordListRow, 0);
        EXPECT_EQ(t.tag, 0);
        EXPECT_EQ(t.functionWord, 0);
        EXPECT_EQ(t.features.bytes[8], 0);
        // A length of 1 shows that the new text is terminated after its one byte and nothing of
        // "antigo" follows it.
        EXPECT_EQ(std::strlen(t.text), 1u);
        EXPECT_STREQ(t.origin, "");
    }
    // Phones are checked outside the loop because the second token was given its own: the plain
    // word must lose the old bytes, and the phoneme token must hold only the new one.
    EXPECT_STREQ(tpp->tokens[0].phones, "");
    EXPECT_STREQ(tpp->tokens[1].phones, "\x01");
}

TEST_F(TokenListTest, WordListRowHoldsHighRows) {
    // Rows past 255 keep their value instead of wrapping to a small or empty row.
    for (int32_t row : {255, 256, 511, 70000}) {
        // Tests the width of the field alone; no append runs. With row 255 the stored value is
        // 256, which an 8-bit field would turn into 0, and 70001 in 16 bits would become 4465.
        tpp->tokens[0].wordListRow = row + 1;
        EXPECT_EQ(tpp->tokens[0].wordListRow, row + 1);
    }
}

TEST_F(TokenListTest, FullListRefusesEveryAppend) {
    Fill(kTppTokenCapacity);
    // A byte copy of the full list, against which each refused append is compared.
    std::vector<TppToken> before(tpp->tokens, tpp->tokens + kTppTokenCapacity);
    struct Case {
        const char* what;
        // A lambda without captures converts to a plain function pointer. The bodies can still use
        // kStart and kEnd because these are compile-time constants.
        int (*append)(TPP*);
        int result;
    };
    // AppendToken reports a full list even for an empty or null word, so it looks at the list
    // before the word; with room left, an empty word gives kAppendOk and no token. The literal
    // "a\x0F" "b" is split because a hex escape takes in all hex digits that follow, and b is one.
    const Case cases[] = {
        {"word", [](TPP* t) { return AppendToken(t, "casa", kStart, kEnd, 10); }, kAppendListFull},
        {"empty word", [](TPP* t) { return AppendToken(t, "", kStart, kEnd, 10); }, kAppendListFull},
        {"no word", [](TPP* t) { return AppendToken(t, nullptr, kStart, kEnd, 10); }, kAppendListFull},
        {"long word", [](TPP* t) { return AppendToken(t, std::string(40, 'a').c_str(), kStart, kEnd, 10); },
         kAppendListFull},
        {"marked word", [](TPP* t) { return AppendToken(t, "dois\x0Ftr\xEAs", kStart, kEnd, 2); }, kAppendListFull},
        {"words", [](TPP* t) { return AppendTokens(t, "um dois", kStart, kEnd, 10); }, kAppendListFull},
        {"marked text", [](TPP* t) { return AppendMarkedTokens(t, "a\x0F" "b", '\x0F', kStart, kEnd, 10); },
         kAppendListFull},
        {"phoneme token", [](TPP* t) { return AppendPhonemeToken(t, "a", "\x01", kStart, kEnd, 24); },
         kAppendListFull},
        {"phone tokens", [](TPP* t) { return AppendPhoneTokens(t, "a", "\x01H\x02", kStart, kEnd, 24); },
         kAppendListFull},
        // Texts with nothing to append are done before the list is looked at.
        {"no words", [](TPP* t) { return AppendTokens(t, "", kStart, kEnd, 10); }, kAppendOk},
        {"blank words", [](TPP* t) { return AppendTokens(t, " \t ", kStart, kEnd, 10); }, kAppendOk},
        {"empty phoneme text", [](TPP* t) { return AppendPhonemeToken(t, "", "\x01", kStart, kEnd, 24); },
         kAppendOk},
        {"empty phone source", [](TPP* t) { return AppendPhoneTokens(t, "", "\x01", kStart, kEnd, 24); },
         kAppendOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared by hand, since BeginTppCall would also empty the list. Without this, a row that
        // expects kAppendOk would still see the 1 of an earlier refusal.
        tpp->tokenOverflow = 0;
        EXPECT_EQ(c.append(tpp.get()), c.result);
        EXPECT_EQ(tpp->tokenOverflow, c.result == kAppendListFull ? 1 : 0);
        EXPECT_EQ(tpp->tokenCount, kTppTokenCapacity);
        for (int i = 0; i < kTppTokenCapacity; ++i)
            ASSERT_EQ(std::memcmp(&tpp->tokens[i], &before[i], sizeof before[i]), 0) << i;
    }
}

TEST_F(TokenListTest, AppendTokenCases) {
    // Six bytes over the 29 that a token text holds, so it splits into pieces of 29 and 6, or is
    // cut to 29 where splitting does not apply.
    const std::string a35 = Repeat('a', 35);
    // An empty token list in a row means that the call succeeds and appends nothing, as for an
    // empty word or one made only of number-word marks.
    struct Case {
        const char* what;
        std::string word;
        int32_t classCode;
        std::vector<Tok> tokens;
    };
    // A word over 29 bytes is cut at the last hyphen, full stop or apostrophe among bytes 3 to 29,
    // and that byte is dropped; without one, the cut falls after byte 29. Three runs of 20 letters
    // joined by hyphens are cut at byte 21, and the remaining 41 bytes at byte 21 again. The piece
    // before such a cut turns from class 10 to 22, while class 14 stays. Trailing commas become
    // boundary 1, but one byte of text is kept: ",,," gives "," with boundary 1.
    const Case cases[] = {
        {"plain word", "casa", 10, {{"casa", 10, 0, 0}}},
        {"empty word", "", 10, {}},
        // Commas after a word are its boundary.
        {"trailing commas", "1,2,3,,", 2, {{"1,2,3", 2, 1, 0}}},
        {"one trailing comma", "casa,", 10, {{"casa", 10, 1, 0}}},
        {"lone comma", ",", 10, {{",", 10, 0, 0}}},
        {"run of commas keeps one", ",,,", 10, {{",", 10, 1, 0}}},
        {"leading comma", ",casa", 10, {{",casa", 10, 0, 0}}},
        // The number-word mark.
        {"number word", "\x90vinte", 2, {{"vinte", 2, 0, 1}}},
        {"number word of a fraction", "\x90vinte", 8, {{"vinte", 8, 0, 0}}},
        {"every mark removed", "\x90vin\x90te\x90", 7, {{"vinte", 7, 0, 1}}},
        {"mark not first stays", "vin\x90te", 2, {{"vin\x90te", 2, 0, 0}}},
        {"only marks", "\x90\x90", 2, {}},
        {"number word with comma", "\x90mil,", 2, {{"mil", 2, 1, 1}}},
        // Long words.
        {"29 bytes", Repeat('a', 29), 10, {{Repeat('a', 29), 10, 0, 0}}},
        {"30 bytes", Repeat('a', 30), 10, {{Repeat('a', 29), 10, 0, 0}, {"a", 10, 0, 0}}},
        {"35 bytes", a35, 10, {{Repeat('a', 29), 10, 0, 0}, {Repeat('a', 6), 10, 0, 0}}},
        {"100 bytes", Repeat('a', 100), 10,
         {{Repeat('a', 29), 10, 0, 0}, {Repeat('a', 29), 10, 0, 0}, {Repeat('a', 29), 10, 0, 0},
          {Repeat('a', 13), 10, 0, 0}}},
        {"hyphen at byte 11", Repeat('a', 10) + "-" + Repeat('b', 29), 10,
         {{Repeat('a', 10), 22, 0, 0}, {Repeat('b', 29), 10, 0, 0}}},
        {"hyphen cut keeps other classes", Repeat('a', 10) + "-" + Repeat('b', 29), 14,
         {{Repeat('a', 10), 14, 0, 0}, {Repeat('b', 29), 14, 0, 0}}},
        {"hyphen at byte 2 is too early", "a-" + Repeat('b', 33), 10,
         {{"a-" + Repeat('b', 27), 10, 0, 0}, {Repeat('b', 6), 10, 0, 0}}},
        {"hyphen at byte 3", "ab-" + Repeat('c', 32), 10,
         {{"ab", 22, 0, 0}, {Repeat('c', 29), 10, 0, 0}, {"ccc", 10, 0, 0}}},
        {"last of full stop and apostrophe", Repeat('a', 12) + "." + Repeat('b', 10) + "'" + Repeat('c', 20), 10,
         {{Repeat('a', 12) + "." + Repeat('b', 10), 22, 0, 0}, {Repeat('c', 20), 10, 0, 0}}},
        {"hyphen as byte 29", Repeat('a', 28) + "-" + Repeat('b', 10), 10,
         {{Repeat('a', 28), 22, 0, 0}, {Repeat('b', 10), 10, 0, 0}}},
        {"hyphen as byte 30 starts the next piece", Repeat('a', 29) + "-" + Repeat('b', 10), 10,
         {{Repeat('a', 29), 10, 0, 0}, {"-" + Repeat('b', 10), 10, 0, 0}}},
        {"no cut when nothing follows", Repeat('a', 10) + "-" + Repeat('b', 18), 10,
         {{Repeat('a', 10) + "-" + Repeat('b', 18), 10, 0, 0}}},
        {"pieces of pieces", Repeat('a', 20) + "-" + Repeat('b', 20) + "-" + Repeat('c', 20), 10,
         {{Repeat('a', 20), 22, 0, 0}, {Repeat('b', 20), 22, 0, 0}, {Repeat('c', 20), 10, 0, 0}}},
        {"comma after a full piece stands alone", Repeat('a', 29) + ",", 10,
         {{Repeat('a', 29), 10, 0, 0}, {",", 10, 0, 0}}},
        {"comma rule on the last piece", Repeat('a', 30) + ",,", 10,
         {{Repeat('a', 29), 10, 0, 0}, {"a", 10, 1, 0}}},
        {"marks do not count toward the length", "\x90" + Repeat('a', 14) + "\x90" + Repeat('a', 15), 2,
         {{Repeat('a', 29), 2, 0, 1}}},
        {"long number word", "\x90" + Repeat('a', 20) + "\x90" + Repeat('a', 15), 2,
         {{Repeat('a', 29), 2, 0, 1}, {Repeat('a', 6), 2, 0, 1}}},
        // The pause mark.
        {"pause mark between words", "dois\x0Ftr\xEAs", 2, {{"dois", 2, 15, 0}, {"tr\xEAs", 2, 0, 0}}},
        {"pause mark at the end", "abc\x0F", 10, {{"abc", 10, 0, 0}}},
        {"pause mark with number words", "\x90" "dois\x0F\x90tr\xEAs", 2, {{"dois", 2, 15, 1}, {"tr\xEAs", 2, 0, 1}}},
        {"marked parts are not cut", a35 + "\x0F" "b", 10, {{Repeat('a', 29), 10, 15, 0}, {"b", 10, 0, 0}}},
        {"no comma rule in marked text", "a,,\x0F" "b,", 10, {{"a,,", 10, 15, 0}, {"b,", 10, 0, 0}}},
    };
    // The 0x90 rows depend on the class: a leading mark sets the number-word flag for classes 2
    // and 7 but not for 8, and the marks are removed in each of these cases. They go before the
    // length is measured, so 14 and 15 letters with two marks fit one token of 29. A word with a
    // 0x0F mark takes another path, where parts are truncated instead of split and commas stay in
    // the text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BeginTppCall(tpp.get());
        EXPECT_EQ(AppendToken(tpp.get(), c.word.c_str(), kStart, kEnd, c.classCode), kAppendOk);
        // From(0) reads the whole list, so a surplus token fails the comparison as much as a
        // missing one.
        EXPECT_EQ(From(0), c.tokens);
        EXPECT_EQ(tpp->tokenOverflow, 0);
    }
}

// Pieces already appended stay when a later piece finds no room, so a refused word can leave its
// beginning in the list.
TEST_F(TokenListTest, LongWordFillingTheList) {
    struct Case {
        const char* what;
        int before;       // tokens already in the list
        size_t length;    // bytes of the word
        int result;
        int appended;     // pieces in the list afterwards
    };
    // With 98 tokens present, a word of 100 bytes needs four pieces (29, 29, 29 and 13) and gets
    // two. In an empty list 2899 bytes make 99 full pieces and one of 28, 2900 make exactly 100
    // pieces, and 2901 leave one byte without a slot.
    const Case cases[] = {
        {"last slot takes a short word", 99, 29, kAppendOk, 1},
        {"pieces stop at the last slot", 98, 100, kAppendListFull, 2},
        {"longest work text fills an empty list", 0, 2899, kAppendOk, 100},
        {"100 full pieces", 0, 2900, kAppendOk, 100},
        {"one byte more needs a 101st piece", 0, 2901, kAppendListFull, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BeginTppCall(tpp.get());
        Fill(c.before);
        const std::string word = Repeat('a', c.length);
        EXPECT_EQ(AppendToken(tpp.get(), word.c_str(), kStart, kEnd, 10), c.result);
        EXPECT_EQ(tpp->tokenOverflow, c.result == kAppendListFull ? 1 : 0);
        const std::vector<Tok> pieces = From(c.before);
        // Has to be fatal: front() below is undefined on an empty vector.
        ASSERT_EQ(pieces.size(), static_cast<size_t>(c.appended));
        size_t bytes = 0;
        for (const Tok& t : pieces) bytes += t.text.size();
        // Bytes add up only when the whole word was taken; the refused 100-byte word leaves 58 of
        // them in the list.
        if (c.result == kAppendOk) {
            EXPECT_EQ(bytes, c.length);
        }
        // The template argument is spelled out because 29 is an int and the length a size_t, which
        // std::min cannot deduce to one type.
        EXPECT_EQ(pieces.front().text.size(), std::min<size_t>(29, c.length));
    }
}

// The words of a text follow the rules of AppendToken one by one, so a single word may still give
// several tokens. From also shows that each token carries the offsets of the whole text, not of
// its own word.
TEST_F(TokenListTest, AppendTokensCutsAtBlanksAndTabs) {
    struct Case {
        const char* what;
        std::string text;
        int32_t classCode;
        std::vector<Tok> tokens;
    };
    // In "1,2, 3," the inner comma stays, and the trailing comma of each word becomes that word's
    // boundary 1. Blanks and TABs in a row, or at either end, make no empty tokens.
    const Case cases[] = {
        {"blank and TAB", "um dois\ttr\xEAs", 10, {{"um", 10, 0, 0}, {"dois", 10, 0, 0}, {"tr\xEAs", 10, 0, 0}}},
        {"empty words skipped", "  um \t  dois ", 10, {{"um", 10, 0, 0}, {"dois", 10, 0, 0}}},
        {"one word", "casa", 10, {{"casa", 10, 0, 0}}},
        {"nothing", "", 10, {}},
        {"line feed is no separator", "a\nb", 10, {{"a\nb", 10, 0, 0}}},
        {"commas per word", "1,2, 3,", 2, {{"1,2", 2, 1, 0}, {"3", 2, 1, 0}}},
        {"number words", "\x90vinte e \x90um", 2, {{"vinte", 2, 0, 1}, {"e", 2, 0, 0}, {"um", 2, 0, 1}}},
        {"long and marked words", Repeat('a', 30) + " dois\x0Ftr\xEAs", 2,
         {{Repeat('a', 29), 2, 0, 0}, {"a", 2, 0, 0}, {"dois", 2, 15, 0}, {"tr\xEAs", 2, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BeginTppCall(tpp.get());
        EXPECT_EQ(AppendTokens(tpp.get(), c.text.c_str(), kStart, kEnd, c.classCode), kAppendOk);
        EXPECT_EQ(From(0), c.tokens);
    }

    // The first refusal ends the text; the words before it stay.
    BeginTppCall(tpp.get());
    // Two slots are left, so "a" and "b" go in, "c" is refused and "d" is not tried.
    Fill(98);
    EXPECT_EQ(AppendTokens(tpp.get(), "a b c d", kStart, kEnd, 10), kAppendListFull);
    EXPECT_EQ(tpp->tokenOverflow, 1);
    EXPECT_EQ(From(98), (std::vector<Tok>{{"a", 10, 0, 0}, {"b", 10, 0, 0}}));
}

TEST_F(TokenListTest, AppendMarkedTokensCases) {
    struct Case {
        const char* what;
        // Goes through AppendToken, so "casa," puts "casa" with boundary 1 in the list before the
        // marked text arrives. An empty string skips this step.
        std::string before;  // a word of an earlier expression, appended first
        std::string text;
        char mark;
        int32_t classCode;
        std::vector<Tok> tokens;  // the whole list afterwards
    };
    const Tok casa{"casa", 10, 0, 0};
    // Each mark closes a part and gives boundary 15 to the last token in the list, whichever text
    // that token came from; the end of the text sets the last token's boundary to 0. After
    // "casa,", a lone mark changes the boundary from 1 to 15 and then to 0. The row with '|' shows
    // that 15 does not depend on the value of the mark byte. Parts over 29 bytes are truncated,
    // not split.
    const Case cases[] = {
        {"two words", "", "dois\x0Ftr\xEAs", '\x0F', 2, {{"dois", 2, 15, 0}, {"tr\xEAs", 2, 0, 0}}},
        {"mark at the end", "", "abc\x0F", '\x0F', 10, {{"abc", 10, 0, 0}}},
        {"empty part passes its boundary on", "", "a\x0F\x0F" "b", '\x0F', 10, {{"a", 10, 15, 0}, {"b", 10, 0, 0}}},
        {"whitespace dropped, part goes on", "", " a\tb\r\n\xA0" "c\x0F" "d", '\x0F', 10,
         {{"abc", 10, 15, 0}, {"d", 10, 0, 0}}},
        {"number-word mark per part", "", "\x90" "dois\x0F" "e\x0F \x90tr\xEAs", '\x0F', 2,
         {{"dois", 2, 15, 1}, {"e", 2, 15, 0}, {"tr\xEAs", 2, 0, 1}}},
        {"number-word mark of a fraction", "", "\x90" "dois\x0F\x90ter\xE7os", '\x0F', 8,
         {{"dois", 8, 15, 0}, {"ter\xE7os", 8, 0, 0}}},
        {"number-word mark inside a part stays", "", "a\x90" "b", '\x0F', 2, {{"a\x90" "b", 2, 0, 0}}},
        {"long part keeps 29 bytes", "", Repeat('a', 35) + "\x0F" "b", '\x0F', 10,
         {{Repeat('a', 29), 10, 15, 0}, {"b", 10, 0, 0}}},
        {"another mark byte", "", "a|b", '|', 10, {{"a", 10, 15, 0}, {"b", 10, 0, 0}}},
        {"nothing", "", "", '\x0F', 10, {}},
        // The token before the text takes an empty part's boundary, and loses its own
        // when it ends the list.
        {"leading mark marks the token before", "casa,", "\x0F" "abc", '\x0F', 10,
         {{"casa", 10, 15, 0}, {"abc", 10, 0, 0}}},
        {"lone mark clears the token before", "casa,", "\x0F", '\x0F', 10, {casa}},
        {"blanks only clear the token before", "casa,", "  ", '\x0F', 10, {casa}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BeginTppCall(tpp.get());
        if (!c.before.empty()) {
            ASSERT_EQ(AppendToken(tpp.get(), c.before.c_str(), kStart, kEnd, 10), kAppendOk);
        }
        EXPECT_EQ(AppendMarkedTokens(tpp.get(), c.text.c_str(), c.mark, kStart, kEnd, c.classCode), kAppendOk);
        EXPECT_EQ(From(0), c.tokens);
    }

    // A part that finds the list full ends the text with the overflow flag; the
    // parts before it stay with the boundaries they got.
    BeginTppCall(tpp.get());
    // One slot is left: "a" takes it and gets boundary 15 from its mark, then "b" is refused. The
    // closing step that would set the last boundary to 0 does not happen on this path.
    Fill(99);
    EXPECT_EQ(AppendMarkedTokens(tpp.get(), "a\x0F" "b", '\x0F', kStart, kEnd, 10), kAppendListFull);
    EXPECT_EQ(tpp->tokenOverflow, 1);
    EXPECT_EQ(From(99), (std::vector<Tok>{{"a", 10, 15, 0}}));
}

TEST_F(TokenListTest, AppendPhonemeTokenCases) {
    struct Case {
        const char* what;
        std::string text;
        // A plain pointer, unlike the other texts, because one row passes null, which must give a
        // token with empty phones.
        const char* phones;
        size_t count;  // tokens appended
        std::string tokenText;
        std::string tokenPhones;
    };
    // Declared outside the table since rows hold pointers into it, so it has to outlive them. The
    // pointer advanced by 36 leaves exactly 64 bytes, the longest phone string that is kept whole.
    const std::string phones100(100, '\x1C');
    const Case cases[] = {
        {"word with phones", "casa", "\x1C\x02\x2A\x01", 1, "casa", "\x1C\x02\x2A\x01"},
        {"long text keeps 29 bytes", Repeat('a', 40), "\x01", 1, Repeat('a', 29), "\x01"},
        {"long phones keep 64 bytes", "a", phones100.c_str(), 1, "a", Repeat('\x1C', 64)},
        {"64 phone bytes fit whole", "a", phones100.c_str() + 36, 1, "a", Repeat('\x1C', 64)},
        {"no phones", "a", nullptr, 1, "a", ""},
        {"H is no separator here", "a", "\x01H\x02", 1, "a", "\x01H\x02"},
        {"empty text", "", "\x01", 0, "", ""},
    };
    // Neither an overlong text nor overlong phones count as a refusal: both are cut silently and
    // the result is still kAppendOk, with one token.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BeginTppCall(tpp.get());
        EXPECT_EQ(AppendPhonemeToken(tpp.get(), c.text.c_str(), c.phones, kStart, kEnd, kTokenClassGivenPhones),
                  kAppendOk);
        ASSERT_EQ(tpp->tokenCount, static_cast<int>(c.count));
        // An empty text appends nothing, so there is no token to compare.
        if (c.count == 0) continue;
        const TppToken& t = tpp->tokens[0];
        EXPECT_EQ(std::string(t.text), c.tokenText);
        EXPECT_EQ(std::string(t.phones), c.tokenPhones);
        EXPECT_EQ(t.classCode, kTokenClassGivenPhones);
        EXPECT_EQ(t.start, kStart);
        EXPECT_EQ(t.end, kEnd);
        EXPECT_EQ(t.numberWord, 0);
        EXPECT_EQ(t.boundary, 0);
        EXPECT_EQ(t.pause, kNoPause);
    }
}

// Here the byte H separates words inside the phone string, whereas AppendPhonemeToken stores it
// like other bytes.
TEST_F(TokenListTest, AppendPhoneTokensCases) {
    struct Case {
        const char* what;
        std::string source;
        std::string phones;
        // With a non-empty source, n separators give n + 1 tokens, because empty parts count: one
        // phone, H, another phone and H give three tokens, the last without phones. An empty
        // source gives none, whatever the phones are.
        std::vector<std::string> parts;  // the phones of each token appended
    };
    const std::string long100(100, '\x1C');
    // The limit of 64 bytes applies to each part by itself, so an overlong middle part is cut
    // while the part after the next H still arrives whole.
    const Case cases[] = {
        {"no separator", "casa", "\x1C\x02\x2A\x01", {"\x1C\x02\x2A\x01"}},
        {"two words and a closing H", "p1 p2", "\x1CH\x02H", {"\x1C", "\x02", ""}},
        {"two words", "p1 p2", "\x1CH\x02", {"\x1C", "\x02"}},
        {"leading H", "a", "H\x01", {"", "\x01"}},
        {"only separators", "a", "HH", {"", "", ""}},
        {"no phones", "a", "", {""}},
        {"long phone string keeps 64 bytes", "a", long100, {Repeat('\x1C', 64)}},
        {"long part keeps 64 bytes", "a", "\x01H" + long100 + "H\x02", {"\x01", Repeat('\x1C', 64), "\x02"}},
        {"empty source", "", "\x01H\x02", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BeginTppCall(tpp.get());
        EXPECT_EQ(AppendPhoneTokens(tpp.get(), c.source.c_str(), c.phones.c_str(), kStart, kEnd,
                                    kTokenClassGivenPhones),
                  kAppendOk);
        // Fatal, because the loop below indexes tokens by part number and would otherwise compare
        // unused slots.
        ASSERT_EQ(tpp->tokenCount, static_cast<int>(c.parts.size()));
        for (size_t i = 0; i < c.parts.size(); ++i) {
            SCOPED_TRACE(i);
            const TppToken& t = tpp->tokens[i];
            // Each token repeats the whole source text, so the two tokens for "p1 p2" both carry
            // "p1 p2" and not one word each.
            EXPECT_EQ(std::string(t.text), c.source);
            EXPECT_EQ(std::string(t.phones), c.parts[i]);
            EXPECT_EQ(t.classCode, kTokenClassGivenPhones);
            EXPECT_EQ(t.start, kStart);
            EXPECT_EQ(t.end, kEnd);
            EXPECT_EQ(t.boundary, 0);
            EXPECT_EQ(t.pause, kNoPause);
        }
    }

    // Source texts over 29 bytes give every token their first 29.
    BeginTppCall(tpp.get());
    const std::string source = Repeat('s', 40);
    ASSERT_EQ(AppendPhoneTokens(tpp.get(), source.c_str(), "\x01H\x02", kStart, kEnd, 24), kAppendOk);
    ASSERT_EQ(tpp->tokenCount, 2);
    EXPECT_EQ(std::string(tpp->tokens[1].text), Repeat('s', 29));

    // A full list stops the parts; those appended stay.
    BeginTppCall(tpp.get());
    // Three parts meet two free slots: the first two parts are stored and the third is refused.
    Fill(98);
    EXPECT_EQ(AppendPhoneTokens(tpp.get(), "a", "\x01H\x02H\x03", kStart, kEnd, 24), kAppendListFull);
    EXPECT_EQ(tpp->tokenOverflow, 1);
    ASSERT_EQ(tpp->tokenCount, kTppTokenCapacity);
    EXPECT_STREQ(tpp->tokens[98].phones, "\x01");
    EXPECT_STREQ(tpp->tokens[99].phones, "\x02");
}

// Texts of the longest work-text size through every routine: nothing is written
// past the list, the token texts or the phone fields.
TEST_F(TokenListTest, WorkTextSizedInputs) {
    // These lengths end just below 2900, the 100 slots times 29 bytes that a full list of texts
    // can hold.
    for (size_t length : {2897u, 2898u, 2899u}) {
        SCOPED_TRACE(length);
        // Builds words of six letters with one blank between them. At these lengths that is over
        // 400 words, far more than the list has slots.
        std::string words;
        while (words.size() < length) words += words.size() % 7 == 6 ? ' ' : 'a';
        std::string marked = words;
        // Overwrites a byte every 31 positions (5, 36, 67 and so on), so the length stays the same
        // and a mark may replace a letter or a blank.
        for (size_t i = 5; i < marked.size(); i += 31) marked[i] = '\x0F';
        // The mark takes the place of the first letter, which keeps the length unchanged.
        std::string numbers = "\x90" + words.substr(1);
        std::string phones(length, '\x01');
        // Separators at 40, 137, 234 and so on leave runs of 96 phone bytes between them, so these
        // parts also need the cut to 64.
        for (size_t i = 40; i < phones.size(); i += 97) phones[i] = 'H';
        const std::string separators(length, 'H');

        // Accepts success or refusal, but the overflow flag has to agree with the result. The
        // ASSERT lines return from this lambda only, so the calls after a failed check still run.
        const auto check = [&](int result) {
            EXPECT_TRUE(result == kAppendOk || result == kAppendListFull);
            EXPECT_EQ(tpp->tokenOverflow, result == kAppendListFull ? 1 : 0);
            ASSERT_GE(tpp->tokenCount, 0);
            ASSERT_LE(tpp->tokenCount, kTppTokenCapacity);
            for (int i = 0; i < tpp->tokenCount; ++i) {
                // strnlen stops at the end of the field, so a missing terminator is reported as a
                // length that is too large instead of reading into the next field.
                ASSERT_LE(strnlen(tpp->tokens[i].text, sizeof tpp->tokens[i].text), 29u);
                ASSERT_LE(strnlen(tpp->tokens[i].phones, sizeof tpp->tokens[i].phones), 64u);
            }
        };
        // The clearing before each call resets count and flag, so each check speaks for one
        // routine alone.
        BeginTppCall(tpp.get());
        check(AppendTokens(tpp.get(), words.c_str(), 0, static_cast<int32_t>(length), 10));
        BeginTppCall(tpp.get());
        check(AppendToken(tpp.get(), numbers.c_str(), 0, static_cast<int32_t>(length), 2));
        BeginTppCall(tpp.get());
        check(AppendToken(tpp.get(), marked.c_str(), 0, static_cast<int32_t>(length), 10));
        BeginTppCall(tpp.get());
        check(AppendMarkedTokens(tpp.get(), marked.c_str(), '\x0F', 0, static_cast<int32_t>(length), 10));
        BeginTppCall(tpp.get());
        check(AppendPhonemeToken(tpp.get(), words.c_str(), phones.c_str(), 0, static_cast<int32_t>(length), 24));
        BeginTppCall(tpp.get());
        check(AppendPhoneTokens(tpp.get(), words.c_str(), phones.c_str(), 0, static_cast<int32_t>(length), 24));
        BeginTppCall(tpp.get());
        check(AppendPhoneTokens(tpp.get(), words.c_str(), separators.c_str(), 0, static_cast<int32_t>(length), 24));
        // A string of separators alone makes one more empty part than it has bytes, 2900 parts for
        // 2899 bytes, so this last call must overflow the list.
        EXPECT_EQ(tpp->tokenOverflow, 1);
    }
}

}  // namespace
