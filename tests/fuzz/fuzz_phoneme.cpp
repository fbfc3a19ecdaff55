// The ph text of a phoneme element of any bytes through the four converters into an
// output area of any size (a heap block of exactly that size, so a write past it is
// caught): 1 leaves well-formed phoneme blocks (codes only 1-55, 73, 75, 202-205;
// X-SAMPA blocks of at most 64 codes, SAPI and IPA a single block), -1 leaves the
// element text, cut to the area.
//   byte 0:     the converter: x-sampa, x-ntsampa, x-tasampa, foreign x-ntsampa,
//               x-sapi or ipa (the value modulo 6); for foreign text the value
//               divided by 6 chooses the language
//   bytes 1-2:  the area size, 0-2047 (low 11 bits)
//   then:       the element text, a zero byte, and the ph text
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/fuzz_harness.h"
#include "markup/phoneme/phoneme_input.h"
#include "phoneme_block_text.h"

namespace qxfuzz {

bool FuzzPhonemeInput(const uint8_t* data, size_t size) {
    if (size < 3) return true;
    static const char* const kLanguages[] = {"pol", "ger", "swe", "spa", "qev", "rus", "ces", "slk", "fra", ""};
    const int converter = data[0] % 6;
    const char* language = kLanguages[(data[0] / 6) % (sizeof kLanguages / sizeof kLanguages[0])];
    const size_t area = (static_cast<size_t>(data[1]) | static_cast<size_t>(data[2]) << 8) & 0x7FF;
    const std::string rest(reinterpret_cast<const char*>(data + 3), size - 3);
    const size_t zero = rest.find('\0');
    const std::string element = rest.substr(0, zero);
    std::string ph = zero == std::string::npos ? std::string() : rest.substr(zero + 1);
    ph = ph.substr(0, ph.find('\0'));

    std::unique_ptr<char[]> out(new char[area]);
    std::memset(out.get(), 0x55, area);
    int result = 0;
    switch (converter) {
        case 0: result = ConvertSampaPhonemeTag("x-sampa", ph.c_str(), element.c_str(), out.get(), area); break;
        case 1: result = ConvertSampaPhonemeTag("x-ntsampa", ph.c_str(), element.c_str(), out.get(), area); break;
        case 2: result = ConvertSampaPhonemeTag("x-tasampa", ph.c_str(), element.c_str(), out.get(), area); break;
        case 3:
            result = ConvertForeignSampaPhonemeTag(language, ph.c_str(), element.c_str(), out.get(), area);
            break;
        case 4: result = ConvertSapiPhonemeTag(ph.c_str(), element.c_str(), out.get(), area); break;
        default: result = ConvertIpaPhonemeTag(ph.c_str(), element.c_str(), out.get(), area); break;
    }
    if (area == 0) return result == -1;
    if (std::memchr(out.get(), 0, area) == nullptr) return false;
    if (result == -1) return std::string(out.get()) == element.substr(0, area - 1);
    if (result != 1) return false;
    const auto blocks = qxtest::ParsePhonemeBlocks(out.get());
    if (!blocks) return false;
    if (converter >= 4 && blocks->size() != 1) return false;
    // The first block shows the element text, or "text" for a long one or one
    // holding a byte of the block layout.
    const bool shown = element.size() < 30 && element.find('\xFF') == std::string::npos &&
                       element.find('\x0F') == std::string::npos;
    if ((*blocks)[0].display != (shown ? element : std::string("text"))) return false;
    for (size_t i = 0; i < blocks->size(); ++i) {
        const auto& block = (*blocks)[i];
        if (block.codes.size() > static_cast<size_t>(kPhoneStringMaxCodes)) return false;
        if (i > 0 && !block.display.empty()) return false;
        // Punctuation codes come from SAPI names only.
        for (PhoneCode c : block.codes)
            if (c >= kPhonePunctPeriod && converter != 4) return false;
    }
    return true;
}

}  // namespace qxfuzz
