// Replays the inputs the fuzzers once failed on (tests/fuzz/regressions/<target>/)
// and the seed-like edge inputs kept there, through the same harnesses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_harness.h"

namespace {

TEST(FuzzRegressions, EveryKeptInputPasses) {
    const std::filesystem::path root = std::filesystem::path(QX_SOURCE_DIR) / "tests/fuzz/regressions";
    for (const qxfuzz::Target& target : qxfuzz::Targets()) {
        const std::filesystem::path dir = root / target.name;
        if (!std::filesystem::exists(dir)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_TRUE(target.run(bytes.data(), bytes.size()));
        }
    }
}

TEST(FuzzRegressions, HarnessesAcceptEmptyAndTinyInputs) {
    const uint8_t tiny[] = {0, 0xFF, '"', ','};
    for (const qxfuzz::Target& target : qxfuzz::Targets()) {
        SCOPED_TRACE(target.name);
        EXPECT_TRUE(target.run(tiny, 0));
        for (size_t n = 1; n <= sizeof tiny; ++n) EXPECT_TRUE(target.run(tiny, n));
    }
}

}  // namespace
