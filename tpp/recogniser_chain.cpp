#include "tpp/recogniser_chain.h"


#include "analysis/token_bridge.h"
#include "runtime/text.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/tpp_record.h"

namespace {

constexpr unsigned char kAcuteAccent = 0xB4;

bool IsSentenceEnd(unsigned char c) { return c == '.' || c == '!' || c == '?'; }

// The in-band control bytes of the prepared text and the number-word mark are
// never part of a word.
bool IsControlByte(unsigned char c) { return c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D; }

// Word bytes: letters, digits and the bytes above 0x7F that are not punctuation.
bool IsWordByte(unsigned char c) {
    if (IsControlByte(c)) return false;
    const uint8_t cls = CharClassOf(c);
    return (cls & (kClassLower | kClassUpper | kClassDigit)) != 0 || (c >= 0x80 && (cls & kClassPunct) == 0);
}

// A hyphen, apostrophe or acute accent between two word bytes keeps the word whole
// (guarda-chuva, d'água, John´s).
bool IsWordJoiner(unsigned char c) { return c == '-' || c == '\'' || c == kAcuteAccent; }

int32_t BoundaryOf(unsigned char c) {
    switch (c) {
        case ',': return kTokenBoundaryComma;
        case '.': return kTokenBoundaryFullStop;
        case '?': return kTokenBoundaryQuestion;
        case '!': return kTokenBoundaryExclamation;
        default: return kTokenBoundaryNone;
    }
}

bool IsBlank(unsigned char c) { return c == ' ' || (CharClassOf(c) & kClassWhiteControl) != 0; }

}  // namespace

// PLACEHOLDER (replaced by the recogniser chain): the next sentence ends at '.', '!'
// or '?'; its tokens are plain words (runs of word bytes, a hyphen, apostrophe or
// acute accent inside a word included) appended with AppendToken, so a long word is
// cut into pieces; there is no expansion of numbers, abbreviations or symbols. A
// comma, full stop, question or exclamation mark after a word gives the word (its
// last piece) its boundary code. When the list is full the word's pieces are
// dropped and the sentence ends before it. The word analysis then tags and
// pronounces every token.
int16_t ProcessTppText(const char* text, TPP* tpp, int urlMode, int /*offset*/) {
    BeginTppCall(tpp);
    tpp->urlMode = urlMode;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    int32_t pos = 0;
    char word[kWorkTextSize];
    while (p[pos]) {
        const unsigned char c = p[pos];
        if (IsSentenceEnd(c)) {
            const bool ends = tpp->tokenCount > 0;
            while (IsSentenceEnd(p[pos])) ++pos;
            if (ends) break;
            continue;
        }
        if (!IsWordByte(c)) {
            ++pos;
            continue;
        }
        const int32_t start = pos;
        size_t length = 0;
        while (IsWordByte(p[pos]) || (IsWordJoiner(p[pos]) && IsWordByte(p[pos + 1]))) {
            if (length + 1 < sizeof word) word[length++] = static_cast<char>(p[pos]);
            ++pos;
        }
        word[length] = '\0';
        const int32_t count = tpp->tokenCount;
        if (AppendToken(tpp, word, start, pos, kTokenClassPlainWord) == kAppendListFull) {
            tpp->tokenCount = count;
            pos = start;
            break;
        }
        int32_t next = pos;
        while (IsBlank(p[next])) ++next;
        tpp->tokens[tpp->tokenCount - 1].boundary = BoundaryOf(p[next]);
    }
    tpp->consumedLength = pos;
    TagTokenList(tpp, 0);
    return 1;
}
