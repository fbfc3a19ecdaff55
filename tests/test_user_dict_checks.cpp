// The four checks of user-dictionary fields.
#include "tpp/user_dict_checks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "qxtts.h"

namespace {

// n one-letter words separated by single blanks.
std::string Words(int n) {
    // Letters start again at 'a' after 26 words. Eleven words take only 21 bytes, so the cases
    // with too many words stay far below the length limit.
    std::string text;
    for (int i = 0; i < n; ++i) text += std::string(i ? " " : "") + static_cast<char>('a' + i % 26);
    return text;
}

// n phone names separated by single blanks.
std::string Phones(int n, const std::string& name = "A1") {
    // Short names keep the count limit apart from the length limit: 65 times "A1" with blanks
    // between is 194 bytes, below 260. Even 64 three-letter names take only 255.
    std::string text;
    for (int i = 0; i < n; ++i) text += (i ? " " : "") + name;
    return text;
}

struct TargetCase {
    std::string text;
    // 1 for a valid text, 2 for a valid text with the case-insensitive suffix, and a negative
    // number for the reason of a refusal.
    int result;
    std::string kept;  // the text after the in-place check
};

TEST(UserDictChecks, NormalTextTargets) {
    const std::string letters30(30, 'a');
    const std::string letters31(31, 'b');
    // 30 + 1 + 30 + 4 = 65 bytes in three words, each within the word limit, so one more letter
    // breaks the length rule and no other.
    const std::string bytes65 = letters30 + " " + letters30 + " abc";
    // Some texts break two rules and so fix which result wins: 66 letters in one word give -5 for
    // the length, not -6 for the word. The double blank in "a  b c" ends an empty word, which
    // makes ten letters count as eleven words. Literals are split after escapes such as "\xA0"
    // because a following "c" or "a" would be read as another hex digit.
    const TargetCase cases[] = {
        {"bom dia", 1, "bom dia"},
        {" \t bom dia\r\n", 1, "bom dia"},
        {"\xA0" "casa\xA0", 1, "casa"},  // no-break spaces are trimmed
        {"S\xE3o Paulo", 1, "S\xE3o Paulo"},  // accented letters
        {"\xD1" "and\xFA", 1, "\xD1" "and\xFA"},
        {"", -1, ""},
        {" \t\r\n\xA0", -1, ""},
        // Letters, inner hyphens and blanks only.
        {"abc1", -2, "abc1"},
        {"a-b", 1, "a-b"},
        {"guarda-chuva", 1, "guarda-chuva"},
        {"-ab", -2, "-ab"},
        {"ab-", -2, "ab-"},
        {"a--b", -2, "a--b"},
        {"a,b", -2, "a,b"},
        {"a.", -2, "a."},
        {"a\tb", -2, "a\tb"},
        {"d'agua", -2, "d'agua"},
        {"\xAA", -2, "\xAA"},  // ª is no letter
        {"a\x9D" "b", -2, "a\x9D" "b"},
        {"a\x9D\x8F", -3, "a\x9D\x8F"},
        {"a\x9D\x8D" "b", -3, "a\x9D\x8D" "b"},
        // Angle-bracket groups.
        {"<ABC>", 1, "<ABC>"},
        {"ver <TV> agora", 1, "ver <TV> agora"},
        {"x<ab>y", 1, "x<ab>y"},
        {"<a-b>", 1, "<a-b>"},
        {"<ab", -8, "<ab"},
        {"<a b>", -4, "<a b>"},
        {"<>", -2, "<>"},
        {"< a>", -2, "< a>"},
        {"<a<b>>", -2, "<a<b>>"},
        {"a>", -2, "a>"},
        {"<ab>-cd", -2, "<ab>-cd"},
        // Word count: every blank ends a word.
        {Words(10), 1, Words(10)},
        {Words(11), -7, Words(11)},
        {"a  b c d e f g h i j", -7, "a  b c d e f g h i j"},
        {Words(10) + " [CI]", 2, Words(10) + " "},
        {Words(11) + "[CI]", -7, Words(11)},
        // Word length: at most 30 letters and inner hyphens, brackets not counted.
        {letters30, 1, letters30},
        {"<" + letters30 + ">", 1, "<" + letters30 + ">"},
        {std::string(15, 'a') + "-" + std::string(14, 'a'), 1, std::string(15, 'a') + "-" + std::string(14, 'a')},
        {std::string(15, 'a') + "-" + std::string(15, 'a'), -6, std::string(15, 'a') + "-" + std::string(15, 'a')},
        {letters31, -6, letters31},
        {letters31 + " a", -6, letters31 + " a"},
        {"a " + letters31 + " a", -6, "a " + letters31 + " a"},
        {"a " + letters31, -6, "a " + letters31},
        {letters31 + "[CI]", -6, letters31},
        // Text length: at most 65 bytes before the suffix.
        {bytes65, 1, bytes65},
        {bytes65 + "[CI]", 2, bytes65},
        {bytes65 + "d", -5, bytes65 + "d"},
        {std::string(66, 'c'), -5, std::string(66, 'c')},
        // The case-insensitive suffix closes the text.
        {"bom dia[CI]", 2, "bom dia"},
        {"bom dia [ci]", 2, "bom dia "},
        {"  bom dia[Ci]  ", 2, "bom dia"},
        {"<ab>[CI]", 2, "<ab>"},
        {"<ab[CI]", -2, "<ab[CI]"},
        {"bom dia[CX]", -12, "bom dia[CX]"},
        {"bom[CI] dia", -12, "bom[CI] dia"},
        {"bom dia[CI]x", -12, "bom dia[CI]x"},
        {"bom dia[CI][CI]", -12, "bom dia[CI][CI]"},
        {"bom dia[", -12, "bom dia["},
        // A bracketed target is only the skip entry, and is kept whole.
        {"[SKIP]", 1, "[SKIP]"},
        {" [skip] ", 1, "[skip]"},
        {"[SKIP][CI]", 2, "[SKIP][CI]"},
        {"[Skip][cI]", 2, "[Skip][cI]"},
        {"[SKIP] [CI]", -11, "[SKIP] [CI]"},
        {"[SKIP]x", -11, "[SKIP]x"},
        {"[CI]", -11, "[CI]"},
        {"[", -11, "["},
    };
    // Each text goes through the plain check, the exported one and the in-place one, and the three
    // must agree on the result.
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CheckUserDictTargetNorm(c.text.c_str()), c.result);
        EXPECT_EQ(QX_CheckUserDict_TargetNorm_XLU(c.text.c_str()), c.result);
        // The in-place check writes into its argument, so it gets a copy and the table stays
        // intact.
        std::string copy = c.text;
        EXPECT_EQ(CheckUserDictTargetNormInPlace(copy.data()), c.result);
        // Going through c_str() stops at the terminator that the check has written; the copy
        // itself still has its old size. The kept text is compared for refused texts too: a word
        // limit failure with "[CI]" has already lost the suffix, while a result of -12 leaves it
        // standing.
        EXPECT_EQ(std::string(copy.c_str()), c.kept);
    }
    // A null text gives the same result as an empty or blank one.
    EXPECT_EQ(CheckUserDictTargetNorm(nullptr), -1);
    EXPECT_EQ(CheckUserDictTargetNormInPlace(nullptr), -1);
}

TEST(UserDictChecks, PhoneTargets) {
    // 259 bytes: the longest phone text before the suffix.
    const std::string bytes259 = "A1" + std::string(256, ' ') + "B";
    // The 259 bytes are 2 for "A1", 256 blanks and 1 for "B". Blanks between names count towards
    // the length but not towards the 64 names. Unlike the normal text check, this one leaves the
    // suffix in place when it refuses: 65 names with "[CI]" keep it. On success the suffix goes
    // but the blank before it stays, so "A1 [CI]" becomes "A1 ".
    const TargetCase cases[] = {
        {"k a1 z a0", 1, "k a1 z a0"},
        {"K A1 Z A0", 1, "K A1 Z A0"},
        {"  S EH1 N HH O1 R\t", 1, "S EH1 N HH O1 R"},
        {"\xA0" "A1\xA0", 1, "A1"},
        {"A1\tB", 1, "A1\tB"},
        {"A1 \t  B", 1, "A1 \t  B"},
        {"EH0 oh0", 1, "EH0 oh0"},
        {"TH", 1, "TH"},
        {"A1 # B - K", 1, "A1 # B - K"},
        {"#", 1, "#"},
        {"", -1, ""},
        {" \t ", -1, ""},
        // Names outside the phone table, wherever they stand.
        {"A1 XX", -2, "A1 XX"},
        {"XX A1", -2, "XX A1"},
        {"A1 XX B", -2, "A1 XX B"},
        {"A1B", -2, "A1B"},
        {"A2", -2, "A2"},
        {"AX1", -2, "AX1"},
        {"##", -2, "##"},
        {"--", -2, "--"},
        {"A1,B", -2, "A1,B"},
        {"A1\nB", -2, "A1\nB"},
        {"A1 B\x9D\x8F", -2, "A1 B\x9D\x8F"},
        // Name count: at most 64, marks included.
        {Phones(64), 1, Phones(64)},
        {Phones(65), -9, Phones(65)},
        {Phones(64, "#"), 1, Phones(64, "#")},
        {Phones(65, "-"), -9, Phones(65, "-")},
        {Phones(65) + "[CI]", -9, Phones(65) + "[CI]"},
        {Phones(64) + " [CI]", 2, Phones(64) + " "},
        // Length: fewer than 260 bytes before the suffix.
        {bytes259, 1, bytes259},
        {bytes259 + "[CI]", 2, bytes259},
        {bytes259 + "B", -5, bytes259 + "B"},
        {"A1" + std::string(257, ' ') + "B", -5, "A1" + std::string(257, ' ') + "B"},
        {Phones(64, "AH0") + " [CI]", 2, Phones(64, "AH0") + " "},
        // Names are read in order: a fault before the 260th byte comes first.
        {"XX" + std::string(300, ' ') + "B", -2, "XX" + std::string(300, ' ') + "B"},
        {"A1" + std::string(300, ' ') + "XX", -5, "A1" + std::string(300, ' ') + "XX"},
        // The case-insensitive suffix.
        {"A1 [CI]", 2, "A1 "},
        {"A1[CI]", 2, "A1"},
        {"a1 z [ci]", 2, "a1 z "},
        {"A1 [CX]", -12, "A1 [CX]"},
        {"A1 [CI] B", -12, "A1 [CI] B"},
        {"A1 [CI]B", -12, "A1 [CI]B"},
        {"A1[", -12, "A1["},
        {"XX[CI]", -2, "XX[CI]"},
        {"[CI]", -2, "[CI]"},
        {"  [CI]", -2, "[CI]"},
    };
    for (const TargetCase& c : cases) {
        // The trace is cut at 80 bytes, as some texts run to over 300.
        SCOPED_TRACE(c.text.substr(0, 80));
        EXPECT_EQ(CheckUserDictTargetPhon(c.text.c_str()), c.result);
        EXPECT_EQ(QX_CheckUserDict_TargetPhon_XLU(c.text.c_str()), c.result);
        std::string copy = c.text;
        EXPECT_EQ(CheckUserDictTargetPhonInPlace(copy.data()), c.result);
        EXPECT_EQ(std::string(copy.c_str()), c.kept);
    }
    EXPECT_EQ(CheckUserDictTargetPhon(nullptr), -1);
    EXPECT_EQ(CheckUserDictTargetPhonInPlace(nullptr), -1);
}

// The result is the length of the trimmed text, or a negative number with an empty output.
TEST(UserDictChecks, SourceTexts) {
    struct Case {
        std::string text;
        int result;
        std::string out;
    };
    const std::string b49(49, 'b');
    // Two limits meet here. The trimmed source may have 49 bytes, and the text from its first
    // non-blank byte on may have 50, trailing blanks included. So "abc" with 47 blanks gives 3,
    // but with 48 blanks it is 51 bytes long and gives -5. A lone 0x9D is accepted here, though
    // the normal text check refuses it with -2.
    const Case cases[] = {
        {"  casa  ", 4, "casa"},
        {"\t\r\nSr \n", 2, "Sr"},
        {"S\xE3o Paulo", 9, "S\xE3o Paulo"},
        {"\xA0" "casa\xA0", 6, "\xA0" "casa\xA0"},  // a no-break space stays
        {"\vcasa", 5, "\vcasa"},
        {"", -1, ""},
        {" \t\r\n", -1, ""},
        {b49, 49, b49},
        {"  " + b49 + " ", 49, b49},
        {b49 + "b", -5, ""},
        {b49 + "  ", -5, ""},  // 51 bytes from the first non-blank one
        {"abc" + std::string(47, ' '), 3, "abc"},
        {"abc" + std::string(48, ' '), -5, ""},
        {std::string(200, 'x'), -5, ""},
        {"a\x9D\x8F", -3, ""},
        {"a\x9D\x8D" "b", -3, ""},
        {"a\x9D" "b", 3, "a\x9D" "b"},
        {b49 + "\x9D\x8F", -3, ""},  // the pair starts within the 50 bytes
        {b49 + "b\x9D\x8F", -5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The smallest buffer the check may be given: a write past it is caught.
        std::unique_ptr<char[]> out(new char[50]);
        // The filler makes a missing terminator visible: without one, the output would run on in
        // "z".
        std::memset(out.get(), 'z', 50);
        EXPECT_EQ(CheckUserDictSourceNorm(out.get(), c.text.c_str()), c.result);
        // strnlen stops at 50, so the comparison stays inside the buffer even if no terminator was
        // written.
        EXPECT_EQ(std::string(out.get(), strnlen(out.get(), 50)), c.out);
        // The export takes no output buffer, so only its result can be compared.
        EXPECT_EQ(QX_CheckUserDict_SourceNorm_XLU(c.text.c_str()), c.result);
    }
    char out[50];
    // The filler proves that a null text still leaves an empty string in the output, not whatever
    // was there before.
    std::memset(out, 'z', sizeof out);
    EXPECT_EQ(CheckUserDictSourceNorm(out, nullptr), -1);
    EXPECT_EQ(out[0], '\0');
}

TEST(UserDictChecks, ReplacementTexts) {
    struct Case {
        std::string text;
        int result;
        std::string trimmed;
    };
    const std::string a499(499, 'a');
    // Trimming comes before the length limit: 499 letters with a blank at each end are 501 bytes
    // and still pass, while 500 letters give -5. The refused byte pair takes precedence over the
    // length, so 500 letters followed by the pair give -3. Refused texts come back trimmed as
    // well.
    const Case cases[] = {
        {"  casa  ", 1, "casa"},
        {"\xA0\t casa \r\n\xA0", 1, "casa"},
        {"\vcasa\f", 1, "\vcasa\f"},  // only blank, TAB, line feed, carriage return and 0xA0 are trimmed
        {"a, b [CI]", 1, "a, b [CI]"},  // no suffix here: ordinary text
        {"", -1, ""},
        {" \t\r\n\xA0", -1, ""},
        {"a\x9D\x8F" "b", -3, "a\x9D\x8F" "b"},
        {" a\x9D\x8D ", -3, "a\x9D\x8D"},
        {a499, 1, a499},
        {" " + a499 + " ", 1, a499},
        {a499 + "a", -5, a499 + "a"},
        {a499 + "a\x9D\x8F", -3, a499 + "a\x9D\x8F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        // This check trims its argument in place, hence the copy.
        std::string copy = c.text;
        EXPECT_EQ(CheckUserDictSubstitution(copy.data()), c.result);
        EXPECT_EQ(std::string(copy.c_str()), c.trimmed);
    }
    EXPECT_EQ(CheckUserDictSubstitution(nullptr), -1);
}

}  // namespace
