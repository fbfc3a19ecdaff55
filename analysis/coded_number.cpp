/*
 * Converts numbers from 0 to 16255 to and from a one- or two-byte form whose written bytes avoid 0
 * and 255.
 */
#include "analysis/coded_number.h"

int EncodeCodedNumber(int32_t value, uint8_t out[2]) {
    if (value < 0 || value > kCodedNumberMax) return 0;
    if (value == 0) {
        out[0] = kCodedZeroByte;
        return 1;
    }
    if (value < 128) {
        out[0] = static_cast<uint8_t>(value);
        return 1;
    }
    // The high part is at most 126, so this byte stays at or below 254. For example, 300 gives 130
    // and 44, read back as 2 x 128 + 44.
    out[0] = static_cast<uint8_t>(0x80 | (value >> 7));
    // A low part of 0 is written as 128, whose low seven bits are 0 as well.
    const int low = value & 0x7F;
    out[1] = static_cast<uint8_t>(low == 0 ? kCodedZeroByte : low);
    return 2;
}

int DecodeCodedNumber(const uint8_t* bytes, size_t available, int32_t* value) {
    if (available == 0) return 0;
    const uint8_t b = bytes[0];
    if (b == 0 || b == 255) return 0;
    if (b == kCodedZeroByte) {
        *value = 0;
        return 1;
    }
    if (b < 128) {
        *value = b;
        return 1;
    }
    if (available < 2) return 0;
    *value = (b & 0x7F) * 128 + (bytes[1] & 0x7F);
    return 2;
}
