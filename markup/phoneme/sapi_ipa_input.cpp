// SAPI phone names and IPA code points as phoneme input.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "markup/phoneme/phone_name_tables.h"
#include "markup/phoneme/phoneme_blocks.h"
#include "markup/phoneme/phoneme_input.h"
#include "tpp/norm_hooks.h"
#include "tpp/string_table.h"

namespace {

// The codes of one element, written by the converters before they are checked
// against the room: at most one code per name or item.
using CodeList = std::vector<PhoneCode>;

// A raise that follows the stressed-vowel pairs only, and only while phoneme input
// may carry stress for the language.
PhoneCode Raised(PhoneCode code, PendingStress mark) {
    // A secondary or double mark leaves the vowel in its unstressed form: "S1 A" gives A1 while
    // the language allows stress, "S2 A" gives A0. The callers clear the mark after the vowel in
    // both cases.
    if (mark != PendingStress::kPrimary || !NormPhonemeInputEnabled()) return code;
    return RaiseStressedVowel(code);
}

// The nasal mark: the vowel before it becomes its nasal twin and the pending mark
// is cleared; after anything else it does nothing.
void ApplyNasal(PhoneCode* codes, int count, PendingStress* mark) {
    // A vowel with no nasal twin, such as EH0, keeps its code, yet the mark is still cleared. A
    // vowel that was already raised keeps its stress, because A1 turns into AN1.
    if (count > 0 && IsVowelPhone(codes[count - 1])) {
        codes[count - 1] = NasalVowelTwin(codes[count - 1]);
        *mark = PendingStress::kNone;
    }
}

// The name is a slice of the input with no NUL after it, so its length takes part in the
// comparison. When the shared bytes agree, the shorter string sorts first, which matches the table
// order: entry "S" comes before the name "S1".
int FindSapiName(const char* name, size_t length) {
    return SearchTableRows(kSapiNameCount, [&](int i) {
        const char* entry = SapiPhoneNames[i].name;
        const size_t n = std::strlen(entry);
        const int c = std::memcmp(entry, name, std::min(n, length));
        if (c != 0) return c;
        return n < length ? -1 : n > length ? 1 : 0;
    });
}

// The binary search relies on IpaSymbolTable staying in ascending order of codePoint; a row added
// out of order could make lookups miss.
int FindIpaRow(int codePoint) {
    const IpaSymbolRow* end = IpaSymbolTable + kIpaSymbolCount;
    const IpaSymbolRow* row = std::lower_bound(
        IpaSymbolTable, end, codePoint, [](const IpaSymbolRow& r, int value) { return r.codePoint < value; });
    return row != end && row->codePoint == codePoint ? static_cast<int>(row - IpaSymbolTable) : -1;
}

bool IsSapiSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Writes the codes, if the room allows, as one block.
int WriteOneBlock(const char* ph, const char* elementText, char* out, size_t outSize,
                  int (*convert)(PhoneCode*, const char*, int)) {
    // Every failure goes through FailPhonemeTag, which puts the element text in out, so a refused
    // name or item anywhere rejects the whole element and no partial block is left.
    const std::string text = TrimmedPhonemeText(ph);
    PhonemeBlockWriter writer(out, outSize);
    if (text.empty() || !writer.Start(elementText)) return FailPhonemeTag(elementText, out, outSize);
    PhoneCode codes[kPhoneStringMaxCodes + 1];
    if (convert(codes, text.c_str(), kPhoneStringMaxCodes) != 1) return FailPhonemeTag(elementText, out, outSize);
    // The code count is recovered with strlen, which works because the converters end the list
    // with a NUL and write no zero code inside it.
    if (!writer.Add(codes, static_cast<int>(std::strlen(reinterpret_cast<const char*>(codes)))))
        return FailPhonemeTag(elementText, out, outSize);
    return 1;
}

// Adapts the SAPI converter to the signature WriteOneBlock expects, with writing starting at
// position 0.
int ConvertSapiCodes(PhoneCode* out, const char* ph, int room) {
    int position = 0;
    return ConvertSapiPhonemeString(out, ph, room, &position);
}

}  // namespace

int SapiPhoneToCode(int nameRow, PhoneCode* codes, PendingStress* mark, int* count) {
    if (nameRow < 0 || nameRow >= kSapiNameCount || !codes || !mark || !count) return -1;
    const SapiNameRow& row = SapiPhoneNames[nameRow];
    if (row.kind != 2) return -1;
    switch (row.code) {
        case kSapiReducedAX:
        case kSapiReducedIH:
        case kSapiReducedUH:
            if (*mark != PendingStress::kNone) return -1;
            codes[(*count)++] = row.code;
            return 1;
        case kSapiNasal:
            // A primary mark is accepted here, and ApplyNasal clears it if a vowel stands before.
            // In "S1 A nas" the A has already used up the mark, so the name only changes A1 to
            // AN1.
            if (*mark == PendingStress::kSecondary || *mark == PendingStress::kDouble) return -1;
            ApplyNasal(codes, *count, mark);
            return 0;
        // Boundaries and stress marks are kind 2 as well, but ConvertSapiPhonemeString handles
        // them itself, because they need its view of the surrounding names.
        default:
            return -1;
    }
}

int ConvertSapiPhonemeString(PhoneCode* out, const char* ph, int room, int* position) {
    if (!out || !ph || !position || room < 0) return 0;
    const size_t length = std::strlen(ph);
    // Each name takes at least one byte and writes at most one code, so this size cannot be
    // exceeded and the writes below need no bounds check.
    CodeList codes(length + 1, 0);
    int count = 0;
    PendingStress mark = PendingStress::kNone;
    size_t at = 0;
    while (at < length && IsSapiSeparator(ph[at])) ++at;
    while (at < length) {
        size_t end = at;
        while (end < length && !IsSapiSeparator(ph[end])) ++end;
        const size_t nameLength = end - at;
        size_t next = end;
        while (next < length && IsSapiSeparator(ph[next])) ++next;
        // Separators after the name are already skipped, so the final name counts as last even
        // when blanks follow it.
        const bool last = next >= length;
        if (nameLength > static_cast<size_t>(kSapiNameMaxBytes)) return 0;
        const int rowIndex = FindSapiName(ph + at, nameLength);
        if (rowIndex < 0) return 0;
        const SapiNameRow& row = SapiPhoneNames[rowIndex];
        if (row.kind == 1) {
            PhoneCode code = row.code;
            // Only a vowel uses up the mark; consonants let it pass, so "S1 P A" gives P and then
            // A1.
            if (IsVowelPhone(code)) {
                code = Raised(code, mark);
                mark = PendingStress::kNone;
            }
            codes[count++] = code;
        } else {
            switch (row.code) {
                case kSapiWordBoundary:
                    // A run of boundaries gives one code: "A _& _s B" becomes A0, K, B. In "A _&
                    // S1" the boundary is not the last name and is written here, then removed
                    // after the loop because no code follows it.
                    if (count > 0 && codes[count - 1] != kMarkerK && !last) codes[count++] = kMarkerK;
                    break;
                case kSapiPrimary:
                    mark = PendingStress::kPrimary;
                    break;
                case kSapiSecondary:
                    mark = PendingStress::kSecondary;
                    break;
                case kSapiKeepPrimary:
                    if (mark != PendingStress::kPrimary) return 0;
                    break;
                case kSapiDoublePrimary:
                    // T1 and T2 are valid only while a primary mark waits. "S1 T2 A" ends with a
                    // double mark, so the A stays A0; a second T2 would be refused.
                    if (mark != PendingStress::kPrimary) return 0;
                    mark = PendingStress::kDouble;
                    break;
                default:
                    if (SapiPhoneToCode(rowIndex, codes.data(), &mark, &count) < 0) return 0;
                    break;
            }
        }
        at = next;
    }
    while (count > 0 && codes[count - 1] == kMarkerK) --count;
    // Input made only of marks or boundaries ends with no code and fails. The codes are copied
    // only after this check, so a failure leaves out and *position unchanged.
    if (count == 0 || count > room) return 0;
    std::memcpy(out + *position, codes.data(), static_cast<size_t>(count));
    *position += count;
    out[*position] = 0;
    return 1;
}

int IpaPhoneToCode(int codePoint, PhoneCode* codes, PendingStress* mark, int* count) {
    if (!codes || !mark || !count) return -1;
    const int rowIndex = FindIpaRow(codePoint);
    if (rowIndex < 0 || IpaSymbolTable[rowIndex].kind != 2) return -1;
    const PhoneCode code = IpaSymbolTable[rowIndex].code;
    // Phone codes and the special values can share one switch because phones stay within 1-55 and
    // the special values start at 100.
    switch (code) {
        case kPhoneAX0:
        case kPhoneIH0:
        case kPhoneUH0:
            if (*mark != PendingStress::kNone) return -1;
            codes[(*count)++] = code;
            return 1;
        case kIpaNasal:
            if (*mark == PendingStress::kSecondary || *mark == PendingStress::kDouble) return -1;
            ApplyNasal(codes, *count, mark);
            return 0;
        default:
            return -1;
    }
}

int ParseIpaCodePoints(PhoneCode* out, const char* ph, int room) {
    if (!out || !ph || room < 0) return 0;
    // The items: a last ";" may be left out, so a text ending in ";" has no empty
    // last item.
    std::vector<int> values;
    const char* p = ph;
    while (*p) {
        const char* end = std::strchr(p, ';');
        const size_t n = end ? static_cast<size_t>(end - p) : std::strlen(p);
        // Bytes that are not digits are ignored ("&#601" is 601); the digits must
        // form one run of at most three.
        size_t first = n;
        size_t runEnd = n;
        for (size_t i = 0; i < n; ++i) {
            const bool digit = p[i] >= '0' && p[i] <= '9';
            if (!digit) continue;
            if (first == n) {
                first = i;
                runEnd = i;
                while (runEnd < n && p[runEnd] >= '0' && p[runEnd] <= '9') ++runEnd;
                // Resumes the scan just past the run, so a second run in the same item, as in
                // "9a7", reaches the refusal below.
                i = runEnd - 1;
            } else {
                return 0;
            }
        }
        // An item without digits fails, so "97;;98" is refused while "97;" is accepted. Leading
        // zeros count towards the three digits: "0097" is refused.
        if (first == n || runEnd - first > 3) return 0;
        int value = 0;
        for (size_t i = first; i < runEnd; ++i) value = value * 10 + (p[i] - '0');
        if (value == 0) return 0;
        values.push_back(value);
        // Marks and boundaries count towards this limit too. As each item writes at most one code,
        // the fixed array below cannot overflow.
        if (values.size() > static_cast<size_t>(kPhoneStringMaxCodes)) return 0;
        p = end ? end + 1 : p + n;
    }

    PhoneCode codes[kPhoneStringMaxCodes + 1] = {};
    int count = 0;
    PendingStress mark = PendingStress::kNone;
    bool afterBoundary = false;
    for (size_t i = 0; i < values.size(); ++i) {
        const int value = values[i];
        if (value == kIpaBlank || value == kIpaHash || value == kIpaPeriod) {
            // The first boundary of a run decides the code: "97;46;32;98" gives A0, the syllable
            // boundary and B. A boundary before any code or as the last item writes nothing.
            if (count > 0 && !afterBoundary && i + 1 < values.size())
                codes[count++] = value == kIpaPeriod ? kMarkerI : kMarkerK;
            afterBoundary = true;
            continue;
        }
        afterBoundary = false;
        // The stress marks must be caught before the table lookup: IpaPhoneToCode refuses 712, and
        // 716 and 96 have no row at all. A later mark replaces one still waiting.
        if (value == 712) {
            mark = PendingStress::kPrimary;
            continue;
        }
        if (value == kIpaSecondary) {
            mark = PendingStress::kSecondary;
            continue;
        }
        if (value == kIpaDouble) {
            mark = PendingStress::kDouble;
            continue;
        }
        const int rowIndex = FindIpaRow(value);
        if (rowIndex < 0) return 0;
        const IpaSymbolRow& row = IpaSymbolTable[rowIndex];
        if (row.kind == 1) {
            PhoneCode code = row.code;
            if (IsVowelPhone(code)) {
                code = Raised(code, mark);
                mark = PendingStress::kNone;
            }
            codes[count++] = code;
        } else if (IpaPhoneToCode(value, codes, &mark, &count) < 0) {
            return 0;
        }
    }
    // With a room of kPhoneStringMaxCodes the item limit already keeps count in range; the test
    // matters for a caller that passes a smaller room.
    if (count == 0 || count > room) return 0;
    std::memcpy(out, codes, static_cast<size_t>(count));
    out[count] = 0;
    return 1;
}

// Unlike X-SAMPA input, an element with too many codes is not cut into segments but fails as a
// whole.
int ConvertSapiPhonemeTag(const char* ph, const char* elementText, char* out, size_t outSize) {
    return WriteOneBlock(ph, elementText, out, outSize, ConvertSapiCodes);
}

int ConvertIpaPhonemeTag(const char* ph, const char* elementText, char* out, size_t outSize) {
    return WriteOneBlock(ph, elementText, out, outSize, ParseIpaCodePoints);
}
