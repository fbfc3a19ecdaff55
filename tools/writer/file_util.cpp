/*
 * Reads and writes files through C streams in binary mode, and handles folders through
 * std::filesystem calls that take an error code. ReadTextLines splits what ReadWholeFile returns,
 * and WriteWholeFile first calls MakeDirectories for the parent. Messages go through SetError,
 * which accepts a null pointer, so callers may ignore the reason. IsSafeRelativeName judges the
 * text of a name alone and does not touch the disk.
 */
#include "writer/file_util.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace qxdata {
namespace fs = std::filesystem;

namespace {

void SetError(std::string* error, const std::string& message) {
    if (error) *error = message;
}

// Reads errno, so it has to be called straight after the failing call, before another library call
// can change it.
std::string ErrnoText(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Closes the stream on every return path.
struct FileCloser {
    // WriteWholeFile closes its stream by hand instead, because it needs the result of fclose.
    FILE* f;
    ~FileCloser() {
        if (f) std::fclose(f);
    }
};

}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string* error) {
    bytes.clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        SetError(error, ErrnoText("cannot open", path));
        return false;
    }
    FileCloser closer{f};
    uint8_t chunk[65536];
    for (;;) {
        size_t n = std::fread(chunk, 1, sizeof chunk, f);
        bytes.insert(bytes.end(), chunk, chunk + n);
        // A short read means either the end of the file or an error; ferror tells them apart after
        // the loop. A file of exactly 65536 bytes takes a second read that returns 0.
        if (n < sizeof chunk) break;
    }
    if (std::ferror(f)) {
        SetError(error, ErrnoText("cannot read", path));
        return false;
    }
    return true;
}

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines, std::string* error) {
    std::vector<uint8_t> bytes;
    lines.clear();
    if (!ReadWholeFile(path, bytes, error)) return false;
    std::string line;
    for (uint8_t b : bytes) {
        if (b == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(b);
        }
    }
    // "a\nb" gives a and b, while "a\n" gives only a. A CR before the LF stays in the line, so
    // callers must strip it.
    if (!line.empty()) lines.push_back(line);
    return true;
}

bool ReadFileRange(const std::string& path, int64_t offset, size_t size, std::vector<uint8_t>& bytes,
                   std::string* error) {
    bytes.clear();
    if (offset < 0) {
        SetError(error, "negative offset in " + path);
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        SetError(error, ErrnoText("cannot open", path));
        return false;
    }
    FileCloser closer{f};
    if (std::fseek(f, static_cast<long>(offset), SEEK_SET) != 0) {
        SetError(error, ErrnoText("cannot seek in", path));
        return false;
    }
    bytes.resize(size);
    if (size > 0 && std::fread(bytes.data(), 1, size, f) != size) {
        bytes.clear();
        SetError(error, "file " + path + " ends before byte " + std::to_string(offset + int64_t(size)));
        return false;
    }
    return true;
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
    fs::path parent = fs::path(path).parent_path();
    // A bare file name has an empty parent path, and there is no folder to create.
    if (!parent.empty() && !MakeDirectories(parent.string(), error)) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        SetError(error, ErrnoText("cannot create", path));
        return false;
    }
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may reach the disk only at fclose, so its result counts too. It stands first
    // in the expression so that the stream is closed even after a failed write.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) SetError(error, ErrnoText("cannot write", path));
    return ok;
}

bool MakeDirectories(const std::string& path, std::string* error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // The bool returned by create_directories is not used, since it is also false for a folder
    // that already exists. Asking whether the path is a folder now settles it.
    if (ec || !fs::is_directory(path, ec)) {
        SetError(error, "cannot create folder " + path + (ec ? ": " + ec.message() : ""));
        return false;
    }
    return true;
}

bool ListFilesRecursive(const std::string& root, std::vector<std::string>& relativePaths, std::string* error) {
    relativePaths.clear();
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        SetError(error, "not a folder: " + root);
        return false;
    }
    fs::recursive_directory_iterator it(root, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // The separate error code keeps an entry whose type cannot be read from ending the walk;
        // it is skipped like a folder.
        if (!it->is_regular_file(typeError)) continue;
        relativePaths.push_back(it->path().lexically_relative(root).generic_string());
    }
    // An error ends the loop just as the last entry does, so it is tested here, and the partial
    // list is dropped.
    if (ec) {
        relativePaths.clear();
        SetError(error, "cannot walk " + root + ": " + ec.message());
        return false;
    }
    std::sort(relativePaths.begin(), relativePaths.end());
    return true;
}

bool IsSafeRelativeName(const std::string& name, std::string* why) {
    auto refuse = [&](const char* reason) {
        SetError(why, std::string(reason) + ": \"" + name + "\"");
        return false;
    };
    if (name.empty()) return refuse("empty name");
    if (name[0] == '/' || name[0] == '\\') return refuse("absolute name");
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        return refuse("name with a drive letter");
    if (name.back() == '/' || name.back() == '\\') return refuse("name of a folder");
    bool namesFile = false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t stop = name.find_first_of("/\\", start);
        if (stop == std::string::npos) stop = name.size();
        std::string component = name.substr(start, stop - start);
        // Only a whole component counts: "a/../b" is refused, but "a..b" passes.
        if (component == "..") return refuse("name with a \"..\" component");
        // Empty components from doubled separators and "." name nothing, so "./." reaches the end
        // without a file and is refused.
        if (!component.empty() && component != ".") namesFile = true;
        start = stop + 1;
    }
    if (!namesFile) return refuse("name of the output folder itself");
    return true;
}

}  // namespace qxdata
