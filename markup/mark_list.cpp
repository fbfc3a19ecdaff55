/*
 * Sets up and releases the channel's change lists and mark list, and appends the change entries
 * that the markup pass first counts, then stores.
 */
#include "markup/mark_list.h"

#include "engine/records.h"
#include "runtime/memory.h"

// Leaves count alone, so a caller that wants an empty list zeroes it itself, as ClearLists does.
int InitProsodyMarkList(ProsodyMarkList* list) {
    list->cursor = 0;
    list->positions = nullptr;
    list->values = nullptr;
    list->capacity = 0;
    return 1;
}

int FreeProsodyMarkList(ProsodyMarkList* list) {
    Mem_Free(list->positions);
    Mem_Free(list->values);
    return InitProsodyMarkList(list);
}

int CreateMarkList(TIB_variable* channel) {
    auto* marks = static_cast<MarkList*>(Mem_Calloc(1, sizeof(MarkList)));
    marks->firstPending = -1;
    marks->lastPending = -1;
    channel->markList = marks;
    return 1;
}

int FreeMarkList(TIB_variable* channel) {
    if (!channel->markList) return 1;
    // Must go first, since the records pointer lives inside the list freed next.
    Mem_Free(channel->markList->records);
    Mem_Free(channel->markList);
    channel->markList = nullptr;
    return 1;
}

void AppendProsodyMark(TIB_variable* channel, int kind, int32_t filling, int32_t position, int32_t value) {
    if (channel == nullptr || kind < 0 || kind >= kProsodyMarkListCount) return;
    ProsodyMarkList& list = channel->prosodyMarks[kind];
    if (filling) {
        // Returning before the increment keeps count within the arrays: with capacity 3, a fourth
        // entry is dropped and count stays 3.
        if (list.count >= list.capacity || list.positions == nullptr || list.values == nullptr) return;
        list.positions[list.count] = position;
        list.values[list.count] = value;
    }
    ++list.count;
}
