#include "tpp/user_dict_checks.h"

#include <cstring>

#include "runtime/text.h"

namespace {

bool IsBlank(unsigned char c) { return (CharClassOf(c) & (kClassWhiteControl | kClassSpace)) != 0; }

// The in-band control pairs may not appear in dictionary text.
bool HoldsControlPair(const char* text, size_t length) {
    for (size_t i = 0; i + 1 < length; ++i) {
        auto a = static_cast<unsigned char>(text[i]);
        auto b = static_cast<unsigned char>(text[i + 1]);
        if (a == 0x9D && (b == 0x8F || b == 0x8D)) return true;
    }
    return false;
}

// Start and length of text without its leading and trailing blanks.
size_t TrimmedRange(const char* text, const char** start) {
    const char* b = text;
    while (*b && IsBlank(static_cast<unsigned char>(*b))) ++b;
    const char* e = b + std::strlen(b);
    while (e > b && IsBlank(static_cast<unsigned char>(e[-1]))) --e;
    *start = b;
    return static_cast<size_t>(e - b);
}

}  // namespace

int CheckUserDictSubstitution(char* text) {
    if (!text) return -1;
    const char* start;
    size_t length = TrimmedRange(text, &start);
    std::memmove(text, start, length);
    text[length] = 0;
    if (length == 0) return -1;
    if (HoldsControlPair(text, length)) return -3;
    if (length >= 500) return -5;
    return 1;
}

int CheckUserDictSourceNorm(char* out, const char* text) {
    if (!text) return -1;
    const char* start;
    size_t length = TrimmedRange(text, &start);
    if (length == 0) return -1;
    if (HoldsControlPair(start, length)) return -3;
    if (length >= 50) return -5;
    std::memcpy(out, start, length);
    out[length] = 0;
    return static_cast<int>(length);
}

// PLACEHOLDER (replaced by the user-dictionary checks of the text stage): the target
// rules are not built yet, so every non-empty target is refused as not allowed.
int CheckUserDictTargetNorm(const char* text) {
    if (!text || !*text) return -1;
    return -2;
}

// PLACEHOLDER (replaced by the user-dictionary checks of the text stage): phone names
// are not known yet, so every non-empty target is refused as not a phone name.
int CheckUserDictTargetPhon(const char* text) {
    if (!text || !*text) return -1;
    return -2;
}
