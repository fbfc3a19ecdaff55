#include "analysis/word_list.h"

#include <cstring>

#include "runtime/memory.h"
#include "runtime/text.h"
#include "runtime/wrapped_file.h"

WordList* WabWordList = nullptr;

namespace {

bool LineEnd(char c) { return c == '\n' || c == '\r'; }
// Bytes skipped before an item (line ends are handled as line ends).
bool LeadingBlank(char c) { return c == '\t' || c == '\v' || c == '\f' || c == ' '; }
bool TrailingBlank(char c) { return c == '\t' || c == ' '; }

// Past the line end at p: CR LF counts as one end.
char* SkipLineEnd(char* p) {
    if (*p == '\r' && p[1] == '\n') return p + 2;
    return p + 1;
}

// Lines of the text as the items see them: LF, CR and CR LF each end a line, and a
// last line without an end counts too.
int CountItemLines(char* text) {
    int lines = 0;
    for (char* p = text; *p;) {
        while (*p && !LineEnd(*p)) ++p;
        ++lines;
        if (*p) p = SkipLineEnd(p);
    }
    return lines;
}

// Cuts the items out of the text in place; false at an empty or blank line or a '|'.
bool CutItems(char* text, char** keys, int count) {
    char* p = text;
    for (int i = 0; i < count; ++i) {
        while (LeadingBlank(*p)) ++p;
        char* start = p;
        while (*p && !LineEnd(*p)) {
            if (*p == '|') return false;
            ++p;
        }
        char* end = p;
        while (end > start && TrailingBlank(end[-1])) --end;
        if (end == start) return false;
        char* next = *p ? SkipLineEnd(p) : p;
        *end = 0;
        keys[i] = start;
        p = next;
    }
    return true;
}

void Release(WordList* list) {
    if (!list) return;
    Mem_Free(list->keys);
    Mem_Free(list->values);
    Mem_Free(list->text);
    Mem_Free(list);
}

}  // namespace

int CountLines(const char* text) {
    if (!text || !*text) return 0;
    int lines = 0;
    const char* p = text;
    for (; *p; ++p)
        if (*p == '\n') ++lines;
    if (p[-1] != '\n') ++lines;
    return lines;
}

WordList* LoadWordListFile(const char* folder, const char* name, int mode, int compareMode) {
    if (!folder || !name || mode != kWordListByLine) return nullptr;
    char path[1024];
    if (!Str_Format(path, sizeof path, "%s/%s", folder, name)) return nullptr;
    int length = 0;
    char* image = LoadWrappedDBFile(path, &length, 1);
    if (!image) return nullptr;
    image[length] = 0;
    // The list is the text up to its first zero byte; anything but zeros after it
    // would be items lost without notice.
    const size_t textLength = std::strlen(image);
    for (size_t i = textLength; i < static_cast<size_t>(length); ++i) {
        if (image[i] != 0) {
            Mem_Free(image);
            return nullptr;
        }
    }
    const int count = CountItemLines(image);
    if (count == 0) {
        Mem_Free(image);
        return nullptr;
    }
    auto* list = static_cast<WordList*>(Mem_Calloc(1, sizeof(WordList)));
    list->text = image;
    list->keys = static_cast<char**>(Mem_Calloc(static_cast<size_t>(count), sizeof(char*)));
    list->values = static_cast<char**>(Mem_Calloc(static_cast<size_t>(count), sizeof(char*)));
    if (!CutItems(image, list->keys, count)) {
        Release(list);
        return nullptr;
    }
    std::memcpy(list->values, list->keys, static_cast<size_t>(count) * sizeof(char*));
    list->count = count;
    list->compareMode = compareMode;
    return list;
}

void FreeWordList(WordList* list) { Release(list); }

int SearchWordList(const WordList* list, const char* word) {
    if (!list || list->count <= 0 || !word) return -1;
    int lo = 0;
    int hi = list->count - 1;
    while (lo <= hi) {
        const int probe = (lo + hi) / 2;
        const char* key = list->keys[probe];
        const int c = list->compareMode == kCompareIgnoreCase ? Str_CaseCmp(key, word) : std::strcmp(key, word);
        if (c == 0) return probe;
        if (c < 0)
            lo = probe + 1;
        else
            hi = probe - 1;
    }
    return -1;
}
