// Agreement of a number with the words around it: the next words of the text are
// handed to the word analysis and the gender and number of the first noun reading
// are written into the caller's AgreementRecord. Most functions also answer the form
// row (kFormRowMasculine or kFormRowFeminine) for the number writers.
#pragma once
#include <cstdint>

struct TPP;
struct AgreementRecord;

// Reading kinds a number reader passes by address.
constexpr int kReadKindCardinal = 1;
constexpr int kReadKindOrdinal = 2;
constexpr int kReadKindDigits = 3;

// Copies the next n words of the text (leading TAB, LF, CR, blanks and 0xA0 skipped;
// a word is a run of letters, and a single blank followed by a letter starts the
// next one) into output, which holds at least 30 * n bytes; at most 30 * n - 1
// bytes are copied, one final '.' and then one final blank are dropped. The length
// written, 0 when no word follows (also for NULL or n < 1).
int NormNextWords(const char* text, char* output, int n);

// The gender and number of the noun after a cardinal or an ordinal. An ordinal
// (reading kind other than cardinal) of a value above 0 gets the ordinal reading;
// a year after the tokens "ano" "de" is masculine without an analysis. The feminine
// row when the record is feminine and the reading kind is cardinal, else the
// masculine row.
int NormNextNounAgreement(TPP* tpp, const char* number, const char* following, AgreementRecord* record,
                          int* readingKind, const char* unused);

// The gender of the noun among the (at most three) words after a time: cardinal
// reading; with no noun found the gender is masculine when flag is set, feminine
// when it is clear. 0.
int NormNounGenderFromNext(TPP* tpp, const char* unused1, const char* unused2, const char* following,
                           AgreementRecord* record, int flag);

// The gender and number of the word right after a quantity (its unit or noun):
// plural from 2 on, masculine when the word cannot be analysed. Feminine or
// masculine row.
int NormFollowingNounAgreement(TPP* tpp, const char* number, const char* following, AgreementRecord* record);

// Fills out for the denominator of a fraction from the numerator's record and the
// word after the fraction. 0, the form row of the denominator.
int NormFractionNounAgreement(TPP* tpp, const char* denominator, const char* following,
                              const AgreementRecord* numerator, AgreementRecord* out);

// The names accepted as known without an analysis (compared ignoring case here);
// the title V before one of them reads Via (compared byte for byte there).
constexpr int kViaStreetCount = 1;
extern const char* const ViaStreetList[kViaStreetCount];

// 1 when the word is known to the text dictionary, a noun of the analysis (its
// gender, 1 or 2, then goes to *gender), a proper name of capitalised shape, or a
// name of ViaStreetList; else 0 (also for no word, an empty one or one of 30 bytes
// or more).
int NormWordGender(TPP* tpp, const char* unused, char* gender, const char* word);

// In place: a word holding '-' is replaced by the part after its first '-'; then
// trailing TAB, LF, CR, blanks, '!', ',', '.', ';', '?' and the in-band control
// bytes 0x8D, 0x8F and 0x9D are cut. NULL does nothing.
void NormTrimWordAfterDash(char* word);
