// Portuguese number words: cardinals with a decimal part, digit-by-digit and
// dotted readings, and the word tables they are written from.
//
// Every writer appends to a work text of kWorkTextSize bytes that the caller owns
// and has started (possibly with earlier words). Each word a writer takes from its
// tables, and "cem", stands after the number-word mark (kNumberWordMark) and is
// followed by one blank; "trinta" ... "noventa" are followed by two blanks, and so is
// "vinte", which carries no mark. The connector "e", "vírgula", "ponto", "menos" and
// the leading zeros of a decimal part carry no mark and take one blank. The token
// list cuts the text at blanks, strips the marks and flags the marked words as
// number words.
//
// Writers answer 1, or 0 as soon as a word with its mark and blanks would make the
// text pass kWorkTextSize - 1 bytes; the words written before it stay, the word
// that does not fit is not written at all. An absent record reads as one with every
// field 0. Digits are the bytes '0'-'9'.
#pragma once
#include <cstdint>

#include "tpp/numbers/agreement.h"
#include "tpp/text_helpers.h"
#include "tpp/tpp_record.h"

// ---------------------------------------------------------------------------
// Word tables (Windows-1252).

constexpr int kNumberUnitWordCount = 20;
constexpr int kNumberUnitWordShortCount = 13;
constexpr int kNumberTensHundredsWordCount = 17;
// Entries of the feminine units table that also serve as a word list.
constexpr int kNumberWordListCount = 13;

// Index = value.
inline constexpr const char* NumberUnitWords[kNumberUnitWordCount] = {
    "zero",
    "um",
    "dois",
    "tr\xEAs",
    "quatro",
    "cinco",
    "seis",
    "sete",
    "oito",
    "nove",
    "dez",
    "onze",
    "doze",
    "treze",
    "catorze",
    "quinze",
    "dezesseis",
    "dezessete",
    "dezoito",
    "dezenove",
};

// Two is the placeholder "d": the unit writer chooses "dois" or "duas" by gender,
// so the placeholder is never written.
constexpr const char* kTwoPlaceholder = "d";
inline constexpr const char* NumberUnitWordsFeminine[kNumberUnitWordCount] = {
    "zero",
    "um",
    "d",
    "tr\xEAs",
    "quatro",
    "cinco",
    "seis",
    "sete",
    "oito",
    "nove",
    "dez",
    "onze",
    "doze",
    "treze",
    "catorze",
    "quinze",
    "dezesseis",
    "dezessete",
    "dezoito",
    "dezenove",
};

inline constexpr const char* NumberUnitWordsShort[kNumberUnitWordShortCount] = {
    "zero",
    "um",
    "d",
    "tr\xEAs",
    "quatro",
    "cinco",
    "seis",
    "sete",
    "oito",
    "nove",
    "dez",
    "onze",
    "doze",
};

// Index 0-7: the tens of digit d at d - 2; index 8-16: the hundreds of digit d at
// d + 7.
inline constexpr const char* NumberTensHundredsWords[kNumberTensHundredsWordCount] = {
    "vinte",
    "trinta",
    "quarenta",
    "cinquenta",
    "sessenta",
    "setenta",
    "oitenta",
    "noventa",
    "cento",
    "duzentos",
    "trezentos",
    "quatrocentos",
    "quinhentos",
    "seiscentos",
    "setecentos",
    "oitocentos",
    "novecentos",
};

inline constexpr const char* NumberTensHundredsWordsFeminine[kNumberTensHundredsWordCount] = {
    "vinte",
    "trinta",
    "quarenta",
    "cinquenta",
    "sessenta",
    "setenta",
    "oitenta",
    "noventa",
    "cento",
    "duzentas",
    "trezentas",
    "quatrocentas",
    "quinhentas",
    "seiscentas",
    "setecentas",
    "oitocentas",
    "novecentas",
};

// A scale word and the digit position (from the right, units = 0) at which it
// follows its group. The first entry of a list is a sentinel whose position is the
// largest number of digits read as a cardinal; the last one, at position 0, has no
// word.
constexpr int kScaleWordSize = 30;
struct ScaleWordEntry {
    char word[kScaleWordSize];
    int16_t position;
};
constexpr int kScaleWordCount = 6;
constexpr int kMaxCardinalDigits = 13;

inline constexpr ScaleWordEntry ScaleWordsSingular[kScaleWordCount] = {
    {"trilh\xE3o", 13},
    {"trilh\xE3o", 12},
    {"bilh\xE3o", 9},
    {"milh\xE3o", 6},
    {"mil", 3},
    {"", 0},
};

inline constexpr ScaleWordEntry ScaleWordsPlural[kScaleWordCount] = {
    {"trilh\xF5" "es", 13},
    {"trilh\xF5" "es", 12},
    {"bilh\xF5" "es", 9},
    {"milh\xF5" "es", 6},
    {"mil", 3},
    {"", 0},
};

// Ordinal scale words; the writer appends the ordinal ending.
inline constexpr ScaleWordEntry ScaleWordsOrdinal[kScaleWordCount] = {
    {"trilion\xE9sim", 13},
    {"trilion\xE9sim", 12},
    {"bilion\xE9sim", 9},
    {"milion\xE9sim", 6},
    {"mil\xE9sim", 3},
    {"", 0},
};

// The tables a form row reads from. Row 4 has no tens and hundreds of its own.
struct NumberFormRow {
    const ScaleWordEntry* scaleWords;
    const char* const* unitWords;
    int unitWordCount;
    const char* const* tensHundredsWords;  // nullptr: none
};
constexpr int kNumberFormRowCount = 5;
inline constexpr NumberFormRow NumberFormRows[kNumberFormRowCount] = {
    {ScaleWordsSingular, NumberUnitWords, kNumberUnitWordCount, NumberTensHundredsWords},
    {ScaleWordsPlural, NumberUnitWordsFeminine, kNumberUnitWordCount, NumberTensHundredsWords},
    {ScaleWordsSingular, NumberUnitWords, kNumberUnitWordCount, NumberTensHundredsWordsFeminine},
    {ScaleWordsPlural, NumberUnitWordsFeminine, kNumberUnitWordCount, NumberTensHundredsWordsFeminine},
    {ScaleWordsOrdinal, NumberUnitWordsShort, kNumberUnitWordShortCount, nullptr},
};

// Mode of NumberToWords and DottedNumberToWords: leading zeros are spoken.
constexpr int kNumberModeLeadingZeros = 1;

// ---------------------------------------------------------------------------
// Writers.

// A cardinal, with a decimal part after the first ','. The integer part is the
// digits before the comma (dots, blanks, signs and letters between them are
// dropped). Form rows 0 and 2 read masculine and feminine hundreds; rows 1 and 3
// read like them (their plural scale words are taken only for a group above one);
// row 4, and any other value, reads like row 0. The record's gender chooses "um" /
// "uma" and "dois" / "duas" in "mil" and the last group; the groups before "milhão",
// "bilhão" and "trilhão" are always masculine. Mode 1 speaks leading zeros. More than
// 13 digits are read digit by digit, decimal part included.
//
// With an ordinal ending ("o", "a", "os", "as") every scale word is an ordinal scale
// word followed by the ending, made plural after a multiplier above one ("dois
// milésimos"; "milésimo" alone), and every group takes the ending's gender ("duas
// milésimas", "duzentas milésimas").
int NumberToWords(char* work, const char* number, int formRow, const AgreementRecord* record, int mode,
                  const char* ordinalEnding);

// Every digit of the text as its own masculine word; the record is not consulted.
// No digits: 1 with nothing written.
int DigitsToWords(char* work, const char* text, const AgreementRecord* record);

// Groups separated by dots (a version number): each group read as a cardinal (a
// group starting with '0' digit by digit) and "ponto" after every dot. With the
// record's reading kReadingDigits, or any byte other than a digit or '.', the whole
// text is read digit by digit.
int DottedNumberToWords(char* work, const char* text, int formRow, const AgreementRecord* record, int mode);

// The leading one or two digits of the text as one number 0-99 (a single digit is
// the units; a text not starting with a digit writes nothing). With the flag a tens
// digit '0' is spoken as "zero" before the unit; without it only a unit other than
// zero is written. Teens and units come from the row's units table
// (NormAppendRowWord), tens words from NormAppendTensWord.
int TwoDigitsToWords(char* work, const char* digits, int formRow, const AgreementRecord* record, int flag);

// 1 when the word, without regard to case, is one of the unit words zero ...
// dezenove or "duas" (then the record's reading becomes kReadingCardinal), else 0.
int NormIsNumberWord(TPP* tpp, const char* word, AgreementRecord* record, int);

// ---------------------------------------------------------------------------
// Append functions: 1, or 0 with the text unchanged when the word does not fit.

// The marked unit word of the digit from NumberUnitWords; the record is not
// consulted. A byte that is no digit writes nothing.
int NormAppendDigitWord(char* text, char digit, const AgreementRecord* record);
// The marked entry of value 0-19 in the row's units table. The two-placeholder is
// written as "dois" / "duas" by the record's gender, and a value past a short table
// comes from NumberUnitWords. Any other value writes nothing. The digit is the one
// the value was read from.
int NormAppendRowWord(char* text, char digit, int formRow, const AgreementRecord* record, int value);
// The tens word of digit '2'-'9' and two blanks: "vinte" without the mark,
// "trinta" ... "noventa" marked. Any other byte writes nothing.
int NormAppendTensWord(char* text, char digit, int formRow, const AgreementRecord* record);
// The marked unit word of the digit: "um" / "uma" and "dois" / "duas" by the
// record's gender (kGenderFeminine: the feminine word), the others from
// NumberUnitWords. A byte that is no digit writes nothing.
int NormAppendUnitWord(char* text, char digit, int formRow, const AgreementRecord* record);
// The word unchanged, when text and word together stay below kWorkTextSize bytes.
int NormAppend(char* text, const char* word, int);
// "menos" and a blank for '-', a lone blank for any other byte.
int NormAppendSign(char* text, char sign);
// Each leading '0' of the digits written as "zero" and a blank: the number of them
// (0 when the digits do not start with '0'), or -1 when one does not fit (the
// zeros before it stay written).
int NormAppendLeadingZeros(char* text, const char* digits);
// "vírgula" and a blank.
int NormAppendDecimalComma(char* text, int);
// 1 when the digit string has at least 4 digits and the three after the index are
// "000", else 0.
int NormIsThousandGroup(int, int, const char* digits, int index);
