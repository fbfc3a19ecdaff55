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
    int32_t capacity;    // entries allocated for positions and values
};

int InitProsodyMarkList(ProsodyMarkList* list);
int FreeProsodyMarkList(ProsodyMarkList* list);
int CreateMarkList(TIB_variable* channel);
int FreeMarkList(TIB_variable* channel);

// Adds the entry (position, value) to the channel's list of kind. The count grows
// in both runs of the markup pass, so the measuring run sizes the list; the entry
// is stored only when filling, and never past the entries allocated.
void AppendProsodyMark(TIB_variable* channel, int kind, int32_t filling, int32_t position, int32_t value);
