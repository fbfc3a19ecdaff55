// The text that the phoneme and transcription exports build sentence by sentence.
// Every character is counted, so the length a caller needs is known whether or not
// a buffer is given; characters are written only into a buffer, and never past the
// capacity the caller declared.
#pragma once
#include <cstdint>

struct AnalysisText {
    char* buffer;      // none: count only
    int64_t capacity;  // bytes of buffer; 0 when the caller sized it from a counting call
    int64_t length;    // characters appended so far, written or not
};

// A text over buffer (none to count only) of capacity bytes (0 or less: sized by the
// caller from a counting call). A buffer starts as the empty string.
AnalysisText MakeAnalysisText(char* buffer, int64_t capacity);

// Appends the characters of s, or of the formatted text; returns the count appended.
// Whatever lies beyond the capacity is counted but not written, and the buffer holds
// a terminated string after every call.
int64_t AppendAnalysisText(AnalysisText* text, const char* s);
int64_t AppendAnalysisFormat(AnalysisText* text, const char* format, ...)
#if defined(__GNUC__) || defined(__clang__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// True when everything appended, with its terminating zero byte, was written.
bool AnalysisTextFits(const AnalysisText& text);
