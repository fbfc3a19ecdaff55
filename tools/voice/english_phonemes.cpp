#include "voice/english_phonemes.h"

#include <algorithm>
#include <cstring>

#include "analysis/eng_lts_tables.h"

namespace qxvoice {

// Name, English codes unstressed, English codes with primary stress. English codes:
// A 1/2, EH 4/5, AX 7 and 13, AH 8, A W 10/11, A . IH 14/15, B 17, CH 18, D 19 and
// 20, E 24/25, AX or AH of an r-coloured vowel 27/28, E . IH 30/31, F 33, G 34,
// HH 35, I . AX 36/37, IH 39 and I 40 (kit), I 42/43 (fleece), JH 46, K 47, L 48,
// M 49, N 50, OH 52/53, OH W 58/59, OH . IH 61/62, P 64, R 65, S 67, SH 68, T 69,
// TH 70, U 77/78 (75 also U), V 81, W 82, J 83, Z 84, ZH 85.
const EspeakPhonemeRow kEspeakEnglishPhonemes[] = {
    {"0", {1, 0}, {2, 0}},                   // lot: A
    {"3", {27, 65, 0}, {28, 65, 0}},         // letter, butter: AX R
    {"3:", {27, 65, 0}, {28, 65, 0}},        // nurse: AH R
    {";", {0}, {0}},                         // hiatus between two vowels: nothing
    {"?", {69, 0}, {69, 0}},                 // glottal stop of button: T
    {"@", {13, 0}, {8, 0}},                  // schwa
    {"@-", {13, 0}, {8, 0}},                 // reduced schwa of national
    {"@2", {13, 0}, {8, 0}},                 // schwa of the
    {"@L", {13, 48, 0}, {8, 48, 0}},         // syllabic l of able: AX L
    {"A:", {1, 0}, {2, 0}},                  // palm: A
    {"A@", {1, 65, 0}, {2, 65, 0}},          // start: A R
    {"A~", {1, 50, 0}, {2, 50, 0}},          // nasal a of croissant: A N
    {"C", {47, 0}, {47, 0}},                 // ich sound of utrecht: K
    {"D", {20, 0}, {20, 0}},                 // this: D
    {"E", {24, 0}, {25, 0}},                 // dress: E
    {"I", {39, 0}, {40, 0}},                 // kit: IH, stressed I
    {"I#", {39, 0}, {40, 0}},                // reduced i of wanted
    {"I2", {39, 0}, {40, 0}},                // reduced i of devotion
    {"N", {50, 0}, {50, 0}},                 // sing: N
    {"O", {52, 0}, {53, 0}},                 // open o of alternator
    {"O2", {52, 0}, {53, 0}},                // open o, unstressed
    {"O:", {52, 0}, {53, 0}},                // thought: OH
    {"O@", {52, 65, 0}, {53, 65, 0}},        // north: OH R
    {"OI", {61, 0}, {62, 0}},                // choice: OH . IH
    {"O~", {52, 50, 0}, {53, 50, 0}},        // nasal o: OH N
    {"S", {68, 0}, {68, 0}},                 // SH
    {"T", {70, 0}, {70, 0}},                 // thin: TH
    {"U", {77, 0}, {75, 0}},                 // foot: U
    {"U@", {77, 65, 0}, {75, 65, 0}},        // cure: U R
    {"V", {7, 0}, {8, 0}},                   // strut: AX, stressed AH
    {"Z", {85, 0}, {85, 0}},                 // vision: ZH
    {"a", {4, 0}, {5, 0}},                   // trap: EH
    {"a#", {13, 0}, {5, 0}},                 // reduced a of catapult
    {"aI", {14, 0}, {15, 0}},                // price: A . IH
    {"aI3", {14, 13, 65, 0}, {15, 13, 65, 0}},// fire: A . IH AX R
    {"aI@", {14, 13, 0}, {15, 13, 0}},       // science: A . IH AX
    {"aU", {10, 0}, {11, 0}},                // mouth: A W
    {"aa", {4, 0}, {5, 0}},                  // bath: EH
    {"b", {17, 0}, {17, 0}},
    {"d", {19, 0}, {19, 0}},
    {"dZ", {46, 0}, {46, 0}},                // JH
    {"e", {24, 0}, {25, 0}},                 // close e of ateliers
    {"e@", {24, 65, 0}, {25, 65, 0}},        // square: E R
    {"eI", {30, 0}, {31, 0}},                // face: E . IH
    {"f", {33, 0}, {33, 0}},
    {"g", {34, 0}, {34, 0}},
    {"h", {35, 0}, {35, 0}},                 // HH
    {"i", {42, 0}, {43, 0}},                 // happy: I
    {"i:", {42, 0}, {43, 0}},                // fleece: I
    {"i::", {42, 0}, {43, 0}},               // long fleece of wii
    {"i@", {36, 0}, {37, 0}},                // idea: I . AX
    {"i@3", {39, 65, 0}, {40, 65, 0}},       // near: I R
    {"j", {83, 0}, {83, 0}},                 // yes: J
    {"k", {47, 0}, {47, 0}},
    {"l", {48, 0}, {48, 0}},
    {"l#", {48, 0}, {48, 0}},                // dark l
    {"m", {49, 0}, {49, 0}},
    {"n", {50, 0}, {50, 0}},
    {"n-", {13, 50, 0}, {13, 50, 0}},        // syllabic n of button: AX N
    {"o", {52, 0}, {53, 0}},                 // close o of tolkien: OH
    {"o@", {52, 65, 0}, {53, 65, 0}},        // force: OH R
    {"oU", {58, 0}, {59, 0}},                // goat: OH W
    {"p", {64, 0}, {64, 0}},
    {"r", {65, 0}, {65, 0}},
    {"r-", {65, 0}, {65, 0}},                // r after an r-coloured vowel
    {"s", {67, 0}, {67, 0}},
    {"t", {69, 0}, {69, 0}},
    {"t#", {69, 0}, {69, 0}},                // flap of water: T
    {"t2", {69, 0}, {69, 0}},                // t of downtown
    {"tS", {18, 0}, {18, 0}},                // CH
    {"u:", {77, 0}, {78, 0}},                // goose: U
    {"v", {81, 0}, {81, 0}},
    {"w", {82, 0}, {82, 0}},
    {"x", {47, 0}, {47, 0}},                 // ach sound of brecht: K
    {"z", {84, 0}, {84, 0}},
};
const size_t kEspeakEnglishPhonemeCount = sizeof kEspeakEnglishPhonemes / sizeof kEspeakEnglishPhonemes[0];

const EspeakPhonemeRow* FindEspeakPhoneme(const std::string& name) {
    const EspeakPhonemeRow* end = kEspeakEnglishPhonemes + kEspeakEnglishPhonemeCount;
    const EspeakPhonemeRow* row = std::lower_bound(
        kEspeakEnglishPhonemes, end, name,
        [](const EspeakPhonemeRow& r, const std::string& n) { return std::strcmp(r.name, n.c_str()) < 0; });
    return row != end && name == row->name ? row : nullptr;
}

namespace {

constexpr char kPrimaryStress = '\'';
constexpr char kSecondaryStress = ',';

// A row is a vowel when stress changes its codes.
bool IsVowelRow(const EspeakPhonemeRow& row) {
    return std::memcmp(row.unstressed, row.stressed, sizeof row.unstressed) != 0;
}

}  // namespace

bool EnglishCodesToPhones(const std::vector<uint8_t>& english, std::vector<PhoneCode>& phones) {
    phones.clear();
    for (uint8_t code : english) {
        if (!IsEnglishPhoneCode(code) || code == kEnglishNasalCode) return false;
        const EnglishPhoneConversion& c = EnglishPhoneTable[code];
        phones.insert(phones.end(), c.codes, c.codes + c.count);
    }
    return true;
}

TranscriptionResult ReadEspeakPhonemes(const std::string& phonemes, EnglishTranscription& out) {
    out = EnglishTranscription{};
    bool stressNext = false;
    size_t at = 0;
    while (at < phonemes.size()) {
        if (phonemes[at] == ' ') {
            ++at;
            continue;
        }
        size_t end = phonemes.find(' ', at);
        if (end == std::string::npos) end = phonemes.size();
        std::string name = phonemes.substr(at, end - at);
        at = end;
        size_t marks = 0;
        while (marks < name.size() && (name[marks] == kPrimaryStress || name[marks] == kSecondaryStress)) {
            if (name[marks] == kPrimaryStress) stressNext = true;
            ++out.stressMarks;
            ++marks;
        }
        name.erase(0, marks);
        if (name.empty()) continue;
        if (name[0] == kEspeakPause[0]) return TranscriptionResult::kPause;
        const EspeakPhonemeRow* row = FindEspeakPhoneme(name);
        if (!row) {
            out.unknown = name;
            return TranscriptionResult::kUnknownPhoneme;
        }
        const bool vowel = IsVowelRow(*row);
        const uint8_t* codes = vowel && stressNext ? row->stressed : row->unstressed;
        if (vowel) stressNext = false;
        for (const uint8_t* c = codes; *c; ++c) {
            // An r-coloured vowel already wrote the R that the tool repeats.
            if (*c == kEnglishR && !out.english.empty() && out.english.back() == kEnglishR) continue;
            out.english.push_back(*c);
        }
    }
    if (out.english.empty()) return TranscriptionResult::kEmpty;
    EnglishCodesToPhones(out.english, out.phones);
    if (out.phones.size() > static_cast<size_t>(kPhoneStringMaxCodes)) return TranscriptionResult::kTooLong;
    return TranscriptionResult::kOk;
}

int VowelLetterGroups(const std::string& word) {
    int groups = 0;
    bool inGroup = false;
    for (char ch : word) {
        const char c = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
        const bool vowel = std::strchr("aeiouy", c) != nullptr && c != 0;
        if (vowel && !inGroup) ++groups;
        inGroup = vowel;
    }
    return groups;
}

}  // namespace qxvoice
