// Compiled patterns that validate markup attribute values.
#pragma once
#include <cstdint>

struct CompiledRegex;

struct RegexList {
    int32_t count;
    char** patterns;
    CompiledRegex** compiled;  // NULL entry: the pattern did not compile
};

// patterns: an array of strings ended by an empty string.
RegexList* CompileRegexList(const char* const* patterns);
void FreeRegexList(RegexList* list);

// The attribute patterns of the markup tags, ended by an empty string.
extern const char* const MarkupAttributePatterns[];
