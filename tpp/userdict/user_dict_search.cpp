#include <cstring>

#include "runtime/text.h"
#include "tpp/pattern_lists.h"
#include "tpp/text_helpers.h"
#include "tpp/token_list.h"
#include "tpp/token_pattern.h"
#include "tpp/tpp_record.h"
#include "tpp/userdict/user_dict.h"

namespace {

enum class Compare { Bytes, Caseless };

// Token texts hold at most 29 bytes; a longer source is shown as this word.
constexpr int32_t kTokenSourceBound = 30;
constexpr const char* kLongSourceText = "source";

bool IsMatchEndBlank(unsigned char c) { return c == '\0' || c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsPunct(unsigned char c) { return (CharClassOf(c) & kClassPunct) != 0; }

// How the first length bytes of text order against the entry's source of that length.
int CompareKey(const char* text, const UserDictEntry& e, int32_t length, Compare how) {
    if (how == Compare::Caseless) return Str_NCaseCmp(text, e.source, static_cast<size_t>(length));
    return std::memcmp(text, e.source, static_cast<size_t>(length));
}

// The entry of the given length whose source equals the start of the text, or -1.
// Sources of one length are unique in their index's order.
int FindOfLength(const UserDictIndex* index, const char* text, int32_t length, Compare how) {
    int lo = index->firstRow[length - 1];
    int hi = index->lastRow[length - 1];
    if (lo < 0) return -1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const int c = CompareKey(text, index->entries[mid], length, how);
        if (c == 0) return mid;
        if (c < 0) hi = mid - 1;
        else lo = mid + 1;
    }
    return -1;
}

// Longest source first. boundary: the match must end at a word boundary;
// substitutionsOnly: only replacement entries count.
int SearchIndex(const UserDictIndex* index, const char* text, Compare how, bool boundary, bool substitutionsOnly) {
    if (!index || !text) return -1;
    const size_t available = strnlen(text, static_cast<size_t>(index->longest));
    for (int32_t length = index->longest; length >= 1; --length) {
        if (static_cast<size_t>(length) > available) continue;
        const int found = FindOfLength(index, text, length, how);
        if (found < 0) continue;
        if (substitutionsOnly && !index->entries[found].substitution) continue;
        if (boundary && !IsUserDictMatchEnd(text, length)) continue;
        return found;
    }
    return -1;
}

}  // namespace

int SearchUserDictExact(const UserDict* dict, const char* text) {
    return dict ? SearchIndex(dict->exact, text, Compare::Bytes, true, false) : -1;
}

int SearchUserDictCaseless(const UserDict* dict, const char* text) {
    return dict ? SearchIndex(dict->caseless, text, Compare::Caseless, true, false) : -1;
}

int SearchUserDictSubstitution(const UserDict* dict, const char* text) {
    return dict ? SearchIndex(dict->exact, text, Compare::Bytes, false, true) : -1;
}

int IsUserDictMatchEnd(const char* text, int32_t length) {
    const auto* t = reinterpret_cast<const unsigned char*>(text);
    if (IsMatchEndBlank(t[length])) return 1;
    // Walk the source in runs of letters, digits and punctuation. A blank inside a
    // source of several words starts its next word, so only the run that holds the
    // source's end decides, as for a one-word source.
    TokenSpan span;
    int32_t pos = 0;
    int32_t runStart = 0;
    int32_t run = 0;
    while (pos < length) {
        if (t[pos] == ' ' || t[pos] == '\t') {
            ++pos;
            continue;
        }
        run = MatchTokenPattern(&span, text + pos, 0, UserDictEndPatternList, kPatternUserDictEnd);
        if (run <= 0) return 1;
        runStart = pos;
        pos += run;
    }
    if (pos == length) return 1;
    const int32_t inRun = length - runStart;  // bytes of the source inside the last run
    if (run <= inRun) return 0;
    const auto* b = reinterpret_cast<const unsigned char*>(span.text);
    const size_t kept = std::strlen(span.text);
    if (static_cast<size_t>(inRun) >= kept || !IsPunct(b[inRun])) return 0;
    if (run == inRun + 1) return 1;
    if (run == inRun + 2 && static_cast<size_t>(inRun + 1) < kept &&
        (b[inRun + 1] == '.' || b[inRun + 1] == '?' || b[inRun + 1] == '!'))
        return 1;
    return 0;
}

int32_t ReadUserDictEntry(TPP* tpp, TokenSpan* /*span*/, const char* text, int32_t offset) {
    const UserDict* dict = tpp ? tpp->userDict : nullptr;
    if (!dict || (dict->exactCount == 0 && dict->caselessCount == 0) || !text) return -1;
    int32_t skipped = 0;
    while (text[skipped] && IsTextStageWhitespace(text[skipped])) ++skipped;
    const char* at = text + skipped;

    const UserDictEntry* entry = nullptr;
    if (int found = SearchUserDictExact(dict, at); found >= 0) entry = &dict->exact->entries[found];
    else if ((found = SearchUserDictCaseless(dict, at)) >= 0) entry = &dict->caseless->entries[found];
    if (!entry) return -1;
    if (entry->substitution || entry->targetLength >= kUserDictTargetUseBound) return -1;

    const int32_t consumed = skipped + entry->sourceLength;
    if (entry->targetLength == 0) return consumed;
    const char* shown = entry->sourceLength < kTokenSourceBound ? entry->source : kLongSourceText;
    // The tokens span the source itself, not the blanks stepped over before it.
    const int32_t start = offset + skipped;
    if (AppendPhoneTokens(tpp, shown, entry->target, start, start + entry->sourceLength, kTokenClassGivenPhones) ==
        kAppendListFull)
        return 0;
    return consumed;
}
