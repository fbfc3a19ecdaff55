/*
 * Recognises an amount with a currency before or after it and turns it into Portuguese number
 * words and the currency's name, pushed as money tokens. ReadCurrency tries the symbol form first
 * and the code form when that one declines with -1; a 0 from either stops the chain. Both readers
 * fill one zeroed MoneyWork, choose a row of their table and hand over to FinishMoney, which has
 * WriteMoneyWords build the text and then appends the tokens. Nothing is appended before the words
 * are complete, so a declined reading leaves the token list as it was.
 */
#include "tpp/readers/currency_reader.h"

#include <cstdio>
#include <cstring>

#include "runtime/text.h"
#include "tpp/norm_hooks.h"
#include "tpp/number_groups.h"
#include "tpp/numbers/agreement.h"
#include "tpp/numbers/large_number_word.h"
#include "tpp/numbers/number_words.h"
#include "tpp/pattern_lists.h"
#include "tpp/readers/measure_reader.h"
#include "tpp/readers/measure_units.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

namespace {

// Two groups allow a range such as 5-10: each end is spelled on its own, with "a" between them.
constexpr int kMoneyGroups = 2;
// Rows of the symbol table with a rule of their own.
constexpr int kRowBackslash = 4;
// These indices are positions in CurrencySymbolTable counted from 0, so inserting or moving a row
// there means changing them too.
constexpr int kRowUsd = 3;
constexpr int kRowFlorin = 8;
constexpr int kRowCent = 9;

// 0xA0 is the no-break space of Windows-1252. Without the cast, a signed char would never equal
// it.
bool IsBlankByte(char c) { return c == ' ' || static_cast<unsigned char>(c) == 0xA0; }
bool IsDigitByte(char c) { return c >= '0' && c <= '9'; }
bool IsLetterByte(char c) { return (CharClassOf(static_cast<unsigned char>(c)) & (kClassLower | kClassUpper)) != 0; }

// The value of all the digits of the text in order, saturated at 1000 so that a long
// amount cannot overflow; only "one", "below two" and "two or more" are asked.
int DigitsValue(const char* text) {
    // Separators are skipped, not interpreted: "1,00" reads 100 and "1-2" reads 12. A null text
    // reads 0.
    int value = 0;
    for (const char* p = text ? text : ""; *p; ++p)
        if (IsDigitByte(*p)) value = value >= 1000 ? 1000 : value * 10 + (*p - '0');
    // The last digit can still pass the limit (999 and then 5 gives 9995), so the cap is applied
    // again.
    return value > 1000 ? 1000 : value;
}

// The scale words after which the currency is joined with "de".
bool IsMillionWord(const char* word) {
    // The literals are split after \xF5 because a hex escape swallows the hex digits that follow
    // it, and the "e" of "es" is one. "mil" is not in the list, so dois mil reais takes no "de".
    static const char* const kWords[] = {"milh\xE3o", "milh\xF5" "es", "bilh\xE3o", "bilh\xF5" "es",
                                         "trilh\xE3o", "trilh\xF5" "es"};
    for (const char* w : kWords)
        if (std::strcmp(w, word) == 0) return true;
    return false;
}

// The last word of the output: the trailing run of letters and full stops before its
// trailing blanks, never reaching the first byte.
bool LastWordIsMillion(const char* out) {
    int end = static_cast<int>(std::strlen(out));
    while (end > 1 && IsTextStageWhitespace(out[end - 1])) --end;
    int begin = end;
    while (begin > 1 && (IsLetterByte(out[begin - 1]) || out[begin - 1] == '.')) --begin;
    // An empty output, or one ending in a digit or other sign, has no last word.
    if (begin >= end) return false;
    char word[kWorkTextSize];
    std::memcpy(word, out + begin, static_cast<size_t>(end - begin));
    word[end - begin] = '\0';
    return IsMillionWord(word);
}

// " de " after a million word, then the name and a blank; nothing written when the
// whole does not fit.
int AppendNameAfterScale(char* out, const char* name) {
    // Kept so that a name that does not fit also takes back the "de" written before it.
    const size_t length = std::strlen(out);
    if (LastWordIsMillion(out) && AppendWord(out, "de") != 1) return 0;
    if (AppendWord(out, name) != 1) {
        out[length] = '\0';
        return 0;
    }
    return 1;
}

const char* NameFor(const KeyRow300& row, bool singular) {
    // A row with an empty plural is spoken with its singular for any amount.
    if (singular || row.text[kCurrencyPlural][0] == '\0') return row.text[kCurrencySingular];
    return row.text[kCurrencyPlural];
}

// A scale word after the amount: "bi", "mi", "tri" as whole words, or a written
// scale word. Its length, 0 for none.
int32_t MatchScaleWord(TokenSpan* scale, const char* text, int32_t offset) {
    const int32_t length =
        MatchTokenPattern(scale, text, offset, ScaleAbbreviationPatternList, kPatternAbbreviation);
    if (length > 0) return length;
    return IsNumberScaleWord(scale, text, offset);
}

// One call's state.
struct MoneyWork {
    // The amount as matched. It stays whole while the groups are cut at their comma, and the
    // plural of an amount without decimals is decided from it.
    char amount[kWorkTextSize];
    // Grows by appending, so it must start empty; the readers zero the whole struct for that.
    char out[kWorkTextSize];
    NumberGroup groups[kMoneyGroups];
    int groupCount;
    // A '-' in this field or in dash marks a range.
    char separator;
    char dash;
    TokenSpan symbol;
    TokenSpan number;
    TokenSpan scale;
    AgreementRecord record;
};

// Matches the amount at text into the work and splits it: its length, or -1.
int32_t MatchAmount(MoneyWork& w, const char* text, int32_t offset) {
    const int32_t length = MatchTokenPattern(&w.number, text, offset, CardinalPatternList, kPatternCardinal);
    if (length <= 0) return -1;
    // Copies the full buffer and not just the text, so number.text must be at least as large as
    // amount.
    std::memcpy(w.amount, w.number.text, sizeof w.amount);
    char word[2] = "";
    // A split that fails or yields no group counts as no amount. The range word it reports is
    // dropped, since WriteMoneyWords writes its own "a".
    if (SplitNumberGroups(w.amount, w.groups, kMoneyGroups, kPatternUnit, &w.separator, &w.groupCount, &w.dash,
                          word) < 0 ||
        w.groupCount < 1)
        return -1;
    return length;
}

// Which table the words of the money come from.
struct Currency {
    const KeyRow300* table;
    int row;
};

// The currency's name after an amount (or an integer part).
int AppendName(char* out, const Currency& c, const char* amount, AgreementRecord* record, bool hadDecimals) {
    if (c.table == CurrencySymbolTable) return NormAppendMillionDe(out, amount, c.row);
    // The qualifier flag is 0, so a code is spoken without its country: 100 CAD is read with
    // "dolares" alone.
    return NormAppendCurrencyName(out, amount, c.row, record, 0, hadDecimals ? 1 : 0);
}

// Writes the amount and the currency's words into w.out: 1, 0 on overflow, -1 when a
// group is no number.
int WriteMoneyWords(MoneyWork& w, const Currency& c, bool hasScale, bool decimalForm, const char* following) {
    // Must come before the gender is changed, because it resets the record to masculine. For 2,5
    // the digits read 25, so a scale word becomes plural.
    const int nameRow = NormPluralFromNumber(w.amount, &w.record);
    const bool feminine = NormCurrencyIsFeminine(c.table, c.row) == 1;
    if (feminine) w.record.gender = kGenderFeminine;
    // The number words take the gender of the currency only; singular or plural
    // decides the name and the scale word.
    const int numberRow = feminine ? kFormRowFeminine : kFormRowMasculine;
    char scaleText[kWorkTextSize] = "";
    if (hasScale && NormLargeNumberWord(scaleText, w.scale.text, nameRow) != 1) return 0;
    // The decimals count sub-units, whose words are masculine, so they have their own record even
    // when the currency is feminine.
    AgreementRecord decimalRecord{};
    decimalRecord.gender = kGenderMasculine;
    decimalRecord.number = kNumberPlural;
    decimalRecord.reading = kReadingCardinal;
    for (int i = 0; i < w.groupCount; ++i) {
        char* group = w.groups[i];
        // The group is rewritten in place here, so the comma is looked for afterwards.
        if (NormaliseNumberFormat(group, kPatternCurrency, following) != 1) return -1;
        char* comma = decimalForm ? std::strchr(group, ',') : nullptr;
        // Cutting at the comma leaves the integer part for both the words and the name: in 1,50
        // the group becomes "1" and the name is singular, although all the digits together read
        // 150.
        if (comma) {
            *comma = '\0';
            char decimals[kWorkTextSize];
            std::strcpy(decimals, comma + 1);
            if (NumberToWords(w.out, group, numberRow, &w.record, 0, nullptr) != 1) return 0;
            if (AppendName(w.out, c, group, &w.record, true) != 1) return 0;
            // Decimals of zero stay unspoken: 5,00 ends after "cinco reais".
            if (!IsZeroNumber(decimals)) {
                if (AppendConjunctionE(w.out) != 1) return 0;
                // One decimal digit is tenths of the unit: 5,5 is fifty.
                if (decimals[1] == '\0') std::strcpy(decimals + 1, "0");
                if (NumberToWords(w.out, decimals, kFormRowMasculine, &decimalRecord, 0, nullptr) != 1) return 0;
                if (NormAppendCurrencySubunit(w.out, c.table, c.row, decimals) != 1) return 0;
            }
        } else {
            if (NumberToWords(w.out, group, numberRow, &w.record, 0, nullptr) != 1) return 0;
            // In the decimal form each group carries its own name, so a range end without decimals
            // gets its name here.
            if (decimalForm && AppendName(w.out, c, group, &w.record, false) != 1) return 0;
        }
        if (i + 1 < w.groupCount && (w.separator == '-' || w.dash == '-') && AppendWord(w.out, "a") != 1) return 0;
    }
    // The names were already written inside the loop.
    if (decimalForm) return 1;
    if (hasScale) {
        const size_t length = std::strlen(w.out);
        // strcat checks nothing, so room for the scale word and its end byte is tested first.
        if (length + std::strlen(scaleText) >= static_cast<size_t>(kWorkTextSize)) return 0;
        std::strcat(w.out, scaleText);
        // The empty amount reads 0, which picks the plural name, and the scale word just written
        // brings the "de": 1 mi gives "um milhao de reais".
        return AppendName(w.out, c, "", &w.record, false);
    }
    // The whole amount is passed, so the range 1-2 reads 12 and ends in the plural.
    return AppendName(w.out, c, w.amount, &w.record, false);
}

// The common end of both readers: words, tokens, and the per-unit check after the
// expression [0, end) of text.
int32_t FinishMoney(TPP* tpp, MoneyWork& w, const Currency& c, bool hasScale, bool decimalForm, const char* text,
                    int32_t offset, int32_t end) {
    const int r = WriteMoneyWords(w, c, hasScale, decimalForm, text + end);
    // Leaving here keeps the token list untouched: -1 lets another reader try, 0 stops the chain.
    if (r != 1) return r;
    if (AppendTokens(tpp, w.out, offset, offset + end, kTokenClassMoney) != kAppendOk) return 0;
    // A price per unit (R$ 10/kg) is not read as one expression: the slash and the
    // unit are left to the readers after this one.
    const char* after = text + end;
    if (IsBlankByte(*after)) ++after;
    if (NormIsSlash(after)) {
        ++after;
        if (IsBlankByte(*after)) ++after;
        TokenSpan unit;
        if (MatchTokenPattern(&unit, after, 0, UnitPatternList, kPatternUnit) > 0)
            NormCurrencyPerUnitHook(w.out, unit.text);
    }
    // The end was fixed before the look at the slash, so a matched unit is not counted as
    // consumed.
    return end;
}

}  // namespace

int NormFindCurrencySymbol(int position, const char* symbol, int* row) {
    int found = SearchKeyTable300(CurrencySymbolTable, symbol, kCurrencySymbolCount, 0);
    if (position == kSymbolBeforeAmount && found == kRowBackslash) found = -1;
    // In "100 USD" the symbol reader finds row 3, is refused here and declines; ReadCurrencyCode
    // then reads the same text through the code table.
    if (position == kSymbolAfterAmount && (found == kRowUsd || found == kRowFlorin || found == kRowCent)) found = -1;
    if (row) *row = found;
    return found >= 0 ? 1 : 0;
}

int NormFindCurrencyCode(const char* code, int* row) {
    const int found = SearchKeyTable300(CurrencyCodeTable, code, kCurrencyCodeCount, 0);
    if (row) *row = found;
    return found >= 0 ? 1 : 0;
}

int NormPluralFromNumber(const char* amount, AgreementRecord* record) {
    // An amount of 0 is singular here, while the name routines use the singular for exactly 1 and
    // so give 0 a plural name.
    const bool plural = DigitsValue(amount) >= 2;
    if (record) {
        record->gender = kGenderMasculine;
        record->number = plural ? kNumberPlural : kNumberSingular;
        record->noun_follows = 0;
        record->reading = kReadingCardinal;
        record->denominator = 0;
    }
    return plural ? kFormRowMasculinePlural : kFormRowMasculine;
}

int NormAppendMillionDe(char* out, const char* amount, int row) {
    // A null output or a row outside the table counts as success with nothing written, which keeps
    // 0 for overflow.
    if (!out || row < 0 || row >= kCurrencySymbolCount) return 1;
    return AppendNameAfterScale(out, NameFor(CurrencySymbolTable[row], DigitsValue(amount) == 1));
}

int NormAppendCurrencyName(char* out, const char* amount, int row, AgreementRecord* record, int qualifier,
                           int hasDecimals) {
    if (!out || row < 0 || row >= kCurrencyCodeCount) return 1;
    const KeyRow300& r = CurrencyCodeTable[row];
    const bool singular = DigitsValue(amount) == 1;
    if (!singular && record) record->number = kNumberPlural;
    const size_t length = std::strlen(out);
    if (AppendNameAfterScale(out, NameFor(r, singular)) != 1) return 0;
    // USD is excluded because its fourth field is a sub-unit word and not a country; EUR drops out
    // by its empty field.
    if (qualifier && !hasDecimals && r.text[kCurrencyFourth][0] && std::strcmp(r.key, "USD") != 0 &&
        AppendWord(out, r.text[kCurrencyFourth]) != 1) {
        // Takes back the name, and a "de" if there was one, so that a failure leaves the output
        // unchanged.
        out[length] = '\0';
        return 0;
    }
    return 1;
}

int NormAppendCurrencySubunit(char* out, const KeyRow300* table, int row, const char* decimals) {
    if (!out) return 1;
    const int count = table == CurrencyCodeTable ? kCurrencyCodeCount : kCurrencySymbolCount;
    const char* word = table && row >= 0 && row < count ? table[row].text[kCurrencyFourth] : "";
    // The fourth field of a code row is mostly the country's adjective: only a
    // sub-unit word is spoken after the decimals.
    if (table == CurrencyCodeTable && std::strcmp(word, "centavo") != 0 && std::strcmp(word, "c\xEAntimo") != 0)
        word = "";
    // USD is the one code row whose word survives the test above, so in 10,50 BRL no sub-unit word
    // follows the decimals.
    if (word[0] == '\0') return AppendWord(out, "");
    // Decimals of 01 read 1 and take the singular. A lone 1 has already been widened to 10 by
    // WriteMoneyWords and is plural.
    if (DigitsValue(decimals) == 1) return AppendWord(out, word);
    // One byte more than a table text, for the added "s".
    char plural[kTableTextSize + 1];
    std::snprintf(plural, sizeof plural, "%ss", word);
    return AppendWord(out, plural);
}

int NormCurrencyIsFeminine(const KeyRow300* table, int row) {
    const int count = table == CurrencyCodeTable ? kCurrencyCodeCount : kCurrencySymbolCount;
    if (!table || row < 0 || row >= count) return 0;
    static const char* const kFeminineHeads[] = {"libra", "coroa",  "lira",    "nova",  "rupia", "kuna",
                                                 "pataca", "naira", "hryvnia", "uguia", "cota\xE7\xE3o"};
    const char* name = table[row].text[kCurrencySingular];
    // The first word of the name decides, so "coroa sueca" is found by "coroa" and "nova lira" by
    // "nova".
    const char* blank = std::strchr(name, ' ');
    const size_t head = blank ? static_cast<size_t>(blank - name) : std::strlen(name);
    for (const char* w : kFeminineHeads)
        if (std::strlen(w) == head && std::strncmp(w, name, head) == 0) return 1;
    return 0;
}

int32_t ReadCurrencySymbol(TPP* tpp, TokenSpan* span, const char* text, int32_t offset) {
    // The span is tested for null and otherwise unused; the matches are kept in the work.
    if (!tpp || !span || !text) return -1;
    MoneyWork w;
    std::memset(&w, 0, sizeof w);
    int mode;
    int32_t end;
    bool hasScale = false;
    // The last pattern accepts a run of letters, so an ordinary word also enters the first branch
    // and is turned down there or by the table lookup. There is no way back from it to the
    // amount-first branch.
    const int32_t symbolLength =
        MatchTokenPattern(&w.symbol, text, offset, CurrencySymbolPatternList, kPatternCurrency);
    if (symbolLength > 0) {
        mode = kSymbolBeforeAmount;
        int32_t at = symbolLength;
        if (IsBlankByte(text[at])) ++at;
        const int32_t amountLength = MatchAmount(w, text + at, offset + at);
        if (amountLength < 0 || NormCurrencyAmountHook(w.symbol.text) != 1) return -1;
        end = at + amountLength;
        // The blank counts only together with a scale word; otherwise the match ends after the
        // amount. In "US$ 2 mi" the symbol and blank give 4, the amount makes it 5, and the blank
        // and "mi" make it 8.
        const int32_t blank = IsBlankByte(text[end]) ? 1 : 0;
        const int32_t scaleLength = MatchScaleWord(&w.scale, text + end + blank, offset + end + blank);
        if (scaleLength > 0) {
            hasScale = true;
            end += blank + scaleLength;
        }
    } else {
        mode = kSymbolAfterAmount;
        const int32_t amountLength = MatchAmount(w, text, offset);
        if (amountLength < 0) return -1;
        int32_t at = amountLength;
        if (IsBlankByte(text[at])) ++at;
        const int32_t scaleLength = MatchScaleWord(&w.scale, text + at, offset + at);
        if (scaleLength > 0) {
            hasScale = true;
            at += scaleLength;
            if (IsBlankByte(text[at])) ++at;
        }
        const int32_t length = MatchTokenPattern(&w.symbol, text + at, offset + at, CurrencySymbolPatternList,
                                                 kPatternCurrency);
        if (length <= 0) return -1;
        end = at + length;
    }
    Currency c{CurrencySymbolTable, -1};
    if (NormFindCurrencySymbol(mode, w.symbol.text, &c.row) != 1) return -1;
    // A scale word rules out the decimal form: in 2,5 mi the 5 is part of the number of millions,
    // not cents.
    const bool decimalForm = std::strchr(w.amount, ',') && !hasScale &&
                             NormCurrencyDecimalHook(CurrencySymbolTable, w.out, std::strchr(w.amount, ',') + 1);
    return FinishMoney(tpp, w, c, hasScale, decimalForm, text, offset, end);
}

int32_t ReadCurrencyCode(TPP* tpp, TokenSpan* span, const char* text, int32_t offset) {
    if (!tpp || !span || !text) return -1;
    MoneyWork w;
    std::memset(&w, 0, sizeof w);
    int32_t end;
    bool hasScale = false;
    Currency c{CurrencyCodeTable, -1};
    // This match tells which side the amount is on; MatchAmount then repeats it to keep and split
    // the amount.
    if (MatchTokenPattern(&w.number, text, offset, CardinalPatternList, kPatternCardinal) > 0) {
        const int32_t amountLength = MatchAmount(w, text, offset);
        if (amountLength < 0) return -1;
        int32_t at = amountLength;
        if (IsBlankByte(text[at])) ++at;
        const int32_t scaleLength = MatchScaleWord(&w.scale, text + at, offset + at);
        if (scaleLength > 0) {
            hasScale = true;
            at += scaleLength;
            if (IsBlankByte(text[at])) ++at;
        }
        const int32_t codeLength = MatchTokenPattern(&w.symbol, text + at, offset + at, LetterWordPatternList,
                                                     kPatternWord);
        // Any word of letters passes the pattern; the table lookup is what separates 100 EUR from
        // 100 metros.
        if (codeLength <= 0 || NormFindCurrencyCode(w.symbol.text, &c.row) != 1) return -1;
        end = at + codeLength;
    } else {
        const int32_t codeLength = MatchTokenPattern(&w.symbol, text, offset, LetterWordPatternList, kPatternWord);
        if (codeLength <= 0 || NormFindCurrencyCode(w.symbol.text, &c.row) != 1) return -1;
        int32_t at = codeLength;
        if (IsBlankByte(text[at])) ++at;
        const int32_t length = MatchAmount(w, text + at, offset + at);
        if (length < 0) return -1;
        end = at + length;
        const int32_t blank = IsBlankByte(text[end]) ? 1 : 0;
        const int32_t scaleLength = MatchScaleWord(&w.scale, text + end + blank, offset + end + blank);
        if (scaleLength > 0) {
            hasScale = true;
            end += blank + scaleLength;
        }
    }
    // The comma is looked for in the first group, so the first end of a range settles the form for
    // both.
    const bool decimalForm = std::strchr(w.groups[0], ',') && !hasScale &&
                             NormCurrencyDecimalHook(CurrencyCodeTable, w.out, std::strchr(w.groups[0], ',') + 1);
    return FinishMoney(tpp, w, c, hasScale, decimalForm, text, offset, end);
}

int32_t ReadCurrency(TPP* tpp, TokenSpan* span, const char* text, int32_t offset) {
    const int32_t bySymbol = ReadCurrencySymbol(tpp, span, text, offset);
    // A 0 is returned as well, so after an overflow the code form is not tried.
    if (bySymbol >= 0) return bySymbol;
    const int32_t byCode = ReadCurrencyCode(tpp, span, text, offset);
    return byCode >= 0 ? byCode : -1;
}
