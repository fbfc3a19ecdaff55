// Byte-string routines of the word analysis, the pronunciation and the text
// preprocessing, over the engine's Windows-1252 class and case tables.
#pragma once

int IsAllUpper(const char* str);
int IsAllUpperN(const char* str, int n);
int CountVowels(const char* str);
int CountVowelsN(const char* str, int n);
int CountChar(const char* str, char ch);
// Returns dst, or NULL without writing for a NULL or empty src or a NULL dst.
char* ToLowerCopy(char* dst, const char* src);
void ToUpperCopy(char* dst, const char* src);
int HasVowel(const char* str);
void FillChars(char* buf, int offset, int n, char ch);
void ClearString(const void* ignored, char* out);
int ReverseRange(char* str, int from, int to);

struct DicEntry;
// Applies an entry's 'O' class to a word of the given tag: 1 and the class in out
// when it applies, -1 otherwise.
int PickRuleSymbol(char* out, const DicEntry* classRecord, int tag);
