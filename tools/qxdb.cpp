// qxdb: packs a folder into the engine's container file, lists a container's
// directory, unpacks a container into a folder, and writes tree files, lexicons and
// user dictionaries from text.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "writer/container_folder.h"
#include "writer/container_reader.h"
#include "writer/file_util.h"
#include "writer/lexicon_text.h"
#include "writer/tree_writer.h"
#include "writer/user_dict_writer.h"

namespace {

// Exit codes for scripts: 1 when a well-formed command could not do its work, 2 when the command
// line itself was not understood.
constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

// The usage is held in three pieces because the text formats come from the writer code. This piece
// ends with "Tree text format:", so kTreeTextFormat has to be printed straight after it, as
// kLexiconTextFormat has to follow kUsageLexicon.
const char kUsageCommands[] =
    "usage:\n"
    "  qxdb pack DIR OUT [--key N] [--prefix P] [--stored-path S]\n"
    "      pack every regular file under DIR into the container OUT, named by its\n"
    "      path relative to DIR ('/' separators), after P and a '/' when P is given;\n"
    "      N (0..255, decimal or 0x hex) scrambles the names; S is the container\n"
    "      path recorded in every row (default: OUT)\n"
    "  qxdb list FILE\n"
    "      print name, offset and size of every row, tab-separated\n"
    "  qxdb unpack FILE DIR\n"
    "      write every file of the container FILE below DIR; absolute names and\n"
    "      names with \"..\" are refused\n"
    "  qxdb tree TEXTFILE OUT\n"
    "      write the decision tree (or multi-tree file) described in TEXTFILE to\n"
    "      OUT; the description is checked first. Tree text format:\n";

const char kUsageLexicon[] =
    "  qxdb lexicon SOURCE OUTDIR\n"
    "      write the four files of the lexicon described in SOURCE into OUTDIR\n"
    "      (hashparams, xluttsdict, hashidx, hashcont, or their \"_tpp\" twins);\n"
    "      every entry is checked first. Lexicon text format:\n";

const char kUsageUserDict[] =
    "  qxdb userdict TEXT OUT\n"
    "      write the user dictionary described in TEXT to OUT as the engine reads it:\n"
    "      Windows-1252 lines \"source,target,TYPE\", quoted where needed. TEXT holds\n"
    "      UTF-8 lines \"source TAB target TAB type\" (lines of only blanks are\n"
    "      skipped); type A: ordinary text the engine pronounces, P or W: phone names\n"
    "      separated by blanks, T: a replacement text; a target ending in \"[CI]\"\n"
    "      (A, P, W) matches its source ignoring case. Every field is checked as the\n"
    "      engine checks it, and two lines whose sources the engine would keep only\n"
    "      one of are refused; a refusal names the line and the check's code, and\n"
    "      nothing is written.\n";

void PrintUsage(FILE* to) {
    std::fputs(kUsageCommands, to);
    std::fputs(qxdata::kTreeTextFormat, to);
    std::fputs(kUsageLexicon, to);
    std::fputs(qxdata::kLexiconTextFormat, to);
    std::fputs(kUsageUserDict, to);
}

// Prints the problem, then the whole usage, on stderr and returns the exit code, so a command can
// end with "return Usage(...)". A null problem prints the usage alone, as for a call without a
// command.
int Usage(const char* problem) {
    if (problem) std::fprintf(stderr, "qxdb: %s\n", problem);
    PrintUsage(stderr);
    return kExitUsage;
}

// Counterpart of Usage for work that failed: the message alone, without the usage text.
int Fail(const std::string& message) {
    std::fprintf(stderr, "qxdb: %s\n", message.c_str());
    return kExitError;
}

// Reads a whole number from 0 to 255 and leaves key as it was when the text is refused. "0x1F"
// gives 31 and "010" gives 10. An empty text is refused because strtol then consumes nothing.
bool ParseKey(const char* text, uint8_t& key) {
    errno = 0;
    char* end = nullptr;
    // Base 10 unless "0x": a leading zero is not read as octal.
    const bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    // With base 16 strtol skips the "0x" itself. For a bare "0x" it reads only the zero and stops
    // at the x, which the test of *end then refuses.
    long value = std::strtol(text, &end, hex ? 16 : 10);
    if (errno != 0 || end == text || *end != '\0' || value < 0 || value > 255) return false;
    key = static_cast<uint8_t>(value);
    return true;
}

// Options and the two paths may come in any order. When an option is repeated, the last value
// wins.
int Pack(const std::vector<std::string>& args) {
    std::vector<std::string> positional;
    uint8_t key = 0;
    std::string prefix, storedPath;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--key" || a == "--prefix" || a == "--stored-path") {
            if (i + 1 >= args.size()) return Usage((a + " needs a value").c_str());
            // The next argument is taken as the value whatever it looks like, so "--prefix --key"
            // sets the prefix to "--key". The increment keeps the loop from reading it again as an
            // argument of its own.
            const std::string& value = args[++i];
            if (a == "--key") {
                if (!ParseKey(value.c_str(), key)) return Usage(("bad key " + value + " (0..255)").c_str());
            } else if (a == "--prefix") {
                prefix = value;
            } else {
                storedPath = value;
            }
        } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
            // Only a double dash marks an option; "-x" counts as a path. A folder whose name
            // begins with two dashes has to be given as "./--name".
            return Usage(("unknown option " + a).c_str());
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 2) return Usage("pack takes DIR and OUT");
    std::string error;
    // An empty storedPath is what PackFolder gets when the option is absent, so giving
    // "--stored-path" an empty value is the same as leaving it out.
    if (!qxdata::PackFolder(positional[0], positional[1], key, prefix, storedPath, &error)) return Fail(error);
    return 0;
}

int List(const std::vector<std::string>& args) {
    if (args.size() != 1) return Usage("list takes FILE");
    std::vector<qxdata::ContainerRow> rows;
    std::string error;
    if (!qxdata::ReadContainer(args[0], rows, &error)) return Fail(error);
    for (const qxdata::ContainerRow& row : rows)
        std::printf("%s\t%d\t%d\n", row.name.c_str(), static_cast<int>(row.offset), static_cast<int>(row.size));
    // Rows may still sit in the buffer of stdout, so a write error such as a full disk may first
    // show in this flush. It must turn into a failing exit code, or a script would take a cut
    // listing for a complete one.
    return std::fflush(stdout) == 0 ? 0 : Fail("cannot write the listing");
}

int Unpack(const std::vector<std::string>& args) {
    if (args.size() != 2) return Usage("unpack takes FILE and DIR");
    std::string error;
    if (!qxdata::UnpackContainer(args[0], args[1], &error)) return Fail(error);
    return 0;
}

// Reads the description, parses it and builds the image in memory; OUT is touched only by the last
// step, so a refused description leaves an existing OUT as it was.
int Tree(const std::vector<std::string>& args) {
    if (args.size() != 2) return Usage("tree takes TEXTFILE and OUT");
    std::vector<uint8_t> textBytes;
    std::string error;
    if (!qxdata::ReadWholeFile(args[0], textBytes, &error)) return Fail(error);
    const std::string text(textBytes.begin(), textBytes.end());
    std::vector<qxdata::TreeDesc> trees;
    bool multiTree = false;
    // The parser sees only the text, so the file name is put before its message here.
    if (!qxdata::ParseTreeText(text, trees, multiTree, &error)) return Fail(args[0] + ": " + error);
    // The parser decides between the two file kinds through multiTree. The single-tree case takes
    // trees[0], so it relies on a successful parse having left at least one tree.
    const std::vector<uint8_t> image = multiTree ? qxdata::SerializeTreeSet(trees) : qxdata::SerializeTree(trees[0]);
    if (!qxdata::WriteWholeFile(args[1], image, &error)) return Fail(error);
    return 0;
}

int Lexicon(const std::vector<std::string>& args) {
    if (args.size() != 2) return Usage("lexicon takes SOURCE and OUTDIR");
    std::vector<uint8_t> textBytes;
    std::string error;
    if (!qxdata::ReadWholeFile(args[0], textBytes, &error)) return Fail(error);
    qxdata::LexiconSource source;
    if (!qxdata::ParseLexiconText(std::string(textBytes.begin(), textBytes.end()), source, &error))
        return Fail(args[0] + ": " + error);
    qxdata::LexiconFiles files;
    // The contents of all the files are made before the first one is written, so an entry refused
    // here leaves OUTDIR untouched.
    if (!qxdata::BuildLexicon(source.entries, source.options, files, &error)) return Fail(args[0] + ": " + error);
    // source.tpp, set from the text and not from the command line, goes into the choice of file
    // names. The files are written one after another: when a write fails, those before it stay in
    // OUTDIR.
    for (const auto& [name, bytes] : qxdata::LexiconFileList(files, source.tpp, args[1] + "/"))
        if (!qxdata::WriteWholeFile(name, bytes, &error)) return Fail(error);
    return 0;
}

int UserDict(const std::vector<std::string>& args) {
    if (args.size() != 2) return Usage("userdict takes TEXT and OUT");
    std::vector<uint8_t> textBytes;
    std::string error;
    if (!qxdata::ReadWholeFile(args[0], textBytes, &error)) return Fail(error);
    std::vector<qxdata::UserDictLine> lines;
    qxdata::UserDictRefusal refusal;
    std::string csv;
    // Both steps report through the same refusal. The second runs only if the first succeeded, so
    // refusal describes the step that failed.
    if (!qxdata::ParseUserDictTsv(std::string(textBytes.begin(), textBytes.end()), lines, &refusal) ||
        !qxdata::WriteUserDictCsv(lines, csv, &refusal))
        return Fail(args[0] + ": " + qxdata::DescribeUserDictRefusal(refusal));
    if (!qxdata::WriteWholeFile(args[1], std::vector<uint8_t>(csv.begin(), csv.end()), &error)) return Fail(error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage(nullptr);
    const std::string command = argv[1];
    // Drops the program name and the command, so args[0] is the first operand in each command
    // function.
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "pack") return Pack(args);
    if (command == "list") return List(args);
    if (command == "unpack") return Unpack(args);
    if (command == "tree") return Tree(args);
    if (command == "lexicon") return Lexicon(args);
    if (command == "userdict") return UserDict(args);
    // Help that was asked for goes to stdout with exit code 0, so it can be piped; the same text
    // after a mistake goes to stderr with code 2.
    if (command == "help" || command == "-h" || command == "--help") {
        PrintUsage(stdout);
        return 0;
    }
    return Usage(("unknown command " + command).c_str());
}
