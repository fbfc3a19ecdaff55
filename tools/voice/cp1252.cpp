/*
 * Converts text between UTF-8 and Windows-1252 one character at a time. Both directions share one
 * table for the bytes 0x80 to 0x9F; the other bytes equal their code points. Going to Windows-1252
 * is strict and fails at the first bad character, while going to UTF-8 cannot fail.
 */
#include "voice/cp1252.h"

#include <cstdint>

namespace qxvoice {

namespace {

// Code points of the bytes 0x80-0x9F; 0 where the byte is undefined.
constexpr uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 0x88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 0x98
};

// Code points 0x80 to 0x9F match no table entry and are refused. The test for 0 keeps U+0000 apart
// from the undefined bytes.
bool CodePointToByte(uint32_t cp, char& out) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        out = static_cast<char>(cp);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == cp) {
            out = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

// Three bytes are enough, because the largest value passed in is 0xFFFD.
void AppendUtf8(uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

// out is cleared before utf8 is read, so the two must be different strings. The bytes C3 A9 give 3
// << 6 | 0x29 = 0xE9, which is "é" in both code sets.
bool Utf8ToCp1252(const std::string& utf8, std::string& out) {
    out.clear();
    const size_t n = utf8.size();
    for (size_t i = 0; i < n;) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra;
        uint32_t cp;
        if (lead < 0x80) {
            extra = 0;
            cp = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            cp = lead & 0x0F;
        } else {
            // Four-byte characters lie outside Windows-1252; other leads are invalid.
            return false;
        }
        // The text ends in the middle of a character.
        if (i + static_cast<size_t>(extra) >= n && extra > 0) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto t = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if ((t & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        // Overlong three-byte forms and surrogates are not valid UTF-8.
        if (extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return false;
        char byte;
        if (!CodePointToByte(cp, byte)) return false;
        out += byte;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

std::string Cp1252ToUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        uint32_t cp = b;
        if (b >= 0x80 && b <= 0x9F) {
            cp = kHighControls[b - 0x80];
            // Utf8ToCp1252 refuses U+FFFD, so such a byte does not survive a round trip.
            if (cp == 0) cp = 0xFFFD;
        }
        AppendUtf8(cp, out);
    }
    return out;
}

}  // namespace qxvoice
