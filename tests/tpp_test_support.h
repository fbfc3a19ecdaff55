// Scaffolding the tests of the text stage share: an owner of a text-preprocessing
// record, the words and tokens a reader appended, the token a reader finds before
// its text, fixtures with a fresh record, with the small agreement lexicon loaded
// and with the pronunciation test data loaded, and an owner of a user dictionary.
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "analysis/lexicon.h"
#include "english_support.h"
#include "morph_lexicon.h"
#include "runtime/db_directory.h"
#include "test_support.h"
#include "tpp/recogniser_chain.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"
#include "tpp/userdict/user_dict.h"

namespace qxtest {

struct TppDeleter {
    void operator()(TPP* tpp) const { FreeTppStruct(tpp); }
};
using Tpp = std::unique_ptr<TPP, TppDeleter>;

// A reader of the recogniser chain.
using Reader = TppRecogniser;

// The texts of the tokens from `from` on, joined by single blanks.
inline std::string Words(const TPP& tpp, int from = 0) {
    std::string s;
    for (int i = from; i < tpp.tokenCount; ++i) {
        if (i > from) s += ' ';
        s += tpp.tokens[i].text;
    }
    return s;
}

// A token as the tests compare it: its text and its class.
struct Token {
    std::string text;
    int classCode;
};

// The tokens from `from` on.
inline std::vector<Token> TokensFrom(const TPP& tpp, int from = 0) {
    std::vector<Token> tokens;
    for (int i = from; i < tpp.tokenCount; ++i) tokens.push_back({tpp.tokens[i].text, tpp.tokens[i].classCode});
    return tokens;
}

inline void ExpectTokens(const std::vector<Token>& got, const std::vector<Token>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].text, expected[i].text);
        EXPECT_EQ(got[i].classCode, expected[i].classCode);
    }
}

// The token a reader finds before its text, as the date and clock-time tests give
// it: its text (nullptr: no token before), class and boundary code.
struct Before {
    const char* text;
    int classCode;
    int boundary;
};
constexpr Before kNone{nullptr, 0, 0};

// Empties the list and appends the token before, if any, over offsets 0 to 1 with
// its boundary; false when the append fails.
inline bool PlaceBefore(TPP* tpp, const Before& before) {
    tpp->tokenCount = 0;
    if (!before.text) return true;
    if (AppendToken(tpp, before.text, 0, 1, before.classCode) != kAppendOk) return false;
    tpp->tokens[0].boundary = before.boundary;
    return true;
}

// A fresh record at the start of a call, and a span for the readers.
class TppTest : public ::testing::Test {
protected:
    Tpp tpp{CreateTppStruct()};
    TokenSpan span{};
    void SetUp() override {
        ASSERT_NE(tpp, nullptr);
        BeginTppCall(tpp.get());
    }
};

// A fresh record with the small agreement lexicon (tests/morph_lexicon.h) loaded
// as the main lexicon, so that readers can ask the gender and number of the words
// after a number; unloaded again after each test.
class AgreementLexiconTest : public TppTest {
protected:
    TempDir dir;
    void SetUp() override {
        TppTest::SetUp();
        if (HasFatalFailure()) return;
        UnloadAll();
        ASSERT_TRUE(LoadAgreementLexicon(dir.path()));
    }
    void TearDown() override {
        FreeFtaTextAnalDic();
        ClearDbDirectory();
    }
};

// A fresh record with the pronunciation test lexicon and the English test trees
// (tests/english_support.h) loaded for the life of the test, for texts run through
// the whole recogniser chain.
class PronunciationChainTest : public TppTest {
protected:
    PronunciationData data;
    void SetUp() override {
        TppTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(data.loaded());
    }
};

struct UserDictDeleter {
    void operator()(UserDict* dict) const { FreeUserDict(dict); }
};
using UserDictPtr = std::unique_ptr<UserDict, UserDictDeleter>;

// The dictionary the loader makes of a CSV text; null when it refuses the text.
inline UserDictPtr LoadUserDictText(const std::string& text) {
    return UserDictPtr(LoadUserDict(nullptr, text.data(), static_cast<int>(text.size()), 0));
}

}  // namespace qxtest
