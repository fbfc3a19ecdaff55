// Language hooks of the normaliser: the decision points where the Portuguese
// edition gives its own answer. The readers are written for several languages; at
// each point where a language could decide differently they ask one of these
// functions. Every hook is a plain function without state. Arguments are kept even
// where this edition's answer does not depend on them, so that every caller passes
// what its decision point has at hand.
#pragma once

#include "tpp/numbers/agreement.h"

struct TPP;
struct TokenSpan;

// ---------------------------------------------------------------------------
// Hooks with a fixed answer. Each changes nothing; the comment says what the
// answer tells the caller.

// Dates.
// Form row for reading the day: masculine.
int NormDayNumberForm(TPP*, const char* dayDigits, const char* following, AgreementRecord*);
// Form row for a numeric month: masculine.
int NormMonthNumberForm(int month, AgreementRecord*);
// Form row for the year: masculine.
int NormYearNumberForm(TPP*, const char* yearDigits, const char* following, AgreementRecord*);
// Writes no connecting word between date parts.
void NormDateConnectorHook(TPP*, AgreementRecord*, const char* text, char* output);
// 0: no extra word is accepted after a date part.
int NormDateWordHook(const char* text, AgreementRecord*);
// 0: a four-digit year is not read as two pairs.
int NormYearSplitHook(const char* year, char* output, int flag);
// 0: no language rule starts a date here.
int NormDateStartHook(const char* text, int position);
// 0: no extra word marks a date element.
int NormDateElementWordHook(const char* text);
// 0: no date element is rejected.
int NormDateElementRejectHook(int elementType, const char* text);
// 0: no bytes are consumed after a date element.
int NormDateElementExtraHook(const char* text, const void* data, int* outputLength);

// Clock times.
// The time text is parsed as written.
void NormTimeTextHook(const char* text, char* work);
// 1: the hour, minute and second words stand as appended.
int NormTimeWordsHook(char* output, char* work);
// 1: nothing is written before a clock time.
int NormTimePrefixHook(char* output, TPP*, int flag);
// -1: no language-specific context test for a clock time; *outFlag is left alone.
int NormTimeContextHook(TPP*, const char* hour, char* work, const char* rest, const char* minute, int* outFlag);
// 0: no language rule ends a clock-time match early.
int NormTimeStopHook(TPP*, int kind, const char* text);
// The mode handed to the number writer for the hour (0), minute (1) or second (2):
// always 0, leading zeros are not spoken.
int NormTimeNumberMode(int field);
// No word is written after a clock time.
void NormTimeSuffixHook(TPP*, char* output, int flag);

// Money. The currency table is whichever table the reader is working through.
// 1: the digits after the decimal comma are read as the sub-unit amount.
int NormCurrencyDecimalHook(const void* currencyTable, char* work, const char* decimals);
// 0: a per-unit reading (a slash and a unit) after an amount is refused.
int NormCurrencyPerUnitHook(const char* amountWords, const char* unit);
// 1: every amount matched before a currency symbol is accepted.
int NormCurrencyAmountHook(const char* amount);

// Measures and fractions.
// 0: the token before the unit is not rewritten as a weekday.
int NormUnitWeekdayHook(const char* unit);
// 0: the pending unit stays.
int NormUnitResetHook(const char* unit);
// 0: no character is attached to the unit symbol.
int NormUnitSuffixHook(char next);
// 0: a whole number before a fraction is read with "e".
int NormFractionWholeHook(const char* number, const char* rest);

// Number words.
// 0: no special reading of a four-digit number.
int NormFourDigitGroupHook(const char* digits, const AgreementRecord*);
// 1: called after each digit word; changes nothing.
int NormGroupReadHook(char* output, const char* digits, int position, int index);
// 1: a blank follows the scale word just written.
int NormScaleWordHook(char* output, const char* digits, int position, int index, int length);
// 0: the decimal part is read with "vírgula".
int NormDecimalWordHook(int length, char* output, const char* decimals);
// Two number readings are joined unchanged.
void NormNumberJoinHook(const char* text, char* output, const char* rest);
// 1: nothing is written before an ordinal.
int NormOrdinalPrefixHook(char* output, TPP*, const char* digits, AgreementRecord*);

// Words, symbols, URLs.
// Split position for a word over 29 bytes, or 0 when the language has none and the
// general cut applies.
int NormLongWordSplitHook(const char* word);
// 0: no special handling of a word piece over 29 bytes.
int NormLongWordHook();
// 0: no language replacement of a plain word.
int NormWordReplacementHook(const char* text, char* output);
// 0: no symbol text is copied into a matched span.
int NormSymbolClassHook(int patternClass);
// 0: consulted before a symbol of reading class 2 is spoken.
int NormSymbolSpeakHook();
// 0: consulted before the previous token's boundary code is set from a symbol's
// punctuation class; it does not stop it.
int NormSymbolNoBoundaryHook();
// 0: no language decision whether a URL letter run is read as a word.
int NormUrlWordHook(const char* letters);

// Abbreviations, initials, titles.
// 0: no extra letters belong to a capital initial.
int NormInitialExtraHook();
// 0: no language rule ends a run of initials.
int NormInitialsEndHook(const char* rest);
// 0: a group of unequal length ends the run of initials.
int NormInitialsGroupHook(const char* rest);
// 0: a word before the abbreviation is not taken into it.
int NormAbbrevLeadingWordHook(const TokenSpan* span, const char* text, int length);
// No action when an abbreviation is found.
void NormAbbrevFoundHook(TPP*, const char* matchStart);
// 0: no word is added after an abbreviation that precedes a number.
int NormAbbrevNumberSuffixHook(TPP*, const char* number, const char* rest, char* output, int row);
// 0: a lone "I" after a title is not read as a numeral by this rule.
int NormRomanOneHook(TPP*);

// 1: phoneme input is handled for this language.
int NormPhonemeInputEnabled();

// ---------------------------------------------------------------------------
// Agreement presets. The return value is the form row the caller passes on to the
// number writers. A missing record is left alone.

// Telephone numbers: masculine, cardinal, no noun, no denominator; form row 0.
int NormPhoneAgreement(TPP*, const char* text, const char* rest, AgreementRecord* record);
// Arithmetic: masculine, no noun, no denominator; form row 0.
int NormDefaultAgreement(TPP*, const char* text, const char* rest, AgreementRecord* record);
// Fractions: cardinal reading; form row 0.
int NormFractionAgreement(TPP*, const char* text, const char* rest, AgreementRecord* record);
// Number series: the feminine row when the record is feminine, else the masculine
// row; the record is not changed.
int NormHyphenAgreement(TPP*, const char* text, const char* rest, const AgreementRecord* record);
// Measures: 0 when the record is singular, else -1 (also for no record).
int NormUnitAgreementCheck(TPP*, const char*, const char* text, const AgreementRecord* record);
// The record of a decimal part: gender and noun_follows of the source, the other
// fields zero; 0.
int NormCopyAgreement(AgreementRecord* destination, const AgreementRecord* source);
// The working record of an ordinal: gender and reading of the source, the other
// fields zero; 0.
int NormOrdinalAgreement(int, const AgreementRecord* source, AgreementRecord* destination);

// ---------------------------------------------------------------------------
// Number-reading decisions of the cardinal writer. Positions count digits from
// the right, units = 0.

// 1 when the flag is set, the position is not a multiple of 3 or the digit is not
// '1'; else 0. Or-ed over the digits of a group it stays 0 only for a group that
// is exactly one, which takes the singular scale word.
int NormIsNotLoneOne(int flag, int position, char digit);
// 1 when a lone one before the scale word of this position is left unspoken:
// always before "mil" (position 3); before "milhão", "bilhão" and "trilhão"
// (positions 6, 9, 12 and the sentinel 13) only for the ordinal reading; never at
// any other position.
int NormGroupFeminine(int position, const AgreementRecord* record);

// ---------------------------------------------------------------------------
// Character and word tests on Windows-1252 text.

// Punctuation classes: the boundary code a delimiter or symbol gives the token
// before it.
enum : int {
    kPunctOther = 1,
    kPunctFullStop = 2,
    kPunctQuestion = 3,
    kPunctExclamation = 4,
    kPunctParenthesis = 5,
    kPunctColon = 6,  // ':' and ';'
    kPunctDash = 7,
    kPunctSlash = 8,
    kPunctQuote = 9,
    kPunctBracket = 10,  // '[' ']' '{' '}'
    kPunctTilde = 11,
    kPunctEllipsis = 12,
    kPunctBullet = 13,  // bullet and middle dot
    kPunctBar = 14,     // '|' and the broken bar
};
int NormPunctClass(char c);
// Folds quotes and dashes: the grave accent and typographic single quotes become an
// apostrophe, typographic double quotes and guillemets a double quote, the en and
// em dash and the soft hyphen a hyphen; every other byte is returned unchanged.
char NormQuoteDash(char c);
// 1 for '-', the en dash and the em dash.
int NormIsDash(char c);
// 1 when the text starts with '/'.
int NormIsSlash(const char* text);
// 1 for '*', '+' and '='.
int NormIsArithmeticSign(char c);
// Boundary code of the URL or e-mail part before this separator: 7 before '@',
// else 0.
constexpr int kUrlAtBoundary = 7;
int NormUrlSeparatorBoundary(char separator);
// 1 when the token list holds a token and the text is only TAB, LF, CR, blanks and
// 0xA0 (an empty or missing text included).
int NormIsBlankText(const TPP* tpp, const char* text);
// 1 when the word is not empty and its last byte is not a letter.
int NormEndsWithNonLetter(const char* word);
// 1 when the word is "de" or "di" without regard to case.
int NormIsDeOrDi(TPP*, const char*, int, const char* word);
// 1 when the word holds a typographic apostrophe (grave accent, 0x91, 0x92 or the
// acute accent 0xB4) that splits it: not the whole word, within its first 29
// bytes, and not an English "'s" or "'t" ending. A plain '\'' anywhere in the word
// gives 0, since it is the word's own apostrophe (d'água). Called with the
// arguments of the hyphen test of the word splitter.
int NormHasApostrophe(int, const char* word, const char* piece, int length);
// Unit letter of a word after a clock time, without regard to case: 'H' for "h",
// "hora", "horas"; 'M' for "min", "m"; 'S' for "s", "sec"; 'A' for "hrs"; 0 else.
char NormTimeUnitLetter(const char* word);
// 1 when the word is a weekday name, without regard to case.
int NormIsWeekdayName(const char* word);
// With flag 0 and a weekday name as the previous word: *out = 1 (when out is
// given) and 1. Otherwise 1 when the next word is a day word ("dia", "maio"),
// else 0; both without regard to case.
int NormWeekdayOrDayWord(TPP*, const char* previous, const char* next, int flag, int* out);

// ---------------------------------------------------------------------------
// Text writers. Output texts are work texts of kWorkTextSize bytes; a writer that
// would grow one to that size writes nothing and answers 0, as every writer of the
// text stage does, so the reader stops.

// Full name of month 1-12, the empty text for any other number.
const char* NormMonthName(TPP*, int month, int column, int);
// For kind 'Y', when the last token's text is an entry of the month table (without
// regard to case), appends "de " to the output. 1, or 0 when "de " does not fit.
int NormYearPrefix(const TPP* tpp, char* output, char kind);
// 0 when both bytes are 0. Otherwise appends " e " when either byte is '-' and
// answers 1, or 0 when " e " does not fit.
int NormRangeConnector(char* output, char previous, char next);
// Joins an hour written with "h" to its minutes (10h30 -> 10:30). The hour buffer
// holds the hour digits read so far, *count of them. When the buffer ends in a
// digit and the text continues with 'h' (stepped over; with a count of 0 nothing
// is), and one of the next two bytes is a digit, ':' is written at position *count,
// the buffer is terminated after it, *count grows by one, and the answer is the
// number of bytes stepped over. Otherwise, and when the colon would not fit in the
// buffer, 0 and nothing changes.
int NormInsertColon(TPP*, char* hour, int* count, const char* text, int);
// For the vulgar fractions 0xBC, 0xBD, 0xBE writes "1/4", "1/2", "3/4" and a
// terminator (4 bytes) into the output, when one is given, and answers 1; any
// other byte: 0, nothing written.
int NormVulgarFraction(char c, char* output);
