// Folding and normalising a word's letters, the stress-mark swap, prefix lists and
// the byte search.
#include "analysis/word_normalise.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/phone_inventory.h"
#include "analysis/portuguese_letters.h"
#include "cp1252_text.h"
#include "phone_text.h"

namespace {

using qxtest::Cp1252;
using qxtest::PhoneBytes;

// The first check fixes the letters and their order, the second that exactly as many byte values
// are accepted as the table holds. Looping over all 256 values catches a stray member that the few
// samples below would miss.
TEST(PortugueseLetters, HoldsTheAsciiLettersAndTheAccentedLettersOfPortuguese) {
    EXPECT_EQ(std::string(kPortugueseLetters),
              Cp1252("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZçÇàáâãéêíóôõúüÀÁÂÃÉÊÍÓÔÕÚÜ"));
    int members = 0;
    for (int b = 0; b < 256; ++b) members += IsPortugueseLetter(static_cast<unsigned char>(b));
    EXPECT_EQ(members, kPortugueseLetterCount);
    for (const char* other : {"è", "ñ", "ö", "ß", "-", "1", "´"}) {
        SCOPED_TRACE(other);
        // Cp1252 turns each sample into a single byte, so [0] is the whole character. The cast
        // keeps bytes above 0x7F from becoming negative where char is signed.
        EXPECT_FALSE(IsPortugueseLetter(static_cast<unsigned char>(Cp1252(other)[0])));
    }
    // Zero ends the table's string, so a search that also matches the terminator would wrongly
    // take it for a letter.
    EXPECT_FALSE(IsPortugueseLetter(0));
}

// Folding works in place and can shorten the word: "d'água" goes from 6 bytes to 5. The apostrophe
// made from an acute accent survives the same pass that removes a typed one, so folding "José´s"
// twice would not give the result of folding it once.
TEST(FoldForeignLetters, FoldsRemovesAndKeeps) {
    struct Case {
        const char* word;
        const char* folded;
    };
    const Case cases[] = {
        {"d'água", "dágua"},      // the apostrophe goes
        {"Müller", "Müller"},     // ü is Portuguese
        {"Ærø", "ero"},           // upper-case letters fold through their lower-case form
        {"NAÏVE", "NAiVE"},
        {"a©b", "ab"},            // a sign above 0x99 without a fold goes
        {"José´s", "José's"},     // the acute accent becomes an apostrophe, which stays
        {"a.b`c‘d’e", "abcde"},
        {"Šeš", "Šes"},           // Š lies below 0x9A and stays; š folds
        {"Œuvre œuvre", "Œuvre ouvre"},
        {"Ÿÿ", "yy"},
        {"ßäåñ", "saan"},
        {"Þór", "tór"},
        {"ƒ", "ƒ"},               // below 0x9A: left alone here
        {"3×4", "34"},
        {"R$ 1,50!", "R$ 1,50!"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        std::string word = Cp1252(c.word);
        FoldForeignLetters(word.data());
        // word keeps its old size after the call, so the result is read through c_str() up to the
        // new terminator; comparing word itself would include leftover bytes.
        EXPECT_EQ(std::string(word.c_str()), Cp1252(c.folded));
    }
    FoldForeignLetters(nullptr);
}

// Here upper case is lowered before folding, which changes results: "ŠTÚR" gives "stúr", though
// FoldForeignLetters alone leaves Š as it is. Only a leading hyphen goes; trailing and doubled
// ones stay. The apostrophe that folding leaves in "José's" is dropped too, giving "josés".
TEST(NormalizeWordLetters, LowerCasesKeepsPortugueseLettersAndInnerHyphens) {
    struct Case {
        const char* word;
        const char* normalised;
    };
    const Case cases[] = {
        {"-ab", "ab"},
        {"ab-", "ab-"},
        {"a--b", "a--b"},
        {"A1b2", "ab"},
        {"Straße", "strase"},
        {"AÇÃO", "ação"},
        {"ƒa", "fa"},
        {"Œil", "oil"},
        {"ŠTÚR", "stúr"},
        {"d'água", "dágua"},
        {"a b.c", "abc"},
        {"Ñandú", "nandú"},
        {"José´s", "josés"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const std::string word = Cp1252(c.word);
        char out[64];
        // The filler shows that the function writes its own terminator, even for the empty word;
        // without one, '#' bytes would appear in the result.
        std::fill(std::begin(out), std::end(out), '#');
        NormalizeWordLetters(out, word.c_str());
        EXPECT_EQ(std::string(out), Cp1252(c.normalised));
        // In place gives the same.
        std::string inPlace = word;
        // Source and destination are the same buffer, so a write must never get ahead of the read.
        NormalizeWordLetters(inPlace.data(), inPlace.c_str());
        EXPECT_EQ(std::string(inPlace.c_str()), Cp1252(c.normalised));
    }
}

// The word is judged as it stands, without folding: "naïve" is foreign here although normalising
// would make it plain. A hyphen passes only between letters and alone, and an empty or null word
// has nothing foreign.
TEST(HasForeignChars, InnerSingleHyphensAloneAreAllowed) {
    struct Case {
        const char* word;
        int foreign;
    };
    const Case cases[] = {
        {"a-b", 0}, {"ABC", 0}, {"ção", 0}, {"guarda-chuva", 0}, {"ÁGUA", 0}, {"", 0},
        {"-ab", 1}, {"ab-", 1}, {"a--b", 1}, {"a b", 1}, {"ab1", 1}, {"d'a", 1}, {"Müller", 0},
        {"naïve", 1}, {"-", 1}, {"è", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(HasForeignChars(Cp1252(c.word).c_str()), c.foreign);
    }
    EXPECT_EQ(HasForeignChars(nullptr), 0);
}

// Marks and exclusions go by letter position: '2' asks for an open vowel, '1' for a closed one,
// and '0' in the exclusion bars that letter. With "0102" the fourth letter decides and asks for
// open, so O1, the first stressed mid vowel, becomes OH1. Barring that letter with "uuu0" hands
// the choice to the second, which asks for closed.
TEST(SwapStressMarker, TheLastMarkedLetterSetsTheFirstStressedMidVowel) {
    struct Case {
        const char* label;
        const char* marks;
        const char* exclusion;
        const char* phones;
        const char* after;
        // Not simply whether the phones changed: a mark that finds no stressed mid vowel gives 1
        // with the phones untouched, while a vowel already as asked gives 0.
        int result;
    };
    const Case cases[] = {
        {"open asked", "0200", "u1uu", "B O1 . L UH0", "B OH1 . L UH0", 1},
        {"closed asked", "0100", "uuuu", "B OH1 . L UH0", "B O1 . L UH0", 1},
        {"e opened", "0020", "uuuu", "S E1 . K AH0", "S EH1 . K AH0", 1},
        {"eh closed", "0010", "uuuu", "S EH1 . K AH0", "S E1 . K AH0", 1},
        {"already open", "0200", "uuuu", "B OH1 . L UH0", "B OH1 . L UH0", 0},
        {"already closed", "0100", "uuuu", "B O1 . L UH0", "B O1 . L UH0", 0},
        {"no mark", "0000", "uuuu", "B O1 . L UH0", "B O1 . L UH0", 0},
        {"excluded letter", "0200", "u0uu", "B O1 . L UH0", "B O1 . L UH0", 0},
        {"last marked letter wins", "0102", "uuuu", "B O1 . L E1", "B OH1 . L E1", 1},
        {"an excluded later mark leaves the earlier", "0102", "uuu0", "B OH1 . L E1", "B O1 . L E1", 1},
        {"first mid vowel only", "0002", "uuuu", "B E1 . L O1", "B EH1 . L O1", 1},
        {"no stressed mid vowel", "0200", "uuuu", "K A1 . Z AH0", "K A1 . Z AH0", 1},
        {"unstressed mid vowels are not candidates", "0200", "uuuu", "B O0 . L OH0", "B O0 . L OH0", 1},
        {"short exclusion string excludes nothing", "0200", "u", "B O1 . L UH0", "B OH1 . L UH0", 1},
        {"marks beyond the word are not read", "00002", "uuuuu", "B O1 . L UH0", "B O1 . L UH0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string phones = PhoneBytes(c.phones);
        // The word is "bolo" in each case, even where the phones are those of another word. Its
        // four letters bound the marks, so the fifth mark in "00002" is ignored.
        EXPECT_EQ(SwapStressMarker(c.marks, "bolo", c.exclusion, phones.data()), c.result);
        EXPECT_EQ(phones, PhoneBytes(c.after));
    }
    std::string phones = PhoneBytes("B O1");
    // A null exclusion string bars no letter.
    EXPECT_EQ(SwapStressMarker("02", "bo", nullptr, phones.data()), 1);
    EXPECT_EQ(phones, PhoneBytes("B OH1"));
}

// The expected indexes follow the row order of kEnglishPrefixRows, so reordering that table breaks
// them. The hyphen belongs to the match: "e-mail" is found, "email" and "e" are not.
TEST(MatchPrefixList, FirstPrefixOfTheEnglishPrefixesIgnoringCase) {
    const char* const* prefixes = kEnglishPrefixRows.begin();
    const int n = kEnglishPrefixRows.count;
    struct Case {
        const char* word;
        int index;
    };
    const Case cases[] = {
        {"e-mail", 0}, {"E-MAIL", 0}, {"i-phone", 1}, {"Mini-saia", 2}, {"best-seller", 3}, {"multi-uso", 4},
        {"e", -1},     {"best", -1},  {"email", -1},  {"", -1},          {"mini", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(MatchPrefixList(prefixes, c.word, n), c.index);
    }
    EXPECT_EQ(MatchPrefixList(prefixes, nullptr, n), -1);
    // "multi-uso" matches row 4, and a count of 4 covers rows 0 to 3 only.
    EXPECT_EQ(MatchPrefixList(prefixes, "multi-uso", 4), -1);  // only count entries
}

// The bytes are m, a, ç, ã and the terminator, at offsets 0 to 4. A byte above 0x7F must be found
// whether it is passed as 231 or, like ã here, as the negative value -29, so only the low eight
// bits may count. Searching for zero gives the terminator's address, not null.
TEST(FindChar, FindsTheFirstByteOrTheTerminator) {
    const std::string text = Cp1252("maçã");
    const char* s = text.c_str();
    EXPECT_EQ(FindChar(s, 'a'), s + 1);
    EXPECT_EQ(FindChar(s, 0xE7), s + 2);                    // ç as an unsigned value
    EXPECT_EQ(FindChar(s, static_cast<signed char>(0xE3)), s + 3);  // ã as a signed char
    EXPECT_EQ(FindChar(s, 0), s + 4);
    EXPECT_EQ(FindChar(s, 'z'), nullptr);
    EXPECT_EQ(FindChar(nullptr, 'a'), nullptr);
}

}  // namespace
