// Byte-string routines of the word analysis, the pronunciation and the text
// preprocessing, over the engine's Windows-1252 class and case tables. A vowel is a
// byte whose lower-case form is one of a e i o u à á â ã é ê í ó ô õ ú ü.
#pragma once

// 1 for a non-empty string of upper-case letters only, else 0 (also for NULL).
int IsAllUpper(const char* str);
// 0 for a NULL or empty string; 1 for n <= 0; else 1 when the string has at least
// n bytes and the first n are upper-case letters.
int IsAllUpperN(const char* str, int n);
int CountVowels(const char* str);
// Vowels among the first n bytes (fewer when the string ends before).
int CountVowelsN(const char* str, int n);
int CountChar(const char* str, char ch);
// Copies src lower-cased through the case table and terminates it. Returns dst, or
// NULL without writing for a NULL or empty src or a NULL dst, so a caller that needs
// an empty result for an empty word clears dst first.
char* ToLowerCopy(char* dst, const char* src);
// Copies src with a-z upper-cased (accented letters unchanged) and terminates it.
void ToUpperCopy(char* dst, const char* src);
int HasVowel(const char* str);
// Writes n copies of ch at buf + offset and a terminator after them.
void FillChars(char* buf, int offset, int n, char ch);
void ClearString(const void* ignored, char* out);
// Reverses the bytes from .. to (inclusive) in place: 1, or 0 without change when
// from is negative or to is not a byte of the string.
int ReverseRange(char* str, int from, int to);

struct DicEntry;
// Applies an entry's 'O' class to a word of the given tag: 1 and the class in *out
// when it applies (the entry has no attribute, the tag is one of them, the first
// attribute is 0 or the tag is 0), -1 otherwise (also for a NULL out or class 0).
int PickRuleSymbol(char* out, const DicEntry* classRecord, int tag);
