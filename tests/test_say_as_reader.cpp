// Say-as blocks in the prepared text: the reader finds the block, hands its body to
// the expansion of its type and puts the pause on the last word; the expansions
// speak dates, times, durations, numbers, money, telephone numbers, characters and
// phoneme blocks with the routines of the written forms. Blocks typed by a user
// are read the same way, and blocks that are malformed, too long, empty or too big
// for the token list never stop the text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "english_support.h"
#include "markup/sayas/say_as_block.h"
#include "tpp/readers/say_as_expand.h"
#include "tpp/readers/say_as_reader.h"
#include "tpp/recogniser_chain.h"
#include "tpp/token_list.h"
#include "tpp_test_support.h"

namespace {

using qxtest::Words;

// A block as the markup stage writes it, or as a user may type it.
std::string Block(const std::string& type, const std::string& body, const char* pause = nullptr) {
    std::string block = "<say-as type=" + type + ">";
    // A null pause writes no field, but an empty one writes the two marks with nothing between
    // them. The reader treats these differently: the first gives no pause, the second a pause of
    // 0.
    if (pause) block += std::string("\x0F") + pause + "\x0F";
    return block + body + "</say-as>";
}

class SayAsReaderTest : public qxtest::TppTest {
protected:
    // The reader gets a pointer to the block and, separately, the offset of that block in the
    // text. The offset goes into the token positions; the result is the number of bytes used,
    // counted from the pointer.
    int32_t Read(const std::string& text, int32_t offset = 0) {
        return ReadSayAsBlock(tpp.get(), &span, text.c_str(), offset);
    }
};

TEST_F(SayAsReaderTest, EachTypeIsSpokenWithTheWordsOfItsWrittenForm) {
    struct Case {
        const char* type;
        const char* body;
        const char* words;
        // One code is enough for a row, because the words of a block carry the same class, units
        // and conjunctions included.
        int32_t classCode;
    };
    // Accented letters are single bytes. The literal "milh\xF5" "es" is split because the e would
    // otherwise be taken as part of the hex escape. Money with one decimal digit counts tenths, so
    // "USD2,5" says fifty centavos. A time field "0" is left out, while "00" is spoken, as "10 0
    // N" and "12 00 N" show. Telephone groups are not read alike: in "300 300" the first is read
    // digit by digit and the second as a number.
    const Case cases[] = {
        {"date", "05 12 2010", "cinco de dezembro de dois mil e dez", kTokenClassDate},
        {"date", "1 12 N", "primeiro de dezembro", kTokenClassDate},
        {"date", "05 N 2010", "cinco de dois mil e dez", kTokenClassDate},
        {"date", "N 12 N", "dezembro", kTokenClassDate},
        {"date", "05 N N", "cinco", kTokenClassDate},
        {"date", "01 01 1999", "primeiro de janeiro de mil novecentos e noventa e nove", kTokenClassDate},
        {"time", "10 30 15", "dez horas trinta minutos e quinze segundos", kTokenClassTime},
        {"time", "10 30 N", "dez horas trinta minutos", kTokenClassTime},
        {"time", "10 30 N A", "dez horas trinta minutos da manh\xE3", kTokenClassTime},
        {"time", "10 30 N P", "dez horas trinta minutos da tarde", kTokenClassTime},
        {"time", "1 05 N", "uma hora cinco minutos", kTokenClassTime},
        {"time", "0 30 N", "zero hora trinta minutos", kTokenClassTime},
        {"time", "12 00 N", "doze horas zero zero minuto", kTokenClassTime},
        // A field that says no number says no unit.
        {"time", "10 0 N", "dez horas", kTokenClassTime},
        {"dur", "1 30 N", "uma hora e trinta minutos", kTokenClassTime},
        {"dur", "12 N 45", "doze horas quarenta e cinco segundos", kTokenClassTime},
        {"dur", "1 30 15", "uma hora trinta minutos e quinze segundos", kTokenClassTime},
        {"dur", "N 5 30", "cinco minutos e trinta segundos", kTokenClassTime},
        {"dur", "2 N N", "duas horas", kTokenClassTime},
        {"dur", "N N 1", "um segundo", kTokenClassTime},
        {"dur", "1 1 1", "uma hora um minuto e um segundo", kTokenClassTime},
        // A field of value 0 is absent for the "e" before the last part.
        {"dur", "1 0 N", "uma hora", kTokenClassTime},
        {"dur", "1 30 0", "uma hora e trinta minutos", kTokenClassTime},
        {"num:c", "-12", "menos doze", kTokenClassSayAsCardinal},
        {"num:c", "+5", "mais cinco", kTokenClassSayAsCardinal},
        {"num:c", "1234567,89",
         "um milh\xE3o duzentos e trinta e quatro mil quinhentos e sessenta e sete v\xEDrgula oitenta e nove",
         kTokenClassSayAsCardinal},
        {"num:c", "2000000", "dois milh\xF5" "es", kTokenClassSayAsCardinal},
        {"num:c", "1.234,56", "mil duzentos e trinta e quatro v\xEDrgula cinquenta e seis", kTokenClassSayAsCardinal},
        {"num:o", "1", "primeiro", kTokenClassOrdinal},
        {"num:o", "21", "vig\xE9simo primeiro", kTokenClassOrdinal},
        {"num:o", "100", "cent\xE9simo", kTokenClassOrdinal},
        {"num:d", "0123", "zero um dois tr\xEAs", kTokenClassDigits},
        {"num:f", "3 4", "tr\xEAs quartos", kTokenClassFraction},
        {"num:f", "2 3", "dois ter\xE7os", kTokenClassFraction},
        {"num:f", "1 2", "um meio", kTokenClassFraction},
        {"num:f", "11 12", "onze doze avos", kTokenClassFraction},
        {"num:f", "7 100", "sete cent\xE9simos", kTokenClassFraction},
        // Without a denominator the numerator alone.
        {"num:f", "3", "tr\xEAs", kTokenClassFraction},
        {"bool", "verdadeiro", "verdadeiro", kTokenClassPlainWord},
        {"curr", "USD12,50", "doze d\xF3lares e cinquenta centavos", kTokenClassMoney},
        {"curr", "USD1,01", "um d\xF3lar e um centavo", kTokenClassMoney},
        {"curr", "USD2,5", "dois d\xF3lares e cinquenta centavos", kTokenClassMoney},
        {"curr", "USD12", "doze d\xF3lares", kTokenClassMoney},
        {"curr", "USD1", "um d\xF3lar", kTokenClassMoney},
        {"curr", "USD12,00", "doze d\xF3lares", kTokenClassMoney},
        // The code in any case.
        {"curr", "usd12", "doze d\xF3lares", kTokenClassMoney},
        {"tel", "300 300", "tr\xEAs zero zero trezentos", kTokenClassTelephone},
        {"tel", "+55 11 5555 1234", "mais cinco cinco um um cinco cinco cinco cinco um dois tr\xEAs quatro",
         kTokenClassTelephone},
        {"tel", "21 3456 7890", "vinte e um tr\xEAs quatro cinco seis sete oito nove zero", kTokenClassTelephone},
        {"tel", "123 *45 #", "um dois tr\xEAs asterisco quatro cinco cerquilha", kTokenClassTelephone},
        {"tel", "8005551212 $123", "oito zero zero cinco cinco cinco um dois um dois ramal um dois tr\xEAs",
         kTokenClassTelephone},
        {"tel", "12 34 56 78 90 12", "um dois tr\xEAs quatro cinco seis sete oito nove zero doze",
         kTokenClassTelephone},
        {"tel", "1 2 3 4 5 #6", "um dois tr\xEAs quatro cinco cerquilha seis", kTokenClassTelephone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.body);
        // Starts each row with an empty token list, so the words of the row before do not mix into
        // this one.
        BeginTppCall(tpp.get());
        const std::string text = "xx" + Block(c.type, c.body);
        // The opening without its type has 14 characters. For "date" the body therefore starts at
        // 2 + 14 + 4 = 20, the 2 being the "xx" in front of the block.
        const int32_t bodyOffset = 2 + static_cast<int32_t>(std::string("<say-as type=>").size() + strlen(c.type));
        // The result is the length of the block alone. The two bytes before it count in the token
        // positions but not here, which is why 2 is subtracted.
        ASSERT_EQ(ReadSayAsBlock(tpp.get(), &span, text.c_str() + 2, 2), static_cast<int32_t>(text.size()) - 2);
        EXPECT_EQ(Words(*tpp), c.words);
        for (int i = 0; i < tpp->tokenCount; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(tpp->tokens[i].classCode, c.classCode);
            // Spoken words have no matching piece of the body, so each token covers the whole
            // body, without the tags. Ten words made from "05 12 2010" share one start and one
            // end.
            EXPECT_EQ(tpp->tokens[i].start, bodyOffset);
            EXPECT_EQ(tpp->tokens[i].end, bodyOffset + static_cast<int32_t>(strlen(c.body)));
            EXPECT_EQ(tpp->tokens[i].pause, kNoPause);
        }
    }
}

TEST_F(SayAsReaderTest, ThePauseGoesOnTheLastWordOfTheBlock) {
    const std::string text = "ab" + Block("num:c", "21", "300") + " depois";
    // The opening with num:c has 19 characters and the pause field 5, two marks and three digits.
    // The body "21" therefore starts at 26, after the two letters in front. The pause field lies
    // outside the token range.
    const int32_t bodyOffset = 2 + 19 + 5;
    // Opening 19, pause field 5, body 2 and closing 9 make 35 bytes. The text " depois" is left
    // for the next call.
    ASSERT_EQ(ReadSayAsBlock(tpp.get(), &span, text.c_str() + 2, 2), 19 + 5 + 2 + 9);
    qxtest::ExpectTokens(qxtest::TokensFrom(*tpp), {{"vinte", kTokenClassSayAsCardinal},
                                                    {"e", kTokenClassSayAsCardinal},
                                                    {"um", kTokenClassSayAsCardinal}});
    for (int i = 0; i < tpp->tokenCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tpp->tokens[i].start, bodyOffset);
        EXPECT_EQ(tpp->tokens[i].end, bodyOffset + 2);
        // The block gives one pause, which belongs after its last word. On an earlier word it
        // would split "vinte e um".
        EXPECT_EQ(tpp->tokens[i].pause, i == 2 ? 300 : kNoPause);
    }
}

TEST_F(SayAsReaderTest, PauseFieldsAreReadAsMilliseconds) {
    struct Case {
        const char* pause;  // nullptr: no field
        int32_t value;
    };
    // The field is read leniently, since a user can type it. A number too large stops at 65535 and
    // does not wrap, even with twenty digits, and reading ends at the first character that is no
    // digit, so "12ab" is 12. An empty field is a pause of 0, which is not the same as no pause.
    const Case cases[] = {
        {nullptr, kNoPause},
        {"", 0},
        {"0", 0},
        {"65535", 65535},
        {"65536", 65535},
        {"12345678901234567890", 65535},
        {"12ab", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pause ? c.pause : "none");
        BeginTppCall(tpp.get());
        const std::string block = Block("num:d", "12", c.pause);
        ASSERT_EQ(Read(block), static_cast<int32_t>(block.size()));
        ASSERT_EQ(Words(*tpp), "um dois");
        // The pause must not show on the first of the two words, whatever its value.
        EXPECT_EQ(tpp->tokens[0].pause, kNoPause);
        EXPECT_EQ(tpp->tokens[1].pause, c.value);
    }
}

TEST_F(SayAsReaderTest, OnlyATypeStringBodyAndExactClosingMakeABlock) {
    // The longest body, spoken as a single day.
    const std::string longBody = "05" + std::string(kSayAsBodyMax - 2, ' ');
    struct Case {
        std::string text;
        int32_t result;  // -1: no block
    };
    // The opening and its type are matched in any case, the closing only in lower case. A 29-byte
    // result is 19 for the opening, 1 for the body and 9 for the closing; with two closings the
    // first one ends the block. A pause field without its second mark makes no block. A body of
    // exactly kSayAsBodyMax bytes is still read, and one more blank makes it too long.
    const Case cases[] = {
        {"<SAY-AS TYPE=NUM:D>7</say-as>", 29},
        {"<say-as type=num:d>7</SAY-AS>", -1},
        {"<say-as type=num:d>7</say-as", -1},
        {"<say-as type=xyz>7</say-as>", -1},
        {"<say-as type=num:d 7</say-as>", -1},
        {"say-as type=num:d>7</say-as>", -1},
        {"", -1},
        {"<say-as type=num:d>\x0F" "300", -1},
        {"<say-as type=num:d>7</say-as>7</say-as>", 29},
        {Block("date", longBody), static_cast<int32_t>(Block("date", longBody).size())},
        {Block("date", longBody + " "), -1},
        {Block("num:d", std::string(3000, '7')), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        BeginTppCall(tpp.get());
        EXPECT_EQ(Read(c.text), c.result);
        // The bodies accepted here give one word, and a text that is no block must leave the token
        // list empty for whatever reads it next.
        EXPECT_EQ(tpp->tokenCount, c.result < 0 ? 0 : 1);
    }
}

TEST_F(SayAsReaderTest, BlocksWithNothingToSayAreConsumedWithoutAWord) {
    // These bodies are consumed although they give no word. If the reader answered -1 instead, the
    // tags would be read out as ordinary text. A phoneme body without the 0xFF byte belongs here,
    // not with the refused ones.
    const char* const blocks[] = {
        "<say-as type=date></say-as>",
        "<say-as type=date>\x0F" "250</say-as>",
        "<say-as type=date>N N N</say-as>",
        "<say-as type=num:c>abc</say-as>",
        "<say-as type=phoneme>casa</say-as>",
        "<say-as type=cha>\xE9\xE7</say-as>",
    };
    for (const char* block : blocks) {
        SCOPED_TRACE(block);
        BeginTppCall(tpp.get());
        ASSERT_EQ(AppendToken(tpp.get(), "antes", 0, 5, kTokenClassPlainWord), kAppendOk);
        // The second block has a pause of 250 but no word to carry it. This value shows that the
        // pause is dropped and does not land on the word before the block.
        tpp->tokens[0].pause = 100;
        // The length covers the block up to its closing and not the "depois" behind it, even
        // though no token was added.
        EXPECT_EQ(Read(std::string(block) + "depois"), static_cast<int32_t>(strlen(block)));
        ASSERT_EQ(tpp->tokenCount, 1);
        // The earlier word keeps its own pause.
        EXPECT_EQ(tpp->tokens[0].pause, 100);
    }
}

TEST_F(SayAsReaderTest, RefusedBodiesAreLeftToTheOtherReaders) {
    // Unlike an empty body, these give -1, so the same bytes can still be read as plain text. The
    // phoneme rows each hold a byte after 0xFF that is not accepted. One such byte refuses the
    // whole block, also when accepted bytes stand before or after it.
    const char* const blocks[] = {
        "<say-as type=curr>XYZ12</say-as>",
        "<say-as type=curr>US</say-as>",
        "<say-as type=phoneme>casa\xFF\x05\x50\x06</say-as>",
        "<say-as type=phoneme>casa\xFF\x05\x4C</say-as>",
        "<say-as type=phoneme>casa\xFF\x38</say-as>",
        "<say-as type=phoneme>casa\xFF\xCE</say-as>",
    };
    for (const char* block : blocks) {
        SCOPED_TRACE(block);
        BeginTppCall(tpp.get());
        EXPECT_EQ(Read(block), -1);
        // A refused block must leave no half-made tokens, or its words would be spoken again when
        // the text is read another way.
        EXPECT_EQ(tpp->tokenCount, 0);
    }
}

TEST_F(SayAsReaderTest, PhonemeBlocksGiveOneTokenWithItsPhones) {
    struct Case {
        std::string body;
        const char* text;
        std::string phones;
    };
    // One phone more than a token takes, to show that the string is cut at 64 and the block is
    // still read.
    const std::string sixtyFive(65, '\x05');
    // The byte 0xFF divides the body into display text and phones. A last byte from 0xCA to 0xCD
    // is not a phone: it adds ".", "?", "!" or "," to the display text. That text holds at most 29
    // characters. With 29 letters the mark no longer fits and is dropped; with 30 letters the text
    // itself is replaced by "null", as it is when nothing stands before 0xFF. The phones are kept
    // in both cases.
    const Case cases[] = {
        {"casa\xFF\x05\x06\x07", "casa", "\x05\x06\x07"},
        {"casa\xFF\x05\x06\x07\xCA", "casa.", "\x05\x06\x07"},
        {"casa\xFF\x05\xCB", "casa?", "\x05"},
        {"casa\xFF\x05\xCC", "casa!", "\x05"},
        {"casa\xFF\x05\xCD", "casa,", "\x05"},
        // Punctuation elsewhere than last is dropped.
        {"casa\xFF\x05\xCA\x06", "casa", "\x05\x06"},
        // Stress and boundary marks are phone-string bytes.
        {"casa\xFF\x1C\x02\x48\x49\x35\x01\x4B", "casa", "\x1C\x02\x48\x49\x35\x01\x4B"},
        {" casa \xFF\x05", "casa", "\x05"},
        // A later block of a converter has no display text.
        {"\xFF\x05", "null", "\x05"},
        {std::string(29, 'a') + "\xFF\x05\xCA", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "\x05"},
        {std::string(30, 'a') + "\xFF\x05", "null", "\x05"},
        {"casa\xFF" + sixtyFive, "casa", sixtyFive.substr(0, 64)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BeginTppCall(tpp.get());
        const std::string block = Block("phoneme", c.body);
        ASSERT_EQ(Read(block, 4), static_cast<int32_t>(block.size()));
        ASSERT_EQ(tpp->tokenCount, 1);
        EXPECT_STREQ(tpp->tokens[0].text, c.text);
        EXPECT_EQ(std::string(tpp->tokens[0].phones), c.phones);
        EXPECT_EQ(tpp->tokens[0].classCode, kTokenClassGivenPhones);
        // The opening with this type has 21 characters and the block starts at offset 4, so the
        // body starts at 25.
        EXPECT_EQ(tpp->tokens[0].start, 4 + 21);
        // The range covers the raw body, including blanks, the 0xFF byte and phones that were cut
        // off, so it can be longer than the text and phones kept in the token.
        EXPECT_EQ(tpp->tokens[0].end, 4 + 21 + static_cast<int32_t>(c.body.size()));
    }
}

TEST_F(SayAsReaderTest, CharactersAreSpokenOneByOneAndBlanksMarkTheGroups) {
    ASSERT_EQ(AppendToken(tpp.get(), "antes", 0, 5, kTokenClassPlainWord), kAppendOk);
    // Each blank in the body sets the boundary of the token before it and gives no token itself.
    // The leading one marks "antes", which was there before the block, the middle one marks "b"
    // and the last one marks "c".
    const std::string block = Block("cha", " A1!b ?c ");
    ASSERT_EQ(Read(block, 6), static_cast<int32_t>(block.size()));
    qxtest::ExpectTokens(qxtest::TokensFrom(*tpp), {{"antes", kTokenClassPlainWord},
                                                    {"A", kTokenClassSpelled},
                                                    {"um", kTokenClassDigits},
                                                    {"ponto", kTokenClassSymbol},
                                                    {"de", kTokenClassSymbol},
                                                    {"exclama\xE7\xE3o", kTokenClassSymbol},
                                                    {"b", kTokenClassSpelled},
                                                    {"ponto", kTokenClassSymbol},
                                                    {"de", kTokenClassSymbol},
                                                    {"interroga\xE7\xE3o", kTokenClassSymbol},
                                                    {"c", kTokenClassSpelled}});
    std::vector<int32_t> boundaries;
    for (int i = 0; i < tpp->tokenCount; ++i) boundaries.push_back(tpp->tokens[i].boundary);
    // The values follow the tokens above. A sign spoken as several words, such as the three for
    // "!", gets no boundary inside it.
    EXPECT_EQ(boundaries, (std::vector<int32_t>{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1}));

    // The same body on an empty list: the leading blank has no word to mark.
    BeginTppCall(tpp.get());
    ASSERT_EQ(Read(block), static_cast<int32_t>(block.size()));
    // Without an earlier token the leading blank is ignored. The first token is then "A", and the
    // blank must not be put on it, since it stood before that letter.
    EXPECT_EQ(tpp->tokens[0].boundary, kTokenBoundaryNone);

    // A spelled-out "-" is the minus sign; each blank marks the word before it.
    BeginTppCall(tpp.get());
    const std::string minus = Block("cha", "ab -c ");
    ASSERT_EQ(Read(minus), static_cast<int32_t>(minus.size()));
    qxtest::ExpectTokens(qxtest::TokensFrom(*tpp), {{"a", kTokenClassSpelled},
                                                    {"b", kTokenClassSpelled},
                                                    {"menos", kTokenClassSymbol},
                                                    {"c", kTokenClassSpelled}});
    boundaries.clear();
    for (int i = 0; i < tpp->tokenCount; ++i) boundaries.push_back(tpp->tokens[i].boundary);
    // The tokens are a, b, menos and c. The blank after "ab" marks b and the final blank marks c;
    // the sign stands right before its letter, so "menos" stays unmarked.
    EXPECT_EQ(boundaries, (std::vector<int32_t>{0, 1, 0, 1}));
}

TEST_F(SayAsReaderTest, AnAddressIsReadPieceByPieceOverTheBody) {
    const std::string block = Block("net", "ana@casa.com");
    ASSERT_EQ(Read(block, 10), static_cast<int32_t>(block.size()));
    // The opening with this type has 17 characters and the address 12, so from offset 10 the span
    // runs from 27 to 39. The reader leaves the span on the body, not on the whole block.
    EXPECT_EQ(span.start, 10 + 17);
    EXPECT_EQ(span.end, 10 + 17 + 12);
    // Only the words for "@" and "." are looked for. How the names between them are spoken is left
    // open, so a change to name reading does not break this test.
    const std::string words = Words(*tpp);
    EXPECT_NE(words.find("arroba"), std::string::npos) << words;
    EXPECT_NE(words.find("ponto"), std::string::npos) << words;
    // The address is read in pieces, but the tokens still point at the whole body and not at the
    // piece they came from.
    for (int i = 0; i < tpp->tokenCount; ++i) {
        EXPECT_EQ(tpp->tokens[i].start, 10 + 17);
        EXPECT_EQ(tpp->tokens[i].end, 10 + 17 + 12);
    }
}

TEST_F(SayAsReaderTest, ABlockTooBigForAnEmptyListIsReadAsText) {
    // Digits give one token each, so this body needs 20 tokens more than the list can hold. It is
    // still short enough to be a block: if its length were the reason, the second part of the test
    // would give -1 and not 0.
    const std::string digits(kTppTokenCapacity + 20, '1');
    const std::string block = Block("num:d", digits, "300");
    EXPECT_EQ(Read(block), -1);
    EXPECT_EQ(tpp->tokenCount, 0);
    // The overflow mark has to be cleared with the tokens. Left set, it would tell the caller that
    // the list is full although the block was given up and the list is empty again.
    EXPECT_EQ(tpp->tokenOverflow, 0);

    // After other words the block is read again by the next call: stop.
    BeginTppCall(tpp.get());
    ASSERT_EQ(AppendToken(tpp.get(), "antes", 0, 5, kTokenClassPlainWord), kAppendOk);
    // Here 0 means that nothing was consumed for now, while -1 means that this is no block to
    // read. The word already in the list can be spoken first, and the block then gets an empty
    // list.
    EXPECT_EQ(Read(block, 6), 0);
}

TEST_F(SayAsReaderTest, DurationUnitsAndTheirConjunction) {
    struct Case {
        const char* fields[4];
        int index;
        const char* written;
    };
    // A unit is singular for the value 1, and a field that is N or 0 writes nothing. The "e"
    // stands before the last spoken part: with 1, 30 and 15 it follows "minutos", and with 1, 30
    // and 0 it follows "hora", because the 0 does not count. With 12, N and 45 there is none, as
    // the minute between is absent. A filled fourth field counts as a further part, which gives
    // "segundos e ".
    const Case cases[] = {
        {{"1", "30", "15", ""}, 0, "hora "},
        {{"1", "30", "15", ""}, 1, "minutos e "},
        {{"1", "30", "15", ""}, 2, "segundos "},
        {{"1", "30", "N", ""}, 0, "hora e "},
        {{"12", "N", "45", ""}, 0, "horas "},
        {{"N", "1", "N", ""}, 1, "minuto "},
        {{"0", "30", "N", ""}, 0, ""},
        {{"1", "00", "N", ""}, 1, ""},
        {{"1", "30", "0", ""}, 0, "hora e "},
        {{"N", "N", "2", "5"}, 2, "segundos e "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fields[0]) + " " + c.fields[1] + " " + c.fields[2] + " @" +
                     std::to_string(c.index));
        char work[kWorkTextSize] = "";
        // The result is 1 also when there was nothing to write, as for a field of 0. A 0 is kept
        // for text that does not fit.
        ASSERT_EQ(NormAppendDurationUnit(c.fields, c.index, work), 1);
        EXPECT_STREQ(work, c.written);
    }
    // A word that does not fit leaves the text as it was.
    char full[kWorkTextSize];
    // Four characters and the terminator still fit after this text, but "horas " needs six. A
    // routine that copied what it could would leave "hora" behind, which the length check at the
    // end would show.
    std::memset(full, 'x', kWorkTextSize - 5);
    full[kWorkTextSize - 5] = '\0';
    const char* fields[4] = {"2", "N", "N", ""};
    EXPECT_EQ(NormAppendDurationUnit(fields, 0, full), 0);
    EXPECT_EQ(strlen(full), static_cast<size_t>(kWorkTextSize - 5));
}

TEST(SayAsExpandHandlers, FollowTheOrderOfTheTypeStrings) {
    struct Row {
        SayAsType type;
        SayAsExpandHandler handler;
    };
    // Address and characters share one handler, so a wrong index between those two would not show
    // here. The other types each have a handler of their own.
    const Row rows[] = {
        {SayAsType::kAddress, ExpandSayAsCharacters}, {SayAsType::kBoolean, ExpandSayAsBoolean},
        {SayAsType::kCharacters, ExpandSayAsCharacters}, {SayAsType::kCurrency, ExpandSayAsCurrency},
        {SayAsType::kDate, ExpandSayAsDate},          {SayAsType::kDuration, ExpandSayAsDuration},
        {SayAsType::kNet, ExpandSayAsNet},            {SayAsType::kCardinal, ExpandSayAsCardinal},
        {SayAsType::kDigits, ExpandSayAsDigits},      {SayAsType::kFraction, ExpandSayAsFraction},
        {SayAsType::kOrdinal, ExpandSayAsOrdinal},    {SayAsType::kPhoneme, ExpandSayAsPhoneme},
        {SayAsType::kTelephone, ExpandSayAsTelephone}, {SayAsType::kTime, ExpandSayAsTime},
    };
    // A type added to the list without a row here stops the build, so the table cannot fall behind
    // the count.
    static_assert(sizeof rows / sizeof rows[0] == kSayAsTypeCount, "every type");
    for (const Row& r : rows) {
        SCOPED_TRACE(SayAsTypeString(r.type));
        // The enum value is used as the index into the handler table. Reordering one without the
        // other would send a body to the expansion of another type.
        EXPECT_EQ(SayAsExpandHandlers[static_cast<int>(r.type)], r.handler);
    }
}

// The whole text stage over a text, sentence by sentence as the sentence driver
// runs it: every call consumes bytes, tokens lie inside the text, and the words of
// all calls are gathered.
class SayAsChainTest : public ::testing::Test {
protected:
    qxtest::PronunciationData data;
    qxtest::Tpp tpp{CreateTppStruct()};
    // One entry for each word gathered by the last Speak call, in the same order, so a pause can
    // be matched to its word.
    std::vector<int32_t> pauses;

    // The ASSERTs end the set-up at once, and the test body is then skipped, so Speak does not run
    // with a null tpp.
    void SetUp() override {
        ASSERT_TRUE(data.loaded());
        ASSERT_NE(tpp, nullptr);
    }

    std::string Speak(const std::string& text) {
        std::string words;
        pauses.clear();
        int32_t position = 0;
        // A call that goes on consumes at least one byte, so a text of n bytes needs at most n
        // calls and one more that consumes nothing. More calls than that mean that the text does
        // not come to an end.
        for (int calls = 0; calls <= static_cast<int>(text.size()); ++calls) {
            ProcessTppText(text.c_str() + position, tpp.get(), 0, position);
            const int32_t consumed = tpp->consumedLength;
            // Nothing consumed is taken as the end of the text. The tests that put "fim" after a
            // block look for that word, because a stop in the middle would also return from here.
            if (consumed == 0) return words;
            const int32_t left = static_cast<int32_t>(text.size()) - position;
            EXPECT_LE(consumed, left);
            for (int i = 0; i < tpp->tokenCount; ++i) {
                const TppToken& t = tpp->tokens[i];
                // Token positions count from the start of the text handed to this call and not
                // from the start of the whole text. They are therefore checked against what is
                // left and not against its full size.
                EXPECT_GE(t.start, 0);
                EXPECT_LE(t.start, t.end);
                EXPECT_LE(t.end, left);
                if (!words.empty()) words += ' ';
                words += t.text;
                pauses.push_back(t.pause);
            }
            // The position moves on only after the tokens are checked, since `left` belongs to the
            // text this call was given.
            position += consumed;
        }
        ADD_FAILURE() << "the text did not end";
        return words;
    }
};

TEST_F(SayAsChainTest, TypedBlocksAreSpokenAndNeverStopTheText) {
    struct Case {
        std::string text;
        std::string words;
    };
    // The phoneme row has two blocks in a row. The second has no display text, so it gives "null",
    // and its last byte adds the full stop. In the last row the month is plain text and the block
    // holds just a year, and the "de" between them is still spoken.
    const Case cases[] = {
        {"Em " + Block("date", "05 12 2010") + " chove.", "Em cinco de dezembro de dois mil e dez chove"},
        {Block("date", "") + "Bom dia", "Bom dia"},
        {Block("date", "", "") + "Bom dia", "Bom dia"},
        {Block("num:c", "abc") + "Bom dia", "Bom dia"},
        {Block("phoneme", "casa\xFF\x1C\x02\x48\x29\x01") + Block("phoneme", "\xFF\x29\x01\xCA"), "casa null."},
        {"dezembro " + Block("date", "N N 2010"), "dezembro de dois mil e dez"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Speak(c.text), c.words);
    }
}

TEST_F(SayAsChainTest, HardBlocksEnd) {
    const std::string letters(150, 'a');
    // The bodies do not suit their types: an address with a blank, letters where digits are
    // expected, signs without a number, a half of the day without a time. How they are spoken is
    // left open. What counts is that reading goes on to the word after the block.
    const char* const texts[] = {
        "<say-as type=net>ana casa.com</say-as> fim",
        "<say-as type=net> </say-as> fim",
        "<say-as type=cha>%s</say-as> fim",
        "<say-as type=num:d>%s</say-as> fim",
        "<say-as type=tel>+ + + +</say-as> fim",
        "<say-as type=time>N N N P</say-as> fim",
    };
    for (const char* pattern : texts) {
        std::string text = pattern;
        const size_t at = text.find("%s");
        // The %s is replaced by hand, so the pattern is not used as a format string. Patterns
        // without it are read as they stand.
        if (at != std::string::npos) text.replace(at, 2, letters);
        SCOPED_TRACE(text.substr(0, 60));
        const std::string words = Speak(text);
        EXPECT_EQ(words.substr(words.size() - 3), "fim");
    }
    // A body past the longest one: no block, read as text to the end.
    const std::string tooLong = Block("num:d", std::string(3000, 'x')) + " fim";
    const std::string words = Speak(tooLong);
    // The block has a closing, but its body is over the limit. Its 3000 letters go through the
    // plain text readers, which must also reach the last word.
    EXPECT_EQ(words.substr(words.size() - 3), "fim");
}

TEST_F(SayAsChainTest, ATwentyDigitPauseFieldSaturates) {
    EXPECT_EQ(Speak(Block("num:c", "21", "99999999999999999999") + " fim"), "vinte e um fim");
    // The pause stays on "um", the last word of the block, also when the whole text stage runs.
    // The word "fim" after it has none.
    EXPECT_EQ(pauses, (std::vector<int32_t>{kNoPause, kNoPause, 65535, kNoPause}));
}

}  // namespace
