// Text of any bytes through the markup tag parser, the tag-body step and the
// attribute readers.
//   byte 0: bits 0-1 the delimiter set of the attribute readers (A, W, S, E);
//           bits 2-7 the size (0-63) of a small out buffer for the value reader
//   then:   the text, a zero byte, and an attribute name
// At every position of the text the real table rejects (its handlers are not built
// yet) and leaves both positions alone; a copy of the table with a checking handler
// is handed the row with the longest matching prefix, whose body is the text up to
// the first end string, under 1536 bytes. Found names are whole words outside
// quoted values, as a plain reference split finds them; values fit their buffers.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_harness.h"
#include "markup/tag_parser.h"
#include "markup/tag_table.h"
#include "runtime/text.h"

namespace qxfuzz {

namespace {

constexpr size_t kMaxBody = kTagBodyCapacity - 1;

// What the checking handler found wrong, and what it consumed last.
bool g_handlerFault = false;
int32_t g_lastTagLength = 0;

bool BodyIsRight(const char* text, int32_t position, const MarkupTagRow* row, const MarkupTagBody& body, int32_t read) {
    const char* start = text + position + row->prefixLength;
    const std::string end(row->endString);
    // The reference: the first end string within the reach of the largest body.
    const std::string window(start, strnlen(start, kMaxBody + end.size()));
    const size_t at = window.find(end);
    const bool expected = at != std::string::npos && at <= kMaxBody;
    if (read != (expected ? 1 : 0)) return false;
    if (!read) return true;
    return body.length == static_cast<int32_t>(at) && std::memcmp(body.text, start, at) == 0 &&
           body.text[at] == '\0' && body.tagLength == row->prefixLength + body.length + row->endLength;
}

int32_t CheckingHandler(const char* text, int32_t* position, char*, int32_t* outputPosition, int32_t,
                        const MarkupTagRow* row, TIB_variable*) {
    MarkupTagBody body;
    const int32_t read = ReadMarkupTagBody(text, *position, row, &body);
    if (!BodyIsRight(text, *position, row, body, read)) g_handlerFault = true;
    if (!read) return 0;
    *position += body.tagLength;
    *outputPosition += 1;
    g_lastTagLength = body.tagLength;
    return 1;
}

const std::vector<MarkupTagRow>& CheckingTable() {
    static const std::vector<MarkupTagRow> rows = [] {
        std::vector<MarkupTagRow> copy(MarkupTagTable, MarkupTagTable + kMarkupTagRowCount + 1);
        for (int i = 0; i < kMarkupTagRowCount; ++i) copy[i].handler = CheckingHandler;
        return copy;
    }();
    return rows;
}

// The row that should get the tag at text + position: the first of the longest
// matching prefixes; -1 for none.
int ExpectedRow(const std::string& text, size_t position) {
    int best = -1;
    for (int i = 0; i < kMarkupTagRowCount; ++i) {
        const MarkupTagRow& row = MarkupTagTable[i];
        if (text.size() - position < static_cast<size_t>(row.prefixLength)) continue;
        bool same = true;
        for (int k = 0; k < row.prefixLength && same; ++k)
            same = FoldLower(static_cast<unsigned char>(text[position + k])) ==
                   FoldLower(static_cast<unsigned char>(row.prefix[k]));
        if (same && (best < 0 || row.prefixLength > MarkupTagTable[best].prefixLength)) best = i;
    }
    return best;
}

bool CheckParser(const std::string& text) {
    const std::vector<MarkupTagRow>& rows = CheckingTable();
    for (size_t i = 0; i < text.size(); ++i) {
        int32_t position = static_cast<int32_t>(i), outputPosition = 9;
        if (ParseMarkupTag(MarkupTagTable, text.c_str(), &position, nullptr, &outputPosition, 0, nullptr) != 0)
            return false;
        if (position != static_cast<int32_t>(i) || outputPosition != 9) return false;

        const int expected = ExpectedRow(text, i);
        int results[2];
        int32_t ends[2];
        for (int run = 0; run < 2; ++run) {
            g_handlerFault = false;
            g_lastTagLength = -1;
            position = static_cast<int32_t>(i);
            outputPosition = 9;
            results[run] = ParseMarkupTag(rows.data(), text.c_str(), &position, nullptr, &outputPosition, 1, nullptr);
            ends[run] = position;
            if (g_handlerFault) return false;
            if (expected < 0 && results[run] != 0) return false;
            if (results[run] == 1) {
                if (g_lastTagLength < MarkupTagTable[expected].prefixLength + MarkupTagTable[expected].endLength)
                    return false;
                if (position != static_cast<int32_t>(i) + g_lastTagLength || outputPosition != 10) return false;
                if (position > static_cast<int32_t>(text.size())) return false;
            } else if (position != static_cast<int32_t>(i) || outputPosition != 9) {
                return false;
            }
        }
        if (results[0] != results[1] || ends[0] != ends[1]) return false;
    }
    return true;
}

bool IsIn(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

// The reference search: words of the first 1535 bytes, the first one outside
// quotes that equals name ignoring case; -1 for none.
long ReferenceFind(const std::string& body, const std::string& name, const char* set) {
    if (name.empty()) return -1;
    const std::string head = body.substr(0, kMaxBody);
    int quotes = 0;
    for (size_t i = 0; i < head.size();) {
        if (IsIn(head[i], set)) {
            if (head[i] == '"') ++quotes;
            ++i;
            continue;
        }
        size_t j = i;
        while (j < head.size() && !IsIn(head[j], set)) ++j;
        const std::string word = head.substr(i, j - i);
        if (quotes % 2 == 0 && Str_CaseCmp(word.c_str(), name.c_str()) == 0) return static_cast<long>(i);
        for (size_t k = i; k < j; ++k)
            if (head[k] == '"') ++quotes;
        i = j;
    }
    return -1;
}

bool CheckReaders(const std::string& body, const std::string& name, const char* set, int smallSize) {
    const char* found = FindTagAttrName(body.c_str(), name.c_str(), set);
    const long offset = found == nullptr ? -1 : static_cast<long>(found - body.c_str());
    if (offset != ReferenceFind(body, name, set)) return false;

    // Out buffers of their exact size on the heap, so a write past one is caught.
    const size_t fullSize = body.size() + 1;
    std::unique_ptr<char[]> full(new char[fullSize]);
    const int32_t got = GetTagAttrValue(full.get(), static_cast<int32_t>(fullSize), body.c_str(), name.c_str(), set);
    if (got != 0 && got != 1) return false;
    if (got == 1) {
        if (offset < 0) return false;
        const size_t length = std::strlen(full.get());
        if (length == 0 || std::strchr(full.get(), '"') != nullptr) return false;
        if (body.find(full.get()) == std::string::npos) return false;
    } else if (full[0] != '\0') {
        return false;
    }
    std::unique_ptr<char[]> again(new char[fullSize]);
    if (GetTagAttrValue(again.get(), static_cast<int32_t>(fullSize), body.c_str(), name.c_str(), set) != got ||
        std::strcmp(again.get(), full.get()) != 0)
        return false;

    std::unique_ptr<char[]> small(new char[smallSize > 0 ? smallSize : 1]);
    const int32_t cut = GetTagAttrValue(small.get(), smallSize, body.c_str(), name.c_str(), set);
    const bool fits = got == 1 && std::strlen(full.get()) < static_cast<size_t>(smallSize);
    if (cut != (fits ? 1 : 0)) return false;
    return !cut || std::strcmp(small.get(), full.get()) == 0;
}

}  // namespace

bool FuzzTagParser(const uint8_t* data, size_t size) {
    if (size < 1) return true;
    const char* sets[] = {MarkupDelimitersA, MarkupDelimitersW, MarkupDelimitersS, MarkupDelimitersE};
    const char* set = sets[data[0] & 3];
    const int smallSize = data[0] >> 2;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const size_t rest = size - 1;
    const size_t textLength = strnlen(bytes, rest);
    const std::string text(bytes, textLength);
    std::string name;
    if (textLength + 1 < rest) {
        const char* after = bytes + textLength + 1;
        name.assign(after, strnlen(after, rest - textLength - 1));
    }

    if (!CheckParser(text)) return false;
    if (!CheckReaders(text, name, set, smallSize)) return false;
    for (const char* known : {"time", "level", "name", "alias", "pos", "value", "category"})
        if (!CheckReaders(text, known, MarkupDelimitersA, smallSize)) return false;
    return true;
}

}  // namespace qxfuzz
