#include "tpp/plain_words.h"

#include <cstring>

#include "analysis/string_utils.h"
#include "analysis/word_list.h"
#include "runtime/text.h"
#include "tpp/norm_hooks.h"
#include "tpp/numbers/agreement.h"
#include "tpp/numbers/roman_numerals.h"
#include "tpp/pattern_lists.h"
#include "tpp/recogniser_chain.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

namespace {

uint8_t ClassOf(char c) { return CharClassOf(static_cast<unsigned char>(c)); }
bool IsLetter(char c) { return (ClassOf(c) & (kClassLower | kClassUpper)) != 0; }
bool IsUpper(char c) { return (ClassOf(c) & kClassUpper) != 0; }
bool IsLower(char c) { return (ClassOf(c) & kClassLower) != 0; }
bool IsDigit(char c) { return (ClassOf(c) & kClassDigit) != 0; }

bool IsHyphen(char c) { return c == '-' || static_cast<unsigned char>(c) == 0x96; }

// The apostrophe and the bytes written for it: grave accent, typographic single
// quotes, acute accent.
bool IsApostropheLike(char c) {
    switch (static_cast<unsigned char>(c)) {
        case '\'':
        case 0x60:
        case 0x91:
        case 0x92:
        case 0xB4:
            return true;
        default:
            return false;
    }
}

// Whether the first n bytes of the piece hold a vowel. The count stops at the first
// one: a hyphen is met at every step of a long piece.
bool HasVowelWithin(const char* piece, int n) {
    for (int i = 0; i < n && piece[i]; ++i)
        if (CountVowelsN(piece + i, 1) > 0) return true;
    return false;
}

}  // namespace

int NormUpperPrefixContext(int flag, const char* word, const char* piece, int n) {
    if (!word || !piece) return 0;
    const bool cut = (flag && IsAllUpperN(word, n)) || !HasVowelWithin(piece, n);
    if (!cut) return 0;
    if (n != 1) return 1;
    // T-shirts keeps its hyphen.
    const bool tShirts = (piece[0] == 't' || piece[0] == 'T') && word[0] != '\0' && word[1] != '\0' &&
                         Str_NCaseCmp(word + 2, "shirts", 6) == 0;
    return tShirts ? 0 : 1;
}

int SplitMixedWord(const char* word, char* piece, TPP* /*tpp*/) {
    piece[0] = '\0';
    int skipped = 0;
    while (word[skipped] && !IsLetter(word[skipped])) ++skipped;
    if (!word[skipped]) return skipped;

    // Positions and the tests below count from the piece's first letter.
    const char* w = word + skipped;
    const int flag = IsUpper(w[0]) ? 1 : 0;
    // From the word's fourth byte on a name shape depends on the word alone, so the
    // answer at the first case change there holds for every later one.
    int laterShape = -1;
    auto nameShape = [&](int position) {
        if (position < 3) return NormIsNameShape(w, position);
        if (laterShape < 0) laterShape = NormIsNameShape(w, position);
        return laterShape;
    };
    int n = 0;
    int j = 0;
    while (w[j]) {
        const char c = w[j];
        if (IsLetter(c)) {
            if (j > 0 && IsUpper(c) && IsLower(w[j - 1]) && !nameShape(j)) break;
            piece[n++] = c;
            ++j;
            continue;
        }
        piece[n] = '\0';
        if (IsHyphen(c) && NormUpperPrefixContext(flag, w, piece, n)) break;
        if (IsApostropheLike(c) && NormHasApostrophe(flag, w, piece, n)) break;
        // A non-letter inside the word goes with the letter after it; one that no
        // letter follows is left to the next piece.
        if (!IsLetter(w[j + 1])) break;
        piece[n++] = c;
        piece[n++] = w[j + 1];
        j += 2;
    }
    piece[n] = '\0';
    return skipped + j;
}

int32_t ReadPlainWord(TPP* tpp, TokenSpan* span, const char* text, int32_t offset) {
    const int32_t length = MatchTokenPattern(span, text, offset, WordPatternList, kPatternWord);
    if (length <= 0) return kRecogniserDeclines;

    if (length == 1 && IsLetter(span->text[0])) {
        const TppToken* last = tpp->tokenCount > 0 ? &tpp->tokens[tpp->tokenCount - 1] : nullptr;
        const bool afterNumber = last && last->end == offset && last->classCode == kTokenClassCardinal;
        // A letter glued to a number (5x, A4) is read as a letter, not as a word.
        if (afterNumber || (IsUpper(text[0]) && IsDigit(text[1]))) {
            const int appended = AppendToken(tpp, span->text, span->start, span->end, kTokenClassSpelled);
            return appended == kAppendOk ? 1 : kRecogniserStop;
        }
    }

    const int32_t before = tpp->tokenCount;
    const char* word = span->text;
    const char* following = text + length;
    char piece[kWorkTextSize];
    char digits[kWorkTextSize];
    char suffix[kWorkTextSize];
    for (int used = 0; word[used];) {
        used += SplitMixedWord(word + used, piece, tpp);
        if (piece[0] == '\0') continue;
        if (tpp->tokenCount > before) {
            TppToken& last = tpp->tokens[tpp->tokenCount - 1];
            if (last.classCode != kTokenClassRomanNumeral) last.classCode = kTokenClassWordPiece;
        }
        AgreementRecord record{};
        int32_t formRow = kFormRowMasculine;
        const int appended = NormRomanNumeralContext(tpp, piece, following, digits, &formRow, &record, suffix) == 1
                                 ? AppendRomanNumeralWords(tpp, digits, formRow, &record, span->start, span->end)
                                 : AppendToken(tpp, piece, span->start, span->end, kTokenClassPlainWord);
        if (appended != kAppendOk) return kRecogniserStop;
    }

    const int row = SearchWordList(WabWordList, word);
    if (row >= 0 && tpp->tokenCount > before) tpp->tokens[tpp->tokenCount - 1].wordListRow = row + 1;
    return length;
}
