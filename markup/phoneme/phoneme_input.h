// Conversion of the ph text of a phoneme element into the engine's phone codes, for
// SAPI phone names, IPA code points and three X-SAMPA dialects, and the phoneme
// blocks that carry the codes, with the element text, into the prepared text.
//
// Codes written: the phones 1-55, the syllable boundary kMarkerI, the word boundary
// kMarkerK and, from SAPI input only, the punctuation codes 202-205.
#pragma once
#include <cstddef>
#include <cstdint>

#include "analysis/phone_inventory.h"

// The stress mark that waits for the next vowel.
enum class PendingStress : uint8_t { kNone, kPrimary, kSecondary, kDouble };

// The punctuation codes of SAPI input: "_." "_?" "_!" "_,".
enum : PhoneCode {
    kPhonePunctPeriod = 202,
    kPhonePunctQuestion = 203,
    kPhonePunctExclamation = 204,
    kPhonePunctComma = 205,
};

// The stressed twin of an unstressed vowel (A0 -> A1 ... UN0 -> UN1); every other
// code (AX0, IH0, UH0, stressed vowels, consonants, markers) comes back unchanged.
PhoneCode RaiseStressedVowel(PhoneCode code);
// The nasal twin of an oral vowel (A0 -> AN0, A1 -> AN1 ... U1 -> UN1); every other
// code comes back unchanged.
PhoneCode NasalVowelTwin(PhoneCode code);

// ---- Tag converters. Each answers 1 with one or more phoneme blocks in out, or -1
// with a copy of the element text in out (cut to outSize - 1 bytes when longer), so
// that the element text is spoken instead. An outSize of 0 leaves out untouched.

// The X-SAMPA dialect named by alphabet: "x-ntsampa" variant 1, "x-tasampa" variant
// 2, anything else variant 0 (names compared without regard to case). The codes are
// cut into segments of at most 64, one block each.
int ConvertSampaPhonemeTag(const char* alphabet, const char* ph, const char* elementText, char* out,
                           size_t outSize);
// x-ntsampa text of another language, given by its ISO 639-2 code.
int ConvertForeignSampaPhonemeTag(const char* language, const char* ph, const char* elementText, char* out,
                                  size_t outSize);
// SAPI phone names; one block.
int ConvertSapiPhonemeTag(const char* ph, const char* elementText, char* out, size_t outSize);
// IPA code points as decimal numbers separated by ";"; one block.
int ConvertIpaPhonemeTag(const char* ph, const char* elementText, char* out, size_t outSize);

// ---- X-SAMPA segments.

// The codes of one segment: at most kPhoneStringMaxCodes and a NUL.
struct XsampaSegment {
    PhoneCode codes[kPhoneStringMaxCodes + 1];
    int count;
};

// Convert from the start of text into the segment, up to the end of the text or
// until the segment would pass 64 codes; then the segment is cut after the last
// boundary code it holds and the answer points at the boundary symbol that wrote
// it, where the next segment starts. Answer: the number of text bytes used, or 0 on
// failure (an unknown symbol, a refused rule, 64 codes without a boundary).
// variant: 0 x-sampa, 1 x-ntsampa, 2 x-tasampa.
int ConvertSampaPhonemeString(XsampaSegment* segment, const char* text, int variant);
int ConvertForeignSampaPhonemeString(XsampaSegment* segment, const char* text, const char* language);

// The variant given to XsampaPhoneToCode by the foreign converter (it uses the
// x-ntsampa rules with its language code).
constexpr int kXsampaForeignVariant = 1;
constexpr int kXsampaRuleMaxCodes = 2;

// The rule of a kind-2 symbol (the whole NUL-ended text is the symbol) for a
// variant, under the pending mark, with the language code (NULL or "" for none):
// writes up to kXsampaRuleMaxCodes codes to codes and answers how many (0, 1 or 2),
// or -1 when the symbol cannot be converted.
int XsampaPhoneToCode(const char* symbol, PhoneCode* codes, int variant, PendingStress mark,
                      const char* language);

// A per-language source of further X-SAMPA symbols for x-ntsampa and x-tasampa,
// asked after each symbol length: the number of text bytes it converted into the
// segment, or -1 when it knows no symbol of that length there. This language adds
// none.
int XsampaLangPhoneHook(int variant, const char* text, int length, XsampaSegment* segment);

// ---- SAPI and IPA.

// Appends the codes of the SAPI names of ph at out[*position] and advances
// *position; the codes are ended with a NUL and trailing word boundaries removed.
// Answers 1, or 0 on failure: an unknown or refused name, no code, or more than room
// codes (out must hold room + 1 bytes from *position).
int ConvertSapiPhonemeString(PhoneCode* out, const char* ph, int room, int* position);
// Writes the codes of the IPA list ph to out, NUL-ended: 1 when at least one code
// and no more than room result (out holds room + 1 bytes), else 0.
int ParseIpaCodePoints(PhoneCode* out, const char* ph, int room);

// The special SAPI names (reduced vowels and the nasal mark), by their row number in
// SapiPhoneNames: applies the name at codes[*count] under *mark and answers the
// number of codes written (0 or 1), or -1 when the name is refused. The nasal mark
// changes codes[*count - 1] when that is a vowel.
int SapiPhoneToCode(int nameRow, PhoneCode* codes, PendingStress* mark, int* count);
// The same for the special IPA code points 601, 618, 650 and 771.
int IpaPhoneToCode(int codePoint, PhoneCode* codes, PendingStress* mark, int* count);
