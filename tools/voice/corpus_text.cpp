/*
 * Turns raw UTF-8 text into a pool of clean Windows-1252 sentences. A source text is first split
 * into candidates, either at fortune paragraphs and sentence ends or one per line; AddToPool then
 * passes each through CleanSentence, which converts it, mends its marks, checks it and rebuilds it
 * from its words. Splitting works on UTF-8 bytes and cleaning on Windows-1252 bytes, so each stage
 * has its own blank and letter tests, which must not be swapped. Nothing is kept between calls
 * except what the caller holds in pool, seen and stats.
 */
#include "voice/corpus_text.h"

#include <algorithm>
#include <cstring>

#include "runtime/text.h"
#include "voice/cp1252.h"

namespace qxvoice {

namespace {

// Windows-1252 bytes of the typographic marks the cleaning mends.
constexpr unsigned char kLowQuote = 0x84;       // „
constexpr unsigned char kEllipsis = 0x85;       // …
constexpr unsigned char kLeftSingle = 0x91;     // ‘
constexpr unsigned char kRightSingle = 0x92;    // ’
constexpr unsigned char kLeftDouble = 0x93;     // “
constexpr unsigned char kRightDouble = 0x94;    // ”
constexpr unsigned char kEnDash = 0x96;         // –
constexpr unsigned char kEmDash = 0x97;         // —
constexpr unsigned char kNoBreakSpace = 0xA0;
constexpr unsigned char kLeftGuillemet = 0xAB;  // «
constexpr unsigned char kAcute = 0xB4;          // ´ written for an apostrophe
constexpr unsigned char kRightGuillemet = 0xBB; // »

// These tests take an unsigned char because plain char may be signed, and a letter such as 0xE9
// would then arrive as a negative value.
bool IsLetter(unsigned char c) { return (CharClassOf(c) & (kClassLower | kClassUpper)) != 0; }
bool IsUpper(unsigned char c) { return (CharClassOf(c) & kClassUpper) != 0; }
bool IsDigit(unsigned char c) { return (CharClassOf(c) & kClassDigit) != 0; }
bool IsStop(unsigned char c) { return c == '.' || c == '!' || c == '?'; }
bool IsBlankByte(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v' || c == kNoBreakSpace;
}

// First pass over the Windows-1252 text: blanks made single spaces, quotation marks
// dropped, dashes, colons and semicolons made commas, the ellipsis spelled as three
// full stops, typographic apostrophes made plain ones.
std::string MendMarks(const std::string& in) {
    // Two passes are needed: the second looks at the neighbours of each mark, and those must
    // already be mended. In "d’água" the first makes the curly mark plain and the second keeps it,
    // since d and á are letters.
    std::string out;
    for (char ch : in) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsBlankByte(c)) out += ' ';
        else if (c == '"' || c == kLowQuote || c == kLeftDouble || c == kRightDouble || c == kLeftGuillemet ||
                 c == kRightGuillemet)
            continue;
        else if (c == kEnDash || c == kEmDash || c == ';' || c == ':') out += " , ";
        else if (c == kEllipsis) out += "...";
        else if (c == kLeftSingle || c == kRightSingle || c == kAcute) out += '\'';
        else out += ch;
    }
    // A hyphen or apostrophe joins two letters; elsewhere a hyphen is a dash (a
    // pause) and an apostrophe a quotation mark.
    std::string joined;
    // "pão-de-ló" keeps its hyphens, while the one in "sim - não" becomes a comma. Two hyphens in
    // a row each have a non-letter beside them and give two commas, which CleanSentence folds into
    // one.
    for (size_t i = 0; i < out.size(); ++i) {
        const char ch = out[i];
        if (ch != '-' && ch != '\'') {
            joined += ch;
            continue;
        }
        // The index tests come first, so a mark at either end of the text is never read as
        // standing between letters.
        const bool between = i > 0 && i + 1 < out.size() && IsLetter(static_cast<unsigned char>(out[i - 1])) &&
                             IsLetter(static_cast<unsigned char>(out[i + 1]));
        if (between) joined += ch;
        else if (ch == '-') joined += " , ";
    }
    return joined;
}

std::string TrimBlanks(const std::string& s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && IsBlankByte(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && IsBlankByte(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// The same for UTF-8 text, where 0xA0 is a continuation byte ("\xC3\xA0" is "\xE0").
std::string TrimAsciiBlanks(const std::string& s) {
    size_t b = 0;
    size_t e = s.size();
    // '\r' is listed so that lines ending in CR LF lose it; '\n' is not, because the callers have
    // already split the text there.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; };
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool IsWord(const std::string& w) {
    if (w.empty() || !IsLetter(static_cast<unsigned char>(w.front())) ||
        !IsLetter(static_cast<unsigned char>(w.back())))
        return false;
    for (char ch : w) {
        const auto c = static_cast<unsigned char>(ch);
        if (!IsLetter(c) && c != '-' && c != '\'') return false;
    }
    return true;
}

// "SP" is refused, "Sp" is not, and a lone "O" or "É" passes because one letter proves nothing.
// Hyphens are skipped, so "A-B" counts as two capitals.
bool AllCapitals(const std::string& w) {
    int letters = 0;
    for (char ch : w) {
        const auto c = static_cast<unsigned char>(ch);
        if (!IsLetter(c)) continue;
        if (!IsUpper(c)) return false;
        ++letters;
    }
    return letters >= 2;
}

// Words after which a full stop marks an abbreviation, not a sentence end (lower
// case, UTF-8).
const char* const kAbbreviations[] = {
    "av",  "cap", "cel",  "cia",  "dr",  "dra", "eng", "etc", "ex",  "exa", "exmo", "gen", "ilmo", "jr",
    "lt",  "ltda", "obs", "pag",  "p\xC3\xA1g", "pe", "prof", "profa", "sr", "sra", "srta", "sto", "sta", "ten",
    "tel", "vs",
};

// Only ASCII letters are lowered, and other bytes are compared as they are: "Pág" matches the
// table, "PÁG" does not.
bool IsAbbreviation(const std::string& wordUtf8) {
    std::string lower;
    for (char ch : wordUtf8) lower += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    for (const char* a : kAbbreviations)
        if (lower == a) return true;
    return false;
}

// The word (letters of any script, as UTF-8 bytes) that ends just before position end.
std::string WordBefore(const std::string& s, size_t end) {
    // Bytes from 0x80 up count as part of the word, so an accented letter is not split. After a
    // digit or a blank the result is empty.
    size_t b = end;
    while (b > 0) {
        const auto c = static_cast<unsigned char>(s[b - 1]);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80) --b;
        else break;
    }
    return s.substr(b, end - b);
}

// Counts the bytes that are not continuation bytes, so "É", two bytes long, is one letter.
size_t Utf8Letters(const std::string& w) {
    size_t n = 0;
    for (char ch : w)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
    return n;
}

const char kUtf8Ellipsis[] = "\xE2\x80\xA6";
const char* const kUtf8Closers[] = {"\"", "'", ")", "\xE2\x80\x9D", "\xE2\x80\x99", "\xC2\xBB"};

// at may equal s.size(), where nothing is left to match and the answer is false; a larger at would
// make compare throw.
bool StartsWithAt(const std::string& s, size_t at, const char* what) {
    const size_t n = std::strlen(what);
    return s.compare(at, n, what) == 0;
}

// Cuts a paragraph after each sentence end.
void CutSentences(const std::string& paragraph, std::vector<std::string>& out) {
    // start marks the first byte not yet given out, i the scan position. "O Sr. Silva saiu. Fim"
    // gives "O Sr. Silva saiu." and then, from the rest, "Fim.".
    size_t start = 0;
    size_t i = 0;
    while (i < paragraph.size()) {
        const bool stop = IsStop(static_cast<unsigned char>(paragraph[i])) || StartsWithAt(paragraph, i, kUtf8Ellipsis);
        if (!stop) {
            ++i;
            continue;
        }
        // A run such as "?!" or "..." is one end. i moves past at least one mark here, so the
        // continue statements further down cannot loop forever.
        const size_t runStart = i;
        while (i < paragraph.size()) {
            if (IsStop(static_cast<unsigned char>(paragraph[i]))) {
                ++i;
            } else if (StartsWithAt(paragraph, i, kUtf8Ellipsis)) {
                i += std::strlen(kUtf8Ellipsis);
            } else {
                break;
            }
        }
        // Only a lone full stop can belong to an abbreviation: "etc..." may end a sentence. The
        // ellipsis character moves i by three bytes and so is not single either.
        const bool single = i == runStart + 1 && paragraph[runStart] == '.';
        // Several closers may follow one stop, as a quotation mark and then a bracket; they stay
        // with the sentence they close.
        for (bool more = true; more;) {
            more = false;
            for (const char* closer : kUtf8Closers)
                if (StartsWithAt(paragraph, i, closer)) {
                    i += std::strlen(closer);
                    more = true;
                }
        }
        // A stop inside a token, as in "3.5", does not cut. start stays where it is, so the piece
        // goes on growing.
        if (i < paragraph.size() && paragraph[i] != ' ') continue;
        if (single) {
            // One letter is taken as an initial, as in "J. Silva". An empty word has no letters,
            // so "em 1990. Depois" is still cut after the year.
            const std::string before = WordBefore(paragraph, runStart);
            if (Utf8Letters(before) == 1 || IsAbbreviation(before)) continue;
        }
        const std::string piece = TrimAsciiBlanks(paragraph.substr(start, i - start));
        if (!piece.empty()) out.push_back(piece);
        start = i;
    }
    std::string rest = TrimAsciiBlanks(paragraph.substr(start));
    if (rest.empty()) return;
    // A saying often comes without its full stop.
    const auto last = static_cast<unsigned char>(rest.back());
    // Bytes from 0x80 up stand for the end of an accented letter, as in "amanhã". A rest that ends
    // in a comma gets no full stop, and CleanSentence then answers kNoEnd.
    if ((last >= 'a' && last <= 'z') || (last >= 'A' && last <= 'Z') || last >= 0x80) rest += '.';
    out.push_back(rest);
}

}  // namespace

const char* VerdictName(SentenceVerdict verdict) {
    switch (verdict) {
        case SentenceVerdict::kKept: return "kept";
        case SentenceVerdict::kNotWindows1252: return "not Windows-1252";
        case SentenceVerdict::kDigit: return "digit";
        case SentenceVerdict::kNoEnd: return "no sentence end";
        case SentenceVerdict::kInnerStop: return "stop inside";
        case SentenceVerdict::kCharacter: return "other character";
        case SentenceVerdict::kTooShort: return "too short";
        case SentenceVerdict::kTooLong: return "too long";
        case SentenceVerdict::kLongWord: return "word too long";
        case SentenceVerdict::kCapitals: return "word in capitals";
        case SentenceVerdict::kLowerStart: return "small first letter";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

// The first test that fails gives the verdict, so the order of the tests decides what the refusal
// counts show. As an example, Sim — ele disse: "vamos!" loses its quotation marks, has its dash
// and colon made commas, and comes out with four words as "Sim, ele disse, vamos!".
SentenceVerdict CleanSentence(const std::string& utf8, std::string& out) {
    out.clear();
    std::string bytes;
    if (!Utf8ToCp1252(utf8, bytes)) return SentenceVerdict::kNotWindows1252;
    for (char ch : bytes)
        if (IsDigit(static_cast<unsigned char>(ch))) return SentenceVerdict::kDigit;
    std::string text = TrimBlanks(MendMarks(bytes));

    // The end: a run of stops, "?" when it holds one, else "!" when it holds one,
    // else ".". Commas and blanks before it go.
    size_t end = text.size();
    while (end > 0 && (IsStop(static_cast<unsigned char>(text[end - 1])) || text[end - 1] == ' ')) --end;
    // The run may hold blanks between stops. A comma or bracket after the last stop ends the walk
    // back at once, which leaves the run empty and gives kNoEnd.
    const std::string run = text.substr(end);
    if (run.find_first_of(".!?") == std::string::npos) return SentenceVerdict::kNoEnd;
    const char stop = run.find('?') != std::string::npos ? '?' : run.find('!') != std::string::npos ? '!' : '.';
    const std::string body = text.substr(0, end);
    for (char ch : body)
        if (IsStop(static_cast<unsigned char>(ch))) return SentenceVerdict::kInnerStop;

    // Words and commas; a comma goes only between two words, once.
    std::vector<std::string> words;
    // Runs parallel to words, so flush must add to both.
    std::vector<bool> commaAfter;
    std::string word;
    // False means a word with a character that is not allowed. An empty word is fine, so blanks
    // and commas in a row add nothing.
    const auto flush = [&]() {
        if (word.empty()) return true;
        if (!IsWord(word)) return false;
        words.push_back(word);
        commaAfter.push_back(false);
        word.clear();
        return true;
    };
    for (char ch : body) {
        if (ch == ' ' || ch == ',') {
            if (!flush()) return SentenceVerdict::kCharacter;
            // The flush above has just stored the word before the comma, so back() is that word.
            // Repeated commas set the same flag, and a comma before the first word is dropped.
            if (ch == ',' && !words.empty()) commaAfter.back() = true;
            continue;
        }
        word += ch;
    }
    // The last word has no separator after it and would otherwise be lost.
    if (!flush()) return SentenceVerdict::kCharacter;

    const int count = static_cast<int>(words.size());
    if (count < kSentenceMinWords) return SentenceVerdict::kTooShort;
    if (count > kSentenceMaxWords) return SentenceVerdict::kTooLong;
    for (const std::string& w : words) {
        if (w.size() > kSentenceWordMaxBytes) return SentenceVerdict::kLongWord;
        if (AllCapitals(w)) return SentenceVerdict::kCapitals;
    }
    // Both front() calls are valid: the count test has passed, and flush stores no empty word.
    if (!IsUpper(static_cast<unsigned char>(words.front().front()))) return SentenceVerdict::kLowerStart;
    for (int i = 0; i < count; ++i) {
        if (i > 0) out += ' ';
        out += words[static_cast<size_t>(i)];
        // A comma after the last word is left out, so "vamos, !" ends as "vamos!".
        if (commaAfter[static_cast<size_t>(i)] && i + 1 < count) out += ',';
    }
    out += stop;
    return SentenceVerdict::kKept;
}

std::vector<std::string> FortuneSentences(const std::string& utf8) {
    std::vector<std::string> sentences;
    std::vector<std::string> paragraphs;
    std::string current;
    const auto flush = [&]() {
        if (!current.empty()) paragraphs.push_back(current);
        current.clear();
    };
    size_t pos = 0;
    // With <= the text's end is seen as one more, empty line, which only flushes; pos then passes
    // the size and the loop stops.
    while (pos <= utf8.size()) {
        size_t nl = utf8.find('\n', pos);
        if (nl == std::string::npos) nl = utf8.size();
        std::string line = TrimAsciiBlanks(utf8.substr(pos, nl - pos));
        pos = nl + 1;
        if (line == "%" || line.empty()) {
            flush();
            continue;
        }
        // This must come before the test for one hyphen, which would take the attribution for
        // dialogue.
        if (line.compare(0, 2, "--") == 0) {  // an attribution
            flush();
            continue;
        }
        if (line[0] == '-') {  // a dialogue line
            flush();
            line = TrimAsciiBlanks(line.substr(1));
            if (line.empty()) continue;
        }
        // The blank keeps the words at a line break apart and lets CutSentences see a stop at a
        // line's end as a sentence end.
        if (!current.empty()) current += ' ';
        current += line;
    }
    flush();
    for (const std::string& p : paragraphs) CutSentences(p, sentences);
    return sentences;
}

std::vector<std::string> SentenceFileLines(const std::string& utf8) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < utf8.size()) {
        size_t nl = utf8.find('\n', pos);
        if (nl == std::string::npos) nl = utf8.size();
        const std::string line = TrimAsciiBlanks(utf8.substr(pos, nl - pos));
        pos = nl + 1;
        if (line.empty() || line[0] == '#') continue;
        lines.push_back(line);
    }
    return lines;
}

// seen must already hold what is in pool, so callers that add several sources pass the same pair
// each time. Each candidate ends up in exactly one of kept, duplicates or refused.
void AddToPool(const std::vector<std::string>& candidates, std::vector<std::string>& pool,
               std::set<std::string>& seen, PoolStats& stats) {
    for (const std::string& c : candidates) {
        ++stats.candidates;
        std::string sentence;
        const SentenceVerdict v = CleanSentence(c, sentence);
        if (v != SentenceVerdict::kKept) {
            ++stats.refused[v];
            continue;
        }
        // The cleaned form is compared, so two candidates that differ only in their quotation
        // marks are duplicates.
        if (!seen.insert(sentence).second) {
            ++stats.duplicates;
            continue;
        }
        ++stats.kept;
        pool.push_back(sentence);
    }
}

}  // namespace qxvoice
