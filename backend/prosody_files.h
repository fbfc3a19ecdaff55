// The phrase-break tree of the common data and the fourteen prosody trees of a speaker.
#pragma once

struct TIB_Mcommon;
struct TIB_fixed;

// Lengths of the feature vectors each tree kind is evaluated on, and the leaf widths;
// the loaders refuse a tree that asks a feature beyond its vector or has other leaves.
constexpr int kBreakFeatureCount = 14;
constexpr int kDurationFeatureCount = 11;
constexpr int kPitchFeatureCount = 12;  // type and contour trees share the vector
constexpr int kPitchContourLength = 12;  // leaf width of the contour trees

// 1, or -1 when the break tree is missing or malformed.
int Read_Break_Tree(TIB_Mcommon* common, const char* path);
// 1, or -1 at the first tree that is missing or malformed; the trees read before it
// stay loaded and the later ones empty, and Free_Pitch_Duration_Trees frees them.
int Read_Pitch_Duration_Trees(const char* treeFolder, TIB_fixed* speaker);
// Both free what is loaded and leave the trees empty; safe on empty trees.
int Free_Break_Tree(TIB_Mcommon* common);
int Free_Pitch_Duration_Trees(TIB_fixed* speaker);
