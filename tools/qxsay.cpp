// qxsay: speaks a text into an audio file with the engine.
//
//   qxsay [-d DATA_PATH] [-s SPEAKER] [-f FORMAT] [-o OUT] TEXT...
//
// DATA_PATH is the folder holding the container "tts_single_db.qxdb2". FORMAT is
// the file format number of QX_TextToFile_XLU (4 = 16-bit WAVE, the default).
// TEXT is taken as UTF-8 when it is valid UTF-8 and converted to Windows-1252.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qxtts.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: qxsay [-d DATA_PATH] [-s SPEAKER] [-f FORMAT] [-o OUT] TEXT...\n");
    return 2;
}

// Latin-1 code points map one for one; a few Windows-1252 extras are added.
std::string Utf8ToWindows1252(const std::string& in) {
    std::string out;
    for (size_t i = 0; i < in.size();) {
        auto c = static_cast<unsigned char>(in[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
        if (extra < 0 || i + extra >= in.size()) return in;  // not UTF-8: take the bytes as they are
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
    int format = 4;
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; ++i) {
        if (i + 1 >= argc) return Usage();
        if (!std::strcmp(argv[i], "-d")) dataPath = argv[++i];
        else if (!std::strcmp(argv[i], "-o")) outPath = argv[++i];
        else if (!std::strcmp(argv[i], "-s")) speaker = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "-f")) format = std::atoi(argv[++i]);
        else return Usage();
    }
    if (i >= argc) return Usage();
    std::string text;
    for (; i < argc; ++i) text += (text.empty() ? "" : " ") + std::string(argv[i]);
    text = Utf8ToWindows1252(text);

    int loaded = QX_LOADTTS_XLU(nullptr, speaker, dataPath.c_str(), 0);
    if (loaded != 0) {
        std::fprintf(stderr, "qxsay: cannot load speaker %d from %s (load code %d)\n", speaker, dataPath.c_str(),
                     loaded);
        if (loaded == 3)
            std::fprintf(stderr, "qxsay: no demo voice data exists yet; the data writer does not build one so far\n");
        return 1;
    }
    int result = QX_TextToFile_XLU(format, text.c_str(), outPath.c_str(), speaker, -1, -1, -1, -1, 0, 0);
    QX_UNLOADTTS_XLU(speaker, 0);
    if (result != 1) {
        std::fprintf(stderr, "qxsay: synthesis failed (code %d)\n", result);
        return 1;
    }
    std::printf("%s\n", outPath.c_str());
    return 0;
}
