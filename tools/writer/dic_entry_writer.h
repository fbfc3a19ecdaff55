// Encoder of main-lexicon entry contents: a sequence of fields, each a letter byte,
// its content and the end byte 255, written in the order 'L' (analyses), 'M'
// (letter marks), 'O' (name/foreign classes), 'P' (pronunciations), 'S' (spelling).
//
//   'L'  tag byte (the PosTag, 128 for tag 0), six coded numbers (type, connection
//        class, morph tag, form code, stress position, stress key); when a lexical
//        form or vowel marks are given: a separator byte, the form, and '/' with
//        the marks. Byte 255 of the form or marks is written as 127.
//   'M'  the letter-mark bytes.
//   'O'  the class byte; with an attribute: 254 and the attribute tag.
//   'P'  the phone codes; with a tag or a number: 254, the tag (128 for none) and
//        the coded number when it is not 0.
//   'S'  'A' when the spelling is cancelled, '*' for English letter names.
//
// Everything the decoder would cut or drop is refused instead, so an encoded entry
// always decodes to what was given: at most 6 pronunciations of 1-64 phone codes,
// at most 7 attributes, letter marks of at most 29 bytes, 'L' fields under 30
// bytes, and at most 699 bytes of content (the decoder's window).
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"

namespace qxdata {

constexpr uint8_t kEntryFieldEnd = 255;
constexpr uint8_t kEntryAttributeMark = 254;
constexpr uint8_t kEntryNoTag = 128;
constexpr size_t kEntryContentLimit = 699;
constexpr size_t kEntryAnalysisFieldLimit = 29;  // letter, content and end byte
constexpr size_t kEntryMaxPronunciations = 6;
constexpr size_t kEntryMaxAttributes = 7;
constexpr size_t kEntryMaxLetterMarks = 29;
constexpr size_t kEntryMaxPhones = 64;

struct EntryAnalysis {
    uint8_t tag = 0;  // PosTag, 0-127
    int32_t morphType = 0;
    int32_t connClass = 0;
    int32_t morphTag = 0;
    int32_t formCode = 0;
    int32_t stressPosition = 0;
    int32_t stressKey = 0;
    std::string lexicalForm;  // no '/', no byte 127
    std::string vowelMarks;   // no byte 127
    uint8_t separator = ' ';  // written before the form when form or marks are given
};

struct EntryPronunciation {
    std::vector<PhoneCode> phones;  // 1-64 bytes of a phone string
    uint8_t tag = 0;                // 0 none, else the PosTag 1-127 it belongs to
    int32_t number = 0;             // 0 none, else the morph tag it is tied to
};

struct EntryClass {
    uint8_t value = 1;      // 1-253
    uint8_t attribute = 0;  // 0 none, else the PosTag 1-127 the class applies to
};

struct EntrySpelling {
    bool cancelled = false;       // 'A'
    bool englishLetters = false;  // '*'
};

struct EntryDesc {
    std::vector<EntryAnalysis> analyses;
    std::optional<std::string> letterMarks;
    std::vector<EntryClass> classes;
    std::vector<EntryPronunciation> pronunciations;
    std::optional<EntrySpelling> spelling;
};

// The content bytes of an entry, or false with a message naming what is refused.
bool EncodeDicEntry(const EntryDesc& entry, std::vector<uint8_t>& content, std::string* error = nullptr);

}  // namespace qxdata
