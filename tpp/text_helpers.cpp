#include "tpp/text_helpers.h"

#include <cstring>
#include <initializer_list>

#include "runtime/text.h"

namespace {

uint8_t ClassOf(char c) { return CharClassOf(static_cast<unsigned char>(c)); }
bool IsDigit(char c) { return (ClassOf(c) & kClassDigit) != 0; }
bool IsUpper(char c) { return (ClassOf(c) & kClassUpper) != 0; }
bool IsLower(char c) { return (ClassOf(c) & kClassLower) != 0; }
bool IsLetter(char c) { return (ClassOf(c) & (kClassUpper | kClassLower)) != 0; }
bool IsEmpty(const char* text) { return !text || !*text; }

// The grouped-number test over exactly length bytes.
int GroupedNumberOver(const char* text, int length) {
    if (length <= 0) return 0;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (IsDigit(c)) continue;
        const bool digitAfter = i + 1 < length && IsDigit(text[i + 1]);
        const bool digitBefore = i > 0 && IsDigit(text[i - 1]);
        if (c == ',') {
            if (digitBefore && digitAfter) continue;
            return 0;
        }
        if (c == ' ' || c == '.') {
            if (digitAfter && (i == 0 || digitBefore)) continue;
            return 0;
        }
        return 0;
    }
    return 1;
}

// The bytes that a uniform-case word may hold besides its letters.
bool IsWordJoiner(char c) { return c == '.' || c == '-' || c == '_' || c == '&' || c == '\''; }

bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The fixed words of the name shapes: the surname after "Du"/"du" (the capital
// stands at position 2), the surname with a capital after its second letter and the
// given name, both of which start with "D".
constexpr const char* kDuSurname = "Barry";
constexpr const char* kDSurname = "DiCaprio";
constexpr const char* kDGivenName = "Davi";

// The word starts with the name, its first letter compared in either case.
bool StartsWithNameAnyFirstCase(const char* word, const char* name) {
    return FoldLower(static_cast<unsigned char>(word[0])) == FoldLower(static_cast<unsigned char>(name[0])) &&
           StartsWith(word + 1, name + 1);
}

// One decade of a Roman numeral (I V X, X L C or C D M): empty or one of its nine
// forms. Reads it at p (never at or past end) and gives its digit.
int RomanDecade(const char*& p, const char* end, char one, char five, char ten) {
    if (p < end && *p == one && p + 1 < end && (p[1] == ten || p[1] == five)) {
        const int digit = p[1] == ten ? 9 : 4;
        p += 2;
        return digit;
    }
    int digit = 0;
    if (p < end && *p == five) {
        digit = 5;
        ++p;
    }
    for (int ones = 0; ones < 3 && p < end && *p == one; ++ones, ++p) ++digit;
    return digit;
}

}  // namespace

char* TrimLeftBlanks(char* text) {
    if (!text) return text;
    const char* from = text;
    while (IsTextStageWhitespace(*from)) ++from;
    if (from != text) std::memmove(text, from, std::strlen(from) + 1);
    return text;
}

char* TrimRightBlanks(char* text) {
    if (!text) return text;
    size_t n = std::strlen(text);
    while (n > 0 && IsTextStageWhitespace(text[n - 1])) --n;
    text[n] = '\0';
    return text;
}

char* TrimBlanks(char* text) { return TrimLeftBlanks(TrimRightBlanks(text)); }

char* TrimChar(char* text, char byte) {
    if (!text || byte == '\0') return text;
    size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == byte) --n;
    text[n] = '\0';
    size_t from = 0;
    while (text[from] == byte) ++from;
    if (from > 0) std::memmove(text, text + from, n - from + 1);
    return text;
}

int RemoveChars(const char* source, char* out, const char* set, int outSize) {
    if (!out || outSize <= 0) return 0;
    int written = 0;
    if (source) {
        for (const char* s = source; *s && written < outSize - 1; ++s)
            if (!set || !std::strchr(set, *s)) out[written++] = *s;
    }
    out[written] = '\0';
    return written;
}

int AppendWord(char* text, const char* word) {
    if (!text || !word) return 0;
    const size_t length = strnlen(text, kWorkTextSize);
    const size_t wordLength = std::strlen(word);
    if (length + wordLength + 1 >= static_cast<size_t>(kWorkTextSize)) return 0;
    std::memcpy(text + length, word, wordLength);
    text[length + wordLength] = ' ';
    text[length + wordLength + 1] = '\0';
    return 1;
}

int AppendConjunctionE(char* text) { return AppendWord(text, "e"); }

char LastChar(const char* text) {
    if (IsEmpty(text)) return '\0';
    return text[std::strlen(text) - 1];
}

int IsDigitString(const char* text) {
    if (IsEmpty(text)) return 0;
    for (; *text; ++text)
        if (!IsDigit(*text)) return 0;
    return 1;
}

int IsDigitPrefix(const char* text, int n) {
    if (IsEmpty(text)) return 0;
    for (int i = 0; i < n; ++i)
        if (!IsDigit(text[i])) return 0;  // the terminator is no digit either
    return 1;
}

int IsZeroNumber(const char* text) {
    if (IsEmpty(text)) return 0;
    for (; *text; ++text)
        if (*text != '0') return 0;
    return 1;
}

int IsRomanNumeral(const char* text) {
    if (IsEmpty(text)) return 0;
    for (; *text; ++text)
        if (!std::strchr("CDILMVX", *text)) return 0;
    return 1;
}

int HasAtLeastBytes(const char* text, int n) {
    if (IsEmpty(text)) return 0;
    return n <= 0 || strnlen(text, static_cast<size_t>(n)) == static_cast<size_t>(n) ? 1 : 0;
}

int IsUniformCaseWord(const char* text) {
    if (IsEmpty(text) || !IsUpper(text[0])) return 0;
    if (text[1] == '\0') return 1;
    const char* p = text + 1;
    while (IsWordJoiner(*p)) ++p;
    if (!IsLetter(*p)) return 0;  // also a capital followed only by joiners
    const bool lower = IsLower(*p);
    for (++p; *p; ++p) {
        if (IsWordJoiner(*p)) continue;
        if (lower ? !IsLower(*p) : !IsUpper(*p)) return 0;
    }
    return 1;
}

int IsGroupedNumber(const char* text) {
    if (!text) return 0;
    return GroupedNumberOver(text, static_cast<int>(std::strlen(text)));
}

int IsGroupedNumberPrefix(const char* text, int n) {
    if (IsEmpty(text)) return 0;
    if (n <= 0) return 1;
    if (static_cast<int>(strnlen(text, n)) < n) return 0;
    return GroupedNumberOver(text, n);
}

int IsNumberSeparatorNumber(const char* text, char separator, const char* following) {
    if (!text || !following || separator == '\0') return 0;
    if (*text == '-') ++text;
    const char* at = std::strchr(text, separator);
    if (!at) return 0;
    int end = static_cast<int>(at - text);
    while (end > 0 && IsTextStageWhitespace(text[end - 1])) --end;
    if (at - text - end > 1) return 0;
    if (!GroupedNumberOver(text, end)) return 0;
    if (*following == '-') ++following;
    return IsDigit(*following) ? 1 : 0;
}

int IsMixedQuestionExclamation(char* text) {
    TrimRightBlanks(text);
    if (IsEmpty(text)) return 0;
    bool question = false;
    bool exclamation = false;
    for (const char* p = text; *p; ++p) {
        if (*p == '?') question = true;
        else if (*p == '!') exclamation = true;
        else return 0;
    }
    return question && exclamation ? 1 : 0;
}

int NormNextWordIsPer(const char* text) {
    if (!text) return 0;
    while (IsTextStageWhitespace(*text)) ++text;
    constexpr int kLookedAt = 29;
    int n = 0;
    while (n < kLookedAt && text[n] && !IsTextStageWhitespace(text[n])) {
        const unsigned char c = static_cast<unsigned char>(text[n]);
        const unsigned char next = static_cast<unsigned char>(text[n + 1]);
        if (c == 0x9D && (next == 0x8F || next == 0x8D)) break;
        ++n;
    }
    return n == 3 && std::strncmp(text, "per", 3) == 0 ? 1 : 0;
}

int NormIsNameShape(const char* word, int position) {
    if (IsEmpty(word)) return 0;
    if (position == 2 && StartsWith(word, "Mc")) return 1;
    if (position == 1 && word[0] == 'e') return 1;
    if (NormIsCapitalisedName(word)) return 1;
    if (position == 2 && (StartsWith(word, "Du") || StartsWith(word, "du")) && StartsWith(word + 2, kDuSurname))
        return 1;
    if (position == 1 && word[0] == 'i') {
        for (const char* brand : {"Pad", "OS", "Pod", "Phone", "Tunes"})
            if (StartsWith(word + 1, brand)) return 1;
    }
    return StartsWith(word, "YouTube") ? 1 : 0;
}

int NormIsCapitalisedName(const char* word) {
    if (IsEmpty(word)) return 0;
    if (word[0] == 'M' && (word[1] == 'c' || word[1] == 'C')) return 1;
    if (word[0] == 'D' && (word[1] == 'e' || word[1] == 'E') && IsUniformCaseWord(word + 2)) return 1;
    if (IsUpper(word[0]) && word[1] == '\'' && IsUpper(word[2])) return IsUniformCaseWord(word + 2);
    if (word[0] == 'D' || word[0] == 'd') {
        if (StartsWithNameAnyFirstCase(word, kDSurname) || StartsWithNameAnyFirstCase(word, kDGivenName)) return 1;
        if (word[1] == 'e' && IsUpper(word[2])) return 1;
    }
    const char last = word[std::strlen(word) - 1];
    return (last == 'a' || last == 'o') && std::strcmp(word, "Aero") != 0 ? 1 : 0;
}

int FindStringCaseless(const char* key, const char* const* strings, int count) {
    if (IsEmpty(key) || !strings) return -1;
    for (int i = 0; i < count; ++i)
        if (strings[i] && Str_CaseCmp(key, strings[i]) == 0) return i;
    return -1;
}

int RomanNumeralValue(const char* text, int length) {
    if (!text || length <= 0 || strnlen(text, static_cast<size_t>(length)) < static_cast<size_t>(length)) return 0;
    const char* p = text;
    const char* end = text + length;
    int value = 0;
    for (int thousands = 0; thousands < 3 && p < end && *p == 'M'; ++thousands, ++p) value += 1000;
    value += 100 * RomanDecade(p, end, 'C', 'D', 'M');
    value += 10 * RomanDecade(p, end, 'X', 'L', 'C');
    value += RomanDecade(p, end, 'I', 'V', 'X');
    return p == end ? value : 0;
}

int OnlyWhitespaceAndMarksLeft(const char* text) {
    if (!text) return 1;
    for (;;) {
        const auto byte = static_cast<unsigned char>(text[0]);
        const auto next = byte == 0 ? 0 : static_cast<unsigned char>(text[1]);
        if (IsTextStageWhitespace(text[0])) {
            ++text;
        } else if ((byte == 0x9D || byte == 0x8D) && (next == 0x8F || next == 0x8D)) {
            text += 2;
        } else {
            return byte == 0 ? 1 : 0;
        }
    }
}
