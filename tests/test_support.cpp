#include "test_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "qxtts.h"
#include "writer/file_util.h"

namespace qxtest {

TempDir::TempDir() {
    char pattern[] = "/tmp/qxtts-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    path_ = std::string(made ? made : "/tmp") + "/";
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) { return qxdata::WriteWholeFile(path, bytes); }

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    qxdata::ReadWholeFile(path, bytes);
    return bytes;
}

std::vector<uint8_t> Filler(int& serial) {
    ++serial;
    return std::vector<uint8_t>(static_cast<size_t>(serial * 7 + 3), static_cast<uint8_t>(serial));
}

FileSet CommonFiles() {
    int serial = 0;
    FileSet files;
    files["db_build.date"] = Bytes("2026-12-31 test build");
    for (const char* name : {"hashparams", "xluttsdict", "hashidx", "hashcont", "atmt.eng.tree3", "wab.txt2",
                             "hashparams_tpp", "xluttsdict_tpp", "hashidx_tpp", "hashcont_tpp"})
        files[std::string("data-common/dict-xlu/") + name] = Filler(serial);
    for (auto& [name, bytes] : BreakTreeFiles()) files[name] = bytes;
    return files;
}

FileSet SpeakerFiles(const std::string& dirName, const std::string& dbName) {
    const std::string base = "data-" + dirName + "/P22/";
    FileSet files = ProsodyTreeFiles(base, dirName == "lunara" ? 1 : 2);
    for (auto& [name, bytes] : UnitDatabaseFiles(base, dbName, dirName == "lunara" ? 1 : 2)) files[name] = bytes;
    return files;
}

FileSet CompleteVoice() {
    FileSet files = CommonFiles();
    for (auto& [name, bytes] : SpeakerFiles("lunara")) files[name] = bytes;
    return files;
}

FileSet VoiceWithUnitFiles(const FileSet& unitFiles) {
    FileSet files = CommonFiles();
    for (auto& [name, bytes] : ProsodyTreeFiles("data-lunara/P22/", 1)) files[name] = bytes;
    for (auto& [name, bytes] : unitFiles) files[name] = bytes;
    return files;
}

bool WriteVoiceContainer(const std::string& dir, const FileSet& files, uint8_t key, const std::string& prefix) {
    std::vector<qxdata::ContainerEntry> entries;
    for (const auto& [name, bytes] : files) entries.push_back({prefix + name, bytes});
    return qxdata::WriteContainer(dir + qxdata::kDefaultContainerFileName, entries, key,
                                  "/build/" + std::string(qxdata::kDefaultContainerFileName));
}

void UnloadAll() {
    for (int s = 0; s < 100; ++s) QX_UNLOADTTS_XLU(s, 0);
}

}  // namespace qxtest
