// The demo voice built from a few sentences: the container loads and speaks text it
// never recorded, the same sentences give the same bytes, sentences the builder
// cannot use are left out by name, and the units are the recorded phones.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "engine/load_sequence.h"
#include "qxtts.h"
#include "test_support.h"
#include "voice/demo_voice.h"
#include "writer/english_trees.h"
#include "writer/file_util.h"
#include "writer/test_voice_data.h"

namespace {

const std::vector<std::string> kSentences = {
    "# a comment line is skipped",
    "O gato comeu o peixe na cozinha.",
    "",
    "A filha do vizinho toca violino todas as manhãs.",
    "Quem deixou a torneira aberta?",
    "Vamos juntos ao mercado, depois do almoço.",
};

struct Built {
    qxdata::VoiceFiles files;
    qxvoice::DemoVoiceStats stats;
    bool ok = false;
    std::string error;
};

Built Build(const std::vector<std::string>& lines, qxvoice::DemoVoiceOptions options = {}) {
    qxtest::TempDir work;
    options.workDir = work.path();
    Built b;
    b.ok = qxvoice::BuildDemoVoice(lines, options, b.files, b.stats, &b.error);
    return b;
}

const Built& Small() {
    static const Built built = Build(kSentences);
    return built;
}

TEST(DemoVoice, LoadsAndSpeaksTextItNeverRecorded) {
    const Built& b = Small();
    ASSERT_TRUE(b.ok) << b.error;
    EXPECT_EQ(b.stats.lines, 4u);
    EXPECT_GE(b.stats.used, 3u);
    EXPECT_GT(b.stats.units, 80u);
    EXPECT_GT(b.stats.Minutes(), 0.05);
    qxtest::TempDir dir;
    ASSERT_TRUE(qxdata::WriteDataContainer(dir.path(), b.files));
    ASSERT_EQ(QX_LOADTTS_XLU(nullptr, 0, dir.path().c_str(), 0), 0);
    const std::string raw = dir.file("speech.raw");
    // "Bom dia! O engenho fala portugu\xEAs." in Windows-1252.
    const int code = QX_TextToFile_XLU(0, "Bom dia! O engenho fala portugu\xEAs.", raw.c_str(), 0, -1, -1, -1, -1, 0, 0);
    qxtest::UnloadAll();
    ASSERT_EQ(code, 1);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(qxdata::ReadWholeFile(raw, bytes));
    const size_t samples = bytes.size() / 2;
    // About two seconds of speech at 22050 Hz, loud enough to be speech, not clicks.
    EXPECT_GT(samples, 22050u);
    EXPECT_LT(samples, 10u * 22050u);
    double sum = 0;
    size_t loud = 0;
    for (size_t i = 0; i < samples; ++i) {
        const int16_t v = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        sum += static_cast<double>(v) * v;
        loud += std::abs(v) > 1000;
    }
    EXPECT_GT(std::sqrt(sum / static_cast<double>(samples)), 300.0);
    EXPECT_GT(loud, samples / 20);
}

// The code the load gives when one file of the container is missing, by where the
// file lies; a file that matches no rule is optional and the load still succeeds.
int LoadCodeWithout(const std::string& name) {
    auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
    auto ends = [&](const char* tail) {
        const std::string t(tail);
        return name.size() >= t.size() && name.compare(name.size() - t.size(), t.size(), t) == 0;
    };
    if (has("xlubi.tree3")) return kLoadBreakTree;
    if (has("data-common/dict-xlu/")) return kLoadTagger;
    if (has("/ttsdata/tree3/")) return kLoadProsodyTrees;
    if (ends("cepdist.tbl")) return kLoadDistTable;
    if (ends(".idx")) return kLoadUnitIndex;
    if (ends(".dat")) return kLoadSpeechData;
    if (ends(".upm")) return kLoadPitchMarks;
    return kLoadOk;
}

TEST(DemoVoice, EveryFileLoadsAndEachMissingOneGivesItsLoadCode) {
    const Built& b = Small();
    ASSERT_TRUE(b.ok) << b.error;
    {
        qxtest::TempDir dir;
        ASSERT_TRUE(qxdata::WriteDataContainer(dir.path(), b.files));
        EXPECT_EQ(QX_LOADTTS_XLU(nullptr, 0, dir.path().c_str(), 0), kLoadOk);
        qxtest::UnloadAll();
    }
    for (const auto& [name, bytes] : b.files) {
        SCOPED_TRACE(name);
        qxdata::VoiceFiles files = b.files;
        files.erase(name);
        qxtest::TempDir dir;
        ASSERT_TRUE(qxdata::WriteDataContainer(dir.path(), files));
        EXPECT_EQ(QX_LOADTTS_XLU(nullptr, 0, dir.path().c_str(), 0), LoadCodeWithout(name));
        qxtest::UnloadAll();
    }
}

TEST(DemoVoice, SameSentencesGiveTheSameBytes) {
    const Built& a = Small();
    ASSERT_TRUE(a.ok) << a.error;
    const Built b = Build(kSentences);
    ASSERT_TRUE(b.ok) << b.error;
    ASSERT_EQ(a.files.size(), b.files.size());
    for (const auto& [name, bytes] : a.files) {
        auto other = b.files.find(name);
        ASSERT_NE(other, b.files.end()) << name;
        EXPECT_TRUE(other->second == bytes) << name;
    }
}

TEST(DemoVoice, CompleteDataSetWithTheLearnedTrees) {
    const Built& b = Small();
    ASSERT_TRUE(b.ok) << b.error;
    qxdata::VoiceFiles test;
    ASSERT_TRUE(qxdata::BuildTestVoiceData(qxdata::TestVoiceDataOptions{}, test));
    // Every file a test data set has, the demo set has too, but its own database
    // ("demo", four data files) in place of the synthetic one.
    for (const auto& [name, bytes] : test)
        if (name.find("db0") == std::string::npos) {
            EXPECT_TRUE(b.files.count(name)) << name;
        }
    for (const char* name : {"mc_idx_tbl/demo.idx", "dat/demo_0.dat", "dat/demo_0.upm", "dat/demo_3.dat", "dat/demo_3.upm"})
        EXPECT_TRUE(b.files.count(std::string("data-lunara/P22/") + name)) << name;
    // The break tree is learned, not the test set's.
    const std::string breaks = "data-common/dict-xlu/xlubi.tree3";
    ASSERT_TRUE(b.files.count(breaks));
    EXPECT_FALSE(b.files.at(breaks) == test.at(breaks));
    EXPECT_GE(b.stats.spectralCodes, 64);
    EXPECT_GT(b.stats.phonesCovered, 20);
    EXPECT_EQ(b.stats.phonesCovered + static_cast<int>(b.stats.phonesMissing.size()), kPhoneCount);
}

TEST(DemoVoice, LeavesOutWhatItCannotUseByName) {
    struct Case {
        const char* line;
        const char* why;
    };
    const Case cases[] = {
        {"Caf\xC3 quebrado.", "not UTF-8"},       // a cut UTF-8 sequence
        {"Um \xE6\x97\xA5 dia.", "not UTF-8"},    // a character Windows-1252 lacks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Built b = Build({"O gato comeu o peixe na cozinha.", c.line});
        ASSERT_TRUE(b.ok) << b.error;
        EXPECT_EQ(b.stats.used, 1u);
        ASSERT_EQ(b.stats.refused.size(), 1u);
        EXPECT_NE(b.stats.refused[0].find("sentence 2"), std::string::npos) << b.stats.refused[0];
        EXPECT_NE(b.stats.refused[0].find(c.why), std::string::npos) << b.stats.refused[0];
    }
}

TEST(DemoVoice, RefusesToBuildFromNothingUsable) {
    const Built b = Build({"# only a comment", "", "\xC3"});
    EXPECT_FALSE(b.ok);
    EXPECT_NE(b.error.find("no sentence"), std::string::npos) << b.error;
}

TEST(DemoVoice, LevelsOfLoudnessAndPitch) {
    struct Case {
        double hz;
        uint8_t level;
    };
    for (const Case& c : {Case{0, 0}, Case{-3, 0}, Case{0.2, 1}, Case{120.4, 120}, Case{254.6, 255}, Case{900, 255}})
        EXPECT_EQ(qxvoice::PitchLevelOf(c.hz), c.level) << c.hz;
    const std::vector<int16_t> silence(100, 0), full(100, 32767), tenth(100, 3277);
    EXPECT_EQ(qxvoice::JoinLevelOf(silence.data(), silence.size()), 0);
    EXPECT_EQ(qxvoice::JoinLevelOf(full.data(), 0), 0);
    EXPECT_EQ(qxvoice::JoinLevelOf(full.data(), full.size()), 226);
    // 20 dB quieter is 50 levels lower.
    EXPECT_EQ(qxvoice::JoinLevelOf(full.data(), full.size()) - qxvoice::JoinLevelOf(tenth.data(), tenth.size()), 50);
}

// The common data comes from the given folder where it holds a file, else from the
// writer's test set; the break tree is learned and the build-date text written, and
// the build says where every file came from.
TEST(DemoVoice, CommonDataFromTheFolderWithItsSources) {
    qxtest::TempDir folder;
    const std::string english = "data-common/dict-xlu/atmt.eng.tree3";
    std::vector<uint8_t> trees;
    ASSERT_TRUE(qxdata::EnglishTreeFile(qxdata::DefaultEnglishLetters(), trees));
    ASSERT_TRUE(qxdata::MakeDirectories(folder.path() + "data-common/dict-xlu"));
    ASSERT_TRUE(qxdata::WriteWholeFile(folder.path() + english, trees));
    qxvoice::DemoVoiceOptions options;
    options.lexiconDir = folder.path();
    options.buildDate = "2024-05-01";
    const Built b = Build(kSentences, options);
    ASSERT_TRUE(b.ok) << b.error;
    ASSERT_TRUE(b.files.count(english));
    EXPECT_TRUE(b.files.at(english) == trees);

    std::map<std::string, std::string> sources(b.stats.commonSources.begin(), b.stats.commonSources.end());
    for (const auto& [name, bytes] : b.files) {
        const bool common = name.compare(0, 12, "data-common/") == 0 || name == "db_build.date";
        EXPECT_EQ(sources.count(name), common ? 1u : 0u) << name;
    }
    struct Case {
        const char* name;
        std::string source;
    };
    const Case cases[] = {
        {"data-common/dict-xlu/atmt.eng.tree3", folder.path() + english},
        {"data-common/dict-xlu/hashidx", qxvoice::kFromTestSet},
        {"data-common/dict-xlu/wab.txt2", qxvoice::kFromTestSet},
        {"data-common/dict-xlu/xluttsdict_tpp", qxvoice::kFromTestSet},
        {"data-common/dict-xlu/xlubi.tree3", qxvoice::kLearnedHere},
        {"db_build.date", qxvoice::kWrittenHere},
    };
    for (const Case& c : cases) EXPECT_EQ(sources[c.name], c.source) << c.name;

    const std::vector<uint8_t>& date = b.files.at("db_build.date");
    const std::string text(date.begin(), date.end());
    EXPECT_EQ(text.rfind("2024-05-01 qxvoice demo voice: " + std::to_string(b.stats.used) + " sentences, ", 0), 0u)
        << text;
    EXPECT_NE(text.find("eSpeak NG's pt-br voice"), std::string::npos) << text;
}

// A folder without common data files is refused rather than silently ignored.
TEST(DemoVoice, RefusesAnEmptyCommonDataFolder) {
    qxtest::TempDir folder;
    ASSERT_TRUE(qxdata::MakeDirectories(folder.path() + "data-common"));
    qxvoice::DemoVoiceOptions options;
    options.lexiconDir = folder.path();
    const Built b = Build(kSentences, options);
    EXPECT_FALSE(b.ok);
    EXPECT_NE(b.error.find("no files under"), std::string::npos) << b.error;
}

}  // namespace
