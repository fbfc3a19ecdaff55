// What the harnesses of the text stage share: an owner of a text-preprocessing
// record and the check that a fixed-size field of a token ends where it must.
#pragma once
#include <cstddef>
#include <cstring>

#include "tpp/tpp_record.h"

namespace qxfuzz {

struct TppDeleter {
    void operator()(TPP* tpp) const { FreeTppStruct(tpp); }
};

// The field of size bytes holds a terminator within its first most + 1 bytes.
inline bool EndsWithin(const char* field, size_t size, size_t most) {
    const void* nul = std::memchr(field, 0, size);
    return nul && static_cast<size_t>(static_cast<const char*>(nul) - field) <= most;
}

}  // namespace qxfuzz
