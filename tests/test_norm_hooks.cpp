// Language hooks of the normaliser: fixed answers, agreement presets, the
// number-reading decisions, the character and word tests, the text writers and
// their bounds, and the month, weekday and day-word tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cp1252_text.h"
#include "tpp/norm_hooks.h"
#include "tpp/norm_tables.h"
#include "tpp/numbers/agreement.h"
#include "tpp/text_helpers.h"
#include "tpp/tpp_record.h"

namespace {

using qxtest::Cp1252;

// A channel record whose token list holds the given texts.
class TokenList {
public:
    // Fills the record's token array directly, raising tokenCount with each text. A text longer
    // than the token's buffer is cut but still terminated; the list itself has to fit the token
    // array.
    explicit TokenList(const std::vector<std::string>& texts) : tpp_(CreateTppStruct()) {
        for (const std::string& t : texts) {
            TppToken& token = tpp_->tokens[tpp_->tokenCount++];
            std::snprintf(token.text, sizeof token.text, "%s", t.c_str());
        }
    }
    ~TokenList() { FreeTppStruct(tpp_); }
    // The destructor frees the record, so a copy would free it a second time.
    TokenList(const TokenList&) = delete;
    TokenList& operator=(const TokenList&) = delete;
    TPP* get() const { return tpp_; }

private:
    TPP* tpp_;
};

// A work text of exactly kWorkTextSize bytes holding `length` bytes of 'x', so a
// write past the buffer is seen by the address sanitizer.
std::vector<char> FilledWorkText(size_t length) {
    // The buffer is zeroed first, so the byte after the last 'x' ends the text. That needs a
    // length below kWorkTextSize; at the full size no terminator would be left.
    std::vector<char> text(kWorkTextSize, '\0');
    std::memset(text.data(), 'x', length);
    return text;
}

// Takes plain ints in the order gender, number, noun_follows, reading, denominator and narrows
// them to the field types, so that the tables below can write a record as five numbers.
AgreementRecord Record(int gender, int number, int nounFollows, int reading, int denominator) {
    AgreementRecord r{};
    r.gender = static_cast<uint8_t>(gender);
    r.number = static_cast<uint8_t>(number);
    r.noun_follows = static_cast<int16_t>(nounFollows);
    r.reading = static_cast<uint8_t>(reading);
    r.denominator = static_cast<uint8_t>(denominator);
    return r;
}

// Compares field by field, since a memcmp would also compare any padding bytes, whose values are
// not fixed.
bool SameRecord(const AgreementRecord& a, const AgreementRecord& b) {
    return a.gender == b.gender && a.number == b.number && a.noun_follows == b.noun_follows &&
           a.reading == b.reading && a.denominator == b.denominator;
}

// What a fixed-answer hook is handed: an output with words in it, a record, a
// token list, an out flag.
struct HookArgs {
    char output[kWorkTextSize] = "dois ";
    char work[kWorkTextSize] = "10:30";
    // No field is 0 and the flag starts at 77, so a hook that clears the record or the flag is
    // noticed as well as one that sets them.
    AgreementRecord record = Record(2, 2, 1, 1, 1);
    // Borrowed from the token list of the test. Copying HookArgs copies this pointer and not the
    // tokens, so the tokens are checked separately after each call.
    TPP* tpp = nullptr;
    int flag = 77;
};

TEST(NormFixedHookTest, AnswerTheEditionValueAndChangeNothing) {
    // Hooks that return void are wrapped with the comma operator: the call runs first and the
    // lambda then yields this value. For those rows the value check cannot fail, and what counts
    // is that the arguments stay unchanged.
    constexpr int kNoValue = -99;  // the hook returns nothing
    struct Case {
        const char* hook;
        std::function<int(HookArgs&)> call;
        int value;
    };
    const Case cases[] = {
        {"NormDayNumberForm", [](HookArgs& a) { return NormDayNumberForm(a.tpp, "12", " de maio", &a.record); }, 0},
        {"NormMonthNumberForm", [](HookArgs& a) { return NormMonthNumberForm(5, &a.record); }, 0},
        {"NormYearNumberForm", [](HookArgs& a) { return NormYearNumberForm(a.tpp, "2024", "", &a.record); }, 0},
        {"NormDateConnectorHook",
         [](HookArgs& a) { return NormDateConnectorHook(a.tpp, &a.record, "12/05", a.output), kNoValue; }, kNoValue},
        {"NormDateWordHook", [](HookArgs& a) { return NormDateWordHook("de", &a.record); }, 0},
        {"NormYearSplitHook", [](HookArgs& a) { return NormYearSplitHook("1999", a.output, 1); }, 0},
        {"NormDateStartHook", [](HookArgs&) { return NormDateStartHook("em 1999", 3); }, 0},
        {"NormDateElementWordHook", [](HookArgs&) { return NormDateElementWordHook("dia"); }, 0},
        {"NormDateElementRejectHook", [](HookArgs&) { return NormDateElementRejectHook(2, "12"); }, 0},
        {"NormDateElementExtraHook",
         [](HookArgs& a) { return NormDateElementExtraHook("12h", a.work, &a.flag); }, 0},
        {"NormTimeTextHook", [](HookArgs& a) { return NormTimeTextHook("10:30", a.work), kNoValue; }, kNoValue},
        {"NormTimeWordsHook", [](HookArgs& a) { return NormTimeWordsHook(a.output, a.work); }, 1},
        {"NormTimePrefixHook", [](HookArgs& a) { return NormTimePrefixHook(a.output, a.tpp, 1); }, 1},
        {"NormTimeContextHook",
         [](HookArgs& a) { return NormTimeContextHook(a.tpp, "10", a.work, " horas", "30", &a.flag); }, -1},
        {"NormTimeStopHook", [](HookArgs& a) { return NormTimeStopHook(a.tpp, 2, "10.30"); }, 0},
        {"NormTimeNumberMode hour", [](HookArgs&) { return NormTimeNumberMode(0); }, 0},
        {"NormTimeNumberMode minute", [](HookArgs&) { return NormTimeNumberMode(1); }, 0},
        {"NormTimeNumberMode second", [](HookArgs&) { return NormTimeNumberMode(2); }, 0},
        {"NormTimeSuffixHook", [](HookArgs& a) { return NormTimeSuffixHook(a.tpp, a.output, 1), kNoValue; },
         kNoValue},
        {"NormCurrencyDecimalHook", [](HookArgs& a) { return NormCurrencyDecimalHook(nullptr, a.work, "50"); }, 1},
        {"NormCurrencyPerUnitHook", [](HookArgs&) { return NormCurrencyPerUnitHook("dez reais", "kg"); }, 0},
        {"NormCurrencyAmountHook", [](HookArgs&) { return NormCurrencyAmountHook("10,50"); }, 1},
        {"NormUnitWeekdayHook", [](HookArgs&) { return NormUnitWeekdayHook("seg"); }, 0},
        {"NormUnitResetHook", [](HookArgs&) { return NormUnitResetHook("km"); }, 0},
        {"NormUnitSuffixHook", [](HookArgs&) { return NormUnitSuffixHook('2'); }, 0},
        {"NormFractionWholeHook", [](HookArgs&) { return NormFractionWholeHook("2", " 1/2"); }, 0},
        {"NormFourDigitGroupHook", [](HookArgs& a) { return NormFourDigitGroupHook("1999", &a.record); }, 0},
        {"NormGroupReadHook", [](HookArgs& a) { return NormGroupReadHook(a.output, "123", 1, 0); }, 1},
        {"NormScaleWordHook", [](HookArgs& a) { return NormScaleWordHook(a.output, "1000", 3, 0, 4); }, 1},
        {"NormDecimalWordHook", [](HookArgs& a) { return NormDecimalWordHook(2, a.output, "25"); }, 0},
        {"NormNumberJoinHook", [](HookArgs& a) { return NormNumberJoinHook("1e", a.output, "o"), kNoValue; },
         kNoValue},
        {"NormOrdinalPrefixHook", [](HookArgs& a) { return NormOrdinalPrefixHook(a.output, a.tpp, "1", &a.record); },
         1},
        {"NormLongWordSplitHook",
         [](HookArgs&) { return NormLongWordSplitHook("anticonstitucionalissimamente-longa"); }, 0},
        {"NormLongWordHook", [](HookArgs&) { return NormLongWordHook(); }, 0},
        {"NormWordReplacementHook", [](HookArgs& a) { return NormWordReplacementHook("vc", a.output); }, 0},
        {"NormSymbolClassHook", [](HookArgs&) { return NormSymbolClassHook(15); }, 0},
        {"NormSymbolSpeakHook", [](HookArgs&) { return NormSymbolSpeakHook(); }, 0},
        {"NormSymbolNoBoundaryHook", [](HookArgs&) { return NormSymbolNoBoundaryHook(); }, 0},
        {"NormUrlWordHook", [](HookArgs&) { return NormUrlWordHook("google"); }, 0},
        {"NormInitialExtraHook", [](HookArgs&) { return NormInitialExtraHook(); }, 0},
        {"NormInitialsEndHook", [](HookArgs&) { return NormInitialsEndHook("-R."); }, 0},
        {"NormInitialsGroupHook", [](HookArgs&) { return NormInitialsGroupHook("RR."); }, 0},
        {"NormAbbrevLeadingWordHook", [](HookArgs&) { return NormAbbrevLeadingWordHook(nullptr, "av.", 3); }, 0},
        {"NormAbbrevFoundHook", [](HookArgs& a) { return NormAbbrevFoundHook(a.tpp, "Dr."), kNoValue; }, kNoValue},
        {"NormAbbrevNumberSuffixHook",
         [](HookArgs& a) { return NormAbbrevNumberSuffixHook(a.tpp, "5", "", a.output, 3); }, 0},
        {"NormRomanOneHook", [](HookArgs& a) { return NormRomanOneHook(a.tpp); }, 0},
        {"NormPhonemeInputEnabled", [](HookArgs&) { return NormPhonemeInputEnabled(); }, 1},
    };
    // One list serves all cases. It is checked at the end of each pass, so a hook that alters it
    // is reported under its own name first.
    const TokenList list({"Dr.", "Silva"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hook);
        HookArgs args;
        args.tpp = list.get();
        // The snapshot has to be taken after tpp is filled in and before the call, because the
        // hook gets args by reference. The two texts are later compared up to their terminators
        // only.
        const HookArgs before = args;
        EXPECT_EQ(c.call(args), c.value);
        EXPECT_STREQ(args.output, before.output);
        EXPECT_STREQ(args.work, before.work);
        EXPECT_TRUE(SameRecord(args.record, before.record));
        EXPECT_EQ(args.flag, before.flag);
        EXPECT_EQ(list.get()->tokenCount, 2);
        EXPECT_STREQ(list.get()->tokens[1].text, "Silva");
    }
}

TEST(NormAgreementTest, PresetsSetTheirFieldsAndKeepTheOthers) {
    // Every field starts at a value no preset writes, so a field set by mistake shows.
    const AgreementRecord start = Record(9, 9, 7, 9, 9);
    struct Case {
        const char* hook;
        int (*preset)(TPP*, const char*, const char*, AgreementRecord*);
        AgreementRecord after;
    };
    // A 9 or 7 in the last column marks a field the preset must leave alone. The telephone preset
    // writes gender, noun_follows, reading and denominator; the arithmetic one does the same
    // without the reading; the fraction one writes the reading only.
    const Case cases[] = {
        {"telephone", NormPhoneAgreement, Record(1, 9, 0, 2, 0)},
        {"arithmetic", NormDefaultAgreement, Record(1, 9, 0, 9, 0)},
        {"fraction", NormFractionAgreement, Record(9, 9, 7, 2, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hook);
        AgreementRecord r = start;
        EXPECT_EQ(c.preset(nullptr, "11 3333-4444", "", &r), kFormRowMasculine);
        EXPECT_TRUE(SameRecord(r, c.after));
        // Without a record there is nothing to set, but the form row is still returned, so callers
        // that need only the row may pass null.
        EXPECT_EQ(c.preset(nullptr, "1", "", nullptr), kFormRowMasculine);
    }
}

TEST(NormAgreementTest, FormRowAndSingularChecksReadTheRecord) {
    struct Case {
        int gender, number;
        int hyphenRow, unitCheck;
    };
    // Only gender 2 selects the feminine row; 0 and the out-of-range 3 fall back to the masculine
    // one. The unit check answers 0 for number 1 and -1 for the other numbers, whatever the
    // gender.
    const Case cases[] = {
        {0, 0, kFormRowMasculine, -1}, {1, 1, kFormRowMasculine, 0}, {2, 1, kFormRowFeminine, 0},
        {2, 2, kFormRowFeminine, -1},  {3, 3, kFormRowMasculine, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gender " << c.gender << " number " << c.number);
        const AgreementRecord r = Record(c.gender, c.number, 1, 1, 1);
        const AgreementRecord before = r;
        EXPECT_EQ(NormHyphenAgreement(nullptr, "10-12", "", &r), c.hyphenRow);
        EXPECT_EQ(NormUnitAgreementCheck(nullptr, nullptr, "km", &r), c.unitCheck);
        // Both checks are read-only: they may base their answer on the record but must not adjust
        // it for the next caller.
        EXPECT_TRUE(SameRecord(r, before));
    }
    // Without a record the answers are those of a cleared one: the masculine row, and -1 as for
    // number 0.
    EXPECT_EQ(NormHyphenAgreement(nullptr, "10-12", "", nullptr), kFormRowMasculine);
    EXPECT_EQ(NormUnitAgreementCheck(nullptr, nullptr, "km", nullptr), -1);
}

TEST(NormAgreementTest, CopiesMakeAFreshWorkingRecord) {
    const AgreementRecord source = Record(2, 2, 1, 1, 1);
    // The destination starts full of nines, so a field the copy forgets to write keeps its 9 and
    // fails the comparison.
    AgreementRecord decimal = Record(9, 9, 9, 9, 9);
    EXPECT_EQ(NormCopyAgreement(&decimal, &source), 0);
    // Gender and noun_follows come over from the source; number, reading and denominator are
    // cleared, although the source has them set.
    EXPECT_TRUE(SameRecord(decimal, Record(2, 0, 1, 0, 0)));

    AgreementRecord ordinal = Record(9, 9, 9, 9, 9);
    EXPECT_EQ(NormOrdinalAgreement(0, &source, &ordinal), 0);
    // Here only the gender and a reading of 1 remain. Unlike the copy above, noun_follows is
    // dropped too.
    EXPECT_TRUE(SameRecord(ordinal, Record(2, 0, 0, 1, 0)));

    // No source gives the cleared record; no destination is no fault.
    EXPECT_EQ(NormCopyAgreement(&decimal, nullptr), 0);
    EXPECT_TRUE(SameRecord(decimal, AgreementRecord{}));
    EXPECT_EQ(NormOrdinalAgreement(0, &source, nullptr), 0);
}

// The plural flag of a group as the cardinal writer keeps it: or-ed over the
// digits it reads (zeros are passed over), from the hundreds down to the units.
int PluralFlag(const char* group, int unitsPosition) {
    int flag = 0;
    const int n = static_cast<int>(std::strlen(group));
    // The digits run from left to right while positions count powers of ten from the right, hence
    // the n - 1 - i.
    for (int i = 0; i < n; ++i)
        if (group[i] != '0') flag = NormIsNotLoneOne(flag, unitsPosition + n - 1 - i, group[i]);
    return flag;
}

TEST(NormNumberDecisionTest, OnlyAGroupOfExactlyOneIsSingular) {
    struct Case {
        const char* group;
        int unitsPosition;
        int plural;
    };
    // "10" and "100" are plural although their only digit that counts is a 1, because that 1 does
    // not stand at the units of its group: in "100" at 3 it is at position 5.
    const Case cases[] = {
        {"1", 6, 0},   {"001", 3, 0}, {"2", 6, 1},   {"11", 3, 1},  {"21", 6, 1},
        {"101", 9, 1}, {"100", 3, 1}, {"10", 12, 1}, {"1", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(PluralFlag(c.group, c.unitsPosition), c.plural);
    }
    // A flag already set stays set, even for a lone one at a group's units.
    EXPECT_EQ(NormIsNotLoneOne(1, 3, '1'), 1);
    // Position 4 is the tens of the thousands, so a 1 there is part of ten or more and not a lone
    // one.
    EXPECT_EQ(NormIsNotLoneOne(0, 4, '1'), 1);
    EXPECT_EQ(NormIsNotLoneOne(0, 3, '7'), 1);
}

TEST(NormNumberDecisionTest, LoneOneUnspokenBeforeMilAlwaysAndLargerScalesOnlyForOrdinals) {
    const AgreementRecord cardinal = Record(1, 1, 0, kReadingCardinal, 0);
    const AgreementRecord ordinal = Record(1, 1, 0, kReadingOrdinal, 0);
    // The range goes one step below the units and up to 15, so positions without a rule, among
    // them 0 and 15, are shown to answer 0.
    for (int position = -1; position <= 15; ++position) {
        SCOPED_TRACE(position);
        // These scales count only with the ordinal reading. Note 13, the one position here that is
        // not a multiple of three.
        const bool large = position == 6 || position == 9 || position == 12 || position == 13;
        EXPECT_EQ(NormGroupFeminine(position, &cardinal), position == 3 ? 1 : 0);
        EXPECT_EQ(NormGroupFeminine(position, &ordinal), position == 3 || large ? 1 : 0);
        // A missing record is treated like the cardinal reading, so only position 3 answers 1.
        EXPECT_EQ(NormGroupFeminine(position, nullptr), position == 3 ? 1 : 0);
    }
}

TEST(NormCharTest, PunctuationClassOfEveryByte) {
    struct Group {
        int punctClass;
        std::vector<unsigned char> bytes;
    };
    // Bytes from 0x80 up are Windows-1252 punctuation, such as the curly quotes at 0x91 to 0x94
    // and the long dashes at 0x96 and 0x97. The grave accent 0x60 and the soft hyphen 0xAD are not
    // listed and so stay in class 1.
    const Group groups[] = {
        {2, {'.'}},
        {3, {'?'}},
        {4, {'!'}},
        {5, {'(', ')'}},
        {6, {':', ';'}},
        {7, {'-', 0x96, 0x97}},
        {8, {'/'}},
        {9, {'"', '\'', 0x82, 0x84, 0x8B, 0x91, 0x92, 0x93, 0x94, 0x9B, 0xAB, 0xBB}},
        {10, {'[', ']', '{', '}'}},
        {11, {'~'}},
        {12, {0x85}},
        {13, {0x95, 0xB7}},
        {14, {'|', 0xA6}},
    };
    int expected[256];
    // Class 1 is the answer for any byte without a group, including letters, digits, blanks and
    // the zero byte.
    for (int& e : expected) e = 1;
    for (const Group& g : groups)
        for (unsigned char b : g.bytes) expected[b] = g.punctClass;
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        // Where char is signed, the upper half of the range arrives as negative values, so the
        // hook must not use its argument as a table index unconverted.
        EXPECT_EQ(NormPunctClass(static_cast<char>(b)), expected[b]);
    }
}

TEST(NormCharTest, QuoteDashFoldsOnlyQuotesAndDashes) {
    // Starts as the identity, so that each byte not folded below is expected back unchanged, among
    // them the low quotes 0x82 and 0x84 and the acute accent 0xB4.
    std::string folded(256, '\0');
    for (int b = 0; b < 256; ++b) folded[b] = static_cast<char>(b);
    for (unsigned char b : {0x60, 0x91, 0x92}) folded[b] = '\'';
    for (unsigned char b : {0x93, 0x94, 0xAB, 0xBB}) folded[b] = '"';
    for (unsigned char b : {0x96, 0x97, 0xAD}) folded[b] = '-';
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(NormQuoteDash(static_cast<char>(b)), folded[b]);
    }
}

TEST(NormCharTest, DashSlashSignAndUrlSeparator) {
    struct Case {
        unsigned char byte;
        int dash, sign, urlBoundary;
    };
    // The soft hyphen 0xAD is no dash here, though NormQuoteDash turns it into '-'. It therefore
    // counts as a dash only if the text is folded before it is tested.
    const Case cases[] = {
        {'-', 1, 0, 0},  {0x96, 1, 0, 0}, {0x97, 1, 0, 0}, {0xAD, 0, 0, 0}, {'_', 0, 0, 0},
        {'*', 0, 1, 0},  {'+', 0, 1, 0},  {'=', 0, 1, 0},  {'x', 0, 0, 0},  {'/', 0, 0, 0},
        {'@', 0, 0, 7},  {'.', 0, 0, 0},  {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        const char b = static_cast<char>(c.byte);
        EXPECT_EQ(NormIsDash(b), c.dash);
        EXPECT_EQ(NormIsArithmeticSign(b), c.sign);
        EXPECT_EQ(NormUrlSeparatorBoundary(b), c.urlBoundary);
    }
    // Only the first byte is looked at: "/h" passes whatever follows the slash, and " /" fails
    // because of the blank before it.
    EXPECT_EQ(NormIsSlash("/h"), 1);
    EXPECT_EQ(NormIsSlash("/"), 1);
    EXPECT_EQ(NormIsSlash(" /"), 0);
    EXPECT_EQ(NormIsSlash(""), 0);
    EXPECT_EQ(NormIsSlash(nullptr), 0);
}

TEST(NormWordTest, BlankTextNeedsATokenBefore) {
    struct Case {
        const char* text;
        int withTokens;
    };
    // Blank means space, tab, line ends and the no-break space 0xA0. The vertical tab and the form
    // feed are not blank, though the C function isspace accepts both, so it could not replace the
    // test. Null counts as empty text.
    const Case cases[] = {
        {"", 1}, {" \t\r\n\xA0", 1}, {nullptr, 1}, {"  x", 0}, {"\v", 0}, {"\f", 0}, {".", 0},
    };
    const TokenList one({"5"});
    const TokenList none({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(none)");
        EXPECT_EQ(NormIsBlankText(one.get(), c.text), c.withTokens);
        // With no token before it, even an empty text gives 0; the same holds below for a missing
        // record.
        EXPECT_EQ(NormIsBlankText(none.get(), c.text), 0);
    }
    EXPECT_EQ(NormIsBlankText(nullptr, ""), 0);
}

TEST(NormWordTest, EndsWithNonLetterAndDeOrDi) {
    struct Case {
        std::string word;
        int nonLetterEnd, deOrDi;
    };
    // In Windows-1252 the signs × (0xD7) and ÷ (0xF7) lie among the accented letters, so a plain
    // range check would take them for letters. An empty word has no last byte and gives 0. The
    // "de" and "di" test ignores case but wants the whole word, so "de." and "dei" fail.
    const Case cases[] = {
        {"abc", 0, 0},          {"abc.", 1, 0},       {"Sr", 0, 0},     {Cp1252("ção"), 0, 0},
        {"x1", 1, 0},           {Cp1252("a÷"), 1, 0}, {Cp1252("a×"), 1, 0},
        {"", 0, 0},             {"de", 0, 1},         {"DI", 0, 1},     {"De", 0, 1},
        {"do", 0, 0},           {"d", 0, 0},          {"dei", 0, 0},    {"de.", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(NormEndsWithNonLetter(c.word.c_str()), c.nonLetterEnd);
        EXPECT_EQ(NormIsDeOrDi(nullptr, nullptr, 0, c.word.c_str()), c.deOrDi);
    }
    EXPECT_EQ(NormEndsWithNonLetter(nullptr), 0);
    EXPECT_EQ(NormIsDeOrDi(nullptr, nullptr, 0, nullptr), 0);
}

TEST(NormWordTest, TypographicApostropheSplitsAWord) {
    struct Case {
        std::string word;
        int splits;
    };
    // A mark followed by a final "s" or "t" does not split, so "it’s" stays whole while "it’sx"
    // splits. Each typographic mark is one byte after conversion, so 28 letters, the mark and "x"
    // make 30 bytes and still split, while one letter more makes 31 and gives 0.
    const Case cases[] = {
        {"d'água", 0},                 // the plain apostrophe belongs to the word
        {Cp1252("d’água"), 1},
        {Cp1252("it’s"), 0},
        {Cp1252("it’sx"), 1},
        {Cp1252("don’t"), 0},
        {Cp1252("’"), 0},              // the apostrophe alone
        {Cp1252("’s"), 0},
        {Cp1252("d‘agua"), 1},
        {"d`agua", 1},
        {Cp1252("d´agua"), 1},
        {Cp1252("agua’"), 1},
        {Cp1252("d'a’b"), 0},          // a plain apostrophe anywhere decides
        {Cp1252("a’bc`s"), 0},         // the grave accent is looked at before 0x92
        {Cp1252("a’b´s"), 1},          // and 0x92 before the acute accent
        {"", 0},
        {"casa", 0},
        {std::string(28, 'a') + Cp1252("’x"), 1},
        {std::string(29, 'a') + Cp1252("’x"), 0},  // beyond what a token holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(NormHasApostrophe(0, c.word.c_str(), "", 0), c.splits);
    }
    EXPECT_EQ(NormHasApostrophe(0, nullptr, "", 0), 0);
}

TEST(NormWordTest, TimeUnitLetters) {
    struct Case {
        const char* word;
        char letter;
    };
    // Whole words are matched without regard to case. "hrs" has a letter of its own, 'A', and is
    // not treated like "horas"; "hr" and "mins" are not known and give 0, which is a zero char and
    // not the digit '0'.
    const Case cases[] = {
        {"h", 'H'},   {"H", 'H'},   {"hora", 'H'}, {"HORAS", 'H'}, {"min", 'M'}, {"m", 'M'},
        {"Min", 'M'}, {"s", 'S'},   {"sec", 'S'},  {"SEC", 'S'},   {"hrs", 'A'}, {"HRS", 'A'},
        {"hr", 0},    {"horass", 0}, {"mins", 0},  {"", 0},        {"ho", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(NormTimeUnitLetter(c.word), c.letter);
    }
    EXPECT_EQ(NormTimeUnitLetter(nullptr), 0);
}

TEST(NormWordTest, WeekdayNamesIgnoreCase) {
    struct Case {
        std::string word;
        int weekday;
    };
    // Case folding has to cover the accented bytes, or "SÁBADO" and "TERÇA" would be missed.
    // Accents are not dropped, so "sabado" fails, and neither a plural nor the "-feira" form
    // matches.
    const Case cases[] = {
        {Cp1252("SÁBADO"), 1}, {Cp1252("Terça"), 1},  {Cp1252("TERÇA"), 1}, {"domingo", 1},
        {"Quinta", 1},         {Cp1252("terça-feira"), 0}, {"sabado", 0},   {"segundas", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(NormIsWeekdayName(c.word.c_str()), c.weekday);
    }
    EXPECT_EQ(NormIsWeekdayName(nullptr), 0);
}

TEST(NormWordTest, WeekdayBeforeOrDayWordAfter) {
    // The hook writes 1 when it writes at all, so a -5 left in place proves that the out value was
    // not touched.
    constexpr int kUntouched = -5;
    struct Case {
        const char* previous;
        const char* next;
        int flag;
        int result, out;
    };
    // The word before is tried first, and only this path sets the out value. The word after must
    // then be one of DayContextWords in any case: "DIA" and "Maio" match, "dias" does not. Either
    // word may be null.
    const Case cases[] = {
        {"segunda", "x", 0, 1, 1},        {"Domingo", nullptr, 0, 1, 1},
        {"segunda", "x", 1, 0, kUntouched},  // a set flag only looks at the word after
        {"segunda", "dia", 1, 1, kUntouched}, {nullptr, "DIA", 0, 1, kUntouched},
        {"x", "Maio", 0, 1, kUntouched},   {"x", "dias", 0, 0, kUntouched},
        {"x", nullptr, 0, 0, kUntouched},  {nullptr, nullptr, 0, 0, kUntouched},
        {"x", "", 0, 0, kUntouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.previous ? c.previous : "-") << " / " << (c.next ? c.next : "-")
                                        << " flag " << c.flag);
        int out = kUntouched;
        EXPECT_EQ(NormWeekdayOrDayWord(nullptr, c.previous, c.next, c.flag, &out), c.result);
        EXPECT_EQ(out, c.out);
    }
    // The out pointer is optional, even on the path that would write to it.
    EXPECT_EQ(NormWeekdayOrDayWord(nullptr, "sexta", "x", 0, nullptr), 1);
}

TEST(NormTableTest, MonthTableRowsAndMonthNames) {
    // The escape in "mar\xE7o" ends before the 'o' because that is no hex digit, so the byte 0xE7
    // is followed by a plain letter.
    const char* const full[12] = {"janeiro", "fevereiro", "mar\xE7o",  "abril",   "maio",     "junho",
                                  "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        // Each month takes three slots: full name, an empty slot, abbreviation. March is month 3
        // and row 6, so slots 6, 7 and 8 hold "março", "" and "mar".
        const int row = (month - 1) * 3;
        EXPECT_STREQ(NormMonthName(nullptr, month, 2, 0), full[month - 1]);
        EXPECT_STREQ(MonthNameTable[row], full[month - 1]);
        EXPECT_STREQ(MonthNameTable[row + 1], "");
        // Every abbreviation is the first three letters of its month.
        EXPECT_EQ(std::string(MonthNameTable[row + 2]), std::string(full[month - 1], 3));
    }
    // 36 is the number of table slots, so a month is shown to be checked against 12 and not
    // against the table's length. The answer outside the range is an empty string, not null.
    for (int month : {0, 13, -1, 36}) {
        SCOPED_TRACE(month);
        EXPECT_STREQ(NormMonthName(nullptr, month, 0, 0), "");
    }
    EXPECT_STREQ(DayContextWords[0], "dia");
    EXPECT_STREQ(DayContextWords[1], "maio");
}

TEST(NormWriterTest, YearPrefixAfterAMonthToken) {
    struct Case {
        std::vector<std::string> tokens;
        char kind;
        const char* written;
    };
    // Only the last token decides, as a full name or an abbreviation in any case, and the kind
    // must be a capital 'Y'. The empty token matters because the month table has empty slots,
    // which a plain comparison would match. The result is 1 even where nothing is written.
    const Case cases[] = {
        {{"5", "janeiro"}, 'Y', "de "}, {{"JAN"}, 'Y', "de "},   {{Cp1252("Março")}, 'Y', "de "},
        {{"janeiro"}, 'D', ""},         {{"janeiro"}, 'y', ""},  {{"casa"}, 'Y', ""},
        {{"janeiro", "casa"}, 'Y', ""}, {{""}, 'Y', ""},         {{}, 'Y', ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.tokens.empty() ? "(empty)" : c.tokens.back()) << " " << c.kind);
        const TokenList list(c.tokens);
        char output[kWorkTextSize] = "dois mil ";
        EXPECT_EQ(NormYearPrefix(list.get(), output, c.kind), 1);
        // The prefix goes after the text already there, so the caller's earlier words must
        // survive.
        EXPECT_EQ(std::string(output), std::string("dois mil ") + c.written);
    }
    char output[kWorkTextSize] = "";
    EXPECT_EQ(NormYearPrefix(nullptr, output, 'Y'), 1);
    EXPECT_STREQ(output, "");
}

TEST(NormWriterTest, RangeConnector) {
    struct Case {
        char previous, next;
        int result;
        const char* written;
    };
    // A hyphen on either side writes the connector once, even with hyphens on both sides. A comma
    // or colon without a hyphen gives 1 but writes nothing, so the result does not tell whether
    // the text grew; only two zero neighbours give 0.
    const Case cases[] = {
        {'-', 0, 1, " e "}, {0, '-', 1, " e "}, {':', '-', 1, " e "}, {'-', '-', 1, " e "},
        {',', 0, 1, ""},    {':', 0, 1, ""},    {0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.previous) << " " << static_cast<int>(c.next));
        char output[kWorkTextSize] = "dez ";
        EXPECT_EQ(NormRangeConnector(output, c.previous, c.next), c.result);
        EXPECT_EQ(std::string(output), std::string("dez ") + c.written);
    }
}

TEST(NormWriterTest, WritersStopAtTheWorkTextSize) {
    // "de " and " e " fill a work text of 2896 bytes to 2899; one byte more is refused.
    for (size_t length : {2896, 2897, 2898, 2899}) {
        SCOPED_TRACE(length);
        // The comparison is strict because the terminator needs a byte too: 2896 + 3 = 2899 leaves
        // the last byte of the buffer for it, while 2897 + 3 does not.
        const bool fits = length + 3 < static_cast<size_t>(kWorkTextSize);
        const TokenList list({"maio"});
        std::vector<char> text = FilledWorkText(length);
        EXPECT_EQ(NormYearPrefix(list.get(), text.data(), 'Y'), fits ? 1 : 0);
        EXPECT_EQ(std::strlen(text.data()), fits ? length + 3 : length);
        // Filled afresh, because the first writer may have lengthened the text.
        text = FilledWorkText(length);
        EXPECT_EQ(NormRangeConnector(text.data(), '-', 0), fits ? 1 : 0);
        EXPECT_EQ(std::strlen(text.data()), fits ? length + 3 : length);
    }
    // A text without a terminator inside the work text is not grown.
    std::vector<char> full(kWorkTextSize, 'x');
    const TokenList list({"maio"});
    EXPECT_EQ(NormYearPrefix(list.get(), full.data(), 'Y'), 0);
    EXPECT_EQ(NormRangeConnector(full.data(), '-', 0), 0);
    // The last byte is still 'x', so the refusal did not cut the text short by writing a
    // terminator there.
    EXPECT_EQ(full.back(), 'x');
}

TEST(NormWriterTest, InsertColonJoinsHourAndMinutes) {
    struct Case {
        const char* hour;
        int count;
        const char* text;
        int result;
        const char* hourAfter;
        int countAfter;
    };
    // The result is 1 where the "h" is stepped over. Of the text, "hx3" has its digit within two
    // bytes after the "h", while in "hxy3" it comes third and is too late. A 0 does not mean the
    // hour is unchanged: with a count of 0 and the text "30" the colon is put at index 0, the hour
    // becomes ":" and the count 1.
    const Case cases[] = {
        {"10", 2, "h30", 1, "10:", 3},
        {"10", 2, "h3", 1, "10:", 3},
        {"10", 2, "hx3", 1, "10:", 3},   // a digit within the next two bytes is enough
        {"10", 2, "hx", 0, "10", 2},
        {"10", 2, "h", 0, "10", 2},
        {"10", 2, "hxy3", 0, "10", 2},
        {"10", 2, "H30", 0, "10", 2},
        {"10", 2, "30", 0, "10", 2},     // no "h" to step over
        {"1a", 2, "h30", 0, "1a", 2},    // the hour must end in a digit
        {"", 0, "30", 0, "", 0},
        {"10", 0, "30", 0, ":", 1},      // with no digits counted nothing is stepped over
        {"10", 0, "ab", 0, "10", 0},
        {"10", -1, "h30", 0, "10", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << " " << c.count << " " << c.text);
        // The hook edits the hour in place, so each case works on its own copy in a buffer of the
        // full work text size.
        char hour[kWorkTextSize];
        std::snprintf(hour, sizeof hour, "%s", c.hour);
        int count = c.count;
        EXPECT_EQ(NormInsertColon(nullptr, hour, &count, c.text, 0), c.result);
        EXPECT_STREQ(hour, c.hourAfter);
        EXPECT_EQ(count, c.countAfter);
    }
    char hour[kWorkTextSize] = "10";
    // A missing count, hour or text is refused with 0, and the check at the end shows that the
    // hour kept its digits through these calls.
    EXPECT_EQ(NormInsertColon(nullptr, hour, nullptr, "h30", 0), 0);
    EXPECT_EQ(NormInsertColon(nullptr, nullptr, nullptr, "h30", 0), 0);
    int count = 2;
    EXPECT_EQ(NormInsertColon(nullptr, hour, &count, nullptr, 0), 0);
    EXPECT_STREQ(hour, "10");
}

TEST(NormWriterTest, InsertColonKeepsTheColonAndTerminatorInsideTheBuffer) {
    for (int length : {2897, 2898, 2899}) {
        SCOPED_TRACE(length);
        std::vector<char> hour(kWorkTextSize, '\0');
        std::memset(hour.data(), '7', static_cast<size_t>(length));
        int count = length;
        // Two bytes are needed, one for the colon and one for the terminator: 2898 digits just
        // fit, and 2899 would end one byte past the buffer.
        const bool fits = length + 2 <= kWorkTextSize;
        EXPECT_EQ(NormInsertColon(nullptr, hour.data(), &count, "h30", 0), fits ? 1 : 0);
        EXPECT_EQ(count, fits ? length + 1 : length);
        // The count and the real length must agree in both outcomes, as a caller goes on writing
        // at hour[count].
        EXPECT_EQ(std::strlen(hour.data()), static_cast<size_t>(count));
    }
}

TEST(NormWriterTest, VulgarFractions) {
    struct Case {
        unsigned char byte;
        int result;
        const char* written;
    };
    // The three fraction signs are neighbours in Windows-1252, 0xBC to 0xBE. The byte just above,
    // the inverted question mark 0xBF, guards the upper edge, and a refused byte must leave the
    // output as it was.
    const Case cases[] = {
        {0xBC, 1, "1/4"}, {0xBD, 1, "1/2"}, {0xBE, 1, "3/4"}, {0xBF, 0, "zzz"}, {0xB9, 0, "zzz"}, {'1', 0, "zzz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        // Exactly three characters and the terminator, which is the room a caller has to provide.
        // The 'z' filling shows whether the output was written.
        char out[4] = {'z', 'z', 'z', '\0'};
        EXPECT_EQ(NormVulgarFraction(static_cast<char>(c.byte), out), c.result);
        EXPECT_STREQ(out, c.written);
    }
    // The output is optional, so the hook can also be used just to ask whether a byte is a
    // fraction sign.
    EXPECT_EQ(NormVulgarFraction('\xBD', nullptr), 1);
}

}  // namespace
