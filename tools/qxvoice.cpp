// qxvoice: builds the data of a voice for the engine from Debian's speech and
// language tools.
//
//   qxvoice lexicon OUTDIR [options]
//       the main lexicon, its "_tpp" name dictionary and the word list "wab.txt2"
//       under OUTDIR/data-common/dict-xlu/, from a word list and morphological
//       analysers (see `qxvoice help`).
//   qxvoice corpus [options]
//       the recording script: the sentences of a text pool that cover the phone
//       contexts, with the coverage reached.
//   qxvoice english-trees OUTFILE [options]
//       the English letter-to-sound trees "atmt.eng.tree3", learned from an English
//       word list transcribed by eSpeak NG's English voice.
//   qxvoice build OUTDIR [options]
//       the complete data set (common data and speaker 0) recorded from sentences,
//       as OUTDIR/tts_single_db.qxdb2.
//   qxvoice evaluate DATADIR [options]
//       a built voice on held-out text: how unit selection served its phones and
//       the mel-cepstral distortion against the recording tool.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "voice/corpus.h"
#include "voice/corpus_text.h"
#include "voice/cp1252.h"
#include "voice/english_lts_builder.h"
#include "voice/demo_voice.h"
#include "voice/lexicon_builder.h"
#include "voice/voice_evaluation.h"
#include "writer/file_util.h"
#include "writer/container_writer.h"
#include "writer/test_voice_data.h"

namespace {

// Fail returns 1 when the work itself went wrong, and Usage returns 2 for a wrong command line, so
// a calling script can tell them apart.
constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

const char kUsage[] =
    "usage:\n"
    "  qxvoice lexicon OUTDIR [--words FILE] [--analyser FILE]... [--lt-proc PROGRAM]\n"
    "                         [--text FILE]... [--no-corrections]\n"
    "      write the main lexicon, the \"_tpp\" name dictionary and \"wab.txt2\" under\n"
    "      OUTDIR/data-common/dict-xlu/ from the UTF-8 word list FILE (one form a line;\n"
    "      default /usr/share/dict/brazilian) analysed by each compiled analyser FILE\n"
    "      with PROGRAM (default lt-proc; analysers default to Apertium's\n"
    "      pt-es.automorf.bin and pt-gl.automorf.bin); prints what was kept and, for\n"
    "      every --text, the share of its word tokens that the lexicon holds\n"
    "  qxvoice corpus [--sentences FILE]... [--fortunes FILE]... [--no-fortunes]\n"
    "                 [--lexicon DIR | --data DIR] [--spelling-checked] [--min-count N]\n"
    "                 [--depth N] [--phone-ms MS] [--max-minutes M] [--out FILE]\n"
    "      clean the sentences of every sentence file (one a line; default the\n"
    "      project's own) and fortune file (default Debian's fortunes-br, none with\n"
    "      --no-fortunes) and analyse\n"
    "      them with the engine: on the data set under DIR (--data), or on the test\n"
    "      data set with the dictionaries that `qxvoice lexicon DIR` wrote (--lexicon)\n"
    "      or with its pronunciation test lexicon; --spelling-checked leaves out the\n"
    "      fortunes' sentences with a word that the lexicon knows only with an accent,\n"
    "      or with more than half of their words unknown to it.\n"
    "      Then pick sentences until every context item seen at least N times\n"
    "      (default 3) is covered depth times (default 2), or until M minutes of\n"
    "      speech at MS ms a phone (default 80); print the coverage and the chosen\n"
    "      sentences, and write these to FILE (UTF-8, one a line)\n"
    "  qxvoice english-trees OUTFILE [--words FILE] [--voice NAME] [--held-out N] [--limit N]\n"
    "                                [--min-leaf N] [--max-depth N] [--alignments FILE]\n"
    "      write the English letter-to-sound trees (the dictionary folder's\n"
    "      \"atmt.eng.tree3\") learned from the words of FILE (one a line; default\n"
    "      /usr/share/dict/american-english; items of ASCII letters only) transcribed by\n"
    "      eSpeak NG's voice NAME (default en-us); every N-th usable word is held out of\n"
    "      the learning (default 10, 0 for none) and the accuracy on both sets printed;\n"
    "      --limit keeps the N most regular training words (default all); the trees'\n"
    "      leaves hold at least --min-leaf words' letters (default 1) at a depth of at\n"
    "      most --max-depth (default 40); --alignments writes every word kept with its\n"
    "      transcription, its letters' aligned readings and what the trees read\n"
    "  qxvoice build OUTDIR [--sentences FILE] [--small] [--lexicon DIR] [--build-date TEXT]\n"
    "      read every sentence of FILE (UTF-8, one a line; default the project's own)\n"
    "      with the engine, record its phones, cut them into units and learn the\n"
    "      prosody trees; write the common data and speaker 0 as\n"
    "      OUTDIR/tts_single_db.qxdb2. The common data files under DIR/data-common/\n"
    "      (those `qxvoice lexicon DIR` writes, and the English trees when\n"
    "      `qxvoice english-trees` wrote DIR/data-common/dict-xlu/atmt.eng.tree3)\n"
    "      replace the data writer's test files; TEXT starts \"db_build.date\";\n"
    "      --small takes the first 8 sentences only. Prints the sentences left out\n"
    "      and why, where each common data file came from, the coverage and the\n"
    "      minutes\n"
    "  qxvoice evaluate DATADIR [--text FILE] [--exclude FILE]... [--lines]\n"
    "      speak every line of FILE (UTF-8, one sentence or more a line; default the\n"
    "      project's held-out text) with the data set in DATADIR and, as reference,\n"
    "      have eSpeak NG speak the phones the engine reads in it; print the share of\n"
    "      the phones unit selection served with whole-phone units, with half-phone\n"
    "      back-off and not at all (removed), and the mel-cepstral distortion (dB)\n"
    "      between the two after time alignment. Lines of any --exclude FILE (the\n"
    "      sentences the voice was built from) are not evaluated; --lines prints the\n"
    "      figures of every line\n";

// A null problem prints the usage text alone, as main wants when no command is given. Everything
// goes to stderr, which keeps stdout for results, and the exit code is returned so that a caller
// can report and leave in one statement.
int Usage(const char* problem) {
    if (problem) std::fprintf(stderr, "qxvoice: %s\n", problem);
    std::fputs(kUsage, stderr);
    return kExitUsage;
}

// Takes the message that a library call left in its error string. Callers return the result
// directly, and local objects such as a ScratchDir are still cleaned up on the way out, which a
// call to exit() would skip.
int Fail(const std::string& message) {
    std::fprintf(stderr, "qxvoice: %s\n", message.c_str());
    return kExitError;
}

// An empty whole gives 0.0 instead of a division by zero. Corpus has its own version that gives
// 100 in that case, so the two are not interchangeable.
double Percent(size_t part, size_t whole) { return whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0; }

// Reads the options, builds the lexicon in memory, writes it under OUTDIR and then prints the
// statistics. argv starts after the command word, so argv[0] is OUTDIR and the options begin at
// index 1.
int Lexicon(int argc, char** argv) {
    if (argc < 1) return Usage("lexicon needs OUTDIR");
    const std::string outDir = argv[0];
    std::string wordsPath = "/usr/share/dict/brazilian";
    std::string program = "lt-proc";
    std::vector<std::string> analysers;
    std::vector<std::string> texts;
    bool corrections = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but comes last fails its test below and falls through to
        // the usage error, so argv is not read past its end.
        const bool hasValue = i + 1 < argc;
        if (a == "--words" && hasValue) wordsPath = argv[++i];
        else if (a == "--analyser" && hasValue) analysers.push_back(argv[++i]);
        else if (a == "--lt-proc" && hasValue) program = argv[++i];
        else if (a == "--text" && hasValue) texts.push_back(argv[++i]);
        else if (a == "--no-corrections") corrections = false;
        else return Usage(("unknown or incomplete option " + a).c_str());
    }
    // The defaults come in only when no --analyser was given. Naming a single analyser therefore
    // replaces both of them; to add one to the defaults, all three must be named.
    if (analysers.empty())
        analysers = {"/usr/share/apertium/apertium-es-pt/pt-es.automorf.bin",
                     "/usr/share/apertium/apertium-pt-gl/pt-gl.automorf.bin"};

    // The steady clock does not jump when the system time is set, so the differences printed at
    // the end are true durations.
    const auto start = std::chrono::steady_clock::now();
    qxvoice::LexiconInputs inputs;
    std::string error;
    if (!qxdata::ReadTextLines(wordsPath, inputs.forms, &error)) return Fail(error);
    for (const std::string& a : analysers) {
        const size_t slash = a.find_last_of('/');
        // The file name after the last slash serves as the short name in the report:
        // "/usr/share/apertium/apertium-pt-gl/pt-gl.automorf.bin" becomes "pt-gl.automorf.bin". A
        // path without a slash is kept whole.
        inputs.analysers.push_back({program, a, slash == std::string::npos ? a : a.substr(slash + 1)});
    }
    // The work folder lies inside OUTDIR, unlike the scratch folders of Corpus and Evaluate, which
    // go under the system's temporary folder and are removed at the end.
    inputs.workDir = outDir + "/lexicon-work";
    inputs.withCorrections = corrections;
    qxvoice::DemoLexicon lexicon;
    qxvoice::LexiconStats stats;
    if (!qxvoice::BuildDemoLexicon(inputs, lexicon, stats, &error)) return Fail(error);
    const auto analysed = std::chrono::steady_clock::now();
    // Nothing of the lexicon is written by this step until the build has succeeded. The lexicon
    // object stays in use afterwards, for measuring the --text files.
    if (!qxvoice::WriteDemoLexicon(lexicon, outDir, &error)) return Fail(error);
    const auto written = std::chrono::steady_clock::now();
    // The order is earlier, later. Swapping the arguments would give negative times.
    const auto seconds = [](auto a, auto b) { return std::chrono::duration<double>(b - a).count(); };

    std::printf("word list %s: %zu forms, %zu unusable, %zu above %zu bytes, %zu analysed\n", wordsPath.c_str(),
                stats.listForms, stats.unusable, stats.tooLong, qxvoice::kLexiconFormMaxBytes, stats.analysed);
    // knownBy is read with the index of inputs.analysers, so the two must keep the same order. The
    // shares are of the analysed forms, not of all forms in the list.
    for (size_t t = 0; t < inputs.analysers.size(); ++t)
        std::printf("  known to %s: %zu (%.1f%%)\n", inputs.analysers[t].name.c_str(), stats.knownBy[t],
                    Percent(stats.knownBy[t], stats.analysed));
    std::printf("  known to either: %zu (%.1f%%); one-letter forms left to the ending table: %zu\n", stats.knownByAny,
                Percent(stats.knownByAny, stats.analysed), stats.oneLetter);
    std::printf("main lexicon: %zu keys with %zu analyses (%zu lost a feature no morph tag carries, %zu lemmas left\n"
                "  out, %zu analyses beyond an entry's room, %zu readings of an unmapped part of speech)\n",
                stats.keys, stats.readings, stats.readingsWithLoss, stats.lemmasLeftOut, stats.readingsCut,
                stats.unmapped);
    std::printf("  %zu hand-checked pronunciations (%zu for words the analysers do not know)\n", stats.pronunciations,
                stats.pronunciationOnly);
    // Tags the analysers gave that the tag table does not hold, with their number of readings.
    // This is where to look when a new analyser brings in tags of its own.
    for (const auto& [tag, count] : stats.unknownTags)
        std::printf("  tag not in the table: %s (%zu readings)\n", tag.c_str(), count);
    std::printf("name dictionary: %zu names; word list: %zu words\n", stats.names, stats.wordListRows);
    std::printf("time: %.2f s analysing and assembling, %.2f s writing\n", seconds(start, analysed),
                seconds(analysed, written));
    // The lexicon is already on disk here, so a text that cannot be read ends the command with
    // code 1 but leaves the written files in place.
    for (const std::string& t : texts) {
        std::vector<uint8_t> bytes;
        if (!qxdata::ReadWholeFile(t, bytes, &error)) return Fail(error);
        // The share is measured against the lexicon in memory, not by reading the written files
        // back. One-letter tokens are reported apart, because the ending table reads them and not
        // the lexicon.
        const qxvoice::TextCoverage c = qxvoice::MeasureCoverage(lexicon, std::string(bytes.begin(), bytes.end()));
        std::printf("text %s: %zu word tokens, %zu (%.1f%%) in the lexicon; %zu one-letter tokens (%.1f%%) read by\n"
                    "  the ending table\n",
                    t.c_str(), c.tokens, c.known, Percent(c.known, c.tokens), c.oneLetter,
                    Percent(c.oneLetter, c.tokens));
    }
    return 0;
}

// QX_SOURCE_DIR has to be a string literal, since the compiler joins it with the path. The default
// is thus fixed at build time and points into the source tree the program was built from.
const char kDefaultSentences[] = QX_SOURCE_DIR "/tools/voice/demo_sentences.txt";
const char kDefaultFortunes[] = "/usr/share/games/fortunes/brasil";

// Accepts text that strtod reads to its last character and that is not negative: "2.5" passes,
// while "80ms", "-1" and an empty text fail. NaN fails as well, as it compares false with 0. out
// is overwritten even on failure, so callers use it only after a true result.
bool ParseNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == 0 && out >= 0;
}

// A folder under the system's temporary folder, removed when the object goes.
class ScratchDir {
public:
    ScratchDir() {
        // mkdtemp needs the six X at the end and replaces them in place, which is why the pattern
        // is a string of its own that can be written to.
        std::string pattern = (std::filesystem::temp_directory_path() / "qxvoice-work-XXXXXX").string();
        // path_ stays empty when the folder could not be made. Callers must test for that before
        // they build paths from it.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    // The overload with an error code is used because an exception thrown out of a destructor
    // would end the program. A folder that cannot be removed is left behind without a message.
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Makes a printable name for any code. Phones are tested first, then 0 for no phone, then the
// markers, shown as their own character in quotes. What is left appears as a number, such as
// "#300", so an unexpected code is still visible in the report.
std::string PhoneLabel(int code) {
    if (IsPhone(code)) return PhoneName(code);
    if (code == 0) return "(none)";
    if (code >= kMarkerF && code <= kMarkerL) return std::string("'") + static_cast<char>(code) + "'";
    return "#" + std::to_string(code);
}

// A neighbour class as the name of the phone that carries it, or the boundary class.
std::string ClassLabel(int cls) { return cls == kMarkerF ? "edge" : PhoneLabel(cls); }

// Gathers a pool of sentences, has the engine analyse them all, then picks the ones that cover the
// frequent phone contexts. Pool, analysis and selection refer to each other by index, so the order
// of the pool must not change once it is filled.
int Corpus(int argc, char** argv) {
    std::vector<std::string> sentenceFiles;
    std::vector<std::string> fortuneFiles;
    bool fortunes = true;
    bool spellingChecked = false;
    std::string lexiconDir;
    std::string dataDir;
    std::string outPath;
    qxvoice::CoverageOptions options;
    double phoneMs = 80;
    // Zero means no time limit: options.maxPhones then keeps its default.
    double maxMinutes = 0;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        double number = 0;
        if (a == "--sentences" && hasValue) sentenceFiles.push_back(argv[++i]);
        else if (a == "--fortunes" && hasValue) fortuneFiles.push_back(argv[++i]);
        else if (a == "--no-fortunes") fortunes = false;
        else if (a == "--spelling-checked") spellingChecked = true;
        else if (a == "--lexicon" && hasValue) lexiconDir = argv[++i];
        else if (a == "--data" && hasValue) dataDir = argv[++i];
        else if (a == "--out" && hasValue) outPath = argv[++i];
        else if (a == "--min-count" && hasValue && ParseNumber(argv[i + 1], number) && number >= 1) {
            // The condition reads argv[i + 1] without moving i, and the value is skipped here once
            // it was accepted. A refused value such as "--min-count 0" thus reaches the usage
            // error. The cast drops fractions, so 2.7 counts as 2, and as the number is at least 1
            // the result is too.
            options.minPoolCount = static_cast<int>(number);
            ++i;
        } else if (a == "--depth" && hasValue && ParseNumber(argv[i + 1], number) && number >= 1) {
            options.depth = static_cast<int>(number);
            ++i;
        } else if (a == "--phone-ms" && hasValue && ParseNumber(argv[i + 1], number) && number > 0) {
            // Zero is refused here, though ParseNumber accepts it, because the time limit is
            // divided by this value.
            phoneMs = number;
            ++i;
        } else if (a == "--max-minutes" && hasValue && ParseNumber(argv[i + 1], number)) {
            maxMinutes = number;
            ++i;
        } else {
            return Usage(("unknown or incomplete option " + a).c_str());
        }
    }
    // Both name the data the engine analyses with, and an accepted --data would leave --lexicon
    // without effect.
    if (!lexiconDir.empty() && !dataDir.empty()) return Usage("--lexicon and --data exclude each other");
    if (sentenceFiles.empty()) sentenceFiles.push_back(kDefaultSentences);
    // --no-fortunes drops only the default file. Files named with --fortunes are read even when
    // both options are given.
    if (fortunes && fortuneFiles.empty()) fortuneFiles.push_back(kDefaultFortunes);
    // Turns the limit into phones, the unit the selection counts in: 10 minutes at 80 ms a phone
    // are 10 * 60000 / 80 = 7500 phones.
    if (maxMinutes > 0) options.maxPhones = static_cast<int64_t>(maxMinutes * 60000.0 / phoneMs);

    // The pool, in file order.
    std::vector<std::string> pool;
    // Shared by all files, so a sentence is kept once for the whole pool and not once a file. The
    // first file that has it wins.
    std::set<std::string> seen;
    std::string error;
    // Adds one file to the pool and prints its line of the report. The flag picks the way the text
    // is split, as a fortune file is not laid out one sentence a line. On failure error is set and
    // the caller ends the command.
    const auto addFile = [&](const std::string& path, bool fortuneFile) {
        std::vector<uint8_t> bytes;
        if (!qxdata::ReadWholeFile(path, bytes, &error)) return false;
        const std::string text(bytes.begin(), bytes.end());
        qxvoice::PoolStats stats;
        // The difference in pool size tells how many sentences of this file were kept, as the pool
        // still holds those of earlier files.
        const size_t before = pool.size();
        qxvoice::AddToPool(fortuneFile ? qxvoice::FortuneSentences(text) : qxvoice::SentenceFileLines(text), pool,
                           seen, stats);
        std::printf("%s: %zu candidate sentences, %zu kept, %zu repeated", path.c_str(), stats.candidates,
                    pool.size() - before, stats.duplicates);
        for (const auto& [verdict, count] : stats.refused)
            std::printf(", %zu %s", count, qxvoice::VerdictName(verdict));
        std::printf("\n");
        return true;
    };
    for (const std::string& f : sentenceFiles)
        if (!addFile(f, false)) return Fail(error);
    // The sentence files must be added before the fortunes: from here on, an index below
    // ownSentences means a sentence file and any other a fortune. Files given with --sentences
    // count as the project's own in the same way.
    const size_t ownSentences = pool.size();
    for (const std::string& f : fortuneFiles)
        if (!addFile(f, true)) return Fail(error);

    const auto start = std::chrono::steady_clock::now();
    // Declared before the analyser, so it is destroyed after it, and the data set stays on disk
    // for as long as the analyser exists.
    ScratchDir scratch;
    if (dataDir.empty()) {
        if (scratch.path().empty()) return Fail("cannot make a scratch folder");
        dataDir = scratch.path();
        // Without --data a data set is made in the scratch folder. An empty lexiconDir is passed
        // on as it is and stands for the pronunciation test lexicon.
        if (!qxvoice::WriteAnalysisDataSet(lexiconDir, dataDir, &error)) return Fail(error);
    }
    qxvoice::CorpusAnalyser analyser;
    if (!analyser.Load(dataDir, &error)) return Fail(error);
    // analysed[i] belongs to pool[i]. The results are kept because the selection below needs all
    // sentences at once.
    std::vector<qxvoice::AnalysedSentence> analysed(pool.size());
    int64_t poolPhones = 0;
    int64_t poolWords = 0;
    int64_t englishWords = 0;
    // Phone codes start at 1, so the extra place lets a code be used as the index directly; place
    // 0 stays unused.
    std::vector<int64_t> phoneCount(kPhoneCount + 1, 0);
    std::vector<int64_t> ownPhoneCount(kPhoneCount + 1, 0);
    for (size_t i = 0; i < pool.size(); ++i) {
        if (!analyser.Analyse(pool[i], analysed[i], &error)) return Fail(error);
        poolPhones += static_cast<int64_t>(analysed[i].phones.size());
        poolWords += analysed[i].words;
        englishWords += analysed[i].englishWords;
        for (const qxvoice::AnalysedPhone& p : analysed[i].phones) {
            const int code = p.context[2];
            // context[2] is the phone itself, among its neighbours. Codes outside 1 to kPhoneCount
            // have no place in the tables and are skipped, though they do count in poolPhones
            // above.
            if (code < 1 || code > kPhoneCount) continue;
            ++phoneCount[static_cast<size_t>(code)];
            // Counted apart to show which phones would be absent if the fortunes were not there.
            if (i < ownSentences) ++ownPhoneCount[static_cast<size_t>(code)];
        }
    }
    const auto done = std::chrono::steady_clock::now();
    std::printf("pool: %zu sentences (%zu of the project's own), %lld words (%lld read as English), %lld phones, "
                "%.1f minutes; analysed in %.2f s\n",
                pool.size(), ownSentences, static_cast<long long>(poolWords), static_cast<long long>(englishWords),
                static_cast<long long>(poolPhones), qxvoice::SpeechMinutes(poolPhones, phoneMs),
                std::chrono::duration<double>(done - start).count());
    std::string absent;
    std::string absentOwn;
    for (int code = 1; code <= kPhoneCount; ++code) {
        if (phoneCount[static_cast<size_t>(code)] == 0) absent += " " + PhoneLabel(code);
        if (ownPhoneCount[static_cast<size_t>(code)] == 0) absentOwn += " " + PhoneLabel(code);
    }
    std::printf("phones absent from the pool:%s\n", absent.empty() ? " none" : absent.c_str());
    std::printf("phones absent from the project's sentences:%s\n", absentOwn.empty() ? " none" : absentOwn.c_str());

    // With --spelling-checked, the fortunes' sentences written without their accents,
    // or in another language, stay out: their reading would not be Portuguese.
    std::vector<qxvoice::AnalysedSentence> usable;
    // Maps a place in usable back to the pool. If pool[5] is left out, usable[5] is pool[6] and
    // usableIndex[5] is 6. Both vectors must grow together, or the wrong sentences are printed at
    // the end.
    std::vector<size_t> usableIndex;
    std::map<std::string, size_t> unaccented;
    size_t withoutAccents = 0;
    size_t foreign = 0;
    for (size_t i = 0; i < analysed.size(); ++i) {
        const qxvoice::Spelling spelling = qxvoice::SpellingOf(analysed[i]);
        // Three conditions must hold before a sentence is left out: the option was given, it comes
        // from a fortune file, and its spelling is not plain. The project's own sentences stay in
        // whatever their spelling.
        if (spellingChecked && i >= ownSentences && spelling != qxvoice::Spelling::kPlain) {
            if (spelling == qxvoice::Spelling::kForeign) ++foreign;
            else ++withoutAccents;
            for (const std::string& w : analysed[i].unaccentedWords) ++unaccented[w];
            continue;
        }
        usable.push_back(analysed[i]);
        usableIndex.push_back(i);
    }
    if (spellingChecked) {
        std::vector<std::pair<size_t, std::string>> often;
        for (const auto& [w, n] : unaccented) often.emplace_back(n, w);
        // The map hands over the words in byte order and the stable sort keeps that order for
        // equal counts, so the list is the same on every run. With esta 3, nao 5 and sao 3 it
        // reads nao, esta, sao.
        std::stable_sort(often.begin(), often.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        std::string list;
        // At most ten words are shown. The analysis holds its text in Windows-1252, so it is
        // converted before it is printed.
        for (size_t k = 0; k < often.size() && k < 10; ++k) list += " " + qxvoice::Cp1252ToUtf8(often[k].second);
        std::printf("left out of the fortunes: %zu sentences written without their accents (most often:%s), %zu with\n"
                    "  more than half of their words unknown to the lexicon; %zu sentences remain\n",
                    withoutAccents, list.c_str(), foreign, usable.size());
    }

    // The selection sees only the usable sentences, and the indexes in r.chosen are places in
    // usable, not in the pool.
    const qxvoice::CoverageResult r = qxvoice::SelectCoverage(usable, options);
    // Nothing wanted counts as fully covered, hence 100 for an empty whole, where Percent gives 0.
    const auto percent = [](int64_t part, int64_t whole) {
        return whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 100.0;
    };
    // Counted after the spelling check, so items that occur only in left-out sentences are not in
    // this figure.
    const size_t items = qxvoice::PoolItemCounts(usable).size();
    std::printf("context items: %zu in the pool, %zu frequent (seen at least %d times), wanted %d times each\n",
                items, r.frequent.size(), options.minPoolCount, options.depth < 1 ? 1 : options.depth);
    std::printf("chosen: %zu sentences, %lld phones, about %.1f minutes of speech at %.0f ms a phone%s\n",
                r.chosen.size(), static_cast<long long>(r.phones), qxvoice::SpeechMinutes(r.phones, phoneMs),
                phoneMs, r.budgetReached ? " (ended by the time limit)" : "");
    // An item is covered once it was got at all, and full when all its wanted occurrences were.
    // With a depth of 2, an item got once counts in the first figure but not in the second.
    std::printf("coverage: %zu of %zu frequent items (%.1f%%), %zu with every wanted occurrence (%.1f%%), "
                "%lld of %lld occurrences (%.1f%%)\n",
                r.itemsCovered, r.frequent.size(), percent(static_cast<int64_t>(r.itemsCovered),
                                                           static_cast<int64_t>(r.frequent.size())),
                r.itemsFull, percent(static_cast<int64_t>(r.itemsFull), static_cast<int64_t>(r.frequent.size())),
                static_cast<long long>(r.occurrencesGot), static_cast<long long>(r.occurrencesWanted),
                percent(r.occurrencesGot, r.occurrencesWanted));
    // got runs parallel to frequent. The items listed are those without a single occurrence in the
    // chosen sentences, which can happen when the time limit ended the selection early.
    for (size_t k = 0; k < r.frequent.size(); ++k) {
        if (r.got[k] > 0) continue;
        const qxvoice::ContextItem item = r.frequent[k];
        std::printf("  not covered: %s with %s on the %s\n", PhoneLabel(qxvoice::ItemPhone(item)).c_str(),
                    ClassLabel(qxvoice::ItemClass(item)).c_str(), qxvoice::ItemSide(item) == 1 ? "left" : "right");
    }

    std::string chosenText;
    std::printf("chosen sentences:\n");
    for (size_t i : r.chosen) {
        // Two steps lead back to the text: from the chosen place to the pool index, and from there
        // to the sentence. The printed and the written text are the same UTF-8 string.
        const std::string utf8 = qxvoice::Cp1252ToUtf8(pool[usableIndex[i]]);
        std::printf("  %s\n", utf8.c_str());
        chosenText += utf8 + "\n";
    }
    // The file is written after the report, so a failure here still leaves the chosen sentences on
    // the screen.
    if (!outPath.empty() &&
        !qxdata::WriteWholeFile(outPath, std::vector<uint8_t>(chosenText.begin(), chosenText.end()), &error))
        return Fail(error);
    return 0;
}

// Accepts a whole decimal number from min to 100000000. "2.5" is refused, unlike in ParseNumber,
// because strtol stops at the point. A number too large for long comes back as the largest long;
// where that is above the limit, it is refused too. The limit also keeps the callers' casts to int
// in range.
bool ReadCount(const char* text, long min, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == 0 && value >= min && value <= 100000000;
}

// Phones are counted by their errors, so the share is turned round: 30 errors in 200 phones print
// as 85.0%. Without the test for zero phones, an empty set would show 100% right, since Percent
// gives 0 for it.
void PrintAccuracy(const char* name, const qxvoice::LtsAccuracy& a) {
    std::printf("  %s: %zu words, %.1f%% read exactly; %.1f%% of %zu letters as aligned; %.1f%% of %zu phones "
                "right (edit distance)\n",
                name, a.words, Percent(a.wordsRight, a.words), Percent(a.lettersRight, a.letters), a.letters,
                a.phones ? 100.0 - Percent(a.phoneErrors, a.phones) : 0.0, a.phones);
}

// Joins the phone names with blanks. A code without a name still leaves a mark, "." for kMarkerI
// and "?" for others, so the number of items in the text matches the number of codes.
std::string PhoneText(const std::vector<PhoneCode>& phones) {
    std::string text;
    for (PhoneCode p : phones) {
        if (!text.empty()) text += ' ';
        const char* name = PhoneName(p);
        text += name && *name ? name : p == kMarkerI ? "." : "?";
    }
    return text;
}

// One line per word: word, training or held out, the tool's transcription, the
// transcribed phones, each letter with its aligned phones, and the phones the trees
// read ("=" when they are the transcribed ones).
std::vector<uint8_t> AlignmentText(const std::vector<qxdata::TreeDesc>& trees,
                                   const std::vector<qxvoice::EnglishLtsWord>& words) {
    std::string text;
    // Working space for two different things below: the phones of a single letter, and then the
    // reading of the whole word. The transcription to compare with is w.phones.
    std::vector<PhoneCode> phones;
    for (const qxvoice::EnglishLtsWord& w : words) {
        text += w.word + '\t' + (w.heldOut ? "held-out" : "training") + '\t' + w.phonemes + '\t' + PhoneText(w.phones) + '\t';
        // Stops at the shorter of the two lists, so a word whose letters and outputs differ in
        // number is not read past its end. A letter that gives no phones is shown with a dash, as
        // in "e:-".
        for (size_t i = 0; i < w.letters.size() && i < w.outputs.size(); ++i) {
            qxdata::EnglishOutputPhones(w.outputs[i], phones);
            text += std::string(i ? " " : "") + w.letters[i] + ":" + (phones.empty() ? "-" : PhoneText(phones));
        }
        // The trees read the word afresh, also for training words, so a line without "=" shows
        // where they depart from the transcription. When no reading comes back, the phones are not
        // looked at.
        const bool read = qxvoice::ReadEnglishWord(trees, w.word, phones);
        text += '\t' + (read && phones == w.phones ? std::string("=") : read ? PhoneText(phones) : "(no reading)") + '\n';
    }
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Runs in a fixed order: read the word list, transcribe it, learn the trees, write them, then
// print. The transcription and the learning fill the same stats object, so the report must wait
// for both.
int EnglishTrees(int argc, char** argv) {
    if (argc < 1) return Usage("english-trees needs OUTFILE");
    const std::string outFile = argv[0];
    std::string wordsPath = "/usr/share/dict/american-english";
    std::string alignmentsPath;
    qxvoice::EnglishLtsOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        long n = 0;
        if (a == "--words" && hasValue) wordsPath = argv[++i];
        else if (a == "--voice" && hasValue) options.voice = argv[++i];
        else if (a == "--alignments" && hasValue) alignmentsPath = argv[++i];
        else if (a == "--held-out" && hasValue && ReadCount(argv[++i], 0, n)) options.heldOutEvery = static_cast<int>(n);
        else if (a == "--limit" && hasValue && ReadCount(argv[++i], 0, n)) options.limit = static_cast<size_t>(n);
        else if (a == "--min-leaf" && hasValue && ReadCount(argv[++i], 1, n)) options.tree.minLeaf = static_cast<int>(n);
        else if (a == "--max-depth" && hasValue && ReadCount(argv[++i], 1, n)) options.tree.maxDepth = static_cast<int>(n);
        else return Usage(("unknown, incomplete or out-of-range option " + a).c_str());
    }
    // Every N-th word is held out, so with 1 there would be no word left to learn from.
    if (options.heldOutEvery == 1) return Usage("--held-out 1 would hold out every word");

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> list;
    std::string error;
    if (!qxdata::ReadTextLines(wordsPath, list, &error)) return Fail(error);
    std::vector<qxvoice::EnglishLtsWord> words;
    qxvoice::EnglishLtsStats stats;
    // words receives the training and the held-out words together, told apart by their heldOut
    // mark.
    if (!qxvoice::TranscribeEnglishList(list, options, words, stats, &error)) return Fail(error);
    const auto transcribed = std::chrono::steady_clock::now();
    std::vector<qxdata::TreeDesc> trees;
    // Takes all words, as it also measures the accuracy on the held-out ones for the report below.
    qxvoice::LearnEnglishTrees(words, options, trees, stats);
    const auto learned = std::chrono::steady_clock::now();
    std::vector<uint8_t> file;
    // The trees are first laid out in memory and the file is written only if that succeeded, so
    // trees that cannot be encoded do not touch an existing OUTFILE.
    if (!qxdata::EnglishTreeSetFile(trees, file, &error) || !qxdata::WriteWholeFile(outFile, file, &error))
        return Fail(error);
    // The alignments come after the trees and need them, because their last column is what the
    // trees read. If this write fails, OUTFILE is already in place.
    if (!alignmentsPath.empty() &&
        !qxdata::WriteWholeFile(alignmentsPath, AlignmentText(trees, words), &error))
        return Fail(error);
    const auto seconds = [](auto a, auto b) { return std::chrono::duration<double>(b - a).count(); };

    std::printf("word list %s: %zu items, %zu not of ASCII letters, %zu repeated, %zu without a vowel letter,\n"
                "  %zu too long; %zu transcribed by eSpeak NG (%s)\n",
                wordsPath.c_str(), stats.listItems, stats.notLetters, stats.repeats, stats.noVowel,
                stats.tooManyLetters, stats.transcribed, options.voice.c_str());
    std::printf("refused: %zu read as more than one word, %zu as letter names, %zu with an unknown phoneme,\n"
                "  %zu too many phones, %zu empty, %zu not alignable; %zu beyond the limit\n",
                stats.pause, stats.letterNames, stats.unknownPhoneme, stats.tooManyPhones, stats.empty,
                stats.unaligned, stats.beyondLimit);
    // Words with such a phoneme are refused. The list shows which entries the phoneme table would
    // need to keep them.
    for (const auto& [name, count] : stats.unknownPhonemes)
        std::printf("  phoneme not in the table: %s (%zu words)\n", name.c_str(), count);
    int nodes = 0;
    for (int n : stats.treeNodes) nodes += n;
    std::printf("trees: %d nodes, deepest leaf at %d%s; %zu bytes written to %s\n", nodes, stats.deepest,
                stats.nodeLimitReached ? " (a tree reached the node limit)" : "", file.size(), outFile.c_str());
    PrintAccuracy("training", stats.training);
    // With --held-out 0 there are no such words, and the line is left out instead of showing a row
    // of zeros.
    if (stats.heldOutWords > 0) PrintAccuracy("held out", stats.heldOut);
    std::printf("time: %.2f s transcribing, %.2f s aligning, learning and measuring\n", seconds(start, transcribed),
                seconds(transcribed, learned));
    return 0;
}

const char kDefaultHeldOut[] = QX_SOURCE_DIR "/tools/voice/held_out_sentences.txt";

// The counterpart of Percent for signed counts, made into text so that it fits a %s: 45 of 60
// gives "75.0%", and an empty whole "0.0%".
std::string Share(int64_t part, int64_t whole) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
    return text;
}

// Serves both a single line and the total, set apart by the indent. The shares are of s.Phones(),
// while the halves from one unit are a part of the half-phone figure and must not be added to it.
// Failed phrases get a line of their own only when there are some.
void PrintServed(const char* indent, const qxvoice::ServedPhones& s) {
    const int64_t phones = s.Phones();
    std::printf("%sphones: %lld with a target in %lld phrases; whole-phone units %lld (%s), half-phone back-off %lld "
                "(%s, %lld of them with both halves from one unit), removed %lld (%s)\n",
                indent, static_cast<long long>(phones), static_cast<long long>(s.phrases),
                static_cast<long long>(s.whole), Share(s.whole, phones).c_str(), static_cast<long long>(s.half),
                Share(s.half, phones).c_str(), static_cast<long long>(s.halvesJoined),
                static_cast<long long>(s.removed), Share(s.removed, phones).c_str());
    if (s.failedPhrases > 0)
        std::printf("%sphrases whose search failed (not spoken): %lld, with %lld phones\n", indent,
                    static_cast<long long>(s.failedPhrases), static_cast<long long>(s.failedPhones));
}

// Compares the voice in DATADIR with the recording tool on a text. The files are read first, so a
// wrong path is reported before the long work starts; the evaluation then fills stats, from which
// all figures are printed.
int Evaluate(int argc, char** argv) {
    if (argc < 1) return Usage("evaluate needs DATADIR");
    const std::string dataDir = argv[0];
    std::string textPath = kDefaultHeldOut;
    std::vector<std::string> excludePaths;
    bool perLine = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--text" && hasValue) textPath = argv[++i];
        else if (a == "--exclude" && hasValue) excludePaths.push_back(argv[++i]);
        else if (a == "--lines") perLine = true;
        else return Usage(("unknown or incomplete option " + a).c_str());
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> lines, excluded;
    std::string error;
    if (!qxdata::ReadTextLines(textPath, lines, &error)) return Fail(error);
    for (const std::string& path : excludePaths) {
        std::vector<std::string> more;
        if (!qxdata::ReadTextLines(path, more, &error)) return Fail(error);
        // All exclude files go into one list, so it makes no difference which of them holds a
        // line.
        excluded.insert(excluded.end(), more.begin(), more.end());
    }
    ScratchDir scratch;
    // The evaluation needs a work folder on every run, so the check stands alone here. In Corpus
    // it matters only without --data.
    if (scratch.path().empty()) return Fail("cannot make a scratch folder");
    qxvoice::EvaluationOptions options;
    options.workDir = scratch.path();
    qxvoice::EvaluationStats stats;
    if (!qxvoice::EvaluateVoice(lines, excluded, dataDir, options, stats, &error)) return Fail(error);
    // Notes on single lines go to stderr, which leaves stdout with the figures alone.
    for (const std::string& e : stats.excluded) std::fprintf(stderr, "qxvoice: not evaluated, the builder saw %s\n", e.c_str());
    for (const std::string& r : stats.refused) std::fprintf(stderr, "qxvoice: no distortion for %s\n", r.c_str());
    // Taken before the report, so the time covers reading and evaluating but not printing.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("text %s: %zu lines, %zu evaluated, %zu seen by the builder\n", textPath.c_str(), stats.lines,
                stats.evaluated.size(), stats.excluded.size());
    if (perLine)
        for (const qxvoice::LineEvaluation& e : stats.evaluated) {
            // A line without a distortion still has its unit selection figures, so PrintServed is
            // called in both cases.
            if (e.measured)
                std::printf("%s: %.2f dB over %zu steps (%zu and %zu frames of speech): %s\n", e.name.c_str(),
                            e.distortion, e.pathLength, e.engineFrames, e.referenceFrames, e.text.c_str());
            else
                std::printf("%s: no distortion: %s\n", e.name.c_str(), e.text.c_str());
            PrintServed("  ", e.served);
        }
    PrintServed("", stats.served);
    // The two means weigh the lines differently. With one line of 300 steps at 6 dB and one of 100
    // steps at 8 dB, the mean along the alignment is 6.5 dB, while the mean of the lines is 7.0
    // dB.
    std::printf("mel-cepstral distortion: %.2f dB (mean along the alignment of %zu lines; %.2f dB the mean of the "
                "lines), %.1f s of engine speech against %.1f s of the recording tool\n",
                stats.distortion, stats.measured, stats.meanLineDistortion,
                static_cast<double>(stats.engineSamples) / qxvoice::kRecordingRate,
                static_cast<double>(stats.referenceSamples) / qxvoice::kRecordingRate);
    std::printf("time: %.1f s\n", seconds);
    return 0;
}

constexpr size_t kSmallSentences = 8;

// Reads the sentences, has the voice built in memory as a set of files, and packs these into one
// container in OUTDIR. Most of the time goes into BuildDemoVoice, so options and the sentence file
// are checked before it.
int Build(int argc, char** argv) {
    if (argc < 1) return Usage("build needs OUTDIR");
    const std::string outDir = argv[0];
    std::string sentencesPath = kDefaultSentences;
    bool small = false;
    qxvoice::DemoVoiceOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--sentences" && hasValue) sentencesPath = argv[++i];
        else if (a == "--small") small = true;
        else if (a == "--lexicon" && hasValue) options.lexiconDir = argv[++i];
        else if (a == "--build-date" && hasValue) options.buildDate = argv[++i];
        else return Usage(("unknown or incomplete option " + a).c_str());
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> lines;
    std::string error;
    if (!qxdata::ReadTextLines(sentencesPath, lines, &error)) return Fail(error);
    if (small) {
        std::vector<std::string> kept;
        for (const std::string& line : lines) {
            if (kept.size() == kSmallSentences) break;
            // Blank lines and lines that start with "#" do not use up one of the eight places: a
            // file with 3 comment lines and 20 sentences gives its first 8 sentences. A shorter
            // file gives all it has. Without --small the lines are passed on as read, comments
            // included.
            if (!line.empty() && line[0] != '#') kept.push_back(line);
        }
        lines = kept;
    }
    // The folder must exist before the build starts, because it also serves as the work folder.
    if (!qxdata::MakeDirectories(outDir, &error)) return Fail(error);
    options.workDir = outDir;
    qxdata::VoiceFiles files;
    qxvoice::DemoVoiceStats stats;
    if (!qxvoice::BuildDemoVoice(lines, options, files, stats, &error)) {
        // The refused sentences are listed before the error as well, since they may be the very
        // reason why the build failed.
        for (const std::string& r : stats.refused) std::fprintf(stderr, "qxvoice: left out %s\n", r.c_str());
        return Fail(error);
    }
    for (const std::string& r : stats.refused) std::fprintf(stderr, "qxvoice: left out %s\n", r.c_str());
    // This is the step that writes the container, so a failed build above leaves none from this
    // run in OUTDIR.
    if (!qxdata::WriteDataContainer(outDir, files, &error)) return Fail(error);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The number left out is worked out from sentences, not from lines: of 120 lines with 100
    // sentences and 97 recorded, 3 are left out.
    std::printf("sentences: %zu lines, %zu sentences, %zu recorded, %zu left out\n", stats.lines, stats.sentences,
                stats.used, stats.sentences - stats.used);
    std::printf("speech: %.1f minutes; %zu units (whole phones, each with its two halves)\n", stats.Minutes(),
                stats.units);
    std::printf("coverage: %d of %d phones", stats.phonesCovered, kPhoneCount);
    // The bracket is opened and closed inside this test, so full coverage prints no empty list.
    if (!stats.phonesMissing.empty()) {
        std::printf(" (none of");
        for (int c : stats.phonesMissing) std::printf(" %s", PhoneName(c));
        std::printf(")");
    }
    std::printf("; %zu context items; %d spectral codes\n", stats.contextItems, stats.spectralCodes);
    std::printf("common data:\n");
    // Tells for every common data file where it came from, which shows whether the files of
    // --lexicon were really taken up.
    for (const auto& [name, source] : stats.commonSources) std::printf("  %s: %s\n", name.c_str(), source.c_str());
    std::printf("container: %s/%s, %zu files; %.1f s\n", outDir.c_str(), qxdata::kDefaultContainerFileName,
                files.size(), seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Tested before argv[1] is read. Calling the program without a command counts as wrong usage
    // and returns 2, while the help command below returns 0.
    if (argc < 2) return Usage(nullptr);
    const std::string command = argv[1];
    // The program name and the command word are cut off, so each command finds its own first
    // argument at index 0. argc shrinks by the same two and may become 0, which is why the
    // commands with a required argument test it first.
    if (command == "lexicon") return Lexicon(argc - 2, argv + 2);
    if (command == "corpus") return Corpus(argc - 2, argv + 2);
    if (command == "english-trees") return EnglishTrees(argc - 2, argv + 2);
    if (command == "build") return Build(argc - 2, argv + 2);
    if (command == "evaluate") return Evaluate(argc - 2, argv + 2);
    if (command == "help" || command == "--help") {
        // Help that was asked for goes to stdout, so it can be piped to a pager; the same text
        // goes to stderr when it follows a mistake.
        std::fputs(kUsage, stdout);
        return 0;
    }
    return Usage(("unknown command " + command).c_str());
}
