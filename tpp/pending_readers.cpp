#include "tpp/pending_readers.h"

#include <cstring>

#include "tpp/norm_hooks.h"
#include "tpp/numbers/agreement.h"
#include "tpp/numbers/number_words.h"
#include "tpp/pattern_lists.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

// PLACEHOLDER: replaced by the reader of say-as blocks.
int32_t ReadSayAsBlock(TPP*, TokenSpan*, const char*, int32_t) { return -1; }

// PLACEHOLDER: replaced by the reader of amounts of money.
int32_t ReadCurrency(TPP*, TokenSpan*, const char*, int32_t) { return -1; }

// PLACEHOLDER: replaced by the reader of quantities with units.
int32_t ReadMeasure(TPP*, TokenSpan*, const char*, int32_t) { return -1; }

// PLACEHOLDER: replaced by the reader of telephone numbers.
int32_t ReadPhoneNumber(TPP*, TokenSpan*, const char*, int32_t) { return -1; }

// PLACEHOLDER: replaced by the reader of fractions.
int32_t ReadFraction(TPP*, TokenSpan*, const char*, int32_t) { return -1; }

// PLACEHOLDER: replaced by the reader of arithmetic expressions.
int32_t ReadArithmetic(TPP*, TokenSpan*, const char*, int32_t) { return -1; }

// PLACEHOLDER: replaced by the reader of abbreviations and titles.
int32_t ReadAbbreviation(TPP*, TokenSpan*, const char*, int32_t) { return -1; }

// PLACEHOLDER: replaced by the reader of ordinals.
int32_t ReadOrdinal(TPP*, TokenSpan*, const char*, int32_t) { return -1; }

// PLACEHOLDER: replaced by the reader of cardinals and decimals, which reads signs,
// groups, decimals and agreement with the noun that follows. Until then a run of
// digits (at most 29, the longest number a token pattern measures) is read as a
// masculine cardinal, so no digit of a text is lost. The text starts at the
// position read; offset is that position's place in the chain's text.
int32_t ReadNumber(TPP* tpp, TokenSpan*, const char* text, int32_t offset) {
    constexpr int32_t kLongestNumber = 29;
    int32_t length = 0;
    char digits[kLongestNumber + 1];
    while (length < kLongestNumber && text[length] >= '0' && text[length] <= '9') {
        digits[length] = text[length];
        ++length;
    }
    if (length == 0) return -1;
    digits[length] = '\0';
    char work[kWorkTextSize] = "";
    const AgreementRecord record{};
    if (NumberToWords(work, digits, kFormRowMasculine, &record, 0, nullptr) != 1) return 0;
    if (AppendTokens(tpp, work, offset, offset + length, kTokenClassCardinal) != kAppendOk) return 0;
    return length;
}

// PLACEHOLDER: replaced by the reader of URLs and e-mail addresses.
int32_t ReadUrlEmail(TPP*, TokenSpan*, const char*, int32_t, int32_t*) { return -1; }

// PLACEHOLDER: replaced by the reader of symbols, which speaks the symbols that have
// names and reads some by their context. Until then no symbol is spoken, and a run
// leaves the boundary codes that a run of unspoken punctuation leaves, so a comma or
// a quotation mark is not lost.
int32_t ReadSymbol(TPP* tpp, TokenSpan* span, const char* text, int32_t offset) {
    const int32_t length = MatchTokenPattern(span, text, offset, SymbolPatternList, kPatternSymbol);
    if (length <= 0) return -1;
    const char* run = span->text;
    const int n = static_cast<int>(std::strlen(run));
    for (int i = 0; i < n; ++i) {
        const char symbol = run[i];
        TppToken* last = tpp->tokenCount > 0 ? &tpp->tokens[tpp->tokenCount - 1] : nullptr;
        if (run[i + 1] == symbol) {
            while (run[i + 1] == symbol) ++i;
            if (last && last->boundary == kTokenBoundaryNone) last->boundary = NormPunctClass(symbol);
        }
        // The no-break space is a symbol byte without a name: it marks nothing.
        if (static_cast<unsigned char>(symbol) == 0xA0 || i >= 2 || !last) continue;
        if (last->boundary == kTokenBoundaryNone) {
            last->boundary = NormPunctClass(symbol);
        } else if ((last->boundary == kTokenBoundaryQuote || last->boundary == kTokenBoundaryParenthesis) &&
                   std::strchr(",:.?!", symbol)) {
            last->boundary = NormPunctClass(symbol);
        }
    }
    return length;
}

// PLACEHOLDER: replaced by the reader of Roman numerals in running text. No piece is
// read as a numeral yet.
int NormRomanNumeralContext(TPP*, const char*, const char*, char* digits, int32_t*, AgreementRecord*, char* suffix) {
    if (digits) digits[0] = '\0';
    if (suffix) suffix[0] = '\0';
    return 0;
}
