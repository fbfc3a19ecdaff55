// Phone strings of the tests written as text.
#pragma once
#include <string>

struct SentenceWord;

namespace qxtest {

// Phone names separated by blanks; "." stands for the I marker, "+" for H, "#" for
// K, "~" for L and "@n" for the raw byte n.
std::string PhoneBytes(const std::string& text);
// The reverse: a phone string (up to its 0 byte) in the notation of PhoneBytes, a
// byte that is neither a phone nor a marker written as "@n".
std::string PhoneNames(const char* phones);

// The word's phones as the word builder copies them: codes 1-56 up to the first
// byte that is neither a phone nor a marker, at most 65 bytes.
void FillWordPhones(SentenceWord& w, const std::string& bytes);

}  // namespace qxtest
