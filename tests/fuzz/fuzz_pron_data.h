// The pronunciation test data (the test lexicon as the main lexicon and the English
// test trees) for harnesses that run the word analysis: written once per process
// into a container of its own, and loaded for the life of an object.
#pragma once
#include <string>
#include <vector>

#include "analysis/lexicon.h"
#include "english_support.h"
#include "fuzz/fuzz_harness.h"
#include "runtime/db_directory.h"
#include "runtime/text.h"
#include "writer/container_writer.h"

namespace qxfuzz {

inline const std::string& PronunciationDataDir() {
    static const std::string dir = [] {
        const std::string path = ScratchDir() + "english/";
        std::vector<qxdata::ContainerEntry> entries;
        for (const auto& [name, bytes] : qxtest::PronunciationTaggerFiles())
            entries.push_back({"/build/" + name, bytes});
        const std::vector<uint8_t> image = qxdata::BuildContainerImage(entries);
        if (!qxtest::WriteFile(path + kDefaultContainerName, image)) return std::string();
        return path;
    }();
    return dir;
}

// Loads the lexicon and the trees while the object lives; restores the byte order
// and clears the directory after.
class PronunciationTestData {
public:
    PronunciationTestData() : byteOrder_(ByteOrderFlag) {
        ByteOrderFlag = 0;
        ClearDbDirectory();
        const std::string& dir = PronunciationDataDir();
        loaded_ = !dir.empty() && ReadDbDirectory(dir.c_str(), "", 0) &&
                  LoadTextAnalDB((dir + "data-common/dict-xlu").c_str()) == kDicOk;
    }
    ~PronunciationTestData() {
        FreeTextAnalDB();
        ClearDbDirectory();
        ByteOrderFlag = byteOrder_;
    }
    PronunciationTestData(const PronunciationTestData&) = delete;
    PronunciationTestData& operator=(const PronunciationTestData&) = delete;
    bool loaded() const { return loaded_; }

private:
    int32_t byteOrder_;
    bool loaded_ = false;
};

}  // namespace qxfuzz
