// Disambiguation rules of slots 0-32: mostly anchored on fixed words ("que", "se",
// "são", "só", "como", the contractions of de and em) or on the start or end of the
// sentence. Texts are Windows-1252 and compared case folded.
#include "analysis/disamb_matcher.h"
#include "analysis/disamb_rules.h"

namespace {

// No length travels with these lists, so the closing nullptr marks their end; a new word has to go
// in front of it.
constexpr const char* kViceVersa[] = {"vice-versa", nullptr};
// A hex escape takes in every hex digit that follows it. Here it stops at the o, which is not one,
// but a following letter from a to f would be absorbed and the literal would have to be split.
constexpr const char* kSao[] = {"s\xE3o", nullptr};
constexpr const char* kPaulo[] = {"paulo", nullptr};
constexpr const char* kComo[] = {"como", nullptr};
constexpr const char* kSe[] = {"se", nullptr};
constexpr const char* kA[] = {"a", nullptr};
// Only these three forms lead slot 12 to the verb reading; another form, such as chegaram, is not
// listed.
constexpr const char* kChegar[] = {"chega", "chegar", "chegou", nullptr};
constexpr const char* kDireito[] = {"direito", nullptr};
constexpr const char* kQue[] = {"que", nullptr};
// These words stand directly before que (slot 19), while the contractions below have a noun
// between them and que (slot 21): "na que" against "na casa que". That is why na, nas, no and nos
// are in both lists.
constexpr const char* kPrepBeforeQue[] = {"com", "em", "na", "nas", "no", "nos", nullptr};
constexpr const char* kContractions[] = {"da", "das", "do", "dos", "na", "nas", "no", "nos", nullptr};
constexpr const char* kDepois[] = {"depois", nullptr};
constexpr const char* kContractionsOfDe[] = {"da", "das", "do", "dos", nullptr};
constexpr const char* kSo[] = {"s\xF3", nullptr};

using S = RuleShape;

// Indexed by slot; written-out rules have no row.
constexpr DisambRuleRow kRows[33] = {
    /*  0 */ {S::kEveryWord, {Text(kViceVersa, Has(kTagAV))}},
    /*  1 */ {S::kWindow, {Text(kSao, Has(kTagAJ)), Text(kPaulo, Has(kTagN))}},
    /*  2 */ {S::kEveryWord, {Text(kSao, Has(kTagV))}},
    /*  3 */ {S::kFirstWord, {Text(kSao, Has(kTagV))}},
    /*  4 */ {S::kFirstWord, {Text(kComo, Has(kTagAV))}},
    /*  5 */ {S::kStartWindow, {Has(kTagN), Has(kTagV), Has(kTagAT), Has(kTagN)}},
    /*  6 */ {S::kFirstWord, {Has(kTagPD, kFeatureRELINTR)}},
    /*  7 */ {S::kFirstWord, {}},  // names no reading, so it leaves every decision as it is
    /*  8 */ {S::kStartWindow, {Has(kTagV), Has(kTagAT), Has(kTagN)}},
    /*  9 */ {S::kStartWindow, {Has(kTagV), Has(kTagAV), Has(kTagAP)}},
    /* 10 */ {S::kStartWindow, {Text(kSe, Has(kTagPD, kFeaturePERFLEX)), Has(kTagPD)}},
    /* 11 */ {S::kFirstWord, {Text(kSe, Has(kTagC))}},
    /* 12 */ {S::kOwnCode, {}},
    /* 13 */ {S::kEndPair, {Has(kTagPD, kFeaturePOSSESSIVE), HasNot(kTagAJ)}},
    /* 14 */ {S::kEndPair, {Has(kTagAT), Has(kTagN)}},
    /* 15 */ {S::kEndPair, {Has(kTagNU), Has(kTagN)}},
    /* 16 */ {S::kWindow, {Has(kTagU), Has(kTagV)}},
    /* 17 */ {S::kOwnCode, {}},
    /* 18 */ {S::kWindow, {Has(kTagN), Has(kTagU)}},
    /* 19 */ {S::kWindow, {Text(kPrepBeforeQue, Has(kTagAP)), Text(kQue, Has(kTagPD))}},
    /* 20 */ {S::kWindow, {Has(kTagC, kFeatureCOR), Text(kQue, Has(kTagPD)), Has(kTagV)}},
    /* 21 */ {S::kWindow, {Text(kContractions, Has(kTagAP)), Has(kTagN), Text(kQue, Has(kTagPD))}},
    /* 22 */ {S::kWindow, {Has(kTagAP), Text(kQue, Has(kTagC))}},
    /* 23 */ {S::kWindow, {Text(kDepois, Has(kTagAV)), Text(kContractionsOfDe, Has(kTagAP)), Has(kTagN)}},
    /* 24 */ {S::kWindow, {Has(kTagAV), Text(kSe, Has(kTagC))}},
    /* 25 */ {S::kEveryWord, {Text(kSe, Has(kTagPD))}},
    /* 26 */ {S::kWindow, {Has(kTagV, kFeaturePART), Has(kTagPD, kFeatureRELINTR)}},
    /* 27 */ {S::kWindow, {Has(kTagV), Text(kQue, Has(kTagC))}},
    /* 28 */ {S::kWindow, {Has(kTagPD, kFeatureRELINTR), Has(kTagPD, kFeaturePERFLEX), Has(kTagV)}},
    /* 29 */ {S::kWindow, {Has(kTagPD, kFeatureRELINTR), HasNot(kTagAJ), Has(kTagAP)}},
    /* 30 */ {S::kWindow, {HasOr(kTagAV, kNoFeature, kTagC, kNoFeature), Has(kTagC, kFeatureSUB)}},
    /* 31 */ {S::kOwnCode, {}},
    /* 32 */ {S::kOwnCode, {}},
};

// A reading that asks for the tag alone. The cast is written out because brace initialization
// rejects an implicit narrowing of a run-time int.
constexpr Reading Plain(int tag) { return Reading{int16_t(tag), kNoFeature}; }

// Slot 12: a verb form of chegar, or the noun direito, before the preposition a.
bool MatchChegarADireito(AnalysisWorkspace* workspace, int first) {
    if (!TextIsOneOf(workspace, first + 1, kA)) return false;
    // The word a can also be an article, a pronoun or a noun, so the matching text is not enough:
    // without a preposition candidate the window fails.
    int preposition = FindReading(&workspace->candidates[first + 1], Plain(kTagAP));
    if (preposition < 0) return false;
    int wanted;
    // The text of the first word settles which tag is looked up. In "chegou a" it is the verb, in
    // "direito a" the noun; the two lists share no word, so the order of the tests does not
    // matter.
    if (TextIsOneOf(workspace, first, kChegar)) {
        wanted = kTagV;
    } else if (TextIsOneOf(workspace, first, kDireito)) {
        wanted = kTagN;
    } else {
        return false;
    }
    int index = FindReading(&workspace->candidates[first], Plain(wanted));
    if (index < 0) return false;
    // Decisions are written only once both indexes are known. Choosing one word earlier and then
    // failing would leave it decided, and later rules would pass over it.
    ChooseCandidate(workspace, first, index);
    ChooseCandidate(workspace, first + 1, preposition);
    return true;
}

// Slot 17: a pronoun before a particle; "que" may also be the conjunction.
bool IsPronounOrConjunctionQue(const AnalysisWorkspace* workspace, int word, const WordCandidate& candidate) {
    // The text test applies to the conjunction reading alone: a pronoun passes whatever the word
    // is, but "se" read as a conjunction does not.
    return candidate.tag == kTagPD || (candidate.tag == kTagC && TextIsOneOf(workspace, word, kQue));
}
bool MatchQueT10T8(AnalysisWorkspace* workspace, int first) {
    // The null word list leaves the particle's text free; the condition on "que" concerns the
    // first word and sits in the test function.
    return MatchPairWithFirstTest(workspace, first, nullptr, Plain(kTagU), IsPronounOrConjunctionQue);
}

// Slot 31: an adjective, noun or pronoun before the pronoun que.
bool IsAdjectiveNounOrPronoun(const AnalysisWorkspace*, int, const WordCandidate& candidate) {
    // Three readings are accepted, one more than HasOr takes in a table row. The unnamed
    // parameters stay because the function is passed where the same signature is expected as for
    // slot 17.
    return candidate.tag == kTagAJ || candidate.tag == kTagN || candidate.tag == kTagPD;
}
bool MatchTQueT10(AnalysisWorkspace* workspace, int first) {
    // Here the word list applies to the second word, which must be que with a pronoun reading.
    return MatchPairWithFirstTest(workspace, first, kQue, Plain(kTagPD), IsAdjectiveNounOrPronoun);
}

// Slot 32: só is the adverb before a verb and the adjective before a noun; its first
// candidate whose partner reading exists decides.
bool MatchSoT2T1(AnalysisWorkspace* workspace, int first) {
    if (!TextIsOneOf(workspace, first, kSo)) return false;
    const CandidateList* next = &workspace->candidates[first + 1];
    // Both partners are looked up before the loop, and either may be -1. When the next word has
    // both readings, the candidate order of só settles the choice.
    int verb = FindReading(next, Plain(kTagV));
    int noun = FindReading(next, Plain(kTagN));
    const CandidateList& list = workspace->candidates[first];
    int count = RuleCandidateCount(&list);
    for (int c = 0; c < count; ++c) {
        // Starting again from -1 for each candidate keeps a partner from carrying over, and covers
        // both a tag other than adverb or adjective and a missing partner. With só as adjective,
        // adverb and a next word whose verb is candidate 0 and which has no noun, c = 0 is skipped
        // and c = 1 pairs with 0. Were there a noun at 2, c = 0 would win and pair with 2.
        int partner = -1;
        if (list.items[c].tag == kTagAV) partner = verb;
        if (list.items[c].tag == kTagAJ) partner = noun;
        if (partner < 0) continue;
        ChooseCandidate(workspace, first, c);
        ChooseCandidate(workspace, first + 1, partner);
        return true;
    }
    return false;
}

}  // namespace

// The index into kRows has to equal the slot number in the function's name. Slots 12, 17, 31 and
// 32 hold placeholder rows that keep the later rows in position, and their functions call
// ScanWindows instead.
int DisambRule00_ViceVersa(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[0]); }
int DisambRule01_SaoPaulo(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[1]); }
// Has to run after slot 1: this rule takes the verb reading of são wherever it stands, and a são
// decided that way could no longer become the adjective before Paulo.
int DisambRule02_SaoTag11(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[2]); }
int DisambRule03_InitialSao(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[3]); }
int DisambRule04_InitialComo(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[4]); }
int DisambRule05_T6T11T3T6(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[5]); }
int DisambRule06_InitialT10(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[6]); }
int DisambRule07_InitialT1(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[7]); }
int DisambRule08_T11T3T6(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[8]); }
int DisambRule09_T11T2T9(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[9]); }
int DisambRule10_InitialSeT10(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[10]); }
int DisambRule11_InitialSeT4(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[11]); }
// The width 2 must cover every word the matcher reads, here first and first + 1; a matcher that
// looked at first + 2 would need 3.
int DisambRule12_ChegarADireito(AnalysisWorkspace* w) { return ScanWindows(w, 2, MatchChegarADireito); }
int DisambRule13_FinalT10NotT1(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[13]); }
int DisambRule14_T3T6(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[14]); }
int DisambRule15_T7T6(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[15]); }
int DisambRule16_T8T11(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[16]); }
int DisambRule17_QueT10T8(AnalysisWorkspace* w) { return ScanWindows(w, 2, MatchQueT10T8); }
int DisambRule18_T6T8(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[18]); }
int DisambRule19_PrepQueT10(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[19]); }
int DisambRule20_T4QueT10T11(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[20]); }
int DisambRule21_ContractionQue(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[21]); }
int DisambRule22_T9QueT4(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[22]); }
int DisambRule23_DepoisDe(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[23]); }
int DisambRule24_SeT4(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[24]); }
// Comes after slots 11 and 24, which choose the conjunction reading of se at the start of the
// sentence or after an adverb. Run earlier, this general rule would settle those words as pronouns
// first.
int DisambRule25_SeT10(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[25]); }
int DisambRule26_T11T10(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[26]); }
int DisambRule27_QueT4(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[27]); }
int DisambRule28_T10T10T11(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[28]); }
int DisambRule29_T10NotT1T9(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[29]); }
int DisambRule30_T2T4(AnalysisWorkspace* w) { return RunDisambRow(w, kRows[30]); }
// Slot 21 has already had its turn at the narrower case of a contraction, a noun and que, so this
// rule works on the pairs still open.
int DisambRule31_TQueT10(AnalysisWorkspace* w) { return ScanWindows(w, 2, MatchTQueT10); }
int DisambRule32_SoT2T1(AnalysisWorkspace* w) { return ScanWindows(w, 2, MatchSoT2T1); }
