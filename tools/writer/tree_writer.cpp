/*
 * Turns decision-tree descriptions into little-endian byte images and reads the same descriptions
 * from a line-based text. ParseTreeText splits the text into statements, gathers one TreeDesc per
 * tree and hands the result over only after CheckTree has accepted it. The serializers check
 * nothing, so a caller that needs a well-formed image runs CheckTree first. Nothing is kept
 * between calls; a failure comes back as false with an optional message.
 */
#include "writer/tree_writer.h"

#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <utility>

namespace qxdata {

const char kTreeTextFormat[] =
    "      One statement per line; '#' starts a comment, blank lines are skipped.\n"
    "        width W                   int16 values per leaf row (1..255, default\n"
    "                                  1), before the tree's first node or leaf\n"
    "        node F in V1 V2 .. -> Y N set question 'D': is feature F one of the\n"
    "                                  values? (an empty set always answers no)\n"
    "        node F <= T -> Y N        threshold question (written as 'T'): is\n"
    "                                  feature F <= T, compared signed?\n"
    "        leaf V1 .. VW             the next leaf row\n"
    "        tree                      starts the next tree of a multi-tree file\n"
    "      Nodes and leaf rows are numbered from 0 in the order they appear in\n"
    "      their tree; the walk starts at node 0. A child Y or N is nK (node K),\n"
    "      lR (leaf row R) or a number in the file's encoding (K >= 0 a node,\n"
    "      -R-1 leaf row R). A tree of N nodes has N + 1 leaf rows, and no node\n"
    "      may be reached again from itself. Features are 0..255, values and\n"
    "      thresholds -32768..32767. A text without \"tree\" lines is written as\n"
    "      one tree image; with them as a multi-tree file (int32 count, then the\n"
    "      images), and only comments may come before the first \"tree\" line.\n";

namespace {

// The cast to unsigned gives the two's complement bit pattern, low byte first: -2 becomes FE FF.
void PutInt16(std::vector<uint8_t>& out, int16_t v) {
    const auto u = static_cast<uint16_t>(v);
    out.push_back(static_cast<uint8_t>(u & 0xFF));
    out.push_back(static_cast<uint8_t>(u >> 8));
}

// Shifting instead of copying memory makes the byte order independent of the host: 258 becomes 02
// 01 00 00.
void PutInt32(std::vector<uint8_t>& out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>((u >> shift) & 0xFF));
}

// Returns false so that a check can store its message and leave in one statement. A null error
// just drops the message.
bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// A tree of N nodes has N + 1 leaf rows, hence '<' for nodes but '<=' for rows. With 2 nodes,
// child -3 is row 2 and exists, while -4 would be row 3 and does not.
bool ChildExists(int16_t child, size_t nodeCount) {
    return child >= 0 ? static_cast<size_t>(child) < nodeCount
                      : static_cast<size_t>(-static_cast<int32_t>(child) - 1) <= nodeCount;
}

// Kahn's elimination over all nodes; only valid once every child exists.
bool Acyclic(const TreeDesc& tree) {
    const size_t n = tree.nodes.size();
    // Counts edges, not distinct parents: a node that is both the yes and the no child of one
    // parent counts twice, and the elimination below takes it off twice.
    std::vector<int> parents(n, 0);
    for (const TreeNodeDesc& node : tree.nodes)
        for (int16_t c : {node.yes, node.no})
            if (c >= 0) ++parents[static_cast<size_t>(c)];
    std::vector<size_t> ready;
    for (size_t k = 0; k < n; ++k)
        if (parents[k] == 0) ready.push_back(k);
    // ready grows while it is walked, so the loop goes by index; push_back could invalidate an
    // iterator.
    for (size_t head = 0; head < ready.size(); ++head) {
        const TreeNodeDesc& node = tree.nodes[ready[head]];
        for (int16_t c : {node.yes, node.no})
            if (c >= 0 && --parents[static_cast<size_t>(c)] == 0) ready.push_back(static_cast<size_t>(c));
    }
    // Nodes on a cycle, and those below one, keep a nonzero count and never become ready. This
    // covers nodes that the walk from node 0 cannot reach as well.
    return ready.size() == n;
}

// Accepts text only when the whole of it is a decimal number within low..high. Empty text is
// refused first because strtol would stop at its terminator and pass it as 0. value may be
// overwritten even when the result is false.
bool ParseLong(const std::string& text, long low, long high, long& value) {
    if (text.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise be taken for a new one.
    errno = 0;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0' && value >= low && value <= high;
}

// Brings the three spellings to the file's encoding: "n3" gives 3, "l0" gives -1 and a plain "-1"
// stays -1. Whether the child exists is not known yet, since later lines may add it; CheckTree
// decides that.
bool ParseChild(const std::string& text, int16_t& child) {
    long v = 0;
    if (text.size() > 1 && text[0] == 'n') {
        // strtol takes a sign, so without the extra test "n+3" and "n-0" would pass as node
        // numbers.
        if (!ParseLong(text.substr(1), 0, 32767, v) || text[1] == '-' || text[1] == '+') return false;
        child = static_cast<int16_t>(v);
        return true;
    }
    if (text.size() > 1 && text[0] == 'l') {
        if (!ParseLong(text.substr(1), 0, 32767, v) || text[1] == '-' || text[1] == '+') return false;
        // The highest row, 32767, encodes as -32768, which just fits an int16.
        child = TreeLeaf(static_cast<int>(v));
        return true;
    }
    if (!ParseLong(text, -32768, 32767, v)) return false;
    child = static_cast<int16_t>(v);
    return true;
}

struct TreeInText {
    TreeDesc tree;
    // Tells a written "width 1" from the default of 1, so that a second width statement is refused
    // in both cases.
    bool widthGiven = false;
    int firstLine = 0;
    bool Empty() const { return !widthGiven && tree.nodes.empty() && tree.leaves.empty(); }
};

// Parses "node ..." (tokens[0] is "node").
bool ParseNode(const std::vector<std::string>& tokens, TreeNodeDesc& node, std::string& why) {
    // Index 0 holds "node", so 0 can stand for "no arrow found".
    size_t arrow = 0;
    for (size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i] == "->") arrow = i;
    // Three tokens must come before the arrow and exactly two after it. "node 7 <= 12 -> n1 l0"
    // has 7 tokens and its arrow at 4.
    if (arrow < 3 || arrow + 3 != tokens.size()) {
        why = "a node reads 'node F in V.. -> Y N' or 'node F <= T -> Y N'";
        return false;
    }
    long v = 0;
    if (!ParseLong(tokens[1], 0, 255, v)) {
        why = "feature '" + tokens[1] + "' is not 0..255";
        return false;
    }
    node.feature = static_cast<uint8_t>(v);
    if (tokens[2] == "in") {
        node.question = kTreeSetQuestion;
        node.threshold = 0;
        // With the arrow at 3 the loop does not run and the set stays empty, which is allowed. The
        // limit of 255 values is left to CheckTree.
        for (size_t i = 3; i < arrow; ++i) {
            if (!ParseLong(tokens[i], -32768, 32767, v)) {
                why = "set value '" + tokens[i] + "' is not an int16";
                return false;
            }
            node.values.push_back(static_cast<int16_t>(v));
        }
    } else if (tokens[2] == "<=") {
        // Arrow position 4 means exactly one token between "<=" and "->".
        if (arrow != 4 || !ParseLong(tokens[3], -32768, 32767, v)) {
            why = "a threshold question has one int16 threshold";
            return false;
        }
        node.question = kTreeThresholdQuestion;
        node.threshold = static_cast<int16_t>(v);
    } else {
        why = "question '" + tokens[2] + "' is neither 'in' nor '<='";
        return false;
    }
    if (!ParseChild(tokens[arrow + 1], node.yes) || !ParseChild(tokens[arrow + 2], node.no)) {
        why = "a child is nK, lR or an int16";
        return false;
    }
    return true;
}

}  // namespace

// The threshold keeps its default 0, which still goes into the record.
TreeNodeDesc SetNode(uint8_t feature, std::vector<int16_t> values, int16_t yes, int16_t no) {
    TreeNodeDesc node;
    node.feature = feature;
    node.question = kTreeSetQuestion;
    node.values = std::move(values);
    node.yes = yes;
    node.no = no;
    return node;
}

// values stays empty, so the record's count byte is 0.
TreeNodeDesc ThresholdNode(uint8_t feature, int16_t threshold, int16_t yes, int16_t no) {
    TreeNodeDesc node;
    node.feature = feature;
    node.question = kTreeThresholdQuestion;
    node.threshold = threshold;
    node.yes = yes;
    node.no = no;
    return node;
}

std::vector<uint8_t> SerializeTree(const TreeDesc& tree) {
    std::vector<uint8_t> out;
    int32_t total = 0;
    // The total stands in the header before the node records, so the set sizes are summed in a
    // pass of their own.
    for (const TreeNodeDesc& node : tree.nodes) total += static_cast<int32_t>(node.values.size());
    PutInt16(out, static_cast<int16_t>(tree.nodes.size()));
    out.push_back(tree.leafWidth);
    PutInt32(out, total);
    for (const TreeNodeDesc& node : tree.nodes) {
        out.push_back(node.feature);
        out.push_back(node.question);
        PutInt16(out, node.threshold);
        // Only the count is narrowed; the loop below still writes the full set. A set of 256
        // values gets count 0 followed by 512 value bytes.
        out.push_back(static_cast<uint8_t>(node.values.size() & 0xFF));
        for (int16_t v : node.values) PutInt16(out, v);
        PutInt16(out, node.yes);
        PutInt16(out, node.no);
    }
    for (const std::vector<int16_t>& row : tree.leaves)
        for (int16_t v : row) PutInt16(out, v);
    return out;
}

// No image lengths are stored, so the start of a later image follows only from the sizes of those
// before it.
std::vector<uint8_t> SerializeTreeSet(const std::vector<TreeDesc>& trees) {
    std::vector<uint8_t> out;
    PutInt32(out, static_cast<int32_t>(trees.size()));
    for (const TreeDesc& tree : trees) {
        std::vector<uint8_t> image = SerializeTree(tree);
        out.insert(out.end(), image.begin(), image.end());
    }
    return out;
}

// The header takes 2 + 1 + 4 = 7 bytes and a record 9 bytes plus 2 per set value. If node 0 has 3
// values, node 1 starts at 7 + 9 + 6 = 22. A node number beyond N gives the leaf table too.
size_t TreeNodeOffset(const TreeDesc& tree, size_t node) {
    size_t offset = 7;
    for (size_t k = 0; k < node && k < tree.nodes.size(); ++k) offset += 9 + 2 * tree.nodes[k].values.size();
    return offset;
}

// Stops at the first failure. The order counts: Acyclic indexes its parent counts by child number,
// so it may run only after the loop has shown that the children exist.
bool CheckTree(const TreeDesc& tree, std::string* error) {
    const size_t n = tree.nodes.size();
    // The count must fit the int16 header field, and leaf row N must still be encodable: row 32767
    // is -32768.
    if (n > 32767) return Fail(error, "more than 32767 nodes");
    if (tree.leafWidth == 0) return Fail(error, "leaf width 0");
    // A tree without nodes is valid and has a single leaf row.
    if (tree.leaves.size() != n + 1)
        return Fail(error, std::to_string(n) + " nodes need " + std::to_string(n + 1) + " leaf rows, not " +
                               std::to_string(tree.leaves.size()));
    for (size_t r = 0; r < tree.leaves.size(); ++r)
        if (tree.leaves[r].size() != tree.leafWidth)
            return Fail(error, "leaf row " + std::to_string(r) + " has " + std::to_string(tree.leaves[r].size()) +
                                   " values, the width is " + std::to_string(tree.leafWidth));
    for (size_t k = 0; k < n; ++k) {
        const TreeNodeDesc& node = tree.nodes[k];
        if (node.values.size() > 255) return Fail(error, "node " + std::to_string(k) + " has more than 255 values");
        if (!ChildExists(node.yes, n) || !ChildExists(node.no, n))
            return Fail(error, "node " + std::to_string(k) + " has a child that does not exist");
    }
    if (!Acyclic(tree)) return Fail(error, "the nodes form a cycle");
    return true;
}

// On failure trees is left empty, but multiTree may already be true.
bool ParseTreeText(const std::string& text, std::vector<TreeDesc>& trees, bool& multiTree, std::string* error) {
    trees.clear();
    multiTree = false;
    // One tree is open from the start, so that a text without "tree" lines has somewhere to put
    // its statements.
    std::vector<TreeInText> parsed(1);
    parsed.back().firstLine = 1;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    auto lineFail = [&](const std::string& why) { return Fail(error, "line " + std::to_string(lineNumber) + ": " + why); };
    while (std::getline(lines, line)) {
        ++lineNumber;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string w; words >> w;) tokens.push_back(w);
        if (tokens.empty()) continue;
        TreeInText& current = parsed.back();
        const std::string& keyword = tokens[0];
        if (keyword == "tree") {
            if (tokens.size() != 1) return lineFail("'tree' takes nothing after it");
            // The first "tree" line takes over the tree opened at the start instead of adding one;
            // two "tree" lines thus give two trees, not three.
            if (!multiTree) {
                if (!current.Empty()) return lineFail("only comments may come before the first 'tree' line");
                multiTree = true;
                current.firstLine = lineNumber;
            } else {
                // Adding a tree may move the elements of parsed, so current must not be used after
                // this in the same round.
                parsed.emplace_back();
                parsed.back().firstLine = lineNumber;
            }
        } else if (keyword == "width") {
            long v = 0;
            if (tokens.size() != 2 || !ParseLong(tokens[1], 1, 255, v)) return lineFail("'width' takes one number 1..255");
            if (current.widthGiven || !current.tree.nodes.empty() || !current.tree.leaves.empty())
                return lineFail("'width' comes once, before the tree's nodes and leaves");
            current.tree.leafWidth = static_cast<uint8_t>(v);
            current.widthGiven = true;
        } else if (keyword == "node") {
            TreeNodeDesc node;
            std::string why;
            if (!ParseNode(tokens, node, why)) return lineFail(why);
            current.tree.nodes.push_back(node);
        } else if (keyword == "leaf") {
            std::vector<int16_t> row;
            for (size_t i = 1; i < tokens.size(); ++i) {
                long v = 0;
                if (!ParseLong(tokens[i], -32768, 32767, v)) return lineFail("leaf value '" + tokens[i] + "' is not an int16");
                row.push_back(static_cast<int16_t>(v));
            }
            // The row length is not compared with the width here; CheckTree does it once the tree
            // is complete.
            current.tree.leaves.push_back(row);
        } else {
            return lineFail("unknown statement '" + keyword + "'");
        }
    }
    // Checking waits for the end of the text because a node may name nodes and leaf rows that
    // appear further down. An empty text fails here, as its one tree lacks a leaf row.
    std::vector<TreeDesc> checked;
    for (size_t i = 0; i < parsed.size(); ++i) {
        std::string why;
        if (!CheckTree(parsed[i].tree, &why)) {
            const std::string which =
                multiTree ? "tree " + std::to_string(i) + " (line " + std::to_string(parsed[i].firstLine) + ")" : "the tree";
            return Fail(error, which + ": " + why);
        }
        checked.push_back(parsed[i].tree);
    }
    trees = std::move(checked);
    return true;
}

}  // namespace qxdata
