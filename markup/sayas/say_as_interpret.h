// Interpretation of say-as elements: the element's text, with its interpret-as
// name, format, detail and pause time, becomes one in-band say-as block (see
// say_as_block.h) that states the reading in a fixed, normalised form. The
// recogniser chain of the text stage later turns the block into words;
// interpretation only checks and normalises, it produces no words.
//
// Every handler has the shape of SayAsHandler and answers 1 when it wrote its
// block (or blocks) and the terminating NUL into out, or -1 (any negative value)
// on failure, with out untouched. A handler may trim the element text in place
// and may write a default into the format and detail buffers, which therefore
// are writable and hold kSayAsFieldSize bytes. Texts are NUL-ended; an absent
// format, detail or pause time is an empty string.
#pragma once
#include <cstdint>

struct TPP;

// The element text, format and detail that the tag handler passes hold at most
// 511 bytes and a NUL; the format and detail buffers are this large.
constexpr int kSayAsFieldSize = 512;
// The output area the tag handler gives.
constexpr int kSayAsOutputSize = 1536;
// The work buffer in which a handler builds its body.
constexpr int kSayAsWorkSize = 2900;

using SayAsHandler = int32_t (*)(char* text, char* out, int32_t outSize, char* format, char* detail,
                                 const char* pause);

// Looks the name up (without regard to case) among the 22 interpret-as names and
// calls its handler. 1 when a block was written to out; -1 when the name is empty
// or unknown or its handler failed, and then the element text is copied unchanged
// into out (cut to outSize - 1 bytes; an outSize of 0 leaves out untouched). The
// TPP record is not used.
int32_t InterpretSayAs(char* text, char* out, int32_t outSize, const char* name, char* format, char* detail,
                       const char* pause, TPP* tpp);

// The interpret-as names and their handlers, two parallel tables of 22 rows.
constexpr int kSayAsInterpretCount = 22;
extern const char* const SayAsInterpretNames[kSayAsInterpretCount];
extern const SayAsHandler SayAsInterpretHandlers[kSayAsInterpretCount];

// ---- Dates, times and durations.

int32_t InterpretSayAsDate(char* text, char* out, int32_t outSize, char* format, char* detail, const char* pause);
int32_t InterpretSapiDate(char* text, char* out, int32_t outSize, char* format, char* detail, const char* pause);
int32_t InterpretVxmlDate(char* text, char* out, int32_t outSize, char* format, char* detail, const char* pause);
int32_t InterpretSayAsTime(char* text, char* out, int32_t outSize, char* format, char* detail, const char* pause);
int32_t InterpretVxmlTime(char* text, char* out, int32_t outSize, char* format, char* detail, const char* pause);
int32_t InterpretSayAsDuration(char* text, char* out, int32_t outSize, char* format, char* detail,
                               const char* pause);
int32_t InterpretSapiTime(char* text, char* out, int32_t outSize, char* format, char* detail, const char* pause);

// Time-field modes of CheckTimeField.
constexpr int16_t kTimeFieldTwelveHour = 0;
constexpr int16_t kTimeFieldTwentyFourHour = 1;
constexpr int16_t kTimeFieldDuration = 3;
// 1 when the field is a valid hour ('H'), minute ('M') or second ('S') in the mode.
int CheckTimeField(const char* field, char kind, int16_t mode);

// ---- Telephones, characters, numbers, truth values, money, URLs, addresses.

int32_t InterpretSapiAddress(char* text, char* out, int32_t outSize, char* format, char* detail, const char* pause);
int32_t InterpretSapiEmail(char* text, char* out, int32_t outSize, char* format, char* detail, const char* pause);
int32_t InterpretSapiWeb(char* text, char* out, int32_t outSize, char* format, char* detail, const char* pause);
int32_t InterpretSapiNumber(char* text, char* out, int32_t outSize, char* format, char* detail, const char* pause);
int32_t InterpretSapiCurrency(char* text, char* out, int32_t outSize, char* format, char* detail,
                              const char* pause);
int32_t InterpretSapiPhone(char* text, char* out, int32_t outSize, char* format, char* detail, const char* pause);
int32_t InterpretSayAsTelephone(char* text, char* out, int32_t outSize, char* format, char* detail,
                                const char* pause);
int32_t InterpretVxmlPhone(char* text, char* out, int32_t outSize, char* format, char* detail, const char* pause);
int32_t InterpretSayAsCharacters(char* text, char* out, int32_t outSize, char* format, char* detail,
                                 const char* pause);
int32_t InterpretSayAsCardinal(char* text, char* out, int32_t outSize, char* format, char* detail,
                               const char* pause);
int32_t InterpretSayAsNumber(char* text, char* out, int32_t outSize, char* format, char* detail,
                             const char* pause);
int32_t InterpretSayAsOrdinal(char* text, char* out, int32_t outSize, char* format, char* detail,
                              const char* pause);
int32_t InterpretSayAsDigits(char* text, char* out, int32_t outSize, char* format, char* detail,
                             const char* pause);
int32_t InterpretSayAsFraction(char* text, char* out, int32_t outSize, char* format, char* detail,
                               const char* pause);
int32_t InterpretSayAsBoolean(char* text, char* out, int32_t outSize, char* format, char* detail,
                              const char* pause);
int32_t InterpretSayAsCurrency(char* text, char* out, int32_t outSize, char* format, char* detail,
                               const char* pause);
int32_t InterpretSayAsNet(char* text, char* out, int32_t outSize, char* format, char* detail, const char* pause);
int32_t InterpretSayAsAddress(char* text, char* out, int32_t outSize, char* format, char* detail,
                              const char* pause);

// The telephone-keypad digit of a letter (either case); '0' for every other byte.
char PhoneKeypadDigit(char byte);
// 1 for one to four bytes, all digits.
int IsShortDigitString(const char* text);
// 1 for one to five bytes, all digits.
int NormIsShortNumber(const char* text);
