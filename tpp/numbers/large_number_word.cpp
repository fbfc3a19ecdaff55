/*
 * Tells full scale words from abbreviations: a full word is copied byte for byte, while an
 * abbreviation is turned into a digit position that selects the word in the scale list of the form
 * row.
 */
#include "tpp/numbers/large_number_word.h"

#include <cstring>

#include "tpp/numbers/number_words.h"
#include "tpp/text_helpers.h"

namespace {

// The digit position of the scale word an abbreviation stands for; 0 for none.
int AbbreviationPosition(const char* word) {
    if (std::strcmp(word, "tri") == 0) return 12;
    if (std::strcmp(word, "bi") == 0) return 9;
    if (std::strcmp(word, "mi") == 0 || std::strcmp(word, "M") == 0) return 6;
    return 0;
}

bool IsScaleWord(const char* word) {
    for (int i = 0; i < kScaleWordCount; ++i) {
        // An empty table entry is skipped; for the stems below, a zero-length comparison would
        // match every word.
        if (ScaleWordsSingular[i].word[0] != '\0' && std::strcmp(word, ScaleWordsSingular[i].word) == 0) return true;
        if (ScaleWordsPlural[i].word[0] != '\0' && std::strcmp(word, ScaleWordsPlural[i].word) == 0) return true;
        const char* stem = ScaleWordsOrdinal[i].word;
        if (stem[0] != '\0' && std::strncmp(word, stem, std::strlen(stem)) == 0) return true;
    }
    return false;
}

}  // namespace

int NormLargeNumberWord(char* work, const char* matched, int formRow) {
    // Nothing to write counts as success, because ReadNumber stops on 0.
    if (matched == nullptr || matched[0] == '\0') return 1;
    if (IsScaleWord(matched)) {
        const size_t length = std::strlen(work);
        const size_t wordLength = std::strlen(matched);
        // The 2 counts both blanks; with >= a byte is left for the terminator.
        if (length + wordLength + 2 >= static_cast<size_t>(kWorkTextSize)) return 0;
        work[length] = ' ';
        std::memcpy(work + length + 1, matched, wordLength);
        work[length + 1 + wordLength] = ' ';
        work[length + 2 + wordLength] = '\0';
        return 1;
    }
    const int position = AbbreviationPosition(matched);
    if (position == 0) return 1;
    if (formRow < 0 || formRow > 3) formRow = 0;
    const ScaleWordEntry* scale = NumberFormRows[formRow].scaleWords;
    // For "bi" with row 1, position 9 selects "bilhões".
    for (int i = 1; i < kScaleWordCount; ++i) {
        if (scale[i].position == position) return AppendWord(work, scale[i].word);
    }
    return 1;
}
