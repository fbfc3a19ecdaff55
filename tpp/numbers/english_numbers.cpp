#include "tpp/numbers/english_numbers.h"

#include <cstring>

#include "runtime/text.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

namespace {

constexpr int kGroupDigits = 3;
constexpr int kMaxGroups = kEnglishMaxDigits / kGroupDigits;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Words gathered before they go into the caller's work text, so that a text which
// cannot take them all stays unchanged. Fifteen digits spell fewer than 200 bytes.
struct WordBuffer {
    char text[kWorkTextSize] = "";
    size_t length = 0;
    void Add(const char* word) {
        const size_t n = std::strlen(word);
        if (length + n + 2 > sizeof text) return;
        if (length > 0) text[length++] = ' ';
        std::memcpy(text + length, word, n);
        length += n;
        text[length] = '\0';
    }
};

// Appends the gathered words to the work text, after a blank when the text holds
// something that does not end in one.
int Commit(char* work, const WordBuffer& words) {
    if (words.length == 0) return kEnglishWritten;
    const size_t have = std::strlen(work);
    const bool blank = have > 0 && work[have - 1] != ' ';
    if (have + (blank ? 1 : 0) + words.length > static_cast<size_t>(kWorkTextSize - 1)) return kEnglishNoRoom;
    char* p = work + have;
    if (blank) *p++ = ' ';
    std::memcpy(p, words.text, words.length + 1);
    return kEnglishWritten;
}

// The words of a value 0-999; with `ordinal` its last word takes the ordinal form
// (and 0 is "zeroth"), otherwise 0 writes nothing.
void AddGroup(WordBuffer& words, int value, bool ordinal) {
    const int hundreds = value / 100;
    const int rest = value % 100;
    if (hundreds > 0) {
        words.Add(EnglishUnitWords[hundreds]);
        words.Add(ordinal && rest == 0 ? kEnglishOrdinalHundredWord : kEnglishHundredWord);
    }
    if (rest == 0) {
        if (hundreds == 0 && ordinal) words.Add(EnglishOrdinalUnitWords[0]);
        return;
    }
    if (rest < 10) {
        words.Add(ordinal ? EnglishOrdinalUnitWords[rest] : EnglishUnitWords[rest]);
    } else if (rest < 20) {
        words.Add(ordinal ? EnglishOrdinalTeenWords[rest - 10] : EnglishTeenWords[rest - 10]);
    } else {
        const int tens = rest / 10;
        const int units = rest % 10;
        if (units == 0) {
            words.Add(ordinal ? EnglishOrdinalTensWords[tens - 2] : EnglishTensWords[tens - 2]);
        } else {
            words.Add(EnglishTensWords[tens - 2]);
            words.Add(ordinal ? EnglishOrdinalUnitWords[units] : EnglishUnitWords[units]);
        }
    }
}

// The value of a group text of one to three digits, or -1.
int GroupValue(const char* group) {
    if (!group) return -1;
    const size_t n = std::strlen(group);
    if (n == 0 || n > static_cast<size_t>(kGroupDigits)) return -1;
    int value = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!IsDigit(group[i])) return -1;
        value = value * 10 + (group[i] - '0');
    }
    return value;
}

// The digits of the text cut into groups of three from the right: the groups'
// values from the left and their count. At most kMaxGroups groups.
struct DigitGroups {
    int values[kMaxGroups] = {};
    int count = 0;
    bool allZero = true;
};

DigitGroups GroupsOf(const char* digits, int digitCount) {
    DigitGroups groups;
    groups.count = (digitCount + kGroupDigits - 1) / kGroupDigits;
    // The first group takes the digits that do not fill a whole group.
    int inFirst = digitCount - (groups.count - 1) * kGroupDigits;
    int group = 0;
    int taken = 0;
    for (const char* p = digits; *p; ++p) {
        if (!IsDigit(*p)) continue;
        groups.values[group] = groups.values[group] * 10 + (*p - '0');
        if (*p != '0') groups.allZero = false;
        if (++taken == inFirst) {
            ++group;
            taken = 0;
            inFirst = kGroupDigits;
        }
    }
    return groups;
}

int CountDigits(const char* text) {
    int n = 0;
    for (const char* p = text; *p; ++p)
        if (IsDigit(*p)) ++n;
    return n;
}

// The next word of the text after one optional blank or no-break space: it ends at
// whitespace, at one of the punctuation bytes that close a word, at an in-band pair
// 0x9D 0x8F / 0x9D 0x8D or at the end; a final '.' is not part of it. Gives the
// word's first byte and its length.
const char* NextEnglishContextWord(const char* text, size_t* length) {
    const char* p = text;
    if (*p == ' ' || static_cast<unsigned char>(*p) == 0xA0) ++p;
    const char* end = p;
    while (*end) {
        const unsigned char c = static_cast<unsigned char>(*end);
        if (IsTextStageWhitespace(*end) || std::strchr("?!:;\",`'()[]{}<>", c)) break;
        if (c == 0x9D && (static_cast<unsigned char>(end[1]) == 0x8F || static_cast<unsigned char>(end[1]) == 0x8D))
            break;
        ++end;
    }
    if (end > p && end[-1] == '.') --end;
    *length = static_cast<size_t>(end - p);
    return p;
}

bool NextWordIs(const char* text, const char* word, const char** start, size_t* length) {
    if (!text) return false;
    const size_t n = std::strlen(word);
    *start = NextEnglishContextWord(text, length);
    return *length == n && Str_NCaseCmp(*start, word, n) == 0;
}

const TppToken* LastToken(const TPP* tpp) {
    if (!tpp || !tpp->tokens || tpp->tokenCount <= 0 || tpp->tokenCount > kTppTokenCapacity) return nullptr;
    return &tpp->tokens[tpp->tokenCount - 1];
}

// The suffix an English ordinal of these digits takes.
const char* ExpectedSuffix(const char* digits, size_t n) {
    const char last = digits[n - 1];
    if (n >= 2 && digits[n - 2] == '1') return "th";
    switch (last) {
        case '1': return "st";
        case '2': return "nd";
        case '3': return "rd";
        default: return "th";
    }
}

}  // namespace

int EnglishHundredsToWords(char* work, const char* group) {
    const int value = GroupValue(group);
    if (!work || value < 0) return kEnglishRefused;
    WordBuffer words;
    AddGroup(words, value, false);
    return Commit(work, words);
}

int EnglishOrdinalHundredsToWords(char* work, const char* group) {
    const int value = GroupValue(group);
    if (!work || value < 0) return kEnglishRefused;
    WordBuffer words;
    AddGroup(words, value, true);
    return Commit(work, words);
}

int EnglishNumberToWords(char* work, const char* digits) {
    if (!work || !digits || !digits[0] || std::strchr(digits, '.')) return kEnglishRefused;
    if (std::strlen(digits) > static_cast<size_t>(kEnglishMaxDigits)) return kEnglishRefused;
    const int digitCount = CountDigits(digits);
    if (digitCount == 0) return kEnglishRefused;
    const DigitGroups groups = GroupsOf(digits, digitCount);
    WordBuffer words;
    if (groups.allZero) {
        words.Add(EnglishUnitWords[0]);
        return Commit(work, words);
    }
    for (int g = 0; g < groups.count; ++g) {
        if (groups.values[g] == 0) continue;
        AddGroup(words, groups.values[g], false);
        const int scale = groups.count - 1 - g;
        if (scale > 0) words.Add(EnglishScaleWords[scale - 1]);
    }
    return Commit(work, words);
}

int EnglishOrdinalToWords(char* work, const char* digits) {
    if (!work || !digits || std::strchr(digits, '.')) return kEnglishRefused;
    const int digitCount = CountDigits(digits);
    if (digitCount > kEnglishMaxDigits) return kEnglishRefused;
    if (digitCount == 0) return kEnglishWritten;
    const DigitGroups groups = GroupsOf(digits, digitCount);
    WordBuffer words;
    if (groups.allZero) {
        AddGroup(words, 0, true);
        return Commit(work, words);
    }
    // The last group that is not 000 ends the number: its own last word, or its
    // scale word when it has one, takes the ordinal form.
    int lastGroup = groups.count - 1;
    while (groups.values[lastGroup] == 0) --lastGroup;
    for (int g = 0; g <= lastGroup; ++g) {
        if (groups.values[g] == 0) continue;
        const int scale = groups.count - 1 - g;
        const bool ends = g == lastGroup;
        AddGroup(words, groups.values[g], ends && scale == 0);
        if (scale > 0) words.Add(ends ? EnglishOrdinalScaleWords[scale - 1] : EnglishScaleWords[scale - 1]);
    }
    return Commit(work, words);
}

int NormEnglishOrdinalContext(const char* span, const char*, int32_t* extra, const char* following, TPP* tpp) {
    if (extra) *extra = 0;
    if (!span) return 0;
    const size_t n = std::strlen(span);
    if (n != 3 && n != 4) return 0;
    if (std::strcmp(span, "20th") == 0) {
        const char* word = nullptr;
        size_t length = 0;
        if (NextWordIs(following, "Century", &word, &length)) return 1;
    }
    const size_t digitCount = n - 2;
    if (span[0] == '0') return 0;
    for (size_t i = 0; i < digitCount; ++i)
        if (!IsDigit(span[i])) return 0;
    if (Str_CaseCmp(span + digitCount, ExpectedSuffix(span, digitCount)) != 0) return 0;
    const TppToken* last = LastToken(tpp);
    return last && last->boundary == kTokenBoundaryNone && Str_CaseCmp(last->text, "the") == 0 ? 1 : 0;
}

int NormSevenElevenContext(const char* span, char* extraText, int32_t* extra, const char* following, TPP* tpp) {
    if (extraText) extraText[0] = '\0';
    if (extra) *extra = 0;
    if (!span || span[0] < '1' || span[0] > '9' || span[1] != '\0') return 0;
    const char* word = nullptr;
    size_t length = 0;
    if (span[0] == '7' && NextWordIs(following, "-eleven", &word, &length)) {
        // The bytes up to the end of the word, as written (an optional blank before
        // it included).
        const size_t taken = static_cast<size_t>(word - following) + length;
        if (extraText && taken < static_cast<size_t>(kEnglishExtraTextSize)) {
            std::memcpy(extraText, following, taken);
            extraText[taken] = '\0';
            if (extra) *extra = static_cast<int32_t>(taken);
            return 1;
        }
        return 0;
    }
    const TppToken* last = LastToken(tpp);
    if (!last) return 0;
    return std::strcmp(last->text, "O") == 0 || std::strcmp(last->text, "CO") == 0 ? 1 : 0;
}

int32_t ReadEnglishOrdinal(TPP* tpp, TokenSpan* span, const char* text, int32_t offset) {
    if (!tpp || !span || !text) return 0;
    const int32_t length = MatchTokenPattern(span, text, offset, EnglishOrdinalPatternList, kPatternOrdinal);
    if (length <= 0) return 0;
    const char* following = text + length;
    char work[kWorkTextSize] = "";
    char extraText[kEnglishExtraTextSize] = "";
    int32_t extra = 0;
    int written = kEnglishRefused;
    if (NormEnglishOrdinalContext(span->text, nullptr, &extra, following, tpp) == 1) {
        written = EnglishOrdinalToWords(work, span->text);
    } else if (NormSevenElevenContext(span->text, extraText, &extra, following, tpp) == 1) {
        written = EnglishNumberToWords(work, span->text);
    }
    if (written != kEnglishWritten) return 0;
    if (extra > 0) {
        // The extra word joins the number's last word: seven-eleven.
        TrimBlanks(work);
        const size_t have = std::strlen(work);
        const size_t add = std::strlen(extraText);
        if (have + add > static_cast<size_t>(kWorkTextSize - 1)) return 0;
        std::memcpy(work + have, extraText, add + 1);
    }
    const int32_t before = tpp->tokenCount;
    const int32_t consumed = length + extra;
    if (AppendTokens(tpp, work, offset, offset + consumed, kTokenClassEnglishOrdinal) != kAppendOk) {
        // The caller reads the text again its own way from the list as it was.
        tpp->tokenCount = before;
        return 0;
    }
    return consumed;
}
