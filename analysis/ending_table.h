// The built-in morpheme tables of the word lattice: the analyses of single letters
// as morphemes (single bytes are never looked up in the lexicon) and the three rule
// tables that decide which morphemes may follow each other.
#pragma once
#include <cstdint>

// Row format of the morpheme and rule tables.
struct MorphTableRow {
    char text[30];
    char tagName[10];     // a PosTagNames name, or "NULL"
    int32_t morphType;    // 4 inflectional ending, 6 complete word
    int32_t connClass;
    int32_t morphTag;     // index into MorphTagNames
    char formName[50];    // "NULL", "INF" or "INFLO"
    char lexicalForm[30];
    int32_t stressPosition;
    int32_t stressKey;
    char vowelMarks[32];
};

constexpr int kEndingRowCount = 573;
constexpr int kEndingLetterCount = 29;
constexpr int kStemConnectionRuleCount = 11;
constexpr int kEndingConnectionRuleCount = 39;
constexpr int kFinalConnectionRuleCount = 5;

// First EndingTable row of each letter; sorted by byte value. A letter's rows run to
// the row before the next letter's first row, the last letter's to the table's end.
struct EndingLetter {
    uint8_t letter;
    int16_t firstRow;
};

extern const MorphTableRow EndingTable[kEndingRowCount];
extern const EndingLetter EndingLetterIndex[kEndingLetterCount];
// Readings that an ending takes at the start of a word or after a stem of the rule's tag.
extern const MorphTableRow StemConnectionRules[kStemConnectionRuleCount];
// What a complete word or stem of a class takes when no ending follows it.
extern const MorphTableRow EndingConnectionRules[kEndingConnectionRuleCount];
// The texts that mark the end of a word (all empty).
extern const MorphTableRow FinalConnectionRules[kFinalConnectionRuleCount];

// First row of a byte's letter and, in last, its last row; -1 for a byte without rows.
int FindEndingRange(uint8_t oneByte, int* last);

// A table row with its tag name and form name resolved.
struct EndingInfo {
    int tag;              // PosTagIndex of the tag name
    int morphType;
    int connClass;
    int morphTag;
    int formCode;         // InfFormCode of the form name
    const char* lexicalForm;
    int stressPosition;
    int stressKey;
    const char* vowelMarks;
};
// 1, or -1 for a row outside the table.
int GetEndingInfo(int row, EndingInfo* info);
