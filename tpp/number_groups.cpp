#include "tpp/number_groups.h"

#include <cstring>

#include "runtime/text.h"

namespace {

constexpr int kCardinal = 2;
constexpr int kDate = 3;
constexpr int kTime = 4;
constexpr int kOrdinal = 7;
constexpr int kMeasure = 13;
constexpr int kTelephone = 18;

constexpr char kEnDash = '\x96';
constexpr int kGroupRoom = kWorkTextSize - 1;

bool IsDigit(char c) { return (CharClassOf(static_cast<unsigned char>(c)) & kClassDigit) != 0; }
bool IsDash(char c) { return c == '-' || c == kEnDash; }
// Digits and the capitals of Roman numerals belong to a group.
bool IsGroupByte(char c) { return IsDigit(c) || (c != '\0' && std::strchr("IVXLCDM", c)); }
// The entries of the ordinal pattern list after the number: ".", "ª", "°", "º",
// "a", "o" (each one byte).
bool IsOrdinalEntry(char c) {
    return c == '.' || c == '\xAA' || c == '\xB0' || c == '\xBA' || c == 'a' || c == 'o';
}
// A group that ends in one of these already carries its ordinal indicator.
bool IsOrdinalIndicator(char c) { return c != '.' && IsOrdinalEntry(c); }

// The state of one split: the group being filled and its length, the separator S,
// the dash byte D and the position of the last hyphen or en dash read.
struct Split {
    NumberGroup* groups;
    int n;
    int group;
    int length;
    char separator;
    char dash;
    int lastDash;

    // Adds a byte to the current group; false when the group would pass 2899 bytes.
    bool Add(char c) {
        if (length >= kGroupRoom) return false;
        groups[group][length++] = c;
        groups[group][length] = '\0';
        return true;
    }
    void EndGroup() {
        ++group;
        length = 0;
    }
    // Drops the unfinished current group when the split ends without it.
    void DropCurrent() {
        if (group < n) groups[group][0] = '\0';
        length = 0;
    }
};

}  // namespace

int NormHyphenListPrefix(const char* text, int* flag, char* word, int patternClass) {
    // The numeric-date list is "##NUM##", "-", "/", ".", "'"; of its entries only
    // "-" gives 1, and a text that begins with a digit is taken by "##NUM##" first.
    if (patternClass != kDate || !text || text[0] != '-') return 0;
    if (flag) *flag = 1;
    if (word) std::memcpy(word, "a", 2);
    return 1;
}

int SplitNumberGroups(const char* text, NumberGroup* groups, int n, int patternClass, char* separator,
                      int* groupCount, char* dash, char* word) {
    if (word) word[0] = '\0';
    if (!groups || n <= 0) return -1;
    std::memset(groups, 0, sizeof(NumberGroup) * static_cast<size_t>(n));
    Split s{groups, n, groupCount ? *groupCount : 0, 0, separator ? *separator : '\0', dash ? *dash : '\0', -1};
    auto finish = [&](int result) {
        if (separator) *separator = s.separator;
        if (dash) *dash = s.dash;
        if (groupCount) *groupCount = s.group;
        return result;
    };
    if (!text || s.group < 0 || s.group > n) return finish(-1);
    const int cls = patternClass;
    const int textLength = static_cast<int>(std::strlen(text));

    for (int p = 0; p < textLength; ++p) {
        const char c = text[p];
        if (IsDash(c)) s.lastDash = p;

        // Every group is used: only a range dash may follow.
        if (s.group >= n) {
            if (IsDash(c) && s.dash != '-') {
                s.dash = '-';
                return finish(p + 1);
            }
            return finish(-1);
        }
        if (IsGroupByte(c)) {
            if (!s.Add(c)) return finish(-1);
            continue;
        }
        // A date's groups joined by hyphens: 12-10-2020 reads "12 a 10 a 2020".
        int hyphenFlag = 0;
        if (cls == kDate && s.length > 0 && NormHyphenListPrefix(text + p, &hyphenFlag, word, cls)) {
            s.EndGroup();
            s.separator = '-';
            continue;
        }
        // A comma is a decimal comma, except where it separates fields.
        if (c == ',' && cls != kDate && cls != kTime && cls != kTelephone) {
            if (!s.Add(c)) return finish(-1);
            continue;
        }
        // Thousands separators stay inside the number.
        if ((cls == kCardinal || cls == kOrdinal || cls == kMeasure) && (c == '.' || c == ' ')) {
            if ((c == '.' || s.length > 0) && !s.Add(c)) return finish(-1);
            continue;
        }
        // The area code of a telephone number in parentheses.
        if (cls == kTelephone && (c == '(' || c == ')')) {
            if (s.group >= 2 || p + 1 == textLength) return finish(-1);
            if (s.length == 0) continue;
            s.EndGroup();
            if (text[p + 1] == ' ') ++p;
            continue;
        }
        if (c == '-' && s.length == 0) {
            if (cls == kDate) {
                if (s.separator == '.' && s.group == 1) {
                    s.separator = '-';
                    continue;
                }
                if (s.separator == '-') continue;
                s.dash = '-';
                return finish(p + 1);
            }
            if (cls == kOrdinal) {
                if (s.group == 1) s.dash = '-';
                continue;
            }
            if (!s.Add(c)) return finish(-1);  // a minus sign
            continue;
        }
        if (cls == kOrdinal) {
            if (!IsOrdinalEntry(c)) continue;
            // 1º 2º: the indicator closes its own group when another number follows.
            if (p + 1 < textLength && IsDigit(text[p + 2])) {
                if (!s.Add(c)) return finish(-1);
                s.EndGroup();
                continue;
            }
            // A final indicator belongs to every number before it that has none of
            // its own (1, 2 e 3º; 1º-3º keeps 1º as it is).
            for (int g = 0; g <= s.group; ++g) {
                const size_t used = std::strlen(groups[g]);
                if (g < s.group && used > 0 && IsOrdinalIndicator(groups[g][used - 1])) continue;
                if (used >= static_cast<size_t>(kGroupRoom)) return finish(-1);
                groups[g][used] = c;
                groups[g][used + 1] = '\0';
            }
            ++s.group;
            return finish(textLength);
        }
        if (cls == kDate && c == '\'') {
            if (s.length == 0) continue;
            return finish(-1);
        }

        // Any other byte separates two groups.
        if (s.separator == '\0' || s.separator == c || cls == kTelephone) {
            s.separator = c;
            if (s.length == 0) return finish(-1);
            if (c == '-' && s.group == 0) {
                while (s.length > 0 && IsTextStageWhitespace(groups[0][s.length - 1])) groups[0][--s.length] = '\0';
            }
            s.EndGroup();
            continue;
        }
        if (s.separator != '-' && IsDash(c)) {
            // 10/11–2020: an en dash before a four-digit year is one more separator.
            if (cls == kDate && IsDigit(text[p + 1]) && IsDigit(text[p + 2]) && IsDigit(text[p + 3]) &&
                IsDigit(text[p + 4])) {
                if (s.length == 0) return finish(-1);
                s.EndGroup();
                continue;
            }
            // Otherwise the dash begins a range after this expression.
            s.dash = c;
            if (s.length == 0) return finish(-1);
            s.EndGroup();
            return finish(p + 1);
        }
        // 12-10/2020 and 10-11:30: the first group is a range start; the expression
        // ends behind its dash and the rest is read again.
        const bool dateRange = cls == kDate && s.separator == '-' && s.group == 1;
        const bool timeRange = cls == kTime && !IsDash(c) && IsDash(s.separator) && s.group == 1;
        if (dateRange || timeRange) {
            s.dash = '-';
            s.separator = '\0';
            s.DropCurrent();
            return finish(s.lastDash + 1);
        }
        return finish(-1);
    }

    if (s.length > 0) {
        ++s.group;
        return finish(textLength);
    }
    if (cls == kDate && s.separator == '.') return finish(textLength);  // 12.10.
    return finish(-1);
}

namespace {

// Full-stop or blank grouping of an integer part of length bytes: every separator
// has exactly three bytes behind it up to the next separator or the end, and the
// part is not zero, separator, three digits (0.500 is a decimal number).
bool RegularGrouping(const char* text, int length) {
    int behind = 0;
    for (int i = length - 1; i >= 0; --i) {
        if (text[i] == ' ' || text[i] == '.') {
            if (behind != 3) return false;
            behind = 0;
        } else {
            ++behind;
        }
    }
    const bool zeroThousand = length == 5 && text[0] == '0' && (text[1] == ' ' || text[1] == '.') &&
                              IsDigit(text[2]) && IsDigit(text[3]) && IsDigit(text[4]);
    return !zeroThousand;
}

}  // namespace

int NormaliseNumberFormat(char* text, int patternClass, const char* following) {
    if (!text || !*text) return 0;
    if (text[0] == ' ' || text[0] == '.') return 0;
    int integerLength = -1;
    int decimalLength = 0;
    bool irregular = false;
    int p = 0;
    for (; text[p]; ++p) {
        const char c = text[p];
        if (integerLength < 0) {
            if (IsDigit(c) || c == ' ' || c == '.') continue;
            if (c == ',') {
                integerLength = p;
                continue;
            }
        } else if (IsDigit(c)) {
            ++decimalLength;
            continue;
        }
        irregular = true;
        break;
    }
    const bool comma = integerLength >= 0;
    if (!comma) integerLength = p;
    if (comma && decimalLength == 0) return 0;
    if (integerLength >= 2 && text[0] == '0' && text[1] != '.') return 0;
    if (!irregular && RegularGrouping(text, integerLength)) return 1;

    char integerPart[kWorkTextSize];
    char decimalPart[kWorkTextSize];
    int decimalFlag = 0;
    return SplitDecimalParts(integerPart, decimalPart, &decimalFlag, text, patternClass, following);
}

int SplitDecimalParts(char* integerPart, char* decimalPart, int* decimalFlag, char* text, int patternClass,
                      const char* following) {
    if (!integerPart || !decimalPart) return 0;
    integerPart[0] = '\0';
    decimalPart[0] = '\0';
    if (decimalFlag) *decimalFlag = 0;
    if (!text || !*text || text[0] == ',') return 0;
    if (strnlen(text, kWorkTextSize) >= static_cast<size_t>(kWorkTextSize)) return 0;

    int integerLength = 0;
    int decimalLength = 0;
    bool point = false;
    auto refuse = [&] {
        integerPart[0] = '\0';
        decimalPart[0] = '\0';
        return 0;
    };
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        if (!IsDigit(c) && c != '.' && c != ',') return refuse();
        if (point) {
            if (!IsDigit(c)) return refuse();
            decimalPart[decimalLength++] = c;
        } else if (c == '.') {
            point = true;
        } else {
            integerPart[integerLength++] = c == ',' ? '.' : c;
        }
    }
    integerPart[integerLength] = '\0';
    decimalPart[decimalLength] = '\0';
    if (point && decimalLength == 0) return refuse();
    if (integerLength >= 2 && integerPart[0] == '0') return refuse();
    // "2.5 per cento": a cardinal takes a decimal point only before "per".
    if (patternClass == kCardinal && point && !NormNextWordIsPer(following)) return refuse();

    // The rewritten text has the length of the original: each byte maps to one.
    std::memcpy(text, integerPart, static_cast<size_t>(integerLength));
    if (point) {
        text[integerLength] = ',';
        std::memcpy(text + integerLength + 1, decimalPart, static_cast<size_t>(decimalLength) + 1);
    } else {
        text[integerLength] = '\0';
    }
    if (decimalFlag) *decimalFlag = point ? 1 : 0;
    return 1;
}
