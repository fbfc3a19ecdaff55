// qxvoice: builds the data of a voice for the engine from Debian's speech and
// language tools.
//
//   qxvoice lexicon OUTDIR [options]
//       the main lexicon, its "_tpp" name dictionary and the word list "wab.txt2"
//       under OUTDIR/data-common/dict-xlu/, from a word list and morphological
//       analysers (see `qxvoice help`).
//
//   qxvoice english-trees OUTFILE [options]
//       the English letter-to-sound trees "atmt.eng.tree3", learned from an English
//       word list transcribed by eSpeak NG's English voice.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "voice/english_lts_builder.h"
#include "voice/lexicon_builder.h"
#include "writer/file_util.h"

namespace {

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
    "      transcription, its letters' aligned readings and what the trees read\n";

int Usage(const char* problem) {
    if (problem) std::fprintf(stderr, "qxvoice: %s\n", problem);
    std::fputs(kUsage, stderr);
    return kExitUsage;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "qxvoice: %s\n", message.c_str());
    return kExitError;
}

bool ReadLines(const std::string& path, std::vector<std::string>& lines, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!qxdata::ReadWholeFile(path, bytes, error)) return false;
    std::string line;
    for (uint8_t b : bytes) {
        if (b == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(b);
        }
    }
    if (!line.empty()) lines.push_back(line);
    return true;
}

double Percent(size_t part, size_t whole) { return whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0; }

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
        const bool hasValue = i + 1 < argc;
        if (a == "--words" && hasValue) wordsPath = argv[++i];
        else if (a == "--analyser" && hasValue) analysers.push_back(argv[++i]);
        else if (a == "--lt-proc" && hasValue) program = argv[++i];
        else if (a == "--text" && hasValue) texts.push_back(argv[++i]);
        else if (a == "--no-corrections") corrections = false;
        else return Usage(("unknown or incomplete option " + a).c_str());
    }
    if (analysers.empty())
        analysers = {"/usr/share/apertium/apertium-es-pt/pt-es.automorf.bin",
                     "/usr/share/apertium/apertium-pt-gl/pt-gl.automorf.bin"};

    const auto start = std::chrono::steady_clock::now();
    qxvoice::LexiconInputs inputs;
    std::string error;
    if (!ReadLines(wordsPath, inputs.forms, &error)) return Fail(error);
    for (const std::string& a : analysers) {
        const size_t slash = a.find_last_of('/');
        inputs.analysers.push_back({program, a, slash == std::string::npos ? a : a.substr(slash + 1)});
    }
    inputs.workDir = outDir + "/lexicon-work";
    inputs.withCorrections = corrections;
    qxvoice::DemoLexicon lexicon;
    qxvoice::LexiconStats stats;
    if (!qxvoice::BuildDemoLexicon(inputs, lexicon, stats, &error)) return Fail(error);
    const auto analysed = std::chrono::steady_clock::now();
    if (!qxvoice::WriteDemoLexicon(lexicon, outDir, &error)) return Fail(error);
    const auto written = std::chrono::steady_clock::now();
    const auto seconds = [](auto a, auto b) { return std::chrono::duration<double>(b - a).count(); };

    std::printf("word list %s: %zu forms, %zu unusable, %zu above %zu bytes, %zu analysed\n", wordsPath.c_str(),
                stats.listForms, stats.unusable, stats.tooLong, qxvoice::kLexiconFormMaxBytes, stats.analysed);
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
    for (const auto& [tag, count] : stats.unknownTags)
        std::printf("  tag not in the table: %s (%zu readings)\n", tag.c_str(), count);
    std::printf("name dictionary: %zu names; word list: %zu words\n", stats.names, stats.wordListRows);
    std::printf("time: %.2f s analysing and assembling, %.2f s writing\n", seconds(start, analysed),
                seconds(analysed, written));
    for (const std::string& t : texts) {
        std::vector<uint8_t> bytes;
        if (!qxdata::ReadWholeFile(t, bytes, &error)) return Fail(error);
        const qxvoice::TextCoverage c = qxvoice::MeasureCoverage(lexicon, std::string(bytes.begin(), bytes.end()));
        std::printf("text %s: %zu word tokens, %zu (%.1f%%) in the lexicon; %zu one-letter tokens (%.1f%%) read by\n"
                    "  the ending table\n",
                    t.c_str(), c.tokens, c.known, Percent(c.known, c.tokens), c.oneLetter,
                    Percent(c.oneLetter, c.tokens));
    }
    return 0;
}

bool ReadCount(const char* text, long min, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == 0 && value >= min && value <= 100000000;
}

void PrintAccuracy(const char* name, const qxvoice::LtsAccuracy& a) {
    std::printf("  %s: %zu words, %.1f%% read exactly; %.1f%% of %zu letters as aligned; %.1f%% of %zu phones "
                "right (edit distance)\n",
                name, a.words, Percent(a.wordsRight, a.words), Percent(a.lettersRight, a.letters), a.letters,
                a.phones ? 100.0 - Percent(a.phoneErrors, a.phones) : 0.0, a.phones);
}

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
    std::vector<PhoneCode> phones;
    for (const qxvoice::EnglishLtsWord& w : words) {
        text += w.word + '\t' + (w.heldOut ? "held-out" : "training") + '\t' + w.phonemes + '\t' + PhoneText(w.phones) + '\t';
        for (size_t i = 0; i < w.letters.size() && i < w.outputs.size(); ++i) {
            qxdata::EnglishOutputPhones(w.outputs[i], phones);
            text += std::string(i ? " " : "") + w.letters[i] + ":" + (phones.empty() ? "-" : PhoneText(phones));
        }
        const bool read = qxvoice::ReadEnglishWord(trees, w.word, phones);
        text += '\t' + (read && phones == w.phones ? std::string("=") : read ? PhoneText(phones) : "(no reading)") + '\n';
    }
    return std::vector<uint8_t>(text.begin(), text.end());
}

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
    if (options.heldOutEvery == 1) return Usage("--held-out 1 would hold out every word");

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> list;
    std::string error;
    if (!ReadLines(wordsPath, list, &error)) return Fail(error);
    std::vector<qxvoice::EnglishLtsWord> words;
    qxvoice::EnglishLtsStats stats;
    if (!qxvoice::TranscribeEnglishList(list, options, words, stats, &error)) return Fail(error);
    const auto transcribed = std::chrono::steady_clock::now();
    std::vector<qxdata::TreeDesc> trees;
    qxvoice::LearnEnglishTrees(words, options, trees, stats);
    const auto learned = std::chrono::steady_clock::now();
    std::vector<uint8_t> file;
    if (!qxdata::EnglishTreeSetFile(trees, file, &error) || !qxdata::WriteWholeFile(outFile, file, &error))
        return Fail(error);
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
    for (const auto& [name, count] : stats.unknownPhonemes)
        std::printf("  phoneme not in the table: %s (%zu words)\n", name.c_str(), count);
    int nodes = 0;
    for (int n : stats.treeNodes) nodes += n;
    std::printf("trees: %d nodes, deepest leaf at %d%s; %zu bytes written to %s\n", nodes, stats.deepest,
                stats.nodeLimitReached ? " (a tree reached the node limit)" : "", file.size(), outFile.c_str());
    PrintAccuracy("training", stats.training);
    if (stats.heldOutWords > 0) PrintAccuracy("held out", stats.heldOut);
    std::printf("time: %.2f s transcribing, %.2f s aligning, learning and measuring\n", seconds(start, transcribed),
                seconds(transcribed, learned));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage(nullptr);
    const std::string command = argv[1];
    if (command == "lexicon") return Lexicon(argc - 2, argv + 2);
    if (command == "english-trees") return EnglishTrees(argc - 2, argv + 2);
    if (command == "help" || command == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    return Usage(("unknown command " + command).c_str());
}
