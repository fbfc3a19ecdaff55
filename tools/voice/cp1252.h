// Conversions between UTF-8, in which Debian's word lists, texts and analysers
// speak, and Windows-1252, the only text the engine reads.
#pragma once
#include <string>

namespace qxvoice {

// The Windows-1252 bytes of a UTF-8 text. False when the text is not valid UTF-8 or
// holds a character that Windows-1252 lacks; out is then unspecified.
bool Utf8ToCp1252(const std::string& utf8, std::string& out);

// The UTF-8 form of Windows-1252 bytes; the five bytes that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+FFFD.
std::string Cp1252ToUtf8(const std::string& bytes);

}  // namespace qxvoice
