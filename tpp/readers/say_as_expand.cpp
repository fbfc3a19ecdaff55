// Say-as expansion of characters, truth values, money, numbers, fractions,
// telephone numbers, addresses and phoneme blocks. Dates, clock times and
// durations are in say_as_expand_datetime.cpp.
#include "tpp/readers/say_as_expand.h"

#include <cstdint>
#include <cstring>

#include "tpp/keyed_tables.h"
#include "tpp/norm_hooks.h"
#include "tpp/numbers/agreement.h"
#include "tpp/numbers/context_agreement.h"
#include "tpp/numbers/number_words.h"
#include "tpp/numbers/ordinal_words.h"
#include "tpp/readers/currency_reader.h"
#include "tpp/readers/fraction_reader.h"
#include "tpp/readers/phone_reader.h"
#include "tpp/readers/symbol_reader.h"
#include "tpp/readers/url_reader.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

// The order has to follow the type names on the right. The fixed size does not catch a forgotten
// entry: a shorter list still compiles, shifts the handlers behind the gap and leaves a null one
// at the end.
const SayAsExpandHandler SayAsExpandHandlers[kSayAsTypeCount] = {
    ExpandSayAsCharacters,  // addr
    ExpandSayAsBoolean,     // bool
    ExpandSayAsCharacters,  // cha
    ExpandSayAsCurrency,    // curr
    ExpandSayAsDate,        // date
    ExpandSayAsDuration,    // dur
    ExpandSayAsNet,         // net
    ExpandSayAsCardinal,    // num:c
    ExpandSayAsDigits,      // num:d
    ExpandSayAsFraction,    // num:f
    ExpandSayAsOrdinal,     // num:o
    ExpandSayAsPhoneme,     // phoneme
    ExpandSayAsTelephone,   // tel
    ExpandSayAsTime,        // time
};

namespace {

// Handlers return the body length on success. kStop reports words or tokens that could not be
// written, kRefused a body that does not have the form its type asks for.
constexpr int32_t kStop = 0;
constexpr int32_t kRefused = -1;

constexpr int kCurrencyCodeLength = 3;
constexpr int kTelephoneGroups = 5;

// The display text of a phoneme block is looked for in this many bytes; a token's
// phone string holds kPhoneStringMax codes.
constexpr int kPhonemeDisplaySearch = 512;
// Stands in as the token text when a phoneme block has no usable display text.
constexpr const char* kPhonemeNoText = "null";
constexpr unsigned char kPhoneCodeLast = 55;
constexpr unsigned char kPhonePrimaryStress = 72;
constexpr unsigned char kPhoneBoundary = 73;
constexpr unsigned char kPhoneWordEnd = 75;
constexpr unsigned char kPhonePunctuationFirst = 202;
constexpr unsigned char kPhonePunctuationLast = 205;
// The marks the punctuation codes 202-205 put on the token text.
constexpr char kPhonePunctuationMarks[] = {'.', '?', '!', ','};

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// The ranges end at 0x7E, so a Windows-1252 byte gives false whether char is signed or not.
bool IsAsciiPunctuation(char c) {
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}

int32_t BodyLength(const char* body) { return static_cast<int32_t>(std::strlen(body)); }

// Common ending of the handlers that build one work text. The tokens get the offsets of the whole
// body, not of the single words, and the body length is returned as the bytes consumed.
int32_t Finish(TPP* tpp, const char* work, const char* body, int32_t bodyOffset, int32_t classCode) {
    const int32_t length = BodyLength(body);
    if (AppendTokens(tpp, work, bodyOffset, bodyOffset + length, classCode) != kAppendOk) return kStop;
    return length;
}

// The integer at the start of the text (0 without digits), INT64_MAX when it does
// not fit, which the fraction writers refuse.
int64_t LeadingValue(const char* text) {
    int64_t value = 0;
    for (; text && IsAsciiDigit(*text); ++text) {
        const int digit = *text - '0';
        // Tested before multiplying, so the product cannot overflow. With value
        // 922337203685477580, a next digit of 7 passes and gives exactly INT64_MAX, while 8 makes
        // the bound one smaller and ends the loop.
        if (value > (INT64_MAX - digit) / 10) return INT64_MAX;
        value = value * 10 + digit;
    }
    return value;
}

// Copies the first blank-separated word of *p into out (kWorkTextSize bytes) and
// moves *p behind it.
void NextWord(const char** p, char* out) {
    // At the end of the text out becomes empty, which callers take as the sign that no word is
    // left. A word longer than the buffer is cut, and its remainder is what the next call returns.
    const char* s = *p;
    while (*s == ' ') ++s;
    size_t n = 0;
    while (s[n] && s[n] != ' ' && n < static_cast<size_t>(kWorkTextSize - 1)) ++n;
    std::memcpy(out, s, n);
    out[n] = '\0';
    *p = s + n;
}

// The word of a telephone key, or nullptr.
const char* TelephoneKeyWord(char c) {
    switch (c) {
        case '*':
            return "asterisco";
        case '$':
            return "ramal";
        case '#':
            return "cerquilha";
        default:
            return nullptr;
    }
}

// These codes go into the phone string. The punctuation codes are tested separately, and a code in
// neither set makes the whole block refused.
bool IsKeptPhoneCode(unsigned char code) {
    return (code >= 1 && code <= kPhoneCodeLast) || code == kPhonePrimaryStress || code == kPhoneBoundary ||
           code == kPhoneWordEnd;
}
bool IsPunctuationCode(unsigned char code) {
    return code >= kPhonePunctuationFirst && code <= kPhonePunctuationLast;
}

}  // namespace

// Works byte by byte and appends for each spoken character separately, so letters, digits and
// marks keep their own class. The tokens all carry the offsets of the whole body. When the list
// fills up half-way, the tokens already appended stay in it.
int32_t ExpandSayAsCharacters(TPP* tpp, TokenSpan*, const char* body, int32_t bodyOffset) {
    const int32_t length = BodyLength(body);
    const int32_t end = bodyOffset + length;
    for (int32_t i = 0; i < length; ++i) {
        const char c = body[i];
        char work[kWorkTextSize] = "";
        int32_t classCode = kTokenClassSpelled;
        if (IsAsciiLetter(c)) {
            work[0] = c;
            work[1] = '\0';
        } else if (IsAsciiDigit(c)) {
            const char digit[2] = {c, '\0'};
            if (DigitsToWords(work, digit, nullptr) != 1) return kStop;
            classCode = kTokenClassDigits;
        } else if (IsAsciiPunctuation(c)) {
            const int row = SearchSymbolName(SymbolNameTable, Byte(c), kSymbolNameCount);
            // A mark without a row in the name table is passed over; it does not refuse the body.
            if (row < 0) continue;
            if (AppendWord(work, SymbolNameTable[row].name) != 1) return kStop;
            classCode = kTokenClassSymbol;
        } else {
            // A blank is not spoken but becomes a pause: in "A 7" the token for "A" gets the comma
            // boundary before the 7 is read. A blank at the start of the body marks the token
            // before the block, if there is one. Other bytes, such as accented letters, are
            // skipped.
            if (c == ' ' && tpp->tokenCount > 0) tpp->tokens[tpp->tokenCount - 1].boundary = kTokenBoundaryComma;
            continue;
        }
        if (AppendTokens(tpp, work, bodyOffset, end, classCode) != kAppendOk) return kStop;
    }
    return length;
}

// The body is already a word to speak, so it serves as the work text itself.
int32_t ExpandSayAsBoolean(TPP* tpp, TokenSpan*, const char* body, int32_t bodyOffset) {
    return Finish(tpp, body, body, bodyOffset, kTokenClassPlainWord);
}

// The body is a three-letter code directly followed by the amount: "EUR2,5" splits into "EUR" and
// "2,5". The row found for the code supplies both the unit and the sub-unit name.
int32_t ExpandSayAsCurrency(TPP* tpp, TokenSpan*, const char* body, int32_t bodyOffset) {
    if (BodyLength(body) < kCurrencyCodeLength) return kRefused;
    // The table holds the codes in capitals; a code typed in any case is the same.
    char code[kCurrencyCodeLength + 1];
    for (int i = 0; i < kCurrencyCodeLength; ++i)
        code[i] = body[i] >= 'a' && body[i] <= 'z' ? static_cast<char>(body[i] - 'a' + 'A') : body[i];
    code[kCurrencyCodeLength] = '\0';
    int row = -1;
    if (NormFindCurrencyCode(code, &row) != 1) return kRefused;

    char amount[kWorkTextSize];
    std::strcpy(amount, body + kCurrencyCodeLength);
    AgreementRecord record{};
    NormPluralFromNumber("1", &record);  // masculine singular, as below two
    char work[kWorkTextSize] = "";
    char* comma = std::strchr(amount, ',');
    // The hook decides whether the part behind the comma is spoken as a sub-unit. If it declines,
    // the amount goes to the number writer whole, comma included.
    if (comma && NormCurrencyDecimalHook(CurrencyCodeTable, work, comma + 1)) {
        *comma = '\0';
        // Both parts share one buffer: the comma has become a NUL, so amount now ends at the whole
        // part and decimals starts right behind it.
        char* decimals = comma + 1;
        if (NumberToWords(work, amount, kFormRowMasculine, &record, 0, nullptr) != 1 ||
            NormAppendCurrencyName(work, amount, row, &record, 1, 1) != 1)
            return kStop;
        // A comma with no digits after it has no sub-unit to speak.
        if (decimals[0] && !IsZeroNumber(decimals)) {
            if (AppendConjunctionE(work) != 1) return kStop;
            // One decimal digit is tenths of the unit: 2,5 is fifty.
            if (decimals[1] == '\0') {
                // The part is known not to be empty here, so reading the second byte stays inside
                // the string. "5" becomes "50", while "05" has two digits and is left alone.
                decimals[1] = '0';
                decimals[2] = '\0';
            }
            // The sub-unit starts again from masculine singular, so nothing that the main amount
            // left in its record carries over.
            AgreementRecord decimalRecord{};
            NormPluralFromNumber("1", &decimalRecord);
            if (NumberToWords(work, decimals, kFormRowMasculine, &decimalRecord, 0, nullptr) != 1 ||
                NormAppendCurrencySubunit(work, CurrencyCodeTable, row, decimals) != 1)
                return kStop;
        }
    } else if (NumberToWords(work, amount, kFormRowMasculine, &record, 0, nullptr) != 1 ||
               NormAppendCurrencyName(work, amount, row, &record, 1, 0) != 1) {
        return kStop;
    }
    return Finish(tpp, work, body, bodyOffset, kTokenClassMoney);
}

// There is no common work text: each part of the address goes to ExpandUrlPart, together with the
// span, which is first set to cover the whole body.
int32_t ExpandSayAsNet(TPP* tpp, TokenSpan* span, const char* body, int32_t bodyOffset) {
    const int32_t length = BodyLength(body);
    span->start = bodyOffset;
    span->end = bodyOffset + length;
    char piece[kUrlPieceMax + 1];
    const char* p = body;
    while (*p) {
        char separator = '\0';
        int allDigits = 0;
        const int used = SplitUrlPart(p, piece, &separator, &allDigits);
        // A part that uses no bytes would repeat for ever, so the loop ends there. The body still
        // counts as consumed in full.
        if (used <= 0) break;
        if (ExpandUrlPart(tpp, span, length, piece, separator, 0) == 0) return kStop;
        p += used;
    }
    return length;
}

// A leading sign is spoken as a word and then stepped over, so the agreement and the number writer
// see digits first: "-12" gives "menos" and then the words for "12". The offsets still include the
// sign.
int32_t ExpandSayAsCardinal(TPP* tpp, TokenSpan*, const char* body, int32_t bodyOffset) {
    char work[kWorkTextSize] = "";
    const char* number = body;
    if (*number == '+' || *number == '-') {
        if (AppendWord(work, *number == '+' ? "mais" : "menos") != 1) return kStop;
        ++number;
    }
    AgreementRecord record{};
    int kind = kReadKindCardinal;
    const int row = NormNextNounAgreement(tpp, number, "", &record, &kind, nullptr);
    if (NumberToWords(work, number, row, &record, 0, nullptr) != 1) return kStop;
    return Finish(tpp, work, body, bodyOffset, kTokenClassSayAsCardinal);
}

// Unlike the character handler, this one writes the whole body into a single work text and appends
// it once.
int32_t ExpandSayAsDigits(TPP* tpp, TokenSpan*, const char* body, int32_t bodyOffset) {
    char work[kWorkTextSize] = "";
    if (DigitsToWords(work, body, nullptr) != 1) return kStop;
    return Finish(tpp, work, body, bodyOffset, kTokenClassDigits);
}

// The two parts are separated by a blank: "3 4" has the numerator "3" and the denominator "4".
// Text behind the second word is not spoken, though it is consumed with the body.
int32_t ExpandSayAsFraction(TPP* tpp, TokenSpan*, const char* body, int32_t bodyOffset) {
    char numerator[kWorkTextSize];
    char denominator[kWorkTextSize];
    const char* p = body;
    NextWord(&p, numerator);
    NextWord(&p, denominator);

    char work[kWorkTextSize] = "";
    AgreementRecord first{};
    const int row = NormNumberAgreement(tpp, numerator, "", &first);
    if (NumberToWords(work, numerator, row, &first, 0, nullptr) != 1 || AppendWord(work, "") != 1) return kStop;
    // Without a denominator the numerator is all there is to say.
    if (denominator[0]) {
        AgreementRecord second{};
        // The denominator's agreement takes the numerator's record as input, so that record has to
        // be filled first.
        const int denominatorRow = NormFractionNounAgreement(tpp, denominator, "", &first, &second);
        // The fraction writer gets the first try. When it returns 0, the denominator is written as
        // an ordinal from its text, which also serves values too large for LeadingValue.
        const int written = NormAppendFraction(tpp, work, 0, LeadingValue(numerator), LeadingValue(denominator), 0,
                                               &second);
        if (written == 0 &&
            OrdinalToWords(work, denominator, "", denominatorRow, &second, 0, kTokenClassFraction) != 1)
            return kStop;
    }
    return Finish(tpp, work, body, bodyOffset, kTokenClassFraction);
}

int32_t ExpandSayAsOrdinal(TPP* tpp, TokenSpan*, const char* body, int32_t bodyOffset) {
    char work[kWorkTextSize] = "";
    AgreementRecord record{};
    int kind = kReadKindOrdinal;
    // The agreement comes first because both the prefix hook and the ordinal writer use its
    // record. The hook runs before the writer so that what it adds stands in front of the ordinal.
    const int row = NormNextNounAgreement(tpp, body, "", &record, &kind, nullptr);
    NormOrdinalPrefixHook(work, tpp, body, &record);
    if (OrdinalToWords(work, body, "", row, &record, 0, kTokenClassOrdinal) != 1) return kStop;
    return Finish(tpp, work, body, bodyOffset, kTokenClassOrdinal);
}

int32_t ExpandSayAsPhoneme(TPP* tpp, TokenSpan*, const char* body, int32_t bodyOffset) {
    const int32_t length = BodyLength(body);
    // The body is a display text, the separator and then one byte for each phone code. The
    // separator is looked for near the start only, so a longer display text counts as having no
    // phones.
    const void* found = std::memchr(body, kPhonemeCodeSeparator,
                                    static_cast<size_t>(length < kPhonemeDisplaySearch ? length : kPhonemeDisplaySearch));
    // Without phones there is nothing to say: the block is passed over.
    if (!found) return length;
    const int32_t displayLength = static_cast<int32_t>(static_cast<const char*>(found) - body);

    char text[kTppTokenTextSize] = "";
    // A display text too long for a token is dropped as a whole, not cut, and the placeholder
    // takes its place.
    if (displayLength >= 1 && displayLength <= kTppTokenTextMax) {
        std::memcpy(text, body, static_cast<size_t>(displayLength));
        text[displayLength] = '\0';
        TrimBlanks(text);
    }
    if (text[0] == '\0') std::strcpy(text, kPhonemeNoText);

    const char* codes = body + displayLength + 1;
    int32_t codeCount = static_cast<int32_t>(std::strlen(codes));
    // The codes are cut to what a token can hold, so the "last code" tested below is the last one
    // after this cut.
    if (codeCount > kPhoneStringMax) codeCount = kPhoneStringMax;
    char phones[kPhoneStringSize];
    int kept = 0;
    for (int32_t i = 0; i < codeCount; ++i) {
        const unsigned char code = Byte(codes[i]);
        if (IsKeptPhoneCode(code)) {
            phones[kept++] = static_cast<char>(code);
        } else if (IsPunctuationCode(code)) {
            // A punctuation code counts only in last position, where it becomes a mark on the
            // token text: 203 minus 202 is index 1, a "?". Earlier ones are dropped without
            // refusing the block.
            if (i == codeCount - 1 && displayLength < kTppTokenTextMax) {
                const size_t n = std::strlen(text);
                if (n < static_cast<size_t>(kTppTokenTextMax)) {
                    text[n] = kPhonePunctuationMarks[code - kPhonePunctuationFirst];
                    text[n + 1] = '\0';
                }
            }
        } else {
            // The token is appended after the loop, so a refused block adds nothing to the list.
            return kRefused;
        }
    }
    phones[kept] = '\0';
    if (AppendPhonemeToken(tpp, text, phones, bodyOffset, bodyOffset + length, kTokenClassGivenPhones) != kAppendOk)
        return kStop;
    return length;
}

// The markup already says that this is a telephone number, so the grouping test and the digit
// limit of ReadPhoneNumber are not applied. Groups are separated by blanks.
int32_t ExpandSayAsTelephone(TPP* tpp, TokenSpan*, const char* body, int32_t bodyOffset) {
    char work[kWorkTextSize] = "";
    const char* p = body;
    if (*p == '+') {
        if (AppendWord(work, "mais") != 1) return kStop;
        ++p;
    }
    AgreementRecord record{};
    const int row = NormPhoneAgreement(tpp, body, "", &record);
    char group[kWorkTextSize];
    int groups = 0;
    while (groups < kTelephoneGroups) {
        NextWord(&p, group);
        if (group[0] == '\0') break;
        const char* rest = group;
        // A key byte is spoken and then removed, so that the prefix lookup and the length below
        // see just the rest of the group.
        if (const char* word = TelephoneKeyWord(*rest)) {
            if (AppendWord(work, word) != 1) return kStop;
            ++rest;
        }
        int mode = kPhoneGroupAsDigits;
        const int restLength = NormPhoneGroupLength(rest, groups, &mode);
        // A three-digit prefix in first position is read digit by digit, unlike in
        // ReadPhoneNumber. In "800 21 123" the "800" is read as digits and "21" as a number; in
        // "21 800 123" both "21" and "800" are read as numbers.
        const bool asNumber = mode == kPhoneGroupAsNumber && !(groups == 0 && restLength == 3);
        const int ok = asNumber ? NumberToWords(work, rest, row, &record, kNumberModeLeadingZeros, nullptr)
                                : DigitsToWords(work, rest, &record);
        if (ok != 1) return kStop;
        ++groups;
    }
    // After five groups whatever follows is read as one number; a key byte that
    // starts it is spoken first.
    while (*p == ' ') ++p;
    // Text is left here only if the loop used up its five groups. In "1 2 3 4 5 67 8" the
    // remainder "67 8" goes to the number writer in one call.
    if (groups == kTelephoneGroups && *p) {
        const char* rest = p;
        if (const char* word = TelephoneKeyWord(*rest)) {
            if (AppendWord(work, word) != 1) return kStop;
            ++rest;
        }
        if (NumberToWords(work, rest, row, &record, kNumberModeLeadingZeros, nullptr) != 1) return kStop;
    }
    return Finish(tpp, work, body, bodyOffset, kTokenClassTelephone);
}
