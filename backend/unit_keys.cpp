#include "backend/unit_keys.h"

#include "backend/phone_properties.h"

namespace {

// Context bytes come from the phone strings and the boundary types; a stray byte
// outside the table reads as a row of zeros instead of past the table's end.
PhonePropertyRow Row(uint8_t code) { return PhoneProperties(code); }

}  // namespace

int Make_Class_Key(const uint8_t* phoneContext, uint8_t* key5) {
    const uint8_t* c = phoneContext;
    key5[0] = Row(c[1]).leftClass;
    key5[1] = Row(c[2]).identity;
    key5[2] = Row(c[3]).rightClass;
    key5[3] = c[5];
    key5[4] = static_cast<uint8_t>(c[6] & 0x3f);
    return 1;
}

int Make_HalfPhone_Key(const uint8_t* key5, uint8_t* key11, int side) {
    if (side != kHalfPhoneLeft && side != kHalfPhoneRight) return 0;
    const uint8_t* k = key5;
    const int leftLevel = (k[3] >> 3) & 7;
    const int rightLevel = k[3] & 7;
    // A boundary of the phone's own side counts only from level 2 upwards.
    const uint8_t a = ((k[3] & 0x80) && leftLevel >= 2) ? 1 : 0;
    const uint8_t b = ((k[3] & 0x40) && rightLevel >= 2) ? 1 : 0;
    const PhonePropertyRow left = Row(k[0]);
    const PhonePropertyRow right = Row(k[2]);
    const bool isLeft = side == kHalfPhoneLeft;
    key11[0] = isLeft ? 0 : 1;
    key11[1] = k[4];
    key11[2] = Row(k[1]).group;
    key11[3] = isLeft ? left.manner : right.manner;
    key11[4] = isLeft ? a : b;
    key11[5] = k[1];
    key11[6] = isLeft ? left.leftHalfClass : right.rightHalfClass;
    key11[7] = static_cast<uint8_t>(isLeft ? 10 * leftLevel + b : 10 * rightLevel + a);
    key11[8] = isLeft ? k[0] : k[2];
    key11[9] = static_cast<uint8_t>(isLeft ? rightLevel : leftLevel);
    key11[10] = isLeft ? right.manner : left.manner;
    return 1;
}

int Is_Voiceless_Phone(const uint8_t* phoneContext) {
    return Row(phoneContext[2]).voiced == 0 ? 1 : 0;
}
