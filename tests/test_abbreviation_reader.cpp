// The abbreviation reader: the tables and their searches, the key of one or two
// words, abbreviations before numbers, unit letters after number words, acronyms
// and initials, the lengths consumed, and the reader inside the recogniser chain.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "table_order.h"
#include "tpp/keyed_tables.h"
#include "tpp/readers/abbreviation_reader.h"
#include "tpp/readers/abbreviation_tables.h"
#include "tpp/recogniser_chain.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"
#include "tpp_test_support.h"

namespace {

// ---------------------------------------------------------------------------
// Tables.

struct TableUnderTest {
    const char* name;
    const KeyRow120* rows;
    int count;
    // The same value goes to SortedForSearch and SearchKeyTable120, because the order a table is
    // checked for must be the order its search relies on. With 'I' the key "ETC." finds its row
    // whatever the case; with 0 the key "al" misses the row "AL".
    int mode;
};

// The order check and the search for each row's own key run only over the tables listed here. A
// table left out would be covered only by the single keys picked in the tests further down.
const TableUnderTest kTables[] = {
    {"AbbrevBeforeNumberTable", AbbrevBeforeNumberTable, kAbbrevBeforeNumberCount, 'I'},
    {"AbbrevFinalDotTable", AbbrevFinalDotTable, kAbbrevFinalDotCount, 0},
    {"AbbrevDayTable", AbbrevDayTable, kAbbrevDayCount, 'I'},
    {"AbbrevExactTable", AbbrevExactTable, kAbbrevExactCount, 0},
    {"AbbrevCaselessTable", AbbrevCaselessTable, kAbbrevCaselessCount, 'I'},
    {"AbbrevDottedTable", AbbrevDottedTable, kAbbrevDottedCount, 'I'},
};

TEST(AbbreviationTables, EveryKeyIsFoundByItsOwnSearch) {
    for (const TableUnderTest& t : kTables) {
        SCOPED_TRACE(t.name);
        EXPECT_TRUE(qxtest::SortedForSearch(t.rows, t.count, t.mode));
        // The lambda searches for the key of row i in that row's own table, so a row that sits
        // where the search cannot reach it is reported by its number even when its text is right.
        const std::vector<int> missed = qxtest::RowsTheSearchMisses(
            t.count, [&](int i) { return SearchKeyTable120(t.rows, t.rows[i].key, t.count, t.mode); });
        // The message after << is evaluated only when the expectation fails, so missed[0] is never
        // read from an empty vector.
        EXPECT_TRUE(missed.empty()) << missed.size() << " rows missed, the first " << missed[0];
        for (int i = 0; i < t.count; ++i) {
            // An empty expansion would count as found and yet give no word to read, so each row
            // must have at least one byte of text.
            EXPECT_NE(t.rows[i].text[0], '\0') << t.rows[i].key;
            EXPECT_EQ(std::strchr(t.rows[i].text, '\x90'), nullptr) << t.rows[i].key;
        }
    }
}

TEST(AbbreviationTables, CaselessTablesFindKeysWrittenInCapitals) {
    // The search returns a row number, and row 0 is a valid hit, so a find is tested with >= 0 and
    // a miss with -1.
    EXPECT_GE(SearchKeyTable120(AbbrevDottedTable, "ETC.", kAbbrevDottedCount, 'I'), 0);
    // The literal is split after \xC9 because a hex escape takes in every hex digit that follows,
    // and the C of "C." is one. The same split appears below wherever an a or a c follows an
    // escape, as in "ter\xE7" "a feira".
    EXPECT_GE(SearchKeyTable120(AbbrevDottedTable, "S\xC9" "C.", kAbbrevDottedCount, 'I'), 0);
    EXPECT_GE(SearchKeyTable120(AbbrevCaselessTable, "JAN", kAbbrevCaselessCount, 'I'), 0);
    EXPECT_EQ(SearchKeyTable120(AbbrevExactTable, "al", kAbbrevExactCount, 0), -1);
    // The reader tests depend on this miss. At the start of a sentence "Jan." is found only
    // through its lower-case key, and inside a sentence only the caseless row "jan" answers,
    // without the dot.
    EXPECT_EQ(SearchKeyTable120(AbbrevFinalDotTable, "Jan.", kAbbrevFinalDotCount, 0), -1);
}

TEST(AbbreviationTables, ExpansionsReadAsCorrectPortuguese) {
    struct Case {
        const KeyRow120* rows;
        int count;
        int mode;
        const char* key;
        const char* text;
    };
    // Capitals in the expansions matter, since two tables may hold the same key with different
    // texts: "jan" gives "janeiro" in the exact table and "Janeiro" in the caseless one. The
    // reader tests below use that difference to tell which table answered.
    const Case cases[] = {
        {AbbrevDayTable, kAbbrevDayCount, 'I', "ter.", "ter\xE7" "a feira"},
        {AbbrevExactTable, kAbbrevExactCount, 0, "RO", "rond\xF4nia"},
        {AbbrevExactTable, kAbbrevExactCount, 0, "AL", "alagoas"},
        {AbbrevExactTable, kAbbrevExactCount, 0, "EUA", "estados unidos da Am\xE9rica"},
        {AbbrevExactTable, kAbbrevExactCount, 0, "Dez", "Dezembro"},
        {AbbrevExactTable, kAbbrevExactCount, 0, "jan", "janeiro"},
        {AbbrevCaselessTable, kAbbrevCaselessCount, 'I', "approx", "aproximadamente"},
        {AbbrevCaselessTable, kAbbrevCaselessCount, 'I', "etc", "etc\xE9tera"},
        {AbbrevCaselessTable, kAbbrevCaselessCount, 'I', "guar", "garantia"},
        {AbbrevCaselessTable, kAbbrevCaselessCount, 'I', "int'", "internacional"},
        {AbbrevCaselessTable, kAbbrevCaselessCount, 'I', "quant", "quantidade"},
        {AbbrevCaselessTable, kAbbrevCaselessCount, 'I', "drs", "doutores"},
        {AbbrevCaselessTable, kAbbrevCaselessCount, 'I', "ltd", "limitada"},
        {AbbrevCaselessTable, kAbbrevCaselessCount, 'I', "v.s.\xAAs", "vossas senhorias"},
        {AbbrevCaselessTable, kAbbrevCaselessCount, 'I', "p.e", "por exemplo"},
        {AbbrevCaselessTable, kAbbrevCaselessCount, 'I', "jan", "Janeiro"},
        {AbbrevCaselessTable, kAbbrevCaselessCount, 'I', "v.s", "versus"},
        {AbbrevCaselessTable, kAbbrevCaselessCount, 'I', "3a.feira", "ter\xE7" "a feira"},
        {AbbrevDottedTable, kAbbrevDottedCount, 'I', "es.", "exemplo"},
        {AbbrevDottedTable, kAbbrevDottedCount, 'I', "g\xE9n.", "g\xEAnero"},
        {AbbrevDottedTable, kAbbrevDottedCount, 'I', "etc.", "etc\xE9tera"},
        {AbbrevDottedTable, kAbbrevDottedCount, 'I', "dig.mo", "dign\xEDssimo"},
        {AbbrevDottedTable, kAbbrevDottedCount, 'I', "s.f.f.", "se faz favor"},
        {AbbrevBeforeNumberTable, kAbbrevBeforeNumberCount, 'I', "n\xBA", "n\xFAmero"},
        {AbbrevBeforeNumberTable, kAbbrevBeforeNumberCount, 'I', "sen", "seno"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const int row = SearchKeyTable120(c.rows, c.key, c.count, c.mode);
        // A miss gives -1, which would index before the first row on the next line, so the test
        // ends here instead of going on. The cases after a missing key are then not run.
        ASSERT_GE(row, 0);
        EXPECT_STREQ(c.rows[row].text, c.text);
    }
}

// ---------------------------------------------------------------------------
// Initials.

TEST(IsInitialsGroup, SingleLettersJoinedByDotsOrHyphens) {
    struct Case {
        const char* word;
        int expected;
    };
    // A group needs at least two single letters with one or two marks between them: "A.-B." passes
    // and "A...B" does not. A final dot is allowed but a final hyphen is not, so "U.S." passes and
    // "U-S-" fails. Two letters side by side, as in "U.SA", a digit or any other mark refuse the
    // whole word, while an accented capital counts as a letter.
    const Case cases[] = {
        {"\xC9.U.", 1}, {"U.S.", 1},  {"E.U.A", 1}, {"A-B", 1},   {"a.b", 1},   {"A..B", 1},  {"A.-B.", 1}, {"U.S.A.", 1},
        {"A.", 0},    {"AB.", 0},   {"U.SA", 0},  {"U-S-", 0},  {"A...B", 0}, {".A.B", 0},  {"A", 0},
        {"", 0},      {"A'B", 0},   {"1.2", 0},   {"A.B.C-", 0}, {"A/B", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(IsInitialsGroup(c.word), c.expected);
    }
    EXPECT_EQ(IsInitialsGroup(nullptr), 0);
}

// ---------------------------------------------------------------------------
// The reader, with the small agreement lexicon for the word analysis.

struct Prior {
    const char* text;
    int classCode;
    // Copied into the token after it is appended. The unit letter cases give 1 to cardinals and 0
    // to clock words and plain words, so both ways of knowing a number before the letter are
    // tried.
    int numberWord;
};

// The token list and the span come from the base fixture and are reused by every case of a test. A
// case first lays down its earlier tokens with Before, then calls the reader at the offset Before
// returned.
class AbbreviationReaderTest : public qxtest::AgreementLexiconTest {
protected:
    // Appends the tokens read before the text, each one byte after the one before;
    // the text's offset is one byte after the last.
    int32_t Before(const std::vector<Prior>& tokens) {
        // Clearing first makes each case independent of the one before it, so cases can be added
        // or reordered freely. An empty vector leaves the list empty, which is how a case stands
        // at the start of a sentence.
        ClearTppTokenList(tpp.get());
        int32_t at = 0;
        for (const Prior& p : tokens) {
            // For "Banco" and "Central" the tokens cover 0 to 5 and 6 to 13, and the text starts
            // at 14. With no tokens the text starts at 0.
            const int32_t end = at + static_cast<int32_t>(std::strlen(p.text));
            // This is an EXPECT because a gtest ASSERT returns without a value and does not
            // compile in a function that returns one.
            EXPECT_EQ(AppendToken(tpp.get(), p.text, at, end, p.classCode), kAppendOk);
            tpp->tokens[tpp->tokenCount - 1].numberWord = static_cast<int16_t>(p.numberWord);
            at = end + 1;
        }
        return at;
    }

    std::vector<std::string> TextsFrom(int first) const {
        std::vector<std::string> out;
        for (int i = first; i < tpp->tokenCount; ++i) out.push_back(tpp->tokens[i].text);
        return out;
    }

    struct ReadCase {
        std::vector<Prior> before;
        const char* text;
        // Bytes the reader takes from the text, or -1 when it leaves the text to others. It can be
        // larger than tokenEnd: "art. 5" consumes 5 with the blank, while its token ends at 4
        // after the dot. In the -1 cases words is empty, so classCode and tokenEnd are not
        // compared.
        int32_t consumed;
        std::vector<std::string> words;  // the tokens made
        int classCode;
        int32_t tokenEnd;  // end of the tokens made, from the text's offset
    };

    void Check(const ReadCase& c) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        const int32_t offset = Before(c.before);
        // Taken after the earlier tokens are in place, so the comparisons below see only what the
        // reader itself appended.
        const int first = tpp->tokenCount;
        // A failed ASSERT leaves only this function, not the test that called it, so the remaining
        // cases of the loop still run.
        ASSERT_EQ(ReadAbbreviation(tpp.get(), &span, c.text, offset), c.consumed);
        EXPECT_EQ(TextsFrom(first), c.words);
        for (int i = first; i < tpp->tokenCount; ++i) {
            EXPECT_EQ(tpp->tokens[i].classCode, c.classCode);
            // All the words of one expansion share one range, that of the abbreviation in the
            // text. "MS" makes four tokens, and each of them covers the same two bytes.
            EXPECT_EQ(tpp->tokens[i].start, offset);
            EXPECT_EQ(tpp->tokens[i].end, offset + c.tokenEnd);
        }
    }
};

constexpr int kAbbrev = kTokenClassAbbreviation;
constexpr int kSpelled = kTokenClassSpelled;

TEST_F(AbbreviationReaderTest, AbbreviationsBeforeANumber) {
    // In these cases the blank is taken when the word ends in a non-letter, a dot or the ordinal
    // sign, and stays when it ends in a letter. So "art. 5" consumes 4 + 1 = 5 bytes but "Art 5"
    // only 3. The no-break space 0xA0 counts as a blank too.
    const ReadCase cases[] = {
        // The number stays for the number readers; the blank before it is taken.
        {{}, "art. 5", 5, {"artigo"}, kAbbrev, 4},
        {{}, "Art 5", 3, {"artigo"}, kAbbrev, 3},
        {{}, "tel. 5555-1234", 5, {"telefone"}, kAbbrev, 4},
        {{}, "pp. 12", 4, {"p\xE1gina"}, kAbbrev, 3},
        {{}, "n\xBA 3", 3, {"n\xFAmero"}, kAbbrev, 2},
        {{}, "fig.\xA0" "3", 5, {"figura"}, kAbbrev, 4},
        // Found only once the dots are removed.
        {{}, "tang. 30", 6, {"tangente"}, kAbbrev, 5},
        // A letter glued to the key's last letter and a digit: no abbreviation.
        {{}, "art5", -1, {}, kAbbrev, 0},
        // A letter after the number: the other tables are asked.
        {{}, "fig. 3a", 5, {"figura"}, kAbbrev, 4},
    };
    for (const ReadCase& c : cases) Check(c);
}

TEST_F(AbbreviationReaderTest, TablesAndTheLengthsConsumed) {
    // One earlier token is enough to put the text inside a sentence, and that changes both the
    // table that answers and the length. "Jan." alone gives "janeiro" and consumes 4; after "casa"
    // it gives "Janeiro" and consumes 3, which leaves the dot in the text.
    const std::vector<Prior> midSentence = {{"casa", kTokenClassPlainWord, 0}};
    // Consumed length and token end are checked apart because they differ for more than one
    // reason. In "etc. depois" the extra byte is the blank; in "Jan. 2" after "casa" the token
    // ends at 3 but 4 bytes are consumed, so the dot is gone from the text and the blank is not.
    const ReadCase cases[] = {
        {{}, "etc.", 4, {"etc\xE9tera"}, kAbbrev, 4},
        // One final dot is the key's: the blank behind it is taken too.
        {{}, "etc. depois", 5, {"etc\xE9tera"}, kAbbrev, 4},
        // A doubled dot: the last one stays in the text to end the sentence.
        {{}, "etc..", 4, {"etc\xE9tera"}, kAbbrev, 4},
        {{}, "etc.. ", 4, {"etc\xE9tera"}, kAbbrev, 4},
        {{}, "etc.. Depois", 4, {"etc\xE9tera"}, kAbbrev, 4},
        {{}, "AL", 2, {"alagoas"}, kAbbrev, 2},
        {{}, "MS", 2, {"mato", "grosso", "do", "sul"}, kAbbrev, 2},
        {{}, "Dez", 3, {"Dezembro"}, kAbbrev, 3},
        {{}, "S.S.\xAA", 5, {"sua", "senhoria"}, kAbbrev, 5},
        {{}, "Prof.a", 6, {"Professora"}, kAbbrev, 6},
        // Lower case, not a state code: nothing of this reader.
        {{}, "al", -1, {}, kAbbrev, 0},
        // At the start of a sentence the month is found through the lower-case key.
        {{}, "Jan.", 4, {"janeiro"}, kAbbrev, 4},
        // Inside a sentence only the caseless table has it, without the dot.
        {midSentence, "Jan.", 3, {"Janeiro"}, kAbbrev, 3},
        {midSentence, "Jan. 2", 4, {"Janeiro"}, kAbbrev, 3},
        // A start-of-sentence capital is no capital for the caseless rows.
        {{}, "Ltd", 3, {"limitada"}, kAbbrev, 3},
        {{}, "fq.", 3, {"f\xEDsico-qu\xEDmica"}, kAbbrev, 3},
        {{}, "masc.", 5, {"masculino"}, kAbbrev, 5},
        {{}, "mat.", 4, {"matem\xE1tica"}, kAbbrev, 4},
        {{}, "s\xE9" "c. XX", 5, {"s\xE9" "culo"}, kAbbrev, 4},
        {{}, "C\xF4no", 4, {"C\xF4nego"}, kAbbrev, 4},
        {{}, "Sr. Silva", 4, {"senhor"}, kAbbrev, 3},
        {{}, "P.e", 3, {"por", "exemplo"}, kAbbrev, 3},
        {{}, "obg.\xAA", 5, {"obrigada"}, kAbbrev, 5},
        // Two words ending in a non-letter make one key.
        {{}, "v. exa.", 7, {"Vossa", "Excel\xEAncia"}, kAbbrev, 7},
        // The blank counted is the one between the words; the one behind stays.
        {{}, "v. exa. Lima", 7, {"Vossa", "Excel\xEAncia"}, kAbbrev, 7},
        {{}, "v. ex.\xAA", 7, {"Vossa", "Excel\xEAncia"}, kAbbrev, 7},
        // Word 2 ends in a letter: "s." alone is no abbreviation.
        {{}, "s. ex.a", -1, {}, kAbbrev, 0},
        // Word 2 is a Roman numeral once its dots are gone: the key is word 1.
        {{}, "cap. IV.", -1, {}, kAbbrev, 0},
        {{}, "vol. IV.", 5, {"volume"}, kAbbrev, 4},
        {{}, "...", -1, {}, kAbbrev, 0},
        {{}, "casa", -1, {}, kAbbrev, 0},
    };
    for (const ReadCase& c : cases) Check(c);
}

TEST_F(AbbreviationReaderTest, WeekdaysOnlyBeforeALowerCaseWord) {
    // The byte after the blank decides: 0xE0, a lower-case accented letter, lets "dom." be a
    // weekday, and 0xC0, its capital, does not. With nothing after the dot there is no lower-case
    // word either, so "ter." alone is refused.
    const ReadCase cases[] = {
        // The weekday rule sees the blank only in the second search: the blank stays.
        {{}, "ter. de manh\xE3", 4, {"ter\xE7" "a", "feira"}, kAbbrev, 4},
        {{}, "dom. de manh\xE3", 4, {"domingo"}, kAbbrev, 4},
        {{}, "dom. \xE0s cinco", 4, {"domingo"}, kAbbrev, 4},
        {{}, "dom. \xC0s cinco", -1, {}, kAbbrev, 0},
        {{}, "dom. Lima", -1, {}, kAbbrev, 0},
        {{}, "ter.", -1, {}, kAbbrev, 0},
    };
    for (const ReadCase& c : cases) Check(c);
}

TEST_F(AbbreviationReaderTest, AcronymsAndInitialsAreSpelled) {
    // The letters of the acronym are compared with the initials of the tokens before it: B with
    // "Banco" and C with "Central". Both agree, so "BC" is kept as one spelled token.
    const std::vector<Prior> bank = {{"Banco", kTokenClassPlainWord, 0}, {"Central", kTokenClassPlainWord, 0}};
    const std::vector<Prior> central = {{"Central", kTokenClassPlainWord, 0}};
    // The initials here are B and N, so the first letter agrees and the second does not. One
    // matching letter must not be enough.
    const std::vector<Prior> other = {{"Banco", kTokenClassPlainWord, 0}, {"Nacional", kTokenClassPlainWord, 0}};
    const ReadCase cases[] = {
        {bank, "BC", 2, {"BC"}, kSpelled, 2},
        // Compared only with as many tokens as the acronym has letters.
        {central, "BC", -1, {}, kSpelled, 0},
        {other, "BC", -1, {}, kSpelled, 0},
        {{}, "U.S.A.", 6, {"U.S.A."}, kSpelled, 6},
        {{}, "E.U.A", 5, {"E.U.A"}, kSpelled, 5},
        {{}, "A.", -1, {}, kSpelled, 0},
        {{}, "U.SA", -1, {}, kSpelled, 0},
    };
    for (const ReadCase& c : cases) Check(c);
}

TEST_F(AbbreviationReaderTest, TitlesBeforeNamesComeFirst) {
    // A title leaves the blank before the name in the text: "Dr. Silva" consumes 3, where "Sr.
    // Silva", read from the tables, consumes 4. Initials after the title are taken along: "Dr. J.
    // K." is 3 + 1 + 2 + 1 + 2 = 9 bytes. The last initial loses its dot in the token, but the dot
    // is still consumed.
    const ReadCase cases[] = {
        {{}, "Dr. Silva", 3, {"Doutor"}, kAbbrev, 3},
        {{}, "Dr. J. K. Silva", 9, {"Doutor", "J.", "K"}, kAbbrev, 9},
        {{}, "R. Augusta", 2, {"R"}, kAbbrev, 2},
        {{}, "S. Paulo", 2, {"S\xE3o"}, kAbbrev, 2},
        // No name: the tables read the word.
        {{}, "Dr. silva", -1, {}, kAbbrev, 0},
    };
    for (const ReadCase& c : cases) Check(c);
}

TEST_F(AbbreviationReaderTest, UnitLettersAfterNumberWords) {
    const Prior five = {"cinco", kTokenClassCardinal, 1};
    const Prior one = {"um", kTokenClassCardinal, 1};
    const Prior zero = {"zero", kTokenClassCardinal, 1};
    const Prior hours = {"horas", kTokenClassPlainWord, 0};
    // The letter "m" is metres after a number unless something points to time: the word "horas" or
    // a clock token before the number, or seconds written as "30s" after it. "30 s" with a blank
    // does not count. The letter "s" also accepts "cinco" as a plain word without the number mark,
    // but not "casa". "n.", "R." and "A/C" depend on what follows them instead.
    const ReadCase cases[] = {
        {{five}, "h", 1, {"horas"}, kAbbrev, 1},
        {{one}, "h", 1, {"hora"}, kAbbrev, 1},
        {{zero}, "h", 1, {"hora"}, kAbbrev, 1},
        {{}, "h", -1, {}, kAbbrev, 0},
        {{{"casa", kTokenClassPlainWord, 0}}, "h", -1, {}, kAbbrev, 0},
        {{five}, "m", 1, {"metros"}, kAbbrev, 1},
        {{one}, "m", 1, {"metro"}, kAbbrev, 1},
        // Zero counts as one only for hours, minutes after a clock time and seconds.
        {{zero}, "m", 1, {"metros"}, kAbbrev, 1},
        {{five}, "m.", 2, {"metros"}, kAbbrev, 2},
        {{hours, five}, "m", 1, {"minutos"}, kAbbrev, 1},
        {{hours, one}, "m", 1, {"minuto"}, kAbbrev, 1},
        {{{"cinco", kTokenClassTime, 0}, five}, "m", 1, {"minutos"}, kAbbrev, 1},
        {{five}, "m 30s", 1, {"minutos"}, kAbbrev, 1},
        {{five}, "m 30s.", 1, {"minutos"}, kAbbrev, 1},
        {{five}, "m 30 s", 1, {"metros"}, kAbbrev, 1},
        {{five}, "m de altura", 1, {"metros"}, kAbbrev, 1},
        // After the words of a clock time.
        {{{"duas", kTokenClassTime, 0}, {"horas", kTokenClassTime, 0}, {"cinco", kTokenClassTime, 0}},
         "m",
         1,
         {"minutos"},
         kAbbrev,
         1},
        {{{"duas", kTokenClassTime, 0}, {"horas", kTokenClassTime, 0}, {"zero", kTokenClassTime, 0}},
         "m",
         1,
         {"minuto"},
         kAbbrev,
         1},
        {{{"cinco", kTokenClassTime, 0}, {"cinco", kTokenClassTime, 0}}, "m", -1, {}, kAbbrev, 0},
        {{five}, "s", 1, {"segundos"}, kAbbrev, 1},
        {{zero}, "s", 1, {"segundo"}, kAbbrev, 1},
        {{{"cinco", kTokenClassPlainWord, 0}}, "s", 1, {"segundos"}, kAbbrev, 1},
        {{{"casa", kTokenClassPlainWord, 0}}, "s", -1, {}, kAbbrev, 0},
        {{}, "n. 5", 3, {"n\xFAmero"}, kAbbrev, 2},
        {{}, "N. 5", 3, {"n\xFAmero"}, kAbbrev, 2},
        {{}, "n. abc", -1, {}, kAbbrev, 0},
        {{}, "R. das Flores", 3, {"Rua"}, kAbbrev, 2},
        {{}, "R. das Rosas", -1, {}, kAbbrev, 0},
        {{}, "A/C pro Lima", 3, {"Aos", "cuidados"}, kAbbrev, 3},
        {{}, "A/C sem Lima", -1, {}, kAbbrev, 0},
        {{}, "A/C", -1, {}, kAbbrev, 0},
    };
    for (const ReadCase& c : cases) Check(c);
}

TEST_F(AbbreviationReaderTest, UnitWordsAreWrittenOnlyWhereARuleHolds) {
    Before({{"cinco", kTokenClassCardinal, 1}});
    char output[kWorkTextSize] = "";
    EXPECT_EQ(NormUnitAfterNumber(output, "h", "", tpp.get()), 1);
    // The word is written with a blank after it, so that another word can follow directly in the
    // same buffer.
    EXPECT_STREQ(output, "horas ");
    EXPECT_EQ(NormUnitAfterNumber(output, "H", "", tpp.get()), 0);
    EXPECT_EQ(NormUnitAfterNumber(output, "km", "", tpp.get()), 0);
    // Neither the capital "H" nor "km" has a rule here, and a refused call must leave what was
    // already written untouched.
    EXPECT_STREQ(output, "horas ");
    // This leaves room for three characters and the terminator, while "horas " needs six. The call
    // must then return 0 and write nothing, not a cut word.
    std::string full(kWorkTextSize - 4, 'x');
    std::strcpy(output, full.c_str());
    EXPECT_EQ(NormUnitAfterNumber(output, "h", "", tpp.get()), 0);
    EXPECT_EQ(std::string(output), full);
}

TEST_F(AbbreviationReaderTest, TableSearchShortensTheLengthsByTheDotsLeftOut) {
    struct Case {
        const char* key;
        // Both lengths go in as the bytes of word 1 and word 2 in the text and come back without
        // the dots the key did not need. The second is 0 when the key is a single word.
        int32_t first;
        int32_t second;
        // The text directly behind the key, with its blank. The weekday rule looks for that blank
        // first, so " de" lets "dom." through and "de" does not.
        const char* following;
        int found;
        const char* output;
        int32_t firstAfter;
        int32_t secondAfter;
    };
    // Only dots beyond the matched key are subtracted, and from the word that holds them. "etc..."
    // matches as "etc." and goes from 6 to 4; "v. exa.." goes from 2 and 5 to 2 and 4; "Dez.."
    // matches as "Dez" and goes from 5 to 3. When nothing is found both lengths stay as they were.
    const Case cases[] = {
        {"etc.", 4, 0, "", 1, "etc\xE9tera ", 4, 0},
        {"etc...", 6, 0, "", 1, "etc\xE9tera ", 4, 0},
        {"v. exa..", 2, 5, "", 1, "Vossa Excel\xEAncia ", 2, 4},
        // Found without its dots: every final dot is left out.
        {"Dez..", 5, 0, "", 1, "Dezembro ", 3, 0},
        {"AL.", 3, 0, "", 1, "alagoas ", 2, 0},
        {"dom.", 4, 0, " de", 1, "domingo ", 4, 0},
        {"dom.", 4, 0, "de", -1, "", 4, 0},
        {"dom.", 4, 0, " De", -1, "", 4, 0},
        {"xyz.", 4, 0, "", -1, "", 4, 0},
        {"", 0, 0, "", -1, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ClearTppTokenList(tpp.get());
        char output[kWorkTextSize] = "";
        int32_t first = c.first;
        int32_t second = c.second;
        EXPECT_EQ(SearchAbbreviationTables(tpp.get(), output, c.key, &first, &second, c.following), c.found);
        EXPECT_STREQ(output, c.output);
        EXPECT_EQ(first, c.firstAfter);
        EXPECT_EQ(second, c.secondAfter);
    }
}

TEST_F(AbbreviationReaderTest, CapitalsRetriedInLowerCaseOnlyAtTheSentenceStart) {
    char output[kWorkTextSize] = "";
    int32_t first = 3;
    int32_t second = 0;
    // No token has been added yet, so this is the start of a sentence and the lower-case key "jul"
    // answers, giving a small j. With a token in the list, the same call below gets the capital
    // text of the caseless table.
    EXPECT_EQ(SearchAbbreviationTables(tpp.get(), output, "Jul", &first, &second, ""), 1);
    EXPECT_STREQ(output, "julho ");
    Before({{"casa", kTokenClassPlainWord, 0}});
    // The search appends to the output, so it must be emptied before each call or the earlier word
    // would still stand in front.
    output[0] = '\0';
    EXPECT_EQ(SearchAbbreviationTables(tpp.get(), output, "Jul", &first, &second, ""), 1);
    EXPECT_STREQ(output, "Julho ");
    output[0] = '\0';
    // Inside a sentence the capital is not retried in lower case, so this key finds nothing.
    EXPECT_EQ(SearchAbbreviationTables(tpp.get(), output, "Esq", &first, &second, ""), -1);
}

TEST_F(AbbreviationReaderTest, AFullOutputOrTokenListStops) {
    char output[kWorkTextSize];
    // Four characters and the terminator still fit, but "etc\xE9tera " needs nine. The result 0
    // means found but not written, which differs from the -1 of a key no table has.
    const std::string full(kWorkTextSize - 5, 'x');
    std::strcpy(output, full.c_str());
    int32_t first = 4;
    int32_t second = 0;
    EXPECT_EQ(SearchAbbreviationTables(tpp.get(), output, "etc.", &first, &second, ""), 0);
    EXPECT_EQ(std::string(output), full);

    ClearTppTokenList(tpp.get());
    for (int i = 0; i < kTppTokenCapacity; ++i) ASSERT_EQ(AppendToken(tpp.get(), "casa", 0, 4, 10), kAppendOk);
    // Each text takes another way through the reader: before a number, the plain tables, a title,
    // initials and a weekday. All of them must report 0 on a full list and leave the count alone.
    for (const char* text : {"art. 5", "etc.", "Dr. Silva", "U.S.A.", "ter. de"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ReadAbbreviation(tpp.get(), &span, text, 5), 0);
        EXPECT_EQ(tpp->tokenCount, kTppTokenCapacity);
    }
    // Nothing to read is still no abbreviation.
    EXPECT_EQ(ReadAbbreviation(tpp.get(), &span, "casa", 5), -1);
}

// ---------------------------------------------------------------------------
// Inside the recogniser chain.

class AbbreviationChainTest : public AbbreviationReaderTest {
protected:
    // The tokens of every sentence of the text, one string per sentence.
    std::vector<std::string> Sentences(const std::string& text) {
        std::vector<std::string> out;
        size_t start = 0;
        // Two guards keep a faulty chain from looping for ever: the limit of 50 calls, and the
        // stop below when a call consumes nothing.
        for (int calls = 0; calls < 50 && start < text.size(); ++calls) {
            ProcessTppText(text.c_str() + start, tpp.get(), 0, static_cast<int>(start));
            if (tpp->consumedLength <= 0) break;
            const std::string sentence = qxtest::Words(*tpp);
            // A stretch that gives no words is left out of the result, but its length is still
            // added to start, so the next call goes on behind it.
            if (!sentence.empty()) out.push_back(sentence);
            start += static_cast<size_t>(tpp->consumedLength);
        }
        return out;
    }
};

TEST_F(AbbreviationChainTest, SentenceEndsAfterAbbreviations) {
    struct Case {
        const char* text;
        std::vector<std::string> sentences;
    };
    // The dots are what is tested here. Those of "Dr. J. K." and of a single "etc." must not end
    // the sentence, while the second dot of "etc.." must, which gives two strings. Position
    // matters as well: "Sr." after a name becomes "senior", where before a name the reader gives
    // "senhor".
    const Case cases[] = {
        {"Dr. J. K. Silva chegou.", {"Doutor J. K Silva chegou"}},
        {"Veio o Dr. Silva.", {"Veio o Doutor Silva"}},
        {"Frutas etc.. Depois casa.", {"Frutas etc\xE9tera", "Depois casa"}},
        {"Frutas etc. depois casa.", {"Frutas etc\xE9tera depois casa"}},
        {"Banco Central BC.", {"Banco Central BC"}},
        {"Silva Sr. chegou.", {"Silva senior chegou"}},
        {"Andou 5 m e 1 m.", {"Andou cinco metros e um metro"}},
        // A unit after a number is the measure reader's: the hours are feminine.
        {"Durou 1 h e 2 h hoje.", {"Durou uma hora e duas horas hoje"}},
        {"Veja o art. 5 hoje.", {"Veja o artigo cinco hoje"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Sentences(c.text), c.sentences);
    }
}

}  // namespace
