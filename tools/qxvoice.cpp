// qxvoice: builds the data of a voice for the engine from Debian's speech and
// language tools.
//
//   qxvoice lexicon OUTDIR [options]
//       the main lexicon, its "_tpp" name dictionary and the word list "wab.txt2"
//       under OUTDIR/data-common/dict-xlu/, from a word list and morphological
//       analysers (see `qxvoice help`).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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
    "      every --text, the share of its word tokens that the lexicon holds\n";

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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage(nullptr);
    const std::string command = argv[1];
    if (command == "lexicon") return Lexicon(argc - 2, argv + 2);
    if (command == "help" || command == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    return Usage(("unknown command " + command).c_str());
}
