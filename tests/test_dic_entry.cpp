/*
 * Checks how a dictionary entry, a byte string of lettered fields, is decoded and what is then
 * decided from it. The first half builds contents by hand, passes them through Record() and
 * Decoded(), and compares the resulting DicEntry or feeds it to the functions that pick a
 * pronunciation or compute a mark. The field scanners are called directly on raw bytes. The second
 * half goes the whole way round: words are encoded by the writer, packed into a container, loaded,
 * and looked up by key. Those tests share the global lexicon and directory state, so their fixture
 * clears it before and after each test.
 */
#include "analysis/dic_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/lexicon.h"
#include "analysis/morph_tags.h"
#include "analysis/phone_inventory.h"
#include "runtime/db_directory.h"
#include "runtime/text.h"
#include "test_support.h"
#include "writer/dic_entry_writer.h"
#include "writer/lexicon_writer.h"

namespace {

// Entry contents are written as byte strings; these name the field bytes.
#define END "\xFF"
// Both names are string literals so that they paste onto their neighbours before any + is applied.
// A literal boundary also ends a hex escape, so "\x0C" END is exactly two bytes, 0x0C and 0xFF.
#define ATTR "\xFE"

// Content longer than the record's array is cut without notice. The cut leaves one byte free, and
// the memset makes it zero, so the content is zero-terminated at full length too.
DicLookupRecord Record(const std::string& content) {
    DicLookupRecord record;
    std::memset(&record, 0, sizeof record);
    const size_t n = std::min(content.size(), sizeof record.content - 1);
    std::memcpy(record.content, content.data(), n);
    record.length = static_cast<int32_t>(n);
    return record;
}

// The entry is filled with 0x5A first, so a zero expected by a test has to be written by the
// decoder and cannot be left over from a fresh object. The result is optional because several
// tests only need the entry.
DicEntry Decoded(const std::string& content, int* result = nullptr) {
    DicEntry entry;
    std::memset(&entry, 0x5A, sizeof entry);
    const DicLookupRecord record = Record(content);
    const int r = DecodeDicEntry(&entry, &record);
    if (result) *result = r;
    return entry;
}

std::string Repeat(char c, size_t n) { return std::string(n, c); }

// An 'L' field (tag 6; morph type 6, connection class 129, morph tag 80, no form
// code, stress position 2, no stress key; separator, lexical form, vowel marks)
// whose morph tag is the byte of 'P': the decoder must skip it whole rather than
// read a pronunciation out of it.
const std::string kAnalysis = "L" "\x06" "\x06" "\x81\x01" "\x50" "\x80" "\x02" "\x80" "#" "casa" "/" "0010" END;

struct Pron {
    std::string phones;
    int tag;
    // Zero when there is none. A first byte above 128 opens a two-byte number: 0x81 0x85 gives 1 *
    // 128 + 5 = 133, and 0x81 cut off by the end of the content gives 128.
    int number;
};

struct DecodeCase {
    const char* name;
    std::string content;
    // A character code held in an int: 'A' when the 'S' field holds an A, 'E' for an 'S' field
    // without one, and 0 when there is no 'S' field.
    int spellMode;
    int englishLetters;
    std::string mString;
    std::vector<Pron> prons;
    // The last value byte of the last 'O' field read, so "O\x03\x02" gives 2. It stays 0 without
    // such a field.
    int oValue;
    // Can be shorter than the number of 'O' fields, since a field without an attribute adds
    // nothing here.
    std::vector<int> attributes;
};

TEST(DicEntry, DecodesFields) {
    const std::string k(1, static_cast<char>(kPhoneK));
    const std::string a(1, static_cast<char>(kPhoneA1));
    const std::string s(1, static_cast<char>(kPhoneS));
    // Contents made from plain literals end at their first zero byte, so a row that needs an
    // embedded zero must give its length explicitly. To read a row, follow the bytes: in "tag
    // without number", 0xFE opens the tag, 6 is the tag, and 0xFF closes the field before a number
    // is seen, giving {k, 6, 0}; the next 'P' then starts a second pronunciation.
    const DecodeCase cases[] = {
        {"only analyses", kAnalysis + kAnalysis, 0, 0, "", {}, 0, {}},
        {"analysis without terminator", "L\x06\x86\x81\x50", 0, 0, "", {}, 0, {}},
        {"pronunciation without tag", kAnalysis + "P" + k + a + END, 0, 0, "", {{k + a, 0, 0}}, 0, {}},
        {"tag 128 and number 128 mean none", "P" + k + ATTR "\x80\x80" END, 0, 0, "", {{k, 0, 0}}, 0, {}},
        {"two-byte number", "P" + k + ATTR "\x06\x81\x85" END, 0, 0, "", {{k, 6, 133}}, 0, {}},
        {"one-byte number", "P" + k + ATTR "\x0B\x07", 0, 0, "", {{k, 11, 7}}, 0, {}},
        {"tag without number", "P" + k + ATTR "\x06" END "P" + a + END, 0, 0, "", {{k, 6, 0}, {a, 0, 0}}, 0, {}},
        {"two-byte number cut by the end", "P" + k + ATTR "\x06\x81", 0, 0, "", {{k, 6, 128}}, 0, {}},
        {"254 ending the content", "P" + k + ATTR, 0, 0, "", {{k, 0, 0}}, 0, {}},
        {"empty pronunciation", "P" END, 0, 0, "", {{"", 0, 0}}, 0, {}},
        {"spelling cancelled with English letters", "S" "A*" END, 'A', 1, "", {}, 0, {}},
        {"empty spelling field", "S" END, 'E', 0, "", {}, 0, {}},
        {"spelling without terminator", "S*", 'E', 1, "", {}, 0, {}},
        {"letter marks", "M" "0tc" END "P" + k, 0, 0, "0tc", {{k, 0, 0}}, 0, {}},
        {"letter marks cut to 29 bytes", "M" + Repeat('x', 40) + END, 0, 0, Repeat('x', 29), {}, 0, {}},
        {"pronunciation cut to 64 bytes", "P" + Repeat('\x1C', 70) + ATTR "\x0C" END, 0, 0, "",
         {{Repeat('\x1C', 64), 12, 0}}, 0, {}},
        {"class without attribute", "O\x01" END, 0, 0, "", {}, 1, {}},
        {"last value byte is the class", "O\x03\x02" END, 0, 0, "", {}, 2, {}},
        {"class with attribute", "O\x02" ATTR "\x0C" END, 0, 0, "", {}, 2, {12}},
        // One slot per attribute found: the field without one takes none.
        {"attribute slots follow the fields that have one",
         "O\x02" END "O\x01" ATTR "\x06" END "O\x01" END "O\x01" ATTR "\x0B", 0, 0, "", {}, 1, {6, 11}},
        {"254 ending a class field", "O\x02" ATTR, 0, 0, "", {}, 2, {}},
        {"unknown letters and stray terminators are skipped", "X\x01" END END "Q" END "P" + s, 0, 0, "",
         {{s, 0, 0}}, 0, {}},
        // Only leading analyses are skipped: a later 'L' is a loose byte, and the 'P'
        // byte inside it starts a pronunciation.
        {"analysis after another field", "P" + k + END + kAnalysis, 0, 0, "",
         {{k, 0, 0}, {"\x80\x02\x80#casa/0010", 0, 0}}, 0, {}},
        {"every field", kAnalysis + "M" "0c" END "O\x01" ATTR "\x0C" END "P" + k + a + ATTR "\x0C\x81\x80" END
                            "P" + s + ATTR "\x06" END "S" "*" END,
         'E', 1, "0c", {{k + a, 12, 128}, {s, 6, 0}}, 1, {12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int result = 0;
        const DicEntry e = Decoded(c.content, &result);
        // Success means that there was content to decode, not that a field was found: the rows
        // holding only analyses also expect 1.
        EXPECT_EQ(result, 1);
        EXPECT_EQ(e.spellMode, c.spellMode);
        EXPECT_EQ(e.englishLetters, c.englishLetters);
        EXPECT_EQ(std::string(e.mString), c.mString);
        // Fatal on purpose: the loop below indexes the entry by the expected count. A mismatch
        // here ends the whole test, so later rows are not run.
        ASSERT_EQ(e.pronCount, static_cast<int>(c.prons.size()));
        for (size_t i = 0; i < c.prons.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(std::string(e.prons[i]), c.prons[i].phones);
            EXPECT_EQ(e.pronTags[i], c.prons[i].tag);
            EXPECT_EQ(e.pronNumbers[i], c.prons[i].number);
        }
        EXPECT_EQ(e.oValue, c.oValue);
        ASSERT_EQ(e.oAttrCount, static_cast<int>(c.attributes.size()));
        for (size_t i = 0; i < c.attributes.size(); ++i) EXPECT_EQ(e.oAttributes[i], c.attributes[i]);
    }
}

TEST(DicEntry, DecodingStopsAtTheEntryCapacity) {
    std::string content;
    // The loop counts must stay above the two capacities, or nothing is dropped and the limit goes
    // untested. Each field carries its own number as phone and as tag, which shows which fields
    // were kept.
    for (int i = 1; i <= 8; ++i) content += "P" + std::string(1, static_cast<char>(i)) + ATTR + std::string(1, static_cast<char>(i)) + END;
    for (int i = 1; i <= 9; ++i) content += "O\x01" ATTR + std::string(1, static_cast<char>(20 + i)) + END;
    content += "S*";  // still read after the dropped fields
    const DicEntry e = Decoded(content);
    ASSERT_EQ(e.pronCount, kEntryPronCapacity);
    for (int i = 0; i < kEntryPronCapacity; ++i) {
        // Field i + 1 in slot i means that the earliest fields are kept and the surplus ones are
        // dropped, with no overwriting of the last slot.
        EXPECT_EQ(e.prons[i][0], i + 1);
        EXPECT_EQ(e.pronTags[i], i + 1);
    }
    ASSERT_EQ(e.oAttrCount, kEntryAttrCapacity);
    for (int i = 0; i < kEntryAttrCapacity; ++i) EXPECT_EQ(e.oAttributes[i], 21 + i);
    // The spelling field comes after all the surplus ones, so this proves that a full array does
    // not end the scan.
    EXPECT_EQ(e.englishLetters, 1);
}

// The window covers offsets 0 to 698. With n content bytes, 'L' is at 0, its terminator at n + 1,
// 'P' at n + 2 and the phones at n + 3 to n + 7. For n = 692 the phones would occupy 695 to 699,
// so the last is lost and four remain. For n = 697 the 'P' itself falls at 699 and no
// pronunciation is found. Record() cuts long content as well, so these rows test the decoder only
// while the record's array holds more than 699 bytes.
TEST(DicEntry, DecoderReadsAWindowOf699Bytes) {
    struct Case {
        const char* name;
        size_t analysisLength;  // content bytes of the leading 'L' field
        int pronCount;
        size_t pronLength;
    };
    // The pronunciation field "P" + 5 phones starts after 'L', the content and 255.
    const Case cases[] = {
        {"field inside the window", 600, 1, 5},
        {"field cut by the window", 692, 1, 4},   // P at 694, phones 695-698
        {"field just past the window", 697, 0, 0},  // P at 699
        {"field far past the window", 1500, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string content = "L" + Repeat('x', c.analysisLength) + END "P" + Repeat('\x1C', 5) + END;
        int result = 0;
        const DicEntry e = Decoded(content, &result);
        EXPECT_EQ(result, 1);
        ASSERT_EQ(e.pronCount, c.pronCount);
        if (c.pronCount) {
            EXPECT_EQ(std::strlen(e.prons[0]), c.pronLength);
        }
    }
}

TEST(DicEntry, EmptyOrMissingContentClearsTheEntry) {
    // Starts at 1 so that the 0 expected below has to come from the decoder.
    int result = 1;
    const DicEntry e = Decoded("", &result);
    EXPECT_EQ(result, 0);
    DicEntry cleared;
    std::memset(&cleared, 0, sizeof cleared);
    // The comparison covers the whole object, so the decoder has to clear every byte of it on
    // empty content, including array slots beyond the counts.
    EXPECT_EQ(std::memcmp(&e, &cleared, sizeof e), 0);

    DicEntry entry;
    std::memset(&entry, 0x5A, sizeof entry);
    // A missing record clears the entry just as empty content does, so a caller that ignores the
    // result still sees no fields.
    EXPECT_EQ(DecodeDicEntry(&entry, nullptr), 0);
    EXPECT_EQ(std::memcmp(&entry, &cleared, sizeof entry), 0);
    // Valid content, so the null entry is the only reason left for the 0.
    const DicLookupRecord record = Record("P\x1C");
    EXPECT_EQ(DecodeDicEntry(nullptr, &record), 0);
}

// The result is the content length without letter and terminator, while consumed also counts those
// two. For 'L', six bytes and 0xFF that gives 6 and 8. A letter that does not match gives 0 and
// copies nothing, yet consumed is still 8, which lets a caller step over the field. A zero byte
// ends the field but is not counted as consumed.
TEST(DicEntry, ExtractEntryField) {
    struct Case {
        const char* name;
        std::string bytes;
        char letter;
        int outSize;
        int result;
        int consumed;
        // No terminator is added to the copy: the byte right after these must still hold the fill.
        // A caller has to end the string itself, using the result limited to the destination size.
        std::string copied;  // the bytes out holds; the rest keeps its fill
    };
    // The literal is split because a, b and c are hex digits and would otherwise be taken into the
    // \x81 escape.
    const std::string analysis = "L\x06\x86\x81" "abc";
    const Case cases[] = {
        {"matching field", analysis + END "P\x1C", 'L', 30, 6, 8, "\x06\x86\x81" "abc"},
        {"other letter", analysis + END "P\x1C", 'P', 30, 0, 8, ""},
        {"last field without terminator", "M0tc", 'M', 30, 3, 4, "0tc"},
        {"stops at a zero", std::string("Mab\0cd", 6), 'M', 30, 2, 3, "ab"},
        {"empty field", "S" END "P", 'S', 30, 0, 2, ""},
        {"letter alone", "S", 'S', 30, 0, 1, ""},
        {"end of content", "", 'L', 30, 0, 0, ""},
        // A field too long for its destination is cut, and its length still tells.
        {"29 bytes fit", "L" + Repeat('x', 29) + END, 'L', 30, 29, 31, Repeat('x', 29)},
        {"30 bytes fill the destination", "L" + Repeat('x', 30) + END, 'L', 30, 30, 32, Repeat('x', 30)},
        {"40 bytes are cut to the destination", "L" + Repeat('x', 40) + END, 'L', 30, 40, 42, Repeat('x', 30)},
        {"no room", "Mab", 'M', 0, 2, 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        // The scanner receives no source length, so a zero must follow the content to stop it.
        bytes.push_back(0);
        // Larger than any outSize in the table and than the 40-byte field, so an overlong copy
        // would land in bytes that the loop below checks.
        char out[48];
        std::memset(out, 'q', sizeof out);
        int consumed = -1;
        EXPECT_EQ(ExtractEntryField(out, c.outSize, bytes.data(), static_cast<uint8_t>(c.letter), &consumed),
                  c.result);
        EXPECT_EQ(consumed, c.consumed);
        EXPECT_EQ(std::string(out, c.copied.size()), c.copied);
        for (size_t i = c.copied.size(); i < sizeof out; ++i) EXPECT_EQ(out[i], 'q') << "byte " << i;
    }
    int consumed = -1;
    // With no destination and a size of 0 the call only measures the field.
    EXPECT_EQ(ExtractEntryField(nullptr, 0, reinterpret_cast<const uint8_t*>("Mab"), 'M', &consumed), 2);
    EXPECT_EQ(consumed, 3);
    char out[4] = "qqq";
    // A null source reads as the end of the content: consumed, still 3 from the call above, must
    // be reset to 0.
    EXPECT_EQ(ExtractEntryField(out, 4, nullptr, 'M', &consumed), 0);
    EXPECT_EQ(consumed, 0);
    EXPECT_EQ(ExtractEntryField(out, 4, reinterpret_cast<const uint8_t*>("Mab"), 'M', nullptr), 2);
}

// Unlike ExtractEntryField, this copy is zero-terminated, so a size of 4 leaves room for three
// characters. The result is the length of the source text up to its end, not the length stored:
// "abcdefgh" into 4 bytes gives 8 and "abc". A result equal to or above the size therefore means
// that the text was cut.
TEST(DicEntry, CopyEntryField) {
    struct Case {
        const char* name;
        std::string src;
        char separator;
        int dstSize;
        int result;
        // An empty string and nullptr differ: a source that starts with the separator or 0xFF
        // still writes a terminator, whereas an empty source or a size of 0 writes nothing at all.
        const char* dst;  // nullptr: untouched
    };
    const Case cases[] = {
        {"127 stands for 255", "ab\x7F" "c", '/', 30, 4, "ab\xFF" "c"},
        {"lexical form before the separator", "casa/0102", '/', 30, 4, "casa"},
        {"stops at 255", "ab" END "cd", '/', 30, 2, "ab"},
        {"first byte 255", END "ab", '/', 30, 0, ""},
        {"first byte the separator", "/ab", '/', 30, 0, ""},
        {"separator 0 copies to the end", "a/b", '\0', 30, 3, "a/b"},
        {"cut to the destination", "abcdefgh", '/', 4, 8, "abc"},
        {"one byte of room", "abc", '/', 1, 3, ""},
        {"empty source", "", '/', 30, 0, nullptr},
        {"no room", "abc", '/', 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        char dst[40];
        std::memset(dst, 'q', sizeof dst);
        EXPECT_EQ(CopyEntryField(dst, c.dstSize, c.src.c_str(), static_cast<uint8_t>(c.separator)), c.result);
        // Counts the terminator, so the fill check starts just past it; for an untouched
        // destination it covers the whole buffer.
        const size_t written = c.dst ? std::strlen(c.dst) + 1 : 0;
        if (c.dst) {
            EXPECT_STREQ(dst, c.dst);
        }
        for (size_t i = written; i < sizeof dst; ++i) EXPECT_EQ(dst[i], 'q') << "byte " << i;
    }
    char dst[8] = "qqqqqqq";
    EXPECT_EQ(CopyEntryField(dst, sizeof dst, nullptr, '/'), 0);
    EXPECT_EQ(CopyEntryField(nullptr, 8, "abc", '/'), 0);
    EXPECT_STREQ(dst, "qqqqqqq");
    // The source is read no further than the window.
    const std::string longSource = Repeat('x', 800);
    // Both the source and this buffer must be longer than kEntryWindow, otherwise one of them
    // would stop the copy before the window does.
    char big[1000];
    EXPECT_EQ(CopyEntryField(big, sizeof big, longSource.c_str(), '/'), kEntryWindow);
    EXPECT_EQ(std::strlen(big), static_cast<size_t>(kEntryWindow));
}

// Pronunciations of the entries below: "p<tag>" marks which one was chosen.
struct PickCase {
    const char* name;
    std::string content;
    int tag;
    // False passes a null destination, which also narrows the choice: falling back to the first
    // pronunciation is then not allowed.
    bool withDst;
    int result;
    const char* chosen;
    // On failure this is 0, as it is for an untagged choice, so only the result tells the two
    // apart.
    int outTag;
};

// A pronunciation with the requested tag wins, the first one if several match. Failing that, the
// first pronunciation is taken if it is untagged, or whatever its tag when 13 is requested. Asking
// taggedBoth for tag 1 finds neither a match nor an untagged first, so the result is -1 and the
// destination becomes empty; asking firstUntagged for 5 falls back to "p0".
TEST(DicEntry, PickPronunciationByTag) {
    const std::string taggedBoth = "P" "p6" ATTR "\x06" END "P" "p11" ATTR "\x0B" END;
    // Two pronunciations share tag 11, so that taking the last match instead of the first would
    // show.
    const std::string firstUntagged = "P" "p0" END "P" "p11" ATTR "\x0B" END "P" "p11b" ATTR "\x0B" END;
    const PickCase cases[] = {
        {"later pronunciation of the tag", taggedBoth, 11, true, 0, "p11", 11},
        {"first pronunciation of the tag", taggedBoth, 6, true, 0, "p6", 6},
        {"no pronunciation of the tag, first tagged", taggedBoth, 1, true, -1, "", 0},
        {"unknown-word tag takes the first", taggedBoth, 13, true, 0, "p6", 6},
        {"tag 0 refuses a tagged first", taggedBoth, 0, true, -1, "", 0},
        {"tag 0 takes an untagged first", firstUntagged, 0, true, 0, "p0", 0},
        {"first match among later ones", firstUntagged, 11, true, 0, "p11", 11},
        {"untagged first as fallback", firstUntagged, 5, true, 0, "p0", 0},
        {"no pronunciation", "S" END, 6, true, -1, "", 0},
        // Without a destination only a pronunciation of the tag answers, and nothing
        // is written.
        {"no destination, later match", taggedBoth, 11, false, 0, nullptr, 11},
        {"no destination, first match", taggedBoth, 6, false, 0, nullptr, 6},
        {"no destination, no match", taggedBoth, 1, false, -1, nullptr, 0},
        {"no destination, unknown-word tag", taggedBoth, 13, false, -1, nullptr, 0},
        {"no destination, tag 0", firstUntagged, 0, false, -1, nullptr, 0},
        {"no destination, untagged fallback", firstUntagged, 5, false, -1, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DicEntry entry = Decoded(c.content);
        char dst[kEntryPronSize + 8];
        std::memset(dst, 'q', sizeof dst);
        // A value that no row expects, so the rows that fail also prove that the tag is set to 0
        // and not left alone.
        uint8_t outTag = 0x77;
        EXPECT_EQ(PickPronunciationByTag(c.withDst ? dst : nullptr, &entry, c.tag, &outTag), c.result);
        EXPECT_EQ(outTag, c.outTag);
        if (c.withDst) {
            EXPECT_STREQ(dst, c.chosen);
            // Without an outTag the choice is the same.
            char again[kEntryPronSize];
            EXPECT_EQ(PickPronunciationByTag(again, &entry, c.tag, nullptr), c.result);
            EXPECT_STREQ(again, c.chosen);
        }
    }
    EXPECT_EQ(PickPronunciationByTag(nullptr, nullptr, 6, nullptr), -1);
}

// The longest pronunciation kept is 64 phones, which takes 65 bytes with its terminator. The bytes
// past kEntryPronSize act as a guard: a copy that needed more than that size would overwrite their
// fill.
TEST(DicEntry, PickedPronunciationOfFullLengthFitsItsField) {
    const DicEntry entry = Decoded("P" + Repeat('\x1C', 64) + ATTR "\x06");
    char dst[kEntryPronSize + 4];
    std::memset(dst, 'q', sizeof dst);
    uint8_t tag = 0;
    EXPECT_EQ(PickPronunciationByTag(dst, &entry, 6, &tag), 0);
    EXPECT_EQ(std::strlen(dst), 64u);
    for (size_t i = kEntryPronSize; i < sizeof dst; ++i) EXPECT_EQ(dst[i], 'q');
}

// The mark is 1 when the entry has English letters, or when its class is 1. Strict narrows only
// the second condition, by refusing a class 1 entry that has an attribute: "O\x01" with attribute
// 12 gives 0 when strict and 1 otherwise, but adding "S*" makes it 1 again.
TEST(DicEntry, DictEntryMark) {
    struct Case {
        const char* name;
        std::string content;
        int strict;
        int mark;
    };
    const Case cases[] = {
        {"English word", "O\x01" END, 1, 1},
        {"English word with attribute, strict", "O\x01" ATTR "\x0C" END, 1, 0},
        {"English word with attribute", "O\x01" ATTR "\x0C" END, 0, 1},
        {"attribute, strict, English letters", "O\x01" ATTR "\x0C" END "S*", 1, 1},
        {"other class", "O\x02" END, 0, 0},
        {"English letters only", "S*", 1, 1},
        {"spelled, no English letters", "SA", 0, 0},
        {"no fields", kAnalysis, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DicEntry entry = Decoded(c.content);
        EXPECT_EQ(DictEntryMark(&entry, c.strict), c.mark);
    }
    EXPECT_EQ(DictEntryMark(nullptr, 0), 0);
}

#undef END
#undef ATTR

}  // namespace

// --- The mark of a word looked up in a loaded lexicon ------------------------------


namespace {

struct MarkedWord {
    const char* key;
    // Pairs of class and attribute, where attribute 0 stands for none. Their order matters,
    // because the last class read is the one that decides.
    std::vector<qxdata::EntryClass> classes;
    bool englishLetters;
    bool spellingCancelled;
};

// A lexicon made by the writer whose words carry each kind of mark, with one
// analysis each so they are ordinary words besides.
std::vector<qxdata::LexiconEntry> MarkedLexicon() {
    // Serves both as the tag of the analyses and as the class attribute of "Texas" and "BBC". It
    // must not be 0, or those two words would count as having no attribute.
    const uint8_t noun = static_cast<uint8_t>(PosTagIndex("N"));
    const MarkedWord words[] = {
        {"Londres", {{1, 0}}, false, false},            // class 1, no attribute
        {"Texas", {{1, noun}}, false, false},           // class 1 for one tag only
        {"BBC", {{1, noun}}, true, false},              // the same, and English letter names
        {"show", {}, true, false},                      // English letter names only
        {"Lisboa", {{2, 0}}, false, false},             // another class
        {"casa", {}, false, false},                     // nothing
        {"nada", {}, false, true},                      // spelling cancelled, no English letters
        {"Roma", {{2, 0}, {1, 0}}, false, false},       // class 1 in the second 'O' field
        {"Paris", {{1, 0}, {2, 0}}, false, false},      // class 1 in the first only
    };
    std::vector<qxdata::LexiconEntry> entries;
    for (const MarkedWord& w : words) {
        qxdata::EntryDesc desc;
        qxdata::EntryAnalysis a;
        a.tag = noun;
        a.morphType = 6;
        a.connClass = 184;
        desc.analyses.push_back(a);
        desc.classes = w.classes;
        // Words with neither flag get no spelling at all. This keeps "casa" distinct from "nada",
        // which has a spelling but no English letters.
        if (w.englishLetters || w.spellingCancelled)
            desc.spelling = qxdata::EntrySpelling{w.spellingCancelled, w.englishLetters};
        qxdata::LexiconEntry e{w.key, {}};
        std::string error;
        // Fatal assertions cannot be used in a function that returns a value, so a failed encoding
        // is reported and the entry is still added.
        EXPECT_TRUE(qxdata::EncodeDicEntry(desc, e.content, &error)) << w.key << ": " << error;
        entries.push_back(e);
    }
    return entries;
}

// Gives each test a freshly loaded lexicon. The steps build on one another: encode the words,
// write the container, read its directory, then load the lexicon by its path.
class LoadedEntryMarkTest : public ::testing::Test {
protected:
    qxtest::TempDir dir_;
    void SetUp() override {
        qxtest::UnloadAll();
        ByteOrderFlag = 0;
        ClearDbDirectory();
        const qxtest::FileSet files = qxtest::LexiconFileSet(MarkedLexicon(), {}, false);
        // A fatal failure in SetUp skips the test body, but TearDown still runs, so the cleanup
        // calls must cope with a lexicon that was never loaded.
        ASSERT_FALSE(files.empty());
        ASSERT_TRUE(qxtest::WriteVoiceContainer(dir_.path(), files, 0, "/build/"));
        ASSERT_TRUE(ReadDbDirectory(dir_.path().c_str(), "", 0));
        // No slash is added between the two parts, so dir_.path() has to end with one.
        ASSERT_EQ(LoadFtaTextAnalDic((dir_.path() + "data-common/dict-xlu").c_str()), kDicOk);
    }
    void TearDown() override {
        // Released in the reverse order of loading, the lexicon before the directory. A test may
        // already have freed the lexicon, so this can be the second call.
        FreeFtaTextAnalDic();
        ClearDbDirectory();
    }
};

TEST_F(LoadedEntryMarkTest, MarksOfFoundAndAbsentWords) {
    struct Case {
        const char* word;
        int strict;
        int lax;
    };
    // The rows follow the marking rule through a real lookup. "Roma" stores class 2 and then 1, so
    // it ends as class 1 and is marked; "Paris" stores them the other way round, ends as class 2
    // and is not. An absent word gives 0, the same answer as a word that is present but unmarked.
    const Case cases[] = {
        {"Londres", 1, 1},
        {"Texas", 0, 1},  // strict asks for a class without attribute
        {"BBC", 1, 1},    // English letters mark it either way
        {"show", 1, 1},
        {"Lisboa", 0, 0},
        {"casa", 0, 0},
        {"nada", 0, 0},
        {"Roma", 1, 1},  // the last class read decides
        {"Paris", 0, 0},
        // Absent: another case, the same length and first byte, a prefix, longer,
        // empty, over the key length.
        {"londres", 0, 0},
        {"Londrex", 0, 0},
        {"Londre", 0, 0},
        {"Londress", 0, 0},
        {"", 0, 0},
        {"LondresLondresLondresLondresLondres", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(DictEntryTest(c.word, 1), c.strict);
        EXPECT_EQ(DictEntryTest(c.word, 0), c.lax);
    }
    EXPECT_EQ(DictEntryTest(nullptr, 0), 0);
    EXPECT_EQ(DictEntryTest(nullptr, 1), 0);
}

// Once the lexicon is freed every word reads as absent.
TEST_F(LoadedEntryMarkTest, NothingIsMarkedAfterTheLexiconIsFreed) {
    // Shows that the word is found and marked while loaded, so the 0 after the call to free can
    // only come from the lexicon being gone.
    ASSERT_EQ(DictEntryTest("Londres", 0), 1);
    FreeFtaTextAnalDic();
    EXPECT_EQ(DictEntryTest("Londres", 0), 0);
    EXPECT_EQ(DictEntryTest("BBC", 1), 0);
}

}  // namespace
