// The user-dictionary file: comma-separated Windows-1252 lines "source,target,TYPE"
// that the engine's loader reads. Every field is checked with the engine's own field
// checks before anything is written, so a written file loads whole: each line
// becomes an entry and none is dropped as the duplicate of another.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace qxdata {

struct UserDictLine {
    std::string source;  // Windows-1252
    std::string target;  // phone names ('P', 'W'), ordinary text ('A') or a replacement ('T')
    char type = 'P';     // 'A', 'P', 'W' or 'T', either case
    size_t inputLine = 0;  // where the line came from, for messages; 0: its place in the list
};

// Why a line cannot be written.
struct UserDictRefusal {
    size_t line = 0;     // inputLine of the refused line, or its place in the list from 1;
                         // 0 when the whole text is refused
    std::string field;   // "source", "target", "type", or "line" for the line as a whole
    int code = 0;        // the code of the engine's field check; 0 when the writer refused
    std::string reason;  // what is wrong, in words
};

// The meaning of a field check's refusal code, or "" for a code no check gives.
const char* UserDictCheckMeaning(int code);

// "line 3: target refused (code -2): ..." for messages; no line number for a
// refusal of the whole text (line 0).
std::string DescribeUserDictRefusal(const UserDictRefusal& refusal);

// Checks one line as the loader reads it: the type, then the source, then the target
// with the check of its type, and that no field holds a byte that would end the line.
// Blanks and TABs at both ends of source and target are dropped first (the loader
// drops them too). On success kind is 2 when the entry matches ignoring case
// ("[CI]" target), else 1, and source is the source as the loaded entry holds it.
bool CheckUserDictLine(const UserDictLine& line, int* kind, std::string* source, UserDictRefusal* why);

// The file's text: one LF-ended line per entry, source and target without their
// outer blanks and quoted where the loader's CSV reading needs it, the type in upper
// case. false, with out untouched, when a line fails its checks, when two lines
// have sources of which the loader keeps only one (equal bytes, or equal ignoring
// case where either entry matches ignoring case), or when there is no line.
bool WriteUserDictCsv(const std::vector<UserDictLine>& lines, std::string& out, UserDictRefusal* why);

// Reads the tool's input, UTF-8 lines "source TAB target TAB type" (an LF or CRLF
// ending, a byte-order mark at the start, and lines of only blanks and TABs are
// allowed), converting it to Windows-1252 with iconv. false when a character has no
// Windows-1252 form or is no valid UTF-8, or a line has not exactly three columns;
// why names the line.
bool ParseUserDictTsv(const std::string& utf8, std::vector<UserDictLine>& lines, UserDictRefusal* why);

}  // namespace qxdata
