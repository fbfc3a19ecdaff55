#include "tpp/readers/url_reader.h"

#include <cstring>

#include "runtime/text.h"
#include "tpp/keyed_tables.h"
#include "tpp/norm_hooks.h"
#include "tpp/numbers/number_words.h"
#include "tpp/pattern_lists.h"
#include "tpp/recogniser_chain.h"
#include "tpp/string_table.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

namespace {

constexpr int kPieceSize = kUrlPieceMax + 1;
// Digits are written in chunks that always fit a work text ("quatro" and its mark
// and blank take 8 bytes).
constexpr int kDigitChunk = 256;
// The bytes that may end a match and are cut off it outside URL mode.
constexpr const char* kTrailingPunctuation = ".:/@-_?&~";

bool IsDigit(char c) { return (CharClassOf(static_cast<unsigned char>(c)) & kClassDigit) != 0; }
bool IsLetter(char c) { return (CharClassOf(static_cast<unsigned char>(c)) & (kClassLower | kClassUpper)) != 0; }
bool IsUpper(char c) { return (CharClassOf(static_cast<unsigned char>(c)) & kClassUpper) != 0; }
bool IsLower(char c) { return (CharClassOf(static_cast<unsigned char>(c)) & kClassLower) != 0; }
bool IsSeparator(char c) { return c != '\0' && std::strchr(UrlSeparators, c) != nullptr; }

bool IsVowel(char c) {
    if (c == '\0') return false;
    const int lower = FoldLower(static_cast<unsigned char>(c));
    return std::strchr("aeiou\xE0\xE1\xE2\xE3\xE9\xEA\xED\xF3\xF4\xF5\xFA\xFC", lower) != nullptr;
}

bool InNameList(int list, const char* word) {
    const UrlNameList& names = UrlNameLists[list];
    return SearchStringTable(names.names, word, names.count, kStringTableIgnoreCase) >= 0;
}
bool IsCountryCode(const char* word) { return InNameList(kUrlCountryCodeList, word); }
bool IsDomainName(const char* word) {
    return IsCountryCode(word) || InNameList(kUrlGenericDomainList, word);
}

bool StartsWithScheme(const char* match, int32_t length) {
    for (const char* scheme : UrlSchemes) {
        const size_t n = std::strlen(scheme);
        if (static_cast<size_t>(length) >= n && Str_NCaseCmp(match, scheme, n) == 0) return true;
    }
    return false;
}

// The digits of the run read one by one.
int SpeakDigits(TPP* tpp, const char* digits, int count, int32_t start, int32_t end) {
    for (int done = 0; done < count; done += kDigitChunk) {
        char chunk[kDigitChunk + 1];
        const int n = count - done < kDigitChunk ? count - done : kDigitChunk;
        std::memcpy(chunk, digits + done, static_cast<size_t>(n));
        chunk[n] = '\0';
        char work[kWorkTextSize] = "";
        if (DigitsToWords(work, chunk, nullptr) != 1) return 0;
        if (AppendTokens(tpp, work, start, end, kTokenClassUrlPart) != kAppendOk) return 0;
    }
    return 1;
}

// Where the letter run that starts at piece[from] ends: at the end of the letters,
// or before a capital that follows a small letter, unless that capital is the last
// letter of the piece or belongs to a known name shape (McDonald, YouTube, ...).
// A run longer than a piece may be is ended at that length and goes on as a new run.
int LetterRunEnd(const char* piece, int from) {
    int letters = from;
    while (IsLetter(piece[letters]) && letters - from < kUrlPieceMax) ++letters;
    char word[kPieceSize];
    const int length = letters - from;
    std::memcpy(word, piece + from, static_cast<size_t>(length));
    word[length] = '\0';
    for (int k = from + 1; k < letters; ++k) {
        if (!IsUpper(piece[k]) || !IsLower(piece[k - 1])) continue;
        bool lastLetter = true;
        for (const char* p = piece + k + 1; *p && lastLetter; ++p) lastLetter = !IsLetter(*p);
        if (lastLetter || NormIsNameShape(word, k - from)) continue;
        return k;
    }
    return letters;
}

int SpeakLetters(TPP* tpp, const char* run, int domain, int32_t start, int32_t end) {
    // The language hook makes no decision here; the run is judged by its shape.
    NormUrlWordHook(run);
    const bool word = NormIsPronounceable(run) && (!domain || !IsCountryCode(run));
    return AppendToken(tpp, run, start, end, word ? kTokenClassUrlPart : kTokenClassSpelled) == kAppendOk ? 1 : 0;
}

// Speaks the pieces of match[from, length) in order. After a scheme every piece
// whose separator is followed by "/", and the last piece, carry the domain flag.
int SpeakRest(TPP* tpp, const TokenSpan* span, const char* match, int32_t from, int32_t length, bool schemeFlags) {
    char piece[kPieceSize];
    for (int32_t at = from; at < length;) {
        char separator = '\0';
        int allDigits = 0;
        const int used = SplitUrlPart(match + at, piece, &separator, &allDigits);
        if (used <= 0) break;
        at += used;
        const int domain = schemeFlags && ((separator != '\0' && match[at] == '/') || at >= length) ? 1 : 0;
        if (!ExpandUrlPart(tpp, span, length, piece, separator, domain)) return 0;
    }
    return 1;
}

}  // namespace

int NormIsPronounceable(const char* run) {
    if (!run) return 1;
    const size_t n = std::strlen(run);
    if (n < 2) return 1;
    if (IsVowel(run[0]) || IsVowel(run[1])) {
        if (IsVowel(run[n - 1]) || IsVowel(run[n - 2])) return 1;
        for (const char* coda : CodaClusterList) {
            const size_t c = std::strlen(coda);
            if (n > c && Str_CaseCmp(run + n - c, coda) == 0 && IsVowel(run[n - c - 1])) return 1;
        }
        return 0;
    }
    for (const char* onset : OnsetClusterList) {
        const size_t o = std::strlen(onset);
        if (n > o && Str_NCaseCmp(run, onset, o) == 0 && IsVowel(run[o])) return 1;
    }
    return 0;
}

int SplitUrlPart(const char* text, char* piece, char* separator, int* allDigits) {
    if (!text) text = "";
    int length = 0;
    int digits = 1;
    while (text[length] != '\0' && !IsSeparator(text[length]) && length < kUrlPieceMax) {
        if (!IsDigit(text[length])) digits = 0;
        if (piece) piece[length] = text[length];
        ++length;
    }
    if (piece) piece[length] = '\0';
    // A piece that filled its room leaves the byte behind it to the next piece.
    const bool separated = length < kUrlPieceMax && text[length] != '\0';
    if (separator) *separator = separated ? text[length] : '\0';
    if (allDigits) *allDigits = digits;
    return length + (separated ? 1 : 0);
}

int ExpandUrlPart(TPP* tpp, const TokenSpan* span, int32_t length, const char* piece, char separator, int domain) {
    if (!tpp || !span) return 0;
    if (!piece) piece = "";
    const int32_t start = span->start;
    const int32_t end = start + length;
    char run[kPieceSize];
    int at = 0;
    while (piece[at] != '\0') {
        if (IsDigit(piece[at])) {
            int stop = at;
            while (IsDigit(piece[stop])) ++stop;
            if (!SpeakDigits(tpp, piece + at, stop - at, start, end)) return 0;
            at = stop;
        } else if (IsLetter(piece[at])) {
            const int stop = LetterRunEnd(piece, at);
            std::memcpy(run, piece + at, static_cast<size_t>(stop - at));
            run[stop - at] = '\0';
            if (!SpeakLetters(tpp, run, domain, start, end)) return 0;
            at = stop;
        } else {
            // Neither letter nor digit: nothing to say, and the reading goes on.
            ++at;
        }
    }
    if (separator == '\0') return 1;
    const char key[2] = {separator, '\0'};
    const int row = SearchKeyTable120(UrlSeparatorWords, key, static_cast<int>(std::size(UrlSeparatorWords)),
                                      kStringTableIgnoreCase);
    if (row < 0) return 1;
    if (AppendTokens(tpp, UrlSeparatorWords[row].text, start, end, kTokenClassUrlPart) != kAppendOk) return 0;
    tpp->tokens[tpp->tokenCount - 1].boundary = NormUrlSeparatorBoundary(separator);
    return 1;
}

int32_t ReadUrlEmail(TPP* tpp, TokenSpan* span, const char* text, int32_t offset, int32_t* urlMode) {
    if (!tpp || !span || !text || !urlMode) return kRecogniserDeclines;
    const int32_t entryMode = *urlMode;
    // In URL mode only a path goes on with the address just read.
    int32_t lead = 0;
    if (*urlMode == 1) {
        if (text[0] != '/') {
            *urlMode = 0;
            return kRecogniserDeclines;
        }
        lead = 1;
    }
    auto declines = [&]() {
        *urlMode = entryMode;
        return kRecogniserDeclines;
    };
    auto stops = [&]() {
        *urlMode = entryMode;
        return kRecogniserStop;
    };

    int32_t length = MatchTokenPattern(span, text + lead, offset + lead, UrlPatternList, kPatternUrl);
    if (length <= 0 && !lead) return declines();
    char* match = span->text;
    if (static_cast<int32_t>(std::strlen(match)) != length) return declines();

    // A full stop, question mark or other sign after an address stays in the text.
    if (*urlMode == 0) {
        while (length > 0 && std::strchr(kTrailingPunctuation, match[length - 1])) match[--length] = '\0';
        span->end = span->start + length;
        if (length == 0) return declines();
    }

    if (lead) {
        TokenSpan slash;
        slash.start = offset;
        slash.end = offset + 1;
        slash.text[0] = '\0';
        if (!ExpandUrlPart(tpp, &slash, 1, "", '/', 0)) return stops();
        if (!SpeakRest(tpp, span, match, 0, length, false)) return stops();
        return length + lead;
    }

    if (length > 5 && StartsWithScheme(match, length)) {
        *urlMode = 1;
        if (!SpeakRest(tpp, span, match, 0, length, true)) return stops();
        return length;
    }

    // The first pieces decide whether the text is an address.
    char pieces[kUrlPieceRoom][kPieceSize];
    char separators[kUrlPieceRoom] = {};
    int count = 0;
    int dots = 0;
    int digitPieces = 0;
    int32_t at = 0;
    while (count < kUrlPieceRoom && at < length) {
        int allDigits = 0;
        const int used = SplitUrlPart(match + at, pieces[count], &separators[count], &allDigits);
        if (used <= 0) break;
        at += used;
        digitPieces += allDigits;
        const char separator = separators[count++];
        if (separator == '@') {
            *urlMode = 1;
        } else if (separator == '.') {
            ++dots;
        } else if (separator == '/') {
            if (dots == 0) {
                if (*urlMode != 1) return declines();
            } else {
                if (dots >= 2) *urlMode = 1;
                break;
            }
        }
    }

    if (count < 2) return declines();
    // Digit pieces joined by dots, the first of three digits or more: a numeric
    // address.
    if (count >= 3 && digitPieces == count && std::strlen(pieces[0]) >= 3) *urlMode = count == dots + 1 ? 1 : 0;
    if (*urlMode == 0 && std::strlen(pieces[count - 1]) < 2) return declines();

    // The top-level domain is the last piece, or the one before a port number.
    int candidate = count - 1;
    if (separators[count - 2] == ':' && IsDigitString(pieces[count - 1])) candidate = count - 2;
    int domainPiece = -1;
    if (dots == 0) {
        if (*urlMode != 1) return declines();
    } else if (IsDomainName(pieces[candidate])) {
        *urlMode = 1;
        domainPiece = candidate;
    } else if (*urlMode != 1) {
        return declines();
    }

    for (int k = 0; k < count; ++k)
        if (!ExpandUrlPart(tpp, span, length, pieces[k], separators[k], k == domainPiece ? 1 : 0)) return stops();
    if (!SpeakRest(tpp, span, match, at, length, false)) return stops();
    return length;
}
