/*
 * Turns a folder into one container file and a container back into a folder. Packing lists the
 * relative paths, loads the files whole as entries and hands them to WriteContainer, so the output
 * is not touched until the last input has been read. Unpacking reads the directory once, checks
 * the names in a first pass, then copies the slices out one at a time. Both stop at the first
 * failure and return false.
 */
#include "writer/container_folder.h"

#include <filesystem>
#include <system_error>

#include "writer/container_reader.h"
#include "writer/container_writer.h"
#include "writer/file_util.h"

namespace qxdata {
namespace fs = std::filesystem;

std::string PrefixedName(const std::string& prefix, const std::string& relativePath) {
    if (prefix.empty()) return relativePath;
    // Exactly one '/' joins the parts: "/build" and "/build/" both turn "a/b" into "/build/a/b".
    return prefix.back() == '/' ? prefix + relativePath : prefix + "/" + relativePath;
}

bool PackFolder(const std::string& dir, const std::string& outPath, uint8_t key, const std::string& prefix,
                const std::string& storedContainerPath, std::string* error, std::vector<std::string>* packed) {
    std::vector<std::string> files;
    if (!ListFilesRecursive(dir, files, error)) return false;
    std::error_code ec;
    // equivalent compares the files behind the paths, not their spelling, and needs the output to
    // exist, hence this test first.
    const bool outExists = fs::exists(outPath, ec);
    std::vector<ContainerEntry> entries;
    for (const std::string& relative : files) {
        const fs::path full = fs::path(dir) / relative;
        // A container left in the folder by an earlier run must not pack itself.
        if (outExists && fs::equivalent(full, outPath, ec)) continue;
        ContainerEntry entry;
        entry.name = PrefixedName(prefix, relative);
        if (!ReadWholeFile(full.string(), entry.bytes, error)) return false;
        entries.push_back(std::move(entry));
    }
    if (!WriteContainer(outPath, entries, key, storedContainerPath, error)) return false;
    // Filled only after the container is written, so a failed run leaves the caller's list as it
    // was.
    if (packed) {
        packed->clear();
        for (const ContainerEntry& entry : entries) packed->push_back(entry.name);
    }
    return true;
}

bool UnpackContainer(const std::string& containerPath, const std::string& outDir, std::string* error) {
    std::vector<ContainerRow> rows;
    if (!ReadContainer(containerPath, rows, error)) return false;
    for (const ContainerRow& row : rows) {
        std::string why;
        if (!IsSafeRelativeName(row.name, &why)) {
            if (error) *error = "refusing to unpack " + containerPath + ": " + why;
            return false;
        }
    }
    if (!MakeDirectories(outDir, error)) return false;
    for (const ContainerRow& row : rows) {
        std::vector<uint8_t> bytes;
        if (!ReadContainerSlice(containerPath, row, bytes, error)) return false;
        if (!WriteWholeFile((fs::path(outDir) / row.name).string(), bytes, error)) return false;
    }
    return true;
}

}  // namespace qxdata
