// Roman numerals in running text. A piece of a word made of the capitals C D I L M
// V X is read as a number only in a context that asks for one: after or before a
// title word (século XXI, capítulo IV, Papa Bento XVI), after a numeral read just
// before, after "dom" and a royal name, and a few fixed phrases. Everywhere else it
// stays a plain word (initials, "MIX", "CD").
#pragma once
#include <cstdint>

struct TPP;
struct AgreementRecord;

// Words after (or before) which a Roman numeral is read as a number, compared
// without regard to case: nouns that number their kind, and given names of
// Portuguese and Brazilian kings and of saints and popes.
constexpr int kRomanTitleWordCount = 27;
inline constexpr const char* RomanTitleWords[kRomanTitleWordCount] = {
    "cap\xEDtulo",
    "epis\xD3" "dio",
    "s\xE9" "culo",
    "s\xE9" "culos",
    "pra\xE7" "a",
    "Congresso",
    "Forum",
    "Seminario",
    "Papa",
    "Afonso",
    "Sancho",
    "Dinis",
    "Pedro",
    "Fernando",
    "Jo\xE3o",
    "Manuel",
    "Sebasti\xE3o",
    "Henrique",
    "Filipe",
    "Jos\xE9",
    "Lu\xEDs",
    "Carlos",
    "Bento",
    "Paulo",
    "Pio",
    "Le\xE3o",
    "Greg\xF3rio",
};

// The royal given name that, after "dom", asks for an ordinal (dom Duarte I).
inline constexpr const char* kRomanRoyalName = "Duarte";

// 1 when the piece of a word is a Roman numeral to be read as a number here: its
// value's decimal digits go to digits (a work text), the form row to *formRow
// (kFormRowOrdinal for an ordinal, kFormRowMasculine or kFormRowFeminine for a
// cardinal) and the reading kind to the record (kReadingOrdinal or
// kReadingCardinal; every other field 0). 0 otherwise: digits empty, the outputs
// untouched. The suffix output is always left empty.
//
// The last two tokens of the list are analysed first, and the words of the
// following text when no token decides; the analysis overwrites the analysis fields
// of the first tokens of the list, which the sentence's final analysis writes again.
int NormRomanNumeralContext(TPP* tpp, const char* piece, const char* following, char* digits, int32_t* formRow,
                            AgreementRecord* record, char* suffix);

// The words of a numeral that NormRomanNumeralContext accepted, as tokens of class
// 25 from start to end: a cardinal (NumberToWords) when the record's reading is
// kReadingCardinal, else an ordinal (OrdinalToWords, masculine unless the record
// says otherwise). kAppendOk, or kAppendListFull when a writer or the list has no
// room (the list is then as it was).
int AppendRomanNumeralWords(TPP* tpp, const char* digits, int32_t formRow, AgreementRecord* record, int32_t start,
                            int32_t end);
