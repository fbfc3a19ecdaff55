#include "writer/user_dict_writer.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <utility>

#include "runtime/text.h"
#include "tpp/user_dict_checks.h"

namespace qxdata {
namespace {

struct CheckMeaning {
    int code;
    const char* meaning;
};

constexpr CheckMeaning kCheckMeanings[] = {
    {kUserDictEmpty, "empty, or nothing left after trimming"},
    {kUserDictBadChar, "a character not allowed in ordinary text, or an unknown phone name"},
    {kUserDictMarkerPair, "the control pair 0x9D 0x8F or 0x9D 0x8D"},
    {kUserDictBlankInGroup, "a blank inside an angle-bracket group"},
    {kUserDictTooLong,
     "too long (source 50 bytes or more, ordinary text over 65, phone names 260 or more, replacement 500 or "
     "more)"},
    {kUserDictWordTooLong, "a word of more than 30 bytes"},
    {kUserDictTooManyWords, "more than 10 words"},
    {kUserDictOpenGroup, "an angle-bracket group left open"},
    {kUserDictTooManyPhones, "more than 64 phone names"},
    {kUserDictBadBracketTarget, "a text starting with \"[\" that is neither \"[SKIP]\" nor \"[SKIP][CI]\""},
    {kUserDictBadSuffix, "a \"[\" that does not begin a closing \"[CI]\""},
};

bool IsOuterBlank(char c) { return c == ' ' || c == '\t'; }

std::string TrimOuterBlanks(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && IsOuterBlank(text[b])) ++b;
    while (e > b && IsOuterBlank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

// A line of the file ends at a carriage return, a line feed or a zero byte, even
// inside quotes, so no field can hold one.
bool HoldsLineEnd(const std::string& text) { return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos; }

// Folded to lower case as the loader compares sources ignoring case.
std::string FoldedKey(const std::string& source) {
    std::string key(source);
    for (char& c : key) c = static_cast<char>(FoldLower(static_cast<unsigned char>(c)));
    return key;
}

// A line after its checks: the fields as written, and what the loader makes of it.
struct CheckedLine {
    std::string source;  // outer blanks and TABs dropped
    std::string target;
    char type = 0;       // upper case
    std::string key;     // the source as the loader stores it (its own trimming)
    int kind = 1;
};

bool Refuse(UserDictRefusal* why, size_t line, const char* field, int code, std::string reason) {
    if (why) *why = UserDictRefusal{line, field, code, std::move(reason)};
    return false;
}

bool RefuseByCheck(UserDictRefusal* why, size_t line, const char* field, int code) {
    return Refuse(why, line, field, code, UserDictCheckMeaning(code));
}

bool CheckLine(const UserDictLine& in, size_t number, CheckedLine& out, UserDictRefusal* why) {
    // The loader folds the type byte by clearing bit 0x20, so only the four letters
    // in either case name a type.
    const char type = static_cast<char>(in.type & ~0x20);
    if (type != 'A' && type != 'P' && type != 'W' && type != 'T') {
        const unsigned char raw = static_cast<unsigned char>(in.type);
        char shown[16];
        if (raw > 0x20 && raw < 0x7F) std::snprintf(shown, sizeof shown, "\"%c\"", in.type);
        else std::snprintf(shown, sizeof shown, "0x%02X", raw);
        return Refuse(why, number, "type", 0, std::string("type ") + shown + " is not one of A, P, W, T");
    }
    out.type = type;
    out.source = TrimOuterBlanks(in.source);
    out.target = TrimOuterBlanks(in.target);
    if (HoldsLineEnd(out.source))
        return Refuse(why, number, "source", 0, "holds a line break or a zero byte, which would end the line");
    if (HoldsLineEnd(out.target))
        return Refuse(why, number, "target", 0, "holds a line break or a zero byte, which would end the line");

    char source[kUserDictSourceBound];
    const int sourceLength = CheckUserDictSourceNorm(source, out.source.c_str());
    if (sourceLength <= 0) return RefuseByCheck(why, number, "source", sourceLength);
    out.key.assign(source, static_cast<size_t>(sourceLength));

    int check = kUserDictValid;
    if (type == 'A') {
        check = CheckUserDictTargetNorm(out.target.c_str());
    } else if (type == 'T') {
        // The replacement check trims in place; the written text stays untrimmed.
        std::string copy = out.target;
        check = CheckUserDictSubstitution(&copy[0]);
    } else {
        check = CheckUserDictTargetPhon(out.target.c_str());
    }
    if (check < 0) return RefuseByCheck(why, number, "target", check);
    out.kind = check == kUserDictValidCaseless ? 2 : 1;
    return true;
}

// Quoted when the CSV reading would change the field: a comma ends an unquoted
// field, a leading double quote opens a quoted one (and a double quote inside must
// then be doubled), and a vertical tab or form feed at the start of a line is
// skipped with the white space before it.
void AppendField(std::string& out, const std::string& field) {
    const bool quote = field.find_first_of(",\"") != std::string::npos ||
                       (!field.empty() && (field[0] == '\v' || field[0] == '\f'));
    if (!quote) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// Decodes the UTF-8 sequence at p (n bytes left); 0 when it is no valid sequence.
size_t Utf8Sequence(const unsigned char* p, size_t n, unsigned* codePoint) {
    if (n == 0) return 0;
    const unsigned char b = p[0];
    size_t length;
    unsigned value;
    unsigned minimum;
    if (b < 0x80) {
        *codePoint = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        length = 2, value = b & 0x1F, minimum = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3, value = b & 0x0F, minimum = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4, value = b & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (n < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        value = (value << 6) | (p[i] & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *codePoint = value;
    return length;
}

// The character number (from 1) of byte offset at in a UTF-8 line.
size_t CharacterNumber(const std::string& line, size_t at) {
    size_t count = 1;
    for (size_t i = 0; i < at && i < line.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++count;
    return count;
}

class Converter {
public:
    Converter() : cd_(iconv_open("WINDOWS-1252", "UTF-8")) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts one line; false with the reason when a character cannot be converted.
    bool Convert(const std::string& utf8, std::string& out, std::string& reason) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        // A Windows-1252 text never has more bytes than its UTF-8 form.
        std::string buffer(utf8.size() + 1, '\0');
        char* in = const_cast<char*>(utf8.data());
        size_t inLeft = utf8.size();
        char* to = &buffer[0];
        size_t toLeft = buffer.size();
        if (iconv(cd_, &in, &inLeft, &to, &toLeft) == static_cast<size_t>(-1)) {
            const size_t at = static_cast<size_t>(in - utf8.data());
            const auto* p = reinterpret_cast<const unsigned char*>(utf8.data()) + at;
            unsigned codePoint = 0;
            char text[96];
            if ((errno == EILSEQ || errno == EINVAL) && Utf8Sequence(p, inLeft, &codePoint) > 0)
                std::snprintf(text, sizeof text, "character %zu (U+%04X) has no Windows-1252 form",
                              CharacterNumber(utf8, at), codePoint);
            else if (errno == EILSEQ || errno == EINVAL)
                std::snprintf(text, sizeof text, "byte 0x%02X at character %zu is not valid UTF-8", p[0],
                              CharacterNumber(utf8, at));
            else
                std::snprintf(text, sizeof text, "conversion to Windows-1252 failed at character %zu",
                              CharacterNumber(utf8, at));
            reason = text;
            return false;
        }
        buffer.resize(buffer.size() - toLeft);
        out = std::move(buffer);
        return true;
    }

private:
    iconv_t cd_;
};

}  // namespace

const char* UserDictCheckMeaning(int code) {
    for (const CheckMeaning& m : kCheckMeanings)
        if (m.code == code) return m.meaning;
    return "";
}

std::string DescribeUserDictRefusal(const UserDictRefusal& r) {
    std::string text = r.line ? "line " + std::to_string(r.line) + ": " : std::string();
    if (r.code != 0) text += r.field + " refused (code " + std::to_string(r.code) + "): ";
    else if (r.field != "line") text += r.field + ": ";
    return text + r.reason;
}

bool CheckUserDictLine(const UserDictLine& line, int* kind, std::string* source, UserDictRefusal* why) {
    CheckedLine checked;
    if (!CheckLine(line, line.inputLine ? line.inputLine : 1, checked, why)) return false;
    if (kind) *kind = checked.kind;
    if (source) *source = checked.key;
    return true;
}

bool WriteUserDictCsv(const std::vector<UserDictLine>& lines, std::string& out, UserDictRefusal* why) {
    if (lines.empty()) return Refuse(why, 0, "line", 0, "no entries: the loader refuses an empty file");
    std::vector<CheckedLine> checked(lines.size());
    // Lines whose sources are equal ignoring case, by their folded source.
    std::map<std::string, std::vector<size_t>> groups;
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t number = lines[i].inputLine ? lines[i].inputLine : i + 1;
        CheckedLine& c = checked[i];
        if (!CheckLine(lines[i], number, c, why)) return false;
        // The loader keeps one entry of exact entries spelled alike, and of entries equal
        // ignoring case when one of them matches ignoring case.
        std::vector<size_t>& group = groups[FoldedKey(c.key)];
        for (size_t j : group) {
            const CheckedLine& e = checked[j];
            if (c.kind == 2 || e.kind == 2 || c.key == e.key) {
                const size_t other = lines[j].inputLine ? lines[j].inputLine : j + 1;
                return Refuse(why, number, "source", 0,
                              "\"" + c.key + "\" is also the source of line " + std::to_string(other) +
                                  "; the loader would keep only one of them");
            }
        }
        group.push_back(i);
    }
    std::string text;
    for (const CheckedLine& c : checked) {
        AppendField(text, c.source);
        text += ',';
        AppendField(text, c.target);
        text += ',';
        text += c.type;
        text += '\n';
    }
    out = std::move(text);
    return true;
}

bool ParseUserDictTsv(const std::string& utf8, std::vector<UserDictLine>& lines, UserDictRefusal* why) {
    Converter converter;
    if (!converter.ok()) return Refuse(why, 0, "line", 0, "iconv cannot convert UTF-8 to Windows-1252");
    std::vector<UserDictLine> parsed;
    size_t pos = utf8.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    for (size_t number = 1; pos < utf8.size(); ++number) {
        size_t end = utf8.find('\n', pos);
        if (end == std::string::npos) end = utf8.size();
        std::string line = utf8.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;

        std::string text, reason;
        if (!converter.Convert(line, text, reason)) return Refuse(why, number, "line", 0, reason);
        std::vector<std::string> columns;
        for (size_t b = 0;;) {
            const size_t tab = text.find('\t', b);
            columns.push_back(text.substr(b, tab == std::string::npos ? std::string::npos : tab - b));
            if (tab == std::string::npos) break;
            b = tab + 1;
        }
        if (columns.size() != 3)
            return Refuse(why, number, "line", 0,
                          "needs source TAB target TAB type; found " + std::to_string(columns.size()) +
                              (columns.size() == 1 ? " column" : " columns"));
        if (columns[2].size() != 1)
            return Refuse(why, number, "type", 0, "the type must be one letter of A, P, W, T");
        parsed.push_back(UserDictLine{columns[0], columns[1], columns[2][0], number});
    }
    lines = std::move(parsed);
    return true;
}

}  // namespace qxdata
