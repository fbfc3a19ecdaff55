#include "backend/decision_tree.h"

#include <cstring>
#include <initializer_list>

#include "runtime/db_file.h"
#include "runtime/memory.h"
#include "runtime/text.h"

// Every tree is checked when it is parsed, so that a walk can trust the tables:
//  - the node count is not negative and the leaf width is the one the tree kind
//    is evaluated with (1 for scalar trees, the contour length for vector trees);
//  - the image holds the header's declared contents (N node records of at least
//    9 bytes, T set values, (N + 1) x W leaf values) before anything is allocated,
//    and no field is read past its end;
//  - every node's feature index is below the length of the feature vector;
//  - a node's value count fits in what is left of the header total T before its
//    values are read, and the counts add up to T;
//  - every child is a node index below N or a leaf row 0..N (-1 .. -(N + 1));
//  - the nodes form no cycle (checked over all nodes, reachable or not), so a walk
//    from node 0 visits each node at most once and ends at a leaf within N steps.
//    Any numbering of an acyclic tree is accepted; trainers' depth-first and
//    breadth-first numberings both are.
// Bytes after the last tree of a file are not read.

namespace {

// Bounded reads from the image, each field through the byte-order copy.
struct ImageReader {
    const uint8_t* data;
    int32_t size;
    int32_t pos;

    bool Take(void* dst, int elementSize, int count) {
        const int64_t bytes = static_cast<int64_t>(elementSize) * count;
        if (bytes > static_cast<int64_t>(size) - pos) return false;
        Copy_Byte_Order(dst, data + pos, elementSize, count);
        pos += static_cast<int32_t>(bytes);
        return true;
    }
};

bool ChildInRange(int16_t child, int nodeCount) {
    return child >= 0 ? child < nodeCount : child >= -(nodeCount + 1);
}

// Kahn's elimination: nodes without a remaining parent are removed one by one; a
// cycle leaves nodes that are never removed.
bool NodesAreAcyclic(const TreeNode* nodes, int nodeCount) {
    auto* parents = static_cast<int32_t*>(Mem_Calloc(nodeCount, sizeof(int32_t)));
    auto* ready = static_cast<int16_t*>(Mem_Alloc(static_cast<size_t>(nodeCount) * sizeof(int16_t)));
    for (int k = 0; k < nodeCount; ++k) {
        if (nodes[k].yes >= 0) ++parents[nodes[k].yes];
        if (nodes[k].no >= 0) ++parents[nodes[k].no];
    }
    int head = 0, tail = 0;
    for (int k = 0; k < nodeCount; ++k)
        if (parents[k] == 0) ready[tail++] = static_cast<int16_t>(k);
    while (head < tail) {
        const TreeNode& n = nodes[ready[head++]];
        for (int16_t child : {n.yes, n.no})
            if (child >= 0 && --parents[child] == 0) ready[tail++] = child;
    }
    Mem_Free(parents);
    Mem_Free(ready);
    return tail == nodeCount;
}

void ClearTables(DecisionTree* tree) {
    tree->nodes = nullptr;
    tree->setValues = nullptr;
    tree->leaves = nullptr;
    tree->totalSetValues = 0;
    tree->nodeCount = 0;
    tree->leafWidth = 0;
}

int FailParse(DecisionTree* tree) {
    Mem_Free(tree->nodes);
    Mem_Free(tree->setValues);
    Mem_Free(tree->leaves);
    ClearTables(tree);
    return kTreeFailed;
}

// Reads the whole file into a new buffer. The name's last character is changed to
// '3' on a private copy.
bool ReadTreeFile(const char* path, uint8_t** image, int32_t* size) {
    if (!path) return false;
    const size_t length = std::strlen(path);
    auto* opened = static_cast<char*>(Mem_Alloc(length + 1));
    std::memcpy(opened, path, length + 1);
    if (length > 0) opened[length - 1] = '3';
    DbFile* file = OpenDbFile(opened, "rb");
    Mem_Free(opened);
    if (!file) return false;
    const int32_t bytes = file->size;
    if (bytes <= 0) {
        CloseDbFile(file);
        return false;
    }
    auto* buffer = static_cast<uint8_t*>(Mem_Alloc(static_cast<size_t>(bytes)));
    const int got = ReadDbFileAt(file, 0, kFromStart, buffer, 1, bytes);
    CloseDbFile(file);
    if (got != bytes) {
        Mem_Free(buffer);
        return false;
    }
    *image = buffer;
    *size = bytes;
    return true;
}

void DetachImage(DecisionTree* tree) {
    tree->image = nullptr;
    tree->imageSize = 0;
    tree->cursor = 0;
}

// Leaf row reached from node 0.
int WalkToLeaf(const DecisionTree* tree, const int16_t* features) {
    if (tree->nodeCount <= 0) return 0;
    int16_t child = 0;
    while (child >= 0) {
        const TreeNode& node = tree->nodes[child];
        const int16_t v = features[node.feature];
        bool holds = false;
        if (node.question == kSetQuestion) {
            for (int i = 0; i < node.valueCount; ++i)
                if (node.values[i] == v) {
                    holds = true;
                    break;
                }
        } else {
            holds = v <= node.threshold;
        }
        child = holds ? node.yes : node.no;
    }
    return ~child;
}

}  // namespace

int Parse_Tree(DecisionTree* tree, int featureCount, int leafWidth) {
    ClearTables(tree);
    if (!tree->image || tree->cursor < 0 || tree->cursor > tree->imageSize || leafWidth < 1 || leafWidth > 255)
        return kTreeFailed;
    ImageReader in{tree->image, tree->imageSize, tree->cursor};
    int16_t nodeCount = 0;
    uint8_t width = 0;
    int32_t total = 0;
    if (!in.Take(&nodeCount, 2, 1) || !in.Take(&width, 1, 1) || !in.Take(&total, 4, 1)) return kTreeFailed;
    if (nodeCount < 0 || width != leafWidth || total < 0) return kTreeFailed;
    // The set values belong to nodes: a tree without nodes has none.
    if (nodeCount == 0 && total != 0) return kTreeFailed;
    const int64_t rows = static_cast<int64_t>(nodeCount) + 1;
    const int64_t declared = static_cast<int64_t>(nodeCount) * kTreeNodeFixedBytes + 2 * static_cast<int64_t>(total) +
                             rows * width * 2;
    if (declared > static_cast<int64_t>(in.size) - in.pos) return kTreeFailed;

    if (nodeCount > 0) {
        tree->nodes = static_cast<TreeNode*>(Mem_Calloc(nodeCount, sizeof(TreeNode)));
        tree->setValues = static_cast<int16_t*>(Mem_Alloc(static_cast<size_t>(total) * sizeof(int16_t)));
    }
    tree->leaves = static_cast<int16_t*>(Mem_Alloc(static_cast<size_t>(rows * width) * sizeof(int16_t)));

    int32_t used = 0;
    for (int k = 0; k < nodeCount; ++k) {
        TreeNode& node = tree->nodes[k];
        if (!in.Take(&node.feature, 1, 1) || !in.Take(&node.question, 1, 1) || !in.Take(&node.threshold, 2, 1) ||
            !in.Take(&node.valueCount, 1, 1))
            return FailParse(tree);
        if (node.feature >= featureCount || node.valueCount > total - used) return FailParse(tree);
        node.values = tree->setValues + used;
        if (!in.Take(tree->setValues + used, 2, node.valueCount)) return FailParse(tree);
        used += node.valueCount;
        if (!in.Take(&node.yes, 2, 1) || !in.Take(&node.no, 2, 1)) return FailParse(tree);
        if (!ChildInRange(node.yes, nodeCount) || !ChildInRange(node.no, nodeCount)) return FailParse(tree);
    }
    if (used != total) return FailParse(tree);
    if (!in.Take(tree->leaves, 2, static_cast<int>(rows * width))) return FailParse(tree);
    if (nodeCount > 0 && !NodesAreAcyclic(tree->nodes, nodeCount)) return FailParse(tree);

    tree->totalSetValues = total;
    tree->nodeCount = nodeCount;
    tree->leafWidth = width;
    tree->cursor = in.pos;
    return kTreeOk;
}

int Load_Tree(DecisionTree* tree, const char* path, int featureCount, int leafWidth) {
    uint8_t* image = nullptr;
    int32_t size = 0;
    if (!ReadTreeFile(path, &image, &size)) return kTreeFailed;
    tree->image = image;
    tree->imageSize = size;
    tree->cursor = 0;
    const int result = Parse_Tree(tree, featureCount, leafWidth);
    DetachImage(tree);
    Mem_Free(image);
    return result;
}

int Load_Tree_Set(DecisionTree* trees, const char* path, int expectedCount, int featureCount, int leafWidth) {
    uint8_t* image = nullptr;
    int32_t size = 0;
    if (!ReadTreeFile(path, &image, &size)) return kTreeFailed;
    ImageReader in{image, size, 0};
    int32_t count = 0;
    if (!in.Take(&count, 4, 1) || count != expectedCount || count < 0) {
        Mem_Free(image);
        return kTreeFailed;
    }
    int32_t next = in.pos;
    for (int i = 0; i < count; ++i) {
        DecisionTree* tree = &trees[i];
        tree->image = image;
        tree->imageSize = size;
        tree->cursor = next;
        const int result = Parse_Tree(tree, featureCount, leafWidth);
        next = tree->cursor;
        DetachImage(tree);
        if (result != kTreeOk) {
            // Nothing of a set that failed stays loaded.
            Free_Tree_Set(trees, i);
            Mem_Free(image);
            return kTreeFailed;
        }
    }
    Mem_Free(image);
    return kTreeOk;
}

int16_t Eval_Tree(const DecisionTree* tree, const int16_t* features) {
    if (!tree->leaves) return 0;
    return tree->leaves[WalkToLeaf(tree, features)];
}

int Eval_Tree_Vector(const DecisionTree* tree, const int16_t* features, int16_t* out) {
    if (!tree->leaves) return 1;
    const int row = WalkToLeaf(tree, features);
    std::memcpy(out, tree->leaves + static_cast<size_t>(row) * tree->leafWidth, tree->leafWidth * sizeof(int16_t));
    return 1;
}

void Free_Tree(DecisionTree* tree) {
    if (tree->nodeCount > 0) {
        Mem_Free(tree->setValues);
        Mem_Free(tree->nodes);
    }
    Mem_Free(tree->leaves);
    ClearTables(tree);
    DetachImage(tree);
}

void Free_Tree_Set(DecisionTree* trees, int count) {
    for (int i = 0; i < count; ++i) Free_Tree(&trees[i]);
}
