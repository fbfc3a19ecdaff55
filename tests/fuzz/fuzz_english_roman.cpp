// Text of any bytes at a number through the English ordinal reader, and words of any
// bytes through the Roman-numeral context test and the plain-word reader, after a
// token list chosen by the first byte, with the pronunciation test data loaded. The
// English reader answers 0 or the bytes it read, leaves the list as it was when it
// answers 0 and makes only class-26 tokens of lower-case English words (and the
// "-eleven" it copied) spanning what it read; the writers write lower-case words
// and blanks only; the Roman test answers 0 or 1 with a value's digits, a form row
// and a reading kind it can give, and the reader's tokens stay inside their fields.
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/fuzz_harness.h"
#include "fuzz/fuzz_pron_data.h"
#include "fuzz/fuzz_tpp.h"
#include "runtime/text.h"
#include "tpp/numbers/agreement.h"
#include "tpp/numbers/english_numbers.h"
#include "tpp/numbers/roman_numerals.h"
#include "tpp/plain_words.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

namespace qxfuzz {

namespace {

constexpr size_t kTextBytes = 512;
constexpr int32_t kOffset = 40;

// Token lists the first byte chooses from (its low three bits), "" ending each.
const char* const kContexts[][3] = {
    {"", "", ""},
    {"the", "", ""},
    {"THE", "", ""},
    {"CO", "", ""},
    {"O", "", ""},
    {"s\xE9" "culo", "", ""},
    {"dom", "Duarte", ""},
    {"retratos", "da", ""},
};

void FillContext(TPP* tpp, uint8_t control) {
    BeginTppCall(tpp);
    // Bit 3: a list that is full but for one place, so appends fail half way.
    if (control & 8)
        for (int i = 0; i < kTppTokenCapacity - 3; ++i) AppendToken(tpp, "a", 0, 1, kTokenClassPlainWord);
    for (const char* word : kContexts[control & 7])
        if (word[0]) AppendToken(tpp, word, 0, static_cast<int32_t>(std::strlen(word)), kTokenClassPlainWord);
    // Bit 4: the last token ends a phrase.
    if ((control & 16) && tpp->tokenCount > 0) tpp->tokens[tpp->tokenCount - 1].boundary = kTokenBoundaryComma;
}

bool IsEnglishWordText(const char* text) {
    for (const char* p = text; *p; ++p)
        if (!((*p >= 'a' && *p <= 'z') || *p == ' ')) return false;
    return true;
}

bool TokensEndWithin(const TPP* tpp) {
    for (int i = 0; i < tpp->tokenCount; ++i) {
        const TppToken& t = tpp->tokens[i];
        if (!EndsWithin(t.text, sizeof t.text, kTppTokenTextMax)) return false;
    }
    return tpp->tokenCount >= 0 && tpp->tokenCount <= kTppTokenCapacity;
}

bool EnglishReaderHolds(TPP* tpp, const std::string& text) {
    TokenSpan span{};
    const int32_t before = tpp->tokenCount;
    const int32_t read = ReadEnglishOrdinal(tpp, &span, text.c_str(), kOffset);
    if (read < 0 || static_cast<size_t>(read) > text.size() || !TokensEndWithin(tpp)) return false;
    if (read == 0) return tpp->tokenCount == before;
    if (tpp->tokenCount <= before) return false;
    for (int i = before; i < tpp->tokenCount; ++i) {
        const TppToken& t = tpp->tokens[i];
        if (t.classCode != kTokenClassEnglishOrdinal || t.start != kOffset || t.end != kOffset + read) return false;
        if (t.numberWord != 0) return false;
        // Only the word joined to "-eleven" holds anything but lower-case letters.
        if (!IsEnglishWordText(t.text) && Str_CaseCmp(t.text, "seven-eleven") != 0 &&
            Str_CaseCmp(t.text, "-eleven") != 0)
            return false;
    }
    return true;
}

bool WritersHold(const std::string& text) {
    char work[kWorkTextSize] = "";
    const int cardinal = EnglishNumberToWords(work, text.c_str());
    if (cardinal < -1 || cardinal > 1 || !IsEnglishWordText(work) || (cardinal != 1 && work[0])) return false;
    work[0] = '\0';
    const int ordinal = EnglishOrdinalToWords(work, text.c_str());
    if (ordinal < -1 || ordinal > 1 || !IsEnglishWordText(work) || (ordinal != 1 && work[0])) return false;
    const std::string group = text.substr(0, 4);
    work[0] = '\0';
    if (EnglishHundredsToWords(work, group.c_str()) == 1 && !IsEnglishWordText(work)) return false;
    work[0] = '\0';
    if (EnglishOrdinalHundredsToWords(work, group.c_str()) == 1 && !IsEnglishWordText(work)) return false;
    return true;
}

bool RomanHolds(TPP* tpp, const std::string& text) {
    // The first blank-ended run is the piece, the rest what follows the word.
    const size_t cut = text.find(' ');
    const std::string piece = text.substr(0, cut == std::string::npos ? std::string::npos : cut);
    const std::string following = cut == std::string::npos ? std::string() : text.substr(cut);
    char digits[kWorkTextSize];
    char suffix[kWorkTextSize];
    std::memset(suffix, 'Z', sizeof suffix);
    int32_t row = -7;
    AgreementRecord record{};
    const int accepted =
        NormRomanNumeralContext(tpp, piece.c_str(), following.c_str(), digits, &row, &record, suffix);
    if (suffix[0] != '\0') return false;
    if (accepted == 0) {
        if (digits[0] != '\0') return false;
    } else {
        if (accepted != 1 || !IsDigitString(digits) || std::strlen(digits) > 4) return false;
        const bool ordinal = record.reading == kReadingOrdinal && row == kFormRowOrdinal;
        const bool cardinal =
            record.reading == kReadingCardinal && (row == kFormRowMasculine || row == kFormRowFeminine);
        if (!ordinal && !cardinal) return false;
        if (record.gender || record.number || record.denominator || record.noun_follows) return false;
    }
    if (!TokensEndWithin(tpp)) return false;
    TokenSpan span{};
    const int32_t read = ReadPlainWord(tpp, &span, text.c_str(), kOffset);
    return read >= -1 && static_cast<size_t>(read < 0 ? 0 : read) <= text.size() && TokensEndWithin(tpp);
}

}  // namespace

// Byte 0: the token list before the text (see FillContext). The rest, NUL bytes
// left out, is the text at the position.
bool FuzzEnglishRoman(const uint8_t* data, size_t size) {
    PronunciationTestData pronunciation;
    if (!pronunciation.loaded()) return false;
    std::unique_ptr<TPP, TppDeleter> owner(CreateTppStruct());
    TPP* tpp = owner.get();
    if (!tpp) return false;
    const uint8_t control = size > 0 ? data[0] : 0;
    std::string text;
    for (size_t i = 1; i < size && text.size() < kTextBytes; ++i)
        if (data[i] != 0) text += static_cast<char>(data[i]);

    FillContext(tpp, control);
    if (!EnglishReaderHolds(tpp, text) || !WritersHold(text)) return false;
    FillContext(tpp, control);
    return RomanHolds(tpp, text);
}

}  // namespace qxfuzz
