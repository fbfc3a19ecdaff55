// qxtestvoice: writes a container with the synthetic test voice and the test language
// data, so that the engine can be tried without a recorded voice.
//
//   qxtestvoice [--empty-lexicon] DIR
#include <cstdio>
#include <cstring>
#include <string>

#include "writer/container_writer.h"
#include "writer/test_voice_data.h"

namespace {

// Printed in full on stdout for -h or --help. A wrong command line gets the short form in Usage
// instead, on stderr.
const char kUsage[] =
    "usage: qxtestvoice [--empty-lexicon] DIR\n"
    "\n"
    "Writes DIR/tts_single_db.qxdb2 (DIR is created when missing): the synthetic test\n"
    "voice as speaker 0 with the test language data (a small pronunciation lexicon, a\n"
    "word list, English letter-to-sound trees and a phrase-break tree). The voice's\n"
    "units are generated buzzes and hisses, not recorded speech, so the result sounds\n"
    "mechanical, but every word of a text is analysed and spoken. Then:\n"
    "\n"
    "    qxsay -d DIR -o hello.wav \"Bom dia! Tudo bem?\"\n"
    "\n"
    "  --empty-lexicon  write an empty (but valid) lexicon instead, so that every\n"
    "                   word is read by the letter-to-sound rules\n"
    "  -h, --help       show this text\n";

// Returns 2 for a wrong command line, so that main can return the call itself; a failed build or
// write returns 1.
int Usage(const std::string& problem) {
    std::fprintf(stderr, "qxtestvoice: %s\nusage: qxtestvoice [--empty-lexicon] DIR\nTry 'qxtestvoice --help' for more.\n",
                 problem.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    qxdata::TestVoiceDataOptions options;
    std::string dir;
    // Arguments are taken in order, so the option may stand before or after DIR, and --help ends
    // the run before a missing folder is noticed.
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (!std::strcmp(a, "-h") || !std::strcmp(a, "--help")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (!std::strcmp(a, "--empty-lexicon")) {
            options.lexicon = qxdata::TestMainLexicon::kEmpty;
        } else if (a[0] == '-' && a[1] != '\0') {
            // A lone "-" has no second character, so it does not come here but is taken as a
            // folder name.
            return Usage("unknown option " + std::string(a));
        } else if (dir.empty()) {
            dir = a;
        } else {
            return Usage("give one folder");
        }
    }
    // An empty argument leaves dir empty too and ends here. From this line on dir has at least one
    // character, which path.back() below relies on.
    if (dir.empty()) return Usage("no folder given");
    qxdata::VoiceFiles files;
    std::string error;
    // The container is written only when the data was built; error holds the message of whichever
    // step failed.
    if (!qxdata::BuildTestVoiceData(options, files, &error) || !qxdata::WriteDataContainer(dir, files, &error)) {
        std::fprintf(stderr, "qxtestvoice: %s\n", error.c_str());
        return 1;
    }
    std::string path = dir;
    // Both "out" and "out/" give "out/" before the file name is added.
    if (path.back() != '/') path += '/';
    std::printf("%s%s\n", path.c_str(), qxdata::kDefaultContainerFileName);
    return 0;
}
