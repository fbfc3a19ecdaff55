#include "markup/sayas/say_as_steps.h"

#include <cstring>

#include "tpp/text_helpers.h"

int SayAsPauseValid(const char* pause) {
    return !pause || SayAsPauseValue(pause) >= 0;
}

int SayAsTrimText(char* text) {
    if (!text) return 0;
    TrimBlanks(text);
    return text[0] != '\0';
}

int SayAsNumberLength(const char* text) {
    int n = 0;
    while (text && text[n] >= '0' && text[n] <= '9') ++n;
    return n;
}

int32_t SayAsWriteBlock(char* out, int32_t outSize, SayAsType type, const char* pause, const char* body,
                        size_t bodyLength) {
    if (outSize <= 0) return -1;
    return WriteSayAsBlock(out, static_cast<size_t>(outSize), type, pause, body, bodyLength) < 0 ? -1 : 1;
}

void SayAsCopyElementText(const char* text, char* out, int32_t outSize) {
    if (!out || outSize <= 0) return;
    const size_t length = text ? std::strlen(text) : 0;
    const size_t n = length < static_cast<size_t>(outSize - 1) ? length : static_cast<size_t>(outSize - 1);
    if (n) std::memmove(out, text, n);
    out[n] = '\0';
}
