#include "runtime/tokenizer.h"

#include "runtime/text.h"

namespace {

// Bytes 0x09-0x0D and the space, looked up as unsigned values.
bool IsBlank(unsigned char c) { return (CharClassOf(c) & (kClassWhiteControl | kClassSpace)) != 0; }

bool IsDelimiter(char c, const char* delimiters) {
    for (const char* d = delimiters; *d != '\0'; ++d)
        if (*d == c) return true;
    return false;
}

bool EndsWord(unsigned char c) { return c == 0 || IsBlank(c); }
bool EndsLine(unsigned char c) { return c == 0 || c == '\n' || c == '\r'; }

// Shared scan of the word and line tokenizers. Blanks and zero bytes before the
// token are skipped (so empty lines vanish); the token runs up to the first byte
// for which endsToken holds, which becomes a zero byte. A token that is not
// closed by such a byte at or before end is not returned, so no byte after end
// is ever examined.
char* NextBoundedToken(char** cursor, const char* end, bool (*endsToken)(unsigned char)) {
    if (cursor == nullptr || end == nullptr) return nullptr;
    char* p = *cursor;
    if (p == nullptr || p > end) return nullptr;

    while (*p == '\0' || IsBlank(static_cast<unsigned char>(*p))) {
        if (p == end) return nullptr;
        ++p;
    }
    if (p == end) return nullptr;

    char* start = p;
    for (char* q = start + 1;; ++q) {
        if (endsToken(static_cast<unsigned char>(*q))) {
            *q = '\0';
            *cursor = q + 1;
            return start;
        }
        if (q == end) return nullptr;
    }
}

}  // namespace

char* GetNextToken(char* text, const char* delimiters, char** cursor) {
    if (cursor == nullptr) return nullptr;
    char* p = text != nullptr ? text : *cursor;
    if (p == nullptr) return nullptr;
    if (delimiters == nullptr) delimiters = "";

    while (*p != '\0' && IsDelimiter(*p, delimiters)) ++p;
    if (*p == '\0') {
        *cursor = p;
        return nullptr;
    }

    char* start = p;
    while (*p != '\0' && !IsDelimiter(*p, delimiters)) ++p;
    if (*p != '\0') {
        *p = '\0';
        *cursor = p + 1;
    } else {
        *cursor = p;
    }
    return start;
}

char* GetNextWordToken(char** cursor, const char* end) { return NextBoundedToken(cursor, end, EndsWord); }

char* GetNextLineToken(char** cursor, const char* end) { return NextBoundedToken(cursor, end, EndsLine); }
