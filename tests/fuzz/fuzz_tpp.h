// What the harnesses of the text stage share: an owner of a text-preprocessing
// record, the split of an input into its control byte and its text, the start of a
// harness that runs the word analysis, and the checks that the fixed-size fields of
// the tokens a call appended end where they must.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/fuzz_pron_data.h"
#include "tpp/token_list.h"
#include "tpp/tpp_record.h"

namespace qxfuzz {

struct TppDeleter {
    void operator()(TPP* tpp) const { FreeTppStruct(tpp); }
};
using TppOwner = std::unique_ptr<TPP, TppDeleter>;

// The field of size bytes holds a terminator within its first most + 1 bytes.
inline bool EndsWithin(const char* field, size_t size, size_t most) {
    const void* nul = std::memchr(field, 0, size);
    return nul && static_cast<size_t>(static_cast<const char*>(nul) - field) <= most;
}

// The text of data after its first byte, NUL bytes left out, at most most bytes.
inline std::string TextAfterControlByte(const uint8_t* data, size_t size, size_t most) {
    std::string text;
    for (size_t i = 1; i < size && text.size() < most; ++i)
        if (data[i] != 0) text += static_cast<char>(data[i]);
    return text;
}

// The start of a harness that runs the word analysis: the pronunciation test data
// loaded for the life of the object, a fresh record, the first byte of the input as
// the control byte (0 for an empty input) and the rest as the text (see
// TextAfterControlByte). A harness goes on only when ready().
struct TppFuzzCase {
    TppFuzzCase(const uint8_t* data, size_t size, size_t most)
        : owner(CreateTppStruct()),
          tpp(owner.get()),
          control(size > 0 ? data[0] : 0),
          text(TextAfterControlByte(data, size, most)) {}
    bool ready() const { return pronunciation.loaded() && tpp; }

    PronunciationTestData pronunciation;
    TppOwner owner;
    TPP* const tpp;
    const uint8_t control;
    const std::string text;
};

// The text of a token ends inside its field and holds at least a byte.
inline bool TextFilled(const TppToken& t) {
    return EndsWithin(t.text, sizeof t.text, kTppTokenTextMax) && t.text[0] != '\0';
}

// The text, phones and origin letters of a token end inside their fields.
inline bool FieldsEndWithin(const TppToken& t) {
    return EndsWithin(t.text, sizeof t.text, kTppTokenTextMax) &&
           EndsWithin(t.phones, sizeof t.phones, kPhoneStringMax) &&
           EndsWithin(t.origin, sizeof t.origin, kPhoneStringMax);
}

// The list holds from `from` to a full list of tokens, and check(token) holds for
// every token from `from` on: the tokens a call appended after the first from.
template <typename Check>
bool TokensHold(const TPP* tpp, int from, Check check) {
    if (tpp->tokenCount < from || tpp->tokenCount > kTppTokenCapacity) return false;
    for (int i = from; i < tpp->tokenCount; ++i)
        if (!check(tpp->tokens[i])) return false;
    return true;
}

}  // namespace qxfuzz
