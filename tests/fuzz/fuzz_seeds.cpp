// Writes the seed corpus of every fuzz harness: valid files of each format made
// by the data writer, one folder per harness.
#include <cstdio>
#include <string>
#include <vector>

#include "test_support.h"
#include "writer/container_writer.h"
#include "writer/file_util.h"
#include "writer/wrapped_writer.h"

namespace {

bool Seed(const std::string& dir, const std::string& target, const std::string& name,
          const std::vector<uint8_t>& bytes) {
    return qxdata::WriteWholeFile(dir + "/" + target + "/" + name, bytes);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qxfuzz_seeds OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    std::vector<qxdata::ContainerEntry> entries;
    for (auto& [name, bytes] : qxtest::CompleteVoice()) entries.push_back({"/build/" + name, bytes});
    ok &= Seed(dir, "container", "voice", qxdata::BuildContainerImage(entries, 0x5A));
    ok &= Seed(dir, "container", "one-row", qxdata::BuildContainerImage({{"db_build.date", qxtest::Bytes("x")}}));
    const uint8_t tag[3] = {'Q', 'X', 'W'};
    ok &= Seed(dir, "tokenizers", "wrapped", qxdata::WrapBytes(qxtest::Bytes("3\nmain GEN\nextra EXP\n"), tag, 9));
    ok &= Seed(dir, "tokenizers", "lines", qxtest::Bytes("one\r\n\r\n  two words\nthree"));
    ok &= Seed(dir, "csv", "entry", qxtest::Bytes("  abc  ,  \"x \"\"y\"\" z\"  , d"));
    ok &= Seed(dir, "csv", "fields", qxtest::Bytes("casa|\xE7\"|a,b|\"q\""));
    if (!ok) std::fprintf(stderr, "qxfuzz_seeds: cannot write the corpus under %s\n", dir.c_str());
    return ok ? 0 : 1;
}
