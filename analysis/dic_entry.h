// Main-lexicon entry contents: fields of analyses, pronunciations, letter marks,
// name/foreign classes and spelling flags, and the readers over them.
//
// A content is a sequence of fields: a letter byte, content bytes, and 255 (the last
// field may end with the content). 'L' fields (analyses) come first; then 'M' (letter
// marks), 'O' (class, optionally 254 and a tag it applies to), 'P' (pronunciation,
// optionally 254, a tag byte and a coded number) and 'S' (spelling flags: 'A'
// cancels the spelling, '*' asks for English letter names). A coded number is one
// byte: 128 for 0, 1-127 for themselves, 129 and above the high part of a two-byte
// number ((b AND 127) x 128 + (next AND 127)); coded bytes are never 0 or 255.
#pragma once
#include <cstdint>

#include "analysis/lexicon.h"

constexpr int kEntryPronCapacity = 6;
constexpr int kEntryAttrCapacity = 7;
constexpr int kEntryPronSize = 65;
constexpr int kEntryWindow = 699;  // bytes of content the decoder looks at
// An 'L' field whose content is this long or longer gives no analysis.
constexpr int kEntryAnalysisFieldLimit = 30;

// Field bytes.
constexpr uint8_t kFieldEnd = 255;
constexpr uint8_t kFieldAttribute = 254;
constexpr uint8_t kCodedZero = 128;
constexpr uint8_t kFieldAnalysis = 'L';
constexpr uint8_t kFieldLetterMarks = 'M';
constexpr uint8_t kFieldClass = 'O';
constexpr uint8_t kFieldPronunciation = 'P';
constexpr uint8_t kFieldSpelling = 'S';
// Inside a lexical form and vowel marks, 127 stands for the byte 255.
constexpr uint8_t kEscapedFieldEnd = 127;

struct DicEntry {
    uint8_t spellMode;       // 0 none, 'E' spelled out, 'A' spelling cancelled
    uint8_t englishLetters;  // 1: English letter names
    char mString[30];
    int32_t pronCount;
    char prons[kEntryPronCapacity][kEntryPronSize];
    uint8_t pronTags[kEntryPronCapacity];
    int32_t pronNumbers[kEntryPronCapacity];
    uint8_t oValue;
    // One slot per attribute found, in field order; an 'O' field without one takes
    // no slot.
    uint8_t oAttributes[kEntryAttrCapacity];
    int32_t oAttrCount;
};

// Decodes the first kEntryWindow bytes of a lookup result's content (up to its first
// 0). 0 for a NULL or empty content (entry cleared), else 1. Pronunciations beyond
// the sixth and attributes beyond the seventh are dropped; longer fields are cut to
// the entry's field sizes.
int DecodeDicEntry(DicEntry* entry, const DicLookupRecord* record);
// Reads the one field that starts at bytes (a 0-terminated content). When its letter
// is letter, copies at most outSize of its content bytes (up to the next 0 or 255)
// to out, writing no terminator, and returns the content's length, which is above
// outSize when the content was cut; otherwise returns 0. *consumed (when given) gets
// the field's length: letter, content and its 255 when present.
int ExtractEntryField(char* out, int outSize, const uint8_t* bytes, uint8_t letter, int* consumed);
// Copies src up to 255, separator or its end, storing 255 for each 127, and
// terminates dst, writing at most dstSize bytes. Returns the number of source bytes
// before the stop byte (above dstSize - 1 when the copy was cut); 0 without touching
// dst for a NULL pointer, an empty src or dstSize 0. At most kEntryWindow bytes of
// src are read.
int CopyEntryField(char* dst, int dstSize, const char* src, uint8_t separator);
// Chooses a pronunciation for a tag: 0 when one was chosen (copied into dst, which
// holds kEntryPronSize bytes, and its tag byte into *outTag), -1 otherwise. dst and
// outTag may be NULL; a NULL dst is never written, and a pronunciation of the tag
// found then returns 0 with its tag in *outTag.
int PickPronunciationByTag(char* dst, const DicEntry* entry, int tag, uint8_t* outTag);
// The lexicon mark of a decoded entry: 1 when its class is 1 (with strict, only when
// it has no 'O' attribute), otherwise its English-letter flag.
int DictEntryMark(const DicEntry* entry, int strict);
// 0 for a word the main lexicon lacks, else the lexicon mark of its entry.
int DictEntryTest(const char* word, int strict);
