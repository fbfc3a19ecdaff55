/*
 * Brings the letters of a word, held as Windows-1252 bytes, into the Portuguese set, and adjusts
 * stressed e and o phones to the marks on the letters. Both folding functions share one 256-entry
 * map, built at compile time from kFoldTable and indexed by the lower-case byte. No function keeps
 * state between calls.
 */
#include "analysis/word_normalise.h"

#include <array>
#include <cstring>

#include "analysis/letter_text.h"
#include "analysis/phone_inventory.h"
#include "analysis/portuguese_letters.h"
#include "runtime/text.h"

namespace {

// Letters outside the Portuguese set and the plain letter each becomes. Looked up by
// the lower-case form of a letter.
struct FoldRow {
    // Spaces separate the letters and are skipped when the map is built.
    const char* letters;
    char fold;
};
constexpr FoldRow kFoldTable[] = {
    {"Ä Å ä å", 'a'},
    {"Æ æ È Ë è ë Ð ð", 'e'},
    {"Ì Î Ï ì î ï", 'i'},
    {"Ñ ñ", 'n'},
    {"Ò Ö Ø ò ö ø Œ œ", 'o'},
    {"Ù Û ù û", 'u'},
    {"Ý ý Ÿ ÿ", 'y'},
    {"Þ þ", 't'},
    {"ß Š š", 's'},
    {"Ž ž", 'z'},
};

// An entry left at 0 means the byte has no plain form, and the folding functions then drop it.
constexpr std::array<char, 256> BuildFoldMap() {
    std::array<char, 256> map{};
    for (const FoldRow& row : kFoldTable) {
        int at = 0;
        while (row.letters[at] != '\0') {
            const unsigned char byte = cp1252::NextByte(row.letters, &at);
            if (byte != ' ') map[byte] = row.fold;
        }
    }
    return map;
}
constexpr std::array<char, 256> kFoldMap = BuildFoldMap();

constexpr unsigned char kAcuteAccent = cp1252::Letter("´");
constexpr unsigned char kFHook = cp1252::Letter("ƒ");
constexpr unsigned char kLeftQuote = cp1252::Letter("‘");
constexpr unsigned char kRightQuote = cp1252::Letter("’");

// The plain letter a byte folds to through its lower-case form, 0 for none.
char FoldOf(unsigned char byte) { return kFoldMap[static_cast<unsigned char>(FoldLower(byte))]; }

bool IsLetter(unsigned char byte) { return (CharClassOf(byte) & (kClassLower | kClassUpper)) != 0; }

}  // namespace

// Works in place: each byte yields at most one, so out never overtakes in. A folded capital comes
// out in lower case, because the fold letters are all lower case.
void FoldForeignLetters(char* word) {
    if (!word) return;
    char* out = word;
    for (const char* in = word; *in; ++in) {
        const auto byte = static_cast<unsigned char>(*in);
        if (byte > 0x99 && !IsPortugueseLetter(byte)) {
            const char fold = byte == kAcuteAccent ? '\'' : FoldOf(byte);
            if (fold) *out++ = fold;
            continue;
        }
        if (byte == '\'' || byte == '.' || byte == '`' || byte == kLeftQuote || byte == kRightQuote) continue;
        *out++ = static_cast<char>(byte);
    }
    *out = '\0';
}

// Letters come out in lower case and other characters vanish, except a hyphen that is not the
// first byte: "-a-b" gives "a-b". out needs no more room than the word with its terminator.
void NormalizeWordLetters(char* out, const char* word) {
    if (!out) return;
    if (!word) {
        out[0] = '\0';
        return;
    }
    size_t o = 0;
    for (size_t i = 0; word[i]; ++i) {
        const auto byte = static_cast<unsigned char>(FoldLower(static_cast<unsigned char>(word[i])));
        if (IsLetter(byte)) {
            if (byte < 0x80 || IsPortugueseLetter(byte)) {
                out[o++] = static_cast<char>(byte);
            } else {
                // kFoldTable has no row for this letter, so it is folded separately.
                const char fold = byte == kFHook ? 'f' : FoldOf(byte);
                if (fold) out[o++] = fold;
            }
        } else if (byte == '-' && i != 0) {
            out[o++] = '-';
        }
    }
    out[o] = '\0';
}

int HasForeignChars(const char* word) {
    if (!word) return 0;
    const size_t n = std::strlen(word);
    for (size_t i = 0; i < n; ++i) {
        const auto byte = static_cast<unsigned char>(word[i]);
        if (IsPortugueseLetter(byte)) continue;
        // A hyphen passes only inside the word and not before another one: "a--b" fails at the
        // first hyphen, "a-" at its last byte.
        if (byte == '-' && i != 0 && i != n - 1 && word[i + 1] != '-') continue;
        return 1;
    }
    return 0;
}

// Returns 1 when a phone was changed, but also when the phones hold none of the four codes; 0
// means no mark decides or the first such phone already fits.
int SwapStressMarker(const char* marks, const char* word, const char* exclusionMarks, char* phones) {
    if (!marks || !word || !phones) return 0;
    // The last marked letter of the word decides; a mark string may be shorter than
    // the word, and an exclusion string that ends early excludes nothing.
    int decisive = -1;
    bool exclusionLeft = exclusionMarks != nullptr;
    for (int i = 0; word[i] && marks[i]; ++i) {
        if (exclusionLeft && exclusionMarks[i] == '\0') exclusionLeft = false;
        const char exclusion = exclusionLeft ? exclusionMarks[i] : '\0';
        // With marks "0102" and exclusions "0100" index 3 is excluded, so index 1 decides and its
        // '1' selects kPhoneE1 or kPhoneO1.
        if ((marks[i] == '1' || marks[i] == '2') && exclusion != '0') decisive = i;
    }
    if (decisive < 0) return 0;
    const bool open = marks[decisive] == '2';
    for (char* p = phones; *p; ++p) {
        const auto code = static_cast<PhoneCode>(*p);
        if (code != kPhoneE1 && code != kPhoneEH1 && code != kPhoneO1 && code != kPhoneOH1) continue;
        PhoneCode wanted = code;
        if (code == kPhoneE1 || code == kPhoneEH1) wanted = open ? kPhoneEH1 : kPhoneE1;
        else wanted = open ? kPhoneOH1 : kPhoneO1;
        // The first phone with one of the four codes settles the result, so later ones are not
        // looked at.
        if (wanted == code) return 0;
        *p = static_cast<char>(wanted);
        return 1;
    }
    return 1;
}

int MatchPrefixList(const char* const* list, const char* word, int count) {
    if (!list || !word || word[0] == '\0') return -1;
    // The first match in list order wins, so a longer prefix must stand before a shorter one that
    // it begins with. NULL entries are skipped, and an empty entry matches any word that gets this
    // far.
    for (int i = 0; i < count; ++i)
        if (list[i] && Str_NCaseCmp(list[i], word, std::strlen(list[i])) == 0) return i;
    return -1;
}

const char* FindChar(const char* s, int ch) {
    if (!s) return nullptr;
    // For ch 0 strchr gives the address of the terminator, not NULL.
    return std::strchr(s, static_cast<char>(ch));
}
