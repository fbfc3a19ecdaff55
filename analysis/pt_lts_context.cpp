/*
 * Matches letter groups against the part being read and gathers the resulting phones in a bounded,
 * 0-terminated string.
 */
#include "analysis/pt_lts_context.h"

#include <cstring>

namespace pt_lts {

bool GroupContext::Has(int k, const char* text) const {
    const int length = static_cast<int>(std::strlen(text));
    return k >= 0 && k + length <= n && std::memcmp(letters + k, text, static_cast<size_t>(length)) == 0;
}

// A text longer than the part gives a negative start, which Has rejects before it touches memory.
bool GroupContext::EndsWith(const char* text) const { return Has(n - static_cast<int>(std::strlen(text)), text); }

bool GroupContext::BeginsWithOneOf(const char* groups) const {
    if (groups[0] == '\0') return true;
    for (const char* item = groups; *item;) {
        const char* end = std::strchr(item, ' ');
        const int size = end ? static_cast<int>(end - item) : static_cast<int>(std::strlen(item));
        // The size test stops an item from matching on letters past the group: "sc" fails for a
        // one-letter group s followed by c.
        if (size <= length && std::memcmp(letters + pos, item, static_cast<size_t>(size)) == 0) return true;
        item += size;
        while (*item == ' ') ++item;
    }
    return false;
}

bool PhoneOutput::Append(const PhoneSeq& seq) {
    const int k = seq.count();
    // Checked before the first write, so with 63 codes held a two-code sequence is refused whole.
    if (count + k > kPhoneStringMaxCodes) return false;
    for (int i = 0; i < k; ++i) codes[count++] = static_cast<char>(seq.codes[i]);
    codes[count] = '\0';
    return true;
}

}  // namespace pt_lts
