#include "runtime/csv_parser.h"

#include <cstdint>
#include <cstring>

#include "runtime/memory.h"
#include "runtime/text.h"
#include "runtime/tokenizer.h"

namespace {

constexpr int32_t kFieldCapacity = 100;
constexpr char kQuote = '"';
constexpr char kComma = ',';

// Blanks around fields: tab, line feed, carriage return and space only.
bool IsFieldBlank(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

char* SkipFieldBlanks(char* p) {
    while (IsFieldBlank(*p)) ++p;
    return p;
}

bool IsDelimiter(char c, const char* delimiters) { return c != '\0' && std::strchr(delimiters, c) != nullptr; }

// Quoted field starting at the byte after the opening quote: the text is moved
// left over the quotes it drops (a doubled quote stands for one) and
// zero-terminated; returns the byte after the closing quote, or the line's
// terminating zero when the quote is never closed.
char* ReadQuotedField(char* start) {
    char* read = start;
    char* write = start;
    for (;;) {
        if (*read == '\0') {
            *write = '\0';
            return read;
        }
        if (*read == kQuote) {
            if (read[1] != kQuote) {
                *write = '\0';
                return read + 1;
            }
            ++read;  // keep one of the two quotes
        }
        *write++ = *read++;
    }
}

// Whether text starts inside the size bytes at block.
bool LiesInside(const char* text, const char* block, size_t size) {
    if (block == nullptr) return false;
    const auto at = reinterpret_cast<uintptr_t>(text);
    const auto begin = reinterpret_cast<uintptr_t>(block);
    return at >= begin && at - begin < size;
}

// Splits the zero-terminated text at p into the parser's field array.
int SplitFields(CsvParser* parser, char* p) {
    for (;;) {
        if (parser->count == parser->capacity) return kCsvTooManyFields;
        p = SkipFieldBlanks(p);

        char* start;
        char* end;
        if (*p == kQuote) {
            start = p + 1;
            end = ReadQuotedField(start);
        } else {
            // Blanks before the delimiter stay part of an unquoted field.
            start = p;
            end = p;
            while (*end != '\0' && !IsDelimiter(*end, parser->delimiters)) ++end;
        }

        // Whatever byte follows the field (and its trailing blanks) ends it: the
        // delimiter, the terminator, or after a closing quote any other byte,
        // which is dropped.
        end = SkipFieldBlanks(end);
        const char stop = *end;
        *end = '\0';
        parser->fields[parser->count++] = start;

        p = stop != '\0' ? end + 1 : end;
        if (*p == '\0') return kCsvParsed;
    }
}

}  // namespace

CsvParser* CsvParser_Init() {
    auto* parser = static_cast<CsvParser*>(Mem_Calloc(1, sizeof(CsvParser)));
    parser->capacity = kFieldCapacity;
    parser->count = 0;
    parser->delimiters = Str_Dup(",");
    return parser;
}

void CsvParser_Exit(CsvParser* parser) {
    if (parser == nullptr) return;
    Mem_Free(parser->copy);
    Mem_Free(parser->kept);
    Mem_Free(parser->fields);
    Mem_Free(parser->delimiters);
    Mem_Free(parser);
}

int CsvParser_Parsing(CsvParser* parser, char* line, int mode) {
    if (parser == nullptr) return kCsvNoParser;
    if (line == nullptr) return kCsvNoLine;

    // A host may hand back a field of the previous parse, which lies in the old
    // copy (or in a block kept by an earlier in-place parse): the old blocks are
    // freed only once this parse is done. In place, the new fields lie in the
    // block that holds the line, so that block is kept until the next parse.
    char* oldCopy = parser->copy;
    const size_t oldCopySize = parser->copySize;
    char* oldKept = parser->kept;
    const size_t oldKeptSize = parser->keptSize;
    parser->kept = nullptr;
    parser->keptSize = 0;
    if (mode == 1 && LiesInside(line, oldCopy, oldCopySize)) {
        parser->kept = oldCopy;
        parser->keptSize = oldCopySize;
        oldCopy = nullptr;
    } else if (mode == 1 && LiesInside(line, oldKept, oldKeptSize)) {
        parser->kept = oldKept;
        parser->keptSize = oldKeptSize;
        oldKept = nullptr;
    }
    parser->copySize = std::strlen(line) + 1;
    parser->copy = Str_Dup(line);
    parser->line = line;
    Mem_Free(parser->fields);
    parser->count = 0;
    parser->fields = static_cast<char**>(Mem_Calloc(static_cast<size_t>(parser->capacity), sizeof(char*)));

    const int result =
        parser->fields == nullptr ? kCsvNoFieldArray : SplitFields(parser, mode == 1 ? line : parser->copy);
    Mem_Free(oldCopy);
    Mem_Free(oldKept);
    return result;
}

int CsvParser_GetNfields(const CsvParser* parser) { return parser != nullptr ? parser->count : 0; }

char* CsvParser_GetField(const CsvParser* parser, int index) {
    if (parser == nullptr || parser->fields == nullptr || index < 0 || index >= parser->count) return nullptr;
    return parser->fields[index];
}

int CsvParser_MakeCsv(char** fields, int count, char* out, int size) {
    if (out == nullptr || size < 1) return kCsvCannotWrite;
    // The last byte of out is reserved for the terminator.
    const int limit = size - 1;
    int pos = 0;
    auto put = [&](char c) {
        if (pos >= limit) return false;
        out[pos++] = c;
        return true;
    };
    auto fail = [&]() {
        out[pos] = '\0';
        return kCsvCannotWrite;
    };

    if (count > 0 && fields == nullptr) return fail();
    for (int i = 0; i < count; ++i) {
        const char* field = fields[i];
        if (field == nullptr || *field == '\0') return fail();
        if (!put(kQuote)) return fail();
        // Bytes are taken one at a time, high bytes included, so every quote is
        // doubled and Parsing reads back exactly the field written.
        for (const char* b = field; *b != '\0'; ++b) {
            if (*b == kQuote && !put(kQuote)) return fail();
            if (!put(*b)) return fail();
        }
        if (!put(kQuote)) return fail();
        if (i + 1 < count && !put(kComma)) return fail();
    }
    out[pos] = '\0';
    return kCsvWritten;
}

int CsvParser_IsCsv(const char* text, int minimum, int length) {
    if (text == nullptr || length <= 0) return 0;

    // The first line is cut out of a private, terminated copy of exactly length
    // bytes, so the caller's text is neither changed nor read beyond length, and
    // a last line without its own terminator still counts.
    char* copy = static_cast<char*>(Mem_Alloc(static_cast<size_t>(length) + 1));
    std::memcpy(copy, text, static_cast<size_t>(length));
    copy[length] = '\0';

    char* cursor = copy;
    char* firstLine = GetNextLineToken(&cursor, copy + length);
    int result = 0;
    if (firstLine != nullptr) {
        CsvParser* parser = CsvParser_Init();
        CsvParser_Parsing(parser, firstLine, 0);
        result = CsvParser_GetNfields(parser) >= minimum ? 1 : 0;
        CsvParser_Exit(parser);
    }
    Mem_Free(copy);
    return result;
}
