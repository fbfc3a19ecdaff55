#include "analysis/pt_lts_consonants.h"

#include <cstring>

#include "analysis/analysis_workspace.h"
#include "analysis/syllabify.h"
#include "analysis/word_pron_state.h"

namespace pt_lts {

namespace {

constexpr PhoneCode AH0 = kPhoneAH0, AN0 = kPhoneAN0, AN1 = kPhoneAN1, E0 = kPhoneE0, E1 = kPhoneE1;
constexpr PhoneCode I0 = kPhoneI0, I1 = kPhoneI1, IH0 = kPhoneIH0, IN0 = kPhoneIN0, IN1 = kPhoneIN1;
constexpr PhoneCode B = kPhoneB, CH = kPhoneCH, D = kPhoneD, F = kPhoneF, G = kPhoneG, HH = kPhoneHH;
constexpr PhoneCode J = kPhoneJ, JH = kPhoneJH, K = kPhoneK, L = kPhoneL, LY = kPhoneLY, M = kPhoneM;
constexpr PhoneCode N = kPhoneN, NY = kPhoneNY, P = kPhoneP, R = kPhoneR, S = kPhoneS, SH = kPhoneSH;
constexpr PhoneCode T = kPhoneT, V = kPhoneV, W = kPhoneW, Z = kPhoneZ, ZH = kPhoneZH;
constexpr PhoneCode kBoundary = kMarkerI;
constexpr PhoneCode kJoiner = kMarkerH;

// --- Single consonant ('C') ----------------------------------------------------------

enum class Context {
    kAny,
    kFinal,              // the consonant is the last letter of the part
    kBeforeFront,        // next is a front vowel letter
    kDEpenthesis,        // d: final; before b, c, ç, d; before an ASCII letter outside a-e, h, i, l, o, r, u, w, y
    kBeforeFinalE,       // next is an e that ends the part
    kBeforeE,
    kBeforeI,
    kDPlain,             // d before a, h, l, o, r, u, w, y or a byte that is not a lower-case ASCII letter
    kFirstOrAfterS,      // first letter of the part, or after s
    kBetweenVowels,
    kBeforeVoiced,       // next is b, d, g, l, m, n or v
    kSubTran,            // fourth letter after "sub", fifth after "tran", at the part's start
    kTBeforeEOrLiquid,   // t before e (not final), h, l or r
    kTPlain,             // t before a, o, u, w, y, or a byte outside a-z other than ç
    kTBeforeConsonant,   // t before b, c, ç, d, f, g, j, k, m, n, p, q, s, t, v, x, z
    kFinalAfterVowel,
    kAfixStem,           // the word's 's' segments spell "afix"
    kSecondAfterE,       // second letter of a part beginning with e, before a vowel letter
    kBeforeVowel,
    kNoRule,
};

enum class Output {
    kPhones,
    kEpenthesis,  // boundary, the consonant, an extra vowel: a syllable of its own
    kNoRule,
};

struct Rule {
    unsigned char letter;  // 0: any byte
    Context context;
    Output output;
    PhoneSeq phones;
    PhoneCode vowel;  // of an epenthesis
};

constexpr Rule Row(const char* letter, Context context, PhoneSeq phones) {
    return {cp1252::Letter(letter), context, Output::kPhones, phones, 0};
}
constexpr Rule Epenthesis(const char* letter, Context context, PhoneCode consonant, PhoneCode vowel = IH0) {
    return {cp1252::Letter(letter), context, Output::kEpenthesis, {{consonant, 0, 0}}, vowel};
}

using C = Context;

constexpr Rule kConsonantRules[] = {
    Epenthesis("b", C::kFinal, B),
    Row("b", C::kAny, {B}),
    Epenthesis("c", C::kFinal, K),
    Row("c", C::kBeforeFront, {S}),
    Row("c", C::kAny, {K}),
    Row("ç", C::kAny, {S}),
    Epenthesis("d", C::kDEpenthesis, JH),
    Row("d", C::kBeforeFinalE, {JH}),
    Row("d", C::kBeforeE, {D}),
    Row("d", C::kBeforeI, {JH}),
    Row("d", C::kDPlain, {D}),
    Epenthesis("f", C::kFinal, F),
    Row("f", C::kAny, {F}),
    Epenthesis("g", C::kFinal, G),
    Row("g", C::kBeforeFront, {ZH}),
    Row("g", C::kAny, {G}),
    Row("h", C::kAny, {}),
    Row("j", C::kAny, {ZH}),
    Epenthesis("k", C::kFinal, K),
    Row("k", C::kAny, {K}),
    Row("q", C::kAny, {K}),
    Row("l", C::kAny, {L}),
    Row("m", C::kAny, {M}),
    Row("n", C::kAny, {N}),
    Epenthesis("p", C::kFinal, P),
    Row("p", C::kAny, {P}),
    Row("r", C::kFirstOrAfterS, {HH}),
    Row("r", C::kAny, {R}),
    Row("s", C::kBetweenVowels, {Z}),
    Row("s", C::kBeforeVoiced, {Z}),
    Row("s", C::kSubTran, {Z}),
    Row("s", C::kAny, {S}),
    Epenthesis("t", C::kFinal, CH),
    Row("t", C::kBeforeFinalE, {CH}),
    Row("t", C::kTBeforeEOrLiquid, {T}),
    Row("t", C::kBeforeI, {CH}),
    Row("t", C::kTPlain, {T}),
    Epenthesis("t", C::kTBeforeConsonant, CH, I0),
    Epenthesis("v", C::kFinal, V),
    Row("v", C::kAny, {V}),
    Row("w", C::kAny, {W}),
    Row("x", C::kFinalAfterVowel, {K, S}),
    Row("x", C::kAfixStem, {K, S}),
    Row("x", C::kSecondAfterE, {Z}),
    Row("x", C::kBeforeVowel, {SH}),
    Row("x", C::kAny, {S}),
    Row("y", C::kAny, {I0}),
    Row("z", C::kFinal, {S}),
    Row("z", C::kAny, {Z}),
    {0, C::kNoRule, Output::kNoRule, {}, 0},
};

bool IsLowerAscii(int c) { return c >= 'a' && c <= 'z'; }
bool OneOf(int c, const char* letters) { return c != 0 && std::strchr(letters, c) != nullptr; }

constexpr unsigned char kCCedilla = cp1252::Letter("ç");

bool Holds(Context context, const GroupContext& g) {
    const int next = g.next();
    const int before = g.before();
    switch (context) {
        case C::kAny: return true;
        case C::kFinal: return g.final();
        case C::kBeforeFront: return kFrontVowelLetters(next);
        case C::kDEpenthesis:
            return g.final() || OneOf(next, "bcd") || next == kCCedilla ||
                   (IsLowerAscii(next) && !OneOf(next, "abcdehiloruwy"));
        case C::kBeforeFinalE: return next == 'e' && g.pos + 2 == g.n;
        case C::kBeforeE: return next == 'e';
        case C::kBeforeI: return next == 'i';
        case C::kDPlain: return OneOf(next, "ahloruwy") || !IsLowerAscii(next);
        case C::kFirstOrAfterS: return g.pos == 0 || before == 's';
        case C::kBetweenVowels: return kVowelLetters(before) && kVowelLetters(next);
        case C::kBeforeVoiced: return OneOf(next, "bdglmnv");
        case C::kSubTran: return (g.pos == 3 && g.Has(0, "sub")) || (g.pos == 4 && g.Has(0, "tran"));
        case C::kTBeforeEOrLiquid: return OneOf(next, "ehlr");
        case C::kTPlain: return OneOf(next, "aouwy") || (!IsLowerAscii(next) && next != kCCedilla);
        case C::kTBeforeConsonant: return OneOf(next, "bcdfgjkmnpqstvxz") || next == kCCedilla;
        case C::kFinalAfterVowel: return g.final() && kVowelLetters(before);
        case C::kAfixStem: return StemSegmentsSpellAfix(g.word, g.morphMarks);
        case C::kSecondAfterE: return g.pos == 1 && g.at(0) == 'e' && kVowelLetters(next);
        case C::kBeforeVowel: return kVowelLetters(next);
        case C::kNoRule: return true;
    }
    return false;
}

RuleResult ReadSingleConsonant(const GroupContext& g, PhoneOutput& out) {
    const int letter = g.at(g.pos);
    for (const Rule& rule : kConsonantRules) {
        if (rule.letter != 0 && rule.letter != letter) continue;
        if (!Holds(rule.context, g)) continue;
        switch (rule.output) {
            case Output::kNoRule: return RuleResult::kNoRule;
            case Output::kPhones: return out.Append(rule.phones) ? RuleResult::kApplied : RuleResult::kFull;
            case Output::kEpenthesis:
                return out.Append(PhoneSeq{{kBoundary, rule.phones.codes[0], rule.vowel}}) ? RuleResult::kApplied
                                                                                          : RuleResult::kFull;
        }
    }
    return RuleResult::kNoRule;
}

// --- Two-letter consonant group ('B') ------------------------------------------------

enum class ClusterContext {
    kAny,
    kStopWithLiquid,          // the first letter's stop followed by L or R
    kCedillaOrBeforeFront,    // sç, or the group before a front vowel letter
    kBeforeFront,
    kNoRule,
};

struct ClusterRule {
    cp1252::Text<48> groups;
    ClusterContext context;
    PhoneSeq phones;
};

constexpr ClusterRule Cluster(const char* groups, PhoneSeq phones, ClusterContext context = ClusterContext::kAny) {
    return {cp1252::Convert<48>(groups), context, phones};
}

constexpr ClusterRule kClusterRules[] = {
    Cluster("rr", {HH}),
    Cluster("ss", {S}),
    Cluster("ch sh", {SH}),
    Cluster("lh", {LY}),
    Cluster("nh", {NY}),
    Cluster("ph", {F}),
    Cluster("th", {T}),
    Cluster("xs", {S}),
    Cluster("bl br cl cr dl dr fl fr gl gr pl pr tl tr", {}, ClusterContext::kStopWithLiquid),
    Cluster("vr", {V, R}),
    Cluster("sç sc", {S}, ClusterContext::kCedillaOrBeforeFront),
    Cluster("xc", {S}, ClusterContext::kBeforeFront),
    Cluster("sc xc", {}, ClusterContext::kNoRule),
};

PhoneCode StopOf(int letter) {
    switch (letter) {
        case 'b': return B;
        case 'c': return K;
        case 'd': return D;
        case 'f': return F;
        case 'g': return G;
        case 'p': return P;
        case 't': return T;
        default: return 0;
    }
}

RuleResult ReadCluster(const GroupContext& g, PhoneOutput& out) {
    for (const ClusterRule& rule : kClusterRules) {
        if (!g.BeginsWithOneOf(rule.groups.c_str())) continue;
        PhoneSeq phones = rule.phones;
        switch (rule.context) {
            case ClusterContext::kAny: break;
            case ClusterContext::kStopWithLiquid:
                phones = PhoneSeq{{StopOf(g.at(g.pos)), g.at(g.pos + 1) == 'l' ? L : R, 0}};
                break;
            case ClusterContext::kCedillaOrBeforeFront:
                if (g.at(g.pos + 1) != kCCedilla && !kFrontVowelLetters(g.next())) continue;
                break;
            case ClusterContext::kBeforeFront:
                if (!kFrontVowelLetters(g.next())) continue;
                break;
            case ClusterContext::kNoRule: return RuleResult::kNoRule;
        }
        return out.Append(phones) ? RuleResult::kApplied : RuleResult::kFull;
    }
    return RuleResult::kNoRule;
}

bool IsSegmentMark(char mark) { return mark == '-' || mark == 'p' || mark == 's' || mark == 't' || mark == 'x'; }

}  // namespace

RuleResult ReadConsonantGroup(char mark, const GroupContext& g, PhoneOutput& out) {
    switch (mark) {
        case kSkeletonConsonant: return ReadSingleConsonant(g, out);
        case kSkeletonCluster: return ReadCluster(g, out);
        case kSkeletonTch: return out.Append(PhoneSeq{{CH, J, 0}}) ? RuleResult::kApplied : RuleResult::kFull;
        default: return RuleResult::kNoRule;
    }
}

bool StemSegmentsSpellAfix(const char* word, const char* morphMarks) {
    if (!word || !morphMarks) return false;
    char stem[kWordTextSize];
    int length = 0;
    bool inStem = false;
    for (int i = 0; word[i] && morphMarks[i] && i < kWordTextSize - 1; ++i) {
        if (IsSegmentMark(morphMarks[i])) inStem = morphMarks[i] == 's';
        if (inStem) stem[length++] = word[i];
    }
    stem[length] = '\0';
    return std::strcmp(stem, "afix") == 0;
}

void AdjustPartPhones(char* phones, char* origin) {
    if (!phones) return;
    auto code = [&](int k) { return static_cast<PhoneCode>(phones[k]); };
    int n = static_cast<int>(std::strlen(phones));
    // The prefix "ante": its t and e read as in "tia".
    if (n >= 4 && (code(0) == AN0 || code(0) == AN1) && code(1) == kBoundary && code(2) == T &&
        (code(3) == E0 || code(3) == E1)) {
        phones[2] = static_cast<char>(CH);
        phones[3] = static_cast<char>(code(3) == E1 ? I1 : I0);
    }
    auto isISound = [](PhoneCode c) { return c == I0 || c == I1 || c == IH0 || c == IN0 || c == IN1 || c == J; };
    auto isVoiceless = [](PhoneCode c) {
        return c == CH || c == F || c == HH || c == K || c == P || c == S || c == SH || c == T;
    };
    for (int k = 0; k + 1 < n; ++k) {
        const PhoneCode here = code(k);
        const PhoneCode next = code(k + 1);
        if (here == D && isISound(next)) {
            phones[k] = static_cast<char>(JH);
        } else if (here == T && isISound(next)) {
            phones[k] = static_cast<char>(CH);
        } else if (here == Z && isVoiceless(next)) {
            phones[k] = static_cast<char>(S);
        } else if ((here == G || here == K) && next == I0 && k + 3 < n && code(k + 2) == kBoundary &&
                   code(k + 3) == AH0) {
            // The unstressed i before a final a glides onto it: one syllable.
            phones[k + 1] = static_cast<char>(J);
            std::memmove(phones + k + 2, phones + k + 3, static_cast<size_t>(n - (k + 3)) + 1);
            if (origin && static_cast<int>(std::strlen(origin)) >= n)
                std::memmove(origin + k + 2, origin + k + 3, static_cast<size_t>(n - (k + 3)) + 1);
            --n;
        }
    }
}

void JoinPartIntoWord(WordRecord& word, const char* phones, const char* origin) {
    const int partLength = phones ? static_cast<int>(std::strlen(phones)) : 0;
    if (partLength == 0) return;
    int length = static_cast<int>(strnlen(word.phones, kPhoneStringMaxCodes));
    auto put = [&](char code, char letter) {
        word.phones[length] = code;
        word.origin[length] = letter;
        ++length;
    };
    // A code without an origin letter of its own counts as read by the rules.
    const int originLength = origin ? static_cast<int>(std::strlen(origin)) : 0;
    auto originOf = [&](int k) { return k < originLength ? origin[k] : static_cast<char>(kOriginRules); };
    if (length == 0) {
        for (int k = 0; k < partLength && length < kPhoneStringMaxCodes; ++k) put(phones[k], originOf(k));
    } else if (kPhoneStringMaxCodes - length >= 2) {
        put(static_cast<char>(kJoiner), originOf(0));
        for (int k = 0; k < partLength && length < kPhoneStringMaxCodes; ++k) put(phones[k], originOf(k));
    }
    word.phones[length] = '\0';
    word.origin[length] = '\0';
}

}  // namespace pt_lts
