// The user-dictionary loader on any bytes: either no dictionary, or indexes whose
// rows cover their sorted entries, entries whose fields pass the checks again, and
// every surviving source found by the search of its index.
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/fuzz_harness.h"
#include "runtime/text.h"
#include "tpp/user_dict_checks.h"
#include "tpp/userdict/user_dict.h"

namespace qxfuzz {
namespace {

bool IsPhoneStringByte(unsigned char c) { return (c >= 1 && c <= 55) || c == 'K' || c == 'I' || c == 'H'; }

int CompareSources(const UserDictEntry& a, const UserDictEntry& b, bool caseless) {
    return caseless ? Str_CaseCmp(a.source, b.source) : std::strcmp(a.source, b.source);
}

bool IndexHolds(const UserDict* dict, const UserDictIndex* index, int32_t count, uint8_t kind) {
    if (count == 0) return index == nullptr;
    if (!index || count < 0 || index->longest < 1 || index->longest >= kUserDictSourceBound) return false;
    const bool caseless = kind == kUserDictCaselessKind;
    for (int32_t i = 0; i < count; ++i) {
        const UserDictEntry& e = index->entries[i];
        if (e.kind != kind || e.sourceLength < 1 || e.sourceLength > index->longest) return false;
        if (static_cast<int32_t>(std::strlen(e.source)) != e.sourceLength) return false;
        if (static_cast<int32_t>(std::strlen(e.target)) != e.targetLength) return false;
        if (e.substitution && (caseless || e.targetLength < 1 || e.targetLength >= kUserDictSubstitutionBound))
            return false;
        if (!e.substitution)
            for (int32_t k = 0; k < e.targetLength; ++k)
                if (!IsPhoneStringByte(static_cast<unsigned char>(e.target[k]))) return false;
        // The source passes its check unchanged.
        char checked[kUserDictSourceBound];
        if (CheckUserDictSourceNorm(checked, e.source) != e.sourceLength || std::strcmp(checked, e.source) != 0)
            return false;
        // Strictly ascending: by length, then by source in the index's order.
        if (i > 0) {
            const UserDictEntry& p = index->entries[i - 1];
            if (p.sourceLength > e.sourceLength) return false;
            if (p.sourceLength == e.sourceLength && CompareSources(p, e, caseless) >= 0) return false;
        }
        const int32_t first = index->firstRow[e.sourceLength - 1];
        const int32_t last = index->lastRow[e.sourceLength - 1];
        if (first < 0 || first > i || last < i) return false;
        // A source alone ends at the text's end, so its own search finds it.
        const int found = caseless ? SearchUserDictCaseless(dict, e.source) : SearchUserDictExact(dict, e.source);
        if (found != i) return false;
        if (e.substitution && SearchUserDictSubstitution(dict, e.source) != i) return false;
    }
    for (int32_t l = 1; l <= index->longest; ++l) {
        const int32_t first = index->firstRow[l - 1];
        const int32_t last = index->lastRow[l - 1];
        if ((first < 0) != (last < 0) || first > last || last >= count) return false;
        if (first >= 0 && (index->entries[first].sourceLength != l || index->entries[last].sourceLength != l))
            return false;
    }
    return true;
}

}  // namespace

bool FuzzUserDict(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    UserDict* dict = LoadUserDict(nullptr, text.data(), static_cast<int>(text.size()), 0);
    if (!dict) return true;
    const bool ok = dict->exactCount + dict->caselessCount > 0 && dict->ready != 1 &&
                    IndexHolds(dict, dict->exact, dict->exactCount, kUserDictExactKind) &&
                    IndexHolds(dict, dict->caseless, dict->caselessCount, kUserDictCaselessKind) &&
                    dict->exactEntries == (dict->exact ? dict->exact->entries : nullptr);
    FreeUserDict(dict);
    return ok;
}

}  // namespace qxfuzz
