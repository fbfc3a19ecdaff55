// What every tag handler of the markup pass works with: the arguments of one
// handler call gathered in one record, their check, the attribute-pattern test, the
// closing-tag test and the marker pairs that open and close an element's span in
// the prepared text.
#pragma once
#include <cstdint>

#include "engine/records.h"
#include "markup/regex/attribute_patterns.h"
#include "markup/tag_table.h"

namespace markup_tags {

inline constexpr unsigned char kOpenPair[] = {0x8D, 0x8F};
inline constexpr unsigned char kClosePair[] = {0x9D, 0x8F};

// One handler call: the arguments every handler passes around.
struct TagCall {
    const char* text;
    int32_t* position;
    char* output;
    int32_t* outputPosition;
    int32_t filling;
    const MarkupTagRow* row;
    TIB_variable* channel;
};

inline bool Usable(const TagCall& call) {
    return call.text != nullptr && call.position != nullptr && call.outputPosition != nullptr &&
           call.row != nullptr && call.channel != nullptr && *call.position >= 0;
}

// Whether the tag body passes the attribute pattern of the common data.
inline bool Passes(int32_t pattern, const char* body) {
    return AttributePatternPasses(CommonTIB != nullptr ? CommonTIB->attributePatterns : nullptr, pattern, body);
}

inline bool IsClosingTag(const TagCall& call) {
    return call.text[*call.position] == '<' && call.text[*call.position + 1] == '/';
}

}  // namespace markup_tags
