// Morphological analysis of word forms by an external finite-state analyser run as a
// tool (Apertium's lt-proc with a compiled analyser): the forms go in one per line,
// and each output line holds one lexical unit in the analyser's stream format,
//
//   ^surface/lemma<tag><tag>.../lemma<tag>...+lemma<tag>...$
//
// one reading per '/' (parts of a contraction or a verb with a clitic joined by
// '+'), or "^surface/*surface$" for a form the analyser does not know. A backslash
// escapes the next character.
#pragma once
#include <string>
#include <vector>

namespace qxvoice {

struct AnalyserPart {
    std::string lemma;               // UTF-8, as the analyser writes it
    std::vector<std::string> tags;   // without the angle brackets, in order
};

struct AnalyserReading {
    std::vector<AnalyserPart> parts;  // at least one
};

struct AnalyserResult {
    std::string surface;
    bool known = false;  // at least one reading
    std::vector<AnalyserReading> readings;
};

// Parses one output line. False (out cleared) when the line is not exactly one
// lexical unit or a reading is malformed (no lemma and no tag, an unclosed tag).
bool ParseAnalyserLine(const std::string& line, AnalyserResult& out);

struct AnalyserTool {
    std::string program = "lt-proc";  // found through PATH when it has no '/'
    std::string automaton;            // the compiled analyser file
    std::string name;                 // for messages and statistics
};

// Runs every tool (at the same time, as separate processes) on the same forms and
// gives, per tool, one result per form in form order. A line that is not one unit
// for its form counts as a form the tool does not know. The forms must not contain
// line breaks; workDir receives the input and output files, which are removed
// (with workDir, when it is then empty) after a successful run. False with a message
// when a tool cannot be started, fails, or writes a different number of lines.
bool RunAnalysers(const std::vector<AnalyserTool>& tools, const std::vector<std::string>& forms,
                  const std::string& workDir, std::vector<std::vector<AnalyserResult>>& results,
                  std::string* error = nullptr);

}  // namespace qxvoice
