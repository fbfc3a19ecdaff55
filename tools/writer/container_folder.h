// Packing a folder into a container and unpacking a container into a folder:
// the work behind `qxdb pack` and `qxdb unpack`.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qxdata {

// The name a file at relativePath gets under prefix: prefix, a '/' when prefix is
// not empty and does not end in one, then relativePath.
std::string PrefixedName(const std::string& prefix, const std::string& relativePath);

// Packs every regular file under dir, in bytewise order of relative path, into
// outPath with names PrefixedName(prefix, relative path). outPath itself is left
// out when it lies inside dir. The file fields hold storedContainerPath, or
// outPath when it is empty. *packed (when not null) receives the stored names.
bool PackFolder(const std::string& dir, const std::string& outPath, uint8_t key, const std::string& prefix,
                const std::string& storedContainerPath, std::string* error = nullptr,
                std::vector<std::string>* packed = nullptr);

// Writes every slice of the container to outDir/name. Every name is checked with
// IsSafeRelativeName before anything is written, so a container holding an
// absolute name or a ".." component is refused as a whole and leaves no files.
bool UnpackContainer(const std::string& containerPath, const std::string& outDir, std::string* error = nullptr);

}  // namespace qxdata
