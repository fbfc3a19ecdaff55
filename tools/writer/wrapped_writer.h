// Writer of wrapped data files: a 3-byte tag, the payload with every byte shifted
// up by the key (modulo 256), one key byte, and the same tag again. The engine's
// readers recognise the wrapping by the equal first and last three bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qxdata {

constexpr size_t kWrappedOverhead = 7;  // tag, key byte, tag

// plain.size() + 7 bytes.
std::vector<uint8_t> WrapBytes(const std::vector<uint8_t>& plain, const uint8_t tag[3], uint8_t key);

}  // namespace qxdata
