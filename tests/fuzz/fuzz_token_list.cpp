// Text of any bytes through the append routines of the token list, onto a list
// that already holds some tokens: the result is kept or refused with the overflow
// flag, nothing is written past the list, a token text or a phone field, earlier
// tokens keep everything but the last one's boundary, and every new token carries
// the expression's offsets, no pause and the class given (or the word-piece class
// for a cut plain word).
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_harness.h"
#include "fuzz/fuzz_tpp.h"
#include "tpp/token_list.h"
#include "tpp/tpp_record.h"

namespace qxfuzz {

namespace {

// Longer texts add nothing but time: a piece of 29 bytes per token fills the list
// after 2900 bytes.
constexpr size_t kTextBytes = 6000;

size_t CountByte(const std::string& s, char c) {
    size_t n = 0;
    for (char b : s) n += b == c;
    return n;
}

}  // namespace

// Byte 0 chooses the routine (low 3 bits) and the class; byte 1 the number of
// tokens already in the list (0-100); byte 2 the mark of AppendMarkedTokens. The
// rest up to its first NUL is the text, the bytes after that NUL the phone string.
bool FuzzTokenList(const uint8_t* data, size_t size) {
    if (size < 3) return true;
    const int routine = data[0] & 7;
    const int32_t classCode = (data[0] >> 3) % 27;
    const int before = data[1] % (kTppTokenCapacity + 1);
    const char mark = static_cast<char>(data[2]);
    const std::string rest(reinterpret_cast<const char*>(data + 3), std::min(size - 3, kTextBytes));
    const size_t nul = rest.find('\0');
    const std::string text = rest.substr(0, nul);
    const std::string phones = nul == std::string::npos ? std::string() : rest.substr(nul + 1).c_str();

    std::unique_ptr<TPP, TppDeleter> owner(CreateTppStruct());
    TPP* tpp = owner.get();
    if (!tpp) return false;
    BeginTppCall(tpp);
    for (int i = 0; i < before; ++i)
        if (AppendToken(tpp, "x,", 1, 2, kTokenClassPlainWord) != kAppendOk) return false;
    std::vector<TppToken> earlier(tpp->tokens, tpp->tokens + before);

    constexpr int32_t start = 11, end = 47;
    int result = -1;
    switch (routine) {
        case 0: result = AppendToken(tpp, text.c_str(), start, end, classCode); break;
        case 1: result = AppendTokens(tpp, text.c_str(), start, end, classCode); break;
        case 2: result = AppendMarkedTokens(tpp, text.c_str(), mark, start, end, classCode); break;
        case 3: result = AppendPhonemeToken(tpp, text.c_str(), phones.c_str(), start, end, classCode); break;
        default: result = AppendPhoneTokens(tpp, text.c_str(), phones.c_str(), start, end, classCode); break;
    }
    if (result != kAppendOk && result != kAppendListFull) return false;
    if (tpp->tokenOverflow != (result == kAppendListFull ? 1 : 0)) return false;
    if (tpp->tokenCount < before || tpp->tokenCount > kTppTokenCapacity) return false;

    for (int i = 0; i < before; ++i) {
        TppToken t = tpp->tokens[i];
        if (i == before - 1) t.boundary = earlier[i].boundary;
        if (std::memcmp(&t, &earlier[i], sizeof t) != 0) return false;
    }
    size_t textBytes = 0;
    for (int i = before; i < tpp->tokenCount; ++i) {
        const TppToken& t = tpp->tokens[i];
        if (!EndsWithin(t.text, sizeof t.text, kTppTokenTextMax)) return false;
        if (!EndsWithin(t.phones, sizeof t.phones, kPhoneStringMax)) return false;
        if (t.start != start || t.end != end || t.pause != kNoPause) return false;
        const bool piece = t.classCode == kTokenClassWordPiece && classCode == kTokenClassPlainWord && routine < 2;
        if (t.classCode != classCode && !piece) return false;
        if (t.numberWord != 0 && (t.numberWord != 1 || classCode == kTokenClassFraction || routine > 2)) return false;
        if (routine < 2 && t.boundary != kTokenBoundaryNone && t.boundary != kTokenBoundaryComma &&
            t.boundary != kTokenBoundaryPauseMark)
            return false;
        textBytes += std::strlen(t.text);
    }
    const int added = tpp->tokenCount - before;
    if (routine < 3 && textBytes > text.size()) return false;
    if (text.empty() && added != 0) return false;
    if (routine == 3 && result == kAppendOk && added != (text.empty() ? 0 : 1)) return false;
    if (routine >= 4 && result == kAppendOk && !text.empty() &&
        added != static_cast<int>(CountByte(phones, 'H')) + 1)
        return false;
    return true;
}

}  // namespace qxfuzz
