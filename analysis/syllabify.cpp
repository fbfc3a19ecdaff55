/*
 * Turns the letters of a word part into letter groups, the groups into a syllable skeleton, and
 * the end of that skeleton, with the last letters, into a stressed syllable. SyllabifyAndStress
 * copies the part into a Letters buffer, and NextGroup reads it from left to right, looking one
 * letter back and three ahead. The division uses the group marks alone, while the stress rules
 * also look at the spelling. A written accent counts twice: it can keep vowels such as a final
 * "ia" in one group, and it overrides the stress rules for endings.
 */
#include "analysis/syllabify.h"

#include <cstring>

#include "analysis/analysis_workspace.h"
#include "analysis/letter_text.h"
#include "analysis/phone_inventory.h"
#include "analysis/word_pron_state.h"
#include "runtime/text.h"
#include "tpp/string_table.h"

namespace {

using cp1252::LetterSet;
using cp1252::MakeLetterSet;

constexpr LetterSet kVowel = MakeLetterSet("a á â e é ê o ó ô i u à í ú ã õ ü");
// à and ü are vowels but not in this set, so they neither end the letter check nor draw the
// stress. ã and õ do both.
constexpr LetterSet kAccented = MakeLetterSet("á â ã é ê í ó ô õ ú");
constexpr LetterSet kOpenVowel = MakeLetterSet("a á â e é ê o ó ô");
constexpr LetterSet kPlainVowel = MakeLetterSet("a á â e é ê o ó ô i u í ú");
constexpr LetterSet kFrontVowel = MakeLetterSet("e é ê i í");
constexpr LetterSet kConsonant = MakeLetterSet("b c ç d f g h j k l m n p q r s t v w x y z");
// Leaves out h, w and y. In "quinhentos" the n after "qui" is followed by h, so it is not drawn
// into the vowel group and "nh" stays a cluster of its own.
constexpr LetterSet kHardConsonant = MakeLetterSet("b c ç d f g j k l m n p q r s t v x z");
// Vowels that join a u after g or q into one group.
constexpr LetterSet kVowelAfterGuQu = MakeLetterSet("i í a á â e é ê o ó ô");
constexpr LetterSet kBackVowelAfterGuQu = MakeLetterSet("a á â o ó ô");
// Consonants that form a cluster with a following l or r, and with a following h.
constexpr LetterSet kClusterWithLiquid = MakeLetterSet("b c d f g p t");
constexpr LetterSet kClusterWithH = MakeLetterSet("p t s c l n");

constexpr unsigned char kATilde = cp1252::Letter("ã");
constexpr unsigned char kOTilde = cp1252::Letter("õ");
constexpr unsigned char kUDiaeresis = cp1252::Letter("ü");
constexpr unsigned char kCCedilla = cp1252::Letter("ç");
constexpr auto kUicao = cp1252::Convert<8>("uição");

constexpr int kMaxPartLetters = kWordTextSize - 1;

// The part's letters; positions outside the part read as 0.
struct Letters {
    // The caller zeroes the buffer and stores at most kMaxPartLetters letters, so the last byte
    // stays 0 and c_str is terminated.
    unsigned char s[kMaxPartLetters + 1];
    int n;
    int at(int k) const { return k >= 0 && k < n ? s[k] : 0; }
    // True when the letters from position k on begin with text (Windows-1252).
    bool Has(int k, const char* text) const {
        const int length = static_cast<int>(std::strlen(text));
        return k >= 0 && k + length <= n && std::memcmp(s + k, text, static_cast<size_t>(length)) == 0;
    }
    // An ending longer than the part gives a negative start position, which Has refuses before it
    // compares anything.
    bool EndsWith(const char* text) const { return Has(n - static_cast<int>(std::strlen(text)), text); }
    const char* c_str() const { return reinterpret_cast<const char*>(s); }
};

struct Group {
    char mark;   // 0: no group, the skeleton ends here
    int length;  // letters covered
};

constexpr Group Vowel() { return {kSkeletonVowel, 1}; }
constexpr Group Pair(int length = 2) { return {kSkeletonPair, length}; }
constexpr Group Triple() { return {kSkeletonTriple, 3}; }

// Only unaccented i and u can close a falling pair. "país" therefore keeps a and í as two groups,
// V-V, and the accent falls on the second.
bool IsFallingPair(int a, int b) {
    return (kOpenVowel(a) && (b == 'i' || b == 'u')) || (a == 'i' && b == 'u') || (a == 'u' && b == 'i');
}

bool IsPair(int c0, int c1, const char* pair) { return c0 == pair[0] && c1 == pair[1]; }

// The letter group that starts at position i, by the first rule that matches.
Group NextGroup(const Letters& w, int i, bool accent) {
    // The first matching rule wins, so the special spellings stand before the general ones and the
    // single vowel and consonant come last. Moving a rule up or down changes the groups of words
    // that fit both.
    const int n = w.n;
    const int p = w.at(i - 1);
    const int c0 = w.at(i);
    const int c1 = w.at(i + 1);
    const int c2 = w.at(i + 2);
    const int c3 = w.at(i + 3);
    const bool afterGq = p == 'g' || p == 'q';
    // True when the two letters at i end the part or have only an s after them. For "ruas", i is 1
    // and n is 4, so i == n - 3 holds. Without an accent "rua" splits into CV-V, while the accent
    // in "água" keeps "ua" together as V-CD.
    const bool endsWithFinalS = i == n - 2 || (i == n - 3 && c2 == 's');

    // u after g or q with the vowels that follow it.
    if (afterGq && c0 == 'u' && (IsPair(c1, c2, "ai") || IsPair(c1, c2, "ei") || IsPair(c1, c2, "ou"))) return Triple();
    if (afterGq && c0 == 'u' && kVowelAfterGuQu(c1)) {
        // An l closes the group only when no vowel, h, w or y follows it: "qual" gives CT, but in
        // "quilo" the l opens the next syllable, CD-CV.
        if (c2 == 'l') return (c3 == 'h' || c3 == 'w' || c3 == 'y' || kVowel(c3)) ? Pair() : Triple();
        if (c1 == 'i' && c2 == 'u') return i == n - 3 ? Triple() : Pair();
    }
    // A final oa, ua or ao (with or without a final s).
    if ((IsPair(c0, c1, "oa") || IsPair(c0, c1, "ua") || IsPair(c0, c1, "ao")) && endsWithFinalS)
        return (c0 == 'a' || accent) ? Pair() : Vowel();
    // A nasal joins the group at the end of the part or before a hard consonant: "quando" becomes
    // CT-CV. Front vowels also follow ü here, back vowels only u.
    if (afterGq && ((c0 == 'u' && kBackVowelAfterGuQu(c1)) || ((c0 == 'u' || c0 == kUDiaeresis) && kFrontVowel(c1))))
        return ((c2 == 'm' || c2 == 'n') && (c3 == 0 || kHardConsonant(c3))) ? Triple() : Pair();
    // Falling pairs.
    if (IsFallingPair(c0, c1) && i == n - 3 && (c2 == 'm' || c2 == 'n')) return Vowel();
    if (IsFallingPair(c0, c1)) {
        const bool ui = c0 == 'u' && c1 == 'i';
        if (i == n - 5 && w.Has(i, kUicao.c_str())) return Vowel();
        // At three letters from the end, "azuis" keeps "ui" as a pair, V-CDC, while a following r,
        // l or vowel splits it.
        if (ui && i == n - 3) return (c2 == 'r' || c2 == 'l' || kVowel(c2)) ? Vowel() : Pair();
        if (i == n - 2) return ui ? Vowel() : Pair();
        if (i == n - 5 && w.Has(i, "ainh")) return Vowel();
        // Before a final l the two vowels separate, and "ai" also separates before r, z or m:
        // "raiz" gives CV-VC, with the stress on the i.
        if (i == n - 3) return (c2 == 'l' || (IsPair(c0, c1, "ai") && (c2 == 'r' || c2 == 'z' || c2 == 'm'))) ? Vowel() : Pair();
        return ((c2 == 'm' || c2 == 'n') && kConsonant(c3)) ? Vowel() : Pair();
    }
    // Nasal and lateral codas and the rising pairs, only when a letter follows.
    if (c1 != 0) {
        if (c0 == kOTilde && c1 == 'e') return (i == n - 3 && c2 == 'm') ? Pair(3) : Pair();
        if (c0 == kATilde && (c1 == 'e' || c1 == 'o' || c1 == 'i')) return Pair();
        // The l belongs to the vowel unless it opens the next syllable: "alto" gives D-CV, "bola"
        // CV-CV. The m and n rule further down works the same way, with "nh" kept whole as "lh" is
        // here.
        if (kPlainVowel(c0) && c1 == 'l') {
            if (c2 == 'h') return Vowel();
            return (c2 == 'w' || c2 == 'y' || kVowel(c2)) ? Vowel() : Pair();
        }
        const bool ia = IsPair(c0, c1, "ia");
        const bool io = IsPair(c0, c1, "io");
        const bool ie = IsPair(c0, c1, "ie");
        const bool eaEo = IsPair(c0, c1, "ea") || IsPair(c0, c1, "eo");
        if (ia || io || ie || eaEo) {
            // In final position "ea" and "eo" are one group with or without an accent, but "ia",
            // "io" and "ie" need one elsewhere in the part. "história" ends in CD, whereas "maria"
            // becomes CV-CV-V and is stressed on the second syllable.
            if (endsWithFinalS) return (eaEo || accent) ? Pair() : Vowel();
            if (ia && i == n - 3 && c2 == 'm') return Vowel();
            const bool closedBefore = (c2 == 'l' || c2 == 'm' || c2 == 'n') && (c3 == 0 || kConsonant(c3));
            const bool pair = (ia || io) && accent && c2 != 'u' && !(c2 == 'n' && c3 == 'h') &&
                              !(c2 == 'l' && c3 == 'h') && !closedBefore;
            return pair ? Pair() : Vowel();
        }
        if (kPlainVowel(c0) && (c1 == 'm' || c1 == 'n')) {
            if (c1 == 'n' && c2 == 'h') return Vowel();
            return (c2 == 'w' || c2 == 'y' || kVowel(c2)) ? Vowel() : Pair();
        }
    }
    // Single letters and consonant groups.
    if (kVowel(c0)) return Vowel();
    // Must come before the cluster test and the single consonants, or t would be taken alone and
    // "ch" would form a separate cluster.
    if (c0 == 't' && c1 == 'c' && c2 == 'h') return {kSkeletonTch, 3};
    // "sc" and "xc" are clusters only before a front vowel: "nascer" divides as CV-BVC, "casca" as
    // CVC-CV. Double s and r also stay together, so "carro" is CV-BV.
    const bool cluster = (kClusterWithLiquid(c0) && (c1 == 'l' || c1 == 'r')) || IsPair(c0, c1, "vr") ||
                         (kClusterWithH(c0) && c1 == 'h') || ((c0 == 's' || c0 == 'x') && c1 == 'c' && kFrontVowel(c2)) ||
                         (c0 == 's' && c1 == kCCedilla) || IsPair(c0, c1, "ss") || IsPair(c0, c1, "xs") ||
                         IsPair(c0, c1, "rr");
    if (cluster) return {kSkeletonCluster, 2};
    if (kConsonant(c0)) return {kSkeletonConsonant, 1};
    // A byte in neither letter set ends the grouping. This can also be a byte after the first
    // accented letter, which the letter check does not reach. The groups found so far are still
    // divided and stressed.
    return {0, 0};
}

bool IsConsonantGroupMark(char mark) {
    return mark == kSkeletonConsonant || mark == kSkeletonCluster || mark == kSkeletonTch;
}

// Parts of one syllable that the division leaves unstressed when they end so.
bool EndsLikeUnstressedMonosyllable(const Letters& w) {
    static const char* const kEndings[] = {"a", "e", "o", "as", "es", "os", "am", "em", "om"};
    for (const char* ending : kEndings)
        if (w.EndsWith(ending)) return true;
    return false;
}

// Asked only for parts with fewer than two syllables and no division. The tag must already be in
// the state, since it decides the case of "um" and "em".
bool IsUnstressedWord(const Letters& w, int tag) {
    if (SearchStringTable(kCliticPronounRows.begin(), w.c_str(), kCliticPronounRows.count, kStringTableIgnoreCase) >= 0)
        return true;
    static const char* const kFunctionWords[] = {"e", "ou", "de", "por", "que", "com"};
    for (const char* word : kFunctionWords)
        if (std::strcmp(w.c_str(), word) == 0) return true;
    return (std::strcmp(w.c_str(), "um") == 0 || std::strcmp(w.c_str(), "em") == 0) && tag != kTagNU;
}

}  // namespace

// Everything is worked out in local variables and the state is written after the last failing
// return, which is why a refused part leaves it unchanged.
int SyllabifyAndStress(WordPronState* state, const char* part) {
    if (!state || !part) return -1;
    Letters w{};
    while (w.n < kMaxPartLetters && part[w.n] != '\0') {
        w.s[w.n] = static_cast<unsigned char>(part[w.n]);
        ++w.n;
    }

    // Letter check up to the first accented letter.
    bool accent = false;
    // Only the first accented letter counts. In "órfão" that is ó, so the first syllable is
    // stressed in spite of the later ã.
    int accentAt = -1;
    for (int i = 0; i < w.n; ++i) {
        if (kAccented(w.s[i])) {
            accent = true;
            accentAt = i;
            break;
        }
        // A byte classed as both lower and upper case is refused as well.
        const uint8_t cls = CharClassOf(w.s[i]);
        if (!(cls & kClassLower) || (cls & kClassUpper)) return -1;
    }

    // Letter groups.
    Group groups[kMaxPartLetters];
    int starts[kMaxPartLetters];
    int count = 0;
    // Each group covers at least one letter, so the count cannot pass the number of letters and
    // both arrays are large enough.
    for (int i = 0; i < w.n;) {
        const Group g = NextGroup(w, i, accent);
        if (g.mark == 0) break;
        starts[count] = i;
        groups[count++] = g;
        i += g.length;
    }

    // Syllable division.
    char skeleton[kSkeletonSize];
    // Each group adds one mark and at most one '-', the last group none. A part of 29 vowels could
    // thus need 57 characters and the 0.
    int length = 0;
    bool divided = false;
    auto mark = [&](int j) -> char { return j >= 0 && j < count ? groups[j].mark : 0; };
    for (int j = 0; j < count; ++j) {
        const char here = mark(j);
        const char before = mark(j - 1);
        const char next = mark(j + 1);
        const char after = mark(j + 2);
        skeleton[length++] = here;
        bool divide = false;
        if (IsVowelGroupMark(here) && (IsVowelGroupMark(next) || (IsConsonantGroupMark(next) && IsVowelGroupMark(after))))
            divide = true;
        // A consonant before a cluster closes its syllable: "astro" gives VC-BV.
        if (here == kSkeletonConsonant && next == kSkeletonCluster && IsVowelGroupMark(after)) divide = true;
        // Of two single consonants the first closes the syllable, as in "carta", CVC-CV. The j > 0
        // test keeps an initial pair together: "pneu" stays CCD, one syllable.
        if (here == kSkeletonConsonant && j > 0 && next == kSkeletonConsonant && IsVowelGroupMark(after) &&
            (IsVowelGroupMark(before) || before == kSkeletonConsonant))
            divide = true;
        if ((here == kSkeletonCluster || here == kSkeletonTch) && j >= 2 && IsVowelGroupMark(before) &&
            next == kSkeletonConsonant && IsVowelGroupMark(after))
            divide = true;
        if (divide) {
            skeleton[length++] = kSkeletonDivision;
            divided = true;
        }
    }
    skeleton[length] = '\0';

    // Syllable count and the syllable of the first accented letter.
    int syllables = 0;
    int accentSyllable = 0;
    for (int j = 0; j < count; ++j) {
        if (!IsVowelGroupMark(groups[j].mark)) continue;
        ++syllables;
        // The accent may sit on a later letter of the group. In "porquê" the last group starts at
        // 4 with length 2 and the accent is at 5, so syllable 2 is found.
        if (accentAt >= starts[j] && accentAt < starts[j] + groups[j].length) accentSyllable = syllables;
    }

    int stressed;
    // A single syllable can still be divided: "stress" gives C-BVB. A part without a vowel group
    // keeps a count of 0, yet gets stressed syllable 1 unless it is a listed unstressed word.
    if (syllables < 2) {
        if (divided) stressed = EndsLikeUnstressedMonosyllable(w) ? -1 : syllables;
        else stressed = IsUnstressedWord(w, state->tag) ? -1 : 1;
    } else if (accentSyllable > 0) {
        stressed = accentSyllable;
    } else {
        const char last = mark(count - 1);
        const char second = mark(count - 2);
        const char third = mark(count - 3);
        const bool vowelThenC = IsVowelGroupMark(second) && last == kSkeletonConsonant;
        const bool vowelThenCC = IsVowelGroupMark(third) && second == kSkeletonConsonant && last == kSkeletonConsonant;
        const bool pairLast = last == kSkeletonTriple || last == kSkeletonPair;
        const bool pairThenC = (second == kSkeletonTriple || second == kSkeletonPair) && last == kSkeletonConsonant;
        // These endings draw the stress to the last syllable, all others leave it on the one
        // before. "papel" is CV-CD ending in l, so 2; "jovem" has the same skeleton but ends in
        // "em", so 1. "jardins" qualifies through "ins".
        const bool final = (vowelThenC && (w.EndsWith("r") || w.EndsWith("z") || w.EndsWith("ins"))) ||
                           (vowelThenCC && (w.EndsWith("rs") || w.EndsWith("zs"))) ||
                           (pairLast && (w.EndsWith("l") || w.EndsWith("im") || w.EndsWith("um") || w.EndsWith("om"))) ||
                           (pairThenC && (w.EndsWith("ls") || w.EndsWith("ims") || w.EndsWith("ums"))) ||
                           (IsVowelGroupMark(last) && (w.EndsWith("i") || w.EndsWith("u"))) ||
                           (vowelThenC && (w.EndsWith("is") || w.EndsWith("us")));
        stressed = final ? syllables : syllables - 1;
    }

    std::memcpy(state->skeleton, skeleton, static_cast<size_t>(length) + 1);
    state->syllableCount = static_cast<int16_t>(syllables);
    state->stressedSyllable = static_cast<int16_t>(stressed);
    return 1;
}
