// English transcriptions of the recording tool (eSpeak NG's English voice, its ASCII
// phoneme names) read as the engine's English phone codes, the alphabet of the
// English letter-to-sound trees, and from those as engine phones.
//
// One row per phoneme name the tool's English voice gives. A vowel has a code for
// its unstressed and its stressed reading; secondary stress reads unstressed, since
// the engine marks one stressed vowel per word. The tool's r-coloured vowels (the
// vowel of "car", "more", "nurse", "fire") hide their r; a Portuguese reader says it,
// so their rows end in the English R (65), and a second R right after it (the tool
// writes "3 r-" in "suffering") is dropped. The English trees have no velar nasal:
// the "ng" of "singing" reads N. The tool's flap and glottal stop read T, and its
// hiatus mark ";" writes nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"

namespace qxvoice {

constexpr uint8_t kEnglishR = 65;

struct EspeakPhonemeRow {
    const char* name;       // the tool's ASCII phoneme name
    uint8_t unstressed[4];  // English phone codes, 0-terminated (at most three)
    uint8_t stressed[4];    // with primary stress; a consonant's are the same
};

// Sorted by name (byte order), one row per phoneme.
extern const EspeakPhonemeRow kEspeakEnglishPhonemes[];
extern const size_t kEspeakEnglishPhonemeCount;

// The row of one phoneme name; nullptr when the table lacks it.
const EspeakPhonemeRow* FindEspeakPhoneme(const std::string& name);

enum class TranscriptionResult {
    kOk,
    kEmpty,           // no phoneme at all
    kPause,           // the tool read the text as more than one word or clause
    kUnknownPhoneme,  // a phoneme name without a row (named in unknown)
    kTooLong,         // more engine phones than a phone string holds
};

struct EnglishTranscription {
    std::vector<uint8_t> english;   // English phone codes
    std::vector<PhoneCode> phones;  // the engine phones they convert to
    int stressMarks = 0;            // primary and secondary stress marks read
    std::string unknown;
};

// The tool's pause phoneme and its marker between the clauses of one text.
constexpr char kEspeakPause[] = "_";

// Reads the tool's phoneme string: names separated by blanks, a name optionally
// preceded by the stress marks "'" (primary) or "," (secondary), which stress the
// next vowel. out is filled only as far as the reading went.
TranscriptionResult ReadEspeakPhonemes(const std::string& phonemes, EnglishTranscription& out);

// The engine phones of English phone codes, as the engine's conversion writes them
// (the nasalising code 51 has no phones of its own and is not accepted); false for a
// code outside the conversion table.
bool EnglishCodesToPhones(const std::vector<uint8_t>& english, std::vector<PhoneCode>& phones);

// Runs of the vowel letters a, e, i, o, u, y in a word (either case): the tool reads
// a word as letter names ("bbq", "abc") when it gives more stress marks than this.
int VowelLetterGroups(const std::string& word);

}  // namespace qxvoice
