// Fuzz harness over the pronunciation of single words without the lexicon: the
// word clean-up and normalisation, the syllabification, the spell-out decision and
// the letter-name readings, and the Portuguese letter-to-sound rules.
#include <cstring>
#include <string>

#include "analysis/analysis_workspace.h"
#include "analysis/phone_inventory.h"
#include "analysis/pt_letter_to_sound.h"
#include "analysis/spell_out.h"
#include "analysis/syllabify.h"
#include "analysis/word_normalise.h"
#include "analysis/word_pron_state.h"
#include "fuzz/fuzz_harness.h"
#include "runtime/text.h"
#include "tpp/numbers/context_agreement.h"

namespace qxfuzz {

namespace {

// A phone string of at most 64 valid bytes with one origin letter per byte (when
// origin is given) drawn from allowed.
bool ValidPhones(const char* phones, const char* origin, const char* allowed) {
    // strnlen stops at the field size, so a string that lost its zero byte is measured without
    // reading beyond its field.
    const size_t n = strnlen(phones, kPhoneStringFieldSize);
    if (n > static_cast<size_t>(kPhoneStringMaxCodes)) return false;
    for (size_t i = 0; i < n; ++i)
        if (!IsPhoneStringByte(static_cast<uint8_t>(phones[i]))) return false;
    if (!origin) return true;
    if (strnlen(origin, kPhoneStringFieldSize) != n) return false;
    // The lengths are equal here, so no origin[i] is the zero byte, which strchr would otherwise
    // find at the end of allowed and accept.
    for (size_t i = 0; i < n; ++i)
        if (!std::strchr(allowed, origin[i])) return false;
    return true;
}

// The skeleton has to end inside its field, and its vowel-group marks have to add up to
// syllableCount. Stress counts from 1, with -1 for none: two vowel groups allow -1, 1 or 2, and a
// skeleton without any still allows 1.
bool ValidSkeleton(const WordPronState& state) {
    const size_t n = strnlen(state.skeleton, kSkeletonSize);
    if (n >= static_cast<size_t>(kSkeletonSize)) return false;
    int vowelGroups = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!std::strchr("VDTCBG-", state.skeleton[i])) return false;
        vowelGroups += IsVowelGroupMark(state.skeleton[i]);
    }
    if (vowelGroups != state.syllableCount) return false;
    return state.stressedSyllable == -1 ||
           (state.stressedSyllable >= 1 && state.stressedSyllable <= (vowelGroups > 1 ? vowelGroups : 1));
}

}  // namespace

bool FuzzWordPronunciation(const uint8_t* data, size_t size) {
    // Byte 0: tag and number; then up to 29 bytes of word, a 0 byte, and the mark strings.
    const uint8_t control = size > 0 ? data[0] : 0;
    std::string word;
    size_t at = 1;
    for (; at < size && data[at] != 0 && word.size() < static_cast<size_t>(kWordTextSize - 1); ++at)
        word += static_cast<char>(data[at]);
    // Skips what is left of a word that was cut at kWordTextSize - 1, so that the marks begin
    // behind the zero byte and not inside the word. If the input ends first, the marks stay empty.
    for (; at < size && data[at] != 0; ++at) {}
    ++at;
    std::string marks;
    for (; at < size && data[at] != 0 && marks.size() < static_cast<size_t>(kWordTextSize - 1); ++at)
        marks += static_cast<char>(data[at]);

    // Clean-up and normalisation never lengthen the word.
    std::string trimmed = word;
    // The calls edit the buffer in place and the std::string keeps its old size, so the new length
    // has to be taken with strlen.
    NormTrimWordAfterDash(trimmed.data());
    if (std::strlen(trimmed.c_str()) > word.size()) return false;
    std::string folded = word;
    FoldForeignLetters(folded.data());
    if (std::strlen(folded.c_str()) > word.size()) return false;
    char normalised[kWordTextSize];
    NormalizeWordLetters(normalised, word.c_str());
    if (std::strlen(normalised) > word.size()) return false;
    HasForeignChars(word.c_str());

    // One state serves both syllabify calls and then the letter-to-sound rules, so each starts
    // from what the one before left. The tag uses the whole control byte and the number its top
    // three bits: 0xA7 gives tag 167 % 20 = 7 and number 5.
    WordPronState state{};
    state.tag = static_cast<uint8_t>(control % 20);
    if (SyllabifyAndStress(&state, word.c_str()) == 1 && !ValidSkeleton(state)) return false;
    if (SyllabifyAndStress(&state, normalised) == 1 && !ValidSkeleton(state)) return false;

    const int spelled = IsSpelledWord(word.c_str(), 0);
    if (spelled != 0 && spelled != 1) return false;
    char phones[kPhoneStringFieldSize];
    char origin[kPhoneStringFieldSize];
    SpellPortugueseLetters(phones, word.c_str(), origin, word.c_str());
    if (!ValidPhones(phones, origin, "S")) return false;
    SpellEnglishLetters(phones, word.c_str(), origin);
    if (!ValidPhones(phones, origin, "P")) return false;
    SpellLettersToNames(phones, word.c_str());
    if (!ValidPhones(phones, nullptr, "")) return false;

    // The driver hands the rules the word lower-cased and folded.
    WordRecord words[3]{};
    // The third record is filled with a pattern and compared at the end: the rules are called for
    // the first two records and must not write into the one behind them.
    std::memset(&words[2], 0x5A, sizeof words[2]);
    std::memcpy(words[0].text, word.c_str(), word.size() + 1);
    words[0].kind = 10;
    std::string lower = word;
    for (char& c : lower) c = static_cast<char>(FoldLower(static_cast<unsigned char>(c)));
    FoldForeignLetters(lower.data());
    std::memcpy(state.text, lower.c_str(), std::strlen(lower.c_str()) + 1);
    state.features.bytes[9] = static_cast<uint8_t>(control >> 5);
    std::memcpy(state.vowelMarks, marks.c_str(), marks.size() + 1);
    std::memcpy(state.stressMarks, marks.c_str(), marks.size() + 1);
    std::memcpy(state.morphMarks, marks.c_str(), marks.size() + 1);
    const int result = PortugueseLetterToSound(words, 0, 2, &state);
    if (result != 1 && result != -1) return false;
    // Holds for a result of -1 too: the record started zeroed, so phones that were not written
    // pass as an empty string.
    if (!ValidPhones(words[0].phones, words[0].origin, "EXFSPA")) return false;
    for (size_t i = 0; i < sizeof words[2]; ++i)
        if (reinterpret_cast<const uint8_t*>(&words[2])[i] != 0x5A) return false;
    return true;
}

}  // namespace qxfuzz
