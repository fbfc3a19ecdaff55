/*
 * Wraps a payload between two copies of the tag in one buffer reserved at its final size; byte
 * 0xFF with key 2 becomes 0x01.
 */
#include "writer/wrapped_writer.h"

namespace qxdata {

std::vector<uint8_t> WrapBytes(const std::vector<uint8_t>& plain, const uint8_t tag[3], uint8_t key) {
    std::vector<uint8_t> out;
    out.reserve(plain.size() + kWrappedOverhead);
    out.insert(out.end(), tag, tag + 3);
    for (uint8_t b : plain) out.push_back(static_cast<uint8_t>(b + key));
    out.push_back(key);
    out.insert(out.end(), tag, tag + 3);
    return out;
}

}  // namespace qxdata
