#include "tpp/word_trim.h"

#include <cstring>

namespace {

bool IsTrailingJunk(unsigned char c) {
    switch (c) {
        case '\t': case '\n': case '\r': case ' ': case '!': case ',': case '.': case ';': case '?':
        case 0x8D: case 0x8F: case 0x9D:
            return true;
        default:
            return false;
    }
}

}  // namespace

void NormTrimWordAfterDash(char* word) {
    if (!word) return;
    if (char* dash = std::strchr(word, '-')) std::memmove(word, dash + 1, std::strlen(dash + 1) + 1);
    size_t n = std::strlen(word);
    while (n > 0 && IsTrailingJunk(static_cast<unsigned char>(word[n - 1]))) word[--n] = '\0';
}
