// English word detection: clitic endings, the lexicon's English entries, and the
// context rules of the short English words.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/english_detect.h"
#include "english_support.h"
#include "phone_text.h"

namespace {

using qxtest::PhoneBytes;

// The words of a sentence written with blanks between them.
std::vector<WordRecord> Sentence(const std::string& text) {
    std::vector<WordRecord> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) {
        WordRecord record{};
        std::strncpy(record.text, w.c_str(), sizeof record.text - 1);
        words.push_back(record);
    }
    return words;
}

struct DetectCase {
    const char* sentence;
    int index;
    int result;
    int flag;            // ForeignFlag afterwards
    const char* phones;  // the fixed reading; "" when none
};

void RunCases(const DetectCase* cases, size_t count, int tag = kTagUK) {
    for (size_t k = 0; k < count; ++k) {
        const DetectCase& c = cases[k];
        SCOPED_TRACE(std::string(c.sentence) + " @" + std::to_string(c.index));
        std::vector<WordRecord> words = Sentence(c.sentence);
        WordPronState state{};
        state.tag = static_cast<uint8_t>(tag);
        EXPECT_EQ(DetectEnglishWord(words[static_cast<size_t>(c.index)].text, words.data(), c.index,
                                    static_cast<int>(words.size()), &state),
                  c.result);
        EXPECT_EQ(state.ForeignFlag, c.flag);
        EXPECT_EQ(std::string(state.phones), PhoneBytes(c.phones));
    }
}

// Cues alone, with no English entry in the lexicon.
TEST(DetectEnglishWord, ContextCues) {
    const DetectCase cases[] = {
        {"is a brand", 1, 1, 1, "AX0"},
        {"is a casa", 1, 0, 0, ""},        // "a" needs both neighbours
        {"casa a brand", 1, 0, 0, ""},
        {"is an", 1, 1, 1, "AX0 N"},       // the previous word is enough for "an"
        {"for an", 1, 1, 1, "AX0 N"},
        {"for a brand", 1, 0, 0, ""},      // "for" is a cue of "an" only
        {"I am here", 0, 1, 1, "J"},       // the first word, from the next one
        {"I am here", 1, 0, 0, ""},        // "am" is no word of the table
        {"i am here", 0, 0, 0, ""},        // only "I" exactly
        {"I", 0, 0, 0, ""},                // one word has no neighbours
        {"Big Bang", 1, 1, 1, "B EN1"},    // cues and words without regard to case
        {"bang big", 0, 0, 0, ""},         // "bang" needs the previous word
        {"large and", 1, 1, 1, "EH1 N D"},
        {"and I", 0, 1, 1, "EH1 N D"},
        {"and i", 0, 0, 0, ""},            // a cue marked exactly
        {"I are", 1, 1, 1, "A1 R"},
        {"it's a", 0, 1, 1, "I1 T S"},
        {"still is", 1, 1, 1, "I1 Z"},
        {"in love", 1, 1, 1, "L AH1 V"},
        {"In love", 1, 0, 0, ""},          // exactly "in"
        {"In love with", 1, 1, 1, "L AH1 V"},
        {"mac OS", 1, 1, 1, "O1 # EH1 S"},
        {"mac os", 1, 0, 0, ""},           // the cues serve "OS" written so only
        {"MAC OS", 1, 1, 1, "O1 # EH1 S"},
        {"OS mac", 0, 0, 0, ""},
        {"can be", 1, 1, 1, "B I1"},
        {"be sure", 0, 1, 1, "B I1"},
        {"was both", 1, 1, 1, "B OH1 TH"},
        {"it comes", 1, 1, 1, "K AH1 M Z"},
        {"from it", 1, 1, 1, "I1 T"},
        {"from IT", 1, 0, 0, ""},          // "it" but not "IT"
        {"is none", 1, 1, 1, "N AH1 N"},
        {"just as", 1, 1, 1, "EH1 Z"},
        {"as long", 0, 1, 1, "EH1 Z"},
        // Rows without cues need an English neighbour in the lexicon.
        {"um problem", 1, 0, 0, ""},
        {"lado X", 1, 0, 0, ""},
        {"de us", 1, 0, 0, ""},
        {"casa of", 1, 0, 0, ""},
        {"o in", 1, 0, 0, ""},
    };
    RunCases(cases, sizeof cases / sizeof cases[0]);
}

TEST(DetectEnglishWord, CliticEndings) {
    const DetectCase cases[] = {
        {"n't", 0, 0, 1, ""},             // the flag alone
        {"X's", 0, 1, 1, ""},             // flag, then the final s returns 1
        {"it's", 0, 0, 0, ""},            // four letters
        {"o'S", 0, 0, 0, ""},             // only a lower-case s
    };
    RunCases(cases, sizeof cases / sizeof cases[0]);
}

// Evidence from the lexicon: English neighbours for the words of the table, and the
// word's own entry or that of its stem.
TEST(DetectEnglishWord, LexiconEvidence) {
    qxtest::PronunciationData data;
    ASSERT_TRUE(data.loaded());
    const DetectCase neighbours[] = {
        {"hello us", 1, 1, 1, "AX0 S"},
        {"hello US", 1, 0, 0, ""},
        {"apple us", 1, 0, 0, ""},         // a class with an attribute is no neighbour evidence
        {"mac os", 1, 1, 1, "O1 # EH1 S"}, // the lexicon, not the cues, for "os"
        {"casa os", 1, 0, 0, ""},
        {"hello X", 1, 1, 1, "EH1 K S"},
        {"X hello", 0, 0, 0, ""},          // "X" needs the previous word
        {"mac problem", 1, 1, 1, "P R O1 B L AX0 M"},
        {"hello of", 1, 1, 1, "OH1 V"},
        {"o in mac", 1, 1, 1, "I1 N"},
        {"a mac", 0, 0, 0, ""},            // "a" needs both sides
        {"is a mac", 1, 1, 1, "AX0"},
        {"hello", 0, 0, 0, ""},            // an English entry is not detected here
        {"mouse hello", 1, 0, 0, ""},
    };
    RunCases(neighbours, sizeof neighbours / sizeof neighbours[0]);

    struct WordCase {
        const char* word;
        int tag;
        int result;
    };
    const WordCase words[] = {
        // A plural counts through its stem for tags 12 and above only; as an entry
        // of its own whatever its tag.
        {"gadgets", kTagR, 1},
        {"gadgets", kTagUK, 1},
        {"gadgets", kTagS, 1},
        {"gadgets", kTagN, 0},
        {"Gadgets", kTagR, 1},
        {"GADGETS", kTagR, 0},             // only a lower-case final s
        {"news", kTagN, 1},
        {"apples", kTagR, 1},              // the word's own test ignores the attribute
        {"tvs", kTagR, 1},                 // English letter names mark an English entry
        {"pts", kTagR, 0},                 // Portuguese ones do not
        {"casas", kTagR, 0},
        // English prefixes: the whole word or the rest after the prefix.
        {"mini-golf", kTagN, 1},
        {"Mini-golf", kTagN, 1},
        {"mini-casa", kTagN, 0},
        {"e-mail", kTagN, 1},
        {"E-mail", kTagN, 1},
        {"i-mac", kTagN, 1},
        {"multi-mac", kTagN, 1},
        {"best-golf", kTagN, 1},
        {"mini", kTagN, 0},
    };
    for (const WordCase& c : words) {
        SCOPED_TRACE(std::string(c.word) + " tag " + std::to_string(c.tag));
        std::vector<WordRecord> sentence = Sentence(c.word);
        WordPronState state{};
        state.tag = static_cast<uint8_t>(c.tag);
        EXPECT_EQ(DetectEnglishWord(c.word, sentence.data(), 0, 1, &state), c.result);
        EXPECT_EQ(state.ForeignFlag, c.result);
        EXPECT_EQ(state.phones[0], 0);
    }
}

}  // namespace
