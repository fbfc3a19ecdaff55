#include "markup/regex_list.h"

#include "runtime/memory.h"
#include "runtime/text.h"

// PLACEHOLDER (replaced by the markup stage): the attribute patterns and the
// regular-expression engine are not built yet, so the list is empty.
const char* const MarkupAttributePatterns[] = {""};

// PLACEHOLDER (replaced by the regular-expression engine): patterns are kept but
// none is compiled, so every entry reads as a pattern that failed to compile.
RegexList* CompileRegexList(const char* const* patterns) {
    if (!patterns || !patterns[0][0]) return nullptr;
    int count = 0;
    while (patterns[count][0]) ++count;
    auto* list = static_cast<RegexList*>(Mem_Calloc(1, sizeof(RegexList)));
    list->count = count;
    list->patterns = static_cast<char**>(Mem_Calloc(count, sizeof(char*)));
    list->compiled = static_cast<CompiledRegex**>(Mem_Calloc(count, sizeof(CompiledRegex*)));
    for (int i = 0; i < count; ++i) list->patterns[i] = Str_Dup(patterns[i]);
    return list;
}

void FreeRegexList(RegexList* list) {
    if (!list) return;
    for (int i = 0; i < list->count; ++i) Mem_Free(list->patterns[i]);
    Mem_Free(list->patterns);
    Mem_Free(list->compiled);
    Mem_Free(list);
}
