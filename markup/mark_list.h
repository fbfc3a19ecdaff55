// Change points and marks that the markup pass extracts from a request's text.
#pragma once
#include <cstdint>

#include "qxtts.h"

struct TIB_variable;

// Kinds by list number.
enum ProsodyMarkKind {
    kMarkPitch = 0,
    kMarkSpeed = 1,
    kMarkVolume = 2,
    kMarkPause = 3,
    kMarkBreak = 4,
    kMarkEmotion = 7,
    kProsodyMarkListCount = 8,
};

struct ProsodyMarkList {
    int32_t count;
    int32_t cursor;      // read position of the sentence driver (pause and break lists)
    int32_t* positions;  // byte offsets in the prepared text, ascending
    int32_t* values;     // -1 closes a change
};

int InitProsodyMarkList(ProsodyMarkList* list);
int FreeProsodyMarkList(ProsodyMarkList* list);
int CreateMarkList(TIB_variable* channel);
int FreeMarkList(TIB_variable* channel);
