// The first pass over every request's text: the copy, the user dictionary's
// replacements, the appended pause and the markup extraction, each a text pass that
// keeps every byte it writes mapped to the bytes of the caller's text it came from.
#pragma once
#include <cstdint>

#include "markup/mark_list.h"

struct TIB_variable;

// The channel's maps from the prepared text back to the caller's text.
struct TextPositionMaps {
    // Characters before each byte of the caller's text (a pair 0x9D 0x8F or 0x9D
    // 0x8D is one character, both bytes get its index), and one more entry at the
    // caller's length: its character count, for bytes written after its end.
    int32_t* charIndex;
    // Per byte of the current text: offsets in the caller's text of the first and
    // the last byte it came from.
    int32_t* firstSource;
    int32_t* lastSource;
    // The two maps of the running pass's source text; none between passes.
    int32_t* previousFirstSource;
    int32_t* previousLastSource;
    // Length of the running pass's output: -1 while it only measures and between
    // passes; kPassOverCeiling when the measured output is over the ceiling.
    int32_t outputLength;
    int32_t sourceLength;  // length of the running pass's source
    // Kept for the engine core once the text is prepared.
    int32_t mappedLength;  // entries of firstSource and lastSource: the prepared length
    int32_t callerLength;  // bytes of the caller's text; charIndex has one entry more
    // Where the appended pause tag starts in the source of the markup pass, -1 when
    // none was appended: no caller's tag may reach into it.
    int32_t appendedPauseStart;
    // Mark records allocated by the filling run of the markup pass.
    int32_t markCapacity;
};

// The measuring run of a pass found more output than kPreparedTextCeiling.
constexpr int32_t kPassOverCeiling = -2;
// Largest text a pass may produce. Four maps of int32 per byte stay far inside the
// sizes an int32 can hold, and no length wraps or waits for memory it cannot get.
constexpr int64_t kPreparedTextCeiling = int64_t{1} << 26;

// Test seam: lowers the ceiling for the passes; 0 or less restores
// kPreparedTextCeiling. Gives the ceiling that was in force.
int64_t SetPreparedTextCeiling(int64_t bytes);

// Prepares a copy of text for the channel: a Mem_Alloc block the channel keeps.
// NULL when the text is missing or empty, or a pass would produce more than the
// ceiling (the request then fails as for an empty text). The caller's text is never
// changed; inPlace and the last argument are not read (the text type is the
// channel's).
char* InitialTextProcess(TIB_variable* channel, const char* text, int inPlace, int unused);

// A text pass: with output NULL it only counts the bytes it would write and leaves
// the count in the channel's output length; with output it writes them, their maps
// and a NUL. Gives output.
using TextPass = char* (*)(TIB_variable* channel, const char* source, char* output);

// Runs pass over text (which it frees) in a measuring and a filling run and gives
// the new text, with the channel's maps replaced by the new text's maps. NULL when
// the output would pass the ceiling or the two runs disagree; text is freed then too.
char* RunTextPass(TIB_variable* channel, char* text, TextPass pass);

// The passes.
char* UserDictionaryPass(TIB_variable* channel, const char* source, char* output);
char* TrailingPausePass(TIB_variable* channel, const char* source, char* output);
char* MarkupExtractPass(TIB_variable* channel, const char* source, char* output);

// The bytes appended by TrailingPausePass.
constexpr char kAppendedPauseTag[] = "<qxml_pause time=\"200\"/>";
constexpr int32_t kAppendedPauseLength = sizeof kAppendedPauseTag - 1;
static_assert(kAppendedPauseLength == 24, "the appended pause tag is 24 bytes");

// For the writers inside a pass (the passes and the tag handlers): writes byte at
// output[out] with the maps of the running pass's source span from..to. A source
// position at or past the end of the source maps past the caller's text. Writes
// nothing when output is NULL or out lies outside the measured output.
void WritePassByte(TIB_variable* channel, char* output, int32_t out, char byte, int32_t from, int32_t to);

// Step 8 of the preparation: turns each mark record's text position, an offset in
// the prepared text, into the position of its tag in the caller's text, in
// characters when the engine's highlight type is 1, else in bytes. A record whose
// position lies outside the prepared text keeps -1.
void ResolveMarkTextPositions(TIB_variable* channel);

// Pairs the openings (values >= 0) and closings (-1) of one change list: unpaired
// entries are dropped, and each closing takes the value in force before its
// opening (-1 for the request's default).
void PairProsodyMarks(ProsodyMarkList* list);
