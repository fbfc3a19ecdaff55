// Money: amounts with a currency symbol before or after them or with an ISO code,
// read as number words and the currency's name; decimals as the sub-unit, scale
// words with "de", feminine currencies, and the lookups and name writers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "table_order.h"
#include "tpp/numbers/agreement.h"
#include "tpp/readers/currency_reader.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"
#include "tpp_test_support.h"

namespace {

using qxtest::Tpp;
using qxtest::Words;

// One row for ExpectReads. consumed counts bytes from the start of text, and an accented letter is
// a single byte: the euro sign, a blank, "5", a blank and the seven letters of the scale word make
// 11. Literals such as "milh\xF5" "es" are split because a hex escape takes in every hex digit
// after it, so an unsplit "\xF5es" would swallow the "e".
struct Case {
    const char* text;
    int consumed;
    const char* words;
};

// Runs one reader over a table of texts it must accept. Each row gets a new record, so words left
// by one row cannot show up in the next. A wrong return value ends the whole helper through
// ASSERT_EQ, and later rows are then not tried.
void ExpectReads(int32_t (*reader)(TPP*, TokenSpan*, const char*, int32_t), const Case* cases, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.text);
        Tpp tpp(CreateTppStruct());
        TokenSpan span{};
        // The text is said to start at position 20, not 0, so that a reader which forgot to add
        // the start would be noticed. The return value stays relative to the text: "R$ 5,50" gives
        // 7, not 27.
        ASSERT_EQ(reader(tpp.get(), &span, c.text, 20), c.consumed);
        EXPECT_EQ(Words(*tpp), c.words);
        for (int t = 0; t < tpp->tokenCount; ++t) {
            EXPECT_EQ(tpp->tokens[t].classCode, kTokenClassMoney);
            // Every token carries the span of the whole amount, not of its own word. For "R$ 5,50"
            // each token runs from 20 to 27.
            EXPECT_EQ(tpp->tokens[t].start, 20);
            EXPECT_EQ(tpp->tokens[t].end, 20 + c.consumed);
        }
    }
}

TEST(ReadCurrency, SymbolBeforeOrAfterTheAmount) {
    // A single decimal digit counts as tens, so "5,5" reads like "5,50". "de" stands before the
    // currency after millions and above, also when they are written out as "1.000.000", but not
    // after "mil". The pound and the krona name no sub-unit, so their decimals end in the bare
    // number. "USD" appears here too because the symbol table also holds it for the place before
    // the amount.
    const Case cases[] = {
        {"R$ 5,50", 7, "cinco reais e cinquenta centavos"},
        {"R$ 5,5", 6, "cinco reais e cinquenta centavos"},
        {"R$ 1,00", 7, "um real"},
        {"R$ 2,01", 7, "dois reais e um centavo"},
        {"R$ 0,50", 7, "zero reais e cinquenta centavos"},
        {"R$ 2 mi", 7, "dois milh\xF5" "es de reais"},
        {"R$ 1 mi", 7, "um milh\xE3o de reais"},
        {"R$ 1 bi", 7, "um bilh\xE3o de reais"},
        {"R$ 5 tri", 8, "cinco trilh\xF5" "es de reais"},
        {"R$ 5 mil", 8, "cinco mil reais"},
        {"R$ 1.000.000", 12, "um milh\xE3o de reais"},
        {"R$ 2.000.000", 12, "dois milh\xF5" "es de reais"},
        {"US$ 3 bilh\xF5" "es", 13, "tr\xEAs bilh\xF5" "es de d\xF3lares"},
        {"US$ 5", 5, "cinco d\xF3lares"},
        {"\x80 5 milh\xF5" "es", 11, "cinco milh\xF5" "es de euros"},
        {"\x80 1,50", 6, "um euro e cinquenta c\xEAntimos"},
        {"\x80 1,01", 6, "um euro e um c\xEAntimo"},
        {"\xA3 2", 3, "duas libras"},
        {"\xA3 200", 5, "duzentas libras"},
        {"\xA3 1,50", 6, "uma libra e cinquenta"},
        {"kr 2", 4, "duas coroas suecas"},
        {"kr 2,50", 7, "duas coroas suecas e cinquenta"},
        {"cnd$ 2", 6, "dois d\xF3lares canadenses"},
        {"\xA5" "100", 4, "cem ienes"},
        {"\xA2" "50", 3, "cinquenta centavos"},
        {"5R$", 3, "cinco reais"},
        {"5 R$", 4, "cinco reais"},
        {"5 \x80", 3, "cinco euros"},
        {"2 mi R$", 7, "dois milh\xF5" "es de reais"},
        {"5\\", 2, "cinco coroas suecas"},
        {"USD 5", 5, "cinco d\xF3lares"},
        {"USD 1.000", 9, "mil d\xF3lares"},
        // The price per unit ends before the slash.
        {"R$ 10/kg", 5, "dez reais"},
        {"R$ 10 mi/kg", 8, "dez milh\xF5" "es de reais"},
        // A blank after the amount is not part of it without a scale word.
        {"R$ 5 casas", 4, "cinco reais"},
    };
    ExpectReads(ReadCurrencySymbol, cases, std::size(cases));
}

TEST(ReadCurrency, CodesBeforeOrAfterTheAmount) {
    // The code table has its own names, which can differ from those of the symbol table: "BRL
    // 5,50" ends in a bare "cinquenta" where "R$ 5,50" adds "centavos", while "USD 5,50" does name
    // the sub-unit. Gender follows the currency, as in "duas libras" against "dois reais".
    const Case cases[] = {
        {"BRL 5", 5, "cinco reais"},
        {"BRL 1", 5, "um real"},
        {"5 BRL", 5, "cinco reais"},
        {"100 EUR", 7, "cem euros"},
        {"5 USD", 5, "cinco d\xF3lares"},
        {"USD 2 milh\xF5" "es", 13, "dois milh\xF5" "es de d\xF3lares"},
        {"2 mi USD", 8, "dois milh\xF5" "es de d\xF3lares"},
        {"USD 5,50", 8, "cinco d\xF3lares e cinquenta centavos"},
        {"BRL 5,50", 8, "cinco reais e cinquenta"},
        {"GBP 2", 5, "duas libras"},
        {"TRY 2", 5, "duas novas liras"},
        {"TRY 1", 5, "uma nova lira"},
        {"PEN 3", 5, "tr\xEAs novos s\xF3is"},
        {"CHF 3", 5, "tr\xEAs francos"},
    };
    ExpectReads(ReadCurrencyCode, cases, std::size(cases));
}

TEST(ReadCurrency, LeavesWhatIsNoMoney) {
    // Each row names its reader because a refusal may hold for one reader only: the symbol reader
    // turns down "5 USD", which ReadCurrency accepts through the code reader.
    struct Refusal {
        const char* text;
        int32_t (*reader)(TPP*, TokenSpan*, const char*, int32_t);
    };
    const Refusal cases[] = {
        {"50\xA2", ReadCurrencySymbol},  // the cent sign after the amount
        {"5 USD", ReadCurrencySymbol},   // a code after the amount is the code reader's
        {"5\x83", ReadCurrencySymbol},   // the florin sign after the amount
        {"\\5", ReadCurrencySymbol},     // the backslash before the amount
        {"\xA4 5", ReadCurrencySymbol},  // the currency sign is never matched
        {"usd 5", ReadCurrency},         // codes are upper case
        {"R$", ReadCurrency},
        {"R$ casa", ReadCurrency},
        {"Rua 5", ReadCurrency},
        {"5 casas", ReadCurrency},
        {"5", ReadCurrency},
        {"XYZ 5", ReadCurrency},
        {"", ReadCurrency},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.text);
        Tpp tpp(CreateTppStruct());
        TokenSpan span{};
        // -1 means that no money was found. It differs from 0, which the readers return when the
        // amount was recognised but its words did not fit. A refusal must leave the token list
        // untouched.
        EXPECT_EQ(c.reader(tpp.get(), &span, c.text, 0), -1);
        EXPECT_EQ(tpp->tokenCount, 0);
    }
}

TEST(ReadCurrency, TriesTheSymbolThenTheCode) {
    Tpp tpp(CreateTppStruct());
    TokenSpan span{};
    // The symbol reader refuses this text, as the refusal table above shows, so a result of 5
    // proves that the code reader was tried after it.
    ASSERT_EQ(ReadCurrency(tpp.get(), &span, "5 USD", 0), 5);
    EXPECT_EQ(Words(*tpp), "cinco d\xF3lares");
    // Words joins what the list holds, so the first amount has to be cleared before the second one
    // is compared.
    ClearTppTokenList(tpp.get());
    ASSERT_EQ(ReadCurrency(tpp.get(), &span, "R$ 3", 0), 4);
    EXPECT_EQ(Words(*tpp), "tr\xEAs reais");
}

TEST(ReadCurrency, AFullListOrTextStops) {
    Tpp tpp(CreateTppStruct());
    // Leaves just two free slots, too few for either amount below. One text goes through a symbol
    // and the other through a code, so both ways have to report the lack of room as 0.
    for (int i = 0; i < kTppTokenCapacity - 2; ++i) ASSERT_EQ(AppendToken(tpp.get(), "x", 0, 1, 10), kAppendOk);
    TokenSpan span{};
    EXPECT_EQ(ReadCurrency(tpp.get(), &span, "R$ 5,50", 0), 0);
    EXPECT_EQ(ReadCurrency(tpp.get(), &span, "EUR 5,50", 0), 0);

    // A grouped amount of 1500 digits is read digit by digit, past the text's limit.
    std::string text = "R$ 7";
    // Adds 500 groups of a dot and three digits, so the number is still well grouped and is
    // refused for its length rather than its form.
    for (int i = 0; i < 500; ++i) text += ".777";
    ClearTppTokenList(tpp.get());
    EXPECT_EQ(ReadCurrency(tpp.get(), &span, text.c_str(), 0), 0);
    // The list was empty before the call and must be empty after it: an amount that fails part of
    // the way leaves no tokens behind.
    EXPECT_EQ(tpp->tokenCount, 0);
}

TEST(CurrencyHelpers, SymbolAndCodeLookups) {
    // A row of -1 stands for no match. The same sign can be known on one side of the amount only:
    // the backslash is found after it but not before, and "USD" before it but not after.
    struct Case {
        int position;
        const char* symbol;
        int row;
    };
    const Case cases[] = {
        {kSymbolBeforeAmount, "R$", 1},    {kSymbolAfterAmount, "R$", 1},    {kSymbolBeforeAmount, "\\", -1},
        {kSymbolAfterAmount, "\\", 4},     {kSymbolBeforeAmount, "USD", 3},  {kSymbolAfterAmount, "USD", -1},
        {kSymbolAfterAmount, "\x83", -1},  {kSymbolAfterAmount, "\xA2", -1}, {kSymbolBeforeAmount, "\xA2", 9},
        {kSymbolBeforeAmount, "r$", -1},   {kSymbolBeforeAmount, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        // Starts at a value that no case expects, so a failed lookup has to write -1 itself to
        // pass.
        int row = 99;
        EXPECT_EQ(NormFindCurrencySymbol(c.position, c.symbol, &row), c.row >= 0 ? 1 : 0);
        EXPECT_EQ(row, c.row);
    }
    int row = 99;
    EXPECT_EQ(NormFindCurrencyCode("EUR", &row), 1);
    EXPECT_STREQ(CurrencyCodeTable[row].key, "EUR");
    EXPECT_EQ(NormFindCurrencyCode("eur", &row), 0);
    EXPECT_EQ(row, -1);
    // The lookup needs the table in key order. The loop after this then looks up each key and
    // expects its own row back, which a code entered twice could not satisfy for both of its rows.
    EXPECT_TRUE(qxtest::SortedForSearch(CurrencyCodeTable, kCurrencyCodeCount, 0));
    for (int i = 0; i < kCurrencyCodeCount; ++i) {
        SCOPED_TRACE(CurrencyCodeTable[i].key);
        EXPECT_EQ(NormFindCurrencyCode(CurrencyCodeTable[i].key, &row), 1);
        EXPECT_EQ(row, i);
        // Both forms of the name are required, since a missing one would leave an amount without
        // its currency.
        EXPECT_NE(CurrencyCodeTable[i].text[kCurrencySingular][0], '\0');
        EXPECT_NE(CurrencyCodeTable[i].text[kCurrencyPlural][0], '\0');
    }
}

TEST(CurrencyHelpers, PluralFromNumber) {
    // row is the value returned, 0 for the singular name and 1 for the plural. Amounts up to one,
    // the empty text included, take 0 and larger ones take 1, so "1,50" is plural and "0,01"
    // singular.
    struct Case {
        const char* amount;
        int row;
        int number;
    };
    // Forty digits do not fit a 64-bit integer, yet such an amount must still come out as plural.
    const std::string nines(40, '9');
    const Case cases[] = {{"1", 0, kNumberSingular},  {"0", 0, kNumberSingular},   {"", 0, kNumberSingular},
                          {"2", 1, kNumberPlural},    {"1,50", 1, kNumberPlural},  {"0,01", 0, kNumberSingular},
                          {"1.000", 1, kNumberPlural}, {nines.c_str(), 1, kNumberPlural}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        AgreementRecord record{};
        // Set to a non-zero value so that the check for 0 below shows that the call resets the
        // field.
        record.denominator = 1;
        EXPECT_EQ(NormPluralFromNumber(c.amount, &record), c.row);
        EXPECT_EQ(record.gender, kGenderMasculine);
        EXPECT_EQ(record.number, c.number);
        EXPECT_EQ(record.reading, kReadingCardinal);
        EXPECT_EQ(record.denominator, 0);
    }
}

TEST(CurrencyHelpers, NameWritersAndTheirLimit) {
    char out[kWorkTextSize] = "dois \x90milh\xF5" "es ";
    // The writers append to the text already in out and end with a blank, so that the next word
    // can follow directly.
    ASSERT_EQ(NormAppendMillionDe(out, "", 7), 1);
    EXPECT_STREQ(out, "dois \x90milh\xF5" "es de euros ");

    std::strcpy(out, "dois ");
    AgreementRecord record{};
    ASSERT_EQ(NormAppendCurrencyName(out, "2", 43, &record, 1, 0), 1);  // GBP with its qualifier
    EXPECT_STREQ(out, "dois libras esterlina ");
    EXPECT_EQ(record.number, kNumberPlural);
    std::strcpy(out, "");
    int usd = -1;
    ASSERT_EQ(NormFindCurrencyCode("USD", &usd), 1);
    ASSERT_EQ(NormAppendCurrencyName(out, "1", usd, &record, 1, 0), 1);
    EXPECT_STREQ(out, "d\xF3lar ");

    // One row per sub-unit case. The decimals choose the form, "01" the singular and "50" the
    // plural. A currency without a sub-unit name still succeeds and adds just a blank.
    struct Sub {
        const KeyRow300* table;
        int row;
        const char* decimals;
        const char* written;
    };
    const Sub subs[] = {
        {CurrencySymbolTable, 1, "50", "centavos "}, {CurrencySymbolTable, 1, "01", "centavo "},
        {CurrencySymbolTable, 7, "50", "c\xEAntimos "}, {CurrencySymbolTable, 10, "50", " "},
        {CurrencyCodeTable, usd, "50", "centavos "}, {CurrencyCodeTable, 43, "50", " "},
    };
    for (const Sub& s : subs) {
        SCOPED_TRACE(s.written);
        out[0] = '\0';
        ASSERT_EQ(NormAppendCurrencySubunit(out, s.table, s.row, s.decimals), 1);
        EXPECT_STREQ(out, s.written);
    }

    // Fills the buffer exactly: kWorkTextSize - 6 letters plus the five bytes of " \x90mil" make
    // kWorkTextSize - 1, and the terminator takes the last byte. Each writer must then return 0
    // and leave the text as it was, without a partly written name.
    const std::string full(kWorkTextSize - 6, 'a');
    std::strcpy(out, (full + " \x90mil").c_str());
    const std::string before = out;
    EXPECT_EQ(NormAppendMillionDe(out, "2", 1), 0);
    EXPECT_EQ(std::string(out), before);
    EXPECT_EQ(NormAppendCurrencyName(out, "2", usd, &record, 0, 0), 0);
    EXPECT_EQ(std::string(out), before);
    EXPECT_EQ(NormAppendCurrencySubunit(out, CurrencySymbolTable, 1, "50"), 0);
    EXPECT_EQ(std::string(out), before);
}

}  // namespace
