// Harness of the English side of the pronunciation: words of any bytes read by the
// English trees, the English word detection on a sentence of them, the roads of
// their hyphen parts, and the English code conversions on raw codes, with the
// pronunciation test lexicon and the English test trees loaded.
#include <cstring>
#include <string>
#include <vector>

#include "analysis/eng_lts.h"
#include "analysis/english_detect.h"
#include "analysis/string_utils.h"
#include "analysis/word_parts.h"
#include "fuzz/fuzz_harness.h"
#include "fuzz/fuzz_pron_data.h"
#include "runtime/text.h"

namespace qxfuzz {

namespace {

constexpr int kMaxWords = 8;

// At most 64 bytes, each a phone or a marker.
bool ValidPhones(const char* phones) {
    const size_t n = strnlen(phones, kPhoneStringFieldSize);
    if (n > static_cast<size_t>(kPhoneStringMaxCodes)) return false;
    for (size_t k = 0; k < n; ++k)
        if (!IsPhoneStringByte(static_cast<uint8_t>(phones[k]))) return false;
    return true;
}

// One origin letter per phone byte.
bool OriginFits(const char* phones, const char* origin) {
    return strnlen(origin, kPhoneStringFieldSize) == strnlen(phones, kPhoneStringFieldSize);
}

void Lower(char* out, const char* word) {
    out[0] = 0;
    ToLowerCopy(out, word);
}

bool CheckConversions(const uint8_t* data, size_t size) {
    uint8_t codes[kPhoneStringFieldSize * 2] = {};
    const size_t n = size < sizeof codes - 1 ? size : sizeof codes - 1;
    std::memcpy(codes, data, n);
    codes[n] = 0;
    char phones[kPhoneStringFieldSize];
    const int converted = ConvertPhoneCodes(phones, codes);
    if ((converted != 0 && converted != 1) || !ValidPhones(phones)) return false;

    uint8_t english[kEngLtsMaxEnglishCodes + 1];
    const int count = static_cast<int>(n < static_cast<size_t>(kEngLtsMaxLetters) ? n : kEngLtsMaxLetters);
    const int mapped = MapLtsPhones(english, data, count);
    const size_t length = strnlen(reinterpret_cast<const char*>(english), sizeof english);
    if (length > static_cast<size_t>(kEngLtsMaxEnglishCodes) || (mapped == 1 && length == 0)) return false;
    return true;
}

}  // namespace

bool FuzzEnglish(const uint8_t* data, size_t size) {
    if (!CheckConversions(data, size)) return false;
    if (size == 0) return true;
    PronunciationTestData english;
    if (!english.loaded()) return false;

    // The first byte: bits 0-2 the tag, 3 the spell argument, 4 the parts' foreign
    // flag, 5-6 the codes already in a word before its parts (21 each), 7 kind 23.
    static constexpr uint8_t kTags[] = {kTagN, kTagV, kTagR, kTagUK, kTagORG, kTagAT, kTagS, 0};
    const uint8_t tag = kTags[data[0] & 7];
    const int spell = (data[0] >> 3) & 1;
    const uint8_t foreign = (data[0] >> 4) & 1;
    const int prefill = 21 * ((data[0] >> 5) & 3);  // codes already in the word before a part

    WordRecord words[kMaxWords] = {};
    int count = 0;
    for (size_t at = 1; at <= size && count < kMaxWords;) {
        size_t end = at;
        while (end < size && data[end] != ' ') ++end;
        const size_t length = end - at < static_cast<size_t>(kWordTextSize - 1) ? end - at : kWordTextSize - 1;
        std::memcpy(words[count].text, data + at, length);
        words[count].text[length] = 0;
        words[count].kind = (data[0] & 0x80) ? 23 : 10;
        words[count].tag = tag;
        ++count;
        at = end + 1;
    }

    for (int i = 0; i < count; ++i) {
        const char* word = words[i].text;
        char phones[kPhoneStringFieldSize];
        const int whole = EngWordToPhones(phones, word, kMarkerL);
        if (!ValidPhones(phones) || (whole == 1) != (phones[0] != 0)) return false;
        if (EngLetterToSound(phones, word) == 1 && !ValidPhones(phones)) return false;

        WordPronState state{};
        state.tag = tag;
        Lower(state.text, word);
        if (ForeignWordToPhones(&state, spell, word) != 1 || !ValidPhones(state.phones)) return false;

        WordPronState detected{};
        detected.tag = tag;
        const int english = DetectEnglishWord(word, words, i, count, &detected);
        if (!ValidPhones(detected.phones)) return false;
        if (english == 1 && detected.ForeignFlag != 1) return false;
        if (english == 0 && detected.phones[0] != 0) return false;

        // Every hyphen part of the word, joined by nothing but what the roads append.
        WordRecord& w = words[i];
        const int before = prefill;
        std::memset(w.phones, kPhoneP, static_cast<size_t>(before));
        w.phones[before] = 0;
        std::memset(w.origin, 'A', static_cast<size_t>(before));
        w.origin[before] = 0;
        char lower[kWordTextSize];
        Lower(lower, word);
        for (const char* start = lower;;) {
            const char* hyphen = std::strchr(start, '-');
            const size_t length = hyphen ? static_cast<size_t>(hyphen - start) : std::strlen(start);
            WordPronState part{};
            part.tag = tag;
            part.ForeignFlag = foreign;
            std::memcpy(part.text, start, length);
            part.text[length] = 0;
            const int result = HyphenPartToPhones(words, i, count, &part);
            if (result != 0 && result != 1) return false;
            if (!ValidPhones(part.phones) || !OriginFits(part.phones, part.origin)) return false;
            if (result == 0 && part.phones[0] != 0) return false;
            if (!ValidPhones(w.phones) || !OriginFits(w.phones, w.origin)) return false;
            if (!hyphen) break;
            start = hyphen + 1;
        }
    }
    return true;
}

}  // namespace qxfuzz
