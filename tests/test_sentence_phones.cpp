// The sentence pronunciation driver: which road each word of a sentence takes
// (lexicon, English, letter names, one-letter reading, Portuguese rules), its tag,
// function-word flag, phones and origin letters; and the lexicon road on its own.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "analysis/lexicon.h"
#include "analysis/sentence_phones.h"
#include "english_support.h"
#include "phone_text.h"
#include "runtime/db_directory.h"
#include "writer/dic_entry_writer.h"

namespace {

using qxtest::PhoneBytes;
using qxtest::PhoneNames;

struct WordSpec {
    std::string text;
    int tag;
    int kind = 10;
};

// A sentence whose every word has one reading of the given tag, with the marks a
// reading from the lattice carries.
struct Sentence {
    std::vector<WordRecord> words;
    std::vector<CandidateList> lists;

    explicit Sentence(const std::vector<WordSpec>& specs) : words(specs.size()), lists(specs.size()) {
        for (size_t i = 0; i < specs.size(); ++i) {
            WordRecord& w = words[i];
            std::memset(&w, 0, sizeof w);
            std::strncpy(w.text, specs[i].text.c_str(), sizeof w.text - 1);
            w.kind = specs[i].kind;
            CandidateList& list = lists[i];
            std::memset(&list, 0, sizeof list);
            list.count = 1;
            WordCandidate& c = list.items[0];
            c.tag = static_cast<int16_t>(specs[i].tag);
            const size_t n = std::strlen(w.text);
            std::memset(c.morphMarks, '0', n);
            std::memset(c.vowelMarks, '0', n);
            std::memset(c.zeroMarks, '0', n);
            std::memset(c.stressMarks, 'u', n);
        }
    }
    int Run() { return SentenceToPhones(lists.data(), words.data(), static_cast<int>(words.size())); }
};

std::string Origin(const WordRecord& w) { return w.origin; }
std::string Repeat(char letter, size_t n) { return std::string(n, letter); }

class SentenceToPhonesTest : public ::testing::Test {
protected:
    qxtest::PronunciationData data;
    void SetUp() override { ASSERT_TRUE(data.loaded()); }
};

TEST_F(SentenceToPhonesTest, NoWordsChangesNothing) {
    for (int count : {0, -1}) {
        SCOPED_TRACE(count);
        WordRecord word;
        std::memset(&word, 0x5A, sizeof word);
        CandidateList list;
        std::memset(&list, 0, sizeof list);
        const WordRecord before = word;
        EXPECT_EQ(SentenceToPhones(&list, &word, count), 1);
        EXPECT_EQ(std::memcmp(&word, &before, sizeof word), 0);
    }
}

// A word that brings its own phones keeps every byte of its record: no tag, no
// function-word flag, no phones, no origin letters, also for a list word.
TEST_F(SentenceToPhonesTest, PhoneBlockWordsAreLeftAlone) {
    Sentence s({{"casa", kTagN}, {"que", kTagPD, 24}, {"gato", kTagN}});
    WordRecord& block = s.words[1];
    const std::string own = PhoneBytes("K I1");
    std::memcpy(block.phones, own.c_str(), own.size() + 1);
    block.tag = 77;
    block.functionWord = 3;
    std::strcpy(block.origin, "zz");
    const WordRecord before = block;
    ASSERT_EQ(s.Run(), 1);
    EXPECT_EQ(std::memcmp(&block, &before, sizeof block), 0);
    EXPECT_EQ(PhoneNames(s.words[0].phones), "K A1 . Z AH0");
    EXPECT_EQ(PhoneNames(s.words[2].phones), "G A1 . T UH0");
}

TEST_F(SentenceToPhonesTest, FunctionWordsWhateverTheirCase) {
    struct Case {
        const char* word;
        int flag;
    };
    const Case cases[] = {
        {"esse", 1}, {"nas", 1},  {"vai", 1},  {"ESSE", 1}, {"Nas", 1},         {"vAI", 1},
        {"a", 1},    {"A", 1},    {"\xE0s", 1}, {"\xC0S", 1}, {"\xC0quele", 1},  {"voc\xCA" "s", 1},
        {"casa", 0}, {"vaii", 0}, {"va", 0},   {"", 0},     {"ess", 0},         {"n\xE3o-", 0},
    };
    std::vector<WordSpec> specs;
    for (const Case& c : cases) specs.push_back({c.word, kTagUK});
    Sentence s(specs);
    ASSERT_EQ(s.Run(), 1);
    for (size_t i = 0; i < specs.size(); ++i) {
        SCOPED_TRACE(cases[i].word);
        EXPECT_EQ(s.words[i].functionWord, cases[i].flag);
        EXPECT_EQ(IsFunctionWord(cases[i].word), cases[i].flag);
    }
    EXPECT_EQ(IsFunctionWord(nullptr), 0);
}

// Every road: the sentence, the word looked at, its phones and the origin letter of
// every phone byte; the tag the word received is the one of its reading.
struct RoadCase {
    const char* label;
    std::vector<WordSpec> sentence;
    size_t index;
    const char* phones;  // nullptr: not checked (the rules' or trees' own reading)
    char origin;
};

void RunRoadCases(const std::vector<RoadCase>& cases) {
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(c.label);
        Sentence s(c.sentence);
        ASSERT_EQ(s.Run(), 1);
        const WordRecord& w = s.words[c.index];
        EXPECT_EQ(w.tag, c.sentence[c.index].tag);
        if (c.phones) {
            EXPECT_EQ(PhoneNames(w.phones), c.phones);
        }
        EXPECT_GT(std::strlen(w.phones), 0u);
        EXPECT_EQ(Origin(w), Repeat(c.origin, std::strlen(w.phones)));
    }
}

TEST_F(SentenceToPhonesTest, LexiconPronunciationsByTag) {
    RunRoadCases({
        {"noun", {{"casa", kTagN}}, 0, "K A1 . Z AH0", 'E'},
        {"unknown takes the first", {{"casa", kTagUK}}, 0, "K A1 . Z AH0", 'E'},
        {"sede as a noun", {{"sede", kTagN}}, 0, "S E1 . JH IH0", 'E'},
        {"sede as a verb", {{"sede", kTagV}}, 0, "S EH1 . JH IH0", 'E'},
        {"capitals found lower-cased", {{"CASA", kTagN}}, 0, "K A1 . Z AH0", 'E'},
        {"the spelling cancelled", {{"ok", kTagI}}, 0, "OH1 . K EH1 J", 'E'},
        // A class without attribute asks for the tag-12 pronunciation once the word's
        // own tag has none.
        {"English entry, another tag", {{"mouse", kTagN, 0}}, 0, "M A1 W S", 'E'},
        {"name class", {{"silva", kTagN}}, 0, "S I1 W . V AH0", 'E'},
        {"class only for names", {{"apple", kTagR}}, 0, "EH1 . P OH0 W", 'E'},
    });
}

// "a" is an article or a preposition; the lexicon knows only the preposition's
// pronunciation. One plain letter of tag AT, C, AP or PD in a longer sentence has a
// fixed reading; alone, or as another tag, it is spelled.
TEST_F(SentenceToPhonesTest, OneLetterWords) {
    RunRoadCases({
        {"article in a sentence", {{"a", kTagAT}, {"casa", kTagN}}, 0, "AH0", 'A'},
        {"capital article", {{"A", kTagAT}, {"casa", kTagN}}, 0, "AH0", 'A'},
        {"article at the end", {{"casa", kTagN}, {"a", kTagAT}}, 1, "AH0", 'A'},
        {"article alone", {{"a", kTagAT}}, 0, "A1", 'S'},
        {"preposition", {{"a", kTagAP}, {"casa", kTagN}}, 0, "AH0", 'E'},
        {"o has a pronunciation", {{"o", kTagAT}, {"gato", kTagN}}, 0, "UH0", 'E'},
        {"e of the lexicon", {{"casa", kTagN}, {"e", kTagC}, {"gato", kTagN}}, 1, "IH0", 'E'},
        {"another letter as a pronoun", {{"u", kTagPD}, {"casa", kTagN}}, 0, "UH0", 'A'},
        {"a conjunction", {{"y", kTagC}, {"casa", kTagN}}, 0, "UH0", 'A'},
        {"a noun letter is spelled", {{"u", kTagN}, {"casa", kTagN}}, 0, "U1", 'S'},
        {"an accented letter is spelled", {{"\xE0", kTagAP}, {"casa", kTagN}}, 0, "A1", 'S'},
        {"an unknown letter", {{"b", kTagUK}, {"casa", kTagN}}, 0, "B E1", 'S'},
    });
}

TEST_F(SentenceToPhonesTest, SpelledWords) {
    RunRoadCases({
        {"spell mark", {{"pt", kTagR}}, 0, "P E1 # T E1", 'S'},
        // English letter names although the entry has a pronunciation; the origin
        // letters are 'S' all the same.
        {"spell mark, English names", {{"tv", kTagN}}, 0, "T I1 # V I1", 'S'},
        {"English names of a hyphenated word", {{"cd-rom", kTagN}}, 0,
         "S I1 # D I1 # # A1 R # O1 # EH1 M", 'S'},
        // A cancelled spelling mark does not stop the shape test.
        {"cancelled, but all consonants", {{"psst", kTagI}}, 0, "P E1 # EH1 S IH0 # EH1 S IH0 # T E1", 'S'},
        {"capitals", {{"XPTO", kTagUK}}, 0, "SH I1 S # P E1 # T E1 # O1", 'S'},
        {"a token to be spelled", {{"casa", kTagN, 23}}, 0, "S E1 # A1 # EH1 S IH0 # A1", 'S'},
    });
}

TEST_F(SentenceToPhonesTest, EnglishAndForeignWords) {
    RunRoadCases({
        // The detector's fixed readings.
        {"OS after mac", {{"mac", kTagN}, {"OS", kTagUK}}, 1, "O1 # EH1 S", 'F'},
        {"a between English cues", {{"is", kTagUK}, {"a", kTagAT}, {"brand", kTagUK}}, 1, "AX0", 'F'},
        // The detector runs only for tokens of kind 10, 11 and 22.
        {"kind 11", {{"mac", kTagN, 11}, {"OS", kTagUK, 11}}, 1, "O1 # EH1 S", 'F'},
        {"kind 22", {{"mac", kTagN, 22}, {"OS", kTagUK, 22}}, 1, "O1 # EH1 S", 'F'},
        {"kind 0: no detection", {{"is", kTagUK, 0}, {"a", kTagAT, 0}, {"brand", kTagUK, 0}}, 1, "AH0", 'A'},
        // A plural whose stem is English, tagged as a name.
        {"English stem", {{"gadgets", kTagR}}, 0, nullptr, 'F'},
        // A proper name the lexicon lacks is read by the English trees.
        {"unknown name", {{"zork", kTagR}}, 0, nullptr, 'F'},
        {"unknown word", {{"zork", kTagN}}, 0, nullptr, 'A'},
    });
}

// The possessive takes the stem's pronunciation after the fold turned the acute
// accent into an apostrophe; a plain apostrophe is folded away.
TEST_F(SentenceToPhonesTest, Possessives) {
    RunRoadCases({
        {"voiced end", {{"john\xB4s", kTagR}}, 0, "JH OH1 N Z", 'E'},
        {"voiceless end", {{"jack\xB4s", kTagR}}, 0, "JH EH1 K S", 'E'},
        {"vowel end", {{"casa\xB4s", kTagUK, 0}}, 0, "K A1 . Z AH0 Z", 'E'},
        {"plain apostrophe", {{"casa's", kTagN, 0}}, 0, nullptr, 'A'},
        {"stem unknown", {{"zorg\xB4s", kTagN, 0}}, 0, nullptr, 'A'},
    });
}

TEST_F(SentenceToPhonesTest, WordsAfterAWordAreHandledInOrder) {
    Sentence s({{"o", kTagAT}, {"gato", kTagN}, {"e", kTagC}, {"a", kTagAT}, {"casa", kTagN}, {"pt", kTagR}});
    ASSERT_EQ(s.Run(), 1);
    const char* phones[] = {"UH0", "G A1 . T UH0", "IH0", "AH0", "K A1 . Z AH0", "P E1 # T E1"};
    const char* origins[] = {"E", "EEEEE", "E", "A", "EEEEE", "SSSSS"};
    const int flags[] = {1, 0, 1, 1, 0, 0};
    for (size_t i = 0; i < s.words.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PhoneNames(s.words[i].phones), phones[i]);
        EXPECT_EQ(Origin(s.words[i]), origins[i]);
        EXPECT_EQ(s.words[i].functionWord, flags[i]);
    }
}

class LexiconPronunciationTest : public SentenceToPhonesTest {
protected:
    WordPronState State(const char* text, int tag) {
        WordPronState state;
        std::memset(&state, 0, sizeof state);
        std::strncpy(state.text, text, sizeof state.text - 1);
        state.tag = static_cast<uint8_t>(tag);
        return state;
    }
};

TEST_F(LexiconPronunciationTest, SpellRequestComesFromTheWrittenForm) {
    struct Case {
        const char* word;  // as written
        const char* text;  // lower-cased and folded
        int tag;
        int result;
        int spellRequest;  // 7: left unchanged
        const char* phones;
        int foreignFlag;
    };
    const Case cases[] = {
        {"tv", "tv", kTagN, 1, 1, "T E1 . V E1", 0},
        {"pt", "pt", kTagR, 0, 1, "", 0},
        {"casa", "casa", kTagN, 1, 0, "K A1 . Z AH0", 0},
        {"ok", "ok", kTagI, 1, 0, "OH1 . K EH1 J", 0},
        {"TV", "tv", kTagN, 1, 7, "T E1 . V E1", 0},   // only the folded form is found
        {"zorg", "zorg", kTagN, 0, 7, "", 0},
        {"mouse", "mouse", kTagN, 1, 0, "M A1 W S", 1},  // the class makes it foreign
        {"silva", "silva", kTagN, 1, 0, "S I1 W . V AH0", 2},
        {"apple", "apple", kTagN, 0, 0, "", 0},          // the class is for names only
        {"john\xB4s", "john's", kTagN, 1, 7, "JH OH1 N Z", 1},
        {"apple\xB4s", "apple's", kTagN, 0, 7, "", 0},
        {"apple\xB4s", "apple's", kTagR, 1, 7, "EH1 . P OH0 W Z", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " tag " + std::to_string(c.tag));
        WordPronState state = State(c.text, c.tag);
        int spellRequest = 7;
        EXPECT_EQ(LexiconPronunciation(&state, c.word, nullptr, 0, &spellRequest), c.result);
        EXPECT_EQ(spellRequest, c.spellRequest);
        EXPECT_EQ(PhoneNames(state.phones), c.phones);
        EXPECT_EQ(state.ForeignFlag, c.foreignFlag);
    }
}

TEST_F(LexiconPronunciationTest, AppendsWithinSixtyFourCodes) {
    struct Case {
        int before;  // codes already in the state
        int after;
    };
    const Case cases[] = {{0, 5}, {1, 6}, {59, 64}, {60, 64}, {63, 64}, {64, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        WordPronState state = State("casa", kTagN);
        std::memset(state.phones, kPhoneP, static_cast<size_t>(c.before));
        EXPECT_EQ(LexiconPronunciation(&state, "casa", nullptr, 0, nullptr), 1);
        EXPECT_EQ(std::strlen(state.phones), static_cast<size_t>(c.after));
        const std::string casa = PhoneBytes("K A1 . Z AH0");
        EXPECT_EQ(std::string(state.phones).substr(static_cast<size_t>(c.before)),
                  casa.substr(0, static_cast<size_t>(c.after - c.before)));
    }
}

// A lexicon of its own: stems whose pronunciations fill 63 and 64 codes, and a stem
// with letter marks.
class PossessiveLimitTest : public ::testing::Test {
protected:
    qxtest::TempDir dir;
    bool loaded = false;

    static qxdata::LexiconEntry Entry(const std::string& word, std::vector<PhoneCode> phones,
                                      std::optional<std::string> marks = {}) {
        qxdata::EntryDesc desc;
        desc.pronunciations.push_back({std::move(phones), 0, 0});
        desc.letterMarks = std::move(marks);
        qxdata::LexiconEntry e{word, {}};
        qxdata::EncodeDicEntry(desc, e.content);
        return e;
    }

    void SetUp() override {
        qxtest::UnloadAll();
        std::vector<PhoneCode> long63(63, kPhoneA0);
        std::vector<PhoneCode> long64(64, kPhoneA0);
        long64.back() = kPhoneT;
        const std::vector<qxdata::LexiconEntry> entries = {
            Entry("longo", long63),
            Entry("longa", long64),
            Entry("marca", {kPhoneM, kPhoneA1, kPhoneR, kPhoneK, kPhoneAH0}, std::string("ttttt")),
        };
        loaded = qxtest::MountFiles(dir, qxtest::LexiconFileSet(entries, {}, false)) &&
                 LoadFtaTextAnalDic((dir.path() + "data-common/dict-xlu").c_str()) == kDicOk;
        ASSERT_TRUE(loaded);
    }
    void TearDown() override {
        FreeFtaTextAnalDic();
        ClearDbDirectory();
    }
};

TEST_F(PossessiveLimitTest, TheEndingIsAddedOnlyWithRoomForIt) {
    struct Case {
        const char* text;
        size_t codes;
        PhoneCode last;
    };
    const Case cases[] = {
        {"longo's", 64, kPhoneZ},
        {"longa's", 64, kPhoneT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WordPronState state;
        std::memset(&state, 0, sizeof state);
        std::strcpy(state.text, c.text);
        state.tag = kTagN;
        EXPECT_EQ(LexiconPronunciation(&state, c.text, nullptr, 0, nullptr), 1);
        ASSERT_EQ(std::strlen(state.phones), c.codes);
        EXPECT_EQ(static_cast<PhoneCode>(state.phones[c.codes - 1]), c.last);
    }
}

TEST_F(PossessiveLimitTest, TheStemsLetterMarksReplaceTheWordsMarks) {
    WordPronState state;
    std::memset(&state, 0, sizeof state);
    std::strcpy(state.text, "marca's");
    std::strcpy(state.morphMarks, "0000000");
    state.tag = kTagN;
    EXPECT_EQ(LexiconPronunciation(&state, "marca\xB4s", nullptr, 0, nullptr), 1);
    EXPECT_STREQ(state.morphMarks, "ttttt");
    EXPECT_EQ(PhoneNames(state.phones), "M A1 R K AH0 Z");
}

}  // namespace
