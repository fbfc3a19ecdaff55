// Harnesses of the lexicon side of the word analysis: the four files of a
// perfect-hash dictionary through the loaders and lookups, and word-list files.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/dic_entry.h"
#include "analysis/lexicon.h"
#include "analysis/lexicon_hash.h"
#include "analysis/word_list.h"
#include "fuzz/fuzz_harness.h"
#include "runtime/db_directory.h"
#include "runtime/db_file.h"
#include "runtime/text.h"
#include "writer/container_writer.h"

namespace qxfuzz {

namespace {

using Bytes = std::vector<uint8_t>;

// Sets what the readers depend on (byte order, container directory) for the scratch
// container while the object lives, and restores it after.
class ReaderState {
public:
    // The initialiser saves the old flag before the body sets it to 0. An object must therefore
    // exist before Mount, because the scratch container is written and read under flag 0 with an
    // empty directory.
    ReaderState() : byteOrder_(ByteOrderFlag) {
        ByteOrderFlag = 0;
        ClearDbDirectory();
    }
    // The destructor runs on early returns too, so the directory of the scratch container never
    // outlives the harness call that mounted it.
    ~ReaderState() {
        ClearDbDirectory();
        ByteOrderFlag = byteOrder_;
    }
    // A copy would run the destructor's restore a second time, possibly after the flag had been
    // changed again.
    ReaderState(const ReaderState&) = delete;
    ReaderState& operator=(const ReaderState&) = delete;

private:
    int32_t byteOrder_;
};

// The trailing slash lets Mount append a file name directly. The loaders are given the folder
// without it, so their callers cut the last character.
const std::string& DictFolderName() {
    static const std::string name = "data-common/dict-xlu/";
    return name;
}

// Packs the files into one container image, writes it to the scratch folder and reads its
// directory back. False means that the set-up failed, and the harnesses report this like a broken
// invariant. A later Mount overwrites the same container file.
bool Mount(const std::vector<std::pair<std::string, Bytes>>& files) {
    std::vector<qxdata::ContainerEntry> entries;
    for (const auto& [name, bytes] : files) entries.push_back({"/build/" + DictFolderName() + name, bytes});
    const Bytes image = qxdata::BuildContainerImage(entries);
    const std::string path = ScratchDir() + kDefaultContainerName;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(image.data(), 1, image.size(), f) == image.size();
    // fclose comes first in the condition so that the file is closed even after a short write. Its
    // result counts because buffered bytes may fail to reach the disk only at that point.
    if (std::fclose(f) != 0 || !written || image.empty()) return false;
    ClearDbDirectory();
    // The count check catches a directory that was read but lost or added entries.
    return ReadDbDirectory(ScratchDir().c_str(), "", 0) && DbDirectoryCount == static_cast<int32_t>(files.size());
}

// Reads four bytes, lowest first, whatever the host's byte order: 10 01 00 00 gives 272 and FF FF
// FF FF gives -1. The shifts are done unsigned so that a high top byte does not overflow an int.
// The caller must make sure that at + 3 lies inside b.
int32_t Le32(const Bytes& b, size_t at) {
    return static_cast<int32_t>(static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
                                static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

// Compares the raw bytes, padding included, so a single leftover pointer or count makes a freed
// dictionary count as not empty.
bool DicIsEmpty(const HashDicState& d) {
    static const HashDicState zero{};
    return std::memcmp(&d, &zero, sizeof d) == 0;
}

// A loaded dictionary: every table the parameters index is there and long enough,
// and the files hold every slot.
bool LoadedStateFits(const HashDicState& d, const Bytes& offsets, const Bytes& checks) {
    if (!d.ready || !d.records || !d.offsets || !d.checks || !d.paramsImage) return false;
    if (d.maxRecordLength < 0 || d.maxRecordLength >= kMaxRecordLengthLimit) return false;
    // The offset file has a 4-byte head and then 4 bytes per slot, the check file 2 bytes per
    // slot: 3 keys need at least 16 and 6 bytes. The 64-bit arithmetic keeps a huge keyCount from
    // wrapping. ExpectedContent indexes both files by slot and relies on these sizes.
    if (static_cast<int64_t>(offsets.size()) < 4 + 4 * static_cast<int64_t>(d.keyCount) ||
        static_cast<int64_t>(checks.size()) < 2 * static_cast<int64_t>(d.keyCount))
        return false;
    const LexiconTab tab = LexiconTabOf(d.blen);
    // Without a table only a range of 0 or 1 is accepted. The unsigned cast turns a negative range
    // into a large number, so one comparison refuses both kinds.
    if (tab == LexiconTab::kNone) return d.mode != kChecksumMode && static_cast<uint32_t>(d.range) < 2;
    // A power of two has no bit in common with the number below it: 256 & 255 is 0, but 384 & 383
    // is 256. The table must also hold at least blen entries.
    if ((d.blen & (d.blen - 1)) != 0 || d.tabCount < 0 || static_cast<uint32_t>(d.tabCount) < d.blen) return false;
    switch (tab) {
        case LexiconTab::kByte: return d.tab8 && !d.tab16 && !d.tab32 && !d.scramble;
        case LexiconTab::kWord: return d.tab32 && !d.tab8 && !d.tab16 && !d.scramble;
        case LexiconTab::kHalfWord: return d.tab16 && !d.tab8 && !d.tab32 && !d.scramble;
        // Here the byte table's values are themselves indexes into the scramble table, so the
        // first blen of them are checked against scrambleCount.
        case LexiconTab::kScrambled:
            if (!d.tab8 || !d.scramble || d.tab16 || d.tab32) return false;
            for (uint32_t i = 0; i < d.blen; ++i)
                if (d.tab8[i] >= d.scrambleCount) return false;
            return true;
        case LexiconTab::kNone: break;
    }
    return false;
}

// What a lookup must answer, worked out from the file bytes: the content of the
// key's record, or nothing.
bool ExpectedContent(const HashDicState& d, const Bytes& records, const Bytes& offsets, const Bytes& checks,
                     const std::string& key, std::string& content) {
    const size_t n = key.size();
    // A key with a zero byte can never match, since the record's key ends at its first zero.
    if (n >= static_cast<size_t>(kDicContentSize) || key.find('\0') != std::string::npos) return false;
    // The slot is computed by LexiconSlot from the loaded parameters, so this step is not an
    // independent check. What follows is worked out from the file bytes.
    const LexiconSlotParams p{d.mode,      static_cast<uint32_t>(d.salt),  static_cast<uint32_t>(d.alen),
                              static_cast<uint32_t>(d.shift), d.blen, static_cast<uint32_t>(d.range),
                              d.scramble,  d.tab32,          d.tab8,        d.tab16};
    const uint32_t slot = LexiconSlot(p, reinterpret_cast<const uint8_t*>(key.data()), n);
    if (slot >= d.keyCount) return false;
    // A slot's first check byte is the key length, read as signed, and the second is the key's
    // first byte, 0 for an empty key. A length byte of 0x85 reads as -123 and matches no key, so
    // keys over 127 bytes are always expected to be absent.
    if (static_cast<int8_t>(checks[2 * slot]) != static_cast<int64_t>(n) ||
        checks[2 * slot + 1] != static_cast<uint8_t>(n ? key[0] : 0))
        return false;
    const int32_t offset = Le32(offsets, 4 + 4 * static_cast<size_t>(slot));
    // An offset equal to the file size passes here but gives an empty window, which the length
    // test below refuses.
    if (offset < 0 || static_cast<size_t>(offset) > records.size()) return false;
    // The record may be read no further than maxRecordLength bytes or the end of the file. With
    // 100 bytes of records, offset 90 and a maximum of 32, the window is bytes 90 to 99.
    const size_t end = std::min(records.size(), static_cast<size_t>(offset) + static_cast<size_t>(d.maxRecordLength));
    const std::string window(records.begin() + offset, records.begin() + static_cast<std::ptrdiff_t>(end));
    if (window.size() <= n || window.compare(0, n, key) != 0 || window[n] != 0) return false;
    // The content runs from after the key's zero to the next zero. For key "ab" in "ab\0xyz\0", n
    // is 2 and stop is 6, so the content is the 3 bytes "xyz". Without a second zero inside the
    // window the key counts as absent.
    const size_t stop = window.find('\0', n + 1);
    if (stop == std::string::npos) return false;
    content = window.substr(n + 1, stop - n - 1);
    return true;
}

// Searches only the field's own size, so an unterminated string is reported without reading past
// it.
bool Terminated(const char* text, size_t size) { return std::memchr(text, 0, size) != nullptr; }

// A found content, whatever its bytes, decodes into an entry that keeps to its
// capacities: counts within the arrays, every string it filled terminated inside
// its field, flags with their few values; and the lexicon mark read from it is 0 or 1.
bool DecodedEntryFits(const DicLookupRecord& hit) {
    DicEntry entry;
    std::memset(&entry, 0x5A, sizeof entry);  // nothing stale may pass for decoded
    const int decoded = DecodeDicEntry(&entry, &hit);
    if (decoded != (hit.content[0] != 0 ? 1 : 0)) return false;
    if (entry.pronCount < 0 || entry.pronCount > kEntryPronCapacity) return false;
    if (entry.oAttrCount < 0 || entry.oAttrCount > kEntryAttrCapacity) return false;
    if (entry.spellMode != 0 && entry.spellMode != 'E' && entry.spellMode != 'A') return false;
    if (entry.englishLetters > 1) return false;
    if (!Terminated(entry.mString, sizeof entry.mString)) return false;
    for (int k = 0; k < entry.pronCount; ++k)
        if (!Terminated(entry.prons[k], sizeof entry.prons[k])) return false;
    for (int strict = 0; strict < 2; ++strict) {
        const int mark = DictEntryMark(&entry, strict);
        if (mark != 0 && mark != 1) return false;
    }
    // An empty content must still have overwritten the 0x5A fill of the counts and of mString with
    // zeros.
    if (decoded == 0) return entry.pronCount == 0 && entry.oAttrCount == 0 && entry.mString[0] == 0;
    return true;
}

// The result code must agree with the expectation, and a miss must leave an empty record. For a
// hit, the length is compared before it is used as an index, and the content then also goes
// through the decoder.
bool AnswerFits(int result, const DicLookupRecord& out, bool expected, const std::string& content) {
    if (result != (expected ? kDicFound : kDicAbsent)) return false;
    if (!expected) return out.length == 0 && out.content[0] == 0;
    return out.length == static_cast<int32_t>(content.size()) && out.content[out.length] == 0 &&
           std::memcmp(out.content, content.data(), content.size()) == 0 && DecodedEntryFits(out);
}

// Looks key up in both dictionaries (loaded from the same bytes) in every way.
bool LookupsFit(const std::string& key, const Bytes& records, const Bytes& offsets, const Bytes& checks) {
    std::string content;
    // One expectation serves both dictionaries because they are loaded from the same bytes. When
    // nothing was loaded, every search has to answer absent.
    const bool expected = TextAnalDic.ready && ExpectedContent(TextAnalDic, records, offsets, checks, key, content);
    // The searches taking a C string are tried only with keys they can receive whole: c_str()
    // would end at an inner zero, and the key length is limited.
    const bool word = key.size() <= static_cast<size_t>(kLexiconKeyMaxLength) && key.find('\0') == std::string::npos;
    DicLookupRecord out;
    DicLookupRecord request{};
    std::memcpy(request.content, key.data(), std::min(key.size(), sizeof request.content - 1));
    // A request's length counts the ending zero, so a 3-byte key is sent as 4, while the length in
    // an answer does not count it.
    request.length = static_cast<int32_t>(key.size()) + 1;
    if (!AnswerFits(SearchHashDic(&request, &out), out, expected, content)) return false;
    if (!AnswerFits(SearchTppDic(&request, &out), out, expected, content)) return false;
    if (word) {
        const std::string text = key;
        if (!AnswerFits(SearchTextAnalDic(text.c_str(), &out), out, expected, content)) return false;
        if (!AnswerFits(SearchTppDicWord(text.c_str(), &out), out, expected, content)) return false;
        // The main lexicon's mark of the word: what its decoded entry gives, 0 when absent.
        for (int strict = 0; strict < 2; ++strict) {
            int mark = 0;
            if (expected && SearchTextAnalDic(text.c_str(), &out) == kDicFound) {
                DicEntry entry;
                DecodeDicEntry(&entry, &out);
                mark = DictEntryMark(&entry, strict);
            }
            if (DictEntryTest(text.c_str(), strict) != mark) return false;
        }
    }
    return true;
}

}  // namespace

// Loads the same four files as the main and the preprocessing dictionary, checks both states,
// looks up keys taken from the records, and finally requires both states to be zero again after
// freeing. A refused load is a valid outcome if both loaders refuse; the lookups then still run
// and must find nothing.
bool FuzzLexicon(const uint8_t* data, size_t size) {
    // Four files: three int32 lengths, then the files' bytes; the last file takes
    // what is left.
    Bytes part[4];
    // An input under 12 bytes puts at at its end, which leaves all four files empty.
    size_t at = size >= 12 ? 12 : size;
    for (int i = 0; i < 4; ++i) {
        size_t length = size - at;
        if (i < 3 && size >= 12) {
            uint32_t declared = 0;
            std::memcpy(&declared, data + 4 * i, 4);
            // A declared length is cut to what is left, and a negative one, read as unsigned, is
            // cut the same way. In a 20-byte input declaring 5 and 100, the first file gets 5
            // bytes, the second the remaining 3, and the others none.
            length = std::min<size_t>(declared, size - at);
        }
        part[i].assign(data + at, data + at + length);
        at += length;
    }
    const Bytes& records = part[1];
    const Bytes& offsets = part[2];
    const Bytes& checks = part[3];
    // Declared ahead of Mount so that its destructor also cleans up when Mount fails.
    ReaderState state;
    static const char* const kNames[2][4] = {{"hashparams", "xluttsdict", "hashidx", "hashcont"},
                                             {"hashparams_tpp", "xluttsdict_tpp", "hashidx_tpp", "hashcont_tpp"}};
    std::vector<std::pair<std::string, Bytes>> files;
    for (const auto& names : kNames)
        for (int i = 0; i < 4; ++i) files.emplace_back(names[i], part[i]);
    if (!Mount(files)) return false;
    const std::string folder = ScratchDir() + DictFolderName().substr(0, DictFolderName().size() - 1);
    const int loaded = LoadFtaTextAnalDic(folder.c_str());
    const int tpp = LoadTppDic(folder.c_str());
    // Identical bytes must give both loaders the same verdict, and only these two codes are
    // allowed.
    bool ok = (loaded == kDicOk || loaded == kDicFailed) && tpp == loaded;
    if (ok && loaded == kDicOk)
        ok = LoadedStateFits(TextAnalDic, offsets, checks) && LoadedStateFits(TppDict, offsets, checks);
    if (ok && loaded == kDicFailed) ok = !TextAnalDic.ready && !TppDict.ready;

    // The keys of the records the first slots point at, every zero-ended piece of
    // the record file, and each of them changed in its last byte.
    std::vector<std::string> keys;
    const int64_t slots = loaded == kDicOk ? std::min<int64_t>(TextAnalDic.keyCount, 64) : 0;
    for (int64_t s = 0; s < slots; ++s) {
        const int32_t offset = Le32(offsets, 4 + 4 * static_cast<size_t>(s));
        if (offset < 0 || static_cast<size_t>(offset) >= records.size()) continue;
        const auto* start = reinterpret_cast<const char*>(records.data()) + offset;
        // strnlen is limited by the bytes left in the file as well as by 40, because the last
        // record may have no ending zero.
        keys.emplace_back(start, strnlen(start, std::min<size_t>(40, records.size() - static_cast<size_t>(offset))));
    }
    for (size_t from = 0; from < records.size() && keys.size() < 160;) {
        const auto* start = reinterpret_cast<const char*>(records.data()) + from;
        const size_t n = strnlen(start, records.size() - from);
        keys.emplace_back(start, std::min<size_t>(n, 40));
        // Steps by the full piece length, not the 40 bytes kept, so the next piece starts after a
        // real zero. Contents become keys too: "ab\0xyz\0" gives "ab" at 0 and "xyz" at 3.
        from += n + 1;
    }
    // The count is fixed first because the loop appends to keys and would otherwise go on to
    // change its own additions.
    const size_t stored = keys.size();
    for (size_t i = 0; i < stored; ++i) {
        if (keys[i].empty()) continue;
        std::string changed = keys[i];
        // Flipping the lowest bit turns 'a' into '`', a near miss of a stored key. A last byte of
        // 1 becomes 0, which gives a key with a zero byte inside its length.
        changed.back() = static_cast<char>(changed.back() ^ 1);
        keys.push_back(changed);
    }
    // The empty key is looked up as well, whatever the records hold.
    keys.emplace_back();
    for (const std::string& key : keys) {
        if (!ok) break;
        ok = LookupsFit(key, records, offsets, checks);
    }
    // Both are freed even after a failed check, so the next input does not start with a loaded
    // dictionary.
    FreeFtaTextAnalDic();
    FreeTppDic();
    return ok && DicIsEmpty(TextAnalDic) && DicIsEmpty(TppDict);
}

namespace {

// The items a word-list file holds, worked out here from its bytes: unwrapped when
// its first three bytes equal its last three, cut at LF, CR or CR LF; false for an
// empty list, an empty or blank line, a '|' or text after a zero byte.
bool ExpectedItems(const uint8_t* data, size_t size, std::vector<std::string>& items) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // A wrapped file is 3 mark bytes, the body, a key byte and the same 3 marks, hence at least 7
    // bytes. The key is subtracted from each body byte modulo 256: in x y z 62 01 x y z (the
    // middle two in hex), 62 less 01 gives 'a'.
    if (size >= 7 && std::memcmp(data, data + size - 3, 3) == 0) {
        const uint8_t key = data[size - 4];
        text.clear();
        for (size_t i = 3; i < size - 4; ++i) text.push_back(static_cast<char>(data[i] - key));
    }
    const size_t zero = text.find('\0');
    if (zero != std::string::npos) {
        // Zeros at the end are padding and are dropped, so "ab\0\0" reads as "ab", while "ab\0c"
        // makes the whole file invalid.
        if (text.find_first_not_of('\0', zero) != std::string::npos) return false;
        text.resize(zero);
    }
    items.clear();
    size_t p = 0;
    while (p < text.size()) {
        size_t end = text.find_first_of("\r\n", p);
        std::string line = text.substr(p, end == std::string::npos ? std::string::npos : end - p);
        // A last line without a line end still counts, and a line end at the very end starts no
        // further line. CR LF is skipped as one: in "a\r\nb" the break is at 1 and the next line
        // starts at 3. LF CR is two breaks with an empty line between them, which refuses the
        // file.
        if (end == std::string::npos)
            p = text.size();
        else
            p = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
        const size_t first = line.find_first_not_of("\t\v\f ");
        if (first == std::string::npos || line.find('|') != std::string::npos) return false;
        // Leading tabs, vertical tabs, form feeds and spaces are dropped, but only tabs and spaces
        // at the end, so a trailing form feed stays part of the item.
        line = line.substr(first);
        while (!line.empty() && (line.back() == '\t' || line.back() == ' ')) line.pop_back();
        items.push_back(line);
    }
    return !items.empty();
}

int Compare(int mode, const char* a, const char* b) {
    return mode == kCompareIgnoreCase ? Str_CaseCmp(a, b) : std::strcmp(a, b);
}

// A hit must always be in range and equal to the word under the list's comparison. A miss is an
// error only when mustFind is set.
bool SearchFits(const WordList* list, int mode, const std::string& word, bool mustFind) {
    const int i = SearchWordList(list, word.c_str());
    if (i == -1) return !mustFind;
    return i >= 0 && i < list->count && Compare(mode, list->keys[i], word.c_str()) == 0;
}

}  // namespace

// Loads one mounted file once per compare mode and compares the list with the items ExpectedItems
// worked out. A file it refuses must give a null list in both modes.
bool FuzzWordList(const uint8_t* data, size_t size) {
    ReaderState state;
    if (!Mount({{"wab.txt2", Bytes(data, data + size)}})) return false;
    std::vector<std::string> expected;
    const bool loads = ExpectedItems(data, size, expected);
    const std::string folder = ScratchDir() + DictFolderName().substr(0, DictFolderName().size() - 1);
    for (int mode : {kCompareIgnoreCase, int{'E'}}) {
        WordList* list = LoadWordListFile(folder.c_str(), "wab.txt2", kWordListByLine, mode);
        if (!loads) {
            if (list) {
                FreeWordList(list);
                return false;
            }
            continue;
        }
        bool ok = list && list->count == static_cast<int32_t>(expected.size()) && list->compareMode == mode;
        bool sorted = true;
        for (int i = 0; ok && i < list->count; ++i) {
            // In a by-line list key and value are the same pointer, and the items stand in file
            // order.
            ok = list->keys[i] == list->values[i] && expected[i] == list->keys[i];
            // Equal neighbours also count as unsorted, so with duplicates, or with "b" before "a",
            // a search may answer -1.
            if (i > 0 && Compare(mode, list->keys[i - 1], list->keys[i]) >= 0) sorted = false;
        }
        // In a sorted list every item is found; any search answers -1 or an equal item.
        for (int i = 0; ok && i < list->count; ++i) {
            std::string item = list->keys[i];
            ok = SearchFits(list, mode, item, sorted);
            std::string upper = item;
            for (char& c : upper) c = static_cast<char>(FoldUpper(static_cast<unsigned char>(c)));
            // The upper-case form and the item with an "x" added may or may not be in the list, so
            // only a wrong hit fails here.
            ok = ok && SearchFits(list, mode, upper, false) && SearchFits(list, mode, item + "x", false);
        }
        FreeWordList(list);
        if (!ok) return false;
    }
    return true;
}

}  // namespace qxfuzz
