// The data writer's lexicon side: the entry encoder's bytes, the lexicon builder's
// refusals and slot check, the English tree set and the lexicon text format.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "analysis/eng_lts_tables.h"
#include "analysis/lexicon.h"
#include "backend/decision_tree.h"
#include "test_support.h"
#include "writer/dic_entry_writer.h"
#include "writer/english_trees.h"
#include "writer/lexicon_text.h"
#include "writer/lexicon_writer.h"

using namespace qxtest;
using qxdata::EntryAnalysis;
using qxdata::EntryClass;
using qxdata::EntryDesc;
using qxdata::EntryPronunciation;
using qxdata::EntrySpelling;

namespace {

using B = std::vector<uint8_t>;

// The six numbers go by position: morphType, connClass, morphTag, formCode, stressPosition,
// stressKey. The list must hold at least six, because the indexing is unchecked.
EntryAnalysis Analysis(uint8_t tag, std::vector<int32_t> n, const std::string& form = "",
                       const std::string& marks = "") {
    EntryAnalysis a;
    a.tag = tag;
    a.morphType = n[0];
    a.connClass = n[1];
    a.morphTag = n[2];
    a.formCode = n[3];
    a.stressPosition = n[4];
    a.stressKey = n[5];
    a.lexicalForm = form;
    a.vowelMarks = marks;
    return a;
}

TEST(EntryEncoder, WritesTheFieldBytes) {
    struct Case {
        const char* label;
        EntryDesc entry;
        B bytes;
    };
    // The entry braces follow the member order analyses, letter marks, classes, pronunciations,
    // spelling. Every field is its letter, its payload and a closing 255. Numbers use the coded
    // form, so 177 = 128 + 49 becomes 0x81, 0x31 and a tag of 0 becomes 128. A form follows a
    // space and its marks follow '/', with a mark of 0xFF written as 127 to keep 255 free as the
    // field end. Letter marks that are present but empty still write 'M', 255, unlike absent ones.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"analysis without form",
         {{Analysis(9, {6, 177, 2, 0, 0, 0})}, {}, {}, {}, {}},
         {'L', 9, 6, 0x81, 0x31, 2, 128, 128, 128, 255}},
        {"analysis with form and marks, tag 0",
         {{Analysis(0, {4, 216, 87, 50, 2, 9}, "casa", "a\xFF")}, {}, {}, {}, {}},
         {'L', 128, 4, 0x81, 0x58, 87, 50, 2, 9, ' ', 'c', 'a', 's', 'a', '/', 'a', 127, 255}},
        {"two-byte numbers",
         {{Analysis(11, {128, 255, 16255, 0, 3, 77})}, {}, {}, {}, {}},
         {'L', 11, 0x81, 128, 0x81, 0x7F, 0xFE, 0x7F, 128, 3, 77, 255}},
        {"letter marks", {{}, std::string("ab*"), {}, {}, {}}, {'M', 'a', 'b', '*', 255}},
        {"empty letter marks", {{}, std::string(), {}, {}, {}}, {'M', 255}},
        {"class with and without attribute",
         {{}, {}, {{1, 12}, {3, 0}}, {}, {}},
         {'O', 1, 254, 12, 255, 'O', 3, 255}},
        {"pronunciation without tag or number",
         {{}, {}, {}, {{{kPhoneK, kPhoneA1, kMarkerI, kPhoneZ, kPhoneAH0}, 0, 0}}, {}},
         {'P', kPhoneK, kPhoneA1, kMarkerI, kPhoneZ, kPhoneAH0, 255}},
        {"pronunciation with tag", {{}, {}, {}, {{{kPhoneB}, 6, 0}}, {}}, {'P', kPhoneB, 254, 6, 255}},
        {"pronunciation with number only", {{}, {}, {}, {{{kPhoneB}, 0, 133}}, {}}, {'P', kPhoneB, 254, 128, 0x81, 5, 255}},
        {"pronunciation with tag and number", {{}, {}, {}, {{{kPhoneB}, 11, 7}}, {}}, {'P', kPhoneB, 254, 11, 7, 255}},
        {"spelling", {{}, {}, {}, {}, EntrySpelling{}}, {'S', 255}},
        {"spelling cancelled, English letters", {{}, {}, {}, {}, EntrySpelling{true, true}}, {'S', 'A', '*', 255}},
        {"fields in the order L M O P S",
         {{Analysis(6, {6, 1, 1, 0, 0, 0})}, std::string("x"), {{2, 0}}, {{{kPhoneA0}, 0, 0}}, EntrySpelling{}},
         {'L', 6, 6, 1, 1, 128, 128, 128, 255, 'M', 'x', 255, 'O', 2, 255, 'P', kPhoneA0, 255, 'S', 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        B content;
        std::string error;
        ASSERT_TRUE(qxdata::EncodeDicEntry(c.entry, content, &error)) << error;
        EXPECT_EQ(content, c.bytes);
    }
}

TEST(EntryEncoder, RefusesWhatTheDecoderWouldCutOrDrop) {
    const EntryPronunciation one{{kPhoneA1}, 0, 0};
    // Builds an entry of n equal pronunciations, so the same helper tests both the count limit
    // and, with n = 1, what a single pronunciation may hold.
    auto withProns = [](size_t n, EntryPronunciation p) {
        EntryDesc e;
        e.pronunciations.assign(n, p);
        return e;
    };
    EntryDesc eightAttributes;
    eightAttributes.classes.assign(8, EntryClass{1, 6});
    // Eight classes of which seven carry an attribute are accepted, while eight with attributes
    // are refused. The limit therefore counts attributes, not classes.
    EntryDesc sevenAttributesAndPlainClasses;
    sevenAttributesAndPlainClasses.classes.assign(7, EntryClass{1, 6});
    sevenAttributesAndPlainClasses.classes.push_back(EntryClass{2, 0});
    EntryDesc beyondWindow;  // 25 analyses of 28 bytes: 700 bytes
    // One such analysis takes 'L', the tag, six one-byte numbers, a space, 18 form bytes and 255,
    // which is 28 bytes; 25 of them make 700.
    beyondWindow.analyses.assign(25, Analysis(6, {1, 1, 1, 1, 1, 1}, std::string(18, 'f')));
    EntryDesc atWindow = beyondWindow;
    atWindow.analyses.pop_back();
    // Replacing the last analysis by one with a 17-byte form saves a single byte: 24 * 28 + 27 =
    // 699, the longest content accepted.
    atWindow.analyses.push_back(Analysis(6, {1, 1, 1, 1, 1, 1}, std::string(17, 'f')));
    struct Case {
        const char* label;
        EntryDesc entry;
        bool accepted;
    };
    // Limits are tested in pairs, the last accepted value next to the first refused one. They do
    // not all measure the same thing: the 'L' limit of 29 covers the whole field including its
    // letter and closing 255, so a 19-byte form fits, whereas the 'M' limit of 29 counts the marks
    // alone. A number of 16256 is refused because two coded bytes end at 16255.
    const Case cases[] = {
        {"six pronunciations", withProns(6, one), true},
        {"seven pronunciations", withProns(7, one), false},
        {"64 phone codes", withProns(1, {std::vector<PhoneCode>(64, kPhoneA1), 0, 0}), true},
        {"65 phone codes", withProns(1, {std::vector<PhoneCode>(65, kPhoneA1), 0, 0}), false},
        {"empty pronunciation", withProns(1, {{}, 0, 0}), false},
        {"pronunciation byte 0", withProns(1, {{kPhoneA1, 0}, 0, 0}), false},
        {"pronunciation byte 255", withProns(1, {{255}, 0, 0}), false},
        {"pronunciation tag 128", withProns(1, {{kPhoneA1}, 128, 0}), false},
        {"pronunciation number 16256", withProns(1, {{kPhoneA1}, 6, 16256}), false},
        {"seven attributes and a plain class", sevenAttributesAndPlainClasses, true},
        {"eight attributes", eightAttributes, false},
        {"class 0", {{}, {}, {{0, 0}}, {}, {}}, false},
        {"class 254", {{}, {}, {{254, 0}}, {}, {}}, false},
        {"letter marks of 29 bytes", {{}, std::string(29, 'm'), {}, {}, {}}, true},
        {"letter marks of 30 bytes", {{}, std::string(30, 'm'), {}, {}, {}}, false},
        {"letter marks with byte 254", {{}, std::string("a\xFE"), {}, {}, {}}, false},
        {"'L' field of 29 bytes", {{Analysis(6, {1, 1, 1, 1, 1, 1}, std::string(19, 'f'))}, {}, {}, {}, {}}, true},
        {"'L' field of 30 bytes", {{Analysis(6, {1, 1, 1, 1, 1, 1}, std::string(20, 'f'))}, {}, {}, {}, {}}, false},
        {"lexical form with '/'", {{Analysis(6, {1, 1, 1, 1, 1, 1}, "a/b")}, {}, {}, {}, {}}, false},
        {"lexical form with byte 127", {{Analysis(6, {1, 1, 1, 1, 1, 1}, "a\x7F")}, {}, {}, {}, {}}, false},
        {"negative number", {{Analysis(6, {-1, 1, 1, 1, 1, 1})}, {}, {}, {}, {}}, false},
        {"analysis tag 128", {{Analysis(128, {1, 1, 1, 1, 1, 1})}, {}, {}, {}, {}}, false},
        {"699 bytes", atWindow, true},
        {"700 bytes", beyondWindow, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        B content;
        std::string error;
        EXPECT_EQ(qxdata::EncodeDicEntry(c.entry, content, &error), c.accepted) << error;
        if (!c.accepted) {
            EXPECT_FALSE(error.empty());
        }
        // This runs for refused entries too, so whatever the encoder leaves behind in the buffer
        // must also be free of zero bytes.
        for (uint8_t b : content) EXPECT_NE(b, 0);
    }
    B content;
    ASSERT_TRUE(qxdata::EncodeDicEntry(atWindow, content));
    // Ties the constant to the bytes really produced. If the limit changes, the form lengths used
    // for the two window entries have to change with it.
    EXPECT_EQ(content.size(), qxdata::kEntryContentLimit);
}

TEST(LexiconBuilder, RefusesKeysAndShapesItCannotWrite) {
    struct Case {
        const char* label;
        std::vector<qxdata::LexiconEntry> entries;
        qxdata::LexiconOptions options;
    };
    // Each option set departs from the defaults only as far as its case needs, so that the refusal
    // has one cause. When adding a case, keep the other settings valid, or the test passes for the
    // wrong reason.
    qxdata::LexiconOptions byteTable;
    byteTable.width = qxdata::LexiconTabWidth::kByte;
    byteTable.slotCount = 512;
    qxdata::LexiconOptions checksumWord;
    checksumWord.mode = 1;
    checksumWord.width = qxdata::LexiconTabWidth::kWord;
    qxdata::LexiconOptions oddBlen;
    oddBlen.width = qxdata::LexiconTabWidth::kWord;
    oddBlen.blen = 48;
    qxdata::LexiconOptions wrongWidth;
    wrongWidth.width = qxdata::LexiconTabWidth::kHalfWord;
    wrongWidth.blen = 1024;
    qxdata::LexiconOptions noTable;
    noTable.width = qxdata::LexiconTabWidth::kNone;
    qxdata::LexiconOptions fewSlots;
    fewSlots.slotCount = 1;
    qxdata::LexiconOptions shortR;
    shortR.maxRecordLength = 5;
    // The key with a zero byte is built with an explicit length of 3, since a plain literal would
    // end at the zero and become the valid key "a". In the 3000-byte case key and content come to
    // only 4 + 2995 = 2999, so the refusal depends on the record's own extra bytes being counted
    // as well.
    const Case cases[] = {
        {"empty key", {{"", {'x'}}}, {}},
        {"32-byte key", {{std::string(32, 'k'), {'x'}}}, {}},
        {"zero byte in the key", {{std::string("a\0b", 3), {'x'}}}, {}},
        {"zero byte in the content", {{"casa", {'x', 0}}}, {}},
        {"key given twice", {{"casa", {'x'}}, {"casa", {'y'}}}, {}},
        {"record above 3000 bytes", {{"casa", std::vector<uint8_t>(2995, 'c')}}, {}},
        {"record above R", {{"casa", {'x', 'y'}}}, shortR},
        {"byte table of 512 slots", {{"a", {'x'}}, {"b", {'y'}}}, byteTable},
        {"checksum hash with a 32-bit table", {{"a", {'x'}}}, checksumWord},
        {"blen no power of two", {{"a", {'x'}}}, oddBlen},
        {"blen outside its width", {{"a", {'x'}}}, wrongWidth},
        {"two keys without a table", {{"a", {'x'}}, {"b", {'y'}}}, noTable},
        {"fewer slots than keys", {{"a", {'x'}}, {"b", {'y'}}}, fewSlots},
    };
    for (const Case& c : cases) {
        qxdata::LexiconFiles files;
        std::string error;
        EXPECT_FALSE(qxdata::BuildLexicon(c.entries, c.options, files, &error)) << c.label;
        // A refusal must also explain itself, since the message is what tells a dictionary's
        // author which entry or option to change.
        EXPECT_FALSE(error.empty()) << c.label;
    }
}

TEST(LexiconBuilder, EmptySlotsCannotMatchAndTheSlotCheckCatchesABrokenTable) {
    std::vector<qxdata::LexiconEntry> entries;
    for (const char* k : {"casa", "cama", "gato", "de", "e", "ontem", "mesa", "bola"}) entries.push_back({k, {'x'}});
    qxdata::LexiconFiles files;
    ASSERT_TRUE(qxdata::BuildLexicon(entries, {}, files));
    // keyCount is the number of slots, not of keys: eight entries under default options get a
    // table of 16.
    ASSERT_EQ(files.params.keyCount, 16u);
    size_t empty = 0;
    for (uint32_t s = 0; s < files.params.keyCount; ++s) {
        // files.slots lists the slots that were given to entries, so a slot number not found in it
        // belongs to no key.
        const bool used = std::find(files.slots.begin(), files.slots.end(), s) != files.slots.end();
        if (!used) {
            ++empty;
            // The check table has two bytes per slot, the length first. 0xFF read as a signed byte
            // is -1, which no key length equals, so a lookup landing on an empty slot fails.
            EXPECT_EQ(files.checks[2 * s], 0xFF) << "an empty slot's length is -1";
        }
    }
    // Eight empty slots out of 16 also means the eight keys took eight different slots; a
    // collision would leave more of them empty.
    EXPECT_EQ(empty, 16u - entries.size());
    EXPECT_TRUE(qxdata::CheckLexiconSlots(files.params, entries));
    // Keys sent past the last slot, or two keys sharing one, fail the check.
    qxdata::LexiconParams outside = files.params;
    // Every table value becomes 1048576, far beyond the 16 slots. The check has to notice this
    // rather than use the result as an index.
    for (int32_t& t : outside.tab) t = 1 << 20;
    EXPECT_FALSE(qxdata::CheckLexiconSlots(outside, entries));
    qxdata::LexiconParams shared = files.params;
    shared.range = 1;  // every key in slot 0
    EXPECT_FALSE(qxdata::CheckLexiconSlots(shared, entries));
    qxdata::LexiconParams shortTab = files.params;
    // A table one value short no longer fits the parameters that index it, so the check must
    // refuse it with a message instead of reading past its end.
    shortTab.tab.pop_back();
    std::string error;
    EXPECT_FALSE(qxdata::CheckLexiconSlots(shortTab, entries, &error));
    EXPECT_FALSE(error.empty());
}

TEST(EnglishTrees, OutputCodesConvertToTheRequestedPhones) {
    struct Case {
        std::vector<PhoneCode> phones;
        int16_t code;
    };
    // Tests both directions for each pair. No phones at all is a valid reading with its own code,
    // 1, and must not be confused with a failed conversion. A code may stand for several phones,
    // as 58 does for K followed by S.
    const Case cases[] = {
        {{}, 1},                                    // silent
        {{kPhoneA0}, 2},                            // English 1
        {{kPhoneB}, 25},                            // English 17
        {{kPhoneK, kPhoneS}, 58},                   // English 47, 67
        {{kPhoneA0, kMarkerI, kPhoneIH0}, 19},      // English 14, a split diphthong
        {{kPhoneZ}, 111},                           // English 84
        {{kPhoneZH}, 112},                          // English 85
    };
    for (const Case& c : cases) {
        int16_t code = 0;
        ASSERT_TRUE(qxdata::EnglishOutputCode(c.phones, code)) << c.code;
        EXPECT_EQ(code, c.code);
        std::vector<PhoneCode> back;
        ASSERT_TRUE(qxdata::EnglishOutputPhones(code, back));
        EXPECT_EQ(back, c.phones);
    }
    int16_t code = 0;
    EXPECT_FALSE(qxdata::EnglishOutputCode({kPhoneNY}, code)) << "no English phone reads NY";
    std::vector<PhoneCode> phones;
    EXPECT_FALSE(qxdata::EnglishOutputPhones(63, phones)) << "63 gives the nasalising code";
    // 112 is the highest code in the table above, so 113 tests the first number past the end.
    EXPECT_FALSE(qxdata::EnglishOutputPhones(113, phones));
}

// Every output code but the nasalising one maps to engine phones through the two
// tables, and every English code in the conversion table is reached by some output.
TEST(EnglishTrees, TheCodeTablesCoverEachOther) {
    std::vector<bool> reached(kEnglishPhoneCodeCount, false);
    // Starts at 2 because output 1 is the silent one and has no English codes to follow.
    for (int c = 2; c <= kEngLtsLastOutput; ++c) {
        const EngLtsOutput& out = EngLtsOutputMap[c];
        ASSERT_GE(out.count, 1) << c;
        for (int i = 0; i < out.count; ++i) {
            // Must stay a fatal check and come before the next line, which uses the code as an
            // index into the vector.
            ASSERT_TRUE(IsEnglishPhoneCode(out.codes[i])) << c;
            reached[out.codes[i]] = true;
        }
    }
    for (int e = 1; e <= 85; ++e) {
        EXPECT_TRUE(reached[e]) << e;
        // The nasalising code has to be reached by some output like the others, but it is excused
        // from giving engine phones of its own.
        if (e != kEnglishNasalCode) {
            EXPECT_GE(EnglishPhoneTable[e].count, 1) << e;
        }
    }
    // Codes 106 and 107 lie outside the 1 to 85 loop, so the markers they stand for are checked
    // separately.
    EXPECT_EQ(EnglishPhoneTable[106].codes[0], kMarkerI);
    EXPECT_EQ(EnglishPhoneTable[107].codes[0], kMarkerK);
}

TEST(EnglishTrees, DefaultSetLoadsAsTheEnglishTrees) {
    std::vector<qxdata::TreeDesc> trees;
    std::string error;
    ASSERT_TRUE(qxdata::BuildEnglishTrees(qxdata::DefaultEnglishLetters(), trees, &error)) << error;
    ASSERT_EQ(trees.size(), static_cast<size_t>(kEngLtsTreeCount));
    TempDir d;
    // Takes the writer's trees through a real file and the engine's own loader, so the file layout
    // is tested along with the tree contents. The path here and the one given to the loader must
    // stay the same.
    ASSERT_TRUE(MountFiles(d, {{"data-common/dict-xlu/atmt.eng.tree3", qxdata::SerializeTreeSet(trees)}}));
    DecisionTree loaded[kEngLtsTreeCount] = {};
    ASSERT_EQ(Load_Tree_Set(loaded, (d.path() + "data-common/dict-xlu/atmt.eng.tree3").c_str(), kEngLtsTreeCount,
                            kEngLtsFeatureCount, kEngLtsLeafWidth),
              kTreeOk);
    // All features start at zero and only the following letter is set, so the answers below depend
    // on that one feature.
    int16_t features[kEngLtsFeatureCount] = {};
    auto codeOf = [](std::vector<PhoneCode> phones) {
        int16_t code = 0;
        qxdata::EnglishOutputCode(phones, code);
        return code;
    };
    features[qxdata::kEngLetterAfter1] = qxdata::EnglishLetterCode('A');
    // The same tree gives K before A and S before E, which shows that the following letter is
    // really consulted. X is then evaluated with E still set and gives the two-phone code for K,
    // S.
    EXPECT_EQ(Eval_Tree(&loaded['C' - 'A'], features), codeOf({kPhoneK}));
    features[qxdata::kEngLetterAfter1] = qxdata::EnglishLetterCode('E');
    EXPECT_EQ(Eval_Tree(&loaded['C' - 'A'], features), codeOf({kPhoneS}));
    EXPECT_EQ(Eval_Tree(&loaded['X' - 'A'], features), codeOf({kPhoneK, kPhoneS}));
    EXPECT_EQ(Eval_Tree(&loaded[qxdata::kEnglishDefaultTree], features), kEngLtsSilent);
    // The checks between loading and this call are non-fatal on purpose of reaching it: a fatal
    // one would leave the test early and keep the loaded trees allocated.
    Free_Tree_Set(loaded, kEngLtsTreeCount);
}

TEST(EnglishTrees, RefusesReadingsNoCodeGives) {
    struct Case {
        const char* label;
        std::function<void(qxdata::EnglishLetterTable&)> spoil;
    };
    // Each change is made to a fresh copy of the default letters, so one case cannot spoil the
    // next. The first two cases differ in place: one breaks a letter's own phones, the other the
    // phones of a rule added to it.
    const Case cases[] = {
        {"phones no code gives", [](auto& t) { t[0].phones = {kPhoneNY}; }},
        {"rule phones no code gives", [](auto& t) { t[1].rules.push_back({qxdata::kEngLetterAfter1, {1}, {kPhoneLY}}); }},
        {"rule on feature 10", [](auto& t) { t[1].rules.push_back({10, {1}, {kPhoneB}}); }},
        {"rule without values", [](auto& t) { t[1].rules.push_back({qxdata::kEngLetterAfter1, {}, {kPhoneB}}); }},
    };
    for (const Case& c : cases) {
        qxdata::EnglishLetterTable letters = qxdata::DefaultEnglishLetters();
        c.spoil(letters);
        std::vector<uint8_t> file;
        std::string error;
        EXPECT_FALSE(qxdata::EnglishTreeFile(letters, file, &error)) << c.label;
        EXPECT_FALSE(error.empty()) << c.label;
    }
}

TEST(LexiconText, DescribesEntriesAsTheEncoderWritesThem) {
    // The text covers the format's loose spots. Blanks around the letter marks and the carriage
    // return are dropped but the inner blank stays, giving "xy z". A phone may be given by number,
    // 73 being read as kMarkerI. The hex groups after raw are joined into one content, and a word
    // with no field lines is still an entry.
    const std::string text =
        "# a small dictionary\n"
        "dictionary tpp\n"
        "mode 1\n"
        "tab scrambled\n"
        "blen 8192\n"
        "slots 64\n"
        "magic\n"
        "\n"
        "word casa\n"
        "L 6 6 216 87 0 2 0 casa/a\n"
        "L 11 4 8 54 50 2 9\n"
        "M  xy z \r\n"
        "O 1 attribute 12\n"
        "P K A1 73 Z AH0 tag 6 number 87\n"
        "S A *\n"
        "word senhor\n"
        "raw 6d 0102\n"
        "word nada\n";
    qxdata::LexiconSource source;
    std::string error;
    ASSERT_TRUE(qxdata::ParseLexiconText(text, source, &error)) << error;
    EXPECT_TRUE(source.tpp);
    EXPECT_EQ(source.options.mode, 1);
    EXPECT_EQ(source.options.width, qxdata::LexiconTabWidth::kScrambled);
    EXPECT_EQ(source.options.blen, 8192u);
    EXPECT_EQ(source.options.slotCount, 64u);
    EXPECT_TRUE(source.options.magic);
    ASSERT_EQ(source.entries.size(), 3u);
    // The expected entry is built by hand and run through the encoder, so this test compares the
    // parser's reading only; the bytes themselves are pinned by the encoder tests.
    EntryDesc casa;
    casa.analyses = {Analysis(6, {6, 216, 87, 0, 2, 0}, "casa", "a"), Analysis(11, {4, 8, 54, 50, 2, 9})};
    casa.letterMarks = "xy z";
    casa.classes = {{1, 12}};
    casa.pronunciations = {{{kPhoneK, kPhoneA1, kMarkerI, kPhoneZ, kPhoneAH0}, 6, 87}};
    casa.spelling = EntrySpelling{true, true};
    B expected;
    ASSERT_TRUE(qxdata::EncodeDicEntry(casa, expected));
    EXPECT_EQ(source.entries[0].key, "casa");
    EXPECT_EQ(source.entries[0].content, expected);
    EXPECT_EQ(source.entries[1].content, (B{0x6d, 0x01, 0x02}));
    EXPECT_TRUE(source.entries[2].content.empty());
    qxdata::LexiconFiles files;
    // Building from the parsed options shows that they work together, not just that they were
    // stored. The 64 slots asked for are kept although there are only three keys.
    ASSERT_TRUE(qxdata::BuildLexicon(source.entries, source.options, files, &error)) << error;
    EXPECT_EQ(files.params.keyCount, 64u);
}

TEST(LexiconText, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {"mode 2\n", "line 1"},
        {"tab wide\n", "line 1"},
        {"word a\nL 6 1 2 3\n", "line 2"},
        {"word a\nL 6 1 2 3 4 5 16256\n", "line 2"},
        {"word a\nP K QQ\n", "line 2"},
        {"word a\nP K tag\n", "line 2"},
        {"word a\nO 0\n", "line 2"},
        {"word a\nS B\n", "line 2"},
        {"word a\nraw 6\n", "line 2"},
        {"word a\nraw 61\nP K\n", "line 3"},
        {"word a\nX 1\n", "line 2"},
        {"word a b\n", "line 1"},
        {"\n\nword a\nP K\nP K\nP K\nP K\nP K\nP K\nP K\n", "line 3"},  // seven pronunciations
    };
    for (const Case& c : cases) {
        qxdata::LexiconSource source;
        std::string error;
        EXPECT_FALSE(qxdata::ParseLexiconText(c.text, source, &error)) << c.text;
        // rfind with position 0 can only match at the start, so the message must begin with the
        // line number and not merely contain it.
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << c.text << " -> " << error;
    }
}

}  // namespace
