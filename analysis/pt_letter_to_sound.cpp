#include "analysis/pt_letter_to_sound.h"

#include <cstring>

#include "analysis/analysis_workspace.h"
#include "analysis/pt_lts_consonants.h"
#include "analysis/pt_lts_context.h"
#include "analysis/pt_lts_vowels.h"
#include "analysis/spell_out.h"
#include "analysis/string_utils.h"
#include "analysis/syllabify.h"
#include "analysis/word_normalise.h"
#include "analysis/word_parts.h"
#include "analysis/word_pron_state.h"

namespace {

using pt_lts::GroupContext;
using pt_lts::PhoneOutput;
using pt_lts::RuleResult;

// The walk of one part ends once it has written more than this many codes.
constexpr int kWalkCodeLimit = 61;
constexpr int kNumberByte = 9;  // feature byte: 1 singular, 2 plural

constexpr unsigned char kOTilde = cp1252::Letter("õ");

// Bounded copy of a field that holds at most size - 1 bytes and a terminator.
void CopyField(char* dst, const char* src, size_t size) {
    size_t n = 0;
    while (n + 1 < size && src[n]) {
        dst[n] = src[n];
        ++n;
    }
    dst[n] = '\0';
}

bool IsPlural(const WordPronState& state, const char* part, int length) {
    const uint8_t number = state.features.bytes[kNumberByte];
    if (number == 2) return true;
    if (number == 1) return false;
    return length >= 2 && part[length - 1] == 's' && part[length - 2] != 's';
}

// Letters covered by the group of a skeleton mark at position at.
int GroupLength(char mark, const unsigned char* letters, int n, int at) {
    int length = 1;
    switch (mark) {
        case kSkeletonPair:
            length = (at == n - 3 && letters[at] == kOTilde && letters[at + 1] == 'e' && letters[at + 2] == 'm') ? 3 : 2;
            break;
        case kSkeletonTriple:
        case kSkeletonTch: length = 3; break;
        case kSkeletonCluster: length = 2; break;
        default: length = 1; break;
    }
    return length < n - at ? length : n - at;
}

// Reads a syllabified part group by group into out. false when a group has no rule.
bool WalkSkeleton(const WordPronState& partState, const WordPronState& word, const char* part, bool plural,
                  PhoneOutput& out) {
    GroupContext g{};
    g.letters = reinterpret_cast<const unsigned char*>(part);
    g.n = static_cast<int>(std::strlen(part));
    g.plural = plural;
    g.word = word.text;
    g.morphMarks = word.morphMarks;
    int syllable = 1;
    int letter = 0;
    const char* skeleton = partState.skeleton;
    for (int at = 0; skeleton[at] && letter < g.n && out.count <= kWalkCodeLimit; ++at) {
        const char mark = skeleton[at];
        if (mark == kSkeletonDivision) {
            if (at == 0) continue;
            if (!out.Append(kMarkerI)) break;
            ++syllable;
            continue;
        }
        g.pos = letter;
        g.length = GroupLength(mark, g.letters, g.n, letter);
        g.stressed = syllable == partState.stressedSyllable;
        const RuleResult result =
            IsVowelGroupMark(mark) ? pt_lts::ReadVowelGroup(mark, g, out) : pt_lts::ReadConsonantGroup(mark, g, out);
        if (result == RuleResult::kNoRule) return false;
        if (result == RuleResult::kFull) break;
        letter += g.length;
    }
    return true;
}

bool HoldsStressMark(const char* marks) {
    for (; *marks; ++marks)
        if (*marks == '1' || *marks == '2') return true;
    return false;
}

// The tail of a per-letter mark string from the part's first letter on.
const char* MarksFrom(const char* marks, int offset) {
    const int length = static_cast<int>(strnlen(marks, kWordTextSize - 1));
    return marks + (offset < length ? offset : length);
}

bool IsOriginLetter(char c) {
    return c == kOriginLexicon || c == kOriginLexiconEnglish || c == kOriginForeign || c == kOriginSpelled ||
           c == kOriginEnglishLetters || c == kOriginRules;
}

// Offers a part of a hyphenated word to the word-part roads. true when one took it;
// the codes it left in the part come back in phones and origin (empty when it
// appended them to the word itself).
bool OfferToWordParts(WordRecord* words, int index, int count, WordPronState& partState, char* phones, char* origin) {
    WordRecord& word = words[index];
    char saved[kWordPhoneSize];
    std::memcpy(saved, word.origin, sizeof saved);
    const int before = static_cast<int>(strnlen(word.phones, kPhoneStringMaxCodes));
    if (HyphenPartToPhones(words, index, count, &partState) != 1) {
        std::memcpy(word.origin, saved, sizeof saved);
        return false;
    }
    CopyField(phones, partState.phones, kPhoneStringFieldSize);
    const int length = static_cast<int>(std::strlen(phones));
    const int given = static_cast<int>(strnlen(partState.origin, kPhoneStringFieldSize - 1));
    for (int k = 0; k < length; ++k) {
        if (k < given) origin[k] = partState.origin[k];
        else if (word.origin[k] != saved[k] && IsOriginLetter(word.origin[k])) origin[k] = word.origin[k];
        else origin[k] = kOriginLexicon;
    }
    origin[length] = '\0';
    // The letters of the word's earlier codes stay as they were.
    std::memcpy(word.origin, saved, static_cast<size_t>(before));
    const int after = static_cast<int>(strnlen(word.phones, kPhoneStringMaxCodes));
    word.phones[after] = '\0';
    for (int k = before; k < after; ++k)
        if (!IsOriginLetter(word.origin[k])) word.origin[k] = kOriginSpelled;
    word.origin[after] = '\0';
    return true;
}

}  // namespace

int PortugueseLetterToSound(WordRecord* words, int index, int count, WordPronState* state) {
    if (!words || !state || index < 0 || index >= count) return -1;
    WordRecord& word = words[index];
    std::memset(word.phones, 0, sizeof word.phones);
    std::memset(word.origin, 0, sizeof word.origin);

    char text[kWordTextSize];
    CopyField(text, state->text, sizeof text);
    if (HasForeignChars(text)) NormalizeWordLetters(text, text);
    const bool hyphenated = std::strchr(text, '-') != nullptr;
    const bool swapMarks = HoldsStressMark(state->vowelMarks);

    int result = 1;
    bool pluralKnown = false;
    bool plural = false;
    for (int offset = 0;;) {
        const char* start = text + offset;
        const char* dash = std::strchr(start, '-');
        const int length = dash ? static_cast<int>(dash - start) : static_cast<int>(std::strlen(start));
        char part[kWordTextSize];
        std::memcpy(part, start, static_cast<size_t>(length));
        part[length] = '\0';

        WordPronState partState = *state;
        std::memcpy(partState.text, part, static_cast<size_t>(length) + 1);
        partState.phones[0] = '\0';
        partState.origin[0] = '\0';

        char phones[kPhoneStringFieldSize] = {};
        char origin[kPhoneStringFieldSize] = {};
        bool failed = false;
        if (hyphenated && OfferToWordParts(words, index, count, partState, phones, origin)) {
            // Taken by the lexicon, spelling or English roads.
        } else if (length == 1 || CountVowels(part) == 0) {
            SpellPortugueseLetters(phones, part, origin, word.text);
        } else if (SyllabifyAndStress(&partState, part) == 1) {
            if (!pluralKnown) {
                plural = IsPlural(*state, part, length);
                pluralKnown = true;
            }
            PhoneOutput out{};
            if (!WalkSkeleton(partState, *state, part, plural, out) || out.count == 0) {
                failed = true;
            } else {
                std::memcpy(phones, out.codes, static_cast<size_t>(out.count) + 1);
                FillChars(origin, 0, out.count, kOriginRules);
                if (swapMarks)
                    SwapStressMarker(MarksFrom(state->vowelMarks, offset), part, MarksFrom(state->stressMarks, offset),
                                     phones);
            }
        }
        if (failed) {
            result = -1;
            break;
        }
        pt_lts::AdjustPartPhones(phones, origin);
        pt_lts::JoinPartIntoWord(word, phones, origin);
        if (!dash) break;
        offset += length + 1;
    }

    // A word is never handed on without phones: what the rules could not read is spelled.
    if (word.phones[0] == '\0') SpellPortugueseLetters(word.phones, text, word.origin, word.text);
    return result;
}
