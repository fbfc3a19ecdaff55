// The token pattern matcher: measures the expression at a text position with a list
// of patterns and gives its length and a normalised copy of it.
//
// A pattern is a class name or a literal. "##NUM##" takes a run of digits (at most
// 29, and a run of 29 ends the match), "##ROMAN##" a run of the capitals I V X L C D
// M, "##SYM##" a run of punctuation and symbol bytes (quotes and dashes folded), and
// "##ALPHA##" a run of letters other than the ligatures and thorns; a class name
// whose run cannot start at the byte is compared as a literal. A literal matches its
// own bytes without regard to case, and the pattern class decides whether it is
// taken at that point of the match; the span receives the pattern's own text. The
// end of every match is then trimmed by the rules of the pattern class.
#pragma once
#include <cstddef>
#include <cstdint>

#include "tpp/text_helpers.h"

// The result of one match: source offsets and the normalised copy of the expression.
struct TokenSpan {
    int32_t start;                // the offset the caller passed
    int32_t end;                  // start plus the matched length (exclusive)
    char text[kWorkTextSize];     // at most 2899 bytes and a NUL
};

constexpr int kSpanTextLimit = kWorkTextSize - 1;
// A digit run stops at this many digits, and so does the whole match.
constexpr int kDigitRunLimit = 29;
// A symbol match takes no further step once it holds this many bytes.
constexpr int kSymbolSpanLimit = 30;

// Pattern classes: the caller's choice of acceptance and trimming rules.
constexpr int32_t kPatternDelimiters = 1;
constexpr int32_t kPatternCardinal = 2;
constexpr int32_t kPatternNumericDate = 3;
constexpr int32_t kPatternClockTime = 4;
constexpr int32_t kPatternCurrency = 5;
constexpr int32_t kPatternOrdinal = 7;
constexpr int32_t kPatternFraction = 8;
constexpr int32_t kPatternWord = 10;
constexpr int32_t kPatternUrl = 11;
constexpr int32_t kPatternUnit = 13;
constexpr int32_t kPatternAbbreviation = 14;
constexpr int32_t kPatternSymbol = 15;
constexpr int32_t kPatternArithmetic = 16;
constexpr int32_t kPatternSayAsAddress = 17;
constexpr int32_t kPatternTelephone = 18;
constexpr int32_t kPatternUserDictEnd = 19;
constexpr int32_t kPatternNumberSeries = 21;

// Matches the patterns (count entries, empty entries skipped) at text and returns
// the number of bytes of the expression, 0 when nothing matched. The span always gets
// start = offset, end = offset + result and the trimmed copy as its text (empty for
// 0). A literal that would not fit the span's 2899 bytes ends the match.
int32_t MatchTokenPattern(TokenSpan* span, const char* text, int32_t offset, const char* const* patterns,
                          int32_t count, int32_t patternClass);

template <size_t N>
int32_t MatchTokenPattern(TokenSpan* span, const char* text, int32_t offset, const char* const (&patterns)[N],
                          int32_t patternClass) {
    return MatchTokenPattern(span, text, offset, patterns, static_cast<int32_t>(N), patternClass);
}

// Cuts the tail that the pattern class does not keep from spanText (in place) and
// returns the number of bytes cut. following is the text behind the matched bytes.
int32_t TrimPatternSpan(char* spanText, int32_t patternClass, const char* following);
