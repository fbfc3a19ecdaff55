// The letter-by-letter decision and the three letter-name readings.
#include "analysis/spell_out.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "analysis/phone_inventory.h"
#include "cp1252_text.h"
#include "phone_text.h"

namespace {

using qxtest::Cp1252;
using qxtest::PhoneBytes;

TEST(IsSpelledWord, ShapesAndCapitals) {
    struct Case {
        const char* word;
        int spelled;
    };
    const Case cases[] = {
        {"a", 1},       {"b", 1},      {"ç", 1},         // one byte of any kind
        {"X's", 0},     {"abc-d", 0},  {"PT-BR", 0},     // a hyphen anywhere reads as a word
        {"pt", 1},      {"str", 1},    {"psst", 1},      {"nth", 1},   {"STF", 1},
        {"xyz", 0},     {"XYZ", 1},    {"LY", 1},        {"SLY", 1},   {"lys", 0},
        {"schmidt", 0}, {"A.B", 0},    {"OK", 0},        {"CASA", 0},  {"BRASIL", 0},
        {"AAB", 1},     {"aab", 0},    // equal first letters count in capitals only
        {"bcdfga", 1},  {"abcdfgh", 1},  // five consonants first, six last
        {"abcdfa", 0},
        {"aeio", 1},    {"baeiou", 1},   // four vowels first, five last
        {"FMI", 1},     {"TRENS", 0},    // a known onset before a vowel reads as a word
        {"IBM", 1},     {"USP", 0},      // a known coda after a vowel reads as a word
        {"ÁGUA", 0},    {"ÇÇ", 1},       {"çç", 0},
        {"ÒÒ", 1},      // bytes of the consonant list outside A-Z
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(IsSpelledWord(Cp1252(c.word).c_str(), 0), c.spelled);
    }
    EXPECT_EQ(IsSpelledWord(nullptr, 0), 0);
}

TEST(IsSpelledWord, ClusterListsHaveTheirCountsAndNoRepeats) {
    std::set<std::string> onsets(std::begin(kSpellOnsets), std::end(kSpellOnsets));
    std::set<std::string> codas(std::begin(kSpellCodas), std::end(kSpellCodas));
    EXPECT_EQ(onsets.size(), static_cast<size_t>(kSpellOnsetCount));
    EXPECT_EQ(codas.size(), static_cast<size_t>(kSpellCodaCount));
    EXPECT_EQ(*onsets.begin(), "bh");
    EXPECT_EQ(*codas.rbegin(), "ts");
}

struct Reading {
    const char* word;
    const char* phones;
};

std::string Portuguese(const std::string& word, std::string* origin = nullptr) {
    char phones[kPhoneStringFieldSize];
    char letters[kPhoneStringFieldSize];
    std::memset(phones, 0x7F, sizeof phones);
    std::memset(letters, 0x7F, sizeof letters);
    EXPECT_EQ(SpellPortugueseLetters(phones, word.c_str(), letters, "ignored"), 1);
    EXPECT_EQ(std::strlen(letters), std::strlen(phones));
    if (origin) *origin = letters;
    return phones;
}

TEST(SpellPortugueseLetters, NamesAndMarkers) {
    const Reading cases[] = {
        {"abc", "A1 # B E1 # S E1"},
        {"a..b", "A1 # B E1"},      // a run of separators before a letter gets one marker
        {"a/b", "A1 # B E1"},
        {"a_b", "A1 # B E1"},
        {"ab1c", "A1 # B E1"},      // a byte that does not qualify ends the reading
        {"a b", "A1"},
        {"1ab", "A1 # B E1"},       // leading non-letters are passed over
        {"a.", "A1"},               // a separator must lead to a letter
        {"ç", "S E1 # S E0 ZH I1 LY AH0"},
        {"ãé", "AN1 # EH1"},
        {"êíôúü", "E1 # I1 # O1 # U1 # U1"},
        {"àáâ", "A1 # A1 # A1"},
        {"aB", "A1 #"},             // an upper-case letter calls for a marker but has no name
        {"Ba", "A1"},
        {"ñ", ""},
        {"", ""},
    };
    for (const Reading& c : cases) {
        SCOPED_TRACE(c.word);
        std::string origin;
        EXPECT_EQ(Portuguese(Cp1252(c.word), &origin), PhoneBytes(c.phones));
        EXPECT_EQ(origin, std::string(PhoneBytes(c.phones).size(), 'S'));
    }
}

TEST(SpellPortugueseLetters, StopsAtSixtyFourCodes) {
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
    const std::string all = Portuguese(alphabet);
    ASSERT_EQ(all.size(), 64u);
    EXPECT_EQ(all.substr(60), PhoneBytes("IH0 # T E1"));  // ends with the name of t
    // Nine names of w with their markers make 63 codes; the tenth is cut after one.
    const std::string w = Portuguese("wwwwwwwwwwz");
    ASSERT_EQ(w.size(), 64u);
    EXPECT_EQ(w.substr(56), PhoneBytes("D A1 B L J UH0 # D"));
    // No marker once 63 codes are written: x x after eight w make exactly 63.
    EXPECT_EQ(Portuguese("wwwwwwwwxx").size(), 63u);
    EXPECT_EQ(Portuguese("wwwwwwwwxxa").size(), 63u);
}

TEST(SpellEnglishLetters, NamesAndMarkers) {
    const Reading cases[] = {
        {"ç", ""},                  // a letter without a name ends the reading
        {"Ab", ""},
        {"aç", "E1 J #"},
        {"a/b", "E1 J"},            // / is no separator here
        {"a.b", "E1 J # # B I1"},   // every character before a qualifying one is followed by a marker
        {".a", "# E1 J"},
        {"1a", "# E1 J"},
        {"a..b", "E1 J # # # B I1"},
        {"ab", "E1 J # B I1"},
        {"w", "D A1 B AX0 L J U1"},
        {"a b", "E1 J"},
        {"", ""},
    };
    for (const Reading& c : cases) {
        SCOPED_TRACE(c.word);
        char phones[kPhoneStringFieldSize];
        char origin[kPhoneStringFieldSize];
        EXPECT_EQ(SpellEnglishLetters(phones, Cp1252(c.word).c_str(), origin), 1);
        EXPECT_EQ(std::string(phones), PhoneBytes(c.phones));
        EXPECT_EQ(std::string(origin), std::string(PhoneBytes(c.phones).size(), 'P'));
    }
    // Seven names of w and one of h make 60 codes with their markers; the next name
    // is cut at the 64th code.
    char phones[kPhoneStringFieldSize];
    char origin[kPhoneStringFieldSize];
    SpellEnglishLetters(phones, "wwwwwwwhw", origin);
    ASSERT_EQ(std::strlen(phones), 64u);
    EXPECT_EQ(std::string(phones + 56), PhoneBytes("EH1 J CH # D A1 B AX0"));
    EXPECT_EQ(std::strlen(origin), 64u);
}

TEST(SpellLettersToNames, NamesWithoutOriginLetters) {
    const Reading cases[] = {
        {"a.b", "E1 J # B I1"},
        {"Ab", "B I1"},
        {"a..b", "E1 J"},     // a separator must be followed by a letter
        {"a/b", "E1 J"},
        {"xyz", "EH1 K S # W A1 J # Z I1"},
        {"", ""},
    };
    for (const Reading& c : cases) {
        SCOPED_TRACE(c.word);
        char phones[kPhoneStringFieldSize];
        EXPECT_EQ(SpellLettersToNames(phones, Cp1252(c.word).c_str()), 1);
        EXPECT_EQ(std::string(phones), PhoneBytes(c.phones));
    }
    EXPECT_EQ(PhoneCodeOffset(kPhoneA1), 0);
}

}  // namespace
