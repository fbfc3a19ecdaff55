// Class keys and half-phone keys of phone contexts, and the voiceless-phone test.
#include "backend/unit_keys.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "analysis/phone_inventory.h"

namespace {

using Context = std::array<uint8_t, 7>;
using ClassKey = std::array<uint8_t, kClassKeyBytes>;
using HalfKey = std::array<uint8_t, kHalfPhoneKeyBytes>;

constexpr uint8_t F = kMarkerF;

ClassKey ClassKeyOf(const Context& c) {
    ClassKey k{};
    EXPECT_EQ(Make_Class_Key(c.data(), k.data()), 1);
    return k;
}

HalfKey HalfKeyOf(const ClassKey& k, int side) {
    HalfKey h{};
    EXPECT_EQ(Make_HalfPhone_Key(k.data(), h.data(), side), 1);
    return h;
}

// The one-word phrase M A1 R ending a statement: the three contexts, their class
// keys and both half-phone keys of each, worked out byte by byte. Position bytes:
// M left level 4 with its own left boundary (0xA0), A1 left 4 and right 5 taken
// from its neighbours (0x25), R right 5 with its own right boundary (0x45).
TEST(UnitKeys, KeysOfAOneWordPhrase) {
    struct Case {
        const char* name;
        Context context;
        ClassKey key;
        HalfKey left;
        HalfKey right;
    };
    const Case cases[] = {
        {"M",
         {F, F, kPhoneM, kPhoneA1, kPhoneR, 0xA0, 0},
         {70, kPhoneM, kPhoneA0, 0xA0, 0},
         {0, 0, 23, 0, 1, kPhoneM, 70, 40, 70, 0, 1},
         {1, 0, 23, 1, 0, kPhoneM, kPhoneA0, 1, kPhoneA0, 4, 0}},
        {"A1",
         {F, kPhoneM, kPhoneA1, kPhoneR, F, 0x25, 0},
         {kPhoneM, kPhoneA1, kPhoneR, 0x25, 0},
         {0, 0, 1, 2, 0, kPhoneA1, kPhoneM, 40, kPhoneM, 5, 2},
         {1, 0, 1, 2, 0, kPhoneA1, kPhoneR, 50, kPhoneR, 4, 2}},
        {"R expressive",
         {kPhoneM, kPhoneA1, kPhoneR, F, F, 0x45, 63},
         {kPhoneA0, kPhoneR, 70, 0x45, 63},
         {0, 63, 30, 1, 0, kPhoneR, kPhoneA0, 1, kPhoneA0, 5, 0},
         {1, 63, 30, 0, 1, kPhoneR, 70, 50, 70, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClassKey key = ClassKeyOf(c.context);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(HalfKeyOf(key, kHalfPhoneLeft), c.left);
        EXPECT_EQ(HalfKeyOf(key, kHalfPhoneRight), c.right);
    }
}

// The key reads neighbours through their classes: stressed vowels as unstressed, B
// and V exchanged, the boundary types as 70 except 'H' as 0; the phone itself by
// identity. Bytes 0 and 4 of the context play no part.
TEST(UnitKeys, ClassKeyNeighbourClasses) {
    struct Case {
        Context context;
        ClassKey key;
    };
    const Case cases[] = {
        {{kPhoneT, kPhoneB, kPhoneE1, kPhoneV, kPhoneS, 0x09, 0}, {kPhoneV, kPhoneE1, kPhoneB, 0x09, 0}},
        {{0, kPhoneO1, kPhoneV, kPhoneUN1, 0, 0x00, 0}, {kPhoneO0, kPhoneV, kPhoneUN0, 0x00, 0}},
        {{F, kMarkerH, kPhoneS, kMarkerG, F, 0x52, 0}, {0, kPhoneS, 70, 0x52, 0}},
        {{F, kMarkerK, kPhoneS, kMarkerJ, F, 0x52, 0}, {70, kPhoneS, 70, 0x52, 0}},
        {{F, kMarkerI, kPhoneS, kMarkerL, F, 0x52, 0}, {70, kPhoneS, 70, 0x52, 0}},
        {{99, kPhoneA1, kPhoneA1, kPhoneA1, 99, 0x00, 0}, {kPhoneA0, kPhoneA1, kPhoneA0, 0x00, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.context));
        EXPECT_EQ(ClassKeyOf(c.context), c.key);
    }
}

// Only the low 6 bits of the unit-class byte enter the key.
TEST(UnitKeys, ClassKeyUnitClassByte) {
    struct Case {
        uint8_t byte6;
        uint8_t key4;
    };
    const Case cases[] = {{0, 0}, {63, 63}, {64, 0}, {0x7F, 63}, {0xFF, 63}, {0x85, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.byte6));
        const Context ctx{F, F, kPhoneA1, F, F, 0x25, c.byte6};
        EXPECT_EQ(ClassKeyOf(ctx)[4], c.key4);
    }
}

// Bytes without a property row (stray context bytes) give class and identity 0.
TEST(UnitKeys, ClassKeyOfBytesWithoutARow) {
    const Context ctx{F, 200, 255, 80, F, 0x25, 0};
    EXPECT_EQ(ClassKeyOf(ctx), (ClassKey{0, 0, 0, 0x25, 0}));
}

// The own-boundary flags a and b count only with a level of 2 or more on their side.
TEST(UnitKeys, HalfPhoneBoundaryFlags) {
    struct Case {
        uint8_t position;
        int a, b;
    };
    const Case cases[] = {
        {0x00, 0, 0},
        {0x88, 0, 0},  // own left boundary, left level 1
        {0x90, 1, 0},  // own left boundary, left level 2
        {0x10, 0, 0},  // left level 2 spread from a neighbour
        {0x41, 0, 0},  // own right boundary, right level 1
        {0x42, 0, 1},  // own right boundary, right level 2
        {0x06, 0, 0},  // right level 6 spread from a neighbour
        {0xE6, 1, 1},  // both own boundaries, levels 4 and 6
        {0xC0, 0, 0},  // own bits without levels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.position));
        const ClassKey key{kPhoneT, kPhoneA1, kPhoneS, c.position, 0};
        const int left = (c.position >> 3) & 7;
        const int right = c.position & 7;
        const HalfKey l = HalfKeyOf(key, kHalfPhoneLeft);
        const HalfKey r = HalfKeyOf(key, kHalfPhoneRight);
        EXPECT_EQ(l[4], c.a);
        EXPECT_EQ(r[4], c.b);
        EXPECT_EQ(l[7], 10 * left + c.b);
        EXPECT_EQ(r[7], 10 * right + c.a);
        EXPECT_EQ(l[9], right);
        EXPECT_EQ(r[9], left);
    }
}

// The half classes are read at the key's class bytes, so a B or V neighbour (whose
// class byte is already exchanged) is exchanged once more in byte 6; manners of
// both neighbours, and the group of the phone by its identity.
TEST(UnitKeys, HalfPhoneNeighbourBytes) {
    const ClassKey key{kPhoneV, kPhoneE1, kPhoneB, 0x00, 12};
    EXPECT_EQ(HalfKeyOf(key, kHalfPhoneLeft),
              (HalfKey{0, 12, 8, 3, 0, kPhoneE1, kPhoneB, 0, kPhoneV, 0, 3}));
    EXPECT_EQ(HalfKeyOf(key, kHalfPhoneRight),
              (HalfKey{1, 12, 8, 3, 0, kPhoneE1, kPhoneV, 0, kPhoneB, 0, 3}));
    const ClassKey pauses{0, kPhoneS, 70, 0x00, 0};
    EXPECT_EQ(HalfKeyOf(pauses, kHalfPhoneLeft), (HalfKey{0, 0, 31, 0, 0, kPhoneS, 0, 0, 0, 0, 0}));
    EXPECT_EQ(HalfKeyOf(pauses, kHalfPhoneRight), (HalfKey{1, 0, 31, 0, 0, kPhoneS, 70, 0, 70, 0, 0}));
}

TEST(UnitKeys, HalfPhoneKeyRefusesOtherSides) {
    const ClassKey key{kPhoneM, kPhoneA1, kPhoneR, 0x25, 0};
    for (int side : {0, 3, -1, 255}) {
        SCOPED_TRACE(side);
        HalfKey h;
        h.fill(0xEE);
        EXPECT_EQ(Make_HalfPhone_Key(key.data(), h.data(), side), 0);
        for (uint8_t b : h) EXPECT_EQ(b, 0xEE);
    }
}

TEST(UnitKeys, VoicelessPhones) {
    const std::set<int> voiceless = {kPhoneS,  kPhoneT,  kPhoneK,  kPhoneP, kPhoneF,
                                     kPhoneSH, kPhoneCH, kPhoneHH, kPhoneTH};
    for (int code = 1; code <= kPhoneCount; ++code) {
        SCOPED_TRACE(PhoneName(code));
        const Context ctx{F, F, static_cast<uint8_t>(code), F, F, 0, 0};
        EXPECT_EQ(Is_Voiceless_Phone(ctx.data()), voiceless.count(code) ? 1 : 0);
    }
    for (int code = kMarkerF; code <= kMarkerL; ++code) {
        SCOPED_TRACE(code);
        const Context ctx{kPhoneA1, kPhoneA1, static_cast<uint8_t>(code), kPhoneA1, kPhoneA1, 0, 0};
        EXPECT_EQ(Is_Voiceless_Phone(ctx.data()), 1);
    }
    // Only byte 2 decides: voiced neighbours do not make S voiced.
    const Context s{kPhoneA1, kPhoneM, kPhoneS, kPhoneZ, kPhoneB, 0, 0};
    EXPECT_EQ(Is_Voiceless_Phone(s.data()), 1);
}

}  // namespace
