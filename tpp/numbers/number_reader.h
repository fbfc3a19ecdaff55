// The readers of numbers in running text: cardinals (with sign, thousands grouping,
// decimal comma, dotted version numbers and the scale abbreviations "bi", "mi",
// "tri") and ordinals written with an indicator (1º, 2ª, 3°, 10.º). Both are links
// of the recogniser chain: they answer the bytes consumed, 0 to stop the chain (a
// work text or the token list is full) or -1 when the text at the position is not
// theirs. The words agree with the noun after the number.
#pragma once
#include <cstdint>

struct TPP;
struct TokenSpan;

// The pattern lists of the readers (bytes above 0x7F are Windows-1252: 0xAA ª,
// 0xB0 °, 0xBA º): the scale abbreviations after a number, matched with the
// abbreviation pattern class so that only a whole word is taken.
inline constexpr const char* ScaleAbbreviationPatternList[] = {"bi", "mi", "tri"};

// Indicators an ordinal may carry and the ending each gives. Only one beginning
// with ª, ° or º is split off a number; the plain letters are never indicators of
// a written number.
struct OrdinalIndicatorRow {
    const char* indicator;
    const char* ending;
};
inline constexpr OrdinalIndicatorRow OrdinalIndicators[] = {
    {"\xAA", "a"}, {"\xB0", "o"}, {"\xBA", "o"}, {"a", "o"}, {"o", "o"},
};

// The words before a number that make it a version number, without regard to
// case; "web" only for a number with one '.' that ends in ".0".
inline constexpr const char* VersionWords[] = {"box", "version", "seris", "bluetooth", "office"};

// Cardinals: class 2 tokens (class 9 when the number is read digit by digit)
// spanning the expression, a following scale abbreviation included.
int32_t ReadNumber(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);
// Ordinals with an indicator: class 7 tokens spanning the match. A number after a
// token "ângulo" anywhere in the list is left to the other readers.
int32_t ReadOrdinal(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);

// Splits a number group into its digits and a final indicator beginning with ª, °
// or º (a full stop right before the indicator, as in 10.º, is dropped): 1 with
// both written; -1 with the whole group as digits and an empty suffix otherwise.
// digits holds at least the group's length plus one byte, suffix 2 bytes.
int NormSplitOrdinalSuffix(const char* group, char* digits, char* suffix);

// Whether the indicator makes the digits an ordinal: 0 for empty digits, or when a
// token of the list reads "ângulo"; 1 when the suffix is one of the indicators,
// with its ending written (room for 2 bytes) and, through gender, the gender the
// indicator gives the ordinal (kGenderFeminine for ª, else kGenderMasculine); 0
// otherwise. following (the text after the number) is not consulted.
int NormAngleOrdinal(TPP* tpp, const char* following, const char* digits, const char* suffix, char* ending,
                     int* gender);

// 1 when the last token of the list is a version word for this number, else 0
// (also for an empty list).
int NormVersionContext(const TPP* tpp, const char* number);

// 1 when the group is a number below 100, the letter 'e' and exactly one of ª, °,
// º: *formRow becomes kFormRowMasculinePlural and the indicator goes to suffix
// (room for 2 bytes), which stays empty for a multiple of ten from 13 on. 0
// otherwise, nothing changed but the suffix emptied.
int NormSplitNumberE(const TPP* tpp, const char* group, int* formRow, char* suffix);

// 1 when a run of digits starts the text and a blank follows it (the span gets the
// run), else 0.
int IsNumberFollowedByBlank(const char* text, int32_t offset, TokenSpan* span);
