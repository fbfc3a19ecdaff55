// Phoneme input: X-SAMPA dialects, foreign x-ntsampa, SAPI names and IPA code
// points through their tag converters, the cutting of X-SAMPA codes into 64-code
// segments, and the blocks the converters leave in the output area.
#include "markup/phoneme/phoneme_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "markup/phoneme/phone_name_tables.h"
#include "markup/phoneme/xsampa_tables.h"
#include "phoneme_block_text.h"
#include "table_order.h"

namespace {

using qxtest::CodeNames;
using qxtest::ParsePhonemeBlocks;

constexpr size_t kTagArea = 1536;
const char* const kFailed = "FAILED";

using TagCall = std::function<int(const char* ph, const char* element, char* out, size_t size)>;

// The codes of every block of one conversion with element text "w", or kFailed
// when the conversion fails; a failure must leave the element text in the area and
// a success well-formed blocks.
std::string Convert(const TagCall& call, const std::string& ph) {
    std::vector<char> out(kTagArea, '\x55');
    const int result = call(ph.c_str(), "w", out.data(), out.size());
    if (result == -1) {
        EXPECT_STREQ(out.data(), "w");
        return kFailed;
    }
    EXPECT_EQ(result, 1);
    const auto blocks = ParsePhonemeBlocks(out.data());
    if (!blocks) {
        ADD_FAILURE() << "malformed blocks";
        return "";
    }
    std::vector<PhoneCode> codes;
    for (const auto& b : *blocks) codes.insert(codes.end(), b.codes.begin(), b.codes.end());
    return CodeNames(codes);
}

TagCall Sampa(const char* alphabet) {
    return [alphabet](const char* ph, const char* e, char* out, size_t n) {
        return ConvertSampaPhonemeTag(alphabet, ph, e, out, n);
    };
}

TagCall Foreign(const char* language) {
    return [language](const char* ph, const char* e, char* out, size_t n) {
        return ConvertForeignSampaPhonemeTag(language, ph, e, out, n);
    };
}

struct Case {
    const char* ph;
    const char* codes;
};

void RunCases(const TagCall& call, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ph);
        EXPECT_EQ(Convert(call, c.ph), c.codes);
    }
}

TEST(XsampaInput, SampaSymbolsMarksAndBoundaries) {
    RunCases(Sampa("x-sampa"), {
        {"'a", "A1"},
        {"'da", "D A1"},           // the mark waits over the consonant
        {"%a", "A0"},
        {"*a", "A0"},
        {"''a", "A0"},
        {"'d", "D"},               // a mark still pending at the end is dropped
        {"a'", kFailed},           // a primary mark must be followed by a symbol
        {"a*", "A0"},
        {"'%a", kFailed},          // a second mark while one is pending is no mark
        {"a b", "A0 # B"},
        {"a  b", "A0 # B"},
        {" a", "A0"},
        {"a ", "A0"},
        {"a|b", "A0 | B"},
        {"a |b", "A0 # | B"},
        {"dZ", "JH"},
        {"ddZ", "D JH"},
        {"tSa", "CH A0"},
        {"'I", kFailed},
        {"I", "IH0"},
        {"U", "UH0"},
        {"@", "AX0"},
        {"'@", "AX0"},
        {"'@a", "AX0 A0"},         // the reduced vowel clears the mark
        {"'e~", "EN1"},
        {"'6", "AH1"},
        {"'O", "OH1"},
        {"'u~", "UN1"},
        {"'aa", "A1 A0"},
        {"L J S Z", "LY # NY # SH # ZH"},
        {"4 x T", "R # HH # TH"},
        {"Q", kFailed},            // foreign text only
        {"r", kFailed},
        {"h", kFailed},
        {"6~", kFailed},
        {"a#b", kFailed},
        {"a\tb", kFailed},
    });
}

TEST(XsampaInput, NtSampaAndTaSampa) {
    RunCases(Sampa("x-ntsampa"), {
        {"R", "HH"},
        {"W", "L"},
        {"r", "R"},
        {"6~", "AN0"},
        {"a~", kFailed},
        {"I", "IH0"},
        {"'I", kFailed},
        {"'U", kFailed},
        {"@", kFailed},
        {"4", kFailed},
        {"'da b", "D A1 # B"},
    });
    RunCases(Sampa("X-TASAMPA"), {
        {"j~", "IN0"},
        {"'j~", "IN1"},
        {"'j~a", "IN1 A0"},
        {"w~", "UN0"},
        {"'w~", "UN1"},
        {"a#b", "A0 # B"},
        {"a$b", "A0 | B"},
        {"a##b", "A0 # B"},
        {"h4", "HH R"},
        {"a b", kFailed},
        {"I", kFailed},
        {"x", kFailed},
    });
    // Any other alphabet name reads as x-sampa.
    RunCases(Sampa("something"), {{"x", "HH"}, {"r", kFailed}});
}

TEST(XsampaInput, ForeignText) {
    RunCases(Foreign("pol"), {
        {"b'a", "B A0"},          // the rewrite takes the apostrophe with the b
        {"n'a", "NY A0"},
        {"ts'", "CH"},
        {"'a", "A1"},
    });
    RunCases(Foreign("ger"), {{"C", "SH"}, {"R", "HH"}, {"W", "L"}, {"rr", "R R"}});
    RunCases(Foreign("SWE"), {{"C", "SH"}, {"e:u", "E0 UH0"}});
    RunCases(Foreign("spa"), {{"rr", "R"}, {"R", "R"}, {"W", "W"}, {"C", "HH"}});
    RunCases(Foreign("qev"), {{"rr", "R"}});
    RunCases(Foreign("rus"), {{"I", "A0"}, {"'I", "A1"}});
    RunCases(Foreign("ces"), {{"t_S", "CH"}, {"a_u", "A0 UH0"}, {"b'a", "B A1"}});
    RunCases(Foreign("fra"), {
        {"'3_^", "AX0"},            // the reduced vowel is never raised
        {"'3_^a", "AX0 A0"},        // every vowel-table symbol clears the mark
        {"'3", "AH1 R"},
        {"'A:", "A1"},
        {"'{", "EH1"},
        {"Q", "A0"},
        {"y", "I0"},
        {"'aI", "A1 IH0"},
        {"'ia", "J A1"},
        {"'uO", "W OH1"},
        {"'@U", "AX0 U1"},
        {"'b_ja", "B A1"},
        {"'=la", "AX0 L A1"},       // a consonant-table rule keeps the mark
        {"?\\a", "A0"},
        {"ttS", "CH CH"},
        {"zz_j", "Z Z"},
        {"ts\\_h", "CH"},
        {"r_0_r", "R"},
        {"d`", "D"},
        {"r`", "HH"},
        {"r\\`", "R"},
        {"t`_h", "T"},
        {"ts`", "CH"},
        {"a-b", "A0 B"},
        {"a_1b", "A0 B"},
        {"a_6b", kFailed},
        {"a b|c", "A0 # B | JH"},
        {"I:", kFailed},
        {"M:", kFailed},
        {"J\\J\\", kFailed},
        {"ts_j", kFailed},
        {"'I", kFailed},
        {"j~", kFailed},
        {"a#b", kFailed},
        {"b'a", "B A1"},           // without the Polish rewrite the apostrophe is a mark
    });
}

std::string Repeat(const std::string& unit, int n, const std::string& between) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? between : "") + unit;
    return s;
}

std::vector<qxtest::PhonemeBlockText> Blocks(const TagCall& call, const std::string& ph, const char* element,
                                             int* result) {
    std::vector<char> out(kTagArea, '\x55');
    *result = call(ph.c_str(), element, out.data(), out.size());
    if (*result != 1) return {};
    const auto blocks = ParsePhonemeBlocks(out.data());
    EXPECT_TRUE(blocks.has_value());
    return blocks ? *blocks : std::vector<qxtest::PhonemeBlockText>{};
}

TEST(XsampaInput, SegmentsOfAtMost64Codes) {
    int result = 0;
    // 40 symbols and their 39 boundaries: 32 symbols with 32 boundaries, then 8.
    auto blocks = Blocks(Sampa("x-sampa"), Repeat("b", 40, " "), "word", &result);
    ASSERT_EQ(result, 1);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].display, "word");
    EXPECT_EQ(blocks[0].codes.size(), 64u);
    EXPECT_EQ(blocks[0].codes.back(), kMarkerK);
    EXPECT_EQ(blocks[1].display, "");
    EXPECT_EQ(CodeNames(blocks[1].codes), Repeat("B", 8, " # "));

    // 64 codes without a boundary are one block; 65 fail.
    blocks = Blocks(Sampa("x-sampa"), Repeat("b", 64, ""), "w", &result);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(blocks.size(), 1u);
    EXPECT_EQ(Convert(Sampa("x-sampa"), Repeat("b", 65, "")), kFailed);

    // A two-code rule that would write the 65th code cuts the segment as a single
    // 65th code does: 31 "b " pairs and "brr" give 62 codes, then " brr".
    blocks = Blocks(Foreign("fra"), Repeat("b", 32, " ") + "rr", "w", &result);
    ASSERT_EQ(result, 1);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].codes.size(), 62u);
    EXPECT_EQ(CodeNames(blocks[1].codes), "B R R");
    EXPECT_EQ(Convert(Foreign("fra"), Repeat("b", 63, "") + "rr"), kFailed);

    // Long text of several segments.
    blocks = Blocks(Sampa("x-sampa"), Repeat("ba", 100, " "), "w", &result);
    ASSERT_EQ(result, 1);
    size_t codes = 0;
    for (const auto& b : blocks) {
        EXPECT_LE(b.codes.size(), 64u);
        codes += b.codes.size();
    }
    EXPECT_EQ(codes, 299u);
}

TEST(XsampaInput, StringConverterReportsBytesUsed) {
    XsampaSegment segment;
    EXPECT_EQ(ConvertSampaPhonemeString(&segment, "'da", 0), 3);
    EXPECT_EQ(CodeNames(segment.codes, segment.count), "D A1");
    EXPECT_EQ(segment.codes[segment.count], 0);
    // Cut: the segment ends after its last boundary; the next starts at the blank.
    const std::string text = Repeat("b", 40, " ");
    const int used = ConvertSampaPhonemeString(&segment, text.c_str(), 0);
    EXPECT_EQ(used, 63);
    EXPECT_EQ(text[used], ' ');
    EXPECT_EQ(segment.count, 64);
    EXPECT_EQ(ConvertSampaPhonemeString(&segment, "Q", 0), 0);
    EXPECT_EQ(ConvertForeignSampaPhonemeString(&segment, "Q", "fra"), 1);
    EXPECT_EQ(ConvertSampaPhonemeString(&segment, "a", 3), 0);
}

TEST(XsampaInput, KindTwoRules) {
    PhoneCode codes[kXsampaRuleMaxCodes];
    EXPECT_EQ(XsampaPhoneToCode("@", codes, 0, PendingStress::kPrimary, nullptr), 1);
    EXPECT_EQ(codes[0], kPhoneAX0);
    EXPECT_EQ(XsampaPhoneToCode("I", codes, 0, PendingStress::kDouble, nullptr), 1);
    EXPECT_EQ(codes[0], kPhoneIH0);
    EXPECT_EQ(XsampaPhoneToCode("I", codes, 0, PendingStress::kPrimary, nullptr), -1);
    EXPECT_EQ(XsampaPhoneToCode("?\\", codes, 1, PendingStress::kNone, "fra"), 0);
    EXPECT_EQ(XsampaPhoneToCode("U@", codes, 1, PendingStress::kPrimary, "fra"), 2);
    EXPECT_EQ(CodeNames(codes, 2), "UH0 AH1");
    EXPECT_EQ(XsampaPhoneToCode("j~", codes, 1, PendingStress::kNone, nullptr), -1);
    EXPECT_EQ(XsampaPhoneToCode("I:", codes, 1, PendingStress::kNone, "fra"), -1);
    EXPECT_EQ(XsampaLangPhoneHook(1, "a", 1, nullptr), -1);
}

TEST(SapiInput, Names) {
    RunCases(ConvertSapiPhonemeTag, {
        {"S1 A", "A1"},
        {"A S1", "A0"},
        {"S2 A", "A0"},
        {"S1 D A", "D A1"},
        {"A nas", "AN0"},
        {"D nas", "D"},
        {"S1 A nas", "AN1"},
        {"A S1 nas E", "AN0 E0"},   // the nasal after a vowel clears the mark
        {"S1 B nas A", "B A1"},
        {"S2 nas", kFailed},
        {"S1 AX", kFailed},
        {"S2 IH", kFailed},
        {"AX", "AX0"},
        {"IH UH", "IH0 UH0"},
        {"S1 AEX", "AH1"},
        {"S1 T1 A", "A1"},
        {"S1 T2 A", "A0"},
        {"T1 A", kFailed},
        {"S2 T2 A", kFailed},
        {"B _& A", "B # A0"},
        {"_& A", "A0"},
        {"A _&", "A0"},
        {"A _& _s B", "A0 # B"},
        {"A _& _.", "A0 # 202"},
        {"A _.", "A0 202"},
        {"A _? _! _,", "A0 203 204 205"},
        {"A . B", "A0 | B"},
        {"A\t \r\nB", "A0 B"},
        {"DX LJ NJ X TH CH2 JH2", "R LY NY HH TH CH JH"},
        {"AO ON", "OH0 ON0"},
        {"QQ", kFailed},
        {"a", kFailed},
        {"S1", kFailed},
        {"AAAAAAAAAAA", kFailed},
    });
}

TEST(SapiInput, RoomAndPosition) {
    PhoneCode out[8] = {kPhoneB, kPhoneB, 0};
    int position = 2;
    EXPECT_EQ(ConvertSapiPhonemeString(out, "A D", 2, &position), 1);
    EXPECT_EQ(position, 4);
    EXPECT_EQ(CodeNames(out, 4), "B B A0 D");
    EXPECT_EQ(out[4], 0);
    position = 0;
    EXPECT_EQ(ConvertSapiPhonemeString(out, "A D E", 2, &position), 0);
    EXPECT_EQ(position, 0);
    // Trailing word boundaries do not count against the room.
    EXPECT_EQ(ConvertSapiPhonemeString(out, "A _& S1", 1, &position), 1);
    EXPECT_EQ(position, 1);
}

TEST(IpaInput, CodePoints) {
    RunCases(ConvertIpaPhonemeTag, {
        {"712;97", "A1"},
        {"97;771", "AN0"},
        {"712;97;771", "AN1"},
        {"98;771", "B"},
        {"97;716;771", kFailed},
        {"601", "AX0"},
        {"712;601", kFailed},
        {"96;618", kFailed},
        {"650;", "UH0"},
        {"&#97;&#98;", "A0 B"},
        {"&#601;", "AX0"},
        {"97 98", kFailed},
        {"97;32;98", "A0 # B"},
        {"97;35;98", "A0 # B"},
        {"97;46;98", "A0 | B"},
        {"97;32;32;98", "A0 # B"},
        {"32;97;32", "A0"},
        {"716;97", "A0"},
        {"96;97", "A0"},
        {"712;98;97", "B A1"},
        {"712;592;596;603", "AH1 OH0 EH0"},
        {"626;638;643;654;658;676;679;952", "NY R SH LY ZH JH CH TH"},
        {"9999", kFailed},
        {"0", kFailed},
        {"97;;98", kFailed},
        {";", kFailed},
        {"99", kFailed},
        {"712", kFailed},
    });
    EXPECT_EQ(Convert(ConvertIpaPhonemeTag, Repeat("97", 64, ";")), Repeat("A0", 64, " "));
    EXPECT_EQ(Convert(ConvertIpaPhonemeTag, Repeat("97", 65, ";")), kFailed);
    PhoneCode out[4];
    EXPECT_EQ(ParseIpaCodePoints(out, "97;98;100", 2), 0);
    EXPECT_EQ(ParseIpaCodePoints(out, "97;98", 2), 1);
    EXPECT_EQ(out[2], 0);
}

TEST(PhonemeBlocks, DisplayTextAndArea) {
    struct DisplayCase {
        std::string element;
        std::string display;
    };
    const DisplayCase cases[] = {
        {"", ""},
        {"casa", "casa"},
        {std::string(29, 'a'), std::string(29, 'a')},
        {std::string(30, 'a'), "text"},
        {"a\xFF" "b", "text"},   // the code separator cannot stand in the display text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        int result = 0;
        const auto blocks = Blocks(ConvertIpaPhonemeTag, "97", c.element.c_str(), &result);
        ASSERT_EQ(result, 1);
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(blocks[0].display, c.display);
    }
    // The exact fit: header, "abc", separator, one code, closing and NUL.
    const size_t fit = std::strlen("<say-as type=phoneme>abc") + 1 + 1 + std::strlen("</say-as>") + 1;
    for (size_t size : {fit, fit - 1}) {
        std::vector<char> out(size + 8, '\x55');
        const int result = ConvertSapiPhonemeTag("A", "abc", out.data(), size);
        EXPECT_EQ(result, size == fit ? 1 : -1);
        EXPECT_EQ(out[size], '\x55');
        if (result == -1) {
            EXPECT_STREQ(out.data(), "abc");
        }
    }
    // A failed conversion cuts a long element text to the area.
    std::vector<char> small(6, '\x55');
    EXPECT_EQ(ConvertSampaPhonemeTag("x-sampa", "a", "palavra", small.data(), 5), -1);
    EXPECT_STREQ(small.data(), "pala");
    EXPECT_EQ(small[5], '\x55');
    // An element text holding the closing string cannot be written as a block.
    std::vector<char> out(kTagArea);
    EXPECT_EQ(ConvertSampaPhonemeTag("x-sampa", "a", "</say-as>", out.data(), out.size()), -1);
    EXPECT_STREQ(out.data(), "</say-as>");
    // An empty ph fails.
    EXPECT_EQ(ConvertIpaPhonemeTag(" \t", "w", out.data(), out.size()), -1);
    EXPECT_STREQ(out.data(), "w");
}

TEST(PhonemeBlocks, LaterSegmentsDoNotFitTheArea) {
    // The first block fits, the second does not: the whole element fails.
    const std::string ph = Repeat("b", 40, " ");
    const size_t firstBlock = std::strlen("<say-as type=phoneme>w") + 1 + 64 + std::strlen("</say-as>");
    std::vector<char> out(firstBlock + 20, '\x55');
    EXPECT_EQ(ConvertSampaPhonemeTag("x-sampa", ph.c_str(), "w", out.data(), firstBlock + 10), -1);
    EXPECT_STREQ(out.data(), "w");
    EXPECT_EQ(out[firstBlock + 10], '\x55');
}

TEST(PhonemeTables, OrderAndMarks) {
    for (const XsampaSymbolTable& table : XsampaSymbolTables) {
        std::vector<const char*> symbols;
        for (int i = 0; i < table.count; ++i) {
            symbols.push_back(table.rows[i].symbol);
            EXPECT_EQ(std::strlen(table.rows[i].symbol), static_cast<size_t>(table.length)) << table.rows[i].symbol;
            EXPECT_NE(table.rows[i].mask, 0);
            EXPECT_EQ(table.rows[i].kind == 1, IsPhone(table.rows[i].code)) << table.rows[i].symbol;
        }
        // Every table is searched as a sorted one, whatever its size.
        EXPECT_TRUE(std::is_sorted(symbols.begin(), symbols.end(),
                                   [](const char* a, const char* b) { return std::strcmp(a, b) < 0; }));
        if (table.count >= 50) {
            EXPECT_TRUE(qxtest::SortedForSearch(symbols.data(), table.count, 0));
        }
    }
    std::vector<const char*> names;
    for (const SapiNameRow& row : SapiPhoneNames) names.push_back(row.name);
    EXPECT_TRUE(qxtest::SortedForSearch(names.data(), kSapiNameCount, 0));
    for (int i = 1; i < kIpaSymbolCount; ++i) EXPECT_LT(IpaSymbolTable[i - 1].codePoint, IpaSymbolTable[i].codePoint);
}

TEST(PhonemeStress, RaiseAndNasalPairs) {
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        const PhoneCode raised = RaiseStressedVowel(static_cast<PhoneCode>(code));
        if (raised != code) {
            EXPECT_TRUE(IsVowelPhone(code));
            EXPECT_FALSE(IsStressedVowel(code));
            EXPECT_TRUE(IsStressedVowel(raised));
            EXPECT_EQ(raised, code + 1);
        }
        const PhoneCode nasal = NasalVowelTwin(static_cast<PhoneCode>(code));
        if (nasal != code) {
            EXPECT_EQ(IsStressedVowel(code), IsStressedVowel(nasal));
        }
    }
    for (PhoneCode never : std::vector<PhoneCode>{kPhoneAX0, kPhoneIH0, kPhoneUH0, kPhoneB, kPhoneA1, kMarkerK})
        EXPECT_EQ(RaiseStressedVowel(never), never);
    EXPECT_EQ(NasalVowelTwin(kPhoneA1), kPhoneAN1);
    EXPECT_EQ(NasalVowelTwin(kPhoneEH0), kPhoneEH0);
}

// The stress raise and the nasal twin move along these pairs and no others: the
// reduced vowels, stressed vowels, consonants and markers stay as they are.
TEST(PhonemeStress, ExactPairs) {
    struct Pair {
        PhoneCode from;
        PhoneCode to;
    };
    const Pair raised[] = {
        {kPhoneA0, kPhoneA1},   {kPhoneAH0, kPhoneAH1}, {kPhoneAN0, kPhoneAN1}, {kPhoneE0, kPhoneE1},
        {kPhoneEH0, kPhoneEH1}, {kPhoneEN0, kPhoneEN1}, {kPhoneI0, kPhoneI1},   {kPhoneIN0, kPhoneIN1},
        {kPhoneO0, kPhoneO1},   {kPhoneOH0, kPhoneOH1}, {kPhoneON0, kPhoneON1}, {kPhoneU0, kPhoneU1},
        {kPhoneUN0, kPhoneUN1},
    };
    const Pair nasal[] = {
        {kPhoneA0, kPhoneAN0}, {kPhoneA1, kPhoneAN1}, {kPhoneE0, kPhoneEN0}, {kPhoneE1, kPhoneEN1},
        {kPhoneI0, kPhoneIN0}, {kPhoneI1, kPhoneIN1}, {kPhoneO0, kPhoneON0}, {kPhoneO1, kPhoneON1},
        {kPhoneU0, kPhoneUN0}, {kPhoneU1, kPhoneUN1},
    };
    auto expected = [](const auto& pairs, int code) {
        for (const Pair& p : pairs)
            if (p.from == code) return static_cast<int>(p.to);
        return code;
    };
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(RaiseStressedVowel(static_cast<PhoneCode>(code)), expected(raised, code));
        EXPECT_EQ(NasalVowelTwin(static_cast<PhoneCode>(code)), expected(nasal, code));
    }
    // Through the converters: every raisable vowel under a primary mark, and the
    // reduced vowels of each notation that are never raised.
    RunCases(Sampa("x-sampa"), {{"'i~", "IN1"}, {"'o~", "ON1"}, {"'E", "EH1"}, {"'@", "AX0"}});
    RunCases(Foreign("fra"), {{"'3_^", "AX0"}, {"'{}", "AX0"}, {"'Y~", "IN1"}, {"'9~", "AN1"}});
    RunCases(ConvertSapiPhonemeTag, {{"S1 EN", "EN1"}, {"S1 ON", "ON1"}, {"S1 AO", "OH1"}});
    RunCases(ConvertIpaPhonemeTag, {{"712;603", "EH1"}, {"712;596", "OH1"}, {"712;105;771", "IN1"}});
}

}  // namespace
