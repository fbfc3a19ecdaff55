// Information requests, voice settings, speaker table and user-dictionary slots.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/records.h"
#include "qxtts.h"
#include "test_support.h"

using namespace qxtest;

namespace {

class LoadedEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        UnloadAll();
        ASSERT_TRUE(WriteVoiceContainer(dir.path(), CompleteVoice()));
        ASSERT_EQ(QX_LOADTTS_XLU(nullptr, 0, dir.path().c_str(), 0), 0);
    }
    void TearDown() override { UnloadAll(); }
    TempDir dir;
};

TEST(EngineInfo, VersionWords) {
    EXPECT_EQ(QX_gVersionFirst_XLU, 3);
    EXPECT_EQ(QX_gVersionSecond_XLU, 12);
    EXPECT_EQ(QX_gVersionThird_XLU, 5);
    EXPECT_EQ(QX_gVersionFourth_XLU, 0);
    EXPECT_STREQ(QX_GetDefVersion_XLU(), "lunara-P22-FileIO");
    EXPECT_EQ(QX_INIT_XLU(), -1);
    EXPECT_EQ(QX_SetSpeechDbIoFunctions_XLU(nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(EngineInfo, RequestTable) {
    struct Case {
        int request;
        int result;
        int32_t value;  // checked when result is 0 and value is not -99
    };
    const Case cases[] = {
        {4, 0, 0},       {5, 0, 100},     {6, 0, 0},       {8, 0, 0},       {9, 0, 1},      {10, 0, 22050},
        {11, 0, 200},    {12, 0, 100},    {13, 0, 50},     {14, 0, 400},    {15, 0, 100},   {16, 0, 50},
        {17, 0, 500},    {18, 0, 100},    {19, 0, 0},      {20, 0, 65535},  {21, 0, 687},   {22, 0, 0},
        {24, 0, 65535},  {25, 0, 200},    {26, 0, 0},      {3, 1, -99},     {7, 1, -99},    {101, 0, -99},
        {50, 2, -99},    {-1, 2, -99},    {1, 2, -99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        int32_t out = -12345;
        EXPECT_EQ(QX_GetTTSInfo_XLU(c.request, 0, &out, sizeof out), c.result);
        EXPECT_EQ(out, c.value == -99 ? -12345 : c.value) << "-12345: nothing written";
    }
    EXPECT_EQ(QX_GetTTSInfo_XLU(10, 0, nullptr, 4), 3);
    int32_t small = -1;
    EXPECT_EQ(QX_GetTTSInfo_XLU(10, 0, &small, 3), 4) << "an integer needs 4 bytes";
    EXPECT_EQ(small, -1);
    char date[16];
    EXPECT_EQ(QX_GetTTSInfo_XLU(0, 0, date, 11), 4);
    EXPECT_EQ(QX_GetTTSInfo_XLU(0, 0, date, 12), 0);
    EXPECT_STREQ(date, "Mar 11 2021");
}

TEST(EngineInfo, BuildDateFileMissingWritesNothing) {
    UnloadAll();
    char text[8] = "keep";
    EXPECT_EQ(QX_GetTTSInfo_XLU(23, 0, text, sizeof text), 1);
    EXPECT_STREQ(text, "keep");
}

TEST(SpeakerTable, Exports) {
    EXPECT_STREQ(QX_GetPathKey_XLU(1), "SOFTWARE\\KQ\\QX\\tovami\\P22");
    EXPECT_STREQ(QX_GetPathKey_XLU(0), "SOFTWARE\\KQ\\QX\\lunara\\P22");
    EXPECT_EQ(QX_GetPathKey_XLU(7), nullptr);
    EXPECT_EQ(QX_GetPathKey_XLU(100), nullptr);
    EXPECT_STREQ(QX_GetSpeakerName_XLU(150), "lunara");
    EXPECT_STREQ(QX_GetSpeakerName_XLU(1), "tovami");
    EXPECT_STREQ(QX_GetSpeakerName_XLU(5), "");
    char directory[64] = "x", path[64] = "y";
    EXPECT_EQ(QX_SpeakersInfo_XLU(5, directory, path), 100);
    EXPECT_STREQ(directory, "");
    EXPECT_STREQ(path, "");
    EXPECT_EQ(QX_SpeakersInfo_XLU(1, directory, path), 100);
    EXPECT_STREQ(directory, "tovami");
    EXPECT_STREQ(path, "d:/xlu/db/saduvio/pcm/");
    EXPECT_EQ(QX_SpeakersInfo_XLU(150, directory, path), 100);
    EXPECT_STREQ(directory, "") << "this export does not clamp the speaker number";
}

TEST(VoiceSettings, IgnoredForSpeakersNotLoaded) {
    UnloadAll();
    int p = 0, s = 0, v = 0, pause = 0;
    QX_SetPitchSpeedVolumePause_XLU(120, 120, 120, 120, 0);
    EXPECT_EQ(QX_GetPitchSpeedVolumePause_XLU(&p, &s, &v, &pause, 0), -1);
    EXPECT_EQ(QX_GetCommaPause_XLU(&p, 0), -1);
    QX_SetTextTypeForHighlight_XLU(1);
    QX_SetParenthesisCharNumber_XLU(3);
}

TEST_F(LoadedEngineTest, VoiceSettingsAreClamped) {
    struct Case {
        int pitch, speed, volume, pause;
        int expPitch, expSpeed, expVolume, expPause;
    };
    const Case cases[] = {
        {300, 10, 600, 70000, 200, 50, 500, 65535},
        {-1, -1, -1, -1, 200, 50, 500, 65535},  // negative values change nothing
        {10, 1000, 0, 0, 50, 400, 0, 0},
        {100, 100, 100, 687, 100, 100, 100, 687},
    };
    for (const Case& c : cases) {
        QX_SetPitchSpeedVolumePause_XLU(c.pitch, c.speed, c.volume, c.pause, 0);
        int p = 0, s = 0, v = 0, pause = 0;
        EXPECT_EQ(QX_GetPitchSpeedVolumePause_XLU(&p, &s, &v, &pause, 100), 1);
        EXPECT_EQ(p, c.expPitch);
        EXPECT_EQ(s, c.expSpeed);
        EXPECT_EQ(v, c.expVolume);
        EXPECT_EQ(pause, c.expPause);
    }
    EXPECT_EQ(QX_GetPitchSpeedVolumePause_XLU(nullptr, nullptr, nullptr, nullptr, 0), 1);
    int ms = 0;
    EXPECT_EQ(QX_GetCommaPause_XLU(&ms, 0), 1);
    EXPECT_EQ(ms, 200);
    QX_SetCommaPause_XLU(99999, 0);
    EXPECT_EQ(QX_GetCommaPause_XLU(&ms, 0), 1);
    EXPECT_EQ(ms, 65535);
    QX_SetCommaPause_XLU(-5, 0);
    EXPECT_EQ(QX_GetCommaPause_XLU(&ms, 0), 1);
    EXPECT_EQ(ms, 65535);
    EXPECT_EQ(QX_GetCommaPause_XLU(nullptr, 0), -1);
    QX_SetEmphasisFactor_XLU(-200, 0);
    EXPECT_EQ(SpeakerSlot(0)->emphasis, -95);
    QX_SetEmphasisFactor_XLU(40, 0);
    EXPECT_EQ(SpeakerSlot(0)->emphasis, 40);
}

TEST_F(LoadedEngineTest, EngineWideTextOptions) {
    QX_SetTextTypeForHighlight_XLU(256);
    EXPECT_EQ(CommonTIB->highlightTextType, 0);
    QX_SetTextTypeForHighlight_XLU(7);
    EXPECT_EQ(CommonTIB->highlightTextType, 1);
    QX_SetParenthesisCharNumber_XLU(-4);
    EXPECT_EQ(CommonTIB->ParenthesisCharNumber, 0);
    QX_SetParenthesisCharNumber_XLU(3);
    EXPECT_EQ(CommonTIB->ParenthesisCharNumber, 3);
}

TEST(UserDictSlots, RefusedBeforeAnyLoadAndForBadSlots) {
    UnloadAll();
    EXPECT_EQ(QX_LOAD_UserDict_XLU(1, "/nonexistent.csv"), -3);
    EXPECT_EQ(QX_LOAD_UserDict_XLU(2, "/nonexistent.csv"), -1);
    EXPECT_EQ(QX_LOAD_UserDict_XLU(-1, "/nonexistent.csv"), -1);
    EXPECT_EQ(QX_UNLOAD_UserDict_XLU(2), -2);
    EXPECT_EQ(QX_UNLOAD_UserDict_XLU(0), -1);
    EXPECT_EQ(QX_GetDefUserDictAbsoluteName_XLU(), nullptr);
    EXPECT_STREQ(QX_GetDefUserDictRelativeName_XLU(), "data-common/userdict/userdict_xlu.csv");
    const int limits[] = {30, 10, 50, 65, 65, 500, -1, -1};
    for (int kind = 0; kind < 8; ++kind) EXPECT_EQ(QX_GetUserDictLimit_XLU(kind), limits[kind]) << kind;
    EXPECT_EQ(QX_GetUserDictLimit_XLU(-1), -1);
}

TEST_F(LoadedEngineTest, UserDictSlotsAfterLoad) {
    const char* absolute = QX_GetDefUserDictAbsoluteName_XLU();
    const char* relative = QX_GetDefUserDictRelativeName_XLU();
    EXPECT_EQ(absolute, dir.path() + "data-common/userdict/userdict_xlu.csv") << "not overwritten by the other name";
    EXPECT_STREQ(relative, "data-common/userdict/userdict_xlu.csv");
    // A file that makes no dictionary leaves the slot empty.
    EXPECT_EQ(QX_LOAD_UserDict_XLU(1, "/nonexistent.csv"), -3);
    EXPECT_EQ(EngineSlotTable[kUserDictSlot0 + 1], nullptr);
    EXPECT_EQ(QX_UNLOAD_UserDict_XLU(1), -1);
}

TEST(UserDictChecks, SubstitutionAndSourceTexts) {
    struct Case {
        const char* text;
        int substitution;
        const char* trimmed;
        int source;
    };
    const std::string long500(500, 'a');
    const std::string long50(50, 'b');
    const Case cases[] = {
        {"  casa  ", 1, "casa", 4},
        {" \t ", -1, "", -1},
        {"a\x9D\x8F" "b", -3, "a\x9D\x8F" "b", -3},
        {"a\x9D\x8D", -3, "a\x9D\x8D", -3},
        {"a\x9D" "b", 1, "a\x9D" "b", 3},
        {long500.c_str(), -5, long500.c_str(), -5},
        {long50.c_str(), 1, long50.c_str(), -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string copy = c.text;
        EXPECT_EQ(QX_CheckUserDict_Substitution_XLU(copy.data()), c.substitution);
        EXPECT_STREQ(copy.c_str(), c.trimmed);
        EXPECT_EQ(QX_CheckUserDict_SourceNorm_XLU(c.text), c.source);
    }
    EXPECT_EQ(QX_CheckUserDict_Substitution_XLU(nullptr), -1);
    EXPECT_EQ(QX_CheckUserDict_SourceNorm_XLU(nullptr), -1);
}

TEST_F(LoadedEngineTest, AnalysisOutputsCheckTheirArguments) {
    int length = 77;
    char out[16];
    EXPECT_EQ(QX_TextToPhoneme_XLU("Olá", nullptr, &length, 1, 0, 0, 0, 0, 0, 0), -5);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(QX_TextToPhoneme_XLU(nullptr, out, &length, 1, 0, 0, 0, 0, 0, 0), -3);
    EXPECT_EQ(QX_TextToPhoneme_XLU("", out, &length, 1, 0, 0, 0, 0, 0, 0), -4);
    EXPECT_EQ(QX_VerifyTTS_XLU("Olá", 3, 0, 0), -4);
    EXPECT_EQ(QX_VerifyTTS_XLU(nullptr, 0, 0, 0), -2);
    EXPECT_EQ(QX_VerifyTTS_XLU("", 0, 0, 0), -3);
    EXPECT_EQ(QX_VerifyTTS_XLU("Uma frase.", 150, 0, 0), 1);
    EXPECT_EQ(QX_VerifyTTS_XLU(" ... ,", 0, 0, 0), -5);
    EXPECT_EQ(QX_TextToPreprocessInfoFile_XLU("x", "y", 0, 3, -1, -1, -1, -1, 0, 0), 1);
    EXPECT_EQ(QXDTTS_MakeInfo_XLU("Olá", "dump", 3, -1, -1, -1, -1, 0, 0), -5);
    EXPECT_EQ(QXDTTS_MakeInfo_XLU(nullptr, "dump", 0, -1, -1, -1, -1, 0, 0), -3);
    EXPECT_EQ(EngineSlotTable[kChannelSlot0], nullptr) << "every request freed its channel";
}

TEST(AnalysisRequests, NeedALoadedSpeaker) {
    UnloadAll();
    int length = 5;
    char out[4];
    EXPECT_EQ(QX_TextToTranscription_XLU("x", out, &length, 1, -1, -1, -1, -1, 0, 0), -6);
    EXPECT_EQ(length, 0);
}

}  // namespace
