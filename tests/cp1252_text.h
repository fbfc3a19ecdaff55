// Test texts written as they read: a UTF-8 literal becomes the engine's
// Windows-1252 bytes. Kept apart from the engine's own compile-time conversion, so a
// fault there cannot hide in the tests' inputs.
#pragma once
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace qxtest {

inline std::string Cp1252(const char* utf8) {
    // The few characters of 0x80-0x9F the tests use.
    struct High {
        uint32_t code;
        unsigned char byte;
    };
    static const High kHigh[] = {{0x0152, 0x8C}, {0x0153, 0x9C}, {0x0160, 0x8A}, {0x0161, 0x9A}, {0x017D, 0x8E},
                                 {0x017E, 0x9E}, {0x0178, 0x9F}, {0x0192, 0x83}, {0x2018, 0x91}, {0x2019, 0x92}};
    std::string out;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    while (*s) {
        uint32_t code = *s++;
        if (code >= 0xE0) {
            code = ((code & 0x0F) << 12) | ((s[0] & 0x3F) << 6) | (s[1] & 0x3F);
            s += 2;
        } else if (code >= 0xC0) {
            code = ((code & 0x1F) << 6) | (s[0] & 0x3F);
            s += 1;
        }
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            out += static_cast<char>(code);
            continue;
        }
        bool found = false;
        for (const High& h : kHigh)
            if (h.code == code) {
                out += static_cast<char>(h.byte);
                found = true;
            }
        EXPECT_TRUE(found) << "no Windows-1252 byte for U+" << std::hex << code;
    }
    return out;
}

}  // namespace qxtest
