// The element tags of the markup: what each writes into the prepared text in place
// of its tags and text, how the inserted bytes map back to the caller's text, which
// malformed elements stay text, and the closing-tag search.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "engine/records.h"
#include "markup/element_tags.h"
#include "markup/initial_text.h"
#include "markup/sayas/say_as_block.h"
#include "markup/tag_table.h"
#include "phoneme_block_text.h"
#include "runtime/memory.h"
#include "runtime/text.h"
#include "test_support.h"
#include "tpp/recogniser_chain.h"
#include "tpp/tpp_record.h"

namespace {

const std::string kOpen = "\x8D\x8F";
const std::string kClose = "\x9D\x8F";

struct Map {
    int32_t first;
    int32_t last;
};

bool operator==(const Map& a, const Map& b) { return a.first == b.first && a.last == b.last; }

void PrintTo(const Map& m, std::ostream* out) { *out << "{" << m.first << ", " << m.last << "}"; }

// A phoneme block as the converters write it: display text, separator, codes.
std::string PhonemeBlock(const std::string& display, const std::vector<int>& codes) {
    std::string block = SayAsTypeString(SayAsType::kPhoneme) + display + "\xFF";
    for (int c : codes) block += static_cast<char>(c);
    return block + kSayAsClosing;
}

class ElementTagTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(CommonTIB, nullptr);
        int16_t status = 0;
        channel = CreateVariableTIB(&status, 0, 0);
        ASSERT_NE(channel, nullptr);
    }
    void TearDown() override {
        if (channel != nullptr) DestroyVariableTIB(channel);
    }
    // The prepared text of a request without the appended pause; the maps of each
    // prepared byte are left in maps.
    std::string Prepare(const std::string& text) {
        channel->requestTextType = 4;
        maps.clear();
        char* out = InitialTextProcess(channel, text.c_str(), 0, 0);
        if (out == nullptr) return "<none>";
        std::string prepared = out;
        Mem_Free(out);
        const TextPositionMaps& m = channel->positionMaps;
        EXPECT_EQ(m.mappedLength, static_cast<int32_t>(prepared.size()));
        for (int32_t i = 0; i < m.mappedLength; ++i) maps.push_back({m.firstSource[i], m.lastSource[i]});
        return prepared;
    }
    // The maps of count prepared bytes from at.
    std::vector<Map> MapsOf(size_t at, size_t count) const {
        if (at + count > maps.size()) return {};
        return std::vector<Map>(maps.begin() + static_cast<long>(at), maps.begin() + static_cast<long>(at + count));
    }

    qxtest::MarkupCommon common;
    TIB_variable* channel = nullptr;
    std::vector<Map> maps;
};

// Each element as the text stage is to read it: the opening marker, what replaces
// the element text, the closing marker.
TEST_F(ElementTagTest, ElementsBecomeTheirInsertedText) {
    struct Case {
        const char* label;
        std::string text;
        std::string prepared;
    };
    const std::string casa = PhonemeBlock("casa", {28, 2, 53, 1});
    const Case cases[] = {
        {"sub", "x <qxml_sub alias=\"Senhor\">Sr</qxml_sub> y", "x " + kOpen + "Senhor" + kClose + " y"},
        {"sub in capitals", "<QXML_SUB ALIAS=\"a b\">ab</QXML_SUB>", kOpen + "a b" + kClose},
        {"sub with a part of speech", "<qxml_sub pos=\"noun\" alias=\"um\">1</qxml_sub>", kOpen + "um" + kClose},
        {"sub with an empty alias", "<qxml_sub alias=\"\">x</qxml_sub>", kOpen + kClose},
        {"sub of an empty element", "<qxml_sub alias=\"oi\"></qxml_sub>.", kOpen + "oi" + kClose + "."},
        {"say-as sub", "<say-as sub=\"dois\">2</say-as>!", kOpen + "dois" + kClose + "!"},
        {"skip", "<qxml_skip>abc</qxml_skip>", kOpen + kClose},
        {"skip with blanks", "a<qxml_skip >b c</QXML_SKIP>d", "a" + kOpen + kClose + "d"},
        {"part of speech", "<qxml_partofsp part=\"noun\">casa</qxml_partofsp>", kOpen + "casa" + kClose},
        {"part of speech in capitals, blanks in the value",
         "<qxml_partofsp part=\" VERB \">comer</QXML_PARTOFSP>", kOpen + "comer" + kClose},
        {"phoneme", "<qxml_phoneme alphabet=\"x-sampa\" ph=\"'kaza\">casa</qxml_phoneme>.",
         kOpen + casa + kClose + "."},
        {"phoneme of lang xlu", "<qxml_phoneme alphabet=\"X-SAMPA\" lang=\"xlu\" ph=\"'kaza\">casa</qxml_phoneme>",
         kOpen + casa + kClose},
        {"self-closing phoneme", "a<qxml_phoneme alphabet=\"x-sampa\" ph=\"'kaza\"/>b",
         "a" + kOpen + PhonemeBlock("", {28, 2, 53, 1}) + kClose + "b"},
        {"phoneme of an unknown alphabet", "<qxml_phoneme alphabet=\"klingon\" ph=\"x\">casa</qxml_phoneme>",
         kOpen + "casa" + kClose},
        {"phoneme that does not convert", "<qxml_phoneme alphabet=\"x-sampa\" ph=\"'k!aza\">casa</qxml_phoneme>",
         kOpen + "casa" + kClose},
        {"x-sampa of another language", "<qxml_phoneme alphabet=\"x-sampa\" lang=\"eng\" ph=\"'kaza\">casa</qxml_phoneme>",
         kOpen + "casa" + kClose},
        {"say-as of an unknown kind", "<qxml_sayas interpret-as=\"klingon\">12</qxml_sayas>", kOpen + "12" + kClose},
        {"empty say-as", "<qxml_sayas interpret-as=\"klingon\"></qxml_sayas>", kOpen + kClose},
        // Elements of different kinds nest; each closing tag closes its own kind.
        {"nested kinds", "<qxml_partofsp part=\"noun\">a<qxml_sub alias=\"b\">c</qxml_sub></qxml_partofsp>",
         kOpen + "a<qxml_sub alias=\"b\">c</qxml_sub>" + kClose},
        {"one after another", "<qxml_sub alias=\"a\">1</qxml_sub><qxml_sub alias=\"b\">2</qxml_sub>",
         kOpen + "a" + kClose + kOpen + "b" + kClose},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Prepare(c.text), c.prepared);
    }
}

// Malformed elements stay in the text as ordinary characters.
TEST_F(ElementTagTest, MalformedElementsStayText) {
    const std::string long512(512, 'v');
    const char* cases[] = {
        "<qxml_sub alias=\"a\">no closing",
        "<qxml_sub alias=\"a\">mixed case</Qxml_Sub>",
        "closing alone</qxml_sub>",
        "<qxml_sub>x</qxml_sub>",
        "<qxml_sub nome=\"a\">x</qxml_sub>",
        "<say-as sub=\"\">x</say-as>",
        "<say-as sub=\"a\">x</qxml_sub>",
        "<say-as type=num:c>21</say-as>",
        "<qxml_skip a>b</qxml_skip>",
        "<qxml_skip>no closing",
        "</qxml_skip>",
        "<qxml_partofsp part=\"adjective\">x</qxml_partofsp>",
        "<qxml_partofsp part=\"noun\" x=\"y\">x</qxml_partofsp>",
        "<qxml_partofsp>x</qxml_partofsp>",
        "<qxml_phoneme alphabet=\"ipa\">x</qxml_phoneme>",
        "<qxml_phoneme ph=\"a\">no closing",
        "<qxml_sayas format=\"dmy\">05/12/2010</qxml_sayas>",
        "<qxml_sayas interpret-as=\"date\">no closing",
        "</qxml_sayas>",
        "<qxml_sayas>x</qxml_sayas>",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Prepare(text), text);
    }
    // Attribute values of 512 bytes or more.
    const std::string values[] = {
        "<qxml_sub alias=\"" + long512 + "\">x</qxml_sub>",
        "<qxml_sub alias=\"a\" pos=\"" + long512 + "\">x</qxml_sub>",
        "<say-as sub=\"" + long512 + "\">x</say-as>",
        "<qxml_phoneme ph=\"" + long512 + "\">x</qxml_phoneme>",
        "<qxml_phoneme ph=\"a\" alphabet=\"" + long512 + "\">x</qxml_phoneme>",
        "<qxml_phoneme ph=\"a\" lang=\"" + long512 + "\">x</qxml_phoneme>",
        "<qxml_sayas interpret-as=\"" + long512 + "\">x</qxml_sayas>",
        "<qxml_sayas interpret-as=\"date\" format=\"" + long512 + "\">x</qxml_sayas>",
        "<qxml_sayas interpret-as=\"date\" detail=\"" + long512 + "\">x</qxml_sayas>",
    };
    for (const std::string& text : values) {
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_EQ(Prepare(text), text);
    }
    // One byte less is a value.
    const std::string alias511(511, 'v');
    EXPECT_EQ(Prepare("<qxml_sub alias=\"" + alias511 + "\">x</qxml_sub>"), kOpen + alias511 + kClose);
}

// A flag per kind, not a count: of two nested elements of one kind the outer text
// runs to the first closing tag, with the inner opening in it as plain text, and
// the second closing tag stays text.
TEST_F(ElementTagTest, NestedElementsOfOneKindCloseAtTheFirstClosingTag) {
    const std::string text =
        "<qxml_partofsp part=\"verb\">a<qxml_partofsp part=\"noun\">b</qxml_partofsp>c</qxml_partofsp>";
    EXPECT_EQ(Prepare(text), kOpen + "a<qxml_partofsp part=\"noun\">b" + kClose + "c</qxml_partofsp>");
    // A self-closing phoneme leaves no element open behind it.
    EXPECT_EQ(Prepare("<qxml_phoneme alphabet=\"klingon\" ph=\"x\"/>a</qxml_phoneme>"),
              kOpen + kClose + "a</qxml_phoneme>");
    // The substitution flag is shared by both substitution tags.
    EXPECT_EQ(Prepare("<say-as sub=\"a\">1</say-as></qxml_sub>"), kOpen + "a" + kClose + "</qxml_sub>");
}

TEST_F(ElementTagTest, InsertedTextMapsToTheElementText) {
    const std::string text = "Bom dia, caro amigo <qxml_sub alias=\"Senhor\">Sr</qxml_sub>.";
    const std::string opening = "<qxml_sub alias=\"Senhor\">";
    const int32_t tagStart = static_cast<int32_t>(text.find(opening));
    ASSERT_EQ(tagStart, 20);
    const int32_t element = tagStart + static_cast<int32_t>(opening.size());
    const int32_t closing = static_cast<int32_t>(text.find("</qxml_sub>"));
    const std::string prepared = Prepare(text);
    ASSERT_EQ(prepared, text.substr(0, 20) + kOpen + "Senhor" + kClose + ".");
    EXPECT_EQ(MapsOf(20, 2), (std::vector<Map>{{tagStart, element - 1}, {tagStart, element - 1}}));
    EXPECT_EQ(MapsOf(22, 6), std::vector<Map>(6, Map{element, element + 1}));
    EXPECT_EQ(MapsOf(28, 2), std::vector<Map>(2, Map{closing, closing + 10}));
    EXPECT_EQ(MapsOf(30, 1), (std::vector<Map>{{closing + 11, closing + 11}}));

    // A two-byte element text at bytes 20 and 21 of the caller's text.
    const std::string shifted = "<qxml_sub alias=\"S\">Sr</qxml_sub>";
    ASSERT_EQ(shifted.find("Sr"), 20u);
    ASSERT_EQ(Prepare(shifted), kOpen + "S" + kClose);
    EXPECT_EQ(MapsOf(2, 1), (std::vector<Map>{{20, 21}}));

    // Element text copied unchanged keeps the maps of its own bytes.
    const std::string pos = "<qxml_partofsp part=\"noun\">ab</qxml_partofsp>";
    const int32_t at = static_cast<int32_t>(pos.find("ab"));
    ASSERT_EQ(Prepare(pos), kOpen + "ab" + kClose);
    EXPECT_EQ(MapsOf(2, 2), (std::vector<Map>{{at, at}, {at + 1, at + 1}}));

    // A phoneme block maps to the element text; a self-closing one to its tag.
    const std::string phoneme = "<qxml_phoneme alphabet=\"x-sampa\" ph=\"'kaza\">casa</qxml_phoneme>";
    const int32_t word = static_cast<int32_t>(phoneme.find("casa"));
    const std::string block = PhonemeBlock("casa", {28, 2, 53, 1});
    ASSERT_EQ(Prepare(phoneme), kOpen + block + kClose);
    EXPECT_EQ(MapsOf(2, block.size()), std::vector<Map>(block.size(), Map{word, word + 3}));
    const std::string selfClosing = "<qxml_phoneme alphabet=\"x-sampa\" ph=\"'kaza\"/>";
    const std::string empty = PhonemeBlock("", {28, 2, 53, 1});
    const int32_t end = static_cast<int32_t>(selfClosing.size()) - 1;
    ASSERT_EQ(Prepare(selfClosing), kOpen + empty + kClose);
    EXPECT_EQ(MapsOf(0, maps.size()), std::vector<Map>(maps.size(), Map{0, end}));
}

// Texts past the 511 bytes the converters take: a part-of-speech element and a
// say-as element keep all of theirs; a phoneme element's text is only its display
// text, and a converter's copy of it keeps its first 511 bytes.
TEST_F(ElementTagTest, LongElementTexts) {
    const std::string long700(700, 'a');
    EXPECT_EQ(Prepare("<qxml_partofsp part=\"noun\">" + long700 + "</qxml_partofsp>"), kOpen + long700 + kClose);
    EXPECT_EQ(Prepare("<qxml_sayas interpret-as=\"ssml:cardinal\">" + std::string(700, '1') + "</qxml_sayas>"),
              kOpen + std::string(700, '1') + kClose);
    // Not even the say-as kinds that would read the first 511 bytes interpret a part.
    const std::string digits = std::string(511, '7') + "9";
    EXPECT_EQ(Prepare("<qxml_sayas interpret-as=\"ssml:characters\">" + digits + "</qxml_sayas>"),
              kOpen + digits + kClose);
    EXPECT_EQ(Prepare("<qxml_phoneme alphabet=\"klingon\" ph=\"x\">" + long700 + "</qxml_phoneme>"),
              kOpen + long700.substr(0, 511) + kClose);
    // Refused without conversion: the element text itself, whole.
    EXPECT_EQ(Prepare("<qxml_phoneme alphabet=\"x-tasampa\" lang=\"eng\" ph=\"a\">" + long700 + "</qxml_phoneme>"),
              kOpen + long700 + kClose);
}

// The dispatcher's choice of converter by alphabet and language.
TEST(DispatchPhonemeAlphabet, ChoosesTheConverter) {
    struct Case {
        const char* alphabet;
        const char* lang;
        const char* ph;
        int32_t result;
        std::string out;  // empty: a block whose codes are given
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"x-sampa", "", "'kaza", 1, "", {28, 2, 53, 1}},
        {"x-sampa", "XLU", "'kaza", 1, "", {28, 2, 53, 1}},
        {"X-NTSAMPA", "", "'kaza", 1, "", {28, 2, 53, 1}},
        {"x-tasampa", "xlu", "'kaza", 1, "", {28, 2, 53, 1}},
        {"x-ntsampa", "spa", "'kaza", 1, "", {28, 2, 53, 1}},
        {"x-sampa", "spa", "'kaza", -1, "", {}},
        {"x-tasampa", "eng", "'kaza", -1, "", {}},
        {"x-sapi", "", "K S1 A Z A", 1, "", {28, 2, 53, 1}},
        {"ipa", "", "107;97;712;122;97", 1, "", {}},
        {"", "", "107;97;712;122;97", 1, "", {}},
        {"klingon", "", "'kaza", 1, "casa", {}},
        // A failed conversion leaves the element text as the text to use.
        {"x-sampa", "", "'k!aza", 1, "casa", {}},
        {"x-sapi", "", "", 1, "casa", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.alphabet << " / " << c.lang << " / " << c.ph);
        char out[kElementOutputSize];
        std::memset(out, 0x55, sizeof out);
        const int32_t r = DispatchPhonemeAlphabet("casa", out, sizeof out, c.ph, c.alphabet, c.lang);
        EXPECT_EQ(r, c.result);
        if (r != 1) continue;
        ASSERT_NE(std::memchr(out, '\0', sizeof out), nullptr);
        if (!c.out.empty()) {
            EXPECT_EQ(std::string(out), c.out);
            continue;
        }
        const auto blocks = qxtest::ParsePhonemeBlocks(out);
        ASSERT_TRUE(blocks.has_value()) << out;
        ASSERT_EQ(blocks->size(), 1u);
        EXPECT_EQ((*blocks)[0].display, "casa");
        if (!c.codes.empty()) {
            const std::vector<int> codes((*blocks)[0].codes.begin(), (*blocks)[0].codes.end());
            EXPECT_EQ(codes, c.codes);
        }
    }
}

// The search of a closing tag remembers where the next one of each kind lies, so
// that its answers stay right for every later start.
TEST(ElementClosingSearch, AnswersForEveryLaterStart) {
    const char* text = "a</qxml_sub>b</QXML_SUB>c</Qxml_Sub>d</say-as>e</SAY-AS>";
    const int32_t first = 1, second = 13;
    const int32_t sayAs = static_cast<int32_t>(std::strstr(text, "</say-as>") - text);
    ClosingTagSearch search;
    ResetClosingTagSearch(&search);
    struct Query {
        ElementKind kind;
        int32_t from;
        int32_t found;
    };
    const Query queries[] = {
        {kElementSub, 0, first},      {kElementSub, 1, first},   {kElementSub, 2, second},
        {kElementSub, 5, second},     {kElementSub, 13, second}, {kElementSub, 14, -1},
        {kElementSub, 30, -1},        {kElementSayAsSub, 0, sayAs}, {kElementSayAsSub, sayAs + 1, -1},
        {kElementPhoneme, 0, -1},     {kElementSkip, 3, -1},
    };
    for (const Query& q : queries) {
        SCOPED_TRACE(::testing::Message() << q.kind << " from " << q.from);
        EXPECT_EQ(FindElementClosing(&search, q.kind, text, q.from), q.found);
        EXPECT_EQ(FindElementClosing(nullptr, q.kind, text, q.from), q.found);
    }
    // Another text is searched afresh.
    const char* other = "</qxml_sub>";
    EXPECT_EQ(FindElementClosing(&search, kElementSub, other, 0), 0);
}

// Many openings without a closing tag: every search of a kind after the first one
// knows that none follows, so preparing the text costs linear time.
TEST_F(ElementTagTest, UnclosedOpeningsCostLinearTime) {
    const char* openings[] = {
        "<qxml_sub alias=\"a\">",    "<say-as sub=\"a\">",   "<qxml_partofsp part=\"noun\">",
        "<qxml_phoneme ph=\"a\">",   "<qxml_sayas interpret-as=\"date\">", "<qxml_skip>",
    };
    std::string text;
    constexpr int kEach = 6000;
    for (int k = 0; k < kEach; ++k)
        for (const char* o : openings) text += o;
    text += std::string(1000000, 'x');
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Prepare(text), text);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A search to the end of the text per opening would read some 10^11 bytes here
    // (about a minute); the linear search takes well under a second.
    EXPECT_LT(seconds, 20.0);
}

// The handlers also advance both positions in the measuring run, so the two runs of
// the pass agree; a rejected tag moves nothing.
TEST_F(ElementTagTest, MeasuringAndFillingRunsAgree) {
    struct Case {
        MarkupTagHandler handler;
        const char* text;
        int32_t consumed;  // 0: rejected
        int32_t written;
    };
    const Case cases[] = {
        {Tag_Sub, "<qxml_sub alias=\"abc\">xy</qxml_sub>", 22 + 2, 5},
        {Tag_SayAsSub, "<say-as sub=\"abc\">xy</say-as>", 18 + 2, 5},
        {Tag_Skip, "<qxml_skip>xyz</qxml_skip>", 11 + 3, 2},
        {Tag_PartOfSpeech, "<qxml_partofsp part=\"noun\">xy</qxml_partofsp>", 27 + 2, 4},
        {Tag_Phoneme, "<qxml_phoneme alphabet=\"klingon\" ph=\"a\"/>", 41, 4},
        {Tag_SayAs, "<qxml_sayas interpret-as=\"none\">xy</qxml_sayas>", 32 + 2, 4},
        {Tag_Sub, "<qxml_sub alias=\"abc\">xy", 0, 0},
        {Tag_Sub, "</qxml_sub>", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The row the parser would choose: the longest prefix that matches.
        const MarkupTagRow* row = nullptr;
        for (const MarkupTagRow* r = MarkupTagTable; r->prefixLength > 0; ++r)
            if (Str_NCaseCmp(c.text, r->prefix, static_cast<size_t>(r->prefixLength)) == 0 &&
                (row == nullptr || r->prefixLength > row->prefixLength))
                row = r;
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->handler, c.handler);
        for (int32_t filling : {0, 1}) {
            SCOPED_TRACE(filling);
            std::memset(&channel->elementFlags, 0, sizeof channel->elementFlags);
            ResetClosingTagSearch(&channel->closingTags);
            int32_t position = 0;
            int32_t out = 3;
            const int32_t r = c.handler(c.text, &position, nullptr, &out, filling, row, channel);
            EXPECT_EQ(r, c.consumed > 0 ? 1 : 0);
            EXPECT_EQ(position, c.consumed);
            EXPECT_EQ(out, 3 + c.written);
        }
    }
}

// Interpreted elements as the text stage reads them: a say-as element becomes its
// block, whose pause time is clamped to the pause limits, and a phoneme element one
// token with the phones given.
TEST_F(ElementTagTest, SayAsElementsBecomeBlocks) {
    struct Case {
        const char* text;
        std::string block;
    };
    const Case cases[] = {
        {"<qxml_sayas interpret-as=\"ssml:cardinal\" pausetime=\"99999\">21</qxml_sayas>",
         "<say-as type=num:c>\x0F" "65535\x0F" "21</say-as>"},
        {"<qxml_sayas interpret-as=\"ssml:cardinal\" pausetime=\" 300 \">21</qxml_sayas>",
         "<say-as type=num:c>\x0F" "300\x0F" "21</say-as>"},
        {"<qxml_sayas interpret-as=\"ssml:cardinal\" pausetime=\"99999999999999999999\">21</qxml_sayas>",
         "<say-as type=num:c>\x0F" "65535\x0F" "21</say-as>"},
        {"<qxml_sayas interpret-as=\"ssml:date\" format=\"dmy\">05/12/2010</qxml_sayas>",
         "<say-as type=date>05 12 2010</say-as>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Prepare(c.text), kOpen + c.block + kClose);
    }
}

// The tokens the recogniser chain reads from a prepared text, sentence by sentence
// as the sentence driver cuts it.
struct ReadToken {
    std::string text;
    int32_t classCode;
    std::vector<int> phones;
    int32_t pause;
};

std::vector<ReadToken> ReadPrepared(const std::string& prepared) {
    std::vector<ReadToken> tokens;
    TPP* tpp = CreateTppStruct();
    int32_t offset = 0;
    for (int guard = 0; guard < 100 && offset < static_cast<int32_t>(prepared.size()); ++guard) {
        ProcessTppText(prepared.c_str() + offset, tpp, 0, offset);
        if (tpp->consumedLength <= 0) break;
        for (int t = 0; t < tpp->tokenCount; ++t) {
            const TppToken& token = tpp->tokens[t];
            ReadToken r{token.text, token.classCode, {}, token.pause};
            for (int k = 0; k < kPhoneStringSize && token.phones[k] != 0; ++k)
                r.phones.push_back(static_cast<unsigned char>(token.phones[k]));
            tokens.push_back(r);
        }
        offset += tpp->consumedLength;
    }
    FreeTppStruct(tpp);
    return tokens;
}

TEST_F(ElementTagTest, APhonemeElementIsOneTokenWithItsPhones) {
    const std::vector<ReadToken> tokens =
        ReadPrepared(Prepare("<qxml_phoneme alphabet=\"x-sampa\" ph=\"'kaza\">casa</qxml_phoneme>"));
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].text, "casa");
    EXPECT_EQ(tokens[0].classCode, kTokenClassGivenPhones);
    ASSERT_GE(tokens[0].phones.size(), 4u);
    EXPECT_EQ(std::vector<int>(tokens[0].phones.begin(), tokens[0].phones.begin() + 4),
              (std::vector<int>{28, 2, 53, 1}));
}

TEST_F(ElementTagTest, AnInterpretedPauseTimeEndsUpOnTheLastWord) {
    const std::vector<ReadToken> tokens = ReadPrepared(
        Prepare("<qxml_sayas interpret-as=\"ssml:cardinal\" pausetime=\"99999\">21</qxml_sayas> bem"));
    std::vector<std::string> words;
    for (const ReadToken& t : tokens) words.push_back(t.text);
    ASSERT_EQ(words, (std::vector<std::string>{"vinte", "e", "um", "bem"}));
    EXPECT_EQ(tokens[2].pause, kSayAsMaxPause);
    EXPECT_EQ(tokens[0].pause, -1);
}

}  // namespace
