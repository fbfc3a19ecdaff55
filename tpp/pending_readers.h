// The links of the recogniser chain whose readers are still to come, and the
// Roman-numeral context test of the plain-word reader. Each stands in with the
// calling convention of the chain: a positive answer is the number of bytes read, 0
// stop, -1 the reader does not apply. Each moves to the module of its reader when
// that is written.
#pragma once
#include <cstdint>

struct TPP;
struct TokenSpan;
struct AgreementRecord;

int32_t ReadSayAsBlock(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);
int32_t ReadCurrency(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);
int32_t ReadMeasure(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);
int32_t ReadPhoneNumber(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);
int32_t ReadFraction(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);
int32_t ReadArithmetic(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);
int32_t ReadAbbreviation(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);
int32_t ReadOrdinal(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);
int32_t ReadNumber(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);
// urlMode is in and out: 1 while the expression just read may go on as a URL path.
int32_t ReadUrlEmail(TPP* tpp, TokenSpan* span, const char* text, int32_t offset, int32_t* urlMode);

// The symbols at the position: the run's length, or -1 when no symbol starts there.
// A repeated symbol counts once. Every symbol is left unspoken: the first two of
// the run give the last token the punctuation class of their byte when it has no
// code yet, and turn a quotation-mark or parenthesis code into that of a comma,
// colon, full stop, question or exclamation mark that follows it.
int32_t ReadSymbol(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);

// 1 when the piece of a word is a Roman numeral to be read as a number here, with
// its value's digits, the form row and the reading kind in the outputs; the suffix
// output stays empty. 0 otherwise.
int NormRomanNumeralContext(TPP* tpp, const char* piece, const char* following, char* digits, int32_t* formRow,
                            AgreementRecord* record, char* suffix);
