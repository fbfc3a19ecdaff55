// Phoneme strings and transcriptions of written Portuguese on the synthetic voice
// with the pronunciation test lexicon, as exact strings: the phones are the ones the
// lexicon gives its words, so every string can be read off the lexicon's entries.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "qxtts.h"
#include "test_support.h"
#include "waveform_support.h"
#include "writer/test_voice_data.h"

using namespace qxtest;

namespace {

struct Result {
    int result = 0;
    int length = 0;
    std::string text;
};

// Counts, then writes into a buffer of exactly the size counted, checking that the
// second call writes exactly that many bytes.
template <typename Call>
Result TwoCalls(Call call) {
    Result r;
    r.result = call(nullptr, &r.length, 0);
    if (r.result != 1) return r;
    std::vector<char> buffer(static_cast<size_t>(r.length) + 8, '#');
    int length = 0;
    r.result = call(buffer.data(), &length, 1);
    EXPECT_EQ(length, r.length);
    EXPECT_EQ(std::strlen(buffer.data()) + 1, static_cast<size_t>(r.length));
    for (size_t i = static_cast<size_t>(r.length); i < buffer.size(); ++i) EXPECT_EQ(buffer[i], '#') << i;
    r.text.assign(buffer.data());
    return r;
}

Result Phonemes(const std::string& text, int stress, int syllable, int notation) {
    return TwoCalls([&](char* out, int* length, int mode) {
        return QX_TextToPhonemeExt_XLU(text.c_str(), out, length, mode, stress, syllable, 0, 0, 0, 0, 0, notation);
    });
}

Result Transcription(const std::string& text) {
    return TwoCalls([&](char* out, int* length, int mode) {
        return QX_TextToTranscription_XLU(text.c_str(), out, length, mode, -1, -1, -1, -1, 0, 0);
    });
}

class LexiconAnalysisOutput : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = std::make_unique<TempDir>();
        qxdata::TestVoiceDataOptions options;
        options.lexicon = qxdata::TestMainLexicon::kPronunciation;
        qxdata::VoiceFiles files;
        std::string error;
        ASSERT_TRUE(qxdata::BuildTestCommonData(options, files, &error)) << error;
        for (const auto& [name, bytes] : SyntheticTestVoice().files) files[name] = bytes;
        ASSERT_TRUE(qxdata::WriteDataContainer(dir->path(), files, &error)) << error;
    }
    static void TearDownTestSuite() { dir.reset(); }
    void SetUp() override {
        UnloadAll();
        ASSERT_EQ(QX_LOADTTS_XLU(nullptr, 0, dir->path().c_str(), 0), 0);
    }
    void TearDown() override { UnloadAll(); }
    static std::unique_ptr<TempDir> dir;
};
std::unique_ptr<TempDir> LexiconAnalysisOutput::dir;

// o: UH0; gato: G A1 . T UH0; de: JH IH0; casa: K A1 . Z AH0; mouse: M A1 W S;
// hello: HH EH0 . L OH1 W; um: UN0; em: EN0 JN; com: K ON0; tv: the English letter
// names T I1, V I1; pt: the Portuguese ones P E1, T E1.
TEST_F(LexiconAnalysisOutput, PhonemeStrings) {
    struct Case {
        const char* text;
        int stress, syllable, notation;
        const char* expected;
    };
    const Case cases[] = {
        {"O gato de casa.", 0, 0, 0, "U gatU dZI kaz6\n"},
        {"O gato de casa.", 0, 0, 7, "U gatU dZI kaz6\n"},
        {"O gato de casa.", 1, 0, 0, "U 'gatU dZI 'kaz6\n"},
        {"O gato de casa.", 0, 1, 0, "U ga|tU dZI ka|z6\n"},
        {"O gato de casa.", 1, 1, 0, "U 'ga|tU dZI 'ka|z6\n"},
        {"O gato de casa.", 0, 0, 1, "&#x028A; &#x0067;&#x0061;&#x0074;&#x028A; &#x02A4;&#x026A; "
                                     "&#x006B;&#x0061;&#x007A;&#x0250;\n"},
        {"O gato de casa.", 1, 0, 1, "&#x028A; &#x02C8;&#x0067;&#x0061;&#x0074;&#x028A; &#x02A4;&#x026A; "
                                     "&#x02C8;&#x006B;&#x0061;&#x007A;&#x0250;\n"},
        {"O gato de casa.", 0, 1, 1, "&#x028A; &#x0067;&#x0061;&#x002E;&#x0074;&#x028A; &#x02A4;&#x026A; "
                                     "&#x006B;&#x0061;&#x002E;&#x007A;&#x0250;\n"},
        {"O gato de casa.", 1, 1, 1, "&#x028A; &#x02C8;&#x0067;&#x0061;&#x002E;&#x0074;&#x028A; &#x02A4;&#x026A; "
                                     "&#x02C8;&#x006B;&#x0061;&#x002E;&#x007A;&#x0250;\n"},
        {"O gato de casa.", 0, 0, 2, "650;32;103;97;116;650;32;676;618;32;107;97;122;592;\n"},
        {"O gato de casa.", 1, 0, 2, "650;32;712;103;97;116;650;32;676;618;32;712;107;97;122;592;\n"},
        {"O gato de casa.", 0, 1, 2, "650;32;103;97;46;116;650;32;676;618;32;107;97;46;122;592;\n"},
        {"O gato de casa.", 1, 1, 2, "650;32;712;103;97;46;116;650;32;676;618;32;712;107;97;46;122;592;\n"},
        // one sentence in two phrases: the phrases are parted by a blank in every notation
        {"O gato, de casa.", 0, 0, 0, "U gatU dZI kaz6\n"},
        {"O gato, de casa.", 0, 0, 2, "650;32;103;97;116;650; 676;618;32;107;97;122;592;\n"},
        // a one-syllable word has no syllable separator
        {"mouse.", 0, 1, 0, "maws\n"},
        {"mouse.", 1, 1, 2, "712;109;97;119;115;\n"},
        // a two-syllable word stressed on its first syllable, both options, IPA hex
        {"casa.", 1, 1, 1, "&#x02C8;&#x006B;&#x0061;&#x002E;&#x007A;&#x0250;\n"},
        // stress on the last syllable; an English word
        {"hello.", 1, 1, 0, "xE|'lOw\n"},
        // spelled letters are syllables of their own
        {"tv.", 1, 1, 0, "'ti|'vi\n"},
        {"pt.", 0, 1, 0, "pe|te\n"},
        // nasal vowels and the nasal glide
        {"Em casa com um gato.", 0, 0, 0, "e~j kaz6 ko~ u~ gatU\n"},
        {"Em casa com um gato.", 0, 0, 1, "&#x0065;&#x0303;&#x006A; &#x006B;&#x0061;&#x007A;&#x0250; "
                                          "&#x006B;&#x006F;&#x0303; &#x0075;&#x0303; &#x0067;&#x0061;&#x0074;&#x028A;\n"},
        // one line per sentence
        {"O gato. De casa? Hello!", 1, 0, 0, "U 'gatU\ndZI 'kaz6\nxE'lOw\n"},
        // nothing to say
        {"?!. ,", 1, 1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " stress " + std::to_string(c.stress) + " syllable " +
                     std::to_string(c.syllable) + " notation " + std::to_string(c.notation));
        const Result r = Phonemes(c.text, c.stress, c.syllable, c.notation);
        ASSERT_EQ(r.result, 1);
        EXPECT_EQ(r.text, c.expected);
        EXPECT_EQ(r.length, static_cast<int>(std::strlen(c.expected)) + 1);
    }
}

TEST_F(LexiconAnalysisOutput, Transcriptions) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        // "bom" and "dia" are read by the letter-to-sound rules
        {"Bom dia",
         "[2] Bom - dia .\n"
         "[2] B ON1 - JH I1 AH0 .\n"
         "[2] 100/100/100/0/0/2 - 100/100/100/-1/4/6\n"},
        {"O gato de casa?",
         "[4] O - gato - de - casa ?\n"
         "[4] UH0 - G A1 T UH0 - JH IH0 - K A1 Z AH0 ?\n"
         "[4] 100/100/100/0/0/0 - 100/100/100/-1/2/5 - 100/100/100/-1/7/8 - 100/100/100/-1/10/13\n"},
        {"O gato, de casa.",
         "[4] O - gato , de - casa .\n"
         "[4] UH0 - G A1 T UH0 , JH IH0 - K A1 Z AH0 .\n"
         "[4] 100/100/100/0/0/0 - 100/100/100/-1/2/5 - 100/100/100/-1/8/9 - 100/100/100/-1/11/14\n"},
        // a spelled word: the letters are parted by "- "
        {"tv.",
         "[1] tv .\n"
         "[1] T I1 - V I1 .\n"
         "[1] 100/100/100/0/0/1\n"},
        // the second sentence gets the speaker's sentence pause
        {"Casa. Gato?",
         "[1] Casa .\n[1] K A1 Z AH0 .\n[1] 100/100/100/0/0/3\n"
         "[1] Gato ?\n[1] G A1 T UH0 ?\n[1] 100/100/100/687/6/9\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Result r = Transcription(c.text);
        ASSERT_EQ(r.result, 1);
        EXPECT_EQ(r.text, c.expected);
    }
}

TEST_F(LexiconAnalysisOutput, BufferOneByteShort) {
    const std::string text = "O gato, de casa. Hello?";
    const Result whole = Phonemes(text, 1, 1, 1);
    ASSERT_EQ(whole.result, 1);
    std::vector<char> buffer(static_cast<size_t>(whole.length - 1));
    int length = whole.length - 1;
    EXPECT_EQ(QX_TextToPhonemeExt_XLU(text.c_str(), buffer.data(), &length, 1, 1, 1, 0, 0, 0, 0, 0, 1), -5);
    EXPECT_EQ(length, whole.length);
    EXPECT_EQ(std::string(buffer.data()), whole.text.substr(0, whole.text.size() - 1));

    const Result lines = Transcription(text);
    ASSERT_EQ(lines.result, 1);
    buffer.assign(static_cast<size_t>(lines.length - 1), '#');
    length = lines.length - 1;
    EXPECT_EQ(QX_TextToTranscription_XLU(text.c_str(), buffer.data(), &length, 1, -1, -1, -1, -1, 0, 0), -5);
    EXPECT_EQ(length, lines.length);
    EXPECT_EQ(std::string(buffer.data()), lines.text.substr(0, lines.text.size() - 1));
}

TEST_F(LexiconAnalysisOutput, Verify) {
    EXPECT_EQ(QX_VerifyTTS_XLU("O gato de casa.", 0, 0, 0), 1);
    EXPECT_EQ(QX_VerifyTTS_XLU("... ?! ,", 0, 0, 0), -5);
    EXPECT_EQ(QX_VerifyTTS_XLU("..., hello", 0, 0, 0), 1);
}

}  // namespace
