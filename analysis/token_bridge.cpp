/*
 * Fills the workspace's word records from tokens or from a string, runs an analysis over them and
 * copies the results back. Both bridges clear the records first and take the analysis as a
 * function pointer; the plain versions pass AnalyzeSentenceWords. Tokens are written only after
 * the analysis has succeeded. A word of kind 24 passes through the same steps, but with a fixed
 * unknown reading in place of a lattice.
 */
#include "analysis/token_bridge.h"

#include <cstring>

#include "analysis/analysis_workspace.h"
#include "analysis/disamb_rules.h"
#include "analysis/morph_lattice.h"
#include "analysis/sentence_phones.h"
#include "analysis/string_utils.h"
#include "analysis/word_candidates.h"
#include "tpp/tpp_record.h"
#include "tpp/numbers/context_agreement.h"

namespace {

constexpr int kKindPhoneBlock = 24;  // the token brings its own phones
constexpr int kLatticeWordSize = 32;
constexpr int kMaxTextBytes = kWordTextSize - 1;

// Copies at most 29 bytes of a text field and terminates the copy.
void CopyText(char* dst, const char* src, size_t srcSize) {
    // The length is searched only within srcSize, so the source needs no terminator. The string
    // bridge relies on this to stop a word at its blank. The destination must hold 30 bytes.
    size_t n = strnlen(src, srcSize);
    if (n > static_cast<size_t>(kMaxTextBytes)) n = kMaxTextBytes;
    std::memcpy(dst, src, n);
    dst[n] = '\0';
}

// Copies a phone or origin string of the word into a token's 65-byte field.
void CopyPhoneField(char* dst, const char* src) {
    // The destination needs one byte more than kPhoneStringMaxCodes for the terminator.
    const size_t n = strnlen(src, kPhoneStringMaxCodes);
    std::memcpy(dst, src, n);
    dst[n] = '\0';
}

// Zeroing the records keeps values of an earlier sentence from being copied into tokens. It also
// leaves kind at 0, so words taken from a string never count as phone blocks.
void ClearWords(AnalysisWorkspace* workspace) {
    workspace->wordCount = 0;
    std::memset(workspace->words, 0, sizeof workspace->words);
}

// The one reading a word with its own phones shows the rules: unknown, nothing else.
// The lattice in the workspace belongs to another word and is not read.
void SetPhoneBlockReading(CandidateList& list) {
    std::memset(&list, 0, sizeof list);
    list.items[0].tag = kTagUK;
    list.count = 1;
}

// Keeps loops within the word array whatever the stored count says; a negative count reads as no
// words.
int WordCount(const AnalysisWorkspace* workspace) {
    const int count = workspace->wordCount;
    if (count < 0) return 0;
    return count < kAnalysisWordCapacity ? count : kAnalysisWordCapacity;
}

}  // namespace

int AnalyzeSentenceWords(AnalysisWorkspace* workspace) {
    if (!workspace) return kAnalysisFailed;
    // Must precede the loop: when a lattice fails, the words after it keep these empty lists
    // instead of readings from the previous sentence.
    std::memset(workspace->candidates, 0, sizeof workspace->candidates);
    const int count = WordCount(workspace);
    for (int i = 0; i < count; ++i) {
        const WordRecord& word = workspace->words[i];
        if (word.kind == kKindPhoneBlock) {
            SetPhoneBlockReading(workspace->candidates[i]);
            continue;
        }
        // ToLowerCopy writes nothing for an empty text: the buffer is emptied first so
        // an empty word is analysed as empty, not as the word before it.
        char lower[kLatticeWordSize];
        std::memset(lower, 0, sizeof lower);
        char text[kWordTextSize];
        CopyText(text, word.text, sizeof word.text);
        ToLowerCopy(lower, text);
        // The break also skips later phone-block words, which then get no placeholder reading. The
        // rules and the pronunciation still run over the full count.
        if (BuildMorphLattice(lower, workspace, word.tokenValue) == kLatticeFailed) break;
        // The workspace's lattice serves one word at a time, so its candidates are collected and
        // sorted before the next word replaces it.
        if (CollectWordCandidates(workspace, i) == -1) return kAnalysisFailed;
        if (SortWordCandidates(workspace, i) == -1) return kAnalysisFailed;
    }
    // Runs once, after the loop, so that the rules find the candidate lists of the whole sentence.
    // The features are copied last, from the lists the rules have worked on.
    if (ApplyDisambRules(workspace) == -1) return kAnalysisFailed;
    if (SentenceToPhones(workspace->candidates, workspace->words, count) == kSentencePhonesFailed)
        return kAnalysisFailed;
    for (int i = 0; i < count; ++i) {
        WordRecord& word = workspace->words[i];
        if (word.kind == kKindPhoneBlock) continue;
        CopySelectedCandidate(&workspace->candidates[i], &word.features, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr);
    }
    return kAnalysisOk;
}

int TagTokenListWith(TPP* tpp, int n, SentenceAnalysisFn analyse) {
    if (!tpp || !tpp->tokens || !tpp->workspace) return kAnalysisOk;
    int count = tpp->tokenCount;
    if (count > kTppTokenCapacity) count = kTppTokenCapacity;
    if (count <= 0) return kAnalysisOk;
    AnalysisWorkspace* workspace = tpp->workspace;
    ClearWords(workspace);

    int first = 0;
    // With 10 tokens and n = 3, first is 7 and words 0 to 2 stand for tokens 7 to 9. n = 12 gives
    // -2, raised to 0. A negative n is cut to the token count, which leaves no words, but the
    // analysis is still called.
    if (n != 0) {
        first = count - n;
        if (first < 0) first = 0;
        if (first > count) first = count;
    }
    for (int t = first; t < count; ++t) {
        const TppToken& token = tpp->tokens[t];
        WordRecord& word = workspace->words[t - first];
        CopyText(word.text, token.text, sizeof token.text);
        word.kind = token.classCode;
        word.boundary = token.boundary;
        word.tokenValue = token.numberWord;
    }
    workspace->wordCount = static_cast<int16_t>(count - first);
    // A null analysis counts as a failure. Returning here, before the copy loop, is what keeps the
    // tokens unchanged.
    if (!analyse || analyse(workspace) < 0) return kAnalysisFailed;

    // Each result goes back into the token it was read from.
    const int words = WordCount(workspace);
    // The word count is read again after the analysis, and the second test keeps the writes inside
    // the token list.
    for (int i = 0; i < words && first + i < count; ++i) {
        const WordRecord& word = workspace->words[i];
        TppToken& token = tpp->tokens[first + i];
        // Only the phones of a phone-block token are protected; its other result fields, origin
        // included, are overwritten.
        if (token.classCode != kKindPhoneBlock) CopyPhoneField(token.phones, word.phones);
        token.tag = word.tag;
        token.features = word.features;
        token.functionWord = word.functionWord;
        CopyPhoneField(token.origin, word.origin);
        token.boundary = word.boundary;
    }
    return kAnalysisOk;
}

int TagTokenList(TPP* tpp, int n) { return TagTokenListWith(tpp, n, AnalyzeSentenceWords); }

// Unlike the token bridge, this one fails without a workspace, and it does not copy phones or
// boundary codes back.
int TagWordStringWith(TPP* tpp, const char* words, SentenceAnalysisFn analyse) {
    if (!tpp || !tpp->workspace) return kAnalysisFailed;
    AnalysisWorkspace* workspace = tpp->workspace;
    ClearWords(workspace);

    int count = 0;
    if (words) {
        // Every blank starts a new word; words after the hundredth are not taken.
        const char* piece = words;
        // A trailing blank adds a last empty word, and an empty string gives one empty word; only
        // NULL gives none.
        while (count < kAnalysisWordCapacity) {
            const char* end = std::strchr(piece, ' ');
            const size_t length = end ? static_cast<size_t>(end - piece) : std::strlen(piece);
            WordRecord& word = workspace->words[count++];
            CopyText(word.text, piece, length);
            NormTrimWordAfterDash(word.text);
            if (!end) break;
            piece = end + 1;
        }
    }
    workspace->wordCount = static_cast<int16_t>(count);
    if (!analyse || analyse(workspace) < 0) return kAnalysisFailed;

    // Without a token list the results stay in the word records alone. Otherwise they go to the
    // tokens from index 0 on, and tokenCount is neither read nor changed.
    if (tpp->tokens) {
        const int analysed = WordCount(workspace);
        for (int i = 0; i < analysed && i < kTppTokenCapacity; ++i) {
            const WordRecord& word = workspace->words[i];
            TppToken& token = tpp->tokens[i];
            token.tag = word.tag;
            token.features = word.features;
            CopyPhoneField(token.origin, word.origin);
        }
    }
    return kAnalysisOk;
}

int TagWordString(TPP* tpp, const char* words) { return TagWordStringWith(tpp, words, AnalyzeSentenceWords); }
