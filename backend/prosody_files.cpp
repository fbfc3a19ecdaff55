#include "backend/prosody_files.h"

#include <cstring>

#include "engine/records.h"
#include "runtime/db_file.h"
#include "runtime/text.h"

namespace {

// Tree files are named ".tree2" and stored as ".tree3": the last character of the
// name is changed on a private copy of the path.
bool TreeFilePresent(const char* path) {
    char opened[1024];
    if (!Str_Copy(opened, sizeof opened, path)) return false;
    size_t length = std::strlen(opened);
    if (length > 0) opened[length - 1] = '3';
    DbFile* file = OpenDbFile(opened, "rb");
    if (!file) return false;
    CloseDbFile(file);
    return true;
}

// PLACEHOLDER (replaced by the decision-tree reader): finds the tree file, parses nothing.
int Load_Tree_Placeholder(DecisionTree* tree, const char* path) {
    tree->loaded = TreeFilePresent(path) ? 1 : 0;
    return tree->loaded ? 1 : -1;
}

}  // namespace

int Read_Break_Tree(TIB_Mcommon* common, const char* path) { return Load_Tree_Placeholder(&common->breakTree, path); }

int Read_Pitch_Duration_Trees(const char* treeFolder, TIB_fixed* speaker) {
    // Load order: pitch type and contour per boundary kind, then the six duration classes.
    struct Entry {
        const char* format;
        DecisionTree* tree;
    };
    const Entry order[] = {
        {"%spitch/nbt.tree2", &speaker->pitchTypeTrees[kBoundaryKindN]},
        {"%spitch/nbf.tree2", &speaker->pitchContourTrees[kBoundaryKindN]},
        {"%spitch/bt.tree2", &speaker->pitchTypeTrees[kBoundaryKindB]},
        {"%spitch/bf.tree2", &speaker->pitchContourTrees[kBoundaryKindB]},
        {"%spitch/qbt.tree2", &speaker->pitchTypeTrees[kBoundaryKindQ]},
        {"%spitch/qbf.tree2", &speaker->pitchContourTrees[kBoundaryKindQ]},
        {"%spitch/sbt.tree2", &speaker->pitchTypeTrees[kBoundaryKindS]},
        {"%spitch/sbf.tree2", &speaker->pitchContourTrees[kBoundaryKindS]},
        {"%sduration/vmono.tree2", &speaker->durationTrees[0]},
        {"%sduration/cstop.tree2", &speaker->durationTrees[1]},
        {"%sduration/cfri.tree2", &speaker->durationTrees[2]},
        {"%sduration/caff.tree2", &speaker->durationTrees[3]},
        {"%sduration/cnas.tree2", &speaker->durationTrees[4]},
        {"%sduration/capp.tree2", &speaker->durationTrees[5]},
    };
    for (const Entry& e : order) {
        char path[1024];
        if (!Str_Format(path, sizeof path, e.format, treeFolder)) return -1;
        if (Load_Tree_Placeholder(e.tree, path) < 0) return -1;
    }
    return 1;
}

int Free_Break_Tree(TIB_Mcommon* common) {
    common->breakTree.loaded = 0;
    return 1;
}

int Free_Pitch_Duration_Trees(TIB_fixed* speaker) {
    for (DecisionTree& t : speaker->pitchTypeTrees) t.loaded = 0;
    for (DecisionTree& t : speaker->pitchContourTrees) t.loaded = 0;
    for (DecisionTree& t : speaker->durationTrees) t.loaded = 0;
    return 1;
}
