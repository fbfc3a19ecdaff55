// Portuguese letter-to-sound: worked words through the vowel and consonant rules,
// the adjustments, the joining of hyphen parts and the length limits.
#include "analysis/pt_letter_to_sound.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "analysis/analysis_workspace.h"
#include "analysis/phone_inventory.h"
#include "analysis/pt_lts_consonants.h"
#include "analysis/pt_lts_vowels.h"
#include "analysis/word_pron_state.h"
#include "cp1252_text.h"
#include "phone_text.h"

namespace {

using qxtest::Cp1252;
using qxtest::PhoneBytes;

struct Word {
    std::string text;       // as the driver hands it on: lower-cased and folded
    uint8_t number = 0;     // number byte of the features: 1 singular, 2 plural
    const char* vowelMarks = "";
    const char* stressMarks = "";
    const char* morphMarks = "";
};

struct Result {
    int status;
    std::string phones;
    std::string origin;
};

Result Pronounce(const Word& w) {
    WordRecord words[2]{};
    // Stale phones of an earlier sentence are replaced, never appended to.
    std::strcpy(words[0].phones, "\x02\x02");
    std::strcpy(words[0].origin, "EE");
    std::strncpy(words[0].text, w.text.c_str(), kWordTextSize - 1);
    words[0].kind = 10;
    WordPronState state{};
    state.tag = kTagN;
    std::strncpy(state.text, w.text.c_str(), kWordTextSize - 1);
    state.features.bytes[9] = w.number;
    std::strcpy(state.vowelMarks, w.vowelMarks);
    std::strcpy(state.stressMarks, w.stressMarks);
    std::strcpy(state.morphMarks, w.morphMarks);
    const int status = PortugueseLetterToSound(words, 0, 1, &state);
    EXPECT_LE(std::strlen(words[0].phones), static_cast<size_t>(kPhoneStringMaxCodes));
    for (const char* p = words[0].phones; *p; ++p) EXPECT_TRUE(IsPhoneStringByte(static_cast<uint8_t>(*p)));
    return {status, words[0].phones, words[0].origin};
}

struct Case {
    const char* word;
    const char* phones;
};

void CheckRules(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->word);
        const Result r = Pronounce({Cp1252(c->word)});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.phones, PhoneBytes(c->phones));
        EXPECT_EQ(r.origin, std::string(r.phones.size(), kOriginRules));
    }
}

template <size_t N>
void CheckRules(const Case (&cases)[N]) {
    CheckRules(cases, cases + N);
}

TEST(PortugueseLetterToSound, SingleVowels) {
    const Case cases[] = {
        {"casa", "K A1 . Z AH0"},
        {"banana", "B A0 . N AN1 . N AH0"},    // a third from the end before n and a
        {"lhama", "LY AN1 . M AH0"},
        {"banho", "B AN1 . NY UH0"},
        {"cecem", "S EH1 . S EN0"},
        {"cresce", "K R EH1 . S IH0"},
        {"ecologia", "EH1 . K O0 . L O0 . ZH I1 . AH0"},  // open although unstressed
        {"dia", "JH I1 . AH0"},
        {"tia", "CH I1 . AH0"},
        {"irmã", "I0 R . M AN1"},
        {"hora", "O1 . R AH0"},
        {"exame", "E0 . Z A1 . M IH0"},
    };
    CheckRules(cases);
}

TEST(PortugueseLetterToSound, PluralByFeaturesOrByFinalS) {
    struct PluralCase {
        const char* word;
        uint8_t number;
        const char* phones;
    };
    // An a fourth from the end before m or n and a is nasal only in a plural.
    const PluralCase cases[] = {
        {"camas", 0, "K AN1 . M AH0 S"},  // no number: the final s decides
        {"camas", 2, "K AN1 . M AH0 S"},
        {"camas", 1, "K A1 . M AH0 S"},   // singular by the features
        {"camass", 0, "K A1 . M A0 S"},   // a doubled final s is not a plural
        {"lamas", 3, "L AN1 . M AH0 S"},
    };
    for (const PluralCase& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " " + std::to_string(c.number));
        Word w{c.word};
        w.number = c.number;
        EXPECT_EQ(Pronounce(w).phones, PhoneBytes(c.phones));
    }
}

TEST(PortugueseLetterToSound, VowelPairs) {
    const Case cases[] = {
        {"pão", "P AN1 UN0"},
        {"mãe", "M AN1 J"},
        {"põe", "P O1 IN0"},
        {"põem", "P O1 EN0"},                   // final õem is one group
        {"sol", "S OH1 W"},
        {"solda", "S O1 W . D AH0"},
        {"volta", "V OH1 W . T AH0"},
        {"olga", "OH1 W . G AH0"},
        {"fenol", "F E0 . N OH1 W"},
        {"asteroide", "A0 S . T E0 . R OH1 J . JH IH0"},
        {"régia", "HH EH1 . ZH J AH0"},          // unstressed final ia
        {"área", "A1 . R J AH0"},
        {"vídeo", "V I1 . JH J UH0"},           // D before the glide becomes JH
        {"série", "S EH1 . R I0"},               // unstressed final ie is one code
        {"quando", "K W AN1 . D UH0"},
        {"quente", "K EN1 . CH IH0"},
        {"quem", "K EN1"},
        {"qual", "K W A1 W"},
        {"quais", "K W A1 J S"},
        {"uruguai", "U0 . R U0 . G W A1 J"},
        {"água", "A1 . G W AH0"},
        {"tranquilo", "T R AN0 . K I1 . L UH0"},
        {"pinguim", "P IN0 . G IN1"},
        {"linguiça", "L IN0 . G I1 . S AH0"},
        {"lingüiça", "L IN0 . G W I1 . S AH0"},  // ü is heard
        {"sequência", "S E0 . K W EN1 . S J AH0"},
        {"saguão", "S A0 . G U0 . AN1 UN0"},
        {"tchau", "CH J A1 W"},
    };
    CheckRules(cases);
}

TEST(PortugueseLetterToSound, Consonants) {
    const Case cases[] = {
        {"advogado", "A0 . JH IH0 . V O0 . G A1 . D UH0"},  // d before v gets a syllable of its own
        {"ritmo", "HH I1 . CH I0 . M UH0"},
        {"rato", "HH A1 . T UH0"},
        {"honra", "ON1 . R AH0"},
        {"israel", "I0 S . HH A0 . EH1 W"},
        {"carro", "K A1 . HH UH0"},
        {"subsídio", "S U0 B . Z I1 . JH J UH0"},
        {"transa", "T R AN1 . Z AH0"},
        {"mesmo", "M E1 Z . M UH0"},
        {"texto", "T E1 S . T UH0"},
        {"exato", "E0 . Z A1 . T UH0"},
        {"táxi", "T A1 . SH I0"},
        {"tórax", "T OH1 . R A0 K S"},
        {"fixo", "F I1 . SH UH0"},
        {"gente", "ZH EN1 . CH IH0"},
        {"kátia", "K A1 . CH J AH0"},
        {"luzes", "L U1 . Z IH0 S"},
        {"paz", "P A1 S"},
        {"caça", "K A1 . S AH0"},
        {"moço", "M O1 . S UH0"},
        {"desça", "D E1 . S AH0"},
        {"nascer", "N A0 . S E1 R"},
        {"exceto", "E0 . S E1 . T UH0"},
        {"filho", "F I1 . LY UH0"},
        {"livro", "L I1 . V R UH0"},
        {"atlas", "A1 . T L AH0 S"},
        {"club", "K L U1 . B IH0"},
        {"blog", "B L O1 . G IH0"},
        {"golf", "G O1 W . F IH0"},
        {"stop", "S T O1 . P IH0"},
        {"yoga", "I0 O1 . G AH0"},
        {"kiwi", "K I0 . W I1"},
        {"janela", "ZH A0 . N E1 . L AH0"},
        {"dá", "D A1"},
    };
    CheckRules(cases);
}

TEST(PortugueseLetterToSound, Adjustments) {
    const Case cases[] = {
        {"colóquia", "K O0 . L OH1 . K J AH0"},  // the boundary before the final a goes
        {"antesala", "AN0 . CH I0 . Z A1 . L AH0"},
        {"antena", "AN0 . CH I1 . N AH0"},
        {"thiago", "CH I0 . A1 . G UH0"},          // T before an i sound
        {"zpa", "S P AH0"},                         // Z before a voiceless consonant
    };
    CheckRules(cases);
}

TEST(PortugueseLetterToSound, XOfTheStemAfix) {
    Word plain{"afixo"};
    EXPECT_EQ(Pronounce(plain).phones, PhoneBytes("A0 . F I1 . SH UH0"));
    Word stem{"afixo"};
    stem.morphMarks = "s000x";
    EXPECT_EQ(Pronounce(stem).phones, PhoneBytes("A0 . F I1 . K S UH0"));
    Word other{"afixo"};
    other.morphMarks = "0s00x";  // the 's' segment spells "fix"
    EXPECT_EQ(Pronounce(other).phones, PhoneBytes("A0 . F I1 . SH UH0"));
}

TEST(PortugueseLetterToSound, StressMarksChooseOpenOrClosedMidVowels) {
    Word open{"bolo"};
    open.vowelMarks = "0200";
    open.stressMarks = "0100";
    EXPECT_EQ(Pronounce(open).phones, PhoneBytes("B OH1 . L UH0"));
    Word excluded{"bolo"};
    excluded.vowelMarks = "0200";
    excluded.stressMarks = "0000";
    EXPECT_EQ(Pronounce(excluded).phones, PhoneBytes("B O1 . L UH0"));
    Word closed{"sol"};
    closed.vowelMarks = "010";
    closed.stressMarks = "uuu";
    EXPECT_EQ(Pronounce(closed).phones, PhoneBytes("S O1 W"));
}

TEST(PortugueseLetterToSound, ShortAndVowellessPartsAreSpelled) {
    struct Spelled {
        const char* word;
        const char* phones;
    };
    const Spelled cases[] = {
        {"b", "B E1"},
        {"bcd", "B E1 # S E1 # D E1"},
        {"h", "A0 G A1"},
    };
    for (const Spelled& c : cases) {
        SCOPED_TRACE(c.word);
        const Result r = Pronounce({c.word});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.phones, PhoneBytes(c.phones));
        EXPECT_EQ(r.origin, std::string(r.phones.size(), kOriginSpelled));
    }
}

TEST(PortugueseLetterToSound, BytesOutsideTheLettersAreDropped) {
    const Case cases[] = {
        {"ab1ca", "A1 B . K AH0"},   // read as abca
        {"d'agua", "D A0 . G U1 . AH0"},
        {"-casa", "K A1 . Z AH0"},
        {"naïve", "N A1 J . V IH0"},
    };
    CheckRules(cases);
    const Result nothing = Pronounce({"123"});
    EXPECT_EQ(nothing.status, 1);
    EXPECT_EQ(nothing.phones, "");
}

TEST(PortugueseLetterToSound, AGroupWithoutARuleLeavesTheWordSpelled) {
    // "uêl" after q is a three-letter group without a row.
    const Result r = Pronounce({Cp1252("quêl")});
    EXPECT_EQ(r.status, -1);
    EXPECT_EQ(r.phones, PhoneBytes("K E1 # U1 # E1 # EH1 L IH0"));
    EXPECT_EQ(r.origin, std::string(r.phones.size(), kOriginSpelled));
}

TEST(PortugueseLetterToSound, HyphenPartsJoinWithTheJoiner) {
    const Result r = Pronounce({"guarda-chuva"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.phones, PhoneBytes("G W A1 R . D AH0 + SH U1 . V AH0"));
    EXPECT_EQ(r.origin, std::string(r.phones.size(), kOriginRules));
    // A failing later part keeps the parts joined before it.
    const Result failed = Pronounce({Cp1252("casa-quêl")});
    EXPECT_EQ(failed.status, -1);
    EXPECT_EQ(failed.phones, PhoneBytes("K A1 . Z AH0"));
    // An empty part adds nothing, no joiner either.
    EXPECT_EQ(Pronounce({"casa-"}).phones, PhoneBytes("K A1 . Z AH0"));
    EXPECT_EQ(Pronounce({"casa--casa"}).phones, PhoneBytes("K A1 . Z AH0 + K A1 . Z AH0"));
}

TEST(PortugueseLetterToSound, LongPartsStopAndWordsEndAtSixtyFourCodes) {
    // Every d and t before a consonant takes an epenthetic syllable of three codes.
    const std::string part = "adtdtdtdtdtdtdtdtdtdtdtdtdtda";  // 29 letters
    const Result one = Pronounce({part});
    // The walk stops after the group that takes it past 61: A1 and 21 syllables of 3.
    ASSERT_EQ(one.phones.size(), 64u);
    EXPECT_EQ(one.phones.substr(0, 7), PhoneBytes("A1 . JH IH0 . CH I0"));
    EXPECT_EQ(one.phones.substr(61), PhoneBytes(". JH IH0"));
    // Two parts of 37 codes each: the second is cut so that the word ends at 64.
    const std::string half = "adtdtdtdtdtdta";
    const Result two = Pronounce({half + "-" + half});
    const std::string first = Pronounce({half}).phones;
    ASSERT_EQ(first.size(), 37u);
    ASSERT_EQ(two.phones.size(), 64u);
    EXPECT_EQ(two.phones, first + PhoneBytes("+") + first.substr(0, 26));
}

// A rule whose phones do not fit whole is refused and leaves the phones as they were.
TEST(GroupRules, AppendOnlyWhatFitsWhole) {
    const std::string letters = "quam";  // "uam" ending the part: three codes
    struct RoomCase {
        int filled;
        pt_lts::RuleResult result;
    };
    const RoomCase cases[] = {
        {0, pt_lts::RuleResult::kApplied},
        {61, pt_lts::RuleResult::kApplied},
        {62, pt_lts::RuleResult::kFull},
        {64, pt_lts::RuleResult::kFull},
    };
    for (const RoomCase& c : cases) {
        SCOPED_TRACE(c.filled);
        pt_lts::GroupContext g{};
        g.letters = reinterpret_cast<const unsigned char*>(letters.c_str());
        g.n = 4;
        g.pos = 1;
        g.length = 3;
        g.stressed = true;
        pt_lts::PhoneOutput out{};
        std::memset(out.codes, kPhoneK, static_cast<size_t>(c.filled));
        out.count = c.filled;
        out.codes[c.filled] = '\0';
        EXPECT_EQ(pt_lts::ReadVowelGroup('T', g, out), c.result);
        const bool applied = c.result == pt_lts::RuleResult::kApplied;
        EXPECT_EQ(out.count, c.filled + (applied ? 3 : 0));
        if (applied) {
            EXPECT_EQ(std::string(out.codes + c.filled), PhoneBytes("W AN1 UN0"));
        }
        EXPECT_EQ(std::strlen(out.codes), static_cast<size_t>(out.count));
    }
    // An epenthesis needs three codes too.
    const std::string club = "club";
    pt_lts::GroupContext g{};
    g.letters = reinterpret_cast<const unsigned char*>(club.c_str());
    g.n = 4;
    g.pos = 3;
    g.length = 1;
    pt_lts::PhoneOutput out{};
    std::memset(out.codes, kPhoneK, 62);
    out.count = 62;
    EXPECT_EQ(pt_lts::ReadConsonantGroup('C', g, out), pt_lts::RuleResult::kFull);
    EXPECT_EQ(out.count, 62);
}

// The joining alone, with the word record filled by hand.
TEST(JoinPartIntoWord, KeepsWithinSixtyFourCodesAndGivesTheJoinerTheNextPartsOrigin) {
    struct JoinCase {
        int wordCodes;
        int partCodes;
        int joinedCodes;  // of the part
    };
    const JoinCase cases[] = {
        {0, 10, 10},  {0, 64, 64},  {10, 10, 10}, {30, 33, 33}, {30, 34, 33},
        {62, 5, 1},   // the joiner and one code still fit
        {63, 5, 0},   // no room for the joiner and a code: nothing
        {64, 5, 0},
        {10, 0, 0},   // an empty part: no joiner
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.wordCodes) + " + " + std::to_string(c.partCodes));
        WordRecord word{};
        std::memset(word.phones, kPhoneA1, static_cast<size_t>(c.wordCodes));
        std::memset(word.origin, 'A', static_cast<size_t>(c.wordCodes));
        const std::string part(static_cast<size_t>(c.partCodes), static_cast<char>(kPhoneB));
        const std::string origin(static_cast<size_t>(c.partCodes), 'S');
        pt_lts::JoinPartIntoWord(word, part.c_str(), origin.c_str());
        std::string expected(static_cast<size_t>(c.wordCodes), static_cast<char>(kPhoneA1));
        std::string letters(static_cast<size_t>(c.wordCodes), 'A');
        if (c.joinedCodes > 0) {
            if (c.wordCodes > 0) {
                expected += static_cast<char>(kMarkerH);
                letters += 'S';
            }
            expected += std::string(static_cast<size_t>(c.joinedCodes), static_cast<char>(kPhoneB));
            letters += std::string(static_cast<size_t>(c.joinedCodes), 'S');
        }
        EXPECT_EQ(std::string(word.phones), expected);
        EXPECT_EQ(std::string(word.origin), letters);
    }
}

TEST(AdjustPartPhones, RewritesAndKeepsTheOriginLettersInStep) {
    struct AdjustCase {
        const char* before;
        const char* after;
    };
    const AdjustCase cases[] = {
        {"AN1 . T E1 . N AH0", "AN1 . CH I1 . N AH0"},
        {"AN0 . T E0", "AN0 . CH I0"},
        {"A0 . T E0", "A0 . T E0"},           // only after AN at the start
        {"D I0 D IH0 D IN0 D IN1 D J D A0", "JH I0 JH IH0 JH IN0 JH IN1 JH J D A0"},
        {"T I1 T J T E0", "CH I1 CH J T E0"},
        {"Z T Z K Z SH Z HH Z B Z . T", "S T S K S SH S HH Z B Z . T"},
        {"K I0 . AH0", "K J AH0"},
        {"G I0 . AH0 S", "G J AH0 S"},
        {"P I0 . AH0", "P I0 . AH0"},
        {"K I1 . AH0", "K I1 . AH0"},
        {"K I0 . A0", "K I0 . A0"},
        {"", ""},
    };
    for (const AdjustCase& c : cases) {
        SCOPED_TRACE(c.before);
        std::string phones = PhoneBytes(c.before);
        std::string origin;
        for (size_t i = 0; i < phones.size(); ++i) origin += static_cast<char>('a' + i);
        pt_lts::AdjustPartPhones(phones.data(), origin.data());
        EXPECT_EQ(std::string(phones.c_str()), PhoneBytes(c.after));
        EXPECT_EQ(std::strlen(origin.c_str()), std::strlen(phones.c_str()));
    }
    // The origin letter of the removed boundary goes with it.
    std::string phones = PhoneBytes("K I0 . AH0");
    std::string origin = "abcd";
    pt_lts::AdjustPartPhones(phones.data(), origin.data());
    EXPECT_STREQ(origin.c_str(), "abd");
}

}  // namespace
