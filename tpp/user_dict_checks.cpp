#include "tpp/user_dict_checks.h"

#include <cstring>

#include "analysis/phone_inventory.h"
#include "runtime/text.h"

namespace {

// The part of a text a check keeps: trimmed, and cut before a "[CI]" suffix.
struct KeptSpan {
    size_t start = 0;
    size_t length = 0;
};

// Replacement texts and targets are trimmed of these bytes; 0xA0 is the no-break space.
bool IsTrimByte(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0; }
// Sources keep a no-break space at their ends.
bool IsSourceBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsLetter(unsigned char c) { return (CharClassOf(c) & (kClassLower | kClassUpper)) != 0; }

// p points into a NUL-terminated text at a byte that is not its end, so p[1] exists.
bool IsMarkerPair(const unsigned char* p) { return p[0] == 0x9D && (p[1] == 0x8F || p[1] == 0x8D); }

bool HoldsMarkerPair(const unsigned char* text, size_t length) {
    for (size_t i = 0; i < length; ++i)
        if (IsMarkerPair(text + i)) return true;
    return false;
}

KeptSpan TrimmedSpan(const char* text) {
    const auto* t = reinterpret_cast<const unsigned char*>(text);
    size_t b = 0;
    while (t[b] && IsTrimByte(t[b])) ++b;
    size_t e = b + std::strlen(text + b);
    while (e > b && IsTrimByte(t[e - 1])) --e;
    return {b, e - b};
}

// The length bytes at text are exactly word, ignoring case.
bool IsWholeCaseless(const unsigned char* text, size_t length, const char* word) {
    return length == std::strlen(word) && Str_NCaseCmp(reinterpret_cast<const char*>(text), word, length) == 0;
}

// Writes only when the kept part differs from the whole text, so a host's text that
// needs no trimming is never written to.
void KeepInPlace(char* text, KeptSpan kept) {
    if (kept.start == 0 && text[kept.length] == '\0') return;
    std::memmove(text, text + kept.start, kept.length);
    text[kept.length] = '\0';
}

int CheckTargetNorm(const char* text, KeptSpan* kept) {
    if (!text || !*text) return kUserDictEmpty;
    *kept = TrimmedSpan(text);
    if (kept->length == 0) return kUserDictEmpty;
    const auto* t = reinterpret_cast<const unsigned char*>(text) + kept->start;
    const size_t n = kept->length;

    // A bracketed target is only ever the skip entry, taken whole and kept as it is.
    if (t[0] == '[') {
        if (IsWholeCaseless(t, n, "[SKIP]")) return kUserDictValid;
        if (IsWholeCaseless(t, n, "[SKIP][CI]")) return kUserDictValidCaseless;
        return kUserDictBadBracketTarget;
    }

    int wordLength = 0;
    int words = 0;
    bool inGroup = false;
    bool caseless = false;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = t[i];
        if (c == '[' && !inGroup) {
            if (!IsWholeCaseless(t + i, n - i, "[CI]")) return kUserDictBadSuffix;
            kept->length = i;
            caseless = true;
            break;
        }
        // The suffix does not count toward the length; every other byte does as it is read.
        if (i + 1 > static_cast<size_t>(kUserDictNormTextMax)) return kUserDictTooLong;
        if (IsMarkerPair(t + i)) return kUserDictMarkerPair;
        const bool letterBefore = i > 0 && IsLetter(t[i - 1]);
        const bool letterAfter = i + 1 < n && IsLetter(t[i + 1]);
        if (IsLetter(c)) {
            ++wordLength;
        } else if (c == '-' && letterBefore && letterAfter) {
            ++wordLength;
        } else if (c == '<' && !inGroup && letterAfter) {
            inGroup = true;
        } else if (c == '>' && inGroup && letterBefore) {
            inGroup = false;
        } else if (c != ' ') {
            return kUserDictBadChar;
        } else if (inGroup) {
            return kUserDictBlankInGroup;
        } else {
            // Every blank ends a word, so two blanks in a row count an empty word.
            if (wordLength > kUserDictNormWordMax) return kUserDictWordTooLong;
            if (++words > kUserDictNormWordsMax) return kUserDictTooManyWords;
            wordLength = 0;
        }
    }
    if (wordLength > 0) {
        if (wordLength > kUserDictNormWordMax) return kUserDictWordTooLong;
        if (++words > kUserDictNormWordsMax) return kUserDictTooManyWords;
    }
    if (inGroup) return kUserDictOpenGroup;
    return caseless ? kUserDictValidCaseless : kUserDictValid;
}

// A name of a phone target: a phone name or one of the marks "#" (K) and "-" (I).
// "OH0" and "EH0" are read as "OH1" and "EH1" when converted; all four are phones,
// so the check needs no such step.
bool IsPhoneTargetName(const unsigned char* name, size_t length) {
    if (length == 1 && (name[0] == '#' || name[0] == '-')) return true;
    return PhoneCodeFromName(reinterpret_cast<const char*>(name), length) != 0;
}

int CheckTargetPhon(const char* text, KeptSpan* kept) {
    if (!text || !*text) return kUserDictEmpty;
    *kept = TrimmedSpan(text);
    if (kept->length == 0) return kUserDictEmpty;
    const auto* t = reinterpret_cast<const unsigned char*>(text) + kept->start;
    const size_t n = kept->length;

    int names = 0;
    size_t nameStart = 0;
    bool inName = false;
    auto endName = [&](size_t end) {
        if (++names > kUserDictPhonNamesMax) return kUserDictTooManyPhones;
        if (!IsPhoneTargetName(t + nameStart, end - nameStart)) return kUserDictBadChar;
        return kUserDictValid;
    };
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = t[i];
        if (c == '[') {
            // A "[" ends the name it follows; at the very start that name is empty.
            if (inName || i == 0) {
                if (int r = endName(i); r < 0) return r;
            }
            if (!IsWholeCaseless(t + i, n - i, "[CI]")) return kUserDictBadSuffix;
            kept->length = i;
            return kUserDictValidCaseless;
        }
        if (i + 1 >= static_cast<size_t>(kUserDictPhonTextBound)) return kUserDictTooLong;
        if (c == ' ' || c == '\t') {
            if (inName) {
                if (int r = endName(i); r < 0) return r;
                inName = false;
            }
        } else if (!inName) {
            inName = true;
            nameStart = i;
        }
    }
    if (inName) {
        if (int r = endName(n); r < 0) return r;
    }
    return kUserDictValid;
}

}  // namespace

int CheckUserDictSubstitution(char* text) {
    if (!text || !*text) return kUserDictEmpty;
    const KeptSpan kept = TrimmedSpan(text);
    KeepInPlace(text, kept);
    if (kept.length == 0) return kUserDictEmpty;
    if (HoldsMarkerPair(reinterpret_cast<const unsigned char*>(text), kept.length)) return kUserDictMarkerPair;
    if (kept.length >= static_cast<size_t>(kUserDictSubstitutionBound)) return kUserDictTooLong;
    return kUserDictValid;
}

int CheckUserDictTargetNorm(const char* text) {
    KeptSpan kept;
    return CheckTargetNorm(text, &kept);
}

int CheckUserDictTargetNormInPlace(char* text) {
    KeptSpan kept;
    int result = CheckTargetNorm(text, &kept);
    if (text) KeepInPlace(text, kept);
    return result;
}

int CheckUserDictTargetPhon(const char* text) {
    KeptSpan kept;
    return CheckTargetPhon(text, &kept);
}

int CheckUserDictTargetPhonInPlace(char* text) {
    KeptSpan kept;
    int result = CheckTargetPhon(text, &kept);
    if (text) KeepInPlace(text, kept);
    return result;
}

int CheckUserDictSourceNorm(char* out, const char* text) {
    out[0] = '\0';
    if (!text) return kUserDictEmpty;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p && IsSourceBlank(*p)) ++p;
    if (!*p) return kUserDictEmpty;
    // Counted from the first non-blank byte the field holds at most 50 bytes, trailing
    // blanks included, so the copy never writes past out[49].
    size_t n = 0;
    for (; p[n]; ++n) {
        if (n == static_cast<size_t>(kUserDictSourceBound)) {
            out[0] = '\0';
            return kUserDictTooLong;
        }
        if (IsMarkerPair(p + n)) {
            out[0] = '\0';
            return kUserDictMarkerPair;
        }
        out[n] = static_cast<char>(p[n]);
    }
    // The first byte is no blank, so at least one byte stays.
    while (IsSourceBlank(static_cast<unsigned char>(out[n - 1]))) --n;
    if (n >= static_cast<size_t>(kUserDictSourceBound)) {
        out[0] = '\0';
        return kUserDictTooLong;
    }
    out[n] = '\0';
    return static_cast<int>(n);
}
