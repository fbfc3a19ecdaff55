// Text of any bytes after a number, through the agreement of the number with the
// words that follow, with the pronunciation test data loaded: the word scan stays
// within its 30 bytes a word and answers the length it wrote, the trimmed word
// never grows, and every agreement function leaves gender, number and reading
// inside their ranges and answers a form row it can give.
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/fuzz_harness.h"
#include "fuzz/fuzz_pron_data.h"
#include "fuzz/fuzz_tpp.h"
#include "tpp/numbers/agreement.h"
#include "tpp/numbers/context_agreement.h"
#include "tpp/tpp_record.h"

namespace qxfuzz {

namespace {

constexpr size_t kTextBytes = 512;

bool RecordInRange(const AgreementRecord& r) {
    return r.gender <= kGenderFeminine && r.number <= kNumberPlural && r.reading <= kReadingDigits &&
           r.denominator <= 1 && r.noun_follows >= 0 && r.noun_follows <= 1;
}

bool IsRow(int row) { return row == kFormRowMasculine || row == kFormRowFeminine; }

}  // namespace

// Byte 0: the number of words asked (1-3 from its low bits), bit 2 the reading kind
// (ordinal when set), bit 3 the flag of the time agreement. The rest, NUL bytes left
// out, is the text after a number.
bool FuzzAgreement(const uint8_t* data, size_t size) {
    const TppFuzzCase in(data, size, kTextBytes);
    if (!in.ready()) return false;
    TPP* tpp = in.tpp;
    const uint8_t control = in.control;
    const std::string& text = in.text;

    const int n = 1 + (control & 3) % 3;
    char words[3 * 30 + 1];
    std::memset(words, 'Z', sizeof words);
    const int length = NormNextWords(text.c_str(), words, n);
    if (length < 0 || length > 30 * n - 1 || words[length] != '\0' || std::strlen(words) != size_t(length))
        return false;
    if (words[30 * n] != 'Z') return false;

    char word[30] = "";
    std::strncpy(word, text.c_str(), sizeof word - 1);
    const size_t before = std::strlen(word);
    NormTrimWordAfterDash(word);
    if (std::strlen(word) > before) return false;

    AgreementRecord record{};
    int kind = (control & 4) ? kReadKindOrdinal : kReadKindCardinal;
    if (!IsRow(NormNextNounAgreement(tpp, "12", text.c_str(), &record, &kind, nullptr)) || !RecordInRange(record))
        return false;
    record = {};
    if (NormNounGenderFromNext(tpp, nullptr, nullptr, text.c_str(), &record, control & 8) != 0 ||
        !RecordInRange(record) || record.gender == kGenderNone)
        return false;
    record = {};
    if (!IsRow(NormFollowingNounAgreement(tpp, "3", text.c_str(), &record)) || !RecordInRange(record) ||
        record.gender == kGenderNone)
        return false;
    AgreementRecord numerator{};
    numerator.number = kNumberSingular;
    record = {};
    if (NormFractionNounAgreement(tpp, "4", text.c_str(), &numerator, &record) != 0 || !RecordInRange(record) ||
        record.gender == kGenderNone)
        return false;
    char gender = 0;
    const int known = NormWordGender(tpp, nullptr, &gender, word);
    return (known == 0 || known == 1) && gender >= 0 && gender <= 2;
}

}  // namespace qxfuzz
