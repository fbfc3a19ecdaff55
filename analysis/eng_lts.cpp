#include "analysis/eng_lts.h"

#include <cstring>

#include "analysis/eng_lts_tables.h"
#include "analysis/string_utils.h"
#include "analysis/word_parts.h"
#include "backend/decision_tree.h"

namespace {

// English phone code 65 becomes 66 at the end of a word, and between a flagged code
// before it and an unflagged one after it.
constexpr int kEngCodeRewritten = 65;
constexpr int kEngCodeRewrittenTo = 66;
// The tree output that the middle-E rule gives a silent middle E.
constexpr uint8_t kMiddleEOutput = 32;

struct EngCodeRun {
    uint8_t first;
    uint8_t last;
};
// The flagged English codes of the code-65 rule.
constexpr EngCodeRun EngLtsFlaggedCodes[] = {
    {1, 16},
    {21, 32},
    {36, 45},
    {52, 63},
    {71, 80},
    {86, 99},
};

constexpr bool IsFlaggedCode(int code) {
    for (const EngCodeRun& run : EngLtsFlaggedCodes)
        if (code >= run.first && code <= run.last) return true;
    return false;
}

// Letters that keep a middle E of a three-letter word silent.
bool IsLtsVowelLetter(char c) {
    return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U' || c == 'Y';
}

bool IsAsciiUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }

// "Mc" followed by a vowel is read as "Mac": Mcmanor as MACMANOR.
bool TakesMacSpelling(const char* word, int n) {
    return n >= 3 && n <= 28 && (word[0] == 'M' || word[0] == 'm') && (word[1] == 'C' || word[1] == 'c') &&
           HasVowel(word + 2);
}

}  // namespace

int MapLtsPhones(uint8_t* english, const uint8_t* outputs, int count) {
    int n = 0;
    english[0] = 0;
    for (int i = 0; i < count; ++i) {
        const int c = outputs[i];
        // 0 is no output either: a tree that gives it has no reading for the letter.
        if (c == 0 || c > kEngLtsLastOutput) {
            english[n] = 0;
            return 0;
        }
        const EngLtsOutput& mapped = EngLtsOutputMap[c];
        for (int k = 0; k < mapped.count && n < kEngLtsMaxEnglishCodes; ++k) english[n++] = mapped.codes[k];
    }
    english[n] = 0;
    if (n == 0) return 0;
    for (int k = 0; k < n; ++k) {
        if (english[k] != kEngCodeRewritten) continue;
        const bool last = k == n - 1;
        const bool between = k > 0 && !last && IsFlaggedCode(english[k - 1]) && !IsFlaggedCode(english[k + 1]);
        if (last || between) english[k] = kEngCodeRewrittenTo;
    }
    return 1;
}

int EngLetterToSound(char* phones, const char* word) {
    phones[0] = 0;
    int n = static_cast<int>(strnlen(word, kEngLtsMaxLetters + 1));
    if (n > kEngLtsMaxLetters) return 0;

    char letters[kEngLtsMaxLetters + 2];
    if (TakesMacSpelling(word, n)) {
        std::memcpy(letters, "MAC", 3);
        ToUpperCopy(letters + 3, word + 2);
        ++n;
    } else {
        ToUpperCopy(letters, word);
    }

    uint8_t outputs[kEngLtsMaxLetters + 1] = {};
    int16_t features[kEngLtsFeatureCount];
    for (int i = n - 1; i >= 0; --i) {
        MakeLtsFeatures(features, letters, n, i, outputs);
        const auto letter = static_cast<unsigned char>(letters[i]);
        const int tree = IsAsciiUpper(letter) ? letter - 'A' : kEngLtsDefaultTree;
        outputs[i] = static_cast<uint8_t>(Eval_Tree(&EngLtsTrees[tree], features) & 0xFF);
        // A silent middle E between two consonants is spoken after all (bed, not
        // bee). Set here, so the letter before it already sees the changed output.
        if (n == 3 && i == 1 && letter == 'E' && outputs[i] == kEngLtsSilent && !IsLtsVowelLetter(letters[0]) &&
            !IsLtsVowelLetter(letters[2]))
            outputs[i] = kMiddleEOutput;
    }

    uint8_t english[kEngLtsMaxEnglishCodes + 1];
    if (!MapLtsPhones(english, outputs, n)) return 0;
    return ConvertPhoneCodes(phones, english) ? 1 : 0;
}

namespace {

// Appends the parts of a hyphenated word, the separator between two parts.
struct PartJoiner {
    char* phones;
    PhoneCode separator;
    int length = 0;

    void Append(const char* part) {
        // A later part needs room for the separator and at least one of its codes.
        if (length > 0) {
            if (length + 2 > kPhoneStringMaxCodes) return;
            phones[length++] = static_cast<char>(separator);
        }
        for (int k = 0; part[k] != 0 && length < kPhoneStringMaxCodes; ++k) phones[length++] = part[k];
        phones[length] = 0;
    }
};

// Converts the bytes [start, start + length) as one word; false when the part is
// too long, fails, or yields nothing.
bool ConvertPart(char* partPhones, const char* start, size_t length) {
    if (length > static_cast<size_t>(kEngLtsMaxLetters)) return false;
    char part[kEngLtsMaxLetters + 1];
    std::memcpy(part, start, length);
    part[length] = 0;
    return EngLetterToSound(partPhones, part) && partPhones[0] != 0;
}

}  // namespace

int EngWordToPhones(char* phones, const char* word, PhoneCode separator) {
    phones[0] = 0;
    char partPhones[kPhoneStringFieldSize];
    const char* hyphen = std::strchr(word, '-');
    if (!hyphen || hyphen == word || hyphen[1] == 0) {
        if (!ConvertPart(partPhones, word, std::strlen(word))) return 0;
        std::memcpy(phones, partPhones, std::strlen(partPhones) + 1);
        return 1;
    }

    PartJoiner joiner{phones, separator};
    const char* start = word;
    for (;;) {
        const char* end = std::strchr(start, '-');
        const size_t length = end ? static_cast<size_t>(end - start) : std::strlen(start);
        if (!ConvertPart(partPhones, start, length)) {
            phones[0] = 0;
            return 0;
        }
        joiner.Append(partPhones);
        if (!end) return 1;
        start = end + 1;
        // Two hyphens in a row end the splitting: the rest, from the second hyphen
        // on, is the last part.
        if (*start == '-') {
            if (!ConvertPart(partPhones, start, std::strlen(start))) {
                phones[0] = 0;
                return 0;
            }
            joiner.Append(partPhones);
            return 1;
        }
    }
}
