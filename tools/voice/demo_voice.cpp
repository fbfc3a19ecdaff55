/*
 * Builds a complete voice data set from lines of text. The engine is first loaded with a scratch
 * data set so that it can analyse the sentences; each one is then recorded, pitch-marked and cut
 * into one unit per phone. Once all sentences are in, a spectral codebook is trained over the
 * units' edges and prosody trees over the measurements, and the files are written into the result.
 * A sentence that fails is noted in stats and skipped, while a failure in a shared step ends the
 * build.
 */
#include "voice/demo_voice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "analysis/phone_inventory.h"
#include "backend/phone_properties.h"
#include "backend/sentence_words.h"
#include "engine/records.h"
#include "qxtts.h"
#include "voice/corpus.h"
#include "voice/prosody_training.h"
#include "voice/sentence_reader.h"
#include "writer/file_util.h"
#include "writer/opus_units.h"
#include "writer/synthetic_voice.h"
#include "writer/test_voice_data.h"

namespace qxvoice {
namespace {

// Returns false so that a caller can report and leave in one statement; error may be null.
bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

constexpr char kBuildDateName[] = "db_build.date";

// The engine loaded with the scratch data set while the sentences are read.
class LoadedData {
public:
    ~LoadedData() {
        // Only a load that succeeded is undone.
        if (loaded_) QX_UNLOADTTS_XLU(0, 0);
    }
    bool Load(const std::string& dir, std::string* error) {
        const int code = QX_LOADTTS_XLU(nullptr, 0, dir.c_str(), 0);
        if (code != 0) return Fail(error, "the data set for reading the sentences does not load (code " +
                                              std::to_string(code) + ")");
        loaded_ = true;
        return true;
    }

private:
    bool loaded_ = false;
};

// The common data: the files under lexiconDir's "data-common/" folder, and the
// writer's test set's for the files that folder lacks (all of them without a
// folder). sources names where each came from.
bool CommonFiles(const std::string& lexiconDir, qxdata::VoiceFiles& files,
                 std::map<std::string, std::string>& sources, std::string* error) {
    // The test set goes in first and real files replace it by name, so sources changes at the same
    // keys. The build date is removed because BuildDemoVoice writes its own at the end.
    if (!qxdata::BuildTestCommonData(qxdata::TestVoiceDataOptions{}, files, error)) return false;
    files.erase(kBuildDateName);
    for (const auto& entry : files) sources[entry.first] = kFromTestSet;
    if (lexiconDir.empty()) return true;
    const std::string folder = lexiconDir.back() == '/' ? lexiconDir : lexiconDir + "/";
    const std::string common = "data-common/";
    std::vector<std::string> names;
    if (!qxdata::ListFilesRecursive(folder + common, names, error)) return false;
    if (names.empty()) return Fail(error, "no files under " + folder + common);
    // Sorting makes the reading order, and so the first error reported, independent of how the
    // folder is listed.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        // The key is relative and the source is the full path: for "lex" and a file "a.dat" they
        // are "data-common/a.dat" and "lex/data-common/a.dat".
        if (!qxdata::ReadWholeFile(folder + common + name, files[common + name], error)) return false;
        sources[common + name] = folder + common + name;
    }
    return true;
}

// The text of the build-date file: what the data set is, after the date when one is given.
std::vector<uint8_t> BuildDateText(const DemoVoiceOptions& o, const DemoVoiceStats& stats) {
    char minutes[32];
    std::snprintf(minutes, sizeof minutes, "%.1f", stats.Minutes());
    std::string text = o.buildDate.empty() ? "" : o.buildDate + " ";
    text += "qxvoice demo voice: " + std::to_string(stats.used) + " sentences, " + minutes +
            " minutes, recorded with eSpeak NG's " + o.recorder.voice + " voice";
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The class is 2 for unvoiced phones, 1 for voiced nasals and 0 for other voiced phones. It is
// stored above bit 13 of each spectral code.
int SpectralClassOf(int phone) {
    const PhonePropertyRow p = PhoneProperties(phone);
    if (!p.voiced) return 2;
    if (p.durationClass == kDurationNasal) return 1;
    return 0;
}

// The pitch at sample position at: the estimate of the frame nearest to it, 0 when
// that frame is unvoiced.
double PitchAt(const std::vector<PitchFrame>& track, int at) {
    // The track must be sorted by center for the binary search. A tie goes to the earlier frame:
    // with centers 100 and 200, position 150 takes the one at 100.
    if (track.empty()) return 0;
    const auto after = std::lower_bound(track.begin(), track.end(), at,
                                        [](const PitchFrame& f, int x) { return f.center < x; });
    if (after == track.begin()) return after->f0;
    if (after == track.end()) return track.back().f0;
    const auto before = after - 1;
    return at - before->center <= after->center - at ? before->f0 : after->f0;
}

// One phone of a sentence ready to become a unit.
struct PendingUnit {
    qxdata::RecordedUnit unit;
    UnitCut cut;
    EdgeCepstra edges;
};

constexpr int kEdgeWindow = 220;  // 10 ms of samples for the join levels

std::string SentenceName(size_t line, size_t part, size_t parts) {
    std::string name = "sentence " + std::to_string(line);
    if (parts > 1) name += "." + std::to_string(part + 1);
    return name;
}

}  // namespace

// The level is 2.5 steps per decibel of the RMS value: an RMS of 1000 is 60 dB and gives 150. The
// loudest 16-bit signal gives about 226, so the upper clamp is not reached.
uint8_t JoinLevelOf(const int16_t* samples, size_t count) {
    if (count == 0) return 0;
    double sum = 0;
    for (size_t i = 0; i < count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    const double rms = std::sqrt(sum / static_cast<double>(count));
    // Below 1 the logarithm would be negative, or infinite for silence.
    if (rms < 1) return 0;
    return static_cast<uint8_t>(std::clamp<long>(std::lround(2.5 * 20.0 * std::log10(rms)), 0, 255));
}

uint8_t PitchLevelOf(double hz) {
    // Written this way, the test also sends NaN to 0.
    if (!(hz > 0)) return 0;
    // 0 is kept for "no pitch", so a positive pitch gives at least 1, and 300 Hz is stored as 255.
    return static_cast<uint8_t>(std::clamp<long>(std::lround(hz), 1, 255));
}

// files is left alone until the last steps, so an early failure does not change it. stats is added
// to rather than reset, so pass a fresh one.
bool BuildDemoVoice(const std::vector<std::string>& lines, const DemoVoiceOptions& o, qxdata::VoiceFiles& files,
                    DemoVoiceStats& stats, std::string* error) {
    // The file index is stored in one byte of each unit, which this range fits.
    if (o.dataFiles < 1 || o.dataFiles > 200) return Fail(error, "the data-file count must be 1 to 200");
    // 8192 codes need 13 bits, which leaves bits 14 and 15 free for the spectral class.
    if (o.maxSpectralCodes < 1 || o.maxSpectralCodes > 8192) return Fail(error, "the spectral code count must be 1 to 8192");
    qxdata::VoiceFiles common;
    std::map<std::string, std::string> sources;
    if (!CommonFiles(o.lexiconDir, common, sources, error)) return false;

    // The sentences are read with the common data and the synthetic test voice, which
    // is only there because a load needs a speaker.
    const std::string scratch = o.workDir + "/reading-data";
    {
        // A copy is used so that the synthetic speaker's files do not get into common, which
        // becomes the result.
        qxdata::VoiceFiles reading = common;
        qxdata::SyntheticVoice synthetic;
        if (!qxdata::BuildSyntheticVoice(qxdata::SyntheticVoiceOptions{}, synthetic, error)) return false;
        for (auto& [name, bytes] : synthetic.files) reading[name] = bytes;
        if (!qxdata::WriteDataContainer(scratch, reading, error)) return false;
    }
    // Declared before the reader, so it is destroyed after it and the engine stays loaded for as
    // long as the reader exists.
    LoadedData loaded;
    // The result is held back so that the scratch folder is removed whether or not the load
    // worked. Nothing after this point may rely on that folder.
    const bool ok = loaded.Load(scratch, error);
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    if (!ok) return false;

    qxdata::OpusUnitEncoder encoder;
    if (!encoder.ok()) return Fail(error, "no Opus encoder");
    SentenceReader reader;
    std::vector<MeasuredSentence> measuredSentences;
    std::vector<PendingUnit> pending;
    size_t usedSentence = 0;

    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        // Skipped lines still advance n, so the reported numbers match the positions in lines.
        if (line.empty() || line[0] == '#') continue;
        ++stats.lines;
        std::vector<std::vector<TppToken>> parts;
        std::string why;
        if (!reader.Split(line, parts, &why)) {
            stats.refused.push_back(SentenceName(n + 1, 0, 1) + ": " + why);
            continue;
        }
        for (size_t part = 0; part < parts.size(); ++part) {
            ++stats.sentences;
            const std::string name = SentenceName(n + 1, part, parts.size());
            auto refuse = [&](const std::string& why) { stats.refused.push_back(name + " (\"" + line + "\"): " + why); };
            MeasuredSentence m;
            PhoneSentence phoneSentence;
            // Phrases from the text's punctuation alone, as the break tree is trained.
            if (!reader.Analyse(parts[part], name, nullptr, m, phoneSentence, &why)) {
                refuse(why);
                continue;
            }
            // Taken after Analyse, so that it describes this part and not the one before.
            const SentenceRecord& s = reader.sentence();
            PhoneRecording rec;
            if (!RecordPhoneSentence(phoneSentence, o.recorder, rec, &why)) {
                refuse(why);
                continue;
            }
            size_t phoneTotal = 0;
            for (int i = 0; i < s.wordCount; ++i) phoneTotal += s.words[i].phoneCount;
            // Phones are paired with the sentence by position alone, so one extra or missing label
            // would shift every phone after it.
            if (rec.phones.size() != phoneTotal) {
                refuse("the recording labels " + std::to_string(rec.phones.size()) + " phones, the sentence has " +
                       std::to_string(phoneTotal));
                continue;
            }
            std::vector<PitchFrame> track;
            PitchMarks marks;
            if (!TrackPitch(rec.samples.data(), rec.samples.size(), o.pitch, track, &why) ||
                !PlacePitchMarks(rec.samples.data(), rec.samples.size(), track, o.pitch, marks, &why)) {
                refuse(why);
                continue;
            }
            // Units are gathered per sentence first, so a phone that fails halfway leaves nothing
            // of its sentence in pending. The measurements in m are dropped with it.
            std::vector<PendingUnit> units;
            bool usable = true;
            // k runs on across words, because the recording has one flat list of phones.
            size_t k = 0;
            for (int i = 0; usable && i < s.wordCount; ++i) {
                MeasuredWord& mw = m.words[static_cast<size_t>(i)];
                for (int p = 0; usable && p < s.words[i].phoneCount; ++p, ++k) {
                    const RecordedPhone& rp = rec.phones[k];
                    PendingUnit u;
                    if (!CutUnit(marks, rp.start, (rp.start + rp.end) / 2, rp.end, u.cut, &why)) {
                        refuse("phone " + std::to_string(k + 1) + " (" + PhoneName(rp.code) + " of word " +
                               std::to_string(i + 1) + "): " + why);
                        usable = false;
                        break;
                    }
                    const qxdata::UnitSpeech speech = UnitSpeechOf(rec.samples.data(), u.cut);
                    if (!qxdata::SetUnitSpeech(u.unit, speech, encoder, &why) ||
                        !UnitEdgeCepstra(rec.samples.data(), rec.samples.size(), u.cut, o.cepstrum, u.edges, &why)) {
                        refuse("phone " + std::to_string(k + 1) + " (" + PhoneName(rp.code) + "): " + why);
                        usable = false;
                        break;
                    }
                    std::copy(s.words[i].contexts[p], s.words[i].contexts[p] + kPhoneContextBytes,
                              u.unit.phoneContext.begin());
                    // Cleared here; the loop after the words sets its top bit where the next unit
                    // follows directly.
                    u.unit.phoneContext[6] = 0;
                    const int length = u.cut.end - u.cut.start;
                    // One step is 50 samples, rounded to the nearest: 1234 samples give 24 with 34
                    // left over, so 25. Long units stop at 255.
                    u.unit.durationLevel =
                        static_cast<uint8_t>(std::min(255, length / 50 + (length % 50 > 24 ? 1 : 0)));
                    const bool voiced = PhoneProperties(rp.code).voiced != 0;
                    // Finds the centre of the middle period: with a start of 1000, periods 100,
                    // 110 and 120 and middle period 1, it is 1000 + 100 + 55 = 1155.
                    int middleAt = u.cut.start;
                    for (int q = 0; q < u.cut.middlePeriod; ++q) middleAt += u.cut.periods[static_cast<size_t>(q)];
                    middleAt += u.cut.periods[static_cast<size_t>(u.cut.middlePeriod)] / 2;
                    // The outer points lie an eighth of the unit inside its edges: for 1000 to
                    // 1800 they are 1100 and 1700.
                    const int points[3] = {u.cut.start + length / 8, middleAt, u.cut.end - length / 8};
                    MeasuredPhone measured;
                    measured.samples = length;
                    for (int e = 0; e < 3; ++e) {
                        const uint8_t level = voiced ? PitchLevelOf(PitchAt(track, points[e])) : 0;
                        u.unit.pitchLevel[e] = level;
                        // The prosody training gets the same rounded level that the unit stores.
                        measured.pitch[e] = level;
                    }
                    const int16_t* at = rec.samples.data();
                    // At most a third of the unit, so that the first and last windows of a short
                    // phone stay apart: 300 samples give 100, while 900 give the full 220.
                    const int window = std::min(kEdgeWindow, std::max(1, length / 3));
                    u.unit.joinLevel[0] = JoinLevelOf(at + u.cut.start, static_cast<size_t>(window));
                    u.unit.joinLevel[1] = JoinLevelOf(
                        at + std::max(u.cut.start, middleAt - window / 2), static_cast<size_t>(window));
                    u.unit.joinLevel[2] = JoinLevelOf(at + u.cut.end - window, static_cast<size_t>(window));
                    mw.measured.push_back(measured);
                    units.push_back(std::move(u));
                }
            }
            // Goes on to the next part; the reason has already been noted.
            if (!usable) continue;
            // A unit is followed by the next one of the recording when no pause parts them.
            for (size_t u = 0; u + 1 < units.size(); ++u)
                if (units[u].cut.end == units[u + 1].cut.start) units[u].unit.phoneContext[6] |= 0x80;
            for (PendingUnit& u : units) {
                // Whole sentences are dealt out in turn, so units that follow each other share a
                // data file. With 4 files, the sixth used sentence (index 5) goes to file 1.
                u.unit.dataFile = static_cast<uint8_t>(usedSentence % static_cast<size_t>(o.dataFiles));
                pending.push_back(std::move(u));
            }
            // Counts used sentences only, so refused ones leave no gaps in the turn.
            ++usedSentence;
            stats.samples += static_cast<int64_t>(rec.samples.size());
            measuredSentences.push_back(std::move(m));
        }
    }
    stats.used = usedSentence;
    if (pending.empty()) return Fail(error, "no sentence could be used");

    // Spectral codes: a codebook of as many codes as the edges allow, up to the limit.
    std::vector<std::vector<double>> cepstra;
    for (const PendingUnit& u : pending)
        for (const auto& c : u.edges.at) cepstra.push_back(c);
    // The size is the largest power of two within both bounds: a limit of 8192 with 3000 edge
    // vectors gives 2048.
    int size = 1;
    while (size * 2 <= o.maxSpectralCodes && static_cast<size_t>(size * 2) <= cepstra.size()) size *= 2;
    SpectralCodebook codebook;
    if (!TrainSpectralCodebook(cepstra, size, codebook, error)) return false;
    stats.spectralCodes = size;

    qxdata::VoiceRecording voice;
    // This is the number of codes, which is the size the distance table is built for, and not the
    // length of a cepstrum.
    voice.cepstralOrder = size;
    voice.cepstralValues = CentroidDistanceTable(codebook, kDefaultDistancePerDb);
    qxdata::RecordedDatabase db;
    db.name = o.databaseName;
    // The position in this list is what a unit's dataFile refers to, so the order must stay 0, 1,
    // 2 and so on.
    for (int f = 0; f < o.dataFiles; ++f) db.dataFiles.push_back(o.databaseName + "_" + std::to_string(f));
    std::set<int> phones;
    std::set<ContextItem> items;
    for (PendingUnit& u : pending) {
        // Byte 2 of the context is the unit's own phone.
        const int phone = u.unit.phoneContext[2];
        const int cls = SpectralClassOf(phone);
        // The class goes into bits 14 and 15: code 5 of class 1 is 0x4005, and of class 2 it is
        // 0x8005, which is negative as an int16_t.
        for (int e = 0; e < 3; ++e)
            u.unit.spectralCode[e] = static_cast<int16_t>(SpectralCodeOf(codebook, u.edges.at[e]) | (cls << 14));
        phones.insert(phone);
        for (ContextItem item : ContextItemsOf(u.unit.phoneContext.data())) items.insert(item);
        // The unit is moved away here, so its context has to be read before this line.
        db.units.push_back(std::move(u.unit));
    }
    stats.units = db.units.size();
    stats.phonesCovered = static_cast<int>(phones.size());
    // Phone codes run from 1, and those without a single unit are listed.
    for (int c = 1; c <= kPhoneCount; ++c)
        if (!phones.count(c)) stats.phonesMissing.push_back(c);
    stats.contextItems = items.size();
    voice.databases.push_back(std::move(db));

    // Prosody trees from the measurements.
    const ProsodyTrainingOptions training = DefaultProsodyTrainingOptions();
    ProsodyTables tables;
    ProsodyTrainingStats trainingStats;
    BuildProsodyTables(measuredSentences, training, tables, trainingStats);
    // A sentence refused by the training does not stop the build; its units are already in the
    // database and stay there.
    stats.prosodyRefused = trainingStats.refused.size();
    for (const std::string& r : trainingStats.refused) stats.refused.push_back("prosody training: " + r);
    ProsodyTrees trees;
    if (!LearnProsodyTrees(tables, training, trees, error)) return false;

    const std::string base = qxdata::SpeakerBaseOf(o.speakerDir);
    // From here on later steps win: the database is added to the common files, the learned trees
    // replace files of the same name, and the build date comes last.
    files = std::move(common);
    if (!qxdata::BuildVoiceDatabase(voice, base, files, error)) return false;
    for (auto& [name, bytes] : ProsodyTreeFiles(trees, base)) {
        // 12 is the length of "data-common/". Only common files are listed in sources, so trees
        // stored under the speaker's base are not noted there.
        if (name.compare(0, 12, "data-common/") == 0) sources[name] = kLearnedHere;
        files[name] = std::move(bytes);
    }
    files[kBuildDateName] = BuildDateText(o, stats);
    sources[kBuildDateName] = kWrittenHere;
    // The map is sorted by name, and so is the list made from it.
    stats.commonSources.assign(sources.begin(), sources.end());
    return true;
}

}  // namespace qxvoice
