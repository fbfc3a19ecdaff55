/*
 * Appends strings to a text that counts every byte but copies only those that fit, so a single
 * code path both measures and fills. Formatted pieces are rendered locally first, then appended
 * like plain strings.
 */
#include "engine/analysis_text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// The byte where the terminating zero goes: after the last character written.
int64_t TerminatorAt(const AnalysisText& t) {
    if (t.capacity > 0 && t.length > t.capacity - 1) return t.capacity - 1;
    return t.length;
}

}  // namespace

AnalysisText MakeAnalysisText(char* buffer, int64_t capacity) {
    AnalysisText t{buffer, capacity > 0 ? capacity : 0, 0};
    if (t.buffer) t.buffer[0] = '\0';
    return t;
}

int64_t AppendAnalysisText(AnalysisText* t, const char* s) {
    if (!t || !s) return 0;
    const int64_t n = static_cast<int64_t>(std::strlen(s));
    if (t->buffer) {
        int64_t room = n;
        if (t->capacity > 0) {
            // With capacity 8, length 5 and a 4-byte string, free is 2: two bytes are copied,
            // length becomes 9 and the zero goes to index 7. The next append finds free negative
            // and copies nothing.
            const int64_t free = t->capacity - 1 - t->length;
            room = free < 0 ? 0 : free < n ? free : n;
        }
        if (room > 0) std::memcpy(t->buffer + t->length, s, static_cast<size_t>(room));
    }
    t->length += n;
    if (t->buffer) t->buffer[TerminatorAt(*t)] = '\0';
    return n;
}

int64_t AppendAnalysisFormat(AnalysisText* t, const char* format, ...) {
    // The formats used here are a few numbers and separators.
    char piece[128];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(piece, sizeof piece, format, args);
    va_end(args);
    if (n < 0) return 0;
    // Counts what piece holds, so one formatted text must stay within 127 characters.
    return AppendAnalysisText(t, piece);
}

bool AnalysisTextFits(const AnalysisText& t) { return t.capacity == 0 || t.length + 1 <= t.capacity; }
