// The token bridge and the sentence analysis driver: which tokens are analysed,
// where each result lands, what a token with its own phones keeps, the words of a
// free string, and that a failed analysis changes no token.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "analysis/lexicon.h"
#include "analysis/morph_tags.h"
#include "analysis/token_bridge.h"
#include "english_support.h"
#include "morph_lexicon.h"
#include "phone_text.h"
#include "runtime/db_directory.h"
#include "tpp/tpp_record.h"

namespace {

using qxtest::PhoneBytes;
using qxtest::PhoneNames;

struct TppDeleter {
    void operator()(TPP* tpp) const { FreeTppStruct(tpp); }
};
using Tpp = std::unique_ptr<TPP, TppDeleter>;

struct TokenSpec {
    std::string text;
    int classCode = 10;
    int boundary = 0;
};

// A record whose tokens carry the given texts and earlier results that no analysis
// would give: phones "P P", tag 19, every feature bit, flag 9, origin "QQ".
Tpp TokensOf(const std::vector<TokenSpec>& specs) {
    Tpp tpp(CreateTppStruct());
    for (size_t i = 0; i < specs.size(); ++i) {
        TppToken& t = tpp->tokens[i];
        std::strncpy(t.text, specs[i].text.c_str(), sizeof t.text - 1);
        t.classCode = specs[i].classCode;
        t.boundary = specs[i].boundary;
        t.pause = -1;
        std::strcpy(t.phones, PhoneBytes("P P").c_str());
        t.tag = 19;
        std::memset(&t.features, 0xFF, sizeof t.features);
        t.functionWord = 9;
        std::strcpy(t.origin, "QQ");
    }
    tpp->tokenCount = static_cast<int32_t>(specs.size());
    return tpp;
}

std::vector<TppToken> Snapshot(const TPP& tpp) { return {tpp.tokens, tpp.tokens + kTppTokenCapacity}; }

bool SameToken(const TppToken& a, const TppToken& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool ZeroFeatures(const MorphFeatureSet& f) {
    for (uint8_t b : f.bytes)
        if (b) return false;
    return true;
}

// A token the analysis wrote: phones of valid codes, one origin letter per byte.
void ExpectAnalysed(const TppToken& t) {
    SCOPED_TRACE(t.text);
    const size_t n = std::strlen(t.phones);
    EXPECT_GT(n, 0u);
    EXPECT_LE(n, static_cast<size_t>(kPhoneStringMaxCodes));
    for (size_t k = 0; k < n; ++k) EXPECT_TRUE(IsPhoneStringByte(static_cast<unsigned char>(t.phones[k]))) << k;
    EXPECT_EQ(std::strlen(t.origin), n);
    EXPECT_NE(t.tag, 19);
    EXPECT_NE(t.functionWord, 9);
}

int Fail(AnalysisWorkspace*) { return -1; }

class TokenBridgeTest : public ::testing::Test {
protected:
    qxtest::PronunciationData data;
    void SetUp() override { ASSERT_TRUE(data.loaded()); }
};

TEST_F(TokenBridgeTest, NothingToAnalyse) {
    Tpp tpp = TokensOf({});
    std::memset(tpp->workspace->words, 0x33, sizeof tpp->workspace->words);
    tpp->workspace->wordCount = 7;
    EXPECT_EQ(TagTokenList(tpp.get(), 0), 1);
    EXPECT_EQ(TagTokenList(tpp.get(), 2), 1);
    EXPECT_EQ(tpp->workspace->wordCount, 7);
    for (const WordRecord& w : tpp->workspace->words) EXPECT_EQ(w.text[0], 0x33);

    // Tokens but no workspace: nothing is done either.
    Tpp withTokens = TokensOf({{"casa"}});
    const std::vector<TppToken> before = Snapshot(*withTokens);
    AnalysisWorkspace* workspace = withTokens->workspace;
    withTokens->workspace = nullptr;
    EXPECT_EQ(TagTokenList(withTokens.get(), 0), 1);
    EXPECT_EQ(TagWordString(withTokens.get(), "casa"), -1);
    withTokens->workspace = workspace;
    EXPECT_TRUE(SameToken(withTokens->tokens[0], before[0]));
}

TEST_F(TokenBridgeTest, EveryTokenGetsItsOwnResult) {
    const std::vector<TokenSpec> sentence = {{"o", 10, 0}, {"gato", 10, 1}, {"pt", 10, 2}};
    // n of 0, or not below the token count, analyses the whole list.
    std::vector<TppToken> reference;
    for (int n : {0, 3, 10}) {
        SCOPED_TRACE(n);
        Tpp tpp = TokensOf(sentence);
        ASSERT_EQ(TagTokenList(tpp.get(), n), 1);
        EXPECT_EQ(tpp->workspace->wordCount, 3);
        for (int i = 0; i < 3; ++i) {
            ExpectAnalysed(tpp->tokens[i]);
            EXPECT_EQ(tpp->tokens[i].boundary, sentence[static_cast<size_t>(i)].boundary);
        }
        EXPECT_EQ(PhoneNames(tpp->tokens[0].phones), "UH0");
        EXPECT_EQ(PhoneNames(tpp->tokens[1].phones), "G A1 . T UH0");
        EXPECT_EQ(PhoneNames(tpp->tokens[2].phones), "P E1 # T E1");
        EXPECT_STREQ(tpp->tokens[2].origin, "SSSSS");
        EXPECT_EQ(tpp->tokens[0].functionWord, 1);
        EXPECT_EQ(tpp->tokens[1].functionWord, 0);
        if (reference.empty()) {
            reference = Snapshot(*tpp);
        } else {
            for (int i = 0; i < 3; ++i) EXPECT_TRUE(SameToken(tpp->tokens[i], reference[static_cast<size_t>(i)])) << i;
        }
    }
}

// With n below the token count only the last n tokens are analysed, and each result
// goes into the token it was read from; the tokens before them keep every byte.
TEST_F(TokenBridgeTest, TheLastTokensOnly) {
    struct Case {
        int n;
        int first;
    };
    const Case cases[] = {{2, 3}, {1, 4}, {4, 1}};
    const std::vector<TokenSpec> sentence = {
        {"casa", 10, 1}, {"de", 10, 0}, {"silva", 10, 5}, {"o", 10, 0}, {"gato", 10, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        Tpp tpp = TokensOf(sentence);
        const std::vector<TppToken> before = Snapshot(*tpp);
        ASSERT_EQ(TagTokenList(tpp.get(), c.n), 1);
        const AnalysisWorkspace& w = *tpp->workspace;
        ASSERT_EQ(w.wordCount, c.n);
        for (int t = 0; t < 5; ++t) {
            SCOPED_TRACE(t);
            if (t < c.first) {
                EXPECT_TRUE(SameToken(tpp->tokens[t], before[static_cast<size_t>(t)]));
                continue;
            }
            ExpectAnalysed(tpp->tokens[t]);
            EXPECT_EQ(tpp->tokens[t].boundary, sentence[static_cast<size_t>(t)].boundary);
            // The analysed words stay in the word records, from record 0 on.
            EXPECT_STREQ(w.words[t - c.first].text, sentence[static_cast<size_t>(t)].text.c_str());
        }
        EXPECT_EQ(PhoneNames(tpp->tokens[4].phones), "G A1 . T UH0");
        for (size_t k = 5; k < kTppTokenCapacity; ++k) EXPECT_TRUE(SameToken(tpp->tokens[k], before[k]));
    }
}

// The token's text field holds no terminator and the bytes after it look like
// letters too: the word is its first 29 bytes.
TEST_F(TokenBridgeTest, ALongTokenTextIsCut) {
    Tpp tpp = TokensOf({{"casa"}});
    TppToken& t = tpp->tokens[0];
    std::memset(t.text, 'b', sizeof t.text);
    t.text[0] = 'a';
    t.start = 0x62626262;
    ASSERT_EQ(TagTokenList(tpp.get(), 0), 1);
    EXPECT_EQ(std::string(tpp->workspace->words[0].text), "a" + std::string(28, 'b'));
    ExpectAnalysed(t);
}

// A class-24 token keeps its phones; its tag, features, flag and origin letters come
// from a word record the pronunciation left alone.
TEST_F(TokenBridgeTest, ATokenWithItsOwnPhones) {
    Tpp tpp = TokensOf({{"casa", 10, 0}, {"que", 24, 3}, {"gato", 10, 2}});
    ASSERT_EQ(TagTokenList(tpp.get(), 0), 1);
    const TppToken& block = tpp->tokens[1];
    EXPECT_EQ(PhoneNames(block.phones), "P P");
    EXPECT_EQ(block.tag, 0);
    EXPECT_TRUE(ZeroFeatures(block.features));
    EXPECT_EQ(block.functionWord, 0);
    EXPECT_STREQ(block.origin, "");
    EXPECT_EQ(block.boundary, 3);
    ExpectAnalysed(tpp->tokens[0]);
    ExpectAnalysed(tpp->tokens[2]);
    // The rules saw one unknown reading for it.
    const CandidateList& list = tpp->workspace->candidates[1];
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.items[0].tag, kTagUK);
}

TEST_F(TokenBridgeTest, AFailedAnalysisChangesNoToken) {
    Tpp tpp = TokensOf({{"casa"}, {"gato"}, {"pt"}});
    const std::vector<TppToken> before = Snapshot(*tpp);
    EXPECT_EQ(TagTokenListWith(tpp.get(), 0, Fail), -1);
    EXPECT_EQ(TagTokenListWith(tpp.get(), 2, Fail), -1);
    EXPECT_EQ(TagWordStringWith(tpp.get(), "casa gato", Fail), -1);
    for (size_t k = 0; k < before.size(); ++k) EXPECT_TRUE(SameToken(tpp->tokens[k], before[k])) << k;
}

TEST_F(TokenBridgeTest, WordStringsSplitAtEveryBlank) {
    struct Case {
        const char* words;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"a  b ", {"a", "", "b", ""}},
        {"casa", {"casa"}},
        {"", {""}},
        {" ", {"", ""}},
        {"guarda-chuva, casa. de!", {"chuva", "casa", "de"}},
        {"abcdefghijklmnopqrstuvwxyz0123456789 gato", {"abcdefghijklmnopqrstuvwxyz012", "gato"}},
        {"abcdefghijklmnopqrstuvwxyzab.... gato", {"abcdefghijklmnopqrstuvwxyzab", "gato"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        Tpp tpp = TokensOf({{"x", 10, 4}, {"y", 10, 4}, {"z", 10, 4}, {"w", 10, 4}, {"v", 10, 4}});
        const std::vector<TppToken> before = Snapshot(*tpp);
        ASSERT_EQ(TagWordString(tpp.get(), c.words), 1);
        const AnalysisWorkspace& w = *tpp->workspace;
        ASSERT_EQ(w.wordCount, static_cast<int>(c.texts.size()));
        for (size_t i = 0; i < c.texts.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(w.words[i].text, c.texts[i]);
            EXPECT_EQ(w.words[i].kind, 0);
            // Tag, features and origin letters are written; the phones, the flag and
            // the boundary code stay.
            const TppToken& t = tpp->tokens[i];
            EXPECT_EQ(t.tag, w.words[i].tag);
            EXPECT_EQ(std::memcmp(&t.features, &w.words[i].features, sizeof t.features), 0);
            EXPECT_STREQ(t.origin, w.words[i].origin);
            EXPECT_STREQ(t.phones, before[i].phones);
            EXPECT_EQ(t.functionWord, 9);
            EXPECT_EQ(t.boundary, 4);
        }
        for (size_t k = c.texts.size(); k < before.size(); ++k) EXPECT_TRUE(SameToken(tpp->tokens[k], before[k]));
    }
}

TEST_F(TokenBridgeTest, NoWordString) {
    Tpp tpp = TokensOf({{"casa"}});
    const std::vector<TppToken> before = Snapshot(*tpp);
    tpp->workspace->wordCount = 5;
    EXPECT_EQ(TagWordString(tpp.get(), nullptr), 1);
    EXPECT_EQ(tpp->workspace->wordCount, 0);
    EXPECT_TRUE(SameToken(tpp->tokens[0], before[0]));
}

// The workspace holds 100 words and the token list 100 tokens: the 101st word is
// not taken.
TEST_F(TokenBridgeTest, AHundredWordsAtMost) {
    std::string words;
    for (int i = 0; i < 101; ++i) words += (i ? " w" : "w") + std::to_string(i);
    Tpp tpp = TokensOf({});
    ASSERT_EQ(TagWordString(tpp.get(), words.c_str()), 1);
    const AnalysisWorkspace& w = *tpp->workspace;
    ASSERT_EQ(w.wordCount, 100);
    EXPECT_STREQ(w.words[99].text, "w99");
    EXPECT_STREQ(tpp->tokens[99].origin, w.words[99].origin);
    EXPECT_GT(std::strlen(w.words[99].phones), 0u);
}

// The tags and features come from the lattice's readings; the morphology lexicon
// gives them.
class TokenBridgeMorphologyTest : public ::testing::Test {
protected:
    qxtest::TempDir dir;
    void SetUp() override {
        qxtest::UnloadAll();
        ASSERT_TRUE(qxtest::LoadMorphologyLexicon(dir.path()));
    }
    void TearDown() override {
        FreeFtaTextAnalDic();
        ClearDbDirectory();
    }
};

TEST_F(TokenBridgeMorphologyTest, TagsAndFeaturesOfTheSelectedReading) {
    Tpp tpp = TokensOf({{"ela"}, {"fala"}, {"casa"}});
    ASSERT_EQ(TagTokenList(tpp.get(), 0), 1);
    const int tags[] = {kTagPD, kTagV, kTagN};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TppToken& t = tpp->tokens[i];
        EXPECT_EQ(t.tag, tags[i]);
        MorphFeatureSet expected{};
        const CandidateList& list = tpp->workspace->candidates[i];
        for (int k = 0; k < list.count; ++k)
            if (list.items[k].tag == tags[i]) {
                expected = list.items[k].features;
                break;
            }
        EXPECT_FALSE(ZeroFeatures(t.features));
        EXPECT_EQ(std::memcmp(&t.features, &expected, sizeof expected), 0);
        ExpectAnalysed(t);
    }
    // The features of casa (N_CN) mark a common noun.
    EXPECT_EQ(tpp->tokens[2].features.bytes[4], 0x01);
}

// A token with its own phones shows the rules one unknown reading, never the lattice
// of the word before it.
TEST_F(TokenBridgeMorphologyTest, APhoneBlockAfterAWordShowsNoStaleReadings) {
    Tpp tpp = TokensOf({{"casa"}, {"casa", 24}});
    ASSERT_EQ(TagTokenList(tpp.get(), 0), 1);
    const CandidateList& list = tpp->workspace->candidates[1];
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.items[0].tag, kTagUK);
    EXPECT_EQ(tpp->tokens[1].tag, 0);
    EXPECT_EQ(tpp->tokens[0].tag, kTagN);
}

// An empty word is analysed as empty, not as the word lowered before it.
TEST_F(TokenBridgeMorphologyTest, AnEmptyWordAfterAWord) {
    Tpp tpp = TokensOf({});
    ASSERT_EQ(TagWordString(tpp.get(), "casa "), 1);
    const CandidateList after = tpp->workspace->candidates[1];
    ASSERT_EQ(TagWordString(tpp.get(), ""), 1);
    const CandidateList alone = tpp->workspace->candidates[0];
    ASSERT_EQ(after.count, alone.count);
    for (int k = 0; k < after.count; ++k) EXPECT_EQ(after.items[k].tag, alone.items[k].tag);
    EXPECT_EQ(tpp->workspace->candidates[0].items[0].tag, kTagUK);
}

// A word whose lattice overflows leaves it and the later words without readings;
// the rules and the pronunciation still run for every word.
TEST_F(TokenBridgeMorphologyTest, ALatticeThatCannotBeBuilt) {
    // Fifteen letters between hyphens: a path of the start node and 29 one-byte
    // nodes leaves no room for the end node.
    std::string hyphens = "a";
    for (int i = 0; i < 14; ++i) hyphens += "-a";
    Tpp tpp = TokensOf({{"casa"}, {hyphens}, {"fala"}});
    ASSERT_EQ(TagTokenList(tpp.get(), 0), 1);
    const AnalysisWorkspace& w = *tpp->workspace;
    EXPECT_GT(w.candidates[0].count, 0);
    EXPECT_EQ(w.candidates[1].count, 0);
    EXPECT_EQ(w.candidates[2].count, 0);
    EXPECT_EQ(tpp->tokens[0].tag, kTagN);
    EXPECT_EQ(tpp->tokens[1].tag, 0);
    EXPECT_EQ(tpp->tokens[2].tag, 0);
    for (int i = 0; i < 3; ++i) ExpectAnalysed(tpp->tokens[i]);
}

}  // namespace
