// Writes the seed corpus of every fuzz harness, one folder per harness.
#include <cstdio>
#include <string>

#include "fuzz/fuzz_voice.h"
#include "writer/file_util.h"

// Exits with 2 on a wrong argument count, before anything is written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qxfuzz_seeds OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    for (const qxfuzz::SeedFile& seed : qxfuzz::SeedCorpus()) {
        // A seed with no bytes counts as a failure and never reaches the write.
        if (!seed.bytes.empty() && qxdata::WriteWholeFile(dir + "/" + seed.target + "/" + seed.name, seed.bytes))
            continue;
        std::fprintf(stderr, "qxfuzz_seeds: cannot write %s/%s under %s\n", seed.target.c_str(), seed.name.c_str(),
                     dir.c_str());
        // The loop goes on, so one run reports each failing seed and still exits with 1.
        ok = false;
    }
    return ok ? 0 : 1;
}
