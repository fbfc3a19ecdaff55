// The steps every say-as interpretation handler shares: the pause-time check, the
// trimming of the element text, reading a number, and writing the finished block.
#pragma once
#include <cstddef>
#include <cstdint>

#include "markup/sayas/say_as_block.h"

// Blank for the interpretation handlers: blank, TAB, line feed, carriage return.
inline bool IsSayAsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// 1 when the pause time is empty (no pause field) or a decimal number from 0 to
// 65535, digits only; else 0.
int SayAsPauseValid(const char* pause);
// Trims blanks and 0xA0 off both ends of the element text, in place: 1 when
// something is left, else 0.
int SayAsTrimText(char* text);
// The length of the run of ASCII digits at text (0 when text holds no digit
// there). The run is taken whole, whatever its length.
int SayAsNumberLength(const char* text);
// Writes the block of the type with the pause field and body: 1, or -1 with out
// untouched when it is refused or does not fit outSize bytes with its NUL.
int32_t SayAsWriteBlock(char* out, int32_t outSize, SayAsType type, const char* pause, const char* body,
                        size_t bodyLength);
// Copies the element text into out as the failure answer: at most outSize - 1
// bytes and a NUL; nothing when outSize is 0 or less.
void SayAsCopyElementText(const char* text, char* out, int32_t outSize);
