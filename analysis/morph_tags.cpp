/*
 * Maps between names and numbers for part-of-speech tags, morph tags and morphological features.
 * Tag names come from two constant tables, one kept here and one that is a range of the shared
 * word table. Feature codes pass through FeatureCodePlace, which turns a code into a byte and a
 * bit of a MorphFeatureSet; setting and testing both go through it, so they agree on the layout.
 * The functions keep no state and write only to the set or place the caller hands in.
 */
#include "analysis/morph_tags.h"

#include <cstring>

#include "analysis/phone_inventory.h"

// MorphTagName bounds its index by one of these counts and reads rows that the other one measures,
// so the two must change together.
static_assert(kMorphTagCount == kMorphTagNameRows.count, "morph tags are the name rows of the word table");

// The position of a name is the tag number PosTagIndex returns, so rows must not be reordered.
// Each row needs a text, because PosTagIndex passes the rows to strcmp. The extern declaration in
// the header gives this constexpr array external linkage.
constexpr const char* const PosTagNames[kPosTagCount] = {
    "",     // 0: no tag
    "AJ",   // 1
    "AV",   // 2
    "AT",   // 3
    "C",    // 4
    "I",    // 5
    "N",    // 6
    "NU",   // 7
    "U",    // 8
    "AP",   // 9
    "PD",   // 10
    "V",    // 11
    "R",    // 12
    "UK",   // 13
    "S",    // 14
    "ORG",  // 15
    "INI",  // 16
    "FIN",  // 17
    "CMP",  // 18
    "XXX",  // 19
};

// Sorted by byte value of the name, for a binary search; several names share a code.
constexpr MorphFeatureName MorphFeatureNames[kMorphFeatureNameCount] = {
    {"A", 171},
    {"AB1", 212},
    {"AB2", 213},
    {"AB3", 214},
    {"ABE", 247},
    {"ABL", 246},
    {"ACC", 114},
    {"ACTIVE", 54},
    {"ADE", 243},
    {"AJ1", 212},
    {"AJ2", 213},
    {"ALL", 245},
    {"ATDEF", 30},
    {"ATINDEF", 31},
    {"AUM", 180},
    {"AUX", 51},
    {"CARD", 141},
    {"CIT", 231},
    {"CN", 40},
    {"CO", 63},
    {"COM", 181},
    {"COMPN", 42},
    {"COND", 93},
    {"CONJ1", 212},
    {"CONJ2", 213},
    {"CONJ3", 214},
    {"COR", 0},
    {"COU", 233},
    {"DAT", 112},
    {"DECL1", 212},
    {"DECL2", 213},
    {"DECL3", 214},
    {"DECL4", 215},
    {"DECL5", 216},
    {"DECL6", 217},
    {"DEF", 130},
    {"DEMONSTRATIVE", 20},
    {"DIGIT", 142},
    {"DIM", 182},
    {"DISPR", 183},
    {"DT1", 212},
    {"DT2", 213},
    {"ELA", 240},
    {"EMPHPART", 12},
    {"ESS", 244},
    {"F", 61},
    {"FOR", 211},
    {"FULL", 210},
    {"FUT", 100},
    {"GEN", 113},
    {"GERUND", 97},
    {"IA", 170},
    {"ILL", 241},
    {"IMP", 92},
    {"IMPER", 103},
    {"IMPERF", 103},
    {"IND", 90},
    {"INDEF", 131},
    {"INDEFINITE", 21},
    {"INE", 242},
    {"INF", 94},
    {"INFCU", 95},
    {"INFMARK", 11},
    {"INS", 111},
    {"INTERFIX", 192},
    {"INTRANS", 160},
    {"INTRPART", 14},
    {"INVAR", 72},
    {"JJ1", 212},
    {"JJ2", 213},
    {"KN1", 212},
    {"KN2", 213},
    {"LOC", 115},
    {"M", 60},
    {"MAIN", 50},
    {"MOD", 52},
    {"NE", 62},
    {"NEGPART", 10},
    {"NN1", 212},
    {"NN2", 213},
    {"NN3", 214},
    {"NOM", 110},
    {"NOMORPH", 200},
    {"NPLU", 43},
    {"ORD", 140},
    {"ORG", 234},
    {"P1", 80},
    {"P2", 81},
    {"P3", 82},
    {"PAR", 25},
    {"PART", 96},
    {"PASSIVE", 55},
    {"PER", 102},
    {"PERFLEX", 24},
    {"PLU", 71},
    {"PM1", 212},
    {"PM2", 213},
    {"PM3", 214},
    {"PN", 41},
    {"PN1", 212},
    {"PN2", 213},
    {"PN3", 214},
    {"PNCOM", 232},
    {"POSITIVE", 184},
    {"POSP", 152},
    {"POSSESSIVE", 22},
    {"POT", 248},
    {"PREFIX", 191},
    {"PREP", 150},
    {"PREPAT", 151},
    {"PRS", 101},
    {"PRT", 102},
    {"PSTPER", 104},
    {"QNT", 250},
    {"REC", 249},
    {"RECLPART", 13},
    {"REFLX", 24},
    {"RELINTR", 23},
    {"RG2", 213},
    {"SGL", 70},
    {"SHORT", 120},
    {"STR", 230},
    {"SUB", 1},
    {"SUBJ", 91},
    {"SUFFIX", 193},
    {"SUP", 53},
    {"SUPER", 185},
    {"SXE", 190},
    {"TOP", 235},
    {"TRANS", 161},
    {"VB1", 212},
    {"VB2", 213},
    {"VB3", 214},
    {"VOC", 116},
};

namespace {

// The field of each group of feature codes. A narrow field is one byte and holds
// bits 0-7 of its group; a wide field is 16 bits, little-endian, and holds bits
// 0-15. Codes whose bit does not fit their field have no place; bytes 5, 11, 15,
// 24 and 31 belong to no group.
struct FeatureField {
    // Both ends of the code range belong to the group.
    int firstCode;
    int lastCode;
    int byte;
    bool wide;
};

// The ranges run from 0 to 259 without gap or overlap, so the first match is the only one. In a
// narrow group the units digits 8 and 9 have no bit, while a wide group of ten codes has room for
// all of them. In the two 20-code groups the offsets 16-19, codes 226-229 and 256-259, have none.
constexpr FeatureField kFeatureFields[] = {
    {0, 9, 0, false},       // COR SUB
    {10, 19, 1, false},     // particles
    {20, 29, 2, false},     // pronoun kinds
    {30, 39, 3, false},     // article kinds
    {40, 49, 4, false},     // noun kinds
    {50, 59, 6, true},      // verb kinds and voice
    {60, 69, 8, false},     // gender
    {70, 79, 9, false},     // number
    {80, 89, 10, false},    // person
    {90, 99, 12, true},     // mood
    {100, 109, 14, false},  // tense
    {110, 119, 16, true},   // case
    {120, 129, 18, false},  // SHORT
    {130, 139, 19, false},  // definiteness
    {140, 149, 20, false},  // numeral kind
    {150, 159, 21, false},  // preposition kind
    {160, 169, 22, false},  // transitivity
    {170, 179, 23, false},  // IA A
    {180, 189, 25, false},  // degree
    {190, 199, 26, false},  // affix kind
    {200, 209, 27, false},  // NOMORPH
    {210, 229, 28, true},   // inflection classes
    {230, 239, 30, false},  // name kinds
    {240, 259, 32, true},   // local cases
};

// The last row must stay the one with the highest bytes: it is wide and starts at byte 32, so the
// set ends after byte 33.
static_assert(kFeatureFields[sizeof kFeatureFields / sizeof kFeatureFields[0] - 1].byte + 2 == kMorphFeatureBytes);

}  // namespace

const char* MorphTagName(int index) {
    if (index <= 0 || index >= kMorphTagCount) return "";
    // The index is an offset into the morph-tag range: index 1 reads row 173, "AJ", and index 213
    // reads row 385, "V_MAIN".
    return PhoneWordNameTable[kMorphTagNameRows.first + index];
}

bool FeatureCodePlace(int code, FeatureBit* place) {
    for (const FeatureField& field : kFeatureFields) {
        if (code < field.firstCode || code > field.lastCode) continue;
        const int bit = code - field.firstCode;
        // Returning here is final, since no later group can hold the code. Code 28 gives bit 8 in
        // a narrow field and fails; code 248 gives bit 8 in a wide field and passes.
        if (bit >= (field.wide ? 16 : 8)) return false;
        // A null place turns the call into a plain test of whether the code has a bit.
        if (place) *place = {field.byte, bit, field.wide};
        return true;
    }
    return false;
}

void SetFeatureCode(MorphFeatureSet* set, int code) {
    FeatureBit place;
    if (!set || !FeatureCodePlace(code, &place)) return;
    // Bits 8-15 of a wide field land in its second byte. Code 250 has byte 32 and bit 10, so it
    // sets bit 2 of byte 33. Bits already set stay set, which lets a caller gather several
    // features in one set.
    set->bytes[place.byte + place.bit / 8] |= static_cast<uint8_t>(1u << (place.bit % 8));
}

bool TestFeatureCode(const MorphFeatureSet* set, int code) {
    FeatureBit place;
    // The place is filled only when FeatureCodePlace succeeds, so this return must come before it
    // is read.
    if (!set || !FeatureCodePlace(code, &place)) return false;
    return (set->bytes[place.byte + place.bit / 8] >> (place.bit % 8)) & 1u;
}

int PosTagIndex(const char* name) {
    if (!name) return kTagNone;
    // The scan includes row 0, so an empty name yields 0 just as an unknown one does.
    for (int i = 0; i < kPosTagCount; ++i)
        if (std::strcmp(PosTagNames[i], name) == 0) return i;
    return kTagNone;
}

int InfFormCode(const char* name) {
    if (!name) return 0;
    // The whole string must match, so "INFLO" does not stop here and "INFCU" gives 0.
    if (std::strcmp(name, "INF") == 0) return kFormCodeInf;
    if (std::strcmp(name, "INFLO") == 0) return kFormCodeInflo;
    return 0;
}
