// The in-band say-as block: how an interpreted say-as or phoneme element travels
// through the prepared text to the recogniser chain, and the one writer every
// interpretation handler and phoneme converter uses to put a block into its output
// area.
//
// A block is: the type string of its type, an optional pause field (0x0F, the pause
// in milliseconds as decimal digits 0-65535, 0x0F), the body, and kSayAsClosing. The
// body is never empty and holds no NUL. A phoneme body is the display text, the byte
// kPhonemeCodeSeparator and the phone codes, one byte each.
#pragma once
#include <cstddef>
#include <cstdint>

// The block types, in the order of the expansion handlers of the recogniser chain.
enum class SayAsType : uint8_t {
    kAddress,
    kBoolean,
    kCharacters,
    kCurrency,
    kDate,
    kDuration,
    kNet,
    kCardinal,
    kDigits,
    kFraction,
    kOrdinal,
    kPhoneme,
    kTelephone,
    kTime,
};

constexpr int kSayAsTypeCount = 14;

constexpr const char* SayAsTypeStrings[kSayAsTypeCount] = {
    "<say-as type=addr>",
    "<say-as type=bool>",
    "<say-as type=cha>",
    "<say-as type=curr>",
    "<say-as type=date>",
    "<say-as type=dur>",
    "<say-as type=net>",
    "<say-as type=num:c>",
    "<say-as type=num:d>",
    "<say-as type=num:f>",
    "<say-as type=num:o>",
    "<say-as type=phoneme>",
    "<say-as type=tel>",
    "<say-as type=time>",
};
static_assert(sizeof(SayAsTypeStrings) / sizeof(SayAsTypeStrings[0]) == kSayAsTypeCount, "14 type strings");

constexpr const char* kSayAsClosing = "</say-as>";
constexpr unsigned char kSayAsPauseBracket = 0x0F;
constexpr unsigned char kPhonemeCodeSeparator = 0xFF;
constexpr int32_t kSayAsMaxPause = 65535;

// The value of a pause text of decimal digits, or -1 when it holds another byte or
// passes kSayAsMaxPause. The digits are read one by one, so a long run cannot
// overflow. An empty text gives 0.
int32_t SayAsPauseValue(const char* pause);

// The type string of a type.
inline const char* SayAsTypeString(SayAsType type) { return SayAsTypeStrings[static_cast<int>(type)]; }

// Writes one block of the type at out: the type string, the pause field when pause
// is a non-empty text (NULL counts as empty), the bodyLength bytes of body, the
// closing and a NUL. Answers the number of bytes written before the NUL, or -1 with
// nothing written when:
//   - pause is not all decimal digits or its value is above kSayAsMaxPause;
//   - the body is empty or holds a NUL;
//   - the body holds the closing string, which would end the block early and turn
//     the rest of the body into running text;
//   - the block and its NUL do not fit the outSize bytes at out.
int WriteSayAsBlock(char* out, size_t outSize, SayAsType type, const char* pause, const char* body,
                    size_t bodyLength);
