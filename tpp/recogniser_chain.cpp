#include "tpp/recogniser_chain.h"

#include <cstring>

#include "runtime/text.h"
#include "tpp/tpp_record.h"

namespace {

bool IsSentenceEnd(unsigned char c) { return c == '.' || c == '!' || c == '?'; }

// Word bytes: letters, digits and the bytes above 0x7F that are not punctuation.
bool IsWordByte(unsigned char c) {
    uint8_t cls = CharClassOf(c);
    return (cls & (kClassLower | kClassUpper | kClassDigit)) != 0 || (c >= 0x80 && (cls & kClassPunct) == 0);
}

}  // namespace

// PLACEHOLDER (replaced by the recogniser chain and the word analysis): the next
// sentence ends at '.', '!' or '?'; its tokens are the runs of word bytes, without
// phones, tags or expansions.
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
        unsigned char c = p[pos];
        if (IsSentenceEnd(c)) {
            ++pos;
            if (tpp->tokenCount > 0) break;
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
        int length = 0;
        while (p[pos] && IsWordByte(p[pos])) {
            if (length < kTppTokenTextSize - 1) token.text[length++] = static_cast<char>(p[pos]);
            ++pos;
        }
        token.end = pos;
    }
    tpp->consumedLength = pos;
    return 1;
}
