// Whole-file reads and writes, directory creation and folder walks for the data
// writer and its tools. Failures are reported as false plus a message; nothing throws.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qxdata {

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string* error = nullptr);

// Replaces lines with the file's lines, each without its LF; a last line without an
// LF counts, an empty last line after the final LF does not.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines, std::string* error = nullptr);

// Reads exactly size bytes at offset; fails when the file is shorter.
bool ReadFileRange(const std::string& path, int64_t offset, size_t size, std::vector<uint8_t>& bytes,
                   std::string* error = nullptr);

// Creates the missing parent folders of path, then writes (replaces) the file.
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr);

// Creates path and every missing folder above it; an existing folder is success.
bool MakeDirectories(const std::string& path, std::string* error = nullptr);

// Every regular file under root, as paths relative to root with '/' separators,
// sorted bytewise so that packing a folder is reproducible.
bool ListFilesRecursive(const std::string& root, std::vector<std::string>& relativePaths,
                        std::string* error = nullptr);

// True when name can be written below an output folder without leaving it: not
// empty, not absolute (leading '/' or '\', or a drive letter), no ".." component,
// and naming a file rather than the folder itself ("." alone, a trailing separator).
// Both '/' and '\' count as separators so that names meant for other hosts are
// judged as strictly.
bool IsSafeRelativeName(const std::string& name, std::string* why = nullptr);

}  // namespace qxdata
