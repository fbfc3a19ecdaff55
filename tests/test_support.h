// Shared helpers of the engine tests: temporary folders and small data fixtures
// written with the data writer.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "writer/container_writer.h"
#include "writer/lexicon_writer.h"

namespace qxtest {

// A temporary folder, removed with everything in it when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // The folder with a trailing '/'.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

std::vector<uint8_t> Bytes(const std::string& text);
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadFile(const std::string& path);

// Data files by container name (relative, e.g. "data-common/dict-xlu/hashidx").
using FileSet = std::map<std::string, std::vector<uint8_t>>;

// Each fixture file gets a size of its own, so database-size sums are checkable:
// serial numbers the files of one fixture.
std::vector<uint8_t> Filler(int& serial);

// The phrase-break tree of the common data (tests/fixture_trees.cpp).
FileSet BreakTreeFiles();
// The fourteen prosody trees of a speaker under base ("data-<dir>/P22/"); variant
// makes the trees of two speakers differ (tests/fixture_trees.cpp).
FileSet ProsodyTreeFiles(const std::string& base, int variant);
// The distance table, database list, index, class, data and pitch-mark files of a
// speaker with one unit database named dbName (tests/fixture_units.cpp).
FileSet UnitDatabaseFiles(const std::string& base, const std::string& dbName, int variant);

// Every file a speaker load opens, with distinct sizes, for speaker directory
// dirName ("lunara" or "tovami") and one unit database named dbName.
FileSet SpeakerFiles(const std::string& dirName, const std::string& dbName = "main");
// The data-writer sources of the common data's tagger files: the main lexicon's
// words with their analyses and pronunciations, the second lexicon's words, and
// the word list "wab.txt2".
std::vector<qxdata::LexiconEntry> CommonLexiconEntries();
std::vector<qxdata::LexiconEntry> CommonTppEntries();
std::vector<std::string> CommonWordListItems();
// The four files of a lexicon (or its "_tpp" twins) under "data-common/dict-xlu/";
// empty when the writer refuses the entries.
FileSet LexiconFileSet(const std::vector<qxdata::LexiconEntry>& entries, const qxdata::LexiconOptions& options,
                       bool tpp);
// The ten tagger files: both lexicons, "atmt.eng.tree3" and "wab.txt2".
FileSet TaggerFiles();
// Every file of the common data and "db_build.date".
FileSet CommonFiles();
// Common data plus speaker 0.
FileSet CompleteVoice();
// Common data and speaker 0's trees with the given unit database files.
FileSet VoiceWithUnitFiles(const FileSet& unitFiles);

// Writes files as the container tts_single_db.qxdb2 in dir; names get prefix.
bool WriteVoiceContainer(const std::string& dir, const FileSet& files, uint8_t key = 0,
                         const std::string& prefix = "");

// Writes files as the container of dir and reads its directory as a load of speaker
// 0 does, so that a data file opens as dir + its name; sets the byte order of data
// files as a load does. For tests that call a reader without a whole load.
bool MountFiles(const TempDir& dir, const FileSet& files);

// Unloads every speaker, so each test starts from an uninitialised engine.
void UnloadAll();

// The engine-wide common record with the compiled markup attribute patterns, as a
// load leaves it, for tests that prepare text without loading a speaker. Made only
// when no common record exists, and then removed again with the object.
class MarkupCommon {
public:
    MarkupCommon();
    ~MarkupCommon();
    MarkupCommon(const MarkupCommon&) = delete;
    MarkupCommon& operator=(const MarkupCommon&) = delete;

private:
    bool made_ = false;
};

}  // namespace qxtest
