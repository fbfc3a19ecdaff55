/*
 * Checks and measures every part of a block before the first byte goes out, then copies the parts
 * in order through one moving write pointer.
 */
#include "markup/sayas/say_as_block.h"

#include <cstring>
#include <string_view>

int32_t SayAsPauseValue(const char* pause) {
    int32_t value = 0;
    for (const char* p = pause; *p; ++p) {
        if (*p < '0' || *p > '9') return -1;
        value = value * 10 + (*p - '0');
        // Tested after each digit, so value is at most 65535 before the next multiplication and
        // peaks at 655359; leading zeros pass.
        if (value > kSayAsMaxPause) return -1;
    }
    return value;
}

int WriteSayAsBlock(char* out, size_t outSize, SayAsType type, const char* pause, const char* body,
                    size_t bodyLength) {
    if (!out || !body || bodyLength == 0) return -1;
    const std::string_view bodyView(body, bodyLength);
    if (bodyView.find('\0') != std::string_view::npos) return -1;
    if (bodyView.find(kSayAsClosing) != std::string_view::npos) return -1;
    const bool hasPause = pause && *pause;
    if (hasPause && SayAsPauseValue(pause) < 0) return -1;

    const char* typeString = SayAsTypeString(type);
    const size_t typeLength = std::strlen(typeString);
    // The 2 counts the brackets around the digits: "250" takes 5 bytes.
    const size_t pauseLength = hasPause ? std::strlen(pause) + 2 : 0;
    const size_t closingLength = std::strlen(kSayAsClosing);
    const size_t total = typeLength + pauseLength + bodyLength + closingLength;
    // A time block with pause "250" and body "1 N N" totals 18 + 5 + 5 + 9 = 37, so outSize must
    // be at least 38.
    if (total + 1 > outSize) return -1;

    char* w = out;
    std::memcpy(w, typeString, typeLength);
    w += typeLength;
    if (hasPause) {
        *w++ = static_cast<char>(kSayAsPauseBracket);
        std::memcpy(w, pause, pauseLength - 2);
        w += pauseLength - 2;
        *w++ = static_cast<char>(kSayAsPauseBracket);
    }
    // body must not overlap out, whose front is already overwritten here.
    std::memcpy(w, body, bodyLength);
    w += bodyLength;
    std::memcpy(w, kSayAsClosing, closingLength);
    w += closingLength;
    *w = '\0';
    return static_cast<int>(total);
}
