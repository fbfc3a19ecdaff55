#include "markup/tag_parser.h"

#include <cstring>

#include "runtime/text.h"
#include "runtime/tokenizer.h"

namespace {

// The largest body a tag may have.
constexpr int32_t kMaxBodyBytes = kTagBodyCapacity - 1;

bool IsMember(char c, const char* set) {
    for (; *set != '\0'; ++set)
        if (*set == c) return true;
    return false;
}

// Copies at most kMaxBodyBytes bytes of body and a NUL into copy.
void CopyBody(char (&copy)[kTagBodyCapacity], const char* body) {
    const size_t n = strnlen(body, kMaxBodyBytes);
    std::memcpy(copy, body, n);
    copy[n] = '\0';
}

// Whether end (endLength bytes, none of them NUL) stands at at. Stops at the
// first byte that differs, so no byte after a NUL of the text is read.
bool EndStringAt(const char* at, const char* end, int32_t endLength) {
    for (int32_t i = 0; i < endLength; ++i)
        if (at[i] != end[i]) return false;
    return true;
}

}  // namespace

int32_t ParseMarkupTag(const MarkupTagRow* table, const char* text, int32_t* position, char* output,
                       int32_t* outputPosition, int32_t filling, TIB_variable* channel) {
    if (table == nullptr || text == nullptr || position == nullptr || outputPosition == nullptr) return 0;
    if (*position < 0) return 0;
    const int32_t startPosition = *position;
    const int32_t startOutput = *outputPosition;
    const char* at = text + startPosition;

    // Bytes before the NUL are counted only as far as the longest prefix tried so
    // far needs, so a long text costs no scan to its end at every position.
    int32_t available = 0;
    const MarkupTagRow* best = nullptr;
    for (const MarkupTagRow* row = table; row->prefixLength > 0; ++row) {
        while (available < row->prefixLength && at[available] != '\0') ++available;
        if (available < row->prefixLength) continue;
        if (Str_NCaseCmp(at, row->prefix, static_cast<size_t>(row->prefixLength)) != 0) continue;
        if (best == nullptr || row->prefixLength > best->prefixLength) best = row;
    }

    if (best != nullptr && best->handler != nullptr &&
        best->handler(text, position, output, outputPosition, filling, best, channel) == 1)
        return 1;
    *position = startPosition;
    *outputPosition = startOutput;
    return 0;
}

int32_t ReadMarkupTagBody(const char* text, int32_t position, const MarkupTagRow* row, MarkupTagBody* body) {
    if (text == nullptr || row == nullptr || body == nullptr || position < 0) return 0;
    if (row->prefixLength <= 0 || row->endString == nullptr || row->endLength <= 0) return 0;
    const char* tag = text + position;
    for (int32_t i = 0; i < row->prefixLength; ++i)
        if (tag[i] == '\0') return 0;

    const char* start = tag + row->prefixLength;
    for (int32_t length = 0; length <= kMaxBodyBytes; ++length) {
        if (start[length] == '\0') return 0;
        if (!EndStringAt(start + length, row->endString, row->endLength)) continue;
        std::memcpy(body->text, start, static_cast<size_t>(length));
        body->text[length] = '\0';
        body->length = length;
        body->tagLength = row->prefixLength + length + row->endLength;
        return 1;
    }
    return 0;
}

const char* FindTagAttrName(const char* body, const char* name, const char* delimiters) {
    if (body == nullptr || name == nullptr || *name == '\0') return nullptr;
    if (delimiters == nullptr) delimiters = "";
    char copy[kTagBodyCapacity];
    CopyBody(copy, body);

    // quotes counts the double quotes of body before scanned; a word that starts
    // after an odd count lies inside a quoted value.
    int32_t quotes = 0;
    const char* scanned = body;
    char* cursor = nullptr;
    for (char* word = GetNextToken(copy, delimiters, &cursor); word != nullptr;
         word = GetNextToken(nullptr, delimiters, &cursor)) {
        const char* inBody = body + (word - copy);
        for (; scanned < inBody; ++scanned)
            if (*scanned == '"') ++quotes;
        if (quotes % 2 == 0 && Str_CaseCmp(word, name) == 0) return inBody;
    }
    return nullptr;
}

int32_t GetTagAttrValue(char* out, int32_t outSize, const char* body, const char* name, const char* delimiters) {
    if (out == nullptr || outSize <= 0) return 0;
    out[0] = '\0';
    if (body == nullptr || name == nullptr || *name == '\0') return 0;
    if (delimiters == nullptr) delimiters = "";
    char copy[kTagBodyCapacity];
    CopyBody(copy, body);

    const char* found = FindTagAttrName(copy, name, delimiters);
    if (found == nullptr) return 0;
    char* cursor = nullptr;
    char* word = GetNextToken(copy + (found - copy), delimiters, &cursor);
    if (word == nullptr || Str_NCaseCmp(word, name, std::strlen(name)) != 0) return 0;
    if (*cursor == '\0') return 0;

    // Step over the delimiters between the name and its value, but not over the
    // set's last byte: for set A that is the double quote that opens the value.
    const size_t setLength = std::strlen(delimiters);
    const char last = setLength > 0 ? delimiters[setLength - 1] : '\0';
    char* p = cursor;
    while (*p != '\0' && *p != last && IsMember(*p, delimiters)) ++p;
    if (*p == '\0') return 0;

    // "" is an empty value, not the opening quote of whatever follows it.
    if (p[0] == '"' && p[1] == '"') return 0;
    char* valueCursor = nullptr;
    const char* value = GetNextToken(p, "\"", &valueCursor);
    if (value == nullptr) return 0;
    const size_t length = std::strlen(value);
    if (length >= static_cast<size_t>(outSize)) return 0;
    std::memcpy(out, value, length + 1);
    return 1;
}
