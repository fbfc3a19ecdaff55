#include "markup/mark_tags.h"

#include <cstring>

#include "engine/records.h"
#include "markup/initial_text.h"
#include "markup/regex/attribute_patterns.h"
#include "markup/tag_parser.h"
#include "markup/tag_table.h"

static_assert(kMarkNameKept + 1 == sizeof(MarkRecord{}.name), "a record keeps the name and its NUL");

namespace {

bool Passes(int32_t pattern, const char* body) {
    return AttributePatternPasses(CommonTIB != nullptr ? CommonTIB->attributePatterns : nullptr, pattern, body);
}

}  // namespace

// A blank body is a mark without a name; otherwise the body must be the name
// attribute alone, with a value. Both runs advance the positions and count the mark,
// so the measuring run sizes the records; only the filling run writes the marker and
// the record, and never a record past those allocated.
int32_t Tag_Mark(const char* text, int32_t* position, char* output, int32_t* outputPosition, int32_t filling,
                 const MarkupTagRow* row, TIB_variable* channel) {
    if (text == nullptr || position == nullptr || outputPosition == nullptr || row == nullptr ||
        channel == nullptr || *position < 0)
        return 0;
    MarkupTagBody body;
    if (!ReadMarkupTagBody(text, *position, row, &body)) return 0;

    char name[kTagBodyCapacity];
    name[0] = '\0';
    uint8_t status = kMarkWithoutName;
    if (!Passes(kPatternBlankBody, body.text)) {
        if (!Passes(kPatternMarkName, body.text)) return 0;
        if (!GetTagAttrValue(name, sizeof name, body.text, "name", row->delimiters)) return 0;
        status = std::strlen(name) > static_cast<size_t>(kMarkNameKept) ? kMarkNameCut : kMarkNameComplete;
    }

    MarkList* marks = channel->markList;
    const int32_t at = *outputPosition;
    if (filling) {
        const int32_t from = *position;
        const int32_t to = from + body.tagLength - 1;
        WritePassByte(channel, output, at, static_cast<char>(0x9D), from, to);
        WritePassByte(channel, output, at + 1, static_cast<char>(0x8F), from, to);
    }
    if (marks != nullptr) {
        const bool room = marks->records != nullptr && marks->count < channel->positionMaps.markCapacity;
        if (filling && room) {
            MarkRecord& record = marks->records[marks->count];
            record.outputPosition = 0;
            record.frameOffset = 0;
            // The pair's second byte; the preparation turns it into the tag's place in
            // the caller's text once the prepared text is complete.
            record.textPosition = at + 1;
            const size_t kept = status == kMarkNameCut ? static_cast<size_t>(kMarkNameKept) : std::strlen(name);
            std::memcpy(record.name, name, kept);
            record.name[kept] = '\0';
            record.status = status;
        }
        // A filling run never counts a record it could not store, so the count
        // never reaches past the records.
        if (!filling || room) ++marks->count;
    }
    *outputPosition += 2;
    *position += body.tagLength;
    return 1;
}
