// The user dictionary: loading, duplicates, searches, word boundaries and the
// recogniser link.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "qxtts.h"
#include "tpp/recogniser_chain.h"
#include "tpp/token_list.h"
#include "tpp/tpp_record.h"
#include "tpp/userdict/user_dict.h"

namespace {

// Frees a dictionary through FreeUserDict when its DictPtr goes out of scope, so a test that stops
// early at an ASSERT still releases it.
struct DictDeleter {
    void operator()(UserDict* d) const { FreeUserDict(d); }
};
using DictPtr = std::unique_ptr<UserDict, DictDeleter>;
// Does the same for a TPP. The tests put only a plain pointer to the dictionary into the TPP; the
// DictPtr of the test stays its owner.
struct TppDeleter {
    void operator()(TPP* t) const { FreeTppStruct(t); }
};

// Passes a null path and hands the text over as a buffer with its length. A refused load gives an
// empty DictPtr, which is what the tests compare with nullptr.
DictPtr Load(const std::string& text) {
    return DictPtr(LoadUserDict(nullptr, text.data(), static_cast<int>(text.size()), 0));
}

// Builds the target expected in an entry: one byte per phone name, without separators, so "K A1 Z
// A0" gives four bytes.
std::string Codes(const char* names) {
    std::string out;
    const char* p = names;
    while (*p) {
        while (*p == ' ') ++p;
        const char* b = p;
        while (*p && *p != ' ') ++p;
        // Blanks at the end of names leave p equal to b; the condition keeps that empty name from
        // adding a byte.
        if (p > b) out += static_cast<char>(PhoneCodeFromName(b, static_cast<size_t>(p - b)));
    }
    return out;
}

// The text is a position to match from, not a key: "Sr. Silva" finds the entry "Sr". The search
// gives an index into the entries of d->exact, or a negative number for no match. The pointer
// returned lies inside the dictionary and ends with it.
const UserDictEntry* FindExact(const UserDict* d, const char* text) {
    const int i = SearchUserDictExact(d, text);
    return i < 0 ? nullptr : &d->exact->entries[i];
}
// Tries the exact entries first and the caseless ones only when none matches, so a test need not
// know in which of the two an entry was stored.
const UserDictEntry* FindAny(const UserDict* d, const char* text) {
    if (const UserDictEntry* e = FindExact(d, text)) return e;
    const int i = SearchUserDictCaseless(d, text);
    return i < 0 ? nullptr : &d->caseless->entries[i];
}

TEST(UserDictLoad, FirstLineMustHaveThreeFields) {
    // The second line is valid, yet the load gives nothing: a first line with two fields refuses
    // the whole file, unlike a bad line further down.
    EXPECT_EQ(Load("casa,K A1 Z A0\ncasa,K A1 Z A0,P\n"), nullptr);
    EXPECT_EQ(Load(""), nullptr);
    EXPECT_EQ(Load("\n\n  \n"), nullptr);
    // Empty lines and leading white space before the first line do not count.
    EXPECT_NE(Load("\n\r\n  casa,K A1 Z A0,P\n"), nullptr);
    // A file with lines but no valid entry gives none.
    EXPECT_EQ(Load("casa,K A1 Z A0,X\n"), nullptr);
}

TEST(UserDictLoad, LinesBecomeEntriesOnlyWhenEveryFieldPasses) {
    struct Case {
        const char* line;
        const char* source;  // nullptr: the line is skipped
        const char* phones;
    };
    // A source may have at most 49 bytes, so these two lengths stand on either side of the limit.
    const std::string fifty(50, 'a');
    const std::string fortyNine(49, 'a');
    const Case cases[] = {
        {"Sr ,S EH1 N HH O1 R , P", "Sr", "S EH1 N HH O1 R"},
        {"Sr,S EH1 N HH O1 R,P ", nullptr, nullptr},  // a two-byte type
        {"casa,k a1 z a0,p", "casa", "K A1 Z A0"},
        {"casa,K A1 Z A0,W,ignored", "casa", "K A1 Z A0"},
        {"casa,K A1 Z A0,PP", nullptr, nullptr},
        {"casa,K A1 Z A0,X", nullptr, nullptr},
        {"casa,K A1 Z A0,P,a,b", nullptr, nullptr},
        {"casa,A1 XX,P", nullptr, nullptr},
        {",K A1,P", nullptr, nullptr},
        {"\"a,b\",K A1,P", "a,b", "K A1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A valid first line keeps the file acceptable whatever the tested line is.
        DictPtr d = Load(std::string("zz,Z,P\n") + c.line + "\n");
        ASSERT_NE(d, nullptr);
        if (!c.source) {
            // The one entry left is "zz" from the first line. Both counts are added, so the
            // skipped line cannot hide among the caseless entries.
            EXPECT_EQ(d->exactCount + d->caselessCount, 1);
            continue;
        }
        const UserDictEntry* e = FindExact(d.get(), c.source);
        ASSERT_NE(e, nullptr);
        EXPECT_STREQ(e->source, c.source);
        // The target is read as a zero-terminated string, so an extra code after the expected ones
        // would also make the comparison fail.
        EXPECT_EQ(std::string(e->target), Codes(c.phones));
    }
    for (const std::string& s : {fifty, fortyNine}) {
        DictPtr d = Load("zz,Z,P\n" + s + ",K A1,P\n");
        ASSERT_NE(d, nullptr);
        // One expectation serves both lengths: the 49-byte source must be found and the 50-byte
        // one must be missing.
        EXPECT_EQ(FindExact(d.get(), s.c_str()) != nullptr, s.size() == 49) << s.size();
    }
}

TEST(UserDictLoad, StressAndMarkNames) {
    DictPtr d = Load("a,EH0 OH0 # -,P\n");
    ASSERT_NE(d, nullptr);
    // Names ending in 0 are stored with the code of their stress 1 form, here EH0 as EH1 and OH0
    // as OH1. The marks # and - are stored as the bytes 'K' and 'I'.
    const std::string want = {static_cast<char>(PhoneCodeFromName("EH1")),
                              static_cast<char>(PhoneCodeFromName("OH1")), 'K', 'I'};
    EXPECT_EQ(std::string(d->exact->entries[0].target), want);
}

TEST(UserDictLoad, SuffixMakesCaselessEntries) {
    // The suffix is accepted in either letter case, with or without a blank before it. The "xyz"
    // line ends in [CX], which is no suffix, so it is skipped and two caseless entries remain.
    DictPtr d = Load("abc,A1 [CI],P\nxyz,A1 [CX],P\nskip,[SKIP][ci],A\n");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->exactCount, 0);
    EXPECT_EQ(d->caselessCount, 2);
    for (const char* text : {"abc", "ABC", "Abc", "SKIP"}) {
        SCOPED_TRACE(text);
        EXPECT_GE(SearchUserDictCaseless(d.get(), text), 0);
    }
    EXPECT_EQ(SearchUserDictCaseless(d.get(), "xyz"), -1);
    const int skip = SearchUserDictCaseless(d.get(), "skip");
    ASSERT_GE(skip, 0);
    // [SKIP] stores no phones at all. The length of 0 marks an entry that matches but has nothing
    // to say.
    EXPECT_EQ(d->caseless->entries[skip].targetLength, 0);
}

// A caseless line displaces the exact lines of the same letters, whether it comes before or after
// them. Among exact lines of one spelling, or caseless lines of one source, the first wins. In the
// first case "abc" with A1 gives way to the later "ABC" with E1 [CI], leaving 0 exact entries and
// 1 caseless.
TEST(UserDictLoad, DuplicatesKeepTheFirstLineOrTheCaselessEntry) {
    struct Case {
        const char* file;
        int exact;
        int caseless;
        const char* text;      // looked up
        const char* phones;    // phones of the entry found, nullptr for none
    };
    const Case cases[] = {
        {"abc,A1,P\nABC,E1 [CI],P\n", 0, 1, "abc", "E1"},
        {"ABC,E1 [CI],P\nabc,A1,P\n", 0, 1, "abc", "E1"},
        {"abc,A1,P\nAbc,E1,P\n", 2, 0, "Abc", "E1"},
        {"abc,A1,P\nAbc,E1,P\n", 2, 0, "abc", "A1"},
        {"abc,A1,P\nabc,E1,P\n", 1, 0, "abc", "A1"},
        // The exact spellings sort apart from each other around a different one.
        {"abc,A1,P\nABC,E1,P\nabc,I1,P\n", 2, 0, "abc", "A1"},
        // Every spelling of a caseless source is dropped, not only the next one.
        {"abc,A1,P\nAbc,E1,P\nABC,I1 [CI],P\n", 0, 1, "abc", "I1"},
        {"abc,A1 [ci],P\nABC,E1 [CI],P\n", 0, 1, "ABC", "A1"},
        {"abc,X,T\nABC,E1 [CI],P\n", 0, 1, "abc", "E1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        DictPtr d = Load(c.file);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->exactCount, c.exact);
        EXPECT_EQ(d->caselessCount, c.caseless);
        // A displaced exact entry that was still searchable would be returned here, because
        // FindAny looks at the exact entries first.
        const UserDictEntry* e = FindAny(d.get(), c.text);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(std::string(e->target), Codes(c.phones));
    }
}

TEST(UserDictLoad, ReplacementTargetsAreTrimmedText) {
    // The "ef" line has only blanks as its target and is dropped, which leaves two entries. In a
    // replacement line [CI] is ordinary text, so "cd" stays an exact entry, and the type letter
    // may be small.
    DictPtr d = Load("ab,  X y \xA0,T\ncd,[CI],t\nef,   ,T\n");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->exactCount, 2);
    // "ab" matches although a "c" follows it, since replacements need no word boundary. The index
    // returned counts in exactEntries.
    int i = SearchUserDictSubstitution(d.get(), "abc");
    ASSERT_GE(i, 0);
    EXPECT_STREQ(d->exactEntries[i].target, "X y");
    i = SearchUserDictSubstitution(d.get(), "cd");
    ASSERT_GE(i, 0);
    EXPECT_STREQ(d->exactEntries[i].target, "[CI]");
    EXPECT_EQ(SearchUserDictSubstitution(d.get(), "ef"), -1);
}

// The load time of a large dictionary is measured by bench_text_preprocessing.
TEST(UserDictLoad, ManyLinesLoadWhole) {
    std::string file;
    // The sources all differ, so none is lost as a duplicate and the count must equal the number
    // of lines.
    for (int i = 0; i < 100000; ++i) file += "w" + std::to_string(i) + ",A1 B,P\n";
    DictPtr d = Load(file);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->exactCount, 100000);
    EXPECT_GE(SearchUserDictExact(d.get(), "w99999"), 0);
    EXPECT_GE(SearchUserDictExact(d.get(), "w0"), 0);
}

TEST(UserDictSort, RowsCoverEachLengthInOrder) {
    // Entries are sorted by source length first and by bytes within one length. As unsigned bytes
    // 'B' is 0x42, 'a' is 0x61 and 0xE9 comes last; a signed comparison would put 0xE9 first.
    DictPtr d = Load("bb,A1,P\na,A1,P\nccc,A1,P\nab,A1,P\n\xE9,A1,P\nB,A1,P\n");
    ASSERT_NE(d, nullptr);
    const UserDictIndex* x = d->exact;
    ASSERT_EQ(x->longest, 3);
    const char* order[] = {"B", "a", "\xE9", "ab", "bb", "ccc"};  // bytes compare unsigned
    for (int i = 0; i < 6; ++i) EXPECT_STREQ(x->entries[i].source, order[i]) << i;
    // Rows are indexed by length minus one and both ends are inclusive: row 0 covers the one-byte
    // sources at 0 to 2, row 1 the two-byte ones at 3 and 4, and row 2 the single entry at 5.
    EXPECT_EQ(x->firstRow[0], 0);
    EXPECT_EQ(x->lastRow[0], 2);
    EXPECT_EQ(x->firstRow[1], 3);
    EXPECT_EQ(x->lastRow[1], 4);
    EXPECT_EQ(x->firstRow[2], 5);
    EXPECT_EQ(x->lastRow[2], 5);
}

// The longest source that ends at a boundary wins. In "S\xE3o Paulofoo" the longer source fails
// because "foo" follows, and the search falls back to "S\xE3o". Punctuation counts as a boundary
// only by what comes after it: "Sr. Silva" matches, while "Sr.Silva" and "Sr.," do not.
TEST(UserDictSearch, MatchEndsAtWordBoundaries) {
    struct Case {
        const char* file;
        const char* text;
        const char* found;  // source found, nullptr for none
    };
    const Case cases[] = {
        {"Sr,S,P\n", "Sr. Silva", "Sr"},
        {"Sr,S,P\n", "Sr!?", "Sr"},
        {"Sr,S,P\n", "Sr,", "Sr"},
        {"Sr,S,P\n", "Sr", "Sr"},
        {"Sr,S,P\n", "Sr\tx", "Sr"},
        {"Sr,S,P\n", "Srs", nullptr},
        {"Sr,S,P\n", "Sr.Silva", nullptr},
        {"Sr,S,P\n", "Sr.,", nullptr},
        {"S\xE3o,S,P\nS\xE3o Paulo,P,P\n", "S\xE3o Paulo \xE9 grande", "S\xE3o Paulo"},
        {"S\xE3o,S,P\nS\xE3o Paulo,P,P\n", "S\xE3o Paulo.", "S\xE3o Paulo"},
        {"S\xE3o,S,P\nS\xE3o Paulo,P,P\n", "S\xE3o Paulofoo", "S\xE3o"},
        {"S\xE3o Paulo,P,P\n", "S\xE3o Paulofoo", nullptr},
        {"S\xE3o,S,P\n", "S\xE3o Paulo", "S\xE3o"},
        {"abc,A1,P\nAbc,E1,P\n", "Abc", "Abc"},
        {"abc,A1,P\nAbc,E1,P\n", "ABC", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " | " + c.text);
        DictPtr d = Load(c.file);
        ASSERT_NE(d, nullptr);
        const UserDictEntry* e = FindAny(d.get(), c.text);
        if (!c.found) {
            EXPECT_EQ(e, nullptr);
            continue;
        }
        ASSERT_NE(e, nullptr);
        EXPECT_STREQ(e->source, c.found);
    }
}

TEST(UserDictSearch, SubstitutionTakesTheLongestReplacementWithoutBoundary) {
    DictPtr d = Load("ab,X,T\nabc,Y,T\nabcd,K,P\n");
    ASSERT_NE(d, nullptr);
    // "abcd" is the longest source that fits, but it is a phone entry and is passed over. Of the
    // two replacements "abc" beats "ab", which gives "Y".
    const int i = SearchUserDictSubstitution(d.get(), "abcde");
    ASSERT_GE(i, 0);
    EXPECT_STREQ(d->exactEntries[i].target, "Y");
    EXPECT_EQ(SearchUserDictSubstitution(d.get(), "a"), -1);
}

class UserDictReader : public ::testing::Test {
protected:
    void SetUp() override { tpp_.reset(CreateTppStruct()); ASSERT_NE(tpp_, nullptr); }
    // Clears the token list before each call, so the counts a test sees come from that call alone.
    // The offset is the place of text[0] in the whole input and is added to the token positions.
    int32_t Read(UserDict* d, const char* text, int32_t offset = 0) {
        tpp_->userDict = d;
        ClearTppTokenList(tpp_.get());
        return ReadUserDictEntry(tpp_.get(), nullptr, text, offset);
    }
    std::unique_ptr<TPP, TppDeleter> tpp_;
};

TEST_F(UserDictReader, GivesPhoneTokensOfTheSource) {
    DictPtr d = Load("Sr,S EH1 N HH O1 R,P\nab,X,T\n");
    ASSERT_NE(d, nullptr);
    // The result counts consumed bytes, leading blanks included: two blanks and "Sr" make 4. The
    // dot stays unread.
    EXPECT_EQ(Read(d.get(), "  Sr. Silva", 10), 4);
    ASSERT_EQ(tpp_->tokenCount, 1);
    EXPECT_STREQ(tpp_->tokens[0].text, "Sr");
    EXPECT_EQ(tpp_->tokens[0].classCode, kTokenClassGivenPhones);
    EXPECT_EQ(std::string(tpp_->tokens[0].phones), Codes("S EH1 N HH O1 R"));
    // Offset 10 plus the two blanks gives 12. The end lies one past the last byte of the source,
    // hence 14.
    EXPECT_EQ(tpp_->tokens[0].start, 12);
    EXPECT_EQ(tpp_->tokens[0].end, 14);
    // A replacement entry at the position blocks the reader.
    EXPECT_EQ(Read(d.get(), "ab"), -1);
    EXPECT_EQ(Read(d.get(), "Srs"), -1);
    EXPECT_EQ(Read(nullptr, "Sr"), -1);
}

TEST_F(UserDictReader, SkipEntriesConsumeWithoutTokens) {
    DictPtr d = Load("um,[SKIP],A\n");
    ASSERT_NE(d, nullptr);
    // A freshly loaded dictionary is not marked ready, and the direct call below reads it all the
    // same.
    EXPECT_EQ(d->ready, 0);
    // One blank and "um" make 3. A positive result with no token means that the text was consumed
    // silently, whereas -1 means that no entry was read.
    EXPECT_EQ(Read(d.get(), " um x"), 3);
    EXPECT_EQ(tpp_->tokenCount, 0);
}

TEST_F(UserDictReader, LongSourceShowsAWordAndFullListStops) {
    const std::string source(35, 'x');
    DictPtr d = Load(source + ",A1,P\n");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Read(d.get(), source.c_str()), 35);
    ASSERT_EQ(tpp_->tokenCount, 1);
    // For a source this long the token shows the fixed word "source" in place of the text, while
    // the result above still counts all 35 bytes.
    EXPECT_STREQ(tpp_->tokens[0].text, "source");

    ClearTppTokenList(tpp_.get());
    tpp_->userDict = d.get();
    // Pretends that the list is full by setting the count alone. The reader is then called
    // directly, because Read would clear the list first. It must consume nothing and raise the
    // overflow flag.
    tpp_->tokenCount = kTppTokenCapacity;
    EXPECT_EQ(ReadUserDictEntry(tpp_.get(), nullptr, source.c_str(), 0), 0);
    EXPECT_NE(tpp_->tokenOverflow, 0);
}

TEST_F(UserDictReader, ChainReadsEntriesAfterSetup) {
    DictPtr d = Load("Sr,S EH1 N HH O1 R,P\n");
    ASSERT_NE(d, nullptr);
    tpp_->userDict = d.get();
    // Loading leaves ready at 0, so the dictionary is marked ready before the chain runs.
    SetTppUserDictReady(tpp_.get());
    ProcessTppText("Sr. Silva", tpp_.get(), 0, 0);
    // The rest of the text may add tokens of its own, so only the first one is checked exactly.
    ASSERT_GE(tpp_->tokenCount, 1);
    EXPECT_EQ(tpp_->tokens[0].classCode, kTokenClassGivenPhones);
    EXPECT_EQ(std::string(tpp_->tokens[0].phones), Codes("S EH1 N HH O1 R"));
}

TEST(UserDictExport, LoadsFromABuffer) {
    const std::string file = "casa,K A1 Z A0,P\n";
    // The export needs a loaded engine; the loader itself answers for the buffer.
    DictPtr d(LoadUserDict("/nonexistent.csv", file.data(), static_cast<int>(file.size()), 0));
    EXPECT_NE(d, nullptr);
}

}  // namespace

namespace {

TEST(UserDictLoad, NormalTextTargetsJoinWordPhones) {
    DictPtr d = Load("bd,bom dia,A\nabc,<ABC>,A\n");
    ASSERT_NE(d, nullptr);
    const UserDictEntry* e = FindExact(d.get(), "bd");
    ASSERT_NE(e, nullptr);
    const std::string target(e->target);
    const size_t join = target.find(kUserDictWordJoin);
    ASSERT_NE(join, std::string::npos) << "one part per word";
    // The join may stand neither first nor last, otherwise one of the two words would have no
    // phones.
    EXPECT_GT(join, 0u);
    EXPECT_LT(join + 1, target.size());

    std::unique_ptr<TPP, TppDeleter> tpp(CreateTppStruct());
    tpp->userDict = d.get();
    // Two bytes are consumed but two tokens come out, one for each word of the target. Both show
    // the source "bd", and the join byte belongs to neither.
    EXPECT_EQ(ReadUserDictEntry(tpp.get(), nullptr, "bd", 0), 2);
    ASSERT_EQ(tpp->tokenCount, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_STREQ(tpp->tokens[i].text, "bd");
        EXPECT_EQ(tpp->tokens[i].classCode, kTokenClassGivenPhones);
    }
    EXPECT_EQ(std::string(tpp->tokens[0].phones), target.substr(0, join));
    EXPECT_EQ(std::string(tpp->tokens[1].phones), target.substr(join + 1));
    EXPECT_NE(FindExact(d.get(), "abc"), nullptr);
}

TEST(UserDictChecks, SubstitutionExportWritesOnlyWhenTrimming) {
    static const char kept[] = "sem margem";
    // Text in read-only storage: a write would fault.
    EXPECT_EQ(QX_CheckUserDict_Substitution_XLU(const_cast<char*>(kept)), 1);
    // A writable array, since here the blanks really have to be cut off in place.
    char trimmed[] = "  com margem \t";
    EXPECT_EQ(QX_CheckUserDict_Substitution_XLU(trimmed), 1);
    EXPECT_STREQ(trimmed, "com margem");
}

}  // namespace
