#include "tpp/readers/abbreviation_reader.h"

#include <cstring>

#include "analysis/analysis_workspace.h"
#include "analysis/string_utils.h"
#include "analysis/token_bridge.h"
#include "runtime/text.h"
#include "tpp/keyed_tables.h"
#include "tpp/norm_hooks.h"
#include "tpp/numbers/agreement.h"
#include "tpp/numbers/context_agreement.h"
#include "tpp/numbers/number_words.h"
#include "tpp/pattern_lists.h"
#include "tpp/readers/abbreviation_tables.h"
#include "tpp/readers/title_reader.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"

namespace {

constexpr int kFeatureNumberByte = 9;
// The first word of the following text that the unit rules look at.
constexpr int kFirstWordMax = 29;
// The words handed to the word analysis for the street and care-of rules.
constexpr int kContextWords = 3;
constexpr int kContextWordBytes = kContextWords * kTppTokenTextSize;
// Two words of a work text each and the blank between them.
constexpr int kKeySize = 2 * kWorkTextSize;

// The step of the table search that found the key.
enum class SearchStep { kNone, kDotted, kUndotted, kUnit };

bool IsLetter(char c) { return (CharClassOf(static_cast<unsigned char>(c)) & (kClassLower | kClassUpper)) != 0; }
bool IsLower(char c) { return (CharClassOf(static_cast<unsigned char>(c)) & kClassLower) != 0; }
bool IsUpper(char c) { return (CharClassOf(static_cast<unsigned char>(c)) & kClassUpper) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlankOrNoBreak(char c) { return c == ' ' || static_cast<unsigned char>(c) == 0xA0; }
bool IsControlPair(const char* p) {
    return static_cast<unsigned char>(p[0]) == 0x9D &&
           (static_cast<unsigned char>(p[1]) == 0x8F || static_cast<unsigned char>(p[1]) == 0x8D);
}

int TrailingDots(const char* text) {
    int n = static_cast<int>(std::strlen(text));
    int dots = 0;
    while (n > 0 && text[n - 1] == '.') {
        --n;
        ++dots;
    }
    return dots;
}

bool OnlyDots(const char* text) {
    if (!text[0]) return false;
    for (const char* p = text; *p; ++p)
        if (*p != '.') return false;
    return true;
}

// The second-word length when it is above 0, else the first-word length when that
// is, loses the final dots that the row's key does not have.
void ShortenBy(int32_t* first, int32_t* second, int by) {
    if (by <= 0) return;
    int32_t* length = second && *second > 0 ? second : (first && *first > 0 ? first : nullptr);
    if (!length) return;
    *length = *length > by ? *length - by : 0;
}

// Appends the row's expansion: 1 (also when the blocking hook keeps it out), 0 when
// the output is full.
int Expand(TPP* tpp, char* output, const KeyRow120& row, const char* key, const char* following) {
    if (NormAbbrevBlockedHook(output, key, following, tpp) != 0) return kAbbrevFound;
    return AppendWord(output, row.text) == 1 ? kAbbrevFound : kAbbrevOutputFull;
}

const TppToken* LastToken(const TPP* tpp) {
    return tpp && tpp->tokens && tpp->tokenCount > 0 ? &tpp->tokens[tpp->tokenCount - 1] : nullptr;
}

bool IsHourWord(const char* text) { return Str_CaseCmp(text, "hora") == 0 || Str_CaseCmp(text, "horas") == 0; }

bool TextIsNumberWord(TPP* tpp, const char* text) {
    AgreementRecord record{};
    return NormIsNumberWord(tpp, text, &record, 0) == 1;
}

// Whether the last token is singular. Its features are those of an analysis of the
// token alone: other readers' analyses write into the first tokens of the list, so
// what the token holds before may belong to another word.
bool LastIsSingular(TPP* tpp) {
    if (!LastToken(tpp)) return false;
    if (TagTokenList(tpp, 1) != kAnalysisOk) return false;
    return LastToken(tpp)->features.bytes[kFeatureNumberByte] == kNumberSingular;
}

// Singular, or "zero" where the rule counts it as one.
bool LastCountsAsOne(TPP* tpp) {
    const TppToken* last = LastToken(tpp);
    if (!last) return false;
    char text[kTppTokenTextSize];
    std::memcpy(text, last->text, kTppTokenTextMax);
    text[kTppTokenTextMax] = '\0';
    return Str_CaseCmp(text, "zero") == 0 || LastIsSingular(tpp);
}

// The first word of the following text, its leading whitespace skipped: up to a
// blank, a no-break space or a control pair, at most 29 bytes.
void FirstWordOf(const char* following, char* out) {
    const char* p = following;
    while (IsTextStageWhitespace(*p)) ++p;
    int n = 0;
    while (n < kFirstWordMax && p[n] && !IsBlankOrNoBreak(p[n]) && !IsControlPair(p + n)) {
        out[n] = p[n];
        ++n;
    }
    out[n] = '\0';
}

// 30s or 30s.: a seconds figure after the minutes letter.
bool IsSecondsFigure(const char* word) {
    const int n = static_cast<int>(std::strlen(word));
    int digitsUpTo = -1;
    if (n >= 2 && word[n - 1] == 's') digitsUpTo = n - 2;
    if (n >= 3 && word[n - 2] == 's' && word[n - 1] == '.') digitsUpTo = n - 3;
    if (digitsUpTo < 0) return false;
    for (int i = 0; i < digitsUpTo; ++i)
        if (!IsDigit(word[i])) return false;
    return true;
}

// The walk back from the last token over clock-time tokens meets hora or horas.
bool ClockHourBefore(const TPP* tpp) {
    for (int i = tpp->tokenCount - 1; i >= 0 && tpp->tokens[i].classCode == kTokenClassTime; --i) {
        char text[kTppTokenTextSize];
        std::memcpy(text, tpp->tokens[i].text, kTppTokenTextMax);
        text[kTppTokenTextMax] = '\0';
        if (IsHourWord(text)) return true;
    }
    return false;
}

// The token before the run of number-word tokens that ends with the last token is
// hora or horas, or a clock-time token.
bool HourBeforeNumberWords(const TPP* tpp) {
    int i = tpp->tokenCount - 1;
    while (i >= 0 && tpp->tokens[i].numberWord == 1) --i;
    if (i < 0) return false;
    char text[kTppTokenTextSize];
    std::memcpy(text, tpp->tokens[i].text, kTppTokenTextMax);
    text[kTppTokenTextMax] = '\0';
    return IsHourWord(text) || tpp->tokens[i].classCode == kTokenClassTime;
}

// The words after the key for the street and care-of rules, through the word
// analysis: cut before the first byte that is no letter, full stop, apostrophe,
// hyphen or blank, without the full stops, hyphens and blanks in front of the cut,
// at most three words. False when nothing is left or the analysis fails.
bool AnalyseFollowingWords(TPP* tpp, const char* following) {
    const char* p = following;
    while (IsTextStageWhitespace(*p)) ++p;
    char words[kContextWordBytes];
    int n = 0;
    int blanks = 0;
    while (n < kContextWordBytes - 1 && p[n]) {
        const char c = p[n];
        if (!IsLetter(c) && c != '.' && c != '\'' && c != '-' && c != ' ') break;
        if (c == ' ' && ++blanks == kContextWords) break;
        words[n] = c;
        ++n;
    }
    while (n > 0 && (words[n - 1] == '-' || words[n - 1] == '.' || words[n - 1] == ' ')) --n;
    words[n] = '\0';
    if (n == 0 || !tpp || !tpp->workspace) return false;
    return TagWordString(tpp, words) == kAnalysisOk;
}

const char* AnalysedWord(const TPP* tpp, int i) {
    if (i >= tpp->workspace->wordCount) return "";
    return tpp->workspace->words[i].text;
}

bool IsCareOfWord(const char* word) {
    static const char* const kWords[] = {"o",  "a",   "de",  "ao",  "em",  "in",  "sob",
                                         "sem", "com", "per", "por", "dum", "num", "pro"};
    return FindStringCaseless(word, kWords, static_cast<int>(sizeof kWords / sizeof *kWords)) >= 0;
}

// The word that the key stands for after the tokens read so far, or NULL.
const char* UnitWord(const char* key, const char* following, TPP* tpp) {
    if (!key || !following || !tpp) return nullptr;
    static const char* const kKeys[] = {"h", "m", "m.", "n.", "N.", "s", "s.", "R.", "A/C"};
    bool unitKey = false;
    for (const char* k : kKeys) unitKey = unitKey || std::strcmp(key, k) == 0;
    if (!unitKey) return nullptr;
    const TppToken* last = LastToken(tpp);
    const bool numberWord = last && last->numberWord == 1;
    char lastText[kTppTokenTextSize] = "";
    if (last) {
        std::memcpy(lastText, last->text, kTppTokenTextMax);
        lastText[kTppTokenTextMax] = '\0';
    }
    char letterWords[kContextWordBytes];
    const bool lettersFollow = NormNextWords(following, letterWords, kContextWords) > 0;
    char firstWord[kFirstWordMax + 1];
    FirstWordOf(following, firstWord);

    if (std::strcmp(key, "h") == 0) {
        if (!numberWord) return nullptr;
        return LastCountsAsOne(tpp) ? "hora" : "horas";
    }
    if (std::strcmp(key, "m") == 0 || std::strcmp(key, "m.") == 0) {
        if (!numberWord) {
            if (tpp->tokenCount >= 2 && last->boundary == kTokenBoundaryNone && TextIsNumberWord(tpp, lastText) &&
                ClockHourBefore(tpp))
                return LastCountsAsOne(tpp) ? "minuto" : "minutos";
            return nullptr;
        }
        if (HourBeforeNumberWords(tpp) || (!lettersFollow && IsSecondsFigure(firstWord)))
            return LastIsSingular(tpp) ? "minuto" : "minutos";
        return LastIsSingular(tpp) ? "metro" : "metros";
    }
    if (Str_CaseCmp(key, "n.") == 0) {
        if (!lettersFollow && IsDigit(firstWord[0])) return "n\xFAmero";
        return nullptr;
    }
    if (std::strcmp(key, "s") == 0 || std::strcmp(key, "s.") == 0) {
        if (!last) return nullptr;
        if (numberWord || (last->boundary == kTokenBoundaryNone && TextIsNumberWord(tpp, lastText)))
            return LastCountsAsOne(tpp) ? "segundo" : "segundos";
        return nullptr;
    }
    if (std::strcmp(key, "R.") == 0) {
        if (!lettersFollow || !AnalyseFollowingWords(tpp, following)) return nullptr;
        if (std::strcmp(AnalysedWord(tpp, 0), "das") == 0 && std::strcmp(AnalysedWord(tpp, 1), "Flores") == 0)
            return "Rua";
        return nullptr;
    }
    if (std::strcmp(key, "A/C") == 0) {
        if (!lettersFollow || !AnalyseFollowingWords(tpp, following)) return nullptr;
        char first[kTppTokenTextSize];
        std::strcpy(first, AnalysedWord(tpp, 0));
        char gender = 0;
        if (IsCareOfWord(first) && NormWordGender(tpp, nullptr, &gender, first) == 1) return "Aos cuidados";
        return nullptr;
    }
    return nullptr;
}

// The table search; *step tells which group of steps found the key.
int SearchTables(TPP* tpp, char* output, const char* key, int32_t* firstLength, int32_t* secondLength,
                 const char* following, SearchStep* step) {
    *step = SearchStep::kNone;
    if (!output || !key || !key[0]) return kAbbrevNotFound;
    if (!following) following = "";
    const int dots = TrailingDots(key);
    const size_t keyLength = std::strlen(key);
    const bool sentenceStart = !tpp || tpp->tokenCount == 0;
    char cut[kKeySize];

    if (dots > 0) {
        if (dots == 1 && IsTextStageWhitespace(following[0]) && IsLower(following[1])) {
            const int row = SearchKeyTable120(AbbrevDayTable, key, kAbbrevDayCount, 'I');
            if (row >= 0) {
                *step = SearchStep::kDotted;
                return Expand(tpp, output, AbbrevDayTable[row], key, following);
            }
        }
        // The key with exactly one final dot.
        const size_t oneDot = keyLength - static_cast<size_t>(dots) + 1;
        std::memcpy(cut, key, oneDot);
        cut[oneDot] = '\0';
        const KeyRow120* found = nullptr;
        int row = SearchKeyTable120(AbbrevFinalDotTable, cut, kAbbrevFinalDotCount, 0);
        if (row >= 0) found = &AbbrevFinalDotTable[row];
        if (!found && sentenceStart && IsUpper(cut[0])) {
            char lowered[kKeySize];
            std::memcpy(lowered, cut, oneDot + 1);
            lowered[0] = static_cast<char>(FoldLower(static_cast<unsigned char>(cut[0])));
            row = SearchKeyTable120(AbbrevFinalDotTable, lowered, kAbbrevFinalDotCount, 0);
            if (row >= 0) found = &AbbrevFinalDotTable[row];
        }
        if (!found) {
            row = SearchKeyTable120(AbbrevDottedTable, cut, kAbbrevDottedCount, 'I');
            if (row >= 0) found = &AbbrevDottedTable[row];
        }
        if (found) {
            *step = SearchStep::kDotted;
            const int result = Expand(tpp, output, *found, key, following);
            if (result == kAbbrevFound && dots >= 2) ShortenBy(firstLength, secondLength, dots - 1);
            return result;
        }
    }

    // The key without its final dots.
    const size_t bare = keyLength - static_cast<size_t>(dots);
    std::memcpy(cut, key, bare);
    cut[bare] = '\0';
    const KeyRow120* found = nullptr;
    int row = SearchKeyTable120(AbbrevExactTable, cut, kAbbrevExactCount, 0);
    if (row >= 0) found = &AbbrevExactTable[row];
    if (!found && sentenceStart && IsUpper(cut[0]) && dots == 0) {
        char lowered[kKeySize];
        std::memcpy(lowered, cut, bare + 1);
        lowered[0] = static_cast<char>(FoldLower(static_cast<unsigned char>(cut[0])));
        row = SearchKeyTable120(AbbrevExactTable, lowered, kAbbrevExactCount, 0);
        if (row >= 0) found = &AbbrevExactTable[row];
    }
    if (!found) {
        row = SearchKeyTable120(AbbrevCaselessTable, cut, kAbbrevCaselessCount, 'I');
        if (row >= 0) found = &AbbrevCaselessTable[row];
    }
    if (found) {
        *step = SearchStep::kUndotted;
        const int result = Expand(tpp, output, *found, key, following);
        if (result == kAbbrevFound) ShortenBy(firstLength, secondLength, dots);
        return result;
    }

    const char* word = UnitWord(key, following, tpp);
    if (!word) return kAbbrevNotFound;
    *step = SearchStep::kUnit;
    return AppendWord(output, word) == 1 ? kAbbrevFound : kAbbrevOutputFull;
}

// Makes the output words tokens of class 14 from start to end: the bytes consumed,
// or 0 when the list is full.
int32_t EmitExpansion(TPP* tpp, const char* output, int32_t start, int32_t end, int32_t consumed) {
    if (AppendTokens(tpp, output, start, end, kTokenClassAbbreviation) != kAppendOk) return 0;
    return consumed;
}

}  // namespace

int NormAbbrevBlockedHook(char*, const char*, const char*, TPP*) { return 0; }

int IsInitialsGroup(const char* word) {
    if (!word || !IsLetter(word[0])) return 0;
    int letters = 0;
    const char* p = word;
    for (;;) {
        if (!IsLetter(*p)) return 0;
        ++letters;
        ++p;
        if (*p == '\0') break;
        int separators = 0;
        while (*p == '.' || *p == '-') {
            ++separators;
            ++p;
            NormInitialsEndHook(p);
        }
        // Two letters side by side, another byte, or a separator of three bytes.
        if (separators == 0 || separators > 2) return 0;
        if (*p == '\0') {
            if (p[-1] != '.' && NormInitialsGroupHook(p - 1) == 0) return 0;
            break;
        }
    }
    return letters >= 2 ? 1 : 0;
}

int NormUnitAfterNumber(char* output, const char* key, const char* following, TPP* tpp) {
    if (!output) return 0;
    const char* word = UnitWord(key, following, tpp);
    return word && AppendWord(output, word) == 1 ? 1 : 0;
}

int SearchAbbreviationTables(TPP* tpp, char* output, const char* key, int32_t* firstLength, int32_t* secondLength,
                             const char* following) {
    SearchStep step;
    return SearchTables(tpp, output, key, firstLength, secondLength, following, &step);
}

int32_t ReadAbbreviation(TPP* tpp, TokenSpan* span, const char* text, int32_t offset) {
    if (!tpp || !span || !text) return -1;
    NormAbbrevLeadingWordHook(span, text, 0);
    const int32_t p = MatchTokenPattern(span, text, offset, AbbreviationPatternList, kPatternAbbreviation);
    if (p <= 0) return -1;
    const int32_t s = span->start;
    char word1[kWorkTextSize];
    std::memcpy(word1, span->text, std::strlen(span->text) + 1);
    if (OnlyDots(word1)) return -1;

    // The key: word 1, or word 1, a blank and word 2 when both end in a byte that is
    // no letter and word 2 is not a Roman numeral (v. exa., but etc. e).
    int32_t b = 0;
    int32_t q = 0;
    char key[kKeySize];
    std::memcpy(key, word1, std::strlen(word1) + 1);
    if (NormEndsWithNonLetter(word1)) {
        b = IsBlankOrNoBreak(text[p]) ? 1 : 0;
        const int32_t n =
            MatchTokenPattern(span, text + p + b, offset + p + b, AbbreviationPatternList, kPatternAbbreviation);
        if (n > 0) {
            char bare[kWorkTextSize];
            RemoveChars(span->text, bare, ".");
            if (bare[0] && NormEndsWithNonLetter(span->text) && !IsRomanNumeral(bare)) {
                q = n;
                const size_t length = std::strlen(word1);
                key[length] = ' ';
                std::memcpy(key + length + 1, span->text, std::strlen(span->text) + 1);
            }
        }
    }
    const bool twoWords = q > 0;
    const int32_t keyEnd = p + b + q;
    const int32_t tokenEnd = twoWords ? keyEnd : p;
    char output[kWorkTextSize] = "";

    // A number after the key and one optional blank.
    int32_t at = twoWords ? keyEnd : p;
    if (IsBlankOrNoBreak(text[at])) ++at;
    const int32_t r = MatchTokenPattern(span, text + at, offset + at, CardinalPatternList, kPatternCardinal);
    if (r > 0 && !IsLetter(text[at + r])) {
        if (!twoWords && !NormEndsWithNonLetter(word1) && IsDigit(text[p])) return -1;
        int row = SearchKeyTable120(AbbrevBeforeNumberTable, key, kAbbrevBeforeNumberCount, 'I');
        const bool firstLookup = row >= 0;
        if (row < 0) {
            char stripped[kKeySize];
            RemoveChars(key, stripped, ".:/", kKeySize);
            row = SearchKeyTable120(AbbrevBeforeNumberTable, stripped, kAbbrevBeforeNumberCount, 'I');
        }
        if (row >= 0) {
            if (NormAbbrevBlockedHook(output, key, text + at, tpp) == 0) {
                if (AppendWord(output, AbbrevBeforeNumberTable[row].text) != 1) return 0;
                if (firstLookup) NormAbbrevNumberSuffixHook(tpp, span->text, text + at + r, output, row);
            }
            return EmitExpansion(tpp, output, s, s + tokenEnd, keyEnd);
        }
    }

    int32_t consumed = 0;
    const int title = ReadTitleBeforeName(tpp, output, &consumed, word1, text, offset);
    if (title == kTitleOutputFull) return 0;
    if (title == kTitleRunFound && consumed > 0) {
        NormAbbrevFoundHook(tpp, text);
        return EmitExpansion(tpp, output, s, s + consumed, consumed);
    }

    int32_t first = p;
    int32_t second = q;
    SearchStep step;
    int found = SearchTables(tpp, output, key, &first, &second, text + (twoWords ? keyEnd : p + b), &step);
    if (found == kAbbrevOutputFull) return 0;
    if (found == kAbbrevFound) {
        // A doubled final dot of a one-word key: the last dot stays in the text to end
        // the sentence, so the blank behind the key is not taken either.
        const bool dotsLeft = !twoWords && step == SearchStep::kDotted && TrailingDots(key) >= 2;
        const int32_t blank = dotsLeft ? 0 : b;
        return EmitExpansion(tpp, output, s, s + (twoWords ? first + b + second : first), first + blank + second);
    }

    // Word 1 alone with the text right behind it, so a weekday sees its blank.
    first = p;
    second = 0;
    output[0] = '\0';
    found = SearchTables(tpp, output, word1, &first, &second, text + p, &step);
    if (found == kAbbrevOutputFull) return 0;
    if (found == kAbbrevFound) return EmitExpansion(tpp, output, s, s + first, first);

    // An acronym of the words just read (Banco Central BC) is spelled.
    const int32_t letters = static_cast<int32_t>(std::strlen(word1));
    if (letters <= 2 && IsAllUpper(word1) && tpp->tokenCount >= letters) {
        bool matches = true;
        for (int32_t i = 0; i < letters && matches; ++i)
            matches = tpp->tokens[tpp->tokenCount - letters + i].text[0] == word1[i];
        if (matches) return AppendToken(tpp, word1, s, s + p, kTokenClassSpelled) == kAppendOk ? p : 0;
    }
    if (IsInitialsGroup(word1) == 1)
        return AppendToken(tpp, word1, s, s + p, kTokenClassSpelled) == kAppendOk ? p : 0;
    return -1;
}
