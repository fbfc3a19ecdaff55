/*
 * Takes the words that follow a number, has the word analysis tag them and turns the readings into
 * a gender, a number and a form row. The agreement functions copy the words into a local buffer,
 * tag them and read the result from tpp->workspace, so those reads must come after a successful
 * TagWordString call. Without a workspace they skip the analysis and fall back on defaults.
 * NormFractionNounAgreement also reads the numerator's record, which must be filled first.
 * NormWordGender and NormTrimWordAfterDash handle a single word and touch no record.
 */
#include "tpp/numbers/context_agreement.h"

#include <cstring>

#include "analysis/analysis_workspace.h"
#include "analysis/lexicon.h"
#include "analysis/token_bridge.h"
#include "analysis/word_normalise.h"
#include "runtime/text.h"
#include "tpp/numbers/agreement.h"
#include "tpp/text_helpers.h"
#include "tpp/tpp_record.h"

namespace {

constexpr int kWordBytes = 30;        // a word of the analysis: 29 bytes and a NUL
constexpr int kMaxNextWords = 3;      // the most words these functions take
constexpr int kMaxScanWords = 100;    // keeps 30 * n well inside an int
constexpr int kFeatureGenderByte = 8;
constexpr int kFeatureNumberByte = 9;
constexpr int kFeatureProperByte = 4;
constexpr uint8_t kFeatureProperBit = 2;
constexpr int kCandidateLimit = 30;

// Nouns that are feminine although a reading may come without a gender.
const char* const kFeminineWords[] = {"vez", "vezes", "pessoa", "pessoas", "hora", "horas", "semana", "semanas"};


bool IsLetter(unsigned char c) { return (CharClassOf(c) & (kClassLower | kClassUpper)) != 0; }

// Takes an unsigned char because 0xA0 held in a signed char is negative and would not compare
// equal.
bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0xA0; }

// The integer value of the digits before the first ',', saturated well above the
// thresholds the callers compare with.
long IntegerValue(const char* number) {
    long value = 0;
    if (!number) return 0;
    for (const char* p = number; *p && *p != ','; ++p) {
        // Thousands separators are skipped, so "1.234,5" gives 1234.
        if (*p < '0' || *p > '9') continue;
        value = value * 10 + (*p - '0');
        // Capping after each digit keeps the next step at 10000009 or less, so a digit string of
        // any length cannot overflow.
        if (value > 1000000) value = 1000000;
    }
    return value;
}

// Must hold before FirstWordCandidates or FirstNounCandidate is called, since both follow the
// workspace pointer unchecked.
bool HasAnalysis(const TPP* tpp) { return tpp && tpp->workspace; }

const CandidateList& FirstWordCandidates(const TPP* tpp) { return tpp->workspace->candidates[0]; }

int CandidateCount(const CandidateList& list) {
    if (list.count <= 0) return 0;
    return list.count < kCandidateLimit ? list.count : kCandidateLimit;
}

// The first noun reading of the first analysed word, or NULL.
const WordCandidate* FirstNounCandidate(const TPP* tpp) {
    const CandidateList& list = FirstWordCandidates(tpp);
    const int n = CandidateCount(list);
    for (int i = 0; i < n; ++i)
        if (list.items[i].tag == kTagN) return &list.items[i];
    return nullptr;
}

// Copies the gender and number bytes of a reading into the record (only the values
// they can take); true when a gender was set.
bool TakeGenderAndNumber(const WordCandidate& c, AgreementRecord* record) {
    const uint8_t gender = c.features.bytes[kFeatureGenderByte];
    const uint8_t number = c.features.bytes[kFeatureNumberByte];
    // The number is stored even when the reading has no gender and the result is false; a caller
    // that then sets a default gender keeps this number.
    if (number == kNumberSingular || number == kNumberPlural) record->number = number;
    if (gender == kGenderMasculine || gender == kGenderFeminine) {
        record->gender = gender;
        return true;
    }
    return false;
}

// The words after a number as the analysis takes them: the text is cut at the first
// byte other than a letter, '.', '\'', '-' or blank, together with the '-' and '.'
// just before it. 1 when the analysis ran and succeeded; 0 when nothing was left to
// analyse; -1 when the analysis failed.
int AnalyseWords(TPP* tpp, char* words) {
    // Shortens the caller's buffer in place. "casa.-3" stops at '3' and loses "-" and ".", leaving
    // "casa"; a text accepted to its end keeps a final '.'.
    int n = 0;
    while (words[n] && (IsLetter(static_cast<unsigned char>(words[n])) || words[n] == '.' || words[n] == '\'' ||
                        words[n] == '-' || words[n] == ' '))
        ++n;
    if (words[n]) {
        while (n > 0 && (words[n - 1] == '-' || words[n - 1] == '.')) --n;
        words[n] = '\0';
    }
    if (n == 0) return 0;
    return TagWordString(tpp, words) == kAnalysisOk ? 1 : -1;
}

bool IsFeminineWord(const char* word) {
    return FindStringCaseless(word, kFeminineWords, static_cast<int>(sizeof kFeminineWords / sizeof *kFeminineWords)) >=
           0;
}

bool IsTrailingCut(unsigned char c) {
    switch (c) {
        case '\t': case '\n': case '\r': case ' ': case '!': case ',': case '.': case ';': case '?':
        case 0x8D: case 0x8F: case 0x9D:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The literal is in two pieces because a hex escape takes in every hex digit after it, and the 'a'
// would otherwise become part of \xE7.
const char* const ViaStreetList[] = {"Bragan\xE7" "a"};
static_assert(sizeof ViaStreetList / sizeof *ViaStreetList == kViaStreetCount, "ViaStreetList and its count agree");

int NormNextWords(const char* text, char* output, int n) {
    if (output) output[0] = '\0';
    if (!text || !output || n < 1) return 0;
    if (n > kMaxScanWords) n = kMaxScanWords;
    // Leaves one byte of the 30 * n for the NUL: 29 bytes for one word, 89 for three. The limit is
    // on the whole copy, not on each word.
    const int limit = kWordBytes * n - 1;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (IsBlank(*p)) ++p;
    const unsigned char* end = p;
    int words = 0;
    while (words < n && IsLetter(*end)) {
        while (IsLetter(*end)) ++end;
        ++words;
        // The blank is passed only when another word is wanted and a letter follows it, so "casas
        // novas, 3" with n = 3 gives "casas novas".
        if (words < n && end[0] == ' ' && IsLetter(end[1])) {
            ++end;
        } else {
            break;
        }
    }
    int length = static_cast<int>(end - p);
    if (length > limit) length = limit;
    std::memcpy(output, p, static_cast<size_t>(length));
    if (length > 0 && output[length - 1] == '.') --length;
    // The limit can cut just behind a blank between two words.
    if (length > 0 && output[length - 1] == ' ') --length;
    output[length] = '\0';
    return length;
}

// The record's gender is not reset here, so when neither the analysis nor the word list sets one,
// the value the caller left in it decides the row.
int NormNextNounAgreement(TPP* tpp, const char* number, const char* following, AgreementRecord* record,
                          int* readingKind, const char*) {
    if (!record) return kFormRowMasculine;
    const int kind = readingKind ? *readingKind : kReadKindCardinal;
    if (IntegerValue(number) > 0 && kind != kReadKindCardinal) record->reading = kReadingOrdinal;
    if (tpp && tpp->tokenCount >= 2) {
        const TppToken& last = tpp->tokens[tpp->tokenCount - 1];
        const TppToken& before = tpp->tokens[tpp->tokenCount - 2];
        // Returns before the analysis, so in "ano de 2001" a noun after the year cannot change the
        // gender.
        if (last.boundary == kTokenBoundaryNone && Str_CaseCmp(before.text, "ano") == 0 &&
            Str_CaseCmp(last.text, "de") == 0) {
            record->gender = kGenderMasculine;
            return kFormRowMasculine;
        }
    }
    char words[kWordBytes * kMaxNextWords];
    if (HasAnalysis(tpp) && NormNextWords(following, words, 1) > 0) {
        const int analysed = AnalyseWords(tpp, words);
        // A failed analysis ends here without trying the feminine word list; that list serves only
        // when the analysis ran but gave no gender.
        if (analysed < 0) return kFormRowMasculine;
        if (analysed > 0) {
            const WordCandidate* noun = FirstNounCandidate(tpp);
            const bool set = noun && TakeGenderAndNumber(*noun, record);
            if (!set && IsFeminineWord(words)) record->gender = kGenderFeminine;
        }
    }
    // An ordinal before a feminine noun gets the masculine row, while record->gender stays
    // feminine for the caller to read.
    return record->gender == kGenderFeminine && kind == kReadKindCardinal ? kFormRowFeminine : kFormRowMasculine;
}

int NormNounGenderFromNext(TPP* tpp, const char*, const char*, const char* following, AgreementRecord* record,
                           int flag) {
    if (!record) return 0;
    record->reading = kReadingCardinal;
    const uint8_t byDefault = flag ? kGenderMasculine : kGenderFeminine;
    char words[kWordBytes * kMaxNextWords];
    if (NormNextWords(following, words, kMaxNextWords) == 0) {
        record->noun_follows = 0;
        record->denominator = 0;
        record->gender = byDefault;
        return 0;
    }
    const WordCandidate* noun = nullptr;
    // Up to three words are tagged together, but the noun reading is sought among the candidates
    // of the first word only.
    if (HasAnalysis(tpp) && AnalyseWords(tpp, words) > 0) noun = FirstNounCandidate(tpp);
    if (!noun || !TakeGenderAndNumber(*noun, record)) record->gender = byDefault;
    return 0;
}

int NormFollowingNounAgreement(TPP* tpp, const char* number, const char* following, AgreementRecord* record) {
    if (!record) return kFormRowMasculine;
    // Only the integer part counts: "1,5" is singular and "2" plural. A number found in the word's
    // own reading replaces this value below.
    record->number = IntegerValue(number) < 2 ? kNumberSingular : kNumberPlural;
    record->noun_follows = 0;
    char word[kWordBytes] = "";
    if (following) {
        const char* p = following;
        // Skips one whitespace byte only; after a second one the word comes out empty and the
        // gender is masculine.
        if (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
        int n = 0;
        while (n < kWordBytes - 1 && p[n] && !std::strchr(" \t\n\r.", p[n]) &&
               !(static_cast<unsigned char>(p[n]) == 0x9D &&
                 (static_cast<unsigned char>(p[n + 1]) == 0x8F || static_cast<unsigned char>(p[n + 1]) == 0x8D))) {
            word[n] = p[n];
            ++n;
        }
        word[n] = '\0';
    }
    bool set = false;
    if (word[0] && !HasForeignChars(word) && HasAnalysis(tpp) && TagWordString(tpp, word) == kAnalysisOk) {
        const CandidateList& list = FirstWordCandidates(tpp);
        // Takes the first reading whatever its tag, unlike the functions that look for a noun.
        if (CandidateCount(list) > 0) set = TakeGenderAndNumber(list.items[0], record);
    }
    if (!set) record->gender = kGenderMasculine;
    record->reading = kReadingCardinal;
    record->denominator = 0;
    return record->gender == kGenderFeminine ? kFormRowFeminine : kFormRowMasculine;
}

int NormFractionNounAgreement(TPP* tpp, const char* denominator, const char* following,
                              const AgreementRecord* numerator, AgreementRecord* out) {
    if (!out) return kFormRowMasculine;
    // With a singular numerator, a denominator of 3 gives singular and one of 2 plural; a plural
    // or missing numerator gives plural.
    const bool singular = numerator && numerator->number == kNumberSingular && IntegerValue(denominator) >= 3;
    out->number = singular ? kNumberSingular : kNumberPlural;
    out->denominator = 1;
    out->reading = kReadingOrdinal;
    out->noun_follows = 0;
    const char* p = following;
    if (p && IsBlank(static_cast<unsigned char>(*p))) ++p;
    char words[kWordBytes * kMaxNextWords];
    bool analysed = false;
    if (HasAnalysis(tpp) && NormNextWords(p, words, 1) > 0) analysed = AnalyseWords(tpp, words) > 0;
    out->gender = kGenderMasculine;
    if (analysed) {
        const CandidateList& list = FirstWordCandidates(tpp);
        if (CandidateCount(list) > 0) {
            // Only the gender is taken from the reading, so the number worked out from the
            // numerator stands.
            const uint8_t g = list.items[0].features.bytes[kFeatureGenderByte];
            if (g == kGenderMasculine || g == kGenderFeminine) out->gender = g;
        }
        // Tests the tag in the word record, not the candidates, and also needs consumed text and
        // at least one token.
        if (tpp->workspace->words[0].tag == kTagN && tpp->consumedLength > 0 && tpp->tokenCount > 0)
            out->noun_follows = 1;
    }
    return kFormRowMasculine;
}

int NormWordGender(TPP* tpp, const char*, char* gender, const char* word) {
    // The length check also guarantees that the copy into trimmed fits with its NUL.
    if (!word || !word[0] || std::strlen(word) >= static_cast<size_t>(kWordBytes)) return 0;
    if (SearchTppDicWord(word, nullptr) == 1) return 1;
    char trimmed[kWordBytes];
    std::strcpy(trimmed, word);
    size_t n = std::strlen(trimmed);
    while (n > 0 && std::strchr(";.,?!'- \t\n\r", trimmed[n - 1])) trimmed[--n] = '\0';
    if (n == 0 || HasForeignChars(trimmed) || !HasAnalysis(tpp)) return 0;
    if (TagWordString(tpp, trimmed) != kAnalysisOk || tpp->workspace->wordCount <= 0) return 0;
    // Second lookup, for a word the dictionary knows only without its trailing punctuation.
    if (SearchTppDicWord(trimmed, nullptr) == 1) return 1;
    const WordRecord& first = tpp->workspace->words[0];
    // A noun without the proper bit is not accepted here and goes on to the checks below. *gender
    // is written on this path alone, as 1 for anything but feminine.
    if (first.tag == kTagN && (first.features.bytes[kFeatureProperByte] & kFeatureProperBit)) {
        if (gender) *gender = first.features.bytes[kFeatureGenderByte] == kGenderFeminine ? 2 : 1;
        return 1;
    }
    if (first.tag == 12 || first.tag == 13) return NormIsCapitalisedName(trimmed);
    return FindStringCaseless(trimmed, ViaStreetList, kViaStreetCount) >= 0 ? 1 : 0;
}

void NormTrimWordAfterDash(char* word) {
    if (!word) return;
    // Source and target overlap, hence memmove; the extra byte carries the NUL. "a-b-c" becomes
    // "b-c", and a word ending in its only dash becomes empty.
    if (char* dash = std::strchr(word, '-')) std::memmove(word, dash + 1, std::strlen(dash + 1) + 1);
    size_t n = std::strlen(word);
    while (n > 0 && IsTrailingCut(static_cast<unsigned char>(word[n - 1]))) word[--n] = '\0';
}
