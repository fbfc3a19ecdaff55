/*
 * Decides whether a word is to be read letter by letter and writes the phones of its letter names.
 * The decision looks only at the spelling: runs of consonants or vowels, then, for words in
 * capitals, whether the beginning or ending is in the onset or coda table. The readings share one
 * loop, SpellWith, which a SpellStyle steers towards Portuguese or English names and different
 * handling of separators. The decision and the readings do not depend on each other, and
 * everything they share is constant.
 */
#include "analysis/spell_out.h"

#include <cstring>

#include "analysis/letter_text.h"
#include "analysis/phone_inventory.h"
#include "analysis/string_utils.h"
#include "analysis/word_pron_state.h"
#include "runtime/text.h"

// Word beginnings, one per line.
constexpr const char* const kSpellOnsets[kSpellOnsetCount] = {
    "bh",
    "bj",
    "bl",
    "br",
    "brz",
    "cd",
    "ch",
    "chl",
    "chr",
    "cl",
    "cr",
    "cz",
    "czt",
    "czw",
    "dr",
    "dv",
    "dw",
    "dz",
    "fl",
    "fn",
    "fr",
    "ft",
    "gh",
    "gj",
    "gl",
    "gm",
    "gn",
    "gr",
    "grz",
    "gw",
    "kh",
    "khm",
    "kj",
    "kl",
    "kn",
    "kr",
    "krz",
    "ks",
    "kw",
    "mb",
    "mc",
    "mcb",
    "mn",
    "mr",
    "pf",
    "pfr",
    "ph",
    "phl",
    "phr",
    "pl",
    "pn",
    "pr",
    "prz",
    "ps",
    "qw",
    "rh",
    "rz",
    "sc",
    "sch",
    "schl",
    "schm",
    "schn",
    "schr",
    "schw",
    "scr",
    "sf",
    "sh",
    "shk",
    "shl",
    "shr",
    "shw",
    "sj",
    "sk",
    "skl",
    "skr",
    "skrz",
    "sl",
    "sm",
    "sn",
    "sp",
    "sph",
    "spl",
    "spr",
    "sprz",
    "sq",
    "sr",
    "st",
    "sth",
    "str",
    "stw",
    "sv",
    "sw",
    "sz",
    "szk",
    "szl",
    "szp",
    "szt",
    "szw",
    "tch",
    "th",
    "thr",
    "tr",
    "trz",
    "ts",
    "tsh",
    "tw",
    "vj",
    "vl",
    "vr",
    "wc",
    "wh",
    "wl",
    "wn",
    "wpr",
    "wr",
    "wrz",
    "ws",
    "wsk",
    "wsp",
    "wst",
    "wt",
    "wz",
    "zb",
    "zd",
    "zdr",
    "zg",
    "zgr",
    "zj",
    "zl",
    "zm",
    "zn",
    "zr",
    "zv",
    "zw",
};

// Word endings, one per line.
constexpr const char* const kSpellCodas[kSpellCodaCount] = {
    "ch",
    "chs",
    "cht",
    "ck",
    "cks",
    "ckt",
    "ct",
    "cts",
    "fs",
    "fst",
    "ft",
    "fts",
    "gt",
    "gts",
    "ks",
    "kst",
    "kt",
    "kts",
    "lb",
    "lbs",
    "lc",
    "lch",
    "lchs",
    "lcht",
    "lcs",
    "ld",
    "lds",
    "lf",
    "lfs",
    "lft",
    "lg",
    "lgs",
    "lgt",
    "lk",
    "lks",
    "lkt",
    "lp",
    "lps",
    "lpt",
    "ls",
    "lst",
    "lt",
    "lts",
    "mp",
    "mps",
    "ms",
    "mst",
    "mt",
    "mts",
    "nd",
    "nds",
    "ng",
    "ngs",
    "ngt",
    "nk",
    "nks",
    "nkt",
    "ns",
    "nst",
    "nt",
    "nts",
    "pf",
    "ps",
    "pt",
    "pts",
    "qs",
    "qt",
    "qts",
    "rb",
    "rbs",
    "rd",
    "rds",
    "rf",
    "rfs",
    "rft",
    "rk",
    "rks",
    "rp",
    "rps",
    "rs",
    "rt",
    "rts",
    "sk",
    "skt",
    "sp",
    "st",
    "sts",
    "ts",
};

namespace {

// Vowels of the spell-out test, by lower-case form; y is not one of them.
constexpr cp1252::LetterSet kVowels = cp1252::MakeLetterSet("a á â e é ê o ó ô i u à í ú ã õ ü");

// Both cases are listed because IsConsonant looks the byte up unfolded, while IsVowel folds it
// first. Y is in neither set, so a word containing it never counts as all consonants.
constexpr cp1252::LetterSet BuildConsonants() {
    cp1252::LetterSet set = cp1252::MakeLetterSet(
        "B C D F G H J K L M N P Q R S T V W X Z "
        "b c d f g h j k l m n p q r s t v w x z");
    // Single bytes that the test also counts as consonants (Œ, œ, Ÿ, Æ, æ, Ò, ò, £,
    // ¯, ³, ¿ and the undefined 0x8F).
    constexpr unsigned char kExtra[] = {0x8C, 0x8F, 0x9C, 0x9F, 0xA3, 0xAF, 0xB3, 0xBF, 0xC6, 0xD2, 0xE6, 0xF2};
    for (unsigned char byte : kExtra) set.has[byte] = true;
    return set;
}
constexpr cp1252::LetterSet kConsonants = BuildConsonants();

bool IsVowel(unsigned char c) { return kVowels(FoldLower(c)); }
bool IsConsonant(unsigned char c) { return kConsonants(c); }

// Reads exactly n bytes, so the caller checks the word's length first.
bool AllConsonants(const unsigned char* s, int n) {
    for (int i = 0; i < n; ++i)
        if (!IsConsonant(s[i])) return false;
    return true;
}

bool AllVowels(const unsigned char* s, int n) {
    for (int i = 0; i < n; ++i)
        if (!IsVowel(s[i])) return false;
    return true;
}

// Tries every onset rather than the longest: in "SCHA", "sc" fails because H follows, but "sch"
// passes because A does. The test length < n keeps word[length] inside the word.
bool KnownOnsetBeforeVowel(const unsigned char* word, int n) {
    for (const char* onset : kSpellOnsets) {
        const int length = static_cast<int>(std::strlen(onset));
        if (length < n && Str_NCaseCmp(onset, reinterpret_cast<const char*>(word), length) == 0 &&
            IsVowel(word[length]))
            return true;
    }
    return false;
}

// The mirror of the onset test: in "BANKS", "ks" fails after N, but "nks" passes after A. With
// length < n there is always a byte before the ending to look at.
bool KnownCodaAfterVowel(const unsigned char* word, int n) {
    for (const char* coda : kSpellCodas) {
        const int length = static_cast<int>(std::strlen(coda));
        if (length < n && Str_NCaseCmp(coda, reinterpret_cast<const char*>(word + n - length), length) == 0 &&
            IsVowel(word[n - length - 1]))
            return true;
    }
    return false;
}

// --- Letter-name readings ----------------------------------------------------------

// Where the marker K stops being written: a 64th code is kept for a letter name.
constexpr int kSpellMarkerLimit = kPhoneStringMaxCodes - 1;

// What differs between the letter-name readings. row turns a letter into an index into names and
// gives a negative number for a letter that has no name.
struct SpellStyle {
    const LetterNameRow* names;
    int (*row)(unsigned char letter);
    char origin;                   // 0: no origin letters
    bool letterWithoutNameEnds;    // else it is passed over
    bool everyCharacterSeparates;  // a character that is no letter may still be followed by K
    bool separatorRunQualifies;    // a separator before another separator calls for K
    const char* separators;
};

// Relies on the order of the class values: every class from kClassLower upwards counts as a
// letter.
bool IsLetter(unsigned char c) { return CharClassOf(c) >= kClassLower; }

bool IsSeparator(const SpellStyle& style, unsigned char c) {
    // strchr also finds the terminating zero, so without the first test the end of the text would
    // pass as a separator.
    return c != 0 && std::strchr(style.separators, c) != nullptr;
}

// Whether the character at next calls for a K before it.
bool Qualifies(const SpellStyle& style, const unsigned char* next) {
    if (IsLetter(next[0])) return true;
    if (!IsSeparator(style, next[0])) return false;
    return IsLetter(next[1]) || (style.separatorRunQualifies && IsSeparator(style, next[1]));
}

// Writes from the start of phones, replacing what was there, and returns 1 on every path. At most
// 64 codes and a zero are written, so phones, and origin when used, need 65 bytes. A null text
// reads as an empty one.
int SpellWith(const SpellStyle& style, char* phones, const char* text, char* origin) {
    int count = 0;
    const auto* word = reinterpret_cast<const unsigned char*>(text ? text : "");
    // Has no bound of its own: the name loop stops at 64 codes, and K is put only while fewer than
    // 63 are written.
    auto put = [&](PhoneCode code) {
        phones[count] = static_cast<char>(code);
        if (style.origin && origin) origin[count] = style.origin;
        ++count;
    };
    for (int i = 0; word[i] != 0; ++i) {
        if (IsLetter(word[i])) {
            const int row = style.row(word[i]);
            if (row < 0) {
                if (style.letterWithoutNameEnds) break;
                continue;
            }
            const LetterNameRow& name = style.names[row];
            bool full = false;
            for (int k = 0; k < name.count() && !full; ++k) {
                put(static_cast<PhoneCode>(name.codes()[k] - PhoneCodeOffset(name.codes()[k])));
                // A name that reaches the 64th code is cut there and the reading ends.
                full = count == kPhoneStringMaxCodes;
            }
            if (full) break;
        } else if (!style.everyCharacterSeparates) {
            // Passed over without a K, since the letter before it has already put one: "a.b" gives
            // a, K, b.
            continue;
        }
        // No K follows the last character. From 63 codes on the reading ends as well, even if a
        // name of one code would still fit.
        if (word[i + 1] == 0 || count >= kSpellMarkerLimit) break;
        // The reading stops for good at a character that does not qualify: "ab cd" yields only a
        // and b, because a blank is not a separator in these styles.
        if (!Qualifies(style, word + i + 1)) break;
        put(kMarkerK);
    }
    phones[count] = '\0';
    if (style.origin && origin) origin[count] = '\0';
    return 1;
}

int EngRow(unsigned char letter) { return EngLetterNameRow(letter); }
int PtRow(unsigned char letter) { return PtLetterNameRow(letter); }

constexpr SpellStyle kPortugueseNames{PtLetterNames.data(), PtRow, kOriginSpelled, false, false, true, "._-'/"};
// Here a separator can put a K of its own, so "a.b" gives a, K, K, b, where the Portuguese style
// gives one K.
constexpr SpellStyle kEnglishNames{EngLetterNames.data(), EngRow, kOriginEnglishLetters, true, true, true, "._-'"};
// Without separatorRunQualifies "a..b" ends after a, while the other two styles go on to b.
constexpr SpellStyle kEnglishNamesOnly{EngLetterNames.data(), EngRow, 0, false, false, false, "._-'"};

}  // namespace

// The first test that applies decides, and the tag plays no part. The tests up to the allUpper
// exit hold for either case; those after it only for words in capitals.
int IsSpelledWord(const char* text, int /*tag*/) {
    const auto* word = reinterpret_cast<const unsigned char*>(text ? text : "");
    const int n = static_cast<int>(std::strlen(reinterpret_cast<const char*>(word)));
    if (n == 1) return 1;
    if (n == 3 && word[1] == '\'' && word[2] == 's') return 0;
    int vowels = 0;
    int consonants = 0;
    for (int i = 0; i < n; ++i) {
        // A hyphen anywhere rules spelling out, before the consonant and vowel runs are looked at.
        if (word[i] == '-') return 0;
        // Y counts as a vowel in this tally only; IsVowel rejects it in the later tests.
        if (IsVowel(word[i]) || word[i] == 'Y' || word[i] == 'y') ++vowels;
        if (IsConsonant(word[i])) ++consonants;
    }
    if (n >= 2 && consonants == n) return 1;
    const bool allUpper = IsAllUpper(text) == 1;
    if (allUpper && word[0] == word[1]) return 1;
    if (n >= 5 && AllConsonants(word, 5)) return 1;
    if (n >= 6 && AllConsonants(word + n - 6, 6)) return 1;
    if (n >= 4 && AllVowels(word, 4)) return 1;
    if (n >= 5 && AllVowels(word + n - 5, 5)) return 1;
    if (!allUpper) return 0;
    // With vowels == 1 the Y is the only vowel-like letter, as in "SKY", which is therefore
    // spelled.
    if (std::strchr(text, 'Y') && vowels == 1 && Str_CaseCmp(text, "LY") != 0) return 1;
    // The beginning settles the matter, and the ending is not tested: "BRASIL" is read as a word
    // through "br" before A, while "BDU" is spelled.
    if (!IsVowel(word[0]) && !IsVowel(word[1])) return KnownOnsetBeforeVowel(word, n) ? 0 : 1;
    // Reached when one of the first two characters is a vowel: "INPS" is spelled, because "ps"
    // follows N and "nps" is not in the table.
    if (!IsVowel(word[n - 1]) && !IsVowel(word[n - 2])) return KnownCodaAfterVowel(word, n) ? 0 : 1;
    return 0;
}

int SpellPortugueseLetters(char* phones, const char* word, char* origin, const char* /*source*/) {
    return SpellWith(kPortugueseNames, phones, word, origin);
}

int SpellEnglishLetters(char* phones, const char* word, char* origin) {
    return SpellWith(kEnglishNames, phones, word, origin);
}

int SpellLettersToNames(char* phones, const char* word) { return SpellWith(kEnglishNamesOnly, phones, word, nullptr); }

// SpellWith subtracts this from each code of a letter name, so zero leaves the codes as the name
// tables hold them.
int PhoneCodeOffset(int /*code*/) { return 0; }
