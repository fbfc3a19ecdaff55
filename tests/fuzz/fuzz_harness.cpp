#include "fuzz/fuzz_harness.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "analysis/lexicon.h"
#include "backend/decision_tree.h"
#include "backend/dist_table.h"
#include "backend/prosody_files.h"
#include "backend/unit_classes.h"
#include "backend/unit_history.h"
#include "backend/unit_index.h"
#include "backend/unit_keys.h"
#include "engine/data_paths.h"
#include "engine/records.h"
#include "fuzz/fuzz_voice.h"
#include "runtime/csv_parser.h"
#include "runtime/db_directory.h"
#include "runtime/db_file.h"
#include "runtime/memory.h"
#include "runtime/text.h"
#include "runtime/tokenizer.h"
#include "runtime/wrapped_file.h"
#include "writer/container_writer.h"

namespace qxfuzz {

namespace {

// The scratch path lives in a plain buffer: the exit handler that removes the
// folder runs after static objects may already be gone.
char g_scratch[256];

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return std::remove(path); }

// Removes the scratch folder with everything the harnesses left in it.
void RemoveScratch() { nftw(g_scratch, RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); }

}  // namespace

const std::string& ScratchDir() {
    static const std::string dir = [] {
        const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::snprintf(g_scratch, sizeof g_scratch, "%s/qxfuzz-%d/", base, static_cast<int>(getpid()));
        mkdir(g_scratch, 0700);
        std::atexit(RemoveScratch);
        return std::string(g_scratch);
    }();
    return dir;
}

namespace {

bool WriteScratch(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

bool Terminated(const char* field, size_t size) { return std::memchr(field, 0, size) != nullptr; }

}  // namespace

bool FuzzContainer(const uint8_t* data, size_t size) {
    const std::string& dir = ScratchDir();
    if (!WriteScratch(dir + kDefaultContainerName, data, size)) return true;
    ClearDbDirectory();
    for (int speaker : {0, 1}) {
        ReadDbDirectory(dir.c_str(), "", speaker);
        if (DbDirectoryCount < 0 || DbDirectoryCount > kDbDirectoryCapacity) return false;
        for (int i = 0; i < DbDirectoryCount; ++i) {
            const DbDirectoryRow& row = DbDirectory[i];
            if (!Terminated(row.name, sizeof row.name) || !Terminated(row.file, sizeof row.file)) return false;
            DbFile* f = OpenDbFile(row.name, "rb");
            if (!f) continue;
            // Whatever the row says, a read never yields more than the slice.
            std::vector<uint8_t> buffer(static_cast<size_t>(f->size) + 16);
            int got = ReadDbFileAt(f, 0, kFromStart, buffer.data(), 1, static_cast<int>(buffer.size()));
            bool within = got >= 0 && got <= f->size &&
                          static_cast<int64_t>(f->sliceOffset) + f->size <= static_cast<int64_t>(size);
            CloseDbFile(f);
            if (!within) return false;
        }
    }
    ClearDbDirectory();
    return true;
}

bool FuzzTokenizers(const uint8_t* data, size_t size) {
    int length = 0;
    char* plain = UnwrapDataBuffer(reinterpret_cast<const char*>(data), static_cast<int>(size), &length, 1);
    if (!plain) return false;
    if (length < 0 || static_cast<size_t>(length) > size) {
        Mem_Free(plain);
        return false;
    }
    plain[length] = 0;
    // Word and line tokens over a copy whose last examinable byte is its terminator.
    for (auto next : {GetNextWordToken, GetNextLineToken}) {
        std::vector<char> copy(plain, plain + length + 1);
        char* cursor = copy.data();
        const char* end = copy.data() + length;
        for (int guard = 0; guard <= length + 1; ++guard) {
            char* token = next(&cursor, end);
            if (!token) break;
            if (token < copy.data() || token > end) {
                Mem_Free(plain);
                return false;
            }
        }
    }
    std::vector<char> copy(plain, plain + length + 1);
    char* cursor = nullptr;
    for (char* t = GetNextToken(copy.data(), ",; \t", &cursor); t; t = GetNextToken(nullptr, ",; \t", &cursor)) {
    }
    Mem_Free(plain);
    return true;
}

bool FuzzCsv(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string line = text.substr(0, text.find('\0'));
    CsvParser* parser = CsvParser_Init();
    bool ok = true;
    for (int mode : {0, 1}) {
        std::vector<char> copy(line.begin(), line.end());
        copy.push_back(0);
        int r = CsvParser_Parsing(parser, copy.data(), mode);
        int n = CsvParser_GetNfields(parser);
        ok = ok && (r == 1 || r == -4) && n >= 1 && n <= 100;
        for (int i = 0; ok && i < n; ++i) ok = CsvParser_GetField(parser, i) != nullptr;
    }
    // A field of each parse handed back to the same parser, in both modes and three
    // levels deep, splits exactly as a fresh parser splits a copy of that field.
    CsvParser* reference = CsvParser_Init();
    for (int first : {0, 1}) {
        for (int again : {0, 1}) {
            std::vector<char> copy(line.begin(), line.end());
            copy.push_back(0);
            int r = CsvParser_Parsing(parser, copy.data(), first);
            for (int level = 0; ok && level < 3 && (r == 1 || r == -4); ++level) {
                int n = CsvParser_GetNfields(parser);
                char* field = CsvParser_GetField(parser, static_cast<int>(size % static_cast<size_t>(n)));
                std::string expected(field);
                r = CsvParser_Parsing(parser, field, again);
                std::string text = expected;
                int expectedResult = CsvParser_Parsing(reference, text.data(), 0);
                ok = r == expectedResult && CsvParser_GetNfields(parser) == CsvParser_GetNfields(reference);
                for (int i = 0; ok && i < CsvParser_GetNfields(parser); ++i)
                    ok = std::string(CsvParser_GetField(parser, i)) == CsvParser_GetField(reference, i);
            }
        }
    }
    CsvParser_Exit(reference);
    ok = ok && CsvParser_IsCsv(text.data(), 2, static_cast<int>(text.size())) >= 0;
    // Fields cut at '|' (no zero bytes) written with MakeCsv read back unchanged.
    std::vector<std::string> fields;
    size_t start = 0;
    while (start <= line.size() && fields.size() < 100) {
        size_t bar = line.find('|', start);
        std::string f = line.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (!f.empty()) fields.push_back(f);
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    if (ok && !fields.empty()) {
        std::vector<char*> pointers;
        for (auto& f : fields) pointers.push_back(f.data());
        std::vector<char> out(line.size() * 2 + fields.size() * 3 + 1);
        if (CsvParser_MakeCsv(pointers.data(), static_cast<int>(pointers.size()), out.data(),
                              static_cast<int>(out.size())) != 1)
            ok = false;
        else if (CsvParser_Parsing(parser, out.data(), 0) != 1 ||
                 CsvParser_GetNfields(parser) != static_cast<int>(fields.size()))
            ok = false;
        for (size_t i = 0; ok && i < fields.size(); ++i) {
            // The parser skips blanks before a field and after a closing quote, so
            // compare fields whose text a quoted field keeps whole.
            ok = fields[i] == CsvParser_GetField(parser, static_cast<int>(i));
        }
    }
    CsvParser_Exit(parser);
    return ok;
}

// ---------------------------------------------------------------------------
// Readers of the speaker's data files. Each harness puts the fuzzed bytes into a
// container in the scratch folder beside the valid files the reader needs, reads
// the container's directory as a load does and calls the reader as the load
// sequence calls it, on a speaker record whose folders the load's own function set.
// Every harness restores the engine state it changed.

namespace {

int32_t Le32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// Engine-wide state the readers depend on: the data path the speaker folders are
// built from, the byte order of data files, the history mode and the container
// directory. Set for the scratch folder while the object lives, restored after.
class EngineState {
public:
    EngineState() : byteOrder_(ByteOrderFlag), historyMode_(UnitHistoryMode) {
        std::memcpy(dataPath_, DataPath, sizeof dataPath_);
        Str_Copy(DataPath, sizeof DataPath, ScratchDir().c_str());
        ByteOrderFlag = 0;  // the files are little-endian, as on the hosts the engine runs on
        UnitHistoryMode = 0;
        ResetRunningDbSize();
        ClearDbDirectory();
    }
    ~EngineState() {
        ClearDbDirectory();
        std::memcpy(DataPath, dataPath_, sizeof dataPath_);
        ByteOrderFlag = byteOrder_;
        UnitHistoryMode = historyMode_;
    }
    EngineState(const EngineState&) = delete;
    EngineState& operator=(const EngineState&) = delete;

private:
    char dataPath_[kDataPathSize];
    int32_t byteOrder_;
    uint8_t historyMode_;
};

// Files of a container by their name below the data path.
using Mount = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

void Add(Mount& files, const std::string& name, const uint8_t* data, size_t size) {
    files.emplace_back(name, std::vector<uint8_t>(data, data + size));
}

// Writes the files as the default container of the scratch folder and reads its
// directory for speaker 0; false when that fails, which no file content can cause.
bool MountFiles(const Mount& files) {
    std::vector<qxdata::ContainerEntry> entries;
    entries.reserve(files.size());
    for (const auto& [name, bytes] : files) entries.push_back({"/build/" + name, bytes});
    const std::vector<uint8_t> image = qxdata::BuildContainerImage(entries);
    if (image.empty() || !WriteScratch(ScratchDir() + kDefaultContainerName, image.data(), image.size()))
        return false;
    ClearDbDirectory();
    return ReadDbDirectory(ScratchDir().c_str(), "", 0) && DbDirectoryCount == static_cast<int32_t>(files.size());
}

// Creates the folders of a path below the scratch folder.
void MakeFolders(const std::string& path) {
    for (size_t slash = ScratchDir().size(); (slash = path.find('/', slash)) != std::string::npos; ++slash)
        mkdir(path.substr(0, slash).c_str(), 0700);
}

std::vector<uint8_t> ReadScratch(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        uint8_t block[4096];
        for (size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) bytes.insert(bytes.end(), block, block + n);
        std::fclose(f);
    }
    return bytes;
}

// A speaker record as the load creates it: zeroed, with the folders of speaker 0
// under the scratch folder. Everything a reader built is freed with it.
class Speaker {
public:
    Speaker() : record_(static_cast<TIB_fixed*>(Mem_Calloc(1, sizeof(TIB_fixed)))) {
        ready_ = SetSpeakerDataPaths(record_, 0);
    }
    ~Speaker() {
        Free_Unit_Index(record_);
        Free_Dist_Table(&record_->cepstralTable);
        Mem_Free(record_);
    }
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    bool ready() const { return ready_; }
    TIB_fixed* operator->() const { return record_; }
    TIB_fixed* get() const { return record_; }
    std::string Base(const char* name) const { return std::string(record_->speakerBaseFolder) + name; }
    std::string Index(const std::string& name) const { return std::string(record_->indexFolder) + name; }
    int ReadCepstralTable() const {
        return Read_Dist_Table(&record_->cepstralTable,
                               (std::string(record_->ttsdataFolder) + "dist_tbl/cepdist.tbl").c_str());
    }
    int ReadUnitIndex(const char* list = "dblist.idx") const {
        return Read_Total_Unit_List(record_, Base(list).c_str());
    }
    int ReadClasses() const { return Make_PhoneClass(record_, Base("class.idx").c_str()); }
    int ReadHalfPhoneClasses() const { return Make_HalfPhoneClass(record_, Base("classhp.idx").c_str()); }

private:
    TIB_fixed* record_;
    bool ready_ = false;
};

// The valid files of the two voices, built once.
const VoiceFileSet& ReferenceFiles() {
    static const VoiceFileSet files = BuildFuzzVoice(ReferenceVoice());
    return files;
}
const VoiceFileSet& OldLayoutFiles() {
    static const VoiceFileSet files = BuildFuzzVoice(OldLayoutVoice());
    return files;
}

// Adds the named files of the reference voice (names below the speaker base).
bool AddReference(Mount& files, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        auto found = ReferenceFiles().find(SpeakerBase() + name);
        if (found == ReferenceFiles().end()) return false;
        files.emplace_back(found->first, found->second);
    }
    return true;
}

bool AddOldLayoutIndex(Mount& files) {
    auto found = OldLayoutFiles().find(qxdata::IndexFileName(SpeakerBase(), "velho"));
    if (found == OldLayoutFiles().end()) return false;
    files.emplace_back(found->first, found->second);
    return true;
}

// Largest cepstral row any spectral code of the reference voice names.
int ReferenceMaxRow() {
    static const int row = [] {
        int most = 0;
        for (const auto& db : ReferenceVoice().databases)
            for (const auto& u : db.units)
                for (int16_t code : u.spectralCode) most = std::max(most, code & kSpectralRowMask);
        return most;
    }();
    return row;
}

// ---- invariants ------------------------------------------------------------

bool TreeIsEmpty(const DecisionTree& t) {
    return !t.nodes && !t.setValues && !t.leaves && t.nodeCount == 0 && t.totalSetValues == 0 && t.leafWidth == 0 &&
           !t.image && t.imageSize == 0 && t.cursor == 0;
}

// Depth-first check that no walk from node k meets a node twice: colour 1 while a
// node is on the path, 2 once everything below it is done.
bool AcyclicFrom(const DecisionTree& t, int k, std::vector<uint8_t>& colour) {
    if (colour[k] == 2) return true;
    if (colour[k] == 1) return false;
    colour[k] = 1;
    for (int16_t child : {t.nodes[k].yes, t.nodes[k].no})
        if (child >= 0 && !AcyclicFrom(t, child, colour)) return false;
    colour[k] = 2;
    return true;
}

// Leaf row reached from node 0, walked here independently of the evaluator.
int ReachedRow(const DecisionTree& t, const int16_t* features) {
    if (t.nodeCount == 0) return 0;
    int child = 0;
    for (int steps = 0; child >= 0; ++steps) {
        if (steps > t.nodeCount) return -1;
        const TreeNode& n = t.nodes[child];
        bool holds = false;
        if (n.question == kSetQuestion) {
            for (int i = 0; i < n.valueCount; ++i) holds = holds || n.values[i] == features[n.feature];
        } else {
            holds = features[n.feature] <= n.threshold;
        }
        child = holds ? n.yes : n.no;
    }
    return -child - 1;
}

// A loaded tree: every table within its counts, every child a node or leaf row that
// exists, no cycle, and the evaluators reach the row an independent walk reaches.
bool TreeInRange(const DecisionTree& t, int featureCount, int leafWidth, const uint8_t* data, size_t size) {
    if (t.nodeCount < 0 || t.leafWidth != leafWidth || !t.leaves || t.image || t.totalSetValues < 0) return false;
    if (t.nodeCount > 0 && (!t.nodes || !t.setValues)) return false;
    if (t.nodeCount == 0 && t.totalSetValues != 0) return false;
    int64_t used = 0;
    for (int k = 0; k < t.nodeCount; ++k) {
        const TreeNode& n = t.nodes[k];
        if (n.feature >= featureCount || n.values != t.setValues + used) return false;
        used += n.valueCount;
        if (used > t.totalSetValues) return false;
        for (int16_t child : {n.yes, n.no})
            if (child >= t.nodeCount || child < -(t.nodeCount + 1)) return false;
    }
    if (used != t.totalSetValues) return false;
    std::vector<uint8_t> colour(static_cast<size_t>(t.nodeCount), 0);
    for (int k = 0; k < t.nodeCount; ++k)
        if (!AcyclicFrom(t, k, colour)) return false;
    // Feature vectors: all zeros, the two extremes, and five taken from the input.
    constexpr int kVectors = 8;
    std::vector<int16_t> features(static_cast<size_t>(featureCount));
    std::vector<int16_t> row(static_cast<size_t>(leafWidth));
    for (int v = 0; v < kVectors; ++v) {
        for (int f = 0; f < featureCount; ++f) {
            int16_t value = v == 1 ? INT16_MIN : v == 2 ? INT16_MAX : 0;
            if (v >= 3 && size > 0) {
                const size_t at = (static_cast<size_t>(v) * 31 + static_cast<size_t>(f) * 7) % size;
                value = static_cast<int16_t>(data[at] - (v == 3 ? 0 : 128));
            }
            features[f] = value;
        }
        const int reached = ReachedRow(t, features.data());
        if (reached < 0 || reached > t.nodeCount) return false;
        const int16_t* expected = t.leaves + static_cast<size_t>(reached) * leafWidth;
        if (Eval_Tree_Vector(&t, features.data(), row.data()) != 1 ||
            !std::equal(row.begin(), row.end(), expected))
            return false;
        if (leafWidth == 1 && Eval_Tree(&t, features.data()) != *expected) return false;
    }
    return true;
}

bool PhoneClassesEmpty(const UnitIndex& x) {
    const PhoneClassTable& t = x.classes;
    return t.classCount == 0 && !t.unitsPerClass && !t.keys && !t.unitLists && !t.units;
}

bool HalfPhoneListsEmpty(const UnitIndex& x) {
    for (const HalfPhoneClassList& list : x.halfPhoneClasses)
        if (list.classes || list.count != 0) return false;
    return true;
}

bool UnitIndexEmpty(const UnitIndex& x) {
    if (x.databases || x.dbCount != 0 || x.unitTotal != 0 || x.dataFileCount != 0 || x.dataFileNames ||
        x.dataFileClassCodes || x.classOfUnit || x.candidateCount || x.chosenCount || x.durationLevel ||
        x.phoneContext || x.dataFileIndex || x.recordSize != 0 || x.layout2013 != 0)
        return false;
    for (int p = 0; p < kUnitPoints; ++p)
        if (x.spectralCode[p] || x.joinLevel[p] || x.pitchLevel[p]) return false;
    return PhoneClassesEmpty(x) && HalfPhoneListsEmpty(x);
}

bool PlainName(const char* name, size_t size) {
    return Terminated(name, size) && *name && !std::strchr(name, '/') && !std::strchr(name, '\\') &&
           !std::strstr(name, "..");
}

// A loaded unit index: the databases' unit and data-file ranges follow each other and
// add up to the totals, every column view points at its database's first unit, every
// unit names a data file of its own database and spectral codes that have a row of
// the cepstral table, and every unit's record lies wholly in its index file.
bool UnitIndexInRange(const TIB_fixed& s, bool history) {
    const UnitIndex& x = s.unitIndex;
    if (x.dbCount < 1 || x.dbCount > kMaxUnitDatabases || !x.databases || x.unitTotal <= 0) return false;
    if (!x.dataFileNames || !x.dataFileClassCodes || x.dataFileCount < 0 || !x.classOfUnit || !x.durationLevel ||
        !x.phoneContext || !x.dataFileIndex)
        return false;
    // The usage counters exist in history mode only.
    if (history ? !x.candidateCount || !x.chosenCount : x.candidateCount || x.chosenCount) return false;
    for (int p = 0; p < kUnitPoints; ++p)
        if (!x.spectralCode[p] || !x.joinLevel[p] || !x.pitchLevel[p]) return false;
    const int least = x.layout2013 ? kUnitRecord2013Size : kOldUnitRecordMinSize;
    if (x.recordSize < least || x.recordSize > kUnitRecordBufferSize) return false;
    if (!x.layout2013 && (x.oldFieldPositions[0] != 8 || x.oldFieldPositions[1] != 4)) return false;
    int64_t units = 0;
    int files = 0;
    for (int d = 0; d < x.dbCount; ++d) {
        const UnitDbInfo& db = x.databases[d];
        if (!PlainName(x.dbNames[d], sizeof x.dbNames[d]) || !Terminated(x.dbClassNames[d], sizeof x.dbClassNames[d]))
            return false;
        if (db.firstUnit != units || db.unitCount < 0 || db.firstDataFile != files || db.nameCount < 0) return false;
        if (db.dataFileNames != x.dataFileNames + files || db.nameBytes != x.dataFileClassCodes + files) return false;
        const uint8_t code = Get_DB_Class_Code(x.dbClassNames[d]);
        for (int i = 0; i < db.nameCount; ++i)
            if (!db.dataFileNames[i] || db.nameBytes[i] != code) return false;
        if (db.layout2013 != x.layout2013 || db.recordSize != x.recordSize || !db.indexFile) return false;
        if (db.headerSize < 0 || db.recordsStart < db.headerSize) return false;
        const int64_t end = db.recordsStart + static_cast<int64_t>(db.unitCount) *
                                                  (db.recordSize + (db.layout2013 ? kUnitColumnBytes2013 : 0));
        if (end > db.indexFile->size) return false;
        const int32_t first = db.firstUnit;
        if (db.classOfUnit != x.classOfUnit + first || db.durationLevel != x.durationLevel + first ||
            db.phoneContext != x.phoneContext + static_cast<size_t>(first) * kPhoneContextBytes ||
            db.dataFileIndex != x.dataFileIndex + first)
            return false;
        if (history ? (db.candidateCount != x.candidateCount + first || db.chosenCount != x.chosenCount + first)
                    : (db.candidateCount || db.chosenCount))
            return false;
        for (int p = 0; p < kUnitPoints; ++p)
            if (db.spectralCode[p] != x.spectralCode[p] + first || db.joinLevel[p] != x.joinLevel[p] + first ||
                db.pitchLevel[p] != x.pitchLevel[p] + first)
                return false;
        for (int32_t u = 0; u < db.unitCount; ++u) {
            const int f = db.dataFileIndex[u];
            if (f < db.firstDataFile || f >= db.firstDataFile + db.nameCount) return false;
        }
        units += db.unitCount;
        files += db.nameCount;
    }
    if (units != x.unitTotal || files != x.dataFileCount) return false;
    for (int32_t u = 0; u < x.unitTotal; ++u) {
        if (x.dataFileIndex[u] >= x.dataFileCount) return false;
        for (int p = 0; p < kUnitPoints; ++p) {
            const uint16_t code = static_cast<uint16_t>(x.spectralCode[p][u]);
            if ((code & kSpectralRowMask) >= s.cepstralTable.order || (code >> 14) > kMaxSpectralClass) return false;
        }
        // Units of the expressive class carry a class bit in their context.
        if (x.dataFileClassCodes[x.dataFileIndex[u]] == kDbClassExpressive &&
            (x.phoneContext[static_cast<size_t>(u) * kPhoneContextBytes + 6] & 0x3F) == 0)
            return false;
        UnitRecord record{};
        if (Read_Unit_Record(&record, u, nullptr, &s) != 1 || record.dataFile != x.dataFileIndex[u]) return false;
        // An old-layout record holds the unit's columns too: its pitch bytes are the
        // low bytes of the spectral codes, so the record read is the unit's own.
        for (int p = 0; !x.layout2013 && p < kUnitPoints; ++p)
            if (record.pitchBytes[p] != static_cast<uint8_t>(x.spectralCode[p][u])) return false;
    }
    UnitRecord record{};
    return Read_Unit_Record(&record, -1, nullptr, &s) == 0 && Read_Unit_Record(&record, x.unitTotal, nullptr, &s) == 0;
}

const uint8_t* ClassKey(const PhoneClassTable& t, int32_t c) { return t.keys + static_cast<size_t>(c) * kClassKeyBytes; }

// Loaded phone classes: every class holds at least one unit, the lists partition the
// units, ClassOfUnit names each unit's class, keys ascend strictly, and the key
// search finds every class at its own place.
bool PhoneClassesInRange(const UnitIndex& x) {
    const PhoneClassTable& t = x.classes;
    if (t.classCount < 1 || t.classCount > x.unitTotal || !t.unitsPerClass || !t.keys || !t.unitLists || !t.units)
        return false;
    int64_t sum = 0;
    std::vector<uint8_t> seen(static_cast<size_t>(x.unitTotal), 0);
    for (int32_t c = 0; c < t.classCount; ++c) {
        if (t.unitsPerClass[c] < 1 || t.unitLists[c] != t.units + sum) return false;
        sum += t.unitsPerClass[c];
        if (sum > x.unitTotal) return false;
        for (int k = 0; k < t.unitsPerClass[c]; ++k) {
            const int32_t u = t.unitLists[c][k];
            if (u < 0 || u >= x.unitTotal || seen[u] || x.classOfUnit[u] != c) return false;
            seen[u] = 1;
        }
        if (c > 0 && std::memcmp(ClassKey(t, c - 1), ClassKey(t, c), kClassKeyBytes) >= 0) return false;
        uint8_t key[kClassKeyBytes];
        Make_Class_Key(x.phoneContext + static_cast<size_t>(t.unitLists[c][0]) * kPhoneContextBytes, key);
        int32_t found = -1;
        if (std::memcmp(key, ClassKey(t, c), kClassKeyBytes) != 0 || Find_Key_Range(&t, key, kClassKeyBytes, &found) != 1 ||
            found != c)
            return false;
    }
    return sum == x.unitTotal;
}

// Loaded half-phone lists: each side orders all classes by the side's half-phone key,
// and the searches of the engine find every class, within the list.
bool HalfPhoneListsInRange(const TIB_fixed& s) {
    const UnitIndex& x = s.unitIndex;
    const int32_t n = x.classes.classCount;
    for (int side = 1; side <= 2; ++side) {
        const HalfPhoneClassList& list = x.halfPhoneClasses[side - 1];
        if (list.count != n || !list.classes) return false;
        std::vector<uint8_t> seen(static_cast<size_t>(n), 0);
        uint8_t previous[kHalfPhoneKeyBytes] = {};
        for (int32_t j = 0; j < n; ++j) {
            const int32_t c = list.classes[j];
            if (c < 0 || c >= n || seen[c]) return false;
            seen[c] = 1;
            uint8_t key[kHalfPhoneKeyBytes];
            Make_HalfPhone_Key(ClassKey(x.classes, c), key, side);
            if (j > 0 && std::memcmp(previous, key, kHalfPhoneKeyBytes) > 0) return false;
            std::memcpy(previous, key, kHalfPhoneKeyBytes);
        }
        for (int32_t c = 0; c < n; ++c) {
            uint8_t key[kHalfPhoneKeyBytes];
            Make_HalfPhone_Key(ClassKey(x.classes, c), key, side);
            for (int length : {kHalfPhoneKeyBytes, 4, 0}) {
                HalfPhoneClassRange range{};
                range.keyLength = static_cast<int8_t>(length);
                if (Search_HalfPhoneClass_List(&range, key, &s) != 1) return false;
                if (range.first < list.classes || range.count < 1 || range.first + range.count > list.classes + n ||
                    std::find(range.first, range.first + range.count, c) == range.first + range.count)
                    return false;
                if (length == 0 && range.count != n) return false;
            }
            // The same class found from its first unit's context.
            HalfPhoneClassRange range{};
            range.keyLength = kHalfPhoneKeyBytes;
            const int32_t unit = x.classes.unitLists[c][0];
            if (Find_HalfPhone_Classes(&range, x.phoneContext + static_cast<size_t>(unit) * kPhoneContextBytes, side,
                                       &s) != 1 ||
                std::find(range.first, range.first + range.count, c) == range.first + range.count)
                return false;
        }
    }
    return true;
}

// The class files of the reference voice on an index that was loaded: each loads or
// is refused, and what loads is in range.
bool ClassesOfReferenceFit(const Speaker& speaker) {
    const int classes = speaker.ReadClasses();
    const UnitIndex& x = speaker->unitIndex;
    if (classes != 1) return classes == 0 && PhoneClassesEmpty(x);
    if (!PhoneClassesInRange(x)) return false;
    const int half = speaker.ReadHalfPhoneClasses();
    if (half != 1) return half == 0 && HalfPhoneListsEmpty(x) && PhoneClassesInRange(x);
    return HalfPhoneListsInRange(*speaker.get());
}

// A unit-index load: refused with everything freed, or in range.
bool UnitLoadFits(const Speaker& speaker, int result, bool history) {
    if (result == 0) return UnitIndexEmpty(speaker->unitIndex);
    return result == 1 && UnitIndexInRange(*speaker.get(), history);
}

bool FreedIndexIsEmpty(const Speaker& speaker) {
    Free_Unit_Index(speaker.get());
    return UnitIndexEmpty(speaker->unitIndex);
}

}  // namespace

// ---- harnesses ---------------------------------------------------------------

bool FuzzTree(const uint8_t* data, size_t size) {
    EngineState state;
    Mount files;
    Add(files, "data-common/dict-xlu/xlubi.tree3", data, size);
    if (!MountFiles(files)) return false;
    const std::string path = ScratchDir() + "data-common/dict-xlu/xlubi.tree2";
    struct Kind {
        int featureCount;
        int leafWidth;
    };
    // The break tree, a duration tree, a pitch-type tree and a contour tree.
    constexpr Kind kKinds[] = {{kBreakFeatureCount, 1},
                               {kDurationFeatureCount, 1},
                               {kPitchFeatureCount, 1},
                               {kPitchFeatureCount, kPitchContourLength}};
    for (const Kind& kind : kKinds) {
        DecisionTree tree{};
        const int result = Load_Tree(&tree, path.c_str(), kind.featureCount, kind.leafWidth);
        bool ok = result == kTreeOk ? TreeInRange(tree, kind.featureCount, kind.leafWidth, data, size)
                                    : result == kTreeFailed && TreeIsEmpty(tree);
        Free_Tree(&tree);
        ok = ok && TreeIsEmpty(tree);
        if (!ok) return false;
    }
    // The same bytes as a multi-tree file: its own count when small, else a count it
    // cannot have.
    constexpr int kMostTrees = 8;
    const int32_t stored = size >= 4 ? Le32(data) : -1;
    const int expected = stored >= 0 && stored <= kMostTrees ? stored : 1;
    for (const Kind& kind : {kKinds[0], kKinds[3]}) {
        DecisionTree trees[kMostTrees] = {};
        const int result = Load_Tree_Set(trees, path.c_str(), expected, kind.featureCount, kind.leafWidth);
        bool ok = result == kTreeOk || result == kTreeFailed;
        if (result == kTreeOk && stored != expected) ok = false;
        for (int i = 0; ok && i < kMostTrees; ++i)
            ok = result == kTreeOk && i < expected ? TreeInRange(trees[i], kind.featureCount, kind.leafWidth, data, size)
                                                   : TreeIsEmpty(trees[i]);
        Free_Tree_Set(trees, kMostTrees);
        if (!ok) return false;
    }
    // The English letter-to-sound set: 27 trees over ten features, leaves of one value.
    DecisionTree english[kEngLtsTreeCount] = {};
    const int result = Load_Tree_Set(english, path.c_str(), kEngLtsTreeCount, kEngLtsFeatureCount, kEngLtsLeafWidth);
    bool ok = result == kTreeOk ? stored == kEngLtsTreeCount : result == kTreeFailed;
    for (int i = 0; ok && i < kEngLtsTreeCount; ++i)
        ok = result == kTreeOk ? TreeInRange(english[i], kEngLtsFeatureCount, kEngLtsLeafWidth, data, size)
                               : TreeIsEmpty(english[i]);
    Free_Tree_Set(english, kEngLtsTreeCount);
    return ok;
}

bool FuzzDbList(const uint8_t* data, size_t size) {
    EngineState state;
    Mount files;
    Add(files, qxdata::DatabaseListName(SpeakerBase()), data, size);
    if (!AddReference(files, {"mc_idx_tbl/geral.idx", "mc_idx_tbl/expr.idx", "class.idx", "classhp.idx",
                              "ttsdata/dist_tbl/cepdist.tbl"}) ||
        !AddOldLayoutIndex(files) || !MountFiles(files))
        return false;
    Speaker speaker;
    if (!speaker.ready() || speaker.ReadCepstralTable() != 1) return false;
    const int result = speaker.ReadUnitIndex();
    if (!UnitLoadFits(speaker, result, false)) return false;
    if (result == 1 && !ClassesOfReferenceFit(speaker)) return false;
    return FreedIndexIsEmpty(speaker);
}

bool FuzzUnitIndex(const uint8_t* data, size_t size) {
    EngineState state;
    Mount files;
    // The fuzzed index file alone, after a valid "ver.2013" database and after a
    // valid old-layout one (the databases of a speaker share layout and record size):
    // three database lists in one container, each read by the same reader.
    constexpr const char* kLists[][2] = {{"dblist.idx", "1\nfz GEN\n"},
                                         {"dblist-2013.idx", "2\ngeral GEN\nfz EXP\n"},
                                         {"dblist-old.idx", "2\nvelho NUM\nfz ABC\n"}};
    for (const auto& list : kLists) {
        const std::vector<uint8_t> text = TextBytes(list[1]);
        Add(files, SpeakerBase() + list[0], text.data(), text.size());
    }
    Add(files, qxdata::IndexFileName(SpeakerBase(), "fz"), data, size);
    if (!AddReference(files, {"mc_idx_tbl/geral.idx", "ttsdata/dist_tbl/cepdist.tbl"}) || !AddOldLayoutIndex(files) ||
        !MountFiles(files))
        return false;
    Speaker speaker;
    if (!speaker.ready() || speaker.ReadCepstralTable() != 1) return false;
    for (const auto& list : kLists) {
        const int result = speaker.ReadUnitIndex(list[0]);
        if (!UnitLoadFits(speaker, result, false) || !FreedIndexIsEmpty(speaker)) return false;
    }
    return true;
}

bool FuzzPhoneClass(const uint8_t* data, size_t size) {
    EngineState state;
    Mount files;
    Add(files, qxdata::ClassFileName(SpeakerBase()), data, size);
    if (!AddReference(files, {"dblist.idx", "mc_idx_tbl/geral.idx", "mc_idx_tbl/expr.idx", "classhp.idx",
                              "ttsdata/dist_tbl/cepdist.tbl"}) ||
        !MountFiles(files))
        return false;
    Speaker speaker;
    if (!speaker.ready() || speaker.ReadCepstralTable() != 1 || speaker.ReadUnitIndex() != 1) return false;
    return ClassesOfReferenceFit(speaker) && FreedIndexIsEmpty(speaker);
}

bool FuzzHalfPhoneClass(const uint8_t* data, size_t size) {
    EngineState state;
    Mount files;
    Add(files, qxdata::HalfPhoneClassFileName(SpeakerBase()), data, size);
    if (!AddReference(files, {"dblist.idx", "mc_idx_tbl/geral.idx", "mc_idx_tbl/expr.idx", "class.idx",
                              "ttsdata/dist_tbl/cepdist.tbl"}) ||
        !MountFiles(files))
        return false;
    Speaker speaker;
    if (!speaker.ready() || speaker.ReadCepstralTable() != 1 || speaker.ReadUnitIndex() != 1 ||
        speaker.ReadClasses() != 1)
        return false;
    const int result = speaker.ReadHalfPhoneClasses();
    const UnitIndex& x = speaker->unitIndex;
    const bool ok = result == 1 ? HalfPhoneListsInRange(*speaker.get())
                                : result == 0 && HalfPhoneListsEmpty(x) && PhoneClassesInRange(x);
    return ok && FreedIndexIsEmpty(speaker);
}

bool FuzzDistTable(const uint8_t* data, size_t size) {
    EngineState state;
    Mount files;
    Add(files, qxdata::CepstralTableName(SpeakerBase()), data, size);
    // A table of order 2 read first: a refused file must leave it as it was.
    const uint8_t previous[] = {2, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
    Add(files, SpeakerBase() + "ttsdata/dist_tbl/previous.tbl", previous, sizeof previous);
    if (!AddReference(files, {"dblist.idx", "mc_idx_tbl/geral.idx", "mc_idx_tbl/expr.idx"}) || !MountFiles(files))
        return false;
    Speaker speaker;
    DistTable& table = speaker->cepstralTable;
    if (!speaker.ready() || Read_Dist_Table(&table, (std::string(speaker->ttsdataFolder) + "dist_tbl/previous.tbl").c_str()) != 1)
        return false;
    const DistTable before = table;
    const int result = speaker.ReadCepstralTable();
    const int16_t order = size >= 2 ? static_cast<int16_t>(data[0] | data[1] << 8) : 0;
    const int64_t count = static_cast<int64_t>(order) * (order + 1) / 2;
    const bool fits = size >= 2 && order > 0 && static_cast<int64_t>(size) >= 2 + 4 * count;
    if (result != (fits ? 1 : -1)) return false;
    if (result == -1) {
        if (table.order != before.order || table.rows != before.rows || table.values != before.values) return false;
    } else {
        if (table.order != order || !table.rows || !table.values) return false;
        for (int i = 0; i < order; ++i)
            if (table.rows[i] != table.values + static_cast<size_t>(i) * (i + 1) / 2) return false;
        for (int64_t k = 0; k < count; ++k)
            if (table.values[k] != Le32(data + 2 + 4 * k)) return false;
        if (Dist_Lookup(table, 0, order - 1) != table.rows[order - 1][0]) return false;
    }
    // The unit index loads exactly when every spectral code has a row of the table.
    const int units = speaker.ReadUnitIndex();
    if (units != (table.order > ReferenceMaxRow() ? 1 : 0) || !UnitLoadFits(speaker, units, false)) return false;
    return FreedIndexIsEmpty(speaker);
}

bool FuzzUnitHistory(const uint8_t* data, size_t size) {
    EngineState state;
    UnitHistoryMode = 1;
    Mount files;
    for (const char* db : {"geral", "expr"}) Add(files, qxdata::HistoryFileName(SpeakerBase(), db), data, size);
    if (!AddReference(files, {"dblist.idx", "mc_idx_tbl/geral.idx", "mc_idx_tbl/expr.idx",
                              "ttsdata/dist_tbl/cepdist.tbl"}) ||
        !MountFiles(files))
        return false;
    Speaker speaker;
    if (!speaker.ready() || speaker.ReadCepstralTable() != 1 || speaker.ReadUnitIndex() != 1 ||
        !UnitIndexInRange(*speaker.get(), true))
        return false;
    const UnitIndex& x = speaker->unitIndex;
    constexpr int32_t kUntouched = -77;
    const std::string written = ScratchDir() + "history-out/copy.his";
    for (int d = 0; d < x.dbCount; ++d) {
        UnitDbInfo& db = x.databases[d];
        const std::string path = speaker.Index(std::string(x.dbNames[d]) + ".his");
        // From the container, then from a plain file at the same path, which wins.
        for (bool plain : {false, true}) {
            for (int32_t u = 0; u < x.unitTotal; ++u) {
                x.candidateCount[u].store(kUntouched);
                x.chosenCount[u].store(kUntouched);
            }
            if (plain) {
                MakeFolders(path);
                if (!WriteScratch(path, data, size)) return false;
            }
            const int result = Read_Unit_History(&db, path.c_str());
            if (plain) std::remove(path.c_str());
            const bool whole = size >= 4 && Le32(data) == db.unitCount &&
                               static_cast<int64_t>(size) >= 4 + 8 * static_cast<int64_t>(db.unitCount);
            if (result != (whole ? 1 : 0)) return false;
            // The counters of pairs in the file hold its values; all others are untouched.
            for (int32_t u = 0; u < x.unitTotal; ++u) {
                const int64_t at = 4 + 8 * static_cast<int64_t>(u - db.firstUnit);
                const bool mine = u >= db.firstUnit && u < db.firstUnit + db.unitCount && size >= 4;
                const int32_t candidate = mine && at + 4 <= static_cast<int64_t>(size) ? Le32(data + at) : kUntouched;
                const int32_t chosen = mine && at + 8 <= static_cast<int64_t>(size) ? Le32(data + at + 4) : kUntouched;
                if (x.candidateCount[u].load() != candidate || x.chosenCount[u].load() != chosen) return false;
            }
            // What was read writes back as the same bytes.
            if (result == 1) {
                if (Write_Unit_History(&db, written.c_str()) != 1) return false;
                const std::vector<uint8_t> bytes = ReadScratch(written);
                std::remove(written.c_str());
                if (bytes.size() != 4 + 8 * static_cast<size_t>(db.unitCount) ||
                    !std::equal(bytes.begin(), bytes.end(), data))
                    return false;
            }
        }
    }
    return FreedIndexIsEmpty(speaker);
}

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"container", FuzzContainer},
        {"tokenizers", FuzzTokenizers},
        {"csv", FuzzCsv},
        {"tree", FuzzTree},
        {"dblist", FuzzDbList},
        {"unit_index", FuzzUnitIndex},
        {"class", FuzzPhoneClass},
        {"classhp", FuzzHalfPhoneClass},
        {"cepdist", FuzzDistTable},
        {"history", FuzzUnitHistory},
        {"lexicon", FuzzLexicon},
        {"word_list", FuzzWordList},
        {"dic_entry", FuzzDicEntry},
        {"word_pron", FuzzWordPronunciation},
        {"english", FuzzEnglish},
        {"word_analysis", FuzzWordAnalysis},
        {"analysis_text", FuzzAnalysisText},
        {"diagnostics", FuzzDiagnostics},
        {"unit_dump", FuzzUnitDump},
        {"token_list", FuzzTokenList},
        {"voice_lexicon", FuzzVoiceLexicon},
        {"voice_labels", FuzzVoiceLabels},
        {"cart", FuzzCart},
        {"prosody_training", FuzzProsodyTraining},
        {"voice_corpus", FuzzVoiceCorpus},
        {"voice_english", FuzzVoiceEnglish},
        {"voice_build", FuzzVoiceBuild},
        {"voice_evaluation", FuzzVoiceEvaluation},
        {"norm_hooks", FuzzNormHooks},
        {"text_helpers", FuzzTextHelpers},
        {"token_pattern", FuzzTokenPattern},
        {"keyed_tables", FuzzKeyedTables},
        {"number_words", FuzzNumberWords},
        {"regex", FuzzRegex},
        {"tag_parser", FuzzTagParser},
        {"tpp_text", FuzzTppText},
        {"agreement", FuzzAgreement},
        {"userdict", FuzzUserDict},
        {"userdict_tsv", FuzzUserDictTsv},
        {"number_reader", FuzzNumberReader},
        {"symbols", FuzzSymbols},
        {"english_roman", FuzzEnglishRoman},
        {"abbreviations", FuzzAbbreviations},
        {"prepare", FuzzPrepare},
        {"phone_url", FuzzPhoneUrl},
        {"money", FuzzMoney},
        {"phoneme", FuzzPhonemeInput},
        {"dates", FuzzDates},
        {"say_as_reader", FuzzSayAsReader},
        {"sayas", FuzzSayAs},
        {"text_path", FuzzTextPath},
    };
    return targets;
}

}  // namespace qxfuzz
