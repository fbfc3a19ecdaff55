#include "tpp/recogniser_chain.h"

#include <cstring>
#include <iterator>

#include "analysis/token_bridge.h"
#include "runtime/text.h"
#include "tpp/norm_hooks.h"
#include "tpp/numbers/number_reader.h"
#include "tpp/numbers/number_series.h"
#include "tpp/pattern_lists.h"
#include "tpp/plain_words.h"
#include "tpp/readers/abbreviation_reader.h"
#include "tpp/readers/currency_reader.h"
#include "tpp/readers/date_reader.h"
#include "tpp/readers/fraction_reader.h"
#include "tpp/readers/measure_reader.h"
#include "tpp/readers/phone_reader.h"
#include "tpp/readers/say_as_reader.h"
#include "tpp/readers/symbol_reader.h"
#include "tpp/readers/time_reader.h"
#include "tpp/readers/url_reader.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"
#include "tpp/userdict/user_dict.h"

namespace {

// In-band control pairs of the prepared text: a markup point or the end of a marked
// value, the start of a marked value, and the strongest break, which ends the
// sentence.
constexpr unsigned char kControlLead = 0x9D;
constexpr unsigned char kValueLead = 0x8D;
constexpr unsigned char kPairPoint = 0x8F;
constexpr unsigned char kPairBreak = 0x8D;

int32_t ReadUrlEmailLink(TPP* tpp, TokenSpan* span, const char* text, int32_t offset) {
    return ReadUrlEmail(tpp, span, text, offset, &tpp->urlMode);
}

// The recognisers in the order they are tried; the first that does not decline wins.
constexpr TppChainLink kTppChain[] = {
    {ReadSayAsBlock, false},   {ReadUserDictEntry, false}, {ReadDate, false},
    {ReadTime, false},         {ReadCurrency, false},      {ReadMeasure, false},
    {ReadPhoneNumber, false},  {ReadFraction, false},      {ReadArithmetic, false},
    {ReadAbbreviation, false}, {ReadNumberSeries, false},  {ReadOrdinal, false},
    {ReadNumber, false},       {ReadUrlEmailLink, true},   {ReadSymbol, false},
    {ReadPlainWord, false},
};
static_assert(std::size(kTppChain) == 16, "the chain has sixteen recognisers");

bool IsUpperLetter(char c) { return (CharClassOf(static_cast<unsigned char>(c)) & kClassUpper) != 0; }

TppToken* LastToken(TPP* tpp) { return tpp->tokenCount > 0 ? &tpp->tokens[tpp->tokenCount - 1] : nullptr; }

// The code a run that ends the sentence at its first byte leaves: a run of "?" and
// "!" holding both has a code of its own, every other run the class of that byte
// (whitespace alone gives the comma code). run is cut at its trailing whitespace.
int32_t SentenceEndCode(char* run) {
    const char first = run[0];
    if ((first == '?' || first == '!') && IsMixedQuestionExclamation(run)) return kTokenBoundaryMixedQuery;
    return NormPunctClass(first);
}

// Whether the full stop at text[dot] of a run that does not reach the end of the
// text ends the sentence. runLength is the run's length in text.
bool FullStopEndsSentence(const TPP* tpp, const char* text, int32_t dot, int32_t runLength) {
    const char next = text[dot + 1];
    if (next == ' ') {
        if (tpp->tokenCount == 0) return false;
        // After an abbreviation the full stop may be its own: the sentence ends only
        // when a capital follows the full stop and one blank.
        if (tpp->tokens[tpp->tokenCount - 1].classCode == kTokenClassAbbreviation)
            return dot + 2 == runLength && IsUpperLetter(text[runLength]);
        return true;
    }
    if (next == '\t' || next == '\n' || next == '\r' || static_cast<unsigned char>(next) == 0xA0) return true;
    // An ellipsis followed by whitespace or by the end of the run.
    if (next == '.' && text[dot + 2] == '.')
        return dot + 3 == runLength || IsTextStageWhitespace(text[dot + 3]);
    return false;
}

// Leaves the tokens appended since the position was entered out of the list.
void DropTokensFrom(TPP* tpp, int32_t count) {
    if (tpp->tokenCount > count) tpp->tokenCount = count;
}

}  // namespace

int32_t ReadDelimiters(TPP* tpp, TokenSpan* span, const char* text, int32_t offset, int32_t* sentenceEnd) {
    const int32_t length = MatchTokenPattern(span, text, offset, DelimiterPatternList, kPatternDelimiters);
    if (length <= 0) return -1;
    TppToken* last = LastToken(tpp);
    char* run = span->text;

    // A run followed by nothing but whitespace and in-band marks (the pause appended
    // to every request, a markup point at the end) ends the text's last sentence as
    // the end of the text itself would. The marks are consumed with the run, so they
    // stay in that sentence: a pause there is the pause after its last word, not a
    // sentence of its own.
    if (OnlyWhitespaceAndMarksLeft(text + length)) {
        *sentenceEnd = 1;
        TrimLeftBlanks(run);
        if (last) last->boundary = SentenceEndCode(run);
        return length + static_cast<int32_t>(std::strlen(text + length));
    }

    // Only blanks are passed over here: a line feed before a question mark keeps the
    // mark from ending the sentence.
    int32_t at = 0;
    while (run[at] == ' ') ++at;
    if (run[at] == '?' || run[at] == '!' || run[at] == ';') {
        *sentenceEnd = 1;
        if (last) last->boundary = SentenceEndCode(run + at);
        return length;
    }

    int lineFeeds = 0;
    while (run[at] == ' ' || run[at] == '\t' || run[at] == '\r' || run[at] == '\n') lineFeeds += run[at++] == '\n';
    if (lineFeeds >= 2) {
        *sentenceEnd = 1;
        if (last && last->boundary == kTokenBoundaryNone) last->boundary = kTokenBoundaryFullStop;
        return length;
    }
    if (lineFeeds == 1 && last && last->boundary == kTokenBoundaryNone) last->boundary = kTokenBoundaryLineFeed;

    const char* dot = std::strchr(run + at, '.');
    if (dot && FullStopEndsSentence(tpp, text, static_cast<int32_t>(dot - run), length)) {
        *sentenceEnd = 1;
        if (last) last->boundary = kTokenBoundaryFullStop;
    }
    return length;
}

int RunTppRecognisersWith(const char* text, TPP* tpp, int urlMode, const TppChainLink* links, int count) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    tpp->urlMode = urlMode;
    const TppChainLink* urlLink = nullptr;
    for (int i = 0; i < count && !urlLink; ++i)
        if (links[i].urlReader) urlLink = &links[i];

    TokenSpan span;
    int32_t sentenceEnd = 0;
    int32_t position = 0;
    for (;;) {
        if (bytes[position] == '\0') {
            tpp->consumedLength = position;
            return 0;
        }
        const int32_t saved = tpp->tokenCount;
        const int16_t savedOverflow = tpp->tokenOverflow;
        const char* at = text + position;
        // A stop at the first position of the call would consume nothing, and the
        // driver would take the rest of the text for finished: there it counts as
        // declining, with whatever the recogniser appended taken back.
        auto declinesAfterStop = [&]() {
            if (position != 0) return false;
            DropTokensFrom(tpp, saved);
            tpp->tokenOverflow = savedOverflow;
            return true;
        };
        bool stop = false;

        if (tpp->urlMode == 1 && urlLink) {
            const int32_t r = urlLink->read(tpp, &span, at, position);
            if (r > 0) {
                position += r;
                continue;
            }
            if (r == kRecogniserStop && !declinesAfterStop()) stop = true;
        }

        if (!stop) {
            const int32_t r = ReadDelimiters(tpp, &span, at, position, &sentenceEnd);
            if (r > 0) {
                tpp->urlMode = 0;
                position += r;
                if (!sentenceEnd) continue;
                stop = true;
            }
        }

        if (!stop && bytes[position] == kControlLead && bytes[position + 1] == kPairPoint) {
            position += 2;
            continue;
        }
        if (!stop && bytes[position] == kValueLead && bytes[position + 1] == kPairPoint) {
            position += 2;
            continue;
        }
        if (!stop && bytes[position] == kControlLead && bytes[position + 1] == kPairBreak) {
            sentenceEnd = 1;
            position += 2;
            stop = true;
        }

        if (!stop) {
            bool taken = false;
            for (int i = 0; i < count && !taken && !stop; ++i) {
                const int32_t r = links[i].read(tpp, &span, at, position);
                if (r < 0) continue;
                if (r == kRecogniserStop && declinesAfterStop()) continue;
                if (!links[i].urlReader) tpp->urlMode = 0;
                if (r > 0) {
                    position += r;
                    taken = true;
                } else {
                    stop = true;
                }
            }
            // A byte that no recogniser takes is skipped without a token.
            if (!taken && !stop) ++position;
            if (!stop) continue;
        }

        if (bytes[position] == '\0') {
            tpp->consumedLength = position;
            return 0;
        }
        DropTokensFrom(tpp, saved);
        tpp->consumedLength = position;
        return 1;
    }
}

int RunTppRecognisers(const char* text, TPP* tpp, int urlMode) {
    return RunTppRecognisersWith(text, tpp, urlMode, kTppChain, static_cast<int>(std::size(kTppChain)));
}

int SplitTppPlainTokens(const char* text, TPP* tpp) {
    TokenSpan span;
    int32_t position = 0;
    for (;;) {
        if (tpp->tokenCount >= kTppTokenCapacity) return 0;
        while (IsTextStageWhitespace(text[position])) ++position;
        const char* at = text + position;
        const int32_t symbols = MatchTokenPattern(&span, at, position, SymbolPatternList, kPatternSymbol);
        if (symbols > 0) {
            const bool angle = std::strcmp(span.text, "<") == 0;
            if (!angle && std::strcmp(span.text, "[") != 0) return -1;
            position += symbols;
            const int32_t word = MatchTokenPattern(&span, text + position, position, WordPatternList, kPatternWord);
            if (word <= 0) return 0;
            position += word;
            const char close = angle ? '>' : ']';
            if (text[position] == close) {
                ++position;
                // A word in angle brackets is spelled; one in square brackets (a
                // markup-like label) is dropped.
                if (angle && AppendToken(tpp, span.text, span.start, span.end, kTokenClassSpelled) != kAppendOk)
                    return 0;
            }
            continue;
        }
        const int32_t word = MatchTokenPattern(&span, at, position, WordPatternList, kPatternWord);
        if (word <= 0) return tpp->tokenCount > 0 ? 1 : -1;
        if (AppendToken(tpp, span.text, span.start, span.end, kTokenClassPlainWord) != kAppendOk) return 0;
        position += word;
    }
}

int16_t ProcessTppText(const char* text, TPP* tpp, int urlMode, int /*offset*/) {
    if (!tpp) return kAnalysisFailed;
    BeginTppCall(tpp);
    if (!text) text = "";
    if (!tpp->userDict || IsUserDictReady(tpp->userDict))
        RunTppRecognisers(text, tpp, urlMode);
    else
        SplitTppPlainTokens(text, tpp);
    return static_cast<int16_t>(TagTokenList(tpp, 0));
}
