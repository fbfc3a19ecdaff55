// The generated unit corpus: deterministic, covering every phone in several
// contexts, accepted by the voice builder, and described by its sentences.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "analysis/phone_inventory.h"
#include "writer/unit_corpus.h"
#include "writer/voice_builder.h"

namespace {

qxdata::VoiceFiles Build(const qxdata::VoiceRecording& voice) {
    qxdata::VoiceFiles files;
    std::string error;
    EXPECT_TRUE(qxdata::BuildVoiceDatabase(voice, "data-lunara/P22/", files, &error)) << error;
    return files;
}

TEST(UnitCorpus, SameOptionsSameVoiceOtherSeedOtherVoice) {
    qxdata::UnitCorpusOptions o;
    o.unitsPerDatabase = 500;
    const qxdata::VoiceFiles a = Build(qxdata::GenerateUnitCorpus(o));
    // The second corpus is generated in the same process, so equal files also show that the
    // generator carries no state from one call to the next.
    EXPECT_EQ(a, Build(qxdata::GenerateUnitCorpus(o)));
    o.seed = 2;
    EXPECT_NE(a, Build(qxdata::GenerateUnitCorpus(o)));
}

TEST(UnitCorpus, EveryPhoneInSeveralContexts) {
    struct Case {
        const char* name;
        int databases, units, perPhone;
        qxdata::IndexLayout layout;
    };
    const Case cases[] = {
        {"one database", 1, 3000, 6, qxdata::IndexLayout::kVer2013},
        {"three databases, old layout", 3, 800, 4, qxdata::IndexLayout::kOld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qxdata::UnitCorpusOptions o;
        o.databaseCount = c.databases;
        o.unitsPerDatabase = c.units;
        o.minUnitsPerPhone = c.perPhone;
        o.layout = c.layout;
        const qxdata::VoiceRecording voice = qxdata::GenerateUnitCorpus(o);
        ASSERT_EQ(static_cast<int>(voice.databases.size()), c.databases);
        size_t total = 0;
        std::map<int, int> count;
        // The set key is the four neighbours and the position byte. The phone itself is the map
        // key, and the flags are left out because they do not make a new context.
        std::map<int, std::set<std::array<uint8_t, 5>>> contexts;
        for (const auto& db : voice.databases) {
            EXPECT_EQ(db.layout, c.layout);
            total += db.units.size();
            for (size_t i = 0; i < db.units.size(); ++i) {
                const auto& u = db.units[i];
                const int p = u.phoneContext[2];
                ++count[p];
                contexts[p].insert({u.phoneContext[0], u.phoneContext[1], u.phoneContext[3], u.phoneContext[4],
                                    u.phoneContext[5]});
                EXPECT_LT(u.dataFile, db.dataFiles.size());
                EXPECT_EQ(u.codedBytes.size(), static_cast<size_t>(o.codedBytesPerUnit));
                EXPECT_GE(u.halfSizes[0], o.minHalfSamples);
                EXPECT_LE(u.halfSizes[1], o.maxHalfSamples);
                const int length = u.halfSizes[0] + u.halfSizes[1];
                // The duration level is the length in steps of 50, rounded to the nearest: 124
                // gives 2 with a remainder of 24, 125 gives 3.
                EXPECT_EQ(u.durationLevel, length / 50 + (length % 50 > 24 ? 1 : 0));
            }
            // Units of one sentence follow one another; the last one of the database does not.
            ASSERT_FALSE(db.units.empty());
            // Bit 0x80 says that the next unit continues this one, and after the last unit of a
            // database there is none.
            EXPECT_EQ(db.units.back().phoneContext[6] & 0x80, 0);
        }
        // The requested number is a lower limit; the generator may go over it.
        EXPECT_GE(total, static_cast<size_t>(c.databases) * c.units);
        for (int p = 1; p <= kPhoneCount; ++p) {
            SCOPED_TRACE(p);
            // Indexing the map creates a zero entry for a phone that never occurred, so an absent
            // phone fails here and is not skipped.
            EXPECT_GE(count[p], c.perPhone);
            EXPECT_GE(contexts[p].size(), 2u);
        }
        // The files are not needed; Build reports a failure itself if the voice builder refuses
        // the corpus.
        Build(voice);
    }
}

TEST(UnitCorpus, SentencesDescribeTheRecordedUnits) {
    qxdata::UnitCorpusOptions o;
    o.databaseCount = 2;
    o.unitsPerDatabase = 400;
    const qxdata::VoiceRecording voice = qxdata::GenerateUnitCorpus(o);
    // The units of all databases are put in one row, because firstUnit counts through the
    // databases. The pointers refer into voice, which must not change while they are in use.
    std::vector<const qxdata::RecordedUnit*> units;
    for (const auto& db : voice.databases)
        for (const auto& u : db.units) units.push_back(&u);
    const std::vector<qxdata::CorpusSentence> sentences = qxdata::CorpusSentences(o);
    size_t covered = 0;
    for (const qxdata::CorpusSentence& s : sentences) {
        // The number runs on through all the words of the sentence, so their phones must match
        // consecutive units.
        int32_t unit = s.firstUnit;
        ASSERT_GE(unit, 0);
        for (const qxdata::CorpusWord& w : s.words) {
            int syllablePhones = 0;
            for (uint8_t n : w.syllablePhones) syllablePhones += n;
            EXPECT_EQ(syllablePhones, static_cast<int>(w.phones.size()));
            EXPECT_EQ(w.contours.size(), w.syllablePhones.size());
            for (size_t j = 0; j < w.phones.size(); ++j, ++unit) {
                ASSERT_LT(static_cast<size_t>(unit), units.size());
                const qxdata::RecordedUnit& u = *units[unit];
                // Byte 6 is left out, since in a recording it holds the flag for a following unit.
                for (int b = 0; b < 6; ++b) EXPECT_EQ(u.phoneContext[b], w.contexts[j][b]);
                EXPECT_EQ(u.halfSizes[0] + u.halfSizes[1], w.durations[j]);
                ++covered;
            }
        }
    }
    // If some units belonged to no sentence, this count would fall short.
    EXPECT_EQ(covered, units.size());
}

TEST(UnitCorpus, FillerWritesTheCodedBytes) {
    qxdata::UnitCorpusOptions o;
    o.unitsPerDatabase = 100;
    int calls = 0;
    const qxdata::VoiceRecording voice =
        qxdata::GenerateUnitCorpus(o, [&](const qxdata::RecordedUnit& u, std::vector<uint8_t>& bytes) {
            ++calls;
            // The byte count comes from the first half's size, so the filler must get a unit whose
            // sizes are already final. A first half of 1234 samples gives 12 bytes.
            bytes.assign(static_cast<size_t>(u.halfSizes[0] / 100), 0x7E);
        });
    ASSERT_EQ(calls, static_cast<int>(voice.databases[0].units.size()));
    for (const auto& u : voice.databases[0].units) EXPECT_EQ(u.codedBytes.size(), static_cast<size_t>(u.halfSizes[0] / 100));
}

TEST(UnitCorpus, DescribedPhraseFollowsTheLevelRules) {
    // M A1 R | K A0 Z A0: the phrase starts at level 4, words meet at level 1 and the
    // phrase ends at level 5; levels spread over consonants to the nearest vowel.
    const qxdata::CorpusSentence s =
        qxdata::DescribePhrase({{kPhoneM, kPhoneA1, kPhoneR}, {kPhoneK, kPhoneA0, kPhoneZ, kPhoneA0}});
    ASSERT_EQ(s.words.size(), 2u);
    const uint8_t positions[] = {0xA0, 0x21, 0x41, 0x88, 0x08, 0x00, 0x45};  // a final vowel spreads nothing
    const uint8_t F = kMarkerF;
    // Each row is one phone with two neighbours on either side, the phone itself in the middle.
    // Neighbours reach across the word boundary, so the R of the first word sees K and A0; only
    // the ends of the phrase give the marker.
    const std::array<uint8_t, 5> neighbours[] = {
        {F, F, kPhoneM, kPhoneA1, kPhoneR},           {F, kPhoneM, kPhoneA1, kPhoneR, kPhoneK},
        {kPhoneM, kPhoneA1, kPhoneR, kPhoneK, kPhoneA0}, {kPhoneA1, kPhoneR, kPhoneK, kPhoneA0, kPhoneZ},
        {kPhoneR, kPhoneK, kPhoneA0, kPhoneZ, kPhoneA0}, {kPhoneK, kPhoneA0, kPhoneZ, kPhoneA0, F},
        {kPhoneA0, kPhoneZ, kPhoneA0, F, F},
    };
    // The index is not reset between words, because the tables above list the phones of the whole
    // phrase.
    int i = 0;
    for (const auto& w : s.words)
        for (const auto& c : w.contexts) {
            SCOPED_TRACE(i);
            EXPECT_EQ(c[5], positions[i]);
            for (int b = 0; b < 5; ++b) EXPECT_EQ(c[b], neighbours[i][b]);
            EXPECT_EQ(c[6], 0);
            ++i;
        }
    // "M A1 R" is one syllable of three phones; the second word splits before Z into two syllables
    // of two.
    EXPECT_EQ(s.words[0].syllablePhones, (std::vector<uint8_t>{3}));
    EXPECT_EQ(s.words[1].syllablePhones, (std::vector<uint8_t>{2, 2}));
}

}  // namespace
