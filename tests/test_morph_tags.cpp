/*
 * Pins down the tag and feature tables of the morphology layer and the zeroed start of an analysis
 * workspace. The name lookups are tried with hits, near misses, null and indexes outside their
 * table. The feature tests turn a code into a byte and bit with FeatureCodePlace, write it with
 * SetFeatureCode and read it back with TestFeatureCode; chosen codes are tied to exact bytes, then
 * a whole range is walked so that no two codes share a bit. The workspace test swaps the
 * process-wide heap function and has to put it back before an assertion can leave the test.
 */
#include "analysis/morph_tags.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "analysis/analysis_workspace.h"
#include "runtime/memory.h"

namespace {

TEST(PosTags, PosTagIndex) {
    struct Case {
        const char* name;
        int index;
    };
    // A match needs the whole name in the same case: "AJ " has one blank too many, "NUX" goes on
    // past "NU" and "XX" stops short of "XXX". Index 0 is the answer to a miss and also to "NULL",
    // so callers cannot tell the two apart.
    const Case cases[] = {
        {"AJ", 1}, {"AT", 3}, {"N", 6}, {"NU", 7}, {"V", 11}, {"R", 12}, {"UK", 13}, {"S", 14},
        {"ORG", 15}, {"INI", 16}, {"FIN", 17}, {"XXX", 19},
        {"NULL", 0}, {"", 0}, {"aj", 0}, {"AJ ", 0}, {"NUX", 0}, {"XX", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PosTagIndex(c.name), c.index);
    }
    EXPECT_EQ(PosTagIndex(nullptr), 0);
    // Every name finds its own index.
    for (int i = 1; i < kPosTagCount; ++i) EXPECT_EQ(PosTagIndex(PosTagNames[i]), i) << PosTagNames[i];
}

TEST(PosTags, InfFormCode) {
    struct Case {
        const char* name;
        int code;
    };
    // "INFL" and "INFLOS" lie one letter either side of "INFLO", so neither a prefix match nor a
    // longer name may give 51.
    const Case cases[] = {
        {"INF", 50}, {"INFLO", 51}, {"inf", 0}, {"INFL", 0}, {"INFLOS", 0}, {"NULL", 0}, {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InfFormCode(c.name), c.code);
    }
    EXPECT_EQ(InfFormCode(nullptr), 0);
}

TEST(MorphTags, NamesByIndex) {
    struct Case {
        int index;
        const char* name;
    };
    // 213 still has a name and 214 has none. Outside the table the result must be an empty string,
    // since EXPECT_STREQ against "" fails for a null pointer.
    const Case cases[] = {
        {0, ""}, {1, "AJ"}, {3, "AT_ATDEF"}, {73, "M_F_SGL"}, {213, "V_MAIN"},
        {-1, ""}, {214, ""}, {100000, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_STREQ(MorphTagName(c.index), c.name);
    }
    // "IND_PRS_SGL_P3" sits among the indicative present forms.
    int found = -1;
    // The loop runs on after a hit and keeps the last index, so a second row of that name further
    // down would fail the test too.
    for (int i = 0; i < kMorphTagCount; ++i)
        if (std::strcmp(MorphTagName(i), "IND_PRS_SGL_P3") == 0) found = i;
    EXPECT_EQ(found, 54);
}

TEST(MorphFeatures, NamesAreSortedByByteValueAndUnique) {
    for (int i = 1; i < kMorphFeatureNameCount; ++i) {
        SCOPED_TRACE(MorphFeatureNames[i].name);
        // Strictly below zero proves order and uniqueness in one step: two equal neighbours would
        // compare as 0.
        EXPECT_LT(std::strcmp(MorphFeatureNames[i - 1].name, MorphFeatureNames[i].name), 0);
    }
    EXPECT_STREQ(MorphFeatureNames[0].name, "A");
    EXPECT_STREQ(MorphFeatureNames[1].name, "AB1");
    EXPECT_STREQ(MorphFeatureNames[kMorphFeatureNameCount - 1].name, "VOC");
}

TEST(MorphFeatures, CodesOfNames) {
    struct Case {
        const char* name;
        int code;
    };
    // Codes are not unique to a name: PERFLEX and REFLX share 24, PER and PRT share 102. A code
    // therefore cannot be turned back into one certain name.
    const Case cases[] = {
        {"COR", 0}, {"SUB", 1}, {"PERFLEX", 24}, {"REFLX", 24}, {"PASSIVE", 55}, {"M", 60}, {"F", 61},
        {"SGL", 70}, {"PLU", 71}, {"GERUND", 97}, {"PER", 102}, {"PRT", 102}, {"IMPERF", 103},
        {"VOC", 116}, {"DIGIT", 142}, {"NOMORPH", 200}, {"FULL", 210}, {"DECL4", 215}, {"DECL6", 217},
        {"TOP", 235}, {"ELA", 240}, {"QNT", 250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MorphFeatureName* hit = nullptr;
        for (const MorphFeatureName& f : MorphFeatureNames)
            if (std::strcmp(f.name, c.name) == 0) hit = &f;
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->code, c.code);
    }
}

// The bytes a set holds after one code is set.
struct LayoutCase {
    int code;
    int byte;
    uint8_t value;
};

TEST(MorphFeatures, LayoutOfCodes) {
    // In a 16-bit field the low byte comes first. In the field at 32-33, code 240 is bit 0 and
    // gives 0x01 in byte 32, while 248 is bit 8 and gives 0x01 in byte 33.
    const LayoutCase cases[] = {
        {61, 8, 0x02},    // F: bit 1 of the gender byte
        {55, 6, 0x20},    // PASSIVE: bit 5 of the 16-bit field at 6-7
        {215, 28, 0x20},  // DECL4: bit 5 of the field at 28-29
        {250, 33, 0x04},  // QNT: bit 10 of the field at 32-33, in its high byte
        {0, 0, 0x01},
        {25, 2, 0x20},
        {97, 12, 0x80},
        {116, 16, 0x40},
        {200, 27, 0x01},
        {217, 28, 0x80},
        {225, 29, 0x80},  // bit 15 of the shared field
        {235, 30, 0x20},
        {240, 32, 0x01},
        {248, 33, 0x01},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        MorphFeatureSet set{};
        SetFeatureCode(&set, c.code);
        for (int b = 0; b < kMorphFeatureBytes; ++b) EXPECT_EQ(set.bytes[b], b == c.byte ? c.value : 0) << "byte " << b;
        EXPECT_TRUE(TestFeatureCode(&set, c.code));
    }
}

TEST(MorphFeatures, CodesWithoutAPlaceSetNothing) {
    // Bits beyond their field, gaps between groups and codes outside every group.
    const int codes[] = {-1, 8, 9, 68, 69, 128, 129, 226, 229, 238, 256, 259, 260, 1000};
    for (int code : codes) {
        SCOPED_TRACE(code);
        FeatureBit place{};
        EXPECT_FALSE(FeatureCodePlace(code, &place));
        MorphFeatureSet set{};
        SetFeatureCode(&set, code);
        for (uint8_t b : set.bytes) EXPECT_EQ(b, 0);
        // With every bit set, a false answer can only come from rejecting the code itself, not
        // from reading a bit that happens to be clear.
        std::memset(&set, 0xFF, sizeof set);
        EXPECT_FALSE(TestFeatureCode(&set, code));
    }
}

TEST(MorphFeatures, DistinctCodesHaveDistinctPlacesOutsideTheUnusedBytes) {
    std::set<std::pair<int, int>> taken;  // (byte, bit within byte)
    for (int code = -5; code < 300; ++code) {
        FeatureBit place{};
        if (!FeatureCodePlace(code, &place)) continue;
        SCOPED_TRACE(code);
        // The place names the first byte of a field, and its bit may be 8 or more. Code 250 has
        // byte 32 and bit 10, which is bit 2 of byte 33.
        const int byte = place.byte + place.bit / 8;
        EXPECT_TRUE(taken.insert({byte, place.bit % 8}).second);
        for (int unused : {5, 11, 15, 24, 31}) EXPECT_NE(byte, unused);
        EXPECT_LT(byte, kMorphFeatureBytes);
        EXPECT_EQ(place.wide, place.byte == 6 || place.byte == 12 || place.byte == 16 || place.byte == 28 ||
                                  place.byte == 32);
    }
    // Every feature name's code has a place, and only its own bit answers.
    for (const MorphFeatureName& f : MorphFeatureNames) {
        SCOPED_TRACE(f.name);
        EXPECT_TRUE(FeatureCodePlace(f.code, nullptr));
        MorphFeatureSet set{};
        SetFeatureCode(&set, f.code);
        // Codes are compared, not names, because names that share a code must both answer.
        for (const MorphFeatureName& g : MorphFeatureNames) EXPECT_EQ(TestFeatureCode(&set, g.code), g.code == f.code);
    }
}

TEST(MorphFeatures, SettingAccumulates) {
    MorphFeatureSet set{};
    // Codes 212 and 213 are bits 2 and 3 of the field that starts at 210, so byte 28 ends as 0x04
    // + 0x08 = 0x0C.
    for (int code : {60, 61, 70, 82, 212, 213}) SetFeatureCode(&set, code);
    EXPECT_EQ(set.bytes[8], 0x03);
    EXPECT_EQ(set.bytes[9], 0x01);
    EXPECT_EQ(set.bytes[10], 0x04);
    EXPECT_EQ(set.bytes[28], 0x0C);
    // Setting a code twice must leave it set; a toggle would clear the bit here.
    SetFeatureCode(&set, 61);
    EXPECT_EQ(set.bytes[8], 0x03);
    EXPECT_FALSE(TestFeatureCode(&set, 62));
    SetFeatureCode(nullptr, 61);
    EXPECT_FALSE(TestFeatureCode(nullptr, 61));
}

// A heap that hands out blocks full of a non-zero pattern, so that a workspace
// that is not cleared shows it.
void* DirtyHeap(size_t size) {
    void* block = std::malloc(size);
    if (block) std::memset(block, 0xA5, size);
    return block;
}

TEST(AnalysisWorkspace, FreshWorkspaceIsEmpty) {
    SetHeapRequestFunction(DirtyHeap);
    AnalysisWorkspace* workspace = AllocAnalysisBuf();
    // This comes before the first ASSERT, which returns from the test on failure and would leave
    // the pattern heap in place for later tests.
    SetHeapRequestFunction(nullptr);
    ASSERT_NE(workspace, nullptr);
    EXPECT_EQ(workspace->wordCount, 0);
    EXPECT_EQ(workspace->nodeCount, 0);
    for (const CandidateList& list : workspace->candidates) EXPECT_EQ(list.count, 0);
    // Words and nodes start zeroed too: empty texts, no tags, no features.
    const auto* bytes = reinterpret_cast<const unsigned char*>(workspace);
    size_t nonzero = 0;
    // Counting raw bytes takes in every member and the padding between them, and reports one
    // number instead of a failure for each byte.
    for (size_t i = 0; i < sizeof *workspace; ++i) nonzero += bytes[i] != 0;
    EXPECT_EQ(nonzero, 0u);
    FreeAnalysisBuf(workspace);
}

}  // namespace
