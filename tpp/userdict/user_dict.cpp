/*
 * Turns a CSV text of source, target and type fields into two sorted tables, one for entries that
 * match byte for byte and one for those that ignore case. LoadUserDict passes the lines to
 * LineReader, which checks them and turns each target into phone bytes or replacement text. One
 * caseless sort then brings rival entries together so that DropDuplicates can strike them out, and
 * BuildIndex copies the survivors into their tables. The two counts in the dictionary must stay in
 * step with the entries, because building and freeing the tables both rely on them.
 */
#include "tpp/userdict/user_dict.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "analysis/phone_inventory.h"
#include "runtime/csv_parser.h"
#include "runtime/memory.h"
#include "runtime/text.h"
#include "runtime/tokenizer.h"
#include "runtime/wrapped_file.h"
#include "tpp/recogniser_chain.h"
#include "tpp/tpp_record.h"
#include "tpp/user_dict_checks.h"

namespace {

constexpr uint8_t kReadyOnCreate = 255;
constexpr uint8_t kReadyWhileLoading = 0;

char* CopyText(const char* text, size_t length) {
    char* copy = static_cast<char*>(Mem_Alloc(length + 1));
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

void FreeEntryStrings(UserDictEntry& entry) {
    Mem_Free(entry.source);
    Mem_Free(entry.target);
    entry.source = entry.target = nullptr;
}

// Frees the strings of exactly count entries, so the caller must pass the same count BuildIndex
// was given for this index.
void FreeIndex(UserDictIndex* index, int32_t count) {
    if (!index) return;
    for (int32_t i = 0; i < count; ++i) FreeEntryStrings(index->entries[i]);
    Mem_Free(index->entries);
    Mem_Free(index->firstRow);
    Mem_Free(index->lastRow);
    Mem_Free(index);
}

int CompareBytes(const char* a, const char* b) {
    return std::strcmp(a, b);  // strcmp compares as unsigned char
}

bool IsPhoneNameBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The phone strings of the record's tokens joined by the word join byte into out
// (kUserDictJoinSize bytes). false when the join does not fit.
bool JoinTokenPhones(const TPP* tpp, char* out) {
    size_t used = 0;
    for (int32_t i = 0; i < tpp->tokenCount; ++i) {
        const char* phones = tpp->tokens[i].phones;
        const size_t n = strnlen(phones, kPhoneStringSize);
        const size_t join = i > 0 ? 1 : 0;
        // With >= one byte stays free for the closing NUL; the join byte is counted only from the
        // second token on.
        if (used + join + n >= static_cast<size_t>(kUserDictJoinSize)) return false;
        if (join) out[used++] = kUserDictWordJoin;
        std::memcpy(out + used, phones, n);
        used += n;
    }
    out[used] = '\0';
    return true;
}

// What a line of the file becomes: the entry's source and target after every check,
// or false when the line is skipped.
struct LineReader {
    UserDict* dict;
    TPP* tpp = nullptr;  // made for the first normal-text target

    ~LineReader() { FreeTppStruct(tpp); }

    bool Read(CsvParser* parser, char* line, UserDictEntry* out) {
        if (CsvParser_Parsing(parser, line, 1) != kCsvParsed) return false;
        const int fields = CsvParser_GetNfields(parser);
        if (fields != 3 && fields != 4) return false;
        const char* type = CsvParser_GetField(parser, 2);
        if (!type || std::strlen(type) != 1) return false;
        // Clearing bit 0x20 folds a lower-case letter to its capital, so "a" (0x61) and "A" (0x41)
        // both select the normal-text target.
        const char kind = static_cast<char>(type[0] & ~0x20);
        if (kind != 'A' && kind != 'P' && kind != 'W' && kind != 'T') return false;

        char source[kUserDictSourceBound];
        const int sourceLength = CheckUserDictSourceNorm(source, CsvParser_GetField(parser, 0));
        if (sourceLength <= 0) return false;

        char* field = CsvParser_GetField(parser, 1);
        int check = kUserDictValid;
        char phones[kUserDictJoinSize];
        const char* target = phones;
        if (kind == 'A') {
            // One record serves all normal-text lines of the load, since making it allocates a
            // workspace and 100 tokens; later lines only empty its token list.
            if (!tpp) {
                tpp = CreateTppStruct();
                if (!tpp) return false;
                tpp->userDict = dict;
                // The text stage is about to read a target of the very dictionary being built,
                // whose tables do not exist yet, so the ready byte goes to 0 before the first such
                // call.
                dict->ready = kReadyWhileLoading;
            } else {
                ClearTppTokenList(tpp);
            }
            // Must run before ProcessTppText: it trims the field and cuts a closing "[CI]", which
            // would otherwise be read as part of the text.
            check = CheckUserDictTargetNormInPlace(field);
            if (check < 0) return false;
            ProcessTppText(field, tpp, 0, 0);
            if (!JoinTokenPhones(tpp, phones)) return false;
        } else if (kind == 'T') {
            if (CheckUserDictSubstitution(field) != kUserDictValid) return false;
            target = field;
        } else {
            check = CheckUserDictTargetPhonInPlace(field);
            if (check < 0 || !ConvertUserDictPhones(phones, field)) return false;
        }
        // Only the two target checks can report a "[CI]" suffix; for replacement text check keeps
        // its initial kUserDictValid, so those entries are always exact.
        out->kind = check == kUserDictValidCaseless ? kUserDictCaselessKind : kUserDictExactKind;
        out->substitution = kind == 'T' ? 1 : 0;
        out->sourceLength = sourceLength;
        out->targetLength = static_cast<int32_t>(std::strlen(target));
        // Both strings are copied because source and phones live on this stack frame and a
        // replacement target still points into the line's field. The entry owns the copies.
        out->source = CopyText(source, static_cast<size_t>(sourceLength));
        out->target = CopyText(target, static_cast<size_t>(out->targetLength));
        return true;
    }
};

// Entries equal ignoring case form one group in caseless order; a caseless entry
// leads its group. An entry is dropped when its group is led by a caseless entry
// (which matches every spelling of it), or when it is exact and spelled as the exact
// entry before it, so the first line of a source survives.
void DropDuplicates(std::vector<UserDictEntry>& entries, UserDict* dict) {
    // Index of the current group's first entry. A leader is never dropped, so its sourceLength
    // stays valid for the comparisons below.
    size_t head = 0;
    for (size_t i = 1; i < entries.size(); ++i) {
        UserDictEntry& e = entries[i];
        const UserDictEntry& before = entries[i - 1];
        const UserDictEntry& lead = entries[head];
        if (e.sourceLength != lead.sourceLength || Str_CaseCmp(e.source, lead.source) != 0) {
            head = i;
            continue;
        }
        // Exact "Bahn" and "bahn" both stay, as their bytes differ, but a caseless "bahn" sorts
        // ahead of them and removes both. Of three exact "Bahn" entries the third is still caught,
        // because the dropped second one keeps its source text for the comparison.
        const bool dropped = lead.kind == kUserDictCaselessKind ||
                             (e.kind == kUserDictExactKind && before.kind == kUserDictExactKind &&
                              CompareBytes(e.source, before.source) == 0);
        if (!dropped) continue;
        // Length 0 marks the entry as dropped and BuildIndex skips it; its strings remain
        // allocated until LoadUserDict frees the whole list.
        e.sourceLength = 0;
        if (e.kind == kUserDictExactKind) --dict->exactCount;
        else --dict->caselessCount;
    }
}

// count must equal the number of undropped entries of this kind, because it sizes the array that
// the loop fills without a further check. An empty table is represented by a null index.
UserDictIndex* BuildIndex(const std::vector<UserDictEntry>& all, uint8_t kind, int32_t count, char mode) {
    if (count <= 0) return nullptr;
    auto* index = static_cast<UserDictIndex*>(Mem_Alloc(sizeof(UserDictIndex)));
    std::memset(index, 0, sizeof *index);
    index->entries = static_cast<UserDictEntry*>(Mem_Alloc(sizeof(UserDictEntry) * static_cast<size_t>(count)));
    int32_t n = 0;
    for (const UserDictEntry& e : all) {
        if (e.sourceLength == 0 || e.kind != kind) continue;
        UserDictEntry& copy = index->entries[n++];
        // The struct copy shares the string pointers of the list, so both are replaced at once by
        // own copies; otherwise freeing the list would leave the index with dangling strings.
        copy = e;
        copy.source = CopyText(e.source, static_cast<size_t>(e.sourceLength));
        copy.target = CopyText(e.target, static_cast<size_t>(e.targetLength));
    }
    SortUserDictEntries(index, count, mode);
    return index;
}

}  // namespace

int IsUserDictReady(const UserDict* dict) { return dict && dict->ready != 0 ? 1 : 0; }

int SortUserDictEntries(UserDictIndex* index, int32_t count, char mode) {
    if (!index || count < 0) return 0;
    const bool caseless = mode == 'I';
    UserDictEntry* begin = index->entries;
    // Length comes first so that sources of one length form a single block of rows. Mode 'I' then
    // orders by caseless text and kind, and falls back to bytes among exact entries, which puts
    // equal spellings next to each other. Stability keeps those in line order.
    std::stable_sort(begin, begin + count, [caseless](const UserDictEntry& a, const UserDictEntry& b) {
        if (a.sourceLength != b.sourceLength) return a.sourceLength < b.sourceLength;
        if (caseless) {
            const int c = Str_CaseCmp(a.source, b.source);
            if (c != 0) return c < 0;
            if (a.kind != b.kind) return a.kind > b.kind;
            // Caseless entries equal so keep the order of their lines: the first survives.
            if (a.kind == kUserDictCaselessKind) return false;
        }
        return CompareBytes(a.source, b.source) < 0;
    });
    int32_t longest = 0;
    for (int32_t i = 0; i < count; ++i) longest = std::max(longest, begin[i].sourceLength);
    // The index may have been sorted before, so its old row tables are released here; a new index
    // must therefore start with both pointers null.
    Mem_Free(index->firstRow);
    Mem_Free(index->lastRow);
    const size_t rows = static_cast<size_t>(std::max<int32_t>(longest, 1));
    index->longest = longest;
    index->firstRow = static_cast<int32_t*>(Mem_Alloc(sizeof(int32_t) * rows));
    index->lastRow = static_cast<int32_t*>(Mem_Alloc(sizeof(int32_t) * rows));
    std::fill(index->firstRow, index->firstRow + rows, -1);
    std::fill(index->lastRow, index->lastRow + rows, -1);
    // Slot l - 1 holds the first and last row of length l, and -1 where no source has that length.
    // Source lengths 2, 2, 5 give firstRow -1, 0, -1, -1, 2 and lastRow -1, 1, -1, -1, 2.
    for (int32_t i = 0; i < count; ++i) {
        const int32_t l = begin[i].sourceLength;
        if (l <= 0) continue;
        if (index->firstRow[l - 1] < 0) index->firstRow[l - 1] = i;
        index->lastRow[l - 1] = i;
    }
    return 1;
}

void NormStressLetterPhone(char* name) {
    if (!name) return;
    if (Str_CaseCmp(name, "OH0") == 0) name[2] = '1';
    else if (Str_CaseCmp(name, "EH0") == 0) name[2] = '1';
}

// Writes one byte per name, so "eh0 #" becomes the code of EH1 followed by kMarkerK. out needs
// room for 65 bytes and is empty after a failure; names holding only blanks succeed with an empty
// string.
int ConvertUserDictPhones(char* out, const char* names) {
    out[0] = '\0';
    if (!names) return 0;
    size_t written = 0;
    const char* p = names;
    while (true) {
        while (*p && IsPhoneNameBlank(*p)) ++p;
        if (!*p) break;
        // Holds seven characters and a NUL. A longer name is still read to its end but fails the
        // conversion, so that a shortened form cannot pass as another phone.
        char name[8];
        size_t n = 0;
        bool tooLong = false;
        for (; *p && !IsPhoneNameBlank(*p); ++p) {
            if (n + 1 < sizeof name) name[n++] = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
            else tooLong = true;
        }
        name[n] = '\0';
        if (tooLong || written >= static_cast<size_t>(kPhoneStringMax)) {
            out[0] = '\0';
            return 0;
        }
        NormStressLetterPhone(name);
        int code;
        if (std::strcmp(name, "#") == 0) code = kMarkerK;
        else if (std::strcmp(name, "-") == 0) code = kMarkerI;
        else code = PhoneCodeFromName(name);
        // Code 0 stands for an unknown name, and storing it would also end the phone string early.
        if (code == 0) {
            out[0] = '\0';
            return 0;
        }
        out[written++] = static_cast<char>(code);
    }
    out[written] = '\0';
    return 1;
}

UserDict* LoadUserDict(const char* path, const char* buffer, int length, int /*mode*/) {
    int textLength = 0;
    // A non-empty buffer takes precedence over the path, with no fall-back to the file if
    // unwrapping it fails.
    char* text = buffer && length > 0 ? UnwrapDataBuffer(buffer, length, &textLength, 1)
                                      : (path ? LoadWrappedFile(path, &textLength, 1) : nullptr);
    if (!text) return nullptr;
    // The spare byte behind the text is the NUL that ends its last line.
    if (textLength <= 0 || !CsvParser_IsCsv(text, 3, textLength)) {
        Mem_Free(text);
        return nullptr;
    }

    auto* dict = static_cast<UserDict*>(Mem_Alloc(sizeof(UserDict)));
    std::memset(dict, 0, sizeof *dict);
    dict->ready = kReadyOnCreate;

    std::vector<UserDictEntry> entries;
    {
        CsvParser* parser = CsvParser_Init();
        LineReader reader{dict};
        char* cursor = text;
        char* const end = text + textLength;
        while (char* line = GetNextLineToken(&cursor, end)) {
            UserDictEntry entry{};
            if (!reader.Read(parser, line, &entry)) continue;
            if (entry.kind == kUserDictExactKind) ++dict->exactCount;
            else ++dict->caselessCount;
            entries.push_back(entry);
        }
        CsvParser_Exit(parser);
    }
    // The entries hold their own copies of the strings, so the text can go before they are sorted.
    Mem_Free(text);
    if (entries.empty()) {
        Mem_Free(dict);
        return nullptr;
    }

    // A temporary index that borrows the vector's storage: only its two row tables are freed,
    // while the sort has reordered the vector itself for DropDuplicates.
    UserDictIndex all{};
    all.entries = entries.data();
    SortUserDictEntries(&all, static_cast<int32_t>(entries.size()), 'I');
    Mem_Free(all.firstRow);
    Mem_Free(all.lastRow);
    DropDuplicates(entries, dict);

    dict->exact = BuildIndex(entries, kUserDictExactKind, dict->exactCount, 'S');
    dict->caseless = BuildIndex(entries, kUserDictCaselessKind, dict->caselessCount, 'I');
    for (UserDictEntry& e : entries) FreeEntryStrings(e);
    // An alias into the exact index, released together with it and so not freed separately in
    // FreeUserDict.
    dict->exactEntries = dict->exact ? dict->exact->entries : nullptr;
    return dict;
}

void FreeUserDict(UserDict* dict) {
    if (!dict) return;
    FreeIndex(dict->exact, dict->exactCount);
    FreeIndex(dict->caseless, dict->caselessCount);
    Mem_Free(dict);
}
