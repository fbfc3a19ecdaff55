// The phone property table: rows of the table, the relations between its columns,
// and lookups of bytes that have no row.
#include "backend/phone_properties.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "analysis/phone_inventory.h"

namespace {

const PhonePropertyColumns& T = PhonePropertyTable;

TEST(PhoneProperties, SpotCheckedRows) {
    struct Case {
        int code;
        int group, identity, cls, vowel, voiced, stressed, duration, manner;
    };
    // The columns follow the order of the struct. A1 reads as group 1, identity 2 and class 1: it
    // shares group and class with A0 but keeps its own identity.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0, -1, 0},
        {1, 1, 1, 1, 1, 1, 0, 0, 1},      // A0
        {2, 1, 2, 1, 1, 1, 1, 0, 1},      // A1
        {7, 4, 7, 7, 1, 1, 0, 0, 1},      // AX0
        {8, 5, 8, 50, 0, 1, 0, 1, 3},     // B
        {9, 6, 9, 9, 0, 0, 0, 3, 4},      // CH
        {19, 13, 19, 19, 0, 0, 0, 2, 4},  // HH
        {22, 15, 22, 22, 1, 1, 0, 0, 1},  // IH0
        {25, 17, 25, 25, 0, 1, 0, 5, 3},  // J
        {26, 18, 26, 26, 0, 1, 0, 3, 3},  // JH
        {27, 19, 27, 27, 0, 1, 0, 3, 3},  // JN
        {30, 22, 30, 30, 0, 1, 0, 5, 2},  // LY
        {33, 25, 33, 33, 0, 1, 0, 4, 2},  // NY
        {39, 28, 39, 38, 1, 1, 1, 0, 1},  // ON1
        {41, 30, 41, 41, 0, 1, 0, 5, 2},  // R
        {49, 36, 49, 48, 1, 1, 1, 0, 1},  // UN1
        {50, 37, 50, 8, 0, 1, 0, 2, 3},   // V
        {52, 39, 52, 52, 0, 1, 0, 5, 2},  // WN
        {54, 41, 54, 54, 0, 1, 0, 2, 3},  // ZH
        {55, 42, 55, 55, 0, 0, 0, 2, 4},  // TH
        {56, 0, 0, 0, 0, 0, 0, -1, 0},
        {60, 0, 0, 0, 0, 0, 0, -1, 0},
        {69, 0, 0, 0, 0, 0, 0, -1, 0},
        {70, 70, 0, 70, 0, 0, 0, -1, 0},  // 'F'
        {71, 71, 0, 70, 0, 0, 0, -1, 0},  // 'G'
        {72, 72, 0, 0, 0, 0, 0, -1, 0},   // 'H'
        {73, 73, 0, 70, 0, 0, 0, -1, 0},  // 'I'
        {74, 74, 0, 70, 0, 0, 0, -1, 0},  // 'J'
        {75, 75, 0, 70, 0, 0, 0, -1, 0},  // 'K'
        {76, 76, 0, 70, 0, 0, 0, 0, 0},   // 'L'
        {77, 0, 0, 0, 0, 0, 0, 0, 0},
        {79, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(T.group[c.code], c.group);
        EXPECT_EQ(T.identity[c.code], c.identity);
        EXPECT_EQ(T.leftClass[c.code], c.cls);
        EXPECT_EQ(T.vowel[c.code], c.vowel);
        EXPECT_EQ(T.voiced[c.code], c.voiced);
        EXPECT_EQ(T.stressed[c.code], c.stressed);
        EXPECT_EQ(T.durationClass[c.code], c.duration);
        EXPECT_EQ(T.manner[c.code], c.manner);
        // The row lookup must return the same values as the columns. One of its four class fields
        // is enough here, because the next test holds the four class columns equal.
        const PhonePropertyRow row = PhoneProperties(c.code);
        EXPECT_EQ(row.group, c.group);
        EXPECT_EQ(row.identity, c.identity);
        EXPECT_EQ(row.rightHalfClass, c.cls);
        EXPECT_EQ(row.durationClass, c.duration);
        EXPECT_EQ(row.manner, c.manner);
    }
}

TEST(PhoneProperties, FourClassColumnsAgree) {
    for (int code = 0; code < kPhonePropertyCodes; ++code) {
        SCOPED_TRACE(code);
        // Each of the other three columns is compared with leftClass, which makes all four equal.
        // A class changed in one column has to be changed in all of them.
        EXPECT_EQ(T.rightClass[code], T.leftClass[code]);
        EXPECT_EQ(T.leftHalfClass[code], T.leftClass[code]);
        EXPECT_EQ(T.rightHalfClass[code], T.leftClass[code]);
    }
}

// A stressed vowel's class is the code of the same vowel unstressed; every other
// phone is its own class, except B and V, which exchange codes.
TEST(PhoneProperties, ClassOfEveryPhone) {
    for (int code = 1; code <= kPhoneCount; ++code) {
        const std::string name = PhoneName(code);
        SCOPED_TRACE(name);
        const int cls = T.leftClass[code];
        if (T.stressed[code]) {
            std::string unstressed = name;
            // Replacing the last character turns "A1" into "A0", whose code 1 must be the class of
            // code 2. This works because a stressed name ends in its stress digit.
            unstressed.back() = '0';
            EXPECT_EQ(cls, PhoneCodeFromName(unstressed.c_str()));
            EXPECT_EQ(T.group[cls], T.group[code]);
            // The class of a stressed vowel is itself unstressed, so taking the class a second
            // time changes nothing. B and V differ: 8 gives 50, and 50 gives 8 again.
            EXPECT_EQ(T.stressed[cls], 0);
        } else if (code == kPhoneB) {
            EXPECT_EQ(cls, kPhoneV);
        } else if (code == kPhoneV) {
            EXPECT_EQ(cls, kPhoneB);
        } else {
            EXPECT_EQ(cls, code);
        }
        // Identity stays the phone's own code even where the class is another phone's, so it still
        // tells A0 from A1 and B from V.
        EXPECT_EQ(T.identity[code], code);
    }
}

TEST(PhoneProperties, VowelAndStressColumnsMatchThePhoneNames) {
    // The loop covers the whole table, so codes without a phone must also agree with the
    // predicates, which are false for them.
    for (int code = 0; code < kPhonePropertyCodes; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(T.vowel[code] != 0, IsVowelPhone(code));
        EXPECT_EQ(T.stressed[code] != 0, IsStressedVowel(code));
        if (T.vowel[code]) {
            EXPECT_EQ(T.voiced[code], 1);
            EXPECT_EQ(T.durationClass[code], kDurationVowel);
            EXPECT_EQ(T.manner[code], kMannerVowel);
        }
    }
}

// Vowels share a group across stress and nothing else shares one: 42 groups for
// the 55 phones, numbered in code order.
TEST(PhoneProperties, GroupsFollowTheVowelBase) {
    int expected = 0;
    // Row 0 is no vowel, so the first phone cannot join it and opens group 1.
    int previous = 0;
    for (int code = 1; code <= kPhoneCount; ++code) {
        SCOPED_TRACE(code);
        // A phone stays in the current group only as a stressed vowel straight after an unstressed
        // one. A0 opens group 1 and A1 stays in it; AX0, code 7, opens group 4 and B opens group
        // 5.
        const bool sameVowel = T.stressed[code] && T.vowel[previous] && !T.stressed[previous];
        if (!sameVowel) ++expected;
        EXPECT_EQ(T.group[code], expected);
        previous = code;
    }
    // Thirteen of the 55 phones are stressed vowels, and each shares the group of the phone before
    // it, which leaves 42.
    EXPECT_EQ(expected, 42);
}

TEST(PhoneProperties, ConsonantMannerAgreesWithVoicing) {
    for (int code = 1; code <= kPhoneCount; ++code) {
        if (T.vowel[code]) continue;
        SCOPED_TRACE(PhoneName(code));
        // Together with the else branch this works in both directions: a consonant is voiceless
        // exactly when its manner is kMannerVoicelessObstruent.
        if (T.manner[code] == kMannerVoicelessObstruent) EXPECT_EQ(T.voiced[code], 0);
        else EXPECT_EQ(T.voiced[code], 1);
        if (T.manner[code] == kMannerSonorant) {
            const int d = T.durationClass[code];
            // A sonorant has one of two duration classes: NY has 4 and LY has 5 in the rows
            // checked above.
            EXPECT_TRUE(d == kDurationNasal || d == kDurationApproximant);
        }
    }
}

TEST(PhoneProperties, BoundaryTypesArePausesOfTheirOwnGroup) {
    // The loop relies on the seven markers having consecutive codes from 70 to 76.
    for (int code = kMarkerF; code <= kMarkerL; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(T.group[code], code);
        EXPECT_EQ(T.identity[code], 0);
        // Six markers share class 70 while each keeps its own group, so the class merges them and
        // the group still tells them apart. H stands aside with class 0.
        EXPECT_EQ(T.leftClass[code], code == kMarkerH ? 0 : 70);
        EXPECT_EQ(T.voiced[code], 0);
        EXPECT_EQ(T.vowel[code], 0);
        EXPECT_EQ(T.manner[code], kMannerNone);
        EXPECT_EQ(T.durationClass[code], code == kMarkerL ? 0 : kDurationNone);
    }
}

TEST(PhoneProperties, CodesWithoutARow) {
    const std::set<int> withRow = {70, 71, 72, 73, 74, 75, 76};
    for (int code = 0; code < kPhonePropertyCodes; ++code) {
        if ((code >= 1 && code <= kPhoneCount) || withRow.count(code)) continue;
        SCOPED_TRACE(code);
        // The columns are joined with a bitwise or, which is 0 only if each of them is 0, so one
        // check covers seven columns.
        EXPECT_EQ(T.group[code] | T.identity[code] | T.leftClass[code] | T.vowel[code] | T.voiced[code] |
                      T.stressed[code] | T.manner[code],
                  0);
        // Markers were skipped above, so the upper range matters here for 56 to 69 only. From 77
        // on the duration class is 0 instead of kDurationNone.
        const bool none = code == 0 || (code >= 56 && code <= 75);
        EXPECT_EQ(T.durationClass[code], none ? kDurationNone : 0);
    }
}

// Stray bytes beyond the table read as "nothing" rather than past its end.
TEST(PhoneProperties, LookupOutsideTheTable) {
    // Negative values occur when a byte is read through a signed char, and 80 is the first code
    // past the last row.
    for (int code : {-1, -128, 80, 127, 200, 255, 1000}) {
        SCOPED_TRACE(code);
        const PhonePropertyRow row = PhoneProperties(code);
        EXPECT_EQ(row.group, 0);
        EXPECT_EQ(row.identity, 0);
        EXPECT_EQ(row.leftClass, 0);
        EXPECT_EQ(row.voiced, 0);
        EXPECT_EQ(row.vowel, 0);
        EXPECT_EQ(row.manner, 0);
        // The answer for "nothing" has to be kDurationNone and not 0, because 0 is the duration
        // class of the vowels.
        EXPECT_EQ(row.durationClass, kDurationNone);
    }
}

}  // namespace
