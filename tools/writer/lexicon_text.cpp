/*
 * Parses the text form of a lexicon into settings and a list of keys with encoded contents.
 * ParseLexiconText splits each line into words and hands it to ParseSetting until the first "word"
 * line, and to ParseField from then on. Fields collect in one PendingKey, which FinishKey encodes
 * and appends when the next "word" line or the end of the text arrives. Parsing stops at the first
 * error, whose message carries a line number.
 */
#include "writer/lexicon_text.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "writer/dic_entry_writer.h"

namespace qxdata {

// The ranges named here are repeated as literals in ParseField and ParseSetting, so a change to
// one needs the other. The limits on pronunciations and letter marks are left to EncodeDicEntry,
// which runs once the key is complete.
const char kLexiconTextFormat[] =
    "      One statement per line; a line starting with '#' is a comment, blank lines\n"
    "      are skipped; bytes are Windows-1252. Settings come first:\n"
    "        dictionary main|tpp   main: hashparams, xluttsdict, hashidx, hashcont;\n"
    "                              tpp: the same names with \"_tpp\" (default main)\n"
    "        mode 0|1              0 lookup2 hash (default), 1 checksum hash\n"
    "        tab auto|none|byte|word|half|scrambled\n"
    "                              the hash table: none (at most one key), byte (blen\n"
    "                              below 16), word (16-1024), half (1025-4095),\n"
    "                              scrambled (above 4095; mode 1 needs it); auto\n"
    "                              chooses by the key count (default)\n"
    "        blen N                table length, a power of two inside its width\n"
    "        slots N               slot count (default: room for twice the keys)\n"
    "        magic                 begin the parameter file with \"NLP\"\n"
    "      Then each key: a \"word\" line and the lines of its fields.\n"
    "        word KEY              1-31 bytes, no blanks\n"
    "        L TAG TYPE CLASS MORPH FORM STRESS SKEY [LEXICAL[/MARKS]]\n"
    "                              one analysis: PosTag 0-127, then morph type,\n"
    "                              connection class, morph tag, form code, stress\n"
    "                              position and stress key (0-16255 each), then the\n"
    "                              lexical form and its vowel marks\n"
    "        P CODE... [tag T] [number N]\n"
    "                              one pronunciation (at most 6): phone names (K A1)\n"
    "                              or codes (73 syllable, 75 letter joint); tag 1-127\n"
    "                              it belongs to, number the morph tag it is tied to\n"
    "        M TEXT                letter marks, at most 29 bytes\n"
    "        O CLASS [attribute T] name/foreign class 1-253, for tag T only\n"
    "        S [A] [*]             spelled out; A cancels it, * English letter names\n"
    "        raw HEX...            the content bytes in hex, instead of fields\n"
    "      Example:\n"
    "        word casa\n"
    "        L 6 6 216 87 0 2 0 casa\n"
    "        P K A1 73 Z AH0 tag 6\n";

namespace {

bool Fail(std::string* error, int line, const std::string& message) {
    if (error) *error = "line " + std::to_string(line) + ": " + message;
    return false;
}

// The whole text must be a decimal number: "12x" stops at x and fails. The value is overwritten
// even when the result is false, so a caller must not count on its earlier content.
bool ParseNumber(const std::string& text, long lo, long hi, long& value) {
    // Without this test an empty text would pass as 0, since strtol would stop at once on the
    // terminating zero.
    if (text.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise look like a new one.
    errno = 0;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && *end == 0 && value >= lo && value <= hi;
}

// Digits may be grouped freely as long as each word has an even number: "0aff 10" gives 10, 255,
// 16.
bool ParseHexBytes(const std::vector<std::string>& words, size_t from, std::vector<uint8_t>& out) {
    for (size_t i = from; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w.size() % 2 != 0) return false;
        for (size_t k = 0; k < w.size(); k += 2) {
            char* end = nullptr;
            const std::string pair = w.substr(k, 2);
            const long v = std::strtol(pair.c_str(), &end, 16);
            // strtol accepts a sign, so "-1" or "+1" would otherwise pass as a pair of digits.
            if (*end != 0 || pair[0] == '-' || pair[0] == '+') return false;
            out.push_back(static_cast<uint8_t>(v));
        }
    }
    return true;
}

// A phone name or a phone-string code in decimal.
bool ParsePhone(const std::string& w, PhoneCode& code) {
    // The number is tried first, so "73" is taken as code 73 and a word that is no number in 1-255
    // is looked up as a name. Code 0 is kept to mean an unknown name.
    long v = 0;
    if (ParseNumber(w, 1, 255, v)) {
        code = static_cast<PhoneCode>(v);
        return true;
    }
    code = PhoneCodeFromName(w.c_str());
    return code != 0;
}

// The key being read. Its line is that of the "word" statement, used for problems found only at
// encoding. At most one of raw and fields becomes true: raw content gathers in bytes, the other
// fields in entry.
struct PendingKey {
    int line = 0;
    std::string key;
    EntryDesc entry;
    bool raw = false;
    bool fields = false;
    std::vector<uint8_t> bytes;
};

bool FinishKey(PendingKey& k, LexiconSource& out, std::string* error) {
    LexiconEntry e;
    e.key = k.key;
    // Raw bytes become the content as they are, without passing through EncodeDicEntry and its
    // limits.
    if (k.raw) {
        e.content = k.bytes;
    } else {
        std::string problem;
        // A problem here may concern the fields together, such as too many pronunciations, so it
        // is reported at the "word" line and names the key.
        if (!EncodeDicEntry(k.entry, e.content, &problem)) return Fail(error, k.line, "word " + k.key + ": " + problem);
    }
    out.entries.push_back(std::move(e));
    return true;
}

bool ParseField(const std::vector<std::string>& w, const std::string& rawLine, PendingKey& k, int line,
                std::string* error) {
    const std::string& f = w[0];
    if (f == "raw") {
        // Earlier raw lines do not stop another one: ParseHexBytes appends, so long content may be
        // spread over several lines.
        if (k.fields) return Fail(error, line, "raw content and fields cannot be mixed");
        k.raw = true;
        if (!ParseHexBytes(w, 1, k.bytes)) return Fail(error, line, "raw takes pairs of hex digits");
        return true;
    }
    if (k.raw) return Fail(error, line, "raw content and fields cannot be mixed");
    k.fields = true;
    if (f == "L") {
        // Eight words are the letter, the tag and six numbers; the ninth, when present, is the
        // lexical form with its marks.
        if (w.size() != 8 && w.size() != 9) return Fail(error, line, "L takes a tag, six numbers and a lexical form");
        EntryAnalysis a;
        long v[7];
        if (!ParseNumber(w[1], 0, 127, v[0])) return Fail(error, line, "bad analysis tag " + w[1]);
        // Word i + 1 goes to v[i], as word 0 is the field letter. "L 6 6 216 87 0 2 0 casa" gives
        // tag 6, type 6, class 216, morph tag 87, form code 0, stress position 2 and stress key 0.
        for (int i = 1; i < 7; ++i)
            if (!ParseNumber(w[i + 1], 0, 16255, v[i])) return Fail(error, line, "bad number " + w[i + 1]);
        a.tag = static_cast<uint8_t>(v[0]);
        a.morphType = v[1];
        a.connClass = v[2];
        a.morphTag = v[3];
        a.formCode = v[4];
        a.stressPosition = v[5];
        a.stressKey = v[6];
        if (w.size() == 9) {
            // The first slash divides the word. Without one, substr takes the whole word as the
            // form; "/x" gives an empty form with marks x.
            const size_t slash = w[8].find('/');
            a.lexicalForm = w[8].substr(0, slash);
            if (slash != std::string::npos) a.vowelMarks = w[8].substr(slash + 1);
        }
        k.entry.analyses.push_back(a);
        return true;
    }
    if (f == "P") {
        EntryPronunciation p;
        for (size_t i = 1; i < w.size(); ++i) {
            long v = 0;
            // These two words are tested before the phones and may stand anywhere in the line; a
            // repeated one replaces the earlier value. A tag starts at 1, while number 0 is
            // accepted and means none.
            if (w[i] == "tag" || w[i] == "number") {
                if (i + 1 >= w.size() || !ParseNumber(w[i + 1], w[i] == "tag" ? 1 : 0, w[i] == "tag" ? 127 : 16255, v))
                    return Fail(error, line, w[i] + " needs a number in range");
                if (w[i] == "tag")
                    p.tag = static_cast<uint8_t>(v);
                else
                    p.number = v;
                // Steps over the value, which would otherwise be read as a phone code: the 6 of
                // "tag 6" is also a valid code.
                ++i;
                continue;
            }
            PhoneCode code = 0;
            if (!ParsePhone(w[i], code)) return Fail(error, line, "unknown phone " + w[i]);
            p.phones.push_back(code);
        }
        k.entry.pronunciations.push_back(p);
        return true;
    }
    if (f == "M") {
        if (k.entry.letterMarks) return Fail(error, line, "one M field per key");
        // The text is cut from the unsplit line so that blanks inside it survive. The first M
        // found is the field letter, because only blanks can stand before it.
        const size_t at = rawLine.find('M');
        std::string text = rawLine.substr(at + 1);
        const size_t first = text.find_first_not_of(" \t");
        text = first == std::string::npos ? "" : text.substr(first);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
        // An M line without text still sets the field, to an empty string, so a second M line is
        // refused even then.
        k.entry.letterMarks = text;
        return true;
    }
    if (f == "O") {
        EntryClass c;
        long v = 0;
        if (w.size() < 2 || !ParseNumber(w[1], 1, 253, v)) return Fail(error, line, "O takes a class 1-253");
        c.value = static_cast<uint8_t>(v);
        // The class is already stored, so v can be reused for the tag. "O 5 attribute 6" gives
        // class 5 for tag 6; a bad tag or a line of three words ends in the error below.
        if (w.size() == 4 && w[2] == "attribute" && ParseNumber(w[3], 1, 127, v))
            c.attribute = static_cast<uint8_t>(v);
        else if (w.size() != 2)
            return Fail(error, line, "O takes a class and optionally \"attribute T\"");
        k.entry.classes.push_back(c);
        return true;
    }
    if (f == "S") {
        if (k.entry.spelling) return Fail(error, line, "one S field per key");
        EntrySpelling s;
        // The letters may come in either order. A bare S is a spelling field with both flags off,
        // which differs from having no S line.
        for (size_t i = 1; i < w.size(); ++i) {
            if (w[i] == "A")
                s.cancelled = true;
            else if (w[i] == "*")
                s.englishLetters = true;
            else
                return Fail(error, line, "S takes A and *");
        }
        k.entry.spelling = s;
        return true;
    }
    return Fail(error, line, "unknown field " + f);
}

// Each setting is stored at once, so a later line for the same name wins. Only the single value is
// checked here, not how blen, tab and mode fit together.
bool ParseSetting(const std::vector<std::string>& w, LexiconSource& out, int line, std::string* error) {
    const std::string& s = w[0];
    long v = 0;
    // This is the one setting without a value, so it is handled before the two-word test.
    if (s == "magic" && w.size() == 1) {
        out.options.magic = true;
        return true;
    }
    if (w.size() != 2) return Fail(error, line, s + " takes one value");
    if (s == "dictionary") {
        if (w[1] != "main" && w[1] != "tpp") return Fail(error, line, "dictionary is main or tpp");
        out.tpp = w[1] == "tpp";
    } else if (s == "mode") {
        if (!ParseNumber(w[1], 0, 1, v)) return Fail(error, line, "mode is 0 or 1");
        out.options.mode = static_cast<uint8_t>(v);
    } else if (s == "tab") {
        static const std::pair<const char*, LexiconTabWidth> kWidths[] = {
            {"auto", LexiconTabWidth::kAuto}, {"none", LexiconTabWidth::kNone},
            {"byte", LexiconTabWidth::kByte}, {"word", LexiconTabWidth::kWord},
            {"half", LexiconTabWidth::kHalfWord}, {"scrambled", LexiconTabWidth::kScrambled}};
        bool known = false;
        for (const auto& [name, width] : kWidths) {
            if (w[1] == name) {
                out.options.width = width;
                known = true;
            }
        }
        if (!known) return Fail(error, line, "unknown table width " + w[1]);
    } else if (s == "blen") {
        if (!ParseNumber(w[1], 1, 1L << 24, v)) return Fail(error, line, "bad blen " + w[1]);
        out.options.blen = static_cast<uint32_t>(v);
    } else if (s == "slots") {
        if (!ParseNumber(w[1], 0, 1L << 26, v)) return Fail(error, line, "bad slot count " + w[1]);
        out.options.slotCount = static_cast<uint32_t>(v);
    } else {
        return Fail(error, line, "unknown setting " + s);
    }
    return true;
}

}  // namespace

bool ParseLexiconText(const std::string& text, LexiconSource& out, std::string* error) {
    // Results of an earlier parse are dropped first. After an error, out holds the settings and
    // keys completed before it.
    out = LexiconSource{};
    std::istringstream in(text);
    std::string rawLine;
    int line = 0;
    std::optional<PendingKey> pending;
    while (std::getline(in, rawLine)) {
        // Comments and blank lines count too, so the numbers in messages match the text as an
        // editor shows it.
        ++line;
        // Splitting into words would drop the CR anyway, but an M field takes its text from the
        // raw line, where the CR would become part of the marks.
        if (!rawLine.empty() && rawLine.back() == '\r') rawLine.pop_back();
        std::istringstream words(rawLine);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        // The '#' is looked for in the first word, so an indented comment is skipped as well.
        // Further along a line it is ordinary text.
        if (w.empty() || w[0][0] == '#') continue;
        if (w[0] == "word") {
            if (w.size() != 2) return Fail(error, line, "word takes one key without blanks");
            // The previous key is complete only now. It must be encoded before pending is
            // replaced, or its fields would be lost.
            if (pending && !FinishKey(*pending, out, error)) return false;
            pending = PendingKey{};
            pending->line = line;
            pending->key = w[1];
            continue;
        }
        // Once a key has begun there is no way back to settings: "mode 1" after a "word" line is
        // refused as an unknown field.
        if (pending) {
            if (!ParseField(w, rawLine, *pending, line, error)) return false;
        } else if (!ParseSetting(w, out, line, error)) {
            return false;
        }
    }
    // No "word" line follows the last key, so it is finished here. A text with settings alone has
    // nothing pending and succeeds with no entries.
    if (pending && !FinishKey(*pending, out, error)) return false;
    return true;
}

}  // namespace qxdata
