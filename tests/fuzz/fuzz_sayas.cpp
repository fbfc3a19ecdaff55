// Say-as and phoneme elements of any content through the interpretation and the
// phoneme converters, into an output area of any size (a heap block of exactly that
// size, and the element text and the format and detail buffers in blocks of their
// own sizes, so a write or read past any of them is caught):
//   - 1 leaves one or more well-formed blocks and nothing else: a known type
//     string, a pause field of digits up to 65535 on the last block only and only
//     when the element has a pause time, a body without "</say-as>", and only the
//     types the interpret-as name can give; the date, time and duration bodies are
//     three fields of digits or "N" (a time may add " A" or " P"); phoneme blocks
//     carry codes 1-55, 73, 75 and 202-205 only, at most 64 per block;
//   - -1 leaves the element text (as trimmed by the handler), cut to the area.
//   byte 0:     what runs: the 22 interpret-as names, then the X-SAMPA tag
//               converter, the foreign one, SAPI and IPA (the value modulo 26); the
//               value divided by 26 chooses the letter case of the name and the
//               X-SAMPA dialect
//   bytes 1-2:  the area size, 0-2047 (low 11 bits)
//   then:       the element text, the format (the language for foreign X-SAMPA),
//               the detail, the pause time and the ph text, separated by zero bytes;
//               each of the first three is cut to 511 bytes as the tag handler
//               passes them
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_harness.h"
#include "markup/phoneme/phoneme_input.h"
#include "markup/sayas/say_as_block.h"
#include "markup/sayas/say_as_interpret.h"
#include "phoneme_block_text.h"

namespace qxfuzz {
namespace {

constexpr size_t kFieldLimit = kSayAsFieldSize - 1;
constexpr int kConverterCount = 4;

struct ParsedBlock {
    int type;
    bool paused;
    std::string pause;
    std::string body;
};

// The blocks of a NUL-ended output, or false when it is not a row of whole blocks.
bool ParseBlocks(const std::string& text, std::vector<ParsedBlock>& blocks) {
    const std::string closing = kSayAsClosing;
    size_t at = 0;
    while (at < text.size()) {
        int type = -1;
        for (int t = 0; t < kSayAsTypeCount; ++t) {
            const size_t n = std::strlen(SayAsTypeStrings[t]);
            if (text.compare(at, n, SayAsTypeStrings[t]) == 0) {
                type = t;
                at += n;
                break;
            }
        }
        if (type < 0) return false;
        ParsedBlock block{type, false, std::string(), std::string()};
        if (at < text.size() && static_cast<unsigned char>(text[at]) == kSayAsPauseBracket) {
            const size_t end = text.find(static_cast<char>(kSayAsPauseBracket), at + 1);
            if (end == std::string::npos) return false;
            block.paused = true;
            block.pause = text.substr(at + 1, end - at - 1);
            if (block.pause.empty()) return false;
            long value = 0;
            for (char c : block.pause) {
                if (c < '0' || c > '9') return false;
                value = value * 10 + (c - '0');
                if (value > kSayAsMaxPause) return false;
            }
            at = end + 1;
        }
        const size_t end = text.find(closing, at);
        if (end == std::string::npos || end == at) return false;
        block.body = text.substr(at, end - at);
        blocks.push_back(block);
        at = end + closing.size();
    }
    return !blocks.empty();
}

// Three fields of digits or "N", one blank between, then the allowed tail.
bool IsFieldBody(const std::string& body, bool clock) {
    std::string rest = body;
    if (clock && rest.size() > 2 && (rest.compare(rest.size() - 2, 2, " A") == 0 ||
                                     rest.compare(rest.size() - 2, 2, " P") == 0))
        rest.resize(rest.size() - 2);
    int fields = 0;
    size_t at = 0;
    while (true) {
        const size_t end = rest.find(' ', at);
        const std::string field = rest.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (field.empty()) return false;
        if (field != "N")
            for (char c : field)
                if (c < '0' || c > '9') return false;
        ++fields;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return fields == 3;
}

bool TypeAllowed(const char* name, SayAsType type) {
    struct Row {
        const char* name;
        SayAsType types[3];
        int count;
    };
    using T = SayAsType;
    static const Row rows[] = {
        {"sapi:address", {T::kAddress}, 1},
        {"sapi:currency", {T::kCurrency}, 1},
        {"sapi:date", {T::kDate}, 1},
        {"sapi:email", {T::kNet}, 1},
        {"sapi:number", {T::kCardinal, T::kDigits, T::kFraction}, 3},
        {"sapi:phone", {T::kTelephone}, 1},
        {"sapi:time", {T::kDuration, T::kTime}, 2},
        {"sapi:web", {T::kNet}, 1},
        {"ssml:cardinal", {T::kCardinal}, 1},
        {"ssml:characters", {T::kCharacters}, 1},
        {"ssml:date", {T::kDate}, 1},
        {"ssml:ordinal", {T::kOrdinal}, 1},
        {"ssml:telephone", {T::kTelephone}, 1},
        {"ssml:time", {T::kTime}, 1},
        {"qxml:duration", {T::kDuration}, 1},
        {"vxml:boolean", {T::kBoolean}, 1},
        {"vxml:currency", {T::kCurrency}, 1},
        {"vxml:date", {T::kDate}, 1},
        {"vxml:digits", {T::kDigits}, 1},
        {"vxml:number", {T::kCardinal}, 1},
        {"vxml:phone", {T::kTelephone}, 1},
        {"vxml:time", {T::kTime}, 1},
    };
    for (const Row& row : rows) {
        if (std::strcmp(row.name, name) != 0) continue;
        for (int i = 0; i < row.count; ++i)
            if (row.types[i] == type) return true;
        return false;
    }
    return false;
}

// A heap copy of exactly size bytes holding the text and a NUL (size > length).
std::unique_ptr<char[]> HeapText(const std::string& text, size_t size) {
    std::unique_ptr<char[]> buffer(new char[size]);
    std::memset(buffer.get(), 0, size);
    std::memcpy(buffer.get(), text.data(), text.size());
    return buffer;
}

bool CheckSayAs(const char* name, const std::string& pause, int32_t result, const char* out, size_t area,
                const char* trimmed) {
    if (result == -1) return area == 0 || std::string(out) == std::string(trimmed).substr(0, area - 1);
    if (result != 1 || area == 0) return false;
    std::vector<ParsedBlock> blocks;
    if (!ParseBlocks(out, blocks)) return false;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const ParsedBlock& block = blocks[i];
        const SayAsType type = static_cast<SayAsType>(block.type);
        if (!TypeAllowed(name, type) || block.type != blocks[0].type) return false;
        // The pause time rides on the last block, as it was given.
        const bool last = i + 1 == blocks.size();
        if (block.paused != (last && !pause.empty())) return false;
        if (block.paused && block.pause != pause) return false;
        if (type == SayAsType::kDate || type == SayAsType::kDuration || type == SayAsType::kTime) {
            if (blocks.size() != 1 || !IsFieldBody(block.body, type == SayAsType::kTime)) return false;
        }
    }
    return true;
}

bool CheckPhoneme(int converter, int32_t result, const char* out, size_t area, const std::string& element) {
    if (result == -1) return area == 0 || std::string(out) == element.substr(0, area - 1);
    if (result != 1 || area == 0) return false;
    const auto blocks = qxtest::ParsePhonemeBlocks(out);
    if (!blocks) return false;
    if (converter >= 2 && blocks->size() != 1) return false;
    for (size_t i = 0; i < blocks->size(); ++i) {
        if ((*blocks)[i].codes.size() > static_cast<size_t>(kPhoneStringMaxCodes)) return false;
        if (i > 0 && !(*blocks)[i].display.empty()) return false;
    }
    return true;
}

}  // namespace

bool FuzzSayAs(const uint8_t* data, size_t size) {
    if (size < 3) return true;
    const int choice = data[0] % (kSayAsInterpretCount + kConverterCount);
    const int flavour = data[0] / (kSayAsInterpretCount + kConverterCount);
    const size_t area = (static_cast<size_t>(data[1]) | static_cast<size_t>(data[2]) << 8) & 0x7FF;
    std::vector<std::string> fields(5);
    size_t field = 0;
    for (size_t i = 3; i < size; ++i) {
        if (data[i] == 0) {
            if (++field == fields.size()) break;
            continue;
        }
        fields[field] += static_cast<char>(data[i]);
    }
    for (size_t i = 0; i < 3; ++i)
        if (fields[i].size() > kFieldLimit) fields[i].resize(kFieldLimit);
    const std::string& text = fields[0];
    const std::string& pause = fields[3];
    const std::string& ph = fields[4];

    std::unique_ptr<char[]> out(new char[area ? area : 1]);
    std::memset(out.get(), 0x55, area ? area : 1);
    if (choice < kSayAsInterpretCount) {
        const char* name = SayAsInterpretNames[choice];
        std::string calledName = name;
        if (flavour & 1)
            for (char& c : calledName)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        auto element = HeapText(text, text.size() + 1);
        auto format = HeapText(fields[1], kSayAsFieldSize);
        auto detail = HeapText(fields[2], kSayAsFieldSize);
        const int32_t result = InterpretSayAs(element.get(), out.get(), static_cast<int32_t>(area),
                                              calledName.c_str(), format.get(), detail.get(), pause.c_str(),
                                              nullptr);
        if (area == 0) return result == -1 && static_cast<unsigned char>(out[0]) == 0x55;
        if (!std::memchr(out.get(), 0, area)) return false;
        if (std::memchr(format.get(), 0, kSayAsFieldSize) == nullptr) return false;
        if (std::memchr(detail.get(), 0, kSayAsFieldSize) == nullptr) return false;
        return CheckSayAs(name, pause, result, out.get(), area, element.get());
    }

    const int converter = choice - kSayAsInterpretCount;
    static const char* const kDialects[] = {"x-sampa", "x-ntsampa", "x-tasampa", "X-NTSAMPA"};
    int result = 0;
    switch (converter) {
        case 0:
            result = ConvertSampaPhonemeTag(kDialects[flavour % 4], ph.c_str(), text.c_str(), out.get(), area);
            break;
        case 1:
            result = ConvertForeignSampaPhonemeTag(fields[1].c_str(), ph.c_str(), text.c_str(), out.get(), area);
            break;
        case 2: result = ConvertSapiPhonemeTag(ph.c_str(), text.c_str(), out.get(), area); break;
        default: result = ConvertIpaPhonemeTag(ph.c_str(), text.c_str(), out.get(), area); break;
    }
    if (area == 0) return result == -1 && static_cast<unsigned char>(out[0]) == 0x55;
    if (!std::memchr(out.get(), 0, area)) return false;
    return CheckPhoneme(converter, result, out.get(), area, text);
}

}  // namespace qxfuzz
