// Text of any bytes through the symbol, fraction and arithmetic readers at every
// position, after a token list of a few words, with the pronunciation test data
// loaded (the symbol readings ask the word analysis): each answer is -1 with
// nothing appended, 0 (for the symbol reader only when the token list is full; the
// others also stop on words past their 2900 bytes), or a length that stays
// inside the text, with every new token of the reader's class spanning the bytes
// read (a symbol run's tokens end before a parenthesised group skipped after them),
// and texts that end inside their fields.
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/fuzz_harness.h"
#include "fuzz/fuzz_pron_data.h"
#include "fuzz/fuzz_tpp.h"
#include "tpp/readers/fraction_reader.h"
#include "tpp/readers/symbol_reader.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

namespace qxfuzz {

namespace {

constexpr size_t kTextBytes = 512;

using Reader = int32_t (*)(TPP*, TokenSpan*, const char*, int32_t);

struct ReaderUnderTest {
    Reader read;
    int32_t classCode;
};

// The words a list may start with: the ones the readers look back for.
constexpr const char* kLeadWords[] = {"casa", "sim", "lei", "rua", "AT", "item", "mil", "vinte e cinco"};

bool NewTokensFit(const TPP* tpp, int from, int32_t start, int32_t end, int32_t classCode) {
    if (tpp->tokenCount < from || tpp->tokenCount > kTppTokenCapacity) return false;
    for (int i = from; i < tpp->tokenCount; ++i) {
        const TppToken& t = tpp->tokens[i];
        if (!EndsWithin(t.text, sizeof t.text, kTppTokenTextMax) || t.text[0] == '\0') return false;
        if (t.start != start || t.end > end || t.end <= start || t.classCode != classCode) return false;
        // Only the symbol reader may read on past its tokens: through a skipped group.
        if (t.end != end && classCode != kTokenClassSymbol) return false;
    }
    return true;
}

}  // namespace

// Byte 0: bits 0-1 the parenthesis setting (0, 1, 10, 100), bits 2-4 how many lead
// words go into the list first, bit 5 fills the list up to one free token, bit 6
// up to none. The rest, NUL bytes left out, is the text.
bool FuzzSymbols(const uint8_t* data, size_t size) {
    PronunciationTestData pronunciation;
    if (!pronunciation.loaded()) return false;
    std::unique_ptr<TPP, TppDeleter> owner(CreateTppStruct());
    TPP* tpp = owner.get();
    if (!tpp) return false;
    const uint8_t control = size > 0 ? data[0] : 0;
    std::string text;
    for (size_t i = 1; i < size && text.size() < kTextBytes; ++i)
        if (data[i] != 0) text += static_cast<char>(data[i]);

    static const int32_t kSettings[] = {0, 1, 10, 100};
    SetTppParenthesisCharNumber(tpp, kSettings[control & 3]);
    const int leads = (control >> 2) & 7;
    for (int i = 0; i < leads; ++i)
        if (AppendTokens(tpp, kLeadWords[i], 0, 0, kTokenClassPlainWord) != kAppendOk) return false;
    const int fill = (control & 0x40) ? kTppTokenCapacity : (control & 0x20) ? kTppTokenCapacity - 1 : 0;
    while (tpp->tokenCount < fill)
        if (AppendToken(tpp, "x", 0, 0, kTokenClassPlainWord) != kAppendOk) return false;
    const int base = tpp->tokenCount;

    const ReaderUnderTest readers[] = {
        {ReadSymbol, kTokenClassSymbol},
        {ReadFraction, kTokenClassFraction},
        {ReadArithmetic, kTokenClassArithmetic},
    };
    const int32_t length = static_cast<int32_t>(text.size());
    TokenSpan span;
    for (int32_t at = 0; at < length; ++at) {
        for (const ReaderUnderTest& reader : readers) {
            tpp->tokenCount = base;
            tpp->tokenOverflow = 0;
            const int32_t result = reader.read(tpp, &span, text.c_str() + at, at);
            if (result < -1 || result > length - at) return false;
            if (result == -1 && tpp->tokenCount != base) return false;
            // A symbol's words are short: only a full list stops that reader.
            if (result == 0 && reader.read == ReadSymbol && tpp->tokenOverflow == 0) return false;
            if (result > 0 && !NewTokensFit(tpp, base, at, at + result, reader.classCode)) return false;
        }
        // The context readings alone, on the rows that have them.
        tpp->tokenCount = base;
        char out[kWorkTextSize];
        for (uint8_t symbol : {uint8_t{'&'}, uint8_t{'/'}, uint8_t{0xBA}}) {
            const int row = SearchSymbolName(SymbolNameTable, symbol, kSymbolNameCount);
            if (row < 0) return false;
            const int r = NormSymbolWord(tpp, &SymbolNameTable[row], text.c_str() + at, out);
            if (r != 0 && r != 1) return false;
            if (r == 1 && !EndsWithin(out, sizeof out, kWorkTextSize - 1)) return false;
        }
        if (NormNearStreetWord(tpp, text.c_str() + at) < 0) return false;
    }
    return true;
}

}  // namespace qxfuzz
