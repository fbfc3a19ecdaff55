// Disambiguation rules of slots 33-65: tag sequences inside noun phrases,
// prepositional phrases and verb groups, a few anchored on "vão", "entre" and "se",
// and last the rule that marks proper names next to lexicon-marked words and the
// fixed name tate de Londres.
#include <cstring>

#include "analysis/dic_entry.h"
#include "analysis/disamb_matcher.h"
#include "analysis/disamb_rules.h"
#include "analysis/morph_tags.h"
#include "analysis/string_utils.h"

namespace {

constexpr const char* kVao[] = {"v\xE3o", nullptr};
constexpr const char* kEntre[] = {"entre", nullptr};
constexpr const char* kSe[] = {"se", nullptr};

using S = RuleShape;

// Indexed by slot - 33; written-out rules have no row.
constexpr DisambRuleRow kRows[33] = {
    /* 33 */ {S::kWindow, {Has(kTagAP), Has(kTagN), Has(kTagV, kFeaturePART)}},
    /* 34 */ {S::kWindow, {Has(kTagV), Has(kTagPD, kFeaturePERFLEX), Has(kTagV, kFeaturePART)}},
    /* 35 */ {S::kWindow, {Has(kTagV), Has(kTagV, kFeaturePART)}},
    /* 36 */ {S::kWindow, {Has(kTagV, kFeatureAUX), Text(kVao, Has(kTagAJ))}},
    /* 37 */ {S::kEveryWord, {Text(kVao, Has(kTagV))}},
    /* 38 */ {S::kWindow, {HasOr(kTagN, kNoFeature, kTagPD, kNoFeature), Has(kTagC, kFeatureCOR),
                           Has(kTagPD, kFeaturePOSSESSIVE), Has(kTagN)}},
    /* 39 */ {S::kOwnCode, {}},
    /* 40 */ {S::kWindow, {Has(kTagN), Has(kTagC, kFeatureCOR), Has(kTagN)}},
    /* 41 */ {S::kWindow, {Has(kTagN), Has(kTagAJ), Has(kTagAJ), Has(kTagAJ)}},
    /* 42 */ {S::kWindow, {Has(kTagN), Has(kTagAJ), Has(kTagAJ)}},
    /* 43 */ {S::kWindow, {Has(kTagNU), Has(kTagC, kFeatureCOR), Has(kTagNU), Has(kTagN)}},
    /* 44 */ {S::kWindow, {Has(kTagAT), Has(kTagN), Has(kTagAJ)}},
    /* 45 */ {S::kWindow, {Has(kTagAT), Has(kTagAJ), Has(kTagN)}},
    /* 46 */ {S::kWindow, {Has(kTagPD, kFeatureINDEFINITE), Has(kTagAT), Has(kTagPD, kFeaturePOSSESSIVE), Has(kTagN)}},
    /* 47 */ {S::kWindow, {Has(kTagPD, kFeatureINDEFINITE), Has(kTagAJ), Has(kTagN)}},
    /* 48 */ {S::kWindow, {Has(kTagAP), Has(kTagAT), Has(kTagN)}},
    /* 49 */ {S::kWindow, {Has(kTagAP), Has(kTagPD, kFeaturePERFLEX), Has(kTagV)}},
    /* 50 */ {S::kWindow, {Has(kTagAP), Has(kTagAT), HasOr(kTagPD, kFeaturePOSSESSIVE, kTagPD, kFeatureINDEFINITE),
                           Has(kTagN)}},
    /* 51 */ {S::kWindow, {Has(kTagAP), HasOr(kTagPD, kFeatureINDEFINITE, kTagPD, kFeaturePOSSESSIVE), Has(kTagN)}},
    /* 52 */ {S::kWindow, {Has(kTagAP), Has(kTagPD, kFeaturePERFLEX)}},
    /* 53 */ {S::kWindow, {Text(kEntre, Has(kTagAP)), Has(kTagN)}},
    /* 54 */ {S::kWindow, {Has(kTagAP), Has(kTagV, kFeatureINF)}},
    /* 55 */ {S::kWindow, {Has(kTagAP), HasOr(kTagAJ, kNoFeature, kTagAV, kNoFeature), Has(kTagN)}},
    /* 56 */ {S::kOwnCode, {}},
    /* 57 */ {S::kOwnCode, {}},
    /* 58 */ {S::kWindow, {Has(kTagAT), HasNot(kTagV, kFeatureIND)}},
    /* 59 */ {S::kOwnCode, {}},
    /* 60 */ {S::kOwnCode, {}},
    /* 61 */ {S::kWindow, {Has(kTagN), Has(kTagAJ)}},
    /* 62 */ {S::kWindow, {Has(kTagAV), Has(kTagV)}},
    /* 63 */ {S::kOwnCode, {}},
    /* 64 */ {S::kWindow, {Has(kTagAP), HasNot(kTagAP)}},
    /* 65 */ {S::kOwnCode, {}},
};

constexpr const DisambRuleRow& Row(int slot) { return kRows[slot - 33]; }
constexpr Reading Plain(int tag) { return Reading{int16_t(tag), kNoFeature}; }

bool HasFeature(const WordCandidate& candidate, int feature) {
    return TestFeatureCode(&candidate.features, feature);
}

// Slot 39: a coordinating conjunction before a noun, or an adjective before a
// coordinating conjunction, then an adjective. The adjective is looked up first; the
// first candidate of the first word whose branch finds its partner decides.
bool MatchT4T6T1(AnalysisWorkspace* workspace, int first) {
    int adjective = FindReading(&workspace->candidates[first + 2], Plain(kTagAJ));
    if (adjective < 0) return false;
    const CandidateList* middle = &workspace->candidates[first + 1];
    int noun = FindReading(middle, Plain(kTagN));
    int conjunction = FindReading(middle, Reading{kTagC, kFeatureCOR});
    const CandidateList& list = workspace->candidates[first];
    int count = RuleCandidateCount(&list);
    for (int c = 0; c < count; ++c) {
        const WordCandidate& candidate = list.items[c];
        int partner = -1;
        if (candidate.tag == kTagC && HasFeature(candidate, kFeatureCOR)) {
            partner = noun;
        } else if (candidate.tag == kTagAJ) {
            partner = conjunction;
        }
        if (partner < 0) continue;
        ChooseCandidate(workspace, first, c);
        ChooseCandidate(workspace, first + 1, partner);
        ChooseCandidate(workspace, first + 2, adjective);
        return true;
    }
    return false;
}

// Slot 56: an article, numeral or preposition before a noun.
bool IsArticleNumeralOrPreposition(const AnalysisWorkspace*, int, const WordCandidate& candidate) {
    return candidate.tag == kTagAT || candidate.tag == kTagNU || candidate.tag == kTagAP;
}
bool MatchT6After(AnalysisWorkspace* workspace, int first) {
    return MatchPairWithFirstTest(workspace, first, nullptr, Plain(kTagN), IsArticleNumeralOrPreposition);
}

// Slot 57: a personal or reflexive pronoun before a verb; the pronoun reading of
// "se" counts even without the feature.
bool IsReflexivePronoun(const AnalysisWorkspace* workspace, int word, const WordCandidate& candidate) {
    if (candidate.tag != kTagPD) return false;
    return HasFeature(candidate, kFeaturePERFLEX) || TextIsOneOf(workspace, word, kSe);
}
bool MatchSeT10T11(AnalysisWorkspace* workspace, int first) {
    return MatchPairWithFirstTest(workspace, first, nullptr, Plain(kTagV), IsReflexivePronoun);
}

// Slot 59: any reading but a pronoun, and without the personal feature, before a noun.
bool IsNeitherPronounNorPersonal(const AnalysisWorkspace*, int, const WordCandidate& candidate) {
    return candidate.tag != kTagPD && !HasFeature(candidate, kFeaturePERFLEX);
}
bool MatchNotT10T6(AnalysisWorkspace* workspace, int first) {
    return MatchPairWithFirstTest(workspace, first, nullptr, Plain(kTagN), IsNeitherPronounNorPersonal);
}

// Slot 60: a demonstrative or possessive determiner before a noun.
bool IsDemonstrativeOrPossessive(const AnalysisWorkspace*, int, const WordCandidate& candidate) {
    if (candidate.tag != kTagPD) return false;
    return HasFeature(candidate, kFeatureDEMONSTRATIVE) || HasFeature(candidate, kFeaturePOSSESSIVE);
}
bool MatchT10T6B(AnalysisWorkspace* workspace, int first) {
    return MatchPairWithFirstTest(workspace, first, nullptr, Plain(kTagN), IsDemonstrativeOrPossessive);
}

// Slot 63: an indefinite determiner, a verb or an adjective before a noun.
bool IsIndefiniteVerbOrAdjective(const AnalysisWorkspace*, int, const WordCandidate& candidate) {
    return (candidate.tag == kTagPD && HasFeature(candidate, kFeatureINDEFINITE)) || candidate.tag == kTagV ||
           candidate.tag == kTagAJ;
}
bool MatchT10T11T1T6(AnalysisWorkspace* workspace, int first) {
    return MatchPairWithFirstTest(workspace, first, nullptr, Plain(kTagN), IsIndefiniteVerbOrAdjective);
}

}  // namespace

int DisambRule33_T9T6T11(AnalysisWorkspace* w) { return RunDisambRow(w, Row(33)); }
int DisambRule34_T11T10T11(AnalysisWorkspace* w) { return RunDisambRow(w, Row(34)); }
int DisambRule35_T11T11(AnalysisWorkspace* w) { return RunDisambRow(w, Row(35)); }
int DisambRule36_T11VaoT1(AnalysisWorkspace* w) { return RunDisambRow(w, Row(36)); }
int DisambRule37_VaoT11(AnalysisWorkspace* w) { return RunDisambRow(w, Row(37)); }
int DisambRule38_T6T4T10T6(AnalysisWorkspace* w) { return RunDisambRow(w, Row(38)); }
int DisambRule39_T4T6T1(AnalysisWorkspace* w) { return ScanWindows(w, 3, MatchT4T6T1); }
int DisambRule40_T6T4T6(AnalysisWorkspace* w) { return RunDisambRow(w, Row(40)); }
int DisambRule41_T6T1T1T1(AnalysisWorkspace* w) { return RunDisambRow(w, Row(41)); }
int DisambRule42_T6T1T1(AnalysisWorkspace* w) { return RunDisambRow(w, Row(42)); }
int DisambRule43_T7T4T7T6(AnalysisWorkspace* w) { return RunDisambRow(w, Row(43)); }
int DisambRule44_T3T6T1(AnalysisWorkspace* w) { return RunDisambRow(w, Row(44)); }
int DisambRule45_T3T1T6(AnalysisWorkspace* w) { return RunDisambRow(w, Row(45)); }
int DisambRule46_T10T3T10T6(AnalysisWorkspace* w) { return RunDisambRow(w, Row(46)); }
int DisambRule47_T10T1T6(AnalysisWorkspace* w) { return RunDisambRow(w, Row(47)); }
int DisambRule48_T9T3T6(AnalysisWorkspace* w) { return RunDisambRow(w, Row(48)); }
int DisambRule49_T9T10T11(AnalysisWorkspace* w) { return RunDisambRow(w, Row(49)); }
int DisambRule50_T9T3T10T6(AnalysisWorkspace* w) { return RunDisambRow(w, Row(50)); }
int DisambRule51_T9T10T6(AnalysisWorkspace* w) { return RunDisambRow(w, Row(51)); }
int DisambRule52_T9T10(AnalysisWorkspace* w) { return RunDisambRow(w, Row(52)); }
int DisambRule53_EntreT9T6(AnalysisWorkspace* w) { return RunDisambRow(w, Row(53)); }
int DisambRule54_T9T11(AnalysisWorkspace* w) { return RunDisambRow(w, Row(54)); }
int DisambRule55_T9T1T2T6(AnalysisWorkspace* w) { return RunDisambRow(w, Row(55)); }
int DisambRule56_T6After(AnalysisWorkspace* w) { return ScanWindows(w, 2, MatchT6After); }
int DisambRule57_SeT10T11(AnalysisWorkspace* w) { return ScanWindows(w, 2, MatchSeT10T11); }
int DisambRule58_T3NotT11(AnalysisWorkspace* w) { return RunDisambRow(w, Row(58)); }
int DisambRule59_NotT10T6(AnalysisWorkspace* w) { return ScanWindows(w, 2, MatchNotT10T6); }
int DisambRule60_T10T6B(AnalysisWorkspace* w) { return ScanWindows(w, 2, MatchT10T6B); }
int DisambRule61_T6T1(AnalysisWorkspace* w) { return RunDisambRow(w, Row(61)); }
int DisambRule62_T2T11(AnalysisWorkspace* w) { return RunDisambRow(w, Row(62)); }
int DisambRule63_T10T11T1T6(AnalysisWorkspace* w) { return ScanWindows(w, 2, MatchT10T11T1T6); }
int DisambRule64_T9NotT9(AnalysisWorkspace* w) { return RunDisambRow(w, Row(64)); }

// Slot 65. Unlike the other rules it does not ask whether a word is decided.
int TateDeLondresWith(AnalysisWorkspace* workspace, DictEntryTestFn entryTest) {
    int count = RuleWordCount(workspace);
    int matches = 0;
    char word[kWordTextSize];
    char next[kWordTextSize];
    for (int i = 0; i < count - 1;) {
        // A word next to a word that the lexicon marks may be a proper name: its record
        // takes tag R when it has such a reading (its candidates stay as they are).
        bool marked = entryTest && ((i > 0 && entryTest(RuleWordText(workspace, i - 1), 1) == 1) ||
                                    entryTest(RuleWordText(workspace, i + 1), 1) == 1);
        if (marked) {
            if (FindMatchingCandidate(&workspace->candidates[i], kTagR, nullptr) >= 0) {
                workspace->words[i].tag = kTagR;
                ++matches;
            }
            ++i;
            continue;
        }
        // ToLowerCopy writes nothing for an empty text, so each buffer is emptied
        // first: otherwise an empty word would compare as the word lowered before it.
        word[0] = '\0';
        next[0] = '\0';
        ToLowerCopy(word, RuleWordText(workspace, i));
        ToLowerCopy(next, RuleWordText(workspace, i + 1));
        CandidateList& list = workspace->candidates[i];
        int candidates = RuleCandidateCount(&list);
        if (std::strcmp(word, "tate") == 0 && std::strcmp(next, "de") == 0 && i < count - 2 &&
            std::strcmp(RuleWordText(workspace, i + 2), "Londres") == 0 && candidates > 0) {
            for (int c = 0; c < candidates; ++c) {
                if (list.items[c].decision == kDecisionChosen) list.items[c].decision = kDecisionOpen;
            }
            workspace->words[i].tag = kTagR;
            list.items[0].decision = kDecisionChosen;
            list.items[0].tag = kTagR;
            ++matches;
            i += 2;  // the name itself is examined next
            continue;
        }
        ++i;
    }
    return matches;
}

int DisambRule65_TateDeLondres(AnalysisWorkspace* w) { return TateDeLondresWith(w, DictEntryTest); }
