#include "markup/phoneme/phoneme_blocks.h"

#include <cstring>

#include "markup/phoneme/phoneme_input.h"
#include "markup/sayas/say_as_block.h"
#include "tpp/text_helpers.h"

namespace {

// An element text of this many bytes or more is shown as "text".
constexpr size_t kDisplayTextLimit = 30;
// The header and the display text must leave more than this many bytes of the area.
constexpr size_t kHeaderSpare = 10;

}  // namespace

PhoneCode RaiseStressedVowel(PhoneCode code) {
    switch (code) {
        case kPhoneA0: case kPhoneAH0: case kPhoneAN0:
        case kPhoneE0: case kPhoneEH0: case kPhoneEN0:
        case kPhoneI0: case kPhoneIN0:
        case kPhoneO0: case kPhoneOH0: case kPhoneON0:
        case kPhoneU0: case kPhoneUN0:
            return static_cast<PhoneCode>(code + 1);
        default:
            return code;
    }
}

PhoneCode NasalVowelTwin(PhoneCode code) {
    switch (code) {
        case kPhoneA0: return kPhoneAN0;
        case kPhoneA1: return kPhoneAN1;
        case kPhoneE0: return kPhoneEN0;
        case kPhoneE1: return kPhoneEN1;
        case kPhoneI0: return kPhoneIN0;
        case kPhoneI1: return kPhoneIN1;
        case kPhoneO0: return kPhoneON0;
        case kPhoneO1: return kPhoneON1;
        case kPhoneU0: return kPhoneUN0;
        case kPhoneU1: return kPhoneUN1;
        default: return code;
    }
}

std::string TrimmedPhonemeText(const char* ph) {
    std::string text = ph ? ph : "";
    size_t from = 0;
    size_t to = text.size();
    while (from < to && IsTextStageWhitespace(text[from])) ++from;
    while (to > from && IsTextStageWhitespace(text[to - 1])) --to;
    return text.substr(from, to - from);
}

int FailPhonemeTag(const char* elementText, char* out, size_t outSize) {
    if (!out || outSize == 0) return -1;
    const char* text = elementText ? elementText : "";
    size_t n = std::strlen(text);
    if (n > outSize - 1) n = outSize - 1;
    std::memcpy(out, text, n);
    out[n] = '\0';
    return -1;
}

bool PhonemeBlockWriter::Start(const char* elementText) {
    const char* text = elementText ? elementText : "";
    const size_t n = std::strlen(text);
    // A display text holding the code separator or the pause bracket would make the
    // block's layout ambiguous to its reader; such a text is shown as "text" too.
    const bool awkward = std::memchr(text, kPhonemeCodeSeparator, n) || std::memchr(text, kSayAsPauseBracket, n);
    display_ = n >= kDisplayTextLimit || awkward ? "text" : std::string(text, n);
    const size_t header = std::strlen(SayAsTypeString(SayAsType::kPhoneme)) + display_.size();
    return out_ && header + kHeaderSpare < outSize_;
}

bool PhonemeBlockWriter::Add(const PhoneCode* codes, int count) {
    if (count <= 0 || used_ >= outSize_) return false;
    std::string body = first_ ? display_ : std::string();
    body += static_cast<char>(kPhonemeCodeSeparator);
    body.append(reinterpret_cast<const char*>(codes), static_cast<size_t>(count));
    const int written =
        WriteSayAsBlock(out_ + used_, outSize_ - used_, SayAsType::kPhoneme, nullptr, body.data(), body.size());
    if (written < 0) return false;
    used_ += static_cast<size_t>(written);
    first_ = false;
    return true;
}
