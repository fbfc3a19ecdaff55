// The patterns that check the attribute text of the markup tags, and the check
// the tag handlers make with them.
#pragma once
#include <cstdint>

struct RegexList;

// The 26 patterns, numbered 0 to 25, ended by an empty string. "^...$" patterns
// require the body to be that attribute alone; the others find the attribute
// anywhere in the body. Where a pattern allows white space it lists the six bytes
// blank, FF, LF, CR, TAB and VT as raw bytes.
extern const char* const MarkupAttributePatterns[];
constexpr int32_t kMarkupAttributePatternCount = 26;

// The numbers by which the handlers name the patterns.
enum MarkupAttributePattern : int32_t {
    kPatternBlankBody = 0,
    kPatternBreakLevel = 3,
    kPatternMarkName = 4,
    kPatternPartOfSpeech = 5,
    kPatternPauseTime = 6,
    kPatternPhonemeString = 7,
    kPatternPhonemeAlphabet = 8,
    kPatternPhonemeLanguage = 9,
    kPatternProsodyValue = 13,
    kPatternSayAsKind = 14,
    kPatternSayAsFormat = 15,
    kPatternSayAsDetail = 16,
    kPatternSayAsPauseTime = 17,
    kPatternSubAlias = 18,
    kPatternSubPartOfSpeech = 19,
    kPatternShortValue = 20,
    kPatternShortBreakLevel = 21,
    kPatternSayAsSub = 22,
    kPatternEmotionCategory = 24,
    kPatternEmotionLevel = 25,
};

// Whether a tag body passes pattern number index of the compiled list: only a
// match (result 1) passes. An empty body passes the patterns that match the empty
// text (of the 26, only the blank-body pattern). A null list, an index outside
// the list or a pattern that did not compile fails, so the tag stays text rather
// than being taken unchecked.
bool AttributePatternPasses(const RegexList* list, int32_t index, const char* body);
