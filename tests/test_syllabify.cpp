// Letter groups, syllable division and stress of written Portuguese word parts.
#include "analysis/syllabify.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "analysis/analysis_workspace.h"
#include "analysis/word_pron_state.h"
#include "cp1252_text.h"

namespace {

using qxtest::Cp1252;

struct Case {
    const char* part;
    const char* skeleton;
    int syllables;
    int stressed;
};

void Check(const Case& c, int tag = kTagN) {
    SCOPED_TRACE(c.part);
    WordPronState state{};
    state.tag = static_cast<uint8_t>(tag);
    ASSERT_EQ(SyllabifyAndStress(&state, Cp1252(c.part).c_str()), 1);
    EXPECT_STREQ(state.skeleton, c.skeleton);
    EXPECT_EQ(state.syllableCount, c.syllables);
    EXPECT_EQ(state.stressedSyllable, c.stressed);
}

TEST(SyllabifyAndStress, PlainWords) {
    const Case cases[] = {
        {"casa", "CV-CV", 2, 1},
        {"café", "CV-CV", 2, 2},
        {"cantar", "CD-CVC", 2, 2},
        {"abril", "V-BD", 2, 2},
        {"homem", "CV-CD", 2, 1},
        {"caça", "CV-CV", 2, 1},      // ç is a lower-case letter read by its unsigned value
        {"moço", "CV-CV", 2, 1},
        {"banana", "CV-CV-CV", 3, 2},
        {"astro", "VC-BV", 2, 1},     // a consonant before a cluster closes the syllable
        {"ritmo", "CVC-CV", 2, 1},
        {"advogado", "VC-CV-CV-CV", 4, 3},
        {"perspectiva", "CVCC-CVC-CV-CV", 4, 3},
        {"pachta", "CVB-CV", 2, 1},   // a cluster after a vowel closes the syllable before a consonant
        {"tchau", "GD", 1, 1},
        {"nascer", "CV-BVC", 2, 2},   // sc before a front vowel is one group
    };
    for (const Case& c : cases) Check(c);
}

TEST(SyllabifyAndStress, VowelPairsAndHiatus) {
    const Case cases[] = {
        {"saída", "CV-V-CV", 3, 2},
        {"rainha", "CV-V-BV", 3, 2},
        {"fui", "CV-V", 2, 2},
        {"ruim", "CV-D", 2, 2},
        {"rua", "CV-V", 2, 1},
        {"boa", "CV-V", 2, 1},
        {"sair", "CV-VC", 2, 2},      // ai third from the end before r
        {"pais", "CDC", 1, 1},        // ... but before s a diphthong
        {"país", "CV-VC", 2, 2},
        {"faziam", "CV-CV-D", 3, 2},  // the final "iam" keeps i apart
        {"história", "CVC-CV-CD", 3, 2},
        {"dia", "CV-V", 2, 1},
        {"régia", "CV-CD", 2, 1},     // with an accent a final ia is one group
        {"área", "V-CD", 2, 1},
        {"instituição", "DC-CV-CV-V-CD", 5, 5},
        {"órgão", "VC-CD", 2, 1},     // the first accented letter wins
        {"põem", "CD", 1, 1},         // a final õem is one group of three letters
    };
    for (const Case& c : cases) Check(c);
}

TEST(SyllabifyAndStress, UAfterGAndQ) {
    const Case cases[] = {
        {"água", "V-CD", 2, 1},
        {"saguão", "CV-CV-D", 3, 3},
        {"quieto", "CD-V-CV", 3, 2},
        {"qualquer", "CT-CDC", 2, 2},
        {"aguentar", "V-CT-CVC", 3, 3},
        {"esquálido", "VC-CD-CV-CV", 4, 2},  // the accent inside the pair after qu counts
        {"lingüiça", "CD-CD-CV", 3, 2},
        {"quem", "CT", 1, 1},
        {"quais", "CTC", 1, 1},
        {"pinguim", "CD-CT", 2, 2},
        {"tranquilo", "BD-CD-CV", 3, 2},
        {"quêl", "CT", 1, 1},
    };
    for (const Case& c : cases) Check(c);
}

TEST(SyllabifyAndStress, FinalStressByEnding) {
    const Case cases[] = {
        {"papel", "CV-CD", 2, 2},     // pair and l
        {"atum", "V-CD", 2, 2},
        {"item", "V-CD", 2, 1},       // em is not among the stressing endings
        {"jardins", "CVC-CDC", 2, 2},
        {"jovens", "CV-CDC", 2, 1},
        {"funis", "CV-CVC", 2, 2},
        {"tatu", "CV-CV", 2, 2},
        {"colors", "CV-CVCC", 2, 2},
        {"lápis", "CV-CVC", 2, 1},    // the accent overrides the ending
        {"uruguai", "V-CV-CT", 3, 3},  // a final pair ending in i
    };
    for (const Case& c : cases) Check(c);
}

TEST(SyllabifyAndStress, OneSyllableParts) {
    const Case cases[] = {
        {"o", "V", 1, -1},   {"os", "VC", 1, -1},  {"que", "CD", 1, -1}, {"com", "CD", 1, -1},
        {"ma", "CV", 1, -1}, {"lhe", "BV", 1, -1}, {"de", "CV", 1, -1},  {"por", "CVC", 1, -1},
        {"ou", "D", 1, -1},  {"e", "V", 1, -1},    {"mar", "CVC", 1, 1}, {"sol", "CD", 1, 1},
        {"pé", "CV", 1, 1},
        {"spra", "C-BV", 1, -1},                    // a consonant split off before a cluster
        {"spray", "C-BVC", 1, 1},
        {"xyz", "CCC", 0, 1},
        {"", "", 0, 1},
    };
    for (const Case& c : cases) Check(c);
}

TEST(SyllabifyAndStress, UmAndEmAreStressedOnlyAsNumerals) {
    Check({"um", "D", 1, -1});
    Check({"em", "D", 1, -1});
    Check({"um", "D", 1, 1}, kTagNU);
    Check({"em", "D", 1, 1}, kTagNU);
    Check({"o", "V", 1, -1}, kTagNU);
}

TEST(SyllabifyAndStress, RefusesNonLettersBeforeTheFirstAccent) {
    for (const char* part : {"Me", "a1", "guarda-chuva", "a b", "1", "-", "a'b"}) {
        SCOPED_TRACE(part);
        WordPronState state{};
        std::strcpy(state.skeleton, "keep");
        state.syllableCount = 7;
        state.stressedSyllable = 5;
        EXPECT_EQ(SyllabifyAndStress(&state, part), -1);
        EXPECT_STREQ(state.skeleton, "keep");
        EXPECT_EQ(state.syllableCount, 7);
        EXPECT_EQ(state.stressedSyllable, 5);
    }
    // After the first accented letter nothing is checked: a later byte ends the skeleton.
    Check({"á1", "V", 1, 1});
    Check({"pé-de", "CV", 1, 1});
}

TEST(SyllabifyAndStress, LongestPartFitsTheSkeleton) {
    // 29 letters, each its own syllable where it can be: the longest skeleton.
    const std::string part(29, 'a');
    WordPronState state{};
    ASSERT_EQ(SyllabifyAndStress(&state, part.c_str()), 1);
    EXPECT_EQ(std::strlen(state.skeleton), 57u);
    EXPECT_EQ(state.syllableCount, 29);
    // Letters after the 29th are not read.
    const std::string longer(40, 'a');
    ASSERT_EQ(SyllabifyAndStress(&state, longer.c_str()), 1);
    EXPECT_EQ(state.syllableCount, 29);
}

}  // namespace
