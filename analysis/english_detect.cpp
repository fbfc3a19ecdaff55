/*
 * Decides whether one word of a sentence is read as English and, for the words of a small table,
 * writes a fixed phone reading. DetectEnglishWord first looks at the shape of a three-letter
 * clitic, then at lexicon entries for the lower-cased word and its stem, and last hands over to
 * ContextRules, which weighs the neighbouring words. Results go into the caller's WordPronState:
 * the clitic test can set ForeignFlag, which later steps read back, and the phones are written
 * only when a context row holds.
 */
#include "analysis/english_detect.h"

#include <cstring>

#include "analysis/dic_entry.h"
#include "analysis/lexicon.h"
#include "analysis/string_utils.h"
#include "analysis/word_normalise.h"
#include "runtime/text.h"

namespace {

// The array is taken by reference so that its length comes from its type. The list keeps only a
// pointer, so the array must outlive it, as the namespace-scope arrays below do.
template <int N>
constexpr EnglishCueList Cues(const EnglishCue (&cues)[N]) {
    return {cues, N};
}
// With a count of 0 the pointer is never read. A neighbour can still give evidence through its own
// lexicon entry.
constexpr EnglishCueList kNoCue{nullptr, 0};

// The names tell where the table's word stands: a kAfter list holds words looked for before it, a
// kBefore list words looked for after it. In the rows below the kAfter list therefore comes first,
// as the previous cues.
constexpr EnglishCue kAfterA[] = {
    {"is"}, {"are"}, {"was"}, {"like"}, {"at"}, {"be"}, {"more"}, {"in"}, {"from"}, {"me"},
    {"were"}, {"by"}, {"and"}, {"with"}, {"as"}, {"or"}, {"have"},
};
constexpr EnglishCue kAfterAn[] = {
    {"is"}, {"are"}, {"was"}, {"like"}, {"at"}, {"be"}, {"more"}, {"in"}, {"from"}, {"me"},
    {"were"}, {"by"}, {"and"}, {"with"}, {"as"}, {"or"}, {"have"}, {"for"},
};
constexpr EnglishCue kBeforeA[] = {{"brand"}, {"large"}, {"noble"}};
constexpr EnglishCue kAfterAnd[] = {{"large"}};
// The cue "I" is exact, so only the capital letter counts; a neighbour written "i" does not match
// it.
constexpr EnglishCue kBeforeAnd[] = {{"a"}, {"I", true}};
// This list and kBeforeAre also serve the rows for "is" and "it's", so a change here alters three
// words.
constexpr EnglishCue kAfterAre[] = {{"it"}, {"you"}, {"same"}, {"still"}, {"I", true}};
constexpr EnglishCue kBeforeAre[] = {
    {"a"}, {"an"}, {"not"}, {"in"}, {"later"}, {"more"}, {"both"}, {"still"}, {"all"}, {"being"},
    {"even"}, {"my"}, {"I", true},
};
constexpr EnglishCue kAfterAs[] = {{"just"}};
constexpr EnglishCue kBeforeAs[] = {{"a"}, {"an"}, {"it"}, {"long"}, {"I", true}};
constexpr EnglishCue kAfterBe[] = {{"can"}, {"may"}, {"will"}, {"must"}, {"to"}, {"not"}, {"I", true}};
constexpr EnglishCue kBeforeBe[] = {
    {"a"}, {"an"}, {"from"}, {"to"}, {"his"}, {"with"}, {"making"}, {"sure"}, {"done"}, {"more"},
};
constexpr EnglishCue kAfterBoth[] = {{"is"}, {"was"}, {"are"}, {"were"}, {"be"}};
constexpr EnglishCue kBeforeBoth[] = {{"a"}, {"to"}, {"all"}, {"like"}};
constexpr EnglishCue kAfterComes[] = {{"can"}, {"may"}, {"will"}, {"must"}, {"to"}, {"not"}, {"more"}, {"it"}};
constexpr EnglishCue kBeforeComes[] = {{"a"}, {"an"}, {"from"}, {"to"}, {"his"}, {"with"}, {"in"}};
constexpr EnglishCue kAfterI[] = {{"as"}, {"and"}, {"am"}};
constexpr EnglishCue kBeforeI[] = {{"ran"}, {"love"}, {"do"}, {"am"}, {"can"}, {"let"}, {"have"}};
constexpr EnglishCue kAfterIt[] = {{"in"}, {"from"}, {"as"}, {"for"}, {"is"}};
constexpr EnglishCue kBeforeIt[] = {
    {"is"}, {"was"}, {"has"}, {"will"}, {"can"}, {"sort"}, {"save"}, {"were"}, {"or"}, {"be"},
};
// Here "in" is exact as well: "in love" matches the cue, "In love" does not and needs an English
// entry or a next-word cue instead.
constexpr EnglishCue kAfterLove[] = {{"a"}, {"I", true}, {"in", true}};
constexpr EnglishCue kBeforeLove[] = {{"in"}, {"from"}, {"is"}, {"and"}, {"with"}};
constexpr EnglishCue kAfterOs[] = {{"mac"}, {"i"}, {"window"}, {"windows"}};
constexpr EnglishCue kAfterBang[] = {{"big"}};

}  // namespace

// Rows are tried from the top and the first that matches the word is the only one used. A reading
// may have at most seven phones, as in "problem", because the eighth place must stay 0 to end it.
constexpr EnglishContextRow EnglishContextRows[kEnglishContextRowCount] = {
    {"a", kMatchAnyCase, {kPhoneAX0}, Cues(kAfterA), Cues(kBeforeA), kEvidenceBoth, false},
    {"an", kMatchAnyCase, {kPhoneAX0, kPhoneN}, Cues(kAfterAn), Cues(kBeforeA), kEvidenceEither, false},
    {"in", kMatchAnyCase, {kPhoneI1, kPhoneN}, kNoCue, kNoCue, kEvidenceEither, false},
    {"and", kMatchAnyCase, {kPhoneEH1, kPhoneN, kPhoneD}, Cues(kAfterAnd), Cues(kBeforeAnd), kEvidenceEither, false},
    {"are", kMatchAnyCase, {kPhoneA1, kPhoneR}, Cues(kAfterAre), Cues(kBeforeAre), kEvidenceEither, false},
    {"is", kMatchAnyCase, {kPhoneI1, kPhoneZ}, Cues(kAfterAre), Cues(kBeforeAre), kEvidenceEither, false},
    {"it's", kMatchAnyCase, {kPhoneI1, kPhoneT, kPhoneS}, Cues(kAfterAre), Cues(kBeforeAre), kEvidenceEither, false},
    {"as", kMatchAnyCase, {kPhoneEH1, kPhoneZ}, Cues(kAfterAs), Cues(kBeforeAs), kEvidenceEither, false},
    {"be", kMatchAnyCase, {kPhoneB, kPhoneI1}, Cues(kAfterBe), Cues(kBeforeBe), kEvidenceEither, false},
    {"of", kMatchAnyCase, {kPhoneOH1, kPhoneV}, kNoCue, kNoCue, kEvidenceEither, false},
    {"both", kMatchAnyCase, {kPhoneB, kPhoneOH1, kPhoneTH}, Cues(kAfterBoth), Cues(kBeforeBoth), kEvidenceEither, false},
    {"comes", kMatchAnyCase, {kPhoneK, kPhoneAH1, kPhoneM, kPhoneZ}, Cues(kAfterComes), Cues(kBeforeComes), kEvidenceEither, false},
    {"I", kMatchExact, {kPhoneJ}, Cues(kAfterI), Cues(kBeforeI), kEvidenceEither, false},
    {"us", kMatchAnyCaseNotCapitals, {kPhoneAX0, kPhoneS}, kNoCue, kNoCue, kEvidenceEither, false},
    {"it", kMatchAnyCaseNotCapitals, {kPhoneI1, kPhoneT}, Cues(kAfterIt), Cues(kBeforeIt), kEvidenceEither, false},
    {"none", kMatchAnyCase, {kPhoneN, kPhoneAH1, kPhoneN}, Cues(kAfterIt), Cues(kBeforeIt), kEvidenceEither, false},
    {"love", kMatchAnyCase, {kPhoneL, kPhoneAH1, kPhoneV}, Cues(kAfterLove), Cues(kBeforeLove), kEvidenceEither, false},
    {"problem", kMatchAnyCase, {kPhoneP, kPhoneR, kPhoneO1, kPhoneB, kPhoneL, kPhoneAX0, kPhoneM}, kNoCue, kNoCue, kEvidenceEither, false},
    {"OS", kMatchAnyCase, {kPhoneO1, kMarkerK, kPhoneEH1, kPhoneS}, Cues(kAfterOs), kNoCue, kEvidencePrevious, true},
    {"X", kMatchAnyCase, {kPhoneEH1, kPhoneK, kPhoneS}, kNoCue, kNoCue, kEvidencePrevious, false},
    {"bang", kMatchAnyCase, {kPhoneB, kPhoneEN1}, Cues(kAfterBang), kNoCue, kEvidencePrevious, false},
};

namespace {

// The prefixes of English compounds: "e-", "i-", "mini-", "best-", "multi-".
const char* const* EnglishPrefixes() { return kEnglishPrefixRows.begin(); }

void SetForeign(WordPronState* state) { state->ForeignFlag = 1; }

// An English entry of the lexicon, for the word itself or one of its stems: class 1
// or English letter names.
bool IsEnglishEntry(const char* text) { return text[0] != 0 && DictEntryTest(text, 0) != 0; }

// The same for a neighbouring word: class 1 without a class attribute, or English
// letter names.
bool IsEnglishNeighbour(const char* text) { return text[0] != 0 && DictEntryTest(text, 1) != 0; }

// Lower-cased copy into a word-sized buffer; false when the word does not fit, so
// it gives no lexicon evidence.
bool LowerWord(char* out, const char* word) {
    // The buffer is made an empty string first, so it holds valid text even when the word turns
    // out too long.
    out[0] = 0;
    // The longest word that fits has kWordTextSize - 1 letters, which leaves room for the
    // terminator.
    if (strnlen(word, kWordTextSize) >= static_cast<size_t>(kWordTextSize)) return false;
    ToLowerCopy(out, word);
    return true;
}

// Compares the word as written with the row's word under the row's match rule; it looks at no
// neighbour.
bool RowMatches(const EnglishContextRow& row, const char* word) {
    switch (row.match) {
    case kMatchExact:
        return std::strcmp(word, row.word) == 0;
    case kMatchAnyCaseNotCapitals:
        if (Str_CaseCmp(word, row.word) != 0) return false;
        {
            // Only the form written wholly in capitals is refused: for the row "it", both "it" and
            // "It" match but "IT" does not.
            char capitals[kWordTextSize];
            ToUpperCopy(capitals, row.word);
            return std::strcmp(word, capitals) != 0;
        }
    case kMatchAnyCase:
    default:
        return Str_CaseCmp(word, row.word) == 0;
    }
}

// Evidence from one neighbour: one of the row's cues, or else an English entry.
bool NeighbourEvidence(const char* neighbour, const EnglishCueList& cues) {
    char lower[kWordTextSize];
    // When the neighbour is too long, lower is empty and must not be compared, so each use of it
    // below is guarded by fits.
    const bool fits = LowerWord(lower, neighbour);
    for (int k = 0; k < cues.count; ++k) {
        const EnglishCue& cue = cues.cues[k];
        // The conditional binds more loosely than the AND, so fits applies only to the lower-case
        // comparison; an exact cue is compared with the neighbour as written.
        if (cue.exact ? std::strcmp(neighbour, cue.word) == 0 : fits && std::strcmp(lower, cue.word) == 0) return true;
    }
    // Reached when no cue matched. This is the only evidence a row without cues can get, as with
    // "of" or "problem".
    return fits && IsEnglishNeighbour(lower);
}

// Finds the word's row, gathers evidence from both sides and, if the row's condition holds, copies
// its reading into the state. When it returns 0 the state is unchanged.
int ContextRules(const char* word, const WordRecord* words, int index, int count, WordPronState* state) {
    const EnglishContextRow* row = nullptr;
    for (const EnglishContextRow& r : EnglishContextRows)
        if (RowMatches(r, word)) {
            row = &r;
            break;
        }
    // A sentence of one word has no neighbours, so no row could hold.
    if (!row || count <= 1) return 0;

    EnglishCueList previousCues = row->previous;
    // This affects the row "OS". After "Windows", the form "OS" gets its evidence from the cue
    // list, while "os" loses the cues and needs the neighbour to be an English entry.
    if (row->cuesOnlyExact && std::strcmp(word, row->word) != 0) previousCues = kNoCue;
    // The index tests come first so that no record before the first or after the last word is
    // read. A missing neighbour counts as no evidence.
    const bool before = index > 0 && NeighbourEvidence(words[index - 1].text, previousCues);
    const bool after = index + 1 < count && NeighbourEvidence(words[index + 1].text, row->next);

    bool holds = false;
    switch (row->evidence) {
    case kEvidenceBoth:
        // Used by "a": in "is a large" both neighbours are cues and the row holds, but "is" alone
        // before it is not enough.
        holds = before && after;
        break;
    case kEvidencePrevious:
        holds = before;
        break;
    case kEvidenceEither:
        holds = before || after;
        break;
    }
    if (!holds) return 0;
    int k = 0;
    // Copies up to the 0 that ends the row's reading; the terminator is written separately below.
    // The longest row needs eight places in state->phones.
    for (; row->phones[k] != 0; ++k) state->phones[k] = static_cast<char>(row->phones[k]);
    state->phones[k] = 0;
    SetForeign(state);
    return 1;
}

// Length of the English prefix the word begins with, 0 for none.
int EnglishPrefixLength(const char* word) {
    // These two prefixes are compared as written, in lower case, and settle the answer without a
    // search of the list.
    if (std::strncmp(word, "e-", 2) == 0 || std::strncmp(word, "i-", 2) == 0) return 2;
    // A negative result means no match; any other is used as an index into the prefix list, whose
    // entry gives the length.
    const int match = MatchPrefixList(EnglishPrefixes(), word, kEnglishPrefixRows.count);
    return match >= 0 ? static_cast<int>(std::strlen(EnglishPrefixes()[match])) : 0;
}

}  // namespace

int DetectEnglishWord(const char* word, const WordRecord* words, int index, int count, WordPronState* state) {
    const size_t n = std::strlen(word);

    // English clitics: X's, n't.
    if (n == 3 && word[1] == '\'' && (word[2] == 's' || word[2] == 't')) SetForeign(state);

    // One-letter words such as "a", "I" and "X" skip the lexicon tests and go straight to the
    // context rules.
    if (n >= 2) {
        char lower[kWordTextSize];
        // The final s and the prefix are alternatives. For "e-mails" the forms tested are
        // "e-mails" and "e-mail"; the prefix is not taken off as well.
        if (word[n - 1] == 's') {
            if (LowerWord(lower, word)) {
                if (IsEnglishEntry(lower)) {
                    SetForeign(state);
                    return 1;
                }
                lower[n - 1] = 0;
                // The full form needs no particular tag, but the form without its s counts only
                // from kTagR upwards, so this test depends on the numeric order of the tags.
                if (IsEnglishEntry(lower) && state->tag >= kTagR) {
                    SetForeign(state);
                    return 1;
                }
            }
            // A word such as "X's" ends here when the lexicon has not settled it: the clitic test
            // has set the flag, so the result is 1 without a fixed reading.
            if (state->ForeignFlag == 1) return 1;
        } else if (const int prefix = EnglishPrefixLength(word)) {
            if (LowerWord(lower, word)) {
                // The second test looks at what follows the prefix, "mail" for "e-mail". If the
                // word is only a prefix, that rest is empty and IsEnglishEntry gives false.
                if (IsEnglishEntry(lower) || IsEnglishEntry(lower + prefix)) {
                    SetForeign(state);
                    return 1;
                }
            }
            if (state->ForeignFlag == 1) return 1;
        }
    }
    // Reached only by words not settled above. A table word ending in s, such as "is" or "comes",
    // gets its fixed reading only if the lexicon tests did not already return 1.
    return ContextRules(word, words, index, count, state);
}
