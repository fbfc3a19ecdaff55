/*
 * Checks three tokenizers that cut a text in place: each writes a zero byte behind a token and
 * returns a pointer into the caller's buffer, so the buffer must be writable and outlive the scan.
 * GetNextToken gets the text on the first call and null afterwards, while the word and line
 * tokenizers get a cursor and a pointer to the last byte they may use. The position lives in the
 * caller's cursor. The collecting helpers call a tokenizer until it returns null, copy each token,
 * and call once more to see that the end is stable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/tokenizer.h"

namespace {

using Tokens = std::vector<std::string>;

// All bytes of a literal, embedded zero bytes included, without its implicit terminator.
template <size_t N>
std::string Bytes(const char (&text)[N]) {
    // The explicit length matters because a conversion from the pointer alone would stop at the
    // first zero byte. Bytes("x\0") has N = 3 and yields two bytes, "x" and a zero.
    return std::string(text, N - 1);
}

// Copies text into a heap block of exactly its size (no terminator is added),
// so that a read past the last byte is caught by the address sanitizer.
std::unique_ptr<char[]> ExactBuffer(const std::string& text) {
    std::unique_ptr<char[]> block(new char[text.size()]);
    text.copy(block.get(), text.size());
    return block;
}

Tokens CollectTokens(char* text, const char* delimiters) {
    Tokens tokens;
    // Starts as null, so the first call has to set it even when it finds no token: for "" and
    // ",,," the check after the loop still dereferences it.
    char* cursor = nullptr;
    for (char* token = GetNextToken(text, delimiters, &cursor); token != nullptr;
         token = GetNextToken(nullptr, delimiters, &cursor))
        tokens.emplace_back(token);
    // At the end the cursor rests on the terminating zero and further calls stay at NULL.
    EXPECT_EQ(*cursor, '\0');
    EXPECT_EQ(GetNextToken(nullptr, delimiters, &cursor), nullptr);
    return tokens;
}

using BoundedTokenizer = char* (*)(char**, const char*);

// Runs a word or line tokenizer over the whole of text, with end at its last byte.
Tokens CollectBounded(BoundedTokenizer next, const std::string& text) {
    auto buffer = ExactBuffer(text);
    // The end is inclusive, so text must hold at least one byte; an empty one would put end before
    // the block.
    const char* end = buffer.get() + text.size() - 1;
    Tokens tokens;
    char* cursor = buffer.get();
    while (char* token = next(&cursor, end)) tokens.emplace_back(token);
    // The cursor may now stand one past end, and a further call must return null without reading
    // there.
    EXPECT_EQ(next(&cursor, end), nullptr);
    return tokens;
}

// Neighbouring delimiters count as one gap, so no empty tokens appear: ",,a,,b" gives "a" and "b".
// An empty delimiter set returns the whole text as one token.
TEST(GetNextToken, SplitsAtAnyDelimiterByte) {
    struct Case {
        const char* text;
        const char* delimiters;
        Tokens tokens;
    };
    const Case cases[] = {
        {",,a,,b", ",", {"a", "b"}},
        {"a,b,", ",", {"a", "b"}},
        {"abc", ",", {"abc"}},
        {"a b,c\td", " ,\t", {"a", "b", "c", "d"}},
        {",,,", ",", {}},
        {"", ",", {}},
        {"a,b c", "", {"a,b c"}},
        {"\xE7\xE3o,\xC9", ",", {"\xE7\xE3o", "\xC9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A string literal must not be written to, so the tokenizer gets a copy to cut.
        std::string text = c.text;
        EXPECT_EQ(CollectTokens(text.data(), c.delimiters), c.tokens);
    }
}

// The first call overwrites the comma at index 2 and leaves the cursor at 3, on the second comma.
// That one is skipped by the next call, which returns index 4.
TEST(GetNextToken, CutsTheTextInPlace) {
    char text[] = "ab,,cd";
    char* cursor = nullptr;
    char* first = GetNextToken(text, ",", &cursor);
    EXPECT_EQ(first, text);
    EXPECT_EQ(text[2], '\0');
    EXPECT_EQ(cursor, text + 3);
    char* second = GetNextToken(nullptr, ",", &cursor);
    EXPECT_EQ(second, text + 4);
    // The cursor stays on the terminator instead of passing it, so a later call finds an empty
    // rest.
    EXPECT_EQ(cursor, text + 6);  // ran to the terminator
}

// Alternates between two texts. State shared between calls, as strtok keeps it, would make one
// scan continue in the other's text.
TEST(GetNextToken, InterleavedScansKeepTheirOwnCursor) {
    char left[] = "a b c";
    char right[] = "1,2,3";
    char* leftCursor = nullptr;
    char* rightCursor = nullptr;
    Tokens seen;
    seen.emplace_back(GetNextToken(left, " ", &leftCursor));
    seen.emplace_back(GetNextToken(right, ",", &rightCursor));
    seen.emplace_back(GetNextToken(nullptr, " ", &leftCursor));
    seen.emplace_back(GetNextToken(nullptr, ",", &rightCursor));
    seen.emplace_back(GetNextToken(nullptr, " ", &leftCursor));
    seen.emplace_back(GetNextToken(nullptr, ",", &rightCursor));
    EXPECT_EQ(seen, (Tokens{"a", "1", "b", "2", "c", "3"}));
}

// A word counts only if a blank or zero byte follows it no later than end. "one two" without a
// terminator therefore gives just "one", and adding a zero byte gives both words.
TEST(GetNextWordToken, SplitsAtBlanksAndZeroBytes) {
    struct Case {
        const char* name;
        std::string text;  // end is its last byte
        Tokens words;
    };
    const Case cases[] = {
        {"blanks of every kind", Bytes("  alpha\tbeta\n\r gamma\v\fdelta\0"), {"alpha", "beta", "gamma", "delta"}},
        {"zero bytes between words", Bytes("a\0\0b\0"), {"a", "b"}},
        {"last word ends at end", Bytes("one two\0"), {"one", "two"}},
        {"last word reaches end unterminated", "one two", {"one"}},
        {"single byte at end", "x", {}},
        {"single byte before the terminator", Bytes("x\0"), {"x"}},
        {"only blanks", " \t\r\n ", {}},
        {"only zero bytes", Bytes("\0\0\0"), {}},
        {"no-break space is not blank", Bytes("a\xA0" "b\0"), {"a\xA0" "b"}},
        {"high bytes are letters", Bytes("ma\xE7\xE3 p\xE3o\0"), {"ma\xE7\xE3", "p\xE3o"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CollectBounded(GetNextWordToken, c.text), c.words);
    }
}

// Carriage returns, line feeds and zero bytes end a line, and empty lines give no token. Blanks
// and tabs are skipped before a line but kept inside and after it, so "  \t a b \n" gives "a b ".
TEST(GetNextLineToken, SplitsAtLineEndsAndKeepsInnerBlanks) {
    struct Case {
        const char* name;
        std::string text;  // end is its last byte
        Tokens lines;
    };
    const Case cases[] = {
        {"crlf, empty line, two words", Bytes("one\r\n\r\ntwo words\0"), {"one", "two words"}},
        {"last line reaches end unterminated", "one\ntwo", {"one"}},
        {"last line ends at the terminator", Bytes("one\ntwo\0"), {"one", "two"}},
        {"leading blanks skipped, trailing kept", Bytes("  \t a b \n\0"), {"a b "}},
        {"vertical tab and form feed stay inside", Bytes("a\vb\fc\0"), {"a\vb\fc"}},
        {"lone carriage returns", Bytes("a\rb\r\0"), {"a", "b"}},
        {"only line ends", "\r\n\n\r", {}},
        {"zero byte ends a line", Bytes("a b\0c d\0"), {"a b", "c d"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CollectBounded(GetNextLineToken, c.text), c.lines);
    }
}

TEST(BoundedTokenizers, RefuseMissingOrExhaustedCursor) {
    char text[] = "word";
    // Points at the terminator, the last byte of the five-byte array.
    const char* end = text + 4;
    for (BoundedTokenizer next : {GetNextWordToken, GetNextLineToken}) {
        char* none = nullptr;
        EXPECT_EQ(next(nullptr, end), nullptr);
        EXPECT_EQ(next(&none, end), nullptr);
        // One past the array: a valid pointer that must not be read. The call has to compare it
        // with end first and leave it unchanged.
        char* beyond = text + 5;
        EXPECT_EQ(next(&beyond, end), nullptr);
        EXPECT_EQ(beyond, text + 5);
    }
}

TEST(BoundedTokenizers, CursorMovesJustPastTheCutByte) {
    char text[] = "ab cd";
    char* cursor = text;
    EXPECT_EQ(GetNextWordToken(&cursor, text + 5), text);
    EXPECT_EQ(text[2], '\0');
    EXPECT_EQ(cursor, text + 3);
    // The second word is ended by the terminator at end itself, which counts as the cut byte.
    EXPECT_EQ(GetNextWordToken(&cursor, text + 5), text + 3);
    EXPECT_EQ(cursor, text + 6);  // one past end: the next call reads nothing
    EXPECT_EQ(GetNextWordToken(&cursor, text + 5), nullptr);
}

}  // namespace
