// Tree files of the test voice.
#include "test_support.h"

namespace qxtest {

// PLACEHOLDER (replaced once trees are parsed): any bytes do while the loaders
// only look the files up.
FileSet BreakTreeFiles() {
    int serial = 50;
    return {{"data-common/dict-xlu/xlubi.tree3", Filler(serial)}};
}

FileSet ProsodyTreeFiles(const std::string& base, int variant) {
    int serial = variant * 100;
    FileSet files;
    for (const char* tree : {"nbt", "nbf", "bt", "bf", "qbt", "qbf", "sbt", "sbf"})
        files[base + "ttsdata/tree3/pitch/" + tree + ".tree3"] = Filler(serial);
    for (const char* tree : {"vmono", "cstop", "cfri", "caff", "cnas", "capp"})
        files[base + "ttsdata/tree3/duration/" + tree + ".tree3"] = Filler(serial);
    return files;
}

}  // namespace qxtest
