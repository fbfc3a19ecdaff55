// Fuzzed patterns compiled and matched against fuzzed texts, and the attribute
// patterns and the attribute readers run on fuzzed tag bodies.
#include <cstring>
#include <string>

#include "fuzz/fuzz_harness.h"
#include "markup/regex/attribute_patterns.h"
#include "markup/regex/regex_engine.h"
#include "markup/tag_parser.h"
#include "markup/tag_table.h"
#include "regex_support.h"

namespace qxfuzz {

namespace {

// A match of one entry: inside the budget, the same answer twice, and the answer
// of the plain recursive matcher whenever that one stays inside the budget.
bool MatchHolds(const RegexList* list, int32_t index, const char* text, int32_t* result = nullptr) {
    RegexMatchReport first{}, second{};
    const int32_t a = MatchRegexInListReport(text, list, index, &first);
    const int32_t b = MatchRegexInListReport(text, list, index, &second);
    if (result) *result = a;
    if (a != b || first.steps != second.steps || first.exhausted != second.exhausted) return false;
    if (first.steps < 0 || first.steps > kRegexStepBudget) return false;
    if (a == kRegexEmptyText) return !text[0];
    if (a == kRegexNotCompiled) return list->programs[index] == nullptr;
    if (a != 0 && a != 1) return false;
    if (first.exhausted && a != 0) return false;
    const qxtest::PlainResult plain = qxtest::PlainMatchProgram(list->programs[index], text);
    return plain.exhausted || (!first.exhausted && plain.result == a);
}

}  // namespace

// Input: a mode byte (bit 0: repeat the text to beyond the longest tag body), the
// pattern up to the first zero byte, then the text.
bool FuzzRegex(const uint8_t* data, size_t size) {
    if (size == 0) return true;
    const char* rest = reinterpret_cast<const char*>(data + 1);
    const size_t restSize = size - 1;
    const size_t patternLength = strnlen(rest, restSize);
    const std::string pattern(rest, patternLength);
    std::string text;
    if (patternLength + 1 < restSize) {
        const char* t = rest + patternLength + 1;
        text.assign(t, strnlen(t, restSize - patternLength - 1));
    }
    if ((data[0] & 1) && !text.empty()) {
        const std::string unit = text;
        while (text.size() < 1600) text += unit;
    }

    const char* patterns[] = {pattern.c_str(), ""};
    RegexList* list = CompileRegexList(patterns);
    bool ok = true;
    if (pattern.empty()) {
        ok = list == nullptr;
    } else if (!list || list->count != 1) {
        ok = false;
    } else {
        if (list->programs[0] && !qxtest::ProgramIsWellFormed(list->programs[0])) ok = false;
        if (ok) ok = MatchHolds(list, 0, text.c_str()) && MatchHolds(list, 0, pattern.c_str());
    }
    FreeRegexList(list);
    if (!ok) return false;

    // The attribute patterns on the text as a tag body (at most 1535 bytes).
    static RegexList* const attributes = CompileRegexList(MarkupAttributePatterns);
    if (!attributes || attributes->count != kMarkupAttributePatternCount) return false;
    const std::string body = text.substr(0, 1535);
    for (int32_t i = 0; i < attributes->count; ++i) {
        int32_t result = 0;
        if (!attributes->programs[i] || !MatchHolds(attributes, i, body.c_str(), &result)) return false;
        const bool passes = AttributePatternPasses(attributes, i, body.c_str());
        const bool matched = body.empty() ? MatchRegexProgram(attributes->programs[i], "", nullptr) == 1 : result == 1;
        if (passes != matched) return false;
    }

    // The attribute readers on the same body: a name found lies inside the body, a
    // value read fits its exact-size buffer, is a piece of the body, and reads the
    // same twice.
    for (const char* name : {"level", "time", "name", "alias", "pos", "interpret-as", "format", "ph"}) {
        const char* at = FindTagAttrName(body.c_str(), name, MarkupDelimitersA);
        if (at && (at < body.c_str() || at >= body.c_str() + body.size())) return false;
        std::string value(body.size() + 1, '\x7F'), again(body.size() + 1, '\x7F');
        const int32_t size = static_cast<int32_t>(value.size());
        const int32_t got = GetTagAttrValue(&value[0], size, body.c_str(), name, MarkupDelimitersA);
        const int32_t twice = GetTagAttrValue(&again[0], size, body.c_str(), name, MarkupDelimitersA);
        if (got != twice || (got != 0 && got != 1)) return false;
        if (got == 1) {
            const size_t length = std::strlen(value.c_str());
            if (length == 0 || length >= value.size() || value != again) return false;
            if (body.find(value.c_str()) == std::string::npos) return false;
        }
    }
    return true;
}

}  // namespace qxfuzz
