// Duration and pitch features, tree routing by duration class and boundary kind,
// contour smoothing, and the prosody steps on a sentence through a channel.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "backend/decision_tree.h"
#include "backend/duration_pitch.h"
#include "backend/phrase_breaks.h"
#include "backend/prosody_files.h"
#include "backend/sentence_context.h"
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
using Contour = std::array<int16_t, kPitchContourLength>;



// A sentence of words with syllables and boundary types set by hand, and one phrase
// over all of it.
struct HandSentence {
    std::unique_ptr<SentenceRecord> s = std::make_unique<SentenceRecord>();
    // The phone bytes of each word stay here so that Fill can build the same sentence again in
    // another record.
    std::vector<std::string> strings;

    // Character i of types is the boundary type of word i, so types needs one character per word.
    HandSentence(const std::vector<std::string>& phones, const std::string& types) {
        for (const std::string& p : phones) strings.push_back(PhoneBytes(p));
        Fill(*s, types);
    }
    // Works on any record, not just on s. The phrase it writes points into r itself, so a
    // channel's sentence is filled by a second call rather than by copying s, whose pointers would
    // still lead to the old record.
    void Fill(SentenceRecord& r, const std::string& types) const {
        r.wordCount = static_cast<int16_t>(strings.size());
        for (size_t i = 0; i < strings.size(); ++i) {
            FillWordPhones(r.words[i], strings[i]);
            r.words[i].boundary = types[i];
        }
        // Needs the phones of all words in place, and goes before the phrase, which takes its
        // syllable count from syllableTotal.
        Make_Syllables(&r);
        r.phraseCount = 1;
        r.phrases[0].firstWord = 0;
        r.phrases[0].wordCount = r.wordCount;
        r.phrases[0].first = &r.words[0];
        r.phrases[0].firstSyllable = &r.syllables[0];
        r.phrases[0].syllableCount = r.syllableTotal;
    }
};

// Features 0 to 2 are the groups of the phone, the one before and the one after, with 50 standing
// for a break and 51 for a word edge without one. Feature 3 marks a stressed vowel only: the K of
// "K A1" has 0. Feature 10 is 1 before the nucleus, 2 on it and 3 after it, so the lone A0 opening
// the second word has 2 although it is phone 0 of its syllable.
TEST(DurationFeatures, OfEveryPhoneOfASentence) {
    HandSentence h({"K A1 . S A0", "A0 . M O1 R", "T U0"}, "GIF");
    struct Case {
        int word, syllable, phoneInSyllable, phoneInWord;
        uint8_t positionByte;
        std::vector<int16_t> features;
    };
    const Case cases[] = {
        // A sentence's first word starts after a break; "G" ends it at a break.
        {0, 0, 0, 0, 0xE5, {20, 50, 1, 0, 3, 3, 1, 1, 1, 2, 1}},
        {0, 0, 1, 1, 0x0A, {1, 20, 31, 1, 1, 2, 1, 1, 1, 2, 2}},
        {0, 1, 0, 2, 0x5B, {31, 1, 1, 0, 3, 3, 1, 3, 3, 2, 1}},
        {0, 1, 1, 3, 0x96, {1, 31, 50, 0, 2, 3, 1, 3, 3, 2, 2}},
        // After a comma break; "I" ends it inside the phrase.
        {1, 0, 0, 0, 0x00, {1, 50, 23, 0, 0, 0, 0, 1, 1, 2, 2}},
        {1, 1, 0, 1, 0x3F, {23, 1, 26, 0, 3, 3, 3, 3, 2, 2, 1}},
        {1, 1, 1, 2, 0x21, {26, 23, 30, 1, 3, 1, 3, 3, 2, 2, 2}},
        {1, 1, 2, 3, 0x12, {30, 26, 51, 0, 2, 2, 3, 3, 2, 2, 3}},
        // After "I"; its one syllable is the last before the sentence end.
        {2, 0, 0, 0, 0x09, {33, 51, 34, 0, 1, 1, 1, 1, 3, 1, 1}},
        {2, 0, 1, 1, 0x1C, {34, 33, 50, 0, 3, 3, 1, 1, 3, 1, 2}},
    };
    // The position byte sits in slot 5 of the phone's contexts. It is set by hand because no
    // context step runs in this test.
    for (const Case& c : cases) h.s->words[c.word].contexts[c.phoneInWord][5] = c.positionByte;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.word << "/" << c.phoneInWord);
        // No expected feature is 99, so a slot the call leaves unwritten shows up in the
        // comparison.
        std::vector<int16_t> out(kDurationFeatureCount, 99);
        ASSERT_EQ(Make_Duration_Features(out.data(), h.s.get(), c.word, c.syllable, c.phoneInSyllable, c.phoneInWord), 1);
        EXPECT_EQ(out, c.features);
    }
}

// The boundary types do not act alike on both sides. "G" gives the break value 50 to the phone
// before it and to the phone after it. "F" and "J" give it only to the phone before them: a word
// that follows "F" starts with 51. "H", "I" and "K" give 51 on both sides.
TEST(DurationFeatures, WordEdgesByBoundaryType) {
    struct Case {
        char previous;
        char own;
        const char* phones;
        int16_t before;      // feature 1 of the word's first phone
        int16_t after;       // feature 2 of its last phone
        int16_t placeFirst;  // feature 8 of its first phone
        int16_t placeLast;   // feature 8 of its last phone
    };
    // Feature 8 is 1 for a syllable right after a break, 3 for one right before a break and 2
    // otherwise. With "T A1 . #" before "F" the last phone has 50 after it but place 2, because
    // the empty syllable, not the phone's own, is the last.
    const Case cases[] = {
        {'G', 'I', "T A1 . T A0", 50, 51, 1, 2},
        {'F', 'G', "T A1 . T A0", 51, 50, 2, 3},
        {'J', 'J', "T A1 . T A0", 51, 50, 2, 3},
        {'H', 'F', "T A1 . T A0", 51, 50, 2, 3},
        {'I', 'H', "T A1 . T A0", 51, 51, 2, 2},
        {'K', 'K', "T A1 . T A0", 51, 51, 2, 2},
        // One syllable both first and last: the first rule wins.
        {'G', 'F', "T A1", 50, 50, 1, 1},
        // An empty last syllable: the word's last phone still meets the break.
        {'I', 'F', "T A1 . #", 51, 50, 2, 2},
        {'I', 'I', "T A1 . #", 51, 51, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.previous << c.own << " " << c.phones);
        // The first word only carries the previous boundary type; the word under test is word 1.
        HandSentence h({"M A1", c.phones}, std::string{c.previous, c.own});
        const SentenceWord& w = h.s->words[1];
        // Finds the syllable that holds the word's last phone. Four phones mean two full
        // syllables, while "T A1" and "T A1 . #" have two phones, all in syllable 0.
        const int lastSyllable = w.phoneCount == 4 ? 1 : 0;
        const int lastInSyllable = w.firstSyllable[lastSyllable].phoneCount - 1;
        int16_t first[kDurationFeatureCount];
        int16_t last[kDurationFeatureCount];
        ASSERT_EQ(Make_Duration_Features(first, h.s.get(), 1, 0, 0, 0), 1);
        ASSERT_EQ(Make_Duration_Features(last, h.s.get(), 1, lastSyllable, lastInSyllable, w.phoneCount - 1), 1);
        EXPECT_EQ(first[1], c.before);
        EXPECT_EQ(last[2], c.after);
        EXPECT_EQ(first[8], c.placeFirst);
        EXPECT_EQ(last[8], c.placeLast);
    }
}

// An index has to exist at its own level, not just somewhere in the word. {0, 0, 2, 2} names a
// real phone of the word, but syllable 0 has only phones 0 and 1. {1, 1, 0, 2} points into the
// empty syllable. Each such call returns 0 and leaves the output as it was.
TEST(DurationFeatures, IndexesThatNameNoPhoneWriteNothing) {
    HandSentence h({"K A1 . S A0", "T A1 . #"}, "IF");
    struct Case {
        int word, syllable, phoneInSyllable, phoneInWord;
    };
    const Case cases[] = {
        {2, 0, 0, 0}, {-1, 0, 0, 0}, {0, 2, 0, 0}, {0, -1, 0, 0}, {0, 0, 2, 2},
        {0, 0, -1, 0}, {0, 0, 0, 4}, {0, 0, 0, -1}, {1, 1, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.word << "/" << c.syllable << "/" << c.phoneInSyllable << "/"
                                        << c.phoneInWord);
        std::vector<int16_t> out(kDurationFeatureCount, 99);
        EXPECT_EQ(Make_Duration_Features(out.data(), h.s.get(), c.word, c.syllable, c.phoneInSyllable, c.phoneInWord), 0);
        EXPECT_EQ(out, std::vector<int16_t>(kDurationFeatureCount, 99));
    }
}

// Feature 0 is the duration class of the syllable's first phone, feature 1 the group of its
// nucleus. Feature 11 is the pitch type of the syllable before, also across words, and 0 at the
// sentence start. The distinct types stored beforehand show which syllable was read: syllable 1 of
// word 0 must see 10, not its own 11.
TEST(PitchFeatures, OfEverySyllableOfASentence) {
    HandSentence h({"K A1 . S A0", "A0 . M O1 R", "M A1 . #", "S T"}, "GIIF");
    // Pitch types already stored: syllable i of the sentence holds 10 + i.
    for (int i = 0; i < h.s->syllableTotal; ++i) h.s->syllables[i].pitchType = static_cast<int8_t>(10 + i);
    struct Case {
        int word, syllable;
        std::vector<int16_t> features;
    };
    const Case cases[] = {
        {0, 0, {1, 1, 1, 3, 0, 1, 0, 3, 1, 1, 2, 0}},
        {0, 1, {2, 1, 0, 1, 3, 3, 1, 4, 3, 1, 2, 10}},
        {1, 0, {0, 1, 0, 3, 1, 1, 0, 3, 1, 0, 2, 11}},
        // The nucleus is the first vowel, not the last phone.
        {1, 1, {4, 26, 1, 0, 3, 3, 1, 4, 2, 3, 2, 12}},
        {2, 0, {4, 1, 1, 3, 0, 1, 0, 3, 2, 1, 2, 13}},
        // A syllable without phones: no duration class and the group of no phone.
        {2, 1, {-1, 0, 0, 1, 3, 3, 1, 4, 2, 3, 2, 14}},
        // No vowel: the last phone stands for the nucleus.
        {3, 0, {2, 33, 0, 3, 3, 1, 0, 4, 3, 3, 1, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.word << "/" << c.syllable);
        std::vector<int16_t> out(kPitchFeatureCount, 99);
        ASSERT_EQ(Make_Pitch_Features(out.data(), h.s.get(), c.word, c.syllable), 1);
        EXPECT_EQ(out, c.features);
    }
    // {3, 1} fails because the last word has one syllable, though the sentence has a syllable 1.
    for (const auto& bad : std::vector<std::pair<int, int>>{{4, 0}, {-1, 0}, {0, 2}, {3, 1}, {0, -1}}) {
        SCOPED_TRACE(testing::Message() << bad.first << "/" << bad.second);
        std::vector<int16_t> out(kPitchFeatureCount, 99);
        EXPECT_EQ(Make_Pitch_Features(out.data(), h.s.get(), bad.first, bad.second), 0);
        EXPECT_EQ(out, std::vector<int16_t>(kPitchFeatureCount, 99));
    }
}

// A speaker whose fourteen trees are set by each test; trees it is not given leave
// the record empty.
class ProsodyTrees : public ::testing::Test {
protected:
    // The zeroed records stand for a speaker with no trees. Steps that read the break tree reach
    // it through speaker->common, so the two records are linked here.
    void SetUp() override {
        common = static_cast<TIB_Mcommon*>(Mem_Calloc(1, sizeof(TIB_Mcommon)));
        speaker = static_cast<TIB_fixed*>(Mem_Calloc(1, sizeof(TIB_fixed)));
        speaker->common = common;
        int16_t status = 0;
        channel = CreateVariableTIB(&status, 0, 0);
        ASSERT_NE(channel, nullptr);
    }
    // The trees go first because their structures lie inside speaker and common, which are
    // released last.
    void TearDown() override {
        Free_Tree_Set(speaker->durationTrees, 6);
        Free_Tree_Set(speaker->pitchTypeTrees, 4);
        Free_Tree_Set(speaker->pitchContourTrees, 4);
        Free_Tree(&common->breakTree);
        DestroyVariableTIB(channel);
        Mem_Free(speaker);
        Mem_Free(common);
    }

    // Parsed with the lengths the loaders use for the tree's kind.
    static void SetTree(DecisionTree* tree, const TreeDesc& desc, int featureCount, int leafWidth) {
        // Lets a test replace a tree between cases without losing the memory of the earlier one.
        Free_Tree(tree);
        const std::vector<uint8_t> image = qxdata::SerializeTree(desc);
        const int32_t byteOrder = ByteOrderFlag;
        ByteOrderFlag = 0;  // the file's byte order, as a loaded engine reads it
        // The tree only borrows the bytes of the local image while it is parsed. Both image fields
        // are cleared below, before the vector goes out of scope.
        tree->image = image.data();
        tree->imageSize = static_cast<int32_t>(image.size());
        tree->cursor = 0;
        const int parsed = Parse_Tree(tree, featureCount, leafWidth);
        // Restored before the result is checked, so a failed parse does not leave the changed flag
        // to later tests.
        ByteOrderFlag = byteOrder;
        tree->image = nullptr;
        tree->imageSize = 0;
        ASSERT_EQ(parsed, kTreeOk);
    }
    void SetDurationTree(int cls, const TreeDesc& desc) {
        SetTree(&speaker->durationTrees[cls], desc, kDurationFeatureCount, 1);
    }
    void SetPitchTypeTree(int kind, const TreeDesc& desc) {
        SetTree(&speaker->pitchTypeTrees[kind], desc, kPitchFeatureCount, 1);
    }
    void SetPitchContourTree(int kind, const TreeDesc& desc) {
        SetTree(&speaker->pitchContourTrees[kind], desc, kPitchFeatureCount, kPitchContourLength);
    }

    // Copies a hand-made sentence into the channel.
    void UseSentence(const HandSentence& h, const std::string& types) { h.Fill(*channel->sentence, types); }
    // The channel owns this record, and the prosody steps read and write it in place.
    SentenceRecord& S() { return *channel->sentence; }

    TIB_Mcommon* common = nullptr;
    TIB_fixed* speaker = nullptr;
    TIB_variable* channel = nullptr;
};

// With no nodes every input reaches the one leaf, so the result shows which tree was chosen and
// not what it was asked.
TreeDesc LeafTree(int16_t value) {
    TreeDesc t;
    t.leaves = {{value}};
    return t;
}

// Takes the first leaf, yes, when the feature is at or below the threshold, and the second, no,
// above it.
TreeDesc ThresholdTree(uint8_t feature, int16_t threshold, int16_t yes, int16_t no) {
    TreeDesc t;
    t.nodes = {qxdata::ThresholdNode(feature, threshold, TreeLeaf(0), TreeLeaf(1))};
    t.leaves = {{yes}, {no}};
    return t;
}

// Like LeafTree, but the leaf is a full row of contour values, so leafWidth has to match the width
// SetTree parses with.
TreeDesc ContourTree(int16_t value) {
    TreeDesc t;
    t.leafWidth = kPitchContourLength;
    t.leaves = {std::vector<int16_t>(kPitchContourLength, value)};
    return t;
}

Contour Filled(int16_t v) {
    Contour c;
    c.fill(v);
    return c;
}

// Ramp(0) followed by Ramp(12) forms one straight line across a joint.
Contour Ramp(int16_t from) {
    Contour c;
    for (int i = 0; i < kPitchContourLength; ++i) c[i] = static_cast<int16_t>(from + i);
    return c;
}

// Copies the raw array into a std::array, so that comparisons look at the values and not at
// pointers.
Contour ContourOf(const SyllableRecord& syl) {
    Contour c;
    std::copy(syl.contour, syl.contour + kPitchContourLength, c.begin());
    return c;
}

std::vector<int16_t> Durations(const SentenceWord& w) { return {w.durations, w.durations + w.phoneCount}; }

// The words of the first case run through classes 0 to 5 in order. A phone without a class asks no
// tree and takes the duration stored just before it. Two in a row pass the same 140 on, and at the
// sentence start there is nothing to repeat, which gives 0.
TEST_F(ProsodyTrees, DurationTreeByPhoneClass) {
    // Class c's tree gives 100 + 10 c.
    for (int cls = 0; cls < 6; ++cls) SetDurationTree(cls, LeafTree(static_cast<int16_t>(100 + 10 * cls)));
    struct Case {
        const char* name;
        std::vector<std::string> words;
        std::vector<std::vector<int16_t>> durations;
    };
    const Case cases[] = {
        {"every class", {"A1 T S CH M L"}, {{100, 110, 120, 130, 140, 150}}},
        // A phone of no class repeats the sentence's previous phone, across words.
        {"no class inside a word", {"T A1 @56 S"}, {{110, 100, 100, 120}}},
        {"no class across words", {"T A1 . M", "@56 @56 R"}, {{110, 100, 140}, {140, 140, 150}}},
        {"no class first", {"@56 T"}, {{0, 110}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every word but the last ends in "I" and the last in "F", so two words get "IF".
        HandSentence h(c.words, std::string(c.words.size() - 1, 'I') + "F");
        UseSentence(h, std::string(c.words.size() - 1, 'I') + "F");
        ASSERT_EQ(Predict_Duration(speaker, channel), 1);
        for (size_t i = 0; i < c.words.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Durations(S().words[i]), c.durations[i]);
        }
    }
}

TEST_F(ProsodyTrees, DurationTreesSeeThePhoneFeatures) {
    // Vowels: stressed 120, else 80. Stops: before a phone of group 49 or less 60,
    // else (before a break value) 90.
    SetDurationTree(0, ThresholdTree(3, 0, 80, 120));
    // Feature 2 is the group of the next phone, or 50 or 51 at a word edge, so a threshold of 49
    // splits real phones from edges.
    SetDurationTree(1, ThresholdTree(2, 49, 60, 90));
    HandSentence h({"T A0 . T A1 T"}, "F");
    UseSentence(h, "F");
    ASSERT_EQ(Predict_Duration(speaker, channel), 1);
    // Both inner stops stand before a vowel of group 1 and get 60. The last T meets the sentence
    // end, value 50, and gets 90. The vowels get 80 and 120 by stress.
    EXPECT_EQ(Durations(S().words[0]), (std::vector<int16_t>{60, 80, 60, 120, 90}));
}

// Only the last syllable of a word can take a kind other than N: B for "G", S for "F" and Q for
// "J". Words ending in "H", "I" or "K" stay N throughout. Since both trees of a kind give values
// derived from its number, a mix-up of type and contour trees would show as well.
TEST_F(ProsodyTrees, PitchTreesByBoundaryKind) {
    // Kind k's type tree gives k + 1 and its contour tree a row of 10 (k + 1).
    for (int kind = 0; kind < 4; ++kind) {
        SetPitchTypeTree(kind, LeafTree(static_cast<int16_t>(kind + 1)));
        SetPitchContourTree(kind, ContourTree(static_cast<int16_t>(10 * (kind + 1))));
    }
    struct Case {
        char type;
        const char* phones;
        std::vector<int> kinds;  // per syllable
    };
    const Case cases[] = {
        {'G', "T A1 . T A0", {kBoundaryKindN, kBoundaryKindB}},
        {'F', "T A1 . T A0", {kBoundaryKindN, kBoundaryKindS}},
        {'J', "T A1", {kBoundaryKindQ}},
        {'J', "T A0 . T A1 . T A0", {kBoundaryKindN, kBoundaryKindN, kBoundaryKindQ}},
        {'H', "T A1 . T A0", {kBoundaryKindN, kBoundaryKindN}},
        {'I', "T A1 . T A0", {kBoundaryKindN, kBoundaryKindN}},
        {'K', "T A1 . T A0", {kBoundaryKindN, kBoundaryKindN}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.phones);
        HandSentence h({c.phones}, std::string(1, c.type));
        UseSentence(h, std::string(1, c.type));
        ASSERT_EQ(Predict_Pitch(speaker, channel), 1);
        ASSERT_EQ(static_cast<size_t>(S().words[0].syllableCount), c.kinds.size());
        for (size_t j = 0; j < c.kinds.size(); ++j) {
            SCOPED_TRACE(j);
            const SyllableRecord& syl = S().words[0].firstSyllable[j];
            EXPECT_EQ(syl.pitchType, c.kinds[j] + 1);
            // The middle of a contour is beyond the reach of the smoothing.
            for (int v = 3; v < 9; ++v) EXPECT_EQ(syl.contour[v], 10 * (c.kinds[j] + 1));
        }
    }
}

// The type is cut to a signed byte before the contour tree sees it. A leaf of 200 is stored as 200
// - 256 = -56, which is below 50 and gives the row of 1, where an uncut 200 would give the row of
// 2. A leaf of 383 becomes 127 and still gives 2.
TEST_F(ProsodyTrees, PitchTypeIsStoredAsASignedByteAndFedToTheContourTree) {
    // The contour tree asks feature 11: 50 or less gives a row of 1, else a row of 2.
    TreeDesc contour;
    contour.leafWidth = kPitchContourLength;
    contour.nodes = {qxdata::ThresholdNode(11, 50, TreeLeaf(0), TreeLeaf(1))};
    contour.leaves = {std::vector<int16_t>(kPitchContourLength, 1), std::vector<int16_t>(kPitchContourLength, 2)};
    // One syllable before "F" is all the sentence has, so only the trees of kind S are asked.
    SetPitchContourTree(kBoundaryKindS, contour);
    struct Case {
        int16_t leaf;
        int pitchType;
        int16_t contourValue;
    };
    const Case cases[] = {
        {40, 40, 1}, {100, 100, 2}, {300, 44, 1}, {200, -56, 1}, {128, -128, 1}, {-5, -5, 1}, {383, 127, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaf);
        SetPitchTypeTree(kBoundaryKindS, LeafTree(c.leaf));
        HandSentence h({"T A1"}, "F");
        UseSentence(h, "F");
        ASSERT_EQ(Predict_Pitch(speaker, channel), 1);
        const SyllableRecord& syl = S().syllables[0];
        EXPECT_EQ(syl.pitchType, c.pitchType);
        // A single syllable has no joint, so smoothing leaves the leaf's row whole.
        EXPECT_EQ(ContourOf(syl), Filled(c.contourValue));
    }
}

// The types must be predicted from left to right, each stored before the next syllable is handled.
// The start counts as 0 and gives 7, 7 is above 6 and gives 3, 3 gives 7 again, and the chain runs
// on across the word boundary.
TEST_F(ProsodyTrees, TypeTreeSeesThePreviousSyllablesType) {
    // 7 after a type of 6 or less (and at the sentence start), else 3.
    for (int kind = 0; kind < 4; ++kind) SetPitchTypeTree(kind, ThresholdTree(11, 6, 7, 3));
    HandSentence h({"T A1 . T A0", "T A0 . T A1 . T A0"}, "IF");
    UseSentence(h, "IF");
    // The second round starts with the types of the first still stored. It must give the same
    // list, so the first syllable may not pick up an old type.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(Predict_Pitch(speaker, channel), 1);
        std::vector<int> types;
        for (int i = 0; i < S().syllableTotal; ++i) types.push_back(S().syllables[i].pitchType);
        EXPECT_EQ(types, (std::vector<int>{7, 3, 7, 3, 7}));
    }
}

// Three values on each side of a joint become the mean of the seven values around them, computed
// as (sum + 3) / 7 with truncation toward zero. A sum of 70 gives 73 / 7 = 10, a sum of -7 gives
// -4 / 7 = 0, and a sum of -14 gives -11 / 7 = -1. Seven times -32768 plus 3 therefore ends at
// -32767.
TEST_F(ProsodyTrees, SmoothingAcrossSyllableJoints) {
    struct Case {
        const char* name;
        std::vector<Contour> in;
        std::vector<Contour> out;
    };
    // The means read the values as they were before smoothing. Between rows of 0 and 70 the second
    // changed value is 143 / 7 = 20; with the already smoothed 10 in its window it would be 153 /
    // 7 = 21.
    const Case cases[] = {
        {"one syllable", {Filled(70)}, {Filled(70)}},
        {"zeros then 70",
         {Filled(0), Filled(70)},
         {{0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 20, 30}, {40, 50, 60, 70, 70, 70, 70, 70, 70, 70, 70, 70}}},
        {"a window sum of -7 truncates to 0",
         {Filled(0), {-7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
         {Filled(0), Filled(0)}},
        {"a window sum of -14 truncates to -1",
         {Filled(0), {-14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
         {{0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1}, {-1, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
        {"a straight line stays", {Ramp(0), Ramp(12)}, {Ramp(0), Ramp(12)}},
        {"every joint from unsmoothed values",
         {Filled(0), Filled(70), Filled(0)},
         {{0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 20, 30},
          {40, 50, 60, 70, 70, 70, 70, 70, 70, 60, 50, 40},
          {30, 20, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
        {"largest values", {Filled(32767), Filled(32767)}, {Filled(32767), Filled(32767)}},
        {"smallest values",
         {Filled(-32768), Filled(-32768)},
         {{-32768, -32768, -32768, -32768, -32768, -32768, -32768, -32768, -32768, -32767, -32767, -32767},
          {-32767, -32767, -32767, -32768, -32768, -32768, -32768, -32768, -32768, -32768, -32768, -32768}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SentenceRecord& s = S();
        // The phrase's syllables follow one outside syllable, and one follows them.
        const int n = static_cast<int>(c.in.size());
        // The rows of 500 around the phrase would pull its outer values up if a window reached
        // past the phrase, and would change themselves if smoothing ran too far.
        for (int k = 0; k < n + 2; ++k) {
            const Contour v = k == 0 || k == n + 1 ? Filled(500) : c.in[k - 1];
            std::copy(v.begin(), v.end(), s.syllables[k].contour);
        }
        // Phrase index 1 is accepted only if the sentence has at least two phrases.
        s.phraseCount = 2;
        s.phrases[1].firstSyllable = &s.syllables[1];
        s.phrases[1].syllableCount = static_cast<int16_t>(n);
        ASSERT_EQ(Smooth_Pitch_Contour(1, channel), 1);
        for (int k = 0; k < n + 2; ++k) {
            SCOPED_TRACE(k);
            const Contour want = k == 0 || k == n + 1 ? Filled(500) : c.out[k - 1];
            EXPECT_EQ(ContourOf(s.syllables[k]), want);
        }
    }
}

// Index 1 equals phraseCount and is the first one past the end. The rows of 0 and 70 would blend
// visibly at their joint, so unchanged contours show that a rejected call smooths nothing.
TEST_F(ProsodyTrees, SmoothingAPhraseOutsideTheSentenceChangesNothing) {
    SentenceRecord& s = S();
    s.phraseCount = 1;
    s.phrases[0].firstSyllable = &s.syllables[0];
    s.phrases[0].syllableCount = 2;
    const Contour before[2] = {Filled(0), Filled(70)};
    for (int k = 0; k < 2; ++k) std::copy(before[k].begin(), before[k].end(), s.syllables[k].contour);
    for (int phrase : {-1, 1, kSentenceMaxPhrases, 32767}) {
        SCOPED_TRACE(phrase);
        EXPECT_EQ(Smooth_Pitch_Contour(phrase, channel), 0);
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(ContourOf(s.syllables[k]), before[k]);
        }
    }
}

// Runs the steps in the order they depend on each other. The test sets phones and boundary codes
// but no boundary types, syllables or phrases; durations and pitch need all three, so they come
// after the break step.
TEST_F(ProsodyTrees, ProsodyStepsOnASentenceThroughTheChannel) {
    // A break after the first word of a phrase; durations by class; pitch trees
    // by boundary kind.
    SetTree(&common->breakTree, ThresholdTree(0, 1, 501, 0), kBreakFeatureCount, 1);
    for (int cls = 0; cls < 6; ++cls) SetDurationTree(cls, LeafTree(static_cast<int16_t>(100 + 10 * cls)));
    for (int kind = 0; kind < 4; ++kind) {
        SetPitchTypeTree(kind, LeafTree(static_cast<int16_t>(kind + 1)));
        SetPitchContourTree(kind, ContourTree(static_cast<int16_t>(10 * (kind + 1))));
    }
    // "casa bonita, amor."
    const std::string phones[] = {PhoneBytes("K A1 . Z A0"), PhoneBytes("B O0 . N I1 . T A0"), PhoneBytes("A0 . M O1 R")};
    const int codes[] = {0, 1, 2};
    SentenceRecord& s = S();
    s.wordCount = 3;
    channel->tpp->tokenCount = 3;
    for (int i = 0; i < 3; ++i) {
        FillWordPhones(s.words[i], phones[i]);
        // Codes 0, 1 and 2 come out as the boundary types H, G and F below.
        s.words[i].boundaryCode = static_cast<int16_t>(codes[i]);
        channel->tpp->tokens[i].pause = -1;
        channel->wordPause[i] = channel->wordBreak[i] = channel->wordEmotion[i] = -1;
    }

    ASSERT_EQ(Predict_Phrase_Break(speaker, channel), 1);
    ASSERT_EQ(Make_Phone_Context(channel), 1);
    ASSERT_EQ(Predict_Duration(speaker, channel), 1);
    ASSERT_EQ(Predict_Pitch(speaker, channel), 1);

    // "H" does not end a phrase but "G" does, so the first two words share one phrase with 2 + 3
    // syllables and the second phrase starts at syllable 5.
    EXPECT_EQ(std::string({s.words[0].boundary, s.words[1].boundary, s.words[2].boundary}), "HGF");
    ASSERT_EQ(s.phraseCount, 2);
    EXPECT_EQ(s.phrases[0].wordCount, 2);
    EXPECT_EQ(s.phrases[0].syllableCount, 5);
    EXPECT_EQ(s.phrases[1].syllableCount, 2);
    EXPECT_EQ(s.phrases[1].firstSyllable, &s.syllables[5]);

    // Each value is 100 plus 10 times the phone's class: K 110, Z 120, vowels 100.
    EXPECT_EQ(Durations(s.words[0]), (std::vector<int16_t>{110, 100, 120, 100}));
    EXPECT_EQ(Durations(s.words[1]), (std::vector<int16_t>{110, 100, 140, 100, 110, 100}));
    EXPECT_EQ(Durations(s.words[2]), (std::vector<int16_t>{100, 140, 100, 150}));

    struct Want {
        int pitchType;
        Contour contour;
    };
    // n n | n n b in the first phrase, n s in the second; the joints of equal rows
    // stay, the others blend, and nothing blends across the phrase boundary.
    const Want want[] = {
        {1, Filled(10)},
        {1, Filled(10)},
        {1, Filled(10)},
        {1, {10, 10, 10, 10, 10, 10, 10, 10, 10, 11, 13, 14}},
        {2, {16, 17, 19, 20, 20, 20, 20, 20, 20, 20, 20, 20}},
        {1, {10, 10, 10, 10, 10, 10, 10, 10, 10, 13, 16, 19}},
        {3, {21, 24, 27, 30, 30, 30, 30, 30, 30, 30, 30, 30}},
    };
    ASSERT_EQ(s.syllableTotal, 7);
    // At the joint of 10 and 20 the first changed value is (6 * 10 + 20 + 3) / 7 = 11, and at the
    // joint of 10 and 30 it is (6 * 10 + 30 + 3) / 7 = 13. Syllable 4 still ends in 20 and
    // syllable 5 starts with 10, as they belong to different phrases.
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(s.syllables[k].pitchType, want[k].pitchType);
        EXPECT_EQ(ContourOf(s.syllables[k]), want[k].contour);
    }
}

}  // namespace
