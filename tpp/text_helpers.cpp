#include "tpp/text_helpers.h"

#include <cstring>

#include "runtime/text.h"

namespace {

bool IsDigit(char c) { return (CharClassOf(static_cast<unsigned char>(c)) & kClassDigit) != 0; }

// Whitespace of the text stage: TAB, LF, CR, blank and 0xA0.
bool IsStageSpace(char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || static_cast<unsigned char>(c) == 0xA0;
}

// The grouped-number test over exactly length bytes.
int GroupedNumberOver(const char* text, int length) {
    if (length <= 0) return 0;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (IsDigit(c)) continue;
        const bool digitAfter = i + 1 < length && IsDigit(text[i + 1]);
        const bool digitBefore = i > 0 && IsDigit(text[i - 1]);
        if (c == ',') {
            if (digitBefore && digitAfter) continue;
            return 0;
        }
        if (c == ' ' || c == '.') {
            if (i + 1 < length && digitAfter && (i == 0 || digitBefore)) continue;
            return 0;
        }
        return 0;
    }
    return 1;
}

}  // namespace

int IsGroupedNumber(const char* text) {
    if (!text) return 0;
    return GroupedNumberOver(text, static_cast<int>(std::strlen(text)));
}

int IsGroupedNumberPrefix(const char* text, int n) {
    if (!text || !*text) return 0;
    if (n <= 0) return 1;
    if (static_cast<int>(strnlen(text, n)) < n) return 0;
    return GroupedNumberOver(text, n);
}

int IsNumberSeparatorNumber(const char* text, char separator, const char* following) {
    if (!text || !following || separator == '\0') return 0;
    if (*text == '-') ++text;
    const char* at = std::strchr(text, separator);
    if (!at) return 0;
    int end = static_cast<int>(at - text);
    while (end > 0 && IsStageSpace(text[end - 1])) --end;
    if (at - text - end > 1) return 0;
    if (!GroupedNumberOver(text, end)) return 0;
    if (*following == '-') ++following;
    return IsDigit(*following) ? 1 : 0;
}
