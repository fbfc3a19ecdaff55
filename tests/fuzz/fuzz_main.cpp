// libFuzzer entry point of one harness, chosen at build time by QX_FUZZ_TARGET.
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_harness.h"

namespace {

bool (*FindTarget())(const uint8_t*, size_t) {
    for (const qxfuzz::Target& t : qxfuzz::Targets())
        if (std::strcmp(t.name, QX_FUZZ_TARGET) == 0) return t.run;
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool (*run)(const uint8_t*, size_t) = FindTarget();
    if (!run(data, size)) std::abort();
    return 0;
}
