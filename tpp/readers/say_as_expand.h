// The expansion of say-as blocks into Portuguese words: one handler per block type,
// in the order of SayAsTypeStrings (markup/sayas/say_as_block.h), each reading the
// block's normalised body with the number, date, time, money, fraction, symbol,
// URL and telephone routines of the text stage, so that a say-as date is spoken
// like a written one.
//
// Every handler takes (record, the chain's span, the body, the offset of the body
// in the text of the call). All tokens of one block carry the body's start and end
// (offset, offset + body length). A handler answers:
//   - the body's length when it is done, also when it found nothing to say;
//   - 0 when the token list became full or a word did not fit a work text;
//   - -1 when it refuses the body (only the money and phoneme handlers do).
#pragma once
#include <cstdint>

#include "markup/sayas/say_as_block.h"

struct TPP;
struct TokenSpan;

using SayAsExpandHandler = int32_t (*)(TPP* tpp, TokenSpan* span, const char* body, int32_t bodyOffset);

// addr and cha: byte by byte; a letter as itself (class 23), a digit by name
// (class 9), an ASCII punctuation byte by its name in SymbolNameTable (class 15);
// a blank gives the last token of the list the comma boundary; any other byte is
// passed over.
int32_t ExpandSayAsCharacters(TPP* tpp, TokenSpan* span, const char* body, int32_t bodyOffset);
// "verdadeiro" or "falso", as it stands (class 10).
int32_t ExpandSayAsBoolean(TPP* tpp, TokenSpan* span, const char* body, int32_t bodyOffset);
// A three-letter code (any case) and the amount: the amount, the currency's name
// and, after a decimal comma, the sub-unit (class 5). A body under three bytes or
// an unknown code is refused.
int32_t ExpandSayAsCurrency(TPP* tpp, TokenSpan* span, const char* body, int32_t bodyOffset);
// Day, month, year ("N" when absent): day, "de", month, "de", year (class 3).
int32_t ExpandSayAsDate(TPP* tpp, TokenSpan* span, const char* body, int32_t bodyOffset);
// Hours, minutes, seconds ("N" when absent), each with its unit and "e" before the
// last spoken part (class 4).
int32_t ExpandSayAsDuration(TPP* tpp, TokenSpan* span, const char* body, int32_t bodyOffset);
// A URL or e-mail address, piece by piece as the address reader speaks it; sets
// the span to the body.
int32_t ExpandSayAsNet(TPP* tpp, TokenSpan* span, const char* body, int32_t bodyOffset);
// A cardinal with an optional sign, group separators and decimal part (class 6).
int32_t ExpandSayAsCardinal(TPP* tpp, TokenSpan* span, const char* body, int32_t bodyOffset);
// Every digit by name (class 9).
int32_t ExpandSayAsDigits(TPP* tpp, TokenSpan* span, const char* body, int32_t bodyOffset);
// Numerator, blank, denominator: the numerator and the denominator's fraction word
// or ordinal; without a denominator the numerator alone (class 8).
int32_t ExpandSayAsFraction(TPP* tpp, TokenSpan* span, const char* body, int32_t bodyOffset);
// An ordinal number (class 7).
int32_t ExpandSayAsOrdinal(TPP* tpp, TokenSpan* span, const char* body, int32_t bodyOffset);
// Display text, kPhonemeCodeSeparator, phone codes: one token with those phones
// (class 24). Refused for a code that is neither a phone (1-55), a stress or
// boundary mark (72, 73, 75) nor a punctuation code (202-205).
int32_t ExpandSayAsPhoneme(TPP* tpp, TokenSpan* span, const char* body, int32_t bodyOffset);
// An optional "+" and up to five blank-separated groups, digit by digit except the
// service prefixes; "*", "$" and "#" by name (class 18).
int32_t ExpandSayAsTelephone(TPP* tpp, TokenSpan* span, const char* body, int32_t bodyOffset);
// Hour, minute, second ("N" when absent) and an optional "A" or "P" (class 4).
int32_t ExpandSayAsTime(TPP* tpp, TokenSpan* span, const char* body, int32_t bodyOffset);

// The handlers in the order of SayAsTypeStrings.
extern const SayAsExpandHandler SayAsExpandHandlers[kSayAsTypeCount];

// The unit words of the hour, minute and second fields of a duration.
constexpr int kDurationUnitWordSize = 30;
struct DurationUnitRow {
    char singular[kDurationUnitWordSize];
    char plural[kDurationUnitWordSize];
};
constexpr int kDurationFieldCount = 3;
inline constexpr DurationUnitRow DurationUnitWords[kDurationFieldCount] = {
    {"hora", "horas"},
    {"minuto", "minutos"},
    {"segundo", "segundos"},
};

// Texts in and after the fields of a duration: hours, minutes, seconds and the
// fourth text that follows the seconds (normally empty).
constexpr int kDurationTextCount = 4;

// Appends the unit of field `index` (0 hours, 1 minutes, 2 seconds) of the four
// texts to the work text, after its number was written: nothing for a field that
// is "N", empty or of value 0; else the singular for 1 and the plural otherwise,
// then " e " when the next text holds a field of some value and either a field of
// the three is absent (as above) or this is not the hours, and a blank. So "e"
// stands before the last spoken part: 1 30 15 reads uma hora trinta minutos e
// quinze segundos, 1 30 N uma hora e trinta minutos. 1, or 0 with the text
// unchanged when the words do not fit its kWorkTextSize bytes.
int NormAppendDurationUnit(const char* const* fields, int index, char* work);
