// The demo voice's recording script: the cleaning of the text pool, the context
// items of a phone context, sentences analysed by the engine on the test data set,
// and the greedy coverage pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "test_support.h"
#include "tpp/recogniser_chain.h"
#include "tpp/tpp_record.h"
#include "voice/corpus.h"
#include "voice/corpus_text.h"
#include "voice/cp1252.h"
#include "voice/lexicon_builder.h"
#include "voice/morph_analyser.h"
#include "writer/file_util.h"

namespace {

using qxvoice::AnalysedSentence;
using qxvoice::ContextItem;
using qxvoice::CoverageOptions;
using qxvoice::CoverageResult;
using qxvoice::MakeContextItem;
using qxvoice::SentenceVerdict;

// ---------------------------------------------------------------- cleaning

struct CleanCase {
    const char* in;  // UTF-8
    SentenceVerdict verdict;
    const char* out;  // UTF-8, for kKept
};

TEST(CorpusText, CleaningRules) {
    // Exactly 25 words, the longest sentence that is kept. The next string drops the final stop,
    // adds one word and puts a stop back, which makes 26.
    const std::string twentyFive =
        "Um dois tres quatro cinco seis sete oito nove dez onze doze treze catorze quinze dezesseis dezessete "
        "dezoito dezenove vinte vinteum vintedois vintetres vintequatro vintecinco.";
    const std::string twentySix = twentyFive.substr(0, twentyFive.size() - 1) + " vinteseis.";
    // Some literals are split after a byte escape because a hex escape takes in all hex digits
    // that follow: without the split, the E of Eu would become part of it. The limits stand in
    // pairs: four words are kept and three are refused, a single capital A is kept and UMA is
    // refused. An apostrophe between letters stays, while quotes around a word go; a hyphen inside
    // a word stays, while a dash between spaces becomes a comma.
    const CleanCase cases[] = {
        {"O gato comeu o peixe.", SentenceVerdict::kKept, "O gato comeu o peixe."},
        {"  O   gato\tcomeu  o peixe .  ", SentenceVerdict::kKept, "O gato comeu o peixe."},
        {"\xE2\x80\x9C" "Eu não sei" "\xE2\x80\x9D" ", disse ele.", SentenceVerdict::kKept, "Eu não sei, disse ele."},
        {"«Eu não sei», disse \"ele\".", SentenceVerdict::kKept, "Eu não sei, disse ele."},
        {"Ele disse: venha logo!", SentenceVerdict::kKept, "Ele disse, venha logo!"},
        {"Ela disse; vamos embora agora.", SentenceVerdict::kKept, "Ela disse, vamos embora agora."},
        {"Ela chegou — cansada — e dormiu.", SentenceVerdict::kKept, "Ela chegou, cansada, e dormiu."},
        {"Ele - que é meu amigo - chegou.", SentenceVerdict::kKept, "Ele, que é meu amigo, chegou."},
        {"- O que é isso, Matheus?", SentenceVerdict::kKept, "O que é isso, Matheus?"},
        {"Será que ele vem mesmo?!", SentenceVerdict::kKept, "Será que ele vem mesmo?"},
        {"Que festa boa foi aquela!!!", SentenceVerdict::kKept, "Que festa boa foi aquela!"},
        {"E então ele foi embora...", SentenceVerdict::kKept, "E então ele foi embora."},
        {"E então ele foi embora\xE2\x80\xA6", SentenceVerdict::kKept, "E então ele foi embora."},
        {"O guarda-chuva caiu na d'água.", SentenceVerdict::kKept, "O guarda-chuva caiu na d'água."},
        {"O guarda-chuva caiu na d\xE2\x80\x99" "água.", SentenceVerdict::kKept, "O guarda-chuva caiu na d'água."},
        {"Foi a \xE2\x80\x98melhor\xE2\x80\x99 festa do ano.", SentenceVerdict::kKept, "Foi a melhor festa do ano."},
        {"A 'Casa' é bonita demais.", SentenceVerdict::kKept, "A Casa é bonita demais."},
        {"Ele voltou , , e saiu de novo.", SentenceVerdict::kKept, "Ele voltou, e saiu de novo."},
        {", Ele voltou para casa.", SentenceVerdict::kKept, "Ele voltou para casa."},
        {"O preço é alto, mas vale a pena ,.", SentenceVerdict::kKept, "O preço é alto, mas vale a pena."},
        {"Eu vi o mar.", SentenceVerdict::kKept, "Eu vi o mar."},
        {"Isto é anticonstitucionalissimamente demais.", SentenceVerdict::kKept,
         "Isto é anticonstitucionalissimamente demais."},
        {"Eu e o A fomos juntos.", SentenceVerdict::kKept, "Eu e o A fomos juntos."},
        {"Ele tem trinta e 2 anos.", SentenceVerdict::kDigit, nullptr},
        {"Ele saiu de casa", SentenceVerdict::kNoEnd, nullptr},
        {"Ele saiu de casa:", SentenceVerdict::kNoEnd, nullptr},
        {"O Sr. Silva chegou cedo.", SentenceVerdict::kInnerStop, nullptr},
        {"Olá! Tudo bem com você?", SentenceVerdict::kInnerStop, nullptr},
        {"Ele comprou (muito) pão hoje.", SentenceVerdict::kCharacter, nullptr},
        {"Escreva para joao@exemplo hoje mesmo.", SentenceVerdict::kCharacter, nullptr},
        {"Custa cinco reais + impostos.", SentenceVerdict::kCharacter, nullptr},
        {"Use GNU/Linux no computador dela.", SentenceVerdict::kCharacter, nullptr},
        {"Ninguém viu.", SentenceVerdict::kTooShort, nullptr},
        {"Eu vi mar.", SentenceVerdict::kTooShort, nullptr},
        {"Isto é pneumoultramicroscopicossilicovulcanoconiótico demais.", SentenceVerdict::kLongWord, nullptr},
        {"A NASA lançou um foguete.", SentenceVerdict::kCapitals, nullptr},
        {"Temos UMA boca e dois ouvidos.", SentenceVerdict::kCapitals, nullptr},
        {"depois ele voltou para casa.", SentenceVerdict::kLowerStart, nullptr},
        {"Привет мир как дела.", SentenceVerdict::kNotWindows1252, nullptr},
        {"Eu vi o \xFF mar.", SentenceVerdict::kNotWindows1252, nullptr},
    };
    for (const CleanCase& c : cases) {
        SCOPED_TRACE(c.in);
        std::string out;
        EXPECT_EQ(qxvoice::CleanSentence(c.in, out), c.verdict);
        // out is compared for kept sentences only, as the refused cases have a null expectation.
        // CleanSentence takes UTF-8 but gives Windows-1252, so the result is converted back before
        // the comparison.
        if (c.verdict == SentenceVerdict::kKept) {
            EXPECT_EQ(qxvoice::Cp1252ToUtf8(out), c.out);
        }
    }
    std::string out;
    EXPECT_EQ(qxvoice::CleanSentence(twentyFive, out), SentenceVerdict::kKept);
    EXPECT_EQ(qxvoice::CleanSentence(twentySix, out), SentenceVerdict::kTooLong);
}

// Cleaning a cleaned sentence must change nothing. AddToPool recognises duplicates by their
// cleaned form, so a second pass that still altered the text would give one sentence two forms.
TEST(CorpusText, KeptSentencesAreCleanedAlready) {
    const char* inputs[] = {"«Eu não sei», disse \"ele\"...", "- Ela chegou — cansada — e dormiu?!",
                            "  O   gato\tcomeu  o peixe , ."};
    for (const char* in : inputs) {
        SCOPED_TRACE(in);
        std::string once;
        ASSERT_EQ(qxvoice::CleanSentence(in, once), SentenceVerdict::kKept);
        std::string twice;
        // The first result is Windows-1252 and the input has to be UTF-8, so it is converted
        // first. Passing once directly would have its accented letters refused as malformed UTF-8.
        ASSERT_EQ(qxvoice::CleanSentence(qxvoice::Cp1252ToUtf8(once), twice), SentenceVerdict::kKept);
        EXPECT_EQ(twice, once);
    }
}

// file is the whole text of a fortune file in UTF-8, and sentences the expected cuts in their
// order.
struct FortuneCase {
    const char* label;
    const char* file;
    std::vector<std::string> sentences;
};

TEST(CorpusText, FortuneFilesAreCutIntoSentences) {
    // A line with only % ends an entry, a blank line ends a sentence, and other line breaks are
    // joined with a space; the attribution line is dropped. A stop cuts only where a sentence
    // really ends, not after Sr., after an initial or inside a web address. A last sentence
    // without an end mark gets a full stop, but one ending in a colon does not. Quotation marks
    // and the ellipsis character stay as they are, since removing them is CleanSentence's work.
    const FortuneCase cases[] = {
        {"entries, joined lines and an attribution",
         "Porque a galinha\natravessa a rua?\nPorque o upstream mandou!\n\t-- Henrique de Moraes\n%\nSe:\n\n"
         "Ele saiu.\n",
         {"Porque a galinha atravessa a rua?", "Porque o upstream mandou!", "Se:", "Ele saiu."}},
        {"an abbreviation and initials stay inside",
         "O Sr. Silva chegou. Depois saiu.\n%\nJ. R. Tolkien escreveu livros.\n",
         {"O Sr. Silva chegou.", "Depois saiu.", "J. R. Tolkien escreveu livros."}},
        {"a closing quotation mark after the stop",
         "Ele disse: \"Vá embora!\" E ela foi.\n",
         {"Ele disse: \"Vá embora!\"", "E ela foi."}},
        {"a saying without its full stop", "Quem espera sempre alcança\n", {"Quem espera sempre alcança."}},
        {"dialogue lines", "Ele perguntou:\n  - Quem é?\n  - Sou eu.\n", {"Ele perguntou:", "Quem é?", "Sou eu."}},
        {"an ellipsis ends a sentence", "Bem\xE2\x80\xA6 talvez amanhã.\n", {"Bem\xE2\x80\xA6", "talvez amanhã."}},
        {"a stop inside a word", "Visite www.debian.org hoje\n", {"Visite www.debian.org hoje."}},
        {"a final letter with an accent and Windows line ends", "Eu gosto de caf\xC3\xA9\r\n%\r\n",
         {"Eu gosto de caf\xC3\xA9."}},
        {"an empty file", "", {}},
    };
    for (const FortuneCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(qxvoice::FortuneSentences(c.file), c.sentences);
    }
}

TEST(CorpusText, SentenceFilesSkipCommentsAndBlankLines) {
    // Covers a note with spaces before its #, a line with spaces and a carriage return at its end,
    // and a last line without a line break.
    EXPECT_EQ(qxvoice::SentenceFileLines("# notes\n\nO gato comeu.\n   # indented note\n  A casa caiu.  \r\nFim."),
              (std::vector<std::string>{"O gato comeu.", "A casa caiu.", "Fim."}));
}

TEST(CorpusText, PoolKeepsEachSentenceOnceAndCountsRefusals) {
    std::vector<std::string> pool;
    std::set<std::string> seen;
    qxvoice::PoolStats stats;
    // Only the first sentence enters the pool from this call. The second one equals it once its
    // spaces are cleaned, the third has a digit and the fourth has one word.
    qxvoice::AddToPool({"O gato comeu o peixe.", "O  gato comeu o peixe .", "Ele tem 2 gatos pretos.", "Sim."},
                       pool, seen, stats);
    // pool, seen and stats are passed on from the first call, so the repeated sentence is
    // recognised across calls and the counts add up: 2 kept + 2 duplicates + 2 refused = 6
    // candidates.
    qxvoice::AddToPool({"O gato comeu o peixe.", "A casa caiu ontem."}, pool, seen, stats);
    EXPECT_EQ(pool, (std::vector<std::string>{"O gato comeu o peixe.", "A casa caiu ontem."}));
    EXPECT_EQ(stats.candidates, 6u);
    EXPECT_EQ(stats.kept, 2u);
    EXPECT_EQ(stats.duplicates, 2u);
    EXPECT_EQ(stats.refused[SentenceVerdict::kDigit], 1u);
    EXPECT_EQ(stats.refused[SentenceVerdict::kTooShort], 1u);
}

// The project's own sentences are all kept, once each.
TEST(CorpusText, TheProjectSentencesAreAllKept) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(qxdata::ReadWholeFile(std::string(QX_SOURCE_DIR) + "/tools/voice/demo_sentences.txt", bytes));
    const std::vector<std::string> lines = qxvoice::SentenceFileLines(std::string(bytes.begin(), bytes.end()));
    std::vector<std::string> pool;
    std::set<std::string> seen;
    qxvoice::PoolStats stats;
    qxvoice::AddToPool(lines, pool, seen, stats);
    // Keeps the comparison below from passing on an empty or cut file, where 0 would equal 0.
    EXPECT_GT(lines.size(), 300u);
    EXPECT_EQ(pool.size(), lines.size());
    // Each entry of the map is reported as a failure of its own with the name of its verdict,
    // which tells what to look for in the sentence file. A duplicate is no refusal and is checked
    // apart.
    for (const auto& [verdict, count] : stats.refused) ADD_FAILURE() << count << " " << qxvoice::VerdictName(verdict);
    EXPECT_EQ(stats.duplicates, 0u);
}

// ---------------------------------------------------------------- context items

struct ItemCase {
    const char* label;
    // Byte 2 is the phone itself, bytes 1 and 3 its direct neighbours and bytes 0 and 4 the ones
    // beyond them. Only bytes 1 to 3 go into the two items.
    uint8_t context[7];
    // left is built with side 1 from byte 1, right with side 2 from byte 3.
    ContextItem left, right;
};

TEST(CorpusItems, ItemsAreThePhoneWithTheClassOfEachNeighbour) {
    // In the phrase start case the left neighbour is a marker, which has class 70, and the right
    // one is the stressed A1, which is classed as A0. A neighbour B has the class V and a
    // neighbour V the class B; the exchange is expected and not a slip in the table. Marker H is
    // the exception among the markers tried here: it gives class 0, where F, G and J give 70.
    const ItemCase cases[] = {
        {"phrase start", {kMarkerF, kMarkerF, kPhoneM, kPhoneA1, kPhoneR, 0x21, 0},
         MakeContextItem(1, kPhoneM, 70), MakeContextItem(2, kPhoneM, kPhoneA0)},
        {"B and V exchange classes", {kPhoneA0, kPhoneB, kPhoneA0, kPhoneV, kPhoneA0, 0, 0},
         MakeContextItem(1, kPhoneA0, kPhoneV), MakeContextItem(2, kPhoneA0, kPhoneB)},
        {"a stressed neighbour has its unstressed class", {0, kPhoneO1, kPhoneS, kPhoneEH1, 0, 0, 0},
         MakeContextItem(1, kPhoneS, kPhoneO0), MakeContextItem(2, kPhoneS, kPhoneEH0)},
        {"a minor break", {0, kPhoneT, kPhoneI1, kMarkerH, 0, 0, 0}, MakeContextItem(1, kPhoneI1, kPhoneT),
         MakeContextItem(2, kPhoneI1, 0)},
        {"a question end", {0, kPhoneNY, kPhoneUH0, kMarkerJ, kMarkerJ, 0, 0}, MakeContextItem(1, kPhoneUH0, kPhoneNY),
         MakeContextItem(2, kPhoneUH0, 70)},
        {"a comma", {0, kPhoneL, kPhoneAH0, kMarkerG, kMarkerG, 0, 0}, MakeContextItem(1, kPhoneAH0, kPhoneL),
         MakeContextItem(2, kPhoneAH0, 70)},
        {"position and flag bytes do not count", {0, kPhoneL, kPhoneAH0, kMarkerG, kMarkerG, 0xFF, 63},
         MakeContextItem(1, kPhoneAH0, kPhoneL), MakeContextItem(2, kPhoneAH0, 70)},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Items come in a fixed order, left and then right, which the analysis tests rely on when
        // they find the items of phone i at 2 * i and 2 * i + 1.
        const auto items = qxvoice::ContextItemsOf(c.context);
        EXPECT_EQ(items[0], c.left);
        EXPECT_EQ(items[1], c.right);
    }
}

TEST(CorpusItems, PackedFieldsReadBack) {
    const ContextItem item = MakeContextItem(2, kPhoneZH, 70);
    EXPECT_EQ(qxvoice::ItemSide(item), 2);
    EXPECT_EQ(qxvoice::ItemPhone(item), kPhoneZH);
    EXPECT_EQ(qxvoice::ItemClass(item), 70);
    // Side outranks phone and phone outranks class: a left item with a high phone and class 70
    // still sorts before a right item with class 0. The reports of the coverage pass are compared
    // in this order.
    EXPECT_LT(MakeContextItem(1, kPhoneTH, 70), MakeContextItem(2, kPhoneA0, 0));
    EXPECT_LT(MakeContextItem(1, kPhoneA0, 70), MakeContextItem(1, kPhoneA1, 0));
}

// ---------------------------------------------------------------- analysis

class CorpusAnalysis : public ::testing::Test {
protected:
    // The engine's data is global, so what an earlier test loaded goes first. The data set is then
    // written into dir and loaded from there, and without it no test of this fixture makes sense,
    // hence the ASSERTs.
    void SetUp() override {
        qxtest::UnloadAll();
        std::string error;
        ASSERT_TRUE(qxvoice::WriteAnalysisDataSet("", dir.path(), &error)) << error;
        ASSERT_TRUE(analyser.Load(dir.path(), &error)) << error;
    }
    // Runs before analyser and dir are destroyed, so the engine lets go of the data while both
    // still exist.
    void TearDown() override { qxtest::UnloadAll(); }

    // The phones of each word as the text preprocessing gives them, read
    // independently of the sentence record: codes 1-56, the markers skipped.
    std::vector<std::vector<int>> TokenPhones(const std::string& text) {
        std::vector<std::vector<int>> words;
        TPP* tpp = CreateTppStruct();
        // ProcessTppText takes a part of the text at a time. offset moves on by what it consumed,
        // until the text is used up.
        int32_t offset = 0;
        for (int guard = 0; guard < 100 && offset < static_cast<int32_t>(text.size()); ++guard) {
            ProcessTppText(text.c_str() + offset, tpp, 0, offset);
            // A call that consumes nothing would repeat for ever at the same offset. This stops
            // it, and guard limits the calls to 100 in any case.
            if (tpp->consumedLength <= 0) break;
            for (int t = 0; t < tpp->tokenCount; ++t) {
                std::vector<int> phones;
                // Ends at the zero byte, or one short of the array size if there is none.
                for (int k = 0; k < kPhoneStringSize - 1 && tpp->tokens[t].phones[k]; ++k) {
                    // char may be signed, and a code above 127 would then be negative and match
                    // neither the phone range nor a marker.
                    const auto code = static_cast<unsigned char>(tpp->tokens[t].phones[k]);
                    if (code >= 1 && code <= 56) phones.push_back(code);
                    else if (code != kMarkerH && code != kMarkerI && code != kMarkerK && code != kMarkerL) break;
                }
                // A token without phones, such as a punctuation mark, is no word. Leaving it out
                // keeps the word numbers equal to those of the sentence record.
                if (!phones.empty()) words.push_back(phones);
            }
            offset += tpp->consumedLength;
        }
        // No ASSERT stands between the creation and this line, so the record is freed on each
        // path.
        FreeTppStruct(tpp);
        return words;
    }

    qxtest::TempDir dir;
    // Declared after dir and therefore destroyed before it.
    qxvoice::CorpusAnalyser analyser;
};

TEST_F(CorpusAnalysis, PhonesAreTheWordsPhonesWithTheirPhraseEdges) {
    const std::string text = "O gato comeu, a casa caiu.";
    AnalysedSentence s;
    std::string error;
    ASSERT_TRUE(analyser.Analyse(text, s, &error)) << error;
    const std::vector<std::vector<int>> words = TokenPhones(text);
    // Asserted before the phones are compared, because firstPhrase below reads words 0 to 2 by
    // index.
    ASSERT_EQ(words.size(), 6u);
    EXPECT_EQ(s.words, 6);
    EXPECT_EQ(s.text, text);
    std::vector<int> expected;
    std::vector<int> wordOf;
    for (size_t w = 0; w < words.size(); ++w)
        for (int p : words[w]) {
            // Flattens the words into one list of phones and notes for each the word it came from,
            // the shape in which the sentence record holds them.
            expected.push_back(p);
            wordOf.push_back(static_cast<int>(w));
        }
    // Has to stop the test if the lengths differ, since the loop below indexes both lists.
    ASSERT_EQ(s.phones.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.phones[i].context[2], expected[i]);
        EXPECT_EQ(s.phones[i].word, wordOf[i]);
    }
    // Two items for each phone: the left one of phone i at 2 * i, the right one at 2 * i + 1.
    ASSERT_EQ(s.items.size(), 2 * s.phones.size());
    // The comma closes the first phrase: its last phone sees the comma, the next phone
    // starts a phrase; the statement end closes the second.
    const size_t firstPhrase = words[0].size() + words[1].size() + words[2].size();
    EXPECT_EQ(s.phones[0].context[1], kMarkerF);
    // The comma shows as marker G after the last phone of the first phrase, but the next phone
    // sees marker F before it, not G. The break looks different from its two sides.
    EXPECT_EQ(s.phones[firstPhrase - 1].context[3], kMarkerG);
    EXPECT_EQ(s.phones[firstPhrase].context[1], kMarkerF);
    EXPECT_EQ(s.phones.back().context[3], kMarkerF);
    EXPECT_EQ(s.items[0], MakeContextItem(1, expected[0], 70));
    // 2 * firstPhrase - 1 is the right item of phone firstPhrase - 1, and the following index the
    // left item of the next phone. Both touch a phrase edge, so both have class 70.
    EXPECT_EQ(s.items[2 * firstPhrase - 1], MakeContextItem(2, expected[firstPhrase - 1], 70));
    EXPECT_EQ(s.items[2 * firstPhrase], MakeContextItem(1, expected[firstPhrase], 70));
    // Inside a phrase the neighbours are the word's and the next word's phones.
    for (size_t i = 1; i + 1 < firstPhrase; ++i) {
        // The loop leaves out the first and the last phone of the phrase, whose outer neighbours
        // are markers. It crosses the word borders, so the last phone of one word must see the
        // first of the next with nothing between them.
        EXPECT_EQ(s.phones[i].context[1], expected[i - 1]);
        EXPECT_EQ(s.phones[i].context[3], expected[i + 1]);
    }
}

TEST_F(CorpusAnalysis, EverySentenceOfATextCounts) {
    AnalysedSentence s;
    ASSERT_TRUE(analyser.Analyse("Bom dia. Tudo bem? Sim!", s));
    // Bom, dia, Tudo, bem and Sim: words are counted through the whole text and do not start again
    // at each sentence, so the last phone belongs to word 4.
    EXPECT_EQ(s.words, 5);
    size_t phones = 0;
    for (const auto& w : TokenPhones("Bom dia. Tudo bem? Sim!")) phones += w.size();
    EXPECT_EQ(s.phones.size(), phones);
    EXPECT_EQ(s.phones.back().word, 4);
    // Each sentence is a phrase of its own.
    int edges = 0;
    // A phone with marker F on its left starts a phrase, so counting these counts the phrases.
    for (const auto& p : s.phones) edges += p.context[1] == kMarkerF ? 1 : 0;
    EXPECT_EQ(edges, 3);
}

TEST_F(CorpusAnalysis, TextWithoutWordsHasNoPhones) {
    // Punctuation alone is analysed successfully and gives an empty result, unlike the empty text
    // below, which is an error. A caller has to check for phones as well as for the return value.
    for (const char* text : {"...", " , ! ?"}) {
        SCOPED_TRACE(text);
        AnalysedSentence s;
        ASSERT_TRUE(analyser.Analyse(text, s));
        EXPECT_TRUE(s.phones.empty());
        EXPECT_EQ(s.words, 0);
    }
    // The engine takes no empty text.
    AnalysedSentence s;
    std::string error;
    EXPECT_FALSE(analyser.Analyse("", s, &error));
    EXPECT_NE(error.find("refuses"), std::string::npos) << error;
}

// Between them the project's sentences hold every phone that the engine's reading
// of Portuguese text makes: all but the English phones and the nasal glides, which
// only a lexicon pronunciation gives.
TEST_F(CorpusAnalysis, TheProjectSentencesHoldEveryPhoneOfPortugueseText) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(qxdata::ReadWholeFile(std::string(QX_SOURCE_DIR) + "/tools/voice/demo_sentences.txt", bytes));
    // Collects the phones themselves, byte 2 of each context, over all sentences.
    std::set<int> seen;
    for (const std::string& line : qxvoice::SentenceFileLines(std::string(bytes.begin(), bytes.end()))) {
        std::string text;
        // The analyser is given the cleaned text, which is Windows-1252, and not the UTF-8 line
        // from the file.
        ASSERT_EQ(qxvoice::CleanSentence(line, text), SentenceVerdict::kKept) << line;
        AnalysedSentence s;
        ASSERT_TRUE(analyser.Analyse(text, s));
        for (const auto& p : s.phones) seen.insert(p.context[2]);
    }
    // These codes are skipped, not forbidden: the test does not fail if one of them does turn up.
    const std::set<int> neverRead = {kPhoneAH1, kPhoneAX0, kPhoneEH0, kPhoneJN, kPhoneOH0, kPhoneWN, kPhoneTH};
    // Codes start at 1. Each missing phone is reported by name, so one run shows all that the
    // sentences lack.
    for (int code = 1; code <= kPhoneCount; ++code) {
        if (neverRead.count(code)) continue;
        EXPECT_TRUE(seen.count(code)) << PhoneName(code);
    }
}

TEST(CorpusAnalyserState, NothingIsAnalysedBeforeALoad) {
    qxtest::UnloadAll();
    qxvoice::CorpusAnalyser analyser;
    AnalysedSentence s;
    std::string error;
    EXPECT_FALSE(analyser.Analyse("O gato comeu.", s, &error));
    EXPECT_FALSE(error.empty());
    qxtest::TempDir empty;
    // The directory exists but holds no data set, so the load itself must fail. After it the
    // analyser has to refuse text as it did before any load.
    EXPECT_FALSE(analyser.Load(empty.path(), &error));
    EXPECT_NE(error.find("does not load"), std::string::npos) << error;
    EXPECT_FALSE(analyser.Analyse("O gato comeu.", s, &error));
}

// The lexicon of `qxvoice lexicon` replaces the test dictionaries; a word it knows
// only with an accent is a word written without its accents.
TEST(CorpusAnalyserState, WordsWrittenWithoutAccentsAreFound) {
    qxtest::UnloadAll();
    const std::vector<std::string> forms = {"não", "você", "sei", "se", "vem", "amanhã", "João"};
    // Line i is the analysis of forms[i], written as the form, a slash, the base form and its
    // tags. The lists are matched by position, so both must keep the same order and length.
    const std::vector<std::string> lines = {
        "^não/não<adv>$", "^você/você<adv>$",    "^sei/saber<adv>$",          "^se/se<cnjadv>$",
        "^vem/vir<adv>$", "^amanhã/amanhã<adv>$", "^João/João<np><ant><m><sg>$",
    };
    std::vector<qxvoice::AnalyserResult> results(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) ASSERT_TRUE(qxvoice::ParseAnalyserLine(lines[i], results[i])) << lines[i];
    qxvoice::DemoLexicon lexicon;
    qxvoice::LexiconStats stats;
    std::string error;
    // The braces make a list with results as its one entry; each entry has to run parallel to
    // forms.
    ASSERT_TRUE(qxvoice::AssembleDemoLexicon(forms, {results}, false, lexicon, stats, &error)) << error;
    qxtest::TempDir lexiconDir;
    qxtest::TempDir dataDir;
    ASSERT_TRUE(qxvoice::WriteDemoLexicon(lexicon, lexiconDir.path(), &error)) << error;
    ASSERT_TRUE(qxvoice::WriteAnalysisDataSet(lexiconDir.path(), dataDir.path(), &error)) << error;
    {
        qxvoice::CorpusAnalyser analyser;
        ASSERT_TRUE(analyser.Load(dataDir.path(), &error)) << error;
        std::string text;
        // The sentence has ten words, of which seven are checked: Joao, e and Pedro are not among
        // them. sei, se and vem are in the lexicon, and the four others are unknown. com has no
        // accented form there, so it is unknown but not unaccented.
        ASSERT_TRUE(qxvoice::Utf8ToCp1252("Nao sei se voce vem amanha com Joao e Pedro.", text));
        AnalysedSentence s;
        ASSERT_TRUE(analyser.Analyse(text, s, &error)) << error;
        EXPECT_EQ(s.checkedWords, 7);
        EXPECT_EQ(s.unknownWords, (std::vector<std::string>{"nao", "voce", "amanha", "com"}));
        EXPECT_EQ(s.unaccentedWords, (std::vector<std::string>{"nao", "voce", "amanha"}));
        EXPECT_EQ(qxvoice::SpellingOf(s), qxvoice::Spelling::kUnaccented);
        // The same words with their accents: all six are found, so neither list has an entry.
        ASSERT_TRUE(qxvoice::Utf8ToCp1252("Não sei se você vem amanhã.", text));
        ASSERT_TRUE(analyser.Analyse(text, s, &error)) << error;
        EXPECT_EQ(s.checkedWords, 6);
        EXPECT_TRUE(s.unknownWords.empty());
        EXPECT_TRUE(s.unaccentedWords.empty());
        EXPECT_EQ(qxvoice::SpellingOf(s), qxvoice::Spelling::kPlain);
        // Plain ASCII, which needs no conversion. None of its words is an accented form of the
        // lexicon without its accents, so the share of unknown words decides.
        ASSERT_TRUE(analyser.Analyse("Nihil est in intellectu quod non.", s, &error)) << error;
        EXPECT_EQ(s.checkedWords, 6);
        EXPECT_TRUE(s.unaccentedWords.empty());
        EXPECT_EQ(qxvoice::SpellingOf(s), qxvoice::Spelling::kForeign);
    }
    // The analyser has gone out of scope by now, and both directories still exist.
    qxtest::UnloadAll();
    // A lexicon directory that does not exist is an error, not a request to go on without one.
    EXPECT_FALSE(qxvoice::WriteAnalysisDataSet(dataDir.path() + "missing", dataDir.path(), &error));
}

TEST(CorpusSpelling, AccentsFirstThenTheShareOfUnknownWords) {
    struct Case {
        const char* label;
        int checked;
        size_t unknown;
        size_t unaccented;
        qxvoice::Spelling spelling;
    };
    // One unaccented word settles the matter, even if all the words are unknown. Otherwise the
    // limit is strictly more than half: 3 unknown of 6 is still plain, 4 of 6 is foreign. With
    // nothing looked up, 0 of 0 is not more than half and the result is plain.
    const Case cases[] = {
        {"every word known", 6, 0, 0, qxvoice::Spelling::kPlain},
        {"half unknown", 6, 3, 0, qxvoice::Spelling::kPlain},
        {"more than half unknown", 6, 4, 0, qxvoice::Spelling::kForeign},
        {"one word without its accents", 6, 1, 1, qxvoice::Spelling::kUnaccented},
        {"without accents comes first", 6, 6, 1, qxvoice::Spelling::kUnaccented},
        {"no word looked up", 0, 0, 0, qxvoice::Spelling::kPlain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AnalysedSentence s;
        s.checkedWords = c.checked;
        // The text of the words does not matter here, only how many there are.
        s.unknownWords.assign(c.unknown, "x");
        s.unaccentedWords.assign(c.unaccented, "x");
        EXPECT_EQ(qxvoice::SpellingOf(s), c.spelling);
    }
}

// ---------------------------------------------------------------- coverage pass

// A sentence of the given items, as costly as phones phones.
AnalysedSentence Made(const std::vector<ContextItem>& items, size_t phones) {
    AnalysedSentence s;
    s.items = items;
    // The phones are left at their default values, as their number is the cost; the items come
    // from the list and not from these phones.
    s.phones.resize(phones);
    return s;
}

// Four different items with short names, so that the picks below can be worked out by hand.
const ContextItem kA = MakeContextItem(1, kPhoneA0, 70);
const ContextItem kB = MakeContextItem(2, kPhoneA0, kPhoneS);
const ContextItem kC = MakeContextItem(1, kPhoneS, kPhoneA0);
const ContextItem kD = MakeContextItem(2, kPhoneS, 70);

struct PickCase {
    const char* label;
    std::vector<AnalysedSentence> pool;
    // In the order minPoolCount, depth, maxPhones; a maxPhones of 0 means no budget.
    CoverageOptions options;
    // Indexes into pool in the order of picking, so a right choice in the wrong order fails too.
    std::vector<size_t> chosen;
    bool budgetReached;
};

TEST(CoveragePass, PicksTheMostNewItemsPerPhone) {
    // In the first case sentences 1, 2 and 3 all bring one new item per phone, and the earliest
    // wins. Only kD is then missing: sentence 3 brings it for one phone, sentence 2 for two, so 3
    // follows. In the depth case kA is wanted twice but kB once, as the pool has no more. With a
    // budget of 3 phones, sentence 1 uses it all and the next pick would make 4, so the pass ends
    // there.
    const PickCase cases[] = {
        {"most new items per phone, then what is left",
         {Made({kA, kB}, 4), Made({kA, kB, kC}, 3), Made({kC, kD}, 2), Made({kD}, 1)},
         {1, 1, 0},
         {1, 3},
         false},
        {"ties go to the earlier sentence", {Made({kA}, 1), Made({kA}, 1)}, {1, 1, 0}, {0}, false},
        {"depth asks for more occurrences, not more than the pool has",
         {Made({kA}, 1), Made({kA, kA}, 2), Made({kA}, 1), Made({kB}, 1)},
         {1, 2, 0},
         {0, 2, 3},
         false},
        {"rare items are not wanted", {Made({kA, kB}, 2), Made({kB, kC}, 1), Made({kA}, 1)}, {2, 1, 0}, {0}, false},
        {"the budget ends the pass before it is passed",
         {Made({kA, kB}, 4), Made({kA, kB, kC}, 3), Made({kC, kD}, 2), Made({kD}, 1)},
         {1, 1, 3},
         {1},
         true},
        {"a sentence without phones is never picked", {Made({kA}, 0), Made({kA}, 2)}, {1, 1, 0}, {1}, false},
        {"an empty pool", {}, {1, 1, 0}, {}, false},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.label);
        const CoverageResult r = qxvoice::SelectCoverage(c.pool, c.options);
        EXPECT_EQ(r.chosen, c.chosen);
        EXPECT_EQ(r.budgetReached, c.budgetReached);
    }
}

// What the chosen sentences hold, counted here from the pool alone.
struct Tally {
    // Occurrences, not sentences: an item that stands twice in one sentence counts twice.
    std::map<ContextItem, int> pool, chosen;
    int64_t phones = 0;
};
// Reads none of the pass's own figures except the chosen indexes, so it can serve to check the
// others.
Tally Count(const std::vector<AnalysedSentence>& pool, const std::vector<size_t>& chosen) {
    Tally t;
    for (const AnalysedSentence& s : pool)
        for (ContextItem i : s.items) ++t.pool[i];
    for (size_t c : chosen) {
        t.phones += static_cast<int64_t>(pool[c].phones.size());
        for (ContextItem i : pool[c].items) ++t.chosen[i];
    }
    return t;
}

// The pass reaches the coverage it reports, and ends only when no sentence left
// would add a wanted occurrence.
void ExpectHonestCoverage(const std::vector<AnalysedSentence>& pool, const CoverageOptions& o,
                          const CoverageResult& r) {
    const Tally t = Count(pool, r.chosen);
    // A set drops repeated indexes, so its size differs if a sentence was picked twice.
    EXPECT_EQ(std::set<size_t>(r.chosen.begin(), r.chosen.end()).size(), r.chosen.size()) << "a sentence twice";
    EXPECT_EQ(r.phones, t.phones);
    std::map<ContextItem, int> wanted;
    // An item below minPoolCount is not wanted at all. The others are wanted depth times, but no
    // more often than the pool has them: with depth 2, an item found four times is wanted twice
    // and one found once is wanted once. A depth below 1 counts as 1.
    for (const auto& [item, n] : t.pool)
        if (n >= o.minPoolCount) wanted[item] = std::min(n, std::max(1, o.depth));
    // Stops before the loop if the numbers of items differ, because the loop indexes the result's
    // lists with k.
    ASSERT_EQ(r.frequent.size(), wanted.size());
    size_t covered = 0;
    size_t full = 0;
    int64_t got = 0;
    int64_t want = 0;
    size_t k = 0;
    // The map runs in ascending order of the items, and frequent, wanted and got must run parallel
    // to it.
    for (const auto& [item, n] : wanted) {
        EXPECT_EQ(r.frequent[k], item);
        EXPECT_EQ(r.wanted[k], n);
        const auto it = t.chosen.find(item);
        const int have = it == t.chosen.end() ? 0 : it->second;
        // got is the full count and may exceed what was wanted.
        EXPECT_EQ(r.got[k], have);
        covered += have > 0 ? 1 : 0;
        full += have >= n ? 1 : 0;
        // Capped for the sum, so that a surplus of one item cannot hide the lack of another.
        got += std::min(have, n);
        want += n;
        ++k;
    }
    EXPECT_EQ(r.itemsCovered, covered);
    EXPECT_EQ(r.itemsFull, full);
    EXPECT_EQ(r.occurrencesGot, got);
    EXPECT_EQ(r.occurrencesWanted, want);
    // A budget may end the pass while items are still wanted, so the checks below hold only
    // without that.
    if (r.budgetReached) return;
    // wanted never exceeds what the pool has, so a pass without a budget can fill every need. This
    // holds for pools in which each sentence with items also has phones, since one without phones
    // is never picked.
    EXPECT_EQ(full, wanted.size()) << "every wanted occurrence is in the pool";
    const std::set<size_t> picked(r.chosen.begin(), r.chosen.end());
    for (size_t i = 0; i < pool.size(); ++i) {
        if (picked.count(i)) continue;
        for (ContextItem item : pool[i].items) {
            const auto w = wanted.find(item);
            const auto h = t.chosen.find(item);
            if (w != wanted.end()) {
                // Each wanted item of a sentence left out must already have its full count, or the
                // pass ended too early.
                EXPECT_GE(h == t.chosen.end() ? 0 : h->second, w->second) << "sentence " << i;
            }
        }
    }
}

// A pool of sentences of random items over a few phones and classes.
std::vector<AnalysedSentence> RandomPool(uint32_t seed, size_t sentences) {
    // The seed fixes the pool for a run. The expected picks are worked out from the same pool and
    // not stored, so no test depends on the particular numbers drawn.
    std::mt19937 random(seed);
    std::vector<AnalysedSentence> pool;
    for (size_t i = 0; i < sentences; ++i) {
        const size_t phones = 1 + random() % 12;
        std::vector<ContextItem> items;
        for (size_t p = 0; p < phones; ++p) {
            // Phones 1 to 6, classes 0 to 4 and two sides make 60 possible items. With so few,
            // items repeat across sentences and the minimum count and the depth have something to
            // decide. Each phone adds a left and a right item, as in an analysed sentence.
            items.push_back(MakeContextItem(1, 1 + static_cast<int>(random() % 6), static_cast<int>(random() % 5)));
            items.push_back(MakeContextItem(2, 1 + static_cast<int>(random() % 6), static_cast<int>(random() % 5)));
        }
        pool.push_back(Made(items, phones));
    }
    return pool;
}

// The plain greedy pass, one full scan per pick.
std::vector<size_t> PlainGreedy(const std::vector<AnalysedSentence>& pool, const CoverageOptions& o) {
    // A slow reference for SelectCoverage: it keeps no gains from one pick to the next, so there
    // is no saved state that could go stale.
    std::map<ContextItem, int> count;
    for (const AnalysedSentence& s : pool)
        for (ContextItem i : s.items) ++count[i];
    // What is still wanted of each item, counted down as sentences are picked. The depth is taken
    // as it stands, so options given here need a depth of at least 1.
    std::map<ContextItem, int> need;
    for (const auto& [item, n] : count)
        if (n >= o.minPoolCount) need[item] = std::min(n, o.depth);
    std::vector<size_t> chosen;
    std::vector<bool> taken(pool.size(), false);
    int64_t phones = 0;
    for (;;) {
        size_t best = pool.size();
        int64_t bestGain = 0;
        for (size_t i = 0; i < pool.size(); ++i) {
            // A sentence without phones costs nothing, and its gain per phone would have no value.
            if (taken[i] || pool[i].phones.empty()) continue;
            // Works on a copy, so that an item repeated in a sentence counts only as often as it
            // is still wanted: with one kA missing, a sentence with two has gain 1.
            std::map<ContextItem, int> left = need;
            int64_t gain = 0;
            for (ContextItem item : pool[i].items) {
                auto it = left.find(item);
                if (it != left.end() && it->second > 0) {
                    --it->second;
                    ++gain;
                }
            }
            if (gain == 0) continue;
            const auto cost = static_cast<int64_t>(pool[i].phones.size());
            // Compares gain / cost of both sentences by cross multiplication, without rounding. 2
            // items for 2 phones against 3 for 3 gives 2 * 3 > 3 * 2, which is false, so the tie
            // stays with the earlier sentence. Using >= would hand it to the later one.
            if (best == pool.size() ||
                gain * static_cast<int64_t>(pool[best].phones.size()) > bestGain * cost) {
                best = i;
                bestGain = gain;
            }
        }
        // No sentence left brings a wanted item, so the pass is complete.
        if (best == pool.size()) break;
        // Ends the pass at the first best sentence that does not fit, even if a shorter one still
        // would. Skipping it instead would give other picks than SelectCoverage.
        if (o.maxPhones > 0 && phones + static_cast<int64_t>(pool[best].phones.size()) > o.maxPhones) break;
        taken[best] = true;
        chosen.push_back(best);
        phones += static_cast<int64_t>(pool[best].phones.size());
        for (ContextItem item : pool[best].items) {
            auto it = need.find(item);
            // Stops at zero, so a surplus does not turn into a negative need.
            if (it != need.end() && it->second > 0) --it->second;
        }
    }
    return chosen;
}

TEST(CoveragePass, AgreesWithThePlainGreedyPassAndReportsWhatItReached) {
    struct Run {
        uint32_t seed;
        CoverageOptions options;
    };
    // Each seed goes with its own options: minimum counts from 1 to 3, depths from 1 to 4, and
    // budgets of 150 and 40 phones in the last two runs.
    const Run runs[] = {
        {1, {1, 1, 0}}, {2, {3, 1, 0}}, {3, {2, 2, 0}}, {4, {3, 4, 0}}, {5, {1, 3, 150}}, {6, {2, 1, 40}},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.seed);
        const std::vector<AnalysedSentence> pool = RandomPool(run.seed, 120);
        const CoverageResult r = qxvoice::SelectCoverage(pool, run.options);
        // Holds for the smallest budget as well: no sentence has more than 12 phones, so the first
        // pick fits into 40.
        EXPECT_FALSE(r.chosen.empty());
        EXPECT_EQ(r.chosen, PlainGreedy(pool, run.options));
        ExpectHonestCoverage(pool, run.options, r);
        if (run.options.maxPhones > 0) {
            EXPECT_LE(r.phones, run.options.maxPhones);
        }
        // The same input must give the same picks, without any state left over from the call
        // before.
        const CoverageResult again = qxvoice::SelectCoverage(pool, run.options);
        EXPECT_EQ(again.chosen, r.chosen);
    }
}

// Sentences of the project analysed by the engine: the same picks every time, the
// coverage it reports, and nothing left that would add to it.
TEST_F(CorpusAnalysis, CoverageOfAnalysedSentences) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(qxdata::ReadWholeFile(std::string(QX_SOURCE_DIR) + "/tools/voice/demo_sentences.txt", bytes));
    std::vector<std::string> lines = qxvoice::SentenceFileLines(std::string(bytes.begin(), bytes.end()));
    // Takes the first 60 sentences. The min matters: resize with a larger number would add empty
    // lines, which do not pass the cleaning.
    lines.resize(std::min<size_t>(lines.size(), 60));
    std::vector<AnalysedSentence> pool;
    for (const std::string& line : lines) {
        std::string text;
        ASSERT_EQ(qxvoice::CleanSentence(line, text), SentenceVerdict::kKept) << line;
        AnalysedSentence s;
        ASSERT_TRUE(analyser.Analyse(text, s));
        pool.push_back(s);
    }
    for (const CoverageOptions& o : {CoverageOptions{2, 1, 0}, CoverageOptions{3, 2, 0}, CoverageOptions{1, 2, 500}}) {
        SCOPED_TRACE(o.depth);
        const CoverageResult r = qxvoice::SelectCoverage(pool, o);
        EXPECT_FALSE(r.chosen.empty());
        // At least one sentence must be left out; a pass that took the whole pool would reach full
        // coverage too.
        EXPECT_LT(r.chosen.size(), pool.size());
        ExpectHonestCoverage(pool, o, r);
        EXPECT_EQ(qxvoice::SelectCoverage(pool, o).chosen, r.chosen);
    }
}

TEST(CoveragePass, MinutesOfSpeech) {
    // 750 phones of 80 milliseconds are 60,000 milliseconds, one minute.
    EXPECT_DOUBLE_EQ(qxvoice::SpeechMinutes(750, 80), 1.0);
    EXPECT_DOUBLE_EQ(qxvoice::SpeechMinutes(0, 80), 0.0);
}

}  // namespace
