// The demo data's English letter-to-sound trees: the recording tool's phoneme names
// read as English codes, the alignment of letters to tree outputs, the tree learner,
// and trees learned from a sample of Debian's American word list, loaded by the
// engine and read with its English letter-to-sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "analysis/eng_lts.h"
#include "analysis/eng_lts_tables.h"
#include "analysis/lexicon.h"
#include "english_support.h"
#include "phone_text.h"
#include "runtime/db_directory.h"
#include "test_support.h"
#include "voice/english_lts_builder.h"
#include "voice/english_phonemes.h"
#include "voice/english_transcriber.h"
#include "voice/lts_alignment.h"
#include "voice/lts_learner.h"
#include "writer/english_trees.h"
#include "writer/file_util.h"

namespace {

using qxtest::PhoneBytes;

// Sampled by SampleList. Where the file is missing, the tests on learned trees fail in their
// set-up and do not pass unnoticed.
const char kWordList[] = "/usr/share/dict/american-english";

// Builds phone codes from readable names, so the tables below can be written as text; Names goes
// the other way for failure messages and comparisons.
std::vector<PhoneCode> Phones(const std::string& text) {
    const std::string bytes = PhoneBytes(text);
    return std::vector<PhoneCode>(bytes.begin(), bytes.end());
}

std::string Names(const std::vector<PhoneCode>& phones) {
    // Goes through a zero-terminated string, so a code of zero would cut the names short at that
    // place.
    const std::string bytes(phones.begin(), phones.end());
    return qxtest::PhoneNames(bytes.c_str());
}

// --- The phoneme table ---------------------------------------------------------------

TEST(EspeakEnglishPhonemes, TableIsSortedAndEveryRowConverts) {
    // Starts at 1 because each row is compared with the one before it. The comparison is strict,
    // so two rows of the same name fail as well as two in the wrong order.
    for (size_t k = 1; k < qxvoice::kEspeakEnglishPhonemeCount; ++k) {
        SCOPED_TRACE(qxvoice::kEspeakEnglishPhonemes[k].name);
        EXPECT_LT(std::strcmp(qxvoice::kEspeakEnglishPhonemes[k - 1].name, qxvoice::kEspeakEnglishPhonemes[k].name), 0);
    }
    for (size_t k = 0; k < qxvoice::kEspeakEnglishPhonemeCount; ++k) {
        const qxvoice::EspeakPhonemeRow& row = qxvoice::kEspeakEnglishPhonemes[k];
        SCOPED_TRACE(row.name);
        // Compares addresses: the lookup must return this very row of the table and not another
        // that merely reads the same.
        EXPECT_EQ(qxvoice::FindEspeakPhoneme(row.name), &row);
        std::vector<PhoneCode> plain, stressed;
        // The codes of a row are a zero-terminated byte string. The vector is built without the
        // terminator, which is no code.
        ASSERT_TRUE(qxvoice::EnglishCodesToPhones(std::vector<uint8_t>(row.unstressed, row.unstressed + std::strlen(
                                                      reinterpret_cast<const char*>(row.unstressed))), plain));
        ASSERT_TRUE(qxvoice::EnglishCodesToPhones(std::vector<uint8_t>(row.stressed, row.stressed + std::strlen(
                                                      reinterpret_cast<const char*>(row.stressed))), stressed));
        // A vowel row has exactly one stressed vowel in its stressed reading and none
        // in the other; a consonant row reads the same either way.
        const auto stressCount = [](const std::vector<PhoneCode>& p) {
            return std::count_if(p.begin(), p.end(), [](PhoneCode c) { return IsStressedVowel(c); });
        };
        EXPECT_EQ(stressCount(plain), 0);
        // A row whose two readings differ is taken to be a vowel. Stress may change which phones
        // it reads, but not how many.
        if (plain != stressed) {
            EXPECT_EQ(stressCount(stressed), 1);
            EXPECT_EQ(plain.size(), stressed.size());
        }
        // ";" is the one row allowed to read as nothing. An empty reading elsewhere would silently
        // lose a phoneme of the word.
        if (std::strcmp(row.name, ";") != 0) {
            EXPECT_FALSE(plain.empty());
        }
    }
    // Lookups of unknown and empty names give null, which is how a phoneme without a row is
    // noticed.
    EXPECT_EQ(qxvoice::FindEspeakPhoneme("Q"), nullptr);
    EXPECT_EQ(qxvoice::FindEspeakPhoneme(""), nullptr);
}

TEST(ReadEspeakPhonemes, ReadsNamesStressAndRefusals) {
    using R = qxvoice::TranscriptionResult;
    struct Case {
        const char* phonemes;
        R result;
        const char* phones;
        int stressMarks;
    };
    // 65 phonemes that read one phone each, which is too long for a word. It is kept in a variable
    // because the table below stores only its c_str() pointer.
    const std::string longWord = [] {
        std::string s;
        for (int k = 0; k < 65; ++k) s += "t ";
        return s;
    }();
    // Marks count even when no vowel follows, so "' ," is empty with 2 marks. Reading stops at a
    // pause: in the row with "_" only the first mark is counted and the one after it is not. Names
    // may stand together, as in "f 'aI3", where the diphthong gives A1 . IH0 and the "3" gives AX0
    // R.
    const Case cases[] = {
        {"h @ l 'oU", R::kOk, "HH AX0 L OH1 W", 1},
        {"w 'O: t# 3", R::kOk, "W OH1 T AX0 R", 1},             // the flap reads T, "er" AX0 R
        {"s 'V f 3 r- I N", R::kOk, "S AH1 F AX0 R IH0 N", 1},  // one R, not two; ng reads N
        {"k 'A@ r i", R::kOk, "K A1 R I0", 1},
        {"m aI ; '0 p I k", R::kOk, "M A0 . IH0 A1 P IH0 K", 1},  // the hiatus mark writes nothing
        {"'s a", R::kOk, "S EH1", 1},                            // the mark waits for the vowel
        {",E n 'aI", R::kOk, "E0 N A1 . IH0", 2},                 // secondary stress reads unstressed
        {"f 'aI3", R::kOk, "F A1 . IH0 AX0 R", 1},
        {"b 'V ? n-", R::kOk, "B AH1 T AX0 N", 1},
        {"  b   'i:  ", R::kOk, "B I1", 1},
        {"b ,i: b ,i: k j 'u:", R::kOk, "B I0 B I0 K J U1", 3},
        {"r ,oU m @ n _  s 'E v", R::kPause, "", 1},
        {"l @ _|", R::kPause, "", 0},
        {"k 'Q", R::kUnknownPhoneme, "", 1},
        {"", R::kEmpty, "", 0},
        {";", R::kEmpty, "", 0},
        {"' ,", R::kEmpty, "", 2},
        {longWord.c_str(), R::kTooLong, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phonemes);
        qxvoice::EnglishTranscription t;
        EXPECT_EQ(qxvoice::ReadEspeakPhonemes(c.phonemes, t), c.result);
        EXPECT_EQ(t.stressMarks, c.stressMarks);
        // The result holds the same word twice, as English codes and as phones, and the two must
        // agree: converting the codes again has to give the phones. For refused input neither is
        // looked at.
        if (c.result == R::kOk) {
            EXPECT_EQ(Names(t.phones), c.phones);
            std::vector<PhoneCode> again;
            ASSERT_TRUE(qxvoice::EnglishCodesToPhones(t.english, again));
            EXPECT_EQ(again, t.phones);
        }
        if (c.result == R::kUnknownPhoneme) {
            EXPECT_EQ(t.unknown, "Q");
        }
    }
    std::vector<PhoneCode> phones;
    // Valid codes before it do not help: one code that cannot be converted by itself makes the
    // whole conversion fail.
    EXPECT_FALSE(qxvoice::EnglishCodesToPhones({2, kEnglishNasalCode}, phones));  // depends on its neighbour
    EXPECT_FALSE(qxvoice::EnglishCodesToPhones({86}, phones));
}

TEST(VowelLetterGroups, CountsRunsOfVowelLetters) {
    // Adjacent vowel letters count once, so the "ueue" of "queue" is one group. Y counts as a
    // vowel letter, which gives "rhythm" its one group, and so do capitals: "Aorta" has "Ao" and
    // "a".
    const struct {
        const char* word;
        int groups;
    } cases[] = {{"bbq", 0}, {"abc", 1}, {"queue", 1}, {"rhythm", 1}, {"Aorta", 2}, {"", 0}, {"banana", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(qxvoice::VowelLetterGroups(c.word), c.groups);
    }
}

// --- Alignment ----------------------------------------------------------------------

TEST(LtsChoices, OneChoicePerReadingWithTheSmallestCode) {
    // The choices are the readings the aligner may give a letter. Several output codes can read
    // alike; keeping one of them makes the code for a reading unique.
    const std::vector<qxvoice::LtsChoice> choices = qxvoice::MakeLtsChoices();
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices[0].code, kEngLtsSilent);
    EXPECT_TRUE(choices[0].phones.empty());
    for (size_t a = 0; a < choices.size(); ++a) {
        // Compares all pairs, as two choices of equal phones would make the code for a letter
        // ambiguous.
        for (size_t b = a + 1; b < choices.size(); ++b) EXPECT_NE(choices[a].phones, choices[b].phones);
        if (a > 0) {
            EXPECT_LT(choices[a - 1].code, choices[a].code);
        }
        int16_t smallest = 0;
        // The reverse lookup from phones to a code must land on the same code, or the tree file
        // and the alignment would disagree on a reading.
        ASSERT_TRUE(qxdata::EnglishOutputCode(choices[a].phones, smallest));
        EXPECT_EQ(smallest, choices[a].code);
    }
    // Gives -1 when no choice has these phones, which is no output code, so a missing reading
    // fails the comparison.
    const auto codeOf = [&](const char* phones) -> int {
        for (const qxvoice::LtsChoice& c : choices)
            if (c.phones == Phones(phones)) return c.code;
        return -1;
    };
    EXPECT_EQ(codeOf("A0"), 2);  // not 4, which reads the same
    EXPECT_EQ(codeOf("K S"), 58);
    EXPECT_EQ(codeOf("J U1"), 108);
    EXPECT_EQ(codeOf("AX0 L"), 15);
    EXPECT_EQ(codeOf("W AH1"), 100);
    // The nasalising output has no phones of its own and is no choice.
    for (const qxvoice::LtsChoice& c : choices) EXPECT_NE(c.code, 63);
}

TEST(LtsAligner, EveryLetterReadsAPieceOfThePhones) {
    // A few words with plain readings teach the letters; the tests then look at how
    // the letters of other words share their phones.
    const std::vector<qxvoice::AlignmentWord> training = {
        {"BOX", Phones("B A1 K S")},     {"FOX", Phones("F A1 K S")},   {"TAXI", Phones("T EH1 K S I0")},
        {"BAT", Phones("B EH1 T")},      {"CAT", Phones("K EH1 T")},    {"TOP", Phones("T A1 P")},
        {"BOAT", Phones("B OH1 W T")},   {"COAT", Phones("K OH1 W T")}, {"BIT", Phones("B I1 T")},
        {"FIT", Phones("F I1 T")},       {"TAB", Phones("T EH1 B")},    {"COP", Phones("K A1 P")},
        {"BOTTLE", Phones("B A1 T AX0 L")}, {"GO", Phones("G OH1 W")},    {"NO", Phones("N OH1 W")},
        {"BONE", Phones("B OH1 W N")},   {"TONE", Phones("T OH1 W N")}, {"LOT", Phones("L A1 T")},
    };
    // The aligner has to be trained before it is used: Align shares out the phones by what the
    // training showed for each letter.
    qxvoice::LtsAligner aligner;
    aligner.Train(training, 6);
    struct Case {
        const char* letters;
        const char* phones;
        bool aligned;
        std::vector<const char*> readings;  // per letter; "" silent
    };
    // TOTTLE and BOT are not among the training words; the others with letters show known words
    // and a failure. TOTTLE has six letters for five phones, so the second T of the pair reads the
    // phone and the first is silent, and L takes AX0 L together. No letters with no phones is a
    // valid, empty alignment; no letters with a phone left over is not.
    const Case cases[] = {
        {"BOX", "B A1 K S", true, {"B", "A1", "K S"}},
        {"COAT", "K OH1 W T", true, {"K", "OH1 W", "", "T"}},
        {"TOTTLE", "T A1 T AX0 L", true, {"T", "A1", "", "T", "AX0 L", ""}},
        {"BOT", "", true, {"", "", ""}},                  // every letter silent
        {"X", "B A1 K S T", false, {}},                   // five phones are more than one letter reads
        {"", "B", false, {}},
        {"", "", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letters);
        std::vector<int16_t> codes;
        // Starts above the allowed range, so an Align that left the score unset would fail the
        // check for at most 0.
        double score = 1.0;
        ASSERT_EQ(aligner.Align({c.letters, Phones(c.phones)}, codes, &score), c.aligned);
        if (!c.aligned) continue;
        EXPECT_LE(score, 0.0);
        // One code per letter, silent letters included. The trees are learned letter by letter and
        // rely on this match of positions.
        ASSERT_EQ(codes.size(), std::strlen(c.letters));
        // The readings are joined in letter order and must give back the whole phone string:
        // nothing lost, doubled or reordered.
        std::vector<PhoneCode> joined, reading;
        for (size_t i = 0; i < codes.size(); ++i) {
            ASSERT_TRUE(qxdata::EnglishOutputPhones(codes[i], reading));
            EXPECT_EQ(Names(reading), c.readings[i]) << "letter " << i;
            joined.insert(joined.end(), reading.begin(), reading.end());
        }
        EXPECT_EQ(Names(joined), c.phones);
    }
    // The readings of the training have become likely.
    const std::vector<qxvoice::LtsChoice>& choices = aligner.choices();
    // Returns the number of choices when the phones are not found, an index one past the last.
    const auto index = [&](const char* phones) {
        for (size_t k = 0; k < choices.size(); ++k)
            if (choices[k].phones == Phones(phones)) return k;
        return choices.size();
    };
    // In the training words X stands for K S in BOX, FOX and TAXI and for nothing else. A1 follows
    // B in BOX and BOTTLE, yet must not be credited to the B.
    EXPECT_GT(aligner.Probability('X', index("K S")), 0.9);
    EXPECT_GT(aligner.Probability('B', index("B")), 0.9);
    EXPECT_LT(aligner.Probability('B', index("A1")), 0.01);
}

// --- The learner ----------------------------------------------------------------------

// Leaf row a walk reaches, to count the samples of each leaf.
size_t LeafRow(const qxdata::TreeDesc& tree, const int16_t* features) {
    // Node 0 is the root. A tree without nodes is a single leaf, so the walk begins at leaf row 0
    // and the loop is skipped.
    int16_t child = tree.nodes.empty() ? qxdata::TreeLeaf(0) : 0;
    while (child >= 0) {
        const qxdata::TreeNodeDesc& n = tree.nodes[static_cast<size_t>(child)];
        // A question asks whether the feature's value is in a set: a member goes to the yes child,
        // any other value to the no child.
        const bool in = std::find(n.values.begin(), n.values.end(), features[n.feature]) != n.values.end();
        child = in ? n.yes : n.no;
    }
    // Leaves are stored as negative children: -1 is row 0, -2 is row 1, and so on. That leaves 0
    // and above for nodes.
    return static_cast<size_t>(-(child + 1));
}

// Three features of values 0-5 each; the class depends on two of them.
qxvoice::ClassSamples GridSamples(bool shuffled) {
    std::vector<std::vector<int16_t>> rows;
    for (int16_t a = 0; a < 6; ++a)
        for (int16_t b = 0; b < 6; ++b)
            for (int16_t c = 0; c < 6; ++c) rows.push_back({a, b, c});
    // The fixed seed gives the same shuffled order on each run, so a failure can be repeated.
    if (shuffled) std::shuffle(rows.begin(), rows.end(), std::mt19937(7));
    qxvoice::ClassSamples samples(3);
    for (const std::vector<int16_t>& r : rows) {
        // An odd first feature gives 10 whatever the others are; otherwise a third feature of 2
        // gives 20 and the rest 30. So (3, 0, 2) is 10, (2, 0, 2) is 20 and (2, 0, 1) is 30. The
        // second feature has no influence.
        const int16_t label = (r[0] == 1 || r[0] == 3 || r[0] == 5) ? 10 : r[2] == 2 ? 20 : 30;
        samples.Add(r.data(), label);
    }
    return samples;
}

TEST(LearnClassTree, LearnsAFunctionOfTheFeatures) {
    // All 216 combinations occur once and without contradiction, so a tree with no limit in its
    // way can be right on each of them.
    const qxvoice::ClassSamples samples = GridSamples(false);
    qxvoice::ClassTreeStats stats;
    const qxdata::TreeDesc tree = qxvoice::LearnClassTree(samples, {}, 1, &stats);
    std::string problem;
    // The tree has to be well formed before it is walked; a bad child index would send the
    // evaluation outside the tree.
    ASSERT_TRUE(qxdata::CheckTree(tree, &problem)) << problem;
    for (size_t i = 0; i < samples.size(); ++i) {
        const int16_t f[3] = {samples.feature(i, 0), samples.feature(i, 1), samples.feature(i, 2)};
        EXPECT_EQ(qxvoice::EvalTreeDesc(tree, f), samples.label(i));
    }
    // One set question on the first feature, one on the third: the odd values form
    // one set instead of a chain of single values.
    EXPECT_EQ(stats.nodes, 2);
    // Depth counts the questions on the longest path: an even first feature leads to the second
    // question, an odd one is settled after the first.
    EXPECT_EQ(stats.depth, 2);
    ASSERT_EQ(tree.nodes.size(), 2u);
    EXPECT_EQ(tree.nodes[0].feature, 0);
    EXPECT_EQ(tree.nodes[1].feature, 2);
    // Feature 1 never matters.
    for (const qxdata::TreeNodeDesc& n : tree.nodes) EXPECT_NE(n.feature, 1);
}

TEST(LearnClassTree, SameSamplesInAnyOrderGiveTheSameTree) {
    // Compared as serialised bytes, so that the numbering of nodes and leaves must match too and
    // not just the answers. Rebuilding the tree file byte for byte depends on this.
    const qxdata::TreeDesc a = qxvoice::LearnClassTree(GridSamples(false), {}, 1);
    const qxdata::TreeDesc b = qxvoice::LearnClassTree(GridSamples(true), {}, 1);
    EXPECT_EQ(qxdata::SerializeTree(a), qxdata::SerializeTree(b));
}

TEST(LearnClassTree, KeepsToMinimumLeafDepthAndNodeLimits) {
    // Ten classes by two features, so that an unlimited tree needs nine questions.
    qxvoice::ClassSamples samples(2);
    for (int16_t a = 0; a < 20; ++a)
        for (int16_t b = 0; b < 20; ++b) {
            const int16_t f[2] = {a, b};
            // Twenty values of the first feature fall into five bands of four, and the second
            // feature adds 5 from 10 upwards: (7, 12) gives 1 + 5 = 6. Each class has 4 * 10 = 40
            // of the 400 samples.
            samples.Add(f, static_cast<int16_t>(a / 4 + (b >= 10 ? 5 : 0)));
        }
    struct Case {
        int minLeaf, maxDepth, maxNodes;
    };
    // The first row sets no limit that matters, and the others tighten one each: the samples per
    // leaf, the depth, the nodes. A depth of 0 allows no question, so that tree is one leaf.
    const Case cases[] = {{1, 40, 32767}, {9, 40, 32767}, {1, 2, 32767}, {1, 40, 3}, {1, 0, 32767}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minLeaf << " " << c.maxDepth << " " << c.maxNodes);
        qxvoice::ClassTreeOptions options;
        options.minLeaf = c.minLeaf;
        options.maxDepth = c.maxDepth;
        options.maxNodes = c.maxNodes;
        qxvoice::ClassTreeStats stats;
        const qxdata::TreeDesc tree = qxvoice::LearnClassTree(samples, options, 1, &stats);
        ASSERT_TRUE(qxdata::CheckTree(tree));
        EXPECT_LE(stats.depth, c.maxDepth);
        EXPECT_LE(stats.nodes, c.maxNodes);
        // The flag reports the node limit alone; a tree cut short by its depth or leaf size must
        // not set it.
        EXPECT_EQ(stats.nodeLimitReached, c.maxNodes == 3);
        // Sends all samples down the tree again and counts where they arrive, so the minimum is
        // checked on real leaf contents and not on the learner's own figures.
        std::vector<int> perLeaf(tree.leaves.size(), 0);
        for (size_t i = 0; i < samples.size(); ++i) {
            const int16_t f[2] = {samples.feature(i, 0), samples.feature(i, 1)};
            ++perLeaf[LeafRow(tree, f)];
        }
        // With a minimum of 1 this still says something: no leaf may be left without a sample.
        for (int n : perLeaf) EXPECT_GE(n, c.minLeaf);
        if (c.maxDepth == 40 && c.minLeaf == 1 && c.maxNodes > 3) {
            size_t right = 0;
            for (size_t i = 0; i < samples.size(); ++i) {
                const int16_t f[2] = {samples.feature(i, 0), samples.feature(i, 1)};
                // The comparison adds 1 for a match and 0 otherwise.
                right += qxvoice::EvalTreeDesc(tree, f) == samples.label(i);
            }
            EXPECT_EQ(right, samples.size());  // unlimited, it learns every sample
        }
    }
}

TEST(LearnClassTree, LeavesHoldTheMostFrequentClass) {
    // All samples share this one feature value, so no question can separate them and the tree has
    // to be a single leaf.
    const int16_t f[1] = {4};
    struct Case {
        std::vector<int16_t> labels;
        int16_t leaf;
    };
    // A tie must not depend on the order of the samples, so the lower label wins: 7, 3, 3, 7 gives
    // 3. With no samples the leaf takes the last argument of LearnClassTree, here 1.
    const Case cases[] = {
        {{7, 3, 7}, 7},
        {{7, 3, 3, 7}, 3},  // equal counts: the lower label
        {{}, 1},            // no samples: the label for none
    };
    for (const Case& c : cases) {
        qxvoice::ClassSamples samples(1);
        for (int16_t l : c.labels) samples.Add(f, l);
        const qxdata::TreeDesc tree = qxvoice::LearnClassTree(samples, {}, 1);
        EXPECT_TRUE(tree.nodes.empty());
        ASSERT_EQ(tree.leaves.size(), 1u);
        EXPECT_EQ(tree.leaves[0], std::vector<int16_t>{c.leaf});
    }
}

// --- Working letters, reading and the tree file ------------------------------------------

TEST(EnglishWorkingLetters, AsTheEngineReadsTheWord) {
    // 64 letters is the longest word that is read; one more gives an empty result, the same as an
    // empty word.
    const std::string b64(64, 'b');
    const std::string b65(65, 'b');
    // The letters come out in capitals. "mc" grows to "MAC" in "mcmanor" and "McDonald", so the
    // result can be longer than the word; "mc", "mcq" and "mcy" keep their spelling.
    const struct {
        std::string word;
        std::string letters;
    } cases[] = {
        {"mcmanor", "MACMANOR"}, {"McDonald", "MACDONALD"}, {"mc", "MC"}, {"mcq", "MCQ"}, {"mcy", "MCY"},
        {"box", "BOX"},          {b64, std::string(64, 'B')}, {b65, ""},  {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(qxvoice::EnglishWorkingLetters(c.word), c.letters);
    }
}

TEST(EnglishTreeSetFile, RefusesTreesTheEngineCannotRead) {
    // The smallest valid set: trees without questions, each with one silent leaf. The cases below
    // start from it, so a refusal comes from their one change.
    std::vector<qxdata::TreeDesc> trees(qxdata::kEnglishTreeCount);
    for (qxdata::TreeDesc& t : trees) t.leaves.push_back({kEngLtsSilent});
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(qxdata::EnglishTreeSetFile(trees, file, &error)) << error;
    // For a valid set the file is the plain serialised form; the function adds checks and no bytes
    // of its own.
    EXPECT_EQ(file, qxdata::SerializeTreeSet(trees));

    struct Case {
        const char* what;
        void (*change)(std::vector<qxdata::TreeDesc>&);
        const char* message;
    };
    // The messages show the order of the trees: index 3 is D, 4 is E, and 26, the last, is the
    // default tree. An output code must also exist and have phones of its own or be the silent
    // one, so 0, 113 and the nasalising 63 are refused.
    const Case cases[] = {
        {"26 trees", [](std::vector<qxdata::TreeDesc>& t) { t.pop_back(); }, "27 trees"},
        {"leaf 0", [](std::vector<qxdata::TreeDesc>& t) { t[3].leaves[0] = {0}; }, "tree of D"},
        {"leaf 113", [](std::vector<qxdata::TreeDesc>& t) { t[26].leaves[0] = {113}; }, "default tree"},
        {"nasal leaf", [](std::vector<qxdata::TreeDesc>& t) { t[0].leaves[0] = {63}; }, "no output code"},
        {"feature 10",
         [](std::vector<qxdata::TreeDesc>& t) {
             // The question's second leaf row is added as well, so the feature number 10 is the
             // only thing wrong with this tree.
             t[1].nodes.push_back(qxdata::SetNode(10, {1}, qxdata::TreeLeaf(0), qxdata::TreeLeaf(1)));
             t[1].leaves.push_back({kEngLtsSilent});
         },
         "feature"},
        {"wide leaves",
         [](std::vector<qxdata::TreeDesc>& t) {
             t[2].leafWidth = 2;
             t[2].leaves[0] = {1, 1};
         },
         "more than one value"},
        {"missing leaf row",
         [](std::vector<qxdata::TreeDesc>& t) {
             // The question leads to leaf row 1, but the tree has only row 0, so a word that
             // answers no would read past the leaves.
             t[4].nodes.push_back(qxdata::SetNode(3, {1}, qxdata::TreeLeaf(0), qxdata::TreeLeaf(1)));
         },
         "tree of E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Works on a copy, so that the damage of one case does not carry over into the next.
        std::vector<qxdata::TreeDesc> changed = trees;
        c.change(changed);
        EXPECT_FALSE(qxdata::EnglishTreeSetFile(changed, file, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// --- Trees learned from the word list ------------------------------------------------------

// Every 200th item of the list, and words for the readings looked at below.
std::vector<std::string> SampleList() {
    // "Box" comes after "box" on purpose: it has to be the one dropped as a repeat. The words with
    // an apostrophe and an accent are there to be refused.
    std::vector<std::string> list = {"box", "phone", "knight", "thought", "McDonald", "bed", "water", "singing",
                                     "bbq", "xvii", "dog's", "café", "rhythm", "Box"};
    std::vector<std::string> lines;
    // An unreadable list gives an empty result, without the fixed words, so the size check in the
    // set-up catches it.
    if (!qxdata::ReadTextLines(kWordList, lines)) return {};
    // Takes fixed positions from the first line on, so calling it again gives the same words; a
    // list of 100000 lines adds 500. The test of equal bytes relies on that.
    for (size_t n = 0; n < lines.size(); n += 200) list.push_back(lines[n]);
    return list;
}

// The learned trees as the engine's common-data load reads them: the dictionary
// folder of the pronunciation test data with the learned tree file.
class LearnedTreeData {
public:
    // Clears what earlier tests left in the engine's global state, then replaces the tree file
    // alone, so the other dictionary files are those of the test data.
    explicit LearnedTreeData(const std::vector<uint8_t>& treeFile) {
        qxtest::UnloadAll();
        qxtest::FileSet files = qxtest::PronunciationTaggerFiles();
        files["data-common/dict-xlu/atmt.eng.tree3"] = treeFile;
        // The load is tried only if the files were written. A constructor cannot return a failure,
        // so callers must ask loaded() before using the engine.
        loaded_ = qxtest::MountFiles(dir_, files) &&
                  LoadTextAnalDB((dir_.path() + "data-common/dict-xlu").c_str()) == kDicOk;
    }
    // Undoes the load before the folder goes: dir_ is a member and is destroyed only after this
    // body has run.
    ~LearnedTreeData() {
        FreeTextAnalDB();
        ClearDbDirectory();
    }
    bool loaded() const { return loaded_; }

private:
    qxtest::TempDir dir_;
    bool loaded_ = false;
};

// An empty set gives 0 and not a division by zero, for instance when no word was held out.
double Share(size_t part, size_t whole) { return whole ? static_cast<double>(part) / static_cast<double>(whole) : 0.0; }

// Transcribing and learning are done once for the whole suite, and the tests share the results
// through the static members. They must only read them, or the outcome would depend on the order
// of the tests.
class LearnedEnglishTrees : public testing::Test {
protected:
    // A failed ASSERT only leaves this function, and the tests may still run. built_ is therefore
    // set as the last step, and the tests check it first.
    static void SetUpTestSuite() {
        const std::vector<std::string> list = SampleList();
        ASSERT_GT(list.size(), 400u) << "Debian's wamerican list is needed: " << kWordList;
        std::string error;
        ASSERT_TRUE(qxvoice::TranscribeEnglishList(list, options_, words_, stats_, &error)) << error;
        // Needs the words from the step above. Besides the trees, it leaves in words_ an output
        // code per letter and the held-out marks that the tests below read.
        qxvoice::LearnEnglishTrees(words_, options_, trees_, stats_);
        ASSERT_TRUE(qxdata::EnglishTreeSetFile(trees_, file_, &error)) << error;
        built_ = true;
    }
    static qxvoice::EnglishLtsOptions options_;
    static bool built_;
    static std::vector<qxdata::TreeDesc> trees_;
    static std::vector<uint8_t> file_;
    static qxvoice::EnglishLtsStats stats_;
    static std::vector<qxvoice::EnglishLtsWord> words_;
};
qxvoice::EnglishLtsOptions LearnedEnglishTrees::options_;
bool LearnedEnglishTrees::built_ = false;
std::vector<qxdata::TreeDesc> LearnedEnglishTrees::trees_;
std::vector<uint8_t> LearnedEnglishTrees::file_;
qxvoice::EnglishLtsStats LearnedEnglishTrees::stats_;
std::vector<qxvoice::EnglishLtsWord> LearnedEnglishTrees::words_;

TEST_F(LearnedEnglishTrees, ListIsFilteredAndTranscribed) {
    ASSERT_TRUE(built_);
    // Lower bounds only, because the sampled part of the list can add more words of these sorts to
    // the ones named in SampleList.
    EXPECT_GE(stats_.notLetters, 2u);  // dog's, café
    EXPECT_GE(stats_.repeats, 1u);     // Box after box
    EXPECT_GE(stats_.letterNames, 1u);  // bbq
    EXPECT_GE(stats_.pause, 1u);        // xvii, read as "roman seventeen"
    EXPECT_EQ(stats_.unknownPhoneme, 0u) << "a phoneme without a row: " <<
        (stats_.unknownPhonemes.empty() ? "" : stats_.unknownPhonemes.begin()->first);
    // Each kept word is in exactly one of the two sets. The held-out tenth is rounded down: 437
    // words would give 43.
    EXPECT_EQ(stats_.trainingWords + stats_.heldOutWords, words_.size());
    EXPECT_EQ(stats_.heldOutWords, words_.size() / 10);
    // Searches by the stored spelling, which is lower case, so "Box" must not be found although
    // "box" is.
    const auto find = [&](const std::string& w) -> const qxvoice::EnglishLtsWord* {
        for (const qxvoice::EnglishLtsWord& x : words_)
            if (x.word == w) return &x;
        return nullptr;
    };
    for (const char* refused : {"bbq", "xvii", "dog's", "café", "Box"}) EXPECT_EQ(find(refused), nullptr) << refused;
    struct Case {
        const char* word;
        const char* letters;
        const char* phones;
    };
    const Case cases[] = {
        {"box", "BOX", "B A1 K S"},
        {"phone", "PHONE", "F OH1 W N"},
        {"mcdonald", "MACDONALD", "M AX0 K D A1 N AX0 L D"},
        {"water", "WATER", "W OH1 T AX0 R"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const qxvoice::EnglishLtsWord* w = find(c.word);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->letters, c.letters);
        EXPECT_EQ(Names(w->phones), c.phones);
        // Outputs go with the working letters and not with the spelling: "mcdonald" has 8 letters,
        // but MACDONALD has 9 and so 9 outputs.
        EXPECT_EQ(w->outputs.size(), w->letters.size());
    }
    // The X of box reads both of its phones, the H of phone nothing.
    std::vector<PhoneCode> reading;
    ASSERT_TRUE(qxdata::EnglishOutputPhones(find("box")->outputs[2], reading));
    EXPECT_EQ(Names(reading), "K S");
    ASSERT_TRUE(qxdata::EnglishOutputPhones(find("phone")->outputs[1], reading));
    EXPECT_TRUE(reading.empty());
}

TEST_F(LearnedEnglishTrees, EngineReadsTheTrainingWordsAsTranscribed) {
    ASSERT_TRUE(built_);
    // Mounts the learned file for the length of this test; the destructor frees the engine's data
    // again, also when an assertion ends the test early.
    LearnedTreeData data(file_);
    ASSERT_TRUE(data.loaded());
    // Index 0 counts the training words, index 1 the held-out ones.
    size_t words[2] = {0, 0}, right[2] = {0, 0};
    for (const qxvoice::EnglishLtsWord& w : words_) {
        SCOPED_TRACE(w.word);
        char phones[kPhoneStringFieldSize];
        const int read = EngWordToPhones(phones, w.word.c_str(), kMarkerL);
        // The buffer is used only when the engine read the word. An unread word becomes an empty
        // string, which matches the empty result of the builder's own reading.
        const std::string engine = read ? std::string(phones) : std::string();
        // The builder's own reading, on which its figures rest, is the engine's.
        std::vector<PhoneCode> own;
        const bool ownRead = qxvoice::ReadEnglishWord(trees_, w.word, own);
        EXPECT_EQ(ownRead, read == 1);
        EXPECT_EQ(std::string(own.begin(), own.end()), engine);
        const size_t set = w.heldOut ? 1 : 0;
        ++words[set];
        // A word counts as right only if its whole phone string matches; the letter figures
        // printed below are the milder measure.
        if (engine == std::string(w.phones.begin(), w.phones.end())) ++right[set];
    }
    const double training = Share(right[0], words[0]);
    const double heldOut = Share(right[1], words[1]);
    const auto letters = [](const qxvoice::LtsAccuracy& a) { return 100.0 * Share(a.lettersRight, a.letters); };
    std::printf("English trees learned from %zu words: the engine reads %.1f%% of them as transcribed (letters "
                "%.1f%%), %.1f%% of %zu held-out words (letters %.1f%%)\n",
                words[0], 100.0 * training, letters(stats_.training), 100.0 * heldOut, words[1],
                letters(stats_.heldOut));
    // Exact equality: the statistics were worked out without the engine and must give the very
    // numbers counted through it.
    EXPECT_EQ(right[0], stats_.training.wordsRight);
    EXPECT_EQ(right[1], stats_.heldOut.wordsRight);
    EXPECT_GE(training, 0.9);
    // Whole-number arithmetic: of 1000 letters at least 970 must be right. Multiplying before
    // dividing keeps the bound from being rounded to 0.
    EXPECT_GE(stats_.training.lettersRight, stats_.training.letters * 97 / 100);
    // A few hundred words teach little: the held-out words are read only in part, but
    // most of their letters are right.
    EXPECT_GE(stats_.heldOut.lettersRight, stats_.heldOut.letters * 6 / 10);
}

// The same words and options give the same file, transcription included.
TEST_F(LearnedEnglishTrees, SameListGivesTheSameBytes) {
    ASSERT_TRUE(built_);
    std::vector<uint8_t> again;
    qxvoice::EnglishLtsStats stats;
    std::string error;
    // Goes from the list to the file in one call, while the set-up took the steps one by one, so
    // this also shows that both ways give the same result.
    ASSERT_TRUE(qxvoice::BuildEnglishTreeFile(SampleList(), options_, again, stats, &error)) << error;
    EXPECT_EQ(again, file_);
}

// A word's transcription depends on the word alone, not on those before it.
TEST(TranscribeEnglishWords, EachWordOnItsOwn) {
    // "read" and "lead" have two pronunciations each, and "the" and "a" can change with the words
    // around them, so any influence of a neighbour would show. The empty word checks that it still
    // gets a place in the result.
    const std::vector<std::string> words = {"hello", "water", "xvii", "read", "lead", "the", "bbq", "a", ""};
    std::vector<std::string> forward, backward;
    std::string error;
    ASSERT_TRUE(qxvoice::TranscribeEnglishWords(words, forward, qxvoice::kEnglishTranscriberVoice, &error)) << error;
    // One result per word, in order. Callers match words and transcriptions by position, so a
    // skipped word would shift the ones after it.
    ASSERT_EQ(forward.size(), words.size());
    EXPECT_EQ(forward[0], "h @ l 'oU");
    EXPECT_NE(forward[2].find(qxvoice::kEspeakPause), std::string::npos);  // more than one word
    const std::vector<std::string> reversed(words.rbegin(), words.rend());
    ASSERT_TRUE(qxvoice::TranscribeEnglishWords(reversed, backward, qxvoice::kEnglishTranscriberVoice, &error));
    // Turned back into the first order, so that equal positions mean the same word again.
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, forward);
    std::vector<std::string> none;
    // An empty list is no error and gives an empty result.
    ASSERT_TRUE(qxvoice::TranscribeEnglishWords({}, none, qxvoice::kEnglishTranscriberVoice, &error));
    EXPECT_TRUE(none.empty());
}

TEST(TranscribeEnglishWords, RefusesAVoiceTheToolLacks) {
    // Filled beforehand to show that a failure clears it, so old transcriptions cannot be taken
    // for the result of this call.
    std::vector<std::string> phonemes = {"left over"};
    std::string error;
    EXPECT_FALSE(qxvoice::TranscribeEnglishWords({"hello"}, phonemes, "no-such-voice", &error));
    EXPECT_NE(error.find("no-such-voice"), std::string::npos) << error;
    EXPECT_TRUE(phonemes.empty());
}

}  // namespace
