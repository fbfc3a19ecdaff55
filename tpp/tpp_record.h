// The text-preprocessing record of a channel and its token list.
#pragma once
#include <cstdint>

#include "analysis/analysis_workspace.h"

struct UserDict;

constexpr int kTppTokenCapacity = 100;
constexpr int kTppTokenTextSize = 30;                       // at most 29 bytes and a terminator
constexpr int kTppTokenTextMax = kTppTokenTextSize - 1;
constexpr int kPhoneStringSize = 65;                        // at most 64 phone bytes and a terminator
constexpr int kPhoneStringMax = kPhoneStringSize - 1;

// In-band bytes the appenders read: the number-word mark stands before each word a
// number writer took from its tables; the pause mark brackets a pause value inside
// a word.
constexpr unsigned char kNumberWordMark = 0x90;
constexpr unsigned char kPauseMark = 0x0F;

// Token class codes: what kind of expression produced a token.
constexpr int32_t kTokenClassCardinal = 2;          // cardinal number read in words
constexpr int32_t kTokenClassDate = 3;
constexpr int32_t kTokenClassTime = 4;              // clock time or duration
constexpr int32_t kTokenClassMoney = 5;
constexpr int32_t kTokenClassSayAsCardinal = 6;     // cardinal number of a say-as block
constexpr int32_t kTokenClassOrdinal = 7;
constexpr int32_t kTokenClassFraction = 8;          // never flagged as a number word
constexpr int32_t kTokenClassDigits = 9;            // digits read one by one
constexpr int32_t kTokenClassPlainWord = 10;
constexpr int32_t kTokenClassUrlPart = 11;          // readable part of a URL or e-mail address
constexpr int32_t kTokenClassMeasure = 13;          // quantity with a unit of measure
constexpr int32_t kTokenClassAbbreviation = 14;     // abbreviation or title
constexpr int32_t kTokenClassSymbol = 15;           // symbol read as a word
constexpr int32_t kTokenClassArithmetic = 16;
constexpr int32_t kTokenClassTelephone = 18;
constexpr int32_t kTokenClassNumberSeries = 21;
constexpr int32_t kTokenClassWordPiece = 22;        // piece of a word that had to be split
constexpr int32_t kTokenClassSpelled = 23;          // letters read one by one
constexpr int32_t kTokenClassGivenPhones = 24;      // carries its phones; not analysed
constexpr int32_t kTokenClassRomanNumeral = 25;     // Roman numeral read as a number
constexpr int32_t kTokenClassEnglishOrdinal = 26;   // number with an English ordinal suffix

// Boundary codes: the punctuation or break that follows a token.
constexpr int32_t kTokenBoundaryNone = 0;
constexpr int32_t kTokenBoundaryComma = 1;          // also punctuation without a code of its own
constexpr int32_t kTokenBoundaryFullStop = 2;       // or another sentence end, two or more line feeds
constexpr int32_t kTokenBoundaryQuestion = 3;
constexpr int32_t kTokenBoundaryExclamation = 4;
constexpr int32_t kTokenBoundaryParenthesis = 5;
constexpr int32_t kTokenBoundaryColon = 6;          // colon or semicolon
constexpr int32_t kTokenBoundaryDash = 7;           // hyphen, en dash, em dash
constexpr int32_t kTokenBoundarySlash = 8;
constexpr int32_t kTokenBoundaryQuote = 9;          // straight, typographic quotes, guillemets
constexpr int32_t kTokenBoundaryBracket = 10;       // bracket or brace
constexpr int32_t kTokenBoundaryTilde = 11;
constexpr int32_t kTokenBoundaryEllipsis = 12;      // the ellipsis character
constexpr int32_t kTokenBoundaryBullet = 13;        // bullet or middle dot
constexpr int32_t kTokenBoundaryBar = 14;           // vertical or broken bar
constexpr int32_t kTokenBoundaryPauseMark = 15;     // pause mark inside a word
constexpr int32_t kTokenBoundaryLineFeed = 16;      // one line feed
constexpr int32_t kTokenBoundaryMixedQuery = 17;    // a run of "?" and "!" holding both

constexpr int32_t kNoPause = -1;

struct TppToken {
    int32_t start;      // offset of the expression's first byte in the text handed to ProcessTppText
    int32_t end;        // just behind the expression; every token of one expression shares both
    int32_t pause;      // kNoPause, else ms after the token (a say-as block's pause value)
    int32_t classCode;  // kTokenClass...
    int16_t numberWord; // 1: the word came with the number-word mark (never for fractions)
    char text[kTppTokenTextSize];
    char phones[kPhoneStringSize];  // filled by the word analysis unless the class gives them
    uint8_t tag;
    // 1 + the word's row in the word list, 0 when it is not there. Wide enough for
    // every row a loaded list can have, so a high row never wraps.
    int32_t wordListRow;
    int32_t boundary;   // kTokenBoundary...
    MorphFeatureSet features;
    int16_t functionWord;
    char origin[kPhoneStringSize];  // one origin letter per phone byte: 64 letters and a terminator
};

struct TPP {
    int32_t consumedLength;  // bytes consumed by the last ProcessTppText, 0 at the end
    int16_t tokenOverflow;   // an append found the token list full during the current call
    int32_t urlMode;
    TppToken* tokens;        // kTppTokenCapacity tokens, allocated with the record
    int32_t tokenCount;      // tokens in use
    int32_t ParenthesisCharNumber;
    UserDict* userDict;      // borrowed
    AnalysisWorkspace* workspace;
};

// The record with its workspace and a zeroed token list; NULL when the workspace
// cannot be made.
TPP* CreateTppStruct();
void FreeTppStruct(TPP* tpp);
void SetTppParenthesisCharNumber(TPP* tpp, int n);
void SetTppUserDictReady(TPP* tpp);

// Empties the token list: count 0, every token zeroed, then every pause kNoPause.
void ClearTppTokenList(TPP* tpp);
// The state a ProcessTppText call starts from: nothing consumed, no overflow and an
// empty token list.
void BeginTppCall(TPP* tpp);
