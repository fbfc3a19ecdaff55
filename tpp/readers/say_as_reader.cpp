#include "tpp/readers/say_as_reader.h"

#include <cstring>

#include "markup/sayas/say_as_block.h"
#include "tpp/readers/say_as_expand.h"
#include "tpp/string_table.h"
#include "tpp/text_helpers.h"
#include "tpp/tpp_record.h"

namespace {

constexpr int32_t kStop = 0;
constexpr int32_t kNotABlock = -1;
constexpr int32_t kClosingLength = 9;
static_assert(sizeof("</say-as>") - 1 == kClosingLength, "the closing has nine bytes");
static_assert(kSayAsBodyMax == kWorkTextSize - 1, "a body fits a work text");

bool ClosingAt(const char* p) { return std::strncmp(p, kSayAsClosing, kClosingLength) == 0; }

// Reads the pause field that starts at text[at] (its opening 0x0F): the digits up
// to the next 0x0F or the closing, saturated at the largest pause. Sets *bodyStart
// behind the field (a second 0x0F included). -1 when the text ends first or the
// field runs past the longest body.
int32_t ReadPauseField(const char* text, int32_t at, int32_t* bodyStart) {
    int32_t value = 0;
    bool digits = true;
    int32_t i = at + 1;
    for (;; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\0' || i - at > kSayAsBodyMax) return -1;
        if (c == kSayAsPauseBracket || ClosingAt(text + i)) break;
        // The value is the run of digits at the start of the field.
        if (digits && c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            if (value > kSayAsMaxPause) value = kSayAsMaxPause;
        } else {
            digits = false;
        }
    }
    *bodyStart = static_cast<unsigned char>(text[i]) == kSayAsPauseBracket ? i + 1 : i;
    return value;
}

}  // namespace

int32_t ReadSayAsBlock(TPP* tpp, TokenSpan* span, const char* text, int32_t offset) {
    // Every type string starts with '<': most positions are passed over at once.
    if (!tpp || !span || !text || text[0] != '<') return kNotABlock;
    const int type = SearchPrefixTable(SayAsTypeStrings, text, kSayAsTypeCount, kStringTableIgnoreCase);
    if (type < 0) return kNotABlock;
    const int32_t header = static_cast<int32_t>(std::strlen(SayAsTypeStrings[type]));

    int32_t pause = kNoPause;
    int32_t bodyStart = header;
    if (static_cast<unsigned char>(text[header]) == kSayAsPauseBracket) {
        pause = ReadPauseField(text, header, &bodyStart);
        if (pause < 0) return kNotABlock;
    }
    int32_t bodyLength = 0;
    while (!ClosingAt(text + bodyStart + bodyLength)) {
        if (text[bodyStart + bodyLength] == '\0' || bodyLength == kSayAsBodyMax) return kNotABlock;
        ++bodyLength;
    }
    const int32_t blockLength = bodyStart + bodyLength + kClosingLength;
    if (bodyLength == 0) return blockLength;

    char body[kWorkTextSize];
    std::memcpy(body, text + bodyStart, static_cast<size_t>(bodyLength));
    body[bodyLength] = '\0';

    const int32_t before = tpp->tokenCount;
    const int16_t overflowBefore = tpp->tokenOverflow;
    const int32_t r = SayAsExpandHandlers[type](tpp, span, body, offset + bodyStart);
    if (r < 0) {
        tpp->tokenCount = before;
        return kNotABlock;
    }
    if (r == kStop) {
        // Read again by the next call, a block would find the same empty list: it
        // is read as ordinary text instead.
        if (before == 0) {
            tpp->tokenCount = 0;
            tpp->tokenOverflow = overflowBefore;
            return kNotABlock;
        }
        return kStop;
    }
    if (tpp->tokenCount > before) tpp->tokens[tpp->tokenCount - 1].pause = pause;
    return blockLength;
}
