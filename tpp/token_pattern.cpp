#include "tpp/token_pattern.h"

#include <cstring>
#include <iterator>

#include "runtime/text.h"
#include "tpp/norm_hooks.h"
#include "tpp/pattern_lists.h"
#include "tpp/text_helpers.h"

namespace {

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }
bool IsDigit(char c) { return (CharClassOf(Byte(c)) & kClassDigit) != 0; }
bool IsLetter(char c) { return (CharClassOf(Byte(c)) & (kClassLower | kClassUpper)) != 0; }
bool IsUpper(char c) { return (CharClassOf(Byte(c)) & kClassUpper) != 0; }
bool IsSymbol(char c) { return (CharClassOf(Byte(c)) & kClassPunct) != 0; }

// Hyphen, en dash, em dash.
bool IsDash(char c) { return NormIsDash(c) != 0; }

bool IsRomanCapital(char c) {
    switch (c) {
        case 'I':
        case 'V':
        case 'X':
        case 'L':
        case 'C':
        case 'D':
        case 'M':
            return true;
        default:
            return false;
    }
}

// Letters of the letter run: all but the ligatures, the florin sign and the thorns,
// which are read apart.
bool IsRunLetter(char c) {
    switch (Byte(c)) {
        case 0x83:
        case 0x8C:
        case 0x9C:
        case 0xC6:
        case 0xE6:
        case 0xDE:
        case 0xFE:
            return false;
        default:
            return IsLetter(c);
    }
}

// The exponents of a unit: 2, 3, ², ³.
bool IsExponent(char c) { return c == '2' || c == '3' || Byte(c) == 0xB2 || Byte(c) == 0xB3; }

bool IsOneByteDash(const char* pattern) { return pattern[1] == '\0' && IsDash(pattern[0]); }

enum class RunKind { kNone, kDigits, kRoman, kSymbols, kLetters };

// The run a pattern names, or kNone when it is no class name.
RunKind RunNamed(const char* pattern) {
    if (pattern[0] != '#' || pattern[1] != '#') return RunKind::kNone;
    if (std::strcmp(pattern, "##NUM##") == 0) return RunKind::kDigits;
    if (std::strcmp(pattern, "##ROMAN##") == 0) return RunKind::kRoman;
    if (std::strcmp(pattern, "##SYM##") == 0) return RunKind::kSymbols;
    if (std::strcmp(pattern, "##ALPHA##") == 0) return RunKind::kLetters;
    return RunKind::kNone;
}

bool InRun(RunKind kind, char c) {
    switch (kind) {
        case RunKind::kDigits: return IsDigit(c);
        case RunKind::kRoman: return IsRomanCapital(c);
        case RunKind::kSymbols: return IsSymbol(c);
        case RunKind::kLetters: return IsRunLetter(c);
        case RunKind::kNone: break;
    }
    return false;
}

// The state of one match: the span text built so far (always NUL-ended) and where
// the latest digit run began in it.
struct MatchState {
    char* span;
    int length = 0;
    int runStart = 0;
    int32_t patternClass;
};

// A literal ending in a letter must not run into a further letter of the text.
bool GeneralRule(const char* pattern, size_t n, const char* at) {
    return !IsLetter(pattern[n - 1]) || !IsLetter(at[n]);
}

// A decimal or list comma: after something that is not a letter, before a digit.
bool CommaRule(const MatchState& m, const char* at) {
    return m.length > 0 && !IsLetter(m.span[m.length - 1]) && IsDigit(at[1]);
}

// The span from the start of the current digit run is a grouped number.
bool RunIsGrouped(const MatchState& m) {
    return IsGroupedNumberPrefix(m.span + m.runStart, m.length - m.runStart) != 0;
}

// A blank inside a number: a thousands group, a range or product with a grouped
// number before it, or the blank after the dash or "x" of such a range or product.
bool NumberBlankRule(const MatchState& m, const char* at) {
    if (m.length == 0) return false;
    const char last = m.span[m.length - 1];
    if (IsDigit(last) && IsDigit(at[1]) && IsDigit(at[2]) && IsDigit(at[3]) && !IsDigit(at[4]) &&
        (m.runStart == 0 || m.length - m.runStart < 4))
        return true;
    if (IsDash(at[1]) && RunIsGrouped(m)) return true;
    if (m.patternClass == kPatternCardinal && at[1] == 'x' && RunIsGrouped(m)) return true;
    if ((IsDash(last) || last == 'x') && IsNumberSeparatorNumber(m.span, last, at + 1)) return true;
    return false;
}

// Whether the literal pattern (n bytes, equal to the text at `at`) is taken at this
// point of the match.
bool AcceptLiteral(const MatchState& m, const char* pattern, size_t n, const char* at) {
    const bool first = m.length == 0;
    switch (m.patternClass) {
        case kPatternTelephone:
            if (std::strcmp(pattern, "+") == 0) return first;
            if (std::strcmp(pattern, "-") == 0 || std::strcmp(pattern, "\x96") == 0) return !first;
            return GeneralRule(pattern, n, at);
        case kPatternCardinal:
        case kPatternOrdinal:
            // Only a minus sign may open a number.
            if (first) return IsOneByteDash(pattern) && IsDigit(at[1]);
            if (pattern[0] == ',') return CommaRule(m, at);
            if (std::strcmp(pattern, " ") == 0) return NumberBlankRule(m, at);
            return GeneralRule(pattern, n, at);
        case kPatternArithmetic:
            if (first) return IsOneByteDash(pattern);
            if (pattern[0] == ',') return CommaRule(m, at);
            return GeneralRule(pattern, n, at);
        case kPatternUnit:
            // Exponents and "/" belong to a unit only after something; a slash must lead
            // on to a further unit.
            if (IsExponent(pattern[0]))
                return !first && IsExponent(at[0]) && (at[1] == '\0' || (!IsLetter(at[1]) && !IsExponent(at[1])));
            if (pattern[0] == '/') return !first && at[1] != '\0' && !IsExponent(at[1]) && at[1] != '/';
            return GeneralRule(pattern, n, at);
        default:
            return GeneralRule(pattern, n, at);
    }
}

enum class Step { kTaken, kRefused, kEnd };

// Pattern lists up to this length are prepared once per match.
constexpr int32_t kPreparedPatterns = 48;

// A pattern of the list as the match steps use it: what a class name names, the
// length and the folded first byte, worked out once per match rather than at every
// byte, since a match over a long run of digits and separators tries the whole list
// at each of its steps.
struct PreparedPattern {
    const char* text;
    size_t length;
    RunKind named;
    int firstFolded;
};

PreparedPattern Prepare(const char* pattern) {
    return {pattern, std::strlen(pattern), RunNamed(pattern), FoldLower(Byte(pattern[0]))};
}

// Tries one pattern at text + m.length.
Step TryPattern(MatchState& m, const PreparedPattern& prepared, const char* text) {
    const char* pattern = prepared.text;
    const char* at = text + m.length;
    const RunKind run = prepared.named != RunKind::kNone && InRun(prepared.named, *at) ? prepared.named : RunKind::kNone;
    if (run != RunKind::kNone) {
        const int begin = m.length;
        while (m.length < kSpanTextLimit && InRun(run, text[m.length])) {
            const char c = text[m.length];
            m.span[m.length++] = run == RunKind::kSymbols ? NormQuoteDash(c) : c;
            if (run == RunKind::kDigits && m.length - begin == kDigitRunLimit) break;
        }
        m.span[m.length] = '\0';
        if (run == RunKind::kDigits) {
            m.runStart = begin;
            if (m.length - begin == kDigitRunLimit) return Step::kEnd;
        }
        return Step::kTaken;
    }
    // Most literals differ from the text at their first byte.
    if (FoldLower(Byte(*at)) != prepared.firstFolded) return Step::kRefused;
    const size_t n = prepared.length;
    // A one-byte literal is settled by the first byte (the step never starts on the
    // closing NUL).
    if (n > 1 && (Str_NCaseCmp(at, pattern, n) != 0 || strnlen(at, n) < n)) return Step::kRefused;
    if (!AcceptLiteral(m, pattern, n, at)) return Step::kRefused;
    // The span keeps its 2899 bytes: a literal that does not fit ends the match.
    if (static_cast<size_t>(m.length) + n > static_cast<size_t>(kSpanTextLimit)) return Step::kEnd;
    if (n == 1) {
        m.span[m.length] = NormQuoteDash(pattern[0]);
    } else {
        std::memcpy(m.span + m.length, pattern, n);
    }
    m.length += static_cast<int>(n);
    m.span[m.length] = '\0';
    return Step::kTaken;
}

// The pattern list whose letter entries a number class keeps at the end of a span.
struct OwnList {
    const char* const* patterns;
    size_t count;
};

OwnList OwnListOf(int32_t patternClass) {
    switch (patternClass) {
        case kPatternCardinal: return {CardinalPatternList, std::size(CardinalPatternList)};
        case kPatternNumericDate: return {DatePatternList, std::size(DatePatternList)};
        case kPatternClockTime: return {TimePatternList, std::size(TimePatternList)};
        default: return {nullptr, 0};
    }
}

// Classes 2, 3 and 4: the length to keep of a number span.
int KeepOfNumber(const char* s, int n, int32_t patternClass, const char* following) {
    int keep = 0;
    for (int i = 0; i < n; ++i)
        if (IsDigit(s[i])) keep = i + 1;
    if (keep == n) return n;
    int p = n - 1;
    while (p >= 0 && (IsSymbol(s[p]) || IsTextStageWhitespace(s[p]))) --p;
    if (p < 0) return keep;
    if (IsLetter(s[p])) {
        // A unit word of the class's own list stays: "min" of 10min.
        const OwnList list = OwnListOf(patternClass);
        for (size_t i = 0; i < list.count; ++i) {
            const char* entry = list.patterns[i];
            if (!IsLetter(entry[0]) && entry[0] != '\'') continue;
            const size_t length = std::strlen(entry);
            if (static_cast<size_t>(n - keep) >= length && Str_NCaseCmp(s + keep, entry, length) == 0)
                return keep + static_cast<int>(length);
        }
    }
    const char behind = s[p + 1];
    // Minutes and seconds marks of a duration (10'30").
    if (patternClass == kPatternClockTime && (behind == '\'' || behind == '"') && !std::strchr(s, ':'))
        return p + 2;
    // A full stop in a running sentence (the next word is not capitalised) belongs to
    // the date.
    if (patternClass == kPatternNumericDate && behind == '.' && following[0] == ' ' && following[1] != '\0' &&
        !IsUpper(following[1]))
        return p + 2;
    return keep;
}

// Class 10: the length to keep of a word span.
int KeepOfWord(const char* s, int n) {
    if (IsLetter(s[n - 1])) return n;
    if (n == 1) return s[0] == '\'' ? 1 : 0;
    int keep = n;
    while (keep > 0 && !IsLetter(s[keep - 1])) --keep;
    // An apostrophe right after the last letter stays (the students').
    if (keep > 0 && s[keep] == '\'') ++keep;
    return keep;
}

// Class 15: the length to keep of a symbol span.
int KeepOfSymbols(const char* s, int n, const char* following) {
    // A dash before a number is that number's sign.
    if (IsDash(s[n - 1]) && (n == 1 || !IsDash(s[n - 2])) && IsDigit(following[0])) return n - 1;
    int keep = n;
    while (keep > 1 && s[keep - 1] != '\0' && std::strchr("$\x80\x83\xA7\xAA\xA3\xA5.?!", s[keep - 1])) --keep;
    return keep;
}

// Drops trailing bytes found in set from the first `keep` bytes.
int KeepWithout(const char* s, int keep, const char* set) {
    while (keep > 0 && std::strchr(set, s[keep - 1])) --keep;
    return keep;
}

}  // namespace

int32_t TrimPatternSpan(char* spanText, int32_t patternClass, const char* following) {
    if (!spanText) return 0;
    if (!following) following = "";
    const int n = static_cast<int>(std::strlen(spanText));
    if (n == 0) return 0;
    int keep = n;
    switch (patternClass) {
        case kPatternCardinal:
        case kPatternNumericDate:
        case kPatternClockTime:
            keep = KeepOfNumber(spanText, n, patternClass, following);
            break;
        case kPatternOrdinal:
            keep = KeepWithout(spanText, n, " -\x96\x97,");
            break;
        case kPatternWord:
            keep = KeepOfWord(spanText, n);
            break;
        case kPatternUrl:
            keep = KeepWithout(spanText, n, " .,");
            break;
        case kPatternAbbreviation:
            keep = KeepWithout(spanText, n, " '\x60\x91\x92\xB4");
            break;
        case kPatternSymbol:
            keep = KeepOfSymbols(spanText, n, following);
            break;
        case kPatternArithmetic:
            keep = KeepWithout(spanText, n, " ");
            break;
        case kPatternTelephone:
            while (keep > 0 && !IsDigit(spanText[keep - 1])) --keep;
            break;
        default:
            break;
    }
    spanText[keep] = '\0';
    return n - keep;
}

int32_t MatchTokenPattern(TokenSpan* span, const char* text, int32_t offset, const char* const* patterns,
                          int32_t count, int32_t patternClass) {
    if (!span) return 0;
    span->start = offset;
    span->end = offset;
    span->text[0] = '\0';
    if (!text || !patterns || count <= 0) return 0;
    // The list's entries that take part (empty ones are skipped), prepared once; a
    // list longer than the local table is prepared again at each step.
    PreparedPattern prepared[kPreparedPatterns];
    int32_t preparedCount = 0;
    const bool fits = count <= kPreparedPatterns;
    if (fits)
        for (int32_t i = 0; i < count; ++i)
            if (patterns[i] && patterns[i][0] != '\0') prepared[preparedCount++] = Prepare(patterns[i]);
    MatchState m{span->text, 0, 0, patternClass};
    for (;;) {
        if (text[m.length] == '\0' || m.length >= kSpanTextLimit) break;
        if (patternClass == kPatternSymbol && m.length >= kSymbolSpanLimit) break;
        Step step = Step::kRefused;
        if (fits) {
            for (int32_t i = 0; i < preparedCount && step == Step::kRefused; ++i) step = TryPattern(m, prepared[i], text);
        } else {
            for (int32_t i = 0; i < count && step == Step::kRefused; ++i) {
                const char* pattern = patterns[i];
                if (!pattern || pattern[0] == '\0') continue;
                step = TryPattern(m, Prepare(pattern), text);
            }
        }
        if (step != Step::kTaken) break;
    }
    const int32_t result = m.length - TrimPatternSpan(span->text, patternClass, text + m.length);
    span->end = offset + result;
    return result;
}
