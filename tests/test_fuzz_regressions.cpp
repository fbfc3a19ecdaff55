// Replays the inputs the fuzzers once failed on (tests/fuzz/regressions/<target>/),
// the edge inputs kept there and the seed corpus through the same harnesses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_harness.h"
#include "fuzz/fuzz_voice.h"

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

// The seeds are valid files whose loads run every in-range check of the harnesses;
// each harness has seeds, and each seed was built.
TEST(FuzzRegressions, EverySeedPasses) {
    const std::vector<qxfuzz::SeedFile> seeds = qxfuzz::SeedCorpus();
    for (const qxfuzz::Target& target : qxfuzz::Targets()) {
        SCOPED_TRACE(target.name);
        bool seeded = false;
        for (const qxfuzz::SeedFile& seed : seeds) {
            if (seed.target != target.name) continue;
            SCOPED_TRACE(seed.name);
            seeded = true;
            EXPECT_FALSE(seed.bytes.empty());
            EXPECT_TRUE(target.run(seed.bytes.data(), seed.bytes.size()));
        }
        EXPECT_TRUE(seeded);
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
