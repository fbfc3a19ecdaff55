// The work buffer in which a say-as handler builds its body, and the byte tests
// the handlers share. A body holds at most kSayAsWorkSize - 1 bytes and stays
// NUL-ended; an append that would pass that refuses and leaves the body as it was.
#pragma once
#include <cstring>

#include "markup/sayas/say_as_interpret.h"

namespace sayas {

inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// An absent format, detail or pause time is an empty one.
inline bool IsEmpty(const char* value) { return !value || value[0] == '\0'; }

struct Body {
    char text[kSayAsWorkSize] = {};
    int length = 0;

    bool Append(char c) {
        if (length + 1 >= kSayAsWorkSize) return false;
        text[length++] = c;
        text[length] = '\0';
        return true;
    }
    bool Append(const char* bytes, int n) {
        if (n < 0 || length + n >= kSayAsWorkSize) return false;
        std::memcpy(text + length, bytes, static_cast<size_t>(n));
        length += n;
        text[length] = '\0';
        return true;
    }
    bool EndsWithBlank() const { return length > 0 && text[length - 1] == ' '; }
    // One blank, unless the body already ends with one.
    bool AppendBlankOnce() { return EndsWithBlank() || Append(' '); }
};

}  // namespace sayas
