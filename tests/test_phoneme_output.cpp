// The phoneme and transcription exports and the verification call on a loaded
// voice whose words get their phones from a test text stage, so the strings follow
// from phones chosen here: notations and options, sentence and phrase layout, the
// three transcription lines, the length protocol, the capacity of a caller's buffer
// and every result code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "backend/chunk_output.h"
#include "engine/phoneme_output.h"
#include "engine/pipeline_stages.h"
#include "engine/records.h"
#include "qxtts.h"
#include "test_support.h"
#include "tpp/recogniser_chain.h"
#include "tpp/tpp_record.h"

using namespace qxtest;

namespace {

// Phones of the test words; 'I' (73) closes a syllable, 'H' (72) a part of a
// hyphenated word, 'K' (75) a spelled letter, 'L' (76) an English hyphen part.
const std::map<std::string, std::vector<uint8_t>>& TestPhones() {
    // Built once, on the first call, and returned by reference, so iterators taken from it stay
    // valid for the whole run. Keys are matched against the token text exactly, case included:
    // "Bom" is found, while "bom" would fall back to the single phone A1.
    static const std::map<std::string, std::vector<uint8_t>> phones = {
        {"Bom", {kPhoneB, kPhoneON1}},
        {"dia", {kPhoneJH, kPhoneI1, kMarkerI, kPhoneAH0}},
        {"casa", {kPhoneK, kPhoneA1, kMarkerI, kPhoneZ, kPhoneAH0}},
        {"bonita", {kPhoneB, kPhoneO0, kMarkerI, kPhoneN, kPhoneI1, kMarkerI, kPhoneT, kPhoneAH0}},
        {"sol", {kPhoneS, kPhoneOH1, kPhoneL}},
        {"mae", {kPhoneM, kPhoneAN1, kPhoneJN}},
        {"sim", {kPhoneS, kPhoneIN1}},
        {"guardachuva", {kPhoneG, kPhoneW, kPhoneA1, kPhoneHH, kMarkerI, kPhoneD, kPhoneAH0, kMarkerH, kPhoneSH,
                         kPhoneU1, kMarkerI, kPhoneV, kPhoneAH0}},
        {"FM", {kPhoneEH1, kMarkerI, kPhoneF, kPhoneIH0, kMarkerK, kPhoneEH1, kMarkerI, kPhoneM, kPhoneIH0}},
        {"showroom", {kPhoneSH, kPhoneO1, kPhoneW, kMarkerL, kPhoneHH, kPhoneU1, kPhoneM}},
        {"um", {kPhoneUN1}},
    };
    return phones;
}

// The placeholder sentence cutter, then every token gets its test phones (a word
// not in the table gets "A1") and the boundary of the punctuation after it.
int16_t TestTextStage(const char* text, TPP* tpp, int urlMode, int offset) {
    // The real cutter runs first because it fills in the tokens and their end positions; its
    // result is passed on unchanged, so the engine sees the same sentence advance as without this
    // stage.
    int16_t r = ProcessTppText(text, tpp, urlMode, offset);
    for (int i = 0; i < tpp->tokenCount; ++i) {
        TppToken& t = tpp->tokens[i];
        auto found = TestPhones().find(t.text);
        std::vector<uint8_t> phones = found != TestPhones().end() ? found->second : std::vector<uint8_t>{kPhoneA1};
        // Clearing the whole array first leaves a 0 after the last copied code, which ends the
        // phone string and wipes phones the cutter may have set. The copy does not check the room,
        // so a new table entry has to fit t.phones; the longest one now, guardachuva, has 13
        // codes, markers included.
        std::memset(t.phones, 0, sizeof t.phones);
        std::memcpy(t.phones, phones.data(), phones.size());
        std::memset(t.origin, 0, sizeof t.origin);
        // One origin letter for each code, markers included, so that origin and phones stay
        // equally long.
        std::memset(t.origin, 'D', phones.size());
        // t.end is the index just past the word. In "casa bonita, sol." the word bonita covers 5
        // to 10, so text[11], the comma, is looked at and the boundary becomes 1.
        int p = t.end;
        while (text[p] == ' ') ++p;
        // Only the first character after the blanks counts. With none of these marks the boundary
        // is 0, also at the end of the text; "Bom dia" without a full stop is still exported with
        // a closing " ." in the transcription test.
        t.boundary = text[p] == ',' ? 1 : text[p] == '.' || text[p] == '!' ? 2 : text[p] == '?' ? 3 : 0;
    }
    return r;
}

// Stands in for initialTextProcess and fails on any input. FailedTextPreparation uses it to reach
// the result codes for a text that could not be prepared.
char* FailingPreparation(TIB_variable*, const char*, int, int) { return nullptr; }

// Starts from the engine's own stages and swaps a single entry, so everything before and after the
// text stage runs as in the product.
PipelineStages TestStages() {
    PipelineStages stages = EngineStages();
    stages.processTppText = TestTextStage;
    return stages;
}
// Kept at namespace scope because SetPipelineStages is given its address; the table has to live as
// long as it is installed, which is longer than any one SetUp call.
const PipelineStages g_testStages = TestStages();

// Outcome of the count and write pair. length includes the closing NUL, so it is 1 for an empty
// string; text stays empty when the counting call fails.
struct PhonemeCall {
    int result;
    int length;
    std::string text;
};

// The two-call protocol: count, then write into a buffer of exactly the size counted.
PhonemeCall Phonemes(const char* text, int stress, int syllable, int notation) {
    PhonemeCall c{};
    // Mode 0 only counts: it takes no buffer and stores the needed size in length. Any result
    // other than 1 ends the helper here, before a buffer is sized from that length.
    c.result = QX_TextToPhonemeExt_XLU(text, nullptr, &c.length, 0, stress, syllable, 0, 0, 0, 0, 0, notation);
    if (c.result != 1) return c;
    std::vector<char> buffer(static_cast<size_t>(c.length));
    // A length of 0 on entry declares no capacity, so the write is not cut and the value that
    // comes back is the writing call's own count. Comparing it with c.length shows that the two
    // modes agree.
    int length = 0;
    c.result = QX_TextToPhonemeExt_XLU(text, buffer.data(), &length, 1, stress, syllable, 0, 0, 0, 0, 0, notation);
    EXPECT_EQ(length, c.length);
    c.text.assign(buffer.data());
    // Also catches a NUL in the middle of the output, since text stops at the first one.
    EXPECT_EQ(c.text.size() + 1, static_cast<size_t>(c.length));
    return c;
}

// Same protocol as Phonemes. The -1 defaults mean that the request gives no value of its own, so
// the voice's settings show up in the third line.
PhonemeCall Transcription(const char* text, int pitch = -1, int speed = -1, int volume = -1, int pause = -1,
                          int textType = 0) {
    PhonemeCall c{};
    c.result = QX_TextToTranscription_XLU(text, nullptr, &c.length, 0, pitch, speed, volume, pause, 0, textType);
    if (c.result != 1) return c;
    std::vector<char> buffer(static_cast<size_t>(c.length));
    int length = 0;
    c.result = QX_TextToTranscription_XLU(text, buffer.data(), &length, 1, pitch, speed, volume, pause, 0, textType);
    EXPECT_EQ(length, c.length);
    c.text.assign(buffer.data());
    EXPECT_EQ(c.text.size() + 1, static_cast<size_t>(c.length));
    return c;
}

// Gives each test a freshly written voice, loaded as speaker 0, with the phones of the test stage.
// Tests that need another state unload or replace these themselves and leave the cleaning up to
// TearDown.
class AnalysisOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops whatever an earlier test left loaded, so that speaker 0 is free for the load
        // below. A failed ASSERT in SetUp makes the framework skip the test body.
        UnloadAll();
        SetPipelineStages(&g_testStages);
        ASSERT_TRUE(WriteVoiceContainer(dir.path(), CompleteVoice()));
        ASSERT_EQ(QX_LOADTTS_XLU(nullptr, 0, dir.path().c_str(), 0), 0);
    }
    void TearDown() override {
        // Without this the test stage would stay installed for later tests in the same program,
        // which expect phones from the real text analysis.
        SetPipelineStages(nullptr);
        UnloadAll();
    }
    // As a member it is destroyed only after TearDown has unloaded the voice that was read from
    // it.
    TempDir dir;
};

// Code points of a name in one of the IPA notations.
std::vector<long> CodePoints(const std::string& name, bool hex) {
    // Reads one number per ';'. Hex "&#x0061;&#x0303;" gives 0x61 and 0x303, and decimal "97;771;"
    // gives the same two values, which is what lets the callers compare the notations.
    std::vector<long> points;
    size_t p = 0;
    while (p < name.size()) {
        if (hex) {
            EXPECT_EQ(name.compare(p, 3, "&#x"), 0) << name;
            p += 3;
        }
        size_t end = name.find(';', p);
        EXPECT_NE(end, std::string::npos) << name;
        // Has to leave the loop: npos + 1 wraps to 0, so going on would read the name from its
        // start again without end.
        if (end == std::string::npos) break;
        points.push_back(std::strtol(name.substr(p, end - p).c_str(), nullptr, hex ? 16 : 10));
        p = end + 1;
    }
    return points;
}

TEST(PhoneNotation, IpaHexAndDecimalNameTheSameCodePoints) {
    for (int id = 0; id < kPhoneNotationRows; ++id) {
        SCOPED_TRACE(id);
        const PhoneNotationRow& row = PhoneNotationTable[id];
        // Holds in both directions: row 0 has no name, and every other row must have one.
        EXPECT_EQ(id == 0, std::strlen(row.sampa) == 0);
        EXPECT_EQ(CodePoints(row.ipaHex, true), CodePoints(row.ipaDecimal, false));
    }
    // The separators are checked as code points too. The primary stress mark is 0x02C8, written
    // "&#x02C8;" in hex and "712;" in decimal; the syllable separator is a plain full stop, 46.
    for (PhoneNotation n : {kNotationIpaHex, kNotationIpaDecimal}) {
        const PhoneNotationSeparators& sep = SeparatorsOf(n);
        const bool hex = n == kNotationIpaHex;
        EXPECT_EQ(CodePoints(sep.primaryStress, hex), std::vector<long>{0x02C8});
        EXPECT_EQ(CodePoints(sep.secondaryStress, hex), std::vector<long>{0x02CC});
        EXPECT_EQ(CodePoints(sep.syllable, hex), std::vector<long>{'.'});
    }
}

// The SAMPA name reached through a phone's sync id is its X-SAMPA name without the
// stress sign; only the nasal glides, which the back end treats as glides, differ.
TEST(PhoneNotation, SampaThroughSyncIdsMatchesTheInventory) {
    // A set, because several phones can share a sync id, such as a vowel with and without stress
    // once the sign is gone.
    std::set<int> reached;
    for (int code = 1; code <= kPhoneCount; ++code) {
        SCOPED_TRACE(PhoneName(code));
        std::string xsampa = PhoneXSampaName(code);
        // The stress sign stands at the end of the inventory's name, so dropping one trailing
        // quote is enough.
        if (!xsampa.empty() && xsampa.back() == '"') xsampa.pop_back();
        if (code == kPhoneJN) xsampa = "j";
        if (code == kPhoneWN) xsampa = "w";
        EXPECT_EQ(PhoneNotationName(code, kNotationSampa), xsampa);
        reached.insert(Sync_Phone_Ids(code).phoneId);
    }
    // Every row of the table is some phone's name.
    EXPECT_EQ(reached.size(), static_cast<size_t>(kPhoneNotationRows - 1));
    EXPECT_EQ(*reached.begin(), 1);
    EXPECT_EQ(*reached.rbegin(), kPhoneNotationRows - 1);
    struct Case {
        int code;
        PhoneNotation notation;
        const char* name;
    };
    // Codes without a name, that is 0, markers and the unnamed phone, must give an empty string
    // and not a null pointer, which EXPECT_STREQ would tell apart. AN1 shows a name of two code
    // points, the vowel and the combining tilde.
    const Case cases[] = {
        {0, kNotationSampa, ""},           {kMarkerI, kNotationIpaHex, ""},
        {kMarkerF, kNotationIpaDecimal, ""}, {kPhoneUnnamed, kNotationSampa, ""},
        {kPhoneAN1, kNotationIpaHex, "&#x0061;&#x0303;"},
    };
    for (const Case& c : cases) EXPECT_STREQ(PhoneNotationName(c.code, c.notation), c.name) << c.code;
}

TEST_F(AnalysisOutputTest, PhonemeStrings) {
    struct Case {
        const char* text;
        int stress, syllable, notation;
        const char* expected;
    };
    // Unknown notations (7, -1) read as SAMPA, and an option counts as set only when it is 1, so 2
    // leaves it off. For bonita (B O0 | N I1 | T AH0) the stress mark goes before the whole
    // syllable of the stressed vowel and after the separator: "bo|'ni|t6". In decimal notation the
    // blank between words is "32;", but between phrases it is a bare blank, as in "592; 115;".
    const Case cases[] = {
        // one sentence of two phrases
        {"casa bonita, sol.", 0, 0, 0, "kaz6 bonit6 sOl\n"},
        {"casa bonita, sol.", 0, 0, 7, "kaz6 bonit6 sOl\n"},
        {"casa bonita, sol.", 0, 0, -1, "kaz6 bonit6 sOl\n"},
        {"casa bonita, sol.", 1, 0, 0, "'kaz6 bo'nit6 'sOl\n"},
        {"casa bonita, sol.", 0, 1, 0, "ka|z6 bo|ni|t6 sOl\n"},
        {"casa bonita, sol.", 1, 1, 0, "'ka|z6 bo|'ni|t6 'sOl\n"},
        {"casa bonita, sol.", 2, 2, 0, "kaz6 bonit6 sOl\n"},
        {"casa bonita, sol.", 0, 0, 2, "107;97;122;592;32;98;111;110;105;116;592; 115;596;108;\n"},
        {"casa bonita, sol.", 1, 1, 2,
         "712;107;97;46;122;592;32;98;111;46;712;110;105;46;116;592; 712;115;596;108;\n"},
        {"casa bonita, sol.", 1, 1, 1,
         "&#x02C8;&#x006B;&#x0061;&#x002E;&#x007A;&#x0250; "
         "&#x0062;&#x006F;&#x002E;&#x02C8;&#x006E;&#x0069;&#x002E;&#x0074;&#x0250; "
         "&#x02C8;&#x0073;&#x0254;&#x006C;\n"},
        // a two-syllable word stressed on its first syllable; a one-syllable word
        {"dia.", 1, 1, 1, "&#x02C8;&#x02A4;&#x0069;&#x002E;&#x0250;\n"},
        {"sol.", 0, 1, 0, "sOl\n"},
        {"Bom dia.", 1, 1, 0, "'bo~ 'dZi|6\n"},
        // nasal vowels and the nasal glide
        {"mae sim um.", 0, 0, 1,
         "&#x006D;&#x0061;&#x0303;&#x006A; &#x0073;&#x0069;&#x0303; &#x0075;&#x0303;\n"},
        {"mae sim um.", 0, 0, 2, "109;97;771;106;32;115;105;771;32;117;771;\n"},
        // syllables end at every marker of the phone string
        {"guardachuva FM showroom.", 0, 1, 0, "gwax|d6|Su|v6 E|fI|E|mI Sow|xum\n"},
        // every sentence ends with its own line
        {"casa. sol? Bom dia!", 1, 0, 0, "'kaz6\n'sOl\n'bo~ 'dZi6\n"},
        // no sentence with words: the empty string
        {"... ,,, ?", 1, 1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " stress " + std::to_string(c.stress) + " syllable " +
                     std::to_string(c.syllable) + " notation " + std::to_string(c.notation));
        PhonemeCall r = Phonemes(c.text, c.stress, c.syllable, c.notation);
        ASSERT_EQ(r.result, 1);
        EXPECT_EQ(r.text, c.expected);
        // The count includes the NUL, so the text without words reports 1, not 0.
        EXPECT_EQ(r.length, static_cast<int>(std::strlen(c.expected)) + 1);
    }
}

TEST_F(AnalysisOutputTest, PhonemeExportWithoutOptionsIsTheExtendedOneWithBoth0) {
    // The text has two sentences, the first of two phrases, so line ends and phrase blanks are
    // compared in every notation as well as the phones.
    for (int notation : {0, 1, 2}) {
        SCOPED_TRACE(notation);
        const char* text = "casa bonita, sol. Bom dia?";
        PhonemeCall ext = Phonemes(text, 0, 0, notation);
        int length = 0;
        // The four values before the dictionary index are not read.
        ASSERT_EQ(QX_TextToPhoneme_XLU(text, nullptr, &length, 0, 1, 1, 1, 1, 0, notation), 1);
        ASSERT_EQ(length, ext.length);
        std::vector<char> buffer(static_cast<size_t>(length));
        // length still holds the counted size here, so it also declares a capacity that fits
        // exactly.
        ASSERT_EQ(QX_TextToPhoneme_XLU(text, buffer.data(), &length, 1, 1, 1, 1, 1, 0, notation), 1);
        EXPECT_EQ(std::string(buffer.data()), ext.text);
    }
}

TEST_F(AnalysisOutputTest, TranscriptionLines) {
    struct Case {
        const char* label;
        const char* text;
        int pitch, speed, volume, pause, textType;
        const char* expected;
    };
    // The third line gives pitch/speed/volume/pause and two positions for each word. A request of
    // 300, 0 and 120 is limited to 200/50/120. The pause is 0 for the first word of the text, the
    // sentence pause for the first word of a later sentence, and -1 for words inside a sentence.
    // The positions run on across sentences: sol has 0/2 and the following casa 5/8.
    const Case cases[] = {
        {"default settings", "Bom dia", -1, -1, -1, -1, 0,
         "[2] Bom - dia .\n"
         "[2] B ON1 - JH I1 AH0 .\n"
         "[2] 100/100/100/0/0/2 - 100/100/100/-1/4/6\n"},
        {"a question", "Bom dia?", -1, -1, -1, -1, 0,
         "[2] Bom - dia ?\n"
         "[2] B ON1 - JH I1 AH0 ?\n"
         "[2] 100/100/100/0/0/2 - 100/100/100/-1/4/6\n"},
        {"two phrases", "casa, sol.", -1, -1, -1, -1, 0,
         "[2] casa , sol .\n"
         "[2] K A1 Z AH0 , S OH1 L .\n"
         "[2] 100/100/100/0/0/3 - 100/100/100/-1/6/8\n"},
        // the request's values, limited as the sentence driver limits them; the
        // request pause is the pause before every sentence but the first
        {"request values", "sol. casa.", 300, 0, 120, 250, 0,
         "[1] sol .\n[1] S OH1 L .\n[1] 200/50/120/0/0/2\n"
         "[1] casa .\n[1] K A1 Z AH0 .\n[1] 200/50/120/250/5/8\n"},
        // the speaker's sentence pause when the request gives none
        {"speaker pause", "sol. casa.", -1, -1, -1, -1, 0,
         "[1] sol .\n[1] S OH1 L .\n[1] 100/100/100/0/0/2\n"
         "[1] casa .\n[1] K A1 Z AH0 .\n[1] 100/100/100/687/5/8\n"},
        // text type 4 ignores the request's prosody values
        {"text type 4", "sol. casa.", 150, 150, 150, 10, 4,
         "[1] sol .\n[1] S OH1 L .\n[1] 100/100/100/0/0/2\n"
         "[1] casa .\n[1] K A1 Z AH0 .\n[1] 100/100/100/687/5/8\n"},
        // hyphen parts and spelled letters "- ", English hyphen parts "^ "
        {"inner breaks", "guardachuva FM showroom.", -1, -1, -1, -1, 0,
         "[3] guardachuva - FM - showroom .\n"
         "[3] G W A1 HH D AH0 - SH U1 V AH0 - EH1 F IH0 - EH1 M IH0 - SH O1 W ^ HH U1 M .\n"
         "[3] 100/100/100/0/0/10 - 100/100/100/-1/12/13 - 100/100/100/-1/15/22\n"},
        // the break tree's minor breaks inside a phrase read "/ "
        {"minor breaks", "um um um um um um um um.", -1, -1, -1, -1, 0,
         "[8] um - um - um - um / um / um - um - um .\n"
         "[8] UN1 - UN1 - UN1 - UN1 / UN1 / UN1 - UN1 - UN1 .\n"
         "[8] 100/100/100/0/0/1 - 100/100/100/-1/3/4 - 100/100/100/-1/6/7 - 100/100/100/-1/9/10 - "
         "100/100/100/-1/12/13 - 100/100/100/-1/15/16 - 100/100/100/-1/18/19 - 100/100/100/-1/21/22\n"},
        {"no words", ".!?", -1, -1, -1, -1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PhonemeCall r = Transcription(c.text, c.pitch, c.speed, c.volume, c.pause, c.textType);
        ASSERT_EQ(r.result, 1);
        EXPECT_EQ(r.text, c.expected);
    }
}

// A buffer mode 1 call that declares its buffer's size never writes past it.
TEST_F(AnalysisOutputTest, DeclaredCapacityIsNeverExceeded) {
    const char* text = "casa bonita, sol. Bom dia?";
    const std::string full = "'ka|z6 bo|'ni|t6 'sOl\n'bo~ 'dZi|6\n";
    // The size that the call must report in every case, whatever capacity it was given: the text
    // and its NUL.
    const int needed = static_cast<int>(full.size()) + 1;
    struct Case {
        int capacity;
        int result;
    };
    // The limit is sharp: exactly needed bytes succeed, and one byte less gives -5.
    const Case cases[] = {
        {needed + 5, 1}, {needed, 1}, {needed - 1, -5}, {2, -5}, {1, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        // Exactly capacity bytes, so a write past them is caught by the sanitizer build;
        // the guard after a copy catches it in the others.
        std::vector<char> buffer(static_cast<size_t>(c.capacity), '#');
        int length = c.capacity;
        ASSERT_EQ(QX_TextToPhonemeExt_XLU(text, buffer.data(), &length, 1, 1, 1, 0, 0, 0, 0, 0, 0), c.result);
        // Also holds for a cut result, so a caller who gets -5 can allocate this many bytes and
        // call again.
        EXPECT_EQ(length, needed);
        // One byte of the capacity goes to the NUL. Capacity 2 keeps just the first character, and
        // capacity 1 leaves an empty string.
        const size_t kept = std::min(full.size(), static_cast<size_t>(c.capacity - 1));
        EXPECT_EQ(std::string(buffer.data()), full.substr(0, kept));
        // Index kept holds the NUL, so the untouched bytes start after it. With capacity needed +
        // 5 that is five bytes; in the cut cases there are none left to check.
        for (size_t i = kept + 1; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], '#') << i;
    }
    // The transcription keeps to the same capacity.
    PhonemeCall whole = Transcription(text);
    // One byte short costs exactly one character, the last line break, because the NUL still has
    // to fit.
    std::vector<char> buffer(static_cast<size_t>(whole.length - 1));
    int length = whole.length - 1;
    ASSERT_EQ(QX_TextToTranscription_XLU(text, buffer.data(), &length, 1, -1, -1, -1, -1, 0, 0), -5);
    EXPECT_EQ(length, whole.length);
    EXPECT_EQ(std::string(buffer.data()), whole.text.substr(0, whole.text.size() - 1));
    // A counting call does not read the length it is given.
    length = 1;
    EXPECT_EQ(QX_TextToTranscription_XLU(text, nullptr, &length, 0, -1, -1, -1, -1, 0, 0), 1);
    EXPECT_EQ(length, whole.length);
}

TEST_F(AnalysisOutputTest, SizedFromTheCountingCallTheBufferGetsExactlyThatMany) {
    const char* text = "casa bonita, sol. Bom dia? guardachuva FM showroom.";
    for (int notation : {0, 1, 2}) {
        SCOPED_TRACE(notation);
        int length = 0;
        ASSERT_EQ(QX_TextToPhonemeExt_XLU(text, nullptr, &length, 0, 1, 1, 0, 0, 0, 0, 0, notation), 1);
        std::vector<char> buffer(static_cast<size_t>(length) + 16, '#');
        const int counted = length;
        // 0 and a negative length both mean that no capacity is declared, and counted is an exact
        // fit. All three must write the same bytes and report the same length.
        for (int entry : {0, -3, counted}) {
            SCOPED_TRACE(entry);
            // Refilled on every pass, so a stray write of this pass is not hidden by what an
            // earlier one left.
            std::fill(buffer.begin(), buffer.end(), '#');
            length = entry;
            ASSERT_EQ(QX_TextToPhonemeExt_XLU(text, buffer.data(), &length, 1, 1, 1, 0, 0, 0, 0, 0, notation), 1);
            EXPECT_EQ(length, counted);
            EXPECT_EQ(std::strlen(buffer.data()) + 1, static_cast<size_t>(counted));
            for (size_t i = static_cast<size_t>(counted); i < buffer.size(); ++i) ASSERT_EQ(buffer[i], '#') << i;
        }
    }
}

TEST_F(AnalysisOutputTest, ResultCodes) {
    char buffer[64];
    struct Case {
        const char* label;
        const char* text;
        bool buffer;
        bool lengthGiven;
        int bufferMode;
        int expected;
        int lengthAfter;
    };
    // The rows fix the order of the checks: a NULL text gives -3 even when the buffer is missing
    // too. A missing length pointer gives -5 also when only counting. lengthAfter 0 means that the
    // failing call cleared the length, 7 that it had no pointer to it, and -1 that a real count
    // above 1 is expected.
    const Case cases[] = {
        {"NULL text", nullptr, true, true, 1, -3, 0},
        {"empty text", "", true, true, 1, -4, 0},
        {"no buffer to write", "sol.", false, true, 1, -5, 0},
        {"no buffer, counting only", "sol.", false, true, 0, 1, -1},
        {"NULL length", "sol.", true, false, 1, -5, 7},
        {"NULL length, counting", "sol.", true, false, 0, -5, 7},
        {"NULL text before the buffer", nullptr, false, true, 1, -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (int output = 0; output < 3; ++output) {
            SCOPED_TRACE(output);
            // An arbitrary start value that shows whether a call stored anything. It never acts as
            // a real capacity, because no row with both a buffer and a length gets as far as
            // writing.
            int length = 7;
            int* lp = c.lengthGiven ? &length : nullptr;
            char* out = c.buffer ? buffer : nullptr;
            int r = output == 0   ? QX_TextToPhonemeExt_XLU(c.text, out, lp, c.bufferMode, 0, 0, 0, 0, 0, 0, 0, 0)
                    : output == 1 ? QX_TextToPhoneme_XLU(c.text, out, lp, c.bufferMode, 0, 0, 0, 0, 0, 0)
                                  : QX_TextToTranscription_XLU(c.text, out, lp, c.bufferMode, -1, -1, -1, -1, 0, 0);
            EXPECT_EQ(r, c.expected);
            if (c.lengthAfter >= 0) EXPECT_EQ(length, c.lengthAfter);
            else EXPECT_GT(length, 1);
        }
    }
}

TEST_F(AnalysisOutputTest, NoSpeakerLoadedGivesMinus6AndLength0) {
    UnloadAll();
    char buffer[16];
    int length = 9;
    EXPECT_EQ(QX_TextToPhonemeExt_XLU("sol.", buffer, &length, 1, 0, 0, 0, 0, 0, 0, 0, 0), -6);
    EXPECT_EQ(length, 0);
    length = 9;
    EXPECT_EQ(QX_TextToPhoneme_XLU("sol.", nullptr, &length, 0, 0, 0, 0, 0, 0, 0), -6);
    EXPECT_EQ(length, 0);
    length = 9;
    // Neither text nor buffer is given here, yet the answer is -6: the missing speaker is found
    // before the arguments are checked.
    EXPECT_EQ(QX_TextToTranscription_XLU(nullptr, nullptr, &length, 1, -1, -1, -1, -1, 0, 0), -6);
    EXPECT_EQ(length, 0);
}

// The exports take the lowest loaded speaker; speaker 0 need not be the one.
TEST_F(AnalysisOutputTest, LowestLoadedSpeakerServes) {
    TempDir other;
    FileSet files = CommonFiles();
    for (auto& [name, bytes] : SpeakerFiles("tovami")) files[name] = bytes;
    // Speaker 0 from SetUp has to go first; as the lowest loaded one it would serve the call, and
    // the test would prove nothing.
    UnloadAll();
    ASSERT_TRUE(WriteVoiceContainer(other.path(), files));
    ASSERT_EQ(QX_LOADTTS_XLU(nullptr, 1, other.path().c_str(), 0), 0);
    PhonemeCall r = Phonemes("Bom dia.", 0, 0, 0);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.text, "bo~ dZi6\n");
}

TEST_F(AnalysisOutputTest, NoFreeChannel) {
    int16_t status = 0;
    // Two handles use up all the channels, so each call below fails when it asks for one of its
    // own.
    TIB_variable* a = CreateVariableTIB(&status, 0, 0);
    TIB_variable* b = CreateVariableTIB(&status, 0, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    char buffer[64];
    int length = 64;
    EXPECT_EQ(QX_TextToPhonemeExt_XLU("sol.", buffer, &length, 1, 0, 0, 0, 0, 0, 0, 0, 0), -2);
    EXPECT_EQ(length, 0);
    length = 64;
    EXPECT_EQ(QX_TextToTranscription_XLU("sol.", buffer, &length, 1, -1, -1, -1, -1, 0, 0), -2);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(QX_VerifyTTS_XLU("sol.", 0, 0, 0), -2);
    DestroyVariableTIB(b);
    // One channel is enough; the call frees it again.
    length = 64;
    EXPECT_EQ(QX_TextToPhonemeExt_XLU("sol.", buffer, &length, 1, 0, 0, 0, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(QX_VerifyTTS_XLU("sol.", 0, 0, 0), 1);
    // Succeeds only if both calls before it returned the channel they used, since a still holds
    // the other one.
    b = CreateVariableTIB(&status, 0, 0);
    EXPECT_NE(b, nullptr);
    DestroyVariableTIB(b);
    DestroyVariableTIB(a);
}

TEST_F(AnalysisOutputTest, FailedTextPreparation) {
    PipelineStages stages = TestStages();
    stages.initialTextProcess = FailingPreparation;
    // stages is a local variable, so the installed pointer must be replaced before the test ends.
    // The checks in between are EXPECTs, which do not return early, so the line that restores
    // g_testStages is always reached.
    SetPipelineStages(&stages);
    char buffer[64];
    int length = 64;
    EXPECT_EQ(QX_TextToPhonemeExt_XLU("sol.", buffer, &length, 1, 0, 0, 0, 0, 0, 0, 0, 0), -3);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(QX_TextToTranscription_XLU("sol.", buffer, &length, 1, -1, -1, -1, -1, 0, 0), -3);
    // The verification call has its own numbering: a failed preparation is -2 here and -3 in the
    // exports.
    EXPECT_EQ(QX_VerifyTTS_XLU("sol.", 0, 0, 0), -2);
    SetPipelineStages(&g_testStages);
    // Both channels were given back.
    EXPECT_EQ(Phonemes("sol.", 0, 0, 0).text, "sOl\n");
}

TEST_F(AnalysisOutputTest, VerifyResultCodes) {
    struct Case {
        const char* label;
        const char* text;
        int speaker;
        int expected;
    };
    // The speaker is checked first, then NULL, then empty text, and only then are words looked
    // for, so speaker 3 with a NULL text gives -4. Text that is not empty but holds no word gives
    // -5. Speaker 140 falls under the rule for 100 and more and is served by speaker 0.
    const Case cases[] = {
        {"a sentence with words", "sol.", 0, 1},
        {"words after punctuation", "... sol", 0, 1},
        {"speaker 100 and more is speaker 0", "sol.", 140, 1},
        {"punctuation only", ".,!? ...", 0, -5},
        {"blanks only", "   ", 0, -5},
        {"NULL text", nullptr, 0, -2},
        {"empty text", "", 0, -3},
        {"speaker not loaded", "sol.", 1, -4},
        {"speaker not loaded wins over NULL text", nullptr, 3, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(QX_VerifyTTS_XLU(c.text, c.speaker, 0, 0), c.expected);
    }
    UnloadAll();
    // With nothing loaded, speaker 0 is refused like any other number; the exports report the same
    // state as -6.
    EXPECT_EQ(QX_VerifyTTS_XLU("sol.", 0, 0, 0), -4);
}

}  // namespace
