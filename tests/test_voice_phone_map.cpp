// The recording tool's phoneme input for the engine's phone strings: one row per
// phone, and the input that phrases, stresses and separates what is spoken.
#include <gtest/gtest.h>

#include <string>

#include "analysis/phone_inventory.h"
#include "voice/phone_map.h"
#include "voice_support.h"

using qxtest::SentenceOf;

namespace {

TEST(RecorderPhoneMap, EveryPhoneHasARowAndNothingElseHasOne) {
    for (int code = 1; code <= kPhoneCount; ++code) {
        SCOPED_TRACE(PhoneName(code));
        EXPECT_EQ(qxvoice::kRecorderPhoneRows[code - 1].code, code);
        const char* phoneme = qxvoice::RecorderPhoneme(code);
        ASSERT_NE(phoneme, nullptr);
        EXPECT_STRNE(phoneme, "");
        // Marks of the input cannot appear inside a phoneme name.
        EXPECT_EQ(std::string(phoneme).find_first_of("'|[] ,"), std::string::npos);
    }
    for (int code : {0, int{kPhoneUnnamed}, int{kMarkerF}, int{kMarkerH}, int{kMarkerI}, int{kMarkerK},
                     int{kMarkerL}, 77, 255, -1})
        EXPECT_EQ(qxvoice::RecorderPhoneme(code), nullptr) << code;
}

TEST(RecorderPhoneMap, StressedAndUnstressedVowelsShareTheirPhoneme) {
    for (int code = 1; code <= kPhoneCount; ++code) {
        if (!IsStressedVowel(code)) continue;
        SCOPED_TRACE(PhoneName(code));
        std::string unstressed = PhoneName(code);
        unstressed.back() = '0';
        EXPECT_STREQ(qxvoice::RecorderPhoneme(code), qxvoice::RecorderPhoneme(PhoneCodeFromName(unstressed.c_str())));
    }
}

TEST(RecorderPhoneMap, InputOfSentences) {
    struct Case {
        const char* label;
        std::vector<qxtest::WordText> words;
        const char* input;
    };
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string input, error;
        std::vector<qxvoice::SentencePhone> phones;
        ASSERT_TRUE(qxvoice::RecorderPhonemeInput(SentenceOf(c.label, c.words), input, phones, &error)) << error;
        EXPECT_EQ(input, c.input);
    }
}

TEST(RecorderPhoneMap, SpokenPhonesInOrderWithTheirWords) {
    std::string input;
    std::vector<qxvoice::SentencePhone> phones;
    ASSERT_TRUE(qxvoice::RecorderPhonemeInput(
        SentenceOf("de casa", {{"D IH0"}, {""}, {"K A1 . Z AH0 + S IH0", 'F'}}), input, phones));
    const std::vector<std::pair<PhoneCode, int>> expected = {{kPhoneD, 0}, {kPhoneIH0, 0}, {kPhoneK, 2},
                                                             {kPhoneA1, 2}, {kPhoneZ, 2}, {kPhoneAH0, 2},
                                                             {kPhoneS, 2}, {kPhoneIH0, 2}};
    ASSERT_EQ(phones.size(), expected.size());
    for (size_t i = 0; i < phones.size(); ++i) {
        EXPECT_EQ(phones[i].code, expected[i].first) << i;
        EXPECT_EQ(phones[i].word, expected[i].second) << i;
    }
}

TEST(RecorderPhoneMap, RefusesWhatHasNoRowNamingTheSentence) {
    struct Case {
        const char* label;
        std::string phones;
        const char* why;
    };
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
        std::string input = "unchanged", error;
        std::vector<qxvoice::SentencePhone> phones;
        EXPECT_FALSE(qxvoice::RecorderPhonemeInput(sentence, input, phones, &error));
        EXPECT_NE(error.find(sentence.name), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(input, "unchanged");
    }
}

}  // namespace
