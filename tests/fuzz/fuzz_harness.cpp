#include "fuzz/fuzz_harness.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/csv_parser.h"
#include "runtime/db_directory.h"
#include "runtime/db_file.h"
#include "runtime/memory.h"
#include "runtime/tokenizer.h"
#include "runtime/wrapped_file.h"

namespace qxfuzz {

namespace {

// The scratch path lives in a plain buffer: the exit handler that removes the
// folder runs after static objects may already be gone.
char g_scratch[256];

void RemoveScratch() {
    std::string container = std::string(g_scratch) + kDefaultContainerName;
    std::remove(container.c_str());
    rmdir(g_scratch);
}

}  // namespace

const std::string& ScratchDir() {
    static const std::string dir = [] {
        const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::snprintf(g_scratch, sizeof g_scratch, "%s/qxfuzz-%d/", base, static_cast<int>(getpid()));
        mkdir(g_scratch, 0700);
        std::atexit(RemoveScratch);
        return std::string(g_scratch);
    }();
    return dir;
}

namespace {

bool WriteScratch(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

bool Terminated(const char* field, size_t size) { return std::memchr(field, 0, size) != nullptr; }

}  // namespace

bool FuzzContainer(const uint8_t* data, size_t size) {
    const std::string& dir = ScratchDir();
    if (!WriteScratch(dir + kDefaultContainerName, data, size)) return true;
    ClearDbDirectory();
    for (int speaker : {0, 1}) {
        ReadDbDirectory(dir.c_str(), "", speaker);
        if (DbDirectoryCount < 0 || DbDirectoryCount > kDbDirectoryCapacity) return false;
        for (int i = 0; i < DbDirectoryCount; ++i) {
            const DbDirectoryRow& row = DbDirectory[i];
            if (!Terminated(row.name, sizeof row.name) || !Terminated(row.file, sizeof row.file)) return false;
            DbFile* f = OpenDbFile(row.name, "rb");
            if (!f) continue;
            // Whatever the row says, a read never yields more than the slice.
            std::vector<uint8_t> buffer(static_cast<size_t>(f->size) + 16);
            int got = ReadDbFileAt(f, 0, kFromStart, buffer.data(), 1, static_cast<int>(buffer.size()));
            bool within = got >= 0 && got <= f->size &&
                          static_cast<int64_t>(f->sliceOffset) + f->size <= static_cast<int64_t>(size);
            CloseDbFile(f);
            if (!within) return false;
        }
    }
    ClearDbDirectory();
    return true;
}

bool FuzzTokenizers(const uint8_t* data, size_t size) {
    int length = 0;
    char* plain = UnwrapDataBuffer(reinterpret_cast<const char*>(data), static_cast<int>(size), &length, 1);
    if (!plain) return false;
    if (length < 0 || static_cast<size_t>(length) > size) {
        Mem_Free(plain);
        return false;
    }
    plain[length] = 0;
    // Word and line tokens over a copy whose last examinable byte is its terminator.
    for (auto next : {GetNextWordToken, GetNextLineToken}) {
        std::vector<char> copy(plain, plain + length + 1);
        char* cursor = copy.data();
        const char* end = copy.data() + length;
        for (int guard = 0; guard <= length + 1; ++guard) {
            char* token = next(&cursor, end);
            if (!token) break;
            if (token < copy.data() || token > end) {
                Mem_Free(plain);
                return false;
            }
        }
    }
    std::vector<char> copy(plain, plain + length + 1);
    char* cursor = nullptr;
    for (char* t = GetNextToken(copy.data(), ",; \t", &cursor); t; t = GetNextToken(nullptr, ",; \t", &cursor)) {
    }
    Mem_Free(plain);
    return true;
}

bool FuzzCsv(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string line = text.substr(0, text.find('\0'));
    CsvParser* parser = CsvParser_Init();
    bool ok = true;
    for (int mode : {0, 1}) {
        std::vector<char> copy(line.begin(), line.end());
        copy.push_back(0);
        int r = CsvParser_Parsing(parser, copy.data(), mode);
        int n = CsvParser_GetNfields(parser);
        ok = ok && (r == 1 || r == -4) && n >= 1 && n <= 100;
        for (int i = 0; ok && i < n; ++i) ok = CsvParser_GetField(parser, i) != nullptr;
    }
    ok = ok && CsvParser_IsCsv(text.data(), 2, static_cast<int>(text.size())) >= 0;
    // Fields cut at '|' (no zero bytes) written with MakeCsv read back unchanged.
    std::vector<std::string> fields;
    size_t start = 0;
    while (start <= line.size() && fields.size() < 100) {
        size_t bar = line.find('|', start);
        std::string f = line.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (!f.empty()) fields.push_back(f);
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    if (ok && !fields.empty()) {
        std::vector<char*> pointers;
        for (auto& f : fields) pointers.push_back(f.data());
        std::vector<char> out(line.size() * 2 + fields.size() * 3 + 1);
        if (CsvParser_MakeCsv(pointers.data(), static_cast<int>(pointers.size()), out.data(),
                              static_cast<int>(out.size())) != 1)
            ok = false;
        else if (CsvParser_Parsing(parser, out.data(), 0) != 1 ||
                 CsvParser_GetNfields(parser) != static_cast<int>(fields.size()))
            ok = false;
        for (size_t i = 0; ok && i < fields.size(); ++i) {
            // The parser skips blanks before a field and after a closing quote, so
            // compare fields whose text a quoted field keeps whole.
            ok = fields[i] == CsvParser_GetField(parser, static_cast<int>(i));
        }
    }
    CsvParser_Exit(parser);
    return ok;
}

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"container", FuzzContainer},
        {"tokenizers", FuzzTokenizers},
        {"csv", FuzzCsv},
    };
    return targets;
}

}  // namespace qxfuzz
