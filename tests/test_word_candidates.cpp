// Word candidates: the stress classes, feature bits of morph tags, stress and vowel
// marks, candidate collection, ordering and the choice handed to the pronunciation.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "analysis/morph_lattice.h"
#include "analysis/morph_tags.h"
#include "analysis/word_candidates.h"
#include "analysis/lexicon.h"
#include "lattice_support.h"
#include "morph_lexicon.h"
#include "test_support.h"
#include "runtime/text.h"

namespace {

using qxtest::AnalyseWord;
using qxtest::CandidateTags;

TEST(StressClassTable, KeysInOrderAndLookups) {
    // Class numbers start at 1 and table indices at 0, so the messages print c + 1, the number
    // LookupStressClass takes.
    for (int c = 0; c < kStressClassCount; ++c) {
        const StressClass& s = StressClassTable[c];
        // Both bounds are fatal because the loop below reads pairs up to count, and a larger count
        // would run past the array.
        ASSERT_GT(s.count, 0) << c + 1;
        ASSERT_LE(s.count, kStressPairCapacity) << c + 1;
        // Strictly ascending, so a key that occurs twice in a class fails as well as one out of
        // order.
        for (int i = 1; i < s.count; ++i) EXPECT_LT(s.pairs[i - 1].key, s.pairs[i].key) << c + 1;
    }
    struct Case {
        int stressClass, key, value;
    };
    // Three kinds of answer are kept apart: a positive value is the stressed vowel counted from
    // the end of the word, -1 is stored for class 33 and means that no vowel is stressed, and 0
    // means that there is no such pair.
    const Case cases[] = {
        {1, 1, 1},   {2, 2, 2},   {3, 1, 3},   {6, 3, 3},   {7, 1, 2},   {13, 2, 2},  {15, 26, 2}, {16, 16, 2},
        {19, 2, 4},  {23, 10, 2}, {24, 65, 3}, {25, 5, 2},  {25, 16, 2}, {25, 17, 3}, {25, 24, 3}, {27, 43, 4},
        {27, 61, 3}, {30, 58, 3}, {31, 65, 3}, {32, 48, 3},
        // No stressed vowel.
        {33, 1, -1}, {33, 2, -1}, {33, 3, 2},
        // Keys a class lacks, keys not above 0, classes outside 1-33.
        {1, 2, 0},   {15, 9, 0},  {25, 4, 0},  {25, 25, 0}, {2, 0, 0},   {2, -2, 0},  {0, 1, 0},   {34, 1, 0},
        {-1, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LookupStressClass(c.stressClass, c.key), c.value) << c.stressClass << ":" << c.key;
}

TEST(MorphFeatureNames, SortedByByteValueAndFoundWithoutCase) {
    // The order is that of strcmp on the stored names, and being strict it also rules out
    // duplicates. A new name has to be inserted at its sorted place.
    for (int i = 1; i < kMorphFeatureNameCount; ++i)
        EXPECT_LT(std::strcmp(MorphFeatureNames[i - 1].name, MorphFeatureNames[i].name), 0) << i;
    EXPECT_STREQ(MorphFeatureNames[0].name, "A");
    EXPECT_STREQ(MorphFeatureNames[kMorphFeatureNameCount - 1].name, "VOC");
    struct Case {
        const char* name;
        int code;  // -1: not found
    };
    // A name must match in full: INF and INFCU are separate entries, while PL and PLUS do not find
    // PLU. Two names may share a code, as PERFLEX and REFLX both give 24.
    const Case cases[] = {
        {"plu", 71}, {"PLU", 71}, {"Plu", 71}, {"a", 171},    {"voc", 116}, {"perflex", 24}, {"reflx", 24},
        {"ab1", 212}, {"INFCU", 95}, {"INF", 94}, {"PLUS", -1}, {"PL", -1},   {"AJ", -1},      {"INFCLI", -1},
        {"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result is an index into MorphFeatureNames, not the code itself; the code is read
        // from the entry.
        const int i = FindMorphFeature(c.name);
        if (c.code < 0) {
            EXPECT_EQ(i, -1);
        } else {
            // Fatal, since a result of -1 would index in front of the table on the next line.
            ASSERT_GE(i, 0);
            EXPECT_EQ(MorphFeatureNames[i].code, c.code);
        }
    }
    EXPECT_EQ(FindMorphFeature(nullptr), -1);
}

TEST(SetMorphFeatureBits, FieldsOfOneOrTwoTags) {
    struct Bit {
        int byte;
        int value;
    };
    struct Case {
        const char* first;
        const char* second;
        std::vector<Bit> bytes;  // every byte not listed stays 0
    };
    // A tag name is taken apart at its underscores and each part sets its own bit. In byte 8, M is
    // 1 and F is 2; in byte 9, SGL is 1 and PLU is 2. M_SGL with F_PLU therefore gives 3 in both
    // bytes, and IND_PRS_SGL_P3 fills four different bytes.
    const Case cases[] = {
        {"F_SGL", "", {{8, 2}, {9, 1}}},
        {"M_F_PLU", "", {{8, 3}, {9, 2}}},
        // The genders of both tags together; numbers are ORed.
        {"M_SGL", "F_PLU", {{8, 3}, {9, 3}}},
        // IND 90 and AUX 51 in the 16-bit fields, PRS 101, SGL 70, P3 82.
        {"IND_PRS_SGL_P3", "V_AUX", {{12, 1}, {14, 2}, {9, 1}, {10, 4}, {6, 2}}},
        {"SUBJ_FUT_PLU_P3", "", {{12, 2}, {14, 1}, {9, 2}, {10, 4}}},
        {"GERUND", "", {{12, 0x80}}},
        {"PD_POSSESSIVE", "", {{2, 4}}},
        {"AT_ATDEF", "", {{3, 1}}},
        {"C_COR", "", {{0, 1}}},
        {"NOMORPH", "", {{27, 1}}},
        // Names that are no feature set nothing.
        {"AJ", "", {}},
        {"INFCLI", "N", {}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + c.second);
        MorphFeatureSet f = {};
        const int first = qxtest::MorphTagOf(c.first);
        const int second = qxtest::MorphTagOf(c.second);
        ASSERT_GE(first, 0);
        // SetMorphFeatureBits skips a negative second tag and still returns 1, so a tag name that
        // did not resolve has to be caught here.
        ASSERT_GE(second, 0);
        EXPECT_EQ(SetMorphFeatureBits(first, second, &f), 1);
        uint8_t expected[kMorphFeatureBytes] = {};
        for (const Bit& b : c.bytes) expected[b.byte] = static_cast<uint8_t>(b.value);
        // All bytes are compared, not just the listed ones, so a bit set in the wrong field fails
        // too.
        for (int i = 0; i < kMorphFeatureBytes; ++i) EXPECT_EQ(f.bytes[i], expected[i]) << "byte " << i;
    }
}

TEST(SetMorphFeatureBits, GenderAndNumeralKindAreReplaced) {
    // One set is carried through all the calls of this test, since the point is what a later call
    // does to the bits of an earlier one.
    MorphFeatureSet f = {};
    SetMorphFeatureBits(qxtest::MorphTagOf("M_SGL"), 0, &f);
    // Within one call the genders of two tags are joined, but a later call overwrites them: byte 8
    // goes from 1 to 2, not to 3. The number byte is ORed across calls, 1 | 2 = 3.
    SetMorphFeatureBits(qxtest::MorphTagOf("F_PLU"), 0, &f);
    EXPECT_EQ(f.bytes[8], 2);  // the last reading's gender
    EXPECT_EQ(f.bytes[9], 3);  // numbers accumulate
    SetMorphFeatureBits(qxtest::MorphTagOf("NU_CARD"), 0, &f);
    SetMorphFeatureBits(qxtest::MorphTagOf("NU_ORD"), 0, &f);
    // The value is that of the ordinal alone; a bit left over from the cardinal reading would show
    // here.
    EXPECT_EQ(f.bytes[20], 1);
    // A tag without gender leaves the byte alone.
    SetMorphFeatureBits(qxtest::MorphTagOf("PLU"), 0, &f);
    EXPECT_EQ(f.bytes[8], 2);
}

TEST(SetMorphFeatureBits, TagIndexLimits) {
    const MorphFeatureSet zero = {};
    struct Case {
        int first, second, result;
        bool changes;
    };
    // The first tag decides the result: 0 to 214 is accepted, anything else returns -1 and changes
    // nothing. A second tag out of range is ignored without an error. In {214, 20} the first names
    // nothing, yet the second is still applied.
    const Case cases[] = {
        {214, 0, 1, false},   // accepted, names nothing
        {215, 0, -1, false},  {-1, 0, -1, false}, {20, 214, 1, true},  // second tag 214 is not read
        {20, -3, 1, true},    {214, 20, 1, true},  {0, 0, 1, false},    {1, 0, 1, false},  // AJ: no feature
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.second));
        MorphFeatureSet f = {};
        EXPECT_EQ(SetMorphFeatureBits(c.first, c.second, &f), c.result);
        // Compares the whole set with an empty one, so a refused call that had already written
        // something would be noticed.
        EXPECT_EQ(std::memcmp(&f, &zero, sizeof f) != 0, c.changes);
    }
    EXPECT_EQ(SetMorphFeatureBits(20, 0, nullptr), -1);
}

// Builds a lattice node with just the fields the stress rules use; the rest stay 0. The meaning of
// the two keys depends on the row: with a class parameter of 0, key is the class and key2 the key
// within it, otherwise key is looked up in the class passed in.
MorphNode StressNode(int type, int start, int position, int key, int key2) {
    MorphNode n = {};
    n.morphType = static_cast<int16_t>(type);
    n.start = static_cast<int16_t>(start);
    n.stressPosition = static_cast<int16_t>(position);
    n.stressKey = static_cast<int16_t>(key);
    n.stressKey2 = static_cast<int16_t>(key2);
    return n;
}

TEST(MakeStressMarkString, Rules) {
    struct Case {
        const char* what;
        const char* word;
        MorphNode node;
        int classParameter;
        const char* before;
        const char* after;
    };
    // Positions count vowels from the end of the word. In "falado" position 2 is the a at index 3,
    // giving 000100. Class 7 with key 1 yields 2, so "casa" becomes 0100. A shift counts vowels
    // from the present mark: in "abcdefa" a shift of 2 goes from index 6 over the e at 4 to the a
    // at 0. In the marks, u means undecided, while 0 means known to be unstressed.
    const Case cases[] = {
        {"position without class", "falado", StressNode(4, 4, 2, 3, 0), 0, "uuuuuu", "000100"},
        {"class and key from the node's keys", "casa", StressNode(6, 0, 0, 7, 1), 0, "uuuu", "0100"},
        {"class from the predecessor", "casas", StressNode(4, 4, 0, 1, 0), 7, "uuuuu", "01000"},
        {"class 33 key 1: no stressed vowel", "casa", StressNode(6, 0, 0, 33, 1), 0, "uuuu", "0000"},
        {"nothing to go by", "casa", StressNode(6, 0, 0, 0, 0), 0, "uuuu", "uuuu"},
        {"accented vowel", "caf\xE9", StressNode(6, 0, 0, 0, 0), 0, "uuuu", "0001"},
        {"accented capital is no accent", "CAF\xC9", StressNode(6, 0, 0, 0, 0), 0, "uuuu", "uuuu"},
        {"capital vowels count", "CASA", StressNode(4, 3, 2, 0, 0), 0, "uuuu", "0100"},
        {"end node: position of the end rule", "falar", StressNode(0, 5, 1, 0, 0), 0, "uuuuu", "00010"},
        {"end node: accent", "fal\xE1", StressNode(0, 4, 0, 0, 0), 0, "0001", "0001"},
        {"end node without position keeps the marks", "falo", StressNode(0, 4, 0, 0, 0), 0, "0100", "0100"},
        // A type-1 morpheme moves the stress towards the start by its position.
        {"stress shift by one", "fal\xE1-lo", StressNode(1, 4, 1, 0, 0), 0, "0000001", "0001000"},
        {"stress shift by two", "abcdefa", StressNode(1, 4, 2, 0, 0), 0, "0000001", "1000000"},
        {"stress shift without position", "fal\xE1-lo", StressNode(1, 4, 0, 0, 0), 0, "0000001", "0000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        char out[kWordTextSize] = {};
        // The function edits marks left by earlier nodes, so the buffer has to hold a valid string
        // before the call.
        std::strcpy(out, c.before);
        EXPECT_EQ(MakeStressMarkString(&c.node, c.classParameter, c.word, out), 1);
        EXPECT_STREQ(out, c.after);
    }
    char out[kWordTextSize] = {};
    const MorphNode n = StressNode(4, 0, 1, 0, 0);
    // 30 letters are refused and 29 is the longest word accepted. Position 1 is its last vowel,
    // hence 28 zeros and a final 1.
    EXPECT_EQ(MakeStressMarkString(&n, 0, std::string(30, 'a').c_str(), out), -1);
    EXPECT_EQ(MakeStressMarkString(&n, 0, std::string(29, 'a').c_str(), out), 1);
    EXPECT_EQ(std::string(out), std::string(28, '0') + "1");
}

TEST(FillStressMarkString, MarksAtTheNodeStart) {
    struct Case {
        const char* marks;
        int start, end;
        const char* word;
        const char* before;
        int result;
        const char* after;
    };
    // With marks given, whatever stood before start is overwritten with 0 and the string ends
    // after the last mark, so "2000" becomes "01". With empty marks the text before start is kept
    // and the node's own span is zeroed: "1212" becomes "1200". A negative start or an end past
    // the word returns -1 and leaves the string alone.
    const Case cases[] = {
        {"12", 2, 4, "bolo", "0000", 1, "0012"},
        {"1", 1, 2, "bolo", "2000", 1, "01"},   // the string is rewritten up to the marks
        {"1234", 2, 4, "bolo", "0000", 1, "0012"},  // cut at the word's length
        {"", 2, 4, "bolo", "1212", 1, "1200"},
        {"", 0, 0, "", "", 1, ""},
        {"1", -1, 2, "bolo", "0000", -1, "0000"},
        {"1", 2, 5, "bolo", "0000", -1, "0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.marks) + " " + std::to_string(c.start));
        char out[kWordTextSize] = {};
        std::strcpy(out, c.before);
        EXPECT_EQ(FillStressMarkString(c.marks, c.start, c.end, c.word, out), c.result);
        EXPECT_STREQ(out, c.after);
    }
}

// Each text gets its own prefix plus the tag, and feature byte 5 holds the tag as well, so a
// mix-up between two candidates or between two fields of one candidate shows in the result. The
// defaults describe a candidate with 4 morphemes and no stem.
WordCandidate Candidate(int tag, int decision, int morphCount = 4, int stemLength = 0, int firstNode = 1) {
    WordCandidate c = {};
    c.tag = static_cast<int16_t>(tag);
    c.decision = static_cast<int16_t>(decision);
    c.morphCount = morphCount;
    c.stemLength = stemLength;
    c.firstNode = firstNode;
    std::snprintf(c.lexicalForm, sizeof c.lexicalForm, "lemma%d", tag);
    std::snprintf(c.morphMarks, sizeof c.morphMarks, "m%d", tag);
    std::snprintf(c.stressMarks, sizeof c.stressMarks, "s%d", tag);
    std::snprintf(c.vowelMarks, sizeof c.vowelMarks, "v%d", tag);
    std::snprintf(c.zeroMarks, sizeof c.zeroMarks, "z%d", tag);
    c.features.bytes[5] = static_cast<uint8_t>(tag);
    return c;
}

TEST(CopySelectedCandidate, Choices) {
    struct Case {
        const char* what;
        std::vector<int> decisions;
        int tag;  // tag of the chosen candidate (candidate i has tag i + 1), 0 empty
    };
    // A decision of 1 is chosen, 0 undecided and -1 rejected. The first 1 wins wherever it stands.
    // Without one, rejected candidates at the head are passed over, and if that uses up a list of
    // two the result is empty. A single candidate is taken even when rejected.
    const Case cases[] = {
        {"-1 0 1 takes the chosen", {-1, 0, 1}, 3},
        {"-1 0 0 takes the first after the rejected", {-1, 0, 0}, 2},
        {"-1 -1 takes an empty analysis", {-1, -1}, 0},
        {"0 1 1 takes the first chosen", {0, 1, 1}, 2},
        {"0 0 takes the first", {0, 0}, 1},
        {"0 -1 takes the first", {0, -1}, 1},
        {"one rejected candidate is still taken", {-1}, 1},
        {"empty list", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CandidateList list = {};
        for (size_t i = 0; i < c.decisions.size(); ++i)
            list.items[list.count++] = Candidate(static_cast<int>(i) + 1, c.decisions[i]);
        MorphFeatureSet f;
        // Filled with a pattern so that bytes the function fails to write stand out; byte 0 must
        // come back as 0 even for an empty list.
        std::memset(&f, 0xEE, sizeof f);
        // Every output starts as "x", so a text that ought to be cleared but is left alone fails.
        char lemma[kWordTextSize] = "x", stress[kWordTextSize] = "x", morph[kWordTextSize] = "x";
        // The buffer for the zero marks is one char larger than the others.
        char vowel[kWordTextSize] = "x", segment[kWordTextSize] = "x", zero[kWordTextSize + 1] = "x";
        EXPECT_EQ(CopySelectedCandidate(&list, &f, lemma, stress, morph, vowel, segment, zero), c.tag);
        const std::string n = c.tag ? std::to_string(c.tag) : "";
        EXPECT_EQ(lemma, c.tag ? "lemma" + n : "");
        EXPECT_EQ(stress, c.tag ? "s" + n : "");
        EXPECT_EQ(morph, c.tag ? "m" + n : "");
        EXPECT_EQ(vowel, c.tag ? "v" + n : "");
        EXPECT_EQ(zero, c.tag ? "z" + n : "");
        EXPECT_STREQ(segment, "");
        EXPECT_EQ(f.bytes[5], c.tag);
        EXPECT_EQ(f.bytes[0], 0);
    }
    // Every output may be left out.
    CandidateList list = {};
    list.items[list.count++] = Candidate(6, 0);
    // The choice is still made and its tag returned when no output is wanted.
    EXPECT_EQ(CopySelectedCandidate(&list, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 6);
    char lemma[kWordTextSize] = "x";
    // A missing list is treated like an empty one: tag 0, and the outputs that are given are
    // cleared.
    EXPECT_EQ(CopySelectedCandidate(nullptr, nullptr, lemma, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_STREQ(lemma, "");
}

TEST(SortWordCandidates, FewestMorphemesThenLongestStemThenFirstNode) {
    auto w = qxtest::NewWorkspace();
    struct Case {
        const char* what;
        std::vector<WordCandidate> in;
        std::vector<int> order;  // tags after sorting
    };
    // Each key is tested against the next: in the second row the longer stem (5 against 2) wins
    // although its first node is the later one, 3 against 1. Nodes 7 and 3 decide once count and
    // stem are equal. Three candidates with equal stems and nodes show that the sort is stable and
    // that 4 morphemes still go before 6.
    const Case cases[] = {
        {"single word before stem and ending", {Candidate(11, 0, 5, 0, 2), Candidate(6, 0, 4, 4, 1)}, {6, 11}},
        {"longer stem first", {Candidate(1, 0, 4, 2, 1), Candidate(2, 0, 4, 5, 3)}, {2, 1}},
        {"lower first node", {Candidate(1, 0, 4, 2, 7), Candidate(2, 0, 4, 2, 3)}, {2, 1}},
        {"ties keep path order", {Candidate(1, 0, 4, 2, 3), Candidate(2, 0, 4, 2, 3), Candidate(3, 0, 6, 2, 3)},
         {1, 2, 3}},
        {"one candidate", {Candidate(1, 0)}, {1}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A word index other than 0, so a sort that ignored its argument would leave this list
        // unsorted.
        CandidateList& list = w->candidates[3];
        list = {};
        for (const WordCandidate& k : c.in) list.items[list.count++] = k;
        EXPECT_EQ(SortWordCandidates(w.get(), 3), 1);
        std::vector<int> tags;
        for (int i = 0; i < list.count; ++i) tags.push_back(list.items[i].tag);
        EXPECT_EQ(tags, c.order);
    }
    // The capacity itself is the first word index out of range.
    EXPECT_EQ(SortWordCandidates(w.get(), kAnalysisWordCapacity), -1);
}

TEST(SwapCandidates, ExchangesEveryField) {
    CandidateList list = {};
    list.items[0] = Candidate(1, 1, 4, 2, 7);
    list.items[1] = Candidate(2, -1, 5, 3, 8);
    // Copies from before the swap, needed because both list entries are overwritten by it.
    const WordCandidate a = list.items[0], b = list.items[1];
    SwapCandidates(&list, 0, 1);
    // Comparing the raw bytes covers the entire candidate, so a field added later and forgotten by
    // the swap would also be caught.
    EXPECT_EQ(std::memcmp(&list.items[0], &b, sizeof b), 0);
    EXPECT_EQ(std::memcmp(&list.items[1], &a, sizeof a), 0);
    // The second index is the first one past the array. Neither entry may be touched, so item 0
    // still holds what the first swap put there.
    SwapCandidates(&list, 0, kCandidateCapacity);  // outside the list: nothing happens
    EXPECT_EQ(std::memcmp(&list.items[0], &b, sizeof b), 0);
}

TEST(CollectWordCandidates, UnknownWordGetsOneEmptyCandidate) {
    auto w = qxtest::NewWorkspace();
    for (const char* word : {"uuu", "zz", "q-"}) {
        SCOPED_TRACE(word);
        int collected = 0;
        // The last argument receives the result of the collection step, separately from the
        // helper's own return value.
        AnalyseWord(w.get(), 0, word, 0, &collected);
        EXPECT_EQ(collected, 1);
        ASSERT_EQ(w->candidates[0].count, 1);
        const WordCandidate& c = w->candidates[0].items[0];
        // Everything but the tag is zero, so the marks are empty strings, the features are blank
        // and the morpheme count is 0. Code that reads such a candidate cannot expect marks as
        // long as the word.
        WordCandidate expected = {};
        expected.tag = kTagUK;
        EXPECT_EQ(std::memcmp(&c, &expected, sizeof c), 0);
    }
}

TEST(CollectWordCandidates, MarksOfAOneLetterWord) {
    auto w = qxtest::NewWorkspace();
    ASSERT_EQ(AnalyseWord(w.get(), 0, "a"), 1);
    const WordCandidate& at = w->candidates[0].items[0];
    EXPECT_STREQ(at.morphMarks, "x");   // an ending at the start
    EXPECT_STREQ(at.stressMarks, "1");  // the article rule's stress position
    EXPECT_STREQ(at.vowelMarks, "0");
    EXPECT_STREQ(at.zeroMarks, "0");
    EXPECT_EQ(at.stemLength, 0);
    // Index 2 depends on the sorted order of the readings of "a"; a change to the ordering or to
    // the built-in readings moves it.
    const WordCandidate& ap = w->candidates[0].items[2];
    EXPECT_STREQ(ap.stressMarks, "u");  // no stress rule touched it
    // The contrast to "a": here the letter itself is a stem, so the mark is s and the stem length
    // 1, where an ending gave x and 0.
    ASSERT_EQ(AnalyseWord(w.get(), 0, "e"), 1);
    EXPECT_STREQ(w->candidates[0].items[0].morphMarks, "s");
    EXPECT_EQ(w->candidates[0].items[0].stemLength, 1);
}

TEST(CollectWordCandidates, PathNamingANodeOutsideTheLattice) {
    auto w = qxtest::NewWorkspace();
    ASSERT_EQ(AnalyseWord(w.get(), 0, "o"), 1);
    MorphNode& end = w->nodes[w->nodeCount - 1];
    // The paths are kept in the end node, which is the last one. If the last node were another
    // kind, the damage done below would prove nothing.
    ASSERT_EQ(end.tag, kTagFIN);
    // nodeCount is the first index past the nodes in use, so this is the smallest value that has
    // to be refused.
    end.paths[1][1] = static_cast<int16_t>(w->nodeCount);
    // AnalyseWord has already collected candidates for this word, so the list is emptied before
    // the step is run again by itself.
    w->candidates[0] = {};
    EXPECT_EQ(CollectWordCandidates(w.get(), 0), -1);
    // Tests the lower bound with a negative value other than -1, which the next test uses for an
    // end node without a path.
    end.paths[1][1] = -7;
    w->candidates[0] = {};
    EXPECT_EQ(CollectWordCandidates(w.get(), 0), -1);
    EXPECT_EQ(CollectWordCandidates(w.get(), kAnalysisWordCapacity), -1);
}

TEST(CollectWordCandidates, EndNodeWithoutPathsFallsBack) {
    // An end node linked through a node that kept no path holds no path itself.
    auto w = qxtest::NewWorkspace();
    ASSERT_EQ(AnalyseWord(w.get(), 0, "o"), 1);
    // A -1 in the first place of the first path marks the node as holding none. Unlike a bad node
    // index this is no error: the collection returns 1 and falls back to the single UK candidate.
    w->nodes[w->nodeCount - 1].paths[0][0] = -1;
    w->candidates[0] = {};
    EXPECT_EQ(CollectWordCandidates(w.get(), 0), 1);
    EXPECT_EQ(CandidateTags(w.get(), 0), (std::vector<std::string>{"UK"}));
}

TEST(CollectHyphenCandidates, PartBeforeTheFirstHyphen) {
    auto w = qxtest::NewWorkspace();
    struct Case {
        const char* word;
        const char* morphMarks;  // of the first candidate; "" when none is added
    };
    // Each part starts with s, its other letters get 0 and a marked hyphen is copied. "zz-z-zz"
    // thus gives s0-s-s0, one mark per byte of the word.
    const Case cases[] = {
        {"zz-z", "s0-s"},
        {"zz-z-zz", "s0-s-s0"},
        {"zz-zzz-", "s0-s000"},  // a hyphen in the last byte is not marked
        {"zz-", ""},             // a hyphen in the last byte gives nothing
        {"zzz", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        ASSERT_EQ(AnalyseWord(w.get(), 0, c.word), 1);
        // The analysis may have run this fallback already, so its candidates are removed to count
        // just those added by the direct call.
        w->candidates[0] = {};
        const int added = CollectHyphenCandidates(w.get(), 0);
        if (!c.morphMarks[0]) {
            EXPECT_EQ(added, 0);
            continue;
        }
        // Fatal, as the first candidate is read next and would be an untouched entry if none had
        // been added.
        ASSERT_GE(added, 1);
        const WordCandidate& k = w->candidates[0].items[0];
        EXPECT_STREQ(k.morphMarks, c.morphMarks);
        EXPECT_EQ(k.tag, kTagUK);
        EXPECT_EQ(k.morphCount, 0);
        EXPECT_EQ(k.stemLength, 0);
    }
}

}  // namespace

namespace {

// Runs its tests on a small lexicon written to a temporary directory, with a fresh workspace for
// every test. The dictionary itself lives outside the fixture, so SetUp and TearDown have to stay
// a pair.
class CandidatesOnLexicon : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so no test runs on a
    // missing lexicon.
    void SetUp() override { ASSERT_TRUE(qxtest::LoadMorphologyLexicon(dir_.path())); }
    // Releases the shared dictionary, without which later tests would find words they expect to be
    // unknown. It also runs when loading failed.
    void TearDown() override { FreeFtaTextAnalDic(); }
    qxtest::TempDir dir_;
    qxtest::Workspace w_ = qxtest::NewWorkspace();
};

TEST_F(CandidatesOnLexicon, WordsAndTheirReadings) {
    // Gender and number are the raw values of feature bytes 8 and 9: 1 masculine, 2 feminine and 1
    // singular, 2 plural, with 0 where the reading names none.
    struct Reading {
        const char* tagAndLemma;
        int morphCount;
        int gender, number;
        int feature;  // a feature code the reading carries, -1 none
    };
    struct Case {
        const char* word;
        std::vector<Reading> readings;
    };
    // For "casa" the noun is a whole word of 4 morphemes and sorts before the two readings of
    // "casar" with 5. Those two tie and are told apart by codes 90 and 92. The infinitive "chegar"
    // carries neither gender nor number, so both are 0.
    const Case cases[] = {
        // A whole word (4 morphemes) before stem and ending (5); readings of equal
        // rank in path order (the present before the imperative).
        {"casa", {{"N/casa", 4, 2, 1, 40}, {"V/casar", 5, 0, 1, 90}, {"V/casar", 5, 0, 1, 92}}},
        {"casas", {{"N/casa", 4, 2, 2, 40}}},
        {"Casas", {{"N/casa", 4, 2, 2, 40}}},
        {"pais", {{"N/pai", 4, 1, 2, 40}}},
        {"caf\xE9s", {{"N/caf\xE9", 4, 1, 2, 40}}},
        {"bonita", {{"AJ/bonito", 5, 2, 1, -1}}},
        {"esta", {{"PD/este", 5, 2, 1, 20}}},
        {"falado", {{"V/falar", 5, 1, 1, 96}}},
        {"chegou", {{"V/chegar", 5, 0, 1, 90}}},
        {"chegar", {{"V/chegar", 4, 0, 0, 94}}},
        {"chegaram", {{"V/chegar", 5, 0, 2, 90}}},
        {"possu\xED", {{"V/possuir", 5, 0, 1, 90}, {"V/possuir", 5, 0, 0, 94}}},
        {"primeira", {{"NU/primeiro", 5, 2, 1, 140}}},
        {"dos", {{"AT/dos", 4, 1, 2, 30}, {"AP/dos", 4, 1, 2, -1}}},
        // The longer whole word first among readings of 4 morphemes.
        {"na", {{"AP/na", 4, 2, 1, -1}, {"V/n", 4, 0, 1, 90}}},
        {"bebe", {{"V/beber", 5, 0, 1, 90}, {"V/beber", 5, 0, 1, 92}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        ASSERT_EQ(AnalyseWord(w_.get(), 0, c.word), 1);
        const CandidateList& list = w_->candidates[0];
        std::vector<std::string> expected;
        for (const Reading& r : c.readings) expected.push_back(r.tagAndLemma);
        // Fatal and on the full list, so the number of candidates is settled too and the readings
        // can be indexed with i below.
        ASSERT_EQ(CandidateTags(w_.get(), 0, true), expected) << qxtest::DescribeLattice(w_.get());
        for (int i = 0; i < list.count; ++i) {
            SCOPED_TRACE(i);
            const WordCandidate& k = list.items[i];
            const Reading& r = c.readings[i];
            EXPECT_EQ(k.morphCount, r.morphCount);
            EXPECT_EQ(k.features.bytes[8], r.gender);
            EXPECT_EQ(k.features.bytes[9], r.number);
            // Checks that the named feature is present; the reading may carry others that are not
            // listed.
            if (r.feature >= 0) {
                EXPECT_TRUE(TestFeatureCode(&k.features, r.feature));
            }
        }
    }
}

TEST_F(CandidatesOnLexicon, MarksOfStemsEndingsAndWords) {
    struct Case {
        const char* word;
        const char* morphMarks;
        const char* stressMarks;
    };
    // One mark per letter: s opens a whole word, p a stem, x an ending and t a clitic, and 0
    // continues the morpheme. So p00xt00 reads as the stem "fal", the ending \xE1 and the clitic
    // "-lo". The hyphen counts as a byte of the clitic, which keeps both mark strings as long as
    // the word.
    const Case cases[] = {
        {"casa", "s000", "0100"},   // whole word, its stress class
        {"casas", "s000x", "01000"},
        {"falado", "p0000x", "000100"},  // stem and ending, the ending's position
        {"caf\xE9", "s000", "0001"},
        {"fal\xE1-lo", "p00xt00", "0001000"},  // the clitic moves the stress back to the accent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        ASSERT_EQ(AnalyseWord(w_.get(), 0, c.word), 1);
        ASSERT_GE(w_->candidates[0].count, 1);
        // Just the first candidate after sorting is checked, so these marks depend on the order
        // tested above as well.
        const WordCandidate& k = w_->candidates[0].items[0];
        EXPECT_STREQ(k.morphMarks, c.morphMarks);
        EXPECT_STREQ(k.stressMarks, c.stressMarks);
    }
}

TEST_F(CandidatesOnLexicon, HyphenFallbackFromTheFirstPart) {
    int collected = 0;
    ASSERT_EQ(AnalyseWord(w_.get(), 0, "guarda-chuva", 0, &collected), 1);
    EXPECT_EQ(collected, 1);
    // No end node means that no path covers the whole word, which is the condition for the
    // fallback.
    EXPECT_NE(w_->nodes[w_->nodeCount - 1].tag, kTagFIN);
    // Tags and lemmas are those of "guarda" alone; the second part adds nothing but its marks.
    EXPECT_EQ(CandidateTags(w_.get(), 0, true), (std::vector<std::string>{"N/guarda", "V/guardar"}));
    for (int i = 0; i < w_->candidates[0].count; ++i) {
        const WordCandidate& k = w_->candidates[0].items[i];
        EXPECT_STREQ(k.morphMarks, "s00000-s0000");
        // Count, stem length and features are blank because no path through the lattice stands
        // behind these candidates. Lemma, tag and marks are what they offer.
        EXPECT_EQ(k.morphCount, 0);
        EXPECT_EQ(k.stemLength, 0);
        const MorphFeatureSet zero = {};
        EXPECT_EQ(std::memcmp(&k.features, &zero, sizeof zero), 0);
    }
    // With a known second part the whole word has paths of its own.
    ASSERT_EQ(AnalyseWord(w_.get(), 0, "guarda-casa"), 1);
    EXPECT_EQ(w_->nodes[w_->nodeCount - 1].tag, kTagFIN);
    EXPECT_GT(w_->candidates[0].items[0].morphCount, 0);
}

}  // namespace
