// Word sequences of the morphology test lexicon through the whole tagging chain:
// each word's lattice, its candidates in order, then the disambiguation rules over
// the sentence. The rules' own tests use hand-built candidate lists; these check that
// the readings the lattice gives are the ones the rules look for, so the rule fires
// (or stays quiet) on real words.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "analysis/analysis_workspace.h"
#include "analysis/dic_entry.h"
#include "analysis/disamb_rules.h"
#include "analysis/lexicon.h"
#include "analysis/morph_lattice.h"
#include "analysis/morph_tags.h"
#include "analysis/token_bridge.h"
#include "lattice_support.h"
#include "morph_lexicon.h"
#include "runtime/db_directory.h"
#include "tpp/tpp_record.h"
#include "test_support.h"

namespace {

std::vector<std::string> Words(const std::string& sentence) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start <= sentence.size()) {
        size_t end = sentence.find(' ', start);
        if (end == std::string::npos) end = sentence.size();
        words.push_back(sentence.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::string TagText(int tag) { return tag > 0 && tag < kPosTagCount ? PosTagNames[tag] : "-"; }

// Per word: the tag of the chosen candidate, "-" when the rules chose none; "TAG#k"
// when it is candidate k and an earlier candidate has the same tag.
std::string ChosenTags(const AnalysisWorkspace* w) {
    std::string out;
    for (int i = 0; i < w->wordCount; ++i) {
        const CandidateList& list = w->candidates[i];
        std::string chosen = "-";
        for (int c = 0; c < list.count; ++c)
            if (list.items[c].decision == kDecisionChosen) {
                chosen = TagText(list.items[c].tag);
                for (int e = 0; e < c; ++e)
                    if (list.items[e].tag == list.items[c].tag) {
                        chosen += "#" + std::to_string(c);
                        break;
                    }
                break;
            }
        out += (i ? " " : "") + chosen;
    }
    return out;
}

// Per word: the tag the rules wrote into its record ("-" for none).
std::string RecordTags(const AnalysisWorkspace* w) {
    std::string out;
    for (int i = 0; i < w->wordCount; ++i) out += (i ? " " : "") + TagText(w->words[i].tag);
    return out;
}

// The candidates of every word, for failure messages.
std::string DescribeCandidates(const AnalysisWorkspace* w) {
    std::string out;
    for (int i = 0; i < w->wordCount; ++i) {
        out += std::string(w->words[i].text) + ":";
        const std::vector<std::string> tags = qxtest::CandidateTags(w, i, true);
        for (size_t k = 0; k < tags.size(); ++k) {
            out += (k ? "," : "") + tags[k];
            const int d = w->candidates[i].items[k].decision;
            if (d != kDecisionOpen) out += d == kDecisionChosen ? "=1" : "=x";
        }
        out += " ";
    }
    return out;
}

class TaggerChainTest : public ::testing::Test {
protected:
    qxtest::TempDir dir_;
    qxtest::Workspace w_ = qxtest::NewWorkspace();
    void SetUp() override {
        qxtest::UnloadAll();
        ASSERT_TRUE(qxtest::LoadMorphologyLexicon(dir_.path()));
        ASSERT_NE(w_, nullptr);
    }
    void TearDown() override {
        FreeFtaTextAnalDic();
        ClearDbDirectory();
    }
    // Lattice, candidates and their order for each word, then the rules.
    void Tag(const std::string& sentence) {
        std::memset(w_->words, 0, sizeof w_->words);
        const std::vector<std::string> words = Words(sentence);
        ASSERT_LE(words.size(), static_cast<size_t>(kAnalysisWordCapacity));
        for (size_t i = 0; i < words.size(); ++i) {
            int collected = 0;
            ASSERT_NE(qxtest::AnalyseWord(w_.get(), static_cast<int>(i), words[i], 0, &collected), kLatticeFailed)
                << words[i];
            ASSERT_GT(collected, 0) << words[i];
        }
        w_->wordCount = static_cast<int16_t>(words.size());
        ASSERT_EQ(ApplyDisambRules(w_.get()), 1);
    }
};

struct ChainCase {
    const char* what;
    const char* sentence;
    const char* chosen;   // per word, the chosen candidate's tag
    const char* records;  // per word, the tag the rules wrote into the record
};

TEST_F(TaggerChainTest, RulesChooseTheReadingsOfRealWords) {
    const ChainCase cases[] = {
        {"vice-versa in capitals gets its adverb", "Vice-Versa", "AV", "-"},
        {"S\xE3o Paulo: adjective and noun, not the verb", "S\xE3o Paulo", "AJ N", "- -"},
        {"s\xE3o alone is the verb", "s\xE3o", "V", "-"},
        {"s\xE3o before another word is the verb too", "s\xE3o casa", "V -", "- -"},
        {"an initial como is the adverb", "como fala", "AV -", "- -"},
        {"an initial que is the relative pronoun", "que ela fala", "PD - -", "- - -"},
        {"chegou (stem and ending) + a: verb and preposition", "chegou a", "V AP", "- -"},
        {"chega + a inside a sentence", "ela chega a casa", "- V AP -", "- - - -"},
        {"direito + a: the noun", "direito a", "N AP", "- -"},
        {"chegaram + a is not one of the fixed verbs", "chegaram a", "- -", "- -"},
        {"a final article and noun", "ela fala a casa", "- - AT N", "- - - -"},
        {"um + noun at the end: the article among three readings", "um dia", "AT N", "- -"},
        {"an initial verb, article and noun", "fala o carro", "V AT N", "- - -"},
        {"a final numeral and noun", "sete casas", "NU N", "- -"},
        {"depois dos + noun at the end: the final article and noun decide first", "depois dos carros", "- AT N",
         "- - -"},
        {"depois dos + noun inside: adverb, contraction, noun", "depois dos carros fala", "AV AP N -",
         "- - - -"},
        {"com que: the pronoun", "com que", "AP PD", "- -"},
        {"nos que: the pronoun", "nos que", "AP PD", "- -"},
        {"de que: the conjunction", "de que", "AP C", "- -"},
        {"contraction, noun, que", "no carro que fala", "AP N PD -", "- - - -"},
        {"an initial se before a pronoun is the pronoun", "se ela fala", "PD PD -", "- - -"},
        {"an initial se otherwise is the conjunction", "se fala", "C -", "- -"},
        {"se after se is the pronoun", "se se", "PD PD", "- -"},
        {"article, adjective, noun", "a grande casa", "AT AJ N", "- - -"},
        {"article, adjective, noun at the end of a sentence", "ela fala a grande casa", "- - AT AJ N",
         "- - - - -"},
        {"AP AT PD N: the possessive reading", "em a pr\xF3prio casa fala", "AP AT PD N -", "- - - - -"},
        {"AP PD N: the indefinite reading", "em pr\xF3prio casa fala", "AP PD#1 N -", "- - - -"},
        {"an article before a word without an indicative verb", "fala o verde", "- AT -", "- - -"},
        {"an article alone before an adjective", "o grande", "AT -", "- -"},
        {"a preposition before a word without one", "de ela", "AP -", "- -"},
        {"a preposition before a noun", "fala de casa", "- AP N", "- - -"},
        {"entre + noun", "entre casas", "AP N", "- -"},
        {"v\xE3o before a verb is the verb", "v\xE3o fala", "V -", "- -"},
        {"s\xF3 + a word with a verb reading: adverb and verb", "s\xF3 casa", "AV V", "- -"},
        {"pronoun, conjunction, pronoun: no rule", "ele e ela", "- - -", "- - -"},
        // The last rule, asking the loaded lexicon whether a neighbour is a marked name.
        {"tate de Londres: tate becomes the name", "tate de Londres", "R AP -", "R - -"},
        {"tate de Londres inside a sentence", "casa tate de Londres fala", "N R AP - -", "- R - - -"},
        {"Londres is compared as written", "tate de londres", "- AP -", "- - -"},
        {"only de", "tate do Londres", "- AP -", "- - -"},
        {"a word with a name reading before the marked Londres", "tate Londres", "- -", "R -"},
        {"londres is not marked", "tate londres", "- -", "- -"},
        {"a word without a name reading before the marked Londres", "casa Londres", "- -", "- -"},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.sentence);
        Tag(c.sentence);
        EXPECT_EQ(ChosenTags(w_.get()), c.chosen) << DescribeCandidates(w_.get());
        EXPECT_EQ(RecordTags(w_.get()), c.records) << DescribeCandidates(w_.get());
    }
}

}  // namespace

namespace {

struct TppDeleter {
    void operator()(TPP* tpp) const { FreeTppStruct(tpp); }
};

// The marks of the loaded lexicon that the last rule asks about.
TEST_F(TaggerChainTest, LexiconMarksOfTheNames) {
    EXPECT_EQ(DictEntryTest("Londres", 1), 1);
    EXPECT_EQ(DictEntryTest("londres", 1), 0);
    EXPECT_EQ(DictEntryTest("tate", 1), 0);
}

// The free-string bridge gives its tokens the tags the chain chose.
TEST_F(TaggerChainTest, WordStringTokensTakeTheChosenTags) {
    struct Case {
        const char* words;
        std::vector<int> tags;
    };
    const Case cases[] = {
        {"S\xE3o Paulo", {kTagAJ, kTagN}},
        {"s\xE3o", {kTagV}},
        {"depois dos carros fala", {kTagAV, kTagAP, kTagN, kTagV}},
        {"tate de Londres", {kTagR, kTagAP, kTagR}},
    };
    std::unique_ptr<TPP, TppDeleter> tpp(CreateTppStruct());
    ASSERT_NE(tpp, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        ASSERT_EQ(TagWordString(tpp.get(), c.words), 1);
        for (size_t i = 0; i < c.tags.size(); ++i) EXPECT_EQ(tpp->tokens[i].tag, c.tags[i]) << i;
    }
}

}  // namespace
