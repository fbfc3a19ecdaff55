// The recognisers of fractions (1/2 as a half, 2/3 as two thirds, 2 1/2 as two and
// a half, the vulgar-fraction characters) and of arithmetic between numbers
// (2 + 3 = 5 read with "mais" and "igual a"), with the helpers the say-as fraction
// reading shares.
#pragma once
#include <cstdint>

#include "tpp/keyed_tables.h"

struct TPP;
struct TokenSpan;
struct AgreementRecord;

// The operators and their words, sorted by key for SearchKeyTable120 (linear).
constexpr int kOperatorWordCount = 10;
extern const KeyRow120 OperatorWordTable[kOperatorWordCount];
// The row of "-", the minus operator.
constexpr int kOperatorMinusRow = 2;

// Reads a fraction at the position as class-8 tokens: the bytes of the expression
// (whole number, blank and fraction, or the vulgar-fraction character), 0 to stop
// the chain (token list full, a text past its 2900 bytes), -1 when no fraction
// starts here. Not a fraction: a denominator below the numerator, a group starting
// with "0", a law or media word before it (unless the denominator is 2 or 3), a
// byte before it that is neither a blank nor "(" when tokens precede it, and an
// arithmetic sign right after it or after one blank. Near a street word n/m is
// read "n barra m".
int32_t ReadFraction(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);

// Reads a chain of numbers and operators as class-16 tokens: the bytes matched, 0
// to stop, -1 when it is not arithmetic: an unknown operator, an operator without
// a number before it or at the end, a number of two or more digits starting with
// "0" (not a decimal), no operator at all, only slashes (10/2/5), or only minus
// signs unless tokens precede the expression and nothing but whitespace follows it.
int32_t ReadArithmetic(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);

// Fills the record for a number before a fraction: masculine, singular when the
// integer at the start of the text is below 2, else plural, no denominator. The
// form row 0.
int NormNumberAgreement(TPP* tpp, const char* number, const char* rest, AgreementRecord* record);

// 1 when numerator/denominator is not a fraction: the denominator is below the
// numerator, or (for a denominator other than 2 and 3) one of the last five tokens
// is a law or media word (lei, Decreto-Lei, the word for audio). Else 0.
int NormSlashNotFraction(TPP* tpp, const char* numerator, const char* denominator);

// 1 when the texts read 1 and 2 (a half, whose numerator is not spoken).
int NormIsOneTwo(const char* numerator, const char* denominator);

// Appends the word of the denominator to the work text, each word followed by a
// blank, with g the record's gender: above 10 (except 100, 1000 and 1000000) the
// denominator as a cardinal (feminine for g 2) and "avos"; 1/2 "meio" / "meia";
// 1/3 and 2/3 the words for a third and two thirds. 1 when it wrote, 0 when it wrote
// nothing: a zero or too large value, no record, another fraction (read as an
// ordinal by the caller), or a word that does not fit.
int NormAppendFraction(TPP* tpp, char* out, int64_t whole, int64_t numerator, int64_t denominator, int unused,
                       const AgreementRecord* denominatorRecord);

// 1 when one of the last five tokens or one of the next five words of the text
// (cut at whitespace and at the in-band pairs, at most 29 bytes each) is a street
// word (rua, avenida, travessa, alameda), without regard to case.
int NormNearStreetWord(TPP* tpp, const char* following);

// 1 when the operators of an expression are all "/": one run of equal operators
// whose row is the slash.
int NormUnitIsSlash(int runCount, int operatorRow);
