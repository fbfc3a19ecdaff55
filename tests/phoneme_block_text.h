// Reading phoneme blocks back out of a converter's output area, for the tests and
// the fuzz harness: the blocks must follow one another with nothing between or
// after them, each with the phoneme type string, no pause field, a display text,
// the code separator, one or more codes of the allowed set and the closing.
#pragma once
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "analysis/phone_inventory.h"
#include "markup/sayas/say_as_block.h"

namespace qxtest {

struct PhonemeBlockText {
    std::string display;
    std::vector<PhoneCode> codes;
};

// The codes a phoneme block may carry: phones, the two boundaries, the four
// punctuation codes.
inline bool IsPhonemeBlockCode(unsigned code) {
    return (code >= 1 && code <= 55) || code == 73 || code == 75 || (code >= 202 && code <= 205);
}

// The blocks of a NUL-ended output, or nothing when it is not well formed.
inline std::optional<std::vector<PhonemeBlockText>> ParsePhonemeBlocks(const char* out) {
    const std::string text = out;
    const std::string header = SayAsTypeString(SayAsType::kPhoneme);
    const std::string closing = kSayAsClosing;
    std::vector<PhonemeBlockText> blocks;
    size_t at = 0;
    while (at < text.size()) {
        if (text.compare(at, header.size(), header) != 0) return std::nullopt;
        at += header.size();
        const size_t end = text.find(closing, at);
        if (end == std::string::npos) return std::nullopt;
        const std::string body = text.substr(at, end - at);
        const size_t separator = body.rfind(static_cast<char>(kPhonemeCodeSeparator));
        if (separator == std::string::npos || separator + 1 == body.size()) return std::nullopt;
        PhonemeBlockText block;
        block.display = body.substr(0, separator);
        if (block.display.find(static_cast<char>(kPhonemeCodeSeparator)) != std::string::npos) return std::nullopt;
        if (!block.display.empty() && static_cast<unsigned char>(block.display[0]) == kSayAsPauseBracket)
            return std::nullopt;
        for (size_t i = separator + 1; i < body.size(); ++i) {
            const unsigned code = static_cast<unsigned char>(body[i]);
            if (!IsPhonemeBlockCode(code)) return std::nullopt;
            block.codes.push_back(static_cast<PhoneCode>(code));
        }
        blocks.push_back(block);
        at = end + closing.size();
    }
    if (blocks.empty()) return std::nullopt;
    return blocks;
}

// Codes as phone names, "#" for the word boundary, "|" for the syllable boundary and
// the number of any other code, one blank between.
inline std::string CodeNames(const std::vector<PhoneCode>& codes) {
    std::string names;
    for (PhoneCode c : codes) {
        if (!names.empty()) names += ' ';
        if (c == kMarkerK) names += '#';
        else if (c == kMarkerI) names += '|';
        else if (IsPhone(c)) names += PhoneName(c);
        else names += std::to_string(c);
    }
    return names;
}

inline std::string CodeNames(const PhoneCode* codes, int count) {
    return CodeNames(std::vector<PhoneCode>(codes, codes + count));
}

}  // namespace qxtest
