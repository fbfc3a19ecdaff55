// The handlers of the tags that change how the text is spoken without changing what
// is said: pitch, speed and volume spans, pauses, breaks and emotion spans. Each
// accepted tag becomes a short in-band marker in the prepared text and one entry of
// one of the channel's change lists.
#pragma once
#include <cstdint>

#include "markup/tag_table.h"

struct TIB_variable;

// Limits of the values by list kind (pitch, speed, volume, pause, break); values
// outside them are clamped, never refused.
constexpr int32_t ProsodyValueMin[5] = {50, 50, 0, 0, 0};
constexpr int32_t ProsodyValueMax[5] = {200, 400, 500, 65535, 3};

// The emotion categories; a category's number is its index. An emotion value is
// the number + 100 x level, level 1 to 4.
constexpr int kEmotionCategoryCount = 17;
extern const char* const EmotionCategoryNames[kEmotionCategoryCount];

// The cores the handlers share. Each takes the handler arguments, reads the tag
// body and answers 1 (consumed: both positions moved, one list entry counted and,
// when filling, written) or 0 (rejected: nothing moved or written).
// Pitch, speed, volume (kinds 0-2, long pattern 13 or short 20) and emotion (kind 7,
// pattern 24); a blank body is the closing tag of the row's kind.
int32_t ReadProsodyTag(const char* text, int32_t* position, char* output, int32_t* outputPosition, int32_t filling,
                       const MarkupTagRow* row, TIB_variable* channel, int32_t kind, int32_t pattern);
// A pause in milliseconds: long form pattern 6, short form pattern 20.
int32_t ReadPauseTag(const char* text, int32_t* position, char* output, int32_t* outputPosition, int32_t filling,
                     const MarkupTagRow* row, TIB_variable* channel, int32_t pattern);
// A break level 0-3: long form pattern 3, short form pattern 21.
int32_t ReadBreakTag(const char* text, int32_t* position, char* output, int32_t* outputPosition, int32_t filling,
                     const MarkupTagRow* row, TIB_variable* channel, int32_t pattern);

// Reads a tag number: leading blanks, an optional sign and the digits up to the
// first other byte; a value beyond the int32 range saturates, so clamping it later
// never sees a wrapped number. No digit gives 0.
int32_t ReadTagNumber(const char* word);
