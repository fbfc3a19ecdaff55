/*
 * Builds the data files of a test voice in memory, packs them into a container in a temporary
 * folder and has the engine read its directory. File sets are layered by name: the tagger files go
 * into the common data, and a speaker's trees and unit files are added on top, a later file
 * replacing an earlier one of the same name. The engine keeps its directory, byte order and common
 * record in globals. A test must therefore mount its own files before it reads them, and release
 * what it loaded so that the next test does not inherit it.
 */
#include "test_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "analysis/phone_inventory.h"
#include "engine/records.h"
#include "markup/regex/attribute_patterns.h"
#include "markup/regex/regex_engine.h"
#include "qxtts.h"
#include "runtime/db_directory.h"
#include "runtime/memory.h"
#include "runtime/text.h"
#include "writer/dic_entry_writer.h"
#include "writer/english_trees.h"
#include "writer/file_util.h"
#include "writer/word_list_writer.h"

namespace qxtest {

TempDir::TempDir() {
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable array and must
    // end in them.
    char pattern[] = "/tmp/qxtts-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    path_ = std::string(made ? made : "/tmp") + "/";
}

TempDir::~TempDir() {
    // With an error code, a failed removal is reported there instead of thrown, which matters in a
    // destructor because an escaping exception would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) { return qxdata::WriteWholeFile(path, bytes); }

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    qxdata::ReadWholeFile(path, bytes);
    return bytes;
}

std::vector<uint8_t> Filler(int& serial) {
    // The counter moves on first, so a fixture that starts at 0 gets 10 bytes of value 1, then 17
    // bytes of value 2. Using one counter throughout a fixture keeps the sizes apart.
    ++serial;
    return std::vector<uint8_t>(static_cast<size_t>(serial * 7 + 3), static_cast<uint8_t>(serial));
}

namespace {

qxdata::LexiconEntry Word(const std::string& key, const qxdata::EntryDesc& entry) {
    qxdata::LexiconEntry e{key, {}};
    qxdata::EncodeDicEntry(entry, e.content);
    return e;
}

qxdata::EntryAnalysis Analysis(uint8_t tag, int32_t connClass, int32_t morphTag, int32_t stress,
                               const std::string& lexical) {
    qxdata::EntryAnalysis a;
    a.tag = tag;
    // The same for each word built here, whatever its tag.
    a.morphType = 6;
    a.connClass = connClass;
    a.morphTag = morphTag;
    a.stressPosition = stress;
    a.lexicalForm = lexical;
    return a;
}

constexpr const char* kDictFolder = "data-common/dict-xlu/";

}  // namespace

// The words vary in what they carry: "de" and "e" have an analysis without a lexical form, and
// "onu" has a spelling record but no phones. They are not in alphabetical order.
std::vector<qxdata::LexiconEntry> CommonLexiconEntries() {
    // Tags: 2 adverb, 4 conjunction, 6 noun, 9 preposition, 12 proper name.
    return {
        Word("casa", {{Analysis(6, 216, 87, 2, "casa")}, {}, {}, {{{kPhoneK, kPhoneA1, kMarkerI, kPhoneZ, kPhoneAH0}, 6, 0}}, {}}),
        Word("gato", {{Analysis(6, 216, 87, 2, "gato")}, {}, {}, {{{kPhoneG, kPhoneA1, kMarkerI, kPhoneT, kPhoneU0}, 6, 0}}, {}}),
        Word("de", {{Analysis(9, 177, 2, 0, "")}, {}, {}, {{{kPhoneJH, kPhoneI0}, 0, 0}}, {}}),
        Word("e", {{Analysis(4, 0, 0, 0, "")}, {}, {}, {{{kPhoneI0}, 0, 0}}, {}}),
        Word("ontem", {{Analysis(2, 1, 84, 2, "ontem")}, {}, {}, {{{kPhoneON1, kMarkerI, kPhoneT, kPhoneEN0, kPhoneJN}, 0, 0}}, {}}),
        Word("mouse", {{Analysis(6, 216, 87, 0, "")}, {}, {{1, 0}}, {{{kPhoneM, kPhoneA1, kPhoneW, kPhoneS}, 12, 0}}, {}}),
        Word("onu", {{Analysis(12, 0, 0, 0, "")}, {}, {}, {}, qxdata::EntrySpelling{}}),
    };
}

std::vector<qxdata::LexiconEntry> CommonTppEntries() {
    // Only presence is asked of this dictionary; the contents are not read.
    return {{"senhor", {'m'}},  {"senhora", {'f'}},   {"doutor", {'m'}},
            {"doutora", {'f'}}, {"doutores", {'m'}}, {"professor", {'m'}}};
}

std::vector<std::string> CommonWordListItems() {
    return {"Ana", "Brasil", "Lisboa", "Paulo", "Portugal", "S\xE3o"};
}

FileSet LexiconFileSet(const std::vector<qxdata::LexiconEntry>& entries, const qxdata::LexiconOptions& options,
                       bool tpp) {
    qxdata::LexiconFiles lexicon;
    // Refused entries give an empty set rather than a test failure at this point, so a caller that
    // needs the files has to check for it.
    if (!qxdata::BuildLexicon(entries, options, lexicon)) return {};
    FileSet files;
    for (auto& [name, bytes] : qxdata::LexiconFileList(lexicon, tpp, kDictFolder)) files[name] = bytes;
    return files;
}

FileSet TaggerFiles() {
    FileSet files = LexiconFileSet(CommonLexiconEntries(), {}, false);
    // The second lexicon differs in shape (magic, slot count), so that no two files
    // of the common data have the same size and the size counters see each one.
    qxdata::LexiconOptions tpp;
    tpp.magic = true;
    tpp.slotCount = 8;
    // The second lexicon's files have "_tpp" names, so merging them does not overwrite those of
    // the first.
    for (auto& [name, bytes] : LexiconFileSet(CommonTppEntries(), tpp, true)) files[name] = bytes;
    // Indexing the map creates an empty vector under the name, which is handed straight to the
    // writer as its output.
    qxdata::EnglishTreeFile(qxdata::DefaultEnglishLetters(), files[std::string(kDictFolder) + "atmt.eng.tree3"]);
    qxdata::WordListFile(CommonWordListItems(), files[std::string(kDictFolder) + "wab.txt2"]);
    return files;
}

FileSet CommonFiles() {
    FileSet files = TaggerFiles();
    files["db_build.date"] = Bytes("2026-12-31 test build");
    for (auto& [name, bytes] : BreakTreeFiles()) files[name] = bytes;
    return files;
}

FileSet SpeakerFiles(const std::string& dirName, const std::string& dbName) {
    const std::string base = "data-" + dirName + "/P22/";
    // Any name other than "lunara" gets variant 2. The unit files below choose by the same test,
    // so trees and units belong to the same variant.
    FileSet files = ProsodyTreeFiles(base, dirName == "lunara" ? 1 : 2);
    for (auto& [name, bytes] : UnitDatabaseFiles(base, dbName, dirName == "lunara" ? 1 : 2)) files[name] = bytes;
    return files;
}

FileSet CompleteVoice() {
    FileSet files = CommonFiles();
    for (auto& [name, bytes] : SpeakerFiles("lunara")) files[name] = bytes;
    return files;
}

FileSet VoiceWithUnitFiles(const FileSet& unitFiles) {
    FileSet files = CommonFiles();
    // The folder and variant repeat what SpeakerFiles uses for "lunara"; change them together, or
    // these trees will no longer match that speaker's.
    for (auto& [name, bytes] : ProsodyTreeFiles("data-lunara/P22/", 1)) files[name] = bytes;
    // Added last, so a given unit file wins over a file of the same name. Its key must already
    // hold the full container name, because no base folder is added here.
    for (auto& [name, bytes] : unitFiles) files[name] = bytes;
    return files;
}

bool WriteVoiceContainer(const std::string& dir, const FileSet& files, uint8_t key, const std::string& prefix) {
    std::vector<qxdata::ContainerEntry> entries;
    // The map iterates in name order, so the same file set gives the same entry order each time.
    for (const auto& [name, bytes] : files) entries.push_back({prefix + name, bytes});
    // dir and the file name are joined as they are, so dir must end with '/'.
    return qxdata::WriteContainer(dir + qxdata::kDefaultContainerFileName, entries, key,
                                  "/build/" + std::string(qxdata::kDefaultContainerFileName));
}

bool MountFiles(const TempDir& dir, const FileSet& files) {
    // The byte order and the cleared directory come before the read, so that entries of an earlier
    // mount cannot count towards this one. The checks then run in order: nothing is read if
    // writing failed, and the final count confirms that there is one directory entry for each
    // file.
    ByteOrderFlag = 0;
    ClearDbDirectory();
    return WriteVoiceContainer(dir.path(), files, 0, "/build/") && ReadDbDirectory(dir.path().c_str(), "", 0) &&
           DbDirectoryCount == static_cast<int32_t>(files.size());
}

void UnloadAll() {
    // Goes through speaker numbers 0 to 99 without asking which are loaded, so a test need not
    // keep track of them.
    for (int s = 0; s < 100; ++s) QX_UNLOADTTS_XLU(s, 0);
}

MarkupCommon::MarkupCommon() {
    // A record that already exists belongs to someone else. made_ then stays false and the
    // destructor leaves the record alone, so nested objects release it once.
    if (CommonTIB != nullptr) return;
    // The record starts zeroed; only the two fields set below differ from that.
    CommonTIB = static_cast<TIB_Mcommon*>(Mem_Calloc(1, sizeof(TIB_Mcommon)));
    CommonTIB->ParenthesisCharNumber = 1;
    CommonTIB->attributePatterns = CompileRegexList(MarkupAttributePatterns);
    made_ = true;
}

MarkupCommon::~MarkupCommon() {
    // The record may have been released and the pointer cleared during this object's life; then
    // nothing is left to free.
    if (!made_ || CommonTIB == nullptr) return;
    // The pattern list is reached through the record, so it has to be freed first.
    FreeRegexList(CommonTIB->attributePatterns);
    Mem_Free(CommonTIB);
    // The constructor decides by this pointer whether to build a record. Left pointing at freed
    // memory, it would make the next object skip that and use the old address.
    CommonTIB = nullptr;
}

}  // namespace qxtest
