// Dates and clock times in running text: the chain hands each position to the date
// reader before the clock-time reader, a date left unfinished goes on through its
// continuation, and the token before a number gives a lone hour its reading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "english_support.h"
#include "tpp/recogniser_chain.h"
#include "tpp/token_list.h"
#include "tpp/tpp_record.h"
#include "tpp_test_support.h"

namespace {

class DateTimeChainTest : public qxtest::PronunciationChainTest {
protected:
    std::string Words(const char* text) {
        ProcessTppText(text, tpp.get(), 0, 0);
        return qxtest::Words(*tpp);
    }
};

TEST_F(DateTimeChainTest, SentencesWithDatesAndTimes) {
    struct Case {
        const char* text;
        const char* words;
    };
    const Case cases[] = {
        {"1:10", "uma e dez"},
        {"10-jan-2010", "dez de janeiro de dois mil e dez"},
        {"Chegou em 10/11/2012 cedo", "Chegou em dez de novembro de dois mil e doze cedo"},
        {"Chegou \xE0s 10 horas", "Chegou \xE0s dez horas"},
        {"\xC0s 2 horas da tarde", "\xC0s duas horas da tarde"},
        {"SEGUNDA 10/11", "segunda dez de novembro"},
        {"de 10:00 - 12 horas", "de dez e zero zero doze horas"},
        {"em dez. 2010 e 5'30\"", "em dezembro de dois mil e dez e cinco minutos e trinta segundos"},
        {"de 10-12 jan", "de dez a doze de janeiro"},
        {"21 casas", "vinte e um casas"},
        {"10 de janeiro", "dez de janeiro"},
        {"10:30 sec", "dez trinta sec"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Words(c.text), c.words);
    }
}

TEST_F(DateTimeChainTest, AContinuedDateKeepsTheOffsetsOfEachPart) {
    ASSERT_EQ(Words("10-jan-2010"), "dez de janeiro de dois mil e dez");
    for (int i = 0; i < tpp->tokenCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tpp->tokens[i].classCode, kTokenClassDate);
        EXPECT_EQ(tpp->tokens[i].start, i < 3 ? 0 : 6);
        EXPECT_EQ(tpp->tokens[i].end, i < 3 ? 6 : 11);
    }
}

}  // namespace
