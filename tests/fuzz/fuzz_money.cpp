// Text of any bytes through the money and measure readers, after a chosen token list:
// each answers -1 with the list unchanged, 0, or a length within the text; the
// tokens it adds carry its class and the source range of what it read, and every
// token text ends within its 29 bytes.
#include <cstring>
#include <string>

#include "fuzz/fuzz_harness.h"
#include "fuzz/fuzz_pron_data.h"
#include "fuzz/fuzz_tpp.h"
#include "tpp/readers/currency_reader.h"
#include "tpp/readers/measure_reader.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

namespace qxfuzz {

namespace {

constexpr size_t kTextBytes = 512;

// The list before the reader: bits 0-1 of the control byte pick what ends it (nothing,
// an hour, a measure followed by a silent slash, a number word), bit 2 fills it up to
// two free places.
void PrepareList(TPP* tpp, uint8_t control, int32_t offset) {
    if (control & 4)
        while (tpp->tokenCount < kTppTokenCapacity - 4) AppendToken(tpp, "x", 0, 1, kTokenClassPlainWord);
    const int32_t before = offset > 0 ? offset - 1 : 0;
    switch (control & 3) {
        case 1:
            AppendTokens(tpp, "duas horas", 0, before, kTokenClassMeasure);
            break;
        case 2:
            AppendTokens(tpp, "cinco metros", 0, before, kTokenClassMeasure);
            tpp->tokens[tpp->tokenCount - 1].boundary = kTokenBoundarySlash;
            break;
        case 3:
            AppendToken(tpp, "cinco", 0, offset, kTokenClassPlainWord);
            break;
        default:
            break;
    }
}

bool TokensSound(const TPP* tpp) {
    return TokensHold(tpp, 0, [](const TppToken& t) {
        return EndsWithin(t.text, sizeof t.text, kTppTokenTextMax) && t.start <= t.end;
    });
}

bool RunReader(int32_t (*reader)(TPP*, TokenSpan*, const char*, int32_t), int32_t classCode, uint8_t control,
               const std::string& text, int32_t offset) {
    TppOwner owner(CreateTppStruct());
    TPP* tpp = owner.get();
    if (!tpp) return false;
    PrepareList(tpp, control, offset);
    const int before = tpp->tokenCount;
    TokenSpan span{};
    const char* at = text.c_str() + offset;
    const int32_t r = reader(tpp, &span, at, offset);
    if (!TokensSound(tpp)) return false;
    if (r < 0) return r == -1 && tpp->tokenCount == before;
    if (r == 0) return true;
    if (static_cast<size_t>(r) > std::strlen(at)) return false;
    return TokensHold(tpp, before, [&](const TppToken& t) {
        return t.classCode == classCode && t.end == offset + r && t.start <= offset;
    });
}

}  // namespace

// Byte 0: the control byte of PrepareList; byte 1: where in the text the reader
// starts (its low bits, within the text). The rest, NUL bytes left out, is the text.
bool FuzzMoney(const uint8_t* data, size_t size) {
    PronunciationTestData pronunciation;
    if (!pronunciation.loaded()) return false;
    const uint8_t control = size > 0 ? data[0] : 0;
    const uint8_t start = size > 1 ? data[1] : 0;
    std::string text;
    for (size_t i = 2; i < size && text.size() < kTextBytes; ++i)
        if (data[i] != 0) text += static_cast<char>(data[i]);
    const int32_t offset = text.empty() ? 0 : static_cast<int32_t>((start & 15) % (text.size() + 1));
    return RunReader(ReadCurrency, kTokenClassMoney, control, text, offset) &&
           RunReader(ReadMeasure, kTokenClassMeasure, control, text, offset);
}

}  // namespace qxfuzz
