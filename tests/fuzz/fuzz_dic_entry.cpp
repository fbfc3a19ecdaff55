// Lexicon entry contents through the decoder and every field reader.
#include <algorithm>
#include <cstring>
#include <vector>

#include "analysis/dic_entry.h"
#include "analysis/string_utils.h"
#include "fuzz/fuzz_harness.h"

namespace qxfuzz {

namespace {

// FuzzDicEntry copies the input into a lookup record, decodes it between guard bytes and checks
// the entry. The raw content then goes through the field readers, and the decoded entry through
// the functions that choose from it. Buffers are filled with one known byte beforehand, so a write
// outside the allowed size, or a write where none is due, shows up as a changed byte. The first
// broken rule ends the run with false.
constexpr uint8_t kFill = 0xA5;
constexpr size_t kGuard = 16;

// A destination of size bytes followed by guard bytes that no reader may touch.
struct Guarded {
    // Size 0 is allowed: the guard bytes still give data() real storage to point at.
    explicit Guarded(size_t size) : size(size), bytes(size + kGuard, kFill) {}
    char* data() { return reinterpret_cast<char*>(bytes.data()); }
    bool GuardIntact() const {
        return std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(size), bytes.end(),
                           [](uint8_t b) { return b == kFill; });
    }
    bool Untouched() const { return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == kFill; }); }
    size_t size;
    std::vector<uint8_t> bytes;
};

// The search stops at size, so an unterminated field is reported and not read past; length is set
// only on success.
bool Terminated(const char* text, size_t size, size_t* length) {
    const void* end = std::memchr(text, 0, size);
    if (!end) return false;
    *length = static_cast<size_t>(static_cast<const char*>(end) - text);
    return true;
}

bool BytesInRange(const char* text, size_t length, uint8_t low, uint8_t high) {
    for (size_t i = 0; i < length; ++i) {
        const uint8_t b = static_cast<uint8_t>(text[i]);
        if (b < low || b > high) return false;
    }
    return true;
}

// The decoded entry holds what its fields can hold, and nothing past its counts.
bool EntryIsSound(const DicEntry& e) {
    // The counts are checked first because the loop below relies on them to tell used slots from
    // unused ones.
    if (e.pronCount < 0 || e.pronCount > kEntryPronCapacity) return false;
    if (e.oAttrCount < 0 || e.oAttrCount > kEntryAttrCapacity) return false;
    if (e.spellMode != 0 && e.spellMode != 'E' && e.spellMode != 'A') return false;
    if (e.englishLetters > 1 || e.oValue >= kFieldAttribute) return false;
    size_t length = 0;
    if (!Terminated(e.mString, sizeof e.mString, &length) || !BytesInRange(e.mString, length, 1, 253)) return false;
    for (int i = 0; i < kEntryPronCapacity; ++i) {
        // Slots past the count must be zero. The caller filled the entry with kFill, so this holds
        // only if the decoder clears them.
        if (i >= e.pronCount) {
            if (e.prons[i][0] != 0 || e.pronTags[i] != 0 || e.pronNumbers[i] != 0) return false;
            continue;
        }
        if (!Terminated(e.prons[i], kEntryPronSize, &length) || !BytesInRange(e.prons[i], length, 1, 253)) return false;
        // The upper limit is 16383, the most that two base-128 digits can hold.
        if (e.pronTags[i] == kCodedZero || e.pronNumbers[i] < 0 || e.pronNumbers[i] > 127 * 128 + 127) return false;
    }
    return true;
}

// Walks the fields as the lattice builder does and reads each with both readers.
bool FieldReadersStayInBounds(const char* content) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(content);
    const size_t total = std::strlen(content);
    size_t at = 0;
    while (at < total) {
        int step = 0;
        // The letter found at this position comes last, so at least one request matches; the
        // others mostly ask for a field that is not there.
        const uint8_t letters[] = {kFieldAnalysis, kFieldLetterMarks, kFieldClass, kFieldPronunciation,
                                   kFieldSpelling, bytes[at]};
        for (uint8_t letter : letters) {
            for (int outSize : {0, 1, kEntryAnalysisFieldLimit - 1, kEntryAnalysisFieldLimit}) {
                Guarded out(static_cast<size_t>(outSize));
                int consumed = -1;
                const int n = ExtractEntryField(out.data(), outSize, bytes + at, letter, &consumed);
                if (!out.GuardIntact()) return false;
                // consumed includes the field letter and n does not, hence the limit of consumed -
                // 1. At least one byte must be consumed, or the walk would never end.
                if (consumed < 1 || at + static_cast<size_t>(consumed) > total || n < 0 || n > consumed - 1)
                    return false;
                // A letter that does not match must yield 0 and write nothing. For a match, n may
                // exceed outSize, so only the bytes that fit are compared: with n = 5 and outSize
                // = 1, one byte.
                if (letter != bytes[at] ? n != 0 || !out.Untouched()
                                        : std::memcmp(out.data(), bytes + at + 1,
                                                      static_cast<size_t>(std::min(n, outSize))) != 0)
                    return false;
                // The distance to the next field may depend neither on the letter asked for nor on
                // the size of the output.
                if (step != 0 && step != consumed) return false;
                step = consumed;
            }
        }
        // When the letter is the last byte, this points at the terminator, which is the empty
        // source handled below.
        const char* src = content + at + 1;
        for (uint8_t separator : {static_cast<uint8_t>('/'), static_cast<uint8_t>(0)}) {
            for (int dstSize : {1, kEntryAnalysisFieldLimit}) {
                Guarded dst(static_cast<size_t>(dstSize));
                const int n = CopyEntryField(dst.data(), dstSize, src, separator);
                if (!dst.GuardIntact() || n < 0 || n > kEntryWindow) return false;
                // An empty source leaves the destination wholly unwritten, without even a
                // terminator, so it cannot be checked as a string.
                if (*src == 0) {
                    if (n != 0 || !dst.Untouched()) return false;
                    continue;
                }
                // The answer is the length before cutting, while the text is cut to leave room for
                // its terminator: with n = 10 and dstSize = 1 the string is empty.
                size_t length = 0;
                if (!Terminated(dst.data(), static_cast<size_t>(dstSize), &length) ||
                    length != static_cast<size_t>(std::min(n, dstSize - 1)))
                    return false;
            }
        }
        at += static_cast<size_t>(step);
    }
    return true;
}

bool ChoicesAreSound(const DicEntry& e) {
    // The range goes one step beyond a byte on both sides, so tags that no entry can hold are
    // tried too.
    for (int tag = -1; tag <= 256; ++tag) {
        Guarded dst(kEntryPronSize);
        uint8_t outTag = 0x77;
        const int r = PickPronunciationByTag(dst.data(), &e, tag, &outTag);
        if (!dst.GuardIntact() || (r != 0 && r != -1)) return false;
        size_t length = 0;
        if (!Terminated(dst.data(), kEntryPronSize, &length)) return false;
        // A failed choice must clear both outputs; the 0x77 set above would reveal a tag left
        // alone.
        if (r == -1 && (length != 0 || outTag != 0)) return false;
        if (r == 0) {
            // Text and tag must come from the same slot; a pronunciation paired with the tag of
            // another slot is refused.
            bool listed = false;
            for (int k = 0; k < e.pronCount && !listed; ++k)
                listed = e.pronTags[k] == outTag && std::strcmp(e.prons[k], dst.data()) == 0;
            if (!listed) return false;
        }
        // Without a destination only a pronunciation of the tag itself answers, and
        // then the choice with a destination is one of that tag too.
        uint8_t bareTag = 0x77;
        const int bare = PickPronunciationByTag(nullptr, &e, tag, &bareTag);
        // For -1 and 256 the call must answer -1, since a byte can never equal them.
        if (bare == 0 ? bareTag != tag || r != 0 || outTag != tag : bare != -1 || bareTag != 0) return false;

        char symbol = 'q';
        const int applied = PickRuleSymbol(&symbol, &e, tag);
        if (applied == 1 ? static_cast<uint8_t>(symbol) != e.oValue : applied != -1) return false;
    }
    for (int strict : {0, 1}) {
        const int mark = DictEntryMark(&e, strict);
        if (mark != 0 && mark != 1) return false;
    }
    return true;
}

}  // namespace

bool FuzzDicEntry(const uint8_t* data, size_t size) {
    DicLookupRecord record;
    std::memset(&record, 0, sizeof record);
    // One byte is held back, so the zeroed record always keeps a terminator.
    const size_t n = std::min(size, sizeof record.content - 1);
    std::memcpy(record.content, data, n);
    // The length ends at the first zero byte, so input after it does not count as content.
    record.length = static_cast<int32_t>(strnlen(record.content, sizeof record.content));

    struct {
        uint8_t before[kGuard];
        DicEntry entry;
        uint8_t after[kGuard];
    } guarded;
    // Filling the entry as well as its guards means nothing can pass as cleared unless the decoder
    // cleared it.
    std::memset(&guarded, kFill, sizeof guarded);
    const int decoded = DecodeDicEntry(&guarded.entry, &record);
    const DicEntry& entry = guarded.entry;
    // Empty content must answer 0, yet the entry still has to be sound, as it is used further down
    // in either case.
    if (decoded != (record.content[0] != 0 ? 1 : 0) || !EntryIsSound(entry)) return false;
    for (size_t i = 0; i < kGuard; ++i)
        if (guarded.before[i] != kFill || guarded.after[i] != kFill) return false;

    // Nothing beyond the decoder's window counts.
    if (record.length > kEntryWindow) {
        DicLookupRecord cut = record;
        cut.content[kEntryWindow] = '\0';
        cut.length = kEntryWindow;
        DicEntry windowed;
        DecodeDicEntry(&windowed, &cut);
        // Compares the whole struct, any padding included, so the decoder has to set every byte of
        // an entry and not just the fields it found.
        if (std::memcmp(&windowed, &entry, sizeof entry) != 0) return false;
    }
    return FieldReadersStayInBounds(record.content) && ChoicesAreSound(entry);
}

}  // namespace qxfuzz
