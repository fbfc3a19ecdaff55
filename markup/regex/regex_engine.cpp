#include "markup/regex/regex_engine.h"

#include <cstring>
#include <new>
#include <string_view>

#include "runtime/memory.h"

namespace {

// ---------------------------------------------------------------------------
// Program layout helpers

constexpr int32_t kHeader = 3;

inline bool IsGroupOpen(uint8_t kind) { return kind > kNodeGroupOpenBase && kind <= kNodeGroupCloseBase; }
inline bool IsGroupClose(uint8_t kind) {
    return kind > kNodeGroupCloseBase && kind <= kNodeGroupCloseBase + kRegexGroupLimit;
}

inline int32_t NextOffset(const uint8_t* p, int32_t node) { return (p[node + 1] & 0x7F) * 256 + p[node + 2]; }

// The next node of a node, or -1 when it has none.
inline int32_t NextNode(const uint8_t* p, int32_t node) {
    const int32_t offset = NextOffset(p, node);
    if (offset == 0) return -1;
    return p[node] == NodeLoopBack ? node - offset : node + offset;
}

// ---------------------------------------------------------------------------
// Compiler

// Properties of a compiled piece: whether it can match the empty string, and
// whether it is worth the search for a required literal.
enum : int { kCanBeEmpty = 1, kWorthLiteral = 2 };

struct RegexCompiler {
    const uint8_t* at;   // position reached in the pattern
    int nextGroup;       // number of the next group, from 1
    uint8_t* program;    // null in the sizing pass
    int32_t capacity;    // bytes of program in the writing pass
    int32_t size;        // bytes counted or written so far, the magic byte included
    bool failed;
};

// A piece of node program: its first node and the one node whose next link is
// still open (it is set to whatever follows the piece).
struct RegexPiece {
    int32_t first;
    int32_t last;
};

constexpr RegexPiece kFailed{-1, -1};

bool Reserve(RegexCompiler* c, int32_t bytes) {
    if (c->failed) return false;
    if (c->size > kRegexProgramLimit - bytes || (c->program && c->size + bytes > c->capacity)) {
        c->failed = true;
        return false;
    }
    return true;
}

int32_t EmitNode(RegexCompiler* c, uint8_t kind) {
    if (!Reserve(c, kHeader)) return -1;
    const int32_t node = c->size;
    if (c->program) {
        c->program[node] = kind;
        c->program[node + 1] = 0;
        c->program[node + 2] = 0;
    }
    c->size += kHeader;
    return node;
}

bool EmitByte(RegexCompiler* c, uint8_t byte) {
    if (!Reserve(c, 1)) return false;
    if (c->program) c->program[c->size] = byte;
    ++c->size;
    return true;
}

// Puts a node in front of the bytes from `at` on, moving them back by one header.
// Links inside the moved bytes are relative and stay valid; nothing before `at`
// links into them yet.
int32_t InsertNode(RegexCompiler* c, int32_t at, uint8_t kind) {
    if (!Reserve(c, kHeader)) return -1;
    if (c->program) {
        std::memmove(c->program + at + kHeader, c->program + at, static_cast<size_t>(c->size - at));
        c->program[at] = kind;
        c->program[at + 1] = 0;
        c->program[at + 2] = 0;
    }
    c->size += kHeader;
    return at;
}

void SetRawOffset(RegexCompiler* c, int32_t node, int32_t offset) {
    c->program[node + 1] = static_cast<uint8_t>((offset >> 8) & 0x7F);
    c->program[node + 2] = static_cast<uint8_t>(offset & 0xFF);
}

// Links node to target: forwards for every kind, backwards for a loop node.
void SetNext(RegexCompiler* c, int32_t node, int32_t target) {
    if (!c->program || c->failed) return;
    const int32_t offset = c->program[node] == NodeLoopBack ? node - target : target - node;
    SetRawOffset(c, node, offset);
}

bool IsOperator(uint8_t b) { return b == '*' || b == '+' || b == '?'; }
bool EndsLiteralRun(uint8_t b) { return b == 0 || std::strchr("^$.[()|?+*\\", b) != nullptr; }

RegexPiece Fail(RegexCompiler* c) {
    c->failed = true;
    return kFailed;
}

RegexPiece RegexParseExpr(RegexCompiler* c, bool parenthesised, int* flags);

// "[" members "]" or "[^" members "]": members in the order written, ranges
// expanded upwards, repeated members kept.
RegexPiece ParseSet(RegexCompiler* c) {
    ++c->at;
    uint8_t kind = NodeInSet;
    if (*c->at == '^') {
        kind = NodeNotInSet;
        ++c->at;
    }
    const int32_t node = EmitNode(c, kind);
    if (node < 0) return kFailed;
    int last = -1;  // the member added last, where a range starts
    if (*c->at == ']' || *c->at == '-') {
        last = *c->at++;
        if (!EmitByte(c, static_cast<uint8_t>(last))) return kFailed;
    }
    while (*c->at != ']') {
        const uint8_t b = *c->at;
        if (b == 0) return Fail(c);
        if (b == '-' && c->at[1] != ']' && last >= 0) {
            const uint8_t end = c->at[1];
            if (end == 0 || end < last) return Fail(c);
            for (int v = last + 1; v <= end; ++v)
                if (!EmitByte(c, static_cast<uint8_t>(v))) return kFailed;
            last = end;
            c->at += 2;
            continue;
        }
        if (!EmitByte(c, b)) return kFailed;
        last = b;
        ++c->at;
    }
    ++c->at;
    if (!EmitByte(c, 0)) return kFailed;
    return {node, node};
}

RegexPiece EmitLiteral(RegexCompiler* c, const uint8_t* bytes, int32_t length) {
    const int32_t node = EmitNode(c, NodeLiteral);
    if (node < 0) return kFailed;
    for (int32_t i = 0; i < length; ++i)
        if (!EmitByte(c, bytes[i])) return kFailed;
    if (!EmitByte(c, 0)) return kFailed;
    return {node, node};
}

// One piece: an atom and at most one operator after it.
RegexPiece RegexParseAtom(RegexCompiler* c, int* flags) {
    RegexPiece atom = kFailed;
    int atomFlags = 0;
    bool simple = false;  // a one-byte literal, ".", a set or an escaped byte
    const uint8_t b = *c->at;
    switch (b) {
        case '*':
        case '+':
        case '?':
            return Fail(c);  // an operator with no atom before it
        case '^':
        case '$': {
            ++c->at;
            const int32_t node = EmitNode(c, b == '^' ? NodeTextStart : NodeTextEnd);
            if (node < 0) return kFailed;
            atom = {node, node};
            atomFlags = kCanBeEmpty;
            break;
        }
        case '.': {
            ++c->at;
            const int32_t node = EmitNode(c, NodeAnyChar);
            if (node < 0) return kFailed;
            atom = {node, node};
            simple = true;
            break;
        }
        case '[':
            atom = ParseSet(c);
            simple = true;
            break;
        case '(':
            ++c->at;
            atom = RegexParseExpr(c, true, &atomFlags);
            break;
        case '\\':
            if (c->at[1] == 0) return Fail(c);
            atom = EmitLiteral(c, c->at + 1, 1);
            c->at += 2;
            simple = true;
            break;
        default: {
            int32_t length = 0;
            while (!EndsLiteralRun(c->at[length])) ++length;
            // An operator after a run applies to its last byte alone.
            if (length > 1 && IsOperator(c->at[length])) --length;
            atom = EmitLiteral(c, c->at, length);
            c->at += length;
            simple = length == 1;
            break;
        }
    }
    if (c->failed || atom.first < 0) return Fail(c);

    const uint8_t op = *c->at;
    if (!IsOperator(op)) {
        *flags = atomFlags;
        return atom;
    }
    ++c->at;
    if (IsOperator(*c->at)) return Fail(c);
    if (op != '?' && (atomFlags & kCanBeEmpty)) return Fail(c);

    if (op == '?') {
        const int32_t a = InsertNode(c, atom.first, NodeAlternative);
        const int32_t alt = EmitNode(c, NodeAlternative);
        const int32_t empty = EmitNode(c, NodeEmpty);
        if (a < 0 || alt < 0 || empty < 0) return kFailed;
        SetNext(c, a, alt);
        SetNext(c, atom.last + kHeader, empty);
        SetNext(c, alt, empty);
        *flags = kCanBeEmpty;
        return {a, empty};
    }
    *flags = kWorthLiteral | (op == '*' ? kCanBeEmpty : 0);
    if (simple) {
        const int32_t node = InsertNode(c, atom.first, op == '*' ? NodeRepeatZero : NodeRepeatOne);
        if (node < 0) return kFailed;
        return {node, node};
    }
    if (op == '*') {
        const int32_t a = InsertNode(c, atom.first, NodeAlternative);
        const int32_t loop = EmitNode(c, NodeLoopBack);
        const int32_t alt = EmitNode(c, NodeAlternative);
        const int32_t empty = EmitNode(c, NodeEmpty);
        if (a < 0 || loop < 0 || alt < 0 || empty < 0) return kFailed;
        SetNext(c, atom.last + kHeader, loop);
        SetNext(c, loop, a);
        SetNext(c, a, alt);
        SetNext(c, alt, empty);
        return {a, empty};
    }
    const int32_t a = EmitNode(c, NodeAlternative);
    const int32_t loop = EmitNode(c, NodeLoopBack);
    const int32_t alt = EmitNode(c, NodeAlternative);
    const int32_t empty = EmitNode(c, NodeEmpty);
    if (a < 0 || loop < 0 || alt < 0 || empty < 0) return kFailed;
    SetNext(c, atom.last, a);
    SetNext(c, loop, atom.first);
    SetNext(c, a, alt);
    SetNext(c, alt, empty);
    return {atom.first, empty};
}

// The whole pattern (parenthesised false) or the inside of a group. The ends of
// the alternatives' chains wait in a list threaded through their own link fields
// (each holds the distance back to the previous one, 0 for the first) until the
// closing node is written.
RegexPiece RegexParseExpr(RegexCompiler* c, bool parenthesised, int* flags) {
    int group = 0;
    int32_t open = -1;
    if (parenthesised) {
        if (c->nextGroup > kRegexGroupLimit) return Fail(c);
        group = c->nextGroup++;
        open = EmitNode(c, static_cast<uint8_t>(kNodeGroupOpenBase + group));
        if (open < 0) return kFailed;
    }
    int exprFlags = 0;
    int32_t previousAlt = -1;
    int32_t pendingEnd = -1;  // the latest chain end waiting for the closing node
    for (;;) {
        const int32_t alt = EmitNode(c, NodeAlternative);
        if (alt < 0) return kFailed;
        if (previousAlt >= 0) SetNext(c, previousAlt, alt);
        else if (open >= 0) SetNext(c, open, alt);
        previousAlt = alt;

        int altFlags = kCanBeEmpty;
        bool firstPiece = true;
        int32_t chainEnd = -1;
        while (*c->at != 0 && *c->at != '|' && *c->at != ')') {
            int pieceFlags = 0;
            const RegexPiece piece = RegexParseAtom(c, &pieceFlags);
            if (c->failed || piece.first < 0) return Fail(c);
            if (chainEnd >= 0) SetNext(c, chainEnd, piece.first);
            chainEnd = piece.last;
            if (!(pieceFlags & kCanBeEmpty)) altFlags &= ~kCanBeEmpty;
            if (firstPiece && (pieceFlags & kWorthLiteral)) altFlags |= kWorthLiteral;
            firstPiece = false;
        }
        if (chainEnd < 0) {
            chainEnd = EmitNode(c, NodeEmpty);
            if (chainEnd < 0) return kFailed;
        }
        if (c->program) SetRawOffset(c, chainEnd, pendingEnd < 0 ? 0 : chainEnd - pendingEnd);
        pendingEnd = chainEnd;
        exprFlags |= altFlags;  // empty when any alternative is; worth when any first piece is

        if (*c->at != '|') break;
        ++c->at;
    }
    if (parenthesised) {
        if (*c->at != ')') return Fail(c);
        ++c->at;
    } else if (*c->at != 0) {
        return Fail(c);  // a ")" without its "("
    }
    const int32_t close =
        EmitNode(c, parenthesised ? static_cast<uint8_t>(kNodeGroupCloseBase + group) : uint8_t{NodeEnd});
    if (close < 0) return kFailed;
    if (c->program) {
        SetNext(c, previousAlt, close);
        for (int32_t end = pendingEnd; end >= 0;) {
            const int32_t back = NextOffset(c->program, end);
            SetNext(c, end, close);
            end = back == 0 ? -1 : end - back;
        }
    }
    *flags = exprFlags;
    return {parenthesised ? open : 1, close};  // the whole pattern begins after the magic byte
}

// One pass over a pattern: sizing when program is null, writing otherwise.
bool CompilePass(const char* pattern, uint8_t* program, int32_t capacity, int32_t* size, int* flags) {
    RegexCompiler c{reinterpret_cast<const uint8_t*>(pattern), 1, program, capacity, 1, false};
    if (program) program[0] = kRegexMagic;
    RegexParseExpr(&c, false, flags);
    *size = c.size;
    return !c.failed;
}

// The first-byte hint, anchoring and the required literal, read off a written
// program with a single top-level alternative.
void ComputeHints(RegexProgram* prog, int flags) {
    const uint8_t* p = prog->program;
    const int32_t top = 1;
    const int32_t afterTop = NextNode(p, top);
    if (afterTop < 0 || p[afterTop] != NodeEnd) return;
    const int32_t first = top + kHeader;
    if (p[first] == NodeLiteral) prog->firstByte = p[first + kHeader];
    else if (p[first] == NodeTextStart) prog->anchored = 1;
    if (!(flags & kWorthLiteral)) return;
    // The literals on the alternative's own chain: those inside groups and operands
    // are never reached through next links.
    int32_t best = -1, bestLength = 0;
    for (int32_t node = first; node > 0 && node < prog->size;) {
        if (p[node] == NodeLiteral) {
            const int32_t length = static_cast<int32_t>(std::strlen(reinterpret_cast<const char*>(p + node + kHeader)));
            if (length >= bestLength) {
                best = node;
                bestLength = length;
            }
        }
        if (p[node] == NodeLoopBack) break;
        node = NextNode(p, node);
    }
    if (best >= 0) {
        prog->requiredLiteral = reinterpret_cast<const char*>(p + best + kHeader);
        prog->requiredLength = bestLength;
    }
}

RegexProgram* CompilePattern(const char* pattern) {
    int32_t size = 0;
    int flags = 0;
    if (!CompilePass(pattern, nullptr, 0, &size, &flags)) return nullptr;
    auto* prog = static_cast<RegexProgram*>(Mem_Alloc(sizeof(RegexProgram) + static_cast<size_t>(size)));
    auto* bytes = reinterpret_cast<uint8_t*>(prog + 1);
    prog->firstByte = 0;
    prog->anchored = 0;
    prog->requiredLiteral = nullptr;
    prog->requiredLength = 0;
    prog->size = size;
    prog->program = bytes;
    int32_t written = 0;
    if (!CompilePass(pattern, bytes, size, &written, &flags) || written != size) {
        Mem_Free(prog);
        return nullptr;
    }
    ComputeHints(prog, flags);
    return prog;
}

// ---------------------------------------------------------------------------
// Matcher

// A set of byte values.
struct ByteSet {
    uint32_t bits[8];
    void Clear() { std::memset(bits, 0, sizeof bits); }
    void Fill() { std::memset(bits, 0xFF, sizeof bits); }
    void Add(uint8_t b) { bits[b >> 5] |= 1u << (b & 31); }
    bool Has(uint8_t b) const { return (bits[b >> 5] >> (b & 31)) & 1u; }
};

// A pending choice of the backtracking walk: the rest of a run of alternatives,
// or the counts a repetition has yet to try.
struct RegexChoice {
    int32_t node;   // alternative: the next alternative to try; repeat: the node to go on with
    int32_t start;  // position to restore (alternative) or where the run began (repeat)
    int32_t count;  // repeat: the largest count not yet tried; -1 for an alternative
    int32_t least;  // repeat: the minimum count
};

constexpr int32_t kInlineChoices = 48;
constexpr int kLookaheadCache = 4;

struct RegexMatchState {
    const uint8_t* text;  // start of the text
    int32_t pos;          // current position
    int32_t steps;        // node-matcher calls of this match call, over all attempts
    bool exhausted;
    const uint8_t* p;  // the node program
    int32_t size;
    RegexChoice inlineChoices[kInlineChoices];
    RegexChoice* choices;  // inlineChoices, or a heap block of the budget's size
    int32_t depth;
    int32_t cacheNode[kLookaheadCache];
    ByteSet cacheSet[kLookaheadCache];
};

// One call of the node matcher: refused once the budget is spent.
bool Enter(RegexMatchState* s) {
    if (s->steps > kRegexStepBudget - 1) {
        s->exhausted = true;
        return false;
    }
    ++s->steps;
    return true;
}

// Every live choice was followed by a call of its own, so the budget bounds them.
void Push(RegexMatchState* s, const RegexChoice& choice) {
    if (s->depth == kInlineChoices && s->choices == s->inlineChoices) {
        auto* heap = static_cast<RegexChoice*>(Mem_Alloc(sizeof(RegexChoice) * (kRegexStepBudget + 1)));
        std::memcpy(heap, s->inlineChoices, sizeof s->inlineChoices);
        s->choices = heap;
    }
    s->choices[s->depth++] = choice;
}

bool IsSimpleOperand(const uint8_t* p, int32_t node) {
    switch (p[node]) {
        case NodeAnyChar:
        case NodeInSet:
        case NodeNotInSet:
            return true;
        case NodeLiteral:
            return p[node + kHeader] != 0 && p[node + kHeader + 1] == 0;
        default:
            return false;
    }
}

bool OperandMatches(const uint8_t* p, int32_t operand, uint8_t b) {
    if (b == 0) return false;
    const char* members = reinterpret_cast<const char*>(p + operand + kHeader);
    switch (p[operand]) {
        case NodeAnyChar:
            return true;
        case NodeLiteral:
            return b == p[operand + kHeader];
        case NodeInSet:
            return std::strchr(members, b) != nullptr;
        case NodeNotInSet:
            return std::strchr(members, b) == nullptr;
        default:
            return false;
    }
}

void AddOperandBytes(const uint8_t* p, int32_t operand, ByteSet* set) {
    for (int b = 1; b < 256; ++b)
        if (OperandMatches(p, operand, static_cast<uint8_t>(b))) set->Add(static_cast<uint8_t>(b));
}

// Every byte at which the chain from node can go on: a superset, so that a
// repetition skips only the counts where the chain cannot match. The walk is
// bounded; past its bound the set holds every byte.
void ChainFirstBytes(const uint8_t* p, int32_t size, int32_t node, ByteSet* set) {
    constexpr int kWork = 64;
    int32_t pending[kWork];
    int top = 0, visits = 0;
    set->Clear();
    pending[top++] = node;
    while (top > 0) {
        const int32_t n = pending[--top];
        if (n < 0) continue;
        if (n >= size || ++visits > kWork) {
            set->Fill();
            return;
        }
        const uint8_t kind = p[n];
        auto follow = [&](int32_t next) {
            if (top == kWork) {
                top = -1;
                return;
            }
            pending[top++] = next;
        };
        if (kind == NodeEnd) {
            set->Fill();
            return;
        }
        switch (kind) {
            case NodeTextEnd:
                set->Add(0);
                break;
            case NodeLiteral:
                set->Add(p[n + kHeader]);
                break;
            case NodeAnyChar:
            case NodeInSet:
            case NodeNotInSet:
                AddOperandBytes(p, n, set);
                break;
            case NodeRepeatZero:
                AddOperandBytes(p, n + kHeader, set);
                follow(NextNode(p, n));
                break;
            case NodeRepeatOne:
                AddOperandBytes(p, n + kHeader, set);
                break;
            case NodeAlternative: {
                const int32_t next = NextNode(p, n);
                if (next >= 0 && next < size && p[next] == NodeAlternative) follow(next);
                if (top >= 0) follow(n + kHeader);
                break;
            }
            case NodeTextStart:
            case NodeEmpty:
            case NodeLoopBack:
                follow(NextNode(p, n));
                break;
            default:
                if (IsGroupOpen(kind) || IsGroupClose(kind)) follow(NextNode(p, n));
                else top = -1;
                break;
        }
        if (top < 0) {
            set->Fill();
            return;
        }
    }
}

const ByteSet& Lookahead(RegexMatchState* s, int32_t node) {
    const int slot = static_cast<int>(static_cast<uint32_t>(node) % kLookaheadCache);
    if (s->cacheNode[slot] != node) {
        ChainFirstBytes(s->p, s->size, node, &s->cacheSet[slot]);
        s->cacheNode[slot] = node;
    }
    return s->cacheSet[slot];
}

bool IsAlternativeAt(const RegexMatchState* s, int32_t node) {
    return node >= 0 && node < s->size && s->p[node] == NodeAlternative;
}

// A group around one single-byte atom under "*" (seen at its first alternative
// node) or "+" (seen at its opening node) runs as a simple repetition of that
// atom: the loop through the group nodes gives the same matches, but would spend
// several calls per byte. On success: the atom's node and the node after the loop.
bool GroupLoop(const RegexMatchState* s, int32_t node, bool plus, int32_t* operand, int32_t* after) {
    const uint8_t* p = s->p;
    const int32_t open = plus ? node : node + kHeader;
    if (open >= s->size || !IsGroupOpen(p[open])) return false;
    const int32_t inner = NextNode(p, open);
    if (!IsAlternativeAt(s, inner)) return false;
    const int32_t close = NextNode(p, inner);
    if (close < 0 || close >= s->size || p[close] != p[open] + kRegexGroupLimit) return false;
    const int32_t atom = inner + kHeader;
    if (atom >= s->size || !IsSimpleOperand(p, atom) || NextNode(p, atom) != close) return false;
    const int32_t loopAlt = plus ? NextNode(p, close) : node;
    if (!IsAlternativeAt(s, loopAlt)) return false;
    const int32_t exitAlt = NextNode(p, loopAlt);
    if (!IsAlternativeAt(s, exitAlt) || IsAlternativeAt(s, NextNode(p, exitAlt))) return false;
    const int32_t loop = plus ? loopAlt + kHeader : NextNode(p, close);
    if (loop < 0 || loop >= s->size || p[loop] != NodeLoopBack) return false;
    if (NextNode(p, loop) != (plus ? open : node)) return false;
    *operand = atom;
    *after = exitAlt + kHeader;
    return true;
}

int32_t CountRun(const RegexMatchState* s, int32_t operand) {
    int32_t n = 0;
    while (OperandMatches(s->p, operand, s->text[s->pos + n])) ++n;
    return n;
}

// The node matcher: matches the chain from node at the current position and
// answers 1 or 0. Every point where the walk would call itself again (each
// alternative of a run, each count of a repetition, each group node) is one step
// of the budget, and pending choices wait on an explicit stack, so the depth of
// the walk costs no machine stack.
int32_t RegexMatchNode(RegexMatchState* s, int32_t node) {
    const uint8_t* p = s->p;
    const uint8_t* text = s->text;
    const int32_t base = s->depth;
    if (!Enter(s)) return 0;
    for (;;) {
        bool ok = true;
        if (node < 0 || node >= s->size) ok = false;
        else {
            const uint8_t kind = p[node];
            const uint8_t here = text[s->pos];
            int32_t operand = -1, after = -1, least = 0;
            switch (kind) {
                case NodeEnd:
                    s->depth = base;
                    return 1;
                case NodeTextStart:
                    ok = s->pos == 0;
                    break;
                case NodeTextEnd:
                    ok = here == 0;
                    break;
                case NodeAnyChar:
                case NodeInSet:
                case NodeNotInSet:
                    ok = OperandMatches(p, node, here);
                    if (ok) ++s->pos;
                    break;
                case NodeLiteral: {
                    const char* literal = reinterpret_cast<const char*>(p + node + kHeader);
                    const size_t length = std::strlen(literal);
                    ok = std::strncmp(reinterpret_cast<const char*>(text + s->pos), literal, length) == 0;
                    if (ok) s->pos += static_cast<int32_t>(length);
                    break;
                }
                case NodeEmpty:
                case NodeLoopBack:
                    break;
                case NodeAlternative: {
                    const int32_t next = NextNode(p, node);
                    if (!IsAlternativeAt(s, next)) {  // the only alternative: no call
                        node += kHeader;
                        continue;
                    }
                    if (GroupLoop(s, node, false, &operand, &after)) break;
                    Push(s, {next, s->pos, -1, 0});
                    if (!Enter(s)) ok = false;
                    node += kHeader;
                    if (ok) continue;
                    break;
                }
                case NodeRepeatZero:
                case NodeRepeatOne:
                    operand = node + kHeader;
                    after = NextNode(p, node);
                    least = kind == NodeRepeatOne ? 1 : 0;
                    break;
                default:
                    if (IsGroupOpen(kind) && GroupLoop(s, node, true, &operand, &after)) {
                        least = 1;
                        break;
                    }
                    if (IsGroupOpen(kind) || IsGroupClose(kind)) {
                        const int32_t next = NextNode(p, node);
                        ok = next >= 0 && Enter(s);
                        node = next;
                        if (ok) continue;
                        break;
                    }
                    ok = false;
                    break;
            }
            if (ok && operand >= 0) {
                // A repetition: count the longest run, then try the counts from
                // there down through the choice stack.
                const int32_t count = CountRun(s, operand);
                if (count >= least && after >= 0) Push(s, {after, s->pos, count, least});
                ok = false;
            } else if (ok) {
                const int32_t next = NextNode(p, node);
                if (next >= 0) {
                    node = next;
                    continue;
                }
                ok = false;  // a node other than the end with no next node
            }
        }
        // Backtrack to the latest pending choice of this call.
        bool resumed = false;
        while (!resumed) {
            if (s->exhausted || s->depth == base) {
                s->depth = base;
                return 0;
            }
            RegexChoice& choice = s->choices[s->depth - 1];
            if (choice.count < 0) {
                const int32_t alt = choice.node;
                s->pos = choice.start;
                const int32_t next = NextNode(p, alt);
                if (IsAlternativeAt(s, next)) choice.node = next;
                else --s->depth;
                if (!Enter(s)) continue;
                node = alt + kHeader;
                resumed = true;
            } else {
                const ByteSet& look = Lookahead(s, choice.node);
                int32_t k = choice.count;
                while (k >= choice.least && !look.Has(text[choice.start + k])) --k;
                if (k < choice.least) {
                    --s->depth;
                    continue;
                }
                s->pos = choice.start + k;
                node = choice.node;
                choice.count = k - 1;
                if (choice.count < choice.least) --s->depth;
                if (!Enter(s)) continue;
                resumed = true;
            }
        }
    }
}

// The operand of the repetition that begins every match (a simple repetition or
// a repeated single-byte group as the first piece of the only alternative), or -1.
int32_t LeadingRepeatOperand(const RegexMatchState* s) {
    const uint8_t* p = s->p;
    const int32_t top = 1;
    const int32_t afterTop = NextNode(p, top);
    if (afterTop < 0 || afterTop >= s->size || p[afterTop] != NodeEnd) return -1;
    const int32_t first = top + kHeader;
    if (p[first] == NodeRepeatZero || p[first] == NodeRepeatOne) return first + kHeader;
    int32_t operand = -1, after = -1;
    if (p[first] == NodeAlternative && GroupLoop(s, first, false, &operand, &after)) return operand;
    if (IsGroupOpen(p[first]) && GroupLoop(s, first, true, &operand, &after)) return operand;
    return -1;
}

bool ContainsLiteral(const char* text, const char* literal, int32_t length) {
    return std::string_view(text).find(std::string_view(literal, static_cast<size_t>(length))) !=
           std::string_view::npos;
}

}  // namespace

RegexList* CompileRegexList(const char* const* patterns) {
    if (!patterns || !patterns[0] || !patterns[0][0]) return nullptr;
    int32_t count = 0;
    while (patterns[count] && patterns[count][0]) ++count;
    auto* list = static_cast<RegexList*>(Mem_Alloc(sizeof(RegexList)));
    list->count = count;
    list->programs = static_cast<RegexProgram**>(Mem_Alloc(sizeof(RegexProgram*) * static_cast<size_t>(count)));
    for (int32_t i = 0; i < count; ++i) list->programs[i] = CompilePattern(patterns[i]);
    return list;
}

int32_t MatchRegexProgram(const RegexProgram* program, const char* text, RegexMatchReport* report) {
    RegexMatchState s;
    s.text = reinterpret_cast<const uint8_t*>(text);
    s.pos = 0;
    s.steps = 0;
    s.exhausted = false;
    s.p = program->program;
    s.size = program->size;
    s.choices = s.inlineChoices;
    s.depth = 0;
    for (int32_t& node : s.cacheNode) node = -1;

    int32_t result = 0;
    if (s.size > 1 && s.p[0] == kRegexMagic &&
        (!program->requiredLiteral || ContainsLiteral(text, program->requiredLiteral, program->requiredLength))) {
        const int32_t first = 1;
        if (program->anchored) {
            result = RegexMatchNode(&s, first);
        } else if (program->firstByte) {
            // The start of the text, then every later occurrence of the byte.
            for (const char* at = text; at && !result && !s.exhausted;) {
                s.pos = static_cast<int32_t>(at - text);
                result = RegexMatchNode(&s, first);
                at = *at ? std::strchr(at + 1, program->firstByte) : nullptr;
            }
        } else {
            // When the pattern begins with a repetition, an attempt inside the run
            // it took only retries what the attempt at the run's start has tried
            // (with fewer bytes taken), so after a failure the next attempt begins
            // behind the run. A blank run before an attribute then costs one
            // attempt instead of one per blank.
            const int32_t operand = LeadingRepeatOperand(&s);
            const int32_t length = static_cast<int32_t>(std::strlen(text));
            for (int32_t at = 0; at <= length && !result && !s.exhausted;) {
                s.pos = at;
                result = RegexMatchNode(&s, first);
                s.pos = at;
                at += 1 + (operand >= 0 ? CountRun(&s, operand) : 0);
            }
        }
    }
    if (s.choices != s.inlineChoices) Mem_Free(s.choices);
    if (report) {
        report->steps = s.steps;
        report->exhausted = s.exhausted;
    }
    return result;
}

int32_t MatchRegexInListReport(const char* text, const RegexList* list, int32_t index, RegexMatchReport* report) {
    if (report) *report = {0, false};
    if (!text) return kRegexNoText;
    if (!text[0]) return kRegexEmptyText;
    if (!list) return kRegexNoList;
    if (index < 0 || index >= list->count) return kRegexBadIndex;
    const RegexProgram* program = list->programs[index];
    if (!program) return kRegexNotCompiled;
    return MatchRegexProgram(program, text, report);
}

int32_t MatchRegexInList(const char* text, const RegexList* list, int32_t index) {
    return MatchRegexInListReport(text, list, index, nullptr);
}

void FreeRegexList(RegexList* list) {
    if (!list) return;
    for (int32_t i = 0; i < list->count; ++i) Mem_Free(list->programs[i]);
    Mem_Free(list->programs);
    Mem_Free(list);
}
