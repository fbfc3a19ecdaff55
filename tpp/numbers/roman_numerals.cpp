#include "tpp/numbers/roman_numerals.h"

#include <cstdio>
#include <cstring>

#include "analysis/analysis_workspace.h"
#include "analysis/token_bridge.h"
#include "runtime/text.h"
#include "tpp/numbers/agreement.h"
#include "tpp/numbers/context_agreement.h"
#include "tpp/numbers/number_words.h"
#include "tpp/numbers/ordinal_words.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/tpp_record.h"

namespace {

constexpr int kFeatureNounKindByte = 4;
constexpr uint8_t kProperNounKind = 2;
constexpr int kFeatureGenderByte = 8;
// The words after the numeral that the last test looks at.
constexpr int kFollowingWordCount = 3;
constexpr int kWordBytes = kWordTextSize;
// Below this value a numeral in a title context is an ordinal (capítulo IV,
// Pedro II); from it on a cardinal (século XXI, Bento XVI).
constexpr int kFirstCardinalValue = 10;
constexpr int kValueDigitsSize = 12;

static_assert(sizeof RomanTitleWords / sizeof RomanTitleWords[0] == kRomanTitleWordCount);

// A token of the list as the analysis left it in the word records.
struct ContextToken {
    bool present = false;
    char text[kWordBytes] = "";
    uint8_t tag = 0;
    int32_t kind = 0;
    MorphFeatureSet features{};
};

bool IsTitleWord(const char* word) { return FindStringCaseless(word, RomanTitleWords, kRomanTitleWordCount) >= 0; }

bool Is(const ContextToken& token, const char* word) { return token.present && Str_CaseCmp(token.text, word) == 0; }

// Letters that the words after a numeral may hold: ASCII letters and the accented
// letters of Portuguese in both cases.
bool IsFollowingWordByte(unsigned char c) {
    if (c == ' ' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    static const char kAccented[] =
        "\xE7\xC7\xE0\xE1\xE2\xE3\xE9\xEA\xED\xF3\xF4\xF5\xFA\xFC"
        "\xC0\xC1\xC2\xC3\xC9\xCA\xCD\xD3\xD4\xD5\xDA\xDC";
    return c != 0 && std::strchr(kAccented, static_cast<char>(c)) != nullptr;
}

// The outputs of an accepted numeral: its value's digits (at most 3999, four
// digits), the form row and the reading kind, every other field of the record 0.
int Accept(int value, uint8_t reading, int32_t row, char* digits, int32_t* formRow, AgreementRecord* record) {
    *record = AgreementRecord{};
    record->reading = reading;
    *formRow = row;
    std::snprintf(digits, kValueDigitsSize, "%d", value % 10000);
    return 1;
}

bool IsFeminine(const MorphFeatureSet* features) {
    return features && features->bytes[kFeatureGenderByte] == kGenderFeminine;
}

// A numeral read by its value: an ordinal below ten, else a cardinal that takes the
// feminine row after a feminine context word.
int ReadByValue(int value, const MorphFeatureSet* context, char* digits, int32_t* formRow, AgreementRecord* record) {
    if (value < kFirstCardinalValue) return Accept(value, kReadingOrdinal, kFormRowOrdinal, digits, formRow, record);
    const int32_t row = IsFeminine(context) ? kFormRowFeminine : kFormRowMasculine;
    return Accept(value, kReadingCardinal, row, digits, formRow, record);
}

void TakeWord(ContextToken& token, const WordRecord& word) {
    token.present = true;
    std::memcpy(token.text, word.text, sizeof token.text);
    token.text[sizeof token.text - 1] = '\0';
    token.tag = word.tag;
    token.kind = word.kind;
    token.features = word.features;
}

}  // namespace

int NormRomanNumeralContext(TPP* tpp, const char* piece, const char* following, char* digits, int32_t* formRow,
                            AgreementRecord* record, char* suffix) {
    if (suffix) suffix[0] = '\0';
    if (digits) digits[0] = '\0';
    if (!tpp || !tpp->workspace || !piece || !digits || !formRow || !record) return 0;
    if (!IsRomanNumeral(piece)) return 0;
    const int value = RomanNumeralValue(piece, static_cast<int>(std::strlen(piece)));
    if (value <= 0) return 0;
    AnalysisWorkspace* workspace = tpp->workspace;

    // The last token and the one before it, analysed together. Text, tag and class
    // are read from the last word records; so are the features, which the analysis
    // hands back unchanged into the token they came from.
    ContextToken last;
    ContextToken before;
    if (tpp->tokenCount > 0) {
        if (TagTokenList(tpp, tpp->tokenCount == 1 ? 1 : 2) != kAnalysisOk) return 0;
        const int m = workspace->wordCount < kAnalysisWordCapacity ? workspace->wordCount : kAnalysisWordCapacity;
        if (m >= 1) TakeWord(last, workspace->words[m - 1]);
        if (m >= 2) TakeWord(before, workspace->words[m - 2]);
    }

    if (last.present) {
        if (IsTitleWord(last.text) || (before.present && IsTitleWord(before.text)))
            return ReadByValue(value, &last.features, digits, formRow, record);
        if (last.kind == kTokenClassRomanNumeral || (before.present && before.kind == kTokenClassRomanNumeral))
            return ReadByValue(value, &last.features, digits, formRow, record);
        if ((Is(before, "videogame") || Is(before, "videogames")) && Is(last, "part"))
            return ReadByValue(value, &last.features, digits, formRow, record);
        // A name (Rocky II) is followed by a cardinal.
        if (last.tag == kTagN && last.features.bytes[kFeatureNounKindByte] == kProperNounKind) {
            const int32_t row = IsFeminine(&last.features) ? kFormRowFeminine : kFormRowMasculine;
            return Accept(value, kReadingCardinal, row, digits, formRow, record);
        }
        if (Is(before, "dom")) {
            char gender = 0;
            const bool royal = last.tag == kTagN || Str_CaseCmp(last.text, kRomanRoyalName) == 0 ||
                               NormWordGender(tpp, nullptr, &gender, last.text) == 1;
            if (royal) return Accept(value, kReadingOrdinal, kFormRowOrdinal, digits, formRow, record);
        }
    }

    // The words after the numeral, cut before the first byte no Portuguese word holds.
    char words[kWordBytes * kFollowingWordCount];
    if (NormNextWords(following, words, kFollowingWordCount) <= 0) return 0;
    size_t length = 0;
    while (words[length] && IsFollowingWordByte(static_cast<unsigned char>(words[length]))) ++length;
    while (length > 0 && words[length - 1] == ' ') --length;
    words[length] = '\0';
    if (length == 0) return 0;
    if (TagWordString(tpp, words) != kAnalysisOk) return 0;

    const int count = workspace->wordCount < kFollowingWordCount ? workspace->wordCount : kFollowingWordCount;
    if (count <= 0) return 0;
    const WordRecord& first = workspace->words[0];
    const WordRecord& lastWord = workspace->words[count - 1];
    if (Is(before, "retratos") && Is(last, "da") && std::strcmp(first.text, "Guerra") == 0)
        return ReadByValue(value, &lastWord.features, digits, formRow, record);
    if (count >= 2 && Str_CaseCmp(first.text, "plano") == 0 && std::strcmp(workspace->words[1].text, "Municipal") == 0)
        return ReadByValue(value, &first.features, digits, formRow, record);
    for (int i = 0; i < count; ++i)
        if (IsTitleWord(workspace->words[i].text))
            return ReadByValue(value, &lastWord.features, digits, formRow, record);
    return 0;
}

int AppendRomanNumeralWords(TPP* tpp, const char* digits, int32_t formRow, AgreementRecord* record, int32_t start,
                            int32_t end) {
    if (!tpp || !digits || !record) return kAppendListFull;
    char work[kWorkTextSize] = "";
    const int written = record->reading == kReadingCardinal
                            ? NumberToWords(work, digits, formRow, record, 0, nullptr)
                            : OrdinalToWords(work, digits, "", formRow, record, 0, kTokenClassPlainWord);
    if (written != 1) return kAppendListFull;
    const int32_t before = tpp->tokenCount;
    if (AppendTokens(tpp, work, start, end, kTokenClassRomanNumeral) != kAppendOk) {
        tpp->tokenCount = before;
        return kAppendListFull;
    }
    return kAppendOk;
}
