// Windows-1252 letters written in the source as they read. The sources are UTF-8;
// these compile-time conversions turn such a literal into the engine's single-byte
// text, so rule tables and letter sets can be checked by eye ("am ám âm" rather than
// byte escapes). Every conversion runs while compiling: a character that Windows-1252
// cannot hold stops the build.
#pragma once
#include <cstdint>

namespace cp1252 {

// Unicode code points of the bytes 0x80-0x9F; 0 where Windows-1252 leaves a byte undefined.
constexpr uint16_t kHighBlock[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80-0x87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 0x88-0x8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90-0x97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 0x98-0x9F
};

// Decodes the UTF-8 character at text[*at], moves *at past it and returns its
// Windows-1252 byte.
constexpr unsigned char NextByte(const char* text, int* at) {
    const auto lead = static_cast<unsigned char>(text[*at]);
    if (lead < 0x80) {
        ++*at;
        return lead;
    }
    uint32_t code = 0;
    int length = 0;
    if ((lead & 0xE0) == 0xC0) {
        code = lead & 0x1Fu;
        length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        code = lead & 0x0Fu;
        length = 3;
    } else {
        throw "not a Windows-1252 character";
    }
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[*at + k]);
        if ((next & 0xC0) != 0x80) throw "broken UTF-8";
        code = (code << 6) | (next & 0x3Fu);
    }
    *at += length;
    if (code >= 0xA0 && code <= 0xFF) return static_cast<unsigned char>(code);
    for (int k = 0; k < 32; ++k)
        if (kHighBlock[k] != 0 && kHighBlock[k] == code) return static_cast<unsigned char>(0x80 + k);
    throw "not a Windows-1252 character";
}

// A converted literal: at most N - 1 bytes and a terminator.
template <int N>
struct Text {
    char bytes[N];
    int length;
    constexpr const char* c_str() const { return bytes; }
};

template <int N = 48>
constexpr Text<N> Convert(const char* utf8) {
    Text<N> text{};
    int at = 0;
    while (utf8[at] != '\0') {
        if (text.length == N - 1) throw "text longer than its field";
        text.bytes[text.length++] = static_cast<char>(NextByte(utf8, &at));
    }
    text.bytes[text.length] = '\0';
    return text;
}

// The byte of a literal of exactly one letter.
constexpr unsigned char Letter(const char* utf8) {
    int at = 0;
    const unsigned char byte = NextByte(utf8, &at);
    if (utf8[at] != '\0') throw "more than one letter";
    return byte;
}

// A set of bytes, written as its letters separated by blanks (the blank is never a
// member). The 0 byte is never a member, so a lookup past the end of a word fails.
struct LetterSet {
    bool has[256];
    constexpr bool operator()(int byte) const { return byte > 0 && byte < 256 && has[byte]; }
};

constexpr LetterSet MakeLetterSet(const char* utf8) {
    LetterSet set{};
    int at = 0;
    while (utf8[at] != '\0') {
        const unsigned char byte = NextByte(utf8, &at);
        if (byte != ' ') set.has[byte] = true;
    }
    return set;
}

}  // namespace cp1252
