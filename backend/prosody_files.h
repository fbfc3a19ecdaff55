// The phrase-break tree of the common data and the fourteen prosody trees of a speaker.
#pragma once

struct TIB_Mcommon;
struct TIB_fixed;

int Read_Break_Tree(TIB_Mcommon* common, const char* path);
int Read_Pitch_Duration_Trees(const char* treeFolder, TIB_fixed* speaker);
int Free_Break_Tree(TIB_Mcommon* common);
int Free_Pitch_Duration_Trees(TIB_fixed* speaker);
