// The markup tag table: which tags the markup pass recognises, how each ends, who
// handles it and how its body splits into words.
#pragma once
#include <cstdint>

struct TIB_variable;
struct MarkupTagRow;

// A tag handler: 1 when it consumed the tag at *position, 0 when it rejected it
// (the tag then stays in the text as ordinary characters). On 1 it has moved
// *position past everything it consumed and *outputPosition past everything it
// wrote. It counts its output and list entries whatever filling is, and writes
// (into output, and the channel's lists) only when filling is 1, so the measuring
// run of the markup pass and the filling run agree on every size.
using MarkupTagHandler = int32_t (*)(const char* text, int32_t* position, char* output, int32_t* outputPosition,
                                     int32_t filling, const MarkupTagRow* row, TIB_variable* channel);

struct MarkupTagRow {
    const char* prefix;    // from "<" to the end of the tag name
    int32_t prefixLength;  // 0 ends the table
    const char* endString; // ">" or "/>"
    int32_t endLength;
    MarkupTagHandler handler;
    const char* delimiters;  // bytes that split the body into words
};

// Delimiter sets of the body words. Set A is white space, "=" and the double
// quote; the quote must stay last, because the value reader steps over every
// delimiter except the set's last byte to reach the opening quote of a value.
extern const char MarkupDelimitersA[];  // blank, FF, LF, CR, TAB, VT, "=", double quote
extern const char MarkupDelimitersW[];  // the six white-space bytes of set A
extern const char MarkupDelimitersS[];  // set W and "="
extern const char MarkupDelimitersE[];  // no delimiter: the body is one word

constexpr int kMarkupTagRowCount = 31;
// 31 rows and a terminator whose prefix length is 0. An opening row and its
// closing row share one handler, which tells them apart by the tag's first bytes.
extern const MarkupTagRow MarkupTagTable[kMarkupTagRowCount + 1];

// The tag handlers the table names.
int32_t Tag_Break(const char*, int32_t*, char*, int32_t*, int32_t, const MarkupTagRow*, TIB_variable*);
int32_t Tag_Emotion(const char*, int32_t*, char*, int32_t*, int32_t, const MarkupTagRow*, TIB_variable*);
int32_t Tag_Mark(const char*, int32_t*, char*, int32_t*, int32_t, const MarkupTagRow*, TIB_variable*);
int32_t Tag_PartOfSpeech(const char*, int32_t*, char*, int32_t*, int32_t, const MarkupTagRow*, TIB_variable*);
int32_t Tag_Pause(const char*, int32_t*, char*, int32_t*, int32_t, const MarkupTagRow*, TIB_variable*);
int32_t Tag_Phoneme(const char*, int32_t*, char*, int32_t*, int32_t, const MarkupTagRow*, TIB_variable*);
int32_t Tag_Pitch(const char*, int32_t*, char*, int32_t*, int32_t, const MarkupTagRow*, TIB_variable*);
int32_t Tag_SayAs(const char*, int32_t*, char*, int32_t*, int32_t, const MarkupTagRow*, TIB_variable*);
int32_t Tag_Skip(const char*, int32_t*, char*, int32_t*, int32_t, const MarkupTagRow*, TIB_variable*);
int32_t Tag_Speed(const char*, int32_t*, char*, int32_t*, int32_t, const MarkupTagRow*, TIB_variable*);
int32_t Tag_Sub(const char*, int32_t*, char*, int32_t*, int32_t, const MarkupTagRow*, TIB_variable*);
int32_t Tag_Volume(const char*, int32_t*, char*, int32_t*, int32_t, const MarkupTagRow*, TIB_variable*);
int32_t Tag_ShortPitch(const char*, int32_t*, char*, int32_t*, int32_t, const MarkupTagRow*, TIB_variable*);
int32_t Tag_ShortSpeed(const char*, int32_t*, char*, int32_t*, int32_t, const MarkupTagRow*, TIB_variable*);
int32_t Tag_ShortVolume(const char*, int32_t*, char*, int32_t*, int32_t, const MarkupTagRow*, TIB_variable*);
int32_t Tag_ShortPause(const char*, int32_t*, char*, int32_t*, int32_t, const MarkupTagRow*, TIB_variable*);
int32_t Tag_ShortBreak(const char*, int32_t*, char*, int32_t*, int32_t, const MarkupTagRow*, TIB_variable*);
int32_t Tag_SayAsSub(const char*, int32_t*, char*, int32_t*, int32_t, const MarkupTagRow*, TIB_variable*);
