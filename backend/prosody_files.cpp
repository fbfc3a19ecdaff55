/*
 * Loads and frees the decision trees that prosody prediction evaluates: one break tree in the
 * common record, and pitch and duration trees in each speaker record. Every load passes the
 * expected feature count and leaf width to Load_Tree, and any result but kTreeOk becomes -1. The
 * speaker's trees are loaded from one table in order, stopping at the first failure without
 * undoing earlier loads, so the caller still has to free them.
 */
#include "backend/prosody_files.h"

#include "backend/decision_tree.h"
#include "engine/records.h"
#include "runtime/text.h"

int Read_Break_Tree(TIB_Mcommon* common, const char* path) {
    return Load_Tree(&common->breakTree, path, kBreakFeatureCount, 1) == kTreeOk ? 1 : -1;
}

int Read_Pitch_Duration_Trees(const char* treeFolder, TIB_fixed* speaker) {
    // Load order: pitch type and contour per boundary kind, then the six duration classes.
    struct Entry {
        // The single %s takes treeFolder as it stands. No separator is added, so the folder has to
        // end with one: "voice/" gives "voice/pitch/nbt.tree2".
        const char* format;
        DecisionTree* tree;
        int featureCount;
        int leafWidth;
    };
    const Entry order[] = {
        {"%spitch/nbt.tree2", &speaker->pitchTypeTrees[kBoundaryKindN], kPitchFeatureCount, 1},
        {"%spitch/nbf.tree2", &speaker->pitchContourTrees[kBoundaryKindN], kPitchFeatureCount, kPitchContourLength},
        {"%spitch/bt.tree2", &speaker->pitchTypeTrees[kBoundaryKindB], kPitchFeatureCount, 1},
        {"%spitch/bf.tree2", &speaker->pitchContourTrees[kBoundaryKindB], kPitchFeatureCount, kPitchContourLength},
        {"%spitch/qbt.tree2", &speaker->pitchTypeTrees[kBoundaryKindQ], kPitchFeatureCount, 1},
        {"%spitch/qbf.tree2", &speaker->pitchContourTrees[kBoundaryKindQ], kPitchFeatureCount, kPitchContourLength},
        {"%spitch/sbt.tree2", &speaker->pitchTypeTrees[kBoundaryKindS], kPitchFeatureCount, 1},
        {"%spitch/sbf.tree2", &speaker->pitchContourTrees[kBoundaryKindS], kPitchFeatureCount, kPitchContourLength},
        {"%sduration/vmono.tree2", &speaker->durationTrees[0], kDurationFeatureCount, 1},
        {"%sduration/cstop.tree2", &speaker->durationTrees[1], kDurationFeatureCount, 1},
        {"%sduration/cfri.tree2", &speaker->durationTrees[2], kDurationFeatureCount, 1},
        {"%sduration/caff.tree2", &speaker->durationTrees[3], kDurationFeatureCount, 1},
        {"%sduration/cnas.tree2", &speaker->durationTrees[4], kDurationFeatureCount, 1},
        {"%sduration/capp.tree2", &speaker->durationTrees[5], kDurationFeatureCount, 1},
    };
    for (const Entry& e : order) {
        char path[1024];
        // A path that cannot be formatted ends the load just like a bad tree.
        if (!Str_Format(path, sizeof path, e.format, treeFolder)) return -1;
        if (Load_Tree(e.tree, path, e.featureCount, e.leafWidth) != kTreeOk) return -1;
    }
    return 1;
}

int Free_Break_Tree(TIB_Mcommon* common) {
    Free_Tree(&common->breakTree);
    return 1;
}

int Free_Pitch_Duration_Trees(TIB_fixed* speaker) {
    // These counts have to match the slots filled by the load table: four boundary kinds twice,
    // then six duration classes.
    Free_Tree_Set(speaker->pitchTypeTrees, 4);
    Free_Tree_Set(speaker->pitchContourTrees, 4);
    Free_Tree_Set(speaker->durationTrees, 6);
    return 1;
}
