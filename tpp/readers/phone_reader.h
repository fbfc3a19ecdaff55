// Telephone numbers in running text: a run of digit groups written with blanks,
// hyphens, dots, parentheses and an optional leading "+", read digit by digit
// except for the groups that are service prefixes, which are read as numbers.
#pragma once
#include <cstdint>
#include <iterator>

struct TPP;
struct TokenSpan;

// Groups read as a number rather than digit by digit ("21" vinte e um, "800"
// oitocentos). Compared byte for byte.
inline constexpr const char* PhoneServicePrefixes[] = {"21", "300", "500", "646", "707", "760", "800", "808"};
static_assert(std::size(PhoneServicePrefixes) == 8, "eight service prefixes");

// The words that, as the last token before a number, make a telephone context in
// which shorter groupings are read as telephone numbers (compared ignoring case).
inline constexpr const char* PhoneContextWords[] = {
    "disque",
    "ext",
    "fax",
    "gsm",
    "ligue",
    "marque",
    "ramal",
    "tel",
    "telef",
    "telefone",
    "telem\xF3vel",
    "telex",
    "tlm",
    "voz",
};
static_assert(std::size(PhoneContextWords) == 14, "fourteen telephone context words");

// Limits of one number: digits over all groups, groups, digits of a country code.
constexpr int kPhoneMaxDigits = 13;
constexpr int kPhoneMaxGroups = 6;
constexpr int kPhoneGroupRoom = 7;
constexpr int kPhoneCountryCodeMax = 4;

// How NormPhoneGroupLength asks a group to be read.
constexpr int kPhoneGroupAsNumber = 1;
constexpr int kPhoneGroupAsDigits = 3;

// The telephone-number recogniser of the chain: the bytes consumed (the number, and
// a following extension word with the blank before it), 0 when the token list is
// full or the words do not fit a work text, -1 when the text at the position is not
// a telephone number.
int32_t ReadPhoneNumber(TPP* tpp, TokenSpan* span, const char* text, int32_t offset);

// 1 when count groups of digits (groups[i] NUL-ended) are to be read as a telephone
// number, else 0. international: the number began with "+"; context: a context word
// stands before it. The separator is the last one met between the groups.
int NormReadAsPhoneGroups(int count, const char* const* groups, int international, int context, char separator);

// The length of the group to read as one piece (its whole length); *mode becomes
// kPhoneGroupAsNumber for a service prefix, else kPhoneGroupAsDigits. The piece
// number is not used.
int NormPhoneGroupLength(const char* group, int piece, int* mode);

// Writes "ramal " into out when the word is "ext.", "ext" or "extension" (exact,
// lower case); otherwise out is left unchanged. Always 1.
int NormExtensionWord(const char* word, char* out);
