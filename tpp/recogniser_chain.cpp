#include "tpp/recogniser_chain.h"

#include <cstring>

#include "analysis/token_bridge.h"
#include "runtime/text.h"
#include "tpp/tpp_record.h"

namespace {

// Class code of a plain word token.
constexpr int32_t kPlainWordClass = 10;

// Boundary codes after a word.
constexpr int32_t kBoundaryNone = 0;
constexpr int32_t kBoundaryComma = 1;
constexpr int32_t kBoundaryFullStop = 2;
constexpr int32_t kBoundaryQuestion = 3;
constexpr int32_t kBoundaryExclamation = 4;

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
        case ',': return kBoundaryComma;
        case '.': return kBoundaryFullStop;
        case '?': return kBoundaryQuestion;
        case '!': return kBoundaryExclamation;
        default: return kBoundaryNone;
    }
}

bool IsBlank(unsigned char c) { return c == ' ' || (CharClassOf(c) & kClassWhiteControl) != 0; }

}  // namespace

// PLACEHOLDER (replaced by the recogniser chain): the next sentence ends at '.', '!'
// or '?'; its tokens are plain words (runs of word bytes, a hyphen, apostrophe or
// acute accent inside a word included), with no expansion of numbers, abbreviations
// or symbols. A comma, full stop, question or exclamation mark after a word gives
// the word its boundary code. The word analysis then tags and pronounces every token.
int16_t ProcessTppText(const char* text, TPP* tpp, int urlMode, int /*offset*/) {
    tpp->consumedLength = 0;
    tpp->urlMode = urlMode;
    tpp->tokenOverflow = 0;
    tpp->tokenCount = 0;
    std::memset(tpp->tokens, 0, sizeof(TppToken) * kTppTokenCapacity);
    for (int i = 0; i < kTppTokenCapacity; ++i) tpp->tokens[i].pause = -1;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    int32_t pos = 0;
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
        if (tpp->tokenCount == kTppTokenCapacity) {
            tpp->tokenOverflow = 1;
            break;
        }
        TppToken& token = tpp->tokens[tpp->tokenCount++];
        token.start = pos;
        token.classCode = kPlainWordClass;
        int length = 0;
        while (IsWordByte(p[pos]) || (IsWordJoiner(p[pos]) && IsWordByte(p[pos + 1]))) {
            if (length < kTppTokenTextSize - 1) token.text[length++] = static_cast<char>(p[pos]);
            ++pos;
        }
        token.end = pos;
        int32_t next = pos;
        while (IsBlank(p[next])) ++next;
        token.boundary = BoundaryOf(p[next]);
    }
    tpp->consumedLength = pos;
    TagTokenList(tpp, 0);
    return 1;
}
