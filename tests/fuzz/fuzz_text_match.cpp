// Text of any bytes through the token pattern matcher and the keyed-table searches.
#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_harness.h"
#include "runtime/text.h"
#include "tpp/keyed_tables.h"
#include "tpp/pattern_lists.h"
#include "tpp/string_table.h"
#include "tpp/token_pattern.h"

namespace qxfuzz {

namespace {

// A pattern list with its length and the class it is matched under unless the input picks another.
struct NamedList {
    const char* const* patterns;
    int32_t count;
    int32_t patternClass;
};

template <size_t N>
NamedList Entry(const char* const (&patterns)[N], int32_t patternClass) {
    // N is deduced from the array type, so the count follows the list when patterns are added; a
    // plain pointer would not compile here.
    return {patterns, static_cast<int32_t>(N), patternClass};
}

// The split literals are needed: a hex escape takes every hex digit that follows, so "\xB0C" would
// be read as one escape and not as a byte and the letter C.
const char* const kUnitList[] = {"##ALPHA##", "/",      "%",      "'",      "2",      "3",        "\xB0 C",
                                 "\xBA C",    "\xB0 F", "\xBA F", "\xB0" "C", "\xBA" "C", "\xB0R\xB0" "D", "\xBA" "D",
                                 "\x92\x92",  "\x92",   "\xB0",   "\xB2",   "\xB3",   "\xB5",     "\xBA"};
const char* const kCurrencyList[] = {"R$", "US$", "cnd$", "kr", "$", "\\", "\x80", "\x83", "\xA2", "\xA3", "\xA5",
                                     "##ALPHA##"};
const char* const kRomanList[] = {"##ROMAN##", "."};

const std::vector<NamedList>& Lists() {
    // FuzzTokenPattern picks by position in this vector, so reordering or inserting entries
    // changes which list a stored input selects.
    static const std::vector<NamedList> lists = {
        Entry(DelimiterPatternList, 1),   Entry(CardinalPatternList, 2),     Entry(DigitPatternList, 2),
        Entry(OrdinalPatternList, 7),     Entry(DatePatternList, 3),         Entry(TimePatternList, 4),
        Entry(FractionPatternList, 8),    Entry(ArithmeticPatternList, 16),  Entry(PhonePatternList, 18),
        Entry(NumberSeriesPatternList, 21), Entry(UrlPatternList, 11),       Entry(WordPatternList, 10),
        Entry(AbbreviationPatternList, 14), Entry(SymbolPatternList, 15),    Entry(UserDictEndPatternList, 19),
        Entry(kUnitList, 13),             Entry(kCurrencyList, 5),           Entry(kRomanList, 10),
    };
    return lists;
}

// The text cut at its first zero byte; when `fill` is set it is repeated past the
// span's limit so that every run and literal meets the 2899-byte edge.
std::string TextOf(const uint8_t* data, size_t size, bool fill) {
    std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    if (fill && !text.empty()) {
        // The unit is copied first because text grows in the loop. Whole units are added, so seven
        // bytes end at 3003, not 3000.
        const std::string unit = text;
        while (text.size() < 3000) text += unit;
    }
    return text;
}

}  // namespace

bool FuzzTokenPattern(const uint8_t* data, size_t size) {
    if (size < 2) return true;
    const std::vector<NamedList>& lists = Lists();
    // The low seven bits choose the list and the top bit asks for filling: 0x85 gives 5, the time
    // patterns, on a filled text.
    const NamedList& list = lists[(data[0] & 0x7F) % lists.size()];
    // The list's own class, or any class (the acceptance and trimming rules are
    // defined for every class).
    const int32_t patternClass = data[1] < 0x80 ? list.patternClass : data[1] & 31;
    const std::string text = TextOf(data + 2, std::min<size_t>(size - 2, 3100), (data[0] & 0x80) != 0);

    auto span = std::make_unique<TokenSpan>();
    // The 40 is an arbitrary nonzero start, so a span that ignores it fails the start and end
    // check below.
    const int32_t n = MatchTokenPattern(span.get(), text.c_str(), 40, list.patterns, list.count, patternClass);
    if (n < 0 || n > kSpanTextLimit || static_cast<size_t>(n) > text.size()) return false;
    // This has to come before strlen, which would run past the field if the terminator were
    // missing.
    if (!std::memchr(span->text, 0, sizeof span->text)) return false;
    if (std::strlen(span->text) != static_cast<size_t>(n)) return false;
    // The end is exclusive: five matched bytes give 45.
    if (span->start != 40 || span->end != 40 + n) return false;

    // Trimming a copy of the text cuts a tail and nothing else.
    std::vector<char> copy(text.begin(), text.begin() + std::min<size_t>(text.size(), kSpanTextLimit));
    copy.push_back('\0');
    const size_t before = std::strlen(copy.data());
    // The last argument is what follows the copy in the full text: the bytes past kSpanTextLimit
    // for a long text, or an empty string when the copy holds it all.
    const int32_t cut = TrimPatternSpan(copy.data(), patternClass, text.c_str() + before);
    if (cut < 0 || static_cast<size_t>(cut) > before) return false;
    // The returned count must be the number of bytes really removed, and the comparison after it
    // shows that what is left is still the start of the text.
    if (std::strlen(copy.data()) != before - cut) return false;
    return text.compare(0, before - cut, copy.data()) == 0;
}

namespace {

// Sixty keys of letters in both cases, accented letters and a hyphen, sorted and
// distinct in the order of one comparison, so a binary search in that comparison's
// mode must agree with a scan.
struct KeyTables {
    // strings points into these elements, so keys must not change once the pointers are taken, and
    // a copied KeyTables would still point into the original.
    std::vector<std::string> keys;
    std::vector<const char*> strings;
    std::vector<KeyRow120> rows120;
    std::vector<KeyRow300> rows300;
    std::vector<SymbolNameRow> symbols;

    explicit KeyTables(bool ignoreCase) {
        const char alphabet[] = {'a', 'B', 'c', '\xE1', '\xC9', '-'};
        for (char x : alphabet)
            for (char y : alphabet) {
                // Six letters give 36 pairs, each stored alone and with two endings, 108 strings
                // before the table is cut.
                keys.push_back(std::string{x, y});
                for (char z : {'a', '\xE7'}) keys.push_back(std::string{x, y, z});
            }
        auto less = [ignoreCase](const std::string& a, const std::string& b) {
            return CompareTableText(a.c_str(), SIZE_MAX, b.c_str(), SIZE_MAX, ignoreCase) < 0;
        };
        std::sort(keys.begin(), keys.end(), less);
        // After sorting, a neighbour that is not less than the next one is equal to it, so one
        // comparison serves for both order and equality.
        keys.erase(std::unique(keys.begin(), keys.end(),
                               [&](const std::string& a, const std::string& b) { return !less(a, b); }),
                   keys.end());
        // Keeps the first 60 in sorted order. With fewer than 60 distinct keys it would instead
        // pad the table with empty ones, out of order.
        keys.resize(60);
        for (const std::string& k : keys) {
            strings.push_back(k.c_str());
            KeyRow120 r120{};
            // The row starts zeroed and the last byte is never written, so the key stays
            // terminated.
            std::strncpy(r120.key, k.c_str(), sizeof r120.key - 1);
            rows120.push_back(r120);
            KeyRow300 r300{};
            std::strncpy(r300.key, k.c_str(), sizeof r300.key - 1);
            // The row for "aa" holds "aa0", "aa1" and "aa2". Keys contain no digits, so these
            // texts never equal a key and each belongs to one row.
            for (int i = 0; i < 3; ++i) std::strncpy(r300.text[i], (k + std::to_string(i)).c_str(), 20);
            rows300.push_back(r300);
        }
        // Ascending symbols 0x21, 0x24 and so on to 0xFF, 75 rows, with two absent values between
        // neighbours so that misses occur as well.
        for (int b = 0x21; b < 0x100; b += 3) {
            SymbolNameRow row{};
            row.symbol = static_cast<uint8_t>(b);
            symbols.push_back(row);
        }
    }
};

bool Equal(const char* a, const char* b, bool ignoreCase) {
    return ignoreCase ? Str_CaseCmp(a, b) == 0 : std::strcmp(a, b) == 0;
}

// A found row must match; a miss must have no matching row (the table is sorted).
bool Agrees(int found, int count, const std::function<bool(int)>& matches) {
    // Any matching row is accepted, not just the first. A miss is confirmed by a scan of all rows,
    // which catches a search that stops on the wrong side.
    if (found < -1 || found >= count) return false;
    if (found >= 0) return matches(found);
    for (int i = 0; i < count; ++i)
        if (matches(i)) return false;
    return true;
}

}  // namespace

bool FuzzKeyedTables(const uint8_t* data, size_t size) {
    if (size == 0) return true;
    // Both tables are built on the first call and shared by later ones; they are only read.
    static const KeyTables folded(true);
    static const KeyTables bytes(false);
    // Odd bytes all become 'I', while even bytes go through as the mode itself, so unusual mode
    // values reach the searches too.
    const int mode = data[0] & 1 ? 'I' : data[0];
    const bool ignoreCase = IsIgnoreCaseMode(mode);
    // The table must be sorted under the comparison the mode selects, or a binary search could
    // miss a key that is present.
    const KeyTables& t = ignoreCase ? folded : bytes;
    const uint8_t symbol = size > 1 ? data[1] : 0;
    const std::string key = size > 2 ? TextOf(data + 2, std::min<size_t>(size - 2, 200), false) : std::string();
    const char* k = key.c_str();
    const int count = static_cast<int>(t.keys.size());
    for (int rows : {count, 49}) {  // binary, then linear over the first 49 rows
        // The predicate is false for an empty key on every row, so the search must report -1 for
        // it.
        if (!Agrees(SearchStringTable(t.strings.data(), k, rows, mode), rows,
                    [&](int i) { return Equal(t.strings[i], k, ignoreCase) && !key.empty(); }))
            return false;
        if (!Agrees(SearchKeyTable120(t.rows120.data(), k, rows, mode), rows,
                    [&](int i) { return Equal(t.rows120[i].key, k, ignoreCase) && !key.empty(); }))
            return false;
        if (!Agrees(SearchKeyTable300(t.rows300.data(), k, rows, mode), rows,
                    [&](int i) { return Equal(t.rows300[i].key, k, ignoreCase) && !key.empty(); }))
            return false;
        const int prefix = SearchPrefixTable(t.strings.data(), k, rows, mode);
        if (prefix < -1 || prefix >= rows) return false;
        // The key is compared only over the length of the found row: the row "aB" is a valid
        // answer for the key "aBx".
        if (prefix >= 0 && CompareTableText(t.strings[prefix], SIZE_MAX, k, std::strlen(t.strings[prefix]),
                                            ignoreCase) != 0)
            return false;
        const int prefix300 = SearchPrefixTable300(t.rows300.data(), k, rows, mode);
        // Both tables hold the same keys in the same order, so the two searches must return the
        // same index.
        if (prefix300 != prefix) return false;
        // Gives 0 to 15, while keys have at most three bytes, so the bound also falls at zero and
        // beyond the end of a key.
        const int n = data[0] >> 4;
        const int bounded = SearchStringTableN(t.strings.data(), k, rows, mode, n);
        if (bounded < -1 || bounded >= rows) return false;
        if (bounded >= 0 && CompareTableText(t.strings[bounded], SIZE_MAX, k, n, ignoreCase) != 0) return false;
    }
    if (!Agrees(ScanStringTable(t.strings.data(), k, count, mode), count,
                [&](int i) { return Equal(t.strings[i], k, ignoreCase) && !key.empty(); }))
        return false;
    // A row matches through any of its three texts and not through its key: "aa1" matches the row
    // of "aa", while "aa" itself matches none.
    if (!Agrees(SearchKeyTable300Any(t.rows300.data(), k, count, mode), count, [&](int i) {
            if (key.empty()) return false;
            for (const char* text : t.rows300[i].text)
                if (Equal(text, k, ignoreCase)) return true;
            return false;
        }))
        return false;
    const int symbols = static_cast<int>(t.symbols.size());
    // Symbol 0, also used when the input has no second byte, must be a miss.
    return Agrees(SearchSymbolName(t.symbols.data(), symbol, symbols), symbols,
                  [&](int i) { return symbol != 0 && t.symbols[i].symbol == symbol; });
}

}  // namespace qxfuzz
