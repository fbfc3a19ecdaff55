// Syllables, boundary types, break-tree insertions, pause and break markup, the
// continuation of a cut sentence and the phrase cut.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "backend/decision_tree.h"
#include "backend/phrase_breaks.h"
#include "backend/prosody_files.h"
#include "engine/records.h"
#include "runtime/memory.h"
#include "runtime/text.h"
#include "tpp/tpp_record.h"
#include "writer/tree_writer.h"

#include "phone_text.h"

namespace {

using qxtest::FillWordPhones;
using qxtest::PhoneBytes;

using qxdata::TreeDesc;
using qxdata::TreeLeaf;


// n phones without markers: one syllable.
std::string PhoneRun(int n) {
    // The separator goes in front of every phone, so the text starts with a space: PhoneRun(3)
    // gives " T A0 T". Phones with an even index are the consonant T and the others are the vowel
    // A0. No marker is inserted, so n is also the word's phone count.
    std::string text;
    for (int i = 0; i < n; ++i) text += i % 2 ? " A0" : " T";
    return text;
}


// Syllables of a word as text: phone counts, roles, stress, shape and position.
struct Syl {
    // Roles are 1 for a consonant before any vowel of the syllable, 2 for a vowel and 3 for a
    // consonant after one, so M O1 R reads "123" and the vowelless S T reads "11".
    int phoneCount;
    const char* roles;  // one digit per phone
    int stress;
    // Shape adds 1 when the syllable does not begin with a vowel and 2 when it does not end with
    // one: A0 is 0, K A1 is 1, E1 S is 2, M O1 R is 3. An empty syllable gets 3.
    int shape;
    // Position is 1 for the first syllable, 2 for one in the middle and 3 for the last. A word's
    // single syllable counts as first, so it gets 1 and not 3.
    int position;
};

TEST(MakeSyllables, CutAtMarkersWithRolesStressShapeAndPosition) {
    struct Case {
        const char* phones;
        std::vector<Syl> syllables;
    };
    const Case cases[] = {
        {"K A1 . S A0", {{2, "12", 1, 1, 1}, {2, "12", 0, 1, 3}}},
        {"A0 . M O1 R", {{1, "2", 0, 0, 1}, {3, "123", 1, 3, 3}}},
        {"P A0 . T A1 . T A0", {{2, "12", 0, 1, 1}, {2, "12", 1, 1, 2}, {2, "12", 0, 1, 3}}},
        {"E1 S", {{2, "23", 1, 2, 1}}},
        {"S T", {{2, "11", 0, 3, 1}}},
        // The last vowel of a syllable gives its stress.
        {"A1 I0", {{2, "22", 0, 0, 1}}},
        {"A0 I1", {{2, "22", 1, 0, 1}}},
        {"A0 S I1", {{3, "232", 1, 0, 1}}},
        // Every marker kind cuts.
        {"M A1 + R A0", {{2, "12", 1, 1, 1}, {2, "12", 0, 1, 3}}},
        {"M A1 # R A0", {{2, "12", 1, 1, 1}, {2, "12", 0, 1, 3}}},
        {"M A1 ~ R A0", {{2, "12", 1, 1, 1}, {2, "12", 0, 1, 3}}},
        // A marker at the string's end or before any phone opens no syllable.
        {"M A1 R #", {{3, "123", 1, 3, 1}}},
        {"# M A1", {{2, "12", 1, 1, 1}}},
        {"M A1 . . R A0", {{2, "12", 1, 1, 1}, {2, "12", 0, 1, 3}}},
        // Markers after the last cut leave an empty last syllable.
        {"M A1 . #", {{2, "12", 1, 1, 1}, {0, "", 0, 3, 3}}},
        {"#", {{0, "", 0, 3, 1}}},
        {"", {{0, "", 0, 3, 1}}},
        // A byte that is no phone and no word marker ends the string, as for the
        // word's copied phones.
        {"M A1 @70 . R A0", {{2, "12", 1, 1, 1}}},
        {"M A1 . R @60 A0", {{2, "12", 1, 1, 1}, {1, "1", 0, 3, 3}}},
        {"T @56 A1", {{3, "112", 1, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phones);
        auto s = std::make_unique<SentenceRecord>();
        const std::string bytes = PhoneBytes(c.phones);
        s->wordCount = 1;
        FillWordPhones(s->words[0], bytes);
        ASSERT_EQ(Make_Syllables(s.get()), 1);
        const SentenceWord& w = s->words[0];
        // This is an assertion that stops the case, because the loop below indexes the word's
        // syllables by the expected count.
        ASSERT_EQ(static_cast<size_t>(w.syllableCount), c.syllables.size());
        EXPECT_EQ(s->syllableTotal, static_cast<int>(c.syllables.size()));
        EXPECT_EQ(w.firstSyllable, &s->syllables[0]);
        // Running number of phones in the syllables checked so far. It gives the offset at which
        // the next syllable must begin in the word's phone and role tables.
        int phones = 0;
        for (size_t j = 0; j < c.syllables.size(); ++j) {
            SCOPED_TRACE(j);
            const SyllableRecord& syl = w.firstSyllable[j];
            const Syl& want = c.syllables[j];
            EXPECT_EQ(syl.phoneCount, want.phoneCount);
            // Syllables point into the word's own tables instead of holding copies, and they
            // follow one another without gaps. Markers take no slot there: in "K A1 . S A0" the
            // second syllable starts at offset 2, not 3.
            EXPECT_EQ(syl.phones, w.phones + phones);
            EXPECT_EQ(syl.roles, w.roles + phones);
            std::string roles;
            for (int k = 0; k < syl.phoneCount; ++k) roles += static_cast<char>('0' + syl.roles[k]);
            EXPECT_EQ(roles, want.roles);
            EXPECT_EQ(syl.stress, want.stress);
            EXPECT_EQ(syl.shape, want.shape);
            EXPECT_EQ(syl.position, want.position);
            phones += syl.phoneCount;
        }
        // The syllables together must account for the word's whole phone count, so no phone is
        // lost at a cut. For "M A1 @70 . R A0" both sides are 2, since reading ends at the foreign
        // byte.
        EXPECT_EQ(phones, w.phoneCount);
    }
}

TEST(MakeSyllables, WordsShareTheSentenceTableInOrder) {
    auto s = std::make_unique<SentenceRecord>();
    // The three words yield 2, 1 and 3 syllables. In the shared table they therefore start at
    // entries 0, 2 and 3, and the total is 6.
    const std::string bytes[] = {PhoneBytes("K A1 . S A0"), PhoneBytes("M A1 R #"), PhoneBytes("P A0 . T A1 . T A0")};
    s->wordCount = 3;
    for (int i = 0; i < 3; ++i) FillWordPhones(s->words[i], bytes[i]);
    // Left over from an earlier sentence.
    s->syllableTotal = 40;
    // The second round runs on the result of the first. The total must come out as 6 again, which
    // shows that it is restarted on each call and neither the stale 40 nor the earlier 6 is added
    // to.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(Make_Syllables(s.get()), 1);
        EXPECT_EQ(s->syllableTotal, 6);
        EXPECT_EQ(s->words[0].firstSyllable, &s->syllables[0]);
        EXPECT_EQ(s->words[1].firstSyllable, &s->syllables[2]);
        EXPECT_EQ(s->words[2].firstSyllable, &s->syllables[3]);
        EXPECT_EQ(s->syllables[2].phones, s->words[1].phones);
        // Entry 5 is the third syllable of the last word. Two syllables of two phones each precede
        // it, which gives the offset 4.
        EXPECT_EQ(s->syllables[5].phones, s->words[2].phones + 4);
        EXPECT_EQ(s->syllables[5].position, 3);
    }
}

TEST(MakeSyllables, LongPhoneStringIsReadNoFurtherThanThePhoneTable) {
    struct Case {
        const char* name;
        int period;  // a marker after every period - 1 phones; 0 for none
        int syllables;
        int phones;
    };
    const Case cases[] = {
        {"phones only", 0, 1, kWordMaxPhones},
        // 21 syllables of "T A0 ." fill 63 bytes; the last two bytes are one more.
        {"phones and markers", 3, 22, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Exactly as many bytes as the phone table, without a terminating 0: the
        // sanitizer build catches any read past them.
        auto bytes = std::make_unique<uint8_t[]>(kWordMaxPhones);
        for (int b = 0; b < kWordMaxPhones; ++b) {
            // With period 3 the values of k run 0, 1, 2 and give T, A0 and a marker; the marker
            // replaces the T that k = 2 would otherwise get. With period 0 the index itself
            // alternates T and A0, and the division by zero is avoided.
            const int k = c.period ? b % c.period : b;
            int code = k % 2 ? kPhoneA0 : kPhoneT;
            if (c.period && k == c.period - 1) code = kMarkerI;
            bytes[b] = static_cast<uint8_t>(code);
        }
        auto s = std::make_unique<SentenceRecord>();
        s->wordCount = 1;
        SentenceWord& w = s->words[0];
        // The string pointer is set directly because the buffer has no terminating 0 and so cannot
        // be treated as an ordinary text string.
        w.phoneString = reinterpret_cast<const char*>(bytes.get());
        ASSERT_EQ(Make_Syllables(s.get()), 1);
        EXPECT_EQ(w.syllableCount, c.syllables);
        int phones = 0;
        for (int j = 0; j < w.syllableCount; ++j) phones += w.firstSyllable[j].phoneCount;
        // The phones and the markers share the byte limit: 21 full syllables and the final T A0
        // give 21 x 2 + 2 = 44 phones, while the marker-free string fills the table with phones.
        EXPECT_EQ(phones, c.phones);
    }
}

TEST(BoundaryTypes, ByTokenBoundaryCode) {
    struct Case {
        int code;
        char type;
    };
    const Case cases[] = {
        {0, 'I'},  {1, 'G'},  {2, 'F'},  {3, 'J'},  {4, 'G'},  {5, 'G'},  {6, 'G'},
        {7, 'G'},  {8, 'I'},  {9, 'I'},  {10, 'I'}, {11, 'I'}, {12, 'I'}, {13, 'I'},
        {14, 'I'}, {15, 'I'}, {16, 'I'}, {17, 'F'}, {18, 'H'},
        // No row: no break.
        {19, 'I'}, {-1, 'I'}, {255, 'I'}, {32767, 'I'}, {-32768, 'I'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(BoundaryTypeOf(c.code), c.type);
    }
}

// One word of a test sentence.
struct TestWord {
    // The default word is one stressed syllable of two phones with code 0, so a test needs to set
    // just the property it is about.
    std::string phones = "M A1";
    int code = 0;
    int posTag = 0;
    int capital = 0;
    int wordListRow = 0;
};

std::vector<TestWord> Codes(const std::vector<int>& codes) {
    std::vector<TestWord> words;
    for (int code : codes) {
        TestWord w;
        w.code = code;
        words.push_back(w);
    }
    return words;
}

// A channel and a speaker whose common record holds the break tree.
class PhraseBreakChannel : public ::testing::Test {
protected:
    void SetUp() override {
        // The records are zero-filled, so the break tree starts out empty and tests that do not
        // call SetBreakTree get no tree insertions.
        common = static_cast<TIB_Mcommon*>(Mem_Calloc(1, sizeof(TIB_Mcommon)));
        speaker = static_cast<TIB_fixed*>(Mem_Calloc(1, sizeof(TIB_fixed)));
        speaker->common = common;
        int16_t status = 0;
        channel = CreateVariableTIB(&status, 0, 0);
        ASSERT_NE(channel, nullptr);
    }
    void TearDown() override {
        // The tree is released through the fixture's own pointer and before the record that
        // contains it. This also works for the test that sets speaker->common to null.
        Free_Tree(&common->breakTree);
        DestroyVariableTIB(channel);
        Mem_Free(speaker);
        Mem_Free(common);
    }

    SentenceRecord& S() { return *channel->sentence; }

    // Words and tokens of a sentence, with no markup and no token pause.
    void SetWords(const std::vector<TestWord>& words) {
        // The byte strings live in the fixture, so they outlast this call. They are completed
        // before the first word is filled, because a growing vector moves its strings and that can
        // change the address of their characters.
        strings.clear();
        for (const TestWord& w : words) strings.push_back(PhoneBytes(w.phones));
        SentenceRecord& s = S();
        s.wordCount = static_cast<int16_t>(words.size());
        channel->tpp->tokenCount = static_cast<int32_t>(words.size());
        for (size_t i = 0; i < words.size(); ++i) {
            SentenceWord& w = s.words[i];
            FillWordPhones(w, strings[i]);
            w.boundaryCode = static_cast<int16_t>(words[i].code);
            w.posTag = static_cast<uint8_t>(words[i].posTag);
            w.capital = static_cast<uint8_t>(words[i].capital);
            w.wordListRow = static_cast<uint8_t>(words[i].wordListRow);
            w.breakFeature = 0;
            // -1 stands for "nothing given" in the token pause and in the three markup arrays. The
            // channel is reused across the cases of a test, so values written by the previous case
            // have to be cleared here; 0 would not do, as it is a valid pause and a valid break
            // level.
            channel->tpp->tokens[i].pause = -1;
            channel->wordPause[i] = channel->wordBreak[i] = channel->wordEmotion[i] = -1;
        }
    }

    void SetBreakTree(const TreeDesc& desc) {
        // A test may install one tree after another, so the previous one is released before the
        // new one is parsed into the same record.
        Free_Tree(&common->breakTree);
        // Trees are read in the file's byte order, as a loaded engine reads them.
        const int32_t byteOrder = ByteOrderFlag;
        ByteOrderFlag = 0;
        const std::vector<uint8_t> image = qxdata::SerializeTree(desc);
        DecisionTree& t = common->breakTree;
        t.image = image.data();
        t.imageSize = static_cast<int32_t>(image.size());
        t.cursor = 0;
        const int parsed = Parse_Tree(&t, kBreakFeatureCount, 1);
        // The global byte-order flag is put back before the parse result is asserted, so a failed
        // parse cannot leave it changed for later tests. The image pointer is cleared as well,
        // since the vector it refers to ends with this function.
        ByteOrderFlag = byteOrder;
        t.image = nullptr;
        t.imageSize = 0;
        ASSERT_EQ(parsed, kTreeOk);
    }

    // Letter i is the boundary after word i, so the last letter describes the end of the sentence.
    std::string Types() {
        std::string types;
        for (int i = 0; i < S().wordCount; ++i) types += S().words[i].boundary;
        return types;
    }
    // A 1 marks a word whose boundary was settled by a break level of 0 or 1 from the markup.
    // Levels that end a phrase leave 0, and so does the last word.
    std::string MarkupBreaks() {
        std::string flags;
        for (int i = 0; i < S().wordCount; ++i) flags += static_cast<char>('0' + S().words[i].markupBreak);
        return flags;
    }
    std::vector<int> PhraseWords() {
        std::vector<int> counts;
        for (int p = 0; p < S().phraseCount; ++p) counts.push_back(S().phrases[p].wordCount);
        return counts;
    }
    // Every phrase starts where the previous one ended and covers its words' syllables.
    void ExpectPhrasesCoverTheSentence() {
        // Two running positions, one in words and one in syllables, are advanced by what each
        // phrase claims. A gap or an overlap between phrases then shows up as a wrong start of the
        // next one.
        SentenceRecord& s = S();
        int word = 0;
        int syllables = 0;
        for (int p = 0; p < s.phraseCount; ++p) {
            SCOPED_TRACE(p);
            const PhraseEntry& e = s.phrases[p];
            EXPECT_EQ(e.firstWord, word);
            EXPECT_EQ(e.first, &s.words[word]);
            // The phrase's first syllable is checked twice, against the running sum and against
            // the pointer stored in its first word, so the word and phrase tables must agree on
            // the same entry.
            EXPECT_EQ(e.firstSyllable, &s.syllables[syllables]);
            EXPECT_EQ(e.firstSyllable, s.words[word].firstSyllable);
            int count = 0;
            for (int i = word; i < word + e.wordCount; ++i) count += s.words[i].syllableCount;
            EXPECT_EQ(e.syllableCount, count);
            word += e.wordCount;
            syllables += count;
        }
        // The phrases must also reach the end of the sentence; the checks in the loop alone would
        // accept a missing last phrase.
        EXPECT_EQ(word, s.wordCount);
    }

    TIB_Mcommon* common = nullptr;
    TIB_fixed* speaker = nullptr;
    TIB_variable* channel = nullptr;
    std::vector<std::string> strings;
};

TreeDesc LeafTree(int16_t value) {
    TreeDesc t;
    // A tree without nodes gives the same answer for every boundary, whatever the features are.
    t.leaves = {{value}};
    return t;
}

// feature <= threshold gives yes, else no.
TreeDesc ThresholdTree(uint8_t feature, int16_t threshold, int16_t yes, int16_t no) {
    TreeDesc t;
    // Leaf 0 is taken when the feature is at most the threshold and leaf 1 when it is above.
    // ThresholdTree(0, 2, 0, 501) thus asks for a break where feature 0 is 3 or more.
    t.nodes = {qxdata::ThresholdNode(feature, threshold, TreeLeaf(0), TreeLeaf(1))};
    t.leaves = {{yes}, {no}};
    return t;
}

TEST_F(PhraseBreakChannel, TypesPhrasesAndMarkup) {
    struct Case {
        const char* name;
        std::vector<int> codes;
        std::vector<int> tokenPause;  // per token; missing entries -1
        std::vector<int> wordPause;   // initial wordPause; missing entries -1
        std::vector<int> wordBreak;   // missing entries -1
        const char* types;
        std::vector<int> phrases;
        const char* markupBreaks;
    };
    // In an uncut sentence without markup the last word gets F, or J for the question code: a
    // single word with code 1 ends in F although the code alone gives G. A break level on the last
    // word changes that, as levels 0 to 2 give G even after a question, while level 3 keeps the J.
    const Case cases[] = {
        {"one word", {0}, {}, {}, {}, "F", {1}, "0"},
        {"one word, question", {3}, {}, {}, {}, "J", {1}, "0"},
        {"one word, comma code", {1}, {}, {}, {}, "F", {1}, "0"},
        {"comma ends a phrase", {0, 1, 0, 2}, {}, {}, {}, "IGIF", {2, 2}, "0000"},
        {"minor break stays inside", {18, 0, 0}, {}, {}, {}, "HIF", {3}, "000"},
        {"statement end inside", {17, 0}, {}, {}, {}, "FF", {1, 1}, "00"},
        {"question inside", {3, 0, 3}, {}, {}, {}, "JIJ", {1, 2}, "000"},
        {"codes without a row", {19, -1, 300, 0}, {}, {}, {}, "IIIF", {4}, "0000"},
        {"pause tag before word 3", {0, 0, 0, 0}, {}, {-1, -1, 250}, {}, "IGIF", {2, 2}, "0000"},
        {"pause tag before word 1 breaks nothing", {0, 0}, {}, {400}, {}, "IF", {2}, "00"},
        {"token pause", {0, 0, 0}, {-1, 300}, {}, {}, "IGF", {2, 1}, "000"},
        {"token pause 0", {0, 0, 0}, {0}, {}, {}, "GIF", {1, 2}, "000"},
        {"token default pause", {0, 0, 0}, {-2}, {}, {}, "GIF", {1, 2}, "000"},
        {"last token's pause is not read", {0, 0}, {-1, 500}, {}, {}, "IF", {2}, "00"},
        {"break level 0", {1, 0}, {}, {}, {0}, "IF", {2}, "10"},
        {"break level 1", {1, 0}, {}, {}, {1}, "HF", {2}, "10"},
        {"break level 2", {0, 0}, {}, {}, {2}, "GF", {1, 1}, "00"},
        {"break level 3", {0, 0}, {}, {}, {3}, "FF", {1, 1}, "00"},
        {"undefined break level", {1, 0}, {}, {}, {4}, "GF", {1, 1}, "00"},
        {"break level 0 after a minor break code", {18, 0}, {}, {}, {0}, "IF", {2}, "10"},
        {"a pause before the next word overrides level 0", {0, 0, 0}, {}, {-1, 100}, {0}, "GIF", {1, 2}, "000"},
        {"last word, level 0", {0, 0}, {}, {}, {-1, 0}, "IG", {2}, "00"},
        {"last word, level 1", {0, 3}, {}, {}, {-1, 1}, "IG", {2}, "00"},
        {"last word, level 2", {0, 0}, {}, {}, {-1, 2}, "IG", {2}, "00"},
        {"last word, level 3", {0, 3}, {}, {}, {-1, 3}, "IJ", {2}, "00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWords(Codes(c.codes));
        // The three arrays are indexed differently: a token's pause and a word's break level
        // concern the gap after entry i, while wordPause[i] is the pause before word i. A token
        // pause of 300 at index 1 therefore acts like wordPause[2] = 300 and puts a G on word 1.
        for (size_t i = 0; i < c.tokenPause.size(); ++i) channel->tpp->tokens[i].pause = c.tokenPause[i];
        for (size_t i = 0; i < c.wordPause.size(); ++i) channel->wordPause[i] = c.wordPause[i];
        for (size_t i = 0; i < c.wordBreak.size(); ++i) channel->wordBreak[i] = c.wordBreak[i];
        // Left over from an earlier sentence.
        for (int i = 0; i < S().wordCount; ++i) S().words[i].markupBreak = 1;
        S().phraseCount = 77;
        ASSERT_EQ(Predict_Phrase_Break(speaker, channel), 1);
        EXPECT_EQ(Types(), c.types);
        EXPECT_EQ(PhraseWords(), c.phrases);
        EXPECT_EQ(MarkupBreaks(), c.markupBreaks);
        ExpectPhrasesCoverTheSentence();
    }
}

TEST_F(PhraseBreakChannel, TokenPausesBecomeWordPauses) {
    struct Case {
        int tokenPause;
        int pauseBefore;  // wordPause of the next word afterwards
    };
    // A token pause of -2 asks for the default of 100, values from 0 up are taken as they are, and
    // other negative values such as -7 count as no pause.
    const Case cases[] = {{-2, 100}, {0, 0}, {1234, 1234}, {-1, -1}, {-7, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tokenPause);
        SetWords(Codes({0, 0}));
        channel->tpp->tokens[0].pause = c.tokenPause;
        ASSERT_EQ(Predict_Phrase_Break(speaker, channel), 1);
        EXPECT_EQ(channel->wordPause[1], c.pauseBefore);
        // A pause also sets break level 2 on the word before it, which is what turns that boundary
        // into a G. A pause of 0 is enough for this.
        EXPECT_EQ(channel->wordBreak[0], c.pauseBefore >= 0 ? 2 : -1);
    }
}

TEST_F(PhraseBreakChannel, NoWordsGiveNoPhrase) {
    SetWords({});
    S().phraseCount = 5;
    ASSERT_EQ(Predict_Phrase_Break(speaker, channel), 1);
    // The stale count of 5 must be cleared even though there is no word to process.
    EXPECT_EQ(S().phraseCount, 0);
    EXPECT_EQ(S().syllableTotal, 0);
}

TEST_F(PhraseBreakChannel, UnitClassFollowsTheWordEmotion) {
    struct Case {
        int emotion;
        int unitClass;
    };
    // -1 is the one value here that means no emotion and gives class 0. The others give 12,
    // including 0 and the negative -2, so the test is for -1 and not for the sign.
    const Case cases[] = {{-1, 0}, {0, 12}, {103, 12}, {-2, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emotion);
        SetWords(Codes({0}));
        // A value that is neither of the two results, so a class that is left unwritten is
        // noticed.
        S().words[0].unitClass = 5;
        channel->wordEmotion[0] = c.emotion;
        ASSERT_EQ(Predict_Phrase_Break(speaker, channel), 1);
        EXPECT_EQ(S().words[0].unitClass, c.unitClass);
    }
}

TEST_F(PhraseBreakChannel, SentenceCutAtTheTokenLimit) {
    struct Case {
        const char* name;
        int cut;
        int cutAtCommaBefore;
        int lastCode;
        char lastType;
        int cutAfter;
        int cutAtCommaAfter;
    };
    // In a cut sentence a last code of 1, 2 or 3 is a natural end and clears cutByTokenLimit; just
    // code 1 sets cutAtComma. With another code the flag stays 1 and the sentence ends in G, even
    // for code 5, which shares the comma's type, and code 17, which alone would give F. In an
    // uncut sentence a leftover cutAtComma is cleared.
    const Case cases[] = {
        {"cut at a comma", 1, 0, 1, 'G', 0, 1},
        {"cut at a statement end", 1, 0, 2, 'F', 0, 0},
        {"cut at a question end", 1, 1, 3, 'J', 0, 0},
        {"cut inside a clause", 1, 0, 0, 'G', 1, 0},
        {"cut at an end of another code", 1, 0, 17, 'G', 1, 0},
        {"cut at a comma-type code", 1, 0, 5, 'G', 1, 0},
        {"not cut", 0, 1, 1, 'F', 0, 0},
        {"not cut, question", 0, 0, 3, 'J', 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWords(Codes({0, c.lastCode}));
        channel->cutByTokenLimit = static_cast<uint8_t>(c.cut);
        channel->cutAtComma = static_cast<uint8_t>(c.cutAtCommaBefore);
        ASSERT_EQ(Predict_Phrase_Break(speaker, channel), 1);
        EXPECT_EQ(S().words[1].boundary, c.lastType);
        EXPECT_EQ(channel->cutByTokenLimit, c.cutAfter);
        EXPECT_EQ(channel->cutAtComma, c.cutAtCommaAfter);
    }
}

TEST_F(PhraseBreakChannel, LongPhrasesAreCutBeforeTheyExceedFiveHundredPhones) {
    struct Case {
        const char* name;
        std::vector<int> phones;  // per word
        std::vector<int> codes;   // per word; missing entries 0
        const char* types;
        std::vector<int> phrases;
    };
    // A phrase's size is twice its phones. When the next word would exceed the limit, the word
    // before it gets a G and counting restarts. Seven words of 65 plus one of 45 make 500 phones,
    // size 1000, and stay together; with 46 the size is 1002 and the eighth word becomes its own
    // phrase.
    const Case cases[] = {
        // 7 x 65 x 2 = 910 fits, 8 x 65 x 2 = 1040 does not.
        {"eight words of 65", {65, 65, 65, 65, 65, 65, 65, 65}, {}, "IIIIIIGF", {7, 1}},
        {"sixteen words of 65", std::vector<int>(16, 65), {}, "IIIIIIGIIIIIIGIF", {7, 7, 2}},
        {"exactly 1000", {65, 65, 65, 65, 65, 65, 65, 45}, {}, "IIIIIIIF", {8}},
        {"1002", {65, 65, 65, 65, 65, 65, 65, 46}, {}, "IIIIIIGF", {7, 1}},
        {"a comma restarts the count", {65, 65, 65, 65, 65, 65, 65, 65}, {0, 0, 0, 1}, "IIIGIIIF", {4, 4}},
        {"a minor break does not", {65, 65, 65, 65, 65, 65, 65, 65}, {0, 0, 18}, "IIHIIIGF", {7, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TestWord> words;
        for (size_t i = 0; i < c.phones.size(); ++i) {
            TestWord w;
            w.phones = PhoneRun(c.phones[i]);
            w.code = i < c.codes.size() ? c.codes[i] : 0;
            words.push_back(w);
        }
        SetWords(words);
        ASSERT_EQ(Predict_Phrase_Break(speaker, channel), 1);
        EXPECT_EQ(Types(), c.types);
        EXPECT_EQ(PhraseWords(), c.phrases);
        ExpectPhrasesCoverTheSentence();
        for (int p = 0; p < S().phraseCount; ++p) {
            int phones = 0;
            for (int i = 0; i < S().phrases[p].wordCount; ++i) phones += S().phrases[p].first[i].phoneCount;
            // Checked on the finished phrases as well, so the limit holds for the result and not
            // just for the expected letters.
            EXPECT_LE(2 * phones, kPhraseSizeLimit);
        }
    }
}

TEST_F(PhraseBreakChannel, BreakTreeInsertsAboveFiveHundred) {
    struct Case {
        int16_t value;
        const char* types;
    };
    // The comparison is strict, since 500 inserts nothing and 501 does, and it uses the signed
    // value, since -501 inserts nothing. The last word keeps its F because the tree is asked about
    // inner boundaries.
    const Case cases[] = {
        {500, "IIF"}, {501, "HHF"}, {0, "IIF"}, {-501, "IIF"}, {32767, "HHF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SetBreakTree(LeafTree(c.value));
        SetWords(Codes({0, 0, 0}));
        ASSERT_EQ(Predict_Phrase_Break(speaker, channel), 1);
        EXPECT_EQ(Types(), c.types);
        // Minor breaks stay inside the phrase.
        EXPECT_EQ(PhraseWords(), std::vector<int>{3});
    }
}

TEST_F(PhraseBreakChannel, BreakTreeWorksInsideEachPhrase) {
    SetBreakTree(LeafTree(501));
    struct Case {
        std::vector<int> codes;
        const char* types;
    };
    // In the first case the comma splits the sentence into phrases of 3 and 2 words, and the
    // breaks fall on their inner boundaries while the G stays. In the second every phrase has one
    // word, so there is no inner boundary to break.
    const Case cases[] = {
        {{0, 0, 1, 0, 0}, "HHGHF"},
        {{1, 1, 0}, "GGF"},
        {{0}, "F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.types);
        SetWords(Codes(c.codes));
        ASSERT_EQ(Predict_Phrase_Break(speaker, channel), 1);
        EXPECT_EQ(Types(), c.types);
    }
}

TEST_F(PhraseBreakChannel, NoBreakTreeInsertsNothing) {
    // The speaker has no common record at all here, so prediction has to manage without a tree
    // instead of reaching through the pointer.
    speaker->common = nullptr;
    SetWords(Codes({0, 0, 0}));
    ASSERT_EQ(Predict_Phrase_Break(speaker, channel), 1);
    EXPECT_EQ(Types(), "IIF");
}

TEST_F(PhraseBreakChannel, SegmentCountsRestartAfterAnInsertedBreak) {
    struct Case {
        const char* name;
        uint8_t feature;      // 6 words, 7 syllables of the segment
        int16_t threshold;    // a count above it inserts a break
        const char* phones;   // every word's phones
        const char* types;
    };
    // For syllables each word adds 2 with a threshold of 3: from the right the first count is 2
    // and passes, the next is 4 and breaks, then the count starts over. That puts an H on every
    // second boundary, at words 5, 3 and 1.
    const Case cases[] = {
        // Right to left the segment grows 1, 2, 3; the third boundary breaks and
        // the count starts again.
        {"words", 6, 2, "M A1", "IHIIHIIF"},
        {"syllables", 7, 3, "M A1 . R A0", "IHIHIHIF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBreakTree(ThresholdTree(c.feature, c.threshold, 0, 501));
        std::vector<TestWord> words(8);
        for (TestWord& w : words) w.phones = c.phones;
        SetWords(words);
        ASSERT_EQ(Predict_Phrase_Break(speaker, channel), 1);
        EXPECT_EQ(Types(), c.types);
    }
}

TEST_F(PhraseBreakChannel, BreakTreeSeesTheWordsAroundTheBoundary) {
    struct Case {
        const char* name;
        TreeDesc tree;
        const char* types;
    };
    // posTag 7 on words 1 and 3; capital on word 2; word-list row 9 on word 2.
    TreeDesc tagRight;
    // Feature 12 is the tag of the word after the boundary. Words 1 and 3 carry tag 7, so the
    // boundaries before them, after words 0 and 2, get the H.
    tagRight.nodes = {qxdata::SetNode(12, {7}, TreeLeaf(0), TreeLeaf(1))};
    tagRight.leaves = {{501}, {0}};
    TreeDesc tagLeft = tagRight;
    // Feature 11 is the tag of the word before the boundary. That moves the break to word 1, and
    // word 3 yields none because it ends the sentence.
    tagLeft.nodes[0].feature = 11;
    const Case cases[] = {
        {"posTag of the next word", tagRight, "HIHF"},
        {"posTag of the word", tagLeft, "IHIF"},
        {"capital of the next word", ThresholdTree(9, 0, 0, 501), "IHIF"},
        {"capital of the word", ThresholdTree(8, 0, 0, 501), "IIHF"},
        {"word-list row of the next word", ThresholdTree(10, 8, 0, 501), "IHIF"},
        {"words before", ThresholdTree(0, 2, 0, 501), "IIHF"},
        {"words after", ThresholdTree(1, 2, 0, 501), "HIIF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBreakTree(c.tree);
        std::vector<TestWord> words(4);
        words[1].posTag = words[3].posTag = 7;
        words[2].capital = 1;
        words[2].wordListRow = 9;
        SetWords(words);
        ASSERT_EQ(Predict_Phrase_Break(speaker, channel), 1);
        EXPECT_EQ(Types(), c.types);
    }
}

TEST_F(PhraseBreakChannel, MarkupLevelZeroUndoesATreeBreak) {
    SetBreakTree(LeafTree(501));
    SetWords(Codes({0, 0, 0}));
    channel->wordBreak[0] = 0;
    ASSERT_EQ(Predict_Phrase_Break(speaker, channel), 1);
    EXPECT_EQ(Types(), "IHF");
    EXPECT_EQ(MarkupBreaks(), "100");
}

TEST(BreakFeatures, OfEveryBoundaryOfAPhrase) {
    auto s = std::make_unique<SentenceRecord>();
    // Syllables, tags and the other values differ between neighbouring words, so a feature read
    // from the wrong side of the boundary gives a different number.
    const int syllables[] = {1, 2, 3, 1};
    const int capital[] = {1, 0, 1, 0};
    const int posTag[] = {4, 11, 6, 20};
    const int row[] = {0, 3, 0, 7};
    const int breakFeature[] = {-5, 0, 2, 9};
    for (int i = 0; i < 4; ++i) {
        SentenceWord& w = s->words[i];
        w.syllableCount = static_cast<uint8_t>(syllables[i]);
        w.capital = static_cast<uint8_t>(capital[i]);
        w.posTag = static_cast<uint8_t>(posTag[i]);
        w.wordListRow = static_cast<uint8_t>(row[i]);
        w.breakFeature = static_cast<int16_t>(breakFeature[i]);
    }
    PhraseEntry phrase{};
    phrase.wordCount = 4;
    phrase.first = &s->words[0];

    struct Case {
        // x is the number of words to the left of the boundary, so word x - 1 stands before it and
        // word x after it. The valid range is 1 to 3 for this phrase of four words.
        int x;
        int segmentWords;
        int segmentSyllables;
        std::vector<int16_t> features;
    };
    // The features run: words before, after and in the phrase; the same for syllables; the two
    // segment counts; capital of the left and right word; list row of the right word; tags of
    // both; breakFeature of the left word. For x = 3 the syllables before are 1 + 2 + 3 = 6, one
    // follows, and the total is 7.
    const Case cases[] = {
        {3, 1, 1, {3, 1, 4, 6, 1, 7, 1, 1, 1, 0, 7, 6, 20, 2}},
        {2, 2, 4, {2, 2, 4, 3, 4, 7, 2, 4, 0, 1, 0, 11, 6, 0}},
        {1, 1, 2, {1, 3, 4, 1, 6, 7, 1, 2, 1, 0, 3, 4, 11, -5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // The fill value 99 differs from every expected feature, so an entry that is not written
        // makes the comparison fail.
        std::vector<int16_t> out(kBreakFeatureCount, 99);
        ASSERT_EQ(Make_Break_Features(out.data(), &phrase, c.x, c.segmentWords, c.segmentSyllables), 1);
        EXPECT_EQ(out, c.features);
    }
    // No boundary inside the phrase: nothing written.
    for (int x : {0, 4, -1}) {
        SCOPED_TRACE(x);
        std::vector<int16_t> out(kBreakFeatureCount, 99);
        // The return value 0 reports that x is no inner boundary: 0 and 4 are the phrase's two
        // ends and -1 lies outside it. The output array must then keep its old contents.
        EXPECT_EQ(Make_Break_Features(out.data(), &phrase, x, 1, 1), 0);
        EXPECT_EQ(out, std::vector<int16_t>(kBreakFeatureCount, 99));
    }
}

}  // namespace
