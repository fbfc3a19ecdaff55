// Test support for the regular-expression engine: a plain recursive node matcher
// that spends the step budget call by call with only the literal lookahead, so the
// engine's shortcuts can be checked against it, and a structural check of a
// compiled program.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "markup/regex/regex_engine.h"

namespace qxtest {

struct PlainMatch {
    const uint8_t* p;
    const uint8_t* text;
    int32_t pos;
    int32_t steps;
    bool exhausted;
};

inline int32_t PlainNext(const uint8_t* p, int32_t node) {
    const int32_t offset = (p[node + 1] & 0x7F) * 256 + p[node + 2];
    if (offset == 0) return -1;
    return p[node] == NodeLoopBack ? node - offset : node + offset;
}

inline bool PlainOperand(const uint8_t* p, int32_t node, uint8_t b) {
    if (b == 0) return false;
    const char* members = reinterpret_cast<const char*>(p + node + 3);
    switch (p[node]) {
        case NodeAnyChar: return true;
        case NodeLiteral: return b == p[node + 3];
        case NodeInSet: return std::strchr(members, b) != nullptr;
        case NodeNotInSet: return std::strchr(members, b) == nullptr;
        default: return false;
    }
}

// One call of the node matcher as a recursive function.
inline int PlainMatchNode(PlainMatch* m, int32_t node) {
    if (m->steps > kRegexStepBudget - 1) {
        m->exhausted = true;
        return 0;
    }
    ++m->steps;
    const uint8_t* p = m->p;
    while (node >= 0) {
        const uint8_t kind = p[node];
        const int32_t next = PlainNext(p, node);
        switch (kind) {
            case NodeEnd: return 1;
            case NodeTextStart:
                if (m->pos != 0) return 0;
                break;
            case NodeTextEnd:
                if (m->text[m->pos] != 0) return 0;
                break;
            case NodeAnyChar:
            case NodeInSet:
            case NodeNotInSet:
                if (!PlainOperand(p, node, m->text[m->pos])) return 0;
                ++m->pos;
                break;
            case NodeLiteral: {
                const char* lit = reinterpret_cast<const char*>(p + node + 3);
                const size_t n = std::strlen(lit);
                if (std::strncmp(reinterpret_cast<const char*>(m->text + m->pos), lit, n) != 0) return 0;
                m->pos += static_cast<int32_t>(n);
                break;
            }
            case NodeEmpty:
            case NodeLoopBack: break;
            case NodeAlternative:
                if (next < 0 || p[next] != NodeAlternative) {
                    node += 3;
                    continue;
                }
                {
                    const int32_t saved = m->pos;
                    for (int32_t alt = node; alt >= 0 && p[alt] == NodeAlternative; alt = PlainNext(p, alt)) {
                        if (PlainMatchNode(m, alt + 3)) return 1;
                        m->pos = saved;
                    }
                    return 0;
                }
            case NodeRepeatZero:
            case NodeRepeatOne: {
                const int32_t least = kind == NodeRepeatOne ? 1 : 0;
                const int32_t start = m->pos;
                int32_t count = 0;
                while (PlainOperand(p, node + 3, m->text[start + count])) ++count;
                if (count < least) return 0;
                const int look = next >= 0 && p[next] == NodeLiteral ? p[next + 3] : -1;
                for (int32_t k = count; k >= least; --k) {
                    m->pos = start + k;
                    if (look >= 0 && m->text[m->pos] != look) continue;
                    if (next >= 0 && PlainMatchNode(m, next)) return 1;
                }
                return 0;
            }
            default:  // group nodes
                return next >= 0 ? PlainMatchNode(m, next) : 0;
        }
        if (next < 0) return 0;
        node = next;
    }
    return 0;
}

struct PlainResult {
    int32_t result;
    bool exhausted;
};

// The attempts of a match call over one program, each a call of the plain matcher.
inline PlainResult PlainMatchProgram(const RegexProgram* program, const char* text) {
    PlainMatch m{program->program, reinterpret_cast<const uint8_t*>(text), 0, 0, false};
    if (program->requiredLiteral &&
        std::string(text).find(std::string(program->requiredLiteral, program->requiredLength)) == std::string::npos)
        return {0, false};
    const int32_t length = static_cast<int32_t>(std::strlen(text));
    for (int32_t at = 0; at <= length; ++at) {
        if (program->anchored && at > 0) break;
        if (program->firstByte && at > 0 && static_cast<uint8_t>(text[at]) != program->firstByte) continue;
        m.pos = at;
        if (PlainMatchNode(&m, 1)) return {1, false};
        if (m.exhausted) return {0, true};
    }
    return {0, false};
}

// The node starts of a program in the order written (an operand node of a
// repetition and the chain of an alternative follow their node), or an empty list
// when the bytes do not divide into nodes.
inline std::vector<int32_t> ProgramNodes(const RegexProgram* program) {
    std::vector<int32_t> nodes;
    const uint8_t* p = program->program;
    int32_t at = 1;
    while (at < program->size) {
        if (at + 3 > program->size) return {};
        nodes.push_back(at);
        const uint8_t kind = p[at];
        at += 3;
        if (kind == NodeLiteral || kind == NodeInSet || kind == NodeNotInSet) {
            const void* nul = std::memchr(p + at, 0, static_cast<size_t>(program->size - at));
            if (!nul || nul == p + at) return {};  // an operand has at least one byte
            at = static_cast<int32_t>(static_cast<const uint8_t*>(nul) - p) + 1;
        }
    }
    return nodes;
}

// Whether a program is well formed: the magic byte, at most the size limit, nodes
// of known kinds that divide the bytes, every link landing on a node inside the
// program, and a required literal that lies inside it.
inline bool ProgramIsWellFormed(const RegexProgram* program) {
    if (program->size < 1 || program->size > kRegexProgramLimit || program->program[0] != kRegexMagic) return false;
    const std::vector<int32_t> nodes = ProgramNodes(program);
    if (nodes.empty()) return false;
    std::vector<bool> isNode(static_cast<size_t>(program->size), false);
    for (int32_t n : nodes) isNode[n] = true;
    const uint8_t* p = program->program;
    for (int32_t n : nodes) {
        const uint8_t kind = p[n];
        if (kind > kNodeGroupCloseBase + kRegexGroupLimit) return false;
        const int32_t next = PlainNext(p, n);
        if (next >= 0 && (next >= program->size || !isNode[next])) return false;
        if (next < 0 && kind == NodeLoopBack) return false;
    }
    if (program->requiredLiteral) {
        const uint8_t* lit = reinterpret_cast<const uint8_t*>(program->requiredLiteral);
        if (lit < p || lit + program->requiredLength >= p + program->size) return false;
        if (static_cast<int32_t>(std::strlen(program->requiredLiteral)) != program->requiredLength) return false;
    }
    return true;
}

}  // namespace qxtest
