// A complete data set that speaks written Portuguese, for tests, benchmarks and a
// first try of the engine: the common data (a main lexicon, the small lexicon of the
// text preprocessing, the word list, the English test trees, a phrase-break tree and
// the build date) and the synthetic voice as speaker 0, ready to be packed into one
// container. The main lexicon is the pronunciation test lexicon, an empty but valid
// lexicon (every word then goes through the letter-to-sound rules), or one the caller
// gives.
#pragma once
#include <string>
#include <vector>

#include "writer/lexicon_writer.h"
#include "writer/synthetic_voice.h"
#include "writer/tree_writer.h"
#include "writer/voice_builder.h"

namespace qxdata {

enum class TestMainLexicon {
    kPronunciation,  // PronunciationTestLexicon()
    kEmpty,          // EmptyLexicon()
    kGiven,          // TestVoiceDataOptions::givenLexicon
};

struct TestVoiceDataOptions {
    TestMainLexicon lexicon = TestMainLexicon::kPronunciation;
    std::vector<LexiconEntry> givenLexicon;
    SyntheticVoiceOptions voice;
};

// The phrase-break tree of the data set: a minor break (a value above 500) after the
// fourth word of a phrase or later when at least three words follow and the word
// before the boundary is not tagged 1-4, so that only long phrases are divided.
TreeDesc TestPhraseBreakTree();

// The files of the common data by container name ("data-common/...", and
// "db_build.date"). False with a message when the given lexicon is refused.
bool BuildTestCommonData(const TestVoiceDataOptions& options, VoiceFiles& files, std::string* error = nullptr);

// The common data and the synthetic voice of options.voice.
bool BuildTestVoiceData(const TestVoiceDataOptions& options, VoiceFiles& files, std::string* error = nullptr);

// Writes files as the container "tts_single_db.qxdb2" in folder dir (created when
// missing), so that a load with data path dir finds every file.
bool WriteDataContainer(const std::string& dir, const VoiceFiles& files, std::string* error = nullptr);

}  // namespace qxdata
