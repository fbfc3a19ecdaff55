// The user-dictionary writer: the CSV it writes, the lines it refuses (exactly those
// the engine's loader would skip or drop), the UTF-8 input of qxdb userdict, and the
// round trip through qxdb and the engine's loader.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "engine/records.h"
#include "qxtts.h"
#include "test_support.h"
#include "tpp/recogniser_chain.h"
#include "tpp/tpp_record.h"
#include "tpp_test_support.h"
#include "tpp/user_dict_checks.h"
#include "tpp/userdict/user_dict.h"
#include "writer/user_dict_writer.h"

using qxdata::UserDictLine;
using qxdata::UserDictRefusal;

namespace {

using DictPtr = qxtest::UserDictPtr;
using qxtest::LoadUserDictText;
using qxtest::TppDeleter;

// A null dictionary counts as 0, so a load that gives nothing shows up as a wrong count and not as
// a crash. There is no separate term for replacements: the tests below expect "T" lines to be part
// of this sum as well.
int32_t EntryCount(const UserDict* d) { return d ? d->exactCount + d->caselessCount : 0; }

// The phone string of blank-separated names: "#" is the mark K, "-" the mark I, and
// "EH0"/"OH0" are stored as their stressed forms.
std::string Phones(const std::string& names) {
    // Works through the names in two scans per turn, first over blanks and then over one name, so
    // leading, doubled and trailing blanks add nothing to the result.
    std::string out;
    size_t p = 0;
    while (p < names.size()) {
        while (p < names.size() && names[p] == ' ') ++p;
        // Start of the next name; the scan below moves p to the blank after it or to the end of
        // the text.
        const size_t b = p;
        while (p < names.size() && names[p] != ' ') ++p;
        // An empty name means that only blanks were left, so "A1 " ends here after one code and
        // does not look up "".
        if (p == b) break;
        std::string name = names.substr(b, p - b);
        // The two marks are tested first because they are not phone names. For the unstressed
        // pair, the first two letters get a "1": "EH0" is looked up as "EH1", which is how the
        // loaded entry is expected to hold it.
        if (name == "#") out += static_cast<char>(kMarkerK);
        else if (name == "-") out += static_cast<char>(kMarkerI);
        else if (name == "EH0" || name == "OH0") out += static_cast<char>(PhoneCodeFromName((name.substr(0, 2) + "1").c_str()));
        else out += static_cast<char>(PhoneCodeFromName(name.c_str()));
    }
    return out;
}

// Puts `between` before each part but the first, so there is none at either end: Repeat("A1", 3, "
// ") gives "A1 A1 A1". With times at 0 the result is empty.
std::string Repeat(const std::string& part, int times, const std::string& between = "") {
    std::string out;
    for (int i = 0; i < times; ++i) out += (i ? between : "") + part;
    return out;
}

// The entry the loaded dictionary gives for a source written in the file: the
// replacement search for "T" lines, else the search of the entry's kind.
const UserDictEntry* Find(const UserDict* d, const std::string& source, char type, int kind) {
    // The searches return an index, and a negative one means not found. The result points into the
    // dictionary's own arrays, so it is valid only as long as the dictionary lives.
    int i = -1;
    // Replacements have a search of their own, whose index counts in exactEntries of the
    // dictionary itself and not in the exact or caseless tables used below. The kind plays no part
    // here.
    if (type == 'T') {
        i = SearchUserDictSubstitution(d, source.c_str());
        return i < 0 ? nullptr : &d->exactEntries[i];
    }
    // Kind 2 is what a target ending in [CI] gives; such an entry is looked up without regard to
    // case and lives in a separate table.
    if (kind == 2) {
        i = SearchUserDictCaseless(d, source.c_str());
        return i < 0 ? nullptr : &d->caseless->entries[i];
    }
    i = SearchUserDictExact(d, source.c_str());
    return i < 0 ? nullptr : &d->exact->entries[i];
}

// Compares the exact bytes. Blanks around a field are dropped, a comma or quote brings quotes
// around the field with inner quotes doubled, and the type letter comes out in upper case.
TEST(UserDictWriter, WritesOneCsvLinePerEntryQuotedWhereReadingWouldChangeIt) {
    struct Case {
        UserDictLine line;
        const char* csv;
    };
    // The third row shows the steps together: "  ab,c " loses its outer blanks, and the comma left
    // inside then needs the quotes. A leading vertical tab is quoted too, while a trailing 0xA0 is
    // written bare.
    const Case cases[] = {
        {{"Sr", "S EH1 N HH O1 R", 'p'}, "Sr,S EH1 N HH O1 R,P\n"},
        {{"S\xE3o Paulo", "S AN1 W P A1 W L U0", 'W'}, "S\xE3o Paulo,S AN1 W P A1 W L U0,W\n"},
        {{"  ab,c ", "\tx, y ", 'T'}, "\"ab,c\",\"x, y\",T\n"},
        {{"\"q\"", "K A1", 'P'}, "\"\"\"q\"\"\",K A1,P\n"},
        {{"a\"b", "senhor [CI]", 'a'}, "\"a\"\"b\",senhor [CI],A\n"},
        {{"\vab", "A1", 'P'}, "\"\vab\",A1,P\n"},
        {{"nb\xA0", "A1", 'P'}, "nb\xA0,A1,P\n"},
    };
    // A fresh list of one line per case, so no row can be refused as a duplicate of another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        std::string out;
        UserDictRefusal why;
        ASSERT_TRUE(qxdata::WriteUserDictCsv({c.line}, out, &why)) << qxdata::DescribeUserDictRefusal(why);
        EXPECT_EQ(out, c.csv);
    }
}

// Writes all rows into one file, loads it with the engine's loader and then looks up each entry.
// The sources must therefore stay distinct: a new row "sr" would clash with the caseless "Sr" and
// make the whole write fail.
TEST(UserDictWriter, EveryWrittenLineLoadsAndIsFoundByItsSearch) {
    struct Case {
        UserDictLine line;
        const char* source;  // as the loader stores it
        int kind;
        std::string target;  // phone names ('P', 'W'), the text ('T'); 'A': "" for no token
    };
    // The longest source that is accepted; the refusal test below uses 50 bytes. The string must
    // outlive the table, because its row keeps only the c_str() pointer.
    const std::string fortyNine(49, 'x');
    // The longest replacement text that is accepted, one byte under the 500 refused below.
    const std::string long499(499, 'r');
    // Rows at a limit stand beside ordinary ones: 49 source bytes, 64 phones, 499 bytes of
    // replacement. "abc" and "Abc" are two entries because neither has [CI]. [SKIP] is a target
    // that loads as no phones at all.
    const Case cases[] = {
        {{"S\xE3o Paulo", "S AN1 W P A1 W L U0", 'P'}, "S\xE3o Paulo", 1, "S AN1 W P A1 W L U0"},
        {{"Sr", "s eh1 n hh o1 r [ci]", 'p'}, "Sr", 2, "S EH1 N HH O1 R"},
        {{"ab,c", " x, \"y\" z ", 'T'}, "ab,c", 1, "x, \"y\" z"},
        {{"\"q\"", "K A1 # - Z", 'W'}, "\"q\"", 1, "K A1 # - Z"},
        {{"a\"b", "EH0 OH0", 'P'}, "a\"b", 1, "EH0 OH0"},
        {{"\vab", "A1", 'P'}, "\vab", 1, "A1"},
        {{"nb\xA0", "A0", 'P'}, "nb\xA0", 1, "A0"},
        {{"  spaced out ", "\tA1 ", 'P'}, "spaced out", 1, "A1"},
        // Written without its blanks, so the loader never counts them toward the 50 bytes.
        {{"trail" + std::string(60, ' '), "A1", 'P'}, "trail", 1, "A1"},
        {{fortyNine, "A1", 'P'}, fortyNine.c_str(), 1, "A1"},
        {{"x", Repeat("A1", 64, " "), 'P'}, "x", 1, Repeat("A1", 64, " ")},
        {{"abc", "A1", 'P'}, "abc", 1, "A1"},
        {{"Abc", "A0", 'P'}, "Abc", 1, "A0"},
        {{"ab", long499, 't'}, "ab", 1, long499},
        {{"um", "[SKIP]", 'a'}, "um", 1, ""},
        {{"bd", "bom dia", 'A'}, "bd", 1, "bom dia"},
        {{"cafe", "caf\xE9 [CI]", 'A'}, "cafe", 2, "caf\xE9"},
    };
    std::vector<UserDictLine> lines;
    for (const Case& c : cases) lines.push_back(c.line);
    std::string csv;
    UserDictRefusal why;
    ASSERT_TRUE(qxdata::WriteUserDictCsv(lines, csv, &why)) << qxdata::DescribeUserDictRefusal(why);

    DictPtr d = LoadUserDictText(csv);
    ASSERT_NE(d, nullptr);
    // The count is checked before the searches, so a line the loader dropped or split shows up
    // here even if the lookups below would all succeed.
    EXPECT_EQ(EntryCount(d.get()), static_cast<int32_t>(std::size(cases))) << "every line is an entry";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Clearing bit 0x20 turns a lower-case ASCII letter into upper case: 'p' is 0x70 and
        // becomes 0x50, 'P'. Rows may use either case, but Find compares with 'T'.
        const char type = static_cast<char>(c.line.type & ~0x20);
        int kind = 0;
        std::string stored;
        // The single-line check must predict what the loader does: the kind and the stored source
        // it reports are compared with the same expectations as the loaded entry.
        EXPECT_TRUE(qxdata::CheckUserDictLine(c.line, &kind, &stored, nullptr));
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(stored, c.source);
        const UserDictEntry* e = Find(d.get(), c.source, type, c.kind);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(std::string(e->source), c.source);
        EXPECT_EQ(e->kind, c.kind);
        EXPECT_EQ(e->substitution, type == 'T' ? 1 : 0);
        if (type == 'T') {
            EXPECT_EQ(std::string(e->target), c.target);
        } else if (type == 'A') {
            // An ordinary-text target is read to phones at load time: one part per word.
            const std::string phones(e->target);
            // Only the [SKIP] row has an empty expected target; for the others an empty phone
            // string would mean that the text was not read.
            EXPECT_EQ(phones.empty(), c.target.empty());
            if (!c.target.empty()) {
                // Words are counted as blanks plus one, and parts as joins plus one. "bom dia" has
                // one blank, so its phones must hold exactly one kUserDictWordJoin. The phones
                // themselves are not compared.
                const size_t words = 1 + static_cast<size_t>(std::count(c.target.begin(), c.target.end(), ' '));
                EXPECT_EQ(1 + static_cast<size_t>(std::count(phones.begin(), phones.end(), kUserDictWordJoin)), words);
            }
        } else {
            // Phones applies the same storing rule as the loader, so the "EH0 OH0" row compares
            // equal although its codes are the stressed ones.
            EXPECT_EQ(std::string(e->target), Phones(c.target));
        }
        // A caseless entry must be absent from the exact table, even for the very spelling it was
        // written with.
        if (c.kind == 2) {
            EXPECT_EQ(SearchUserDictExact(d.get(), c.source), -1);
        }
    }
}

// One bad line makes the whole write fail, and the refusal names the line, the field and the
// loader's own check code. Rows with code 0 are refused by the writer alone.
TEST(UserDictWriter, RefusesWhatTheLoaderSkipsWithTheCheckCode) {
    struct Case {
        UserDictLine line;
        const char* field;
        int code;  // 0: refused by the writer itself
    };
    const std::string fifty(50, 'x');
    // Several rows sit just past a limit: 50 source bytes, 65 phones, 11 words, a word of 31
    // letters, 500 bytes of replacement. Three words of 22 letters make 68 bytes, too long
    // together though no word is. "\x8D" "b" is split because the b would otherwise be read as
    // part of the hex escape, and the zero byte needs the explicit length 5.
    const Case cases[] = {
        {{"", "A1", 'P'}, "source", kUserDictEmpty},
        {{"  \t ", "A1", 'P'}, "source", kUserDictEmpty},
        {{fifty, "A1", 'P'}, "source", kUserDictTooLong},
        {{"a\x9D\x8F", "A1", 'P'}, "source", kUserDictMarkerPair},
        {{"a\x9D\x8D" "b", "A1", 'P'}, "source", kUserDictMarkerPair},
        {{"casa", "A1 XX", 'P'}, "target", kUserDictBadChar},
        {{"casa", "", 'W'}, "target", kUserDictEmpty},
        {{"casa", Repeat("A1", 65, " "), 'P'}, "target", kUserDictTooManyPhones},
        {{"casa", "A1" + std::string(300, ' ') + "A0", 'P'}, "target", kUserDictTooLong},
        {{"casa", "A1 [CX]", 'P'}, "target", kUserDictBadSuffix},
        {{"casa", "[CI]", 'P'}, "target", kUserDictBadChar},
        {{"casa", "abc1", 'A'}, "target", kUserDictBadChar},
        {{"casa", "-ab", 'A'}, "target", kUserDictBadChar},
        {{"casa", "<ab", 'A'}, "target", kUserDictOpenGroup},
        {{"casa", "<a b>", 'A'}, "target", kUserDictBlankInGroup},
        {{"casa", Repeat("a", 11, " "), 'A'}, "target", kUserDictTooManyWords},
        {{"casa", std::string(31, 'a'), 'A'}, "target", kUserDictWordTooLong},
        {{"casa", Repeat(std::string(22, 'a'), 3, " "), 'A'}, "target", kUserDictTooLong},
        {{"casa", "[FOO]", 'A'}, "target", kUserDictBadBracketTarget},
        {{"casa", "bom [XX]", 'A'}, "target", kUserDictBadSuffix},
        {{"casa", "x\x9D\x8Fy", 'T'}, "target", kUserDictMarkerPair},
        {{"casa", std::string(500, 'r'), 'T'}, "target", kUserDictTooLong},
        {{"casa", " \xA0 ", 'T'}, "target", kUserDictEmpty},
        {{"casa", "A1", 'X'}, "type", 0},
        {{"casa", "A1", ' '}, "type", 0},
        {{"ca\nsa", "A1", 'P'}, "source", 0},
        {{"casa", "A1\rA0", 'P'}, "target", 0},
        {{std::string("ca\0sa", 5), "A1", 'P'}, "source", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.source + " | " + c.line.target + " | " + c.line.type);
        // A good line goes first, so the expected line number 2 shows that lines are counted from
        // 1 and that the refusal points at the bad one.
        const UserDictLine ok{"zz", "A1", 'P'};
        std::string out = "untouched";
        UserDictRefusal why;
        EXPECT_FALSE(qxdata::WriteUserDictCsv({ok, c.line}, out, &why));
        // The output is left alone on failure: nothing of the good first line may have reached it.
        EXPECT_EQ(out, "untouched");
        EXPECT_EQ(why.line, 2u);
        EXPECT_EQ(why.field, c.field);
        EXPECT_EQ(why.code, c.code);
        EXPECT_FALSE(why.reason.empty());
        // For a check code the reason is exactly the shared text for that code. Code 0 has no such
        // text to compare with, so there it only has to be non-empty.
        if (c.code != 0) {
            EXPECT_EQ(why.reason, qxdata::UserDictCheckMeaning(c.code));
        }
        int kind = 0;
        // The check on a single line must agree with the writer, and it accepts null for the
        // results that are not wanted.
        EXPECT_FALSE(qxdata::CheckUserDictLine(c.line, &kind, nullptr, nullptr));
        // The loader skips the same line written as it stands.
        if (c.code != 0 && c.line.source.find_first_of(",\"") == std::string::npos &&
            c.line.target.find_first_of(",\"") == std::string::npos) {
            // Bypasses the writer and joins the fields by hand, which is why fields with commas or
            // quotes are left out: unquoted, they would change the columns. Only "zz" may load,
            // hence a count of 1.
            DictPtr d = LoadUserDictText("zz,A1,P\n" + c.line.source + "," + c.line.target + "," + c.line.type + "\n");
            EXPECT_EQ(EntryCount(d.get()), 1);
        }
    }
}

TEST(UserDictWriter, RefusesASecondSourceTheLoaderWouldDrop) {
    struct Case {
        UserDictLine first;
        UserDictLine second;
        bool refused;
    };
    // Clashes are judged on the trimmed source, whatever the types. One caseless entry of a pair
    // is enough to make "abc" and "ABC" clash, in either order, while two exact ones live side by
    // side. Bytes 0xC3 and 0xE3 are the upper and lower case of one accented letter in
    // Windows-1252, so case folding must go beyond ASCII.
    const Case cases[] = {
        {{"abc", "A1", 'P'}, {"abc", "A0", 'P'}, true},
        {{"abc", "A1", 'P'}, {" abc\t", "A0", 'W'}, true},
        {{"abc", "A1", 'P'}, {"abc", "xyz", 'T'}, true},
        {{"abc", "A1", 'P'}, {"Abc", "A0", 'P'}, false},
        {{"abc", "A1", 'P'}, {"ABC", "A0 [CI]", 'P'}, true},
        {{"ABC", "A0 [CI]", 'P'}, {"abc", "A1", 'P'}, true},
        {{"abc", "xyz", 'T'}, {"ABC", "casa [CI]", 'A'}, true},
        {{"S\xC3O", "A1 [CI]", 'P'}, {"s\xE3o", "A0 [ci]", 'P'}, true},
        {{"S\xC3O", "A1", 'P'}, {"s\xE3o", "A0", 'P'}, false},
        {{"abc", "A1 [CI]", 'P'}, {"abcd", "A0 [CI]", 'P'}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.source + " / " + c.second.source);
        std::string out;
        UserDictRefusal why;
        EXPECT_EQ(qxdata::WriteUserDictCsv({c.first, c.second}, out, &why), !c.refused);
        if (c.refused) {
            EXPECT_EQ(why.line, 2u);
            EXPECT_EQ(why.field, "source");
            // The second line is the one refused, and the reason must also lead the user back to
            // the line that already holds the source.
            EXPECT_NE(why.reason.find("line 1"), std::string::npos) << why.reason;
        }
        // The loader agrees: of the two lines written as they stand it keeps one.
        const std::string both = c.first.source + "," + c.first.target + "," + c.first.type + "\n" +
                                 c.second.source + "," + c.second.target + "," + c.second.type + "\n";
        // The raw lines go straight to the loader, so the writer's idea of a duplicate is measured
        // against the loader's and not only against this table.
        DictPtr d = LoadUserDictText(both);
        EXPECT_EQ(EntryCount(d.get()), c.refused ? 1 : 2);
    }
}

TEST(UserDictWriter, RefusesAnEmptyList) {
    std::string out;
    UserDictRefusal why;
    EXPECT_FALSE(qxdata::WriteUserDictCsv({}, out, &why));
    EXPECT_EQ(why.line, 0u);
    EXPECT_EQ(qxdata::DescribeUserDictRefusal(why).rfind("no entries", 0), 0u);
}

TEST(UserDictTsv, ReadsUtf8LinesIntoWindows1252) {
    struct Case {
        const char* label;
        std::string utf8;
        std::vector<UserDictLine> lines;  // expected, when read
        size_t refusedLine;               // 0: read
        const char* reason;               // part of the refusal
    };
    const Case cases[] = {
        {"accents", "S\xC3\xA3o Paulo\tS AN1 W\tP\ncaf\xC3\xA9\t\xE2\x82\xAC uro\tT\n",
         {{"S\xE3o Paulo", "S AN1 W", 'P', 1}, {"caf\xE9", "\x80 uro", 'T', 2}}, 0, ""},
        {"byte-order mark, CRLF, blank lines keep numbering", "\xEF\xBB\xBF\r\n \t\nab\tA1\tp\r\n\ncd\tx\tT",
         {{"ab", "A1", 'p', 3}, {"cd", "x", 'T', 5}}, 0, ""},
        {"commas and quotes stand as they are", "a,\"b\"\tc, d\tT\n", {{"a,\"b\"", "c, d", 'T', 1}}, 0, ""},
        {"unconvertible character", "ab\tA1\tP\nx\xC5\x91y\tA1\tP\n", {}, 2, "character 2 (U+0151)"},
        {"control character with no Windows-1252 form", "a\xC2\x9D\tA1\tP\n", {}, 1, "U+009D"},
        {"invalid byte", "ab\xFF\tA1\tP\n", {}, 1, "0xFF"},
        {"sequence cut by the line end", "ab\xC3\nA1\tP\n", {}, 1, "0xC3"},
        {"two columns", "ab\tA1\n", {}, 1, "found 2 columns"},
        {"four columns", "ab\tA1\tP\tx\n", {}, 1, "found 4 columns"},
        {"two-letter type", "ab\tA1\tPP\n", {}, 1, "one letter"},
        {"empty type", "ab\tA1\t\n", {}, 1, "one letter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<UserDictLine> lines;
        UserDictRefusal why;
        const bool read = qxdata::ParseUserDictTsv(c.utf8, lines, &why);
        ASSERT_EQ(read, c.refusedLine == 0) << qxdata::DescribeUserDictRefusal(why);
        if (!read) {
            EXPECT_EQ(why.line, c.refusedLine);
            EXPECT_NE(why.reason.find(c.reason), std::string::npos) << why.reason;
            // A refused text has no lines to compare, and those rows leave their expected list
            // empty.
            continue;
        }
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].source, c.lines[i].source);
            EXPECT_EQ(lines[i].target, c.lines[i].target);
            EXPECT_EQ(lines[i].type, c.lines[i].type);
            EXPECT_EQ(lines[i].inputLine, c.lines[i].inputLine);
        }
    }
}

TEST(UserDictTsv, RefusalsOfTheWriterNameTheInputLine) {
    std::vector<UserDictLine> lines;
    UserDictRefusal why;
    ASSERT_TRUE(qxdata::ParseUserDictTsv("ab\tA1\tP\n\n\ncd\tA1 XX\tP\n", lines, &why));
    std::string out;
    EXPECT_FALSE(qxdata::WriteUserDictCsv(lines, out, &why));
    EXPECT_EQ(qxdata::DescribeUserDictRefusal(why),
              std::string("line 4: target refused (code -2): ") + qxdata::UserDictCheckMeaning(kUserDictBadChar));
}

// qxdb userdict run as a host's build would run it; the exit status of the program.
int RunQxdb(const std::string& args, const std::string& errFile) {
    // Each path in args must already be in quotes of its own, as the callers do; only the error
    // output is redirected, so the tests can read the message from errFile.
    const std::string command = std::string("'") + QX_QXDB_PATH + "' userdict " + args + " 2>'" + errFile + "'";
    // std::system returns a wait status and not the exit code, so it has to be unpacked. A program
    // that did not exit normally gives -1, which cannot be mistaken for success.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const std::string& path) {
    const std::vector<uint8_t> bytes = qxtest::ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// The engine keeps its loaded data in global state, so it is unloaded after each test. TearDown
// runs before the fixture is destroyed, so the temporary folder still exists at that point.
class QxdbUserDict : public ::testing::Test {
protected:
    void TearDown() override { qxtest::UnloadAll(); }
    qxtest::TempDir dir;
};

TEST_F(QxdbUserDict, WrittenFileLoadsWholeIntoTheEngine) {
    // UTF-8 as an editor saves it: accents, quotes, commas, a phone target, a
    // caseless entry, a replacement and an ordinary-text target.
    const std::string tsv =
        "S\xC3\xA3o Paulo\tS AN1 W P A1 W L U0\tP\n"
        "\"Z\xC3\xA9\"\tZ EH1\tW\n"
        "a,b\tK A1 # Z A0 [CI]\tp\n"
        "Sr\tsenhor\tA\n"
        "ltda\tlimitada, \"sociedade\"\tT\n";
    struct Expected {
        const char* source;
        char type;
        int kind;
        const char* target;  // phone names, or the replacement text; nullptr for 'A'
    };
    // Same entries as the text above, but in Windows-1252, as the engine stores them: the letter
    // written C3 A9 in UTF-8 is the single byte E9 here.
    const Expected expected[] = {
        {"S\xE3o Paulo", 'P', 1, "S AN1 W P A1 W L U0"},
        {"\"Z\xE9\"", 'W', 1, "Z EH1"},
        {"a,b", 'P', 2, "K A1 # Z A0"},
        {"Sr", 'A', 1, nullptr},
        {"ltda", 'T', 1, "limitada, \"sociedade\""},
    };
    ASSERT_TRUE(qxtest::WriteFile(dir.file("dict.txt"), qxtest::Bytes(tsv)));
    const std::string out = dir.file("names.csv");
    ASSERT_EQ(RunQxdb("'" + dir.file("dict.txt") + "' '" + out + "'", dir.file("err")), 0)
        << ReadText(dir.file("err"));
    const std::string csv = ReadText(out);
    // Looks for the single byte E3; UTF-8 passed through unchanged would have C3 A3 there and
    // fail. The text read here is used again below as the buffer for the engine's export.
    EXPECT_NE(csv.find("S\xE3o Paulo,"), std::string::npos) << "written in Windows-1252";

    DictPtr d(LoadUserDict(out.c_str(), nullptr, -1, 0));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(EntryCount(d.get()), static_cast<int32_t>(std::size(expected)));
    for (const Expected& x : expected) {
        SCOPED_TRACE(x.source);
        const UserDictEntry* e = Find(d.get(), x.source, x.type, x.kind);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(std::string(e->source), x.source);
        // Three depths of check: replacements compare as text, phone targets as codes, and for
        // ordinary text it is enough that some phones came out.
        if (x.type == 'T') EXPECT_EQ(std::string(e->target), x.target);
        else if (x.target) EXPECT_EQ(std::string(e->target), Phones(x.target));
        else EXPECT_GT(e->targetLength, 0);
    }

    // In running text the phone entry gives its tokens.
    std::unique_ptr<TPP, TppDeleter> tpp(CreateTppStruct());
    // Only the pointer is lent; d keeps ownership. As d is declared before tpp, it is also
    // destroyed after it.
    tpp->userDict = d.get();
    SetTppUserDictReady(tpp.get());
    ProcessTppText("Fui a S\xE3o Paulo.", tpp.get(), 0, 0);
    // One single token has to carry the phones of both words, since the dictionary source spans
    // the blank between them.
    bool found = false;
    for (int32_t i = 0; i < tpp->tokenCount; ++i)
        if (tpp->tokens[i].classCode == kTokenClassGivenPhones &&
            std::string(tpp->tokens[i].phones) == Phones("S AN1 W P A1 W L U0"))
            found = true;
    EXPECT_TRUE(found);

    // The engine's export takes the file from a buffer and from its path.
    qxtest::UnloadAll();
    ASSERT_TRUE(qxtest::WriteVoiceContainer(dir.path(), qxtest::CompleteVoice()));
    // Mind the two conventions: this load reports success as 0, the user-dictionary calls below as
    // 1.
    ASSERT_EQ(QX_LOADTTS_XLU(nullptr, 0, dir.path().c_str(), 0), 0);
    EXPECT_EQ(QX_LOAD_UserDict_EXT_XLU(1, nullptr, csv.data(), static_cast<int>(csv.size())), 1);
    EXPECT_EQ(EntryCount(UserDictInSlot(1)), static_cast<int32_t>(std::size(expected)));
    // The slot is emptied before the second load, so the count after it can only come from the
    // file given by path.
    EXPECT_EQ(QX_UNLOAD_UserDict_EXT_XLU(1), 1);
    EXPECT_EQ(QX_LOAD_UserDict_XLU(1, out.c_str()), 1);
    EXPECT_EQ(EntryCount(UserDictInSlot(1)), static_cast<int32_t>(std::size(expected)));
    EXPECT_EQ(QX_UNLOAD_UserDict_EXT_XLU(1), 1);
}

TEST_F(QxdbUserDict, RefusalsNameTheLineAndCodeAndWriteNothing) {
    struct Case {
        const char* label;
        std::string tsv;
        const char* message;  // part of the message
    };
    // The messages are matched in part, up to the line, field and code. In the duplicate row, "AB"
    // with [CI] clashes with the exact "ab" above it. A text of blank lines parses, but leaves no
    // entries to write.
    const Case cases[] = {
        {"unconvertible character", "ab\tA1\tP\ncd\tA1\tP\n\xE2\x86\x92\tA1\tP\n", "line 3: character 1 (U+2192)"},
        {"unknown phone name", "ab\tA1\tP\ncd\tA1 XX\tP\n", "line 2: target refused (code -2)"},
        {"source too long", std::string(50, 'x') + "\tA1\tP\n", "line 1: source refused (code -5)"},
        {"ordinary text with a digit", "ab\tabc1\tA\n", "line 1: target refused (code -2)"},
        {"duplicate source", "ab\tA1\tP\nAB\tA0 [CI]\tP\n", "line 2: source"},
        {"bad type", "ab\tA1\tQ\n", "line 1: type"},
        {"missing column", "ab\tA1\n", "line 1: needs source TAB target TAB type"},
        {"nothing but blank lines", "\n  \n", "no entries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(qxtest::WriteFile(dir.file("in.txt"), qxtest::Bytes(c.tsv)));
        const std::string out = dir.file("out.csv");
        EXPECT_NE(RunQxdb("'" + dir.file("in.txt") + "' '" + out + "'", dir.file("err")), 0);
        const std::string message = ReadText(dir.file("err"));
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_TRUE(qxtest::ReadFile(out).empty()) << "nothing is written";
        // An empty read alone would not tell an empty file from a missing one, so the shell is
        // asked whether the path exists.
        EXPECT_NE(std::system(("test -e '" + out + "'").c_str()), 0) << "no file is made";
    }
    EXPECT_NE(RunQxdb("'" + dir.file("in.txt") + "'", dir.file("err")), 0) << "OUT is needed";
    // An input that cannot be opened must end in a failure status as well.
    EXPECT_NE(RunQxdb("'" + dir.file("no-such.txt") + "' '" + dir.file("x.csv") + "'", dir.file("err")), 0);
}

}  // namespace
