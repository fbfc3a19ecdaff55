/*
 * Turns text and phone strings into entries of a TPP record's token array. The public functions
 * map NULL text to an empty string and reject a NULL record. Plain words pass through AppendWord,
 * which hands any word holding the pause mark to AppendMarked; the two phone routines build their
 * tokens directly. Every path ends in NewToken, which relies on its caller having tested ListFull
 * just before. Tokens already made are not taken back when the list fills, and nothing here clears
 * the overflow flag once it is set.
 */
#include "tpp/token_list.h"

#include <cstring>

#include "tpp/norm_hooks.h"
#include "tpp/text_helpers.h"
#include "tpp/tpp_record.h"

namespace {

constexpr unsigned char kPhoneWordSeparator = 'H';

using Bytes = const unsigned char*;

// Unsigned bytes let codes from 0x80 up, such as 0xA0, compare equal to their constants whatever
// the sign of plain char.
Bytes AsBytes(const char* text) { return reinterpret_cast<Bytes>(text ? text : ""); }

bool ListFull(const TPP* tpp) { return tpp->tokenCount >= kTppTokenCapacity; }

int RefuseFull(TPP* tpp) {
    tpp->tokenOverflow = 1;
    return kAppendListFull;
}

size_t Bounded(size_t length, int limit) {
    const size_t most = static_cast<size_t>(limit);
    return length < most ? length : most;
}

// Takes the next slot of the list (the caller made sure there is one) and gives it
// the state of a freshly cleared token, whatever an earlier use left in it.
TppToken& NewToken(TPP* tpp, Bytes text, size_t length, int32_t start, int32_t end, int32_t classCode,
                   int16_t numberWord) {
    // The slot is claimed without a capacity test. The copy below writes no terminator, so a
    // shorter text is ended by the zeros of the memset, which must therefore come first.
    TppToken& t = tpp->tokens[tpp->tokenCount++];
    std::memset(&t, 0, sizeof t);
    t.pause = kNoPause;
    std::memcpy(t.text, text, Bounded(length, kTppTokenTextMax));
    t.start = start;
    t.end = end;
    t.classCode = classCode;
    t.numberWord = numberWord;
    return t;
}

void SetPhones(TppToken& t, Bytes phones, size_t length) {
    std::memcpy(t.phones, phones, Bounded(length, kPhoneStringMax));
    // A part cut out of a longer phone string has no NUL at its end, so the terminator is written
    // here.
    t.phones[Bounded(length, kPhoneStringMax)] = '\0';
}

int16_t NumberWordFlag(int32_t classCode) { return classCode == kTokenClassFraction ? 0 : 1; }

bool IsMarkedTextSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0; }

// A byte after which a long word may be cut.
bool IsPieceSeparator(unsigned char c) { return c == '-' || c == '.' || c == '\''; }

int AppendMarked(TPP* tpp, Bytes text, size_t length, unsigned char mark, int32_t start, int32_t end,
                 int32_t classCode) {
    unsigned char part[kTppTokenTextMax];
    // The count may pass the size of the part because NewToken cuts it back to kTppTokenTextMax
    // before copying.
    size_t kept = 0;  // bytes of the part, those past the 29th included
    int16_t numberWord = 0;
    int32_t boundary = kTokenBoundaryNone;
    // The end of the text stands for its terminator, which ends the last part.
    for (size_t i = 0; i <= length; ++i) {
        const bool atEnd = i == length;
        const unsigned char c = atEnd ? 0 : text[i];
        // The cut mark is tested before anything else, so it ends a part even if it is also
        // whitespace or the number-word mark.
        if (!atEnd && c != mark) {
            if (kept == 0 && c == kNumberWordMark) {
                numberWord = NumberWordFlag(classCode);
            } else if (!IsMarkedTextSpace(c)) {
                // A number-word mark that comes after the first kept byte lands here and stays in
                // the text as an ordinary byte.
                if (kept < sizeof part) part[kept] = c;
                ++kept;
            }
            continue;
        }
        if (!atEnd) boundary = kTokenBoundaryPauseMark;
        if (kept > 0) {
            // This return skips the final reset, so the last token made can keep its pause-mark
            // boundary.
            if (ListFull(tpp)) return RefuseFull(tpp);
            NewToken(tpp, part, kept, start, end, classCode, numberWord).boundary = boundary;
        } else if (tpp->tokenCount > 0) {
            // The token changed here may come from an earlier call. With '|' as the mark, "|b"
            // gives the token already in the list a pause-mark boundary, and "a|" first sets that
            // boundary on "a", then clears it at the end of the text.
            tpp->tokens[tpp->tokenCount - 1].boundary = boundary;
        }
        boundary = kTokenBoundaryNone;
        kept = 0;
        numberWord = 0;
    }
    if (tpp->tokenCount > 0) tpp->tokens[tpp->tokenCount - 1].boundary = kTokenBoundaryNone;
    return kAppendOk;
}

// The comma rule: trailing commas of a token of two or more bytes become its
// boundary. The first byte always stays, so a run of commas keeps one.
void ApplyCommaRule(TppToken& t) {
    // "ab,," becomes "ab" and ",," becomes ",", both with the comma boundary, while a lone ","
    // returns below with its boundary unchanged.
    size_t n = strnlen(t.text, sizeof t.text);
    if (n < 2 || t.text[n - 1] != ',') return;
    while (n > 1 && t.text[n - 1] == ',') t.text[--n] = '\0';
    t.boundary = kTokenBoundaryComma;
}

int AppendWord(TPP* tpp, Bytes word, size_t length, int32_t start, int32_t end, int32_t classCode) {
    if (ListFull(tpp)) return RefuseFull(tpp);
    if (length == 0) return kAppendOk;
    // The word may be a slice of a longer text without its own NUL, so the search is bounded by
    // length. Words sent on from here get neither the long-word cutting nor the comma rule.
    if (std::memchr(word, kPauseMark, length))
        return AppendMarked(tpp, word, length, kPauseMark, start, end, classCode);

    // Only a mark in first place turns stripping on; otherwise marks further in are kept as text.
    const bool stripMarks = word[0] == kNumberWordMark;
    const int16_t numberWord = stripMarks ? NumberWordFlag(classCode) : 0;
    // Source position of the next byte that belongs to the word.
    auto skipMarks = [&](size_t i) {
        while (stripMarks && i < length && word[i] == kNumberWordMark) ++i;
        return i;
    };
    size_t wordLength = 0;
    // Length is counted without the marks, so they cannot push a word over the limit for cutting.
    for (size_t i = skipMarks(0); i < length; i = skipMarks(i + 1)) ++wordLength;
    if (wordLength == 0) return kAppendOk;

    // The language may choose where the first piece of a long word ends; the hook
    // reads the word without its marks. That piece is a piece of a split word.
    size_t languageCut = 0;
    if (wordLength > static_cast<size_t>(kTppTokenTextMax)) {
        char cleaned[kWorkTextSize];
        size_t n = 0;
        for (size_t i = skipMarks(0); i < length && n + 1 < sizeof cleaned; i = skipMarks(i + 1))
            cleaned[n++] = static_cast<char>(word[i]);
        cleaned[n] = '\0';
        const int split = NormLongWordSplitHook(cleaned);
        // An answer outside 1 to kTppTokenTextMax is ignored and the separator rule decides
        // instead.
        if (split > 0 && split <= kTppTokenTextMax) languageCut = static_cast<size_t>(split);
    }

    unsigned char piece[kTppTokenTextMax];
    size_t pos = skipMarks(0);
    for (bool first = true;; first = false) {
        // The first piece needs no test, since the list was checked on entry and nothing has been
        // appended since.
        if (!first && ListFull(tpp)) return RefuseFull(tpp);
        const bool cutByLanguage = first && languageCut > 0;
        const size_t limit = cutByLanguage ? languageCut : kTppTokenTextMax;
        size_t n = 0;
        int separator = -1;  // place of the last separator in the piece
        size_t separatorAt = 0;
        size_t i = pos;
        while (n < limit && i < length) {
            if (IsPieceSeparator(word[i])) {
                separator = static_cast<int>(n);
                separatorAt = i;
            }
            piece[n++] = word[i];
            i = skipMarks(i + 1);
        }
        const bool more = i < length;
        int32_t pieceClass = classCode;
        if (more && cutByLanguage) {
            // Only a piece with more of the word behind it changes class; the last piece keeps the
            // caller's.
            pieceClass = classCode == kTokenClassPlainWord ? kTokenClassWordPiece : classCode;
        } else if (more && separator >= 2) {
            // For a 35-byte word with its only hyphen at index 11, the loop reads 29 bytes, the
            // piece is cut back to 11 and reading resumes at index 12, leaving 23 bytes for the
            // last piece. Bytes read past the separator are read again, so the next piece is never
            // empty.
            n = static_cast<size_t>(separator);
            pieceClass = classCode == kTokenClassPlainWord ? kTokenClassWordPiece : classCode;
            i = skipMarks(separatorAt + 1);
        }
        NewToken(tpp, piece, n, start, end, pieceClass, numberWord);
        if (!more) break;
        pos = i;
    }
    // Commas that end an earlier piece stay in its text.
    ApplyCommaRule(tpp->tokens[tpp->tokenCount - 1]);
    return kAppendOk;
}

}  // namespace

int AppendToken(TPP* tpp, const char* word, int32_t start, int32_t end, int32_t classCode) {
    if (!tpp) return kAppendListFull;
    const Bytes w = AsBytes(word);
    return AppendWord(tpp, w, std::strlen(reinterpret_cast<const char*>(w)), start, end, classCode);
}

int AppendTokens(TPP* tpp, const char* text, int32_t start, int32_t end, int32_t classCode) {
    if (!tpp) return kAppendListFull;
    const Bytes t = AsBytes(text);
    const size_t length = std::strlen(reinterpret_cast<const char*>(t));
    if (length == 0) return kAppendOk;
    size_t i = 0;
    while (i < length) {
        const size_t wordEnd = i + std::strcspn(reinterpret_cast<const char*>(t + i), " \t");
        // Skipping empty words here keeps a run of blanks from setting the overflow flag on a full
        // list.
        if (wordEnd > i && AppendWord(tpp, t + i, wordEnd - i, start, end, classCode) == kAppendListFull)
            return kAppendListFull;
        // Steps over one delimiter; after the last word this passes length and ends the loop.
        i = wordEnd + 1;
    }
    return kAppendOk;
}

int AppendMarkedTokens(TPP* tpp, const char* text, char mark, int32_t start, int32_t end, int32_t classCode) {
    if (!tpp) return kAppendListFull;
    // There is no early return for an empty text: AppendMarked still runs its end step and clears
    // the boundary of the list's last token.
    const Bytes t = AsBytes(text);
    return AppendMarked(tpp, t, std::strlen(reinterpret_cast<const char*>(t)), static_cast<unsigned char>(mark),
                        start, end, classCode);
}

int AppendPhonemeToken(TPP* tpp, const char* text, const char* phones, int32_t start, int32_t end,
                       int32_t classCode) {
    if (!tpp) return kAppendListFull;
    const Bytes t = AsBytes(text);
    const size_t length = std::strlen(reinterpret_cast<const char*>(t));
    if (length == 0) return kAppendOk;
    if (ListFull(tpp)) return RefuseFull(tpp);
    const char* p = phones ? phones : "";
    // The text is stored as it stands: marks, commas and excess length get none of the treatment
    // AppendWord gives them.
    SetPhones(NewToken(tpp, t, length, start, end, classCode, 0), AsBytes(p), strnlen(p, kPhoneStringMax));
    return kAppendOk;
}

int AppendPhoneTokens(TPP* tpp, const char* source, const char* phones, int32_t start, int32_t end,
                      int32_t classCode) {
    if (!tpp) return kAppendListFull;
    const Bytes s = AsBytes(source);
    const size_t length = std::strlen(reinterpret_cast<const char*>(s));
    if (length == 0) return kAppendOk;
    const char* p = phones ? phones : "";
    // Without a separator the whole string is one part.
    for (;;) {
        // Each separator adds one token, so "aHH" makes three, with phones "a", "" and "".
        const char* separator = std::strchr(p, kPhoneWordSeparator);
        const size_t partLength = separator ? static_cast<size_t>(separator - p) : std::strlen(p);
        if (ListFull(tpp)) return RefuseFull(tpp);
        SetPhones(NewToken(tpp, s, length, start, end, classCode, 0), AsBytes(p), partLength);
        if (!separator) break;
        p = separator + 1;
    }
    return kAppendOk;
}
