// Phone codes, names in both notations, markers, the shared name table and letter names.
#include "analysis/phone_inventory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <cstring>
#include <set>
#include <string>

#include "runtime/text.h"

namespace {

// A letter-name row as text: phone names, and "(75)" for the marker, separated by blanks.
std::string RowText(const LetterNameRow& row) {
    std::string text;
    for (int i = 0; i < row.count(); ++i) {
        if (i) text += ' ';
        PhoneCode code = row.codes()[i];
        // Only codes 1 to 55 pass IsPhone, so a marker prints as its decimal code in parentheses.
        // Codes S, E1 and 75 become "S E1 (75)", which keeps a marker visible in a failed
        // comparison.
        text += IsPhone(code) ? std::string(PhoneName(code)) : "(" + std::to_string(code) + ")";
    }
    return text;
}

TEST(PhoneInventory, NameLookupIgnoresCaseAndNeedsTheWholeName) {
    struct Case {
        const char* name;
        int code;
    };
    // Each refused entry breaks one rule: "A" lacks its stress digit, "A2" has a digit outside the
    // notation, "AX1" and "IH1" would stress a reduced vowel, "THX" runs on after a valid name,
    // and blanks are not trimmed on either side.
    const Case cases[] = {
        {"A0", kPhoneA0}, {"a1", kPhoneA1},  {"Ah0", kPhoneAH0}, {"th", kPhoneTH},  {"T", kPhoneT},
        {"TH", kPhoneTH}, {"zh", kPhoneZH},  {"JN", kPhoneJN},   {"wn", kPhoneWN},  {"EH0", kPhoneEH0},
        {"", 0},          {"XX", 0},         {"A", 0},           {"A2", 0},         {"AX1", 0},
        {"IH1", 0},       {"UH1", 0},        {"THX", 0},         {"A1 ", 0},        {" A1", 0},
        {"#", 0},         {"-", 0},          {"a\"", 0},         {"\xC1" "1", 0},  // Á1: no folding onto ASCII
    };
    // Both forms of the lookup run on every entry, so the terminated and the counted form cannot
    // drift apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PhoneCodeFromName(c.name), c.code);
        EXPECT_EQ(PhoneCodeFromName(c.name, std::strlen(c.name)), c.code);
    }
    EXPECT_EQ(PhoneCodeFromName(nullptr), 0);
    // A null pointer gives 0 even with a nonzero length, so the pointer has to be checked before
    // the count is used.
    EXPECT_EQ(PhoneCodeFromName(nullptr, 3), 0);
    // The counted form stops at its length: no terminator needed, no longer name found.
    EXPECT_EQ(PhoneCodeFromName("A1 B", 2), kPhoneA1);
    // The same text gives two phones by length alone: two characters find TH, one finds T, while
    // the whole "THX" in the table above finds nothing.
    EXPECT_EQ(PhoneCodeFromName("THX", 2), kPhoneTH);
    EXPECT_EQ(PhoneCodeFromName("THX", 1), kPhoneT);
    EXPECT_EQ(PhoneCodeFromName("A1", 0), 0);
}

TEST(PhoneInventory, EveryPhoneNameLeadsBackToItsCode) {
    for (int code = 1; code <= kPhoneCount; ++code) {
        SCOPED_TRACE(code);
        std::string name = PhoneName(code);
        // The assertion ends the test at an empty name, because the round trip below means
        // something only for a real one.
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(PhoneCodeFromName(name.c_str()), code);
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF, and plain char may be signed.
        for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(PhoneCodeFromName(name.c_str()), code);
        EXPECT_STRNE(PhoneXSampaName(code), "");
    }
}

TEST(PhoneInventory, CodesWithoutANameHaveEmptyNamesInBothNotations) {
    // The list probes the edges of the code space: 57 and 69 lie between the phones and the
    // markers, 77 follows the last marker, and -1 and 256 do not fit in an unsigned byte.
    const int codes[] = {0, kPhoneUnnamed, 57, 69, kMarkerF, kMarkerH, kMarkerI, kMarkerK, kMarkerL, 77, 255, -1, 256};
    for (int code : codes) {
        SCOPED_TRACE(code);
        EXPECT_STREQ(PhoneName(code), "");
        EXPECT_STREQ(PhoneXSampaName(code), "");
    }
}

TEST(PhoneInventory, OnlyTheNasalGlidesShareAnXSampaName) {
    struct Case {
        int a;
        int b;
        const char* xsampa;
    };
    const Case shared[] = {
        {kPhoneJN, kPhoneIN0, "i~"},
        {kPhoneWN, kPhoneUN0, "u~"},
    };
    for (const Case& c : shared) {
        SCOPED_TRACE(c.xsampa);
        EXPECT_STREQ(PhoneXSampaName(c.a), c.xsampa);
        EXPECT_STREQ(PhoneXSampaName(c.b), c.xsampa);
    }
    std::set<std::string> names;
    // The set drops repeats, so 55 phones with two shared pairs leave 53 names. One more
    // collision, or a pair that stops sharing, changes the size and fails the next check.
    for (int code = 1; code <= kPhoneCount; ++code) names.insert(PhoneXSampaName(code));
    EXPECT_EQ(names.size(), static_cast<size_t>(kPhoneCount - 2));
}

TEST(PhoneInventory, VowelsAreTheCodesOfTheStressPairsAndReducedVowels) {
    // Vowel codes 1-7, 11-16, 20-24, 34-39 and 45-49; AX0, IH0 and UH0 have no
    // stressed partner, every other unstressed vowel has it at the next code.
    struct Range {
        int first;
        int last;
    };
    const Range vowels[] = {{1, 7}, {11, 16}, {20, 24}, {34, 39}, {45, 49}};
    const int reduced[] = {kPhoneAX0, kPhoneIH0, kPhoneUH0};
    // The loop starts below 0 and ends above 255 so that both predicates are also tried with
    // values that are no byte at all.
    for (int code = -1; code <= 256; ++code) {
        SCOPED_TRACE(code);
        bool vowel = std::any_of(std::begin(vowels), std::end(vowels),
                                 [&](const Range& r) { return code >= r.first && code <= r.last; });
        EXPECT_EQ(IsVowelPhone(code), vowel);
        // Leaving here also protects the code below: code 0 and the codes past the phones have
        // empty names, and calling back() on an empty string is undefined.
        if (!vowel) {
            EXPECT_FALSE(IsStressedVowel(code));
            continue;
        }
        std::string name = PhoneName(code);
        bool stressed = name.back() == '1';
        EXPECT_EQ(IsStressedVowel(code), stressed);
        if (stressed) {
            // The stressed variant follows its unstressed one, and its X-SAMPA name
            // adds the stress mark to the unstressed one.
            std::string stem = name.substr(0, name.size() - 1);
            // For A1, code 2, the stem is "A" and code 1 must be named "A0". Code that steps
            // between stressed and unstressed by adding or subtracting one depends on this order.
            EXPECT_EQ(std::string(PhoneName(code - 1)), stem + "0");
            EXPECT_EQ(std::string(PhoneXSampaName(code)), std::string(PhoneXSampaName(code - 1)) + "\"");
        } else if (std::find(std::begin(reduced), std::end(reduced), code) != std::end(reduced)) {
            // A reduced vowel must not be followed by a stressed one, or a step to the next code
            // would give it a false partner. After AX0, code 7, comes the consonant B, code 8.
            EXPECT_FALSE(IsStressedVowel(code + 1) && IsVowelPhone(code + 1));
        } else {
            EXPECT_TRUE(IsStressedVowel(code + 1));
        }
    }
}

TEST(PhoneInventory, PhoneStringBytesAndMarkers) {
    struct Marker {
        int code;
        char letter;
        bool inWords;  // written by pronunciation between the phones of a word
    };
    const Marker markers[] = {
        {70, 'F', false}, {71, 'G', false}, {72, 'H', true}, {73, 'I', true},
        {74, 'J', false}, {75, 'K', true},  {76, 'L', true},
    };
    const int markerConstants[] = {kMarkerF, kMarkerG, kMarkerH, kMarkerI, kMarkerJ, kMarkerK, kMarkerL};
    for (size_t i = 0; i < std::size(markers); ++i) {
        SCOPED_TRACE(markers[i].letter);
        EXPECT_EQ(markerConstants[i], markers[i].code);
        // A marker's code is the character value of its letter, 70 for 'F' up to 76 for 'L', so
        // markers can be written as letters in a phone string without meeting the phone codes 1 to
        // 55.
        EXPECT_EQ(markers[i].code, markers[i].letter);
    }
    for (int code = -1; code <= 256; ++code) {
        SCOPED_TRACE(code);
        // A null pointer after the search means that the code is no marker. The last check tests
        // for this before it reads inWords.
        const Marker* marker = nullptr;
        for (const Marker& m : markers)
            if (m.code == code) marker = &m;
        EXPECT_EQ(IsPhone(code), code >= 1 && code <= 55);
        // Code 56 is the one value that a phone string may hold although it is neither a phone nor
        // a marker. Codes 57 to 69 are refused by all three predicates.
        EXPECT_EQ(IsPhoneStringByte(code), (code >= 1 && code <= 56) || marker != nullptr);
        EXPECT_EQ(IsWordPhoneMarker(code), marker != nullptr && marker->inWords);
    }
}

TEST(PhoneWordNameTable, EveryRowIsATextAndANullPointerCloses) {
    for (int row = 0; row < kPhoneWordNameRows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_NE(PhoneWordNameTable[row], nullptr);
    }
    // The closing null stands at index kPhoneWordNameRows, so the array has one element more than
    // that count, and a loop may end on either the count or the null.
    EXPECT_EQ(PhoneWordNameTable[kPhoneWordNameRows], nullptr);
}

TEST(PhoneWordNameTable, RangesTileTheTable) {
    // The ranges must be listed in table order, because each one is compared with the end of the
    // one before it.
    const PhoneWordNameRange ranges[] = {kPhoneNameRows,         kXSampaNameRows,   kCliticPronounRows,
                                         kEnglishPrefixRows,     kUnusedShortStringRows,
                                         kMorphTagNameRows,      kFunctionWordRows};
    int next = 0;
    for (const PhoneWordNameRange& r : ranges) {
        SCOPED_TRACE(r.first);
        // A gap makes first larger than next and an overlap makes it smaller, so a wrong count
        // shows up at the range that follows it.
        EXPECT_EQ(r.first, next);
        next = r.first + r.count;
    }
    EXPECT_EQ(next, kPhoneWordNameRows);
    // Both notations are indexed by code: the names of one code lie 56 rows apart.
    EXPECT_STREQ(PhoneWordNameTable[kPhoneNameRows.first + kPhoneTH], "TH");
    EXPECT_STREQ(PhoneWordNameTable[kXSampaNameRows.first + kPhoneTH], "T");
}

// Lists that are searched with a comparison must be strictly ordered by it.
TEST(PhoneWordNameTable, SortedListsAreStrictlyOrdered) {
    struct Case {
        const char* list;
        PhoneWordNameRange range;
        // The comparison is part of the case, so one list can be checked under two orders. The
        // clitic pronouns have to be sorted both without regard to case and by byte.
        int (*compare)(const char*, const char*);
    };
    const Case cases[] = {
        {"function words", kFunctionWordRows, Str_CaseCmp},
        {"clitic pronouns", kCliticPronounRows, Str_CaseCmp},
        {"clitic pronouns by byte", kCliticPronounRows, std::strcmp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // The walk starts at the second row because the check reads p[-1].
        for (const char* const* p = c.range.begin() + 1; p != c.range.end(); ++p) {
            SCOPED_TRACE(*p);
            // Strictly less also rules out duplicates: under Str_CaseCmp, two rows that differ
            // only in case compare equal and fail.
            EXPECT_LT(c.compare(p[-1], p[0]), 0);
        }
    }
}

TEST(PhoneWordNameTable, FunctionWordsAreFoundByCaseInsensitiveBinarySearch) {
    struct Case {
        const char* word;
        bool found;
    };
    const Case cases[] = {
        {"a", true},           {"A", true},        {"\xE0s", true},     // às
        {"\xC0S", true},                                                    // ÀS
        {"n\xE3o", true},      {"N\xC3O", true},   {"voc\xEA", true},   // não, NÃO, você
        {"al\xE9m", true},     {"t\xEAm", true},   {"vossos", true},
        {"casa", false},       {"nao", false},     {"", false},         {"\xE0quilo", false},  // àquilo
    };
    // The search has to use the same comparison that orders the list, since std::lower_bound needs
    // its range sorted by the predicate it is given.
    auto less = [](const char* a, const char* b) { return Str_CaseCmp(a, b) < 0; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const char* const* it = std::lower_bound(kFunctionWordRows.begin(), kFunctionWordRows.end(), c.word, less);
        // lower_bound returns the first row that is not less than the word, not necessarily a
        // match. The end has to be ruled out before the row is read, and the second comparison
        // turns away words such as "nao", whose accent is missing.
        EXPECT_EQ(it != kFunctionWordRows.end() && Str_CaseCmp(*it, c.word) == 0, c.found);
    }
}

TEST(PhoneWordNameTable, MorphTagNamesAreUniqueAfterTheEmptyIndexZero) {
    EXPECT_STREQ(*kMorphTagNameRows.begin(), "");
    std::set<std::string> names;
    for (const char* const* p = kMorphTagNameRows.begin() + 1; p != kMorphTagNameRows.end(); ++p) {
        SCOPED_TRACE(*p);
        EXPECT_STRNE(*p, "");
        // insert reports false in second when the text is already in the set. The set compares
        // contents, so two rows with equal text at different addresses count as a duplicate.
        EXPECT_TRUE(names.insert(*p).second);
    }
}

TEST(LetterNames, RowsHoldTheirCountThenPhonesThenZeros) {
    struct Case {
        const char* table;
        const LetterNameRow* rows;
        int count;
        int longest;  // codes of the longest name
    };
    const Case cases[] = {
        {"Portuguese", PtLetterNames.data(), kPtLetterNameCount, 9},
        {"English", EngLetterNames.data(), kEngLetterNameCount, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        int longest = 0;
        for (int r = 0; r < c.count; ++r) {
            SCOPED_TRACE(r);
            const LetterNameRow& row = c.rows[r];
            ASSERT_GE(row.count(), 1);
            // Both bounds are assertions because the count drives the indexing below; a bad one
            // ends the test before any code is read.
            ASSERT_LE(row.count(), 9);
            longest = std::max(longest, row.count());
            for (int i = 0; i < row.count(); ++i) {
                PhoneCode code = row.codes()[i];
                EXPECT_TRUE(IsPhone(code) || code == kMarkerK) << int(code);
            }
            // Byte 0 holds the count and the codes follow it, so the unused tail starts at 1 +
            // count. A name of three codes fills bytes 1 to 3 and leaves zeros from byte 4 on.
            for (size_t i = 1 + row.count(); i < sizeof row.bytes; ++i) EXPECT_EQ(row.bytes[i], 0);
        }
        EXPECT_EQ(longest, c.longest);
    }
}

TEST(LetterNames, TwoWordNameOfCedillaAndLongestEnglishName) {
    struct Case {
        const LetterNameRow& row;
        const char* codes;
    };
    // These rows also account for the longest lengths expected in the test above: the name of ç
    // has nine codes with its marker, and the English name of w has seven.
    const Case cases[] = {
        {PtLetterNames[PtLetterNameRow(0xE7)], "S E1 (75) S E0 ZH I1 LY AH0"},  // ç
        {EngLetterNames[EngLetterNameRow('w')], "D A1 B AX0 L J U1"},
        {PtLetterNames[PtLetterNameRow('w')], "D A1 B L J UH0"},
    };
    for (const Case& c : cases) EXPECT_EQ(RowText(c.row), c.codes);
    // The marker stands in no other name.
    auto holdsMarker = [](const LetterNameRow& row) {
        return std::find(row.codes(), row.codes() + row.count(), kMarkerK) != row.codes() + row.count();
    };
    for (int r = 0; r < kPtLetterNameCount; ++r) EXPECT_EQ(holdsMarker(PtLetterNames[r]), r == 31) << r;
    for (const LetterNameRow& row : EngLetterNames) EXPECT_FALSE(holdsMarker(row)) << RowText(row);
}

TEST(LetterNames, PortugueseNamesOfAToTSpelledWithMarkersFillAPhoneString) {
    // Spelling a-t writes the names with a K marker between letters: exactly 64 codes.
    int codes = 0;
    // The comparison adds 1 for each letter but the first. Twenty letters need 19 markers, which
    // leaves 45 codes for the names themselves.
    for (unsigned char c = 'a'; c <= 't'; ++c) codes += PtLetterNames[PtLetterNameRow(c)].count() + (c > 'a');
    EXPECT_EQ(codes, kPhoneStringMaxCodes);
    // The field is one element longer than the longest string, so 64 codes still leave one free.
    EXPECT_EQ(kPhoneStringFieldSize, kPhoneStringMaxCodes + 1);
}

TEST(LetterNames, RowOfEveryByte) {
    struct Case {
        const char* letters;
        int ptRow;
    };
    const Case shared[] = {
        {"\xE8\xEA", 4},       // è ê
        {"\xED\xEF", 8},       // í ï
        {"\xF4", 14},          // ô
        {"\xFA\xFC", 20},      // ú ü
        {"\xE0\xE1\xE2", 26},  // à á â
        {"\xE3", 27},          // ã
        {"\xE9", 28},          // é
        {"\xF3", 29},          // ó
        {"\xF5", 30},          // õ
        {"\xE7", 31},          // ç
    };
    for (int byte = 0; byte <= 255; ++byte) {
        SCOPED_TRACE(byte);
        int pt = -1;
        if (byte >= 'a' && byte <= 'z') pt = byte - 'a';
        for (const Case& c : shared)
            if (std::strchr(c.letters, byte) && byte != 0) pt = c.ptRow;
        EXPECT_EQ(PtLetterNameRow(static_cast<unsigned char>(byte)), pt);
        // English has rows for a to z alone. Accented letters give -1 here, and capitals give -1
        // in both languages, so a caller has to lower the case first.
        EXPECT_EQ(EngLetterNameRow(static_cast<unsigned char>(byte)), byte >= 'a' && byte <= 'z' ? byte - 'a' : -1);
    }
}

}  // namespace
