#include "analysis/string_utils.h"

#include <cstring>

#include "analysis/dic_entry.h"
#include "runtime/text.h"

namespace {

bool IsUpperLetter(unsigned char c) { return (CharClassOf(c) & kClassUpper) != 0; }

// A vowel is judged on the byte's lower-case form, so upper-case vowels count too;
// ç is a consonant and the grave and diaeresis forms other than à and ü are not
// Portuguese vowels.
bool IsVowelByte(unsigned char c) {
    switch (FoldLower(c)) {
        case 'a': case 'e': case 'i': case 'o': case 'u':
        case 0xE0: case 0xE1: case 0xE2: case 0xE3:  // à á â ã
        case 0xE9: case 0xEA:                        // é ê
        case 0xED:                                   // í
        case 0xF3: case 0xF4: case 0xF5:             // ó ô õ
        case 0xFA: case 0xFC:                        // ú ü
            return true;
        default:
            return false;
    }
}

}  // namespace

int IsAllUpper(const char* str) {
    if (!str || !*str) return 0;
    for (const char* p = str; *p; ++p)
        if (!IsUpperLetter(static_cast<unsigned char>(*p))) return 0;
    return 1;
}

int IsAllUpperN(const char* str, int n) {
    if (!str || !*str) return 0;
    for (int i = 0; i < n; ++i)
        if (!str[i] || !IsUpperLetter(static_cast<unsigned char>(str[i]))) return 0;
    return 1;
}

int CountVowels(const char* str) {
    if (!str) return 0;
    int count = 0;
    for (const char* p = str; *p; ++p) count += IsVowelByte(static_cast<unsigned char>(*p));
    return count;
}

int CountVowelsN(const char* str, int n) {
    if (!str) return 0;
    int count = 0;
    for (int i = 0; i < n && str[i]; ++i) count += IsVowelByte(static_cast<unsigned char>(str[i]));
    return count;
}

int CountChar(const char* str, char ch) {
    if (!str) return 0;
    int count = 0;
    for (const char* p = str; *p; ++p) count += *p == ch;
    return count;
}

char* ToLowerCopy(char* dst, const char* src) {
    if (!dst || !src || !*src) return nullptr;
    char* out = dst;
    for (; *src; ++src, ++out) *out = static_cast<char>(FoldLower(static_cast<unsigned char>(*src)));
    *out = '\0';
    return dst;
}

void ToUpperCopy(char* dst, const char* src) {
    if (!dst) return;
    if (src)
        for (; *src; ++src, ++dst) *dst = *src >= 'a' && *src <= 'z' ? static_cast<char>(*src - 'a' + 'A') : *src;
    *dst = '\0';
}

int HasVowel(const char* str) {
    if (!str) return 0;
    for (const char* p = str; *p; ++p)
        if (IsVowelByte(static_cast<unsigned char>(*p))) return 1;
    return 0;
}

void FillChars(char* buf, int offset, int n, char ch) {
    if (!buf || offset < 0) return;
    char* at = buf + offset;
    for (int i = 0; i < n; ++i) *at++ = ch;
    *at = '\0';
}

void ClearString(const void*, char* out) {
    if (out) *out = '\0';
}

int ReverseRange(char* str, int from, int to) {
    // Both ends must be bytes of the string: reversing the terminator into it would
    // cut the string short and leave a byte of it beyond the terminator.
    if (!str || from < 0 || to >= Str_Len(str)) return 0;
    for (; from < to; ++from, --to) {
        const char byte = str[from];
        str[from] = str[to];
        str[to] = byte;
    }
    return 1;
}

int PickRuleSymbol(char* out, const DicEntry* classRecord, int tag) {
    if (!out || !classRecord || classRecord->oValue == 0) return -1;
    *out = '\0';
    int count = classRecord->oAttrCount;
    if (count > kEntryAttrCapacity) count = kEntryAttrCapacity;
    if (count > 0) {
        bool applies = tag == 0 || classRecord->oAttributes[0] == 0;
        for (int i = 0; i < count && !applies; ++i) applies = classRecord->oAttributes[i] == tag;
        if (!applies) return -1;
    }
    *out = static_cast<char>(classRecord->oValue);
    return 1;
}
