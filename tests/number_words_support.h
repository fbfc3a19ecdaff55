// Shared by the tests of the number and ordinal writers: the words of a work text as
// they are heard, and work texts that end exactly where the buffer ends.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "tpp/numbers/agreement.h"
#include "tpp/text_helpers.h"
#include "tpp/tpp_record.h"

namespace qxtest {

// The text with the number-word marks removed, every run of blanks made one blank
// and the blanks at both ends cut.
inline std::string SpokenWords(const char* text) {
    std::string out;
    bool blank = false;
    for (const char* p = text; *p; ++p) {
        if (static_cast<unsigned char>(*p) == kNumberWordMark) continue;
        if (*p == ' ') {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) out += ' ';
        blank = false;
        out += *p;
    }
    return out;
}

// A work text of exactly kWorkTextSize bytes holding `fill` bytes of 'x', so that a
// write past the buffer is seen by the address sanitizer.
inline std::vector<char> FilledWorkText(size_t fill) {
    std::vector<char> text(kWorkTextSize, '\0');
    std::memset(text.data(), 'x', fill);
    return text;
}

inline AgreementRecord MakeRecord(int gender, int number = 0, int reading = 0) {
    AgreementRecord r{};
    r.gender = static_cast<uint8_t>(gender);
    r.number = static_cast<uint8_t>(number);
    r.reading = static_cast<uint8_t>(reading);
    return r;
}

}  // namespace qxtest
