// The recording tool's phoneme input for the engine's phone strings: one row per
// phone, and the input that phrases, stresses and separates what is spoken.
#include <gtest/gtest.h>

#include <string>

#include "analysis/phone_inventory.h"
#include "voice/phone_map.h"
#include "voice_support.h"

using qxtest::SentenceOf;

namespace {

// Rows are found at index code - 1, so the table must stay in code order and codes start at 1. A
// row put in the wrong place fails the code comparison, and a code without a row must give a null
// pointer, not an empty string.
TEST(RecorderPhoneMap, EveryPhoneHasARowAndNothingElseHasOne) {
    for (int code = 1; code <= kPhoneCount; ++code) {
        SCOPED_TRACE(PhoneName(code));
        EXPECT_EQ(qxvoice::kRecorderPhoneRows[code - 1].code, code);
        const char* phoneme = qxvoice::RecorderPhoneme(code);
        // This has to stop the test, because the lines below read the phoneme as a C string.
        ASSERT_NE(phoneme, nullptr);
        EXPECT_STRNE(phoneme, "");
        // Marks of the input cannot appear inside a phoneme name.
        EXPECT_EQ(std::string(phoneme).find_first_of("'|[] ,"), std::string::npos);
    }
    // Zero and -1 would index in front of the table. The braces around int give every element the
    // single type that the loop's initializer list needs.
    for (int code : {0, int{kPhoneUnnamed}, int{kMarkerF}, int{kMarkerH}, int{kMarkerI}, int{kMarkerK},
                     int{kMarkerL}, 77, 255, -1})
        EXPECT_EQ(qxvoice::RecorderPhoneme(code), nullptr) << code;
}

// The partner of a stressed vowel is found by name: the last character becomes '0', so AN1 is
// compared with AN0. This needs stressed vowel names to end in their stress digit. The table
// itself holds no stress, since the input writes it as an apostrophe in front of the phoneme.
TEST(RecorderPhoneMap, StressedAndUnstressedVowelsShareTheirPhoneme) {
    for (int code = 1; code <= kPhoneCount; ++code) {
        if (!IsStressedVowel(code)) continue;
        SCOPED_TRACE(PhoneName(code));
        std::string unstressed = PhoneName(code);
        unstressed.back() = '0';
        EXPECT_STREQ(qxvoice::RecorderPhoneme(code), qxvoice::RecorderPhoneme(PhoneCodeFromName(unstressed.c_str())));
    }
}

// Each phrase stands in double brackets, with bars between the phones of a word, spaces between
// words and the punctuation after the brackets. In the first case K A1 . Z AH0 becomes k, 'a, z, &
// and the syllable dot leaves nothing behind.
TEST(RecorderPhoneMap, InputOfSentences) {
    struct Case {
        const char* label;
        std::vector<qxtest::WordText> words;
        const char* input;
    };
    // The letter after a word's phones is its boundary: G gives a comma, F a full stop and J a
    // question mark, while H and K leave the phrase open. A word without a stressed vowel joins a
    // neighbour with a bar. Context can change a phoneme as well: UH0 is u instead of U when the
    // next word of the same phrase starts with a vowel, and an l is written l/ unless a vowel
    // follows it in the phrase.
    const Case cases[] = {
        {"one word, stress before its vowel", {{"K A1 . Z AH0"}}, "[[k|'a|z|&]]."},
        {"a clitic goes with the word after it", {{"D IH0"}, {"K A1 . Z AH0"}}, "[[d|y|k|'a|z|&]]."},
        {"a phrase-final clitic goes with the word before it", {{"D A1"}, {"L IH0"}}, "[[d|'a|l|y]]."},
        {"two clitics before a word", {{"D AH0"}, {"S IH0"}, {"V A1"}}, "[[d|&|s|y|v|'a]]."},
        {"a phrase of clitics alone", {{"D IH0"}, {"S IH0"}}, "[[d|y|s|y]]."},
        {"comma, then question",
         {{"S I1 . M", 'G'}, {"N AN1 . WN", 'J'}},
         "[[s|'i|m]], [[n|'&~|w]]?"},
        {"a statement end inside the sentence",
         {{"S I1 . M", 'F'}, {"N AN1 . WN", 'F'}},
         "[[s|'i|m]]. [[n|'&~|w]]."},
        {"a comma after the last word ends the sentence", {{"S I1 . M", 'G'}}, "[[s|'i|m]]."},
        {"minor boundaries do not phrase", {{"S I1 . M", 'H'}, {"N AN1 . WN", 'K'}}, "[[s|'i|m n|'&~|w]]."},
        {"hyphen parts are words of the tool",
         {{"G W A1 R . D AH0 + SH U1 . V AH0"}},
         "[[g|w|'a|*|d|& S|'u|v|&]]."},
        {"an enclitic part goes with the part before it", {{"D I1 . S IH0 + S IH0"}}, "[[d|'i|s|y|s|y]]."},
        {"spelled letters", {{"B E1 # S E1"}}, "[[b|'e s|'e]]."},
        {"English hyphen parts", {{"M I1 . N IH0 ~ S K EH1 N"}}, "[[m|'i|n|y s|k|'E|n]]."},
        {"a word without phones is skipped", {{""}, {"P A1"}}, "[[p|'a]]."},
        {"phonemes that would read as one name stay apart", {{"P A1 JN"}, {"T S A1"}}, "[[p|'a|I t|s|'a]]."},
        {"a reduced final vowel before a stressed vowel of the next word", {{"K O1 . M UH0"}, {"UN1"}},
         "[[k|'o|m|u 'u~]]."},
        {"a reduced final vowel before a clitic that starts with a vowel",
         {{"K O1 . M UH0"}, {"A0"}, {"K A1 . Z AH0"}},
         "[[k|'o|m|u a|k|'a|z|&]]."},
        {"a reduced final vowel before the nasal front glide, the tool's vowel I", {{"K O1 . M UH0"}, {"JN P A1"}},
         "[[k|'o|m|u I|p|'a]]."},
        {"a reduced vowel before a vowel inside the tool's word", {{"UH0"}, {"U1 . N I0 . K UH0"}},
         "[[U|'u|n|i|k|U]]."},
        {"a reduced final vowel before a consonant or a glide", {{"K O1 . M UH0"}, {"J A1"}, {"T UH0"}, {"P A1"}},
         "[[k|'o|m|U j|'a t|U|p|'a]]."},
        {"a reduced final vowel before the next phrase's vowel", {{"K O1 . M UH0", 'G'}, {"A1"}},
         "[[k|'o|m|U]], [['a]]."},
        {"an l before a vowel", {{"M A1 . L AH0"}, {"M A1 L"}, {"A1"}}, "[[m|'a|l|& m|'a|l 'a]]."},
        {"an l before a glide", {{"Z I1 . L J AH0"}}, "[[z|'i|l/|j|&]]."},
        {"an l before a consonant of the next word", {{"M A1 L"}, {"K A1"}}, "[[m|'a|l/ k|'a]]."},
        {"an l at a phrase's end", {{"M A1 L", 'G'}, {"A1"}}, "[[m|'a|l/]], [['a]]."},
    };
    // The label also serves as the sentence's name. A refused sentence ends the whole test here,
    // so the cases after it do not run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string input, error;
        std::vector<qxvoice::SentencePhone> phones;
        ASSERT_TRUE(qxvoice::RecorderPhonemeInput(SentenceOf(c.label, c.words), input, phones, &error)) << error;
        EXPECT_EQ(input, c.input);
    }
}

// The word index counts the sentence's words, not those of the input. The empty second word keeps
// its place, so casa is word 2. The clitic shares casa's group in the input yet stays word 0, and
// the part after the plus sign still belongs to word 2.
TEST(RecorderPhoneMap, SpokenPhonesInOrderWithTheirWords) {
    std::string input;
    std::vector<qxvoice::SentencePhone> phones;
    ASSERT_TRUE(qxvoice::RecorderPhonemeInput(
        SentenceOf("de casa", {{"D IH0"}, {""}, {"K A1 . Z AH0 + S IH0", 'F'}}), input, phones));
    const std::vector<std::pair<PhoneCode, int>> expected = {{kPhoneD, 0}, {kPhoneIH0, 0}, {kPhoneK, 2},
                                                             {kPhoneA1, 2}, {kPhoneZ, 2}, {kPhoneAH0, 2},
                                                             {kPhoneS, 2}, {kPhoneIH0, 2}};
    // The sizes must agree before the loop, which indexes the expected list by the position in
    // phones.
    ASSERT_EQ(phones.size(), expected.size());
    for (size_t i = 0; i < phones.size(); ++i) {
        EXPECT_EQ(phones[i].code, expected[i].first) << i;
        EXPECT_EQ(phones[i].word, expected[i].second) << i;
        EXPECT_STREQ(phones[i].event, qxvoice::RecorderPhoneme(phones[i].code)) << i;
    }
}

// A phone written with a context row is expected back under that row's event name,
// every other phone under its own phoneme.
TEST(RecorderPhoneMap, ContextRowsNameTheEventsToExpect) {
    struct Case {
        const char* label;
        std::vector<qxtest::WordText> words;
        std::vector<const char*> events;
    };
    // In the first case UH0 ends its word before a vowel and is expected as u. In the second it is
    // a clitic inside the same group as the vowel, so it stays U. The l before a glide is written
    // l/ but comes back as l, so the written phoneme and the event can differ. Events carry no
    // stress mark.
    const Case cases[] = {
        {"como um", {{"K O1 . M UH0"}, {"UN1"}}, {"k", "o", "m", "u", "u~"}},
        {"o um", {{"UH0"}, {"UN1"}}, {"U", "u~"}},
        {"Brasilia", {{"Z I1 . L J AH0"}}, {"z", "i", "l", "j", "&"}},
        {"mala", {{"M A1 . L AH0"}}, {"m", "a", "l", "&"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string input;
        std::vector<qxvoice::SentencePhone> phones;
        ASSERT_TRUE(qxvoice::RecorderPhonemeInput(SentenceOf(c.label, c.words), input, phones));
        ASSERT_EQ(phones.size(), c.events.size());
        for (size_t i = 0; i < phones.size(); ++i) EXPECT_STREQ(phones[i].event, c.events[i]) << i;
    }
}

// A context row whose phoneme equals the phone's ordinary one would change nothing, so the two
// must differ. The characters that structure the input are barred here too, but a slash is allowed
// because l/ is a phoneme.
TEST(RecorderPhoneMap, ContextRowsAreWrittenAsPhonemesOfTheInput) {
    for (const qxvoice::RecorderContextRow& row : qxvoice::kRecorderContextRows) {
        SCOPED_TRACE(PhoneName(row.code));
        EXPECT_TRUE(IsPhone(row.code));
        ASSERT_NE(row.phoneme, nullptr);
        ASSERT_NE(row.event, nullptr);
        EXPECT_STRNE(row.phoneme, "");
        EXPECT_STRNE(row.event, "");
        EXPECT_STRNE(row.phoneme, qxvoice::RecorderPhoneme(row.code));
        EXPECT_EQ(std::string(row.phoneme).find_first_of("'|[] ,"), std::string::npos);
    }
}

// The words are built from raw phone codes here, because these cases need bytes that do not spell
// a valid phone string.
TEST(RecorderPhoneMap, RefusesWhatHasNoRowNamingTheSentence) {
    struct Case {
        const char* label;
        std::string phones;
        const char* why;
    };
    // The message gives the offending byte in decimal, so the marker F appears as 70. A word
    // without phones is skipped when other words have some, but a sentence left with no phones at
    // all is refused.
    const Case cases[] = {
        {"unnamed phone slot", {char(kPhoneK), char(kPhoneUnnamed), char(kPhoneA1)}, "byte 56"},
        {"boundary type inside a word", {char(kPhoneK), char(kMarkerF), char(kPhoneA1)}, "byte 70"},
        {"byte past the markers", {char(kPhoneK), char(90)}, "byte 90"},
        {"no phones at all", {char(kMarkerI)}, "no phones"},
        {"empty", {}, "no phones"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        qxvoice::PhoneSentence sentence;
        sentence.name = std::string("frase ") + c.label;
        sentence.words = {{c.phones, 'F'}};
        // The preset text shows that a refusal leaves the caller's input string as it was. The
        // phones list is not checked for this.
        std::string input = "unchanged", error;
        std::vector<qxvoice::SentencePhone> phones;
        EXPECT_FALSE(qxvoice::RecorderPhonemeInput(sentence, input, phones, &error));
        EXPECT_NE(error.find(sentence.name), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(input, "unchanged");
    }
}

}  // namespace
