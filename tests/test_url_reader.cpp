// Web, e-mail and numeric addresses read piece by piece: which texts are taken for
// addresses, how each piece is spoken (word, spelled letters, digits), the spoken
// separators, the URL mode that lets a path follow an address, and the chain over
// texts that hold addresses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "english_support.h"
#include "table_order.h"
#include "tpp/readers/url_reader.h"
#include "tpp/recogniser_chain.h"
#include "tpp/string_table.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"
#include "tpp_test_support.h"

namespace {

using qxtest::Tpp;

// The tokens joined by blanks; a spelled token (class 23) is written in brackets.
std::string Spoken(const TPP& tpp, int first = 0) {
    std::string s;
    for (int i = first; i < tpp.tokenCount; ++i) {
        if (i > first) s += ' ';
        const bool spelled = tpp.tokens[i].classCode == kTokenClassSpelled;
        s += spelled ? "[" : "";
        s += tpp.tokens[i].text;
        s += spelled ? "]" : "";
    }
    return s;
}

TEST(UrlTables, CountryCodesAreSortedAndFound) {
    const int count = static_cast<int>(std::size(UrlCountryCodes));
    EXPECT_TRUE(qxtest::SortedForSearch(UrlCountryCodes, count, kStringTableIgnoreCase));
    EXPECT_TRUE(qxtest::RowsTheSearchMisses(count, [&](int i) {
                    return SearchStringTable(UrlCountryCodes, UrlCountryCodes[i], count, kStringTableIgnoreCase);
                }).empty());
    EXPECT_TRUE(qxtest::SortedForSearch(OnsetClusterList, static_cast<int>(std::size(OnsetClusterList)), 0));
    EXPECT_TRUE(qxtest::SortedForSearch(CodaClusterList, static_cast<int>(std::size(CodaClusterList)), 0));
    for (const UrlNameList& list : UrlNameLists)
        for (int i = 0; i < list.count; ++i)
            EXPECT_GE(SearchStringTable(list.names, list.names[i], list.count, kStringTableIgnoreCase), 0)
                << list.names[i];
}

TEST(NormIsPronounceable, LetterRuns) {
    struct Case {
        const char* run;
        int expected;
    };
    const Case cases[] = {
        {"com", 1},   {"www", 0},    {"http", 0},  {"x", 1},      {"bloco", 1},  {"br", 0},
        {"bloqz", 1}, {"boqz", 0},   {"", 1},      {"COM", 1},    {"WWW", 0},    {"site", 1},
        {"arts", 1},  {"amt", 1},    {"akx", 0},   {"strada", 1}, {"strb", 0},   {"\xE1gua", 1},
        {"sch", 0},   {"Schmidt", 1}, {"ab", 1},   {"it", 1},     {"ftp", 0},    {"tvx", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        EXPECT_EQ(NormIsPronounceable(c.run), c.expected);
    }
}

TEST(SplitUrlPart, CutsOnePiece) {
    struct Case {
        std::string text;
        std::string piece;
        char separator;
        int allDigits;
        int used;
    };
    const std::string longRun(3000, 'a');
    const Case cases[] = {
        {"site.com", "site", '.', 0, 5},
        {"2024", "2024", '\0', 1, 4},
        {"", "", '\0', 1, 0},
        {"@site", "", '@', 1, 1},
        {"a;b", "a", ';', 0, 2},
        {"12%34", "12", '%', 1, 3},
        {"x1", "x1", '\0', 0, 2},
        {longRun, longRun.substr(0, kUrlPieceMax), '\0', 0, kUrlPieceMax},
        // A piece that fills its room leaves the separator to the next piece.
        {std::string(kUrlPieceMax, 'b') + ".com", std::string(kUrlPieceMax, 'b'), '\0', 0, kUrlPieceMax},
        {std::string(kUrlPieceMax - 1, 'b') + ".com", std::string(kUrlPieceMax - 1, 'b'), '.', 0, kUrlPieceMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        std::vector<char> piece(kUrlPieceMax + 1, 'z');
        char separator = 'z';
        int allDigits = -1;
        EXPECT_EQ(SplitUrlPart(c.text.c_str(), piece.data(), &separator, &allDigits), c.used);
        EXPECT_EQ(std::string(piece.data()), c.piece);
        EXPECT_EQ(separator, c.separator);
        EXPECT_EQ(allDigits, c.allDigits);
    }
}

TEST(ExpandUrlPart, PiecesAndSeparators) {
    struct Case {
        const char* piece;
        char separator;
        int domain;
        const char* spoken;
    };
    const Case cases[] = {
        {"fooBar", '\0', 0, "foo Bar"},
        {"YouTube", '\0', 0, "YouTube"},
        {"McDonald", '\0', 0, "[McDonald]"},
        {"iPhone", '\0', 0, "iPhone"},
        {"fooB", '\0', 0, "fooB"},
        {"bem123def", '\0', 0, "bem um dois tr\xEAs def"},
        {"abc", '\0', 0, "[abc]"},
        {"www", '.', 0, "[www] ponto"},
        {"fulano", '@', 0, "fulano arroba"},
        {"br", '\0', 1, "[br]"},
        {"br", '\0', 0, "[br]"},
        {"it", '\0', 1, "[it]"},
        {"it", '\0', 0, "it"},
        {"com", '\0', 1, "com"},
        {"a", '?', 0, "a ponto de interroga\xE7\xE3o"},
        {"a", ':', 0, "a dois pontos"},
        {"a", '/', 0, "a barra"},
        {"a", '-', 0, "a tra\xE7o"},
        {"a", '_', 0, "a underscore"},
        {"a", '&', 0, "a e"},
        {"a", '~', 0, "a til"},
        {"a", ';', 0, "a"},
        {"a", '=', 0, "a"},
        {"a", '%', 0, "a"},
        {"", '/', 0, "barra"},
        // Bytes that are neither letters nor digits are passed over.
        {"a$b", '\0', 0, "a b"},
        {"\x01\x02", '.', 0, "ponto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        Tpp tpp(CreateTppStruct());
        TokenSpan span{};
        span.start = 7;
        ASSERT_EQ(ExpandUrlPart(tpp.get(), &span, 12, c.piece, c.separator, c.domain), 1);
        EXPECT_EQ(Spoken(*tpp), c.spoken);
        for (int i = 0; i < tpp->tokenCount; ++i) {
            EXPECT_EQ(tpp->tokens[i].start, 7);
            EXPECT_EQ(tpp->tokens[i].end, 19);
            const int expectedBoundary = (c.separator == '@' && i == tpp->tokenCount - 1) ? 7 : 0;
            EXPECT_EQ(tpp->tokens[i].boundary, expectedBoundary);
        }
    }
}

TEST(ExpandUrlPart, FullListStops) {
    Tpp tpp(CreateTppStruct());
    for (int i = 0; i < kTppTokenCapacity - 1; ++i) ASSERT_EQ(AppendToken(tpp.get(), "x", 0, 1, 10), kAppendOk);
    TokenSpan span{};
    EXPECT_EQ(ExpandUrlPart(tpp.get(), &span, 4, "site", '.', 0), 0);
    EXPECT_EQ(tpp->tokenOverflow, 1);
    // A piece longer than a list of digit words holds.
    Tpp empty(CreateTppStruct());
    EXPECT_EQ(ExpandUrlPart(empty.get(), &span, 200, std::string(200, '7').c_str(), '\0', 0), 0);
    EXPECT_EQ(empty->tokenCount, kTppTokenCapacity);
    // A letter run longer than a piece may hold, as a caller outside the chain may
    // pass it.
    Tpp longRun(CreateTppStruct());
    EXPECT_EQ(ExpandUrlPart(longRun.get(), &span, 4000, std::string(4000, 'a').c_str(), '\0', 0), 0);
    EXPECT_EQ(longRun->tokenCount, kTppTokenCapacity);
    EXPECT_EQ(std::string(longRun->tokens[0].text), std::string(kTppTokenTextMax, 'a'));
}

struct ReadCase {
    const char* text;
    int modeIn;
    int consumed;  // -1: no address
    int modeOut;
    const char* spoken;
};

constexpr int32_t kOffset = 30;

void CheckRead(const ReadCase& c) {
    SCOPED_TRACE(std::string(c.text) + " in mode " + std::to_string(c.modeIn));
    Tpp tpp(CreateTppStruct());
    TokenSpan span{};
    int32_t mode = c.modeIn;
    ASSERT_EQ(ReadUrlEmail(tpp.get(), &span, c.text, kOffset, &mode), c.consumed);
    EXPECT_EQ(mode, c.modeOut);
    if (c.consumed < 0) {
        EXPECT_EQ(tpp->tokenCount, 0);
        return;
    }
    EXPECT_EQ(Spoken(*tpp), c.spoken);
    for (int i = 0; i < tpp->tokenCount; ++i) {
        EXPECT_GE(tpp->tokens[i].start, kOffset);
        EXPECT_LE(tpp->tokens[i].end, kOffset + c.consumed);
        EXPECT_TRUE(tpp->tokens[i].classCode == kTokenClassUrlPart || tpp->tokens[i].classCode == kTokenClassSpelled);
    }
}

TEST(ReadUrlEmail, AddressesInRunningText) {
    const ReadCase cases[] = {
        {"fulano@site.com.br", 0, 18, 1, "fulano arroba site ponto com ponto [br]"},
        {"www.site.com", 0, 12, 1, "[www] ponto site ponto com"},
        {"site.com", 0, 8, 1, "site ponto com"},
        {"casa.de", 0, 7, 1, "casa ponto [de]"},
        // A full stop or question mark after the address stays in the text.
        {"site.com.br.", 0, 11, 1, "site ponto com ponto [br]"},
        {"www.site.com?", 0, 12, 1, "[www] ponto site ponto com"},
        {"192.168.0.1", 0, 11, 1, "um nove dois ponto um seis oito ponto zero ponto um"},
        {"servidor.com:8080", 0, 17, 1, "servidor ponto com dois pontos oito zero oito zero"},
        // The port is passed over when the domain is chosen.
        {"servidor.it:8080", 0, 16, 1, "servidor ponto [it] dois pontos oito zero oito zero"},
        {"fulano@servidor", 0, 15, 1, "fulano arroba servidor"},
        {"a@b", 0, 3, 1, "a arroba b"},
        {"site.com//x", 0, 11, 1, "site ponto com barra barra x"},
        {"a.b.c.d.br.e.f", 0, 14, 1, "a ponto b ponto c ponto d ponto [br] ponto e ponto f"},
    };
    for (const ReadCase& c : cases) CheckRead(c);
}

TEST(ReadUrlEmail, TextsThatAreNoAddress) {
    const ReadCase cases[] = {
        {"arquivo.txt", 0, -1, 0, ""},
        {"etc.", 0, -1, 0, ""},
        {"10.0.0.1", 0, -1, 0, ""},
        {"um.dois.tres.quatro.cinco.com.br", 0, -1, 0, ""},
        {"servidor.xyz:8080", 0, -1, 0, ""},
        {"x@", 0, -1, 0, ""},
        {"casa", 0, -1, 0, ""},
        {"...", 0, -1, 0, ""},
        {"http://", 0, -1, 0, ""},
        {"1.2.3", 0, -1, 0, ""},
        {" site.com", 0, -1, 0, ""},
    };
    for (const ReadCase& c : cases) CheckRead(c);
}

TEST(ReadUrlEmail, SchemeAndPathInUrlMode) {
    const ReadCase cases[] = {
        // The match ends before the single "/": the path is read by the next call.
        {"http://www.site.com.br/x", 0, 22, 1,
         "[http] dois pontos barra barra [www] ponto site ponto com ponto [br]"},
        {"/x", 1, 2, 1, "barra x"},
        {"/ resto", 1, 1, 1, "barra"},
        {"/pasta/a", 1, 6, 1, "barra pasta"},
        {"x", 1, -1, 0, ""},
        {" /x", 1, -1, 0, ""},
        {"HTTP://SITE.COM", 0, 15, 1, "[HTTP] dois pontos barra barra SITE ponto COM"},
        {"ftp://arquivos.it", 0, 17, 1, "[ftp] dois pontos barra barra arquivos ponto [it]"},
    };
    for (const ReadCase& c : cases) CheckRead(c);
}

TEST(ReadUrlEmail, AtCarriesItsBoundary) {
    Tpp tpp(CreateTppStruct());
    TokenSpan span{};
    int32_t mode = 0;
    ASSERT_EQ(ReadUrlEmail(tpp.get(), &span, "fulano@site.com.br", 0, &mode), 18);
    ASSERT_GE(tpp->tokenCount, 2);
    EXPECT_STREQ(tpp->tokens[1].text, "arroba");
    EXPECT_EQ(tpp->tokens[1].boundary, 7);
    for (int i = 0; i < tpp->tokenCount; ++i)
        if (i != 1) {
            EXPECT_EQ(tpp->tokens[i].boundary, 0) << i;
        }
}

TEST(ReadUrlEmail, FullListStopsAndKeepsTheMode) {
    for (const int modeIn : {0, 1}) {
        Tpp tpp(CreateTppStruct());
        for (int i = 0; i < kTppTokenCapacity - 2; ++i) ASSERT_EQ(AppendToken(tpp.get(), "x", 0, 1, 10), kAppendOk);
        TokenSpan span{};
        int32_t mode = modeIn;
        const char* text = modeIn ? "/pasta.arquivo.zip" : "fulano@site.com.br";
        EXPECT_EQ(ReadUrlEmail(tpp.get(), &span, text, 0, &mode), kRecogniserStop);
        EXPECT_EQ(mode, modeIn);
        EXPECT_EQ(tpp->tokenOverflow, 1);
    }
}

// The sentences of a text as the sentence driver cuts them.
std::vector<std::vector<std::string>> Sentences(TPP* tpp, const std::string& text) {
    std::vector<std::vector<std::string>> sentences;
    size_t start = 0;
    for (int calls = 0; start < text.size() && calls < 1000; ++calls) {
        ProcessTppText(text.c_str() + start, tpp, 0, static_cast<int>(start));
        if (tpp->consumedLength <= 0) break;
        std::vector<std::string> words;
        for (int i = 0; i < tpp->tokenCount; ++i) words.push_back(tpp->tokens[i].text);
        if (!words.empty()) sentences.push_back(words);
        start += static_cast<size_t>(tpp->consumedLength);
    }
    EXPECT_EQ(start, text.size()) << "the driver did not reach the end of the text";
    return sentences;
}

class UrlChainTest : public qxtest::PronunciationChainTest {};

TEST_F(UrlChainTest, PathFollowsTheAddressInOneSentence) {
    const auto sentences = Sentences(tpp.get(), "Veja http://www.site.com.br/x agora.");
    ASSERT_EQ(sentences.size(), 1u);
    const std::vector<std::string> expected = {"Veja", "http",  "dois",  "pontos", "barra", "barra", "www",
                                               "ponto", "site", "ponto", "com",    "ponto", "br",    "barra",
                                               "x",     "agora"};
    EXPECT_EQ(sentences[0], expected);
}

TEST_F(UrlChainTest, FullStopAfterAddressEndsTheSentence) {
    const auto sentences = Sentences(tpp.get(), "Escreva para fulano@site.com.br. Depois ligue.");
    ASSERT_EQ(sentences.size(), 2u);
    const std::vector<std::string> first = {"Escreva", "para", "fulano", "arroba", "site", "ponto", "com", "ponto",
                                            "br"};
    EXPECT_EQ(sentences[0], first);
    EXPECT_EQ(tpp->tokenCount, 2);
}

TEST_F(UrlChainTest, AddressTooLongForTheListDoesNotEndTheText) {
    // An address of 300 bytes whose words alone would fill more than a token list.
    std::string address = "fulano@";
    while (address.size() < 296) address += "a.";
    address += "com";
    ASSERT_GE(address.size(), 299u);
    const std::string text = address + " fim. Bom dia.";
    const auto sentences = Sentences(tpp.get(), text);
    ASSERT_FALSE(sentences.empty());
    const std::vector<std::string> last = {"Bom", "dia"};
    EXPECT_EQ(sentences.back(), last);
    bool end = false;
    for (const auto& s : sentences)
        for (const auto& w : s) end = end || w == "fim";
    EXPECT_TRUE(end);
}

}  // namespace
