#include "analysis/pt_lts_vowels.h"

#include "analysis/syllabify.h"

namespace pt_lts {

namespace {

constexpr PhoneCode A0 = kPhoneA0, A1 = kPhoneA1, AH0 = kPhoneAH0, AN0 = kPhoneAN0, AN1 = kPhoneAN1;
constexpr PhoneCode E0 = kPhoneE0, E1 = kPhoneE1, EH1 = kPhoneEH1, EN0 = kPhoneEN0, EN1 = kPhoneEN1;
constexpr PhoneCode I0 = kPhoneI0, I1 = kPhoneI1, IH0 = kPhoneIH0, IN0 = kPhoneIN0, IN1 = kPhoneIN1;
constexpr PhoneCode O0 = kPhoneO0, O1 = kPhoneO1, OH1 = kPhoneOH1, ON0 = kPhoneON0, ON1 = kPhoneON1;
constexpr PhoneCode U0 = kPhoneU0, U1 = kPhoneU1, UH0 = kPhoneUH0, UN0 = kPhoneUN0, UN1 = kPhoneUN1;
constexpr PhoneCode J = kPhoneJ, W = kPhoneW;

enum class Context {
    kAny,
    kFinal,              // the group ends the part
    kFinalOrFinalS,      // ... or is followed by one final s
    kBeforeNh,           // the group is followed by "nh"
    kBeforeNoAtEnd,      // a third from the end, before a final "no"
    kNasalBeforeA,       // a, not first, third from the end (fourth in a plural), then m or n and a
    kEcemEsce,           // e fourth from the end in a final "ecem" or "esce"
    kEceAtEnd,           // e third from the end in a final "ece"
    kEcoStart,           // e first in a part beginning "eco"
    kOideAtEnd,          // oi of a final "oide"
    kAfterFen,           // the group follows "fen"
    kOlgaOlta,           // ol of a final "olga" or "olta"
    kAfterGqBeforeNh,    // after g or q, followed by "nh"
    kAfterGq,
    kAfterQ,
    kAfterG,
    kAfterOther,         // after a letter other than g and q
    kBeforeM,            // the letter after the group's two first is m
    kUamAtEnd,           // uam/uám/uâm ending the part, or uam/uan before a final s
    kNasal,              // third letter m or n, then a consonant, the end, or (n) an h
    kNasalBeforeLetter,  // third letter m or n, then a consonant, or (n) an h
    kNoRule,             // the group has no rule
};

struct Rule {
    cp1252::Text<24> groups;  // letter groups separated by blanks; "" matches any
    Context context;
    PhoneSeq stressed;
    PhoneSeq unstressed;
};

constexpr Rule Row(const char* groups, Context context, PhoneSeq stressed, PhoneSeq unstressed) {
    return {cp1252::Convert<24>(groups), context, stressed, unstressed};
}
// A row whose phones do not depend on stress.
constexpr Rule Row(const char* groups, Context context, PhoneSeq both) { return Row(groups, context, both, both); }
constexpr Rule NoRule() { return Row("", Context::kNoRule, {}, {}); }

using C = Context;

// Single vowel ('V').
constexpr Rule kSingleVowelRules[] = {
    Row("a", C::kFinalOrFinalS, {AH0}),
    Row("a", C::kBeforeNoAtEnd, {AN1}, {AN0}),
    Row("a", C::kBeforeNh, {AN1}, {AN0}),
    Row("a", C::kNasalBeforeA, {AN1}, {AN0}),
    Row("a", C::kAny, {A1}, {A0}),
    Row("à", C::kAny, {A0}),
    Row("á â", C::kAny, {A1}),
    Row("ã", C::kAny, {AN1}, {AN0}),
    Row("e", C::kEcemEsce, {EH1}, {E0}),
    Row("e", C::kEceAtEnd, {EH1}, {E0}),
    Row("e", C::kEcoStart, {EH1}),
    Row("e", C::kBeforeNh, {EN1}, {EN0}),
    Row("e", C::kFinalOrFinalS, {IH0}),
    Row("e", C::kAny, {E1}, {E0}),
    Row("é", C::kAny, {EH1}),
    Row("ê", C::kAny, {E1}),
    Row("i", C::kBeforeNh, {IN1}, {IN0}),
    Row("i", C::kAny, {I1}, {I0}),
    Row("í", C::kAny, {I1}),
    Row("o", C::kBeforeNh, {ON1}, {ON0}),
    Row("o", C::kFinalOrFinalS, {UH0}),
    Row("o", C::kAny, {O1}, {O0}),
    Row("ó", C::kAny, {OH1}),
    Row("ô", C::kAny, {O1}),
    Row("õ", C::kAny, {ON1}, {ON0}),
    Row("u", C::kBeforeNh, {UN1}, {UN0}),
    Row("u", C::kAny, {U1}, {U0}),
    Row("ú", C::kAny, {U1}),
    Row("ü", C::kAny, {W}),
    NoRule(),
};

// Two-letter vowel group ('D'): vowel pairs and a vowel with its l, m or n.
constexpr Rule kPairRules[] = {
    Row("am ám âm", C::kFinal, {AN1, UN0}, {AN0, UN0}),
    Row("am ám âm an án ân", C::kAny, {AN1}, {AN0}),
    Row("ai ái âi", C::kAny, {A1, J}, {A0, J}),
    Row("al ál âl au áu âu", C::kAny, {A1, W}, {A0, W}),
    Row("ao áo âo", C::kFinalOrFinalS, {A1, W}, {A0, W}),
    Row("ei êi", C::kAny, {E1, J}, {E0, J}),
    Row("el", C::kAny, {EH1, W}, {E0, W}),
    Row("êl eu êu", C::kAny, {E1, W}, {E0, W}),
    Row("em en êm ên", C::kAny, {EN1}, {EN0}),
    Row("ea", C::kAny, {I1, AH0}, {J, AH0}),
    Row("eo", C::kAny, {I1, UH0}, {J, UH0}),
    Row("ia", C::kFinalOrFinalS, {I1, AH0}, {J, AH0}),
    Row("ia", C::kAny, {J, A1}, {J, A0}),
    Row("ie", C::kFinalOrFinalS, {I1, IH0}, {I0}),
    Row("il iu", C::kAny, {I1, W}, {I0, W}),
    Row("im in", C::kAny, {IN1}, {IN0}),
    Row("io", C::kFinalOrFinalS, {I1, UH0}, {J, UH0}),
    Row("io", C::kAny, {J, O1}, {J, O0}),
    Row("oi", C::kOideAtEnd, {OH1, J}, {O0, J}),
    Row("oi", C::kAny, {O1, J}, {O0, J}),
    Row("oa", C::kFinalOrFinalS, {W, AH0}),
    Row("ol", C::kAfterFen, {OH1, W}),
    Row("ol", C::kOlgaOlta, {OH1, W}, {O0, W}),
    Row("ol", C::kFinal, {OH1, W}, {O0, W}),
    Row("ol", C::kAny, {O1, W}, {O0, W}),
    Row("om on", C::kAny, {ON1}, {ON0}),
    Row("ou", C::kAny, {O1, W}, {O0, W}),
    Row("ua", C::kFinalOrFinalS, {U1, AH0}, {W, AH0}),
    Row("ua uá uâ", C::kBeforeNh, {W, AN1}, {W, AN0}),
    Row("ua uá uâ", C::kAny, {W, A1}, {W, A0}),
    Row("ue", C::kFinalOrFinalS, {E1}, {IH0}),
    Row("ue ué uê", C::kBeforeNh, {EN1}, {EN0}),
    Row("ue uê", C::kAny, {E1}, {E0}),
    Row("ué", C::kAny, {EH1}, {E0}),
    Row("ui", C::kAfterGqBeforeNh, {IN1}, {IN0}),
    Row("ui", C::kAfterGq, {I1}, {I0}),
    Row("uí", C::kAfterQ, {I1}, {I0}),
    Row("uí", C::kAfterG, {W, I1}, {W, I0}),
    Row("ui", C::kAfterOther, {U1, J}, {U0, J}),
    Row("ul", C::kAny, {U1, W}, {U0, W}),
    Row("um un", C::kAny, {UN1}, {UN0}),
    Row("uo", C::kFinalOrFinalS, {U1}, {UH0}),
    Row("uo uó uô", C::kBeforeNh, {W, ON1}, {W, ON0}),
    Row("uo uô", C::kAny, {W, O1}, {W, O0}),
    Row("uó", C::kAny, {W, OH1}),
    Row("ãe ãi", C::kAny, {AN1, J}, {AN0, J}),
    Row("ão", C::kAny, {AN1, UN0}, {AN0, UN0}),
    Row("éi", C::kAny, {EH1, J}),
    Row("él éu", C::kAny, {EH1, W}),
    Row("ém én", C::kAny, {EN1}),
    Row("íl", C::kAny, {I1, W}),
    Row("ím ín", C::kAny, {IN1}),
    Row("ói", C::kAny, {OH1, J}),
    Row("ól óu", C::kAny, {OH1, W}),
    Row("óm ón ôm ôn", C::kAny, {ON1}),
    Row("ôi", C::kAny, {O1, J}),
    Row("ôl ôu", C::kAny, {O1, W}),
    Row("õe", C::kBeforeM, {O1, EN0}, {O0, EN0}),
    Row("õe", C::kAny, {O1, IN0}, {O0, IN0}),
    Row("úl", C::kAny, {U1, W}),
    Row("úm ún", C::kAny, {UN1}),
    Row("üe", C::kFinalOrFinalS, {W, E1}, {W, I0}),
    Row("üe üê", C::kAny, {W, E1}, {W, E0}),
    Row("üé", C::kAny, {W, EH1}, {W, E0}),
    Row("üi üí", C::kAny, {W, I1}, {W, I0}),
    NoRule(),
};

// Three-letter group ('T'): u or ü after g or q; the second letter decides.
constexpr Rule kTripleRules[] = {
    Row("uam uám uâm uan", C::kUamAtEnd, {W, AN1, UN0}, {W, AN0, UN0}),
    Row("ua uá uâ", C::kNasal, {W, AN1}, {W, AN0}),
    Row("ue ué", C::kNasal, {EN1}, {EN0}),
    Row("ui uí", C::kNasal, {IN1}, {IN0}),
    Row("uêm uên", C::kFinalOrFinalS, {EN1}, {EN0}),
    Row("uê", C::kNasalBeforeLetter, {W, EN1}, {W, EN0}),
    Row("uo uó uô", C::kNasal, {W, ON1}, {W, ON0}),
    Row("uai", C::kAny, {W, A1, J}, {W, A0, J}),
    Row("ual uál uâl", C::kAny, {W, A1, W}, {W, A0, W}),
    Row("uei", C::kAny, {E1, J}, {E0, J}),
    Row("uel", C::kAny, {E1, W}, {E0, W}),
    Row("uél", C::kAny, {EH1, W}),
    Row("uil uiu uíl", C::kAny, {I1, W}, {I0, W}),
    Row("uol uou", C::kAny, {W, O1, W}, {W, O0, W}),
    Row("uôl", C::kAny, {W, O1, W}),
    Row("uól", C::kAny, {W, OH1, W}),
    Row("üa üá üã", C::kNasalBeforeLetter, {W, AN1}, {W, AN0}),
    Row("üe üé üê", C::kNasalBeforeLetter, {W, EN1}, {W, EN0}),
    Row("üi üí", C::kNasalBeforeLetter, {W, IN1}, {W, IN0}),
    Row("üo üó üô", C::kNasalBeforeLetter, {W, ON1}, {W, ON0}),
    Row("üa üá üã", C::kAny, {W, A1}, {W, A0}),
    Row("üe üê", C::kAny, {W, E1}, {W, E0}),
    Row("üé", C::kAny, {W, EH1}, {W, E0}),
    Row("üi üí", C::kAny, {W, I1}, {W, I0}),
    Row("üo üô", C::kAny, {W, O1}, {W, O0}),
    Row("üó", C::kAny, {W, OH1}, {W, O0}),
    NoRule(),
};

bool BeforeNh(const GroupContext& g) { return g.next() == 'n' && g.at(g.pos + g.length + 1) == 'h'; }

// The group's third letter is m or n and the letter after it qualifies.
bool NasalThird(const GroupContext& g, bool endCounts) {
    const int third = g.at(g.pos + 2);
    const int after = g.at(g.pos + 3);
    if (third != 'm' && third != 'n') return false;
    return kConsonantLetters(after) || (endCounts && g.pos + 3 == g.n) || (third == 'n' && after == 'h');
}

bool Holds(Context context, const GroupContext& g) {
    const int n = g.n;
    const int p = g.pos;
    const int before = g.before();
    switch (context) {
        case C::kAny: return true;
        case C::kFinal: return g.final();
        case C::kFinalOrFinalS: return g.final() || g.finalS();
        case C::kBeforeNh: return BeforeNh(g);
        case C::kBeforeNoAtEnd: return p == n - 3 && g.Has(p + 1, "no");
        case C::kNasalBeforeA:
            return p > 0 && (p == n - 3 || (g.plural && p == n - 4)) && (g.at(p + 1) == 'm' || g.at(p + 1) == 'n') &&
                   g.at(p + 2) == 'a';
        case C::kEcemEsce: return p == n - 4 && (g.Has(p, "ecem") || g.Has(p, "esce"));
        case C::kEceAtEnd: return p == n - 3 && g.Has(p, "ece");
        case C::kEcoStart: return p == 0 && g.Has(0, "eco");
        case C::kOideAtEnd: return p == n - 4 && g.Has(p, "oide");
        case C::kAfterFen: return g.Has(p - 3, "fen");
        case C::kOlgaOlta: return p == n - 4 && (g.Has(p, "olga") || g.Has(p, "olta"));
        case C::kAfterGqBeforeNh: return (before == 'g' || before == 'q') && BeforeNh(g);
        case C::kAfterGq: return before == 'g' || before == 'q';
        case C::kAfterQ: return before == 'q';
        case C::kAfterG: return before == 'g';
        case C::kAfterOther: return before != 'g' && before != 'q';
        case C::kBeforeM: return g.at(p + 2) == 'm';
        case C::kUamAtEnd:
            return (g.at(p + 2) == 'm' && g.final()) || ((g.Has(p, "uam") || g.Has(p, "uan")) && g.finalS());
        case C::kNasal: return NasalThird(g, true);
        case C::kNasalBeforeLetter: return NasalThird(g, false);
        case C::kNoRule: return true;
    }
    return false;
}

template <size_t N>
RuleResult Apply(const Rule (&rules)[N], const GroupContext& g, PhoneOutput& out) {
    for (const Rule& rule : rules) {
        if (!g.BeginsWithOneOf(rule.groups.c_str()) || !Holds(rule.context, g)) continue;
        if (rule.context == C::kNoRule) return RuleResult::kNoRule;
        return out.Append(g.stressed ? rule.stressed : rule.unstressed) ? RuleResult::kApplied : RuleResult::kFull;
    }
    return RuleResult::kNoRule;
}

}  // namespace

RuleResult ReadVowelGroup(char mark, const GroupContext& g, PhoneOutput& out) {
    switch (mark) {
        case kSkeletonVowel: return Apply(kSingleVowelRules, g, out);
        case kSkeletonPair: return Apply(kPairRules, g, out);
        case kSkeletonTriple: return Apply(kTripleRules, g, out);
        default: return RuleResult::kNoRule;
    }
}

}  // namespace pt_lts
