// Hostile input through the C interface on the test data set: missing, empty, huge
// and malformed texts, settings at and past their limits, and a user dictionary
// removed while a request uses it. Every call answers with its documented code or
// speaks to the end; frames and analysis outputs go into heap buffers of exactly the
// size the interface announces, so the sanitizer build catches any byte written past
// them.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/records.h"
#include "qxtts.h"
#include "test_support.h"
#include "waveform_support.h"
#include "writer/test_voice_data.h"

using namespace qxtest;

namespace {

constexpr int kMaxFrames = 100000;

// Settings of one request and of the engine around it; -1 is "not given".
struct Settings {
    int pitch = -1, speed = -1, volume = -1, pause = -1, commaPause = -1;
};

// What a buffer request gave: the start call's result, the last result, the bytes.
struct Pulled {
    int start = 0;
    int last = 0;
    std::vector<uint8_t> bytes;
    bool positionsInside = true;  // every sync entry and mark inside the text
};

// Sync entries written and marks lie inside a text of length bytes.
bool InsideText(const SyncInfo_New* sync, const MarkList* marks, int32_t length) {
    if (sync)
        for (int e = 0; e < sync->capacity; ++e) {
            const SyncWordEntry& w = sync->entries[e];
            if (w.itemCount == 0 && w.wordSamples == 0) continue;
            if (w.textStart < 0 || w.textEnd >= length || w.textStart > w.textEnd) return false;
        }
    if (marks)
        for (int i = 0; i < marks->count; ++i)
            if (marks->records[i].textPosition < 0 || marks->records[i].textPosition > length) return false;
    return true;
}

// A request pulled frame by frame into a frame of exactly the format's size; after
// maxFrames frames the request is aborted. withSync uses the sync export.
Pulled Pull(int format, const char* text, bool withSync, const Settings& s = {}, int maxFrames = kMaxFrames,
            int dictIndex = 0) {
    Pulled p;
    int frameBytes = 0;
    QX_TextToBuffer_XLU(format, nullptr, nullptr, &frameBytes, -1, 0, 0, -1, -1, -1, -1, 0, 0);
    std::unique_ptr<uint8_t[]> frame(new uint8_t[static_cast<size_t>(frameBytes)]);
    const int32_t length = text ? static_cast<int32_t>(std::strlen(text)) : 0;
    for (int flag = 0, frames = 0; frames <= kMaxFrames; flag = 1, ++frames) {
        const int call = frames == maxFrames ? 2 : flag;
        int got = -1;
        SyncInfo_New* sync = nullptr;
        MarkList* marks = nullptr;
        const int r = withSync ? QX_TextToBufferEX_XLU(format, text, frame.get(), &got, call, 0, 0, &sync, &marks,
                                                        s.pitch, s.speed, s.volume, s.pause, dictIndex, 0)
                               : QX_TextToBufferExt_XLU(format, text, frame.get(), &got, call, 0, 0, s.pitch, s.speed,
                                                        s.volume, s.pause, s.commaPause, dictIndex, 0);
        if (flag == 0) p.start = r;
        p.last = r;
        if (r < 0) return p;
        EXPECT_GE(got, 0);
        EXPECT_LE(got, frameBytes);
        if (got > 0) p.bytes.insert(p.bytes.end(), frame.get(), frame.get() + got);
        p.positionsInside = p.positionsInside && InsideText(sync, marks, length);
        if (r == 1 || call == 2) return p;
    }
    ADD_FAILURE() << "the request did not finish";
    return p;
}

// The two-call protocol of the phoneme export into a buffer of exactly the size
// announced; the result of the second call, or of the first when it failed.
int Phonemes(const char* text, std::string* out = nullptr) {
    int needed = 0;
    const int first = QX_TextToPhoneme_XLU(text, nullptr, &needed, 0, 0, 0, 0, 0, 0, 0);
    if (first != 1) return first;
    std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(needed)]);
    int length = needed;
    const int r = QX_TextToPhoneme_XLU(text, buffer.get(), &length, 1, 0, 0, 0, 0, 0, 0);
    if (out && r == 1) *out = std::string(buffer.get());
    return r;
}

std::string Repeat(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

// About a megabyte of running text with numbers and markup.
const std::string& MegabyteText() {
    static const std::string text = [] {
        const std::string sentence =
            "No dia 10/11/2012 <qxml_pitch value=\"150\">Ana</qxml_pitch> pagou R$ 1.234,56 (mais 5%) em www.site.com. ";
        return Repeat(sentence, static_cast<int>((1 << 20) / sentence.size()) + 1);
    }();
    return text;
}

class BadInput : public ::testing::Test {
protected:
    void SetUp() override {
        UnloadAll();
        qxdata::VoiceFiles files;
        std::string error;
        ASSERT_TRUE(qxdata::BuildTestCommonData(qxdata::TestVoiceDataOptions{}, files, &error)) << error;
        for (const auto& [name, bytes] : SyntheticTestVoice().files) files[name] = bytes;
        ASSERT_TRUE(qxdata::WriteDataContainer(dir.path(), files, &error)) << error;
        ASSERT_EQ(QX_LOADTTS_XLU(nullptr, 0, dir.path().c_str(), 0), 0);
    }
    void TearDown() override {
        QX_SetTextTypeForHighlight_XLU(0);
        QX_SetParenthesisCharNumber_XLU(1);
        UnloadAll();
    }
    void ExpectChannelsFree() {
        EXPECT_EQ(EngineSlotTable[kChannelSlot0], nullptr);
        EXPECT_EQ(EngineSlotTable[kChannelSlot0 + 1], nullptr);
        EXPECT_EQ(BufferThreadChannel[0], nullptr);
    }
    TempDir dir;
};

// What a text must give: speech (or a clean end without words), or the codes of a
// missing or an empty text.
enum class Expect { kSpeaks, kMissing, kEmpty };

TEST_F(BadInput, TextsAnswerWithTheirCodeOrSpeak) {
    struct Case {
        const char* label;
        std::string text;
        bool missing;
        Expect expect;
    };
    const Case cases[] = {
        {"missing text", "", true, Expect::kMissing},
        {"empty text", "", false, Expect::kEmpty},
        {"control bytes around words", "\x01\x02 casa\x07\x08\x0B\x0C\x0E\x1B gato \x7F\x1F\x9D\x8F.", false,
         Expect::kSpeaks},
        {"control bytes only", "\x01\x02\x03\x1B\x7F", false, Expect::kSpeaks},
        {"every byte value", [] {
             std::string s;
             for (int b = 1; b < 256; ++b) s += static_cast<char>(b);
             return s;
         }(), false, Expect::kSpeaks},
        {"unterminated start tag", "casa <qxml_pitch value=\"150\"", false, Expect::kSpeaks},
        {"unterminated element", "<qxml_pitch value=\"150\">casa gato", false, Expect::kSpeaks},
        {"unterminated mark name", "casa <qxml_mark name=\"x", false, Expect::kSpeaks},
        {"unterminated substitution", "<qxml_sub alias=\"dois\">2 casas", false, Expect::kSpeaks},
        {"unterminated skip", "casa <qxml_skip>gato sapo", false, Expect::kSpeaks},
        {"unterminated say-as", "<qxml_sayas interpret-as=\"date\">10/11/2012", false, Expect::kSpeaks},
        {"unterminated phoneme", "<qxml_phoneme alphabet=\"x-sampa\" ph=\"'ka", false, Expect::kSpeaks},
        {"closing tags alone", "</qxml_pitch>casa</qxml_sub></say-as></qxml_skip> gato", false, Expect::kSpeaks},
        {"a lone opener", "<", false, Expect::kSpeaks},
        {"nested spans", Repeat("<qxml_pitch value=\"150\"><qxml_speed value=\"60\">a ", 200) + Repeat("</qxml_speed></qxml_pitch>", 200),
         false, Expect::kSpeaks},
        {"crossing spans", "<qx_speed=60>a<qx_volume=+600>b</qx_speed>c</qx_volume> d", false, Expect::kSpeaks},
        {"nested word elements",
         "<qxml_sub alias=\"<qxml_sub alias='x'>\"><qxml_sayas interpret-as=\"cardinal\"><qxml_phoneme ph=\"a\">"
         "12</qxml_phoneme></qxml_sayas></qxml_sub> <qxml_skip><qxml_skip>a</qxml_skip>b</qxml_skip>",
         false, Expect::kSpeaks},
        {"many marks", Repeat("<qxml_mark name=\"m\"/>a ", 200), false, Expect::kSpeaks},
        {"many pauses", Repeat("<qx_pause=1>", 3000) + "fim", false, Expect::kSpeaks},
        {"a word ten times a token's text", std::string(300, 'a'), false, Expect::kSpeaks},
        {"a number ten times a token's text", std::string(150, '9') + "," + std::string(150, '1'), false,
         Expect::kSpeaks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const char* text = c.missing ? nullptr : c.text.c_str();
        for (int format = 0; format < 4; ++format) {
            SCOPED_TRACE(format);
            const Pulled p = Pull(format, text, false);
            const Pulled synced = format == 0 ? Pull(format, text, true) : p;
            for (const Pulled* q : {&p, &synced}) {
                switch (c.expect) {
                    case Expect::kMissing: EXPECT_EQ(q->start, -3); break;
                    case Expect::kEmpty: EXPECT_EQ(q->start, -4); break;
                    case Expect::kSpeaks:
                        EXPECT_GE(q->start, 0);
                        EXPECT_EQ(q->last, 1);
                        break;
                }
                EXPECT_TRUE(q->positionsInside);
            }
            EXPECT_EQ(synced.bytes, p.bytes) << "the sync export speaks the same";
            ExpectChannelsFree();
        }
        const std::string file = dir.file("bad.wav");
        const int filed = QX_TextToFile_XLU(4, text, file.c_str(), 0, -1, -1, -1, -1, 0, 0);
        const int phonemes = Phonemes(text);
        const int verified = QX_VerifyTTS_XLU(text, 0, 0, 0);
        switch (c.expect) {
            case Expect::kMissing:
                EXPECT_EQ(filed, -3);
                EXPECT_EQ(phonemes, -3);
                EXPECT_EQ(verified, -2);
                break;
            case Expect::kEmpty:
                EXPECT_EQ(filed, -4);
                EXPECT_EQ(phonemes, -4);
                EXPECT_EQ(verified, -3);
                break;
            case Expect::kSpeaks:
                EXPECT_EQ(filed, 1);
                EXPECT_EQ(phonemes, 1);
                EXPECT_TRUE(verified == 1 || verified == -5) << verified;
                break;
        }
        ExpectChannelsFree();
    }
}

TEST_F(BadInput, TextEndsAtItsFirstZeroByte) {
    const char withZero[] = "Bom dia\0 e boa noite.";
    const Pulled cut = Pull(0, withZero, true);
    const Pulled alone = Pull(0, "Bom dia", true);
    EXPECT_EQ(cut.last, 1);
    EXPECT_FALSE(cut.bytes.empty());
    EXPECT_EQ(cut.bytes, alone.bytes);
    std::string a, b;
    EXPECT_EQ(Phonemes(withZero, &a), 1);
    EXPECT_EQ(Phonemes("Bom dia", &b), 1);
    EXPECT_EQ(a, b);
}

// A megabyte is prepared whole; the request is ended after its first frames, and
// the same text runs to the end of its preparation through the verification call.
TEST_F(BadInput, MegabyteTextStartsAndIsAborted) {
    const std::string& text = MegabyteText();
    ASSERT_GE(text.size(), size_t{1} << 20);
    for (const bool withSync : {false, true}) {
        SCOPED_TRACE(withSync);
        const Pulled p = Pull(0, text.c_str(), withSync, {}, 3);
        EXPECT_EQ(p.start, 0);
        EXPECT_EQ(p.last, 1) << "the abort after three frames";
        EXPECT_EQ(p.bytes.size(), 3u * 8268u);
        EXPECT_TRUE(p.positionsInside);
        ExpectChannelsFree();
    }
    EXPECT_EQ(QX_VerifyTTS_XLU(text.c_str(), 0, 0, 0), 1);
    ExpectChannelsFree();
}

TEST_F(BadInput, SettingsAtAndPastTheirLimitsSpeak) {
    const char* const text = "Ontem (de manh\xE3) Ana comprou 2 casas, por R$ 10,50. Sim!";
    struct Case {
        const char* label;
        Settings request;
        int speakerPitch, speakerSpeed, speakerVolume, speakerPause, speakerComma, emphasis;
        int highlight, parenthesis;
    };
    const Case cases[] = {
        {"lowest in range", {50, 50, 0, 0, 0}, 50, 50, 0, 0, 0, -95, 0, 0},
        {"highest in range", {200, 400, 500, 65535, 65535}, 200, 400, 500, 65535, 65535, 95, 1, 1},
        {"just past", {49, 49, -2, 65536, 65536}, 49, 49, 501, 65536, 65536, 96, 2, 2},
        {"far past", {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX}, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX,
         INT_MAX, 256, INT_MAX},
        {"far below", {INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN}, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN,
         INT_MIN, -1, INT_MIN},
        {"zero", {0, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QX_SetPitchSpeedVolumePause_XLU(c.speakerPitch, c.speakerSpeed, c.speakerVolume, c.speakerPause, 0);
        QX_SetCommaPause_XLU(c.speakerComma, 0);
        QX_SetEmphasisFactor_XLU(c.emphasis, 0);
        QX_SetTextTypeForHighlight_XLU(c.highlight);
        QX_SetParenthesisCharNumber_XLU(c.parenthesis);
        for (int format = 0; format < 4; ++format) {
            SCOPED_TRACE(format);
            const Pulled p = Pull(format, text, format < 3, c.request);
            EXPECT_GE(p.start, 0);
            EXPECT_EQ(p.last, 1);
            EXPECT_FALSE(p.bytes.empty());
            EXPECT_TRUE(p.positionsInside);
        }
        for (int format : {0, 3, 5, 7, 9}) {
            SCOPED_TRACE(format);
            EXPECT_EQ(QX_TextToFileExt_XLU(format, text, dir.file("limits.out").c_str(), 0, c.request.pitch,
                                           c.request.speed, c.request.volume, c.request.pause, c.request.commaPause,
                                           0, 0),
                      1);
        }
        ExpectChannelsFree();
    }
    // Formats past either end of each export are refused without a channel.
    int length = 0;
    std::unique_ptr<uint8_t[]> frame(new uint8_t[8268]);
    for (int format : {-1, 4, INT_MAX, INT_MIN})
        EXPECT_EQ(QX_TextToBuffer_XLU(format, text, frame.get(), &length, 0, 0, 0, -1, -1, -1, -1, 0, 0), -1);
    for (int format : {-1, 3, INT_MIN})
        EXPECT_EQ(QX_TextToBufferEX_XLU(format, text, frame.get(), &length, 0, 0, 0, nullptr, nullptr, -1, -1, -1, -1,
                                        0, 0),
                  -1);
    for (int format : {-1, 6, 10, INT_MAX})
        EXPECT_EQ(QX_TextToFile_XLU(format, text, dir.file("refused.out").c_str(), 0, -1, -1, -1, -1, 0, 0), -1);
    ExpectChannelsFree();
}

// A short text speaks the same bytes after any run of other requests: long texts,
// markup, an aborted request, a file, and speaker settings that were changed and set
// back. Only a setting still changed may change it.
TEST_F(BadInput, LaterRequestDoesNotDependOnEarlierOnes) {
    const char* const probe = "Sim, 2.";
    const Pulled reference = Pull(0, probe, false);
    ASSERT_EQ(reference.last, 1);
    ASSERT_FALSE(reference.bytes.empty());

    const std::string numbers = "S\xE3o 12 casas e 1.234.567,89 pessoas; o 1\xBA e a 2\xAA, -5 graus, 3/4.";
    const std::string markup =
        "<qxml_sub alias=\"dois\">2</qxml_sub> <qxml_skip>nada</qxml_skip> "
        "<qxml_pitch value=\"150\">Bom<qxml_speed value=\"60\"> dia</qxml_speed></qxml_pitch>.";
    const std::string broken = "<qxml_pitch value=\"150\"><qxml_pitch value=\"80\">a</qxml_pitch";
    EXPECT_EQ(Pull(0, numbers.c_str(), false).last, 1);
    EXPECT_EQ(Pull(1, markup.c_str(), true, {150, 200, 100, 687, 200}).last, 1);
    EXPECT_GE(Pull(2, broken.c_str(), true).start, 0);
    EXPECT_EQ(Pull(0, "Frase longa com muitas palavras para v\xE1rios quadros.", false, {}, 1).last, 1);
    EXPECT_EQ(QX_TextToFileExt_XLU(3, "Ol\xE1, Jo\xE3o.", dir.file("probe.out").c_str(), 0, -1, -1, -1, -1, -1, 0, 0),
              1);

    // Settings changed for a request and set back, as a host does around one text.
    const int32_t emphasis = SpeakerSlot(0)->emphasis;
    QX_SetEmphasisFactor_XLU(50, 0);
    QX_SetTextTypeForHighlight_XLU(1);
    QX_SetParenthesisCharNumber_XLU(0);
    const Pulled emphasised = Pull(0, probe, false);
    EXPECT_EQ(Pull(0, "", false).start, -4);
    QX_SetEmphasisFactor_XLU(emphasis, 0);
    QX_SetTextTypeForHighlight_XLU(0);
    QX_SetParenthesisCharNumber_XLU(1);
    EXPECT_NE(emphasised.bytes, reference.bytes) << "the emphasis factor is a speaker setting that shapes speech";

    const Pulled again = Pull(0, probe, false);
    EXPECT_EQ(again.last, 1);
    EXPECT_EQ(again.bytes, reference.bytes);
    ExpectChannelsFree();
}

// A dictionary cannot be unloaded from under a request; after the engine's final
// unload the request that borrowed it ends cleanly and frees it (the leak check of
// the sanitizer build sees the rest).
TEST_F(BadInput, UserDictionaryRemovedWhileInUse) {
    const std::string csv = "casa,gato,T\nzz,K A1 Z A0,P\n";
    const std::string text = "Uma casa, zz e outra casa. Mais uma frase para alguns quadros de fala.";
    ASSERT_EQ(QX_LOAD_UserDict_EXT_XLU(0, nullptr, csv.data(), static_cast<int>(csv.size())), 1);
    const Pulled whole = Pull(0, text.c_str(), false);
    ASSERT_EQ(whole.last, 1);

    std::unique_ptr<uint8_t[]> frame(new uint8_t[8268]);
    int length = 0;
    ASSERT_EQ(QX_TextToBuffer_XLU(0, text.c_str(), frame.get(), &length, 0, 0, 0, -1, -1, -1, -1, 0, 0), 0);
    std::vector<uint8_t> pulled(frame.get(), frame.get() + length);
    EXPECT_EQ(QX_UNLOAD_UserDict_XLU(0), -3) << "the dictionary is in use";
    int r = 0;
    do {
        r = QX_TextToBuffer_XLU(0, nullptr, frame.get(), &length, 1, 0, 0, -1, -1, -1, -1, 0, 0);
        ASSERT_GE(r, 0);
        pulled.insert(pulled.end(), frame.get(), frame.get() + length);
    } while (r == 0);
    EXPECT_EQ(pulled, whole.bytes) << "the request kept its dictionary";
    EXPECT_EQ(QX_UNLOAD_UserDict_XLU(0), 1);

    // The final unload hands the dictionary to the request that still holds it.
    ASSERT_EQ(QX_LOAD_UserDict_EXT_XLU(0, nullptr, csv.data(), static_cast<int>(csv.size())), 1);
    ASSERT_EQ(QX_TextToBuffer_XLU(0, text.c_str(), frame.get(), &length, 0, 0, 0, -1, -1, -1, -1, 0, 0), 0);
    QX_UNLOADTTS_XLU(0, 0);
    EXPECT_EQ(QX_TextToBuffer_XLU(0, nullptr, frame.get(), &length, 1, 0, 0, -1, -1, -1, -1, 0, 0), -6);
    EXPECT_EQ(length, 0);
    ExpectChannelsFree();
    EXPECT_EQ(QX_UNLOAD_UserDict_XLU(0), -1) << "the slot was emptied by the final unload";
}

}  // namespace
