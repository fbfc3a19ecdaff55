// qxdb userdict's input on any bytes: the UTF-8 reading and the writer either refuse
// with a reason naming a line, or write a file that the engine's loader keeps whole,
// every line an entry found by the search of its kind under the source it was given.
#include <string>
#include <vector>

#include "fuzz/fuzz_harness.h"
#include "tpp/userdict/user_dict.h"
#include "writer/user_dict_writer.h"

namespace qxfuzz {

bool FuzzUserDictTsv(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<qxdata::UserDictLine> lines;
    qxdata::UserDictRefusal why;
    if (!qxdata::ParseUserDictTsv(text, lines, &why)) return why.line >= 1 && !why.reason.empty();
    std::string csv;
    if (!qxdata::WriteUserDictCsv(lines, csv, &why))
        return !why.reason.empty() &&
               (lines.empty() ? why.line == 0 : why.line >= 1 && why.line <= lines.back().inputLine);

    UserDict* dict = LoadUserDict(nullptr, csv.data(), static_cast<int>(csv.size()), 0);
    if (!dict) return false;
    bool ok = dict->exactCount + dict->caselessCount == static_cast<int32_t>(lines.size());
    for (const qxdata::UserDictLine& line : lines) {
        if (!ok) break;
        int kind = 0;
        std::string written;
        // A written line passed its checks, so they pass again.
        ok = qxdata::CheckUserDictLine(line, &kind, &written, nullptr);
        if (!ok) break;
        const char* source = written.c_str();
        const bool replacement = (line.type & ~0x20) == 'T';
        const UserDictEntry* e = nullptr;
        if (replacement) {
            const int i = SearchUserDictSubstitution(dict, source);
            e = i < 0 ? nullptr : &dict->exactEntries[i];
        } else if (kind == 2) {
            const int i = SearchUserDictCaseless(dict, source);
            e = i < 0 ? nullptr : &dict->caseless->entries[i];
        } else {
            const int i = SearchUserDictExact(dict, source);
            e = i < 0 ? nullptr : &dict->exact->entries[i];
        }
        ok = e && std::string(e->source) == source && e->substitution == (replacement ? 1 : 0);
    }
    FreeUserDict(dict);
    return ok;
}

}  // namespace qxfuzz
