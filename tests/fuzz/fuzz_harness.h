// Fuzz harnesses: each feeds bytes through the code the engine uses on that kind
// of input and checks the invariant that matters. They return false when an
// invariant is broken; the libFuzzer entry points abort then, and the regression
// test replays committed inputs through the same functions.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qxfuzz {

// The container's directory read and rebasing, and a read of every slice.
bool FuzzContainer(const uint8_t* data, size_t size);
// Wrapped-buffer detection and the three tokenizers.
bool FuzzTokenizers(const uint8_t* data, size_t size);
// The CSV parser in both modes, IsCsv, and the MakeCsv -> parse round trip.
bool FuzzCsv(const uint8_t* data, size_t size);

struct Target {
    const char* name;
    bool (*run)(const uint8_t* data, size_t size);
};
// Every harness, by the name of its corpus and regression folders.
const std::vector<Target>& Targets();

// A scratch folder for harnesses that need files (on tmpfs when available).
const std::string& ScratchDir();

}  // namespace qxfuzz
