// The text-preprocessing record of a channel and its token list.
#pragma once
#include <cstdint>

#include "analysis/analysis_workspace.h"

struct UserDict;

constexpr int kTppTokenCapacity = 100;
constexpr int kTppTokenTextSize = 30;
constexpr int kPhoneStringSize = 65;

struct TppToken {
    char text[kTppTokenTextSize];  // at most 29 bytes and a terminator
    int32_t start;                 // byte offsets in the text handed to ProcessTppText
    int32_t end;                   // exclusive
    int32_t pause;                 // -1 none, else ms after the token
    int32_t classCode;             // 24: the token already carries its phones
    int16_t numberWord;            // 1: written by a number reader
    int32_t boundary;              // 0-18
    char phones[kPhoneStringSize];
    uint8_t tag;
    uint8_t wordListByte;  // matching row of the word list + 1, 0 none
    MorphFeatureSet features;
    int16_t functionWord;
    char origin[kPhoneStringSize];  // one origin letter per phone byte
};

struct TPP {
    int32_t consumedLength;  // bytes consumed by the last ProcessTppText, 0 at the end
    int16_t tokenOverflow;   // the sentence was cut because the token list was full
    int32_t urlMode;
    TppToken* tokens;        // kTppTokenCapacity tokens
    int32_t tokenCount;      // tokens in use
    int32_t ParenthesisCharNumber;
    UserDict* userDict;      // borrowed
    AnalysisWorkspace* workspace;
};

TPP* CreateTppStruct();
void FreeTppStruct(TPP* tpp);
void SetTppParenthesisCharNumber(TPP* tpp, int n);
void SetTppUserDictReady(TPP* tpp);
