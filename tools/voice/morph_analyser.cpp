/*
 * Turns word forms into analysed readings by running external analysers as child processes and
 * parsing their text output. RunAnalysers writes the forms to one shared input file, starts one
 * process per tool, waits for the started ones and then reads their output files. Line i of an
 * output file belongs to form i, so line count and surface are checked before a result is taken.
 * ParseAnalyserLine splits a line at '/' into surface and readings, then at '+' into parts, which
 * ParsePart divides into lemma and tags. Escapes survive the splitting and are removed last, so an
 * escaped separator stays text.
 */
#include "voice/morph_analyser.h"

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "writer/file_util.h"

extern char** environ;

namespace qxvoice {

namespace {

void SetError(std::string* error, const std::string& message) {
    if (error) *error = message;
}

// Splits at the unescaped separator; escapes are kept for the next stage.
std::vector<std::string> SplitUnescaped(const std::string& text, char separator) {
    // Starting with one piece means that even empty text yields a piece, so the caller may read
    // fields[0] unchecked; "a/" gives "a" and "".
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both characters are copied so that the escaped one is not tested as a separator; a
        // backslash at the very end has nothing to escape and is kept as itself.
        if (c == '\\' && i + 1 < text.size()) {
            pieces.back() += c;
            pieces.back() += text[++i];
        } else if (c == separator) {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

// "lemma<t1><t2>" with an optional "#queue" after the tags (the invariable part of
// a multi-word lemma), which is appended to the lemma.
bool ParsePart(const std::string& text, AnalyserPart& part) {
    part = {};
    size_t i = 0;
    std::string lemma;
    while (i < text.size() && text[i] != '<') {
        // Unescapes while scanning, so the '<' in "a\<b" goes into the lemma instead of opening a
        // tag.
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        lemma += text[i++];
    }
    // Tags must follow each other without a gap: "casa<n><f>" gives lemma "casa" and tags "n",
    // "f". An unclosed or empty tag rejects the part.
    while (i < text.size() && text[i] == '<') {
        const size_t close = text.find('>', i);
        if (close == std::string::npos || close == i + 1) return false;
        part.tags.push_back(text.substr(i + 1, close - i - 1));
        i = close + 1;
    }
    if (i < text.size()) {
        if (text[i] != '#') return false;
        lemma += Unescape(text.substr(i + 1));
    }
    part.lemma = lemma;
    // A part with tags but no lemma is accepted; one with neither, such as an empty field, is
    // malformed.
    return !part.lemma.empty() || !part.tags.empty();
}

}  // namespace

bool ParseAnalyserLine(const std::string& line, AnalyserResult& out) {
    out = {};
    std::string text = line;
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
    if (text.size() < 3 || text.front() != '^' || text.back() != '$') return false;
    const std::string body = text.substr(1, text.size() - 2);
    // A second unit would show as an unescaped '$' or '^' inside.
    for (size_t i = 0; i < body.size(); ++i) {
        // Steps over the escaped character, so "\$" in a form does not look like the end of a
        // unit.
        if (body[i] == '\\') {
            ++i;
        } else if (body[i] == '$' || body[i] == '^') {
            return false;
        }
    }
    // Splitting comes before unescaping; the other way round, a form holding "\/" would be cut in
    // two.
    const std::vector<std::string> fields = SplitUnescaped(body, '/');
    out.surface = Unescape(fields[0]);
    if (out.surface.empty()) {
        out = {};
        return false;
    }
    for (size_t f = 1; f < fields.size(); ++f) {
        const std::string& field = fields[f];
        // Tested on the raw field, so an escaped asterisk at the start of a lemma is not taken for
        // the unknown mark.
        if (!field.empty() && field[0] == '*') {
            // The unknown mark stands alone.
            if (fields.size() != 2) {
                out = {};
                return false;
            }
            out.readings.clear();
            out.known = false;
            return true;
        }
        AnalyserReading reading;
        // A contraction such as "de<pr>+o<det>" becomes one reading with two parts; one bad part
        // rejects the whole line.
        for (const std::string& piece : SplitUnescaped(field, '+')) {
            AnalyserPart part;
            if (!ParsePart(piece, part)) {
                out = {};
                return false;
            }
            reading.parts.push_back(part);
        }
        out.readings.push_back(reading);
    }
    // A line with a surface and no '/' still parses, but counts as unknown because it has no
    // reading.
    out.known = !out.readings.empty();
    return true;
}

bool RunAnalysers(const std::vector<AnalyserTool>& tools, const std::vector<std::string>& forms,
                  const std::string& workDir, std::vector<std::vector<AnalyserResult>>& results,
                  std::string* error) {
    results.assign(tools.size(), {});
    if (!qxdata::MakeDirectories(workDir, error)) return false;
    const std::string input = workDir + "/forms.txt";
    std::vector<uint8_t> bytes;
    for (const std::string& form : forms) {
        // A line break inside a form would shift the following output lines against their forms.
        if (form.find('\n') != std::string::npos || form.find('\r') != std::string::npos) {
            SetError(error, "a form holds a line break");
            return false;
        }
        bytes.insert(bytes.end(), form.begin(), form.end());
        bytes.push_back('\n');
    }
    if (!qxdata::WriteWholeFile(input, bytes, error)) return false;

    // -1 marks a tool without a process; the waiting loop below skips those.
    std::vector<pid_t> pids(tools.size(), -1);
    std::vector<std::string> outputs(tools.size());
    bool started = true;
    std::string message;
    for (size_t t = 0; t < tools.size() && started; ++t) {
        outputs[t] = workDir + "/analysis-" + std::to_string(t) + ".txt";
        std::vector<std::string> args = {tools[t].program, tools[t].automaton, input, outputs[t]};
        std::vector<char*> argv;
        // argv points into the strings of args, so args must stay unchanged and alive until the
        // spawn call returns.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The tools read their files; nothing is read from our standard input.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        // The error number is the return value, not errno, hence strerror(rc) below.
        const int rc = posix_spawnp(&pids[t], args[0].c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            pids[t] = -1;
            started = false;
            message = "cannot start " + tools[t].program + " for " + tools[t].name + ": " + std::strerror(rc);
        }
    }
    bool ok = started;
    // Started processes are waited for even when a later tool could not start, so none is left
    // running or unreaped on return. The first failure's message is the one reported.
    for (size_t t = 0; t < tools.size(); ++t) {
        if (pids[t] < 0) continue;
        int status = 0;
        // A signal can interrupt the wait, which is then simply repeated.
        while (waitpid(pids[t], &status, 0) < 0 && errno == EINTR) {
        }
        if (ok && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            ok = false;
            message = tools[t].name + ": " + tools[t].program + " " + tools[t].automaton + " failed";
        }
    }
    if (!ok) {
        SetError(error, message);
        return false;
    }
    for (size_t t = 0; t < tools.size(); ++t) {
        std::vector<std::string> lines;
        if (!qxdata::ReadTextLines(outputs[t], lines, error)) return false;
        if (lines.size() != forms.size()) {
            SetError(error, tools[t].name + ": " + std::to_string(lines.size()) + " output lines for " +
                                std::to_string(forms.size()) + " forms");
            return false;
        }
        auto& list = results[t];
        list.resize(forms.size());
        for (size_t i = 0; i < forms.size(); ++i) {
            AnalyserResult r;
            // An unreadable line, or one whose surface differs from the form, becomes an unknown
            // result under the form's own spelling, so r.surface equals forms[i] for every entry.
            if (!ParseAnalyserLine(lines[i], r) || r.surface != forms[i]) r = {forms[i], false, {}};
            list[i] = r;
        }
    }
    // The files served this run only; on a failure they stay for a look.
    for (const std::string& path : outputs) std::remove(path.c_str());
    std::remove(input.c_str());
    std::remove(workDir.c_str());
    return true;
}

}  // namespace qxvoice
