// The regular-expression engine that checks markup tag attributes: a compiler that
// turns each pattern of a list into a byte-coded node program, and a backtracking
// matcher that answers whether a text contains a match of one pattern.
//
// Text and patterns are single-byte strings ended by NUL; bytes compare exactly
// (no case folding, no locale), and 0x80-0xFF are ordinary characters.
#pragma once
#include <cstdint>

// One compiled pattern, read-only once compiled. The fixed fields and the node
// program live in one allocation.
struct RegexProgram {
    uint8_t firstByte;            // every match begins with this byte; 0: none known
    uint8_t anchored;             // 1: every match begins at the start of the text
    const char* requiredLiteral;  // bytes inside the node program every match contains, or null
    int32_t requiredLength;       // 0 when requiredLiteral is null
    int32_t size;                 // bytes of the node program, the magic byte included
    const uint8_t* program;       // the node program; byte 0 is kRegexMagic
};

// The compiled list; it owns the array and every program.
struct RegexList {
    int32_t count;
    RegexProgram** programs;  // null entry: the pattern did not compile
};

constexpr uint8_t kRegexMagic = 0x9C;
// Longest node program, the magic byte included: links are 15-bit offsets.
constexpr int32_t kRegexProgramLimit = 32766;
// Groups a pattern may have; each has an opening and a closing node kind of its own.
constexpr int kRegexGroupLimit = 29;
// Calls of the node matcher one MatchRegexInList call may make.
constexpr int32_t kRegexStepBudget = 5121;

// Node kinds of the program. A node is three header bytes (kind, then the 15-bit
// offset of the next node, high part first) and, for some kinds, an operand.
enum RegexNodeKind : uint8_t {
    NodeEnd = 0,
    NodeTextStart = 1,
    NodeTextEnd = 2,
    NodeAnyChar = 3,
    NodeInSet = 4,
    NodeNotInSet = 5,
    NodeAlternative = 6,
    NodeLoopBack = 7,  // its next node lies before it
    NodeLiteral = 8,
    NodeEmpty = 9,
    NodeRepeatZero = 10,
    NodeRepeatOne = 11,
};
// Group n (1-29) opens with kind kNodeGroupOpenBase + n and closes with
// kNodeGroupCloseBase + n: 58 kinds, none of them 0-11.
constexpr uint8_t kNodeGroupOpenBase = 11;
constexpr uint8_t kNodeGroupCloseBase = kNodeGroupOpenBase + kRegexGroupLimit;

// Results of MatchRegexInList besides 1 (match) and 0 (no match, or the step
// budget ran out). The checks are made in the order -4, -5, -1, -2, -3.
enum RegexMatchCode : int32_t {
    kRegexMatch = 1,
    kRegexNoMatch = 0,
    kRegexNoList = -1,
    kRegexBadIndex = -2,
    kRegexNotCompiled = -3,
    kRegexNoText = -4,
    kRegexEmptyText = -5,
};

// patterns: pointers to NUL-ended strings, ended by an empty string. Null when the
// array is null or its first string is empty; a pattern that does not compile
// leaves a null entry and the others are compiled all the same.
RegexList* CompileRegexList(const char* const* patterns);

// 1 when the NUL-ended text contains a match of pattern number index, else 0 or
// one of the negative codes of RegexMatchCode.
int32_t MatchRegexInList(const char* text, const RegexList* list, int32_t index);

// Frees every program, the array and the list; a null list is ignored.
void FreeRegexList(RegexList* list);

// What one match call spent: the node-matcher calls it made, and whether a call
// was refused because the budget had run out (the answer is then 0).
struct RegexMatchReport {
    int32_t steps;
    bool exhausted;
};

// MatchRegexInList with a report of the steps spent (report may be null).
int32_t MatchRegexInListReport(const char* text, const RegexList* list, int32_t index, RegexMatchReport* report);

// Runs one compiled program over a text without the argument checks of
// MatchRegexInList, so an empty text is matched too: 1 or 0.
int32_t MatchRegexProgram(const RegexProgram* program, const char* text, RegexMatchReport* report);
