// English numbers inside Portuguese text: an English ordinal after the article
// "the" (the 1st, the 22nd), "20th Century", "7-Eleven" and a single digit after
// the token "O" or "CO" are read in English, as tokens of class 26 that the word
// analysis pronounces as English. The writers spell cardinals and ordinals of up to
// 15 digits in lower-case English words.
//
// The writers append to a work text of kWorkTextSize bytes that the caller owns and
// has started (possibly with earlier words). Words are separated by single blanks
// (one blank is put before the first word when the text holds something that does
// not end in a blank) and carry no number-word mark. A writer answers 0 with the
// text unchanged when the words would make it pass kWorkTextSize - 1 bytes.
#pragma once
#include <cstdint>

struct TPP;
struct TokenSpan;

// The expression the reader measures (pattern class 7): digits and an English
// ordinal suffix.
inline constexpr const char* EnglishOrdinalPatternList[] = {"##NUM##", "nd", "rd", "st", "th"};

// Word tables, lower case. Index = value (teens: value - 10, tens: digit - 2,
// scale: position of the group - 1).
inline constexpr const char* EnglishUnitWords[10] = {
    "zero",
    "one",
    "two",
    "three",
    "four",
    "five",
    "six",
    "seven",
    "eight",
    "nine",
};
inline constexpr const char* EnglishTeenWords[10] = {
    "ten",
    "eleven",
    "twelve",
    "thirteen",
    "fourteen",
    "fifteen",
    "sixteen",
    "seventeen",
    "eighteen",
    "nineteen",
};
inline constexpr const char* EnglishTensWords[8] = {
    "twenty",
    "thirty",
    "forty",
    "fifty",
    "sixty",
    "seventy",
    "eighty",
    "ninety",
};
inline constexpr const char* EnglishScaleWords[4] = {
    "thousand",
    "million",
    "billion",
    "trillion",
};
inline constexpr const char* EnglishOrdinalUnitWords[10] = {
    "zeroth",
    "first",
    "second",
    "third",
    "fourth",
    "fifth",
    "sixth",
    "seventh",
    "eighth",
    "ninth",
};
inline constexpr const char* EnglishOrdinalTeenWords[10] = {
    "tenth",
    "eleventh",
    "twelfth",
    "thirteenth",
    "fourteenth",
    "fifteenth",
    "sixteenth",
    "seventeenth",
    "eighteenth",
    "nineteenth",
};
inline constexpr const char* EnglishOrdinalTensWords[8] = {
    "twentieth",
    "thirtieth",
    "fortieth",
    "fiftieth",
    "sixtieth",
    "seventieth",
    "eightieth",
    "ninetieth",
};
inline constexpr const char* EnglishOrdinalScaleWords[4] = {
    "thousandth",
    "millionth",
    "billionth",
    "trillionth",
};
inline constexpr const char* kEnglishHundredWord = "hundred";
inline constexpr const char* kEnglishOrdinalHundredWord = "hundredth";

// The longest number the writers spell: five groups of three digits.
constexpr int kEnglishMaxDigits = 15;

// Results of the writers.
constexpr int kEnglishWritten = 1;
constexpr int kEnglishNoRoom = 0;
constexpr int kEnglishRefused = -1;

// Room for the extra text a context takes behind the number ("-eleven" as written).
constexpr int kEnglishExtraTextSize = 30;

// Reads an English ordinal or an English digit at the position: the bytes consumed
// (the match and the extra bytes its context took), each word a token of class 26
// spanning them. 0 when the expression is not taken here (nothing matched, no
// context accepts, a writer fails or the list is full); the caller then goes on with
// its own reading, and the list is as it was (a full list keeps its overflow flag).
int32_t ReadEnglishOrdinal(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);

// 1 when the span (one or two digits, not starting with '0', and the suffix its last
// digits ask for: 1st, 2nd, 3rd, 11th-13th, 21st, 4th...) follows a last token "the"
// (any case) that has no boundary code, or when the span is "20th" and the next
// word of the following text is "Century" (any case). *extra (when given) is set to
// 0: no bytes are taken behind the span. 0 otherwise.
int NormEnglishOrdinalContext(const char* span, const char* unused, int32_t* extra, const char* following,
                              TPP* tpp);

// 1 when the span is a single digit 1-9 to be read in English: "7" before the word
// "-eleven" (any case; its bytes as written go to extraText, which holds
// kEnglishExtraTextSize bytes, and their count to *extra), or any such digit after a
// last token that is exactly "O" or "CO" (no extra bytes). 0 otherwise; extraText
// is then empty and *extra 0.
int NormSevenElevenContext(const char* span, char* extraText, int32_t* extra, const char* following, TPP* tpp);

// The English cardinal of the digits of the text (other bytes dropped): 1, 0 when it
// does not fit, or -1 with nothing written when the text is empty, holds a '.', has
// no digit or is longer than 15 bytes. 0 is "zero"; 101 "one hundred one".
int EnglishNumberToWords(char* work, const char* digits);

// The English ordinal of the digits of the text (other bytes dropped, the suffix is
// not looked at): the last word takes its ordinal form (twenty first, one
// hundredth, two thousandth; 0 is "zeroth"). 1, 0 when it does not fit, or -1 with
// nothing written when the text holds a '.' or more than 15 digits. A text without
// digits writes nothing and gives 1.
int EnglishOrdinalToWords(char* work, const char* digits);

// The words of one group of one to three digits (000-999): the hundreds digit's
// unit word and "hundred", then the teen word, or the tens word and the unit word,
// of the last two digits. A group of zeros writes nothing. 1, 0 when it does not
// fit, -1 for a text that is not one to three digits.
int EnglishHundredsToWords(char* work, const char* group);

// The same with the ordinal form of the group's last word (one hundredth, twenty
// first, twelfth); a group of zeros writes "zeroth".
int EnglishOrdinalHundredsToWords(char* work, const char* group);
