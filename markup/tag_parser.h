// The markup tag parser: finds the tag that begins at a position of the text and
// hands it to its row's handler; the tag-body step every handler starts with; and
// the readers of attribute names and values in a tag body.
#pragma once
#include <cstdint>

#include "markup/tag_table.h"

struct TIB_variable;

// A tag body has at most 1535 bytes; a buffer of this size holds any body and its
// NUL, and so any attribute value read from one.
constexpr int32_t kTagBodyCapacity = 1536;

// One flag byte per element kind, 0 or 1. A flag is set when an opening tag of its
// kind is accepted (a self-closing phoneme tag clears it instead); a closing tag is
// accepted only while its flag is set, and clears it. A flag is not a count: of two
// nested elements of one kind only the first closing tag is accepted. The markup
// pass clears all flags at the start of each run.
struct MarkupElementFlags {
    uint8_t partOfSpeech;
    uint8_t phoneme;
    uint8_t substitution;  // shared by "<qxml_sub" and "<say-as"
    uint8_t sayAs;
    uint8_t skip;
    uint8_t spare[5];  // the channel keeps ten flag bytes; five kinds use one each
};
static_assert(sizeof(MarkupElementFlags) == 10, "the element flags are ten bytes");

// The body of the tag that starts at text + position, as the row delimits it.
struct MarkupTagBody {
    char text[kTagBodyCapacity];  // NUL-terminated copy
    int32_t length;               // 0-1535
    int32_t tagLength;            // prefix + body + end string
};

// Offers the tag at *position to the row of table with the longest prefix that
// matches there ignoring case (the first of equal length). table ends with a row
// of prefix length 0. 1 when that row's handler consumed the tag; otherwise 0 with
// both positions as they were.
int32_t ParseMarkupTag(const MarkupTagRow* table, const char* text, int32_t* position, char* output,
                       int32_t* outputPosition, int32_t filling, TIB_variable* channel);

// The tag-body step: finds the row's end string after the prefix of the tag at
// text + position (the first occurrence) and copies the body between them. 1 with
// body filled; 0 when the end string is missing or the body would have 1536 bytes
// or more. No byte beyond prefix + 1535 + end length from the tag's start is read.
int32_t ReadMarkupTagBody(const char* text, int32_t position, const MarkupTagRow* row, MarkupTagBody* body);

// The first word of body (split at the delimiter bytes) that equals name ignoring
// case, as a pointer into body; NULL when none does. Words inside a quoted value
// (after an odd number of double quotes) are passed over, so a value that spells
// an attribute name is never taken for it. Only the first 1535 bytes are read.
const char* FindTagAttrName(const char* body, const char* name, const char* delimiters);

// The value of attribute name in body: the text between the quotes after the name
// and its "=" (blanks inside kept; without quotes, the text up to the next double
// quote or the end). 1 with the value and its NUL in out; 0 when the attribute is
// missing, has no value, its value is empty (""), or the value and its NUL do not
// fit in outSize bytes. Nothing is written past out + outSize; a buffer of
// kTagBodyCapacity bytes (or the body's length + 1) takes any value.
int32_t GetTagAttrValue(char* out, int32_t outSize, const char* body, const char* name, const char* delimiters);
