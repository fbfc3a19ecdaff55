// X-SAMPA input: the scanner shared by the three dialects and foreign x-ntsampa
// text, the rules of the kind-2 symbols, and the cutting of the codes into
// segments of at most 64.
#include <cstring>
#include <string>

#include "markup/phoneme/phoneme_blocks.h"
#include "markup/phoneme/phoneme_input.h"
#include "markup/phoneme/xsampa_tables.h"
#include "runtime/text.h"
#include "tpp/norm_hooks.h"
#include "tpp/string_table.h"

namespace {

// How the scanner reads: one of the three dialects, or foreign x-ntsampa text.
struct ScanMode {
    int variant;           // 0-2; kXsampaForeignVariant for foreign text
    bool foreign;
    const char* language;  // the foreign text's language, else NULL
};

bool SameLanguage(const char* language, const char* code) {
    return language && Str_CaseCmp(language, code) == 0;
}

uint8_t MaskBitsFor(const ScanMode& mode) {
    if (mode.foreign) return kXsampaMaskNtSampa | kXsampaMaskForeign;
    return static_cast<uint8_t>(1u << mode.variant);
}

// The row of the table whose symbol starts text, usable under the mask; -1 when none.
int FindRow(const XsampaSymbolTable& table, const char* text, uint8_t mask) {
    const size_t length = static_cast<size_t>(table.length);
    const int row =
        SearchTableRows(table.count, [&](int i) { return std::strncmp(table.rows[i].symbol, text, length); });
    if (row < 0) return -1;
    const XsampaSymbolRow& r = table.rows[row];
    return r.kind != 0 && (r.mask & mask) != 0 ? row : -1;
}

// The dialects' rule that skips the two-byte consonants: before a grave accent, and
// for a doubled consonant before "Z" ("ddZ" is D and then "dZ").
bool SkipTwoByteConsonants(const char* text, uint8_t mask) {
    if (text[0] == '\0' || text[1] == '\0') return false;
    if (text[2] == '`') return true;
    if (text[0] == text[1] && text[2] == 'Z') {
        const char one[2] = {text[0], '\0'};
        return FindRow(XsampaSymbolTables[6], one, mask) >= 0;
    }
    return false;
}

// A rule row of the x-ntsampa dialect and of foreign text: up to two codes, which
// one a primary mark raises (-1 none), and whether a primary mark refuses it.
struct RuleRow {
    const char* symbol;
    PhoneCode first;
    PhoneCode second;
    int8_t raised;
    bool refusedUnderPrimary;
};

constexpr PhoneCode kNoCode = 0;

constexpr RuleRow kNtSampaRules[] = {
    {"U", kPhoneUH0, kNoCode, -1, true},
    {"@", kPhoneAX0, kNoCode, -1, false},
    {"3", kPhoneAH0, kPhoneR, 0, false},
    {"?\\", kNoCode, kNoCode, -1, false},
    {"=l", kPhoneAX0, kPhoneL, -1, false},
    {"=m", kPhoneAX0, kPhoneM, -1, false},
    {"=n", kPhoneAX0, kPhoneN, -1, false},
    {"l=", kPhoneAX0, kPhoneL, -1, false},
    {"m=", kPhoneAX0, kPhoneM, -1, false},
    {"n=", kPhoneAX0, kPhoneN, -1, false},
    {"$=", kPhoneAX0, kPhoneR, -1, false},
    {"@r", kPhoneAX0, kPhoneR, -1, false},
    {"3:", kPhoneAX0, kPhoneR, -1, false},
    {"@`", kPhoneAX0, kPhoneR, -1, false},
    {"3`", kPhoneAX0, kPhoneR, -1, false},
    {"2Y", kPhoneU0, kPhoneU0, 0, false},
    {"2i", kPhoneU0, kPhoneU0, 0, false},
    {"2y", kPhoneU0, kPhoneU0, 0, false},
    {"9y", kPhoneAH0, kPhoneU0, 0, false},
    {"@U", kPhoneAX0, kPhoneU0, 1, false},
    {"AI", kPhoneA0, kPhoneIH0, 0, false},
    {"Ai", kPhoneA0, kPhoneI0, 0, false},
    {"aI", kPhoneA0, kPhoneIH0, 0, false},
    {"ai", kPhoneA0, kPhoneI0, 0, false},
    {"Au", kPhoneA0, kPhoneU0, 0, false},
    {"A}", kPhoneA0, kPhoneU0, 0, false},
    {"aU", kPhoneA0, kPhoneUH0, 0, false},
    {"au", kPhoneA0, kPhoneU0, 0, false},
    {"EU", kPhoneEH0, kPhoneUH0, 0, false},
    {"Ei", kPhoneEH0, kPhoneI0, 0, false},
    {"I@", kPhoneIH0, kPhoneAX0, -1, false},
    {"OI", kPhoneOH0, kPhoneIH0, 0, false},
    {"OY", kPhoneOH0, kPhoneIH0, 0, false},
    {"Oi", kPhoneOH0, kPhoneI0, 0, false},
    {"Ou", kPhoneOH0, kPhoneU0, 0, false},
    {"U@", kPhoneUH0, kPhoneAH0, 1, false},
    {"e@", kPhoneE0, kPhoneAX0, 0, false},
    {"eI", kPhoneE0, kPhoneIH0, 0, false},
    {"eU", kPhoneE0, kPhoneUH0, 0, false},
    {"e^", kPhoneE0, kPhoneAH0, 0, false},
    {"ei", kPhoneE0, kPhoneI0, 0, false},
    {"eu", kPhoneE0, kPhoneU0, 0, false},
    {"ia", kPhoneJ, kPhoneA0, 1, false},
    {"ie", kPhoneJ, kPhoneE0, 1, false},
    {"iu", kPhoneJ, kPhoneU0, 1, false},
    {"iy", kPhoneJ, kPhoneI0, 1, false},
    {"i:a", kPhoneJ, kPhoneA0, 1, false},
    {"oU", kPhoneO0, kPhoneUH0, 0, false},
    {"o^", kPhoneO0, kPhoneA0, 0, false},
    {"oi", kPhoneO0, kPhoneI0, 0, false},
    {"uO", kPhoneW, kPhoneOH0, 1, false},
    {"ui", kPhoneW, kPhoneI0, 1, false},
    {"uo", kPhoneW, kPhoneO0, 1, false},
    {"ua", kPhoneW, kPhoneA0, 1, false},
    {"u:a", kPhoneW, kPhoneA0, 1, false},
    {"Ma", kPhoneW, kPhoneA0, 1, false},
    {"M:a", kPhoneW, kPhoneA0, 1, false},
    {"y2", kPhoneI0, kPhoneAX0, 0, false},
    {"yi", kPhoneI0, kPhoneI0, 1, false},
    {"{I", kPhoneU0, kPhoneI0, 0, false},
    {"{i", kPhoneU0, kPhoneI0, 0, false},
    {"{y", kPhoneU0, kPhoneI0, 0, false},
    {"ddZ", kPhoneJH, kPhoneJH, -1, false},
    {"ddz", kPhoneJH, kPhoneJH, -1, false},
    {"ttS", kPhoneCH, kPhoneCH, -1, false},
    {"tts", kPhoneCH, kPhoneCH, -1, false},
    {"tts\\", kPhoneCH, kPhoneCH, -1, false},
    {"ttS_j", kPhoneCH, kPhoneCH, -1, false},
    {"tts_j", kPhoneCH, kPhoneCH, -1, false},
    {"SS_j", kPhoneSH, kPhoneSH, -1, false},
    {"ZZ_j", kPhoneZH, kPhoneZH, -1, false},
    {"bb_j", kPhoneB, kPhoneB, -1, false},
    {"dd_j", kPhoneD, kPhoneD, -1, false},
    {"ff_j", kPhoneF, kPhoneF, -1, false},
    {"gg_j", kPhoneG, kPhoneG, -1, false},
    {"kk_j", kPhoneK, kPhoneK, -1, false},
    {"ll_j", kPhoneL, kPhoneL, -1, false},
    {"mm_j", kPhoneM, kPhoneM, -1, false},
    {"nn_j", kPhoneN, kPhoneN, -1, false},
    {"pp_j", kPhoneP, kPhoneP, -1, false},
    {"rr_j", kPhoneR, kPhoneR, -1, false},
    {"ss_j", kPhoneS, kPhoneS, -1, false},
    {"tt_j", kPhoneT, kPhoneT, -1, false},
    {"vv_j", kPhoneV, kPhoneV, -1, false},
    {"xx_j", kPhoneHH, kPhoneHH, -1, false},
    {"zz_j", kPhoneZ, kPhoneZ, -1, false},
};

// A raise that follows the stressed-vowel pairs only, and only while phoneme input
// may carry stress for the language.
PhoneCode Raised(PhoneCode code, PendingStress mark) {
    if (mark != PendingStress::kPrimary || !NormPhonemeInputEnabled()) return code;
    return RaiseStressedVowel(code);
}

int WriteCodes(PhoneCode* codes, PhoneCode first, PhoneCode second, int raised, PendingStress mark) {
    int n = 0;
    if (first != kNoCode) codes[n++] = raised == 0 ? Raised(first, mark) : first;
    if (second != kNoCode) codes[n++] = raised == 1 ? Raised(second, mark) : second;
    return n;
}

int NtSampaRule(const char* symbol, PhoneCode* codes, PendingStress mark, const char* language) {
    const bool primary = mark == PendingStress::kPrimary;
    if (std::strcmp(symbol, "R") == 0) {
        codes[0] = SameLanguage(language, "spa") ? kPhoneR : kPhoneHH;
        return 1;
    }
    if (std::strcmp(symbol, "W") == 0) {
        codes[0] = SameLanguage(language, "spa") ? kPhoneW : kPhoneL;
        return 1;
    }
    if (std::strcmp(symbol, "I") == 0) {
        if (SameLanguage(language, "rus")) return WriteCodes(codes, kPhoneA0, kNoCode, 0, mark);
        if (primary) return -1;
        codes[0] = kPhoneIH0;
        return 1;
    }
    if (std::strcmp(symbol, "C") == 0) {
        codes[0] = SameLanguage(language, "ger") || SameLanguage(language, "swe") ? kPhoneSH : kPhoneHH;
        return 1;
    }
    if (std::strcmp(symbol, "rr") == 0) {
        if (SameLanguage(language, "spa") || SameLanguage(language, "qev")) {
            codes[0] = kPhoneR;
            return 1;
        }
        return WriteCodes(codes, kPhoneR, kPhoneR, -1, mark);
    }
    for (const RuleRow& rule : kNtSampaRules) {
        if (std::strcmp(symbol, rule.symbol) != 0) continue;
        if (rule.refusedUnderPrimary && primary) return -1;
        return WriteCodes(codes, rule.first, rule.second, rule.raised, mark);
    }
    return -1;
}

// The scanner's state over one segment.
struct Scan {
    XsampaSegment* segment;
    int lastBoundaryCount = -1;  // codes in the segment up to its last boundary code
    int lastBoundaryAt = 0;      // text position of the symbol that wrote it
    bool cut = false;            // the segment is full and was cut at its last boundary
};

// Appends codes to the segment; when one more code would pass 64, the segment is
// cut after its last boundary (cut set, true), or fails without one (false).
bool Append(Scan& scan, const PhoneCode* codes, int n) {
    XsampaSegment& s = *scan.segment;
    if (s.count + n > kPhoneStringMaxCodes) {
        if (scan.lastBoundaryCount < 0) return false;
        s.count = scan.lastBoundaryCount;
        s.codes[s.count] = 0;
        scan.cut = true;
        return true;
    }
    for (int i = 0; i < n; ++i) s.codes[s.count++] = codes[i];
    s.codes[s.count] = 0;
    return true;
}

// A symbol found in the tables: its table and row.
struct Found {
    const XsampaSymbolTable* table = nullptr;
    const XsampaSymbolRow* row = nullptr;
};

Found FindSymbol(const char* text, const ScanMode& mode, const Scan& scan, int* hookBytes) {
    const uint8_t mask = MaskBitsFor(mode);
    for (int t = 0; t < kXsampaTableCount; ++t) {
        const XsampaSymbolTable& table = XsampaSymbolTables[t];
        const bool skip = !mode.foreign && table.length == 2 && !table.vowels && SkipTwoByteConsonants(text, mask);
        if (!skip) {
            const int row = FindRow(table, text, mask);
            if (row >= 0) return {&table, &table.rows[row]};
        }
        // The language's own symbols are asked after both tables of a length.
        const bool lengthDone = t + 1 == kXsampaTableCount || XsampaSymbolTables[t + 1].length != table.length;
        if (!mode.foreign && mode.variant != 0 && lengthDone) {
            const int n = XsampaLangPhoneHook(mode.variant, text, table.length, scan.segment);
            if (n > 0) {
                *hookBytes = n;
                return {};
            }
        }
    }
    return {};
}

// The foreign rewrite whose key starts text in the language, or NULL.
const XsampaRewriteRow* ForeignRewrite(const char* text, const char* language) {
    for (const XsampaRewriteRow& row : XsampaForeignRewrites)
        if (std::strncmp(text, row.key, std::strlen(row.key)) == 0 && SameLanguage(language, row.language))
            return &row;
    return nullptr;
}

bool IsBoundaryByte(char c, const ScanMode& mode, PhoneCode* code) {
    const bool tabs = !mode.foreign && mode.variant == 2;
    if (c == (tabs ? '#' : ' ')) {
        *code = kMarkerK;
        return true;
    }
    if (c == (tabs ? '$' : '|')) {
        *code = kMarkerI;
        return true;
    }
    return false;
}

int ScanSegment(XsampaSegment* segment, const char* text, const ScanMode& mode) {
    if (!segment) return 0;
    segment->count = 0;
    segment->codes[0] = 0;
    if (!text) return 0;
    Scan scan{segment};
    PendingStress mark = PendingStress::kNone;
    int pos = 0;
    while (text[pos] != '\0') {
        // A stress mark. A primary or double mark must be followed by a symbol in the
        // same step; a secondary mark stands alone.
        if (mark == PendingStress::kNone) {
            if (text[pos] == '\'' && text[pos + 1] == '\'') {
                mark = PendingStress::kDouble;
                pos += 2;
            } else if (text[pos] == '\'') {
                mark = PendingStress::kPrimary;
                pos += 1;
            } else if (text[pos] == '%' || text[pos] == '*') {
                mark = PendingStress::kSecondary;
                pos += 1;
                continue;
            }
        }
        const char* at = text + pos;
        if (mode.foreign) {
            if (at[0] == '-') {
                pos += 1;
                continue;
            }
            if (at[0] == '_' && at[1] >= '1' && at[1] <= '5') {
                pos += 2;
                continue;
            }
        }
        // The symbol: a foreign rewrite replaces its key for the search only.
        const char* searched = at;
        int keyLength = 0;
        if (mode.foreign) {
            if (const XsampaRewriteRow* rewrite = ForeignRewrite(at, mode.language)) {
                searched = rewrite->replacement;
                keyLength = static_cast<int>(std::strlen(rewrite->key));
            }
        }
        int hookBytes = 0;
        const Found found = FindSymbol(searched, mode, scan, &hookBytes);
        if (hookBytes > 0) {
            pos += hookBytes;
            continue;
        }
        if (found.row) {
            const XsampaSymbolRow& row = *found.row;
            const int symbolLength = keyLength > 0 ? keyLength : found.table->length;
            PhoneCode codes[kXsampaRuleMaxCodes];
            int n = 0;
            if (row.kind == 1) {
                codes[0] = found.table->vowels ? Raised(row.code, mark) : row.code;
                n = 1;
            } else {
                n = XsampaPhoneToCode(row.symbol, codes, mode.variant, mark, mode.foreign ? mode.language : nullptr);
                if (n < 0) return 0;
            }
            if (!Append(scan, codes, n)) return 0;
            if (scan.cut) return scan.lastBoundaryAt;
            if (mode.foreign) {
                if (found.table->vowels) mark = PendingStress::kNone;
            } else {
                if (found.table->vowels && row.kind == 1) mark = PendingStress::kNone;
                if (n > 0 && IsVowelPhone(codes[n - 1])) mark = PendingStress::kNone;
            }
            pos += symbolLength;
            continue;
        }
        // A boundary is written only between codes: not first in a segment, not
        // before the same boundary byte and not at the end of the text.
        PhoneCode boundary = 0;
        if (!IsBoundaryByte(at[0], mode, &boundary)) return 0;
        if (segment->count > 0 && at[1] != at[0] && at[1] != '\0') {
            if (!Append(scan, &boundary, 1)) return 0;
            if (scan.cut) return scan.lastBoundaryAt;
            scan.lastBoundaryCount = segment->count;
            scan.lastBoundaryAt = pos;
        }
        pos += 1;
    }
    return pos;
}

// The segments of one element, each written as a block.
int ConvertSegments(const char* ph, const char* elementText, char* out, size_t outSize, const ScanMode& mode) {
    const std::string text = TrimmedPhonemeText(ph);
    PhonemeBlockWriter writer(out, outSize);
    if (text.empty() || !writer.Start(elementText)) return FailPhonemeTag(elementText, out, outSize);
    size_t at = 0;
    while (at < text.size()) {
        XsampaSegment segment;
        const int used = ScanSegment(&segment, text.c_str() + at, mode);
        if (used <= 0 || segment.count == 0 || !writer.Add(segment.codes, segment.count))
            return FailPhonemeTag(elementText, out, outSize);
        at += static_cast<size_t>(used);
    }
    return 1;
}

}  // namespace

int XsampaPhoneToCode(const char* symbol, PhoneCode* codes, int variant, PendingStress mark,
                      const char* language) {
    if (!symbol || !codes) return -1;
    const bool primary = mark == PendingStress::kPrimary;
    switch (variant) {
        case 0:
            if (std::strcmp(symbol, "@") == 0) {
                codes[0] = kPhoneAX0;
                return 1;
            }
            if (std::strcmp(symbol, "I") == 0 || std::strcmp(symbol, "U") == 0) {
                if (primary) return -1;
                codes[0] = symbol[0] == 'I' ? kPhoneIH0 : kPhoneUH0;
                return 1;
            }
            return -1;
        case 1:
            return NtSampaRule(symbol, codes, mark, language && *language ? language : nullptr);
        case 2:
            if (std::strcmp(symbol, "j~") == 0) return WriteCodes(codes, kPhoneIN0, kNoCode, 0, mark);
            if (std::strcmp(symbol, "w~") == 0) return WriteCodes(codes, kPhoneUN0, kNoCode, 0, mark);
            return -1;
        default:
            return -1;
    }
}

int XsampaLangPhoneHook(int, const char*, int, XsampaSegment*) { return -1; }

int ConvertSampaPhonemeString(XsampaSegment* segment, const char* text, int variant) {
    if (variant < 0 || variant > 2) return 0;
    return ScanSegment(segment, text, ScanMode{variant, false, nullptr});
}

int ConvertForeignSampaPhonemeString(XsampaSegment* segment, const char* text, const char* language) {
    return ScanSegment(segment, text, ScanMode{kXsampaForeignVariant, true, language});
}

int ConvertSampaPhonemeTag(const char* alphabet, const char* ph, const char* elementText, char* out,
                           size_t outSize) {
    int variant = 0;
    if (alphabet && Str_CaseCmp(alphabet, "x-ntsampa") == 0) variant = 1;
    else if (alphabet && Str_CaseCmp(alphabet, "x-tasampa") == 0) variant = 2;
    return ConvertSegments(ph, elementText, out, outSize, ScanMode{variant, false, nullptr});
}

int ConvertForeignSampaPhonemeTag(const char* language, const char* ph, const char* elementText, char* out,
                                  size_t outSize) {
    return ConvertSegments(ph, elementText, out, outSize, ScanMode{kXsampaForeignVariant, true, language});
}
