// qxsay: speaks a text into an audio file with the engine.
//
//   qxsay [-d DATA] [-s SPEAKER] [-f FORMAT] [-o OUT] TEXT...
//
// DATA is the folder holding the container "tts_single_db.qxdb2", or a container
// file itself. FORMAT is a file format of QX_TextToFile_XLU, by number or name; by
// default it follows the extension of OUT. TEXT is taken as UTF-8 when it is valid
// UTF-8 and converted to Windows-1252; "-" reads the text from standard input.
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>

#include "qxtts.h"

namespace {

const char kUsage[] =
    "usage: qxsay [-d DATA] [-s SPEAKER] [-f FORMAT] [-o OUT] TEXT...\n"
    "\n"
    "Speaks Portuguese TEXT (the words of all TEXT arguments, or standard input when\n"
    "TEXT is \"-\") into the audio file OUT, 22050 Hz mono.\n"
    "\n"
    "  -d DATA     the folder holding tts_single_db.qxdb2, or a container file\n"
    "              (default: demo-data/); qxtestvoice DIR writes a synthetic one\n"
    "  -s SPEAKER  speaker number 0-99 (default: 0)\n"
    "  -f FORMAT   wav (16-bit PCM), wav8, wav-alaw, wav-ulaw, au (mu-law), raw\n"
    "              (16-bit little-endian PCM), alaw, ulaw, adpcm, or the number of\n"
    "              the format (0-9, not 6); default: from OUT's extension (.au au,\n"
    "              .raw or .pcm raw, otherwise wav)\n"
    "  -o OUT      the audio file to write (default: out.wav)\n"
    "  -h, --help  show this text\n"
    "\n"
    "example: qxsay -d voice/ -o bom-dia.wav \"Bom dia! Tudo bem?\"\n";

// Prints the problem and a short usage on stderr and returns exit code 2, which main keeps apart
// from 1, its code for a failed load or synthesis.
int Usage(const std::string& problem) {
    std::fprintf(stderr, "qxsay: %s\n", problem.c_str());
    std::fputs("usage: qxsay [-d DATA] [-s SPEAKER] [-f FORMAT] [-o OUT] TEXT...\n"
               "Try 'qxsay --help' for more.\n",
               stderr);
    return 2;
}

// The file formats of QX_TextToFile_XLU and how many bytes one sample and the header
// take, for the summary line.
struct Format {
    // The spelling that -f accepts, compared exactly and in lower case.
    const char* name;
    int number;
    // A fraction because adpcm packs two samples into a byte.
    double bytesPerSample;
    int headerBytes;
};
// Number 6 has no row, so "-f 6" is refused like an unknown name.
const Format kFormats[] = {
    {"raw", 0, 2, 0},  {"alaw", 1, 1, 0},     {"ulaw", 2, 1, 0},      {"adpcm", 3, 0.5, 0}, {"wav", 4, 2, 44},
    {"wav8", 5, 1, 44}, {"wav-alaw", 7, 1, 58}, {"wav-ulaw", 8, 1, 58}, {"au", 9, 1, 28},
};

// Accepts a row's name or its number in plain decimal: "wav" and "4" give the same row, while "04"
// and "WAV" give null. The pointer leads into the static table, so the caller must not free it.
const Format* FormatByName(const std::string& name) {
    for (const Format& f : kFormats)
        if (name == f.name || name == std::to_string(f.number)) return &f;
    return nullptr;
}

const Format* FormatOfFile(const std::string& path) {
    // Ignores case in the path only, so ext has to be given in lower case: "Clip.AU" ends with
    // ".au".
    auto endsWith = [&](const char* ext) {
        const size_t n = std::strlen(ext);
        // Without this test the unsigned subtraction below would wrap for a path shorter than the
        // extension and index far outside it.
        if (path.size() < n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(path[path.size() - n + i])) != ext[i]) return false;
        return true;
    };
    if (endsWith(".au")) return FormatByName("au");
    if (endsWith(".raw") || endsWith(".pcm")) return FormatByName("raw");
    // The names passed in this function are all rows of kFormats, so the result is never null.
    return FormatByName("wav");
}

// Takes 0 to 99 with nothing after the digits and leaves value alone otherwise. A number too large
// for long needs no errno test: strtol returns the limit of long, which the range test refuses.
bool ParseNumber(const char* text, int& value) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < 0 || v > 99) return false;
    value = static_cast<int>(v);
    return true;
}

// Words for the nonzero results of the two load calls in main. A code without a case, such as 5,
// gets the general message; main prints the number beside it.
const char* LoadProblem(int code) {
    switch (code) {
        case 1: return "another data path is in use for this speaker";
        case 2: return "out of memory";
        case 3: return "no usable language data: the container is missing, unreadable or lacks the lexicon, trees or word list";
        case 4: return "the phrase-break tree is missing or damaged";
        case 6: return "the speaker's distance table is missing or damaged";
        case 7: return "the speaker's unit index is missing or damaged (is this speaker in the container?)";
        case 8: return "the speaker's prosody trees are missing or damaged (is this speaker in the container?)";
        case 9: return "a speech data file of the speaker is missing or damaged";
        case 10: return "a pitch-mark file of the speaker is missing or damaged";
        default: return "the load failed";
    }
}

// Words for any result of QX_TextToFile_XLU other than 1, which is its success value.
const char* SynthesisProblem(int code) {
    switch (code) {
        case -1: return "the format is not accepted";
        case -2: return "no synthesis channel is free";
        case -3: return "the text could not be prepared";
        case -4: return "the text is empty";
        case -5: return "the speaker is not loaded";
        case -6: return "the output file cannot be opened";
        default: return "synthesis failed";
    }
}

// Latin-1 code points map one for one; a few Windows-1252 extras are added.
std::string Utf8ToWindows1252(const std::string& in) {
    // Conversion is all or nothing: the first malformed sequence returns the input unchanged and
    // drops what was built so far, so text already in a one-byte encoding passes through whole.
    std::string out;
    for (size_t i = 0; i < in.size();) {
        auto c = static_cast<unsigned char>(in[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // The lead byte tells how many continuation bytes follow; 0x80 to 0xBF cannot lead and
        // gives -1. The next line also refuses a sequence cut off by the end of the text, before
        // the loop reads its bytes.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
        if (extra < 0 || i + extra >= in.size()) return in;  // not UTF-8: take the bytes as they are
        // The shift keeps just the payload bits of the lead byte: mask 0x1F, 0x0F or 0x07 for one,
        // two or three following bytes. For E2 82 AC that leaves 0x2, which grows to 0x82 and then
        // to 0x20AC; the table below turns it into the single byte 0x80.
        unsigned cp = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            auto t = static_cast<unsigned char>(in[i + k]);
            if ((t & 0xC0) != 0x80) return in;  // not UTF-8: take the bytes as they are
            cp = (cp << 6) | (t & 0x3F);
        }
        i += extra + 1;
        if (cp < 0x100) {
            out += static_cast<char>(cp);
        } else {
            static const struct { unsigned cp; unsigned char b; } kExtras[] = {
                {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
                {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
                {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
                {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
                {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
            };
            // A code point without an entry becomes one question mark, however many UTF-8 bytes it
            // took.
            char mapped = '?';
            for (const auto& e : kExtras)
                if (e.cp == cp) mapped = static_cast<char>(e.b);
            out += mapped;
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataPath = "demo-data/";
    std::string outPath = "out.wav";
    int speaker = 0;
    const Format* format = nullptr;
    int i = 1;
    // Options end at the first argument that does not start with a dash, so a later "-o" belongs
    // to the text. A lone "-" also ends them, since it names standard input.
    for (; i < argc && argv[i][0] == '-' && argv[i][1] != '\0'; ++i) {
        const std::string option = argv[i];
        if (option == "-h" || option == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Lets a text begin with a dash: what follows "--" is no longer read as options.
        if (option == "--") {
            ++i;
            break;
        }
        // Tested before the value is looked for, so an unknown option in last place is reported as
        // unknown and not as lacking a value.
        if (option != "-d" && option != "-o" && option != "-s" && option != "-f") return Usage("unknown option " + option);
        if (i + 1 >= argc) return Usage(option + " needs a value");
        const char* value = argv[++i];
        if (option == "-d") {
            dataPath = value;
        } else if (option == "-o") {
            outPath = value;
        } else if (option == "-s") {
            if (!ParseNumber(value, speaker)) return Usage("bad speaker " + std::string(value) + " (0-99)");
        } else if (!(format = FormatByName(value))) {
            return Usage("unknown format " + std::string(value));
        }
    }
    if (i >= argc) return Usage("no text given");
    // Chosen after the loop because -o may come anywhere among the options. An explicit -f wins
    // over the extension, even when the two disagree.
    if (!format) format = FormatOfFile(outPath);
    std::string text;
    // "-" means standard input only as the sole text argument; in "qxsay - a" it is part of the
    // text.
    if (argc - i == 1 && !std::strcmp(argv[i], "-")) {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    } else {
        // Arguments are joined with one blank, so quoted and unquoted words give the same text.
        // Empty arguments at the front add no blank.
        for (; i < argc; ++i) text += (text.empty() ? "" : " ") + std::string(argv[i]);
    }
    // Refused here, before the costly load of the voice.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return Usage("the text is empty");
    text = Utf8ToWindows1252(text);

    // A container file is loaded by its own name; a folder is searched for the
    // container of the default name.
    struct stat info {};
    // A path that does not exist counts as a folder, so the folder load is tried and its error
    // reported.
    const bool containerFile = stat(dataPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    std::string loadPath = dataPath;
    // Gives a bare file name a folder part: "voice.qxdb2" becomes "./voice.qxdb2".
    if (containerFile && loadPath.find('/') == std::string::npos) loadPath = "./" + loadPath;
    const int loaded = containerFile ? QX_LOADTTS_EMB_XLU(nullptr, speaker, loadPath.c_str(), 0, 0, 0, 0, 0)
                                     : QX_LOADTTS_XLU(nullptr, speaker, loadPath.c_str(), 0);
    if (loaded != 0) {
        std::fprintf(stderr, "qxsay: cannot load speaker %d from %s: %s (load code %d)\n", speaker, dataPath.c_str(),
                     LoadProblem(loaded), loaded);
        // Rebuilds the path of the default container only for the hint below, which is printed
        // when DATA is not a container file and that path does not exist. A container that is
        // present but unusable gets the load message alone.
        std::string container = dataPath;
        if (!container.empty() && container.back() != '/') container += '/';
        container += "tts_single_db.qxdb2";
        struct stat found {};
        if (!containerFile && stat(container.c_str(), &found) != 0)
            std::fprintf(stderr,
                         "qxsay: there is no %s; 'qxtestvoice DIR' writes a synthetic test voice into a folder DIR\n",
                         container.c_str());
        return 1;
    }
    // Success is 1 here, while the load calls above return 0 for it.
    const int result = QX_TextToFile_XLU(format->number, text.c_str(), outPath.c_str(), speaker, -1, -1, -1, -1, 0, 0);
    // Comes before the result is examined, so the speaker is unloaded on the failing path as well.
    QX_UNLOADTTS_XLU(speaker, 0);
    if (result != 1) {
        std::fprintf(stderr, "qxsay: %s (code %d)\n", SynthesisProblem(result), result);
        return 1;
    }
    struct stat written {};
    double seconds = 0;
    // The length is worked out from the file size: a wav file of 44144 bytes less its 44 header
    // bytes, at 2 bytes per sample, holds 22050 samples, or 1.00 s. The size test keeps a file
    // with nothing beyond its header at 0.
    if (stat(outPath.c_str(), &written) == 0 && written.st_size > format->headerBytes)
        seconds = static_cast<double>(written.st_size - format->headerBytes) / format->bytesPerSample / 22050.0;
    // Also reached when the file cannot be examined. The run counts as failed, but the file is
    // left in place.
    if (seconds <= 0) {
        std::fprintf(stderr, "qxsay: wrote %s, but the text gave no speech\n", outPath.c_str());
        return 1;
    }
    std::printf("%s: %.2f s of speech\n", outPath.c_str(), seconds);
    return 0;
}
