// Symbols: the name table, the spoken and silent symbols of a run with the
// boundary codes they leave, the parenthesis setting, and the readings of "&", "/"
// and the ordinal sign that depend on the words around them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "analysis/lexicon.h"
#include "morph_lexicon.h"
#include "runtime/db_directory.h"
#include "runtime/text.h"
#include "table_order.h"
#include "tpp/readers/symbol_reader.h"
#include "tpp/recogniser_chain.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"
#include "tpp_test_support.h"

namespace {

using qxtest::Tpp;
using qxtest::Words;

const SymbolNameRow* Row(uint8_t symbol) {
    const int i = SearchSymbolName(SymbolNameTable, symbol, kSymbolNameCount);
    return i < 0 ? nullptr : &SymbolNameTable[i];
}

TEST(SymbolNameTable, SortedForItsSearch) { EXPECT_TRUE(qxtest::SortedForSearch(SymbolNameTable, kSymbolNameCount)); }

// Every byte the pattern matcher takes into a symbol run has a row, except the
// no-break space, which is whitespace to this stage.
TEST(SymbolNameTable, CoversEverySymbolByte) {
    for (int b = 1; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        if (!(CharClassOf(byte) & kClassPunct) || byte == 0xA0) continue;
        SCOPED_TRACE(b);
        EXPECT_NE(Row(byte), nullptr);
    }
    for (const SymbolNameRow& row : SymbolNameTable) {
        SCOPED_TRACE(int{row.symbol});
        EXPECT_NE(row.name[0], '\0');
        EXPECT_GE(row.readingClass, kSymbolSilent);
        EXPECT_LE(row.readingClass, kSymbolSpokenAlways);
    }
}

TEST(SymbolNameTable, SpokenNames) {
    struct Case {
        uint8_t symbol;
        const char* name;
        int16_t readingClass;
    };
    const Case cases[] = {
        {'%', "por cento", kSymbolSpoken},
        {'&', "e comercial", kSymbolSpokenAlways},
        {'@', "arroba", kSymbolSpokenAlways},
        {'^', "acento circunflexo", kSymbolSpokenAlways},
        {0x88, "acento circunflexo", kSymbolSpokenAlways},
        {0xA5, "iene", kSymbolSpoken},
        {0xA7, "par\xE1grafo", kSymbolSpokenAlways},
        {0xA8, "trema", kSymbolSpokenAlways},
        {0xAE, "marca registrada", kSymbolSpokenAlways},
        {0xB8, "cedilha", kSymbolSpoken},
        {0xBA, "grau", kSymbolSpoken},
        {0xF7, "dividido por", kSymbolSpoken},
        {'!', "ponto de exclama\xE7\xE3o", kSymbolSilent},
        {'(', "abre par\xEAntese", kSymbolSilent},
        {',', "v\xEDrgula", kSymbolSilent},
        {'-', "menos", kSymbolSilent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SymbolNameRow* row = Row(c.symbol);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->name, c.name);
        EXPECT_EQ(row->readingClass, c.readingClass);
    }
}

// Runs read on an empty token list: what is spoken and how much is consumed.
TEST(ReadSymbol, SpeaksNamedSymbolsOnce) {
    struct Case {
        const char* text;
        int consumed;
        const char* words;
    };
    const Case cases[] = {
        {"%", 1, "por cento"},
        {"%%% fim", 3, "por cento"},
        {"@x", 1, "arroba"},
        {"&", 1, "e comercial"},
        {"/", 1, "barra"},
        {"\xA5", 1, "iene"},
        {"\xAE", 1, "marca registrada"},
        {"+=", 2, "mais igual"},
        {"!!!", 1, ""},  // the run stops before a trailing "!", one byte at a time
        {",", 1, ""},
        {"\xAD", 1, ""},  // the soft hyphen is folded to a hyphen, which is silent
        {"\xA0", 1, ""},  // the no-break space has no row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Tpp tpp(CreateTppStruct());
        TokenSpan span{};
        ASSERT_EQ(ReadSymbol(tpp.get(), &span, c.text, 7), c.consumed);
        EXPECT_EQ(Words(*tpp), c.words);
        for (int i = 0; i < tpp->tokenCount; ++i) {
            EXPECT_EQ(tpp->tokens[i].classCode, kTokenClassSymbol);
            EXPECT_EQ(tpp->tokens[i].start, 7);
            EXPECT_EQ(tpp->tokens[i].end, 7 + c.consumed);
        }
    }
}

TEST(ReadSymbol, NoSymbolDeclines) {
    for (const char* text : {"", "casa", "12", " !"}) {
        SCOPED_TRACE(text);
        Tpp tpp(CreateTppStruct());
        TokenSpan span{};
        EXPECT_EQ(ReadSymbol(tpp.get(), &span, text, 0), -1);
        EXPECT_EQ(tpp->tokenCount, 0);
    }
}

// Silent symbols give the token before them a boundary code: a code it has not
// got yet, or a comma, colon, full stop, question or exclamation mark in place of
// a quotation mark or parenthesis.
TEST(ReadSymbol, SilentSymbolsMarkThePreviousToken) {
    struct Case {
        const char* text;
        int32_t before;
        int32_t after;
    };
    const Case cases[] = {
        {"!!!", kTokenBoundaryNone, kTokenBoundaryExclamation},
        {"---", kTokenBoundaryNone, kTokenBoundaryDash},
        {"...", kTokenBoundaryNone, kTokenBoundaryFullStop},
        {",", kTokenBoundaryNone, kTokenBoundaryComma},
        {",", kTokenBoundaryQuote, kTokenBoundaryComma},
        {"?", kTokenBoundaryParenthesis, kTokenBoundaryQuestion},
        {"\"", kTokenBoundaryNone, kTokenBoundaryQuote},
        {"\"", kTokenBoundaryComma, kTokenBoundaryComma},
        {"-", kTokenBoundaryQuote, kTokenBoundaryQuote},
        {"(", kTokenBoundaryNone, kTokenBoundaryParenthesis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Tpp tpp(CreateTppStruct());
        ASSERT_EQ(AppendToken(tpp.get(), "casa", 0, 4, kTokenClassPlainWord), kAppendOk);
        tpp->tokens[0].boundary = c.before;
        TokenSpan span{};
        ASSERT_GT(ReadSymbol(tpp.get(), &span, c.text, 4), 0);
        EXPECT_EQ(tpp->tokenCount, 1);
        EXPECT_EQ(tpp->tokens[0].boundary, c.after);
    }
}

// Only the first two symbols of a run set a code; a repetition counts as one.
TEST(ReadSymbol, OnlyTheFirstTwoSymbolsMark) {
    Tpp tpp(CreateTppStruct());
    ASSERT_EQ(AppendToken(tpp.get(), "casa", 0, 4, kTokenClassPlainWord), kAppendOk);
    tpp->tokens[0].boundary = kTokenBoundaryQuote;
    TokenSpan span{};
    ASSERT_EQ(ReadSymbol(tpp.get(), &span, "\"\")),", 4), 5);
    EXPECT_EQ(tpp->tokens[0].boundary, kTokenBoundaryQuote);
}

// The parenthesis setting: 0 skips every closed group, n > 0 a group shorter than
// n bytes, the default 1 none; an unclosed group and one holding an in-band pair
// are read.
TEST(ReadSymbol, ParenthesisGroups) {
    struct Case {
        int32_t setting;
        const char* text;
        int consumed;
        int32_t boundary;  // of the token before
    };
    const Case cases[] = {
        {0, "(nota) fim", 6, kTokenBoundaryNone},
        {0, "(uma nota longa) fim", 16, kTokenBoundaryNone},
        {10, "(nota) fim", 6, kTokenBoundaryNone},
        {10, "(uma nota longa) fim", 1, kTokenBoundaryParenthesis},
        {1, "(nota) fim", 1, kTokenBoundaryParenthesis},
        {0, "(nota", 1, kTokenBoundaryParenthesis},
        {10, "(x", 1, kTokenBoundaryParenthesis},
        {0, "()", 2, kTokenBoundaryNone},
        {0, "(a \x9D\x8F" "b)", 1, kTokenBoundaryParenthesis},
        {0, "(a \x8D\x8F" "b)", 1, kTokenBoundaryParenthesis},
        {0, "(a \x9D\x8D" "b)", 1, kTokenBoundaryParenthesis},
        {10, "(\x9D\x8F)", 1, kTokenBoundaryParenthesis},
        {0, "%(x)", 4, kTokenBoundaryNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.setting) + " " + c.text);
        Tpp tpp(CreateTppStruct());
        SetTppParenthesisCharNumber(tpp.get(), c.setting);
        ASSERT_EQ(AppendToken(tpp.get(), "casa", 0, 4, kTokenClassPlainWord), kAppendOk);
        TokenSpan span{};
        EXPECT_EQ(ReadSymbol(tpp.get(), &span, c.text, 5), c.consumed);
        EXPECT_EQ(tpp->tokens[0].boundary, c.boundary);
    }
}

TEST(ReadSymbol, FullListStops) {
    Tpp tpp(CreateTppStruct());
    for (int i = 0; i < kTppTokenCapacity; ++i)
        ASSERT_EQ(AppendToken(tpp.get(), "x", 0, 1, kTokenClassPlainWord), kAppendOk);
    TokenSpan span{};
    EXPECT_EQ(ReadSymbol(tpp.get(), &span, "%", 1), 0);
    EXPECT_EQ(tpp->tokenCount, kTppTokenCapacity);
}

class SymbolContextTest : public qxtest::AgreementLexiconTest {
protected:
    // Appends the words as tokens of one expression each, the last with the
    // boundary code given.
    void Tokens(std::initializer_list<const char*> words, int32_t lastBoundary = kTokenBoundaryNone) {
        int32_t at = 0;
        for (const char* w : words) {
            ASSERT_EQ(AppendToken(tpp.get(), w, at, at + 1, kTokenClassPlainWord), kAppendOk);
            ++at;
        }
        if (tpp->tokenCount > 0) tpp->tokens[tpp->tokenCount - 1].boundary = lastBoundary;
    }
};

TEST_F(SymbolContextTest, AmpersandBetweenLetters) {
    struct Case {
        std::initializer_list<const char*> before;
        const char* text;
        const char* reading;
    };
    const Case cases[] = {
        {{"AT"}, "&T", "end"},
        {{"AT"}, "&t", "end"},
        {{"P"}, "&G", "e"},
        {{"P"}, "&\xC7", "e"},
        {{"P"}, "&O", "e comercial"},
        {{"P"}, "&g", "e comercial"},
        {{"P"}, "&GG", "e comercial"},
        {{"casa"}, "& casa", "e comercial"},
        {{}, "&T", "e comercial"},
        {{"\xFE\xFE"}, "&T", "e comercial"},  // no Portuguese word before it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ClearTppTokenList(tpp.get());
        Tokens(c.before);
        const int before = tpp->tokenCount;
        TokenSpan span{};
        ASSERT_EQ(ReadSymbol(tpp.get(), &span, c.text, 9), 1);
        EXPECT_EQ(Words(*tpp, before), c.reading);
    }
}

// The slash: "barra" between a word and a digit or with fewer than two tokens
// before it, and after a numeral; else silent, marking the word before it.
TEST_F(SymbolContextTest, SlashBetweenWords) {
    struct Case {
        std::initializer_list<const char*> before;
        int32_t lastBoundary;
        const char* text;
        const char* reading;
        int32_t boundaryAfter;
    };
    const Case cases[] = {
        {{"item"}, 0, "/5", "barra", 0},
        {{"casa", "item"}, 0, "/5", "barra", 0},
        {{"sim"}, 0, "/n\xE3o", "barra", 0},
        {{"x", "sim"}, 0, "/n\xE3o", "", kTokenBoundarySlash},
        {{"a", "casa", "sim"}, 0, "/n\xE3o", "", kTokenBoundarySlash},
        {{"a", "mil"}, 0, "/x", "barra", 0},
        {{"a", "mil"}, 0, "/5", "barra", 0},
        {{"a", "casa", "sim"}, kTokenBoundaryComma, "/5", "", kTokenBoundarySlash},
        {{}, 0, "/", "barra", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ClearTppTokenList(tpp.get());
        Tokens(c.before, c.lastBoundary);
        const int before = tpp->tokenCount;
        TokenSpan span{};
        ASSERT_EQ(ReadSymbol(tpp.get(), &span, c.text, 9), 1);
        EXPECT_EQ(Words(*tpp, before), c.reading);
        if (before > 0) {
            EXPECT_EQ(tpp->tokens[before - 1].boundary, c.boundaryAfter);
        }
    }
}

// The ordinal sign after three analysed words: plural after a number of two or
// more, singular after one and after a word; the table name with fewer tokens.
TEST_F(SymbolContextTest, OrdinalSignAfterANumber) {
    struct Case {
        const char* number;  // the last expression, one cardinal
        const char* reading;
    };
    const Case cases[] = {
        {"vinte e cinco", "graus"},
        {"dois", "graus"},
        {"um", "grau"},
        {"zero v\xEDrgula cinco", "grau"},
        {"um v\xEDrgula cinco", "grau"},
        {"um milh\xE3o", "graus"},
        {"menos um", "grau"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        ClearTppTokenList(tpp.get());
        Tokens({"a", "casa"});
        ASSERT_EQ(AppendTokens(tpp.get(), c.number, 10, 12, kTokenClassCardinal), kAppendOk);
        const int before = tpp->tokenCount;
        TokenSpan span{};
        ASSERT_EQ(ReadSymbol(tpp.get(), &span, "\xBA", 13), 1);
        EXPECT_EQ(Words(*tpp, before), c.reading);
    }
    ClearTppTokenList(tpp.get());
    Tokens({"a", "casa", "verde"});
    TokenSpan span{};
    ASSERT_EQ(ReadSymbol(tpp.get(), &span, "\xBA", 13), 1);
    EXPECT_EQ(Words(*tpp, 3), "grau");
    ClearTppTokenList(tpp.get());
    ASSERT_EQ(AppendTokens(tpp.get(), "cinco", 0, 1, kTokenClassCardinal), kAppendOk);
    ASSERT_EQ(ReadSymbol(tpp.get(), &span, "\xBA", 2), 1);
    EXPECT_EQ(Words(*tpp, 1), "grau");
}

TEST_F(SymbolContextTest, OtherRowsKeepTheirNames) {
    Tokens({"a", "casa", "verde"});
    char out[kWorkTextSize] = "x";
    EXPECT_EQ(NormSymbolWord(tpp.get(), Row('%'), "%", out), 0);
    EXPECT_EQ(NormSymbolWord(tpp.get(), Row(0xB0), "\xB0", out), 0);
    EXPECT_EQ(NormSymbolWord(tpp.get(), nullptr, "%", out), 0);
}

TEST_F(SymbolContextTest, InRunningText) {
    struct Case {
        const char* text;
        const char* words;
    };
    const Case cases[] = {
        {"casa %%% verde", "casa por cento verde"},
        {"item/5", "item barra cinco"},
        {"casa & verde", "casa e comercial verde"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ProcessTppText(c.text, tpp.get(), 0, 0);
        EXPECT_EQ(Words(*tpp), c.words);
    }
    ProcessTppText("casa sim/n\xE3o", tpp.get(), 0, 0);
    ASSERT_EQ(tpp->tokenCount, 3);
    EXPECT_STREQ(tpp->tokens[1].text, "sim");
    EXPECT_EQ(tpp->tokens[1].boundary, kTokenBoundarySlash);
}

}  // namespace
